// The jukebox's sequencer on three tunes of an ABC file, played through the
// logging driver and the offline loop, with an injected tick clock: list
// order once or repeated, the random order's rounds, the pause between
// documents and its countdown, the intro mode's 15 seconds, a stop by the
// player, and an entry that does not load.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BrePlayKit.h"
#include "DriverJournal.h"
#include "Paths.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace jukebox_lecture_test {

namespace {

uint32_t sTicks = 1000;
uint32_t Horloge() { return sTicks; }

// Three tunes of two quarter notes at 120 a minute: one second each.
const char kTunes[] = "X:1\nT:One\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\nCD|\n\n"
                      "X:2\nT:Two\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\nEF|\n\n"
                      "X:3\nT:Three\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\nGA|\n";

struct Lecture : ::testing::Test {
    DriverJournal journal;
    ListeJukebox *liste = GetListeJukebox();
    std::vector<int16_t> joues; // the rows that started, in order
    SDoc *dernier = nullptr;
    void SetUp() override
    {
        InitPreferences();
        InitListeJukebox(liste);
        sTicks = 1000;
        SetHorlogeJukebox(Horloge);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        ASSERT_TRUE(WriteFileBytes(TestPath("tunes.abc"), kTunes, sizeof kTunes - 1));
        for (int16_t i = 1; i <= 3; i++)
            Ajoute("tunes.abc", i);
    }
    void TearDown() override
    {
        ArreteJukebox();
        EffaceProchainDepartJukebox();
        SetHorlogeJukebox(nullptr);
        InitListeJukebox(liste);
    }
    void Ajoute(const char *nom, int16_t item)
    {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        e.itemIndex = item;
        e.present = 1;
        SaisitDossierEntree(&e);
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    // Notes the row whenever another document starts playing.
    void Note()
    {
        SDoc *d = DocumentPane(GetDocumentJoue());
        if (d && d != dernier)
            joues.push_back(GetLigneSelectionneeJukebox());
        dernier = d;
    }
    // Plays the current document to its end (one idle turn a block step).
    bool JusquALaFin()
    {
        for (int i = 0; i < 400 && !GetFinAtteinte(); i++)
            AvanceBlocsHorsLigne(10);
        return GetFinAtteinte();
    }
    // One idle turn `dt` ticks later.
    void Tour(uint32_t dt = 1)
    {
        sTicks += dt;
        TacheFondJukebox();
        Note();
    }
};

} // namespace

TEST_F(Lecture, WithoutRepeatTheListPlaysOnceInOrderAndTheLastRowStaysSelected)
{
    liste->repeat = 0;
    SelectionneLigne(0);
    ASSERT_TRUE(DemarreJukebox());
    Note();
    ASSERT_NE(GetDocumentJoue(), nullptr);
    for (int n = 0; n < 3; n++) {
        ASSERT_TRUE(JusquALaFin()) << n;
        Tour();
    }
    EXPECT_EQ(joues, (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(GetDocumentJoue(), nullptr);
    EXPECT_EQ(GetDocumentJoueJukebox(), nullptr);
    EXPECT_FALSE(EstJukeboxEnLecture());
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 2);
}

TEST_F(Lecture, WithRepeatTheFirstFollowsTheLast)
{
    liste->repeat = 1;
    SelectionneLigne(1);
    ASSERT_TRUE(DemarreJukebox());
    Note();
    for (int n = 0; n < 3; n++) {
        ASSERT_TRUE(JusquALaFin()) << n;
        Tour();
    }
    EXPECT_EQ(joues, (std::vector<int16_t>{1, 2, 0, 1}));
}

TEST_F(Lecture, ShufflePlaysEachEntryOnceBeforeAnyTwice)
{
    liste->shuffle = 1;
    for (int essai = 0; essai < 4; essai++) {
        joues.clear();
        dernier = nullptr;
        ArreteJukebox();
        ASSERT_TRUE(DemarreJukebox());
        Note();
        for (int n = 0; n < 2; n++) {
            ASSERT_TRUE(JusquALaFin());
            Tour();
        }
        ASSERT_EQ(joues.size(), 3u);
        EXPECT_EQ(std::set<int16_t>(joues.begin(), joues.end()).size(), 3u) << joues[0] << joues[1] << joues[2];
    }
}

TEST_F(Lecture, APauseOfThreeSecondsCountsDownAndStartsPastOneHundredEightyTicks)
{
    liste->pause = 3;
    SelectionneLigne(0);
    ASSERT_TRUE(DemarreJukebox());
    Note();
    ASSERT_TRUE(JusquALaFin());
    Tour(); // the end is seen here
    const uint32_t fin = sTicks;
    ASSERT_EQ(GetProchainDepartJukebox(), fin + 180);
    // The player ends the document on its own meanwhile: no stop by the user.
    StopLecture(0, 0);
    std::vector<std::string> decompte;
    char l1[256], l2[64];
    while (sTicks < fin + 180) {
        Tour(20);
        EXPECT_EQ(joues.size(), 1u) << "started " << sTicks - fin << " ticks after the end";
        TexteAfficheurJukebox(l1, sizeof l1, l2, sizeof l2);
        if (decompte.empty() || decompte.back() != l2)
            decompte.push_back(l2);
    }
    EXPECT_EQ(decompte, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(sTicks, fin + 180);
    Tour(1);
    EXPECT_EQ(joues, (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(GetProchainDepartJukebox(), 0u);
}

TEST_F(Lecture, IntroModeStopsEachDocumentFifteenSecondsInWithoutKaraoke)
{
    // Long tunes: a whole bar of eight quarter notes at 30 a minute.
    const char longues[] = "X:1\nT:A\nM:4/4\nL:1/4\nQ:1/4=30\nK:C\nCDEF|GABc|CDEF|GABc|\n\n"
                           "X:2\nT:B\nM:4/4\nL:1/4\nQ:1/4=30\nK:C\nCDEF|GABc|CDEF|GABc|\n";
    ASSERT_TRUE(WriteFileBytes(TestPath("tunes.abc"), longues, sizeof longues - 1));
    liste->intro = 1;
    liste->karaoke = 1;
    for (int16_t i = 0; i < liste->count; i++)
        GetEntreeJukebox(liste, i)->hasLyrics = 1;
    static int karaokes = 0;
    SetKaraokeJukebox([](SDoc *) -> Boolean {
        karaokes++;
        return false;
    });
    SelectionneLigne(0);
    ASSERT_TRUE(DemarreJukebox());
    Note();
    Tour(899);
    EXPECT_EQ(joues.size(), 1u) << "still within the fifteen seconds";
    EXPECT_FALSE(GetFinAtteinte());
    Tour(2);
    EXPECT_EQ(joues, (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(karaokes, 0);
    SetKaraokeJukebox(nullptr);
}

TEST_F(Lecture, AStopByThePlayerEndsTheSequenceWithoutMovingOn)
{
    SelectionneLigne(0);
    ASSERT_TRUE(DemarreJukebox());
    Note();
    StopLecture(0, 0); // the application's own stop command
    Tour();
    Tour(600);
    EXPECT_EQ(joues, (std::vector<int16_t>{0}));
    EXPECT_EQ(GetDocumentJoueJukebox(), nullptr);
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 0);
}

TEST_F(Lecture, AnEntryThatDoesNotLoadLeavesNothingPlaying)
{
    InitListeJukebox(liste);
    Ajoute("missing.zel", 0);
    Ajoute("tunes.abc", 1);
    SelectionneLigne(0);
    DemarreJukebox();
    Note();
    EXPECT_EQ(GetDocumentJoue(), nullptr);
    EXPECT_EQ(GetDocumentJoueJukebox(), nullptr);
    Tour(600);
    EXPECT_TRUE(joues.empty()) << "the sequence does not skip to the next entry";
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 0);
}

}  // namespace jukebox_lecture_test
