// The key in force at a bar, read for every drawn note: within one bar the
// one-entry cache answers without searching; the reference reads alternate
// between two bars so that every read searches the staff's records.
#include "BREPOBJ.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

// A staff of 2000 bars with a key change every 4 bars (500 records).
struct Staff {
    PartitionHdl partition;
    PorteeHdl portee;
    Staff()
    {
        partition = NouvellePartition(nullptr);
        AjouteMesuresTableCourante(partition, 2000);
        (*partition)->nbMesures = 2000;
        RenumeroteMesures(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        for (int16_t m = 4; m < 2000; m += 4) {
            Tonalite t = {};
            InitTonalite((int16_t)(m / 4 % 15), 1, &t);
            EcritMesurePortee(portee, m, &t, nullptr, 2, 0, kPasDAttributs);
        }
    }
    ~Staff() { DisposePartition(partition); }
};

void BM_CleEnVigueurMemeMesure(benchmark::State &state)
{
    Staff s;
    Tonalite t;
    for (auto _ : state) {
        GetTonalitePortee(s.portee, 1234, &t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CleEnVigueurMemeMesure);

void BM_CleEnVigueurRecherche(benchmark::State &state)
{
    Staff s;
    Tonalite t;
    int16_t m = 1234;
    for (auto _ : state) {
        m = (int16_t)(m == 1234 ? 1235 : 1234);
        GetTonalitePortee(s.portee, m, &t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CleEnVigueurRecherche);

} // namespace

BENCHMARK_MAIN();
