// The curve band under a staff: drawing the shown curve, hit tests, mouse
// editing, the curve-type dialog and the transformation dialog. Band
// coordinates are layout pixels; values map to heights with a 4-pixel
// margin at the top and bottom of the band. Main thread only; edits of a
// playing score run inside SuspendLecture.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;
#include "CourbesParam.h"
#include "Dialogs.h"

enum {
    kMargeBandeCourbe = 4,
    kToleranceClicPoint = 3,   // pixels each way
    kToleranceClicLigne = 10,  // pixels above or below the line
    kEcartMinimalPoints = 1260, // ticks after the previous point while dragging
    kDialogueTypesCourbes = 1152,
    kDialogueTransformeCourbe = 1153,
    kChaineSuiviBornes = 466,
    kIconePointCourbe = 382,
    kActionCourbe = 152
};

// Heights and values inside a band (top and bottom of the band).
int32_t HauteurValeurCourbe(int32_t haut, int32_t bas, const CourbeParam *c, int32_t valeur);
int32_t ValeurHauteurCourbe(int32_t haut, int32_t bas, const CourbeParam *c, int32_t y);

void DessineCourbePortee(SDoc *doc, PorteeHdl portee, const LongRect *rectPortee, int32_t decalageVertical,
                         uint32_t debut, uint32_t fin);

int16_t TesteClicCourbe(SDoc *doc, LongPoint souris);
Boolean TestePointCourbe(PorteeHdl portee, int16_t i, LongPoint souris, int32_t *point);
int32_t TesteSegmentCourbe(PorteeHdl portee, int16_t i, LongPoint souris);
int16_t ClicCourbe(SDoc *doc, Point fenetre, LongPoint layout, Boolean effacement);

// The steps of the mouse gesture, for ClicCourbe and direct callers.
// Removes the segment from point k to k + 1 as a delete click does.
void SupprimeSegmentCourbe(PorteeHdl portee, int16_t i, int32_t k);
struct DeplacementCourbe {
    PorteeHdl portee;
    int16_t courbe;
    int32_t point;         // the dragged point
    Handle copie;          // the points when the drag began ('dccp')
    int32_t groupeDebut;   // points moved with it in value, -1 none
    int32_t groupeFin;     // exclusive
};
Boolean DebuteDeplacementCourbe(PartitionHdl partition, PorteeHdl portee, int16_t i, int32_t point,
                                DeplacementCourbe *d);
void DeplacePointCourbe(DeplacementCourbe *d, uint32_t temps, int32_t valeur, Boolean decalageSuivants);
void TermineDeplacementCourbe(DeplacementCourbe *d);
// The dragged value's label near the mouse, inside the content rectangle.
void DessineEtiquetteDeplacement(Point souris, int32_t valeur, const Rect *contenu);

// The curve-type dialog: its state while open, the fields of the selected
// type, and the steps the dialog runs.
struct ChampsTypeCourbe {
    Boolean active;
    int32_t minimum;
    int32_t maximum;
    Boolean toutePartition;
    Boolean marches;
    char modele[64];
};
struct EtatDialogueTypesCourbes {
    PorteeHdl portee;
    Handle avant;          // the staff's curves when the dialog opened ('depc')
    int16_t rang;          // selected row of the type table
    CourbeParam edite;     // the record being edited
    int16_t couleur;
    ChampsTypeCourbe champs;
};
void AfficheTypeCourbeDialogue(EtatDialogueTypesCourbes *e, int16_t rang);
// 0 when the fields were stored, else the item to select (5 or 6) after
// the warning.
int16_t ValideDialogueTypeCourbe(EtatDialogueTypesCourbes *e);
// After OK: the curves whose range changed follow it or keep their values
// (one question for all), then are clamped to it.
void AppliqueNouvellesBornesCourbes(PorteeHdl portee, Handle avant);
Boolean DialogueTypesCourbes(PorteeHdl portee);
// A row of the type list, bold when the staff's curve of the type has
// points; the swatch item of the chosen colour.
void DessineCelluleTypeCourbe(const Rect *cellule, int16_t rang, Boolean choisie, Boolean avecPoints);
void DessineCouleurTypeCourbe(DialogPtr dialogue, int16_t item);

// The transformation dialog's operations (radio items 3 to 7).
enum {
    kTransformeConstante = 3,
    kTransformeOscillation = 4,
    kTransformeOscillationMarches = 5,
    kTransformeEchelle = 6,
    kTransformeHasard = 7
};
struct ChampsTransformeCourbe {
    int16_t operation;
    int32_t valeur;        // constant value
    int32_t amplitude;
    int32_t periode;       // in units of 2520 ticks
    int32_t pourcentage;
    int32_t variation;
    Boolean montante;      // oscillation starts upwards
};
void TransformeCourbe(PorteeHdl portee, uint32_t code, const ChampsTransformeCourbe *t, uint32_t debut, uint32_t fin);
// The range a transformation acts on: the selection, or the whole score
// when the selection is empty.
void GetIntervalleTransformation(PartitionHdl partition, uint32_t *debut, uint32_t *fin);
struct EtatDialogueTransformeCourbe {
    PorteeHdl portee;
    uint32_t code;
    ChampsTransformeCourbe champs;
};
Boolean DialogueTransformeCourbe(PorteeHdl portee, uint32_t code);

extern const char kTexteMinimumSuperieur[];
extern const char kTexteMinimumHorsBornes[];
extern const char kTexteMaximumHorsBornes[];
