// The application's MD5 fingerprints (RFC 1321) over the toolbox digest: a
// digest is four 32-bit words, each holding four digest bytes big-endian; a
// fold is the exclusive or of those words. The running fingerprint is one
// process-wide context, main thread only.
#pragma once

#include "TeloTypes.h"

// The digest of `n` bytes into four words.
void MD5Digest(const void *octets, uint32_t n, uint32_t digest[4]);
// The digest of `n` bytes folded to one word.
void MD5Fold(const void *octets, uint32_t n, uint32_t *valeur);

// A fingerprint built piece by piece: reset, feed, then the fold (which
// clears the running context).
void MD5DebutEmpreinte(void);
void MD5AjouteEmpreinte(const void *octets, uint32_t n);
uint32_t MD5FinEmpreinte(void);

Boolean MD5EstNonNul(const uint32_t digest[4]);
Boolean MD5Egaux(const uint32_t a[4], const uint32_t b[4]);
// 32 lower-case hexadecimal digits and a zero byte: `texte` holds 33 bytes.
void MD5Texte(const uint32_t digest[4], char *texte);
