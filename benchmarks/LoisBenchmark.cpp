// Rendering a drum staff for playback: 20 000 notes on a percussion staff
// with the 36 rules of the default kit are split into one hidden staff per
// line used. The reference is one pass of the rule lookup over the same
// notes, which the rendering must do at least once. The rules editor's
// list redraw marks which of the 36 rules the notes reach in one such pass
// (not one per row): the redraw of the open editor's list, its 36 rows
// drawn, must stay within 30 ms and twice the reference.
#include "BenchMainWindow.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDialogueLois.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreLois.h"
#include "Dialogs.h"
#include "Resources.h"
#include "Windows.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum { kNotes = 20000 };
// Strokes in pairs, a sixteenth apart: 10 000 sixteenths fill 625 bars of 4/4.
enum { kMesures = kNotes / 2 / 16 };

// The kit lines a drummer uses most: bass drum, snare, closed and open
// hi-hat, ride, crash (notehead, pitch).
const int kLignes[][2] = {{0, 65}, {0, 72}, {0, 79}, {3, 79}, {13, 79}, {11, 79}};

struct Batterie {
    PartitionHdl partition;
    PorteeHdl portee;
    Batterie()
    {
        partition = NouvellePartition(nullptr);
        // The bars the strokes fill: without a bar table no rest could be
        // placed and the notes would not reach the line staves at all.
        AjouteMesuresTableCourante(partition, kMesures);
        (*partition)->nbMesures = kMesures;
        RenumeroteMesures(partition);
        portee = NouvellePortee(partition, kPorteeRythme);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "Drums", kSortieMidi);
        CreeKitBatterieDefaut(portee, kSortieMidi, 0);
        Handle h = NewHandleMem((Size)kNotes * (Size)sizeof(EltPortee), TELO_FOURCC('b', 'e', 'n', 'c'));
        EltPortee *e = (EltPortee *)*h;
        for (int n = 0; n < kNotes; n++) {
            InitElement(&e[n], (int8_t)kLignes[n % 6][1], 10080);
            e[n].styleTete = (uint8_t)kLignes[n % 6][0];
            if (n % 2 == 0)
                e[n].drapeaux |= kDrapeauAccord; // pairs of strokes together
        }
        DisposeHandleMem((*portee)->elements);
        (*portee)->elements = h;
        (*portee)->nbElements = kNotes;
        InvalideTempsElements(portee, 0);
    }
    ~Batterie() { DisposePartition(partition); }
};

void BM_RenduPorteeBatterie(benchmark::State &state)
{
    Batterie b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CreePorteesInstrumentsStandard(b.partition));
        state.PauseTiming();
        SupprimePorteesInstrumentsStandard(b.partition);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}

void BM_PasseGetLoiElement(benchmark::State &state)
{
    Batterie b;
    for (auto _ : state) {
        int32_t somme = 0;
        uint32_t t = 0;
        for (int32_t i = 0; i < kNotes; i++) {
            const EltPortee e = ((const EltPortee *)*(*b.portee)->elements)[i];
            somme += GetLoiElement(b.portee, 0, &e, nullptr, (int32_t)t);
            if (!(e.drapeaux & kDrapeauAccord))
                t += e.duree;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}

void BM_ListeLoisUtilisees(benchmark::State &state)
{
    Batterie b;
    std::vector<uint8_t> utilisees((size_t)GetNbLois(b.portee) + 1);
    for (auto _ : state) {
        MarqueLoisUtilisees(b.portee, utilisees.data());
        benchmark::DoNotOptimize(utilisees[0]);
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}

// The editor's list redrawn inside its own loop, then the editor cancelled.
benchmark::State *gEtatRedessin = nullptr;

void RedessineListeLois(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (benchmark::State *etat = gEtatRedessin) {
        gEtatRedessin = nullptr;
        for (auto _ : *etat)
            RedessineItem(c->dialogue, kItemLoiListe);
        etat->SetItemsProcessed(etat->iterations() * kNotes);
    }
    SetChoixDialogueForce(kItemLoiAnnuler, 0);
}

void BM_RedessinListeLois(benchmark::State &state)
{
    Batterie b;
    gEtatRedessin = &state;
    ProcIdleDialogue = RedessineListeLois;
    DialogueLois(nullptr, b.portee);
    ProcIdleDialogue = nullptr;
    if (gEtatRedessin) {
        gEtatRedessin = nullptr;
        state.SkipWithError("the rules editor did not open");
    }
}

Boolean OuvreRessources()
{
    for (const char *nom : {"Tivane", "EnglishStrings"}) {
        const std::string chemin = std::string(BREVANO_BUILD_DIR) + "/Rsrc/" + nom + ".rsr";
        if (OpenResFile(chemin.c_str()) <= 0)
            return false;
    }
    SetLangueInterface(1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("BM_RenduPorteeBatterie", BM_RenduPorteeBatterie)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PasseGetLoiElement", BM_PasseGetLoiElement)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListeLoisUtilisees", BM_ListeLoisUtilisees)->Unit(benchmark::kMillisecond);
    if (StartBenchMainWindow(1280, 1024)) {
        InitWindows();
        InitDialogs(nullptr);
        if (OuvreRessources())
            benchmark::RegisterBenchmark("BM_RedessinListeLois", BM_RedessinListeLois)
                ->Unit(benchmark::kMillisecond);
        else
            fprintf(stderr, "no resource file: the list redraw is not measured\n");
    } else {
        fprintf(stderr, "no X server: the list redraw is not measured\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
