// The autoload list: what a quit records, and the windows a start reopens.
#include "BreAutoload.h"
#include "BreOuvreSauve.h"
#include "OuvreSauveTestSupport.h"

namespace bre_autoload_test {

namespace {

class Autoload : public AvecDocuments {};

// The file name is appended directly, so the settings folder must end in a slash.
std::string CheminAutoload() { return std::string(GetDossierReglages()) + "AUTOLOAD.CFG"; }

// Returns the folder with its final slash, since callers append a bare file name to it.
std::string DossierDocuments()
{
    const std::string d = CheminTemporaire("songs");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

// A document saved under dossier + nom, then shown in a window.
SDoc *DocumentEnregistre(const std::string &dossier, const char *nom)
{
    SDoc *doc = DocumentFenetreTest(nom);
    EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + nom).c_str(), kTypeNatif, 0, true), 1);
    return doc;
}

} // namespace

TEST_F(Autoload, OneDocumentGivesAFullZeroFilledRecord)
{
    // The title takes 8 bytes and its terminator one, so the filler starts at offset 9; "/music/"
    // takes 7, hence offset 8 for the folder.
    SDoc *doc = DocumentFenetreTest("Song.zel");
    // Bytes after the terminators never reach the file.
    memset(doc->titre + 9, 'x', 100);
    snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "/music/");
    memset(doc->cheminDossier + 8, 'y', 100);
    doc->volume = 2;
    doc->idDossier = 0x01020304;
    DocumentFenetreTest("notes.msf");          // never recorded
    DocumentFenetreTest("hidden.zel", false);  // not visible
    SauveAutoload();
    const Octets o = LitFichier(CheminAutoload());
    ASSERT_EQ(o.size(), 1574u); // "3.02", "PART", 780 + 2 + 4 + 780
    EXPECT_EQ(std::string(o.begin(), o.begin() + 8), "3.02PART");
    EXPECT_EQ(std::string((const char *)&o[8]), "Song.zel");
    // From the title's terminator to the end of its 780-byte field.
    for (size_t k = 8 + 8; k < 8 + 780; k++)
        ASSERT_EQ(o[k], 0) << k;
    // The volume follows the title field, at 8 + 780 = 788, and the folder identifier comes two
    // bytes later. Its first byte is 4, the low byte of 0x01020304, on a little-endian host.
    EXPECT_EQ(o[788], 2);
    EXPECT_EQ(o[790], 4); // folder identifier, host order
    EXPECT_EQ(std::string((const char *)&o[794]), "/music/");
    for (size_t k = 794 + 7; k < o.size(); k++)
        ASSERT_EQ(o[k], 0) << k;
}

TEST_F(Autoload, DocumentsReopenInTheirStackingOrder)
{
    const std::string dossier = DossierDocuments();
    DocumentEnregistre(dossier, "back.zel");
    DocumentEnregistre(dossier, "front.zel");
    SDoc *perdu = DocumentEnregistre(dossier, "lost.zel");
    (void)perdu;
    // The list is taken from the open windows, so it must be saved before they are closed.
    SauveAutoload();
    FermeToutesFenetres();
    unlink((dossier + "lost.zel").c_str()); // skipped silently

    RemetAZeroRapportsErreurs();
    // The result tells that a document opened, not how many: two come back here and it is still 1.
    EXPECT_EQ(ChargeAutoload(), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    ASSERT_EQ(GetNbFenetres(), 2);
    EXPECT_STREQ(GetFenetre(0)->document->titre, "front.zel");
    EXPECT_STREQ(GetFenetre(1)->document->titre, "back.zel");
    EXPECT_TRUE(GetFenetre(0)->visible);
    EXPECT_EQ(NbNotes(GetFenetre(0)->document), 4);

    FermeToutesFenetres();
    // The list is still on disk; the preference alone keeps it from being read.
    Prefs.Autoload = 0;
    EXPECT_EQ(ChargeAutoload(), 0);
    EXPECT_EQ(GetNbFenetres(), 0);
}

TEST_F(Autoload, DamagedListsOpenNothing)
{
    const std::string dossier = DossierDocuments();
    DocumentEnregistre(dossier, "a.zel");
    SauveAutoload();
    FermeToutesFenetres();
    // Each damaged version starts from this good list, so only the damage can explain the refusal.
    Octets o = LitFichier(CheminAutoload());

    Octets version = o;
    // Turns "3.02" into "3.01".
    version[3] = '1';
    EcritFichier(CheminAutoload(), version);
    EXPECT_EQ(ChargeAutoload(), 0);

    // Fields with no terminator, and a record cut short.
    Octets plein = o;
    memset(&plein[8], 'a', 780);
    memset(&plein[794], 'b', 780);
    EcritFichier(CheminAutoload(), plein);
    EXPECT_EQ(ChargeAutoload(), 0);
    // 100 bytes leave the version, the tag and only 92 of the title's 780 bytes.
    EcritFichier(CheminAutoload(), Octets(o.begin(), o.begin() + 100));
    EXPECT_EQ(ChargeAutoload(), 0);
    EXPECT_EQ(GetNbFenetres(), 0);
}

TEST_F(Autoload, SpecialWindowsAreRecordedAndReopenedAsTheirKind)
{
    // Back to front: the browser, a palette (never recorded), the help search.
    AjouteFenetre(kFenetreNavigateurVantrel, "", true);
    AjouteFenetre(kFenetrePalette, "Notes", true);
    AjouteFenetre(kFenetreRechercheAide, "", true);
    SauveAutoload();
    const Octets o = LitFichier(CheminAutoload());
    // These windows are recorded by a four-letter tag alone, with no fields after it, in
    // back-to-front order.
    EXPECT_EQ(std::string(o.begin(), o.end()), "3.02VANTRECH");

    FermeToutesFenetres();
    EXPECT_EQ(ChargeAutoload(), 0) << "no document opened";
    ASSERT_EQ(GetNbFenetres(), 2);
    // Reopened last, the help search ends up in front, as it was when the list was saved.
    EXPECT_EQ(GetFenetre(0)->genre, kFenetreRechercheAide);
    EXPECT_EQ(GetFenetre(1)->genre, kFenetreNavigateurVantrel);
    EXPECT_TRUE(GetFenetre(0)->visible);
}

}  // namespace bre_autoload_test
