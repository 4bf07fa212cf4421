// Graphic objects of a staff: pictures, images and drawn lines placed on a
// staff ('T141' list, count in the staff). An object owns its data handle
// and its cached image.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

#pragma pack(push, 2)
struct ObjetGraphique {
    int32_t genre;             // 0 none or line, 1 PICT, 2..6 bitmaps, 7 FPCT, 8 SVG
    Handle donnees;            // picture or image file bytes, null when none
    void *cache;               // decoded image; never stored
    int16_t idImage;           // built-in picture id; 999 a line object
    int32_t couche;            // -1, 0 or 1
    int32_t debut;             // ticks, or x x 32 at staff size 72 when ancreX
    int32_t fin;
    int32_t haut;
    int32_t bas;
    int16_t decalageDebut;     // x offsets at staff size 72
    int16_t decalageFin;
    int16_t rotation;          // degrees
    int16_t couleur;           // standard colour number, stored as a byte
    uint8_t ancreX;            // 1: debut and fin are positions, not times
    uint8_t effaceFond;
    uint8_t selectionne;
    uint8_t reserve;
    uint32_t etatCache;        // 0 drawn
    int32_t styleTrait;        // line objects: 0..7
    int32_t extremites[2];     // line caps 0..4
    int16_t epaisseur;         // pen width at 72 units per inch
    int16_t decalagesY[2];
    int16_t longueurCrochet;
    int16_t courbe[2];         // control point offset
    uint32_t id;               // 0 a free object; else its mark's id
    int32_t ancrage;           // saved anchor; not stored
    int32_t decalageAncrage;
    char texte[128];
};
#pragma pack(pop)
static_assert(sizeof(ObjetGraphique) == 222, "a graphic object is 222 bytes");

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;

enum {
    kIdImageLigne = 999,       // a kind-0 object with this picture id is a line
    kGenreGraphiquePict = 1,
    kGenreGraphiqueFpct = 7,
    kGenreGraphiqueSvg = 8
};

Boolean EstGraphiqueBitmap(int32_t genre);
Boolean EstGraphiqueVectoriel(int32_t genre);
Boolean EstLigneGraphique(const ObjetGraphique *objet);
// The anchor rectangle, copied out of the packed record.
struct AncreObjet;
AncreObjet AncreGraphique(const ObjetGraphique *objet);

// ---- The staff's list ('T141') ----------------------------------------
int16_t GetNbGraphiques(PorteeHdl portee);
// The record at i, or null out of range. Moves with the list.
ObjetGraphique *GetGraphique(PorteeHdl portee, int16_t i);
// A zeroed record appended; its index, or -1 when memory is short.
int16_t AjouteGraphiqueVide(PorteeHdl portee);
// Appends a copy of the record as it stands (its data handle is taken
// over, not duplicated); its index or -1.
int16_t AjouteGraphique(PorteeHdl portee, const ObjetGraphique *objet);
void SupprimeGraphique(PorteeHdl portee, int16_t i);
void DisposeGraphiquesPortee(PorteeHdl portee);
Handle DupliqueGraphiquesPortee(PorteeHdl portee);
void CopieGraphique(const ObjetGraphique *source, ObjetGraphique *cible);
void LibereDonneesGraphique(ObjetGraphique *objet);
void LibereOffscreenGraphique(ObjetGraphique *objet);
void SetRotationGraphique(ObjetGraphique *objet, int16_t angle);
int CompareGraphiques(const ObjetGraphique *a, const ObjetGraphique *b);
void TrieGraphiques(PorteeHdl portee);

// ---- Identifiers and the objects of graphic marks ---------------------
uint32_t NouvelIdGraphique(PorteeHdl portee);
int16_t GetIndexGraphiqueId(PorteeHdl portee, uint32_t id);
ObjetGraphique *GetGraphiqueId(PorteeHdl portee, uint32_t id);
void SupprimeGraphiqueId(PorteeHdl portee, uint32_t id);
void SupprimeGraphiquesElement(PorteeHdl portee, uint16_t attributs);
void SupprimeGraphiquesMarques(PorteeHdl portee);
// Removes the graphic objects anchored to the element in a mark slot.
void SupprimeGraphiquesMarques(PorteeHdl portee, uint16_t slot);
uint32_t DupliqueGraphiqueId(PorteeHdl source, PorteeHdl cible, uint32_t id);
void CopieGraphiquesMarques(PorteeHdl source, PorteeHdl cible, AttributsElement *attributs);
uint32_t NouveauGraphiqueMarque(PorteeHdl portee, uint32_t id);
// The graphic objects the marks of kind 106 of an attachment slot refer
// to, one stored object per mark (an empty one for a mark whose object is
// gone), and back: with a staff each object read becomes a new object of
// it and its mark takes the new identifier; without one, or for an empty
// object, the mark's identifier becomes 0.
void EcritGraphiquesMarques(PorteeHdl portee, uint16_t attributs);
void LitGraphiquesMarques(PorteeHdl portee, AttributsElement *attributs);

// ---- Positions after changes of bars and time -------------------------
void PreserveAncragesGraphiques(PartitionHdl partition, int16_t mode);
void RestaureAncragesGraphiques(PartitionHdl partition, int16_t mode);
// A negative duree stands for the length of the inserted bars.
void DecaleGraphiquesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree);
void DecaleGraphiquesSuppressionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre);
// Mode 0 deletes the objects starting in [t1, t2); mode 1 moves them to t1.
void DecaleGraphiquesTemps(PorteeHdl portee, int32_t t1, int32_t t2, int16_t mode);

// ---- Stored form (native file, clipboard, marks) ----------------------
int32_t LitObjetGraphique(ObjetGraphique *objet);
int32_t EcritObjetGraphique(const ObjetGraphique *objet);

// Removes the graphic objects of bars premiere .. premiere + nombre - 1 of a
// staff; the objects after the range move back by its length.
void SupprimeMesuresObjetsGraphiques(PorteeHdl portee, int16_t premiere, int16_t nombre);
void DecaleObjetsGraphiques(PorteeHdl portee, int16_t mesure, int16_t n, int32_t ticks);
void RestaureAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode);
void SauveAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode);
int16_t GetAngleObjetGraphique(const ObjetGraphique *objet);
GrafPtr *GetCacheObjetGraphique(ObjetGraphique *objet);
Handle GetDonneesObjetGraphique(const ObjetGraphique *objet);
int32_t GetGenreObjetGraphique(const ObjetGraphique *objet);
void LibereDonneesObjetGraphique(ObjetGraphique *objet);
void SupprimeGraphiqueParId(PorteeHdl portee, uint32_t id);
