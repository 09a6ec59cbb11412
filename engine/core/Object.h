#pragma once
// Base of everything that lives in a scene: a name, an identity unique among live objects,
// and the life token that `Ref<T>` handles watch.
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and the handles that refer to it; cleared when it is destroyed.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among objects alive at the same time, stable while this one lives.
    [[nodiscard]] int GetInstanceID() const { return _instanceId; }
    [[nodiscard]] const std::shared_ptr<LifeToken>& Token() const { return _token; }

    std::string name;

private:
    int _instanceId;
    std::shared_ptr<LifeToken> _token;
};

} // namespace engine
