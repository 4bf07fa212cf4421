// The durations dialog of Notes > Durations, the drawing of a note value in
// it, and the selection's change as the duration palette sets it (see
// DialogueDurees.h).
#include "DialogueDurees.h"

#include "AccordsPortee.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreItems.h"
#include "BrePaletteDuree.h"
#include "BrePlayKit.h"
#include "BreChantLecture.h"
#include "Controls.h"
#include "Dialogs.h"
#include "DrawText.h"
#include "PreferencesGenerales.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstring>

// Runs the durations dialog, applies its result to the selection and draws note values.
// DialogueDurees fills an array indexed by item number from the remembered choices, and
// ExecuteDialogueDurees copies it into the items and, once the dialog is closed by a button, back
// again. On OK the choices are stored and one of three change functions is applied to the
// selection, with undo prepared first and playback suspended meanwhile. The slider and the drawing
// share the chosen index kept by the model: ActionCurseurDuree sets it and DessineItemDuree reads
// it.
static_assert(kTailleNoletPalette == sizeof(EltPortee::nolet), "the palette's tuplet record is an element's");

namespace {

enum {
    kActionDurees = 25,
    kDialogueDurees = 1020,
    kMasqueUndoDurees = 512,
    // The slider's value is an index into TableDureesNotes, so its last position is the last
    // entry.
    kIndexCurseurMax = kNbDureesNotes - 1
};

// Items of the durations dialog.
enum {
    kItemOK = 1,
    kItemValeur = 3,
    kItemDessin = 4,
    kItemCurseur = 5,
    kItemDivise = 6,
    kItemDiviseur = 7,
    kItemMultiplie = 8,
    kItemMultiplicateur = 9,
    kItemProportion = 10,
    // One more than the highest item used, since the value array is indexed by item number and
    // entry 0 stays unused.
    kNbItemsDurees = 11
};

// The chosen note value in its user item, and the slider's live action.
void DessineItemDuree(DialogPtr dialogue, int16_t item) { DessineValeurDuree(dialogue, item, GetIndexDureeChoisi()); }

void ActionCurseurDialogueDurees(ControlHandle curseur, int16_t)
{
    // A control action receives only the control, so the dialog is found through the control's
    // owner window.
    if (curseur)
        ActionCurseurDuree((*curseur)->contrlOwner, kItemCurseur);
}

// Runs the durations dialog over the values of its items (index = item
// number; the radio buttons, the slider's index, the numbers and the box);
// the item that closed it.
int16_t ExecuteDialogueDurees(int32_t *v)
{
    enum { kItemAnnuler = 2 };
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueDurees, 2, true, false, true, &contexte);
    // A dialog that cannot open counts as cancelled: the caller then changes nothing.
    if (!dialogue)
        return kItemAnnuler;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    // Set before anything is drawn, so that the note-value item starts with the slider's entry.
    SetIndexDureeChoisi((int16_t)v[kItemCurseur]);
    ControlHandle curseur = nullptr;
    if (GetDialogItemAsControl(dialogue, kItemCurseur, &curseur) == noErr && curseur) {
        // The maximum comes first, because a control limits its value to its current range.
        SetControl32BitMaximum(curseur, kIndexCurseurMax);
        SetControl32BitValue(curseur, v[kItemCurseur]);
        SetControlAction(curseur, ActionCurseurDialogueDurees);
    }
    DefAfficheItem(dialogue, kItemDessin, (ControlUserItemProcPtr)DessineItemDuree);
    const int16_t radios[3] = {kItemValeur, kItemDivise, kItemMultiplie};
    // Turns one radio button on and the other two off, so exactly one way of changing the
    // durations is chosen.
    auto choisit = [&](int16_t radio) {
        for (int16_t r : radios)
            SetValeurItem(dialogue, r, r == radio);
    };
    choisit(v[kItemDivise] ? kItemDivise : v[kItemMultiplie] ? kItemMultiplie : kItemValeur);
    SetNombreItem(dialogue, kItemDiviseur, (int16_t)v[kItemDiviseur]);
    SetNombreItem(dialogue, kItemMultiplicateur, (int16_t)v[kItemMultiplicateur]);
    SetValeurItem(dialogue, kItemProportion, v[kItemProportion] != 0);
    SelIText(dialogue, kItemDiviseur, 0, 32767);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // Using the slider or typing a number also selects the radio button it belongs to; editing
        // the divisor, for instance, switches to division.
        if (item == kItemCurseur || item == kItemValeur)
            choisit(kItemValeur);
        else if (item == kItemDivise || item == kItemDiviseur)
            choisit(kItemDivise);
        else if (item == kItemMultiplie || item == kItemMultiplicateur)
            choisit(kItemMultiplie);
        else if (item == kItemProportion)
            InverseCaseItem(dialogue, kItemProportion);
    } while (item != kItemOK && item != kItemAnnuler);
    for (int16_t r : radios)
        v[r] = GetValeurItem(dialogue, r) != 0;
    // Without a slider control the index set on opening is returned.
    v[kItemCurseur] = curseur ? GetControl32BitValue(curseur) : GetIndexDureeChoisi();
    v[kItemDiviseur] = GetNombreItem(dialogue, kItemDiviseur);
    v[kItemMultiplicateur] = GetNombreItem(dialogue, kItemMultiplicateur);
    v[kItemProportion] = GetValeurItem(dialogue, kItemProportion) != 0;
    FermeDialogue(&contexte);
    return item;
}

enum {
    kTaillePoliceDuree = 108,
    kGlypheCrochet = 251,
    kGlypheTriolet = 163,
    kEcartCrochets = 6
};

void DessineValeurDansRect(const Rect *item, int16_t index)
{
    DescriptionDuree d;
    DecritValeurDuree(index, &d);
    RgnHandle ancienne = NewRgn();
    if (ancienne)
        GetClip(ancienne);
    // The music glyphs are large and could draw outside the item; the clip read above is put back
    // at the end.
    ClipRect(item);
    TextFontMusique();
    TextSize(kTaillePoliceDuree);
    const int16_t x = (int16_t)(item->left + 10), y = (int16_t)(item->bottom - 10);
    _MoveTo(x, y);
    DrawChar(d.glyphe);
    for (int16_t k = 0; k < d.crochets; k++) {
        // Each flag sits 6 pixels above the one before: with three flags they are drawn at y, y -
        // 6 and y - 12.
        _MoveTo(x, (int16_t)(y - k * kEcartCrochets));
        DrawChar(kGlypheCrochet);
    }
    _MoveTo((int16_t)(x + 40), y);
    // DrawChar advances the pen, so several dots line up side by side without another move.
    for (int16_t k = 0; k < d.points; k++)
        DrawChar('.');
    if (d.triolet) {
        _MoveTo(x, (int16_t)(item->top + 30));
        DrawChar(kGlypheTriolet);
    }
    DessineCadreGrave(item);
    if (ancienne) {
        SetClip(ancienne);
        DisposeRgn(ancienne);
    }
    // The rest of the dialog must not be drawn in the large music font left set above.
    TextFont(0);
    TextSize(12);
}

} // namespace

int32_t AppliqueAuxElementsSelectionnes(SDoc *doc, ChangementElement change)
{
    // A triplet value takes the palette's tuplet record; a duration chosen
    // on the palette carries the change to the end of each staff.
    uint8_t nolet[kTailleNoletPalette];
    // The record is copied from the palette and handed to the model before the change runs, so a
    // change of the palette's tuplet counts from the next call.
    CopieNoletDuree(nolet);
    SetNoletChoixDurees(nolet);
    return AppliqueDureesSelection(doc, change, GetDureeCourante() != 0);
}

Boolean DialogueDurees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    int16_t index, diviseurChoisi, multiplicateurChoisi;
    Boolean proportionChoisie;
    GetChoixDurees(&index, &diviseurChoisi, &multiplicateurChoisi, &proportionChoisie);
    const uint32_t courante = GetDureeCourante();
    // The palette's current duration takes precedence over the remembered index; one that is not
    // in the table leaves that index as it was.
    for (int16_t k = 0; k < kNbDureesNotes; k++)
        if ((uint32_t)TableDureesNotes[k] == courante)
            index = k;
    int32_t v[kNbItemsDurees] = {};
    // The dialog opens on the note value, whichever way was used last; only the numbers, the index
    // and the box are remembered.
    v[kItemValeur] = 1;
    v[kItemCurseur] = index;
    v[kItemDiviseur] = diviseurChoisi;
    v[kItemMultiplicateur] = multiplicateurChoisi;
    v[kItemProportion] = proportionChoisie;
    if (ExecuteDialogueDurees(v) != kItemOK)
        return false;
    const int32_t curseur = v[kItemCurseur];
    const int32_t diviseur = v[kItemDiviseur], multiplicateur = v[kItemMultiplicateur];
    // Typed values are brought into range before they are stored: a divisor of 0 becomes 1, so
    // there is no division by zero, while a multiplier of 0 is kept.
    SetChoixDurees((int16_t)(curseur < 0 ? 0 : curseur > kIndexCurseurMax ? kIndexCurseurMax : curseur),
                   (int16_t)(diviseur < 1 ? 1 : diviseur > INT16_MAX ? INT16_MAX : diviseur),
                   (int16_t)(multiplicateur < 0 ? 0 : multiplicateur > INT16_MAX ? INT16_MAX : multiplicateur),
                   v[kItemProportion] != 0);
    ChangementElement change = v[kItemDivise] ? DiviseDuree : v[kItemMultiplie] ? MultiplieDuree : ChangeDureeChoisie;
    // The undo state has to be taken before the first duration changes.
    PrepareUndo(doc, kMasqueUndoDurees, kActionDurees);
    SuspendLecture(partition);
    // A nonzero result means that an element could not be put back, so the whole change is undone;
    // the dialog still returns true.
    if (AppliqueAuxElementsSelectionnes(doc, change))
        AnnuleDerniereAction(doc);
    ActualiseBandeauSiMarque(partition);
    // Done after a possible undo, so that the groups are computed from the durations that finally
    // stand.
    if (AccrocheAuto())
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            RecalculeGroupesElements((*partition)->portees[s], 0);
    // Pairs with SuspendLecture above; a return added between the two would leave playback
    // suspended.
    ReprendLecture(partition);
    return true;
}

void ActionCurseurDuree(DialogPtr dialogue, int16_t item)
{
    ControlHandle curseur = nullptr;
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &curseur) != noErr || !curseur)
        return;
    const int32_t v = GetControl32BitValue(curseur);
    // Limited to the table before it is stored, as the index is used to look up the value to draw.
    SetIndexDureeChoisi((int16_t)(v < 0 ? 0 : v > kIndexCurseurMax ? kIndexCurseurMax : v));
    DessineValeurDuree(dialogue, kItemDessin, GetIndexDureeChoisi());
}

void DessineValeurDuree(DialogPtr dialogue, int16_t item, int16_t index)
{
    Rect r;
    // A missing dialog or item, or an empty rectangle, draws nothing and leaves the port alone.
    if (!dialogue || !TeloGetDialogItemRect(dialogue, item, &r) || EmptyRect(&r))
        return;
    GrafPtr ancien = nullptr;
    GetPort(&ancien);
    _SetPort(GetDialogPort(dialogue));
    DessineValeurDansRect(&r, index);
    _SetPort(ancien);
}
