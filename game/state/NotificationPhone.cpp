/*
 * Keeps a series of reminder notifications scheduled for the time after the player leaves. The
 * first frame translates the texts, registers the channel and starts the permission request; each
 * later pause, and the quit, cancels what is pending and schedules the whole series again from
 * that moment. The fire times therefore count from the last time the game was left.
 */
#include "game/state/NotificationPhone.h"

#include "engine/locale/Locale.h"
#include "engine/services/Services.h"
#include "game/state/IConsentStatus.h"

namespace game {

namespace {

constexpr std::chrono::hours DAY{24};

} // namespace

void NotificationPhone::Awake() {
    // A service set beforehand is kept; otherwise the installed one is taken, which may be null,
    // and the methods below test for that.
    if (m_service == nullptr) {
        m_service = engine::Services::Notifications();
    }
}

void NotificationPhone::Start() {
    if (initialized) {
        return;
    }
    // Translated once and stored, so a language change later in the run does not reach these
    // texts.
    _content1 = engine::Locale::Translate("noti_content1");
    _content2 = engine::Locale::Translate("noti_content2");
    _content3 = engine::Locale::Translate("noti_content3");
    _content4 = engine::Locale::Translate("noti_content4");
    _title1 = m_productName;
    initialized = true;
    _notificationChannel = {.m_id = channelID,
                            .m_name = "Default Channel",
                            .m_description = "Generic Notifications",
                            .m_importance = engine::NotificationImportance::HIGH,
                            .m_canBypassDnd = false,
                            .m_canShowBadge = false,
                            .m_enableLights = false,
                            .m_enableVibration = false,
                            .m_hasVibrationPattern = false,
                            .m_lockScreenVisibility = engine::LockScreenVisibility::PRIVATE};
    if (m_service != nullptr) {
        m_service->RegisterChannel(_notificationChannel);
    }
    StartRoutine(PermissionRoutine());
}

engine::Routine NotificationPhone::PermissionRoutine() {
    // The waits capture local copies of the pointers rather than this; the objects behind them
    // must live until the waits end. A null consent ends the first wait at once.
    const IConsentStatus* consent = m_consent;
    co_await engine::Wait::Until(
        [consent] { return consent == nullptr || consent->IsInitialized(); });
    co_await engine::Wait::Seconds(PERMISSION_DELAY_SECONDS);
    if (m_service == nullptr) {
        co_return;
    }
    m_service->RequestPermission();
    engine::ILocalNotifications* service = m_service;
    co_await engine::Wait::Until([service] {
        return service->Permission() != engine::NotificationPermission::REQUEST_PENDING;
    });
    // The answer is not used: a refusal is not asked again, and the series is still scheduled.
}

void NotificationPhone::OnApplicationPause(bool paused) {
    // Only leaving schedules; coming back does nothing, so the pending series stays until the next
    // pause or quit replaces it.
    if (paused && initialized) {
        ScheduleSeries();
    }
}

void NotificationPhone::OnApplicationQuit() {
    ScheduleSeries(); // even before the first frame: with empty texts then
}

const std::string& NotificationPhone::Content(int which) const {
    switch (which) {
    case 1:
        return _content1;
    case 2:
        return _content2;
    case 3:
        return _content3;
    // Serves 4 and also any number outside 1 to 3, so a row always gets a text.
    default:
        return _content4;
    }
}

void NotificationPhone::ScheduleSeries() {
    if (m_service == nullptr) {
        return;
    }
    // Without this each pause would add another full series to the pending one.
    m_service->CancelAll();
    for (const ScheduleRow& row : SCHEDULE) {
        // "Now" is read afresh for each row, as the phone's clock goes on.
        const auto now = m_now ? m_now() : std::chrono::system_clock::now();
        // Days are exact 24-hour steps, not calendar days: a row with days 2, scheduled Monday at
        // 18:00, fires 48 hours later, which is Wednesday at 18:00 unless the local clock changes
        // in between.
        SendOne(row.identifier, now + row.days * DAY, _title1, Content(row.content));
    }
}

// Uses m_service without a test; ScheduleSeries has already returned when it is null, and any
// other caller must check likewise.
void NotificationPhone::SendOne(int identifier, std::chrono::system_clock::time_point fireTime,
                                const std::string& title, const std::string& text) {
    engine::LocalNotification notification;
    notification.m_title = title;
    notification.m_text = text;
    notification.m_smallIcon = "icon_0";
    notification.m_largeIcon = "icon_1";
    notification.m_fireTime = fireTime;
    notification.m_showTimestamp = true;
    const int assigned = m_service->Send(notification, channelID);
    switch (m_service->Status(assigned)) {
    case engine::NotificationStatus::SCHEDULED:
        m_service->UpdateScheduled(identifier, notification, channelID);
        break;
    case engine::NotificationStatus::DELIVERED:
        m_service->Cancel(identifier);
        break;
    case engine::NotificationStatus::INDETERMINATE:
        m_service->Send(notification, channelID);
        break;
    case engine::NotificationStatus::UNAVAILABLE:
        break;
    }
}

} // namespace game
