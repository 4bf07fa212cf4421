// Marks placed on bars (see MarquesMesure.h). A bar mark keeps its offsets
// in bytes a and b of the mark (b upward, in tenths of the line spacing);
// the slot's trill-length and last arpeggio fields size some kinds.
#include "MarquesMesure.h"
#include "BreSignauxDocument.h"
#include "SPOLMUSI.h"
#include "ArithmetiqueMesures.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "DessinMarquesNotes.h"
#include "EffetsMarques.h"
#include "EntetesMesures.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SMARQUES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const float kEchelleMin = 1e-08f;
const float kEchelleMax = 2.0f;

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

int32_t E(PorteeHdl portee, int32_t v) { return EchelleTaillePortee(PartitionDe(portee), v); }

MesurePortee *Records(PorteeHdl portee) { return (MesurePortee *)*(*portee)->mesuresPortee; }

} // namespace

AttributsElement *GetAttributsMarquesMesure(PorteeHdl portee, int16_t k)
{
    if (k < 0 || k >= (*portee)->nbMesuresPortee)
        return nullptr;
    const uint16_t slot = Records(portee)[k].attributs;
    if (slot == kPasDAttributs || !(*portee)->attributs || slot >= (uint16_t)(*portee)->nbAttributs)
        return nullptr;
    return &((AttributsElement *)*(*portee)->attributs)[slot];
}

MarqueElement *GetMarqueMesure(PorteeHdl portee, int16_t k, int16_t j)
{
    AttributsElement *a = GetAttributsMarquesMesure(portee, k);
    if (!a || j < 0 || j >= GetNbMarques(a->marques))
        return nullptr;
    return &((MarqueElement *)*a->marques)[j];
}

namespace {

int8_t Borne127(int32_t v) { return (int8_t)(v < -127 ? -127 : (v > 127 ? 127 : v)); }

} // namespace

Boolean APoigneeTailleMarqueMesure(uint16_t genre)
{
    return genre == kMarqueArpege || genre == kMarqueGraphique || genre == kMarqueLigne || EstMarqueEtendue(genre);
}

void PositionMarqueMesure(PorteeHdl portee, int16_t mesure, const MarqueElement *m, int32_t *x, int32_t *y)
{
    int16_t espacements[kNbEspacementsEntete];
    GetEspacementsEntete(espacements);
    const int8_t a = (int8_t)m->octetA, b = (int8_t)m->octetB;
    *x = DebutMesureX(PartitionDe(portee), mesure) + E(portee, a + espacements[kEspaceAvantCle]);
    *y = (*portee)->rectLayout.top + (*portee)->ligneBaseLayout -
         (int32_t)((float)b * (*portee)->interligneLayout * 0.1f);
}

void DeplaceMarqueMesure(MarqueElement *m, int32_t a0, int32_t b0, int32_t dx, int32_t dy)
{
    m->octetA = (uint8_t)Borne127(a0 + dx);
    m->octetB = (uint8_t)Borne127(b0 - dy);
}

float EchelleMarqueGlissee(int32_t dy, int32_t hauteurObjet)
{
    float e = hauteurObjet > 0 ? (float)dy / (float)hauteurObjet : kEchelleMax;
    if (!(e >= kEchelleMin))
        e = kEchelleMin;
    if (e > kEchelleMax)
        e = kEchelleMax;
    return e;
}

void DessineMarquesMesures(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                           int32_t largeurEntete)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || !(*portee)->mesuresPortee || !(*portee)->attributs)
        return;
    int16_t espacements[kNbEspacementsEntete];
    GetEspacementsEntete(espacements);
    const Boolean cachees = AfficheMarquesCachees(partition);
    // The window x of a layout x: the segment starts at layout x, drawn
    // from the staff's left edge past the header column.
    const int32_t origine = (*portee)->bornes.left + largeurEntete - x;
    const float s = (float)(*portee)->taillePortee;
    for (int16_t k = 0; k < (*portee)->nbMesuresPortee; k++) {
        const int16_t mesure = Records(portee)[k].mesure;
        if (mesure < 0 || mesure >= (*partition)->nbMesures)
            continue;
        const uint32_t t = (uint32_t)GetDebutMesure(partition, mesure);
        if (t < debut || t > fin)
            continue;
        const AttributsElement *a = GetAttributsMarquesMesure(portee, k);
        const int16_t n = a ? GetNbMarques(a->marques) : 0;
        for (int16_t j = 0; j < n; j++) {
            // Drawing a mark may move the attachment store: read it anew.
            a = GetAttributsMarquesMesure(portee, k);
            if (!a || !a->marques || j >= GetNbMarques(a->marques))
                break;
            MarqueElement m = ((const MarqueElement *)*a->marques)[j];
            if (m.genre == 0)
                break;
            if (CacheMarque(&m) && !cachees)
                continue;
            const int8_t da = (int8_t)m.octetA, db = (int8_t)m.octetB;
            const float xm = (float)(GetPositionMesure(partition, mesure) + origine +
                                     EchelleResolution(da + espacements[kEspaceAvantCle]));
            const float ym = (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre) -
                             (float)db * (*portee)->interligneFenetre * 0.1f;
            if (clip && (xm < clip->left - 2000 || xm > clip->right + 2000))
                continue;
            SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
            AttributsElement copie = *a;
            DessineMarque(portee, -1, nullptr, &m, &copie, xm, ym, xm, ym, s);
        }
    }
}

Boolean RetireMarqueMesurePortee(PorteeHdl portee, int16_t mesure, int16_t j)
{
    if (!portee)
        return false;
    const int16_t k = ChercheMesurePortee(portee, mesure);
    AttributsElement *a = GetAttributsMarquesMesure(portee, k);
    if (!a)
        return false;
    if (!SupprimeMarqueListe(portee, a->marques, j))
        return false;
    a = GetAttributsMarquesMesure(portee, k);
    if (a && GetNbMarques(a->marques) == 0) {
        LibereAttributsElement(portee, (int16_t)Records(portee)[k].attributs);
        Records(portee)[k].attributs = kPasDAttributs;
    }
    return true;
}
