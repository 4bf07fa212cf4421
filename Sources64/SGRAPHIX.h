// Graphic objects of a staff: pictures, images and drawn lines placed on a
// staff ('T141' list, count in the staff). An object owns its data handle
// and its cached image.
#pragma once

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
