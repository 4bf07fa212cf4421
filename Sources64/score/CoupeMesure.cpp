// Split and join of bars. A split inserts one bar after the bar holding the
// time (bar tables, staff bar records and marks move; notes stay where they
// are in time), fits a signature to each part and marks the pair: the first
// part carries both split marks, the second is not counted. A join undoes
// exactly that, so that a split followed by a join leaves the tables, the
// numbering and the staff records as they were.
#include "CoupeMesure.h"
#include "BreSignauxDocument.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreParoles.h"
#include "BreRenvoisEdition.h"
#include "InsertionMesures.h"
#include "BreSupprMesures.h"
#include "BreAncresLignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <cstring>

enum {
    kUnitesGroupement = 128,   // grouping bits of a signature
    kDenominateurMax = 64,
    kMargeFinMesure = 2,       // ticks: a split this close to the bar end is refused
    kMasqueInsertionCoupure = 0xA00
};

// Ticks per beat and the denominator that gives them, coarsest first, so that the fallback search
// in AjusteSignatureDuree settles on the largest unit dividing the duration.
static const int32_t kUnites[][2] = {
    {161280, 1}, {80640, 2}, {40320, 4}, {20160, 8}, {10080, 16}, {5040, 32}, {2520, 64},
};

// Rewrites r so that it lasts d ticks, o being the offset of those ticks inside the bar r
// describes on entry. In a 4/4 bar cut at 60480, the first part (d 60480, o 0) becomes 3/8 and the
// second (d 100800, o 60480) becomes 5/8. On failure r is left untouched.
Boolean AjusteSignatureDuree(SignatureMesure *r, int32_t d, int32_t o)
{
    if (!r || d <= 0)
        return false;
    int32_t den = r->denominateur > 0 ? r->denominateur : 1;
    int32_t temps = kTicksRonde / den;
    // Halving the beat keeps the new signature close to the old one: 60480 is no multiple of the
    // 40320-tick quarter but is three 20160-tick eighths, so 4 becomes 8.
    while (kTicksRonde % den == 0 && den < kDenominateurMax && d % temps != 0) {
        den *= 2;
        temps = kTicksRonde / den;
    }
    // Reached when doubling the old denominator found no fit, for instance from 3, which goes
    // through 6, 12 and 24 and never meets a power of two.
    if (d % temps != 0) {
        Boolean trouve = false;
        for (const auto &u : kUnites) {
            if (d % u[0] == 0) {
                temps = u[0];
                den = u[1];
                trouve = true;
                break;
            }
        }
        if (!trouve)
            return false;
    }
    // The numerator is stored in 16 bits, so a longer count is refused rather than truncated.
    const int32_t num = d / temps;
    if (num > INT16_MAX)
        return false;
    // Built aside because CompteGroupesAvantTemps still reads the old grouping and denominator
    // from r; writing into r during the loop would falsify the later counts.
    uint16_t bits[8] = {};
    const int32_t nb = num < kUnitesGroupement ? num : kUnitesGroupement;
    for (int32_t i = 0; i < nb; i++) {
        const int32_t avant = CompteGroupesAvantTemps(r, o + i * temps);
        const int32_t apres = CompteGroupesAvantTemps(r, o + (i + 1) * temps);
        // A new beat gets a bit when an old grouped beat ends within it. With 4/4 grouped on its
        // second beat, which ends at 80640, the 5/8 part starting at 60480 gets bit 0, since its
        // first eighth runs from 60480 to 80640.
        if (avant != apres)
            SetBitMesure(i, true, bits);
    }
    r->denominateur = (int16_t)den;
    memcpy(r->groupement, bits, sizeof bits);
    r->numerateur = (int16_t)num;
    return true;
}

// The staff's own score takes precedence over the document's current one; the result is null when
// neither exists.
static PartitionHdl PartitionDeVue(DocumentModele *doc, PorteeHdl portee)
{
    if (portee && (*portee)->partition)
        return (*portee)->partition;
    return doc ? doc->partitionCourante : nullptr;
}

// Holds the preserved text from before a bar change until RemetParoles hands it back or
// LibereParoles discards it.
struct Paroles {
    Handle texte[2];
};
enum { kPremiereLigne = 1, kSecondeLigne = 2 }; // the lyrics and the second text line

// Lyrics are laid out by bar: each syllable is kept with the element it is
// sung on over the change and put back where that element now is.
static Paroles *SauveParoles(PartitionHdl partition)
{
    // A null result only means the text is not carried over: the restore and release functions
    // accept it, and the split or join goes on.
    Paroles *p = (Paroles *)NewPtrMem((Size)sizeof(Paroles), TELO_FOURCC('r', 'a', 'k', 't'));
    if (!p)
        return nullptr;
    p->texte[0] = PreserveTextesLignePartition(partition, kPremiereLigne);
    p->texte[1] = PreserveTextesLignePartition(partition, kSecondeLigne);
    return p;
}

static void RemetParoles(PartitionHdl partition, Paroles *p)
{
    if (!p)
        return;
    RestaureTextesLignePartition(partition, kPremiereLigne, p->texte[0]);
    RestaureTextesLignePartition(partition, kSecondeLigne, p->texte[1]);
    // The handles are forgotten once restored, so the LibereParoles call that follows does not
    // release them a second time.
    p->texte[0] = p->texte[1] = nullptr;
}

static void LibereParoles(Paroles *p)
{
    if (!p)
        return;
    for (Handle h : p->texte)
        LibereAncresTextesLigne(h);
    DisposePtrMem((Ptr)p);
}

struct MarquesCoupure {
    int16_t mesure;
};

// Run through AppliqueAuxVues. The two marks on bar b are the ones FusionneMesureAvecPrecedente
// requires before it joins, so both places must change together.
static void PoseMarquesCoupure(PartitionHdl partition, void *contexte)
{
    const int16_t b = ((const MarquesCoupure *)contexte)->mesure;
    Handle h = (*partition)->tablesMesures[0];
    if (!h || b + 1 >= (*partition)->nbTablesMesures)
        return;
    EltMesure *t = (EltMesure *)*h;
    t[b].optionsBarre[1] = 1;
    t[b].numeroCache = 0;
    t[b].finMesure = 1;
    t[b + 1].nonComptee = 1;
    // Must follow the marks, since the second part has just become uncounted.
    RenumeroteMesures(partition);
}

// Returns whether the bar was split. When a score exists, sortie receives the index after the bar
// holding t even if the split was refused; without a score it receives 0.
Boolean CoupeMesureAuTemps(DocumentModele *doc, PorteeHdl portee, uint32_t t, int16_t *sortie)
{
    PartitionHdl partition = PartitionDeVue(doc, portee);
    if (!partition) {
        if (sortie)
            *sortie = 0;
        return false;
    }
    int32_t b32 = GetMesureAuTemps(partition, t);
    const int16_t b = (int16_t)(b32 < 0 ? 0 : b32);
    // Read before the insertion, while this bar is still b + 1; it is b + 2 afterwards, where its
    // signature and display flag are put back.
    SignatureMesure signatureSuivante;
    GetSignatureMesure(partition, (int16_t)(b + 1), &signatureSuivante);
    const uint8_t afficheSuivante = GetAfficheSignatureMesure(partition, (int16_t)(b + 1));
    Paroles *paroles = SauveParoles(partition);

    RecSignature premiere = {}, seconde = {};
    GetSignatureMesure(partition, b, &premiere.bloc);
    // Copied before premiere is adjusted, because the second part must also be fitted from the
    // whole bar's signature and grouping.
    seconde = premiere;
    const uint32_t debut = GetDebutMesure(partition, b);
    const int32_t duree = GetDureeMesure(partition, b);

    // The cut stays at t without a staff, with an empty one, or when the lookup finds no element;
    // otherwise it is derived from the timing of the element found.
    uint32_t coupure = t;
    if (portee && (*portee)->nbElements > 0) {
        const int32_t e = GetElementAuTemps(portee, t);
        if (e < (*portee)->nbElements) {
            const EltPortee &el = ((EltPortee *)*(*portee)->elements)[e];
            const uint32_t te = GetTempsElement(portee, e);
            coupure = te;
            if (el.hauteur == kHauteurBlanc && t > te && t - te > el.duree / 4)
                coupure = t + el.duree;
        }
    }
    const int64_t p = (int64_t)coupure - (int64_t)debut;
    const int16_t avant = (*partition)->nbMesures;
    // The insertion comes last in the chain, so a refused position or a part no signature fits
    // leaves the bar tables unchanged.
    Boolean coupe = p > 0 && p < duree - kMargeFinMesure && AjusteSignatureDuree(&premiere.bloc, (int32_t)p, 0) &&
                    AjusteSignatureDuree(&seconde.bloc, duree - (int32_t)p, (int32_t)p) &&
                    InsereMesures(partition, (int16_t)(b + 1), 1, false, nullptr, true, true,
                                  kMasqueInsertionCoupure, true);
    if (coupe) {
        AvanceRenvoisFinMesure(partition, b);
        // Only bar 0 displays its fitted signature; elsewhere both parts hide theirs.
        ChangeSignatureMesure(partition, b, &premiere, b == 0 ? 1 : 0, false);
        MarquesCoupure m = {b};
        AppliqueAuxVues(partition, PoseMarquesCoupure, &m);
        SetLongueurMesureResolution(partition, b, 0);
        SetOptionsMesure(partition, (int16_t)(b + 1), 0);
        ChangeSignatureMesure(partition, (int16_t)(b + 1), &seconde, 0, true);
        // Read after bar b has its shortened signature, which determines where the second part
        // starts.
        const uint32_t debutSeconde = GetDebutMesure(partition, b + 1);
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl q = (*partition)->portees[s];
            // Times are unsigned, so subtracting the margin from a smaller start would wrap round.
            if (debutSeconde < kMargeFinMesure)
                continue;
            const int32_t e = GetPremierElementAuTemps(q, debutSeconde - kMargeFinMesure);
            if (e < 0 || e >= (*q)->nbElements || ((EltPortee *)*(*q)->elements)[e].hauteur != kHauteurBlanc)
                continue;
            if (InsereElementVide(q, e + 1)) {
                // Taken after the insertion, since growing the element handle can move its block.
                EltPortee &nouveau = ((EltPortee *)*(*q)->elements)[e + 1];
                nouveau.hauteur = kHauteurBlanc;
                // The length of the second part in ticks, multiplied in 64 bits: 5/8 gives 5 *
                // 161280 / 8 = 100800.
                nouveau.duree = (uint32_t)((int64_t)seconde.bloc.numerateur * kTicksRonde /
                                           (seconde.bloc.denominateur > 0 ? seconde.bloc.denominateur : 1));
                InvalideTempsElements(q, e + 1);
            }
        }
        RecSignature ancienne = {};
        ancienne.bloc = signatureSuivante;
        ChangeSignatureMesure(partition, (int16_t)(b + 2), &ancienne, afficheSuivante, true);
        FinChangementPartition(partition, 1);
        // A split adds exactly one bar; whatever the changes appended beyond that is removed from
        // the end.
        if ((*partition)->nbMesures > avant + 1)
            SupprimeMesures(partition, (int16_t)(avant + 1), kBorneMesureMax, true, true, 0xFFFFFFFFu, true);
        RemetParoles(partition, paroles);
    }
    LibereParoles(paroles);
    FinChangementPartition(partition, 0);
    if (sortie)
        *sortie = (int16_t)(b + 1);
    return coupe;
}

struct Fusion {
    int16_t n;
};

// Appends bar n's beats to bar n - 1, keeping the latter's denominator: 1/4 and 3/4 give 4/4, and
// bit 0 of the second grouping lands on bit 1. Bits past the 128th are dropped.
static void FusionneTable(PartitionHdl partition, void *contexte)
{
    const int16_t n = ((const Fusion *)contexte)->n;
    Handle h = (*partition)->tablesMesures[0];
    if (!h || n < 1 || n >= (*partition)->nbTablesMesures)
        return;
    EltMesure *t = (EltMesure *)*h;
    SignatureMesure &a = t[n - 1].signature;
    const SignatureMesure &b = t[n].signature;
    const int32_t base = a.numerateur > 0 ? a.numerateur : 0;
    for (int32_t i = 0; i < b.numerateur && base + i < kUnitesGroupement; i++)
        SetBitMesure(base + i, GetBitMesure(i, b.groupement), a.groupement);
    a.numerateur = (int16_t)(a.numerateur + b.numerateur);
    // The joined bar ends where bar n ended, so it takes that bar's end settings. This also clears
    // the split marks, unless bar n is itself the first part of another split.
    t[n - 1].optionsBarre[1] = t[n].optionsBarre[1];
    t[n - 1].finMesure = t[n].finMesure;
}

// Joins bar n to the one before it only if that bar carries both split marks; otherwise nothing
// changes.
void FusionneMesureAvecPrecedente(DocumentModele *doc, int16_t n)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || n <= 0 || n >= (*partition)->nbTablesMesures - 1)
        return;
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    if (!t[n - 1].optionsBarre[1] || !t[n - 1].finMesure)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        // A record on a visible staff at bar n blocks the join, as removing the bar would lose it;
        // hidden staves do not block.
        if ((*portee)->visible && ChercheMesurePortee(portee, n) >= 0)
            return;
    }
    Paroles *paroles = SauveParoles(partition);
    Fusion f = {n};
    // Must precede the removal, since it reads bar n's table entry.
    AppliqueAuxVues(partition, FusionneTable, &f);
    ReculeRenvoisFinMesure(partition, n);
    SupprimeMesures(partition, n, 1, true, true, 0, true);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        DecaleMesuresPortee((*partition)->portees[s], n, 1);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    RemetParoles(partition, paroles);
    LibereParoles(paroles);
    SignaleVuesEtContenuAMettreAJour(doc);
}

// Counts the grouping bits of the beats wholly finished by t, counted from the bar's start. In 4/4
// with t at 80640, beats 0 and 1 are examined, as a beat ending exactly at t counts. An empty or
// invalid signature gives 0.
int32_t CompteGroupesAvantTemps(const SignatureMesure *s, int32_t t)
{
    if (s->denominateur <= 0 || s->numerateur <= 0)
        return 0;
    const int32_t temps = 161280 / s->denominateur;
    int32_t n = 0;
    const int32_t nb = s->numerateur < 128 ? s->numerateur : 128;
    // Bits are packed 16 to a word, so beat 18 is bit 2 of word 1. The 64-bit product keeps long
    // bars from overflowing.
    for (int32_t j = 0; j < nb && (int64_t)(j + 1) * temps <= t; j++)
        n += (s->groupement[j >> 4] >> (j & 15)) & 1;
    return n;
}
