/*
 * Turns one game event into one LogEvent call on the installed engine analytics, under the sink
 * name of the service it is meant for. The initializer_list overloads only wrap their list in a
 * span and forward, so the flag test and the sending exist once per service, in the span
 * overloads. The sending itself runs inside Guarded, which turns an exception into one line on
 * standard error.
 */
#include "game/monetisation/TrackingEvent.h"

#include "engine/services/Services.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace game {

namespace {

void ReportFailure(std::string_view sink, std::string_view eventName, const char* what) {
    // A string_view need not end in a null character, so the length goes in as the %.*s precision,
    // which printf reads as an int.
    std::fprintf(stderr, "orevein: the %.*s event \"%.*s\" could not be sent: %s\n",
                 static_cast<int>(sink.size()), sink.data(), static_cast<int>(eventName.size()),
                 eventName.data(), what);
}

// Runs `send` before returning, so the lambdas passed in may capture the caller's views and spans
// by reference. Parameter lists built inside the lambda are covered too: a failed allocation is
// reported like a failed send.
template <typename Send>
void Guarded(std::string_view sink, std::string_view eventName, Send&& send) {
    try {
        send();
    } catch (const std::exception& error) {
        ReportFailure(sink, eventName, error.what());
    } catch (...) {
        // A thrown object that is not a std::exception has no what() to print.
        ReportFailure(sink, eventName, "unknown error");
    }
}

} // namespace

void TrackingEvent::LogFirebase(std::string_view eventName,
                                std::initializer_list<engine::AnalyticsParam> params) {
    // The span points at the list's own array, which lives until the caller's full expression
    // ends, so no copy is needed for this call.
    LogFirebase(eventName, std::span<const engine::AnalyticsParam>(params.begin(), params.size()));
}

void TrackingEvent::LogFirebase(std::string_view eventName,
                                std::span<const engine::AnalyticsParam> params) {
    if (!analyticsReady) {
        return; // lost for good: see the header for why nothing is queued
    }
    Guarded(FIREBASE_SINK, eventName,
            [&] { engine::Services::Analytics().LogEvent(FIREBASE_SINK, eventName, params); });
}

void TrackingEvent::LogAppFlyer(std::string_view eventName,
                                std::initializer_list<AttributionParam> params) {
    LogAppFlyer(eventName, std::span<const AttributionParam>(params.begin(), params.size()));
}

void TrackingEvent::LogAppFlyer(std::string_view eventName,
                                std::span<const AttributionParam> params) {
    if (attributionStopped) {
        return;
    }
    Guarded(APPSFLYER_SINK, eventName, [&] {
        // Attribution events carry at most three parameters; they are rare, so the copy into
        // the engine's parameter form may allocate.
        std::vector<engine::AnalyticsParam> converted;
        converted.reserve(params.size());
        for (const AttributionParam& param : params) {
            converted.emplace_back(param.m_name, param.m_value);
        }
        engine::Services::Analytics().LogEvent(APPSFLYER_SINK, eventName, converted);
    });
}

void TrackingEvent::LogAdRevenue(std::string_view monetizationNetwork,
                                 std::string_view mediationNetwork, std::string_view currency,
                                 double revenue, std::initializer_list<AttributionParam> extra) {
    Guarded(APPSFLYER_SINK, AD_REVENUE_EVENT, [&] {
        std::vector<engine::AnalyticsParam> params;
        // Four fixed entries come first, then the extras in their given order: two extras reserve
        // room for six, and the vector never has to grow.
        params.reserve(4 + extra.size());
        params.emplace_back("monetization_network", monetizationNetwork);
        params.emplace_back("mediation_network", mediationNetwork);
        params.emplace_back("currency", currency);
        params.emplace_back("revenue", revenue);
        for (const AttributionParam& param : extra) {
            params.emplace_back(param.m_name, param.m_value);
        }
        engine::Services::Analytics().LogEvent(APPSFLYER_SINK, AD_REVENUE_EVENT, params);
    });
}

} // namespace game
