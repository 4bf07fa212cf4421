// What the lyrics text commands need of the lyrics layout, the singing
// voice and the text-editing dialog, in their final form.
// Weak definitions in BreParolesTexteProvisoire.cpp stand in until those
// modules are built.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct StyleTexte;
struct ContexteDialogue;
typedef struct WindowRecord *DialogPtr;

// The extra pop-up of the text-editing dialog: code 0 asks for its label
// (an application string number), code 1 pops it up.
typedef int16_t (*ProcOptionParoles)(DialogPtr dialogue, intptr_t argument, int16_t code);

// Places a text's syllables on text line `ligne` of the staff; false when
// the score's play order cannot be rebuilt.
Boolean PlaceTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur,
                         const StyleTexte *style, Boolean etendPartition);
// The edited text as a new handle, or null when the user cancelled.
Handle DialogueEditionParoles(const char *titre, const char *nomFichier, const char *texte,
                              const StyleTexte *style, int32_t caret, const char *couleurFond,
                              ProcOptionParoles option);
// True when the pass changed the staff.
Boolean TraiteSyllabesPortee(PorteeHdl portee, int16_t mode);
void AffecteChantPortee(PorteeHdl portee, int16_t voix);
// The staves the user chose (one byte per staff), false when cancelled.
Boolean DialogueChoixPortees(SDoc *doc, uint8_t *choisies, int16_t nb);
void AfficheTexteParoles(SDoc *doc, Handle texte);
