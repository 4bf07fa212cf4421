// Sound templates and their sample data, loaded from the opened sound base:
// the 4700-byte template that every instrument holds, the samples of its
// layers from 'son ' resources or "%05d.rsd" chunk files, and the sound's
// default vibrato, tremolo and effects. Everything read from a base is
// outside input: sizes, loops and layer counts are checked before use and a
// sound that fails them is replaced by its substitute. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Instrument;

#pragma pack(push, 2)
// One layer of a template (host order). The first word is the sample
// number, -1 none; `limite` is the first envelope rate (9999 when empty).
struct ZoneEchantillon {
    uint16_t cle;           // sample number, 0xFFFF none
    uint16_t limite;        // first envelope rate; 9999 after a reset
    uint16_t valeurs[3];    // second and third envelope rates, keep-loop flag
    uint32_t decalage;      // attack-skip sample count
    uint8_t couche;         // velocity group 0..3
    uint8_t octet15;        // hold until the loop
    uint16_t mot16;         // low byte: envelope curve (signed); high byte spare
};
#pragma pack(pop)
static_assert(sizeof(ZoneEchantillon) == 18, "a sample zone is 18 bytes");

#pragma pack(push, 1)
// An envelope group: a byte and three 32-bit values, moved unchanged.
struct GroupeEnveloppe {
    uint8_t octet;
    uint32_t valeurs[3];
};
#pragma pack(pop)
static_assert(sizeof(GroupeEnveloppe) == 13, "an envelope group is 13 bytes");

enum {
    kNbZonesInstrument = 256,
    kTailleTemplateDGIT = 4700,
    kTailleCouchesVelocite = 14,
    kPremiereZoneTemplate = 92,
    // Indices of the template's words 2..13.
    kValeurNoteBatterie = 0,
    kValeurGroupeExclusif = 1,
    kValeurGain = 2,
    kValeurSeparation = 3,
    kValeurDebutFondu = 4,
    kValeurFinFondu = 5
};

#pragma pack(push, 2)
// The sound template, host order; big-endian in a 'Dgig' resource, where
// the envelope groups lie at 20, 34, 48 and 62 with their bytes at 32, 46,
// 60 and 33 (CvtTmplDgigInterne moves them).
struct TemplateDGIT {
    int16_t sourceEchantillons;     // 0: sound whose layers and chunks are used; -1 none
    uint16_t valeursModele[6];      // 2..13: kValeur...
    int16_t courbeVelocite;         // 14: bend, -100..100
    uint8_t octetModele;            // 16: velocity split enabled
    uint8_t octets17[3];
    GroupeEnveloppe enveloppes[4];  // 20
    uint8_t octets72[2];
    uint8_t octetCouches;           // 74: velocity mode
    uint8_t couches[kTailleCouchesVelocite]; // 75: velocity bytes A..N
    uint8_t octet89;
    uint16_t nbZones;               // 90: 0..256
    ZoneEchantillon zones[kNbZonesInstrument]; // 92
};
#pragma pack(pop)
static_assert(sizeof(TemplateDGIT) == kTailleTemplateDGIT, "a sound template is 4700 bytes");

// Loads the sound's template into the instrument: the resource file it was
// found in, 0 when the sound has no template (or the instrument its own
// samples), -1 when there is no base or the sound is not listed.
int16_t ChargeTemplateSon(int32_t numero, Instrument *instrument);
Boolean ChargeTemplateDGIT(Instrument *instrument);
Boolean ChargeParametresSon(Instrument *instrument);
Boolean ChargeVibratoSon(int32_t numero, Instrument *instrument, Boolean test);
Boolean ChargeTremoloSon(int32_t numero, Instrument *instrument, Boolean test);
Boolean ChargeEffetsSon(int32_t numero, Instrument *instrument, Boolean test);
// One chunk of "%05d.rsd" (big-endian header and data, two spare bytes
// after them), or null.
Handle ChargeDonneesRSD(int32_t fichier, int32_t chunk);
// Fixes of three sounds of the maker's edition bases; other bases are left
// alone.
void CorrigeDonneesSon(int32_t numero, int32_t item, Handle echantillon);

// A stored sample header turned to host order (packing 0 read as 0x4000),
// then checked against the record's bytes: false when its length, loop or
// size cannot be trusted.
Boolean ConvertitEnteteEchantillon(Handle echantillon);
Boolean VerifieEchantillon(Handle echantillon);
// Empties layers from `premier` to 255.
void VideZonesTemplate(TemplateDGIT *t, int32_t premier);
// An older 'Dgit' (12 layers) or 'DGIT' (6 layers) resource as a template,
// host order; false when the resource is too short.
Boolean ConvertitAncienTemplate(Handle ancien, Boolean dgit, TemplateDGIT *t);
