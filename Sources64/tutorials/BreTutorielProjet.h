// Tutorial projects in memory: the project record (header values, picture
// size, frame list, player state), its frames and their objects, and the
// operations that build, edit, copy and free them. The project owns its
// frame list, each frame its image data, pointer sprite and object list,
// each object its data. Main thread only.
#pragma once

#include "OffscreenPixels.h"
#include "TeloTypes.h"

#include <stdint.h>

// Object kinds.
enum {
    kObjetBulle = 0,
    kObjetImage = 1,
    kObjetSon = 2,
    kObjetLoupe = 3,
    kObjetGenre4 = 4
};

// Image coding flags.
enum { kCodageRLE = 1, kCodageDiffPrecedente = 2, kCodageDiffReference = 4 };

enum {
    kTailleCreateurTutoriel = 255,
    kLimiteFramesTutoriel = 9999,
    kDureeFrameDefaut = 1000
};

struct ObjetTutoriel {
    int32_t genre;
    Rect rect;
    int16_t police;
    int16_t taille;
    int16_t style;
    RGBColor couleurTexte;
    RGBColor couleurFond;
    int16_t justification;
    Handle donnees;
    Point point1; // tail tip, or the top-left corner of a magnifier's view
    Point point2; // tail base on the bubble's border
};

struct FrameTutoriel {
    uint8_t attribut;
    int32_t duree; // milliseconds
    int32_t codage;
    int16_t frameReference;
    Handle image;
    Rect rectCurseur;
    Rect destCurseur;
    uint8_t clic;
    Handle curseur;
    Handle objets;
};

struct ProjetTutoriel {
    int16_t spiz;
    int32_t nbsa;
    int16_t langue;
    char createur[kTailleCreateurTutoriel];
    int16_t largeur;
    int16_t hauteur;
    Rect rectAffichage;
    Handle frames; // FrameTutoriel records, tag 'H007'
    // The player's state.
    int16_t frameCourante;
    int16_t indexCache;
    Offscreen *cache;
    Offscreen *image;
    uint8_t enPause;
    uint8_t fini;
    Rect rectCurseur;
    uint8_t avancer;
    uint32_t tickDernierPas;
    uint32_t tickEcheance;
    int16_t derniereFrameAffichee;
    int16_t limiteFrames;
};

// The project the video tutorial window plays.
ProjetTutoriel *GetProjetTutoriel(void);

// Queries.
int32_t NombreFramesTutoriel(const ProjetTutoriel *projet);
int32_t NombreObjetsFrame(const FrameTutoriel *frame);
int32_t ChercheObjetSon(const FrameTutoriel *frame);
int32_t ChercheObjetGenre4(const FrameTutoriel *frame);
Boolean FrameASon(const FrameTutoriel *frame);
// The frame record at index, or null outside the list (pointer into the
// list: valid until the list changes).
FrameTutoriel *FrameTutorielA(ProjetTutoriel *projet, int32_t index);

// Frames.
int32_t InsereFrameTutoriel(ProjetTutoriel *projet, int32_t index);
// Appends n frame records at the end in one growth of the list (a loader
// of many frames); false, nothing appended, when memory runs out.
Boolean AjouteFramesTutoriel(ProjetTutoriel *projet, const FrameTutoriel *frames, int32_t n);
int16_t SetDataImageFrame(ProjetTutoriel *projet, int32_t index, const void *octets, int32_t taille);
int16_t SetDataCursorFrame(ProjetTutoriel *projet, int32_t index, const void *octets, const Rect *rect, int32_t taille,
                           uint8_t clic);
int16_t SetDataFrame(ProjetTutoriel *projet, int32_t index, const void *image, int32_t tailleImage,
                     const void *curseur, const Rect *rect, int32_t tailleCurseur, uint8_t clic);
int32_t DupliqueFrameTutoriel(ProjetTutoriel *projet, int32_t index);
void SupprimeFrameTutoriel(ProjetTutoriel *projet, int32_t index);
void LibereDonneesFrame(ProjetTutoriel *projet, int32_t index);
void LibereProjetTutoriel(ProjetTutoriel *projet);
void CalculeDestinationsCurseur(ProjetTutoriel *projet);

// Objects.
void InitObjetTutoriel(ObjetTutoriel *objet);
ObjetTutoriel *ObjetTutorielA(FrameTutoriel *frame, int32_t index);
int32_t AjouteObjetTutoriel(FrameTutoriel *frame);
// Appends n object records in one growth of the list; false, nothing
// appended, when memory runs out.
Boolean AjouteObjetsTutoriel(FrameTutoriel *frame, const ObjetTutoriel *objets, int32_t n);
void LibereDonneesObjet(FrameTutoriel *frame, int32_t index);
void FixeDonneesObjet(FrameTutoriel *frame, int32_t index, const void *octets, int32_t taille);
void FixeTexteObjet(FrameTutoriel *frame, int32_t index, const char *texte);
void SupprimeObjetTutoriel(FrameTutoriel *frame, int32_t index);
void SupprimeObjetsSon(FrameTutoriel *frame);
void SupprimeObjetsGenre4(FrameTutoriel *frame);
Handle DupliqueListeObjets(Handle liste);
void AjouteCopiesObjets(Handle liste, Handle destination);
void LibereListeObjetsTutoriel(Handle liste);
void LibereObjetsFrame(FrameTutoriel *frame);
