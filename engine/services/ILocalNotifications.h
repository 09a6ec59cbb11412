#pragma once
// The phone's local notification service: channels, notifications scheduled for a local date
// and time, their status, and the permission to post them. Main thread only; every call
// answers at once (the permission's answer is polled).
#include <chrono>
#include <string>

namespace engine {

enum class NotificationImportance { LOW, DEFAULT, HIGH };
enum class LockScreenVisibility { PUBLIC, PRIVATE, SECRET };
enum class NotificationStatus { UNAVAILABLE, INDETERMINATE, SCHEDULED, DELIVERED };
enum class NotificationPermission {
    NOT_REQUESTED,
    ALLOWED,
    DENIED,
    DENIED_DONT_ASK_AGAIN,
    REQUEST_PENDING,
    BLOCKED_FOR_APP
};

struct NotificationChannel {
    std::string m_id;
    std::string m_name;
    std::string m_description;
    NotificationImportance m_importance = NotificationImportance::DEFAULT;
    bool m_canBypassDnd = false;
    bool m_canShowBadge = false;
    bool m_enableLights = false;
    bool m_enableVibration = false;
    bool m_hasVibrationPattern = false;
    LockScreenVisibility m_lockScreenVisibility = LockScreenVisibility::PUBLIC;
};

struct LocalNotification {
    std::string m_title;
    std::string m_text;
    std::string m_smallIcon;
    std::string m_largeIcon;
    std::chrono::system_clock::time_point m_fireTime{};
    bool m_showTimestamp = false;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Cancels every notification of the application, scheduled or shown.
    virtual void CancelAll() = 0;
    // Schedules the notification on the channel; returns the identifier the service gave it.
    virtual int Send(const LocalNotification& notification, const std::string& channelId) = 0;
    [[nodiscard]] virtual NotificationStatus Status(int id) const = 0;
    // Replaces the scheduled notification with identifier `id` (nothing when there is none).
    virtual void UpdateScheduled(int id, const LocalNotification& notification,
                                 const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
    virtual void RequestPermission() = 0;
    [[nodiscard]] virtual NotificationPermission Permission() const = 0;
};

} // namespace engine
