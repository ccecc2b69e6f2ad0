#!/usr/bin/python3
"""corvane_desk.exe over the Qt engine, under Wine on the session's Xvfb, as a user would run it.

Cases:
  program          with the tests' application library: the window stays hidden until the
                   first page has been painted, then shows, and only then runs the work the
                   application asked for after its first frame; the application receives its
                   arguments, the plug-ins in order (five from libraries of their own, which
                   publish into the engine's registry as the four inside do), timers, posted
                   events, a queued call from another thread, a coroutine's result, typed keys
                   (xdotool) drawn in the field, the view's size after the window is resized,
                   the fonts after WM_FONTCHANGE and the window's messages through the engine's
                   hook; the view maps its points to the screen where it shows; closed as a user
                   closes it, it exits 0
  missing-library  without data\\app.so: exit code 1, one clear line, no window
  missing-import   without one of the program's own libraries that it imports (the engine's, the
                   plug-ins'), Windows refuses to start it: no line of the application, no window

Each run copies the program's folder (the executable, the libraries of its own that it imports,
data\\app.so) into a temporary folder under the session's, with data\\assets\\fonts holding one
font. One Wine start per case (per missing library for missing-import): the checks of a case
share one run of the program.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import display

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "host"))
from desk_end_to_end import (CollectedProcess, close_like_a_user,  # noqa: E402
                             mapped_desk_window, wait_for)

FIRST_FONT = "/usr/share/fonts/opentype/inter/Inter-Regular.otf"
# Installed on Linux, so Wine offers it to Windows programs as a system font; the tests give its
# copy a family name that no installed font has.
LATE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PLUGINS = ("CloudFirestorePluginCApi,DesktopWebviewAuthPlugin,FirebaseAuthPluginCApi,"
           "FirebaseCorePluginCApi,FirebaseStoragePluginCApi,PermissionHandlerWindowsPlugin,"
           "PrintingPlugin,SharePlusWindowsPluginCApi,UrlLauncherWindows")


def session_environment(state):
    """The environment of the Wine session that wine-session started."""
    env = dict(os.environ)
    with open(state) as lines:
        for line in lines:
            if not line.startswith("export "):
                continue
            for assignment in line[len("export "):].split():
                name, _, value = assignment.partition("=")
                env[name] = value.strip("'")
    return env


class WineProgram(CollectedProcess):
    """A Windows program under Wine."""

    def __init__(self, env, command, cwd):
        super().__init__(["wine", *command], cwd, env)

    def said(self, line):
        return line in self.output()


class Run:
    def __init__(self, args):
        self.args = args
        self.env = session_environment(args.session)
        prefix = args.prefix
        self.env["WINEPATH"] = "Z:" + os.path.join(prefix, "bin")
        self.env["WINEQT_PLUGIN_PATH"] = "Z:" + os.path.join(prefix, "plugins")
        self.desk = None

    def fail(self, message):
        print("FAILED: " + message)
        if self.desk:
            print("--- corvane_desk output ---")
            print("\n".join(self.desk.output()))
        sys.exit(1)

    def expect_said(self, line, timeout=10):
        if not wait_for(lambda: self.desk.said("test app: " + line), timeout):
            self.fail("the application never said %r" % line)

    def send(self, *action):
        helper = WineProgram(self.env, [os.path.abspath(self.args.send), *action], cwd=self.root)
        helper.wait(timeout=30)
        return helper.output()


def prepare_folder(args, root, with_library):
    for name in ("corvane_desk.exe", *own_imports(args.desk_dir)):
        shutil.copy2(os.path.join(args.desk_dir, name), root)
    fonts = os.path.join(root, "data", "assets", "fonts")
    os.makedirs(fonts)
    shutil.copy2(FIRST_FONT, fonts)
    if with_library:
        shutil.copy2(os.path.join(args.desk_dir, "data", "app.so"), os.path.join(root, "data"))
    return fonts


def case_program(run, root):
    fonts = prepare_folder(run.args, root, with_library=True)
    run.root = root
    connection = display.Display(run.env["DISPLAY"])
    run.desk = WineProgram(run.env, [os.path.join(root, "corvane_desk.exe"),
                                     "--first-page-delay-ms", "1500", "deux mots", "R\u00e9sidence"],
                           cwd=root)
    try:
        run.expect_said("entry started", timeout=60)
        checks = 0
        while not run.desk.said("test app: first page ready"):
            if mapped_desk_window(connection):
                run.fail("the window was mapped before the application's first page")
            checks += 1
            time.sleep(0.05)
            if checks > 600:
                run.fail("the first page never came")
        if checks < 5:
            run.fail("the first page came too soon to tell (%d checks)" % checks)
        window = wait_for(lambda: mapped_desk_window(connection), 20)
        if not window:
            run.fail("the window never showed after the first page")
        run.expect_said("first paint, window hidden")
        run.expect_said("first frame shown, window shown", timeout=20)

        run.expect_said("arguments [--first-page-delay-ms|1500|deux mots|R\u00e9sidence]")
        run.expect_said("plug-ins " + PLUGINS)
        for line in ("timer fired", "posted event delivered", "queued call from another thread",
                     "coroutine resumed with 42"):
            run.expect_said(line)

        sizes = run.send("client")
        if "window 1280x720" not in sizes:
            run.fail("the window is not 1280x720 at 96 DPI: %s" % sizes)
        run.expect_said("view %s" % client_size(sizes), timeout=5)
        answer = run.send("resize", "900", "640")
        run.expect_said("view " + client_size(answer))

        subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], env=run.env,
                       check=True, timeout=10)
        subprocess.run(["xdotool", "type", "--delay", "60", "bonjour"], env=run.env, check=True,
                       timeout=20)
        run.expect_said("typed bonjour, drawn")

        run.expect_said("Corvan Sans absent")
        add_renamed_font(LATE_FONT, os.path.join(fonts, "CorvanSans.ttf"))
        run.send("fontchange")
        run.expect_said("fonts changed, Corvan Sans present")

        answer = run.send("hook")
        if "answer 4321" not in answer:
            run.fail("the hook message was not answered by the application: %s" % answer)
        run.expect_said("hook answered")
        origins = [line for line in run.desk.output() if line.startswith("test app: view origin")]
        if not origins or not re.fullmatch(
                r"test app: view origin maps to (\d+),(\d+), the window's client area is at \1,\2",
                origins[-1]):
            run.fail("the view does not map its origin to the window's client area")
        run.expect_said("deferred delete ran", timeout=5)

        close_like_a_user(connection, window)
        code = run.desk.wait(timeout=30)
    finally:
        run.desk.kill()
    if code != 0:
        run.fail("exit code %d after the close, expected 0" % code)
    run.expect_said("view destroyed", timeout=1)


def add_renamed_font(source, target):
    """A copy of `source` whose names say Corvan instead of DejaVu, in both of the name table's
    encodings (same length, so every offset stays right)."""
    with open(source, "rb") as original:
        font = original.read()
    for old, new in ((b"DejaVu", b"Corvan"), ("DejaVu".encode("utf-16-be"),
                                             "Corvan".encode("utf-16-be"))):
        font = font.replace(old, new)
    with open(target, "wb") as renamed:
        renamed.write(font)


def client_size(answer):
    """The client area in the helper's answer."""
    sizes = [line.split()[1] for line in answer if line.startswith("client ")]
    return sizes[0] if sizes else "(no client area)"


def case_missing_library(run, root):
    prepare_folder(run.args, root, with_library=False)
    connection = display.Display(run.env["DISPLAY"])
    run.desk = WineProgram(run.env, [os.path.join(root, "corvane_desk.exe")], cwd=root)
    try:
        code = run.desk.wait(timeout=60)
    finally:
        run.desk.kill()
    if code != 1:
        run.fail("exit code %s, expected 1" % code)
    if mapped_desk_window(connection):
        run.fail("a window showed")
    expected = "corvane_desk: cannot load the application library data\\app.so: "
    matching = [line for line in run.desk.output() if line.startswith(expected)]
    if len(matching) != 1:
        run.fail("expected one line starting with %r" % expected)
    print(matching[0])


def own_imports(folder):
    """The libraries that corvane_desk.exe imports and that ship beside it."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                           os.path.join(folder, "corvane_desk.exe")],
                          capture_output=True, text=True, check=True).stdout
    names = [line.split("DLL Name:")[1].strip() for line in dump.splitlines()
             if "DLL Name:" in line]
    return [name for name in names if os.path.exists(os.path.join(folder, name))]


def case_missing_import(run, root):
    imports = own_imports(run.args.desk_dir)
    if "corvane_engine.dll" not in imports:
        run.fail("corvane_desk.exe does not import the engine library: %s" % imports)
    connection = display.Display(run.env["DISPLAY"])
    for name in imports:
        folder = os.path.join(root, name)
        os.makedirs(folder)
        prepare_folder(run.args, folder, with_library=True)
        os.remove(os.path.join(folder, name))
        run.desk = WineProgram(run.env, [os.path.join(folder, "corvane_desk.exe")], cwd=folder)
        try:
            code = run.desk.wait(timeout=60)
        finally:
            run.desk.kill()
        if code in (0, 1) or any(line.startswith("test app:") for line in run.desk.output()):
            run.fail("without %s the program started (exit code %s)" % (name, code))
        if mapped_desk_window(connection):
            run.fail("without %s a window showed" % name)
        print("without %s: not started (exit code %d)" % (name, code))


CASES = {"program": case_program, "missing-library": case_missing_library,
         "missing-import": case_missing_import}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--session", required=True, help="the wine-session state file")
    parser.add_argument("--desk-dir", required=True)
    parser.add_argument("--send", required=True)
    parser.add_argument("--prefix", required=True, help="the Windows libraries")
    args = parser.parse_args()
    run = Run(args)
    folder = os.path.dirname(os.path.abspath(args.session))
    with tempfile.TemporaryDirectory(prefix="desk-", dir=folder) as root:
        CASES[args.case](run, root)
    print("passed: " + args.case)


if __name__ == "__main__":
    main()
