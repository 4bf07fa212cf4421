// The set-up the viewer's drawing tests share: one viewer instance over a
// rectangle, its title, menu and time bar hidden, drawing into an offscreen
// of the rectangle's size made the current port.
#pragma once

#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "Offscreen.h"
#include "PlugInEtat.h"
#include "QuickDraw.h"

inline GrafPort *OuvreVuePlugInHorsEcran(int16_t largeur, int16_t hauteur)
{
    StartPixelTests();
    PlugInCreeInstance(nullptr);
    EtatPlugIn *etat = GetEtatPlugIn();
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
    Rect r = {0, 0, hauteur, largeur};
    PlugInSetRect(&r);
    GrafPort *port = NewOffscreen(largeur, hauteur);
    _SetPort(port);
    return port;
}

// Undoes it: the play hook, document and play tracking let go (the test
// owns the document), the port closed and the instance disposed.
inline void FermeVuePlugInHorsEcran(GrafPort *port)
{
    EtatPlugIn *etat = GetEtatPlugIn();
    PlugInSetJoue(nullptr);
    etat->document = nullptr;
    etat->suivi = nullptr;
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    PlugInDisposeFenetre();
}
