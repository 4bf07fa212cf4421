// The rhythm patterns dialog (1045): one rhythm range of a score (its
// pattern, bars, start value and colours) and the score's patterns
// (create, rename, duplicate, delete, edit, listen, import from another
// document or from a drum model). A drum model (a score whose drum part
// serves as a rhythm pattern) imported as a pattern: the model's
// percussion staves become the pattern's tracks, its instruments found or
// copied in the score. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct BandeMesures;
typedef BandeMesures **BandeHdl;

enum { kDialogueRythmes = 1045, kListeTextesRythmes = 1045 };

// Edits the band's current range (its selection) of the document's score;
// true when it ends with OK and a pattern chosen.
Boolean DialogueRythmes(SDoc *doc, BandeHdl bande);
// Score > Rhythm Patterns: the selected range of the score's rhythm band,
// else a new one over the selected bars (all of them without a
// selection), kept only when the dialog chooses a pattern for it.
void CommandeRythmes(SDoc *doc);
// Asks a new name for pattern `index`: over `cellule` (a list cell) when
// given, else with the one-line prompt. A name another pattern has
// (ignoring case) is refused and asked again. True when a name was
// confirmed and set, false when the user cancelled.
Boolean RenommeRythme(SDoc *doc, int16_t index, const Rect *cellule, Boolean avecAnnulation);
// Rebuilds the dialog's list ("none", then the patterns) selecting row
// `ligne` (-1: the first pattern, or "none"), and the buttons' enabling.
void RemplitListeRythmes(DialogPtr dialogue, PartitionHdl partition, int16_t ligne);
// The patterns of another score copied in, in order; a name the score
// already has asks (alert 135) to stop, replace or skip it, or to skip or
// replace all that follow. Each track takes the score's instrument of the
// same name or a copy of its own (none: -1). The number imported.
int16_t ImporteRythmesPartition(PartitionHdl source, PartitionHdl partition);
// One track per percussion staff of `source` (named after the staff, on
// its instrument, with a copy of its elements and their attachments) into
// pattern `index` of `partition`, which takes the model's length and time
// signature.
void RemplitRythmeDepuisPartition(PartitionHdl source, PartitionHdl partition, int16_t index);

// The drum model chooser, then the import of the chosen file as a new
// pattern as one undo step; the new pattern's index, or -1.
int16_t ChoisitEtImporteRythmes(SDoc *doc);
// Fills pattern `cible` (-1: a new one, named after the file) from the
// model at `chemin`; the pattern's index, `cible` when no document could
// be made for the model, negative when no pattern could be added.
int16_t ImporteRythmesModele(const char *chemin, PartitionHdl partition, int16_t cible);
