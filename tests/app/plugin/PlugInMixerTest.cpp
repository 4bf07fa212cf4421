// The viewer's mixer entries over real staves: staves that get no entry,
// a joined pair inside a named two-staff group listed as a leader and a
// follower, volumes outside the range, applying and muting, resetting, the
// copy kept with a jukebox entry.
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreIdentifiantsPortees.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreJukeboxListe.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plug_in_mixer_test {

namespace {

// Builds mixer entries from the staves of a real document and checks what passes between the two.
// PlugInConstruitMixer reads the staves into entries, the tests change the entries, and
// PlugInAppliqueMixer writes them back, with pan in mixagePortee[0], volume in mixagePortee[2] and
// muting as lectureActive 0. The viewer state is global, so it is cleared before and after each
// test, the mixer being disposed first while the state still holds its handle.
struct MixerTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;

    void SetUp() override { PlugInEffaceEtat(etat, nullptr); }
    void TearDown() override
    {
        PlugInDisposeMixer(etat);
        PlugInEffaceEtat(etat, nullptr);
        if (doc)
            LibereDocumentNatif(doc);
    }
    // A document of n standard staves, no instrument, every staff sounding.
    void Partition(int16_t n)
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, 2, n);
        doc->partitionCourante = partition;
        AttribueIdentifiantsPortees(doc);
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl p = Portee(i);
            (*p)->indexInstrument = -1;
            (*p)->lectureActive = 1;
            snprintf((*p)->nom, sizeof (*p)->nom, "Staff %d", i);
        }
        etat->document = doc;
    }
    PorteeHdl Portee(int16_t i) { return GetPortee(partition, i); }
    EntreeMixer &Entree(int i) { return ((EntreeMixer *)*etat->mixer)[i]; }
};

// Staff 0 is left out for its dependance and staff 1 for its type, which leaves no entry at all.
TEST_F(MixerTest, AttachedStavesAndKindFourGetNoEntry)
{
    Partition(2);
    (*Portee(0))->dependance = 1;
    (*Portee(1))->type = kGenrePorteeHorsMixer;
    (*Portee(0))->lienGroupe = 1;
    // The result is 1 although nothing was listed, so it cannot be taken as the number of entries.
    EXPECT_EQ(PlugInConstruitMixer(etat), 1);
    EXPECT_EQ(etat->mixer, nullptr);
    // Both counts accept a null mixer and give 0.
    EXPECT_EQ(PlugInGetNbPistesMixer(etat), 0);
    EXPECT_EQ(PlugInGetNbPistesVisibles(etat), 0);
    EXPECT_EQ(etat->porteesJointes, 1); // a skipped joined staff still counts
}

TEST_F(MixerTest, AJoinedPairInATwoStaffGroupListsAsLeaderAndFollower)
{
    Partition(2);
    (*Portee(0))->lienGroupe = 1;
    (*Portee(1))->lienGroupe = 1;
    ASSERT_GE(NouveauGroupeNomme(partition, 0, 0, 0, 1, 0, "Piano", "Pno."), 0);
    PlugInConstruitMixer(etat);
    ASSERT_EQ(PlugInGetNbPistesMixer(etat), 2);
    // The follower has an entry but no row of its own, hence two entries and one visible.
    EXPECT_EQ(PlugInGetNbPistesVisibles(etat), 1);
    EXPECT_EQ(etat->porteesJointes, 1);
    // The group's name replaces only the leader's display name; staffName keeps the staff's own,
    // and the follower is shown under its own name.
    EXPECT_STREQ(Entree(0).displayName, "Piano");
    EXPECT_STREQ(Entree(0).staffName, "Staff 0");
    EXPECT_STREQ(Entree(1).displayName, "Staff 1");
    EXPECT_EQ(Entree(0).follower, 0);
    EXPECT_EQ(Entree(1).follower, 1);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Entree(i).index, i);
        EXPECT_EQ(Entree(i).volume, 127);
        EXPECT_EQ(Entree(i).pan, 64);
        EXPECT_EQ(Entree(i).muted, 0);
        EXPECT_EQ(Entree(i).inView, 1);
    }
    EXPECT_EQ(Entree(0).shown, 1);
    EXPECT_EQ(Entree(1).shown, 0);

    // The follower sounds as its leader does.
    Entree(0).volume = 50;
    Entree(0).pan = 10;
    EXPECT_TRUE(PlugInMixerModifie(etat));
    // Only the leader's entry was changed. Applying carries its 50 and 10 to both staves and
    // writes the volume into the follower's entry as well.
    PlugInAppliqueMixer(etat);
    for (int16_t i = 0; i < 2; i++) {
        EXPECT_EQ((*Portee(i))->mixagePortee[2], 50) << i;
        EXPECT_EQ((*Portee(i))->mixagePortee[0], 10) << i;
    }
    EXPECT_EQ(Entree(1).volume, 50);
    Entree(0).muted = 1;
    PlugInAppliqueMixer(etat);
    EXPECT_EQ((*Portee(1))->lectureActive, 0);
    EXPECT_EQ(Entree(1).muted, 1);

    // Every staff under its own name: the follower gets a row.
    etat->toutesPortees = 1;
    // The shown flags are computed here and not when drawn, so a change of toutesPortees has no
    // effect on them until this call.
    PlugInMarquePistesMixer(etat);
    EXPECT_EQ(Entree(1).shown, 1);
    EXPECT_EQ(PlugInGetNbPistesVisibles(etat), 2);

    // Brings back the levels and the sounding state the staves had when the mixer was built, for
    // the leader and the follower alike.
    PlugInReinitialiseMixer(etat);
    EXPECT_FALSE(PlugInMixerModifie(etat));
    for (int16_t i = 0; i < 2; i++) {
        EXPECT_EQ((*Portee(i))->lectureActive, 1) << i;
        EXPECT_EQ((*Portee(i))->mixagePortee[2], 127) << i;
    }
}

// The group here runs over staves 0 to 2. Its name is used only when it covers exactly the joined
// pair, so the head keeps its own name.
TEST_F(MixerTest, AGroupOfThreeJoinedStavesDoesNotNameItsHead)
{
    Partition(3);
    for (int16_t i = 0; i < 3; i++)
        (*Portee(i))->lienGroupe = 1;
    NouveauGroupeNomme(partition, 0, 0, 0, 2, 0, "Organ", "Org.");
    PlugInConstruitMixer(etat);
    EXPECT_STREQ(Entree(0).displayName, "Staff 0");
}

TEST_F(MixerTest, VolumesOutsideTheRangeListClampedAndMutingKeepsTheStaffsLevels)
{
    Partition(2);
    for (int16_t i = 0; i < 2; i++)
        (*Portee(i))->type = kGenrePorteeNumerique;
    (*Portee(0))->mixagePortee[2] = 200;
    (*Portee(1))->mixagePortee[2] = -5;
    (*Portee(0))->mixagePortee[0] = 30;
    (*Portee(1))->lectureActive = 0;
    PlugInConstruitMixer(etat);
    ASSERT_EQ(PlugInGetNbPistesMixer(etat), 2);
    // The clamping is done in the entry alone: 200 is listed as 127 and -5 as 0, while the staff
    // itself still holds 200 further down.
    EXPECT_EQ(Entree(0).volume, 127);
    EXPECT_EQ(Entree(1).volume, 0);
    EXPECT_EQ(Entree(0).pan, 30);
    EXPECT_EQ(Entree(1).muted, 1);
    // A staff already silent when the mixer is built starts out muted, and savedMuted remembers
    // it.
    EXPECT_EQ(Entree(1).savedMuted, 1);

    Entree(0).muted = 1;
    Entree(0).volume = 3;
    // A muted entry only silences its staff. The new volume of 3 stays in the entry, and the staff
    // keeps 200 and its pan of 30.
    PlugInAppliqueMixer(etat);
    EXPECT_EQ((*Portee(0))->lectureActive, 0);
    EXPECT_EQ((*Portee(0))->mixagePortee[2], 200);
    EXPECT_EQ((*Portee(0))->mixagePortee[0], 30);
    Entree(0).muted = 0;
    // Unmuting lets the waiting volume through, so the staff now gets the 3.
    PlugInAppliqueMixer(etat);
    EXPECT_EQ((*Portee(0))->lectureActive, 1);
    EXPECT_EQ((*Portee(0))->mixagePortee[2], 3);
}

TEST_F(MixerTest, TheJukeboxEntryKeepsACopy)
{
    Partition(2);
    PlugInConstruitMixer(etat);
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    InitListeJukebox(&liste);
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    // A one-byte handle stands in for an earlier copy, so that its replacement can be seen.
    e.mixer = NewHandleMem(1, kTagMixer);
    ASSERT_TRUE(InsereEntreeListe(0, &e, &liste));
    // The list holds one entry, at index 0, so index 1 must leave its handle untouched.
    PlugInSauveMixerJukebox(etat, &liste, 1); // outside the list: nothing
    EXPECT_EQ(GetEntreeJukebox(&liste, 0)->mixer, e.mixer);
    PlugInSauveMixerJukebox(etat, &liste, 0);
    Handle copie = GetEntreeJukebox(&liste, 0)->mixer;
    ASSERT_NE(copie, etat->mixer);
    EXPECT_EQ(NbEntreesMixer(copie), 2);
    // The copy is a separate handle with the same bytes, so later changes to the viewer's mixer do
    // not reach the jukebox entry.
    EXPECT_EQ(memcmp(*copie, *etat->mixer, 2 * sizeof(EntreeMixer)), 0);
    InitListeJukebox(&liste);
    PlugInDisposeMixer(etat);
    EXPECT_EQ(etat->mixer, nullptr);
}

} // namespace

}  // namespace plug_in_mixer_test
