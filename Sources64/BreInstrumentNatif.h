// Instrument blocks of the native score format: a slot's header fields, then
// tagged chunks (MIDI settings, digital samples) up to four zero bytes.
// Sample data are stored outside the LZW coding. Zone counts and sample
// lengths from a file are bounded by the zone table and by the bytes left.
#pragma once

#include "SINSTRUM.h"

#pragma pack(push, 2)
// Header of a sample handle; the sample data follow it.
struct EnteteEchantillon {
    uint16_t drapeaux;
    uint16_t bitsParEchantillon;
    uint32_t frequence;         // 16.16 fixed point
    uint8_t champs[2];
    uint32_t valeurs[3];
    uint8_t reserve[2];
};
#pragma pack(pop)
static_assert(sizeof(EnteteEchantillon) == 24, "a sample header is 24 bytes");

int32_t LitInstrument(Instrument *slot);
int32_t EcritInstrument(const Instrument *slot, Boolean exporte, int16_t modeCompact);
int32_t EcritInstrumentPartition(PartitionHdl partition, int16_t i, Boolean exporte, int16_t modeCompact);
int32_t LitParamsMidiInstrument(Instrument *slot);
int32_t EcritParamsMidiInstrument(const Instrument *slot);
int32_t LitEchantillonsNumeriques(Instrument *slot);
int32_t EcritEchantillonsNumeriques(const Instrument *slot, Boolean exporte, int16_t modeConversion,
                                    Boolean sonBase);
void LitQuatreShorts(uint16_t valeurs[4]);
void EcritQuatreShorts(const uint16_t valeurs[4]);
