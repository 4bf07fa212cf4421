// Jump-mark and accompaniment-definition codings: conversions of older
// versions, the bounded mark text, and the note bytes of definitions.
#include "BREPOBJ.h"
#include "BreCodecsPartition.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fields get distinct non-zero values, so a value lost or swapped on the way through a file shows
// up in the tests. Only the kind is a parameter, because the conversions for older versions depend
// on it.
Renvoi UnRenvoi(int32_t genre)
{
    Renvoi r = {};
    r.mesure = 5;
    r.valeur1 = -3;
    r.genre = genre;
    r.reglage = 9;
    r.reglages[1] = 5;
    r.style.taille = 12;
    r.drapeaux[3] = 1;
    snprintf(r.texte, sizeof r.texte, "%s", "D.C.");
    return r;
}

TEST(RenvoiNatif, RoundTripAndOlderConversions)
{
    const Renvoi r = UnRenvoi(3);
    // The version given to the writer must also be given to the reader, since the layout and the
    // conversions both follow it.
    const Octets o = EcritOctets(0x0960, [&] { WriteRenvoi(&r); });
    Renvoi lu = {};
    EXPECT_EQ(LitOctetsAvec(o, 0x0960, [&] { ReadRenvoi(&lu); }), 0);
    EXPECT_EQ((int32_t)lu.genre, 3);
    EXPECT_EQ((int32_t)lu.valeur1, -3);
    EXPECT_STREQ(lu.texte, "D.C.");
    EXPECT_EQ((int)lu.drapeaux[3], 1);

    // Kind 3 of a file of 0x0800 becomes kind 2 with its setting cleared.
    const Octets o800 = EcritOctets(0x0800, [&] { WriteRenvoi(&r); });
    Renvoi ancien = {};
    LitOctetsAvec(o800, 0x0800, [&] { ReadRenvoi(&ancien); });
    EXPECT_EQ((int32_t)ancien.genre, 2);
    EXPECT_EQ((int)ancien.reglage, 0);

    // Kind 12 before 0x0942 takes -2 in its second setting.
    const Renvoi r12 = UnRenvoi(12);
    for (uint16_t version : {0x0900, 0x0960}) {
        const Octets b = EcritOctets(version, [&] { WriteRenvoi(&r12); });
        Renvoi l = {};
        LitOctetsAvec(b, version, [&] { ReadRenvoi(&l); });
        // The field reads back unsigned, so -2 appears as 0xFFFE; at 0x0960 the 5 from UnRenvoi
        // comes through unchanged.
        EXPECT_EQ((int)l.reglages[1], version == 0x0900 ? 0xFFFE : 5);
    }
}

TEST(RenvoiNatif, NegativeBarReadsAsZeroAndLongTextsStayInStep)
{
    Renvoi r = UnRenvoi(1);
    // Stored in 16 bits, -3 is 0xFFFD; the reader takes it as negative and gives bar 0 instead of
    // bar 65533.
    r.mesure = (uint16_t)-3;
    Octets o = EcritOctets(0, [&] { WriteRenvoi(&r); });
    // Lengthen the text to 300 bytes: the field keeps 127, the rest is skipped.
    const size_t debutTexte = 6;
    // The 296 added characters go in front of the 4 of "D.C.", which makes 300. No length is
    // patched, so the reader has to find the end of the text from the bytes themselves.
    o.insert(o.begin() + (long)debutTexte, 296, 'x');
    Renvoi lu = {};
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { ReadRenvoi(&lu); }), 0);
    EXPECT_EQ((int)lu.mesure, 0);
    EXPECT_EQ(strlen(lu.texte), (size_t)kTailleTexteRenvoi - 1);
    // The 173 characters beyond the 127 kept must not spill into the other fields.
    EXPECT_EQ((int32_t)lu.genre, 1);
    // A text cut by the end of the data ends the data.
    const Octets coupe(o.begin(), o.begin() + 40);
    // Forty bytes leave 34 characters of text after the first 6 bytes and no end mark, so the read
    // gives -1.
    EXPECT_EQ(LitOctetsAvec(coupe, 0, [&] { ReadRenvoi(&lu); }), -1);
}

TEST(DefinitionsNatif, NoteBytesFollowTheValueAndTheVersion)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    Handle h = NewHandleMemClear(2 * sizeof(DefinitionAccordeon), TELO_FOURCC('A', 'c', 'c', ' '));
    DefinitionAccordeon *d = (DefinitionAccordeon *)*h;
    snprintf(d[0].nom, sizeof d[0].nom, "%s", "Valse");
    // The first definition keeps s4 at 0 and the second has 3. The sizes compared below differ by
    // a single byte, so the version adds nothing for a definition whose s4 is 0.
    d[1].reglage.s4 = 3;
    d[1].reglage.s5 = 7;
    (*partition)->definitions = h;
    (*partition)->nbDefinitions = 2;
    const Octets courant = EcritOctets(0, [&] { WriteAccordeons(partition); });
    const Octets ancien = EcritOctets(0x9930, [&] { WriteAccordeons(partition); });
    // One more byte for the second definition from 0x9940 on: 3 then 7.
    EXPECT_EQ(courant.size(), ancien.size() + 1);
    // The two note bytes sit just before the last two bytes of the data, hence the range from end
    // - 4 to end - 2.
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
    // The list read back is held by this test alone, so it needs its own release, with the count
    // the reader returned.
    DisposeListeDefinitions(lues, n);
    DisposePartition(partition);
}

TEST(ListeAccordsNatif, FilteredListKeepsOneFretboardAndReadsBack)
{
    Handle liste = NewHandleMemClear(3 * sizeof(AccordGuitare), TELO_FOURCC('T', '1', '3', '7'));
    AccordGuitare *a = (AccordGuitare *)*liste;
    // Filtering on 12 keeps entries 0 and 2. The second entry read back is therefore the third one
    // written, with name "Am2" and 40 + 2 = 42 in its triple.
    const int32_t manches[3] = {12, 3, 12};
    for (int i = 0; i < 3; i++) {
        a[i].manche = manches[i];
        a[i].valeurs[2] = -1;
        a[i].valeur = 5;
        a[i].compte = 4;
        // Two triples are declared so that triples[1], checked after reading, lies within the
        // count.
        a[i].nbTriples = 2;
        a[i].triples[1][2] = (uint8_t)(40 + i);
        snprintf(a[i].nom, sizeof a[i].nom, "Am%d", i);
    }
    const Octets o = EcritOctets(0, [&] { WriteListeAccordsFiltree(liste, 12); });
    // Sub-version 0x0200, count 2, a 0 byte and the language flag.
    EXPECT_EQ(Octets(o.begin(), o.begin() + 6), (Octets{0x02, 0x00, 0, 2, 0, 0}));
    EXPECT_EQ(Octets(o.end() - 2, o.end()), (Octets{0x01, 0x00}));
    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { lue = LitListeAccordsGuitare(); }), 0);
    ASSERT_NE(lue, nullptr);
    // The size of the handle gives the number of entries, so it must be exactly two records.
    ASSERT_EQ(GetTailleHandle(lue), (Size)(2 * sizeof(AccordGuitare)));
    const AccordGuitare *l = (const AccordGuitare *)*lue;
    EXPECT_STREQ(l[1].nom, "Am2");
    EXPECT_EQ((int)l[1].valeurs[2], -1);
    EXPECT_EQ((int)l[1].valeur, 5);
    EXPECT_EQ((int)l[1].triples[1][2], 42);
    DisposeHandleMem(lue);

    // A wrong trailer drops the list.
    Octets faux = o;
    // Only the last byte changes, turning the trailer 01 00 into 01 01; the entries before it stay
    // valid, yet no partial list is returned.
    faux.back() = 0x01;
    LitOctetsAvec(faux, 0, [&] { lue = LitListeAccordsGuitare(); });
    EXPECT_EQ(lue, nullptr);
    DisposeHandleMem(liste);
}

} // namespace
