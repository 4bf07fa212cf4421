// The header part under a click: which of the clef, key signature and time
// signature a staff draws at the bar under a layout x, in the zones the
// header widths give, scaled by the staff size.
#include "EntetesMesuresFenetre.h"

#include "ArmuresPortee.h"
#include "BreDocument.h"
#include "EntetesMesures.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TonalitesCles.h"

// The header part under x, and the staff's record of the bar there.
static int16_t PartieEtRecord(SDoc *doc, PorteeHdl portee, int32_t x, int16_t *record)
{
    *record = -1;
    // The score chosen here sets the scale, the bar found and the time signature, while the clef
    // and key signature come from the staff.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition && portee)
        partition = (*portee)->partition;
    if (!partition || !portee)
        return kPartieEnteteAucune;
    int16_t e[kNbEspacementsEntete];
    GetEspacementsEntete(e);
    auto echelle = [partition](int32_t v) { return EchelleTaillePortee(partition, v); };
    const int16_t taille = (*portee)->taillePortee;
    const int16_t tailleEchelle = (int16_t)echelle(taille);
    const int16_t b = PositionXVersMesure(partition, x);
    // A running left edge: each part that is drawn but not hit moves it to its own right end, so
    // the zones follow one another as clef, key signature, time signature. The tests must keep
    // that order. An x left of the first zone matches none of them.
    int32_t x0 = DebutMesureX(partition, b);
    const uint32_t s = GetStyleMesurePortee(portee, b);
    *record = ChercheMesurePortee(portee, b);
    // A staff with no record for this bar skips the clef and key zones, but the time signature
    // below is still tested, since it is read from the score.
    if (*record >= 0) {
        if (s & kStyleCle) {
            const int32_t fin =
                x0 + LargeurGlypheCleEntete(tailleEchelle) + echelle(e[kEspaceAvantCle] + e[kEspaceAvantArmure]);
            // The right end is excluded, so x equal to fin falls in the next zone.
            if (x >= x0 && x < fin)
                return kPartieEnteteCle;
            x0 = fin;
        }
        if (s & kStyleTonalite) {
            Tonalite tonalite;
            GetTonalitePortee(portee, b, &tonalite);
            // Without cancellation each accidental is counted twice.
            const int16_t poids = tonalite.optionAffichage == 0 ? 2 : 1;
            int32_t n = 0;
            // Counts the altered degrees among the seven. Two of them give n = 4 when
            // optionAffichage is 0, otherwise 2.
            for (int d = 0; d < 7; d++)
                if (tonalite.alterations[d])
                    n += poids;
            // A key without accidentals has no zone and leaves x0 alone, so the time signature
            // zone starts right after the clef.
            if (n > 0) {
                // The division by 12 truncates before the multiplication: a scaled size of 40 with
                // n = 3 gives 3 * 3 = 9 pixels, not 10. There are n - 1 gaps between n
                // accidentals, hence the need for n > 0.
                const int32_t fin = x0 + echelle(e[kEspaceAvantArmure]) + echelle(taille) / 12 * n +
                                    echelle((n - 1) * e[kEspaceEntreAlterations]) + echelle(e[kEspaceApresArmure]);
                if (x >= x0 && x < fin)
                    return kPartieEnteteArmure;
                x0 = fin;
            }
        }
    }
    if (s & kStyleSignature) {
        SignatureMesure signature;
        GetSignatureMesure(partition, b, &signature);
        const int32_t fin = x0 + LargeurChiffrageEntete(&signature, tailleEchelle) + echelle(e[kEspaceApresChiffrage]);
        if (x >= x0 && x < fin)
            return kPartieEnteteChiffrage;
    }
    return kPartieEnteteAucune;
}

int16_t PartieEnteteAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    int16_t record;
    return PartieEtRecord(doc, portee, x, &record);
}

Boolean IsCleAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    return PartieEnteteAuPoint(doc, portee, x) == kPartieEnteteCle;
}

Boolean IsArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    return PartieEnteteAuPoint(doc, portee, x) == kPartieEnteteArmure;
}

Boolean IsChiffrageAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    return PartieEnteteAuPoint(doc, portee, x) == kPartieEnteteChiffrage;
}

int16_t GetMesurePorteeArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    int16_t record;
    // The record is also filled in when the clef, the time signature or nothing is hit, so it is
    // returned only for a key signature hit.
    return PartieEtRecord(doc, portee, x, &record) == kPartieEnteteArmure ? record : (int16_t)-1;
}
