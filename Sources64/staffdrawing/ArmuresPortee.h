// The signs at the start of a system and at bar starts of a standard staff:
// clef with its octave mark, key signature with its cancelling naturals,
// time signature and the bar line (the marks a staff attaches to a bar are
// the staff's object pass's, MarquesMesure.h). Every glyph is a character of
// the music font at the staff's size; the drawing goes to the current port.
// Main thread only.
#pragma once

#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

// Slot 2 of kinds 0 and 8: clef, key and (with the flag) time signature
// of the bar of time t, from the segment's left side.
void DessineDebutPorteeStandard(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                                uint8_t chiffrage);
// The neutral box instead of a clef; no key, no time signature.
void DessineDebutPorteeSansCle(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                               uint8_t chiffrage);
// Slot 8 of kinds 0 and 8: changes and bar line at a bar start. The
// x after the signs; 0 for a staff that is not its linked group's first.
int32_t DessineBarreMesureStandard(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                   uint8_t passe);
// A clef and/or key change at x; the x after the signs.
int32_t DessineChangementCleArmure(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle,
                                   int16_t x, int16_t unite, uint8_t avecCle, uint8_t avecTonalite);
// A key signature at x (cancelling the previous key when one is given and
// the new key asks for it); the x after it.
int32_t DessineArmure(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle, int16_t x,
                      int16_t unite);
// A time signature at x around the middle line; a positive right limit
// right-aligns it. The x after it.
int32_t DessineChiffrage(PorteeHdl portee, int16_t x, int16_t yMilieu, int16_t limite,
                         const SignatureMesure *signature);
// The numerator and denominator texts (each at least 16 bytes); true for a
// symbol ("c", "C", "C C"), whose denominator text is empty.
Boolean GetTexteChiffrage(const SignatureMesure *signature, char *numerateur, char *denominateur);
// A plain 4/4 with the default grouping of its beats.
Boolean EstChiffrageQuatreQuatre(const SignatureMesure *signature);

// The accidental advance of a staff: its music size at the current
// resolution over 12.
int16_t GetUniteAlterationsPortee(PorteeHdl portee);
// Steps above the bottom line of each degree (C..B) in a key signature of
// flats and of sharps for a clef.
void GetPositionsArmure(const Cle *cle, int16_t pasBemols[7], int16_t pasDieses[7]);
