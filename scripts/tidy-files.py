#!/usr/bin/env python3
"""Runs clang-tidy with the committed .clang-tidy over every .cpp file under src/ that the build
compiles, a few files at a time, and prints each finding once as file:line:col [check] message.
Exits 1 on any finding or on a file clang-tidy cannot read.

A file's result is kept in a cache (TAPOTOP_TIDY_CACHE, by default ~/.cache/tapotop-tidy) under a
hash of what decides it: the file's preprocessed source with its comments, for each way the build
compiles it, those compile commands, the configuration clang-tidy reads for it, clang-tidy's
version and this script. Paths of the source tree and of the build folder are written as
placeholders there, so work trees of one machine share their results."""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import threading
import time
from pathlib import Path

# The build compiles with g++; clang is told to pass over the warning options it does not know,
# and -Werror is dropped so that clang's own compiler warnings, which are not the project's
# checks, cannot turn into errors.
EXTRA_ARGS = ["--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-error"]
# g++ options that clang refuses outright; none are used now.
GCC_ONLY = set()
# Findings whose place is a library's header, where no NOLINT can go: (the file analysed, the
# header, the check) and why the finding is wrong. Any other finding in a library's header counts.
LIBRARY_FALSE_POSITIVES = {
    ("src/app/platform/after_first_frame.cpp", "qobjectdefs.h",
     "clang-analyzer-cplusplus.NewDeleteLeaks"):
    "QMetaObject::invokeMethod hands the functor's slot object to Qt, which deletes it after the "
    "call",
    ("src/journal/ui/journal_window.cpp", "qtimer.h", "clang-analyzer-cplusplus.NewDeleteLeaks"):
    "QTimer::singleShot hands the functor's slot object to Qt, which deletes it after the call",
}
# Results unused this long are removed from the cache.
CACHE_DAYS = 30

FINDING = re.compile(r"^(?P<path>[^\s:][^:]*):(?P<line>\d+):(?P<col>\d+): "
                     r"(?P<kind>warning|error): (?P<message>.*?)(?: \[(?P<check>[^\]]+)\])?$")


def arguments_of(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def preprocessing_command(args):
    """The compile command made to print the preprocessed source instead of an object file,
    comments kept, since a NOLINT comment changes the result."""
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg in GCC_ONLY:
            continue
        out.append(arg)
    return out + ["-E", "-C"]


class Tree:
    def __init__(self, root, build):
        self.root = str(root)
        self.build = str(build)

    def neutral(self, text):
        return text.replace(self.build, "<build>").replace(self.root, "<root>")

    def relative(self, path):
        path = os.path.normpath(path)
        return os.path.relpath(path, self.root) if path.startswith(self.root + os.sep) else path


def cache_key(source, entries, tree, version, extra):
    digest = hashlib.sha256()
    # This script decides how the output is read.
    digest.update(Path(__file__).read_bytes())
    digest.update(version.encode())
    digest.update("\0".join(extra).encode())
    config = subprocess.run(["clang-tidy", "--dump-config", source], capture_output=True,
                            text=True, check=True).stdout
    digest.update(tree.neutral(config).encode())
    for entry in entries:
        args = arguments_of(entry)
        digest.update(tree.neutral("\0".join(args)).encode())
        pre = subprocess.run(preprocessing_command(args), cwd=entry["directory"],
                             capture_output=True, check=True).stdout
        digest.update(tree.neutral(pre.decode("utf-8", "surrogateescape")).encode(
            "utf-8", "surrogateescape"))
    return digest.hexdigest()


def findings_in(output, tree):
    found = []
    for line in output.splitlines():
        match = FINDING.match(line)
        if match:
            found.append((tree.relative(match["path"]), int(match["line"]), int(match["col"]),
                          match["check"] or match["kind"], match["message"]))
    return found


def analyse(source, build, tree):
    run = subprocess.run(["clang-tidy", "--quiet", "-p", str(build), *EXTRA_ARGS, source],
                         capture_output=True, text=True)
    trouble = None
    if run.returncode != 0:
        trouble = (f"{tree.relative(source)}: clang-tidy exited with {run.returncode}\n"
                   f"{run.stdout[-4000:]}{run.stderr[-4000:]}")
    return findings_in(run.stdout, tree), trouble


def tidy_one(source, entries, tree, build, cache, version):
    """Returns (findings, trouble, whether they came from the cache)."""
    stored = None
    if cache:
        try:
            stored = cache / cache_key(source, entries, tree, version, EXTRA_ARGS)
        except subprocess.CalledProcessError:
            # The analysis reports what is wrong with the file; only the cache is passed over.
            print(f"{tree.relative(source)}: not cached, preprocessing failed", file=sys.stderr)
        if stored and stored.exists():
            os.utime(stored)
            return [tuple(f) for f in json.loads(stored.read_text())], None, True
    found, trouble = analyse(source, build, tree)
    # A file clang-tidy could not read is analysed again next time.
    if stored and not trouble:
        cache.mkdir(parents=True, exist_ok=True)
        partial = stored.with_suffix(f".{os.getpid()}.{threading.get_ident()}.part")
        partial.write_text(json.dumps(found))
        partial.replace(stored)
    return found, trouble, False


def prune(cache):
    if not cache.is_dir():
        return
    limit = time.time() - CACHE_DAYS * 86400
    for item in cache.iterdir():
        try:
            if item.stat().st_mtime < limit:
                item.unlink()
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="built folder holding compile_commands.json "
                        "(default: build-test)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--no-cache", action="store_true", help="analyse every file afresh")
    parser.add_argument("files", nargs="*", help="only these files (default: all of src/)")
    options = parser.parse_args()

    root = Path(__file__).resolve().parent.parent
    build = Path(options.build or root / "build-test").resolve()
    tree = Tree(root, build)
    database = build / "compile_commands.json"
    if not database.exists():
        sys.exit(f"{database} is missing: configure the build with CMake first")
    entries = {}
    for entry in json.loads(database.read_text()):
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if path.startswith(str(root / "src") + os.sep) and path.endswith(".cpp"):
            entries.setdefault(path, []).append(entry)
    # Every file under src/ is analysed; one the build does not compile would pass unseen.
    unbuilt = sorted(str(p) for p in (root / "src").rglob("*.cpp") if str(p) not in entries)
    if unbuilt:
        print("not in the build's compile_commands.json, so not analysed:", file=sys.stderr)
        for path in unbuilt:
            print(f"  {tree.relative(path)}", file=sys.stderr)
        return 1
    if options.files:
        wanted = {os.path.normpath(os.path.abspath(f)) for f in options.files}
        unknown = wanted - entries.keys()
        if unknown:
            sys.exit(f"not .cpp files of src/ in the build: {' '.join(sorted(unknown))}")
        entries = {path: entries[path] for path in wanted}

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True,
                             check=True).stdout
    cache = Path(os.environ.get("TAPOTOP_TIDY_CACHE",
                                Path.home() / ".cache" / "tapotop-tidy")).expanduser()
    if options.no_cache:
        cache = None
    else:
        prune(cache)

    started = time.monotonic()
    findings = {}  # finding: the files whose analysis found it
    troubles = []
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        jobs = {pool.submit(tidy_one, source, entries[source], tree, build, cache, version): source
                for source in sorted(entries)}
        for job in concurrent.futures.as_completed(jobs):
            found, trouble, from_cache = job.result()
            for finding in found:
                findings.setdefault(finding, set()).add(tree.relative(jobs[job]))
            cached += from_cache
            if trouble:
                troubles.append(trouble)

    for (path, line, col, check, message), sources in list(findings.items()):
        if all((source, os.path.basename(path), check) in LIBRARY_FALSE_POSITIVES
               for source in sources) and os.path.isabs(path):
            del findings[(path, line, col, check, message)]
            reason = LIBRARY_FALSE_POSITIVES[(min(sources), os.path.basename(path), check)]
            print(f"passed over ({reason}): {path}:{line}:{col}: [{check}] {message}")
    for (path, line, col, check, message), sources in sorted(findings.items()):
        # A finding in a header, or in a library's header along a path from our code, is
        # named with the file whose analysis led there.
        origin = "" if path in sources else f" (analysing {min(sources)})"
        print(f"{path}:{line}:{col}: [{check}] {message}{origin}")
    for trouble in troubles:
        print(trouble)
    print(f"clang-tidy: {len(entries)} files ({cached} from the cache), {len(findings)} findings, "
          f"{time.monotonic() - started:.0f} s")
    return 1 if findings or troubles else 0


if __name__ == "__main__":
    sys.exit(main())
