#!/usr/bin/env python3
"""Checks that every source file of a configured and built tree compiles with clang as well as with gcc.

Each translation unit of the build's compile_commands.json goes through clang with -fsyntax-only: the whole
front end runs, templates are instantiated and every diagnostic of the language is given, but no code is
generated. The build must have run first, so that generated sources and headers exist. Sanitizer options
are dropped, and warnings are left to the gcc build.

Most of a front-end run goes into the system headers (the toolkit's, the test framework's, the standard
library's). Files compiled with the same options (one target's files) therefore share a precompiled header
of the system headers that those files include; it is made once per such group and dropped once the group
is done. A file that fails with it is checked again without it, and only a failure then counts, so the
shared header can only save time, never blame a file.

Usage: scripts/clang-check.py [build folder, default build/sanitize] [parallel jobs, default nproc]
Exit status 0 when every file passes, 1 when one fails (its errors are printed), 2 when clang is missing.
"""
import collections
import json
import os
import re
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CLANG_CANDIDATES = ("clang++-14", "clang++")
# Options of the gcc build that a syntax check has no use for, alone or with their value.
DROPPED_PREFIXES = ("-fsanitize", "-fno-sanitize", "-fno-omit-frame-pointer")
DROPPED_WITH_VALUE = ("-o", "-MF", "-MT", "-MQ")
DROPPED_ALONE = ("-c", "-MD", "-MMD")
LAUNCHERS = ("ccache", "sccache")
# A group smaller than this is checked without a shared header: making one costs about two files' checks.
SHARED_HEADER_MIN_FILES = 3
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")


def find_clang():
    for name in CLANG_CANDIDATES:
        path = shutil.which(name)
        if path:
            return path
    return None


def options_of(entry):
    """The entry's compiler options for a syntax check, without the compiler and the source file."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    while words and os.path.basename(words[0]) in LAUNCHERS:
        words = words[1:]
    options = ["-fsyntax-only", "-w"]
    skip_next = False
    for word in words[1:]:
        if skip_next:
            skip_next = False
        elif word in DROPPED_WITH_VALUE:
            skip_next = True
        elif word in DROPPED_ALONE or word.startswith(DROPPED_PREFIXES) or word == entry["file"]:
            pass
        else:
            options.append(word)
    return options


def system_includes(files):
    """The <...> includes of the files, each once, in the order first met."""
    seen = {}
    for path in files:
        try:
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    match = SYSTEM_INCLUDE.match(line)
                    if match:
                        seen.setdefault(match.group(1), None)
        except OSError:
            pass
    return list(seen)


class Group:
    """The files of one build folder compiled with the same options, and their shared header."""

    def __init__(self, directory, options):
        self.directory = directory
        self.options = options
        self.files = []
        self.header = None  # the precompiled header's path, once made
        self.left = 0
        self.lock = threading.Lock()


class Checker:
    def __init__(self, clang, scratch, jobs):
        self.clang = clang
        self.scratch = scratch
        self.jobs = jobs
        self.queue = collections.deque()
        self.condition = threading.Condition()
        self.pending = 0
        self.failed = []
        self.output_lock = threading.Lock()

    def run(self, command, directory):
        return subprocess.run(command, cwd=directory, capture_output=True, text=True)

    def make_header(self, group, number):
        includes = system_includes(group.files)
        if not includes:
            return
        prelude = os.path.join(self.scratch, f"group{number}.h")
        with open(prelude, "w", encoding="utf-8") as header:
            header.writelines(f"#include <{name}>\n" for name in includes)
        compiled = prelude + ".pch"
        options = [word for word in group.options if word != "-fsyntax-only"]
        result = self.run([self.clang, *options, "-x", "c++-header", prelude, "-o", compiled], group.directory)
        if result.returncode == 0:
            group.header = compiled

    def check_file(self, group, source):
        command = [self.clang, *group.options, source]
        result = None
        if group.header is not None:
            result = self.run([self.clang, "-include-pch", group.header, *group.options, source], group.directory)
        if result is None or result.returncode != 0:
            result = self.run(command, group.directory)
        if result.returncode != 0:
            with self.output_lock:
                self.failed.append(source)
                sys.stdout.write(result.stderr)
                sys.stdout.flush()
        with group.lock:
            group.left -= 1
            done = group.left == 0
        if done and group.header is not None:
            os.remove(group.header)

    def push(self, items, front=False):
        with self.condition:
            if front:
                self.queue.extendleft(reversed(items))
            else:
                self.queue.extend(items)
            self.pending += len(items)
            self.condition.notify_all()

    def worker(self):
        while True:
            with self.condition:
                while not self.queue and self.pending > 0:
                    self.condition.wait()
                if not self.queue:
                    return
                item = self.queue.popleft()
            kind, group, value = item
            if kind == "header":
                self.make_header(group, value)
                # The group's files go first, so that few shared headers exist at a time.
                self.push([("file", group, source) for source in group.files], front=True)
            else:
                self.check_file(group, value)
            with self.condition:
                self.pending -= 1
                self.condition.notify_all()

    def check(self, groups):
        items = []
        for number, group in enumerate(groups):
            group.left = len(group.files)
            if len(group.files) >= SHARED_HEADER_MIN_FILES:
                items.append(("header", group, number))
            else:
                items.extend(("file", group, source) for source in group.files)
        self.push(items)
        threads = [threading.Thread(target=self.worker) for _ in range(self.jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()


def groups_of(entries):
    groups = {}
    for entry in entries:
        options = options_of(entry)
        key = (entry["directory"], tuple(options))
        if key not in groups:
            groups[key] = Group(entry["directory"], options)
        groups[key].files.append(entry["file"])
    return list(groups.values())


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/sanitize"
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    clang = find_clang()
    if clang is None:
        print("clang-check: clang++ not found; install the Debian package clang (scripts/install-deps.sh)")
        return 2
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as database:
        entries = json.load(database)
    version = subprocess.run([clang, "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="cutrix-clang-check-") as scratch:
        checker = Checker(clang, scratch, jobs)
        checker.check(groups_of(entries))
    seconds = time.monotonic() - started
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"clang-check: {len(entries)} files, {len(checker.failed)} failed, {seconds:.0f} s "
          f"({usage.ru_utime + usage.ru_stime:.0f} s of processor time, {jobs} at once), {version}")
    for source in sorted(checker.failed):
        print(f"clang-check: fails with clang: {source}")
    return 1 if checker.failed else 0


if __name__ == "__main__":
    sys.exit(main())
