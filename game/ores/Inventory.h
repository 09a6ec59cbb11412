#pragma once
// The bag: how many ores of each type the player carries, against a capacity in ores.
//
// Saved as the total ("user_amount_ore", shown and tested against the capacity) and one
// count per type ("Ore" + type number, what is sold). The total belongs to Belongings, which
// adds to it, clamps it to 0..capacity, stores it and has the HUD show it; the bag keeps the
// per-type counts. Restored from the store on the bag's first frame.
#include "engine/core/Behaviour.h"
#include "game/model/IBagCapacity.h"
#include "game/ores/ItemDataSO.h"
#include "game/ores/OreType.h"

#include <array>
#include <map>

namespace game {

class Inventory : public engine::Behaviour, public IBagCapacity {
public:
    // The scene's bag; a later bag replaces it.
    static inline Inventory* Instance = nullptr;

    // The asset of every ore type, set by the scene builder (null entries are skipped).
    std::map<OreType, const ItemDataSO*> m_typeToSODict;
    // Ores in the bag by type; only types with ores in the bag are listed.
    std::map<const ItemDataSO*, int, ItemTypeOrder> m_inventoryDict;
    int m_maxAmount = 10; // ores; the bag upgrade sets it from the bag level

    // The admission test: a bag whose total has reached the capacity refuses (with the
    // bag-full sound and the "Inventory Full" notice) and returns false; otherwise the
    // ores are added (TakeItem) and the result is true.
    bool AttemptTakeItem(const ItemDataSO& item, int amount);
    // Adds without the full-bag test, `amount` first cut to the room left.
    void TakeItem(const ItemDataSO& item, int amount);
    // Empties every per-type count (the seller resets the total through Belongings).
    void SellItems();
    // Passes a money change on to Belongings (false: refused).
    bool UpdateMoney(int amount);
    // Rebuilds the per-type counts from the store.
    void RestoreFromStore();
    // Makes the saved bag agree with itself once its capacity is known (after the bag
    // upgrade is applied): the per-type counts are cut, lowest type first, to the capacity,
    // the total is set to their sum, the log says what was wrong, and the counts are rebuilt.
    // A save edited or damaged outside the game could otherwise sell ores the bag never held.
    void CheckStoredCounts();

    [[nodiscard]] int BagCapacity() const override { return m_maxAmount; }
    [[nodiscard]] int CountOf(OreType type) const;
    // The saved total, as the admission test reads it.
    [[nodiscard]] static int StoredTotal();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The bag total's change, through Belongings.
    void ChangeBagTotal(int amount) const;
};

} // namespace game
