// Processing of digital-track audio: reverse, invert, offset removal,
// volume and normalise, fades, zero crossings and time moves, as range
// operations on one sample stream and as commands of the digital-track
// menu over every selected track. Samples are handled in their 32-bit
// form (the source's top bit at bit 31); every product is saturated.
// Streams are walked in blocks of the preferred buffer size under the
// audio-data lock. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// The settings the commands and the edit dialog share for the run.
struct ReglagesTraitementsPiste {
    int16_t volume;          // percent: gain, or peak level when normalising
    uint8_t normalise;
    int16_t fondu;           // percent at the quiet end of a fade
    uint8_t fonduDescendant; // 1: from 100 % down to the percentage
    uint8_t fonduExponentiel;
    int16_t modeTemps;       // 0 insert silence, 1 delete before, 2 move to a bar and beat
    int32_t dureeTemps;      // ms, modes 0 and 1
    int32_t mesureCible;     // from 1, mode 2
    float tempsCible;        // from 1, mode 2
};
ReglagesTraitementsPiste *GetReglagesTraitementsPiste(void);
// Back to the values a run starts with.
void InitReglagesTraitementsPiste(void);

// Range operations on stream `flux` over [premier, fin) (fin clamped to the
// stream's length). True when done or the range is empty; false when the
// user stopped it (blocks already written stay changed).
Boolean RenverseFlux(int16_t flux, uint32_t premier, int32_t fin);
Boolean InversePhaseFlux(int16_t flux, uint32_t premier, int32_t fin);
Boolean SupprimeOffsetFlux(int16_t flux, uint32_t premier, int32_t fin);
Boolean VolumeFlux(int16_t flux, uint32_t premier, int32_t fin);
Boolean FonduFlux(int16_t flux, uint32_t premier, int32_t fin);
// The index of the sign change nearest to `index` (see the module).
int32_t CherchePassageZero(int16_t flux, int32_t index);

// The parameter dialogs; false when cancelled.
Boolean DialogueVolumePiste(void);
Boolean DialogueFonduPiste(void);
Boolean DialogueTempsPiste(void);

// The commands of the digital-track menu on the document's selection.
void RenverseSelectionPiste(SDoc *doc);
void InversePhaseSelection(SDoc *doc);
void VolumeSelection(SDoc *doc);
void FonduSelection(SDoc *doc);
void SupprimeOffsetSelection(SDoc *doc);
void CaleSelectionPassageZero(SDoc *doc);
void TempsPisteNumerique(SDoc *doc);
// Export Selection...: the selected range of the first digital track, with
// the next staff as the other channel when both are selected and match in
// rate and width, written to the audio file asked for. True when written.
Boolean SauveSelectionPisteNumerique(SDoc *doc);
// The time move once its settings are chosen (the command after its
// dialog); false without a digital track in the selection.
Boolean AppliqueTempsPisteNumerique(SDoc *doc);

// Whether the score's digital-track selection starts on a track showing no
// parameter curve and holds at least one of its samples.
Boolean EstSelectionPisteNumerique(PartitionHdl partition);

// The digital-track menu (menu 144): markers 1 to 3, import 5, edit 8,
// time 10, snap 11, reverse 12, invert 13, volume 14, fade 15, offset 16.
void CommandePiste(SDoc *doc, int16_t item);
// Whether an item of that menu can run on the document's selection (in a
// file of its own, which a menu test answers itself).
Boolean IsCommandePistePossible(SDoc *doc, int16_t item);
