/*
 * Copies a staff's harmonica model into the editor's definition and, only when the editor returns
 * true, copies it back; otherwise the caller's model stays untouched.
 */
#include "SGSTRYTHHarmonicaEditeur.h"

#include "DefHarmonicaEdition.h"

#include <cstdio>
#include <cstring>

static_assert(kNbTrousHarmonica == 20, "the editor and the record hold 20 holes");

Boolean EditeModeleHarmonica(ModeleEditeHarmonica *m)
{
    if (!m)
        return false;
    static DefHarmonica def;
    // The static def keeps the previous call's contents, so it is cleared before refilling.
    memset(&def, 0, sizeof def);
    // Reads at most 31 characters, so even an unterminated 32-byte name stays in bounds.
    snprintf(def.nom, sizeof def.nom, "%.31s", m->nom);
    def.nbTrous = m->nbTrous;
    def.chromatique = m->coulisse;
    def.bends = m->bends;
    // Lengths come from def's arrays; one over 20 bytes would overrun its notes row.
    memcpy(def.souffle, m->notes[0], sizeof def.souffle);
    memcpy(def.aspire, m->notes[1], sizeof def.aspire);
    memcpy(def.coulisseSouffle, m->notes[2], sizeof def.coulisseSouffle);
    memcpy(def.coulisseAspire, m->notes[3], sizeof def.coulisseAspire);
    if (!EditeDefinitionHarmonica(&def))
        return false;
    snprintf(m->nom, sizeof m->nom, "%.31s", def.nom);
    m->nbTrous = def.nbTrous;
    m->coulisse = def.chromatique;
    m->bends = def.bends;
    memcpy(m->notes[0], def.souffle, sizeof def.souffle);
    memcpy(m->notes[1], def.aspire, sizeof def.aspire);
    memcpy(m->notes[2], def.coulisseSouffle, sizeof def.coulisseSouffle);
    memcpy(m->notes[3], def.coulisseAspire, sizeof def.coulisseAspire);
    return true;
}
