#include "game/economy/Money.h"

#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/ui/PanelGP.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
bool ChangeSaved(int add) {
    const int now = Money::Current();
    const long long next = static_cast<long long>(now) + add;
    if (next < 0) {
        return false;
    }
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserMoney(static_cast<int>(next));
    } else {
        PrefData::SetUserMoney(static_cast<int>(next));
    }
    return true;
}
} // namespace

int Money::Current() {
    return DataController::Instance != nullptr ? DataController::Instance->UserMoney()
                                               : PrefData::UserMoney();
}

PanelGP* Money::Hud() {
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

bool Money::Change(int add) {
    if (PanelGP* hud = Hud()) {
        return hud->SetupMoney(add); // the HUD counts the run's earnings and spendings itself
    }
    const bool ok = ChangeSaved(add);
    if (ok) {
        RunStats& stats = RunStats::Current();
        if (add > 0) {
            stats.moneyEarned += add;
        } else {
            stats.moneySpent -= add;
        }
    }
    return ok;
}

} // namespace game
