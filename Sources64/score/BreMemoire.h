// Thin wrappers over the toolbox's memory, scrap and resource managers.
// Their one policy is how a memory error reaches the user: the checking
// wrappers turn MemError into a text and report it through Collapse,
// except an out-of-memory error while the report switch is off (the undo
// builders turn it off around large copies, and the growable streams fall
// back to a temporary file on a silent failure). Main thread only.
#pragma once

#include "TeloTypes.h"

// Checking wrappers.
// 0 when MemError is 0; otherwise 1, after reporting it unless ignored.
int16_t VerifieErreurMemoire(void);
// Locks the handle unless it was locked already; the state read before.
SignedByte VerrouilleHandle(Handle h);
// Unlocks the handle unless etat (from VerrouilleHandle) says it was locked.
void DeverrouilleHandle(Handle h, SignedByte etat);
// The same pair for the picture reader, which locks picture handles
// around its reading.
SignedByte VerrouilleHandleImage(Handle h);
void DeverrouilleHandleImage(Handle h, SignedByte etat);
// A copy of taille bytes of source in a new pointer block; null for a null
// source or when memory is short.
Ptr DupliquePtr(const void *source, Size taille);
// Resizes h; 1 on success. Running out of memory fails silently.
int16_t RetailleHandleVerifie(Handle h, Size taille);

// Plain wrappers.
void DisposeHandleEtNul(Handle *h);
void DisposePtrEtNul(Ptr *p);
// Replaces the contents of destination by those of source; -1 without a
// destination.
OSErr RemplaceHandle(Handle source, Handle destination);
Handle NouveauHandleTemporaire(Size taille);
// The largest free block when virtual memory is allowed, else 0.
Size PlusGrandBlocLibre(void);
Size EspacePurgeable(void);
// Sets the out-of-memory report switch; the previous value.
uint8_t SignaleMemoirePleine(uint8_t valeur);
// Puts the whole contents of a handle on the scrap under type, beside the
// flavours already there (a copy adds several).
void PutScrapHandle(Handle h, uint32_t type);
Handle GetResourceApp(ResType type, int32_t id);
Handle Get1ResourceApp(ResType type, int32_t id);

// The text reported for a memory error code (French or English, as the
// users of the old versions know them), into texte of taille bytes.
void TexteErreurMemoire(OSErr code, char *texte, size_t taille);
