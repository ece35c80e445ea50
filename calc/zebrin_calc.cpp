// The Zebrin functions for LibreOffice Calc: CODE39, CODE39CHECK and
// CODE39ERROR, as a C++ UNO component that Calc calls directly.
//
// This file only turns Calc's arguments into bytes and option bits and
// hands them to libzebrin39, the C interface over Zebrin's encoding core,
// which ships beside it in the same extension. Every rule of Code 39 lives
// in the core.
#include <uno/lbnames.h>

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XServiceName.hpp>
#include <com/sun/star/sheet/XAddIn.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <cstdint>
#include <org/zebrin/calc/XZebrin.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "zebrin39.h"

using namespace com::sun::star;
using rtl::OUString;

namespace {

constexpr char kImplementation[] = "org.zebrin.calc.ZebrinFunctions";
constexpr char kService[] = "org.zebrin.calc.Zebrin";
constexpr char kAddInService[] = "com.sun.star.sheet.AddIn";
constexpr char kCategory[] = "Zebrin";

// Programmatic name (the method of XZebrin), the name typed in a formula,
// what the Function Wizard says about it, and its arguments. No "~" in these
// texts: the wizard's labels take it as the mark of a mnemonic and drop it.
struct Argument {
  const char* name;
  const char* description;
};
struct Function {
  const char* method;
  const char* name;
  const char* description;
  std::vector<Argument> arguments;
};

const std::vector<Function>& functions() {
  static const std::vector<Function> table = {
      {"code39",
       "CODE39",
       "Returns the Code 39 font string of the text: start and stop characters \"*\", a tilde for each space, and "
       "the check character when asked. Set in a Stavemark font, the string is the bar code. Text that cannot be "
       "encoded gives an error value; CODE39ERROR tells why.",
       {
           {"Text", "The data of the bar code: 0-9, A-Z, space and - . $ / + % (any ASCII text with FullASCII)."},
           {"Checksum", "TRUE to append the modulo 43 check character. Optional, FALSE when omitted."},
           {"FullASCII",
            "TRUE to encode lower case, punctuation and control characters as Code 39 Full ASCII pairs (^I for tab "
            "and so on). Optional, FALSE when omitted."},
           {"Variant",
            "An industry variant of Code 39, as for zebrin-encode --variant. Optional, empty for plain Code 39."},
       }},
      {"code39Check",
       "CODE39CHECK",
       "Returns the modulo 43 check character of the text alone, as the data character it stands for (a space for "
       "the value 38).",
       {
           {"Text", "The data: 0-9, A-Z, space and - . $ / + % (any ASCII text with FullASCII)."},
           {"FullASCII",
            "TRUE to compute the check character of the Full ASCII translation. Optional, FALSE when omitted."},
       }},
      {"code39Error",
       "CODE39ERROR",
       "Returns why CODE39 with the same arguments gives an error value, or an empty text when the data can be "
       "encoded.",
       {
           {"Text", "The data, as for CODE39."},
           {"Checksum", "As for CODE39. Optional."},
           {"FullASCII", "As for CODE39. Optional."},
           {"Variant", "As for CODE39. Optional."},
       }},
  };
  return table;
}

const Function* byMethod(const OUString& method) {
  for (const Function& f : functions())
    if (method.equalsAscii(f.method)) return &f;
  return nullptr;
}

uno::Sequence<OUString> SAL_CALL serviceNames() {
  uno::Sequence<OUString> names(2);
  names.getArray()[0] = kService;
  names.getArray()[1] = kAddInService;
  return names;
}

// A refusal: its message becomes the error value's reason, or CODE39ERROR's
// answer.
struct Refused {
  OUString message;
};

// Calc's text as UTF-8 bytes. A lone surrogate is written as the three bytes
// it would take as a code point, so the encoder names it as a byte it cannot
// take rather than a replacement character.
std::string utf8(const OUString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.getLength()));
  const sal_Int32 n = text.getLength();
  for (sal_Int32 i = 0; i < n; ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// An optional TRUE/FALSE argument: omitted or empty is FALSE.
bool asFlag(const uno::Any& value, const char* what) {
  switch (value.getValueTypeClass()) {
    case uno::TypeClass_VOID:
      return false;
    case uno::TypeClass_BOOLEAN:
      return *static_cast<const sal_Bool*>(value.getValue());
    case uno::TypeClass_STRING:
      if (value.get<OUString>().isEmpty()) return false;
      break;
    default: {
      double number = 0;
      if (value >>= number) return number != 0;
    }
  }
  throw Refused{"Error: " + OUString::createFromAscii(what) + " must be TRUE or FALSE"};
}

// An optional name: omitted or empty is none.
std::string asName(const uno::Any& value, const char* what) {
  if (!value.hasValue()) return {};
  OUString name;
  if (value >>= name) return utf8(name);
  throw Refused{"Error: " + OUString::createFromAscii(what) + " must be a name in quotes, or left out"};
}

template <typename Call>
OUString answer(std::size_t textLength, std::size_t nameLength, Call call) {
  // Room for any answer at once (zebrin39.h states the bound), on the stack
  // for the usual short text.
  const std::size_t capacity = ZEBRIN39_ROOM(textLength, nameLength);
  char small[512];
  std::vector<char> large(capacity > sizeof small ? capacity : 0);
  char* out = large.empty() ? small : large.data();
  std::size_t written = 0;
  const int status = call(out, large.empty() ? sizeof small : capacity, &written);
  if (status != ZEBRIN39_OK && status != ZEBRIN39_REFUSED) throw Refused{"Error: the encoder could not be called"};
  const OUString text(out, static_cast<sal_Int32>(written), RTL_TEXTENCODING_UTF8);
  if (status == ZEBRIN39_REFUSED) throw Refused{text};
  return text;
}

OUString encode(const OUString& text, const uno::Any& checksum, const uno::Any& fullAscii, const uno::Any& variant) {
  const std::string data = utf8(text);
  const unsigned options = (asFlag(checksum, "Checksum") ? ZEBRIN39_CHECKSUM : 0u) |
                           (asFlag(fullAscii, "FullASCII") ? ZEBRIN39_FULL_ASCII : 0u);
  const std::string name = asName(variant, "Variant");
  return answer(data.size(), name.size(), [&](char* out, std::size_t capacity, std::size_t* written) {
    return zebrin39_encode(data.data(), data.size(), options, name.c_str(), out, capacity, written);
  });
}

class ZebrinFunctions
    : public cppu::WeakImplHelper4<org::zebrin::calc::XZebrin, sheet::XAddIn, lang::XServiceName, lang::XServiceInfo> {
 public:
  // --- XZebrin: the functions -------------------------------------------

  OUString SAL_CALL code39(const OUString& text, const uno::Any& checksum, const uno::Any& fullAscii,
                           const uno::Any& variant) override {
    try {
      return encode(text, checksum, fullAscii, variant);
    } catch (const Refused& e) {
      // Calc shows an exception as an error value in the cell.
      throw lang::IllegalArgumentException(e.message, static_cast<cppu::OWeakObject*>(this), 0);
    }
  }

  OUString SAL_CALL code39Check(const OUString& text, const uno::Any& fullAscii) override {
    try {
      const std::string data = utf8(text);
      const unsigned options = asFlag(fullAscii, "FullASCII") ? ZEBRIN39_FULL_ASCII : 0u;
      return answer(data.size(), 0, [&](char* out, std::size_t capacity, std::size_t* written) {
        return zebrin39_check(data.data(), data.size(), options, out, capacity, written);
      });
    } catch (const Refused& e) {
      throw lang::IllegalArgumentException(e.message, static_cast<cppu::OWeakObject*>(this), 0);
    }
  }

  OUString SAL_CALL code39Error(const OUString& text, const uno::Any& checksum, const uno::Any& fullAscii,
                                const uno::Any& variant) override {
    try {
      encode(text, checksum, fullAscii, variant);
      return {};
    } catch (const Refused& e) {
      return e.message;
    }
  }

  // --- XAddIn: names and descriptions for Calc and its Function Wizard ---

  OUString SAL_CALL getProgrammaticFuntionName(const OUString& displayName) override {
    for (const Function& f : functions())
      if (displayName.equalsIgnoreAsciiCaseAscii(f.name)) return OUString::createFromAscii(f.method);
    return {};
  }
  OUString SAL_CALL getDisplayFunctionName(const OUString& method) override {
    const Function* f = byMethod(method);
    return f ? OUString::createFromAscii(f->name) : OUString();
  }
  OUString SAL_CALL getFunctionDescription(const OUString& method) override {
    const Function* f = byMethod(method);
    return f ? OUString::createFromAscii(f->description) : OUString();
  }
  OUString SAL_CALL getDisplayArgumentName(const OUString& method, sal_Int32 index) override {
    const Argument* a = argument(method, index);
    return a ? OUString::createFromAscii(a->name) : OUString();
  }
  OUString SAL_CALL getArgumentDescription(const OUString& method, sal_Int32 index) override {
    const Argument* a = argument(method, index);
    return a ? OUString::createFromAscii(a->description) : OUString();
  }
  OUString SAL_CALL getProgrammaticCategoryName(const OUString&) override { return kCategory; }
  OUString SAL_CALL getDisplayCategoryName(const OUString&) override { return kCategory; }

  // --- XLocalizable, XServiceName, XServiceInfo --------------------------

  void SAL_CALL setLocale(const lang::Locale& locale) override { locale_ = locale; }
  lang::Locale SAL_CALL getLocale() override { return locale_; }
  OUString SAL_CALL getServiceName() override { return kService; }
  OUString SAL_CALL getImplementationName() override { return kImplementation; }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  uno::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

 private:
  static const Argument* argument(const OUString& method, sal_Int32 index) {
    const Function* f = byMethod(method);
    if (!f || index < 0 || static_cast<std::size_t>(index) >= f->arguments.size()) return nullptr;
    return &f->arguments[static_cast<std::size_t>(index)];
  }

  lang::Locale locale_;
};

uno::Reference<uno::XInterface> SAL_CALL create(const uno::Reference<uno::XComponentContext>&) {
  return static_cast<cppu::OWeakObject*>(new ZebrinFunctions);
}

OUString SAL_CALL implementationName() {
  return kImplementation;
}

const cppu::ImplementationEntry kEntries[] = {
    {create, implementationName, serviceNames, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* name, void* serviceManager,
                                                                    void* registryKey) {
  return cppu::component_getFactoryHelper(name, serviceManager, registryKey, kEntries);
}

extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL component_getImplementationEnvironment(const char** envTypeName,
                                                                                     uno_Environment**) {
  *envTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL component_writeInfo(void* serviceManager, void* registryKey) {
  return cppu::component_writeInfoHelper(serviceManager, registryKey, kEntries);
}
