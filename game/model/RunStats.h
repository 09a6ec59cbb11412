#pragma once
// Counters of one run that the headless report and the bots read: what the player did,
// not what is saved. Each subsystem bumps its own counters where the event happens; the
// report writes them out at the end. Reset when a run starts.
#include <array>
#include <string>

namespace game {

struct RunStats {
    static constexpr int UPGRADE_KINDS = 7;

    // Digging
    int digs = 0;        // dig requests sent by the tools
    int digsRefused = 0; // dig attempts refused (no battery, blocked, out of range)
    std::string tool = "shovel";
    // Ores
    int oresSpawned = 0;
    int oresLoose = 0;
    int oresCollected = 0;
    int chunksUnlocked = 0;
    // Rare finds
    int coinsFound = 0;      // coin bags picked up
    int powerupsFound = 0;   // shovel finds picked up
    int powerupsStarted = 0; // power-ups accepted and started (found or won at the wheel)
    int rareDetected = 0;    // times the rare-find detector began to report
    // Player
    int deaths = 0;
    float fallDamageTaken = 0.0f;
    float jetpackSeconds = 0.0f;
    int moleKills = 0; // deaths by a mole's touch
    // Economy
    int moneyEarned = 0;
    int moneySpent = 0;
    int oresSold = 0;
    std::array<int, UPGRADE_KINDS> upgradeLevels{};
    int lampsPlaced = 0;
    int dynamiteThrown = 0;
    int sales = 0;             // times the bag was sold
    int chestsOpened = 0;      // chests the player opened (caves, buried, the end)
    float depthReached = 0.0f; // metres below the surface, the deepest the player went
    // Level
    bool bossRoomEntered = false; // the boss room's entrance was walked into

    // The process-wide counters of the current run.
    [[nodiscard]] static RunStats& Current();
    static void Reset();
};

} // namespace game
