// Drawing the pages of a layout: the two-staff piano score of the layout
// benchmark, laid out on A4 at scale 0.7 into 90 pages, drawn page by page
// at 72 dpi into an offscreen in the layout view. The reference draws the
// same systems' staves with the staff-segment drawer alone, the part of the
// work every page repeats; the target is within 1.3 times of it.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MiseAJourPartition.h"
#include "PartitionPianoBenchSupport.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"

#include <benchmark/benchmark.h>

namespace {

// Sizes the search in Mesures: the first trial has 90 * 28 / 2 = 1260 bars, half the estimate, so
// the search climbs towards the page count.
enum { kPagesVoulues = 90, kMesuresParPage = 28 };

// A score laid out and ready to draw, with its offscreen. The destructor releases both, so an
// instance must not be copied.
struct Document {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    GrafPtr port = nullptr;
    int16_t pages = 0;

    explicit Document(int16_t mesures)
    {
        SetResolution(72);
        doc = AlloueDocument();
        partition = PartitionPianoBench(doc, mesures);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        // The bar starts and view tables are brought up to date here, before the layout is
        // computed from the score.
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        doc->natif.papierPerso = 1;
        doc->natif.rectPapier = FormatsPapier[0].papier;
        doc->natif.rectPage = FormatsPapier[0].page;
        ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        r->echelle = 0.7f;
        r->titres = 0;
        CalculeMiseEnPageDocument(doc);
        (*partition)->modeAffichage = kVueMiseEnPage;
        (*partition)->resolutionMiseEnPage = 72;
        pages = GetNbPages(partition);
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
        const Rect &papier = FormatsPapier[0].papier;
        // The offscreen holds a whole sheet in unscaled units: at scale 0.7 a paper side of 595
        // would need 850.
        port = CreeOffscreenProfondeur((int16_t)(papier.right / 0.7f), (int16_t)(papier.bottom / 0.7f), 32);
        doc->offscreenDocument = port;
        // The port stays current after construction; neither timed loop selects one.
        _SetPort(port);
    }
    ~Document()
    {
        // The document only borrows the port, so its pointer is cleared before the port is freed
        // and the document released.
        doc->offscreenDocument = nullptr;
        LibereOffscreen(&port);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
};

// Finds the bar count that fills the pages wanted, starting from an
// estimate, or 0.
int16_t Mesures()
{
    // -1 means not searched yet, 0 that no bar count fits. Both benchmarks share the result, as
    // each trial costs a full layout.
    static int16_t n = -1;
    if (n >= 0)
        return n;
    n = 0;
    // Trials run 1260, 1268, 1276 and so on up to 6996 bars, each building and releasing a
    // complete Document.
    for (int16_t essai = kPagesVoulues * kMesuresParPage / 2; essai < 7000; essai = (int16_t)(essai + 8)) {
        Document d(essai);
        if (d.pages == kPagesVoulues) {
            n = essai;
            break;
        }
        // The page count is taken to grow with the bars, so past 90 no later trial can match and
        // the result stays 0.
        if (d.pages > kPagesVoulues)
            break;
    }
    return n;
}

void BM_DessinPages(benchmark::State &state)
{
    if (!Mesures()) {
        state.SkipWithError("no bar count gives 90 pages");
        return;
    }
    Document d(Mesures());
    for (auto _ : state) {
        // MiseEnPagePage returns the next value of n, and 0 or less ends the pass. One iteration
        // thus draws the whole document, not one page.
        for (int16_t n = 1; n > 0;)
            n = MiseEnPagePage(d.doc, n, 1, d.pages);
        benchmark::ClobberMemory();
    }
    // kIsRate divides the total by the elapsed time: 10 iterations of 90 pages in 3 s would show
    // 300.
    state.counters["pages_per_s"] =
        benchmark::Counter((double)d.pages * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DessinPages)->Unit(benchmark::kMillisecond);

// Walks the same pages as BM_DessinPages but draws only the staves of the system elements, so one
// iteration of each covers the same document.
void BM_ReferenceSegmentsSystemes(benchmark::State &state)
{
    if (!Mesures()) {
        state.SkipWithError("no bar count gives 90 pages");
        return;
    }
    Document d(Mesures());
    for (auto _ : state) {
        for (int16_t i = 0; i < d.pages; i++) {
            PageMiseEnPage *p = GetPageMiseEnPage(d.partition, i);
            for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
                ElementPageMep *e = GetElementPage(p, k);
                if (e->genre != kElementSysteme)
                    continue;
                const uint32_t t0 = GetDebutMesure(d.partition, e->premiereMesure);
                // The system's time span ends where bar finMesure starts, so that bar itself is
                // left out.
                const uint32_t t1 = GetDebutMesure(d.partition, e->finMesure);
                for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                    // s points into the block behind the handle, so it holds only while that block
                    // stays in place.
                    const PorteeSysteme &s = ((PorteeSysteme *)*e->portees)[j];
                    PorteeHdl portee = GetPortee(d.partition, s.portee);
                    // A staff recurs in system after system, so its window rectangle is moved to
                    // the current system's before each draw.
                    SetRectFenetrePortee(portee, s.rectEcran.top, s.rectEcran.left, s.rectEcran.bottom,
                                         s.rectEcran.right);
                    DessineSegmentPortee(portee, &s.rectEcran, t0, t1, e->premiereMesure, e->premierSysteme, 0, 0,
                                         0, 1);
                }
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceSegmentsSystemes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
