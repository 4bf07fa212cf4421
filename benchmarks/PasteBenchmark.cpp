// Pasting 2 000 sixteenth notes onto a staff against copying the same 2 000
// records: the paste inserts element by element, so it should stay within a
// small multiple of the copy, not grow with the square of the count.
#include "BREPOBJ.h"
#include "BreScrap.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "Scrap.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a two-staff score with all its notes on the first staff, then times either the copy of
// those notes or their paste onto the second staff. The copy benchmark repeats CopieSelection
// alone; the paste benchmark copies once, before its loop, and pastes in each pass. Both get their
// score from PartitionNotes and dispose of it at the end.
const int32_t kNbNotes = 2000;

PartitionHdl PartitionNotes(int32_t nbNotes)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    // At sixteen sixteenths to a bar, 2 000 notes fill 125 bars; the table gets twice that plus 2,
    // so 252.
    const int16_t mesures = (int16_t)(2 * nbNotes / 16 + 2);
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    RenumeroteMesures(partition);
    PorteeHdl source = NouvellePortee(partition, kPorteeStandard);
    NouvellePortee(partition, kPorteeStandard);
    // The handle is sized once and the records are written in place, so nbElements and the time
    // invalidation have to follow by hand.
    RetailleHandle((*source)->elements, (Size)nbNotes * (Size)sizeof(EltPortee));
    for (int32_t i = 0; i < nbNotes; i++)
        InitElement(&((EltPortee *)*(*source)->elements)[i], (int8_t)(48 + i % 24), 10080);
    (*source)->nbElements = nbNotes;
    InvalideTempsElements(source, 0);
    (*partition)->modePlage = 1;
    Prefs.ModeCopierColler = 1;
    return partition;
}

void BM_CopieSelection(benchmark::State &state)
{
    PartitionHdl partition = PartitionNotes(kNbNotes);
    for (auto _ : state) {
        (*partition)->selection = {0, kNbNotes * 10080, 0, 0};
        CopieSelection(partition);
    }
    DisposePartition(partition);
}
BENCHMARK(BM_CopieSelection)->Unit(benchmark::kMillisecond);

void BM_CollePorteeScrap(benchmark::State &state)
{
    PartitionHdl partition = PartitionNotes(kNbNotes);
    (*partition)->selection = {0, kNbNotes * 10080, 0, 0};
    CopieSelection(partition);
    for (auto _ : state) {
        // Emptying the target stays off the clock; without it each pass would paste onto a staff
        // still holding the previous notes.
        state.PauseTiming();
        PorteeHdl cible = (*partition)->portees[1];
        (*cible)->nbElements = 0;
        InvalideTempsElements(cible, 0);
        (*partition)->selection = {0, 1, 1, 1};
        state.ResumeTiming();
        CollePorteeScrap(partition, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    }
    DisposePartition(partition);
}
BENCHMARK(BM_CollePorteeScrap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
