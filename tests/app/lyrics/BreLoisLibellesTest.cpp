// Rule labels: which notes carry the name of the rule that plays them, the
// text they show, stacking of labels that would cover each other, labels
// the user moved, and labels no rule asks for any more.
#include "BreLoisLibelles.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLois.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bre_lois_libelles_test {

namespace {

const uint32_t kNoire = 40320;

// A label as the score holds it: the note, its text and its offsets.
struct Libelle {
    int32_t element;
    std::string texte;
    int8_t dx, dy;
};

struct Portee_ {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Portee_(const std::vector<int> &hauteurs)
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(8, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "Piano", kSortieMidi);
        std::vector<ElementTest> e;
        for (int h : hauteurs)
            e.push_back({(int8_t)h, kNoire, 0});
        AjouteElements(portee, e);
        RecalculeGeometriePortees(partition);
    }
    ~Portee_()
    {
        EffaceLois(portee);
        DisposePartition(partition);
    }
    // A rule that catches one pitch, with its name and label kind.
    int16_t Regle(uint16_t hauteur, const char *nom, int32_t affichage)
    {
        const int16_t k = AjouteLoi(portee);
        Loi &l = GetLois(portee)[k];
        l.hauteur = hauteur;
        l.tete = l.couleur = 0xFFFF;
        l.instrumentPortee = 1;
        l.affichageNom = affichage;
        snprintf(l.nom, sizeof l.nom, "%s", nom);
        return k;
    }
    std::vector<Libelle> Libelles() const
    {
        std::vector<Libelle> r;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            AttributsElement *a = GetAttributsElementIndex(portee, i);
            for (int16_t k = 0; a && k < GetNbMarquesAttributs(a); k++) {
                const MarqueElement &m = ((MarqueElement *)*a->marques)[k];
                if (m.genre == kMarqueLibelleLoi)
                    r.push_back({i, (const char *)m.donnees, (int8_t)m.octetA, (int8_t)m.octetB});
            }
        }
        return r;
    }
};

std::vector<int32_t> Elements(const std::vector<Libelle> &l)
{
    std::vector<int32_t> r;
    for (const Libelle &x : l)
        r.push_back(x.element);
    return r;
}

} // namespace

TEST(LibellesLois, TheLabelKindDecidesWhichNotesAreNamed)
{
    // Twenty notes: the rule catches every C (the even ones).
    std::vector<int> hauteurs;
    for (int k = 0; k < 20; k++)
        hauteurs.push_back(k % 2 ? 62 : 60);
    struct Cas {
        int32_t genre;
        std::vector<int32_t> nommes;
    } cas[] = {
        {kLibelleLoiPremier, {0}},
        {kLibelleLoiChaque, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {kLibelleLoiAucun, {}},
        {kLibelleLoiAucun2, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.genre);
        Portee_ f(hauteurs);
        f.Regle(60, "Legato", c.genre);
        EXPECT_EQ(PlaceLibellesLoisPortee(f.portee), 1);
        const auto l = f.Libelles();
        EXPECT_EQ(Elements(l), c.nommes);
        for (const Libelle &x : l)
            EXPECT_EQ(x.texte, "Legato");
        // Relabelling changes nothing more.
        PlaceLibellesLoisPortee(f.portee);
        EXPECT_EQ(Elements(f.Libelles()), c.nommes);
    }
}

TEST(LibellesLois, NeighbouringLabelsAreStackedInsteadOfOverlapping)
{
    Portee_ f({60, 62, 64, 65});
    f.Regle(60, "Pizzicato espressivo", kLibelleLoiPremier);
    f.Regle(62, "Arco sul ponticello", kLibelleLoiPremier);
    PlaceLibellesLoisPortee(f.portee);
    const auto l = f.Libelles();
    ASSERT_EQ(Elements(l), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(l[0].texte, "Pizzicato espressivo");
    EXPECT_EQ(l[1].texte, "Arco sul ponticello");
    // Two long names a quarter apart would cover each other on one row.
    EXPECT_TRUE(l[0].dy != l[1].dy || l[0].dx != l[1].dx) << (int)l[0].dy << " " << (int)l[1].dy;
}

TEST(LibellesLois, AMovedLabelKeepsItsPlaceAndFollowsTheRulesName)
{
    Portee_ f({60, 62, 60, 62});
    const int16_t k = f.Regle(60, "Staccato", kLibelleLoiPremier);
    PlaceLibellesLoisPortee(f.portee);
    ASSERT_EQ(f.Libelles().size(), 1u);
    // The user drags the label.
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    MarqueElement &m = ((MarqueElement *)*a->marques)[0];
    m.octetA = (uint8_t)(int8_t)-20;
    m.octetB = 40;
    snprintf(GetLois(f.portee)[k].nom, sizeof GetLois(f.portee)[k].nom, "%s", "Spiccato");
    PlaceLibellesLoisPortee(f.portee);
    const auto l = f.Libelles();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].texte, "Spiccato");
    EXPECT_EQ(l[0].dx, -20);
    EXPECT_EQ(l[0].dy, 40);
}

TEST(LibellesLois, LabelsNoRuleAsksForGoAndAStaffWithoutRulesIsLeftAlone)
{
    Portee_ f({60, 62, 60, 62});
    const int16_t k = f.Regle(60, "Mute", kLibelleLoiChaque);
    f.Regle(62, "Open", kLibelleLoiPremier);
    PlaceLibellesLoisPortee(f.portee);
    EXPECT_EQ(Elements(f.Libelles()), (std::vector<int32_t>{0, 1, 2}));
    // The rule of the Cs is taken out: only the Ds' label stays.
    RetireLoi(f.portee, k);
    PlaceLibellesLoisPortee(f.portee);
    const auto l = f.Libelles();
    ASSERT_EQ(Elements(l), (std::vector<int32_t>{1}));
    EXPECT_EQ(l[0].texte, "Open");

    // Without rules a staff's text marks are the user's own.
    Portee_ g({60, 62});
    ASSERT_GE(AjouteMarqueElement(g.portee, 1, kMarqueLibelleLoi, 8, 0, 0, false), 0);
    EXPECT_EQ(PlaceLibellesLoisPortee(g.portee), 1);
    EXPECT_EQ(Elements(g.Libelles()), (std::vector<int32_t>{1}));
}

TEST(LibellesLois, PlacingOrder)
{
    auto L = [](int32_t x, int16_t y, uint8_t nouveau) {
        LibelleLoi l;
        memset(&l, 0, sizeof l);
        l.x = x;
        l.y = y;
        l.nouveau = nouveau;
        return l;
    };
    struct Cas {
        LibelleLoi a, b;
        int signe;
    } cas[] = {
        {L(10, 0, 0), L(500, 0, 1), -1}, // placed labels first, wherever they are
        {L(500, 0, 1), L(10, 0, 1), -1}, // then right to left
        {L(10, 90, 1), L(10, 20, 1), -1}, // then bottom to top
        {L(10, 20, 1), L(10, 20, 1), 0},
    };
    for (const Cas &c : cas) {
        const int r = CompareLibellesLois(&c.a, &c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a.x << "," << c.a.y;
        const int s = CompareLibellesLois(&c.b, &c.a);
        EXPECT_EQ((s > 0) - (s < 0), -c.signe);
    }
}

}  // namespace bre_lois_libelles_test
