// Element expansion into sounding notes: lengths, start offsets, trills,
// tremolos, glissandos, the table bound and the velocity rule.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreExpansion.h"
#include "BreLiaison.h"
#include "ModeleTestSupport.h"
#include "LectureTestSupport.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <memory>

namespace bre_expansion_test {

namespace
{

struct Entree {
    int id, debut, fin, hauteur;
};

struct Expansion : ::testing::Test {
    std::unique_ptr<LecteurPortee> l{new LecteurPortee()};
    EltPortee e;
    void SetUp() override
    {
        VideNotesEnCours(l.get());
        l->tempsProchainElement = 0;
        gLecteur.debutMesureHorloge = 0;
        InitElement(&e, 60, kTicksNoire);
    }
    std::vector<Entree> Entrees() const
    {
        std::vector<Entree> r;
        for (int16_t k = 0; k < l->nbNotes; k++)
            r.push_back({l->notes[k].note, l->notes[k].debut, l->notes[k].fin, l->notes[k].hauteur});
        return r;
    }
    std::vector<Entree> Deplie(const JeuExpansion &jeu, PorteeHdl portee)
    {
        DeplieElement(portee, l.get(), 0, &e, 0, true, &jeu);
        return Entrees();
    }
};

bool operator==(const Entree &a, const Entree &b)
{
    return a.id == b.id && a.debut == b.debut && a.fin == b.fin && a.hauteur == b.hauteur;
}
std::ostream &operator<<(std::ostream &o, const Entree &a)
{
    return o << "{" << a.id << ", " << a.debut << ", " << a.fin << ", " << a.hauteur << "}";
}

TEST_F(Expansion, LengthAndStartOfAPlainNote)
{
    DocumentLecture d(1, 1);
    PorteeHdl portee = d.Portee(0);
    struct Cas {
        int16_t type;
        float pourcent, decalage;
        int32_t delai;
        Entree attendu;
    } cas[] = {
        {0, 100.0f, 0.0f, 0, {0, 0, 40320, -1}},
        {0, 50.0f, 0.0f, 0, {0, 0, 20160, -1}},
        {0, 0.0f, 0.0f, 0, {0, 0, 1, -1}},                      // 0 % still sounds a tick
        {kPorteeBatterie, 50.0f, 0.0f, 0, {0, 0, 10080, -1}},   // a drum note is a sixteenth
        {0, 100.0f, -512.0f, 100, {0, 0, 40320, -1}},           // never before its time
        {0, 100.0f, 128.0f, 0, {0, 20160, 60480, -1}},          // half a quarter late
    };
    for (const Cas &c : cas) {
        VideNotesEnCours(l.get());
        (*portee)->type = c.type;
        e.longueurJouee = c.pourcent;
        e.decalageArpege = c.decalage;
        PrepareNotesElement(portee, l.get(), 0, &e, c.delai, true);
        ASSERT_EQ(l->nbNotes, 1);
        EXPECT_EQ(Entrees()[0], c.attendu) << c.type << " " << c.pourcent << " " << c.decalage;
    }
}

TEST_F(Expansion, GlissandosOfScaleAndChromaticSteps)
{
    DocumentLecture d(1, 1);
    JeuExpansion jeu = {};
    jeu.genreGlissando = 3;
    jeu.intervalleGlissando = 5; // from C4: D4 and E4
    // Step (40320 - 0) / 3 = 13440: main note, then the two steps.
    EXPECT_EQ(Deplie(jeu, d.Portee(0)),
              (std::vector<Entree>{{5000, 13440, 26880, 62}, {5001, 26880, 40320, 64}, {0, 0, 13440, -1}}));
    VideNotesEnCours(l.get());
    e.hauteur = 61;
    jeu.intervalleGlissando = 6; // from C#4 on black keys: D#4, F#4
    std::vector<Entree> r = Deplie(jeu, d.Portee(0));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].hauteur, 63);
    EXPECT_EQ(r[1].hauteur, 66);
    VideNotesEnCours(l.get());
    e.hauteur = 60;
    jeu.genreGlissando = 1;
    jeu.intervalleGlissando = -3; // chromatic down: 59, 58
    jeu.glissandoSimultane = 1;
    EXPECT_EQ(Deplie(jeu, d.Portee(0)), (std::vector<Entree>{{6000, 0, 40320, 59}, {6001, 0, 40320, 58}}));
}

TEST_F(Expansion, TrillsNeedRoomForTwoPeriodsAndAHalf)
{
    DocumentLecture d(1, 1);
    JeuExpansion jeu = {};
    jeu.trille = 1;
    jeu.intervalleTrille = 2;
    jeu.longueurTrille = 64; // a sixteenth: period 10080, half 2520
    // A quarter (40320) holds one main/aux pair, then the main note rests.
    EXPECT_EQ(Deplie(jeu, d.Portee(0)),
              (std::vector<Entree>{{3000, 0, 10080, -1}, {3001, 10080, 20160, 62}, {0, 20160, 40320, -1}}));
    // Shorter than half a period and two periods: a plain note.
    VideNotesEnCours(l.get());
    e.duree = 2 * 10080 + 2519;
    EXPECT_EQ(Deplie(jeu, d.Portee(0)), (std::vector<Entree>{{0, 0, 22679, -1}}));
    // Starting on the auxiliary needs half a period and one period only.
    VideNotesEnCours(l.get());
    e.duree = 10080 + 2520;
    jeu.trilleSurAuxiliaire = 1;
    EXPECT_EQ(Deplie(jeu, d.Portee(0)), (std::vector<Entree>{{3000, 0, 10080, 62}, {0, 10080, 12600, -1}}));
}

TEST_F(Expansion, TremoloDropsAShortRemainder)
{
    DocumentLecture d(1, 1);
    JeuExpansion jeu = {};
    jeu.tremolo = 1;
    jeu.longueurTremolo = 96; // 15120 ticks
    e.duree = 40320;          // two repetitions and 10080 left, kept
    EXPECT_EQ(Deplie(jeu, d.Portee(0)).size(), 3u);
    VideNotesEnCours(l.get());
    e.duree = 2 * 15120 + 7559; // the rest is shorter than half
    EXPECT_EQ(Deplie(jeu, d.Portee(0)), (std::vector<Entree>{{4000, 0, 15120, -1}, {4001, 15120, 30240, -1}}));
}

// A two-note tremolo: two quarter notes joined by a beam link with the
// tremolo flag and two beams alternate in sixteenths over both notes' time,
// the first note's slots sounded from the first, the second's in between.
// Reaching the second note adds nothing.
TEST_F(Expansion, ATwoNoteTremoloAlternatesBothNotes)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    AjouteElements(p, {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}});
    ASSERT_EQ(LieElements(p, 0, p, 1, 1), 1);
    Ligature lig;
    ASSERT_TRUE(GetLigature(p, 0, &lig));
    lig.tremolo = 1;
    lig.barresDebut = lig.barresFin = 2;
    SetLigature(p, 0, &lig);
    EltPortee *elements = (EltPortee *)*(*p)->elements;
    elements[0].longueurJouee = elements[1].longueurJouee = 100.0f;
    DeplieElement(p, l.get(), 0, &elements[0], 0, true, nullptr);
    EXPECT_EQ(Entrees(), (std::vector<Entree>{{2000, 0, 10080, -1},
                                              {2001, 20160, 30240, -1},
                                              {2002, 40320, 50400, -1},
                                              {2003, 60480, 70560, -1},
                                              {2004, 10080, 20160, -1},
                                              {2005, 30240, 40320, -1},
                                              {2006, 50400, 60480, -1},
                                              {2007, 70560, 80640, -1}}));
    for (int16_t k = 0; k < l->nbNotes; k++)
        EXPECT_EQ(l->notes[k].element, k < 4 ? 0 : 1) << k;
    VideNotesEnCours(l.get());
    DeplieElement(p, l.get(), 1, &elements[1], 0, true, nullptr);
    EXPECT_EQ(l->nbNotes, 0);
}

// Grace notes as the editor and the imports store them: before the note
// from its start, after it up to its end, each 40320 x 32 / 512 ticks
// halved by its shift; a note chained to the next sounds with it, on
// either side; the main note takes the time between.
TEST_F(Expansion, GraceNotesPlayBeforeAndAfterTheirNote)
{
    struct Grace {
        uint8_t apres;
        int8_t ecart, decalage;
        uint8_t chaine;
    };
    struct Cas {
        const char *nom;
        std::vector<Grace> graces;
        std::vector<Entree> attendu;
    } cas[] = {
        {"two before",
         {{0, -1, 0, 0}, {0, 2, 1, 0}},
         {{1000, 0, 2520, 59}, {1001, 2520, 3780, 62}, {0, 3780, 40320, -1}}},
        {"a chord before",
         {{0, 4, 0, 1}, {0, 7, 0, 0}},
         {{1000, 0, 2520, 64}, {1001, 0, 2520, 67}, {0, 2520, 40320, -1}}},
        {"a chord after",
         {{1, 4, 0, 1}, {1, 7, 0, 0}},
         {{1001, 37800, 40320, 67}, {1000, 37800, 40320, 64}, {0, 0, 37800, -1}}},
        {"one on each side",
         {{0, -2, 1, 0}, {1, 2, 2, 0}},
         {{1000, 0, 1260, 58}, {1001, 39690, 40320, 62}, {0, 1260, 39690, -1}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLecture d(1, 1);
        PorteeHdl p = d.Portee(0);
        AjouteElements(p, {{60, kTicksNoire, 0}});
        EltPortee *elements = (EltPortee *)*(*p)->elements;
        elements[0].longueurJouee = 100.0f;
        for (const Grace &g : c.graces) {
            const int16_t k = GetMarqueElement(p, 0, g.apres, g.ecart, 2, false, -1);
            ASSERT_GE(k, 0);
            ChiffreBasse &slot = GetAttributsElementIndex(p, 0)->chiffres[k];
            slot.octet5 = (uint8_t)g.decalage;
            slot.octets[0] = g.chaine;
        }
        EXPECT_EQ(GetAttributsElementIndex(p, 0)->reglagesChiffrage, 32) << "the timing a new attachment has";
        VideNotesEnCours(l.get());
        PrepareNotesElement(p, l.get(), 0, &((EltPortee *)*(*p)->elements)[0], 0, true);
        EXPECT_EQ(Entrees(), c.attendu);
    }
}

TEST_F(Expansion, FullTableDropsTheEntry)
{
    for (int k = 0; k < 1025; k++)
        PrepareNotesElement(nullptr, l.get(), k, &e, 0, false);
    EXPECT_EQ(l->nbNotes, 1024);
    EXPECT_EQ(l->notes[1023].element, 1023);
}

TEST(AjusteNoteVelocite, ShiftsPitchAndScalesVelocity)
{
    struct Cas {
        int16_t hauteur, velocite, decalage, base, echelle, hauteurAttendue, velociteAttendue;
    } cas[] = {
        {60, 100, 12, 0, 127, 72, 100}, {60, 100, 0, 10, 64, 60, 60}, {60, 127, 0, 20, 127, 60, 127},
        {120, 100, 12, 0, 127, 132, 0}, {5, 100, -12, 0, 127, -7, 0},  {60, 10, 0, -20, 127, 60, 0},
    };
    for (const Cas &c : cas) {
        int16_t h = c.hauteur, v = c.velocite;
        AjusteNoteVelocite(&h, &v, c.decalage, c.base, c.echelle);
        EXPECT_EQ(h, c.hauteurAttendue);
        EXPECT_EQ(v, c.velociteAttendue) << c.hauteur << " " << c.velocite;
    }
}

} // namespace

}  // namespace bre_expansion_test
