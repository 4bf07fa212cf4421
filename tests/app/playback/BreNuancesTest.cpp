// Dynamics level curves: levels and hairpins along the played timeline,
// passes, relative levels, score-wide records, octave marks, baking into
// velocities, the level table, and the factors the player keeps up to date.
#include "ArithmetiqueMesures.h"
#include "BreNuances.h"
#include "LectureTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace bre_nuances_test {

namespace {

DynamiquePortee Nuance(int32_t genre, int32_t debut, int32_t fin = -1)
{
    DynamiquePortee d;
    InitObjetNuance(&d, genre);
    d.debut = debut;
    d.fin = fin >= 0 ? fin : debut;
    return d;
}

int16_t Ajoute(PorteeHdl portee, const DynamiquePortee &d) { return AjouteNuancePortee(portee, &d); }

TEST(Nuances, LevelThenCrescendoGiveTheFactorAlongTheScore)
{
    DocumentLecture d(6, 1);
    PorteeHdl p = d.Portee(0);
    DynamiquePortee niveau = Nuance(5, 0); // level 60
    ASSERT_EQ(niveau.niveau, 60);
    Ajoute(p, niveau);
    DynamiquePortee cresc = Nuance(1, 2 * kTicksRonde, 4 * kTicksRonde);
    Ajoute(p, cresc);
    RecalculeCourbesNuances(d.partition);
    struct Cas {
        int32_t t;
        float facteur;
    };
    const Cas cas[] = {
        {0, 0.6f},
        {2 * kTicksRonde - 1, 0.6f},
        {2 * kTicksRonde, 0.5f},
        {3 * kTicksRonde, 0.75f},
        {4 * kTicksRonde, 1.0f},
        {5 * kTicksRonde, 1.0f},
    };
    for (const Cas &c : cas)
        EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, c.t), c.facteur) << c.t;
    EXPECT_EQ(AppliqueCourbeVelocite(p, 100, 0), 60);
    EXPECT_EQ(AppliqueCourbeVelocite(p, 200, 5 * kTicksRonde), 127);
    EXPECT_EQ(GetNiveauNuanceAuTemps(p, 3 * kTicksRonde), 100) << "a hairpin gives its end level";
    EXPECT_EQ(GetNiveauNuanceAuTemps(p, 0), 60);
}

// A run of level lookups carried on from one to the next answers as each
// lookup alone, as marks are added between them (out of time order too),
// when the times go back, and on another staff.
TEST(Nuances, CarriedOnLevelLookupsAnswerAsLookupsAlone)
{
    DocumentLecture d(12, 2);
    PorteeHdl p = d.Portee(0), q = d.Portee(1);
    Ajoute(p, Nuance(5, 0));
    Ajoute(q, Nuance(7, kTicksRonde));
    SuiteNiveauNuance suite;
    struct Pas {
        PorteeHdl portee;
        int32_t t;
        int32_t genreAjoute; // a mark added after the lookup at that time, 0 none
        int32_t debutAjoute;
    };
    const Pas pas[] = {{p, 0, 0, 0},
                       {p, kTicksRonde, 1, kTicksRonde},
                       {p, 2 * kTicksRonde, 9, 3 * kTicksRonde},
                       {p, 3 * kTicksRonde, 6, kTicksRonde / 2}, // added behind the walk
                       {p, 5 * kTicksRonde, 0, 0},
                       {p, kTicksRonde, 0, 0}, // back in time
                       {q, 4 * kTicksRonde, 2, 4 * kTicksRonde},
                       {p, 6 * kTicksRonde, 0, 0},
                       {q, 8 * kTicksRonde, 0, 0}};
    for (const Pas &x : pas) {
        EXPECT_EQ(GetNiveauNuanceAuTempsSuite(x.portee, x.t, &suite), GetNiveauNuanceAuTemps(x.portee, x.t))
            << (x.portee == p ? "first" : "second") << " staff at " << x.t;
        if (x.genreAjoute)
            Ajoute(x.portee, Nuance(x.genreAjoute, x.debutAjoute, x.debutAjoute + kTicksRonde));
    }
    EXPECT_EQ(GetNiveauNuanceAuTempsSuite(nullptr, 0, &suite), -1);
}

TEST(Nuances, CrescendoSwellsWhilePlaying)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kTicksRonde, 0}, {62, kTicksRonde, 0}});
    Ajoute(d.Portee(0), Nuance(1, 0, kTicksRonde));
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    // 100 blocks at 120 are 40320 ticks: a quarter of the hairpin.
    AvanceBlocsHorsLigne(100);
    const float quart = (*d.Portee(0))->facteurNuance;
    EXPECT_NEAR(quart, 0.625f, 0.01f);
    AvanceBlocsHorsLigne(300);
    EXPECT_GT((*d.Portee(0))->facteurNuance, quart);
    EXPECT_NEAR((*d.Portee(0))->facteurNuance, 1.0f, 0.01f);
}

TEST(Nuances, RelativeLevelScalesTheLevelBeforeIt)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    DynamiquePortee fort = Nuance(8, 0); // level 120
    Ajoute(p, fort);
    DynamiquePortee relatif = Nuance(3, kTicksRonde);
    relatif.niveau = 50;
    relatif.relatif = 1;
    Ajoute(p, relatif);
    RecalculeCourbesNuances(d.partition);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, 0), 1.2f);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, kTicksRonde), 0.6f);
}

TEST(Nuances, RecordActsOnlyOnItsPassesThroughARepeatedBar)
{
    DocumentLecture d(3, 1);
    PorteeHdl p = d.Portee(0);
    PlaceRenvoi(d.partition, 4, 1, false, false); // bars 0 1 0 1 2
    RecalculeSequenceMesures(d.partition, true);
    DynamiquePortee piano = Nuance(4, kTicksRonde); // level 40 in bar 1
    piano.passages = 1;
    Ajoute(p, piano);
    RecalculeCourbesNuances(d.partition);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, kTicksRonde), 0.4f) << "first pass";
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, 3 * kTicksRonde), 1.0f) << "second pass: back to the level before";
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, 4 * kTicksRonde), 1.0f);
}

TEST(Nuances, ScoreWideRecordActsOnEveryStaff)
{
    DocumentLecture d(2, 3);
    DynamiquePortee partout = Nuance(5, 0);
    partout.mode = 3;
    Ajoute(d.Portee(1), partout);
    RecalculeCourbesNuances(d.partition);
    for (int16_t s = 0; s < 3; s++)
        EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(s), 10), 0.6f) << s;
    // The same record on one staff only.
    ((DynamiquePortee *)*(*d.Portee(1))->nuances)->mode = 1;
    RecalculeCourbesNuances(d.partition);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(0), 10), 1.0f);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(1), 10), 0.6f);
}

TEST(Nuances, OctaveMarksShiftThePlayedPitch)
{
    struct Cas {
        int32_t genre;
        int8_t hauteur;
        int8_t jouee;
    };
    const Cas cas[] = {{18, 60, 72}, {19, 60, 48}, {20, 60, 84}, {21, 20, 20}, {21, 30, 6}};
    for (const Cas &c : cas) {
        DocumentLecture d(1, 1);
        PorteeHdl p = d.Portee(0);
        AjouteNotes(p, {{c.hauteur, kTicksNoire, 0}, {c.hauteur, kTicksNoire, 0}});
        Ajoute(p, Nuance(c.genre, 0, kTicksNoire));
        RecalculeCourbesNuances(d.partition);
        const EltPortee *e = (const EltPortee *)*(*p)->elements;
        EXPECT_EQ(e[0].hauteurCreation, c.jouee) << c.genre;
        EXPECT_EQ(e[0].hauteur, c.hauteur) << "the written pitch stays";
        EXPECT_EQ(e[1].hauteurCreation, c.hauteur) << "after the mark's end";
        // Rebuilding does not shift twice.
        RecalculeCourbesNuances(d.partition);
        EXPECT_EQ(((const EltPortee *)*(*p)->elements)[0].hauteurCreation, c.jouee);
    }
}

TEST(Nuances, BakingMultipliesVelocitiesAndRemovesTheRecords)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, kTicksRonde, 0}, {62, kTicksRonde, 0}});
    ((EltPortee *)*(*p)->elements)[0].velocite = 100;
    ((EltPortee *)*(*p)->elements)[1].velocite = 100;
    Ajoute(p, Nuance(7, 0));          // 100
    Ajoute(p, Nuance(5, kTicksRonde)); // 60
    FixeNuancesPortee(d.partition, p);
    EXPECT_EQ(GetVelociteElement(p, 0), 100);
    EXPECT_EQ(GetVelociteElement(p, 1), 60);
    ASSERT_EQ((*p)->nbNuances, 2);
    EXPECT_EQ(((DynamiquePortee *)*(*p)->nuances)[0].joue, 0);
    EXPECT_EQ(((DynamiquePortee *)*(*p)->nuances)[1].joue, 0);
    // Applying and removing: records of kind below 18 go.
    Ajoute(p, Nuance(18, 0, kTicksRonde));
    AppliqueEtSupprimeNuancesPortee(d.partition, p);
    ASSERT_EQ((*p)->nbNuances, 1);
    EXPECT_EQ(((DynamiquePortee *)*(*p)->nuances)[0].genre, 18);
}

TEST(Nuances, LevelTableAndDefaults)
{
    EXPECT_EQ(GetTypeNuanceNiveau(90), 7);
    EXPECT_EQ(GetTypeNuanceNiveau(200), 10);
    EXPECT_EQ(GetTypeNuanceNiveau(20), 3);
    EXPECT_EQ(GetNiveauDefautNuance(10), 160);
    EXPECT_EQ(GetNiveauDefautNuance(22), 100);
    DynamiquePortee d;
    InitObjetNuance(&d, 2);
    EXPECT_EQ(d.niveau, 100);
    EXPECT_EQ(d.niveauFin, 50);
    EXPECT_EQ(d.passages, 0x3FFFFFFFu);
    EXPECT_EQ(d.mode, 1);
    InitObjetNuance(&d, 24);
    EXPECT_EQ(d.niveau, 0);
    EXPECT_EQ(d.mode, 2);
    EXPECT_EQ(GetCategorieDynamique(0), 0);
    EXPECT_EQ(GetCategorieDynamique(17), 1);
    EXPECT_EQ(GetCategorieDynamique(30), 1);
    EXPECT_EQ(GetCategorieDynamique(22), 4);
}

TEST(Nuances, FollowerStaffTakesTheDynamicsOfItsStaff)
{
    DocumentLecture d(1, 3);
    (*d.Portee(2))->suitNuances = 1;
    (*d.Portee(2))->porteeSuivieNuances = 0;
    Ajoute(d.Portee(0), Nuance(5, 0));
    RecalculeCourbesNuances(d.partition);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(2), 10), 0.6f);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(1), 10), 1.0f);
    EXPECT_TRUE(PorteeRecoitNuances(d.Portee(2)));
    (*d.Portee(2))->porteeSuivieNuances = -1;
    EXPECT_FALSE(PorteeRecoitNuances(d.Portee(2)));
}

TEST(Nuances, OlderDocumentsRestateTheLevelWhereARepeatLands)
{
    // Bars 0 1 0 1 2; a level of 60 starts in bar 1, so the return to bar
    // 0 restates the level in force there (100).
    DocumentLecture d(3, 1);
    PorteeHdl p = d.Portee(0);
    PlaceRenvoi(d.partition, 4, 1, false, false);
    RecalculeSequenceMesures(d.partition, true);
    DynamiquePortee niveau = Nuance(5, kTicksRonde);
    niveau.haut = -30;
    Ajoute(p, niveau);
    AjouteNuancesAuxRenvois(d.partition);
    ASSERT_EQ((*p)->nbNuances, 2);
    const DynamiquePortee ajoute = ((const DynamiquePortee *)*(*p)->nuances)[1];
    EXPECT_EQ(ajoute.debut, 0);
    EXPECT_EQ(ajoute.niveau, 100);
    EXPECT_EQ(ajoute.genre, GetTypeNuanceNiveau(100));
    EXPECT_STREQ(ajoute.texte, "($X)");
    EXPECT_EQ(ajoute.haut, -30);
    RecalculeCourbesNuances(d.partition);
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, 2 * kTicksRonde + 10), 1.0f) << "the second pass starts at 100";
    EXPECT_FLOAT_EQ(GetFacteurNuancePortee(p, 3 * kTicksRonde + 10), 0.6f);
}

// The entries of a staff's curve: record, revert, relative, start, end,
// levels.
std::string Courbe(PorteeHdl p)
{
    std::string s;
    Handle h = (*p)->donneesOrdreJeu;
    const size_t n = h ? (size_t)GetHandleSize(h) / sizeof(EntreeCourbeNuance) : 0;
    for (size_t k = 0; k < n; k++) {
        const EntreeCourbeNuance e = ((const EntreeCourbeNuance *)*h)[k];
        char b[96];
        snprintf(b, sizeof b, "%s%x %d %d %d %d %d %d", k ? " | " : "", (unsigned)e.source, e.retour, e.relatif,
                 e.debut, e.fin, e.niveau, e.niveauFin);
        s += b;
    }
    return s;
}

// Eight bars with two repeats, three staves (the third following the
// first's dynamics), records given out of time order: levels, a hairpin,
// a relative level, records acting on some passes only (their reverts), a
// score-wide record at the time of a staff's own, another at the same
// time on the staff (the later one wins). Each staff's curve is the one
// the records always gave, entry by entry, and so are the levels it plays.
TEST(Nuances, CurvesOfRepeatsPassesAndFollowersKeepTheirEntries)
{
    DocumentLecture d(8, 3);
    PlaceRenvoi(d.partition, 4, 1, false, false); // bars 0 1 0 1 2 3 4 5 4 5 6 7
    ASSERT_GE(PlaceRenvoi(d.partition, 3, 4, true, false), 0);
    ASSERT_GE(PlaceRenvoi(d.partition, 4, 5, false, false), 0);
    RecalculeSequenceMesures(d.partition, true);
    ASSERT_EQ((*d.partition)->nbOrdreJeu, 12);
    (*d.Portee(2))->suitNuances = 1;
    (*d.Portee(2))->porteeSuivieNuances = 0;
    const int32_t r = kTicksRonde;
    PorteeHdl p = d.Portee(0);
    Ajoute(p, Nuance(9, 6 * r));               // 140, bar 6
    DynamiquePortee cresc = Nuance(1, 4 * r + r / 2, 5 * r + r / 2);
    cresc.passages = 2;                         // second pass only
    Ajoute(p, cresc);
    DynamiquePortee piano = Nuance(4, r);       // 40 in bar 1, first pass only
    piano.passages = 1;
    Ajoute(p, piano);
    DynamiquePortee relatif = Nuance(3, 2 * r); // half the level before
    relatif.niveau = 50;
    relatif.relatif = 1;
    Ajoute(p, relatif);
    Ajoute(p, Nuance(5, 0));                    // 60
    Ajoute(p, Nuance(7, 3 * r));                // 100 at bar 3 ...
    Ajoute(p, Nuance(8, 3 * r));                // ... then 120 at the same time
    DynamiquePortee partout = Nuance(6, 3 * r); // 80 on every staff
    partout.mode = 3;
    Ajoute(d.Portee(1), partout);
    DynamiquePortee fin = Nuance(2, 5 * r, 6 * r); // a diminuendo over bar 5, first pass
    fin.passages = 1;
    Ajoute(d.Portee(1), fin);
    RecalculeCourbesNuances(d.partition);
    // Staff 0: 60; 40 on bar 1's first pass; 60 again where bar 0 comes
    // back; half of it at bar 2; at bar 3 the staff's 120 over the score's
    // 80 and the 100 before it; the hairpin on bar 4's second pass; 140.
    const char *const kPremiere = "0 0 0 0 0 60 60 | 1 0 0 161280 161280 40 40 | 0 0 0 322560 322560 60 60 | "
                                  "2 0 1 645120 645120 30 30 | 4 0 0 806400 806400 120 120 | "
                                  "5 0 0 1370880 1532160 50 100 | 6 0 0 1612800 1612800 140 140";
    const char *const attendues[3] = {
        kPremiere,
        // Staff 1: the score's 80, its diminuendo, and at its second pass
        // the return to 80.
        "10000 0 0 806400 806400 80 80 | 10001 0 0 1128960 1290240 100 50 | 10001 1 0 1451520 1451520 80 80",
        kPremiere};
    for (int16_t s = 0; s < 3; s++)
        EXPECT_EQ(Courbe(d.Portee(s)), attendues[s]) << s;
    const struct {
        int16_t portee;
        int32_t t;
        float facteur;
    } cas[] = {{0, r / 2, 0.6f},     {0, r + 10, 0.4f},     {0, 3 * r + 10, 0.6f},
               {0, 4 * r + 10, 0.3f}, {0, 7 * r + 10, 1.2f}, {0, 9 * r, 0.75f},
               {1, 3 * r + 10, 1.0f}, {1, 11 * r, 0.8f},     {2, 2 * r + 10, 0.6f}};
    for (const auto &c : cas)
        EXPECT_FLOAT_EQ(GetFacteurNuancePortee(d.Portee(c.portee), c.t), c.facteur) << c.portee << " " << c.t;
    // Baking one staff gives its notes the levels of its own curve.
    for (int b = 0; b < 8; b++)
        AjouteNotes(p, {{60, r, 0}});
    for (int32_t i = 0; i < 8; i++)
        ((EltPortee *)*(*p)->elements)[i].velocite = 100;
    FixeNuancesPortee(d.partition, p);
    const int16_t velocites[8] = {60, 40, 30, 120, 120, 120, 127, 127};
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(GetVelociteElement(p, i), velocites[i]) << i;
    EXPECT_EQ(Courbe(p), kPremiere);
}

} // namespace

}  // namespace bre_nuances_test
