// Audio files into scores: the decoder chain, an audio file opened as a
// document (its tracks written straight into the score) or imported into
// the current one through the track edit dialog, and the ID3 version 2 tag
// whose title, composer, comment and lyrics are copied into the document.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The decoders in turn (WAV, AIFF, MP3, Ogg, then headerless data when
// allowed, which asks for the format): a temporary file of interleaved
// samples and its format; 0 when no decoder took the file, 0xFFFF when
// the one that took it failed.
uint16_t DecodeFichierAudio(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *standard, Boolean brutPermis);

// The headerless-format dialog: in-out rate (Hz), bits (8 or 16), 16-bit
// byte order (1 little-endian), format flag (0 sign bits inverted, 1 the
// standard signs) and mono flag, and out the byte offsets of the data
// (offered 0 and the file length). True for OK, the end clamped to the
// file length; a start past the end counts as Cancel.
Boolean DialogueFormatBrut(uint32_t longueur, uint32_t *frequence, uint16_t *bits, uint16_t *petitBout,
                           uint8_t *format, uint16_t *mono, uint32_t *debut, uint32_t *fin);

// An audio file opened as a document: the score gets the metronome
// instruments and one track per channel (the left panned left, the right
// right) holding the file's samples, then the file's ID3 texts. 1 done, 0
// not an audio file any decoder reads, -1 failed.
int32_t OuvreFichierAudio(SDoc *doc, const char *chemin, Boolean brutPermis, Boolean montre);
// The digital-track menu's import: a file chosen by the user goes through
// the edit dialog into the selected track (headerless data allowed); 1, 0
// (cancelled or not audio) or -1.
int32_t ImporteFichierAudio(SDoc *doc);

// Copies the ID3 version 2 tag of the file into the document: TIT2 the
// title, TCOM the composer line, COMM the remarks, USLT a page object
// holding the lyrics, SYLT a lyrics staff with the syllables at their
// times. Versions 2.2 to 2.4 with their frame layouts, extended headers and
// unsynchronisation; frames bounded by the tag and the file. A file
// without a tag, or a damaged one, leaves the document as far as it was
// read.
void LitTagsID3(SDoc *doc, const char *chemin);

// Reads a text of an ID3 frame: at most `limite` bytes of the n given,
// up to its terminator (one zero byte for encodings 0 and 3, a zero unit
// for 1 and 2), converted to UTF-8 into the destination (when given, cut
// at a character boundary to fit its `taille` bytes). Encoding 0 is
// Windows-1252, 1 UTF-16 after its byte-order mark (little-endian without
// one), 2 UTF-16 big-endian, 3 UTF-8; another stores an empty text. The
// bytes consumed, terminator included.
int32_t LitChaineID3(const uint8_t *octets, int32_t n, char *destination, size_t taille, int32_t limite,
                     int32_t encodage);

// Places a syllable on the lyrics line of a staff at a time in
// milliseconds of the played score: into the bar of that time, at the
// syllable slot the time falls on.
void PlaceSyllabeID3(PorteeHdl portee, const char *syllabe, int32_t ms);
