#pragma once
// The C++20 coroutine names. The browser build's libc++ 14 has them only in <experimental/coroutine>,
// where clang 14 also looks for them; they are brought into std there.
#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#else
#include <coroutine>
#endif
