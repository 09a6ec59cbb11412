/*
 * Renders ad and error details as readable text with fmt.
 */
#include "engine/adnet/MediationInfo.h"

#include <fmt/format.h>

namespace engine::adnet {

std::string MediationAdInfo::ToString() const {
    // Doubled braces print as single ones; a negative revenue is printed unchanged, as in
    // "revenue=-1".
    return fmt::format(
        "MediationAdInfo{{network={}, unit={}, format={}, placement={}, revenue={}}}",
        m_networkName, m_adUnitIdentifier, AdFormatLabel(m_format), m_placement, m_revenue);
}

std::string MediationErrorInfo::ToString() const {
    return fmt::format("MediationErrorInfo{{code={}, message={}}}", m_code, m_message);
}

} // namespace engine::adnet
