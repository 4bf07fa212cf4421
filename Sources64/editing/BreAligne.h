// Commands on the selected objects of a score: aligning the selected
// attached objects, nudging them (and selected elements) with the arrow
// keys, finding the highest or lowest note, and checking notes against
// their instruments' ranges. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"
#include "Dialogs.h"

struct Portee;
typedef Portee **PorteeHdl;

// Alignment modes (menu item - 1).
enum {
    kAligneGauche = 0,
    kAligneDroite = 1,
    kAligneHaut = 2,
    kAligneBas = 3,
    kAligneCentreH = 4,
    kAligneCentreV = 5
};

typedef int32_t (*ProcEstSelectionneAligne)(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat);
typedef Boolean (*ProcGetRectAligne)(SDoc *doc, PorteeHdl portee, int16_t i, LongRect *rect);
typedef void (*ProcSetRectAligne)(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect,
                                  uint8_t redessine);

void AligneObjetsSelection(SDoc *doc, int16_t mode);
void DeplaceObjetsSelection(SDoc *doc, int16_t dx, int16_t dy);
void CalculeReferenceAlignement(SDoc *doc, PorteeHdl portee, int16_t mode, int16_t i, ProcGetRectAligne getRect,
                                int32_t *reference);
void AligneObjetsPortee(SDoc *doc, PorteeHdl portee, int16_t mode, ProcEstSelectionneAligne estSelectionne,
                        ProcGetRectAligne getRect, ProcSetRectAligne setRect, int32_t reference);
void ChercheNoteExtreme(SDoc *doc, Boolean haute);
void VerifieTessitures(SDoc *doc);
void DessineCouleurTessiture(DialogPtr dialogue, int16_t item);
// Gives every out-of-range note the out-of-range colour under one undo
// unit; how many were coloured.
int32_t ColorieNotesHorsTessiture(SDoc *doc);

// The colour index out-of-range notes are given (35 at start-up).
int16_t GetCouleurHorsTessiture(void);
void SetCouleurHorsTessiture(int16_t couleur);
