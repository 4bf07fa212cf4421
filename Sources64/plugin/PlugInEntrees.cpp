// The viewer's entry points and the host services' fixed answers.
#include "PlugInEntrees.h"

#include "PlugInEtat.h"

int16_t PlugInDroiteFenetre(const EtatPlugIn *etat) { return etat->fenetreHote ? etat->fenetreHote->droite : 0; }

int16_t PlugInBasFenetre(const EtatPlugIn *etat) { return etat->fenetreHote ? etat->fenetreHote->bas : 0; }
