// Clefs, key signatures, time signatures and bar starts of the standard
// staff, recorded into a legacy picture: the glyphs with the pen where each
// was drawn, and the lines.
#include "ArmuresPortee.h"

#include "ActionsPictureTestSupport.h"
#include "DessinMarquesNotes.h"
#include "AttributsElement.h"
#include "MiseAJourPartition.h"
#include "DrawText.h"
#include "BREPOBJ.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "PorteeTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace armures_portee_test {

namespace {

struct Portee72 : PorteeTest72 {
    using PorteeTest72::PorteeTest72;
    // A clef and key from a bar on, with the bar's header style.
    void Pose(int16_t mesure, const Tonalite &t, uint32_t cleGenre = 1, uint32_t style = 0, int8_t octave = 0)
    {
        Cle c;
        InitEnteteEtatPortee((int16_t)cleGenre, &c);
        c.reserve[1] = (uint8_t)octave;
        c.hauteurReference = CalculeHauteurReferenceCle(&c);
        PoseMesurePortee(partition, portee, mesure, &t, &c, style, 0, kPasDAttributs);
    }
};

// A key from its degree codes C..B (0 none, 1 sharp, 3 flat).
Tonalite Cle7(const char *codes, int32_t annulation = 2)
{
    Tonalite t;
    memset(&t, 0, sizeof t);
    for (int d = 0; d < 7; d++)
        t.alterations[d] = (uint8_t)(codes[d] - '0');
    t.mode = 1;
    t.optionAffichage = annulation;
    return t;
}
const char *kSansAlteration = "0000000";
const char *kTroisBemols = "0030033";  // B, E, A
const char *kQuatreDieses = "1101100";  // F, C, G, D
const char *kTroisDieses = "1001100";   // F, C, G
const char *kUnBemol = "0000003";       // B

struct Trace {
    std::string glyphes;
    std::vector<Point> positions;
    std::vector<Rect> lignes; // (left, top) to (right, bottom)
};

template <typename F> Trace Enregistre(F dessin)
{
    Trace r;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        if (op == kTeloPicLongText && size >= 6) {
            Point p;
            memcpy(&p, data, sizeof p);
            for (int32_t i = 0; i < data[4]; i++) {
                r.glyphes.push_back((char)data[5 + i]);
                r.positions.push_back(p);
            }
        } else if (op == 0x20 && size >= 8) {
            int16_t v[4];
            memcpy(v, data, sizeof v);
            r.lignes.push_back({v[0], v[1], v[2], v[3]});
        }
    });
    return r;
}

std::vector<int> Ys(const Trace &r, char glyphe)
{
    std::vector<int> ys;
    for (size_t k = 0; k < r.glyphes.size(); k++)
        if (r.glyphes[k] == glyphe)
            ys.push_back(r.positions[k].v);
    return ys;
}

std::vector<int> Xs(const Trace &r, char glyphe)
{
    std::vector<int> xs;
    for (size_t k = 0; k < r.glyphes.size(); k++)
        if (r.glyphes[k] == glyphe)
            xs.push_back(r.positions[k].h);
    return xs;
}

int VerticalesA(const Trace &r, int x)
{
    int n = 0;
    for (const Rect &l : r.lignes)
        n += l.left == x && l.right == x && l.top != l.bottom;
    return n;
}

int Diagonales(const Trace &r)
{
    int n = 0;
    for (const Rect &l : r.lignes)
        n += l.left != l.right && std::abs(l.right - l.left) == std::abs(l.bottom - l.top);
    return n;
}

} // namespace

// The accidentals of a key stand on their lines (bottom line 160, half a
// spacing a step) and advance by the font size / 12 plus the setup's extra
// unit: 9 pixels here.
TEST(ArmuresPortee, KeySignatureAccidentalsStandOnTheirLines)
{
    struct Cas {
        const char *nom;
        uint32_t cle;
        const char *codes;
        char glyphe;
        std::vector<int> ys;
    } cas[] = {
        {"treble flats B4 E5 A4", 1, kTroisBemols, 'b', {144, 132, 148}},
        {"treble sharps F5 C5 G5 D5", 1, kQuatreDieses, '#', {128, 140, 124, 136}},
        {"bass flats B2 E3 A2", 2, kTroisBemols, 'b', {152, 140, 156}},
        {"treble seven flats", 1, "3333333", 'b', {144, 132, 148, 136, 152, 140, 156}},
        {"treble seven sharps", 1, "1111111", '#', {128, 140, 124, 136, 148, 132, 144}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Portee72 s;
        Cle cle;
        InitEnteteEtatPortee((int16_t)c.cle, &cle);
        const Tonalite t = Cle7(c.codes);
        int32_t fin = 0;
        Trace r = Enregistre([&] { fin = DessineArmure(s.portee, nullptr, &t, &cle, 100, 8); });
        EXPECT_EQ(Ys(r, c.glyphe), c.ys);
        const std::vector<int> xs = Xs(r, c.glyphe);
        ASSERT_EQ(xs.size(), c.ys.size());
        EXPECT_EQ(xs[0], 100 + 2); // space before the key signature
        for (size_t k = 1; k < xs.size(); k++)
            EXPECT_EQ(xs[k] - xs[k - 1], 9);
        // Space after the key signature.
        EXPECT_EQ(fin, xs.back() + 9 + 2);
    }
}

// Cancelling naturals stand where the accidentals they cancel stood, before
// the new key; mode 2 cancels even where the new key has the opposite
// accidental, other modes leave that to the new accidental.
TEST(ArmuresPortee, KeyChangeCancelsThePreviousAccidentals)
{
    struct Cas {
        const char *nom;
        const char *avant;
        const char *apres;
        int32_t mode;
        std::string ordre;
        std::vector<int> becarres;
    } cas[] = {
        {"three sharps to one flat, mode 2", kTroisDieses, kUnBemol, 2, "nnnb", {128, 140, 124}},
        {"one flat to three sharps, mode 2", kUnBemol, kTroisDieses, 2, "n###", {144}},
        {"F sharp to F flat, mode 2", "0001000", "0003000", 2, "nb", {128}},
        {"F sharp to F flat, mode 1", "0001000", "0003000", 1, "b", {}},
        {"mode 0 draws no naturals", kTroisDieses, kUnBemol, 0, "b", {}},
        {"kept accidentals are not cancelled", kQuatreDieses, kTroisDieses, 2, "n###", {136}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Portee72 s;
        Cle cle;
        InitEnteteEtatPortee(1, &cle);
        const Tonalite avant = Cle7(c.avant), apres = Cle7(c.apres, c.mode);
        Trace r = Enregistre([&] { DessineArmure(s.portee, &avant, &apres, &cle, 100, 8); });
        EXPECT_EQ(r.glyphes, c.ordre);
        EXPECT_EQ(Ys(r, 'n'), c.becarres);
        if (!c.becarres.empty() && c.ordre.size() > c.becarres.size()) {
            // The space after the naturals separates them from the key.
            const size_t k = c.becarres.size();
            EXPECT_EQ(r.positions[k].h - r.positions[k - 1].h, 9 + 2);
        }
    }
}

TEST(ArmuresPortee, TimeSignatureTexts)
{
    struct Cas {
        int16_t num, ajout, den;
        uint8_t symbole;
        const char *haut, *bas;
        bool estSymbole;
    } cas[] = {
        {6, 0, 8, 0, "6", "8", false},     {4, 0, 4, 1, "c", "", true},     {2, 0, 2, 1, "C", "", true},
        {4, 0, 2, 1, "C C", "", true},     {3, 0, 4, 1, "3", "4", false},   {3, 2, 8, 0, "3+2", "8", false},
        {0, 3, 8, 0, "+3", "8", false},    {4, 1, 4, 1, "4+1", "4", false}, {5, 0, 0, 0, "5", "", false},
    };
    for (const Cas &c : cas) {
        SignatureMesure s;
        memset(&s, 0, sizeof s);
        s.numerateurAffiche = c.num;
        s.ajoutNumerateur = c.ajout;
        s.denominateurAffiche = c.den;
        s.signatureC = c.symbole;
        char haut[16], bas[16];
        EXPECT_EQ((bool)GetTexteChiffrage(&s, haut, bas), c.estSymbole) << c.haut;
        EXPECT_STREQ(haut, c.haut);
        EXPECT_STREQ(bas, c.bas);
    }
}

TEST(ArmuresPortee, PlainFourFourNeedsTheDefaultGrouping)
{
    SignatureMesure s;
    InitSignatureMesure(&s, 4, 4);
    EXPECT_TRUE(EstChiffrageQuatreQuatre(&s));
    SignatureMesure autre = s;
    autre.groupement[0] &= (uint16_t)~2; // beats 2-3 joined
    EXPECT_FALSE(EstChiffrageQuatreQuatre(&autre));
    autre = s;
    autre.ajoutNumerateur = 1;
    EXPECT_FALSE(EstChiffrageQuatreQuatre(&autre));
    InitSignatureMesure(&autre, 2, 4);
    EXPECT_FALSE(EstChiffrageQuatreQuatre(&autre));
}

// 6/8 draws its numbers a spacing above and below the middle line (the
// lower one a pixel further down); common time draws its symbol on it.
TEST(ArmuresPortee, TimeSignatureAroundTheMiddleLine)
{
    Portee72 s;
    SignatureMesure six, quatre;
    InitSignatureMesure(&six, 6, 8);
    InitSignatureMesure(&quatre, 4, 4);
    quatre.signatureC = 1;
    Trace r = Enregistre([&] { DessineChiffrage(s.portee, 100, 144, 0, &six); });
    EXPECT_EQ(Ys(r, '6'), std::vector<int>{136});
    EXPECT_EQ(Ys(r, '8'), std::vector<int>{153});
    r = Enregistre([&] { DessineChiffrage(s.portee, 100, 144, 0, &quatre); });
    EXPECT_EQ(r.glyphes, "c");
    EXPECT_EQ(Ys(r, 'c'), std::vector<int>{144});
    EXPECT_EQ(Xs(r, 'c'), std::vector<int>{102});
}

// The header of a system: clef on its line, key, and the time signature
// only when asked; with an octave mark the "8" goes below or above.
TEST(ArmuresPortee, SystemHeaderDrawsClefKeyAndTimeSignature)
{
    Portee72 s;
    s.Pose(0, Cle7(kTroisBemols));
    const Rect segment = {0, 40, 240, 600};
    Trace avec = Enregistre([&] { DessineDebutPorteeStandard(s.portee, &segment, &segment, 0, 1); });
    ASSERT_FALSE(avec.glyphes.empty());
    EXPECT_EQ(avec.glyphes[0], '&');
    EXPECT_EQ(avec.positions[0].h, 45);  // the segment's left side + 5
    EXPECT_EQ(avec.positions[0].v, 152); // the G line
    EXPECT_EQ(Ys(avec, 'b'), (std::vector<int>{144, 132, 148}));
    // The bars are in common time: its symbol on the middle line.
    EXPECT_EQ(Ys(avec, 'c'), std::vector<int>{144});
    Trace sans = Enregistre([&] { DessineDebutPorteeStandard(s.portee, &segment, &segment, 0, 0); });
    EXPECT_EQ(sans.glyphes, "&bbb");

    Portee72 basse;
    basse.Pose(0, Cle7(kSansAlteration), 2, 0, -1);
    Trace r = Enregistre([&] { DessineDebutPorteeStandard(basse.portee, &segment, &segment, 0, 0); });
    ASSERT_EQ(r.glyphes.size(), 2u);
    EXPECT_EQ(r.glyphes[0], '?');
    EXPECT_EQ((uint8_t)r.glyphes[1], 165);
    EXPECT_GT(r.positions[1].v, 160); // below the bottom line
}

// Bar starts: bar 0 without the bar-line flag draws no line, a later bar a
// line at its x; a key change at a bar draws its naturals and new key; a
// staff that is not its linked group's first draws nothing at all.
TEST(ArmuresPortee, BarStartsDrawChangesAndTheBarLine)
{
    Portee72 s;
    s.Pose(0, Cle7(kTroisDieses));
    s.Pose(1, Cle7(kUnBemol), 1, kStyleTonalite);
    Trace zero = Enregistre([&] { DessineBarreMesureStandard(s.portee, 0, 50, 0, 0, 0); });
    EXPECT_EQ(VerticalesA(zero, 50), 0);
    int32_t fin = 0;
    Trace un = Enregistre([&] { fin = DessineBarreMesureStandard(s.portee, 1, 200, 0, 1, 0); });
    EXPECT_EQ(VerticalesA(un, 200), 1);
    EXPECT_EQ(un.glyphes, "nnnb");
    EXPECT_EQ(Ys(un, 'n'), (std::vector<int>{128, 140, 124}));
    EXPECT_GT(fin, 200);

    PorteeHdl seconde = NouvellePortee(s.partition, kPorteeStandard);
    ASSERT_NE(seconde, nullptr);
    (*s.portee)->lienGroupe = 1;
    (*s.portee)->roleGroupe = 2;
    (*seconde)->roleGroupe = 2;
    (*seconde)->taillePortee = 96;
    (*seconde)->procs.InitMetriques(seconde);
    Trace rien = Enregistre([&] { fin = DessineBarreMesureStandard(seconde, 1, 200, 0, 1, 0); });
    EXPECT_EQ(fin, 0);
    EXPECT_TRUE(rien.glyphes.empty());
    EXPECT_TRUE(rien.lignes.empty());
}

// A clef change at the bar a staff is hidden from draws no clef there: the
// staff has no lines from that bar on to carry it. The bar line before it
// still closes the last visible bar.
TEST(ArmuresPortee, AClefChangeWhereTheStaffIsHiddenIsNotDrawn)
{
    Portee72 s;
    s.Pose(0, Cle7(kSansAlteration));
    Cle c;
    InitEnteteEtatPortee(2, &c);
    c.cachee = 1;
    PoseMesurePortee(s.partition, s.portee, 1, nullptr, &c, kStyleCle, 0, kPasDAttributs);
    Trace cachee = Enregistre([&] { DessineBarreMesureStandard(s.portee, 1, 200, 0, 1, 0); });
    EXPECT_TRUE(cachee.glyphes.empty()) << cachee.glyphes;
    EXPECT_EQ(VerticalesA(cachee, 200), 1);
    c.cachee = 0;
    PoseMesurePortee(s.partition, s.portee, 1, nullptr, &c, kStyleCle, 0, kPasDAttributs);
    Trace montree = Enregistre([&] { DessineBarreMesureStandard(s.portee, 1, 200, 0, 1, 0); });
    EXPECT_FALSE(montree.glyphes.empty()) << "the same change on a shown bar draws its clef";
}

// A staff of kind 8 has no clef: a framed box stands in its place, and a
// change at a bar moves on by a fixed width with or without the box.
TEST(ArmuresPortee, StaffWithoutClefDrawsTheNeutralBox)
{
    Portee72 s;
    const Rect segment = {0, 40, 240, 600};
    (*s.portee)->type = kPorteeRythme;
    Trace r = Enregistre([&] { DessineDebutPorteeSansCle(s.portee, &segment, &segment, 0, 1); });
    EXPECT_TRUE(r.glyphes.empty()) << r.glyphes;
    ASSERT_EQ(r.lignes.size(), 4u);
    int gauche = 9999, droite = -9999, haut = 9999, bas = -9999;
    for (const Rect &l : r.lignes) {
        gauche = std::min<int>(gauche, std::min(l.left, l.right));
        droite = std::max<int>(droite, std::max(l.left, l.right));
        haut = std::min<int>(haut, std::min(l.top, l.bottom));
        bas = std::max<int>(bas, std::max(l.top, l.bottom));
    }
    // From x + 2 to x + 1 + 6 (x = left + 5), from three spacings above the
    // bottom line to one spacing above it, one pixel lower.
    EXPECT_EQ(gauche, 47);
    EXPECT_EQ(droite, 52);
    EXPECT_EQ(haut, 136);
    EXPECT_EQ(bas, 153);

    Cle cle;
    InitEnteteEtatPortee(1, &cle);
    const Tonalite t = Cle7(kTroisBemols);
    int32_t avec = 0, sans = 0;
    Trace changement = Enregistre([&] {
        avec = DessineChangementCleArmure(s.portee, nullptr, &t, &cle, 100, 8, 1, 1);
        sans = DessineChangementCleArmure(s.portee, nullptr, &t, &cle, 100, 8, 0, 1);
    });
    EXPECT_EQ(avec, 106);
    EXPECT_EQ(sans, 104);
    EXPECT_TRUE(changement.glyphes.empty());
}

// A bar start draws the bar's line but none of the marks the staff attaches
// to that bar, in either view: the staff's object pass draws those, once; a
// bar carrying a break marker keeps the marker in place of its plain line.
TEST(ArmuresPortee, BarStartsLeaveTheBarsMarksToTheObjectPassAndMarkedBarsToTheirMarker)
{
    Portee72 s(3);
    s.Pose(0, Cle7(kSansAlteration));
    const int16_t slot = AlloueAttributsElement(s.portee);
    ASSERT_GE(slot, 0);
    AttributsElement *a = &((AttributsElement *)*(*s.portee)->attributs)[slot];
    ASSERT_GE(AjouteMarqueVide(a, 20), 0);
    const int16_t cachee = AjouteMarqueVide(a, 21);
    ASSERT_GE(cachee, 0);
    ((MarqueElement *)*a->marques)[cachee].coteHampe = 1;
    ASSERT_GE(AjouteMarqueVide(a, 22), 0);
    Cle c;
    InitEnteteEtatPortee(1, &c);
    const Tonalite t = Cle7(kSansAlteration);
    PoseMesurePortee(s.partition, s.portee, 1, &t, &c, 0, 0, (uint16_t)slot);

    // The page view over a copy of the normal view's bar table, then the
    // normal view: the bar line alone, no stroke nor glyph of marks 20
    // (a plus), 21 (a zigzag, hidden by default) or 22 (a "0").
    (*s.partition)->tablesMesures[1] = HandToHandMem(GetTabEltMesureVue(s.partition), TELO_FOURCC('t', 'e', 's', 't'));
    for (uint8_t mode : {(uint8_t)1, (uint8_t)0}) {
        SCOPED_TRACE(mode);
        (*s.partition)->modeAffichage = mode;
        Trace un = Enregistre([&] { DessineBarreMesureStandard(s.portee, 1, 200, 0, 1, 0); });
        EXPECT_EQ(VerticalesA(un, 200), 1);
        EXPECT_EQ(Diagonales(un), 0);
        EXPECT_EQ(un.glyphes.find('0'), std::string::npos);
    }

    // Bar 2 marked in the view's table: no plain line there.
    ((EltMesure *)*GetTabEltMesureVue(s.partition))[2].optionsBarre[2] = 1;
    Trace deux = Enregistre([&] { DessineBarreMesureStandard(s.portee, 2, 300, 0, 1, 0); });
    EXPECT_EQ(VerticalesA(deux, 300), 0);
    EXPECT_EQ(Diagonales(deux), 0);
}

}  // namespace armures_portee_test
