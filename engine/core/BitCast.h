#pragma once
// std::bit_cast where the standard library has it; the compiler builtin it is made of where
// it does not (libc++ 14, the browser toolchain's). Both give the same bits.
#include <bit>
#include <type_traits>

namespace engine {

namespace portable {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

} // namespace portable

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return portable::BitCast<To>(from);
#endif
}

} // namespace engine
