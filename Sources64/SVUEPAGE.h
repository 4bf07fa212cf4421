// View modes of a score (0 normal, 1 page, 2 and 3 layout views), the
// scale factors between layout units and window pixels for each, and the
// screen resolution DpiEcran with its calibration dialog. Null scores and
// panes are accepted everywhere. Main thread only.
#pragma once

#include "BreDocument.h"
#include "Dialogs.h"
#include "QuickDraw.h"


enum { kVueNormale = 0, kVuePage = 1, kVueMiseEnPage = 2, kVueMiseEnPageSource = 3 };

uint32_t GetModeAffichage(PartitionHdl partition);
Boolean EstModePage(PartitionHdl partition);
Boolean EstModeDeroulant(PartitionHdl partition);
Boolean FenetreEnModePage(SDoc *doc);
Boolean FenetreEnModeDeroulant(SDoc *doc);
Boolean OptionAffichageDocument(PartitionHdl partition);
Boolean SetOptionAffichageGlobale(Boolean actif);

float GetDpiModeAffichage(PartitionHdl partition);
float GetEchelleAffichage(PartitionHdl partition);
float GetZoomFenetre(SDoc *doc);
float GetZoomEcranFenetre(SDoc *doc);
float GetZoomModePageFenetre(SDoc *doc);

void SetModeAffichage(PartitionHdl partition, uint32_t mode);
void BasculeModeAffichage(SDoc *doc);
void ReinitialiseZoomModePage(SDoc *doc);
void RecalculeTableMesuresModePage(SDoc *doc);
void MarqueModifieEtRedessine(SDoc *doc);

// The calibrated screen resolution (dots per inch).
int16_t GetDpiEcran(void);
void SetDpiEcran(int16_t dpi);
// A value read from the preferences: below 10 reads as 72.
void LitDpiEcran(int16_t stocke);
Boolean DialogueCalibrationEcran(void);
void DessineRegleCalibration(DialogPtr dialogue, int16_t item);
void ActionCurseurDpiEcran(ControlHandle controle, int16_t partie);
