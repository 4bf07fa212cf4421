// The mixers' channel settings: where a staff's volume, pan and fader and
// the document's master volume live, how they are read with their
// defaults and written (spreading to the staves attached to a master),
// the instrument family that groups staves, and the knob value rule the
// mixers share.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMixageVolume = 0,
    kMixagePan = 1,
    kMixageFader = 2
};

// Readers, 0..127.
int16_t GetVolumeMixage(PorteeHdl portee);
int16_t GetPanoramiqueMixage(PorteeHdl portee);
int16_t GetFaderMixage(PorteeHdl portee);
int16_t LitValeurMixage(PorteeHdl portee, int16_t genre);

// True when the staff keeps its values in its own record (an audio track,
// or a staff sung while singing is on) instead of its instrument.
Boolean EstPorteeMixageAutonome(PorteeHdl portee);
// True when staff `t` follows staff `maitre` in the mixers.
Boolean EstPorteeAttacheeMixage(PorteeHdl t, PorteeHdl maitre);

// Writes a value of the kind for the staff and the staves attached to it,
// then redraws the knobs that show it. The value is stored as given; the
// caller clamps it and marks the document modified.
void SetValeurMixagePortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur, Boolean redessine);
// The master strip: the document's output volume, applied at once to the
// output when the document plays.
void SetVolumeMaitreMixage(SDoc *doc, int16_t genre, int16_t valeur);

// The output of the played document follows its master volume.
void AppliqueVolumePostTraitement(SDoc *doc);

// The knob redraw hooks: the full mixer's knob of the kind for the staff
// (none: the master strip), drawn with the value given.
void MetAJourVolumeMixage(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur);

// True while the full mixer is open and a document plays: its meters
// then move, and the event loop sleeps briefly.
Boolean EstMixageCompletAnime(void);

// Instrument family 0..9 of a mixer staff, and the family of a sound
// number.
int16_t FamilleSon(PorteeHdl portee);
int16_t FamilleNumeroSon(int32_t numeroSon);

// The knob rule. `dernierQuart` carries the quarter of the last accepted
// sample of a drag (-1 at its start); the dead zone is 90 degrees in the
// full mixer and 45 in the compact one.
int16_t ValeurBoutonMixage(const Rect *bouton, Point souris, int16_t zoneMorte, int16_t *dernierQuart);
