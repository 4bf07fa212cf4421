// The colour dialog: the note-range texts, the colouring of a selection by
// ranges (a later range wins), the colour file's bytes, and the dialog
// driven through its loop: a bad range is reported and keeps the dialog
// open, and Cancel after two applies puts the colours back.
#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreCouleurs.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreItems.h"
#include "BreNuances.h"
#include "ColorManager.h"
#include "SGRAPHIX.h"
#include "SNUANCES.h"
#include "TextesPortee.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ModeleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_couleurs_test {

namespace {

using namespace etapes_dialogue;

// The colours are palette indices: the text test turns kBleu into RGB with CvtIndexEnRGB, and the
// element tests compare them with one stored byte. kNoire is the length given to every note and
// rest here, so positions are written as multiples of it.
enum { kNoire = 40320, kRouge = 205, kBleu = 210, kGenreForte = 8 };

// Parses a range text and returns the marked note numbers in rising order, so a 128-entry mask can
// be compared with a short list. The mask starts unset: the result relies on LitPlageNotes writing
// all of it, also for a text it refuses, as the "H2" case expects an empty list.
std::vector<int> Marques(const char *texte, bool *ok = nullptr)
{
    uint8_t masque[128];
    const bool lu = LitPlageNotes(texte, masque);
    if (ok)
        *ok = lu;
    std::vector<int> v;
    for (int h = 0; h < 128; h++)
        if (masque[h])
            v.push_back(h);
    return v;
}

// Both ends are included. With a step it lists one pitch class: De(6, 127, 12) gives 6, 18, 30 and
// so on up to 126.
std::vector<int> De(int a, int b, int pas = 1)
{
    std::vector<int> v;
    for (int h = a; h <= b; h += pas)
        v.push_back(h);
    return v;
}

// Binary mode keeps the bytes as written, so zero bytes and lengths compare exactly. A file that
// cannot be opened gives an empty string, which fails the comparison.
std::string Octets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(PlageNotes, NamesWithAndWithoutOctavesMarkNotesOrPitchClasses)
{
    // Without an octave a name stands for a pitch class, the note number modulo 12. C to E is 0 to
    // 4, so the list holds 0-4, 12-16 and on up to 120-124.
    std::vector<int> doMi;
    for (int h = 0; h < 128; h++)
        if (h % 12 <= 4)
            doMi.push_back(h);
    EXPECT_EQ(Marques("C-E"), doMi) << "every C, C sharp, D, D sharp and E";
    EXPECT_EQ(Marques("C4-E4"), De(60, 64));
    // C4 is 60, so G5 is 60 + 12 + 7 = 79. A missing end runs to the limit of the note numbers,
    // 127 above or 0 below.
    EXPECT_EQ(Marques("G5-"), De(79, 127));
    EXPECT_EQ(Marques("-E4"), De(0, 64));
    EXPECT_EQ(Marques("F#"), De(6, 127, 12));
    // A comma separates single entries, so D4 (62) between the two stays unmarked, and the spaces
    // around the names do not count.
    EXPECT_EQ(Marques(" C4 , E4 "), (std::vector<int>{60, 64}));
    EXPECT_EQ(Marques("E4-C4"), De(60, 64)) << "either order";
    // Starts true so that the false expected below must come from the parser's answer.
    bool ok = true;
    EXPECT_TRUE(Marques("H2", &ok).empty());
    EXPECT_FALSE(ok) << "a name that is no note";
    // The first half is a valid note; one bad end is enough to refuse the whole text.
    Marques("C4-Q", &ok);
    EXPECT_FALSE(ok);
}

struct Couleurs : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    // Zeroed in SetUp, so all boxes are off and all ranges empty except what a test sets itself.
    ReglagesCouleurs r;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        // Six elements: C4, D4, E4, F4, a rest (-1) and E5. The expected colour lists below follow
        // this order.
        AjouteElements((*partition)->portees[0],
                       {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {-1, kNoire, 0}, {76, kNoire, 0}});
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->selection = LongRect{0, 6 * kNoire, 0, 0};
        memset(&r, 0, sizeof r);
        r.notes = 1;
    }
    void TearDown() override
    {
        // The units are cleared while the document still exists, since the call works on it; the
        // document is freed last.
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    // Reads the colour byte of the six elements straight from the staff's records, so the tests
    // check what is stored and not what is drawn. The count is fixed to match SetUp.
    std::vector<int> CouleursElements() const
    {
        std::vector<int> v;
        PorteeHdl p = (*partition)->portees[0];
        for (int32_t i = 0; i < 6; i++)
            v.push_back(((const EltPortee *)*(*p)->elements)[i].octets1[1]);
        return v;
    }
};

TEST_F(Couleurs, RangesColourTheirNotesInOrderALaterRangeWinning)
{
    // Slot 1 is left empty between the two ranges, which shows that an empty range is passed over
    // and not taken as an error. Note 64 matches both "C-E" (64 % 12 = 4) and "E4", and ends blue
    // because slot 2 is applied after slot 0. Note 76 is also class 4 but not E4, so it stays red.
    strcpy(r.plages[0], "C-E");
    r.couleursPlages[0] = kRouge;
    strcpy(r.plages[2], "E4");
    r.couleursPlages[2] = kBleu;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(CouleursElements(), (std::vector<int>{kRouge, kRouge, kBleu, 0, 0, kRouge}))
        << "F and the rest keep theirs; E5 is an E too";

    // A bad range stops the colouring there.
    strcpy(r.plages[1], "X9");
    // A colour not used so far: if slot 2 were still applied after the bad slot 1, the third note
    // would show 7.
    r.couleursPlages[2] = 7;
    // Receives the zero-based slot of the range that could not be read; -1 is no slot.
    int16_t fautive = -1;
    EXPECT_FALSE(AppliqueReglagesCouleurs(doc, &r, &fautive));
    EXPECT_EQ(fautive, 1);
    EXPECT_EQ(CouleursElements()[2], kRouge) << "the first range again, nothing after the bad one";

    // Rests and one colour for all notes.
    memset(&r, 0, sizeof r);
    // With uneCouleur set, couleurNotes goes to every selected note and the ranges play no part.
    // The clearing above also removed the bad "X9".
    r.silences = r.notes = r.uneCouleur = 1;
    r.couleurSilences = 3;
    r.couleurNotes = 4;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(CouleursElements(), (std::vector<int>{4, 4, 4, 4, 3, 4}));
}

// Dynamics: those of the selected span take the colour as their own (they
// are drawn in it from then on); one after the span, or with the box off,
// keeps what it had.
TEST_F(Couleurs, TheSelectionsDynamicsTakeTheColourAsTheirOwn)
{
    PorteeHdl p = (*partition)->portees[0];
    // The cast gives both entries of the braced list one type; an enumerator beside an int would
    // not compile. The first object lies within the four quarters selected below, the second
    // starts at the seventh.
    for (int32_t debut : {(int32_t)kNoire, 7 * kNoire}) {
        DynamiquePortee f;
        InitObjetNuance(&f, kGenreForte);
        f.debut = debut;
        f.fin = debut + kNoire;
        f.reserve1 = 0; // the default grey
        ASSERT_GE(AjouteNuancePortee(p, &f), 0);
    }
    // The starting colour is read, not assumed, and must differ from kBleu, or the later checks
    // could not tell a coloured dynamic from an untouched one.
    const int16_t avant = GetCouleurNuance(p, GetDynamiquePortee(p, 0));
    ASSERT_NE(avant, kBleu);
    (*partition)->selection = LongRect{0, 4 * kNoire, 0, 0};
    r.notes = 0;
    r.couleurNuances = kBleu;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(GetCouleurNuance(p, GetDynamiquePortee(p, 0)), avant) << "the box is off";

    r.nuances = 1;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(GetCouleurNuance(p, GetDynamiquePortee(p, 0)), kBleu);
    EXPECT_EQ(GetCouleurNuance(p, GetDynamiquePortee(p, 1)), avant) << "outside the selection";
}

// Texts: a free text in the selected span takes the colour, one after it
// keeps its black; with the box off nothing changes.
TEST_F(Couleurs, TheSelectionsTextsTakeTheColour)
{
    PorteeHdl p = (*partition)->portees[0];
    ASSERT_GE(AjouteTexteLignePortee(p, 0, 0, 10, 100, "dolce"), 0);
    ASSERT_GE(AjouteTexteLignePortee(p, 0, 0, 7 * kNoire, 7 * kNoire + 100, "rit."), 0);
    (*partition)->selection = LongRect{0, 4 * kNoire, 0, 0};
    // A text's style holds RGB components and no index, so the expected index is converted and the
    // three components are compared.
    const auto bleu = [&](int16_t n) {
        RGBColor attendu;
        CvtIndexEnRGB(kBleu, &attendu);
        const RGBColor &c = ((const TextePortee *)*(*p)->textes)[n].style.couleur;
        return c.red == attendu.red && c.green == attendu.green && c.blue == attendu.blue;
    };
    r.notes = 0;
    r.couleurTextes = kBleu;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_FALSE(bleu(0)) << "the box is off";
    r.textes = 1;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_TRUE(bleu(0));
    EXPECT_FALSE(bleu(1)) << "outside the selection";
}

// Graphics: one in the selected span takes the colour, one after it keeps
// its own.
TEST_F(Couleurs, TheSelectionsGraphicsTakeTheColour)
{
    PorteeHdl p = (*partition)->portees[0];
    for (int32_t debut : {(int32_t)kNoire, 7 * kNoire}) {
        ObjetGraphique o = {};
        o.debut = debut;
        o.fin = debut + kNoire;
        o.haut = 0;
        o.bas = 20;
        o.couleur = 3;
        ASSERT_GE(AjouteGraphique(p, &o), 0);
    }
    (*partition)->selection = LongRect{0, 4 * kNoire, 0, 0};
    r.notes = 0;
    r.couleurGraphiques = kBleu;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(GetGraphique(p, 0)->couleur, 3) << "the box is off";
    r.graphiques = 1;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(GetGraphique(p, 0)->couleur, kBleu);
    EXPECT_EQ(GetGraphique(p, 1)->couleur, 3) << "outside the selection";
}

// Chord diagrams: one in the selected span takes the colour for its grid,
// dots and name; one after it keeps its own; with the box off nothing
// changes.
TEST_F(Couleurs, TheSelectionsChordDiagramsTakeTheColour)
{
    PorteeHdl p = (*partition)->portees[0];
    for (int32_t debut : {(int32_t)kNoire, 7 * kNoire}) {
        const int16_t i = AjouteDiagramme(p);
        ASSERT_GE(i, 0);
        DiagrammeAccord *d = GetDiagramme(p, i);
        d->debut = debut;
        d->fin = debut + kNoire;
        d->couleurGrille = d->couleurPoints = d->couleurTexte = 3;
    }
    (*partition)->selection = LongRect{0, 4 * kNoire, 0, 0};
    r.notes = 0;
    r.couleurDiagrammes = kBleu;
    // Returns the three colours together, so a diagram coloured in part fails the comparison.
    const auto couleurs = [&](int16_t i) {
        const DiagrammeAccord *d = GetDiagramme(p, i);
        return std::vector<int>{d->couleurGrille, d->couleurPoints, d->couleurTexte};
    };
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(couleurs(0), (std::vector<int>{3, 3, 3})) << "the box is off";
    r.diagrammes = 1;
    ASSERT_TRUE(AppliqueReglagesCouleurs(doc, &r, nullptr));
    EXPECT_EQ(couleurs(0), (std::vector<int>{kBleu, kBleu, kBleu}));
    EXPECT_EQ(couleurs(1), (std::vector<int>{3, 3, 3})) << "outside the selection";
}

// Checks the file byte by byte, then reads it back. Each of the twelve entries is a length byte,
// the text and a two-byte colour, high byte first: 0x1234 is stored as 12 34. The whole is 2 + 6 +
// 10 * 3 + 3 = 41 bytes.
TEST(FichierCouleurs, TheFileHoldsTheVersionThenTwelveTextsAndColoursAndReadsBack)
{
    ReglagesCouleurs r;
    memset(&r, 0, sizeof r);
    strcpy(r.plages[0], "C-E");
    r.couleursPlages[0] = 0x1234;
    r.couleursPlages[11] = 5;
    const std::string chemin = std::string(getenv("TMPDIR")) + "/colors.cfg";
    ASSERT_TRUE(EcritFichierCouleurs(chemin.c_str(), &r));
    // The lengths are given because the data holds zero bytes, where a plain C string would end.
    std::string attendu("\x01\x00", 2);
    // The literal is split after \x03, since the C that follows is a hex digit and would be taken
    // into the escape.
    attendu += std::string("\x03" "C-E\x12\x34", 6);
    for (int k = 1; k < 11; k++)
        attendu += std::string("\x00\x00\x00", 3);
    attendu += std::string("\x00\x00\x05", 3);
    EXPECT_EQ(Octets(chemin), attendu);

    ReglagesCouleurs lu;
    memset(&lu, 0, sizeof lu);
    // Leftover text in a slot that the file holds empty: the whole-array memcmp below passes only
    // if reading clears all its bytes.
    strcpy(lu.plages[3], "old");
    ASSERT_TRUE(LitFichierCouleurs(chemin.c_str(), &lu));
    EXPECT_EQ(memcmp(lu.plages, r.plages, sizeof r.plages), 0);
    EXPECT_EQ(memcmp(lu.couleursPlages, r.couleursPlages, sizeof r.couleursPlages), 0);

    // Another version is left alone.
    std::string autre = attendu;
    // The version bytes become 01 01. The temporary stream on the next line closes at the end of
    // its statement, so the file is complete before it is read.
    autre[1] = 1;
    std::ofstream(chemin, std::ios::binary) << autre;
    ReglagesCouleurs garde = lu;
    strcpy(garde.plages[0], "kept");
    EXPECT_FALSE(LitFichierCouleurs(chemin.c_str(), &garde));
    EXPECT_STREQ(garde.plages[0], "kept");
}

// The dialog over the same score, the settings by ranges.
struct DialogueCouleursTest : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        AjouteElements((*partition)->portees[0], {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->selection = LongRect{0, 4 * kNoire, 0, 0};
        // These settings are shared and outlive a dialog, so the colours of the first two ranges
        // are set here and the tests type only the range texts.
        ReglagesCouleurs *r = GetReglagesCouleurs();
        r->couleursPlages[0] = kRouge;
        r->couleursPlages[1] = kBleu;
        // The steps and their counters are globals shared by the tests, so they are reset before
        // the idle hook starts to play them.
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        automatiques = SetAlertesAutomatiques(true);
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the alert mode goes back to its saved value and the document is
        // freed before the base class closes down.
        SetAlertesAutomatiques(automatiques);
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
    std::vector<int> CouleursElements() const
    {
        std::vector<int> v;
        PorteeHdl p = (*partition)->portees[0];
        for (int32_t i = 0; i < 4; i++)
            v.push_back(((const EltPortee *)*(*p)->elements)[i].octets1[1]);
        return v;
    }
};

// Makes a step that types a text into an item. The pointer is captured and not the characters, so
// the text must live until the step runs; string literals do.
std::function<bool(DialogPtr)> Texte(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) {
        SetTexteItem(d, item, texte);
        return true;
    };
}

TEST_F(DialogueCouleursTest, ABadRangeIsReportedAndTheDialogStaysOpen)
{
    bool ouvert = false;
    // Field 23 holds the first range and field 25 the second. OK (1) colours C, D and E, then
    // stops at "Zz". The last step runs only if the loop goes on after OK; it notes this and
    // cancels (2).
    gEtapes = {[](DialogPtr) { return Choisit(18); }, Texte(23, "C-E"), Texte(25, "Zz"),
               [](DialogPtr) { return Choisit(1); }, [&](DialogPtr) {
                   ouvert = true;
                   return Choisit(2);
               }};
    EXPECT_FALSE(DialogueCouleurs(doc));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Illegal data");
    EXPECT_TRUE(ouvert) << "the dialog stayed open after OK";
    EXPECT_EQ(CouleursElements(), (std::vector<int>{0, 0, 0, 0})) << "Cancel undid the apply";
}

TEST_F(DialogueCouleursTest, CancelAfterTwoAppliesPutsTheColoursBack)
{
    // Apply is item 3. The first apply turns C, D and E red, the second colours F blue with the
    // first range emptied. A Cancel that undid only the last apply would leave three red notes.
    gEtapes = {[](DialogPtr) { return Choisit(18); }, Texte(23, "C-E"), [](DialogPtr) { return Choisit(3); },
               Texte(23, ""), Texte(25, "F"), [](DialogPtr) { return Choisit(3); },
               [](DialogPtr) { return Choisit(2); }};
    EXPECT_FALSE(DialogueCouleurs(doc));
    EXPECT_EQ(CouleursElements(), (std::vector<int>{0, 0, 0, 0}));

    // OK keeps them: C, D and E red, F as it was.
    gEtape = 0;
    // The second dialog needs the step index back at 0 to play its own list from the start. Field
    // 25 is emptied explicitly, so the result does not depend on the "F" typed before.
    gTours = 0;
    gEtapes = {[](DialogPtr) { return Choisit(18); }, Texte(23, "C-E"), Texte(25, ""),
               [](DialogPtr) { return Choisit(1); }};
    EXPECT_TRUE(DialogueCouleurs(doc));
    EXPECT_EQ(CouleursElements(), (std::vector<int>{kRouge, kRouge, kRouge, 0}));
    EXPECT_STREQ(GetReglagesCouleurs()->plages[0], "C-E") << "the settings outlive the dialog";
}

}  // namespace bre_couleurs_test
