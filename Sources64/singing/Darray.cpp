// The singer's growable arrays; see the header.
#include "Darray.h"

#include "BreAlertes.h"
#include "Memory.h"

#include <cstring>

namespace {

const OSType kTagTrouve = TELO_FOURCC('D', 'A', 'f', 'd');
const OSType kTagCopie = TELO_FOURCC('D', 'A', 'c', 'p');

// Makes element n exist within the allocated block: the bytes from the used
// elements to n's end are zeroed.
void *Etend(Darray *a, uint32_t n)
{
    // For n already among the used elements nothing is written. With used 3 and n 5, elements 3 to
    // 5 are cleared and used becomes 6.
    if (n >= a->used) {
        memset(a->data + (size_t)a->used * a->eltSize, 0, (size_t)(n + 1 - a->used) * a->eltSize);
        a->used = n + 1;
    }
    return a->data + (size_t)n * a->eltSize;
}

} // namespace

void Darray_init(Darray *a, uint16_t taille, uint16_t pas)
{
    if (!a)
        return;
    memset(a, 0, sizeof *a);
    a->eltSize = taille;
    a->step = pas;
}

void *Darray_find(Darray *a, uint32_t n)
{
    if (!a || a->eltSize == 0)
        return nullptr;
    // While n fits the block, earlier element pointers stay valid; a growth below moves the block
    // and leaves them dangling.
    if (n < a->alloc)
        return Etend(a, n);
    // Computed in 64 bits so that a large n cannot wrap. With n 10 and step 5 the block holds 15
    // elements, with step 0 it holds 11.
    const uint64_t nombre = (uint64_t)n + (a->step ? a->step : 1);
    const uint64_t octets = nombre * a->eltSize;
    char *bloc = nombre <= UINT32_MAX && octets <= (uint64_t)INT32_MAX ? (char *)NewPtrMem((Size)octets, kTagTrouve)
                                                                        : nullptr;
    if (!bloc) {
        Collapse("Darray_find : no more mem");
        return nullptr;
    }
    if (a->data) {
        memcpy(bloc, a->data, (size_t)a->used * a->eltSize);
        DisposePtrMem((Ptr)a->data);
    }
    // Every byte past the used elements reads as zero from now on.
    memset(bloc + (size_t)a->used * a->eltSize, 0, (size_t)(octets - (uint64_t)a->used * a->eltSize));
    a->data = bloc;
    a->alloc = (uint32_t)nombre;
    return Etend(a, n);
}

int32_t Darray_delete(Darray *a, uint32_t n)
{
    // Finding n first guarantees n < used, so the decrement cannot pass below zero. Deleting
    // element 5 of an array of 3 leaves 5 elements.
    if (!Darray_find(a, n))
        return 0;
    a->used--;
    // Moved one element at a time, so that the two ranges of a memcpy never overlap.
    for (uint32_t k = n; k < a->used; k++)
        memcpy(a->data + (size_t)k * a->eltSize, a->data + (size_t)(k + 1) * a->eltSize, a->eltSize);
    memset(a->data + (size_t)a->used * a->eltSize, 0, a->eltSize);
    return 1;
}

void Darray_copy(const Darray *source, Darray *destination)
{
    if (!destination)
        return;
    if (!source) {
        memset(destination, 0, sizeof *destination);
        return;
    }
    *destination = *source;
    // The struct copy brought over the source's block pointer; it is dropped at once so that two
    // arrays never own one block. A block the destination held before is not freed here, so its
    // owner frees it first.
    destination->data = nullptr;
    // Sized by alloc, not used: the copy keeps the spare room that its alloc field promises.
    const size_t octets = (size_t)source->alloc * source->eltSize;
    if (!source->data || octets == 0) {
        destination->used = destination->alloc = 0;
        return;
    }
    // Zeroed, so that the bytes past the used elements read as zero.
    destination->data = (char *)NewPtrMemClear((Size)octets, kTagCopie);
    if (!destination->data) {
        Collapse("Darray_find : no more mem");
        destination->used = destination->alloc = 0;
        return;
    }
    memcpy(destination->data, source->data, (size_t)source->used * source->eltSize);
}

void Darray_free(Darray *a)
{
    if (!a)
        return;
    if (a->data)
        DisposePtrMem((Ptr)a->data);
    a->data = nullptr;
    a->used = a->alloc = 0;
}
