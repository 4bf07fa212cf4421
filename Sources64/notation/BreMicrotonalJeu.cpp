// Microtonal playback: the offsets a microtonal key or an earlier
// microtonal accidental of the bar gives notes that carry none, written on
// playback copies of the staves (source 8) that sound instead of them, and
// on auditioned notes. The copies are rebuilt before each play and removed
// with the other generated staves. Main thread only.
#include "BreMicrotonal.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"
#include "BreLiaison.h"
#include "BrePlayKit.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cstring>

namespace {

enum { kSourceCopieMicrotonale = 8, kSymboleReporte = 51, kPasDeMarque = 0xFFFF };

// The letter C..B a note is written on, from its pitch and the low three
// bits of its spelling; an unspelled black key takes the letter below
// except E flat and B flat.
int16_t LettreNote(int8_t hauteur, uint8_t orthographe)
{
    static const int16_t kLettreNaturelle[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
    int32_t classe = ((hauteur % 12) + 12) % 12;
    switch (orthographe & 7) {
    case 1: classe -= 1; break;
    case 3: classe += 1; break;
    case 4: classe -= 2; break;
    case 5: classe += 2; break;
    default: break;
    }
    classe = ((classe % 12) + 12) % 12;
    return kLettreNaturelle[classe];
}

// True when the note is written with a sharp, a flat or a double one, or
// when its pitch is not the natural of its letter.
Boolean AccidentEcrit(int8_t hauteur, uint8_t orthographe)
{
    static const int16_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 11};
    const uint8_t o = orthographe & 7;
    if (o == 1 || o == 3 || o == 4 || o == 5)
        return true;
    return ((hauteur % 12) + 12) % 12 != kDemiTons[LettreNote(hauteur, orthographe)];
}

Boolean TonaliteMicrotonale(const Tonalite *t)
{
    for (int d = 0; d < 7; d++)
        if (t->alterations[d] == kEtatDegreMicrotonal)
            return true;
    return false;
}

const MesurePortee *Records(PorteeHdl p) { return (*p)->mesuresPortee ? (const MesurePortee *)*(*p)->mesuresPortee : nullptr; }

// A staff to copy: a microtonal key in one of its bar records, or a note
// attachment in use with an offset of its own.
Boolean ACopier(PorteeHdl p)
{
    const MesurePortee *r = Records(p);
    for (int16_t k = 0; r && k < (*p)->nbMesuresPortee; k++)
        if (TonaliteMicrotonale(&r[k].tonalite))
            return true;
    if ((*p)->nbElements <= 0 || !(*p)->attributs)
        return false;
    const AttributsElement *a = (const AttributsElement *)*(*p)->attributs;
    for (int16_t k = 0; k < (*p)->nbAttributs; k++)
        if (a[k].libre == 0 && a[k].deviation != 0)
            return true;
    return false;
}

// Writes on the copy's notes the offsets in force, bar by bar.
void AppliqueOffsetsCopie(PartitionHdl partition, PorteeHdl copie)
{
    ValeurPerso table[7];
    Tonalite courante;
    Boolean avecCle = false;
    const int16_t nbMesures = (*partition)->nbMesures;
    for (int16_t b = 0; b < nbMesures; b++) {
        const int16_t k = ChercheMesurePortee(copie, b);
        if (k >= 0) {
            courante = Records(copie)[k].tonalite;
            avecCle = true;
        }
        memset(table, 0, sizeof table);
        if (avecCle)
            for (int d = 0; d < 7; d++)
                if (courante.alterations[d] == kEtatDegreMicrotonal)
                    table[d] = courante.perso[d];
        int32_t debut = GetElementDebutMesure(partition, copie, b);
        int32_t fin = b + 1 < nbMesures ? GetElementDebutMesure(partition, copie, (int16_t)(b + 1)) : (*copie)->nbElements;
        if (debut < 0)
            continue;
        if (fin < 0 || fin > (*copie)->nbElements)
            fin = (*copie)->nbElements;
        for (int32_t i = debut; i < fin; i++) {
            const EltPortee e = ((const EltPortee *)*(*copie)->elements)[i];
            if (e.hauteur < 0)
                continue;
            const int16_t d = LettreNote(e.hauteur, e.orthographe);
            AttributsElement *a = e.attributs != kPasDeMarque ? GetAttributsElementIndex(copie, i) : nullptr;
            if (a && a->deviation != 0) {
                table[d].valeur = kSymboleReporte;
                table[d].complement = a->deviation;
            } else if ((e.orthographe & 8) || AccidentEcrit(e.hauteur, e.orthographe)) {
                table[d].valeur = 0;
                table[d].complement = 0;
            } else if (table[d].valeur != 0) {
                if (AjouteMarqueElement(copie, i, (uint16_t)(kPremiereMarqueMicrotonale + kSymboleReporte), 0, 0, 0,
                                        false) >= 0) {
                    a = GetAttributsElementIndex(copie, i);
                    if (a)
                        a->deviation = table[d].complement;
                }
            }
        }
    }
}

} // namespace

Boolean AppliqueTonaliteMicrotonaleNote(PartitionHdl partition, PorteeHdl portee, int8_t hauteur, uint8_t orthographe,
                                        uint32_t t, AttributsElement *attributs)
{
    if (!partition || !portee || !attributs || attributs->deviation != 0)
        return false;
    const uint8_t o = orthographe & 7;
    if (o == 1 || o == 3 || o == 4 || o == 5)
        return false;
    static const int16_t kDegreClasse[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
    const int16_t d = kDegreClasse[((hauteur % 12) + 12) % 12];
    Tonalite t0;
    GetTonalitePortee(portee, (int16_t)GetMesureAuTemps(partition, t), &t0);
    if (t0.alterations[d] != kEtatDegreMicrotonal || (orthographe & 3) != 2)
        return false;
    attributs->deviation = t0.perso[d].complement;
    return true;
}

Boolean IsTonaliteMicrotonale(PartitionHdl partition, PorteeHdl portee, uint32_t t)
{
    if (!partition || !portee)
        return false;
    Tonalite t0;
    GetTonalitePortee(portee, (int16_t)GetMesureAuTemps(partition, t), &t0);
    return TonaliteMicrotonale(&t0);
}

Boolean CreePorteesMicrotonales(PartitionHdl partition)
{
    if (!partition)
        return true;
    for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--) {
        PorteeHdl p = (*partition)->portees[i];
        const uint32_t source = (*p)->dependance;
        if ((source == 0 || source == 2 || source == 4) && ACopier(p)) {
            PorteeHdl copie = DupliquePortee(partition, p, 0);
            if (copie) {
                PrepareLiensCopiePortee(copie, (*partition)->nbPortees);
                InserePorteeExistante(partition, copie, -1);
                (*copie)->dependance = kSourceCopieMicrotonale;
                (*copie)->indexGenerateur = i;
                (*copie)->visible = 0;
                (*copie)->octetAffichageGroupe = 0;
                AppliqueOffsetsCopie(partition, copie);
                (*p)->muette = 1;
            }
        }
        (*partition)->porteesGenereesAJour[kAJourMicrotonales] = 1;
    }
    return true;
}

void SupprimePorteesMicrotonales(PartitionHdl partition)
{
    SupprimePorteesDeSource(partition, kSourceCopieMicrotonale);
}
