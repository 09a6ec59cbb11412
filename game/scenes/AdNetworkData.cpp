/*
 * Reads the settings of the simulated ad services from a JSON document into AdNetworkData. Parse
 * takes text and Load takes a file, and both hand the work to Read, so they apply the same checks.
 * Read goes through the sections in a fixed order and stops at the first failure, with the reader
 * keeping the error. The caller gets either a complete result or nullopt with the error text,
 * never a half-filled one.
 */
#include "game/scenes/AdNetworkData.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <array>
#include <cmath>

namespace game {

namespace {

using engine::adnet::AdFormat;
using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::FloatRange;
using engine::data::Json;
using engine::data::Need;
using engine::data::Text;

// The note is read into a local and dropped, so its text never reaches the settings. A failed read
// still stops the parse like that of a real field.
bool Why(DataObject& g) {
    std::string note;
    return g.String("_why", note);
}

// Equal bounds are accepted and give a fixed latency. A minimum of 2 with a maximum of 1 passes
// both range checks and then fails, reported on the maximum. The outputs are already written by
// then, which does no harm because Read discards its result on failure.
bool ReadLatency(DataObject& g, float& min, float& max) {
    if (!g.Float("loadLatencyMinSeconds", min, {0.0f, 600.0f}) ||
        !g.Float("loadLatencyMaxSeconds", max, {0.0f, 600.0f})) {
        return false;
    }
    return min <= max || g.Fail("loadLatencyMaxSeconds", "expected at least loadLatencyMinSeconds");
}

bool ReadFormat(DataObject& g, engine::adnet::SimulatedFormatSettings& f) {
    // The chain stops at the first field that fails, so Finish is reached only when the fields
    // before it were read.
    return g.ok() && g.Float("fillRate", f.fillRate, {0.0f, 1.0f}) &&
           ReadLatency(g, f.loadLatencyMinSeconds, f.loadLatencyMaxSeconds) &&
           g.Float("displayFailRate", f.displayFailRate, {0.0f, 1.0f}) &&
           g.Float("lengthSeconds", f.lengthSeconds, {0.5f, 600.0f}) &&
           g.Float("closableAfterSeconds", f.closableAfterSeconds, {0.0f, 600.0f}) &&
           g.Float("refreshSeconds", f.refreshSeconds, {1.0f, 3600.0f}) && g.Finish();
}

std::optional<AdNetworkData> Read(DataReader& r, const Json& doc, std::string& error) {
    AdNetworkData d;
    DataObject root(r, doc);
    std::uint64_t seed = 0;
    constexpr std::array<std::pair<const char*, AdFormat>, 4> FORMATS{{
        {"interstitial", AdFormat::INTERSTITIAL},
        {"rewarded", AdFormat::REWARDED},
        {"banner", AdFormat::BANNER},
        {"mrec", AdFormat::MREC},
    }};
    bool ok = Why(root) && root.UInt64("seed", seed) &&
              root.Float("initializeSeconds", d.network.initializeSeconds, {0.0f, 60.0f});
    if (ok) {
        DataObject formats = root.Child("formats");
        ok = formats.ok() && Why(formats);
        for (const auto& [name, format] : FORMATS) {
            if (!ok) {
                break;
            }
            DataObject f = formats.Child(name);
            // The enum value picks the slot, so the order of the FORMATS table decides only the
            // order of reading, not where the settings go.
            ok = ReadFormat(f, d.network.formats[static_cast<std::size_t>(format)]);
        }
        ok = ok && formats.Finish();
    }
    if (ok) {
        DataObject networks = root.Child("networks");
        // Emptied first, so the document's list replaces whatever entries the defaults hold
        // instead of adding to them.
        d.network.networks.clear();
        ok = networks.ok() && Why(networks) &&
             networks.Objects(
                 "list",
                 [&](DataObject& n, std::size_t) {
                     engine::adnet::SimulatedNetworkEntry entry;
                     // A float cannot hold most decimal fractions: 0.01 arrives as about
                     // 0.0099999998. Times 1e9 that is 9999999.78, which rounds to 10000000 and,
                     // divided again in double, gives 0.01.
                     float revenue = 0.0f;
                     if (!n.String("name", entry.name, Text::NON_EMPTY) ||
                         !n.Float("weight", entry.weight, {0.001f, 1000.0f}) ||
                         !n.Float("revenuePerImpression", revenue, {-1.0f, 10.0f}) || !n.Finish()) {
                         return false;
                     }
                     // Read in single precision; kept to the nano-dollar it was written to.
                     entry.revenuePerImpression =
                         std::round(static_cast<double>(revenue) * 1e9) / 1e9;
                     d.network.networks.push_back(std::move(entry));
                     return true;
                 },
                 1) &&
             networks.Finish();
    }
    if (ok) {
        DataObject a = root.Child("appOpen");
        // Read through an int, which is wide enough for the upper bound of 100000000, and then
        // copied to the setting.
        int micros = 0;
        ok = a.ok() && Why(a) && a.Float("fillRate", d.mobileAds.fillRate, {0.0f, 1.0f}) &&
             ReadLatency(a, d.mobileAds.loadLatencyMinSeconds, d.mobileAds.loadLatencyMaxSeconds) &&
             a.Float("lengthSeconds", d.mobileAds.lengthSeconds, {0.5f, 600.0f}) &&
             a.Int("valueMicros", micros, {0, 100000000}) && a.Finish();
        d.mobileAds.valueMicros = micros;
    }
    if (ok) {
        DataObject c = root.Child("consent");
        ok = c.ok() && Why(c) &&
             c.Float("latencySeconds", d.consent.latencySeconds, {0.0f, 60.0f}) && c.Finish();
    }
    ok = ok && root.Finish();
    // The reader is asked as well as the flag, so an error it has recorded rejects the document
    // even if the steps above all returned true.
    if (!ok || !r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    // A seed of 7 gives the ad network 7 and the app-open ads 8. The sum is unsigned, so the
    // largest seed wraps to 0 rather than overflowing.
    d.network.seed = seed;
    d.mobileAds.seed = seed + 1; // its own stream, from the same seed
    return d;
}

} // namespace

std::optional<AdNetworkData> AdNetworkData::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    return engine::data::ParseOptional<AdNetworkData>(text, source, error, Read);
}

std::optional<AdNetworkData> AdNetworkData::Load(const std::filesystem::path& assetsDir,
                                                 std::string& error) {
    return engine::data::LoadOptional<AdNetworkData>(assetsDir / FILE_NAME, error, Read);
}

} // namespace game
