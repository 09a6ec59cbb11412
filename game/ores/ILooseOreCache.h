#pragma once
// The game manager's list of ores knocked loose and not picked up yet, which every save
// marks as launched in their chunk's status.

namespace game {

class OreBase;

class ILooseOreCache {
public:
    static inline ILooseOreCache* Instance = nullptr;

    virtual ~ILooseOreCache() = default;

    virtual void AddToPhysiscsPersistCache(OreBase* ob) = 0;
    virtual void RemoveFromPhysiscsPersistCache(OreBase* ob) = 0;
};

} // namespace game
