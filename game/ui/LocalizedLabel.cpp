#include "game/ui/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizedLabel::Awake() {
    _label = gameObject().GetComponent<engine::ui::Text>();
    // The localisation installed now outlives the scene (the session owns it); remember
    // which one was subscribed to, as a test may install another later.
    if (engine::Localization* locale = engine::Locale::Current()) {
        _subscribedTo = locale;
        _token = locale->OnRefresh().Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void LocalizedLabel::OnDestroy() {
    if (_subscribedTo != nullptr && engine::Locale::Current() == _subscribedTo) {
        _subscribedTo->OnRefresh().Unsubscribe(_token);
    }
    _subscribedTo = nullptr;
}

void LocalizedLabel::SetTerm(std::string term) {
    m_term = std::move(term);
    Refresh();
}

void LocalizedLabel::Refresh() {
    if (_label != nullptr) {
        _label->text = engine::Locale::Translate(m_term);
    }
}

} // namespace game
