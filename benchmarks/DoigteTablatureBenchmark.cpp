// The automatic fingering of a guitar tablature staff of 1000 notes (a
// melody of quarters in two octaves with a four-note chord every fourth
// beat), window 8; against drawing that staff's page (its bars at 150 dpi)
// into an offscreen in the same run. The target: one fingering run within
// 10 such redraws. The run also goes at 250 and 4000 notes, so that the
// growth from 1x to 4x to 16x shows.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Offscreen.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCLEGRAF.h"
#include "SGSTRYTHDoigte.h"
#include "Shapes.h"
#include "SGSTRYTHTablature.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

enum { kLargeur = 1240, kHauteur = 1754, kNotesPage = 1000 };

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};
const int8_t kMelodie[8] = {48, 52, 55, 60, 64, 67, 62, 57};
const int8_t kAccord[4] = {64, 60, 55, 48};

// A score with one fretted tablature staff of about n notes.
struct Tablature {
    GrafPort *port = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    uint32_t fin = 0;
    explicit Tablature(int32_t n)
    {
        static bool polices = false;
        if (!polices) {
            polices = true;
            TeloGetFontList();
        }
        SetResolution(150);
        port = TeloCreatePortOffscreenScaled(kLargeur, kHauteur, 32, 1);
        if (!port)
            return;
        _SetPort(port);
        partition = NouvellePartition(nullptr);
        portee = NouvellePortee(partition, kPorteeStandard);
        if (!portee)
            return;
        TablaturePorteeHdl t = CreeTablaturePortee(portee, kFamilleFrettes);
        if (!t)
            return;
        (*t)->nbCordes = 6;
        for (int k = 0; k < 6; k++) {
            (*t)->cordes[k].hauteur = (uint16_t)kGuitare[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        (*t)->fenetre = 8;
        InstalleTypePortee(portee, kPorteeTablature);
        (*portee)->bornes = Rect{0, 0, 160, kLargeur};
        int32_t notes = 0, temps = 0;
        while (notes < n) {
            EltPortee e;
            if (temps % 4 == 3) {
                for (int k = 0; k < 4; k++) {
                    InitElement(&e, kAccord[k], 40320);
                    if (k < 3)
                        e.drapeaux = kDrapeauAccord;
                    PtrAndHandMem(&e, (*portee)->elements, sizeof e);
                }
                notes += 4;
                (*portee)->nbElements += 4;
            } else {
                InitElement(&e, kMelodie[temps % 8], 40320);
                PtrAndHandMem(&e, (*portee)->elements, sizeof e);
                notes++;
                (*portee)->nbElements++;
            }
            temps++;
        }
        const int16_t mesures = (int16_t)((temps + 3) / 4);
        AjouteMesuresTableCourante(partition, mesures);
        (*partition)->nbMesures = mesures;
        RenumeroteMesures(partition);
        InvalideTempsElements(portee, 0);
        CalculeMetriquesTablature(portee);
        GetTabEltMesureVue(partition);
        fin = GetDebutMesure(partition, mesures);
    }
    ~Tablature()
    {
        if (partition)
            DisposePartition(partition);
        if (port)
            TeloClosePortOffscreen(port);
    }
    bool Prete() const { return port && portee && GetTablaturePortee(portee); }
};

void BM_DoigteTablature(benchmark::State &state)
{
    Tablature tab((int32_t)state.range(0));
    if (!tab.Prete()) {
        state.SkipWithError("no tablature");
        return;
    }
    for (auto _ : state)
        DoigteAutomatique(tab.portee);
    state.counters["notes"] = (double)state.range(0);
    state.counters["search_calls"] = GetNbAppelsDoigte();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DoigteTablature)->Arg(kNotesPage / 4)->Arg(kNotesPage)->Arg(kNotesPage * 4)->Unit(benchmark::kMillisecond);

// The reference: the 1000-note staff's page drawn, its strings already
// fingered.
void BM_ReferenceDessinPageTablature(benchmark::State &state)
{
    Tablature tab(kNotesPage);
    if (!tab.Prete()) {
        state.SkipWithError("no tablature");
        return;
    }
    DoigteAutomatique(tab.portee);
    for (auto _ : state) {
        EraseRect(&tab.port->portRect);
        DessinePorteeAvecClip(tab.portee, nullptr, 0, tab.fin, 0, 1, 1, 1, 0);
    }
}
BENCHMARK(BM_ReferenceDessinPageTablature)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
