// Stand-in idle task of the viewer: the hover help, the playing viewer's
// page following, and the tracking callback of a press while the button
// is held.
#include "PlugInEvenements.h"

#include "CursorMouse.h"
#include "PlugInCurseur.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "QuickDraw.h"

void PlugInTacheIdle(EtatPlugIn *etat)
{
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    if (etat->suivi) {
        void (*suivi)(EtatPlugIn *, Boolean) = etat->suivi;
        const Boolean enfonce = Button();
        if (!enfonce)
            etat->suivi = nullptr;
        suivi(etat, enfonce);
    } else if (PlugInGetJoue() == etat) {
        PlugInSuitLecturePage(etat);
    }
    if (!etat->aideSurvolCoupee)
        PlugInAideSurvol(etat);
    if (sauve)
        _SetPort(sauve);
}
