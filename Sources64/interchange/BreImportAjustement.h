// Fitting the layout of an imported score to what it holds: bar widths
// that grow with the shortest notes of each bar, so that an opened file
// reads as laid out rather than crammed. Shared by the importers. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Sets a standard staff's clef from the range of its notes: bass when they
// centre nearer the C below middle C than the A above it, treble (an
// octave or two up for very high staves) when none lies below C sharp.
void ChoisitClePortee(PorteeHdl portee);
// Moves the dynamics marks and hairpins of a staff clear of its notes and
// stems (below the staff when they were at or under its bottom line, else
// above it), then clear of each other.
void PlaceDynamiquesPortee(PartitionHdl partition, PorteeHdl portee);
// Fits the band of a staff group headed by a standard staff to what its
// staves draw: room above and below the lines for the highest and lowest
// heads (their stems and dynamics marks when counted), the lyrics rows
// under that. Every staff of the group gets the same band; a band only
// grows. A one-line percussion staff gets its fixed band. Other staves,
// and a staff inside a group, are left alone. The mode is not used.
void AjusteEspacementPortees(PorteeHdl portee, int16_t mode, Boolean dynamiques, Boolean hampes);
// Refits the band of the linked group a staff belongs to, smaller or
// larger, to its content: the lines and the clef's reach, the note heads,
// their stems with `hampes`, dynamics marks and free texts with
// `dynamiques`, the lyric rows, plus `marge` units above and below.
void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean hampes, Boolean dynamiques);

// Every bar of the score starts at the default width and widens to fit its
// shortest note, up to the maximum (bar widths are per mille of the
// natural spacing, held to 20..8000 by the bar table). The lyric lines are
// laid out again over the new widths.
void AjusteLargeursMesures(PartitionHdl partition, int32_t largeurDefaut, int32_t largeurMax);
// The document's staff-name margin (the indent of the first system, where
// the page view writes the full staff names): as wide as the widest name of
// the shown staves in its own style, in tenths of a millimetre at the
// scale of the document's main page format.
void CalculeMargeNomsPortees(DocumentModele *doc);

// The width a note's space asks of its bar: 0 when the space is wide
// enough on its own (more than 31 units), else 16000 / space (a space of
// 0 or less counts as 1), at most the maximum.
int32_t LargeurDemandeeEspace(int32_t espace, int32_t largeurMax);
