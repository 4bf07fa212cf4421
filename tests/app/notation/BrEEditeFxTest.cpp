// The effects editor: the value mapping of its graphs, the handlers' drags
// (bands swept, LFO limits, the shortest period), the look of the panel in
// offscreen pictures, and the real dialog 10000 played from its loop:
// typed values clamped, Cancel giving the record back byte for byte, Copy
// and Paste, the help of a variant without rows, the chain's squares, the
// bare-block mode and missing resources.
#include "BrEEditeFx.h"
#include "BrEEditeFxGraphes.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreOuvreSauve.h"
#include "BreMarquesEffets.h"
#include "ChildProcess.h"
#include "ConfigNumerique.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "PresetsFx.h"
#include "QuickDraw.h"
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BrePlayKit.h"
#include "LectureTestSupport.h"
#include "MainWindowTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace br_e_edite_fx_test {

using namespace etapes_dialogue;

namespace {

ObjetFX NouvelFx()
{
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    InitParamFx(&fx.parametres);
    snprintf(fx.nom, sizeof fx.nom, "Hall");
    snprintf(fx.commentaire, sizeof fx.commentaire, "A large hall");
    fx.etendue = LongRect{40320, 80640, -40, -8};
    fx.affiche = 1;
    return fx;
}

LigneParamFx *Lignes(int16_t genre, int32_t variante)
{
    LigneParamFx *l = GetLignesFx(genre, variante);
    EXPECT_NE(l, nullptr);
    return l;
}

} // namespace

// ---- Mapping and handlers ---------------------------------------------------

TEST(MappageFx, ValuesAndPixelsMapLinearlyAndTruncate)
{
    struct Cas {
        int16_t v, min, max, etendue;
        int32_t pixel;
    };
    for (const Cas &c : std::vector<Cas>{{30, 0, 100, 200, 60}, {0, 0, 100, 200, 0}, {100, 0, 100, 200, 200},
                                          {-24, -24, 24, 48, 0}, {1, 0, 3, 10, 3}, {50, 50, 50, 10, 0}})
        EXPECT_EQ(ValeurVersPixel(c.v, c.min, c.max, c.etendue), c.pixel) << c.v << " in " << c.min << ".." << c.max;
    EXPECT_EQ(PixelVersValeur(61, 0, 100, 200), 30);
    EXPECT_EQ(PixelVersValeur(0, -100, 100, 0), -100) << "an empty axis gives the minimum";
}

struct GraphesFx : ::testing::Test {
    ObjetFX fx = NouvelFx();
    void SetUp() override { SetCibleGraphesFx(&fx.parametres, nullptr, nullptr); }
    void TearDown() override { SetCibleGraphesFx(nullptr, nullptr, nullptr); }
};

TEST_F(GraphesFx, SweepingTheBandsLeftToRightWhileRisingSetsRisingLevels)
{
    LigneParamFx *l = &Lignes(3, 3)[1];
    l->rectGraphe = Rect{32, 80, 232, 412}; // inner 200 x 330 after the inset
    for (int16_t &n : fx.parametres.multiBandeNiveaux)
        n = 0;
    ASSERT_TRUE(SourisBandes(l, Point{230, 82}, true));
    for (int16_t x = 82; x < 411; x += 6)
        SourisBandes(l, Point{(int16_t)(230 - (x - 82) * 196 / 330), x}, false);
    const int16_t *n = fx.parametres.multiBandeNiveaux;
    for (int i = 1; i < kNbBandesFx; i++)
        EXPECT_GT(n[i], n[i - 1]) << "band " << i;
    EXPECT_LE(n[0], -20);
    EXPECT_GE(n[10], 20);
    EXPECT_FALSE(SourisBandes(l, Point{10, 10}, true)) << "a press outside is not taken";
}

TEST_F(GraphesFx, TheLfoMinimumStopsAtTheMaximumAndTheShortestPeriodStillRises4Pixels)
{
    LigneParamFx *l = Lignes(4, 3); // centre, minimum, maximum, period, direction
    const Rect g = {16, 32, 216, 432};
    for (int i = 0; i < 4; i++)
        l[i].rectGraphe = g;
    fx.parametres.lfoStereo = 0;
    fx.parametres.lfoStereoMin = -50;
    fx.parametres.lfoStereoMax = 40;
    fx.parametres.lfoPanningPeriode = 1;
    // The minimum's handle on the left edge at -50: 200 * 50 / 200 = 50 up.
    ASSERT_TRUE(SourisLfoMinimum(&l[1], Point{166, 33}, true));
    SourisLfoMinimum(&l[1], Point{20, 33}, false);
    EXPECT_EQ(fx.parametres.lfoStereoMin, 40) << "never above the maximum";
    SourisLfoMinimum(&l[1], Point{214, 33}, false);
    EXPECT_LT(fx.parametres.lfoStereoMin, -95);

    fx.parametres.lfoStereoMin = -50;
    Point pts[256];
    const int16_t n = PointsZigZagLfo(l, true, pts, 256);
    ASSERT_GT(n, 3);
    for (int16_t i = 1; i < n; i++)
        EXPECT_EQ(pts[i].h - pts[i - 1].h, 4) << "segment " << i;
    EXPECT_NE(pts[0].v, pts[1].v);

    // Equal levels: a flat line, not shifted by the centre.
    fx.parametres.lfoStereoMin = fx.parametres.lfoStereoMax = 10;
    PointsZigZagLfo(l, true, pts, 256);
    EXPECT_EQ(pts[0].h, g.left);
    EXPECT_EQ(pts[0].v, pts[1].v);
}

// ---- Panel pictures ---------------------------------------------------------

struct PanneauFx : ::testing::Test {
    ObjetFX fx = NouvelFx();
    GrafPort *port = nullptr, *avant = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(505, 460);
        avant = qd.thePort;
        _SetPort(port);
        SetCibleGraphesFx(&fx.parametres, nullptr, nullptr);
    }
    void TearDown() override
    {
        SetCibleGraphesFx(nullptr, nullptr, nullptr);
        _SetPort(avant);
        TeloClosePortOffscreen(port);
    }
};

TEST_F(PanneauFx, TheGridHasItsBackgroundFineAndCoarseLines)
{
    const Rect r = R(0, 0, 200, 200);
    DessineGrilleFx(&r);
    EXPECT_EQ(Get(port, 5, 5), Rgba(0, 0, 117));
    EXPECT_EQ(Get(port, 16, 5), Rgba(0, 0, 156)) << "fine line 16 px right of the left edge";
    EXPECT_EQ(Get(port, 32, 5), Rgba(0, 0, 156));
    EXPECT_EQ(Get(port, 80, 5), Rgba(0, 0, 195)) << "coarse line every 80 px";
    EXPECT_EQ(Get(port, 5, 200 - 80), Rgba(0, 0, 195));
    EXPECT_EQ(Get(port, 5, 200 - 16), Rgba(0, 0, 156)) << "from 16 px above the bottom";
}

// Every variant with rows draws its graphs on the panel, the values in
// green (a smoothed curve's edge counts); a value beyond its range (from a file) draws at the axis end.
TEST_F(PanneauFx, EachVariantDrawsItsGraphsWithGreenValues)
{
    const Rect panneau = R(0, 0, 505, 460 - 8 - 21 * 6);
    for (int16_t genre = 0; genre < kNbGenresFx; genre++)
        for (int32_t v = 2; v <= 4; v++) {
            LigneParamFx *l = GetLignesFx(genre, v);
            if (!l)
                continue;
            Fill(port, Rgba(255, 255, 255));
            DessineFondPanneauFx(&panneau);
            for (int i = 0; l[i].libelle > 0; i++)
                if (i == 0 || l[i].dessin != l[i - 1].dessin)
                    l[i].dessin(&l[i], &panneau);
            bool vert = false;
            for (int y = 0; y < 460 && !vert; y++)
                for (int x = 0; x < 505 && !vert; x++)
                {
                    // The value colour, or its smoothed edge on a curve.
                    const Px p = Get(port, x, y);
                    vert = p == Rgba(0, 255, 78) || (p.r < 40 && p.g > 80 && p.g > p.b + 20);
                }
            EXPECT_TRUE(vert) << "kind " << genre << " variant " << v;
            WritePngArtifact((Offscreen *)port, "panneau-fx-" + std::to_string(genre) + "-" + std::to_string(v));
        }
    // The fixed resonator's frequency at 150 % of its range: the cursor at
    // the slider's right end.
    LigneParamFx *l = GetLignesFx(0, 2);
    fx.parametres.fixeFrequence = 6000;
    Fill(port, Rgba(255, 255, 255));
    l[0].dessin(&l[0], &panneau);
    const Rect c = l[0].rectGraphe;
    EXPECT_EQ(Get(port, c.right - 1, (c.top + c.bottom) / 2), Rgba(0, 255, 78));
}

// ---- The dialog ---------------------------------------------------------------

struct DialogueFx : DialoguesApplication {
    ObjetFX fx = NouvelFx();
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        gConfigNumerique.FX = 1;
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        SetGenreCourantFx(0);
        VidepressePapierFx();
    }
    static std::string Texte(DialogPtr d, int16_t item)
    {
        char s[kTailleTexteItem] = {0};
        GetTexteItem(d, item, s);
        return s;
    }
};

TEST_F(DialogueFx, ATypedFrequencyIsClampedInTheRecordWhileTheFieldKeepsIt)
{
    fx.parametres.activiteResonateur = 2;
    std::string vu;
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 24, "9000");
                   return true;
               },
               [&](DialogPtr d) {
                   vu = Texte(d, 24);
                   return Choisit(1);
               }};
    ASSERT_TRUE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    EXPECT_EQ(fx.parametres.fixeFrequence, 4000);
    EXPECT_EQ(vu, "9000");
}

TEST_F(DialogueFx, CancelGivesTheRecordBackByteForByte)
{
    fx.parametres.activiteEqualizer = 3;
    SetGenreCourantFx(3);
    const ObjetFX avant = fx;
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 24, "40");   // the multiband gain
                   SetTexteItem(d, 11, "Other");
                   return Choisit(18);          // Copy
               },
               [](DialogPtr) { return Choisit(17); },
               [](DialogPtr) { return Choisit(2); }};
    EXPECT_FALSE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    EXPECT_EQ(memcmp(&fx, &avant, sizeof fx), 0);
}

TEST_F(DialogueFx, PasteKeepsTheNameAndExtentAndTakesTheRest)
{
    PartitionHdl partition = nullptr; // the preset fields need a score: a bare handle will do
    Partition *bloc = (Partition *)calloc(1, sizeof(Partition));
    partition = &bloc;
    ObjetFX source = NouvelFx();
    snprintf(source.commentaire, sizeof source.commentaire, "Copied");
    source.parametres.activiteReverb = 4;
    source.parametres.reverbTemps = 1234;
    source.affiche = 0;
    source.icone[5] = 7;
    gEtapes = {[](DialogPtr) { return Choisit(18); }, [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(EditeObjetFX(partition, nullptr, &source, nullptr, nullptr));

    ObjetFX cible = NouvelFx();
    snprintf(cible.nom, sizeof cible.nom, "Target");
    cible.etendue = LongRect{1, 2, 3, 4};
    gEtape = 0;
    gTours = 0;
    gEtapes = {[](DialogPtr d) { return EstItemActif(d, 19) ? Choisit(19) : false; },
               [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(EditeObjetFX(partition, nullptr, &cible, nullptr, nullptr));
    free(bloc);
    EXPECT_STREQ(cible.nom, "Target");
    EXPECT_EQ(cible.etendue.left, 1);
    EXPECT_EQ(cible.etendue.right, 2);
    EXPECT_EQ(cible.etendue.top, 3);
    EXPECT_EQ(cible.etendue.bottom, 4);
    EXPECT_STREQ(cible.commentaire, "Copied");
    EXPECT_EQ(cible.affiche, 0);
    EXPECT_EQ(cible.icone[5], 7);
    EXPECT_EQ(memcmp(&cible.parametres, &source.parametres, sizeof(ParamFx)), 0);
}

// Variants 0 and 1 have no rows: every row item hidden and the panel down
// to the shared area's bottom; a variant with rows places them under it.
TEST_F(DialogueFx, RowsAndPanelFollowTheVariant)
{
    fx.parametres.activiteResonateur = 0;
    bool cache = true;
    Rect panneau{}, zone{};
    gEtapes = {[&](DialogPtr d) {
                   for (int16_t i = 22; i <= 46; i++)
                       cache = cache && !EstItemVisible(d, i);
                   GetRectItem(d, 9, &panneau);
                   GetRectItem(d, 10, &zone);
                   return Choisit(2);
               }};
    EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr);
    EXPECT_TRUE(cache);
    EXPECT_EQ(panneau.bottom, zone.bottom - 1);

    fx.parametres.activiteResonateur = 3; // six rows with items and the direction box
    Rect ligne0{}, ligne5{}, sens{};
    bool visibles = false;
    gEtape = 0;
    gTours = 0;
    gEtapes = {[&](DialogPtr d) {
                   GetRectItem(d, 9, &panneau);
                   GetRectItem(d, 24, &ligne0);
                   GetRectItem(d, 44, &ligne5);
                   GetRectItem(d, 22, &sens);
                   visibles = EstItemVisible(d, 44) && EstItemVisible(d, 22) && !EstItemVisible(d, 26);
                   return Choisit(2);
               }};
    EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr);
    EXPECT_TRUE(visibles);
    // Six rows and the direction box, each in a band of its own.
    EXPECT_EQ(panneau.bottom, zone.bottom - 8 - 21 * 7);
    EXPECT_EQ(ligne0.top, panneau.bottom + 8);
    EXPECT_EQ(ligne5.top, panneau.bottom + 8 + 21 * 5);
    EXPECT_EQ(sens.top, panneau.bottom + 8 + 21 * 6);
    EXPECT_GE(sens.top, ligne5.bottom) << "the box lies below the last row";
}

namespace {
ParamFx sVuParApercu;
int sApercus;
void Apercu(ParamFx *p)
{
    sVuParApercu = *p;
    sApercus++;
}
} // namespace

// The caller's block follows each change and the preview hears of it;
// Cancel gives the block back and tells the preview.
TEST_F(DialogueFx, TheBareBlockFollowsChangesAndCancelGivesItBack)
{
    ParamFx bloc;
    InitParamFx(&bloc);
    bloc.activiteResonateur = 2;
    bloc.fixeGain = 50;
    const ParamFx avant = bloc;
    sApercus = 0;
    int16_t vuPendant = 0;
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 32, "120"); // row 2, the gain
                   return true;
               },
               [&](DialogPtr d) {
                   vuPendant = bloc.fixeGain;
                   const bool cache = !EstItemVisible(d, 11) && !EstItemVisible(d, 3) && !EstItemVisible(d, 21);
                   EXPECT_TRUE(cache) << "the preset fields and the action button hide";
                   return Choisit(2);
               }};
    EXPECT_FALSE(EditeParamFx(&bloc, Apercu, nullptr));
    EXPECT_EQ(vuPendant, 120);
    EXPECT_GE(sApercus, 2);
    EXPECT_EQ(memcmp(&bloc, &avant, sizeof bloc), 0) << "Cancel gives the caller's block back";
    EXPECT_EQ(memcmp(&sVuParApercu, &avant, sizeof bloc), 0) << "and the preview hears it last";

    gEtape = 0;
    gTours = 0;
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 32, "130");
                   return true;
               },
               [](DialogPtr) { return Choisit(1); }};
    EXPECT_TRUE(EditeParamFx(&bloc, nullptr, nullptr));
    EXPECT_EQ(bloc.fixeGain, 130);
}

TEST_F(DialogueFx, WithoutItsResourceFilesTheEditorDoesNotOpen)
{
    FixeDossierInstallation("/nonexistent/");
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    const ObjetFX avant = fx;
    // The report is an alert; silent here.
    const Boolean silencieux = SetModeSilencieux(true);
    EXPECT_FALSE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    SetModeSilencieux(silencieux);
    EXPECT_EQ(gEtape, 0u) << "no dialog ran";
    EXPECT_EQ(memcmp(&fx, &avant, sizeof fx), 0);
}

}  // namespace br_e_edite_fx_test

namespace br_e_edite_fx_test {

namespace {

// A resource file holding only its version.
void FichierVersion(const std::string &chemin, int version)
{
    CreateResFile(chemin.c_str());
    const int16_t ref = OpenResFile(chemin.c_str());
    ASSERT_GT(ref, 0) << chemin;
    UseResFile(ref);
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('R', 'v', 'e', 'r'), 128,
                                {(unsigned char)(version >> 8), (unsigned char)version}));
    UpdateResFile(ref);
    CloseResFile(ref);
}

// The centre of a point of a dialog item in the main window's coordinates.
Point Global(DialogPtr d, int16_t item, int16_t dh, int16_t dv)
{
    Rect r;
    GetRectItem(d, item, &r);
    Point p = {(int16_t)(r.top + dv), (int16_t)(r.left + dh)};
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

} // namespace

// An editor file and "SonTivFxUn" of different versions: the kit's alert,
// once however often the editor is asked for within 1200 ticks, and no
// dialog.
TEST_F(DialogueFx, ResourceFilesOfDifferentVersionsAlertOnceAndTheEditorDoesNotOpen)
{
    const std::string racine = TestPath("inst/");
    mkdir(racine.c_str(), 0700);
    mkdir((racine + "Rsrc").c_str(), 0700);
    ASSERT_NO_FATAL_FAILURE(FichierVersion(racine + "Rsrc/EnglishFx.rsr", 1));
    ASSERT_NO_FATAL_FAILURE(FichierVersion(racine + "Rsrc/SonTivFxUn.rsr", 2));
    FixeDossierInstallation(racine.c_str());
    // Alerts answered at once, each one counted.
    const Boolean automatiques = SetAlertesAutomatiques(true);
    RemetAZeroRapportsErreurs();
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    const ObjetFX avant = fx;
    EXPECT_FALSE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    EXPECT_FALSE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    EXPECT_FALSE(OuvreRessourcesFx());
    SetAlertesAutomatiques(automatiques);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "one alert within 1200 ticks";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("out of date"), std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(gEtape, 0u) << "no dialog ran";
    EXPECT_EQ(memcmp(&fx, &avant, sizeof fx), 0);

    // The same version in both: the files open.
    const std::string accord = TestPath("inst2/");
    mkdir(accord.c_str(), 0700);
    mkdir((accord + "Rsrc").c_str(), 0700);
    ASSERT_NO_FATAL_FAILURE(FichierVersion(accord + "Rsrc/EnglishFx.rsr", 2));
    ASSERT_NO_FATAL_FAILURE(FichierVersion(accord + "Rsrc/SonTivFxUn.rsr", 2));
    FixeDossierInstallation(accord.c_str());
    EXPECT_TRUE(OuvreRessourcesFx());
    FermeRessourcesFx();
}

// A real click (xdotool) in the chain's equalizer square, left + 39 to 71,
// top + 180 to 212: the equalizer becomes the current kind and its
// multiband rows show; the record is not changed by it.
TEST_F(DialogueFx, AClickInTheChainsEqualizerSquareShowsItsRowsAndChangesNothing)
{
    fx.parametres.activiteResonateur = 2;
    fx.parametres.activiteEqualizer = 3;
    fx.parametres.multiBandeGain = 17;
    const ObjetFX avant = fx;
    ChildProcess clic;
    bool clique = false;
    int stable = 0;
    Point dernier = {-1, -1};
    std::string gain;
    bool memeRecord = false;
    gPatienceEtapes = 3000;
    for (int k = 0; k < 2000; k++)
        gEtapes.push_back([&](DialogPtr d) {
            if (!clique) {
                const Point p = Global(d, 7, 55, 196);
                stable = p.h == dernier.h && p.v == dernier.v ? stable + 1 : 0;
                dernier = p;
                if (stable >= 5) {
                    clic.Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                           std::to_string(p.h), std::to_string(p.v), "click", "1"});
                    clique = true;
                }
                return false;
            }
            if (GetGenreCourantFx() != 3)
                return false;
            gain = Texte(d, 24);
            memeRecord = memcmp(&fx, &avant, sizeof fx) == 0;
            gEtape = gEtapes.size() - 1;
            return false;
        });
    gEtapes.push_back([](DialogPtr) { return Choisit(1); });
    EXPECT_TRUE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    clic.Wait(5000);
    gPatienceEtapes = 300;
    EXPECT_EQ(GetGenreCourantFx(), 3) << "the click made the equalizer current";
    EXPECT_EQ(gain, "17") << "row 0 is the multiband gain";
    EXPECT_TRUE(memeRecord) << "the click changed the record";
    EXPECT_EQ(memcmp(&fx, &avant, sizeof fx), 0);
}

// Listen on a mark of the second staff starting on rests: the zone runs
// from the staff's first note to the start of the bar six bars later, on
// that staff alone, in range mode with the loop, and the score plays;
// switched off, and at OK after it is switched on again, play mode, loop,
// zone and its kind are what they were.
TEST_F(DialogueFx, ListenLoopsFromTheStaffsFirstNoteAndClosingRestoresTheZone)
{
    DocumentLecture d(10, 2, 120);
    d.MetDevant(true);
    PorteeHdl p = d.Portee(1);
    AjouteNotes(p, {{kHauteurSilence, kTicksNoire, 0}, {kHauteurSilence, kTicksNoire, 0}, {67, kTicksNoire, 0},
                    {65, kTicksNoire, 0}});
    (*d.partition)->modeJeu = 0;
    (*d.partition)->optionJeu = 0;
    (*d.partition)->selection = LongRect{0, 100, 0, 1};
    (*d.partition)->genreSelection = 0;
    fx.etendue = LongRect{0, 3 * kTicksNoire, -40, -8};
    struct Vu {
        uint8_t mode, boucle;
        LongRect zone;
        bool jouee;
    } pendant{}, apres{};
    auto note = [&](Vu &v) {
        v.mode = (*d.partition)->modeJeu;
        v.boucle = (*d.partition)->optionJeu;
        v.zone = (*d.partition)->selection;
        v.jouee = EstPartitionJouee(d.partition);
    };
    gEtapes = {[](DialogPtr) { return Choisit(3); },
               [&](DialogPtr) {
                   note(pendant);
                   return Choisit(3);
               },
               [&](DialogPtr) {
                   note(apres);
                   return Choisit(3);
               },
               [](DialogPtr) { return Choisit(1); }};
    EXPECT_TRUE(EditeObjetFX(d.partition, p, &fx, nullptr, nullptr));
    EXPECT_EQ(pendant.mode, 1);
    EXPECT_EQ(pendant.boucle, 1);
    EXPECT_EQ(pendant.zone.left, 2 * kTicksNoire) << "from the first note, after the rests";
    EXPECT_EQ(pendant.zone.right, (int32_t)GetDebutMesure(d.partition, 6));
    EXPECT_EQ(pendant.zone.top, 1);
    EXPECT_EQ(pendant.zone.bottom, 1);
    EXPECT_TRUE(pendant.jouee) << "Listen plays the score";
    for (const Vu &v : {apres, Vu{(*d.partition)->modeJeu, (*d.partition)->optionJeu, (*d.partition)->selection, false}}) {
        EXPECT_EQ(v.mode, 0);
        EXPECT_EQ(v.boucle, 0);
        EXPECT_EQ(v.zone.left, 0);
        EXPECT_EQ(v.zone.right, 100);
        EXPECT_EQ(v.zone.top, 0);
        EXPECT_EQ(v.zone.bottom, 1);
    }
    EXPECT_FALSE(apres.jouee) << "switched off, the playback Listen started stops";
    StopLecture(true, false);
}

}  // namespace br_e_edite_fx_test
