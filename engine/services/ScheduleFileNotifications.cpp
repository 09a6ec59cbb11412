/*
 * Keeps channels and notifications in memory and mirrors them to a JSON file after changes. Send
 * gives out an id that the other calls use to find the entry, and OnUpdate, called every frame,
 * compares fire times with the clock, marks due entries delivered and shows them. Delivered
 * entries stay in the list until cancelled. The same update also advances the permission request
 * and collects finished notify-send processes. The file is only written here, never read back.
 */
#include "engine/services/ScheduleFileNotifications.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

std::string LocalTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format yields 19 characters for a four-digit year, such as 2030-01-31T08:05:00, plus the
    // terminator, so 32 bytes are enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

const char* ImportanceName(NotificationImportance importance) {
    switch (importance) {
    case NotificationImportance::LOW:
        return "low";
    case NotificationImportance::DEFAULT:
        return "default";
    case NotificationImportance::HIGH:
        return "high";
    }
    // Reached only for a value outside the enumerators. With no default label, the compiler can
    // warn when a new enumerator is not handled.
    return "default";
}

const char* VisibilityName(LockScreenVisibility visibility) {
    switch (visibility) {
    case LockScreenVisibility::PUBLIC:
        return "public";
    case LockScreenVisibility::PRIVATE:
        return "private";
    case LockScreenVisibility::SECRET:
        return "secret";
    }
    return "private";
}

// The desktop's notify-send, when one is on the PATH (found at run time: no new dependency).
std::string FindNotifySend() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return {};
    }
    std::string_view rest(path);
    // Takes one directory per pass: "/usr/bin:/bin" tries /usr/bin/notify-send, then
    // /bin/notify-send. Without a further colon, rest becomes empty and the loop ends.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        const std::string candidate = dir + "/notify-send";
        // An empty PATH entry traditionally means the current directory; it is skipped here.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return {};
}

} // namespace

ScheduleFileNotifications::ScheduleFileNotifications(ScheduleFileNotificationsSettings settings)
    : _settings(std::move(settings)) {}

std::chrono::system_clock::time_point ScheduleFileNotifications::Now() const {
    return _settings.m_now ? _settings.m_now() : std::chrono::system_clock::now();
}

void ScheduleFileNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id replaces the channel, which moves to the end of the list, so ids stay
    // unique.
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.m_id == channel.m_id; });
    _channels.push_back(channel);
    Write();
}

void ScheduleFileNotifications::CancelAll() {
    // Delivered entries go too, while channels and _nextId remain, so ids given out earlier are
    // not reused.
    _entries.clear();
    Write();
}

int ScheduleFileNotifications::Send(const LocalNotification& notification,
                                    const std::string& channelId) {
    const int id = _nextId++;
    _entries.push_back({id, channelId, notification, notification.m_fireTime <= Now()});
    Write();
    return id;
}

NotificationStatus ScheduleFileNotifications::Status(int id) const {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [id](const Entry& e) { return e.m_id == id; });
    // An id that was never given out and one that was cancelled look the same here.
    if (it == _entries.end()) {
        return NotificationStatus::UNAVAILABLE;
    }
    return it->m_delivered ? NotificationStatus::DELIVERED : NotificationStatus::SCHEDULED;
}

void ScheduleFileNotifications::UpdateScheduled(int id, const LocalNotification& notification,
                                                const std::string& channelId) {
    for (Entry& e : _entries) {
        // A delivered entry can no longer be changed, and an unknown id is ignored; neither case
        // writes the file.
        if (e.m_id == id && !e.m_delivered) {
            e.m_channel = channelId;
            e.m_notification = notification;
            Write();
            return;
        }
    }
}

void ScheduleFileNotifications::Cancel(int id) {
    if (std::erase_if(_entries, [id](const Entry& e) { return e.m_id == id; }) > 0) {
        Write();
    }
}

void ScheduleFileNotifications::RequestPermission() {
    // Only the first request starts the wait. Repeated calls neither restart it nor undo a
    // permission already allowed.
    if (_permission == NotificationPermission::NOT_REQUESTED) {
        _permission = NotificationPermission::REQUEST_PENDING;
        _permissionWait = _settings.m_permissionSeconds;
    }
}

void ScheduleFileNotifications::OnUpdate(float /*deltaSeconds*/, float unscaledDeltaSeconds) {
    if (_permission == NotificationPermission::REQUEST_PENDING) {
        // Unscaled time lets the request finish while the game is paused. A wait of 1.0 s at 0.25
        // s per frame is allowed on the fourth update.
        _permissionWait -= unscaledDeltaSeconds;
        if (_permissionWait <= 0.0f) {
            _permission = NotificationPermission::ALLOWED;
        }
    }
    bool changed = false;
    // One reading of the clock serves the whole pass, so all entries are judged against the same
    // moment.
    const auto now = Now();
    for (Entry& e : _entries) {
        if (!e.m_delivered && e.m_notification.m_fireTime <= now) {
            // Marked before showing, so each entry is shown at most once. Show may call m_show
            // inside this loop, so that function must not send or cancel notifications, which
            // would change _entries during the iteration.
            e.m_delivered = true;
            changed = true;
            Show(e.m_notification);
        }
    }
    // Several notifications coming due together cost a single write.
    if (changed) {
        Write();
    }
    // The notify-send children are reaped without waiting (only ours: other code waits for
    // its own children).
    std::erase_if(_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void ScheduleFileNotifications::Show(const LocalNotification& notification) const {
    if (_settings.m_show) {
        _settings.m_show(notification);
        return;
    }
    // PATH is searched once per process, at the first notification that gets here; a notify-send
    // installed later is not noticed.
    static const std::string notifySend = FindNotifySend();
    if (!notifySend.empty()) {
        std::string title = notification.m_title.empty() ? " " : notification.m_title;
        std::string text = notification.m_text;
        std::string app = "--app-name=Orevein";
        // No shell is involved, so title and text each arrive as one argument, spaces and quotes
        // included. The strings are local copies because argv needs writable char pointers, and
        // the null pointer ends the list.
        char* argv[] = {const_cast<char*>(notifySend.c_str()), app.data(), title.data(),
                        text.data(), nullptr};
        pid_t pid = 0;
        // posix_spawn returns an error number instead of setting errno, so zero is success. Any
        // failure falls through to the line on standard error.
        if (posix_spawn(&pid, notifySend.c_str(), nullptr, nullptr, argv, environ) == 0) {
            // OnUpdate needs the pid to reap the child; otherwise it would remain a zombie after
            // exiting.
            _children.push_back(pid);
            return;
        }
    }
    std::fprintf(stderr, "orevein: notification: %s: %s\n", notification.m_title.c_str(),
                 notification.m_text.c_str());
}

void ScheduleFileNotifications::Write() const {
    if (_settings.m_path.empty()) {
        return;
    }
    nlohmann::json doc;
    // Set to an array explicitly so that an empty list is written as [] and not as null.
    doc["channels"] = nlohmann::json::array();
    for (const NotificationChannel& c : _channels) {
        doc["channels"].push_back(
            {{"id", c.m_id},
             {"name", c.m_name},
             {"description", c.m_description},
             {"importance", ImportanceName(c.m_importance)},
             {"can_bypass_dnd", c.m_canBypassDnd},
             {"can_show_badge", c.m_canShowBadge},
             {"enable_lights", c.m_enableLights},
             {"enable_vibration", c.m_enableVibration},
             {"lock_screen_visibility", VisibilityName(c.m_lockScreenVisibility)}});
    }
    doc["notifications"] = nlohmann::json::array();
    for (const Entry& e : _entries) {
        doc["notifications"].push_back({{"id", e.m_id},
                                        {"channel", e.m_channel},
                                        {"title", e.m_notification.m_title},
                                        {"text", e.m_notification.m_text},
                                        {"small_icon", e.m_notification.m_smallIcon},
                                        {"large_icon", e.m_notification.m_largeIcon},
                                        {"fire_time", LocalTimeText(e.m_notification.m_fireTime)},
                                        {"show_timestamp", e.m_notification.m_showTimestamp},
                                        {"delivered", e.m_delivered}});
    }
    // Written beside and moved over, so a reader never sees half a schedule.
    const std::filesystem::path temporary = _settings.m_path.string() + ".tmp";
    {
        // The inner block closes and flushes the stream before the rename, which would otherwise
        // publish an incomplete file. If the temporary file cannot be opened, the previous
        // schedule stays in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return;
        }
        out << doc.dump(2) << '\n';
    }
    std::error_code error;
    // The error_code overload does not throw. The result is ignored: the next change writes the
    // complete state again, not just a difference.
    std::filesystem::rename(temporary, _settings.m_path, error);
}

} // namespace engine
