// MP3 coding over libmp3lame: the MP3 writer of the audio export (begin,
// block, finish, with an ID3v2.3 tag in front and an ID3v1 tag at the end),
// the compression of sample buffers into MP3 data, and the codec
// descriptors of the compressed kinds (bit rates, sample format and the
// decoder delay of each of the five qualities). Main thread; one export
// writes at a time, each compression owns its encoder.
#pragma once

#include "TeloTypes.h"

struct FormatExportAudio;
struct DescripteurCodec;
struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

enum { kTailleSortieMP3 = 12960, kNbQualitesMP3 = 5 };

// Sets up the encoder for the record's rate, channels and quality; with a
// tag choice of 0..3 (the text encoding of the tags) and a document, writes
// the ID3v2 tag first. `portee` is the lyrics staff (-1 none) whose lyrics
// go into the tag when the flags ask. False when the encoder cannot be set
// up or the tag cannot be written.
Boolean OuvreExportMP3(const FormatExportAudio *format, int32_t tag, int16_t portee, Boolean parolesSynchro,
                       Boolean parolesBrutes);
// Encodes a block of interleaved 16-bit samples into the current file.
Boolean EcritBlocMP3(const FormatExportAudio *format, const void *donnees, int32_t octets, uint32_t ecritsAvant);
// Flushes the encoder, puts the LAME tag frame at the stream start, writes
// the ID3v1 tag and closes the encoder; false when any of it could not be
// written.
Boolean TermineFichierMP3(const FormatExportAudio *format, int32_t tag);

// An encoder for the rate, channels and quality, with a new output buffer
// of kTailleSortieMP3 bytes for the caller (freed with DisposePtrMem).
// The encoder is a lame_t; null when it cannot be set up.
void *OuvreEncodeurMP3(int16_t canaux, uint32_t frequence, int16_t qualite, uint8_t **sortie);
// Flushes the encoder into the handle (or the current file when null) and
// puts the LAME tag frame at the stream start; false on a failed write.
Boolean VideEncodeurMP3(void *encodeur, Handle h);
// A new handle ('emmp') holding the mono MP3 coding of n bytes of 16-bit
// host-order samples, or null.
Handle CompresseMP3EnMemoire(const int16_t *echantillons, int32_t n, uint32_t frequence, int16_t qualite);
// A recorded-track stream of `nb` samples (read past its end as zeros) as
// mono MP3 at the stream's rate into the current file; false on a failed
// write or a cancel in the progress dialog.
Boolean CompresseFluxMP3(int16_t flux, uint32_t nb, int16_t qualite);
// The 16-bit samples of a temporary file from its position into the
// current file; false on a failed write or Stop in the export progress.
Boolean CompresseFichierTempMP3(int16_t fichier, int16_t canaux, uint32_t frequence, int16_t qualite);

// The descriptor of each kind and quality; the decoder delay is measured
// once a process for each MP3 quality.
Boolean GetDescripteurMP3(int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d);
Boolean GetDescripteurOgg(int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d);
// Types 21 (MP3), 24 (Ogg) and 15 (WAV); false for the others.
Boolean GetDescripteurCodec(int16_t type, int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux,
                            DescripteurCodec *d);
// The quality whose nominal bit rate is nearest the wanted one (the first
// of equals); 2 when no descriptor could be made.
int16_t ChoisitQualiteSelonDebit(int16_t type, int32_t kbits, uint32_t frequence, int16_t bits, int16_t canaux);
// Times the decoder delay of a quality has been measured in this process.
int32_t GetNbMesuresDelaiMP3(void);

// The whole ID3v2 tag of the document in text encoding 0..3 (encodings 2
// and 3 are written as 1: the tag declares version 2.3), with the
// synchronised (SYLT, milliseconds) and whole (USLT) lyrics of a staff
// whose lyrics line is present when the flags ask; null when out of
// memory. The ID3v1 tag of the document into 128 bytes.
Handle ConstruitTagID3v2(DocumentModele *doc, int16_t encodage, PorteeHdl paroles = nullptr, Boolean synchro = false,
                         Boolean brutes = false);
void ConstruitTagID3v1(DocumentModele *doc, uint8_t tag[128]);

// Closes the encoder of an export that stopped before its finish (nothing
// more is written); nothing when none is open.
void AbandonneExportMP3(void);
