// Health and battery: clamping and the events, the consumption refusal, the low warnings
// crossing once, fall damage quantised and capped, the values saved at every change and
// the saved values loaded at start.
#include "PlayerFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/model/RunStats.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

using game::EnergyScript;
using game::HealthScript;

class PlayerValueTest : public PlayerFixture {
protected:
    PlayerValueTest() {
        game::RunStats::Reset();
        engine::GameObject& player = scene->CreateObject("Player");
        health = &player.AddComponent<HealthScript>(game::HealthSettings{.maxValue = 100.0f,
                                                                         .damageScale = 2,
                                                                         .damageSlot = 5,
                                                                         .minSpeedForDamage = 5,
                                                                         .lowHealthTrigger = 20,
                                                                         .maxDamage = 50.0f});
        energy = &player.AddComponent<EnergyScript>(
            game::EnergySettings{.maxValue = 50.0f, .lowEnergyTriggerPercent = 0.2f});
        health->m_valueChangeEvent.Subscribe([this](float f) { fractions.push_back(f); });
        health->m_valueRunOutEvent.Subscribe([this] { ++runOuts; });
        Frame();
    }

    HealthScript* health = nullptr;
    EnergyScript* energy = nullptr;
    std::vector<float> fractions;
    int runOuts = 0;
};

TEST_F(PlayerValueTest, ChangesClampAnnounceTheFractionAndRunOutAtEveryChangeThatEndsAtZero) {
    health->ChangeValue(-30.0f);
    health->ChangeValue(+500.0f); // beyond the maximum
    health->ChangeValue(-250.0f); // beyond empty
    health->ChangeValue(0.0f);    // already empty: announces the run-out again
    EXPECT_EQ(fractions, (std::vector<float>{0.7f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(health->m_currentValue, 0.0f);
    EXPECT_EQ(runOuts, 2);
    health->Recharge();
    EXPECT_FLOAT_EQ(health->m_currentValue, 100.0f);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(runOuts, 2);
}

TEST_F(PlayerValueTest, EveryChangeIsSavedThroughTheCachedState) {
    health->ChangeValue(-12.5f);
    energy->ChangeValue(-7.0f);
    EXPECT_FLOAT_EQ(data->health, 87.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("user_health", -1.0f), 87.5f);
    EXPECT_FLOAT_EQ(data->energy, 43.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("user_energy", -1.0f), 43.0f);
}

struct ConsumeCase {
    float current;
    float amount;
    bool accepted;
    bool warns; // "Battery Empty"
    float after;
};

TEST_F(PlayerValueTest, AnEmptyBatteryRefusesConsumptionsButTakesRefills) {
    const ConsumeCase cases[] = {
        {10.0f, -1.0f, true, false, 9.0f},    {0.011f, -1.0f, true, false, 0.0f},
        {0.01f, -1.0f, true, true, 0.0f}, // at the edge: warned, and still drawn
        {0.005f, -1.0f, false, true, 0.005f}, {0.0f, -1.0f, false, true, 0.0f},
        {0.0f, 5.0f, true, false, 5.0f}, // adding to an empty battery is no consumption
    };
    for (const ConsumeCase& c : cases) {
        Run(2.5); // the previous notices expire
        energy->m_currentValue = c.current;
        const bool accepted = energy->AttemptConsumeValue(c.amount);
        SCOPED_TRACE(testing::Message() << "current " << c.current << " amount " << c.amount);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(NoticesShowing("Battery Empty"), c.warns ? 1 : 0);
        EXPECT_FLOAT_EQ(energy->m_currentValue, c.after);
    }
}

TEST_F(PlayerValueTest, LowHealthWarnsOncePerCrossingAndClearsAboveTheTrigger) {
    health->m_currentValue = 25.0f;
    health->ChangeValue(-5.0f); // to 20: at the trigger, not below it
    EXPECT_FALSE(health->GetIsLow());
    EXPECT_EQ(sounds->Count("m_lowHealth"), 0);
    health->ChangeValue(-1.0f); // to 19
    EXPECT_TRUE(health->GetIsLow());
    EXPECT_EQ(sounds->Count("m_lowHealth"), 1);
    EXPECT_EQ(NoticesShowing("Low Health"), 1);
    health->ChangeValue(-3.0f); // deeper: no second warning
    EXPECT_EQ(sounds->Count("m_lowHealth"), 1);
    EXPECT_EQ(NoticesShowing("Low Health"), 1);
    health->ChangeValue(5.0f); // to 21
    EXPECT_FALSE(health->GetIsLow());
    health->ChangeValue(-2.0f); // below again: a new crossing warns again
    EXPECT_EQ(sounds->Count("m_lowHealth"), 2);
}

struct FallCase {
    float ySpeed;
    int minSpeed;
    float expectedLoss;
};

TEST_F(PlayerValueTest, FallDamageIsQuantisedBySlotScaledAndCapped) {
    const FallCase cases[] = {
        {-17.0f, 5, 30.0f}, // q = -3: 2 x 5 x 3
        {-5.0f, 5, 10.0f},  // one slot
        {-9.9f, 5, 10.0f},  // still one slot
        {-4.99f, 5, 0.0f},  // just under the minimum speed
        {-4.9f, 0, 0.0f},   // reaches the rule, but quantises to 0
        {-40.0f, 5, 50.0f}, // 80 would be lost: capped at maxDamage
        {3.0f, 0, 0.0f},    // upward: never a cost
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "landing at " << c.ySpeed);
        health->m_currentValue = 100.0f;
        health->m_minSpeedForDamage = c.minSpeed;
        health->TakeFallDamage(c.ySpeed);
        EXPECT_FLOAT_EQ(100.0f - health->m_currentValue, c.expectedLoss);
    }
    EXPECT_FLOAT_EQ(game::RunStats::Current().fallDamageTaken, 30.0f + 10.0f + 10.0f + 50.0f);
}

TEST_F(PlayerValueTest, BatteryLowStateFollowsTheFractionAndWarnsOnEntering) {
    UseTutor(0);
    energy->ChangeValue(-39.0f); // 11 / 50 = 0.22
    EXPECT_FALSE(energy->GetIsLow());
    energy->ChangeValue(-2.0f); // 0.18
    EXPECT_TRUE(energy->GetIsLow());
    EXPECT_EQ(sounds->Count("m_lowBattery"), 1);
    EXPECT_EQ(NoticesShowing("Low battery"), 1);
    EXPECT_EQ(tutor.energyTutorStarts, 1);
    energy->ChangeValue(-1.0f);
    EXPECT_EQ(sounds->Count("m_lowBattery"), 1);
    energy->Recharge();
    EXPECT_FALSE(energy->GetIsLow());
    EXPECT_FLOAT_EQ(energy->m_currentValue, 50.0f);
    EXPECT_TRUE(tutor.reported.empty()); // step 13 is not in progress
}

TEST_F(PlayerValueTest, RefillDuringTheRefillTutorialStepReportsIt) {
    UseTutor(13);
    energy->m_currentValue = 0.0f;
    energy->Recharge();
    EXPECT_FLOAT_EQ(energy->GetChargeRatio(), 1.0f);
    EXPECT_EQ(tutor.reported, (std::vector<int>{13}));
}

TEST_F(PlayerValueTest, LoadingASavedZeroHealthRunsOutAtOnce) {
    data->SetUserHealth(0.0f);
    health->InitValueFromPref();
    EXPECT_EQ(runOuts, 1);
    EXPECT_FLOAT_EQ(health->m_currentValue, 0.0f);
    // Low when loaded, without a fresh warning.
    EXPECT_TRUE(health->GetIsLow());
    EXPECT_EQ(sounds->Count("m_lowHealth"), 0);
}

TEST_F(PlayerValueTest, LoadingTheBatterySetsItsLowStateAndDropsOldListeners) {
    int heard = 0;
    energy->m_valueChangeEvent.Subscribe([&](float) { ++heard; });
    data->SetUserEnergy(5.0f);
    energy->InitValueFromPref();
    EXPECT_EQ(heard, 0);
    EXPECT_FLOAT_EQ(energy->m_currentValue, 5.0f);
    EXPECT_TRUE(energy->GetIsLow());
}

} // namespace
} // namespace playertest
