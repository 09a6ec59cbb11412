#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

FrameSummary FrameStats::Summarise() const {
    FrameSummary s;
    if (_samples.empty()) {
        return s;
    }
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // Nearest-rank percentiles.
    auto rank = [&](double p) {
        const auto n = sorted.size();
        const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(n)));
        return sorted[std::clamp<std::size_t>(i, 1, n) - 1];
    };
    s.mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    s.p50 = rank(0.50);
    s.p99 = rank(0.99);
    s.max = sorted.back();
    return s;
}

} // namespace app
