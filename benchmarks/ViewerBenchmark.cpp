// The viewer's page view: one recorded page of the piano score (two staves,
// 28 bars) replayed into an 800 x 1000 page, smoothed at antialiasing 2
// against the same replay at antialiasing 1, in the same run ("rapport":
// 3 at most wanted); and a held scroll arrow paced by a host's idle turns
// (a wait of 5 ms each, as a host's event loop waits) for 60 steps' time
// (10 ticks each), down to the end of the page and held there: the
// processor time over the wall time
// ("part_processeur": 0.1 at most wanted, the tracking waiting for its
// ticks rather than spinning on them); and an idle turn following the
// playback with the keyboard panel and the lyrics view shown against the
// same turn with both hidden (the page view's play bar following
// instead), the processor time of a turn in the same run, turns paced as
// a host's every 10 ms ("rapport": 3 at most wanted).
#include "BreDocument.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "ColorManager.h"
#include "MiseAJourPartition.h"
#include "Offscreen.h"
#include "PartitionPianoBenchSupport.h"
#include "Pictures.h"
#include "PlugInDefilement.h"
#include "PlugInClavier.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "PlugInPage.h"
#include "PlugInParoles.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TimeManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

enum { kLargeurPage = 800, kHauteurPage = 1000, kPasDefiles = 60 };

// The score laid out on A4 at 72 dpi, page 1 recorded as the viewer keeps
// it, and the viewer's area fitted so that the page fills 800 x 1000.
struct Vue {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    GrafPtr port = nullptr;
    Handle image = nullptr;
    EtatPlugIn *etat = GetEtatPlugIn();

    Vue()
    {
        TeloInitColorManager();
        SetResolution(72);
        doc = AlloueDocument();
        partition = PartitionPianoBench(doc, 28);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        doc->natif.papierPerso = 1;
        // A paper of 800 x 1000 points: at 72 dpi the fitted page is
        // 800 x 1000 pixels.
        doc->natif.rectPapier = Rect{0, 0, kHauteurPage, kLargeurPage};
        doc->natif.rectPage = Rect{36, 36, kHauteurPage - 36, kLargeurPage - 36};
        CalculeMiseEnPageDocument(doc);
        (*partition)->modeAffichage = kVueMiseEnPage;
        (*partition)->resolutionMiseEnPage = 72;
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
        const Rect cadre = {0, 0, kHauteurPage, kLargeurPage};
        port = TeloCreatePortOffscreen(kLargeurPage + 40, kHauteurPage + 40, 32);
        doc->offscreenDocument = port;
        _SetPort(port);
        image = DessinePageDocumentInvisible(doc, 1, 0, &cadre);
        _SetPort(port);
        PlugInCreeInstance(nullptr);
        etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
        etat->rectPage = cadre;
        // Fit page with its 16-pixel margins round a page of 800 x 1000.
        const Rect zone = {0, 0, kHauteurPage + 34, kLargeurPage + 34};
        PlugInSetRect(&zone);
    }
    ~Vue()
    {
        etat->imagesPages[0] = nullptr;
        etat->document = nullptr;
        etat->suivi = nullptr;
        PlugInDisposeFenetre();
        if (image)
            KillPicture(image);
        _SetPort(nullptr);
        doc->offscreenDocument = nullptr;
        TeloClosePortOffscreen(port);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    void Rejoue(uint32_t antialiasing)
    {
        etat->antialiasing = antialiasing;
        etat->modeAjustement = kModeAjustementPage;
        Rect papier;
        PlugInDessinePage(etat, image, 0, &papier, false);
    }
};

Vue *sVue = nullptr;

void RejouePage(benchmark::State &state)
{
    const uint32_t niveau = (uint32_t)state.range(0);
    if (!sVue->image) {
        state.SkipWithError("no page recorded");
        return;
    }
    // The reference, the same page at antialiasing 1, in the same run.
    auto mesure = [](uint32_t a, int fois) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < fois; i++)
            sVue->Rejoue(a);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / fois;
    };
    double lisse = 0, reference = 0;
    for (auto _ : state) {
        lisse = mesure(niveau, 5);
        reference = mesure(1, 5);
    }
    const Rect &p = sVue->etat->pageCourante;
    state.counters["largeur"] = p.right - p.left;
    state.counters["hauteur"] = p.bottom - p.top;
    state.counters["ms"] = lisse * 1e3;
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["rapport"] = reference > 0 ? lisse / reference : 0;
}
BENCHMARK(RejouePage)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

double Processeur()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void FlecheTenue(benchmark::State &state)
{
    EtatPlugIn *etat = sVue->etat;
    etat->document = sVue->doc;
    etat->documentAffiche = etat->partitionMontree = 1;
    etat->imagesPages[0] = sVue->image;
    etat->antialiasing = 1;
    // A view a page wide and 300 pixels high on the page zoomed 10 times.
    const Rect zone = {0, 0, 300, kLargeurPage + 34};
    PlugInSetRect(&zone);
    double part = 0, mur = 0;
    int pas = 0;
    for (auto _ : state) {
        etat->positionV = 0;
        etat->zoom = 10.0f;
        etat->modeAjustement = kModeAjustementAucun;
        PlugInDoDraw(etat, true);
        PlugInCalculeDefilement(etat, true);
        Rect barre;
        PlugInGetRectBarre(etat, false, &barre);
        if (etat->maximumV <= 0 || EmptyRect(&barre)) {
            state.SkipWithError("the zoomed page does not scroll");
            break;
        }
        const double p0 = Processeur();
        const auto t0 = std::chrono::steady_clock::now();
        // The down arrow pressed, then held for 60 steps' time: it moves
        // down to the end and stays there.
        PlugInClickBarres(etat, Point{(int16_t)(barre.bottom - 5), (int16_t)(barre.left + 7)});
        const uint32_t debut = TickCount();
        int32_t avant = etat->positionV;
        pas = 0;
        while (TickCount() - debut < (uint32_t)(kPasDefiles * kPasDefilementTicks)) {
            PlugInSuitDefilement(etat, true);
            if (etat->positionV != avant) {
                avant = etat->positionV;
                pas++;
            }
            usleep(5000);
        }
        PlugInSuitDefilement(etat, false);
        mur = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        part = mur > 0 ? (Processeur() - p0) / mur : 0;
    }
    state.counters["pas_deplaces"] = pas;
    state.counters["fin"] = etat->positionV == etat->maximumV;
    state.counters["maximum"] = etat->maximumV;
    state.counters["mur_s"] = mur;
    state.counters["part_processeur"] = part;
}
BENCHMARK(FlecheTenue)->Iterations(1)->Unit(benchmark::kMillisecond);

// The upper staff sings a word a quarter note.
void AjouteParoles(PartitionHdl partition)
{
    PorteeHdl haut = (*partition)->portees[0];
    if ((*haut)->ligneParolesPresente)
        return;
    DefLigneTexte *l = &(*haut)->ligneTexte1;
    l->valeur32 = 3;
    l->hauteurRangee = 20;
    l->styleB.police = 3;
    l->styleB.taille = 12;
    (*haut)->ligneParolesPresente = 1;
    for (int16_t m = 0; m < (*partition)->nbMesures; m++)
        SetTexteElementPortee(haut, m, 0, 1, "Sing a song of six-pence, a pock-et", nullptr);
}

void TourIdleSuivi(benchmark::State &state)
{
    EtatPlugIn *etat = sVue->etat;
    SDoc *doc = sVue->doc;
    AjouteParoles(sVue->partition);
    etat->document = doc;
    etat->garderDocument = 1;
    etat->documentAffiche = etat->partitionMontree = 1;
    etat->imagesPages[0] = sVue->image;
    etat->antialiasing = 1;
    etat->zoom = 1.0f;
    etat->modeAjustement = kModeAjustementPage;
    etat->nbPorteesParoles = GetNbPorteesAvecParoles(doc);
    etat->vueParolesPresente = etat->nbPorteesParoles > 0;
    // A person's viewer: its title band, toolbar and time bar shown, the
    // time bar over the score's 28 bars of 2 seconds.
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 1;
    etat->dureeJouee = 28 * 2000;
    const Rect zone = {0, 0, 600, kLargeurPage + 34};
    PlugInSetRect(&zone);
    if (!etat->vueParolesPresente) {
        state.SkipWithError("the score has no lyrics");
        return;
    }
    const int32_t noire = 40320, parTour = noire / 50; // 100 turns a second at 120 a minute
    // n turns from bar 5 on (the strip's staff scrolling under its cursor),
    // a host's turn every 10 ms, the panels shown or not: processor seconds
    // per turn.
    const int32_t debut = 4 * 4 * noire;
    int deplacements = 0;
    uint32_t bandes = 0;
    auto tours = [&](bool montres, int n) {
        const uint32_t bandesAvant = PlugInGetNbDessinsBandeChant();
        etat->clavierMontre = montres;
        etat->vueParolesActive = montres;
        PlugInRazClavier(etat);
        PlugInDisposeParoles(etat);
        if (montres)
            PlugInPlaceClavier(etat);
        PlugInDoDrawAll(etat);
        PlugInSetJoue(etat);
        double processeur = 0;
        for (int i = 0; i < n; i++) {
            usleep(10000);
            const double p0 = Processeur();
            const int32_t t = debut + i * parTour;
            doc->positionReprise = t;
            // A note struck each quarter on the keyboard's keys.
            if (montres && i % 25 == 0)
                PlugInSetNoteOnClavier(etat, 0, (int16_t)(60 + (i / 25) % 12), -1, 100, 0);
            const Rect avant = etat->rectCurseur;
            PlugInTacheIdle(etat);
            if (montres)
                PlugInAnimeClavierA(etat, INT32_MAX / 2, TickCount());
            else
                deplacements += !_EqualRect(&avant, &etat->rectCurseur);
            processeur += Processeur() - p0;
        }
        if (montres)
            bandes = PlugInGetNbDessinsBandeChant() - bandesAvant;
        PlugInSetJoue(nullptr);
        return processeur / n;
    };
    double montres = 0, caches = 0;
    for (auto _ : state) {
        caches = tours(false, 400);
        montres = tours(true, 400);
    }
    Rect texte;
    PlugInRectParolesVue(etat, &texte);
    state.counters["texte_haut"] = texte.bottom - texte.top;
    state.counters["barre_deplacee"] = deplacements;
    state.counters["bandes"] = bandes;
    state.counters["ms_montres"] = montres * 1e3;
    state.counters["ms_caches"] = caches * 1e3;
    state.counters["rapport"] = caches > 0 ? montres / caches : 0;
    etat->clavierMontre = etat->vueParolesActive = etat->vueParolesPresente = 0;
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
    PlugInDisposeParoles(etat);
    doc->positionReprise = 0;
}
BENCHMARK(TourIdleSuivi)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The toolbox's own files (the bands' fonts and theme) beside the
    // program.
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    setenv("WTELO", (std::string(binaire ? binaire : BREVANO_BUILD_DIR) + "/Wtelo").c_str(), 1);
    TeloStartTimer1000();
    benchmark::Initialize(&argc, argv);
    Vue vue;
    sVue = &vue;
    benchmark::RunSpecifiedBenchmarks();
    sVue = nullptr;
    benchmark::Shutdown();
    return 0;
}
