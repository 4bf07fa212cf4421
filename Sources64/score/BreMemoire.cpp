// Memory and resource wrappers; see the header.
#include "BreMemoire.h"
#include "BreRapports.h"
#include "Memory.h"
#include "PreferencesGenerales.h"
#include "Resources.h"
#include "Scrap.h"

#include <cstdio>
#include <cstring>

static const OSErr kMemoirePleine = -108;
// The lock bit in the state byte that HGetState returns.
static const SignedByte kEtatVerrouille = (SignedByte)0x80;

// 1 at start; while 0, running out of memory is not reported.
static uint8_t sSignaleMemoirePleine = 1;

// Codes without a fixed text, such as -110, get the numbered form. snprintf cuts the text to
// taille bytes, terminator included.
void TexteErreurMemoire(OSErr code, char *texte, size_t taille)
{
    const char *fixe = nullptr;
    switch (code) {
    case -108: fixe = "Not enough memory in heap zone."; break;
    case -109: fixe = "Operation illegale sur un NULL"; break;
    case -111: fixe = "Operation illegale sur un block libre "; break;
    case -112: fixe = "Operation illegale sur un block Locke"; break;
    case -113: fixe = "Adress in zone check failed"; break;
    case -116: fixe = "Size check failed"; break;
    case -117: fixe = "Impossible de deplacer un block locke"; break;
    default: break;
    }
    if (fixe)
        snprintf(texte, taille, "%s", fixe);
    else
        snprintf(texte, taille, "Erreur memoire N\xC2\xB0 %d", (int)code);
}

// Reports code unless it is 0 or an out-of-memory error that is ignored;
// 1 for any error.
static int16_t SignaleErreurMemoire(OSErr code, Boolean ignoreMemoirePleine)
{
    if (code == noErr)
        return 0;
    // Silence concerns the report only: the caller still gets 1 and must handle the failure.
    if (code == kMemoirePleine && (ignoreMemoirePleine || sSignaleMemoirePleine == 0))
        return 1;
    char texte[64];
    TexteErreurMemoire(code, texte, sizeof texte);
    RapportIncoherence("%s", texte);
    return 1;
}

int16_t VerifieErreurMemoire(void) { return SignaleErreurMemoire(MemError(), false); }

SignedByte VerrouilleHandle(Handle h)
{
    // The state is read before locking, which lets pairs nest: an inner call sees the lock bit
    // set, and its DeverrouilleHandle then leaves the handle locked for the outer one.
    SignedByte etat = HGetState(h);
    if ((etat & kEtatVerrouille) == 0)
        HLock(h);
    VerifieErreurMemoire();
    return etat;
}

void DeverrouilleHandle(Handle h, SignedByte etat)
{
    if ((etat & kEtatVerrouille) == 0)
        HUnlock(h);
}

SignedByte VerrouilleHandleImage(Handle h) { return VerrouilleHandle(h); }
void DeverrouilleHandleImage(Handle h, SignedByte etat) { DeverrouilleHandle(h, etat); }

Ptr DupliquePtr(const void *source, Size taille)
{
    if (!source)
        return nullptr;
    Ptr p = NewPtrMem(taille, TELO_FOURCC('D', 'U', 'P', 'P'));
    // A size of 0 still asks for a block but copies nothing into it.
    if (p && taille > 0)
        memcpy(p, source, (size_t)taille);
    VerifieErreurMemoire();
    return p;
}

int16_t RetailleHandleVerifie(Handle h, Size taille)
{
    RetailleHandle(h, taille);
    // Turns the sense round: SignaleErreurMemoire gives 1 for an error, this function 1 for
    // success. Errors other than -108 are still reported.
    return SignaleErreurMemoire(MemError(), true) ? 0 : 1;
}

void DisposeHandleEtNul(Handle *h)
{
    // Setting the caller's variable to null makes a second call on it harmless; other copies of
    // the handle are not touched.
    if (h && *h) {
        DisposeHandleMem(*h);
        *h = nullptr;
    }
}

void DisposePtrEtNul(Ptr *p)
{
    if (p && *p) {
        DisposePtrMem(*p);
        *p = nullptr;
    }
}

OSErr RemplaceHandle(Handle source, Handle destination)
{
    if (!destination)
        return -1;
    // Emptied first because the next call appends to what destination holds. source must therefore
    // be a different handle, or its contents would be gone before the copy.
    RetailleHandle(destination, 0);
    return HandAndHandMem(source, destination);
}

Handle NouveauHandleTemporaire(Size taille) { return NewHandleMemClear(taille, TELO_FOURCC('m', 't', 'm', 'p')); }

Size PlusGrandBlocLibre(void) { return Prefs.memoireVirtuelle ? LargestFreeBlock() : 0; }

Size EspacePurgeable(void)
{
    Size total = 0, contigu = 0;
    PurgeSpace(&total, &contigu);
    // Only the total is handed on; the largest contiguous part is dropped.
    return total;
}

uint8_t SignaleMemoirePleine(uint8_t valeur)
{
    // Callers put the returned value back when done rather than 1, so that nested silent stretches
    // do not switch reports on early. 0 alone silences.
    uint8_t avant = sSignaleMemoirePleine;
    sSignaleMemoirePleine = valeur;
    return avant;
}

void PutScrapHandle(Handle h, uint32_t type)
{
    if (h)
        PutScrap((int32_t)GetHandleSize(h), type, *h);
}

// Resource ids are 16-bit, so only the low half of id is used: 65537 would ask for resource 1.
Handle GetResourceApp(ResType type, int32_t id) { return GetResource(type, (int16_t)id); }

Handle Get1ResourceApp(ResType type, int32_t id) { return Get1Resource(type, (int16_t)id); }
