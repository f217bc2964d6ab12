// Runs a body over the indices [first, last] on a few threads, for loops whose iterations are
// independent of one another (each reads and writes its own record only). Small loops run on the
// caller's thread. The first exception a body throws is rethrown once every thread has ended.
#pragma once

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pz {

template <class Body>
void parallel_for(int first, int last, Body body, int min_per_thread = 2048) {
    const int n = last - first + 1;
    if (n <= 0) return;
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(n / std::max(1, min_per_thread), 1, std::min(hardware, 8));
    if (threads == 1) {
        for (int i = first; i <= last; ++i) body(i);
        return;
    }
    std::exception_ptr error;
    std::mutex error_mutex;
    auto run = [&](int from, int to) {
        try {
            for (int i = from; i <= to; ++i) body(i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(error_mutex);
            if (!error) error = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    const int chunk = (n + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int from = first + t * chunk;
        const int to = std::min(last, from + chunk - 1);
        if (from <= to) pool.emplace_back(run, from, to);
    }
    run(first, std::min(last, first + chunk - 1));
    for (std::thread& thread : pool) thread.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace pz
