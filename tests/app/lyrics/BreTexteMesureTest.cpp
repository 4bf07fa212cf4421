// The editing state of a bar's text: written back fitted to the bar's
// slots, whole lines fitted to their slots, bars widened to fit their
// syllables, and moves through the bars.
#include "BreTexteMesure.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreParolesEdition.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "UTFText.h"
#include "ColorManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_texte_mesure_test {

namespace {

const uint32_t kNoire = 40320;

// A one-staff score of 4/4 bars whose lines 1 and 2 place a slot on every
// note; bar 0 holds `notes` notes sharing the bar, later bars a whole note.
class EditionMesure : public ::testing::Test {
  protected:
    void Prepare(int16_t mesures, int notes)
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 1);
        portee = (*partition)->portees[0];
        std::vector<ElementTest> e;
        for (int i = 0; i < notes; i++)
            e.push_back({(int8_t)(60 + i), 4 * kNoire / (uint32_t)notes, 0});
        for (int16_t b = 1; b < mesures; b++)
            e.push_back({60, 4 * kNoire, 0});
        AjouteElements(portee, e);
        for (DefLigneTexte *d : {&(*portee)->ligneTexte1, &(*portee)->ligneTexte2}) {
            d->valeur32 = 3;
            d->hauteurRangee = 20;
            d->styleB.police = GetPoliceStandard(1);
            d->styleB.taille = 12;
        }
        (*portee)->ligneParolesPresente = 1;
        (*portee)->ligneTexte2Presente = 1;
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
    std::string Ecrit(int16_t ligne, const char *texte)
    {
        EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, ligne);
        EXPECT_NE(e, nullptr);
        if (!e)
            return "";
        ChargeTexteMesure(e, false);
        strcpy(e->texte, texte);
        EcritTexteMesure(ligne, e);
        LibereEditionTexteMesure(e);
        return Lu(ligne, 0);
    }
    std::string Lu(int16_t ligne, int16_t mesure)
    {
        char t[kTailleTexteElement];
        GetTexteElementPortee(portee, ligne, mesure, 0, t, nullptr);
        return t;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(EditionMesure, WritingBackKeepsAsManySyllablesAsTheBarHasSlots)
{
    const struct {
        int notes;
        int16_t ligne;
        const char *texte, *attendu;
    } cas[] = {
        {2, 1, "a b c", "a b^c"},
        {2, 1, "Hal-le lu", "Hal-le^lu"},
        {3, 1, "Hal-le lu", "Hal-le lu"},
        {1, 1, "a-b c", "a=b^c"},
        {1, 1, "a_b c", "a_b^c"},
        {2, 2, "C G7 Am", "C G7^Am"},
        {2, 2, "C D E", "C D^E"},
        {2, 2, "C-D E", "C-D E"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        TearDown();
        Prepare(1, c.notes);
        EXPECT_EQ(Ecrit(c.ligne, c.texte), c.attendu);
    }
}

TEST_F(EditionMesure, FittingALineGivesEverySlotASyllable)
{
    Prepare(2, 3);
    SetTexteElementPortee(portee, 0, 0, 1, "la", nullptr);
    SetTexteElementPortee(portee, 1, 0, 1, "a b c", nullptr);
    AjusteSyllabesLigneTexte(portee, 1);
    EXPECT_EQ(Lu(1, 0), "la   ");
    EXPECT_EQ(Lu(1, 1), "a^b^c ") << "one slot: the separators before the last stop separating";
}

// The staff menu's syllable check fits every bar's lyrics to its notes and
// says whether anything changed; run again, it finds nothing to do.
TEST_F(EditionMesure, CheckingSyllablesFitsTheLineAndReportsAChangeOnce)
{
    Prepare(2, 3);
    SetTexteElementPortee(portee, 0, 0, 1, "la", nullptr);
    SetTexteElementPortee(portee, 1, 0, 1, "a b c", nullptr);
    EXPECT_TRUE(TraiteSyllabesPortee(portee, 0));
    EXPECT_EQ(Lu(1, 0), "la   ");
    EXPECT_EQ(Lu(1, 1), "a^b^c ");
    EXPECT_FALSE(TraiteSyllabesPortee(portee, 0)) << "a fitted line is left alone";
    EXPECT_FALSE(TraiteSyllabesPortee(portee, 1));
    EXPECT_EQ(Lu(1, 0), "la   ");

    SetTexteElementPortee(portee, 0, 0, 1, "x", nullptr);
    (*portee)->ligneParolesPresente = 0;
    EXPECT_FALSE(TraiteSyllabesPortee(portee, 0)) << "no lyrics line: nothing to check";
    (*portee)->ligneParolesPresente = 1;
    EXPECT_EQ(Lu(1, 0), "x");
    EXPECT_FALSE(TraiteSyllabesPortee(nullptr, 0));
}

TEST_F(EditionMesure, MovingStopsAtEitherEndAndLoadsTheBar)
{
    Prepare(2, 2);
    SetTexteElementPortee(portee, 1, 0, 1, "two", nullptr);
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(ChargeTexteMesure(e, false));
    EXPECT_EQ(e->nbSlots, 2);
    EXPECT_FALSE(ChangeMesureTexte(e, -1, false));
    ASSERT_TRUE(ChangeMesureTexte(e, 1, false));
    EXPECT_EQ(e->mesure, 1);
    EXPECT_STREQ(e->texte, "two");
    EXPECT_EQ(e->nbSlots, 1);
    EXPECT_FALSE(ChangeMesureTexte(e, 1, false));
    EXPECT_EQ(e->mesure, 1) << "a failed move leaves the state";
    LibereEditionTexteMesure(e);
    (*portee)->ligneParolesPresente = 0;
    EXPECT_EQ(NouvelleEditionTexteMesure(nullptr, portee, 1), nullptr);
}

TEST_F(EditionMesure, ABarWhoseSyllablesNeedTwiceTheirRoomDoublesUpToTheCap)
{
    Prepare(1, 2);
    GrafPtr avant = GetPortMesure();
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, 1);
    ASSERT_NE(e, nullptr);
    ChargeTexteMesure(e, false);
    SetPoliceStyleTexteEchelle(portee, &e->def.styleB);
    // Left-justified: each syllable, with the space that keeps it apart
    // from the next, against its slot's room.
    e->def.octet1 = 0;
    std::string mot = "m";
    GrafPtr port = nullptr;
    GetPort(&port);
    const int32_t espace = (int32_t)UTFTextWidth(port, " ", 0, 1);
    int32_t w = (int32_t)UTFTextWidth(port, mot.c_str(), 0, 1);
    while ((w + espace) % 2) {
        mot += "m";
        w = (int32_t)UTFTextWidth(port, mot.c_str(), 0, (int32_t)mot.size());
    }
    ASSERT_GT(w, 0);
    snprintf(e->texte, sizeof e->texte, "%s ", mot.c_str());
    e->slots[0].pasVue = (uint16_t)((w + espace) / 2);
    e->slots[1].pasVue = 1000;
    e->nbSlots = 2;
    SetLargeurMesure(partition, 0, 1000);
    EXPECT_TRUE(ElargitMesurePourTexte(e, 1));
    EXPECT_EQ(GetEspacementMesure(partition, 0), 2000);
    SetLargeurMesure(partition, 0, 4000);
    EXPECT_TRUE(ElargitMesurePourTexte(e, 1));
    EXPECT_EQ(GetEspacementMesure(partition, 0), 6000);
    e->slots[0].pasVue = (uint16_t)(w * 4);
    EXPECT_FALSE(ElargitMesurePourTexte(e, 1)) << "syllables that fit change nothing";
    LibereEditionTexteMesure(e);
    _SetPort(avant);
}

TEST_F(EditionMesure, OffsetsAndPointsFollowTheSlots)
{
    Prepare(1, 2);
    SetTexteElementPortee(portee, 0, 0, 1, "ab cd", nullptr);
    GrafPtr avant = GetPortMesure();
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(ChargeTexteMesure(e, true));
    ASSERT_EQ(e->nbSlots, 2);
    ASSERT_GT(e->slots[1].xVue, e->slots[0].xVue);
    Point p;
    GetPointTexteMesure(1, e, 3, &p);
    EXPECT_EQ(p.h, e->rect.left + e->slots[1].xVue) << "the second syllable starts at its slot";
    EXPECT_EQ(p.v, e->rect.top);
    GetPointTexteMesure(1, e, 0, &p);
    EXPECT_EQ(p.h, e->rect.left + e->slots[0].xVue);
    EXPECT_EQ(GetOffsetTexteMesure(1, e, e->rect.left - 50), 0);
    EXPECT_EQ(GetOffsetTexteMesure(1, e, e->rect.left + e->slots[1].xVue + 1), 3);
    EXPECT_EQ(GetOffsetTexteMesure(1, e, e->rect.right + 500), 5);
    e->nbSlots = 0;
    EXPECT_EQ(GetOffsetTexteMesure(1, e, 0), -1) << "a bar without slots has no offset";
    LibereEditionTexteMesure(e);
    _SetPort(avant);
}

// The field erases, at each drawing, the bar's part of the row widened to
// the left by the room before the bar's first note, where a label or a
// syllable set left of its note is drawn: a text drawn there before (the
// label as it stood, the word a menu replaced) must not stay under the new
// one. Stale pixels painted over the whole port are gone from that area
// after the first drawing and again after the next.
TEST_F(EditionMesure, EveryDrawingOfTheFieldErasesTheRoomLeftOfItsFirstNote)
{
    Prepare(3, 1);
    (*portee)->bornes = Rect{100, 0, 300, 1400};
    SetTexteElementPortee(portee, 1, 0, 2, "[r1]C\\E", nullptr);
    Offscreen32 o(1400, 300);
    ASSERT_NE(o.port, nullptr);
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, 2);
    ASSERT_NE(e, nullptr);
    e->mesure = 1;
    ASSERT_TRUE(ChargeTexteMesure(e, true));
    const Rect efface = e->rectPrecedent;
    ASSERT_LT(efface.left, e->rect.left) << "room before the first note";
    ASSERT_GE(efface.left, 0);
    ASSERT_LE(e->rect.right, 1400);
    const RGBColor rouge = {0xFFFF, 0, 0};
    auto Rouges = [&]() {
        int n = 0;
        for (int y = efface.top; y < efface.bottom; y++)
            for (int x = efface.left; x < efface.right; x++) {
                uint32_t ligne;
                const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
                const uint8_t *px = base + (size_t)y * ligne + (size_t)x * 4;
                // Any byte order: one channel full, the two others empty.
                const int pleins = (px[0] == 255) + (px[1] == 255) + (px[2] == 255);
                const int vides = (px[0] == 0) + (px[1] == 0) + (px[2] == 0);
                n += pleins == 1 && vides == 2;
            }
        return n;
    };
    for (int fois = 0; fois < 2; fois++) {
        RGBForeColor(&rouge);
        PaintRect(&o.port->portRect);
        ASSERT_GT(Rouges(), 0);
        DessineTexteMesureEdition(2, e);
        EXPECT_EQ(Rouges(), 0) << "drawing " << fois + 1;
    }
    LibereEditionTexteMesure(e);
}

}  // namespace bre_texte_mesure_test
