#!/usr/bin/python3
"""Start-up of corvane_desk against a bare Qt window of the same size, under one Xvfb.

For each run, each program starts from a fresh data folder; the time is taken from the process
start to the X server mapping its window, and the resident memory once the window is shown (for
corvane_desk: the sign-in page). The two programs alternate, so both see the same machine.
Prints every run, the medians, the ratio, and whether the targets hold (exit code 1 if not).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

TARGET_RATIO = 2.0
TARGET_MEMORY_MB = 60.0
SETTLE_SECONDS = 1.0


def start_xvfb():
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1200x24", "-dpi", "96",
         "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return process, ":" + number


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def measure(command, env, connection, cwd=None, memory_mb=resident_mb):
    """Seconds from start to the first top-level window mapped, and `memory_mb` of the process
    once the window settled."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    while connection.pending_events():
        connection.next_event()
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            event = connection.next_event()
            if event.type == X.MapNotify and event.event == root:
                shown = time.monotonic() - started
                break
            if process.poll() is not None:
                raise RuntimeError("%s ended with %d before showing a window" %
                                   (command[-1], process.returncode))
        time.sleep(SETTLE_SECONDS)
        return shown, memory_mb(process.pid)
    finally:
        process.kill()
        process.wait()


def alternate(runs, programs, measure_once):
    """`programs` (name: program) measured in turn, `runs` times after one warm-up round, by
    `measure_once(program)`; every run printed. Returns name: [(seconds, MB), ...]."""
    results = {name: [] for name in programs}
    for run in range(runs + 1):  # the first run only warms the caches
        for name, program in programs.items():
            seconds, memory = measure_once(program)
            if run == 0:
                continue
            results[name].append((seconds, memory))
            print("run %d  %-12s  %6.1f ms  %6.1f MB" % (run, name, seconds * 1000, memory))
    return results


def summary(results, target_ratio, target_memory_mb):
    """Prints the medians and the ratio of corvane_desk to the bare window; 0 when both targets
    hold, else 1."""
    desk_ms = statistics.median(s for s, _ in results["corvane_desk"]) * 1000
    bare_ms = statistics.median(s for s, _ in results["bare window"]) * 1000
    desk_mb = statistics.median(m for _, m in results["corvane_desk"])
    bare_mb = statistics.median(m for _, m in results["bare window"])
    ratio = desk_ms / bare_ms
    print("median  corvane_desk %.1f ms, %.1f MB; bare window %.1f ms, %.1f MB" %
          (desk_ms, desk_mb, bare_ms, bare_mb))
    print("ratio   %.2fx (target <= %.1fx); memory at the sign-in page %.1f MB (target <= %.0f MB)"
          % (ratio, target_ratio, desk_mb, target_memory_mb))
    return 0 if ratio <= target_ratio and desk_mb <= target_memory_mb else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desk", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    xvfb, screen = start_xvfb()
    try:
        connection = display.Display(screen)
        with tempfile.TemporaryDirectory(prefix="corvane-startup-") as folder:
            home = os.path.join(folder, "home")

            def measure_once(program):
                shutil.rmtree(home, ignore_errors=True)
                os.makedirs(home)
                env = dict(os.environ, DISPLAY=screen, HOME=home,
                           XDG_DATA_HOME=os.path.join(home, "share"), QT_QPA_PLATFORM="xcb")
                env.pop("WAYLAND_DISPLAY", None)
                return measure([program], env, connection)

            results = alternate(args.runs, {"corvane_desk": args.desk, "bare window": args.bare},
                                measure_once)
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
    return summary(results, TARGET_RATIO, TARGET_MEMORY_MB)


if __name__ == "__main__":
    sys.exit(main())
