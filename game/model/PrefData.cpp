#include "game/model/PrefData.h"

#include "engine/store/Prefs.h"
#include "game/model/PrefKeys.h"

using engine::Prefs;

namespace game {
namespace PK = PrefKeys;

namespace {

// What a fresh install reads.
constexpr int MONEY_DEFAULT = 10;
constexpr float HEALTH_DEFAULT = 100.0f;
constexpr float ENERGY_DEFAULT = 100.0f;
constexpr int LANGUAGE_DEFAULT = -1;
constexpr int OPEN_AD_CAPPING_DEFAULT = 10;  // seconds
constexpr int INTER_AD_CAPPING_DEFAULT = 50; // seconds
constexpr int INTER_BREAK_DEFAULT = 60;      // seconds
constexpr std::string_view OPEN_AD_ID_DEFAULT = OREVEIN_OPEN_AD_ID;

} // namespace

bool PrefData::GetBool(std::string_view key, bool fallback) {
    return Prefs::GetInt(key, fallback ? 1 : 0) == 1;
}

void PrefData::SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

int PrefData::UserMoney() {
    return Prefs::GetInt(PK::USER_MONEY, MONEY_DEFAULT);
}
void PrefData::SetUserMoney(int value) {
    Prefs::SetInt(PK::USER_MONEY, value);
}
float PrefData::UserHealth() {
    return Prefs::GetFloat(PK::USER_HEALTH, HEALTH_DEFAULT);
}
void PrefData::SetUserHealth(float value) {
    Prefs::SetFloat(PK::USER_HEALTH, value);
}
float PrefData::UserEnergy() {
    return Prefs::GetFloat(PK::USER_ENERGY, ENERGY_DEFAULT);
}
void PrefData::SetUserEnergy(float value) {
    Prefs::SetFloat(PK::USER_ENERGY, value);
}
int PrefData::UserLamp() {
    return Prefs::GetInt(PK::USER_LAMP, 0);
}
void PrefData::SetUserLamp(int value) {
    Prefs::SetInt(PK::USER_LAMP, value);
}
int PrefData::UserDynamite() {
    return Prefs::GetInt(PK::USER_DYNAMITE, 0);
}
void PrefData::SetUserDynamite(int value) {
    Prefs::SetInt(PK::USER_DYNAMITE, value);
}
int PrefData::UserAmountOre() {
    return Prefs::GetInt(PK::USER_AMOUNT_ORE, 0);
}
void PrefData::SetUserAmountOre(int value) {
    Prefs::SetInt(PK::USER_AMOUNT_ORE, value);
}
int PrefData::GetUserOre(int oreType) {
    return Prefs::GetInt(PK::OreKey(oreType), 0);
}
void PrefData::SetUserOre(int oreType, int value) {
    Prefs::SetInt(PK::OreKey(oreType), value);
}

int PrefData::ShovelLevel() {
    return Prefs::GetInt(PK::SHOVEL_LEVEL, 0);
}
void PrefData::SetShovelLevel(int value) {
    Prefs::SetInt(PK::SHOVEL_LEVEL, value);
}
int PrefData::SpeedLevel() {
    return Prefs::GetInt(PK::SPEED_LEVEL, 0);
}
void PrefData::SetSpeedLevel(int value) {
    Prefs::SetInt(PK::SPEED_LEVEL, value);
}
int PrefData::EnergyLevel() {
    return Prefs::GetInt(PK::ENERGY_LEVEL, 0);
}
void PrefData::SetEnergyLevel(int value) {
    Prefs::SetInt(PK::ENERGY_LEVEL, value);
}
int PrefData::JetpackLevel() {
    return Prefs::GetInt(PK::JETPACK_LEVEL, 0);
}
void PrefData::SetJetpackLevel(int value) {
    Prefs::SetInt(PK::JETPACK_LEVEL, value);
}
int PrefData::BagLevel() {
    return Prefs::GetInt(PK::BAG_LEVEL, 0);
}
void PrefData::SetBagLevel(int value) {
    Prefs::SetInt(PK::BAG_LEVEL, value);
}

bool PrefData::DoneTutorial() {
    return GetBool(PK::DONE_TUTORIAL, false);
}
void PrefData::SetDoneTutorial(bool value) {
    SetBool(PK::DONE_TUTORIAL, value);
}
bool PrefData::DoneEnergy() {
    return GetBool(PK::DONE_ENERGY, false);
}
void PrefData::SetDoneEnergy(bool value) {
    SetBool(PK::DONE_ENERGY, value);
}
bool PrefData::SettingMusic() {
    return GetBool(PK::SETTING_MUSIC, true);
}
void PrefData::SetSettingMusic(bool value) {
    SetBool(PK::SETTING_MUSIC, value);
}
bool PrefData::SettingSfx() {
    return GetBool(PK::SETTING_SFX, true);
}
void PrefData::SetSettingSfx(bool value) {
    SetBool(PK::SETTING_SFX, value);
}
int PrefData::SettingLanguageIndex() {
    return Prefs::GetInt(PK::LANGUAGE, LANGUAGE_DEFAULT);
}
void PrefData::SetSettingLanguageIndex(int value) {
    Prefs::SetInt(PK::LANGUAGE, value);
}
int PrefData::CountOpenApp() {
    return Prefs::GetInt(PK::COUNT_OPEN_APP, 0);
}
void PrefData::SetCountOpenApp(int value) {
    Prefs::SetInt(PK::COUNT_OPEN_APP, value);
}
bool PrefData::show_rate() {
    return GetBool(PK::SHOW_RATE, false);
}
void PrefData::set_show_rate(bool value) {
    SetBool(PK::SHOW_RATE, value);
}

bool PrefData::open_ad_on_off() {
    return GetBool(PK::OPEN_AD_ON_OFF, true);
}
void PrefData::set_open_ad_on_off(bool value) {
    SetBool(PK::OPEN_AD_ON_OFF, value);
}
std::string PrefData::open_ad_id() {
    return Prefs::GetString(PK::OPEN_AD_ID, OPEN_AD_ID_DEFAULT);
}
void PrefData::set_open_ad_id(std::string_view value) {
    Prefs::SetString(PK::OPEN_AD_ID, value);
}
int PrefData::open_ad_capping_time() {
    return Prefs::GetInt(PK::OPEN_AD_CAPPING_TIME, OPEN_AD_CAPPING_DEFAULT);
}
void PrefData::set_open_ad_capping_time(int value) {
    Prefs::SetInt(PK::OPEN_AD_CAPPING_TIME, value);
}
bool PrefData::banner_ad_on_off() {
    return GetBool(PK::BANNER_AD_ON_OFF, true);
}
void PrefData::set_banner_ad_on_off(bool value) {
    SetBool(PK::BANNER_AD_ON_OFF, value);
}
bool PrefData::inter_ad_on_off() {
    return GetBool(PK::INTER_AD_ON_OFF, true);
}
void PrefData::set_inter_ad_on_off(bool value) {
    SetBool(PK::INTER_AD_ON_OFF, value);
}
int PrefData::inter_ad_capping_time() {
    return Prefs::GetInt(PK::INTER_AD_CAPPING_TIME, INTER_AD_CAPPING_DEFAULT);
}
void PrefData::set_inter_ad_capping_time(int value) {
    Prefs::SetInt(PK::INTER_AD_CAPPING_TIME, value);
}
int PrefData::inter_break_time() {
    return Prefs::GetInt(PK::INTER_BREAK_TIME, INTER_BREAK_DEFAULT);
}
void PrefData::set_inter_break_time(int value) {
    Prefs::SetInt(PK::INTER_BREAK_TIME, value);
}
bool PrefData::mrec_ad_on_off() {
    return GetBool(PK::MREC_AD_ON_OFF, true);
}
void PrefData::set_mrec_ad_on_off(bool value) {
    SetBool(PK::MREC_AD_ON_OFF, value);
}
bool PrefData::show_rate_off_country() {
    return GetBool(PK::SHOW_RATE_OFF_COUNTRY, false);
}
void PrefData::set_show_rate_off_country(bool value) {
    SetBool(PK::SHOW_RATE_OFF_COUNTRY, value);
}

} // namespace game
