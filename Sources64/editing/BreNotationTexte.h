// Short notation strings drawn inside texts: "4." a dotted quarter, "8:3"
// a triplet eighth, "#" a sharp. The string becomes a short list of staff
// elements drawn at the pen, or a single accidental. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EltPortee;

// What a note of the string sets besides its element record.
struct ReglageNoteTexte {
    uint8_t drapeauxNolet;   // bit 0 a second number, 1 a tuplet, 4 '/'
    int16_t codeNolet;       // 1022 for a tuplet
    char marqueNolet[8];     // "3", "3:2", "/" past 15
    uint32_t couleur;        // RGB, 0 black
    int16_t forme;           // head shape 0..27
    int16_t ligne;           // line offset: room after the note, -9..9
    int16_t taille;          // percent of the scale's note size
    int16_t souligne;        // 1 underscored: tied to the next note
    int16_t nNolet, mNolet;  // n in the time of m, each at most 15
};

// A parsed string: the notes (element records in a 'srpt' handle, with
// their settings alongside), the spacing values, the join flag, the
// vertical shift and the accidental of the last note made (2 none).
struct NotationTexte {
    Handle elements;
    Handle reglages;
    int32_t nb;
    int16_t espaceW;
    int16_t espaceG;
    Boolean joint;
    int32_t decalageV;
    int16_t alteration;
    int16_t taille;
    uint32_t couleur;
};

// Parses a string at a scale (the default note size is scale x 75); false
// when the handles cannot be had. LibereNotationTexte frees them.
Boolean AnalyseNotationTexte(const char *texte, float echelle, NotationTexte *out);
void LibereNotationTexte(NotationTexte *n);
// Draws the string at the pen: the notes through the rhythm drawer of
// texts, with W and G as its beams' thickness and gap and B as its straight
// flags; the width drawn (with the vertical shift's size), 0 when only an
// accidental was drawn or nothing could be. The pen ends after the notes.
int32_t DessineNotationTexte(const char *texte, float echelle);

// The lone accidental a string without notes draws, in the music font;
// its notes go to the rhythm drawer of texts.
// 0 natural, 1 sharp, 3 flat, 4 double sharp, 5 double flat (one unit
// further left), at a size in points, in an RGB colour.
void DessineAlterationTexte(int16_t alteration, float points, uint32_t couleur);

// A text's field "$(" + a notation string + ")" drawn at the pen at a
// scale, the text's font put back after it: the height the field takes,
// 0 when it drew nothing.
int16_t DessineChampNotation(const char *champ, float echelle);
