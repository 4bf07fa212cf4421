// The Gregorian staff kind: its installer, heights and pitches, four staff
// lines, the square-note clefs and the custos at a system start.
#include "PorteeGregorienne.h"

#include "GregorienTestSupport.h"
#include "MesuresPortee.h"
#include "MusiqueTestSupport.h"
#include "PorteeStandard.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "MiseAJourPartition.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace portee_gregorienne_test {

namespace {

const uint32_t kNoire = 40320;

int32_t Reference(const PorteeGregorienneTest &g) { return GetHauteurReferenceCle(g.portee, 0); }

} // namespace

TEST(PorteeGregorienne, InstallerFillsTheTableAndTheSettings)
{
    PorteeGregorienneTest g;
    // A standard staff turned into a Gregorian one.
    PorteeHdl p = NouvellePortee(g.partition, kPorteeStandard);
    ASSERT_NE(p, nullptr);
    InstalleTypePortee(p, kPorteeGregorienne);
    const Portee &s = **p;
    EXPECT_EQ(s.type, (TypePortee)kPorteeGregorienne);
    EXPECT_EQ(s.NiveauControles, 3);
    EXPECT_EQ(s.AnalyseAccords, 1);
    EXPECT_EQ(s.NbInterlignes, 3);
    EXPECT_EQ(s.MarquesMarge, 1);
    for (uint8_t c : s.couchesDessinees)
        EXPECT_EQ(c, 1);
    // One lyrics verse, the syllable row of the neumes.
    EXPECT_EQ(s.nbLignesCouplets, 1);
    EXPECT_EQ(s.ligneTexte1.octet3, 1);
    EXPECT_EQ(s.ligneTexte1.octet4, 1);
    EXPECT_EQ(s.procs.GetYNote, GetYNoteGregorien);
    EXPECT_EQ(s.procs.GetYNoteMiseEnPage, GetYNoteGregorienMiseEnPage);
    EXPECT_EQ(s.procs.SetHauteurDepuisPoint, SetHauteurDepuisPointGregorien);
    EXPECT_EQ(s.procs.DessineBarreMesure, DessineBarreMesureGregorien);
    EXPECT_EQ(s.procs.GetRectObjet, GetRectObjetGregorien);
    EXPECT_NE(s.procs.DessineObjet, nullptr);
    EXPECT_EQ(s.procs.GetHauteurDepuisY, nullptr);
    EXPECT_EQ(s.procs.CliquePortee, nullptr);
    ProcsTypePortee table;
    ASSERT_TRUE(GetProcsTypePortee(kPorteeGregorienne, &table));
    EXPECT_EQ(memcmp(&table, &s.procs, sizeof table), 0);

    // A staff that sings gets its voice record; one that does not, none.
    PorteeHdl chantee = NouvellePortee(g.partition, kPorteeStandard);
    ASSERT_NE(chantee, nullptr);
    (*chantee)->champVoix = 1;
    InstalleTypePortee(chantee, kPorteeGregorienne);
    EXPECT_NE((*chantee)->reglagesVoix, nullptr);
    EXPECT_EQ((*p)->reglagesVoix, nullptr);
}

TEST(PorteeGregorienne, HeightsGoByHalfLineSpacesFromTheClefReference)
{
    PorteeGregorienneTest g;
    const int32_t R = Reference(g);
    struct Cas {
        int32_t hauteur;
        int8_t decalage;
        int32_t y;
        uint8_t affichage;
    } cas[] = {
        {R, 0, 100, 2},
        {R + 12, 0, 100 - 7 * 6, 2}, // an octave is seven steps
        {-1, 0, 100 - 24, 2},        // a rest: two line spaces up
        {-1, 3, 100 - 24 - 3, 2},    // raised by its offset
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.hauteur);
        EltPortee e;
        InitElement(&e, (int8_t)c.hauteur, kNoire);
        e.octet2 = (uint8_t)c.decalage;
        uint8_t affichage = 0xFF;
        EXPECT_EQ(GetYNoteGregorienMiseEnPage(g.portee, 0, -1, &e, &affichage), c.y);
        EXPECT_EQ(affichage & 7, c.affichage);
        EXPECT_EQ(affichage & 0x80, 0); // no stem direction on this staff
        EXPECT_EQ(GetYNoteGregorien(g.portee, 0, -1, &e, &affichage), c.y);
    }
}

TEST(PorteeGregorienne, PitchOfAPointIgnoresTheKeyAndTheRestCodeGivesARest)
{
    PorteeGregorienneTest g;
    const int32_t R = Reference(g);
    // One flat in the key: entered notes stay natural all the same.
    Tonalite unBemol;
    InitTonalite(8, 1, &unBemol);
    AppliqueTonaliteRecursif(g.partition, g.portee, 0, &unBemol, 0);
    const int32_t degreR = DegreDiatoniqueHauteur(R);
    for (int32_t pas = -3; pas <= 9; pas++) {
        SCOPED_TRACE(pas);
        EltPortee e;
        InitElement(&e, 0, kNoire);
        const int32_t h = SetHauteurDepuisPointGregorien(g.portee, PointLayout(10, 100 - 6 * pas), 2, &e, 0);
        EXPECT_EQ(h, e.hauteur);
        EXPECT_EQ(DegreDiatoniqueHauteur(h), degreR + pas);
        static const bool kNaturelle[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
        EXPECT_TRUE(kNaturelle[h % 12]) << h;
    }
    // Far below the staff the step stops at 0.
    EltPortee e;
    InitElement(&e, 0, kNoire);
    EXPECT_EQ(SetHauteurDepuisPointGregorien(g.portee, PointLayout(10, 100000), 2, &e, 0), 0);
    // The rest palette's code: a rest whatever the point.
    InitElement(&e, 60, kNoire);
    EXPECT_EQ(SetHauteurDepuisPointGregorien(g.portee, PointLayout(10, 40), kCodeSilenceGregorien, &e, 0), -1);
    EXPECT_EQ(e.hauteur, -1);
    EXPECT_EQ(e.orthographe, 2);
}

TEST(PorteeGregorienne, FourStaffLines)
{
    PorteeGregorienneTest g;
    DessinGregorien d(80, 130);
    ASSERT_NE(d.port, nullptr);
    const Rect segment = {0, 10, 130, 70}, tout = {0, 0, 130, 80};
    DessineLignesGregorien(g.portee, &segment, 10, &tout, 0, 0);
    d.Ecrit("PorteeGregorienne_Lignes.png");
    for (int16_t y : {64, 76, 88, 100}) {
        EXPECT_TRUE(d.Sombre(40, y)) << y;
        EXPECT_TRUE(d.Blanc(40, (int16_t)(y - 2))) << y;
    }
    EXPECT_TRUE(d.Blanc(40, 52)); // no fifth line
    EXPECT_TRUE(d.Blanc(5, 100)); // outside the segment
    EXPECT_TRUE(d.Blanc(75, 100));
}

TEST(PorteeGregorienne, ClefsAreDrawnAsSquareHeads)
{
    PorteeGregorienneTest g;
    DessinGregorien d(60, 130);
    ASSERT_NE(d.port, nullptr);
    Tonalite doMajeur;
    InitTonalite(0, 1, &doMajeur);
    Cle cle = {};
    // C clef on the bottom line's offset 0: heads around 64..72 and 80..88,
    // left edge at x + w/2 (w = 8.4).
    cle.genre = 3;
    DessineCleArmureGregorien(g.portee, &doMajeur, &doMajeur, &cle, 10, 16, 1, 0);
    d.Ecrit("PorteeGregorienne_CleUt.png");
    EXPECT_TRUE(d.Sombre(18, 66));
    EXPECT_TRUE(d.Sombre(18, 86));
    EXPECT_TRUE(d.Sombre(14, 76)); // the joining line
    EXPECT_TRUE(d.Blanc(30, 66));
    EXPECT_TRUE(d.Blanc(18, 56));
    // F clef: the pair moves right, a third head on the left.
    d.Efface();
    cle.genre = 2;
    DessineCleArmureGregorien(g.portee, &doMajeur, &doMajeur, &cle, 10, 16, 1, 0);
    d.Ecrit("PorteeGregorienne_CleFa.png");
    EXPECT_TRUE(d.Sombre(27, 54));
    EXPECT_TRUE(d.Sombre(27, 74));
    EXPECT_TRUE(d.Sombre(18, 64));
    // Other kinds draw nothing.
    d.Efface();
    cle.genre = 1;
    DessineCleArmureGregorien(g.portee, &doMajeur, &doMajeur, &cle, 10, 16, 1, 0);
    EXPECT_EQ(d.NbSombres(), 0);
}

TEST(PorteeGregorienne, CustosAnnouncesTheNextNeumeAtASystemStartOnly)
{
    PorteeGregorienneTest g;
    // Bars of four quarter notes; a neume runs over the bar line into bar 2
    // (elements 7 and 8), so bar 2's custos shows element 9.
    std::vector<NoteTest> notes;
    for (int32_t i = 0; i < 12; i++)
        notes.push_back({(int8_t)(i == 9 ? 72 : 60), kNoire, 0});
    g.Ajoute(notes);
    g.Lie(7, 8, 1);
    Handle table = GetTabEltMesureVue(g.partition);
    ASSERT_NE(table, nullptr);
    EltMesure *mesures = (EltMesure *)*table;
    mesures[0].debutSysteme = 1;
    mesures[2].debutSysteme = 1;
    (*g.portee)->numerosMesures.style = 0;
    DessinGregorien d(80, 130);
    ASSERT_NE(d.port, nullptr);

    EltPortee e;
    InitElement(&e, 72, kNoire);
    uint8_t a;
    const int16_t y9 = (int16_t)GetYNoteGregorienMiseEnPage(g.portee, 0, -1, &e, &a);
    InitElement(&e, 60, kNoire);
    const int16_t y8 = (int16_t)GetYNoteGregorienMiseEnPage(g.portee, 0, -1, &e, &a);
    ASSERT_GT(y8 - y9, 20);

    EXPECT_EQ(DessineBarreMesureGregorien(g.portee, 2, 50, 0, 1, 0), 50);
    d.Ecrit("PorteeGregorienne_Custos.png");
    EXPECT_TRUE(d.Sombre(47, y9));
    EXPECT_TRUE(d.Sombre(48, (int16_t)(y9 - 6))); // the tail going up
    EXPECT_TRUE(d.Blanc(44, (int16_t)(y9 - 6)));
    EXPECT_TRUE(d.Blanc(47, y8));
    // A staff colour of its own goes to the tail, not to the head.
    d.Efface();
    (*g.portee)->couleurPortee = {1, {0, 0, 0xFFFF}};
    DessineBarreMesureGregorien(g.portee, 2, 50, 0, 1, 0);
    const uint8_t *queue = d.Pixel(48, (int16_t)(y9 - 6)), *tete = d.Pixel(47, y9);
    EXPECT_GT(std::abs(queue[0] - queue[2]), 150) << (int)queue[0] << "," << (int)queue[1] << "," << (int)queue[2];
    EXPECT_TRUE(tete[0] < 60 && tete[1] < 60 && tete[2] < 60);
    (*g.portee)->couleurPortee.utilisee = 0;

    // Bar 0 opens a system but gets none; bar 1 opens none; bar 3 lies past
    // nothing yet, and bar 4 past the staff's end.
    for (int16_t mesure : {0, 1}) {
        d.Efface();
        DessineBarreMesureGregorien(g.portee, mesure, 50, 0, 1, 0);
        EXPECT_TRUE(d.Blanc(47, y8)) << mesure;
        EXPECT_TRUE(d.Blanc(47, y9)) << mesure;
    }
    d.Efface();
    EXPECT_EQ(DessineBarreMesureGregorien(g.portee, 40, 50, 0, 1, 0), 50);
    EXPECT_EQ(d.NbSombres(), 0);
}


// A key change at a bar that opens a line with a header of its own is
// drawn at the header's size; the same change inside a line at half that
// size. A line's own header draws what changes there: nothing, or the
// clef alone.
TEST(PorteeGregorienne, AChangeOpeningALineWithItsOwnHeaderIsDrawnAtTheHeadersSize)
{
    PrepareMusique();
    PorteeGregorienneTest g;
    Tonalite doMajeur, armee;
    InitTonalite(0, 1, &doMajeur);
    InitTonalite(3, 1, &armee);
    ASSERT_FALSE(CompareTonalites(&doMajeur, &armee));
    Cle cle;
    InitEnteteEtatPortee(3, &cle);
    cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
    PoseMesurePortee(g.partition, g.portee, 0, &doMajeur, &cle, 0, 0, kPasDAttributs);
    PoseMesurePortee(g.partition, g.portee, 2, &armee, &cle, kStyleTonalite, 0, kPasDAttributs);
    Cle fa;
    InitEnteteEtatPortee(2, &fa);
    fa.hauteurReference = CalculeHauteurReferenceCle(&fa);
    PoseMesurePortee(g.partition, g.portee, 3, &armee, &fa, kStyleCle, 0, kPasDAttributs);
    (*g.portee)->numerosMesures.style = 0;
    g.Geometrie();
    Handle table = GetTabEltMesureVue(g.partition);
    ASSERT_NE(table, nullptr);
    DessinGregorien d(120, 130);
    ASSERT_NE(d.port, nullptr);
    // The right-most inked column, -1 for none.
    auto droite = [&](int16_t mesure, uint8_t entete) {
        ((EltMesure *)*table)[mesure].enteteSysteme = entete;
        d.Efface();
        EXPECT_EQ(DessineBarreMesureGregorien(g.portee, mesure, 10, 0, 1, 0), 10);
        ((EltMesure *)*table)[mesure].enteteSysteme = 0;
        int16_t x = -1;
        for (int16_t y = 0; y < 130; y++)
            for (int16_t c = 0; c < 120; c++)
                if (d.Sombre(c, y) && c > x)
                    x = c;
        return x;
    };
    // Three accidentals: two advances of 6 more pixels at the header's size.
    const int16_t dansLaLigne = droite(2, 0);
    const int16_t enTete = droite(2, 1);
    d.Ecrit("PorteeGregorienne_ChangementEnTete.png");
    EXPECT_GT(dansLaLigne, 10);
    EXPECT_GE(enTete - dansLaLigne, 10) << dansLaLigne << " " << enTete;
    EXPECT_EQ(droite(1, 1), -1); // bar 1 changes nothing
    // Bar 3 changes the clef alone: its heads, and no key after them (the
    // key would start three head widths past x + 2).
    const int16_t cleFa = droite(3, 1);
    EXPECT_GT(cleFa, 12);
    EXPECT_LT(cleFa, 12 + 3 * 8) << cleFa;
}

}  // namespace portee_gregorienne_test
