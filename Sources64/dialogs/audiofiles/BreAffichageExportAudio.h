// The audio export's dialog and windows, installed as what shows the
// renderer's exports (BreRenduAudio.h), and the export of a recorded track
// to a file the user picks. Main thread.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ReglagesExportAudio;

// A pane's document rendered into an audio file, and its normalisation
// pass alone, as the renderer does them for the model record
// (SauveAudioRenduDocument, MesureCreteRenduDocument in BreRenduAudio.h).
Boolean SauveAudioRendu(SDoc *doc, int16_t type, ReglagesExportAudio *reglages, char *nom, size_t taille,
                        int32_t maxOctets);
int16_t MesureCreteRendu(SDoc *doc, Boolean (*progression)(int16_t couleur, uint32_t faits, uint32_t montres,
                                                           int32_t blocs));

// Makes the dialog and the transfer window what shows the renderer's exports.
void InstalleAffichageExportAudioDialogue(void);
// Asks for the file and its type (cancel: nothing done), then exports
// samples [premier, dernier) of the streams (droite 0: mono). True when the
// file was written and finished.
Boolean ExportePisteAudio(int16_t gauche, int16_t droite, uint32_t premier, int32_t dernier);
