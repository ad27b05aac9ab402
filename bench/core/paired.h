// SPDX-License-Identifier: MIT
// Paired measurements in one process: the work and its yardstick run in alternating order
// (work first in one pair, yardstick first in the next), each sample timing a batch of
// runs, so that a drift of the machine touches both alike. The result is the spread of the
// per-pair ratios (or of the work's own time where there is no yardstick).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quendrix::bench {

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// One timed side of a comparison. `prepare` runs untimed before each batch.
struct Side {
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};

inline double millisecondsOf(const Side& side, int batch) {
    side.prepare();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) side.run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / batch;
}

struct PairedResult {
    Spread ratio;
    Spread work;
    Spread yardstick;
};

inline PairedResult runPaired(const Side& work, const Side& yardstick, int pairs, int batch) {
    // One untimed round of each, so that caches and the page cache start alike.
    millisecondsOf(work, 1);
    millisecondsOf(yardstick, 1);
    std::vector<double> ratios, works, yardsticks;
    for (int p = 0; p < pairs; ++p) {
        double w = 0, y = 0;
        if (p % 2 == 0) {
            w = millisecondsOf(work, batch);
            y = millisecondsOf(yardstick, batch);
        } else {
            y = millisecondsOf(yardstick, batch);
            w = millisecondsOf(work, batch);
        }
        works.push_back(w);
        yardsticks.push_back(y);
        ratios.push_back(w / y);
    }
    return {spreadOf(ratios), spreadOf(works), spreadOf(yardsticks)};
}

inline Spread runAlone(const Side& work, int samples, int batch) {
    millisecondsOf(work, 1);
    std::vector<double> times;
    for (int s = 0; s < samples; ++s) times.push_back(millisecondsOf(work, batch));
    return spreadOf(times);
}

// The agreed line: "bench KEY UNIT min X median Y max Z NOTE".
inline void report(const char* key, const char* unit, const Spread& s, const std::string& note) {
    std::printf("bench %s %s min %.4f median %.4f max %.4f %s\n", key, unit, s.min, s.median, s.max,
                note.c_str());
    std::fflush(stdout);
}

}  // namespace quendrix::bench
