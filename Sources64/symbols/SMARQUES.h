// Note marks: the kinds and their families, the placement codes and their
// cycle, the stem-direction partners, default offsets, the anchor of a mark
// and its automatic placement, its rectangle, hit test and mouse editing.
// Offsets are in mark units (layout lengths at staff size 72). Main thread
// only.
#pragma once

#include "AttributsElement.h"
#include "TeloTypes.h"

struct EltPortee;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct LongRect;

// Placement codes.
enum {
    kStyleMarqueDessus = 0,
    kStyleMarquePoint = 16,
    kStyleMarqueGauche = 32,
    kStyleMarqueDessous = 64,
    kStyleMarqueDroite = 96,
    kStyleMarqueHautPortee = 128,
    kStyleMarqueBasPortee = 192
};

enum { kListeNomsStylesMarque = 1048, kMenuMarqueTexte = 1133, kUndoMarque = 31 };

// The fields of a mark under the names the mark routines use. The record
// keeps them in generic bytes; these give them their meaning.
inline uint8_t &StyleMarque(MarqueElement *m) { return m->placement; }
inline int8_t &DecalXMarque(MarqueElement *m) { return reinterpret_cast<int8_t &>(m->octetA); }
inline int8_t &DecalYMarque(MarqueElement *m) { return reinterpret_cast<int8_t &>(m->octetB); }
inline int8_t &DecalTabXMarque(MarqueElement *m) { return reinterpret_cast<int8_t &>(m->octets1[0]); }
inline int8_t &DecalTabYMarque(MarqueElement *m) { return reinterpret_cast<int8_t &>(m->octets1[1]); }
inline uint8_t &SuitHampeMarque(MarqueElement *m) { return m->creation; }
inline uint8_t &DrapeauBisMarque(MarqueElement *m) { return m->active; }
inline uint8_t &CacheMarque(MarqueElement *m) { return m->coteHampe; }
inline uint8_t &FigeMarque(MarqueElement *m) { return m->octets2[0]; }
// Never stored: set while a preview frames the mark it shows.
inline uint8_t &EncadreMarque(MarqueElement *m) { return m->octets2[1]; }
inline uint8_t &TailleMarque(MarqueElement *m) { return m->octets3[0]; }
inline uint8_t &FaceMarque(MarqueElement *m) { return m->octets3[1]; }
inline int16_t &CouleurMarque(MarqueElement *m) { return reinterpret_cast<int16_t &>(m->valeur); }
inline int16_t &AngleMarque(MarqueElement *m) { return reinterpret_cast<int16_t &>(m->drapeauTexte); }

// Kind 106: the graphic object's id and its scale (1e-8 to 2.0).
uint32_t GetIdGraphiqueMarque(const MarqueElement *m);
float GetEchelleGraphiqueMarque(const MarqueElement *m);
void SetEchelleGraphiqueMarque(MarqueElement *m, float echelle);
// Kind 110: variant, middle and end offsets (staff-size units), thickness
// and curvature (hundredths).
struct ArcMarque {
    int32_t variante;
    int16_t milieuX, milieuY, finX, finY;
    int16_t epaisseur, courbure;
};
void GetArcMarque(const MarqueElement *m, ArcMarque *arc);
void SetArcMarque(MarqueElement *m, const ArcMarque *arc);

// Attachment values read by the marks.
inline uint16_t LongueurTrilleAttributs(const AttributsElement *a) { return a->parametresTrille[0]; }
inline uint16_t NbOndesArpegeAttributs(const AttributsElement *a) { return a->arpegeDernier; }
inline uint16_t FlecheArpegeAttributs(const AttributsElement *a) { return a->arpegeValeur; }
inline uint16_t SensFlecheArpegeAttributs(const AttributsElement *a) { return (uint16_t)a->arpegeInverse; }
inline uint32_t LienLiaisonAttributs(const AttributsElement *a) { return a->coulee.debut.numero; }

// Kinds.
Boolean EstMarqueTechnique(uint16_t genre);
Boolean EstMarqueTexte(uint16_t genre);
Boolean EstMarqueEtendue(uint16_t genre);
Boolean EstMarqueProcheNote(uint16_t genre);
Boolean EstMarqueTechniqueLiee(uint16_t genre);
Boolean EstMarqueMicrotonale(uint16_t genre);

// Placement cycle 128, 192, 0, 64, 32, 96, 16.
int16_t GetIndexStyle(int16_t style);
int16_t GetStyleIndex(int16_t index);
int16_t StyleSuivant(int16_t style);
int16_t GetIconeStyle(int16_t style);
// Copies the placement's name (UTF-8) into nom, which holds 256 bytes.
void GetNomStyle(int16_t style, char *nom);

void SetDecalageDefautMarque(MarqueElement *m, Boolean hampeBas);
// The default offsets of a kind at a placement code, as the preferences
// keep them: those of a stem-up note (a mark that follows the stem is
// mirrored when it is placed). The stem flag changes none of them.
void CalculeDecalageMarque(int16_t genre, uint8_t code, uint8_t hampe, int16_t *h, int16_t *v);
void OrienteMarque(Boolean hampeBas, MarqueElement *m);
int16_t GetStyleAncienneMarque(uint16_t genre);

// Anchors. (x, y) enters as the element's position (left edge and centre
// line of its head) in screen units when ecran is set, else layout units,
// and leaves as the mark's anchor.
void CalculePositionMarque(Boolean ecran, PorteeHdl portee, const EltPortee *element, int32_t i,
                           const MarqueElement *m, int32_t *x, int32_t *y);
Boolean PositionMarqueVisible(Boolean ecran, PorteeHdl portee, const EltPortee *element, int32_t i, int16_t j,
                              int32_t x, int32_t y, uint8_t tablature, int32_t *xs, int32_t *ys, int16_t attributs);
// The same through the tablature record of the staff.
void CalculePositionMarqueTablature(Boolean ecran, PorteeHdl portee, const EltPortee *element,
                                    const MarqueElement *m, int32_t *x, int32_t *y);
void GetPointsArcMarque(PartitionHdl partition, int32_t x, int32_t y, const MarqueElement *m, int32_t *x0,
                        int32_t *y0, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2);

// Automatic placement.
void InitPositionMarque(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m);
void PlaceMarque(PorteeHdl portee, const EltPortee *element, int32_t i, MarqueElement *m);
void PlaceMarquesElement(PorteeHdl portee, int32_t i);
void PlaceObjetsAccord(PorteeHdl portee, int32_t i);
void PlaceObjetsElements(PorteeHdl portee, int32_t premier, int32_t dernier);
void AjusteMarquesAccord(PorteeHdl portee, int32_t i);

// Extents, hit tests and mouse editing (layout units).
void GetRectMarque(PorteeHdl portee, MarqueElement *m, int32_t x, int32_t y, LongRect *rect,
                   const AttributsElement *attributs);
void GetEtendueMarquesElement(PorteeHdl portee, int32_t i, int16_t *haut, int16_t *bas);
Boolean TestClicMarque(SDoc *doc, PorteeHdl portee, int32_t i, uint8_t tablature, LongPoint point,
                       const AttributsElement *attributs, MarqueElement *m, int32_t x, int32_t y, LongRect *rect,
                       Boolean *option, int16_t *poignee);
int32_t ChercheMarqueSousPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t mesure, int16_t *j,
                               LongRect *rect, Boolean *option, int16_t *poignee, uint8_t *tablature);
void DessineCadreGlisseMarque(const Rect *rect);
void TourneMarque(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j);
void EditeMarque(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j, LongPoint point, int16_t poignee,
                 uint8_t tablature);
