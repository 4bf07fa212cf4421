// The dialog item layer on dialogs built in memory from 'DITL' bytes, with
// no window shown: control values and their wrong-kind reports, enabling
// and its type changes, showing and hiding, moving and sizing (also in
// right-to-left layout), texts in their encodings and the numbers and
// lengths read from and written into items.
#include "BreItems.h"
#include "BreAlertes.h"
#include "Preferences.h"
#include "BreLangue.h"
#include "TeloTypes.h"

#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "StringObjects.h"
#include "Windows.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace bre_items_test {

namespace {

using namespace dialogtest;

enum : uint8_t { kBouton = 4, kCase = 5, kRadio = 6, kStatique = 8, kEdite = 16, kUtilisateur = 0 };

// Item numbers of the fixture dialog.
enum : int16_t {
    kItemCase = 1,
    kItemRadio1 = 2, // radios 2 to 5
    kItemRadio4 = 5,
    kItemStatique = 6,
    kItemEdite = 7,
    kItemBouton = 8,
    kItemUtilisateur = 9,
    kItemTexte1 = 10, // static texts 10 to 12
    kItemTexte3 = 12,
    kNbItems = 12
};

Rect Ligne(int n) { return Rect{(int16_t)(20 * n), 20, (int16_t)(20 * n + 16), 200}; }

const std::string kErreur1 = "Fichier 'BreItems' : erreur 1";
const std::string kErreur2 = "Fichier 'BreItems' : erreur 2";
const std::string kErreur3 = "Fichier 'BreItems' : erreur 3";
const std::string kErreur4 = "Fichier 'BreItems' : erreur 4";

class BreItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        RegisterDefinitions({23, 17, 18, 62});
        automatiques = SetAlertesAutomatiques(true);
        RemetAZeroRapportsErreurs();
        langue = GetLangueInterface();
        isCm = Prefs.IsCm;
    }
    void TearDown() override
    {
        if (d)
            DisposDialog(d);
        TeloSetRightToLeft(0);
        SetLangueInterface(langue);
        Prefs.IsCm = isCm;
        SetAlertesAutomatiques(automatiques);
    }
    void Ouvre()
    {
        std::vector<DitlItem> items = {{Ligne(1), kCase, "Box"}};
        for (int i = 0; i < 4; i++)
            items.push_back({Ligne(2 + i), kRadio, "R" + std::to_string(i + 1)});
        items.push_back({Ligne(6), kStatique, "label"});
        items.push_back({Ligne(7), kEdite, "field"});
        items.push_back({Ligne(8), kBouton, "OK"});
        items.push_back({Ligne(9), kUtilisateur, ""});
        for (int i = 0; i < 3; i++)
            items.push_back({Ligne(10 + i), kStatique, std::string(1, (char)('a' + i))});
        Rect bornes = {100, 100, 400, 400};
        d = NewDialog(nullptr, &bornes, "items", false, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(CountDITL(d), kNbItems);
    }
    uint8_t Type(int16_t item)
    {
        int16_t type = 0;
        GetDItem(d, item, &type, nullptr, nullptr);
        return (uint8_t)type;
    }
    ControlHandle Controle(int16_t item)
    {
        ControlHandle c = nullptr;
        GetDialogItemAsControl(d, item, &c);
        return c;
    }
    std::string Texte(int16_t item)
    {
        char texte[kTailleTexteItem];
        GetTexteItem(d, item, texte);
        return texte;
    }
    Rect RectItem(int16_t item)
    {
        Rect r;
        GetRectItem(d, item, &r);
        return r;
    }

    DialogPtr d = nullptr;
    Boolean automatiques = false;
    int16_t langue = 0;
    uint8_t isCm = 1;
};

void ExpectRect(const Rect &r, int top, int left, int bottom, int right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

} // namespace

// Values go to the control's low 8 bits; a radio group sets exactly its
// chosen item, both ends included; a list stops at its first negative item.
TEST_F(BreItemsTest, ControlValuesAndRadioGroups)
{
    Ouvre();
    EXPECT_EQ(SetValeurItem(d, kItemCase, 0x101), 1);
    EXPECT_EQ(GetValeurItem(d, kItemCase), 1);
    InverseCaseItem(d, kItemCase);
    EXPECT_EQ(GetValeurItem(d, kItemCase), 0);
    InverseCaseItem(d, kItemCase);
    EXPECT_EQ(GetValeurItem(d, kItemCase), 1);

    SetGroupeRadio(d, kItemRadio1, kItemRadio4, 3);
    for (int16_t i = kItemRadio1; i <= kItemRadio4; i++)
        EXPECT_EQ(GetValeurItem(d, i), i == 3 ? 1 : 0) << "item " << i;
    SetGroupeRadio(d, kItemRadio1, kItemRadio4, kItemRadio4);
    EXPECT_EQ(GetValeurItem(d, kItemRadio4), 1);
    EXPECT_EQ(GetValeurItem(d, 3), 0);

    SetValeurListeItems(d, 1, kItemRadio1, 3, kFinListeItems, kItemRadio4);
    EXPECT_EQ(GetValeurItem(d, kItemRadio1), 1);
    EXPECT_EQ(GetValeurItem(d, 3), 1);
    EXPECT_EQ(GetValeurItem(d, 4), 0);
    EXPECT_EQ(GetValeurItem(d, kItemRadio4), 1); // after the end of the list: untouched
    EXPECT_TRUE(EstItemControle(d, kItemCase));
    EXPECT_FALSE(EstItemControle(d, kItemStatique));
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// An item of the wrong kind is reported with its code and left as it is.
TEST_F(BreItemsTest, WrongKindsAreReportedWithTheirCodes)
{
    Ouvre();
    struct Cas {
        const char *nom;
        void (*appel)(DialogPtr);
        int32_t rapports;
        const std::string &dernier;
    };
    const Cas cas[] = {
        {"set value", [](DialogPtr d) { EXPECT_EQ(SetValeurItem(d, kItemStatique, 1), 0); }, 1, kErreur1},
        {"read value", [](DialogPtr d) { EXPECT_EQ(GetValeurItem(d, kItemStatique), -1); }, 1, kErreur2},
        {"toggle", [](DialogPtr d) { InverseCaseItem(d, kItemUtilisateur); }, 2, kErreur1},
        {"enable control", [](DialogPtr d) { ActiveControleItem(d, kItemStatique, 0); }, 1, kErreur3},
        {"read text", [](DialogPtr d) {
             char texte[kTailleTexteItem] = "old";
             EXPECT_EQ(GetTexteItem(d, kItemUtilisateur, texte), 0);
             EXPECT_STREQ(texte, "");
         }, 1, kErreur4},
        {"number", [](DialogPtr d) { EXPECT_EQ(GetNombreItem(d, kItemUtilisateur), 0); }, 1, kErreur4},
        {"float", [](DialogPtr d) { EXPECT_EQ(GetFloatItem(d, kItemUtilisateur), 0.0f); }, 1, kErreur4},
        {"beyond the list", [](DialogPtr d) { EXPECT_EQ(GetValeurItem(d, 40), -1); }, 1, kErreur2},
    };
    for (const Cas &c : cas) {
        RemetAZeroRapportsErreurs();
        c.appel(d);
        EXPECT_EQ(GetNbRapportsErreurs(), c.rapports) << c.nom;
        EXPECT_EQ(GetDernierRapportErreur(), c.dernier) << c.nom;
    }
    EXPECT_EQ(Texte(kItemStatique), "label");
}

// Disabling an edit text makes it a static text; only mode 1 makes it
// editable again. Controls follow with their highlight; other items carry
// the disabled bit.
TEST_F(BreItemsTest, EnablingChangesTypesAndHighlights)
{
    Ouvre();
    struct Etape {
        int16_t item, mode;
        uint8_t type;
        bool actif;
    };
    const Etape etapes[] = {
        {kItemEdite, 0, kStatique, true},
        {kItemEdite, 2, kStatique, true},
        {kItemEdite, 0, kStatique | itemDisable, false}, // a static text now
        {kItemEdite, 1, kEdite, true},
        {kItemCase, 0, kCase | itemDisable, false},
        {kItemCase, 1, kCase, true},
        {kItemBouton, 0, kBouton | itemDisable, false},
        {kItemBouton, 3, kBouton, true},
        {kItemUtilisateur, 0, itemDisable, false},
        {kItemUtilisateur, 1, kUtilisateur, true},
    };
    for (const Etape &e : etapes) {
        ActiveItem(d, e.item, e.mode);
        EXPECT_EQ(Type(e.item), e.type) << "item " << e.item << " mode " << e.mode;
        EXPECT_EQ(EstItemActif(d, e.item), e.actif) << "item " << e.item << " mode " << e.mode;
        if (e.type & kBouton) {
            EXPECT_EQ(CarboniseGetControlHilite(Controle(e.item)), e.actif ? 0 : 255) << "item " << e.item;
        }
    }
    // The user item without a drawing procedure does not get its own
    // control as one.
    EXPECT_EQ((*Controle(kItemUtilisateur))->userItemProc, nullptr);

    ActiveListeItems(d, 0, kFinListeItems, kItemCase);
    EXPECT_TRUE(EstItemActif(d, kItemCase));
    ActiveItemsGroupe(d, 0, kItemRadio1, kItemRadio4);
    for (int16_t i = kItemRadio1; i <= kItemRadio4; i++)
        EXPECT_EQ(EstItemActif(d, i), i == kItemRadio4) << "item " << i;
    ActiveListeItems(d, 1, kItemRadio1, 3, kFinListeItems);
    EXPECT_TRUE(EstItemActif(d, kItemRadio1));
    EXPECT_TRUE(EstItemActif(d, 3));
    EXPECT_FALSE(EstItemActif(d, 4));

    ActiveControleItem(d, kItemBouton, 0);
    EXPECT_EQ(CarboniseGetControlHilite(Controle(kItemBouton)), 255);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// A user item keeps the drawing procedure it was given, and the procedure
// is not lost when the item is enabled or disabled.
static int sDessins = 0;
static void DessineCompte(DialogPtr, int16_t) { sDessins++; }

TEST_F(BreItemsTest, UserItemsKeepTheirProcedure)
{
    Ouvre();
    Rect r = RectItem(kItemUtilisateur);
    SetDItem(d, kItemUtilisateur, userItem, (Handle)DessineCompte, &r);
    ActiveItem(d, kItemUtilisateur, 0);
    ActiveItem(d, kItemUtilisateur, 1);
    DeplaceItem(d, kItemUtilisateur, 30, -1);
    EXPECT_EQ((*Controle(kItemUtilisateur))->userItemProc, (ControlUserItemProcPtr)DessineCompte);
    EXPECT_EQ(RectItem(kItemUtilisateur).left, 30);
}

// Ranges leave out their end item; hidden items read as invisible and are
// not moved by DecaleItem.
TEST_F(BreItemsTest, ShowingHidingAndMoving)
{
    Ouvre();
    MontreListeItems(d, 0, kItemRadio1, kItemRadio4);
    for (int16_t i = kItemRadio1; i <= kItemRadio4; i++)
        EXPECT_EQ(EstItemVisible(d, i), i == kItemRadio4) << "item " << i;
    MontreListeItemsVar(d, 1, kItemRadio1, kFinListeItems, 3);
    EXPECT_TRUE(EstItemVisible(d, kItemRadio1));
    EXPECT_FALSE(EstItemVisible(d, 3));

    // Radio 3 is hidden: DecaleItem leaves it, moves the others.
    const Rect cache = RectItem(3);
    DecaleListeItems(d, 5, 7, kItemRadio1, 5);
    ExpectRect(RectItem(3), cache.top, cache.left, cache.bottom, cache.right);
    ExpectRect(RectItem(kItemRadio1), 47, 25, 63, 205);
    DecaleListeItemsVar(d, -5, -7, kItemRadio1, kFinListeItems);
    ExpectRect(RectItem(kItemRadio1), 40, 20, 56, 200);

    // A hidden item moved with DeplaceItem stays hidden and shows there.
    DeplaceItem(d, 3, 50, -1);
    EXPECT_FALSE(EstItemVisible(d, 3));
    MontreItem(d, 3, 1);
    ExpectRect(RectItem(3), 60, 50, 76, 230);

    DeplaceItem(d, kItemCase, -1, 40);
    ExpectRect(RectItem(kItemCase), 40, 20, 56, 200);
    EXPECT_EQ((*Controle(kItemCase))->contrlRect.top, 40);
    TailleItem(d, kItemCase, -1, 30);
    ExpectRect(RectItem(kItemCase), 40, 20, 70, 200);
    EXPECT_EQ((*Controle(kItemCase))->contrlRect.bottom, 70);
    const Rect nouveau = {300, 10, 320, 90};
    SetRectItem(d, kItemBouton, &nouveau);
    ExpectRect(RectItem(kItemBouton), 300, 10, 320, 90);
    ExpectRect((*Controle(kItemBouton))->contrlRect, 300, 10, 320, 90);

    // Without a dialog: an empty rectangle, which counts as visible.
    Rect r = {1, 2, 3, 4};
    GetRectItem(nullptr, 1, &r);
    ExpectRect(r, 0, 0, 0, 0);
    EXPECT_TRUE(EstItemVisible(nullptr, 1));
    InvalideItem(nullptr, 1);
    RedessineItem(nullptr, 1);
}

// The focused edit text's record follows its item.
TEST_F(BreItemsTest, TheFocusedFieldFollowsItsItem)
{
    Ouvre();
    SelectTexteItem(d, kItemEdite);
    ASSERT_EQ(GetDialogKeyboardFocusItem(d), kItemEdite);
    ExtendedTEHandle te = GetDialogTextEditHandle(d);
    ASSERT_NE(te, nullptr);
    const Rect vue = (*te)->viewRect;
    const LongRect dest = (*te)->destRect;
    DeplaceItem(d, kItemEdite, 60, 200);
    EXPECT_EQ((*te)->viewRect.left, vue.left + 40);
    EXPECT_EQ((*te)->viewRect.top, vue.top + 60);
    EXPECT_EQ((*te)->viewRect.right, vue.right + 40);
    EXPECT_EQ((*te)->destRect.left, dest.left + 40);
    EXPECT_EQ((*te)->destRect.bottom, dest.bottom + 60);
    ExpectRect(RectItem(kItemEdite), 200, 60, 216, 240);
}

// In right-to-left layout rectangles read back can be stored again, and
// moves go by the item's unmirrored coordinates.
TEST_F(BreItemsTest, RightToLeftRectanglesRoundTrip)
{
    TeloSetRightToLeft(1);
    Ouvre();
    const Rect avant = RectItem(kItemCase);
    ASSERT_NE(avant.left, 20); // mirrored in the 300-pixel-wide dialog
    SetRectItem(d, kItemCase, &avant);
    ExpectRect(RectItem(kItemCase), avant.top, avant.left, avant.bottom, avant.right);
    DecaleItem(d, kItemCase, 0, 10);
    ExpectRect(RectItem(kItemCase), avant.top + 10, avant.left, avant.bottom + 10, avant.right);
    ActiveItem(d, kItemCase, 0);
    ExpectRect(RectItem(kItemCase), avant.top + 10, avant.left, avant.bottom + 10, avant.right);
    DecaleItem(d, kItemCase, 10, 0); // ten pixels further from the right edge
    EXPECT_EQ(RectItem(kItemCase).left, avant.left - 10);
}

// Texts are cut to what an item holds, read in the interface encoding or
// another one, and shifted along a run of items.
TEST_F(BreItemsTest, TextsAndEncodings)
{
    Ouvre();
    const std::string long300(300, 'x');
    SetTexteItem(d, kItemBouton, long300.c_str());
    EXPECT_EQ(Texte(kItemBouton), std::string(255, 'x'));
    SetTexteItem(d, kItemStatique, long300.c_str());
    EXPECT_EQ(Texte(kItemStatique), std::string(254, 'x'));

    // "é" is 0x8E in Mac Roman, C3 A9 in UTF-8.
    EXPECT_EQ(SetTexteItem(d, kItemEdite, "caf\x8E"), 1);
    char texte[kTailleTexteItem];
    EXPECT_EQ(GetTexteItemUTF(d, kItemEdite, texte), 1);
    EXPECT_STREQ(texte, "caf\xC3\xA9");
    EXPECT_EQ(Texte(kItemEdite), "caf\x8E");
    SetTexteItem(d, kItemBouton, "d\x8E");
    GetTexteItemCodage(d, kItemBouton, texte, kTeloCharsetUTF8);
    EXPECT_STREQ(texte, "d\xC3\xA9");

    SetTexteItem(d, kItemStatique, "abcdef");
    struct Cas {
        int16_t taille;
        const char *attendu;
    } cas[] = {{4, "abc"}, {1, ""}, {256, "abcdef"}, {1000, "abcdef"}};
    for (const Cas &c : cas) {
        char court[1000];
        memset(court, '#', sizeof court);
        EXPECT_EQ(GetTexteItemTaille(d, kItemStatique, court, c.taille), 1);
        EXPECT_STREQ(court, c.attendu) << "size " << c.taille;
    }

    DecaleTextesItems(d, kItemTexte1, kItemTexte3, "new");
    EXPECT_EQ(Texte(kItemTexte1), "b");
    EXPECT_EQ(Texte(kItemTexte1 + 1), "c");
    EXPECT_EQ(Texte(kItemTexte3), "new");
    DecaleTextesItems(d, kItemTexte3, kItemTexte1, "only");
    EXPECT_EQ(Texte(kItemTexte3), "only");
    EXPECT_EQ(Texte(kItemTexte1), "b");

    EXPECT_EQ(SetTexteItem(d, kItemUtilisateur, "nothing"), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// Shortened to the item's 180 pixels, the cut marked with "...".
TEST_F(BreItemsTest, ShortenedTexts)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    Ouvre();
    EXPECT_EQ(SetTexteItemAbrege(d, kItemStatique, std::string(300, 'x').c_str()), 1);
    const std::string abrege = Texte(kItemStatique);
    ASSERT_GT(abrege.size(), 3u);
    EXPECT_LT(abrege.size(), 100u);
    EXPECT_EQ(abrege.substr(abrege.size() - 3), "...");
    SetTexteItemAbrege(d, kItemStatique, "short");
    EXPECT_EQ(Texte(kItemStatique), "short");
}

// A long UTF-8 text stays whole in a static text; an edit text gets its
// first 255 bytes in the interface encoding.
TEST_F(BreItemsTest, LongTexts)
{
    Ouvre();
    std::string long400;
    for (int i = 0; i < 200; i++)
        long400 += "\xC3\xA9"; // 200 characters "é"
    long400 += std::string(200, 'y');
    EXPECT_EQ(SetTexteLongItem(d, kItemStatique, long400.c_str()), 1);
    CFStringRef chaine = nullptr;
    ASSERT_EQ(GetControlData(Controle(kItemStatique), 0, kControlStringTag, sizeof chaine, &chaine, nullptr), noErr);
    ASSERT_NE(chaine, nullptr);
    std::vector<char> relu(1000);
    CFStringGetCString(chaine, relu.data(), (int32_t)relu.size(), kCFStringEncodingUTF8);
    CFRelease(chaine);
    EXPECT_EQ(std::string(relu.data()), long400);

    // The edit text holds 255 Mac Roman bytes: 200 "é" and 55 "y", kept
    // as UTF-8 by the field.
    EXPECT_EQ(SetTexteLongItem(d, kItemEdite, long400.c_str()), 1);
    Handle h = TeloGetEditHText(Controle(kItemEdite));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(*h, (size_t)GetHandleSize(h)), long400.substr(0, 455));

    EXPECT_EQ(SetTexteLongItem(d, kItemBouton, "Valider \xC3\xA9"), 1);
    EXPECT_EQ(Texte(kItemBouton), "Valider \x8E");
}

// Integers start the text and are held to their type; bounded reads give
// the bound passed and name the item.
TEST_F(BreItemsTest, IntegersAndBounds)
{
    Ouvre();
    struct Cas {
        const char *texte;
        int16_t court;
        int32_t long_;
    } cas[] = {
        {"42", 42, 42},        {"12abc", 12, 12},          {"abc", 0, 0},     {"", 0, 0},
        {" -7", -7, -7},       {"99999", 32767, 99999},    {"-99999", -32768, -99999},
        {"+3 cm", 3, 3},       {"1e3", 1, 1},
    };
    for (const Cas &c : cas) {
        SetTexteItem(d, kItemEdite, c.texte);
        EXPECT_EQ(GetNombreItem(d, kItemEdite), c.court) << '"' << c.texte << '"';
        EXPECT_EQ(GetNombreItemTitre(d, kItemEdite), c.long_) << '"' << c.texte << '"';
    }
    SetTexteItem(d, kItemBouton, "-15");
    EXPECT_EQ(GetNombreItem(d, kItemBouton), -15);

    struct Borne {
        int16_t nombre, min, max, valeur, resultat, fautif;
    } bornes[] = {{5, 1, 10, 5, 1, 0}, {1, 1, 10, 1, 1, 0}, {10, 1, 10, 10, 1, 0},
                  {11, 1, 10, 10, 0, kItemEdite}, {-3, 1, 10, 1, 0, kItemEdite}};
    for (const Borne &b : bornes) {
        SetNombreItem(d, kItemEdite, b.nombre);
        int16_t valeur = -1, fautif = 0;
        EXPECT_EQ(GetNombreItemBorne(d, kItemEdite, &valeur, &fautif, b.min, b.max), b.resultat) << b.nombre;
        EXPECT_EQ(valeur, b.valeur) << b.nombre;
        EXPECT_EQ(fautif, b.fautif) << b.nombre;
        int32_t longue = -1;
        fautif = 0;
        EXPECT_EQ(GetLongItemBorne(d, kItemEdite, &longue, &fautif, b.min, b.max), b.resultat) << b.nombre;
        EXPECT_EQ(longue, b.valeur) << b.nombre;
        EXPECT_EQ(fautif, b.fautif) << b.nombre;
    }
    // A long value is read whole, past the 16-bit range.
    SetLongItem(d, kItemEdite, 44100);
    int32_t hz = 0;
    EXPECT_EQ(GetLongItemBorne(d, kItemEdite, &hz, nullptr, 1000, 384000), 1);
    EXPECT_EQ(hz, 44100);
    int16_t valeur = 0;
    SetNombreItem(d, kItemEdite, 50);
    EXPECT_EQ(GetNombreItemBorne(d, kItemEdite, &valeur, nullptr, 1, 10), 0);
    EXPECT_EQ(valeur, 10);

    SetLongItem(d, kItemEdite, 123456);
    EXPECT_EQ(Texte(kItemEdite), "123456");
    SetNombreItem(d, kItemEdite, -32768);
    EXPECT_EQ(Texte(kItemEdite), "-32768");
}

// Decimals are read with either separator from the first 30 bytes, and
// written with the separator of the interface language.
TEST_F(BreItemsTest, DecimalsAndSeparators)
{
    Ouvre();
    struct Lu {
        const char *texte;
        float valeur;
    } lus[] = {{"1,5", 1.5f}, {"2.25", 2.25f}, {".", 0.0f}, {"", 0.0f}, {"-0,75", -0.75f},
               {"abc", 0.0f}, {"nan", 0.0f},  {"1e60", FLT_MAX}};
    for (const Lu &l : lus) {
        SetTexteItem(d, kItemEdite, l.texte);
        EXPECT_EQ(GetFloatItem(d, kItemEdite), l.valeur) << '"' << l.texte << '"';
    }
    // 40 digits: only the first 30 count.
    SetTexteItem(d, kItemEdite, "1234567890123456789012345678901234567890");
    EXPECT_FLOAT_EQ(GetFloatItem(d, kItemEdite), 1.23456789e29f);

    struct Ecrit {
        int16_t langue;
        float valeur;
        const char *texte;
    } ecrits[] = {{0, 1.5f, "1,5"}, {1, 1.5f, "1.5"}, {3, -0.25f, "-0,25"}, {1, 100.0f, "100"}};
    for (const Ecrit &e : ecrits) {
        SetLangueInterface(e.langue);
        SetFloatItem(d, kItemEdite, e.valeur);
        EXPECT_EQ(Texte(kItemEdite), e.texte);
        EXPECT_FLOAT_EQ(GetFloatItem(d, kItemEdite), e.valeur) << e.texte;
    }
}

// Lengths in tenths of a millimetre shown in centimetres or inches.
TEST_F(BreItemsTest, LengthsInCentimetresAndInches)
{
    Ouvre();
    struct Cas {
        uint8_t cm;
        int16_t langue, dixiemes;
        const char *texte;
    } cas[] = {{1, 0, 254, "2,54"}, {0, 0, 254, "1"}, {1, 1, 254, "2.54"}, {0, 1, 127, "0.5"},
               {1, 0, 5, "0,05"},   {1, 0, 0, "0"}};
    for (const Cas &c : cas) {
        Prefs.IsCm = c.cm;
        SetLangueInterface(c.langue);
        SetLongueurItem(d, kItemEdite, c.dixiemes);
        EXPECT_EQ(Texte(kItemEdite), c.texte);
        EXPECT_EQ(GetLongueurItem(d, kItemEdite), c.dixiemes) << c.texte;
    }
    // Typed values: rounded to the nearest tenth, held to 16 bits.
    Prefs.IsCm = 1;
    struct Tape {
        const char *texte;
        int16_t dixiemes;
    } tapes[] = {{"1,234", 123}, {"1.236", 124}, {"1000", 32767}, {"x", 0}};
    for (const Tape &t : tapes) {
        SetTexteItem(d, kItemEdite, t.texte);
        EXPECT_EQ(GetLongueurItem(d, kItemEdite), t.dixiemes) << t.texte;
    }
}

// Note names written into an item read back as the same pitch.
TEST_F(BreItemsTest, NoteNames)
{
    Ouvre();
    for (int16_t hauteur : {24, 60, 61, 70, 108}) {
        SetNomNoteItem(d, kItemEdite, hauteur);
        EXPECT_FALSE(Texte(kItemEdite).empty());
        EXPECT_EQ(GetDegreItem(d, kItemEdite), hauteur) << Texte(kItemEdite);
    }
    SetTexteItem(d, kItemEdite, "zz");
    EXPECT_EQ(GetDegreItem(d, kItemEdite), -1);
    EXPECT_EQ(GetDegreItem(d, kItemUtilisateur), -1);
}

// The low 8 bits of the flag decide.
TEST_F(BreItemsTest, WindowHighlighting)
{
    Ouvre();
    SurligneFenetre(d, 0x101);
    EXPECT_TRUE(EstFenetreSurlignee(d));
    SurligneFenetre(d, 0x100);
    EXPECT_FALSE(EstFenetreSurlignee(d));
}

// A text that grows threefold on its way to UTF-8 ("…" is 0xC9 in Mac
// Roman, E2 80 A6 in UTF-8) is cut on a character boundary inside the
// 256-byte buffer, and nothing is written past it.
TEST_F(BreItemsTest, UTF8ReadsOfGrowingTextsStayInTheirBuffer)
{
    Ouvre();
    const std::string points(100, '\xC9');
    for (int16_t item : {kItemEdite, kItemBouton}) {
        SetTexteItem(d, item, points.c_str());
        char tampon[kTailleTexteItem + 16];
        memset(tampon, '#', sizeof tampon);
        EXPECT_EQ(GetTexteItemUTF(d, item, tampon), 1);
        const size_t n = strnlen(tampon, kTailleTexteItem);
        ASSERT_LT(n, (size_t)kTailleTexteItem) << item;
        EXPECT_EQ(n % 3, 0u) << "whole characters only";
        EXPECT_GE(n, 240u);
        for (size_t k = kTailleTexteItem; k < sizeof tampon; k++)
            EXPECT_EQ(tampon[k], '#') << k;
        EXPECT_EQ(memcmp(tampon, "\xE2\x80\xA6", 3), 0);
    }
}

}  // namespace bre_items_test
