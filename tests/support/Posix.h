#pragma once
// What the unit tests use of POSIX, for the Windows build. A test that checks POSIX behaviour
// (FIFOs, permissions, the XDG folders, fork) starts with BUDDY_POSIX_ONLY and is skipped there
// with its reason; these stand-ins only let such tests compile.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

inline int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
inline unsigned geteuid() { return 1; }
template <class Char>
int mkfifo(const Char*, int) {
    errno = ENOSYS;
    return -1;
}

#define BUDDY_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << reason
#else
#define BUDDY_POSIX_ONLY(reason) static_cast<void>(0)
#endif
