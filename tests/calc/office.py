"""A LibreOffice of our own for tests and benchmarks: a throw-away user
profile with zebrin.oxt added, the Stavemark fonts visible to it, and Calc
driven headless through UNO.

Run with the Python that has Debian's python3-uno (/usr/bin/python3).
"""
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

SOFFICE = os.environ.get("ZEBRIN_SOFFICE", "/usr/lib/libreoffice/program/soffice")
UNOPKG = os.environ.get("ZEBRIN_UNOPKG", "/usr/lib/libreoffice/program/unopkg")


def props(**values):
    out = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name, p.Value = name, value
        out.append(p)
    return tuple(out)


class Office:
    """Starts soffice in a new profile and home under a temporary folder,
    with the extension oxt added by unopkg (None: nothing added); use as a
    context manager. `desktop` is the office's frame desktop."""

    def __init__(self, oxt, fonts_dir=None, keep=False, bundled=None, display=None):
        self.oxt = os.path.abspath(oxt) if oxt else None
        self.fonts_dir = fonts_dir
        self.keep = keep
        # A folder to take in place of the office's share/extensions.
        self.bundled = bundled
        # An X display to show the office on (for pictures of it); headless without.
        self.display = display
        self.proc = None
        self.desktop = None

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="zebrin-calc-")
        home = os.path.join(self.root, "home")
        os.makedirs(os.path.join(home, ".runtime"), mode=0o700)
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_RUNTIME_DIR=os.path.join(home, ".runtime"),
                        SAL_USE_VCLPLUGIN="gen" if self.display else "svp")
        self.env.pop("DISPLAY", None)
        if self.display:
            self.env["DISPLAY"] = self.display
        if self.fonts_dir:
            # fontconfig's default configuration reads ~/.fonts.
            fonts = os.path.join(home, ".fonts")
            shutil.copytree(self.fonts_dir, fonts)
        if self.oxt:
            # A copy that the office's user can read wherever the build is.
            shutil.copy(self.oxt, self.root)
            self.oxt = os.path.join(self.root, os.path.basename(self.oxt))
        self.profile = uno.systemPathToFileUrl(os.path.join(self.root, "profile"))
        profile_arg = "-env:UserInstallation=" + self.profile
        # unopkg refuses a per-user install as root; the office of such a
        # run belongs to an unprivileged user, in a folder that user owns,
        # and starts there: the office does not start in a working folder
        # that its user may not enter (a build under /root, say).
        self.as_user = []
        if os.getuid() == 0:
            for path in (self.root, *[os.path.join(d, n) for d, dirs, files in os.walk(self.root) for n in dirs + files]):
                os.chown(path, 65534, 65534)
            self.as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        try:
            if self.oxt:
                self._add(profile_arg)
            self._start(profile_arg)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _add(self, profile_arg):
        added = subprocess.run(self.as_user + [UNOPKG, "add", "--suppress-license", profile_arg, self.oxt],
                               env=self.env, cwd=self.root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        if added.returncode != 0:
            raise RuntimeError("unopkg add failed:\n" + added.stdout.decode(errors="replace"))

    def _start(self, profile_arg):
        # A socket, not a pipe: a pipe's name carries the user id of its
        # owner, and the office may run as another user than this script.
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.connection = "socket,host=127.0.0.1,port=%d;urp;" % self.port
        self.proc = subprocess.Popen(
            self.as_user + [SOFFICE] + ([] if self.display else ["--headless", "--invisible"])
            + ["--norestore", "--nologo", "--nodefault", "--nolockcheck", profile_arg, "--accept=" + self.connection]
            + (["-env:BUNDLED_EXTENSIONS=" + self.url(self.bundled)] if self.bundled else []),
            env=self.env, cwd=self.root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.desktop = self._connect()

    def _connect(self):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                ctx = resolver.resolve("uno:" + self.connection + "StarOffice.ComponentContext")
                break
            except NoConnectException:
                if self.proc.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("soffice did not start")
                time.sleep(0.25)
        self.ctx = ctx
        return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def folder(self, name):
        """A folder under the temporary root that the office may write to."""
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        if self.as_user:
            os.chown(path, 65534, 65534)
        return path

    @staticmethod
    def url(path):
        return uno.systemPathToFileUrl(os.path.abspath(path))

    def new_calc(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 props(Hidden=not self.display))

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                 props(Hidden=True))

    def __exit__(self, *exc):
        try:
            if self.desktop is not None:
                self.desktop.terminate()
        except Exception:
            pass
        if self.proc:
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                # soffice runs soffice.bin as a child: end the whole group
                # this office was started in, and nothing else.
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
        return False
