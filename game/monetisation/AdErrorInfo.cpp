/*
 * Joins the error code and message into one bracketed text.
 */
#include "game/monetisation/AdErrorInfo.h"

#include <fmt/format.h>

namespace game {

std::string AdErrorInfo::ToString() const {
    return fmt::format("[ErrorInfo code: {}, message: {}]", m_code, m_message);
}

} // namespace game
