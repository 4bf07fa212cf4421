// Rhythm patterns of a score: adding with instruments, default names, deep
// copies with the score, and the strum-rhythm list of the native score file
// (round trips in every saveable version, hostile counts, truncation).
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BrePartitionNatif.h"
#include "SINSTRUM.h"
#include "ElementsNatifTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace sgstryth_test {

namespace {

// Returns a copy, so gtest's comparison macros, which take their arguments by const reference,
// bind to a temporary and not to the field inside the handle's block.
template <typename T> T V(T v) { return v; }

// The reference points into the block behind the list handle, so take it anew after a call that
// can resize the list. The index is not checked.
RythmeGuitare &Rythme(PartitionHdl p, int16_t i) { return ((RythmeGuitare *)*(*p)->rythmesGuitare)[i]; }

// Goes through two handles, the score's pattern list and then the pattern's own track list, so a
// reference from here is tied to both blocks.
PisteRythme &Piste(PartitionHdl p, int16_t i, int16_t k) { return ((PisteRythme *)*Rythme(p, i).pistes)[k]; }

// Appends a track of `n` quarter notes for an instrument; the first note
// carries an accent mark in the track's own attachment table.
void AjoutePiste(PartitionHdl p, int16_t i, int16_t instrument, const char *nom, int32_t n)
{
    const int16_t k = AjoutePisteRythme((*p)->rythmesGuitare, i);
    // A fatal assertion leaves only this helper; the calling test runs on, without the track.
    ASSERT_GE(k, 0);
    Handle elements = NewHandleMem((Size)n * (Size)sizeof(EltPortee), TELO_FOURCC('T', '1', '4', '8'));
    // Pitches climb from 40, so element 3 holds 43, which the file round trip checks. The int8_t
    // cast keeps them in range up to 88 notes, the last being 127.
    for (int32_t j = 0; j < n; j++)
        InitElement(&((EltPortee *)*elements)[j], (int8_t)(40 + j), 40320);
    Handle table = nullptr;
    int16_t nb = 0;
    // With no notes the table stays null and its count 0, while the element handle is still
    // requested with a size of zero bytes.
    if (n > 0) {
        const int16_t slot = AlloueAttributsDansTable(&table, &nb);
        AttributsElement *a = &((AttributsElement *)*table)[slot];
        // Genre 14 is the mark that the native file test looks for after reading back.
        AjouteMarqueVide(a, 14);
        ((EltPortee *)*elements)[0].attributs = (uint16_t)slot;
    }
    // The track is looked up only once its blocks are built, so no reference into the list is held
    // across the allocations above.
    PisteRythme &piste = Piste(p, i, k);
    snprintf(piste.nom, sizeof piste.nom, "%s", nom);
    piste.instrument = instrument;
    // From here the track owns both handles; they are released with the score, which the handle
    // counts in the tests below confirm.
    piste.elements = elements;
    piste.nbElements = n;
    piste.attributs = table;
    piste.nbAttributs = (uint16_t)nb;
}

// The new pattern takes the union of the instruments in the existing patterns, in order of first
// appearance. Patterns with 3, 1 and then 3, 5 give 3, 1, 5, and instrument 3 keeps its first
// name, "Guitare", not "Autre".
TEST(RythmesGuitare, NewPatternWithInstrumentsGetsOneEmptyTrackPerInstrument)
{
    PartitionHdl p = PartitionAvecMesures({{3, 4}, {4, 4}});
    ASSERT_EQ(AjouteRythmeGuitare(p, false), 0);
    AjoutePiste(p, 0, 3, "Guitare", 2);
    AjoutePiste(p, 0, 1, "Basse", 1);
    ASSERT_EQ(AjouteRythmeGuitare(p, false), 1);
    AjoutePiste(p, 1, 3, "Autre", 1);
    AjoutePiste(p, 1, 5, "Batterie", 0);
    ASSERT_EQ(AjouteRythmeGuitare(p, true), 2);
    EXPECT_EQ((*p)->nbRythmesGuitare, 3);
    const RythmeGuitare &r = Rythme(p, 2);
    EXPECT_EQ(r.nbMesures, 1);
    // The signature comes from the score's first bar, 3/4, and not from the 4/4 bar after it.
    EXPECT_EQ(r.numerateur, 3);
    EXPECT_EQ(r.denominateur, 4);
    ASSERT_EQ(r.nbPistes, 3);
    const int16_t attendus[] = {3, 1, 5};
    const char *noms[] = {"Guitare", "Basse", "Batterie"};
    for (int16_t k = 0; k < 3; k++) {
        EXPECT_EQ(Piste(p, 2, k).instrument, attendus[k]);
        EXPECT_STREQ(Piste(p, 2, k).nom, noms[k]);
        EXPECT_EQ(V(Piste(p, 2, k).nbElements), 0);
        // An empty track still has an element handle, so a null handle is not the sign of zero
        // notes.
        EXPECT_NE(V(Piste(p, 2, k).elements), nullptr);
    }
    // Instrument 5 appears only on tracks without notes, and that is enough for it to count as
    // used.
    EXPECT_TRUE(IsInstrumentUtiliseParRythmes(p, 5));
    EXPECT_FALSE(IsInstrumentUtiliseParRythmes(p, 2));
    DisposePartition(p);
}

// An empty name asks for a default one, and the search starts at the number of patterns. With
// three patterns "Ryt 3" is taken, "RYT 4" blocks "Ryt 4" because case is ignored, and "Ryt 5" is
// the result.
TEST(RythmesGuitare, DefaultNameIsTheFirstFreeFromTheCount)
{
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    for (int k = 0; k < 3; k++)
        AjouteRythmeGuitare(p, false);
    NommeRythmeGuitare(p, 0, "Ryt 3");
    NommeRythmeGuitare(p, 1, "RYT 4");
    NommeRythmeGuitare(p, 2, "");
    EXPECT_STREQ(Rythme(p, 2).nom, "Ryt 5");
    EXPECT_EQ(ChercheRythmeGuitare(p, "ryt 4"), 1);
    EXPECT_EQ(ChercheRythmeGuitare(p, "Ryt 6"), -1);
    DisposePartition(p);
}

TEST(RythmesGuitare, DeletingAPatternDropsItsRangesAndRenumbersTheLaterOnes)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl p = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}});
    for (const char *nom : {"A", "B", "C"})
        NommeRythmeGuitare(p, AjouteRythmeGuitare(p, false), nom);
    AjoutePiste(p, 1, 0, "Kit", 2);
    // The band may not exist yet on a new score, so it is created and attached to the score, which
    // then frees it.
    BandeHdl bande = (*p)->rythmeSecondaire;
    if (!bande)
        bande = (*p)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
    ASSERT_NE(bande, nullptr);
    // Bars 0..3 name patterns 0, 1, 2 and 1.
    for (int16_t m = 0; m < 4; m++)
        ASSERT_GE(AjoutePlageBande(bande, -1, 0, m, m, (int16_t)(m == 3 ? 1 : m)), 0);
    EXPECT_TRUE(IsRythmeUtilise(p, 1));

    // Bars 1 and 3 name pattern 1 and lose their ranges; bar 2 named pattern 2 and must now say 1,
    // or it would point past the end of the shortened list.
    SupprimeRythmeGuitare(p, 1);
    ASSERT_EQ((*p)->nbRythmesGuitare, 2);
    EXPECT_STREQ(Rythme(p, 0).nom, "A");
    EXPECT_STREQ(Rythme(p, 1).nom, "C");
    ASSERT_EQ((*bande)->nbPlages, 2) << "the two ranges naming the deleted pattern go";
    for (int16_t i = 0; i < 2; i++) {
        const PlageBande plage = GetPlagesBande(bande)[i];
        EXPECT_EQ(plage.valeur, plage.premiereMesure == 0 ? 0 : 1) << "bar " << plage.premiereMesure;
        EXPECT_NE(plage.premiereMesure, 1);
    }
    // Index 1 now stands for "C", still named by bar 2, while index 2 no longer exists and must
    // read as unused.
    EXPECT_TRUE(IsRythmeUtilise(p, 1));
    EXPECT_FALSE(IsRythmeUtilise(p, 2));

    SupprimeRythmeGuitare(p, 5);   // no such pattern: nothing changes
    EXPECT_EQ((*p)->nbRythmesGuitare, 2);
    // The first call removes "A" and renumbers "C" from 1 to 0, so deleting index 0 again removes
    // the last pattern and the last range.
    SupprimeRythmeGuitare(p, 0);
    SupprimeRythmeGuitare(p, 0);
    EXPECT_EQ((*p)->nbRythmesGuitare, 0);
    EXPECT_EQ(GetTailleHandle((*p)->rythmesGuitare), 0);
    EXPECT_EQ((*bande)->nbPlages, 0);
    EXPECT_FALSE(IsRythmeUtilise(p, 0));
    DisposePartition(p);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(RythmesGuitare, CopiesAreDeepAndEverythingIsFreedWithTheScore)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    AjouteRythmeGuitare(p, false);
    AjoutePiste(p, 0, 0, "Guitare", 3);
    // The copy is made within the same score and lands at index 1. Changing a pitch in it must
    // leave the source at 40.
    ASSERT_EQ(DupliqueRythmeGuitare(p, p, 0), 1);
    ((EltPortee *)*V(Piste(p, 1, 0).elements))[0].hauteur = 90;
    EXPECT_EQ(((EltPortee *)*V(Piste(p, 0, 0).elements))[0].hauteur, 40);
    EXPECT_NE(V(Piste(p, 1, 0).attributs), V(Piste(p, 0, 0).attributs));

    PartitionHdl copie = DupliquePartition(p, kToutesParties);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ((*copie)->nbRythmesGuitare, 2);
    EXPECT_NE(V(Piste(copie, 0, 0).elements), V(Piste(p, 0, 0).elements));
    const AttributsElement *a = (const AttributsElement *)*V(Piste(copie, 0, 0).attributs);
    EXPECT_EQ(GetNbMarquesAttributs(a), 1);
    // The marks hang from a handle inside the attachment entry, so copying the table's bytes alone
    // would leave both scores sharing them.
    EXPECT_NE(V(a->marques), V(((const AttributsElement *)*V(Piste(p, 0, 0).attributs))->marques));
    // The original goes first while the copy still lives; a handle shared by the two would then be
    // released twice.
    DisposePartition(p);
    DisposePartition(copie);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(RythmesGuitare, ZeroTimeSignatureSettingsReadAsFour)
{
    // In order: the view byte 7, the name as a length and its letter, then big-endian 16-bit
    // values for 2 bars, numerator 0, denominator 0 and no tracks.
    Octets o = {7, 1, 'R', 0, 2, 0, 0, 0, 0, 0, 0};
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    AjouteRythmeGuitare(p, false);
    int32_t resultat = 0;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { resultat = ReadRythmeGuitare((*p)->rythmesGuitare, 0); }), 0);
    EXPECT_EQ(resultat, 1);
    EXPECT_EQ(Rythme(p, 0).vueBatterie, 7);
    EXPECT_STREQ(Rythme(p, 0).nom, "R");
    EXPECT_EQ(Rythme(p, 0).nbMesures, 2);
    EXPECT_EQ(Rythme(p, 0).numerateur, 4);
    EXPECT_EQ(Rythme(p, 0).denominateur, 4);
    DisposePartition(p);
}

// Counts beyond the data, negative element counts and truncation inside a
// track end the read with the data marked ended; what was read is freed
// with the list.
TEST(RythmesGuitare, HostileCountsFailCleanly)
{
    // A valid header for one 4/4 bar that stops just before the track count, which the start of
    // the chosen case supplies.
    const Octets tete = {0, 1, 'R', 0, 1, 0, 4, 0, 4};
    const Octets cas[] = {
        {0xFF, 0xFF},                                       // 65535 tracks
        {0, 1, 1, 'P', 0, 0, 0, 0, 0x80, 0x00},             // element count -32768
        {0, 1, 1, 'P', 0, 0, 0, 0, 0x7F, 0xFF, 60, 64},     // 32767 elements, one byte of them
        {0, 1, 1, 'P', 0, 0, 0, 0, 0, 1, 60, 64, 0, 0, 0},  // one element cut short
    };
    const int32_t avant = NbHandlesUtilises();
    for (const Octets &suite : cas) {
        Octets o = tete;
        o.insert(o.end(), suite.begin(), suite.end());
        PartitionHdl p = PartitionAvecMesures({{4, 4}});
        AjouteRythmeGuitare(p, false);
        // The read works on a pattern already in the score, so whatever it had built before
        // failing is released by DisposePartition.
        EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadRythmeGuitare((*p)->rythmesGuitare, 0); }), -1);
        DisposePartition(p);
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(RythmesGuitare, TracksOfADeletedInstrumentTakeAnotherSlot)
{
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    ASSERT_TRUE(AlloueTableInstruments(p, 3));
    // Slot 0 is left free and slots 1 and 2 are in use, so a track cannot simply fall back to the
    // first slot.
    for (int16_t k = 0; k < 3; k++)
        (*p)->instruments[k].alloue = k != 0;
    AjouteRythmeGuitare(p, false);
    AjoutePiste(p, 0, 1, "A", 0);
    AjoutePiste(p, 0, 2, "B", 0);
    // Slot 1 is still marked in use during this call, yet its track moves to 2: the slot being
    // replaced is passed over as a candidate.
    RemplaceInstrumentRythmes(p, 1);
    EXPECT_EQ(Piste(p, 0, 0).instrument, 2);
    EXPECT_EQ(Piste(p, 0, 1).instrument, 2);
    (*p)->instruments[1].alloue = 0;
    // With slot 1 now free as well, no other instrument remains and the track gets -1.
    RemplaceInstrumentRythmes(p, 2);
    EXPECT_EQ(Piste(p, 0, 0).instrument, -1);
    DisposePartition(p);
}

// Before 0x0850 a rhythm has no identifier byte and keeps no attachments.
TEST(RythmesGuitare, OldRhythmDropsTheAttachmentsOfItsElements)
{
    // The data opens directly with the name, followed by one bar, 3/4 and one track; the track has
    // instrument 2 and one element.
    FluxOctets f;
    f.str("R").u16(1).u16(3).u16(4).u16(1);
    f.str("P").u16(2).u16(0).u16(1);
    const Octets element = ElementAncien(0x0700, 60, 0, 1);
    const Octets attributs = AttributsAncien(0x0700);
    f.o.insert(f.o.end(), element.begin(), element.end());
    f.o.insert(f.o.end(), attributs.begin(), attributs.end());
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    AjouteRythmeGuitare(p, false);
    int32_t resultat = 0;
    EXPECT_EQ(LitOctetsAvec(f.o, 0x0700, [&] { resultat = ReadRythmeGuitare((*p)->rythmesGuitare, 0); }), 0);
    EXPECT_EQ(resultat, 1);
    ASSERT_EQ(Rythme(p, 0).nbPistes, 1);
    EXPECT_EQ(Piste(p, 0, 0).instrument, 2);
    ASSERT_EQ(V(Piste(p, 0, 0).nbElements), 1);
    // The element's index must be cleared along with the table, since an index kept without its
    // table would refer to nothing.
    EXPECT_EQ(((const EltPortee *)*V(Piste(p, 0, 0).elements))->attributs, kPasDAttribut);
    EXPECT_EQ(Piste(p, 0, 0).nbAttributs, 0);
    EXPECT_EQ(V(Piste(p, 0, 0).attributs), nullptr);
    DisposePartition(p);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// The clipboard's rhythm list uses the coding of the score block.
TEST(RythmesGuitare, ClipboardListReadsWhatTheScoreWriterWrites)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl p = PartitionAvecMesures({{4, 4}});
    AjouteRythmeGuitare(p, false);
    AjoutePiste(p, 0, 0, "Guitare", 3);
    AjouteRythmeGuitare(p, false);
    NommeRythmeGuitare(p, 1, "Valse");
    const Octets o = EcritOctets(0x9960, [&] { EcritRythmesGuitare(p); });
    // The score is gone before the bytes are read, so the list cannot lean on anything in it.
    DisposePartition(p);
    int16_t n = 0;
    Handle liste = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { liste = LitListeRythmesGuitare(&n); }), 0);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(n, 2);
    const RythmeGuitare *r = (const RythmeGuitare *)*liste;
    EXPECT_STREQ(r[1].nom, "Valse");
    ASSERT_EQ(r[0].nbPistes, 1);
    EXPECT_EQ(V(((const PisteRythme *)*V(r[0].pistes))->nbElements), 3);
    LibereListeRythmes(liste, n);
    // Cuts the data at lengths 2, 9, 16 and so on, always short of the full size. On the first
    // pass n still holds 2 from the complete read, so the 0 expected below must be written by the
    // reader.
    for (size_t coupe = 2; coupe < o.size(); coupe += 7) {
        EXPECT_EQ(LitOctetsAvec(Octets(o.begin(), o.begin() + (long)coupe), 0x9960,
                                [&] { liste = LitListeRythmesGuitare(&n); }),
                  -1);
        EXPECT_EQ(liste, nullptr);
        EXPECT_EQ(n, 0);
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// ---------------------------------------------------------------------------
// Through the native file

// A document whose score of 4 bars has two strum rhythms: two tracks with
// notes (one with an attachment) and a pattern without tracks.
SDoc *DocumentAvecRythmes()
{
    // The caller owns the document and frees it with LibereDocumentNatif, or hands it to a helper
    // that does.
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl p = NouvellePartition(doc);
    AjouteMesuresTableCourante(p, 4);
    (*p)->nbMesures = 4;
    EltMesure *t = (EltMesure *)*(*p)->tablesMesures[0];
    for (int i = 0; i < 4; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    // Runs after the bars have been added and given their signatures.
    RenumeroteMesures(p);
    GetStylePref(11, &(*p)->styleGrilles);
    AjouteRythmeGuitare(p, false);
    NommeRythmeGuitare(p, 0, "Bossa");
    Rythme(p, 0).vueBatterie = 1;
    Rythme(p, 0).nbMesures = 2;
    AjoutePiste(p, 0, 0, "Guitare", 4);
    AjoutePiste(p, 0, 1, "Basse", 2);
    AjouteRythmeGuitare(p, false);
    // A null name asks for a default just as an empty one does; with two patterns in the list it
    // becomes "Ryt 2".
    NommeRythmeGuitare(p, 1, nullptr);
    Rythme(p, 1).numerateur = 6;
    Rythme(p, 1).denominateur = 8;
    return doc;
}

// The parameter is the file version in which the document is saved.
class RythmesFichier : public AvecHorlogeFixe<::testing::TestWithParam<uint16_t>> {};

TEST_P(RythmesFichier, StrumRhythmsOpenBackAndSaveToTheSameBytes)
{
    const uint16_t version = GetParam();
    SDoc *doc = DocumentAvecRythmes();
    // The same source document serves both passes, uncompressed and then LZW, so saving must leave
    // it usable.
    for (bool lzw : {false, true}) {
        const std::string premier = Chemin("rythmes1.zel"), second = Chemin("rythmes2.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), version, lzw));
        SDoc *lu = LitDocumentNatifSeul(premier);
        ASSERT_NE(lu, nullptr);
        PartitionHdl p = lu->partitionCourante;
        ASSERT_EQ((*p)->nbRythmesGuitare, 2);
        EXPECT_STREQ(Rythme(p, 0).nom, "Bossa");
        EXPECT_EQ(Rythme(p, 0).vueBatterie, 1);
        EXPECT_EQ(Rythme(p, 0).nbMesures, 2);
        ASSERT_EQ(Rythme(p, 0).nbPistes, 2);
        EXPECT_STREQ(Piste(p, 0, 1).nom, "Basse");
        EXPECT_EQ(Piste(p, 0, 1).instrument, 1);
        ASSERT_EQ(V(Piste(p, 0, 0).nbElements), 4);
        const EltPortee *e = (const EltPortee *)*V(Piste(p, 0, 0).elements);
        EXPECT_EQ(e[3].hauteur, 43);
        EXPECT_EQ(V(e[3].duree), 40320u);
        // Index 0 is a real slot in the attachment table; an element without attachments holds
        // kPasDAttribut instead.
        ASSERT_EQ(e[0].attributs, 0);
        ASSERT_EQ(Piste(p, 0, 0).nbAttributs, 1);
        const AttributsElement *a = (const AttributsElement *)*V(Piste(p, 0, 0).attributs);
        ASSERT_EQ(GetNbMarquesAttributs(a), 1);
        EXPECT_EQ(((const MarqueElement *)*V(a->marques))->genre, 14);
        EXPECT_STREQ(Rythme(p, 1).nom, "Ryt 2");
        EXPECT_EQ(Rythme(p, 1).numerateur, 6);
        EXPECT_EQ(Rythme(p, 1).nbPistes, 0);

        // The opening counter is set to the first document's value so that it cannot make the two
        // files differ, and the comparison below tests the rest of the content.
        lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
        ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), version, lzw));
        EXPECT_EQ(LitFichier(premier), LitFichier(second));
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(doc);
}

std::vector<uint16_t> VersionsSauvables()
{
    std::vector<uint16_t> v;
    for (const VersionSauvable &s : kVersionsSauvables)
        v.push_back(s.version);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Toutes, RythmesFichier, ::testing::ValuesIn(VersionsSauvables()),
                         [](const ::testing::TestParamInfo<uint16_t> &i) {
                             // The name needs six characters with its terminator, for example
                             // "v0850" for 0x0850. gtest accepts only letters, digits and
                             // underscores here, and names must be unique.
                             char nom[8];
                             snprintf(nom, sizeof nom, "v%04X", i.param);
                             return std::string(nom);
                         });

TEST(RythmesFichierTronque, TruncatedFilesAreRefusedWithoutLeaks)
{
    // This test has no fixture, so it installs the fixed clock itself and clears it at the end.
    SetHorlogeDocuments(HorlogeFixe);
    const Octets o = OctetsSauvesPuisLiberes(DocumentAvecRythmes(), "rythmes.zel");
    // The baseline is taken after the source document has been saved and released, so only handles
    // left by the refused reads can change the count.
    const int32_t avant = NbHandlesUtilises();
    AttendPrefixesRefuses(o);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    SetHorlogeDocuments(nullptr);
}

} // namespace

}  // namespace sgstryth_test
