#pragma once
// The result of reading an ore data file: the value, or one message that names the file and
// the field at fault ("data/assets/ore_items.json: items[2].value: expected an integer, found
// string"). Loading never throws.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace game {

template <class T> class [[nodiscard]] OreLoadResult {
public:
    static OreLoadResult Ok(T value) {
        OreLoadResult r;
        r._value.emplace(std::move(value));
        return r;
    }
    static OreLoadResult Fail(std::string error) {
        OreLoadResult r;
        r._error = std::move(error);
        return r;
    }

    [[nodiscard]] bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] T& value() {
        assert(ok());
        return *_value;
    }
    [[nodiscard]] const T& value() const {
        assert(ok());
        return *_value;
    }

private:
    OreLoadResult() = default;
    std::optional<T> _value;
    std::string _error;
};

} // namespace game
