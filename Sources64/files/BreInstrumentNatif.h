// Instrument blocks of the native score format: a slot's header fields, then
// tagged chunks (MIDI settings, digital samples) up to four zero bytes.
// Sample data are stored outside the LZW coding. Zone counts and sample
// lengths from a file are bounded by the zone table and by the bytes left.
// Each zone's sample is a sample record (SCVTDGIT): stored run-length coded
// ones are unpacked on reading; writing packs them by the conversion mode.
#pragma once

#include "SINSTRUM.h"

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
