// The digital input settings dialog and the sample name dialog. The input
// settings are edited in place and the copy kept at the start is put back
// on Cancel; the capture device offers neither gain control nor, here,
// stereo, so those items are disabled.
#include "AlsaEntreePCM.h"

#include "BreRapports.h"
#include "BrePotard.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "AlsaSortiePCM.h"
#include "BreDriverSortie.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreMenuDurees.h"
#include "ConfigNumerique.h"
#include "Dialogs.h"
#include "BreEntreeAudio.h"
#include "QuickDraw.h"

#include <cstdio>
#include <cstring>

// Runs two modal dialogs, one for the digital input and one for naming a sample with an optional
// category. The input dialog changes gConfigEntreeNumerique as the user chooses a rate or a sample
// size, and the drawing callbacks read that global, so invalidating an item is enough to show the
// new value. The delay and the stereo choice stay in their controls until OK. The level meter runs
// from StartVuMetre to StopVuMetre, around the event loop. The name dialog works on local values
// and writes to the caller's variables only on OK.
enum {
    kDialogueEntree = 1121,
    kDialogueNomSample = 1165,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemNom = 3,
    kItemAGC = 4,
    kItemGain = 5,
    kItemDelai = 6,
    kItemNiveau = 7,
    kItemMono = 8,
    kItemStereo = 9,
    kItemVuMetre = 10,
    kItemFrequence = 11,
    kItemBits = 12,
    kListeCategories = 6200,
    kCapaciteStereo = 0x8000
};

static const char kEntreeInutilisable[] =
    "Impossible to use digital input. Please select a valid device in Configuration > Hardware configuration";

// The level bar shows the meter's current level; the rate and bits items
// show the settings being edited.
static void DessineNiveau(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem((WindowPtr)d, item, &r);
    DessineNiveauEntree(&r, GetNiveauVuMetre());
}

static void DessineFrequence(DialogPtr d, int16_t item)
{
    DessineFrequenceItem(d, item, gConfigEntreeNumerique.sampleRate);
}

static void DessineBits(DialogPtr d, int16_t item)
{
    // The display stops at 16: a setting of 24 shows as 16 and is itself left unchanged.
    DessineNombreItem(d, item, gConfigEntreeNumerique.nbBits < 16 ? gConfigEntreeNumerique.nbBits : 16);
}

void EditeConfigurationEntreeNumerique(void)
{
    printf("EditeConfigurationEntreeNumerique\n");
    // The copy is taken before the AGC and stereo fields are forced below, so Cancel brings those
    // back as well.
    const ConfigEntreeNumerique garde = gConfigEntreeNumerique;
    ConfigEntreeNumerique *c = &gConfigEntreeNumerique;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueEntree, 3, false, false, true, &contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, kItemAnnuler);
    c->IsAGC = 0;
    ActiveItem(d, kItemAGC, 0);
    MontreItem(d, kItemAGC, 0);
    MontreItem(d, kItemGain, 0);
    MontreItem(d, kItemNom, 0);
    InstallePotardItem(d, kItemDelai, c->Delai);
    // Stereo is cleared before the radio buttons are set further down, so that they come up on
    // mono.
    if (!EstFonctionAudioDisponible(kCapaciteStereo)) {
        c->Stereo = 0;
        ActiveItem(d, kItemMono, 0);
        ActiveItem(d, kItemStereo, 0);
    }
    DefAfficheItem(d, kItemFrequence, (ControlUserItemProcPtr)DessineFrequence);
    DefAfficheItem(d, kItemBits, (ControlUserItemProcPtr)DessineBits);
    DefAfficheItem(d, kItemNiveau, (ControlUserItemProcPtr)DessineNiveau);
    // The dialog is of no use without a running meter, so a failure to start it gives the warning
    // and closes before any event is handled.
    if (!StartVuMetre()) {
        RapportAvertissement(false, "%s", kEntreeInutilisable);
        FermeDialogue(&contexte);
        return;
    }
    SetGroupeRadio(d, kItemMono, kItemStereo, c->Stereo ? kItemStereo : kItemMono);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        SignaleErreurEntree();
        if (item == kItemMono || item == kItemStereo) {
            SetGroupeRadio(d, kItemMono, kItemStereo, item);
        } else if (item == kItemFrequence) {
            c->sampleRate = ChoixFrequenceEntree(c->sampleRate);
            InvalideItem(d, kItemFrequence);
        } else if (item == kItemBits) {
            c->nbBits = ChoixBitsEntree(c->nbBits);
            InvalideItem(d, kItemBits);
        }
        // Every pass of the loop asks for the bar to be redrawn, whatever was clicked, so that it
        // follows the meter.
        InvalideItem(d, kItemNiveau);
    }
    // Both ways out of the loop pass through here, so the meter is stopped before the settings are
    // saved or put back.
    StopVuMetre();
    if (item == kItemOK) {
        // These two are read from their controls only now, while the dialog is still open; rate
        // and bits are already in the global.
        c->Delai = GetShortPotard(d, kItemDelai);
        c->Stereo = GetValeurItem(d, kItemStereo) == 1;
        SauveConfigEntreeNumerique();
    } else {
        *c = garde;
    }
    FermeDialogue(&contexte);
}

// `nom` supplies the initial text and receives the result, with `taille` as its capacity in bytes.
// `categorie` may be null. A value above 0 ticks the box and selects that entry of the list; 0 or
// less leaves the box clear. Given 3, the dialog opens on entry 3, and unticking the box before OK
// writes 0.
Boolean DemandeNomSample(char *nom, int16_t taille, int16_t *categorie)
{
    if (!nom || taille <= 0)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueNomSample, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    SetTexteItem(d, 3, nom);
    SelectTexteItem(d, 3);
    // The choice starts at entry 1 even without a category, so ticking the box and pressing OK at
    // once gives 1.
    int16_t choix = categorie && *categorie > 0 ? *categorie : 1;
    const Boolean avecCategorie = categorie && *categorie > 0;
    SetValeurItem(d, 4, avecCategorie);
    ActiveItem(d, 5, avecCategorie);
    SetTexteItem(d, 5, GetIndChaineUTF(kListeCategories, choix));
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == 4) {
            InverseCaseItem(d, 4);
            ActiveItem(d, 5, GetValeurItem(d, 4) == 1);
        } else if (item == 5 && GetValeurItem(d, 4) == 1) {
            const int16_t c = PopupMenuRessource(kListeCategories, choix);
            // Closing the pop-up without a choice keeps the earlier category.
            if (c > 0) {
                choix = c;
                SetTexteItem(d, 5, GetIndChaineUTF(kListeCategories, choix));
            }
        }
    }
    if (item == kItemOK) {
        char texte[256];
        GetTexteItem(d, 3, texte);
        // The text is cut to `taille` - 1 bytes so that the closing zero fits.
        snprintf(nom, (size_t)taille, "%s", texte);
        if (categorie)
            *categorie = GetValeurItem(d, 4) == 1 ? choix : 0;
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}
