#pragma once
// A handle to an object that may be destroyed before the holder: it reads as empty once the
// target is gone, instead of dangling.
#include "engine/core/Object.h"

#include <memory>

namespace engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            _token = static_cast<const Object*>(target)->Token();
            _ptr = target;
        }
    }

    [[nodiscard]] T* Get() const { return (_token && _token->target != nullptr) ? _ptr : nullptr; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<LifeToken> _token;
    T* _ptr = nullptr;
};

} // namespace engine
