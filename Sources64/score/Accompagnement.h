// Accompaniment staves generated from a score's accompaniment definitions:
// notes built slot by slot from the chords in force (the chord symbols, the
// chords heard in a source staff, or a fixed chord) as block chords or by
// replaying a pattern written on a C chord, and the upkeep of the
// definitions when staves move or go. Generated staves are hidden
// dependent staves (code 2) unless made permanent. Main thread; a playing
// score is changed inside SuspendLecture.
#pragma once

#include "DefinitionsAccordeon.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kSourceSymbolesAccords = -1, // the score's chord symbols
    kModeMotif = 3,              // modes 0..2 are block chords of 3, 4, 5 notes
    kLimiteBasseMin = 12,
    kLimiteHauteDefaut = 126,
    kPasDeHauteur = 255, // a transposition-table entry that writes nothing
    kDependanceAccompagnement = 2,
    kAlerteSourceAccompagnement = 134
};

// The fields of a definition as generation reads them. The record keeps
// them in its stored slots: d1 the source, d2 the instrument, the setting's
// s1 the mode, s2 the octave, s3 the chord-tone option, s4 and s5 the
// pitch limits; the generated staff is a run-time value kept in the
// setting's padding, never stored.
inline int16_t SourceDefinition(const DefinitionAccordeon *d) { return (int16_t)d->d1; }
inline void SetSourceDefinition(DefinitionAccordeon *d, int16_t v) { d->d1 = (uint16_t)v; }
inline int16_t InstrumentDefinition(const DefinitionAccordeon *d) { return (int16_t)d->d2; }
inline void SetInstrumentDefinition(DefinitionAccordeon *d, int16_t v) { d->d2 = (uint16_t)v; }
inline int16_t ModeDefinition(const DefinitionAccordeon *d) { return (int16_t)d->reglage.s1; }
inline int16_t OctaveDefinition(const DefinitionAccordeon *d) { return (int16_t)d->reglage.s2; }
inline int16_t OptionDefinition(const DefinitionAccordeon *d) { return d->reglage.s3; }
int16_t GetPorteeGeneree(const DefinitionAccordeon *d);
void SetPorteeGeneree(DefinitionAccordeon *d, int16_t portee);
// The limits as generation uses them: low at least 12; high 126 when below
// 12, and at least low + 12.
void GetLimitesDefinition(const DefinitionAccordeon *d, int16_t *basse, int16_t *haute);

int16_t GetNbDefinitions(PartitionHdl partition);
DefinitionAccordeon *GetDefinition(PartitionHdl partition, int16_t i);

Boolean SynchronisePorteesAccordeons(PartitionHdl partition, Boolean permanent, Boolean generer);
Boolean GenereAccompagnement(PartitionHdl partition, int16_t i, PorteeHdl portee, Boolean permanent, Boolean generer);
void GenereAccompagnementSurPortee(PartitionHdl partition, int16_t i, PorteeHdl portee, Boolean permanent,
                                   Boolean generer);
PorteeHdl CreePorteeAccompagnement(PartitionHdl partition, int16_t i, Boolean permanent, Boolean generer);
Boolean SignatureAccompagnementCompatible(PartitionHdl partition, int16_t i, int16_t mesure);
// tones: root, third, fifth, seventh, ninth; -1 for a missing one.
int32_t CalculeTableTransposition(const int16_t tons[5], uint8_t table[128], int16_t octave, int16_t basse,
                                  int16_t haute);
// Writes one chord slot [debut, fin) into the staff; false when an
// insertion failed. decalage is the running time into the pattern.
Boolean GenereNotesAccompagnement(PorteeHdl portee, const DefinitionAccordeon *definition, uint32_t debut,
                                  uint32_t fin, const uint8_t table[128], const void *accord, int32_t decalage,
                                  int32_t *compteur);
void RelieLiaisonsGenerees(PorteeHdl portee, int32_t premier);
void SupprimePorteesAccompagnement(PartitionHdl partition);
Boolean ConfirmeSuppressionSourceAccompagnement(PartitionHdl partition, int16_t index);
void DeplaceSourceAccompagnement(PartitionHdl partition, int16_t depuis, int16_t vers);
Boolean TesteAbandonGeneration(void);

// The string a pattern note moves to when the chord diagram does not fret
// its own: the fretted string k with the best (6 - |k - s|) x 100 + w, w
// being 3, 4, 5, 6, 5, 4; -1 when none. frettes[k] < 0: string k muted.
int16_t ChoisitCordeAccompagnement(const int8_t frettes[6], int16_t corde);
