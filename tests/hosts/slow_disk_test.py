#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A disk that answers slowly, made with strace's delays: Make HTML with its page's sync held
# up 3 s, 254 pictures copied to a folder where each copy is held up, Browse with its one copy
# held up 3 s, and Add Pictures with 20 held-up copies. The windows must go
# on turning their loop (no gap of a second), and past half a second the progress window must
# say what is under way, the pictures counted in order.
# Usage: slow_disk_test.py SLOW-DISK-HOST   (exits 77 where strace cannot trace)
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
LONGEST_GAP_MS = 1000


def run(host, mode, folder, inject, settings):
    # A sanitized build's leak check cannot run under strace.
    leaks_off = ":".join(part for part in (os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0")
                         if part)
    # What the program remembers goes to the test's own folder.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS=leaks_off,
               XDG_CONFIG_HOME=settings)
    # Only the slowed call stops the program (seccomp): the rest of its calls run at speed.
    command = ["strace", "-f", "--seccomp-bpf", "-qq", "-o", "/dev/null",
               "-e", "trace=" + inject.split(":")[0], "-e", "inject=" + inject, host, mode]
    done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                          timeout=120)
    print(f"--- {mode} ({inject})")
    print(done.stdout, end="")
    if done.returncode != 0:
        print(done.stderr, end="", file=sys.stderr)
    return done


def measured(output):
    values = {}
    for name in ("took", "longest gap"):
        match = re.search(rf"^{name} (\d+) ms$", output, re.M)
        values[name] = int(match.group(1)) if match else None
    values["progress"] = re.findall(r"^progress (.*)$", output, re.M)
    return values


def main():
    host = os.path.abspath(sys.argv[1])
    if shutil.which("strace") is None:
        print("skipped: no strace")
        return SKIPPED
    if subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"]).returncode != 0:
        print("skipped: strace cannot trace here")
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        # Make HTML: one 3 s stall in the sync of the page.
        page_folder = os.path.join(scratch, "page")
        os.mkdir(page_folder)
        page = run(host, "page", page_folder, "fdatasync:delay_enter=3000000",
                   os.path.join(scratch, "settings-page"))
        got = measured(page.stdout)
        if page.returncode != 0:
            failures.append(f"page: the host ended with {page.returncode}")
        if got["took"] is None or got["took"] < 2900:
            failures.append(f"page: the stall did not happen (took {got['took']} ms)")
        if got["longest gap"] is None or got["longest gap"] >= LONGEST_GAP_MS:
            failures.append(f"page: the window froze for {got['longest gap']} ms")
        if "Writing the page" not in got["progress"]:
            failures.append(f"page: no progress window said it ({got['progress']})")
        if not os.path.isfile(os.path.join(page_folder, "Sample .htm")):
            failures.append("page: no page written")

        # Set Directory onto a slow stick: each of 254 copies held up 15 ms.
        deploy_folder = os.path.join(scratch, "pictures")
        os.makedirs(os.path.join(deploy_folder, "stick"))
        for k in range(1, 255):
            with open(os.path.join(deploy_folder, f"img{k:03d}.gif"), "wb") as picture:
                picture.write(bytes([k]) * 4096)
        deploy = run(host, "deploy", deploy_folder, "copy_file_range:delay_enter=15000",
                     os.path.join(scratch, "settings-deploy"))
        got = measured(deploy.stdout)
        if deploy.returncode != 0:
            failures.append(f"deploy: the host ended with {deploy.returncode}")
        if got["took"] is None or got["took"] < 254 * 15:
            failures.append(f"deploy: the copies were not held up (took {got['took']} ms)")
        if got["longest gap"] is None or got["longest gap"] >= LONGEST_GAP_MS:
            failures.append(f"deploy: the window froze for {got['longest gap']} ms")
        counted = []
        for text in got["progress"]:
            match = re.fullmatch(r"(\d+) of 254 pictures", text)
            if match:
                counted.append(int(match.group(1)))
            elif not re.fullmatch(r"[12] of 2 class files", text):
                failures.append(f"deploy: the progress window said {text!r}")
        if len(counted) < 5:
            failures.append(f"deploy: the pictures were hardly counted ({got['progress']})")
        if counted != sorted(counted) or any(not 1 <= n <= 254 for n in counted):
            failures.append(f"deploy: the count went astray ({counted})")
        copied = [name for name in os.listdir(os.path.join(deploy_folder, "stick"))
                  if name.startswith("img")]
        if len(copied) != 254:
            failures.append(f"deploy: {len(copied)} pictures on the stick, not 254")
        # Browse onto the slow stick: the one copy held up 3 s.
        browse_folder = os.path.join(scratch, "browse")
        os.makedirs(os.path.join(browse_folder, "stick"))
        with open(os.path.join(browse_folder, "big.jpg"), "wb") as picture:
            picture.write(b"\xff\xd8" + bytes(1 << 20))
        browse = run(host, "browse", browse_folder, "copy_file_range:delay_enter=3000000",
                     os.path.join(scratch, "settings-browse"))
        got = measured(browse.stdout)
        if browse.returncode != 0:
            failures.append(f"browse: the host ended with {browse.returncode}")
        if got["took"] is None or got["took"] < 2900:
            failures.append(f"browse: the copy was not held up (took {got['took']} ms)")
        if got["longest gap"] is None or got["longest gap"] >= LONGEST_GAP_MS:
            failures.append(f"browse: the window froze for {got['longest gap']} ms")
        if got["progress"] != ["1 of 1 picture"]:
            failures.append(f"browse: the progress window said {got['progress']}")
        if not os.path.isfile(os.path.join(browse_folder, "stick", "big.jpg")):
            failures.append("browse: the picture was not copied")
        # Add Pictures onto the slow stick: 20 pictures, each copy held up 100 ms.
        add_folder = os.path.join(scratch, "add")
        os.makedirs(os.path.join(add_folder, "stick"))
        for k in range(1, 21):
            with open(os.path.join(add_folder, f"add{k:02d}.jpg"), "wb") as picture:
                picture.write(b"\xff\xd8" + bytes([k]) * 4096)
        added = run(host, "add", add_folder, "copy_file_range:delay_enter=100000",
                    os.path.join(scratch, "settings-add"))
        got = measured(added.stdout)
        if added.returncode != 0:
            failures.append(f"add: the host ended with {added.returncode}")
        if got["took"] is None or got["took"] < 20 * 100:
            failures.append(f"add: the copies were not held up (took {got['took']} ms)")
        if got["longest gap"] is None or got["longest gap"] >= LONGEST_GAP_MS:
            failures.append(f"add: the window froze for {got['longest gap']} ms")
        counted = [int(m.group(1)) for m in
                   (re.fullmatch(r"(\d+) of 20 pictures", text) for text in got["progress"]) if m]
        if len(counted) < 5 or counted != sorted(counted) or len(counted) != len(got["progress"]):
            failures.append(f"add: the progress window said {got['progress']}")
        copied = [name for name in os.listdir(os.path.join(add_folder, "stick"))
                  if name.startswith("add")]
        if len(copied) != 20:
            failures.append(f"add: {len(copied)} pictures on the stick, not 20")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
