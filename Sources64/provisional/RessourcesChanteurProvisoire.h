// The singer files, until the singers are built. Without them the singing
// palette shows its "not installed" look. A small built-in set of test
// singers stands in for them when a test asks (ActiveChanteursEssai) or the
// environment sets BREVANO_CHANTEURS_ESSAI to 1: the files then "open", each
// singer's picture is a built-in figure and the pop-up menu's texts are
// built in. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;

// One use of the singer files; false when they cannot be opened (quiet:
// no message).
Boolean OuvreRessourcesChanteur(Boolean silencieux);
void LibereRessourcesChanteur(void);
// The test singers on or off (for tests; the environment variable is read
// when this was never called).
void ActiveChanteursEssai(Boolean actif);
// The singer files' version text.
const char *GetVersionCantolin(void);
// The resource file of the singers' colour icons (20000 to 20400); -1 when
// there is none.
int16_t GetRefRessourcesChanteur(void);
// Text n (1 to 5) of the singer's pop-up menu: sings, edit the picture,
// choose a picture, voice settings, lyrics.
const char *GetTexteMenuChanteur(int16_t n);

// The singer's picture in the staff's voice record: 32 x 64 indexes and
// their palette of 256 entries (red, green, blue, used). Null without a
// voice record.
uint8_t *GetPixelsImageChanteur(PorteeHdl portee);
uint8_t *GetPaletteImageChanteur(PorteeHdl portee);
// Gives the staff its built-in figure when its picture was never loaded
// (the loaded mark is then 64); false without a voice record.
Boolean ChargeImageChanteur(PorteeHdl portee);
// A built-in figure (variant n) into a picture.
void ImageChanteurEssai(int16_t n, uint8_t *palette, uint8_t *pixels);
// The label rectangle last placed for the singer, kept in its voice record.
void SetRectEtiquetteChanteur(PorteeHdl portee, const Rect *r);
// The label rectangle last stored; empty without a voice record.
Rect GetRectEtiquetteChanteur(PorteeHdl portee);
// A colour icon of the singer files as a width x height indexed picture;
// false until the singer files exist.
Boolean ChargeImageIndexeeIcone(int16_t id, int16_t largeur, int16_t hauteur, uint8_t *palette, uint8_t *pixels);
// Colour icon id of the singer files drawn in r (16 x 16): the test
// singers have the two phases of the singing note, 10044 (lit) and 10045
// (dim); false for any other icon or without singer files.
Boolean DessineIconeChanteur(int16_t id, const Rect *r);
// Text resource id of the singer files as a new handle of its bytes
// (UTF-8), null when missing: the test singers have text 10000, the
// information text, in "ctinfo.txt" of the installation's resource folder.
Handle GetTexteChanteur(int16_t id);
// The staff's fasola option (0: none; else the staff sings the names of
// its notes' degrees), until the staff record holds it: kept beside the
// staff for the session, not saved with the score.
uint16_t GetOptionFaSoLaPortee(PorteeHdl portee);
void SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option);
struct SDoc;
// The test singers' rendering, standing in for the singer's task while a
// document plays: each sung staff of the played score is ready at once
// (no longer stale) and the progress record runs a little ahead of the
// play position until it reaches the end. Only for the test singers of
// the environment variable; nothing while nothing plays.
void TacheRenduChanteursEssai(SDoc *doc);
