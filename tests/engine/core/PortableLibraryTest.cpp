// The portable stand-ins for library features some toolchains lack, held to the standard
// library's own results on this one.
#include "engine/core/BitCast.h"
#include "engine/core/CharConv.h"
#include "engine/core/Coroutine.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

using engine::CharsFormat;

// Compares bit patterns, not values: a NaN is unequal even to itself, and -0.0 == 0.0 would let a
// lost sign through. Both the portable version and the name the engine exports are checked.
TEST(PortableBitCast, GivesTheStandardBitsBothWays) {
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -2.5f,
                            3.4e38f,
                            1e-45f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float f : floats) {
        EXPECT_EQ(engine::portable::BitCast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(f))
            << f;
        EXPECT_EQ(engine::BitCast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(f)) << f;
    }
    const std::uint64_t words[] = {
        0u, 1u, 0x7ff0000000000000u, 0x8000000000000000u, 0x3fb999999999999au, 0xffffffffffffffffu};
    for (const std::uint64_t w : words) {
        // Only the trip into a double uses the portable cast; std::bit_cast brings it back, so an
        // error cannot cancel itself out.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(engine::portable::BitCast<double>(w)), w);
        EXPECT_EQ(engine::portable::BitCast<std::int64_t>(w), std::bit_cast<std::int64_t>(w));
    }
    // Holds the cast to being usable at compile time. 1.0f has sign 0, biased exponent 127 and a
    // zero fraction, and 127 << 23 is 0x3f800000.
    static_assert(engine::portable::BitCast<std::uint32_t>(1.0f) == 0x3f800000u);
}

// The string is cut at the returned end, so no terminating null is relied on. 512 characters hold
// any double in this form: the tiniest need about 330, with over 300 zeros before the digits.
template <class T> std::string PortableFixed(T v) {
    char buf[512];
    const auto [end, ec] = engine::portable::ToCharsFixed(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buf, end);
}

template <class T> std::string StandardFixed(T v) {
    char buf[512];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buf, end);
}

TEST(PortableToChars, WritesWhatTheStandardWritesForChosenValues) {
    // Whole numbers past 2^53 (2^24 for float), the shortest-digit boundary cases, tiny
    // values with long zero runs, subnormals, signed zeros and the special values.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.3,
                              2.0 / 3.0,
                              123.456,
                              1e15,
                              1e16,
                              9007199254740992.0,
                              9007199254740993.0,
                              1e22,
                              1e23,
                              1.7976931348623157e308,
                              5e-324,
                              2.2250738585072014e-308,
                              1e-7,
                              123456789.125,
                              -0.000123,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN()};
    // Text is compared, so "-0" against "0" counts as a difference. 9007199254740993.0 is 2^53 +
    // 1, which no double holds; it rounds to the even neighbour 2^53 and so repeats the entry
    // before it.
    for (const double d : doubles) {
        EXPECT_EQ(PortableFixed(d), StandardFixed(d));
    }
    // Floats need their own list because their shortest digits are fewer: 0.1f is written 0.1,
    // while the same value widened to double needs 0.10000000149011612.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            16777216.0f,
                            16777217.0f,
                            3.4028235e38f,
                            1e-45f,
                            1.17549435e-38f,
                            7.0e-10f,
                            -42.75f,
                            1e10f,
                            8.589973e9f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float f : floats) {
        EXPECT_EQ(PortableFixed(f), StandardFixed(f));
    }
}

TEST(PortableToChars, WritesWhatTheStandardWritesForRandomBitPatterns) {
    std::mt19937_64 rng(26);
    for (int i = 0; i < 4000; ++i) {
        // One draw feeds every value below. For `ordinary`, the top 53 bits become a fraction in
        // [0, 1) and bits % 60 - 30 an exponent from -30 to 29, so it stays below 2^29. With bits
        // = 2^63 that is 0.5 * 2^(8 - 30) = 2^-23.
        const std::uint64_t bits = rng();
        const double d = std::bit_cast<double>(bits);
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
        // Random bit patterns are mostly huge or tiny; also draw values of ordinary size.
        const double ordinary =
            std::ldexp(static_cast<double>(bits >> 11) * 0x1p-53, static_cast<int>(bits % 60) - 30);
        ASSERT_EQ(PortableFixed(d), StandardFixed(d)) << "bits " << bits;
        ASSERT_EQ(PortableFixed(f), StandardFixed(f)) << "bits " << (bits >> 32);
        ASSERT_EQ(PortableFixed(ordinary), StandardFixed(ordinary));
        ASSERT_EQ(PortableFixed(static_cast<float>(ordinary)),
                  StandardFixed(static_cast<float>(ordinary)));
    }
}

TEST(PortableToChars, RefusesABufferThatIsTooShort) {
    char buf[4];
    // 12345.5 needs seven characters and has four. The error must come with ptr at the end of the
    // buffer, as std::to_chars reports it; 1.5f needs three and fits the same buffer.
    const auto result = engine::portable::ToCharsFixed(buf, buf + sizeof buf, 12345.5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buf + sizeof buf);
    EXPECT_EQ(engine::portable::ToCharsFixed(buf, buf + sizeof buf, 1.5f).ec, std::errc{});
}

std::chars_format ToStd(CharsFormat f) {
    return f == CharsFormat::FIXED        ? std::chars_format::fixed
           : f == CharsFormat::SCIENTIFIC ? std::chars_format::scientific
                                          : std::chars_format::general;
}

// Parsed value, error and consumed length must all match the standard's; NaN payloads aside.
template <class T> void ExpectSameParse(std::string_view text, CharsFormat format) {
    // Both outputs start from the same odd value. std::from_chars leaves its output alone when it
    // fails, so a portable parser that wrote something on failure would show up in the value check
    // below.
    const T untouched = static_cast<T>(-777.0);
    T mine = untouched;
    T theirs = untouched;
    const auto a =
        engine::portable::FromChars(text.data(), text.data() + text.size(), mine, format);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, ToStd(format));
    const std::string where =
        std::string(text) + " format " + std::to_string(static_cast<int>(format));
    EXPECT_EQ(a.ec, b.ec) << where;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << where;
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(mine)) << where;
        EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << where;
    } else {
        // Widening a float to double is exact, so one 64-bit comparison serves both types and
        // still tells 0 from -0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(mine)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(theirs)))
            << where << ": " << mine << " vs " << theirs;
    }
}

TEST(PortableFromChars, ReadsWhatTheStandardReadsInEveryFormat) {
    const std::string_view texts[] = {
        "0",
        "-0",
        "1",
        "3.14159",
        "-2.5e3",
        "2.5E-3",
        "1e",
        "1e+",
        "1.5e+7x",
        ".5",
        "5.",
        "-.5e1",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "1e-320",
        "1e-45",
        "3.4028235e38",
        "3.4028236e38",
        "0.1000000000000000055511151231257827",
        "9007199254740993",
        "123456789012345678901234567890",
        "0000000000000000000000000000000000000000000000000000000000000000000001.25",
        "inf",
        "-Infinity",
        "INFx",
        "nan",
        "-nan",
        "nan(123)",
        "nan(",
        "nan(a_b)",
        "infinit",
        "",
        "-",
        "+1",
        " 1",
        "e5",
        ".",
        "-.",
        "0x1p3",
        "1.2.3",
        "12abc"};
    const CharsFormat formats[] = {CharsFormat::FIXED, CharsFormat::SCIENTIFIC,
                                   CharsFormat::GENERAL};
    // Each text runs in every format and both widths because the right answer changes: "1.5e+7x"
    // gives 1.5 after three characters as FIXED and 1.5e7 after six as GENERAL, and "3.4028236e38"
    // is in range for a double but not for a float.
    for (const std::string_view text : texts) {
        for (const CharsFormat format : formats) {
            ExpectSameParse<double>(text, format);
            ExpectSameParse<float>(text, format);
        }
    }
}

TEST(PortableFromChars, ReadsBackEveryValueTheWriterWrote) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // A 53-bit whole number scaled by 2^-40 lies in [0, 8192) with up to 40 binary places. The
        // text is then read by both parsers, and their results are compared with each other.
        const std::string text = PortableFixed(std::ldexp(static_cast<double>(rng() >> 11), -40));
        ExpectSameParse<double>(text, CharsFormat::FIXED);
        ExpectSameParse<float>(text, CharsFormat::GENERAL);
    }
}

// A coroutine written against the engine's names runs as one written against std's.
struct Counter {
    struct promise_type {
        int value = 0;
        Counter get_return_object() {
            return Counter{engine::coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        engine::coro::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() may still be asked and destroy()
        // is still owed.
        engine::coro::suspend_always final_suspend() noexcept { return {}; }
        engine::coro::suspend_always yield_value(int v) {
            value = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    // A plain handle that owns nothing: Counter has no destructor, so whoever holds it must call
    // destroy() once.
    engine::coro::coroutine_handle<promise_type> handle;
};

Counter CountTo(int n) {
    for (int i = 1; i <= n; ++i) {
        co_yield i;
    }
}

TEST(PortableCoroutine, NamesTheStandardTypes) {
    static_assert(std::is_same_v<engine::coro::suspend_always, std::suspend_always>);
    Counter c = CountTo(3);
    int sum = 0;
    // Three resumes yield 1, 2 and 3; the fourth runs off the end of the loop and makes done()
    // true before the promise is read again. Testing done() after the addition would count 3 twice
    // and give 9.
    for (c.handle.resume(); !c.handle.done(); c.handle.resume()) {
        sum += c.handle.promise().value;
    }
    c.handle.destroy();
    EXPECT_EQ(sum, 6);
}

} // namespace
