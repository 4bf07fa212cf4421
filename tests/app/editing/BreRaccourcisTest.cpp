// The keyboard shortcut editor: the shortcut texts, the rows and their
// labels from the language kit, key and MIDI assignments with their
// takeovers and refusals, MIDI input read once per loop turn, and the
// dialog itself on the test's display, driven with xdotool, writing
// "default.kbd" on OK and reading it back on Cancel.
#include "BreRaccourcis.h"

#include "AlsaSeqMidi.h"
#include "BreAlertes.h"
#include "BreClavierMap.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "CompatAccessors.h"
#include "DialoguesApplicationTestSupport.h"
#include "Memory.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_raccourcis_test {

namespace {

// Key codes of the platform's key map.
const int16_t kCleA = 0, kCleK = 40, kCleJ = 38;
// Modifier bits as the table stores them, combined by OR: kShift | kAlt is 0x0A00, the 2560 looked
// for in the saved file.
const uint16_t kShift = 0x0200, kShiftDroit = 0x2000, kAlt = 0x0800, kCtrl = 0x1000, kCommande = 0x0100;

// A comparable copy of one table entry. A cle of -1 means no key, since 0 is a real key (A). A
// midi of 0 or -1 shows no note, yet purging tells the two apart.
struct Liaison {
    int32_t action;
    int16_t cle, midi, modifiers;
    bool operator==(const Liaison &o) const
    {
        return action == o.action && cle == o.cle && midi == o.midi && modifiers == o.modifiers;
    }
};
// Lets a failed comparison print the entries' fields.
std::ostream &operator<<(std::ostream &o, const Liaison &l)
{
    return o << "{" << l.action << ", " << l.cle << ", " << l.midi << ", " << l.modifiers << "}";
}

// Replaces the whole table with exactly these entries, in this order. The handle and
// NbTouchesClavier are separate globals and must change together, as the count bounds each walk in
// Table().
void Remplit(const std::vector<Liaison> &liaisons)
{
    DisposeHandleMem(TableClavier);
    TableClavier = NewHandleMemClear((Size)(liaisons.size() * sizeof(LiaisonClavier)), TELO_FOURCC('T', '0', '5', '8'));
    // The raw pointer is used only in the loop below, which allocates nothing.
    LiaisonClavier *l = reinterpret_cast<LiaisonClavier *>(*TableClavier);
    for (size_t i = 0; i < liaisons.size(); i++) {
        l[i].action = liaisons[i].action;
        l[i].cle = liaisons[i].cle;
        l[i].noteMidi = liaisons[i].midi;
        l[i].modifiers = liaisons[i].modifiers;
    }
    NbTouchesClavier = (int16_t)liaisons.size();
}

// Copies the table in stored order, so the comparisons also check where an entry stands. A null
// handle reads as an empty table.
std::vector<Liaison> Table()
{
    std::vector<Liaison> v;
    const LiaisonClavier *l = TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        v.push_back({l[i].action, l[i].cle, l[i].noteMidi, l[i].modifiers});
    return v;
}

std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Questions are answered by the test and counted; warnings are counted
// among the reports.
struct Alertes {
    int questions = 0;
    // The report count is taken when the object is built; Avertissements() subtracts it, so
    // reports from earlier tests do not count.
    int32_t rapports = GetNbRapportsErreurs();
    bool oui = true;
    std::string derniere;
    int32_t Avertissements() const { return GetNbRapportsErreurs() - rapports; }
};
// Repond is a plain function without a context argument and reaches the running test's counters
// through this pointer. It must be set before Repond is installed.
Alertes *gAlertes;
// For a question 1 means yes and 2 means no; any other alert gets 1. The text is kept in both
// cases.
int16_t Repond(int16_t genre, int16_t, const char *texte)
{
    gAlertes->derniere = texte ? texte : "";
    if (genre == kReponseAlerteQuestion) {
        gAlertes->questions++;
        return gAlertes->oui ? 1 : 2;
    }
    return 1;
}

// The row of an id, -1 when it has none.
int16_t Ligne(int32_t id)
{
    // Tests find rows by id, so most of them do not depend on row numbers.
    for (int16_t r = 0; r < GetNbLignesRaccourcis(); r++)
        if (GetIdLigneRaccourci(r) == id)
            return r;
    return -1;
}

// Falls back to the current directory when BREVANO_BINARY_DIR is not set.
std::string CheminKit(const char *nom)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    return std::string(dossier ? dossier : ".") + "/Rsrc/" + nom;
}

struct Raccourcis : ::testing::Test {
    Alertes alertes;
    // Read at construction, before SetUp changes the language, so that TearDown can put it back.
    int16_t langue = GetLangueInterface();
    int16_t fichier = 0;
    void SetUp() override
    {
        fichier = OpenResFile(CheminKit("EnglishStrings.rsr").c_str());
        // A failed assertion here ends SetUp and the test body is not run.
        ASSERT_GT(fichier, 0);
        SetLangueInterface(1);
        gAlertes = &alertes;
        SetProcReponseAlerte(Repond);
        PrepareLignesRaccourcis();
        Remplit({});
    }
    void TearDown() override
    {
        // Removed while the fixture still exists, because Repond writes into its alertes member.
        SetProcReponseAlerte(nullptr);
        SetLangueInterface(langue);
        CloseResFile(fichier);
        DisposeHandleMem(TableClavier);
        // Cleared with the count so that the next Remplit or Table does not meet a disposed
        // handle.
        TableClavier = nullptr;
        NbTouchesClavier = 0;
    }
};

} // namespace

// The right Shift hides the left one, Alt comes before Ctrl, and Command is written "Ctrl" too,
// hence the doubled "Ctrl" when both are held. Without a key the text starts directly at the comma
// of the MIDI part.
TEST(TexteRaccourci, NamesTheKeyItsModifiersAndTheMidiNote)
{
    struct Cas {
        int16_t cle;
        uint16_t modifiers;
        int16_t midi;
        const char *texte;
    } cas[] = {
        {kCleA, kShift, 0, "A+Shft"},
        {kCleA, kShiftDroit, 0, "A+RShft"},
        {kCleA, kShift | kShiftDroit, 0, "A+RShft"},
        {kCleA, kAlt | kCtrl, 0, "A+Alt+Ctrl"},
        {kCleA, kCtrl | kCommande, 0, "A+Ctrl+Ctrl"},
        {kCleA, 0, 0, "A"},
        {kCleA, kShift, 60, "A+Shft, Midi: C4"},
        {-1, 0, 60, ", Midi: C4"},
        {-1, 0, 0, ""},
        {-1, 0, -1, ""},
    };
    for (const Cas &c : cas) {
        // Filled beforehand so that the empty results prove the function writes a terminator even
        // when it has nothing to show.
        char texte[kTailleTexteRaccourci] = "junk";
        FormateRaccourci(c.cle, c.modifiers, c.midi, texte);
        EXPECT_STREQ(texte, c.texte) << c.cle << " " << c.modifiers << " " << c.midi;
    }
}

TEST_F(Raccourcis, TheListShowsEveryCommandThenTheNotes)
{
    EXPECT_EQ(GetNbCommandesClavier(), 264);
    // Rows 0 to 263 are the commands with their headers, 264 to 266 three more negative ids, and
    // 267 to 374 the 108 notes from 12 to 119. A note's row is thus 267 + note - 12, for instance
    // 315 for note 60.
    ASSERT_EQ(GetNbLignesRaccourcis(), 375);
    EXPECT_EQ(GetIdLigneRaccourci(0), -744);
    EXPECT_EQ(GetIdLigneRaccourci(1), -934);
    EXPECT_EQ(GetIdLigneRaccourci(263), -840);
    EXPECT_EQ(GetIdLigneRaccourci(264), -726);
    EXPECT_EQ(GetIdLigneRaccourci(266), -933);
    EXPECT_EQ(GetIdLigneRaccourci(267), 12);
    EXPECT_EQ(GetIdLigneRaccourci(374), 119);
    char label[kTailleTexteRaccourci], texte[kTailleTexteRaccourci];
    GetTexteRaccourci(-744, label, texte);
    // A label starting with '@' belongs to a header, a row that takes no shortcut.
    EXPECT_EQ(label[0], '@');
    GetTexteRaccourci(-791, label, texte);
    EXPECT_STREQ(label, "%FA");
    GetTexteRaccourci(-746, label, texte);
    EXPECT_STREQ(label, "%CS");
    GetTexteRaccourci(60, label, texte);
    EXPECT_STREQ(label, "C4");
    GetTexteRaccourci(-934, label, texte);
    EXPECT_STRNE(label, "");
}

TEST_F(Raccourcis, AKeyGoesToTheRowsCommandAndMovesTheSelection)
{
    const int16_t ligne = Ligne(-934);
    // 0x0081 adds low bits that are no modifiers: 0x1881 goes in and 0x1800 is stored.
    EXPECT_TRUE(AssigneToucheRaccourci(ligne, kCleK, kCtrl | kAlt | 0x0081));
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-934, kCleK, -1, 0x1800}})) << "modifiers masked, no MIDI note";
    char texte[kTailleTexteRaccourci];
    // The label pointer may be null when only the shortcut text is wanted.
    GetTexteRaccourci(-934, nullptr, texte);
    EXPECT_STREQ(texte, "K+Alt+Ctrl");
    // The same combination again only moves the selection.
    EXPECT_TRUE(AssigneToucheRaccourci(ligne, kCleK, kCtrl | kAlt));
    EXPECT_EQ(Table().size(), 1u);
    EXPECT_EQ(alertes.questions, 0);
}

TEST_F(Raccourcis, HeadersAndCommandCombinationsTakeNothing)
{
    EXPECT_FALSE(AssigneToucheRaccourci(Ligne(-744), kCleK, kShift));
    EXPECT_EQ(alertes.Avertissements(), 0) << "a header is passed over silently";
    // Shift along with Command does not help: the Command bit alone decides the refusal.
    EXPECT_FALSE(AssigneToucheRaccourci(Ligne(-934), kCleK, kCommande | kShift));
    EXPECT_EQ(alertes.Avertissements(), 1) << "the Command warning";
    EXPECT_FALSE(AssigneToucheRaccourci(-1, kCleK, kShift));
    EXPECT_FALSE(AssigneMidiRaccourci(Ligne(-744), 60));
    EXPECT_TRUE(Table().empty());
}

TEST_F(Raccourcis, TakingAnotherCommandsCombinationTakesItsMidiNoteAndPurgesIt)
{
    // The first entry holds both key J and note 70, the second is a bystander that must survive.
    Remplit({{-878, kCleJ, 70, (int16_t)kShift}, {60, 6, 0, 0}});
    alertes.oui = false;
    EXPECT_FALSE(AssigneToucheRaccourci(Ligne(-934), kCleJ, kShift));
    EXPECT_EQ(alertes.questions, 1);
    EXPECT_EQ(Table().size(), 2u) << "no: nothing changes";
    alertes.oui = true;
    EXPECT_TRUE(AssigneToucheRaccourci(Ligne(-934), kCleJ, kShift));
    // The former owner loses its key and its note, ends as {-1, 0} and is purged. The bystander
    // moves up to first place, the new entry goes to the end, and note 70 is not handed over.
    EXPECT_EQ(Table(), (std::vector<Liaison>{{60, 6, 0, 0}, {-934, kCleJ, -1, (int16_t)kShift}}));
}

TEST_F(Raccourcis, TakingAnotherCommandsMidiNoteLeavesItsKey)
{
    Remplit({{-878, kCleJ, 70, 0}});
    EXPECT_TRUE(AssigneMidiRaccourci(Ligne(-934), 70));
    // Only the note is taken: it becomes 0 in the old entry, whose key J keeps it from being
    // purged. The new entry has no key, hence -1.
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-878, kCleJ, 0, 0}, {-934, -1, 70, 0}}));
}

TEST_F(Raccourcis, ItsOwnMidiNoteAsksAndIsGivenBack)
{
    Remplit({{-934, -1, 70, 0}});
    alertes.oui = false;
    // The question is asked even though the note belongs to the same row; a no makes the call
    // answer false.
    EXPECT_FALSE(AssigneMidiRaccourci(Ligne(-934), 70));
    EXPECT_EQ(alertes.questions, 1);
    EXPECT_NE(alertes.derniere.find("Play or Stop"), std::string::npos) << alertes.derniere;
    alertes.oui = true;
    EXPECT_TRUE(AssigneMidiRaccourci(Ligne(-934), 70));
    // After a yes there is still a single entry: the old one must not remain beside the new one.
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-934, -1, 70, 0}}));
}

TEST_F(Raccourcis, PurgeDropsOnlyEntriesWithoutKeyAndWithMidiZero)
{
    // Only the first entry meets both conditions. The second has a note of -1 rather than 0, the
    // third has a key and the fourth a real note.
    Remplit({{-934, -1, 0, 0}, {-878, -1, -1, 0}, {-879, 5, 0, 0}, {60, -1, 61, 0}});
    PurgeRaccourcisVides();
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-878, -1, -1, 0}, {-879, 5, 0, 0}, {60, -1, 61, 0}}));
}

TEST_F(Raccourcis, ACommandWithoutAFileNameReadsBackFromTheFile)
{
    // -995 (File: New) has no name of its own in map files.
    EXPECT_TRUE(AssigneToucheRaccourci(Ligne(-995), kCleK, kShift | kAlt));
    const std::string chemin = std::string(getenv("TMPDIR")) + "/k.kbd";
    ASSERT_TRUE(SauveClavierFichier(chemin.c_str()));
    // Emptied so that the entry checked below can only come from the file.
    Remplit({});
    ASSERT_TRUE(ChargeClavierFichier(chemin.c_str()));
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-995, kCleK, -1, 0x0A00}}));
}

namespace {

// A driver whose input is a scripted queue of events.
std::deque<EvtEntreeMidi> gEntrees;
// Answering false tells the reader that no event is left in this turn.
Boolean LitScript(DriverEntreeMidi *, EvtEntreeMidi *e)
{
    if (gEntrees.empty())
        return false;
    *e = gEntrees.front();
    gEntrees.pop_front();
    return true;
}

} // namespace

TEST_F(Raccourcis, NotesOfOneLoopTurnAssignOnlyTheFirst)
{
    DriverEntreeMidi driver = {};
    driver.LitEvenement = LitScript;
    EvtEntreeMidi off = {}, a = {}, b = {};
    // Genre 2 is the note off and genre 1 the note on; d1 is the note number.
    off.genre = 2;
    off.d1 = 64;
    a.genre = b.genre = 1;
    a.d1 = 64;
    b.d1 = 65;
    const int16_t ligne = Ligne(-934);
    gEntrees = {a, b};
    // The answer is the next row to select. Note 65 must leave the queue as well, or it would be
    // assigned to that row on the next turn.
    EXPECT_EQ(TraiteMidiRaccourcis(&driver, ligne), ligne + 1);
    EXPECT_TRUE(gEntrees.empty()) << "the rest is read and dropped";
    EXPECT_EQ(Table(), (std::vector<Liaison>{{-934, -1, 64, 0}}));
    // A note off first: nothing is assigned that turn.
    gEntrees = {off, b};
    // The note off uses up the turn: the note on behind it is dropped and the selection stays
    // where it was.
    EXPECT_EQ(TraiteMidiRaccourcis(&driver, ligne + 1), ligne + 1);
    EXPECT_EQ(Table().size(), 1u);
}

// ---------------------------------------------------------------------------
// The dialog on the display

namespace {

// The same alert and table setup as above, on top of the display fixture. The base SetUp runs
// first and the base TearDown last.
struct DialogueRaccourcis : DialoguesApplication {
    Alertes alertes;
    int16_t langue = GetLangueInterface();
    Boolean automatiques = false;
    // Counts the dialog's idle turns; it must return to 0 before another dialog is run in the same
    // test.
    int etape = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_GT(OpenResFile(CheminKit("EnglishStrings.rsr").c_str()), 0);
        SetLangueInterface(1);
        gAlertes = &alertes;
        SetProcReponseAlerte(Repond);
        // The call answers the previous setting, which TearDown restores.
        automatiques = SetAlertesAutomatiques(true);
        Remplit({{60, 6, 0, 0}});
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        SetProcReponseAlerte(nullptr);
        SetLangueInterface(langue);
        DisposeHandleMem(TableClavier);
        TableClavier = nullptr;
        NbTouchesClavier = 0;
        DialoguesApplication::TearDown();
    }
};

DialogueRaccourcis *gTest;
// Set once the keys are sent. The unsigned difference in Expire stays right even if the tick count
// wraps.
uint32_t gDebut;
// 20 seconds after the keys were sent, the turn gives up waiting.
bool Expire() { return TickCount() - gDebut > 1200; }
// Script of the next dialog run, to be set before it opens: the row to click, the keys in
// xdotool's notation and the item that ends the dialog.
int16_t gLigneVisee;
const char *gTouches;
int16_t gFin;

// The centre of a row of the list in the main window's coordinates (the
// rows the list shows first).
Point PointLigne(DialogPtr d, int16_t ligne)
{
    Rect r;
    GetRectItem(d, kItemRaccourciListe, &r);
    // One pixel of border, then 14 pixels a row and half a row to reach its middle: row 1 lies 22
    // pixels below the list's top, row 2 lies 36.
    Point p = {(int16_t)(r.top + 1 + ligne * 14 + 7), (int16_t)(r.left + 40)};
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // LocalToGlobal converts from the current port, so the dialog's port is set for the call and
    // the former one put back.
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

// Turn 1 clicks the row and presses the keys; later turns wait for the
// table to change, then end the dialog.
void Joue(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Counts from 0, so the first idle turn does nothing and the click waits for the second.
    const int tour = gTest->etape++;
    if (tour == 1) {
        const Point p = PointLigne(c->dialogue, gLigneVisee);
        const std::string fenetre = std::to_string(MainWindowId());
        int statut = -1;
        RunProgram({"xdotool", "mousemove", "--window", fenetre, std::to_string(p.h), std::to_string(p.v), "click",
                    "1", "sleep", "0.3", "key", gTouches},
                   &statut);
        gDebut = TickCount();
    } else if (tour > 1 && (ChercheRaccourciCommande(gLigneVisee == 1 ? -934 : GetIdLigneRaccourci(2)) >= 0 ||
                            Expire())) {
        // Also reached when the wait expires, so a lost key press fails the checks instead of
        // leaving the dialog open.
        SetChoixDialogueForce(gFin, 0);
    }
}

} // namespace

TEST_F(DialogueRaccourcis, AKeyPressedOnARowIsSavedByOkAndForgottenByCancel)
{
    gTest = this;
    ProcIdleDialogue = Joue;
    // Row 1 is -934, the first command under the first header.
    gLigneVisee = 1;
    gTouches = "alt+shift+k";
    gFin = kItemRaccourciOK;
    DialogueRaccourcisClavier();
    const std::string defaut = std::string(GetDossierReglages()) + "default.kbd";
    // The new entry follows the existing one; 0x0A00 is Alt with Shift.
    EXPECT_EQ(Table(), (std::vector<Liaison>{{60, 6, 0, 0}, {-934, kCleK, -1, 0x0A00}}));
    const std::string texte = Lit(defaut);
    EXPECT_NE(texte.find("Modifiers 2560 \n\t \t Midi -1 \n\t \t Clavier 40 "), std::string::npos) << texte;

    // A second key under Cancel is dropped: the table is read back.
    etape = 0;
    gLigneVisee = 2;
    gTouches = "alt+shift+j";
    gFin = kItemRaccourciAnnuler;
    // Drops the binding just saved. After Cancel, K on -934 can only have come from "default.kbd",
    // and J on row 2 must be gone.
    Remplit({{60, 6, 0, 0}});
    DialogueRaccourcisClavier();
    EXPECT_EQ(Table(), (std::vector<Liaison>{{60, 6, 0, 0}, {-934, kCleK, -1, 0x0A00}}));
}

TEST_F(DialogueRaccourcis, TheControlKeyIsRefusedWithAWarning)
{
    gTest = this;
    // The lambda captures nothing and reaches the fixture through gTest. A refusal never changes
    // the table, so it waits for the warning instead.
    ProcIdleDialogue = [](ContexteDialogue *c, int16_t *, Point *, EventRecord *) {
        const int tour = gTest->etape++;
        if (tour == 1) {
            const Point p = PointLigne(c->dialogue, 1);
            int statut = -1;
            RunProgram({"xdotool", "mousemove", "--window", std::to_string(MainWindowId()), std::to_string(p.h),
                        std::to_string(p.v), "click", "1", "sleep", "0.3", "key", "ctrl+alt+k"},
                       &statut);
            gDebut = TickCount();
        } else if (tour > 1 && (gTest->alertes.Avertissements() > 0 || Expire())) {
            // Ends with OK, so the unchanged table comes from the refusal and not from a cancelled
            // dialog.
            SetChoixDialogueForce(kItemRaccourciOK, 0);
        }
    };
    DialogueRaccourcisClavier();
    EXPECT_EQ(alertes.Avertissements(), 1);
    EXPECT_EQ(Table(), (std::vector<Liaison>{{60, 6, 0, 0}}));
}

}  // namespace bre_raccourcis_test
