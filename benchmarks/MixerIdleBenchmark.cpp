// One idle pass of both mixers over a score of 30 staves while the levels
// move: every strip of the full mixer (two meters each and the master
// strip) and every row of the compact mixer fed new levels, against
// painting the same lit segments as plain rectangles into the same
// windows, measured in the same run. "rapport" is the mixers' time over
// the plain rectangles' (2 at most wanted). The same pass over 10, 40 and
// 160 staves gives the growth with the score ("croissance": the time over
// that of 10 staves).
#include "BenchMainWindow.h"
#include "BreDocument.h"
#include "BreMixage.h"
#include "BreMixageComplet.h"
#include "BrePalettes.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Shapes.h"
#include "Windows.h"

#include "../tests/support/ModeleTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int16_t sPortees = 30;
SDoc *sDocument = nullptr;
DescripteurPalette *sComplet = nullptr, *sCompact = nullptr;
int sPasse = 0;
double sReference = 0; // the pass over 10 staves

// Levels that move at every pass: a slow wave per staff, 0..255.
int16_t Niveau(int staff, int canal, int passe)
{
    const double t = passe * 0.37 + staff * 0.91 + canal * 0.5;
    return (int16_t)(127.5 + 127.5 * std::sin(t));
}

void PasseMixages(int passe)
{
    const int16_t n = GetNbTranchesMixageComplet();
    for (int16_t i = 0; i < n; i++) {
        const int16_t v[4] = {Niveau(i, 0, passe), Niveau(i, 1, passe), 0, 0};
        DessineVuMetresTrancheMixage(i, v);
    }
    GrafPtr avant = qd.thePort;
    SetPortPalette(sCompact);
    for (int16_t r = 0; r < sPortees; r++)
        DessineVuMetreMixage(r, Niveau(r, 0, passe), Niveau(r, 1, passe), 0, 0);
    _SetPort(avant);
}

// The same lit segments, each a plain rectangle in one colour.
void PasseRectangles(int passe)
{
    const RGBColor vert = {0, 50000, 0}, noir = {0, 0, 0};
    GrafPtr avant = qd.thePort;
    SetPortPalette(sComplet);
    RGBForeColor(&vert);
    const int16_t n = GetNbTranchesMixageComplet(), segments = GetSegmentsMixageComplet();
    for (int16_t i = 0; i < n; i++)
        for (int16_t k = 0; k < 2; k++) {
            const EtatVuMetre *e = GetEtatVuMetreTranche(i, k);
            if (!e)
                continue;
            int32_t lit = (int32_t)Niveau(i, k, passe) * segments / 241;
            if (lit > segments - 1)
                lit = segments - 1;
            for (int16_t j = 0; j < lit; j++) {
                Rect s = e->bas;
                _OffsetRect(&s, 0, (int16_t)(-5 * j));
                PaintRect(&s);
            }
        }
    SetPortPalette(sCompact);
    for (int16_t r = 0; r < sPortees; r++)
        for (int16_t k = 0; k < 2; k++) {
            const int16_t lit = SegmentsVuMetreMixage(Niveau(r, k, passe));
            for (int16_t j = 0; j < lit; j++) {
                const int16_t g = (int16_t)(k == 0 ? 120 - 3 * j : 128 + 3 * j);
                Rect s = {(int16_t)(30 + 13 * r), g, (int16_t)(41 + 13 * r), (int16_t)(g + 2)};
                PaintRect(&s);
            }
        }
    RGBForeColor(&noir);
    _SetPort(avant);
}

double Chrono(void (*passe)(int), int fois)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < fois; k++)
        passe(sPasse++);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / fois;
}

// The score of the document gets n staves; both mixers show them.
bool Portees(int16_t n)
{
    if (sDocument->partitionCourante)
        DetachePartitionDocument(sDocument, sDocument->partitionCourante);
    PartitionDocumentQuatreQuatre(sDocument, 4, n);
    sPortees = n;
    InvalideMixageComplet(sDocument);
    RafraichitToutesPalettes();
    return GetNbTranchesMixageComplet() == n + 1 && GetDocumentMixage() == sDocument;
}

void RalentiMixages(benchmark::State &state)
{
    const int16_t n = (int16_t)state.range(0);
    if (!Portees(n)) {
        state.SkipWithError("the mixers do not show the score");
        return;
    }
    double mixages = 0, rectangles = 0;
    for (auto _ : state) {
        mixages = Chrono(PasseMixages, 200);
        rectangles = Chrono(PasseRectangles, 200);
    }
    if (n == 10)
        sReference = mixages;
    state.counters["mixages_us"] = mixages * 1e6;
    state.counters["rectangles_us"] = rectangles * 1e6;
    state.counters["rapport"] = rectangles > 0 ? mixages / rectangles : 0;
    state.counters["croissance"] = sReference > 0 ? mixages / sReference : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!StartBenchMainWindow(1600, 1000)) {
        fprintf(stderr, "no X server for the benchmark\n");
        return 1;
    }
    InitWindows();
    InitDialogs(nullptr);
    const std::string dossier = BREVANO_BUILD_DIR;
    if (OpenResFile((dossier + "/Rsrc/Tivane.rsr").c_str()) <= 0) {
        fprintf(stderr, "no Tivane.rsr in %s\n", dossier.c_str());
        return 1;
    }
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc) {
        fprintf(stderr, "no score window\n");
        return 1;
    }
    sDocument = doc;
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionDocumentQuatreQuatre(doc, 4, sPortees);
    _ShowWindow(GetDialogWindow(doc->dialogue));
    EnregistrePaletteMixage();
    EnregistrePaletteMixageComplete();
    sComplet = GetPaletteParId(kPaletteMixageComplete);
    sCompact = GetPaletteParId(kPaletteMixage);
    if (!sComplet || !sCompact) {
        fprintf(stderr, "the mixers are not registered\n");
        return 1;
    }
    // The full mixer wide enough for every strip in one row.
    sComplet->rectFenetre = Rect{40, 0, 440, 1500};
    sCompact->rectFenetre = Rect{460, 1200, 500, 1378};
    SetPalettesActivesDemarrage(1);
    OuvrePalette(sComplet, 0, 0, 0);
    OuvrePalette(sCompact, 0, 0, 0);
    RafraichitToutesPalettes();
    if (GetNbTranchesMixageComplet() != sPortees + 1 || GetDocumentMixage() != doc) {
        fprintf(stderr, "the mixers do not show the score: %d strips\n", GetNbTranchesMixageComplet());
        return 1;
    }
    // The 30 staves, then the growth at 1x, 4x and 16x.
    benchmark::RegisterBenchmark("RalentiMixages", RalentiMixages)->Arg(30)->Arg(10)->Arg(40)->Arg(160)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
