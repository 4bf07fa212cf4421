// The MusicXML note pass: every note and rest of every part becomes an
// element of its staff, with pitch, spelling, duration, stem, head, tuplet
// ratio and marks; ties, slurs and beams become links; lyrics are collected
// and placed; measure repeats and slash bars are drawn as such.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct XMLDocument;

// Import flags the passes set for the driver.
enum {
    kImportHampesMusicXML = 32,   // a stem gave its end position
    kImportLigaturesMusicXML = 64 // a note carried a beam
};

void AjouteNotesMusicXML(XMLDocument *arbre, DocumentModele *doc, Handle mesures, Boolean partwise);
uint32_t GetDrapeauxNotesMusicXML(void);
// Also clears the count of notes and rests left out.
void RemetDrapeauxNotesMusicXML(void);
// The notes and rests of the file that found no place on their staff (their
// time was taken, or lay outside the score) since the last reset.
int32_t GetNbElementsOmisMusicXML(void);

// The tuplet ratio byte (normal × 16 + actual) of a "hatuplet" value
// (actual × 100 + normal), both reduced below 16.
uint8_t RatioNoletMusicXML(int32_t hatuplet);
// Pitch byte and spelling code of a step letter, octave and alter.
int16_t HauteurNoteMusicXML(const char *step, int32_t octave, int32_t alter, Boolean avecAlter, uint8_t *orthographe);
