#pragma once
// The maths types of the engine and the game. World conventions: metres, y up, x right,
// z forward (forward = rotation * (0, 0, 1)); angles in degrees; Euler angles apply z,
// then x, then y; a positive pitch (x) looks down, a positive yaw (y) turns right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4; // linear RGBA, 0..1

namespace math {

inline constexpr Vec3 FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 UP{0.0f, 1.0f, 0.0f};

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that FromEuler turns back into `q`.
Vec3 ToEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = UP);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);

} // namespace math
} // namespace engine
