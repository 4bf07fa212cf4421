// The MusicXML measure pass: the real length of every bar, the private
// place and length attributes of every note, the score's bars with fitting
// time signatures, and the measure-level events (attributes, directions,
// chord symbols, figured bass, print, sound, barlines) applied in time order.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct XMLDocument;
struct XMLNode;
struct Renvoi;

enum {
    // Most bars the pass creates; further measures are ignored.
    kMaxMesuresMusicXML = 7999,
    // The grid a bar's length is rounded up to (a 128th note).
    kGrilleMesureMusicXML = 1260
};

// Kinds of measure events, in the order of the pass's sorting tie-break.
enum {
    kEvenementDirectionMusicXML = 0,
    kEvenementAttributsMusicXML = 1,
    kEvenementAccordMusicXML = 2,
    kEvenementBasseChiffreeMusicXML = 3,
    kEvenementImpressionMusicXML = 4,
    kEvenementSonMusicXML = 5,
    kEvenementBarreMusicXML = 6,
    kEvenementGroupementMusicXML = 7
};

// 1 done, 0 cancelled.
uint8_t TraiteMesuresMusicXML(XMLDocument *arbre, DocumentModele *doc, Handle mesures);

// The bar length from a bar's notes and time: the end position raised to the
// next multiple of the grid; else the time signature's length; else the
// previous bar's; else a whole note.
int32_t LongueurMesureMusicXML(int32_t finNotes, int32_t longueurSignature, int32_t precedente);

// A backward repeat's count and text from its "times" (count times − 1;
// text "x$P" unless the count is 1). False for a forward repeat.
void CompteRepriseMusicXML(int32_t fois, int16_t *nombre, char *texte, size_t taille);
// Ending flags from a "number" text such as "1, 2": flag k for ending k + 1.
void DrapeauxFinaleMusicXML(const char *numeros, uint8_t drapeaux[16]);

// The import's report of an inconsistency of the file ("Orphan tie",
// "Wedge inconsistency" and the like): a line on standard output, nothing
// shown, and the import goes on; the reports since the import began are counted and the last text
// kept, for the diagnostics. `element` (may be null) is where it was seen.
void SignaleIncoherenceMusicXML(const char *message, XMLNode *element);
int32_t GetNbIncoherencesMusicXML(void);
const char *GetDerniereIncoherenceMusicXML(void);
void RemetIncoherencesMusicXML(void);
