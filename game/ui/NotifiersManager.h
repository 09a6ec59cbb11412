#pragma once
// Holds the scene's item notices for the features that spawn them: a list of general
// notices, one notice each for energy, health, the bag, rare finds and an empty battery,
// where they appear, and a first-in first-out queue of general notices in use.
#include "engine/core/Behaviour.h"

#include <deque>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ItemNotify;

class NotifiersManager : public engine::Behaviour {
public:
    std::vector<ItemNotify*> m_itemNotifies;
    ItemNotify* m_energyNotify = nullptr;
    ItemNotify* m_healthNotify = nullptr;
    ItemNotify* m_bagNotify = nullptr;
    ItemNotify* m_rareNotify = nullptr;
    ItemNotify* m_emptyNotify = nullptr;
    engine::Transform* m_spawnPos = nullptr;
    std::deque<ItemNotify*> m_normalItemQueue; // empty when created
};

} // namespace game
