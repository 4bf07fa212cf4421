// Advanced settings of the twelve MIDI outputs: which kinds of messages the
// MIDI output driver may send per channel, whether it sends MIDI clock, and
// each output's map file. Kept in "DuzorIvad.cfg"; main thread only (the
// driver reads the flags on the clock step).
#pragma once

#include "TeloTypes.h"

enum { kNbConfigsAvanceesMidi = 12, kLongueurFichierMapMidi = 64 };

struct ConfigAvanceeMidi {
    uint8_t sync_mtc;
    uint8_t programChangeOk[16];
    uint8_t bankChangeOk[16];
    uint8_t pitchBendChangeOk[16];
    uint8_t GMChangeOk[16]; // controller changes
    uint8_t genreMap;       // 0 the application's map folder, else the user's
    char fichierMap[kLongueurFichierMapMidi];
    Handle map;
};

extern ConfigAvanceeMidi gConfigsAvanceesMidi[kNbConfigsAvanceesMidi];

void InitConfigAvanceeMidi(void);
void ChargeConfigAvanceeMidi(void);
// Start-up: "DuzorIvad.cfg" (ChargeConfigAvanceeMidi).
void LitConfigurationDuzorIvad(void);
// Writes every entry to "DuzorIvad.cfg" (temporary file, then renamed).
Boolean SauveConfigAvanceeMidi(void);

// The settings dialog of one output, 0..11 (dialog 1130,
// ConfigAvanceeMidiDialogue.cpp); true on OK, which saves and reloads.
Boolean EditeConfigurationAvanceeMidi(int16_t sortie);
// Lets the user pick the map file of an entry (dialog 1162): on OK with a
// row selected the entry takes that file's kind and name and the loaded map
// is returned; otherwise the entry is unchanged and the result null. The
// caller owns the map.
Handle ChoisitFichierMapMidi(ConfigAvanceeMidi *entree);
