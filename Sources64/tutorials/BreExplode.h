// A decoder for data compressed in the implode format of the PKWARE Data
// Compression Library: the compressed bytes come from a memory block, in
// chunks of at most 2048 bytes, and the decompressed bytes go to an open C
// stream. Stateless between calls; any thread.
#pragma once

#include <stdint.h>
#include <stdio.h>

enum {
    kExplodeFini = 0,
    kExplodeDictionnaireInvalide = 1,
    kExplodeModeLitteralInvalide = 2,
    kExplodeQuatreOctets = 3,
    kExplodeFluxCasse = 4
};

// 0 when the end-of-stream code was reached and everything was written;
// 1 for a dictionary size code other than 4, 5 or 6; 2 for a literal mode
// other than 0 or 1; 3 for an input of exactly 4 bytes; 4 for a broken
// stream (input ending before the end code, an invalid code, a distance
// reaching before the data, a failed write). Inputs shorter than 4 bytes
// cannot hold a header and an end code, and are refused as broken.
int32_t ExplodeVersFichier(const uint8_t *entree, int32_t longueur, FILE *sortie);
