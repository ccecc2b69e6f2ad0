#!/usr/bin/python3
"""The cloud build of corvane_desk.exe under Wine, in the Windows tests' Wine session: its window
shows, it exits with 0 once closed as a user closes it, and it left no embedded store in the
user's data folder (the sign-in page asks nothing of the services before a sign-in).

The program runs from a folder of its own that holds what the build's bin\\ holds (data\\app.so,
the DLLs made here, qt.conf) beside it. Wine sets %APPDATA% itself, so the session's own data
folder is compared before and after the run.
"""

import argparse
import os
import sys
import tempfile

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path[:0] = [os.path.join(TESTS, "host"), os.path.join(TESTS, "win32"),
                os.path.join(TESTS, "installer")]
from installed_program import fail, program_window  # noqa: E402
from wine_session import WineSession  # noqa: E402


def windows_path(unix_path):
    return "Z:" + unix_path.replace("/", "\\")


def prepare_folder(root, desk, bin_dir):
    for name in os.listdir(bin_dir):
        if name != "corvane_desk.exe":
            os.symlink(os.path.join(bin_dir, name), os.path.join(root, name))
    os.symlink(desk, os.path.join(root, "corvane_desk.exe"))


def files_under(folder):
    return {os.path.relpath(os.path.join(parent, name), folder)
            for parent, _, names in os.walk(folder) for name in names}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--session", required=True)
    parser.add_argument("--desk", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--library-path", required=True, action="append")
    args = parser.parse_args()

    session = WineSession(args.session)
    data_folder = session.unix_path(session.expanded("%APPDATA%") + "\\Corvane")
    before = files_under(data_folder)
    with tempfile.TemporaryDirectory() as root:
        prepare_folder(root, args.desk, args.bin)
        session.env["WINEPATH"] = ";".join(windows_path(path) for path in args.library_path)
        session.env["WINEQT_PLUGIN_PATH"] = windows_path(args.plugins)
        with program_window(session,
                            *session.start(os.path.join(root, "corvane_desk.exe"), folder=root)):
            pass
    written = sorted(files_under(data_folder) - before)
    if written:
        fail("the cloud build wrote local data: %s" % written)


if __name__ == "__main__":
    main()
