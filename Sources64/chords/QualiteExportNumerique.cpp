// The digital export quality dialog; see the header.
#include "QualiteExportNumerique.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BrePreferences.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Preferences.h"

#include <cstring>

namespace {

// Runs the modal dialog that edits three export preferences. The controls start from Prefs, edits
// stay in the dialog and in a local quality value, and only OK writes them back and saves the
// preference file. The quality counts from 0 in Prefs and from 1 in the string list and the menu.
enum { kItemOK = 1, kItemAnnuler = 2, kItemQualite = 3, kItemInstruments = 4, kItemOgg = 5, kNbQualites = 4 };

// Brings a stored value into 0 to 3 before it serves as a list index: 7 becomes 3 and -2 becomes
// 0.
int16_t Borne(int16_t q) { return q < 0 ? 0 : q >= kNbQualites ? (int16_t)(kNbQualites - 1) : q; }

void AfficheQualite(DialogPtr d, int16_t q)
{
    SetTexteItem(d, kItemQualite, GetIndChaineUTF(kListeQualitesExportNumerique, (int16_t)(q + 1)));
}

} // namespace

Boolean DialogueQualiteExportNumerique(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueQualiteExport, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    int16_t qualite = Borne(Prefs.QualiteExportNumerique);
    AfficheQualite(d, qualite);
    SetValeurItem(d, kItemInstruments, Prefs.encoderInstrumentUtilisateurNumerique ? 1 : 0);
    SetValeurItem(d, kItemOgg, Prefs.encoderExportOgg ? 1 : 0);
    MontreItem(d, kItemOgg, 1);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemInstruments || item == kItemOgg) {
            InverseCaseItem(d, item);
        } else if (item == kItemQualite) {
            const int16_t choix = PopupMenuRessource(kListeQualitesExportNumerique, (int16_t)(qualite + 1));
            // A result outside 1 to 4 keeps the current quality and its text.
            if (choix >= 1 && choix <= kNbQualites) {
                qualite = (int16_t)(choix - 1);
                AfficheQualite(d, qualite);
            }
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    // Both cancelling values end the loop too, and leave Prefs as it was.
    const Boolean ok = item == kItemOK;
    if (ok) {
        Prefs.QualiteExportNumerique = qualite;
        // The boxes are read from the dialog itself, so this must come before FermeDialogue.
        Prefs.encoderInstrumentUtilisateurNumerique = GetValeurItem(d, kItemInstruments) == 1 ? 1 : 0;
        Prefs.encoderExportOgg = GetValeurItem(d, kItemOgg) == 1 ? 1 : 0;
        SauvePreferences();
    }
    FermeDialogue(&contexte);
    return ok;
}
