// The mouse's part of a note audition: the drag that tunes the note and
// the label that follows the mouse; see the header.
#include "BreEtiquetteAudition.h"
#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreNomsNotes.h"
#include "Accessors.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "Events.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Windows.h"

#include <cstdio>

// The label that follows the mouse while a note is tuned by dragging: a
// frameless, slightly translucent window showing "name/velocity".
enum { kLargeurEtiquette = 50, kHauteurEtiquette = 14, kFenetreSansCadre = 6, kOpaciteEtiquette = 200 };

static char sTexteEtiquette[32];

const char *GetTexteEtiquetteNote(void) { return sTexteEtiquette; }

static void DessineEtiquetteNote(WindowPtr fenetre, int16_t hauteur, int16_t velocite)
{
    char nom[16] = "";
    FormateNomNote(hauteur, 2, -1, nom);
    snprintf(sTexteEtiquette, sizeof sTexteEtiquette, "%s/%d", nom, (int)velocite);
    if (!fenetre)
        return;
    _SetPort(GetWindowPort(fenetre));
    CarboniseEraseRect(&fenetre->port.portRect);
    TextSize(10);
    _MoveTo(2, kHauteurEtiquette - 3);
    TeloUTFDrawString(sTexteEtiquette);
}

static WindowPtr OuvreEtiquetteNote(Point souris)
{
    Point global = souris;
    LocalToGlobal(&global);
    const Rect r = {global.v, global.h, (int16_t)(global.v + kHauteurEtiquette),
                    (int16_t)(global.h + kLargeurEtiquette)};
    WindowPtr fenetre = NewCWindow(nullptr, &r, "", true, kFenetreSansCadre, (WindowPtr)-1, false, 0);
    if (fenetre)
        TeloSetWindowTranslucentRatio(fenetre, kOpaciteEtiquette);
    return fenetre;
}

// The drag that tunes an auditioned note: until the button goes up, the
// note sounds again at each new pitch or velocity and the label shows it.
static void SuitSourisAudition(Instrument *instrument, int16_t hauteur, int32_t duree)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    Point depart;
    GetMouse(&depart);
    WindowPtr etiquette = OuvreEtiquetteNote(depart);
    _SetPort(port);
    int16_t p = hauteur, v = 64;
    DessineEtiquetteNote(etiquette, p, v);
    _SetPort(port);
    while (Button()) {
        Point m;
        GetMouse(&m);
        int16_t np, nv;
        CalculeNoteSouris(hauteur, depart.v, depart.h, m.v, m.h, &np, &nv);
        if (np != p || nv != v) {
            p = np;
            v = nv;
            AuditionneNoteInstrument(instrument, p, v, duree);
            DessineEtiquetteNote(etiquette, p, v);
            _SetPort(port);
        }
        TacheAuditionIdle();
        Delay(1, nullptr);
    }
    TermineNoteAudition();
    if (etiquette)
        DisposeWindow(etiquette);
    _SetPort(port);
    SetCurseur(kCurseurSansPartition);
}

// Auditions heard without the flag follow the mouse from before main runs.
[[maybe_unused]] static const bool sSuiviInstalle = (InstalleSuiviSourisAudition(SuitSourisAudition), true);
