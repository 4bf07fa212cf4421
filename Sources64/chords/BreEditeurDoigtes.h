// The chord fingering editor: a list of guitar fingerings edited one neck
// at a time (choose a chord, place, move, stretch and erase fingers on a
// drawn fretboard, set the string marks and the base fret, create, rename,
// delete, import, export, propose another fingering). Cancel gives the list
// back exactly as it was when the editor opened. Main thread only.
#pragma once

#include "BreDiagramme.h"
#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueEditeurDoigtes = 1038,
    kDialogueOptionsRecherche = 1188,
    kChaineSupprimerAccord = 42,     // yes/no before deleting a chord
    kChaineAbandonDoigtes = 117,     // yes/no before Cancel drops the changes
    kChaineRegenererManche = 306,    // yes/no before making the neck's chords again
    kChaineSupprimerManche = 455,    // yes/no before deleting the neck's chords
    kChaineAccordReconnu = 692       // "%s": the chord the strings sound
};

// Dialog 1038's items.
enum {
    kItemDoigtesEcoute = 3,
    kItemDoigtesRenomme = 4,
    kItemDoigtesSupprime = 5,
    kItemDoigtesNouveau = 6,
    kItemDoigtesAnnule = 7,
    kItemDoigtesListe = 8,
    kItemDoigtesMarques = 9,      // 9 .. 14: one field per string
    kItemDoigtesManche = 15,      // the fretboard
    kItemDoigtesPosition = 16,
    kItemDoigtesOutilDoigts = 17,
    kItemDoigtesOutilGomme = 18,
    kImageOutilDoigts = 624,  // the tool buttons' pictures
    kImageOutilGomme = 625,
    kItemDoigtesNotes = 19,
    kItemDoigtesDefaut = 20,
    kItemDoigtesTransposable = 21,
    kItemDoigtesImprime = 22,
    kItemDoigtesRecharge = 23,
    kItemDoigtesBoutonManche = 24,
    kItemDoigtesCordes = 25,
    kItemDoigtesImporte = 26,
    kItemDoigtesExporte = 27,
    kItemDoigtesPropose = 28,
    kItemDoigtesSupprimeTout = 29,
    kItemDoigtesOptions = 30,
    kItemDoigtesEfface = 31
};

struct MancheGuitare;

// The name of the chord the fingering's sounding strings make on the neck
// ("Gm7"), recognised from their intervals; "" with fewer than three
// sounding strings. nom holds 32 bytes.
void NomAccordCordes(const AccordGuitare *a, const MancheGuitare *m, char *nom);

// The editor on a list (made empty when null): the current index when it
// closes. A negative index keeps the previous opening's when still valid,
// else 0; one beyond the list gives 0. The neck is the current chord's, or
// `manche` without one; mancheSortie (when given) receives the neck in use.
// cacheDefaut hides the default-mark box; the neck button works only with
// changeManche. On Cancel the list is given back byte for byte.
int32_t EditeDiagrammesAccords(Handle *liste, int32_t manche, int32_t index, Boolean cacheDefaut,
                               int32_t *mancheSortie, Boolean changeManche);
// Settings > Chord Dictionary…: the editor on the chord dictionary, which
// is written to "accguit.dat" when the editor is confirmed.
void EditeDictionnaireAccords(void);
// The chooser on diagram i of a staff (the attached-objects list's edit):
// true when the diagram changed, as one undo unit.
Boolean EditeDiagrammeListe(SDoc *doc, PorteeHdl portee, int16_t i);
// Frees a chord list control and clears its address.
void LibereListeEditeur(ListHandle *liste);
// A new list holding the dictionary (unless it is the list itself), then
// the list, then extra; null arguments are skipped. Null when empty.
Handle FusionneListesAccords(Handle dictionnaire, Handle liste, Handle extra);

// ------------------------------------------------------------ the fretboard

// The fretboard item's geometry: six string columns, five fret rows.
struct GeometrieManche {
    Rect rect;
    int16_t ecart;        // string spacing: width / 6
    int16_t hauteurCase;  // fret height: (height - 4) / 5
    int16_t nbCordes;
    Boolean gaucher;      // strings mirrored
};
void CalculeGeometrieManche(const Rect *rect, int16_t nbCordes, Boolean gaucher, GeometrieManche *g);
// The string and row under a point; false outside the strings or rows 0..6.
Boolean CaseSousPoint(const GeometrieManche *g, Point p, int16_t *corde, int16_t *rang);
// Finger `doigt` moved to start on string `corde` at row `rang`, keeping
// its width (its last string limited to 5).
void DeplaceDoigtAccord(AccordGuitare *a, int16_t doigt, int16_t corde, int16_t rang, Boolean gaucher);
// Finger `doigt` stretched so that its last (left-handed: first) string is
// `corde` (limited to 0..5); ends swapped when they cross.
void EtireDoigtAccord(AccordGuitare *a, int16_t doigt, int16_t corde, Boolean gaucher);

// Another fingering of the chord of `courant`, never one of the dictionary
// (unless sansDictionnaire), of the list or of `*propositions`, which
// receives the old one first. True when `courant` took a new fingering.
Boolean ProposeAutreDoigte(Handle dictionnaire, Handle liste, Handle *propositions, AccordGuitare *courant,
                           int16_t position, Boolean auDessus, Boolean sansDictionnaire);

// Writes a neck's chords of a list as a chord file at a path, through a
// temporary file renamed into place; false (the old file kept) when any
// write fails.
Boolean ExporteAccordsManche(const char *chemin, Handle liste, int32_t manche);
