// ASCII guitar tablature export: one fretted tablature staff written as
// text, a commented header, then systems of one line per string with the
// frets placed by time, technique letters, repeat signs and the lyrics.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <string>
#include <vector>

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// Writes the document's score's fretted tablature staff (chosen when it
// has several); false when nothing was written.
Boolean SauveFichierTablature(DocumentModele *doc, const char *chemin);
// Writes one staff through a temporary file beside the path; 1 written,
// 0 when the file could not be written (the path keeps what it held).
int32_t EcritTablatureTexte(DocumentModele *doc, PorteeHdl portee, const char *chemin);
// The lyrics item of a bar and verse, "" when none.
std::string TexteParolesMesure(PorteeHdl portee, int32_t mesure, int16_t couplet);
// Fills the bar lines with dashes: all to the longest, then n more (n held
// to 1..64) while the first line stays within its 1023 characters.
void CompleteLignesTablature(std::vector<std::string> &lignes, int32_t n);
