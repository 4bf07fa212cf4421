// The window list until the window manager's list answers for it.
// Main thread only.
#include "BreFenetresProvisoire.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Memory.h"
#include "TimeManager.h"
#include "Windows.h"
#include "Accessors.h"
#include "Dialogs.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#define PROVISOIRE __attribute__((weak))

enum { kNbMaxFenetres = 256 };

static FenetreApp sFenetres[kNbMaxFenetres];
static int16_t sNbFenetres;

// The Window Manager's window of a record: a document's dialog window.
static WindowPtr FenetreDe(const FenetreApp &f)
{
    return f.document && f.document->dialogue ? GetDialogWindow(f.document->dialogue) : nullptr;
}

// The records of windows the Window Manager lists take the places such
// records hold, in its order, front first (a click on a window brings it
// forward there); the records of windowless documents and other windows
// keep their places.
static void SuitOrdreFenetres(void)
{
    int16_t places[kNbMaxFenetres];
    int16_t nbPlaces = 0;
    for (int16_t i = 0; i < sNbFenetres; i++)
        if (FenetreDe(sFenetres[i]))
            places[nbPlaces++] = i;
    if (nbPlaces < 2)
        return;
    static FenetreApp ordonnees[kNbMaxFenetres];
    bool pris[kNbMaxFenetres] = {};
    int16_t n = 0;
    for (WindowPtr w = FrontWindow(); w && n < nbPlaces; w = _GetNextWindow(w))
        for (int16_t k = 0; k < nbPlaces; k++)
            if (!pris[k] && FenetreDe(sFenetres[places[k]]) == w) {
                ordonnees[n++] = sFenetres[places[k]];
                pris[k] = true;
            }
    // Windows the walk did not meet (hidden ones in front) keep their order
    // behind.
    for (int16_t k = 0; k < nbPlaces; k++)
        if (!pris[k])
            ordonnees[n++] = sFenetres[places[k]];
    for (int16_t k = 0; k < nbPlaces; k++)
        sFenetres[places[k]] = ordonnees[k];
}

PROVISOIRE int16_t GetNbFenetres(void)
{
    SuitOrdreFenetres();
    return sNbFenetres;
}

PROVISOIRE FenetreApp *GetFenetre(int16_t i) { return i >= 0 && i < sNbFenetres ? &sFenetres[i] : nullptr; }

PROVISOIRE FenetreApp *GetFenetreAppDocument(SDoc *doc)
{
    for (int16_t i = 0; doc && i < sNbFenetres; i++)
        if (sFenetres[i].document == doc)
            return &sFenetres[i];
    return nullptr;
}

PROVISOIRE FenetreApp *AjouteFenetre(int16_t genre, const char *titre, Boolean visible)
{
    if (sNbFenetres >= kNbMaxFenetres)
        return nullptr;
    memmove(&sFenetres[1], &sFenetres[0], (size_t)sNbFenetres * sizeof sFenetres[0]);
    sNbFenetres++;
    FenetreApp *f = &sFenetres[0];
    memset(f, 0, sizeof *f);
    f->genre = genre;
    f->visible = visible ? 1 : 0;
    snprintf(f->titre, sizeof f->titre, "%s", titre ? titre : "");
    // Windows open cascaded, each 20 pixels further.
    const int16_t d = (int16_t)(20 * (sNbFenetres % 16));
    f->rect.left = (int16_t)(40 + d);
    f->rect.top = (int16_t)(60 + d);
    f->rect.right = (int16_t)(f->rect.left + 640);
    f->rect.bottom = (int16_t)(f->rect.top + 480);
    return f;
}

PROVISOIRE void FermeFenetre(int16_t i)
{
    if (i < 0 || i >= sNbFenetres)
        return;
    if (sFenetres[i].document) {
        FermeFenetreDocument(sFenetres[i].document);
        return;
    }
    memmove(&sFenetres[i], &sFenetres[i + 1], (size_t)(sNbFenetres - i - 1) * sizeof sFenetres[0]);
    sNbFenetres--;
}

PROVISOIRE void RetireFenetreDocument(SDoc *doc)
{
    for (int16_t i = 0; doc && i < sNbFenetres; i++)
        if (sFenetres[i].document == doc) {
            memmove(&sFenetres[i], &sFenetres[i + 1], (size_t)(sNbFenetres - i - 1) * sizeof sFenetres[0]);
            sNbFenetres--;
            return;
        }
}

PROVISOIRE void AmeneFenetreDevant(int16_t i)
{
    if (i < 0 || i >= sNbFenetres)
        return;
    // A window of the Window Manager comes forward there, and the list
    // follows; a windowless record moves to the front of the list.
    if (WindowPtr w = FenetreDe(sFenetres[i])) {
        SelectWindow(w);
        return;
    }
    if (i == 0)
        return;
    FenetreApp devant = sFenetres[i];
    memmove(&sFenetres[1], &sFenetres[0], (size_t)i * sizeof sFenetres[0]);
    sFenetres[0] = devant;
}

PROVISOIRE void MontreFenetreDocument(SDoc *doc, Boolean visible)
{
    FenetreApp *f = GetFenetreAppDocument(doc);
    if (f)
        f->visible = visible ? 1 : 0;
    WindowPtr w = GetFenetreDocument(doc);
    if (w && visible)
        _ShowWindow(w);
    else if (w)
        HideWindow(w);
}

PROVISOIRE void RemplaceDocumentFenetre(SDoc *ancien, SDoc *nouveau)
{
    if (FenetreApp *f = GetFenetreAppDocument(ancien))
        f->document = nouveau;
}
