#pragma once
// The two analytics senders every part of the game uses: LogFirebase for the analytics
// service, LogAppFlyer for the attribution service. Each hands the event, with its parameters
// in the order given, to the installed engine analytics (engine::Services::Analytics()) under
// its own sink name. Event and parameter names are what the dashboards and campaigns are keyed
// on: pass them exactly as the event catalogue writes them.
//
// Fire and forget: nothing is returned, and an error while sending is caught here and written
// to standard error; the caller always carries on. Main thread only.
//
// Readiness: an analytics-service event logged before the start-up has seen the service
// ready (analyticsReady, which FireBaseRemote::initialized names) is dropped, not queued. The
// dashboards read an event as happening when it arrives, a run without a network never gets
// ready (a queue would only grow), and the few events of the first seconds (advertising
// loads) are not worth a replay out of order. Attribution events are dropped while the
// attribution service is stopped (attributionStopped, its own setting), whatever the
// analytics service's readiness.
//
//   TrackingEvent::LogFirebase("ads_inter_show_success", {{"placement", "inter_off_sell"},
//                                                         {"level", 1}});
//   TrackingEvent::LogAppFlyer("af_inters_displayed", {{"level", "1"}});
#include "engine/services/AnalyticsParam.h"
#include "game/monetisation/AttributionParam.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace game {

class TrackingEvent {
public:
    static constexpr std::string_view FIREBASE_SINK = "firebase";
    static constexpr std::string_view APPSFLYER_SINK = "appsflyer";

    TrackingEvent() = delete;

    // The analytics service has been initialised by the start-up (for the whole run).
    static inline bool analyticsReady = false;
    // The attribution service has been stopped (a setting of the service: data/tuning/
    // services.json).
    static inline bool attributionStopped = false;

    // Parameters are text, 64-bit integers or doubles; none gives an empty list.
    static void LogFirebase(std::string_view eventName,
                            std::initializer_list<engine::AnalyticsParam> params = {});
    static void LogFirebase(std::string_view eventName,
                            std::span<const engine::AnalyticsParam> params);

    static void LogAppFlyer(std::string_view eventName,
                            std::initializer_list<AttributionParam> params = {});
    static void LogAppFlyer(std::string_view eventName, std::span<const AttributionParam> params);

    // The attribution service's ad-revenue record of one paid impression (event
    // AD_REVENUE_EVENT): who served it, through which mediation, what it paid, then `extra`.
    static constexpr std::string_view AD_REVENUE_EVENT = "af_ad_revenue";
    static void LogAdRevenue(std::string_view monetizationNetwork,
                             std::string_view mediationNetwork, std::string_view currency,
                             double revenue, std::initializer_list<AttributionParam> extra = {});
};

} // namespace game
