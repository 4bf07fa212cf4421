// Guitar chord lists and the chord dictionary; see the header.
#include "BreAccordsGuitare.h"

#include "BreMD5.h"
#include "Memory.h"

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

uint32_t Digest(int32_t manche, int8_t majeure, uint8_t alteration, const int16_t tons[4], uint8_t exotique,
                const char *marques, uint32_t nbMarques, int8_t position, int32_t nbDoigts,
                const int8_t (*doigts)[3])
{
    Empreinte e;
    e.Mot(manche);
    e.Octet(majeure);
    e.Octet(alteration);
    for (int k = 0; k < 4; k++)
        e.Mot(tons[k]);
    e.Octet(exotique);
    for (uint32_t k = 0; k < nbMarques; k++)
        e.Octet(marques[k]);
    e.Octet(position);
    nbDoigts = nbDoigts < 0 ? 0 : nbDoigts > kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme : nbDoigts;
    e.Octet(nbDoigts);
    for (int32_t k = 0; k < nbDoigts; k++)
        for (int j = 0; j < 3; j++)
            e.Octet(doigts[k][j]);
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
    a.valeurs[1] = kAbsent; // no seventh
    a.valeurs[3] = kAbsent; // no ninth
    a.octets2[0] = 1;       // base fret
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
        if ((uint32_t)((const AccordGuitare *)*liste)[i].entete == id)
            return i;
    return -1;
}

AccordGuitare *GetAccordGuitare(Handle liste, int32_t i)
{
    return i >= 0 && i < GetNbAccordsGuitare(liste) ? (AccordGuitare *)*liste + i : nullptr;
}

uint32_t CalculeIdAccordGuitare(const AccordGuitare *a)
{
    if (!a)
        return 0;
    int8_t doigts[kNbDoigtsDiagramme][3];
    memcpy(doigts, a->triples, sizeof doigts);
    return Digest(a->manche, (int8_t)a->octets[0], a->octets[1], a->valeurs, a->drapeau,
                  (const char *)a->diagramme, kNbCordesDiagramme, (int8_t)a->octets2[0], a->nbTriples, doigts);
}

uint32_t CalculeIdDiagrammeAccord(const DiagrammeAccord *d)
{
    if (!d)
        return 0;
    const int16_t tons[4] = {d->def.Tierce, d->def.Septieme, d->def.Cinquieme, d->def.Neuvieme};
    int8_t doigts[kNbDoigtsDiagramme][3];
    for (int k = 0; k < kNbDoigtsDiagramme; k++) {
        doigts[k][0] = d->fingers[k].fret;
        doigts[k][1] = d->fingers[k].fromString;
        doigts[k][2] = d->fingers[k].toString;
    }
    return Digest(d->def.Nom, d->def.Majeure, d->def.Alteration, tons, d->def.Exotique, d->stringMarks,
                  (uint32_t)strnlen(d->stringMarks, kNbCordesDiagramme), d->position, d->fingerCount, doigts);
}

void CvtDiagrammeEnAccordGuitare(const DiagrammeAccord *d, AccordGuitare *a)
{
    if (!a)
        return;
    memset(a, 0, sizeof *a);
    if (!d)
        return;
    a->entete = (int32_t)d->id;
    a->manche = d->def.Nom;
    a->octets[0] = (uint8_t)d->def.Majeure;
    a->octets[1] = d->def.Alteration;
    a->valeurs[0] = d->def.Tierce;
    a->valeurs[1] = d->def.Septieme;
    a->valeurs[2] = d->def.Cinquieme;
    a->valeurs[3] = d->def.Neuvieme;
    a->drapeau = d->def.Exotique;
    a->valeur = (uint8_t)d->def.Renversement;
    a->compte = (uint8_t)d->def.Octave;
    memcpy(a->nom, d->def.nom, sizeof a->nom);
    a->nom[sizeof a->nom - 1] = 0;
    memcpy(a->diagramme, d->stringMarks, sizeof a->diagramme);
    a->octets2[0] = (uint8_t)d->position;
    const int32_t n = d->fingerCount < 0 ? 0 : d->fingerCount > kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme
                                                                                      : d->fingerCount;
    a->nbTriples = (uint8_t)n;
    for (int32_t k = 0; k < n; k++) {
        a->triples[k][0] = (uint8_t)d->fingers[k].fret;
        a->triples[k][1] = (uint8_t)d->fingers[k].fromString;
        a->triples[k][2] = (uint8_t)d->fingers[k].toString;
    }
}
