// Slur shapes as the score stores them: the tie preset, the side of a
// reshaped slur over random notes, the automatic preference and the lock,
// a note inserted under a slur; the point-to-segment distance of the hit
// test; and the joining of repeated notes in a staff's element list.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BreMusicXMLLiaisons.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace bre_liaison_forme_test {

namespace {

enum : uint32_t { kNoire = 40320, kBlanche = 80640, kCroche = 20160 };
enum : uint8_t { kBas = 4 };

struct Score {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    PorteeHdl a = nullptr;
    uint8_t pref = Prefs.AjusteCouleAutomatiques;
    explicit Score(const std::vector<ElementTest> &notes, int16_t mesures = 4)
    {
        InitDonneesDocumentNatif(doc);
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 1);
        doc->partitionCourante = partition;
        a = (*partition)->portees[0];
        AjouteElements(a, notes);
        Prefs.AjusteCouleAutomatiques = 1;
    }
    ~Score()
    {
        Prefs.AjusteCouleAutomatiques = pref;
        LibereDocumentNatif(doc);
    }
    void Lie(int32_t i, int32_t j) { ASSERT_EQ(LieElements(a, i, a, j, kLienArc), 1); }
    LiaisonCoulee Bloc(int32_t i)
    {
        LiaisonCoulee c = {};
        EXPECT_TRUE(GetLiaisonCoulee(a, i, &c));
        return c;
    }
    EltPortee &Elt(int32_t i) { return ((EltPortee *)*(*a)->elements)[i]; }
};

std::vector<int> Forme(const LiaisonCoulee &c)
{
    return {c.dxDebut, c.dyDebut, c.dxFin, c.dyFin, c.positionSommet, c.hauteurSommet};
}

using V = std::vector<int>;

} // namespace

TEST(FormeLiaison, TiesTakeThePresetOfTheirStems)
{
    Score s({{60, kNoire, 0}, {67, kNoire, 0}, {67, kNoire, 0}, {60, kNoire, 0}});
    s.Lie(1, 2);
    SetTypeLiaison(s.a, 1, kTypeLiaisonTenue);
    ASSERT_TRUE(IsLiaisonTenue(s.a, 1));
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 0);
    LiaisonCoulee c = s.Bloc(1);
    EXPECT_EQ(Forme(c), (V{4, 5, 3, 5, 500, 490})) << "two stems up, below";
    EXPECT_EQ(c.type, (uint32_t)kTypeLiaisonTenue);
    EXPECT_EQ(c.formeFixee, 0);

    s.Elt(1).drapeaux |= kBas;
    CalculeFormeLiaisonCoulee(s.a, 1, 1, 0);
    EXPECT_EQ(Forme(s.Bloc(1)), (V{5, -4, 2, -4, 500, -460})) << "first stem down, above";

    // Above a stem-up note the start clears the stem by its direction code.
    for (const auto &cas : std::vector<std::pair<int16_t, int>>{{0, 8}, {1, 15}, {2, 19}}) {
        LiaisonCoulee b = {};
        StyleLiaisonTenue(&b, true, cas.first, false, false, false, 10);
        EXPECT_EQ(b.dxDebut, cas.second) << "code " << cas.first;
    }
    // An even position near the middle line makes the tie rounder.
    LiaisonCoulee b = {};
    StyleLiaisonTenue(&b, false, 1, false, true, false, -2);
    EXPECT_EQ(Forme(b), (V{4, 5, -2, 5, 500, 750}));
    StyleLiaisonTenue(&b, true, 1, true, false, true, -4);
    EXPECT_EQ(Forme(b), (V{9, -4, -2, -4, 500, -700}));

    // A locked tie is kept unless forced.
    s.Elt(1).drapeaux &= (uint8_t)~kBas;
    SetFormeLiaison(s.a, 1, 1, 1, 300, 100, 1, 1);
    c = s.Bloc(1);
    c.formeFixee = 1;
    SetLiaisonCoulee(s.a, 1, &c);
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 0);
    EXPECT_EQ(Forme(s.Bloc(1)), (V{1, 1, 1, 1, 300, 100}));
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 1);
    EXPECT_EQ(Forme(s.Bloc(1)), (V{4, 5, 3, 5, 500, 490}));

    // The code comes from the note's stem: none for a whole note, up for a
    // quarter with its stem up, down once the stem is turned.
    Score r({{60, 161280, 0}, {60, 161280, 0}, {62, kNoire, 0}, {62, kNoire, 0}});
    r.Lie(0, 1);
    r.Lie(2, 3);
    for (int32_t i : {0, 2})
        SetTypeLiaison(r.a, i, kTypeLiaisonTenue);
    CalculeFormeLiaisonCoulee(r.a, 0, 1, 1);
    CalculeFormeLiaisonCoulee(r.a, 2, 1, 1);
    EXPECT_EQ(r.Bloc(0).dxDebut, 8) << "whole note: no stem";
    EXPECT_EQ(r.Bloc(2).dxDebut, 15) << "stem up";
}

// Whatever the notes under it, a reshaped slur stays on its side: its apex
// height is negative above, positive below; the layout size the shape was
// measured at is given back.
TEST(FormeLiaison, ReshapedSlursStayOnTheirSide)
{
    std::mt19937 alea(1234);
    for (int essai = 0; essai < 30; essai++) {
        std::vector<ElementTest> notes;
        for (int k = 0; k < 10; k++) {
            const int8_t h = (int8_t)(48 + alea() % 36);
            notes.push_back({h, (alea() % 2) ? kNoire : kCroche, (uint8_t)((alea() % 2) ? kBas : 0)});
        }
        Score s(notes, 8);
        const int32_t i = (int32_t)(alea() % 4), j = i + 2 + (int32_t)(alea() % 5);
        s.Lie(i, j);
        const bool dessus = alea() % 2;
        SetCoteLiaison(s.a, i, dessus);
        const int16_t taille = (*s.partition)->taillePortee;
        CalculeFormeLiaisonCoulee(s.a, i, dessus, 1);
        const LiaisonCoulee c = s.Bloc(i);
        if (dessus)
            EXPECT_LE(c.hauteurSommet, -1) << "essai " << essai;
        else
            EXPECT_GE(c.hauteurSommet, 1) << "essai " << essai;
        EXPECT_EQ((*s.partition)->taillePortee, taille);
    }
}

TEST(FormeLiaison, UpdatesFollowThePreferenceAndTheLock)
{
    Score s({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0},
             {67, kNoire, 0}, {69, kNoire, 0}, {71, kNoire, 0}, {72, kNoire, 0}});
    s.Lie(1, 5);
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 1);
    const V avant = Forme(s.Bloc(1));

    // Preference off: a note moved under the slur leaves it as it was.
    Prefs.AjusteCouleAutomatiques = 0;
    s.Elt(3).hauteur = 30;
    InvalideTempsElements(s.a, 0);
    ActualiseLiaisonsCouleesElement(s.a, 3);
    EXPECT_EQ(Forme(s.Bloc(1)), avant);
    // ... but SetCoteLiaison still turns it over.
    SetCoteLiaison(s.a, 1, 1);
    LiaisonCoulee c = s.Bloc(1);
    EXPECT_EQ(c.dyDebut, -8);
    EXPECT_EQ(c.dyFin, -8);
    EXPECT_EQ(c.hauteurSommet, -std::abs(avant[5]));
    SetCoteLiaison(s.a, 1, 0);

    // Preference on: the same edit reshapes it, through the note.
    Prefs.AjusteCouleAutomatiques = 1;
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 1);
    const V bas = Forme(s.Bloc(1));
    s.Elt(3).hauteur = 64;
    ActualiseLiaisonsCouleesElement(s.a, 3);
    EXPECT_NE(Forme(s.Bloc(1)), bas);

    // A locked slur keeps its shape through SetCoteLiaison's forced
    // reshaping: only its offsets and sign change.
    SetFormeLiaison(s.a, 1, 3, 9, 400, 800, 2, 9);
    c = s.Bloc(1);
    c.formeFixee = 1;
    SetLiaisonCoulee(s.a, 1, &c);
    SetCoteLiaison(s.a, 1, 1);
    EXPECT_EQ(Forme(s.Bloc(1)), (V{3, -8, 2, -8, 400, -800}));
    ActualiseLiaisonsCouleesPartition(s.partition);
    ActualiseLiaisonsCouleesPlage(s.a, 0, 100, 1);
    EXPECT_EQ(Forme(s.Bloc(1)), (V{3, -8, 2, -8, 400, -800}));
}

// A note inserted under a slur that starts three notes earlier reshapes
// that slur, reached through its end element.
TEST(FormeLiaison, ANoteInsertedUnderASlurReshapesIt)
{
    Score s({{72, kNoire, 0}, {72, kNoire, 0}, {72, kNoire, 0}, {72, kNoire, 0},
             {72, kNoire, 0}, {72, kNoire, 0}, {72, kNoire, 0}, {72, kNoire, 0}});
    s.Lie(1, 6);
    CalculeFormeLiaisonCoulee(s.a, 1, 0, 1);
    const V avant = Forme(s.Bloc(1));
    ASSERT_TRUE(InsereElementVide(s.a, 4));
    EltPortee e;
    InitElementPortee(s.a, &e, 40, kNoire);
    s.Elt(4) = e;
    InvalideTempsElements(s.a, 0);
    RecalculeLiaisonsPartition(s.partition);
    ASSERT_EQ(ChercheFinLien(s.a, GetNumeroLienDebut(s.a, 1, nullptr, kLienArc), s.a, kLienArc), 7);
    ActualiseLiaisonsCouleesElement(s.a, 4);
    const LiaisonCoulee c = s.Bloc(1);
    EXPECT_NE(Forme(c), avant);
    EXPECT_GT(c.hauteurSommet, avant[5]) << "deeper, to clear the low note";
}

TEST(FormeLiaison, DistanceFromAPointToASegment)
{
    const struct {
        LongPoint p, a, b;
        float d;
    } cas[] = {
        {{13, 4}, {0, 0}, {10, 0}, 5.0f},            // beyond the end: to the end
        {{5, 3}, {0, 0}, {10, 0}, 3.0f},             // over the segment: to the line
        {{3, 20}, {0, 0}, {0, 10}, std::sqrt(109.0f)}, // vertical, beyond its end
        {{4, 5}, {0, 0}, {0, 10}, 4.0f},             // vertical, beside it
        {{10, 0}, {0, 0}, {10, 0}, 0.0f},            // on an end
        {{0, 10}, {0, 0}, {10, 10}, std::sqrt(50.0f)},
    };
    for (const auto &c : cas)
        EXPECT_NEAR(DistancePointSegment(c.p, c.a, c.b), c.d, 1e-4) << c.p.h << "," << c.p.v;
}

// ---- Joining repeated notes ------------------------------------------------

namespace {

struct Vue {
    int hauteur;
    uint32_t duree;
    int accord;
    bool operator==(const Vue &o) const { return hauteur == o.hauteur && duree == o.duree && accord == o.accord; }
};
std::ostream &operator<<(std::ostream &os, const Vue &v)
{
    return os << "{" << v.hauteur << "," << v.duree << "," << v.accord << "}";
}

std::vector<Vue> Liste(PorteeHdl p)
{
    std::vector<Vue> v;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
        v.push_back({e.hauteur, e.duree, (int)(e.drapeaux & kDrapeauAccord)});
    }
    return v;
}

} // namespace

TEST(FusionNotes, TwoQuartersOfOnePitchBecomeAHalf)
{
    Score s({{60, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}});
    int32_t nb = 3;
    int16_t etat = 7;
    EXPECT_EQ(FusionneNoteSuivante(s.a, (*s.a)->elements, 0, 0, &nb, &etat), 1);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(etat, 0);
    EXPECT_EQ(Liste(s.a), (std::vector<Vue>{{60, kBlanche, 0}, {62, kNoire, 0}}));
    EXPECT_EQ(GetTempsElement(s.a, 1), kBlanche) << "the next note keeps its start";
}

TEST(FusionNotes, RestsAndOtherObjectsStopTheSearch)
{
    Score s({{60, kNoire, 0}, {-1, kNoire, 0}, {60, kNoire, 0}});
    int32_t nb = 3;
    int16_t etat = 0;
    EXPECT_EQ(FusionneNoteSuivante(s.a, (*s.a)->elements, 0, 0, &nb, &etat), 0);
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(etat, 0);
    EXPECT_EQ((*s.a)->nbElements, 3);

    Score t({{60, kNoire, 0}, {kHauteurBlanc, 0, 0}, {60, kNoire, 0}});
    nb = 3;
    EXPECT_EQ(FusionneNoteSuivante(t.a, (*t.a)->elements, 0, 0, &nb, &etat), 0);
    EXPECT_EQ(etat, 1) << "a raw silence next";
}

// A whole note held under quarter steps joins with a later note of its
// pitch that starts within it, past a note of another pitch; the status
// passes through 2 on the way.
TEST(FusionNotes, ALongNoteJoinsPastAnotherPitch)
{
    Score s({{60, 4 * kNoire, kDrapeauAccord}, {64, kNoire, 0}, {65, kNoire, 0}, {60, kBlanche, 0}});
    int32_t nb = 4;
    int16_t etat = 0;
    ASSERT_EQ(FusionneNoteSuivante(s.a, (*s.a)->elements, 0, 0, &nb, &etat), 1);
    const std::vector<Vue> v = Liste(s.a);
    EXPECT_EQ(v[0], (Vue{60, 4 * kNoire, 1})) << "it keeps the later end";
    EXPECT_EQ(etat, 0);
    EXPECT_EQ(nb, (*s.a)->nbElements);
    int n60 = 0;
    for (const Vue &e : v)
        n60 += e.hauteur == 60;
    EXPECT_EQ(n60, 1) << "the partner went";
}

TEST(FusionNotes, ChordMembersEndOrderedByDurationThenPitch)
{
    // A chord of three quarters; its middle note is joined with the next
    // chord's note of the same pitch and so outlasts the others.
    Score s({{60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0},
             {64, kNoire, kDrapeauAccord}, {72, kNoire, 0}});
    int32_t nb = 5;
    int16_t etat = 0;
    ASSERT_EQ(FusionneNoteSuivante(s.a, (*s.a)->elements, 1, 0, &nb, &etat), 1);
    const std::vector<Vue> v = Liste(s.a);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], (Vue{64, kBlanche, 1}));
    EXPECT_EQ(v[1], (Vue{67, kNoire, 1})) << "then the higher of the equal ones";
    EXPECT_EQ(v[2], (Vue{60, kNoire, 0})) << "the last gives the step";
    EXPECT_EQ(GetTempsElement(s.a, 3), kNoire) << "the next chord keeps its start";
    EXPECT_EQ(v[3].hauteur, 72);
}

TEST(FusionNotes, ARangeJoinsEveryPairAndRebuildsTheLinks)
{
    Score s({{60, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}, {62, kNoire, 0}});
    s.Lie(0, 1);
    FusionneNotesPlage(s.a, 0, 4);
    EXPECT_EQ(Liste(s.a), (std::vector<Vue>{{60, 3 * kNoire, 0}, {62, kBlanche, 0}}));
    EXPECT_EQ(GetNumeroLienDebut(s.a, 0, nullptr, kLienArc), 0u) << "the tie lost its end";
}

// The chord clean-up after a join: a placeholder before a chord's last
// member keeps no time and goes; a last one as long as the member before
// it goes too, that member ending the chord; one that keeps a shorter step
// stays, as do rests outside chords and chords past the range's end.
TEST(FusionNotes, TheChordCleanUpLeavesOnlyPlaceholdersThatKeepTime)
{
    const int q = kNoire, h = kBlanche;
    const struct {
        const char *nom;
        std::vector<ElementTest> avant;
        int32_t premier, fin;
        std::vector<Vue> apres;
    } kCas[] = {
        {"inside", {{60, q, 1}, {-1, q, 1}, {64, q, 0}, {65, q, 0}}, 0, 4, {{60, q, 1}, {64, q, 0}, {65, q, 0}}},
        {"last as long as the one before",
         {{64, h, 1}, {60, q, 1}, {-1, q, 0}, {72, q, 0}},
         0,
         4,
         {{64, h, 1}, {60, q, 0}, {72, q, 0}}},
        {"keeps the step", {{60, h, 1}, {-1, q, 0}, {62, q, 0}}, 0, 3, {{60, h, 1}, {-1, q, 0}, {62, q, 0}}},
        {"a rest alone", {{60, q, 0}, {-1, q, 0}, {62, q, 0}}, 0, 3, {{60, q, 0}, {-1, q, 0}, {62, q, 0}}},
        {"past the end", {{60, q, 0}, {62, q, 1}, {-1, q, 0}}, 0, 1, {{60, q, 0}, {62, q, 1}, {-1, q, 0}}},
        {"second chord of the range",
         {{60, q, 0}, {62, q, 1}, {-1, q, 1}, {-1, q, 0}, {67, q, 0}},
         0,
         5,
         {{60, q, 0}, {62, q, 0}, {67, q, 0}}},
    };
    for (const auto &c : kCas) {
        Score s(c.avant);
        const uint32_t dernier = GetTempsElement(s.a, (int32_t)c.avant.size() - 1);
        const int32_t fin = NettoieAccordsPlaceholders(s.a, c.premier, c.fin);
        EXPECT_EQ(Liste(s.a), c.apres) << c.nom;
        EXPECT_EQ(fin, c.fin - (int32_t)(c.avant.size() - c.apres.size())) << c.nom;
        EXPECT_EQ(GetTempsElement(s.a, (int32_t)c.apres.size() - 1), dernier) << c.nom << ": the last element moved";
    }
}

}  // namespace bre_liaison_forme_test
