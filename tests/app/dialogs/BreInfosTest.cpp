// The report builder and the document report, on the test's own display
// with the English kit: numbered titles and indented lines, text kept
// pending until a record exists, the file the report is saved to, the
// jumps section of a score with and without marks, and the About box's
// scrolling credits, and the About box leaving a score that plays alone.
#include "BreInfos.h"

#include "BreAPropos.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BREPOBJ.h"
#include "BreRessources.h"
#include "Portees.h"
#include "LectureTestSupport.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "FenetresDocumentTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Renvois.h"
#include "ArithmetiqueMesures.h"
#include "TablesMesures.h"
#include "Windows.h"

#include "Accompagnement.h"
#include "AccordsPortee.h"
#include "BreAccesPortee.h"
#include "BreLois.h"
#include "SINSTRUM.h"
#include "FenetresTestSupport.h"
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_infos_test {

namespace {

std::string Texte()
{
    const int32_t n = GetTexteInfo(nullptr, 0);
    std::string t((size_t)n + 1, '\0');
    GetTexteInfo(&t[0], t.size());
    t.resize((size_t)n);
    return t;
}

std::vector<std::string> Fichiers(const std::string &dossier)
{
    std::vector<std::string> noms;
    if (DIR *d = opendir(dossier.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                noms.push_back(e->d_name);
        closedir(d);
    }
    return noms;
}

struct Rapports : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        AbandonneTexteInfo();
    }
    void TearDown() override
    {
        AbandonneTexteInfo();
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
};

} // namespace

// Each title starts a line with its number, the lines under it are indented
// by five spaces (also after a line break inside a text), and the next
// title goes back to the margin.
TEST_F(Rapports, TitlesAreNumberedAndTheirLinesIndentedByFiveSpaces)
{
    ASSERT_NE(DebutTexteInfo(kModeTexteInfoUTF8), nullptr);
    AjouteTitreInfo(1, 18);
    AjouteTexteInfo("one");
    AjouteTitreInfo(2, 9);
    AjouteTitreInfo(3, 8);
    AjouteTexteInfo("%d bars", 4);
    AjouteTexteBrutInfo("a\rb");
    AjouteChaineInfo(10, 2);
    EXPECT_EQ(Texte(), "\r1) General\r     one\r     \r2) Staves\r     \r3) Jumps and repeats\r     4 bars\r"
                       "     a\r     bStaves shown: 2");
}

// Text written while no record exists waits; it reaches the record when
// one is made and the text is validated, and is dropped otherwise.
TEST_F(Rapports, TextWithoutARecordWaitsUntilValidatedOrDropped)
{
    AjouteTexteInfo("kept");
    EXPECT_EQ(Texte(), "kept\r");
    ExtendedTEHandle te = DebutTexteInfo(kModeTexteInfoUTF8);
    ASSERT_NE(te, nullptr);
    EXPECT_EQ((*te)->length, 0);
    ValideTexteInfo(true);
    EXPECT_EQ((*te)->length, 5);
    AjouteTexteInfo("dropped");
    ValideTexteInfo(false);
    EXPECT_EQ(Texte(), "kept\r");
    // A colour change inserts what waits, so the colour starts after it.
    AjouteFormatInfo("red");
    SetCouleurTexteInfo(0xFF0000);
    EXPECT_EQ((*te)->length, 8);
}

// The saved file holds the report with the system's line breaks; a
// failed save (no such folder, or a folder where the file should be)
// answers false and leaves no temporary file behind.
TEST_F(Rapports, SavingWritesTheWholeReportOrNothing)
{
    DebutTexteInfo(kModeTexteInfoUTF8);
    AjouteTitreInfo(1, 32);
    AjouteTexteInfo("%s", "été");
    std::string modele = TestPath("rapportXXXXXX");
    ASSERT_NE(mkdtemp(&modele[0]), nullptr);
    const std::string dossier = modele;
    const std::string chemin = dossier + "/report.txt";
    ASSERT_TRUE(SauveTexteInfo(chemin.c_str()));
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_NE(s.str().find("1) Memory\n     été\n"), std::string::npos) << s.str();
    EXPECT_EQ(Fichiers(dossier), std::vector<std::string>{"report.txt"});

    EXPECT_FALSE(SauveTexteInfo((dossier + "/no/such/folder.txt").c_str()));
    ASSERT_EQ(mkdir((dossier + "/taken").c_str(), 0700), 0);
    EXPECT_FALSE(SauveTexteInfo((dossier + "/taken").c_str()));
    auto noms = Fichiers(dossier);
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"report.txt", "taken"}));
    EXPECT_FALSE(SauveTexteInfo(""));
}

// Section 2 on a score without marks holds only line 7 under title 8;
// with a mark, its count and its description, then the bars.
TEST_F(Rapports, TheJumpsSectionListsTheMarksOrSaysThereAreNone)
{
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    CreeFenetrePartition(&doc, &p, 4, 1);
    ASSERT_NE(doc, nullptr);
    char titre[512];
    ConstruitRapportDocument(doc, 2, titre, sizeof titre);
    EXPECT_EQ(Texte(), "\r1) Jumps and repeats\r     No jump or repeat mark.\r     ");
    EXPECT_EQ(std::string(titre).rfind("Information on ", 0), 0u) << titre;
    AbandonneTexteInfo();

    ASSERT_GE(PlaceRenvoi(p, 3, 2, true, false), 0);
    ConstruitRapportDocument(doc, 2, titre, sizeof titre);
    const std::string t = Texte();
    EXPECT_NE(t.find("\r     Jump and repeat marks: 1\r          "), std::string::npos) << t;
    EXPECT_NE(t.find("\r     Bars: 4\r"), std::string::npos) << t;
    EXPECT_EQ(t.find("No jump or repeat mark."), std::string::npos) << t;
}

// The whole report names the staves and the instruments and ends with the
// memory total.
TEST_F(Rapports, TheWholeReportCoversEverySection)
{
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    CreeFenetrePartition(&doc, &p, 2, 2);
    ASSERT_NE(doc, nullptr);
    ConstruitRapportDocument(doc, -1, nullptr, 0);
    const std::string t = Texte();
    size_t avant = 0;
    for (const char *titre : {"1) General", "2) Staves", "3) Jumps and repeats", "4) Instruments", "5) Channels",
                              "6) Memory"}) {
        const size_t ici = t.find(titre);
        ASSERT_NE(ici, std::string::npos) << titre << "\n" << t;
        EXPECT_GT(ici, avant) << titre;
        avant = ici;
    }
    EXPECT_NE(t.find("Staves shown: 2"), std::string::npos) << t;
    EXPECT_NE(t.find("Channel 16:"), std::string::npos) << t;
    EXPECT_NE(t.find("Memory in all: "), std::string::npos) << t;
}

// Section 3 (instruments): a slot names the staves that play it, those
// whose chord labels it plays and the accordion definitions on it; a slot
// nothing plays says so.
TEST_F(Rapports, TheInstrumentsSectionNamesWhatPlaysEachSlot)
{
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    CreeFenetrePartition(&doc, &p, 2, 2);
    ASSERT_NE(doc, nullptr);
    const int16_t seul = CreeInstrument(p, 73, "Flute", kSortieObsn);
    ASSERT_GE(seul, 0);
    ConstruitRapportDocument(doc, 3, nullptr, 0);
    std::string t = Texte();
    EXPECT_NE(t.find("Flute\r          MIDI channel: 1\r          Played by no staff."), std::string::npos) << t;
    AbandonneTexteInfo();

    (*(*p)->portees[0])->ligneTexte2Presente = 1; // the chord line
    SetInstrumentLigneAccords((*p)->portees[0], seul);
    const int16_t d = AjouteMotifAccompagnement(p);
    ASSERT_GE(d, 0);
    SetInstrumentDefinition(GetDefinition(p, d), seul);
    PorteeHdl regles = (*p)->portees[1];
    ASSERT_GE(AjouteLoi(regles), 0);
    const int16_t l = AjouteLoi(regles);
    ASSERT_EQ(l, 1);
    ((Loi *)*(*regles)->lignesPercussion)[l].instrument = seul;
    ConstruitRapportDocument(doc, 3, nullptr, 0);
    t = Texte();
    char nom[512];
    GetNomPortee((*p)->portees[0], nom);
    EXPECT_NE(t.find(std::string("Chord accompaniment of ") + nom), std::string::npos) << t;
    EXPECT_NE(t.find("Accordion definition 1"), std::string::npos) << t;
    GetNomPortee(regles, nom);
    EXPECT_NE(t.find(std::string("Rule line 2 of ") + nom), std::string::npos) << t;
    EXPECT_EQ(t.find("Flute\r          MIDI channel: 1\r          Played by no staff."), std::string::npos) << t;
    LibereDefinitionsAccordeons(p);
}

// The credits scroll one pixel per step once more than two ticks have
// passed, in the dialog they were prepared in only; without their
// resources there is nothing to scroll.
TEST_F(Rapports, TheCreditsScrollOnePixelAtATime)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(3001, 1, false, false, true, &contexte);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(PrepareDefilementCredits(d, 12, 4242));
    EXPECT_EQ(GetPositionCredits(), -1);
    ASSERT_TRUE(PrepareDefilementCredits(d, 12, 128));
    EXPECT_EQ(GetPositionCredits(), 0);
    DefileCredits(d); // within two ticks of the preparation: no step
    EXPECT_EQ(GetPositionCredits(), 0);
    for (int i = 0; i < 3; i++) {
        usleep(60000);
        DefileCredits(d);
    }
    EXPECT_EQ(GetPositionCredits(), 3);
    ContexteDialogue autreContexte;
    DialogPtr autre = OuvreDialogue(3001, 1, false, false, true, &autreContexte);
    ASSERT_NE(autre, nullptr);
    usleep(60000);
    DefileCredits(autre);
    EXPECT_EQ(GetPositionCredits(), 3) << "another dialog's idle turn leaves them alone";
    FermeDialogue(&autreContexte);
    FermeDefilementCredits();
    EXPECT_EQ(GetPositionCredits(), -1);
    FermeDialogue(&contexte);
}

void FermeAPropos(ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); }

// The About box opened while a score plays leaves that playback alone: it
// plays its own music only when nothing else plays.
TEST_F(Rapports, TheAboutBoxLeavesAPlayingScorePlaying)
{
    DocumentLecture lecture(4, 1);
    AjouteNotes(lecture.Portee(0), {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
    ASSERT_TRUE(JoueDocument(lecture.doc));
    ASSERT_EQ(GetDocumentJoue(), lecture.doc);
    ProcIdleDialogue = FermeAPropos;
    EXPECT_EQ(DialogueAPropos(), 1);
    EXPECT_EQ(GetDocumentJoue(), lecture.doc);
    EXPECT_TRUE(EstEnLecture());
    EXPECT_EQ(GetPositionCredits(), -1) << "the credits are closed with the box";
}

// The drawing-speed test writes "Screen" and the time per drawing of its
// five kinds, and leaves no window behind.
TEST_F(Rapports, TheDrawingSpeedTestReportsFiveTimes)
{
    WindowPtr avant = FrontWindow();
    TestVitesseDessin();
    EXPECT_EQ(FrontWindow(), avant);
    const std::string t = Texte();
    ASSERT_EQ(t.rfind("Screen\r", 0), 0u) << t;
    size_t ici = 0;
    for (const char *genre : {"Paint", "String", "Char", "Lines", "Rect"}) {
        const size_t k = t.find(std::string(genre) + " drawing  : ", ici);
        ASSERT_NE(k, std::string::npos) << genre << "\n" << t;
        EXPECT_NE(t.find(" milliseconds.\r", k), std::string::npos) << genre;
        ici = k;
    }
}

namespace {
std::string gRapportAffiche;
int gToursFenetreTexte;
// Reads the report while its window is up, then closes it.
void LitEtFermeRapport(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    gRapportAffiche = Texte();
    gToursFenetreTexte++;
    SetChoixDialogueForce(1, 0);
}
} // namespace

// The diagnostics run the file layer's self-test, then the sample streams'
// (each its duration, its score and its verdict; the streams also the
// memory), and show the whole report in the text window; once the window
// is closed the report is dropped.
TEST_F(Rapports, TheDiagnosticsShowTheFileThenTheStreamSelfTests)
{
    gRapportAffiche.clear();
    gToursFenetreTexte = 0;
    ProcIdleDialogue = LitEtFermeRapport;
    DiagnosticsSysteme();
    ProcIdleDialogue = nullptr;
    ASSERT_GE(gToursFenetreTexte, 1) << "the report was shown";
    const std::string &t = gRapportAffiche;
    const size_t fichiers = t.find(GetChaineApp(416));
    const size_t flux = t.find(GetChaineApp(413));
    ASSERT_NE(fichiers, std::string::npos) << t;
    ASSERT_NE(flux, std::string::npos) << t;
    EXPECT_LT(fichiers, flux) << "the files first";
    for (int16_t n : {415, 414})
        EXPECT_NE(t.find(GetChaineApp(n), flux), std::string::npos) << n << "\n" << t;
    EXPECT_EQ(std::count(t.begin(), t.end(), '\r'), 7) << "three lines, then four\n" << t;
    EXPECT_EQ(GetTexteInfo(nullptr, 0), 0) << "dropped once shown";
}

// The staves section tells each staff's kind and counts, under its
// element and note counts, what the staff holds: elements with
// attachments (with their memory) and text items, each only when there
// are some.
TEST_F(Rapports, TheStavesSectionCountsWhatEachStaffHolds)
{
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    CreeFenetrePartition(&doc, &p, 2, 2);
    ASSERT_NE(doc, nullptr);
    PorteeHdl premiere = (*p)->portees[0];
    AjouteNotes(premiere, {{60, 40320, 0}, {62, 40320, 0}});
    ASSERT_GT((*premiere)->nbElements, 0);
    ((EltPortee *)*(*premiere)->elements)[0].attributs = 0;
    (*premiere)->nbTextes = 3;
    ConstruitRapportDocument(doc, 1, nullptr, 0);
    const std::string t = Texte();
    EXPECT_NE(t.find("Standard staff"), std::string::npos) << t;
    EXPECT_NE(t.find("Elements with attachments: 1 (456 bytes)"), std::string::npos) << t;
    EXPECT_NE(t.find("Text items: 3"), std::string::npos) << t;
    EXPECT_EQ(t.find("Graphic objects:"), std::string::npos) << "none, so no line\n" << t;
    (*premiere)->nbTextes = 0;
    ((EltPortee *)*(*premiere)->elements)[0].attributs = 0xFFFF;
}

// Two whole-bar elements (kind 254) of four beats in bars of 4/4, 3/4 and
// 4/4: the one that begins bar 2 still sounds when bar 3 starts, a beat
// early. The plain rest after it crosses bar 4's start but is no whole-bar
// element. Only bar 3 is listed.
TEST_F(Rapports, BarsStartingInsideAWholeBarElementAreListed)
{
    SDoc *doc = nullptr;
    PartitionHdl p = nullptr;
    CreeFenetrePartition(&doc, &p, 4, 1);
    ASSERT_NE(doc, nullptr);
    SignatureMesure trois, quatre;
    InitSignatureMesure(&trois, 3, 4);
    InitSignatureMesure(&quatre, 4, 4);
    SetSignatureMesures(p, 1, &trois);
    SetSignatureMesures(p, 2, &quatre);
    ASSERT_EQ(GetDebutMesure(p, 2) - GetDebutMesure(p, 1), 3u * 40320u);
    PorteeHdl portee = (*p)->portees[0];
    const int8_t entiere = (int8_t)254;
    AjouteNotes(portee, {{entiere, 161280, 0}, {entiere, 161280, 0}, {-1, 161280, 0}});
    ConstruitRapportDocument(doc, 1, nullptr, 0);
    std::string t = Texte();
    EXPECT_NE(t.find("Bars starting early: 3\r"), std::string::npos) << t;

    // The same staff with its bars in step: the line lists nothing.
    AbandonneTexteInfo();
    SetSignatureMesures(p, 1, &quatre);
    ConstruitRapportDocument(doc, 1, nullptr, 0);
    t = Texte();
    const size_t ligne = t.find("Bars starting early:");
    ASSERT_NE(ligne, std::string::npos) << t;
    EXPECT_EQ(t.substr(ligne, 21), "Bars starting early:\r") << t;
}

namespace {
std::string gMusiqueJouee;
bool gEnLecture;
void NoteMusiqueEtFerme(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    SDoc *joue = DocumentPane(GetDocumentJoue());
    gMusiqueJouee = joue ? joue->titre : "";
    gEnLecture = EstEnLecture();
    SetChoixDialogueForce(1, 0);
}
} // namespace

// With nothing playing, the About box plays the installation's short piece
// while it is up, and stops and closes it with the box.
TEST_F(Rapports, TheAboutBoxPlaysItsPieceWhenNothingElsePlays)
{
    DocumentLecture sortie(1, 1); // its journal takes the notes played
    ASSERT_EQ(GetDocumentJoue(), nullptr);
    WindowPtr avant = FrontWindow();
    gMusiqueJouee.clear();
    gEnLecture = false;
    ProcIdleDialogue = NoteMusiqueEtFerme;
    EXPECT_EQ(DialogueAPropos(), 1);
    EXPECT_EQ(gMusiqueJouee, "generic.mus");
    EXPECT_TRUE(gEnLecture);
    EXPECT_EQ(GetDocumentJoue(), nullptr) << "stopped with the box";
    EXPECT_EQ(FrontWindow(), avant) << "its window closed";
}

}  // namespace bre_infos_test
