#pragma once
// One line on a stream (standard output in the program) each time the save on disk holds a new
// state of the player's progress, for the runs that kill the game and check what a restart brings
// back:
//
//   saved t=61.317 saves=3 money=14 bag=2 levels=0,1,0,0,0,0,0
//
// t is game seconds, saves the game's completed saves so far, levels the seven upgrade levels
// in the order of the report. Lines start with the game scene's first save, when the levels
// are loaded. A line is printed only after a frame that leaves nothing pending in the
// installed store, that store writes to a file and the file is durable (in a browser, copied
// to IndexedDB): what the store holds then is what the file holds.
#include "game/model/RunStats.h"

#include <cstdio>
#include <optional>

namespace app {

class SaveLog {
public:
    explicit SaveLog(std::FILE* out) : _out(out) {}

    // Call after every frame.
    void AfterFrame(double gameSeconds);

private:
    struct Progress {
        int saves = 0;
        int money = 0;
        int bag = 0;
        decltype(game::RunStats::upgradeLevels) levels{};
        bool operator==(const Progress&) const = default;
    };

    std::FILE* _out;
    std::optional<Progress> _printed;
};

} // namespace app
