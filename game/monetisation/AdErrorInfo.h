#pragma once
// What the mediation network tells about a failed load or display.
#include <string>

namespace game {

struct AdErrorInfo {
    int m_code = 0;
    std::string m_message;

    // The text form analytics events carry as "errorInfo".
    [[nodiscard]] std::string ToString() const;
};

} // namespace game
