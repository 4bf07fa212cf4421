// Notes played on the on-screen keyboards go to MIDI note entry: into the
// front score at its caret while MIDI input is on and the score may be
// edited with a tool, held and entered on release in chord mode, refused
// on drum and audio staves and while MIDI recording runs.
#include "EntreePasAPas.h"

#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BrePaletteEdite.h"
#include "BreProtection.h"
#include "BreSaisiePas.h"
#include "FenetresDocumentTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace entree_note_clavier_test {

namespace {

// Where the fixture puts the caret: the insertion test expects one existing note before it and the
// next one pushed behind the new note.
constexpr int32_t kNoire = 40320;

struct Note {
    int hauteur, velocite;
    // Lets the tests compare whole notes and vectors of them; the operator below makes a failure
    // print as pitch/velocity, such as 67/64.
    bool operator==(const Note &o) const { return hauteur == o.hauteur && velocite == o.velocite; }
};
std::ostream &operator<<(std::ostream &os, const Note &n) { return os << n.hauteur << "/" << n.velocite; }

// Sets up the conditions under which a key press is accepted: an open document, a caret, MIDI
// input on, the insertion tool and no held notes. Each test then changes only what it is about.
class EntreeNoteClavier : public AvecDocuments {
  protected:
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PorteeHdl portee = nullptr;

    void SetUp() override
    {
        AvecDocuments::SetUp();
        OuvreFenetresDocuments(x);
        doc = DocumentFenetreTest("x");
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, so
        // TearDown must not use doc.
        ASSERT_NE(doc, nullptr);
        portee = (*doc->partitionCourante)->portees[0];
        Curseur(kNoire);
        SetEntreeMidiActive(1);
        SetOutilEdite(kOutilInsertion);
        // Starting from 0 lets a test tell that an entry has set the tick.
        SetDernierTickEntree(0);
        VideNotesTenues();
    }
    void TearDown() override
    {
        VideNotesTenues();
        SetEntreeMidiActive(1);
        AvecDocuments::TearDown();
    }
    // A caret is a selection with no width: left equals right, and top and bottom are both 0, the
    // index of the staff kept in portee.
    void Curseur(int32_t t)
    {
        PartitionHdl p = doc->partitionCourante;
        (*p)->selection.top = (*p)->selection.bottom = 0;
        (*p)->selection.left = (*p)->selection.right = t;
    }
    // The staff's notes (what the insertion adds to fill or close a bar
    // left out).
    std::vector<Note> Notes()
    {
        // Read afresh from the staff on each call, so a vector taken before an entry stays usable
        // for comparison afterwards.
        std::vector<Note> o;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            EltPortee e;
            GetElement(portee, i, &e);
            if (e.hauteur >= 0)
                o.push_back(Note{e.hauteur, e.velocite});
        }
        return o;
    }
};

} // namespace

TEST_F(EntreeNoteClavier, AKeyEntersItsNoteAtTheCaretWithVelocity64)
{
    const std::vector<Note> avant = Notes();
    ASSERT_EQ(avant.size(), 4u);
    EXPECT_TRUE(EntreNoteClavier(67));
    const std::vector<Note> apres = Notes();
    ASSERT_EQ(apres.size(), 5u);
    EXPECT_EQ(apres[0], avant[0]) << "the note before the caret stays";
    EXPECT_EQ(apres[1], (Note{67, 64})) << "the new note goes in at the caret, before the note there";
    EXPECT_EQ(apres[2], avant[1]);
    EXPECT_NE(GetDernierTickEntree(), 0u) << "the entry is remembered";
    RelacheNoteClavier(67); // outside chord mode a release changes nothing
    EXPECT_EQ(Notes().size(), 5u);
}

TEST_F(EntreeNoteClavier, NothingIsEnteredWhereTheScoreRefusesKeyboardNotes)
{
    // The lambdas capture nothing, since they have to convert to a plain function pointer; the
    // document and staff therefore come in as arguments.
    struct Cas {
        const char *quoi;
        void (*prepare)(SDoc *doc, PorteeHdl portee);
    };
    const Cas cas[] = {
        {"MIDI input switched off", [](SDoc *, PorteeHdl) { SetEntreeMidiActive(0); }},
        {"no edit tool", [](SDoc *, PorteeHdl) { SetOutilEdite(kOutilAucun); }},
        {"a document locked against editing",
         [](SDoc *d, PorteeHdl) {
             d->natif.protege = 1;
             d->deverrouille = 0;
             d->natif.permissions[kPermissionEdition] = 1;
         }},
        {"a drum staff", [](SDoc *, PorteeHdl p) { (*p)->type = kPorteeBatterie; }},
        {"an audio track", [](SDoc *, PorteeHdl p) { (*p)->type = kPortePisteAudio; }},
    };
    for (const Cas &c : cas) {
        // Undoes what an earlier row switched off, so that each refusal has a single cause.
        // Without it the drum row would also be refused for the lock set by the row before.
        SetEntreeMidiActive(1);
        SetOutilEdite(kOutilInsertion);
        doc->natif.protege = 0;
        // Saved before the row changes it and put back only after both checks, so the notes are
        // counted while the staff still has the changed type.
        const TypePortee type = (*portee)->type;
        c.prepare(doc, portee);
        EXPECT_FALSE(EntreNoteClavier(67)) << c.quoi;
        EXPECT_EQ(Notes().size(), 4u) << c.quoi;
        (*portee)->type = type;
    }
    doc->natif.protege = 0;
    // Input, tool, lock and staff type are all back to accepting notes here, so the pitch alone
    // causes the refusal. The two values lie just outside the MIDI range 0 to 127.
    for (int16_t hauteur : {-1, 128})
        EXPECT_FALSE(EntreNoteClavier(hauteur)) << hauteur;
    EXPECT_EQ(Notes().size(), 4u);
}

TEST_F(EntreeNoteClavier, InChordModeTheNoteIsHeldUntilItsRelease)
{
    Prefs.ClavierSensitif = 1;
    // False does not mean refused here, unlike in the cases above: the held count of 1 is what
    // shows that the key was taken.
    EXPECT_FALSE(EntreNoteClavier(67)) << "nothing is placed on the press";
    EXPECT_EQ(GetNbNotesTenues(), 1);
    EXPECT_EQ(Notes().size(), 4u);
    RelacheNoteClavier(69);
    EXPECT_EQ(GetNbNotesTenues(), 1) << "another key's release ends nothing";
    // The ignored release must leave the note held rather than drop it, because the same release
    // is repeated below with input on and has to enter it.
    SetEntreeMidiActive(0);
    RelacheNoteClavier(67);
    EXPECT_EQ(GetNbNotesTenues(), 1) << "with MIDI input off the release is not taken";
    SetEntreeMidiActive(1);
    RelacheNoteClavier(67);
    EXPECT_EQ(GetNbNotesTenues(), 0);
    EXPECT_EQ(Notes().size(), 5u) << "the release enters the held note";
}

}  // namespace entree_note_clavier_test
