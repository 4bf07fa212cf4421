// The video tutorial catalogue: the table of languages, sections and
// tutorials read from the index page "tutorials.htm" of the user's Video
// folder, with the state the user built up (downloaded, seen, opened),
// which "Tutorials.cfg" in the settings folder keeps between runs. One
// catalogue at a time; main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

enum {
    kEntreeLangueVideo = 0,
    kEntreeSectionVideo = 1,
    kEntreeTutorielVideo = 2,
    kNbLanguesVideo = 9,
    kNiveauMaxVideo = 4
};

#define kFichierIndexVideo "tutorials.htm"
#define kFichierEtatVideo "Tutorials.cfg"
#define kMotFinIndexVideo "$FIN:"

struct EntreeTutorielVideo {
    int32_t genre;
    int16_t langue;
    uint8_t ouvert;
    int16_t duree; // minutes
    int16_t niveau;
    uint8_t telecharge;
    uint8_t vu;
    uint8_t liste;
    char reference[32];
    char serveur[128];
    char fichier[64];
    char titre[512];
};

// Reads "tutorials.htm" anew (the current folder is kept) and applies
// "Tutorials.cfg": 1 when the page was read, 0 when it is missing or holds
// no "$FIN:" (the catalogue is then empty).
int32_t ChargeCatalogueVideo(void);
// The catalogue built from the text of an index page, as the page reader
// gives it (tags dropped, entities decoded); the settings are not read.
void ConstruitCatalogueVideo(const char *texte);
void LibereCatalogueVideo(void);
Boolean EstCatalogueVideoCharge(void);
// Writes "Tutorials.cfg"; false when it could not be written.
Boolean SauveEtatVideo(void);
// Reads "Tutorials.cfg" into the filters, the saved area and the flags.
void LitEtatVideo(void);
int32_t NombreEntreesVideo(void);
// The entry at index (pointer into the table: valid until it changes), or
// null outside it.
EntreeTutorielVideo *EntreeVideo(int32_t index);
// Makes the language folder of the entry's language current, creating it
// in the Video folder when missing.
Boolean FixeDossierLangueVideo(int32_t index);
// The folder name of a language number; "" for others.
const char *NomDossierLangueVideo(int16_t langue);

// The filters shared with the window, and the window's saved area.
extern uint8_t gVideoMultiLangue;
extern uint8_t gVideoSeulementNonVus;
extern Rect gVideoAire;
