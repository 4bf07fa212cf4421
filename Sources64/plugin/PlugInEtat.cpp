// The viewer state and its defaults. The record is static and never freed;
// clearing it drops what it pointed to without freeing, so the modules that
// made its handles free them first.
#include "PlugInEtat.h"

#include "PlugInSkins.h"

#include <cstdio>
#include <cstring>

static EtatPlugIn sEtat;

// The process-wide defaults of the keyboard's octaves.
static const int16_t kPremiereOctaveDefaut = 2;
static const int16_t kNbOctavesDefaut = 8;

EtatPlugIn *GetEtatPlugIn(void) { return &sEtat; }

// The default colour table lives with the skins: the same text colours.
void PlugInCouleursDefaut(EtatPlugIn *etat) { PlugInInitCouleurs(etat); }

void PlugInValeursDefaut(EtatPlugIn *etat, void *instanceHote)
{
    etat->marque = (uint32_t)kMarqueEtatPlugIn;
    etat->instanceHote = instanceHote;
    etat->commandeLecture = 1;
    etat->commandePause = 1;
    etat->commandeStop = etat->commandeVolume = etat->commandeAvance = etat->commandeRecul = 1;
    // A browser host names its language through create; none does here.
    etat->langue = 0;
    etat->boutonInfos = 1;
    etat->titreReglage = etat->titreMontre = 1;
    etat->menuReglage = etat->menuMontre = 1;
    etat->barreTempsReglage = etat->barreTempsMontree = 1;
    etat->partitionReglage = etat->partitionMontree = 1;
    etat->afficheDuree = 1;
    etat->afficheTemps = 1;
    etat->infosDocument = 1;
    etat->afficheTaille = 1;
    etat->hauteurTitreReglage = etat->hauteurTitre = 20;
    etat->tailleTitreReglage = etat->tailleTitre = 12;
    etat->nomsNotes[0] = etat->nomsNotes[1] = 1;
    etat->echelleParoles = 1.2f;
    etat->styleBarreReglage = etat->styleBarre = kStylesBarreIconesOmbrees;
    etat->antialiasing = 1;
    etat->qualite = 2;
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "src=");
    etat->page = 1;
    etat->garderProportions = 1;
    etat->boutonPleinEcran = 1;
    etat->zoom = 1.0f;
    etat->margePapier = 16;
    etat->vuesPermises = 1;
    etat->vueReglee = -1;
    etat->afficheMetronome = 1;
    etat->mesuresDecompte = 2;
    etat->largeurListe = kLargeurListeItemsPlugIn;
    etat->modeSequence = kModeSequencePlugInDefaut;
    etat->deuxPagesPermises = 1;
    etat->rotationCachee = 1;
    etat->premiereMesureSelection = etat->derniereMesureSelection = -1;
    PlugInCouleursDefaut(etat);
    etat->clavier.filtrePortees = 0xFFFF;
    etat->clavier.premiereOctave = kPremiereOctaveDefaut;
    etat->clavier.nbOctaves = kNbOctavesDefaut;
    memset(etat->clavier.touches, 0, sizeof etat->clavier.touches);
}

void PlugInEffaceEtat(EtatPlugIn *etat, void *instanceHote)
{
    memset(etat, 0, sizeof *etat);
    PlugInValeursDefaut(etat, instanceHote);
}
