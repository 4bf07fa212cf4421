// The score summary record "musl" that describes a document to the online
// services (file, texts, played length, a thumbnail, each staff's note
// symbols, lyrics and chord texts, a quality score), and the note symbols
// themselves, which the tune search reads chord by chord. All fields are
// big-endian; a chunk is a tag, a 32-bit length and its content; a text is
// a 32-bit length and its bytes. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct GrafPort;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kVersionMusl = 256,
    kDureeSymboleMax = 255,
    kTicksCodeDuree = 630,  // a 256th of a whole note
    kCoteVignetteMusl = 220 // the thumbnail's longer side
};

// The picture callback: an offscreen picture of the score's first page
// (closed by the record's writer), or null; the out value is set to 0.
typedef GrafPort *(*ProcImageMusl)(void *contexte, int16_t *sortie);

// Builds the record of the document's current score and writes it to the
// current file: the document type code and tune index the caller gives
// (-1 when unknown, -1 for a file that is no ABC tune), the path, and the
// thumbnail when `image` gives a picture. With no document nothing is
// written. True unless a write failed.
Boolean EcritResumeMusl(DocumentModele *doc, const char *chemin, int16_t type, int16_t indexMorceau,
                        ProcImageMusl image, void *contexte);

// One chord group from element *index on (while the chord bit is set, the
// element without it included): the highest pitch code and the shortest
// sounding duration, *index moved past the group. False, *index on that
// element, when an element has no duration (a tied note's continuation
// counts as none) or no positive sounding length.
Boolean LitGroupeNotesRecherche(PorteeHdl portee, int32_t *index, int16_t *hauteur, int32_t *duree);
// Adds element `index`'s duration to *duree and, when it starts a tie, the
// durations of the notes along the tie chain; *hauteur (when given) keeps
// the highest pitch code met. True when the total is positive.
Boolean AjouteDureeLiee(PorteeHdl portee, int32_t index, int16_t *hauteur, int32_t *duree);
// A duration in ticks as a symbol's duration code: duration / 630, at most 255.
uint8_t CodeDureeSymbole(int32_t duree);
// A pitch as a symbol's pitch code: 1 for a rest (and pitch 0), else the
// pitch + 2.
int16_t CodeHauteurSymbole(int16_t hauteur);
// Appends one byte to a handle; false when it could not grow.
Boolean AjouteOctetHandle(Handle h, uint8_t octet);
// The note symbols of a staff, two bytes each (pitch code, duration code;
// 0 0 marks a new bar), appended to `sortie`; their count, -1 when memory
// ran out.
int32_t EcritSymbolesPortee(PorteeHdl portee, Handle sortie);
// The thumbnail's size: the picture's longer side becomes 220, the other
// in proportion (truncated).
void TailleVignetteMusl(int32_t hauteur, int32_t largeur, int16_t *h, int16_t *l);
