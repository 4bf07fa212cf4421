// Staff list files: the frame's golden bytes, version and magic checks, a
// round trip through a file with and without LZW coding, and a save that
// leaves the document's hidden staves and fonts as they were.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "FichierNatifTestSupport.h"
#include "ListePortees.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TextesPortee.h"
#include "TypesPortees.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace liste_portees_test {

namespace {

// A document titled "Quartet" of one bar and three staves named A, B, C,
// staff B hidden, each playing its own instrument slot.
struct DocumentListe {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition;
    DocumentListe()
    {
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "Quartet");
        partition = PartitionDocumentQuatreQuatre(doc, 1, 3);
        const char *noms[] = {"A", "B", "C"};
        for (int16_t k = 0; k < 3; k++) {
            PorteeHdl p = (*partition)->portees[k];
            snprintf((*p)->nom, sizeof (*p)->nom, "%s", noms[k]);
            (*p)->styleNom.police = 4;
            (*p)->ligneTexte1.styleA.police = 3;
            (*p)->indexInstrument = CreeInstrument(partition, 100 * (k + 1), noms[k], TELO_FOURCC('m', 'i', 'd', 'i'));
        }
        (*(*partition)->portees[1])->montree = 0;
    }
    ~DocumentListe() { LibereDocumentNatif(doc); }
};

Octets EcritListe(SDoc *doc, int32_t *resultat = nullptr)
{
    return EcritOctets(0, [&] {
        const int32_t r = EcritListePortees(doc, false);
        if (resultat)
            *resultat = r;
    });
}

TEST(ListePortees, AnUncompressedListStartsWithMagicCurrentVersionAndNoCodingThenTheTitle)
{
    SetCompresseDocuments(false);
    DocumentListe d;
    int32_t resultat = 0;
    const Octets o = EcritListe(d.doc, &resultat);
    EXPECT_EQ(resultat, 1);
    const Octets debut = {0x53, 0x74, 0x61, 0x66, 0x99, 0x60, 0x00, 7, 'Q', 'u', 'a', 'r', 't', 'e', 't', 0x00, 0x02};
    ASSERT_GT(o.size(), debut.size());
    EXPECT_EQ(Octets(o.begin(), o.begin() + (long)debut.size()), debut); // then 2 staves
    // Export mode writes nothing.
    EXPECT_EQ(EcritOctets(0, [&] { EXPECT_EQ(EcritListePortees(d.doc, true), 0); }).size(), 0u);
}

// Lists of models show a staff list's title as they show a score's, with
// or without LZW coding; other or newer files give no title and no alert.
TEST(ListePortees, TitleIsReadForListsOfModels)
{
    DocumentListe d;
    const std::string chemin = std::string(getenv("TMPDIR")) + "/modele.sta";
    auto ecrit = [&](const Octets &o) {
        FILE *f = fopen(chemin.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(o.data(), 1, o.size(), f), o.size());
        ASSERT_EQ(fclose(f), 0);
    };
    for (bool compresse : {false, true}) {
        SetCompresseDocuments(compresse);
        ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
        ASSERT_EQ(EcritListePortees(d.doc, false), 1);
        ASSERT_TRUE(CloseFile());
        char titre[64] = "?";
        EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), titre, sizeof titre), 1) << compresse;
        EXPECT_STREQ(titre, "Quartet");
        char court[4] = "?";
        EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), court, sizeof court), 1);
        EXPECT_STREQ(court, "Qua");
    }
    SetCompresseDocuments(false);
    RemetAZeroRapportsErreurs();
    Octets o = EcritListe(d.doc);
    o[5] = 0x61; // version 0x9961
    ecrit(o);
    char titre[64] = "?";
    EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), titre, sizeof titre), 0);
    o[3] = 'g'; // "Stag"
    ecrit(o);
    EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), titre, sizeof titre), 0);
    ecrit(Octets(o.begin(), o.begin() + 5)); // cut inside the header
    EXPECT_EQ(LitTitreFichierNatif(chemin.c_str(), titre, sizeof titre), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST(ListePortees, SavingLeavesHiddenStavesAndFontsInTheDocument)
{
    SetCompresseDocuments(false);
    DocumentListe d;
    const int16_t instruments = CompteInstrumentsAlloues(d.partition);
    const Octets premier = EcritListe(d.doc);
    ASSERT_EQ((*d.partition)->nbPortees, 3);
    EXPECT_STREQ((*(*d.partition)->portees[1])->nom, "B");
    for (int16_t k = 0; k < 3; k++) {
        EXPECT_EQ((*(*d.partition)->portees[k])->styleNom.police, 4);
        EXPECT_EQ((*(*d.partition)->portees[k])->ligneTexte1.styleA.police, 3);
    }
    EXPECT_EQ(CompteInstrumentsAlloues(d.partition), instruments);
    // The same bytes again, and the bytes of the document without staff B.
    EXPECT_EQ(EcritListe(d.doc), premier);
    DocumentListe sansB;
    SupprimePortee(sansB.partition, 1, 0);
    EXPECT_EQ(EcritListe(sansB.doc), premier);
}

class ListePorteesFichier : public ::testing::TestWithParam<bool> {};

TEST_P(ListePorteesFichier, ReadingGivesTheVisibleStavesTheirInstrumentsAndOneBar)
{
    SetCompresseDocuments(GetParam());
    const std::string chemin = Chemin("liste.sta");
    {
        DocumentListe d;
        ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
        EXPECT_EQ(EcritListePortees(d.doc, false), 1);
        ASSERT_TRUE(CloseFile());
    }
    SetCompresseDocuments(false);
    EXPECT_EQ(LitFichier(chemin)[6], GetParam() ? 1 : 0);
    SDoc *lu = AlloueDocument();
    PartitionDocumentQuatreQuatre(lu, 4, 5); // replaced by the list
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    EXPECT_EQ(LitListePortees(lu), 1);
    CloseFile();
    PartitionHdl p = lu->partitionCourante;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(lu->nbPartitions, 1);
    EXPECT_EQ((*p)->nbMesures, 1);
    ASSERT_EQ((*p)->nbPortees, 2);
    EXPECT_STREQ((*(*p)->portees[0])->nom, "A");
    EXPECT_STREQ((*(*p)->portees[1])->nom, "C");
    EXPECT_EQ((*(*p)->portees[1])->ligneTexte1.styleA.police, 20);
    EXPECT_STREQ(lu->natif.titres[0].texte, "Quartet");
    EXPECT_EQ(lu->natif.versionLecture, 0x9960);
    // Slot B, which no staff kept plays, was written unused.
    for (int16_t i = 0; i < (*p)->nbInstruments; i++)
        EXPECT_NE((*p)->instruments[i].alloue ? (*p)->instruments[i].numeroSon : 0, 200);
    EXPECT_EQ((*p)->instruments[(*(*p)->portees[1])->indexInstrument].numeroSon, 300);
    LibereDocumentNatif(lu);
}

// Saving and opening a staff list through the open and save steps is the
// model's own work: it needs nothing the pane side installs.
TEST(ListePortees, TheOpenAndSaveStepsReadAndWriteAListWithoutThePanes)
{
    SetCompresseDocuments(false);
    const PanesOuvreSauve *panes = InstallePanesOuvreSauve(nullptr);
    const std::string chemin = Chemin("sans-panes.sta");
    {
        DocumentListe d;
        EXPECT_EQ(SauveDocumentVersChemin(d.doc, chemin.c_str(), kTypeListePortees, 0, false), 1);
    }
    SDoc *lu = AlloueDocument();
    PartitionDocumentQuatreQuatre(lu, 4, 5);
    EXPECT_EQ(OuvreDocumentSansReglagesModele(lu, chemin.c_str()), 1);
    InstallePanesOuvreSauve(panes);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ((*p)->nbPortees, 2);
    EXPECT_STREQ((*(*p)->portees[0])->nom, "A");
    EXPECT_STREQ((*(*p)->portees[1])->nom, "C");
    EXPECT_STREQ(lu->natif.titres[0].texte, "Quartet");
    LibereDocumentNatif(lu);
}

INSTANTIATE_TEST_SUITE_P(Codage, ListePorteesFichier, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "lzw" : "brut"; });

// Reads the bytes into a document that holds a score of 3 bars.
int32_t LitListe(const Octets &o, SDoc *doc)
{
    PartitionDocumentQuatreQuatre(doc, 3, 1);
    int32_t r = -1;
    LitOctetsAvec(o, 0, [&] { r = LitListePortees(doc); });
    return r;
}

TEST(ListePortees, HeaderChecksAndAListWithoutStaves)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // Version 0 stands for the current one; no staff, no slot, no group.
    const Octets vide = {'S', 't', 'a', 'f', 0, 0, 0, 2, 'T', 'x', 0, 0, 0, 0, 0, 0};
    SDoc *doc = AlloueDocument();
    EXPECT_EQ(LitListe(vide, doc), 1);
    EXPECT_EQ(doc->natif.versionLecture, 0x9960);
    EXPECT_EQ((*doc->partitionCourante)->nbPortees, 0);
    EXPECT_EQ((*doc->partitionCourante)->nbMesures, 1);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Tx");
    LibereDocumentNatif(doc);

    struct Cas {
        Octets octets;
        const char *rapport;
    } cas[] = {
        {{'S', 't', 'a', 'f', 0x99, 0x61, 0, 0}, GetChaineApp(261)},
        {{'B', 'R', 'E', 'V', 0x99, 0x60, 0, 0}, GetChaineApp(443)},
        {{'S', 't', 'a'}, GetChaineApp(443)},
    };
    for (const Cas &c : cas) {
        SDoc *d = AlloueDocument();
        RemetAZeroRapportsErreurs();
        EXPECT_EQ(LitListe(c.octets, d), 0);
        EXPECT_EQ(GetNbRapportsErreurs(), 1);
        EXPECT_STREQ(GetDernierRapportErreur(), c.rapport);
        EXPECT_NE(std::string(c.rapport), "");
        // The document keeps its score.
        EXPECT_EQ((*d->partitionCourante)->nbMesures, 3);
        LibereDocumentNatif(d);
    }
}

TEST(ListePortees, DataEndingInsideTheStavesFail)
{
    SetCompresseDocuments(false);
    DocumentListe d;
    Octets o = EcritListe(d.doc);
    o.resize(40);
    SDoc *lu = AlloueDocument();
    EXPECT_EQ(LitListe(o, lu), 0);
    LibereDocumentNatif(lu);
}

} // namespace

}  // namespace liste_portees_test
