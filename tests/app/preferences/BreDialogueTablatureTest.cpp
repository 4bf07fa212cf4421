// The tablature settings dialogs on the test's display with the program's
// resources: values out of range keep the dialog open on the failing
// field, a diatonic neck gives its string weights, "no neck" confirms
// without rewriting the record, Cancel leaves record and staff alone, the
// short dialog keeps its checkboxes, and "Guitare.def" is the version word
// then the record, read back equal and never half-read.
#include "BreDialogueTablature.h"

#include "Annulation.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreManches.h"
#include "BreTablature.h"
#include "DialoguesApplicationTestSupport.h"
#include "ChildProcess.h"
#include "EtapesDialogueTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SINSTRUM.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_dialogue_tablature_test {

using namespace etapes_dialogue;

namespace {

// Zeroing the record first leaves the fields and string slots that the list doesn't fill at 0. The
// loop has no bound of its own, so `cordes` must fit the strings array.
MancheGuitare Manche(int32_t id, const char *nom, uint8_t mode, uint8_t transposition,
                     const std::vector<int16_t> &cordes)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = id;
    snprintf(m.name, sizeof m.name, "%s", nom);
    snprintf(m.nameFR, sizeof m.nameFR, "%s", nom);
    m.mode = mode;
    m.transpose = transposition;
    m.stringCount = (int16_t)cordes.size();
    for (size_t k = 0; k < cordes.size(); k++) {
        m.strings[k].pitch = cordes[k];
        m.strings[k].frets = 20;
    }
    return m;
}

// The name is glued straight onto the folder, which must therefore end with its separator. A
// std::string can't be built from null, so each test asserts the folder before coming here.
std::string CheminDefaut() { return std::string(GetDossierReglages()) + "Guitare.def"; }

// A file that can't be opened gives an empty vector, just like an empty file, so callers check the
// size before indexing.
std::vector<uint8_t> LitFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Truncating keeps a short file from ending in the tail of a longer one. The stream closes on
// return, so the bytes are written out before the next load.
void EcritFichier(const std::string &chemin, const std::vector<uint8_t> &octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write((const char *)octets.data(), (std::streamsize)octets.size());
}

// The stored part of a record: everything but the routine table.
std::vector<uint8_t> Donnees(const TablaturePortee *t)
{
    // The bytes are copied, so a snapshot taken before a dialog stays valid for comparison after
    // it, and comparing two shows a change in any stored field.
    const uint8_t *p = (const uint8_t *)t;
    return std::vector<uint8_t>(p, p + offsetof(TablaturePortee, routines));
}

// Builds a step for the replay; true means the step is done. Only the pointer `texte` is captured,
// so the text must outlive the dialog, as the literals used here do.
std::function<bool(DialogPtr)> Texte(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) {
        SetTexteItem(d, item, texte);
        return true;
    };
}

// The result of Choisit decides whether the step is done. It serves for buttons as well as
// checkboxes: item 1 is OK and item 2 Cancel.
std::function<bool(DialogPtr)> Inverse(int16_t item)
{
    return [item](DialogPtr) { return Choisit(item); };
}

// One tablature staff on a six-string neck with its own record, and an
// instrument transposed by 5; the neck table holds a guitar (id 0) and a
// diatonic four-string neck (id 7, transposing by 3).
struct DialogueTablatureTest : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    TablaturePorteeHdl t = nullptr;
    // The alert setting found by SetUp, put back by TearDown so that it doesn't leak into other
    // tests.
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_NE(GetDossierReglages(), nullptr);
        // The table is emptied first so that it holds just the two necks below, which fixes the
        // list rows: clicking row 2 picks the Dulcimer.
        LibereManches();
        const MancheGuitare guitare = Manche(0, "Guitar", 0, 0, {64, 59, 55, 50, 45, 40});
        const MancheGuitare dulcimer = Manche(7, "Dulcimer", 2, 3, {62, 57, 57, 50});
        ASSERT_TRUE(AjouteManche(&guitare));
        ASSERT_TRUE(AjouteManche(&dulcimer));
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        portee = (*partition)->portees[0];
        const int16_t slot = CreeInstrument(partition, 25, "Guitar", 0);
        // The slot indexes the instruments array just below, so a negative one has to stop the
        // test here.
        ASSERT_GE(slot, 0);
        (*portee)->indexInstrument = slot;
        (*partition)->instruments[slot].transposition = 5;
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        ASSERT_NE(t, nullptr);
        InstalleTypePortee(portee, kPorteeTablature);
        // The values set next lie inside the ranges of items 8, 12 and 13, so a refused OK comes
        // from the text a test typed and not from the starting record.
        InstalleRoutinesTablature(portee, kFamilleFrettes);
        (*t)->famille = 0;
        (*t)->valeurs[0] = 4;
        (*t)->valeurs2[0] = 100;
        (*t)->valeurs2[1] = 12;
        // The script and its counters are globals shared by the tests; without the reset, steps
        // left by an earlier test could be played.
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        // The dialogs run their own loop until closed, so the steps are played from their idle
        // hook, which must be set before a dialog opens.
        ProcIdleDialogue = JoueEtape;
        automatiques = SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
        LibereManches();
        DialoguesApplication::TearDown();
    }
    // This is the transposition of the staff's instrument, not the one in the tablature record;
    // tests check that the two move separately.
    int16_t Transposition() const { return (*partition)->instruments[(*portee)->indexInstrument].transposition; }
    // Call it before each dialog, even within one test, since a run uses up its steps. Steps that
    // capture locals by reference need those locals alive until the dialog returns.
    void Rejoue(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        gEtapes = std::move(etapes);
        gEtape = 0;
        gTours = 0;
    }
    // Clicks the middle of list row `ligne` of item 3 with the real pointer.
    std::function<bool(DialogPtr)> CliqueLigne(int16_t ligne)
    {
        return [ligne](DialogPtr d) {
            ListHandle liste = nullptr;
            DialogPtr proprietaire = nullptr;
            // Looks for the open list that belongs to this dialog. With no list open, `liste`
            // stays null and the step returns false, meaning not done yet.
            for (int32_t i = 0; i < GetNbListesOuvertes(); i++)
                if (GetListeOuverte(i, &proprietaire, &liste) && proprietaire == d)
                    break;
            if (!liste)
                return false;
            Rect r;
            LRect(&r, Cell{ligne, 0}, liste);
            // Point takes the vertical coordinate first. A row from 40 to 56 is clicked at v = 48,
            // and 20 pixels in from its left edge.
            Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.left + 20)};
            // LocalToGlobal converts from the current port, so the dialog's port is set just for
            // the conversion and the former one restored.
            GrafPtr avant;
            GetPort(&avant);
            _SetPort(GetDialogPort(d));
            LocalToGlobal(&p);
            _SetPort(avant);
            // The click goes through the display and comes back as an event, so a finished step
            // doesn't mean the row is selected yet. A step that needs the selection must wait for
            // its effect.
            const std::string fenetre = std::to_string(MainWindowId());
            EXPECT_TRUE(RunXdotool(
                {"mousemove", "--window", fenetre, std::to_string(p.h), std::to_string(p.v), "click", "1"}));
            return true;
        };
    }
};

} // namespace

TEST_F(DialogueTablatureTest, AValueOutOfRangeKeepsTheDialogOpenOnItsField)
{
    const struct {
        int16_t item;
        const char *texte;
    } cas[] = {{8, "9"}, {8, "0"}, {9, "-101"}, {12, "600"}, {10, "201"}, {11, "-200"}, {13, "1"}, {7, "129"}};
    // One snapshot serves all the cases, since no refused run may change the record.
    const std::vector<uint8_t> avant = Donnees(*t);
    for (const auto &c : cas) {
        int16_t focus = 0;
        // The third step runs only if OK left the dialog open. Had it closed, `focus` would stay 0
        // and match no item. Cancel then ends the run, hence the false result.
        Rejoue({Texte(c.item, c.texte), Inverse(1), [&](DialogPtr d) {
                    focus = GetDialogKeyboardFocusItem(d);
                    return Choisit(2);
                }});
        EXPECT_FALSE(DialogueTablature(doc, portee, true)) << c.item << " = " << c.texte;
        EXPECT_EQ(focus, c.item) << "the failing field is selected: " << c.item << " = " << c.texte;
        EXPECT_EQ(Donnees(*t), avant) << c.item;
    }
}

// A record made before its values were set holds zeros, outside the ranges
// of items 8 and 13: they show at their bounds and OK goes through.
TEST_F(DialogueTablatureTest, AFreshRecordPassesOKUntouched)
{
    memset((*t)->valeurs, 0, sizeof (*t)->valeurs);
    memset((*t)->valeurs2, 0, sizeof (*t)->valeurs2);
    Rejoue({Inverse(1)});
    EXPECT_TRUE(DialogueTablature(doc, portee, true));
    // OK stores what the fields showed: the 0 of item 8 becomes 1 and that of item 13 becomes 2.
    EXPECT_EQ((*t)->valeurs[0], 1);
    EXPECT_EQ((*t)->valeurs2[1], 2);
}

TEST_F(DialogueTablatureTest, ADiatonicNeckSetsTheStringWeightsAndOKTakesItsTransposition)
{
    std::string v9, v10, v11;
    // The second step reads the three fields again on each try and returns false until the click
    // has taken effect, so the strings kept are those of the last try.
    Rejoue({CliqueLigne(2), [&](DialogPtr d) {
                char s[256];
                GetTexteItem(d, 9, s);
                v9 = s;
                GetTexteItem(d, 10, s);
                v10 = s;
                GetTexteItem(d, 11, s);
                v11 = s;
                // 20 is also the fingering's default weight: wait for the
                // diatonic neck's own value.
                return v10 == "-20";
            },
            Inverse(1)});
    EXPECT_TRUE(DialogueTablature(doc, portee, true));
    EXPECT_EQ(v9, "20");
    EXPECT_EQ(v10, "-20");
    EXPECT_EQ(v11, "0");
    EXPECT_EQ((*t)->famille, 7);
    EXPECT_EQ((*t)->nbCordes, 4);
    EXPECT_EQ((*t)->modeNotation, 2);
    EXPECT_EQ((*t)->cordes[0].hauteur, 62);
    // The cast reads the stored 16 bits as signed: 0xFFEC is -20.
    EXPECT_EQ((int16_t)(*t)->valeurs[1], 20);
    EXPECT_EQ((int16_t)(*t)->valeurs[2], -20);
    EXPECT_EQ((int16_t)(*t)->valeurs[3], 0);
    EXPECT_EQ((*portee)->identifiantManche, 7);
    EXPECT_EQ(Transposition(), 3) << "the staff sounds as the neck transposes";
}

TEST_F(DialogueTablatureTest, NoNeckConfirmsWithoutRewritingTheRecord)
{
    const std::vector<uint8_t> avant = Donnees(*t);
    // Item 6 closes the dialog with true, yet the capo typed and the checkbox changed before it
    // are dropped.
    Rejoue({Texte(7, "3"), Inverse(25), Inverse(6)});
    EXPECT_TRUE(DialogueTablature(doc, portee, true));
    EXPECT_EQ(Donnees(*t), avant);
    EXPECT_EQ(Transposition(), 5) << "item 6 leaves the transposition";

    // OK on a record without neck gives the staff the record's transposition.
    (*t)->famille = kMancheAucun;
    (*t)->transposition = -2;
    // Taken again because the two assignments above changed stored fields; the first snapshot
    // would no longer match.
    const std::vector<uint8_t> sansManche = Donnees(*t);
    Rejoue({Texte(7, "3"), Inverse(1)});
    EXPECT_TRUE(DialogueTablature(doc, portee, true));
    EXPECT_EQ(Donnees(*t), sansManche);
    // The instrument goes from 5 to -2 although the record's bytes, and so the capo typed as 3,
    // stay unchanged.
    EXPECT_EQ(Transposition(), -2);
}

TEST_F(DialogueTablatureTest, CancelAfterEditsLeavesRecordAndStaff)
{
    const std::vector<uint8_t> avant = Donnees(*t);
    // Fields, checkboxes, a neck and item 16 are all used before Cancel, so an edit written
    // straight to the record or staff would show below.
    Rejoue({Texte(7, "2"), Texte(8, "6"), Inverse(25), Inverse(26), Inverse(29), CliqueLigne(2), Inverse(16),
            Inverse(2)});
    EXPECT_FALSE(DialogueTablature(doc, portee, true));
    EXPECT_EQ(Donnees(*t), avant);
    EXPECT_EQ((*portee)->type, kPorteeTablature);
    EXPECT_EQ(Transposition(), 5);
    EXPECT_EQ((*portee)->identifiantManche, 0);
}

TEST_F(DialogueTablatureTest, OKStoresTheFieldsAndCheckboxes)
{
    // The starting states are read rather than assumed, since SetUp doesn't set them; the checks
    // below only ask that each one flips.
    const uint8_t noms = (*t)->enteteNoms, capo = (*t)->affichage[0];
    const uint8_t sansMesures = (*t)->options & kOptionTabSansMesures;
    Rejoue({Texte(7, "2"), Texte(8, "6"), Texte(9, "-50"), Texte(12, "500"), Texte(13, "18"), Inverse(25),
            Inverse(29), Inverse(24), Inverse(1)});
    EXPECT_TRUE(DialogueTablature(doc, portee, true));
    EXPECT_EQ((*t)->capo, 2);
    EXPECT_EQ((*t)->valeurs[0], 6);
    EXPECT_EQ((int16_t)(*t)->valeurs[1], -50);
    EXPECT_EQ((*t)->valeurs2[0], 500);
    EXPECT_EQ((*t)->valeurs2[1], 18);
    EXPECT_EQ((*t)->enteteNoms, noms ? 0 : 1);
    EXPECT_EQ((*t)->affichage[0], capo ? 0 : 1);
    // The masked value is either 0 or the whole bit, so the XOR gives the other state.
    EXPECT_EQ((*t)->options & kOptionTabSansMesures, sansMesures ^ kOptionTabSansMesures);
    // Donnees leaves the routines out, so a record overwritten whole would only be noticed here.
    EXPECT_NE((*t)->routines[kTabDialogue], nullptr) << "the routine table stays the record's";
}

TEST_F(DialogueTablatureTest, SaveAsDefaultWritesTheVersionThenTheRecordAndANewRecordReadsIt)
{
    // With any earlier file gone, the bytes read below can only come from this save.
    remove(CheminDefaut().c_str());
    const std::vector<uint8_t> avant = Donnees(*t);
    // Item 27 saves the state of the dialog, edits included, and Cancel then drops them: the file
    // gets capo 3 while the staff's record keeps its own.
    Rejoue({Texte(7, "3"), Texte(13, "16"), Inverse(26), Inverse(27), Inverse(2)});
    EXPECT_FALSE(DialogueTablature(doc, portee, true));
    EXPECT_EQ(Donnees(*t), avant) << "Cancel after the save leaves the staff's record";
    const std::vector<uint8_t> octets = LitFichier(CheminDefaut());
    ASSERT_GE(octets.size(), 8u);
    // Checking single bytes pins the order of the version word in the file, whatever the machine's
    // own byte order.
    EXPECT_EQ(octets[0], 0x99);
    EXPECT_EQ(octets[1], 0x60);
    EXPECT_EQ(octets[2], 1) << "the record's flag";
    EXPECT_NE(access((CheminDefaut() + ".tmp").c_str(), F_OK), 0) << "no temporary file left";

    TablaturePortee lu;
    memset(&lu, 0, sizeof lu);
    ASSERT_TRUE(ChargeTablatureDefaut(&lu));
    EXPECT_EQ(lu.capo, 3);
    EXPECT_EQ(lu.valeurs2[1], 16);
    // Item 26 flipped this in the dialog only. The staff's record still has the old value, so the
    // file must hold its opposite.
    EXPECT_EQ(lu.enteteTab, (*t)->enteteTab ? 0 : 1);
    EXPECT_EQ(lu.nbCordes, 6);
    EXPECT_EQ(lu.cordes[5].hauteur, 40);

    // A record written then read is the same record, field for field.
    ASSERT_TRUE(SauveTablatureDefaut(&lu));
    TablaturePortee relu;
    memset(&relu, 0, sizeof relu);
    ASSERT_TRUE(ChargeTablatureDefaut(&relu));
    EXPECT_EQ(LitFichier(CheminDefaut()), [&] {
        EXPECT_TRUE(SauveTablatureDefaut(&relu));
        return LitFichier(CheminDefaut());
    }());
    EXPECT_EQ(relu.capo, lu.capo);
    EXPECT_EQ(relu.famille, lu.famille);
    // Whole arrays are compared, so string slots beyond nbCordes must survive the round trip too.
    EXPECT_EQ(0, memcmp(relu.cordes, lu.cordes, sizeof lu.cordes));
    EXPECT_EQ(0, memcmp(relu.valeurs, lu.valeurs, sizeof lu.valeurs));
}

TEST_F(DialogueTablatureTest, TheShortDialogShowsAndKeepsItsCheckboxes)
{
    (*t)->enteteNoms = 1;
    (*t)->enteteTab = 0;
    // Starts at -1, which no checkbox shows, so a step that never ran can't pass for a reading.
    int16_t noms = -1;
    Rejoue({[&](DialogPtr d) {
                noms = (int16_t)GetValeurItem(d, 25);
                return true;
            },
            Inverse(25), Inverse(26), CliqueLigne(2), Inverse(2)});
    EXPECT_FALSE(DialogueTablatureSimple(doc, portee));
    EXPECT_EQ(noms, 1) << "the checkbox shows the record";
    EXPECT_EQ((*t)->enteteNoms, 1);
    EXPECT_EQ((*t)->famille, 0);

    // The same edits again, this time with OK. Cancel having left the record at 1 and 0, the two
    // checkboxes must now end at 0 and 1.
    Rejoue({Inverse(25), Inverse(26), CliqueLigne(2), Inverse(1)});
    EXPECT_TRUE(DialogueTablatureSimple(doc, portee));
    EXPECT_EQ((*t)->enteteNoms, 0);
    EXPECT_EQ((*t)->enteteTab, 1);
    EXPECT_EQ((*t)->famille, 7);
    EXPECT_EQ((*portee)->identifiantManche, 7);
}

TEST(TablatureDefaut, AMissingOrDamagedFileLeavesTheRecordAsItWas)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    const std::string chemin = CheminDefaut();
    TablaturePortee modele;
    memset(&modele, 0, sizeof modele);
    modele.famille = 3;
    modele.nbCordes = 6;
    modele.capo = 2;
    ASSERT_TRUE(SauveTablatureDefaut(&modele));
    const std::vector<uint8_t> bon = LitFichier(chemin);
    // Makes sure that the cuts at 12 bytes and at one byte short both fall inside the file.
    ASSERT_GT(bon.size(), 20u);
    // The cuts move through the format: nothing, half the version word, no flag, part of the
    // record, all but its last byte. The last case is complete but says that no record follows.
    const std::vector<std::vector<uint8_t>> mauvais = {
        {},
        {0x99},
        {0x99, 0x60},
        std::vector<uint8_t>(bon.begin(), bon.begin() + 12),
        std::vector<uint8_t>(bon.begin(), bon.end() - 1),
        {0x99, 0x60, 0x00}, // flag 0: no record
    };
    TablaturePortee t;
    // A filler other than zero shows up a partial read as well as a record cleared before a failed
    // load.
    memset(&t, 0x5A, sizeof t);
    const std::vector<uint8_t> avant = Donnees(&t);
    remove(chemin.c_str());
    EXPECT_FALSE(ChargeTablatureDefaut(&t));
    EXPECT_EQ(Donnees(&t), avant) << "missing";
    for (size_t k = 0; k < mauvais.size(); k++) {
        EcritFichier(chemin, mauvais[k]);
        EXPECT_FALSE(ChargeTablatureDefaut(&t)) << k;
        EXPECT_EQ(Donnees(&t), avant) << k;
    }
    // The intact bytes load again, so the refusals above came from the damage and not from the
    // folder or the way the test writes files.
    EcritFichier(chemin, bon);
    EXPECT_TRUE(ChargeTablatureDefaut(&t));
    EXPECT_EQ(t.capo, 2);
    EXPECT_EQ(t.famille, 3);
}

// A record made while another file is being read leaves that file where it
// was, its end-of-data mark included.
TEST(TablatureDefaut, ReadingTheDefaultLeavesTheCurrentFileAlone)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    TablaturePortee defaut;
    memset(&defaut, 0, sizeof defaut);
    defaut.capo = 5;
    ASSERT_TRUE(SauveTablatureDefaut(&defaut));
    Handle autre = NewHandleMem(2, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(autre, nullptr);
    (*autre)[0] = 0x12;
    (*autre)[1] = 0x34;
    ASSERT_TRUE(OpenHandleFileRead(autre));
    DebutLectureBornee();
    // Leaves the reader between its two bytes, so a lost position would show as something other
    // than 0x34 after the load.
    EXPECT_EQ(LitU8(), 0x12);
    TablaturePortee t;
    memset(&t, 0, sizeof t);
    EXPECT_TRUE(ChargeTablatureDefaut(&t));
    EXPECT_EQ(t.capo, 5);
    EXPECT_EQ(LitU8(), 0x34) << "the other file goes on where it was";
    // Reading the last byte doesn't set the mark; only the third read, past the two bytes, does.
    EXPECT_FALSE(DonneesEpuisees());
    LitU8();
    EXPECT_TRUE(DonneesEpuisees());
    // Loads once more with the mark set. The load reads its own file without running out, and must
    // neither clear the mark nor fail because of it.
    EXPECT_TRUE(ChargeTablatureDefaut(&t));
    EXPECT_TRUE(DonneesEpuisees()) << "its end-of-data mark is kept";
    // The reader works on this handle, so it is closed before the handle is freed.
    CloseHandleFileRead();
    DisposeHandleMem(autre);
}

// A record made or reset for a fretted staff starts from the user's default.
TEST(TablatureDefaut, ANewFrettedRecordTakesTheSavedDefault)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    TablaturePortee defaut;
    memset(&defaut, 0, sizeof defaut);
    defaut.famille = 0;
    defaut.nbCordes = 4;
    defaut.capo = 4;
    defaut.cordes[0].hauteur = 67;
    // The default has to be on disk before the record is made, since creation and reset take their
    // values from it.
    ASSERT_TRUE(SauveTablatureDefaut(&defaut));
    SDoc *doc = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 1);
    TablaturePorteeHdl t = CreeTablaturePortee((*p)->portees[0], kFamilleFrettes);
    ASSERT_NE(t, nullptr);
    ReinitialiseTablature(t);
    // These values are read after both creation and reset, so neither may replace the user's
    // default with built-in values.
    EXPECT_EQ((*t)->capo, 4);
    EXPECT_EQ((*t)->nbCordes, 4);
    EXPECT_EQ((*t)->cordes[0].hauteur, 67);
    LibereDocumentNatif(doc);
}

}  // namespace bre_dialogue_tablature_test
