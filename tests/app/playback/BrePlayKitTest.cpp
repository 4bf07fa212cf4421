// Starting, stopping, the edit bracket and the idle routine of the player,
// through the logging driver and the offline loop.
#include "ArithmetiqueMesures.h"
#include "BreLectureDocument.h"
#include "BrePaletteJoue.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "AllocationFailures.h"
#include "BrePosition.h"
#include "Renvois.h"
#include "SVUEPAGESuivi.h"
#include "TempoMaps.h"
#include "LectureTestSupport.h"
#include "TimeManager.h"
#include "WinterSysTimer.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_play_kit_test {

static const int32_t kNoire = 40320;
static const int32_t kRonde = 161280;

TEST(Lecteur, NestedSuspensionsPauseAndResumeOnceAtTheSamePosition)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    ASSERT_TRUE(JoueDocument(d.doc));
    AvanceBlocsHorsLigne(150);
    const int32_t position = GetPositionLecture();
    const double horloge = GetHorlogeLecture();
    RazCompteursSortie();
    d.journal.Vide();

    SuspendLecture(d.partition);
    SuspendLecture(d.partition);
    EXPECT_EQ(GetNbPausesSortie(), 1);
    EXPECT_EQ(GetNiveauSuspension(), 2);
    // The sounding second note was stopped by the outermost suspension.
    EXPECT_EQ(d.journal.Slot(2).size(), 2u) << "the driver-wide stop and the started note";
    // The output filler stays silent while the score is edited.
    d.journal.Vide();
    EXPECT_FALSE(JoueBlocLecture());
    EXPECT_EQ(GetHorlogeLecture(), horloge);
    EXPECT_TRUE(d.journal.Appels().empty());

    ReprendLecture(d.partition);
    EXPECT_EQ(GetNbRelancesSortie(), 0);
    ReprendLecture(d.partition);
    EXPECT_EQ(GetNbRelancesSortie(), 1);
    EXPECT_EQ(GetNiveauSuspension(), 0);
    EXPECT_EQ(GetPositionLecture(), position);

    // The interrupted note is not replayed; the next one starts on time.
    for (int k = 0; k < 60 && d.journal.Slot(1).empty(); k++)
        ASSERT_TRUE(JoueBlocLecture());
    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    ASSERT_EQ(joue.size(), 1u);
    EXPECT_EQ(joue[0].element, 2);
    EXPECT_GE(GetPositionLecture(), 2 * kNoire);
    EXPECT_LT(GetPositionLecture(), 2 * kNoire + 403);
}

// What the output filler saw from inside the driver calls of a start and a
// stop: slot 0 runs while the start prepares the staves, slot 4 while the
// stop releases them.
static int gOccupeOuverture, gOccupeLiberation, gBlocsTiques;

static void RegardeLecteur(int slot)
{
    if (slot != 0 && slot != 4)
        return;
    (slot == 0 ? gOccupeOuverture : gOccupeLiberation) += EstLecteurOccupe() ? 1 : 0;
    gBlocsTiques += JoueBlocLecture() ? 1 : 0;
}

TEST(Lecteur, FillerStaysSilentWhileAStartOrAStopIsInProgress)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
    // A previous play leaves a playing score for the filler to find.
    ASSERT_TRUE(JoueDocument(d.doc));
    d.journal.SurAppel(RegardeLecteur);
    ASSERT_TRUE(JoueDocument(d.doc));
    StopLecture(true, false);
    d.journal.SurAppel(nullptr);
    EXPECT_EQ(gOccupeOuverture, 1);
    EXPECT_EQ(gOccupeLiberation, 1);
    EXPECT_EQ(gBlocsTiques, 0);
}

TEST(Lecteur, ResumeWithoutSuspensionIsReportedAndChangesNothing)
{
    DocumentLecture d(1, 1);
    ASSERT_TRUE(JoueDocument(d.doc));
    RazCompteursSortie();
    RemetAZeroRapportsErreurs();
    ReprendLecture(d.partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const std::string rapport = GetDernierRapportErreur();
    EXPECT_NE(rapport.find("BrePlayKit"), std::string::npos) << rapport;
    EXPECT_NE(rapport.find('2'), std::string::npos) << rapport;
    EXPECT_EQ(GetNiveauSuspension(), 0);
    EXPECT_EQ(GetNbRelancesSortie(), 0);
    // A score that is not playing leaves the state alone.
    PartitionHdl autre = d.AjoutePartition(1, 1);
    SuspendLecture(autre);
    EXPECT_EQ(GetNiveauSuspension(), 0);
}

TEST(Lecteur, StopReleasesEverythingAndLeavesTheClockAtMinusOne)
{
    DocumentLecture d(1, 2);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
    ASSERT_TRUE(JoueDocument(d.doc));
    EXPECT_TRUE(EstEnLecture());
    EXPECT_TRUE(EstPartitionJouee(d.partition));
    EXPECT_EQ(GetEtatTransport(), 1);
    AvanceBlocsHorsLigne(3);
    d.journal.Vide();
    StopLecture(true, false);
    EXPECT_EQ(GetHorlogeLecture(), -1.0);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_FALSE(EstPartitionJouee(d.partition));
    EXPECT_EQ(GetEtatTransport(), 0);
    EXPECT_FALSE(JoueBlocLecture());
    // The sounding note stopped, then the shared instrument let go once.
    EXPECT_EQ(d.journal.Slot(2).size(), 3u) << "one driver-wide stop per staff and the started note";
    EXPECT_EQ(d.journal.Slot(4).size(), 1u);
    EXPECT_EQ((*d.partition)->instruments[0].utilisations, 0u);
}

TEST(Lecteur, StartFailsWhenAStaffCannotOpenItsOutput)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    DocumentLecture d(1, 2);
    d.journal.FaitEchouerOuverture(true);
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(JoueDocument(d.doc));
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(GetEtatTransport(), 0);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("could not be opened"), std::string::npos);
    EXPECT_EQ((*d.partition)->instruments[0].utilisations, 0u) << "the staves prepared so far are released";
}

TEST(Lecteur, EveryScoreOfTheDocumentPlaysInTurn)
{
    for (uint8_t boucle : {0, 1}) {
        DocumentLecture d(1, 1);
        PartitionHdl seconde = d.AjoutePartition(1, 1);
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
        AjouteNotes(d.Portee(0, seconde), {{72, kRonde, 0}});
        (*seconde)->modeJeu = kModeJeuDocument;
        (*seconde)->optionJeu = boucle;
        ASSERT_TRUE(JoueDocument(d.doc));
        // One bar of each score lasts 400.9 blocks.
        AvanceBlocsHorsLigne(850);
        const std::vector<AppelDriver> joue = d.journal.Slot(1);
        ASSERT_GE(joue.size(), 2u) << "loop " << (int)boucle;
        EXPECT_EQ(joue[0].portee, d.Portee(0));
        EXPECT_EQ(joue[0].bloc, 1);
        EXPECT_EQ(joue[1].portee, d.Portee(0, seconde));
        EXPECT_EQ(joue[1].bloc, 401);
        if (boucle) {
            ASSERT_EQ(joue.size(), 3u);
            EXPECT_EQ(joue[2].portee, d.Portee(0)) << "the loop wraps to the first score";
            EXPECT_EQ(joue[2].bloc, 802);
            EXPECT_FALSE(GetFinAtteinte());
        } else {
            EXPECT_EQ(joue.size(), 2u);
            EXPECT_TRUE(GetFinAtteinte());
        }
    }
}

TEST(Lecteur, LoopRestartsTheScoreAndKeepsTheTimeOfSoundingNotes)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
    (*d.partition)->optionJeu = 1;
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(401);
    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    ASSERT_EQ(joue.size(), 2u);
    EXPECT_EQ(joue[1].bloc, 401);
    EXPECT_FALSE(GetFinAtteinte());
    EXPECT_EQ(GetHorlogeLecture(), 0.0);
    // 401 x 402.2857... ticks, truncated.
    EXPECT_EQ(GetTicksJouesTotal(), 161316) << "the played totals carry the first pass";
}

TEST(Lecteur, IdleRoutineStopsOnceTheEndWaitHasPassed)
{
    static uint64_t ms = 100000;
    WinterSysSetMsClock([]() { return ms; });
    {
        DocumentLecture d(1, 1);
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
        ASSERT_TRUE(JoueDocument(d.doc));
        AvanceBlocsHorsLigne(402);
        ASSERT_TRUE(GetFinAtteinte());
        TacheLectureIdle();
        EXPECT_TRUE(EstEnLecture()) << "still within the end wait";
        EXPECT_FALSE(FinAttenteEcoulee());
        ms += 20;
        EXPECT_TRUE(FinAttenteEcoulee());
        TacheLectureIdle();
        EXPECT_FALSE(EstEnLecture());
        EXPECT_EQ(GetEtatTransport(), 0);
        EXPECT_EQ(GetHorlogeLecture(), -1.0);
    }
    WinterSysSetMsClock(nullptr);
}

TEST(Lecteur, PlayCommandOpensKaraokeOrFollowsThePlay)
{
    DocumentLecture d(1, 1);
    ASSERT_TRUE(LanceLectureDocument(d.doc, true, true, true, 0, 0));
    EXPECT_TRUE(GetSuiviLecture(d.doc)) << "no staff shows lyrics: the display follows the play";
    (*d.Portee(0))->ligneParolesPresente = 1;
    SetSuiviLecture(d.doc, false);
    ASSERT_TRUE(LanceLectureDocument(d.doc, true, true, true, 0, 0));
    EXPECT_FALSE(GetSuiviLecture(d.doc)) << "the karaoke window takes the play instead";
}

TEST(Lecteur, FrontDocumentPlaysOnce)
{
    DocumentLecture d(1, 1);
    RemetAZeroRapportsErreurs();
    d.MetDevant(false);
    EXPECT_FALSE(JoueDocumentDevant());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    d.MetDevant(true);
    EXPECT_TRUE(JoueDocumentDevant());
    AvanceBlocsHorsLigne(5);
    EXPECT_TRUE(JoueDocumentDevant());
    EXPECT_GT(GetHorlogeLecture(), 2000.0) << "the playing document is not restarted";
    d.MetDevant(false);
}

TEST(Lecteur, TranspositionIsClampedAndSilencesTheStaves)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
    ASSERT_TRUE(JoueDocument(d.doc));
    AvanceBlocsHorsLigne(1);
    d.journal.Vide();
    SetTranspositionLecture(30);
    EXPECT_EQ(GetTranspositionLecture(), 24);
    EXPECT_EQ(d.journal.Slot(2).size(), 2u);
    EXPECT_EQ((*d.Portee(0))->lecteur.nbNotes, 0);
}

TEST(Lecteur, PlayStartsAtTheScoresStartBar)
{
    struct Cas {
        int16_t mesureDepart;
        int16_t apres;          // start bar after the start
        int32_t premierElement; // first element played
    };
    // Bar 5 of a 3-bar score does not exist: play from the beginning.
    const Cas cas[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, -1, 0}};
    for (const Cas &c : cas) {
        DocumentLecture d(3, 1);
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}});
        (*d.partition)->mesureDepart = c.mesureDepart;
        ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
        EXPECT_EQ((*d.partition)->mesureDepart, c.apres);
        AvanceBlocsHorsLigne(1);
        const std::vector<AppelDriver> joue = d.journal.Slot(1);
        ASSERT_EQ(joue.size(), 1u) << c.mesureDepart;
        EXPECT_EQ(joue[0].element, c.premierElement) << c.mesureDepart;
    }
}

// A resumed play follows with the display only when the preference asks,
// and the stop turns following off.
TEST(Lecteur, ResumedPlayFollowsAsThePreferenceSays)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}});
    const uint8_t defile = Prefs.DefileNote;
    for (uint8_t pref : {0, 1, 0}) {
        Prefs.DefileNote = pref;
        d.doc->positionReprise = kNoire;
        JoueDocumentDepuisPosition(d.doc);
        EXPECT_EQ(GetSuiviLecture(d.doc), pref != 0) << (int)pref;
        StopLecture(true, false);
        EXPECT_FALSE(GetSuiviLecture(d.doc)) << "the stop ends following: " << (int)pref;
    }
    Prefs.DefileNote = defile;
}

TEST(Lecteur, PausedPlayResumesAtTheSavedPosition)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    d.doc->positionReprise = 2 * kNoire;
    const uint8_t defile = Prefs.DefileNote;
    Prefs.DefileNote = 1;
    JoueDocumentDepuisPosition(d.doc);
    EXPECT_EQ(GetPositionLecture(), 2 * kNoire);
    EXPECT_EQ(d.doc->positionReprise, 0);
    EXPECT_TRUE(GetSuiviLecture(d.doc)) << "the display follows the play, as the preference asks";
    Prefs.DefileNote = defile;
    ASSERT_TRUE(JoueBlocLecture());
    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    ASSERT_EQ(joue.size(), 1u);
    EXPECT_EQ(joue[0].element, 2);
}

TEST(Lecteur, StartAndStopUnderShortMemoryLeaveNothingBehind)
{
    DocumentLecture d(2, 2);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}});
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 1, 7));
    // Bar starts and element times are computed before memory runs short.
    GetTempsElement(d.Portee(0), 1);
    GetDureeMesure(d.partition, 0);
    // The play order, the level curves, the tempo table and the tempo maps
    // are the score's own caches, kept after a play.
    RecalculeSequenceMesures(d.partition, true);
    RecalculeCourbesNuances(d.partition);
    TicksToMs(d.partition, 0, true);
    TicksToMs(d.partition, 0, false);
    const int32_t handles = NbHandlesUtilises();
    Boolean ok = false;
    ForEachAllocationFailure(
        [&] {
            ok = JoueDocument(d.doc);
            if (ok)
                AvanceBlocsHorsLigne(110);
            StopLecture(true, false);
        },
        [&](int k, bool) {
            EXPECT_FALSE(EstEnLecture()) << k << (ok ? " started" : " failed");
            EXPECT_EQ(GetNiveauSuspension(), 0) << k;
            EXPECT_EQ((*d.partition)->instruments[0].utilisations, 0u) << k;
            EXPECT_EQ((*d.partition)->cacheSauts, nullptr) << k << (ok ? " started" : " failed");
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(NbHandlesUtilises(), handles);
}

// Staff warnings take their model from the language kit, a file the user
// may replace: only a single "%s" is filled in, anything else is shown as
// text and never read as a format.
TEST(Lecteur, StaffWarningModelsAreFilledWithoutPrintf)
{
    struct {
        const char *modele;
        const char *attendu;
    } const cas[] = {
        {"Staff \"%s\" failed.", "Staff \"Flute\" failed."},
        {"100%% of \"%s\"", "100% of \"Flute\""},
        {"%n%s", "%n%s Flute"},
        {"%s and %s", "%s and %s Flute"},
        {"no conversion", "no conversion Flute"},
        {"%d%%", "%d%% Flute"},
        {"trailing %", "trailing % Flute"},
    };
    for (const auto &c : cas) {
        char sortie[64];
        InsereTexteDansModele(sortie, sizeof sortie, c.modele, "Flute");
        EXPECT_STREQ(sortie, c.attendu) << c.modele;
    }
    char court[8];
    InsereTexteDansModele(court, sizeof court, "ab%scd", "XYZWV");
    EXPECT_STREQ(court, "abXYZWV");
}

// The start marks the staves of a score prepared; a score without staves
// keeps its flag as it was.
TEST(Lecteur, StartMarksTheStavesPrepared)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    (*d.partition)->porteesGenereesAJour[kAJourParType] = 0;
    ASSERT_TRUE(JoueDocument(d.doc));
    EXPECT_EQ((*d.partition)->porteesGenereesAJour[kAJourParType], 1);
    StopLecture(true, false);

    PartitionHdl vide = NouvellePartitionVide(nullptr);
    ASSERT_NE(vide, nullptr);
    ASSERT_EQ((*vide)->nbPortees, 0);
    (*vide)->porteesGenereesAJour[kAJourParType] = 0;
    EXPECT_TRUE(MetAJourPorteesParType(vide, true));
    EXPECT_EQ((*vide)->porteesGenereesAJour[kAJourParType], 0);
    DisposePartition(vide);
}

// The start works out the playing fields of the attachments: a trill mark
// on C gets its auxiliary note from the key before the first note plays.
TEST(Lecteur, StartWorksOutTheTrillOfAMarkedNote)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    ASSERT_EQ(AjouteMarqueElement(d.Portee(0), 0, 33, 0, 0, 0, false), 0);
    GetAttributsElementIndex(d.Portee(0), 0)->decalageTrille = 0;
    ASSERT_TRUE(JoueDocument(d.doc));
    EXPECT_EQ(GetAttributsElementIndex(d.Portee(0), 0)->decalageTrille, 3);
}

}  // namespace bre_play_kit_test
