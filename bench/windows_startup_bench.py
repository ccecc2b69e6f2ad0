#!/usr/bin/python3
"""Start-up of the Windows corvane_desk.exe against a bare Qt Widgets window of the same size
built for Windows, under Wine, in one Wine session (one fresh prefix, its wineserver, its Xvfb).

Both start from one copy of the staged folder (scripts/stage-windows), so that they load the
same Qt DLLs and plug-ins. Before each run the program's data folder (%APPDATA%\\Corvane) is
removed. The time is taken from the process start to the X server mapping its window, the
memory is the resident set of the Wine process once the window is shown (for corvane_desk.exe:
the sign-in page). The two programs alternate, so both see the same machine. Prints every run,
the medians, the ratio, and whether the targets hold (exit code 1 if not).
"""

import argparse
import functools
import os
import re
import shutil
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "bench"), os.path.join(ROOT, "tests", "win32")]
from startup_bench import alternate, measure, resident_mb, summary  # noqa: E402
from wine_session import own_session  # noqa: E402
from Xlib import display  # noqa: E402

TARGET_RATIO = 2.5
TARGET_MEMORY_MB = 80.0


@functools.lru_cache(maxsize=None)
def is_windows_image(path):
    try:
        with open(path, "rb") as image:
            return image.read(2) == b"MZ"
    except OSError:
        return False


def windows_side_mb(pid):
    """MB resident in the process, less the pages of the Linux libraries mapped into it."""
    linux_kb = 0
    mapped = ""
    with open("/proc/%d/smaps" % pid) as mappings:
        for line in mappings:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+$", fields[0]):
                mapped = fields[5] if len(fields) > 5 else ""
            elif fields[0] == "Rss:" and mapped.startswith("/usr/") and \
                    not is_windows_image(mapped):
                linux_kb += int(fields[1])
    total = resident_mb(pid)
    windows = total - linux_kb / 1024.0
    print("        resident %.1f MB, of which Linux libraries %.1f MB" % (total, total - windows))
    return windows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stage", required=True, help="the staged folder of corvane_desk.exe")
    parser.add_argument("--bare", required=True, help="the bare window built for Windows")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="corvane-windows-startup-") as folder:
        programs = os.path.join(folder, "Corvane")
        shutil.copytree(args.stage, programs)
        shutil.copy2(args.bare, os.path.join(programs, "bare_window.exe"))
        with own_session(folder) as session:
            connection = display.Display(session.env["DISPLAY"])
            data_folder = session.unix_path(session.expanded("%APPDATA%") + r"\Corvane")

            def measure_once(executable):
                shutil.rmtree(data_folder, ignore_errors=True)
                return measure(["wine", os.path.join(programs, executable)], session.env,
                               connection, cwd=programs, memory_mb=windows_side_mb)

            results = alternate(args.runs, {"corvane_desk": "corvane_desk.exe",
                                            "bare window": "bare_window.exe"}, measure_once)
    return summary(results, TARGET_RATIO, TARGET_MEMORY_MB)


if __name__ == "__main__":
    sys.exit(main())
