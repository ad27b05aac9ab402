#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads what scripts/bench's runs printed, checks every figure against its goal and writes
BENCHMARKS.md.

  bench_report.py RESULTS_FOLDER BENCHMARKS.md PAIRS NMCLI_PAIRS

The start-up bench and the core bench print one line per comparison:
  bench KEY UNIT min X median Y max Z NOTE...
The player bench (bench/player/run.js) prints bench lines too, one per effect and size and
one per other measure.
A core bench that prints Google Benchmark's JSON only is read too: its repetitions are
paired in order. Exit 0 when every benchmark ran (a missed goal is marked MISSED), 1 when
one could not run.
"""
import datetime
import json
import os
import platform
import re
import statistics
import subprocess
import sys

NUMBER = r"([-+]?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?)"
BENCH_LINE = re.compile(
    rf"^bench\s+(\S+)\s+(\S+)\s+min\s+{NUMBER}\s+median\s+{NUMBER}\s+max\s+{NUMBER}\s*(.*)$")



def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return None


def bench_lines(text):
    """KEY -> (unit, min, median, max, note) of every agreed line in the text."""
    found = {}
    for line in (text or "").splitlines():
        m = BENCH_LINE.match(line.strip())
        if m:
            found[m.group(1)] = (m.group(2), float(m.group(3)), float(m.group(4)),
                                 float(m.group(5)), m.group(6).strip())
    return found


def google_runs(text):
    """Benchmark name -> its repetitions' real times in ms, from Google Benchmark's JSON."""
    if not text:
        return {}
    try:
        data = json.loads(text[text.index("{"):])
    except (ValueError, json.JSONDecodeError):
        return {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b.get("run_name", b.get("name", "")).removesuffix("/real_time")
        runs.setdefault(name, []).append(b["real_time"] * scale.get(b.get("time_unit", "ns"), 1e-6))
    return runs


def spread(values):
    return min(values), statistics.median(values), max(values)


def paired(runs, work, floor):
    """The ratios of the repetitions of work and floor, paired in the order they ran."""
    if work not in runs or floor not in runs:
        return None
    n = min(len(runs[work]), len(runs[floor]))
    if n == 0:
        return None
    ratios = [runs[work][i] / runs[floor][i] for i in range(n)]
    note = (f"median {statistics.median(runs[work][:n]):.3f} ms against "
            f"{statistics.median(runs[floor][:n]):.3f} ms, {n} repetitions")
    return ("ratio", *spread(ratios), note)


PLAYER_EFFECTS = ["Waterbed", "Squish", "Super Spin", "Line Extractor", "Bounce", "Qubes",
                  "Underwater", "Color Extractor", "Image Layers", "Cosine Squisher", "Rotate",
                  "Stretcher", "Puddy", "Whatever", "Quadpool of Doom", "Spiral Tap",
                  "Vortex Prison", "Spiral Wrap"]


def player_rows(row, found):
    """The player's rows (bench/player/run.js), each line read as it came, in headless chromium."""
    def figures(key):
        return found.get(key)
    for height, width, goal in ((1080, 1920, 4), (480, 640, 1)):
        for name in PLAYER_EFFECTS:
            row(f"Player full frame (effect, picture, text, flush), {name}, {width}×{height}",
                "the plain slide, paired (in the note)", f"≤ {goal} ms (median)",
                figures(f"player_frame_{height}_{name.replace(' ', '_')}"), goal, "player")
    row("Player first frame of every effect on a fresh page, 640×480", "—", "≤ 16 ms (max)",
        figures("player_first_frame"), 16, "player", judge="max")
    row("Player memory over 300 slide changes of a 254-slide 640×480 show",
        "a page drawing one picture on a canvas", "≤ 8.2 MiB (4 frames + 3 pictures)",
        figures("player_memory"), 8.2, "player")
    row("Player memory growth, 50th to 300th slide change",
        "the same pictures drawn in a plain loop (in the note)", "flat: ≤ 1.2 MiB (one frame)",
        figures("player_memory_growth"), 1.2, "player")
    row("Player main thread, one-slide show without text, standing", "an <img> (in the note)",
        "≤ 1 ms/s", figures("player_idle"), 1, "player")
    row("Same, scrolled out of view", "—", "≤ 1 ms/s", figures("player_idle_out_of_view"), 1,
        "player")
    row("Player main thread, three-slide show between changes", "—", "≤ 1 ms/s",
        figures("player_idle_between"), 1, "player")
    row("Player first picture on a 1 Mbit/s link, 30-slide show", "a one-slide show",
        "≤ 1.2×", figures("player_first_picture"), 1.2, "player")
    row("Player file, gzipped", "a slide-show library's core (in the note)", "reported",
        figures("player_gzip"), None, "player")


def machine():
    model = "unknown CPU"
    for line in (read("/proc/cpuinfo") or "").splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    memory = ""
    for line in (read("/proc/meminfo") or "").splitlines():
        if line.startswith("MemTotal"):
            memory = f", {int(line.split()[1]) // 1024 // 1024} GiB of memory"
    try:
        qt = subprocess.run(["pkg-config", "--modversion", "Qt6Core"], capture_output=True,
                            text=True, check=False).stdout.strip()
    except OSError:
        qt = ""
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else float("nan")
    return (f"{model}, {os.cpu_count()} cores{memory}, {platform.system()} "
            f"{platform.release()} {platform.machine()}, Qt {qt or 'unknown'}, "
            f"load average {load:.1f} at the end of the runs")


def main():
    out, report, pairs, nmcli_pairs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    failed = set((read(f"{out}/failed") or "").split())
    startup = {}
    for name in ("startup", "startup-nmcli", "startup-xvfb", "startup-instructions"):
        startup.update(bench_lines(read(f"{out}/{name}.out")))
    core = bench_lines(read(f"{out}/core.out"))
    google = google_runs(read(f"{out}/core-google.out"))
    if "page_writer" not in core:
        found = paired(google, "BM_MakeHtmlLargestPage", "BM_OneWriteMovedIntoPlace")
        if found:
            core["page_writer"] = found[:4] + (found[4] + " (new file, write and rename "
                                               "in the bench's folder)",)
    if "deploy" not in core:
        found = paired(google, "BM_DeployIntoNewFolder", "BM_CpIntoNewFolder")
        if found:
            core["deploy"] = found
    if "same_folder" not in core and google.get("BM_DeploySameFolderAgain"):
        times = google["BM_DeploySameFolderAgain"]
        core["same_folder"] = ("ms", *spread(times), f"{len(times)} repetitions")
    preview = google_runs(read(f"{out}/preview.out"))

    rows = []  # what, yardstick, goal text, figures or None, limit or None, judged on

    def row(what, yardstick, goal, figures, limit, source, judge="median"):
        ran = figures is not None and source not in failed
        rows.append((what, yardstick, goal, figures if ran else None, limit, judge))

    # Every start lasts until the main window's whole first frame is painted and flushed.
    row("Start until the whole first frame is painted and flushed, offscreen",
        "(e) the same stock widgets as the main window, its three pages built at once",
        "≤ 1.00× (median)", startup.get("startup_stock"), 1.00, "startup")
    row("Same, under Xvfb", "(e)", "≤ 1.00× (median)", startup.get("startup_xvfb"), 1.00,
        "startup-xvfb")
    row("Same, offscreen", "(c) a main window with a menu bar, a status bar and one label",
        "≤ 1.15× (median)", startup.get("startup_label"), 1.15, "startup")
    row("Peak memory of that start (offscreen)", "(e)", "≤ 1.00×",
        startup.get("startup_memory"), 1.00, "startup")
    row("Same start with an nmcli that takes 2 s to answer first on the PATH",
        "the same start without nmcli on the PATH", "≤ 1.02×",
        startup.get("startup_nmcli_slow"), 1.02, "startup-nmcli")
    row("Start against the same work, offscreen (reference)",
        "(d) six windows of stock widgets like ours, one shown", "none",
        startup.get("startup_six_windows"), None, "startup")
    row("Start against an empty window, offscreen (reference)", "an empty window", "none",
        startup.get("startup_empty_reference"), None, "startup")
    # Instructions move far less than times with the machine's other work.
    row("Instructions until the whole first frame, offscreen (callgrind; reference)", "(e)",
        "none", startup.get("instructions_stock"), None, "startup-instructions")
    row("The same instructions against the smaller window (callgrind; reference)", "(c)",
        "none", startup.get("instructions_label"), None, "startup-instructions")
    core_source = "core-google" if os.path.exists(f"{out}/core-google.out") else "core"
    row("Page of 254 three-parameter slides",
        "new file + write + sync + rename + folder sync of the same bytes on /dev/shm",
        "≤ 1.5×", core.get("page_writer"), 1.5, core_source)
    if core_source == "core":
        # Only the core's own bench measures it.
        row("Same page on the disk", "the same, synced alike, on the disk", "≤ 1.5×",
            core.get("page_writer_disk"), 1.5, core_source)
    if core_source == "core":
        # Only the core's own bench measures it.
        row("The same page's bytes, ready made, through the page's safe replace alone "
            "(reference)", "the same new file + write + rename", "none",
            core.get("page_replace_reference"), None, core_source)
    if core_source == "core":
        # Only the core's own bench starts the fresh processes.
        row("Same folder chosen again, 254 slides, in a fresh process", "—", "≤ 0.05 ms",
            core.get("same_folder_fresh"), 0.05, core_source)
    row("Same folder chosen again, 254 slides", "—", "≤ 0.1 ms", core.get("same_folder"), 0.1,
        core_source)
    row("Deploy 254 × 1 MiB images", "cp of the same files", "≤ 1.05×", core.get("deploy"),
        1.05, core_source)
    row("Filling html_box with the 2,046 lines of a 254-slide page", "one setPlainText",
        "≤ 1.5×", paired(preview, "fillThroughGatherer", "oneSetPlainText"), 1.5, "preview")
    if os.path.exists(f"{out}/player.out") or "player" in failed:
        player_rows(row, bench_lines(read(f"{out}/player.out")))

    all_ran = True
    lines = []
    for what, yardstick, goal, figures, limit, judge in rows:
        if figures is None:
            all_ran = False
            lines.append((what, yardstick, goal, "—", "—", "—", "NOT RUN", ""))
            continue
        unit, low, mid, high, note = figures
        judged = high if judge == "max" else mid
        verdict = "—" if limit is None else ("met" if judged <= limit else "MISSED")
        fmt = (lambda v: f"{v:.3f}") if unit == "ms" and high < 10 else (lambda v: f"{v:.2f}")
        suffix = {"ms": " ms", "ratio": "×"}.get(unit, f" {unit}")
        lines.append((what, yardstick, goal, fmt(low) + suffix, fmt(mid) + suffix,
                      fmt(high) + suffix, verdict, note))

    with open(report, "w", encoding="utf-8") as f:
        f.write("# Benchmarks\n\n")
        f.write("Every benchmark of the project against its yardstick and its goal. Each "
                "comparison runs the work and its yardstick in interleaved pairs on the same "
                "work (whole processes pinned to one CPU for the start-up, the order turned "
                "from one pair to the next; in-process pairs for the core) and gives min, "
                "median and max of the ratios; a goal is judged on the median. "
                "`scripts/bench` builds everything, runs it and writes this file again; "
                "the yardsticks are in `bench/gui/yardstick_*.cpp`. A start lasts until the "
                "main window's whole first frame, children included, is painted and flushed "
                "(`bench/gui/first_frame.h`, the same for the program and every yardstick); "
                "the offscreen start runs the program and its four yardsticks in rounds of "
                "one run each. The machine is shared with other work, which moves the times: "
                "the instruction counts under callgrind are the stable measure beside them.\n\n")
        f.write(f"Measured {datetime.date.today().isoformat()} on {machine()}. "
                f"Start-up: {pairs} pairs per comparison ({nmcli_pairs} with the slow nmcli), "
                "offscreen Qt platform unless named.\n\n")
        f.write("| Work | Yardstick | Goal | min | median | max | | Note |\n"
                "|---|---|---|---|---|---|---|---|\n")
        for cells in lines:
            f.write("| " + " | ".join(c.replace("|", "\\|") for c in cells) + " |\n")
    for what, _, goal, low, mid, high, verdict, note in lines:
        print(f"{verdict:7} {mid:>9}  (goal {goal}; min {low}, max {high})  {what}")
        if note:
            print(f"          {note}")
    return 0 if all_ran else 1


if __name__ == "__main__":
    sys.exit(main())
