// An A4 page at 150 dpi (1240 x 1754, 32 bits) of 12 staves of 4 bars of
// beamed sixteenth-note chords with accidentals and ledger lines (1536
// elements), each staff drawn by DessinePorteeAvecClip; against clearing
// the page with memset and copying it with memcpy in the same run. The
// target: the page within 15x the reference. With STAFFDRAWING_PAGE set to
// a path, the page drawn once is written there as raw pixels (blue, green,
// red, opacity), so that a change meant to keep the drawing's pixels can be
// checked against the page of the code before it.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "FontRegistry.h"
#include "GroupesCroches.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "Shapes.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TeloAntiAlaisDraw.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { kLargeur = 1240, kHauteur = 1754, kPortees = 12, kMesures = 4, kHauteurPortee = 140, kColonneEntete = 60 };

void PrepareFontes()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::string conf = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/staffdrawing-fonts.conf";
    FILE *f = fopen(conf.c_str(), "w");
    if (f) {
        fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%s/Fonts</dir>\n"
                   "<dir>/usr/share/fonts/truetype/dejavu</dir>\n</fontconfig>\n",
                bin ? bin : BREVANO_BUILD_DIR);
        fclose(f);
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    TeloGetFontList();
    InitPoliceMusique();
}

// Pitches of one bar's sixteenth pairs: accidentals on the black keys,
// ledger lines above and below the staff.
const int8_t kHauteurs[16] = {60, 64, 73, 77, 84, 88, 66, 70, 57, 81, 62, 75, 86, 91, 68, 55};

struct Page {
    GrafPort *port = nullptr;
    PartitionHdl partition = nullptr;
    std::vector<PorteeHdl> portees;
    uint32_t fin = 0;
    Page()
    {
        PrepareFontes();
        SetResolution(150);
        port = TeloCreatePortOffscreenScaled(kLargeur, kHauteur, 32, 1);
        if (!port)
            return;
        _SetPort(port);
        partition = NouvellePartition(nullptr);
        // A scrolled view's header column: the first accidentals stay
        // right of the staff's left side.
        (*partition)->largeurEnteteGauche = kColonneEntete;
        AjouteMesuresTableCourante(partition, kMesures);
        (*partition)->nbMesures = kMesures;
        RenumeroteMesures(partition);
        for (int s = 0; s < kPortees; s++) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            if (!p)
                continue;
            // The bottom line 42 points under the staff's top, 87 pixels at
            // 150 dpi: the staff, its ledger lines and stems inside its
            // 140-pixel band, as a view lays staves out.
            (*p)->taillePortee = 24;
            (*p)->ligneBase = 42;
            (*p)->procs.InitMetriques(p);
            (*p)->bornes = Rect{(int16_t)(s * kHauteurPortee), 0, (int16_t)((s + 1) * kHauteurPortee), kLargeur};
            for (int m = 0; m < kMesures; m++) {
                for (int k = 0; k < 16; k++) {
                    EltPortee e;
                    InitElement(&e, kHauteurs[k], 10080);
                    e.orthographe = 2;
                    e.drapeaux = kDrapeauAccord;
                    PtrAndHandMem(&e, (*p)->elements, sizeof e);
                    InitElement(&e, (int8_t)(kHauteurs[k] + 4), 10080);
                    e.orthographe = 2;
                    PtrAndHandMem(&e, (*p)->elements, sizeof e);
                    (*p)->nbElements += 2;
                }
            }
            InvalideTempsElements(p, 0);
            ActualiseGroupesCroches(p, 0, (*p)->nbElements, 1, 1, 1);
            portees.push_back(p);
        }
        GetTabEltMesureVue(partition);
        fin = GetDebutMesure(partition, kMesures);
    }
    ~Page()
    {
        if (partition)
            DisposePartition(partition);
        if (port)
            TeloClosePortOffscreen(port);
    }
};

void BM_PageDePortees(benchmark::State &state)
{
    Page page;
    if (!page.port || page.portees.size() != kPortees) {
        state.SkipWithError("no page");
        return;
    }
    int32_t elements = 0;
    for (PorteeHdl p : page.portees)
        elements += (*p)->nbElements;
    for (auto _ : state) {
        EraseRect(&page.port->portRect);
        for (PorteeHdl p : page.portees)
            DessinePorteeAvecClip(p, nullptr, 0, page.fin, 0, 1, 1, 1, 0);
    }
    state.counters["elements"] = elements;
    state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_PageDePortees)->Unit(benchmark::kMillisecond);

// The page once, written where STAFFDRAWING_PAGE says (see above).
void EcritPageDemandee()
{
    const char *chemin = getenv("STAFFDRAWING_PAGE");
    if (!chemin || !*chemin)
        return;
    Page page;
    if (!page.port)
        return;
    EraseRect(&page.port->portRect);
    for (PorteeHdl p : page.portees)
        DessinePorteeAvecClip(p, nullptr, 0, page.fin, 0, 1, 1, 1, 0);
    std::vector<uint8_t> pixels((size_t)kLargeur * kHauteur * 4);
    OffscreenGetRawData(page.port, pixels.data());
    FILE *f = fopen(chemin, "wb");
    if (!f || fwrite(pixels.data(), 1, pixels.size(), f) != pixels.size() || fclose(f) != 0)
        fprintf(stderr, "cannot write %s\n", chemin);
}

// The reference: the same page's bytes cleared and copied once.
void BM_ReferencePageMemsetMemcpy(benchmark::State &state)
{
    const size_t taille = (size_t)kLargeur * kHauteur * 4;
    std::vector<uint8_t> page(taille), copie(taille);
    for (auto _ : state) {
        memset(page.data(), 0xFF, taille);
        memcpy(copie.data(), page.data(), taille);
        benchmark::DoNotOptimize(copie.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferencePageMemsetMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    EcritPageDemandee();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
