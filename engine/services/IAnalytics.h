#pragma once
// An analytics backend: takes events with their parameters in order. Fire and forget: a
// backend never fails towards the caller; it reports its own trouble.
//
// `sink` names the outside service the event is meant for ("firebase" for the analytics
// service, "appsflyer" for the attribution service): a real backend routes by it, the local
// stand-in writes it down. Main thread only.
#include "engine/services/AnalyticsParam.h"

#include <span>
#include <string_view>

namespace engine {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string_view sink, std::string_view eventName,
                          std::span<const AnalyticsParam> params) = 0;
};

} // namespace engine
