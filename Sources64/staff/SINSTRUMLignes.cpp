// One staff per percussion line: a staff whose lines name instruments is
// split into a catch-all staff and one staff per line, each note going to
// the staves of the lines that take it. Temporary staves (dependency 4,
// hidden) serve playback and MIDI export; the permanent form replaces the
// staff. A line is a Loi record: its model note and model attachments say
// how a caught note is played. Main thread.
#include "SINSTRUM.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreLois.h"
#include "BreRepetitionsMesure.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "CourbesParam.h"
#include "EffetsMarques.h"
#include "MesuresPortee.h"
#include "JeuProvisoire.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const float kLongueurGardee = -1.0f;
const float kArpegeGarde = 32767.0f;
const uint8_t kVelociteGardee = 255;
const uint8_t kTeteNonFixee = 255;
const uint16_t kAttributsModeleFusionnes = 0xFFFE;
const int16_t kCatchAll = -2;

Loi *LoiIndex(PorteeHdl portee, int16_t k)
{
    if (!portee || k < 0 || k >= (*portee)->nbLignesPercussion || !(*portee)->lignesPercussion)
        return nullptr;
    return &((Loi *)*(*portee)->lignesPercussion)[k];
}

int16_t IndexPortee(PartitionHdl partition, PorteeHdl portee) { return GetIndexPortee(partition, portee); }

int16_t InstrumentLoi(PorteeHdl portee, const Loi *l)
{
    return l->instrumentPortee ? (*portee)->indexInstrument : l->instrument;
}

// Replaces the family of A with the line's when the line sets it.
template <typename T> void Famille(const FamilleMarques &ligne, FamilleMarques &a, const T &vLigne, T &vA)
{
    if (!ligne.drapeau)
        return;
    a = ligne;
    memcpy(&vA, &vLigne, sizeof vA);
}

} // namespace

int32_t AppliqueLoiNote(const Loi *l, AttributsElement *a, const EltPortee *n, EltPortee *c)
{
    const EltPortee &m = l->noteModele;
    if (l->testVelocite) {
        const int32_t x0 = l->velociteEntree[0], x1 = l->velociteEntree[1];
        const int32_t y0 = l->velociteSortie[0], y1 = l->velociteSortie[1];
        int32_t v = x0 == x1 ? (y0 + y1) / 2 : (n->velocite - x0) * (y1 - y0) / (x1 - x0) + y0;
        c->velocite = (uint8_t)(v < 0 ? 0 : v > 127 ? 127 : v);
    } else if (m.velocite < kVelociteGardee) {
        c->velocite = m.velocite;
    }
    if (m.orthographe)
        c->orthographe = m.orthographe;
    if (m.longueurJouee != kLongueurGardee)
        c->longueurJouee = m.longueurJouee;
    if (m.decalageArpege != kArpegeGarde)
        c->decalageArpege = m.decalageArpege;
    if (m.octets1[0] > 0)
        c->octets1[0] = m.octets1[0];
    if (m.dureeSecondaire && m.dureeSecondaire < c->duree)
        c->dureeSecondaire = m.dureeSecondaire;
    if (m.longueurHampe)
        c->longueurHampe = m.longueurHampe;
    if (m.octet2)
        c->octet2 = m.octet2;
    if (m.decalageAccord)
        c->decalageAccord = m.decalageAccord;
    if (m.styleTete != kTeteNonFixee)
        c->styleTete = m.styleTete;
    c->drapeaux = (uint8_t)((c->drapeaux & ~0x08) | (m.drapeaux & 0x08));
    if (m.hampeForcee == 1) {
        c->hampeForcee = 1;
        c->drapeaux |= kDrapeauHampeBas;
    } else if (m.hampeForcee == 2) {
        c->hampeForcee = 2;
        c->drapeaux &= (uint8_t)~kDrapeauHampeBas;
    }
    if (m.attributs != kAttributsModeleFusionnes || !a)
        return 1;
    const AttributsElement &la = l->attributsModele;
    Famille(la.familleA, a->familleA, la.parametresA, a->parametresA);
    Famille(la.familleB, a->familleB, la.parametresB, a->parametresB);
    Famille(la.familleC, a->familleC, la.parametresC, a->parametresC);
    Famille(la.familleD, a->familleD, la.parametresD, a->parametresD);
    Famille(la.trille, a->trille, la.parametresTrille, a->parametresTrille);
    Famille(la.ornement, a->ornement, la.decalagesOrnement, a->decalagesOrnement);
    Famille(la.tremolo, a->tremolo, la.valeurTremolo, a->valeurTremolo);
    // Marks of the line: a microtonal accidental already on the note keeps
    // its value; otherwise the line's accidental brings its own.
    const int16_t nb = GetNbMarques(la.marques);
    Boolean microtonalFixe = false;
    for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++) {
        const MarqueElement &mk = ((MarqueElement *)*a->marques)[k];
        if (mk.genre >= 1000 && mk.genre <= 1357 && mk.octets1[0])
            microtonalFixe = true;
    }
    for (int16_t k = 0; k < nb; k++) {
        const MarqueElement mk = ((MarqueElement *)*la.marques)[k];
        AjouteCopieMarque(a, &mk);
        if (!microtonalFixe && mk.genre >= 1000 && mk.genre <= 1357)
            a->deviation = la.deviation;
    }
    // Figures of the line join the note's, in its free slots; those that
    // find none are dropped.
    if (la.chiffres[0].utilise) {
        for (int k = 0; k < 3; k++)
            if (la.reglagesChiffrage2[k])
                a->reglagesChiffrage2[k] = la.reglagesChiffrage2[k];
        if (la.reglagesChiffrage)
            a->reglagesChiffrage = la.reglagesChiffrage;
        for (int k = 0; k < kNbChiffres; k++) {
            if (!la.chiffres[k].utilise)
                continue;
            for (int j = 0; j < kNbChiffres; j++)
                if (!a->chiffres[j].utilise) {
                    a->chiffres[j] = la.chiffres[k];
                    break;
                }
        }
    }
    return 1;
}

// Whether AppliqueLoiNote would change nothing of a note but the flag bit
// 3 it always takes from the model (the default kit's lines): then the
// caller sets that bit itself. Mirrors the tests above, field by field.
static Boolean ModeleNeutre(const Loi *l)
{
    const EltPortee &m = l->noteModele;
    return !l->testVelocite && m.velocite >= kVelociteGardee && !m.orthographe &&
           m.longueurJouee == kLongueurGardee && m.decalageArpege == kArpegeGarde && m.octets1[0] == 0 &&
           !m.dureeSecondaire && !m.longueurHampe && !m.octet2 && !m.decalageAccord && m.styleTete == kTeteNonFixee &&
           m.hampeForcee != 1 && m.hampeForcee != 2 && m.attributs != kAttributsModeleFusionnes;
}

Boolean InsereNoteLoi(EltPortee *c, const AttributsElement *a, PorteeHdl s, uint32_t t)
{
    c->attributs = kPasDAttribut;
    c->drapeaux &= (uint8_t)~kDrapeauAccord;
    c->debut = kPasDeDebut;
    if (a) {
        const int16_t slot = AlloueAttributsElement(s);
        if (slot < 0)
            return false;
        RemplaceAttributsElement(s, slot, a);
        PartitionHdl partition = (*s)->partition;
        const uint16_t index = partition ? (uint16_t)IndexPortee(partition, s) : 0;
        AttributsElement *r = &((AttributsElement *)*(*s)->attributs)[slot];
        if (r->coulee.debut.numero)
            r->coulee.debut.portee = index;
        if (r->coulee.fin.numero)
            r->coulee.fin.portee = index;
        c->attributs = (uint16_t)slot;
    }
    int32_t i;
    if ((*s)->type != kPorteeBatterie) {
        i = InsereNote(s, c, t, false);
    } else {
        // Drum staves place the note at its onset offset (1/256 of a
        // quarter) and keep what the grid could not place.
        const uint32_t cible = t + (uint32_t)MulDivArrondi((int32_t)c->decalageArpege, kTicksNoire, 256);
        i = InsereElementAuTemps(s, c, cible, false, false, false);
        if (i < 0) // no drum-grid insertion of the staff kind: a plain one
            i = InsereElementAuTempsGeneral(s, c, cible, false, true);
        if (i >= 0) {
            EltPortee *e = &((EltPortee *)*(*s)->elements)[i];
            e->decalageArpege = (float)(((int64_t)cible - (int64_t)GetTempsElement(s, i)) * 256 / kTicksNoire);
        }
    }
    if (i < 0 && c->attributs != kPasDAttribut)
        LibereAttributsElement(s, (int16_t)c->attributs);
    return i >= 0;
}

// A line staff's or the catch-all's fields of a temporary staff.
static void MarqueTemporaire(PartitionHdl partition, PorteeHdl source, PorteeHdl p, int16_t reglage, uint8_t mixage)
{
    (*p)->visible = 0;
    (*p)->dependance = kDependanceLignes;
    (*p)->porteeReference = GetIndexPorteeSource(partition, source);
    (*p)->reglage1 = reglage;
    (*p)->exclusionMixage = mixage;
    (*p)->montree = (*source)->montree;
    (*p)->octetAffichageGroupe = (*source)->montree;
}

// A new staff plays the source's parameter curves.
static void CopieCourbes(PorteeHdl source, PorteeHdl p)
{
    if (!(*source)->courbes)
        return;
    Handle copie = DupliqueCourbesParam(source);
    if (!copie)
        return;
    DisposeCourbesParam(p);
    (*p)->courbes = copie;
}

// A permanent staff keeps the source's keys, clefs and headers (without
// the marks of its bars).
static void CopieMesures(PorteeHdl source, PorteeHdl p)
{
    Handle copie = DupliqueMesuresPortee(source, false);
    if (!copie)
        return;
    LibereMesuresPortee(p);
    (*p)->mesuresPortee = copie;
    (*p)->nbMesuresPortee = (*source)->nbMesuresPortee;
}

// Links of A that point at another staff than F are dropped; those on F
// now point at the staff the note goes to.
static void AjusteLiens(AttributsElement *a, int16_t f, int16_t cible)
{
    // The record is packed: fields are copied out and back.
    uint32_t liens[4] = {a->coulee.debut.numero, a->coulee.fin.numero, a->ligature.debut.numero, a->ligature.fin.numero};
    uint16_t portees[4] = {a->coulee.debut.portee, a->coulee.fin.portee, a->ligature.debut.portee, a->ligature.fin.portee};
    for (int k = 0; k < 4; k++) {
        if (!liens[k])
            continue;
        if (portees[k] == (uint16_t)f) {
            portees[k] = (uint16_t)cible;
        } else {
            liens[k] = 0;
            portees[k] = 0xFFFF;
        }
    }
    a->coulee.debut.numero = liens[0];
    a->coulee.fin.numero = liens[1];
    a->ligature.debut.numero = liens[2];
    a->ligature.fin.numero = liens[3];
    a->coulee.debut.portee = portees[0];
    a->coulee.fin.portee = portees[1];
    a->ligature.debut.portee = portees[2];
    a->ligature.fin.portee = portees[3];
}

// The staff that plays line n of staff f; false without memory.
static Boolean CreePorteeLigne(PartitionHdl partition, PorteeHdl f, int16_t n, Boolean temporaire, int16_t *precedente)
{
    const int16_t instrument = InstrumentLoi(f, LoiIndex(f, n));
    const Boolean batterie = instrument < (*partition)->nbInstruments && (*partition)->instruments[instrument].batterie;
    PorteeHdl p = temporaire ? CreePorteeSimple(partition, kPorteeStandard, 1)
                             : CreePortee(partition, batterie ? kPorteeBatterie : kPorteeStandard, 1, false);
    if (!p) {
        RapportIncoherence("No more mem");
        return false;
    }
    Loi *l = LoiIndex(f, n);
    snprintf((*p)->nom, sizeof (*p)->nom, "%.127s-%.126s", (*f)->nom, l->nom);
    (*p)->indexInstrument = instrument;
    CopieCourbes(f, p);
    if (temporaire) {
        MarqueTemporaire(partition, f, p, n, l->drapeau ? 0 : 1);
    } else {
        if (!batterie)
            CopieMesures(f, p);
        (*precedente)++;
        DeplacePortee(partition, p, *precedente);
    }
    LoiIndex(f, n)->porteeJeu = p;
    RemplitElements(p);
    return true;
}

// A copy of note c goes to staff s at t, with a copy of its attachment a
// whose links follow it from staff f (none: the note goes without one, and
// the 456-byte record is not copied at all, which matters over a long
// drum part).
static Boolean InsereNoteLigne(PartitionHdl partition, PorteeHdl s, EltPortee *c, const AttributsElement *a,
                               int16_t indexF, uint32_t t)
{
    // The insertion changes only these fields of c; they are put back
    // rather than c copied, since a copy of a record just changed field by
    // field waits on those stores.
    const uint16_t attributs = c->attributs;
    const uint8_t drapeaux = c->drapeaux;
    const uint32_t debut = c->debut;
    Boolean ok;
    if (!a && (*s)->type != kPorteeBatterie) {
        // The usual drum stroke: a bare note into a plain line staff,
        // inserted as InsereNoteLoi would without its attachment and
        // drum-grid steps (this runs once per note of the part).
        c->attributs = kPasDAttribut;
        c->drapeaux &= (uint8_t)~kDrapeauAccord;
        c->debut = kPasDeDebut;
        ok = InsereNote(s, c, t, false) >= 0;
    } else if (!a) {
        ok = InsereNoteLoi(c, nullptr, s, t);
    } else {
        AttributsElement copie = *a;
        AjusteLiens(&copie, indexF, IndexPortee(partition, s));
        ok = InsereNoteLoi(c, &copie, s, t);
    }
    c->attributs = attributs;
    c->drapeaux = drapeaux;
    c->debut = debut;
    return ok;
}

Boolean CreeInstrumentsStandard(PartitionHdl partition, PorteeHdl f, Boolean temporaire)
{
    if (!partition || !f)
        return false;
    PorteeHdl k;
    if (temporaire) {
        k = CreePorteeSimple(partition, (*f)->type, 1);
        if (!k) {
            RapportIncoherence("No more mem");
            return false;
        }
        // Names are cut so that the suffixes always fit the 256-byte field.
        snprintf((*k)->nom, sizeof (*k)->nom, "%.200s-StdInstr", (*f)->nom);
        MarqueTemporaire(partition, f, k, kCatchAll, 1);
    } else {
        k = CreePortee(partition, (*f)->type, 1, false);
        if (!k) {
            RapportIncoherence("No more mem");
            return false;
        }
        DeplacePortee(partition, k, IndexPortee(partition, f));
        snprintf((*k)->nom, sizeof (*k)->nom, "%s", (*f)->nom);
        (*k)->octetPopup = 1;
        CopieMesures(f, k);
    }
    (*k)->indexInstrument = (*f)->indexInstrument;
    if (temporaire)
        CopieCourbes(f, k);
    RemplitElements(k);
    int16_t precedente = IndexPortee(partition, k);

    const int16_t nbLignes = (*f)->nbLignesPercussion;
    for (int16_t n = 0; n < nbLignes; n++)
        LoiIndex(f, n)->porteeJeu = nullptr;
    // The permanent form has a staff for every line with an instrument; the
    // playback form makes a line's staff when a note first reaches it.
    for (int16_t n = 0; n < nbLignes && !temporaire; n++)
        if (InstrumentLoi(f, LoiIndex(f, n)) >= 0 && !CreePorteeLigne(partition, f, n, false, &precedente)) {
            FinRemplissagesElements();
            return false;
        }

    const int16_t indexF = IndexPortee(partition, f);
    // A drum part repeats a few strokes thousands of times: the rule that
    // catches each kind of stroke is looked up once.
    MemoLois memo;
    InitMemoLois(&memo, f);
    std::vector<uint8_t> neutres((size_t)nbLignes);
    for (int16_t n = 0; n < nbLignes; n++)
        neutres[(size_t)n] = ModeleNeutre(LoiIndex(f, n));
    uint32_t t = 0;
    for (int32_t i = 0; i < (*f)->nbElements; i++) {
        // The source's list is not resized while its notes are copied out,
        // so the note is read in place: a copy of it read back at once
        // would wait on its own stores.
        const EltPortee &note = ((const EltPortee *)*(*f)->elements)[i];
        if (note.hauteur < 0) {
            if (!(note.drapeaux & kDrapeauAccord))
                t += note.duree;
            continue;
        }
        EltPortee c = note;
        AttributsElement a;
        const AttributsElement *propres = GetAttributsElement(f, &note);
        // A note without attachments gets its fresh record only when a
        // line reads or changes it: most drum notes never need the 456
        // bytes.
        Boolean aPret = propres != nullptr;
        if (propres) {
            a = *propres;
            a.marques = DupliqueListeMarques(propres->marques);
        }
        Boolean placee = false;
        // A note without attachments that no line gives any is copied
        // without an attachment record.
        Boolean sansAttributs = propres == nullptr;
        for (int16_t n = GetLoiElementMemo(&memo, 0, &c, (int32_t)t); n >= 0;) {
            if (temporaire && !LoiIndex(f, n)->porteeJeu && InstrumentLoi(f, LoiIndex(f, n)) >= 0 &&
                !CreePorteeLigne(partition, f, n, true, &precedente)) {
                if (aPret)
                    LibereMarquesAttributs(&a);
                FinRemplissagesElements();
                return false;
            }
            const Loi *l = LoiIndex(f, n);
            const Boolean retireMarques = l->testMarque && l->consommeMarque;
            if (!aPret && (retireMarques || l->noteModele.attributs == kAttributsModeleFusionnes)) {
                InitAttributsElement(f, &a);
                aPret = true;
            }
            if (retireMarques) {
                for (int16_t j = GetIndexMarque(&a, l->genreMarque); j >= 0; j = GetIndexMarque(&a, l->genreMarque))
                    SupprimeMarqueListe(f, a.marques, j);
                RecalculeFamillesMarques(&a);
                AnnuleEffetMarque(&c, 0, 1, (int16_t)l->genreMarque);
            }
            if (neutres[(size_t)n])
                c.drapeaux = (uint8_t)((c.drapeaux & ~0x08) | (l->noteModele.drapeaux & 0x08));
            else
                AppliqueLoiNote(l, aPret ? &a : nullptr, &note, &c);
            if (l->noteModele.attributs == kAttributsModeleFusionnes)
                sansAttributs = false;
            if (l->porteeJeu) {
                if (InsereNoteLigne(partition, l->porteeJeu, &c, sansAttributs ? nullptr : &a, indexF, t))
                    placee = true;
            } else if (InstrumentLoi(f, l) >= 0) {
                // A line with an instrument but no staff leaves the note to
                // the catch-all.
            }
            if (!l->cumulative)
                break;
            n = GetLoiElementMemo(&memo, (int16_t)(n + 1), &c, (int32_t)t);
        }
        if (!placee)
            InsereNoteLigne(partition, k, &c, sansAttributs ? nullptr : &a, indexF, t);
        if (aPret)
            LibereMarquesAttributs(&a);
        if (!(note.drapeaux & kDrapeauAccord))
            t += note.duree;
    }
    FinRemplissagesElements();
    for (int16_t n = 0; n < nbLignes; n++)
        if (LoiIndex(f, n)->porteeJeu)
            RecalculeArpegesPortee(LoiIndex(f, n)->porteeJeu);
    if (!temporaire) {
        for (int16_t n = 0; n < nbLignes; n++)
            LoiIndex(f, n)->porteeJeu = nullptr;
        SupprimePortee(partition, IndexPortee(partition, f), 0);
        RecalculeLiaisonsPartition(partition);
    }
    return true;
}

void RenumeroteReferencesPortees(PartitionHdl partition, int16_t ancien, int16_t nouveau)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        Portee *p = *(*partition)->portees[s];
        if (p->dependance != 4 && p->dependance != 5 && p->dependance != 6 && p->dependance != 8)
            continue;
        int16_t r = p->porteeReference;
        if (r == ancien) {
            r = nouveau;
        } else {
            if (r > ancien)
                r--;
            if (r >= nouveau)
                r++;
        }
        p->porteeReference = r;
    }
}

void ReactivePortees(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
        (*(*partition)->portees[s])->muette = 0;
}

void SupprimePorteesInstrumentsStandard(PartitionHdl partition)
{
    SupprimePorteesRepetition(partition);
    SupprimePorteesDeSource(partition, kDependanceLignes);
}

Boolean CreePorteesInstrumentsStandard(PartitionHdl partition)
{
    if (!partition)
        return false;
    // The copies that play bar repeat signs written out come first; those
    // of an earlier start may describe notes edited since.
    SupprimePorteesRepetition(partition);
    if (!DevelopperRepetitionsPartition(partition))
        return false;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->dependance != 0 || !(*p)->nbLignesPercussion || !(*p)->nbElements || (*p)->muette)
            continue;
        // A sung staff is rendered by the singing synthesis when it runs.
        if (IsPorteeChantee(p) && GetCantolinActif())
            continue;
        if (!CreeInstrumentsStandard(partition, p, true))
            return false;
    }
    RecalculeLiaisonsPartition(partition);
    return true;
}
