// The track edit dialog: its commands on a window of the working streams
// (clipboard, undo copies, crop, silence, the command menu's enabling), the
// view's mapping and pencil values, and the dialog itself writing an
// imported stereo file into new tracks, or a mono mix of it, and refusing
// channels of different formats, and the preview's volume dragged with
// the right button on Play.
#include "BreEditionPiste.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreEtatEditionPiste.h"
#include "BreFiles.h"
#include "BreImportPisteNumerique.h"
#include "BreItems.h"
#include "BreScrapAudio.h"
#include "BreVueOndeEdition.h"
#include "AlsaSortiePCM.h"
#include "BreMixMaitre.h"
#include "BreMixageComplet.h"
#include "BrePlayKit.h"
#include "ChildProcess.h"
#include "ConfigNumerique.h"
#include "DriverJournal.h"
#include "MainWindowTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "DrawPicture.h"
#include "Flux.h"
#include "OffscreenTestSupport.h"
#include "Pictures.h"
#include "PixelTestSupport.h"
#include "PisteNumerique.h"
#include "ReponseSelecteurTestSupport.h"
#include "TestSupport.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace bre_edition_piste_test {

namespace {

using namespace etapes_dialogue;

int16_t Flux16(const std::vector<int16_t> &s, uint32_t hz = 44100)
{
    const int16_t f = NewFlux("Test", 0, kStockageMemoire, PackSampleRate(hz), 16);
    EXPECT_NE(f, 0);
    if (!s.empty()) {
        EXPECT_EQ(WriteFluxNatifPosition(f, 0, s.data(), (int32_t)s.size()), (int32_t)s.size());
    }
    return f;
}

std::vector<int16_t> Lit(int16_t f)
{
    std::vector<int16_t> s(GetTailleFlux(f));
    if (!s.empty()) {
        EXPECT_EQ(ReadFluxNatifPosition(f, 0, s.data(), (int32_t)s.size()), (int32_t)s.size());
    }
    return s;
}

std::vector<int16_t> Rampe(int signe)
{
    std::vector<int16_t> s(1000);
    for (int i = 0; i < 1000; i++)
        s[(size_t)i] = (int16_t)(signe * (i + 1));
    return s;
}

// The edit record on a stereo window of 1000 samples, selection 100 to 200.
struct Fenetre : ::testing::Test {
    EtatEditionPiste *e = GetEtatEditionPiste();
    void SetUp() override
    {
        e->fluxGauche = Flux16(Rampe(1));
        e->fluxDroit = Flux16(Rampe(-1));
        e->debutFenetre = 0;
        e->finFenetre = 1000;
        e->debutSelection = 100;
        e->finSelection = 200;
        e->frequence = 44100;
        e->bits = 16;
        ViderScrapAudio();
    }
    void TearDown() override
    {
        for (int16_t f : {e->fluxGauche, e->fluxDroit, e->annuleGauche, e->annuleDroit})
            if (f)
                DisposeFlux(f);
        e->fluxGauche = e->fluxDroit = e->annuleGauche = e->annuleDroit = 0;
    }
};

} // namespace

TEST_F(Fenetre, PasteOnAnEmptySelectionInsertsAtTheCaretAndMovesItAfter)
{
    ExecuteCommandeOnde(nullptr, 2);
    ASSERT_TRUE(ExisteScrapAudio());
    SetSelectionOnde(nullptr, 500, 500);
    ExecuteCommandeOnde(nullptr, 4);
    EXPECT_EQ(GetTailleFlux(e->fluxGauche), 1100u);
    EXPECT_EQ(GetTailleFlux(e->fluxDroit), 1100u);
    EXPECT_EQ(e->finFenetre, 1100);
    EXPECT_EQ(e->debutSelection, 600);
    EXPECT_EQ(e->finSelection, 600);
    const std::vector<int16_t> g = Lit(e->fluxGauche), d = Lit(e->fluxDroit);
    EXPECT_EQ(g[499], 500);
    EXPECT_EQ(g[500], 101) << "the copied range starts at the caret";
    EXPECT_EQ(g[599], 200);
    EXPECT_EQ(g[600], 501);
    EXPECT_EQ(d[500], -101) << "the right channel's block into the right stream";
}

TEST_F(Fenetre, CutThenUndoBringsBackTheStreamsAndTheSelection)
{
    ExecuteCommandeOnde(nullptr, 3);
    EXPECT_EQ(GetTailleFlux(e->fluxGauche), 900u);
    EXPECT_EQ(e->finFenetre, 900);
    EXPECT_EQ(e->debutSelection, 100);
    EXPECT_EQ(e->finSelection, 100);
    EXPECT_EQ(Lit(e->fluxGauche)[100], 201);
    ExecuteCommandeOnde(nullptr, 1);
    EXPECT_EQ(Lit(e->fluxGauche), Rampe(1));
    EXPECT_EQ(Lit(e->fluxDroit), Rampe(-1));
    EXPECT_EQ(e->finFenetre, 1000);
    EXPECT_EQ(e->debutSelection, 100);
    EXPECT_EQ(e->finSelection, 200);
}

TEST_F(Fenetre, CropNarrowsTheWindowUndoAndShowAllWidenIt)
{
    ExecuteCommandeOnde(nullptr, 8);
    EXPECT_EQ(e->debutFenetre, 100);
    EXPECT_EQ(e->finFenetre, 200);
    EXPECT_EQ(e->finSelection, 0) << "the view is reset";
    ExecuteCommandeOnde(nullptr, 1);
    EXPECT_EQ(e->debutFenetre, 0);
    EXPECT_EQ(e->finFenetre, 1000);
    EXPECT_EQ(e->debutSelection, 100);
    EXPECT_EQ(e->finSelection, 200);
    e->debutSelection = 10;
    e->finSelection = 20;
    ExecuteCommandeOnde(nullptr, 8);
    ExecuteCommandeOnde(nullptr, 9);
    EXPECT_EQ(e->debutFenetre, 0);
    EXPECT_EQ(e->finFenetre, 1000);
}

TEST_F(Fenetre, SilenceZeroesTheSelectionOfBothStreams)
{
    ExecuteCommandeOnde(nullptr, 7);
    const std::vector<int16_t> g = Lit(e->fluxGauche), d = Lit(e->fluxDroit);
    for (size_t i : {99u, 200u})
        EXPECT_NE(g[i], 0) << i;
    for (size_t i = 100; i < 200; i++) {
        ASSERT_EQ(g[i], 0) << i;
        ASSERT_EQ(d[i], 0) << i;
    }
}

TEST_F(Fenetre, AnEmptySelectionLeavesUndoPasteShowAllAndSelectAll)
{
    ExecuteCommandeOnde(nullptr, 2);
    e->debutSelection = 10;
    e->finSelection = 30;
    ExecuteCommandeOnde(nullptr, 8); // undo copies, a window narrower than the stream
    SetSelectionOnde(nullptr, 5, 5);
    for (int16_t c = 1; c <= 18; c++)
        EXPECT_EQ(EstCommandeOndePossible(c), c == 1 || c == 4 || c == 5 || c == 9 || c == 10) << c;
}

TEST(VueOnde, TenMinutesShowTheirFirst240SecondsAndThePencilSpansTheChannel)
{
    EtatEditionPiste *e = GetEtatEditionPiste();
    const int16_t f = Flux16(std::vector<int16_t>(44100 * 600, 0));
    e->fluxGauche = f;
    e->fluxDroit = 0;
    e->frequence = 44100;
    e->debutFenetre = 0;
    e->finFenetre = 44100 * 600;
    e->ascenseur = nullptr;
    e->rectVue = {10, 10, 210, 630};
    InitVueOnde(nullptr);
    EXPECT_NEAR(EchantillonXOnde(630), 44100.0 * 240, 44100.0 * 0.01);
    EXPECT_EQ(XEchantillonOnde(0), 10);
    EXPECT_GT(MaximumAscenseurOnde(), 0);
    // Channel of 200 pixels from 10: centre line at 110.
    EXPECT_EQ(ValeurCrayonOnde(110, 10, 200), 0);
    EXPECT_EQ(ValeurCrayonOnde(10, 10, 200), INT32_MAX);
    EXPECT_EQ(ValeurCrayonOnde(210, 10, 200), INT32_MIN);
    e->fluxGauche = 0;
    DisposeFlux(f);

    // A window narrower than the view in samples: no scrolling.
    const int16_t court = Flux16(std::vector<int16_t>(300, 0));
    e->fluxGauche = court;
    e->finFenetre = 300;
    InitVueOnde(nullptr);
    EXPECT_EQ(MaximumAscenseurOnde(), 0);
    e->fluxGauche = 0;
    DisposeFlux(court);
}

// Three seconds of silence in a view 200 pixels wide: the whole window
// shows, a second is 66.7 pixels, so second lines at 66 and 133 over the
// dark blue background, the silent trace along the centre line.
TEST(VueOnde, ThePictureHoldsTheBackgroundTheSecondLinesAndTheTrace)
{
    EtatEditionPiste *e = GetEtatEditionPiste();
    const int16_t f = Flux16(std::vector<int16_t>(44100 * 3, 0));
    e->fluxGauche = f;
    e->fluxDroit = 0;
    e->frequence = 44100;
    e->debutFenetre = 0;
    e->finFenetre = 44100 * 3;
    e->decalagePiste = 0;
    e->ascenseur = nullptr;
    e->rectVue = {0, 0, 100, 200};
    InitVueOnde(nullptr);
    OffPtr off = Image(200, 100, Rgba(255, 255, 255));
    GrafPtr avant = qd.thePort;
    _SetPort((GrafPtr)off.get());
    Handle image = CreeImageOnde(nullptr, f, 0);
    ASSERT_NE(image, nullptr);
    DrawPicture(image, &e->rectVue);
    KillPicture(image);
    _SetPort(avant);
    const Px fond = Get((GrafPort *)off.get(), 30, 80), ligne = Get((GrafPort *)off.get(), 66, 80);
    EXPECT_EQ(fond.r, 0);
    EXPECT_EQ(fond.g, 0);
    EXPECT_NEAR(fond.b, 25000 / 257, 1) << "background (0, 0, 25000)";
    EXPECT_EQ(ligne.r, 0);
    EXPECT_EQ(ligne.g, 0);
    EXPECT_NEAR(ligne.b, 55000 / 257, 1) << "second line (0, 0, 55000)";
    // The silent trace: one line of ink along the centre, none beside it.
    const Px trace = Get((GrafPort *)off.get(), 30, 50), dessous = Get((GrafPort *)off.get(), 30, 52);
    EXPECT_FALSE(trace.r == fond.r && trace.g == fond.g && trace.b == fond.b) << "ink on the centre line";
    EXPECT_TRUE(dessous.r == fond.r && dessous.g == fond.g && dessous.b == fond.b) << "background below it";
    e->fluxGauche = 0;
    DisposeFlux(f);
}

TEST(DialogueEdition, ChannelsOfDifferentFormatsAreRefusedWithoutADialog)
{
    int16_t g = Flux16(std::vector<int16_t>(100, 1), 44100), d = Flux16(std::vector<int16_t>(100, 1), 22050);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(DialogueEditionPiste(nullptr, nullptr, nullptr, &g, &d, 0, 0, 1, 1), 0);
    EXPECT_GE(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("different format"), std::string::npos)
        << GetDernierRapportErreur();
    DisposeFlux(g);
    DisposeFlux(d);
}

// A score window; a 2 s stereo raw file (left a ramp, right its negation)
// imported through the dialog, whose last row makes new tracks.
struct ImportDialogue : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    std::vector<int16_t> gauche, droite;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        ASSERT_NE(partition, nullptr);
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        const int n = 88200;
        std::vector<int16_t> entrelace((size_t)n * 2);
        for (int i = 0; i < n; i++) {
            gauche.push_back((int16_t)(i % 20000));
            droite.push_back((int16_t)(-(i % 20000) / 2));
            entrelace[(size_t)i * 2] = gauche.back();
            entrelace[(size_t)i * 2 + 1] = droite.back();
        }
        temp = TempNew("Import", n * 4);
        ASSERT_GT(temp, 0);
        ASSERT_EQ(TempWrite(entrelace.data(), 4, n, temp), n);
        TempSetPos(temp, 0);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    std::vector<PorteeHdl> Pistes() const
    {
        std::vector<PorteeHdl> p;
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            if ((*(*partition)->portees[s])->type == kPortePisteAudio)
                p.push_back((*partition)->portees[s]);
        return p;
    }
    static std::vector<int16_t> Echantillons(PorteeHdl p)
    {
        std::vector<int16_t> s(GetLongueurFluxPiste(p));
        if (!s.empty()) {
            EXPECT_TRUE(ReadDataNatifPisteNumerique(p, 0, s.data(), (int32_t)s.size()));
        }
        return s;
    }
    int16_t temp = 0;
};

TEST_F(ImportDialogue, OKOnTheLastRowWritesTwoAdjacentTracksPannedLeftAndRight)
{
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    ASSERT_EQ(ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true), 1);
    const std::vector<PorteeHdl> p = Pistes();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ((*p[1])->index, (*p[0])->index + 1);
    EXPECT_EQ((*p[0])->niveaux[0], 0);
    EXPECT_EQ((*p[1])->niveaux[0], 127);
    EXPECT_EQ(Echantillons(p[0]), gauche);
    EXPECT_EQ(Echantillons(p[1]), droite);
}

TEST_F(ImportDialogue, TheMonoModeWritesOneTrackOfTheChannelsHalfSum)
{
    gEtapes = {[](DialogPtr) { return Choisit(13); }, [](DialogPtr) { return Choisit(1); }};
    ASSERT_EQ(ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true), 1);
    const std::vector<PorteeHdl> p = Pistes();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<int16_t> s = Echantillons(p[0]);
    ASSERT_EQ(s.size(), gauche.size());
    for (size_t i : {(size_t)0, (size_t)1234, (size_t)19999, (size_t)88199})
        EXPECT_NEAR(s[i], (gauche[i] + droite[i]) * 0.5, 1.0) << i;
}

// The preview's hidden document plays the working streams without owning
// them: once it has stopped (here at once, this process having no voices to
// play with) the streams are still whole and OK writes them.
TEST_F(ImportDialogue, AStoppedPreviewLeavesTheWorkingStreamsWhole)
{
    gEtapes = {[](DialogPtr) { return Choisit(8); },
               [](DialogPtr) {
                   const EtatEditionPiste *e = GetEtatEditionPiste();
                   EXPECT_EQ(e->documentEcoute, nullptr);
                   EXPECT_EQ(GetTailleFlux(e->fluxGauche), 88200u);
                   EXPECT_EQ(GetTailleFlux(e->fluxDroit), 88200u);
                   return Choisit(1);
               }};
    ASSERT_EQ(ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true), 1);
    const std::vector<PorteeHdl> p = Pistes();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Echantillons(p[0]), gauche);
    EXPECT_EQ(Echantillons(p[1]), droite);
}

// The preview and the tools are picture buttons: the play triangle while
// no preview runs, and the chosen tool pressed in, the others not.
namespace {
Px gPixels[4];
Px PixelItem(DialogPtr d, int16_t item, int16_t dx, int16_t dy)
{
    Rect r;
    GetRectItem(d, item, &r);
    GrafPort *port = (GrafPort *)GetDialogPort(d);
    const int16_t echelle = TeloGetPortBackingScale(port);
    return Get(port, (r.left + dx) * echelle, (r.top + dy) * echelle);
}
} // namespace

TEST_F(ImportDialogue, ThePreviewAndToolButtonsShowTheirPictures)
{
    gEtapes = {[](DialogPtr) { return Choisit(10); },
               [](DialogPtr d) {
                   gPixels[0] = PixelItem(d, 9, 2, 2);   // select, not chosen
                   gPixels[1] = PixelItem(d, 10, 2, 2);  // zoom, chosen
                   RedessineItem(d, 8); // as the window's update draws it
                   gPixels[2] = PixelItem(d, 8, 10, 12); // inside the play triangle
                   gPixels[3] = PixelItem(d, 8, 21, 3);  // beside it
                   return Choisit(2);
               }};
    ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true);
    EXPECT_EQ(GetEtatEditionPiste()->outil, 1) << "the zoom tool";
    EXPECT_EQ(gPixels[0].r, 0xF0) << "an unchosen tool's light ground";
    EXPECT_EQ(gPixels[1].r, 0xB4) << "the chosen tool's blue ground";
    EXPECT_EQ(gPixels[1].b, 0xE6);
    EXPECT_EQ(gPixels[2].r, 0x1E) << "the green play triangle";
    EXPECT_EQ(gPixels[2].g, 0x96);
    EXPECT_EQ(gPixels[3].g, 0xF0) << "the button's ground beside the triangle";
}

// The right button held on Play drags the preview volume, 5 a step up the
// screen: a running preview plays at once at the new level, the drag does
// not stop it, and the next preview starts at that level. The press, the
// moves and the release come from the pointer while the dialog runs its
// loop; the sample output is one without a device, which opens and never
// ends the preview on its own.
namespace {
std::unique_ptr<ChildProcess> gGlisse;
struct Ecoute {
    bool joue = false;
    int16_t volumeDocument = -1, volumePost = -1;
};
Ecoute gEcoutes[3];
int16_t gVolumeRetenu = -1;

Ecoute LitEcoute()
{
    Ecoute e;
    SDoc *doc = GetEtatEditionPiste()->documentEcoute;
    e.joue = doc && EstEnLecture() && GetDocumentJoue() == doc;
    if (doc)
        e.volumeDocument = GetVolumeSortieDocument(doc);
    if (GetPostTraitementJoue())
        e.volumePost = GetPostTraitementJoue()->Volume;
    return e;
}

// Presses the right button on the centre of `item`, moves up by 10 pixels
// three times and releases, in the background.
bool GlisseDroitVersLeHaut(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    LocalToGlobal(&p);
    _SetPort(avant);
    const std::string w = std::to_string(MainWindowId());
    std::vector<std::string> args = {"xdotool", "mousemove", "--window", w, std::to_string(p.h), std::to_string(p.v),
                                     "mousedown", "3"};
    for (int k = 1; k <= 3; k++)
        for (const std::string &a : {std::string("sleep"), std::string("0.3"), std::string("mousemove"),
                                     std::string("--window"), w, std::to_string(p.h), std::to_string(p.v - 10 * k)})
            args.push_back(a);
    for (const char *a : {"sleep", "0.3", "mouseup", "3"})
        args.push_back(a);
    gGlisse.reset(new ChildProcess());
    EXPECT_TRUE(gGlisse->Start("xdotool", args));
    return true;
}

bool AttendGlisse(DialogPtr)
{
    // A child that ended stays "running" until it is reaped.
    const int r = gGlisse->Wait(0);
    if (r == -1 && gGlisse->Running())
        return false;
    EXPECT_EQ(r, 0);
    gGlisse.reset();
    return true;
}
} // namespace

TEST_F(ImportDialogue, TheRightButtonOnPlayDragsThePreviewVolume)
{
    DriverJournal journal;
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.NbVoix = 4;
    FixeSortiePCMFactice(true);
    *VolumeEcoute() = 64;
    gEtapes = {[](DialogPtr) { return Choisit(8); },
               [](DialogPtr) {
                   gEcoutes[0] = LitEcoute();
                   return true;
               },
               [](DialogPtr d) { return GlisseDroitVersLeHaut(d, 8); },
               AttendGlisse,
               [](DialogPtr) {
                   gEcoutes[1] = LitEcoute();
                   gVolumeRetenu = *VolumeEcoute();
                   return Choisit(8); // stops it
               },
               [](DialogPtr) { return Choisit(8); }, // and starts the next
               [](DialogPtr) {
                   gEcoutes[2] = LitEcoute();
                   return Choisit(2);
               }};
    gPatienceEtapes = 3000;
    ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true);
    gPatienceEtapes = 300;
    FixeSortiePCMFactice(false);
    ASSERT_TRUE(gEcoutes[0].joue) << "Play starts the preview";
    EXPECT_EQ(gEcoutes[0].volumeDocument, 64);
    EXPECT_EQ(gEcoutes[0].volumePost, 64);
    EXPECT_TRUE(gEcoutes[1].joue) << "the drag leaves the preview playing";
    EXPECT_EQ(gEcoutes[1].volumeDocument, 79) << "three steps up";
    EXPECT_EQ(gEcoutes[1].volumePost, 79) << "the output follows at once";
    EXPECT_EQ(gVolumeRetenu, 79);
    ASSERT_TRUE(gEcoutes[2].joue);
    EXPECT_EQ(gEcoutes[2].volumeDocument, 79) << "the next preview starts at the dragged level";
    EXPECT_EQ(gEcoutes[2].volumePost, 79);
}

// Save Audio... writes the window of the working streams, both channels
// interleaved, and leaves the dialog open: its Cancel then writes no track.
TEST_F(ImportDialogue, SaveAudioWritesTheWindowAsAStereoFile)
{
    const std::string chemin = TestPath("fenetre.wav");
    SetReponseOuvrirFichier(chemin.c_str());
    gEtapes = {[](DialogPtr) { return Choisit(16); }, [](DialogPtr) { return Choisit(2); }};
    EXPECT_EQ(ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true), 0);
    SetReponseOuvrirFichier(nullptr);
    EXPECT_TRUE(Pistes().empty());
    std::ifstream f(chemin, std::ios::binary);
    const std::string o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t data = o.find("data");
    ASSERT_EQ(o.compare(0, 4, "RIFF"), 0);
    ASSERT_NE(data, std::string::npos);
    uint32_t taille = 0;
    memcpy(&taille, o.data() + data + 4, 4);
    ASSERT_EQ(taille, 88200u * 4);
    ASSERT_GE(o.size(), data + 8 + taille);
    std::vector<int16_t> s(88200 * 2);
    memcpy(s.data(), o.data() + data + 8, taille);
    for (size_t i : {(size_t)0, (size_t)1234, (size_t)88199}) {
        EXPECT_EQ(s[2 * i], gauche[i]) << i;
        EXPECT_EQ(s[2 * i + 1], droite[i]) << i;
    }
}

TEST_F(ImportDialogue, CancelWritesNothing)
{
    gEtapes = {[](DialogPtr) { return Choisit(2); }};
    EXPECT_EQ(ImporteAudioPisteNumerique(doc, "stereo.raw", nullptr, temp, 0, 0, 44100, true, 16, true, true), 0);
    EXPECT_TRUE(Pistes().empty());
}

}  // namespace bre_edition_piste_test
