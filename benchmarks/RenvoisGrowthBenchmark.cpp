// How the cost of placing jump and repeat marks grows with their number: a
// score of 64, 256 and 1024 bars of 4/4 gets on every bar a repeat start,
// an ending bracket opened and closed, a repeat end and, on every fourth
// bar, a double bar line, in bar order as an import places them. BM_PoseRenvoisSerie places them in a run (DebutPoseRenvois /
// FinPoseRenvois, as the MusicXML import does); the figure is
// time(16x) / time(4x): linear gives 4. BM_PoseRenvoisUnParUn, the
// reference, places the same marks one by one, each ending its change.
#include "BREPOBJ.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "Renvois.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

PartitionHdl Partition(int16_t mesures)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    if (!partition)
        return nullptr;
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    return partition;
}

void PoseMarques(PartitionHdl partition, int16_t mesures)
{
    for (int16_t b = 0; b < mesures; b++) {
        PlaceRenvoi(partition, 3, b, true, true);  // repeat start
        PlaceRenvoi(partition, 9, b, true, true);  // ending opened
        PlaceRenvoi(partition, 10, b, false, true); // and closed
        PlaceRenvoi(partition, 4, b, false, true);  // repeat end
        if (b % 4 == 3)
            PlaceRenvoi(partition, 6, b, false, false); // double bar line
    }
}

void Mesure(benchmark::State &state, bool serie)
{
    InitPreferences();
    const int16_t mesures = (int16_t)(64 * state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PartitionHdl partition = Partition(mesures);
        if (!partition) {
            state.SkipWithError("no memory for the score");
            break;
        }
        state.ResumeTiming();
        if (serie)
            DebutPoseRenvois(partition);
        PoseMarques(partition, mesures);
        if (serie)
            FinPoseRenvois(partition);
        state.PauseTiming();
        state.counters["marks"] = GetNbRenvois(partition);
        DisposePartition(partition);
        state.ResumeTiming();
    }
}

void BM_PoseRenvoisSerie(benchmark::State &state) { Mesure(state, true); }
BENCHMARK(BM_PoseRenvoisSerie)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PoseRenvoisUnParUn(benchmark::State &state) { Mesure(state, false); }
BENCHMARK(BM_PoseRenvoisUnParUn)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
