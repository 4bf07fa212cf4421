// How the page layout's cost grows with the score: the fugue of
// FugueBenchSupport.h (four voices, 30 bars with repeats, endings, a segno,
// double and final bar lines, each copy on a new page) repeated 4, 16 and
// 64 times and laid out into pages on A4 by the document's layout
// computation. The figure is time(64x) / time(16x): linear layout gives 4,
// the target is 4.5 or less. The reference, in the same run, is the bar
// layout alone over the same bars (one pass over the table), which is
// linear by construction. The figure is taken from BM_CroissanceMiseEnPage,
// which lays out the 16x and the 64x scores turn about
// (CroissanceAlternee.h), so that a busy machine loads both alike.
#include "BreDocument.h"
#include "CroissanceAlternee.h"
#include "FugueBenchSupport.h"

#include "MiseAJourPartition.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

struct Document {
    SDoc *doc = nullptr;

    explicit Document(int copies)
    {
        doc = fugue_bench::DocumentFugue(copies);
        if (!doc)
            return;
        doc->natif.papierPerso = 1;
        doc->natif.rectPapier = FormatsPapier[0].papier;
        doc->natif.rectPage = FormatsPapier[0].page;
    }
    ~Document()
    {
        if (doc) {
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
    }
    int32_t Pages()
    {
        CalculeMiseEnPageDocument(doc);
        return (int32_t)(GetTailleHandle((*doc->partitionCourante)->miseEnPage) / (Size)sizeof(PageMiseEnPage));
    }
};

void BM_MiseEnPageFugue(benchmark::State &state)
{
    Document d((int)state.range(0));
    if (!d.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    int32_t pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = d.Pages());
    state.counters["pages"] = pages;
    state.counters["bars"] = (*d.doc->partitionCourante)->nbMesures;
}
BENCHMARK(BM_MiseEnPageFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceLayoutMesuresFugue(benchmark::State &state)
{
    Document d((int)state.range(0));
    if (!d.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    PartitionHdl partition = d.doc->partitionCourante;
    Handle table = (*partition)->tablesMesures[0];
    for (auto _ : state) {
        RecalculeLayoutMesures(partition, table, 0, (*partition)->nbMesures, 576, -1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceLayoutMesuresFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// 64x / 16x, the two sizes laid out turn about.
void BM_CroissanceMiseEnPage(benchmark::State &state)
{
    Document petit(16), grand(64);
    if (!petit.doc || !grand.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    croissance_alternee::Alterne(state, 16, 64, [&](int copies) {
        benchmark::DoNotOptimize((copies == 16 ? petit : grand).Pages());
        return true;
    });
}
BENCHMARK(BM_CroissanceMiseEnPage)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
