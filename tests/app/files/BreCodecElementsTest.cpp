// Element and attachment records of the native score format: golden bytes
// worked out from the field tables, round trips in the write versions on
// both sides of each guard, the corrections applied to files of older
// versions, and truncated or hostile records failing without leaks.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "ElementsNatifTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_codec_elements_test {

namespace {

// A packed record's wide field as a value (gtest binds references).
template <typename T> T V(T v) { return v; }

// A staff of a score of 4/4 bars.
struct PorteeQuatreQuatre {
    PartitionHdl partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    ~PorteeQuatreQuatre() { DisposePartition(partition); }
};

// A note with every stored field away from its default.
EltPortee NoteComplete()
{
    EltPortee e;
    InitElement(&e, 0, 0);
    e.hauteur = 60;
    e.velocite = 100;
    e.octets1[1] = 7;
    e.drapeaux = 0x04;
    e.orthographe = 3;
    e.duree = 40320;
    e.nolet[0] = 0x23;
    e.nolet[1] = 0x15;
    for (int k = 2; k <= 6; k++)
        e.nolet[k] = (uint8_t)(k - 1);
    e.longueurJouee = 90.5f;
    e.decalageArpege = 12.0f;
    e.positionTablature = 0x0102;
    e.longueurHampe = 9;
    e.hampeForcee = 1;
    e.octet2 = 6;
    e.decalageAccord = 8;
    e.styleTete = 2;
    e.dureeSecondaire = 20160;
    e.octet5 = 99;
    e.octets4[0] = 11;
    e.octets4[1] = 12;
    e.drapeaux2 = 0x20;
    return e;
}

// An attachment with a text mark, an old microtonal symbol, figures, links
// and a text.
AttributsElement AttributsComplets()
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    a.familleA.drapeau = 1;
    const uint16_t pa[5] = {100, 2, 300, 4, 5};
    memcpy(a.parametresA, pa, sizeof pa);
    a.trille.drapeau = 1;
    a.genreTrille = 0x0123;
    a.parametresTrille[0] = 1;
    a.parametresTrille[1] = 40;
    a.parametresTrille[2] = 90;
    a.valeurTremolo = 64;
    a.allongement = 150;
    a.chiffres[0] = ChiffreBasse{1, 0, 6, 3, 0, 0xFF, 7, 9};
    a.chiffres[12] = ChiffreBasse{1, 1, -4, 2, 5, 0xFF, 0, 0};
    a.coulee.debut.numero = 0x00030005;
    a.coulee.debut.portee = 3;
    a.coulee.fin.numero = 7;
    a.coulee.fin.portee = 0;
    a.coulee.type = 2;
    a.coulee.dxDebut = 0x11;
    a.coulee.formeFixee = 1;
    a.coulee.valeur = 321;
    a.deviation = -14;
    a.arpegeDebut = 8;
    a.parametre107 = 77;
    snprintf(a.texte, sizeof a.texte, "%s", "ff");
    MarqueElement m;
    InitMarque(&m, 99);
    m.placement = 2;
    m.valeur = 5;
    snprintf((char *)m.donnees, sizeof m.donnees, "%s", "dolce");
    AjouteCopieMarque(&a, &m);
    InitMarque(&m, 1350);
    m.octets2[0] = 3;
    AjouteCopieMarque(&a, &m);
    return a;
}

Octets EcritElementEtAttributs(uint16_t version, const EltPortee &e, const AttributsElement &a)
{
    Handle table = NewHandleMem(sizeof a, TELO_FOURCC('T', '2', '4', '0'));
    memcpy(*table, &a, sizeof a);
    EltPortee copie = e;
    copie.attributs = 0;
    const Octets o = EcritOctets(version, [&] { WriteElement(&copie, table, 1); });
    DisposeHandleMem(table);
    return o;
}

struct Lu {
    EltPortee e;
    Handle table = nullptr;
    int16_t nb = 0;
    int32_t reste = 0;
    ~Lu() { LibereTableAttributs(table, nb); }
    const AttributsElement &a() const { return *(const AttributsElement *)*table; }
};

void LitLibre(const Octets &o, uint16_t version, Lu *lu)
{
    lu->reste = LitOctetsAvec(o, version, [&] { ReadElementLibre(0, &lu->e, &lu->table, &lu->nb); });
}

TEST(ElementNatif, NoteWithoutAttachmentHasTheGoldenBytes)
{
    EltPortee e = NoteComplete();
    const Octets o = EcritOctets(0x9960, [&] { WriteElement(&e, nullptr, 0); });
    FluxOctets attendu;
    attendu.u8(60).u8(100).u8(7)   // pitch, velocity, notehead-group byte
        .u8(0x04).u8(3)            // flags, spelling
        .u32(40320)                // duration in ticks
        .u8(3).u8(2)               // tuplet low nibble, high nibble
        .u8(0x15)                  // flags 3
        .u8(1).u8(2).u8(3)         // end offsets, hook length
        .u8(4)                     // ratio text value (from 0x9630)
        .u8(5)                     // number offset
        .f32(90.5f)                // played length as float bits (from 0x9930)
        .u8(0x02).u8(0x01)         // tablature position, low byte first
        .u8(9).u8(1).u8(6)         // stem length, forced stem, byte after it
        .u8(8).u8(2)               // chord offset, notehead style
        .u32(20160)                // secondary duration
        .f32(12.0f)                // arpeggio offset
        .u8(0)                     // no attachment
        .u8(99)                    // the byte whose default is 100
        .u8(11).u8(12).u8(1);      // two stored bytes, flags 2 bit 5
    EXPECT_EQ(o, attendu.o);

    Lu lu;
    LitLibre(o, 0x9960, &lu);
    EXPECT_EQ(lu.reste, 0);
    EXPECT_EQ(memcmp(&lu.e, &e, sizeof e), 0);
    EXPECT_EQ(lu.table, nullptr);
}

TEST(ElementNatif, RestStoresItsStemBytesReversedAndReadsBackUnchanged)
{
    EltPortee e = NoteComplete();
    e.hauteur = kHauteurSilence;
    const Octets o = EcritOctets(0x9960, [&] { WriteElement(&e, nullptr, 0); });
    // Pitch..number offset (17 bytes), played length (4), tablature (2).
    ASSERT_GT(o.size(), 26u);
    EXPECT_EQ(o[23], 6);
    EXPECT_EQ(o[24], 1);
    EXPECT_EQ(o[25], 9);
    Lu lu;
    LitLibre(o, 0x9960, &lu);
    EXPECT_EQ(memcmp(&lu.e, &e, sizeof e), 0);
}

TEST(ElementNatif, AttachmentFlagTwoIsKeptAsAnIndexOutsideTheTable)
{
    EltPortee e = NoteComplete();
    e.attributs = kAttributExterne;
    const Octets o = EcritOctets(0x9960, [&] { WriteElement(&e, nullptr, 0); });
    Lu lu;
    LitLibre(o, 0x9960, &lu);
    EXPECT_EQ(lu.e.attributs, kAttributExterne);
    EXPECT_EQ(lu.table, nullptr);
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteElement(&lu.e, nullptr, 0); }), o);
}

TEST(AttributsNatif, AttachmentHasTheGoldenBytes)
{
    const AttributsElement a = AttributsComplets();
    const Octets o = EcritOctets(0x9960, [&] { WriteParamEffet(&a); });
    FluxOctets f;
    f.u8(1).u16(100).u16(2).u16(300).u16(4).u16(5); // family A
    f.u8(0).zeros(8);                               // family B
    f.u8(1).u16(0x8123).u16(40).u16(90);            // trill: kind with bit 15, parameters
    f.u8(0).u16(0).u16(0);                          // ornament
    f.u8(0).u16(64);                                // tremolo
    f.u8(0).u8(0);                                  // flags pair
    f.u8(0).u16(0).u16(0).u16(0).u16(100).u16(0);   // family D (fourth is 100 at creation)
    f.u8(0).zeros(8);                               // family C
    f.u16(150).u8(0).u8(0);                         // lengthening, two bytes written 0
    f.u16(2);                                       // mark count
    // Mark 99: kind, c, a, b, active, stem side, font 0, two u16 bytes,
    // value, its text, text flag, creation byte, second text, three bytes.
    f.u16(99).u8(2).u8(0).u8(0).u8(1).u8(0).u16(0).u16(0).u16(0).u16(5).str("dolce").u16(0).u8(1).str("");
    f.u8(0).u8(0).u8(0);
    // Symbol 1350: no data text above 0x9804.
    f.u16(1350).u8(0).u8(0).u8(0).u8(1).u8(0).u16(0).u16(0).u16(0).u16(0).u16(0).u8(1).str("");
    f.u8(3).u8(0).u8(0);
    for (int k = 0; k < 16; k++) { // figures, eight bytes each
        const ChiffreBasse c = a.chiffres[k];
        f.u8(c.utilise).u8(c.prefixe).u8((uint8_t)c.numero).u8(c.alteration).u8(c.octet5).u8(c.octet6);
        f.u8(c.octets[0]).u8(c.octets[1]);
    }
    f.u8(0).u16(32).u8(32).u8(0).u8(1).u8(1);      // figured-bass settings
    f.u32(0x00030005);                              // kind-0 link start
    f.u8(0x11).u8(0).u16(0).u16(0).u8(0).u8(0).u8(0).u8(0); // its geometry
    f.u32(7);                                       // link end
    f.u8(2 | 4);                                    // style 2, geometry flag
    f.u16(321).u16(3).u16(0).u16(0);                // value, start staff, end staff, geometry value 3
    f.u32(0).u16(0xFFFF).u32(0).u16(0);             // kind-1 links
    f.u16(50).u16(1).u16(1).u16(12).u16(6);         // display settings
    f.u8(0).u8(0).u16(0);                           // bytes after the display settings
    f.u16((uint16_t)-14).u16(8).u16(20).u16(0);     // deviation, arpeggio start, step, reverse
    f.u8(0).u16(0).u16(77).zeros(11);               // byte, value, mark 107 parameter, reserved
    f.u16(0).u16(4).u16(1);                         // arpeggio pair, trill creation value
    f.str("ff");                                    // text
    EXPECT_EQ(o, f.o);

    AttributsElement lu;
    memset(&lu, 0, sizeof lu);
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadParamEffet(nullptr, &lu); }), 0);
    EXPECT_TRUE(AttributsIdentiques(&a, &lu));
    ASSERT_EQ(GetNbMarquesAttributs(&lu), 2);
    EXPECT_STREQ((const char *)((MarqueElement *)*lu.marques)[0].donnees, "dolce");
    EXPECT_STREQ(lu.texte, "ff");
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteParamEffet(&lu); }), o);
    LibereMarquesAttributs(&lu);
    AttributsElement copie = a;
    LibereMarquesAttributs(&copie);
}

TEST(AttributsNatif, OldestWriteVersionStoresTenSevenByteFiguresAndNoText)
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    a.chiffres[0] = ChiffreBasse{1, 0, 5, 2, 0, 0xFF, 3, 0};
    const Octets o = EcritOctets(0x0960, [&] { WriteParamEffet(&a); });
    // 63 bytes before the figures, 10 x 7 figure bytes, 90 bytes after.
    EXPECT_EQ(o.size(), 63u + 70u + 90u);
    EXPECT_EQ(o[63], 1);
    EXPECT_EQ(o[69], 3);
    EXPECT_EQ(o[70], 0); // the second entry starts
    AttributsElement lu;
    EXPECT_EQ(LitOctetsAvec(o, 0x0960, [&] { ReadParamEffet(nullptr, &lu); }), 0);
    EXPECT_EQ(memcmp(&lu, &a, sizeof a), 0);
}

// Written in version w and read back in the same version: the fields each
// version carries come back, the others take their defaults, and the
// reader stops exactly where the writer did.
class VersionsEcriture : public ::testing::TestWithParam<uint16_t> {};

TEST_P(VersionsEcriture, ElementAndAttachmentRoundTrip)
{
    const uint16_t v = GetParam();
    const EltPortee e = NoteComplete();
    AttributsElement a = AttributsComplets();
    MarqueElement large;
    InitMarque(&large, 400); // a kind above one byte
    AjouteCopieMarque(&a, &large);
    const Octets o = EcritElementEtAttributs(v, e, a);
    LibereMarquesAttributs(&a);

    Lu lu;
    LitLibre(o, v, &lu);
    ASSERT_EQ(lu.reste, 0);
    ASSERT_EQ(lu.nb, 1);
    EXPECT_EQ(lu.e.attributs, 0);
    EXPECT_EQ(lu.e.nolet[5], v >= 0x9630 ? 4 : 0);
    EXPECT_EQ(lu.e.octets4[0], v >= 0x9630 ? 11 : 0);
    EXPECT_EQ(lu.e.drapeaux2, v >= 0x9630 ? 0x20 : 0);
    EXPECT_EQ(V(lu.e.longueurJouee), v >= 0x9930 ? 90.5f : 90.0f);
    EXPECT_EQ(V(lu.e.dureeSecondaire), 20160u);
    EXPECT_EQ(lu.e.octet5, 99);
    EXPECT_EQ(lu.e.positionTablature, 0x0102);

    const AttributsElement &r = lu.a();
    EXPECT_EQ(r.parametresA[2], 300);
    EXPECT_EQ(r.genreTrille, 0x0123);
    EXPECT_EQ(r.parametresTrille[0], 1);
    EXPECT_EQ(r.chiffres[0].octets[1], v >= 0x9630 ? 9 : 0);
    EXPECT_EQ(r.chiffres[12].utilise, v >= 0x9930 ? 1 : 0);
    EXPECT_STREQ(r.texte, v >= 0x9630 ? "ff" : "");
    EXPECT_EQ(V(r.coulee.debut.numero), 0x00030005u);
    EXPECT_EQ(r.deviation, -14);
    // The kind above one byte cannot be stored before 0x9940 and is dropped;
    // the old microtonal symbol goes through its old kind.
    ASSERT_EQ(GetNbMarquesAttributs(&r), v >= 0x9940 ? 3 : 2);
    const MarqueElement *m = (const MarqueElement *)*r.marques;
    EXPECT_EQ(m[0].genre, 99);
    EXPECT_STREQ((const char *)m[0].donnees, "dolce");
    EXPECT_EQ(m[1].genre, 1350);
    EXPECT_EQ(m[1].octets2[0], v > 0x9930 ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(AutourDesGardes, VersionsEcriture,
                         ::testing::Values(0x0960, 0x9630, 0x9700, 0x9804, 0x9805, 0x9810, 0x9900,
                                           0x9901, 0x992F, 0x9930, 0x9931, 0x993F, 0x9940, 0x9960),
                         [](const ::testing::TestParamInfo<uint16_t> &i) {
                             char nom[8];
                             snprintf(nom, sizeof nom, "v%04X", i.param);
                             return std::string(nom);
                         });

// A kind-112 mark keeps its text in every version that stores it.
TEST(AttributsNatif, TextMarkOfKind112SurvivesTheVersionsBefore9901)
{
    for (uint16_t v : {0x9805, 0x9810, 0x9901, 0x9960}) {
        AttributsElement a;
        InitAttributsElement(nullptr, &a);
        MarqueElement m;
        InitMarque(&m, 112);
        snprintf((char *)m.donnees, sizeof m.donnees, "%s", "rit.");
        AjouteCopieMarque(&a, &m);
        const Octets o = EcritOctets(v, [&] { WriteParamEffet(&a); });
        LibereMarquesAttributs(&a);
        AttributsElement lu;
        EXPECT_EQ(LitOctetsAvec(o, v, [&] { ReadParamEffet(nullptr, &lu); }), 0) << std::hex << v;
        ASSERT_EQ(GetNbMarquesAttributs(&lu), 1);
        EXPECT_STREQ((const char *)((MarqueElement *)*lu.marques)->donnees, "rit.");
        LibereMarquesAttributs(&lu);
    }
}

TEST(ElementNatif, OldFilesAreCorrectedAsTheyAreRead)
{
    Lu lu;
    LitLibre(ElementAncien(0x0700, -7, 3), 0x0700, &lu);
    ASSERT_EQ(lu.reste, 0);
    EXPECT_EQ(lu.e.hauteur, kHauteurSilence);
    EXPECT_EQ(lu.e.drapeaux, 0x01 | 0x04 | 0x08);
    EXPECT_EQ(lu.e.orthographe, 3);
    EXPECT_EQ(lu.e.nolet[1], 2);              // bit 1 of flags 3 before 0x0800
    EXPECT_EQ(lu.e.nolet[4], 3);              // hook length kept
    EXPECT_EQ(V(lu.e.longueurJouee), 80.0f);
    EXPECT_EQ(V(lu.e.decalageArpege), 12.0f);    // 3 x 4
    EXPECT_EQ(lu.e.octet2, 4);                // a rest stores its stem bytes reversed
    EXPECT_EQ(lu.e.longueurHampe, 0);
    EXPECT_EQ(V(lu.e.dureeSecondaire), 20160u);  // clamped to the duration

    Lu lu2;
    LitLibre(ElementAncien(0x0800, 60, 255), 0x0800, &lu2);
    ASSERT_EQ(lu2.reste, 0);
    EXPECT_EQ(V(lu2.e.decalageArpege), 32767.0f);
    EXPECT_EQ(lu2.e.nolet[1], 0x0F);          // bits 4 and 5 come from 0x0940
    EXPECT_EQ(lu2.e.nolet[4], 5);
    Lu lu3;
    LitLibre(ElementAncien(0x0800, 60, 10), 0x0800, &lu3);
    EXPECT_EQ(V(lu3.e.decalageArpege), 40.0f);
}

TEST(ElementNatif, OldestVersionsEndTheElementEarly)
{
    // 0x0300: pitch, velocity, byte, packed flags, i16 duration in units of
    // 420 ticks, played length; nothing else.
    FluxOctets f;
    f.u8(62).u8(70).u8(9).u8(0x35).u16(96).u16(100);
    Lu lu;
    LitLibre(f.o, 0x0300, &lu);
    ASSERT_EQ(lu.reste, 0);
    EXPECT_EQ(lu.e.hauteur, 62);
    EXPECT_EQ(lu.e.octets1[1], 9);
    EXPECT_EQ(lu.e.drapeaux, 1);
    EXPECT_EQ(lu.e.drapeaux2, 2); // bit 2 of the packed flags
    EXPECT_EQ(lu.e.orthographe, 3);
    EXPECT_EQ(V(lu.e.duree), 96u * 420u);
    EXPECT_EQ(lu.e.positionTablature, 0xFFFF);
    // 0x0200 adds four ignored bytes; the byte of the notehead group is 0.
    f.zeros(4);
    Lu lu2;
    LitLibre(f.o, 0x0200, &lu2);
    EXPECT_EQ(lu2.reste, 0);
    EXPECT_EQ(lu2.e.octets1[1], 0);
}

TEST(ElementNatif, PlayedLengthOfNoneAndOfOldLengthenedNotes)
{
    EltPortee e = NoteComplete();
    e.longueurJouee = 65535.0f;
    Lu lu;
    LitLibre(EcritOctets(0x9960, [&] { WriteElement(&e, nullptr, 0); }), 0x9960, &lu);
    EXPECT_EQ(V(lu.e.longueurJouee), -1.0f);
}

TEST(AttributsNatif, AttachmentsOfOldFilesTakeTheirCorrections)
{
    PorteeQuatreQuatre f;
    (*f.portee)->index = 3;
    AttributsElement a;
    EXPECT_EQ(LitOctetsAvec(AttributsAncien(0x0600), 0x0600, [&] { ReadParamEffet(f.portee, &a); }), 0);
    EXPECT_EQ(a.parametresA[0], 32767);  // negative as i16
    EXPECT_EQ(a.parametresA[2], 400);    // x 4 before 0x0900
    EXPECT_EQ(a.parametresTrille[1], 40);
    EXPECT_EQ(a.parametresTrille[2], 100);
    EXPECT_EQ(a.vitesseOrnement, 20);
    EXPECT_EQ(a.valeurTremolo, 64);
    EXPECT_EQ(a.allongement, 200);
    ASSERT_EQ(GetNbMarquesAttributs(&a), 3); // kinds 0 are dropped
    const MarqueElement *m = (const MarqueElement *)*a.marques;
    EXPECT_EQ(m[0].genre, 1353);
    EXPECT_EQ(m[1].genre, 1351);
    EXPECT_EQ(m[2].genre, 49);
    EXPECT_EQ(a.deviation, 25 + 120); // computed from the old microtonal marks
    EXPECT_EQ(memcmp(&a.chiffres[0], "\0\0\0\0\0\0\0\0", 8), 0); // not in use: cleared
    EXPECT_EQ(a.chiffres[1].numero, 4);
    EXPECT_EQ(a.chiffres[1].octet6, 0xFF);
    EXPECT_EQ(a.reglagesChiffrage, 32);
    EXPECT_EQ(a.reglagesChiffrage2[3], 4);
    EXPECT_EQ(V(a.coulee.debut.numero), 3u * 65536u + 5u);
    EXPECT_EQ(a.coulee.formeFixee, 1);
    EXPECT_EQ(a.coulee.valeur, 12);
    LibereMarquesAttributs(&a);
}

TEST(AttributsNatif, OldLengthenedNoteGetsItsPlayedLengthBack)
{
    Octets o = ElementAncien(0x0700, 60, 0, 1, 400);
    const Octets a = AttributsAncien(0x0700);
    o.insert(o.end(), a.begin(), a.end());
    Lu lu;
    LitLibre(o, 0x0700, &lu);
    ASSERT_EQ(lu.reste, 0);
    ASSERT_EQ(lu.nb, 1);
    EXPECT_EQ(V(lu.e.longueurJouee), 100.0f);
}

TEST(ElementNatif, TruncationAtEveryLengthFailsWithoutLeaks)
{
    AttributsElement a = AttributsComplets();
    const Octets o = EcritElementEtAttributs(0x9960, NoteComplete(), a);
    LibereMarquesAttributs(&a);
    const int32_t avant = NbHandlesUtilises();
    for (size_t n = 0; n < o.size(); n++) {
        Lu lu;
        LitLibre(Octets(o.begin(), o.begin() + (long)n), 0x9960, &lu);
        EXPECT_EQ(lu.reste, -1) << n;
        EXPECT_EQ(lu.table, nullptr) << n;
        EXPECT_EQ(lu.e.attributs, kPasDAttribut) << n;
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(AttributsNatif, HostileMarkCountFailsAtOnce)
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    Octets o = EcritOctets(0x9960, [&] { WriteParamEffet(&a); });
    o[61] = 0x7F; // mark count 32767 with a few hundred bytes left
    o[62] = 0xFF;
    AttributsElement lu;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadParamEffet(nullptr, &lu); }), -1);
    EXPECT_EQ(V(lu.marques), nullptr);
    o[61] = 0xFF; // a negative count is none
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadParamEffet(nullptr, &lu); }), 0);
    EXPECT_EQ(V(lu.marques), nullptr);
}

TEST(ElementNatif, StaffElementTakesASlotAndFillsTheStaffIndexOfItsSlurs)
{
    PorteeQuatreQuatre f;
    (*f.portee)->index = 2;
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    a.coulee.debut.numero = 9;
    const Octets o = EcritElementEtAttributs(0x9960, NoteComplete(), a);
    EltPortee e;
    ASSERT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadElementPortee(f.portee, 0, &e); }), 0);
    ASSERT_EQ((*f.portee)->nbAttributs, 1);
    EXPECT_EQ(e.attributs, 0);
    const AttributsElement *r = (const AttributsElement *)*(*f.portee)->attributs;
    EXPECT_EQ(V(r->coulee.debut.numero), 9u);
    EXPECT_EQ(r->coulee.debut.portee, 2);
    EXPECT_EQ(r->coulee.fin.portee, 2);
}

// A note of a file of version 0x0400: marks, a figure and a slur are
// stored inline and applied through the staff to the element being read.
TEST(ElementNatif, InlineMarksOfOldFilesGoToTheStaffElement)
{
    PorteeQuatreQuatre f;
    (*f.portee)->index = 1;
    AjouteElements(f.portee, {{0, 40320, 0}}); // the place of the element being read
    FluxOctets o;
    o.u8(64).u8(90).u8(0).u8(0).u8(0).u8(0).u8(2).u32(40320).u8(1).u8(1);
    o.u16(100).u8(0xFF).u8(0xFF).u8(0); // played length, tablature, stem-side byte
    o.u8(0).u8(0).u8(0).u8(0);          // stem length, byte, chord offset, notehead
    o.u8(1).u8(8).u8(0x41).u8(0).u32(0); // one mark: kind 8, b 1 and placement 64
    o.u8(1).u8(0xC3);                   // one figure: prefix, -3
    o.u8(0).u32(90000).u16(4);          // secondary duration, slur start 4
    for (int k = 1; k <= 10; k++)
        o.u8(k);                        // old slur geometry
    o.u16(0);                           // no slur end
    EltPortee e;
    ASSERT_EQ(LitOctetsAvec(o.o, 0x0400, [&] { ReadElementPortee(f.portee, 0, &e); }), 0);
    EXPECT_EQ(V(e.dureeSecondaire), 40320u);
    ASSERT_LT(e.attributs, (*f.portee)->nbAttributs);
    const AttributsElement *a = &((const AttributsElement *)*(*f.portee)->attributs)[e.attributs];
    ASSERT_EQ(GetNbMarquesAttributs(a), 1);
    const MarqueElement *m = (const MarqueElement *)*V(a->marques);
    EXPECT_EQ(m->genre, 8);
    EXPECT_EQ(m->octetB, 1);
    EXPECT_EQ(m->placement, 64);
    EXPECT_EQ(a->chiffres[0].utilise, 1);
    EXPECT_EQ(a->chiffres[0].prefixe, 1);
    EXPECT_EQ(a->chiffres[0].numero, -3);
    EXPECT_EQ(V(a->coulee.debut.numero), 4u);
    EXPECT_EQ(a->coulee.debut.portee, 1);
    const LiaisonCoulee &c = a->coulee;
    EXPECT_EQ(c.dxDebut, 1);
    EXPECT_EQ(c.dyDebut, 2);
    EXPECT_EQ(c.positionSommet, 3 * 256 + 4);
    EXPECT_EQ(c.hauteurSommet, 5 * 256 + 6);
    EXPECT_EQ(c.epaisseur, 7);
    EXPECT_EQ(c.reserve, 8);
    EXPECT_EQ(c.dxFin, 9);
    EXPECT_EQ(c.dyFin, 10);
}

// Before 0x9820 a whole-bar rest loses its chord offset.
TEST(ElementNatif, WholeBarRestOfOldFilesLosesItsChordOffset)
{
    for (uint32_t duree : {161280u, 80640u}) {
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, {{kHauteurBlanc, 161280, 0}, {0, 0, 0}});
        EltPortee e = NoteComplete();
        e.hauteur = kHauteurSilence;
        e.duree = duree;
        e.dureeSecondaire = 0;
        const Octets o = EcritOctets(0x9810, [&] { WriteElement(&e, nullptr, 0); });
        EltPortee lu;
        ASSERT_EQ(LitOctetsAvec(o, 0x9810, [&] { ReadElementPortee(f.portee, 1, &lu); }), 0);
        EXPECT_EQ(lu.decalageAccord, duree == 161280u ? 0 : 8) << duree;
    }
}

} // namespace

}  // namespace bre_codec_elements_test
