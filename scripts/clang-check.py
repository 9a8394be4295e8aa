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

A file that passed is remembered, as a compiler cache does, under a key of everything its check depends on:
clang's version, its options, and the contents of the file and of every header it includes (the list that
the gcc build recorded, as `ninja -t deps` gives it). Paths inside the source tree and the build folder count relative to
them, so that a fresh clone in another folder finds what an earlier one checked. The marks live in
$XDG_CACHE_HOME/cutrix-clang-check (else ~/.cache/...); only a file whose key is new is checked again.

Usage: scripts/clang-check.py [build folder, default build/sanitize] [parallel jobs, default nproc]
Exit status 0 when every file passes, 1 when one fails (its errors are printed), 2 when clang is missing.
"""
import collections
import hashlib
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


class PassedMarks:
    """Which checks passed before: a file's key is everything its check depends on."""

    def __init__(self, root, build, version):
        self.dependencies = recorded_dependencies(build)
        cache_home = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
        self.folder = os.path.join(cache_home, "cutrix-clang-check")
        self.places = [(os.path.abspath(build) + os.sep, "<build>/"), (os.path.abspath(root) + os.sep, "<root>/")]
        self.version = version
        self.content_hashes = {}
        self.lock = threading.Lock()
        os.makedirs(self.folder, exist_ok=True)

    def relative(self, text):
        for place, name in self.places:
            text = text.replace(place, name)
        return text

    def content_hash(self, path):
        with self.lock:
            known = self.content_hashes.get(path)
        if known is None:
            with open(path, "rb") as content:
                known = hashlib.sha256(content.read()).hexdigest()
            with self.lock:
                self.content_hashes[path] = known
        return known

    def key(self, entry, options):
        """The key of the entry's check, or None when its dependencies are not known."""
        dependencies = self.dependencies.get(entry.get("output") or object_of(entry))
        if not dependencies:
            return None
        digest = hashlib.sha256(self.version.encode())
        digest.update(self.relative(" ".join(options)).encode())
        try:
            for path in [entry["file"], *dependencies]:
                absolute = os.path.normpath(os.path.join(entry["directory"], path))
                digest.update(f"\0{self.relative(absolute)}\0{self.content_hash(absolute)}".encode())
        except OSError:
            return None
        return digest.hexdigest()

    def passed(self, key):
        return key is not None and os.path.exists(os.path.join(self.folder, key))

    def mark(self, key):
        if key is not None:
            with open(os.path.join(self.folder, key), "w", encoding="utf-8"):
                pass


def object_of(entry):
    """The object file that the entry's command writes (its -o), or None."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return next((words[at + 1] for at, word in enumerate(words[:-1]) if word == "-o"), None)


def recorded_dependencies(build):
    """Each object file's recorded prerequisites, from ninja's log of the dependency files it read; {}
    when there is no such log."""
    try:
        listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
    except OSError:
        return {}
    dependencies = {}
    current = None
    for line in listing.splitlines():
        if line.startswith("    ") and current is not None:
            current.append(line.strip())
        elif line.endswith("(VALID)"):
            current = dependencies.setdefault(line.partition(": #deps")[0], [])
        else:
            current = None
    return dependencies


class Group:
    """The files of one build folder compiled with the same options, and their shared header."""

    def __init__(self, directory, options):
        self.directory = directory
        self.options = options
        self.files = []
        self.keys = {}  # file -> the key of its check
        self.header = None  # the precompiled header's path, once made
        self.left = 0
        self.lock = threading.Lock()


class Checker:
    def __init__(self, clang, scratch, jobs, marks):
        self.clang = clang
        self.marks = marks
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
        else:
            self.marks.mark(group.keys.get(source))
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


def groups_of(entries, marks):
    """The files still to check, grouped by their options; the count of those that passed before."""
    groups = {}
    passed_before = 0
    for entry in entries:
        options = options_of(entry)
        check_key = marks.key(entry, options)
        if marks.passed(check_key):
            passed_before += 1
            continue
        key = (entry["directory"], tuple(options))
        if key not in groups:
            groups[key] = Group(entry["directory"], options)
        groups[key].files.append(entry["file"])
        groups[key].keys[entry["file"]] = check_key
    return list(groups.values()), passed_before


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
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    marks = PassedMarks(root, build, version)
    groups, passed_before = groups_of(entries, marks)
    with tempfile.TemporaryDirectory(prefix="cutrix-clang-check-") as scratch:
        checker = Checker(clang, scratch, jobs, marks)
        checker.check(groups)
    seconds = time.monotonic() - started
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"clang-check: {len(entries)} files ({passed_before} unchanged since they passed), "
          f"{len(checker.failed)} failed, {seconds:.0f} s "
          f"({usage.ru_utime + usage.ru_stime:.0f} s of processor time, {jobs} at once), {version}")
    for source in sorted(checker.failed):
        print(f"clang-check: fails with clang: {source}")
    return 1 if checker.failed else 0


if __name__ == "__main__":
    sys.exit(main())
