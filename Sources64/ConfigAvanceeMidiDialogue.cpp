// The advanced MIDI settings dialog: four columns of sixteen channel boxes,
// one column per message kind, and the MIDI clock box. The entry is only
// changed on OK.
#include "ConfigAvanceeMidi.h"

#include "BreDialogue.h"
#include "BreDialogueProvisoire.h"
#include "Dialogs.h"
#include "Events.h"

#include <cstdio>
#include <cstring>

// Shows the settings of one MIDI output in a modal dialog and edits them through the items
// themselves. A local copy of the entry fills the boxes, the loop only toggles items, and OK reads
// them back into the copy, stores it, saves and reloads. Box numbers run column by column, so item
// = 8 + 16 * column + channel.
enum {
    kDialogueAvance = 1130,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemHorloge = 3,
    kPremiereCase = 8,
    kDerniereCase = 71,
    kNbCanaux = 16
};

// The pointer leads into the entry passed, so writing through it changes that entry. Filling and
// reading back both use this mapping, which keeps each column tied to the same array.
static uint8_t *Colonne(ConfigAvanceeMidi *c, int16_t colonne)
{
    switch (colonne) {
    case 0: return c->programChangeOk;
    case 1: return c->bankChangeOk;
    case 2: return c->pitchBendChangeOk;
    default: return c->GMChangeOk;
    }
}

Boolean EditeConfigurationAvanceeMidi(int16_t sortie)
{
    if (sortie < 0 || sortie >= kNbConfigsAvanceesMidi)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAvance, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    char titre[32];
    snprintf(titre, sizeof titre, ": MIDI %d", sortie + 1);
    SetTitreDialogue(d, titre);
    ConfigAvanceeMidi travail = gConfigsAvanceesMidi[sortie];
    SetValeurItem(d, kItemHorloge, travail.sync_mtc != 0);
    for (int16_t item = 4; item <= 7; item++)
        MontreItem(d, item, 0);
    for (int16_t col = 0; col < 4; col++)
        for (int16_t c = 0; c < kNbCanaux; c++)
            SetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c), Colonne(&travail, col)[c] != 0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    while (item != kItemOK && item != kItemAnnuler) {
        // Cleared on each pass so that a modifier from an earlier click cannot trigger the column
        // fill below.
        evenement.modifiers = 0;
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemHorloge) {
            InverseCaseItem(d, item);
        } else if (item >= kPremiereCase && item <= kDerniereCase) {
            InverseCaseItem(d, item);
            if (evenement.modifiers & cmdKey) {
                // Item 45 gives (45 - 8) / 16 = 2, the pitch bend column. The clicked box is
                // already inverted, so its new state is what the whole column receives.
                const int16_t col = (int16_t)((item - kPremiereCase) / kNbCanaux);
                const int32_t valeur = GetValeurItem(d, item);
                for (int16_t c = 0; c < kNbCanaux; c++)
                    SetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c), valeur);
            }
        }
    }
    if (item == kItemOK) {
        travail.sync_mtc = GetValeurItem(d, kItemHorloge) == 1;
        for (int16_t col = 0; col < 4; col++)
            for (int16_t c = 0; c < kNbCanaux; c++)
                Colonne(&travail, col)[c] = GetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c)) == 1;
        // The table entry is set first because the save takes no argument and cannot see the local
        // copy.
        gConfigsAvanceesMidi[sortie] = travail;
        SauveConfigAvanceeMidi();
        ChargeConfigAvanceeMidi();
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}
