// The 'Note' stream of an element selection: its head bytes, the rests that
// fill the gaps, chords, the transposition of copied notes, and nothing
// written without a selection. Records are read back with the clipboard's
// own 'Note' reader.
#include "BreNotesSelection.h"

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreScrap.h"
#include "BreSelectionElements.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "ScrapTestSupport.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_notes_selection_test {

namespace {

const uint32_t kNoire = 40320;

struct NotesSelection : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    uint8_t transposition = 0;

    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        doc->partitionCourante = partition;
        transposition = Prefs.AppliqueInstrumentTranspositeurCopieColle;
        Prefs.AppliqueInstrumentTranspositeurCopieColle = 0;
    }
    void TearDown() override
    {
        Prefs.AppliqueInstrumentTranspositeurCopieColle = transposition;
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee(int16_t k) { return (*partition)->portees[k]; }
    void Marque(int16_t k, std::initializer_list<int32_t> elements)
    {
        for (int32_t i : elements)
            ((EltPortee *)*(*Portee(k))->elements)[i].drapeaux2 |= kMarqueElementSelectionne;
        RecalculeMarquesPartition(partition);
    }
    struct Lu {
        int16_t relative;
        int32_t decalage;
        int hauteur;
        uint32_t duree;
        uint8_t drapeaux;
        int16_t loi;
    };
    std::vector<Lu> Relit(Handle h)
    {
        std::vector<Lu> lus;
        const int32_t n = OuvreBlocNotes(h);
        for (int32_t k = 0; k < n; k++) {
            EnregistrementNote r;
            if (!LitEnregistrementNote(nullptr, &r, nullptr, nullptr))
                break;
            lus.push_back({r.porteeRelative, r.decalage, r.element.hauteur, r.element.duree, r.element.drapeaux, r.loi});
        }
        FermeScrapNotes(0);
        return lus;
    }
};

} // namespace

// Two quarters with a quarter rest between them: a count of 3, "Not3", the
// write version 39264 (0x9960), then the first note, a rest of one quarter
// at 40320 ticks and the second note.
TEST_F(NotesSelection, AGapBetweenTwoNotesBecomesARest)
{
    AjouteElements(Portee(0), {{60, kNoire, 0}, {-1, kNoire, 0}, {64, kNoire, 0}, {-1, kNoire, 0}});
    Marque(0, {0, 2});
    Handle h = GetNotesSelectionnees(partition);
    ASSERT_NE(h, nullptr);
    ASSERT_GT(GetTailleHandle(h), 10);
    const uint8_t tete[10] = {0x00, 0x00, 0x00, 0x03, 0x4E, 0x6F, 0x74, 0x33, 0x99, 0x60};
    EXPECT_EQ(memcmp(*h, tete, sizeof tete), 0);
    // The first record: staff number, offset 0, not a drum staff, no rule
    // line (-1), no rule (-1), then its staff position and time 0.
    const uint8_t *p = (const uint8_t *)*h + 10;
    EXPECT_EQ(p[2] << 8 | p[3], 0);
    EXPECT_EQ(p[4] << 8 | p[5], 0);
    EXPECT_EQ((uint32_t)(p[6] << 24 | p[7] << 16 | p[8] << 8 | p[9]), 0xFFFFFFFFu);
    EXPECT_EQ(p[10] << 8 | p[11], 0xFFFF);
    EXPECT_EQ((uint32_t)(p[14] << 24 | p[15] << 16 | p[16] << 8 | p[17]), 0u);

    const auto lus = Relit(h);
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[0].hauteur, 60);
    EXPECT_EQ(lus[0].decalage, 0);
    EXPECT_EQ(lus[1].hauteur, -1);
    EXPECT_EQ(lus[1].duree, kNoire);
    EXPECT_EQ(lus[1].decalage, (int32_t)kNoire);
    EXPECT_EQ(lus[1].loi, -1);
    EXPECT_EQ(lus[2].hauteur, 64);
    EXPECT_EQ(lus[2].decalage, (int32_t)(2 * kNoire));
    DisposeHandleMem(h);
}

// Two selected notes sounding together: the first keeps the flag that
// keeps time from advancing, and no rest comes between them. Times count from
// the selection's start across staves.
TEST_F(NotesSelection, AChordsFirstNoteDoesNotAdvanceTime)
{
    AjouteElements(Portee(0), {{-1, kNoire, 0}, {60, kNoire, kDrapeauAccord}, {64, kNoire, 0}, {-1, 2 * kNoire, 0}});
    AjouteElements(Portee(1), {{-1, 2 * kNoire, 0}, {67, kNoire, 0}, {-1, kNoire, 0}});
    Marque(0, {1, 2});
    Marque(1, {1});
    Handle h = EcritNotesSelectionnees(partition, true);
    const auto lus = Relit(h);
    ASSERT_EQ(lus.size(), 4u) << "two chord notes, a rest on staff 1, its note";
    EXPECT_EQ(lus[0].hauteur, 60);
    EXPECT_EQ(lus[0].drapeaux & kDrapeauAccord, kDrapeauAccord);
    EXPECT_EQ(lus[1].hauteur, 64);
    EXPECT_EQ(lus[1].decalage, 0);
    EXPECT_EQ(lus[2].hauteur, -1);
    EXPECT_EQ(lus[2].decalage, 0);
    EXPECT_EQ(lus[2].duree, kNoire);
    EXPECT_EQ(lus[3].hauteur, 67);
    EXPECT_EQ(lus[3].relative, 1);
    EXPECT_EQ(lus[3].decalage, (int32_t)kNoire);
    DisposeHandleMem(h);
}

// With the transposing preference on, notes take the instrument's
// transposition within 0..127; a note a rule governs keeps its pitch.
TEST_F(NotesSelection, CopiedNotesTakeTheInstrumentsTransposition)
{
    AjouteElements(Portee(0), {{60, kNoire, 0}, {127, kNoire, 0}, {64, kNoire, 0}, {-1, kNoire, 0}});
    PorteeHdl p = Portee(0);
    const int16_t k = (*p)->indexInstrument;
    ASSERT_GE(k, 0);
    ASSERT_LT(k, (*partition)->nbInstruments);
    (*partition)->instruments[k].transposition = 2;
    // A rule line catching E4.
    Handle lois = NewHandleMemClear(sizeof(Loi), TELO_FOURCC('t', 'e', 's', 't'));
    Loi *l = (Loi *)*lois;
    l->tete = 0xFFFF;
    l->hauteur = 64;
    l->couleur = 0xFFFF;
    l->instrument = -1;
    InitElement(&l->noteModele, 64, kNoire);
    Handle ancien = (*p)->lignesPercussion;
    const int16_t nbAncien = (*p)->nbLignesPercussion;
    (*p)->lignesPercussion = lois;
    (*p)->nbLignesPercussion = 1;
    Prefs.AppliqueInstrumentTranspositeurCopieColle = 1;
    Marque(0, {0, 1, 2});
    Handle h = EcritNotesSelectionnees(partition, true);
    (*p)->lignesPercussion = ancien;
    (*p)->nbLignesPercussion = nbAncien;
    DisposeHandleMem(lois);
    const auto lus = Relit(h);
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[0].hauteur, 62);
    EXPECT_EQ(lus[1].hauteur, 127);
    EXPECT_EQ(lus[2].hauteur, 64);
    EXPECT_EQ(lus[2].loi, 0);
    DisposeHandleMem(h);
}

// Without marks there is no stream, and copying puts nothing on the
// clipboard; with marks the copy is the 'Note' flavour.
TEST_F(NotesSelection, NoMarksNoStream)
{
    AjouteElements(Portee(0), {{60, kNoire, 0}, {-1, 3 * kNoire, 0}});
    RecalculeMarquesPartition(partition);
    EXPECT_EQ(GetNotesSelectionnees(partition), nullptr);
    ZeroScrap();
    Marque(0, {0});
    CopieNotesSelectionnees(partition);
    const std::vector<uint8_t> note = ScrapEntry(kTypeScrapNote);
    ASSERT_GT(note.size(), 10u);
    EXPECT_EQ(note[3], 1);
    EXPECT_EQ(memcmp(&note[4], "Not3", 4), 0);
}

}  // namespace bre_notes_selection_test
