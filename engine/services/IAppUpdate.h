#pragma once
// The store's in-app update service: ask whether a newer version of the application is
// published, then start an immediate update (a full-screen screen that blocks play until
// the new version is installed). Both answers reach their callbacks on the main thread on a
// later frame, never inside the request.
//
// `presenter` draws the update screen where the platform has none of its own (the desktop
// stand-in); a store that draws its own screen ignores it.
#include "engine/services/IAppUpdatePresenter.h"

#include <functional>
#include <string>

namespace engine {

struct AppUpdateInfoResult {
    bool m_ok = false;
    std::string m_error; // why not, when not
    AppUpdateInfo m_info;
};

class IAppUpdate {
public:
    using InfoCallback = std::function<void(const AppUpdateInfoResult& result)>;
    // `started`: the update screen is up; `error` says why not otherwise.
    using UpdateCallback = std::function<void(bool started, const std::string& error)>;

    virtual ~IAppUpdate() = default;

    virtual void RequestUpdateInfo(InfoCallback onDone) = 0;
    // Asset packs are never deleted to make room: an update that needs that fails.
    virtual void StartImmediateUpdate(const AppUpdateInfo& info, IAppUpdatePresenter* presenter,
                                      UpdateCallback onDone) = 0;
};

} // namespace engine
