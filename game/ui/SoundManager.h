#pragma once
// Plays all of the game's audio through a fixed set of sources: one for music, a pool of
// one-shot sources used in turn, a pool of loop sources lent out one per looping clip, and
// other sources that only follow the sound-effects setting. The music and sound-effects
// settings are applied by muting; volumes are never touched for them.
//
// Sources are never made at run time and nothing here allocates while playing. Requests
// with a missing clip, a second start of a looping clip, a stop of a clip that is not
// looping and a loop with no free source are ignored without a message.
//
// The first manager registers as Instance; a later one leaves it in place and stays inert.
#include "engine/core/Behaviour.h"
#include "game/ui/SoundClips.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

struct SoundSources {
    engine::AudioSource* music = nullptr;
    std::vector<engine::AudioSource*> sounds{}; // one-shots, used in this order; at least one
    std::vector<engine::AudioSource*> loops{};  // set to loop by whoever makes them
    std::vector<engine::AudioSource*> others{}; // muted with the sound effects, nothing more
};

class SoundManager : public engine::Behaviour, public SoundClips {
public:
    static inline SoundManager* Instance = nullptr;

    SoundManager(const SoundSources& sources, const SoundClips& clips);

    engine::AudioSource* musicSource = nullptr;
    std::vector<engine::AudioSource*> soundSources;
    std::vector<engine::AudioSource*> loopSources;
    std::vector<engine::AudioSource*> otherSources;

    // Plays `clip` once on the next one-shot source, over whatever that source still plays.
    virtual void PlayShot(const ClipPtr& clip, float volume = 1.0f);
    // Starts `clip` looping on a free loop source; one clip loops at most once at a time.
    void PlayLoop(const ClipPtr& clip, float volume = 1.0f);
    // Stops the looping `clip` and frees its source.
    void StopLoop(const ClipPtr& clip);

    // Flip the stored setting ("setting_music", "setting_sfx") and apply it.
    void ChangeSettingMusic();
    void ChangeSettingSfx();
    // Mute the music source, or every effect source, exactly when the setting is off.
    void ApplySettingMusic();
    void ApplySettingSfx();

    // The loop source playing `clip`, or null.
    [[nodiscard]] engine::AudioSource* LoopSourceOf(const ClipPtr& clip) const;
    [[nodiscard]] int freeLoopSourceCount() const { return _freeLoopCount; }
    // The one-shot source the next PlayShot uses.
    [[nodiscard]] engine::AudioSource* nextShotSource() const;
    [[nodiscard]] bool isInert() const { return _inert; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct LoopBinding {
        const engine::AudioClip* clip;
        engine::AudioSource* source;
    };

    // One-shot sources in turn: a ring over soundSources.
    std::size_t _nextShot = 0;
    // Free loop sources in the order they were freed: a ring of loopSources.size() slots.
    std::vector<engine::AudioSource*> _freeLoops;
    std::size_t _freeLoopHead = 0;
    int _freeLoopCount = 0;
    // Clip -> the loop source playing it; never holds more than loopSources.size() entries.
    std::vector<LoopBinding> _loops;
    bool _inert = false;
};

} // namespace game
