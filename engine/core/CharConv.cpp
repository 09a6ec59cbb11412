/*
 * Converts floating-point numbers to and from text, through the standard library where it has the
 * overloads and otherwise through the portable versions. Writing tries growing digit counts until
 * the text reads back as the same value, then lays those digits out without an exponent. Reading
 * first finds where the number ends, then hands a terminated copy of just that part to the C
 * library and checks the result for overflow and underflow. The float and double overloads share
 * templates but keep their own precision throughout.
 */
#include "engine/core/CharConv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <version>

// The portable versions lean on the C library, whose conversions are exact in both glibc
// and musl: printf with a precision rounds correctly, strtod/strtof round correctly. They
// read the C locale's decimal point; the program never changes LC_NUMERIC.

namespace engine {

namespace portable {

namespace {

// Parses straight to T: going through double for a float would round twice and could land on a
// neighbouring value.
template <class T> T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// Writes all of the text or nothing, and adds no terminator, as std::to_chars does.
std::to_chars_result Put(char* first, char* last, const char* text, std::size_t length) {
    if (static_cast<std::size_t>(last - first) < length) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

// Finds the shortest digits in scientific form, then places the decimal point by the exponent. The
// text is built in a local buffer, so a range that is too short is left untouched.
template <class T> std::to_chars_result ToCharsFixedOf(char* first, char* last, T value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        return negative ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
    }
    if (std::isinf(value)) {
        return negative ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
    }
    // 17 significant digits always read back as the same double (9 for float).
    constexpr int MAX_DIGITS = std::numeric_limits<T>::max_digits10;
    const double magnitude = std::fabs(static_cast<double>(value));
    char sci[48];
    int digits = 1;
    // Stops at the first precision that reads back equal: 0.1 stops at one digit, "1e-01". If none
    // below MAX_DIGITS does, `digits` ends at MAX_DIGITS, which the line after the loop prints.
    for (; digits < MAX_DIGITS; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
        if (ReadBack<T>(sci) == static_cast<T>(magnitude)) {
            break;
        }
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
    // sci is "d.ddde±x" (or "de±x" for one digit).
    char mantissa[24];
    int count = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantissa[count++] = *p;
        }
    }
    // `p` stands on the 'e', so atoi reads the signed exponent. For 123.5, "1.235e+02" gives the
    // digits 1235, a count of 4 and an exponent of 2.
    const int exponent = std::atoi(p + 1);

    // A number of 2^53 and more: its shortest digits end in zeros that do not match the value
    // (1e23 is 99999999999999991611392); the whole number is written exactly instead.
    char out[400];
    // The 400 characters suffice: the largest double has 309 digits, and 5e-324 takes "0.", 323
    // zeros and a 5, which is 326.
    std::size_t length = 0;
    if (negative) {
        out[length++] = '-';
    }
    // The sign is already written, so negative zero becomes "-0".
    if (value == 0) {
        // No digit falls behind the point: 1500 is "1.5e+03", with a count of 2 and an exponent of
        // 3.
        out[length++] = '0';
    } else if (exponent >= count - 1) {
        length += static_cast<std::size_t>(
            std::snprintf(out + length, sizeof out - length, "%.0f", magnitude));
    } else if (exponent < 0) {
        out[length++] = '0';
        out[length++] = '.';
        // One zero fewer than the exponent's size: 0.00125 has the digits 125 and exponent -3, so
        // two zeros follow the point.
        for (int i = -1; i > exponent; --i) {
            out[length++] = '0';
        }
        std::memcpy(out + length, mantissa, static_cast<std::size_t>(count));
        length += static_cast<std::size_t>(count);
    } else {
        for (int i = 0; i < count; ++i) {
            // The point goes after exponent + 1 digits: 1235 with exponent 2 becomes 123.5.
            if (i == exponent + 1) {
                out[length++] = '.';
            }
            out[length++] = mantissa[i];
        }
    }
    return Put(first, last, out, length);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Tests for a prefix, ignoring case. `word` must be lower case, since setting bit 0x20 lowers only
// the letters of the input.
bool MatchWord(const char* p, const char* last, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

// The end of the number that starts at `first`, or nullptr; `nonZero` tells whether a
// digit other than 0 was seen in a decimal.
const char* MatchNumber(const char* first, const char* last, CharsFormat format, bool& nonZero) {
    nonZero = false;
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    if (MatchWord(p, last, "inf")) {
        return MatchWord(p, last, "infinity") ? p + 8 : p + 3;
    }
    if (MatchWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            // A bracketed suffix counts only when it is closed: "nan(12)" is taken whole, but
            // "nan(12" ends after "nan".
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) {
                ++q;
            }
            if (q != last && *q == ')') {
                return q + 1;
            }
        }
        return p;
    }
    int digits = 0;
    for (; p != last && IsDigit(*p); ++p, ++digits) {
        nonZero = nonZero || *p != '0';
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p, ++digits) {
            nonZero = nonZero || *p != '0';
        }
    }
    // A digit is needed on one side of the point: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) {
        return nullptr;
    }
    if (format == CharsFormat::FIXED) {
        return p;
    }
    // The exponent is tried with a second pointer, so that "1e+" in general format still yields
    // "1". Scientific format requires the exponent and refuses it.
    const char* q = p;
    if (q != last && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) {
                ++q;
            }
            return q;
        }
    }
    return format == CharsFormat::SCIENTIFIC ? nullptr : p;
}

template <class T>
std::from_chars_result FromCharsOf(const char* first, const char* last, T& value,
                                   CharsFormat format) {
    bool nonZero = false;
    const char* end = MatchNumber(first, last, format, nonZero);
    if (end == nullptr) {
        return {first, std::errc::invalid_argument};
    }
    // strtod wants a terminated string and would read on past `end` (an exponent in fixed
    // format, say), so it gets a copy of just the number.
    const auto length = static_cast<std::size_t>(end - first);
    // Numbers of up to 63 characters fit here with their terminator; longer ones go to the heap.
    char small[64];
    std::string large;
    char* text = small;
    if (length >= sizeof small) {
        large.assign(first, length);
        text = large.data();
    } else {
        std::memcpy(small, first, length);
        small[length] = '\0';
    }
    const T parsed = ReadBack<T>(text);
    const char lead = static_cast<char>((*first == '-' ? first[1] : first[0]) | 0x20);
    const bool isWord = lead == 'i' || lead == 'n';
    // Infinity from digits is an overflow, and zero from a non-zero digit an underflow: "1e-400"
    // fails, while "0e5" is a plain zero. A written "inf" or "nan" is a legitimate result.
    if (!isWord && (std::isinf(parsed) || (parsed == 0 && nonZero))) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc{}};
}

} // namespace

std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
    return ToCharsFixedOf(first, last, value);
}

// Not forwarded to the double version, which would write 0.1f as 0.10000000149011612 instead of
// 0.1.
std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    return ToCharsFixedOf(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 CharsFormat format) {
    return FromCharsOf(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 CharsFormat format) {
    return FromCharsOf(first, last, value, format);
}

} // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {

std::chars_format ToStd(CharsFormat format) {
    switch (format) {
    case CharsFormat::FIXED:
        return std::chars_format::fixed;
    case CharsFormat::SCIENTIFIC:
        return std::chars_format::scientific;
    case CharsFormat::GENERAL:
        break;
    }
    return std::chars_format::general;
}

} // namespace

std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 CharsFormat format) {
    return std::from_chars(first, last, value, ToStd(format));
}

std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 CharsFormat format) {
    return std::from_chars(first, last, value, ToStd(format));
}

#else

std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
    return portable::ToCharsFixed(first, last, value);
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    return portable::ToCharsFixed(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 CharsFormat format) {
    return portable::FromChars(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 CharsFormat format) {
    return portable::FromChars(first, last, value, format);
}

#endif

} // namespace engine
