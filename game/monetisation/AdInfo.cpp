/*
 * Joins the advertisement's details into one bracketed text; a negative revenue is printed, not
 * omitted.
 */
#include "game/monetisation/AdInfo.h"

#include <fmt/format.h>

namespace game {

std::string AdInfo::ToString() const {
    return fmt::format("[AdInfo unit: {}, format: {}, network: {}, placement: {}, revenue: {}]",
                       m_adUnitIdentifier, m_adFormat, m_networkName, m_placement, m_revenue);
}

} // namespace game
