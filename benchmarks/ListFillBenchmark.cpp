// Filling a list of 1 000 rows one row at a time (LAddRow, then LSetCell)
// against the plain reference of appending the same texts to one buffer
// with an offset array: each added row rebuilds the offset table, which
// must stay within a small factor of the reference at this size.
#include "Lists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int kRows = 1000;

void Text(int i, char *out, size_t size) { snprintf(out, size, "Row %d of the list", i); }

void BM_ListeRemplieLigneParLigne(benchmark::State &state)
{
    Rect view = {0, 0, 200, 200};
    Rect bounds = {0, 0, 0, 1};
    for (auto _ : state) {
        // Only the filling is measured, not making and freeing the list.
        state.PauseTiming();
        ListHandle list = LNew(&view, &bounds, Point{16, 200}, 0, nullptr, false, false, false, false);
        state.ResumeTiming();
        if (!list) {
            state.SkipWithError("no list");
            break;
        }
        char text[32];
        for (int i = 0; i < kRows; i++) {
            int16_t row = LAddRow(1, 32767, list);
            Text(i, text, sizeof text);
            LSetCell(text, (int16_t)strlen(text), Cell{row, 0}, list);
        }
        benchmark::DoNotOptimize((*list)->maxIndex);
        state.PauseTiming();
        LDispose(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReferenceTamponEtDecalages(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<char> data;
        std::vector<uint16_t> offsets(1, 0);
        char text[32];
        for (int i = 0; i < kRows; i++) {
            Text(i, text, sizeof text);
            data.insert(data.end(), text, text + strlen(text));
            offsets.push_back((uint16_t)data.size());
        }
        benchmark::DoNotOptimize(offsets.data());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_ListeRemplieLigneParLigne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceTamponEtDecalages)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
