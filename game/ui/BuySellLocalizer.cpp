/*
 * Fills the label in Start and again at each refresh of the localisation it subscribed to, until
 * OnDestroy unsubscribes.
 */
#include "game/ui/BuySellLocalizer.h"

#include "engine/core/Ref.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"

namespace game {

void BuySellLocalizer::Start() {
    Translate();
    if (engine::Localization* localization = engine::Locale::Current()) {
        _subscribedTo = localization;
        _token = localization->OnRefresh().Subscribe([self = engine::Ref<BuySellLocalizer>(this)] {
            if (self) {
                self->Translate();
            }
        });
    }
}

void BuySellLocalizer::OnDestroy() {
    // Compares the pointers before using the stored one: if another localisation is current by
    // now, the old one is not touched.
    if (_subscribedTo != nullptr && engine::Locale::Current() == _subscribedTo) {
        _subscribedTo->OnRefresh().Unsubscribe(_token);
    }
    _subscribedTo = nullptr;
}

void BuySellLocalizer::Translate() {
    if (m_txt != nullptr) {
        m_txt->text = engine::Locale::Translate(m_code);
    }
}

} // namespace game
