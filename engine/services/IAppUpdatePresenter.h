#pragma once
// What draws the store's immediate-update screen where the platform has none: the game's
// UI implements it. The screen stays until the application is replaced.
#include <string>

namespace engine {

enum class UpdateAvailability { UNKNOWN, NOT_AVAILABLE, AVAILABLE };

struct AppUpdateInfo {
    UpdateAvailability m_availability = UpdateAvailability::UNKNOWN;
    std::string m_installedVersion;
    std::string m_requiredVersion; // the lowest version the store still lets play; may be empty
};

class IAppUpdatePresenter {
public:
    virtual ~IAppUpdatePresenter() = default;
    virtual void PresentImmediateUpdate(const AppUpdateInfo& info) = 0;
};

} // namespace engine
