// Stand-ins for what the staff content, chord and grace-note drawing calls
// of modules not written yet: slurs and marks of an element, a few
// bar-table lookups, the grace notes of an attachment, beat-group rests,
// head attachment points, accidental columns and the bar-repeat signs. Every function is weak, so
// that the real routine replaces it at link time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

// Notation objects and symbols: the slurs starting at an element (those
// ending on a later staff kept for later) and its marks. Draw nothing here.
void DessineMarquesElement(PorteeHdl portee, int32_t i, EltPortee *element, uint8_t tablature, int16_t attributs,
                           int16_t x, int16_t y);

// Preferences: the colour number of a discontinuous selection, the colour of
// phantom rests, the document's phantom-rest option and the display option.
int16_t GetCouleurSelectionDiscontinue(void);
void GetCouleurSilenceFantome(RGBColor *couleur);

// Score settings: the beam subdivision mode and the phantom-rest option of
// the document (0: phantom rests fade in page view).
uint16_t GetModeSubdivisionPartition(PartitionHdl partition);
uint8_t GetOptionSilencesFantomes(PartitionHdl partition);

// The staff segment drawing's layers and neighbours, drawing nothing here:
// graphic objects of a pass (-1 under everything, 0, 1), bar-attached
// marks, text-line frames, text items of a pass (1 lyrics, 0 the others), the
// bar-mark line, and the control column's rectangle, icons and background.
struct SDoc;
void DessineObjetsGraphiquesPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                                   int16_t passe);
void DessineMarquesMesures(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                           int32_t largeurEntete);
