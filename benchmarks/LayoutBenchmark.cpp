// The page layout of a document: a two-staff piano score of 4/4 bars, eighths
// over quarter chords under a brace (PartitionPianoBenchSupport.h), laid out on
// A4 at scale 0.7 into 90 pages by the document's layout computation (the
// layout at 576 units per inch, then the table at 72). The reference is the
// bar layout alone over the same bars, the part of the work every system
// repeats. Pages per second are reported as a counter; the target is 100 or
// more.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "PartitionPianoBenchSupport.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

enum { kPagesVoulues = 90 };

struct Document {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;

    explicit Document(int16_t mesures)
    {
        doc = AlloueDocument();
        partition = PartitionPianoBench(doc, mesures);
        doc->partitionCourante = partition;
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        doc->natif.papierPerso = 1;
        doc->natif.rectPapier = FormatsPapier[0].papier;
        doc->natif.rectPage = FormatsPapier[0].page;
        ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        r->echelle = 0.7f;
        r->titres = 0;
    }
    ~Document()
    {
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    int16_t Pages()
    {
        CalculeMiseEnPageDocument(doc);
        return (int16_t)(GetTailleHandle((*partition)->miseEnPage) / (Size)sizeof(PageMiseEnPage));
    }
};

// The bar count that fills exactly the pages wanted, or 0.
int16_t MesuresPourPages(int16_t pages)
{
    int16_t bas = 1, haut = 7000;
    while (bas < haut) {
        const int16_t milieu = (int16_t)((bas + haut) / 2);
        Document d(milieu);
        if (d.Pages() < pages)
            bas = (int16_t)(milieu + 1);
        else
            haut = milieu;
    }
    Document d(bas);
    return d.Pages() == pages ? bas : 0;
}

int16_t Mesures()
{
    static const int16_t n = MesuresPourPages(kPagesVoulues);
    return n;
}

void BM_MiseEnPageDocument(benchmark::State &state)
{
    if (!Mesures()) {
        state.SkipWithError("no bar count gives 90 pages");
        return;
    }
    Document d(Mesures());
    if (d.Pages() != kPagesVoulues) {
        state.SkipWithError("the layout does not give 90 pages");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Pages());
    state.counters["pages_per_s"] =
        benchmark::Counter((double)kPagesVoulues * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MiseEnPageDocument)->Unit(benchmark::kMillisecond);

void BM_ReferenceLayoutMesures(benchmark::State &state)
{
    if (!Mesures()) {
        state.SkipWithError("no bar count gives 90 pages");
        return;
    }
    Document d(Mesures());
    Handle table = (*d.partition)->tablesMesures[0];
    for (auto _ : state) {
        RecalculeLayoutMesures(d.partition, table, 0, Mesures(), 576, -1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceLayoutMesures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
