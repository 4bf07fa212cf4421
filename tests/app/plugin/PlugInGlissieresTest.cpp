// The viewer's pop-up sliders: the knob opens under the mouse and follows
// it within the slider's range; the zoom slider's value in hundredths, the
// antialiasing lowered while it is open; a short metronome click toggles,
// a held one opens the count-in slider; the written transposition goes in
// octave steps and a remainder; the output volume scales the document's.
#include "BREPOBJ.h"
#include "BreMetronome.h"
#include "BrePlayKit.h"
#include "BreMixMaitre.h"
#include "CursorMouse.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInChargement.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInGlissieres.h"
#include "QuickDraw.h"
#include "SINSTRUM.h"
#include "TimeManager.h"
#include "PlugInVueTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace plug_in_glissieres_test {

namespace {

const int32_t kRonde = 161280;

typedef std::vector<int> PortionHauteurs;

struct GlissieresPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OuvreVuePlugInHorsEcran(400, 300);
    }
    void TearDown() override
    {
        StopLecture(true, false);
        FermeVuePlugInHorsEcran(port);
    }
    // The pitches of the notes of the document's first staff.
    PortionHauteurs Hauteurs()
    {
        PortionHauteurs h;
        PorteeHdl p = (*etat->document->partitionCourante)->portees[0];
        const EltPortee *e = (const EltPortee *)*(*p)->elements;
        // The number of elements comes from the size of the block, not from an end mark. Those
        // with a hauteur of 0 or less are left out as not being notes.
        const size_t n = (size_t)GetHandleSize((*p)->elements) / sizeof *e;
        for (size_t i = 0; i < n; i++)
            if (e[i].hauteur > 0)
                h.push_back(e[i].hauteur);
        return h;
    }
};

TEST_F(GlissieresPlugInTest, TheKnobOpensUnderTheMouseAndFollowsItInRange)
{
    // The mouse is placed before the slider opens, because the opening puts the knob under it.
    TeloSetMousePosHV(200, 60);
    PlugInOuvreGlissiereVolume(etat);
    ASSERT_EQ(PlugInSuitGlissiereVolume, etat->suivi);
    const GlissierePlugIn *g = PlugInGetGlissiere();
    EXPECT_STREQ("Volume", g->libelle);
    // The track is 100 pixels long for 0 to 200, and value 0 has its centre at rect.left + 8.
    // Value 100 lies 50 pixels further on, so with the mouse at 200 the left edge is 142.
    EXPECT_EQ(100, PlugInValeurGlissiere(&g->rect, Point{60, 200}, g->minimum, g->maximum));
    // The knob's 8-pixel square is centred on the mouse.
    EXPECT_EQ(200 - 4, g->rect.left + (100 - 0) * 100 / 200 + 4);
    EXPECT_EQ(54, g->rect.top);
    EXPECT_EQ(66, g->rect.bottom);

    // A pixel is worth 2, counted from 150: (225 - 150) * 2 = 150 and (199 - 150) * 2 = 98. Past
    // either end the value is held, so 400 gives 200 and 0 gives 0.
    const struct {
        int16_t h, volume;
    } cas[] = {{225, 150}, {200, 100}, {199, 98}, {250, 200}, {400, 200}, {150, 0}, {0, 0}};
    for (const auto &c : cas) {
        TeloSetMousePosHV(c.h, 60);
        PlugInSuitGlissiereVolume(etat, true);
        EXPECT_EQ(c.volume, PlugInGetVolumeSortie()) << "mouse at " << c.h;
    }
}

TEST_F(GlissieresPlugInTest, TheOutputVolumeScalesTheDocumentsOwn)
{
    DocumentLecture d(1, 1);
    etat->document = d.doc;
    etat->facteurVolume = 64;
    // The percentage is first held between 0 and 200, then scales the document's 64: 64 * 150 /
    // 100 = 96. At 200 the product is 128, which is held at 127.
    const struct {
        int16_t pourcent, reglage, maitre;
    } cas[] = {{100, 100, 64}, {150, 150, 96}, {250, 200, 127}, {0, 0, 0}, {-5, 0, 0}};
    for (const auto &c : cas) {
        PlugInAppliqueVolume(etat, c.pourcent);
        EXPECT_EQ(c.reglage, PlugInGetVolumeSortie()) << c.pourcent;
        EXPECT_EQ(c.maitre, GetPostTraitementJoue()->Volume) << c.pourcent;
    }
}

TEST_F(GlissieresPlugInTest, TheZoomSliderSetsHundredthsAndSmoothsLessWhileOpen)
{
    etat->antialiasing = 2;
    etat->zoom = 1.0f;
    TeloSetMousePosHV(200, 60);
    PlugInOuvreGlissiereZoom(etat);
    EXPECT_EQ(1u, etat->antialiasing) << "drawn at level 1 while the slider is open";
    const GlissierePlugIn *g = PlugInGetGlissiere();
    // The same 100 pixels now span 350 hundredths. The knob opens at the current zoom, 100, so the
    // left edge is not where the volume slider had it, and the mouse positions below are taken
    // from g->rect.
    EXPECT_EQ(50, g->minimum);
    EXPECT_EQ(400, g->maximum);
    // Value 50 at the track's start.
    TeloSetMousePosHV((int16_t)(g->rect.left + 8), 60);
    PlugInSuitGlissiereZoom(etat, true);
    EXPECT_FLOAT_EQ(0.5f, etat->zoom);
    TeloSetMousePosHV((int16_t)(g->rect.left + 8 + 100), 60);
    PlugInSuitGlissiereZoom(etat, true);
    EXPECT_FLOAT_EQ(4.0f, etat->zoom);
    // false tells the tracker that the button is up. This last call gives the antialiasing its
    // level back; without it the viewer would stay at 1.
    PlugInSuitGlissiereZoom(etat, false);
    EXPECT_EQ(2u, etat->antialiasing);
}

TEST_F(GlissieresPlugInTest, AShortMetronomeClickTogglesAndAHeldOneOpensTheCountIn)
{
    etat->metronome = 0;
    PlugInClicMetronome(etat);
    ASSERT_EQ(PlugInSuitMetronome, etat->suivi);
    const uint32_t t = TickCount();
    // The time is passed in, so the test does not wait. Still held after 5 ticks, the press is
    // undecided; released at 10, it counts as a click and toggles.
    PlugInSuitMetronomeA(etat, true, t + 5);
    EXPECT_EQ(PlugInSuitMetronome, etat->suivi) << "nothing yet";
    PlugInSuitMetronomeA(etat, false, t + 10);
    EXPECT_EQ(1, etat->metronome);

    PlugInClicMetronome(etat);
    TeloSetMousePosHV(200, 60);
    // 31 ticks from now are at least 31 since the press, long enough to count as held.
    PlugInSuitMetronomeA(etat, true, TickCount() + 31);
    ASSERT_EQ(PlugInSuitGlissiereMesures, etat->suivi);
    EXPECT_STREQ("Nb bars", PlugInGetGlissiere()->libelle);
    EXPECT_EQ(0, PlugInGetGlissiere()->minimum);
    EXPECT_EQ(6, PlugInGetGlissiere()->maximum);
    EXPECT_EQ(1, etat->metronome) << "a held press does not toggle";
}

TEST_F(GlissieresPlugInTest, TheMetronomeVolumeReachesTheMetronomeStaves)
{
    DocumentLecture d(2, 1);
    etat->document = d.doc;
    // The volume is checked on staves that already exist, so the instrument, the active flag and
    // the staves are set up before the first value is given.
    AjouteInstrumentMetronome(d.partition);
    SetMetronomeActif(d.partition, true);
    ASSERT_TRUE(CreePorteesMetronome(d.partition));
    // The setting is held between 20 and 255, then brought to 0..127 and rounded down: 128 * 127 /
    // 255 gives 63, and 5 is raised to 20, which gives 9.
    const struct {
        int16_t volume, reglage, portee;
    } cas[] = {{255, 255, 127}, {128, 128, 63}, {5, 20, 9}, {400, 255, 127}};
    for (const auto &c : cas) {
        PlugInFixeVolumeMetronome(c.volume);
        EXPECT_EQ(c.reglage, PlugInGetVolumeMetronome()) << c.volume;
        for (int16_t v = 0; v < 2; v++) {
            PorteeHdl p = GetPorteeMetronome(v);
            ASSERT_NE(nullptr, p);
            EXPECT_EQ(c.portee, (*p)->mixagePortee[2]) << "voice " << v << " at " << c.volume;
            ASSERT_GE((*p)->indexInstrument, 0);
            EXPECT_EQ(c.portee, (*d.partition)->instruments[(*p)->indexInstrument].volume) << "voice " << v;
        }
    }
    // The metronome staves were made for d's score, so the playback state is freed while d still
    // exists.
    LibereEtatLecture();
}

TEST_F(GlissieresPlugInTest, TheWrittenTranspositionGoesByOctavesThenTheRest)
{
    // Whole octaves go first, then what is left, with the same sign. No zero step is written: 12
    // gives a single step, and 0 gives none, so n is then 0.
    const struct {
        int32_t difference;
        std::vector<int16_t> pas;
    } cas[] = {{26, {12, 12, 2}}, {-13, {-12, -1}}, {12, {12}}, {24, {12, 12}}, {5, {5}}, {0, {}}};
    for (const auto &c : cas) {
        int16_t pas[8];
        const int32_t n = PlugInPasTransposition(c.difference, pas, 8);
        EXPECT_EQ(c.pas, std::vector<int16_t>(pas, pas + n)) << c.difference;
    }

    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
    d.doc->partitionCourante = d.partition;
    etat->document = d.doc;
    etat->garderDocument = 1;
    PlugInTransposeEcrit(etat, 26);
    EXPECT_EQ(26, etat->transpositionEcriteAppliquee);
    // 60 + 26 = 86: the steps 12, 12 and 2 add up on the note itself.
    EXPECT_EQ(86, ((EltPortee *)*(*d.Portee(0))->elements)[0].hauteur);
}

TEST_F(GlissieresPlugInTest, AWrittenTranspositionMadeWhileReleasedIsAppliedAtTheNextLoad)
{
    const char *tmp = getenv("TMPDIR");
    const std::string dossier = std::string(tmp && *tmp ? tmp : "/tmp") + "/";
    ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
    std::ofstream(dossier + "one.abc") << "X:1\nT:One\nM:4/4\nL:1/4\nK:C\nCDEF|]\n";
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "one.abc");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "one.abc");
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
    etat->enCache = 1;
    ASSERT_TRUE(PlugInAssureDocument(etat));
    const PortionHauteurs avant = Hauteurs();
    PlugInRelacheDocument(etat);
    ASSERT_EQ(nullptr, etat->document);
    // The request is kept though there is nothing to change yet. The applied amount stays at 0, so
    // the next load still has the full 2 to do.
    PlugInTransposeEcrit(etat, 2);
    EXPECT_EQ(0, etat->transpositionEcriteAppliquee) << "nothing to transpose while released";
    ASSERT_TRUE(PlugInAssureDocument(etat));
    EXPECT_EQ(2, etat->transpositionEcriteAppliquee);
    const PortionHauteurs apres = Hauteurs();
    // Checked first, since the loop uses one index for both lists.
    ASSERT_EQ(avant.size(), apres.size());
    for (size_t i = 0; i < avant.size(); i++)
        EXPECT_EQ(avant[i] + 2, apres[i]) << i;
    PlugInDisposeDoc(etat);
}

} // namespace

}  // namespace plug_in_glissieres_test
