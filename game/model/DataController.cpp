#include "game/model/DataController.h"

#include "game/model/PrefData.h"

namespace game {

void DataController::Awake() {
    Instance = this;
    LoadCachedValues();
}

void DataController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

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
    money = value;
    PrefData::SetUserMoney(value);
}

void DataController::SetUserHealth(float value) {
    health = value;
    PrefData::SetUserHealth(value);
}

void DataController::SetUserEnergy(float value) {
    energy = value;
    PrefData::SetUserEnergy(value);
}

void DataController::SetUserLamp(int value) {
    lamp = value;
    PrefData::SetUserLamp(value);
}

void DataController::SetUserDynamite(int value) {
    dynamite = value;
    PrefData::SetUserDynamite(value);
}

void DataController::SetBagLevel(int value) {
    lvBag = value;
    PrefData::SetBagLevel(value);
}

void DataController::SetLanguageIndex(int value) {
    languageIndex = value;
    PrefData::SetSettingLanguageIndex(value);
}

void DataController::SetDoneTutorial(bool value) {
    _doneTutorial = value;
    PrefData::SetDoneTutorial(value);
}

void DataController::SetDoneEnergy(bool value) {
    _doneEnergy = value;
    PrefData::SetDoneEnergy(value);
}

} // namespace game
