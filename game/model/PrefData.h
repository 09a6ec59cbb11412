#pragma once
// Typed accessors of the saved player values and advertising switches: each getter reads its
// key with a fixed default, each setter writes its key at once (the store's write-back takes it
// to disk). Booleans are stored as 1 and 0 and read as true exactly when the stored value is 1.
// Holds no state; works on whichever store engine::Prefs has installed.
//
// The save comes from outside the program, so every number is checked as it is read: money,
// counts, levels and times are whole numbers of at least 0 (the language at least -1); health
// and battery are finite and at least 0 (their owners cap them at their maxima). A value of
// another kind reads as the default, one out of range as the nearest allowed value; the log
// says so and the store is given the value used. Setters store counts below 0 as 0 and never
// store a float that is not finite.
#include <string>
#include <string_view>

namespace game {

class PrefData {
public:
    PrefData() = delete;

    // The boolean rule for any key: missing reads as fallback, 1 as true, anything else false.
    [[nodiscard]] static bool GetBool(std::string_view key, bool fallback);
    static void SetBool(std::string_view key, bool value);
    // The checked read of any whole-number key, for the owners of keys outside this class:
    // another kind reads as fallback, a value outside lo..hi as the nearest end (logged, and
    // the store given the value used).
    [[nodiscard]] static int GetCheckedInt(std::string_view key, int fallback, int lo, int hi);

    // The look sensitivity ("sens"), within lo..hi (the slider's range): a value of another
    // kind or not finite reads as the default, one outside as the nearest end, logged and
    // stored so.
    [[nodiscard]] static float Sensitivity(float lo, float hi);

    [[nodiscard]] static int UserMoney();
    static void SetUserMoney(int value);
    [[nodiscard]] static float UserHealth();
    static void SetUserHealth(float value);
    [[nodiscard]] static float UserEnergy(); // battery
    static void SetUserEnergy(float value);
    [[nodiscard]] static int UserLamp();
    static void SetUserLamp(int value);
    [[nodiscard]] static int UserDynamite();
    static void SetUserDynamite(int value);
    [[nodiscard]] static int UserAmountOre(); // ores in the bag, all types together
    static void SetUserAmountOre(int value);
    // Count of one ore type in the bag, under "Ore" + the type number.
    [[nodiscard]] static int GetUserOre(int oreType);
    static void SetUserOre(int oreType, int value);

    [[nodiscard]] static int ShovelLevel();
    static void SetShovelLevel(int value);
    [[nodiscard]] static int SpeedLevel();
    static void SetSpeedLevel(int value);
    [[nodiscard]] static int EnergyLevel();
    static void SetEnergyLevel(int value);
    [[nodiscard]] static int JetpackLevel();
    static void SetJetpackLevel(int value);
    [[nodiscard]] static int BagLevel();
    static void SetBagLevel(int value);

    [[nodiscard]] static bool DoneTutorial();
    static void SetDoneTutorial(bool value);
    [[nodiscard]] static bool DoneEnergy();
    static void SetDoneEnergy(bool value);
    [[nodiscard]] static bool SettingMusic();
    static void SetSettingMusic(bool value);
    [[nodiscard]] static bool SettingSfx();
    static void SetSettingSfx(bool value);
    [[nodiscard]] static int SettingLanguageIndex(); // -1 until a language is chosen
    static void SetSettingLanguageIndex(int value);
    [[nodiscard]] static int GraphicsQuality(); // 0..2; -1 until chosen or measured
    static void SetGraphicsQuality(int value);
    [[nodiscard]] static int CountOpenApp(); // completed start-ups
    static void SetCountOpenApp(int value);
    [[nodiscard]] static bool show_rate(); // the rating prompt was offered
    static void set_show_rate(bool value);

    // Mirrors of the remote advertising switches (times in seconds).
    [[nodiscard]] static bool open_ad_on_off();
    static void set_open_ad_on_off(bool value);
    // Default: the build's OREVEIN_OPEN_AD_ID.
    [[nodiscard]] static std::string open_ad_id();
    static void set_open_ad_id(std::string_view value);
    [[nodiscard]] static int open_ad_capping_time();
    static void set_open_ad_capping_time(int value);
    [[nodiscard]] static bool banner_ad_on_off();
    static void set_banner_ad_on_off(bool value);
    [[nodiscard]] static bool inter_ad_on_off();
    static void set_inter_ad_on_off(bool value);
    [[nodiscard]] static int inter_ad_capping_time();
    static void set_inter_ad_capping_time(int value);
    [[nodiscard]] static int inter_break_time();
    static void set_inter_break_time(int value);
    [[nodiscard]] static bool mrec_ad_on_off();
    static void set_mrec_ad_on_off(bool value);
    [[nodiscard]] static bool show_rate_off_country();
    static void set_show_rate_off_country(bool value);
};

} // namespace game
