#pragma once
// Floating-point text conversions with std::to_chars / std::from_chars results, for standard
// libraries that lack the floating-point overloads (libc++ 14, the browser toolchain's).
// Where the standard library has them, the engine:: functions are those; the portable::
// ones are always built, so that the desktop tests can hold them to the standard's output.
#include <charconv>

namespace engine {

enum class CharsFormat { FIXED, SCIENTIFIC, GENERAL };

namespace portable {

// The shortest decimal that reads back as `value`, written without an exponent; whole
// numbers are written exactly. Fails with value_too_large when [first, last) is too short.
std::to_chars_result ToCharsFixed(char* first, char* last, double value);
std::to_chars_result ToCharsFixed(char* first, char* last, float value);

// The longest prefix of [first, last) that forms a number in `format` (no leading space or
// '+', no hexadecimal), correctly rounded. invalid_argument when none; result_out_of_range,
// `value` untouched, when it overflows or a non-zero number rounds to zero.
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 CharsFormat format = CharsFormat::GENERAL);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 CharsFormat format = CharsFormat::GENERAL);

} // namespace portable

std::to_chars_result ToCharsFixed(char* first, char* last, double value);
std::to_chars_result ToCharsFixed(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 CharsFormat format = CharsFormat::GENERAL);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 CharsFormat format = CharsFormat::GENERAL);

} // namespace engine
