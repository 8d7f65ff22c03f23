#pragma once

// Nanoseconds of the monotonic clock that every process of the machine shares: the start-up
// probe stamps the program's first paint with it, so a benchmark in another process can
// subtract the moment it started the program.

#include <ctime>

namespace rav {

inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace rav
