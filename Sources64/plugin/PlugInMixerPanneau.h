// The viewer's mixer panel: a floating panel over the score area with one
// 28-pixel row per shown mixer entry (level meters, name, volume and pan
// bar, mute icon), its title strip, OK button, scroll arrows, reset icon,
// all-staves switch and grow box; its layout, drawing, clicks and drags.
// One panel for the process. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct EntreeMixer;

enum {
    kHauteurLigneMixer = 28,
    kLargeurMixerMax = 200,
    kLargeurMixerMin = 112,
    kHauteurMixerMin = 116,
    kIconeMixerRetour = 3000,
    kIconeMixerInchange = 3004,
    kIconeMixerHaut = 3010,
    kIconeMixerBas = 3011
};

struct PanneauMixer {
    Rect panneau;
    Rect ok;
    int32_t premiereLigne;
    int32_t nbLignes;
    int16_t largeurUtilisateur, hauteurUtilisateur;
    int16_t decalageH, decalageV;
    Point ancre;
    uint8_t muetPeint;
};
PanneauMixer *PlugInGetPanneauMixer(void);

// A colour icon of the viewer's resources at its own size, its top-left
// corner at (h, v); nothing when the icon is missing.
void PlugInDessineIconeEn(int16_t icone, int16_t h, int16_t v);

// Row i's rectangle, and its level bar.
void PlugInRectLigneMixer(int32_t i, Rect *r);
void PlugInRectBarreMixer(const Rect *ligne, Rect *r);

void PlugInPlaceMixer(EtatPlugIn *etat);
void PlugInDessineMixer(EtatPlugIn *etat);
void PlugInDessineLigneMixer(EtatPlugIn *etat, EntreeMixer *entree, const Rect *ligne);
void PlugInDessineVuMetre(EtatPlugIn *etat, EntreeMixer *entree);
void PlugInMetAJourVuMetres(EtatPlugIn *etat);
// One meter at a level of 0 to 200 (green), filled from the bottom; a level
// above 200 fills it whole in red.
void PlugInDessineNiveauMetre(const Rect *metre, int16_t niveau);
int32_t PlugInOuvreMixer(EtatPlugIn *etat);
int32_t PlugInBasculeMixer(EtatPlugIn *etat);
void PlugInRafraichitMixer(EtatPlugIn *etat);
void PlugInReplaceMixer(EtatPlugIn *etat);
void PlugInGetRectMixer(EtatPlugIn *etat, Rect *r);

// A press in the panel (local coordinates): true when the panel took it.
Boolean PlugClickMixer(EtatPlugIn *etat, Point pt);
void PlugInSuitDeplacementMixer(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitTailleMixer(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitPanoramique(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitVolume(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitMuet(EtatPlugIn *etat, Boolean enfonce);
// The pan (0..128) and the volume (0..127) of a point over a bar from
// `gauche` to `droite`; a bar of 8 pixels or less, too narrow to divide
// by, gives back the value it had.
uint16_t PlugInPanDuPoint(int16_t h, int16_t gauche, int16_t droite, uint16_t ancien);
uint16_t PlugInVolumeDuPoint(int16_t h, int16_t gauche, int16_t droite, uint16_t ancien);
