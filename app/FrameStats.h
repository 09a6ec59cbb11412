#pragma once
// Wall-clock cost of each frame, summarised for the headless report.
#include <vector>

namespace app {

struct FrameSummary {
    double mean = 0.0; // milliseconds
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

class FrameStats {
public:
    explicit FrameStats(std::size_t expectedFrames) { _samples.reserve(expectedFrames); }
    void Add(double milliseconds) { _samples.push_back(milliseconds); }
    [[nodiscard]] std::size_t count() const { return _samples.size(); }
    [[nodiscard]] FrameSummary Summarise() const;

private:
    std::vector<double> _samples;
};

} // namespace app
