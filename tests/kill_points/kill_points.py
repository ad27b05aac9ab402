#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Kills the file-writing commands at every system call they make, one run per call.

Runs the kill-point host (Set Directory, Make HTML with the player, Save) once under strace
to list its system calls between its two markers, then once more per call with strace
killing it (SIGKILL) on entry to that call: the N-th call of that name. After each kill
every file the commands write must hold its old bytes or its new ones, nothing but the
program's own temporaries may lie beside them, and nothing else may change; a run that is
not killed must then finish the work and leave no temporary.

  kill_points.py HOST [MAX_POINTS]

Past MAX_POINTS (default 2000) calls an even sample of them is tried, and it says so.
Exits 77 (skipped) where strace is missing or may not trace.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TEMPORARY = re.compile(r"^\.~quendrix\.[0-9a-f]{8}\.tmp$")
CALL = re.compile(r"^(?:\d+\s+)?([a-z_0-9]+)\(")
SLIDES = 6
# A sanitized build's leak check cannot run under strace: it would fail every traced run.
os.environ["ASAN_OPTIONS"] = ":".join(
    part for part in (os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0") if part)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def snapshot(folder):
    """Every entry below folder: its kind and, for a plain file, its bytes."""
    state = {}
    for base, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(base, name)
            rel = os.path.relpath(path, folder)
            if os.path.islink(path):
                state[rel] = ("link", os.readlink(path))
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    state[rel] = ("file", f.read())
            else:
                state[rel] = ("other", None)
    return state


def make_fixture(root):
    """The folders as they are before the commands: old copies in the working folder."""
    program = os.path.join(root, "program")
    previous = os.path.join(root, "previous")
    working = os.path.join(root, "working")
    saved = os.path.join(root, "saved")
    for folder in (program, previous, working, saved):
        os.makedirs(folder)
    for name in ("quendrix1.class", "quendrix2.class", "quendrix-player.js"):
        write(os.path.join(program, name), ("new " + name).encode() * 500)
        write(os.path.join(working, name), ("old " + name).encode())
    for k in range(1, SLIDES + 1):
        name = "slide%d.jpg" % k
        # Some pictures larger than one copy step, one of them the same as before.
        size = 300000 if k % 2 else 10
        write(os.path.join(previous, name), bytes([k]) * size)
        if k != 3:
            write(os.path.join(working, name), b"old picture %d" % k)
    write(os.path.join(working, "Show.htm"), b"old page\r\n")
    write(os.path.join(working, "notes.txt"), b"the user's own file")
    write(os.path.join(saved, "code.txt"), b"old snippet\r\n")
    return program, previous, working, saved


def host_command(host, root):
    return [host, os.path.join(root, "program"), os.path.join(root, "previous"),
            os.path.join(root, "working"), os.path.join(root, "saved", "code.txt"), "new text"]


def points_of(trace):
    """The calls between the markers, each as (name, how many of that name up to it)."""
    counts = {}
    points = []
    inside = False
    with open(trace) as f:
        for line in f:
            match = CALL.match(line)
            if not match:
                continue
            name = match.group(1)
            counts[name] = counts.get(name, 0) + 1
            if "quendrix-kill-points-begin" in line:
                inside = True
                continue
            if "quendrix-kill-points-end" in line:
                break
            if inside:
                points.append((name, counts[name]))
    return points


def check(root, old, new, untouched):
    """What is wrong with the folders after a kill, or None."""
    now = snapshot(root)
    for rel, entry in now.items():
        if rel in untouched:
            continue
        name = os.path.basename(rel)
        if TEMPORARY.match(name) and os.path.dirname(rel) in ("working", "saved"):
            continue
        if entry not in (old.get(rel), new.get(rel)):
            return "%s holds neither its old nor its new content" % rel
    for rel in old:
        if rel not in now and rel not in new:
            return "%s is gone" % rel
    for rel, entry in untouched.items():
        if now.get(rel) != entry:
            return "%s changed" % rel
    return None


def main():
    host = sys.argv[1]
    most = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    if shutil.which("strace") is None or subprocess.run(
            ["strace", "-f", "-qq", "-o", "/dev/null", "true"]).returncode != 0:
        print("strace is missing or may not trace here")
        return 77
    scratch = tempfile.mkdtemp(prefix="quendrix-kill-points-")
    try:
        base = os.path.join(scratch, "base")
        os.makedirs(base)
        make_fixture(base)
        old = snapshot(base)
        untouched = {rel: entry for rel, entry in old.items()
                     if rel.startswith(("program", "previous")) or rel == "working/notes.txt"}

        done = os.path.join(scratch, "done")
        shutil.copytree(base, done, symlinks=True)
        trace = os.path.join(scratch, "trace")
        run = subprocess.run(["strace", "-f", "-qq", "-o", trace] + host_command(host, done),
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("the host failed untouched:", run.stderr)
            return 1
        new = snapshot(done)
        points = points_of(trace)
        if not points:
            print("no system call between the markers")
            return 1
        tried = points
        if len(points) > most:
            step = len(points) / most
            tried = [points[int(i * step)] for i in range(most)]
            print("%d system calls; an even sample of %d is tried" % (len(points), most))

        failures = []
        killed = 0
        for name, nth in tried:
            root = os.path.join(scratch, "run")
            shutil.rmtree(root, ignore_errors=True)
            shutil.copytree(base, root, symlinks=True)
            inject = "inject=%s:signal=SIGKILL:when=%d" % (name, nth)
            result = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", inject] +
                                    host_command(host, root), capture_output=True)
            if result.returncode == -9 or result.returncode == 137:
                killed += 1
            problem = check(root, old, new, untouched)
            if problem is None:
                # The next run finishes the work and clears what the killed one left.
                again = subprocess.run(host_command(host, root), capture_output=True)
                if again.returncode != 0:
                    problem = "the run after the kill failed"
                elif snapshot(root) != new:
                    problem = "the run after the kill did not give the new files alone"
            if problem:
                failures.append("%s #%d: %s" % (name, nth, problem))
        print("kill points: %d system calls of Set Directory, Make HTML and Save, %d tried, "
              "%d killed there, %d not whole" % (len(points), len(tried), killed, len(failures)))
        for failure in failures[:40]:
            print("  " + failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
