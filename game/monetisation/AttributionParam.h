#pragma once
// One parameter of an attribution event: the attribution service takes text only ("level"
// is "1", not 1). Like engine::AnalyticsParam it does not own its text.
#include <string_view>

namespace game {

struct AttributionParam {
    std::string_view m_name;
    std::string_view m_value;
};

} // namespace game
