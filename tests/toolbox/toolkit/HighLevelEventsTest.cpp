/*
 * Posts Apple events for files, takes them back through the ordinary event queue and checks what
 * an installed handler can read from them. An event goes from TeloPostAppleEvent to GetNextEvent
 * and then to AEProcessAppleEvent, which calls the handler; the handler leaves its findings in a
 * shared record that the tests compare afterwards. Handlers outlive a test, so the fixture removes
 * them and resets the record before each one. The last test stands apart and checks how launch
 * arguments become absolute paths.
 */
#include "HighLevelEvents.h"

#include "Events.h"
#include "Memory.h"
#include "Paths.h"
#include "TestSupport.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace high_level_events_test {

namespace {

// What the handler saw. nb starts at -1 so that a list that was never counted differs from an
// empty one, which gives 0.
struct Recu {
    int appels = 0;
    FSSpec fichier = {};
    OSErr lecture = 0;
    OSErr mauvaisType = 0;
    int32_t nb = -1;
};
Recu sRecu;

// Returns noErr whatever it finds, so the results of its reads reach the tests only through sRecu.
// Without a direct object it counts the call and leaves the other fields alone.
OSErr GestionnaireOuvre(Handle evenement, AppleEvent *, intptr_t)
{
    sRecu.appels++;
    AEDescList liste;
    if (AEGetParamDesc(evenement, keyDirectObject, typeAEList, &liste) != noErr)
        return noErr;
    AECountItems(&liste, &sRecu.nb);
    char reference[8];
    // List items are numbered from 1. The same item is asked for in two types to show that the
    // type decides whether it is found.
    sRecu.mauvaisType = AEGetNthPtr(&liste, 1, typeFSRef, nullptr, nullptr, reference, sizeof reference, nullptr);
    Size taille = 0;
    sRecu.lecture = AEGetNthPtr(&liste, 1, typeFSS, nullptr, nullptr, &sRecu.fichier, sizeof sRecu.fichier, &taille);
    AEDisposeDesc(&liste);
    EXPECT_EQ(liste.dataHandle, nullptr);
    return noErr;
}

// Takes the next high-level event off the queue and leaves other kinds there; false when there is
// none.
bool Prend(EventRecord *evenement) { return GetNextEvent(highLevelEventMask, evenement, 0); }

struct HighLevelEvents : ::testing::Test {
    void SetUp() override
    {
        sRecu = Recu{};
        for (AEEventID id = 0; id < kTeloAENbHandlers; id++)
            AERemoveEventHandler(0, id);
    }
};

TEST_F(HighLevelEvents, HandlerIdsAboveThreeAreRefusedAndChangeNothing)
{
    ASSERT_EQ(AEInstallEventHandler(0, 1, NewAEEventHandlerProc(GestionnaireOuvre)), noErr);
    // Valid ids run from 0 to 3, so 4 is the first one refused. The handler under id 1 must still
    // get the event posted below.
    EXPECT_EQ(AEInstallEventHandler(0, 4, nullptr), paramErr);
    EXPECT_EQ(AERemoveEventHandler(0, 4), paramErr);
    ASSERT_TRUE(TeloPostAppleEvent("/x.zel", kTeloAEOpenDocuments));
    EventRecord e;
    ASSERT_TRUE(Prend(&e));
    EXPECT_EQ(AEProcessAppleEvent(&e), noErr);
    EXPECT_EQ(sRecu.appels, 1);
}

TEST_F(HighLevelEvents, AFileAtTheRootIsNamedInTheRootFolder)
{
    ASSERT_EQ(AEInstallEventHandler(0, 1, GestionnaireOuvre), noErr);
    ASSERT_TRUE(TeloPostAppleEvent("/x.zel", kTeloAEOpenDocuments));
    EventRecord e;
    ASSERT_TRUE(Prend(&e));
    EXPECT_EQ(e.what, kHighLevelEvent);
    char chemin[1024];
    // The message field carries the event's Handle, and the path is read from it before the event
    // is processed.
    EXPECT_STREQ(TeloGetAppleEventPath((Handle)(uintptr_t)e.message, chemin, sizeof chemin), "/x.zel");
    ASSERT_EQ(AEProcessAppleEvent(&e), noErr);
    EXPECT_EQ(sRecu.nb, 1);
    EXPECT_EQ(sRecu.mauvaisType, fnfErr); // only the 'fss ' form exists
    ASSERT_EQ(sRecu.lecture, noErr);
    EXPECT_STREQ(sRecu.fichier.name, "x.zel");
    // Copied out first because EXPECT_EQ takes its arguments by reference, which cannot bind to a
    // packed field.
    const int32_t dossier = sRecu.fichier.parID, volume = sRecu.fichier.vRefNum; // packed fields
    EXPECT_EQ(dossier, volume);
    EXPECT_STREQ(TeloFindPathNameFromID(sRecu.fichier.vRefNum), "/");
}

TEST_F(HighLevelEvents, NamesKeepTheirFolderAndABareNameTheCurrentOne)
{
    const std::string dossier = TestPath("scores");
    // mkdir fails if the folder is already there, so this also checks that the test starts with a
    // fresh one.
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    ASSERT_EQ(AEInstallEventHandler(0, 1, GestionnaireOuvre), noErr);
    char avant[PATH_MAX];
    ASSERT_TRUE(getcwd(avant, sizeof avant));
    struct Cas {
        std::string chemin, dossier;
    } cas[] = {
        {dossier + "/a b.zel", dossier + "/"},
        {"b.zel", std::string(avant) + "/"},
    };
    for (const Cas &c : cas) {
        // Reset for each case, so the folder found for the previous name cannot satisfy this one.
        sRecu = Recu{};
        ASSERT_TRUE(TeloPostAppleEvent(c.chemin.c_str(), kTeloAEOpenDocuments)) << c.chemin;
        EventRecord e;
        ASSERT_TRUE(Prend(&e));
        ASSERT_EQ(AEProcessAppleEvent(&e), noErr);
        // vRefNum leads back to the folder, with its final slash: "b.zel" gives the current folder
        // plus "/".
        EXPECT_STREQ(TeloFindPathNameFromID(sRecu.fichier.vRefNum), c.dossier.c_str()) << c.chemin;
        char ici[PATH_MAX];
        EXPECT_STREQ(getcwd(ici, sizeof ici), avant) << "the current folder is given back";
    }
}

TEST_F(HighLevelEvents, EventsWithoutHandlerOrOfAnotherKindAreFreed)
{
    // A leak of the event's data or file reference fails the run
    // under the leak checker.
    ASSERT_TRUE(TeloPostAppleEvent("/x.zel", kTeloAEPrintDocuments));
    EventRecord e;
    ASSERT_TRUE(Prend(&e));
    EXPECT_EQ(AEProcessAppleEvent(&e), errAEEventNotHandled);
    // An event of an unknown kind can be posted, without a path; it is refused only when
    // processed.
    ASSERT_TRUE(TeloPostAppleEvent(nullptr, 0x12345678));
    ASSERT_TRUE(Prend(&e));
    EXPECT_EQ(AEProcessAppleEvent(&e), errAENotAppleEvent);
    EXPECT_EQ(AEProcessAppleEvent(nullptr), errAENotAppleEvent);
}

TEST_F(HighLevelEvents, ListsWithoutDataHoldNothing)
{
    AEDesc vide = {typeAEList, nullptr};
    // Starts at -1 so that the 0 must have been written by AECountItems.
    int32_t nb = -1;
    AECountItems(&vide, &nb);
    EXPECT_EQ(nb, 0);
    FSSpec f;
    EXPECT_EQ(AEGetNthPtr(&vide, 1, typeFSS, nullptr, nullptr, &f, sizeof f, nullptr), fnfErr);
    EXPECT_EQ(AEGetNthPtr(nullptr, 1, typeFSS, nullptr, nullptr, &f, sizeof f, nullptr), fnfErr);
}

TEST(LaunchArguments, RelativeNamesBecomeAbsoluteAgainstTheCurrentFolder)
{
    char ici[PATH_MAX];
    ASSERT_TRUE(getcwd(ici, sizeof ici));
    const std::string cwd = ici;
    struct Cas {
        const char *argument;
        std::string attendu;
    } cas[] = {
        {"score.zel", cwd + "/score.zel"},
        {"./d/score.zel", cwd + "/d/score.zel"},
        {"/abs/score.zel", "/abs/score.zel"},
        {"", ""},
    };
    // A leading "./" is dropped, an absolute name is kept as it is, and an empty name stays empty
    // yet still counts as success.
    for (const Cas &c : cas) {
        char sortie[PATH_MAX + 1];
        ASSERT_TRUE(WinterSysMakeAbsolutePath(c.argument, sortie, sizeof sortie)) << c.argument;
        EXPECT_EQ(sortie, c.attendu) << c.argument;
    }
    // Four bytes cannot hold even the bare name, so the call must report failure.
    char petit[4];
    EXPECT_FALSE(WinterSysMakeAbsolutePath("score.zel", petit, sizeof petit));
}

} // namespace

}  // namespace high_level_events_test
