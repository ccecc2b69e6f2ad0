#!/usr/bin/python3
"""Start-up of the Windows corvane_desk.exe against a bare Qt Widgets window of the same size
built for Windows, under Wine, in one Wine session (one fresh prefix, its wineserver, its Xvfb).

Both start from one copy of the staged folder (scripts/stage-windows), so that they load the
same Qt DLLs and plug-ins. Before each run the program's data folder (%APPDATA%\\Corvane) is
removed. The time is taken from the process start to the X server mapping its window, the
memory once the window is shown (for corvane_desk.exe: the sign-in page). The two programs
alternate, so both see the same machine. Prints every run, the medians, the ratio, and whether
the targets hold (exit code 1 if not).

The memory is what Windows' Task Manager shows as a process's memory, its private working set,
as far as Wine lets it be read: the process's private pages (smaps' Anonymous) less those that
are there only because Wine runs the program on Linux (the Linux libraries' own pages, and the
Linux side's heap and mappings, Mesa's software OpenGL among them) and less the read-only
sections of the Windows DLLs, and less the zero pages of the threads' stacks. Wine reads a DLL
whose sections are not page-aligned (mingw-w64 aligns them on 512 bytes) into private memory,
where Windows maps those pages from the file, shared and outside the private working set; the
sections a DLL writes (data, imports) stay counted. Wine also fills about 1 MB of each thread's
stack mapping with zeros, which Windows leaves untouched until the thread's frames reach it;
the stack pages that hold anything stay counted. Each run also prints the resident set less the
Linux libraries, the measure used before, which counts all of these.
"""

import argparse
import functools
import os
import re
import shutil
import struct
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "bench"), os.path.join(ROOT, "tests", "win32")]
from startup_bench import alternate, measure, summary  # noqa: E402
from wine_session import own_session  # noqa: E402
from Xlib import display  # noqa: E402

TARGET_RATIO = 2.5
TARGET_MEMORY_MB = 80.0

PAGE = 4096
IMAGE_SCN_MEM_WRITE = 0x80000000
PAGE_PRESENT = 1 << 63
PAGE_FILE_OR_SHARED = 1 << 61
# Wine makes the Windows side's allocations bottom-up from the low addresses and leaves the top of
# the address space to Linux, whose mmap area (libraries, malloc's large blocks, the Linux
# threads' stacks) lies within its top terabyte or two, whatever the randomisation.
LINUX_MMAP_FLOOR = 0x7E0000000000
MAPPING = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) ")


@functools.lru_cache(maxsize=None)
def magic_of(path):
    try:
        with open(path, "rb") as image:
            return image.read(4)
    except OSError:
        return b""


class Mapping:
    """One mapping of /proc/<pid>/smaps: its range, its file and its kB counts by name."""

    def __init__(self, line):
        fields = line.split()
        start, end = MAPPING.match(line).groups()
        self.start, self.end = int(start, 16), int(end, 16)
        self.path = fields[5] if len(fields) > 5 else ""
        self.kb = {}

    def is_linux_file(self):
        """Linux's own libraries and data files (the measure used before left them all out)."""
        return self.path.startswith("/usr/") and magic_of(self.path)[:2] != b"MZ"

    def is_linux_side(self):
        return magic_of(self.path) == b"\x7fELF" or self.path == "[heap]" or (
            not self.path and self.start >= LINUX_MMAP_FLOOR)


def mappings_of(pid):
    mappings = []
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            if MAPPING.match(line):
                mappings.append(Mapping(line))
            elif line.rstrip().endswith(" kB"):
                name, value = line.split()[:2]
                mappings[-1].kb[name.rstrip(":")] = int(value)
    return mappings


def read_only_sections(memory, base):
    """[start, end) of the read-only sections of the PE image whose headers are at `base`;
    none when no image starts there."""
    try:
        memory.seek(base)
        header = memory.read(PAGE)
    except (OSError, OverflowError, ValueError):
        return []
    if len(header) < 0x40 or header[:2] != b"MZ":
        return []
    pe = struct.unpack_from("<I", header, 0x3C)[0]
    if pe + 24 > len(header) or header[pe:pe + 4] != b"PE\0\0":
        return []
    sections = struct.unpack_from("<H", header, pe + 6)[0]
    table = pe + 24 + struct.unpack_from("<H", header, pe + 20)[0]
    found = []
    for entry in range(table, min(table + 40 * sections, len(header) - 39), 40):
        size, address = struct.unpack_from("<II", header, entry + 8)
        if not struct.unpack_from("<I", header, entry + 36)[0] & IMAGE_SCN_MEM_WRITE:
            found.append((base + address, base + address + -(-size // PAGE) * PAGE))
    return found


def private_pages_in(pagemap, start, end):
    """The addresses of the pages of [start, end) that are resident and private."""
    pagemap.seek(start // PAGE * 8)
    entries = pagemap.read((end - start) // PAGE * 8)
    return [start + index * PAGE for index, (entry,) in
            enumerate(struct.iter_unpack("<Q", entries))
            if entry & PAGE_PRESENT and not entry & PAGE_FILE_OR_SHARED]


def stack_pointers(pid):
    """Where each thread's stack is, from the stack pointer of its last system call."""
    pointers = []
    for thread in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/syscall" % (pid, thread)) as syscall:
                fields = syscall.read().split()
        except OSError:
            continue
        if len(fields) >= 3:
            pointers.append(int(fields[-2], 16))
    return pointers


def wine_only_mb(pid, mappings):
    """MB of the DLLs' read-only sections that Wine read into private memory, and MB of the zero
    pages of the Windows threads' stack mappings."""
    pointers = stack_pointers(pid)
    stacks = [m for m in mappings if not m.path and m.start < LINUX_MMAP_FLOOR and
              any(m.start <= pointer < m.end for pointer in pointers)]
    image_pages = zero_pages = 0
    with open("/proc/%d/mem" % pid, "rb", 0) as memory, \
            open("/proc/%d/pagemap" % pid, "rb", 0) as pagemap:
        for mapping in mappings:
            for start, end in read_only_sections(memory, mapping.start):
                image_pages += len(private_pages_in(pagemap, start, end))
        for stack in stacks:
            for page in private_pages_in(pagemap, stack.start, stack.end):
                memory.seek(page)
                zero_pages += memory.read(PAGE).count(0) == PAGE
    return image_pages * PAGE / 1024.0 / 1024.0, zero_pages * PAGE / 1024.0 / 1024.0


def windows_side_mb(pid):
    """The private working set as Windows would count it (see above); prints its parts."""
    mappings = mappings_of(pid)

    def total_mb(field, keep=lambda mapping: True):
        return sum(m.kb.get(field, 0) for m in mappings if keep(m)) / 1024.0

    private = total_mb("Anonymous")
    linux_private = total_mb("Anonymous", Mapping.is_linux_side)
    images, zeroed_stacks = wine_only_mb(pid, mappings)
    threads = len(os.listdir("/proc/%d/task" % pid))
    print("        resident less Linux libraries %.1f MB; private %.1f MB, of which the Linux "
          "side %.1f MB, DLL images read in %.1f MB, zeroed stacks %.1f MB (%d threads)" %
          (total_mb("Rss") - total_mb("Rss", Mapping.is_linux_file), private, linux_private,
           images, zeroed_stacks, threads))
    return private - linux_private - images - zeroed_stacks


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
