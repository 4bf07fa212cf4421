// The instruments of the staves (dialog 1069): one row per playable staff
// with its name, its instrument, the sound base its sound comes from and
// its output; from there a staff's instrument is chosen, heard, renamed,
// the MIDI outputs assigned and the digital instruments moved to another
// sound set. Main thread.
#pragma once

#include "Lists.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueInstrumentsPortees = 1069,
    kItemFermerInstruments = 1,
    kItemListeInstruments = 2,
    kItemEcouterInstrument = 3,
    kItemChoisirInstrument = 4,
    kItemRenommerInstrument = 5,
    kItemSortiesMidi = 6,
    kItemJeuSonsInstruments = 7,
    kItemToutesPorteesInstruments = 8,
    kChaineSansBaseSon = 258,
    kNoteEcouteInstrument = 48
};

// Runs the dialog on the document's score until it is closed.
void DialogueInstrumentsPortees(SDoc *doc);
// Staves > Instruments > reassign channels: the instruments sharing a MIDI
// channel on one port get distinct channels, and a message says how many
// changed.
void AnnuleAssignationCanaux(SDoc *doc);
// Whether a staff has a row: playable kinds, not a percussion-line source;
// the user's staves and the staves the score generates for playback
// (accompaniment, strum rhythm, accordion), and the percussion-line staves
// when `toutes` is set.
Boolean PorteeListeeInstruments(PorteeHdl portee, Boolean toutes = true);
// Whether the score has percussion lines to show or hide (item 8).
Boolean PartitionALignesPercussion(PartitionHdl partition);
// Whether a staff sounds now (the play indicator): any of its four heard
// play levels is positive.
Boolean PorteeSonne(PorteeHdl portee);
// The 16-pixel square of a visible row's play indicator, at the row's
// right end; false for a row out of view.
Boolean RectIndicateurLecture(ListHandle liste, int16_t ligne, Rect *r);
// Draws a row's play indicator into the current port: the icon when the
// staff sounds, the square erased otherwise.
void DessineIndicateurLigne(ListHandle liste, int16_t ligne, Boolean sonne);
// The accompaniment definitions that generate the staff at index `portee`
// take the instrument, so that a staff made again keeps it.
void InstrumentDefinitionsPortee(PartitionHdl partition, int16_t portee, int16_t instrument);
// Removes every staff the score generated for the dialog.
void SupprimeGeneresInstruments(PartitionHdl partition);
// The texts of a staff's columns 1 to 3: instrument name, sound base and
// output (each at least 256 bytes).
void TextesInstrumentPortee(PartitionHdl partition, PorteeHdl portee, char *instrument, char *base, char *sortie);
// The origin code of a row: the percussion line (0 or more) of a staff the
// percussion-line rules generate; -3 a guitar-rhythm staff, -4 an
// accordion staff, -5 an accompaniment staff; -1 the user's staves.
int16_t CodeOriginePortee(PorteeHdl portee);
// The list's cell drawer: the four visible columns, column 0 with the
// origin icon, a text too wide for its column condensed.
void DessineCelluleInstrument(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                              int16_t longueur, ListHandle liste);
// Called once the generated staves of a score are removed: nothing to do.
void NeFaitRienPartition(PartitionHdl partition);

// The generated staves of the document's current score made again from
// their sources (RegenerePorteesGenereesDocument, staff/BREPOBJ.h).
void RegenerePorteesGenerees(SDoc *doc);
