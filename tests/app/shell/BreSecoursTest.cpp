// Emergency save: what the list records, what a restart reopens, and what
// clearing deletes; and the deferred deletion list.
#include "Annulation.h"
#include "BreOuvreSauve.h"
#include "BreSecours.h"
#include "OuvreSauveTestSupport.h"
#include "AllocationFailures.h"
#include "KitAnglaisTestSupport.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace bre_secours_test {

namespace {

class Secours : public AvecDocuments {};

std::string DossierSecours()
{
    char chemin[1024];
    return GetCheminSecours(chemin, sizeof chemin) ? chemin : "";
}

std::string TexteListe()
{
    std::ifstream f(DossierSecours() + "emergency_activated.txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}


} // namespace

TEST_F(Secours, DocumentsAreSavedListedAndOfferedAgain)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string dossier = CheminTemporaire("own") + "/";
    mkdir(dossier.c_str(), 0700);
    SDoc *cache = DocumentFenetreTest("hidden.zel", false);
    cache->modifie = 1;
    SDoc *titre = DocumentFenetreTest("Song.zel");
    ASSERT_EQ(SauveDocumentVersChemin(titre, (dossier + "Song.zel").c_str(), kTypeNatif, 0, true), 1);
    AjouteFenetre(kFenetrePalette, "Notes", true);
    SDoc *nouveau = DocumentFenetreTest("");
    nouveau->modifie = 1;
    ASSERT_TRUE(PrepareUndo(nouveau, kPartiePortees, 19));
    AjouteElements((*nouveau->partitionCourante)->portees[0], {{72, 40320, 0}});

    EmergencySave("Segmentation fault");
    EXPECT_TRUE(EmergencyExiste());
    const std::string liste = TexteListe();
    EXPECT_EQ(liste.rfind("2.0\n\nFILE crash.log\nTYPE Crash Data\nHIDE 1\n", 0), 0u) << liste;
    EXPECT_NE(liste.find("FILE SOS-0.zel\nTYPE Document\nTITL <no name>\nFRMT 1\nINFO UNDO Insert / \n"),
              std::string::npos)
        << liste;
    EXPECT_NE(liste.find("LOAD 1\n"), std::string::npos);
    EXPECT_NE(liste.find("FILE \nTYPE Palette\nTITL Notes\n"), std::string::npos) << liste;
    EXPECT_NE(liste.find("FILE SOS-1.zel\nTYPE Document\nTITL Song.zel\nFRMT 1\nPATH " + dossier +
                         "\nNAME Song.zel\nRECT "),
              std::string::npos)
        << liste;
    EXPECT_NE(liste.find("FILE SOS-2.zel\nTYPE Document\nHIDE 1\n"), std::string::npos) << liste;
    // Only the untitled and the hidden modified documents must be reloaded.
    size_t n = 0;
    for (size_t p = liste.find("LOAD 1"); p != std::string::npos; p = liste.find("LOAD 1", p + 1))
        n++;
    EXPECT_EQ(n, 2u);
    const std::string sos = DossierSecours();
    EXPECT_EQ(FichiersDuDossier(sos), (std::set<std::string>{"SOS-0.zel", "SOS-1.zel", "SOS-2.zel", "crash.log",
                                                     "emergency_activated.txt"}));

    FermeToutesFenetres();
    EmergencyRestore();
    ASSERT_EQ(GetNbFenetres(), 2); // the hidden document stays closed
    SDoc *copie = GetFenetre(1)->document;
    SDoc *propre = GetFenetre(0)->document;
    EXPECT_STREQ(copie->titre, "");
    EXPECT_EQ(copie->modifie, 1);
    EXPECT_EQ(NbNotes(copie), 5);
    AnnuleDerniereAction(copie); // the copy kept its undo units
    EXPECT_EQ(NbNotes(copie), 4);
    EXPECT_STREQ(propre->titre, "Song.zel");
    EXPECT_EQ(std::string(propre->cheminDossier), dossier);
    EXPECT_EQ(propre->modifie, 0);

    EmergencyClear();
    EXPECT_FALSE(EmergencyExiste());
    EXPECT_TRUE(FichiersDuDossier(sos).empty());
}

// An end asked for (a signal) or forced (the display lost) is no crash:
// the documents are saved and listed as after one, but no crash data, so
// the next start has no report to offer; a crash keeps its text.
TEST_F(Secours, OnlyACrashLeavesCrashDataForTheNextStart)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentFenetreTest("");
    doc->modifie = 1;
    AjouteElements((*doc->partitionCourante)->portees[0], {{72, 40320, 0}});
    SetSecoursApresPlantage(false);
    EmergencySave("Ended by signal 15 (Terminated): the documents are saved for the next start.\n");
    SetSecoursApresPlantage(true);
    EXPECT_TRUE(EmergencyExiste());
    const std::string liste = TexteListe();
    EXPECT_EQ(liste.find("Crash Data"), std::string::npos) << liste;
    EXPECT_NE(liste.find("FILE SOS-0.zel\nTYPE Document\n"), std::string::npos) << liste;
    EXPECT_FALSE(EmergencyApresPlantage());
    EmergencyClear();

    EmergencySave("Segmentation fault");
    EXPECT_TRUE(EmergencyApresPlantage());
    EmergencyClear();
    EXPECT_FALSE(EmergencyApresPlantage());
}

TEST_F(Secours, TitlesCannotAddLinesAndClearingDeletesOnlyItsOwnFiles)
{
    const std::string sos = DossierSecours();
    ASSERT_FALSE(sos.empty());
    EcritFichier(sos + "victim.txt", Octets{'v'});
    SDoc *doc = DocumentFenetreTest("a\nFILE victim.txt");
    doc->modifie = 1;
    EmergencySave("crash");
    const std::string liste = TexteListe();
    EXPECT_NE(liste.find("TITL a\\nFILE victim.txt\n"), std::string::npos) << liste;
    EXPECT_EQ(liste.find("\nFILE victim.txt"), std::string::npos);

    // A list that names other files (written by hand) deletes none of them.
    std::ofstream(sos + "emergency_activated.txt", std::ios::app) << "\nFILE victim.txt\nTYPE Document\n"
                                                                    << "\nFILE ../own.zel\nTYPE Document\n";
    EmergencyClear();
    EXPECT_EQ(FichiersDuDossier(sos), (std::set<std::string>{"victim.txt"}));
}

TEST_F(Secours, TheSaveAsksNothingEvenForAProtectedDocument)
{
    // The save asks nothing even for a protected document with rhythm
    // material: no question is counted.
    SDoc *doc = DocumentFenetreTest("p.zel");
    doc->natif.protege = 1;
    doc->materielRythmique = 1;
    doc->modifie = 1;
    const int32_t questions = GetNbQuestions();
    EmergencySave("crash");
    EXPECT_EQ(GetNbQuestions(), questions);
    EXPECT_TRUE(Existe(DossierSecours() + "SOS-0.zel"));
    EmergencyClear();
}

// Short of memory, the reading of the list stops and says so: an entry is
// handed on whole or not at all, never without its FILE or LOAD line.
TEST_F(Secours, AListReadShortOfMemoryHandsOnOnlyWholeEntries)
{
    const std::string sos = DossierSecours();
    ASSERT_FALSE(sos.empty());
    std::ofstream(sos + "emergency_activated.txt") << "2.0\n\nFILE SOS-0.zel\nTYPE Document\nLOAD 1\n"
                                                   << "\nFILE SOS-1.zel\nTYPE Document\nNAME b.zel\nLOAD 1\n";
    typedef std::vector<std::string> Entree;
    const std::vector<Entree> attendu = {{"FILE SOS-0.zel", "TYPE Document", "LOAD 1"},
                                         {"FILE SOS-1.zel", "TYPE Document", "NAME b.zel", "LOAD 1"}};
    std::vector<Entree> lues;
    Boolean lu = false;
    auto Recueille = [](Handle entree, void *contexte) -> Boolean {
        Entree e;
        const LigneSecours *l = (const LigneSecours *)*entree;
        for (Size i = 0; i < GetTailleHandle(entree) / (Size)sizeof(LigneSecours); i++)
            e.push_back(std::string(l[i].cle) + " " + l[i].valeur);
        ((std::vector<Entree> *)contexte)->push_back(e);
        return true;
    };
    const int runs = ForEachAllocationFailure(
        [&] {
            lues.clear();
            lu = LitListeSecours(Recueille, &lues);
        },
        [&](int k, bool) {
            if (lu) {
                EXPECT_EQ(lues, attendu) << k;
            }
            ASSERT_LE(lues.size(), attendu.size()) << k;
            for (size_t i = 0; i < lues.size(); i++)
                EXPECT_EQ(lues[i], attendu[i]) << k;
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 1);
}

// A value longer than a line keeps its start; its tail never becomes a
// line of the entry (here a LOAD that would reopen a hidden document).
TEST_F(Secours, ALongValueKeepsItsStartAndItsTailIsNotALine)
{
    const std::string sos = DossierSecours();
    ASSERT_FALSE(sos.empty());
    const std::string titre(kTailleValeurSecours - 1, 't');
    std::ofstream(sos + "emergency_activated.txt") << "2.0\n\nFILE SOS-0.zel\nTYPE Document\nTITL " << titre
                                                   << "LOAD 1\nHIDE 1\n";
    std::vector<std::string> lues;
    auto Recueille = [](Handle entree, void *contexte) -> Boolean {
        const LigneSecours *l = (const LigneSecours *)*entree;
        for (Size i = 0; i < GetTailleHandle(entree) / (Size)sizeof(LigneSecours); i++)
            ((std::vector<std::string> *)contexte)->push_back(std::string(l[i].cle) + " " + l[i].valeur);
        return true;
    };
    ASSERT_TRUE(LitListeSecours(Recueille, &lues));
    const std::vector<std::string> attendu = {"FILE SOS-0.zel", "TYPE Document", "TITL " + titre, "HIDE 1"};
    EXPECT_EQ(lues, attendu);
}

TEST(DestructionDifferee, ListedFilesGoAndLongLinesAreSkipped)
{
    const std::string a = CheminTemporaire("a.tmp"), b = CheminTemporaire("b.tmp");
    EcritFichier(a, Octets{1});
    EcritFichier(b, Octets{1});
    AjouteFichierADetruire(a.c_str());
    // A path longer than a line: its first 255 bytes name a file that stays.
    std::string longue = CheminTemporaire("");
    while (longue.size() < 255)
        longue += "p";
    EcritFichier(longue.substr(0, 255), Octets{1});
    FILE *f = OuvreFichierPrefs("ToDelete.txt", "a");
    fprintf(f, "%s/and/more\n", longue.c_str());
    fclose(f);
    AjouteFichierADetruire(b.c_str());
    DetruitFichiersEnAttente();
    EXPECT_FALSE(Existe(a));
    EXPECT_FALSE(Existe(b));
    EXPECT_TRUE(Existe(longue.substr(0, 255)));
    EXPECT_FALSE(Existe(std::string(GetDossierReglages()) + "ToDelete.txt"));
}

}  // namespace bre_secours_test
