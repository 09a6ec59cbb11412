// The save as a damaged or edited file can hold it: a store of the game's own layout whose
// rows the fuzzer writes (any key of the game, any kind, any value, also values that do not
// fit their kind), opened by the real store and read by the game's own readers. Whatever the
// file holds, the values the game goes on with keep their promises.
#include "FuzzCheck.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/model/LampRecords.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

namespace PK = game::PrefKeys;
using game::PrefData;

// Keys the game reads at the start, and a few it does not know.
const std::string KEYS[] = {
    std::string(PK::USER_MONEY),    std::string(PK::USER_HEALTH),   std::string(PK::USER_ENERGY),
    std::string(PK::USER_LAMP),     std::string(PK::USER_DYNAMITE), std::string(PK::USER_AMOUNT_ORE),
    "Ore0",                         "Ore1",                         "Ore5",
    std::string(PK::SHOVEL_LEVEL),  std::string(PK::SPEED_LEVEL),   std::string(PK::ENERGY_LEVEL),
    std::string(PK::JETPACK_LEVEL), std::string(PK::BAG_LEVEL),     std::string(PK::DONE_TUTORIAL),
    std::string(PK::DONE_ENERGY),   std::string(PK::LANGUAGE),      std::string(PK::COUNT_OPEN_APP),
    std::string(PK::LAMP_COUNT),    "lampPos0",                     "lampRot0",
    "lampPos1",                     std::string(PK::SENSITIVITY),   std::string(PK::CAVE_CHESTS),
    std::string(PK::SPECIAL_SHOVEL), std::string(PK::OPEN_AD_CAPPING_TIME), "unknown",
};

// Reads from the input as it goes; zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    [[nodiscard]] bool more() const { return _at < _size; }
    std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
    std::int64_t Int64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            v = (v << 8) | Byte();
        }
        std::int64_t out = 0;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    double Double() {
        const std::int64_t bits = Int64();
        double out = 0.0;
        std::memcpy(&out, &bits, sizeof out);
        return out;
    }
    std::string Text() {
        const std::size_t n = Byte() % 48;
        std::string s;
        for (std::size_t i = 0; i < n && more(); ++i) {
            s += static_cast<char>(Byte());
        }
        return s;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// The layout the store writes (application id "OREV", layout version 1).
constexpr const char* LAYOUT = R"sql(
    CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,
                     kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2), value);
    CREATE TABLE blobs (ns TEXT NOT NULL, key BLOB NOT NULL, data BLOB NOT NULL,
                        PRIMARY KEY (ns, key));
    PRAGMA application_id = 1330791766;
    PRAGMA user_version = 1;)sql";

void WriteSave(const std::filesystem::path& path, Input& in) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path.string() + suffix, ec);
    }
    sqlite3* db = nullptr;
    fuzz::Require(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "the save can be made");
    fuzz::Require(sqlite3_exec(db, LAYOUT, nullptr, nullptr, nullptr) == SQLITE_OK,
                  "the layout can be made", sqlite3_errmsg(db));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                       &insert, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int row = 0; row < 64 && in.more(); ++row) {
        const std::string& key = KEYS[in.Byte() % std::size(KEYS)];
        const int kind = in.Byte() % 3;
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, kind);
        // The value's own type is chosen apart from its kind: an int row may hold text.
        switch (in.Byte() % 5) {
        case 0: sqlite3_bind_int64(insert, 3, in.Int64()); break;
        case 1: sqlite3_bind_int64(insert, 3, static_cast<std::int8_t>(in.Byte())); break;
        case 2: sqlite3_bind_double(insert, 3, in.Double()); break;
        case 3: {
            const std::string text = in.Text();
            sqlite3_bind_text(insert, 3, text.c_str(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(insert, 3); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

bool FiniteInRange(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = fuzz::WriteInput("save.db", "");
    Input in(data, size);
    WriteSave(path, in);

    engine::StoreSettings settings;
    settings.m_path = path;
    settings.m_report = [](std::string_view) {};
    settings.m_writeBackSeconds = 0.0f;
    auto store = engine::KeyValueStore::Open(settings);
    fuzz::Require(!store->Notice().m_recoveredFromDamage, "a save of our layout is not damaged");
    engine::Prefs::Install(store.get());

    fuzz::Require(PrefData::UserMoney() >= 0, "money is not negative");
    fuzz::Require(PrefData::UserLamp() >= 0 && PrefData::UserDynamite() >= 0,
                  "lamps and dynamite are not negative");
    fuzz::Require(FiniteInRange(PrefData::UserHealth(), 0.0f, 3.0e38f), "health is a number");
    fuzz::Require(FiniteInRange(PrefData::UserEnergy(), 0.0f, 3.0e38f), "battery is a number");
    fuzz::Require(PrefData::UserAmountOre() >= 0, "the bag is not negative");
    for (int type = 0; type < 8; ++type) {
        fuzz::Require(PrefData::GetUserOre(type) >= 0, "ore counts are not negative");
    }
    for (const int level : {PrefData::ShovelLevel(), PrefData::SpeedLevel(),
                            PrefData::EnergyLevel(), PrefData::JetpackLevel(),
                            PrefData::BagLevel()}) {
        fuzz::Require(level >= 0, "levels are not negative");
    }
    (void)PrefData::DoneTutorial();
    (void)PrefData::SettingLanguageIndex();
    (void)PrefData::CountOpenApp();
    (void)PrefData::open_ad_capping_time();
    const int lamps = game::LampRecords::Count();
    fuzz::Require(lamps >= 0 && lamps <= game::LampRecords::MAX_RECORDS, "lamp records are bounded");
    (void)game::LampRecords::ReadAll();

    // What the game goes on with is what it saves again: nothing invalid is written back.
    fuzz::Require(store->Save(), "the checked values can be saved");
    engine::Prefs::Install(nullptr);
    store.reset();
    return 0;
}
