#pragma once
// The coroutine library types under one name. Some standard libraries (libc++ 14, which
// the browser toolchain ships) still keep them in <experimental/coroutine>, in
// std::experimental, with the same shape; the compiler looks them up there itself.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
