// The viewer's document: the cached copy of the embedded file read into a
// document record by the reader its extension names (native, MusicXML,
// MIDI, ABC with its tunes as items, album archives with theirs), laid out
// in page view at printer resolution, its permissions and figures taken
// into the viewer state; and its release. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct ReglagePagePlugIn;
struct SDoc;

enum {
    kDialogueDocumentPlugIn = 303,
    kResolutionPlugIn = 300,
    kGenreDocumentPermis = 3     // a native document of this kind keeps save, transpose and tempo
};

Boolean PlugInLoadDoc(EtatPlugIn *etat);
void PlugInDisposeDoc(EtatPlugIn *etat);
Boolean PlugInAssureDocument(EtatPlugIn *etat);
void PlugInRelacheDocument(EtatPlugIn *etat);
void PlugInCopieTempoMaps(EtatPlugIn *etat);
Boolean PlugInADesParoles(EtatPlugIn *etat);
int32_t PlugInTempsEnMs(EtatPlugIn *etat, int32_t ticks);
int32_t PlugInTempsJoue(EtatPlugIn *etat);

// Tune `index` (0-based) of the ABC file open as the current file into the
// document, which gets a new score; false when there is no such tune.
Boolean PlugInChargeABC(SDoc *doc, int32_t index);

// The steps of a load a host or a test may run on their own.
// A page setup under 300 dpi raised to 300, its rectangle scaled.
void PlugInReglagePageHauteResolution(ReglagePagePlugIn *reglage);
// The save, transpose and tempo permissions of the document just read.
void PlugInPermissionsDocument(EtatPlugIn *etat, SDoc *doc, Boolean audio, int32_t origine);
// The copies of the score's bar table and, when it differs from the
// notated order, of its playing order, into the viewer state.
void PlugInCopieTablesPartition(EtatPlugIn *etat);
// Frees the viewer's copies of the bar table, playing order and tempo maps.
void PlugInLibereCopiesPartition(EtatPlugIn *etat);
// Frees the item list of a multi-item file.
void PlugInLibereItems(EtatPlugIn *etat);
// The words of a document's link text: key=on, key=off, fo=N, no=N.
void PlugInLitParametresLien(EtatPlugIn *etat, const char *texte);
