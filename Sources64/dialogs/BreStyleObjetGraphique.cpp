// The line style dialog of a graphic object (dialog 1169): pop-up buttons
// for the pattern, the two ends and the layer, a slider for the thickness,
// a colour swatch, two check boxes and a sample of the line drawn with the
// working copy.
#include "BreStyleObjetGraphique.h"

#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SRESOLUT.h"

#include <string.h>

namespace {

enum {
    kItemOK = 1,
    kItemAnnuleStyle = 2,
    kItemApercu = 3,
    kItemStyle = 4,
    kItemEpaisseur = 5,
    kItemBoutDebut = 6,
    kItemBoutFin = 7,
    kItemCouleur = 8,
    kItemAncreTemps = 9,
    kItemEffaceFond = 10,
    kItemCouche = 11,
    kPotardEpaisseur = 1169,
    kCurseurFleche = 40,
    kMajRectangles = 15
};

// The working state of the open dialog.
ObjetGraphique sCopie;
// The colour and the layer are held apart from sCopie while the dialog is open and go into it only
// on OK, so code that draws from sCopie must bring in the colour itself.
int16_t sCouleur;
int32_t sCouche;

// A list's current entry, 1 when the value lies outside it.
int16_t Entree(int16_t liste, int32_t valeur, int32_t decalage)
{
    // The offset turns a stored value into an entry counted from 1: a style of 0 with offset 1
    // gives entry 1, a layer of -1 with offset 2 also gives entry 1. The range test runs in 32
    // bits, before the narrowing, so a large value cannot wrap into a valid entry.
    const int32_t entree = valeur + decalage;
    const int16_t nombre = GetNbChainesSTR(liste);
    return entree >= 1 && entree <= nombre ? (int16_t)entree : (int16_t)1;
}

// Item procedures receive only the dialog and the item, hence the file-level state. This one
// alters sCopie for the length of the drawing and must put it back before returning.
void DessineApercu(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    const ObjetGraphique sauve = sCopie;
    const int16_t resolution = GetResolution();
    // The resolution is shared state: the sample is drawn at 72 and the previous value is restored
    // afterwards.
    SetResolution(72);
    if (Prefs.idPictFondDocument != 0)
        DessinePictureCache(Prefs.idPictFondDocument, r.left, r.top, &r);
    else
        EraseRect(&r);
    ForeColor(33);
    _FrameRect(&r);
    const Rect ligne = {(int16_t)(r.top + 8), (int16_t)(r.left + 16), (int16_t)(r.top + 24), (int16_t)(r.right - 16)};
    sCopie.couleur = sCouleur;
    sCopie.decalagesY[0] = 0;
    sCopie.decalagesY[1] = 0;
    sCopie.courbe[1] = kTailleBoutDefaut;
    DessineGraphique(&ligne, &sCopie);
    SetResolution(resolution);
    ForeColor(33);
    // Without this, OK would write the sample's zeroed offsets and default courbe[1] into the
    // object.
    sCopie = sauve;
}

void DessineStyle(DialogPtr d, int16_t item)
{
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeStylesTrait, Entree(kListeStylesTrait, sCopie.styleTrait, 1)));
}

void DessineBout(DialogPtr d, int16_t item)
{
    // One procedure serves both ends; the item number selects the index.
    const int32_t bout = sCopie.extremites[item == kItemBoutDebut ? 0 : 1];
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeBoutsTrait, Entree(kListeBoutsTrait, bout, 1)));
}

void DessineCouche(DialogPtr d, int16_t item)
{
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeCouchesGraphique, Entree(kListeCouchesGraphique, sCouche, 2)));
}

void DessineCouleur(DialogPtr d, int16_t item) { DessineCadreElement(d, item, sCouleur); }

// Pops up a list at its current entry: the entry chosen, 0 when none.
int16_t Choisit(int16_t liste, int16_t courant)
{
    // Entries count from 1, so 0 is free to mean no choice, and callers then leave their value
    // alone.
    const int16_t choix = PopupMenuRessource(liste, courant);
    return choix >= 1 && choix <= GetNbChainesSTR(liste) ? choix : (int16_t)0;
}

} // namespace

// Edits a working copy and writes to the object only on OK. Returns false for a null object, a
// dialog that fails to open or a cancel; true on OK even when nothing changed. The partition may
// be null, which only skips the window update.
Boolean DialogueStyleObjetGraphique(PartitionHdl partition, PorteeHdl, ObjetGraphique *objet)
{
    if (!objet)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueStyleObjetGraphique, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuleStyle);
    memcpy(&sCopie, objet, sizeof sCopie);
    sCouche = sCopie.couche;
    // Corrects the copy alone: a thickness of 0 opens as 1 with default sizes, and the object
    // keeps its 0 if the user cancels.
    if (sCopie.epaisseur < 1) {
        sCopie.epaisseur = 1;
        sCopie.longueurCrochet = kTailleBoutDefaut;
        sCopie.courbe[1] = kTailleBoutDefaut;
    }
    SetCurseur(kCurseurFleche);
    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineApercu);
    DefAfficheItemSurvol(d, kItemStyle, (ControlUserItemProcPtr)DessineStyle);
    DefAfficheItemSurvol(d, kItemBoutDebut, (ControlUserItemProcPtr)DessineBout);
    DefAfficheItemSurvol(d, kItemBoutFin, (ControlUserItemProcPtr)DessineBout);
    DefAfficheItemSurvol(d, kItemCouche, (ControlUserItemProcPtr)DessineCouche);
    DefAfficheItemSurvol(d, kItemCouleur, (ControlUserItemProcPtr)DessineCouleur);
    InstallePotard(d, kItemEpaisseur, sCopie.epaisseur, kPotardEpaisseur);
    // The box shows the opposite of ancreX: 0 is checked, any other value unchecked.
    SetValeurItem(d, kItemAncreTemps, sCopie.ancreX ? 0 : 1);
    SetValeurItem(d, kItemEffaceFond, sCopie.effaceFond ? 1 : 0);
    sCouleur = sCopie.couleur;

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuleStyle) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        switch (item) {
        case kItemCouleur: {
            // Picking works on a local, so sCouleur changes only when the call reports success.
            int16_t couleur = sCouleur;
            if (SuitSourisCadreGris(kGrilleStandard256, &couleur)) {
                sCouleur = couleur;
                RedessineItem(d, kItemCouleur);
                RedessineItem(d, kItemApercu);
            }
            break;
        }
        case kItemStyle:
        case kItemBoutDebut:
        case kItemBoutFin: {
            // The record is packed: its fields are read and written by value.
            const int16_t liste = item == kItemStyle ? (int16_t)kListeStylesTrait : (int16_t)kListeBoutsTrait;
            const int32_t valeur = item == kItemStyle        ? sCopie.styleTrait
                                   : item == kItemBoutDebut ? sCopie.extremites[0]
                                                            : sCopie.extremites[1];
            // A value outside the list opens the menu at entry 1 but stays stored until the user
            // picks something.
            const int16_t choix = Choisit(liste, Entree(liste, valeur, 1));
            if (choix) {
                if (item == kItemStyle)
                    sCopie.styleTrait = choix - 1;
                else
                    sCopie.extremites[item == kItemBoutDebut ? 0 : 1] = choix - 1;
                RedessineItem(d, item);
                RedessineItem(d, kItemApercu);
            }
            break;
        }
        case kItemCouche: {
            const int16_t choix = Choisit(kListeCouchesGraphique, Entree(kListeCouchesGraphique, sCouche, 2));
            if (choix) {
                // Undoes the offset of 2: entry 1 stores -1, entry 3 stores 1. The sample does not
                // use sCouche, so only the button is redrawn.
                sCouche = choix - 2;
                RedessineItem(d, kItemCouche);
            }
            break;
        }
        case kItemEpaisseur:
            sCopie.epaisseur = GetShortPotard(d, kItemEpaisseur);
            RedessineItem(d, kItemApercu);
            break;
        case kItemAncreTemps:
            // The new state stays in the check box until OK reads it.
            InverseCaseItem(d, kItemAncreTemps);
            break;
        case kItemEffaceFond:
            InverseCaseItem(d, kItemEffaceFond);
            sCopie.effaceFond = GetValeurItem(d, kItemEffaceFond) ? 1 : 0;
            RedessineItem(d, kItemApercu);
            break;
        default:
            break;
        }
    }
    const Boolean ok = item == kItemOK;
    if (ok) {
        sCopie.couleur = sCouleur;
        // Read before FermeDialogue, while the item still exists. The inversion mirrors the one at
        // opening, so a nonzero ancreX such as 5 comes back as 1.
        sCopie.ancreX = GetValeurItem(d, kItemAncreTemps) ? 0 : 1;
        sCopie.couche = sCouche;
        // Replaces the whole record; fields the dialog does not edit return with the values copied
        // at opening.
        memcpy(objet, &sCopie, sizeof sCopie);
    }
    FermeDialogue(&contexte);
    if (ok && partition)
        MetAJourFenetreDocument(DocumentPane((*partition)->document), kMajRectangles);
    return ok;
}
