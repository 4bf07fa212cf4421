// Listening to a rhythm pattern while the mouse button is held, on the
// test's own X server: its track is heard through the logging driver until
// the button comes up, and the score's staves, play mode, loop flag,
// playback options and selection are as they were afterwards; an empty
// pattern plays its bars silently; nothing happens while the score plays.
#include "BreApercuMotif.h"

#include "BREPOBJ.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "SourisXvfbTestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_apercu_motif_test {

namespace {

struct ApercuMotif : FenetreSourisX {
    // A pattern of one bar whose one track plays four quarter notes of
    // `hauteur` (none when negative) on instrument 0.
    int16_t AjouteMotif(PartitionHdl partition, int16_t hauteur)
    {
        const int16_t i = AjouteRythmeGuitare(partition, false);
        EXPECT_GE(i, 0);
        const int16_t piste = AjoutePisteRythme((*partition)->rythmesGuitare, i);
        EXPECT_GE(piste, 0);
        if (hauteur < 0)
            return i;
        RythmeGuitare *r = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[i];
        PisteRythme *p = &((PisteRythme *)*r->pistes)[piste];
        p->instrument = 0;
        std::vector<EltPortee> notes(4);
        for (EltPortee &e : notes) {
            InitElement(&e, hauteur, 40320);
            e.attributs = 0xFFFF;
        }
        Handle h = NewHandleMem((Size)(notes.size() * sizeof(EltPortee)), TELO_FOURCC('T', '0', '6', '1'));
        EXPECT_NE(h, nullptr);
        memcpy(*h, notes.data(), notes.size() * sizeof(EltPortee));
        r = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[i];
        p = &((PisteRythme *)*r->pistes)[piste];
        p->elements = h;
        p->nbElements = (int32_t)notes.size();
        return i;
    }
    // Presses the button over the window and releases it `secondes` later
    // while the preview runs.
    void JoueEnMaintenant(PartitionHdl partition, int16_t motif, const char *secondes)
    {
        // A press the server has not passed on yet under a busy machine is
        // sent again after its release, rather than the test failing on it.
        bool enfonce = false;
        for (int essai = 0; essai < 3 && !enfonce; essai++) {
            if (essai > 0) {
                Xdotool({"mouseup", "1"});
                PumpUntil([] { return StillDown() == 0; }, 2000);
            }
            FlushEvents(mDownMask | mUpMask, 0);
            Xdotool({"mousemove", "--window", Fenetre(), "200", "150", "mousedown", "1"});
            enfonce = PumpUntil([] { return StillDown() != 0; }, 8000);
        }
        ASSERT_TRUE(enfonce);
        ChildProcess relache;
        ASSERT_TRUE(relache.Start("xdotool", {"xdotool", "sleep", secondes, "mouseup", "1"}));
        JoueApercuMotif(partition, motif, -1, nullptr);
        EXPECT_EQ(relache.Wait(5000), 0);
    }
};

size_t NotesJouees(const DriverJournal &journal)
{
    size_t n = 0;
    for (const AppelDriver &a : journal.Appels())
        n += a.slot == 1;
    return n;
}

} // namespace

TEST_F(ApercuMotif, HoldingTheButtonPlaysThePatternAndLeavesTheScoreAsItWas)
{
    DocumentLecture d(4, 1);
    PartitionHdl partition = d.partition;
    const int16_t motif = AjouteMotif(partition, 72);
    const int16_t vide = AjouteMotif(partition, -1);
    Partition *q = *partition;
    q->modeJeu = kModeJeuOrdre;
    q->optionJeu = 0;
    q->filtreVue = 1;
    q->ordreNote = 1;
    q->selectionSeule = 1;
    q->genreSelection = 0;
    q->selection = LongRect{40320, 80640, 0, 0};
    const LongRect selection = q->selection;
    TeloStartTimer1000();

    struct Cas {
        int16_t motif;
        bool entendu;
    } cas[] = {{motif, true}, {vide, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.motif);
        d.journal.Vide();
        JoueEnMaintenant(partition, c.motif, "1.2");
        EXPECT_EQ(NotesJouees(d.journal) > 0, c.entendu);
        q = *partition;
        EXPECT_EQ(q->nbPortees, 1) << "the temporary staves are gone";
        EXPECT_EQ(q->modeJeu, kModeJeuOrdre);
        EXPECT_EQ(q->optionJeu, 0);
        EXPECT_EQ(q->filtreVue, 1);
        EXPECT_EQ(q->ordreNote, 1);
        EXPECT_EQ(q->selectionSeule, 1);
        EXPECT_EQ(memcmp(&q->selection, &selection, sizeof selection), 0);
        EXPECT_EQ(GetEtatTransport(), 0);
    }
    TeloStopTimer1000();
}

TEST_F(ApercuMotif, NothingHappensWhileTheScorePlays)
{
    DocumentLecture d(4, 1);
    const int16_t motif = AjouteMotif(d.partition, 72);
    SetEtatTransport(1);
    JoueApercuMotif(d.partition, motif, -1, nullptr);
    SetEtatTransport(0);
    EXPECT_EQ((*d.partition)->nbPortees, 1);
    EXPECT_EQ(NotesJouees(d.journal), 0u);
    // A pattern the score does not have: nothing either.
    JoueApercuMotif(d.partition, 7, -1, nullptr);
    EXPECT_EQ((*d.partition)->nbPortees, 1);
}

}  // namespace bre_apercu_motif_test
