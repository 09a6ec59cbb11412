#pragma once
// What the game manager asks of the ore generator: spawning the ores of the chunks unlocked
// in earlier games, and marking a loose ore in its chunk's status string. The scene builder
// points the manager at the generator.
namespace game {

class OreBase;

class IOreLedger {
public:
    virtual ~IOreLedger() = default;
    virtual void InitiateExistingChunks() = 0;
    // `launched`: the ore is loose (knocked out of the ground, not picked up yet).
    virtual void TakeOre(OreBase& ore, bool launched) = 0;
};

} // namespace game
