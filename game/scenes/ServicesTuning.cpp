/*
 * Reads the services document into a ServicesTuning and builds the store page address from it.
 * Parse and Load both go through the same Read, so text and file meet the same checks. A failed
 * check gives an empty result and puts the reader's message in the caller's error.
 */
#include "game/scenes/ServicesTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

namespace game {

namespace {

// The empty test comes first because front() and back() need at least one character.
// "com.orevein.game" passes; ".game" and "my-game" do not.
bool IsPackageId(const std::string& id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') {
        return false;
    }
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<ServicesTuning> Read(engine::data::DataReader& r, const engine::data::Json& doc,
                                   std::string& error) {
    ServicesTuning tuning;
    engine::data::DataObject root(r, doc);
    bool ok =
        root.String("store_address", tuning.storeAddress) &&
        root.String("package_id", tuning.packageId) &&
        root.Bool("attribution_stopped", tuning.attributionStopped, engine::data::Need::OPTIONAL);
    if (ok && tuning.storeAddress.rfind("https://", 0) != 0) {
        ok = root.Fail("store_address", "an https address");
    }
    if (ok && (tuning.storeAddress.find('/', 8) != std::string::npos ||
               tuning.storeAddress.size() <= 8)) {
        ok = root.Fail("store_address", "a scheme and a host only, with no path");
    }
    if (ok && !IsPackageId(tuning.packageId)) {
        ok = root.Fail("package_id", "a package identifier of letters, digits, dots and _");
    }
    // Finish runs only when every check above has passed, so the first failure is the one
    // reported.
    if (!ok || !root.Finish()) {
        error = r.error();
        return std::nullopt;
    }
    return tuning;
}

} // namespace

std::string ServicesTuning::StorePage() const {
    return storeAddress + "/store/apps/details?id=" + packageId;
}

std::optional<ServicesTuning> ServicesTuning::Parse(std::string_view text,
                                                    const std::string& source, std::string& error) {
    return engine::data::ParseOptional<ServicesTuning>(text, source, error, Read);
}

std::optional<ServicesTuning> ServicesTuning::Load(const std::filesystem::path& dataDir,
                                                   std::string& error) {
    return engine::data::LoadOptional<ServicesTuning>(dataDir / FILE, error, Read);
}

} // namespace game
