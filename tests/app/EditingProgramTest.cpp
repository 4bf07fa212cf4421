// The whole program edited as a person does, under its own X server with a
// window manager, driven only by xdotool: an undo after a save leaves the
// score to be saved again, the space bar plays and stops, the step entry
// keys enter notes and rests that undo takes back, and the delete keys
// clear the selection.
#include "ArithmetiqueMesures.h"
#include "AttenteTestSupport.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace editing_program_test {

namespace {

using namespace programme;

// A score of one piano staff in 4/4: an A, a C, then `notes` more quarter
// notes of the scale; no note at all when `notes` is negative.
bool EcritPartition(const std::string &chemin, int notes)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        std::vector<ElementTest> v;
        if (notes >= 0)
            v = {{69, (uint32_t)kTicksNoire, 0}, {72, (uint32_t)kTicksNoire, 0}};
        for (int k = 0; k < notes; k++)
            v.push_back({(int8_t)(60 + k % 12), (uint32_t)kTicksNoire, 0});
        if (!v.empty())
            AjouteNotes(portee, v);
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

class EditionProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_));
        char nom[32];
        snprintf(nom, sizeof nom, "editT%08d", (int)getpid());
        nom_ = nom;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    // Starts the program on a file and waits for its window.
    void Lance(const std::string &fichier)
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {nom_, fichier}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = programme::FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        if (!AttendLignes())
            Capture("Edition-no-staff");
        ASSERT_GE(lignes_.size(), 5u) << "no staff shows";
        Souris(300, lignes_[0] - 30);
    }

    // Waits for the five staff lines and keeps their rows.
    bool AttendLignes()
    {
        for (int essai = 0; essai < 300; essai++, usleep(200000)) {
            ScreenImage image;
            if (!CaptureWindow(fenetre_, image))
                continue;
            lignes_ = LignesPortee(image, 250, 600);
            if (lignes_.size() >= 5)
                return true;
        }
        return false;
    }

    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    // A click or a key, then the program's answer to it (see AttendRepos).
    void Clic(int x, int y)
    {
        programme::XdotoolPuisRepos(
            p_, x_,
            {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click", "1"});
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }

    // Whether the save question shows over the main window.
    bool QuestionVisible()
    {
        ScreenImage image;
        return CaptureWindow(fenetre_, image) && TrouveQuestion(image, nullptr);
    }
    bool AttendQuestion(bool visible)
    {
        for (int essai = 0; essai < 50; essai++, usleep(200000))
            if (QuestionVisible() == visible)
                return true;
        return false;
    }

    // Ctrl+S, then the file's bytes once they changed from `avant`.
    std::string Sauve(const std::string &chemin, const std::string &avant)
    {
        Touche("ctrl+s");
        return AttendChangement(chemin, avant);
    }

    // Waits until the file's bytes change from `avant`; its new bytes.
    std::string AttendChangement(const std::string &chemin, const std::string &avant)
    {
        std::string maintenant = LitFichier(chemin);
        for (int essai = 0; essai < 100 && maintenant == avant; essai++, usleep(100000))
            maintenant = LitFichier(chemin);
        return maintenant;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::vector<int> lignes_;
    std::string home_, nom_, bin_, dossier_;
};


// The elements of the first staff of a saved score: pitch (-1 a rest) and
// duration, blanks left out.
std::vector<std::pair<int, uint32_t>> Elements(const std::string &chemin)
{
    std::vector<std::pair<int, uint32_t>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        const int hauteur = e.hauteur;
        const uint32_t duree = e.duree;
        if (hauteur >= -1)
            v.push_back({hauteur, duree});
    }
    LibereDocumentNatif(doc);
    return v;
}

} // namespace

// A note clicked in, saved, then undone: the score is modified again, so
// closing asks and saving writes the score as it was before the note.
TEST_F(EditionProgramme, UndoPastASaveLeavesTheScoreToBeSavedAgain)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartition(fichier, 2));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    // Options > Status Band twice: changed, as it was; saved by the program.
    Touche("ctrl+r");
    Touche("ctrl+r");
    const std::string a = Sauve(fichier, LitFichier(fichier));

    // A note clicked into the empty space after the first bar, and saved.
    Clic(560, lignes_[2]);
    Souris(300, lignes_[0] - 30);
    const std::string b = Sauve(fichier, a);
    ASSERT_NE(b, a) << "the note was saved";
    ASSERT_GT(Elements(fichier).size(), 4u);
    Capture("Edition-note-saved");

    Touche("ctrl+z");
    Capture("Edition-note-undone");
    Touche("ctrl+w");
    EXPECT_TRUE(AttendQuestion(true)) << "closing after the undo asks whether to save";
    Touche("Escape");
    ASSERT_TRUE(AttendQuestion(false));
    const std::string c = Sauve(fichier, b);
    EXPECT_NE(c, b) << "the save after the undo wrote the file";
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the note";
    EXPECT_EQ(Elements(fichier).size(), 4u);
}

// Option+Return enters a note at the insertion point with the palette's
// value and moves the caret after it, Tab a rest there (Option+Space, the
// other rest key, is the window manager's); Ctrl+Z takes each back.
TEST_F(EditionProgramme, StepEntryKeysEnterNotesAndRestsThatUndoTakesBack)
{
    const std::string fichier = dossier_ + "/b.zel";
    ASSERT_TRUE(EcritPartition(fichier, -1));
    ASSERT_NO_FATAL_FAILURE(Lance("b.zel"));
    Touche("ctrl+r");
    Touche("ctrl+r");
    std::string octets = Sauve(fichier, LitFichier(fichier));
    ASSERT_TRUE(Elements(fichier).empty());

    const char *touches[] = {"alt+Return", "Tab", "alt+Return"};
    for (const char *touche : touches) {
        Touche(touche);
        octets = Sauve(fichier, octets);
    }
    Capture("Edition-step-entry");
    const std::vector<std::pair<int, uint32_t>> v = Elements(fichier);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_GE(v[0].first, 0);
    EXPECT_EQ(v[1].first, -1) << "a rest after the note";
    EXPECT_GE(v[2].first, 0);
    for (const auto &e : v)
        EXPECT_EQ(e.second, (uint32_t)kTicksNoire) << "the palette's quarter note";

    const size_t attendus[] = {2, 1, 0};
    for (size_t n : attendus) {
        Touche("ctrl+z");
        octets = Sauve(fichier, octets);
        EXPECT_EQ(Elements(fichier).size(), n);
    }
}

// The space bar plays the front score through the sound device and stops
// it again: the device hears the first note, then falls silent.
TEST_F(EditionProgramme, SpacePlaysAndStopsTheFrontScore)
{
    const std::string brut = home_ + "/heard.raw";
    EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, brut));
    ASSERT_TRUE(SetNomSortiePCM("brevtest"));
    ASSERT_TRUE(SauveConfigMateriel());
    const std::string fichier = dossier_ + "/c.zel";
    ASSERT_TRUE(EcritPartition(fichier, 60)); // some thirty seconds of quarter notes
    ASSERT_NO_FATAL_FAILURE(Lance("c.zel"));

    // Samples that are not all zero, from byte `depuis` of the device's file.
    auto sonores = [&](size_t depuis) {
        const std::string octets = LitFichier(brut);
        size_t n = 0;
        for (size_t k = depuis & ~(size_t)1; k + 1 < octets.size(); k += 2)
            n += octets[k] != 0 || octets[k + 1] != 0;
        return n;
    };
    // A program that plays never rests: the wait is for the sound itself.
    RunXdotool({"key", "space"});
    bool entendu = false;
    for (int essai = 0; essai < 600 && !entendu; essai++, usleep(200000))
        entendu = sonores(0) >= 2000;
    ASSERT_TRUE(entendu) << "the device heard " << LitFichier(brut).size() << " bytes\n" << p_.Stderr();

    Touche("space");
    // Once the stop has gone through, whatever the device still receives
    // is silence. The device's file either holds still for a second (the
    // device closed) or grows by `octets` (a second of 16-bit stereo at
    // 44.1 kHz is 176 400 bytes) with only zeros in them: first what was
    // queued before the stop drains, then two more seconds are silent.
    auto attend = [&](size_t depuisOctet, size_t octets) {
        size_t taille = LitFichier(brut).size();
        auto depuis = std::chrono::steady_clock::now();
        programme::AttendQue(
            [&] {
                const std::string o = LitFichier(brut);
                if (o.size() != taille) {
                    taille = o.size();
                    depuis = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - depuis >= std::chrono::seconds(1)) {
                    return true;
                }
                if (o.size() < depuisOctet + octets)
                    return false;
                for (size_t k = o.size() - octets; k < o.size(); k++)
                    if (o[k] != 0)
                        return false;
                return true;
            },
            15000, 100);
    };
    attend(0, 176400);
    const size_t apres = LitFichier(brut).size();
    attend(apres, 2 * 176400);
    EXPECT_EQ(sonores(apres), 0u) << "sound after the second space";
}

// Backspace and the forward Delete key clear the selection as Edit > Clear
// does; Ctrl+Z brings the notes back.
TEST_F(EditionProgramme, TheDeleteKeysClearTheSelection)
{
    const std::string fichier = dossier_ + "/d.zel";
    ASSERT_TRUE(EcritPartition(fichier, 6));
    ASSERT_NO_FATAL_FAILURE(Lance("d.zel"));
    Touche("ctrl+r");
    Touche("ctrl+r");
    std::string octets = Sauve(fichier, LitFichier(fichier));
    auto notes = [&]() {
        size_t n = 0;
        for (const auto &e : Elements(fichier))
            n += e.first >= 0;
        return n;
    };
    ASSERT_EQ(notes(), 8u);

    for (const char *touche : {"BackSpace", "Delete"}) {
        SCOPED_TRACE(touche);
        Touche("ctrl+a");
        Touche(touche);
        octets = Sauve(fichier, octets);
        Capture(std::string("Edition-cleared-") + touche);
        EXPECT_EQ(notes(), 0u) << "the selection's notes are gone";
        Touche("ctrl+z");
        octets = Sauve(fichier, octets);
        EXPECT_EQ(notes(), 8u) << "undo brings them back";
    }
}

}  // namespace editing_program_test
