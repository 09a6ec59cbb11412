#pragma once
// Every clip the game plays through the sound manager, by the name callers use
// (SoundManager::Instance->m_pickup). All play at volume 1; their loudness balance is
// baked into the clips (see data/tuning/sound.json).
#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

struct SoundClips {
    ClipPtr click;             // one-shot: a button with sound is pressed
    ClipPtr m_digClip;         // one-shot: a shovel swing dug the ground
    ClipPtr m_drill;           // loop: while the drill runs
    ClipPtr m_openChest;       // one-shot: a chest finished opening
    ClipPtr m_purchaseConfirm; // one-shot: ores are sold
    ClipPtr m_upgrade;         // one-shot: an upgrade level or a shop item is bought
    ClipPtr m_fill;            // one-shot: a refill is bought or tried
    ClipPtr m_pickup;          // one-shot: an ore is picked up
    ClipPtr m_jump;            // one-shot: the player jumps
    ClipPtr m_footstep;        // loop: while the player walks
    ClipPtr m_fall;            // one-shot: fall damage
    ClipPtr m_jetPack;         // loop: while the jetpack is on
    ClipPtr m_cdBoom;          // one-shot: dynamite countdown
    ClipPtr m_boom;            // one-shot: dynamite explodes
    ClipPtr m_inventoryFull;   // one-shot: an ore is refused, the bag is full
    ClipPtr m_lowBattery;      // one-shot: the battery runs low
    ClipPtr m_lowHealth;       // one-shot: health runs low
    ClipPtr m_death;           // one-shot: the player dies
    ClipPtr m_notEnoughMoney;  // one-shot: a purchase is refused for lack of money
    ClipPtr radar;             // one-shot: the rare-object detector finds something
    ClipPtr m_boss;            // loop: in the boss room, until respawn
};

// Calls f(name, clip) for every clip field, in the order above; `Clips` may be const.
template <class Clips, class F> void ForEachSoundClip(Clips& clips, F&& f) {
    f("click", clips.click);
    f("m_digClip", clips.m_digClip);
    f("m_drill", clips.m_drill);
    f("m_openChest", clips.m_openChest);
    f("m_purchaseConfirm", clips.m_purchaseConfirm);
    f("m_upgrade", clips.m_upgrade);
    f("m_fill", clips.m_fill);
    f("m_pickup", clips.m_pickup);
    f("m_jump", clips.m_jump);
    f("m_footstep", clips.m_footstep);
    f("m_fall", clips.m_fall);
    f("m_jetPack", clips.m_jetPack);
    f("m_cdBoom", clips.m_cdBoom);
    f("m_boom", clips.m_boom);
    f("m_inventoryFull", clips.m_inventoryFull);
    f("m_lowBattery", clips.m_lowBattery);
    f("m_lowHealth", clips.m_lowHealth);
    f("m_death", clips.m_death);
    f("m_notEnoughMoney", clips.m_notEnoughMoney);
    f("radar", clips.radar);
    f("m_boss", clips.m_boss);
}

} // namespace game
