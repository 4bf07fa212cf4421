// The pictures MusicXML files carry inside them: Base64 text, unpacking by
// packing name ("unpacked", "rle1", "zip") and the size of the raw bitmap
// their attributes describe. The parts pass uses the same unpacking for a
// staff's packed singing-voice parameters. Main thread, like the import.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;

enum {
    // Largest picture accepted: sides and raw bytes.
    kCoteMaxImageMusicXML = 16384,
    kTailleMaxImageMusicXML = 256 * 1024 * 1024
};

// A new pointer block (tag 'ppct') of n bytes decoded from the Base64 text
// (characters outside the alphabet skipped); bytes the text does not give
// stay zero. Null for n of 0, beyond kTailleMaxImageMusicXML, or beyond
// what the text can hold (3 bytes per 4 characters), or without memory.
Ptr DecodeBase64MusicXML(const char *texte, uint32_t n);
// Unpacks `longueur` packed bytes into `destination` (`taille` bytes) by
// the packing name (any case); false for no bytes, an unknown name or a
// "zip" block that does not decode.
Boolean DepaqueteImageMusicXML(const void *paquet, int32_t longueur, void *destination, int32_t taille,
                               const char *packing);
// The raw size in bytes of a picture of w x h pixels in that colorbits;
// -1 when a side is not positive, beyond kCoteMaxImageMusicXML, or the
// bytes beyond kTailleMaxImageMusicXML.
int64_t TailleBruteImageMusicXML(int64_t largeur, int64_t hauteur, const char *colorbits);
