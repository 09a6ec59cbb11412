#pragma once
// The procedural looks of the caves: the chest (a wooden body and a lid under iron bands,
// with a gold lock; the lid turns open on its back hinge) and the controller that opens it.
#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
} // namespace engine

namespace game {

inline constexpr float CHEST_WIDTH = 1.1f;  // metres, along x
inline constexpr float CHEST_DEPTH = 0.7f;  // metres, along z
inline constexpr float CHEST_HEIGHT = 0.9f; // metres, body and lid together
inline constexpr float CHEST_OPEN_SECONDS = 0.9f;
inline constexpr float CHEST_LID_OPEN_DEGREES = -105.0f;
inline constexpr const char* CHEST_OPEN_STATE = "Open";
inline constexpr const char* CHEST_LID_PATH = "Look/Lid";

// Adds the look under `chest` (child "Look", its front facing +z) with the lid at
// CHEST_LID_PATH. `golden` gives the end chest its gilded bands; `glowing` a faint light off
// its lock (the few chests of the caves; buried ones, many and mostly far off, go without).
void AddChestLook(engine::GameObject& chest, bool golden, bool glowing = true);
// States "Closed" (default) and CHEST_OPEN_STATE, whose clip turns the lid open and holds.
[[nodiscard]] std::shared_ptr<engine::AnimatorController> MakeChestController();

} // namespace game
