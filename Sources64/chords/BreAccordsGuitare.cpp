// Guitar chord lists and the chord dictionary; see the header.
#include "BreAccordsGuitare.h"

#include "BreMD5.h"
#include "Memory.h"

#include <initializer_list>
#include <string.h>

namespace {

const OSType kTagListeAccords = TELO_FOURCC('c', 'a', 't', 'g');

enum { kAbsent = 2 }; // a tone step that marks the tone as absent

Handle sDictionnaire = nullptr;

// The digest's input, built byte by byte in the order the digest reads.
struct Empreinte {
    uint8_t octets[64];
    uint32_t n = 0;
    void Octet(int32_t v) { octets[n++] = (uint8_t)v; }
    void Mot(int32_t v)
    {
        Octet(v & 0xFF);
        Octet((v >> 8) & 0xFF);
    }
};

uint32_t Digest(const DefAccord &def, const char *marques, uint32_t nbMarques, int8_t position, int32_t nbDoigts,
                const DoigtAccord *doigts)
{
    Empreinte e;
    e.Mot(def.Nom);
    e.Octet(def.Majeure);
    e.Octet(def.Alteration);
    for (const int16_t ton : {def.Tierce, def.Septieme, def.Cinquieme, def.Neuvieme})
        e.Mot(ton);
    e.Octet(def.Exotique);
    for (uint32_t k = 0; k < nbMarques; k++)
        e.Octet(marques[k]);
    e.Octet(position);
    nbDoigts = nbDoigts < 0 ? 0 : nbDoigts > kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme : nbDoigts;
    e.Octet(nbDoigts);
    for (int32_t k = 0; k < nbDoigts; k++) {
        e.Octet(doigts[k].fret);
        e.Octet(doigts[k].fromString);
        e.Octet(doigts[k].toString);
    }
    uint32_t id = 0;
    MD5Fold(e.octets, e.n, &id);
    return id;
}

} // namespace

Handle *GetDictionnaireAccords(void) { return &sDictionnaire; }

void LibereDictionnaireAccords(void)
{
    DisposeHandleMem(sDictionnaire);
    sDictionnaire = nullptr;
}

int32_t GetNbAccordsGuitare(Handle liste)
{
    return liste ? (int32_t)(GetHandleSize(liste) / (Size)sizeof(AccordGuitare)) : 0;
}

int32_t AjouteAccordGuitare(Handle *liste)
{
    if (!liste)
        return -1;
    Boolean cree = false;
    if (!*liste) {
        *liste = NewHandleMem(0, kTagListeAccords);
        if (!*liste)
            return -1;
        cree = true;
    }
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def.Septieme = kAbsent; // a plain triad
    a.def.Neuvieme = kAbsent;
    a.position = 1;
    const int32_t n = GetNbAccordsGuitare(*liste);
    RetailleHandle(*liste, (Size)n * (Size)sizeof a);
    if (!TeloAppendPtrToHandle(&a, *liste, sizeof a)) {
        if (cree) {
            DisposeHandleMem(*liste);
            *liste = nullptr;
        }
        return -1;
    }
    return n;
}

int32_t ChercheIdAccordGuitare(Handle liste, uint32_t id)
{
    const int32_t n = GetNbAccordsGuitare(liste);
    for (int32_t i = 0; i < n; i++)
        if (((const AccordGuitare *)*liste)[i].id == id)
            return i;
    return -1;
}

AccordGuitare *GetAccordGuitare(Handle liste, int32_t i)
{
    return i >= 0 && i < GetNbAccordsGuitare(liste) ? (AccordGuitare *)*liste + i : nullptr;
}

uint32_t CalculeIdAccordGuitare(const AccordGuitare *a)
{
    return a ? Digest(a->def, a->stringMarks, kNbCordesDiagramme, a->position, a->fingerCount, a->fingers) : 0;
}

uint32_t CalculeIdDiagrammeAccord(const DiagrammeAccord *d)
{
    return d ? Digest(d->def, d->stringMarks, (uint32_t)strnlen(d->stringMarks, kNbCordesDiagramme), d->position,
                      d->fingerCount, d->fingers)
             : 0;
}

void CvtDiagrammeEnAccordGuitare(const DiagrammeAccord *d, AccordGuitare *a)
{
    if (!a)
        return;
    memset(a, 0, sizeof *a);
    if (!d)
        return;
    a->id = d->id;
    a->def = d->def;
    memcpy(a->stringMarks, d->stringMarks, sizeof a->stringMarks);
    a->position = d->position;
    a->fingerCount = d->fingerCount;
    memcpy(a->fingers, d->fingers, sizeof a->fingers);
}
