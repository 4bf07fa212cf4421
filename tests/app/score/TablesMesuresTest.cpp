// Bar tables: appending bars, numbering, the bar setters and the count
// check.
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "ModeleTestSupport.h"
#include "VuePartition.h"

#include <gtest/gtest.h>

namespace tables_mesures_test {

namespace {

// Builds small scores, runs the bar functions on them and reads the resulting records straight out
// of the score's bar table. Table reaches the records through the handle and Numeros collects the
// displayed numbers, so tests compare raw storage as well as what is shown. A pointer from Table
// holds only until a call resizes the table, which is why it is fetched anew after changes. Error
// reports accumulate in one shared counter, so tests reset it before they count. The last two
// tests attach the score to a document, whose views keep bar tables of their own.
EltMesure *Table(PartitionHdl partition)
{
    return (EltMesure *)*(*partition)->tablesMesures[0];
}

std::vector<int> Numeros(PartitionHdl partition)
{
    std::vector<int> v;
    for (int16_t i = 0; i < (*partition)->nbTablesMesures; i++)
        v.push_back(GetNumeroAfficheMesure(partition, i));
    return v;
}

} // namespace

TEST(TablesMesures, EmptyTableGrowsInFourFour)
{
    PartitionHdl partition = NouvellePartitionVide(nullptr);
    ASSERT_EQ(AjouteMesuresTableCourante(partition, 3), 1);
    ASSERT_EQ((*partition)->nbTablesMesures, 3);
    for (int i = 0; i < 3; i++) {
        const EltMesure &m = Table(partition)[i];
        // Starts are running sums of bar lengths: a 4/4 bar lasts 161280 ticks, so bar 2 starts at
        // 322560.
        EXPECT_EQ(+(m.debut), (uint32_t)(i * 161280));
        EXPECT_EQ(+(m.signature.numerateur), 4);
        EXPECT_EQ(+(m.signature.denominateurAffiche), 4);
        EXPECT_EQ(+(m.signature.signatureC), 1);
        EXPECT_EQ(+(m.signature.groupement[0] & 7), 7);
        EXPECT_EQ(+(m.espacement), 1000);
        EXPECT_EQ(+(m.espaceEnteteNotes), 16);
    }
    DisposePartition(partition);
}

TEST(TablesMesures, PickupBarIsFollowedByFullBars)
{
    PartitionHdl partition = NouvellePartitionVide(nullptr);
    AjouteMesuresTableCourante(partition, 1);
    SignatureMesure &s = Table(partition)[0].signature;
    // Write through s before the next append: growing the table may move its block and leave the
    // reference dangling.
    s.numerateur = 1; // a quarter-note pickup written 4/4
    AjouteMesuresTableCourante(partition, 2);
    // The new bars take 4 beats although the bar before them holds 1, so the numerator is not
    // simply copied from the last bar.
    EXPECT_EQ(+(Table(partition)[1].signature.numerateur), 4);
    // The start follows the real length of the pickup, one quarter of 40320 ticks, and not the 4/4
    // it displays. Bar 2 then starts at 201600.
    EXPECT_EQ(+(Table(partition)[1].debut), 40320u);
    EXPECT_EQ(+(Table(partition)[2].debut), 40320u + 161280u);
    EXPECT_TRUE(EstAnacrouse(partition));
    DisposePartition(partition);
}

TEST(TablesMesures, NumberingHonoursCountingFlagsAndRestarts)
{
    // In numeros, 0 means that the bar shows no number. An uncounted bar does not advance the
    // numbering (1, 0, 2, 3), while a hidden one still does (1, 2, 0, 4).
    struct Cas {
        const char *nom;
        void (*regle)(PartitionHdl);
        std::vector<int> numeros;
    } cas[] = {
        {"plain", [](PartitionHdl) {}, {1, 2, 3, 4}},
        {"bar 1 not counted", [](PartitionHdl p) { SetMesureNonComptee(p, 1, 1); }, {1, 0, 2, 3}},
        {"not counted, number repeated",
         [](PartitionHdl p) {
             // With both flags the uncounted bar shows the number that the next counted bar also
             // takes: bars 1 and 2 both read 2, and bar 3 reads 3.
             SetMesureNonComptee(p, 1, 1);
             SetNumeroRepeteMesure(p, 1, 1);
         },
         {1, 2, 2, 3}},
        {"restart at 10", [](PartitionHdl p) { SetNumeroDepartMesure(p, 2, 10); }, {1, 2, 10, 11}},
        {"bar 0 restarts", [](PartitionHdl p) { SetNumeroDepartMesure(p, 0, 5); }, {5, 6, 7, 8}},
        {"number hidden", [](PartitionHdl p) { SetNumeroCacheMesure(p, 2, 1); }, {1, 2, 0, 4}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets a fresh score, because flags and restarts are stored in the bars and
        // would carry over.
        PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}});
        c.regle(partition);
        EXPECT_EQ(Numeros(partition), c.numeros);
        DisposePartition(partition);
    }
}

TEST(TablesMesures, SettersClampGrowAndMark)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    SetLargeurMesure(partition, 0, 5);
    // Widths are clamped to 20..8000, so 5 becomes 20 and 9000 becomes 8000.
    EXPECT_EQ(GetEspacementMesure(partition, 0), 20);
    SetLargeurMesure(partition, 0, 9000);
    EXPECT_EQ(GetEspacementMesure(partition, 0), 8000);
    SetLargeurMesure(partition, 9, 500); // bar 9 does not exist: nothing
    EXPECT_EQ((*partition)->nbTablesMesures, 2);

    (*partition)->miseAJourEnAttente = 0;
    SetNumeroCacheMesure(partition, 4, 1); // grows the table and the count
    // Flagging bar 4 of a two-bar score creates bars 2 to 4 as well, so table and bar count both
    // reach 5. The width setter above ignores a missing bar instead.
    EXPECT_EQ((*partition)->nbTablesMesures, 5);
    EXPECT_EQ((*partition)->nbMesures, 5);
    EXPECT_EQ(+(Table(partition)[4].debut), 4 * 161280u);
    SetNumeroRepeteMesure(partition, 4, 1);
    // Repeating the number clears the hidden flag set on the same bar above.
    EXPECT_EQ(+(Table(partition)[4].numeroCache), 0);

    SetLargeurMesureEtend(partition, 1, 1500);
    // Both low bits must be set; the mask lets other pending bits be present.
    EXPECT_EQ((*partition)->miseAJourEnAttente & 3, 3);
    DisposePartition(partition);
}

TEST(TablesMesures, CountCheckReportsAndStaysEnabled)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    RemetAZeroRapportsErreurs();
    CheckNbMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    (*partition)->nbMesures = 3;
    CheckNbMesures(partition);
    // One check of a count of 3 against two records files two reports, and only the text of the
    // latter can be read back.
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_STREQ(GetDernierRapportErreur(), "CheckNbMesures : incoherence 2");
    SuspendVerifMesures();
    CheckNbMesures(partition);
    // The mismatch is still there, so an unchanged total shows that the suspended check reported
    // nothing.
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    ReprendVerifMesures();

    AjouteMesuresTable(partition, 3);
    SupprimeMesuresTable(partition, 1, 2);
    // Growing and then removing bars must leave the counter at 1, or a suspension would outlast
    // the calls. The table goes from 2 to 5 bars, then down to 3.
    EXPECT_EQ(GetCompteurVerifMesures(), 1);
    EXPECT_EQ((*partition)->nbTablesMesures, 3);
    DisposePartition(partition);
}

// Appending bars reaches the default record's table and every view's, each
// keeping its own layout; the check then compares the views other than the
// current one with the bar count.
TEST(TablesMesures, AppendReachesEveryViewAndCheckComparesThem)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, 2);
    (*partition)->nbMesures = 2;
    ASSERT_EQ(CreeVue(doc), 0);
    ASSERT_EQ(GetNbVues(doc), 1);
    // Index -1 is the default record. Creating view 0 does not make it current, so the score's
    // live table still belongs to the default record.
    ASSERT_EQ(doc->vueCourante, -1);
    // The live table (the default record's) differs in spacing from the view's.
    SetLargeurMesure(partition, 1, 500);

    AjouteMesuresTable(partition, 3);
    (*partition)->nbMesures = 5;
    EXPECT_EQ(GetCompteurVerifMesures(), 1);
    for (int16_t v = -1; v <= 0; v++) {
        const VueDocument *vue = GetVueDocument(doc, v);
        ASSERT_EQ(vue->nbMesures, 5) << v;
        // Count and handle size are stored apart, so both are checked: five bars need exactly five
        // records.
        ASSERT_EQ(GetTailleHandle(vue->tableMesures), 5 * (Size)sizeof(EltMesure)) << v;
        const EltMesure *t = (const EltMesure *)*vue->tableMesures;
        // Added bars take the spacing of the last bar in their own table. Only the live table had
        // bar 1 set to 500, so bar 4 gets 500 there and 1000 in the view.
        EXPECT_EQ(+t[4].espacement, v == -1 ? 500 : 1000) << v;
        EXPECT_EQ(+t[4].debut, 4 * 161280u) << v;
    }
    EXPECT_EQ(+Table(partition)[4].espacement, 500); // the live table is back
    // A signature change reaches every view too.
    SignatureMesure trois;
    InitSignatureMesure(&trois, 3, 4);
    SetSignatureMesures(partition, 3, &trois);
    for (int16_t v = -1; v <= 0; v++) {
        const EltMesure *t = (const EltMesure *)*GetVueDocument(doc, v)->tableMesures;
        // The change made at bar 3 also covers bar 4, while bar 2 before it keeps 4 beats.
        EXPECT_EQ(+t[4].signature.numerateur, 3) << v;
        EXPECT_EQ(+t[2].signature.numerateur, 4) << v;
    }

    RemetAZeroRapportsErreurs();
    CheckNbMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    // Only the view's count is falsified, its table still holding five records, which singles out
    // report 3.
    GetVueDocument(doc, 0)->nbMesures = 4;
    CheckNbMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "CheckNbMesures : incoherence 3");
    GetVueDocument(doc, 0)->nbMesures = 5;
    // Now the count is right and the table is one record short, which singles out report 4.
    RetailleHandle(GetVueDocument(doc, 0)->tableMesures, 4 * (Size)sizeof(EltMesure));
    CheckNbMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_STREQ(GetDernierRapportErreur(), "CheckNbMesures : incoherence 4");

    // The document's memory goes last, since the calls before it still work through doc.
    SupprimeToutesVues(doc);
    LibereContenuVueDocument(doc, -1);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// With no panes' side installed, a document's score is its own only copy:
// a change goes to the score's table alone, the views' tables are never
// compared, a display table keeps the score's size and no pages are asked
// to be laid out again.
TEST(TablesMesures, WithoutThePanesSideTheScoreTableIsTheOnlyCopy)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, 2);
    (*partition)->nbMesures = 2;
    ASSERT_EQ(CreeVue(doc), 0);
    // The installation is not tied to one document, so the former one is kept in avant and put
    // back below. Only EXPECT checks run in between, so a failure cannot leave the test before
    // that.
    const VuesTablesDocument *avant = InstalleVuesTablesDocument(nullptr);
    // Set beforehand so that the check below can tell whether appending bars cleared it.
    doc->miseEnPageValide = 1;

    AjouteMesuresTable(partition, 3);
    (*partition)->nbMesures = 5;
    EXPECT_EQ((*partition)->nbTablesMesures, 5);
    EXPECT_EQ(GetVueDocument(doc, 0)->nbMesures, 2) << "the view's copy is the panes' to keep";
    RemetAZeroRapportsErreurs();
    CheckNbMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(doc->miseEnPageValide, 1);

    // Installed again, the check finds the view's count and table behind.
    InstalleVuesTablesDocument(avant);
    CheckNbMesures(partition);
    // The view stayed at 2 bars while the score has 5, so its count and its table size each give a
    // report.
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    SupprimeToutesVues(doc);
    LibereContenuVueDocument(doc, -1);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace tables_mesures_test
