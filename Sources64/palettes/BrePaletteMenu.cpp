// The menu command palette: a table of thirty buttons, each a menu command
// with the conditions it needs of the front document, and the enabling
// computed from that document's state.
#include "BrePaletteMenu.h"
#include "BreScrapAudio.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreCommandes.h"
#include "BreDiagramme.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "BreProtection.h"
#include "ColorManager.h"
#include "BreSelection.h"
#include "BreSouris.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SIMAGES.h"
#include "Scrap.h"
#include "Shapes.h"

namespace {

// Keeps a table of buttons, each tied to a menu command and a mask of conditions, and works out
// which of them the front document allows. MetAJourBoutons takes one snapshot with EtatDevant,
// tests it against each row with Permis and stores the result in the row; drawing, clicks and
// state queries then read that stored result rather than the document. sCalcule says whether a
// first pass has run, and clicks and state queries start one when it has not. A click on an
// enabled button draws it pressed, sends the command, then computes the states again because the
// command may have changed the document.
enum {
    kBesoinDocument = 1,
    kBesoinNonProtege = 2,
    kBesoinSelection = 4,
    kBesoinPresse = 8,
    kBesoinAnnuler = 16,
    kBesoinRefaire = 32
};
enum { kListeAide = 1026, kDecalageAide = 78, kImageReinitialise = 273 };
enum { kNoir = 33, kBlanc = 30 };

// The first five fields are fixed by the table. actif and imageDessinee are working state: the
// last computed permission and the last image drawn, which MetAJourBoutons compares to find what
// must be redrawn.
struct BoutonMenu {
    int16_t menu;
    int16_t item;   // logical item of the command
    int16_t image;  // the "on" image of a toggle
    int16_t eteinte; // the "off" image of a toggle, 0 for the others
    uint8_t besoins;
    uint8_t actif;
    int16_t imageDessinee;
};

// Short forms that keep the rows below on one line. They combine as bits: D | S is 1 + 4 = 5, a
// document with a selection.
constexpr uint8_t D = kBesoinDocument, P = kBesoinNonProtege, S = kBesoinSelection, C = kBesoinPresse,
                  U = kBesoinAnnuler, R = kBesoinRefaire;

// The row order is the item order, since Bouton indexes by item - 2; a row inserted in the middle
// shifts the commands of the buttons after it. New and Open ask for P without D: with no document
// the protected flag stays false and they are enabled, while a protected front document disables
// them. A row with 0 is enabled in any state.
BoutonMenu sBoutons[kNbBoutonsPaletteMenu] = {
    {1001, 1, 217, 0, P, 0, 0},          // 2 New
    {1001, 2, 218, 0, P, 0, 0},          // 3 Open
    {1001, 4, 219, 0, D | P, 0, 0},      // 4 Close
    {1001, 6, 220, 0, D | P, 0, 0},      // 5 Save
    {135, 1, 221, 0, D | P, 0, 0},       // 6
    {1002, 1, 222, 0, D | U, 0, 0},      // 7 Undo
    {1002, 11, 223, 0, D | S, 0, 0},     // 8 Cut
    {1002, 12, 224, 0, D | S, 0, 0},     // 9 Copy
    {1002, 13, 225, 0, D | C, 0, 0},     // 10 Paste
    {1002, 14, 226, 0, D | C, 0, 0},     // 11
    {130, 1, 227, 0, D | S, 0, 0},       // 12
    {130, 2, 241, 0, D | S, 0, 0},       // 13
    {131, 3, 245, 0, D | S, 0, 0},       // 14
    {1002, 15, 228, 0, D | S, 0, 0},     // 15 Clear
    {132, 1, 229, 0, D | S, 0, 0},       // 16
    {130, 3, 230, 0, D | S, 0, 0},       // 17
    {130, 4, 242, 0, D | S, 0, 0},       // 18
    {129, 1, 231, 0, D | S, 0, 0},       // 19
    {129, 2, 232, 0, D | S, 0, 0},       // 20
    {132, 2, 233, 0, D | S, 0, 0},       // 21
    {132, 3, 234, 0, D | S, 0, 0},       // 22
    {132, 4, 235, 0, D | S, 0, 0},       // 23
    {133, 1, 239, 0, D | S, 0, 0},       // 24
    {133, 2, 240, 0, D | S, 0, 0},       // 25
    {1003, 1, 236, 0, D | P, 0, 0},      // 26
    {1005, 1, 237, 238, 0, 0, 0},        // 27 toggle
    {1005, 2, 243, 244, 0, 0, 0},        // 28 toggle
    {159, 1, 246, 247, D, 0, 0},         // 29 toggle
    {1002, 2, 248, 0, D | R, 0, 0},      // 30 Redo
    {141, 11, kImageReinitialise, 0, 0, 0, 0}, // 31 Reset Palettes
};

DescripteurPalette *sDescripteur = nullptr;
// The states have been computed once (before that every button reads as
// disabled, so the first computation draws them all).
Boolean sCalcule = false;

// Item 2 gives row 0 and item 31 gives row 29. Anything outside gives null, which the callers
// taking an item from outside test before using the row.
BoutonMenu *Bouton(int16_t item)
{
    if (item < kPremierItemPaletteMenu || item > kDernierItemPaletteMenu)
        return nullptr;
    return &sBoutons[item - kPremierItemPaletteMenu];
}

// The settings behind the three toggles.
Boolean ReglageAllume(int16_t item)
{
    switch (item) {
    case 27: return Prefs.EditeMesureStrict;
    case 28: return Prefs.EditePositionnementAuto != 0;
    // Only the value 1 counts as on; any other paste mode shows the "off" image.
    case 29: return Prefs.ModeCopierColler == 1;
    default: return false;
    }
}

int16_t ImageDe(int16_t item)
{
    const BoutonMenu *b = Bouton(item);
    if (!b)
        return 0;
    // The test on eteinte keeps plain buttons, whose value is 0, on their single image. Item 27
    // gives 237 with its setting on and 238 with it off.
    if (b->eteinte && !ReglageAllume(item))
        return b->eteinte;
    return b->image;
}

Boolean PresseCollable()
{
    static const ResType kTypes[] = {
        TELO_FOURCC('N', 'o', 't', 'e'), TELO_FOURCC('S', 'T', 'X', 'T'), TELO_FOURCC('I', 'M', 'A', 'G'),
        TELO_FOURCC('D', 'I', 'A', 'G'), TELO_FOURCC('D', 'Y', 'N', 'A'), TELO_FOURCC('F', 'X', 'P', 'R'),
        TELO_FOURCC('G', 'R', 'I', 'L'), TELO_FOURCC('R', 'Y', 'T', 'H'), TELO_FOURCC('A', 'C', 'C', 'O'),
        TELO_FOURCC('C', 'u', 'r', 'v')};
    for (ResType type : kTypes) {
        int32_t decalage = 0;
        // A null handle asks the scrap for the size of the type without copying the data.
        // Requiring more than 0 rejects both an error code, which is negative, and an empty entry.
        if (GetScrap(nullptr, type, &decalage) > 0)
            return true;
    }
    // Audio is asked about last, only when none of the listed types is on the scrap.
    return ExisteScrapAudio();
}

Boolean SelectionPresente(SDoc *doc)
{
    PartitionHdl score = doc->partitionCourante;
    if (!score || !*score)
        return false;
    // Any one of these is enough: a non-empty selection, range mode even with nothing tested in
    // the range, a non-empty range, or a selected diagram.
    return IsSelectionNonVide(score) || (*score)->modePlage || IsSelectionPlageNonVide(score) ||
           DiagrammeSelectionnePartition(score);
}

struct EtatDocument {
    Boolean document, protege, selection, presse, annuler, refaire;
};

EtatDocument EtatDevant()
{
    EtatDocument e = {};
    SDoc *doc = GetFrontDocument();
    // A document whose fermeture is 1 counts as absent, so the buttons that need a document go off
    // with it.
    if (doc && doc->fermeture == 1)
        doc = nullptr;
    // Filled in before the early return because the scrap does not depend on a document. The paste
    // buttons still stay disabled without one, as their rows ask for D as well as C.
    e.presse = PresseCollable();
    if (!doc)
        return e;
    e.document = true;
    e.selection = SelectionPresente(doc);
    // Only the answers of the two calls matter here; the text they may write is dropped, so one
    // buffer serves both.
    char texte[256];
    e.annuler = GetTexteMenuAnnuler(doc, texte, sizeof texte);
    e.refaire = GetTexteMenuRefaire(doc, texte, sizeof texte);
    WindowPtr fenetre = GetFenetreDocument(doc);
    // Either a read-only window or a locked document is enough to protect. The window test is
    // skipped when the document has no window.
    e.protege = (fenetre && EstFenetreLectureSeule(fenetre)) || DocumentVerrouille(doc, 0);
    return e;
}

// A condition counts only when its bit is set in the row, and the first one that fails refuses the
// button. Cut (D | S) with a document but no selection passes the first test and fails on the
// selection.
Boolean Permis(const BoutonMenu &b, const EtatDocument &e)
{
    if ((b.besoins & kBesoinDocument) && !e.document)
        return false;
    if ((b.besoins & kBesoinNonProtege) && e.protege)
        return false;
    if ((b.besoins & kBesoinSelection) && !e.selection)
        return false;
    if ((b.besoins & kBesoinPresse) && !e.presse)
        return false;
    if ((b.besoins & kBesoinAnnuler) && !e.annuler)
        return false;
    if ((b.besoins & kBesoinRefaire) && !e.refaire)
        return false;
    return true;
}

void Dessine(int16_t item, const Rect *rect)
{
    BoutonMenu *b = Bouton(item);
    if (!b || !rect || !qd.thePort)
        return;
    const int16_t image = ImageDe(item);
    // The state comes from the last computation, not from the document, so actif must be up to
    // date before drawing. Hidden palettes draw their buttons as if disabled.
    DessineFondFenetre(rect, image, false, b->actif && GetPalettesVisibles());
    // Remembered so that MetAJourBoutons notices a toggle whose setting changed while its enabled
    // state did not.
    b->imageDessinee = image;
}

// Gives Dessine the signature the palette redraw expects; the third argument is not used.
void DessineBouton(int16_t item, const Rect *rect, int16_t) { Dessine(item, rect); }

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kPremierItemPaletteMenu, kDernierItemPaletteMenu, DessineBouton);
}

void ProcItemMenu(WindowRecord *, int16_t item) { RedessineItem(item); }

// The button pressed: its image 2 pixels right and down, clipped to the
// item less a band of 3 pixels at the top and left, the band in black.
void DessineEnfonce(DialogPtr dialogue, int16_t item)
{
    BoutonMenu *b = Bouton(item);
    if (!dialogue || !b || !sDescripteur || !GetPortPalette(sDescripteur))
        return;
    // The port is saved here and put back at the end, since the drawing below switches to the
    // palette's own.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(sDescripteur);
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The clip is copied into a region of our own, because ClipRect replaces the port's clip; the
    // copy is restored, then disposed of.
    RgnHandle clipAvant = NewRgn();
    GetClip(clipAvant);
    // For an item from 10 to 42 on both axes, the clip runs from 13 to 42 and the image from 12 to
    // 44: the shifted image loses its overhang at the right and bottom and leaves the top and left
    // bands free.
    Rect coupe = r;
    coupe.left += 3;
    coupe.top += 3;
    ClipRect(&coupe);
    Rect decale = r;
    _OffsetRect(&decale, 2, 2);
    DessineFondFenetre(&decale, ImageDe(item), false, b->actif && GetPalettesVisibles());
    SetClip(clipAvant);
    DisposeRgn(clipAvant);
    // EraseRect fills with the background colour, so black is set for the two bands and white put
    // back after them.
    BackColor(kNoir);
    Rect haut = r;
    haut.bottom = (int16_t)(r.top + 3);
    EraseRect(&haut);
    Rect gauche = r;
    gauche.right = (int16_t)(r.left + 3);
    EraseRect(&gauche);
    BackColor(kBlanc);
    _SetPort(avant);
}

// Recomputes the states; with a dialog, redraws the buttons whose state or
// image changed. True when any did.
Boolean MetAJourBoutons(DialogPtr dialogue)
{
    // Taken once before the loop, so that the buttons are judged on the same state and the
    // document is questioned only once.
    const EtatDocument e = EtatDevant();
    Boolean change = false;
    for (int16_t item = kPremierItemPaletteMenu; item <= kDernierItemPaletteMenu; item++) {
        BoutonMenu *b = Bouton(item);
        const uint8_t actif = Permis(*b, e) ? 1 : 0;
        // Before the first pass the comparison is skipped: the stored zeros are not a computed
        // result and must not pass for one.
        if (sCalcule && actif == b->actif && ImageDe(item) == b->imageDessinee)
            continue;
        change = true;
        // Stored before the redraw, because Dessine reads it to choose the enabled or disabled
        // look.
        b->actif = actif;
        if (dialogue)
            RedessineItem(item);
    }
    sCalcule = true;
    return change;
}

} // namespace

void EnregistrePaletteMenu(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteMenu, "Menu", 1, 1, 0, 1, 1, InitPaletteMenu, nullptr,
                                     DisposePaletteMenu, DrawPaletteMenu, ClicPaletteMenu, AidePaletteMenu, nullptr,
                                     nullptr, nullptr, EtatItemPaletteMenu);
}

void MetAJourPaletteMenu(DialogPtr dialogue) { MetAJourBoutons(dialogue); }

void MetAJourPaletteMenuOuverte(void)
{
    if (!sDescripteur)
        return;
    // A closed palette still has its states computed, with a null dialog, because shortcuts in the
    // user palettes can show its buttons.
    DialogPtr dialogue = sDescripteur->ouverte ? sDescripteur->dialogue : nullptr;
    // The palettes that show its buttons are told only of a change: the
    // menu bar is brought up to date after every event that may need it.
    if (MetAJourBoutons(dialogue))
        RedessineRaccourcisPalette(kIdPaletteMenu);
}

void DessineItemMenu(int16_t item, const Rect *rect) { Dessine(item, rect); }

Boolean EstBoutonMenuActif(int16_t item)
{
    const BoutonMenu *b = Bouton(item);
    return b && b->actif;
}

int16_t GetImageBoutonMenu(int16_t item) { return ImageDe(item); }

void InitPaletteMenu(DialogPtr dialogue)
{
    if (dialogue)
        for (int16_t item = kPremierItemPaletteMenu; item <= kDernierItemPaletteMenu; item++)
            DefAfficheItemSurvol(dialogue, item, ProcItemMenu);
    MetAJourPaletteMenu(dialogue);
    RedessineRaccourcisPalette(kIdPaletteMenu);
}

void DisposePaletteMenu(DialogPtr) {}

void DrawPaletteMenu(DialogPtr dialogue)
{
    MetAJourPaletteMenu(dialogue);
    RedessineRaccourcisPalette(kIdPaletteMenu);
}

void ClicPaletteMenu(DialogPtr dialogue, int16_t item)
{
    BoutonMenu *b = Bouton(item);
    if (!b)
        return;
    // Until a first pass has run, actif is 0 throughout the table and the test below would refuse
    // the click.
    if (!sCalcule)
        MetAJourPaletteMenu(nullptr);
    if (!b->actif)
        return;
    const Boolean ouverte = sDescripteur && sDescripteur->ouverte && dialogue;
    if (ouverte)
        DessineEnfonce(dialogue, item);
    // With Shift down or the right button used, the click ends here and no command is sent.
    if (GetEtatShift())
        return;
    if (BoutonDroitAuClic())
        return;
    // The command is named by its logical item; the menu code finds its
    // position through the localized layout.
    DoMenuCommand(b->menu, b->item);
    // The command may have closed the palette or reset every palette.
    if (sDescripteur && sDescripteur->ouverte && sDescripteur->dialogue) {
        // With a null dialog the states are computed but nothing is drawn; the next line redraws
        // the clicked button, which replaces its pressed look.
        MetAJourPaletteMenu(nullptr);
        RedessineItem(item);
    }
}

void AidePaletteMenu(DialogPtr, int16_t item)
{
    const BoutonMenu *b = Bouton(item);
    if (!b)
        return;
    // The reset button takes its help from a list: menu 141 gives list 10141 and item 11 gives
    // entry 12. The others use the item number plus 78, so item 2 shows help 80.
    if (b->image == kImageReinitialise)
        AfficheAideListe((int16_t)(b->menu + 10000), (int16_t)(b->item + 1));
    else
        AfficheAideItem((int16_t)(item + kDecalageAide));
}

int16_t EtatItemPaletteMenu(int16_t item)
{
    const BoutonMenu *b = Bouton(item);
    if (!b)
        return 0;
    if (!sCalcule)
        MetAJourPaletteMenu(nullptr);
    // Tested before the toggles: item 29 without a document answers -1 whatever its setting is.
    if (!b->actif)
        return -1;
    if (item >= 27 && item <= 29)
        return ReglageAllume(item) ? 1 : 0;
    return 0;
}
