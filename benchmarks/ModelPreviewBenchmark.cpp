// The model chooser's page preview: a one-page model, loaded and laid out
// once as the chooser does when a model is selected, its page recorded as a
// picture, played off screen at three times the sheet's size and reduced
// onto the sheet in the preview's area of an offscreen at every drawing. The
// reference records the same page as a picture alone; the preview is within
// 2 times of it.
#include "DossierTemporaireBench.h"
#include "ApercuPage.h"
#include "BREPOBJ.h"
#include "BreChoixModele.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreModeles.h"
#include "MetriquesPortee.h"
#include "Pictures.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "QuickDraw.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A piano model of 16 bars, written and loaded as a new score from it.
struct Apercu {
    SDoc *doc = nullptr;
    GrafPtr port = nullptr;
    Rect page = {0, 0, 0, 0};

    Apercu()
    {
        SetResolution(72);
        std::string modele = DossierTemporaireBench() + "/modelpreviewXXXXXX";
        const int fd = mkstemp(&modele[0]);
        if (fd >= 0)
            close(fd);
        SDoc *source = AlloueDocument();
        PartitionHdl partition = NouvellePartition(source);
        AjouteMesuresTableCourante(partition, 16);
        (*partition)->nbMesures = 16;
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < 16; i++)
            InitSignatureMesure(&t[i].signature, 4, 4);
        RenumeroteMesures(partition);
        for (int16_t cle : {1, 2})
            AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, cle, 1));
        SauveDocumentNatifChemin(source, modele.c_str(), kVersionFormatPlusRecente, false);
        LibereDocumentNatif(source);
        doc = CreeDocumentInvisible();
        if (!doc || !ChargeModeleDocument(doc, modele.c_str(), 0, 1)) {
            doc = nullptr;
        }
        unlink(modele.c_str());
        port = CreeOffscreenProfondeur(440, 400, 32);
        _SetPort(port);
        int16_t nb = 0;
        if (doc)
            PrepareDocumentInvisible(doc, &page, &nb);
    }
    ~Apercu()
    {
        if (doc)
            DisposeDocumentInvisible(doc);
        LibereOffscreen(&port);
    }
};

void BM_PageEnregistree(benchmark::State &state)
{
    Apercu a;
    if (!a.doc) {
        state.SkipWithError("the model did not load");
        return;
    }
    for (auto _ : state) {
        Handle image = DessinePageDocumentInvisible(a.doc, 1, 0, &a.page);
        benchmark::DoNotOptimize(image);
        if (image)
            KillPicture(image);
        _SetPort(a.port);
    }
}
BENCHMARK(BM_PageEnregistree)->Unit(benchmark::kMillisecond);

void BM_ApercuModele(benchmark::State &state)
{
    Apercu a;
    if (!a.doc) {
        state.SkipWithError("the model did not load");
        return;
    }
    const Rect zone = {16, 16, 384, 424};
    for (auto _ : state)
        benchmark::DoNotOptimize(DessineApercuPage(a.doc, 1, &a.page, &zone));
}
BENCHMARK(BM_ApercuModele)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
