// The hardware dialog. A device chosen in a pop-up is put in use at once so
// that the tests of the dialog play on it; everything the dialog may have
// changed is kept at its start, so Cancel leaves the configuration as it
// found it.
#include "ConfigMateriel.h"

#include "AlsaEntreePCM.h"
#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BrePotard.h"
#include "BreRapports.h"
#include "BreMenusPopup.h"
#include "ConfigAvanceeMidi.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "BreMenuDurees.h"
#include "ConfigNumerique.h"
#include "Dialogs.h"
#include "EntreePasAPas.h"
#include "MenuItems.h"
#include "WindowTracking.h"

#include <cstdio>
#include <cstring>

// Runs the hardware dialog directly on the global device names and MIDI delays, after copying them
// aside. Seven pop-ups, described by a table, each pair a dialog item with a device slot; their
// selections are kept as menu item numbers and turned into device numbers by one shared rule. A
// choice is written to the globals at once, so the test buttons use it; OK writes them all again
// and saves, Cancel copies the saved values back. The step-entry input is released while the
// dialog is open and restarted after it closes.
enum {
    kDialogueMateriel = 1046,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemCachee = 13,
    kItemAvance1 = 14,
    kItemAvance3 = 16,
    kItemRetardIn = 17,
    kItemTest1 = 18,
    kItemTest3 = 20,
    kItemMidiOuvert = 21,
    kItemRestaure = 22,
    kItemTestEntree = 23,
    kPremierRetard = 8,
    kChaineAucun = 39,
    kChainePort = 569,
    kChaineMicrophone = 795,
    kChaineEntreeImpossible = 203,
    kPremierMenuPeripheriques = 316
};

// Ties a pop-up's dialog item to the device slot it sets and to the menu number used when it is
// opened.
struct PopupPeripherique {
    int16_t item;
    int16_t slot;
    int16_t menu;
};

// The MIDI input's pop-up offers the microphone second, after "None": its
// devices start one item further.
enum { kSelectionAucun = 1, kSelectionMicrophone = 2 };

// The MIDI outputs and the thru share menu 318. The menu is built afresh at each opening, so
// sharing the number mixes no contents. The selections in EditeConfigurationMateriel follow the
// order of this table.
static const PopupPeripherique kPopups[] = {
    {3, kPeriphSortiePCM, 316},      {4, kPeriphEntreePCM, 317},     {5, kPeriphMidiOut1, 318},
    {6, kPeriphMidiOut1 + 1, 318},   {7, kPeriphMidiOut1 + 2, 318}, {11, kPeriphMidiIn, 319},
    {12, kPeriphMidiThru, 318},
};

// Decides in AppliqueSelection which of a device's two strings becomes its active name.
static Boolean SlotPCM(int16_t slot) { return slot == kPeriphSortiePCM || slot == kPeriphEntreePCM; }

// The menu text of a device: the name up to its first ':', then the
// description up to its first ',' or line end, in parentheses.
static void TexteItemPeripherique(const char *nom, const char *description, char *texte, size_t taille)
{
    // strcspn gives the full length when no stop character is found, so a plain name is kept
    // whole. "Synth:0" with "Piano, stereo" becomes "Synth (Piano)".
    const size_t n = strcspn(nom, ":");
    const size_t d = strcspn(description, ",\r\n");
    snprintf(texte, taille, "%.*s (%.*s)", (int)n, nom, (int)d, description);
}

static void AjoutePeripheriques(MenuHandle menu, int16_t slot)
{
    // Devices count from 1 and their number is not known beforehand: the first empty name ends the
    // list. The buffers are emptied at each turn so that an old name cannot hide that end.
    for (int16_t i = 1;; i++) {
        char nom[kLongueurNomPeripherique] = "", second[kLongueurNomPeripherique] = "";
        GetNomPeripherique(i, slot, nom, second);
        if (!nom[0])
            break;
        char texte[2 * kLongueurNomPeripherique + 4];
        TexteItemPeripherique(nom, second, texte, sizeof texte);
        AppendMenuItemUTF(menu, texte);
    }
}

// "None" is item 1, so device i is item i + 1. A menu with the microphone is filled by
// RemplitMenuPopup instead, which puts one more item in front.
void RemplitMenuPeripheriques(MenuHandle menu, int16_t slot)
{
    if (!menu)
        return;
    AppendMenuItemUTF(menu, GetChaineApp(kChaineAucun));
    AjoutePeripheriques(menu, slot);
}

static Boolean OffreMicrophone(int16_t slot) { return slot == kPeriphMidiIn; }

// The device number of a pop-up selection (from 1), 0 for "None" and the
// microphone.
static int16_t DeviceSelection(int16_t slot, int16_t selection)
{
    // Takes off the "None" item, and the microphone item where there is one. Selection 3 is device
    // 2 in an output menu but device 1 in the MIDI input menu; there the microphone, selection 2,
    // gives 0 and "None" gives -1, brought up to 0.
    const int16_t n = (int16_t)(selection - 1 - (OffreMicrophone(slot) ? 1 : 0));
    return n > 0 ? n : 0;
}

// The order of the items here must match DeviceSelection: "None", then the microphone where
// offered, then the devices.
static void RemplitMenuPopup(MenuHandle menu, int16_t slot)
{
    if (!menu || !OffreMicrophone(slot)) {
        RemplitMenuPeripheriques(menu, slot);
        return;
    }
    AppendMenuItemUTF(menu, GetChaineApp(kChaineAucun));
    AppendMenuItemUTF(menu, GetChaineApp(kChaineMicrophone));
    AjoutePeripheriques(menu, slot);
}

// Writes one selection into the two name tables: the name that is saved, and the active name. For
// "None" and for the microphone the active name is left empty, so only the saved name tells them
// apart.
static void AppliqueSelection(int16_t slot, int16_t selection)
{
    char *fichier = NomsPeripheriquesFichier[slot];
    char *actif = NomsPeripheriques[slot];
    // Tested before the device number is worked out, since DeviceSelection gives 0 for the
    // microphone and it would be stored as "None".
    if (OffreMicrophone(slot) && selection == kSelectionMicrophone) {
        snprintf(fichier, kLongueurNomPeripherique, "%s", kNomEntreeMicrophone);
        actif[0] = 0;
        return;
    }
    const int16_t device = DeviceSelection(slot, selection);
    if (device < 1) {
        snprintf(fichier, kLongueurNomPeripherique, "None");
        actif[0] = 0;
        return;
    }
    char nom[kLongueurNomPeripherique] = "", id[kLongueurNomPeripherique] = "";
    GetNomPeripherique(device, slot, nom, id);
    snprintf(fichier, kLongueurNomPeripherique, "%s", nom);
    // A PCM device is active under its name, a MIDI device under the second string
    // GetNomPeripherique returns for it.
    snprintf(actif, kLongueurNomPeripherique, "%s", SlotPCM(slot) ? nom : id);
}

// Shows the same text as the menu item, with the cases in the same order as AppliqueSelection, so
// that what is displayed is what would be stored.
static void AfficheSelection(DialogPtr d, const PopupPeripherique &p, int16_t selection)
{
    char texte[2 * kLongueurNomPeripherique + 4] = "";
    const int16_t device = DeviceSelection(p.slot, selection);
    if (OffreMicrophone(p.slot) && selection == kSelectionMicrophone) {
        snprintf(texte, sizeof texte, "%s", GetChaineApp(kChaineMicrophone));
    } else if (device < 1) {
        snprintf(texte, sizeof texte, "%s", GetChaineApp(kChaineAucun));
    } else {
        char nom[kLongueurNomPeripherique] = "", second[kLongueurNomPeripherique] = "";
        GetNomPeripherique(device, p.slot, nom, second);
        TexteItemPeripherique(nom, second, texte, sizeof texte);
    }
    SetTexteItem(d, p.item, texte);
}

// What Cancel puts back. The arrays are copied whole by the size of these fields, so their
// dimensions must stay those of the globals they mirror.
struct SauvegardeMateriel {
    char fichiers[kNbPeripheriques][kLongueurNomPeripherique];
    char actifs[kNbPeripheriques][kLongueurNomPeripherique];
    int16_t retards[kNbRetardsMidi];
    int16_t retardIn;
    uint8_t toujoursOuvert;
};

// Returns true only on OK. The globals are live while the dialog runs, so whatever new setting it
// changes before OK must also be added to garde and to the restore branch.
Boolean EditeConfigurationMateriel(void)
{
    // Static, so there is one copy for the program: a nested call would overwrite the values the
    // outer one has to restore.
    static SauvegardeMateriel garde;
    memcpy(garde.fichiers, NomsPeripheriquesFichier, sizeof garde.fichiers);
    memcpy(garde.actifs, NomsPeripheriques, sizeof garde.actifs);
    memcpy(garde.retards, RetardMidi, sizeof garde.retards);
    garde.retardIn = RetardMidiIn;
    garde.toujoursOuvert = GetMidiAlwaysOpen();

    FermePortsSortieMidiForce();
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMateriel, 3, false, false, true, &contexte);
    if (!d)
        return false;
    // The note input lets its device go while the choices change (the MIDI
    // input test opens it itself); it comes back on what was chosen.
    LibereEntreePasAPas();
    FermeDriverEntreeAlsa();
    SetDialogCancelItem(d, kItemAnnuler);
    const size_t nbPopups = sizeof kPopups / sizeof kPopups[0];
    int16_t selections[nbPopups];
    for (size_t k = 0; k < nbPopups; k++) {
        const int16_t slot = kPopups[k].slot;
        // Turns a resolved device number back into a menu item, the reverse of DeviceSelection:
        // device 2 is selection 3 in an output menu and 4 in the MIDI input menu. A name that
        // gives no device shows as "None". The microphone is tested first because it has no device
        // number.
        const int16_t i = ResoutNomPeripherique(slot);
        if (OffreMicrophone(slot) && EstEntreeNotesMicrophone())
            selections[k] = kSelectionMicrophone;
        else
            selections[k] = (int16_t)(i > 0 ? i + 1 + (OffreMicrophone(slot) ? 1 : 0) : kSelectionAucun);
        AfficheSelection(d, kPopups[k], selections[k]);
    }
    MontreItem(d, kItemCachee, 0);
    // Items 8, 9 and 10 hold the delays of outputs 0, 1 and 2.
    for (int16_t r = 0; r < 3; r++)
        InstallePotardItem(d, (int16_t)(kPremierRetard + r), RetardMidi[r]);
    InstallePotardItem(d, kItemRetardIn, RetardMidiIn);
    SetValeurItem(d, kItemMidiOuvert, GetMidiAlwaysOpen() != 0);
    for (int16_t n = 1; n <= 3; n++) {
        // The text's "%d" takes the output number; it is never used as a
        // format, since it comes from the language kit.
        const char *modele = GetChaineApp(kChainePort);
        // The text is cut around the mark by hand: for output 2, "Port %d" gives the five
        // characters before the mark, then 2, then what follows it. A text without the mark is
        // shown as it is.
        const char *marque = strstr(modele, "%d");
        char texte[256];
        if (marque)
            snprintf(texte, sizeof texte, "%.*s%d%s", (int)(marque - modele), modele, n, marque + 2);
        else
            snprintf(texte, sizeof texte, "%s", modele);
        SetTexteItem(d, (int16_t)(30 + n), texte);
    }
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement = {};
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Compares the item hit with the table; an item that is no pop-up passes through unchanged
        // to the tests below.
        for (size_t k = 0; k < nbPopups; k++) {
            if (kPopups[k].item != item)
                continue;
            MenuHandle menu = CreeMenuTemporaire(nullptr, kPopups[k].menu);
            RemplitMenuPopup(menu, kPopups[k].slot);
            const int16_t choix = PopupMenuSouris(menu, selections[k]);
            DisposeMenuTemporaire(menu);
            // Zero or less means nothing was chosen, and the earlier selection stays.
            if (choix > 0) {
                selections[k] = choix;
                AfficheSelection(d, kPopups[k], choix);
                // All the slots are written, not just the one changed, so the name tables agree
                // with what the dialog displays before a test is run.
                for (size_t j = 0; j < nbPopups; j++)
                    AppliqueSelection(kPopups[j].slot, selections[j]);
            }
        }
        // Delays go straight into the globals as the knobs are used; garde holds the old ones for
        // Cancel. The test and advanced buttons are numbered by output in the same way: item 18
        // tests the first MIDI output, item 14 opens the advanced settings of output 0, which are
        // saved by that dialog's own OK.
        if (item >= kPremierRetard && item < kPremierRetard + 3)
            RetardMidi[item - kPremierRetard] = GetShortPotard(d, item);
        else if (item == kItemRetardIn)
            RetardMidiIn = GetShortPotard(d, item);
        else if (item >= kItemTest1 && item <= kItemTest3)
            TestePeripherique((int16_t)(kPeriphMidiOut1 + item - kItemTest1));
        else if (item >= kItemAvance1 && item <= kItemAvance3)
            EditeConfigurationAvanceeMidi((int16_t)(item - kItemAvance1));
        else if (item == kItemTestEntree)
            TestePeripherique(kPeriphMidiIn);
        else if (item == kItemMidiOuvert || item == kItemRestaure)
            InverseCaseItem(d, item);
    }
    // The always-open box takes effect only here, unlike the pop-ups and delays. The selections
    // are written even if no pop-up was used, so a slot displayed as "None" is saved as "None".
    if (item == kItemOK) {
        SetMidiAlwaysOpen((uint8_t)(GetValeurItem(d, kItemMidiOuvert) == 1));
        for (size_t k = 0; k < nbPopups; k++)
            AppliqueSelection(kPopups[k].slot, selections[k]);
        SauveConfigMateriel();
        ChargeConfigNumerique();
    } else {
        // Both name tables go back together, since a choice in a pop-up changes the saved and the
        // active name of a slot.
        memcpy(NomsPeripheriquesFichier, garde.fichiers, sizeof garde.fichiers);
        memcpy(NomsPeripheriques, garde.actifs, sizeof garde.actifs);
        memcpy(RetardMidi, garde.retards, sizeof garde.retards);
        RetardMidiIn = garde.retardIn;
        SetMidiAlwaysOpen(garde.toujoursOuvert);
    }
    // Closed only now because the OK branch still reads an item. RelanceEntreePasAPas stands first
    // in the test below so that it runs after Cancel too, on the restored names.
    FermeDialogue(&contexte);
    // The microphone just chosen that cannot listen is said once, with
    // what the sound card answered.
    if (!RelanceEntreePasAPas() && item == kItemOK && EstEntreeNotesMicrophone() && EstErreurEntreeEnAttente())
        RapportAvertissement(true, "%s\n%s", GetChaineApp(kChaineEntreeImpossible), GetErreurEntree());
    return item == kItemOK;
}
