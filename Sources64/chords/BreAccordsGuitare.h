// Guitar chords: the identity digest of a fingering, the operations on a
// list of fingerings (a handle of AccordGuitare records, count = size /
// record size, a null list reading as empty), and the process-wide chord
// dictionary that every staff shares. Main thread only.
#pragma once

#include "BreDiagramme.h"
#include "TeloTypes.h"

// The dictionary's list; null until something is added or loaded.
Handle *GetDictionnaireAccords(void);
// Frees the dictionary.
void LibereDictionnaireAccords(void);

int32_t GetNbAccordsGuitare(Handle liste);
// Appends a new record (a plain triad at base fret 1, all else zero),
// making the list when `*liste` is null; the index of the new record, or -1
// when memory runs out (the list then unchanged).
int32_t AjouteAccordGuitare(Handle *liste);
// The first record whose digest is `id`; -1 when none or without a list.
int32_t ChercheIdAccordGuitare(Handle liste, uint32_t id);
// Record i, or null outside the list; valid until the list changes size.
AccordGuitare *GetAccordGuitare(Handle liste, int32_t i);

// The digest that tells fingerings apart: MD5 over the neck (low 16 bits),
// the chord's root, accidental, the four tone steps, the shown-as-is flag,
// the six string marks, the base fret, the finger count and the fingers,
// folded to 32 bits. The name, octave and inversion do not enter it.
uint32_t CalculeIdAccordGuitare(const AccordGuitare *accord);
// The same digest from a diagram record, its string marks taken up to
// their first zero byte.
uint32_t CalculeIdDiagrammeAccord(const DiagrammeAccord *diagramme);

// The chord and fingering of a diagram as a guitar chord record (digest,
// chord and the fingering block); the other fields zero.
void CvtDiagrammeEnAccordGuitare(const DiagrammeAccord *diagramme, AccordGuitare *accord);
