#pragma once
// The local notification service's desktop stand-in. It holds what a phone's scheduler
// would and writes it, after every change, to a schedule file (notifications.json in the save
// folder): the channels and every scheduled notification with its local fire time. While the
// game runs, a notification whose time has come is shown through the desktop's notification
// service (the notify-send program, over D-Bus, when it is installed; a line on standard
// error otherwise) and kept as delivered.
//
// The identifiers it gives start at FIRST_ID, apart from the small numbers a game uses for
// its own rows. The permission is asked of nobody: a request is pending for
// m_permissionSeconds of real time, then allowed.
#include "engine/core/EngineSystem.h"
#include "engine/services/ILocalNotifications.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ScheduleFileNotificationsSettings {
    std::filesystem::path m_path;     // empty: nothing is written
    float m_permissionSeconds = 1.0f; // real seconds a permission request stays pending
    // Where a due notification is shown. Empty: notify-send when found, else standard error.
    std::function<void(const LocalNotification& notification)> m_show;
    // The clock the fire times are compared with. Empty: the system's.
    std::function<std::chrono::system_clock::time_point()> m_now;
};

class ScheduleFileNotifications final : public ILocalNotifications, public EngineSystem {
public:
    static constexpr int FIRST_ID = 1000;
    static constexpr const char* FILE_NAME = "notifications.json";

    struct Entry {
        int m_id = 0;
        std::string m_channel;
        LocalNotification m_notification;
        bool m_delivered = false;
    };

    explicit ScheduleFileNotifications(ScheduleFileNotificationsSettings settings);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    int Send(const LocalNotification& notification, const std::string& channelId) override;
    [[nodiscard]] NotificationStatus Status(int id) const override;
    void UpdateScheduled(int id, const LocalNotification& notification,
                         const std::string& channelId) override;
    void Cancel(int id) override;
    void RequestPermission() override;
    [[nodiscard]] NotificationPermission Permission() const override { return _permission; }

    // Answers the permission request and shows what has come due.
    void OnUpdate(float deltaSeconds, float unscaledDeltaSeconds) override;

    [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return _channels; }

private:
    [[nodiscard]] std::chrono::system_clock::time_point Now() const;
    void Write() const;
    void Show(const LocalNotification& notification) const;

    ScheduleFileNotificationsSettings _settings;
    std::vector<NotificationChannel> _channels;
    std::vector<Entry> _entries;
    int _nextId = FIRST_ID;
    NotificationPermission _permission = NotificationPermission::NOT_REQUESTED;
    float _permissionWait = 0.0f;       // real seconds left
    mutable std::vector<int> _children; // notify-send processes not yet reaped
};

} // namespace engine
