#include "game/economy/Consumables.h"

#include "game/economy/Money.h"
#include "game/model/DataController.h"
#include "game/model/PrefData.h"
#include "game/ui/PanelGP.h"

#include <algorithm>

namespace game {

int Consumables::LampStock() {
    return DataController::Instance != nullptr ? DataController::Instance->UserLamp()
                                               : PrefData::UserLamp();
}

int Consumables::DynamiteStock() {
    return DataController::Instance != nullptr ? DataController::Instance->UserDynamite()
                                               : PrefData::UserDynamite();
}

void Consumables::ChangeLamp(int add) {
    if (PanelGP* hud = Money::Hud()) {
        hud->SetupLamp(add);
        return;
    }
    const int next = std::max(0, LampStock() + add);
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserLamp(next);
    } else {
        PrefData::SetUserLamp(next);
    }
}

void Consumables::ChangeDynamite(int add) {
    if (PanelGP* hud = Money::Hud()) {
        hud->SetupDynamite(add);
        return;
    }
    const int next = std::max(0, DynamiteStock() + add);
    if (DataController::Instance != nullptr) {
        DataController::Instance->SetUserDynamite(next);
    } else {
        PrefData::SetUserDynamite(next);
    }
}

} // namespace game
