/*
 * Forwards stock reads and changes for lamps and dynamite to Belongings; nothing is cached here,
 * so both sides always agree.
 */
#include "game/economy/Consumables.h"

#include "game/model/Belongings.h"

namespace game {

int Consumables::LampStock() {
    return Belongings::Lamps();
}

int Consumables::DynamiteStock() {
    return Belongings::Dynamite();
}

void Consumables::ChangeLamp(int add) {
    Belongings::SetupLamp(add);
}

void Consumables::ChangeDynamite(int add) {
    Belongings::SetupDynamite(add);
}

} // namespace game
