#!/usr/bin/env python3
"""Checks that every source the build compiles also compiles for 64-bit ARM (aarch64 Linux, the
processor of phones and of Apple's machines): each command of the build's compile database is run
again with clang for that target, syntax only. Needs clang and Debian's aarch64 cross headers
(scripts/install-deps.sh installs them); exits 77 (skipped) without them.

A full check costs about as much as compiling the game, too much to repeat on every run of the
tests on a busy machine: each source is first only preprocessed for ARM, and a source whose
preprocessed text and flags passed before (remembered under BUILD_DIR/aarch64-check/passed/) is not
checked again.

usage: aarch64_syntax_check.py BUILD_DIR"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys

TARGET = "aarch64-linux-gnu"
SDL_CONFIG = "/usr/include/x86_64-linux-gnu/SDL2/_real_SDL_config.h"


def main():
    build = sys.argv[1]
    clang = shutil.which("clang++")
    if not clang or not os.path.isdir(f"/usr/{TARGET}/include") or not os.path.isdir(f"/usr/lib/gcc-cross/{TARGET}"):
        print(f"skipped: clang++ or the {TARGET} cross headers are missing (scripts/install-deps.sh)")
        return 77
    # SDL's configuration header is the one per-architecture header of the -dev packages we use; the
    # host's, less the x86 intrinsics, stands in for ARM's. It lives in the build folder, always at
    # the same place, so that the preprocessed text of a source stays the same from run to run.
    work = os.path.join(os.path.abspath(build), "aarch64-check")
    include, passed = os.path.join(work, "include"), os.path.join(work, "passed")
    os.makedirs(os.path.join(include, "SDL2"), exist_ok=True)
    os.makedirs(passed, exist_ok=True)
    with open(SDL_CONFIG) as f:
        config = f.read().replace("#define HAVE_IMMINTRIN_H 1", "/* no immintrin.h on ARM */")
    config_path = os.path.join(include, "SDL2", "_real_SDL_config.h")
    if not os.path.exists(config_path) or open(config_path).read() != config:
        with open(config_path, "w") as out:
            out.write(config)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if e["file"].endswith(".cpp")]

    def check(entry):
        args = shlex.split(entry["command"])[1:]
        kept = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c"):
                skip = True
                continue
            if a == "-Werror" or a.startswith("-fsanitize") or a == entry["file"]:
                continue
            kept.append(a)
        cmd = [clang, f"--target={TARGET}", "-isystem", include, *kept, entry["file"]]
        pre = subprocess.run([*cmd, "-E"], cwd=entry["directory"], capture_output=True)
        if pre.returncode != 0:
            return entry["file"], pre.returncode, pre.stderr.decode(errors="replace")
        key = hashlib.sha256("\0".join(cmd).encode() + b"\0" + pre.stdout).hexdigest()
        if os.path.exists(os.path.join(passed, key)):
            return entry["file"], 0, ""
        r = subprocess.run([*cmd, "-fsyntax-only"], cwd=entry["directory"], capture_output=True, text=True)
        if r.returncode == 0:
            open(os.path.join(passed, key), "w").close()
        return entry["file"], r.returncode, r.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for name, rc, err in pool.map(check, entries):
            if rc != 0:
                failed.append(name)
                sys.stderr.write(f"--- {name} does not compile for {TARGET}:\n{err}\n")
    print(f"{len(entries) - len(failed)} of {len(entries)} sources compile for {TARGET}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
