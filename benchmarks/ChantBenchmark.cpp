// Sung staves computed before playback: a song of three minutes at 120 bpm
// whose staves each sing a syllable on every quarter note, with the
// installed languages and the default voice, everything synthesised before
// the music starts (deferred start 0), as Space does it. The reference is
// the song's own duration: "temps_reel" is seconds of song computed per
// second of processor time, 20 or more for four sung staves; one staff
// beside it. "niveau_dbfs" is the first staff's level over the song, to
// show that it sang.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreChantLecture.h"
#include "BreChantPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreOrdreJeu.h"
#include "BreRessources.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
#include "CantolinRendu.h"
#include "Flux.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <benchmark/benchmark.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const int16_t kMesures = 90; // 3 minutes of 4/4 at 120 bpm

void AjouteNote(PorteeHdl portee, int8_t hauteur, uint32_t duree)
{
    EltPortee e;
    InitElement(&e, hauteur, duree);
    e.velocite = 90;
    PtrAndHandMem(&e, (*portee)->elements, sizeof e);
    (*portee)->nbElements++;
}

// Each staff a line of its own: four quarters a bar over a fifth, the
// lyrics a syllable a note.
PartitionHdl Chanson(SDoc *doc, int16_t portees)
{
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, kMesures);
    (*partition)->nbMesures = kMesures;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < kMesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    (*partition)->tempo = 120;
    static const char *const kSyllabes[4] = {"la ", "li ", "lo ", "lu "};
    for (int16_t s = 0; s < portees; s++) {
        PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
        (*p)->hauteur = 80;
        (*p)->ligneBase = 40;
        std::string paroles;
        for (int16_t m = 0; m < kMesures; m++)
            for (int k = 0; k < 4; k++) {
                AjouteNote(p, (int8_t)(60 + 4 * s + (k * 2 + m) % 7), (uint32_t)kTicksNoire);
                paroles += kSyllabes[(k + s) % 4];
            }
        InvalideTempsElements(p, 0);
        (*p)->champVoix = 1;
        DefLigneTexte *d = &(*p)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*p)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(p, 1, paroles.c_str(), (int32_t)paroles.size());
        EnsureParamVoixPortee(p);
        ((ParamVoix *)*(*p)->reglagesVoix)->timeShiftMax = 0.0f;
    }
    return partition;
}

void PrecalculChant(benchmark::State &state)
{
    char ici[4096];
    if (!getcwd(ici, sizeof ici)) {
        state.SkipWithError("no current folder");
        return;
    }
    // The installation as the program has it: its resource files and
    // English kit, the singer's languages and default voice.
    FixeDossierInstallation(BREVANO_BUILD_DIR "/");
    OuvreFichiersRessources();
    SetLangueInterface(1);
    if (!OuvreKitLangue()) {
        state.SkipWithError("the English kit is not installed in the build");
        return;
    }
    UtiliseFichierLangue();
    ChargeLangues();
    InitChantDefaut();
    if (chdir(ici) != 0 || !IsVoixDefautChargee() || GetNbLangues() < 1) {
        state.SkipWithError("the singer's languages or default voice are not installed in the build");
        return;
    }
    Prefs.CantolinActivate = 1;
    Prefs.CantolinDeffered = 0;
    srand(5);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Chanson(doc, (int16_t)state.range(0));
    const double secondes = TicksToMs(partition, (uint32_t)GetDernierTempsSequence(partition), true) / 1000.0;
    for (auto _ : state) {
        InvalideChantPartition(partition);
        if (PrepareChantLecture(partition, false) != 1) {
            state.SkipWithError("playback refused");
            break;
        }
        benchmark::DoNotOptimize((*(*partition)->portees[0])->fluxChant);
    }
    state.counters["temps_reel"] = benchmark::Counter(secondes * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["secondes_chanson"] = secondes;
    // What was computed is heard: the first staff's level over the song.
    const int16_t flux = (*(*partition)->portees[0])->fluxChant;
    std::vector<int16_t> e(flux ? GetTailleFlux(flux) : 0);
    if (!e.empty())
        ReadFluxNatifPosition(flux, 0, e.data(), (int32_t)e.size());
    double carre = 0;
    for (int16_t x : e)
        carre += (double)x * x;
    state.counters["niveau_dbfs"] = e.empty() || carre == 0 ? -200.0 : 20 * log10(sqrt(carre / (double)e.size()) / 32768);
    TermineSyntheseChant();
    LibereDocumentNatif(doc);
    LibereLangues();
}

} // namespace

BENCHMARK(PrecalculChant)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
