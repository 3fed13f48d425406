#pragma once

// The coroutine support types under one set of names. The browser build's libc++ 13 still keeps
// them in <experimental/coroutine>; everywhere else they are the standard ones.
#if __has_include(<coroutine>)
#include <coroutine>
namespace gm::co
{
template <typename Promise = void> using handle = std::coroutine_handle<Promise>;
using suspend_always = std::suspend_always;
} // namespace gm::co
#else
#include <experimental/coroutine>
namespace gm::co
{
template <typename Promise = void> using handle = std::experimental::coroutine_handle<Promise>;
using suspend_always = std::experimental::suspend_always;
} // namespace gm::co
#endif
