// Text lines under a staff: the traits between and after syllables in
// pixels, a lyric line drawn under its notes, rows measured and moved,
// and a point turned into a bar and a verse.
#include "BreLignesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreTablature.h"
#include "BreSyllabes.h"
#include "BreTexteMesure.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "PngArtifacts.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "UnicodeInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace bre_lignes_texte_test {

namespace {

const uint32_t kNoire = 40320;

// A standard staff over bars of 4/4 at resolution 72; the resolution and
// the graphic settings come back when it goes.
struct PorteeTest72 {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    explicit PorteeTest72(int16_t mesures)
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        CopieReglagesGraphiques(partition);
    }
    ~PorteeTest72()
    {
        DisposePartition(partition);
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    PorteeTest72(const PorteeTest72 &) = delete;
    PorteeTest72 &operator=(const PorteeTest72 &) = delete;
};
const uint32_t kEncre = 300; // darker than this is ink

// The trait settings of the tests: hyphen thickness 8 and extender 6
// (1/288 inch), hyphen length 6, margin 2, gap 2, minimum 4, spacing 30.
void ReglagesTraits(int16_t prolongation = 6)
{
    const int16_t r[7] = {8, prolongation, 6, 2, 2, 4, 30};
    memcpy(ReglagesGraphiquesCourants.ReglagesParoles, r, sizeof r);
}

bool EncreEn(GrafPtr port, int x, int y) { return Encre(port, x, y) > kEncre; }

} // namespace

TEST(TraitsSyllabes, HyphensAreSpreadOverTheGap)
{
    PorteeTest72 f(1);
    ReglagesTraits();
    Offscreen32 o(200, 80);
    ASSERT_NE(o.port, nullptr);
    // 60 pixels: three hyphens of 6 at steps of 20, on the row above the
    // baseline by half the thickness.
    DessineTraitSyllabe(100, 160, 160, 50, kTraitTirets, 0, 4, 2);
    for (int x : {107, 110, 112, 127, 130, 147, 150, 152})
        EXPECT_TRUE(EncreEn(o.port, x, 49)) << x;
    for (int x : {106, 113, 120, 126, 133, 140, 146, 153})
        EXPECT_FALSE(EncreEn(o.port, x, 49)) << x;
    for (int x = 95; x < 170; x++)
        EXPECT_FALSE(EncreEn(o.port, x, 45)) << x;
    WritePortArtifact("TraitsSyllabes_tirets.png", o.port, 200, 80);
}

TEST(TraitsSyllabes, AShortGapGetsOneShortenedHyphenAndNoExtenderWithoutThickness)
{
    PorteeTest72 f(1);
    ReglagesTraits(0);
    Offscreen32 o(200, 80);
    ASSERT_NE(o.port, nullptr);
    // 8 pixels, less than a hyphen and two margins: one hyphen of 4.
    DessineTraitSyllabe(100, 108, 108, 50, kTraitTirets, 0, 4, 2);
    for (int x = 95; x < 115; x++)
        EXPECT_EQ(EncreEn(o.port, x, 49), x >= 102 && x < 106) << x;
    // Below the minimum length: nothing.
    DessineTraitSyllabe(20, 23, 23, 20, kTraitTirets, 0, 4, 2);
    // An extender of thickness 0 only moves the pen.
    DessineTraitSyllabe(20, 90, 90, 30, kTraitProlongation, 0, 4, 2);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 95; x++)
            ASSERT_FALSE(EncreEn(o.port, x, y)) << x << "," << y;
}

namespace {

// A staff with its lyrics line over two bars: four quarters, then a whole
// note; the line is left-justified and notes have no width, so only the
// traits tell two texts apart.
struct LigneDessinee : PorteeTest72 {
    DefLigneTexte def = {};
    Rect rangee = {};
    LigneDessinee() : PorteeTest72(2)
    {
        ReglagesTraits();
        AjouteElements(portee, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0},
                                {67, 4 * kNoire, 0}});
        (*portee)->ligneParolesPresente = 1;
        (*portee)->largeurTete = 0;
        (*portee)->largeurTeteFenetre = 0;
        (*portee)->bornes = Rect{0, 0, 160, 600};
        DefLigneTexte &d = (*portee)->ligneTexte1;
        d.numero = 1;
        d.valeur32 = 3;
        d.octet1 = 0;
        d.hauteurRangee = 20;
        d.decalageLigneBase = 5;
        d.styleB.police = GetPoliceStandard(1);
        d.styleB.taille = 12;
        def = d;
        rangee = Rect{100, (int16_t)GetPositionTemps(partition, 0), 120, (int16_t)GetPositionTemps(partition, 4 * kNoire)};
    }
    void Dessine(GrafPtr port, const char *texte, Boolean edition = false)
    {
        _SetPort(port);
        EraseRect(&port->portRect);
        DessineLigneTexteMesure(portee, &def, 0, &rangee, texte, &def.styleB, edition, nullptr);
    }
};

} // namespace

TEST(LigneTexteDessin, HyphensFillTheGapsAndTheLastSyllableHoldsToTheBarsEnd)
{
    LigneDessinee l;
    Offscreen32 a(600, 160), b(600, 160);
    ASSERT_TRUE(a.port && b.port);
    l.Dessine(a.port, "Hal-le-lu-jah_");
    l.Dessine(b.port, "Hal le lu jah");
    _SetPort(a.port);
    WritePortArtifact("LigneTexte_hallelujah.png", a.port, 600, 160);
    std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
    ASSERT_EQ(GetPositionsSyllabesMesure(s.data(), l.portee, 3, 0, 0, true, false, true, false), 4);
    // Where the two drawings differ: the traits alone.
    auto trait = [&](int x0, int x1) {
        for (int x = x0; x < x1; x++)
            for (int y = 100; y < 120; y++)
                if (Encre(a.port, x, y) != Encre(b.port, x, y))
                    return true;
        return false;
    };
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(trait(l.rangee.left + s[k].xVue, l.rangee.left + s[k + 1].xVue)) << "gap " << k;
    const int clip = l.rangee.right + GetChampLayoutMesure(l.partition, 0);
    EXPECT_TRUE(trait(clip - 6, clip)) << "the extender reaches the bar's end";
    EXPECT_FALSE(trait(clip + 1, 600)) << "and stops there";
    // The glyphs stand under their notes in both.
    for (int k = 0; k < 4; k++) {
        bool encre = false;
        for (int x = l.rangee.left + s[k].xVue; x < l.rangee.left + s[k].xVue + 8; x++)
            for (int y = 102; y < 116; y++)
                encre = encre || EncreEn(b.port, x, y);
        EXPECT_TRUE(encre) << "syllable " << k;
    }
}

// A word split over a bar that the page layout breaks before ("com-" then
// "ing"): the scrolling view, which breaks nothing, draws the bar as it
// does without the break, with no second run of hyphens before "ing".
TEST(LigneTexteDessin, TheScrollingViewRepeatsNoHyphenAtAPageBreak)
{
    LigneDessinee l;
    // The verse the row stands for is the row's; every verse of bar 1 ends
    // the same way.
    for (int16_t couplet = 0; couplet < 8; couplet++)
        ASSERT_GE(SetTexteElementPortee(l.portee, 0, couplet, 1, "Sing a long com-", nullptr), 0);
    Handle vue = GetTabEltMesureVue(l.partition);
    ASSERT_NE(vue, nullptr);
    ASSERT_GE(GetTailleHandle(vue), (Size)(2 * sizeof(EltMesure)));
    const Rect barre2 = {100, (int16_t)GetPositionTemps(l.partition, 4 * kNoire), 120,
                         (int16_t)GetPositionTemps(l.partition, 8 * kNoire)};
    auto dessin = [&](uint8_t rupture) {
        ((EltMesure *)*vue)[1].debutSysteme = rupture;
        Offscreen32 o(600, 160);
        _SetPort(o.port);
        EraseRect(&o.port->portRect);
        DessineLigneTexteMesure(l.portee, &l.def, 1, &barre2, "ing", &l.def.styleB, false, nullptr);
        std::vector<int> encre;
        for (int y = 95; y < 125; y++)
            for (int x = 0; x < 600; x++)
                encre.push_back(EncreEn(o.port, x, y));
        return encre;
    };
    const std::vector<int> sans = dessin(0), avec = dessin(1);
    EXPECT_GT(std::count(sans.begin(), sans.end(), 1), 10) << "the syllable is drawn";
    EXPECT_EQ(avec, sans) << "a break of the page layout shows in the scrolling view";
}

// A bar's first syllable, centred on the bar's first note, never crosses
// the bar line into the bar before, however wide it is; a narrow one stays
// centred on its note.
TEST(LigneTexteDessin, ABarsFirstSyllableStaysRightOfItsBarLine)
{
    LigneDessinee l;
    (*l.portee)->ligneTexte1.octet1 = 1;
    (*l.portee)->largeurTete = 8;
    (*l.portee)->largeurTeteFenetre = 8;
    l.def.octet1 = 1;
    // The second bar: one whole note.
    const Rect rangee = {100, (int16_t)GetPositionTemps(l.partition, 4 * kNoire), 120,
                         (int16_t)GetPositionTemps(l.partition, 8 * kNoire)};
    std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
    ASSERT_EQ(GetPositionsSyllabesMesure(s.data(), l.portee, 3, 0, 1, true, false, true, false), 1);
    const int note = rangee.left + s[0].xVue + 4;
    // The row starts at the bar's notes; its bar line stands before them.
    const int barre = GetPositionMesure(l.partition, 1);
    ASSERT_LE(barre, rangee.left);
    const struct {
        const char *texte;
        bool centre; // narrow enough to stand centred on its note
    } cas[] = {{"friendship,", false}, {"Wonderful", false}, {"i", true}, {"ma", true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        Offscreen32 o(600, 160);
        ASSERT_TRUE(o.port);
        _SetPort(o.port);
        EraseRect(&o.port->portRect);
        DessineLigneTexteMesure(l.portee, &l.def, 1, &rangee, c.texte, &l.def.styleB, false, nullptr);
        WritePortArtifact("LigneTexte_premiere.png", o.port, 600, 160);
        int gauche = 600, droite = -1;
        for (int y = 100; y < 120; y++)
            for (int x = 0; x < 600; x++)
                if (EncreEn(o.port, x, y)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        ASSERT_GE(droite, 0) << "the syllable is drawn";
        EXPECT_GT(gauche, barre) << "its ink starts right of the bar line at " << barre;
        if (c.centre) {
            EXPECT_LE(std::abs((gauche + droite + 1) / 2 - note), 2) << "centred on its note at " << note << ": " << gauche << ".." << droite << " bar " << rangee.left;
        }
    }
}

// A wide first syllable, kept right of its bar line, still leaves the next
// syllable room once the bar is widened for its lyrics: the bar's words
// stand apart, "Wonderfulness," no longer runs into "a".
TEST(LigneTexteDessin, AWidenedBarKeepsItsFirstSyllableClearOfTheNext)
{
    LigneDessinee l;
    (*l.portee)->ligneTexte1.octet1 = 1;
    (*l.portee)->largeurTete = 8;
    (*l.portee)->largeurTeteFenetre = 8;
    l.def.octet1 = 1;
    const char *texte = "Wonderfulness, a b c";
    ASSERT_GE(SetTexteElementPortee(l.portee, 0, 0, 1, texte, &l.def.styleB), 0);
    EXPECT_TRUE(AjusteMesuresLigneTexte(false, l.portee, 1)) << "the bar widens";
    ExecuteMiseAJourPartition(l.partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const Rect rangee = {100, (int16_t)GetPositionTemps(l.partition, 0), 120,
                         (int16_t)GetPositionTemps(l.partition, 4 * kNoire)};
    Offscreen32 o(900, 160);
    ASSERT_TRUE(o.port);
    _SetPort(o.port);
    EraseRect(&o.port->portRect);
    DessineLigneTexteMesure(l.portee, &l.def, 0, &rangee, texte, &l.def.styleB, false, nullptr);
    WritePortArtifact("LigneTexte_elargie.png", o.port, 900, 160);
    // The words: runs of inked columns with at least 3 paper columns
    // between them (letters of a word stand closer).
    int mots = 0;
    for (int x = 0, blanc = 1 << 20; x < 900; x++) {
        bool encre = false;
        for (int y = 100; y < 120 && !encre; y++)
            encre = EncreEn(o.port, x, y);
        if (encre && blanc >= 3)
            mots++;
        blanc = encre ? 0 : blanc + 1;
    }
    EXPECT_EQ(mots, 4) << "four words apart";
}

TEST(LigneTexteDessin, BracesDrawAsBracketsAndATagColoursTheRow)
{
    LigneDessinee l;
    Offscreen32 a(600, 160), b(600, 160);
    ASSERT_TRUE(a.port && b.port);
    l.Dessine(a.port, "[%FF0000]{x}");
    l.Dessine(b.port, "[x]");
    WritePortArtifact("LigneTexte_balise.png", a.port, 600, 160);
    uint32_t ligne;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(a.port, nullptr, &ligne, nullptr);
    const uint8_t *px = p + (size_t)118 * ligne + (size_t)(l.rangee.right - 3) * 4;
    EXPECT_EQ(px[2], 0xFF);
    EXPECT_EQ(px[1], 0x00);
    EXPECT_EQ(px[0], 0x00);
    // "[x]" on a plain row is one tag: nothing drawn at all.
    for (int y = 100; y < 120; y++)
        for (int x = 0; x < 600; x++)
            ASSERT_FALSE(EncreEn(b.port, x, y)) << x << "," << y;
}

TEST(LigneTexteDessin, AnUnderlineRunsOnUnderTheGapsBetweenSyllables)
{
    LigneDessinee l;
    Offscreen32 plain(600, 160), souligne(600, 160);
    ASSERT_TRUE(plain.port && souligne.port);
    l.Dessine(plain.port, "ab cd ");
    l.def.styleB.face = 4;
    l.Dessine(souligne.port, "ab cd ");
    WritePortArtifact("LigneTexte_souligne.png", souligne.port, 600, 160);
    std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
    ASSERT_GE(GetPositionsSyllabesMesure(s.data(), l.portee, 3, 0, 0, true, false, true, false), 2);
    // The end of "ab" in the plain drawing.
    const int gauche = l.rangee.left + s[0].xVue, suivant = l.rangee.left + s[1].xVue;
    int finAb = gauche;
    for (int x = gauche; x < suivant; x++)
        for (int y = 100; y < 120; y++)
            if (EncreEn(plain.port, x, y))
                finAb = x;
    ASSERT_LT(finAb + 6, suivant) << "no gap between the syllables";
    const int base = 120 - 5;
    auto souligneEn = [&](GrafPtr port, int x) {
        for (int y = base; y <= base + 4; y++)
            if (EncreEn(port, x, y))
                return true;
        return false;
    };
    for (int x = finAb + 1; x < suivant; x++) {
        EXPECT_TRUE(souligneEn(souligne.port, x)) << "the underline breaks at " << x;
        EXPECT_FALSE(souligneEn(plain.port, x)) << "plain text draws under the gap at " << x;
    }
}

TEST(LigneTexteDessin, VerticalTextTurnsMultiByteCharactersAndStacksTheOthers)
{
    struct Unicode {
        uint8_t avant = SetUnicodeApplication(1);
        ~Unicode() { SetUnicodeApplication(avant); }
    } unicode;
    LigneDessinee l;
    Offscreen32 a(600, 160), b(600, 160);
    ASSERT_TRUE(a.port && b.port);
    std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
    ASSERT_GE(GetPositionsSyllabesMesure(s.data(), l.portee, 3, 0, 0, true, false, true, false), 1);
    const int x0 = l.rangee.left + s[0].xVue, base = 120 - 5;
    // The ink box of a drawing between two columns.
    struct Boite {
        int gauche = 10000, droite = -1, haut = 10000, bas = -1;
    };
    auto boite = [&](GrafPtr port, int de, int a_) {
        Boite r;
        for (int x = de; x < a_; x++)
            for (int y = 60; y < 160; y++)
                if (EncreEn(port, x, y)) {
                    r.gauche = std::min(r.gauche, x);
                    r.droite = std::max(r.droite, x);
                    r.haut = std::min(r.haut, y);
                    r.bas = std::max(r.bas, y);
                }
        return r;
    };
    // "\xC3\xA9" upright sits on the baseline; turned, it is centred on it.
    l.Dessine(a.port, "\xC3\xA9");
    l.def.octet5 = 1;
    l.Dessine(b.port, "\xC3\xA9");
    WritePortArtifact("LigneTexte_vertical.png", b.port, 600, 160);
    const Boite droit = boite(a.port, x0 - 2, x0 + 40), tourne = boite(b.port, x0 - 2, x0 + 40);
    ASSERT_GE(droit.droite, 0);
    ASSERT_GE(tourne.droite, 0);
    EXPECT_LE(droit.bas, base + 1) << "upright: nothing below the baseline";
    EXPECT_GE(tourne.bas, base + 2) << "turned: half of it below the baseline";
    EXPECT_LE(tourne.haut, base - 2) << "and half above";
    EXPECT_GE(tourne.gauche, x0 - 1) << "it starts at the pen";
    EXPECT_LT(tourne.droite - tourne.gauche, droit.bas - droit.haut + 2) << "its height lies across";
    // Single bytes stand upright, each taking the font's whole height.
    l.def.octet5 = 0;
    l.Dessine(a.port, "ii");
    l.def.octet5 = 1;
    l.Dessine(b.port, "ii");
    const Boite serre = boite(a.port, x0 - 2, x0 + 60), espace = boite(b.port, x0 - 2, x0 + 60);
    EXPECT_LE(espace.bas, base + 1);
    EXPECT_GT(espace.droite - espace.gauche, serre.droite - serre.gauche + 4) << "the second i stands further on";
}

// Words past the bar's last note (a text placed from the lyrics window)
// keep their spaces: drawn as if joined to the last syllable.
TEST(LigneTexteDessin, WordsPastTheLastSlotKeepTheirSpace)
{
    LigneDessinee l;
    Offscreen32 a(600, 160), b(600, 160);
    ASSERT_TRUE(a.port && b.port);
    l.Dessine(a.port, "a b c jah sing on");
    l.Dessine(b.port, "a b c jah^sing^on");
    WritePortArtifact("LigneTexte_apres.png", a.port, 600, 160);
    int differents = 0, encre = 0;
    for (int y = 100; y < 120; y++)
        for (int x = 0; x < 600; x++) {
            differents += Encre(a.port, x, y) != Encre(b.port, x, y);
            encre += EncreEn(a.port, x, y);
        }
    EXPECT_GT(encre, 0);
    EXPECT_EQ(differents, 0);
}

TEST(LigneTexteDessin, WhileTypingJoinsShowAsTypedOverAGreyMark)
{
    LigneDessinee l;
    Offscreen32 o(600, 160);
    ASSERT_NE(o.port, nullptr);
    l.Dessine(o.port, "a^b=c", true);
    WritePortArtifact("LigneTexte_saisie.png", o.port, 600, 160);
    uint32_t ligne;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
    // Grey pixels (neither white nor black, all three components equal) on
    // the row under the baseline: two marks, none under the letters.
    const int base = 120 - 5;
    std::vector<int> gris;
    for (int x = 0; x < 600; x++) {
        const uint8_t *c = p + (size_t)(base + 1) * ligne + (size_t)x * 4;
        if (c[0] == 0x90 && c[1] == 0x90 && c[2] == 0x90)
            gris.push_back(x);
    }
    ASSERT_FALSE(gris.empty()) << "no grey mark under the joins";
    int marques = 1;
    for (size_t k = 1; k < gris.size(); k++)
        marques += gris[k] != gris[k - 1] + 1;
    EXPECT_EQ(marques, 2) << "one mark under each join";
    // The same text not being typed: no grey mark at all.
    l.Dessine(o.port, "a^b=c");
    for (int x = 0; x < 600; x++) {
        const uint8_t *c = p + (size_t)(base + 1) * ligne + (size_t)x * 4;
        EXPECT_FALSE(c[0] == 0x90 && c[1] == 0x90 && c[2] == 0x90) << x;
    }
}

TEST(LignesTexteGeometrie, ALargerStyleMovesItemsToTheSameRows)
{
    PorteeTest72 f(2);
    (*f.portee)->ligneParolesPresente = 1;
    DefLigneTexte &d = (*f.portee)->ligneTexte1;
    d.styleB.police = GetPoliceStandard(1);
    d.styleB.taille = 10;
    d.hauteurRangee = 20;
    SetTexteElementPortee(f.portee, 0, 1, 1, "two", nullptr);
    const int16_t petit = CalculeTaillesTextesLigne(f.portee, 1);
    ASSERT_GT(petit, 0);
    (*f.portee)->ligneTexte1.styleB.taille = 30;
    RepositionneTextesLigne(f.portee, 1, 1);
    const int16_t grand = (*f.portee)->ligneTexte1.hauteurRangee;
    EXPECT_GT(grand, petit);
    const TextePortee t = *(const TextePortee *)*(*f.portee)->textes;
    EXPECT_EQ(t.haut, grand + 2) << "still verse row 1";
    EXPECT_EQ(t.bas, t.haut + grand);
    EXPECT_EQ(t.style.taille, 30);
    (*f.portee)->ligneParolesPresente = 0;
    EXPECT_EQ(CalculeTaillesTextesLigne(f.portee, 1), 0);
}

// A score copied for a preview measures its lyrics rows from the styles
// it carries: a larger style, larger rows; an unshown line stays unmeasured.
TEST(LignesTexteGeometrie, AScoresTextsAreMeasuredFromTheirStylesAgain)
{
    PorteeTest72 f(2);
    (*f.portee)->ligneParolesPresente = 1;
    DefLigneTexte &d = (*f.portee)->ligneTexte1;
    d.styleB.police = GetPoliceStandard(1);
    d.styleB.taille = 10;
    SetTexteElementPortee(f.portee, 0, 1, 1, "two", nullptr);
    const int16_t petit = CalculeTaillesTextesLigne(f.portee, 1);
    ASSERT_GT(petit, 0);
    (*f.portee)->ligneTexte1.styleB.taille = 30;
    (*f.portee)->ligneTexte1.hauteurRangee = 0;
    (*f.portee)->ligneTexte2.hauteurRangee = 0;
    ActualiseTextesStyles(f.partition);
    EXPECT_GT((*f.portee)->ligneTexte1.hauteurRangee, petit);
    EXPECT_EQ((*f.portee)->ligneTexte2.hauteurRangee, 0);
    ActualiseTextesStyles(nullptr);
}

// The chord line measured again between two writes holds labels of two
// heights: each goes back to its own row. A label whose verse has no row
// in its bar keeps its place, off every row.
TEST(LignesTexteGeometrie, ChordLabelsOfTwoHeightsGoBackToTheirRowsAndAnUnshownVerseStays)
{
    PorteeTest72 f(2);
    PorteeHdl p = f.portee;
    (*p)->ligneTexte2Presente = 1;
    DefLigneTexte &d = (*p)->ligneTexte2;
    d.styleB.police = GetPoliceStandard(1);
    d.styleB.taille = 12;
    // Bar 1 shows verses 0 and 1 only.
    ASSERT_GE(EcritMesurePortee(p, 1, nullptr, nullptr, 0, 0, 0), 0);
    MesurePortee *m = (MesurePortee *)*(*p)->mesuresPortee + ChercheMesurePortee(p, 1);
    for (int v = 0; v < 256; v++)
        m->correspondance[v] = v < 2 ? (uint16_t)v : 0xFFFF;
    (*p)->ligneTexte2.hauteurRangee = 20;
    SetTexteElementPortee(p, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(p, 0, 1, 2, "F", nullptr);
    (*p)->ligneTexte2.hauteurRangee = 30;
    SetTexteElementPortee(p, 1, 1, 2, "G", nullptr);
    SetTexteElementPortee(p, 1, 2, 2, "D", nullptr);
    RepositionneTextesLigne(p, 2, 0);
    const int16_t h = (*p)->ligneTexte2.hauteurRangee;
    ASSERT_GT(h, 4);
    ASSERT_NE(h, 20);
    ASSERT_NE(h, 30);
    const struct {
        int16_t mesure, couplet;
        int32_t haut, bas;
    } cas[] = {{0, 0, 2, 2 + h}, {0, 1, h + 2, 2 * h + 2}, {1, 1, h + 2, 2 * h + 2}, {1, 2, -1, 0}};
    for (const auto &c : cas) {
        const int16_t i = ChercheTexteLigneMesure(p, 2, c.mesure, c.couplet);
        ASSERT_GE(i, 0) << c.mesure << "/" << c.couplet;
        const TextePortee t = ((const TextePortee *)*(*p)->textes)[i];
        EXPECT_EQ(t.couplet, c.couplet);
        EXPECT_EQ(t.haut, c.haut) << c.mesure << "/" << c.couplet;
        EXPECT_EQ(t.bas, c.bas) << c.mesure << "/" << c.couplet;
    }
}

TEST(LignesTexteGeometrie, APointGivesTheBarAndTheVerseOfItsRow)
{
    PorteeTest72 f(2);
    (*f.portee)->ligneParolesPresente = 1;
    (*f.portee)->bornes = Rect{0, 0, 160, 600};
    DefLigneTexte &d = (*f.portee)->ligneTexte1;
    d.hauteurRangee = 20;
    d.decalageResolution = 40;
    // Bar 0 shows verse 0 on row 0 and verse 1 on row 2: row 1 is no verse's.
    ASSERT_GE(EcritMesurePortee(f.portee, 0, nullptr, nullptr, 0, 0, 0), 0);
    MesurePortee *m = (MesurePortee *)*(*f.portee)->mesuresPortee + ChercheMesurePortee(f.portee, 0);
    m->correspondance[1] = 2;
    m->correspondance[2] = 1;
    int16_t mesure = -2, couplet = -2;
    const struct {
        int32_t y;
        int16_t couplet;
    } cas[] = {{42 + 5, 0}, {42 + 25, -1}, {42 + 45, 1}};
    for (const auto &c : cas) {
        GetMesureCoupletClic(nullptr, f.portee, 1, c.y, 5, &mesure, &couplet);
        EXPECT_EQ(mesure, 0) << c.y;
        EXPECT_EQ(couplet, c.couplet) << c.y;
    }
    (*f.portee)->ligneTexte1.hauteurRangee = 0;
    GetMesureCoupletClic(nullptr, f.portee, 1, 300, 5, &mesure, &couplet);
    EXPECT_EQ(couplet, 0) << "no row height: verse 0";
    (*f.portee)->ligneParolesPresente = 0;
    GetMesureCoupletClic(nullptr, f.portee, 1, 47, 5, &mesure, &couplet);
    EXPECT_EQ(mesure, -1);
    EXPECT_EQ(couplet, -1);
}


namespace {

// The second line of a staff under its first bar of four quarters, rows of
// 20 pixels from y = 100.
struct LigneDeuxDessinee : LigneDessinee {
    LigneDeuxDessinee()
    {
        (*portee)->ligneTexte2Presente = 1;
        DefLigneTexte &d = (*portee)->ligneTexte2;
        d = (*portee)->ligneTexte1;
        d.numero = 2;
        def = d;
    }
    void Dessine2(GrafPtr port, const char *texte)
    {
        _SetPort(port);
        EraseRect(&port->portRect);
        DessineLigneTexteMesure(portee, &def, 0, &rangee, texte, &def.styleB, false, nullptr);
    }
    // Ink in the row k below the first (0 the first) over [x0, x1).
    bool EncreRangee(GrafPtr port, int k, int x0, int x1)
    {
        for (int y = rangee.top + 20 * k; y < rangee.bottom + 20 * k; y++)
            for (int x = x0; x < x1; x++)
                if (EncreEn(port, x, y))
                    return true;
        return false;
    }
};

} // namespace

// An accordion staff whose record stacks its labels: the comma-separated
// labels of a slot on the second line stand one under the other, one row
// height apart, under the same note; the next word goes to the next note
// on the first row. Without the option the commas are plain text.
TEST(LigneTexteDessin, CommaSeparatedLabelsOfAnAccordionStaffStandOneUnderTheOther)
{
    LigneDeuxDessinee l;
    Offscreen32 a(600, 200), b(600, 200);
    ASSERT_TRUE(a.port && b.port);
    std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
    ASSERT_EQ(GetPositionsSyllabesMesure(s.data(), l.portee, 3, 0, 0, true, false, true, false), 4);
    const int x0 = l.rangee.left + s[0].xVue, x1 = l.rangee.left + s[1].xVue;
    const int x2 = l.rangee.left + s[2].xVue;

    l.Dessine2(b.port, "C,G,Am F");
    EXPECT_TRUE(l.EncreRangee(b.port, 0, x0, x1));
    EXPECT_FALSE(l.EncreRangee(b.port, 1, 0, 600)) << "no stacking without the accordion record";

    TablaturePorteeHdl t = CreeTablaturePortee(l.portee, kFamilleAccordeon);
    ASSERT_NE(t, nullptr);
    (*t)->accordeon.octet2 = 1;
    l.Dessine2(a.port, "C,G,Am F");
    WritePortArtifact("LigneTexte_etiquettes.png", a.port, 600, 200);
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(l.EncreRangee(a.port, k, x0, x1)) << "label " << k << " under the first note";
    EXPECT_FALSE(l.EncreRangee(a.port, 3, 0, 600));
    EXPECT_TRUE(l.EncreRangee(a.port, 0, x1, x2)) << "F on the first row under the second note";
    EXPECT_FALSE(l.EncreRangee(a.port, 1, x1, 600));

    (*t)->accordeon.octet2 = 0;
    l.Dessine2(a.port, "C,G,Am F");
    EXPECT_FALSE(l.EncreRangee(a.port, 1, 0, 600)) << "the option off: one row";
}

}  // namespace bre_lignes_texte_test
