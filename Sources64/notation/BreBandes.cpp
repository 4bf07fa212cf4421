// Bar bands of a score: creation with the kind's defaults, copies and
// freeing with the effect-mark list, the range list kept in the band's
// handle after its header and its edits when bars come and go; then the
// band's view in a window and its mouse editing. The header is packed: its handle field is copied
// out and back rather than addressed in place.
#include "BreBandes.h"

#include "ArithmetiqueMesures.h"
#include "BandesFXProvisoire.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "Events.h"
#include "Memory.h"
#include "PresetsFx.h"

#include <algorithm>
#include <cstdlib>
#include <stddef.h>
#include <string.h>

static const OSType kTagBande = TELO_FOURCC('T', '1', '5', '4');
static const OSType kTagCopieBande = TELO_FOURCC('d', 'p', 'm', '1');
static const OSType kTagCopieFXBande = TELO_FOURCC('d', 'p', 'm', '2');

// Sizes and colour indexes of a new band, by kind.
struct DefautsBande {
    int16_t hauteur, hauteurLigne;
    uint16_t fond, lignes, cadre, texte, plage;
};
static const DefautsBande kDefautsBande[2] = {
    {42, 14, 246, 248, 254, 240, 2},
    {14, 14, 37, 248, 254, 231, 36},
};

static Size TailleBande(int32_t nbPlages)
{
    return (Size)sizeof(BandeMesures) + (Size)nbPlages * (Size)sizeof(PlageBande);
}

BandeHdl NouvelleBande(uint32_t genre)
{
    BandeHdl bande = (BandeHdl)NewHandleMemClear(TailleBande(0), kTagBande);
    if (!bande)
        return nullptr;
    BandeMesures *b = *bande;
    b->genre = genre;
    if (genre <= kBandeRythmes) {
        const DefautsBande &d = kDefautsBande[genre];
        b->hauteur = d.hauteur;
        b->hauteurLigne = d.hauteurLigne;
        b->couleurFond = d.fond;
        b->couleurLignes = d.lignes;
        b->couleurCadre = d.cadre;
        b->couleurTexte = d.texte;
        b->couleurPlage = d.plage;
    }
    return bande;
}

static void LibereFXBande(BandeHdl bande)
{
    DisposeHandleMem((*bande)->fx);
    (*bande)->fx = nullptr;
    (*bande)->nbFX = 0;
}

void ReinitialiseBande(BandeHdl bande)
{
    if (!bande)
        return;
    (*bande)->nbPlages = 0;
    RetailleHandle((Handle)bande, TailleBande(0));
    LibereFXBande(bande);
}

void DisposeObjetRythme(BandeHdl *bande)
{
    if (!bande || !*bande)
        return;
    LibereFXBande(*bande);
    DisposeHandleMem((Handle)*bande);
    *bande = nullptr;
}

BandeHdl CopieBande(BandeHdl bande)
{
    if (!bande)
        return nullptr;
    BandeHdl copie = (BandeHdl)HandToHandMem((Handle)bande, kTagCopieBande);
    if (!copie)
        return nullptr;
    Handle fx = (*bande)->fx;
    (*copie)->fx = nullptr;
    if (fx) {
        Handle c = HandToHandMem(fx, kTagCopieFXBande);
        if (!c) {
            (*copie)->nbFX = 0;
            DisposeObjetRythme(&copie);
            return nullptr;
        }
        // A mark's run-time link belongs to the original's owner.
        const int16_t n = (int16_t)(GetTailleHandle(c) / (Size)sizeof(ObjetFX));
        for (int16_t k = 0; k < n; k++)
            ((ObjetFX *)*c)[k].lienExecution = 0;
        (*copie)->fx = c;
    }
    return copie;
}

int16_t AjoutePlageBande(BandeHdl bande, int16_t modele, int16_t ligne, int16_t premiere, int16_t derniere,
                         int16_t valeur)
{
    if (!bande)
        return -1;
    const int16_t n = (*bande)->nbPlages;
    if (n >= INT16_MAX)
        return -1;
    RetailleHandle((Handle)bande, TailleBande(n + 1));
    if (GetTailleHandle((Handle)bande) != TailleBande(n + 1))
        return -1;
    PlageBande *plages = GetPlagesBande(bande);
    PlageBande p;
    memset(&p, 0, sizeof p);
    if (modele >= 0 && modele < n)
        p = plages[modele];
    p.ligne = ligne;
    p.premiereMesure = premiere;
    p.derniereMesure = derniere;
    p.valeur = valeur;
    plages[n] = p;
    (*bande)->nbPlages = (int16_t)(n + 1);
    return n;
}

void NettoiePlagesBande(BandeHdl bande)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    PlageBande *plages = GetPlagesBande(bande);
    const int16_t ancienne = (*bande)->selection;
    int16_t selection = -1; // the selected range keeps its place among those kept
    int16_t gardees = 0;
    int16_t derniere = 0;
    for (int16_t i = 0; i < n; i++) {
        if (plages[i].premiereMesure > plages[i].derniereMesure)
            continue;
        if (plages[i].derniereMesure > derniere)
            derniere = plages[i].derniereMesure;
        if (i == ancienne)
            selection = gardees;
        plages[gardees++] = plages[i];
    }
    (*bande)->nbPlages = gardees;
    (*bande)->selection = selection;
    (*bande)->derniereMesure = derniere;
    if (gardees != n)
        RetailleHandle((Handle)bande, TailleBande(gardees));
}

static Boolean ChercheValeur(BandeHdl bande, int16_t valeur, Boolean jouees)
{
    if (!bande)
        return false;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        if (plages[i].valeur != valeur)
            continue;
        const int16_t ligne = plages[i].ligne;
        if (!jouees || ligne < 0 || ligne >= kNbLignesBande || !(*bande)->lignesMuettes[ligne])
            return true;
    }
    return false;
}

Boolean BandeUtiliseValeur(BandeHdl bande, int16_t valeur) { return ChercheValeur(bande, valeur, false); }

Boolean BandeJoueValeur(BandeHdl bande, int16_t valeur) { return ChercheValeur(bande, valeur, true); }

// A range to drop at the next clean-up.
static void MarquePlageVide(PlageBande *p)
{
    p->premiereMesure = 1;
    p->derniereMesure = 0;
}

int16_t VideMesuresBande(BandeHdl bande, int16_t premiere, int16_t derniere)
{
    if (!bande)
        return 0;
    const int32_t s = premiere, e = derniere;
    // Copies made by a split lie after the span and are left alone below.
    const int16_t n = (*bande)->nbPlages;
    for (int16_t i = 0; i < n; i++) {
        PlageBande p = GetPlagesBande(bande)[i];
        const int32_t f = p.premiereMesure, l = p.derniereMesure;
        if (f >= s && l <= e) {
            MarquePlageVide(&p);
        } else if (f < s && l >= s && l < e) {
            p.derniereMesure = (int16_t)(s - 1);
        } else if (f > s && f <= e && l > e) {
            p.premiereMesure = (int16_t)(e + 1);
        } else if ((f < s && l >= e) || (f == s && l > e)) {
            if (AjoutePlageBande(bande, i, p.ligne, (int16_t)(e + 1), p.derniereMesure, p.valeur) < 0)
                continue;
            p.derniereMesure = (int16_t)(s - 1);
        } else {
            continue;
        }
        GetPlagesBande(bande)[i] = p;
    }
    NettoiePlagesBande(bande);
    return (*bande)->nbPlages;
}

Boolean AjusteHauteurBande(BandeHdl bande)
{
    if (!bande)
        return false;
    int32_t lignes = 1;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++)
        if (plages[i].ligne + 1 > lignes)
            lignes = plages[i].ligne + 1;
    const int16_t hauteur = (int16_t)(lignes * (*bande)->hauteurLigne + 2);
    if ((*bande)->hauteur == hauteur)
        return false;
    (*bande)->hauteur = hauteur;
    return true;
}

int16_t GetHauteurBande(BandeHdl bande) { return bande ? (*bande)->hauteur : 0; }

void SupprimePlageBande(BandeHdl bande, int16_t i)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    if (i < 0 || i >= n) {
        Collapse("DeleteRange: bad index %d", i);
        return;
    }
    PlageBande *plages = GetPlagesBande(bande);
    memmove(plages + i, plages + i + 1, (size_t)(n - 1 - i) * sizeof(PlageBande));
    const int16_t selection = (*bande)->selection; // the header is packed: no reference into it
    if (selection == i)
        (*bande)->selection = -1;
    else if (selection > i)
        (*bande)->selection = (int16_t)(selection - 1);
    (*bande)->nbPlages = (int16_t)(n - 1);
    RetailleHandle((Handle)bande, TailleBande(n - 1));
}

void SupprimeValeurBande(BandeHdl bande, int16_t valeur)
{
    if (!bande)
        return;
    for (int16_t i = (int16_t)((*bande)->nbPlages - 1); i >= 0; i--) {
        PlageBande &p = GetPlagesBande(bande)[i];
        if (p.valeur == valeur)
            SupprimePlageBande(bande, i);
        else if (p.valeur > valeur)
            p.valeur--;
    }
    NettoiePlagesBande(bande);
}

static PartitionHdl PartitionDocument(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

void SupprimeMesuresBande(SDoc *doc, BandeHdl bande, int16_t premiere, int16_t nombre)
{
    if (!bande || nombre < 1 || premiere < 0)
        return;
    const int32_t s = premiere, e = (int32_t)premiere + nombre - 1;
    PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = plages[i];
        const int32_t f = p.premiereMesure, l = p.derniereMesure;
        if (f >= s && l <= e) {
            MarquePlageVide(&p);
            continue;
        }
        if (f > e)
            p.premiereMesure = (int16_t)(f - nombre);
        else if (f >= s)
            p.premiereMesure = (int16_t)s;
        if (l > e)
            p.derniereMesure = (int16_t)(l - nombre);
        else if (l >= s)
            p.derniereMesure = (int16_t)(s - 1);
    }
    BandeMesures entete = **bande;
    if (entete.nbFX > 0 && entete.fx) {
        SupprimeMesuresFXListe(PartitionDocument(doc), &entete.nbFX, entete.fx, premiere, nombre);
        (*bande)->nbFX = entete.nbFX;
    }
    NettoiePlagesBande(bande);
}

void DecaleBandeInsertionMesures(SDoc *doc, BandeHdl bande, int16_t mesure, int16_t nombre, int32_t duree)
{
    if (!bande || nombre < 1)
        return;
    PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = plages[i];
        if (p.premiereMesure >= mesure)
            p.premiereMesure = (int16_t)std::min<int32_t>(INT16_MAX, p.premiereMesure + nombre);
        if (p.derniereMesure >= mesure)
            p.derniereMesure = (int16_t)std::min<int32_t>(INT16_MAX, p.derniereMesure + nombre);
    }
    BandeMesures entete = **bande;
    PartitionHdl partition = PartitionDocument(doc);
    if (entete.nbFX > 0 && entete.fx && partition) {
        const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
        if (duree < 0)
            duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t0;
        const int32_t n = std::min<int32_t>(entete.nbFX, (int32_t)(GetTailleHandle(entete.fx) / (Size)sizeof(ObjetFX)));
        for (int32_t k = 0; k < n; k++) {
            ObjetFX *m = (ObjetFX *)(void *)*entete.fx + k;
            LongRect etendue;
            memcpy(&etendue, &m->etendue, sizeof etendue);
            if (etendue.left >= t0)
                etendue.left += duree;
            if (etendue.right >= t0)
                etendue.right += duree;
            memcpy(&m->etendue, &etendue, sizeof etendue);
        }
    }
    NettoiePlagesBande(bande);
}

BandeHdl ExtraitBande(BandeHdl bande, int16_t premiere, int16_t derniere)
{
    BandeHdl copie = CopieBande(bande);
    if (!copie)
        return nullptr;
    PlageBande *plages = GetPlagesBande(copie);
    for (int16_t i = 0; i < (*copie)->nbPlages; i++) {
        PlageBande &p = plages[i];
        if (p.derniereMesure < premiere || p.premiereMesure > derniere) {
            MarquePlageVide(&p);
            continue;
        }
        if (p.premiereMesure < premiere)
            p.premiereMesure = premiere;
        if (p.derniereMesure > derniere)
            p.derniereMesure = derniere;
    }
    NettoiePlagesBande(copie);
    return copie;
}

// Clears bars f..l of range i's row for range i: the other ranges of the
// row inside them go, those that stick in are cut, one around them is
// split. Returns whether anything changed.
static Boolean LibereLignePlage(BandeHdl bande, int16_t i)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return false;
    const PlageBande cible = GetPlagesBande(bande)[i];
    const int32_t f = cible.premiereMesure, l = cible.derniereMesure;
    if (f > l)
        return false;
    Boolean change = false;
    // Copies made by a split lie beyond the range and are left alone.
    const int16_t n = (*bande)->nbPlages;
    for (int16_t j = 0; j < n; j++) {
        if (j == i)
            continue;
        PlageBande p = GetPlagesBande(bande)[j];
        if (p.ligne != cible.ligne || p.premiereMesure > p.derniereMesure)
            continue;
        const int32_t f2 = p.premiereMesure, l2 = p.derniereMesure;
        if (l2 < f || f2 > l)
            continue;
        if (f2 >= f && l2 <= l) {
            MarquePlageVide(&p);
        } else if (f2 < f && l2 <= l) {
            p.derniereMesure = (int16_t)(f - 1);
        } else if (f2 >= f && l2 > l) {
            p.premiereMesure = (int16_t)(l + 1);
        } else {
            if (AjoutePlageBande(bande, j, p.ligne, (int16_t)(l + 1), p.derniereMesure, p.valeur) < 0)
                continue;
            p.derniereMesure = (int16_t)(f - 1);
        }
        GetPlagesBande(bande)[j] = p;
        change = true;
    }
    return change;
}

void FusionneBande(BandeHdl source, BandeHdl cible, int16_t premiere, int16_t derniere,
                   ProcValeurFusionBande carte, void *contexte)
{
    if (!source || !cible)
        return;
    for (int16_t i = 0; i < (*source)->nbPlages; i++) {
        const PlageBande p = GetPlagesBande(source)[i];
        if (p.valeur < 0 || p.derniereMesure < premiere || p.premiereMesure > derniere)
            continue;
        const int16_t valeur = carte ? carte(contexte, p.valeur, source) : p.valeur;
        if (valeur < 0)
            continue;
        const int16_t f = std::max(p.premiereMesure, premiere), l = std::min(p.derniereMesure, derniere);
        // The copy keeps the source range's colours and reserved word.
        const int16_t k = AjoutePlageBande(cible, -1, p.ligne, f, l, valeur);
        if (k < 0)
            break;
        PlageBande &c = GetPlagesBande(cible)[k];
        c.reserve = p.reserve;
        c.couleurTexte = p.couleurTexte;
        c.couleurPlage = p.couleurPlage;
        if (f <= l)
            LibereLignePlage(cible, k);
        NettoiePlagesBande(cible);
    }
    NettoiePlagesBande(cible);
}

static Boolean Chevauchent(const PlageBande &a, const PlageBande &b)
{
    return a.premiereMesure <= b.derniereMesure && b.premiereMesure <= a.derniereMesure;
}

void CompacteLignesBande(BandeHdl bande)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    PlageBande *plages = GetPlagesBande(bande);
    int16_t maxLigne = 0;
    for (int16_t i = 0; i < n; i++)
        maxLigne = std::max(maxLigne, plages[i].ligne);
    for (int16_t r = 1; r <= maxLigne; r++)
        for (int16_t i = 0; i < n; i++) {
            if (plages[i].ligne != r)
                continue;
            for (int16_t cible = 0; cible < r; cible++) {
                Boolean libre = true;
                for (int16_t j = 0; j < n && libre; j++)
                    if (j != i && plages[j].ligne == cible && Chevauchent(plages[i], plages[j]))
                        libre = false;
                if (libre) {
                    plages[i].ligne = cible;
                    break;
                }
            }
        }
    NettoiePlagesBande(bande);
}

// The band's frame in its window is drawn again at the next update.
static void RedessineBandeDocument(SDoc *doc, BandeHdl bande)
{
    const Rect cadre = (*bande)->cadre;
    if (doc && !EmptyRect(&cadre))
        InvalideRectDocument(doc, &cadre);
}

Boolean ResoutChevauchementsPlage(SDoc *doc, BandeHdl bande, int16_t i)
{
    if (LibereLignePlage(bande, i) && doc)
        RedessineBandeDocument(doc, bande);
    NettoiePlagesBande(bande);
    return true;
}

// ---------------------------------------------------------------------------
// The view's hit tests and the mouse edits they lead to.

enum {
    kMargeFusion = 3,
    kMargeBord = 7,
    kColonneLignesGauche = 16,
    kColonneLignesDroite = 4,
    kLargeurPoignee = 12,
    kHauteurPoignee = 2
};

int16_t PlageAuPointRect(BandeHdl bande, Point point, Rect *rect)
{
    if (!bande)
        return -1;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        const Rect r = plages[i].cellule;
        if (!EmptyRect(&r) && _PtInRect(point, &r)) {
            if (rect)
                *rect = r;
            return i;
        }
    }
    return -1;
}

int16_t PlageAuPoint(BandeHdl bande, Point point) { return PlageAuPointRect(bande, point, nullptr); }

int16_t PlageSuivanteMemeValeur(BandeHdl bande, int16_t i)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return -1;
    const PlageBande *plages = GetPlagesBande(bande);
    const PlageBande p = plages[i];
    for (int16_t j = 0; j < (*bande)->nbPlages; j++)
        if (j != i && plages[j].ligne == p.ligne && plages[j].valeur == p.valeur &&
            plages[j].premiereMesure == p.derniereMesure + 1)
            return j;
    return -1;
}

int16_t ZoneSourisBande(SDoc *doc, BandeHdl bande, Point point, uint16_t modificateurs, int16_t modeEdition)
{
    if (!bande)
        return 11;
    const Rect cadre = (*bande)->cadre;
    if (point.h >= cadre.left - kColonneLignesGauche && point.h < cadre.left - kColonneLignesDroite &&
        point.v >= cadre.top && point.v < cadre.bottom) {
        // The grip takes the bottom of the column.
        if (point.h >= cadre.left - kColonneLignesGauche && point.h < cadre.left - kColonneLignesGauche + kLargeurPoignee &&
            point.v >= cadre.bottom - kHauteurPoignee)
            return 1;
        return 0;
    }
    Rect r;
    const int16_t i = PlageAuPointRect(bande, point, &r);
    if (i < 0)
        return (modificateurs & cmdKey) ? 13 : 11;
    if (modificateurs & optionKey)
        return 2;
    if (modeEdition == kModeEditionEcoute)
        return 3;
    if (modeEdition == kModeEditionGomme)
        return 4;
    if (modeEdition == kModeEditionEffet)
        return 5;
    if (r.right - point.h <= kMargeFusion && PlageSuivanteMemeValeur(bande, i) >= 0)
        return 9;
    if (point.h - r.left < kMargeBord)
        return 6;
    if (r.right - point.h <= kMargeBord)
        return 7;
    if (doc) {
        const PlageBande p = GetPlagesBande(bande)[i];
        for (int16_t m = (int16_t)(p.premiereMesure + 1); m <= p.derniereMesure; m++) {
            const int32_t x = GetXDebutMesureFenetre(doc, m);
            if (x > r.left && x < r.right && std::abs(point.h - x) < kMargeBord)
                return 8;
        }
    }
    if (modificateurs & shiftKey)
        return 10;
    return 11;
}

Boolean FusionnePlageAuPoint(SDoc *doc, BandeHdl bande, Point point)
{
    Rect r;
    const int16_t i = PlageAuPointRect(bande, point, &r);
    if (i < 0 || r.right - point.h > kMargeFusion)
        return false;
    const int16_t j = PlageSuivanteMemeValeur(bande, i);
    if (j < 0)
        return false;
    GetPlagesBande(bande)[i].derniereMesure = GetPlagesBande(bande)[j].derniereMesure;
    SupprimePlageBande(bande, j);
    NettoiePlagesBande(bande);
    RedessineBandeDocument(doc, bande);
    return true;
}

int16_t DeplacePlageBande(SDoc *doc, BandeHdl bande, int16_t i, int16_t decalage, int16_t ligne, Boolean copie)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages || ligne < 0 || ligne >= kNbLignesBande)
        return -1;
    const PlageBande p = GetPlagesBande(bande)[i];
    const int32_t f = (int32_t)p.premiereMesure + decalage, l = (int32_t)p.derniereMesure + decalage;
    if (f < 0 || l > INT16_MAX)
        return -1;
    int16_t k = i;
    if (copie) {
        k = AjoutePlageBande(bande, i, ligne, (int16_t)f, (int16_t)l, p.valeur);
        if (k < 0)
            return -1;
    } else {
        PlageBande &q = GetPlagesBande(bande)[i];
        q.ligne = ligne;
        q.premiereMesure = (int16_t)f;
        q.derniereMesure = (int16_t)l;
    }
    // The clean-up may renumber the ranges: follow this one by selection.
    const int16_t selection = (*bande)->selection;
    (*bande)->selection = k;
    ResoutChevauchementsPlage(doc, bande, k);
    k = (*bande)->selection;
    (*bande)->selection = selection == i && !copie ? k : selection;
    if (selection >= 0 && (*bande)->selection >= (*bande)->nbPlages)
        (*bande)->selection = -1;
    RedessineBandeDocument(doc, bande);
    return k;
}

int16_t CoupePlageBande(BandeHdl bande, int16_t i, int16_t mesure)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return -1;
    const PlageBande p = GetPlagesBande(bande)[i];
    if (mesure <= p.premiereMesure || mesure > p.derniereMesure)
        return -1;
    const int16_t k = AjoutePlageBande(bande, i, p.ligne, mesure, p.derniereMesure, p.valeur);
    if (k >= 0)
        GetPlagesBande(bande)[i].derniereMesure = (int16_t)(mesure - 1);
    return k;
}
