// A staff's chord line (text line 2) and its chord list: the chord names
// written from the notes, the labels read back into one entry per label
// (time, parsed chord, pitches, playing codes), the labels rewritten when
// the music is transposed, the chord staves that make the labels heard and
// the rhythm staves that make the rhythm patterns heard. The staff's chord
// diagrams go with it. Main thread only.
#pragma once

#include "BreAccords.h"
#include "BreSyllabes.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct Tonalite;
struct AccordGuitare;

enum : uint32_t {
    kTagListeAccordsPortee = 0x6C616363u, // 'lacc'
    kTagCopieListeAccords = 0x646C6131u, // 'dla1'
    kTagReglagesAccords = 0x52416363u    // 'RAcc', the staff's chord settings in its extra data
};

enum {
    kSourceAccompagnementRythmes = 1, // staves of the rhythm patterns
    kSourceAccompagnementAccords = 5, // staves of the chord labels
    kStrAccompagnementAccords = 51,   // "Chords": the chord staff's name suffix
    kStrEtiquettesInconnues = 695,    // accordion labels no button carries
    kOctaveEtiquetteDefaut = 4
};

#pragma pack(push, 2)
// The chord settings of a staff, kept in the staff's tagged extra data
// (saved with the staff, copied with it). The chord line itself is text
// line 2; its automatic names are bit 1 of the diagram block, the neck the
// staff's neck id and the play switch the line's play flag.
struct ReglagesAccordsPortee {
    uint8_t accordsParMesure;      // one chord per bar
    int8_t tailleAccords;          // tones recognition looks for: 3, 4 or 5
    int16_t modeReconnaissance;    // 1 chromatic, 2 diatonic with progressions, other diatonic
    uint32_t formatNomsAccords;    // name format flags (bit 0 Roman-numeral degrees)
    uint8_t nommeParDoigtes;       // a fretted staff names its chords from its fingerings
    uint8_t transposeNomsAccords;  // typed labels follow transpositions
    uint16_t arpegeDefaut;         // arpeggio of a label that names none
    uint8_t joueDoigtes;           // the labels play as fingerings of the neck
    uint8_t doigteTransposable;    // a transposed fingering may be used
    uint8_t tenueAccords;          // a label ending with "_" holds the previous chord
    uint8_t reserve;
    int16_t instrumentAccords;     // instrument of the chord staff, -1 the staff's own
    int16_t nbAccordsTrouves;      // last naming: labels named from a fingering
    int16_t nbAccordsInconnus;     // labels that got "?"
};
#pragma pack(pop)
static_assert(sizeof(ReglagesAccordsPortee) == 22, "the chord settings record is 22 bytes");

// The staff's settings, the defaults when it has none stored.
void GetReglagesAccordsPortee(PorteeHdl portee, ReglagesAccordsPortee *reglages);
// Stores them; false when memory is short (the staff keeps the old ones).
Boolean SetReglagesAccordsPortee(PorteeHdl portee, const ReglagesAccordsPortee *reglages);
// Whether the staff uses its chord line, and with generated names.
Boolean UtiliseLigneAccords(PorteeHdl portee);
Boolean NomsAccordsAutomatiques(PorteeHdl portee);
void SetNomsAccordsAutomatiques(PorteeHdl portee, Boolean automatiques);

#pragma pack(push, 2)
// One label of the chord line.
struct EntreeListeAccords {
    PositionSyllabe position; // the label's slot; its time absolute, ticks
    int16_t mesure;           // bar whose text item holds the label
    int16_t mot;              // index of the label's word in that item
    DefAccord def;            // the parsed chord (name: the label); Octave the octave code
    int16_t hauteurs[6];      // the chord's pitches ascending, ended by -1
    int16_t arpege;           // delay between successive notes; negative from the top down
    uint8_t tenue;            // the label holds the previous chord
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(EntreeListeAccords) == 98, "a chord-list entry is 98 bytes");

// Regenerates the chord line from the notes when the staff uses its chord
// line with automatic names and the generated names are out of date.
void EcritNomsAccordsPortee(PartitionHdl partition, PorteeHdl portee);
// EcritNomsAccordsPortee, then the chord list rebuilt from the line.
void ConstruitListeAccords(PorteeHdl portee);
// Frees the staff's chord list and clears the field; the list is built
// again from the chord line when next asked for.
void DisposeListeAccords(PorteeHdl portee);
// A copy of a chord list (null for none or when memory is short).
Handle DupliqueListeAccords(Handle liste);
// The list's entries, built first when missing.
int32_t GetNbEntreesListeAccords(PorteeHdl portee);
// Entry k; 0 when out of range.
Boolean GetEntreeListeAccords(PorteeHdl portee, int32_t k, EntreeListeAccords *entree);
// With a negative span the first entry at or after the time, otherwise the
// first whose time lies in [temps, temps + etendue].
Boolean ChercheEntreeListeAccordsTemps(PorteeHdl portee, uint32_t temps, int32_t etendue, EntreeListeAccords *entree);
// The entry of a bar's word.
Boolean ChercheEntreeListeAccordsMot(PorteeHdl portee, int16_t mesure, int16_t mot, EntreeListeAccords *entree);
// The time of entry k, ticks (0 out of range).
uint32_t GetTempsEntreeAccords(PorteeHdl portee, int32_t k);
// The entry of the label at word `position` of bar `item`; -1 when none.
int32_t ChercheAccordLigne2(PorteeHdl portee, int32_t item, int32_t position);
// The chord of entry k; false when the label names no chord.
Boolean ChercheDefinitionAccord(PorteeHdl portee, int32_t k, DefAccord *def);
// The diagram identifier of entry k's chord: its fingering on the staff's
// neck, or the chord itself on a piano staff; false when it has none.
Boolean GetIdDiagrammeEntreeAccords(PorteeHdl portee, int32_t k, uint32_t *id);
// The identifier of a fingering record: its neck, root and tones folded.
uint32_t GetIdDiagrammeAccordGuitare(const AccordGuitare *accord);
// Draws the chord's diagram (its fingering on the staff's neck, or a piano
// diagram) in a rectangle of the current port.
void DessineDiagrammeAccord(PorteeHdl portee, const DefAccord *def, const Rect *rect);
// Mode 1: the labels become notes of the staff (the chord of each label
// lasting until the next one); the line stops playing. Counts its calls.
void ConvertitListeAccordsPortee(PorteeHdl portee, int16_t mode);
int32_t GetNbConversionsListeAccords(void);

// Takes the bracketed codes out of a label (Mac Roman, zero-terminated)
// and applies them: "[o%d]" octave ("!" 4), "[a%d]" arpeggio ("!" the
// staff's default), "[r%d]" or "[i%d]" inversion; a minus or equals sign
// makes the number negative.
void LitCodesEtiquette(PorteeHdl portee, char *etiquette, int16_t *octave, int16_t *renversement, int16_t *arpege);

// The chord names of every staff are stale: the chord-grid band refreshed
// when marked, then every staff's generated names and tablature cache.
void InvalideNomsAccordsPartition(PartitionHdl partition);
// The chord-grid band of the score's window, when the score marked it.
void ActualiseBandeauSiMarque(PartitionHdl partition);
// The chord names a pane shows, and the views that depend on the score's
// chords, drawn again.
struct SDoc;
void ActualiseNomsAccords(SDoc *pane);
void ActualiseVuesDependantes(PartitionHdl partition);

// Typed labels whose time is in [debut, fin) (fin negative: no end) moved
// by semitones, spelled in the key (null: the key at each label's bar).
void TransposeNomsAccordsPortee(PorteeHdl portee, int32_t debut, int32_t fin, int16_t demiTons,
                                const Tonalite *tonalite);
// The same when the staff has typed labels that follow transpositions.
void TransposeNomsAccords(PorteeHdl portee, int32_t debut, int32_t fin, int16_t demiTons, const Tonalite *tonalite);
void TransposeNomsAccordsPortees(PartitionHdl partition, int32_t debut, int16_t premierePortee, int32_t fin,
                                 int16_t dernierePortee, int16_t demiTons, const Tonalite *tonalite);
// The chord objects of the staves over a time range: their typed labels.
void TransposeObjetsAccords(PartitionHdl partition, uint32_t debut, int16_t premierePortee, uint32_t fin,
                            int16_t dernierePortee, int16_t intervalle, const Tonalite *tonalite);
// Typed labels spelled again (0 semitones, each label's own key) after the
// note naming changed.
void RespelleNomsAccordsPortee(PorteeHdl portee);
void RespelleNomsAccordsPartition(PartitionHdl partition);

// The instrument that plays a staff's chord labels.
struct ReglageInstrumentAccords {
    int16_t portee;
    int16_t instrument;
};
void SetInstrumentAccordsPortee(PartitionHdl partition, const ReglageInstrumentAccords *reglage);
// The chord line's instrument when the line plays, else -1; and its setter
// (an instrument of 0 or more also switches the line's playing on).
int16_t GetInstrumentLigneAccords(PorteeHdl portee);
void SetInstrumentLigneAccords(PorteeHdl portee, int16_t instrument);

// Accompaniment staves. The chord staff of one staff (null when it plays
// no labels or the staff cannot be made); every staff's chord staff (source
// 0 staves only); removed and made again around a change of the staff
// display settings while the score plays.
PorteeHdl GenereAccompagnementAccords(PorteeHdl portee, Boolean visible);
void ActualiseNomsAccordsPartition(PartitionHdl partition, Boolean visible);
void RegenereAccompagnementAccords(PartitionHdl partition);
// The rhythm staves of the score's rhythm ranges: 1, or 0 when stopped by
// the user, short of memory or an insertion failed.
Boolean GenereAccompagnementRythmes(PartitionHdl partition, Boolean visible);
void SupprimeAccompagnementRythmes(PartitionHdl partition);

// Frees the staff's chord diagram records and leaves the count at 0.
void EffaceDiagrammesPortee(PorteeHdl portee);
