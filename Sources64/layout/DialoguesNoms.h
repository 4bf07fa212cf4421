// The name dialogs of staves and staff groups: the two names beside the
// systems with their offsets and angles, the staff's name position,
// alignment and display mode, and the name and display dialog of an audio
// track staff. Modal, main thread; one dialog at a time, its angles and
// pop-up choices held in this module while it is open.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Dialogs.h"

// Entries of the pop-ups (string lists 1041 and 1102) stand for the
// stored value + 2.
enum { kListePositionNom = 1041, kListeAlignementNom = 1102 };

// Dialog 1147 on a staff. Preview applies the fields at once; Cancel after
// a preview puts the score's staves back from a copy, so the staff handles
// of the score are new ones then. True when closed with OK.
Boolean DialogueNomsPortee(SDoc *doc, PorteeHdl portee);
void LitDialogueNomsPortee(DialogPtr dialogue, SDoc *doc, PorteeHdl portee);
// Dialog 1168 on group `groupe` of the current score, in the same way.
Boolean DialogueNomsGroupe(SDoc *doc, int16_t groupe);
void LitDialogueNomsGroupe(DialogPtr dialogue, SDoc *doc, int16_t groupe);

// Item procedures of the two dialogs.
void DessineAngleNom1Portee(DialogPtr dialogue, int16_t item);
void DessineAngleNom2Portee(DialogPtr dialogue, int16_t item);
void DessineAngleNom1Groupe(DialogPtr dialogue, int16_t item);
void DessineAngleNom2Groupe(DialogPtr dialogue, int16_t item);
void DessineBoutonPositionNoms(DialogPtr dialogue, int16_t item);
void DessineBoutonAlignementNoms(DialogPtr dialogue, int16_t item);
// The wheel turns an angle dial by delta degrees, wrapping within 0..359;
// false for other items.
Boolean MoletteAngleNomsPortee(DialogPtr dialogue, int16_t item, int32_t delta);
Boolean MoletteAngleNomsGroupe(DialogPtr dialogue, int16_t item, int32_t delta);
// The angles being edited (first and second name).
int16_t GetAngleNomDialogue(int16_t nom);

// Dialog 1125 on an audio track staff: its name, name position and display
// mode, the track's frame, waveform and time switches, their colours and
// the time style, optionally given to every audio track staff of the
// score. True when confirmed.
Boolean DialogueNomPortee(PorteeHdl portee);
void DessineBoutonPositionNom(DialogPtr dialogue, int16_t item);
void DessineCadresCouleurNom(DialogPtr dialogue, int16_t item);

// The angle in degrees at which the long (court false) or short name of a
// staff is drawn beside the systems.
int16_t GetRotationNomPortee(PorteeHdl portee, Boolean court);
// The name's position byte: how its text is justified inside its
// rectangle when a page draws it (0 it ends at the rectangle's right, -1
// it starts at its left, other values centre it).
int8_t GetJustificationNomPortee(PorteeHdl portee);
// The name's alignment byte, same values: how the page view places the
// name's rectangle against the system.
int8_t GetAlignementNomPortee(PorteeHdl portee);
