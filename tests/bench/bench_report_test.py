# SPDX-License-Identifier: MIT
"""The benchmark report: every row from what the benches printed, judged on the median,
MISSED beside a missed goal, NOT RUN and a failing exit when a benchmark could not run."""
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "bench_report.py")

STARTUP = """pinned to CPU 3, 4 pairs per comparison
bench startup_stock ratio min 0.950 median 1.000 max 1.400 quendrix: median 24.0 ms
bench startup_memory ratio min 1.01 median 1.02 max 1.03 peak
bench startup_label ratio min 1.000 median 1.100 max 1.400 quendrix: median 24.0 ms
bench startup_six_windows ratio min 0.700 median 0.900 max 1.000 six
bench startup_empty_reference ratio min 1.9 median 2.0 max 2.2 reference
"""
NMCLI = "bench startup_nmcli_slow ratio min 1.0 median 1.01 max 1.02 slow\n"
XVFB = "bench startup_xvfb ratio min 0.9 median 0.99 max 1.1 x\n"
INSTRUCTIONS = """bench instructions_stock ratio min 1.040 median 1.040 max 1.040 instructions
bench instructions_label ratio min 1.400 median 1.400 max 1.400 instructions
"""
CORE = """Running quendrix_core_bench
bench page_writer ratio min 1.2 median 1.3 max 1.6 1.2 ms against 0.9 ms
bench page_writer_disk ratio min 0.9 median 1.0 max 1.1 on the disk
bench page_replace_reference ratio min 1.1 median 1.15 max 1.3 replace
bench same_folder ms min 0.010 median 0.020 max 0.050 254 slides
bench same_folder_fresh ms min 0.040 median 0.060 max 0.090 fresh
bench deploy ratio min 0.99 median 1.00 max 1.04 cp
"""
GOOGLE_PREVIEW = """{"benchmarks": [
 {"run_name": "fillThroughGatherer", "run_type": "iteration", "real_time": 3.0, "time_unit": "ms"},
 {"run_name": "oneSetPlainText", "run_type": "iteration", "real_time": 2.0, "time_unit": "ms"},
 {"run_name": "fillThroughGatherer", "run_type": "iteration", "real_time": 2.2, "time_unit": "ms"},
 {"run_name": "oneSetPlainText", "run_type": "iteration", "real_time": 2.0, "time_unit": "ms"},
 {"run_name": "fillThroughGatherer", "run_type": "aggregate", "real_time": 9.0, "time_unit": "ms"}
]}"""
GOOGLE_CORE = """{"benchmarks": [
 {"run_name": "BM_MakeHtmlLargestPage/real_time", "run_type": "iteration", "real_time": 400, "time_unit": "us"},
 {"run_name": "BM_OneWriteMovedIntoPlace/real_time", "run_type": "iteration", "real_time": 200, "time_unit": "us"},
 {"run_name": "BM_DeployIntoNewFolder/real_time", "run_type": "iteration", "real_time": 100, "time_unit": "ms"},
 {"run_name": "BM_CpIntoNewFolder/real_time", "run_type": "iteration", "real_time": 100, "time_unit": "ms"},
 {"run_name": "BM_DeploySameFolderAgain/real_time", "run_type": "iteration", "real_time": 50, "time_unit": "us"}
]}"""


def rows_of(markdown):
    """The table's rows by their first cell."""
    rows = {}
    for line in markdown.splitlines():
        if line.startswith("| ") and not line.startswith("| Work") and "---" not in line:
            cells = [c.strip() for c in line.strip("|").split(" | ")]
            rows[cells[0]] = cells
    return rows


class BenchReport(unittest.TestCase):
    def report(self, files, failed=()):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(text)
            if failed:
                with open(os.path.join(folder, "failed"), "w", encoding="utf-8") as f:
                    f.write("\n".join(failed) + "\n")
            target = os.path.join(folder, "BENCHMARKS.md")
            done = subprocess.run([sys.executable, REPORT, folder, target, "4", "2"],
                                  capture_output=True, text=True, check=False)
            with open(target, encoding="utf-8") as f:
                return done.returncode, rows_of(f.read()), done.stdout

    def all_files(self, **changes):
        files = {"startup.out": STARTUP, "startup-nmcli.out": NMCLI, "startup-xvfb.out": XVFB,
                 "startup-instructions.out": INSTRUCTIONS, "core.out": CORE,
                 "preview.out": GOOGLE_PREVIEW}
        files.update(changes)
        return {k: v for k, v in files.items() if v is not None}

    def test_every_row_is_judged_on_its_median(self):
        code, rows, printed = self.report(self.all_files())
        self.assertEqual(code, 0, printed)
        cases = [  # row, min, median, max, verdict
            # A median of exactly the goal meets it.
            ("Start until the whole first frame is painted and flushed, offscreen", "0.95×",
             "1.00×", "1.40×", "met"),
            ("Same, under Xvfb", "0.90×", "0.99×", "1.10×", "met"),
            ("Same, offscreen", "1.00×", "1.10×", "1.40×", "met"),
            ("Same start with an nmcli that takes 2 s to answer first on the PATH", "1.00×", "1.01×", "1.02×", "met"),
            # Against (e) the memory's goal is 1.00: a median of 1.02 misses it.
            ("Peak memory of that start (offscreen)", "1.01×", "1.02×", "1.03×", "MISSED"),
            ("Start against the same work, offscreen (reference)", "0.70×", "0.90×", "1.00×", "—"),
            ("Start against an empty window, offscreen (reference)", "1.90×", "2.00×", "2.20×", "—"),
            ("Instructions until the whole first frame, offscreen (callgrind; reference)",
             "1.04×", "1.04×", "1.04×", "—"),
            ("The same instructions against the smaller window (callgrind; reference)",
             "1.40×", "1.40×", "1.40×", "—"),
            ("Page of 254 three-parameter slides", "1.20×", "1.30×", "1.60×", "met"),
            ("Same page on the disk", "0.90×", "1.00×", "1.10×", "met"),
            ("The same page's bytes, ready made, through the page's safe replace alone (reference)",
             "1.10×", "1.15×", "1.30×", "—"),
            ("Same folder chosen again, 254 slides", "0.010 ms", "0.020 ms", "0.050 ms", "met"),
            ("Same folder chosen again, 254 slides, in a fresh process", "0.040 ms", "0.060 ms",
             "0.090 ms", "MISSED"),
            ("Deploy 254 × 1 MiB images", "0.99×", "1.00×", "1.04×", "met"),
            ("Filling html_box with the 2,046 lines of a 254-slide page", "1.10×", "1.30×", "1.50×", "met"),
        ]
        for name, low, mid, high, verdict in cases:
            with self.subTest(name):
                self.assertIn(name, rows)
                self.assertEqual(rows[name][3:7], [low, mid, high, verdict])
        self.assertIn("MISSED", printed)

    def test_a_benchmark_that_could_not_run_fails_the_report(self):
        cases = [
            ("a failed run", self.all_files(), ["startup-xvfb"], "Same, under Xvfb"),
            ("no output at all", self.all_files(**{"startup-nmcli.out": None}), [],
             "Same start with an nmcli that takes 2 s to answer first on the PATH"),
            ("a core line missing", self.all_files(**{"core.out": CORE.replace("bench deploy", "x")}),
             [], "Deploy 254 × 1 MiB images"),
        ]
        for name, files, failed, row in cases:
            with self.subTest(name):
                code, rows, printed = self.report(files, failed)
                self.assertEqual(code, 1, printed)
                self.assertEqual(rows[row][6], "NOT RUN")
                others = [r for key, r in rows.items() if key != row]
                self.assertTrue(all(r[6] != "NOT RUN" for r in others), printed)

    def test_google_benchmark_repetitions_of_the_core_are_paired(self):
        code, rows, printed = self.report(self.all_files(**{"core.out": "Running\n",
                                                            "core-google.out": GOOGLE_CORE}))
        self.assertEqual(code, 0, printed)
        self.assertEqual(rows["Page of 254 three-parameter slides"][3:7],
                         ["2.00×", "2.00×", "2.00×", "MISSED"])
        self.assertEqual(rows["Deploy 254 × 1 MiB images"][4], "1.00×")
        self.assertEqual(rows["Same folder chosen again, 254 slides"][4], "0.050 ms")

    def test_player_effects_each_get_a_row(self):
        player = "effect Waterbed min 1.0 median 2.5 max 6.0\neffect Spiral Tap min 3.9 median 4.2 max 5.1\n"
        code, rows, printed = self.report(self.all_files(**{"player.out": player}))
        self.assertEqual(code, 0, printed)
        self.assertEqual(rows["Player frame, effect Waterbed"][3:7],
                         ["1.000 ms", "2.500 ms", "6.000 ms", "met"])
        self.assertEqual(rows["Player frame, effect Spiral Tap"][6], "MISSED")
        code, rows, printed = self.report(self.all_files(**{"player.out": "nothing\n"}))
        self.assertEqual(code, 1, printed)


if __name__ == "__main__":
    unittest.main()
