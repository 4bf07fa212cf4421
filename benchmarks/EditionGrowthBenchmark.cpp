// How the cost of one edit grows with the score: in the fugue of
// FugueBenchSupport.h repeated 4, 16 and 64 times, a note put over the
// first note of bar 1 of the soprano, then the update it asks for and the
// page layout after it, as the page view does before it draws again. The
// figure is time(64x) / time(16x): an edit whose cost is linear in the
// score gives 4 or less, the target is 4.5 or less. The reference, in the
// same run, is the bar layout alone over the same bars.
#include "BreDocumentNatifPane.h"
#include "FugueBenchSupport.h"

#include "ArithmetiqueMesures.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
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
        CalculeMiseEnPageDocument(doc);
    }
    ~Document()
    {
        if (doc) {
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
    }
};

void BM_EditionFugue(benchmark::State &state)
{
    Document d((int)state.range(0));
    if (!d.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    PartitionHdl partition = d.doc->partitionCourante;
    PorteeHdl soprano = (*partition)->portees[0];
    int k = 0;
    for (auto _ : state) {
        EltPortee note;
        InitElementPortee(soprano, &note, (int8_t)(76 + (k++ & 3)), 20160);
        benchmark::DoNotOptimize(InsereNote(soprano, &note, GetDebutMesure(partition, 1), true));
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        CalculeMiseEnPageDocument(d.doc);
    }
    state.counters["bars"] = (*partition)->nbMesures;
}
BENCHMARK(BM_EditionFugue)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReferenceLayoutMesuresEdition(benchmark::State &state)
{
    Document d((int)state.range(0));
    if (!d.doc) {
        state.SkipWithError("the fugue could not be imported");
        return;
    }
    PartitionHdl partition = d.doc->partitionCourante;
    for (auto _ : state) {
        RecalculeLayoutMesures(partition, (*partition)->tablesMesures[0], 0, (*partition)->nbMesures, 576, -1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceLayoutMesuresEdition)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
