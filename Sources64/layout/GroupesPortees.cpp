// Staff groups: records, their block in the native score file, their upkeep
// when staves come, go or move, and the bar-line extents they give each
// staff. Group records may hold staff indexes outside the staff list (a
// damaged file); every routine here that reaches a staff bounds the index.
#include "GroupesPortees.h"
#include "PorteeTablature.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "Memory.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "TypesPortees.h"
#include "VuePartition.h"
#include "VuesDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

static const OSType kTagGroupes = TELO_FOURCC('g', 'r', 'o', 'u');
static const OSType kTagCopieGroupes = TELO_FOURCC('d', 'P', 'G', '1');

enum {
    // From this version the block carries the short name's style and both
    // rotations, and its names are UTF-8 (Mac Roman before).
    kVersionStylesGroupes = 0x0920,
    kReserveGroupe = 15,
    // Fewest bytes a group takes in a file: seven i16, two empty strings
    // with their offsets, one style of the oldest form, the flag and the
    // reserve.
    kTailleMinGroupeFichier = 7 * 2 + 2 * (1 + 4) + 12 + 1 + kReserveGroupe,
    kStylePrefNoms = 2,
    // Room left of the system for a group symbol, past its offset.
    kLargeurAccolade = 12,
    kLargeurCrochet = 6,
    kDecalageMarquesAnciennes = 2
};

Boolean SymboleGroupeMontre(PartitionHdl partition, uint32_t symbole)
{
    if (!partition || symbole == kGroupeInvisible)
        return true;
    const uint16_t options = (*partition)->optionAffichage2;
    if (symbole == kGroupeAccolade)
        return (options & kOptionAccoladesMontrees) != 0;
    return (options & kOptionCrochetsMontres) != 0;
}

uint8_t OctetOptionsGroupesFichier(uint16_t options)
{
    return (uint8_t)(~options & kOptionsGroupesParDefaut);
}

uint16_t OptionsGroupesDepuisFichier(uint16_t options, uint8_t octet)
{
    // Bits the byte does not carry are left as they were.
    return (uint16_t)((options & ~kOptionsGroupesParDefaut) | (~octet & kOptionsGroupesParDefaut));
}

int16_t GetNbGroupes(Handle groupes)
{
    if (!groupes)
        return 0;
    return (int16_t)(GetTailleHandle(groupes) / (Size)sizeof(GroupePortees));
}

static int16_t NbGroupes(PartitionHdl partition)
{
    return partition ? GetNbGroupes((*partition)->groupesPortees) : 0;
}

GroupePortees *GetGroupePortees(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= NbGroupes(partition))
        return nullptr;
    return &((GroupePortees *)*(*partition)->groupesPortees)[i];
}

static void CopieNom(char *cible, const char *source)
{
    if (!source) {
        cible[0] = 0;
        return;
    }
    size_t n = strnlen(source, kTailleNomGroupe - 1);
    memcpy(cible, source, n);
    cible[n] = 0;
}

int16_t NouveauGroupeNomme(PartitionHdl partition, uint32_t symbole, uint32_t liaison, int16_t premiere,
                           int16_t derniere, int16_t decalage, const char *nomLong, const char *nomCourt)
{
    if (!partition || NbGroupes(partition) >= INT16_MAX)
        return -1;
    GroupePortees g;
    memset(&g, 0, sizeof g);
    g.symbole = symbole;
    g.liaison = liaison;
    g.premiere = premiere;
    g.derniere = derniere;
    g.decalage = decalage;
    CopieNom(g.nomLong, nomLong);
    CopieNom(g.nomCourt, nomCourt);
    GetStylePref(kStylePrefNoms, &g.styleNomLong);
    GetStylePref(kStylePrefNoms, &g.styleNomCourt);
    if (!(*partition)->groupesPortees) {
        Handle h = NewHandleMem(0, kTagGroupes);
        if (!h)
            return -1;
        (*partition)->groupesPortees = h;
    }
    const int16_t index = NbGroupes(partition);
    if (!TeloAppendPtrToHandle(&g, (*partition)->groupesPortees, sizeof g))
        return -1;
    return index;
}

int16_t NouveauGroupe(PartitionHdl partition, uint32_t symbole, uint32_t liaison, int16_t premiere,
                      int16_t derniere, int16_t decalage)
{
    return NouveauGroupeNomme(partition, symbole, liaison, premiere, derniere, decalage, nullptr, nullptr);
}

void DisposeGroupes(PartitionHdl partition)
{
    if (!partition)
        return;
    DisposeHandleMem((*partition)->groupesPortees);
    (*partition)->groupesPortees = nullptr;
}

Handle CopieGroupes(PartitionHdl partition)
{
    if (!partition || !(*partition)->groupesPortees)
        return nullptr;
    return HandToHandMem((*partition)->groupesPortees, kTagCopieGroupes);
}

// ---------------------------------------------------------------------------
// File block

static void EcritNom(const char *nom)
{
    char tampon[kTailleNomGroupe];
    CopieNom(tampon, nom);
    WriteString(tampon);
}

Boolean EcritGroupes(Handle groupes)
{
    const int16_t n = GetNbGroupes(groupes);
    WriteShort((uint16_t)n);
    const Boolean complet = VersionEcriture >= kVersionStylesGroupes;
    for (int16_t i = 0; i < n; i++) {
        // A copy: the writes may move memory.
        const GroupePortees g = ((const GroupePortees *)*groupes)[i];
        WriteShort((uint16_t)(int16_t)g.symbole);
        WriteShort((uint16_t)(int16_t)g.liaison);
        WriteShort((uint16_t)g.premiere);
        WriteShort((uint16_t)g.derniere);
        WriteShort((uint16_t)g.decalage);
        WriteShort((uint16_t)g.extensionHaut);
        WriteShort((uint16_t)g.extensionBas);
        EcritNom(g.nomLong);
        WriteShort((uint16_t)g.nomLongX);
        WriteShort((uint16_t)g.nomLongY);
        EcritNom(g.nomCourt);
        WriteShort((uint16_t)g.nomCourtX);
        WriteShort((uint16_t)g.nomCourtY);
        WriteFontStyle(&g.styleNomLong);
        if (complet) {
            WriteFontStyle(&g.styleNomCourt);
            WriteShort((uint16_t)g.rotationNomLong);
            WriteShort((uint16_t)g.rotationNomCourt);
        }
        WriteCar(g.unePortee);
        WriteZeros(kReserveGroupe);
    }
    return !GetFileError();
}

// A name into its record field; false (data marked as ended) when the file
// holds a longer one or the data end inside it.
static Boolean LitNom(char *nom)
{
    // One byte more than the field, so that a name that does not fit shows.
    char tampon[kTailleNomGroupe + 1] = {};
    if (!ReadString(tampon, sizeof tampon) || strlen(tampon) >= kTailleNomGroupe) {
        SignaleDonneesEpuisees();
        return false;
    }
    if (VersionLecture < kVersionStylesGroupes)
        MacRomanVersUTF8(tampon, kTailleNomGroupe);
    memcpy(nom, tampon, kTailleNomGroupe);
    nom[kTailleNomGroupe - 1] = 0;
    return true;
}

static Boolean LitGroupe(GroupePortees *g, int16_t derniereDuScore)
{
    memset(g, 0, sizeof *g);
    g->symbole = (uint32_t)(int32_t)LitI16();
    g->liaison = (uint32_t)(int32_t)LitI16();
    g->premiere = (int16_t)LitI16();
    g->derniere = (int16_t)LitI16();
    // Both ends are bounded by the score, the first as much as the last:
    // later code indexes the staff list with either.
    if (g->premiere < 0)
        g->premiere = 0;
    if (derniereDuScore >= 0 && g->premiere > derniereDuScore)
        g->premiere = derniereDuScore;
    if (derniereDuScore >= 0 && g->derniere > derniereDuScore)
        g->derniere = derniereDuScore;
    g->decalage = (int16_t)LitI16();
    if (g->decalage < 0)
        g->decalage = 0;
    g->extensionHaut = (int16_t)LitI16();
    g->extensionBas = (int16_t)LitI16();
    if (!LitNom(g->nomLong))
        return false;
    g->nomLongX = (int16_t)LitI16();
    g->nomLongY = (int16_t)LitI16();
    if (!LitNom(g->nomCourt))
        return false;
    g->nomCourtX = (int16_t)LitI16();
    g->nomCourtY = (int16_t)LitI16();
    ReadFontStyle(&g->styleNomLong);
    const Boolean complet = VersionLecture >= kVersionStylesGroupes;
    if (complet) {
        ReadFontStyle(&g->styleNomCourt);
        g->rotationNomLong = (int16_t)LitI16();
        g->rotationNomCourt = (int16_t)LitI16();
    }
    g->unePortee = (uint8_t)LitU8();
    SauteOctets(kReserveGroupe);
    if (DonneesEpuisees())
        return false;
    if (complet) {
        VerifieTexteAffichable(g->nomLong, 0);
        VerifieTexteAffichable(g->nomCourt, 0);
    }
    return true;
}

Handle LitGroupes(PartitionHdl partition)
{
    const int32_t n = LitI16();
    if (DonneesEpuisees())
        return nullptr;
    if (n < 0) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    if (n == 0 || !NombreTientDansFichier(n, kTailleMinGroupeFichier))
        return nullptr;
    // The last staff is bounded only by a score that has staves.
    const int16_t derniere = partition && (*partition)->nbPortees > 0 ? (int16_t)((*partition)->nbPortees - 1) : -1;
    Handle h = NewHandleMem(0, kTagGroupes);
    if (!h) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    int32_t lus = 0;
    for (; lus < n; lus++) {
        GroupePortees g;
        if (!LitGroupe(&g, derniere))
            break;
        if (!AjouteEnregistrementHandle(h, lus, &g, sizeof g)) {
            SignaleDonneesEpuisees();
            break;
        }
    }
    if (lus < n) {
        DisposeHandleMem(h);
        return nullptr;
    }
    TermineEnregistrementsHandle(h, lus, sizeof(GroupePortees));
    // Clamping may have left groups with no staff to stand for.
    int32_t gardes = 0;
    GroupePortees *g = (GroupePortees *)*h;
    for (int32_t k = 0; k < lus; k++)
        if (!(g[k].premiere > g[k].derniere || (g[k].premiere == g[k].derniere && !g[k].unePortee)))
            g[gardes++] = g[k];
    if (gardes == 0) {
        DisposeHandleMem(h);
        return nullptr;
    }
    if (gardes < lus)
        RetailleHandle(h, (Size)gardes * (Size)sizeof(GroupePortees));
    return h;
}

// ---------------------------------------------------------------------------
// Upkeep

// Head and last staff of the linked group holding staff i (i itself when it
// is in none); staves are joined by the link byte of the one before. An
// index outside the list is returned as it is.
static int16_t TeteLien(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= (*partition)->nbPortees)
        return i;
    while (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
        i--;
    return i;
}

static int16_t FinLien(PartitionHdl partition, int16_t i)
{
    const int16_t n = (*partition)->nbPortees;
    if (i < 0 || i >= n)
        return i;
    while (i < n - 1 && (*(*partition)->portees[i])->lienGroupe)
        i++;
    return i;
}

static void SupprimeGroupe(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbGroupes(partition);
    GroupePortees *g = (GroupePortees *)*(*partition)->groupesPortees;
    memmove(&g[i], &g[i + 1], (size_t)(n - i - 1) * sizeof *g);
    if (n == 1)
        DisposeGroupes(partition);
    else
        RetailleHandle((*partition)->groupesPortees, (Size)(n - 1) * (Size)sizeof *g);
}

// A group covering no staff at all (first after last) goes even when it
// keeps single staves: no index in it names a staff of the group any more.
static void SupprimeGroupesDegeneres(PartitionHdl partition)
{
    for (int16_t k = (int16_t)(NbGroupes(partition) - 1); k >= 0; k--) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (g->premiere > g->derniere || (g->premiere == g->derniere && !g->unePortee))
            SupprimeGroupe(partition, k);
    }
}

void GroupesSupprimePortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t d = (*portee)->index;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        GroupePortees *g = GetGroupePortees(partition, k);
        if (g->premiere > d && g->premiere > 0)
            g->premiere--;
        if (g->derniere >= d)
            g->derniere--;
    }
    SupprimeGroupesDegeneres(partition);
    // The views keep copies of the groups: remap them too.
    SupprimePorteeGroupesVues(partition, d);
}

void GroupesInserePortee(PartitionHdl partition, int16_t i)
{
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        GroupePortees *g = GetGroupePortees(partition, k);
        if (g->premiere >= i)
            g->premiere++;
        if (g->derniere >= i)
            g->derniere++;
    }
    InserePorteeGroupesVues(partition, i);
}

// New index of staff k when the staff at depuis moves to vers.
static int16_t IndexApresDeplacement(int16_t k, int16_t depuis, int16_t vers)
{
    if (k == depuis)
        return vers;
    const int16_t y = k > depuis ? (int16_t)(k - 1) : k;
    return y >= vers ? (int16_t)(y + 1) : y;
}

void GroupesDeplacePortee(PartitionHdl partition, int16_t depuis, int16_t vers)
{
    if (depuis == vers)
        return;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        GroupePortees *g = GetGroupePortees(partition, k);
        if (g->premiere >= g->derniere || (g->premiere != depuis && g->derniere != depuis)) {
            g->premiere = IndexApresDeplacement(g->premiere, depuis, vers);
            g->derniere = IndexApresDeplacement(g->derniere, depuis, vers);
            continue;
        }
        // The moved staff is an end of the group: following it alone would
        // drop the staves between (or turn the group inside out and delete
        // it). The group keeps the staves it held besides the moved one,
        // and the moved staff when it lands among them or right next to
        // them.
        int16_t haut = g->premiere == depuis ? (int16_t)(g->premiere + 1) : g->premiere;
        int16_t bas = g->derniere == depuis ? (int16_t)(g->derniere - 1) : g->derniere;
        haut = IndexApresDeplacement(haut, depuis, vers);
        bas = IndexApresDeplacement(bas, depuis, vers);
        if (vers == bas + 1)
            bas = vers;
        else if (vers == haut - 1)
            haut = vers;
        g->premiere = haut;
        g->derniere = bas;
    }
    SupprimeGroupesDegeneres(partition);
    // The views keep copies of the groups: remap them too.
    DeplacePorteeGroupesVues(partition, depuis, vers);
}

void GroupesEtendLienPortee(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return;
    const int16_t tete = TeteLien(partition, i);
    const int16_t fin = FinLien(partition, i);
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        GroupePortees *g = GetGroupePortees(partition, k);
        if (g->derniere == tete)
            g->derniere = fin;
    }
}

void NormaliseGroupes(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        GroupePortees *g = GetGroupePortees(partition, k);
        g->premiere = TeteLien(partition, g->premiere);
        g->derniere = TeteLien(partition, g->derniere);
    }
    SupprimeGroupesDegeneres(partition);
}

// ---------------------------------------------------------------------------
// Queries

static Boolean Chevauche(const GroupePortees *g, int16_t premiere, int16_t derniere)
{
    return g->premiere <= derniere && premiere <= g->derniere;
}

// Staves of the group a page system shows.
static int16_t NbPorteesMontrees(const ElementPageMep *systeme, const GroupePortees *g)
{
    int16_t n = 0;
    for (int16_t k = 0; k < GetNbEntreesPortee(systeme); k++) {
        const int16_t i = ((const PorteeSysteme *)*systeme->portees)[k].portee;
        if (i >= g->premiere && i <= g->derniere)
            n++;
    }
    return n;
}

static int16_t LargeurSymbole(const GroupePortees *g)
{
    return (int16_t)(g->decalage + (g->symbole == kGroupeAccolade ? kLargeurAccolade : kLargeurCrochet));
}

int16_t LargeurGroupesPortees(PartitionHdl partition, const ElementPageMep *systeme, int16_t premiere,
                              int16_t derniere)
{
    int16_t largeur = 2;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (!Chevauche(g, premiere, derniere))
            continue;
        if (systeme && !g->unePortee && NbPorteesMontrees(systeme, g) < 2)
            continue;
        if (LargeurSymbole(g) > largeur)
            largeur = LargeurSymbole(g);
    }
    return largeur;
}

// One pass over one mark of every staff: a staff whose mark has bit 0 opens
// a group that ends at the first staff from it on whose mark has bit 1.
static void GroupesDepuisMarques(PartitionHdl partition, int m, uint32_t symbole)
{
    const uint32_t liaison = (*partition)->liaisonsMarquesGroupes[m] ? kLiaisonTraversante : kLiaisonParPortee;
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n; i++) {
        if (!((*(*partition)->portees[i])->anciensReglages[m] & 1))
            continue;
        int16_t fin = i;
        while (fin < n && !((*(*partition)->portees[fin])->anciensReglages[m] & 2))
            fin++;
        if (fin >= n)
            continue;
        int16_t decalage = kDecalageMarquesAnciennes;
        for (int16_t k = 0; k < NbGroupes(partition); k++) {
            const GroupePortees *g = GetGroupePortees(partition, k);
            if (Chevauche(g, i, fin) && LargeurSymbole(g) > decalage)
                decalage = LargeurSymbole(g);
        }
        NouveauGroupe(partition, symbole, liaison, i, fin, decalage);
    }
}

void ConvertitMarquesGroupes(PartitionHdl partition)
{
    if (!partition)
        return;
    // Brackets come from the second mark, braces from the first, each pass
    // joining its bar lines by the score's join byte of its mark.
    GroupesDepuisMarques(partition, 1, kGroupeCrochet);
    GroupesDepuisMarques(partition, 0, kGroupeAccolade);
}

Boolean DebutAccoladePortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (g->symbole == kGroupeAccolade && g->premiere == (*portee)->index)
            return true;
    }
    return false;
}

Boolean FinAccoladePortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    const int16_t tete = TeteLien(partition, (*portee)->index);
    const int16_t fin = FinLien(partition, (*portee)->index);
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (g->symbole == kGroupeAccolade && g->derniere >= tete && g->derniere <= fin)
            return true;
    }
    return false;
}

static const GroupePortees *AccoladeContenant(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->index;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (g->symbole == kGroupeAccolade && g->premiere <= i && i <= g->derniere)
            return g;
    }
    return nullptr;
}

Boolean DansAccoladePortee(PorteeHdl portee)
{
    return AccoladeContenant(portee) != nullptr;
}

int16_t GetNbInstrumentsAccolade(PorteeHdl portee)
{
    const GroupePortees *g = AccoladeContenant(portee);
    if (!g)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    int16_t n = 0;
    for (int16_t i = g->premiere < 0 ? 0 : g->premiere; i <= g->derniere && i < (*partition)->nbPortees; i++)
        if (!(*(*partition)->portees[i])->lienGroupe)
            n++;
    return n;
}

// ---------------------------------------------------------------------------
// Bar-line extents

// Window y of a staff's base line. The lines stand above it: the bottom
// line on it, the top line NbInterlignes spaces higher.
static int32_t LigneDeBase(const Portee *p)
{
    return p->rectPortee.top + p->ligneBaseFenetre;
}

static Boolean RectVide(const LongRect &r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

int32_t GetYBordPortee(PorteeHdl portee, int16_t bord)
{
    if (!portee)
        return 0;
    const Portee *p = *portee;
    const float s = p->interligneFenetre;
    switch (bord) {
    case kBordHaut:
        return p->rectPortee.top;
    case kBordLigneHaute:
    case kBordLigneBasse: {
        // The top line's row cut as the staff's lines and notes are.
        const int32_t ligne = bord == kBordLigneBasse
                                  ? LigneDeBase(p)
                                  : (int32_t)((float)LigneDeBase(p) - (float)p->NbInterlignes * s);
        TablaturePorteeHdl tab = GetTablaturePortee(portee);
        if (!tab)
            return ligne;
        // A tablature band drawn on its own staff bounds the bar lines
        // itself; on a staff it shares, the bar lines span both. The band
        // starts the record's top offset below the staff's top.
        const int32_t hautBande = (*portee)->rectPortee.top + (*tab)->yEcran;
        const Boolean separee = ((*tab)->options & 2) != 0;
        const Boolean estTablature = (*portee)->type == kPorteeTablature;
        if (bord == kBordLigneHaute)
            return estTablature && !separee ? hautBande : std::min(ligne, hautBande);
        const int32_t basBande = hautBande + GetHauteurTablature(portee, 0);
        return estTablature && separee ? basBande : std::max(ligne, basBande);
    }
    case kBordBas:
        return p->rectPortee.bottom;
    case kBordPrecedente: {
        PartitionHdl partition = p->partition;
        if (partition) {
            for (int16_t i = (int16_t)(p->index - 1); i >= 0 && i < (*partition)->nbPortees; i--) {
                const Portee *autre = *(*partition)->portees[i];
                if (!RectVide(autre->rectPortee))
                    return LigneDeBase(autre);
            }
        }
        return LigneDeBase(p);
    }
    default:
        return 0;
    }
}

void CalculeBordsLiaisonBarres(PorteeHdl portee, int16_t bords[4])
{
    bords[0] = bords[2] = kBordLigneHaute;
    bords[1] = bords[3] = kBordLigneBasse;
    if (!portee || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->index;
    for (int16_t k = 0; k < NbGroupes(partition); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (g->liaison == kLiaisonParPortee || g->premiere > i || i > g->derniere)
            continue;
        // A group inside one linked group shares one set of lines: no join.
        if (TeteLien(partition, g->derniere) == g->premiere)
            continue;
        if (g->liaison == kLiaisonTraversante) {
            if (g->premiere < i)
                bords[0] = bords[2] = kBordHaut;
            if (g->derniere > i)
                bords[1] = bords[3] = kBordBas;
        } else if (g->liaison == kLiaisonEntrePortees) {
            bords[0] = g->premiere == i ? kBordLigneBasse : kBordPrecedente;
            bords[1] = g->premiere == i ? kBordBas : kBordLigneHaute;
        }
    }
}

void CalculeLiaisonBarresGroupe(PorteeHdl portee)
{
    if (!portee)
        return;
    int16_t bords[4];
    CalculeBordsLiaisonBarres(portee, bords);
    for (int k = 0; k < 4; k++) {
        const float y = (float)GetYBordPortee(portee, bords[k]);
        (*portee)->bordsBarres[k] = y;
    }
}

float GetEtenduGroupePortee(PorteeHdl portee, int16_t bord)
{
    return portee ? (*portee)->bordsBarres[bord == 2 ? 1 : 0] : 0.0f;
}

void CalculeLiaisonsSysteme(PartitionHdl partition, ElementPageMep *systeme)
{
    if (!partition || !systeme)
        return;
    for (int16_t k = 0; k < GetNbEntreesPortee(systeme); k++) {
        PorteeSysteme *s = (PorteeSysteme *)*systeme->portees + k;
        if (s->portee < 0 || s->portee >= (*partition)->nbPortees)
            continue;
        int16_t bords[4];
        CalculeBordsLiaisonBarres((*partition)->portees[s->portee], bords);
        s = (PorteeSysteme *)*systeme->portees + k;
        for (int j = 0; j < 4; j++)
            s->liaisons[j] = (uint32_t)bords[j];
    }
}

// Whether the view lists the staff (by its head's identifier).
static Boolean VueMontrePortee(const VueDocument *vue, PorteeHdl portee)
{
    if (!vue->entrees || !portee)
        return false;
    const int32_t n = (int32_t)(GetHandleSize(vue->entrees) / (Size)sizeof(EntreePorteeVue));
    const EntreePorteeVue *e = (const EntreePorteeVue *)*vue->entrees;
    for (int32_t i = 0; i < n; i++)
        if (e[i].identifiant == (uint32_t)(*portee)->identifiant)
            return true;
    return false;
}

int16_t GetNiveauLibreGroupe(PartitionHdl partition, const VueDocument *vue, int16_t premiere, int16_t derniere)
{
    int32_t niveau = 2;
    if (!partition)
        return (int16_t)niveau;
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t i = 0; i < n; i++) {
        const GroupePortees *g = GetGroupePortees(partition, i);
        if (!g || g->derniere < premiere || g->premiere > derniere)
            continue;
        if (vue && (g->premiere < 0 || g->premiere >= (*partition)->nbPortees ||
                    !VueMontrePortee(vue, GetTetePorteeGroupe((*partition)->portees[g->premiere]))))
            continue;
        const int32_t v = g->decalage + (g->symbole == kGroupeAccolade ? 12 : 6);
        if (v > niveau)
            niveau = v;
    }
    return (int16_t)(niveau > INT16_MAX ? INT16_MAX : niveau);
}
