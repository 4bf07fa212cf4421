// Jump-mark and accompaniment-definition codings: conversions of older
// versions, the bounded mark text, and the note bytes of definitions.
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "TemplatesSon.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"

#include <gtest/gtest.h>

namespace bre_codecs_partition_test {

namespace {

// Gives the stored fields values that mostly differ from one another, so that two swapped fields
// show up in the bytes. Negative values (-3, -7) check the sign. compteur and selectionne stay 0
// from the initialiser; a test that needs them sets them itself.
Renvoi UnRenvoi(int32_t genre)
{
    Renvoi r = {};
    r.mesure = 5;
    r.position = -3;
    r.styleBarre = 8;
    r.genre = genre;
    r.cible = 9;
    r.decalageH = -7;
    r.decalageV = 5;
    r.armement = 2;
    r.condition = 3;
    r.nombre = 4;
    r.couleur = 6;
    r.style.police = 20;
    r.style.face = 2;
    r.style.taille = 12;
    r.passages[3] = 1;
    snprintf(r.texte, sizeof r.texte, "%s", "D.C.");
    return r;
}

TEST(RenvoiNatif, WritesTheStoredFormByteForByteAndReadsItBack)
{
    Renvoi r = UnRenvoi(kRenvoiDaCapo);
    // These two are set to non-zero only to show that they never reach the bytes: the record read
    // back, where both are 0, must encode to the same o.
    r.compteur = 7;
    r.selectionne = 1;
    const Octets o = EcritOctets(0x0960, [&] { EcritRenvoi(&r); });
    // bar, position, style; "D.C." and 0; the text style; offsets, kind,
    // target, arming, condition, count; 16 pass bytes; colour byte.
    const Octets attendu = {0x00, 0x05, 0xFF, 0xFD, 0x00, 0x08, 'D', '.', 'C', '.', 0x00};
    ASSERT_GT(o.size(), attendu.size());
    EXPECT_EQ(Octets(o.begin(), o.begin() + (long)attendu.size()), attendu);
    // The tail is compared from the end because the text style in between is not spelled out here.
    // 0xFFF9 is -7, the kind Da Capo is 3, and passages[3] is the fourth of the sixteen pass
    // bytes.
    const Octets fin = {0xFF, 0xF9, 0x00, 0x05, 0x00, 0x03, 0x00, 0x09, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,
                        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x06};
    EXPECT_EQ(Octets(o.end() - (long)fin.size(), o.end()), fin);

    Renvoi lu = {};
    // A leftover count in the destination shows that the reader clears the field itself and does
    // not rely on a zeroed record.
    lu.compteur = 3;
    EXPECT_EQ(LitOctetsAvec(o, 0x0960, [&] { LitRenvoi(&lu); }), 0);
    r.compteur = 0;
    r.selectionne = 0;
    // memcmp also covers the bytes of texte after its terminator, so the match depends on both
    // records starting zeroed and on the reader leaving nothing behind the text.
    EXPECT_EQ(memcmp(&lu, &r, sizeof r), 0) << "every stored field back, run-time fields cleared";
    EXPECT_EQ(EcritOctets(0x0960, [&] { EcritRenvoi(&lu); }), o);
}

TEST(RenvoiNatif, OlderVersionsAreBroughtUpToDate)
{
    // Up to version 2127 (0x084F) a Da Capo is a go-to-bar mark with target 0.
    const Renvoi r = UnRenvoi(kRenvoiDaCapo);
    // Each pair of versions holds the last one that is converted and the first one that is not. At
    // 0x084F the target 9 comes back as 0 with the kind changed; at 0x0850 both come back as
    // given.
    for (uint16_t version : {0x084F, 0x0850}) {
        const Octets o = EcritOctets(version, [&] { EcritRenvoi(&r); });
        Renvoi lu = {};
        LitOctetsAvec(o, version, [&] { LitRenvoi(&lu); });
        // The unary plus passes EXPECT_EQ a promoted copy instead of a reference to the field, and
        // makes a small integer print as a number.
        EXPECT_EQ(+lu.genre, version == 0x084F ? kRenvoiAllerMesure : kRenvoiDaCapo) << version;
        EXPECT_EQ(+lu.cible, version == 0x084F ? 0 : 9) << version;
    }
    // Up to 2369 (0x0941) a volta end whose vertical offset is -1 or more
    // gets -2.
    const Renvoi r12 = UnRenvoi(kRenvoiFinVolta);
    // The helper's offset of 5 is above the -1 limit, so it becomes -2 at 0x0941 and stays 5 at
    // 0x0942.
    for (uint16_t version : {0x0941, 0x0942}) {
        const Octets b = EcritOctets(version, [&] { EcritRenvoi(&r12); });
        Renvoi l = {};
        LitOctetsAvec(b, version, [&] { LitRenvoi(&l); });
        EXPECT_EQ(l.decalageV, version == 0x0941 ? -2 : 5) << version;
    }
    // Before 1936 (0x0790) no colour byte is stored.
    const Octets sansCouleur = EcritOctets(0x0780, [&] { EcritRenvoi(&r); });
    Renvoi l = {};
    // The last byte is cut off before reading. A result of 0 means that the reader used exactly
    // the bytes that remain, and couleur stays 0 although r holds 6.
    EXPECT_EQ(LitOctetsAvec(Octets(sansCouleur.begin(), sansCouleur.end() - 1), 0x0780, [&] { LitRenvoi(&l); }), 0);
    EXPECT_EQ(l.couleur, 0);
}

TEST(RenvoiNatif, NegativeBarReadsAsZeroAndLongTextsStayInStep)
{
    Renvoi r = UnRenvoi(1);
    r.mesure = -3;
    Octets o = EcritOctets(0, [&] { EcritRenvoi(&r); });
    // Lengthen the text to 300 bytes: the field keeps 127, the rest is skipped.
    const size_t debutTexte = 6;
    // The text starts after three 16-bit fields, hence offset 6. The 296 added bytes go in front
    // of "D.C.", giving 296 + 4 = 300 before the terminator, which stays in place.
    o.insert(o.begin() + (long)debutTexte, 296, 'x');
    Renvoi lu = {};
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { LitRenvoi(&lu); }), 0);
    EXPECT_EQ((int)lu.mesure, 0);
    EXPECT_EQ(strlen(lu.texte), (size_t)kTailleTexteRenvoi - 1);
    EXPECT_EQ((int32_t)lu.genre, 1);
    EXPECT_EQ(lu.nombre, 4) << "the fields after the text are read in step";
    // A text cut by the end of the data ends the data.
    const Octets coupe(o.begin(), o.begin() + 40);
    // Forty bytes hold the 6 fixed ones and 34 of text with no terminator, so the search for the
    // end of the text runs out of data and the result is -1.
    EXPECT_EQ(LitOctetsAvec(coupe, 0, [&] { LitRenvoi(&lu); }), -1);
}

TEST(DefinitionsNatif, NoteBytesFollowTheValueAndTheVersion)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    Handle h = NewHandleMemClear(2 * sizeof(DefinitionAccordeon), TELO_FOURCC('A', 'c', 'c', ' '));
    // d points into the handle's block, so it is used up before the handle is given to the score
    // and other calls are made.
    DefinitionAccordeon *d = (DefinitionAccordeon *)*h;
    snprintf(d[0].nom, sizeof d[0].nom, "%s", "Valse");
    d[1].reglage.s4 = 3;
    d[1].reglage.s5 = 7;
    (*partition)->definitions = h;
    (*partition)->nbDefinitions = 2;
    const Octets courant = EcritOctets(0, [&] { WriteAccordeons(partition); });
    const Octets ancien = EcritOctets(0x9930, [&] { WriteAccordeons(partition); });
    // One more byte for the second definition from 0x9940 on: 3 then 7.
    EXPECT_EQ(courant.size(), ancien.size() + 1);
    // The second definition's note bytes sit just before the last two bytes of the stream. The
    // size differs by one byte, not two, because the first definition, whose s4 is 0, takes no
    // extra byte.
    EXPECT_EQ(Octets(courant.end() - 4, courant.end() - 2), (Octets{3, 7}));
    int16_t n = 0;
    Handle lues = nullptr;
    EXPECT_EQ(LitOctetsAvec(courant, 0, [&] { lues = ReadAccordeons(partition, &n); }), 0);
    ASSERT_NE(lues, nullptr);
    ASSERT_EQ(n, 2);
    const DefinitionAccordeon *l = (const DefinitionAccordeon *)*lues;
    EXPECT_STREQ(l[0].nom, "Valse");
    EXPECT_EQ((int)l[1].reglage.s4, 3);
    EXPECT_EQ((int)l[1].reglage.s5, 7);
    // The list read back belongs to the test and is released here, whereas h hangs on the score
    // and is not released separately.
    LibereMotifsAccompagnement(lues);
    DisposePartition(partition);
}

TEST(ListeAccordsNatif, FilteredListKeepsOneFretboardAndReadsBack)
{
    Handle liste = NewHandleMemClear(3 * sizeof(AccordGuitare), TELO_FOURCC('T', '1', '3', '7'));
    AccordGuitare *a = (AccordGuitare *)*liste;
    // Entries 0 and 2 match the filter value 12 and entry 1 does not. The second entry read back
    // is therefore the original third: name "Am2" and finger value 40 + 2 = 42.
    const int32_t manches[3] = {12, 3, 12};
    for (int i = 0; i < 3; i++) {
        a[i].def.Nom = manches[i];
        a[i].def.Cinquieme = -1;
        a[i].def.Renversement = 5;
        a[i].def.Octave = 4;
        a[i].fingerCount = 2;
        a[i].fingers[1].toString = (int8_t)(40 + i);
        snprintf(a[i].def.nom, sizeof a[i].def.nom, "Am%d", i);
    }
    const Octets o = EcritOctets(0, [&] { WriteListeAccordsFiltree(liste, 12); });
    // Sub-version 0x0200, count 2, a 0 byte and the language flag.
    EXPECT_EQ(Octets(o.begin(), o.begin() + 6), (Octets{0x02, 0x00, 0, 2, 0, 0}));
    EXPECT_EQ(Octets(o.end() - 2, o.end()), (Octets{0x01, 0x00}));
    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { lue = LitListeAccordsGuitare(); }), 0);
    ASSERT_NE(lue, nullptr);
    // The list carries no separate count once in memory, so the size of the handle tells how many
    // entries were kept.
    ASSERT_EQ(GetTailleHandle(lue), (Size)(2 * sizeof(AccordGuitare)));
    const AccordGuitare *l = (const AccordGuitare *)*lue;
    EXPECT_STREQ(l[1].def.nom, "Am2");
    EXPECT_EQ((int)l[1].def.Cinquieme, -1);
    EXPECT_EQ((int)l[1].def.Renversement, 5);
    EXPECT_EQ((int)l[1].fingers[1].toString, 42);
    DisposeHandleMem(lue);

    // A wrong trailer drops the list.
    Octets faux = o;
    // The trailer becomes 0x0101 instead of 0x0100 while all entries stay valid, and the reader
    // must still return null. Nothing is left to dispose of but the source list.
    faux.back() = 0x01;
    LitOctetsAvec(faux, 0, [&] { lue = LitListeAccordsGuitare(); });
    EXPECT_EQ(lue, nullptr);
    DisposeHandleMem(liste);
}

// A definition of a 0x0200 file: name "Old", the play byte 0 (its row muted),
// d1 = 1, a setting sub-record without pattern, d2 = 2, then two ranges
// (1 to 3, and 5 to 9000 kept to 7998) and one range whose start exceeds
// its end.
Octets DefinitionAncienne()
{
    // The 0xEE runs are filler that the reader has to step over. If it skipped a wrong number of
    // bytes, 0xEE would land in a checked field or in the range count.
    Octets o = {3, 'O', 'l', 'd', 0, 0, 1};
    o.insert(o.end(), {0, 4, 0, 0, 0, 5, 6, 0}); // s1, no pattern, s2, s3, t
    o.insert(o.end(), 6, 0xEE);                   // end of the old sub-record
    o.insert(o.end(), 2, 0xEE);
    o.insert(o.end(), {0, 2});
    o.insert(o.end(), 10, 0xEE);
    // Count 3, then the pairs 1-3, 5-9000 (0x2328) and 9-8.
    o.insert(o.end(), {0, 3, 0, 1, 0, 3, 0, 5, 0x23, 0x28, 0, 9, 0, 8});
    o.insert(o.end(), 6, 0xEE);
    return o;
}

// Reads the old record into slot 1, not 0, so that the row number taken from the slot can be told
// apart from a zeroed field.
TEST(DefinitionsNatif, OldDefinitionsAddTheirRangesToTheScoresAccompanimentBand)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    // The score must start without a band; the one found after the read was then created by the
    // read itself.
    ASSERT_EQ((*partition)->rythmeAccordeon, nullptr);
    Handle h = NewHandleMemClear(2 * sizeof(DefinitionAccordeon), TELO_FOURCC('A', 'c', 'c', ' '));
    Boolean ok = false;
    // A result of 0 proves that the whole record was consumed, including the six filler bytes
    // after the ranges.
    EXPECT_EQ(LitOctetsAvec(DefinitionAncienne(), 0x0200, [&] { ok = LitDefinitionAccordeon(partition, h, 1); }), 0);
    EXPECT_TRUE(ok);
    const DefinitionAccordeon d = ((const DefinitionAccordeon *)*h)[1];
    EXPECT_STREQ(d.nom, "Old");
    EXPECT_EQ(+d.d1, 1);
    EXPECT_EQ(+d.d2, 2);
    EXPECT_EQ(+d.reglage.s1, 4);
    EXPECT_EQ(+d.reglage.s2, 5);
    BandeHdl bande = (*partition)->rythmeAccordeon;
    ASSERT_NE(bande, nullptr);
    // Three ranges are stored but two arrive, as 9 to 8 is dropped.
    ASSERT_EQ(+(*bande)->nbPlages, 2);
    const PlageBande *p = GetPlagesBande(bande);
    EXPECT_EQ(+p[0].premiereMesure, 1);
    EXPECT_EQ(+p[0].derniereMesure, 3);
    EXPECT_EQ(+p[1].premiereMesure, 5);
    EXPECT_EQ(+p[1].derniereMesure, 7998);
    EXPECT_EQ(+p[1].ligne, 1);
    EXPECT_EQ(+p[1].valeur, 1);
    // The play byte 0 turns into a mute flag of 1 on row 1, and row 0 must stay untouched.
    EXPECT_EQ(+(*bande)->lignesMuettes[1], 1);
    EXPECT_EQ(+(*bande)->lignesMuettes[0], 0);
    // h was never attached to the score, so it is released on its own.
    LibereMotifsAccompagnement(h);
    DisposePartition(partition);
}

TEST(ListeAccordsNatif, WholeListAndEnvelopeGroupKeepTheirFields)
{
    Handle liste = NewHandleMemClear(2 * sizeof(AccordGuitare), TELO_FOURCC('T', '1', '3', '7'));
    AccordGuitare *a = (AccordGuitare *)*liste;
    a[0].def.Nom = 1;
    a[1].def.Nom = 2;
    snprintf(a[1].def.nom, sizeof a[1].def.nom, "%s", "G7");
    a[1].def.Octave = 3;
    const Octets o = EcritOctets(0, [&] { EXPECT_TRUE(EcritListeAccordsGuitare(liste)); });
    EXPECT_EQ(Octets(o.begin(), o.begin() + 4), (Octets{0x02, 0x00, 0, 2}));
    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { lue = LitListeAccordsGuitare(); }), 0);
    ASSERT_NE(lue, nullptr);
    EXPECT_STREQ(((const AccordGuitare *)*lue)[1].def.nom, "G7");
    DisposeHandleMem(lue);
    DisposeHandleMem(liste);

    GroupeEnveloppe g = {};
    // One byte, then three big-endian 32-bit values. The middle one has all bits set, which checks
    // that it comes back whole as an unsigned number.
    const Octets e = {7, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(LitOctetsAvec(e, 0, [&] { EXPECT_TRUE(LitGroupeEnveloppe(&g)); }), 0);
    EXPECT_EQ(+g.octet, 7);
    EXPECT_EQ(+g.valeurs[0], 1u);
    EXPECT_EQ(+g.valeurs[1], 0xFFFFFFFFu);
    EXPECT_EQ(+g.valeurs[2], 0x12345678u);
}

} // namespace

}  // namespace bre_codecs_partition_test
