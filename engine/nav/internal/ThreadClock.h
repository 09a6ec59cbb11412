#pragma once
// CPU time of the calling thread. The navigation mesh reports its costs in it rather than in
// wall time: on a busy machine a thread that is switched out mid-job would otherwise be
// charged for the other programs' time.

#include <ctime>

namespace engine::nav::internal {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace engine::nav::internal
