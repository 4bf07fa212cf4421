// Stand-ins for the dock's live preview (see ApercuDockProvisoire.h).
#include "ApercuDockProvisoire.h"

#include "Preferences.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

// One record shared by all the calls below; counts add up over successive previews until the
// journal is erased.
JournalApercuDock sJournal;

void Note(const Rect *rect)
{
    // A null rectangle leaves the previous one in place, though the caller's count still rises.
    if (rect)
        sJournal.dernierRect = *rect;
}

} // namespace

PROVISOIRE void OuvreApercuDock(WindowPtr, const Rect *rect)
{
    sJournal.ouvertures++;
    sJournal.ouvert = true;
    Note(rect);
    // Kept apart from dernierRect, which later calls overwrite.
    if (rect)
        sJournal.rectOuverture = *rect;
}

PROVISOIRE void DessineApercuDock(const Rect *rect)
{
    sJournal.dessins++;
    Note(rect);
}

PROVISOIRE void DessineBoutonApercuDock(const Rect *rect)
{
    sJournal.boutons++;
    Note(rect);
}

PROVISOIRE void ChoisitElementApercuDock(const Rect *rect, Point)
{
    sJournal.choix++;
    Note(rect);
}

PROVISOIRE void SurvoleApercuDock(const Rect *rect, Point)
{
    sJournal.survols++;
    Note(rect);
}

PROVISOIRE void FermeApercuDock(void)
{
    sJournal.fermetures++;
    // Only the open flag drops; the counts and both rectangles stay readable after closing.
    sJournal.ouvert = false;
}

// The defaults the preferences start with, the dock button at its sixth
// image.
PROVISOIRE void ReglagesDockParDefaut(void)
{
    sJournal.defauts++;
    Prefs.DockButton = 6;
    Prefs.DockAnimKind = 2;
    Prefs.DockPosition = 0;
    Prefs.DockSaturation = 0.4f;
    Prefs.DockGroupLightness = 0.5f;
    Prefs.DockHeight = 137;
    Prefs.DockAnimOpacity = 0.4f;
    Prefs.DockAnimSpeed = 1.0f;
}

// The pointer is to the live record, so its contents change with later calls.
const JournalApercuDock *GetJournalApercuDock(void) { return &sJournal; }

// Also clears the open flag, even between an opening and its closing.
void EffaceJournalApercuDock(void) { memset(&sJournal, 0, sizeof sJournal); }
