#pragma once
// Invites the player back with a fixed series of local notifications over the next 30 days,
// scheduled afresh each time the game goes to the background or quits (all earlier ones are
// cancelled first, so a player who comes back every day keeps pushing the series forward).
// Resuming cancels nothing. On its first frame the first instance registers the channel and
// loads the four texts in the player's language (later instances stay inert, with empty
// texts); 90 s of game time after consent has settled it asks for the permission to post.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/services/ILocalNotifications.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>

namespace game {

class IConsentStatus;

class NotificationPhone : public engine::Behaviour {
public:
    struct ScheduleRow {
        int identifier;
        int days;    // after the moment of scheduling
        int content; // 1..4: which text
    };
    // Rows 10 and 11 are the same notification twice.
    static constexpr std::array<ScheduleRow, 12> SCHEDULE{{{1, 1, 1},
                                                           {2, 2, 2},
                                                           {3, 4, 3},
                                                           {4, 6, 4},
                                                           {5, 8, 2},
                                                           {5, 10, 1},
                                                           {5, 12, 2},
                                                           {5, 15, 3},
                                                           {5, 18, 4},
                                                           {5, 26, 1},
                                                           {5, 26, 1},
                                                           {5, 30, 2}}};
    static constexpr float PERMISSION_DELAY_SECONDS = 90.0f; // game seconds after consent

    // True once an instance has registered the channel and loaded the texts (for the run).
    static inline bool initialized = false;

    std::string channelID = "channel_id";
    engine::NotificationChannel _notificationChannel{};
    std::string _title1;
    std::string _content1;
    std::string _content2;
    std::string _content3;
    std::string _content4;

    // The phone's notification service; null: the installed one (engine::Services), if any.
    engine::ILocalNotifications* m_service = nullptr;
    // The consent flow whose settling starts the permission wait; null: nothing to wait for.
    const IConsentStatus* m_consent = nullptr;
    std::string m_productName = "Orevein";
    // "Now" for every row. Empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> m_now{};

    // Cancels everything of the application and schedules the series from now.
    void ScheduleSeries();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine PermissionRoutine();
    void SendOne(int identifier, std::chrono::system_clock::time_point fireTime,
                 const std::string& title, const std::string& text);
    [[nodiscard]] const std::string& Content(int which) const;
};

} // namespace game
