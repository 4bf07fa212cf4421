// Duration changes of the selection: the note-value table, the three
// changes, individual and range selections, strict bar editing and the
// dialog's choices.
#include "Annulation.h"
#include "Durees.h"
#include "DialogueDurees.h"
#include "ElementsTestSupport.h"
#include "Preferences.h"
#include "Controls.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "Windows.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

// Owns a document with one staff of four 4/4 bars holding the given elements back to back. The
// strict editing preference is global, so the constructor clears it; a case that wants strict bars
// must set it after building its Document.
struct Document {
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Document(const std::vector<ElementTest> &elements)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        portee = (*partition)->portees[0];
        AjouteElements(portee, elements);
        Prefs.EditeMesureStrict = false;
    }
    ~Document()
    {
        // Undo data goes first, then the score, and the document block last, because the first two
        // calls still take the document as an argument.
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    // The first two selection fields are its left and right edges in ticks, so Plage(0, 40320)
    // covers the first quarter of bar 1.
    void Plage(int32_t debut, int32_t fin) { (*partition)->selection = {debut, fin, 0, 0}; }
    // Lists the durations in staff order, which lets one comparison catch both a wrong change and
    // a neighbour changed by mistake.
    std::vector<uint32_t> Durees() const
    {
        std::vector<uint32_t> v;
        for (const VueElement &e : Vue(portee))
            v.push_back(e.duree);
        return v;
    }
};

} // namespace

TEST(Durees, TableRowsFollowTheWholeNote)
{
    // Each note value takes six entries: double dotted, dotted and plain, each followed by its
    // triplet at two thirds. For the quarter at 12 to 17, 40320 x 7/4 = 70560 and 70560 x 2/3 =
    // 47040.
    const std::vector<int32_t> noire(TableDureesNotes + 12, TableDureesNotes + 18);
    EXPECT_EQ(noire, (std::vector<int32_t>{70560, 47040, 60480, 40320, 40320, 26880}));
    // The last row is the whole note over 256, 630 ticks. Fractions are cut, not rounded: 630 x
    // 7/4 = 1102.5 gives 1102, and two thirds of that gives 734.
    const std::vector<int32_t> derniere(TableDureesNotes + 48, TableDureesNotes + 54);
    EXPECT_EQ(derniere, (std::vector<int32_t>{1102, 734, 945, 630, 630, 420}));
    EXPECT_EQ(TableDureesNotes[4], 161280);
}

TEST(Durees, DivisionKeepsDurationsAbove629Ticks)
{
    struct Cas {
        int16_t diviseur;
        uint32_t attendu;
    };
    // 40320 / 64 is exactly 630 and is accepted. 40320 / 65 would be 620, below the limit, so the
    // note keeps 40320. The second quarter lies outside the range and must stay as it is in each
    // case.
    for (const Cas &c : {Cas{64, 630}, Cas{65, 40320}, Cas{2, 20160}}) {
        SCOPED_TRACE(c.diviseur);
        Document d({{60, 40320, 0}, {62, 40320, 0}});
        d.Plage(0, 40320);
        // The arguments are the table index, the divisor, the multiplier and whether the played
        // length is scaled. Each change function reads only the choice it needs, so the others are
        // given neutral values here.
        SetChoixDurees(16, c.diviseur, 1, false);
        EXPECT_EQ(AppliqueAuxElementsSelectionnes(d.doc, DiviseDuree), 0);
        EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{c.attendu, 40320}));
    }
}

TEST(Durees, InPlaceChangesShiftTheFollowingElements)
{
    // A half note set to a whole note grows where it is.
    Document d({{60, 80640, 0}, {62, 80640, 0}, {64, 161280, 0}});
    d.Plage(0, 80640);
    // Index 4 is the plain whole note, 161280 ticks. The first note doubles from 80640, and the
    // second then starts at 161280 instead of 80640.
    SetChoixDurees(4, 1, 1, false);
    EXPECT_EQ(AppliqueAuxElementsSelectionnes(d.doc, ChangeDureeChoisie), 0);
    EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{161280, 80640, 161280}));
    EXPECT_EQ(GetTempsElement(d.portee, 1), 161280u);

    // Individually selected elements: only those, with the played length
    // kept in proportion when asked.
    Document e({{60, 40320, 0}, {62, 40320, 0x20}, {64, 40320, 0}, {65, 40320, 0x20}});
    for (int32_t i = 0; i < 4; i++)
        ((EltPortee *)*(*e.portee)->elements)[i].longueurJouee = 100.0f;
    (*e.partition)->selectionAlternee = 1;
    // Flag 0x20 marks elements 1 and 3 as selected, and selectionAlternee makes the change go by
    // those flags instead of by the tick range. Each goes from 40320 to 120960, and its played
    // length from 100 to 300.
    SetChoixDurees(16, 1, 3, true);
    EXPECT_EQ(AppliqueAuxElementsSelectionnes(e.doc, MultiplieDuree), 0);
    (*e.partition)->selectionAlternee = 0;
    EXPECT_EQ(e.Durees(), (std::vector<uint32_t>{40320, 120960, 40320, 120960}));
    EXPECT_FLOAT_EQ(((EltPortee *)*(*e.portee)->elements)[1].longueurJouee, 300.0f);
    EXPECT_FLOAT_EQ(((EltPortee *)*(*e.portee)->elements)[0].longueurJouee, 100.0f);
}

TEST(Durees, ABeamThatCanNoLongerHoldIsUndoneAndTheOthersStay)
{
    // Four beamed eighths, the second made a quarter: the beams reaching it
    // go, the one between the last two, over an eighth rest, stays.
    Document d({{60, 20160, 0x02}, {62, 20160, 0x22}, {-1, 20160, 0x02}, {65, 20160, 0}});
    (*d.partition)->selectionAlternee = 1;
    // Only the second element carries 0x20 besides the beam flag 0x02. The beam flag sits on the
    // element a beam starts from, so a beam touching the new quarter may be recorded on the
    // quarter or on the element before it.
    SetChoixDurees(16, 1, 2, false);
    EXPECT_EQ(AppliqueAuxElementsSelectionnes(d.doc, MultiplieDuree), 0);
    (*d.partition)->selectionAlternee = 0;
    EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{20160, 40320, 20160, 20160}));
    std::vector<int> liens;
    for (int32_t i = 0; i < 4; i++)
        liens.push_back(((EltPortee *)*(*d.portee)->elements)[i].drapeaux & kDrapeauLie ? 1 : 0);
    // Elements 0 and 1 lose their flag because those beams ended or began at the quarter. Element
    // 2 keeps its own, and element 3 never had one, being the last of the group.
    EXPECT_EQ(liens, (std::vector<int>{0, 0, 1, 0}));
    // The elements before it now last 20160 + 40320 + 20160 = 80640 ticks.
    EXPECT_EQ(GetTempsElement(d.portee, 3), 80640u);
}

TEST(Durees, TripletValuesCarryTheTupletCode)
{
    Document d({{60, 40320, 0}, {62, 40320, 0}});
    // After the first change the notes end at 53760, still inside this range, so the second change
    // reaches both again without a new selection.
    d.Plage(0, 80640);
    SetChoixDurees(17, 1, 1, false); // quarter triplet
    AppliqueAuxElementsSelectionnes(d.doc, ChangeDureeChoisie);
    EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{26880, 26880}));
    // The duration alone does not say that a note is a triplet, so the tuplet code is stored with
    // it. Going back to a plain value must clear the code, or the eighth would still be marked as
    // part of a tuplet.
    EXPECT_EQ(((EltPortee *)*(*d.portee)->elements)[0].nolet[0], 0x23);
    SetChoixDurees(22, 1, 1, false); // plain eighth
    AppliqueAuxElementsSelectionnes(d.doc, ChangeDureeChoisie);
    EXPECT_EQ(((EltPortee *)*(*d.portee)->elements)[0].nolet[0], 0);
}

TEST(Durees, OversizedProductsLeaveTheElement)
{
    Document d({{60, 161280, 0}});
    d.Plage(0, 161280);
    SetChoixDurees(16, 1, 20000, false);
    AppliqueAuxElementsSelectionnes(d.doc, MultiplieDuree);
    // 161280 x 20000 = 3225600000 fits in 32 unsigned bits but not in 32 signed ones, so the
    // product has to be handled as unsigned. A second multiplication cannot fit and leaves the
    // duration as it was.
    EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{161280u * 20000u}));
    AppliqueAuxElementsSelectionnes(d.doc, MultiplieDuree); // would pass 32 bits
    EXPECT_EQ(d.Durees(), (std::vector<uint32_t>{161280u * 20000u}));
}

TEST(Durees, NoteValuesAreDrawnWithGlyphsDotsAndTheTripletMark)
{
    struct Cas {
        int16_t index;
        uint8_t glyphe;
        int16_t crochets, points;
        bool triolet;
    };
    // The index divided by 6 gives the note value and the remainder the variant: 13 is 2 x 6 + 1,
    // a double-dotted quarter in a triplet. Entries 46 and 53, the 128th and 256th, are built from
    // the quarter glyph with 5 and 6 hooks added, while the 64th at 40 has a glyph of its own.
    for (const Cas &c : {Cas{16, 'q', 0, 0, false}, Cas{13, 'q', 0, 2, true}, Cas{20, 'e', 0, 1, false},
                         Cas{0, 'w', 0, 2, false}, Cas{40, 198, 0, 0, false}, Cas{46, 'q', 5, 0, false},
                         Cas{53, 'q', 6, 0, true}}) {
        SCOPED_TRACE(c.index);
        DescriptionDuree d;
        DecritValeurDuree(c.index, &d);
        EXPECT_EQ(d.glyphe, c.glyphe);
        EXPECT_EQ(d.crochets, c.crochets);
        EXPECT_EQ(d.points, c.points);
        EXPECT_EQ(d.triolet, c.triolet);
    }
}

TEST(Durees, StrictEditingReplacesTheElementAtItsTime)
{
    Document d({{60, 80640, 0}, {62, 80640, 0}, {64, 161280, 0}});
    d.Plage(0, 80640);
    // Set after the Document is built, since its constructor clears the preference, and cleared
    // again before the checks so that a failed assertion cannot leave it on.
    Prefs.EditeMesureStrict = true;
    SetChoixDurees(16, 1, 1, false);
    EXPECT_EQ(AppliqueAuxElementsSelectionnes(d.doc, ChangeDureeChoisie), 0);
    Prefs.EditeMesureStrict = false;
    // The shorter copy replaces the half note (no chord of both), and the
    // staff still ends on the bar line it ended on.
    const std::vector<VueElement> v = Vue(d.portee);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], (VueElement{60, 40320, false}));
    EXPECT_EQ(v[1].hauteur, 62);
    const int32_t n = (*d.portee)->nbElements;
    // The start of the last element plus its duration is the staff's end. The three notes filled
    // two bars, 322560 ticks, and the quarter given up by the first note must not shorten that
    // total.
    EXPECT_EQ(GetTempsElement(d.portee, n - 1) + v.back().duree, 2u * 161280u);
}

// With strict bars the staff keeps each bar's length: a range halved
// closes up from the bar's start and a blank fills the bar's end; a range
// doubled takes the bar's blanks. Every selected element is changed once,
// keeps its identifier (what lyrics hang on), and the next bar stays put.
TEST(Durees, StrictBarsChangeEveryElementOfARangeAndKeepTheBar)
{
    // A sounding note with its start, so that a comparison catches a note of the right length left
    // at the wrong time.
    struct Note {
        int8_t hauteur;
        uint32_t debut, duree;
        bool operator==(const Note &o) const { return hauteur == o.hauteur && debut == o.debut && duree == o.duree; }
    };
    struct Cas {
        const char *nom;
        std::vector<ElementTest> elements;
        ChangementElement change;
        std::vector<Note> attendu; // the notes of bar 1
    };
    const Cas cas[] = {
        {"four quarters halved",
         {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}},
         DiviseDuree,
         {{60, 0, 20160}, {62, 20160, 20160}, {64, 40320, 20160}, {65, 60480, 20160}}},
        {"a half and two quarters halved, the longest first",
         {{60, 80640, 0}, {62, 40320, 0}, {64, 40320, 0}},
         DiviseDuree,
         {{60, 0, 40320}, {62, 40320, 20160}, {64, 60480, 20160}}},
        {"two quarters doubled into the bar's blank",
         {{60, 40320, 0}, {62, 40320, 0}, {kHauteurBlanc, 80640, 0}},
         MultiplieDuree,
         {{60, 0, 80640}, {62, 80640, 80640}}},
    };
    // The mode is tied to the preference's address, so later writes to the preference are followed
    // without another call. The nullptr passed at the end of the test undoes the link.
    SuitModeGardeMesures(&Prefs.EditeMesureStrict);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ElementTest> elements = c.elements;
        // A whole note in bar 2 shows whether anything leaks over the bar line: it must still
        // start at 161280 with its own identifier.
        elements.push_back({67, 161280, 0});
        Document d(elements);
        const int32_t n = (*d.portee)->nbElements;
        for (int32_t k = 0; k < n; k++)
            ((EltPortee *)*(*d.portee)->elements)[k].identifiant = (uint32_t)(100 + k);
        d.Plage(0, 161280);
        Prefs.EditeMesureStrict = true;
        // Divisor and multiplier are both 2, so the same choice serves the halving cases and the
        // doubling one.
        SetChoixDurees(16, 2, 2, false);
        EXPECT_EQ(AppliqueAuxElementsSelectionnes(d.doc, c.change), 0);
        std::vector<Note> notes;
        uint32_t finMesure = 0;
        for (int32_t k = 0; k < (*d.portee)->nbElements; k++) {
            const EltPortee &e = ((EltPortee *)*(*d.portee)->elements)[k];
            const uint32_t t = GetTempsElement(d.portee, k);
            if (t >= 161280) {
                EXPECT_EQ(e.hauteur, 67);
                EXPECT_EQ(t, 161280u) << "the next bar stays put";
                EXPECT_EQ(e.identifiant, (uint32_t)(100 + n - 1));
                continue;
            }
            // Blanks count towards the bar's end although they are left out of the note list. Four
            // quarters halved end at 80640, and the bar reaches 161280 only through the blank
            // after them.
            finMesure = t + e.duree;
            if (e.hauteur < 0)
                continue;
            notes.push_back({e.hauteur, t, e.duree});
            // In these cases the notes come before any blank of bar 1, so the note at position k
            // was element k and must still carry 100 + k.
            EXPECT_EQ(e.identifiant, (uint32_t)(100 + notes.size() - 1)) << "note " << notes.size();
        }
        Prefs.EditeMesureStrict = false;
        std::string vues;
        for (const Note &x : notes)
            vues += " " + std::to_string(x.hauteur) + "@" + std::to_string(x.debut) + "/" + std::to_string(x.duree);
        EXPECT_TRUE(notes == c.attendu) << "the notes of bar 1:" << vues;
        EXPECT_EQ(finMesure, 161280u) << "bar 1 keeps its length";
    }
    SuitModeGardeMesures(nullptr);
}

TEST(Durees, TheSliderActionChoosesTheEntryAndDrawsItInThePort)
{
    StartPixelTests();
    // The rectangle is top, left, bottom, right: a screen 1024 wide and 768 high, set before the
    // window manager starts.
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    dialogtest::RegisterDefinitions({23, 17, 18, 62, 5});
    // The dialog's first five items; a check box stands in for the slider.
    Rect bounds = {60, 60, 260, 460};
    DialogPtr d = NewDialog(nullptr, &bounds, "Durations", true, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL({{{170, 300, 190, 380}, 4, "Change"},
                                                  {{170, 210, 190, 290}, 4, "Cancel"},
                                                  {{20, 20, 38, 220}, 6, "Set to"},
                                                  {{40, 240, 160, 380}, 0, ""},
                                                  {{44, 20, 60, 220}, 5, ""}}));
    ASSERT_NE(d, nullptr);
    ControlHandle curseur = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(d, 5, &curseur), noErr);
    // The maximum lies beyond the table's last index, 53, so the value 80 reaches the action and
    // the limit applied there is what gets checked.
    SetControl32BitMaximum(curseur, 80);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    struct Cas {
        int32_t valeur;
        int16_t index;
    };
    // Values past the table's last entry choose the last one.
    for (const Cas &c : {Cas{13, 13}, Cas{20, 20}, Cas{80, 53}}) {
        SetControl32BitValue(curseur, c.valeur);
        ActionCurseurDuree(d, 5);
        EXPECT_EQ(GetIndexDureeChoisi(), c.index) << c.valeur;
        GrafPtr apres = nullptr;
        GetPort(&apres);
        // The action draws the chosen value in the dialog, so it must put back the port that was
        // current, or later drawing would land in the wrong window.
        EXPECT_EQ(apres, avant);
    }
    // No dialog: nothing changes.
    ActionCurseurDuree(nullptr, 5);
    // 53 is what the last case above left, so a null dialog must return before the choice is
    // touched.
    EXPECT_EQ(GetIndexDureeChoisi(), 53);
    DisposDialog(d);
}
