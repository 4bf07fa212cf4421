// ABC export: a document written as one tune in the system's own dialect
// (a comment banner, the header fields, one voice per staff with its kind,
// name and instrument in comment lines, notes cut at bar lines, bar lines,
// repeats and endings, meter, unit, key and lyric lines), into the current
// file, which the caller has opened for writing. Lines end with a carriage
// return. Main thread only; one export at a time.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// 1 when every byte was written, 0 when the file layer reports a failure.
int32_t SauveFichierABC(DocumentModele *doc);
// A header field line: letter, ":", the text (characters below 32 left
// out) and, with a comment (possibly empty), "     %" and the comment.
Boolean EcritChampABC(char lettre, const char *texte, const char *commentaire);
// One staff written from voice `voix` (0 the first) on: the notes that
// start together with one length as chords, the others (and rests sounding
// against notes) as further voices, spacers between their pieces. The
// number of voices written, 0 when the file layer reports a failure.
int32_t EcritPorteeABC(DocumentModele *doc, PorteeHdl portee, int16_t voix);
// The note name of `hauteur` (z for a rest, x for a spacer) with the accidental the bar
// needs at element i, time t; `texte` holds at least 16 bytes.
void NomNoteABC(PorteeHdl portee, int16_t hauteur, char *texte, int32_t i, uint32_t t);
// The length suffix of `duree` ticks at the current unit note length;
// `texte` holds at least 24 bytes.
void DureeABC(uint32_t duree, char *texte);
// The unit note length in ticks the next lengths are written against (0:
// none, so that no suffix is written); set by the "L:" lines.
void SetUniteABC(uint32_t unite);
