#include "game/util/ZUtils.h"

#include "engine/core/CharConv.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    const auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

} // namespace

bool ZUtils::StringToVec(std::string_view s, engine::Vec3& v) {
    // Cleared first, and set again only after three good parts, so a failure halfway leaves no
    // partial vector.
    v = engine::Vec3(0.0f);
    if (s.size() < 2) {
        return false;
    }
    std::string_view inner = s.substr(1, s.size() - 2);
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = inner.find(',');
        if (comma == std::string_view::npos && i < 2) {
            return false;
        }
        const std::string_view piece = inner.substr(0, comma);
        if (!ParseFloat(piece, parts[i])) {
            return false;
        }
        inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma + 1);
    }
    v = {parts[0], parts[1], parts[2]};
    return true;
}

std::string ZUtils::VecToString(const engine::Vec3& v) {
    // fmt formats numbers without the locale unless asked, so "." is always the point.
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

engine::Vec3 ZUtils::RoundVector3(const engine::Vec3& v) {
    // In floating point throughout: a cast to int is undefined for NaN and for anything past
    // about 2.1e7, and floor already gives a whole number of hundredths (+ 0 turns -0 into 0).
    auto cut = [](float c) {
        return static_cast<float>(std::floor(static_cast<double>(c) * 100.0) / 100.0 + 0.0);
    };
    return {cut(v.x), cut(v.y), cut(v.z)};
}

} // namespace game
