// The singer's two resource files in the singer data folder
// "Cantolin/Data/": the singer file "Cantolin.rsr" (its version, its
// pictures) and the language file of the current interface language (the
// singer's strings, STR# 10004, and its texts). Both are shared through one
// use count: each user opens them once and releases them once; they are
// open exactly while the count is above 0. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>
#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kListeChainesCantolin = 10004,
    kVersionMinCantolin = 800,
    kIconeChanteur = 20000,
    kTexteInfoCantolin = 10000,
    kEntreeLangueCantolin = 7,
    // String 15: the warning of resources older than the program needs
    // (printf-style, the version needed as its argument).
    kChaineVersionCantolin = 15,
    // Strings 20 to 24: the singer's pop-up menu (sings, edit the picture,
    // choose a picture, voice settings, lyrics).
    kChaineMenuChanteur = 20
};

// Opens both files, or counts one more user when they are open; true when
// they are open (the caller then releases them once). Unless quiet, a
// missing or too old file is reported as a serious error. The current
// resource file is kept.
Boolean OuvreRessourcesCantolin(Boolean silencieux);
// Releases one user; the last one closes both files. Nothing at count 0.
void FermeRessourcesCantolin(void);
// String n of the singer's strings in UTF-8; the empty text when the files
// cannot be opened. The text lives until the next call.
const char *GetChaineCantolin(int16_t n);
// After an interface-language change: while the files are open, both are
// opened again for the new language, the use count kept, and the singing
// palette's stage redrawn.
void RouvreRessourcesCantolin(void);
// The short version text of the singer file ('vers' 2), empty when it is
// missing; without the files reported, the buffer left empty.
void GetVersionCantolin(char *tampon, size_t taille);
// Gives the staff's voice record the singer's picture (colour icon 20000)
// when it was never loaded; without the icon the picture stays unloaded.
void ChargeIconeChanteur(PorteeHdl portee);

// Colour icon id of the singer file as a width x height indexed picture:
// 256 palette entries of red, green, blue, used (only for the indexes that
// occur; index 0 is where the icon's mask is off) and the indexes row by
// row. False when the files or the icon are missing or its size differs.
Boolean ChargeIconeIndexeeCantolin(int16_t id, int16_t largeur, int16_t hauteur, uint8_t *palette, uint8_t *pixels);
// Colour icon id of the singer file drawn in r; false without it.
Boolean DessineIconeCantolin(int16_t id, const Rect *r);
// Text resource id of the language file as a new handle of its UTF-8
// bytes; null when missing.
Handle GetTexteCantolin(int16_t id);
// The singer file's reference while the files are open, else 0.
int16_t GetRefRessourcesCantolin(void);
// The language file's reference (the singer's strings and texts) while the
// files are open, else 0.
int16_t GetRefLangueCantolin(void);
// The number of users holding the files open.
int16_t GetNbUtilisationsCantolin(void);
