#!/usr/bin/python3
"""Reads the names of the main window's combo boxes over AT-SPI, as a screen
reader such as Orca reads them, from the running program.

  atspi_names.py ZEBRIN_EXECUTABLE

Run it inside a session bus of its own (dbus-run-session) and on a display
(Xvfb): the accessibility bus is started on demand, and the program joins it
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Exit status 0 when the point-size
box is named "Point size" and the Insert list by its purpose, 1 otherwise,
77 when no accessibility bus can be had (the test is then skipped).
"""
import os
import subprocess
import sys
import tempfile
import time

EXPECTED = {"PointSize": "Point size", "ComboBox1": "Full ASCII character to add"}


def combo_boxes(acc, found, depth=0):
    if acc is None or depth > 30:
        return
    try:
        role = acc.getRoleName()
        if role == "combo box":
            found.append(acc)
        for i in range(acc.childCount):
            combo_boxes(acc.getChildAtIndex(i), found, depth + 1)
    except Exception:  # a child going away while we walk
        pass


def find_app(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def main(argv):
    try:
        import pyatspi
    except ImportError:
        print("pyatspi is not installed")
        return 77
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        print("no accessibility bus (at-spi2-core) to start")
        return 77
    exe = os.path.abspath(argv[1])
    # The program keeps its place in the tips beside itself; leave the file
    # as it was.
    tips = os.path.splitext(exe)[0] + "tips.ini"
    kept = open(tips, "rb").read() if os.path.exists(tips) else None
    try:
        return run(pyatspi, exe)
    finally:
        if kept is not None:
            with open(tips, "wb") as f:
                f.write(kept)


def run(pyatspi, exe):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", HOME=home,
                   XDG_RUNTIME_DIR=home)
        env.pop("QT_QPA_PLATFORM", None)  # the AT-SPI bridge comes with the X11 platform
        program = subprocess.Popen([exe], env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            names = {}
            deadline = time.time() + 60
            while time.time() < deadline and len(names) < 2:
                time.sleep(0.5)
                if program.poll() is not None:
                    print("the program ended:", program.stderr.read().decode(errors="replace"))
                    return 1
                app = find_app(pyatspi, program.pid)
                if app is None:
                    continue
                found = []
                combo_boxes(app, found)
                names = {}
                for combo in found:
                    # The one with the list of sizes is the point-size box.
                    values = set()
                    for i in range(combo.childCount):
                        child = combo.getChildAtIndex(i)
                        for j in range(child.childCount if child else 0):
                            item = child.getChildAtIndex(j)
                            if item is not None:
                                values.add(item.name)
                    key = "PointSize" if "48" in values else "ComboBox1" if "Ctrl-Z" in values else None
                    if key:
                        names[key] = combo.name
            if len(names) < 2:
                print("the combo boxes were not found over AT-SPI:", names)
                return 1
            failed = False
            for key, want in EXPECTED.items():
                print(f"{key}: {names[key]!r}")
                if names[key] != want:
                    print(f"  expected {want!r}")
                    failed = True
            return 1 if failed else 0
        finally:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
