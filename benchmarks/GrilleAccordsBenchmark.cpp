// The automatic filling of the chord grid: bars of 4 cells over 20 staves
// of quarter notes, filled again from scratch at every iteration. The
// reference, measured in the same run, is one walk over every element of
// the score. Sizes of 125, 500 and 2000 bars give the growth ratio
// (1x / 4x / 16x): the filling moves one cursor per staff forward, so its
// cost should grow with the elements, not with elements times cells.
#include "BREGRILL.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "TempsElements.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

enum { kNbPortees = 20, kCellules = 4, kNoire = 40320 };

struct Score {
    SDoc *doc;
    PartitionHdl partition;
    explicit Score(int16_t mesures)
    {
        doc = AlloueDocument();
        InitDonneesDocumentNatif(doc);
        partition = NouvellePartition(doc);
        doc->partitionCourante = partition;
        AjouteMesuresTableCourante(partition, mesures);
        (*partition)->nbMesures = mesures;
        RenumeroteMesures(partition);
        // Each staff holds one tone of a I-IV-V-I progression a beat,
        // in its own octave, so that every cell names a chord.
        const int8_t tons[4][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}};
        for (int p = 0; p < kNbPortees; p++) {
            PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
            const int32_t n = (int32_t)mesures * 4;
            RetailleHandle((*portee)->elements, (Size)n * (Size)sizeof(EltPortee));
            EltPortee *e = (EltPortee *)*(*portee)->elements;
            for (int32_t i = 0; i < n; i++) {
                InitElement(&e[i], (int8_t)(tons[i % 4][p % 3] - 12 * (p % 3 == 0 ? 1 : 0)), kNoire);
                e[i].debut = kPasDeDebut;
            }
            (*portee)->nbElements = n;
            InvalideTempsElements(portee, 0);
        }
        SetNbMesuresGrille(partition, mesures);
        for (int16_t b = 0; b < mesures; b++)
            GetMesureGrille(partition, b)->nbCellules = kCellules;
        CalculeGrilleAccords(partition);
    }
    ~Score() { LibereDocumentNatif(doc); }
};

void BM_RemplissageGrille(benchmark::State &state)
{
    Score s((int16_t)state.range(0));
    for (auto _ : state) {
        RafraichitBandeauGrille(s.partition);
        benchmark::DoNotOptimize(CalculeGrilleAccords(s.partition));
    }
    state.counters["cells"] = (double)state.range(0) * kCellules;
    state.counters["elements"] = (double)state.range(0) * 4 * kNbPortees;
}
BENCHMARK(BM_RemplissageGrille)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// One pass over every element of every staff, reading what the filling
// reads of each: pitch, duration and flags.
void BM_ParcoursElements(benchmark::State &state)
{
    Score s((int16_t)state.range(0));
    for (auto _ : state) {
        uint64_t somme = 0;
        for (int16_t p = 0; p < (*s.partition)->nbPortees; p++) {
            PorteeHdl portee = (*s.partition)->portees[p];
            const EltPortee *e = (const EltPortee *)*(*portee)->elements;
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                somme += (uint64_t)(e[i].hauteur + e[i].duree + e[i].drapeaux);
        }
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(BM_ParcoursElements)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
