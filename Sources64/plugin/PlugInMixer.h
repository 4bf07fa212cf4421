// The viewer's mixer entries: one record per listed staff of the shown score
// with its volume, pan and mute, built from the staves, applied back to them
// and reset to the values the score had when the list was built. The list is
// a handle of EntreeMixer records owned by the viewer state; a jukebox entry
// keeps its own copy. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct ListeJukebox;

enum {
    kTailleNomMixer = 256,
    kVolumeMixerMax = 127,
    kPanMixerMax = 128,
    kPanMixerCentre = 64,
    kGenrePorteeHorsMixer = 4,   // staves of this kind get no entry
    kGenrePorteeNumerique = 10   // audio tracks keep their own volume and pan
};

static const OSType kTagMixer = TELO_FOURCC('m', 'i', 'x', 'e');
static const OSType kTagCopieMixer = TELO_FOURCC('d', 'm', 'i', '1');

#pragma pack(push, 1)
struct EntreeMixer {
    uint8_t shown;        // has a row in the panel
    uint8_t inView;       // the staff exists and belongs to the listed staves
    uint16_t index;       // position in the list when it was built
    int16_t staffId;      // the staff's identifier, kept in 16 bits
    char staffName[kTailleNomMixer];
    char displayName[kTailleNomMixer]; // the group's name for the head of a joined pair
    uint16_t volume;      // 0..127
    uint16_t pan;         // 0 left .. 128 right, 64 centre
    uint8_t muted;
    uint16_t savedVolume; // what the score had when the entry was built
    uint16_t savedPan;
    uint8_t savedMuted;
    uint8_t follower;     // second staff of a joined pair
};
#pragma pack(pop)
static_assert(sizeof(EntreeMixer) == 529, "a mixer entry is 529 bytes");

int32_t PlugInConstruitMixer(EtatPlugIn *etat);
void PlugInMarquePistesMixer(EtatPlugIn *etat);
int32_t PlugInAppliqueMixer(EtatPlugIn *etat);
void PlugInReinitialiseMixer(EtatPlugIn *etat);
void PlugInTestePorteesJointes(EtatPlugIn *etat);
int32_t PlugInGetNbPistesMixer(EtatPlugIn *etat);
int32_t PlugInGetNbPistesVisibles(EtatPlugIn *etat);
void PlugInDisposeMixer(EtatPlugIn *etat);
Handle PlugInCopieMixer(EtatPlugIn *etat);
// The state's list duplicated into the jukebox entry `courante` of the list
// (its old records freed); nothing for an index outside the list.
void PlugInSauveMixerJukebox(EtatPlugIn *etat, ListeJukebox *liste, int16_t courante);
// At least one entry's volume, pan or mute differs from its saved copy.
Boolean PlugInMixerModifie(EtatPlugIn *etat);
// Records of a mixer handle (0 for null).
int32_t NbEntreesMixer(Handle mixer);
