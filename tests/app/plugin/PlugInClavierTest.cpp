// The viewer's keyboard panel: the key a pitch lights from the first octave
// and the sounding transposition; the octave buttons' limits and icons and
// the octave label; the height kept at 80 at the least and the page area
// giving up the panel's height; a note already ended shown struck, held,
// then fading for 10 ticks before its record is freed; the notes playback
// records from its own thread lighting their keys at the next idle turn.
#include "BREPOBJ.h"
#include "BreVueClavier.h"
#include "LectureTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInClavier.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "QuickDraw.h"
#include "PlugInVueTestSupport.h"
#include "PopupTestSupport.h"
#include "SINSTRUM.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace plug_in_clavier_test {

namespace {

struct ClavierPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OuvreVuePlugInHorsEcran(600, 400);
        etat->clavierMontre = 1;
        etat->clavier.premiereOctave = 2;
        etat->clavier.nbOctaves = 8;
        PlugInRazClavier(etat);
    }
    void TearDown() override
    {
        FermeVuePlugInHorsEcran(port);
    }
    const NoteClavier *Note(int16_t touche)
    {
        for (const NoteClavier &n : PlugInGetVueClavier()->notes)
            if (n.touche == touche)
                return &n;
        return nullptr;
    }
};

TEST_F(ClavierPlugInTest, APitchLightsTheKeyOfItsPlaceOnTheKeyboard)
{
    const struct {
        int16_t premiere, transposition, hauteur, touche;
    } cas[] = {{2, 0, 24, 0}, {2, 0, 23, -1}, {2, 0, 119, -1}, {2, 0, 24 + 90, 90}, {2, 0, 24 + 91, -1},
               {2, 3, 27, 0}, {3, 0, 36, 0},  {6, 0, 72 + 42, 42}, {6, 0, 72 + 43, -1}};
    for (const auto &c : cas) {
        etat->clavier.premiereOctave = c.premiere;
        etat->transpositionJoueeAppliquee = c.transposition;
        EXPECT_EQ(c.touche, PlugInToucheClavier(etat, c.hauteur))
            << "pitch " << c.hauteur << " from octave " << c.premiere << " transposed " << c.transposition;
    }
    etat->clavier.premiereOctave = 2;
    etat->transpositionJoueeAppliquee = 0;
    PlugInSetNoteOnClavier(etat, 0, 24, -1, 100, 0);
    PlugInSetNoteOnClavier(etat, 0, 23, -1, 100, 0);
    ASSERT_NE(nullptr, Note(0));
    EXPECT_EQ(kFinTenueClavier, Note(0)->fin);
    int utilisees = 0;
    for (const NoteClavier &n : PlugInGetVueClavier()->notes)
        utilisees += n.touche >= 0;
    EXPECT_EQ(1, utilisees) << "a pitch below the keyboard lights nothing";
    // Another instrument than the filtered one lights nothing.
    etat->clavier.filtrePortees = 3;
    PlugInSetNoteOnClavier(etat, 1, 30, -1, 100, 0);
    EXPECT_EQ(nullptr, Note(6));
}

TEST_F(ClavierPlugInTest, TheOctaveButtonsKeepTheirLimitsAndShowThem)
{
    Rect b[4];
    PlugInGetRectsOctavesClavier(etat, b);
    auto clique = [&](int i) { PlugInCliqueOctaveClavier(etat, Point{(int16_t)(b[i].top + 6), (int16_t)(b[i].left + 6)}); };
    int16_t icones[4];
    etat->clavier.nbOctaves = 9;
    PlugInIconesOctavesClavier(etat, icones);
    EXPECT_EQ(3006, icones[0]);
    clique(0);
    EXPECT_EQ(9, etat->clavier.nbOctaves) << "no more than 9 octaves";
    etat->clavier.nbOctaves = 1;
    PlugInIconesOctavesClavier(etat, icones);
    EXPECT_EQ(3007, icones[1]);
    clique(1);
    EXPECT_EQ(1, etat->clavier.nbOctaves);
    clique(0);
    EXPECT_EQ(2, etat->clavier.nbOctaves);

    char texte[8];
    PlugInTexteOctaveClavier(etat, texte, sizeof texte);
    EXPECT_STREQ("C1", texte);
    etat->clavier.premiereOctave = 1;
    clique(2);
    EXPECT_EQ(1, etat->clavier.premiereOctave);
    etat->clavier.premiereOctave = 6;
    clique(3);
    EXPECT_EQ(6, etat->clavier.premiereOctave);
    clique(2);
    EXPECT_EQ(5, etat->clavier.premiereOctave);
}

TEST_F(ClavierPlugInTest, TheStaffSelectorListsThePlayedSlotsAndFiltersTheKeys)
{
    DocumentLecture d(1, 3);
    d.doc->partitionCourante = d.partition;
    const char *noms[] = {"Flute", "", "Cello"};
    for (int16_t s = 0; s < 3; s++) {
        PorteeHdl p = d.Portee(s);
        (*p)->indexInstrument = CreeInstrument(d.partition, s, noms[s], kSortieZels);
        snprintf((*d.partition)->instruments[(*p)->indexInstrument].nom, kLongueurNomInstrument, "%s", noms[s]);
        (*p)->visible = 1;
    }
    (*d.Portee(2))->visible = 0; // a hidden staff's slot is not offered
    etat->document = d.doc;
    etat->garderDocument = 1;
    etat->clavier.filtrePortees = 0xFFFF;
    char nom[64];
    PlugInNomFiltreClavier(etat, nom, sizeof nom);
    EXPECT_STREQ("All", nom);

    Rect s;
    PlugInGetRectSelecteur(etat, &s);
    EXPECT_FALSE(PlugInClicSelecteurClavier(etat, Point{(int16_t)(s.bottom + 2), s.left})) << "outside the selector";
    OubliePopupsVus();
    RepondPopups(3);
    EXPECT_TRUE(PlugInClicSelecteurClavier(etat, Point{(int16_t)(s.top + 4), (int16_t)(s.left + 4)}));
    ASSERT_EQ(1, NbPopupsVus());
    const std::vector<std::string> attendus = {"All", "Flute", "???"};
    EXPECT_EQ(attendus, PopupsVus()[0].textes);
    EXPECT_EQ(std::vector<int16_t>{1}, PopupsVus()[0].coches);
    const int16_t slot = (*d.Portee(1))->indexInstrument;
    EXPECT_EQ((uint16_t)slot, etat->clavier.filtrePortees);
    PlugInNomFiltreClavier(etat, nom, sizeof nom);
    EXPECT_STREQ("???", nom);
    // Only the chosen slot lights its keys now.
    PlugInSetNoteOnClavier(etat, (*d.Portee(0))->indexInstrument, 30, -1, 100, 0);
    PlugInSetNoteOnClavier(etat, slot, 31, -1, 100, 0);
    EXPECT_EQ(nullptr, Note(6));
    EXPECT_NE(nullptr, Note(7));

    // Back to "All"; the current slot is checked.
    RepondPopups(1);
    PlugInClicSelecteurClavier(etat, Point{(int16_t)(s.top + 4), (int16_t)(s.left + 4)});
    EXPECT_EQ(std::vector<int16_t>{3}, PopupsVus().back().coches);
    EXPECT_EQ(0xFFFF, etat->clavier.filtrePortees);
    RepondPopups(0);
    etat->document = nullptr;
}

TEST_F(ClavierPlugInTest, ThePanelKeepsItsMinimumAndThePagesGiveUpItsHeight)
{
    PlugInFixeHauteurClavier(etat, 20);
    EXPECT_EQ(80, PlugInGetHauteurClavier(etat));
    PlugInFixeHauteurClavier(etat, 1000);
    EXPECT_EQ(400 - 64, PlugInGetHauteurClavier(etat));
    PlugInFixeHauteurClavier(etat, 128);
    Rect pages, bande;
    PlugInRectPages(etat, &pages);
    PlugInGetRectClavier(etat, &bande);
    EXPECT_EQ(400 - 128, pages.bottom);
    EXPECT_EQ(pages.bottom, bande.top);
    etat->clavierMontre = 0;
    EXPECT_EQ(0, PlugInGetHauteurClavier(etat));
    PlugInRectPages(etat, &pages);
    EXPECT_EQ(400, pages.bottom);
}

TEST_F(ClavierPlugInTest, AnEndedNoteIsStruckHeldThenFadesForTenTicks)
{
    PlugInPlaceClavier(etat);
    PlugInSetNoteOnClavier(etat, 0, 60, -1, 100, 0);
    const int16_t k = PlugInToucheClavier(etat, 60);
    ASSERT_NE(nullptr, Note(k));
    PlugInRelacheNoteClavier(etat, 0, 60, false);
    const int32_t t = Note(k)->fin + 1000;
    const uint32_t tick = 5000;
    PlugInAnimeClavierA(etat, t, tick);
    EXPECT_EQ((uint32_t)kEtatNoteAppui, Note(k)->etat);
    PlugInAnimeClavierA(etat, t, tick);
    EXPECT_EQ((uint32_t)kEtatNoteTenue, Note(k)->etat);
    PlugInAnimeClavierA(etat, t, tick + 1);
    EXPECT_EQ((uint32_t)kEtatNoteRelache, Note(k)->etat);
    PlugInAnimeClavierA(etat, t, tick + 1 + 10);
    ASSERT_NE(nullptr, Note(k)) << "still fading at 10 ticks";
    PlugInAnimeClavierA(etat, t, tick + 1 + 11);
    EXPECT_EQ(nullptr, Note(k)) << "freed once faded";

    // A held note stays held.
    PlugInSetNoteOnClavier(etat, 0, 62, -1, 100, 0);
    const int16_t h = PlugInToucheClavier(etat, 62);
    for (int i = 0; i < 5; i++)
        PlugInAnimeClavierA(etat, t, tick + 100 + i);
    ASSERT_NE(nullptr, Note(h));
    EXPECT_EQ((uint32_t)kEtatNoteTenue, Note(h)->etat);
}

TEST_F(ClavierPlugInTest, TheKeysAtRestCarryNoMark)
{
    PlugInPlaceClavier(etat);
    const VueClavier *v = PlugInGetVueClavier();
    ASSERT_NE(nullptr, v->regions);
    // Inside each white key, away from its frame and from the black keys
    // over it, only the key's colour.
    std::vector<Rect> noires;
    for (int16_t k = 0; k < v->nbTouches; k++)
        if (v->regions[k] && EstToucheNoire(k)) {
            Rect n = (*v->regions[k])->rgnBBox;
            InsetRect(&n, -2, -2);
            noires.push_back(n);
        }
    auto sousNoire = [&](int x, int y) {
        for (const Rect &n : noires)
            if (_PtInRect(Point{(int16_t)y, (int16_t)x}, &n))
                return true;
        return false;
    };
    int marques = 0, vus = 0;
    for (int16_t k = 0; k < v->nbTouches; k++) {
        RgnHandle r = v->regions[k];
        if (!r || EstToucheNoire(k))
            continue;
        const Rect b = (*r)->rgnBBox;
        // Two pixels in from every side: the frame and the black keys'
        // outlines that overlap the white keys' edges left out.
        auto dedans = [&](int x, int y) {
            for (int d = -2; d <= 2; d++)
                if (!PtInRgn(Point{(int16_t)(y + d), (int16_t)x}, r) || !PtInRgn(Point{(int16_t)y, (int16_t)(x + d)}, r))
                    return false;
            return true;
        };
        for (int y = b.top + 1; y < b.bottom - 1; y++)
            for (int x = b.left + 1; x < b.right - 1; x++)
                if (dedans(x, y) && !sousNoire(x, y)) {
                    vus++;
                    const Px p = Get(port, x, y);
                    marques += p.r + p.g + p.b < 384;
                }
    }
    EXPECT_GT(vus, 1000);
    EXPECT_EQ(0, marques) << "dark pixels inside the white keys with nothing playing";
}

TEST_F(ClavierPlugInTest, ALitKeyChangesColour)
{
    PlugInPlaceClavier(etat);
    const VueClavier *v = PlugInGetVueClavier();
    ASSERT_NE(nullptr, v->regions);
    // The middle of the key of C (white) near the bottom of the keys.
    const int16_t k = PlugInToucheClavier(etat, 60);
    Rect cadre = (*v->regions[k])->rgnBBox;
    const int x = (cadre.left + cadre.right) / 2, y = cadre.bottom - 6;
    const Px avant = Get(port, x, y);
    PlugInSetNoteOnClavier(etat, 0, 60, -1, 100, 0);
    PlugInAnimeClavierA(etat, 1 << 30, 100);
    EXPECT_FALSE(Get(port, x, y) == avant) << avant;
}

// The player records from its timer thread; only the viewer's idle turn
// touches the keys: A4 and C4 light there, the ended A4 fades and frees its
// key while C4 stays lit.
// A fade's colour is worked out from the toolbox's clock when its key is
// drawn, while the turns below are given their ticks: the clock held well
// past every fade makes each drawing of the held key show its faded
// colour, however long a loaded machine takes between two drawings.
uint64_t HorlogeApresLesFondus() { return 60000; }

TEST_F(ClavierPlugInTest, AHeldKeyIsNotDrawnAgainOnceItsFadeIsOverYetAFullRedrawShowsIt)
{
    WinterSysSetMsClock(HorlogeApresLesFondus);
    PlugInPlaceClavier(etat);
    const VueClavier *v = PlugInGetVueClavier();
    const int16_t k = PlugInToucheClavier(etat, 60);
    const Rect cadre = (*v->regions[k])->rgnBBox;
    const int x = (cadre.left + cadre.right) / 2, y = cadre.bottom - 6;
    const Px repos = Get(port, x, y);
    PlugInSetNoteOnClavier(etat, 0, 60, -1, 100, 0);
    const int32_t t = 1 << 30;
    PlugInAnimeClavierA(etat, t, 100); // struck
    PlugInAnimeClavierA(etat, t, 101); // held, fading over 30 ticks
    PlugInAnimeClavierA(etat, t, 140); // the fade over: drawn once more
    const Px tenue = Get(port, x, y);
    EXPECT_FALSE(tenue == repos);
    // Later turns leave the key alone.
    Set(port, x, y, Px{1, 2, 3, 255});
    PlugInAnimeClavierA(etat, t, 200);
    EXPECT_TRUE(Get(port, x, y) == (Px{1, 2, 3, 255})) << Get(port, x, y);
    // The panel drawn again shows it held, not released.
    PlugInDessineClavier(etat);
    EXPECT_TRUE(Get(port, x, y) == tenue) << Get(port, x, y) << " " << tenue;
    WinterSysSetMsClock(nullptr);
}

TEST_F(ClavierPlugInTest, NotesThePlayerRecordsLightTheirKeysAtTheIdleTurnThenFade)
{
    PlugInPlaceClavier(etat);
    PlugInTacheIdle(etat);
    const VueClavier *v = PlugInGetVueClavier();
    ASSERT_NE(nullptr, v->regions);
    const int16_t la = PlugInToucheClavier(etat, 69), dol = PlugInToucheClavier(etat, 60);
    auto point = [&](int16_t k) {
        const Rect c = (*v->regions[k])->rgnBBox;
        return std::pair<int, int>((c.left + c.right) / 2, c.bottom - 6);
    };
    const auto pLa = point(la), pDo = point(dol);
    const Px laAvant = Get(port, pLa.first, pLa.second), doAvant = Get(port, pDo.first, pDo.second);

    std::thread([] {
        PlugInNoteJoueeClavier(0, 69, -1, 100, 0);
        PlugInNoteJoueeClavier(1, 60, -1, 100, 0);
    }).join();
    EXPECT_EQ(nullptr, Note(la)) << "the player's thread only records";
    EXPECT_TRUE(Get(port, pLa.first, pLa.second) == laAvant);

    PlugInTacheIdle(etat);
    ASSERT_NE(nullptr, Note(la));
    ASSERT_NE(nullptr, Note(dol));
    EXPECT_EQ(0, Note(la)->instrument);
    EXPECT_EQ(1, Note(dol)->instrument);
    EXPECT_FALSE(Get(port, pLa.first, pLa.second) == laAvant);
    EXPECT_FALSE(Get(port, pDo.first, pDo.second) == doAvant);

    std::thread([] { PlugInNoteFinieClavier(0, 69, false); }).join();
    PlugInVideNotesJoueesClavier(etat);
    ASSERT_NE(nullptr, Note(la));
    EXPECT_NE(kFinTenueClavier, Note(la)->fin);
    EXPECT_EQ(kFinTenueClavier, Note(dol)->fin);
    const uint32_t tick = 5000;
    for (uint32_t i = 0; i < 20; i++)
        PlugInAnimeClavierA(etat, 0, tick + i);
    EXPECT_EQ(nullptr, Note(la)) << "the ended note faded and freed its key";
    EXPECT_TRUE(Get(port, pLa.first, pLa.second) == laAvant);
    ASSERT_NE(nullptr, Note(dol));
    EXPECT_EQ((uint32_t)kEtatNoteTenue, Note(dol)->etat);
    EXPECT_FALSE(Get(port, pDo.first, pDo.second) == doAvant);
}

// Several threads recording at once lose and double no note; notes played
// while no viewer shows its keyboard are not kept for later.
TEST_F(ClavierPlugInTest, RecordedNotesArriveOnceEachAndOnlyWhileTheKeyboardShows)
{
    PlugInPlaceClavier(etat);
    etat->clavierMontre = 0;
    PlugInTacheIdle(etat);
    PlugInNoteJoueeClavier(0, 30, -1, 100, 0);
    etat->clavierMontre = 1;
    PlugInTacheIdle(etat);
    EXPECT_EQ(nullptr, Note(PlugInToucheClavier(etat, 30)));

    const int kFils = 4, kParFil = 20;
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; f++)
        fils.emplace_back([f] {
            for (int i = 0; i < kParFil; i++)
                PlugInNoteJoueeClavier(0, (int16_t)(24 + f * kParFil + i), -1, 100, 0);
        });
    for (std::thread &f : fils)
        f.join();
    PlugInVideNotesJoueesClavier(etat);
    int parTouche[kFils * kParFil] = {};
    for (const NoteClavier &n : PlugInGetVueClavier()->notes)
        if (n.touche >= 0) {
            ASSERT_LT(n.touche, kFils * kParFil);
            parTouche[n.touche]++;
        }
    for (int k = 0; k < kFils * kParFil; k++)
        EXPECT_EQ(1, parTouche[k]) << "key " << k;
}

} // namespace

}  // namespace plug_in_clavier_test
