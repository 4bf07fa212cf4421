// Tutorial frame pictures: 16-bit pixel words (x RRRRR GGGGG BBBBB,
// big-endian), optionally the exclusive-or with an earlier frame's
// picture, run-length coded; the one-frame decoding cache of the project;
// the pointer sprite drawn over a picture; the recoding of a project's
// pictures. Pictures are 32-bit offscreens of the project's size whose
// pixels hold blue, green, red and a fourth byte. Main thread only.
#pragma once

#include "BreTutorielProjet.h"

#include <stdint.h>

extern const char kMessageErreurImageTutoriel[];

Offscreen *ImageFrameTutoriel(ProjetTutoriel *projet, int32_t index);
// The frame's picture decoded in the project's cache, which keeps it (the
// cache itself, not a copy); null as above.
Offscreen *ImageCacheTutoriel(ProjetTutoriel *projet, int32_t index);
Offscreen *ImageFrameAvecCurseur(int32_t index);
void DessineCurseurTutoriel(Offscreen *image, const uint8_t *sprite, int32_t taille, const Rect *rect);

Boolean DecodeRLETutoriel(const uint8_t *donnees, int32_t taille, Ptr *mots, int32_t *longueur);
Boolean CodeRLETutoriel(const uint8_t *mots, int32_t longueur, Ptr *donnees, int32_t *taille);

Ptr MotsDepuisImage(Offscreen *image, int32_t *longueur);
Offscreen *ImageDepuisMots(const Rect *rect, const uint8_t *mots);
void CopieMotsDansImage(Offscreen *image, const Rect *rect, const uint8_t *mots);
Offscreen *ImageDepuisRLE(const Rect *rect, const uint8_t *donnees, int32_t taille);

Ptr SignatureImage(const uint8_t *pixels, int32_t octetsLigne, int32_t largeur, int32_t hauteur);
// Bytes in which two signature arrays differ, over the first one's count.
int32_t DifferenceSignatures(const uint8_t *a, const uint8_t *b);
// The reference for frame i among frames i - 1 down to 0, from how many
// signature bytes each differs from frame i's (differences[k] for frame k).
int32_t ChoisitReferenceTutoriel(const int32_t *differences, int32_t i);
void RecodeImagesTutoriel(ProjetTutoriel *projet, int32_t mode);

// Closes the decoding cache.
void FermeCacheTutoriel(ProjetTutoriel *projet);
// A new picture holding a copy of another of the same size.
Offscreen *CopieImageTutoriel(Offscreen *image);
