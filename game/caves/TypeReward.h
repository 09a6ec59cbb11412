#pragma once
// What one line of a chest's rewards gives. The numbers are the designer data's.
namespace game {

enum class TypeReward { None = 0, Money = 1, Lamp = 2, Dynamite = 3 };

} // namespace game
