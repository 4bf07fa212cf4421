// Play orders typed by the user ("1-8,5-8,9,12-"): the parser and the
// formatter of the text form, the upkeep of a user-given order when bars
// are inserted, deleted or merged, and the translation between bar indices
// and the numbers displayed on the bars. A user-given order is the score's
// play-order list with its user-order flag set. Main thread only.
#pragma once

#include "ExtendedTE.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;

// Tokens longer than this are wrong; they are never copied past it.
enum { kTailleJetonOrdre = 256 };

// True when the whole text is valid; the score's list is then replaced (the
// user-order flag is the caller's). On failure the score is unchanged and,
// with a field, the wrong token is selected and the beep sounds.
Boolean ParseSequenceMesures(PartitionHdl partition, const char *texte, int32_t longueur,
                             ExtendedTEHandle champ);
// The score's order as text: into the field (result null) or, without one,
// a new zero-terminated handle ('cstm') the caller frees.
Handle FormateSequenceMesures(PartitionHdl partition, ExtendedTEHandle champ);

// Keep a user-given order of the document's current score in step with a
// bar edit that has just been made; nothing for an order built from marks.
void InsereMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre);
void SupprimeMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre);
void FusionneMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre);

// Bar indices to displayed numbers minus 1 ('cvpl', unnumbered bars
// dropped) and back ('cvjp', unnumbered bars following a numbered one come
// with it). New lists the caller frees.
Handle ConvertitOrdreJeuEnNumeros(PartitionHdl partition, Handle liste);
Handle ConvertitNumerosEnOrdreJeu(PartitionHdl partition, Handle liste);
// The play order (identity when the score has none) as displayed numbers.
void ConstruitOrdreJeuNumerote(PartitionHdl partition);
