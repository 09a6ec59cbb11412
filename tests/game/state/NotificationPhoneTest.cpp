// The local notifications: the 30-day series of twelve from a fixed clock, scheduled at each
// pause and at quit over whatever was there, the permission asked 90 s of game time after
// consent, the first instance alone doing the set-up; and the desktop scheduler's file and
// its showing of a notification that falls due while the game runs.
#include "game/state/NotificationPhone.h"

#include "StateFixture.h"
#include "engine/core/Time.h"
#include "engine/locale/Locale.h"
#include "engine/locale/Localization.h"
#include "engine/services/ScheduleFileNotifications.h"
#include "game/state/IConsentStatus.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::system_clock;
using std::chrono::hours;

// Drives the notification component through a stepped runtime and checks what lands in the
// file-backed scheduler. A test builds a component with Phone(), steps a frame so that its set-up
// runs, then sends pause, resume or quit through the runtime and reads the scheduler's entries.
// The wall clock `now` moves only when a test adds to it, while game time moves through Frames and
// Seconds, so fire times and the permission wait are checked apart. Components share the static
// `initialized` flag, which the fixture clears before and after each test.
class Consent final : public game::IConsentStatus {
public:
    [[nodiscard]] bool IsInitialized() const override { return settled; }
    bool settled = false;
};

class NotificationPhoneTest : public statetest::StateFixture {
protected:
    NotificationPhoneTest() {
        EXPECT_TRUE(localization.Load("data/locale").Ok());
        game::NotificationPhone::initialized = false;
        // The callbacks hold `this` and read `now` and `shown` at each call, so moving `now` moves
        // the scheduler's clock too. Both members are declared before `scheduler` and so outlive
        // it.
        scheduler = std::make_unique<engine::ScheduleFileNotifications>(
            engine::ScheduleFileNotificationsSettings{
                .m_path = dir / "notifications.json",
                .m_permissionSeconds = 0.5f,
                .m_show = [this](const engine::LocalNotification& n) { shown.push_back(n.m_text); },
                .m_now = [this] { return now; }});
        runtime.AddSystem(*scheduler);
    }
    ~NotificationPhoneTest() override {
        // The runtime belongs to the base fixture and outlives the scheduler, so the scheduler has
        // to leave it before being destroyed.
        runtime.RemoveSystem(*scheduler);
        // The flag is static: left true, it would make the next test's first component skip its
        // set-up.
        game::NotificationPhone::initialized = false;
        engine::Time::SetTimeScale(1.0f);
    }

    // Adds the component while its object is inactive, so that the service, consent and clock are
    // in place before activation.
    game::NotificationPhone& Phone(const game::IConsentStatus* consent = nullptr) {
        engine::GameObject& o = scene->CreateObject("NotificationPhone");
        o.SetActive(false);
        auto& phone = o.AddComponent<game::NotificationPhone>();
        phone.m_service = scheduler.get();
        phone.m_consent = consent;
        phone.m_now = [this] { return now; };
        o.SetActive(true);
        return phone;
    }
    // Days from `from` to each scheduled notification, in order.
    [[nodiscard]] std::vector<double> DaysFrom(Clock::time_point from) const {
        // A ratio of 86400 makes the unit one day, held as a double: 43200 s would read 0.5. Whole
        // days come out exact, which lets the tests compare with ==.
        std::vector<double> days;
        for (const auto& e : scheduler->entries()) {
            days.push_back(
                std::chrono::duration<double, std::ratio<86400>>(e.m_notification.m_fireTime - from)
                    .count());
        }
        return days;
    }

    testsupport::TempDir dir;
    engine::Localization localization;
    // Needs `localization` to exist first, so it must stay declared below it.
    engine::Locale::Scope locale{localization};
    Clock::time_point now = Clock::from_time_t(1'800'000'000); // a fixed moment
    std::vector<std::string> shown;
    std::unique_ptr<engine::ScheduleFileNotifications> scheduler;
};

TEST_F(NotificationPhoneTest, APauseSchedulesTheTwelveRowsOverThirtyDaysInThePlayersLanguage) {
    game::NotificationPhone& phone = Phone();
    Frames(1);
    ASSERT_TRUE(game::NotificationPhone::initialized);
    ASSERT_EQ(scheduler->channels().size(), 1u);
    const engine::NotificationChannel& channel = scheduler->channels()[0];
    EXPECT_EQ(channel.m_id, "channel_id");
    EXPECT_EQ(channel.m_name, "Default Channel");
    EXPECT_EQ(channel.m_description, "Generic Notifications");
    EXPECT_EQ(channel.m_importance, engine::NotificationImportance::HIGH);
    EXPECT_EQ(channel.m_lockScreenVisibility, engine::LockScreenVisibility::PRIVATE);

    const Clock::time_point pausedAt = now;
    runtime.SendApplicationPause(true);
    ASSERT_EQ(scheduler->entries().size(), 12u);
    // Day 26 appears twice: rows 10 and 11 fall due at the same moment.
    EXPECT_EQ(DaysFrom(pausedAt), (std::vector<double>{1, 2, 4, 6, 8, 10, 12, 15, 18, 26, 26, 30}));
    const std::string texts[] = {
        engine::Locale::Translate("noti_content1"), engine::Locale::Translate("noti_content2"),
        engine::Locale::Translate("noti_content3"), engine::Locale::Translate("noti_content4")};
    // Content numbers count from 1, hence the -1 below: row 5 is contentOfRow[4] = 2, which reads
    // texts[1].
    const int contentOfRow[] = {1, 2, 3, 4, 2, 1, 2, 3, 4, 1, 1, 2};
    for (std::size_t i = 0; i < 12; ++i) {
        const auto& e = scheduler->entries()[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(e.m_notification.m_text, texts[contentOfRow[i] - 1]);
        // The comparison above would also hold if Translate handed back the bare term; this rules
        // that out for the rows that carry content 1.
        EXPECT_NE(e.m_notification.m_text, "noti_content1") << "translated";
        EXPECT_EQ(e.m_notification.m_title, "Orevein");
        EXPECT_EQ(e.m_notification.m_smallIcon, "icon_0");
        EXPECT_EQ(e.m_notification.m_largeIcon, "icon_1");
        EXPECT_TRUE(e.m_notification.m_showTimestamp);
        EXPECT_EQ(e.m_channel, "channel_id");
    }
    EXPECT_EQ(phone._content1, texts[0]);

    // What a phone's scheduler would hold is on disk, beside the save.
    std::ifstream in(dir / "notifications.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    ASSERT_EQ(file["notifications"].size(), 12u);
    // Indices 9 and 10 are rows 10 and 11, equal in text and time. Both must reach the file rather
    // than be merged as duplicates.
    EXPECT_EQ(file["notifications"][9]["text"], file["notifications"][10]["text"]);
    EXPECT_EQ(file["notifications"][9]["fire_time"], file["notifications"][10]["fire_time"]);
    EXPECT_EQ(file["channels"][0]["id"], "channel_id");
}

TEST_F(NotificationPhoneTest, EachPauseReplacesTheSeriesAndAResumeKeepsIt) {
    Phone();
    Frames(1);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    EXPECT_EQ(scheduler->entries().size(), 12u) << "resuming cancels nothing";
    // The shifted clock tells the new series from the old: a first entry kept from the earlier
    // pause would now read 23/24 of a day, about 0.96, instead of 1.
    now += hours(1);
    runtime.SendApplicationPause(true);
    ASSERT_EQ(scheduler->entries().size(), 12u);
    EXPECT_EQ(DaysFrom(now).front(), 1.0) << "the first fires a day after the second pause";
}

TEST_F(NotificationPhoneTest, AQuitBeforeTheFirstFrameSchedulesWithEmptyTextsAndAPauseNothing) {
    Phone();
    runtime.SendApplicationPause(true); // not initialised yet: nothing
    EXPECT_TRUE(scheduler->entries().empty());
    // Unlike a pause, a quit schedules without waiting for the set-up. The texts are filled on the
    // first frame, which has not run, so all twelve rows go out blank.
    runtime.SendApplicationQuit();
    ASSERT_EQ(scheduler->entries().size(), 12u);
    for (const auto& e : scheduler->entries()) {
        EXPECT_TRUE(e.m_notification.m_text.empty());
        EXPECT_TRUE(e.m_notification.m_title.empty());
    }
}

TEST_F(NotificationPhoneTest, ALaterInstanceDoesNothingOnItsFirstFrame) {
    Phone();
    Frames(1);
    // The first component has already set the shared flag, so this one neither loads its texts nor
    // registers a second channel.
    game::NotificationPhone& second = Phone();
    Frames(1);
    EXPECT_TRUE(second._content1.empty());
    EXPECT_EQ(scheduler->channels().size(), 1u);
}

TEST_F(NotificationPhoneTest, ThePermissionIsAskedNinetyGameSecondsAfterConsentSettles) {
    Consent consent;
    Phone(&consent);
    // Well over 90 s, yet none of it counts, because the wait begins only once consent has
    // settled.
    Seconds(200.0);
    EXPECT_EQ(scheduler->Permission(), engine::NotificationPermission::NOT_REQUESTED)
        << "consent has not settled";
    consent.settled = true;
    Seconds(60.0);
    engine::Time::SetTimeScale(0.0f);
    Seconds(100.0); // paused: the wait stands still
    EXPECT_EQ(scheduler->Permission(), engine::NotificationPermission::NOT_REQUESTED);
    engine::Time::SetTimeScale(1.0f);
    // The game time counted so far is 60 + 0 + 29 = 89 s, one second short of the request.
    Seconds(29.0);
    EXPECT_EQ(scheduler->Permission(), engine::NotificationPermission::NOT_REQUESTED);
    // Reaches 90.1 s, so the request is about 0.1 s old and still within the 0.5 s the scheduler
    // was told to take before answering.
    Seconds(1.1);
    EXPECT_EQ(scheduler->Permission(), engine::NotificationPermission::REQUEST_PENDING);
    Seconds(1.0);
    EXPECT_EQ(scheduler->Permission(), engine::NotificationPermission::ALLOWED);
}

TEST_F(NotificationPhoneTest, ANotificationFallingDueWhileTheGameRunsIsShownOnce) {
    Phone();
    Frames(1);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    // Rows 1 and 2 fire on days 1 and 2; row 3 waits for day 4. The extra minute puts row 2
    // clearly in the past.
    now += hours(24 * 2) + std::chrono::minutes(1); // rows 1 and 2 are due
    Frames(2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], engine::Locale::Translate("noti_content1"));
    // Ids run on from FIRST_ID in row order, so FIRST_ID + 2 below is row 3, which is not yet due.
    EXPECT_EQ(scheduler->Status(engine::ScheduleFileNotifications::FIRST_ID),
              engine::NotificationStatus::DELIVERED);
    EXPECT_EQ(scheduler->Status(engine::ScheduleFileNotifications::FIRST_ID + 2),
              engine::NotificationStatus::SCHEDULED);
    // `now` stays past both fire times here, so further frames would add to `shown` if a delivered
    // entry were picked up again.
    Frames(5);
    EXPECT_EQ(shown.size(), 2u) << "shown once";
}

} // namespace
