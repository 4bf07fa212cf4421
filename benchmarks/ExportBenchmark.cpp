// The fugue of FugueBenchSupport.h (four voices with repeats, endings and
// texts) twice, about 120 pages of 50 x 70 mm at 100 dpi, exported as
// one EPS document and as one SVG document, against the reference measured
// in the same run: the layout and the recording of every page alone
// (EnregistrePageApercu, no writer). "rapport" is an export's time over the
// reference's (EPS 2 at most wanted, SVG 3).
#include "DossierTemporaireBench.h"
#include "FugueBenchSupport.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreExportGraphique.h"
#include "BreImpression.h"
#include "Preferences.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "../tests/support/ModeleTestSupport.h"
#include "FontRegistry.h"
#include "SPOLMUSI.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Width and height are in tenths of a millimetre: 500 x 700 is 50 x 70 mm, which at 100 dpi comes
// to about 197 x 276 pixels a page.
enum { kLargeur = 500, kHauteur = 700, kResolution = 100, kCopies = 2 };

double Secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The build's music font and DejaVu through a private fontconfig file.
void PrepareFontes()
{
    // Each benchmark builds its own Partition90, but the fonts belong to the process, so only the
    // first call does the work.
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::string conf = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/export-fonts.conf";
    FILE *f = fopen(conf.c_str(), "w");
    if (f) {
        fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%s/Fonts</dir>\n"
                   "<dir>/usr/share/fonts/truetype/dejavu</dir>\n</fontconfig>\n",
                bin ? bin : BREVANO_BUILD_DIR);
        fclose(f);
        // Must precede TeloGetFontList: fontconfig takes its configuration from this variable when
        // it starts up, and a later change would not reach a list already built. If the file could
        // not be opened, the variable is left alone and the usual configuration serves.
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    TeloGetFontList();
    InitPoliceMusique();
}

struct Partition90 {
    SDoc *doc = nullptr;
    std::string dossier;
    Partition90()
    {
        std::string modele = DossierTemporaireBench() + "/exportbenchXXXXXX";
        // mkdtemp writes the chosen name over the six X's in modele's own buffer, so c_str() then
        // gives the real folder. On failure the exports go straight into the common temporary
        // folder.
        dossier = mkdtemp(&modele[0]) ? modele.c_str() : DossierTemporaireBench();
        InitPreferences();
        Prefs.ModeAppercu = 0;
        // The EPS writer reads its prolog from the build's Data folder.
        FixeDossierInstallation(BREVANO_BUILD_DIR "/");
        SetDpiEcran(72);
        PrepareFontes();
        SetResolution(72);
        doc = fugue_bench::DocumentFugue(kCopies);
        // doc stays null when the import fails; the benchmarks test it before timing anything.
        if (!doc)
            return;
        PartitionHdl partition = doc->partitionCourante;
        GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.0f;
        // Done here, before any clock starts, so that neither the reference nor an export pays for
        // this first update.
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    }
    ~Partition90()
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
};

struct Reference {
    int16_t pages = 0;
};

// Lays out and records every page with no writer behind it. The page count goes back both as the
// result and through donnees, which must point to a Reference.
int16_t CorpsReference(SDoc *doc, void *donnees)
{
    PageSetup infos[2] = {};
    infos[0].resolutionH = infos[0].resolutionV = kResolution;
    GetRectExportGraphique(kLargeur, kHauteur, kResolution, &infos[0].page);
    infos[1] = infos[0];
    // Drops the layout already held, so that the reference's time includes making it again.
    InvalideMiseEnPageDocument(doc);
    PageSetup comptage[2] = {infos[0], infos[1]};
    // A first call for page 9999 serves to count: a negative result is minus the number of pages,
    // so -120 gives n = 120, and anything else counts as one page. The calls below then pass the
    // true total. Each call gets its own copy of the setup, so nothing written into one reaches
    // the next.
    const int16_t r = EnregistrePageApercu(doc, nullptr, comptage, DessinePageImpressionVue, GetReglagesPage, 9999, 9999);
    const int16_t n = (int16_t)(r < 0 ? -r : 1);
    for (int16_t p = 1; p <= n; p++) {
        PageSetup page[2] = {infos[0], infos[1]};
        EnregistrePageApercu(doc, nullptr, page, DessinePageImpressionVue, GetReglagesPage, p, n);
    }
    KillPicturePreview();
    ((Reference *)donnees)->pages = n;
    return n;
}

double TempsReference(Partition90 &s, int16_t *pages)
{
    Reference r;
    const auto debut = std::chrono::steady_clock::now();
    ExecuteHorsVue(s.doc, CorpsReference, &r);
    *pages = r.pages;
    return Secondes(std::chrono::steady_clock::now() - debut);
}

void Exporte(benchmark::State &state, int32_t format)
{
    Partition90 s;
    if (!s.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    int16_t pages = 0;
    // Measured once, on the same document and before the loop, so it stays out of the time the
    // library reports.
    const double reference = TempsReference(s, &pages);
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        char chemin[800];
        snprintf(chemin, sizeof chemin, "%s/Song", s.dossier.c_str());
        const auto t = std::chrono::steady_clock::now();
        if (!DoExportGraphiqueCustom(s.doc, format, kLargeur, kHauteur, kResolution, chemin, 1, 9999, 0, 0))
            state.SkipWithError("the export failed");
        total += Secondes(std::chrono::steady_clock::now() - t);
        n++;
    }
    state.counters["pages"] = pages;
    // Mean export time over the reference: one export of 3 s against a reference of 2 s gives 1.5.
    // The test avoids dividing by zero when no pass ran.
    if (n > 0 && reference > 0)
        state.counters["rapport"] = total / (double)n / reference;
}

void ReferencePages(benchmark::State &state)
{
    Partition90 s;
    if (!s.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    int16_t pages = 0;
    for (auto _ : state)
        TempsReference(s, &pages);
    state.counters["pages"] = pages;
}

void ExportEPS(benchmark::State &state) { Exporte(state, kExportEPS); }
void ExportSVG(benchmark::State &state) { Exporte(state, kExportSVG); }

} // namespace

// One pass each, fixed so that the library does not repeat a run over the whole score to fill its
// minimum time.
BENCHMARK(ReferencePages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportEPS)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportSVG)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
