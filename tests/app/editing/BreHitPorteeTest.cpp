// The per-staff hit test: which part kind a click on a staff gets from the
// edit mode and what lies under the point. Scripted probes stand for the
// objects, so that each case shows one rule of the probe order; the
// insert and erase fall-backs and the header columns run on a real staff.
#include "BreClavierEtat.h"
#include "BreClicNotesProvisoire.h"
#include "BreHitPortee.h"
#include "ClicPartitionTestSupport.h"
#include "Preferences.h"
#include "UnicodeInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace bre_hit_portee_test {

namespace {

// What each scripted probe answers; probes not named answer nothing.
std::map<int, int16_t> sReponses;
std::map<int, int> sAppels;
uint8_t sTouches[16];

template <int N> int16_t Scriptee(SDoc *, PorteeHdl, ResultatClic *r)
{
    sAppels[N]++;
    auto it = sReponses.find(N);
    const int16_t s = it == sReponses.end() ? (N == kSondeCourbe ? -1 : 0) : it->second;
    if (s > 0 && r->element < 0 && N != kSondeCourbe)
        r->element = 0;
    return s;
}

template <int... N> void InstalleSondes(std::integer_sequence<int, N...>)
{
    (SetSondeClic(N, Scriptee<N>), ...);
}

void LitTouches(KeyMap touches) { memcpy(touches, sTouches, sizeof sTouches); }
uint16_t LitModifiers(void) { return 0; }

void TientOption(bool tenue)
{
    memset(sTouches, 0, sizeof sTouches);
    if (tenue)
        sTouches[(kToucheOption / 32) * 4 + 3 - (kToucheOption % 32) / 8] |= (uint8_t)(1 << (kToucheOption % 8));
}

struct ClicPortee : ::testing::Test {
    DocumentClicPartition d;
    void SetUp() override
    {
        sReponses.clear();
        sAppels.clear();
        InstalleSondes(std::make_integer_sequence<int, kNbSondesClic>{});
        TientOption(false);
        SourcesClavier s = {LitTouches, LitModifiers, nullptr};
        SetSourcesClavier(&s);
        SetUnicodeApplication(1);
        SetDureeChoisie(40320);
        d.doc->rectContenu = LongRect{0, 800, 0, 600};
        AjouteElements(d.Portee(0), {{67, 40320, 0}});
    }
    void TearDown() override
    {
        for (int k = 0; k < kNbSondesClic; k++)
            SetSondeClic((int16_t)k, nullptr);
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
    }
    uint32_t Genre(int16_t mode, std::map<int, int16_t> reponses, bool option = false)
    {
        sReponses = reponses;
        sAppels.clear();
        TientOption(option);
        SetOutilEdite(mode);
        ResultatClic r = {};
        TesteClicContenuPortee(d.doc, &r, d.Portee(0), 0, Point{120, 200}, LongPoint{200, 0});
        return r.genre;
    }
};

} // namespace

TEST_F(ClicPortee, TheModeAndTheObjectUnderThePointGiveTheKind)
{
    struct Cas {
        const char *quoi;
        int16_t mode;
        std::map<int, int16_t> reponses;
        bool option;
        uint32_t genre;
    } cas[] = {
        {"accidental, modify", kModeModifie, {{kSondeAlteration, 1}, {kSondeElement, 1}}, false, 71},
        {"accidental, erase", kModeEfface, {{kSondeAlteration, 1}, {kSondeElement, 1}}, false, 72},
        {"head, modify", kModeModifie, {{kSondeElement, 1}}, false, 66},
        {"head, erase", kModeEfface, {{kSondeElement, 1}}, false, 83},
        {"slur handle, modify", kModeModifie, {{kSondePoigneeLiaison, 1}, {kSondeElement, 1}}, false, 37},
        {"slur handle, erase", kModeEfface, {{kSondePoigneeLiaison, 1}, {kSondeElement, 1}}, false, 39},
        {"mark before the stem", kModeModifie, {{kSondeMarqueElement, 1}, {kSondeHampe, 1}}, false, 67},
        {"a mark's resize handle", kModeModifie, {{kSondeMarqueElement, 2}}, false, 69},
        {"a stem that carries a tie", kModeEfface, {{kSondeHampe, 2}}, false, 39},
        {"text block, modify with option", kModeModifie, {{kSondeBlocTexte, 1}}, true, 128},
        {"text block handle", kModeModifie, {{kSondeBlocTexte, 2}}, true, 125},
        {"text block, erase", kModeEfface, {{kSondeBlocTexte, 1}}, false, 127},
        {"text block, modify", kModeModifie, {{kSondeBlocTexte, 1}}, false, 126},
        {"curve probe 2, erase", kModeEfface, {{kSondeCourbe, 2}, {kSondeElement, 1}}, false, 23},
        {"curve point, modify", kModeModifie, {{kSondeCourbe, 1}}, false, 21},
        {"curve, insert", kModeInsertion, {{kSondeCourbe, 0}}, false, 20},
        {"erase with nothing", kModeEfface, {}, false, 10},
        {"jump mark, erase", kModeEfface, {{kSondeRenvoi, 1}}, false, 65},
        {"listen over a head", kModeEcoute, {{kSondeElement, 1}}, false, 27},
        {"listen over nothing", kModeEcoute, {}, false, 28},
        {"insert with a note value", kModeInsertion, {}, false, 81},
        {"select over a head", kModeSelection, {{kSondeElement, 1}}, false, 16},
        {"select over nothing", kModeSelection, {}, false, 17},
        {"text tool", kModeTexte, {}, false, 124},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Genre(c.mode, c.reponses, c.option), c.genre) << c.quoi;
}

TEST_F(ClicPortee, ACurveStaffEndsTheTestBeforeAnyOtherProbe)
{
    EXPECT_EQ(Genre(kModeEfface, {{kSondeCourbe, 2}, {kSondeElement, 1}, {kSondeBlocTexte, 1}}), 23u);
    EXPECT_EQ(sAppels[kSondeCourbe], 1);
    int autres = 0;
    for (auto &a : sAppels)
        autres += a.first != kSondeCourbe ? a.second : 0;
    EXPECT_EQ(autres, 0);
}

TEST_F(ClicPortee, InsertAndEraseFallBackOnARealStaffOverNothing)
{
    for (int k = 0; k < kNbSondesClic; k++)
        SetSondeClic((int16_t)k, nullptr);
    // Clicks land in bar 3, far from the staff's one note.
    struct Cas {
        int16_t mode;
        uint32_t duree;
        int16_t v; // window height of the click
        uint32_t genre;
    } cas[] = {
        {kModeInsertion, 40320, 120, 81},
        {kModeInsertion, 40320, -10, 9}, // above the header bands: nothing
        {kModeInsertion, 0, 120, 17},
        {kModeEfface, 40320, 120, 10},
    };
    d.doc->rectContenu = LongRect{0, 800, 0, 600};
    for (const Cas &c : cas) {
        SetOutilEdite(c.mode);
        SetDureeChoisie(c.duree);
        ResultatClic r = {};
        TesteClicContenuPortee(d.doc, &r, d.Portee(0), 2, Point{c.v, 200}, d.Position(0, 10 * 40320, 120));
        EXPECT_EQ(r.genre, c.genre) << c.mode << " at " << c.v;
        EXPECT_EQ(r.element, -1);
    }
}

TEST_F(ClicPortee, TheIconColumnIsTwentyFourPixelsWideWithZoomIcons)
{
    (*d.partition)->largeurEnteteGauche = 60;
    const LongPoint surPortee = d.Position(0, 0, 120);
    for (uint8_t icones : {0, 1}) {
        Prefs.IsIconeZoomPortee = icones;
        const int16_t largeur = icones ? 24 : 12;
        PorteeHdl portee = nullptr;
        int16_t mesure = -1;
        EXPECT_TRUE(TesteColonneIconesPortee(d.doc, Point{120, (int16_t)(largeur - 1)}, surPortee, &portee, &mesure));
        EXPECT_EQ(portee, d.Portee(0));
        EXPECT_EQ(mesure, 0);
        EXPECT_FALSE(TesteColonneIconesPortee(d.doc, Point{120, largeur}, surPortee, &portee, &mesure));
        EXPECT_TRUE(TesteColonneNomsPortee(d.doc, Point{120, largeur}, surPortee, &portee, &mesure));
        EXPECT_TRUE(TesteColonneNomsPortee(d.doc, Point{120, (int16_t)(largeur + 59)}, surPortee, &portee, &mesure));
        EXPECT_FALSE(TesteColonneNomsPortee(d.doc, Point{120, (int16_t)(largeur + 60)}, surPortee, &portee, &mesure));
        EXPECT_FALSE(EstClicDeplacementPortee(d.doc, Point{120, largeur}, surPortee)) << "command is up";
    }
    Prefs.IsIconeZoomPortee = 0;
}

}  // namespace bre_hit_portee_test
