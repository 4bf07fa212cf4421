// How the MusicXML import's cost grows with the score: the fugue of
// FugueBenchSupport.h (four parts of 30 bars with repeats, endings, a segno,
// double and final bar lines, each copy on a new page) repeated 4, 16 and
// 64 times and imported whole (ChargeMusicXML), without and with dynamics
// marks and hairpins. The figures are time(64x) / time(16x): linear import
// gives 4, the target is 4.5 or less.
// The reference, in the same run, is the parse of the same bytes into the
// element tree alone (XMLParseTree), linear by construction. The figures
// are taken from the BM_Croissance runs, which import the 16x and the 64x
// scores turn about (CroissanceAlternee.h), so that a busy machine loads
// both alike.
#include "BreDocumentNatifPane.h"
#include "CroissanceAlternee.h"
#include "FugueBenchSupport.h"
#include "ImportBenchSupport.h"

#include "BreXMLArbre.h"
#include "Preferences.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

Handle Octets(int copies, bool nuances = false)
{
    static std::map<std::pair<int, bool>, Handle> octets;
    Handle &h = octets[{copies, nuances}];
    if (!h) {
        const std::string xml = fugue_bench::MusicXMLFugue(copies, nuances);
        h = NewHandleMem((Size)xml.size(), TELO_FOURCC('f', 'u', 'g', 'u'));
        if (h)
            memcpy(*h, xml.data(), xml.size());
    }
    return h;
}

void ImporteFugue(benchmark::State &state, bool nuances)
{
    InitPreferences();
    Handle h = Octets((int)state.range(0), nuances);
    if (!h) {
        state.SkipWithError("no memory for the score");
        return;
    }
    import_bench::ImporteChaqueTour(
        state, "bars",
        [h](SDoc *doc) { return ChargeMusicXML(doc, h) ? import_bench::kImporte : import_bench::kEchec; },
        [](PartitionHdl p) { return (*p)->nbMesures; });
}

void BM_ImportMusicXMLFugue(benchmark::State &state) { ImporteFugue(state, false); }
BENCHMARK(BM_ImportMusicXMLFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// The same with a dynamics mark every third bar and a hairpin every sixth
// in each voice: the import builds the staves' dynamics curves.
void BM_ImportMusicXMLFugueNuances(benchmark::State &state) { ImporteFugue(state, true); }
BENCHMARK(BM_ImportMusicXMLFugueNuances)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// 64x / 16x, the two sizes imported turn about.
void CroissanceImport(benchmark::State &state, bool nuances)
{
    InitPreferences();
    Handle petit = Octets(16, nuances), grand = Octets(64, nuances);
    if (!petit || !grand) {
        state.SkipWithError("no memory for the score");
        return;
    }
    croissance_alternee::Alterne(state, 16, 64, [&](int copies) {
        SDoc *doc = AlloueDocument();
        const bool ok = doc && ChargeMusicXML(doc, copies == 16 ? petit : grand);
        if (doc)
            LibereDocumentNatif(doc);
        return ok;
    });
}
void BM_CroissanceImportMusicXMLFugue(benchmark::State &state) { CroissanceImport(state, false); }
BENCHMARK(BM_CroissanceImportMusicXMLFugue)->Iterations(9)->Unit(benchmark::kMillisecond);
void BM_CroissanceImportMusicXMLFugueNuances(benchmark::State &state) { CroissanceImport(state, true); }
BENCHMARK(BM_CroissanceImportMusicXMLFugueNuances)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ReferenceArbreXMLFugue(benchmark::State &state)
{
    Handle h = Octets((int)state.range(0));
    if (!h) {
        state.SkipWithError("no memory for the score");
        return;
    }
    for (auto _ : state) {
        char erreur[256] = "";
        XMLDocument *arbre = XMLParseTree(h, nullptr, erreur, 1);
        benchmark::DoNotOptimize(arbre);
        XMLFreeTree(arbre);
    }
}
BENCHMARK(BM_ReferenceArbreXMLFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
