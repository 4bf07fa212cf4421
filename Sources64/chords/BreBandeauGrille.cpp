// The chord grid band's cell editing.
#include "BreBandeauGrille.h"

#include "Annulation.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCodecsPartition.h"
#include "BreDocument.h"
#include "SMISEPAG.h"

#include <cstring>

namespace {

PartitionHdl PartitionDuDocument(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

MesureGrille *Mesure(SDoc *doc, int16_t b)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    if (!partition || b < 0)
        return nullptr;
    if (b >= (*partition)->nbMesuresGrille && !SetNbMesuresGrille(partition, (int16_t)(b + 1)))
        return nullptr;
    return GetMesureGrille(partition, b);
}

void ApresChangement(SDoc *doc)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    (*partition)->grilleAJour = 0;
    RafraichitBandeauGrille(partition);
    MarqueDocumentModifie(doc, 0);
    InvalideMiseEnPageDocument(doc);
}

} // namespace

int16_t GetHauteurBandeauGrille(SDoc *) { return 0; }

Boolean AjouteCelluleGrille(SDoc *doc, int16_t b, int16_t position)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m)
        return false;
    const int16_t n = m->nbCellules < 1 ? 1 : m->nbCellules;
    if (n >= kNbMaxCellulesGrille) {
        AlerteStandard(kAlerteGrillePleine);
        return false;
    }
    PrepareUndo(doc, kPartieGrilles, kUndoAjouteCelluleGrille);
    m = GetMesureGrille(PartitionDuDocument(doc), b);
    if (position < 0)
        position = 0;
    if (position > n)
        position = n;
    const DefAccord copie = m->cellules[position > 0 ? position - 1 : 0];
    memmove(&m->cellules[position + 1], &m->cellules[position], (size_t)(n - position) * sizeof(DefAccord));
    m->cellules[position] = copie;
    m->nbCellules = (int8_t)(n + 1);
    ApresChangement(doc);
    return true;
}

Boolean SupprimeCelluleGrille(SDoc *doc, int16_t b, int16_t c)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m)
        return false;
    const int16_t n = m->nbCellules < 1 ? 1 : m->nbCellules;
    if (n <= 1) {
        AlerteStandard(kAlerteGrilleUneCellule);
        return false;
    }
    if (c < 0 || c >= n)
        return false;
    PrepareUndo(doc, kPartieGrilles, kUndoSupprimeCelluleGrille);
    m = GetMesureGrille(PartitionDuDocument(doc), b);
    memmove(&m->cellules[c], &m->cellules[c + 1], (size_t)(n - 1 - c) * sizeof(DefAccord));
    InitCelluleGrille(&m->cellules[n - 1]);
    m->nbCellules = (int8_t)(n - 1);
    ApresChangement(doc);
    return true;
}

Boolean DeposeBordGrille(SDoc *doc, int16_t mesure, int16_t cellule, Boolean bordGauche, int16_t depot,
                         int16_t position)
{
    if (depot == mesure)
        return AjouteCelluleGrille(doc, mesure, position);
    if (bordGauche && cellule == 0 && depot < mesure)
        return AjouteCelluleGrille(doc, depot, position);
    return SupprimeCelluleGrille(doc, mesure, cellule);
}
