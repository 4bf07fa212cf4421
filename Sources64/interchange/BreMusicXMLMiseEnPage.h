// The page geometry of a MusicXML file: its scale (millimetres per tenth),
// paper, margins, systems, staff distances and bar widths kept in module
// tables while the measures are read, then given to the document (paper,
// margins, staff sizes, breaks, bar widths, layout adjustments). Also the
// appearance values of "defaults". One import at a time, main thread.
#pragma once

#include "BREPOBJ.h"
#include "BreMusicXMLFormat.h"
#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;
struct XMLDocument;
struct DocumentModele;

enum {
    kMiseEnPageLargeurMusicXML = 1,
    kMiseEnPagePageMusicXML = 2,
    kMiseEnPageSystemeMusicXML = 4,
    kMiseEnPageNouvellePageMusicXML = 8,
    kMiseEnPageNouveauSystemeMusicXML = 16
};
constexpr float kAbsentMusicXML = 1e20f;
constexpr int32_t kPageSansNumeroMusicXML = 0x7FFFFFFF;

struct MargesMusicXML {
    float gauche, haut, droite, bas;
};

// Paper and margins of a page, millimetres.
struct PageMusicXML {
    int32_t numero;
    float papierGauche, papierHaut, largeur, hauteur;
    MargesMusicXML imprimable; // left, top, right, bottom of the printable area
    MargesMusicXML paires, impaires;
    Handle systemes;           // SystemeMusicXML
};

struct SystemeMusicXML {
    int32_t premiereMesure, derniereMesure;
    float gauche, haut, droite, bas;
    MargesMusicXML marges;
    float distance, distanceHaut;
    Handle portees;            // PorteeMiseEnPageMusicXML
};

struct PorteeMiseEnPageMusicXML {
    int32_t partie, numero;
    float gauche, haut, droite, bas;
    float bandeHaut, bandeBas;
    float distance;            // kAbsentMusicXML: not given
};

struct ApparenceMusicXML {
    float hampe, ligne, ligature, barreFine, barreEpaisse, ligneSupplementaire, encadre, tailleAppoggiature;
    uint8_t droiteAGauche, alterationOctaves, soupirAncien, becarreAncien;
};

void InitApparenceMusicXML(void);
const ApparenceMusicXML *GetApparenceMusicXML(void);
// Resets the tables; with a document, loads the default page and system.
// zoomDocument: the zoom of the document's window, which its page texts'
// sizes are stored at (GetZoomDocumentMusicXML).
void InitMiseEnPageMusicXML(DocumentModele *doc, float zoomDocument = 1.0f);
void LitDefautsMusicXML(XMLDocument *arbre);

float GetMillimetresParDixiemeMusicXML(void);
uint32_t GetDrapeauxMiseEnPageMusicXML(void);
float GetDistancePorteesDefautMusicXML(void);
float GetZoomDocumentMusicXML(void);
const StyleTexteMusicXML *GetStyleMotsMusicXML(void);
const StyleTexteMusicXML *GetStyleParolesMusicXML(void);
// The zoom the page setup gives an imported score, which the lyrics' sizes
// are divided by.
float GetZoomImportMusicXML(void);

void SetHauteurPorteeMusicXML(int32_t partie, int32_t numero, float dixiemes);
void SetSeuilPausesMultiplesMusicXML(int32_t n);
int32_t GetSeuilPausesMultiplesMusicXML(void);
void SetLargeurMesureMusicXML(int32_t mesure, float dixiemes);
float GetLargeurMesureMusicXML(int32_t mesure);

// A "print" element met in bar `mesure` of part `partie`.
void LitImpressionMusicXML(XMLNode *print, int32_t mesure, int32_t partie);
void NouveauSystemeMusicXML(int32_t mesure);
void NouvellePageMusicXML(int32_t mesure, int32_t numero);
void LitMiseEnPagePorteeMusicXML(int32_t mesure, int32_t partie, int32_t numero, XMLNode *staffLayout);
void LitMargesMusicXML(XMLNode *element, MargesMusicXML *marges);
void LitMiseEnPageMusicXML(XMLNode *pageLayout, PageMusicXML *page);

// Pages and systems read so far (null without a page table).
int32_t GetNbPagesMusicXML(void);
const PageMusicXML *GetPageMusicXML(int32_t i);
const SystemeMusicXML *GetSystemeMusicXML(int32_t page, int32_t i);
int32_t GetNbSystemesMusicXML(int32_t page);

void GetFormatPageMusicXML(int32_t page, float *largeur, float *hauteur, float *gauche, float *haut, float *droite,
                           float *bas);
// The staff's height against a 5.08 mm staff (1.0 when unknown).
float GetEchellePorteeMusicXML(PorteeHdl portee);

// Gives the geometry read to the document and its current score. The
// bar records (`mesures`, MesureMusicXML) tell which bars each of the
// file's measures became; without them measure i is bar i.
void AppliqueMiseEnPageMusicXML(DocumentModele *doc, Handle mesures = nullptr);
// Once the score is laid out: every bar is narrowed by one factor until
// the page layout keeps each of the file's systems on one line, so that
// systems break where the file says and nowhere else.
void ResserreSystemesMusicXML(DocumentModele *doc);
// Line widths and options of "appearance" given to the score's drawing
// settings, in the score's line spacing.
void AppliqueApparenceMusicXML(DocumentModele *doc);
