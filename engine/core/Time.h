#pragma once
// The game clock (scaled by timeScale) and the real clock, read by everything through static
// accessors. The frame loop advances it once per frame; in fixed step mode every frame lasts
// exactly the given step whatever the wall clock says, which makes tests and bots exact.

namespace engine {

struct TimeSettings {
    float fixedDeltaTime = 0.02f;         // seconds per physics step (50 Hz)
    float maximumDeltaTime = 1.0f / 3.0f; // seconds; a longer frame is treated as this long
    int targetFrameRate = 60;             // frames per second; <= 0 means as fast as possible
};

class Time {
public:
    // Seconds of game time since start (scaled, frozen while timeScale is 0).
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    // Seconds of real time since start; ignores timeScale.
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_unscaledTime); }
    // Length of this frame in game seconds; fixedDeltaTime while a physics step runs.
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    // The frame's real length exactly as the frame loop gave it (a recording keeps it so that
    // a replay's clocks add up to the same bits).
    static double unscaledDeltaTimeAsDouble() { return s_unscaledDeltaDouble; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static double fixedTime() { return s_fixedTime; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Number of the frame being run (1 in the first); between frames, the last one run.
    static long frameCount() { return s_frameCount; }
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static bool inFixedTimeStep() { return s_inFixedStep; }

    // Frame loop only.
    static void Reset(const TimeSettings& settings);
    static void BeginFrame(double realDeltaSeconds);
    // Advances the fixed clock by one step if game time has reached it.
    static bool NextFixedStep();
    static void EndFixedSteps() { s_inFixedStep = false; }

private:
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_unscaledDeltaDouble = 0.0;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline float s_timeScale = 1.0f;
    static inline long s_frameCount = 0;
    static inline int s_targetFrameRate = 60;
    static inline bool s_inFixedStep = false;
};

} // namespace engine
