// The viewer's transport: stopping the viewer that plays.
#include "PlugInTransport.h"

#include "BreDocument.h"
#include "BrePlayKit.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"

Boolean PlugInArrete(EtatPlugIn *etat, Boolean arreteLecteur)
{
    Boolean arrete = false;
    SDoc *doc = etat->document;
    if (doc && EstDocumentJoue(doc)) {
        arrete = true;
        if (arreteLecteur)
            StopLecture(true, false);
        PlugInEffaceCurseur(etat);
        PlugInValideAffichage();
        etat->dernierBouton = 0;
    }
    PlugInRelacheDocument(etat);
    etat->positionPause = 0;
    if (PlugInGetJoue() == etat)
        PlugInSetJoue(nullptr);
    return arrete;
}
