// The dock's shared state: the built-in tables of elements, groups,
// sections and carrousels, the records of a live dock, the item-state
// refresh of its icons, the search routines, and the two cache files of
// prepared icon images (DockIconCache.dat for the base images,
// DockZoomIconCache.dat for the images at display size). Main thread only.
#pragma once

#include "DataCache.h"
#include "OffscreenPixels.h"
#include "QuickDraw.h"
#include "Windows.h"
#include "TeloTypes.h"

#include <cstdio>

struct ObjetDock;

enum {
    kNbElementsDock = 244,
    kNbGroupesDock = 4,
    kNbSectionsDock = 28,
    kNbCarrouselsDock = 3,
    kMaxListesCarrousel = 10,
    kMaxLignesMessageDock = 10,
    kTailleIconeDock = 100,                 // base images never exceed it either way
    kFormatCacheIconesDock = 16,            // first 32-bit value of DockIconCache.dat
    kMaxItemsCacheIconesDock = 4096,        // far more than the dock has icons (some 360)
    kFormatCacheZoomDock = 7,               // format number of DockZoomIconCache.dat
    kLimiteOctetsCacheZoom = 20000000,
    kLimiteEntreesCacheZoom = 5000
};

// State flags of an element.
enum { kEtatDockActif = 1, kEtatDockChoisi = 2, kEtatDockSurvole = 8 };
// Behaviour flags of an element.
enum { kComportementChoix = 1, kComportementClic = 2, kComportementRepete = 4, kComportementDouble = 8 };
// Look flag of the carrousel elements (the pens).
enum { kAspectCarrousel = 2 };

struct ElementDock {
    uint32_t id;
    const char *nom;        // "" drawn symbol, "@text" a text icon, else a path under "DockIcon"
    int16_t marges[4];      // percent: top, left, bottom, right
    uint32_t aspect;
    uint16_t comportement;
    uint8_t petit;
    int16_t palette;
    int16_t item;
    int16_t *variante;
    uint16_t valeurVariante;
    uint16_t tailleFamille;
    ElementDock *membres;   // tailleFamille records, filled when the icons are made
    uint16_t face;
    uint16_t valeurFace;
    uint16_t indexEtat;
    uint8_t monochrome;
    uint16_t etat;
    Handle donneesImage;    // the image file's bytes, tag 'dpl1'
    Offscreen *image;       // the base image
    int32_t largeur;        // cell length in thousandths of the row height
};

struct DefGroupeDock {
    uint32_t id;
    uint16_t couleur[3];
    int32_t ecartMin;
    int32_t ecartMax;
    int32_t decalage; // thousandths of the group height, never above 0
};

struct DefSectionDock {
    uint32_t id;
};

struct GroupeDock;
struct SectionDock;

struct CaseDock {
    ElementDock *element;
    Rect rect; // relative to its section
    SectionDock *section;
    // In a transition frame: the size of the picture stretched over the
    // cell (the cell's size in the layout it comes from or goes to).
    int16_t largeurImage;
    int16_t hauteurImage;
};

struct SectionDock {
    DefSectionDock *def;
    Rect rect; // relative to its group
    int16_t nbCases;
    CaseDock *cases;
    uint16_t couleur[3];
    int32_t contenu;
    GroupeDock *groupe;
};

struct GroupeDock {
    DefGroupeDock *def;
    Rect rect;
    int32_t vitesse;
    int16_t nbSections;
    SectionDock *sections;
    int32_t contenu;
    ObjetDock *dock;
};

struct CarrouselDock {
    uint32_t id;
    uint32_t periode;
    uint32_t transition;
    uint32_t phase;
    const uint32_t *listes[kMaxListesCarrousel + 1];
    uint32_t dernierPas;
    SectionDock section;
    float progression;
    uint32_t index;
};

typedef void (*ProcGeometrieDock)(WindowPtr fenetre, int32_t ancienCote, int32_t nouveauCote, int32_t ancienneLongueur,
                                  int32_t nouvelleLongueur, int32_t ancienneEpaisseur, int32_t nouvelleEpaisseur);

struct DefinitionDock {
    WindowPtr fenetre;
    DefGroupeDock *groupes;
    DefSectionDock *sections;
    ElementDock *elements;
    CarrouselDock *carrousels;
    TeloCache *cacheZoom;
    uint8_t occupe;
    ProcGeometrieDock geometrie;
    GrafPtr port; // drawn into when there is no window (an offscreen)
};

struct LigneMessageDock {
    int16_t debut;
    int16_t fin;
    int16_t largeur;
};

struct ObjetDock {
    DefinitionDock *definition;
    int32_t longueur;
    int32_t epaisseur;
    int32_t cote; // 0 top, 1 left, 2 right, 3 bottom
    int16_t nbGroupes;
    GroupeDock *groupes;
    uint32_t tickInertie;
    int16_t visibiliteCommandes;
    Rect rectPoignee;
    Rect rectReglages;
    CaseDock *caseSurvolee;
    uint8_t actif;
    uint8_t pressionEnAttente;
    uint8_t majPression;
    Point pointPression;
    Point pointPressionLocal;
    uint32_t tickPression;
    uint8_t doubleClic;
    uint8_t glisse;
    Point dernierPoint;
    float vitesseGlisse;
    int32_t glisseCumule;
    uint32_t tickVitesse;
    uint32_t tickMouvement;
    uint32_t tickObservation;
    uint8_t modePoignee;
    GroupeDock *groupeDefile;
    uint8_t timeSlider;
    Rect rectBandeau;
    char *message; // tag 'eltx'
    int16_t longueurMessage;
    int16_t taillePolice;
    int16_t nbLignes;
    LigneMessageDock lignes[kMaxLignesMessageDock];
    int16_t ligneCourante;
    uint32_t tickLigne;
    uint32_t dureeLigne;
    uint32_t dureeGlisse;
    uint32_t debutFondu;
    uint32_t dureeFondu;
    Offscreen *imageBandeau;
    Offscreen *imageBandeauPrecedente;
    int16_t decalagePoignee;
    uint8_t imageInterpolee;
};

// The built-in tables, filled on first use. The pen mode is the value the
// three pen elements point to.
ElementDock *GetTableElementsDock(void);
DefGroupeDock *GetTableGroupesDock(void);
DefSectionDock *GetTableSectionsDock(void);
CarrouselDock *GetTableCarrouselsDock(void);
// The preferences' preview dock's tables (two groups, three sections,
// one carrousel).
ElementDock *GetTableElementsApercuDock(void);
DefGroupeDock *GetTableGroupesApercuDock(void);
DefSectionDock *GetTableSectionsApercuDock(void);
CarrouselDock *GetTableCarrouselsApercuDock(void);
// The 0-terminated element list of a section (null for an unknown id).
const uint32_t *GetListeSectionDock(uint32_t id);
int16_t *GetModePlumeDock(void);

// Dock mode, the shown dock and its definition.
Boolean GetModeDock(void);
void SetModeDock(Boolean actif);
Boolean DockActif(void);
ObjetDock *GetObjetDock(void);
DefinitionDock *GetDefinitionDockAffichee(void);
void SetObjetDockAffiche(ObjetDock *dock, DefinitionDock *definition);

// The dock list: NouveauDock pushes, DetruitDock unlinks.
Boolean AjouteDockListe(ObjetDock *dock);
void RetireDockListe(ObjetDock *dock);
ObjetDock *PremierDockListe(void);
ObjetDock *DockListeSuivant(const ObjetDock *dock);

// Item states from the palettes: one element, or the whole table with
// the family members. Both keep the hovered bit.
void MetAJourEtatElementDock(ElementDock *element);
void MetAJourEtatsDock(ElementDock *table);

// Searches.
ElementDock *ChercheElementDock(ElementDock *table, uint32_t id, Boolean familles);
CaseDock *ChercheCaseDock(ObjetDock *dock, uint32_t id);
SectionDock *ChercheSectionDock(ObjetDock *dock, uint32_t id);
GroupeDock *ChercheGroupeDock(ObjetDock *dock, uint32_t id);
DefSectionDock *ChercheDefSection(DefSectionDock *table, uint32_t id);
CarrouselDock *ChercheCarrousel(CarrouselDock *table, uint32_t id);
Boolean EstElementDockChoisi(ElementDock *table, uint32_t id);
Boolean UnElementDockChoisi(ElementDock *table, const uint32_t *ids);
// 0 a group rectangle differs, 1 the rectangles agree but the contents
// differ, 2 identical (also with a dock without groups).
int16_t CompareDispositionDock(const ObjetDock *a, const ObjetDock *b);

// Dock and window coordinates for the dock's side.
void RectDockVersFenetre(const ObjetDock *dock, const Rect *r, Rect *fenetre);
void GetSourisDock(const ObjetDock *dock, Point *souris);

// The icon collection of DockIconCache.dat, alive while icons are made.
void LitCacheIconesDock(void);
void EcritCacheIconesDock(void);
Boolean CacheIconesDockChange(void);
// Base images by element id, image name and key (the file's modification
// time, 0 for drawn images): a new offscreen, or null (a stale item is
// dropped).
Offscreen *GetIconeCache(uint32_t id, const char *nom, uint32_t cle);
void SetIconeCache(uint32_t id, const char *nom, uint32_t cle, Offscreen *image);
// The same on a stream: what the two calls above read and write.
Boolean LitFluxCacheIconesDock(FILE *f);
Boolean EcritFluxCacheIconesDock(FILE *f);

// DockZoomIconCache.dat in the settings folder: entries whose key does not
// hold their size are dropped on reading.
Boolean LitCacheZoomDock(TeloCache *cache);
Boolean EcritCacheZoomDock(TeloCache *cache);
// Copies into destination only the entries of a 32-byte key whose data is
// exactly the width x height x 4 bytes the key names (width and height 1 to
// 32767); answers how many were left out.
int32_t FiltreCacheZoomDock(TeloCache *source, TeloCache *destination);

void LibereIconesDock(ElementDock *table);
void LibereObjetDock(ObjetDock *dock);
