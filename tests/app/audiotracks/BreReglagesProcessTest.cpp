// Post-processing settings: PostProcess.cfg written in the keys' order and
// read back, its equaliser lines counted, two blocks read in order, a
// failed save that keeps the old file and says so, and a document's copy
// that the engine reads while the document plays.
#include "BreReglagesProcess.h"

#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreMixMaitre.h"
#include "BreRotatif.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace bre_reglages_process_test {

namespace {

// The name is appended directly, so GetDossierReglages has to return a path that ends with its
// separator.
std::string Chemin() { return std::string(GetDossierReglages()) + "PostProcess.cfg"; }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Opening the stream truncates the old contents, and its destructor flushes and closes the file,
// so a read straight after this call sees the whole text.
void Ecrit(const std::string &texte)
{
    std::ofstream f(Chemin());
    f << texte;
}

// Each line in lignes must end with its own newline, or the closing keyword would run into the
// last value.
std::string Bloc(const std::string &lignes) { return "DebutProcess\n" + lignes + "FinProcess\n"; }

// A document record as the program makes one.
struct DocumentVide {
    // The struct owns the record and frees it on destruction, so it must not be copied: two copies
    // would release the same pointer.
    SDoc *doc = AlloueDocument();
    ~DocumentVide() { DisposePtrMem((Ptr)doc); }
};

} // namespace

TEST(FichierPostProcess, TheDefaultsAreWrittenInTheKeysOrderAndReadBack)
{
    ASSERT_TRUE(LitReglagesProcess(false));
    ASSERT_TRUE(EcritReglagesProcess());
    const std::string texte = Lit(Chemin());
    const char *cles[] = {"DebutProcess",  "Volume 64",         "IsReverb 0",       "DelayReverb 100",
                          "DepthReverb 4000", "IsSurround 0",   "DelaySurround 15", "DepthSurround 5000",
                          "IsNoiseRed 0",  "NoiseRedDepth 10000", "IsBassBoost 0",  "BassBoostFreq 25",
                          "BassBoostDepth 8000"};
    // p moves past each key as it is found, so a key that is present but out of order fails the
    // search.
    size_t p = 0;
    for (const char *cle : cles) {
        const size_t q = texte.find(cle, p);
        ASSERT_NE(q, std::string::npos) << cle << " after offset " << p << " in\n" << texte;
        p = q + strlen(cle);
    }
    size_t niveaux = 0;
    // Only the first level is searched with its value; later ones are counted by key alone. p ends
    // on the last level line, which makes the next loop require the gain control keys after all
    // the levels.
    for (size_t q = texte.find("MultiEQLevel 0", p); q != std::string::npos; q = texte.find("MultiEQLevel", q + 1)) {
        niveaux++;
        p = q;
    }
    EXPECT_EQ(niveaux, 11u) << texte;
    for (const char *cle : {"IsAgc 1", "AgcDelay 500", "FinProcess"}) {
        const size_t q = texte.find(cle, p);
        ASSERT_NE(q, std::string::npos) << cle << "\n" << texte;
        p = q;
    }

    // Changed, written, then read again over the defaults.
    ReglagesPostTraitement *r = GetReglagesProcessDefaut();
    r->Volume = 40;
    r->IsReverb = 1;
    r->DepthReverb = 12345;
    r->MultiEQLevel[3] = -7;
    // A copy is needed because r points at the shared default record, which the read below fills
    // again.
    const ReglagesPostTraitement ecrit = *r;
    ASSERT_TRUE(EcritReglagesProcess());
    ASSERT_TRUE(LitReglagesProcess(true));
    EXPECT_EQ(r->Volume, 40);
    EXPECT_EQ(r->IsReverb, 1);
    EXPECT_EQ(r->DepthReverb, 12345);
    // Entry 0 is the number of levels and not a level, so the file has 11 lines for 12 entries and
    // the comparison starts at entry 1.
    EXPECT_EQ(r->MultiEQLevel[0], 11);
    EXPECT_EQ(memcmp(r->MultiEQLevel + 1, ecrit.MultiEQLevel + 1, 11 * sizeof(int16_t)), 0);
    EXPECT_EQ(r->AgcDelay, 500);
}

TEST(FichierPostProcess, EqualiserLinesBeyondElevenAreDroppedAndBlocksFollowEachOther)
{
    // Each line's value is its own position, so entry 11 holding 11 shows that the twelfth line
    // neither overwrote the last level nor raised the count.
    std::string douze;
    for (int i = 1; i <= 12; i++)
        douze += "MultiEQLevel " + std::to_string(i) + "\n";
    Ecrit(Bloc("Volume 70\n" + douze));
    ASSERT_TRUE(LitReglagesProcess(true));
    const ReglagesPostTraitement *r = GetReglagesProcessDefaut();
    EXPECT_EQ(r->Volume, 70);
    EXPECT_EQ(r->MultiEQLevel[0], 11);
    EXPECT_EQ(r->MultiEQLevel[11], 11) << "the twelfth line is dropped";

    // The second block's values win; its levels go on after the first's.
    Ecrit(Bloc("Volume 10\nIsSurround 1\nMultiEQLevel 5\nMultiEQLevel 6\n") +
          Bloc("Volume 20\nMultiEQLevel 7\nUnknownKey 99\nAgcDelay 300\n"));
    // The level count starts afresh with each read, from 11 in the previous one to 3 here, but
    // carries over between blocks of one file. Settings the second block does not mention, such as
    // IsSurround, keep the first block's value, and an unknown key does not stop the keys after
    // it.
    ASSERT_TRUE(LitReglagesProcess(true));
    EXPECT_EQ(r->Volume, 20);
    EXPECT_EQ(r->IsSurround, 1);
    EXPECT_EQ(r->AgcDelay, 300);
    EXPECT_EQ(r->MultiEQLevel[0], 3);
    EXPECT_EQ(r->MultiEQLevel[1], 5);
    EXPECT_EQ(r->MultiEQLevel[2], 6);
    EXPECT_EQ(r->MultiEQLevel[3], 7);
}

TEST(FichierPostProcess, WithoutEqualiserLinesTheLevelsComeFromBassAndNoiseSettings)
{
    Ecrit(Bloc("IsNoiseRed 1\nNoiseRedDepth 6000\n"));
    ASSERT_TRUE(LitReglagesProcess(true));
    // The expected levels are computed from a separate record with the same two settings, because
    // the read must derive them once the noise reduction values are known. The fixed value at
    // entry 10 guards against both sides being wrong in the same way.
    ReglagesPostTraitement attendu;
    InitPostTraitement(&attendu);
    attendu.IsNoiseRed = 1;
    attendu.NoiseRedDepth = 6000;
    NiveauxEgaliseurDefaut(&attendu);
    const ReglagesPostTraitement *r = GetReglagesProcessDefaut();
    EXPECT_EQ(memcmp(r->MultiEQLevel, attendu.MultiEQLevel, sizeof attendu.MultiEQLevel), 0);
    EXPECT_EQ(r->MultiEQLevel[10], -24);

    // No file at all: the defaults, and a read that says so.
    remove(Chemin().c_str());
    EXPECT_FALSE(LitReglagesProcess(true));
    EXPECT_EQ(r->Volume, 64);
}

TEST(FichierPostProcess, ASaveThatCannotCompleteKeepsTheOldFileAndSaysSo)
{
    Ecrit(Bloc("Volume 33\n"));
    // The file beside it cannot be made: a folder holds its name.
    const std::string beside = Chemin() + ".tmp";
    ASSERT_EQ(mkdir(beside.c_str(), 0700), 0);
    // A file inside keeps the folder from being empty, so a plain remove cannot clear it out of
    // the way.
    ASSERT_TRUE(std::ofstream(beside + "/x").good());
    // The record in memory now holds the default volume and not the file's 33, so a save that did
    // reach the old file would change its text.
    ASSERT_TRUE(LitReglagesProcess(false));
    // The count must start at 0 for the check below to see this failure alone.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(EcritReglagesProcess());
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "the user is told";
    EXPECT_EQ(Lit(Chemin()), Bloc("Volume 33\n"));
}

TEST(CopieDocument, ANewDocumentTakesTheDefaultsAndKeepsItsOwnChanges)
{
    ASSERT_TRUE(LitReglagesProcess(false));
    GetReglagesProcessDefaut()->Volume = 50;
    GetReglagesProcessDefaut()->IsBassBoost = 1;
    // The document is made after the defaults were changed, since it is expected to start with
    // volume 50 and bass boost on.
    DocumentVide d;
    ReglagesPostTraitement r;
    ReglagesProcessDocument(d.doc, &r);
    EXPECT_EQ(r.Volume, 50);
    EXPECT_EQ(r.IsBassBoost, 1);
    EXPECT_EQ(r.IsAgc, 1);
    EXPECT_EQ(r.AgcDelay, 500);
    r.DelaySurround = 33;
    SetReglagesProcessDocument(d.doc, &r);
    ReglagesPostTraitement relu;
    ReglagesProcessDocument(d.doc, &relu);
    EXPECT_EQ(relu.DelaySurround, 33);
    EXPECT_EQ(GetReglagesProcessDefaut()->DelaySurround, 15) << "the default record stays";

    // A copy never set (a file of an earlier build) reads as the defaults
    // at its own volume.
    memset(&d.doc->natif.sortie, 0, sizeof d.doc->natif.sortie);
    d.doc->natif.sortie.volume = 90;
    ReglagesProcessDocument(d.doc, &relu);
    EXPECT_EQ(relu.Volume, 90);
    EXPECT_EQ(relu.IsAgc, 1);
    EXPECT_EQ(relu.AgcDelay, 500);
}

// The document is built with the fixture, before SetUp loads the defaults, so SetUp has to copy
// them into it explicitly. The step list and its counters are globals shared by dialog tests and
// must be cleared before each one.
struct DialogueProcess : DialoguesApplication {
    DocumentVide d;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        etapes_dialogue::gEtapes.clear();
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        ASSERT_TRUE(LitReglagesProcess(false));
        CopieReglagesProcess(d.doc);
    }
};

TEST_F(DialogueProcess, KnobsChangeTheDocumentsCopyAndCancelPutsItBack)
{
    using etapes_dialogue::Choisit;
    // Each step runs from the dialog's idle hook and returns the item to act on. Setting a knob
    // only changes its display value, so the step then chooses item 3 to have the dialog take it
    // over; the next step checks that the document already follows. Item 6 switches the reverb, 1
    // accepts and 2 cancels.
    etapes_dialogue::gEtapes = {[](DialogPtr dlg) {
                                    EXPECT_EQ(GetShortRotatif(dlg, 3), 64);
                                    EXPECT_TRUE(GetActiviteRotatif(dlg, 4)) << "gain control on";
                                    SetShortRotatif(dlg, 3, 30);
                                    return Choisit(3);
                                },
                                [this](DialogPtr) {
                                    EXPECT_EQ(d.doc->natif.sortie.volume, 30) << "live";
                                    return Choisit(6);
                                },
                                [](DialogPtr) { return Choisit(2); }};
    DialogueReglagesProcess(d.doc);
    ReglagesPostTraitement r;
    ReglagesProcessDocument(d.doc, &r);
    EXPECT_EQ(r.Volume, 64);
    EXPECT_EQ(r.IsReverb, 0);
    // A cancelled dialog must not mark the document as changed, although its settings were altered
    // while it was open.
    EXPECT_EQ(d.doc->modifie, 0);

    // The counter must return to 0, or the second dialog would look for its steps after the end of
    // the new list.
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gEtapes = {[](DialogPtr dlg) {
                                    SetShortRotatif(dlg, 3, 30);
                                    return Choisit(3);
                                },
                                [](DialogPtr) { return Choisit(6); }, [](DialogPtr) { return Choisit(1); }};
    DialogueReglagesProcess(d.doc);
    ReglagesProcessDocument(d.doc, &r);
    EXPECT_EQ(r.Volume, 30);
    EXPECT_EQ(r.IsReverb, 1);
    EXPECT_EQ(GetReglagesProcessDefaut()->Volume, 64) << "only the document's copy changes";
}

}  // namespace bre_reglages_process_test
