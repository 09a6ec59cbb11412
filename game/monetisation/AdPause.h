#pragma once
// Holds the game's clock and its sound while a full-screen ad is up, as a real ad SDK's
// activity would by covering the game. Nested holds (an app-open ad over an interstitial
// that is closing) release together when the last one ends.
namespace game {

class AdPause {
public:
    AdPause() = delete;

    static void Hold();
    static void Release();
    [[nodiscard]] static bool held() { return s_holds > 0; }
    // Drops every hold without restoring, for a new run.
    static void Reset() { s_holds = 0; }

private:
    static inline int s_holds = 0;
    static inline float s_savedScale = 1.0f;
};

} // namespace game
