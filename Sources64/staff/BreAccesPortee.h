// Small operations on staves used everywhere: names and identifiers, the
// staff-kind predicates, which staves are shown, the pitch shift of a
// staff's instrument, a staff's end time, the geometry pass over all
// staves, the bar-number labels with their settings dialog, and lists of
// rectangles ('rlst') for invalidation and hit areas. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct DocumentModele;
struct MesurePortee;

// Names and identifiers.
void SetNomPortee(PorteeHdl portee, const char *texte);
void CopieNomPortee(PorteeHdl portee, const char *texte);
void GetNomPortee(PorteeHdl portee, char *texte);
const char *GetNomPorteeMacRoman(PorteeHdl portee);
void SetAbregePortee(PorteeHdl portee, const char *texte);
void CopieAbregePortee(PorteeHdl portee, const char *texte);
void CalculeAbregePortee(PorteeHdl portee);
const char *GetAbregePorteeMacRoman(PorteeHdl portee);
int16_t GetIndexPorteeSource(PartitionHdl partition, PorteeHdl portee);
void VideElementsPortee(PorteeHdl portee);
int16_t GetNbLoisPortee(PorteeHdl portee);

// Kind predicates.
Boolean IsPorteeType7(PorteeHdl portee);
Boolean IsPorteeType9(PorteeHdl portee);
Boolean IsPorteeAvecCleOuType7(PorteeHdl portee);
// The same kinds as IsPorteeAvecTonalite: 0, 7, 9 and 11.
Boolean IsPorteeAvecArmure(PorteeHdl portee);
Boolean IsPorteeAvecCleOuBatterie(PorteeHdl portee);
Boolean IsPorteeAvecCleBatterieOuType3(PorteeHdl portee);
Boolean IsTeteGroupeAvecCle(PorteeHdl portee);
Boolean IsTeteGroupeOuBatterie(PorteeHdl portee);
Boolean IsPorteeMixable(PorteeHdl portee);
Boolean EstPorteeChantee(PorteeHdl portee);

// Visibility, pitch and time.
Boolean IsPorteeAffichee(PartitionHdl partition, int16_t i);
int16_t CompteePorteesVisibles(PartitionHdl partition, int16_t depuis, int16_t jusqua);
int16_t GetPorteeVisibleSuivante(PartitionHdl partition, int16_t depuis, int16_t n);
int16_t DecaleHauteurInstrument(PartitionHdl partition, PorteeHdl portee, int16_t hauteur);
int32_t GetFinPortee(PorteeHdl portee, Boolean jouee);
// The score's top margin at the current resolution, the one the geometry
// pass (RecalculeGeometriePortees) leaves: at least 16, raised to the
// largest top spacing of a shown staff, then 16 scaled + 10 at least in the
// normal view; 0 in page and continuous views and for no score.
enum { kMargeHautMinimale = 16 };
int16_t GetMargeHautPartition(PartitionHdl partition);
// The score's header width (the normal view's column left of the bars):
// the widest header of its shown staves at the resolution their kinds last
// measured them, at least 16. The geometry pass sets it; a caller that has
// the kinds measure their staves again sets it after them.
enum { kLargeurEnteteMinimale = 16 };
// The widest header the staff names may ask of the normal view (at 72 dpi).
enum { kLargeurNomsEnteteMaximale = 160 };
void MetAJourLargeurEntetePartition(PartitionHdl partition);
Boolean CompareMesuresPortee(const MesurePortee *a, const MesurePortee *b);

// Bar-number labels. The label of a bar into `texte` (kTailleTexteNumero bytes);
// false when the bar carries none.
enum { kTailleTexteNumero = 16 };
Boolean GetTexteNumeroMesure(PorteeHdl portee, int16_t mesure, char *texte);
void SetDecalageNumerosMesures(PorteeHdl portee, int16_t valeur);
void DessineNumeroMesure(PorteeHdl portee, int16_t x, int16_t mesure);

// Rectangle lists.
Handle NewListeHandles(void);
Handle NewListeHandlesAvec(const Rect *rect);
void AjouteListeHandles(const Rect *rect, Handle liste);
int32_t GetNbListeHandles(Handle liste);
Rect *GetElementListeHandles(Handle liste, int32_t i);
Rect *GetPremierListeHandles(Handle liste);
Rect *GetDernierListeHandles(Handle liste);
void SupprimeElementListeHandles(int32_t i, Handle liste);
Handle ConcateneListeHandles(Handle a, Handle b);
typedef int32_t (*ProcListeHandles)(Rect *rect, void *contexte);
int32_t ParcourtListeHandles(Handle liste, ProcListeHandles proc, void *contexte);
Boolean EgalesListeHandles(Handle a, Handle b);
Boolean ChercheListeHandlesPoint(Point point, Handle liste, int32_t *index);
void EncadreListeHandles(Handle liste);
void InvalideListeHandles(DocumentModele *doc, Handle liste);
void DisposeListeHandles(Handle liste);
