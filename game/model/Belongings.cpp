/*
 * Applies signed changes to the saved counts: read the current value, add without wrapping, store,
 * then show the result if a view exists. Money, lamps and dynamite go through DataController when
 * there is one, so its cached fields stay in step with the store; the bag load goes straight to
 * PrefData. Only money refuses a change that would end below zero; the other counts are clamped.
 */
#include "game/model/Belongings.h"

#include "game/model/DataController.h"
#include "game/model/IBagCapacity.h"
#include "game/model/IBelongingsView.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/monetisation/TrackingEvent.h"
#include "game/util/SaturatingMath.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

// The tutorial's pick-up step asks for this many ores in the bag.
constexpr int TUTORIAL_PICKUP_ORES = 3;
constexpr int TUTORIAL_PICKUP_STEP = 6;

// Writing to PrefData while a DataController exists would leave its cached money stale, and the
// next Money() would return the old amount.
void StoreMoney(int v) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserMoney(v);
    } else {
        PrefData::SetUserMoney(v);
    }
}

void StoreLamps(int v) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserLamp(v);
    } else {
        PrefData::SetUserLamp(v);
    }
}

void StoreDynamite(int v) {
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserDynamite(v);
    } else {
        PrefData::SetUserDynamite(v);
    }
}

// `count` + `add`, never below zero (stored counts and the run's tallies saturate instead of
// wrapping).
int Added(int count, int add) {
    // For example, 5 with -8 gives -3, which becomes 0.
    return std::max(0, SaturatingAdd(count, add));
}

} // namespace

int Belongings::Money() {
    return DataController::Instance ? DataController::Instance->UserMoney() : PrefData::UserMoney();
}

int Belongings::Lamps() {
    return DataController::Instance ? DataController::Instance->UserLamp() : PrefData::UserLamp();
}

int Belongings::Dynamite() {
    return DataController::Instance ? DataController::Instance->UserDynamite()
                                    : PrefData::UserDynamite();
}

int Belongings::BagLoad() {
    return PrefData::UserAmountOre();
}

int Belongings::BagCapacity() {
    return IBagCapacity::Instance != nullptr ? IBagCapacity::Instance->BagCapacity() : 0;
}

bool Belongings::SetupMoney(int add) {
    IBelongingsView* view = IBelongingsView::Instance;
    int money = Money();
    if (add != 0) {
        // Summed in 64 bits so the test itself cannot overflow. With 50 in hand, -80 is refused,
        // while -50 leaves 0 and passes.
        if (static_cast<std::int64_t>(money) + add < 0) {
            if (view != nullptr) {
                view->ShowMoneyRefused();
            }
            return false;
        }
        money = Added(money, add);
        StoreMoney(money);
        if (add > 0) {
            RunStats& stats = RunStats::Current();
            stats.moneyEarned = Added(stats.moneyEarned, add);
            if (view != nullptr) {
                view->ShowMoneyGained(add);
            }
        } else {
            RunStats& stats = RunStats::Current();
            // Negating is within range here: even the largest int plus the smallest is -1, so the
            // smallest int has already been refused above.
            stats.moneySpent = Added(stats.moneySpent, -add);
        }
    }
    if (view != nullptr) {
        view->ShowMoney(money);
    }
    return true;
}

void Belongings::SetupBag(int add) {
    // Keeps the clamp's upper bound from falling below its lower one, which std::clamp does not
    // allow. With capacity 10 and load 8, adding 5 stores 10 and the surplus is not kept; capacity
    // 0 stores 0.
    const int capacity = std::max(0, BagCapacity());
    const int load = std::clamp(Added(BagLoad(), add), 0, capacity);
    // Runs before the new load is stored, so BagLoad() still returns the old count during
    // NextTutor.
    if (ITutorSteps* tutor = ITutorSteps::Instance; tutor != nullptr &&
                                                    tutor->CurrentStep() == TUTORIAL_PICKUP_STEP &&
                                                    load == TUTORIAL_PICKUP_ORES) {
        TrackingEvent::LogFirebase("complete_pickup_stones");
        tutor->NextTutor(TUTORIAL_PICKUP_STEP);
    }
    PrefData::SetUserAmountOre(load);
    if (IBelongingsView* view = IBelongingsView::Instance) {
        view->ShowBag(load, capacity);
    }
}

void Belongings::ResetBag() {
    PrefData::SetUserAmountOre(0);
    // Rereads the zero just stored and passes it to the view with the capacity.
    SetupBag(0);
}

// Nothing is refused: taking 3 from 2 lamps stores 0, so a caller that must not overspend has to
// compare with Lamps() first.
void Belongings::SetupLamp(int add) {
    int count = Lamps();
    if (add != 0) {
        count = Added(count, add);
        StoreLamps(count);
    }
    if (IBelongingsView* view = IBelongingsView::Instance) {
        view->ShowLamps(count);
    }
}

void Belongings::SetupDynamite(int add) {
    int count = Dynamite();
    if (add != 0) {
        count = Added(count, add);
        StoreDynamite(count);
    }
    if (IBelongingsView* view = IBelongingsView::Instance) {
        view->ShowDynamite(count);
    }
}

} // namespace game
