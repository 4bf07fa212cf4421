// The look of a MusicXML text (justify, halign, valign, font-family,
// font-style, font-weight, font-size, color, rotation) read into the
// program's style triple, alignments, colour and rotation, what is absent
// taken from a default style. Main thread (the font registry).
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

// Font number, face (1 bold, 2 italic, 128 always set here) and size.
struct StyleTexteMusicXML {
    int16_t police;
    int16_t face;
    int16_t taille;
};

enum {
    kPoliceSerifMusicXML = 20,
    kPoliceSansSerifMusicXML = 13,
    kTailleDefautMusicXML = 8,
    kTailleNommeeMusicXML = 9,
    kFaceGrasMusicXML = 1,
    kFaceItaliqueMusicXML = 2,
    kFaceBaseMusicXML = 128
};

// Alignments: horizontal 0 left, 1 centre, -1 right; vertical 0 top,
// 1 middle, 2 bottom, 3 baseline. The colour is left as it was unless the
// element gives one of the accepted forms; the rotation is in degrees,
// 0 to 360.
void LitFormatTexteMusicXML(struct XMLNode *element, const StyleTexteMusicXML *defaut, int16_t *justification,
                            int16_t *alignementH, int16_t *alignementV, int16_t *police, int16_t *taille,
                            int16_t *face, RGBColor *couleur, float *rotation);
// Six (RGB) or eight (alpha first, skipped) hexadecimal digits, either
// case; each component x 257. False, colour unchanged, for any other text.
Boolean LitCouleurTexteMusicXML(const char *texte, RGBColor *couleur);
// The same for a text that begins with "#".
Boolean LitCouleurHexaMusicXML(const char *texte, RGBColor *couleur);
