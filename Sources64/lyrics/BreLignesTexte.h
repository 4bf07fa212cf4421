// The two text lines under a staff (line 1 the lyrics, line 2 chord names
// and other per-bar words): their verse rows and row height, re-measuring
// and re-positioning after a style change, rebuilding a line, switching the
// lyrics line, a point to bar and verse, the small text routines the
// measuring and drawing share, and the drawing of one bar and verse of a
// line with its hyphens, extenders and elisions, with the guides and bar
// separators through the rows. A text line is the set of the staff's items
// of that line number, one per bar and verse. Main thread only.
#pragma once

#include "BreStyles.h"
#include "TeloTypes.h"
#include "TextesPortee.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Trait modes of DessineTraitSyllabe.
enum {
    kTraitTirets = 1,        // hyphens spread over [x1, x2]
    kTraitProlongation = 2,  // an extender from x1 to x3
    kTraitTiretUnique = 4,   // one hyphen right after x1
    kTraitJusquAuClip = 8    // the extender may run to the bar's end
};

// Called before each slot's syllable: (staff, bar, slot index, baseline).
typedef int32_t (*ProcSlotLigneTexte)(PorteeHdl portee, int32_t mesure, int32_t slot, int32_t y);

// Geometry. The row height (base units) of line n, stored with the
// baseline offset in its definition; 0 when the line is not shown.
int16_t CalculeTaillesTextesLigne(PorteeHdl portee, int16_t ligne);
void RepositionneTextesLigne(PorteeHdl portee, int16_t ligne, uint8_t appliqueStyle);
void ActualiseTexteLigne(PorteeHdl portee, int16_t ligne);
void MiseAJourParolesPortee(PorteeHdl portee, int16_t remetAscenseurs);
// Re-lays out the shown text lines of every staff of the score; 1.
int32_t RecalculeParolesPartition(PartitionHdl partition);
// Measures the rows of the shown text lines of every staff from their
// styles again (a score copied for a preview).
void ActualiseTextesStyles(PartitionHdl partition);
// The offset of line n's first row below the staff's top at the drawing
// resolution.
int16_t GetDecalageLigneTexte(PorteeHdl portee, int16_t ligne);
// The verse a bar shows on a row: the first verse whose row is not below
// it when its row equals it, else -1; the row itself without a table.
int16_t GetCoupletDeRangee(PorteeHdl portee, int16_t mesure, int16_t rangee);

// A window point to bar and verse (or raw row); both -1 when line n is not
// shown, verse 0 when the row height is 0.
void GetMesureCoupletClic(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *mesure,
                          int16_t *couplet);
void GetMesureRangClic(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *mesure,
                       int16_t *rangee);

// Small text routines.
int32_t CopieCaractereTexte(const char *texte, char *sortie, Boolean utf8);
int32_t GetCaracterePrecedentTexte(const char *texte, int32_t offset, Boolean utf8);
int32_t LargeurPremiereSyllabe(int32_t mode, const char *texte, Boolean utf8);
int32_t GetDecalageJustificationLigne(PorteeHdl portee, int16_t ligne, const char *texte);

// Drawing. The row rectangle is the bar's part of the verse row in window
// coordinates (left: the bar's first-note position).
void DessineLigneTexteMesure(PorteeHdl portee, const DefLigneTexte *def, int16_t mesure, const Rect *rangee,
                             const char *bloc, const StyleTexte *style, Boolean edition, ProcSlotLigneTexte rappel);
void DessineTraitSyllabe(int32_t x1, int32_t x2, int32_t x3, int32_t y, int16_t mode, int32_t levee,
                         int32_t minimum, int32_t marge);
// Draws and empties the pending characters of the bar being drawn (nothing
// outside DessineLigneTexteMesure): as UTF-8 or as single bytes.
void VideTamponTexteLigne(Boolean utf8);
void AppliqueStyleTexteEchelle(PorteeHdl portee, const StyleTexte *style);
void CvtHexaEnCouleur(const char *texte, RGBColor *couleur);

// Labels, guides and the grey bar separators through the rows.
void DessineEnteteLigneTexte(PorteeHdl portee, int32_t x, int32_t y, int16_t ligne);
void DessineGuidesLignesTexte(PorteeHdl portee, const Rect *rect);
// The same, with the labels at window x xEtiquettes (where the staff's
// lines begin) rather than at the rectangle's left.
void DessineGuidesLignesTexte(PorteeHdl portee, const Rect *rect, int32_t xEtiquettes);
void DessineBarreLignesTexte(PorteeHdl portee, int16_t x);
