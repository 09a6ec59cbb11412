#pragma once
// What the pick-up ray collects: the tools call Collect on the first object the ray hits on
// the pick-up layer.
namespace game {

class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual void Collect() = 0;

protected:
    ICollectable() = default;
    ICollectable(const ICollectable&) = default;
    ICollectable& operator=(const ICollectable&) = default;
};

} // namespace game
