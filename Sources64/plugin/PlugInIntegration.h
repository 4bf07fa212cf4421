// The set-up of a web page that embeds the viewer: dialog 1141 chooses its
// size, which bands and commands it shows and a free text of extra
// attributes, and gives the attribute text of the embedding element with a
// size limit per page. The choices are kept in "SetupPlug.cfg" of the
// settings folder. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <string>

enum {
    kDialogueIntegration = 1141,
    kItemLargeurIntegration = 3,
    kItemHauteurIntegration = 4,
    kItemTitreIntegration = 5,
    kItemNomIntegration = 6,
    kItemDureeIntegration = 7,
    kItemTempsIntegration = 8,
    kItemMenuIntegration = 9,
    kItemJoueIntegration = 10,
    kItemInfosIntegration = 15,
    kItemBarreTempsIntegration = 16,
    kItemPageIntegration = 17,
    kItemProportionsIntegration = 18,
    kItemSuivantIntegration = 19,
    kItemExtraIntegration = 20,
    kItemAttributsIntegration = 21,
    kItemTailleMaxIntegration = 22,
    kTailleExtraIntegration = 256
};

#define kFichierIntegration "SetupPlug.cfg"

// The dialog's values: width, height, the check boxes 5 to 19 (index =
// item), the extra attributes and the maximum size per page in kilobytes.
struct ReglageIntegration {
    int16_t largeur, hauteur;
    uint8_t coche[20];
    char extra[kTailleExtraIntegration];
    int16_t tailleMax;
};

// The defaults of the dialog (items 6 and 22 as the dialog's resource
// starts them).
void PlugInDefautsIntegration(ReglageIntegration *r);
// The attribute text of the values.
std::string PlugInTexteAttributs(const ReglageIntegration *r);
// The settings file read over the values (a missing file leaves them), and
// written (through a temporary file; false when it could not be).
void PlugInLitFichierIntegration(ReglageIntegration *r);
Boolean PlugInEcritFichierIntegration(const ReglageIntegration *r);
// One key of the settings block into the values; other keys are ignored.
Boolean PlugInLitCleIntegration(const char *motCle, ReglageIntegration *r);

// Runs the dialog; on OK keeps the settings, gives the attribute text and
// the maximum size per page in bytes, and answers true.
Boolean PlugInReglageIntegration(char *attributs, size_t taille, int32_t *tailleMax);
// The attribute text of the dialog's items.
void PlugInConstruitAttributs(DialogPtr dialogue, char *texte, size_t taille);
// The per-keyword reader of the dialog run: sets the item the key names.
Boolean PlugInLitReglageIntegration(const char *motCle, DialogPtr dialogue);
