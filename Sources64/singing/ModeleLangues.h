// The lyrics language model: a tree of letter n-grams (one to four
// letters) counting, for every singer language, how often each n-gram
// occurs in that language's sample lyrics. Built once from the samples and
// kept in "BayesLanguage.txt" in the user's singer data folder, which later
// starts read first (then the installation's singer data folder). Main
// thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

enum { kMaxLanguesModele = 100 };

// Loads the model, or builds it from the sample lyrics and writes it when
// no model file can be read. The model read before is released.
void LoadBayesLanguage(void);
void LibereModeleLangues(void);
// The singer language number whose lyrics the UTF-8 text resembles most,
// 0 when no language wins; the winner's score (a sum of logarithms, never
// above 0) is written when asked.
uint16_t DetecteLangueTexte(const char *texte, int32_t longueur, float *score);
// The same with the winner's score per n-gram: the measure that compares
// readings of one text of different lengths (a code page that turns
// letters into punctuation leaves fewer n-grams, hence a higher sum).
uint16_t DetecteLangueTexteMoyenne(const char *texte, int32_t longueur, float *score);

// The plain text a score is made from: upper case, letters only (A to Z
// and the characters from U+0080 outside U+2000 to U+2BFF), runs of
// frequent pairs shortened. Returns the new length.
int32_t PrepareTexteModele(UniChar *texte, int32_t longueur);
int32_t SupprimeRepetitionsTexte(UniChar *texte, int32_t longueur);

// The user's singer data folder with a trailing "/", made when missing;
// false when it cannot be made.
Boolean GetDossierDonneesChantUtilisateur(char *chemin, size_t taille);
