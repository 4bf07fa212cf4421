// The viewer's toolbar model and its header bands: 32 command slots whose
// enabled, present and state flags and badges are recomputed from the
// viewer state, the button size and rows by bar style, the heights of the
// title band, toolbar and time bar that every other region derives from,
// the fitting of the bands into a small window, and hit-testing. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

// The commands, in slot order.
enum {
    kCmdInfo = 0, kCmdJoue, kCmdRecul, kCmdAvance, kCmdPause, kCmdStop, kCmdVolume, kCmdMixer, kCmdDeuxPages,
    kCmdGrosNumeros, kCmdLineaire, kCmdTempo, kCmdMetronome, kCmdFormatPage, kCmdImprime, kCmdPagePrecedente,
    kCmdPageSuivante, kCmdZoom, kCmdTransposeBas, kCmdTransposeHaut, kCmdTranspositionJouee, kCmdSauve,
    kCmdAPropos, kCmdChant, kCmdParoles, kCmdCourrier, kCmdPleinEcran, kCmdVuePrecedente, kCmdVueSeule,
    kCmdVueSuivante, kCmdRotation, kCmdClavier
};

int16_t PlugInHauteurTitre(EtatPlugIn *etat);
int16_t PlugInHauteurBoutons(EtatPlugIn *etat);
int16_t PlugInHauteurBarreTemps(EtatPlugIn *etat);
int16_t PlugInHauteurEntete(EtatPlugIn *etat);
Boolean PlugInRectBoutons(EtatPlugIn *etat, Rect *r);
void PlugInRectBouton(EtatPlugIn *etat, int16_t position, Rect *r);
// The command under the point (-1 none); *etatBouton (when given) its state.
int16_t PlugInTrouveBouton(EtatPlugIn *etat, Point pt, Boolean accepteInactif, uint8_t *etatBouton);
void PlugInMajBoutons(EtatPlugIn *etat);
// The slot rules alone, then the layout alone (PlugInMajBoutons runs both).
void PlugInReglesBoutons(EtatPlugIn *etat);
void PlugInDispositionBoutons(EtatPlugIn *etat);
void PlugInDisposeBoutons(EtatPlugIn *etat);
void PlugInAdapteBandes(EtatPlugIn *etat, int16_t largeur, int16_t hauteur);
// Present slots.
int16_t PlugInNbBoutonsPresents(EtatPlugIn *etat);
