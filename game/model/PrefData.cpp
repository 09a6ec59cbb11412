/*
 * Puts a check of kind and range between the saved store and the game. Whole numbers are read
 * through CheckedInt and health and battery through CheckedAmount, while Sensitivity applies the
 * same idea to a range its caller supplies; all three write a corrected value back, so a getter
 * can change the store. Booleans and the advertisement id are read without that correction. The
 * number setters limit their argument before storing it.
 */
#include "game/model/PrefData.h"

#include "engine/store/Prefs.h"
#include "game/model/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <spdlog/spdlog.h>

using engine::Prefs;

namespace game {
namespace PK = PrefKeys;

namespace {

// What a fresh install reads.
constexpr int MONEY_DEFAULT = 10;
constexpr float HEALTH_DEFAULT = 100.0f;
constexpr float ENERGY_DEFAULT = 100.0f;
// Serves as both the default and the lowest value accepted, so "not chosen" survives the range
// check.
constexpr int LANGUAGE_DEFAULT = -1;
constexpr int OPEN_AD_CAPPING_DEFAULT = 10;  // seconds
constexpr int INTER_AD_CAPPING_DEFAULT = 50; // seconds
constexpr int INTER_BREAK_DEFAULT = 60;      // seconds
constexpr std::string_view OPEN_AD_ID_DEFAULT = OREVEIN_OPEN_AD_ID;
constexpr int INT_MAX_VALUE = std::numeric_limits<std::int32_t>::max();
constexpr float FLOAT_MAX_VALUE = std::numeric_limits<float>::max();

using Kind = engine::KeyValueStore::ValueKind;

// CheckedInt has ruled out a missing key and a whole number before it asks, so what is not a
// fraction is named as text.
const char* KindName(Kind kind) {
    return kind == Kind::FLOAT ? "a fraction" : "text";
}

// A saved whole number within lo..hi. A value of another kind reads as the fallback, one
// outside the range as the nearest end; either way the store is given the value the game
// uses, so the fault is said once and the bad value is never saved again.
int CheckedInt(std::string_view key, int fallback, int lo, int hi) {
    const Kind kind = Prefs::KindOf(key);
    if (kind == Kind::NONE) {
        // A missing key is normal on a fresh install, so it is neither logged nor filled in; it
        // stays absent until something stores a value.
        return fallback;
    }
    if (kind != Kind::INT) {
        spdlog::warn("save: {} holds {} where a whole number belongs; using {}", key,
                     KindName(kind), fallback);
        Prefs::SetInt(key, fallback);
        return fallback;
    }
    const int stored = Prefs::GetInt(key, fallback);
    // A graphics quality saved as 7 with the range -1..2 becomes 2, is logged and stored, and the
    // next read finds 2 and stays silent.
    const int used = std::clamp(stored, lo, hi);
    if (used != stored) {
        spdlog::warn("save: {} holds {}, outside {}..{}; using {}", key, stored, lo, hi, used);
        Prefs::SetInt(key, used);
    }
    return used;
}

// Corrects only values below 0. A level saved as 999 comes back as 999, so code that indexes a
// table with it needs its own upper bound.
int CheckedCount(std::string_view key, int fallback) {
    return CheckedInt(key, fallback, 0, INT_MAX_VALUE);
}

// A saved amount, finite and within 0..the largest float (the owner knows its own maximum).
float CheckedAmount(std::string_view key, float fallback) {
    const Kind kind = Prefs::KindOf(key);
    if (kind == Kind::NONE) {
        return fallback;
    }
    // No conversion is tried: a health saved as the whole number 50 reads as the fallback 100, not
    // as 50.
    if (kind != Kind::FLOAT) {
        spdlog::warn("save: {} holds {} where a number with a fraction belongs; using {}", key,
                     kind == Kind::INT ? "a whole number" : "text", fallback);
        Prefs::SetFloat(key, fallback);
        return fallback;
    }
    const float stored = Prefs::GetFloat(key, fallback);
    // Finiteness is tested first because std::clamp would let not-a-number through, every
    // comparison with it being false. For health, -5 becomes 0 while an infinity becomes the
    // fallback 100, not the largest float.
    const float used = std::isfinite(stored) ? std::clamp(stored, 0.0f, FLOAT_MAX_VALUE) : fallback;
    if (std::isnan(stored) || used != stored) {
        spdlog::warn("save: {} holds {}, outside 0 and the maximum; using {}", key, stored, used);
        Prefs::SetFloat(key, used);
    }
    return used;
}

void StoreCount(std::string_view key, int value) {
    Prefs::SetInt(key, std::max(value, 0));
}

// Not-a-number or an infinity never reaches the save: the value there stays.
void StoreAmount(std::string_view key, float value) {
    // The test has to come before std::max, which returns its first argument when that is
    // not-a-number and would pass it on to the store.
    if (std::isfinite(value)) {
        Prefs::SetFloat(key, std::max(value, 0.0f));
    }
}

} // namespace

// A stored 2 reads as false even when the fallback is true, and it is left in the store as it is.
bool PrefData::GetBool(std::string_view key, bool fallback) {
    return Prefs::GetInt(key, fallback ? 1 : 0) == 1;
}

void PrefData::SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

float PrefData::Sensitivity(float lo, float hi) {
    const std::string_view key = PK::SENSITIVITY;
    // Sorting the ends lets the caller pass them in either order, since std::clamp is undefined
    // for a reversed range. The default is limited too: for a range of 1 to 3, 0.5 becomes 1.
    const float fallback = std::clamp(PK::SENSITIVITY_DEFAULT, std::min(lo, hi), std::max(lo, hi));
    const Kind kind = Prefs::KindOf(key);
    if (kind == Kind::NONE) {
        return fallback;
    }
    // Keeps the fallback for a value of the wrong kind, which then shares the write at the end
    // with the out-of-range case.
    float used = fallback;
    if (kind == Kind::FLOAT) {
        const float stored = Prefs::GetFloat(key, fallback);
        used = std::isfinite(stored) ? std::clamp(stored, std::min(lo, hi), std::max(lo, hi))
                                     : fallback;
        // A good value leaves here without a write. A stored value that is not finite never equals
        // the finite fallback, so it goes on to be logged and replaced.
        if (used == stored) {
            return used;
        }
        spdlog::warn("save: {} holds {}, outside {}..{}; using {}", key, stored, lo, hi, used);
    } else {
        spdlog::warn("save: {} holds {} where a number with a fraction belongs; using {}", key,
                     kind == Kind::INT ? "a whole number" : "text", used);
    }
    Prefs::SetFloat(key, used);
    return used;
}

// lo must not exceed hi, because the ends are not sorted here as they are in Sensitivity. The
// fallback is returned as given, without being limited to the range.
int PrefData::GetCheckedInt(std::string_view key, int fallback, int lo, int hi) {
    return CheckedInt(key, fallback, lo, hi);
}

int PrefData::UserMoney() {
    return CheckedCount(PK::USER_MONEY, MONEY_DEFAULT);
}
// A balance below 0 is stored as 0 without any report, so a caller that subtracts too much learns
// nothing from this call.
void PrefData::SetUserMoney(int value) {
    StoreCount(PK::USER_MONEY, value);
}
float PrefData::UserHealth() {
    return CheckedAmount(PK::USER_HEALTH, HEALTH_DEFAULT);
}
void PrefData::SetUserHealth(float value) {
    StoreAmount(PK::USER_HEALTH, value);
}
float PrefData::UserEnergy() {
    return CheckedAmount(PK::USER_ENERGY, ENERGY_DEFAULT);
}
void PrefData::SetUserEnergy(float value) {
    StoreAmount(PK::USER_ENERGY, value);
}
int PrefData::UserLamp() {
    return CheckedCount(PK::USER_LAMP, 0);
}
void PrefData::SetUserLamp(int value) {
    StoreCount(PK::USER_LAMP, value);
}
int PrefData::UserDynamite() {
    return CheckedCount(PK::USER_DYNAMITE, 0);
}
void PrefData::SetUserDynamite(int value) {
    StoreCount(PK::USER_DYNAMITE, value);
}
int PrefData::UserAmountOre() {
    return CheckedCount(PK::USER_AMOUNT_ORE, 0);
}
void PrefData::SetUserAmountOre(int value) {
    StoreCount(PK::USER_AMOUNT_ORE, value);
}
// Each ore type has its own key, apart from the total in UserAmountOre. Neither setter updates the
// other, so whoever changes a count must write both.
int PrefData::GetUserOre(int oreType) {
    return CheckedCount(PK::OreKey(oreType), 0);
}
void PrefData::SetUserOre(int oreType, int value) {
    StoreCount(PK::OreKey(oreType), value);
}

int PrefData::ShovelLevel() {
    return CheckedCount(PK::SHOVEL_LEVEL, 0);
}
void PrefData::SetShovelLevel(int value) {
    StoreCount(PK::SHOVEL_LEVEL, value);
}
int PrefData::SpeedLevel() {
    return CheckedCount(PK::SPEED_LEVEL, 0);
}
void PrefData::SetSpeedLevel(int value) {
    StoreCount(PK::SPEED_LEVEL, value);
}
int PrefData::EnergyLevel() {
    return CheckedCount(PK::ENERGY_LEVEL, 0);
}
void PrefData::SetEnergyLevel(int value) {
    StoreCount(PK::ENERGY_LEVEL, value);
}
int PrefData::JetpackLevel() {
    return CheckedCount(PK::JETPACK_LEVEL, 0);
}
void PrefData::SetJetpackLevel(int value) {
    StoreCount(PK::JETPACK_LEVEL, value);
}
int PrefData::BagLevel() {
    return CheckedCount(PK::BAG_LEVEL, 0);
}
void PrefData::SetBagLevel(int value) {
    StoreCount(PK::BAG_LEVEL, value);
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
    return CheckedInt(PK::LANGUAGE, LANGUAGE_DEFAULT, LANGUAGE_DEFAULT, INT_MAX_VALUE);
}
void PrefData::SetSettingLanguageIndex(int value) {
    // StoreCount would not do here: it would turn -1, meaning no language chosen, into 0, which is
    // a valid index.
    Prefs::SetInt(PK::LANGUAGE, std::max(value, LANGUAGE_DEFAULT));
}
int PrefData::GraphicsQuality() {
    return CheckedInt(PK::GRAPHICS_QUALITY, -1, -1, 2);
}
void PrefData::SetGraphicsQuality(int value) {
    // Uses the same -1..2 range as the getter, so a value stored here is never corrected on
    // reading; change both together.
    Prefs::SetInt(PK::GRAPHICS_QUALITY, std::clamp(value, -1, 2));
}
int PrefData::CountOpenApp() {
    return CheckedCount(PK::COUNT_OPEN_APP, 0);
}
void PrefData::SetCountOpenApp(int value) {
    StoreCount(PK::COUNT_OPEN_APP, value);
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
    return CheckedCount(PK::OPEN_AD_CAPPING_TIME, OPEN_AD_CAPPING_DEFAULT);
}
void PrefData::set_open_ad_capping_time(int value) {
    StoreCount(PK::OPEN_AD_CAPPING_TIME, value);
}
// Until a value has been stored, the open, banner, inter and mrec switches all read as on, whereas
// show_rate_off_country reads as off.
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
    return CheckedCount(PK::INTER_AD_CAPPING_TIME, INTER_AD_CAPPING_DEFAULT);
}
void PrefData::set_inter_ad_capping_time(int value) {
    StoreCount(PK::INTER_AD_CAPPING_TIME, value);
}
int PrefData::inter_break_time() {
    return CheckedCount(PK::INTER_BREAK_TIME, INTER_BREAK_DEFAULT);
}
void PrefData::set_inter_break_time(int value) {
    StoreCount(PK::INTER_BREAK_TIME, value);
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
