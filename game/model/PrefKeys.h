#pragma once
// Every key the game keeps in the saved store, spelled once. PrefData wraps the player keys;
// the subsystems that own the other keys read and write them through engine::Prefs with these
// names (booleans through PrefData::GetBool / SetBool).
#include <string>
#include <string_view>

namespace game::PrefKeys {

// Player values (PrefData accessors).
inline constexpr std::string_view USER_MONEY = "user_money";
inline constexpr std::string_view USER_HEALTH = "user_health";
inline constexpr std::string_view USER_ENERGY = "user_energy";
inline constexpr std::string_view USER_LAMP = "user_lamp";
inline constexpr std::string_view USER_DYNAMITE = "user_dynamite";
inline constexpr std::string_view USER_AMOUNT_ORE = "user_amount_ore"; // all ores in the bag
inline constexpr std::string_view ORE_PREFIX = "Ore"; // + ore type number: count in the bag
inline constexpr std::string_view SHOVEL_LEVEL = "shovel_level";
inline constexpr std::string_view SPEED_LEVEL = "speed_level";
inline constexpr std::string_view ENERGY_LEVEL = "energy_level";
inline constexpr std::string_view JETPACK_LEVEL = "jetpack_level";
inline constexpr std::string_view BAG_LEVEL = "bag_level";
inline constexpr std::string_view DONE_TUTORIAL = "done_tutor";
inline constexpr std::string_view DONE_ENERGY = "done_energy";
inline constexpr std::string_view SETTING_MUSIC = "setting_music";
inline constexpr std::string_view SETTING_SFX = "setting_sfx";
inline constexpr std::string_view LANGUAGE = "language"; // -1: not chosen yet
// The graphics quality level, 0 (low) to 2 (high); -1: not chosen yet (measured at the start).
inline constexpr std::string_view GRAPHICS_QUALITY = "graphics_quality";
inline constexpr std::string_view COUNT_OPEN_APP = "count_open_app";
inline constexpr std::string_view SHOW_RATE = "show_rate";

// Advertising switches written from the remote configuration (PrefData accessors).
inline constexpr std::string_view OPEN_AD_ON_OFF = "open_ad_on_off";
inline constexpr std::string_view OPEN_AD_ID = "open_ad_id";
inline constexpr std::string_view OPEN_AD_CAPPING_TIME = "open_ad_capping_time";
inline constexpr std::string_view BANNER_AD_ON_OFF = "banner_ad_on_off";
inline constexpr std::string_view INTER_AD_ON_OFF = "inter_ad_on_off";
inline constexpr std::string_view INTER_AD_CAPPING_TIME = "inter_ad_capping_time";
inline constexpr std::string_view INTER_BREAK_TIME = "inter_break_time";
inline constexpr std::string_view MREC_AD_ON_OFF = "mrec_ad_on_off";
inline constexpr std::string_view SHOW_RATE_OFF_COUNTRY = "show_rate_off_country";

// Keys their owners use directly, with the defaults their readers use.
inline constexpr std::string_view FIRST_DIG_MARKER =
    "XX"; // bool: the first-dig marker was dug away
inline constexpr std::string_view LAMP_COUNT = "lampNums"; // int: number of lamp records
inline constexpr int LAMP_COUNT_DEFAULT = 0;
inline constexpr std::string_view LAMP_POS_PREFIX = "lampPos"; // + index: string, empty default
inline constexpr std::string_view LAMP_ROT_PREFIX = "lampRot"; // + index: string, empty default
inline constexpr std::string_view CAVE_CHESTS = "chest"; // flag string, one character per chest
inline constexpr std::string_view CAVE_CHESTS_DEFAULT = "empty";
inline constexpr std::string_view SPECIAL_PREFIX = "sp";           // + "shovel", "coin" or "chest"
inline constexpr std::string_view SPECIAL_SHOVEL = "spshovel";     // flag string of rare shovels
inline constexpr std::string_view SPECIAL_COIN = "spcoin";         // flag string of coin bags
inline constexpr std::string_view SPECIAL_FINDS_DEFAULT = "empty"; // of spshovel and spcoin
inline constexpr std::string_view SPECIAL_CHEST = "spchest";       // flag string, empty default
inline constexpr std::string_view SENSITIVITY = "sens";            // float: look sensitivity
inline constexpr float SENSITIVITY_DEFAULT = 0.5f;

// Keys with a number or a position in their name (plain decimal, no separators).
[[nodiscard]] std::string OreKey(int oreType);               // "Ore3"
[[nodiscard]] std::string LampPosKey(int index);             // "lampPos0"
[[nodiscard]] std::string LampRotKey(int index);             // "lampRot0"
[[nodiscard]] std::string SpecialKey(std::string_view kind); // "spshovel"
// The ore status string of one unlocked chunk: "(7, -10, 14)" for the chunk at (7, -10, 14).
[[nodiscard]] std::string ChunkStatusKey(int x, int y, int z);

} // namespace game::PrefKeys
