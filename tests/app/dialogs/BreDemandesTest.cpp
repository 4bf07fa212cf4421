// The prompts: the list-of-numbers reading (numbers and ranges counted from
// 0, open ranges running to the last item, a text refused whole at its
// first number outside 1 to the count), and the dialogs 1009, 1034 and
// 1142 answered by the dialog loop's idle hook as a user would (typing into
// the items, hitting a button); the in-place editors fed posted keys.
#include "BreDemandes.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "Events.h"
#include "Memory.h"
#include "PopupTestSupport.h"
#include "QuickDraw.h"
#include "UnicodeMode.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bre_demandes_test {

namespace {

// The numbers of the list, or {-1} for null.
std::vector<int16_t> Numeros(Handle h)
{
    if (!h)
        return {-1};
    std::vector<int16_t> v((const int16_t *)*h, (const int16_t *)*h + GetHandleSize(h) / (Size)sizeof(int16_t));
    DisposeHandle(h);
    return v;
}

// The user of the next dialog: `agit` runs on its first turn with the
// open dialog and answers the item to hit (0: none this turn, the next
// turn then hits OK).
std::function<int16_t(DialogPtr)> gAgit;
int gTours;
std::vector<std::string> gVus; // texts of item 4 (the prompt) and 3 when the dialog opened

void Pilote(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (gTours++ == 0) {
        char t[kTailleTexteItem * 4];
        gVus.clear();
        for (int16_t i : {4, 3}) {
            t[0] = 0;
            GetTexteItemUTF(d, i, t);
            gVus.push_back(t);
        }
        const int16_t item = gAgit ? gAgit(d) : (int16_t)1;
        if (item)
            SetChoixDialogueForce(item, 0);
    } else if (gTours > 200) {
        SetChoixDialogueForce(2, 0); // never hang
    } else {
        SetChoixDialogueForce(1, 0);
    }
}

struct Demandes : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gTours = 0;
        gAgit = nullptr;
        ProcIdleDialogue = Pilote;
    }
    // The next dialog gets `texte` typed into `item`, then `bouton`.
    static void Tape(int16_t item, const std::string &texte, int16_t bouton = 1)
    {
        gTours = 0;
        gAgit = [=](DialogPtr d) {
            SetTexteLongItem(d, item, texte.c_str());
            return bouton;
        };
    }
};

} // namespace

TEST(ListeNumeros, RangesOpenRangesAndRefusedTexts)
{
    struct Cas {
        const char *texte;
        std::vector<int16_t> attendu;
    } cas[] = {{"1,3-5", {0, 2, 3, 4}},
               {"4-", {3, 4, 5, 6, 7, 8, 9}},
               {" 2 ,\t2, 9-20", {1, 1, 8, 9}}, // duplicates kept, a range cut at the count
               {"5-3", {}},                     // a range running backwards adds nothing
               {"", {}},
               {"0", {-1}},
               {"11", {-1}},
               {"2,x", {-1}},
               {"3,11-12", {-1}}};
    for (const Cas &c : cas)
        EXPECT_EQ(Numeros(LitListeNumeros(c.texte, 10)), c.attendu) << "\"" << c.texte << "\"";
}

TEST_F(Demandes, TextPromptShowsPromptAndTextAndCutsWhatComesBack)
{
    char texte[10] = "old";
    Tape(3, "abcdefghijklmnopqrst");
    EXPECT_TRUE(DemandeTexte("Name of the mark:", texte, sizeof texte));
    EXPECT_EQ(gVus, (std::vector<std::string>{"Name of the mark:", "old"}));
    EXPECT_STREQ(texte, "abcdefghi") << "size 10 keeps 9 bytes";

    // Cut on a whole character: five bytes allowed, "é" takes two.
    char court[6] = "";
    Tape(3, "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_TRUE(DemandeTexte("?", court, sizeof court));
    EXPECT_STREQ(court, "\xC3\xA9\xC3\xA9");

    Tape(3, "typed", 2);
    EXPECT_FALSE(DemandeTexte("?", texte, sizeof texte));
    EXPECT_STREQ(texte, "abcdefghi") << "Cancel leaves the text";
}

TEST_F(Demandes, NumberPromptsAndTheListOfNumbersGoThroughTheTextPrompt)
{
    int16_t v = 12;
    Tape(3, "27");
    EXPECT_TRUE(EditeShortDialogue("Bar:", &v));
    EXPECT_EQ(gVus[1], "12");
    EXPECT_EQ(v, 27);
    Tape(3, "abc");
    EXPECT_TRUE(EditeShortDialogue("Bar:", &v)) << "a text that is no number still answers OK";
    EXPECT_EQ(v, 27);
    Tape(3, "5", 2);
    EXPECT_FALSE(EditeShortDialogue("Bar:", &v));
    EXPECT_EQ(v, 27);

    float f = 2.5f;
    Tape(3, "0.75");
    EXPECT_TRUE(EditeFloatDialogue("Scale:", &f));
    EXPECT_EQ(gVus[1], "2.5");
    EXPECT_NEAR(f, 0.75f, 0.002f) << "read as the shown value (plus its thousandth)";

    Tape(3, "1,3-5");
    EXPECT_EQ(Numeros(DemandeListeNumeros("Pages:", "2", 10)), (std::vector<int16_t>{0, 2, 3, 4}));
    EXPECT_EQ(gVus[1], "2");
    Tape(3, "1", 2);
    EXPECT_EQ(Numeros(DemandeListeNumeros("Pages:", "2", 10)), (std::vector<int16_t>{-1}));
}

TEST_F(Demandes, DateYearsMonthsNoDateAndCancel)
{
    struct tm t = {};
    t.tm_year = 120;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 13;
    t.tm_isdst = -1;
    const time_t depart = mktime(&t);
    struct Cas {
        const char *jour, *mois, *annee;
        int an, moisAttendu, jourAttendu;
    } cas[] = {{"3", "7", "99", 99, 6, 3}, {"3", "0", "2024", 124, 0, 3}, {"31", "12", "1999", 99, 11, 31}};
    for (const Cas &c : cas) {
        time_t date = depart;
        gTours = 0;
        gAgit = [&](DialogPtr d) {
            SetTexteLongItem(d, 5, c.jour);
            SetTexteLongItem(d, 6, c.mois);
            SetTexteLongItem(d, 7, c.annee);
            return (int16_t)1;
        };
        ASSERT_TRUE(DemandeDate("Date of the concert:", &date));
        struct tm lu;
        localtime_r(&date, &lu);
        EXPECT_EQ(lu.tm_year, c.an) << c.annee;
        EXPECT_EQ(lu.tm_mon, c.moisAttendu) << c.mois;
        EXPECT_EQ(lu.tm_mday, c.jourAttendu);
        EXPECT_EQ(lu.tm_hour, 0) << "midnight of the day";
    }
    // The dialog shows the date it was given.
    time_t date = depart;
    std::vector<std::string> montres;
    gTours = 0;
    gAgit = [&](DialogPtr d) {
        char s[kTailleTexteItem * 4];
        for (int16_t i : {5, 6, 7}) {
            GetTexteItemUTF(d, i, s);
            montres.push_back(s);
        }
        return (int16_t)3; // no date
    };
    EXPECT_TRUE(DemandeDate("?", &date));
    EXPECT_EQ(montres, (std::vector<std::string>{"15", "6", "2020"}));
    EXPECT_EQ(date, 0) << "no date counts as OK and gives 0";
    date = depart;
    Tape(5, "1", 2);
    EXPECT_FALSE(DemandeDate("?", &date));
    EXPECT_EQ(date, depart);
}

std::vector<int16_t> gChangements;
void Change(int16_t v) { gChangements.push_back(v); }

TEST_F(Demandes, ValueDialogClampsTypedNumbersOntoItsSlider)
{
    // 'POTA' 134 runs from 0 to 200: 500 typed is held at 200.
    int16_t v = 80;
    gChangements.clear();
    bool cache = false;
    gTours = 0;
    gAgit = [&](DialogPtr d) {
        SetTexteLongItem(d, 4, "500");
        return (int16_t)4;
    };
    EXPECT_TRUE(DialogueValeurCurseur(134, &v, true, Change));
    EXPECT_EQ(gVus[1], "") << "item 3 is the slider";
    EXPECT_EQ(v, 200);
    EXPECT_EQ(gChangements, (std::vector<int16_t>{200}));

    gTours = 0;
    gAgit = [&](DialogPtr d) {
        cache = !EstItemVisible(d, 4);
        return (int16_t)2;
    };
    EXPECT_FALSE(DialogueValeurCurseur(134, &v, false, nullptr));
    EXPECT_TRUE(cache) << "without the number its item is hidden";
    EXPECT_EQ(v, 200);
}

// The value dialog with a pop-up of menu 1164 (eleven entries) in the
// slider's place: entry k stands for minimum + k - 1, the entry of the
// value given is checked, and the number item is hidden. The user clicks
// the pop-up button (item 3) and then hits gBoutonMenu.
int gToursMenu = 0;
int16_t gBoutonMenu = 1;
bool gNombreCache = false;
void PiloteMenu(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gToursMenu++ == 0) {
        gNombreCache = !EstItemVisible(contexte->dialogue, 4);
        SetChoixDialogueForce(gBoutonMenu == 2 ? 2 : 3, 0);
    } else {
        SetChoixDialogueForce(gToursMenu > 200 ? 2 : gBoutonMenu, 0);
    }
}

TEST_F(Demandes, ValueDialogWithAMenuTakesTheChosenEntry)
{
    ProcIdleDialogue = PiloteMenu;
    auto Repond = [](int16_t entree, int16_t bouton) {
        gToursMenu = 0;
        gBoutonMenu = bouton;
        gNombreCache = false;
        RepondPopups(entree);
    };
    int32_t v = 4;
    Repond(2, 1);
    OubliePopupsVus();
    EXPECT_TRUE(DialogueValeurMenu(1164, &v, 0, 10));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(gNombreCache);
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus()[0].idMenu, 1164);
    EXPECT_EQ(PopupsVus()[0].textes.size(), 11u);
    EXPECT_EQ(PopupsVus()[0].coches, std::vector<int16_t>{5});

    // Values count from the minimum; one out of range starts at its end.
    v = 40;
    Repond(0, 1); // the menu dismissed keeps the entry shown
    EXPECT_TRUE(DialogueValeurMenu(1164, &v, 20, 30));
    EXPECT_EQ(v, 30);
    EXPECT_EQ(PopupsVus().back().coches, std::vector<int16_t>{11});

    // Cancel, and a menu that does not exist, leave the value alone.
    v = 4;
    Repond(0, 2);
    EXPECT_FALSE(DialogueValeurMenu(1164, &v, 0, 10));
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(DialogueValeurMenu(31999, &v, 0, 10));
    EXPECT_EQ(v, 4);
}

// In-place editing over a window of the test's own.
struct SurPlace : DialoguesApplication {
    WindowPtr fenetre = nullptr;
    Rect champ = {20, 20, 36, 120};
    uint8_t unicode = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        Rect cadre = {100, 100, 200, 300};
        fenetre = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, false, 0);
        ASSERT_TRUE(fenetre);
        _SetPort(CarboniseGetWindowPort(fenetre));
        FlushEvents(everyEvent, 0);
        // Posted keys carry no Unicode input: the editor reads their
        // characters as the keyboard's.
        unicode = TeloSetUnicodeMode(0);
    }
    void TearDown() override
    {
        TeloSetUnicodeMode(unicode);
        DisposeWindow(fenetre);
        DialoguesApplication::TearDown();
    }
    static void Touches(const std::string &texte, int16_t fin, int16_t codeFin = 0)
    {
        for (char c : texte)
            PostEvent(keyDown, (uint8_t)c);
        PostEvent(keyDown, (uint64_t)(uint8_t)fin | ((uint64_t)codeFin << 8));
    }
};

TEST_F(SurPlace, NumbersTypedOverARectangle)
{
    int16_t touche = 0;
    Touches("42", 27, 53);
    EXPECT_EQ(EditeShortSurPlace(&champ, true, 15, &touche, nullptr), 15) << "Escape gives back the old value";
    EXPECT_EQ(touche, 27);
    Touches("42", 13);
    EXPECT_EQ(EditeShortSurPlace(&champ, true, 15, &touche, nullptr), 42);
    EXPECT_EQ(touche, 13);
    Touches("4x2", 9);
    EXPECT_EQ(EditeLongSurPlace(&champ, true, 7, &touche, nullptr), 42) << "letters are refused";
    EXPECT_EQ(touche, 9);
    Touches("1.5", 3);
    EXPECT_NEAR(EditeFloatSurPlace(&champ, false, &touche, nullptr, 2.0f), 1.5f, 0.002f);
    EXPECT_EQ(touche, 3);
    Touches("1.5", 27, 53);
    EXPECT_EQ(EditeFloatSurPlace(&champ, false, &touche, nullptr, 2.0f), 2.0f);

    // -50..200: four characters and the signs.
    EXPECT_EQ(LongueurNombreBorne(-50, 200), 4);
    EXPECT_EQ(LongueurNombreBorne(0, 0), 1);
    EXPECT_EQ(LongueurNombreBorne(0, 127), 3);
    Touches("-123456", 13);
    EXPECT_EQ(EditeNombreBorneSurPlace(&champ, true, 10, -50, 200, nullptr), -50) << "-123 held at the minimum";
    Touches("1234", 27, 53);
    EXPECT_EQ(EditeNombreBorneSurPlace(&champ, true, 10, -50, 200, nullptr), 200)
        << "read whatever key ended it, held at the maximum";
    Touches("+7", 13);
    EXPECT_EQ(EditeNombreBorneSurPlace(&champ, true, 10, -50, 200, nullptr), 7);
}

std::vector<std::string> gTextes;
void Texte(const char *t) { gTextes.push_back(t); }

TEST_F(SurPlace, TextEditingEndsOnItsKeysAndKeepsWhatWasTyped)
{
    char texte[9] = "ab";
    Point p = {0, 0};
    gTextes.clear();
    Touches("cd", 0, 126); // up arrow
    EXPECT_EQ(EditeTexteSurPlace(&champ, true, texte, &p, 8, false, 2, Texte), 126);
    EXPECT_STREQ(texte, "abcd") << "the caret at the end, nothing selected";
    EXPECT_EQ(gTextes, (std::vector<std::string>{"abc", "abcd", "abcd"}));

    Touches("0123456789", 13);
    EXPECT_EQ(EditeTexteSurPlace(&champ, true, texte, &p, 8, true, 2, nullptr), 13);
    EXPECT_STREQ(texte, "01234567") << "all selected, replaced, the whole maximum length kept";

    // Return in the text with bit 512; a click outside ends with 0.
    PostEvent(keyDown, 13);
    PostEvent(keyDown, 'z');
    char ligne[16] = "";
    const Point dehors = {180, 280}; // global: in the window, below the field
    TeloPostPseudoEvent(mouseDown, 0, 0, TickCount(), &dehors);

    int16_t fin = EditeTexteSurPlace(&champ, true, ligne, &p, 15, true, kMasqueRetourDansTexte, nullptr);
    EXPECT_EQ(fin, 0);
    EXPECT_STREQ(ligne, "\rz");
    EXPECT_EQ(p.v, 80);
    EXPECT_EQ(p.h, 180) << "the click's local position";
}

}  // namespace bre_demandes_test
