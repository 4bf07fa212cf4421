// Staff metrics: stem lengths (signed counts of 1/6.2 line spacing at full
// size) and their conversions, a staff's screen metrics at the current
// resolution, and its vertical measures (height, base line, spacing, lyrics
// position) kept unscaled, at the screen resolution and at the staff size.
// Setters take screen values. Main thread only.
#pragma once

#include "TypesPortees.h"

enum { kLongueurHampeDefaut = 21 };

int16_t CalculeLongueurHampe(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut);
int16_t GetValeurHampe(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut);
int16_t GetLongueurHampe(PorteeHdl portee, const EltPortee *element, int32_t i);
int32_t GetLongueurHampeEcran(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut);
int32_t EcranVersValeurHampe(PorteeHdl portee, int16_t longueur);

void CalculeMetriquesEcranPortee(PorteeHdl portee);
// The staff's bounds and its layout and screen metrics put back from a copy
// of its record made before a drawing at another size or resolution.
void RestaureMetriquesEcranPortee(PorteeHdl portee, const Portee &avant);
// The screen metrics, then the music font at the staff's size on the
// measuring port (once the font is known): what every staff kind's metrics
// start from.
void CalculeMetriquesEcranEtPolice(PorteeHdl portee);
int32_t GetHauteurEcranPortee(PorteeHdl portee);
int32_t GetYElementTablature(PorteeHdl portee, uint32_t t, int32_t i, EltPortee *element, uint8_t *sortie);
int32_t GetYElementPetiteNote(PorteeHdl portee, uint32_t t, int32_t i, EltPortee *element, uint8_t *sortie);
// Set while a group of grace notes is drawn: their stems keep the default.
void SetModePetitesNotes(uint8_t actif);
uint8_t GetModePetitesNotes(void);

void SetHauteurPortee(PorteeHdl portee, int16_t h);
void SetLigneBasePortee(PorteeHdl portee, int16_t b);
void SetEspacementPortee(PorteeHdl portee, int16_t e);
void SetEspacementTablature(PorteeHdl portee, int16_t e);
// A fretted tablature staff that shows its notation too: the strings get a
// band of their own under the notation's lines (the tablature offset
// lowered to it when it lay higher) and the staff's height grows to hold
// both. Nothing for another staff.
void PlaceTablatureSousNotation(PorteeHdl portee);
// The lyrics line's place (screen units), also kept as the line's own
// place, which the file stores; CalculePositionParolesPortee puts the line
// back under the staff's lines and drops that place.
void SetPositionParolesPortee(PorteeHdl portee, int16_t p);
// A staff read from a file: the lyrics line goes back to the place it was
// given, when it was given one.
void RestaurePositionParolesPortee(PorteeHdl portee);
void SetRectEtHauteurMinimalePortee(PorteeHdl portee, const Rect *rect);
// Raises the unscaled and screen heights to the kind's minimum; true when
// the height grew. The layout height and the score are left as they were.
Boolean AjusteHauteurMinimalePortee(PorteeHdl portee);
// Between these, a staff whose height changes leaves the restacking of its
// score's bands to the last ReprendEmpilementBandes (they nest): a batch
// that makes or fits many staves pays one pass over the score.
void SuspendEmpilementBandes(void);
void ReprendEmpilementBandes(void);
void CalculeEspacementPortee(PorteeHdl portee);
void CalculePositionParolesPortee(PorteeHdl portee);
Boolean CalculeMetriquesVerticalesPortee(PorteeHdl portee);
// A staff read from a file keeps its saved height; its base line and
// spacing are not stored, so they are worked out from that height at the
// score's resolution, and so is its lyrics position unless the line was
// given a place (RestaurePositionParolesPortee).
void CalculeLigneBasePorteeLue(PorteeHdl portee);
// How far the objects a staff holds around its lines reach above and
// below its base line (unscaled units, 0 when none): dynamics marks and
// hairpins, free texts and chord diagrams.
void EtendueObjetsPortee(PorteeHdl portee, int32_t *dessus, int32_t *dessous);
// A new staff's height, base line and spacings from its kind.
void AppliqueHauteurParDefautPortee(PorteeHdl portee);
int32_t GetHauteurPorteeMiseEnPage(PorteeHdl portee);
