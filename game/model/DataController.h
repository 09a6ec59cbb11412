#pragma once
// The player's most used saved values, loaded once when the game scene is created (before
// any other object reads them) and written through to the store by every setter. Callers
// read the cached fields and never wait on the store. The cache holds what the store took:
// PrefData's rules (no negative counts, no value that is not finite) apply to both; the
// callers keep the game's own rules (the HUD refuses money going below zero, for example).
#include "engine/core/Behaviour.h"

namespace game {

class DataController : public engine::Behaviour {
public:
    // The game scene's instance; a later instance replaces it.
    static inline DataController* Instance = nullptr;

    int money = 0;
    int lamp = 0;
    int dynamite = 0;
    int lvBag = 0;
    float health = 0.0f;
    float energy = 0.0f; // battery
    // Class-wide: these outlive the game scene, for the life of the process.
    static inline bool _doneTutorial = false;
    static inline bool _doneEnergy = false;
    static inline int languageIndex = -1;

    [[nodiscard]] int UserMoney() const { return money; }
    void SetUserMoney(int value);
    [[nodiscard]] float UserHealth() const { return health; }
    void SetUserHealth(float value);
    [[nodiscard]] float UserEnergy() const { return energy; }
    void SetUserEnergy(float value);
    [[nodiscard]] int UserLamp() const { return lamp; }
    void SetUserLamp(int value);
    [[nodiscard]] int UserDynamite() const { return dynamite; }
    void SetUserDynamite(int value);
    [[nodiscard]] int BagLevel() const { return lvBag; }
    void SetBagLevel(int value);
    [[nodiscard]] int LanguageIndex() const { return languageIndex; }
    void SetLanguageIndex(int value);

    [[nodiscard]] static bool DoneTutorial() { return _doneTutorial; }
    static void SetDoneTutorial(bool value);
    [[nodiscard]] static bool DoneEnergy() { return _doneEnergy; }
    static void SetDoneEnergy(bool value);

    // Reads the cached values from the store; the creation step runs it.
    void LoadCachedValues();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
