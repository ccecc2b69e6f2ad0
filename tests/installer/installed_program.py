#!/usr/bin/python3
"""The Windows setup and the program it installs, under Wine, in one Wine session
(tests/win32/wine-session: a fresh prefix, its Xvfb and its wineserver).

Cases, in the order CTest's fixtures run them on that one prefix:
  install          the setup installs silently (/S): the staged files, an uninstaller, the
                   Start-menu shortcut and the Uninstall entry of the current user
  window           the installed program, started as its shortcut starts it, shows its window
                   and exits with 0 once closed as a user closes it
  missing-library  without data\\app.so the installed program exits with 1
  missing-plugin   the installed program imports each plug-in library, and without any one of
                   them Windows refuses to start it: no window, the loader's exit code
  sign-in-page     the installed program's sign-in page looks like the Linux program's
  scaled-sign-in-page  at 144 dpi the program lays its sign-in page out 1.5 times as large:
                   brought back to 96 dpi, it looks like the Linux program's
  journey          sign up, sign in, add an apartment and record a payment with the keyboard
                   and the pointer: its receipt recu_<n>.pdf is in Documents, with the amount
  (all but window and missing-plugin need the real program: the host's test build loads no
  application library)
  uninstall        the uninstaller named by the Uninstall entry, silently, removes the program,
                   its shortcut and its entry, and leaves the user's data folder and Documents

A case that cannot apply to the installed program exits with 77, which CTest reports as skipped.
"""

import argparse
import contextlib
import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [os.path.join(TESTS, "host"), os.path.join(TESTS, "win32")]
from desk_end_to_end import (Desk, VirtualScreen, close_like_a_user,  # noqa: E402
                             mapped_desk_window, prepare_folder, wait_for)
from desk_journey import STEP_TIMEOUT, DeskWindow, Journey, JourneyFailure  # noqa: E402
from wine_session import WineSession  # noqa: E402
from Xlib import display  # noqa: E402

SKIPPED = 77
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane"
WINDOW_TIMEOUT = 60
EXIT_TIMEOUT = 30
# What Windows' loader ends a process with when a DLL it imports is missing (STATUS_DLL_NOT_FOUND),
# as Wine hands its low byte on to the Unix parent.
DLL_NOT_FOUND = 0xC0000135 & 0xFF
# The sign-in card (400 wide) with its margin, and how far it may sit off the centre.
CARD = (400, 570)
CARD_SEARCH = 8
# Normalised RMSE of the blurred cards, as measured between Linux pages: the same page at the
# two window sizes 0.003, the page with an e-mail typed into its focused field 0.031, a dialog
# over it 0.068, another page 0.19. The Windows page, drawn from the same font files by FreeType
# as on Linux, scores about 0.008; the tolerance leaves it twice that for the two FreeType builds
# (Qt's own and the system's), and fails on any control or text more or less.
CARD_TOLERANCE = 0.015
# The monitor's DPI for the scaled case, as a user sets it in Windows' display settings (Wine
# reads it from the prefix's registry), and the pixels it gives one pixel at 96 dpi.
SCALED_DPI = 144
SCALE = SCALED_DPI / 96
DPI_KEY = r"HKCU\Control Panel\Desktop"
# The scaled page is shrunk back to 96 dpi before it is compared, which softens its edges more:
# measured 0.016, where a page left at its 96-dpi size in the larger window scores 0.16.
SCALED_CARD_TOLERANCE = 0.03


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


class Installation:
    """Where the setup puts things, in the session's Windows and Unix paths."""

    def __init__(self, session):
        self.session = session
        local_app_data = session.expanded("%LOCALAPPDATA%")
        app_data = session.expanded("%APPDATA%")
        self.folder = local_app_data + r"\Programs\Corvane"
        self.executable = self.folder + r"\corvane_desk.exe"
        self.shortcut = app_data + r"\Microsoft\Windows\Start Menu\Programs\Corvane.lnk"
        self.data_folder = app_data + r"\Corvane"
        # Where the Documents known folder is until the user moves it.
        self.documents = session.expanded("%USERPROFILE%") + r"\Documents"

    def unix(self, windows_path):
        return self.session.unix_path(windows_path)


def file_digests(folder):
    digests = {}
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as content:
                digests[os.path.relpath(path, folder)] = hashlib.sha256(content.read()).hexdigest()
    return digests


def version_texts(executable):
    """The texts of an executable's version resource, by name."""
    resources = subprocess.run(["x86_64-w64-mingw32-windres", "-i", executable, "-O", "rc"],
                               capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', resources))


def case_install(args, session, installation):
    answer = session.run(args.setup, "/S", timeout=180)
    if answer.returncode != 0:
        fail("the setup exited with %d:\n%s" % (answer.returncode, answer.stdout + answer.stderr))

    installed = file_digests(installation.unix(installation.folder))
    if "uninstall.exe" not in installed:
        fail("no uninstall.exe in " + installation.folder)
    del installed["uninstall.exe"]
    staged = file_digests(args.stage)
    if installed != staged:
        missing = sorted(set(staged) - set(installed))
        extra = sorted(set(installed) - set(staged))
        changed = sorted(name for name in set(staged) & set(installed)
                         if staged[name] != installed[name])
        fail("installed files differ from the staged folder: missing %s, extra %s, changed %s"
             % (missing, extra, changed))

    shortcut = installation.unix(installation.shortcut)
    if not os.path.isfile(shortcut):
        fail("no Start-menu shortcut " + installation.shortcut)
    with open(shortcut, "rb") as link:
        content = link.read()
    if installation.executable.encode("ascii") not in content:
        fail("the shortcut does not point at " + installation.executable)
    if installation.folder.encode("utf-16-le") not in content:
        fail("the shortcut does not start in " + installation.folder)

    values = session.registry_values(UNINSTALL_KEY)
    if values is None:
        fail("no Uninstall entry " + UNINSTALL_KEY)
    uninstaller = installation.folder + r"\uninstall.exe"
    version = version_texts(os.path.join(args.stage, "corvane_desk.exe"))
    expected = {
        "DisplayName": "Corvane",
        "DisplayVersion": version["ProductVersion"],
        "Publisher": version["CompanyName"],
        "InstallLocation": installation.folder,
        "UninstallString": '"%s"' % uninstaller,
        "QuietUninstallString": '"%s" /S' % uninstaller,
    }
    wrong = {name: values.get(name) for name, value in expected.items()
             if values.get(name) != value}
    if wrong:
        fail("Uninstall entry values %s, expected %s" % (wrong, expected))


def start_installed(session, installation):
    """The installed program, started as its Start-menu shortcut starts it, from the folder that
    the install case found in the shortcut. Not through the shortcut itself: Wine's `start` does
    not wait for a program it starts from a shortcut, and the exit code would be lost."""
    return session.start(installation.executable, folder=installation.unix(installation.folder))


def ended(program, output):
    """The program's exit code and output, after killing it if it still runs."""
    if program.poll() is None:
        program.kill()
    code = program.wait()
    output.seek(0)
    return code, output.read()


def shown_window(connection, program):
    """The program's mapped window, once it shows; fails when it ends first or shows none."""
    wait_for(lambda: program.poll() is not None or mapped_desk_window(connection),
             WINDOW_TIMEOUT)
    window = mapped_desk_window(connection)
    if not window:
        fail("no window titled corvane_desk within %ds (exit code %s)"
             % (WINDOW_TIMEOUT, program.poll()))
    return window


@contextlib.contextmanager
def installed_window(session, installation):
    """The installed program's window while the block runs; then closed as a user closes it,
    and the program must exit with 0."""
    with program_window(session, *start_installed(session, installation)) as window:
        yield window


@contextlib.contextmanager
def program_window(session, program, output):
    """The window of `program` (started by `session`) while the block runs; then closed as a
    user closes it, and the program must exit with 0."""
    connection = display.Display(session.env["DISPLAY"])
    try:
        window = shown_window(connection, program)
        yield DeskWindow(session.env["DISPLAY"], window.id)
        close_like_a_user(connection, window)
        wait_for(lambda: program.poll() is not None, EXIT_TIMEOUT)
    finally:
        code, text = ended(program, output)
    if code != 0:
        fail("exit code %d after the close, expected 0:\n%s" % (code, text))


def require_real_program(installation):
    if not os.path.isfile(installation.unix(installation.folder + r"\data\app.so")):
        print("skipped: the installed program has no data\\app.so (the host's test build)")
        sys.exit(SKIPPED)


def case_window(args, session, installation):
    with installed_window(session, installation):
        pass


def imported_libraries(binary):
    """The names of the DLLs that a Windows executable imports, in lower case."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", binary], capture_output=True,
                          text=True, check=True).stdout
    return {line.split("DLL Name:")[1].strip().lower() for line in dump.splitlines()
            if "DLL Name:" in line}


def run_without(session, installation, connection, library):
    """The installed program started with `library` (a Unix path) moved aside: whether its window
    showed, its exit code and its output."""
    aside = library + ".aside"
    os.rename(library, aside)
    shown = False
    try:
        program, output = start_installed(session, installation)

        def settled():
            nonlocal shown
            shown = shown or bool(mapped_desk_window(connection))
            return shown or program.poll() is not None

        try:
            wait_for(settled, WINDOW_TIMEOUT)
        finally:
            code, text = ended(program, output)
    finally:
        os.rename(aside, library)
    return shown, code, text


def case_missing_library(args, session, installation):
    require_real_program(installation)
    connection = display.Display(session.env["DISPLAY"])
    library = installation.unix(installation.folder + r"\data\app.so")
    _, code, text = run_without(session, installation, connection, library)
    if code != 1:
        fail("exit code %s without data\\app.so, expected 1:\n%s" % (code, text))


def case_missing_plugin(args, session, installation):
    imports = imported_libraries(installation.unix(installation.executable))
    not_imported = [name for name in args.plugin_libraries if name.lower() not in imports]
    if not_imported:
        fail("corvane_desk.exe does not import %s (it imports %s)"
             % (not_imported, sorted(imports)))
    connection = display.Display(session.env["DISPLAY"])
    for name in args.plugin_libraries:
        library = installation.unix(installation.folder + "\\" + name)
        if not os.path.isfile(library):
            fail("the setup did not install " + name)
        shown, code, text = run_without(session, installation, connection, library)
        if shown:
            fail("without %s the program showed its window" % name)
        if code != DLL_NOT_FOUND:
            fail("without %s: exit code %s, expected the loader's %d:\n%s"
                 % (name, code, DLL_NOT_FOUND, text))
        print("without %s: not started (exit code %d)" % (name, code))


def linux_sign_in_page(args, folder, path):
    """The Linux program's sign-in page, drawn under an Xvfb of its own, saved to `path`."""
    prepare_folder(folder, args.linux_desk, library=args.linux_app)
    with VirtualScreen() as screen:
        desk = Desk(folder, screen)
        try:
            connection = display.Display(screen.name)
            window = wait_for(lambda: mapped_desk_window(connection), WINDOW_TIMEOUT)
            if not window:
                fail("the Linux program showed no window:\n" + "\n".join(desk.output()))
            linux = DeskWindow(screen.name, window.id)
            Journey(linux).focused_sign_in_page()
            linux.grab(path)
        finally:
            desk.kill()


def card_difference(windows_page, linux_page):
    """The normalised RMSE between the sign-in card of the two pages, at the best alignment.

    The Windows window's client area is smaller than the Linux one (its frame takes a share of
    the 1280 x 720), so the card, centred in both, is found by searching the Windows card in a
    slightly larger part of the Linux page. Both are blurred by a pixel first, so that the two
    builds of FreeType (Qt's own on Windows, the system's on Linux) differ only a little along
    the glyphs' edges."""
    with tempfile.TemporaryDirectory(prefix="corvane-card-") as folder:
        card = os.path.join(folder, "card.png")
        around = os.path.join(folder, "around.png")
        subprocess.run(["convert", windows_page, "-gravity", "center", "-crop",
                        "%dx%d+0+0" % CARD, "+repage", "-blur", "0x1", card], check=True)
        subprocess.run(["convert", linux_page, "-gravity", "center", "-crop",
                        "%dx%d+0+0" % (CARD[0] + 2 * CARD_SEARCH, CARD[1] + 2 * CARD_SEARCH),
                        "+repage", "-blur", "0x1", around], check=True)
        answer = subprocess.run(["compare", "-metric", "RMSE", "-subimage-search", around, card,
                                 "null:"], capture_output=True, text=True)
    match = re.search(r"\(([0-9.e+-]+)\)", answer.stderr)
    if not match:
        fail("compare gave no difference: " + answer.stderr)
    return float(match.group(1))


def case_sign_in_page(args, session, installation):
    require_real_program(installation)
    os.makedirs(args.output, exist_ok=True)
    windows_page = os.path.join(args.output, "sign-in-windows.png")
    linux_page = os.path.join(args.output, "sign-in-linux.png")
    with tempfile.TemporaryDirectory(prefix="corvane-linux-desk-") as folder:
        linux_sign_in_page(args, folder, linux_page)
    with installed_window(session, installation) as window:
        Journey(window).focused_sign_in_page()
        window.grab(windows_page)
    difference = card_difference(windows_page, linux_page)
    print("sign-in card: RMSE %.4f against the Linux program's (at most %.2f); pages in %s"
          % (difference, CARD_TOLERANCE, args.output))
    if difference > CARD_TOLERANCE:
        fail("the Windows sign-in page differs from the Linux one (RMSE %.4f)" % difference)


@contextlib.contextmanager
def monitor_dpi(session, dpi):
    """The session's monitor at `dpi` for the programs started while the block runs. A fresh
    prefix has no such value: removing it gives the session back its 96 dpi."""
    session.run("reg", "add", DPI_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    try:
        yield
    finally:
        session.run("reg", "delete", DPI_KEY, "/v", "LogPixels", "/f")


def case_scaled_sign_in_page(args, session, installation):
    require_real_program(installation)
    os.makedirs(args.output, exist_ok=True)
    scaled_page = os.path.join(args.output, "sign-in-windows-%d-dpi.png" % SCALED_DPI)
    shrunk_page = os.path.join(args.output, "sign-in-windows-%d-dpi-at-96.png" % SCALED_DPI)
    linux_page = os.path.join(args.output, "sign-in-linux-for-scaled.png")
    with tempfile.TemporaryDirectory(prefix="corvane-linux-desk-") as folder:
        linux_sign_in_page(args, folder, linux_page)
    with monitor_dpi(session, SCALED_DPI), installed_window(session, installation) as window:
        try:
            Journey(window, scale=SCALE).focused_sign_in_page()
        except JourneyFailure as failure:
            window.grab(scaled_page)
            fail("%s at %d dpi (the window as it was: %s)" % (failure, SCALED_DPI, scaled_page))
        window.grab(scaled_page)
    subprocess.run(["convert", scaled_page, "-resize", "%.4f%%" % (100 / SCALE), shrunk_page],
                   check=True)
    difference = card_difference(shrunk_page, linux_page)
    print("sign-in card at %d dpi, shrunk to 96: RMSE %.4f against the Linux program's "
          "(at most %.2f); pages in %s" % (SCALED_DPI, difference, SCALED_CARD_TOLERANCE,
                                           args.output))
    if difference > SCALED_CARD_TOLERANCE:
        fail("the Windows sign-in page at %d dpi is not the Linux one scaled by %.1f (RMSE %.4f)"
             % (SCALED_DPI, SCALE, difference))


def new_receipts(documents, before):
    return sorted(set(glob.glob(os.path.join(documents, "recu_*.pdf"))) - before)


def case_journey(args, session, installation):
    require_real_program(installation)
    documents = installation.unix(installation.documents)
    before = set(glob.glob(os.path.join(documents, "recu_*.pdf")))
    with installed_window(session, installation) as window:
        journey = Journey(window)
        try:
            journey.sign_up("Jean Dupont", "jean.dupont@exemple.fr", "secret1")
            journey.sign_in("jean.dupont@exemple.fr", "secret1")
            journey.add_apartment("A1", "2", "Karim Alami", "500")
            journey.record_payment()
        except JourneyFailure as failure:
            os.makedirs(args.output, exist_ok=True)
            window.grab(os.path.join(args.output, "journey-failed.png"))
            fail("%s (the window as it was: %s)" % (failure, args.output))
        receipts = wait_for(lambda: new_receipts(documents, before), STEP_TIMEOUT)
    if not receipts or len(receipts) != 1 or \
            not re.fullmatch(r"recu_\d+\.pdf", os.path.basename(receipts[0])):
        fail("expected one new recu_<number>.pdf in %s, found %s" % (documents, receipts))
    text = subprocess.run(["pdftotext", "-layout", receipts[0], "-"], capture_output=True,
                          text=True, check=True).stdout
    if "500.00 DH" not in text:
        fail("the receipt does not say 500.00 DH:\n" + text)
    print("receipt %s:\n%s" % (os.path.basename(receipts[0]), text))


def case_uninstall(args, session, installation):
    # What the user owns: the program's data folder and a receipt in Documents.
    data_file = os.path.join(installation.unix(installation.data_folder), "corvane.sqlite")
    receipt = os.path.join(installation.unix(installation.documents), "recu_1700000000000.pdf")
    for path, content in ((data_file, b"the user's records"), (receipt, b"%PDF-1.3 receipt")):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as owned:
            owned.write(content)

    values = session.registry_values(UNINSTALL_KEY) or fail("no Uninstall entry to follow")
    command = re.match(r'^"([^"]+)"\s*(.*)$', values.get("QuietUninstallString", ""))
    if not command:
        fail("QuietUninstallString %r names no program" % values.get("QuietUninstallString"))
    answer = session.run(command.group(1), *command.group(2).split(), timeout=120)
    if answer.returncode != 0:
        fail("the uninstaller exited with %d:\n%s" % (answer.returncode,
                                                       answer.stdout + answer.stderr))

    # The uninstaller goes on from a copy of itself after the command returns.
    folder = installation.unix(installation.folder)
    shortcut = installation.unix(installation.shortcut)
    gone = wait_for(lambda: not os.path.exists(folder) and not os.path.exists(shortcut)
                    and session.registry_values(UNINSTALL_KEY) is None, 60, step=0.5)
    if not gone:
        left = [name for name, present in (
            (installation.folder, os.path.exists(folder)),
            (installation.shortcut, os.path.exists(shortcut)),
            (UNINSTALL_KEY, session.registry_values(UNINSTALL_KEY) is not None)) if present]
        fail("the uninstaller left %s" % left)
    for path, content in ((data_file, b"the user's records"), (receipt, b"%PDF-1.3 receipt")):
        if not os.path.isfile(path):
            fail("the uninstaller removed the user's " + path)
        with open(path, "rb") as owned:
            if owned.read() != content:
                fail("the uninstaller changed the user's " + path)


CASES = {
    "install": case_install,
    "window": case_window,
    "missing-library": case_missing_library,
    "missing-plugin": case_missing_plugin,
    "sign-in-page": case_sign_in_page,
    "scaled-sign-in-page": case_scaled_sign_in_page,
    "journey": case_journey,
    "uninstall": case_uninstall,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--session", required=True, help="the wine-session state file")
    parser.add_argument("--setup", required=True, help="the setup file")
    parser.add_argument("--stage", required=True, help="the staged folder it was made from")
    parser.add_argument("--linux-desk", required=True, help="the Linux corvane_desk")
    parser.add_argument("--linux-app", required=True, help="the Linux data/app.so")
    parser.add_argument("--output", required=True, help="where screenshots are kept")
    parser.add_argument("--plugin-libraries", nargs="+", required=True,
                        help="the file names of the plug-in libraries beside the executable")
    args = parser.parse_args()
    if not os.path.isfile(args.setup):
        fail("no setup file %s (make windows makes it)" % args.setup)
    session = WineSession(args.session)
    CASES[args.case](args, session, Installation(session))
    print("passed: " + args.case)


if __name__ == "__main__":
    main()
