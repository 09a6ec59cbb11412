/*
 * Keeps saved values in memory: Awake publishes the instance and fills the cache, and the setters
 * pass each change on to PrefData. The numeric setters write first and read back, while the two
 * done flags are cached directly.
 */
#include "game/model/DataController.h"

#include "game/model/PrefData.h"

namespace game {

void DataController::Awake() {
    Instance = this;
    LoadCachedValues();
}

void DataController::OnDestroy() {
    // A newer instance may already have taken over in Awake; destroying the older one must not
    // clear that pointer.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Also overwrites the class-wide flags and language index, so each new instance refreshes them
// from the store.
void DataController::LoadCachedValues() {
    money = PrefData::UserMoney();
    lamp = PrefData::UserLamp();
    dynamite = PrefData::UserDynamite();
    languageIndex = PrefData::SettingLanguageIndex();
    lvBag = PrefData::BagLevel();
    health = PrefData::UserHealth();
    energy = PrefData::UserEnergy();
    _doneTutorial = PrefData::DoneTutorial();
    _doneEnergy = PrefData::DoneEnergy();
}

void DataController::SetUserMoney(int value) {
    PrefData::SetUserMoney(value);
    // Read back instead of copying value, because PrefData may store something else, such as for a
    // negative amount.
    money = PrefData::UserMoney();
}

void DataController::SetUserHealth(float value) {
    PrefData::SetUserHealth(value);
    health = PrefData::UserHealth();
}

void DataController::SetUserEnergy(float value) {
    PrefData::SetUserEnergy(value);
    energy = PrefData::UserEnergy();
}

void DataController::SetUserLamp(int value) {
    PrefData::SetUserLamp(value);
    lamp = PrefData::UserLamp();
}

void DataController::SetUserDynamite(int value) {
    PrefData::SetUserDynamite(value);
    dynamite = PrefData::UserDynamite();
}

void DataController::SetBagLevel(int value) {
    PrefData::SetBagLevel(value);
    lvBag = PrefData::BagLevel();
}

void DataController::SetLanguageIndex(int value) {
    PrefData::SetSettingLanguageIndex(value);
    languageIndex = PrefData::SettingLanguageIndex();
}

// Callable without an instance; until a load or a set, the flag reads false whatever the store
// holds.
void DataController::SetDoneTutorial(bool value) {
    _doneTutorial = value;
    PrefData::SetDoneTutorial(value);
}

void DataController::SetDoneEnergy(bool value) {
    _doneEnergy = value;
    PrefData::SetDoneEnergy(value);
}

} // namespace game
