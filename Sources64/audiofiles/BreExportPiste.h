// Exporting a recorded audio track: a stretch of one sample stream (mono)
// or of a left and right pair (stereo) written to a WAV, AIFF, raw, MP3
// or Ogg Vorbis file by the audio export's writers; nothing is played.
// The export options dialog, when the interface shows it, serves as the
// progress window. The whole
// export holds the audio-data lock. Main thread.
#pragma once

#include "TeloTypes.h"

struct FormatExportAudio;

// Exports samples [premier, dernier) of the streams (droite 0: mono) into
// the file `chemin` of an export type (kTypeExport...), without asking. The file is written beside its target and renamed over
// it once complete, so a stopped or failed export leaves what was there.
Boolean ExportePisteAudioVers(const char *chemin, int16_t type, int16_t gauche, int16_t droite, uint32_t premier,
                              int32_t dernier);
// The format record of such an export: rate and sample size of the left
// stream, one or two channels, quality 2, no document.
void FormatExportPiste(int16_t gauche, int16_t droite, uint32_t premier, int32_t dernier, FormatExportAudio *format);
