// A staff's lyrics (text line 1) and chord names (text line 2) as one plain
// text: edited in the text dialog, written to and read from UTF-8 text
// files, and the lyrics commands of the staff pop-up menu. Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

#include <stddef.h>
#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
typedef struct WindowRecord *DialogPtr;

enum {
    kLigneParoles = 1,
    kLigneAccords = 2,
    kNbItemsMenuParoles = 12,
    kTypeFichierParoles = 0x5041524F // 'PARO'
};

int16_t EditeParolesPortee(PorteeHdl portee, int16_t ligne, int32_t caret);
void AfficheParolesPartition(SDoc *doc);
// False when nothing was written (cancelled, or the file could not be).
Boolean ExporteParolesPortee(PorteeHdl portee, int16_t ligne);
Boolean ImporteParolesPortee(PorteeHdl portee, int16_t ligne);
// The file half of export and import: the line's text written to a UTF-8
// file, and a file's text placed on the line.
Boolean EcritParolesPortee(PorteeHdl portee, int16_t ligne, const char *chemin);
Boolean LitParolesPortee(PorteeHdl portee, int16_t ligne, const char *chemin);
// A name the save dialog gave, with the "txt" extension forced on: false
// when forcing it names an existing file, which must be asked again.
Boolean NomExportParoles(char *nom);
void AjouteMenuParolesPortee(PorteeHdl portee, MenuHandle menu);
// *item counts from the first lyrics item (1); it comes back reduced by 12.
void TraiteMenuParolesPortee(PorteeHdl portee, int16_t *item);
int16_t ChoixOptionParoles(DialogPtr dialogue, intptr_t argument, int16_t code);

// The file name the editing dialog offers: the document's name cut at its
// last dot with the other dots made underscores, "-", the staff's name.
void NomFichierParoles(const char *nomDocument, const char *nomPortee, char *nom, size_t taille);
// The staff's lyrics options (1 and 2 from the menu, 3 from the dialog).
uint8_t GetOptionParoles(PorteeHdl portee, int16_t option);
void SetOptionParoles(PorteeHdl portee, int16_t option, uint8_t valeur);
