#pragma once
// The line a headless run prints after each save that holds new progress (--print-saves):
// "saved t=61.317 saves=3 money=14 bag=2 levels=0,1,0,0,0,0,0".
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct SaveLine {
    double t = 0.0;
    int saves = 0;
    int money = 0;
    int bag = 0;
    std::vector<int> levels;

    // The same progress (the game time and the run's save count aside).
    [[nodiscard]] bool SameState(const SaveLine& o) const {
        return money == o.money && bag == o.bag && levels == o.levels;
    }
};

// Nothing for other lines.
inline std::optional<SaveLine> ParseSaveLine(const std::string& line) {
    SaveLine s;
    char levels[128] = {};
    if (std::sscanf(line.c_str(), "saved t=%lf saves=%d money=%d bag=%d levels=%127s", &s.t,
                    &s.saves, &s.money, &s.bag, levels) != 5) {
        return std::nullopt;
    }
    std::stringstream list(levels);
    for (std::string item; std::getline(list, item, ',');) {
        s.levels.push_back(std::stoi(item));
    }
    return s;
}

} // namespace testsupport
