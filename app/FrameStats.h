#pragma once
// Wall-clock cost of each frame, summarised for the headless report.
//
// Kept in a fixed table of logarithmic bins, not one value per frame: a run may be a week of
// game time (36 million frames), and its statistics must neither reserve nor grow with it.
// The mean and the maximum are exact; a percentile is the middle of its bin, within half a
// percent of the true value, and never above the maximum.
#include <array>
#include <cstddef>
#include <cstdint>

namespace app {

struct FrameSummary {
    double mean = 0.0; // milliseconds
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

class FrameStats {
public:
    void Add(double milliseconds);
    [[nodiscard]] std::size_t count() const { return _count; }
    [[nodiscard]] FrameSummary Summarise() const;

    // Bins cover MIN_MS..MAX_MS; anything outside falls into the first or the last.
    static constexpr double MIN_MS = 1e-3;
    static constexpr double MAX_MS = 1e5;
    static constexpr int BINS = 4096;

private:
    [[nodiscard]] double Percentile(double p) const;

    std::array<std::uint64_t, BINS> _bins{};
    std::size_t _count = 0;
    double _sum = 0.0;
    double _min = 0.0;
    double _max = 0.0;
};

} // namespace app
