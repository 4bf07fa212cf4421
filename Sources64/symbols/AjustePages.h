// The fit-to-pages dialog (main thread), and the audio export settings for
// Ogg Vorbis files: the fields the Ogg encoder reads, filled from the
// chosen quality (any thread).
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

// Asks for a page count and fits the score's layout to it (no count, or 0:
// the forced page breaks of the laid-out bars are removed instead), with
// one undo unit; says when the count or the scale came out otherwise.
// True when the user chose OK.
Boolean DialogueAjustePages(SDoc *doc);

#pragma pack(push, 1)
struct ReglagesOgg {
    char version[4];     // "1.0" and a zero byte
    uint16_t debit1;     // kbit/s, by quality
    uint16_t debit2;     // the same; the encoder takes max(this, 48) x 1000 as its nominal rate
    uint32_t frequence;  // samples per second
    uint16_t bits;       // bits per sample
    int16_t canaux;      // at most 2
    uint8_t mode;
};
#pragma pack(pop)
static_assert(sizeof(ReglagesOgg) == 17, "the Ogg settings are 17 bytes");

// Quality 0 to 4 gives 48, 96, 128, 192 or 320 kbit/s. Another quality is
// reported ("Invalid OGG quality") and only the version is written.
// Always 1.
int16_t RemplitReglagesOgg(int16_t qualite, uint32_t frequence, uint16_t bits, int16_t canaux, ReglagesOgg *reglages);
