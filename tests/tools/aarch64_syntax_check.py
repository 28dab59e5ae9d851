#!/usr/bin/env python3
"""Checks that every source the build compiles also compiles for 64-bit ARM (aarch64 Linux, the
processor of phones and of Apple's machines): each command of the build's compile database is run
again with clang for that target, syntax only. Needs clang and Debian's aarch64 cross headers
(scripts/install-deps.sh installs them); exits 77 (skipped) without them.

usage: aarch64_syntax_check.py BUILD_DIR"""
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

TARGET = "aarch64-linux-gnu"
SDL_CONFIG = "/usr/include/x86_64-linux-gnu/SDL2/_real_SDL_config.h"


def main():
    build = sys.argv[1]
    clang = shutil.which("clang++")
    if not clang or not os.path.isdir(f"/usr/{TARGET}/include") or not os.path.isdir(f"/usr/lib/gcc-cross/{TARGET}"):
        print(f"skipped: clang++ or the {TARGET} cross headers are missing (scripts/install-deps.sh)")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        # SDL's configuration header is the one per-architecture header of the -dev packages we use;
        # the host's, less the x86 intrinsics, stands in for ARM's.
        os.makedirs(f"{tmp}/SDL2")
        with open(SDL_CONFIG) as f, open(f"{tmp}/SDL2/_real_SDL_config.h", "w") as out:
            out.write(f.read().replace("#define HAVE_IMMINTRIN_H 1", "/* no immintrin.h on ARM */"))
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
            cmd = [clang, f"--target={TARGET}", "-fsyntax-only", "-isystem", tmp, *kept, entry["file"]]
            r = subprocess.run(cmd, cwd=entry["directory"], capture_output=True, text=True)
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
