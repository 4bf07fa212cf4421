// Instrument envelope lists and ornament notes.
#include "BreEnveloppes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"

#include <cstring>

// ---- Instrument envelopes ----

namespace {

int32_t Echelle(int32_t x, int16_t echelle) { return x * echelle / 256; }
int32_t Plafond(int32_t x) { return x < kCompteMaxSegment ? x : kCompteMaxSegment; }

// The swell block: nine entries from `debut`.
void BlocEnflure(EtatRampe *r, int debut, const ParametresEnveloppe *p, int32_t L, int16_t echelle)
{
    const int32_t delta = p->profondeurEnflure * 256 / 100;
    const uint32_t e[9] = {(uint32_t)L,
                           (uint32_t)(Echelle(p->tenueEnflure, echelle) & 0xFFFFFF),
                           (uint32_t)L,
                           (1u << 24) | (uint32_t)Plafond(2 * p->monteeEnflure),
                           (uint32_t)(L + delta),
                           (uint32_t)Plafond(Echelle(p->sommetEnflure, echelle)),
                           (uint32_t)(L + delta),
                           (1u << 24) | (uint32_t)Plafond(2 * p->descenteEnflure),
                           (uint32_t)L};
    for (int i = 0; i < 9 && debut + i < kMotsRampe; i++)
        r->programme[debut + i] = e[i];
}

} // namespace

void ConstruitEnveloppeInstrument(EtatRampe *r, const ParametresEnveloppe *p, int16_t longueurNote, int16_t,
                                  int16_t echelle)
{
    RazEnveloppe(r);
    if (!p)
        return;
    const int32_t L = MulDivArrondi(p->niveau, 256, 100);
    if (p->mode == 2 && p->formeDebut) {
        const int32_t a = Echelle(p->attaque, echelle);
        int32_t rampe = longueurNote - a;
        if (rampe > kCompteMaxSegment)
            rampe = 0x3FFF;
        r->programme[0] = (uint32_t)L;
        r->programme[1] = (uint32_t)(a & 0xFFFFFF);
        if (rampe > 0) {
            r->programme[2] = (uint32_t)L;
            r->programme[3] = (1u << 24) | (uint32_t)rampe;
            r->programme[4] = (uint32_t)(p->formeDebut * 256 + MulDivArrondi(p->cibleDebut, 256, 100));
            r->programme[5] = 0;
            r->nombre = 6;
            if (p->enflure) {
                BlocEnflure(r, 6, p, L, echelle);
                r->nombre = 15;
            }
        } else if (p->enflure) {
            BlocEnflure(r, 2, p, L, echelle);
            r->nombre = 11;
        } else {
            r->nombre = 2;
        }
        return;
    }
    if (p->enflure) {
        BlocEnflure(r, 0, p, L, echelle);
        r->nombre = 9;
    } else if (p->niveau != 0) {
        r->programme[0] = (uint32_t)L;
        r->programme[1] = 0;
        r->nombre = 2;
    }
}

// ---- Ornament notes ----

namespace {

// A step's duration shift comes from the file: it is held to 0..31.
int32_t Decale(int32_t u, int8_t decalage)
{
    const int32_t d = decalage < 0 ? 0 : decalage > 31 ? 31 : decalage;
    return u >> d;
}

uint8_t Velocite(uint8_t octet) { return (int8_t)octet < 0 ? 255 : octet; }

int8_t Hauteur(int32_t base, int32_t decalage)
{
    const int32_t h = base + decalage;
    return (int8_t)(h < 0 ? 0 : h > 127 ? 127 : h);
}

void Note(EltPortee *e, int8_t hauteur, uint8_t velocite, uint8_t drapeau, int32_t duree)
{
    memset(e, 0, sizeof *e);
    e->hauteur = hauteur;
    e->velocite = velocite;
    e->drapeaux = drapeau & 1;
    e->duree = (uint32_t)(duree > 0 ? duree : 0);
}

} // namespace

void DeveloppeOrnement(const AttributsElement *a, int32_t limite, int32_t duree, int8_t hauteur,
                       int16_t *nbPrincipales, EltPortee *principales, int16_t *nbAvant, EltPortee *avant)
{
    *nbPrincipales = 0;
    *nbAvant = 0;
    if (!a)
        return;
    // The steps' unit: the grace timing is the share of `duree` that a step
    // of shift 0 lasts, kPartAppogiature for all of it, as the grace-note
    // editor and the imports write it into saved scores.
    const int32_t u = MulDivArrondi(duree, a->reglagesChiffrage, kPartAppogiature);
    int32_t t = 0;
    // Main notes: the active steps played from the beat. The last one takes
    // its time whatever its flag says, so its note does not carry the flag.
    int dernier = -1;
    for (int k = 0; k < kPasOrnement; k++)
        if (a->chiffres[k].utilise && !a->chiffres[k].prefixe)
            dernier = k;
    for (int k = 0; k <= dernier; k++) {
        const ChiffreBasse &c = a->chiffres[k];
        if (!c.utilise || c.prefixe)
            continue;
        const int32_t d = Decale(u, (int8_t)c.octet5);
        const uint8_t drapeau = k == dernier ? 0 : c.octets[0] & 1;
        const int32_t ajout = drapeau ? 0 : d;
        if (t + ajout > limite)
            break;
        t += ajout;
        Note(&principales[(*nbPrincipales)++], Hauteur(hauteur, c.numero), Velocite(c.octet6), drapeau, d);
    }
    // Grace notes.
    if (a->ornement.drapeau) {
        const int32_t g = MulDivArrondi(duree, a->vitesseOrnement, 256);
        for (int k = 0; k < kPasGraceOrnement; k++) {
            const int16_t decalage = a->decalagesOrnement[k];
            if (decalage == 127)
                continue;
            if (t + g >= limite)
                break;
            Note(&principales[(*nbPrincipales)++], Hauteur(hauteur, decalage), 255, 0, g);
            t += g;
        }
    }
    // Notes before the next beat, from the last step to the first, each put
    // at the front so that the list ends in pattern order. The last step
    // takes its time like the others (the player ends it with the note), and
    // no note sounds with it.
    Boolean dernierPrefixe = true;
    for (int k = kPasOrnement - 1; k >= 0; k--) {
        const ChiffreBasse &c = a->chiffres[k];
        if (!c.utilise || !c.prefixe)
            continue;
        const int32_t d = Decale(u, (int8_t)c.octet5);
        const uint8_t drapeau = dernierPrefixe ? 0 : c.octets[0] & 1;
        if (!drapeau) {
            t += d;
            if (t > limite)
                break;
        }
        dernierPrefixe = false;
        memmove(avant + 1, avant, (size_t)*nbAvant * sizeof *avant);
        Note(&avant[0], Hauteur(hauteur, c.numero), Velocite(c.octet6), drapeau, d);
        (*nbAvant)++;
    }
}
