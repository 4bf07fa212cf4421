// Loading a staff whose every note carries a mark against loading the same
// notes without marks: the attachment table fills in linear time, so the
// marked staff costs only what its attachment records add to read.
#include "DossierTemporaireBench.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

namespace {


std::string gDossier;

int RetireEntree(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }

void RetireDossier() { nftw(gDossier.c_str(), RetireEntree, 16, FTW_DEPTH | FTW_PHYS); }

// A document of one staff holding n sixteenth notes (n / 16 bars of 4/4),
// each with a mark when asked; saved once into a private folder.
std::string FichierNotes(int32_t nbNotes, bool marquees)
{
    if (gDossier.empty()) {
        std::string modele = DossierTemporaireBench() + "/brevano-bench-XXXXXX";
        if (!mkdtemp(&modele[0]))
            return "";
        gDossier = modele.c_str();
        // The settings folder the file layer locates goes there too.
        setenv("HOME", gDossier.c_str(), 1);
        atexit(RetireDossier);
    }
    const std::string chemin =
        gDossier + "/" + std::to_string(nbNotes) + (marquees ? "-marquees.zel" : "-simples.zel");
    if (access(chemin.c_str(), F_OK) == 0)
        return chemin;
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = NouvellePartition(doc);
    const int16_t mesures = nbNotes / 16;
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    RenumeroteMesures(partition);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    RetailleHandle((*portee)->elements, (Size)nbNotes * (Size)sizeof(EltPortee));
    for (int32_t i = 0; i < nbNotes; i++)
        InitElement(&((EltPortee *)*(*portee)->elements)[i], (int8_t)(48 + i % 24), 10080);
    (*portee)->nbElements = nbNotes;
    InvalideTempsElements(portee, 0);
    if (marquees)
        for (int32_t i = 0; i < nbNotes; i++)
            AjouteMarqueElement(portee, i, 51, 0, 0, 0, false);
    SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false);
    LibereDocumentNatif(doc);
    return chemin;
}

void Charge(benchmark::State &state, bool marquees)
{
    const int32_t nbNotes = (int32_t)state.range(0);
    const std::string chemin = FichierNotes(nbNotes, marquees);
    for (auto _ : state) {
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        if (!doc) {
            state.SkipWithError("the document did not load");
            break;
        }
        PorteeHdl portee = (*doc->partitionCourante)->portees[0];
        benchmark::DoNotOptimize((*portee)->nbAttributs);
        LibereDocumentNatif(doc);
    }
    state.SetItemsProcessed(state.iterations() * nbNotes);
}

void BM_ChargeNotesSansMarques(benchmark::State &state) { Charge(state, false); }
void BM_ChargeNotesMarquees(benchmark::State &state) { Charge(state, true); }

} // namespace

// 8000 and 32000 notes: the time of a marked staff grows with its size.
BENCHMARK(BM_ChargeNotesSansMarques)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargeNotesMarquees)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
