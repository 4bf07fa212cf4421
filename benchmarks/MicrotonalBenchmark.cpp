// Building the microtonal playback copy of a 20,000-note staff whose key
// alters E, against one plain duplication of the same staff: the copy costs
// the duplication plus one pass over the notes (each E natural takes a
// mark), so it stays within a small multiple of it (target: 50 ms and 3x).
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreMicrotonal.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

enum { kNbNotes = 20000 };

// One staff of 20,000 sixteenth notes over a chromatic run, in a key whose
// E is 50 cents low.
PartitionHdl Partition(SDoc **doc)
{
    *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(*doc);
    const int16_t mesures = kNbNotes / 16;
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    RenumeroteMesures(partition);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    RetailleHandle((*portee)->elements, (Size)kNbNotes * (Size)sizeof(EltPortee));
    for (int32_t i = 0; i < kNbNotes; i++)
        InitElement(&((EltPortee *)*(*portee)->elements)[i], (int8_t)(48 + i % 24), 10080);
    (*portee)->nbElements = kNbNotes;
    InvalideTempsElements(portee, 0);
    Tonalite t;
    memset(&t, 0, sizeof t);
    t.mode = 1;
    t.alterationTonique = 2;
    t.alterations[2] = kEtatDegreMicrotonal;
    t.perso[2].valeur = 52;
    t.perso[2].complement = -50;
    SetTonalitePartition(partition, &t, 7);
    return partition;
}

void CopiesMicrotonales(benchmark::State &state)
{
    SDoc *doc = nullptr;
    PartitionHdl partition = Partition(&doc);
    for (auto _ : state) {
        CreePorteesMicrotonales(partition);
        state.PauseTiming();
        SupprimePorteesMicrotonales(partition);
        (*(*partition)->portees[0])->muette = 0;
        state.ResumeTiming();
    }
}

void DuplicationSimple(benchmark::State &state)
{
    SDoc *doc = nullptr;
    PartitionHdl partition = Partition(&doc);
    PorteeHdl portee = (*partition)->portees[0];
    for (auto _ : state) {
        PorteeHdl copie = DupliquePortee(partition, portee, 0);
        benchmark::DoNotOptimize(copie);
        state.PauseTiming();
        if (copie) {
            InserePorteeExistante(partition, copie, -1);
            SupprimePortee(partition, (int16_t)((*partition)->nbPortees - 1), 0);
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(CopiesMicrotonales)->Unit(benchmark::kMillisecond);
BENCHMARK(DuplicationSimple)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
