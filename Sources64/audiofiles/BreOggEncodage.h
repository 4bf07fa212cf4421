// Ogg Vorbis coding over libvorbis and libogg: the Ogg writer of the audio
// export, which gathers the rendered samples in a temporary file and
// encodes the whole file at its finish, and the compression of sample
// buffers into Ogg data. Every stream is one logical stream of serial 111
// whose comment header carries only the library's vendor text. Main
// thread; one export writes at a time.
#pragma once

#include "TeloTypes.h"

struct FormatExportAudio;

// The export writer: a temporary file "Ogg" collects the blocks; the finish
// encodes it into the current file at the quality and disposes of it.
Boolean OuvreExportOgg(const FormatExportAudio *format);
Boolean EcritBlocOgg(const FormatExportAudio *format, const void *donnees, int32_t octets);
Boolean TermineFichierOgg(const FormatExportAudio *format, const char *nom, uint32_t octets, int16_t qualite);

// Fills up to 65536 bytes of interleaved 16-bit samples (*octets 0 at the
// end); false to stop the encoding.
typedef Boolean (*LecteurOgg)(void *contexte, uint8_t *tampon, int32_t *octets);
// The encoding loop writing its pages to the current file: true when the
// whole stream was written and the reader never stopped.
Boolean EncodeOgg(void *contexte, LecteurOgg lecteur, int16_t canaux, uint32_t frequence, int16_t qualite);
Boolean EncodeOggDepuisFichierTemp(int16_t fichier, int16_t canaux, uint32_t frequence, int16_t qualite);
// Encodes n bytes of interleaved 16-bit host-order samples (one or two
// channels) into a new handle ('oggd'); null on failure.
Handle CompresseOggEnMemoire(const int16_t *echantillons, int32_t n, int16_t canaux, uint32_t frequence,
                             int16_t qualite);
// A recorded-track stream of `nb` samples, as 44100 Hz mono, into the
// current file; false on a cancel in the progress dialog or a failed write.
Boolean CompresseFluxOgg(int16_t flux, uint32_t nb, int16_t qualite);
// Disposes of the temporary file of an export that stopped before its
// finish; nothing when none is open.
void AbandonneExportOgg(void);

// The Ogg recogniser of the audio import: a file named .ogg decoded into a
// new temporary file "Ogg" of 16-bit host-order PCM with its format;
// 0 for another name, a file that cannot be opened or a stream that does
// not decode (which leaves no temporary file).
uint16_t LitFichierOgg(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits, uint8_t *format);
