// Staff drawing records: the tuplet descriptor every element carries, the
// stem record and the process-wide stem queue, and readers of the element
// bytes the drawing uses. The queue belongs to the main thread; the
// grace-note drawing, its only nested user, saves and restores it.
#pragma once

#include "TeloTypes.h"
#include "BREPOBJ.h"

#include <cstring>

#pragma pack(push, 1)
// Tuplet descriptor: ratio byte (high nibble num, low nibble den: the notes
// last num/den of their plain value; 0x11 none), a flag byte whose bits 0..3
// travel into every figure made from the element, then drawing fields.
struct Nolet {
    uint8_t rapport;
    uint8_t drapeaux;
    uint8_t dessin[8];
};
#pragma pack(pop)
static_assert(sizeof(Nolet) == 10, "a tuplet descriptor is 10 bytes");

enum { kPasDeNolet = 0x11 };

inline Nolet NoletElement(const EltPortee *e)
{
    Nolet n;
    memcpy(&n, e->nolet, sizeof n);
    return n;
}
// num/den with den >= 2 or num >= 2, and den not 0.
inline Boolean EstNolet(uint8_t rapport)
{
    const int num = rapport >> 4, den = rapport & 15;
    return den != 0 && (den >= 2 || num >= 2);
}

// Element bytes read by the staff drawing.
inline int32_t ValeurHampeElement(const EltPortee *e) { return (int8_t)e->longueurHampe; }
inline int32_t EchelleElement(const EltPortee *e) { return e->octet5 ? e->octet5 : 100; }
inline int32_t DecalageSilenceElement(const EltPortee *e) { return (int8_t)e->octet2; } // 72-dpi units, up
inline int32_t DecalageAccordElement(const EltPortee *e) { return (int8_t)e->decalageAccord; } // percent
enum { kDrapeauHampeBas = 0x04 };

// One queued stem: one per drawn figure piece.
struct FicheHampe {
    float x;               // stem x (screen)
    float decalageX;       // set by the stem and flag drawers
    float largeurTete;
    uint16_t nbCrochets;   // flag count of the figure (signed use: -1 whole, -2 breve)
    int32_t valeurBase;    // base value of the figure, ticks
    float haut;            // stem extent, starts at 999999
    float bas;             // starts at -999999
    uint8_t versBas;       // stem down: the direction pass
    uint8_t surSubdivision;
    uint8_t lieSuivant;    // beamed on, with the tuplet rule
    uint8_t groupeContinue; // beamed on, without it
    uint8_t debutLien;     // the chord starts a second-layer link
    uint8_t finLien;       // the chord ends one
    uint8_t suiteLien;
    float yBarre;          // set by the beam drawing
    Nolet nolet;
    uint32_t indexElement;
    RGBColor couleur;
    uint16_t echelle;      // percent
    const EltPortee *element;
};

enum { kNbFichesHampes = 256 };

// The queue: one block of 256 records ('queu') and its count. A record is
// appended only while the count is below 256; further pieces of the group
// are drawn without a queued stem.
extern FicheHampe *FileHampes;
extern int16_t NbFichesHampes;

// Allocates the block when it is absent; false when memory is short.
Boolean AlloueFileHampes(void);
// Empties the queue (keeps the block).
void VideFileHampes(void);
// A record with the creation values: extent 999999 / -999999, tuplet data
// with no count and kind 2.
void InitFicheHampe(FicheHampe *fiche, float x, float largeurTete, int16_t nbCrochets, int32_t valeurBase);
// Appends a copy; the index, or -1 when the queue is full or absent.
int32_t AjouteFicheHampe(const FicheHampe *fiche);
void LibereQueueHampes(void);

// Element fields the chord drawing reads and the caches it writes.
inline int16_t CouleurIndexElement(const EltPortee *e) { return e->octets1[1]; }
inline int32_t DecalageAlterationElement(const EltPortee *e) { return (int8_t)e->octet2; }
inline int32_t DecalagePointsXElement(const EltPortee *e) { return (int8_t)e->octets4[0]; }
inline int32_t DecalagePointsYElement(const EltPortee *e) { return (int8_t)e->octets4[1]; }
// Drawing caches in the element's runtime bytes: the head x, the head x
// less the chord's stem offset, and where the dots were drawn.
inline void SetXTeteElement(EltPortee *e, int16_t x, int16_t xSansDecalage)
{
    memcpy(&e->octets7[0], &x, sizeof x);
    memcpy(&e->octets7[2], &xSansDecalage, sizeof xSansDecalage);
}
inline int16_t GetXTeteElement(const EltPortee *e)
{
    int16_t x;
    memcpy(&x, &e->octets7[0], sizeof x);
    return x;
}
inline void SetPositionPointsElement(EltPortee *e, Point p) { memcpy(&e->octets7[4], &p, sizeof p); }
inline Point GetPositionPointsElement(const EltPortee *e)
{
    Point p;
    memcpy(&p, &e->octets7[4], sizeof p);
    return p;
}

struct Portee;
typedef Portee **PorteeHdl;
struct TablaturePortee;
typedef TablaturePortee **TablaturePorteeHdl;

// One drawn note head of the chord being drawn ('T097', grown by 16).
struct FicheTeteNote {
    uint16_t morceau;        // figure piece number
    float x;
    float y;
    uint16_t points;
    float xPoints;
    float yPoints;
    uint8_t pointDeplace;    // moved down out of a collision
    uint32_t dureeNotee;
    uint8_t alteration;      // 0 natural, 1 sharp, 2 none, 3 flat, 4 double sharp, 5 double flat
    float xAlteration;
    float yAlteration;
    uint8_t becarreAvant;
    int16_t decalageAlteration;
    uint8_t alterationParentheses;
    uint16_t echelle;
    RGBColor couleur;
};
extern Handle TetesAccord;
extern int16_t CapaciteTetesAccord;
extern int16_t NbTetesAccord;

// 1 while a group of grace notes is drawn.
extern uint8_t DessinPetitesNotes;

// The vertical position routine of a staff kind (slot 3 of its table).
typedef int32_t (*ProcYNote)(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                             uint8_t *affichage);

// Staff content: the chords of elements [premier, fin) from x, one beam
// group per call; the index after the last element handled.
int32_t DessineContenuPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                             int32_t fin, int16_t mesure, uint8_t dessine, uint8_t passeSens, uint8_t passeCouche,
                             uint8_t sourceY, int16_t attributs, int32_t sensTablature, TablaturePorteeHdl tablature);
// The four passes over one range, then the tuplets joined across them; the
// index the stem-down pass reached.
int32_t DessineElementsPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                              int32_t fin, int16_t mesure, uint8_t dessine, int16_t attributs, uint8_t ignore,
                              int32_t sensTablature, TablaturePorteeHdl tablature);
void DessineRythmeTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                            int32_t fin, int16_t mesure);
int32_t DessineObjetStandard(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                             int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                             uint8_t drapeau2);

// One step of an element list: a chord, a note or rest, or one special
// element. *index moves past it; true when its beam group goes on.
Boolean DessineAccordPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t *index,
                            int32_t fin, uint32_t t, int16_t mesure, uint8_t dessine, uint8_t passeSens,
                            uint8_t passeCouche, uint8_t decale, ProcYNote position, int16_t attributs,
                            uint8_t listeEtrangere, uint8_t precedentLie, Handle rects, uint8_t tablature);

// Grace notes, slurs and marks of an element.
void DessineAttachesElement(PorteeHdl portee, uint32_t t, int16_t x, int16_t xMesure, uint8_t alteration, int16_t y,
                            int32_t i, EltPortee *element, uint8_t tablature, int16_t attributs, uint8_t marques,
                            uint8_t liaisons);
int32_t DessinePetitesNotesElement(PorteeHdl portee, uint32_t t, int16_t x, uint8_t alteration, int16_t y, int32_t i,
                                   EltPortee *element, int16_t attributs, const Point *point, uint8_t modeClic);
// One record per grace note of a group.
#pragma pack(push, 2)
struct PetiteNoteGroupe {
    uint16_t numero;         // slot
    uint16_t hauteur;
    int16_t decalageDuree;
    uint8_t orthographe;
    uint8_t accord;
    uint16_t xGroupe;        // offset in the group, from the measuring call
    uint8_t drapeaux;
    uint16_t couleur;
};
#pragma pack(pop)
struct PetitesNotesAttributs;
int32_t DessineGroupePetitesNotes(PorteeHdl portee, uint32_t t, const PetitesNotesAttributs *notes, int16_t x,
                                  EltPortee *principal, int16_t x2, int16_t y, PetiteNoteGroupe *groupe, int32_t n,
                                  uint8_t apres, uint8_t passe, const Point *point, uint8_t modeClic,
                                  uint8_t garderX, int16_t espacement);

// Staff segments: the staff between two times into the current port, with
// its lines, header, bar starts, elements and layers, through the staff
// kind's table. zone null means the staff's whole window rectangle. The
// first bar gets no bar line at its start; entete goes to slot 2 as its
// time-signature flag; premiereBarre is the bar-line flag of the segment's
// first bar start; colonneEntete keeps the score's header column at the
// staff's left; passe goes unchanged to every slot-8 call.
void DessinePorteeAvecClip(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin, int16_t premiereMesure,
                           uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete, uint8_t passe);
// Page layout draws the lines and bar lines itself: elements and layers.
void DessinePorteeMiseEnPage(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin,
                             int16_t premiereMesure, uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete);
// The staff without its elements; the staff's table is as before afterwards.
void DessinePorteeVide(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin, int16_t premiereMesure,
                       uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete, uint8_t passe);
// While a staff's segment is drawn, the clip its caller had set (the
// staff's own band is clipped inside it); null outside a segment. Arcs,
// which reach above and below their staff, are clipped to it.
RgnHandle GetClipAppelantPortee(void);
// The common body; the staff's window height.
int16_t DessineSegmentPortee(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin, int16_t premiereMesure,
                             uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete, uint8_t modePage,
                             uint8_t passe);
// While one is alive, a staff's segments drawn one after the other (the
// pages of a print or an export) take up the walk of the staff's elements
// where the previous segment found its first element, instead of walking
// from the staff's start each time. The elements must not change meanwhile.
struct ParcoursSegmentsPortees {
    ParcoursSegmentsPortees();
    ~ParcoursSegmentsPortees();
    ParcoursSegmentsPortees(const ParcoursSegmentsPortees &) = delete;
    ParcoursSegmentsPortees &operator=(const ParcoursSegmentsPortees &) = delete;
};
// Element slot that draws nothing: the index after the element.
int32_t StubDessineObjet(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t, int32_t i,
                         int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1, uint8_t drapeau2);
// Per-element tablature routine that draws nothing.
int32_t StubDessineTablature(PorteeHdl portee, int16_t a, int16_t b, int32_t c, void *record, int16_t d);

// The staff's left margin: its control column in a view mode and button
// state, the same redrawn in the document's port, the range markers and
// the markers of its text lines.
struct SDoc;
void DessineBoutonsPortee(SDoc *doc, PorteeHdl portee, int16_t mode, int16_t etat);
void RedessineBoutonsPortee(SDoc *doc, PorteeHdl portee);
void DessineMarquesPortee(PorteeHdl portee, int16_t mode);
void DessineMarquesTextes(PorteeHdl portee, int16_t mode);
