#pragma once
// The cave chests' saved flags: one character per chest in the manager's order, '1' for
// opened, '0' for not yet; "empty" (the key's default) before the first game.
//
// A build may change the number of chests after players stored their flags. The rule: a
// shorter string is padded with '0' (new chests start closed), a longer one keeps its extra
// characters (a chest taken out and put back later still remembers it was opened) and only
// the first `count` are read; any character that is not '1' reads as closed. So the count
// never breaks a start and no '1' is ever lost.
#include <string>
#include <string_view>

namespace game {

class ChestFlags {
public:
    ChestFlags() = delete;

    static constexpr std::string_view EMPTY = "empty";
    static constexpr char OPENED = '1';
    static constexpr char CLOSED = '0';

    // The stored string made fit for `count` chests by the rule above.
    [[nodiscard]] static std::string Fit(std::string_view stored, int count);
    // Chest `index` opened: `flags` made long enough and the character set. Negative indices
    // change nothing.
    static void MarkOpened(std::string& flags, int index);
    [[nodiscard]] static bool IsOpened(std::string_view flags, int index);
};

} // namespace game
