/*
 * Forwards the economy's reads and changes of money to Belongings, keeping no balance of its own.
 */
#include "game/economy/Money.h"

#include "game/model/Belongings.h"

namespace game {

int Money::Current() {
    return Belongings::Money();
}

bool Money::Change(int add) {
    return Belongings::SetupMoney(add);
}

} // namespace game
