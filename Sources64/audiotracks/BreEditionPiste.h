// The digital-track edit dialog: the new audio of an import, a recording or
// a selection is edited, heard and written back into its track.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

int32_t DialogueEditionPiste(SDoc *doc, const char *titre, PorteeHdl destination, int16_t *gauche, int16_t *droite,
                             int32_t premier, int32_t position, int16_t modeCanaux, Boolean import);
// Item 8 of the digital-track menu: a copy of the selected range (the whole
// first track when the selection is empty; with the next staff when it is
// a digital track of the same format and also selected) goes through the
// dialog and back into its place.
void EditeSelectionPisteNumerique(SDoc *doc);

// A picture button of an audio dialog: the item's rectangle filled light
// blue and framed dark blue while pressed or lit, light grey and framed grey
// otherwise, then the picture drawn over it.
void DessineBoutonImageItem(DialogPtr d, int16_t item, int16_t image, Boolean enfonce);

// The edit commands of the dialog (1 undo .. 17 offset removal) on the
// working streams of the edit record; 11 and 18 are none.
void ExecuteCommandeOnde(DialogPtr dialogue, int16_t commande);
// Whether a command of the command menu is available now.
Boolean EstCommandeOndePossible(int16_t commande);
void MenuCommandesOnde(DialogPtr dialogue, Point point);
// The selection of the window: both ends clamped to [0, window length] and
// ordered; the view, the preview and items 6, 7, 22 and 23 follow.
void SetSelectionOnde(DialogPtr dialogue, int32_t a, int32_t b);
// Undo copies of the working streams, the window and the selection.
void PrendCopiesAnnulation(void);
