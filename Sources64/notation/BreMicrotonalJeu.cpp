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

// The letter of each pitch class unspelled, and the black keys.
const int16_t kLettreClasse[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
const Boolean kToucheNoire[12] = {false, true, false, true, false, false, true, false, true, false, true, false};

// The letter C..B a note is written on, from its pitch and the low three
// bits of its spelling; an unspelled black key takes the letter below
// except E flat and B flat.
int16_t LettreNote(int8_t hauteur, uint8_t orthographe)
{
    int32_t classe = ((hauteur % 12) + 12) % 12;
    switch (orthographe & 7) {
    case 1: classe -= 1; break;
    case 3: classe += 1; break;
    case 4: classe -= 2; break;
    case 5: classe += 2; break;
    default: break;
    }
    classe = ((classe % 12) + 12) % 12;
    return kLettreClasse[classe];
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

// Writes on the copy's notes the offsets in force, bar by bar. One walk
// over the notes: each bar's key and table are taken when the first note
// at or past its start comes, in bar order, so bars without notes still
// pass their key on.
void AppliqueOffsetsCopie(PartitionHdl partition, PorteeHdl copie)
{
    ValeurPerso table[7];
    memset(table, 0, sizeof table);
    Tonalite courante;
    Boolean avecCle = false;
    const int16_t nbMesures = (*partition)->nbMesures;
    const int32_t n = (*copie)->nbElements;
    if (n <= 0 || nbMesures <= 0 || !(*copie)->elements)
        return;
    // Fills every cached start, so that the walk reads them directly.
    GetTempsElement(copie, n - 1);
    int16_t b = -1;
    uint32_t debutSuivante = GetDebutMesure(partition, 0);
    for (int32_t i = 0; i < n; i++) {
        const EltPortee e = ((const EltPortee *)*(*copie)->elements)[i];
        const uint32_t t = e.debut != 0xFFFFFFFFu ? e.debut : GetTempsElement(copie, i);
        while (b + 1 < nbMesures && (b < 0 || t >= debutSuivante)) {
            b++;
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
            debutSuivante = b + 1 < nbMesures ? GetDebutMesure(partition, (int16_t)(b + 1)) : 0xFFFFFFFFu;
        }
        if (e.hauteur < 0)
            continue;
        // Most notes are unspelled: their letter and whether they are a
        // black key come straight from the pitch class.
        const uint8_t o = e.orthographe & 7;
        const Boolean epelee = o == 1 || o == 3 || o == 4 || o == 5;
        const int16_t classe = (int16_t)(e.hauteur % 12);
        const int16_t d = epelee ? LettreNote(e.hauteur, e.orthographe) : kLettreClasse[classe];
        const Boolean accident = epelee || kToucheNoire[classe];
        AttributsElement *a = e.attributs != kPasDeMarque ? GetAttributsElementIndex(copie, i) : nullptr;
        if (a && a->deviation != 0) {
            table[d].valeur = kSymboleReporte;
            table[d].complement = a->deviation;
        } else if ((e.orthographe & 8) || accident) {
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
