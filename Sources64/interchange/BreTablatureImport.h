// ASCII guitar tablature import: the text is split into lines, its blocks
// of string lines (systems) are found with their tuning, cut into bars with
// their repeat signs, and the fret numbers and technique signs become note
// records; the rhythm fitting and the building of the tablature staff
// follow (BreTablatureRythme). Main thread only.
#pragma once

#include "Renvois.h"
#include "TeloTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct DocumentModele;

enum {
    kNbTechniquesTablature = 12,
    kNbMaxCordesTexte = 16,
    kTailleValeurEnteteTablature = 256
};

// The technique flags of a note, in record order.
enum {
    kTechHammer = 0, kTechPullOff, kTechBend, kTechRelease, kTechSlideHaut, kTechSlideBas,
    kTechVibrato, kTechTap, kTechEtouffe, kTechSlap, kTechPop, kTechFlageolet
};

struct NoteTablature {
    int32_t position;          // 0..10000 while fitting, then ticks from the bar start
    int32_t colonne;           // in the bar
    int16_t largeurCase;       // 1 or 2
    int16_t largeurTechnique;
    int16_t corde;             // 0 the top line
    int16_t cas;               // fret 0..99
    uint8_t techniques[kNbTechniquesTablature];
};

struct MesureTablature {
    Renvoi marques[6];         // 0 start repeat, 1 end repeat
    int16_t premiereLigne;
    int16_t colonne;
    int16_t largeur;
    std::vector<char> grille;  // string count x width
    std::vector<NoteTablature> notes;
    uint8_t finLigne;
    int16_t nbColonnesNotes;
};

struct LectureTablature {
    std::string texte;               // lines ended by a single CR
    std::vector<int32_t> lignes;     // start of every line, then the text length
    int16_t nbLignes = 0;
    int16_t nbCordes = 0;
    int16_t accord[kNbMaxCordesTexte] = {};
    uint16_t marqueur = 0;
    int16_t temps = 4, unite = 4;
    std::vector<MesureTablature> mesures;
    std::vector<int16_t> systemes;   // first line of every system parsed
    uint8_t basse = 0;
    uint8_t cordesNommees = 0;       // the first system named its strings
    int16_t maxColonnes = 0;
};

// The pitch of each technique flag's mark, in the order marks are added.
extern const uint8_t kOrdreMarquesTablature[kNbTechniquesTablature];
extern const uint16_t kGenreMarqueTechnique[kNbTechniquesTablature];

Boolean IsFichierTablature(const char *nom);
// Reads the current file into the document's current score; true when a
// tablature staff was built.
Boolean ChargeFichierTablature(DocumentModele *doc);

// The steps below work on a reading state; exposed for the building half.
// Splits `brut` into the state's working text and line table.
void DecoupeTexteTablature(LectureTablature *l, const std::string &brut);
// The character at a line and column; 0 beyond the line or the text.
char CarTablature(const LectureTablature *l, int32_t ligne, int32_t colonne);
int32_t LongueurLigneTablature(const LectureTablature *l, int32_t ligne);
// A header line "#key : value"; the value (trimmed, cut to 256 bytes).
Boolean LitEnteteTablature(const LectureTablature *l, const char *cle, char *valeur);
// Appends the bars of the system starting at that line.
void LitSystemeTablature(LectureTablature *l, int16_t premiereLigne);
// Finds the systems, the string count and tuning, the bars and their notes;
// false when nothing usable was found or the user refused a system.
Boolean AnalyseTexteTablature(LectureTablature *l);
// The staff building of a read text (BreTablatureRythme).
Boolean ConstruitPorteeTablature(DocumentModele *doc, LectureTablature *l);
