// How the cost of drawing and exporting pages grows with the score: the
// fugue of FugueBenchSupport.h (four voices with repeats, endings, a segno,
// double and final bar lines and texts, each copy on a new page) repeated
// 4, 16 and 64 times, laid out on A4 and exported as EPS pages and as one
// PDF. The figure is time(64x) / time(16x): linear drawing gives 4, the
// target is 4.5 or less. The reference, in the same run, is the page
// layout alone of the same score, linear by the layout benchmark.
#include "BreDocument.h"
#include "FugueBenchSupport.h"
#include "PolicesProgrammeBenchSupport.h"

#include "BreDossiers.h"
#include "BreExportGraphique.h"
#include "Preferences.h"
#include "SMISEPAG.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Dossier()
{
    static std::string dossier;
    if (dossier.empty()) {
        std::string modele = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/exportgrowthXXXXXX";
        std::vector<char> m(modele.begin(), modele.end());
        m.push_back(0);
        dossier = mkdtemp(m.data()) ? m.data() : "/tmp";
    }
    return dossier;
}

SDoc *Document(int copies)
{
    InitPreferences();
    Prefs.ModeAppercu = 0;
    // The EPS writer reads its prolog from the build's Data folder.
    FixeDossierInstallation(BREVANO_BUILD_DIR "/");
    polices_programme_bench::PreparePolicesProgramme();
    SDoc *doc = fugue_bench::DocumentFugue(copies);
    if (!doc)
        return nullptr;
    doc->natif.papierPerso = 1;
    doc->natif.rectPapier = FormatsPapier[0].papier;
    doc->natif.rectPage = FormatsPapier[0].page;
    return doc;
}

void Libere(SDoc *doc)
{
    LibereMiseEnPage(doc->partitionCourante);
    LibereDocumentNatif(doc);
}

void Exporte(benchmark::State &state, int32_t format)
{
    SDoc *doc = Document((int)state.range(0));
    if (!doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    char chemin[800];
    snprintf(chemin, sizeof chemin, "%s/fugue", Dossier().c_str());
    for (auto _ : state)
        if (!DoExportGraphiqueCustom(doc, format, 2100, 2970, 72, chemin, 1, 9999, 0, 0)) {
            state.SkipWithError("the export failed");
            break;
        }
    state.counters["pages"] = (double)(GetTailleHandle((*doc->partitionCourante)->miseEnPage) / (Size)sizeof(PageMiseEnPage));
    Libere(doc);
}

void BM_ExportEPSFugue(benchmark::State &state) { Exporte(state, kExportEPS); }
void BM_ExportPDFFugue(benchmark::State &state) { Exporte(state, kExportPDF); }
BENCHMARK(BM_ExportEPSFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPDFFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceMiseEnPageFugue(benchmark::State &state)
{
    SDoc *doc = Document((int)state.range(0));
    if (!doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    for (auto _ : state)
        CalculeMiseEnPageDocument(doc);
    Libere(doc);
}
BENCHMARK(BM_ReferenceMiseEnPageFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
