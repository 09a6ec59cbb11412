/*
 * Counts frame times in bins of equal logarithmic width and rebuilds percentiles from the counts.
 * Add also keeps the exact sum, minimum and maximum, which give the mean and bound the percentile
 * estimates.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

const double LOG_MIN = std::log(FrameStats::MIN_MS);
// ln(1e8) / 4096 is about 0.0045, so each bin's upper edge is about 0.45% above its lower one. 16
// ms lands in bin 2152, whose middle is again about 16.0 ms.
const double BIN_WIDTH = (std::log(FrameStats::MAX_MS) - LOG_MIN) / FrameStats::BINS;

int BinOf(double milliseconds) {
    if (!(milliseconds > FrameStats::MIN_MS)) {
        return 0;
    }
    const double bin = (std::log(milliseconds) - LOG_MIN) / BIN_WIDTH;
    // MAX_MS itself would compute to about 4096, one past the last bin.
    return std::min(static_cast<int>(bin), FrameStats::BINS - 1);
}

} // namespace

void FrameStats::Add(double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds < 0.0) {
        milliseconds = 0.0; // a clock that went backwards
    }
    ++_bins[static_cast<std::size_t>(BinOf(milliseconds))];
    _min = _count == 0 ? milliseconds : std::min(_min, milliseconds);
    _max = _count == 0 ? milliseconds : std::max(_max, milliseconds);
    _sum += milliseconds;
    ++_count;
}

// Nearest rank: the bin holding the ceil(p * n)-th smallest frame.
double FrameStats::Percentile(double p) const {
    // With 10 frames, p99 gives ceil(9.9) = 10, the slowest frame. The count must not be zero, or
    // the clamp's bounds would cross; Summarise returns early for that.
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(p * static_cast<double>(_count))), 1, _count);
    std::uint64_t seen = 0;
    for (int bin = 0; bin < BINS; ++bin) {
        seen += _bins[static_cast<std::size_t>(bin)];
        if (seen >= rank) {
            const double middle = std::exp(LOG_MIN + (bin + 0.5) * BIN_WIDTH);
            return std::clamp(middle, _min, _max);
        }
    }
    return _max;
}

FrameSummary FrameStats::Summarise() const {
    FrameSummary s;
    if (_count == 0) {
        return s;
    }
    s.mean = _sum / static_cast<double>(_count);
    s.p50 = Percentile(0.50);
    s.p99 = Percentile(0.99);
    s.max = _max;
    return s;
}

} // namespace app
