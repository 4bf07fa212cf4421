// The model chooser: the dialog in which a new score starts. The user picks
// a model of the installation's or the user's models folder, sees its first
// pages in a preview and may prepare changes (tempo, time signature, number
// of bars, bars per line) that apply to whichever model is finally chosen.
// On OK the previewed document is kept as the last defined model. Main
// thread only; the chooser is modal.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ListeFichiers;

enum {
    kDialogueChoixModele = 1056,
    kAlerteStavesAjoutees = 214,
    kIconeModeleAccordeon = 89,
    kIconeModeleBatterie = 90,
    kIconeModeleNotes = 91
};

// Runs the chooser. True when a model row was confirmed: its full path goes
// to `chemin` and whether it comes from the installation's folder to
// `installation`; `rectDialogue`, when given, receives the dialog's content
// rectangle in global coordinates. Mode 1 is the full chooser, 0 keeps only
// the list, the preview, OK and Cancel.
Boolean DialogueChoixModele(char *chemin, size_t taille, int16_t mode, Boolean *installation, Rect *rectDialogue);

// Draw procedure of the preview item; nothing while a model loads.
void ProcApercuModele(DialogPtr dialogue, int16_t item);
void DessineApercuModele(DialogPtr dialogue, int16_t item);
// Keys in the models list: Return or Enter on a folder row but the first
// is taken (the folders do not fold); on a model row they are left to the
// dialog's default button. Other keys move the selection. True when taken.
Boolean ToucheListeChoixModele(ListeFichiers *liste, const EventRecord *evenement);
// Disposes of the models list when it exists.
void LibereListeChoixModele(ListeFichiers **liste);
