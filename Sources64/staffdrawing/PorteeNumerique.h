// The audio track staff (kind 10): no lines, no clef and no elements; the
// segment drawer draws the waveform. The kind supplies its installer, the
// bar numbers and separators, and a menu that changes the track's sample
// rate and sample size. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct ProcsTypePortee;

// Packed rate (the sound code's form) and bits; 0 takes the digital
// settings' defaults, the rate raised to 44100 Hz when lower.
void InstalleTypePorteeNumerique(PorteeHdl portee, uint32_t frequencePackee, int16_t bits);
// The kind's operation table alone.
void GetProcsTypePorteeNumerique(ProcsTypePortee *procs);
void InitMetriquesNumerique(PorteeHdl portee);
int32_t SetHauteurDepuisPointNumerique(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                       uint8_t affiche);
void AjouteItemsMenuNumerique(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuNumerique(PorteeHdl portee, int16_t item);
// The track's rate in Hz.
uint32_t GetFrequencePiste(PorteeHdl portee);

