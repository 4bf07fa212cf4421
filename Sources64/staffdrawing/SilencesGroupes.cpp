// Beat-group rests. Group numbers and group starts come from the note
// figures (bar index x 128 + group starts passed); a piece never passes the
// next group start, and whole groups only merge into one rest when the
// metre is binary and the merged span is itself a plain note value.
#include "SilencesGroupes.h"
#include "SPOLMUSI.h"

#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "FiguresNotes.h"
#include "Memory.h"
#include "Pictures.h"
#include "TextState.h"
#include "UTFText.h"
#include "Appearance.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "TablesMesures.h"

enum { kValeurRondeGroupe = 161280 }; // the longest piece inside a group

// The piece of a span shorter than its group: the shortest of the
// power-of-two values that make up r, so an off-beat span starts with its
// smallest rest.
static uint32_t PlusPetitePartie(uint32_t r)
{
    uint32_t derniere = 0;
    for (uint32_t v = kValeurRondeGroupe; v > 0 && r > 0; v /= 2)
        if (v <= r) {
            r -= v;
            derniere = v;
        }
    return derniere;
}

// kValeurLongue halved any number of times: a value written without dots.
static Boolean EstValeurSimple(uint32_t d)
{
    for (uint32_t v = kValeurLongue; v > 0; v /= 2) {
        if (v == d)
            return true;
        if (v & 1)
            break;
    }
    return false;
}

static Boolean MetreBinaire(PartitionHdl partition, uint32_t t)
{
    SignatureMesure s;
    GetSignatureMesure(partition, (int16_t)GetMesureAuTemps(partition, t), &s);
    return s.numerateur % 7 != 0 && s.numerateur % 5 != 0 && s.numerateur % 3 != 0;
}

static uint32_t PieceSuivante(PartitionHdl partition, uint32_t t, uint32_t d)
{
    const int32_t g = GetNumeroGroupeTemps(partition, t);
    const uint32_t t0 = GetTempsGroupe(partition, g);
    const uint32_t t1 = GetTempsGroupe(partition, g + 1);
    if (t1 <= t || t1 <= t0)
        return 0; // past the last bar: no group to fill
    const uint32_t l = t1 - t0;
    const uint32_t r = d < t1 - t ? d : t1 - t;
    if (r < l)
        return PlusPetitePartie(r);
    if (d > l && MetreBinaire(partition, t)) {
        // Groups past the last one of the bar start at the bar end and are
        // empty, so whole groups never merge across a bar line.
        uint64_t somme = l;
        for (int32_t k = g + 1; somme < d; k++) {
            const uint32_t debut = GetTempsGroupe(partition, k), fin = GetTempsGroupe(partition, k + 1);
            if (fin <= debut)
                break;
            somme += fin - debut;
        }
        if (somme == d && EstValeurSimple(d))
            return d;
    }
    return l;
}

Handle DecoupeDureeEnGroupes(PorteeHdl portee, uint32_t t, uint32_t d)
{
    if (!portee)
        return nullptr;
    Handle pieces = NewHandleMem(0, kTagPiecesSilences);
    if (!pieces)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return pieces;
    while (d > 0) {
        const uint32_t p = PieceSuivante(partition, t, d);
        if (p == 0)
            break;
        if (!TeloAppendPtrToHandle(&p, pieces, sizeof p)) {
            DisposeHandleMem(pieces);
            return nullptr;
        }
        if (p >= d)
            break;
        t += p;
        d -= p;
    }
    return pieces;
}

void DessineSilencesGroupes(PorteeHdl portee, uint32_t t, int16_t x, int16_t y, uint32_t d)
{
    if (!portee || !qd.thePort)
        return;
    // The rest drawing may change the text state; every piece starts from
    // the caller's.
    const int16_t police = (int16_t)qd.thePort->txFont;
    const float taille = CarboniseGetTextSizePortCourant();
    const int16_t face = qd.thePort->txFace;
    const RGBColor couleur = qd.thePort->rgbFgColor;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc)
        return;
    const int32_t x0 = GetPositionTempsDocument(doc, t);
    Handle pieces = DecoupeDureeEnGroupes(portee, t, d);
    if (!pieces)
        return;
    const int32_t n = (int32_t)(GetHandleSize(pieces) / (Size)sizeof(uint32_t));
    uint32_t ti = t;
    for (int32_t i = 0; i < n; i++) {
        const uint32_t p = ((const uint32_t *)*pieces)[i];
        TextFont(police);
        TextSize(taille);
        TextFace(face);
        RGBForeColor(&couleur);
        const int32_t xi = x - x0 + GetPositionTempsDocument(doc, ti);
        DessineDureeSymboles((int16_t)xi, y, (int32_t)p, (*portee)->interligneFenetre);
        ti += p;
    }
    DisposeHandleMem(pieces);
    // The rest drawing ends in the standard font: the caller's text comes
    // back.
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    RGBForeColor(&couleur);
}
