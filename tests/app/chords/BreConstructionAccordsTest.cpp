// The chord builder on notes: the rows of the defaults, of chord types and
// inversions, diatonic and chromatic steps, replaced notes, chords reduced
// to one note first, rows that build nothing, one undo for the change, and
// the type texts.
#include "BreConstructionAccords.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ElementsTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bre_construction_accords_test {

namespace {

// Times and durations are counted in these units: the second quarter of bar 1 starts at 40320 and
// bar 1 ends at 161280, which is also where the tests' selection stops.
enum { kNoire = 40320, kMesure = 4 * kNoire };

// Notes are listed in staff order, and a chord is a run of them in which all but the last carry
// the flag. {72, flag}, {67, flag}, {64, 0} is thus one chord at time 0, and the entry after it
// starts at the next quarter.
struct Note {
    int8_t hauteur;
    uint8_t orthographe; // 1 sharp, 2 none, 3 flat
    uint8_t drapeaux;    // kDrapeauAccord when the next note is of its chord
};

// A 4/4 score of two bars and one standard staff (C major) holding the
// notes as quarters, bar 1 selected.
struct Score {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    // Builds the score in dependent steps: the partition must be the document's current one and
    // hold its notes before the spellings, the update and the selection are applied to it.
    explicit Score(const std::vector<Note> &notes)
    {
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        std::vector<ElementTest> v;
        for (const Note &n : notes)
            v.push_back({n.hauteur, (uint32_t)kNoire, n.drapeaux});
        AjouteElements(Portee(), v);
        // An ElementTest is given pitch, duration and flags only, so the spelling is written into
        // the stored elements afterwards. This relies on element i of the staff being notes[i],
        // and so has to come before a chord is built, which adds or removes elements.
        for (size_t i = 0; i < notes.size(); i++)
            ((EltPortee *)*(*Portee())->elements)[i].orthographe = notes[i].orthographe;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->selection = {0, kMesure, 0, 0};
    }
    // The undo units are cleared through the document, so that call has to come before the
    // document itself is released.
    ~Score()
    {
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    // The pitches sounding from each time, ascending, as "t: p p p; ".
    std::string Accords() const
    {
        // The map keeps the times in ascending order, and notes of one chord share a time and so
        // gather under one key, whatever their order on the staff.
        std::map<uint32_t, std::vector<int>> accords;
        PorteeHdl p = Portee();
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            // Elements with a negative pitch are left out of the text.
            if (e.hauteur >= 0)
                accords[GetTempsElement(p, i)].push_back(e.hauteur);
        }
        std::string s;
        for (auto &a : accords) {
            std::sort(a.second.begin(), a.second.end());
            // The time is printed as a whole number of quarters: 80640 / 40320 gives "2:". Each
            // group ends with "; ", the last one too, so the expected strings all end with that
            // space.
            s += std::to_string(a.first / kNoire) + ":";
            for (int h : a.second)
                s += " " + std::to_string(h);
            s += "; ";
        }
        return s;
    }
};

// Loads hand-made rows into the shared chord state. Each row is {dessus, interval}: {1, 5} goes
// up, {0, 10} goes down. An interval counts from 1, the note itself, so in chromatic mode 5 means
// four semitones (60 gives 64), while in diatonic mode 3 on E gives G. Takes at most
// kNbRangeesAccordNote rows.
void Rangees(int16_t mode, std::initializer_list<RangeeAccordNote> rangees)
{
    EtatAccordNote *e = GetEtatAccordNote();
    e->type = kTypeRangeesEditees;
    e->mode = mode;
    int r = 0;
    for (const RangeeAccordNote &x : rangees)
        e->rangees[r++] = x;
    // The remaining rows are overwritten with -1, which builds nothing; otherwise rows left from
    // the defaults would add their own tones to the chord.
    for (; r < kNbRangeesAccordNote; r++)
        e->rangees[r] = RangeeAccordNote{1, -1};
}

// Shows the rows that build something, as "+" for above and "-" for below, each followed by a
// space. Intervals under 1 are skipped.
std::string TexteRangees()
{
    std::string s;
    for (const RangeeAccordNote &r : GetEtatAccordNote()->rangees)
        if (r.intervalle >= 1)
            s += std::string(r.dessus ? "+" : "-") + std::to_string(r.intervalle) + " ";
    return s;
}

} // namespace

// The chord state is shared by the whole program, not held by a Score, so it is put back to its
// defaults both before and after each test.
class ConstructionAccords : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        InitEtatAccordNote();
    }
    void TearDown() override
    {
        InitEtatAccordNote();
        AvecKitAnglais::TearDown();
    }
};

TEST_F(ConstructionAccords, SelectedNotesBecomeTheChordsOfTheRows)
{
    // Each case gives the notes, a setting step run on the fresh defaults, and the text expected
    // from Accords(). On F sharp the default triad keeps the sharp throughout: 66 70 73, where the
    // key's F A C would be 65 69 72.
    const struct {
        const char *quoi;
        std::vector<Note> notes;
        std::function<void()> reglage;
        const char *attendu;
    } cas[] = {
        {"the defaults: a triad in the key", {{64, 2, 0}, {60, 2, 0}}, [] {}, "0: 64 67 71; 1: 60 64 67; "},
        {"the defaults on F sharp", {{66, 1, 0}}, [] {}, "0: 66 70 73; "},
        {"a chord is first reduced to its lowest note", {{72, 2, kDrapeauAccord}, {67, 2, kDrapeauAccord}, {64, 2, 0}},
         [] {}, "0: 64 67 71; "},
        {"major seventh on C", {{60, 2, 0}},
         [] {
             GetEtatAccordNote()->type = 8;
             // Turns the chosen type into rows. It has to follow the choice of type, and of
             // inversion where there is one, since the rows are what the builder is then given.
             // Here +1 +5 +8 +12 on 60 makes 60 64 67 71.
             IntervallesAccordCourant();
             EXPECT_EQ(TexteRangees(), "+1 +5 +8 +12 ");
         },
         "0: 60 64 67 71; "},
        {"its first inversion: the tones over the root an octave down", {{60, 2, 0}},
         [] {
             // The inversion lowers 64, 67 and 71 by 12 to 52, 55 and 59, while the clicked root
             // 60 stays and becomes the top note.
             GetEtatAccordNote()->type = 8;
             SetRenversementAccordNote(1);
             IntervallesAccordCourant();
         },
         "0: 52 55 59 60; "},
        {"the presets' first inversion", {{64, 2, 0}},
         [] {
             // With the type left at its default, the triad on E is 64 67 71; its two upper tones
             // drop to 55 and 59 under the 64.
             SetRenversementAccordNote(1);
             IntervallesAccordCourant();
         },
         "0: 55 59 64; "},
        {"no row at 1: the notes are replaced", {{64, 2, 0}},
         [] { Rangees(kModeDiatonique, {{1, 3}, {1, 5}}); }, "0: 67 71; "},
        {"a pitch already in the chord is not doubled", {{60, 2, 0}},
         [] { Rangees(kModeChromatique, {{1, 1}, {1, 5}, {1, 5}, {0, 1}}); }, "0: 60 64; "},
        {"chromatic steps stay below 128", {{120, 2, 0}},
         [] { Rangees(kModeChromatique, {{1, 1}, {1, 13}, {1, 20}}); }, "0: 120 127; "},
        {"and above 0", {{5, 2, 0}}, [] { Rangees(kModeChromatique, {{1, 1}, {0, 13}}); }, "0: 0 5; "},
        {"rows of 0 and -1 alone change nothing", {{64, 2, 0}},
         [] { Rangees(kModeDiatonique, {{1, 0}, {1, -1}, {1, 0}}); }, "0: 64; "},
    };
    for (const auto &c : cas) {
        InitEtatAccordNote();
        Score s(c.notes);
        c.reglage();
        // The mode is read from the state after the setting step, because that step may have
        // changed it. With -1, -1 the change covers the selection: in the first case both notes of
        // bar 1 get their chord.
        AppliqueAccordNotes(s.doc, GetEtatAccordNote()->mode, -1, -1, false);
        EXPECT_EQ(s.Accords(), c.attendu) << c.quoi;
    }
}

TEST_F(ConstructionAccords, OneUndoGivesTheNotesBack)
{
    // Four separate notes are changed by one call, so a single undo has to bring back all four.
    Score s({{64, 2, 0}, {64, 2, 0}, {64, 2, 0}, {64, 2, 0}});
    const std::vector<VueElement> avant = Vue(s.Portee());
    const std::string notes = s.Accords();
    AppliqueAccordNotes(s.doc, kModeDiatonique, -1, -1, false);
    ASSERT_EQ(s.Accords(), "0: 64 67 71; 1: 64 67 71; 2: 64 67 71; 3: 64 67 71; ");
    AnnuleDerniereAction(s.doc);
    // The view of the elements is compared as well as the pitches, since Accords() shows neither
    // spelling nor flags.
    EXPECT_EQ(Vue(s.Portee()), avant);
    EXPECT_EQ(s.Accords(), notes);

    // Rows that build nothing open no undo unit: undo then still takes
    // the chords back.
    RefaitDerniereAction(s.doc);
    ASSERT_EQ(s.Accords(), "0: 64 67 71; 1: 64 67 71; 2: 64 67 71; 3: 64 67 71; ");
    Rangees(kModeDiatonique, {{1, 0}, {1, -1}});
    AppliqueAccordNotes(s.doc, kModeDiatonique, -1, -1, false);
    AnnuleDerniereAction(s.doc);
    EXPECT_EQ(Vue(s.Portee()), avant);
    EXPECT_EQ(s.Accords(), notes);
}

TEST_F(ConstructionAccords, OneClickedNoteKeepsItselfAndTakesATypeOrTheLastSettings)
{
    Score s({{72, 2, kDrapeauAccord}, {64, 2, 0}, {62, 2, 0}});
    // The clicked E of the chord stays alone, then becomes its triad.
    AppliqueAccordNoteDernier(s.doc, 0, 1, false);
    EXPECT_EQ(s.Accords(), "0: 64 67 71; 1: 62; ");
    // The note is found by its time: the chord just built has changed the number of elements
    // before it, so its old index 2 no longer applies. Type 14 adds 3, 7 and 10 semitones to 62.
    EXPECT_EQ(AppliqueTypeAccordNote(14, 0, s.doc, 0, GetElementAuTemps(s.Portee(), kNoire), false), 1);
    EXPECT_EQ(s.Accords(), "0: 64 67 71; 1: 62 65 69 72; ") << "D m7";
    EXPECT_EQ(GetTypeAccordNote(), 14);
    EXPECT_EQ(AppliqueTypeAccordNote(6, 0, s.doc, 0, 0, false), 0) << "a separator is no type";
    EXPECT_EQ(AppliqueTypeAccordNote(27, 0, s.doc, 0, 0, false), 0);
    // The lookup gives back the type itself when it can be applied, and -1 for a separator or a
    // negative pitch.
    EXPECT_EQ(ChercheAccordChoisi(60, 6), -1);
    EXPECT_EQ(ChercheAccordChoisi(60, 8), 8);
    EXPECT_EQ(ChercheAccordChoisi(-1, 8), -1);
}

// Tones added in semitones are spelled as the chord's degrees from the
// root's letter: E major seventh has G sharp and D sharp, D flat major
// seventh A flat, the augmented fifth a sharp, the diminished one a flat.
TEST_F(ConstructionAccords, ChromaticTonesAreSpelledFromTheRoot)
{
    // Only the added tones are listed, with the spelling codes of Note. The same pitch 68 is
    // expected as 1 (G sharp) over E and as 3 (A flat) over D flat, so pitches alone would not
    // tell the cases apart.
    const struct {
        const char *quoi;
        Note racine;
        std::function<void()> reglage;
        std::vector<std::pair<int, int>> attendu; // added pitch, spelling code
    } cas[] = {
        {"E major seventh", {64, 2, 0}, [] { GetEtatAccordNote()->type = 8; IntervallesAccordCourant(); },
         {{68, 1}, {71, 2}, {75, 1}}},
        {"D flat major seventh", {61, 3, 0}, [] { GetEtatAccordNote()->type = 8; IntervallesAccordCourant(); },
         {{65, 2}, {68, 3}, {72, 2}}},
        {"C augmented", {60, 2, 0}, [] { Rangees(kModeChromatique, {{1, 1}, {1, 5}, {1, 9}}); }, {{64, 2}, {68, 1}}},
        {"C diminished", {60, 2, 0}, [] { Rangees(kModeChromatique, {{1, 1}, {1, 4}, {1, 7}}); }, {{63, 3}, {66, 3}}},
        {"a sixth below F sharp", {66, 1, 0}, [] { Rangees(kModeChromatique, {{1, 1}, {0, 10}}); }, {{57, 2}}},
    };
    for (const auto &c : cas) {
        InitEtatAccordNote();
        Score s({c.racine});
        c.reglage();
        AppliqueAccordNotes(s.doc, GetEtatAccordNote()->mode, -1, -1, false);
        std::vector<std::pair<int, int>> ajoutees;
        for (int32_t i = 0; i < (*s.Portee())->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*s.Portee())->elements)[i];
            // The root is recognised by its pitch and left out. The mask keeps the low three bits
            // of the spelling, so higher bits do not affect the comparison.
            if (e.hauteur >= 0 && e.hauteur != c.racine.hauteur)
                ajoutees.emplace_back(e.hauteur, e.orthographe & 7);
        }
        std::sort(ajoutees.begin(), ajoutees.end());
        EXPECT_EQ(ajoutees, c.attendu) << c.quoi;
    }
}

// The chooser opened from a note's pop-up, OK on a major seventh: the
// note becomes that chord and the type stays pending, so that the notes
// entered next with the right button (each click keeping the flag, clearing
// it and putting it back, as the click dispatch does) become that chord
// too. Anything but a type ends it.
TEST_F(ConstructionAccords, ATypeChosenOnANoteStaysPendingForTheNextNotesEntered)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    InitWindows();
    InitDialogs(nullptr);
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    // Events already queued are dropped so that the dialog is driven by the scripted step alone.
    FlushEvents(everyEvent, 0);
    SetValeurDialogueCourant(1);
    // The script has a single step, which chooses item 1, OK. Its position and turn counters are
    // reset with it, before the idle hook that plays it is installed.
    etapes_dialogue::gEtapes = {[](DialogPtr) { return etapes_dialogue::Choisit(1); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    ProcIdleDialogue = etapes_dialogue::JoueEtape;

    Score s({{64, 2, 0}, {62, 2, 0}, {60, 2, 0}});
    // Cleared first, so that the flag found set after the dialog can only come from the choice
    // made there.
    SetAccordChoisiEnAttente(false);
    EXPECT_EQ(DialogueChoixAccord(s.doc, 0, 0, 8), 1);
    ProcIdleDialogue = nullptr;
    EXPECT_TRUE(GetAccordChoisiEnAttente());
    for (int temps : {1, 2}) {
        const Boolean garde = GetAccordChoisiEnAttente();
        SetAccordChoisiEnAttente(false);
        // Each chord built lengthens the element list, so the next note is looked up by time: once
        // the E has four tones, the D is no longer element 1.
        const int32_t i = GetElementAuTemps(s.Portee(), (uint32_t)(temps * kNoire));
        const int32_t accord = ChercheAccordChoisi(((const EltPortee *)*(*s.Portee())->elements)[i].hauteur,
                                                   DernierTypeAccord());
        ASSERT_EQ(accord, 8);
        EXPECT_TRUE(CompleteAccordChoisi(accord, DernierTypeAccord(), s.doc, 0, i, garde));
        RestaureAccordChoisiEnAttente(garde);
        EXPECT_TRUE(GetAccordChoisiEnAttente()) << temps;
    }
    // The steps are in semitones and ignore the key: D gets 66 and 73, F sharp and C sharp, though
    // the staff is in C major.
    EXPECT_EQ(s.Accords(), "0: 64 68 71 75; 1: 62 66 69 73; 2: 60 64 67 71; ");

    for (int16_t autre : {6, -1, 27}) {
        // A valid type is made pending on every turn, so the false that follows is due to the
        // second call and not to the turn before.
        ChoisitAccordEnAttente(8);
        ChoisitAccordEnAttente(autre);
        EXPECT_FALSE(GetAccordChoisiEnAttente()) << autre;
    }
    ChoisitAccordEnAttente(0);
    EXPECT_TRUE(GetAccordChoisiEnAttente()) << "the presets are a type";
    SetAccordChoisiEnAttente(false);
}

TEST_F(ConstructionAccords, TypeTextsNameTheRootAndTheType)
{
    char texte[kTailleTexteTypeAccord];
    // Pitch 0 gives the general word "Note" in place of a root name. The presets, the separator
    // and an unknown type give a text without any root, even though a pitch is passed.
    const struct {
        int16_t hauteur, type;
        const char *attendu;
    } cas[] = {
        {60, 8, "C M7"}, {61, 14, "C# m7"}, {0, 8, "Note M7"}, {60, 0, "Triad in the Key"}, {60, 6, "-"},
        {60, 27, "Not a chord type"},
    };
    for (const auto &c : cas) {
        NomTypeAccord(c.hauteur, c.type, texte);
        EXPECT_STREQ(texte, c.attendu) << c.hauteur << " " << c.type;
    }
}

}  // namespace bre_construction_accords_test
