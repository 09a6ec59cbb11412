#include "SaveLog.h"

#include "engine/store/Prefs.h"
#include "game/model/PrefData.h"
#include "game/state/DataPersister.h"

namespace app {

void SaveLog::AfterFrame(double gameSeconds) {
    if (!engine::Prefs::IsInstalled()) {
        return;
    }
    const engine::KeyValueStore& store = engine::Prefs::Store();
    if (!store.IsPersistent() || !store.IsDurable()) {
        return; // the file (or, in a browser, its lasting copy) is behind what the game holds
    }
    // Before the game scene's first save (the loading screen, or the first frame before it)
    // the upgrade levels are not loaded yet and would print as 0.
    const game::DataPersister* persister = game::DataPersister::Instance;
    if (persister == nullptr || persister->saveCount() == 0) {
        return;
    }
    Progress now;
    now.saves = persister->saveCount();
    // Read from the store, not from the game's caches: these are the values on disk.
    now.money = game::PrefData::UserMoney();
    now.bag = game::PrefData::UserAmountOre();
    // Written through to the store by every purchase in the frame it happens.
    now.levels = game::RunStats::Current().upgradeLevels;
    if (_printed && (*_printed == now || now.saves < _printed->saves)) {
        return; // nothing new (or the scene's persister is gone)
    }
    std::fprintf(_out, "saved t=%.3f saves=%d money=%d bag=%d levels=", gameSeconds, now.saves,
                 now.money, now.bag);
    for (std::size_t i = 0; i < now.levels.size(); ++i) {
        std::fprintf(_out, i == 0 ? "%d" : ",%d", now.levels[i]);
    }
    std::fputc('\n', _out);
    std::fflush(_out); // a reader may kill the process right after reading the line
    _printed = now;
}

} // namespace app
