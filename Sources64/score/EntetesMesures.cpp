// Bar header widths and header hit tests.
#include "EntetesMesures.h"
#include "SDESPAGE.h"

#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The clef glyph of the music font.
static const char kGlypheCle[] = "&";
// Room for a formatted numerator or denominator.
enum { kTailleChiffrage = 16 };

// Copies the seven spacings from the setup record into the enum's order. The two orders differ:
// entry 3, the space before a time signature, comes from slot 6, and entry 6, the one for
// naturals, from slot 2. A new spacing needs its place in both the enum and kReglage.
void GetEspacementsEntete(int16_t espacements[kNbEspacementsEntete])
{
    // Where the graphic setup keeps each spacing, in the order above.
    static const int16_t kReglage[kNbEspacementsEntete] = {0, 1, 3, 6, 4, 5, 2};
    // Before any score's setup has been made current the record is still
    // zero: the factory spacings stand, so that a position taken then
    // agrees with the same position taken after a drawing.
    const ReglagesGraphiques *r = &ReglagesGraphiquesCourants;
    ReglagesGraphiques usine;
    // One nonzero slot is enough for the record to count as set. Zeros beside it are then taken as
    // real spacings.
    if (std::all_of(std::begin(r->ReglagesPortees), std::end(r->ReglagesPortees), [](int16_t v) { return v == 0; })) {
        InitReglagesGraphiques(&usine);
        r = &usine;
    }
    for (int k = 0; k < kNbEspacementsEntete; k++)
        espacements[k] = r->ReglagesPortees[kReglage[k]];
}

// Gives null for a staff without records, so a non-null result has at least r[0]. The pointer goes
// straight into a movable block, so fetch it again after any call that may move memory.
static const MesurePortee *Records(PorteeHdl portee)
{
    return (portee && (*portee)->mesuresPortee && (*portee)->nbMesuresPortee > 0)
               ? (const MesurePortee *)*(*portee)->mesuresPortee
               : nullptr;
}

// Staves that never draw a header of their own.
static Boolean SansEntete(PorteeHdl portee)
{
    const TypePortee t = (*portee)->type;
    return (*portee)->dependance != 0 || t == kPorteeBatterie || t == kPorteeAccords || t == kPorteeGraphique;
}

// Walks the seven scale steps and compares old and new alteration. Style 0 counts the new key's
// alterations only, and so does a missing previous key. A step altered differently in both keys
// counts once under style 1, but twice under style 2, which also reports a natural. Going from
// three sharps to one gives 1, 3 and 3 for styles 0, 1 and 2.
int16_t CompteAlterationsEntete(const Tonalite *tonalite, const Tonalite *precedente, Boolean *becarres)
{
    int16_t n = 0;
    Boolean naturels = false;
    const int32_t style = precedente ? tonalite->optionAffichage : 0;
    for (int d = 0; d < 7; d++) {
        const uint8_t avant = precedente ? precedente->alterations[d] : 0;
        const uint8_t apres = tonalite->alterations[d];
        if (style == 1) {
            if (avant || apres)
                n++;
            if (avant && !apres)
                naturels = true;
        } else if (style == 2) {
            if (avant)
                n++;
            if (apres && apres != avant)
                n++;
            if (avant && avant != apres)
                naturels = true;
        } else if (apres) {
            n++;
        }
    }
    if (becarres)
        *becarres = naturels;
    return n;
}

// The width of the clef glyph at the current resolution, kept for the
// last font size, metric flag and resolution it was measured at.
static int32_t LargeurCle(int16_t taille)
{
    // The starting values match no ordinary size or resolution, so the first call measures.
    // Anything else that changes the glyph's width must join this key, or a stale width is
    // returned.
    static int16_t sTaille = -1, sResolution = -1;
    static uint8_t sMetrique = 0xFF;
    static int32_t sLargeur = 0;
    const int16_t resolution = GetResolution();
    const uint8_t metrique = GetDrapeauMetriqueMusique();
    if (taille != sTaille || resolution != sResolution || metrique != sMetrique) {
        sLargeur = LargeurTexteMusique(kGlypheCle, (int16_t)EchelleResolution(taille));
        sTaille = taille;
        sResolution = resolution;
        sMetrique = metrique;
    }
    return sLargeur;
}

// Takes a size that is already scaled and measures it each time, whereas LargeurCle scales the
// size itself and caches the result.
int32_t LargeurGlypheCleEntete(int16_t taille) { return LargeurTexteMusique(kGlypheCle, taille); }

int32_t LargeurChiffrageEntete(const SignatureMesure *signature, int16_t taille)
{
    char numerateur[kTailleChiffrage] = "", denominateur[kTailleChiffrage] = "";
    // Without a signature both buffers stay empty strings, so the measuring below still gets
    // terminated text.
    if (signature)
        GetTexteChiffrage(signature, numerateur, denominateur);
    return std::max(LargeurTexteMusique(numerateur, taille), LargeurTexteMusique(denominateur, taille));
}

// Adds up the parts whose bits are set in style, each with its own spacings scaled separately. The
// result is 0 for a null staff or when no bit is set.
int32_t LargeurEnteteMesurePortee(PorteeHdl portee, const Tonalite *tonalite, const Tonalite *precedente,
                                  uint32_t style, const SignatureMesure *signature)
{
    if (!portee)
        return 0;
    int16_t e[kNbEspacementsEntete];
    GetEspacementsEntete(e);
    const int16_t taille = (int16_t)(*portee)->taillePortee;
    int32_t largeur = 0;
    if (style & kStyleCle)
        largeur += EchelleResolution(e[kEspaceAvantCle]) + LargeurCle(taille) - EchelleResolution(3);
    if ((style & kStyleTonalite) && tonalite) {
        Boolean naturels = false;
        const int16_t n = CompteAlterationsEntete(tonalite, precedente, &naturels);
        // A key with nothing to draw, such as C major with no naturals to show, still takes one
        // scaled point. Otherwise each glyph takes a twelfth of the scaled size, divided before
        // multiplying: size 30 with three glyphs gives 30 / 12 * 3 = 6, not 7. The spacing between
        // glyphs is counted n - 1 times, and the naturals' spacing once however many there are.
        if (n == 0)
            largeur += EchelleResolution(1);
        else
            largeur += EchelleResolution(e[kEspaceAvantArmure]) + EchelleResolution(taille) / 12 * n +
                       EchelleResolution((n - 1) * e[kEspaceEntreAlterations]) +
                       (naturels ? EchelleResolution(e[kEspaceBecarres]) : 0) +
                       EchelleResolution(e[kEspaceApresArmure]) + EchelleResolution(1);
    }
    // The size is scaled here because LargeurChiffrageEntete expects it so, while LargeurCle above
    // is given the raw size.
    if (style & kStyleSignature)
        largeur += EchelleResolution(e[kEspaceAvantChiffrage]) +
                   LargeurChiffrageEntete(signature, (int16_t)EchelleResolution(taille)) +
                   EchelleResolution(e[kEspaceApresChiffrage]);
    return largeur;
}

// The score's staves one by one.
template <typename F> static void PourChaquePortee(PartitionHdl partition, F f)
{
    if (!partition || !(*partition)->portees)
        return;
    // The handle is dereferenced again at each step, so f may move memory. A return inside f only
    // skips that staff; the walk goes on to the next.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (portee)
            f(portee);
    }
}

// Whether the current display mode starts a line with its own header at
// the bar. Read without flushing: the layout asks while it runs.
static Boolean DebutLigne(PartitionHdl partition, int16_t mesure)
{
    const uint32_t mode = (*partition)->modeAffichage;
    // The mode indexes tablesMesures, so it must be checked before the table is read.
    if (mode > 3 || mesure < 0)
        return false;
    Handle table = (*partition)->tablesMesures[mode];
    if (!table)
        return false;
    // Takes the smaller of the declared count and what the block really holds. Since nothing is
    // flushed, the two may disagree, and a bar past either one is not a line start.
    const int32_t n = std::min<int32_t>((*partition)->nbTablesMesures, GetTailleHandle(table) / (Size)sizeof(EltMesure));
    return mesure < n && ((const EltMesure *)*table)[mesure].enteteSysteme != 0;
}

int32_t LargeurEnteteMesure(PartitionHdl partition, Boolean visiblesSeulement, int16_t mesure)
{
    if (!partition)
        return 0;
    // A line start is handled first, and visiblesSeulement plays no part in it:
    // LargeurEnteteDebutLigne leaves out staves not shown in the view in any case.
    if (DebutLigne(partition, mesure))
        return LargeurEnteteDebutLigne(partition, mesure);
    SignatureMesure signature;
    GetSignatureMesure(partition, mesure, &signature);
    int32_t largeur = 0;
    PourChaquePortee(partition, [&](PorteeHdl portee) {
        if (!(*portee)->visible || SansEntete(portee) || (visiblesSeulement && !PorteeVisibleDansVue(nullptr, portee)))
            return;
        const int16_t i = ChercheMesurePortee(portee, mesure);
        if (i < 0)
            return;
        const MesurePortee *r = Records(portee);
        if (r[i].styleEntete == 0)
            return;
        // The keys are copied out of the block, not pointed at, so they stay valid if measuring
        // text moves the records.
        const Tonalite tonalite = r[i].tonalite;
        Tonalite precedente;
        // The staff's first record has no predecessor. Null is passed for it below, so no naturals
        // are counted.
        if (i > 0)
            precedente = r[i - 1].tonalite;
        const uint32_t style = r[i].styleEntete;
        largeur = std::max(largeur, LargeurEnteteMesurePortee(portee, &tonalite, i > 0 ? &precedente : nullptr,
                                                              style, &signature));
    });
    return largeur;
}

void GetTonaliteAfficheePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite)
{
    const MesurePortee *r = Records(portee);
    if (!r || !tonalite)
        return;
    // Scans from the last record backwards, which relies on the records being in bar order. With
    // key signatures drawn at bars 0, 4 and 8, bar 6 passes over 8 and stops at 4. A record whose
    // key is not drawn is skipped even if its key differs.
    for (int32_t k = (*portee)->nbMesuresPortee - 1; k >= 0; k--) {
        if (r[k].mesure <= mesure && (r[k].styleEntete & kStyleTonalite)) {
            *tonalite = r[k].tonalite;
            return;
        }
    }
    GetTonalitePortee(portee, 0, tonalite);
}

// Goes back from the record found for the bar until it has met both a drawn clef and a drawn key,
// which may come from different records. Each output pointer may be null.
void GetEnteteDebutLigne(PorteeHdl portee, int16_t mesure, Tonalite *tonalite, Tonalite *precedente,
                         Boolean *tonaliteTrouvee, Cle *cle, Boolean *cleTrouvee)
{
    Boolean avecTonalite = false, avecCle = false;
    const MesurePortee *r = Records(portee);
    if (r) {
        // The first record's clef is the fallback, so cle is filled even when cleTrouvee comes
        // back false.
        if (cle)
            *cle = r[0].cle;
        const int16_t courant = ChercheMesurePorteeCache(portee, mesure);
        for (int32_t k = courant; k >= 0 && !(avecTonalite && avecCle); k--) {
            // Re-read: the lookups below may move the records' block.
            r = Records(portee);
            if (!avecCle && (r[k].styleEntete & kStyleCle)) {
                if (cle)
                    *cle = r[k].cle;
                avecCle = true;
            }
            if (!avecTonalite && (r[k].styleEntete & kStyleTonalite)) {
                if (tonalite)
                    *tonalite = r[k].tonalite;
                avecTonalite = true;
                // The previous key is the one displayed in the bar before. If the key changes at
                // bar 8, a line starting at 8 compares the two keys and can show naturals. A line
                // starting at 10 compares the key with itself and shows none.
                if (precedente)
                    GetTonaliteAfficheePortee(portee, (int16_t)(mesure - 1), precedente);
            }
        }
    }
    if (tonaliteTrouvee)
        *tonaliteTrouvee = avecTonalite;
    if (cleTrouvee)
        *cleTrouvee = avecCle;
}

int32_t LargeurEnteteDebutLigne(PartitionHdl partition, int16_t mesure)
{
    SignatureMesure signature;
    GetSignatureMesure(partition, mesure, &signature);
    int32_t largeur = 0;
    PourChaquePortee(partition, [&](PorteeHdl portee) {
        if (!(*portee)->visible || SansEntete(portee) || !PorteeVisibleDansVue(nullptr, portee))
            return;
        Tonalite tonalite, precedente;
        Cle cle;
        Boolean avecTonalite = false, avecCle = false;
        // Both keys are cleared because GetEnteteDebutLigne leaves them untouched when it finds no
        // drawn key.
        memset(&tonalite, 0, sizeof tonalite);
        memset(&precedente, 0, sizeof precedente);
        GetEnteteDebutLigne(portee, mesure, &tonalite, &precedente, &avecTonalite, &cle, &avecCle);
        // Clef and key are repeated at each line start once found, but the time signature appears
        // only if the staff's style at this bar has it.
        const uint32_t style = (avecCle ? kStyleCle : 0) | (avecTonalite ? kStyleTonalite : 0) |
                               (GetStyleMesurePortee(portee, mesure) & kStyleSignature);
        largeur = std::max(largeur, LargeurEnteteMesurePortee(portee, &tonalite, &precedente, style, &signature));
    });
    return largeur;
}

// The courtesy style of the staff's record of exactly the bar, 0 none.
static uint32_t StyleAnnonce(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = ChercheMesurePortee(portee, mesure);
    // A found index implies that the staff has records, so Records cannot be null here.
    return i >= 0 ? Records(portee)[i].styleAnnonce : 0;
}

int32_t LargeurEnteteAnnonce(PartitionHdl partition, int16_t mesure)
{
    // Bar 0 has no line before it to carry a courtesy header.
    if (!partition || mesure < 1)
        return 0;
    SignatureMesure signature;
    GetSignatureMesure(partition, mesure, &signature);
    int32_t largeur = 0;
    PourChaquePortee(partition, [&](PorteeHdl portee) {
        if (SansEntete(portee))
            return;
        const uint32_t style = StyleAnnonce(portee, mesure);
        if (!style)
            return;
        // The key of the preceding bar is needed so that the width includes the naturals that
        // cancel it.
        Tonalite tonalite, precedente;
        GetTonalitePortee(portee, mesure, &tonalite);
        GetTonalitePortee(portee, (int16_t)(mesure - 1), &precedente);
        largeur = std::max(largeur, LargeurEnteteMesurePortee(portee, &tonalite, &precedente, style, &signature));
    });
    return largeur;
}

// True if a staff shown in the view has a nonzero style on a record of exactly this bar. The walk
// cannot be stopped early, so trouve turns the remaining staves into quick returns.
static Boolean ChercheStyle(PartitionHdl partition, int16_t mesure, Boolean annonce)
{
    Boolean trouve = false;
    PourChaquePortee(partition, [&](PorteeHdl portee) {
        if (trouve || !(*portee)->visible || !PorteeVisibleDansVue(nullptr, portee))
            return;
        const int16_t i = ChercheMesurePortee(portee, mesure);
        if (i >= 0 && (annonce ? Records(portee)[i].styleAnnonce : Records(portee)[i].styleEntete) != 0)
            trouve = true;
    });
    return trouve;
}

Boolean IsEnteteMesure(PartitionHdl partition, int16_t mesure) { return ChercheStyle(partition, mesure, false); }
Boolean IsAnnonceMesure(PartitionHdl partition, int16_t mesure) { return ChercheStyle(partition, mesure, true); }
