// Tutorial project files (".zet"): a stream of big-endian chunks (4-byte
// tag, 4-byte length, payload) read into a ProjetTutoriel, and the writer
// of frames. Reader and writer share one current stream, which a packed
// section pushes and pops; a memory sink can take the writes instead of
// the file. Main thread only, one load at a time.
#pragma once

#include "BreTutorielProjet.h"

#include <stdint.h>
#include <stdio.h>

typedef Boolean (*ProcChunkTutoriel)(uint32_t tag, uint32_t longueur, void *contexte);

// Reading.
Boolean ChargeProjetTutoriel(ProjetTutoriel *projet, const char *chemin);
Boolean LitChunksJusqua(uint32_t fin, ProcChunkTutoriel traite, void *contexte);
Boolean LitChunkProjet(uint32_t tag, uint32_t longueur, void *contexte);
Boolean LitEnteteTutoriel(uint32_t tag, uint32_t longueur, void *contexte);
Boolean LitChunkFrame(uint32_t tag, uint32_t longueur, void *contexte);
Boolean LitChunkObjet(uint32_t tag, uint32_t longueur, void *contexte);
void ZetSkip(int64_t longueur);
Boolean ChargeFrameTutoriel(ProjetTutoriel *projet, int32_t index, FrameTutoriel *frame);

uint8_t ZetLitOctet(void);
int16_t ZetLitShort(void);
int32_t ZetLitLong(void);
int32_t ZetLitLong2(void);
void ZetLitRect(Rect *r);
void ZetLitPoint(Point *p);
void ZetLitCouleur(RGBColor *c);
// A text of at most capacite - 1 characters and a terminating zero.
void ZetLitTexte(char *texte, int32_t capacite);
int16_t ZetLitFont(void);
Handle ZetLitData(uint32_t longueur);
Boolean ZetFinFichier(void);
Boolean ZetLitBloc(void *octets, uint32_t n);

FILE *FixeFluxTutoriel(FILE *flux);
void FermeFluxTutoriel(void);
int64_t PositionFluxTutoriel(void);

// Writing. Every writer records a failed write; EcritFrameTutoriel tells
// whether all of its writes went through.
int32_t FixeHandleEcriture(Handle h);
void ZetEcritOctet(uint8_t v);
void ZetEcritOctets(const void *octets, uint32_t n);
void ZetEcritTexte(const char *texte);
void ZetEcritShort(int16_t v);
void ZetEcritRect(const Rect *r);
void ZetEcritLong(int32_t v);
void EcritEnteteChunk(uint32_t tag, uint32_t longueur);
void EcritChunkOctet(uint32_t tag, uint8_t v);
void EcritChunkShort(uint32_t tag, int16_t v);
void EcritChunkLong(uint32_t tag, int32_t v);
void EcritChunkRect(uint32_t tag, const Rect *r);
void EcritChunkPoint(uint32_t tag, Point p);
void EcritChunkCouleur(uint32_t tag, const RGBColor *c);
void EcritChunkTexte(uint32_t tag, const char *texte);
void EcritChunkData(uint32_t tag, const void *octets, uint32_t n);
void EcritChunkHandle(uint32_t tag, Handle h);
void EcritChunkFont(uint32_t tag, int16_t police);
Boolean EcritFrameTutoriel(ProjetTutoriel *projet, int32_t index);
// Whether a write failed since the last call, which clears it.
Boolean ErreurEcritureTutoriel(void);

