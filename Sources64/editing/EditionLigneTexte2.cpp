// The editing of a staff's second text line (see EditionLigneTexte2.h).
#include "EditionLigneTexte2.h"

#include "AccordsPortee.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAffecteParoles.h"
#include "BreChaines.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreGroupesLies.h"
#include "BreParolesTexte.h"
#include "BrePlayKit.h"
#include "BreSignauxDocument.h"
#include "DialogueAffichagePortee.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Portees.h"

namespace {

const int16_t kStrMenu[] = {19, 426, 432, 427, 430, 431, 429};
const int32_t kMasqueTextes = 512;
const int16_t kActionEffaceLigne2 = 173, kActionConvertitAccords = 134;

// Returns null when the staff is null or belongs to no score, so callers must test the result
// before they signal a change or prepare an undo.
SDoc *DocumentDe(PorteeHdl portee)
{
    return portee && (*portee)->partition ? DocumentPane((*(*portee)->partition)->document) : nullptr;
}

} // namespace

void EditeStyleLigneTexte2(SDoc *doc, PorteeHdl portee)
{
    if (!portee)
        return;
    // The dialog works on this local copy, and the staff takes the new style only when the dialog
    // returns true. The sample text is scratch: it is passed with its 64-byte size and is not
    // stored afterwards.
    StyleTexte style = (*portee)->ligneTexte2.styleA;
    char exemple[64] = "C7";
    if (EditeTexteDialogue(GetChaineApp(kStrStyleLigneTexte2), exemple, &style, nullptr, nullptr, sizeof exemple, false, true, true, true, true, nullptr, true, -1, "ffffff")) {
        (*portee)->ligneTexte2.styleA = style;
        if (doc)
            SignaleContenuAMettreAJour(doc, 1);
    }
}

Boolean EditeLigneTexte2(PorteeHdl portee)
{
    // A false return from the text editor leaves before the chord data below is touched. After a
    // successful edit the stored chord list is disposed and its field set to null, so the staff
    // keeps no dangling handle.
    if (!portee || !EditeParolesPortee(portee, 2, 0))
        return false;
    (*portee)->nomsAccordsGeneres = 0;
    if (SDoc *doc = DocumentDe(portee))
        SignaleDocumentModifie(doc, 0);
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
    return true;
}

void AjouteMenuLigneTexte2(PorteeHdl portee, MenuHandle menu)
{
    if (!portee || !menu)
        return;
    const Boolean present = (*portee)->ligneTexte2Presente != 0;
    // The row order is tied to the switch in ChoixMenuLigneTexte2: index k here is item k + 1
    // there, so k = 6 is case 7. A row added or moved here must be moved there too.
    for (int16_t k = 0; k < (int16_t)(sizeof kStrMenu / sizeof kStrMenu[0]); k++) {
        const char *texte = GetChaineApp(kStrMenu[k]);
        // An empty string becomes a space, so the row still has a title to append.
        AppendMenuItemUTF(menu, texte[0] ? texte : " ");
        const int16_t item = CountMItems(menu);
        Boolean actif = true;
        // The first row stays enabled even without a second line. The next five need the line to
        // exist, and the last also needs its playing to be on.
        if (k >= 1 && k <= 5)
            actif = present;
        else if (k == 6)
            actif = present && GetJeuLigneTexte2(portee);
        if (actif)
            EnableItem(menu, item);
        else
            DisableItem(menu, item);
    }
    _AppendMenu(menu, "-");
    DisableItem(menu, CountMItems(menu));
}

Boolean ChoixMenuLigneTexte2(PorteeHdl portee, int16_t *item)
{
    if (!item)
        return false;
    // The separator counts as one of the items subtracted. With the 8 given in the header, item 10
    // becomes the caller's item 2, and the separator itself becomes 0.
    if (*item > kNbItemsMenuLigneTexte2 - 1) {
        *item = (int16_t)(*item - kNbItemsMenuLigneTexte2);
        return false;
    }
    SDoc *doc = DocumentDe(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // True although nothing was done: the item number belongs to this block, so the caller must
    // not take it for one of its own.
    if (!portee || !partition)
        return true;
    switch (*item) {
    case 1:
        if (DialogueAffichagePortee(portee)) {
            // The loop starts after the clicked staff, which the dialog has already set and which
            // is the source copied to the others.
            for (PorteeHdl p = GetPorteeActiveSuivanteGroupe(portee); p; p = GetPorteeActiveSuivanteGroupe(p)) {
                CopieReglagesLigneTexte2(portee, p);
                ResetNomsAccordsGeneres(p);
            }
            if (doc)
                SignaleContenuARedessiner(doc, 1);
        }
        break;
    case 2:
        if (doc)
            PrepareUndo(doc, kMasqueTextes, kActionEffaceLigne2);
        // Unlike the settings case, this loop starts at the clicked staff itself, so its line is
        // removed along with those of the following active staves of the group. The undo is
        // prepared first, while the text still exists.
        for (PorteeHdl p = portee; p; p = GetPorteeActiveSuivanteGroupe(p)) {
            (*p)->nomsAccordsGeneres = 0;
            SupprimeLigneTextePortee(p, 2);
        }
        break;
    case 3:
        EditeLigneTexte2(portee);
        break;
    case 4:
        AffecteChantPortee(portee, 2, false);
        break;
    case 5:
        ExporteParolesPortee(portee, 2);
        break;
    case 6:
        (*portee)->nomsAccordsGeneres = 0;
        if (ImporteParolesPortee(portee, 2)) {
            ResetNomsAccordsGeneres(portee);
            if (doc)
                SignaleDocumentModifie(doc, 0);
        }
        break;
    case 7:
        if (doc)
            PrepareUndo(doc, kMasqueTextes, kActionConvertitAccords);
        // Playback stays suspended while the chord list is converted and the line's playing is
        // turned off. Each path added between these two calls must still reach ReprendLecture.
        SuspendLecture(partition);
        ConvertitListeAccordsPortee(portee, 1);
        SetJeuLigneTexte2(portee, false);
        ReprendLecture(partition);
        if (doc) {
            SignaleContenuARedessiner(doc, 1);
            SignaleDocumentModifie(doc, 0);
        }
        break;
    default:
        break;
    }
    return true;
}
