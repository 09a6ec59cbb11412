#pragma once
// The surface camp's dressing around the shop tables: the wares on each counter (ores on the
// selling table, lamps and dynamite at the tool shop, a pick and gears at the upgrade
// table), crates and barrels beside them, a tent and a campfire behind. Crates, barrels and
// the tent block the way (Blocking layer); the rest is looks only.
#include "game/scenes/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace game {

// Builds the dressing under `parent` (an object at the world origin).
void AddCampLooks(engine::GameObject& parent, const LevelLayout& layout);

} // namespace game
