// Documents in zip archives: what a save puts into the archive (checked
// with unzip and Python's zipfile), reading it back as a document without a
// file, archives without a native document, the choice among several, and
// entry names that must never reach the file system.
#include "BreZip.h"
#include "BreDocumentNatifPane.h"
#include "BreDialogueChoixZip.h"

#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "ChildProcess.h"
#include "DialoguesApplicationTestSupport.h"
#include "BreListes.h"
#include "OuvreSauveTestSupport.h"
#include "TestSupport.h"

#include <minizip/zip.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bre_zip_test {

namespace {

class Zip : public AvecDocuments {};

std::string Dossier()
{
    const std::string d = CheminTemporaire("docs");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

// An archive of stored entries, made with minizip directly.
void EcritArchive(const std::string &chemin, const std::vector<std::pair<std::string, Octets>> &entrees)
{
    zipFile z = zipOpen(chemin.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (const auto &e : entrees) {
        zip_fileinfo info = {};
        ASSERT_EQ(zipOpenNewFileInZip(z, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(z, e.second.data(), (unsigned)e.second.size()), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    }
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

// A native document file holding the test score plus `notes` extra notes.
Octets DocumentNatif(const std::string &chemin, int notes)
{
    SDoc *doc = DocumentTest();
    for (int i = 0; i < notes; i++)
        AjouteElements((*doc->partitionCourante)->portees[0], {{72, 40320, 0}});
    EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    LibereDocumentNatif(doc);
    return LitFichier(chemin);
}

std::set<std::string> FichiersTemporaires()
{
    std::string d = TempGetDossier();
    return FichiersDuDossier(d);
}

} // namespace

TEST_F(Zip, SavingWritesOneDeflatedEntryWithTheCommentAndReopensWithoutAFile)
{
    const std::string dossier = Dossier();
    const std::set<std::string> avant = FichiersTemporaires();
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "Song.zip").c_str(), kTypeZip, 0, true), 1);
    const int16_t notes = NbNotes(doc);
    LibereDocumentNatif(doc);
    EXPECT_EQ(FichiersDuDossier(dossier), std::set<std::string>({"Song.zip"}));
    EXPECT_EQ(FichiersTemporaires(), avant) << "the packed file is not left behind";

    int status = -1;
    const std::string zipinfo = RunProgram({"unzip", "-Z", "-v", dossier + "Song.zip"}, &status);
    ASSERT_EQ(status, 0) << zipinfo;
    EXPECT_NE(zipinfo.find("compression method:                             deflated"), std::string::npos) << zipinfo;
    EXPECT_NE(zipinfo.find("compression sub-type (deflation):               maximum"), std::string::npos) << zipinfo;
    // Entry names, comments, the archive comment and extra fields as Python
    // sees them.
    const std::string python = RunProgram(
        {"python3", "-c",
         "import sys, zipfile\n"
         "z = zipfile.ZipFile(sys.argv[1])\n"
         "for i in z.infolist():\n"
         "    print(i.filename, i.comment.decode(), i.compress_type, len(i.extra), z.read(i.filename)[:4].decode())\n"
         "print('archive comment', len(z.comment))\n",
         dossier + "Song.zip"},
        &status);
    ASSERT_EQ(status, 0) << python;
    EXPECT_EQ(python, "Song.zel Zelvor Music File 8 0 BREV\narchive comment 0\n");

    SDoc *lu = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(lu, (dossier + "Song.zip").c_str(), -1, false, kTypeDetecte, 0, false, false), 1);
    EXPECT_EQ(NbNotes(lu), notes);
    EXPECT_STREQ(lu->titre, "Song.zel");
    EXPECT_STREQ(lu->cheminDossier, "") << "the next save asks for a name";
    EXPECT_EQ(FichiersTemporaires(), avant) << "the extracted file is deleted";
    LibereDocumentNatif(lu);
}

// The native document sits in a folder of the archive and among other
// files: it is taken, and its title keeps no folder part.
TEST_F(Zip, TheOnlyCandidateIsTakenAndItsFoldersDropped)
{
    const std::string dossier = Dossier();
    const Octets natif = DocumentNatif(dossier + "n.zel", 3);
    EcritArchive(dossier + "a.zip", {{"readme.txt", {'h', 'i'}}, {"scores/Piece.ZEL", natif}});
    SDoc *lu = AlloueDocument();
    ASSERT_EQ(LitPaquetZip(lu, (dossier + "a.zip").c_str()), 1);
    EXPECT_EQ(NbNotes(lu), 7);
    EXPECT_STREQ(lu->titre, "Piece.ZEL");
    LibereDocumentNatif(lu);
}

// The reader asks whoever the interface installed which of several
// documents to read: the answer is taken only when it names a candidate,
// and nobody to ask reads nothing.
int32_t sReponseChoix;
int32_t ChoixFixe(const char (*)[kLongueurNomEntreeZip + 1], int32_t) { return sReponseChoix; }

TEST_F(Zip, SeveralDocumentsTakeOnlyTheCandidateTheInstalledChooserNames)
{
    const std::string dossier = Dossier();
    EcritArchive(dossier + "deux.zip", {{"un.zel", DocumentNatif(dossier + "1.zel", 1)},
                                        {"deux.mus", DocumentNatif(dossier + "2.zel", 2)}});
    SDoc *lu = AlloueDocument();
    const ChoixEntreeZip avant = InstalleChoixEntreeZip(ChoixFixe);
    const struct {
        ChoixEntreeZip choix;
        int32_t reponse;
        int32_t lu;
    } cas[] = {{ChoixFixe, 0, 1}, {ChoixFixe, 1, 1}, {ChoixFixe, 2, 0}, {ChoixFixe, -1, 0}, {nullptr, 0, 0}};
    for (const auto &c : cas) {
        InstalleChoixEntreeZip(c.choix);
        sReponseChoix = c.reponse;
        lu->titre[0] = 0;
        EXPECT_EQ(LitPaquetZip(lu, (dossier + "deux.zip").c_str()), c.lu) << c.reponse;
        if (c.lu) {
            EXPECT_STREQ(lu->titre, c.reponse == 0 ? "un.zel" : "deux.mus");
        }
    }
    InstalleChoixEntreeZip(avant);
    LibereDocumentNatif(lu);
}

TEST_F(Zip, ArchivesWithoutANativeDocumentFail)
{
    const std::string dossier = Dossier();
    EcritArchive(dossier + "xml.zip", {{"score.xml", {'<', '?', 'x', 'm', 'l'}}});
    EcritArchive(dossier + "txt.zip", {{"notes.txt", {'x'}}});
    EcritArchive(dossier + "vide.zip", {});
    EcritFichier(dossier + "pas.zip", {'P', 'K', 3, 4, 0});
    const std::set<std::string> avant = FichiersTemporaires();

    SDoc *lu = AlloueDocument();
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(LitPaquetZip(lu, (dossier + "xml.zip").c_str()), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(443));
    // No candidate, no entry, or no archive at all: failures without a message.
    for (const char *nom : {"txt.zip", "vide.zip", "pas.zip", "absent.zip"})
        EXPECT_EQ(LitPaquetZip(lu, (dossier + nom).c_str()), 0) << nom;
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(FichiersTemporaires(), avant);
    LibereDocumentNatif(lu);
}

// Entry names that climb out of a folder or repeat the name of a file in
// the temporary folder never decide where the extracted bytes go.
TEST_F(Zip, EntryNamesNeverReachTheFileSystem)
{
    const std::string dossier = Dossier();
    const Octets natif = DocumentNatif(dossier + "n.zel", 1);
    const std::string temporaire = TempGetDossier();
    EcritFichier(temporaire + "keep.zel", {'k', 'e', 'e', 'p'});
    const std::string hors = std::string(TestRootDir()) + "/outside.zel";
    std::string remontee;
    for (size_t n = std::count(temporaire.begin(), temporaire.end(), '/'); n > 0; n--)
        remontee += "../";
    for (const std::string &nom : {std::string("keep.zel"), remontee + hors.substr(1)}) {
        EcritArchive(dossier + "p.zip", {{nom, natif}});
        SDoc *lu = AlloueDocument();
        ASSERT_EQ(LitPaquetZip(lu, (dossier + "p.zip").c_str()), 1) << nom;
        EXPECT_EQ(NbNotes(lu), 5);
        LibereDocumentNatif(lu);
    }
    EXPECT_EQ(LitFichier(temporaire + "keep.zel"), Octets({'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(Existe(hors));
}

namespace {

// The user's part in dialog 1074: note the rows shown, pick one, hit an item.
std::vector<std::string> gLignes;
int16_t gLigne = 0;
int16_t gItem = 1;

void Choisit(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    ListHandle liste = GetListeCandidatsZip();
    gLignes.clear();
    for (int16_t i = 0; liste && i < GetNbLignesListe(liste); i++) {
        char texte[kMaxTexteCellule + 1];
        GetTexteLigne(liste, i, texte);
        gLignes.push_back(texte);
    }
    if (liste) {
        DeselectToutesLignes(liste);
        SelectLigne(liste, gLigne);
    }
    SetChoixDialogueForce(gItem, 0);
}

struct ZipChoix : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        SetReponseQuestions(true);
        ProcIdleDialogue = Choisit;
    }
};

} // namespace

TEST_F(ZipChoix, SeveralDocumentsAskWhichOneAndCancelFails)
{
    const std::string dossier = Dossier();
    EcritArchive(dossier + "deux.zip", {{"un.zel", DocumentNatif(dossier + "1.zel", 1)},
                                        {"image.png", {1, 2}},
                                        {"deux.mus", DocumentNatif(dossier + "2.zel", 2)}});
    gLigne = 1;
    gItem = 1;
    SDoc *lu = AlloueDocument();
    ASSERT_EQ(LitPaquetZip(lu, (dossier + "deux.zip").c_str()), 1);
    EXPECT_EQ(gLignes, std::vector<std::string>({"un.zel", "deux.mus"}));
    EXPECT_EQ(NbNotes(lu), 6);
    EXPECT_STREQ(lu->titre, "deux.mus");
    EXPECT_EQ(GetListeCandidatsZip(), nullptr) << "the list goes with the dialog";

    gItem = 2;
    EXPECT_EQ(LitPaquetZip(lu, (dossier + "deux.zip").c_str()), 0);
    LibereDocumentNatif(lu);
}

}  // namespace bre_zip_test
