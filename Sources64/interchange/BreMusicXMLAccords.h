// MusicXML chord symbols ("harmony") as chord names in the program's own
// spelling, put on the staff's chord-name line (text line 2); a symbol with
// a "frame" becomes a chord diagram of the staff instead, its fingering
// registered in the chord dictionary.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct XMLNode;
struct EvenementMesureMusicXML;

enum { kTailleNomAccordMusicXML = 128 };

// The kind code of a "kind" text (any case); 0 when unknown.
int16_t GetGenreAccordMusicXML(const char *kind);
// The chord name of a "harmony" element: root, suffix from the kind and
// degrees, bass. Empty without a root.
void NomAccordMusicXML(XMLNode *harmony, char *nom, size_t taille);
// The chord name in the user's note naming: with syllables, the root
// letter the file gives becomes its syllable (UTF-8); with letter names,
// or when the name starts with no note, it is left as it is.
void NommeRacineAccordMusicXML(char *nom, size_t taille);
// Puts the chord symbol of a harmony event on its staff, as a word of the
// chord-name line or, with a frame, as a diagram.
void LitAccordMusicXML(DocumentModele *doc, Handle mesures, const EvenementMesureMusicXML *evenement, int32_t divisions);
// After the notes pass: each diagram the file does not set below the staff
// stands clear over the top line and the notes of its first beat.
void PlaceDiagrammesMusicXML(DocumentModele *doc);
