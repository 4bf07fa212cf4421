// Output formats the sound layer accepts, the voice budget of a format and
// the tuning tables that turn a note offset into a 16.16 playback step. The
// tables are built when the digital output opens and freed when it closes;
// the renderer reads them on the timer thread under the player lock.
#pragma once

#include "TeloTypes.h"

struct ConfigNumerique;

enum {
    kFormatHuitBits = 0x200,
    kFormatSeizeBits = 0x400,
    kFormatStereo = 0x4000,
    kFormat11025 = 0x800,
    kFormat22050 = 0x1000,
    kFormat44100 = 0x2000,
    kFormat48000 = 0x40000,
    kFormat96000 = 0x80000,
    kNbFormatsSortie = 12,
    kTailleTableAccord = 257,
    kAccordDefaut = 4400
};

#pragma pack(push, 1)
struct FormatSortie {
    int16_t code;
    uint32_t frequence; // packed
    uint16_t nbBits;
    uint8_t stereo;
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(FormatSortie) == 10, "an output format entry is 10 bytes");

int32_t CodeFormatSortie(uint32_t frequence, int16_t nbBits, Boolean stereo);
Boolean VerifieFormatSortie(uint32_t *frequence, int16_t *nbBits, uint8_t *stereo);
int16_t CompteFormatsSortie(void);
const FormatSortie *GetFormatSortie(int16_t i);
Boolean GetFormatDisponible(int16_t i);
// Sets the global settings' format and voice budget; true when the budget
// covers the voices wanted (or exceeds 64).
Boolean ConfigureSortieNumerique(uint32_t frequence, int16_t nbBits, int16_t voix);

Boolean ConstruitTableAccord(int16_t accord);
void LibereTableAccord(void);
// Null while no table is built.
const uint32_t *GetTableAccord(void);
const float *GetTableFine(void);
// The 16.16 step that plays a sample of the packed rate transposed by
// `decalage` semitones and `fin` 256ths at the output rate.
uint32_t PasEchantillon(uint32_t frequence, int16_t decalage, int16_t fin);

void SepareCodeSon(int32_t code, int32_t *a, int32_t *b);
// No configuration names an output device on this platform: null.
const char *GetNomSortieConfig(const ConfigNumerique *config);
