#pragma once

// Figures measured side by side on a shared, noisy machine: a figure and its
// reference are taken in alternating blocks, and the ratio is the median of
// the blocks' ratios, so that a burst of load from elsewhere lands on both
// sides of one block instead of deciding the result.
//
// Each figure is printed as one row that starts with "figure |";
// scripts/run-benchmarks.sh collects those rows into the table at the end.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quor::bench {

inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// Paired samples: the reference and the measured figure of each block.
struct Pairs {
    std::vector<double> reference;
    std::vector<double> measured;

    std::vector<double> each(const std::function<double(double, double)>& combine) const
    {
        std::vector<double> values;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            values.push_back(combine(reference[i], measured[i]));
        }
        return values;
    }
    double ratio() const
    {
        return median(each([](double base, double value) { return value / base; }));
    }
    double added() const
    {
        return median(each([](double base, double value) { return value - base; }));
    }
};

// Measures `blocks` pairs, each a reference and a measured sample, in turn
// first and second so that neither side always runs on the other's heels.
// A negative sample is a failure: false, with the pairs taken until then.
inline bool interleave(int blocks, const std::function<double()>& reference, const std::function<double()>& measured,
                       Pairs* pairs)
{
    for (int block = 0; block < blocks; ++block) {
        double base = 0;
        double value = 0;
        if (block % 2 == 0) {
            base = reference();
            value = base < 0 ? -1 : measured();
        } else {
            value = measured();
            base = value < 0 ? -1 : reference();
        }
        if (base < 0 || value < 0) {
            return false;
        }
        pairs->reference.push_back(base);
        pairs->measured.push_back(value);
    }
    return true;
}

enum class Unit { Milliseconds, Megabytes, PerSecond };

inline std::string formatted(double value, Unit unit)
{
    char text[64];
    switch (unit) {
    case Unit::Milliseconds:
        if (value > -1 && value < 1) {
            std::snprintf(text, sizeof text, "%.1f µs", value * 1000);
        } else {
            std::snprintf(text, sizeof text, "%.2f ms", value);
        }
        break;
    case Unit::Megabytes:
        std::snprintf(text, sizeof text, "%.1f MB", value);
        break;
    case Unit::PerSecond:
        std::snprintf(text, sizeof text, "%.2f/s", value);
        break;
    }
    return text;
}

// One row of the table: the figure's median, its reference's median, the
// median of the blocks' ratios (none when the reference is zero), the median
// of their differences, and the target it is held to.
inline void printFigure(const char* figure, const Pairs& pairs, Unit unit, const char* reference, const char* target)
{
    const double base = median(pairs.reference);
    char ratio[32] = "—";
    if (std::all_of(pairs.reference.begin(), pairs.reference.end(), [](double value) { return value > 0; }) &&
        !pairs.reference.empty()) {
        std::snprintf(ratio, sizeof ratio, "%.2f×", pairs.ratio());
    }
    const std::string added = (pairs.added() >= 0 ? "+" : "") + formatted(pairs.added(), unit);
    std::printf("figure | %s | %s | %s: %s | %s | %s | %s | %zu blocks\n", figure,
                formatted(median(pairs.measured), unit).c_str(), reference, formatted(base, unit).c_str(), ratio,
                added.c_str(), target, pairs.reference.size());
    std::fflush(stdout);
}

} // namespace quor::bench
