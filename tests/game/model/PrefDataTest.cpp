// The saved-state accessors: defaults of a fresh install, the key each one writes, and the
// 1/0 rule of booleans. Keys are spelled out here on purpose, as the save holds them, so a
// misspelt key in the accessors shows.
#include "game/model/PrefData.h"

#include "engine/store/Prefs.h"
#include "game/model/PrefKeys.h"
#include "support/LogCapture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <regex>

using engine::KeyValueStore;
using engine::Prefs;
using game::PrefData;

namespace {

class PrefDataTest : public ::testing::Test {
protected:
    // The store comes before the scope that refers to it, and so outlives it. Each test gets a new
    // one, which is what makes it a fresh install.
    std::unique_ptr<KeyValueStore> _store = KeyValueStore::CreateInMemory();
    Prefs::Scope _scope{*_store};
};

// One row of the table: the key as saved, the accessor pair and the default. The range test also
// derives the lowest allowed value from m_default.
struct IntKey {
    const char* m_key;
    std::function<int()> m_get;
    std::function<void(int)> m_set;
    int m_default;
};

// The default, key and range tests all loop over this table, so an accessor added to PrefData is
// covered by them once it has a row here. The key is a literal and not a PrefKeys constant, or a
// misspelling would be wrong on both sides and pass.
std::vector<IntKey> IntKeys() {
    return {
        {"user_money", PrefData::UserMoney, PrefData::SetUserMoney, 10},
        {"user_lamp", PrefData::UserLamp, PrefData::SetUserLamp, 0},
        {"user_dynamite", PrefData::UserDynamite, PrefData::SetUserDynamite, 0},
        {"user_amount_ore", PrefData::UserAmountOre, PrefData::SetUserAmountOre, 0},
        {"shovel_level", PrefData::ShovelLevel, PrefData::SetShovelLevel, 0},
        {"speed_level", PrefData::SpeedLevel, PrefData::SetSpeedLevel, 0},
        {"energy_level", PrefData::EnergyLevel, PrefData::SetEnergyLevel, 0},
        {"jetpack_level", PrefData::JetpackLevel, PrefData::SetJetpackLevel, 0},
        {"bag_level", PrefData::BagLevel, PrefData::SetBagLevel, 0},
        {"language", PrefData::SettingLanguageIndex, PrefData::SetSettingLanguageIndex, -1},
        {"count_open_app", PrefData::CountOpenApp, PrefData::SetCountOpenApp, 0},
        {"open_ad_capping_time", PrefData::open_ad_capping_time, PrefData::set_open_ad_capping_time,
         10},
        {"inter_ad_capping_time", PrefData::inter_ad_capping_time,
         PrefData::set_inter_ad_capping_time, 50},
        {"inter_break_time", PrefData::inter_break_time, PrefData::set_inter_break_time, 60},
    };
}

struct FloatKey {
    const char* m_key;
    std::function<float()> m_get;
    std::function<void(float)> m_set;
    float m_default;
};

std::vector<FloatKey> FloatKeys() {
    return {
        {"user_health", PrefData::UserHealth, PrefData::SetUserHealth, 100.0f},
        {"user_energy", PrefData::UserEnergy, PrefData::SetUserEnergy, 100.0f},
    };
}

struct BoolKey {
    const char* m_key;
    std::function<bool()> m_get;
    std::function<void(bool)> m_set;
    bool m_default;
};

// Several defaults are true, which matters for the tests of stored values: there, a false reading
// cannot be mistaken for the default.
std::vector<BoolKey> BoolKeys() {
    return {
        {"done_tutor", PrefData::DoneTutorial, PrefData::SetDoneTutorial, false},
        {"done_energy", PrefData::DoneEnergy, PrefData::SetDoneEnergy, false},
        {"setting_music", PrefData::SettingMusic, PrefData::SetSettingMusic, true},
        {"setting_sfx", PrefData::SettingSfx, PrefData::SetSettingSfx, true},
        {"show_rate", PrefData::show_rate, PrefData::set_show_rate, false},
        {"open_ad_on_off", PrefData::open_ad_on_off, PrefData::set_open_ad_on_off, true},
        {"banner_ad_on_off", PrefData::banner_ad_on_off, PrefData::set_banner_ad_on_off, true},
        {"inter_ad_on_off", PrefData::inter_ad_on_off, PrefData::set_inter_ad_on_off, true},
        {"mrec_ad_on_off", PrefData::mrec_ad_on_off, PrefData::set_mrec_ad_on_off, true},
        {"show_rate_off_country", PrefData::show_rate_off_country,
         PrefData::set_show_rate_off_country, false},
    };
}

TEST_F(PrefDataTest, AFreshInstallReadsTheDefaults) {
    for (const IntKey& k : IntKeys()) {
        EXPECT_EQ(k.m_get(), k.m_default) << k.m_key;
    }
    for (const FloatKey& k : FloatKeys()) {
        EXPECT_EQ(k.m_get(), k.m_default) << k.m_key;
    }
    for (const BoolKey& k : BoolKeys()) {
        EXPECT_EQ(k.m_get(), k.m_default) << k.m_key;
    }
    EXPECT_EQ(PrefData::GetUserOre(0), 0);
    // Defaults are supplied by the getters and not saved, so a later change of a default still
    // reaches players who never set the value.
    EXPECT_EQ(_store->PendingCount(), 0u) << "reading writes nothing";
}

// Each value is checked right after it is set, which alone would not reveal two accessors sharing
// a key. The count of pending keys at the end does: 14 integers, 2 floats and the ad unit make 17,
// and a shared key would lower it.
TEST_F(PrefDataTest, EachSetterWritesItsOwnKeyAtOnce) {
    // Values start at 1001 and rise by one per key, so none equals a default or the value of
    // another key.
    int value = 1000;
    for (const IntKey& k : IntKeys()) {
        k.m_set(++value);
        // The fallback -12345 is not a value the test writes, so it can appear only when the key
        // was not stored as an integer.
        EXPECT_EQ(_store->GetInt(k.m_key, -12345), value) << k.m_key;
        EXPECT_EQ(k.m_get(), value) << k.m_key;
    }
    // The floats become 1.25 and 2.25, which are exact in binary, so they can be compared without
    // a tolerance.
    float real = 0.25f;
    for (const FloatKey& k : FloatKeys()) {
        real += 1.0f;
        k.m_set(real);
        EXPECT_EQ(_store->GetFloat(k.m_key, -1.0f), real) << k.m_key;
        EXPECT_EQ(k.m_get(), real) << k.m_key;
    }
    PrefData::set_open_ad_id("ca-app-pub-0000000000000000/1111111111");
    EXPECT_EQ(_store->GetString("open_ad_id"), "ca-app-pub-0000000000000000/1111111111");
    EXPECT_EQ(PrefData::open_ad_id(), "ca-app-pub-0000000000000000/1111111111");
    // Every setter wrote a key of its own: no two accessors share one.
    EXPECT_EQ(_store->PendingCount(), IntKeys().size() + FloatKeys().size() + 1);
}

// A save edited or damaged outside the game: every number is read back within its kind and
// range, the log names the key, and the store then holds the value the game uses.
TEST_F(PrefDataTest, SavedNumbersOutsideTheirKindOrRangeReadAsAllowedValues) {
    testsupport::LogCapture log;
    for (const IntKey& k : IntKeys()) {
        // The default doubles as the sign of the range: only "language", with its default of -1,
        // may go below zero. For the other integer keys the lowest value is 0.
        const int lowest = k.m_default < 0 ? k.m_default : 0;
        struct Case {
            const char* m_name;
            std::function<void()> m_put;
            int m_expected;
        };
        // A value of the wrong kind falls back to the default, while an integer that is too low
        // moves to the nearest allowed value. For "user_money" the text "500" gives 10, not 500,
        // and -500 gives 0.
        const Case cases[] = {
            {"text", [&] { _store->SetString(k.m_key, "500"); }, k.m_default},
            {"a fraction", [&] { _store->SetFloat(k.m_key, 3.5f); }, k.m_default},
            {"below the range", [&] { _store->SetInt(k.m_key, -500); }, lowest},
            {"the lowest int", [&] { _store->SetInt(k.m_key, INT32_MIN); }, lowest},
        };
        for (const Case& c : cases) {
            // The log is cleared before the bad value is put in, so the key name found below must
            // come from reading this case.
            log.Clear();
            c.m_put();
            EXPECT_EQ(k.m_get(), c.m_expected) << k.m_key << ", " << c.m_name;
            EXPECT_NE(log.text().find(k.m_key), std::string::npos) << k.m_key << ", " << c.m_name;
            // Reading also repairs the store: the text or fraction is replaced by an integer
            // holding the value that was returned.
            EXPECT_EQ(_store->KindOf(k.m_key), KeyValueStore::ValueKind::INT) << k.m_key;
            EXPECT_EQ(_store->GetInt(k.m_key, -12345), c.m_expected) << k.m_key << ", " << c.m_name;
            log.Clear();
            EXPECT_EQ(k.m_get(), c.m_expected) << k.m_key;
            // The second read finds the repaired value and has nothing to report, so a getter
            // called on every frame does not fill the log.
            EXPECT_EQ(log.text(), "") << "said once: " << k.m_key;
        }
        _store->SetInt(k.m_key, INT32_MAX);
        EXPECT_EQ(k.m_get(), INT32_MAX) << k.m_key << ": the whole range is allowed";
        // Setters never store below the range either.
        k.m_set(-7);
        // The setter applies the same lower limit as the getter: -7 is stored as 0, or as -1 for
        // "language".
        EXPECT_EQ(_store->GetInt(k.m_key, -12345), lowest) << k.m_key;
    }
    constexpr float INF = std::numeric_limits<float>::infinity();
    for (const FloatKey& k : FloatKeys()) {
        // Not-a-number and both infinities give the default, so -INF does not become 0 as -50
        // does. The integer 80 would be a fair amount but is of another kind, and it too reads as
        // the default.
        const std::pair<std::function<void()>, float> cases[] = {
            {[&] { _store->SetFloat(k.m_key, std::nanf("")); }, k.m_default},
            {[&] { _store->SetFloat(k.m_key, INF); }, k.m_default},
            {[&] { _store->SetFloat(k.m_key, -INF); }, k.m_default},
            {[&] { _store->SetFloat(k.m_key, -50.0f); }, 0.0f},
            {[&] { _store->SetString(k.m_key, "full"); }, k.m_default},
            {[&] { _store->SetInt(k.m_key, 80); }, k.m_default},
        };
        for (const auto& [put, expected] : cases) {
            log.Clear();
            put();
            EXPECT_EQ(k.m_get(), expected) << k.m_key;
            EXPECT_NE(log.text().find(k.m_key), std::string::npos) << k.m_key;
            EXPECT_EQ(_store->GetFloat(k.m_key, -1.0f), expected) << k.m_key;
        }
        // Not-a-number and infinities never reach the save; the last good value stays.
        k.m_set(42.0f);
        // The setter differs from the getter here: a bad stored value is replaced by the default,
        // but a bad value passed in is dropped, and the 42 stored just before remains.
        for (const float bad : {std::nanf(""), INF, -INF}) {
            k.m_set(bad);
            EXPECT_EQ(_store->GetFloat(k.m_key, -1.0f), 42.0f) << k.m_key;
        }
    }
}

// The look sensitivity is read within the slider's range, and a bad value is said once and
// stored as the value used.
TEST_F(PrefDataTest, TheSensitivityIsReadWithinTheSlidersRange) {
    testsupport::LogCapture log;
    constexpr float INF = std::numeric_limits<float>::infinity();
    // m_logged separates an ordinary read from a repaired one. An absent key is ordinary: it gives
    // the default without a message.
    struct Case {
        const char* m_name;
        std::function<void()> m_put;
        float m_expected;
        bool m_logged;
    };
    // The limits are the 0.1 and 1.0 passed to Sensitivity below. A finite float moves to the
    // nearer limit, so 40 gives 1.0 and -3 gives 0.1. Anything that is not a finite float gives
    // 0.5, even the integer 1, which would lie within the range.
    const Case cases[] = {
        {"absent", [&] {}, 0.5f, false},
        {"in range", [&] { _store->SetFloat("sens", 0.8f); }, 0.8f, false},
        {"above", [&] { _store->SetFloat("sens", 40.0f); }, 1.0f, true},
        {"below", [&] { _store->SetFloat("sens", -3.0f); }, 0.1f, true},
        {"not a number", [&] { _store->SetFloat("sens", std::nanf("")); }, 0.5f, true},
        {"infinite", [&] { _store->SetFloat("sens", INF); }, 0.5f, true},
        {"text", [&] { _store->SetString("sens", "fast"); }, 0.5f, true},
        {"a whole number", [&] { _store->SetInt("sens", 1); }, 0.5f, true},
    };
    for (const Case& c : cases) { // each puts a value over the last ("absent" comes first)
        log.Clear();
        c.m_put();
        EXPECT_EQ(game::PrefData::Sensitivity(0.1f, 1.0f), c.m_expected) << c.m_name;
        // Comparing two booleans checks both directions: a bad value must be named in the log, and
        // a good or absent one must not be.
        EXPECT_EQ(log.text().find("sens") != std::string::npos, c.m_logged) << c.m_name;
        // Only a bad value is written back, so the stored result and the silent second read are
        // checked for those cases alone.
        if (c.m_logged) {
            EXPECT_EQ(_store->GetFloat("sens", -1.0f), c.m_expected) << c.m_name;
            log.Clear();
            EXPECT_EQ(game::PrefData::Sensitivity(0.1f, 1.0f), c.m_expected) << c.m_name;
            EXPECT_EQ(log.text(), "") << "said once: " << c.m_name;
        }
    }
}

TEST_F(PrefDataTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    for (const BoolKey& k : BoolKeys()) {
        SCOPED_TRACE(k.m_key);
        // Any integer other than 1 reads as false, even where the default is true, as with
        // "setting_music". The default applies when there is no usable integer, not when the
        // integer is odd.
        for (const int stored : {2, -1, 100}) {
            _store->SetInt(k.m_key, stored);
            EXPECT_FALSE(k.m_get()) << "stored " << stored;
        }
        _store->SetString(k.m_key, "1"); // another kind reads as missing: the default
        EXPECT_EQ(k.m_get(), k.m_default);
        _store->SetInt(k.m_key, 1);
        EXPECT_TRUE(k.m_get());
        k.m_set(false);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(_store->GetInt(k.m_key, -1), 0);
        k.m_set(true);
        EXPECT_EQ(_store->GetInt(k.m_key, -1), 1);
    }
}

TEST_F(PrefDataTest, GenericBooleansFollowTheSameRule) {
    // The key is not stored yet, so the same call gives back whichever default the caller passes.
    EXPECT_FALSE(PrefData::GetBool(game::PrefKeys::FIRST_DIG_MARKER, false));
    EXPECT_TRUE(PrefData::GetBool(game::PrefKeys::FIRST_DIG_MARKER, true));
    PrefData::SetBool(game::PrefKeys::FIRST_DIG_MARKER, true);
    // The key behind FIRST_DIG_MARKER is spelled out as the save holds it, so changing the
    // constant would fail here and not silently lose saved markers.
    EXPECT_EQ(_store->GetInt("XX", -1), 1);
    _store->SetInt("XX", 2);
    // A default of true is passed on purpose: the result is false because 2 is stored, which shows
    // that the default was not used.
    EXPECT_FALSE(PrefData::GetBool("XX", true));
}

TEST_F(PrefDataTest, OreCountsLiveUnderOrePlusTheTypeNumber) {
    PrefData::SetUserOre(3, 7);
    EXPECT_EQ(_store->GetInt("Ore3", -1), 7);
    EXPECT_EQ(PrefData::GetUserOre(3), 7);
    // Type 12 has not been stored yet and reads as 0, although another ore type already has a
    // count.
    EXPECT_EQ(PrefData::GetUserOre(12), 0);
    PrefData::SetUserOre(12, 4); // "Ore12", not "Ore1" followed by anything
    // Type 1 is written after type 12, so if the two shared a key or a prefix, the 4 read back
    // next would have been overwritten.
    PrefData::SetUserOre(1, 9);
    EXPECT_EQ(_store->GetInt("Ore12", -1), 4);
    EXPECT_EQ(PrefData::GetUserOre(1), 9);
    EXPECT_EQ(PrefData::GetUserOre(3), 7);
    // Three types were set, and reading the others added nothing.
    EXPECT_EQ(_store->PendingCount(), 3u);
}

// The actual unit can differ between builds, so only its form is checked: regex_match must cover
// the entire string, which rules out an empty value or stray characters around it.
TEST_F(PrefDataTest, TheOpenAdUnitDefaultsToTheBuildsSetting) {
    const std::string unit = PrefData::open_ad_id();
    EXPECT_TRUE(std::regex_match(unit, std::regex(R"(ca-app-pub-[0-9]{16}/[0-9]{10})"))) << unit;
}

TEST(PrefKeysTest, ComposedKeysArePlainDecimal) {
    using namespace game::PrefKeys;
    // Negative coordinates keep their sign, and the comma and space are part of the key. Any
    // change in this form would leave chunk states saved earlier under keys that are no longer
    // looked up.
    EXPECT_EQ(ChunkStatusKey(7, -10, 14), "(7, -10, 14)");
    EXPECT_EQ(ChunkStatusKey(0, 0, 0), "(0, 0, 0)");
    EXPECT_EQ(OreKey(10), "Ore10");
    EXPECT_EQ(LampPosKey(0), "lampPos0");
    // Indexes are written without padding, so 0 gives "lampPos0" and 123 gives "lampRot123".
    EXPECT_EQ(LampRotKey(123), "lampRot123");
    // The composed keys must match the constants, since the same saved entry may be reached in
    // either way.
    EXPECT_EQ(SpecialKey("shovel"), SPECIAL_SHOVEL);
    EXPECT_EQ(SpecialKey("coin"), SPECIAL_COIN);
    EXPECT_EQ(SpecialKey("chest"), SPECIAL_CHEST);
}

} // namespace
