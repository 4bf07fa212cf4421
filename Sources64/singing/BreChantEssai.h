// The test singing of the voice dialogs and the fragment editor: a text
// sung on a scratch staff, one rising quarter a syllable from middle C.
// In a file of its own, so that a test program can stand in for it.
#pragma once

#include "BreParametresFragments.h"

struct SDoc;

// The sound of the scratch staff's slot: the standard singing voice.
enum { kSonVoixChanteeStandard = 5201 };

// The syllables of a test text: one more than its hyphens and spaces.
int32_t SyllabesTexteEssai(const char *texte);
// The scratch staff of a test in a new score of `doc`: one rising quarter a
// syllable from middle C, the text (given its final "." when missing: the
// buffer has room for one more character) as its lyrics, the voice and the
// language, a slot of its own with the standard singing voice, pan 64 and
// level 127 in the mixer. Null when the staff could not be made.
PorteeHdl PrepareDocumentEssai(SDoc *doc, uint16_t langue, const ParamVoix *voix, char *texte);
// Sings the text with the language and the voice on a scratch staff of a
// scratch document into the selected output; returns when the playback
// ends or the mouse button is pressed. The output device, the deferral and
// start-offset settings are as before afterwards.
void ChanteTexteEssai(uint16_t langue, ParamVoix *voix, char *texte, RappelFragmentChante rappel);
