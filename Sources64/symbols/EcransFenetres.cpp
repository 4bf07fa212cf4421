// Usable screen areas and the fitting of windows into them.
#include "EcransFenetres.h"

#include "BreDockSaisie.h"
#include "BreSortieNum.h"
#include "BreStyles.h"
#include "BreVoix.h"
#include "CompatAccessors.h"
#include "BrePaletteStyleTexte.h"
#include "ExtendedTEDraw.h"
#include "GDevices.h"
#include "Memory.h"
#include "PhysicalWindows.h"
#include "Shapes.h"
#include "TextState.h"
#include "EventWait.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Works out how much of a screen windows may use, and moves or shrinks window rectangles to fit
// it. The lookups by device and by rectangle start from a full screen rectangle and take the menu
// bar, the dock and the palettes off it in place. The fitting adds the window's frame margins,
// settles each axis separately in AjusteAxe, then takes the margins off again. A separate part
// draws a small memory and voices readout and remembers its last text, so that an unchanged one is
// not drawn again.
static void RetireDockEtPalettes(Rect *r)
{
    TeloAdjustWindowAreaFromDock(r);
    AjusteRectPourDocks(r);
}

static void ZoneDevice(GDHandle device, Rect *r)
{
    *r = (*device)->gdRect;
    r->top = (int16_t)(r->top + MBarHeight);
    RetireDockEtPalettes(r);
}

// Without a main device the platform's own rectangle goes through the same two steps, so the
// caller gets an area either way.
static void ZonePrincipale(Rect *r)
{
    GDHandle principal = GetMainDevice();
    if (principal && *principal) {
        ZoneDevice(principal, r);
    } else {
        TeloGetMainDeviceRect(r);
        r->top = (int16_t)(r->top + MBarHeight);
        RetireDockEtPalettes(r);
    }
}

// The first device in list order that meets the rectangle wins, even if a later one holds more of
// it; GetRectEcranFenetre goes by the largest share instead.
Boolean GetRectEcranDeRect(const Rect *rect, Rect *ecran)
{
    GDHandle principal = GetMainDevice();
    for (GDHandle d = GetDeviceList(); d && *d; d = GetNextDevice(d)) {
        Rect commun;
        if (!SectRect(&(*d)->gdRect, rect, &commun))
            continue;
        *ecran = (*d)->gdRect;
        // Only the main screen carries the menu bar.
        if (d == principal)
            ecran->top = (int16_t)(ecran->top + MBarHeight);
        RetireDockEtPalettes(ecran);
        return true;
    }
    ZonePrincipale(ecran);
    return false;
}

// No palette bar is anchored to a screen edge: the dock is all that the
// screen's area loses, with or without the palettes.
Boolean GetRectEcranDeRectSansPalettes(const Rect *rect, Rect *ecran) { return GetRectEcranDeRect(rect, ecran); }

// One visible part is enough. A rectangle wholly under the main menu bar meets its device but not
// the usable area, so the answer is false.
Boolean RectDansEcran(const Rect *rect)
{
    Rect ecran, commun;
    GetRectEcranDeRect(rect, &ecran);
    return SectRect(rect, &ecran, &commun);
}

Boolean PtDansEcran(Point pt)
{
    Rect r;
    // The point becomes a square of one pixel, because SectRect answers false for an empty
    // rectangle.
    _SetRect(&r, pt.h, pt.v, (int16_t)(pt.h + 1), (int16_t)(pt.v + 1));
    return RectDansEcran(&r);
}

void GetRectEcranPrincipal(Rect *rect) { ZonePrincipale(rect); }

void GetRectEcranPrincipalPlateforme(Rect *rect)
{
    TeloGetMainDeviceRect(rect);
    RetireDockEtPalettes(rect);
}

void GetRectEcranFenetre(WindowPtr fenetre, Rect *rect)
{
    // Stays null without a window, or when GetMaxDevice finds no device; both cases end on the
    // main screen.
    GDHandle device = nullptr;
    if (fenetre) {
        Rect structure;
        CarboniseGetWindowStructRect(fenetre, &structure);
        device = GetMaxDevice(&structure);
    }
    if (device && *device)
        ZoneDevice(device, rect);
    else
        ZonePrincipale(rect);
}

void GetRectEcranDialogue(DialogPtr dialogue, Rect *rect)
{
    GetRectEcranFenetre(dialogue ? GetDialogWindow(dialogue) : nullptr, rect);
}

int16_t GetRectTousEcrans(Rect *rect)
{
    Boolean premier = true;
    _SetRect(rect, 0, 0, 0, 0);
    for (GDHandle d = GetDeviceList(); d && *d; d = GetNextDevice(d)) {
        // The first device is copied, not united, so the zero rectangle set above never enters the
        // union; it is the result only when the device list is empty.
        if (premier)
            *rect = (*d)->gdRect;
        else
            _UnionRect(rect, &(*d)->gdRect, rect);
        premier = false;
    }
    return 0;
}

static Rect Agrandi(const Rect &r, const Rect &marges)
{
    Rect o;
    o.top = (int16_t)(r.top - marges.top);
    o.left = (int16_t)(r.left - marges.left);
    o.bottom = (int16_t)(r.bottom + marges.bottom);
    o.right = (int16_t)(r.right + marges.right);
    return o;
}

// One axis of the fitting: debut/fin are the window's edges, the limit's
// edges bas/haut, minimum the least size or -1.
static void AjusteAxe(int32_t *debut, int32_t *fin, int32_t limiteDebut, int32_t limiteFin, int32_t minimum)
{
    // A window that starts too early slides in whole and keeps its size; only then is its far edge
    // tested.
    if (*debut < limiteDebut) {
        *fin += limiteDebut - *debut;
        *debut = limiteDebut;
    }
    if (*fin <= limiteFin)
        return;
    // With a limit of 0 to 100 and a minimum of 50, a window at 60 to 130 has just 40 left, so it
    // becomes 60 to 110 and then moves to 50 to 100. With a minimum of 30 it would stay at 60 and
    // end at 100.
    if (minimum >= 0) {
        if (limiteFin - *debut >= minimum) {
            *fin = limiteFin;
            return;
        }
        *fin = *debut + minimum;
    }
    // Moving in never crosses the limit's first edge.
    const int32_t d = std::min(*fin - limiteFin, *debut - limiteDebut);
    *debut -= d;
    *fin -= d;
}

void AjusteRectFenetreLimite(WindowPtr fenetre, Rect *rect, const Rect *limite, const Rect *minimum)
{
    if (!rect || !limite)
        return;
    Rect marges = {0, 0, 0, 0};
    if (fenetre)
        CarboniseGetWindowMargins(fenetre, &marges);
    // The limit applies to the frame, not the content. With a top margin of 22, a content top of
    // 10 and a limit top of 40, the frame goes from -12 to 40 and the content top comes back as
    // 62.
    const Rect o = Agrandi(*rect, marges);
    // -1 turns shrinking off in AjusteAxe, so without a minimum the window can only move.
    int32_t largeurMin = -1, hauteurMin = -1;
    if (minimum) {
        const Rect m = Agrandi(*minimum, marges);
        largeurMin = m.right;
        hauteurMin = m.bottom;
    }
    int32_t gauche = o.left, droite = o.right, haut = o.top, bas = o.bottom;
    AjusteAxe(&gauche, &droite, limite->left, limite->right, largeurMin);
    AjusteAxe(&haut, &bas, limite->top, limite->bottom, hauteurMin);
    rect->left = (int16_t)(gauche + marges.left);
    rect->right = (int16_t)(droite - marges.right);
    rect->top = (int16_t)(haut + marges.top);
    rect->bottom = (int16_t)(bas - marges.bottom);
}

void AjusteRectFenetreEcran(DialogPtr dialogue, Rect *rect, const Rect *minimum)
{
    if (!rect)
        return;
    Rect limite;
    // The screen is the one the proposed rectangle meets, not the one the window is on now.
    GetRectEcranDeRect(rect, &limite);
    AjusteRectFenetreLimite(dialogue ? GetDialogWindow(dialogue) : nullptr, rect, &limite, minimum);
}

// The diagnostics overlay ----------------------------------------------------

static Boolean sDiagnostic;
static char sTexteDiagnostic[96];

void SetDiagnosticMemoire(Boolean actif) { sDiagnostic = actif; }

const char *GetTexteDiagnosticMemoire(void) { return sTexteDiagnostic; }

void AfficheDiagnosticMemoire(void)
{
    if (!sDiagnostic)
        return;
    Size total = 0, contigu = 0;
    PurgeSpace(&total, &contigu);
    const VoixNumerique *voix = GetPoolVoix();
    const int32_t nbVoix = voix ? GetNbVoixPool() : 0;
    int32_t actives = 0;
    for (int32_t i = 0; i < nbVoix; i++)
        if (voix[i].EtatVoix != kVoixLibre)
            actives++;
    char texte[sizeof sTexteDiagnostic];
    snprintf(texte, sizeof texte, "Tot : %d Diff : %d (Voix : %d/%d)", (int)total, (int)total, (int)actives,
             (int)nbVoix);
    // Both arrays have the same size, so the whole buffer can be compared and copied without a
    // length.
    if (!strcmp(texte, sTexteDiagnostic))
        return;
    memcpy(sTexteDiagnostic, texte, sizeof texte);
    GrafPtr avant;
    GetPort(&avant);
    // A port of its own keeps the font, size and face set below out of the caller's port.
    GrafPtr port = CreateNewPort();
    if (!port)
        return;
    _SetPort(port);
    Rect ecran;
    GetRectTousEcrans(&ecran);
    Rect zone;
    _SetRect(&zone, (int16_t)(ecran.right - 300), 20, ecran.right, 32);
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(0);
    EraseRect(&zone);
    TextBox(texte, (int32_t)strlen(texte), &zone, 0);
    _FrameRect(&zone);
    DisposePort(port);
    _SetPort(avant);
}
