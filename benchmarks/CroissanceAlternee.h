// How a cost grows from one size to another, measured so that the other
// programs of a busy machine move the figure as little as they can: each
// turn of the benchmark runs the small size and then the large one, so
// that both meet the same load (a figure made of two sizes timed minutes
// apart met it only when its program ran alone), and times each with the
// thread's own processor clock. The figure is the median over the turns
// of large / small, which a turn disturbed by a burst of other work does
// not move. Each size runs once untimed before its timing, so that the
// large one does not pay for growing the heap the small one left.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace croissance_alternee {

inline double MsProcesseur()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

inline double Mediane(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// `tour(taille)` does one unit of work at that size and says whether it
// went well. Counters: "croissance" (the median of large / small), and
// the medians "petit_ms" and "grand_ms". A size timed under
// `minimum` ms is run as many times over as reach it, and its time is
// taken for one run.
template <class Tour>
void Alterne(benchmark::State &state, int petit, int grand, Tour tour, double minimum = 30)
{
    std::vector<double> ratios, petits, grands;
    int fois[2] = {1, 1};
    for (auto _ : state) {
        double ms[2];
        const int tailles[2] = {petit, grand};
        for (int k = 0; k < 2; k++) {
            if (!tour(tailles[k])) { // untimed: the heap grows to the size's needs before the timing
                state.SkipWithError("a turn failed");
                return;
            }
            for (;;) {
                const double t0 = MsProcesseur();
                for (int i = 0; i < fois[k]; i++)
                    if (!tour(tailles[k])) {
                        state.SkipWithError("a turn failed");
                        return;
                    }
                ms[k] = (MsProcesseur() - t0) / fois[k];
                if (ms[k] * fois[k] >= minimum || fois[k] >= (1 << 16))
                    break;
                fois[k] *= 2; // too short to time: the first turns settle the count
            }
        }
        petits.push_back(ms[0]);
        grands.push_back(ms[1]);
        if (ms[0] > 0)
            ratios.push_back(ms[1] / ms[0]);
    }
    state.counters["croissance"] = Mediane(ratios);
    state.counters["petit_ms"] = Mediane(petits);
    state.counters["grand_ms"] = Mediane(grands);
}

} // namespace croissance_alternee
