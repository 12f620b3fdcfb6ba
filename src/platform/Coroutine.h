#pragma once
// libstdc++ ships <coroutine>; the web toolchain's libc++ 13 only has the experimental header.
// Everything in the engine names coroutine types through Platform::co.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::co
#else
#include <experimental/coroutine>
namespace Platform::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::co
#endif
