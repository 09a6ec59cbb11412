#pragma once
// Whether the store-rating popup is open. It lives here, beside the ads facade, because the
// facade holds back interstitials and the MRec while it is set; the rating prompt above
// (RateControl::popupShowing names the same flag) sets and clears it.

namespace game {

struct RatePrompt {
    RatePrompt() = delete;

    static inline bool popupShowing = false;
};

} // namespace game
