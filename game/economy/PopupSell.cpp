/*
 * Lists a dictionary of ores with its total and pays that total out on a click. ShowInfo does the
 * arithmetic, fills the rows while they are hidden and starts DisplayRows, which uncovers them
 * over time. Sell runs the stored callback to empty the bag, pays m_sum, saves, and calls ShowInfo
 * again for what is left. The two share _itemSells, m_sum and m_count, which ShowInfo resets at
 * each call.
 */
#include "game/economy/PopupSell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyText.h"
#include "game/economy/ItemSell.h"
#include "game/economy/Money.h"
#include "game/model/Belongings.h"
#include "game/model/IGameSaver.h"
#include "game/model/ITutorSteps.h"
#include "game/model/PrefData.h"
#include "game/model/RunStats.h"
#include "game/monetisation/AdsAdapter.h"
#include "game/ores/Inventory.h"
#include "game/ores/ItemDataSO.h"
#include "game/ores/OreType.h"
#include "game/ui/SoundManager.h"
#include "game/util/SaturatingMath.h"

#include <algorithm>

namespace game {

namespace {
void Tutor(int step) {
    if (ITutorSteps::Instance != nullptr) {
        ITutorSteps::Instance->NextTutor(step);
    }
}
void SetShown(engine::GameObject* o, bool shown) {
    if (o != nullptr) {
        o->SetActive(shown);
    }
}
} // namespace

PopupSell::PopupSell(const PopupParts& parts) : BasePopup(parts) {}

void PopupSell::Awake() {
    BasePopup::Awake();
    if (btnSell != nullptr) {
        btnSell->onClick.Subscribe([self = engine::Ref<PopupSell>(this)] {
            if (self) {
                self->Sell();
            }
        });
    }
}

void PopupSell::Show() {
    BasePopup::Show();
    // The tutorial accepts only the step in progress: 8 follows once 7 is done.
    Tutor(TUTOR_STEP_OPENED);
    if (Inventory* bag = Inventory::Instance) {
        // The callback looks the inventory up again at the time of the sale instead of keeping the
        // pointer found at opening.
        ShowInfo(bag->m_inventoryDict, [] {
            if (Inventory::Instance != nullptr) {
                Inventory::Instance->SellItems();
            }
        });
    } else {
        // Without an inventory the popup opens in its empty state, with no sale to run.
        ShowInfo({}, {});
    }
}

void PopupSell::HideRows() {
    for (ItemSell* row : itemSells) {
        if (row != nullptr) {
            row->Hide();
        }
    }
}

void PopupSell::ShowInfo(const SellDict& sellDict, std::function<void()> onSell) {
    // An earlier reveal has to stop before the list is cleared, because DisplayRows searches
    // _itemSells after each wait and would go on with the new content.
    if (_revealing) {
        StopRoutine(_display);
        _revealing = false;
    }
    _itemSells.clear();
    m_sum = 0;
    m_count = 0;
    // Replaced even when the dictionary is empty, so a callback from an earlier listing can't run
    // again.
    m_onSell = std::move(onSell);
    HideRows();

    const bool isEmpty = sellDict.empty();
    SetShown(sum, !isEmpty);
    SetShown(line, !isEmpty);
    SetShown(empty, isEmpty);
    if (btnSell != nullptr) {
        btnSell->gameObject().SetActive(!isEmpty);
    }
    if (isEmpty) {
        return;
    }
    for (const auto& [item, amount] : sellDict) {
        if (item == nullptr || amount == 0) {
            continue;
        }
        // The ore type doubles as the row index. An ore without a row of its own is not drawn but
        // still counts in the total and is paid for.
        const int type = static_cast<int>(item->m_type);
        if (type >= 0 && type < static_cast<int>(itemSells.size()) &&
            itemSells[static_cast<std::size_t>(type)] != nullptr) {
            itemSells[static_cast<std::size_t>(type)]->SetItemInfo(*item, amount);
        }
        // 3 ores at 10 and 2 at 25 give 30 + 50 = 80 and a count of 5. The saturating helpers hold
        // a huge bag at the limit of int instead of letting it overflow. Sell pays this stored sum
        // and does not count again.
        m_sum = SaturatingAdd(m_sum, SaturatingMul(amount, item->m_value));
        m_count = SaturatingAdd(m_count, amount);
        _itemSells.push_back(type);
    }
    if (sumTxt != nullptr) {
        sumTxt->text = PriceText(m_sum);
    }
    StackRows();
    _revealing = true;
    _display = StartRoutine(DisplayRows());
}

// Packs the listed rows without gaps: when only types 0 and 3 are listed they take slots 0 and 1.
// With more rows than slots the surplus rows share the last slot. With no slots given the rows
// keep their places.
void PopupSell::StackRows() {
    if (m_rowSlots.empty()) {
        return;
    }
    std::size_t slot = 0;
    for (int t = 0; t < ORE_TYPE_COUNT && t < static_cast<int>(itemSells.size()); ++t) {
        ItemSell* row = itemSells[static_cast<std::size_t>(t)];
        if (row == nullptr ||
            std::find(_itemSells.begin(), _itemSells.end(), t) == _itemSells.end()) {
            continue;
        }
        if (auto* rect = row->gameObject().GetComponent<engine::ui::RectTransform>();
            rect != nullptr) {
            rect->anchoredPosition = m_rowSlots[std::min(slot, m_rowSlots.size() - 1)];
        }
        ++slot;
    }
}

// Walks the types in number order, whatever order the dictionary had, and spends no wait on types
// that aren't listed. The wait also follows the last row, so isRevealing stays true for one
// interval after it appears.
engine::Routine PopupSell::DisplayRows() {
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        if (std::find(_itemSells.begin(), _itemSells.end(), t) == _itemSells.end()) {
            continue;
        }
        if (t < static_cast<int>(itemSells.size()) &&
            itemSells[static_cast<std::size_t>(t)] != nullptr) {
            itemSells[static_cast<std::size_t>(t)]->Show();
        }
        co_await engine::Wait::Seconds(m_displayInterval);
    }
    _itemSells.clear();
    _revealing = false;
}

// The steps run in a fixed order: the callback empties the bag, the money is added, the bag total
// is reset, and only then is the game saved.
void PopupSell::Sell() {
    const int sold = m_count;
    if (m_onSell) {
        m_onSell();
    }
    Tutor(TUTOR_STEP_SOLD);
    Money::Change(m_sum);
    RunStats::Current().oresSold += sold;
    // The emptied bag goes into the same save as the money it paid: a save between them
    // would hold a bag total for ores that are gone.
    Belongings::ResetBag();
    if (IGameSaver::Instance != nullptr) {
        IGameSaver::Instance->ImmediateSave();
    }
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_purchaseConfirm);
    }
    // Ends a reveal still under way, since a click may come before the last row is out.
    StopAllRoutines();
    _revealing = false;
    static const SellDict NOTHING;
    // The empty callback and the reset total mean that, once the bag is empty, another call of
    // Sell pays 0.
    ShowInfo(Inventory::Instance != nullptr ? Inventory::Instance->m_inventoryDict : NOTHING, {});
}

void PopupSell::Hide() {
    BasePopup::Hide();
    Tutor(TUTOR_STEP_CLOSED);
    HideRows();
    if (AdsAdapter::Instance != nullptr) {
        AdsAdapter::Instance->ShowInterstitial(1, AdsAdapter::where::inter_off_sell, false, {}, {});
    }
}

} // namespace game
