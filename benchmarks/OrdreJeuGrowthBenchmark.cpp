// How the play order's build grows with the bars and their marks: a score
// of 250, 1000 and 4000 bars of 4/4, each bar a repeat played twice (a
// repeat start and a repeat end on it), every eighth bar with an ending
// bracket pair around the next, as an import leaves them. BM_OrdreJeuReprises
// times the build of the play order (RecalculeSequenceMesures, which every
// import and every mark edit runs); the figure is time(16x) / time(4x):
// linear gives 4, the target is 4.5 or less. BM_OrdreJeuSansMarques, the
// reference, builds the order of the same bars with one final bar line.
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "Renvois.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

PartitionHdl Partition(int16_t mesures, bool reprises)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    if (!partition)
        return nullptr;
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    DebutPoseRenvois(partition);
    if (reprises) {
        for (int16_t b = 0; b < mesures; b++) {
            PlaceRenvoi(partition, 3, b, true, true);  // repeat start
            PlaceRenvoi(partition, 4, b, false, true); // repeat end
            if (b % 8 == 7 && b + 1 < mesures) {
                PlaceRenvoi(partition, 9, (int16_t)(b + 1), true, true);   // ending opened
                PlaceRenvoi(partition, 10, (int16_t)(b + 1), false, true); // and closed
            }
        }
    } else {
        PlaceRenvoi(partition, kModeleBarreFinale, (int16_t)(mesures - 1), false, true);
    }
    FinPoseRenvois(partition);
    return partition;
}

void Mesure(benchmark::State &state, bool reprises)
{
    InitPreferences();
    const int16_t mesures = (int16_t)(250 * state.range(0));
    PartitionHdl partition = Partition(mesures, reprises);
    if (!partition) {
        state.SkipWithError("no memory for the score");
        return;
    }
    for (auto _ : state)
        RecalculeSequenceMesures(partition, false);
    state.counters["marks"] = GetNbRenvois(partition);
    state.counters["played"] = (*partition)->nbOrdreJeu;
    DisposePartition(partition);
}

void BM_OrdreJeuReprises(benchmark::State &state) { Mesure(state, true); }
BENCHMARK(BM_OrdreJeuReprises)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_OrdreJeuSansMarques(benchmark::State &state) { Mesure(state, false); }
BENCHMARK(BM_OrdreJeuSansMarques)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
