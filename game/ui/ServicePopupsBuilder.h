#pragma once
// Building the popups of the platform services in code, for the scene builder and the
// tests: the no-connection popup (the UI manager, when given, gets it as popupNoInternet)
// and the update popup. Both are made inactive and say everything in the player's language.
//
//   PopupNoInternet& offline = BuildNoInternetPopup(hud.transform(), &ui);
//   PopupUpdate& update = BuildUpdatePopup(hud.transform(), storeUrl);
#include <string>

namespace engine {
class Transform;
}

namespace game {

class PopupNoInternet;
class PopupUpdate;
class UIManager;

// `parent` is a full-screen element of the canvas; the popups stretch over it.
PopupNoInternet& BuildNoInternetPopup(engine::Transform& parent, UIManager* uiManager = nullptr);
PopupUpdate& BuildUpdatePopup(engine::Transform& parent, std::string storeUrl);

} // namespace game
