// Finishing a raw imported score so that it opens readable: staves in track
// order, the percussion channel turned into percussion staves, the piano
// optionally split over two staves, quantised when its lengths are
// irregular (asked, or decided with triplets looked for), clefs, stems,
// dynamics and beams laid out, staff bands and bar widths fitted to the
// notes, tuplet values marked, ornaments
// optionally recognised, the first system indented for the staff names and
// the score closed with a final bar line. Shared
// by the MIDI import, the insertion of a recording and other importers.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Finishes the document's score. False when the user stopped the layout
// in the progress display or the quantisation failed (the quantise
// question's cancel is an answer, not a stop); what was done stays.
Boolean FinaliseImportMidi(DocumentModele *doc, Boolean scindePiano, Boolean ornements);
// Whether some duration of the score is not a plain, dotted or double-dotted
// note value after removing at most one tuplet factor.
Boolean ContientDureesIrregulieres(PartitionHdl partition);
// The tuplet code a duration calls for, 0 for none.
uint8_t CodeNoletDuree(uint32_t d);
// The quantise question of an opened file: the answer kReponseQuantifie
// or kReponseNeQuantifiePas, the default one given. `canal` holds the
// percussion channel shown (1-based) and may receive another one for this
// file. The interface's dialog asks it (BreReglagesQuantification.h:
// it installs itself); installing a chooser gives back the one it replaces
// (null: none, and then the default answer holds and the channel stays).
enum { kReponseQuantifie = 1, kReponseNeQuantifiePas = 2 };
typedef int16_t (*ChoixQuantificationImport)(int16_t reponseDefaut, int16_t *canal);
ChoixQuantificationImport InstalleChoixQuantificationImport(ChoixQuantificationImport choix);
int16_t DemandeQuantificationImport(int16_t reponseDefaut, int16_t *canal);
// Makes a staff of the percussion channel a percussion staff: one rule per
// drum sound its notes play, each note placed by its rule.
Boolean ConvertitPorteeBatterie(PartitionHdl partition, PorteeHdl portee);
// Orders the staves by the track they were read from (the tempo staff
// last among the tracks, staves without track at the end), staves of one
// track keeping their order.
void TriePorteesParPiste(PartitionHdl partition);
// Splits the first General MIDI piano staff that holds notes over two
// staves of one braced system; true when a staff was split.
Boolean ScindePianoImporte(DocumentModele *doc);
// The staff ScindePianoImporte would split (the first standard piano staff
// with notes, unless another track plays that piano on its channel: its
// hands are written apart already); null for none.
PorteeHdl PorteePianoAScinder(PartitionHdl partition);
// Gives every element without a tuplet value the one its duration calls
// for, marked as set by the import.
void MarqueNoletsImport(PartitionHdl partition);
// The final bar line after the last bar, and the play order rebuilt.
void FermePartitionImportee(PartitionHdl partition);
