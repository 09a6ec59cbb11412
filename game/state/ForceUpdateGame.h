#pragma once
// Asks the store once per launch, on its first frame, for an immediate update: it requests
// the update information and, when that answer came, starts the immediate update with it,
// whatever availability it reads (the store refuses when there is nothing to install). The
// outcome is not examined and no error reaches the player.
//
// The service is the installed engine::Services::AppUpdate(); m_presenter draws the update
// screen where the platform has none (the update popup).
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/services/IAppUpdate.h"

#include <memory>

namespace game {

class ForceUpdateGame : public engine::Behaviour {
public:
    enum class Stage { WAITING, ASKING, UPDATING, DONE };

    engine::IAppUpdatePresenter* m_presenter = nullptr;
    // The in-app update service's handle, taken on the first frame; null: no store here.
    engine::IAppUpdate* appUpdateManager = nullptr;

    [[nodiscard]] Stage stage() const;

protected:
    void Start() override;

private:
    struct Answers; // shared with the service's callbacks, which may outlive this object

    engine::Routine CheckRoutine();
    engine::Routine UpdateRoutine(engine::AppUpdateInfo info);

    std::shared_ptr<Answers> _answers;
};

} // namespace game
