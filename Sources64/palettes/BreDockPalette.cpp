// The dock's window beside the palettes.
#include "BreDockPalette.h"

#include "BrePreferences.h"
#include "CompatAccessors.h"
#include "Preferences.h"
#include "Windows.h"

namespace {

// Hides and shows the dock window, reports the thickness it takes while visible, and keeps its
// edge and thickness in Prefs. The window is looked up again at each call and is null outside dock
// mode, so hiding and showing then do nothing and the thickness is 0.
WindowPtr FenetreDock(void)
{
    if (!GetModeDock())
        return nullptr;
    DefinitionDock *d = GetDefinitionDockAffichee();
    return d ? d->fenetre : nullptr;
}

} // namespace

void CacheFenetreDock(void)
{
    if (WindowPtr w = FenetreDock())
        if (CarboniseIsWindowVisible(w))
            HideWindow(w);
}

void MontreFenetreDock(void)
{
    if (WindowPtr w = FenetreDock())
        if (!CarboniseIsWindowVisible(w))
            _ShowWindow(w);
}

int32_t GetEpaisseurDockVisible(void)
{
    WindowPtr w = FenetreDock();
    ObjetDock *dock = GetObjetDock();
    return w && dock && CarboniseIsWindowVisible(w) ? dock->epaisseur : 0;
}

void SetPositionDock(int32_t cote, int32_t taille)
{
    // Zero is a valid edge but not a valid thickness, hence the two different tests.
    if (cote >= 0)
        Prefs.DockPosition = (int16_t)cote;
    if (taille > 0)
        Prefs.DockHeight = (int16_t)taille;
    SauvePreferences();
}

void GetPositionDock(int32_t *cote, int32_t *taille)
{
    if (cote)
        *cote = Prefs.DockPosition;
    if (taille)
        *taille = Prefs.DockHeight;
}
