// The quantisation settings of the preferences and their dialog. The
// user's record is the interchange folder's; the quantiser reads only its
// own copy, which InitQuantification (and the dialog, on leaving) refreshes
// from the user's.
// Main thread only.
#include "BreReglagesQuantification.h"

#include "BreDialogue.h"
#include "BreImportFinition.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePotard.h"
#include "BrePreferences.h"
#include "Dialogs.h"

#include <cstddef>
#include <cstring>
#include <stdlib.h>

// Keeps the quantisation settings in one shared record, stores them as a tagged keyword block, and
// runs two modal dialogs. One table of keys and field offsets drives both writing and reading, so
// the two directions stay in step. The settings dialog works on the record itself, saves the
// preferences on OK, then hands the record to the quantiser. The import question can open that
// dialog from inside its own loop, and is registered as the import's chooser when the program's
// statics are initialised.
static_assert(sizeof(ReglagesQuantification) == 8, "the settings are stored as one 8-byte block");

namespace {


const char kDebutBloc[] = "TAG_QUANTIZE_DEBUT";
const char kFinBloc[] = "TAG_QUANTIZE_FIN";

// The item numbers are positions in the item list of dialog 1051, so they can change only together
// with that resource.
enum {
    kDialogueQuantification = 1051,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemDefauts = 3,
    kItemPuissance = 4,
    kItemTriolet = 5,
    kItemAppogiature = 6,
    kItemTailleAppogiature = 7,
    kItemStaccato = 8,
    kItemTenuto = 9
};

// One key of the block: a 16-bit field, or a one-byte flag written as 0 or 1.
const CleChampCfg kCles[] = {
    {"QZ_PUISSANCE", offsetof(ReglagesQuantification, puissance), false},
    {"QZ_TRIOLET", offsetof(ReglagesQuantification, triolet), true},
    {"QZ_APPOGIATURE", offsetof(ReglagesQuantification, appogiature), true},
    {"QZ_TAILLE_APPOGIATURE", offsetof(ReglagesQuantification, tailleAppogiature), false},
    {"QZ_STACCATO", offsetof(ReglagesQuantification, staccato), true},
    {"QZ_TENUTO", offsetof(ReglagesQuantification, tenuto), true},
};

// The user's record is the model's, which the dialog edits in place.
ReglagesQuantification &sReglages = *GetReglagesQuantification();

// A negative `puissance` marks a record not yet filled in, and the whole record is then
// initialised. Zero is a real setting and leaves the record alone.
void CompleteReglages(void)
{
    if (sReglages.puissance < 0)
        InitReglagesQuantification(&sReglages);
}

// The quantiser's copy takes the user's record.
void TransmetReglages(void) { SetParametresQuantification(&sReglages); }

// Shows only the four flags. The two sliders are set separately, so a caller that resets the
// record must update those as well.
void AfficheCases(DialogPtr d)
{
    SetValeurItem(d, kItemTriolet, sReglages.triolet != 0);
    SetValeurItem(d, kItemAppogiature, sReglages.appogiature != 0);
    SetValeurItem(d, kItemStaccato, sReglages.staccato != 0);
    SetValeurItem(d, kItemTenuto, sReglages.tenuto != 0);
}

uint8_t Case(DialogPtr d, int16_t item) { return GetValeurItem(d, item) != 0 ? 1 : 0; }

} // namespace

Boolean EcritReglagesQuantification(void)
{
    const uint8_t *base = (const uint8_t *)&sReglages;
    Boolean ok = WriteCfgLine(kDebutBloc);
    for (const CleChampCfg &cle : kCles) {
        int16_t valeur;
        // A flag is reduced to 0 or 1, so a stored byte of 5 is written as 1. A 16-bit field is
        // copied out with memcpy because `base` is a plain byte pointer.
        if (cle.octet)
            valeur = base[cle.position] != 0 ? 1 : 0;
        else
            memcpy(&valeur, base + cle.position, sizeof valeur);
        // The write stands to the left of `&& ok`, so the remaining keys and the closing tag are
        // still attempted after a failure, while the failure still reaches the result.
        ok = WriteCfgShort(cle.motCle, valeur) && ok;
    }
    return WriteCfgLine(kFinBloc) && ok;
}

Boolean LitCleQuantification(const char *motCle)
{
    // No keyword changes nothing, and the answer is still true so that the caller's search
    // continues.
    if (!motCle)
        return true;
    ReadCfgChamp(motCle, &sReglages, kCles, sizeof kCles / sizeof kCles[0]);
    return true;
}

Boolean DialogueQuantification(void)
{
    // Must come before the sliders are installed, as they take their starting positions from the
    // record.
    CompleteReglages();
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueQuantification, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    // A slider whose description is missing leaves its setting as it was.
    const Boolean puissance = InstallePotardItem(d, kItemPuissance, sReglages.puissance) != nullptr;
    const Boolean taille = InstallePotardItem(d, kItemTailleAppogiature, sReglages.tailleAppogiature) != nullptr;
    AfficheCases(d);
    int16_t item = 0;
    // Three items end the loop: OK, Cancel and `kItemAnnule`. Only OK counts as confirmation
    // afterwards.
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        switch (item) {
        case kItemTriolet:
        case kItemAppogiature:
        case kItemStaccato:
        case kItemTenuto: InverseCaseItem(d, item); break;
        // Setting a grace note length means wanting grace notes.
        case kItemTailleAppogiature: SetValeurItem(d, kItemAppogiature, 1); break;
        case kItemDefauts:
            // The defaults count at once, even if the dialog is cancelled.
            InitReglagesQuantification(&sReglages);
            // The record has already changed, so the sliders and boxes are refilled from it before
            // the dialog is redrawn.
            SetValeurControle(d, kItemPuissance, sReglages.puissance);
            SetValeurControle(d, kItemTailleAppogiature, sReglages.tailleAppogiature);
            AfficheCases(d);
            DrawDialog(d);
            break;
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    const Boolean confirme = item == kItemOK;
    if (confirme) {
        if (puissance)
            sReglages.puissance = GetShortPotard(d, kItemPuissance);
        sReglages.triolet = Case(d, kItemTriolet);
        sReglages.appogiature = Case(d, kItemAppogiature);
        if (taille)
            sReglages.tailleAppogiature = GetShortPotard(d, kItemTailleAppogiature);
        sReglages.staccato = Case(d, kItemStaccato);
        sReglages.tenuto = Case(d, kItemTenuto);
    }
    // The sliders and boxes belong to the dialog, so their values are read before it closes.
    FermeDialogue(&contexte);
    if (confirme)
        SauvePreferences();
    // Runs after a cancel too, because the Defaults button may have changed the record. Defaults
    // followed by Cancel gives the quantiser the defaults without saving the preferences here.
    TransmetReglages();
    return confirme;
}

// ---------------------------------------------------------------------------
// The quantise question of an opened file

static_assert((int)kItemQuantifieImport == (int)kReponseQuantifie &&
                  (int)kItemNeQuantifiePasImport == (int)kReponseNeQuantifiePas,
              "the dialog's buttons are the finishing's answers");

int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal)
{
    // Anything but the quantise button falls back to "do not quantise": a `boutonDefaut` of 0
    // gives 2. The same value is the answer if the dialog cannot be opened.
    const int16_t defaut = boutonDefaut == kItemQuantifieImport ? kItemQuantifieImport : kItemNeQuantifiePasImport;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueQuantificationImport, 3, false, false, true, &contexte);
    if (!d)
        return defaut;
    SetDialogDefaultItem(d, defaut);
    SetDialogCancelItem(d, kItemNeQuantifiePasImport);
    // `canal` may be null; the channel field is then neither filled nor read back.
    if (canal)
        SetNombreItem(d, kItemCanalBatterieImport, *canal);
    int16_t item;
    do {
        item = 0;
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // The nested dialog's answer is not needed, since it saves and transmits the settings
        // itself. The loop goes on because this item is not one of its exits.
        if (item == kItemReglagesQuantificationImport)
            DialogueQuantification();
    } while (item != kItemQuantifieImport && item != kItemNeQuantifiePasImport && item != kItemAnnule);
    // The channel is taken whichever button closed the dialog.
    if (canal) {
        char texte[kTailleTexteItem];
        texte[0] = 0;
        GetTexteItem(d, kItemCanalBatterieImport, texte);
        char *fin = nullptr;
        const long n = strtol(texte, &fin, 10);
        // `fin` still equal to `texte` means no digits were found. "10" gives 10 and "12x" gives
        // 12, while "abc", "-1" and "1000" leave the caller's value.
        if (fin != texte && n >= 0 && n <= 999)
            *canal = (int16_t)n;
    }
    FermeDialogue(&contexte);
    // Any other way out, `kItemAnnule` included, becomes "do not quantise", so the caller sees
    // only two answers.
    return item == kItemQuantifieImport ? kItemQuantifieImport : kItemNeQuantifiePasImport;
}

namespace {
// The finishing of an import asks this dialog.
[[maybe_unused]] const ChoixQuantificationImport sChoixAvantDialogue =
    InstalleChoixQuantificationImport(DialogueQuantificationImport);
} // namespace
