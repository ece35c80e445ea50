# The Zebrin functions for LibreOffice Calc: CODE39, CODE39CHECK and
# CODE39ERROR.
#
# This file only turns Calc's arguments into bytes and options and hands them
# to libzebrin39, the C interface over Zebrin's encoding core, which ships in
# the same extension. Every rule of Code 39 lives in the core.
import ctypes
import os

import uno
import unohelper
from com.sun.star.lang import IllegalArgumentException, XLocalizable, XServiceInfo, XServiceName
from com.sun.star.sheet import XAddIn
from org.zebrin.calc import XZebrin

IMPLEMENTATION = "org.zebrin.calc.ZebrinFunctions"
SERVICE = "org.zebrin.calc.Zebrin"
CATEGORY = "Zebrin"

# The option bits and results of zebrin39.h.
CHECKSUM = 1
FULL_ASCII = 2
OK, REFUSED, NO_ROOM = 0, 1, 2

# Programmatic name (the method of XZebrin) -> the name typed in a formula,
# what the Function Wizard says about it, and its arguments. No "~" in these
# texts: the wizard's labels take it as the mark of a mnemonic and drop it.
FUNCTIONS = {
    "code39": (
        "CODE39",
        "Returns the Code 39 font string of the text: start and stop characters \"*\", "
        "a tilde for each space, and the check character when asked. Set in a Stavemark font, "
        "the string is the bar code. Text that cannot be encoded gives an error value; "
        "CODE39ERROR tells why.",
        [
            ("Text", "The data of the bar code: 0-9, A-Z, space and - . $ / + % (any ASCII text with FullASCII)."),
            ("Checksum", "TRUE to append the modulo 43 check character. Optional, FALSE when omitted."),
            ("FullASCII", "TRUE to encode lower case, punctuation and control characters as Code 39 Full ASCII "
                          "pairs (^I for tab and so on). Optional, FALSE when omitted."),
            ("Variant", "An industry variant of Code 39, as for zebrin-encode --variant. Optional, "
                        "empty for plain Code 39."),
        ],
    ),
    "code39Check": (
        "CODE39CHECK",
        "Returns the modulo 43 check character of the text alone, as the data character it stands for "
        "(a space for the value 38).",
        [
            ("Text", "The data: 0-9, A-Z, space and - . $ / + % (any ASCII text with FullASCII)."),
            ("FullASCII", "TRUE to compute the check character of the Full ASCII translation. Optional, "
                          "FALSE when omitted."),
        ],
    ),
    "code39Error": (
        "CODE39ERROR",
        "Returns why CODE39 with the same arguments gives an error value, or an empty text when the "
        "data can be encoded.",
        [
            ("Text", "The data, as for CODE39."),
            ("Checksum", "As for CODE39. Optional."),
            ("FullASCII", "As for CODE39. Optional."),
            ("Variant", "As for CODE39. Optional."),
        ],
    ),
}
BY_DISPLAY_NAME = {entry[0]: name for name, entry in FUNCTIONS.items()}


def load_library():
    """libzebrin39 beside this file, with the argument types of zebrin39.h."""
    here = os.path.dirname(os.path.abspath(__file__))
    lib = ctypes.CDLL(os.path.join(here, "libzebrin39.so"))
    size_p = ctypes.POINTER(ctypes.c_size_t)
    lib.zebrin39_encode.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint, ctypes.c_char_p,
                                    ctypes.c_char_p, ctypes.c_size_t, size_p]
    lib.zebrin39_check.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint,
                                   ctypes.c_char_p, ctypes.c_size_t, size_p]
    lib.zebrin39_encode.restype = lib.zebrin39_check.restype = ctypes.c_int
    return lib


class Refused(Exception):
    pass


def as_name(value, what):
    """An optional name: omitted or empty is none."""
    if value is None or value == "":
        return ""
    if isinstance(value, str):
        return value
    raise Refused(f"Error: {what} must be a name in quotes, or left out")


def as_flag(value, what):
    """An optional TRUE/FALSE argument: omitted or empty is FALSE."""
    if value is None or value == "":
        return False
    if isinstance(value, (bool, int, float)):
        return bool(value)
    raise Refused(f"Error: {what} must be TRUE or FALSE")


class ZebrinFunctions(unohelper.Base, XZebrin, XAddIn, XServiceName, XServiceInfo, XLocalizable):
    def __init__(self, ctx, *args):
        self.ctx = ctx
        self.locale = uno.createUnoStruct("com.sun.star.lang.Locale")
        self.lib = load_library()

    # --- calls into libzebrin39 ------------------------------------------

    def call(self, fn, text, *args, room=64):
        """Runs fn(text, len(text), *args, out, capacity, &written) with a buffer of
        its own (Calc may call from more than one thread, and ctypes lets go of
        Python's lock during the call), large enough for any answer."""
        capacity = 2 * len(text) + room
        while True:
            out = ctypes.create_string_buffer(capacity)
            written = ctypes.c_size_t(0)
            status = fn(text, len(text), *args, out, capacity, ctypes.byref(written))
            if status != NO_ROOM:
                break
            capacity = written.value
        answer = out.raw[:written.value].decode("utf-8", "replace")
        if status == OK:
            return answer
        raise Refused(answer if status == REFUSED else "Error: the encoder could not be called")

    def encode(self, text, checksum, fullAscii, variant):
        data = text.encode("utf-8", "surrogatepass")
        options = (CHECKSUM if as_flag(checksum, "Checksum") else 0) | \
                  (FULL_ASCII if as_flag(fullAscii, "FullASCII") else 0)
        name = as_name(variant, "Variant").encode("utf-8")
        return self.call(self.lib.zebrin39_encode, data, options, name, room=64 + len(name))

    # --- XZebrin: the functions ------------------------------------------

    def code39(self, text, checksum, fullAscii, variant):
        try:
            return self.encode(text, checksum, fullAscii, variant)
        except Refused as e:
            # Calc shows an exception as an error value in the cell.
            raise IllegalArgumentException(str(e), self, 0)

    def code39Check(self, text, fullAscii):
        try:
            data = text.encode("utf-8", "surrogatepass")
            options = FULL_ASCII if as_flag(fullAscii, "FullASCII") else 0
            return self.call(self.lib.zebrin39_check, data, options)
        except Refused as e:
            raise IllegalArgumentException(str(e), self, 0)

    def code39Error(self, text, checksum, fullAscii, variant):
        try:
            self.encode(text, checksum, fullAscii, variant)
            return ""
        except Refused as e:
            return str(e)

    # --- XAddIn: names and descriptions for Calc and its Function Wizard -

    def getProgrammaticFuntionName(self, displayName):
        return BY_DISPLAY_NAME.get(displayName.upper(), "")

    def getDisplayFunctionName(self, programmaticName):
        entry = FUNCTIONS.get(programmaticName)
        return entry[0] if entry else ""

    def getFunctionDescription(self, programmaticName):
        entry = FUNCTIONS.get(programmaticName)
        return entry[1] if entry else ""

    def argument(self, programmaticName, index):
        entry = FUNCTIONS.get(programmaticName)
        if entry and 0 <= index < len(entry[2]):
            return entry[2][index]
        return ("", "")

    def getDisplayArgumentName(self, programmaticName, index):
        return self.argument(programmaticName, index)[0]

    def getArgumentDescription(self, programmaticName, index):
        return self.argument(programmaticName, index)[1]

    def getProgrammaticCategoryName(self, programmaticName):
        return CATEGORY

    def getDisplayCategoryName(self, programmaticName):
        return CATEGORY

    # --- XLocalizable, XServiceName, XServiceInfo -------------------------

    def setLocale(self, locale):
        self.locale = locale

    def getLocale(self):
        return self.locale

    def getServiceName(self):
        return SERVICE

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in self.getSupportedServiceNames()

    def getSupportedServiceNames(self):
        return (SERVICE, "com.sun.star.sheet.AddIn")


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(ZebrinFunctions, IMPLEMENTATION, (SERVICE, "com.sun.star.sheet.AddIn"))
