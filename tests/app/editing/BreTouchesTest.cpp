// Application key handlers: the F1 and F2 predicates, the binding search of
// the keyboard map, where key-down events go with and without a score
// window in front, and the notes that key-up events end.
#include "BreClavierMap.h"
#include "BreDialogue.h"
#include "BreFiles.h"
#include "BrePaletteDuree.h"
#include "BreSaisiePas.h"
#include "BreTouches.h"
#include "Memory.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "OuvreSauveTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "OuvreurTestSupport.h"

#include <vector>

namespace bre_touches_test {

namespace {

struct Liaison {
    int32_t action;
    int16_t cle, modifiers;
};

// Key codes of the fixture map.
enum { kCleA = 0, kCleB = 11, kCle1 = 18, kCleNote = 6, kCleCommande = 7, kCleF1 = 0x7A };

class Touches : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        OctaveClavier = 0;
    }
    void TearDown() override
    {
        if (TableClavier)
            DisposeHandle(TableClavier);
        TableClavier = nullptr;
        NbTouchesClavier = 0;
        AvecDocuments::TearDown();
    }
    void Carte(const std::vector<Liaison> &liaisons)
    {
        TableClavier = NewHandleClear((int32_t)(liaisons.size() * sizeof(LiaisonClavier)));
        ASSERT_NE(TableClavier, nullptr);
        auto *l = reinterpret_cast<LiaisonClavier *>(*TableClavier);
        for (size_t i = 0; i < liaisons.size(); i++) {
            l[i].action = liaisons[i].action;
            l[i].cle = liaisons[i].cle;
            l[i].modifiers = liaisons[i].modifiers;
        }
        NbTouchesClavier = (int16_t)liaisons.size();
    }
};

EventRecord Touche(int16_t cle, char caractere, uint16_t modifiers, uint16_t quoi = 3)
{
    EventRecord e{};
    e.what = quoi;
    e.message = (uint64_t)(((uint16_t)cle << 8) | (uint8_t)caractere);
    e.modifiers = modifiers;
    return e;
}

TEST(TouchesAide, F1AndF2OnlyWithoutCommandShiftOptionControlOrRightShift)
{
    struct {
        uint16_t modifiers;
        bool reconnue;
    } cas[] = {{0, true}, {0x0400, true} /* caps lock */, {0x0100, false}, {0x0200, false},
               {0x0800, false}, {0x1000, false}, {0x2000, false}};
    for (const auto &c : cas) {
        EventRecord f1 = Touche(0x7A, 0x10, c.modifiers);
        EventRecord f2 = Touche(0x78, 0x10, c.modifiers);
        EXPECT_EQ(IsToucheAide(&f1) != 0, c.reconnue) << std::hex << c.modifiers;
        EXPECT_EQ(IsToucheCaptureEcran(&f2) != 0, c.reconnue) << std::hex << c.modifiers;
        EXPECT_FALSE(IsToucheAide(&f2));
        EXPECT_FALSE(IsToucheCaptureEcran(&f1));
    }
    EventRecord autre = Touche(0x7A, 'z', 0);
    EXPECT_FALSE(IsToucheAide(&autre));
}

TEST_F(Touches, BindingSearchPrefersExactModifiersThenTheBareKey)
{
    Carte({{-800, kCleA, 0x0200},   // 0: shift+A
           {-900, kCleA, 0},        // 1: A
           {-901, kCleA, 0},        // 2: a later duplicate never wins
           {60, kCleNote, 0},       // 3: a note
           {-880, kCleCommande, 0}, // 4: a command
           {-745, kCleB, 0}});      // 5: the lowest action shift falls back to
    struct {
        int16_t cle, modifiers;
        bool repli;
        int16_t attendu;
    } cas[] = {
        {kCleA, 0x0200, true, 0},
        {kCleA, 0, true, 1},
        {kCleA, 0x0100, true, 1},           // command falls back to the bare key
        {kCleNote, 0x0200, true, 3},        // shift keeps a note
        {kCleB, 0x0200, true, 5},
        {kCleCommande, 0x0200, true, -1},   // but not a command below -745
        {kCleCommande, 0x0200, false, 4},   // key-up looks without the shift rule
        {kCleCommande, 0x0800, true, 4},
        {kCle1, 0, true, -1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ChercheLiaisonClavier(c.cle, c.modifiers, c.repli), c.attendu)
            << c.cle << " " << std::hex << c.modifiers;
}

TEST_F(Touches, EntryZeroIsSearchedFirstAndAnEmptyMapFindsNothing)
{
    EXPECT_EQ(ChercheLiaisonClavier(kCleA, 0, true), -1);
    Carte({{-700, kCleA, 0}, {-701, kCleA, 0x0200}});
    EXPECT_EQ(ChercheLiaisonClavier(kCleA, 0x0200, true), 1);
    EXPECT_EQ(ChercheLiaisonClavier(kCleA, 0x1000, false), 0);
}

TEST_F(Touches, KeysOfAScoreWindowRunTheirBindingEvenF1)
{
    // A real score window: a display and the window template of the kit.
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    Carte({{-951, kCleNote, 0}, {-953, kCleF1, 0}});
    SDoc *doc = DocumentFenetreTest("x");

    EventRecord note = Touche(kCleNote, 'c', 0);
    ToucheEnfoncee(&note, 1); // a held key repeats its command
    EXPECT_EQ(GetDureeChoisie(), 2520);
    EXPECT_EQ(GetPaneDerniereActionClavier(), doc);

    ouvreur::Ouvreur ouvreur;
    ouvreur.Installe();
    EventRecord f1 = Touche(kCleF1, 0x10, 0);
    ToucheEnfoncee(&f1, 0);
    EXPECT_EQ(GetDureeChoisie(), 10080);
    EXPECT_TRUE(ouvreur.Appels().empty()) << "the binding, not the help index";
    FermeToutesFenetres(); // while the display is there
}

// F1 that the keyboard map leaves free opens the help index from a score
// window too.
TEST_F(Touches, AnUnboundF1InAScoreWindowOpensTheHelpIndex)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    Carte({{-951, kCleNote, 0}});
    DocumentFenetreTest("x");
    ouvreur::Ouvreur ouvreur;
    ouvreur.Installe();
    EventRecord f1 = Touche(kCleF1, 0x10, 0);
    ToucheEnfoncee(&f1, 0);
    ASSERT_EQ(ouvreur.Appels().size(), 1u);
    EXPECT_EQ(ouvreur.Appels()[0],
              std::vector<std::string>{"file://" + std::string(getenv("BREVANO_BINARY_DIR")) + "/docs/english/index.htm"});
    EventRecord note = Touche(kCleNote, 'c', 0);
    ToucheEnfoncee(&note, 0);
    EXPECT_EQ(GetDureeChoisie(), 2520) << "other keys still reach the map";
    FermeToutesFenetres();
}

// The full-screen view takes every key but the function keys, and Escape
// closes it; once closed, keys reach the score window again.
TEST_F(Touches, TheFullScreenViewTakesKeysAndEscapeClosesIt)
{
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    Carte({{-951, kCleNote, 0}, {-953, kCleF1, 0}});
    DocumentFenetreTest("x");
    ASSERT_NE(TeloCreateFullScreenWindow(), nullptr);
    SetDureeCourante(40320);

    EventRecord note = Touche(kCleNote, 'c', 0);
    ToucheEnfoncee(&note, 0);
    EXPECT_EQ(GetDureeChoisie(), 40320) << "taken by the view";
    EventRecord f1 = Touche(kCleF1, 0x10, 0);
    ToucheEnfoncee(&f1, 0);
    EXPECT_EQ(GetDureeChoisie(), 10080) << "function keys pass";
    EXPECT_NE(TeloGetFullScreenWindow(), nullptr);

    EventRecord echap = Touche(0x35, 0x1B, 0);
    ToucheEnfoncee(&echap, 0);
    EXPECT_EQ(TeloGetFullScreenWindow(), nullptr);
    ToucheEnfoncee(&note, 0);
    EXPECT_EQ(GetDureeChoisie(), 2520);
    FermeToutesFenetres();
}

TEST_F(Touches, WithoutAScoreWindowF1OpensTheIndexAndF2TheSupportMail)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    ouvreur::Ouvreur ouvreur;
    ouvreur.Installe();
    Carte({{-850, kCleF1, 0}, {-915, kCleNote, 0}});
    EventRecord f1 = Touche(kCleF1, 0x10, 0);
    ToucheEnfoncee(&f1, 0);
    ASSERT_EQ(ouvreur.Appels().size(), 1u) << "the help index";
    EXPECT_EQ(ouvreur.Appels()[0],
              std::vector<std::string>{"file://" + std::string(getenv("BREVANO_BINARY_DIR")) + "/docs/english/index.htm"});
    // The composer opens and is cancelled; closing it writes Internet.cfg.
    SetChoixDialogueForce(2, 0);
    EventRecord f2 = Touche(0x78, 0x10, 0);
    ToucheEnfoncee(&f2, 0);
    FILE *internet = OuvreFichierPrefs("Internet.cfg", "r");
    ASSERT_NE(internet, nullptr) << "the support mail composer ran";
    fclose(internet);
    EXPECT_EQ(ouvreur.Appels().size(), 1u);

    // Other keys still reach the map, with no pane (the piano layout's
    // keys when it is in force): the help index command needs no document.
    Prefs.ModeClavierSaisie = 1;
    EventRecord note = Touche(kCleNote, 'c', 0);
    ToucheEnfoncee(&note, 0);
    EXPECT_EQ(ouvreur.Appels().size(), 2u);
}

TEST_F(Touches, CommandLettersThatNoMenuTakesAreDroppedOtherCommandKeysReachTheMap)
{
    Carte({{-951, kCleA, 0x0100}, {-952, kCle1, 0x0100}});
    DocumentFenetreTest("x");
    SetDureeCourante(40320);
    EventRecord lettre = Touche(kCleA, 'a', 0x0100);
    ToucheEnfoncee(&lettre, 0);
    EXPECT_EQ(GetDureeChoisie(), 40320);
    EventRecord chiffre = Touche(kCle1, '1', 0x0100);
    ToucheEnfoncee(&chiffre, 0);
    EXPECT_EQ(GetDureeChoisie(), 5040);
}

// The keyboard preference decides what the letters do. Letters (the
// default): C D E F G A B and their capitals enter those notes from C4 at
// the keyboard octave, the map's piano-layout note keys enter nothing, and
// a letter the map gives a command keeps it. The piano layout: the map's
// note keys, whatever their letter.
TEST_F(Touches, TheKeyboardPreferenceChoosesLettersOrThePianoLayout)
{
    // The shipped map's piano layout: z C4, c E4, b G4; "f" here a command.
    Carte({{60, 6, 0}, {64, 8, 0}, {67, 11, 0}, {-951, 3, 0}});
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    PorteeHdl portee = (*s)->portees[0];
    // What the key did: the pitch of the note it entered at the caret, the
    // command's code when it chose the sixty-fourth, or -1.
    auto action = [&](int16_t cle, char c, uint16_t modifiers = 0) {
        SetDureeCourante(40320);
        (*s)->selection = LongRect{0, 1, 0, 0};
        auto hauteurs = [&]() {
            std::vector<int> n(128, 0);
            const EltPortee *el = (const EltPortee *)*(*portee)->elements;
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                if (el[i].hauteur >= 0)
                    n[(size_t)el[i].hauteur]++;
            return n;
        };
        const std::vector<int> avant = hauteurs();
        EventRecord e = Touche(cle, c, modifiers);
        ToucheEnfoncee(&e, 0);
        if (GetDureeChoisie() == 2520)
            return -951;
        const std::vector<int> apres = hauteurs();
        for (int h = 0; h < 128; h++)
            if (apres[(size_t)h] > avant[(size_t)h])
                return h;
        return -1;
    };
    ASSERT_EQ(Prefs.ModeClavierSaisie, 0) << "letters by default";
    EXPECT_EQ(action(8, 'c'), 60);
    EXPECT_EQ(action(2, 'd'), 62);
    EXPECT_EQ(action(14, 'e'), 64);
    EXPECT_EQ(action(11, 'b'), 71);
    EXPECT_EQ(action(0, 'a'), 69);
    EXPECT_EQ(action(5, 'G', 0x0200), 67) << "a capital";
    EXPECT_EQ(action(6, 'z'), -1) << "the piano layout's C4 key";
    EXPECT_EQ(action(3, 'f'), -951) << "a command keeps its key";
    Prefs.ModeClavierSaisie = 1;
    EXPECT_EQ(action(8, 'c'), 64);
    EXPECT_EQ(action(11, 'b'), 67);
    EXPECT_EQ(action(6, 'z'), 60);
    EXPECT_EQ(action(2, 'd'), -1) << "no binding";
}

// The octave keys move the keyboard octave only where a note can go: with
// the caret before the clef they leave it in the middle, and a note key
// that entered nothing brings it back there, so that no later note takes an
// octave nothing showed.
TEST_F(Touches, OctaveKeysActOnlyWhereANoteCanGo)
{
    Carte({{-879, 27, 0}, {-878, 23, 0}});
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    auto touche = [&](int16_t cle, char c) {
        EventRecord e = Touche(cle, c, 0);
        ToucheEnfoncee(&e, 0);
    };
    (*s)->selection = LongRect{-2, -1, 0, 0}; // before the clef
    touche(27, '-');
    touche(27, '-');
    EXPECT_EQ(OctaveClavier, 0);
    (*s)->selection = LongRect{0, 1, 0, 0};
    touche(27, '-');
    EXPECT_EQ(OctaveClavier, -1);
    (*s)->selection = LongRect{-2, -1, 0, 0};
    touche(8, 'c');
    EXPECT_EQ(OctaveClavier, 0) << "a note that went nowhere";
}

TEST_F(Touches, KeyUpEndsTheHeldNoteAtTheKeyboardOctave)
{
    Carte({{60, kCleNote, 0}, {-933, kCleCommande, 0}, {-880, kCleA, 0}});
    SDoc *doc = DocumentFenetreTest("x");
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    EventRecord haut = Touche(kCleNote, 'c', 0, 4);
    // One held note, as a key press leaves it.
    auto tient = [&](int16_t note) {
        VideNotesTenues();
        NoteEnfonceeTempsReel(doc, portee, note, 64, 0, 0);
        return GetNbNotesTenues();
    };

    // Held-note entry off and no recording: nothing ends.
    ASSERT_EQ(tient(60), 1);
    ToucheRelachee(&haut);
    EXPECT_EQ(GetNbNotesTenues(), 1);

    Prefs.ClavierSensitif = 1;
    struct {
        int16_t octave, note;
    } cas[] = {{0, 60}, {2, 84}, {-3, 24}};
    for (const auto &c : cas) {
        OctaveClavier = c.octave;
        ASSERT_EQ(tient((int16_t)(c.note + 12)), 1);
        ToucheRelachee(&haut);
        EXPECT_EQ(GetNbNotesTenues(), 1) << "another octave is not released " << c.octave;
        ASSERT_EQ(tient(c.note), 1);
        ToucheRelachee(&haut);
        EXPECT_EQ(GetNbNotesTenues(), 0) << c.octave;
    }
    // A key bound to a command ends no note.
    OctaveClavier = 0;
    ASSERT_EQ(tient(60), 1);
    EventRecord commande = Touche(kCleA, 'a', 0, 4);
    ToucheRelachee(&commande);
    EXPECT_EQ(GetNbNotesTenues(), 1);
    VideNotesTenues();
}

} // namespace

}  // namespace bre_touches_test
