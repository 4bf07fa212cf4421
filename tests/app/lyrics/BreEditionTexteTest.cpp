// The text editing window on the test's own display, typed into with
// xdotool while its loop runs: typing with the Shift substitutions, command
// keys, keypad Enter and Escape, style mode keeping its text; its tools
// (search and replace, undo, the knob's limits, length checks, the caret's
// bar line, export names, field codes); the label editor of text lines; and
// the dialogs' duration selector.
#include "BRETEXT.h"
#include "BreEditionTexte.h"
#include "BreEnteteLignes.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMarques.h"
#include "BreMenuDurees.h"
#include "BreOutilsTexte.h"
#include "BreParolesEdition.h"
#include "BreParolesTexte.h"

#include "BreLignesTexte.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "SRESOLUT.h"
#include "LignesTexte.h"
#include "TablatureTestSupport.h"
#include "TextesPortee.h"

#include "ChildProcess.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ModeleTestSupport.h"
#include "CompatAccessors.h"
#include "DialogTestSupport.h"
#include "DialoguesApplicationTestSupport.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "DessinTestSupport.h"
#include "BreDossiers.h"
#include "SIMAGES.h"
#include "PngArtifacts.h"
#include "WinterSysFontDialog.h"
#include "XvfbDisplay.h"
#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bre_edition_texte_test {

namespace {

// The chooser among the lyrics staves and its button that takes them all.
const int16_t kDialogueChoixParoles = 1082;
const int16_t kItemToutesParoles = 4;

// The user: xdotool started at the loop's first turn; once it is done and
// the window had time to take its keys, `fin` runs (it may read the
// window and force an item).
struct Utilisateur {
    std::vector<std::string> args;
    // When given, builds the arguments once the window is up (to aim at
    // one of its items).
    std::vector<std::string> (*prepare)(ContexteDialogue *c) = nullptr;
    ChildProcess outil;
    bool lance = false;
    bool fini = false;
    std::chrono::steady_clock::time_point apres;
    void (*fin)(ContexteDialogue *c) = nullptr;
    int tours = 0;
};
Utilisateur *gUtilisateur = nullptr;

void Tour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    Utilisateur *u = gUtilisateur;
    // The chooser among several lyrics staves: the user takes them all.
    if (c && c->idRessource == kDialogueChoixParoles) {
        SetChoixDialogueForce(kItemToutesParoles, 0);
        return;
    }
    if (!u || !c || c->idRessource != kDialogueEditionTexte)
        return;
    u->tours++;
    if (!u->lance) {
        u->lance = true;
        if (u->prepare)
            u->args = u->prepare(c);
        std::vector<std::string> a = u->args;
        a.insert(a.begin(), "xdotool");
        EXPECT_TRUE(u->outil.Start("xdotool", a));
        return;
    }
    if (!u->fini) {
        const int statut = u->outil.Wait(0);
        if (statut == -1 && u->outil.Running())
            return;
        EXPECT_EQ(statut, 0) << "xdotool";
        u->fini = true;
        u->apres = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        return;
    }
    if (u->fini && u->fin && std::chrono::steady_clock::now() > u->apres) {
        auto f = u->fin;
        u->fin = nullptr;
        f(c);
    } else if (u->fini && !u->fin && std::chrono::steady_clock::now() > u->apres + std::chrono::seconds(10)) {
        // The keys should have closed the window by now.
        ExtendedTEHandle te = GetTexteEditionTexte();
        ADD_FAILURE() << "the window is still open with \""
                      << (te ? std::string(*(*te)->hText, (size_t)(*te)->length) : std::string()) << "\"";
        SetChoixDialogueForce(2, 0);
    }
}

struct EditionTexteX : DialoguesApplication {
    Utilisateur u;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    }
    void Joue(std::vector<std::string> args, void (*fin)(ContexteDialogue *) = nullptr)
    {
        u.args = std::move(args);
        u.fin = fin;
        gUtilisateur = &u;
        ProcIdleDialogue = Tour;
        SetValeurDialogueCourant(1);
    }
    void TearDown() override
    {
        gUtilisateur = nullptr;
        DialoguesApplication::TearDown();
    }
};

std::string TexteBrut(const char *bloc) { return GetTexteBrut(bloc) ? GetTexteBrut(bloc) : ""; }

std::string gTexteFenetre;
void LitTexteEtValide(ContexteDialogue *)
{
    ExtendedTEHandle te = GetTexteEditionTexte();
    ASSERT_NE(te, nullptr);
    gTexteFenetre.assign(*(*te)->hText, (size_t)(*te)->length);
    SetChoixDialogueForce(1, 0);
}

} // namespace

TEST_F(EditionTexteX, TypedTextWithShiftSubstitutionsAndBoldComesBackOnKeypadEnter)
{
    char texte[256] = "";
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    Joue({"key", "--delay", "60", "shift+h", "i", "shift+space", "y", "o", "u", "shift+KP_Subtract", "ctrl+a", "ctrl+b",
          "KP_Enter"});
    EXPECT_TRUE(EditeTexteDialogue(nullptr, texte, &style, nullptr, nullptr, (int32_t)sizeof texte, true, false, false,
                                   false, false, nullptr, true, -1, "fff4f6"));
    EXPECT_EQ(TexteBrut(texte), "Hi^you=");
    EXPECT_EQ(style.face, 1) << "the whole text was made bold";
}

TEST_F(EditionTexteX, EscapeLeavesTextAndStyleButTheWindowRectangleIsKept)
{
    char texte[256] = "keep";
    StyleTexte style = {0, 2, 14, RGBColor{0, 0, 0}, 0};
    Joue({"key", "--delay", "60", "x", "y", "z", "ctrl+a", "ctrl+b", "Escape"});
    EXPECT_FALSE(EditeTexteDialogue("Edit", texte, &style, nullptr, nullptr, (int32_t)sizeof texte, true, false, false,
                                    false, false, nullptr, true, -1, "fff4f6"));
    EXPECT_STREQ(texte, "keep");
    EXPECT_EQ(style.face, 2);
    EXPECT_EQ(style.taille, 14);
    Rect r;
    GetRectEditionTexte(&r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
}

TEST_F(EditionTexteX, StyleModeKeepsKeysFromTheText)
{
    char texte[64] = "Sample";
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    gTexteFenetre.clear();
    Joue({"key", "--delay", "60", "z", "z"}, LitTexteEtValide);
    EXPECT_TRUE(EditeTexteDialogue("", texte, &style, nullptr, nullptr, (int32_t)sizeof texte, false, true, true, true,
                                   true, nullptr, true, -1, "ffffff"));
    EXPECT_EQ(gTexteFenetre, "Sample");
    EXPECT_STREQ(texte, "Sample") << "style mode writes no text back";
}

namespace {
// A press on the colour swatch, a move one cell of the grid to the right
// and a release there, then OK.
std::vector<std::string> ChoisitCouleurVoisine(ContexteDialogue *c)
{
    Rect r;
    GetRectItem(c->dialogue, 6, &r);
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    _SetPort(GetDialogPort(c->dialogue));
    LocalToGlobal(&p);
    const GeometrieGrille g = GeometrieGrilleCouleurs(kGrilleStandard256, 0);
    const std::string x = std::to_string(p.h), y = std::to_string(p.v);
    const std::string x2 = std::to_string(p.h + 2 * g.taille);
    return {"mousemove", x, y, "sleep", "0.3", "mousedown", "1", "sleep", "0.5", "mousemove", x2, y,
            "sleep", "0.3", "mouseup", "1", "sleep", "0.5", "key", "Return"};
}
} // namespace

// Style mode's colour swatch opens the colour grid on the current colour;
// the cell released on becomes the text's colour.
TEST_F(EditionTexteX, TheColourSwatchGivesTheColourChosenInTheGrid)
{
    char texte[64] = "Sample";
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    u.prepare = ChoisitCouleurVoisine;
    Joue({});
    EXPECT_TRUE(EditeTexteDialogue("", texte, &style, nullptr, nullptr, (int32_t)sizeof texte, false, true, true, true,
                                   true, nullptr, true, -1, "ffffff"));
    EXPECT_FALSE(style.couleur.red == 0 && style.couleur.green == 0 && style.couleur.blue == 0)
        << "the colour stayed black";
}

namespace {
// A secondary click on the font item opens the system's font chooser at
// (100, 100): Home and Down to "DejaVu Serif", a click
// on its style list's Bold, then OK (Return) there, and Return to confirm
// the text window; with `annule`, Escape leaves the chooser instead.
bool gAnnuleChoixPolice = false;
std::vector<std::string> ChoisitPoliceSysteme(ContexteDialogue *c)
{
    Rect r;
    GetRectItem(c->dialogue, 3, &r);
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    _SetPort(GetDialogPort(c->dialogue));
    LocalToGlobal(&p);
    WinterFontChoice choix = {};
    WinterFontBeginChoice(6, 48, &choix, 7);
    int ligne = -1;
    for (int32_t i = 0; i < WinterFontFamilyCount(); i++) {
        char nom[1024];
        WinterFontFamilyRow(i, nom, sizeof nom);
        if (std::string(nom) == "DejaVu Serif")
            ligne = (int)i;
    }
    WinterFontEndChoice();
    EXPECT_GE(ligne, 0) << "no DejaVu Serif";
    std::vector<std::string> a = {"mousemove", std::to_string(p.h), std::to_string(p.v), "sleep", "0.3", "click", "3",
                                  "sleep", "2"};
    if (gAnnuleChoixPolice) {
        for (const char *k : {"End", "Down"})
            a.insert(a.end(), {"key", k, "sleep", "0.3"});
        a.insert(a.end(), {"key", "Escape", "sleep", "1", "key", "Return"});
        return a;
    }
    a.insert(a.end(), {"key", "Home", "sleep", "0.3"});
    for (int i = 0; i < ligne; i++)
        a.insert(a.end(), {"key", "Down", "sleep", "0.1"});
    // Bold: the style list's second row, right of the family list.
    a.insert(a.end(), {"mousemove", "300", std::to_string(100 + 6 + 3 + 16 + 8), "sleep", "0.3",
                       "click", "1", "sleep", "0.6", "key", "Return", "sleep", "1", "key", "Return"});
    return a;
}
} // namespace

// Style mode's font item, clicked with the secondary button, opens the
// font chooser: OK there gives the text its family and face (the size
// kept), Cancel changes nothing.
TEST_F(EditionTexteX, TheFontItemsSecondaryClickOpensTheFontChooser)
{
    char texte[64] = "Sample";
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    gAnnuleChoixPolice = false;
    u.prepare = ChoisitPoliceSysteme;
    Joue({});
    ASSERT_TRUE(EditeTexteDialogue("", texte, &style, nullptr, nullptr, (int32_t)sizeof texte, false, true, true, true,
                                   true, nullptr, true, -1, "ffffff"));
    EXPECT_EQ(style.police, (int16_t)TeloGetFontIDFromName("DejaVu Serif"));
    EXPECT_EQ(style.face, 1) << "not bold";
    EXPECT_EQ(style.taille, 12) << "the size changed on its way through the chooser";

    StyleTexte avant = {0, 2, 14, RGBColor{0, 0, 0}, 0};
    style = avant;
    gAnnuleChoixPolice = true;
    Utilisateur second;
    second.prepare = ChoisitPoliceSysteme;
    gUtilisateur = &second;
    SetValeurDialogueCourant(1);
    EXPECT_TRUE(EditeTexteDialogue("", texte, &style, nullptr, nullptr, (int32_t)sizeof texte, false, true, true, true,
                                   true, nullptr, true, -1, "ffffff"));
    EXPECT_EQ(style.police, avant.police);
    EXPECT_EQ(style.face, avant.face);
    EXPECT_EQ(style.taille, avant.taille);
    gUtilisateur = &u;
}

// The tool bar as the screen shows it: each of its fourteen buttons, read
// back from the display, and the icon drawn alone on the button's ground.
struct BoutonOutil {
    ScreenImage ecran;
    bool actif = false;
    Rect r = {0, 0, 0, 0};
};
std::vector<BoutonOutil> gBoutons;
const int16_t kPremierOutil = 16, kDernierOutil = 29;

void LitBarreOutils(ContexteDialogue *c)
{
    gBoutons.clear();
    _SetPort(GetDialogPort(c->dialogue));
    for (int16_t i = kPremierOutil; i <= kDernierOutil; i++) {
        BoutonOutil b;
        TeloGetDialogItemRect(c->dialogue, i, &b.r);
        b.actif = EstItemActif(c->dialogue, i);
        Point o = {b.r.top, b.r.left};
        LocalToGlobal(&o);
        // A button past the screen's edge (the main window may stand
        // partly outside it) is not read.
        CaptureWindowRect(MainWindowId(), o.h, o.v, b.r.right - b.r.left, b.r.bottom - b.r.top, b.ecran);
        gBoutons.push_back(b);
    }
    ScreenImage tout;
    if (CaptureWindow(MainWindowId(), tout))
        WritePngArtifact("EditionTexte-outils", tout.width, tout.height, tout.rgb);
    SetChoixDialogueForce(2, 0);
}

// Dark pixels, as a mask over the button.
std::vector<bool> Sombres(const ScreenImage &i)
{
    std::vector<bool> m;
    for (int y = 0; y < i.height; y++)
        for (int x = 0; x < i.width; x++) {
            const uint8_t *p = i.At(x, y);
            m.push_back(p[0] + p[1] + p[2] < 330);
        }
    return m;
}

// The text window's tool bar shows its tools' icons 218 ... 859 in item
// order, as the interface images draw them, each its own; a tool that
// cannot act yet (Find Again before any search) is drawn faded.
TEST_F(EditionTexteX, TheToolBarShowsEachToolsIcon)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    char texte[64] = "Sample";
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    Joue({"sleep", "0.5"}, LitBarreOutils);
    EditeTexteDialogue(nullptr, texte, &style, nullptr, nullptr, (int32_t)sizeof texte, true, false, false, false,
                       false, nullptr, true, -1, "ffffff");
    ASSERT_EQ(gBoutons.size(), 14u);
    int lus = 0;
    for (const BoutonOutil &b : gBoutons)
        lus += b.ecran.width > 0;
    EXPECT_GE(lus, 11) << "too few buttons on the screen";
    const int16_t icones[] = {218, 220, 221, 222, 223, 224, 225, 228, 264, 265, 266, 811, 271, 859};
    for (size_t k = 0; k < gBoutons.size(); k++) {
        const BoutonOutil &b = gBoutons[k];
        SCOPED_TRACE(icones[k]);
        if (b.ecran.width == 0)
            continue;
        // The icon alone, centred on the button's ground as the button
        // centres it.
        const int16_t l = (int16_t)(b.r.right - b.r.left), h = (int16_t)(b.r.bottom - b.r.top);
        Offscreen32 seul(l, h);
        ASSERT_NE(seul.port, nullptr);
        const RGBColor fond = {0xFAFA, 0xFAFA, 0xFAFA};
        RGBForeColor(&fond);
        PaintRect(&seul.port->portRect);
        DessineIcone32Estompee(icones[k], (int16_t)((l - 16) / 2), (int16_t)((h - 16) / 2), !b.actif);
        std::vector<bool> attendu;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < l; x++)
                attendu.push_back(Encre(seul.port, x, y) > 765 - 330);
        const std::vector<bool> vu = Sombres(b.ecran);
        int encre = 0, differents = 0;
        for (size_t j = 0; j < vu.size() && j < attendu.size(); j++) {
            encre += attendu[j];
            differents += vu[j] != attendu[j];
        }
        if (b.actif) {
            EXPECT_GT(encre, 12) << "the icon has no dark lines";
            EXPECT_LE(differents, encre / 6 + 2) << "the button does not show its icon";
        }
        for (size_t m = 0; m < k; m++) {
            if (gBoutons[m].ecran.width > 0) {
                EXPECT_NE(Sombres(gBoutons[m].ecran), vu) << "the same picture as icon " << icones[m];
            }
        }
    }
    EXPECT_TRUE(gBoutons[0].actif);
    EXPECT_FALSE(gBoutons[10].actif) << "Find Again waits for a search";
    ASSERT_GT(gBoutons[10].ecran.width, 0);
    // Faded: lighter than the same icon at full strength.
    int fonce = 0, pale = 0;
    for (int x = 0; x < gBoutons[10].ecran.width; x++)
        for (int y = 0; y < gBoutons[10].ecran.height; y++) {
            const uint8_t *p = gBoutons[10].ecran.At(x, y);
            fonce += p[0] + p[1] + p[2] < 200;
            pale += p[0] + p[1] + p[2] < 600;
        }
    EXPECT_EQ(fonce, 0) << "Find Again is drawn at full strength";
    EXPECT_GT(pale, 8) << "Find Again shows no icon";
}

// The wheel in the text window: over the text it scrolls the text, 8
// pixels a step, through the vertical scroll bar; over the knob it turns
// the knob and leaves the text where it was.
int gDefilement = -1;
std::vector<std::string> MoletteSur(ContexteDialogue *c, int16_t item, int clics)
{
    Rect r;
    GetRectItem(c->dialogue, item, &r);
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    _SetPort(GetDialogPort(c->dialogue));
    LocalToGlobal(&p);
    std::vector<std::string> a = {"mousemove", std::to_string(p.h), std::to_string(p.v), "sleep", "0.3"};
    for (int k = 0; k < clics; k++) {
        a.insert(a.end(), {"click", "5", "sleep", "0.15"});
    }
    return a;
}
std::vector<std::string> MoletteSurTexte(ContexteDialogue *c) { return MoletteSur(c, 9, 3); }
std::vector<std::string> MoletteSurBouton(ContexteDialogue *c) { return MoletteSur(c, 30, 3); }
void LitDefilement(ContexteDialogue *)
{
    ExtendedTEHandle te = GetTexteEditionTexte();
    gDefilement = te ? (*te)->viewRect.top - (*te)->destRect.top : -1;
    SetChoixDialogueForce(2, 0);
}

namespace {

// "line 1" to "line n", one a line, in a 4096-byte text buffer: more than
// the editing window shows, so that it can scroll.
std::vector<char> LignesNumerotees(int n)
{
    std::string lignes;
    for (int i = 1; i <= n; i++)
        lignes += "line " + std::to_string(i) + "\r";
    std::vector<char> texte(lignes.begin(), lignes.end());
    texte.resize(4096, 0);
    return texte;
}

} // namespace

TEST_F(EditionTexteX, TheWheelScrollsTheText)
{
    // The lines measured in real fonts, as they are shown.
    UsePrivateFontConfig();
    TeloGetFontList();
    std::vector<char> texte = LignesNumerotees(80);
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};

    gDefilement = -1;
    u.prepare = MoletteSurTexte;
    Joue({}, LitDefilement);
    EditeTexteDialogue(nullptr, texte.data(), &style, nullptr, nullptr, (int32_t)texte.size(), true, false, false,
                       false, false, nullptr, true, -1, "ffffff");
    EXPECT_GT(gDefilement, 0) << "the text did not scroll";
    EXPECT_EQ(gDefilement % 8, 0) << "8 pixels a wheel step";
}

TEST_F(EditionTexteX, TheWheelOverTheKnobTurnsItAndLeavesTheText)
{
    std::vector<char> texte = LignesNumerotees(80);
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    gDefilement = -1;
    int16_t angle = 10;
    u.prepare = MoletteSurBouton;
    Joue({}, LitDefilement);
    EditeTexteDialogue(nullptr, texte.data(), &style, nullptr, &angle, (int32_t)texte.size(), true, false, false,
                       false, false, nullptr, true, -1, "ffffff");
    EXPECT_EQ(gDefilement, 0) << "the text scrolled under the knob";
    EXPECT_NE(*GetAngleEditionTexte(), 10) << "the knob did not turn";
}

// A staff's lyrics as one text: the bar asked for is selected on opening,
// so typing replaces it; the text comes back plain, and Escape gives none.
TEST_F(EditionTexteX, LyricsOpenOnTheirBarAndComeBackPlainOnlyWhenConfirmed)
{
    Joue({"key", "--delay", "60", "l", "o", "KP_Enter"});
    Handle h = DialogueEditionParoles("Lyrics: Voice", "song-Voice", "la la/li/lu", nullptr, 1, "fdffca", nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(*h, (size_t)GetHandleSize(h)), "la la/lo/lu");
    DisposeHandle(h);
}

TEST_F(EditionTexteX, CancelledLyricsGiveNoText)
{
    Joue({"key", "--delay", "60", "x", "Escape"});
    EXPECT_EQ(DialogueEditionParoles("Lyrics: Voice", "", "la", nullptr, -1, "fdffca", nullptr), nullptr);
}

// The lyrics view shows the text it is given, also one without its NUL,
// and gives nothing back to change.
TEST_F(EditionTexteX, TheLyricsViewShowsTheLyricsItIsGiven)
{
    const std::string paroles = "Fr\xC3\xA8-re Jac-ques/dor-mez vous\n";
    Handle h = NewHandle((Size)paroles.size());
    memcpy(*h, paroles.data(), paroles.size());
    gTexteFenetre.clear();
    Joue({"key", "--delay", "60", "Shift_L"}, LitTexteEtValide);
    AfficheTexteParoles(nullptr, h);
    std::replace(gTexteFenetre.begin(), gTexteFenetre.end(), '\r', '\n');
    EXPECT_EQ(gTexteFenetre, paroles);
    EXPECT_EQ(std::string(*h, (size_t)GetHandleSize(h)), paroles) << "the text given is left as it was";
    DisposeHandle(h);
}

// Print Lyrics: the lyrics of every staff that has a lyrics line, one
// staff after the other, in the lyrics view.
TEST_F(EditionTexteX, PrintLyricsShowsTheLyricsOfEveryLyricsStaff)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 3);
    const char *mots[] = {"sop-ra-no ", "hidden ", "bas-so "};
    for (int16_t i = 0; i < 3; i++) {
        PorteeHdl p = (*partition)->portees[i];
        AjouteElements(p, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
        (*p)->ligneParolesPresente = 1;
        (*p)->ligneTexte1.hauteurRangee = 20;
        SetTexteElementPortee(p, 0, 0, 1, mots[i], nullptr);
    }
    (*(*partition)->portees[1])->ligneParolesPresente = 0;
    gTexteFenetre.clear();
    Joue({"key", "--delay", "60", "Shift_L"}, LitTexteEtValide);
    AfficheParolesPartition(doc);
    const size_t haut = gTexteFenetre.find("sop-ra-no"), bas = gTexteFenetre.find("bas-so");
    ASSERT_NE(haut, std::string::npos) << gTexteFenetre;
    ASSERT_NE(bas, std::string::npos) << gTexteFenetre;
    EXPECT_LT(haut, bas);
    EXPECT_EQ(gTexteFenetre.find("hidden"), std::string::npos) << "a staff without its lyrics line is left out";
    LibereDocumentNatif(doc);
}

// A 255-byte buffer never ends inside a two-byte character.
TEST_F(EditionTexteX, ALongResultIsCutOnACharacterBoundary)
{
    std::string long_;
    for (int i = 0; i < 150; i++)
        long_ += "\xC3\xA9";
    char texte[255];
    snprintf(texte, sizeof texte, "%s", "");
    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    Joue({"key", "--delay", "60", "End"}, [](ContexteDialogue *) {
        ExtendedTEHandle te = GetTexteEditionTexte();
        std::string e;
        for (int i = 0; i < 150; i++)
            e += "\xC3\xA9";
        ExtendedTEInsert(e.data(), (int32_t)e.size(), te);
        SetChoixDialogueForce(1, 0);
    });
    EXPECT_TRUE(EditeTexteDialogue(nullptr, texte, &style, nullptr, nullptr, (int32_t)sizeof texte, true, false, false,
                                   false, false, nullptr, true, -1, "fff4f6"));
    const std::string r = TexteBrut(texte);
    EXPECT_LE(r.size(), 254u);
    EXPECT_EQ(r.size() % 2, 0u) << "no half character";
    EXPECT_EQ(r, long_.substr(0, r.size()));
}

// Tools on a record of the window's kind ---------------------------------------

namespace {

struct Record {
    ExtendedTEHandle te;
    explicit Record(const char *texte)
    {
        Rect r = {0, 0, 200, 400};
        te = ExtendedTEStylNew(&r, &r);
        ExtendedTESetText(texte, (int32_t)strlen(texte), te);
    }
    ~Record() { ExtendedTEDispose(te); }
    std::string Texte() const { return std::string(*(*te)->hText, (size_t)(*te)->length); }
};

} // namespace

TEST_F(EditionTexteX, ReplacingEveryOccurrenceEndsAndOneUndoRestores)
{
    Record r("banana");
    SetRechercheTexte("a", "aa", false, true);
    OublieAnnulationTexte();
    EXPECT_EQ(ChercheTexte(nullptr, r.te, true, false, true), 3);
    EXPECT_EQ(r.Texte(), "baanaanaa");
    EXPECT_TRUE(ExisteAnnulationTexte());
    AnnuleTexte(nullptr, r.te);
    EXPECT_EQ(r.Texte(), "banana");
    EXPECT_FALSE(ExisteAnnulationTexte());
    AnnuleTexte(nullptr, r.te);
    EXPECT_EQ(r.Texte(), "banana") << "a second undo changes nothing";
}

TEST_F(EditionTexteX, SearchSelectsTheNextMatchAndIgnoringCaseClearsBitFive)
{
    struct Cas {
        const char *texte, *motif;
        bool ignore;
        int32_t debut; // -1: no match
    };
    const Cas cas[] = {
        {"one Two two", "two", false, 8}, {"one Two two", "two", true, 4}, {"x@y", "`", true, 1},
        {"x@y", "`", false, -1},         {"a[b", "{", true, 1},           {"ab", "abc", true, -1},
    };
    for (const Cas &c : cas) {
        Record r(c.texte);
        ExtendedTESetSelect(0, 0, r.te);
        SetRechercheTexte(c.motif, "", c.ignore, false);
        const int32_t n = ChercheTexte(nullptr, r.te, false, c.ignore, true);
        if (c.debut < 0) {
            EXPECT_EQ(n, 0) << c.texte << " / " << c.motif;
        } else {
            EXPECT_GE(n, 1) << c.texte << " / " << c.motif;
            // From the start, the last match found stays selected; search
            // once for the first one.
            (*r.te)->selStart = -1;
            ChercheTexte(nullptr, r.te, false, c.ignore, false);
            EXPECT_EQ((*r.te)->selStart, c.debut) << c.texte << " / " << c.motif;
            EXPECT_EQ((*r.te)->selEnd, c.debut + (int32_t)strlen(c.motif));
        }
        EXPECT_EQ(r.Texte(), c.texte) << "a search changes no text";
    }
}

TEST(OutilsTexte, KnobAngleWrapsAndStaysInItsRange)
{
    const int16_t cas[][2] = {{50, 45}, {300, 315}, {180, 180}, {-10, 350}, {400, 40}, {0, 0}, {359, 359}};
    for (const auto &c : cas) {
        int16_t a = c[0];
        LimiteAngle(&a, 90);
        EXPECT_EQ(a, c[1]) << c[0];
    }
    int16_t libre = 200;
    LimiteAngle(&libre, 360);
    EXPECT_EQ(libre, 200);
}

TEST(OutilsTexte, FieldCodesOfBothMenusAndExportNames)
{
    char code[4];
    const struct {
        int16_t genre, item;
        const char *code;
    } champs[] = {{0, 1, "$P"}, {0, 14, "$VT"}, {0, 17, "$$"}, {0, 19, "$Q"}, {0, 20, ""},
                  {1, 1, "$F"}, {1, 11, "$!N"}, {1, 18, "$Q"}, {1, 19, ""}};
    for (const auto &c : champs) {
        GetCodeChampEnTete(c.genre, c.item, code);
        EXPECT_STREQ(code, c.code) << c.genre << "/" << c.item;
    }
    char choisi[4] = "x";
    EXPECT_FALSE(ChoisitChampEnTete(0xFFFF, choisi));
}

TEST_F(EditionTexteX, LengthChecksExportNamesAndTheCaretsBarLine)
{
    Record r("0123456789");
    ExtendedTESetSelect(2, 4, r.te);
    EXPECT_TRUE(AccepteLongueurTexte(r.te, 0, -1));
    EXPECT_TRUE(AccepteLongueurTexte(r.te, 0, 10));
    EXPECT_FALSE(AccepteLongueurTexte(r.te, 0, 9));

    char nom[256];
    Record vide("");
    NomExportTexte(vide.te, nullptr, nom, sizeof nom);
    EXPECT_STREQ(nom, "text.txt");
    Record phrase("My/song: \"first\" verse, and a very long rest");
    ExtendedTESetSelect(0, 0, phrase.te);
    NomExportTexte(phrase.te, nullptr, nom, sizeof nom);
    EXPECT_STREQ(nom, "Mysong: first verse and.txt") << "bytes up to \"/\" leave, 27 bytes are looked at";
    NomExportTexte(phrase.te, "lyrics.doc", nom, sizeof nom);
    EXPECT_STREQ(nom, "lyrics.txt");

    Record paroles("a/b/c");
    ExtendedTESetSelect(4, 4, paroles.te);
    char ligne[128];
    EXPECT_EQ(TexteMesureEditionTexte(nullptr, paroles.te, ligne, sizeof ligne), 2);
    SelectionneMesureTexte(paroles.te, 1);
    EXPECT_EQ((*paroles.te)->selStart, 2);
    EXPECT_EQ((*paroles.te)->selEnd, 3);
    SelectionneMesureTexte(paroles.te, 2);
    EXPECT_EQ((*paroles.te)->selStart, 4);
    EXPECT_EQ((*paroles.te)->selEnd, 5);

    // With a score whose second bar starts a section, the line names the
    // section in force at the caret's bar.
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    doc->partitionCourante = partition;
    const int16_t i = AjouteMarqueNommee(doc, 1);
    ASSERT_GE(i, 0);
    snprintf(((MarqueNommee *)*(*partition)->marquesNommees)[i].nom, kTailleNomMarqueNommee, "%s", "Chorus");
    char attendu[128];
    ExtendedTESetSelect(0, 0, paroles.te);
    TexteMesureEditionTexte(nullptr, paroles.te, attendu, sizeof attendu);
    TexteMesureEditionTexte(doc, paroles.te, ligne, sizeof ligne);
    EXPECT_STREQ(ligne, attendu) << "no section before the second bar";
    ExtendedTESetSelect(4, 4, paroles.te);
    TexteMesureEditionTexte(nullptr, paroles.te, attendu, sizeof attendu);
    TexteMesureEditionTexte(doc, paroles.te, ligne, sizeof ligne);
    EXPECT_EQ(std::string(ligne), std::string(attendu) + " (Chorus)");
    LibereDocumentNatif(doc);
}

// The label editor -------------------------------------------------------------

namespace {
std::string gTitre;
void NoteTitreEtAnnule(ContexteDialogue *c)
{
    char titre[512];
    CarboniseGetDialogTitle(c->dialogue, titre);
    gTitre = titre;
    SetChoixDialogueForce(2, 0);
}
} // namespace

TEST_F(EditionTexteX, AnEmptyLabelLeavesASpotWhoseEditorCancelsAsHandled)
{
    PartitionPortees s({kPorteeStandard});
    PorteeHdl p = s[0];
    (*p)->ligneParolesPresente = 1;
    DefLigneTexte &d = (*p)->ligneTexte1;
    d.drapeau = 1;
    d.hauteurRangee = 14;
    d.nom[0] = 0;
    (*p)->bornes = Rect{100, 0, 200, 600};
    DessineEnteteLigneTexte(p, 0, 100, 1);
    const Rect r = (*p)->ligneTexte1.rectEtiquette;
    EXPECT_EQ(r.right - r.left, EchelleResolution(kLargeurEtiquetteLigneVide));
    const Point dedans = {(int16_t)(r.top + 2), (int16_t)(r.left + 20)};
    const Point dehors = {(int16_t)(r.top + 2), (int16_t)(r.right + 4)};
    EXPECT_EQ(ChercheEtiquetteLigneTexte(nullptr, p, dedans), 1);
    EXPECT_EQ(ChercheEtiquetteLigneTexte(nullptr, p, dehors), 0);
    EXPECT_EQ(EditeEnteteLigneTexte(nullptr, p, dehors), 0);

    snprintf(d.nom, sizeof d.nom, "%s", "Verse");
    gTitre.clear();
    Joue({"key", "--delay", "60", "z", "z"}, NoteTitreEtAnnule);
    EXPECT_EQ(EditeEnteteLigneTexte(nullptr, p, dedans), 1) << "a cancelled edit still takes the click";
    EXPECT_STREQ((*p)->ligneTexte1.nom, "Verse");
    EXPECT_EQ(gTitre, GetChaineApp(kChaineTitreEtiquetteLigne));
}

// The duration selector ------------------------------------------------------

TEST_F(EditionTexteX, DurationSelectorFindsItsEntriesAndKeepsThirtyTwo)
{
    Rect bornes = {60, 60, 200, 360};
    DialogPtr d = NewDialog(nullptr, &bornes, "Durations", true, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL({{Rect{20, 20, 36, 200}, userItem, ""}}));
    ASSERT_NE(d, nullptr);
    _SetPort(GetDialogPort(d));
    InstalleMenuDurees(d, 1, nullptr);
    ASSERT_NE(GetControleMenuDurees(), nullptr);
    EXPECT_EQ(GetControl32BitMaximum(GetControleMenuDurees()), 29);
    SetMenuDurees(40320);
    EXPECT_EQ(GetControl32BitValue(GetControleMenuDurees()), 9);
    EXPECT_EQ(GetMenuDurees(), 40320);
    SetMenuDurees(50000);
    EXPECT_EQ(GetMenuDurees(), 40320) << "a duration not listed changes nothing";

    std::vector<int32_t> liste;
    for (int32_t i = 0; i < 33; i++)
        liste.push_back(1000 + i);
    liste.push_back(-1);
    InstalleMenuDurees(d, 1, liste.data());
    EXPECT_EQ(GetControl32BitMaximum(GetControleMenuDurees()), 31);
    SetMenuDurees(1032);
    EXPECT_EQ(GetMenuDurees(), 1000) << "the 33rd entry was not kept";
    SetMenuDurees(1031);
    EXPECT_EQ(GetMenuDurees(), 1031);
    DisposDialog(d);
}

}  // namespace bre_edition_texte_test
