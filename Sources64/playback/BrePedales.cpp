// Sustain pedal objects; see the header. A pedal object is an ordinary
// dynamics record (kind, plays byte, scope, time, end time, top, bottom,
// value, and the own-colour byte as its flag), saved with the staff like
// every other dynamics object.
#include "BrePedales.h"

#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreSignauxSon.h"
#include "BreGroupesLies.h"
#include "BreNuances.h"
#include "BrePlayKit.h"
#include "GroupesPortees.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "SNUANCES.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

enum {
    kMarquePedaleEnfoncee = 47,
    kMarquePedaleRelevee = 48,
    kPremiereMarqueSpeciale = 22,
    kDerniereMarqueSpeciale = 27,
    kHautEnfonceeDefaut = 2,
    kHautReleveeDefaut = 16,
    kRelachementAvance = 10080, // a re-press is preceded by a release this much earlier
    kPorteeInstrument = 1,
    kPorteeGroupe = 2,
    kToutesPortees = 3
};

// The pedal-down and pedal-up flag bytes of an attachment: the first two
// of the four bytes after the lengthening, which files before the pedal
// objects used.
const size_t kOctetEnfoncee = 0, kOctetRelevee = 1;

DynamiquePortee *Nuance(PorteeHdl portee, int16_t k) { return GetDynamiquePortee(portee, k); }

// The first object of the kind within the pedal window of *t; an object of
// the other kind at exactly *t moves *t one tick away from it first (later
// for a down, earlier for an up).
int16_t ChercheChangement(PorteeHdl portee, Boolean enfoncee, int32_t *t)
{
    const int32_t genre = enfoncee ? kGenrePedaleEnfoncee : kGenrePedaleRelevee;
    const int32_t autre = enfoncee ? kGenrePedaleRelevee : kGenrePedaleEnfoncee;
    const int16_t n = GetNbDynamiquesPortee(portee);
    for (int16_t k = 0; k < n; k++) {
        const DynamiquePortee *d = Nuance(portee, k);
        if (!d)
            continue;
        if (d->genre == autre && d->debut == *t)
            *t += enfoncee ? (*t < INT32_MAX ? 1 : 0) : (*t > INT32_MIN ? -1 : 0);
        else if (d->genre == genre && std::llabs((int64_t)d->debut - *t) <= kFenetrePedale)
            return k;
    }
    return -1;
}

int16_t NouvellePedale(PorteeHdl portee, Boolean enfoncee, int32_t t, int16_t valeur, int32_t haut, uint8_t drapeau)
{
    DynamiquePortee d;
    InitObjetNuance(&d, enfoncee ? kGenrePedaleEnfoncee : kGenrePedaleRelevee);
    d.debut = t;
    d.fin = t < INT32_MAX - kFenetrePedale ? t + kFenetrePedale : INT32_MAX;
    d.haut = haut;
    Rect r;
    GetRectSymboleNuance(portee, &d, &r);
    d.bas = haut + (r.bottom - r.top);
    d.niveau = valeur;
    d.reserve1 = drapeau;
    return AjouteNuancePortee(portee, &d);
}

// The first mark of a kind in an attachment's mark list, null when none.
const MarqueElement *PremiereMarque(const AttributsElement *a, uint16_t genre)
{
    const int16_t n = GetNbMarquesAttributs(a);
    const MarqueElement *m = n > 0 ? (const MarqueElement *)*a->marques : nullptr;
    for (int16_t j = 0; j < n; j++)
        if (m[j].genre == genre)
            return &m[j];
    return nullptr;
}

int32_t Arrondi(double v) { return (int32_t)std::lround(v); }

// Where the sign of a converted mark sat, as the top of its object.
int32_t HautMarque(PorteeHdl portee, int32_t i, const EltPortee *e, const MarqueElement *m)
{
    const int32_t yBrut = AppelleCallbackTempsElement(portee, i);
    const int32_t y = yBrut - (*portee)->decalageHaut - (*portee)->origineVerticale;
    const int32_t o = EchelleResolution((int8_t)m->octetB);
    const Boolean hampeBas = (e->drapeaux & 4) != 0;
    const double h = (*portee)->interligneFenetre;
    switch (m->placement) {
    case 0:
        return hampeBas ? y - o : y - o - GetLongueurHampeEcran(portee, e, i, 0);
    case 32:
    case 96:
        return y - o;
    case 64:
        return hampeBas ? y - o + GetLongueurHampeEcran(portee, e, i, 0) + EchelleResolution(4)
                        : Arrondi(y - o + h);
    case 128:
        return Arrondi(-5 * h - o);
    case 192:
        return Arrondi(h - o);
    default:
        return yBrut;
    }
}

void ConvertitMarque(PorteeHdl portee, int32_t i, const EltPortee *e, const AttributsElement *a, Boolean enfoncee)
{
    const MarqueElement *m = PremiereMarque(a, enfoncee ? kMarquePedaleEnfoncee : kMarquePedaleRelevee);
    const int32_t haut = m ? HautMarque(portee, i, e, m) : enfoncee ? kHautEnfonceeDefaut : kHautReleveeDefaut;
    int32_t t = (int32_t)GetTempsElement(portee, i);
    const int16_t valeur = enfoncee ? 100 : 0;
    const int16_t k = ChercheChangement(portee, enfoncee, &t);
    if (k >= 0)
        Nuance(portee, k)->niveau = valeur;
    else
        NouvellePedale(portee, enfoncee, t, valeur, haut, 1); // a table that cannot grow skips the mark
}

Boolean DansBornes(int16_t i, int16_t premiere, int16_t derniere) { return i >= premiere && i <= derniere; }

// Where a staff stands among the groups: a staff generated from another
// (an expanded copy, a line staff) stands where its source does.
int16_t IndexGroupe(PorteeHdl portee)
{
    const Portee *p = *portee;
    return p->dependance != 0 && p->porteeReference >= 0 ? p->porteeReference : p->index;
}

} // namespace

int16_t AjoutePedale(PorteeHdl portee, int32_t t, int16_t valeur, int32_t haut, uint8_t drapeau)
{
    if (!portee)
        return -1;
    const Boolean enfoncee = valeur > 0;
    const int16_t k = ChercheChangement(portee, enfoncee, &t);
    if (k >= 0) {
        Nuance(portee, k)->niveau = valeur;
        return -1;
    }
    return NouvellePedale(portee, enfoncee, t, valeur, haut, drapeau);
}

void ConvertitMarquesPedale(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!(*portee)->attributs || !(*portee)->elements)
            continue;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
            const AttributsElement *propres = GetAttributsElement(portee, &e);
            if (!propres || (!propres->octets2[kOctetEnfoncee] && !propres->octets2[kOctetRelevee]))
                continue;
            // A copy: the dynamics table may move the attachments' handle.
            AttributsElement a = *propres;
            a.marques = DupliqueListeMarques(propres->marques);
            if (a.octets2[kOctetEnfoncee])
                ConvertitMarque(portee, i, &e, &a, true);
            if (a.octets2[kOctetRelevee])
                ConvertitMarque(portee, i, &e, &a, false);
            LibereMarquesAttributs(&a);
        }
    }
}

void PrepareProchainePedale(PartitionHdl partition, PorteeHdl portee, int32_t depuis)
{
    if (!portee)
        return;
    LecteurPortee *lecteur = &(*portee)->lecteur;
    lecteur->tempsProchainePedale = -1;
    lecteur->valeurProchainePedale = 0;
    // A staff that another sounds in place of (its expanded copy, its line
    // staves) leaves the pedal to that one, which carries the same objects.
    if (!partition || (*portee)->muette)
        return;
    const int16_t index = IndexGroupe(portee);
    // The brace groups around the staff, and its multi-staff instrument.
    int16_t groupeDebut = index, groupeFin = index;
    Boolean dansGroupe = false;
    for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
        const GroupePortees *r = GetGroupePortees(partition, g);
        if (!r || r->symbole != 0 || r->premiere > index || r->derniere < index)
            continue;
        if (!dansGroupe || r->premiere < groupeDebut)
            groupeDebut = r->premiere;
        if (!dansGroupe || r->derniere > groupeFin)
            groupeFin = r->derniere;
        dansGroupe = true;
    }
    const int16_t instrumentDebut = GetPremierePorteeGroupe(partition, index);
    const int16_t instrumentFin = GetDerniereIndexGroupe(partition, index);

    const DynamiquePortee *retenue = nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (p != portee && (!(*p)->audible || (*p)->muette))
            continue;
        const int16_t n = GetNbDynamiquesPortee(p);
        for (int16_t k = 0; k < n; k++) {
            const DynamiquePortee *d = GetDynamiquePortee(p, k);
            if (!d || (d->genre != kGenrePedaleEnfoncee && d->genre != kGenrePedaleRelevee) || !d->joue ||
                d->debut < depuis)
                continue;
            if (p != portee) {
                const int16_t ici = IndexGroupe(p);
                const Boolean compte = d->mode == kToutesPortees ||
                                       (d->mode == kPorteeGroupe && dansGroupe && DansBornes(ici, groupeDebut, groupeFin)) ||
                                       (d->mode == kPorteeInstrument && DansBornes(ici, instrumentDebut, instrumentFin));
                if (!compte)
                    continue;
            }
            if (!retenue || d->debut < retenue->debut)
                retenue = d;
        }
    }
    if (!retenue)
        return;
    lecteur = &(*portee)->lecteur;
    int32_t temps = retenue->debut;
    int16_t valeur = retenue->niveau;
    if (valeur >= 1 && lecteur->pedaleCourante >= 1) {
        // Pressed again while down: released first, a sixteenth before, or
        // at once when the last change was closer. When even that is not
        // before the press, the press follows without a release.
        const int32_t relache = depuis > temps - kRelachementAvance ? depuis : temps - kRelachementAvance;
        if (relache < temps) {
            temps = relache;
            valeur = 0;
        }
    }
    lecteur->tempsProchainePedale = temps;
    lecteur->valeurProchainePedale = valeur;
}

void JouePedalesDues(PartitionHdl partition, int32_t maintenant)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        LecteurPortee *lecteur = &(*portee)->lecteur;
        // Each change moves the next search past its own time, so this ends.
        while (lecteur->tempsProchainePedale >= 0 && lecteur->tempsProchainePedale <= maintenant) {
            const int32_t temps = lecteur->tempsProchainePedale;
            if (lecteur->driver.PedaleSortie)
                lecteur->driver.PedaleSortie(portee, lecteur, lecteur->valeurProchainePedale);
            lecteur = &(*portee)->lecteur;
            lecteur->pedaleCourante = lecteur->valeurProchainePedale;
            SignaleVoyantPedale((*portee)->indexInstrument, s, lecteur->pedaleCourante >= 1 ? 1 : 0);
            PrepareProchainePedale(partition, portee, temps + 1);
            lecteur = &(*portee)->lecteur;
        }
    }
}

int16_t GetIndexMarqueSpeciale(PorteeHdl portee, const EltPortee *element)
{
    if (!portee || !element)
        return -1;
    const AttributsElement *a = GetAttributsElement(portee, element);
    const int16_t n = GetNbMarquesAttributs(a);
    if (n <= 0)
        return -1;
    const MarqueElement *m = (const MarqueElement *)*a->marques;
    for (int16_t j = 0; j < n; j++)
        if (m[j].genre >= kPremiereMarqueSpeciale && m[j].genre <= kDerniereMarqueSpeciale)
            return (int16_t)(m[j].genre - kPremiereMarqueSpeciale);
    return -1;
}
