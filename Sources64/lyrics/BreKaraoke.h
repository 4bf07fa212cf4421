// Karaoke timing: the syllable of a staff's lyrics sung at a played time,
// and the played time of a character of the lyrics. Offsets count bytes of
// the whole lyrics text as ConstruitTexteParoles assembles it for display
// (hyphens, bracket tags and dollar fields left out), over the index it
// fills. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The offset of the syllable sung at played time t and its length in
// bytes; -1 (length 0) when nothing is sung then.
int32_t GetSyllabeKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index);
// The same, with the syllable's start in milliseconds and, when t falls in
// a pass without lyrics, the wait in milliseconds until the next pass that
// has some (0 when none follows). Either output may be null.
int32_t GetPositionKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index, int32_t *debutMs,
                                  int32_t *attenteMs);
// The played start and end (ticks) of the syllable holding the n-th
// character (from 0) of the lyrics text; false when there is none.
Boolean GetTempsCaractereKaraoke(PorteeHdl portee, Handle index, int32_t n, int32_t *debut, int32_t *fin);

// ---- The karaoke displays ----
// One display shows the lyrics of one staff: a page of the whole lyrics
// with the syllable being sung marked, a scrolling strip with the current
// line, and a staff area with the play cursor. The karaoke window owns the
// records and calls ActualiseKaraoke on every turn of its loop with the
// play position; each display only scans the time played since its last
// call, and a jump back starts it again from the beginning.

#include "BreStyles.h"
#include "ExtendedTE.h"

typedef struct WindowRecord *DialogPtr;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kPasTempsKaraoke = 2520,      // scan step: a sixty-fourth of a whole note
    kTailleHistoriqueKaraoke = 512,
    kTailleChanteKaraoke = 255,   // the syllable as the strip shows it
    kTailleAvenirKaraoke = 256    // the rest of its line
};

struct AffichageKaraoke {
    PorteeHdl portee;             // staff of the lyrics
    PorteeHdl porteeDessinee;     // staff drawn in the staff area
    StyleTexte style;             // line 1's style, its size the chosen character size
    ExtendedTEHandle texte;       // the whole lyrics, lines ending in two returns
    Handle index;                 // its lyrics index
    int32_t syllabe;              // offset of the current syllable, -1 none
    int32_t longueur;             // its length in bytes
    char historique[kTailleHistoriqueKaraoke]; // sung text, most recent character first
    char chante[kTailleChanteKaraoke];         // what the strip shows being sung
    char avenir[kTailleAvenirKaraoke];         // and what follows it on the line
    int16_t volume;               // the staff's volume when the window opened
    int32_t dernierTemps;         // last time handled, -1 never
    Rect rect;                    // its strip in the window
    Rect page;                    // the lyrics page (framed), shared by every display
    int32_t debutMarque, finMarque; // the page's marked range
    int32_t defilement;           // the page's scroll, pixels
    Boolean alignementGauche;     // page text left-aligned rather than centred
};

// Starts a display afresh: nothing sung, strip history empty, page unmarked
// and unscrolled, never updated.
void RemetAffichageKaraoke(AffichageKaraoke *affichage);
// Marks [de, a) of the lyrics page (clamped to the text, the start moved
// past control characters); the current display's page is redrawn.
void SelectionneSyllabeKaraoke(int32_t de, int32_t a, AffichageKaraoke *affichage, Boolean courant);
// Draws the lyrics page of a display into the current port with the given
// character size: framed, line by line, the marked range highlighted.
void DessinePageKaraoke(AffichageKaraoke *affichage, int16_t taille);
// Draws a display's strip: the sung syllable centred (in red over blue),
// the coming text to its right, the sung history to its left; then the
// syllable joins the history. The texts are kept for redrawing.
void DessineLigneDefilanteKaraoke(DialogPtr dialogue, AffichageKaraoke *affichage, const char *chante,
                                  const char *avenir);
// Redraws a display's strip as it stands, without touching its history.
void RedessineLigneDefilanteKaraoke(DialogPtr dialogue, AffichageKaraoke *affichage);
// Brings one display up to a played time (the strip, the page mark and,
// for the current display, the page's scroll).
void ActualiseAffichageKaraoke(DialogPtr dialogue, PartitionHdl partition, AffichageKaraoke *affichage, int32_t temps,
                               Boolean courant, int16_t taille);
// The staff area: the staff at the given staff size, centred in the
// rectangle, around the play position, with a two-pixel cursor at it. A
// colour number up to 255 is one of the standard table, above it a 24-bit
// RGB value. The staff and the drawing state are left as they were.
void DessineZonePorteeKaraoke(PartitionHdl partition, PorteeHdl portee, int16_t taillePortee, const Rect *rect,
                              int32_t temps, int32_t couleurFond, int32_t couleurCurseur);
// Every display up to a played time, then, when zonePortee is given (the
// staff area is shown), the current display's staff area.
void ActualiseKaraoke(DialogPtr dialogue, PartitionHdl partition, AffichageKaraoke *affichages, int16_t nb,
                      int16_t courant, int32_t temps, int16_t tailleCar, const Rect *zonePortee, int16_t taillePortee);
// The sung-staff strip of the viewer's lyrics view: the staff drawn at the
// resolution given around played time t, its size fitting the strip's
// height, on a background of colour `couleur` (as above) painted at
// `opacite` (1: opaque, 0: the strip's pixels kept), with the cursor at t.
// The staff and the drawing state are left as they were.
void DessineBandeParoles(PartitionHdl partition, PorteeHdl portee, int16_t resolution, const Rect *rect, int32_t temps,
                         int32_t couleur, float opacite);
// The same in two steps, for a strip kept in an offscreen wider than it
// shows: the layout position of played time t on the strip's staff; the
// staff from layout position `depuis` on into the rectangle, no cursor
// (answers the layout position drawn at the rectangle's left edge); and
// the cursor at x (pixels) over a strip (colour as above).
int32_t PositionBandeParoles(PartitionHdl partition, int32_t temps);
int32_t DessineBandeParolesDepuis(PartitionHdl partition, PorteeHdl portee, int16_t resolution, const Rect *rect,
                                  int32_t depuis, int32_t couleur, float opacite);
void DessineCurseurBandeParoles(const Rect *rect, int32_t x, int32_t couleur);
