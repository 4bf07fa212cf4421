// Curve blocks of the native score file: entries ended by a zero code, each
// with its range, colour, flags, name, points and 16 reserved bytes. The
// reader trusts no count: points are bounded by the bytes left.
#include "CourbesParam.h"

#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"

#include <string.h>

// Converts a curve list between its flat memory form and the score file, field by field, since the
// two layouts differ: a point takes 8 bytes in memory and 7 in the file. Writer and reader must
// keep the same field order. The reader reports every failure, short memory included, through the
// bounded reader's exhausted state, which also ends its loops.
enum {
    kTaillePointFichier = 7,
    kReserveCourbe = 16,
    kBitToutePartition = 0x01,
    kBitMarches = 0x80,
    kValeurForceeAbsente = 0x8000
};

static const OSType kTagCourbes = TELO_FOURCC('c', 'o', 'u', 'r');

void EcritCourbesParam(Handle courbes)
{
    const Size taille = courbes ? GetTailleHandle(courbes) : 0;
    Size o = 0;
    while (o + (Size)sizeof(CourbeParam) <= taille) {
        CourbeParam c;
        memcpy(&c, *courbes + o, sizeof c);
        // Offset of the next header: a curve with 3 points takes 84 + 3 * 8 = 108 bytes. A
        // negative count or an entry running past the handle ends the walk, and the closing zero
        // is still written.
        const Size suivant = o + (Size)sizeof c + (Size)c.nbPoints * (Size)sizeof(PointCourbe);
        if (c.nbPoints < 0 || suivant > taille)
            break;
        // A zero code written here would be read back as the end of the block.
        if (c.code != 0 && c.nbPoints > 0) {
            WriteLong(c.code);
            WriteShort(c.minimum);
            WriteShort(c.maximum);
            WriteShort(c.couleur);
            WriteCar((uint8_t)((c.toutePartition ? kBitToutePartition : 0) | (c.marches ? kBitMarches : 0)));
            WriteCar(c.eteinte);
            // The extra byte guarantees a terminator even when the name fills all 64 characters.
            char nom[sizeof c.nom + 1];
            memcpy(nom, c.nom, sizeof c.nom);
            nom[sizeof c.nom] = 0;
            WriteString(nom);
            WriteLong(c.nbPoints);
            for (int32_t k = 0; k < c.nbPoints; k++) {
                PointCourbe p;
                memcpy(&p, *courbes + o + (Size)sizeof c + (Size)k * (Size)sizeof p, sizeof p);
                WriteLong(p.temps);
                WriteShort(p.valeur);
                WriteCar(p.coupure);
            }
            WriteZeros(kReserveCourbe);
        }
        o = suivant;
    }
    WriteLong(0);
}

Handle LitCourbesParam(void)
{
    Handle liste = nullptr;
    int32_t code = LitI32();
    while (code != 0 && !DonneesEpuisees()) {
        CourbeParam c;
        memset(&c, 0, sizeof c);
        c.code = code;
        // The forced value is not in the file, so each curve read starts with the absent mark.
        c.valeurForcee = kValeurForceeAbsente;
        c.minimum = (int16_t)LitI16();
        c.maximum = (int16_t)LitI16();
        c.couleur = (int16_t)LitI16();
        const int32_t drapeaux = LitU8();
        c.toutePartition = (drapeaux & kBitToutePartition) ? 1 : 0;
        c.marches = (drapeaux & kBitMarches) ? 1 : 0;
        c.eteinte = (uint8_t)LitU8();
        if (!ReadString(c.nom, sizeof c.nom))
            SignaleDonneesEpuisees();
        c.nbPoints = LitI32();
        // Checked before anything is appended: 1000 points need 7000 bytes still to be read.
        if (c.nbPoints < 0 || !NombreTientDansFichier(c.nbPoints, kTaillePointFichier))
            SignaleDonneesEpuisees();
        if (DonneesEpuisees())
            break;
        if (!liste)
            liste = NewHandleMem(0, kTagCourbes);
        if (!liste || !TeloAppendPtrToHandle(&c, liste, sizeof c)) {
            SignaleDonneesEpuisees();
            break;
        }
        for (int32_t k = 0; k < c.nbPoints && !DonneesEpuisees(); k++) {
            PointCourbe p;
            memset(&p, 0, sizeof p);
            p.temps = LitI32();
            p.valeur = (int16_t)LitI16();
            p.coupure = (uint8_t)LitU8();
            if (!TeloAppendPtrToHandle(&p, liste, sizeof p))
                SignaleDonneesEpuisees();
        }
        SauteOctets(kReserveCourbe);
        code = LitI32();
    }
    // A partial list is dropped whole, because its last header may announce more points than were
    // appended. Null therefore means either no curve or a failure, and the exhausted state tells
    // them apart.
    if (DonneesEpuisees()) {
        DisposeHandleMem(liste);
        return nullptr;
    }
    return liste;
}
