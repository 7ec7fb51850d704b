#pragma once
// Work spread over the processor's cores: the grader's machines, the words a reference machine
// is run on.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

/// Runs job(i) for i = 0 .. n-1 on up to `threads` threads (0: one for each core), the calling
/// thread among them; returns when every job has run. `job` must not throw.
template <class F> void Verteilen(std::size_t n, unsigned threads, F job) {
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, n));
    std::atomic<std::size_t> naechster{0};
    const auto arbeiter = [&] {
        for (std::size_t i; (i = naechster.fetch_add(1)) < n;)
            job(i);
    };
    std::vector<std::thread> faeden;
    for (unsigned t = 1; t < threads; ++t)
        faeden.emplace_back(arbeiter);
    arbeiter();
    for (std::thread& f : faeden)
        f.join();
}
