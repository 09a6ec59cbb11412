/*
 * Checks which handlers an event calls when the list of subscribers changes in the middle of an
 * Invoke.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Event, InvokesInSubscriptionOrderAndSurvivesUnsubscribeDuringInvoke) {
    engine::Event<void(int)> event;
    std::vector<int> calls;
    engine::EventToken second = 0;
    event.Subscribe([&](int v) {
        calls.push_back(v * 10 + 1);
        // Drops the second handler before its turn in Invoke(1), so 12 never appears. In Invoke(2)
        // the same token is already gone and the call changes nothing.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 3); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 13, 21, 23}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, HandlerAddedDuringInvokeWaitsForTheNextInvoke) {
    engine::Event<void()> event;
    int late = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}
