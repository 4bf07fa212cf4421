// Text style, staff text item, text frame and colour codings: golden bytes
// worked out from the layouts, round trips across the version guards, the
// font resolution by name, the conversions of old files, and truncated or
// hostile data failing with the caller's record untouched.
#include "BreCodecsTextes.h"
#include "ColorManager.h"
#include "EncodedStrings.h"
#include "CodecsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "FontRegistry.h"
#include "Portees.h"
#include "RapportPolices.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace bre_codecs_textes_test {

namespace {

// Registers an installed font family and returns its number.
uint16_t InstallePolice(const char *nom)
{
    std::unique_ptr<TeloFontRec> rec(new TeloFontRec());
    rec->id = 0xFFFF;
    strncpy(rec->name, nom, sizeof rec->name - 1);
    TeloAddFont(rec.get());
    return TeloGetFontIDFromName(nom);
}

// A style as a file of version `version` stores it: number, name (from
// 0x0512), a zero byte, face, size (float from 0x9901), colour, extra (from
// 0x9961).
Octets OctetsStyle(uint16_t version, int police, const std::string &nom, int face, int taille, RGBColor c,
                   uint32_t tailleFloat = 0)
{
    Octets o;
    AjouteU16(&o, police);
    if (version >= 0x0512)
        AjouteChaineCourte(&o, nom);
    AjouteOctets(&o, {0, face});
    if (version >= 0x9901) {
        float f = (float)taille;
        uint32_t bits;
        memcpy(&bits, &f, 4);
        AjouteU32(&o, tailleFloat ? tailleFloat : bits);
    } else {
        AjouteU16(&o, taille);
    }
    AjouteU16(&o, c.red);
    AjouteU16(&o, c.green);
    AjouteU16(&o, c.blue);
    if (version >= 0x9961)
        AjouteU16(&o, 0x0102);
    return o;
}

StyleTexte Style(int16_t police, int16_t face, int16_t taille)
{
    StyleTexte s = {};
    s.police = police;
    s.face = face;
    s.taille = taille;
    s.couleur = {0x1111, 0x2222, 0x3333};
    return s;
}

bool MemeStyle(const StyleTexte &a, const StyleTexte &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Every strict prefix of a record must fail and leave `apres` equal to `avant`.
template <typename Lecteur> void BalayageTroncature(const Octets &o, uint16_t version, Lecteur lecteur)
{
    for (size_t n = 0; n < o.size(); n++) {
        const Octets prefixe(o.begin(), o.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(prefixe, version, [&] { lecteur(); }), -1) << "prefix of " << n << " bytes";
    }
}

} // namespace

TEST(BreCodecsTextes, StyleGoldenBytesCarryTheFontName)
{
    const uint16_t id = InstallePolice("Zefir Sans");
    ASSERT_NE(id, 0);
    const StyleTexte s = Style((int16_t)id, 3, 10);
    // 0x9960: number, name, 0, face, 10.0f = 0x41200000, colour.
    const Octets attendu = OctetsStyle(0x9960, id, "Zefir Sans", 3, 10, s.couleur);
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteFontStyle(&s); }), attendu);
    EXPECT_EQ(attendu.size(), 2u + 11u + 2u + 4u + 6u);
    StyleTexte lu = {};
    InitRapportPolices();
    EXPECT_EQ(LitOctetsAvec(attendu, 0x9960, [&] { ReadFontStyle(&lu); }), 0);
    EXPECT_TRUE(MemeStyle(lu, s));
    EXPECT_STREQ(GetListePolicesRapport(kPoliceManquante), "");
}

// Round trips at the versions around each guard of the style record.
TEST(BreCodecsTextes, StyleRoundTripsAroundEveryGuard)
{
    const uint16_t id = InstallePolice("Zefir Serif");
    const StyleTexte s = Style((int16_t)id, 0x81, 14);
    static const uint16_t kVersions[] = {0x0500, 0x0511, 0x0512, 0x9900, 0x9901, 0x9960, 0x9961};
    for (uint16_t v : kVersions) {
        StyleTexte w = s;
        w.extra = v >= 0x9961 ? 7 : 0;
        const Octets o = EcritOctets(v, [&] { WriteFontStyle(&w); });
        const size_t attendue = 2 + (v >= 0x0512 ? 12 : 0) + 2 + (v >= 0x9901 ? 4 : 2) + 6 + (v >= 0x9961 ? 2 : 0);
        EXPECT_EQ(o.size(), attendue) << std::hex << v;
        StyleTexte lu = {};
        EXPECT_EQ(LitOctetsAvec(o, v, [&] { ReadFontStyle(&lu); }), 0) << std::hex << v;
        EXPECT_TRUE(MemeStyle(lu, w)) << std::hex << v;
    }
}

TEST(BreCodecsTextes, StyleFontIsResolvedByName)
{
    const uint16_t id = InstallePolice("Zefir Mono");
    const RGBColor noir = {0, 0, 0};
    struct Cas {
        uint16_t version;
        int police;
        const char *nom;
        int16_t attendue;
    } cas[] = {
        {0x0512, 3, "Nowhere Font", 3},             // a classic number stays
        {0x0512, 21, "Zefir Mono", (int16_t)id},    // another number follows the name
        {0x0512, 21, "Nowhere Font", 1},            // a missing font falls back
        {0x0500, 0x7123, "", GetPoliceStandard(0)}, // old file, number not installed
        {0x0500, (int)id, "", (int16_t)id},         // old file, number installed
    };
    for (const Cas &c : cas) {
        InitRapportPolices();
        StyleTexte lu = {};
        const Octets o = OctetsStyle(c.version, c.police, c.nom, 0, 12, noir);
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { ReadFontStyle(&lu); }), 0);
        EXPECT_EQ(+lu.police, c.attendue) << c.police << " " << c.nom;
    }
    InitRapportPolices();
    StyleTexte lu = {};
    LitOctetsAvec(OctetsStyle(0x0512, 22, "Nowhere Font", 0, 12, noir), 0x0512, [&] { ReadFontStyle(&lu); });
    LitOctetsAvec(OctetsStyle(0x0512, 23, "Nowhere Font", 0, 12, noir), 0x0512, [&] { ReadFontStyle(&lu); });
    EXPECT_STREQ(GetListePolicesRapport(kPoliceManquante), "Nowhere Font");
    EXPECT_STREQ(GetListePolicesRapport(kPoliceSubstituee), "");
}

TEST(BreCodecsTextes, StyleSizeIsTruncatedAndNeverZero)
{
    const RGBColor noir = {0, 0, 0};
    struct Cas {
        uint16_t version;
        int taille;
        uint32_t bits;
        int16_t attendue;
    } cas[] = {
        {0x9901, 0, 0x412B3333u, 10}, // 10.7f
        {0x9901, 0, 0x00000000u, 12}, // 0.0f
        {0x9901, 0, 0x7FC00000u, 12}, // NaN is no size
        {0x9901, 0, 0xC1200000u, 12}, // -10.0f
        {0x9900, 0, 0, 12},           // u16 0
        {0x9900, 9, 0, 9},
    };
    for (const Cas &c : cas) {
        StyleTexte lu = {};
        const Octets o = OctetsStyle(c.version, 0, "", 0, c.taille, noir, c.bits);
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { ReadFontStyle(&lu); }), 0);
        EXPECT_EQ(+lu.taille, c.attendue) << std::hex << c.bits;
    }
}

// A style whose size was never set is stored with the size every reader
// gives it, so that a reopened document saves to the same bytes.
TEST(BreCodecsTextes, UnsetStyleSizeIsStoredAsTheDefault)
{
    for (uint16_t version : {(uint16_t)0x9900, (uint16_t)0x9960}) {
        StyleTexte style = {};
        const Octets premier = EcritOctets(version, [&] { WriteFontStyle(&style); });
        StyleTexte lu = {};
        EXPECT_EQ(LitOctetsAvec(premier, version, [&] { ReadFontStyle(&lu); }), 0);
        EXPECT_EQ(+lu.taille, 12);
        EXPECT_EQ(EcritOctets(version, [&] { WriteFontStyle(&lu); }), premier) << std::hex << version;
    }
}

TEST(BreCodecsTextes, TruncatedStyleLeavesTheRecord)
{
    const StyleTexte avant = Style(20, 1, 11);
    const Octets o = EcritOctets(0x9961, [&] { WriteFontStyle(&avant); });
    StyleTexte s = avant;
    BalayageTroncature(o, 0x9961, [&] {
        ReadFontStyle(&s);
        EXPECT_TRUE(MemeStyle(s, avant));
    });
    // A font name whose length runs past the data.
    Octets hostile;
    AjouteU16(&hostile, 21);
    AjouteOctets(&hostile, {255, 0xFF, 0xF0, 'a'});
    EXPECT_EQ(LitOctetsAvec(hostile, 0x9960, [&] { ReadFontStyle(&s); }), -1);
    EXPECT_TRUE(MemeStyle(s, avant));
}

// ---------------------------------------------------------------------------
// Staff text items

namespace {

struct ItemTexte {
    TextePortee item = {};
    ItemTexte(const char *texte)
    {
        item.texte = NewHandleMem((Size)strlen(texte) + 1, TELO_FOURCC('T', '2', '5', '3'));
        strcpy(*item.texte, texte);
    }
    ~ItemTexte() { DisposeHandleMem(item.texte); }
};

// Reads an item; the text read (or "<null>") and the item.
std::string LitItem(const Octets &o, uint16_t version, TextePortee *t, int32_t *reste = nullptr)
{
    std::string texte = "<null>";
    const int32_t r = LitOctetsAvec(o, version, [&] {
        char *lu = ReadTextePortee(t);
        if (lu) {
            texte = lu;
            DisposeEncodedStr(lu);
        }
    });
    if (reste)
        *reste = r;
    return texte;
}

// An item's bytes in the layout of `version` (style at that version,
// default font 0, size 12, black).
Octets OctetsItem(uint16_t version, int32_t debut, int32_t haut, int32_t fin, int32_t bas, const std::string &texte,
                  int octetLigne)
{
    Octets o;
    AjouteU32(&o, (uint32_t)debut);
    AjouteU32(&o, (uint32_t)haut);
    AjouteU32(&o, (uint32_t)fin);
    AjouteU32(&o, (uint32_t)bas);
    if (version >= 0x0800)
        AjouteOctets(&o, {0, 5, 0xFF, 0xFB});
    const Octets s = OctetsStyle(version, 0, "", 0, 12, {0, 0, 0});
    o.insert(o.end(), s.begin(), s.end());
    AjouteU16(&o, (int)texte.size());
    o.insert(o.end(), texte.begin(), texte.end());
    if (version >= 0x0512)
        o.push_back((uint8_t)octetLigne);
    if (version >= 0x0920)
        AjouteU16(&o, 0);
    if (version >= 0x0940)
        AjouteU32(&o, 0xFFFFFFFDu);
    return o;
}

} // namespace

TEST(BreCodecsTextes, TextItemGoldenBytesAndRoundTrip)
{
    ItemTexte i("la^la");
    TextePortee &t = i.item;
    t.debut = 40320;
    t.fin = 80639;
    t.haut = 26;
    t.bas = 40;
    t.decalageGauche = 5;
    t.decalageDroite = -5;
    t.ligne = 1;
    t.style = Style(20, 0, 12);
    t.angle = 0;
    t.vue = 0xFFFFFFFEu;
    // Four i32 in the order start, top, end, bottom; the two offsets; the
    // style; u16 length and the bytes; line byte; script code; stamp.
    Octets attendu;
    AjouteU32(&attendu, 40320);
    AjouteU32(&attendu, 26);
    AjouteU32(&attendu, 80639);
    AjouteU32(&attendu, 40);
    AjouteOctets(&attendu, {0x00, 0x05, 0xFF, 0xFB});
    const Octets s = OctetsStyle(0x9960, 20, "", 0, 12, t.style.couleur);
    attendu.insert(attendu.end(), s.begin(), s.end());
    AjouteOctets(&attendu, {0x00, 0x05, 'l', 'a', '^', 'l', 'a', 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteTextePortee(&t); }), attendu);

    TextePortee lu;
    memset(&lu, 0x55, sizeof lu);
    int32_t reste = 0;
    EXPECT_EQ(LitItem(attendu, 0x9960, &lu, &reste), "la^la");
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(+lu.debut, 40320);
    EXPECT_EQ(+lu.fin, 80639);
    EXPECT_EQ(+lu.haut, 26);
    EXPECT_EQ(+lu.bas, 40);
    EXPECT_EQ(+lu.decalageGauche, 5);
    EXPECT_EQ(+lu.decalageDroite, -5);
    EXPECT_EQ(+lu.ligne, 1u);
    EXPECT_EQ(+lu.vue, 0xFFFFFFFEu);
    EXPECT_EQ(+lu.etat, 0u);
    EXPECT_EQ(lu.texte, nullptr);
    EXPECT_TRUE(MemeStyle(lu.style, t.style));
}

TEST(BreCodecsTextes, TextItemOfOldFilesIsConverted)
{
    struct Cas {
        uint16_t version;
        int32_t debut, haut, fin, bas;
        std::string texte;
        int octetLigne;
        std::string attendu;
        int32_t debutLu, finLu;
        uint32_t ligne, etat, vue;
    } cas[] = {
        {0x0700, 0, 0, 10, 10, "[a]", 0, "(a)", 0, 10, 0, 0, 0xFFFFFFFEu},
        {0x0720, 0, 0, 10, 10, "[a]", 0, "[a]", 0, 10, 0, 0, 0xFFFFFFFEu},
        {0x0940, -5, 0, -9, 10, "x", 2, "x", -2, -2, 2, 0, 0xFFFFFFFDu},
        {0x0940, 300, 0, 100, 10, "x", 0, "x", 300, 300, 0, 0, 0xFFFFFFFDu},
        {0x0940, 0, -4, 10, -3, "x", 1, "x", 0, 10, 1, 1, 0xFFFFFFFDu},
        {0x0600, 0, 0, 10, 10, "a_b", 1, "a^b", 0, 10, 1, 0, 0xFFFFFFFEu},
        {0x0600, 0, 0, 10, 10, "a_b", 2, "a_b", 0, 10, 1, 0, 0xFFFFFFFEu},
        {0x0600, 0, 0, 10, 10, "a_b", 0, "a_b", 0, 10, 0, 0, 0xFFFFFFFEu},
        {0x0300, 1, 0, 2, 10, "x", 0, "x", 420, 840, 0, 0, 0xFFFFFFFEu},
        // Mac Roman 0x8E is e acute; the private marker 0x05 becomes a space.
        {0x0900, 0, 0, 10, 10, "\x8E\x05z", 0, "\xC3\xA9 z", 0, 10, 0, 0, 0xFFFFFFFEu},
        {0x0920, 0, 0, 10, 10, "\xC3\xA9", 0, "\xC3\xA9", 0, 10, 0, 0, 0xFFFFFFFEu},
    };
    for (const Cas &c : cas) {
        TextePortee lu;
        int32_t reste = -1;
        const Octets o = OctetsItem(c.version, c.debut, c.haut, c.fin, c.bas, c.texte, c.octetLigne);
        EXPECT_EQ(LitItem(o, c.version, &lu, &reste), c.attendu) << std::hex << c.version;
        EXPECT_EQ(reste, 0);
        EXPECT_EQ(+lu.debut, c.debutLu) << std::hex << c.version;
        EXPECT_EQ(+lu.fin, c.finLu) << std::hex << c.version;
        EXPECT_EQ(+lu.ligne, c.ligne) << std::hex << c.version;
        EXPECT_EQ(+lu.etat, c.etat) << std::hex << c.version;
        EXPECT_EQ(+lu.vue, c.vue) << std::hex << c.version;
    }
}

TEST(BreCodecsTextes, TruncatedOrHostileTextItemFailsCleanly)
{
    ItemTexte i("chord");
    i.item.style = Style(20, 0, 12);
    const Octets o = EcritOctets(0x9960, [&] { WriteTextePortee(&i.item); });
    TextePortee avant;
    memset(&avant, 0x33, sizeof avant);
    TextePortee t = avant;
    BalayageTroncature(o, 0x9960, [&] {
        EXPECT_EQ(ReadTextePortee(&t), nullptr);
        EXPECT_EQ(memcmp(&t, &avant, sizeof t), 0);
    });
    // A text length of 65535 with five bytes behind it (times, offsets and
    // the 15-byte style first).
    Octets hostile(o.begin(), o.begin() + 16 + 4 + 15);
    AjouteOctets(&hostile, {0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e'});
    int32_t reste = 0;
    EXPECT_EQ(LitItem(hostile, 0x9960, &t, &reste), "<null>");
    EXPECT_EQ(reste, -1);
    EXPECT_EQ(memcmp(&t, &avant, sizeof t), 0);
}

// ---------------------------------------------------------------------------
// Text frame and colours

TEST(BreCodecsTextes, TextFrameRoundTripAndTruncation)
{
    EnteteBasDePage c;
    memset(&c, 0, sizeof c);
    strcpy(c.commandes[0], "Left $P");
    strcpy(c.commandes[2], "\xC2\xA9 $Y");
    for (StyleTexte &s : c.styles)
        s = Style(20, 2, 10);
    c.alterne = 4;
    c.pasSurPremierePage = 9;
    c.traitDessous = 1;
    c.margeVerticale = 60;
    c.margeDroite = -1;
    const Octets o = EcritOctets(0x9960, [&] { EcritCadreTexte(&c); });
    // Three strings, three 15-byte styles (no font is installed, so the
    // names are empty), two settings, flags 2, three u16: the vertical
    // margin first, the right one last.
    EXPECT_EQ(o.size(), (1u + 7) + 1 + (1 + 5) + 3 * 15 + 2 + 1 + 6);
    EXPECT_EQ(o[o.size() - 7], 0x02);
    EXPECT_EQ(o[o.size() - 5], 60);
    EXPECT_EQ(o[o.size() - 1], 0xFF);
    EnteteBasDePage lu;
    memset(&lu, 0x44, sizeof lu);
    lu.actif = 0;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { LitCadreTexte(&lu); }), 0);
    EXPECT_EQ(memcmp(&lu, &c, sizeof c), 0);
    const EnteteBasDePage avant = lu;
    BalayageTroncature(o, 0x9960, [&] {
        LitCadreTexte(&lu);
        EXPECT_EQ(memcmp(&lu, &avant, sizeof lu), 0);
    });
}

TEST(BreCodecsTextes, TextFrameKeepsTheOnSwitchAndAtMost511BytesOfACommand)
{
    // The on switch is stored with the page setup, not in the frame; a
    // command that fills its whole field loses its last byte to the
    // terminator.
    EnteteBasDePage c;
    memset(&c, 0, sizeof c);
    memset(c.commandes[1], 'x', sizeof c.commandes[1]);
    const Octets o = EcritOctets(0x9960, [&] { EcritCadreTexte(&c); });
    EnteteBasDePage lu;
    memset(&lu, 0, sizeof lu);
    lu.actif = 1;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { LitCadreTexte(&lu); }), 0);
    EXPECT_EQ(lu.actif, 1);
    EXPECT_EQ(strlen(lu.commandes[1]), (size_t)kTailleCommandeEntete - 1);
}

TEST(BreCodecsTextes, ColourCodings)
{
    const RGBColor rgb = {0xFFFF, 0x8000, 0x0001};
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteRGB(&rgb); }), (Octets{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01}));
    CouleurChoix plein = {1, rgb};
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteCouleurRGB(&plein); }),
              (Octets{0x01, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01}));
    CouleurChoix lu = {};
    EXPECT_EQ(LitOctetsAvec({0x01, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01}, 0x9960, [&] { ReadCouleurRGB(&lu); }), 0);
    EXPECT_EQ(lu.utilise, 1);
    EXPECT_TRUE(EquRgb(&lu.couleur, &rgb));
    EXPECT_EQ(LitOctetsAvec({0x00, 0xFF, 0xFF, 0x80}, 0x9960, [&] { ReadCouleurRGB(&lu); }), -1);
    EXPECT_EQ(lu.utilise, 1);
    EXPECT_TRUE(EquRgb(&lu.couleur, &rgb));

    // A number of the standard table reads as that entry, in use; 0 reads
    // as not in use; a choice not in use is written as 0.
    RGBColor entree;
    CvtIndexEnRGB(5, &entree);
    CouleurChoix c = {};
    EXPECT_EQ(LitOctetsAvec({5}, 0x9960, [&] { ReadCouleurIndex(&c); }), 0);
    EXPECT_EQ(c.utilise, 1);
    EXPECT_EQ(memcmp(&c.couleur, &entree, sizeof entree), 0);
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteCouleurIndex(&c); }), (Octets{5}));
    EXPECT_EQ(LitOctetsAvec({0}, 0x9960, [&] { ReadCouleurIndex(&c); }), 0);
    EXPECT_EQ(c.utilise, 0);
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteCouleurIndex(&c); }), (Octets{0}));
}

}  // namespace bre_codecs_textes_test
