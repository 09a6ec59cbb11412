#pragma once
// The store's in-app review service: ask for a review flow (a ticket the store hands out
// when it is willing to show its rating sheet now), then launch the flow with that ticket.
// Both answers reach their callbacks on the main thread on a later frame. A platform with no
// in-app review has no implementation; callers then open the store page instead.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct ReviewTicket {
    std::uint64_t m_id = 0;
};

class IStoreReview {
public:
    // `ok` false: no ticket, `error` says why.
    using RequestCallback =
        std::function<void(bool ok, const ReviewTicket& ticket, const std::string& error)>;
    using LaunchCallback = std::function<void(bool ok, const std::string& error)>;

    virtual ~IStoreReview() = default;

    virtual void RequestReviewFlow(RequestCallback onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewTicket& ticket, LaunchCallback onDone) = 0;
};

} // namespace engine
