// The voice-fragment editor: a modal dialog in which the user reshapes the
// fragments of the singer's voice (formant frames, spectra, identifiers,
// types, durations and order), its views and its commands. With a staff
// the edits go to the staff's own fragment list and the installed voice
// file is never touched; without one the editor edits the installed voice
// file itself. Main thread only; one editor at a time.
#pragma once

#include "BreParametresFragments.h"

enum {
    kDialogueEditeurFragments = 10001,
    kListeTypesFragment = 10000,
    kListeSeparateursVoix = 10005,
    kIconeMarqueEdition = 10159,
    kIconeMarqueModifie = 10157,
    kIconeMarqueSpectral = 10158,
    kIconePoigneeHorizontale = 6100,
    kIconePoigneeVerticale = 6101,
    kIconePoigneeHorizontaleChoisie = 10042,
    kIconePoigneeVerticaleChoisie = 10043,
    kTailleTraceChantee = 255,
};

// Runs the editor for a language (0: the one of the previous opening) and
// a staff (or none) to its end.
void EditeurFragmentsVoix(uint16_t langue, PorteeHdl portee);
// Frees the fragment clipboard (kept between openings).
void VidePressePapierFragment(void);

// --- The window's pieces, also for tests ---------------------------------------------
// "V %ld.%ld.%ld" of a voice version (260: "V 2.6.0").
void TexteVersionVoix(int32_t version, char *texte, size_t taille);
// What an ID typed for the current fragment meets: 0 accepted, 1 another
// fragment has it ("Error : this id already exist"), 2 empty.
int16_t ControleIdFragment(const BaseVoix *voix, int32_t courant, const char *id);
// Checks and stores the ID and name fields into the current fragment.
Boolean ValideIdFragment(void);
// Moves a fragment to another row and numbers every weight count - i so
// that the order survives sorting.
void DeplaceFragmentVoix(BaseVoix *voix, int32_t de, int32_t vers);
// Switches formant k (1 to 6) of a formant-frame fragment off or on by
// flipping the sign of its amplitude; the edit mark unless it is the first
// of the list. True when the formant is now on.
Boolean BasculeFormantFragment(FragmentVoix *fragment, int16_t k, Boolean premier);
// Replaces the fragment with the installed voice's fragment of the same ID
// (its own spectra, the modified mark cleared); false, unchanged, when the
// installed voice does not hold that ID.
Boolean RetablitFragmentInstalle(FragmentVoix *fragment);
// A spectral fragment without frames: every spectral value 0, no spectra.
void VideFragmentSpectral(FragmentVoix *fragment);
// Writes the modified fragments as a fragment-list text and one byte 0 to
// `chemin` (through a fresh file renamed over it); false on any failure.
Boolean ExporteFragmentsModifies(const BaseVoix *voix, const char *chemin);
// Numbers the weights count - i and writes the voice as the installed
// voice file (or `nom` in the singer data folder); true when written.
Boolean EnregistreVoixEditeur(BaseVoix *voix, const char *nom);
// Sorts the voice by weight and marks the fragments a language uses.
void TrieEtMarqueFragments(BaseVoix *voix, uint16_t langue);
// Whether the language's fragment definitions name the ID.
Boolean LangueUtiliseFragment(uint16_t langue, const char *id);
// Appends a sung fragment to the trail of the test ("<" or ">" as it goes
// back or forth in the list, nothing before the first); the trail so far.
void AfficheFragmentChante(const char *id);
const char *GetTraceFragmentsChantes(void);
void VideTraceFragmentsChantes(void);

// --- Views ---------------------------------------------------------------------------------
// Item procedures of the editor's dialog.
void DessineVueEditeurFragment(DialogPtr dialogue, int16_t item);
void DessineLegendeFragment(DialogPtr dialogue, int16_t item);
void DessineLibelleParametre(DialogPtr dialogue, int16_t item);
void DessineBoutonTypeFragment(DialogPtr dialogue, int16_t item);
void DessineBoutonLangue(DialogPtr dialogue, int16_t item);
// One view of the current fragment drawn in a rectangle of the current
// port (items 14, 16, 17, 18), its handles recorded.
void DessineVueFragmentRect(int16_t item, const Rect *r);
void DessineGrilleFormants(const Rect *r);
void DessineGrilleSpectre(const Rect *r);
void DessineFormant(const Rect *r, int16_t frequence, int16_t largeur, int16_t amplitude);
void DessineJaugeParametre(int16_t parametre, const Rect *r);
void DessineJaugeDuree(const Rect *r);
// The spectrum axis: bin b (b >= 1) at a drawn width.
int32_t PositionAxeSpectre(int32_t bin, int32_t largeur);
// The inverse axis table (1000 entries: the bin index under each position).
const uint16_t *TableInverseSpectre(void);
// A dashed line from x1 to x2 at height y and string n of list 10005 at
// (tx, y), one line a carriage return.
void DessineSeparateurTexte(int16_t tx, int16_t y, int16_t n, int16_t x1, int16_t x2);
