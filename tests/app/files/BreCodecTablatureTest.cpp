// Tablature record codec: golden bytes of a fretted record worked out from
// the layout, round trips across the version guards of the body, the
// harmonica and the accordion blocks, the framing of each version, and
// truncated or hostile data failing with the caller's record untouched.
#include "BreCodecTablature.h"

#include "BreCodecsTextes.h"
#include "ColorManager.h"
#include "CodecsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "Memory.h"
#include "Portees.h"
#include "TablaturePortee.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace bre_codec_tablature_test {

namespace {

// A record in a handle, zero-filled like a new one.
struct Tablature {
    Handle h = NewHandleMemClear(sizeof(TablaturePortee), TELO_FOURCC('t', 'a', 'b', 'l'));
    ~Tablature() { DisposeHandleMem(h); }
    TablaturePortee &t() { return *(TablaturePortee *)*h; }
};

StyleTexte Style(int16_t taille, uint16_t rouge)
{
    StyleTexte s = {};
    s.police = 20; // a classic number: kept whatever its (empty) stored name
    s.face = 1;
    s.taille = taille;
    s.couleur = {rouge, 0x0200, 0x0300};
    return s;
}

// A six-string guitar record with every stored field off its zero.
void RemplitGuitare(TablaturePortee *t)
{
    memset(t, 0, sizeof *t);
    t->famille = 0;
    t->nbCordes = 6;
    const uint16_t hauteurs[6] = {40, 45, 50, 55, 59, 64};
    for (int i = 0; i < 6; i++)
        t->cordes[i] = {hauteurs[i], (uint16_t)(i == 5 ? 9 : 0), (uint16_t)(i == 0 ? 1 : 0)};
    t->octetAffichage = 1;
    t->modeNotation = 2;
    for (int i = 0; i < 4; i++)
        t->valeurs[i] = (uint16_t)(i + 1);
    t->valeurs2[0] = 5;
    t->valeurs2[1] = 6;
    t->styles[0] = Style(10, 0x0100);
    t->styles[1] = Style(9, 0x1100);
    t->styles[2] = Style(8, 0x2100);
    t->octetValeurs = 7;
    t->couleur.utilise = 1;
    CvtIndexEnRGB(5, &t->couleur.couleur);
    t->options = 2;
    t->espacement = 30;
    t->capo = 2;
    t->enteteNoms = 1;
    t->enteteTab = 1;
    t->harmonica.valeur1 = 48;
    t->harmonica.valeur3 = 2;
    const uint8_t affichage[9] = {1, 1, 1, 1, 0, 0, 0, 1, 1};
    memcpy(t->affichage, affichage, sizeof affichage);
    t->partage = 1;
}

// The style bytes at 0x9960: number 20, empty name, 0, face 1, float size,
// colour.
void AjouteStyle(Octets *o, uint32_t tailleFloat, int rouge)
{
    AjouteOctets(o, {0x00, 0x14, 0x00, 0x00, 0x01});
    AjouteU16(o, (int)(tailleFloat >> 16));
    AjouteU16(o, (int)(tailleFloat & 0xFFFF));
    AjouteU16(o, rouge);
    AjouteOctets(o, {0x02, 0x00, 0x03, 0x00});
}

Octets OctetsGuitare()
{
    Octets o = {1, 0, 0, 0, 0, 0x00, 0x06};                  // flag, family 0, six strings
    const int hauteurs[6] = {40, 45, 50, 55, 59, 64};
    for (int i = 0; i < 6; i++) {                            // setting, pitch, offset
        AjouteU16(&o, i == 5 ? 9 : 0);
        AjouteU16(&o, hauteurs[i]);
        AjouteU16(&o, i == 0 ? 1 : 0);
    }
    AjouteOctets(&o, {1, 2});                                      // display byte, notation mode
    AjouteOctets(&o, {0, 1, 0, 2, 0, 3, 0, 4, 0, 6});              // four u16, the second of two
    AjouteOctets(&o, {0x41, 0x20, 0x00, 0x00, 0, 1, 7});           // size 10.0f, 0, face, byte
    AjouteOctets(&o, {5, 0, 2});                                   // colour entry 5, style colour 0, options
    AjouteOctets(&o, {0, 30, 2, 1, 0, 5});                         // spacing, capo, header bits, first of two
    AjouteOctets(&o, {0, 0, 0, 48, 0, 0, 2, 0, 0, 0});             // harmonica: model 0, 48, 0, 2, flags, two bytes
    AjouteOctets(&o, {0});                                         // no accordion block
    AjouteOctets(&o, {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1});  // display bytes, sharing, 3 u16, two bytes
    AjouteOctets(&o, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00});         // first style's colour
    o.insert(o.end(), 13, 0);                                // reserved
    AjouteOctets(&o, {0x00, 0x14, 0x00});                          // first style's font: 20, empty name
    AjouteStyle(&o, 0x41000000, 0x2100);                     // third style, 8.0f
    AjouteStyle(&o, 0x41100000, 0x1100);                     // second style, 9.0f
    return o;
}

bool Memes(const TablaturePortee &a, const TablaturePortee &b) { return memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(BreCodecTablature, FrettedRecordGoldenBytesAndRoundTrip)
{
    Tablature ecrit;
    RemplitGuitare(&ecrit.t());
    const Octets attendu = OctetsGuitare();
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); }), attendu);
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    int32_t drapeau = -1;
    EXPECT_EQ(LitOctetsAvec(attendu, 0x9960, [&] { drapeau = ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(drapeau, 1);
    EXPECT_TRUE(Memes(*lu, ecrit.t()));
}

TEST(BreCodecTablature, OlderWriteVersionsKeepOneStyle)
{
    Tablature ecrit;
    RemplitGuitare(&ecrit.t());
    // 0x0960 stores the first style's colour only as the number 0 and in a
    // field that version ignores: the first style reads with table entry 1,
    // the second as a copy of the first, the third with the colour entry's.
    const Octets o = EcritOctets(0x0960, [&] { WriteTablature(ecrit.h); });
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    EXPECT_EQ(LitOctetsAvec(o, 0x0960, [&] { ReadTablatureOption(lu.get()); }), 0);
    RGBColor entree1;
    CvtIndexEnRGB(1, &entree1);
    EXPECT_TRUE(EquRgb(&lu->styles[0].couleur, &entree1));
    EXPECT_EQ(+lu->styles[0].taille, 10);
    EXPECT_EQ(memcmp(&lu->styles[1], &lu->styles[0], sizeof(StyleTexte)), 0);
    EXPECT_TRUE(EquRgb(&lu->styles[2].couleur, &ecrit.t().couleur.couleur));
    EXPECT_EQ(+lu->nbCordes, 6);
    EXPECT_EQ(memcmp(lu->cordes, ecrit.t().cordes, sizeof lu->cordes), 0);
    EXPECT_EQ(memcmp(lu->affichage, ecrit.t().affichage, sizeof lu->affichage), 0);
    // From 0x9630 on the three styles travel whole.
    const Octets v9630 = EcritOctets(0x9630, [&] { WriteTablature(ecrit.h); });
    EXPECT_EQ(LitOctetsAvec(v9630, 0x9630, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(memcmp(lu->styles, ecrit.t().styles, sizeof lu->styles), 0);
}

TEST(BreCodecTablature, OldFileSharesOneSettingAndReadsSizeZeroAsTwelve)
{
    // 0x0600: six strings as one shared setting and six pitches, no display
    // byte or notation mode, a u16 size of 0, then the 0x0301 fields, the
    // harmonica block and the fields from 0x0322; no accordion before 0x0750
    // and no second display byte before 0x0800.
    Octets o = {0, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03};
    for (int h : {40, 45, 50, 55, 59, 64})
        AjouteU16(&o, h);
    AjouteOctets(&o, {0, 1, 0, 2, 0, 3, 0, 4, 0, 6, 0, 0, 0, 1, 7, 5, 0, 2, 0, 30, 2, 1, 0, 5});
    AjouteOctets(&o, {0, 0, 0, 48, 0, 0, 2, 0, 0, 0});
    AjouteOctets(&o, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1});
    AjouteOctets(&o, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00});
    o.insert(o.end(), 13, 0);
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    int32_t drapeau = -1;
    EXPECT_EQ(LitOctetsAvec(o, 0x0600, [&] { drapeau = ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(drapeau, 0); // a body is present whatever the flag in these versions
    EXPECT_EQ(+lu->nbCordes, 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(lu->cordes[i].reglage, 3);
        EXPECT_EQ(lu->cordes[i].decalage, 0);
    }
    EXPECT_EQ(+lu->cordes[5].hauteur, 64);
    EXPECT_EQ(+lu->styles[0].taille, 12);
    EXPECT_EQ(+lu->capo, 2);
    EXPECT_EQ(+lu->partage, 1);
}

TEST(BreCodecTablature, FramingOfEachVersion)
{
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    lu->capo = 77;
    int32_t drapeau = -1;
    // Flag 0 ends the framing from 0x0750 on and before 0x0301.
    for (uint16_t v : {0x0300, 0x0750, 0x9960}) {
        EXPECT_EQ(LitOctetsAvec({0, 0xAA}, v, [&] { drapeau = ReadTablatureOption(lu.get()); }), 1) << v;
        EXPECT_EQ(drapeau, 0);
        EXPECT_EQ(+lu->capo, 77);
    }
    // Between them an i16 family and a body follow a flag of 0.
    EXPECT_EQ(LitOctetsAvec({0, 0x0B, 0xB8}, 0x0700, [&] { drapeau = ReadTablatureOption(lu.get()); }), -1);
    EXPECT_EQ(+lu->capo, 77);
    // A record not written is a single 0 byte.
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteTablatureOption(nullptr, false); }), (Octets{0}));
    PorteeHdl portee = NouvellePorteeIsolee();
    ASSERT_NE(portee, nullptr);
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteTablatureDePortee(portee); }), (Octets{0}));
    DisposePortee(portee);
    EXPECT_EQ(EcritOctets(0x9960, [] {
                  const uint8_t trois[3] = {1, 2, 3};
                  WriteTroisOctets(trois);
              }),
              (Octets{1, 2, 3}));
}

TEST(BreCodecTablature, HarmonicaCustomModel)
{
    Tablature ecrit;
    TablaturePortee &t = ecrit.t();
    RemplitGuitare(&t);
    t.famille = kFamilleHarmonica;
    t.harmonica.modele = -1;
    strcpy(t.harmonica.nomModele, "Custom 10");
    t.harmonica.options[0] = 1;
    t.harmonica.options[4] = 1;
    t.harmonica.dernier = 1;
    t.harmonica.valeursModele[0] = 10;
    t.harmonica.valeursModele[1] = 3;
    t.harmonica.valeursModele[2] = 8;
    t.harmonica.valeursModele[3] = 4;
    for (int i = 0; i < 10; i++) {
        t.harmonica.trous[0][i] = (uint8_t)(60 + i);
        t.harmonica.trous[3][i] = (uint8_t)(70 + i);
        t.harmonica.rangees[4][i] = (uint8_t)i;
    }
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    const Octets o = EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); });
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(memcmp(&lu->harmonica, &t.harmonica, sizeof t.harmonica), 0);
    // First value 8, third 10 with 10 holes in use: the two are exchanged.
    t.harmonica.valeursModele[0] = 8;
    t.harmonica.valeursModele[2] = 10;
    const Octets echange = EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); });
    EXPECT_EQ(LitOctetsAvec(echange, 0x9960, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(+lu->harmonica.valeursModele[0], 10);
    EXPECT_EQ(+lu->harmonica.valeursModele[2], 8);
    // 0x0960 has neither the fourth value nor the byte table.
    const Octets v0960 = EcritOctets(0x0960, [&] { WriteTablature(ecrit.h); });
    // Less the fourth value and the byte table (1 + 20 x 5), the float size
    // (2) and the font and two styles of the newer versions (3 + 2 x 15).
    EXPECT_EQ(o.size() - v0960.size(), 1u + 20u * 5u + 2u + 33u);
    *lu = TablaturePortee();
    EXPECT_EQ(LitOctetsAvec(v0960, 0x0960, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(+lu->harmonica.valeursModele[3], 0);
    EXPECT_EQ(+lu->harmonica.rangees[4][9], 0);
    EXPECT_EQ(+lu->harmonica.trous[3][9], 79);
}

namespace {

void RemplitAccordeon(TablaturePortee *t)
{
    RemplitGuitare(t);
    t->famille = kFamilleAccordeon;
    AccordeonTablature &a = t->accordeon;
    a.valeurSignee = -5;
    a.octet1 = 1;
    a.valeur16 = 0x0101;
    a.octet2 = 1;
    a.octet3 = 7;
    a.valeur32 = 123456;
    strcpy(a.NomFr, "Diatonique sol/do");
    strcpy(a.NomGb, "G/C melodeon");
    strcpy(a.LibPousse, "P");
    strcpy(a.LibTire, "T");
    a.BaseNum = 1;
    a.NbRangeesMainDroite = 2;
    a.NbRangeesMainGauche = 1;
    strcpy(a.NomRangee[0], "G");
    strcpy(a.NomRangee[1], "C");
    for (int l = 0; l < kNbLignesMainDroite; l++)
        for (int r = 0; r < 2; r++) {
            a.mainDroite[l][r][0] = (uint8_t)(55 + l + r);
            a.mainDroite[l][r][1] = (uint8_t)(57 + l + r);
        }
    for (int l = 0; l < kNbLignesMainGauche; l++) {
        strcpy(a.mainGauche[l][0].nomPousse, "G");
        strcpy(a.mainGauche[l][0].accordTire, "D7");
    }
}

} // namespace

TEST(BreCodecTablature, AccordionBlockRoundTripAndOldDefaults)
{
    Tablature ecrit;
    RemplitAccordeon(&ecrit.t());
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    const Octets o = EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); });
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_TRUE(Memes(*lu, ecrit.t()));
    // Before 0x9810 the third byte and the i32 are not stored: 1 and -1.
    const Octets v9630 = EcritOctets(0x9630, [&] { WriteTablature(ecrit.h); });
    // Less those two fields (5) and the float sizes of the body and of the
    // two styles (3 x 2).
    EXPECT_EQ(o.size() - v9630.size(), 5u + 6u);
    EXPECT_EQ(LitOctetsAvec(v9630, 0x9630, [&] { ReadTablatureOption(lu.get()); }), 0);
    EXPECT_EQ(+lu->accordeon.octet3, 1);
    EXPECT_EQ(+lu->accordeon.valeur32, -1);
    EXPECT_EQ(+lu->accordeon.valeurSignee, -5);
    EXPECT_EQ(+lu->accordeon.mainDroite[15][1][1], 57 + 15 + 1);
    EXPECT_STREQ(lu->accordeon.mainGauche[7][0].accordTire, "D7");
    // Another family writes no accordion block.
    ecrit.t().famille = 0;
    const Octets sans = EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); });
    EXPECT_EQ(sans.size(), OctetsGuitare().size());
}

TEST(BreCodecTablature, CountsBeyondTheRecordAreReadAndDropped)
{
    // Twenty strings: the first sixteen are kept, the record stays in step.
    Octets o = {1, 0, 0, 0, 0, 0x00, 20};
    for (int i = 0; i < 20; i++)
        AjouteOctets(&o, {0, 0, 0, 30 + i, 0, 0});
    const Octets guitare = OctetsGuitare();
    o.insert(o.end(), guitare.begin() + 7 + 36, guitare.end());
    o.push_back(0xEE); // the next field of the staff block
    std::unique_ptr<TablaturePortee> lu(new TablaturePortee());
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadTablatureOption(lu.get()); }), 1);
    EXPECT_EQ(+lu->nbCordes, 16);
    EXPECT_EQ(+lu->cordes[15].hauteur, 45);
    EXPECT_EQ(+lu->partage, 1);
}

TEST(BreCodecTablature, TruncatedOrHostileRecordLeavesTheCaller)
{
    Tablature ecrit;
    RemplitAccordeon(&ecrit.t());
    const Octets o = EcritOctets(0x9960, [&] { WriteTablature(ecrit.h); });
    std::unique_ptr<TablaturePortee> avant(new TablaturePortee());
    memset(avant.get(), 0x3C, sizeof *avant);
    std::unique_ptr<TablaturePortee> t(new TablaturePortee(*avant));
    for (size_t n = 0; n < o.size(); n++) {
        const Octets prefixe(o.begin(), o.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(prefixe, 0x9960, [&] { ReadTablatureOption(t.get()); }), -1) << n;
        ASSERT_TRUE(Memes(*t, *avant)) << n;
    }
    // A string count of 32767 and an accordion row count of 65535 with
    // little behind them.
    EXPECT_EQ(LitOctetsAvec({1, 0, 0, 0, 0, 0x7F, 0xFF, 0, 0, 0, 0}, 0x9960, [&] { ReadTablatureOption(t.get()); }),
              -1);
    EXPECT_TRUE(Memes(*t, *avant));
    Octets lignes(o.begin(), o.end());
    // The accordion block starts after its flag, which stands 66 bytes
    // before the end in the guitar bytes (display bytes 14, colour 6,
    // reserved 13, font 3, two styles 30). In it: i16, u8, u8, i32, u8, u16,
    // the six texts ("Diatonique sol/do", "G/C melodeon", "", "P", "T", ""),
    // the base number, then the right-hand row count.
    const size_t debutAccordeon = OctetsGuitare().size() - 66;
    const size_t compte = debutAccordeon + 2 + 1 + 1 + 4 + 1 + 2 + (1 + 17) + (1 + 12) + 1 + (1 + 1) + (1 + 1) + 1 + 2;
    ASSERT_EQ(lignes[compte], 0);
    ASSERT_EQ(lignes[compte + 1], 2);
    lignes[compte] = 0xFF;
    lignes[compte + 1] = 0xFF;
    EXPECT_EQ(LitOctetsAvec(lignes, 0x9960, [&] { ReadTablatureOption(t.get()); }), -1);
    EXPECT_TRUE(Memes(*t, *avant));
}

}  // namespace bre_codec_tablature_test
