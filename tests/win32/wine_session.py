"""A Wine session of tests/win32/wine-session (a fresh prefix, its Xvfb and its wineserver), as
Python programs drive Windows programs in it."""

import contextlib
import os
import re
import shlex
import subprocess
import tempfile

SESSION_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-session")


class WineSession:
    """The session that wine-session started, read from its state file."""

    def __init__(self, state_file):
        self.env = dict(os.environ)
        # Wine would make a Unix TMPDIR the programs' TEMP (see wine-session).
        self.env.pop("TMPDIR", None)
        with open(state_file) as state:
            for line in state:
                words = shlex.split(line)
                if words and words[0] == "export":
                    words = words[1:]
                for word in words:
                    name, _, value = word.partition("=")
                    self.env[name] = value

    def run(self, *arguments, timeout=90):
        return subprocess.run(["wine", *arguments], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, errors="replace", timeout=timeout)

    def start(self, *arguments, folder=None):
        """A Windows program started in `folder` (a Unix path); its output goes to a file, since
        the processes it starts would keep a pipe open after it ends."""
        output = tempfile.TemporaryFile(mode="w+", errors="replace")
        process = subprocess.Popen(["wine", *arguments], cwd=folder, env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=subprocess.STDOUT)
        return process, output

    def expanded(self, text):
        """`text` with its %VARIABLES% replaced, as Windows expands them."""
        return self.run("cmd", "/c", "echo " + text).stdout.strip()

    def unix_path(self, windows_path):
        answer = subprocess.run(["winepath", "-u", windows_path], env=self.env,
                                capture_output=True, text=True, check=True)
        return answer.stdout.strip()

    def registry_values(self, key):
        """The values of `key` by name, or None when there is no such key."""
        answer = self.run("reg", "query", key)
        if answer.returncode != 0:
            return None
        values = {}
        for line in answer.stdout.splitlines():
            match = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*)$", line)
            if match:
                values[match.group(1)] = match.group(3)
        return values


@contextlib.contextmanager
def own_session(parent):
    """A session of its own in the folder `parent`, ended on leaving."""
    state = os.path.join(parent, "wine-session.env")
    env = dict(os.environ, TMPDIR=parent)
    subprocess.run(["bash", SESSION_SCRIPT, "start", state], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    try:
        yield WineSession(state)
    finally:
        subprocess.run(["bash", SESSION_SCRIPT, "stop", state], check=False)
