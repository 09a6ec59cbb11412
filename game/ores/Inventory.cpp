/*
 * Keeps the per-type ore counts in memory and in the store in step, while changes to the total go
 * through Belongings. A pick-up passes the full-bag test, is cut to the room left, then raises the
 * type's count and the total by the same amount. The map is a working copy that can be rebuilt
 * from the store, which is what happens on start and after the saved counts are checked.
 */
#include "game/ores/Inventory.h"

#include "engine/store/Prefs.h"
#include "game/model/Belongings.h"
#include "game/model/PrefData.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "game/util/SaturatingMath.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace game {

void Inventory::Awake() {
    Instance = this;
    IBagCapacity::Instance = this;
}

void Inventory::Start() {
    RestoreFromStore();
}

void Inventory::OnDestroy() {
    // Each pointer is cleared only if it still names this bag, because a later bag may have taken
    // it over.
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IBagCapacity::Instance == this) {
        IBagCapacity::Instance = nullptr;
    }
}

int Inventory::StoredTotal() {
    return PrefData::UserAmountOre();
}

// True does not mean that the whole amount went in: with capacity 10 and total 8, asking for 5
// passes the test and TakeItem adds 2. An amount of zero or less also returns true and adds
// nothing.
bool Inventory::AttemptTakeItem(const ItemDataSO& item, int amount) {
    const int total = StoredTotal();
    // At or past the capacity (a lowered capacity, a damaged save) the bag is full.
    if (total >= m_maxAmount && amount > 0) {
        if (SoundManager::Instance != nullptr) {
            SoundManager::Instance->PlayShot(SoundManager::Instance->m_inventoryFull);
        }
        if (UIManager::Instance != nullptr) {
            UIManager::Instance->Notify("Inventory Full", TypeNoti::WARNING, true);
        }
        return false;
    }
    TakeItem(item, amount);
    return true;
}

void Inventory::TakeItem(const ItemDataSO& item, int amount) {
    // A bag already past its capacity has no room, not a negative one.
    amount = std::clamp(amount, 0, std::max(0, m_maxAmount - StoredTotal()));
    if (amount == 0) {
        return;
    }
    // A type not yet in the bag is inserted here with a count of 0, which is why a zero amount has
    // to return earlier.
    int& count = m_inventoryDict[&item];
    count = SaturatingAdd(count, amount);
    ChangeBagTotal(amount);
    // The store gets the type's new count, not the amount added.
    PrefData::SetUserOre(static_cast<int>(item.m_type), count);
}

bool Inventory::UpdateMoney(int amount) {
    return Belongings::SetupMoney(amount);
}

void Inventory::ChangeBagTotal(int amount) const {
    Belongings::SetupBag(amount);
}

void Inventory::SellItems() {
    m_inventoryDict.clear();
    for (int type = 0; type < ORE_TYPE_COUNT; ++type) {
        PrefData::SetUserOre(type, 0);
    }
}

void Inventory::RestoreFromStore() {
    m_inventoryDict.clear();
    for (int type = 0; type < ORE_TYPE_COUNT; ++type) {
        const int count = PrefData::GetUserOre(type);
        if (count <= 0) {
            continue;
        }
        const auto it = m_typeToSODict.find(static_cast<OreType>(type));
        if (it != m_typeToSODict.end() && it->second != nullptr) {
            m_inventoryDict[it->second] = count;
        }
    }
}

void Inventory::CheckStoredCounts() {
    const int capacity = std::max(0, m_maxAmount);
    const int savedTotal = StoredTotal();
    int kept = 0;
    int found = 0;
    for (int type = 0; type < ORE_TYPE_COUNT; ++type) {
        const int count = PrefData::GetUserOre(type);
        found = SaturatingAdd(found, count);
        // Lower types take their room first. With capacity 10 and counts 6, 3 and 4, the first two
        // are kept whole and the third is cut to 1, so kept ends at 10 and found at 13.
        const int take = std::min(count, capacity - kept);
        if (take != count) {
            PrefData::SetUserOre(type, take);
        }
        kept += take;
    }
    // The second test catches a total that disagrees even when no type was cut.
    if (kept != found || kept != savedTotal) {
        spdlog::warn("save: the bag holds {} ores by type and {} in all, with room for {}; "
                     "keeping {}",
                     found, savedTotal, capacity, kept);
        PrefData::SetUserAmountOre(kept);
    }
    RestoreFromStore();
}

// The map is keyed by asset, so the type is found by a walk over the entries; a type that is not
// listed counts as 0.
int Inventory::CountOf(OreType type) const {
    for (const auto& [item, count] : m_inventoryDict) {
        if (item->m_type == type) {
            return count;
        }
    }
    return 0;
}

} // namespace game
