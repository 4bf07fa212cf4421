// Time signatures for bar lengths, and the imported measure map.
#include "BreSignatureDuree.h"

#include "ArithmetiqueMesures.h"
#include "BreMusicXMLListes.h"
#include "Collections.h"

#include <string.h>

namespace {

// Spells a bar length as a time signature and looks bars up in the measure records kept in the
// score's first collection. A whole note is 161280 ticks, so the beat of denominator d is 161280 /
// d. Both lookups get their records through CollectionMesures and fall back to the bar number or
// to zeros when there are none.
const int32_t kRonde = 161280;
const CollectionTag kTagMesureMusicXML = TELO_FOURCC('b', 'n', 'u', 'm');

Collection CollectionMesures(PartitionHdl partition)
{
    return partition && *partition ? (Collection)(*partition)->collections[0] : nullptr;
}

} // namespace

void CalculeSignatureDuree(int32_t duree, int16_t denominateur, SignatureMesure *signature)
{
    if (!signature)
        return;
    int32_t num = 0, den = 0;
    if (duree < 1)
        duree = 1;
    // The beat must be a whole number of ticks and must divide the length: 120960 with denominator
    // 4 has beats of 40320 and gives 3/4.
    if (denominateur > 0 && denominateur <= 128 && kRonde % denominateur == 0 &&
        duree % (kRonde / denominateur) == 0) {
        num = duree / (kRonde / denominateur);
        den = denominateur;
    } else {
        // The coarsest denominator that fits wins, so 120960 gives 3/4 but a whole note gives 2/2.
        for (int32_t d = 2; d <= 64 && den == 0; d *= 2)
            if (duree % (kRonde / d) == 0) {
                num = duree / (kRonde / d);
                den = d;
            }
        if (den == 0) {
            // A 128th is 1260 ticks: 3000 gives 4259 / 1260 = 3, so 3/128.
            num = (duree + 1259) / 1260;
            den = 128;
        }
        while (num > 128 && den > 1) {
            num /= 2;
            den /= 2;
        }
    }
    // A preferred denominator can still leave a numerator beyond 16 bits
    // (a bar of thousands of whole notes): it is kept within range.
    if (num > 32767)
        num = 32767;
    memset(signature, 0, sizeof *signature);
    signature->numerateur = (int16_t)num;
    signature->denominateur = (int16_t)den;
    signature->numerateurAffiche = (int16_t)num;
    signature->denominateurAffiche = (int16_t)den;
    CalculeGroupementTemps((int16_t)num, signature->groupement);
}

int32_t GetNumeroMesureMusicXML(PartitionHdl partition, int32_t mesure)
{
    Collection c = CollectionMesures(partition);
    if (!c || mesure < 1)
        return mesure;
    MesureMusicXML m;
    int32_t taille = (int32_t)sizeof m;
    // The size is asked for first, without a buffer, so a record of another size is not copied
    // into m.
    if (GetCollectionItem(c, kTagMesureMusicXML, mesure - 1, &taille, nullptr) != 0 || taille != (int32_t)sizeof m)
        return mesure;
    if (GetCollectionItem(c, kTagMesureMusicXML, mesure - 1, &taille, &m) != 0)
        return mesure;
    return m.indexMesure + 1;
}

void GetMesureMusicXMLAuTemps(PartitionHdl partition, int32_t temps, uint16_t *mesure, float *fraction)
{
    if (mesure)
        *mesure = 0;
    if (fraction)
        *fraction = 0;
    Collection c = CollectionMesures(partition);
    if (!c)
        return;
    const int32_t n = CountTaggedCollectionItems(c, kTagMesureMusicXML);
    int32_t dernier = -1, sommeInternes = 0;
    MesureMusicXML courant;
    memset(&courant, 0, sizeof courant);
    for (int32_t i = 0; i < n; i++) {
        MesureMusicXML m;
        int32_t taille = (int32_t)sizeof m;
        if (GetCollectionItem(c, kTagMesureMusicXML, i, &taille, nullptr) != 0 || taille != (int32_t)sizeof m ||
            GetCollectionItem(c, kTagMesureMusicXML, i, &taille, &m) != 0)
            break;
        // Stopping here relies on the records being in rising order of start.
        if (m.debut > temps)
            break;
        dernier = i;
        sommeInternes += m.silencesMultiples;
        courant = m;
    }
    if (dernier < 0)
        return;
    // Record 5 with a sum of 2 gives 2. The first record would give -1 and is held at 0, as the
    // result is unsigned.
    const int32_t b = dernier - 1 - sommeInternes;
    if (mesure)
        *mesure = (uint16_t)(b < 0 ? 0 : b);
    // A record of length 0 leaves the fraction at 0 instead of dividing by it.
    if (fraction && courant.longueur != 0)
        *fraction = (float)(temps - courant.debut) / (float)courant.longueur;
}
