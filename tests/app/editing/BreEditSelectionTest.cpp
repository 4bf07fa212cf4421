// Selection edits: clear (whole bars or elements, realigning staves that
// lost different times), replace by rests, retrograde with chord flags,
// the diatonic mirror, written-out ornaments, link and unlink, and raw
// silences merged into rests.
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreSelectionElements.h"
#include "ElementsTestSupport.h"
#include "GregorienTestSupport.h"
#include "Preferences.h"
#include "SGRAPHIX.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_edit_selection_test {

namespace {

// Times in ticks: a bar of 4/4 is four quarters, 4 * 40320 = 161280, and a sixteenth is a quarter
// of a quarter, 10080. They are signed like the selection's bounds, whereas element durations are
// unsigned, hence the many casts.
const int32_t kMesure = 161280;
const int32_t kNoire = 40320;
const int32_t kDoubleCroche = 10080;

// A score without a document, in time range mode. The constructor also sets the shared copy and
// paste preference to 255, so a test that wants another mode must set it after creating its Score.
struct Score {
    PartitionHdl partition;
    std::vector<PorteeHdl> portees;
    Score(int nbPortees, int nbMesures)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)nbMesures, {4, 4}));
        for (int s = 0; s < nbPortees; s++)
            portees.push_back(NouvellePortee(partition, kPorteeStandard));
        (*partition)->modePlage = 1;
        Prefs.ModeCopierColler = 255;
    }
    ~Score() { DisposePartition(partition); }
    // Pitches count up from 40 and start again after 40 notes, so in these tests a note's pitch
    // tells its original index: pitch 56 was element 16. That is how the checks follow notes after
    // a deletion.
    void Noires(int s, int n)
    {
        std::vector<ElementTest> v;
        for (int i = 0; i < n; i++)
            v.push_back({(int8_t)(40 + i % 40), (uint32_t)kNoire, 0});
        AjouteElements(portees[(size_t)s], v);
    }
    // The first pair is a time range, start and end in ticks; the second is the first and last
    // staff, both included, so 0, 2 takes three staves.
    void Selectionne(int32_t debut, int32_t fin, int32_t haut, int32_t bas)
    {
        (*partition)->selection = {debut, fin, haut, bas};
    }
};

// The reference points into the staff's block, so it must not be kept across a call that can edit
// the staff.
const EltPortee &Elt(PorteeHdl p, int32_t i) { return ((const EltPortee *)*(*p)->elements)[i]; }

// The time of the index one past the last element is the end of the last one, hence the length of
// the staff. Many tests use it to check that an edit kept the bars full.
uint32_t Fin(PorteeHdl p) { return GetTempsElement(p, (*p)->nbElements); }

// Fields of a packed record, read by value.
uint32_t Duree(PorteeHdl p, int32_t i) { return Elt(p, i).duree; }
uint32_t Extension(PorteeHdl p, int32_t i) { return Elt(p, i).dureeSecondaire; }
float Niveau(PorteeHdl p, int32_t i) { return Elt(p, i).longueurJouee; }
float Niveau2(PorteeHdl p, int32_t i) { return Elt(p, i).decalageArpege; }

} // namespace

// Three of the four staves are selected over two whole bars, and the score itself shrinks from 8
// bars to 6. Each of these staves loses 8 of its 32 quarters.
TEST(EditSelection, ClearOnMostStavesRemovesWholeBars)
{
    Score f(4, 8);
    for (int s = 0; s < 4; s++)
        f.Noires(s, 32);
    // Set here and not earlier, because the Score constructor has just put 255 in this shared
    // preference.
    Prefs.ModeCopierColler = 0xFFFF;
    f.Selectionne(2 * kMesure, 4 * kMesure, 0, 2);
    EffaceSelectionEtAligne(f.partition, 0);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ((*f.portees[(size_t)s])->nbElements, 24);
        // Element 8 is the first of the third bar. It now holds what was element 16, pitch 40 + 16
        // = 56, so the two bars were taken out and the rest closed up.
        EXPECT_EQ(Elt(f.portees[(size_t)s], 8).hauteur, 40 + 16); // bar 4 moved to bar 2
        EXPECT_EQ(GetLongueurEffacee(f.portees[(size_t)s]), 2 * kMesure);
    }
}

// Two of the four staves are selected, and for half a bar, so the number of bars must not change
// and each staff must keep its own length in step with the others.
TEST(EditSelection, ClearOnFewStavesRealignsTheStaffThatLostMore)
{
    Score f(4, 4);
    for (int s = 0; s < 4; s++)
        f.Noires(s, 16);
    // Staff 1 holds a whole note in bar 1 where staff 0 holds quarters: a
    // range over half of bar 1 takes half a bar from staff 0, the whole
    // bar from staff 1, which then gets a rest for the difference.
    PorteeHdl b = f.portees[1];
    // Takes the four quarters of the second bar, elements 4 to 7, out of staff 1 to make room for
    // the whole note.
    for (int i = 0; i < 4; i++)
        MarqueElementModifie(b, 4 + i);
    TraiteElementsModifies(b);
    AjouteElements(b, {});
    {
        EltPortee ronde = Note(70, (uint32_t)kMesure);
        // Opens an empty slot at index 4, which the whole note then fills. The record is written
        // directly, so the stored element times have to be declared stale afterwards or they would
        // be read as they were before.
        InsereElementVide(b, 4);
        ((EltPortee *)*(*b)->elements)[4] = ronde;
        InvalideTempsElements(b, 0);
    }
    // Guards the setup: four quarters went and one whole note came, so the staff must again be
    // exactly four bars long.
    ASSERT_EQ(Fin(b), (uint32_t)(4 * kMesure));
    f.Selectionne(kMesure, kMesure + 2 * kNoire, 0, 1);
    EffaceSelectionEtAligne(f.partition, 0);
    EXPECT_EQ((*f.partition)->nbMesures, 4);
    // Staff 0 loses the two quarters in the range, 80640 ticks, but the whole note of staff 1
    // cannot be cut and goes entirely, 161280. The difference, 80640, is the rest expected at
    // index 4 of staff 1.
    EXPECT_EQ(GetLongueurEffacee(f.portees[0]), 2 * kNoire);
    EXPECT_EQ(GetLongueurEffacee(b), kMesure);
    // Bar 2's first quarter moved back by the half bar on both staves.
    EXPECT_EQ(Elt(f.portees[0], 6).hauteur, 40 + 8);
    // Staff 0 had its third bar at element 8. With two quarters gone it is element 6, half a bar
    // earlier, at 161280 + 80640 = 241920, and staff 1 must have its own copy at the same time.
    EXPECT_EQ(GetTempsElement(f.portees[0], 6), (uint32_t)(kMesure + 2 * kNoire));
    EXPECT_EQ(Elt(b, 5).hauteur, 40 + 8);
    EXPECT_EQ(GetTempsElement(b, 5), (uint32_t)(kMesure + 2 * kNoire));
    EXPECT_EQ(Elt(b, 4).hauteur, kHauteurSilence);
    EXPECT_EQ(Duree(b, 4), (uint32_t)(kMesure - 2 * kNoire));
    EXPECT_EQ(GetTempsElement(b, 4), (uint32_t)kMesure);
    // A staff outside the selection keeps all its 16 quarters.
    EXPECT_EQ((*f.portees[2])->nbElements, 16);
}

// With selected elements, Clear takes exactly those, on every staff, and
// nothing of the time range behind them, even a range of whole bars; the
// selection is gone afterwards.
TEST(EditSelection, ClearWithSelectedElementsTakesOnlyThose)
{
    Score f(3, 4);
    for (int s = 0; s < 3; s++)
        f.Noires(s, 16);
    Prefs.ModeCopierColler = 0xFFFF;
    f.Selectionne(0, 2 * kMesure, 0, 2); // two whole bars on every staff, hidden
    (*f.partition)->modePlage = 0;
    // Staff and element index of each selected note: two on staff 0, none on staff 1, one on staff
    // 2. Staff 1 lies in the time range too, so it would lose notes if the range were used.
    const struct {
        int s, i;
    } marques[] = {{0, 1}, {0, 9}, {2, 0}};
    for (const auto &m : marques)
        ((EltPortee *)*(*f.portees[(size_t)m.s])->elements)[m.i].drapeaux2 |= 0x04;
    // The flags were written straight into the elements, so the score's and staves' own selection
    // marks have to be worked out again from them before the command can see an element selection.
    RecalculeMarquesPartition(f.partition);
    ASSERT_EQ((*f.partition)->selectionAlternee, 1);

    EffaceSelectionEtAligne(f.partition, 0);
    EXPECT_EQ((*f.partition)->nbMesures, 4) << "no bar went";
    // The pitches left: 41 and 49 are missing from staff 0 and 40 from staff 2, while staff 1 is
    // complete.
    const std::vector<int> attendus[3] = {
        {40, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55},
        {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55},
        {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55},
    };
    for (int s = 0; s < 3; s++) {
        PorteeHdl p = f.portees[(size_t)s];
        std::vector<int> v;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            // Keeps notes and ordinary rests, whose pitch is -1, and passes over anything lower.
            // Since the expected lists hold no -1, this also shows that no ordinary rest took the
            // place of a cleared note.
            if (Elt(p, i).hauteur >= -1)
                v.push_back(Elt(p, i).hauteur);
            EXPECT_FALSE(Elt(p, i).drapeaux2 & 0x04) << "staff " << s << " element " << i;
        }
        EXPECT_EQ(v, attendus[s]) << "staff " << s;
        EXPECT_EQ((*p)->elementsSelectionnes, 0);
    }
    EXPECT_EQ((*f.partition)->selectionAlternee, 0);
}

// The range covers six quarters. The rests are split at the bar line, one of 161280 and one of
// 80640, so two rests and the 10 untouched quarters make 12 elements.
TEST(EditSelection, ReplacingABarAndAHalfGivesTwoRests)
{
    Score f(1, 4);
    f.Noires(0, 16);
    f.Selectionne(0, kMesure + 2 * kNoire, 0, 0);
    RemplaceParSilences(f.partition);
    PorteeHdl p = f.portees[0];
    ASSERT_EQ((*p)->nbElements, 2 + 10);
    EXPECT_EQ(Elt(p, 0).hauteur, kHauteurSilence);
    EXPECT_EQ(Duree(p, 0), (uint32_t)kMesure);
    EXPECT_EQ(Elt(p, 1).hauteur, kHauteurSilence);
    EXPECT_EQ(Duree(p, 1), (uint32_t)(2 * kNoire));
    // The first note after the range is the old element 6, pitch 46, which shows that nothing
    // behind the range was taken.
    EXPECT_EQ(Elt(p, 2).hauteur, 40 + 6);
    EXPECT_EQ(Fin(p), (uint32_t)(4 * kMesure));
}

// The chord flag ties an element to the one after it, so the last note of a chord has none.
// Reversing the order alone would leave 67 without the flag and 60 with it; the flags must be set
// again for the new order.
TEST(EditSelection, RetrogradeKeepsChordFlagsOnTheLeadingMembers)
{
    Score f(1, 2);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, kDrapeauAccord},
                                  {64, (uint32_t)kNoire, kDrapeauAccord},
                                  {67, (uint32_t)kNoire, 0},
                                  {72, (uint32_t)kNoire, 0}});
    f.Selectionne(0, 2 * kNoire, 0, 0);
    RetrogradePartition(f.partition);
    PorteeHdl p = f.portees[0];
    const std::vector<VueElement> attendu = {
        {72, (uint32_t)kNoire, false}, {67, (uint32_t)kNoire, true}, {64, (uint32_t)kNoire, true},
        {60, (uint32_t)kNoire, false}};
    EXPECT_EQ(Vue(p), attendu);
    // Element 1 is the first note of the chord, which now comes after the single quarter and so
    // starts at 40320.
    EXPECT_EQ(GetTempsElement(p, 1), (uint32_t)kNoire);
}

// The mirror counts steps of the scale, not semitones. From C at 60, the steps of a note and its
// image add up to 7: D is step 1 and becomes B, step 6, pitch 71. C sharp, 61, is not in the key
// and lands on B as D does.
TEST(EditSelection, MirrorIsDiatonicInTheKey)
{
    struct Cas {
        int hauteur, attendu;
    };
    // C major, the clef's octave base o on C (60).
    const Cas cas[] = {{60, 72}, {62, 71}, {64, 69}, {65, 67}, {61, 71}, {67, 65}, {72, 60}};
    for (const Cas &c : cas)
        EXPECT_EQ(HauteurRenversee(c.hauteur, 0, 64, 0), c.attendu) << c.hauteur;
    // The image of pitch 0 would be far above what a pitch can be, so the result is held at 127.
    EXPECT_EQ(HauteurRenversee(0, 0, 64, 0), 127); // beyond the range: limited

    // Through a staff of the treble clef, only the range's notes change.
    Score f(1, 2);
    AjouteElements(f.portees[0], {{62, (uint32_t)kNoire, 0}, {-1, (uint32_t)kNoire, 0}, {64, (uint32_t)kNoire, 0}});
    // The staff must have the same octave base as the table, 60 / 12 = 5, or the expected 71 would
    // not hold for it.
    ASSERT_EQ(GetHauteurReferenceCle(f.portees[0], 0) / 12, 5);
    f.Selectionne(0, 2 * kNoire, 0, 0);
    RenversePartition(f.partition, 0);
    EXPECT_EQ(Elt(f.portees[0], 0).hauteur, 71);
    EXPECT_EQ(Elt(f.portees[0], 1).hauteur, -1);
    // Starts exactly at the end of the range, so it is outside. The table turns 64 into 69, hence
    // an unchanged 64 proves that the end is not included.
    EXPECT_EQ(Elt(f.portees[0], 2).hauteur, 64);
}

// Each figure is written out in full, then recognised and replaced by one note as long as the
// whole figure, with a mark and a speed.
TEST(EditSelection, WrittenOutOrnamentsBecomeOneMarkedNote)
{
    struct Cas {
        const char *nom;
        // The written notes. The same alternation of 62 and 60 gives genre 38 with four notes but
        // a trill, genre 31, with six, so the length of the figure decides too.
        std::vector<int> hauteurs;
        uint32_t duree;
        int32_t debut;      // of the figure
        int hauteur;        // of the one note left, 0: nothing recognised
        // The sum of the written notes: four sixteenths make 40320, and six sixteenths or three
        // eighths make 60480.
        uint32_t dureeNote;
        uint16_t genre;
        bool trille;
        // Grows with the written note value: 64 for sixteenths of 10080 ticks, 128 for eighths of
        // 20160.
        uint16_t longueur;
    };
    const Cas cas[] = {
        {"turn from below", {59, 60, 62, 60}, kDoubleCroche, 0, 60, 40320, 29, false, 64},
        {"upper neighbours", {62, 60, 62, 60}, kDoubleCroche, 0, 60, 40320, 38, false, 64},
        {"trill", {62, 60, 62, 60, 62, 60}, kDoubleCroche, 0, 60, 60480, 31, true, 64},
        {"upper mordent", {60, 62, 60}, 20160, 0, 60, 60480, 36, false, 128},
        {"quarters", {60, 62, 60}, kNoire, 0, 0, 0, 0, false, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Score f(1, 2);
        std::vector<ElementTest> v;
        for (int h : c.hauteurs)
            v.push_back({(int8_t)h, c.duree, 0});
        const uint32_t total = c.duree * (uint32_t)c.hauteurs.size();
        // A rest fills the two bars to the end, so the total length can be compared after the
        // figure has been replaced.
        v.push_back({-1, 2 * (uint32_t)kMesure - total, 0});
        AjouteElements(f.portees[0], v);
        f.Selectionne(0, (int32_t)total, 0, 0);
        ReconnaitOrnementsSelection(f.partition);
        PorteeHdl p = f.portees[0];
        // Quarters are too slow to be an ornament: the three notes and the rest must all still be
        // there.
        if (c.hauteur == 0) {
            EXPECT_EQ((*p)->nbElements, (int32_t)c.hauteurs.size() + 1);
            continue;
        }
        ASSERT_EQ((*p)->nbElements, 2);
        EXPECT_EQ(Elt(p, 0).hauteur, c.hauteur);
        EXPECT_EQ(Duree(p, 0), c.dureeNote);
        const AttributsElement *a = GetAttributsElementIndex(p, 0);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(GetIndexMarque(a, c.genre), -1);
        // Trills keep their genre and speed in fields of their own, apart from the other
        // ornaments, so the fields to read depend on the case.
        EXPECT_EQ(c.trille ? a->genreTrille : a->genreOrnement, c.genre);
        EXPECT_EQ(c.trille ? a->parametresTrille[1] : a->vitesseOrnement, c.longueur) << "the speed field";
        // The one note must fill the place of the figure exactly, or the rest of the staff would
        // shift.
        EXPECT_EQ(Fin(p), (uint32_t)(2 * kMesure));
    }
}

// These are the same six sixteenths that the previous test accepts as a trill. The opening rest of
// 161280 - 30240 = 131040 ticks puts three of them before the bar line and three after, and that
// alone must prevent the recognition.
TEST(EditSelection, ATrillRunningIntoTheNextBarIsNotRecognised)
{
    Score f(1, 2);
    std::vector<ElementTest> v = {{-1, (uint32_t)(kMesure - 3 * kDoubleCroche), 0}};
    for (int h : {62, 60, 62, 60, 62, 60})
        v.push_back({(int8_t)h, kDoubleCroche, 0});
    v.push_back({-1, (uint32_t)(kMesure - 3 * kDoubleCroche), 0});
    AjouteElements(f.portees[0], v);
    f.Selectionne(kMesure - 3 * kDoubleCroche, kMesure + 3 * kDoubleCroche, 0, 0);
    ReconnaitOrnementsSelection(f.partition);
    PorteeHdl p = f.portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const AttributsElement *a = GetAttributsElementIndex(p, i);
        // An element without attachments has a null pointer and counts as having no trill, so it
        // is tested first.
        EXPECT_TRUE(a == nullptr || a->trille.drapeau == 0) << i;
    }
    EXPECT_EQ(Fin(p), (uint32_t)(2 * kMesure));
}

// Linking is a toggle: two quarters of the same pitch become one element, and the same command
// over the same range gives the two quarters back.
TEST(EditSelection, LinkJoinsEqualNotesAndLinkAgainSplitsThem)
{
    Score f(1, 2);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}, {60, (uint32_t)kNoire, 0}, {-1, 2 * (uint32_t)kNoire, 0}});
    f.Selectionne(0, 2 * kNoire, 0, 0);
    LieSelection(f.partition);
    PorteeHdl p = f.portees[0];
    ASSERT_EQ((*p)->nbElements, 2);
    EXPECT_EQ(Duree(p, 0), (uint32_t)(2 * kNoire));
    // The full duration, 80640, includes the added quarter, and the secondary duration records how
    // much of it was added.
    EXPECT_EQ(Extension(p, 0), (uint32_t)kNoire);
    f.Selectionne(0, 2 * kNoire, 0, 0);
    LieSelection(f.partition);
    const std::vector<VueElement> attendu = {
        {60, (uint32_t)kNoire, false}, {60, (uint32_t)kNoire, false}, {-1, 2 * (uint32_t)kNoire, false}};
    EXPECT_EQ(Vue(p), attendu);
}

// The silences of one and two quarters join into a rest of 120960 ticks, which with the note fills
// the first bar. The silence behind the note is a whole bar of its own.
TEST(EditSelection, RawSilencesMergeThenBecomeStandardRests)
{
    Score f(1, 2);
    AjouteElements(f.portees[0], {{kHauteurBlanc, (uint32_t)kNoire, 0},
                                  {kHauteurBlanc, (uint32_t)(2 * kNoire), 0},
                                  {60, (uint32_t)kNoire, 0},
                                  {kHauteurBlanc, (uint32_t)kMesure, 0}});
    FusionneSilencesPartition(f.partition);
    PorteeHdl p = f.portees[0];
    // Three quarters of raw silence become a dotted half; the full bar one rest.
    const std::vector<VueElement> attendu = {
        {-1, 3 * (uint32_t)kNoire, false}, {60, (uint32_t)kNoire, false}, {-1, (uint32_t)kMesure, false}};
    EXPECT_EQ(Vue(p), attendu);
}

// The index is both input and output: it says where to start and comes back as the next place to
// go on from, or -1 when there is none, so a caller can repeat the call until the staff is done.
TEST(EditSelection, RawSilencesStretchToTheEndOfTheirBar)
{
    Score f(1, 2);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0},
                                  {kHauteurBlanc, (uint32_t)kNoire, 0},
                                  {kHauteurBlanc, (uint32_t)kNoire, 0}});
    int32_t index = 0;
    AjusteSilencesMesure(f.portees[0], &index);
    EXPECT_EQ(index, 2);
    // The silence starts after one quarter, so three quarters, 120960 ticks, take it to the bar
    // line. The next silence is thereby pushed to 161280 and fills the second bar.
    EXPECT_EQ(Duree(f.portees[0], 1), (uint32_t)(3 * kNoire));
    EXPECT_EQ(GetTempsElement(f.portees[0], 2), (uint32_t)kMesure);
    EXPECT_EQ(Duree(f.portees[0], 2), (uint32_t)kMesure);
    AjusteSilencesMesure(f.portees[0], &index);
    EXPECT_EQ(index, -1);
}

// The flag picks what is removed: 0 takes the marks, 1 the entries in chiffres. The attachment
// block goes with its last content and must stay while something is left in it.
TEST(EditSelection, RemovingMarksFreesEmptiedAttachmentsAndClearingEntriesKeepsMarks)
{
    for (int16_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        SDoc *doc = AlloueDocument();
        PartitionHdl s = PartitionDocumentQuatreQuatre(doc, 2, 1);
        PorteeHdl p = (*s)->portees[0];
        AjouteElements(p, {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}});
        ASSERT_GE(AjouteMarqueElement(p, 0, 29, 0, 0, 0, false), 0);
        ASSERT_GE(AjouteMarqueElement(p, 1, 29, 0, 0, 0, false), 0);
        // The first note gets an entry beside its mark, so that clearing the entries leaves
        // something behind. With flag 0 the mark is its sole content.
        if (flag)
            GetAttributsElementIndex(p, 0)->chiffres[0].utilise = 1;
        (*s)->modePlage = 1;
        (*s)->selection = LongRect{0, kNoire, 0, 0}; // the first note only
        SupprimeMarquesSelection(doc, flag);
        const AttributsElement *a = GetAttributsElementIndex(p, 0);
        if (flag) {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->chiffres[0].utilise, 0);
            EXPECT_NE(GetIndexMarque(a, 29), -1);
        } else {
            // Nothing was left, so the attachment itself is gone and the lookup gives null.
            EXPECT_EQ(a, nullptr);
        }
        // The second note starts at the end of the range, so its mark and attachment stay with
        // either flag.
        EXPECT_NE(GetAttributsElementIndex(p, 1), nullptr);
    }
}

// Reading and setting treat rests differently for the two values, and the checks below fix this:
// the first level skips rests both ways, while the second is written to rests as well.
TEST(EditSelection, LevelsReadTheLastSelectedNoteAndSetEveryOne)
{
    Score f(1, 2);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}, {-1, (uint32_t)kNoire, 0}});
    // The middle element, the last note of the range, gets 80 and the others 100, so a result of
    // 80 can come neither from the first note nor from the rest.
    for (int i = 0; i < 3; i++)
        ((EltPortee *)*(*f.portees[0])->elements)[i].longueurJouee = i == 1 ? 80.0f : 100.0f;
    f.Selectionne(0, 3 * kNoire, 0, 0);
    EXPECT_EQ(GetNiveauSelection(f.partition), 80);
    SetNiveauSelection(f.partition, 50);
    EXPECT_EQ(Niveau(f.portees[0], 0), 50.0f);
    EXPECT_EQ(Niveau(f.portees[0], 2), 100.0f); // rests keep theirs
    SetNiveau2Selection(f.partition, 7);
    EXPECT_EQ(Niveau2(f.portees[0], 2), 7.0f);
    EXPECT_EQ(GetNiveau2Selection(f.partition), 0); // the last element visited first is a rest
    f.Selectionne(kMesure, kMesure + 1, 0, 0);
    // No element lies in this range, and the answer is then 100.
    EXPECT_EQ(GetNiveauSelection(f.partition), 100);
}

namespace {
// The alert hook is a plain function, so the button to answer with is handed over in this global.
int16_t gBoutonAxe = 1;
// Answers the axis question, alert 211, with the chosen button and any other alert with 1, so no
// dialog waits for a user.
int16_t ReponseAxe(int16_t, int16_t id, const char *) { return id == 211 ? gBoutonAxe : 1; }
} // namespace

// Button 1 leaves the notes alone, and the command still returns true. Button 2 gives the mirror
// of the earlier test, C to 72 and D to 71. Button 3 gives 76 and 74, where the steps add up to 9
// instead of 7: its axis lies one step of the scale higher.
TEST(EditSelection, TheMirrorCommandAsksForItsAxisAndCancelLeavesTheNotes)
{
    SetProcReponseAlerte(ReponseAxe);
    struct Cas {
        int16_t bouton;
        std::vector<int> hauteurs; // of C and D afterwards
    };
    const Cas cas[] = {{1, {60, 62}}, {2, {72, 71}}, {3, {76, 74}}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.bouton);
        SDoc *doc = AlloueDocument();
        PartitionHdl s = PartitionDocumentQuatreQuatre(doc, 2, 1);
        // The command is given just the document, so it must find this score as the current one.
        ASSERT_EQ(doc->partitionCourante, s);
        AjouteElements((*s)->portees[0], {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}, {64, 2 * (uint32_t)kNoire, 0}});
        (*s)->modePlage = 1;
        (*s)->selection = LongRect{0, 2 * kNoire, 0, 0};
        gBoutonAxe = c.bouton;
        EXPECT_TRUE(RenverseSelection(doc));
        PorteeHdl p = (*s)->portees[0];
        EXPECT_EQ((std::vector<int>{Elt(p, 0).hauteur, Elt(p, 1).hauteur}), c.hauteurs);
        EXPECT_EQ(Elt(p, 2).hauteur, 64);
    }
    // The hook is shared by the whole program, so it is removed before other tests run.
    SetProcReponseAlerte(nullptr);
}

namespace {

// Reads through the element's attachment without a null test, so it may be called only for an
// element that starts a slur.
int16_t HauteurArc(PorteeHdl p, int32_t i)
{
    return GetAttributsElementIndex(p, i)->coulee.hauteurSommet;
}

// The side of a slur: its two end offsets and the sign of its apex height.
std::vector<int> CoteArc(PorteeHdl p, int32_t i)
{
    const LiaisonCoulee &c = GetAttributsElementIndex(p, i)->coulee;
    return {c.dyDebut, c.dyFin, HauteurArc(p, i)};
}

} // namespace

// Only slurs with both ends inside the selection turn; without the
// automatic adjustment the apex keeps its distance from the notes, with it
// the turned slur is reshaped on its new side.
TEST(EditSelection, SlurSidesTurnForSlursWhollyInsideTheSelection)
{
    // The preference is shared by all tests, so its value is kept here and put back on the last
    // line.
    const uint8_t automatique = Prefs.AjusteCouleAutomatiques;
    Prefs.AjusteCouleAutomatiques = 0;
    SDoc *doc = AlloueDocument();
    PartitionHdl s = PartitionDocumentQuatreQuatre(doc, 2, 1);
    PorteeHdl p = (*s)->portees[0];
    AjouteElements(p, std::vector<ElementTest>(8, ElementTest{60, (uint32_t)kNoire, 0}));
    // The first slur runs from element 0 to 2 and the second from 2 to 5. Element 2 is thus the
    // end of one and the start of the other, which lets the same note test both rules.
    SetDebutLien(p, 0, 5, nullptr, kLienArc);
    SetFinLien(p, 2, 5, nullptr, kLienArc);
    SetDebutLien(p, 2, 6, nullptr, kLienArc);
    SetFinLien(p, 5, 6, nullptr, kLienArc);
    // Gives both slurs the same shape below the notes, with end offsets of 8 and an apex of 700,
    // so a turned slur is recognised by its signs.
    SetFormeLiaison(p, 0, 3, 8, 500, 700, 3, 8);
    SetFormeLiaison(p, 2, 3, 8, 500, 700, 3, 8);
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 3 * kNoire, 0, 0};
    // The range takes elements 0 to 2, hence both ends of the first slur but just the start of the
    // second. Direction 1 puts the slur above, which makes the three values negative.
    SetSensLiaisonsSelection(doc, 1);
    EXPECT_EQ(CoteArc(p, 0), (std::vector<int>{-8, -8, -700}));
    EXPECT_EQ(HauteurArc(p, 2), 700) << "its end lies after the selection";
    SetSensLiaisonsSelection(doc, 0);
    // Turning it back restores the exact numbers, so nothing is lost on the way while the
    // automatic adjustment is off.
    EXPECT_EQ(CoteArc(p, 0), (std::vector<int>{8, 8, 700}));

    // An object selection turns a slur whose end element is selected too.
    (*s)->modePlage = 0;
    (*s)->selectionAlternee = 1;
    ((EltPortee *)*(*p)->elements)[2].drapeaux2 |= 0x04;
    ((EltPortee *)*(*p)->elements)[5].drapeaux2 |= 0x04;
    // Elements 2 and 5 are selected, both ends of the second slur. The first slur ends on a
    // selected note but starts on an unselected one, so it stays below.
    SetSensLiaisonsSelection(doc, 1);
    EXPECT_EQ(CoteArc(p, 2), (std::vector<int>{-8, -8, -700}));
    EXPECT_EQ(HauteurArc(p, 0), 700) << "its start is not selected";

    Prefs.AjusteCouleAutomatiques = 1;
    SetSensLiaisonsSelection(doc, 0);
    // With the adjustment on, the height comes from the new shape and is not simply the old one
    // with its sign changed, so just the side is checked.
    EXPECT_GE(HauteurArc(p, 2), 1) << "reshaped below";
    SetSensLiaisonsSelection(doc, 1);
    EXPECT_LE(HauteurArc(p, 2), -1) << "reshaped above";
    Prefs.AjusteCouleAutomatiques = automatique;
}

// The palettes' value replaces each selected duration; without a value the
// chosen dots (or tuplet) are applied to the element's own undotted value,
// and choosing what it already has leaves it alone.
TEST(EditSelection, PalettesGiveTheSelectionTheirValueDotsAndAccidental)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl s = PartitionDocumentQuatreQuatre(doc, 2, 1);
    PorteeHdl p = (*s)->portees[0];
    AjouteElements(p, {{60, (uint32_t)kNoire, 0}, {-1, (uint32_t)kNoire, 0}, {64, (uint32_t)kNoire, 0},
                       {65, (uint32_t)kNoire, 0}});
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 2 * kNoire, 0, 0};
    // An eighth, 20160 ticks. Both elements of the range take it, the rest as well as the note,
    // and the two behind keep their quarters.
    SetDureeChoisie(20160);
    AppliquePalettesSelection(doc);
    EXPECT_EQ((std::vector<uint32_t>{Duree(p, 0), Duree(p, 1), Duree(p, 2), Duree(p, 3)}),
              (std::vector<uint32_t>{20160, 20160, (uint32_t)kNoire, (uint32_t)kNoire}));

    // Removes the chosen value from the palette, so the dots set next act on what each element
    // already has.
    ClicPaletteDuree(nullptr, kItemDureeSpecial1); // no value chosen
    SetPointeDuree(1);
    (*s)->selection = LongRect{0, 20160, 0, 0};
    AppliquePalettesSelection(doc);
    // One dot on the eighth: 20160 + 10080 = 30240.
    EXPECT_EQ(Duree(p, 0), 30240u);
    AppliquePalettesSelection(doc);
    EXPECT_EQ(Duree(p, 0), 30240u) << "already dotted";
    SetPointeDuree(2);
    AppliquePalettesSelection(doc);
    // The base is the plain eighth again, 20160 + 10080 + 5040 = 35280; dots added to the dotted
    // value would have given more.
    EXPECT_EQ(Duree(p, 0), 35280u) << "a double dot on the undotted eighth";
    // The palette keeps its state between calls, so the dots and the chosen value are reset before
    // the accidental is tried.
    SetPointeDuree(0);
    ReinitialisePaletteDuree();
    SetDureeChoisie((int32_t)kNoire);

    // A sharp on the selected note; the rest keeps its pitch byte.
    ClicPaletteDuree(nullptr, kItemDureeSpecial1);
    SetAlterationCourante(kAlterationDiese);
    (*s)->selection = LongRect{0, (int32_t)(35280 + 20160), 0, 0};
    // The range ends at 55440, where the double-dotted note and the eighth rest end, so the note
    // at index 2 is just outside.
    AppliquePalettesSelection(doc);
    // The accidental is shared state too and goes back to natural for the tests that follow.
    SetAlterationCourante(kAlterationNaturelle);
    ReinitialisePaletteDuree();
    EXPECT_EQ(Elt(p, 0).hauteur, 61);
    EXPECT_EQ(Elt(p, 1).hauteur, -1);
    EXPECT_EQ(Elt(p, 2).hauteur, 64) << "outside the selection";
}

// Reversed notes of a Gregorian staff keep well-formed neumes: each neume
// of the range, widened to whole neumes, is turned around with its notes.
TEST(EditSelection, RetrogradeTurnsNeumesAroundWithTheirNotes)
{
    const uint32_t kN = 40320;
    struct Cas {
        // Indices of the first element and of the one past the last, turned into times below by
        // multiplying by the quarter.
        int32_t premier, fin; // element range reversed
        // One letter for each note: s starts a neume, e ends one, x does both, and a dot is either
        // a note in the middle or one that stands alone.
        const char *liens;
        const char *hauteurs;
    };
    const Cas cas[] = {
        {0, 6, ".ses.e", "69 67 65 64 62 60 "},
        {1, 4, "ses.e.", "67 65 64 62 60 69 "}, // widened to whole neumes
        {3, 6, "s.e.se", "60 62 64 69 67 65 "},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.liens);
        PorteeGregorienneTest g;
        g.Ajoute({{60, kN, 0}, {62, kN, 0}, {64, kN, 0}, {65, kN, 0}, {67, kN, 0}, {69, kN, 0}});
        // Elements 0 to 2 form a neume, 3 and 4 another, and 5 stands alone, "s.ese." in the
        // letters used here. Reversing elements 1 to 3 would cut both neumes, so the range grows
        // to 0 to 4 and just the last note, 69, keeps its place.
        g.Lie(0, 2, 1);
        g.Lie(3, 4, 2);
        (*g.partition)->modePlage = 1;
        (*g.partition)->selection = LongRect{(int32_t)(c.premier * kN), (int32_t)(c.fin * kN), 0, 0};
        RetrogradePartition(g.partition);
        std::string liens, hauteurs;
        for (int32_t i = 0; i < g.Nb(); i++) {
            const bool d = GetLienDebutNeume(g.portee, i) != 0, f = GetLienFinNeume(g.portee, i) != 0;
            liens += d && f ? "x" : d ? "s" : f ? "e" : ".";
            hauteurs += std::to_string(g.Elements()[i].hauteur) + " ";
        }
        EXPECT_EQ(hauteurs, c.hauteurs);
        EXPECT_EQ(liens, c.liens);
    }
}

// Beam joins each selected chord to the next within its bar, never the
// last of a bar nor the last of the selection; unbeam parts them all.
TEST(EditSelection, BeamAndUnbeamTheSelectionWithinBars)
{
    Score f(1, 2);
    PorteeHdl p = f.portees[0];
    // Sixteen eighths, eight to a bar, so elements 7 and 15 are the last of their bars.
    AjouteElements(p, std::vector<ElementTest>(16, ElementTest{72, 20160u, 0}));
    // Draws the beams as text, with "=" for an element joined to the next one and "." for one that
    // is not.
    auto joints = [&] {
        std::string s;
        for (int32_t i = 0; i < (*p)->nbElements; i++)
            s += (Elt(p, i).drapeaux & kDrapeauLie) ? "=" : ".";
        return s;
    };
    // Takes elements 0 to 9. Elements 0 to 6 are joined, 7 ends its bar, 8 is joined to 9, and 9
    // is the last of the selection.
    f.Selectionne(0, 10 * 20160, 0, 0);
    LigatureSelection(f.partition, 0);
    EXPECT_EQ(joints(), "=======.=.......");
    f.Selectionne(2 * 20160, 12 * 20160, 0, 0);
    // With 1 the command takes the beams off elements 2 to 11. Elements 0 and 1 are outside and
    // keep theirs, so element 1 still reaches to element 2.
    LigatureSelection(f.partition, 1);
    EXPECT_EQ(joints(), "==..............");
}


// Clearing a selection takes the selected graphic objects with it; the
// others stay.
TEST(EffaceSelection, ClearTakesTheSelectedGraphicObjects)
{
    Score f(1, 4);
    f.Noires(0, 8);
    // One object over the second quarter, inside the range to be cleared, and one over the
    // seventh, well behind it.
    for (const int32_t debut : {kNoire, 6 * kNoire}) {
        ObjetGraphique o = {};
        o.debut = debut;
        o.fin = debut + kNoire;
        o.haut = 0;
        o.bas = 20;
        // Gives each object a number to know it by: 3 + 1 = 4 for the first and 3 + 6 = 9 for the
        // second. Unlike the times, it does not depend on how the staff closes up after the clear.
        o.couleur = 3 + debut / kNoire;
        // True for the first object alone, the one that is expected to go.
        o.selectionne = debut == kNoire;
        ASSERT_GE(AjouteGraphique(f.portees[0], &o), 0);
    }
    f.Selectionne(kNoire, 2 * kNoire, 0, 0);
    Prefs.ModeCopierColler = 0xFFFF;
    EffaceSelectionEtAligne(f.partition, 0);
    ASSERT_EQ(GetNbGraphiques(f.portees[0]), 1) << "the selected object went";
    EXPECT_EQ(GetGraphique(f.portees[0], 0)->couleur, 9) << "the other one stays";
}

}  // namespace bre_edit_selection_test
