#!/usr/bin/python3
"""corvane_desk end to end, under an Xvfb of its own.

Cases:
  window                    the window appears at 1280x720 (96 DPI),
                            closes like a user closes it (WM_DELETE_WINDOW) and the program exits
                            with 0
  hidden-until-first-frame  with an application whose first page comes late, the window is not
                            mapped before that page exists
  missing-library           without data/app.so: exit code 1 at once and one clear line
  broken-library            with a data/app.so that is no library: the same

With --cloud (the cloud build of corvane_desk), the window case also checks that the run left
no embedded store in the user's data folder.

Each run copies corvane_desk into a temporary folder with its own data/ (the engine resolves
data/ against the executable's folder) and points HOME and XDG_DATA_HOME there. The window case
uses the real data/app.so when it has been built, else the tests' application library.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display, protocol

TITLE = "corvane_desk"


class VirtualScreen:
    """An Xvfb on a free display number, stopped on exit."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1200x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            number = answer.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(timeout=10)


class CollectedProcess:
    """A process whose standard output and error are collected line by line."""

    def __init__(self, command, cwd, env):
        self.lines = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True, errors="replace")
        self.readers = [threading.Thread(target=self._collect, args=(stream,), daemon=True)
                        for stream in (self.process.stdout, self.process.stderr)]
        for reader in self.readers:
            reader.start()

    def _collect(self, stream):
        for line in stream:
            with self.lock:
                self.lines.append(line.rstrip("\r\n"))

    def output(self):
        with self.lock:
            return list(self.lines)

    def wait(self, timeout):
        code = self.process.wait(timeout=timeout)
        for reader in self.readers:
            reader.join(timeout=5)
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Desk(CollectedProcess):
    """corvane_desk started from its own folder."""

    def __init__(self, folder, screen, arguments=()):
        env = dict(os.environ, DISPLAY=screen.name, HOME=folder,
                   XDG_DATA_HOME=os.path.join(folder, "share"), QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        super().__init__([os.path.join(folder, "corvane_desk"), *arguments], folder, env)


def prepare_folder(root, desk, library=None, library_bytes=None):
    shutil.copy2(desk, os.path.join(root, "corvane_desk"))
    data = os.path.join(root, "data")
    os.makedirs(os.path.join(data, "assets"))
    if library:
        shutil.copy2(library, os.path.join(data, "app.so"))
        real_assets = os.path.join(os.path.dirname(library), "assets")
        if os.path.isdir(real_assets):
            shutil.rmtree(os.path.join(data, "assets"))
            shutil.copytree(real_assets, os.path.join(data, "assets"))
    if library_bytes is not None:
        with open(os.path.join(data, "app.so"), "wb") as broken:
            broken.write(library_bytes)
    return root


def desk_windows(connection):
    """Every window titled corvane_desk, depth first from the root."""
    found = []
    pending = [connection.screen().root]
    while pending:
        window = pending.pop()
        try:
            name = window.get_wm_name()
            children = window.query_tree().children
        except Exception:  # a window that went away meanwhile
            continue
        if name == TITLE:
            found.append(window)
        pending.extend(children)
    return found


def mapped_desk_window(connection):
    for window in desk_windows(connection):
        try:
            if window.get_attributes().map_state == X.IsViewable:
                return window
        except Exception:
            continue
    return None


def wait_for(predicate, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(step)
    return None


def close_like_a_user(connection, window):
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    connection.flush()


def fail(message, desk=None):
    print("FAILED: " + message)
    if desk:
        print("--- corvane_desk output ---")
        print("\n".join(desk.output()))
    sys.exit(1)


def case_window(args, root):
    library = args.real_app if os.path.exists(args.real_app) else args.test_app
    print("application library: " + library)
    prepare_folder(root, args.desk, library=library)
    with VirtualScreen() as screen:
        desk = Desk(root, screen)
        try:
            connection = display.Display(screen.name)
            window = wait_for(lambda: mapped_desk_window(connection), 20)
            if not window:
                fail("no mapped window titled corvane_desk", desk)
            geometry = window.get_geometry()
            if (geometry.width, geometry.height) != (1280, 720):
                fail("window is %dx%d, expected 1280x720" % (geometry.width, geometry.height),
                     desk)
            close_like_a_user(connection, window)
            code = desk.wait(timeout=20)
        finally:
            desk.kill()
    if code != 0:
        fail("exit code %d after the close, expected 0" % code, desk)
    local_data = os.path.join(root, "share")
    if args.cloud and os.path.exists(local_data) and os.listdir(local_data):
        fail("the cloud build wrote local data: %s" % os.listdir(local_data), desk)


def case_hidden_until_first_frame(args, root):
    prepare_folder(root, args.desk, library=args.test_app)
    with VirtualScreen() as screen:
        desk = Desk(root, screen, ["--first-page-delay-ms", "1500"])
        try:
            connection = display.Display(screen.name)
            if not wait_for(lambda: "test app: entry started" in desk.output(), 20):
                fail("the application never started", desk)
            checks = 0
            while "test app: first page ready" not in desk.output():
                if mapped_desk_window(connection):
                    fail("the window was mapped before the application's first page", desk)
                checks += 1
                time.sleep(0.05)
                if checks > 400:
                    fail("the first page never came", desk)
            if checks < 5:
                fail("the first page came too soon to tell (%d checks)" % checks, desk)
            window = wait_for(lambda: mapped_desk_window(connection), 20)
            if not window:
                fail("the window never showed after the first page", desk)
            close_like_a_user(connection, window)
            code = desk.wait(timeout=20)
        finally:
            desk.kill()
    if code != 0:
        fail("exit code %d after the close, expected 0" % code, desk)


def expect_start_failure(args, root, library_bytes):
    prepare_folder(root, args.desk, library_bytes=library_bytes)
    with VirtualScreen() as screen:
        desk = Desk(root, screen)
        try:
            code = desk.wait(timeout=20)
        finally:
            desk.kill()
    if code != 1:
        fail("exit code %s, expected 1" % code, desk)
    expected = "corvane_desk: cannot load the application library data/app.so: "
    matching = [line for line in desk.output() if line.startswith(expected)]
    if len(matching) != 1:
        fail("expected one line starting with %r" % expected, desk)
    print(matching[0])


CASES = {
    "window": case_window,
    "hidden-until-first-frame": case_hidden_until_first_frame,
    "missing-library": lambda args, root: expect_start_failure(args, root, None),
    "broken-library": lambda args, root: expect_start_failure(args, root, b"not a library\n"),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--desk", required=True)
    parser.add_argument("--test-app", required=True)
    parser.add_argument("--real-app", required=True)
    parser.add_argument("--cloud", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="corvane-desk-") as root:
        CASES[args.case](args, root)
    print("passed: " + args.case)


if __name__ == "__main__":
    main()
