// Menu command dispatch: which operation, undo action and modified flag
// each menu item gives, the commands that need a document, the last-command
// and repeat rules, the window list of menu 1006, zoom and page fitting.
#include "Accessors.h"
#include "BreAlertes.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlbum.h"
#include "BreCommandes.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "BreAutresFormats.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreDocument.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreModelesPortees.h"
#include "Events.h"
#include "BreDialogueRenvois.h"
#include "BreEditSelection.h"
#include "BreFenetre.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "ScrapTestSupport.h"
#include "MenuItems.h"
#include "Preferences.h"
#include "Menus.h"
#include "Resources.h"
#include "OuvreSauveTestSupport.h"
#include "Paths.h"
#include "FenetresDocumentTestSupport.h"
#include "BreDockEtat.h"
#include "KitAnglaisTestSupport.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <vector>

// The menu module's header clashes with this one's menu numbers.
Boolean MetAJourMenuHistoriqueUndo(SDoc *doc);

namespace bre_commandes_test {

namespace {

// An application string as the reports show it, or its placeholder.
std::string TexteChaineApp(int16_t n)
{
    const char *t = GetChaineApp(n);
    return t && t[0] ? std::string(t) : "#STRVRAC " + std::to_string(n);
}

class Commandes : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        memset(&DerniereCommande, 0, sizeof DerniereCommande);
    }
};

// Whole UTF-8 sequences only.
bool UTF8Valide(const char *texte)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(texte);
    while (*p) {
        int n = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
        if (n == 0)
            return false;
        for (int i = 1; i < n; i++)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += n;
    }
    return true;
}

int32_t Choix(int16_t menu, int16_t item) { return ((int32_t)menu << 16) | (uint16_t)item; }

// Help > Write to Support opens the support mail composer (cancelled
// here), which leaves the document alone and rewrites Internet.cfg.
TEST_F(Commandes, WriteToSupportOpensTheComposer)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentFenetreTest("x");
    const int16_t undoAvant = GetActionDerniereUnit(doc);
    DeleteFichierPrefs("Internet.cfg");
    SetChoixDialogueForce(2, 0);
    DoMenuCommand(1011, 12);
    FILE *internet = OuvreFichierPrefs("Internet.cfg", "r");
    ASSERT_NE(internet, nullptr);
    fclose(internet);
    EXPECT_EQ(GetActionDerniereUnit(doc), undoAvant);
    EXPECT_FALSE(doc->modifie);
}

// Edit > Select > a kind of dynamics: the objects of that kind alone are
// selected, the range gives way to its start, and the copy commands see
// the selected objects.
TEST_F(Commandes, SelectingOneKindOfDynamicsSelectsThoseAlone)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    PorteeHdl p = (*s)->portees[0];
    for (int32_t genre : {3, 22}) {
        DynamiquePortee d;
        InitObjetNuance(&d, genre);
        d.debut = 0;
        d.fin = 40320;
        ASSERT_GE(AjouteNuancePortee(p, &d), 0);
    }
    (*s)->selection = LongRect{80640, 161280, 0, 0};
    EXPECT_FALSE(IsSelectionObjetsMode(s, 0x0040)) << "nothing in the range";

    DoMenuCommand(138, 6); // tempo marks
    EXPECT_EQ(GetDynamiquePortee(p, 0)->selectionne, 0);
    EXPECT_EQ(GetDynamiquePortee(p, 1)->selectionne, 1);
    EXPECT_EQ((*s)->selection.right, (*s)->selection.left) << "an insertion point";
    EXPECT_TRUE(IsSelectionObjetsMode(s, 0x0040));
    EXPECT_FALSE(IsSelectionObjetsMode(s, 0x0080));

    DoMenuCommand(138, 4); // hairpins and levels
    EXPECT_EQ(GetDynamiquePortee(p, 0)->selectionne, 1);
    EXPECT_EQ(GetDynamiquePortee(p, 1)->selectionne, 0);
    DoMenuCommand(138, 1); // graphic objects: the dynamics go
    EXPECT_FALSE(IsSelectionObjetsMode(s, 0x0040));
}

// The window background menu: "Default" is the plain colour, Background 1
// to 7 the patterns of those numbers; the choice is a preference, the
// document stays unmodified.
TEST_F(Commandes, WindowBackgroundItemsSetTheBackgroundPreference)
{
    SDoc *doc = DocumentFenetreTest("x");
    const int16_t avant = Prefs.idPictFondDocument;
    const struct {
        int16_t item, id;
    } suite[] = {{5, 3}, {3, 1}, {9, 7}, {1, 0}};
    for (const auto &c : suite) {
        DoMenuCommand(149, c.item);
        EXPECT_EQ(Prefs.idPictFondDocument, c.id) << c.item;
    }
    EXPECT_FALSE(doc->modifie);
    Prefs.idPictFondDocument = avant;
}

// Staff Groups > Show Braces and Show Brackets switch the score's display
// option word (braces clear brackets, brackets leave braces); Score Options
// > Compact Layout toggles the option its check mark shows, under undo 193.
TEST_F(Commandes, BraceBracketAndScoreOptionItemsToggleTheScoreDisplayOptions)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->optionAffichage2 = 0;
    const struct {
        int16_t item;
        uint16_t options;
    } suite[] = {{4, 1}, {5, 3}, {4, 0}, {5, 2}, {4, 1}, {5, 3}, {5, 1}};
    for (const auto &c : suite) {
        doc->modifie = 0;
        DoMenuCommand(139, c.item);
        EXPECT_EQ((*s)->optionAffichage2, c.options) << c.item;
        EXPECT_NE(doc->modifie, 0);
    }

    (*s)->optionsAffichage[0] = 0;
    DoMenuCommand(162, 1);
    EXPECT_EQ((*s)->optionsAffichage[0], 1);
    EXPECT_EQ(GetActionDerniereUnit(doc), 193);
    DoMenuCommand(162, 1);
    EXPECT_EQ((*s)->optionsAffichage[0], 0);
}

// The edit commands run the real selection routines: each opens its undo
// action and changes the score as the routine does.
TEST_F(Commandes, EditCommandsChangeTheScoreUnderTheirUndoActions)
{
    struct Cas {
        int16_t menu, item;
        int16_t undo;  // 0: none opened
        bool modifie;
        int32_t nbElements; // on the first staff afterwards
    };
    // The test score: C, D (quarters), E (half), F (whole), the range
    // covering C and D.
    const Cas cas[] = {
        {1002, 12, 0, false, 4},   // copy
        {1002, 11, 4, true, 3},    // cut: E, F, a blank completing the last bar
        {1002, 15, 6, true, 3},    // clear
        {1002, 13, 5, true, 5},    // paste of what the copy put, after the clear
        {1002, 14, 35, true, 6},   // paste into: inserted
        {130, 3, 26, true, 4},     // beam
        {130, 4, 26, true, 4},     // unbeam
        {132, 6, 138, true, 3},    // one rest for the half bar
        {132, 9, 145, true, 4},    // remove marks
        {132, 11, 204, true, 4},   // reset level
        {133, 1, 97, true, 4},     // retrograde
        {129, 3, 165, true, 4},    // a step up
        {129, 4, 166, true, 4},    // a step down
        {130, 5, 143, true, 4},    // stems up
        {130, 7, 143, true, 4},    // stems down
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.menu * 100 + c.item);
        SDoc *doc = DocumentFenetreTest("x");
        PartitionHdl s = doc->partitionCourante;
        (*s)->modePlage = 1;
        (*s)->selection = LongRect{0, 80640, 0, 0};
        ZeroScrap();
        CopieSelection(s);
        (*s)->selection = LongRect{0, 80640, 0, 0};
        const int16_t undoAvant = GetActionDerniereUnit(doc);
        DoMenuCommand(c.menu, c.item);
        EXPECT_EQ(GetActionDerniereUnit(doc), c.undo ? c.undo : undoAvant);
        EXPECT_EQ(doc->modifie != 0, c.modifie);
        EXPECT_EQ((*(*s)->portees[0])->nbElements, c.nbElements);
        EXPECT_FALSE(ScrapEntry(kTypeScrapSelc).empty());
    }
}

TEST_F(Commandes, UndoAfterCutBringsTheNotesBackAndPasteUsesWhatTheCutCopied)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 80640, 0, 0};
    DoMenuCommand(1002, 11);
    s = doc->partitionCourante;
    ASSERT_EQ(((EltPortee *)*(*(*s)->portees[0])->elements)[0].hauteur, 64);
    DoMenuCommand(1002, kItemAnnuler);
    s = doc->partitionCourante;
    PorteeHdl p = (*s)->portees[0];
    ASSERT_EQ((*p)->nbElements, 4);
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[0].hauteur, 60);
    // Pasted at the half note: C and D go in before it.
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{80640, 80641, 0, 0};
    DoMenuCommand(1002, 13);
    p = (*doc->partitionCourante)->portees[0];
    std::vector<int> hauteurs;
    for (int32_t i = 0; i < (*p)->nbElements && i < 5; i++)
        hauteurs.push_back(((EltPortee *)*(*p)->elements)[i].hauteur);
    EXPECT_EQ(hauteurs, (std::vector<int>{60, 62, 60, 62, 64}));
}

// The undo-history submenu lists the document's units; choosing one undoes
// back to it, and the redo side of the rebuilt menu takes it forward again.
// The installed menus read as the Menu Manager shows them: the Language
// menu names each language in its own letters, and no item of the bar's
// menus or their submenus shows UTF-8 bytes read as Mac Roman (the "\xE2\x88\x9A"
// that a lead byte 0xC3 becomes).
TEST_F(Commandes, InstalledMenusShowTheirAccentedLettersAsStored)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitMenus();
    auto texte = [](MenuHandle m, int16_t i) {
        char t[512];
        GetItemUTF(m, i, t);
        return std::string(t);
    };
    MenuHandle langues = _GetMenu(127);
    ASSERT_NE(langues, nullptr);
    EXPECT_EQ(texte(langues, 1), "Fran\xC3\xA7" "ais");
    EXPECT_EQ(texte(langues, 4), "Espa\xC3\xB1ol");
    EXPECT_EQ(texte(langues, 7), "Portugu\xC3\xAAs");
    int lus = 0;
    for (int16_t id : {127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
                       145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162,
                       163, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012}) {
        MenuHandle m = _GetMenu(id);
        if (!m)
            continue;
        lus++;
        for (int16_t i = 1; i <= CountMItems(m); i++)
            EXPECT_EQ(texte(m, i).find("\xE2\x88\x9A"), std::string::npos) << "menu " << id << " item " << i;
    }
    EXPECT_GE(lus, 40) << "the kit's menus";
}

TEST_F(Commandes, UndoHistoryMenuListsTheCutAndItsItemsUndoAndRedoIt)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitMenus();
    _InsertMenu(NewMenu(163, "History"), -1);
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 80640, 0, 0};
    auto premiere = [&]() { return ((EltPortee *)*(*(*doc->partitionCourante)->portees[0])->elements)[0].hauteur; };
    auto items = [&]() {
        MenuHandle m = GetMHandle(163);
        std::vector<std::string> textes;
        for (int16_t i = 1; m && i <= CountMItems(m); i++) {
            char texte[512];
            GetItemUTF(m, i, texte);
            textes.push_back(texte);
        }
        return textes;
    };
    MetAJourMenuHistoriqueUndo(doc);
    EXPECT_TRUE(items().empty() || items()[0] == "-");

    DoMenuCommand(1002, 11);
    ASSERT_EQ(premiere(), 64);
    EXPECT_TRUE(MetAJourMenuHistoriqueUndo(doc));
    std::vector<std::string> liste = items();
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0].rfind("Undo Cut ", 0), 0u) << liste[0];
    EXPECT_EQ(liste[1], "-");
    EXPECT_EQ(liste[2], "-");

    ExecuteChoixMenu(Choix(163, 1));
    EXPECT_EQ(premiere(), 60);
    MetAJourMenuHistoriqueUndo(doc);
    liste = items();
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0], "-");
    EXPECT_EQ(liste[1].rfind("Redo Cut ", 0), 0u) << liste[1];

    ExecuteChoixMenu(Choix(163, 2));
    EXPECT_EQ(premiere(), 64);
}

// The Edit menu's Undo item names what it takes back: a paste and a clear
// each give their own name.
TEST_F(Commandes, PasteAndClearNameTheirUndoItem)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    (*s)->selection = LongRect{0, 80640, 0, 0};
    DoMenuCommand(1002, 12);
    struct Cas {
        int16_t item;
        const char *texte;
    };
    for (const Cas c : {Cas{13, "Undo Paste"}, Cas{15, "Undo Clear"}}) {
        (*s)->selection = LongRect{80640, 161280, 0, 0};
        DoMenuCommand(1002, c.item);
        char texte[256];
        ASSERT_TRUE(GetTexteMenuAnnuler(doc, texte, sizeof texte));
        EXPECT_EQ(std::string(texte).rfind(c.texte, 0), 0u) << texte;
    }
}

TEST_F(Commandes, SelectAllSelectsTheWholeScoreWithoutAnUndoUnit)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GT((*partition)->nbPortees, 0);
    const int16_t undoAvant = GetActionDerniereUnit(doc);
    DoMenuCommand(1002, 5);
    EXPECT_EQ((*partition)->selection.left, -2);
    EXPECT_EQ((*partition)->selection.top, 0);
    EXPECT_EQ((*partition)->genreSelection, 1);
    EXPECT_EQ(GetActionDerniereUnit(doc), undoAvant);
    EXPECT_FALSE(doc->modifie);
}

TEST_F(Commandes, DocumentMenusWithoutADocumentReportItAndRunNothing)
{
    struct {
        int16_t menu, item;
        bool signale;
    } cas[] = {{1003, 20, true}, {1004, 2, true}, {1007, 6, true}, {135, 1, true}, {129, 1, false}, {134, 7, false}};
    for (const auto &c : cas) {
        RemetAZeroRapportsErreurs();
        DoMenuCommand(c.menu, c.item);
        EXPECT_EQ(GetNbRapportsErreurs(), c.signale ? 1 : 0) << c.menu;
        if (c.signale) {
            EXPECT_EQ(GetDernierRapportErreur(), TexteChaineApp(573));
        }
    }
    // Printing the keyboard map needs no document. Without the preview the
    // sheet's settings dialog comes first, and its refusal stops the job
    // before the printing dialog. This process opens no resource file, so
    // the dialog itself cannot open and says so; the command must not report
    // a missing document.
    const uint8_t apercu = Prefs.ModeAppercu;
    Prefs.ModeAppercu = 0;
    RemetAZeroRapportsErreurs();
    DoMenuCommand(135, 4);
    EXPECT_LE(GetNbRapportsErreurs(), 1);
    if (GetNbRapportsErreurs() == 1) {
        EXPECT_NE(GetDernierRapportErreur(), TexteChaineApp(573));
    }
    Prefs.ModeAppercu = apercu;
}

// (The password dialog confirmed marks the score modified: the whole
// program's protection test saves it afterwards.)
TEST_F(Commandes, ADialogThatDoesNotConfirmLeavesTheDocumentUnmodified)
{
    SDoc *doc = DocumentFenetreTest("x");
    DoMenuCommand(1001, 16); // the password dialog, which cannot open here
    EXPECT_EQ(doc->modifie, 0);
    EXPECT_EQ(doc->natif.protege, 0);
}

TEST_F(Commandes, UndoRedoRepeatAndUndoHistoryNeverBecomeTheLastCommand)
{
    SDoc *doc = DocumentFenetreTest("x");
    ExecuteChoixMenu(Choix(1002, 11));
    EXPECT_EQ(DerniereCommande.menu, 1002);
    EXPECT_EQ(DerniereCommande.item, 11);

    for (int16_t item : {1, 2})
        ExecuteChoixMenu(Choix(1002, item));
    ExecuteChoixMenu(Choix(163, 1));
    EXPECT_EQ(DerniereCommande.menu, 1002);
    EXPECT_EQ(DerniereCommande.item, 11);

    // Repeat after the undo runs the cut again and stays the cut.
    ZeroScrap();
    ExecuteChoixMenu(Choix(1002, 3));
    EXPECT_EQ(ScrapEntry(kTypeScrapSelc).size(), 8u);
    EXPECT_EQ(GetActionDerniereUnit(doc), 4);
    EXPECT_EQ(DerniereCommande.item, 11);
}

TEST_F(Commandes, RepeatWithNothingRememberedDoesNothing)
{
    DocumentFenetreTest("x");
    GestionnaireMenu(Choix(1002, 3));
    EXPECT_EQ(DerniereCommande.menu, 0);
    GestionnaireMenu(0);
    EXPECT_EQ(DerniereCommande.menu, 0) << "nothing was remembered to repeat";
}

TEST_F(Commandes, LastCommandTextIsMenuTitleAndItemCutAtACharacterBoundary)
{
    InitMenus();
    MenuHandle edition = NewMenu(1002, "Edit");
    AppendMenuItemUTF(edition, "Undo");
    AppendMenuItemUTF(edition, "Redo");
    AppendMenuItemUTF(edition, "Repeat");
    AppendMenuItemUTF(edition, "Cut");
    _InsertMenu(edition, 0);
    // Four-byte characters straddling the 255-byte bound.
    std::string titre;
    while (titre.size() < 254)
        titre += "\xF0\x9D\x84\x9E"; // musical G clef
    MenuHandle long_ = NewMenu(1005, "x");
    SetMenuTitle(long_, ("\xEF\xBB\xBF" + titre).c_str());
    AppendMenuItemUTF(long_, titre.c_str());
    _InsertMenu(long_, 0);

    ExecuteChoixMenu(Choix(1002, 4));
    EXPECT_STREQ(DerniereCommande.texte, "Edit>Cut");

    ExecuteChoixMenu(Choix(1005, 1));
    const size_t n = strlen(DerniereCommande.texte);
    EXPECT_LE(n, 255u);
    EXPECT_GE(n, 252u);
    EXPECT_TRUE(UTF8Valide(DerniereCommande.texte)) << "a character was split";
    EXPECT_EQ(memcmp(DerniereCommande.texte, titre.data(), 248), 0) << DerniereCommande.texte;
}

TEST_F(Commandes, WindowItemsOfMenu1006StartAt44WithoutTheDockAnd18WithIt)
{
    // Seven windows (their template comes from the application's
    // resources): entry n of the list is the (n + 1)th from the front.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    std::vector<SDoc *> docs;
    for (int i = 0; i < 7; i++)
        docs.insert(docs.begin(), DocumentFenetreTest(("x" + std::to_string(i)).c_str()));
    SetModeDock(false);
    DoMenuCommand(1006, 50);
    EXPECT_EQ(GetFrontDocument(), docs[6]);
    SetModeDock(true);
    DoMenuCommand(1006, 20);
    EXPECT_EQ(GetFrontDocument(), docs[1]) << "entry 2 of the list in front of the six others";
    SetModeDock(false);
}

// Save in Another Format: each item is named after the file its type
// writes, so that "MIDI File..." proposes and writes a .mid.
TEST_F(Commandes, EachSaveInAnotherFormatItemWritesTheFileItNames)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    MenuHandle menu = _GetMenu(136);
    ASSERT_TRUE(menu);
    const struct {
        int16_t item;
        const char *texte;
        const char *extension;
    } formats[] = {
        {1, "Export Copy...", "mux"},
        {2, "Score with Samples...", "mu3"},
        {3, "Template...", "zel"},
        {4, "MIDI File, Format 0...", "mid"},
        {5, "MIDI File...", "mid"},
        {6, "Karaoke File...", "kar"},
        {7, "MIDI File with Tablature...", "mid"},
        {8, "CMF...", "cmf"},
        {9, "ABC...", "abc"},
        {10, "Tablature...", "tab"},
        {11, "Package...", "zip"},
    };
    for (const auto &f : formats) {
        char texte[kMenuTextBytes];
        GetItemUTF(menu, f.item, texte);
        std::string t = texte;
        // Three dots may show as an ellipsis.
        for (size_t p; (p = t.find("\xE2\x80\xA6")) != std::string::npos;)
            t.replace(p, 3, "...");
        EXPECT_EQ(t, f.texte) << f.item;
        const int16_t type = TypeSauveAutreFormat(f.item);
        EXPECT_STREQ(GetExtensionType(type == kTypeModele ? kTypeNatif : type), f.extension) << f.texte;
    }
    EXPECT_EQ(TypeSauveAutreFormat(9), kTypeABC);
    EXPECT_EQ(TypeSauveAutreFormat(12), -1);
    DisposeMenu(menu);
}

// Every row of File > Import that opens a document names the kind of file
// its type opens, the audio rows included.
TEST_F(Commandes, ImportRowsNameTheFilesTheyOpen)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    MenuHandle menu = _GetMenu(137);
    ASSERT_TRUE(menu);
    const struct {
        int16_t item;
        const char *texte;
        const char *extension;
    } rangees[] = {
        {1, "MusicXML...", "xml"},     {2, "Compressed MusicXML...", "xmz"},
        {3, "PDF...", "pdf"},          {4, "Export Copy...", "mux"},
        {5, "Score with Samples...", "mu3"}, {6, "MIDI File...", "mid"},
        {7, "Karaoke File...", "kar"}, {8, "MIDI File with Tablature...", "mid"},
        {9, "CMF...", "cmf"},          {10, "Style...", "sty"},
        {11, "MOD...", "mod"},         {12, "S3M...", "s3m"},
        {13, "ABC...", "abc"},         {14, "Tablature...", "tab"},
        {15, "MSF Text...", "msf"},    {16, "Backup...", "bak"},
        {17, "Zip Package...", "zip"}, {19, "Any File...", ""},
        {20, "WAVE...", "wav"},        {21, "AIFF...", "aif"},
        {22, "MP3...", "mp3"},         {23, "Sun Audio...", "snd"},
        {24, "Ogg Vorbis...", "ogg"},  {25, "Raw Samples...", "brt"},
    };
    for (const auto &r : rangees) {
        char texte[kMenuTextBytes];
        GetItemUTF(menu, r.item, texte);
        std::string t = texte;
        for (size_t p; (p = t.find("\xE2\x80\xA6")) != std::string::npos;)
            t.replace(p, 3, "...");
        EXPECT_EQ(t, r.texte) << r.item;
        EXPECT_STREQ(GetExtensionType(TypeImportFichier(r.item)), r.extension) << r.texte;
    }
    EXPECT_EQ(TypeImportFichier(18), -1);
    EXPECT_EQ(TypeImportFichier(13), kTypeABC);
    DisposeMenu(menu);
}

TEST_F(Commandes, OptionItemsToggleAndSaveThePreferences)
{
    SDoc *doc = DocumentFenetreTest("x");
    const Boolean strict = Prefs.EditeMesureStrict;
    DoMenuCommand(1005, 1);
    EXPECT_EQ(Prefs.EditeMesureStrict, !strict);
    DoMenuCommand(1005, 1);
    EXPECT_EQ(Prefs.EditeMesureStrict, strict);

    // The status band is shown at first; toggling it is a change of the
    // document.
    EXPECT_TRUE(GetBandeauEtat(doc));
    EXPECT_FALSE(doc->modifie);
    DoMenuCommand(1005, 6);
    EXPECT_FALSE(GetBandeauEtat(doc));
    EXPECT_TRUE(doc->modifie);
    DoMenuCommand(1005, 6);
    EXPECT_TRUE(GetBandeauEtat(doc));
}

TEST_F(Commandes, ZoomItemsScaleTheirFactorAndFitItemsFitThePage)
{
    SDoc *doc = DocumentFenetreTest("x");
    struct {
        int16_t item, resolution;
    } cas[] = {{1, 576}, {6, 83}, {7, 72}, {8, 63}, {11, 24}, {12, 14}}; // 72 is actual size
    for (const auto &c : cas) {
        DoMenuCommand(134, c.item);
        EXPECT_EQ((*doc->partitionCourante)->taillePortee, c.resolution) << c.item;
    }
    CommandeZoom(nullptr, 7);
    const int16_t zoom = (*doc->partitionCourante)->taillePortee;
    CommandeZoom(doc, 13); // the separator zooms nothing
    EXPECT_EQ((*doc->partitionCourante)->taillePortee, zoom);

    // Fit page and fit width are for the page view only.
    DoMenuCommand(134, 14);
    EXPECT_EQ((*doc->partitionCourante)->taillePortee, zoom);
    DoMenuCommand(150, 6);
    ASSERT_EQ(GetModeAffichage(doc->partitionCourante), (uint32_t)kVuePage);
    LongSetRect(&doc->rectContenu, 0, 0, 1000, 700); // a pane wider than the sheet's shape
    Rect papier;
    GetRectPapierDocument(doc, &papier);
    const float largeur = (float)(papier.right - papier.left), hauteur = (float)(papier.bottom - papier.top);
    const float paneL = (float)(doc->rectContenu.right - doc->rectContenu.left);
    const float paneH = (float)(doc->rectContenu.bottom - doc->rectContenu.top);
    ASSERT_GT(largeur, 0.0f);
    ASSERT_GT(paneL, 0.0f);
    // Fit page: the whole sheet with the desk's gap on each side in the
    // pane, touching it on one side.
    DoMenuCommand(134, 14);
    float echelle = (float)(*doc->partitionCourante)->taillePorteePage / 72.0f;
    const float bureau = 2.0f * (float)GetEcartBureauPageVue();
    EXPECT_LE(largeur * echelle + bureau, paneL + 1.0f);
    EXPECT_LE(hauteur * echelle + bureau, paneH + 1.0f);
    EXPECT_TRUE(std::fabs(largeur * echelle + bureau - paneL) < 2.0f ||
                std::fabs(hauteur * echelle + bureau - paneH) < 2.0f)
        << largeur * echelle << " x " << hauteur * echelle << " in " << paneL << " x " << paneH;
    // Fit width: the sheet's width is the pane's.
    DoMenuCommand(134, 15);
    echelle = (float)(*doc->partitionCourante)->taillePorteePage / 72.0f;
    EXPECT_NEAR(largeur * echelle, paneL, 2.0f);
}

TEST_F(Commandes, PageFitScaleTakesTheTighterSideWithinItsBounds)
{
    // A 612 x 792 point page in a 1224 x 792 pixel pane at 72 dpi: the width
    // allows 2.0, the height 1.0.
    EXPECT_FLOAT_EQ(CalculeEchellePageVue(1224, 792, 612, 792, 72, false, 0, 8000), 2.0f);
    EXPECT_FLOAT_EQ(CalculeEchellePageVue(1224, 792, 612, 792, 72, true, 0, 8000), 1.0f);
    // At 144 dpi the same pane shows half as much.
    EXPECT_FLOAT_EQ(CalculeEchellePageVue(1224, 792, 612, 792, 144, false, 0, 8000), 1.0f);
    EXPECT_FLOAT_EQ(CalculeEchellePageVue(1224, 792, 612, 792, 72, false, 0, 150), 1.5f);
    EXPECT_FLOAT_EQ(CalculeEchellePageVue(100, 100, 612, 792, 72, true, 50, 8000), 0.5f);
    EXPECT_EQ(CalculeEchellePageVue(1224, 792, 0, 792, 72, true, 0, 8000), 0.0f);
}

TEST_F(Commandes, ImportItem18OpensNothingAndClosesTheNewDocument)
{
    const int16_t avant = GetNbFenetres();
    DoMenuCommand(137, 18);
    EXPECT_EQ(GetNbFenetres(), avant);
}

// The jumps dialog answers Cancel at once and counts its openings; so does
// the audio export's options dialog, keeping its title.
int gOuverturesRenvois = 0;
int gOuverturesExportAudio = 0;
std::string gTitreExportAudio;
void AnnuleRenvois(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idDialogue == kDialogueRenvois || c->idRessource == kDialogueRenvois)
        gOuverturesRenvois++;
    if (c->idDialogue == 1071 || c->idRessource == 1071) {
        gOuverturesExportAudio++;
        char titre[512] = {0};
        GetWTitle(c->dialogue, titre);
        gTitreExportAudio = titre;
    }
    SetChoixDialogueForce(kItemRenvoiAnnuler, 0);
}

// The application's window list follows the Window Manager's order: the
// window brought forward is listed first, and a windowless record keeps
// its place.
TEST_F(Commandes, TheWindowListFollowsTheWindowManagersOrder)
{
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    SDoc *premier = DocumentFenetreTest("first");
    SDoc *second = DocumentFenetreTest("second");
    ASSERT_NE(premier->dialogue, nullptr);
    ASSERT_NE(second->dialogue, nullptr);
    auto rang = [](SDoc *doc) {
        for (int16_t i = 0; i < GetNbFenetres(); i++)
            if (GetFenetre(i)->document == doc)
                return (int)i;
        return -1;
    };
    SelectWindow(GetDialogWindow(second->dialogue));
    EXPECT_LT(rang(second), rang(premier));
    SelectWindow(GetDialogWindow(premier->dialogue));
    EXPECT_LT(rang(premier), rang(second)) << "the window brought forward comes first";
    EXPECT_EQ(GetFrontDocument(), premier);
    // Bringing a record forward brings its window forward.
    AmeneFenetreDevant((int16_t)rang(second));
    EXPECT_EQ(FrontWindow(), GetDialogWindow(second->dialogue));
    EXPECT_EQ(rang(second), 0);
    FermeToutesFenetres(); // while the display is there
}

TEST_F(Commandes, ExportRefusesAPlayOrderLongerThan9000Entries)
{
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->nbOrdreJeu = 9001;
    gOuverturesRenvois = 0;
    gOuverturesExportAudio = 0;
    ProcIdleDialogue = AnnuleRenvois;
    DoMenuCommand(136, 13);
    EXPECT_GT(gOuverturesRenvois, 0); // asked, answered yes: the jumps dialog opened
    EXPECT_EQ(gOuverturesExportAudio, 0);
    gOuverturesRenvois = 0;
    (*s)->nbOrdreJeu = 9001;
    SetReponseQuestions(false);
    DoMenuCommand(136, 13);
    EXPECT_EQ(gOuverturesRenvois, 0);
    EXPECT_EQ(gOuverturesExportAudio, 0);
    (*s)->nbOrdreJeu = 0;
    DoMenuCommand(136, 13);
    ProcIdleDialogue = nullptr;
    EXPECT_EQ(gOuverturesExportAudio, 1) << "the export's options, cancelled";
    EXPECT_NE(gTitreExportAudio.find("Raw Samples"), std::string::npos) << "item 13 writes raw samples: "
                                                                        << gTitreExportAudio;
    FermeToutesFenetres(); // while the display is there
}

TEST_F(Commandes, ClearOfAShortRangeDeletesThePreviousElement)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    (*s)->modePlage = 1;
    // A range shorter than a 128th is snapped to the next element's start
    // as an insertion point first.
    // The note before it goes (a blank completes the last bar) and the
    // insertion point takes its place.
    (*s)->selection = LongRect{1000, 1002, 0, 0};
    CommandeEffacer();
    PorteeHdl p = (*s)->portees[0];
    ASSERT_EQ((*p)->nbElements, 4);
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[3].hauteur, kHauteurBlanc);
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[0].hauteur, 62);
    EXPECT_EQ((*s)->selection.left, -2);
    EXPECT_EQ((*s)->selection.right, -1);

    // A range is cleared: its elements go.
    (*s)->selection = LongRect{0, 80640, 0, 0};
    CommandeEffacer();
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[0].hauteur, 65);
    EXPECT_EQ((*s)->selection.right, (*s)->selection.left + 1);
}

TEST_F(Commandes, RecentDocumentsDropAVanishedFolderAndOnlyTheLastItemClearsTheList)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // The report of the vanished folder goes to the front score window.
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    ActiveDocumentsRecents(true);
    const std::string dossier = CheminTemporaire("parti") + "/";
    ASSERT_EQ(AjouteDocumentRecent(kCleDocumentsRecents, "b.zel", 0, "/nonexistent/folder/", 0), 1);
    ASSERT_EQ(AjouteDocumentRecent(kCleDocumentsRecents, "a.zel", 0, dossier.c_str(), 0), 1);
    char nom[780], chemin[780];

    // Without the menu no item is the last one: nothing is cleared.
    DoMenuCommand(154, 1);
    EXPECT_EQ(GetDocumentRecent(kCleDocumentsRecents, 1, nom, nullptr, nullptr, chemin), 1);

    InitMenus();
    MenuHandle recents = NewMenu(154, "Recent");
    for (const char *t : {"a.zel", "b.zel", "Clear"})
        AppendMenuItemUTF(recents, t);
    _InsertMenu(recents, -1);
    DoMenuCommand(154, 2); // b.zel's folder is gone
    EXPECT_EQ(GetDernierRapportErreur(), TexteChaineApp(280));
    ASSERT_EQ(GetDocumentRecent(kCleDocumentsRecents, 0, nom, nullptr, nullptr, chemin), 1);
    EXPECT_STREQ(nom, "a.zel");
    EXPECT_EQ(GetDocumentRecent(kCleDocumentsRecents, 1, nom, nullptr, nullptr, chemin), 0);

    DoMenuCommand(154, 3);
    EXPECT_EQ(GetDocumentRecent(kCleDocumentsRecents, 0, nom, nullptr, nullptr, chemin), 0);
    FermeToutesFenetres(); // while the display is there
}

} // namespace

TEST_F(Commandes, NewStavesEditAHiddenCopyThatOnlyAConfirmedDialogWritesBack)
{
    Prefs.IsCreationRapidePortee = 0;
    SDoc *doc = DocumentFenetreTest("x");
    const int16_t fenetres = GetNbFenetres();
    const int16_t undoAvant = GetActionDerniereUnit(doc);

    // The staves dialog (the build's resources, its staff models), answered
    // through the dialog kit's forced choice.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string installation = std::string(dossier ? dossier : ".") + "/";
    ASSERT_GT(OpenResFile((installation + "Rsrc/Tivane.rsr").c_str()), 0);
    FixeDossierInstallation(installation.c_str());
    auto rien = [](DialogPtr, intptr_t) {};
    InstalleChoixForce(rien, kDialogueModelesPortees, 2, 0, 0); // Cancel
    DoMenuCommand(1003, 1);
    EXPECT_EQ(GetNbFenetres(), fenetres) << "the work document is closed";
    EXPECT_EQ(GetActionDerniereUnit(doc), undoAvant);
    EXPECT_EQ(NbNotes(doc), 4);
    EXPECT_EQ(GetChoixDialogueForce(nullptr), 0);

    InstalleChoixForce(rien, kDialogueModelesPortees, 1, 0, 0); // OK, as it stands
    DoMenuCommand(1003, 1);
    EXPECT_EQ(GetNbFenetres(), fenetres);
    EXPECT_EQ(GetActionDerniereUnit(doc), 32);
    EXPECT_EQ(NbNotes(doc), 4) << "the staves come back from the copy whole";
    EXPECT_EQ((*doc->partitionCourante)->nbMesures, 2);
}

// Help > the user's documents and data folders: the desktop opener gets
// "Zelvor Documents" and the settings folder, each as one argument.
TEST_F(Commandes, HelpMenuOpensTheUserFoldersInTheDesktop)
{
    const std::string tmp = getenv("TMPDIR"), bin = tmp + "/bin", journal = tmp + "/xdg-open.log";
    mkdir(bin.c_str(), 0700);
    std::ofstream f(bin + "/xdg-open");
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << journal << "'\n";
    f.close();
    chmod((bin + "/xdg-open").c_str(), 0700);
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);

    DoMenuCommand(1011, 8);
    DoMenuCommand(1011, 9);
    char documents[kTeloMaxFolderPath + 1];
    ASSERT_TRUE(GetCheminDossier(kDosZelvorDocuments, documents, sizeof documents));
    ASSERT_NE(GetDossierReglages(), nullptr);
    std::ifstream lu(journal);
    std::stringstream texte;
    texte << lu.rdbuf();
    EXPECT_EQ(texte.str(), "[" + std::string(documents) + "]\n[" + GetDossierReglages() + "]\n");
    EXPECT_NE(std::string(documents).find("/Zelvor Documents/"), std::string::npos) << documents;
}

}  // namespace bre_commandes_test
