// One step of the rubber band (the marks put back from the snapshot taken
// at the click, then every element the band meets inverted) on 50 staves
// of 200 bars of quarters, against one bare pass that asks each element's
// rectangle of its staff kind. The step should cost at most three passes.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreSelectionElements.h"
#include "Memory.h"
#include "PartitionPianoBenchSupport.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <benchmark/benchmark.h>

namespace {

const int16_t kPortees = 50, kMesures = 200;

PartitionHdl gPartition = nullptr;
Handle gInstantane = nullptr;

PartitionHdl Partition()
{
    if (gPartition)
        return gPartition;
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, kMesures);
    (*partition)->nbMesures = kMesures;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < kMesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    for (int16_t k = 0; k < kPortees; k++) {
        PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
        for (int32_t n = 0; n < 4 * kMesures; n++)
            AjouteNoteBench(p, (int8_t)(60 + n % 12), (uint32_t)kTicksNoire, 0);
        InvalideTempsElements(p, 0);
        // Every tenth element selected at the click.
        for (int32_t n = 0; n < (*p)->nbElements; n += 10)
            ((EltPortee *)*(*p)->elements)[n].drapeaux2 |= kMarqueElementSelectionne;
    }
    RecalculeMarquesPartition(partition);
    gInstantane = SauveMarquesElements(partition);
    // A first pass lays the score out, so that neither measure pays for it.
    LongRect r;
    for (int16_t k = 0; k < kPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        (*p)->procs.GetRectObjet(p, 0, &r);
    }
    gPartition = partition;
    return partition;
}

// A band over the first half of the bars and of the staves.
LongRect Bande(PartitionHdl partition)
{
    LongRect tout = {0, 0, 0, 0};
    PorteeHdl derniere = (*partition)->portees[kPortees / 2];
    LongRect r;
    (*derniere)->procs.GetRectObjet(derniere, 2 * kMesures, &r);
    tout.left = -1000;
    tout.right = r.right;
    tout.top = -100000;
    tout.bottom = r.bottom;
    return tout;
}

void RectanglesSeuls(benchmark::State &state)
{
    PartitionHdl partition = Partition();
    LongRect r;
    int64_t somme = 0;
    for (auto _ : state) {
        for (int16_t k = 0; k < kPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int32_t i = 0; i < (*p)->nbElements; i++) {
                (*p)->procs.GetRectObjet(p, i, &r);
                somme += r.left;
            }
        }
    }
    benchmark::DoNotOptimize(somme);
}
BENCHMARK(RectanglesSeuls)->Unit(benchmark::kMillisecond);

void PasBande(benchmark::State &state)
{
    PartitionHdl partition = Partition();
    const LongRect bande = Bande(partition);
    for (auto _ : state) {
        RestaureMarquesElements(partition, gInstantane);
        benchmark::DoNotOptimize(BasculeMarquesDansRect(partition, &bande));
    }
}
BENCHMARK(PasBande)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
