// Recording an instrument sample from the sound card (dialog 1067): a level
// meter while idle, mono capture into a buffer of a chosen size at a chosen
// rate and width with its progress, and the recording handed back as a
// sample record. Main thread, modal.
#pragma once

#include "TeloTypes.h"

// The sample record: a 22-byte header then the bytes.
#pragma pack(push, 1)
struct EnteteSample {
    uint16_t zero;
    int16_t bits;
    uint32_t frequence; // packed
    uint8_t drapeauA, drapeauB;
    uint32_t nbFrames;
    uint8_t reserve[8];
};
#pragma pack(pop)
static_assert(sizeof(EnteteSample) == 22, "the sample header is 22 bytes");

enum {
    kDialogueEnregistrementSample = 1067,
    kTailleMaxSampleDepart = 512 * 1024,
    kTailleMinSample = 4096,
    kMargeSample = 24
};

// Runs the dialog with the starting rate (at most 44100 Hz) and width of
// `sample` (16 bits and no width button with `seizeBits`). The new record
// (tag 'Sam1') when OK ends a recording, else null.
Handle DialogueEnregistrementSample(Handle sample, Boolean seizeBits);
// (Re)allocates the dialog's record for the current maximum size, halving
// the size while memory is short and it stays at least 4 KB; writes the
// header. False when no buffer could be had.
Boolean PrepareTamponEnregistrement(uint32_t frequence, int16_t bits, uint8_t drapeauA, uint8_t drapeauB);
// The maximum recording size in bytes (kept between uses) and its setter.
int32_t GetTailleMaxEnregistrementSample(void);
void SetTailleMaxEnregistrementSample(int32_t taille);
// The text of item 5 and 6: string 198 with the kilobytes and seconds.
void FormateTailleSample(char *texte, size_t taille, int32_t octets, uint32_t frequence, int16_t bits);
