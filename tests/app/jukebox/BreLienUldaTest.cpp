// The recognition program's three files: the link file written with lines
// ended by a carriage return alone, the path file telling where Ulda is
// (read once a run), Ulda's program started directly (a stub script of
// ours) or the warning, and the batch file's scores opened whatever its
// line ends, a pair whose folder is missing skipped, the file deleted.
#include "BreLienUlda.h"

#include "BreDocument.h"
#include "BreDossiers.h"
#include "ChildProcess.h"
#include "ErreurStandardTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "SystemServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_lien_ulda_test {

namespace {

// TMPDIR must be set, because a std::string can't be built from a null pointer.
std::string Tmp() { return getenv("TMPDIR"); }

// The name is appended directly, so the settings folder has to end with a slash.
std::string Reglage(const char *nom) { return std::string(GetDossierReglages()) + nom; }

bool Existe(const std::string &f)
{
    struct stat s;
    return stat(f.c_str(), &s) == 0;
}

// A file that can't be opened reads as an empty string, which lets a test poll for a file that
// doesn't exist yet. Binary mode keeps carriage returns as they are.
std::string Lit(const std::string &f)
{
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call looks for it.
void Ecrit(const std::string &f, const std::string &texte) { std::ofstream(f, std::ios::binary) << texte; }

// The result of mkdir is ignored, so a folder that already exists is simply used again.
std::string Dossier(const std::string &nom)
{
    const std::string d = Tmp() + "/" + nom;
    mkdir(d.c_str(), 0755);
    return d;
}

// The folder is the second of three lines, each ended by a carriage return alone.
void EcritChemin(const std::string &dossier) { Ecrit(Reglage(kFichierCheminUlda), "0\r" + dossier + "\r42\r"); }

// The remembered path and the batch switch live outside the fixture and would carry over from one
// test to the next, so both are reset before each.
struct LienUlda : AvecKitAnglais {
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        OublieCheminUlda();
        ActiveFichierScanUlda(false);
    }
};

} // namespace

TEST_F(LienUlda, TheLinkFileEndsEachOfItsThreeLinesWithACarriageReturnAlone)
{
    char avant[1024];
    ASSERT_NE(getcwd(avant, sizeof avant), nullptr);
    EcritFichierLienUlda();
    char apres[1024];
    ASSERT_NE(getcwd(apres, sizeof apres), nullptr);
    EXPECT_STREQ(apres, avant) << "the current folder is given back";
    const std::string lien = Lit(Reglage(kFichierLienUlda));
    EXPECT_EQ(lien.find('\n'), std::string::npos) << lien;
    std::vector<std::string> lignes;
    std::stringstream in(lien);
    for (std::string l; std::getline(in, l, '\r');)
        lignes.push_back(l);
    ASSERT_EQ(lignes.size(), 3u) << lien;
    // getline yields three lines whether or not the last one is terminated, so the final carriage
    // return needs its own check.
    EXPECT_EQ(lien.back(), '\r');
    EXPECT_EQ(lignes[0], TeloGetApplicationName());
    EXPECT_FALSE(lignes[1].empty());
    EXPECT_EQ(lignes[1].find_first_not_of("-0123456789"), std::string::npos) << "the volume number: " << lignes[1];
    EXPECT_EQ(lignes[2].rfind('/', 0), 0u) << "the application folder's path: " << lignes[2];
}

TEST_F(LienUlda, ThePathFileSaysWhetherUldaIsThereOnceARun)
{
    const std::string sans = Dossier("sans"), avec = Dossier("avec");
    Ecrit(avec + "/" + kProgrammeUlda, "#!/bin/sh\n");
    const struct {
        const char *cas;
        std::string chemin; // empty: no path file
        bool present;
    } cas[] = {
        {"no path file", "", false},
        {"a folder that is gone", Tmp() + "/gone", false},
        {"a folder without the program", sans, false},
        {"the program's folder", avec, true},
    };
    // The order matters: the case with the program comes last, so its folder is the one still
    // remembered after the loop.
    for (const auto &c : cas) {
        unlink(Reglage(kFichierCheminUlda).c_str());
        if (!c.chemin.empty())
            EcritChemin(c.chemin);
        // The answer is kept after the first reading, so without this each case would get the
        // answer of the one before.
        OublieCheminUlda();
        EXPECT_EQ(LitCheminUlda(), c.present) << c.cas;
    }
    // The path file gave the folder without a final slash; the getter returns it with one.
    EXPECT_EQ(std::string(GetDossierUlda()), avec + "/");
    // Read once: the answer stays until the next run.
    unlink((avec + "/" + kProgrammeUlda).c_str());
    unlink(Reglage(kFichierCheminUlda).c_str());
    EXPECT_TRUE(LitCheminUlda());
}

TEST_F(LienUlda, LaunchingStartsTheProgramFileItselfWithoutArguments)
{
    const std::string d = Dossier("ulda"), trace = Tmp() + "/trace.txt";
    const std::string programme = d + "/" + kProgrammeUlda;
    // The stub records its argument count, its own path and its working folder, so a single line
    // shows how it was started.
    Ecrit(programme, "#!/bin/sh\necho \"$# $0 $(pwd)\" > '" + trace + "'\n");
    chmod(programme.c_str(), 0755);
    EcritChemin(d);
    ASSERT_TRUE(LanceUlda());
    // The program runs alongside the test, so its trace is awaited for up to 500 × 10 ms = 5 s.
    // Testing for content matters, since the shell creates the file before echo fills it.
    for (int i = 0; i < 500 && Lit(trace).empty(); i++)
        usleep(10000);
    EXPECT_EQ(Lit(trace), "0 " + programme + " " + d + "\n") << "no arguments, in its own folder";

    // Not executable, then missing: the warning, nothing started.
    const struct {
        const char *cas;
        bool fichier;
    } cas[] = {{"not executable", true}, {"missing", false}};
    for (const auto &c : cas) {
        unlink(trace.c_str());
        // Rewriting an existing file would keep its 0755 mode. Removing it first makes the new one
        // start without execute permission.
        unlink(programme.c_str());
        if (c.fichier)
            Ecrit(programme, "#!/bin/sh\necho ran > '" + trace + "'\n");
        OublieCheminUlda();
        erreur_standard_test_support::CaptureErreurStandard erreurs;
        EXPECT_FALSE(LanceUlda()) << c.cas;
        EXPECT_NE(erreurs.Texte().find("Can't locate Ulda.exe"), std::string::npos) << c.cas;
        // A program started by mistake gets 100 ms to leave its trace before the check.
        usleep(100000);
        EXPECT_FALSE(Existe(trace)) << c.cas;
    }
}

TEST_F(LienUlda, TheBatchFileOpensItsScoresWhateverItsLineEndsThenGoes)
{
    const std::string un = Dossier("un"), deux = Dossier("deux");
    Ecrit(un + "/a.abc", "X:1\nT:Alpha\nM:4/4\nL:1/4\nK:C\nC D E F|\n");
    Ecrit(deux + "/b.abc", "X:1\nT:Beta\nM:4/4\nL:1/4\nK:C\nG A B c|\n");
    // This score does exist in deux, but the batch pairs it with the missing folder. It would open
    // only if the reader tried another pair's folder.
    Ecrit(deux + "/c.abc", "X:1\nT:Gamma\nM:4/4\nL:1/4\nK:C\nc B A G|\n");
    const std::string lot = Reglage(kFichierScanUlda);
    // Names and folders come as pairs of lines. The lone empty line must be skipped by itself; if
    // it were paired with c.abc, every later pair would shift and b.abc would not open.
    for (const char *fin : {"\n", "\r\n"}) {
        const std::string f = fin;
        // An empty name line, a pair whose folder is missing (its file is
        // opened nowhere else), a file that is not there.
        Ecrit(lot, "a.abc" + f + un + f + f + "c.abc" + f + Tmp() + "/nowhere" + f + "x.abc" + f + deux + f +
                       "b.abc" + f + deux + f);
        VerifieFichierScanUlda();
        EXPECT_TRUE(Existe(lot)) << "the batch waits until the start-up is complete";
        EXPECT_EQ(ChercheDocumentParNom("a.abc"), nullptr);

        ActiveFichierScanUlda(true);
        VerifieFichierScanUlda();
        EXPECT_FALSE(Existe(lot)) << "read once, the batch file goes";
        SDoc *a = ChercheDocumentParNom("a.abc");
        SDoc *b = ChercheDocumentParNom("b.abc");
        EXPECT_NE(a, nullptr);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(ChercheDocumentParNom("c.abc"), nullptr) << "its folder line named a missing folder";
        EXPECT_EQ(ChercheDocumentParNom("x.abc"), nullptr);
        // Both scores are closed so that the second line ending starts with neither open, and the
        // last check finds no document at all.
        if (a)
            FermeFenetreDocument(a);
        if (b)
            FermeFenetreDocument(b);
        // The next pass again expects the batch file to wait, so the switch goes back off.
        ActiveFichierScanUlda(false);
    }
    // No batch file: nothing happens.
    ActiveFichierScanUlda(true);
    VerifieFichierScanUlda();
    EXPECT_EQ(GetPremierDocument(), nullptr);
}

}  // namespace bre_lien_ulda_test
