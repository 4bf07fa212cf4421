// Page objects of a score: free items (texts, pictures, shapes) placed on
// the pages of the page view, kept in one handle of ObjetPage records (tag
// 'objl') held by the score; null when the score has none. The list owns
// every record, each record its data handle and its cached image. Main
// thread only.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;
struct GrafPort;

enum {
    kTailleCheminObjetPage = 780,
    kTailleLegendeObjetPage = 128,
    kObjetPageTexte = 0,      // kinds 1 and 2 pictures, 3 to 20 shapes
    kObjetPageImage = 1,
    kFormatImagePict = 1      // image formats: 1 PICT ... 8 SVG
};

struct ObjetPage {
    uint32_t genre;
    uint32_t etatFichier;      // 0 not a picture, 1 unchanged, 2 newer, 3 not found; never saved
    uint32_t dateFichier;      // modification time of a picture's file
    uint32_t dossier;          // folder reference of a picture's file
    uint16_t dossier16;
    char chemin[kTailleCheminObjetPage];
    char nomFichier[kTailleCheminObjetPage];
    Handle donnees;            // zero-terminated text data, or the image file's bytes
    GrafPort *image;           // offscreen rendering; never saved or copied
    uint32_t modePages;        // 0 page n, 1 n from the last, 2 every page ... 7 n after the last
    int16_t numeroPage;
    Rect rect;                 // tenths of a millimetre from the page's edges
    uint32_t ancrage;          // bit 0 from the bottom edge, bit 1 from the right edge
    uint8_t couche;            // 1 after the page's other items, 0 before them
    uint8_t drapeauA;
    uint8_t drapeauB;
    StyleTexte style;          // face bit 7: UTF-8 text
    uint8_t justification;
    uint8_t ajuste;            // picture scaled into the rectangle / text rectangle grows
    int16_t rotation;          // degrees
    uint32_t formatImage;
    int16_t couleur;
    int16_t epaisseur;
    int16_t valeur1;
    int16_t valeur2;           // -1 by default; stored plus one
    uint8_t selectionne;       // never saved
    uint32_t vue;              // view the object was made in, 0 without views
    char legende[kTailleLegendeObjetPage];
};

int32_t GetNbObjetsPage(PartitionHdl partition);
// Appends an object of the kind with the default fields to the document's
// current score; its index, or -1 when memory ran out.
int32_t AjouteObjetPage(DocumentModele *doc, uint32_t genre);
// Appends the record as it is: the list takes over its data handle and
// cached image. Its index, or -1 (the record then still owns them).
int32_t AjouteCopieObjetPage(PartitionHdl partition, const ObjetPage *objet);
// Appends a copy of object i with its own data, no cached image, moved 20
// right and 20 down; its index, or -1.
int32_t DupliqueObjetPage(PartitionHdl partition, int32_t i);
// Frees object i and closes the gap; the list goes with its last object.
// Nothing for an index out of range.
void SupprimeObjetPage(PartitionHdl partition, int32_t i);
void DisposeObjetsPage(PartitionHdl partition);
// A copy of the list ('dpO2') with copied data and no cached images; null
// when the score has none or memory ran out (*echec then set when given).
Handle DupliqueObjetsPage(PartitionHdl partition, Boolean *echec = nullptr);

// The page-object sub-record of the score block, over the current file.
void EcritObjetsPage(PartitionHdl partition);
// Replaces the score's page objects by those read: 1, or 0 when the data
// end inside the sub-record, a count or length is beyond the bytes left or
// memory runs out; the score then keeps its objects and the data are marked
// as ended.
int32_t LitObjetsPage(PartitionHdl partition);
