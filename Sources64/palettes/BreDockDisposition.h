// The dock's layout (which sections show, three rows and the information
// strip across the thickness, the cells' places), its drawing, the
// information strip with its sliding lines and the time slider, and the
// opening and closing of the dock window from Windows > Dock. Main thread
// only.
#pragma once

#include "BreDockEtat.h"

struct SDoc;

// Thickness split: strip height, icon area and row height.
void GetRangeesDock(int32_t epaisseur, int32_t *bandeau, int32_t *icones, int32_t *rangee);

// A group's scroll offset, clamped, in thousandths or in pixels; the
// bounding form stores the clamped value back into the group table.
int32_t GetDecalageGroupeDock(const GroupeDock *groupe, Boolean pixels);
int32_t BorneDecalageGroupeDock(GroupeDock *groupe, Boolean pixels);

// Lays out a group's sections and cells inside its rectangle (inset by 1)
// and colours its sections; the colouring alone, after a lightness change.
void PlaceGroupeDock(GroupeDock *groupe);
void ColoreSectionsDock(GroupeDock *groupe);
ObjetDock *CreeObjetDock(int32_t longueur, int32_t epaisseur, int32_t cote, DefinitionDock *definition);
// Pairs (uint32_t section id, const uint32_t *element list) ended by 0.
void AjouteSectionsDock(ObjetDock *dock, uint32_t groupe, ...);
ObjetDock *NouveauDock(int32_t longueur, int32_t epaisseur, int32_t cote, DefinitionDock *definition);
void DetruitDock(ObjetDock *dock);

void DessineDock(ObjetDock *dock);
void DessineDockDans(ObjetDock *dock, const Rect *rect);
void DessineGroupeDock(GroupeDock *groupe);
void DessineGroupeDockDans(GroupeDock *groupe, const Rect *rect);
void RedessineCaseDock(CaseDock *cellule);
void DessineOmbresDefilement(GroupeDock *groupe);
void DessineCommandesDock(ObjetDock *dock, const Rect *rect);
// Element ids (then sections ids) ended by 0.
void BasculeCaseDock(CaseDock *cellule, ...);
void ChoisitCaseDockRadio(CaseDock *cellule, ...);
// The preview dock's element under a point, or null.
ElementDock *IconeDockSousPoint(Point point);
void SetDockApercu(ObjetDock *dock);

// The information strip.
void SetMessageDock(ObjetDock *dock, const char *texte);
void EffaceMessageDock(ObjetDock *dock);
void AfficheMessageDock(ObjetDock *dock, const char *texte);
void DessineMessageDock(ObjetDock *dock, Boolean force);
Offscreen *CreeImageBandeauDock(ObjetDock *dock);
// The document-close notification: the time slider forgets the document.
void OublieDocumentDock(SDoc *doc);
// How many times the strip drew the time slider (tests and benchmarks).
int32_t GetNbDessinsTimeSliderDock(void);
// The clock, the mouse (dock coordinates) and the document under the
// palettes that the strip reads; null puts the program's own back.
typedef uint32_t (*ProcTickDock)(void);
typedef void (*ProcSourisDock)(ObjetDock *dock, Point *souris);
typedef SDoc *(*ProcDocumentDock)(void);
void SetSourcesBandeauDock(ProcTickDock tick, ProcSourisDock souris, ProcDocumentDock document);

// The definition of a dock window over the four tables; its base images
// are made at once.
DefinitionDock *NouvelleDefinitionDock(WindowPtr fenetre, GrafPtr port, DefGroupeDock *groupes,
                                       DefSectionDock *sections, ElementDock *elements, CarrouselDock *carrousels);
void LibereDefinitionDock(DefinitionDock *definition);

// Dock mode on and off (with the layout of the palettes saved before and
// restored after), and Windows > Dock.
void OuvreDock(Boolean sauveDisposition);
void SauveDock(Boolean restaureDisposition);
void InitDock(void);
void RedessineIconesDock(void);
void EnregistrePaletteDock(void);
