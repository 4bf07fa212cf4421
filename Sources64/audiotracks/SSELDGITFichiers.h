// Audio files into and out of the current sample of the sample set being
// edited: the import tries WAV, SoundFont, AIFF/AIFC, MPEG audio, Ogg
// Vorbis and at last headerless data, and installs what it decodes as the
// set's own form (mono, 8 or 16 bits, host order, a standard rate); the
// export writes AIFF, WAV, headerless, MP3 or Ogg Vorbis. Every file is
// written to a temporary file renamed over the name once each write,
// flush and close succeeded. Main thread; one edition at a time.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstdio>

// The Edit menu's import: asks for a file and loads it into the current
// sample; true when a sample was installed.
Boolean ImporteFichierEchantillon(DialogPtr dialogue);
// The same for a file already chosen (a full path).
Boolean ImporteCheminEchantillon(DialogPtr dialogue, const char *chemin);

// Installs decoded audio into the current sample: `donnees` holds `octets`
// bytes of frames × channels interleaved samples of 8 (unsigned), 16, 24 or
// 32 bits; the frame count is cut to what the bytes hold. topKey < 0 keeps
// the sample's top key, loop 0xFFFF keeps its loop flag, rate1 9999 resets
// the first envelope rate, rate2 and rate3 are set when at most 9999,
// keepPosition 0 puts the start position at 0. The sample ends at the
// standard rate nearest above (11025, 22050, 44100, 48000, 96000). False
// when nothing was installed (no edition, or memory declined).
Boolean InstalleEchantillon(DialogPtr dialogue, const void *donnees, uint32_t octets, int16_t canaux,
                            uint8_t petitBout, int32_t frequence, int16_t bits, uint8_t racine, int16_t toucheHaute,
                            int32_t frames, uint32_t debutBoucle, uint32_t finBoucle, uint16_t boucle, int16_t taux1,
                            int16_t taux2, int16_t taux3, int32_t garderPosition);

// The headerless-data dialog (1070): every argument but the file size in
// and out; true when the user confirmed settings with first <= last.
Boolean DialogueImportBrut(uint32_t taille, uint32_t *frequence, int16_t *bits, uint8_t *petitBout, uint8_t *signe,
                           uint8_t *mono, uint32_t *premier, uint32_t *dernier);
// Headerless bytes brought to the install's form in place: 16-bit
// big-endian swapped to host order, signed 8-bit and unsigned 16-bit
// moved to unsigned 8-bit and signed 16-bit.
void ConvertitDonneesBrutes(uint8_t *donnees, uint32_t octets, int16_t bits, uint8_t petitBout, uint8_t signe);

// Output of the MPEG decoder during an import: the block appended to the
// growing buffer; non-zero when memory ran out.
int32_t AjouteBlocMpeg(const void *pcm, int32_t canaux, int32_t trames);

// The Edit menu's export of the current sample (or its selection).
void ExporteEchantillon(void);
// The export of frames [premiere, premiere + nombre) of the current sample
// in format `code` (14 AIFF, 15 WAV, 18 raw, 21 MP3, 24 Ogg Vorbis) under
// `nom`, whose extension is set to the format's; true when written.
Boolean ExporteEchantillonFormat(int16_t code, const char *nom, int32_t premiere, int32_t nombre);
// The WAV file of frames [premiere, premiere + nombre) of the sample (nombre
// 0: up to the end), its loop relative to the range; true when written.
Boolean EcritWavEchantillon(const char *nom, Handle echantillon, int32_t premiere, int32_t nombre);
// The AIFF bytes of `frames` samples of `bits` bits (host order; 8-bit
// unsigned) at `hz` Hz, header, samples and pad byte.
Boolean EcritAiffEchantillon(FILE *f, const uint8_t *donnees, int32_t frames, int16_t bits, uint32_t hz);

// The Ogg quality pop-up of the audio export dialogs: the button drawn with
// entry value + 1 of the quality list, and its menu; the chosen index, or
// the old value when nothing was chosen.
void DessineBoutonQualiteOgg(DialogPtr dialogue, int16_t item, int16_t valeur);
int16_t ChoisitQualiteOgg(DialogPtr dialogue, int16_t item, int16_t valeur, int16_t plusHaut);
