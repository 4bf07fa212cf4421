// The application preferences' defaults that need the toolbox (fonts, icon
// folders, the interface language), set by InitPreferences at start-up,
// over the plain values of score/PreferencesGenerales.cpp, and the display
// options the previews set on the staves. Main thread only.
#include "Preferences.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDockSaisie.h"
#include "BreFormat.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "BreLangue.h"
#include "BrePlacementMarques.h"
#include "BreStylesPref.h"
#include "ColorManager.h"
#include "SIMAGES.h"
#include "ThemeState.h"

static const int16_t kDpiMinimum = 10, kDpiDefaut = 72;

// Letter note names for every interface language but French, Italian,
// Spanish and Portuguese.
static Boolean NoteAmericaineParDefaut(void)
{
    const int16_t langue = GetLangueInterface();
    return !(langue == 0 || langue == 2 || langue == 4 || langue == 6);
}

void InitPreferences(void)
{
    InitPreferencesValeurs(&Prefs);
    // The dock's button is a row of its element table.
    ReglagesDockParDefaut();
    Prefs.NoteAmericaine = NoteAmericaineParDefaut();
    if (Prefs.DpiEcran < kDpiMinimum)
        Prefs.DpiEcran = kDpiDefaut;
    InitPreferencesJeuxIcones();
    InitStylePrefs();
    InitMarques();
    Prefs.policeTexteMail = GetPoliceCourier();
}

void InitPreferencesParDefaut(void) { InitPreferences(); }

void RestaureZoomDocument(SDoc *doc)
{
    // A document whose zoom was never kept has nothing to go back to.
    if (!doc || !(doc->zoomSauve > 0.0f))
        return;
    doc->zoomFenetre = doc->zoomSauve;
    MetAJourFenetreDocument(doc, 15);
}

void FixeOptionAffichagePortees(PartitionHdl partition, int32_t valeur)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if (!p)
            continue;
        (*p)->modeAffichageNotesSauve = (*p)->modeAffichageNotes;
        (*p)->modeAffichageNotes = valeur;
    }
}

void RestaureOptionAffichagePortees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if (p)
            (*p)->modeAffichageNotes = (*p)->modeAffichageNotesSauve;
    }
}
