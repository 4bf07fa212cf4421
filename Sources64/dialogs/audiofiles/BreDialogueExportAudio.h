// The options dialog of the audio export (1071): sample format, quality,
// volume and timing options, the MP3 tag options and the planned size; it
// asks for the file on OK. While the export runs the same dialog is its
// progress window: OK hidden, Cancel relabelled "Stop!", item 17 the bar.
// Main thread.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ReglagesExportAudio;
struct ContexteDialogue;

enum {
    kDialogueExportAudio = 1071,
    kItemExportOK = 1,
    kItemExportAnnuler = 2,
    kItemExportFrequence = 4,
    kItemExportBits = 7,
    kItemExportCanaux = 10,
    kItemExportFaits = 12,
    kItemExportPrevus = 13,
    kItemExportVolume = 16,
    kItemExportBarre = 17,
    kItemExportQualite = 18,
    kItemExportStricte = 19,
    kItemExportNormalise = 20,
    kItemExportAvant = 21,
    kItemExportApres = 22,
    kItemExportDecompte = 23,
    kItemExportTagTexte = 24,
    kItemExportTag = 25,
    kItemExportParolesBrutes = 26,
    kItemExportParolesSynchro = 27,
    kItemExportMontreFichier = 28,
    kMaxMsExport = 100000
};

// Builds and draws dialog 1071 for the type and settings; null when it
// could not be opened.
DialogPtr OuvreDialogueExportAudio(SDoc *doc, int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus);
// Shows the open dialog as the progress window: item 2 "Stop!", item 1
// hidden.
void PrepareBoutonStop(void);
void FermeDialogueExportAudio(void);
DialogPtr GetDialogueExportAudio(void);
ContexteDialogue *GetContexteExportAudio(void);
// The dialog loop: true when the user confirmed and the file is known
// (`nom`, a buffer of `taille` bytes; a name given in `nomDonne` is used as
// it stands), false on Cancel. The settings follow the dialog's items.
Boolean ChoisitOptionsExport(SDoc *doc, int16_t type, ReglagesExportAudio *reglages, const char *nomDonne, char *nom,
                             size_t taille);
// The item the last pass of the dialog's loop hit (2 is Stop).
int16_t GetDernierItemExport(void);
void SetDernierItemExport(int16_t item);
// The size text of items 12 and 13: bytes / 1024, then the remainder / 100.
void FormateTailleExport(uint32_t octets, char *texte, size_t taille);

// Drawing of the pop-up items.
void DessineItemFrequence(DialogPtr dialogue, int16_t item);
void DessineItemBits(DialogPtr dialogue, int16_t item);
void DessineItemCanaux(DialogPtr dialogue, int16_t item);
void DessineItemQualite(DialogPtr dialogue, int16_t item);
void DessineItemTagID3(DialogPtr dialogue, int16_t item);
