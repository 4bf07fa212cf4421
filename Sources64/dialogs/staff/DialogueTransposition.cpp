// The transposition dialog (1111) of a staff's instrument; see the header.
#include "DialogueTransposition.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreRapports.h"
#include "BreSignauxDocument.h"
#include "BreTransposition.h"
#include "LignesTexte.h"
#include "BreChaines.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Menus.h"

#include <cstring>

namespace {

// Runs a modal dialog in which one transposition value is shown twice, as a preset button and as a
// typed note and octave, then applies the result to a staff's instrument. Choosing a preset fills
// the two fields, and typing in the fields looks up the matching preset. The fields decide on OK,
// since the value returned is read from them and not from the preset. The two static variables
// carry the preset and mode to the drawing procedures, so a button has to be redrawn after its
// variable changes.
enum {
    kDialogueTransposition = 1111,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemPreset = 3,
    kItemNote = 4,
    kItemOctave = 5,
    kItemMode = 6,
    kListeModes = 1063,
    kQuestionParoles = 520,
    kPresetSansNom = 1,
    kPremierPresetMenu = 3,
    kFinPresets = -9999,
    kMasqueUndo = kPartiePortees | kPartieInstruments,
    kActionTransposition = 117,
    kLigneParoles = 1
};

// The choice of how a change applies, and the preset shown: for the run.
int16_t sChoixMode = 0;
// Set again from the incoming value at each opening, so unlike the mode it does not carry over
// from one dialog to the next.
int16_t sRangPreset = kPresetSansNom;

// Choice 0, 1, 2 of list 1063 to the change's mode.
int16_t ModeDuChoix(int16_t choix) { return choix == 0 ? kTranspositionEcrit : choix == 1 ? kTranspositionArmures : kTranspositionSonne; }

void AfficheValeur(DialogPtr d, int16_t valeur)
{
    char note[kTailleMaxNomNote];
    int16_t octave = 0;
    TexteTransposition(valeur, note, &octave);
    SetTexteItem(d, kItemNote, note);
    SetNombreItem(d, kItemOctave, octave);
}

// The value typed in items 4 and 5; false when the note names no pitch.
bool ValeurTapee(DialogPtr d, int16_t *valeur)
{
    const int16_t hauteur = GetDegreItem(d, kItemNote);
    // *valeur is left untouched here, so a caller must test the result before reading it.
    if (hauteur < 0)
        return false;
    *valeur = ValeurTransposition(hauteur, GetNombreItem(d, kItemOctave));
    return true;
}

// The presets' labels from entry 3 on, at the mouse; the entry chosen, or 0.
int16_t ChoisitPreset(DialogPtr d)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return 0;
    int16_t n = 0;
    // The loop has no count of its own: it ends at the first rank without a preset or at the
    // kFinPresets value.
    for (int16_t k = kPremierPresetMenu;; k++) {
        int16_t v;
        const char *libelle;
        if (!PresetTransposition(k, &v, &libelle) || v == kFinPresets)
            break;
        // Each label goes after the last one, which keeps menu entry and preset rank a constant 2
        // apart; the conversions below rely on it.
        InsereItemMenuUTF(menu, libelle, CountMItems(menu));
        n++;
    }
    (void)d;
    // Rank 5 marks entry 3; the nameless rank 1 gives -1, which is no entry. An empty menu is not
    // shown.
    const int16_t choix = n > 0 ? PopupMenuSouris(menu, (int16_t)(sRangPreset - kPremierPresetMenu + 1)) : 0;
    DisposeMenuTemporaire(menu);
    // Back from entry to rank: entry 1 gives 3, entry 4 gives 6.
    return choix > 0 ? (int16_t)(choix + kPremierPresetMenu - 1) : 0;
}

} // namespace

void DessineItemPreset(DialogPtr dialogue, int16_t item)
{
    int16_t v;
    const char *libelle = "";
    // A rank without a preset falls back to the label of the nameless one.
    if (!PresetTransposition(sRangPreset, &v, &libelle))
        PresetTransposition(kPresetSansNom, &v, &libelle);
    DessineBoutonItem(dialogue, item, libelle);
}

void DessineItemModeTransposition(DialogPtr dialogue, int16_t item)
{
    // The choice counts from 0 and the strings from 1.
    DessineBoutonItem(dialogue, item, GetIndChaineUTF(kListeModes, (int16_t)(sChoixMode + 1)));
}

Boolean DialogueTransposition(int16_t *valeur, int16_t *mode)
{
    if (!valeur || !mode)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueTransposition, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    DefAfficheItemSurvol(d, kItemPreset, (ControlUserItemProcPtr)DessineItemPreset);
    DefAfficheItemSurvol(d, kItemMode, (ControlUserItemProcPtr)DessineItemModeTransposition);
    AfficheValeur(d, *valeur);
    // The rank must be set before the redraw, because the button's label is read from it.
    sRangPreset = ChercheRangPresetTransposition(*valeur);
    RedessineItem(d, kItemPreset);
    SelectTexteItem(d, kItemNote);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        switch (item) {
        case kItemPreset: {
            const int16_t k = ChoisitPreset(d);
            int16_t v;
            const char *libelle;
            if (k > 0 && PresetTransposition(k, &v, &libelle)) {
                sRangPreset = k;
                AfficheValeur(d, v);
                RedessineItem(d, kItemPreset);
            }
            break;
        }
        case kItemMode: {
            const int16_t choix = PopupMenuRessource(kListeModes, (int16_t)(sChoixMode + 1));
            if (choix > 0) {
                sChoixMode = (int16_t)(choix - 1);
                RedessineItem(d, kItemMode);
            }
            break;
        }
        case kItemNote:
        case kItemOctave: {
            int16_t v, courant;
            const char *libelle;
            const bool numero = PresetTransposition(sRangPreset, &courant, &libelle);
            // While the typed value still equals that of the named preset shown, no search is
            // made, so the preset picked is kept even if another has the same value.
            if (ValeurTapee(d, &v) && (!numero || v != courant || sRangPreset == kPresetSansNom)) {
                const int16_t k = ChercheRangPresetTransposition(v);
                if (k != sRangPreset) {
                    sRangPreset = k;
                    RedessineItem(d, kItemPreset);
                }
            }
            break;
        }
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    Boolean ok = item == kItemOK;
    if (ok) {
        *mode = ModeDuChoix(sChoixMode);
        int16_t v;
        // A note that names no pitch turns OK into false and leaves *valeur as it came in.
        if (ValeurTapee(d, &v))
            *valeur = v;
        else
            ok = false;
    }
    FermeDialogue(&contexte);
    return ok;
}

Boolean DialogueTranspositionPortee(SDoc *doc, PorteeHdl portee)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return false;
    const int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments || !(*partition)->instruments)
        return false;
    // The dialog works on local copies, so Cancel leaves the instrument as it was.
    int16_t valeur = (*partition)->instruments[slot].transposition, mode = kTranspositionEcrit;
    if (!DialogueTransposition(&valeur, &mode))
        return false;
    const int16_t ancienne = (*partition)->instruments[(*portee)->indexInstrument].transposition;
    // With lyrics on the staff, a change other than whole octaves asks first: 0 to -12 leaves no
    // remainder and passes, 0 to -2 asks. Refusing returns before the undo step is prepared.
    if (IsLigneTexteActive(portee, kLigneParoles) && (valeur - ancienne) % 12 != 0 &&
        !RapportQuestionStrFenetre(kQuestionParoles))
        return false;
    // Must come before the change, so that undo holds the old transposition.
    PrepareUndo(doc, kMasqueUndo, kActionTransposition);
    const Boolean fait = ChangeTranspositionPortee(doc, portee, valeur, mode);
    SignaleDocumentModifie(doc, 0);
    return fait;
}
