#include "game/state/ForceUpdateGame.h"

#include "engine/services/Services.h"

namespace game {

struct ForceUpdateGame::Answers {
    Stage stage = Stage::WAITING;
    bool infoAnswered = false;
    engine::AppUpdateInfoResult info;
    bool updateAnswered = false;
};

ForceUpdateGame::Stage ForceUpdateGame::stage() const {
    return _answers != nullptr ? _answers->stage : Stage::WAITING;
}

void ForceUpdateGame::Start() {
    appUpdateManager = engine::Services::AppUpdate();
    _answers = std::make_shared<Answers>();
    if (appUpdateManager == nullptr) {
        _answers->stage = Stage::DONE;
        return;
    }
    StartRoutine(CheckRoutine());
}

engine::Routine ForceUpdateGame::CheckRoutine() {
    std::shared_ptr<Answers> answers = _answers;
    answers->stage = Stage::ASKING;
    appUpdateManager->RequestUpdateInfo([answers](const engine::AppUpdateInfoResult& result) {
        answers->info = result;
        answers->infoAnswered = true;
    });
    // The wait's predicate holds a plain pointer: the frame's own copy keeps the answers alive,
    // and g++ 12 may destroy a temporary awaited object twice, which a copied shared pointer
    // would not survive.
    const Answers* seen = answers.get();
    co_await engine::Wait::Until([seen] { return seen->infoAnswered; });
    if (!answers->info.m_ok) {
        answers->stage = Stage::DONE;
        co_return;
    }
    StartRoutine(UpdateRoutine(answers->info.m_info));
}

engine::Routine ForceUpdateGame::UpdateRoutine(engine::AppUpdateInfo info) {
    std::shared_ptr<Answers> answers = _answers;
    answers->stage = Stage::UPDATING;
    appUpdateManager->StartImmediateUpdate(
        info, m_presenter, [answers](bool /*started*/, const std::string& /*error*/) {
            answers->updateAnswered = true;
        });
    const Answers* seen = answers.get();
    co_await engine::Wait::Until([seen] { return seen->updateAnswered; });
    answers->stage = Stage::DONE;
}

} // namespace game
