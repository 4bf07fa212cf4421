// Free texts draw their '$' fields as the text they stand for (compared
// pixel for pixel with that text drawn plainly), frames, long texts, and
// the grey of a verse no pass sings.
#include "BRETEXT.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "BreMarques.h"
#include "BreOrdreJeu.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bretext_champs_test {

namespace {

// One 4/4 bar in the time unit of the items: a quarter is 40320, so a bar is 4 * 40320 = 161280.
const int32_t kMesure = 161280;
const int kL = 200, kH = 60;

// Works on a score of three 4/4 bars with one staff, at a resolution of 72. Dessine renders a text
// alone into its own image and returns the ink of the pixels, so a test compares two texts by
// comparing two vectors, or counts dark pixels with Sombres.
class ChampsTexte : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        // The resolution is set through free functions and outlives the fixture, so the former
        // value is kept here and put back in TearDown. The pixel positions in the tests rely on
        // 72.
        resolution = GetResolution();
        SetResolution(72);
        partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeStandard);
        // Bar 0 is not counted; bar 1 shows 12.
        SetMesureNonComptee(partition, 0, 1);
        SetNumeroDepartMesure(partition, 1, 12);
    }
    void TearDown() override
    {
        DisposePartition(partition);
        SetResolution(resolution);
    }
    // The item drawn alone in a fresh image; its pixels' ink.
    std::vector<uint32_t> Dessine(const std::string &texte, int32_t debut = kMesure, const char *png = nullptr)
    {
        // The zeroed item gets just the fields set below. Its start time decides which bar a field
        // such as "$B" reports, so debut is a parameter while the rectangle stays the same.
        TextePortee t = {};
        t.debut = debut;
        t.fin = debut + 1000;
        t.vue = (uint32_t)kVueTextePortee;
        t.style.police = GetPoliceStandard(1);
        t.style.taille = 14;
        t.style.face = kFaceFondTransparent;
        // One byte more than the text, because the memcpy below also copies the terminating zero.
        t.texte = NewHandleMem((Size)texte.size() + 1, TELO_FOURCC('T', '2', '5', '3'));
        memcpy(*t.texte, texte.c_str(), texte.size() + 1);
        Offscreen32 o(kL, kH);
        // Stays empty when no image could be made. The callers notice through the size, which is
        // kL * kH = 12000 for a drawn image.
        std::vector<uint32_t> encre;
        if (o.port) {
            const Rect r = {10, 10, 50, 190};
            DessineTexteLibre(portee, &r, &t);
            if (png)
                WritePortArtifact(png, o.port, kL, kH);
            // Row by row, so pixel (x, y) has index y * kL + x in each result, and equal indexes
            // in two results mean the same place.
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kL; x++)
                    encre.push_back(Encre(o.port, x, y));
        }
        // The text handle belongs to this function and is freed whether or not an image was drawn.
        DisposeHandleMem(t.texte);
        return encre;
    }
    static int Sombres(const std::vector<uint32_t> &e)
    {
        // Counts the pixels whose ink exceeds 300, which leaves out the background and the
        // faintest edges of the glyphs.
        int n = 0;
        for (uint32_t v : e)
            n += v > 300;
        return n;
    }
    int16_t resolution = 72;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(ChampsTexte, FieldsDrawAsTheTextTheyStandFor)
{
    // The start time matters as much as the text: "$B" gives "12" at the start of bar 1 but
    // nothing at time 0, since bar 0 is not counted, and "$b" at 5000 past the bar line is still
    // in bar 1. "x$" shows that a lone dollar at the end leaves no mark.
    const struct {
        const char *champ, *texte;
        int32_t debut;
    } cas[] = {
        {"$B", "12", kMesure},
        {"$B", "", 0},
        {"$b", "12", kMesure + 5000},
        {"$Q", "", kMesure},
        {"bar $B.", "bar 12.", kMesure},
        {"$Whttp://a b", "http://a b", kMesure},
        {"x$", "x", kMesure},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.champ);
        const std::vector<uint32_t> champ = Dessine(c.champ, c.debut), texte = Dessine(c.texte, c.debut);
        ASSERT_EQ(champ.size(), (size_t)(kL * kH));
        EXPECT_TRUE(champ == texte);
        // Two blank images would also be equal, so ink is required exactly when the expected text
        // is not empty.
        EXPECT_EQ(Sombres(champ) > 0, c.texte[0] != 0);
    }
}

TEST_F(ChampsTexte, ADoubledDollarIsOneDollarAndALoneOneEndsTheText)
{
    ExpansionChamps e;
    const TextePortee item = {};
    // The expansion is compared as a string here, which also covers codes that leave no text:
    // "$Q", "$S~" and "$!en" vanish and what follows them stays.
    const struct {
        const char *texte, *attendu;
    } cas[] = {{"$$", "$"}, {"a$$b", "a$b"}, {"a$", "a"}, {"$Qx", "x"}, {"$S~ab", "ab"}, {"$!enx", "x"}};
    for (const auto &c : cas)
        EXPECT_EQ(DeveloppeChampsTexte(portee, &item, c.texte, strlen(c.texte), &e), c.attendu) << c.texte;
    // A lower-case frame letter is reported as its capital: "$s~" gives 'S', and the tilde sets
    // the filled flag.
    DeveloppeChampsTexte(portee, &item, "$s~", 3, &e);
    EXPECT_EQ(e.cadre, 'S');
    EXPECT_TRUE(e.plein);
    DeveloppeChampsTexte(portee, &item, "$(clef)", 7, &e);
    EXPECT_TRUE(e.champs);
    EXPECT_GT(Sombres(Dessine("$$")), 0);
}

TEST_F(ChampsTexte, AFilledCircleLiesUnderWhiteText)
{
    // Both images put the same glyph in the same rectangle, so that a pixel of one can be looked
    // up in the other by its index.
    const std::vector<uint32_t> simple = Dessine("x"), plein = Dessine("$O~x", kMesure, "ChampsTexte_cercle.png");
    EXPECT_GT(Sombres(plein), 3 * Sombres(simple));
    // Where the plain glyph is darkest, the filled one shows white.
    size_t k = 0;
    // Finds the index of the darkest pixel of the plain glyph; on a tie the first one stays.
    for (size_t i = 0; i < simple.size(); i++)
        if (simple[i] > simple[k])
            k = i;
    // Ink above 600 makes sure that the pixel lies well inside a stroke. On a pale edge pixel the
    // check below would prove little.
    ASSERT_GT(simple[k], 600u);
    EXPECT_LT(plein[k], 300u);
}

TEST_F(ChampsTexte, ALongTextEndingInAFieldIsDrawnWhole)
{
    std::string texte;
    while (texte.size() < 30000)
        texte += "word ";
    // "word " has 5 bytes and 6000 of them make exactly 30000, so the text ends in a whole "word "
    // and the field begins at byte 30000.
    texte.resize(30000);
    texte += "$B";
    ASSERT_EQ(texte.size(), 30002u);
    TextePortee item = {};
    item.debut = kMesure;
    const std::string developpe = DeveloppeChampsTexte(portee, &item, texte.c_str(), texte.size(), nullptr);
    // "$B" and its value "12" are both two bytes long, so the size stays 30002. The tail from
    // 29995 is the last "word " followed by "12".
    EXPECT_EQ(developpe.size(), 30002u);
    EXPECT_EQ(developpe.substr(29995), "word 12") << "the field at the end is expanded";
    EXPECT_GT(Sombres(Dessine(texte)), 0);
}

TEST_F(ChampsTexte, AVerseNoPassSingsIsShadedGrey)
{
    // Bar 0 is played twice: verses 0 and 1 are sung, verse 2 never.
    Handle ordre = NewHandleMemClear(2 * sizeof(EntreeOrdreJeu), TELO_FOURCC('T', '0', '9', '9'));
    ASSERT_NE(ordre, nullptr);
    (*partition)->ordreJeu = ordre;
    (*partition)->nbOrdreJeu = 2;
    // The two zeroed entries of the play order both stand for bar 0. Without two passes counted
    // here, the shading checked below would mean nothing.
    ASSERT_EQ(CountPassagesMesure(partition, 0), 2);
    (*portee)->bornes = Rect{0, 0, 120, kL};
    (*portee)->ligneParolesPresente = 1;
    DefLigneTexte &d = (*portee)->ligneTexte1;
    d.numero = 1;
    d.valeur32 = 3;
    d.hauteurRangee = 20;
    d.decalageLigneBase = 5;
    d.decalageResolution = 10;
    d.styleB.police = GetPoliceStandard(1);
    d.styleB.taille = 12;
    // Verses are numbered from 0, so two passes sing verses 0 and 1, and the item of verse 2 is
    // the one left unsung.
    const int16_t sung = SetTexteElementPortee(portee, 0, 1, 1, "la", nullptr);
    const int16_t muet = SetTexteElementPortee(portee, 0, 2, 1, "lo", nullptr);
    ASSERT_GE(sung, 0);
    ASSERT_GE(muet, 0);
    Rect r1, r2;
    ASSERT_TRUE(RectTextePortee(portee, sung, 0, &r1));
    ASSERT_TRUE(RectTextePortee(portee, muet, 0, &r2));
    EXPECT_EQ(r2.top, r1.bottom) << "verse rows follow each other";
    Offscreen32 o(kL, 120);
    ASSERT_NE(o.port, nullptr);
    DessineTextesPortee(portee, nullptr, 0, 0, kMesure - 1, 1);
    WritePortArtifact("ChampsTexte_couplet_muet.png", o.port, kL, 120);
    uint32_t ligne;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
    // Rows are stepped by the row length the image reports, not by the width times 4, as a row may
    // be padded.
    auto pixel = [&](int x, int y) { return p + (size_t)y * ligne + (size_t)x * 4; };
    // Three pixels inside the right edge of the verse's rectangle, or of the image if that ends
    // first (x is then 197), to sample the background and not a letter.
    const int x = std::min<int>(r2.right, kL) - 3;
    // The three colour bytes must agree for the pixel to be a grey; the fourth byte is not looked
    // at.
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(pixel(x, (r2.top + r2.bottom) / 2)[c], 0xE0) << "verse 2 is grey";
        EXPECT_EQ(pixel(x, (r1.top + r1.bottom) / 2)[c], 0xFF) << "verse 1 is not";
    }
}


TEST_F(ChampsTexte, TextsDrawOnlyInsideTheAreaAsked)
{
    (*portee)->bornes = Rect{0, 0, 120, kL};
    (*portee)->ligneParolesPresente = 1;
    DefLigneTexte &d = (*portee)->ligneTexte1;
    d.numero = 1;
    d.valeur32 = 1;
    d.valeur16 = 1;
    d.hauteurRangee = 20;
    d.decalageLigneBase = 5;
    d.decalageResolution = 10;
    d.styleB.police = GetPoliceStandard(1);
    d.styleB.taille = 14;
    const int16_t item = SetTexteElementPortee(portee, 0, 0, 1, "Wwwwwwwww", nullptr);
    ASSERT_GE(item, 0);
    Rect r;
    ASSERT_TRUE(RectTextePortee(portee, item, 0, &r));
    // The cut goes 20 pixels into the word, so that it has ink on both sides. The asserts on
    // gauche and droite confirm this before the partial drawing is judged.
    const int coupe = r.left + 20;
    ASSERT_LT(coupe, kL - 20);
    Offscreen32 o(kL, 120);
    ASSERT_NE(o.port, nullptr);
    // The right bound is excluded, so the column at the cut counts for the right part alone.
    auto encre = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 120; y++)
            for (int x = x0; x < x1; x++)
                n += Encre(o.port, x, y) > 300;
        return n;
    };
    DessineTextesPortee(portee, nullptr, 0, 0, kMesure - 1, 1);
    const int gauche = encre(0, coupe), droite = encre(coupe, kL);
    ASSERT_GT(gauche, 0);
    ASSERT_GT(droite, 0);
    // An update of the right part only: the left part is left as it was.
    EraseRect(&o.port->portRect);
    const Rect zone = {0, (int16_t)coupe, 120, kL};
    DessineTextesPortee(portee, &zone, 0, 0, kMesure - 1, 1);
    WritePortArtifact("ChampsTexte_zone.png", o.port, kL, 120);
    EXPECT_EQ(encre(0, coupe), 0) << "drawn outside the area asked";
    // The same count as in the full drawing: limiting the area must neither move the text nor lose
    // part of it.
    EXPECT_EQ(encre(coupe, kL), droite);
}

TEST(ChampsDocument, SectionLabelsTitleAndFileNameComeFromTheDocument)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    ASSERT_NE(partition, nullptr);
    // Marks on bars 0, 1 (hidden) and 3, named "Intro", "-", "Coda".
    const struct {
        int16_t mesure;
        const char *nom;
        bool cachee;
    } marques[] = {{0, "Intro", false}, {1, "-", true}, {3, "Coda", false}};
    for (const auto &m : marques) {
        const int16_t i = AjouteMarqueNommee(doc, m.mesure);
        ASSERT_GE(i, 0);
        // The record's address is taken again after each added mark, since adding one may move the
        // table.
        MarqueNommee *r = (MarqueNommee *)*(*partition)->marquesNommees + i;
        snprintf(r->nom, sizeof r->nom, "%s", m.nom);
        r->cachee = m.cachee;
    }
    // Two different sources: this string is what "$F" shows, while the first title of the
    // document, set next, is what "$T" shows.
    snprintf(doc->titre, sizeof doc->titre, "song.zel");
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "Song");
    PorteeHdl portee = (*partition)->portees[0];
    // Hidden marks are skipped in the count, so the mark on bar 3 is "B" and 2, not "C" and 3. A
    // section is not carried on to later bars: bar 2 gives nothing, although "Intro" began before
    // it.
    const struct {
        const char *texte;
        int16_t mesure;
        int32_t decalage;
        const char *attendu;
    } cas[] = {
        {"$!A", 0, 0, "A"},      {"$!A", 3, 0, "B"},         {"$!#", 3, 0, "2"},
        {"[$!N]", 3, 0, "[Coda]"}, {"$!N", 1, 0, ""},          {"$!A", 2, 0, ""},
        // The section is looked up a beat after the item's start.
        {"$!N", 2, 161280 - 20160, "Coda"}, {"$!N", 2, 161280 - 40320, ""},
        {"$T / $F", 0, 0, "Song / song.zel"}, {"$!enx", 0, 0, "x"},
    };
    for (const auto &c : cas) {
        TextePortee item = {};
        // With the offset 161280 - 20160 an item of bar 2 starts half a quarter before bar 3 and
        // finds "Coda". With 161280 - 40320 it starts a whole quarter before, and that is already
        // too far.
        item.debut = (int32_t)GetDebutMesure(partition, c.mesure) + c.decalage;
        EXPECT_EQ(DeveloppeChampsTexte(portee, &item, c.texte, strlen(c.texte), nullptr), c.attendu)
            << c.texte << " in bar " << c.mesure;
    }
    LibereDocumentNatif(doc);
}

}  // namespace bretext_champs_test
