// The pane record's forms of the undo units' routines (staff/Annulation.h):
// each works on the model record the pane holds, as the model's own. Main
// thread only.
#pragma once

#include "Annulation.h"

#include <stddef.h>

struct SDoc;

Boolean PrepareUndo(SDoc *doc, int32_t masque, int16_t action);
Boolean ConstruitUnitPreserve(SDoc *doc, int32_t masque, int16_t action, struct UnitPreserve *unit);
void RestaureUnitPreserve(SDoc *doc, int16_t index);
void AnnuleDerniereAction(SDoc *doc);
void RefaitDerniereAction(SDoc *doc);
int32_t EffaceUnitCourante(SDoc *doc);
void OublieDerniereUnit(SDoc *doc);
int32_t EffaceUnitsDocument(SDoc *doc);
int32_t EffaceUnitsRefaire(SDoc *doc);
void MarqueUnitsApresSauvegarde(SDoc *doc);
int16_t GetActionDerniereUnit(SDoc *doc);
UnitPreserve *GetDerniereUnit(SDoc *doc);
void SetNomDerniereAction(SDoc *doc, const char *texte);
void AjouteNomDerniereAction(SDoc *doc, const char *texte);
Boolean GetTexteMenuAnnuler(SDoc *doc, char *texte, size_t taille);
Boolean GetTexteMenuRefaire(SDoc *doc, char *texte, size_t taille);
int32_t SauveUnitsPreserve(SDoc *doc);
Boolean ChargeUnitsPreserve(SDoc *doc, Boolean tolerant);
Boolean SauveHistoriqueUndo(SDoc *doc);
Boolean ChargeHistoriqueUndo(SDoc *doc);
void GetNomHistoriqueUndo(SDoc *doc, char *nom, size_t taille);
