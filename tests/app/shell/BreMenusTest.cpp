// The menu bar built from the application's own resource file: its layout
// (window menu moved into place, the removed items, the keyboard
// equivalents with and without the extended ones), the state MetAJourMenus
// gives the items without a document, the 'Lmen' map of the reduced layout,
// the modal-dialog state and its save, the shortcut labels and the window
// list; then the bar on a real X server, its first menu pulled down by a
// press on its title and closed by Escape.
#include "BreMenus.h"
#include "BreScrapAudio.h"
#include "BreDockEtat.h"
#include "PisteNumerique.h"
#include "BreCommandes.h"
#include "BreAlertes.h"
#include "BreDossiers.h"
#include "Light.h"
#include "Accessors.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "Dialogs.h"
#include "ChildProcess.h"
#include "DirtyRects.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "ModeleTestSupport.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "MenuTracking.h"
#include "PhysicalWindows.h"
#include "PlacementPortee.h"
#include "PngArtifacts.h"
#include "PixelTestSupport.h"
#include "BREPOBJ.h"
#include "Preferences.h"
#include "Resources.h"
#include "TestSupport.h"
#include "WinterSysCompositor.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string TivanePath()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    return std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
}

int16_t Key(int16_t menu, int16_t item)
{
    int16_t key = 0;
    GetItemCmd(GetMHandle(menu), item, &key);
    return key;
}

uint8_t Modifiers(int16_t menu, int16_t item)
{
    uint8_t m = 0;
    GetMenuItemModifiers(GetMHandle(menu), item, &m);
    return m;
}

// Frees the bar's menus: their event handlers' data sits in packed records
// the leak checker cannot follow.
void LibereBarre()
{
    for (int16_t id = kPremierSousMenu; id <= kDernierMenuBarre; id++) {
        MenuHandle m = GetMHandle(id);
        if (!m)
            continue;
        _DeleteMenu(id);
        DisposeMenu(m);
    }
}

bool Enabled(int16_t menu, int16_t item) { return IsMenuItemEnabled(GetMHandle(menu), item); }

std::string Text(int16_t menu, int16_t item)
{
    char texte[kMenuTextBytes];
    GetTexteItemMenu(menu, item, texte);
    return texte;
}

class BarreMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A system folder of our own, so resource files can be made here.
        const std::string sys = TestPath("sys");
        mkdir(sys.c_str(), 0700);
        setenv("WTELO", sys.c_str(), 1);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        StartPixelTests();
        InitMenus();
        SetModeDock(false); // palettes float: the window menu keeps its palette items
        ASSERT_GT(OpenResFile(TivanePath().c_str()), 0) << TivanePath();
    }
    void TearDown() override { LibereBarre(); }
    void Installe(bool etendus)
    {
        Prefs.RaccourcisEtendus = etendus;
        ASSERT_EQ(InstalleBarreMenus(), 1);
    }
};

} // namespace

TEST_F(BarreMenus, BarLayoutAndWindowMenuPlacement)
{
    Installe(false);
    for (int16_t id = kPremierMenuBarre; id <= kDernierMenuBarre; id++)
        EXPECT_NE(GetMHandle(id), nullptr) << id;
    for (int16_t id = kPremierSousMenu; id <= kDernierSousMenu; id++)
        EXPECT_NE(GetMHandle(id), nullptr) << id;
    EXPECT_EQ(GetGestionnaireMenu(), &GestionnaireMenu);

    // Item 10 of the settings menu and items 12 to 18 of the web menu go;
    // the settings menu does not end on the separator that stood above.
    // The web menu's selected-tune search, placed after those, stays last.
    EXPECT_EQ(CountMItems(GetMHandle(kMenuReglages)), 8);
    EXPECT_EQ(Text(kMenuReglages, 8), "Digital Input Settings...");
    EXPECT_EQ(CountMItems(GetMHandle(142)), 13);
    EXPECT_EQ(Text(142, 11), "Users' Forum");
    EXPECT_EQ(Text(142, 12), "-");
    EXPECT_EQ(Text(142, 13), "Search the Web for the Selected Tune");

    // The window menu: 44 places; each palette position carries the
    // palette's item, unlisted places are disabled separators, and moved
    // items keep their keys and submenus.
    MenuHandle fenetres = GetMHandle(kMenuFenetres);
    ASSERT_EQ(CountMItems(fenetres), 44);
    // Each palette's place names that palette.
    const std::pair<int16_t, const char *> places[] = {
        {7, "Jukebox"},     {9, "Palette Launcher"}, {10, "Edit Tools"}, {11, "Transport"},
        {13, "Menu Commands"}, {16, "Rests"},     {17, "Note Values"},  {18, "Accidentals"},
        {23, "Gregorian"},  {24, "Tablature"},    {28, "Dynamics"},     {33, "Clefs"},
        {37, "User Palette"}, {39, "VU Meters"}, {41, "Singing"},      {15, "-"},
        {27, "-"},          {42, "-"},            {43, "-"},
    };
    for (const auto &p : places) {
        EXPECT_EQ(Text(kMenuFenetres, p.first), p.second) << p.first;
        EXPECT_EQ(Enabled(kMenuFenetres, p.first), strcmp(p.second, "-") != 0) << p.first;
    }
    EXPECT_EQ(Key(kMenuFenetres, 7), 'J');
    int16_t sousMenu = 0;
    GetMenuItemHierarchicalID(fenetres, 38, &sousMenu);
    EXPECT_EQ(sousMenu, 143);
    EXPECT_EQ(IdPaletteItemMenu(10), 6000);
    EXPECT_EQ(IdPaletteItemMenu(42), 6033);
    EXPECT_EQ(IdPaletteItemMenu(15), -1);
}

// The shortcut table lists each item once: a repeated entry would give one
// item two keys and leave another without.
// An appended item keeps its text whole: a leading character that an item
// text would read as a command (disable, key, style, mark) stays text.
TEST(AjoutItemsMenu, ItemTextsAreNeverReadAsCommands)
{
    MenuHandle m = NewMenu(300, "");
    ASSERT_NE(m, nullptr);
    const char *textes[] = {"(greyed?", "/music/score.zel", "<B bold", "!x mark", "a;b", "plain"};
    for (const char *t : textes)
        AjouteItemMenu(m, t, false);
    ASSERT_EQ(CountMItems(m), 6);
    for (int16_t i = 1; i <= 6; i++) {
        char texte[256] = {0};
        GetItemUTF(m, i, texte);
        EXPECT_STREQ(texte, textes[i - 1]);
        EXPECT_TRUE(IsMenuItemEnabled(m, i)) << i;
        int16_t cle = 0;
        GetItemCmd(m, i, &cle);
        EXPECT_EQ(cle, 0) << i;
    }
    DisposeMenu(m);
}

TEST(RaccourcisMenus, EveryItemOnceAndEndedByMinusOne)
{
    std::set<std::pair<int16_t, int16_t>> vus;
    int n = 0;
    for (const RaccourciMenu *r = RaccourcisMenus; r->menu != -1; r++, n++)
        EXPECT_TRUE(vus.insert({r->menu, r->item}).second) << r->menu << "/" << r->item;
    EXPECT_EQ(n, kNbRaccourcisMenus);
}

TEST_F(BarreMenus, ExtendedShortcutsOnlyWhenTheyAreAllowed)
{
    struct Cas {
        int16_t menu, item;
        int16_t cleSans, cleAvec; // key with the extended shortcuts off, then on
        uint8_t modifiers;        // with them on
    } cas[] = {
        {1001, 6, 'S', 'S', 0},      // plain
        {1001, 7, 0, 'S', kMenuShiftModifier},
        {1000, 3, 0, 'F', kMenuOptionModifier},
        {134, 12, 0, '0', kMenuShiftModifier},
        {1001, 24, 'Q', 'Q', 0},     // quit, given after the table
        {147, 1, '*', '*', 0},
    };
    Installe(false);
    for (const Cas &c : cas)
        EXPECT_EQ(Key(c.menu, c.item), c.cleSans) << c.menu << "/" << c.item;
    Installe(true);
    for (const Cas &c : cas) {
        EXPECT_EQ(Key(c.menu, c.item), c.cleAvec) << c.menu << "/" << c.item;
        EXPECT_EQ(Modifiers(c.menu, c.item), c.modifiers) << c.menu << "/" << c.item;
    }
}

TEST_F(BarreMenus, WithoutADocumentOnlyTheFileCommandsStayOn)
{
    Installe(false);
    // Start from the opposite of what is expected, so each item must move.
    for (int16_t item : {1, 2, 20})
        DisableItem(GetMHandle(kMenuFichier), item);
    for (int16_t item : {13, 17, 18, 21, 22})
        EnableItem(GetMHandle(kMenuFichier), item);
    for (int16_t id : {1002, 1003, 1004, 1007})
        EnableItem(GetMHandle(id), 0);

    MetAJourMenus();
    for (int16_t item : {1, 2, 20})
        EXPECT_TRUE(Enabled(kMenuFichier, item)) << item;
    for (int16_t item : {13, 17, 18, 21, 22})
        EXPECT_FALSE(Enabled(kMenuFichier, item)) << item;
    for (int16_t id : {1002, 1003, 1004, 1007})
        EXPECT_FALSE(Enabled(id, 0)) << id;
    EXPECT_TRUE(Enabled(kMenuFenetres, 0));
    EXPECT_FALSE(Enabled(kMenuFenetres, 2));
    // Nothing is listed: the window menu ends with its last place.
    EXPECT_EQ(CountMItems(GetMHandle(kMenuFenetres)), 43);
    // No group shows empty: the separators that would close one have no
    // text (the Menu Manager gives them no room), the others stay.
    std::string vus;
    for (int16_t i = 1; i <= 43; i++) {
        const std::string t = Text(kMenuFenetres, i);
        if (!t.empty())
            vus += t == "-" ? '-' : 'x';
    }
    EXPECT_EQ(vus.find("--"), std::string::npos) << vus;
    EXPECT_NE(vus.front(), '-') << vus;
    EXPECT_NE(vus.back(), '-') << vus;
    EXPECT_EQ(Text(kMenuFenetres, 25), "-");
    EXPECT_EQ(Text(kMenuFenetres, 26), "");
    EXPECT_EQ(Text(kMenuFenetres, 27), "");
    // Palettes that cannot be built here are offered greyed.
    EXPECT_FALSE(Enabled(kMenuFenetres, 18));
}

// In the reduced layout a menu's 'Lmen' names the logical item at each
// position: a logical item placed elsewhere is reached there, and one the
// map leaves out is never touched.
int16_t AccepteFichierLight(int16_t, int16_t, const char *) { return 1; }

TEST_F(BarreMenus, LogicalItemsGoThroughTheMenuMap)
{
    Installe(false);
    const std::string installation = TestPath("install/");
    mkdir(installation.c_str(), 0700);
    mkdir((installation + "Rsrc").c_str(), 0700);
    const std::string chemin = installation + "Rsrc/light.rsr";
    CreateResFile(chemin.c_str());
    const int16_t carte = OpenResFile(chemin.c_str());
    ASSERT_GT(carte, 0);
    UseResFile(carte);
    // File menu: position 3 holds logical 13, logical 17 is not listed,
    // every other position holds itself.
    std::vector<unsigned char> octets = {0, 24};
    for (int p = 1; p <= 24; p++) {
        const int logique = p == 3 ? 13 : p == 13 ? 99 : p == 17 ? 98 : p;
        octets.push_back(0);
        octets.push_back((unsigned char)logique);
    }
    Handle h = NewHandle((Size)octets.size());
    ASSERT_NE(h, nullptr);
    memcpy(*h, octets.data(), octets.size());
    AddResource(h, TELO_FOURCC('L', 'm', 'e', 'n'), kMenuFichier, "");
    ASSERT_EQ(ResError(), noErr);
    UpdateResFile(carte);
    CloseResFile(carte);
    FixeDossierInstallation(installation.c_str());
    SetProcReponseAlerte(AccepteFichierLight);
    ChargeRessourcesLight();
    SetProcReponseAlerte(nullptr);
    ASSERT_EQ(GetModeLight(), 1);

    MenuHandle fichier = GetMHandle(kMenuFichier);
    EnableItem(fichier, 3);
    EnableItem(fichier, 13);
    EnableItem(fichier, 17);
    MetAJourMenus(); // disables logical 13 and 17 without a document
    EXPECT_FALSE(Enabled(kMenuFichier, 3)) << "logical 13 lives at position 3";
    EXPECT_TRUE(Enabled(kMenuFichier, 13)) << "position 13 holds an item the bar does not know";
    EXPECT_TRUE(Enabled(kMenuFichier, 17)) << "logical 17 is not in the map";
    ActiveItemMenuLogique(kMenuFichier, 0, 17);
    EXPECT_TRUE(Enabled(kMenuFichier, 17));
    ActiveItemsMenu(kMenuFichier, 1, 13, 17, -1);
    EXPECT_TRUE(Enabled(kMenuFichier, 3));
    QuitteModeLight();
    EXPECT_EQ(GetItemPhysique(kMenuFichier, 13), 13) << "outside the reduced layout an item is its position";
}

TEST_F(BarreMenus, ModalDialogStateAndItsRestore)
{
    Installe(false);
    MetAJourMenus();
    uint32_t masques[kNbMenusBarre];
    SauveEtatMenus(masques);
    EXPECT_EQ(masques[kMenuFichier - kPremierMenuBarre] & 0x7, 0x7u) << "the menu, New and Open";
    EXPECT_EQ(masques[kMenuEdition - kPremierMenuBarre] & 1, 0u);
    for (int16_t item : {1, 5, 6, 8, 10, 16})
        EXPECT_FALSE(Enabled(144, item)) << "no document, no digital track: item " << item;

    PrepareMenusDialogueModal(true, false, false);
    for (int16_t id = kPremierMenuBarre; id <= kDernierMenuBarre; id++)
        EXPECT_EQ(Enabled(id, 0), id == kMenuAide || id == kMenuEdition) << id;
    for (int16_t item = 1; item <= CountMItems(GetMHandle(kMenuEdition)); item++) {
        const bool attendu = item == 11 || item == 12 || item == 13;
        EXPECT_EQ(Enabled(kMenuEdition, item), attendu) << item;
    }
    PrepareMenusDialogueModal(false, true, true);
    EXPECT_TRUE(Enabled(kMenuFichier, 0));
    for (int16_t item = 1; item <= 24; item++)
        EXPECT_EQ(Enabled(kMenuFichier, item), item == 20 || item == 21 || item == 22) << item;
    for (int16_t item = 1; item <= 14; item++)
        EXPECT_EQ(Enabled(kMenuPartition, item), item == 12 || item == 13) << item;
    EXPECT_EQ(DemandeQuitter(), 1) << "the file menu is on: the quit goes ahead";
    DisableItem(GetMHandle(kMenuFichier), 0);
    EXPECT_EQ(DemandeQuitter(), 0) << "a modal state refuses the quit";

    RestaureEtatMenus(masques);
    EXPECT_TRUE(Enabled(kMenuFichier, 0));
    EXPECT_TRUE(Enabled(kMenuFichier, 1));
    EXPECT_EQ(Enabled(kMenuFichier, 22), (masques[kMenuFichier - kPremierMenuBarre] >> 22 & 1) != 0)
        << "an item the dialog turned on goes back to its saved state";
    EXPECT_FALSE(Enabled(kMenuEdition, 0)) << "a menu off before the dialog stays off";
    EXPECT_TRUE(Enabled(kMenuFenetres, 43)) << "positions past 31 are all enabled";
    uint32_t apres[kNbMenusBarre];
    SauveEtatMenus(apres);
    for (int i = 0; i < kNbMenusBarre; i++)
        EXPECT_EQ(apres[i], masques[i]) << "menu " << kPremierMenuBarre + i;
}

TEST_F(BarreMenus, ShortcutLabels)
{
    char libelle[kTailleLibelleRaccourci] = "unchanged";
    char texte[kMenuTextBytes] = "";
    // Entry 0 is 147/1 "*", entry 25 the first shift entry (134/12 "0"),
    // entry 58 an option entry (1012/4 "-").
    EXPECT_EQ(TexteRaccourciMenu(0, libelle, texte), 0) << "no bar yet";
    Installe(false);
    EXPECT_EQ(TexteRaccourciMenu(0, libelle, texte), 1);
    EXPECT_STREQ(libelle, "Ctrl+*");
    EXPECT_EQ(std::string(texte), Text(147, 1));
    strcpy(libelle, "unchanged");
    EXPECT_EQ(TexteRaccourciMenu(25, libelle, texte), 1);
    EXPECT_STREQ(libelle, "unchanged") << "shift entries have no label while they are off";
    Prefs.RaccourcisEtendus = 1;
    EXPECT_EQ(TexteRaccourciMenu(25, libelle, texte), 1);
    EXPECT_STREQ(libelle, "Ctrl+Shift+0");
    EXPECT_EQ(TexteRaccourciMenu(58, libelle, texte), 1);
    EXPECT_STREQ(libelle, "Ctrl+Alt+-");
    EXPECT_EQ(TexteRaccourciMenu(kNbRaccourcisMenus, libelle, texte), 0);
}

TEST(NettoieNomMenu, CommandCharactersBecomeSpaces)
{
    const std::pair<const char *, const char *> cas[] = {
        {"a(b;c", "a b c"},
        {"!x-y/z<w>", " x y z w "},
        {"Sonate op. 3", "Sonate op. 3"},
        {"", ""},
    };
    for (const auto &c : cas) {
        char texte[64];
        strcpy(texte, c.first);
        NettoieNomMenu(texte);
        EXPECT_STREQ(texte, c.second) << c.first;
    }
}

// ---------------------------------------------------------------------------
// The window list, with documents of this test's own behind the windows.

namespace {

const int kNbDocs = 10;
SDoc *gDocs[kNbDocs];
WindowPtr gFenetres[kNbDocs];

// A document window as the window list knows it: a dialog with one user
// item, registered with its document and its number.
WindowPtr OuvreFenetreTest(SDoc *doc, int i)
{
    static const uint8_t kItems[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Handle items = NewHandle(sizeof kItems);
    if (!items)
        return nullptr;
    memcpy(*items, kItems, sizeof kItems);
    const Rect r = {40, 40, 200, 300};
    doc->dialogue = NewDialog(nullptr, &r, "w", true, 0, (WindowPtr)-1, false, 0, items);
    if (!doc->dialogue)
        return nullptr;
    doc->numeroFenetre = i < 9 ? (uint16_t)('1' + i) : (uint16_t)kPasDeNumeroFenetre;
    AjouteFenetre(kFenetreDocument, "", true)->document = doc;
    return GetDialogWindow(doc->dialogue);
}

void FermeFenetreTest(SDoc *doc)
{
    RetireFenetreDocument(doc);
    DisposeDialog(doc->dialogue);
    doc->dialogue = nullptr;
}

} // namespace

TEST_F(BarreMenus, WindowListNamesAndNumbers)
{
    InitWindows();
    Installe(false);
    static SDoc docs[kNbDocs];
    for (int i = 0; i < kNbDocs; i++) {
        gDocs[i] = &docs[i];
        snprintf(docs[i].titre, sizeof docs[i].titre, i == 0 ? "a(b;c" : "Score %d", i + 1);
        if (i == 1) // 400 bytes of two-byte characters: cut whole, never mid-character
            for (int k = 0; k < 200; k++)
                strcpy(docs[i].titre + 2 * k, "\xC3\xA9");
        gFenetres[i] = OuvreFenetreTest(&docs[i], i);
        ASSERT_NE(gFenetres[i], nullptr);
    }
    EXPECT_EQ(GetNumeroFenetreLibre(), -1) << "nine numbers, all taken";
    EXPECT_EQ(GetDocumentParNumero('4'), gDocs[3]);

    MetAJourMenus();
    // Front to back: the last window opened comes first.
    MenuHandle m = GetMHandle(kMenuFenetres);
    ASSERT_EQ(CountMItems(m), 43 + kNbDocs);
    for (int n = 0; n < kNbDocs; n++) {
        const int i = kNbDocs - 1 - n;
        EXPECT_EQ(FenetreListeeN((int16_t)n), gFenetres[i]);
        std::string attendu = i == 0 ? "a b c" : "Score " + std::to_string(i + 1);
        if (i == 1)
            for (attendu.clear(); attendu.size() < 254;)
                attendu += "\xC3\xA9";
        EXPECT_EQ(Text(kMenuFenetres, (int16_t)(44 + n)), attendu);
        EXPECT_EQ(Key(kMenuFenetres, (int16_t)(44 + n)), i < 9 ? '1' + i : 0) << attendu;
    }
    EXPECT_EQ(FenetreListeeN(kNbDocs), nullptr);

    // Closing windows shortens the list.
    for (int i = 1; i < kNbDocs; i++) {
        FermeFenetreTest(&docs[i]);
        gFenetres[i] = nullptr;
    }
    EXPECT_EQ(GetNumeroFenetreLibre(), '2');
    MetAJourMenus();
    EXPECT_EQ(CountMItems(m), 44);
    EXPECT_EQ(Text(kMenuFenetres, 44), "a b c");
}

// ---------------------------------------------------------------------------
// A score document in front: what its pane, the last command and the
// digital tracks decide.

namespace {

bool gSelectionPiste;
std::set<int16_t> gCommandesPiste;

bool Checked(int16_t menu, int16_t item)
{
    int16_t mark = 0;
    GetItemMark(GetMHandle(menu), item, &mark);
    return mark == kMenuCheckMark;
}

} // namespace

// The command dispatcher's entry (its header's menu names clash with the bar's).
void ExecuteChoixMenu(int32_t choix);

Boolean IsSelectionSurPisteNumerique(PartitionHdl) { return gSelectionPiste; }
Boolean IsCommandePistePossible(SDoc *, int16_t item) { return gCommandesPiste.count(item) != 0; }

TEST_F(BarreMenus, AScoreInFrontDecidesRepeatPaneModeAndTrackItems)
{
    InitWindows();
    Installe(false);
    static SDoc doc;
    doc = SDoc{};
    snprintf(doc.titre, sizeof doc.titre, "Score");
    Handle score = NewHandleClear((Size)sizeof(Partition));
    ASSERT_NE(score, nullptr);
    doc.partitionCourante = (PartitionHdl)score;
    ASSERT_NE(OuvreFenetreTest(&doc, 0), nullptr);

    // The repeat item keeps its text until a command is chosen, then
    // names it: "menu title>item text".
    const std::string avant = Text(kMenuEdition, 3);
    MetAJourMenus();
    EXPECT_EQ(Text(kMenuEdition, 3), avant);
    char titre[kMenuTextBytes];
    GetTitreMenu(kMenuOptions, titre);
    const std::string commande = std::string(titre) + ">" + Text(kMenuOptions, 4);
    ExecuteChoixMenu((kMenuOptions << 16) | 4);
    MetAJourMenus();
    EXPECT_EQ(Text(kMenuEdition, 3), commande);
    EXPECT_TRUE(Enabled(kMenuEdition, 3));

    // The pane's display mode is a radio group of positions 5 to 8.
    for (int16_t mode = 0; mode < 4; mode++) {
        (*doc.partitionCourante)->modeAffichage = (uint32_t)mode;
        MetAJourMenus();
        for (int16_t p = 5; p <= 8; p++)
            EXPECT_EQ(Checked(150, p), p == 5 + mode) << "mode " << mode << " position " << p;
    }
    (*doc.partitionCourante)->modeAffichage = 0;

    // Staves > Show Staff Names is checked while the pane shows them.
    MetAJourMenus();
    EXPECT_TRUE(Checked(kMenuPortees, 30));
    SetAffichageNomsPortees(&doc, false);
    MetAJourMenus();
    EXPECT_FALSE(Checked(kMenuPortees, 30));
    SetAffichageNomsPortees(&doc, true);

    // Digital-track items, every command of the menu (Normalize, Stop
    // Following, Fade Out and Reverse too): off without a track selection;
    // with one, 1 to 3 on and the others as the track allows.
    const int16_t kItemsPiste[] = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16};
    struct Cas {
        bool selection;
        std::set<int16_t> possibles, attendus;
    };
    const Cas cas[] = {
        {false, {5, 7, 12}, {}},
        {true, {}, {1, 2, 3}},
        {true, {6, 7, 10, 12, 16}, {1, 2, 3, 6, 7, 10, 12, 16}},
    };
    for (const Cas &c : cas) {
        gSelectionPiste = c.selection;
        gCommandesPiste = c.possibles;
        MetAJourMenus();
        for (int16_t item : kItemsPiste)
            EXPECT_EQ(Enabled(144, item), c.attendus.count(item) != 0)
                << "selection " << c.selection << " item " << item;
    }
    gSelectionPiste = false;
    gCommandesPiste.clear();

    // A score without chord diagrams: the diagram commands stay off; the
    // follow-playback check follows the view.
    EXPECT_FALSE(Enabled(kMenuPartition, 14));
    EXPECT_FALSE(Enabled(135, 2));
    EXPECT_FALSE(Enabled(kMenuInstruments, 9));
    EXPECT_FALSE(Checked(kMenuPartition, 12));

    FermeFenetreTest(&doc);
    DisposeHandle(score);
}

// A command with no routine behind it is greyed (Staves > Instrument...,
// built, is not): Help > Users' Forum while the forum's address (the
// "UsersForumPage" setting) is empty, and menu 142's maker's pages, whose
// addresses are not known. A forum address set turns its items on.
TEST_F(BarreMenus, CommandsWithNothingBehindThemAreGreyed)
{
    InitWindows();
    Installe(false);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    ASSERT_NE(partition, nullptr);
    doc->partitionCourante = partition;
    snprintf(doc->titre, sizeof doc->titre, "Score");
    ASSERT_NE(OuvreFenetreTest(doc, 0), nullptr);
    Prefs.PageForumUtilisateurs[0] = 0;
    MetAJourMenus();
    EXPECT_TRUE(Enabled(kMenuPortees, 33)) << "the staff is a note staff";
    EXPECT_TRUE(Enabled(kMenuPortees, 11)) << "Instrument... opens the instrument dialog on the note staff";
    EXPECT_FALSE(Enabled(kMenuAide, 11)) << "the forum has no address";
    for (int16_t item : {2, 3, 4, 5, 11})
        EXPECT_FALSE(Enabled(142, item)) << "menu 142 item " << item;
    EXPECT_TRUE(Enabled(kMenuAide, 12)) << "the support mail stays";
    // Edit > Paste: off with nothing copied, on once the audio clipboard
    // holds a copy of a digital track's samples.
    EXPECT_FALSE(Enabled(kMenuEdition, 13)) << "nothing to paste";
    ViderScrapAudio();
    MetAJourMenus();
    EXPECT_TRUE(Enabled(kMenuEdition, 13)) << "copied audio can be pasted";
    snprintf(Prefs.PageForumUtilisateurs, sizeof Prefs.PageForumUtilisateurs, "forum.example.org");
    MetAJourMenus();
    EXPECT_TRUE(Enabled(kMenuAide, 11));
    EXPECT_TRUE(Enabled(142, 11));
    EXPECT_FALSE(Enabled(142, 2));
    Prefs.PageForumUtilisateurs[0] = 0;
    FermeFenetreTest(doc);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// ---------------------------------------------------------------------------
// On a real X server.

namespace {

bool gMenuOuvert;
ChildProcess *gEchap;

// Runs while a menu is tracked: once menu 1000's pane is up, Escape.
void SurveilleMenu(void)
{
    MenuHandle pomme = GetMHandle(kMenuPomme);
    if (gMenuOuvert || !pomme || !(*pomme)->paneWindow)
        return;
    gMenuOuvert = true;
    gEchap->Start("xdotool", {"xdotool", "key", "Escape"});
}

} // namespace

TEST(BarreMenusAffichee, BarBandAndTheFirstMenuPullsDown)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start()); // room for the whole main window, so it can be read back
    UsePrivateFontConfig();
    TeloGetFontList();
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    teloSettings.windowShadow = 1; // the bar gets a port of its own, composited over the frame
    OpenFocusedMainWindow();
    InitWindows();
    InitMenus();
    ASSERT_GT(OpenResFile(TivanePath().c_str()), 0);
    // The bar along the top of the main window, as the start-up places it.
    MBarHeight = 20;
    SystemDependantUpdateAll(); // sizes the bar's port to the band
    ASSERT_EQ(InstalleBarreMenus(), 1);
    MetAJourMenus();

    MenuHandle pomme = GetMHandle(kMenuPomme);
    ASSERT_NE(pomme, nullptr);
    const Rect titre = (*pomme)->titleRect;
    ASSERT_GT(titre.right, titre.left);
    // The titles lie along the bar's light band, in dark letters.
    SystemDependantUpdateAll();
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    WritePngArtifact("menu-bar", image.width, image.height, image.rgb);
    EXPECT_EQ(titre.top, 0);
    EXPECT_EQ(titre.bottom, MBarHeight);
    int clairs = 0;
    for (int y = titre.top; y < titre.bottom; y++)
        for (int h = titre.left; h < titre.right; h++) {
            const uint8_t *p = image.At(h, y);
            clairs += p[0] + p[1] + p[2] > 3 * 160;
        }
    EXPECT_GT(clairs, (titre.right - titre.left) * MBarHeight / 2);
    int sombres = 0;
    for (int y = titre.top; y < titre.bottom - 2; y++)
        for (int h = titre.left; h < titre.right; h++) {
            const uint8_t *p = image.At(h, y);
            sombres += p[0] + p[1] + p[2] < 3 * 80;
        }
    EXPECT_GT(sombres, 10) << "the first title's text";

    const std::string fenetre = std::to_string(MainWindowId());
    const std::string h = std::to_string((titre.left + titre.right) / 2);
    const std::string v = std::to_string((titre.top + titre.bottom) / 2);
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", fenetre, h, v, "mousedown", "1"}));
    ASSERT_TRUE(PumpUntil([] {
        EventRecord e;
        while (GetNextEvent(mDownMask, &e, 0))
            ;
        return WinterSysGetMouseButton() == 1;
    }));
    Point ou;
    ou.h = (int16_t)((titre.left + titre.right) / 2);
    ou.v = (int16_t)((titre.top + titre.bottom) / 2);
    ASSERT_EQ(telo_find_menu_bar(ou), pomme);

    ChildProcess echap;
    gEchap = &echap;
    TeloMenuHookProc avant = MenuHook;
    MenuHook = SurveilleMenu;
    const int32_t choix = MenuSelect(ou);
    MenuHook = avant;
    EXPECT_TRUE(gMenuOuvert) << "menu 1000 was pulled down";
    EXPECT_EQ(choix, 0) << "Escape chooses nothing";
    EXPECT_EQ((*pomme)->paneWindow, nullptr) << "and closes the menu";
    EXPECT_FALSE(TeloIsMenuOpen());
    EXPECT_EQ(echap.Wait(5000), 0);
    RunXdotool({"mouseup", "1"});
    LibereBarre();
}
