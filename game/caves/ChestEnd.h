#pragma once
// The chest at the bottom of the mine: no rewards; once open it sends the player back to the
// surface and reports the level complete.
#include "game/caves/Chest.h"

namespace game {

class ChestEnd : public Chest {
public:
    static constexpr const char* LEVEL_COMPLETE_EVENT = "level_complete";

    void OpenDone() override;
};

} // namespace game
