// Bar bands of a score: creation with the kind's defaults, copies and
// freeing with the effect-mark list, and the range list kept in the band's
// handle after its header. The header is packed: its handle field is copied
// out and back rather than addressed in place.
#include "BandesMesures.h"

#include "Memory.h"
#include "PresetsFx.h"

#include <stddef.h>
#include <string.h>

// Keeps a band as one resizable block, the header followed directly by its array of ranges, plus a
// separate handle of effect marks that the band owns. Creation applies the kind's defaults, adding
// a range grows the block by one entry, and emptying measures trims, splits or voids ranges before
// a clean-up compacts them. Growing the block can move it, so pointers into the range array are
// taken again after an addition.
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
    // A kind above kBandeRythmes has no row in the table and keeps zero sizes and colours.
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

// Takes the address of the caller's handle so that it can be cleared. The mark list goes first,
// because its handle is stored inside the band block.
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
    // The byte copy also duplicated the mark handle. It is cleared in the copy before the list is
    // duplicated, otherwise disposing of the copy on failure would free the original's list.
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

// Appends a range and returns its index, or -1. A valid modele supplies the fields that are not
// passed in; any other value starts from zeros.
int16_t AjoutePlageBande(BandeHdl bande, int16_t modele, int16_t ligne, int16_t premiere, int16_t derniere,
                         int16_t valeur)
{
    if (!bande)
        return -1;
    const int16_t n = (*bande)->nbPlages;
    if (n >= INT16_MAX)
        return -1;
    RetailleHandle((Handle)bande, TailleBande(n + 1));
    // Success is judged by the resulting size. The count is raised only once the entry is written,
    // so a failed growth leaves the list as it was.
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

// Compacts in place, dropping ranges whose first measure exceeds their last. With four ranges,
// range 1 void and range 2 selected, three remain and the selection becomes 1; a dropped selection
// becomes -1.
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
        // A line outside the mute table counts as played; the bounds tests come first so that the
        // table is not indexed with it.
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

// Empties measures premiere to derniere, both included. For 5 to 8, range 6-7 is voided, 3-6
// becomes 3-4, 7-12 becomes 9-12, and 3-10 splits into 3-4 and an appended 9-10.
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
            // When the range ends or starts exactly on the span, one half comes out void (3-8
            // gives 9-8) and the clean-up removes it. If no entry can be added, the range stays
            // whole.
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
