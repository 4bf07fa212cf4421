// The metronome and the count-in: the beat events of the current bar (or
// of the count-in bars) are built into a table, played through the two
// temporary metronome staves and delayed by the score's lead-in through a
// queue counted in clock steps, so that they sound with the notes. The
// state is built before every start; the clock step (timer thread inside
// the player lock, or an offline exporter) prepares and plays the events.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

enum {
    kMetronomeCloche = 0,     // bell on the first beat only
    kMetronomeTemps = 1,      // bell on the first beat, clicks on the others
    kMetronomeGroupes = 2,    // bell, and clicks on the beat-group starts
    kEvtMetronomeMax = 256,
    kFileMetronome = 1000,
    kDureeCoupMetronome = 10080 // a sixteenth: a click's length in ticks
};

// A score's metronome settings. Kept beside the score, by its handle,
// until the score record carries them; a score never set has the
// metronome off, mode 1, click pitch 33 and bell pitch 34 on instruments
// -1 (the builder makes them).
struct ReglagesMetronome {
    uint8_t actif;
    uint16_t mode;
    int16_t instrumentClic;
    int16_t hauteurClic;
    int16_t instrumentCloche;
    int16_t hauteurCloche;
};
ReglagesMetronome *GetReglagesMetronome(PartitionHdl partition);
// True when slot `instrument` is the score's click or bell.
Boolean EstInstrumentMetronome(PartitionHdl partition, int16_t instrument);
// Forgets a score's settings (when the score goes).
void OublieReglagesMetronome(PartitionHdl partition);

// The score's bell and click instruments ("Metronome Bell", sound 20034 on
// note 34 panned left at 32; "Metronome Click", 20033 on note 33 panned
// right at 96; both drum sounds of the sound base on channel 10 at full
// volume), their indices recorded, the metronome in mode 1. A slot that
// cannot be allocated is skipped.
void AjouteInstrumentMetronome(PartitionHdl partition);
// The temporary "Metronome Bell" and "Metronome Click" staves, added at the
// end of the score in place of the earlier temporary staves, on the
// score's metronome instruments (made again when either slot is gone),
// then the metronome state set up for them; false when a staff cannot be
// made. Without a metronome or a count-in to play, no staff is made.
Boolean CreePorteesMetronome(PartitionHdl partition);
// Plays the first bar with the temporary staves alone and returns when it
// has been played, when the play position goes back (a stop or a jump),
// or at the latest 2 s after the bar's length, should the output stall.
void JoueDecompteMetronome(PartitionHdl partition);
// Copies the click and bell instruments and pitches into another score.
void CopieReglagesMetronome(PartitionHdl source, PartitionHdl destination);
// A deleted instrument: a click or bell on it (other than slot 0) moves to
// the first other allocated instrument, or -1 when there is none.
void RemplaceInstrumentMetronome(PartitionHdl partition, int16_t supprime);
// Sets a slot's drum note and percussion flag, and writes the name of the
// drum sound its program (taken as the drum set) and note make into `nom`
// (kLongueurNomSon bytes).
void FixeNotePercussionInstrument(Instrument *instrument, int16_t note, char *nom);

void InitEtatLecture(PartitionHdl partition, PorteeHdl clic, PorteeHdl cloche);
void LibereEtatLecture(void);
void SetMetronomeActif(PartitionHdl partition, Boolean actif);
void AppliqueReglagesMetronome(PartitionHdl partition);
// The metronome staves the state was built with (null when none).
PorteeHdl GetPorteeMetronome(int16_t voix);
// The metronome volume (20 to 255, 255 the instruments' full volume)
// given to the metronome staves of the played score and their slots.
void AppliqueVolumeMetronome(int16_t volume);

void SetMesuresDecompte(int16_t mesures);
int16_t GetMesuresDecompte(void);
Boolean EstDecompteActif(void);
int32_t GetDureeDecompte(void);

void PrepareTempsMetronome(PartitionHdl partition, int32_t mesure, int32_t temps, Boolean decompte);
// False when the time lies past the event table's length: a count-in is
// then over.
Boolean JoueTempsMetronome(PartitionHdl partition, int32_t temps, Boolean boucle);

// The prepared table, for the callers that show or test it.
struct EvtMetronome {
    int32_t temps;    // ticks in the bar (or the count-in)
    int32_t genre;    // 1 start, 2 stop
    uint16_t accent;  // 1 bell, 0 click
};
int16_t GetEvtsMetronome(const EvtMetronome **evts);
