#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A FUSE mount whose server never answers (as a network share whose server is gone): the
# program must still paint its main window and the Working directory window, and list the
# mount among its drives without opening it. The mount is made in a mount namespace of the
# test's own (unshare), so nothing else on the machine ever sees it.
# Usage: dead_mount_test.py START-HOST   (run as root; exits 77 where mounts cannot be made)
import ctypes
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


def main():
    host = sys.argv[1]
    if os.environ.get("QUENDRIX_IN_NAMESPACE") != "1":
        if os.geteuid() != 0 or not os.path.exists("/dev/fuse"):
            print("skipped: needs root and /dev/fuse")
            return SKIPPED
        env = dict(os.environ, QUENDRIX_IN_NAMESPACE="1")
        probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                               capture_output=True)
        if probe.returncode != 0:
            print("skipped: no mount namespace:", probe.stderr.decode(errors="replace"))
            return SKIPPED
        return subprocess.run(["unshare", "--mount", "--propagation", "private",
                               sys.executable, __file__, host], env=env).returncode

    libc = ctypes.CDLL(None, use_errno=True)
    with tempfile.TemporaryDirectory() as scratch:
        dead = os.path.join(scratch, "dead share")
        os.mkdir(dead)
        fuse = os.open("/dev/fuse", os.O_RDWR)
        # The server that never reads its requests: every call on the mount waits.
        options = f"fd={fuse},rootmode=40000,user_id=0,group_id=0".encode()
        if libc.mount(b"quendrix-test", dead.encode(), b"fuse.quendrixtest", 0, options) != 0:
            error = ctypes.get_errno()
            print(f"skipped: the FUSE mount failed: {os.strerror(error)}")
            return SKIPPED
        try:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            try:
                run = subprocess.run([host], cwd=scratch, env=env, capture_output=True,
                                     text=True, timeout=30)
            except subprocess.TimeoutExpired as expired:
                print("FAIL: the program waited on the mount that never answers:")
                print(expired.stdout or "")
                return 1
        finally:
            os.close(fuse)  # ends the connection: whatever still waits on it gets an error
            libc.umount2(dead.encode(), 2)  # MNT_DETACH
        print(run.stdout, end="")
        print(run.stderr, end="", file=sys.stderr)
        failures = []
        if run.returncode != 0:
            failures.append(f"the program ended with {run.returncode}")
        lines = run.stdout.splitlines()
        for wanted in ("main_window painted", "DirectoryWindow painted"):
            if not any(line.startswith(wanted) for line in lines):
                failures.append(f"missing: {wanted!r}")
        for wanted in ("drive /", f"drive {dead} (not answering)"):
            if wanted not in lines:
                failures.append(f"missing: {wanted!r}")
        for failure in failures:
            print("FAIL:", failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
