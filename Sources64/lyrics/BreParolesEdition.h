// The lyrics of a staff as one text: the text window that edits it, the
// window that shows the lyrics of several staves, and the pass that fits
// every bar's syllables to its notes.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct StyleTexte;
typedef struct WindowRecord *DialogPtr;

// The extra pop-up of the lyrics' text window: code 0 asks for its label
// (an application string number), code 1 pops it up.
typedef int16_t (*ProcOptionParoles)(DialogPtr dialogue, intptr_t argument, int16_t code);

// Edits a lyrics text (plain, bars separated by "/") in the text window
// with line wrapping; the edited plain text as a new handle (no NUL), or
// null when the user cancelled.
Handle DialogueEditionParoles(const char *titre, const char *nomFichier, const char *texte,
                              const StyleTexte *style, int32_t caret, const char *couleurFond,
                              ProcOptionParoles option);

// Shows a lyrics text (a NUL-terminated handle) in the text window, where
// it can be read, searched, saved as a text file or printed; the score is
// never changed from there.
void AfficheTexteParoles(SDoc *doc, Handle texte);

// Fits the text of every bar of the staff's lyrics line to the bar's
// notes: a bar short of syllables gets empty ones, a bar with too many
// keeps the surplus joined to its last syllable. Both modes (checking on
// demand, and on turning automatic splitting on) run the same pass. True
// when the staff's lyrics changed.
Boolean TraiteSyllabesPortee(PorteeHdl portee, int16_t mode);
