#pragma once
// Base of the chests. The player opens one as a shop table: standing in its zone, facing it,
// pressing interact. Opening takes the chest's own collision shape away (a chest opens once),
// clears the interaction, plays the lid's clip with gold glitter rising from the chest, and
// when the clip is done plays the opening sound and runs the kind's OpenDone (the reward
// popup, or the end of the level).
//
// Put it on the chest's object with a TriggerInteract zone and a solid collider; the builder
// sets the animator and the clip's state name.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/caves/s_ItemReward.h"
#include "game/model/IInteractable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class TriggerInteract;

class Chest : public engine::Behaviour, public IInteractable {
public:
    static constexpr float GLITTER_DELAY = 0.4f; // game seconds from interact to the glitter

    engine::Animator* animator = nullptr; // plays the lid
    std::string clip = "Open";            // the animator state played; its clip sets the time
    std::vector<s_ItemReward> dataRw;     // what the reward popup offers
    int m_index = 0;                      // place in the cave chests' flag string
    engine::Collider* m_body = nullptr;   // null: the first solid collider on the object
    TriggerInteract* m_zone = nullptr;    // null: the zone on the object

    void ClickInteract() override;
    virtual void OpenChest(std::function<void()> onOpen);
    // The clip has finished: the sound, and the glitter stops rising (what is out finishes).
    virtual void OpenDone();

    void SetIndex(int index) { m_index = index; }
    void SetRewards(std::vector<s_ItemReward> data) { dataRw = std::move(data); }

    // True from the interact until the end of the game: a chest opens once.
    [[nodiscard]] bool opened() const { return _opened; }
    // Seconds the lid's clip lasts (0 without an animator or clip).
    [[nodiscard]] float ClipLength() const;

protected:
    Chest() = default;
    void Awake() override;

private:
    engine::Routine Opening(std::function<void()> onOpen);

    bool _opened = false;
};

} // namespace game
