// What a staff looks like in pixels, drawn through the float port the
// screen and the page view use: stems, beams and flags meet their heads,
// and every system starts with its clef, key and time signature.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "DessinTestSupport.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "PorteeTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SPOLMUSI.h"
#include "SensHampes.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace dessin_portee_pixels_test {

namespace {

const int kEspace = 8; // line spacing of the test staff, in pixels

// The test staff of 600 x 240 pixels with a header column of 40, a head
// width of 11, over bars of the given time signature.
struct PorteePixels : PorteeTest72 {
    explicit PorteePixels(int16_t mesures = 3) : PorteeTest72(mesures) { Prepare(); }
    PorteePixels(int16_t num, int16_t den) : PorteeTest72(1)
    {
        DisposePartition(partition);
        partition = PartitionAvecMesures({{num, den}, {num, den}, {num, den}});
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
        CopieReglagesGraphiques(partition);
        Prepare();
    }
    void Prepare()
    {
        (*portee)->bornes = Rect{0, 0, 240, 600};
        (*portee)->ligneSysteme = 0;
        (*portee)->nom[0] = 0;
        (*portee)->largeurTeteFenetre = 11.0f;
        (*partition)->largeurEnteteGauche = 40;
        GetTabEltMesureVue(partition);
    }
    void Ajoute(int8_t hauteur, uint32_t duree, uint8_t drapeaux = 0)
    {
        EltPortee e;
        InitElement(&e, hauteur, duree);
        e.drapeaux = drapeaux;
        e.orthographe = 2;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
    }
    void Pose(int16_t mesure, const char *codes, uint32_t style, int16_t codeCle = 1)
    {
        Tonalite t;
        memset(&t, 0, sizeof t);
        for (int k = 0; k < 7; k++)
            t.alterations[k] = (uint8_t)(codes[k] - '0');
        t.optionAffichage = 2;
        Cle c;
        InitEnteteEtatPortee(codeCle, &c);
        PoseMesurePortee(partition, portee, mesure, &t, &c, style, 0, kPasDAttributs);
    }
    EltPortee *Elements() const { return (EltPortee *)*(*portee)->elements; }
    uint32_t Debut(int32_t mesure) const { return GetDebutMesure(partition, mesure); }
};

// How far ink runs from (x, y) in the direction dy (pixels beyond y). A
// stem meets its head's centre line or stops a pixel short of it, where
// the head's rim may leave the stem's column clear: the run is counted
// from two pixels out.
int Course(GrafPtr port, int x, int y, int dy)
{
    if (Encre(port, x, y + 2 * dy) <= 300)
        return 0;
    y += 2 * dy;
    int n = 2;
    for (int k = 1; y + dy * k >= 0 && y + dy * k < 240 && Encre(port, x, y + dy * k) > 300; k++)
        n++;
    return n;
}

// The y of a head: the bottom line (E4) at 160, one half-space a step.
int YTete(int8_t hauteur)
{
    static const int kPas[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    const int pas = (hauteur / 12) * 7 + kPas[hauteur % 12] - (64 / 12 * 7 + kPas[64 % 12]);
    return 160 - pas * kEspace / 2;
}

// A stem as drawn: its column, the y of its far end, whether it goes down.
struct Hampe {
    int x;
    int fin;
    bool bas;
    int longueur;
};

// The stem of a head found in pixels: up on the head's right edge, down
// on its left edge, whichever carries the longer run of ink.
Hampe TrouveHampe(GrafPtr port, const EltPortee &e)
{
    const int x = GetXTeteElement(&e), y = YTete(e.hauteur);
    const int haut = Course(port, x + 10, y, -1), bas = Course(port, x, y, 1);
    if (haut >= bas)
        return {x + 10, y - haut, false, haut};
    return {x, y + bas, true, bas};
}

uint64_t EncreZone(GrafPtr port, int x0, int x1, int y0, int y1)
{
    uint64_t s = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            s += Encre(port, x, y);
    return s;
}

} // namespace

// One staff at the default zoom, drawn as the score view draws it: every
// quarter's stem is 3.5 spaces long (± 1 pixel), up on the right of the
// head below the middle line, down on its left from the middle line up;
// the beam of a pair joins its stems' ends; an eighth's flag starts at its
// stem's end.
TEST(DessinPorteePixels, StemsBeamsAndFlagsMeetTheirHeads)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    PorteePixels s;
    s.Pose(0, "0000000", kStyleCle | kStyleTonalite | kStyleSignature);
    const int8_t quarts[4] = {71, 72, 67, 81}; // B4, C5, G4, A5
    for (int8_t h : quarts)
        s.Ajoute(h, 40320);
    s.Ajoute(74, 20160, kDrapeauLie); // D5-B5 beamed
    s.Ajoute(83, 20160);
    s.Ajoute(72, 20160); // C5 and E4 eighths, apart
    s.Ajoute(kHauteurSilence, 20160);
    s.Ajoute(64, 20160);
    GetTabEltMesureVue(s.partition);
    CalculeSensHampesPortee(s.portee);
    Offscreen32 o(600, 240);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
    WritePortArtifact("DessinPortee_hampes.png", o.port, 600, 240);

    const bool versBas[4] = {true, true, false, true}; // the middle line and above: down
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const Hampe h = TrouveHampe(o.port, s.Elements()[i]);
        EXPECT_EQ(h.bas, versBas[i]);
        EXPECT_NEAR(h.longueur, 3.5 * kEspace, 1.0);
    }

    // The beamed pair points down (their weights 2 and 6); the beam runs
    // from one stem's end to the other's.
    const Hampe d = TrouveHampe(o.port, s.Elements()[4]), b = TrouveHampe(o.port, s.Elements()[5]);
    EXPECT_TRUE(d.bas);
    EXPECT_TRUE(b.bas);
    EXPECT_GE(d.longueur, (int)(3.5 * kEspace) - 1);
    EXPECT_GE(b.longueur, (int)(3.5 * kEspace) - 1);
    for (int k = 1; k < 4; k++) {
        const int x = d.x + (b.x - d.x) * k / 4;
        const int y = d.fin + (b.fin - d.fin) * k / 4;
        EXPECT_GT(std::max({Encre(o.port, x, y - 1), Encre(o.port, x, y), Encre(o.port, x, y + 1)}), 300u)
            << "beam at " << x << "," << y;
    }
    // Beside each stem's end, towards the other stem, the beam is ink.
    EXPECT_GT(EncreZone(o.port, d.x + 1, d.x + 4, d.fin - 3, d.fin + 1), 600u);
    EXPECT_GT(EncreZone(o.port, b.x - 3, b.x, b.fin - 3, b.fin + 1), 600u);

    // The lone eighths: C5 down with its flag rising from the stem's
    // bottom end, E4 up with its flag falling from the top end; none hangs
    // at its head (above C5's head, below E4's, beside the stem).
    const Hampe c = TrouveHampe(o.port, s.Elements()[6]), e = TrouveHampe(o.port, s.Elements()[8]);
    ASSERT_TRUE(c.bas);
    ASSERT_FALSE(e.bas);
    EXPECT_GT(EncreZone(o.port, c.x + 1, c.x + 7, c.fin - 8, c.fin + 1), 1500u);
    EXPECT_GT(EncreZone(o.port, e.x + 1, e.x + 7, e.fin, e.fin + 9), 1500u);
    const int yC = YTete(72), yE = YTete(64);
    EXPECT_LT(EncreZone(o.port, c.x + 1, c.x + 8, yC - 11, yC - 5), 300u);
    EXPECT_LT(EncreZone(o.port, e.x + 1, e.x + 8, yE + 6, yE + 20), 300u);
}

namespace {

struct CasEntete {
    int16_t cle;        // 1 treble, 2 bass
    const char *codes;  // C..B
    int16_t num, den;
    bool symbole;       // 4/4 as "c"
};

// The ink of glyphs drawn alone at the staff's size.
uint64_t EncreGlyphes(PorteeHdl portee, const std::vector<std::string> &glyphes)
{
    Offscreen32 o(600, 240);
    uint64_t s = 0;
    if (!o.port)
        return 0;
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    int x = 10;
    for (const std::string &g : glyphes) {
        FMoveTo((float)x, 120.0f);
        DessineChaineMusique(g.c_str());
        x += 60;
    }
    s = EncreZone(o.port, 0, 600, 0, 240);
    return s;
}

std::vector<std::string> GlyphesEntete(const CasEntete &c, bool chiffrage)
{
    std::vector<std::string> g{c.cle == 2 ? "?" : "&"};
    for (int k = 0; k < 7; k++)
        if (c.codes[k] != '0')
            g.push_back(c.codes[k] == '1' ? "#" : "b");
    if (chiffrage) {
        if (c.symbole) {
            g.push_back("c");
        } else {
            g.push_back(std::to_string(c.num));
            g.push_back(std::to_string(c.den));
        }
    }
    return g;
}

} // namespace

// At the score's start (normal view, scrolled to the beginning) and at a
// later system's start (page view), the staff opens with its clef and key
// signature, and the first system with its time signature: the ink in the
// opening bar's header is that of those glyphs drawn alone. The staff's
// lines are left out so that only the signs count.
TEST(DessinPorteePixels, EverySystemOpensWithClefKeyAndTimeSignature)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    const CasEntete cas[] = {
        {1, "0000000", 4, 4, false}, {1, "0001000", 3, 4, false}, {2, "1001000", 6, 8, false},
        {1, "1001100", 4, 4, true},  {2, "1101100", 3, 4, false}, {1, "1101110", 6, 8, false},
        {2, "1111110", 4, 4, true},  {1, "1111111", 3, 4, false}, {2, "0000003", 6, 8, false},
        {1, "0030003", 4, 4, true},  {2, "0030033", 3, 4, false}, {1, "0330033", 6, 8, false},
        {2, "0330333", 4, 4, false}, {1, "3330333", 4, 4, true},  {2, "3333333", 3, 4, false},
    };
    for (const CasEntete &c : cas) {
        SCOPED_TRACE(std::string(c.cle == 2 ? "bass " : "treble ") + c.codes + " " + std::to_string(c.num) + "/" +
                     std::to_string(c.den) + (c.symbole ? " c" : ""));
        PorteePixels s(c.num, c.den);
        for (int m = 0; m < 3; m++) {
            EltMesure *t = (EltMesure *)*GetTabEltMesureVue(s.partition);
            t[m].signature.signatureC = c.symbole ? 1 : 0;
        }
        s.Pose(0, c.codes, kStyleCle | kStyleTonalite | kStyleSignature, c.cle);
        GetTabEltMesureVue(s.partition);
        (*s.portee)->procs.DessineLignes = nullptr;

        // The score's start: clef, key and time signature before bar 1.
        {
            Offscreen32 o(600, 240);
            ASSERT_NE(o.port, nullptr);
            DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
            const int x1 = 40 + GetPositionMesure(s.partition, 1);
            const double encre = (double)EncreZone(o.port, 0, x1 - 3, 0, 240);
            const double attendu = (double)EncreGlyphes(s.portee, GlyphesEntete(c, true));
            EXPECT_NEAR(encre / attendu, 1.0, 0.03) << encre << " for " << attendu;
        }
        // A later system's start in the page view: clef and key, no time
        // signature.
        {
            Offscreen32 o(600, 240);
            ASSERT_NE(o.port, nullptr);
            DessineSegmentPortee(s.portee, nullptr, s.Debut(1), s.Debut(3), 1, 0, 0, 0, 0, 0);
            const int x2 = GetPositionMesure(s.partition, 2) - GetPositionMesure(s.partition, 1);
            const double encre = (double)EncreZone(o.port, 0, x2 - 3, 0, 240);
            const double attendu = (double)EncreGlyphes(s.portee, GlyphesEntete(c, false));
            EXPECT_NEAR(encre / attendu, 1.0, 0.03) << encre << " for " << attendu;
        }
    }
}

namespace {

// The columns holding ink (any pixel darker than an anti-aliased edge's
// faint grey) from x0 to x1.
std::vector<bool> ColonnesEncrees(GrafPtr port, int x0, int x1)
{
    std::vector<bool> c((size_t)std::max(x1 - x0, 0));
    for (int x = x0; x < x1; x++)
        for (int y = 0; y < 240 && !c[(size_t)(x - x0)]; y++)
            c[(size_t)(x - x0)] = Encre(port, x, y) > 60;
    return c;
}

// The width of a clef's ink, from its first inked column to its last, drawn
// alone at the staff's size.
int LargeurEncreCle(PorteeHdl portee, int16_t cle)
{
    Offscreen32 o(200, 240);
    if (!o.port)
        return 0;
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    FMoveTo(20.0f, 140.0f);
    DessineChaineMusique(cle == 2 ? "?" : "&");
    const std::vector<bool> c = ColonnesEncrees(o.port, 0, 200);
    int premiere = -1, derniere = -1;
    for (int x = 0; x < 200; x++)
        if (c[(size_t)x]) {
            if (premiere < 0)
                premiere = x;
            derniere = x;
        }
    return premiere < 0 ? 0 : derniere - premiere + 1;
}

} // namespace

// Whatever follows a clef at a staff's start (the key signature, or the
// time signature when the key has no accidental) stands clear of it: past
// the clef's own ink, at least half a space of paper before the next sign.
// Treble and bass clefs, at the score's start in the normal view, and at the
// first and a later system's start as the page view draws them.
TEST(DessinPorteePixels, WhatFollowsAClefStandsClearOfIt)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    const struct {
        int16_t cle;
        const char *codes; // C..B
        bool symbole;      // 4/4 as "c"
    } cas[] = {
        {1, "0000000", false}, {1, "0000000", true}, {1, "1001000", false}, {1, "0000003", true},
        {2, "0000000", false}, {2, "0000000", true}, {2, "1001000", false}, {2, "0000003", true},
    };
    enum Vue { kDebutNormal, kPremierSysteme, kSystemeSuivant };
    for (const auto &c : cas) {
        for (const Vue vue : {kDebutNormal, kPremierSysteme, kSystemeSuivant}) {
            const bool armure = strcmp(c.codes, "0000000") != 0;
            if (vue == kSystemeSuivant && !armure)
                continue; // a later system shows no time signature: nothing follows the clef
            SCOPED_TRACE(std::string(c.cle == 2 ? "bass " : "treble ") + c.codes + (c.symbole ? " c" : " 4/4") +
                         (vue == kDebutNormal ? ", normal view" : vue == kPremierSysteme ? ", first system"
                                                                                         : ", later system"));
            PorteePixels s;
            for (int m = 0; m < 3; m++) {
                EltMesure *t = (EltMesure *)*GetTabEltMesureVue(s.partition);
                t[m].signature.signatureC = c.symbole ? 1 : 0;
            }
            s.Pose(0, c.codes, kStyleCle | kStyleTonalite | kStyleSignature, c.cle);
            GetTabEltMesureVue(s.partition);
            (*s.portee)->procs.DessineLignes = nullptr; // only the signs' ink counts
            Offscreen32 o(600, 240);
            ASSERT_NE(o.port, nullptr);
            int fin = 0; // the end of the header's bar
            if (vue == kDebutNormal) {
                DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
                fin = 40 + GetPositionMesure(s.partition, 1);
            } else if (vue == kPremierSysteme) {
                DessineSegmentPortee(s.portee, nullptr, 0, s.Debut(3), 0, 1, 0, 0, 0, 0);
                fin = GetPositionMesure(s.partition, 1);
            } else {
                DessineSegmentPortee(s.portee, nullptr, s.Debut(1), s.Debut(3), 1, 0, 0, 0, 0, 0);
                fin = GetPositionMesure(s.partition, 2) - GetPositionMesure(s.partition, 1);
            }
            WritePortArtifact(std::string("DessinPortee_cle_") + (c.cle == 2 ? "fa_" : "sol_") + c.codes +
                                  (c.symbole ? "_c" : "_44") + "_" + std::to_string((int)vue) + ".png",
                              o.port, 600, 240);
            const std::vector<bool> col = ColonnesEncrees(o.port, 0, fin - 3);
            int debut = 0;
            while (debut < (int)col.size() && !col[(size_t)debut])
                debut++;
            ASSERT_LT(debut, (int)col.size()) << "no clef";
            // The clef's ink ends where the clef alone ends (a column of
            // anti-aliasing either way); the paper after it runs to the
            // next sign.
            const int largeur = LargeurEncreCle(s.portee, c.cle);
            ASSERT_GT(largeur, 2 * kEspace);
            int blanc = debut + largeur - 2;
            while (blanc < (int)col.size() && col[(size_t)blanc])
                blanc++;
            EXPECT_LE(blanc, debut + largeur + 1) << "the clef's ink runs on into the next sign";
            int suivant = blanc;
            while (suivant < (int)col.size() && !col[(size_t)suivant])
                suivant++;
            if (suivant >= (int)col.size()) {
                ADD_FAILURE() << "no sign after the clef's ink, from " << debut << " to " << blanc - 1;
                continue;
            }
            EXPECT_GE(suivant - blanc, kEspace / 2)
                << "clef ink from " << debut << " to " << blanc - 1 << ", next sign at " << suivant;
        }
    }
}

// The lowest row below y with ink in the columns around x.
int BasEncre(GrafPtr port, int x, int y)
{
    int bas = -1;
    for (int v = y; v < 240; v++)
        if (std::max({Encre(port, x - 1, v), Encre(port, x, v), Encre(port, x + 1, v)}) > 300)
            bas = v;
    return bas;
}

// A beamed group of sixteenths falling from C6 to C4 (stems down): with
// no slope limit the beam falls as far as the heads do; with the staff's
// limit of 50 % it falls no more than 8 x 4 x 50 / 50 = 32 pixels, the
// first stem growing to meet it. Either way the beam runs from the first
// stem to the last one, and the last stem keeps its 3.5 spaces.
TEST(DessinPorteePixels, TheBeamSlopeKeepsToTheStaffsLimit)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    for (const int limite : {100, 50}) {
        SCOPED_TRACE(limite);
        PorteePixels s;
        s.Pose(0, "0000000", kStyleCle | kStyleTonalite | kStyleSignature);
        (*s.portee)->limitePenteBarres = (int8_t)limite;
        const int8_t hauteurs[4] = {84, 79, 72, 60}; // C6, G5, C5, C4
        for (int i = 0; i < 4; i++)
            s.Ajoute(hauteurs[i], 10080, i < 3 ? (uint8_t)kDrapeauLie : (uint8_t)0);
        GetTabEltMesureVue(s.partition);
        CalculeSensHampesPortee(s.portee);
        for (int i = 0; i < 4; i++)
            ASSERT_TRUE(s.Elements()[i].drapeaux & kDrapeauHampeBas) << i;
        Offscreen32 o(600, 240);
        ASSERT_NE(o.port, nullptr);
        (*s.portee)->procs.DessineLignes = nullptr; // only the notes' ink counts
        DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
        WritePortArtifact(limite == 100 ? "DessinPortee_pente100.png" : "DessinPortee_pente50.png", o.port, 600, 240);

        // Down stems hang on the heads' left edges; the beam's lower edge
        // ends each one.
        const int x0 = GetXTeteElement(&s.Elements()[0]), x3 = GetXTeteElement(&s.Elements()[3]);
        const int b0 = BasEncre(o.port, x0, YTete(84)), b3 = BasEncre(o.port, x3, YTete(60));
        // The three columns read round a stem take up to a pixel and a
        // half of the slope at either end.
        const int chute = b3 - b0;
        if (limite == 100)
            EXPECT_NEAR(chute, YTete(60) - YTete(84), 5) << "the beam follows the heads";
        else
            EXPECT_NEAR(chute, 32, 4) << "the beam keeps to the limit";
        EXPECT_NEAR(b3 - YTete(60), 3.5 * kEspace, 2);
        for (int k = 1; k < 4; k++) {
            const int x = x0 + (x3 - x0) * k / 4;
            const int y = b0 + chute * k / 4;
            EXPECT_GT(std::max({Encre(o.port, x, y - 2), Encre(o.port, x, y - 1), Encre(o.port, x, y)}), 300u)
                << "beam at " << x << "," << y;
        }
    }
}

// The room the bar layout keeps for a staff's opening header is the room
// its signs take: the header's last ink (the time signature's) ends the
// graphic setup's time trail before the header's end, give or take the
// glyphs' side bearings, and nothing of it runs into the first note.
TEST(DessinPorteePixels, TheHeaderRoomFitsItsSigns)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    const CasEntete cas[] = {
        {1, "0000000", 4, 4, false}, {2, "1101100", 3, 4, false}, {1, "1111111", 6, 8, false},
        {2, "3333333", 12, 8, false}, {1, "0030003", 4, 4, true},
    };
    for (const CasEntete &c : cas) {
        SCOPED_TRACE(std::string(c.cle == 2 ? "bass " : "treble ") + c.codes + " " + std::to_string(c.num) + "/" +
                     std::to_string(c.den) + (c.symbole ? " c" : ""));
        PorteePixels s(c.num, c.den);
        for (int m = 0; m < 3; m++) {
            EltMesure *t = (EltMesure *)*GetTabEltMesureVue(s.partition);
            t[m].signature.signatureC = c.symbole ? 1 : 0;
        }
        s.Pose(0, c.codes, kStyleCle | kStyleTonalite | kStyleSignature, c.cle);
        s.Ajoute(kHauteurSilence, 40320); // a rest: no accidental of its own
        GetTabEltMesureVue(s.partition);
        (*s.portee)->procs.DessineLignes = nullptr;
        Offscreen32 o(600, 240);
        ASSERT_NE(o.port, nullptr);
        DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(1), 0, 1, 1, 1, 0);
        WritePortArtifact("DessinPortee_entete_" + std::string(c.codes) + ".png", o.port, 600, 240);

        const int tete = 40 + GetPositionPremiereNote(s.partition, 0);
        int derniere = -1; // the header's last inked column
        for (int x = 0; x < tete - 1; x++)
            if (EncreZone(o.port, x, x + 1, 100, 200) > 300)
                derniere = x;
        ASSERT_GT(derniere, 40);
        const int fin = 40 + GetPositionMesure(s.partition, 0) + GetFinEnteteMesure(s.partition, 0);
        const int trail = ReglagesGraphiquesCourants.ReglagesPortees[4];
        EXPECT_NEAR(derniere + 1 + trail, fin, 3) << "ink ends at " << derniere << ", header at " << fin;
        EXPECT_LT(derniere, tete - 2);
    }
}

// A chord that opens the drawn segment, as the score view draws it from the
// score's start or from a later bar: every member shows its head, and the
// chord has one stem, up from its lowest head past its highest. The chord's
// upper members advance no time; they once counted as ending where they
// start and were left out of a segment that starts with them.
TEST(DessinPorteePixels, AChordOpeningTheSegmentDrawsEveryHeadOnOneStem)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    PorteePixels s;
    s.Pose(0, "0000000", kStyleCle | kStyleTonalite | kStyleSignature);
    // Bar 0: C4-E4-G4 quarters, then a dotted half; bar 1: F4-A4-C5 dotted
    // halves, then a quarter.
    s.Ajoute(67, 40320, kDrapeauAccord);
    s.Ajoute(64, 40320, kDrapeauAccord);
    s.Ajoute(60, 40320);
    s.Ajoute(71, 120960);
    s.Ajoute(72, 120960, kDrapeauAccord);
    s.Ajoute(69, 120960, kDrapeauAccord);
    s.Ajoute(65, 120960);
    s.Ajoute(71, 40320);
    GetTabEltMesureVue(s.partition);
    CalculeSensHampesPortee(s.portee);
    const struct {
        int32_t mesure;  // the segment's first bar, which the chord opens
        int32_t premier; // the chord's first (highest) member
        const char *nom;
    } cas[] = {{0, 0, "DessinPortee_accord_debut.png"}, {1, 4, "DessinPortee_accord_mesure.png"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.mesure);
        Offscreen32 o(600, 240);
        ASSERT_NE(o.port, nullptr);
        DessinePorteeAvecClip(s.portee, nullptr, s.Debut(c.mesure), s.Debut(3), 0, c.mesure == 0, 1, 1, 0);
        WritePortArtifact(c.nom, o.port, 600, 240);
        // The lowest member is drawn in any case: its head gives the
        // chord's column. No second apart, so every head shares it.
        const EltPortee &bas = s.Elements()[c.premier + 2];
        const int x = GetXTeteElement(&bas);
        ASSERT_GT(x, 0);
        // A head's ink is counted beyond that of the staff line it may sit
        // on (the empty bar 2 at the staff's right end holds only lines).
        for (int k = 0; k < 3; k++) {
            const int8_t h = s.Elements()[c.premier + k].hauteur;
            const int y = YTete(h);
            EXPECT_GT(EncreZone(o.port, x + 2, x + 9, y - 2, y + 3), EncreZone(o.port, 570, 577, y - 2, y + 3) + 3000)
                << "head " << (int)h;
        }
        // One stem: up on the heads' right edge from the lowest head to
        // 3.5 spaces past the highest, none down from the left edge.
        const Hampe hampe = TrouveHampe(o.port, bas);
        EXPECT_FALSE(hampe.bas);
        const int yHaut = YTete(s.Elements()[c.premier].hauteur);
        EXPECT_NEAR(hampe.fin, yHaut - 3.5 * kEspace, 1.0);
        EXPECT_LT(Course(o.port, x, YTete(bas.hauteur), 1), kEspace);
    }
}


// The empty bars of a new staff in 3/4: each phantom bar rest is one
// bar-rest sign in the middle of its bar. A staff set not to centre them
// shows the sign where the bar's notes start.
TEST(DessinPorteePixels, ANewStaffShowsAnEmptyBarAsOneCentredBarRest)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    struct Etendue {
        int gauche = 600, droite = -1;
    };
    // The ink of bar 1 off the staff lines, between its two bar lines (the
    // first bar has none at its start); phantom rests are drawn pale.
    auto dessine = [](bool neuve, const char *nom) {
        PorteePixels s(3, 4);
        if (!neuve)
            (*s.portee)->drapeauxNotation[kPausesCentrees] = 0;
        s.Pose(0, "0000000", kStyleCle | kStyleTonalite | kStyleSignature);
        for (int i = 0; i < 3; i++)
            s.Ajoute(kHauteurBlanc, 3 * 40320);
        GetTabEltMesureVue(s.partition);
        Offscreen32 o(600, 240);
        EXPECT_NE(o.port, nullptr);
        DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
        WritePortArtifact(nom, o.port, 600, 240);
        // Bar lines: columns inked over the whole staff height.
        std::vector<int> barres;
        for (int x = 0; x < 600; x++) {
            bool pleine = true;
            for (int y = 160 - 4 * kEspace; y <= 160 && pleine; y++)
                pleine = Encre(o.port, x, y) > 300;
            if (pleine && (barres.empty() || x > barres.back() + 2))
                barres.push_back(x);
        }
        Etendue e;
        if (barres.size() < 2) {
            ADD_FAILURE() << "bar lines found: " << barres.size();
            return std::make_pair(e, 0);
        }
        const int debut = barres[0], fin = barres[1];
        for (int x = debut + 3; x < fin - 2; x++)
            for (int y = 160 - 4 * kEspace; y < 160; y++)
                if ((y - (160 - 4 * kEspace)) % kEspace > 1 && Encre(o.port, x, y) > 150) {
                    e.gauche = std::min(e.gauche, x);
                    e.droite = std::max(e.droite, x);
                }
        return std::make_pair(e, (debut + fin) / 2);
    };
    const auto neuve = dessine(true, "DessinPortee_pause_mesure.png");
    const auto gauche = dessine(false, "DessinPortee_pause_mesure_gauche.png");
    const Etendue &n = neuve.first, &g = gauche.first;
    ASSERT_GE(n.droite, n.gauche);
    ASSERT_GE(g.droite, g.gauche);
    EXPECT_LT(n.droite - n.gauche, 2 * kEspace) << n.gauche << ".." << n.droite; // one sign
    EXPECT_NEAR((n.gauche + n.droite) / 2, neuve.second, kEspace) << n.gauche << ".." << n.droite;
    EXPECT_LT(g.droite - g.gauche, 2 * kEspace) << g.gauche << ".." << g.droite;
    EXPECT_LT(g.droite, n.gauche - kEspace) << g.gauche << ".." << g.droite;
}

}  // namespace dessin_portee_pixels_test
