// The store's update check on its first frame: it asks for the update information and, with
// any answer that came, starts the immediate update; with the desktop stand-in behind it the
// update popup opens exactly when the remote minimum version is above the build's.
#include "game/state/ForceUpdateGame.h"

#include "StateFixture.h"
#include "engine/services/ForcedNetworkStatus.h"
#include "engine/services/JsonRemoteConfig.h"
#include "engine/services/RemoteVersionAppUpdate.h"
#include "engine/services/ServiceQueue.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PopupUpdate.h"
#include "game/ui/ServicePopupsBuilder.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Stage = game::ForceUpdateGame::Stage;

// Answers as told, one frame later, and writes down what it was asked.
class ScriptedUpdate final : public engine::IAppUpdate {
public:
    explicit ScriptedUpdate(engine::ServiceQueue& queue) : _queue(queue) {}
    // The queue outlives this object, and a posted answer captures it, so whatever is still
    // waiting must be dropped here.
    ~ScriptedUpdate() override { _queue.CancelOwner(this); }

    void RequestUpdateInfo(InfoCallback onDone) override {
        ++infoRequests;
        // The answer is read when the callback runs, not when it is posted. Going through the
        // queue also means that the caller never gets its answer inside its own call.
        _queue.Post(this, 0.0f, [this, onDone] { onDone(answer); });
    }
    void StartImmediateUpdate(const engine::AppUpdateInfo& info,
                              engine::IAppUpdatePresenter* presenter,
                              UpdateCallback onDone) override {
        started.push_back(info.m_availability);
        lastPresenter = presenter;
        // Reports failure each time, so the test also covers an update that was asked for and did
        // not happen.
        _queue.Post(this, 0.0f, [onDone] { onDone(false, "not this time"); });
    }

    engine::AppUpdateInfoResult answer;
    int infoRequests = 0;
    std::vector<engine::UpdateAvailability> started;
    engine::IAppUpdatePresenter* lastPresenter = nullptr;

private:
    engine::ServiceQueue& _queue;
};

// Does nothing when called; the test only compares its address, to see that the presenter given to
// the check is the one passed on.
class NullPresenter final : public engine::IAppUpdatePresenter {
public:
    void PresentImmediateUpdate(const engine::AppUpdateInfo&) override {}
};

class ForceUpdateGameTest : public statetest::StateFixture {
protected:
    // The queue has to be a system of the runtime, or stepping frames would deliver no answers.
    // The destructor body removes it before this member is destroyed, while the base fixture's
    // runtime still exists.
    ForceUpdateGameTest() { runtime.AddSystem(queue); }
    ~ForceUpdateGameTest() override { runtime.RemoveSystem(queue); }

    // The presenter is set after the component is added but before any frame has run, so callers
    // must install the update service and call this before stepping.
    game::ForceUpdateGame& Check(engine::IAppUpdatePresenter* presenter) {
        auto& check = scene->CreateObject("ForceUpdateGame").AddComponent<game::ForceUpdateGame>();
        check.m_presenter = presenter;
        return check;
    }

    engine::ServiceQueue queue;
};

// Whatever availability the information reads, the update is asked for; only a failed
// information request stops the course.
TEST_F(ForceUpdateGameTest, StartsTheImmediateUpdateWithAnyInformationThatCame) {
    struct Case {
        bool infoOk;
        engine::UpdateAvailability availability;
        bool updateAsked;
    };
    const Case cases[] = {
        {true, engine::UpdateAvailability::AVAILABLE, true},
        {true, engine::UpdateAvailability::NOT_AVAILABLE, true},
        {true, engine::UpdateAvailability::UNKNOWN, true},
        {false, engine::UpdateAvailability::AVAILABLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.infoOk << " " << static_cast<int>(c.availability));
        ScriptedUpdate update(queue);
        update.answer.m_ok = c.infoOk;
        update.answer.m_info.m_availability = c.availability;
        // Only a pointer to a local of this loop is installed, so it is taken out again at the end
        // of each case, before that local is destroyed.
        engine::Services::InstallAppUpdate(&update);
        NullPresenter presenter;
        game::ForceUpdateGame& check = Check(&presenter);
        Frames(1);
        EXPECT_EQ(update.infoRequests, 1);
        EXPECT_EQ(check.appUpdateManager, &update);
        // The information and the update's result each travel through the queue, so the course
        // needs several frames to reach DONE.
        Frames(4);
        EXPECT_EQ(check.stage(), Stage::DONE);
        // ASSERT, not EXPECT: the next lines read started[0], which does not exist when the list
        // is empty.
        ASSERT_EQ(update.started.size(), c.updateAsked ? 1u : 0u);
        if (c.updateAsked) {
            EXPECT_EQ(update.started[0], c.availability);
            EXPECT_EQ(update.lastPresenter, &presenter);
        }
        // Half a second's worth of extra frames at 60 a second shows that neither a failed request
        // nor a failed update is tried again.
        Frames(30);
        EXPECT_EQ(update.infoRequests, 1) << "one attempt per launch";
        // The check goes first, with a frame to let it be removed, while the service it points to
        // is still alive.
        engine::Destroy(check.gameObject());
        Frames(1);
        engine::Services::InstallAppUpdate(nullptr);
    }
}

// Relies on the other tests setting the installed service back to null when they finish.
TEST_F(ForceUpdateGameTest, WithNoStoreNothingHappens) {
    game::ForceUpdateGame& check = Check(nullptr);
    Frames(2);
    EXPECT_EQ(check.appUpdateManager, nullptr);
    EXPECT_EQ(check.stage(), Stage::DONE);
}

// The whole desktop path: the remote configuration publishes a minimum version, the stand-in
// compares it with the build's, and the update popup is what shows the update.
TEST_F(ForceUpdateGameTest, TheUpdatePopupOpensWhenTheRemoteMinimumIsAboveTheBuild) {
    struct Case {
        const char* minimum;
        bool popup;
    };
    engine::TweenRunner tweens;
    engine::Tweens::Scope tweensScope{tweens};
    engine::ForcedNetworkStatus network;
    // The installed version is 0.1.0, so the cases lie just above it, exactly on it and below it.
    // The equal one guards the boundary: a minimum that is already met must not open the popup.
    for (const Case& c : {Case{"0.1.1", true}, Case{"0.1.0", false}, Case{"0.0.5", false}}) {
        SCOPED_TRACE(c.minimum);
        testsupport::TempDir dir;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the fetch reads it.
        std::ofstream(dir / "remote.json") << "{\"min_version\": \"" << c.minimum << "\"}";
        engine::JsonRemoteConfigSettings remoteSettings;
        remoteSettings.m_documentPath = dir / "remote.json";
        engine::JsonRemoteConfig remote(queue, network, remoteSettings);
        // Fetched values are activated from the callback, and the frames that follow let it run,
        // so the minimum version is in place before the update check asks for it.
        remote.Fetch(0.0, [&remote](const engine::FetchResult&) { remote.Activate({}); });
        Frames(3);
        engine::RemoteVersionAppUpdate update(
            queue, network, &remote, {.m_installedVersion = "0.1.0", .m_latencySeconds = 0.1f});
        engine::Services::InstallAppUpdate(&update);

        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", {}, scene);
        game::PopupUpdate& popup = game::BuildUpdatePopup(
            canvas.transform(), "https://play.google.com/store/apps/details?id=com.orevein.game");
        std::string opened;
        // Replaces the real opener, so the test starts no browser. The address is copied into a
        // string because a view need not outlive the call.
        popup.openUrl = [&opened](std::string_view url) {
            opened = url;
            return engine::OpenResult{true, "browser"};
        };
        game::ForceUpdateGame& check = Check(&popup);
        // Leaves ample time for the simulated latency of 0.1 s and for the queued answers.
        Seconds(1.0);
        // The check ends in the same stage in all three cases; only the popup tells whether an
        // update was due.
        EXPECT_EQ(check.stage(), Stage::DONE);
        EXPECT_EQ(popup.isShow, c.popup);
        EXPECT_EQ(popup.btnClose, nullptr) << "an immediate update cannot be closed";
        if (c.popup) {
            popup.btnUpdate->onClick.Invoke();
            EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=com.orevein.game");
            EXPECT_TRUE(popup.isShow) << "it stays until the new version is installed";
        }
        // The scene, the service slot and the tween runner are shared by the cases, so each is
        // cleared for the next: objects first, then the service pointer before its local dies,
        // then any tweens left from this popup.
        engine::Destroy(check.gameObject());
        engine::Destroy(canvas.gameObject());
        Frames(1);
        engine::Services::InstallAppUpdate(nullptr);
        tweens.KillAll();
    }
}

} // namespace
