// The chord diagram items of the staff pop-up menus.
#include "BreMenuDiagrammes.h"

#include "Annulation.h"
#include "BreDiagramme.h"
#include "BreDocument.h"
#include "BreEditionDiagrammes.h"
#include "BreGrilleCouleurs.h"
#include "BreRessources.h"
#include "MenuItems.h"
#include "Menus.h"
#include "DialogueAffichagePortee.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"

namespace {

// Adds a four-item group to a staff menu and carries out the item chosen, numbered from 1 within
// the group. These values must follow the order in which AjouteItemsMenuDiagramme appends the
// items. Deletion and colouring work on the selected diagrams, prepare undo before changing
// anything, and end in Rafraichit, which marks the document modified and has it laid out and
// redrawn.
enum { kItemSeparateur = 1, kItemAffiche = 2, kItemSupprime = 3, kItemCouleur = 4 };

SDoc *Document(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

int16_t NbSelectionnes(PorteeHdl portee)
{
    int16_t n = 0;
    // The comparison adds 0 or 1 per diagram, whatever nonzero value marks a selection.
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++)
        n += GetDiagramme(portee, i)->selectionne != 0;
    return n;
}

void Rafraichit(PorteeHdl portee)
{
    SDoc *doc = Document(portee);
    if (!doc)
        return;
    MarqueDocumentModifie(doc, 0);
    InvalideMiseEnPageDocument(doc);
    RedessineFenetre(doc, 15);
}

} // namespace

void AjouteItemsMenuDiagramme(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AppendMenuItemUTF(m, "-");
    // CountMItems gives the number of the item just appended. In a menu that held 9 items, the
    // separator is 10 and the commands are 11 to 13.
    DisableItem(m, CountMItems(m));
    AppendMenuItemUTF(m, GetChaineApp(kChaineAfficheDiagrammes));
    CheckItem(m, CountMItems(m), ((*portee)->diagrammes1 & kBitAfficheDiagrammes) != 0);
    const Boolean selection = NbSelectionnes(portee) > 0;
    AppendMenuItemUTF(m, GetChaineApp(kChaineSupprimeDiagrammes));
    if (!selection)
        DisableItem(m, CountMItems(m));
    AppendMenuItemUTF(m, GetChaineApp(kChaineCouleurDiagrammes));
    if (!selection)
        DisableItem(m, CountMItems(m));
}

int16_t SupprimeDiagrammesSelectionnesPortee(PorteeHdl portee)
{
    // Leaving early keeps an empty selection from creating an undo step.
    if (!portee || NbSelectionnes(portee) == 0)
        return 0;
    PrepareUndoPortee(portee, kUndoSupprimeDiagrammes);
    int16_t n = 0;
    // Going backwards matters: removing diagram 1 first would shift diagram 2 into its place, and
    // an ascending loop would step over it.
    for (int16_t i = (int16_t)(GetNbDiagrammes(portee) - 1); i >= 0; i--)
        if (GetDiagramme(portee, i)->selectionne) {
            SupprimeDiagramme(portee, i);
            n++;
        }
    Rafraichit(portee);
    return n;
}

int16_t SetCouleurDiagrammesSelectionnesPortee(PorteeHdl portee, uint16_t couleur)
{
    if (!portee || NbSelectionnes(portee) == 0)
        return 0;
    PrepareUndoPortee(portee, kUndoModifieDiagramme);
    int16_t n = 0;
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
        DiagrammeAccord *d = GetDiagramme(portee, i);
        if (!d->selectionne)
            continue;
        d->couleurGrille = d->couleurPoints = d->couleurTexte = couleur;
        n++;
    }
    Rafraichit(portee);
    return n;
}

Boolean ExecuteItemMenuDiagramme(PorteeHdl portee, int16_t *item)
{
    if (!item || *item <= 0)
        return false;
    // Item 6 becomes 2 and the answer is false, so the caller can go on numbering its own items
    // from 1.
    if (*item > kNbItemsMenuDiagramme) {
        *item = (int16_t)(*item - kNbItemsMenuDiagramme);
        return false;
    }
    // The number belongs to this group, so it counts as handled even without a staff.
    if (!portee)
        return true;
    switch (*item) {
    case kItemAffiche:
        (*portee)->diagrammes1 ^= kBitAfficheDiagrammes;
        if (SDoc *doc = Document(portee)) {
            MetAJourFenetreDocument(doc, 1);
            Rafraichit(portee);
        }
        break;
    case kItemSupprime: SupprimeDiagrammesSelectionnesPortee(portee); break;
    case kItemCouleur: {
        // The picker opens on the grid colour of the first selected diagram, or 0 without a
        // selection. A refusal or a negative result changes nothing.
        int16_t couleur = 0;
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++)
            if (GetDiagramme(portee, i)->selectionne) {
                couleur = (int16_t)GetDiagramme(portee, i)->couleurGrille;
                break;
            }
        if (SuitSourisCadreGris(128, &couleur) && couleur >= 0)
            SetCouleurDiagrammesSelectionnesPortee(portee, (uint16_t)couleur);
        break;
    }
    default: break;
    }
    return true;
}
