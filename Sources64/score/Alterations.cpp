// Accidentals in force within a bar. Main thread only.
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstring>
#include <vector>

// Degree of each pitch class that is a natural note, -1 otherwise.
static const int8_t kDegreNaturel[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// Spelling of each pitch class when the key offers none: degree, code.
static const uint8_t kEpellationDefaut[12][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 3}, {2, 0}, {3, 0},
                                                 {3, 1}, {4, 0}, {4, 1}, {5, 0}, {6, 3}, {6, 0}};

static const uint8_t kCodeMasque = 0x07;
static const uint8_t kOrthographeForcee = 0x08;
static const uint8_t kOrthographeExclue = 0x20;
static const uint8_t kCodeAucune = 2;
static const int kNbAlterationsOrnement = 16;
static const OSType kTagTampon = TELO_FOURCC('c', 'a', 'j', 'n');

static uint8_t gEnVigueur[kNbDegresAlterations];
static Boolean gSuivi = true;
// One entry per staff of a group: next element index and its start time.
static Handle gTampon;

int16_t GetDecalageAlteration(uint8_t code)
{
    switch (code) {
    case 1: return 1;
    case 3: return -1;
    case 4: return 2;
    case 5: return -2;
    default: return 0;
    }
}

void SetSuiviAlterations(Boolean actif) { gSuivi = actif; }
Boolean GetSuiviAlterations(void) { return gSuivi; }

uint8_t GetAlterationEnVigueur(int16_t degre)
{
    return degre >= 0 && degre < kNbDegresAlterations ? gEnVigueur[degre] : kCodeAucune;
}

void LibereTamponAlterations(void)
{
    DisposeHandleMem(gTampon);
    gTampon = nullptr;
}

static void RemetTable(const uint8_t codes[7])
{
    if (!gSuivi)
        return;
    // The seven codes over and over, a step's code at the step modulo 7.
    int k = 0;
    for (; k + 7 <= kNbDegresAlterations; k += 7)
        memcpy(gEnVigueur + k, codes, 7);
    for (int d = 0; k < kNbDegresAlterations; k++, d++)
        gEnVigueur[k] = codes[d];
}

// Steps outside the table (an extreme pitch with an accidental, an ornament
// far from its note) are not recorded.
static void Memorise(int16_t degre, uint8_t code)
{
    if (!gSuivi || degre < 0 || degre >= kNbDegresAlterations)
        return;
    if (ReglagesGraphiquesCourants.IsAlterationSurToutOctave) {
        for (int k = degre % 7; k < kNbDegresAlterations; k += 7)
            gEnVigueur[k] = code;
    } else {
        gEnVigueur[degre] = code;
    }
}

// Steps 1..3 of the spelling: the step and the code chosen for a pitch
// (0..127).
static void Epelle(const uint8_t codes[7], int16_t hauteur, uint8_t code, int16_t *degre, uint8_t *choisi)
{
    if (code != kCodeAucune) {
        int16_t naturelle = (int16_t)(hauteur - GetDecalageAlteration(code));
        int16_t classe = (int16_t)(naturelle - 12 * (naturelle / 12));
        if (naturelle >= 0 && kDegreNaturel[classe] >= 0) {
            *degre = (int16_t)((naturelle / 12) * 7 + kDegreNaturel[classe]);
            *choisi = code;
            return;
        }
    }
    int16_t p = (int16_t)(hauteur % 12);
    Boolean trouve = false;
    for (int16_t d = 0; d < 7; d++) {
        int16_t a = GetDecalageAlteration(codes[d]);
        if ((kDemiTonsDegres[d] + a + 12) % 12 == p) {
            *degre = (int16_t)(((hauteur - a) / 12) * 7 + d);
            *choisi = codes[d];
            trouve = true;
        }
    }
    if (!trouve) {
        *degre = (int16_t)((hauteur / 12) * 7 + kEpellationDefaut[p][0]);
        *choisi = kEpellationDefaut[p][1];
    }
}

static int16_t Borne(int32_t hauteur) { return (int16_t)(hauteur < 0 ? 0 : (hauteur > 127 ? 127 : hauteur)); }

int32_t GetDegreDiatonique(const uint8_t codes[7], int16_t hauteur, uint8_t *orthographe, uint8_t *affichee,
                           int16_t *degre)
{
    uint8_t code;
    Epelle(codes, Borne(hauteur), *orthographe & kCodeMasque, degre, &code);
    const uint8_t enVigueur = GetAlterationEnVigueur(*degre);
    *affichee = code;
    if (enVigueur == code && !(*orthographe & kOrthographeForcee))
        *affichee = kCodeAucune;
    if (ReglagesGraphiquesCourants.OptionOrthographe && enVigueur != 0) {
        int16_t ecart = (int16_t)(GetDecalageAlteration(code) - GetDecalageAlteration(enVigueur));
        if (ecart >= 2 || ecart <= -2)
            *affichee = (uint8_t)(*affichee | kMarqueAnnulation);
    }
    *orthographe = (uint8_t)((*orthographe & ~kCodeMasque) | code);
    return 1;
}

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

void AppliqueAlterationsAttachees(PorteeHdl portee, const uint8_t codes[7], const EltPortee *e, int16_t phase)
{
    // The ornament accidentals are the grace notes hung on the note: the
    // attachment's 16 eight-byte entries (in use, side, chromatic offset
    // from the note, spelling), which the record names figures. Side 0 is
    // before the note's own accidental, any other value after it.
    const AttributsElement *a = GetAttributsElement(portee, e);
    if (!a)
        return;
    for (int k = 0; k < kNbAlterationsOrnement && a->chiffres[k].utilise; k++) {
        const ChiffreBasse &c = a->chiffres[k];
        if ((c.prefixe != 0) != (phase != 0))
            continue;
        int16_t degre;
        uint8_t code;
        Epelle(codes, Borne(e->hauteur + c.numero), c.alteration & kCodeMasque, &degre, &code);
        Memorise(degre, code);
    }
}

void AppliqueAlterationsElement(PorteeHdl portee, const uint8_t codes[7], const EltPortee *e, int16_t mode)
{
    if (e->hauteur < 0 || mode == 0)
        return;
    AppliqueAlterationsAttachees(portee, codes, e, 0);
    if (mode >= 2 && !(e->orthographe & kOrthographeExclue)) {
        int16_t degre;
        uint8_t code;
        Epelle(codes, e->hauteur, e->orthographe & kCodeMasque, &degre, &code);
        Memorise(degre, code);
    }
    if (mode == 3)
        AppliqueAlterationsAttachees(portee, codes, e, 1);
}

static int32_t MesureDuTemps(PorteeHdl portee, uint32_t t)
{
    PartitionHdl partition = (*portee)->partition;
    const int32_t m = partition ? GetMesureAuTemps(partition, t) : 0;
    return m < 0 ? 0 : m;
}

// The key in force in a bar; C major in the key's mode on rhythm staves.
static void TonaliteDeMesure(PorteeHdl portee, int32_t mesure, Tonalite *tonalite)
{
    GetTonalitePortee(portee, (int16_t)mesure, tonalite);
    if ((*portee)->type == kPorteeRythme) {
        const int32_t mode = tonalite->mode;
        InitTonalite(0, mode, tonalite);
    }
}

// The linked group of a staff, first and last index; false when the staff
// is alone.
static Boolean GroupePortee(PorteeHdl portee, int16_t *premiere, int16_t *derniere)
{
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = partition ? GetIndexPortee(partition, portee) : (int16_t)-1;
    if (i < 0)
        return false;
    int16_t a = i, b = i;
    while (a > 0 && (*(*partition)->portees[a - 1])->lienGroupe)
        a--;
    while (b < (*partition)->nbPortees - 1 && (*(*partition)->portees[b])->lienGroupe)
        b++;
    *premiere = a;
    *derniere = b;
    return b > a;
}

struct PositionGroupe {
    int32_t index;
    uint32_t temps;
};

// Applies, in time order across the staves of a group, every element that
// starts in bar `mesure` before t: fully when `complet`, else with mode 2
// when it ends after t and 3 otherwise.
static void AppliqueGroupe(PorteeHdl portee, int16_t premiere, int16_t derniere, int32_t mesure, uint32_t t,
                           const uint8_t codes[7], Boolean complet)
{
    PartitionHdl partition = (*portee)->partition;
    const int32_t n = derniere - premiere + 1;
    const Size taille = (Size)n * (Size)sizeof(PositionGroupe);
    if (!gTampon)
        gTampon = NewHandleMemClear(taille, kTagTampon);
    else if (GetTailleHandle(gTampon) < taille)
        RetailleHandle(gTampon, taille);
    if (!gTampon || GetTailleHandle(gTampon) < taille)
        return;
    const uint32_t debutMesure = GetDebutMesure(partition, mesure);
    for (int32_t s = 0; s < n; s++) {
        PorteeHdl p = (*partition)->portees[premiere + s];
        PositionGroupe *pos = &((PositionGroupe *)*gTampon)[s];
        const int32_t k = (*p)->nbElements > 0 ? GetElementDebutMesure(partition, p, (int16_t)mesure) : 0;
        pos->index = k < 0 ? 0 : k;
        pos->temps = pos->index < (*p)->nbElements ? GetTempsElement(p, pos->index) : debutMesure;
    }
    for (;;) {
        int32_t choisie = -1;
        uint32_t tempsChoisi = 0;
        for (int32_t s = 0; s < n; s++) {
            PorteeHdl p = (*partition)->portees[premiere + s];
            const PositionGroupe &pos = ((PositionGroupe *)*gTampon)[s];
            if (pos.index >= (*p)->nbElements || pos.temps >= t || pos.temps < debutMesure)
                continue;
            if (choisie < 0 || pos.temps < tempsChoisi) {
                choisie = s;
                tempsChoisi = pos.temps;
            }
        }
        if (choisie < 0)
            return;
        PorteeHdl p = (*partition)->portees[premiere + choisie];
        PositionGroupe *pos = &((PositionGroupe *)*gTampon)[choisie];
        const EltPortee e = Elements(p)[pos->index];
        const int16_t mode = complet || (uint64_t)pos->temps + e.duree <= t ? (int16_t)3 : (int16_t)2;
        AppliqueAlterationsElement(p, codes, &e, mode);
        pos = &((PositionGroupe *)*gTampon)[choisie];
        pos->index++;
        if (!(e.drapeaux & kDrapeauAccord))
            pos->temps += e.duree;
    }
}

// Inside the bracket (below) no note changes, and the accidentals of a bar
// are worked out once for all its notes: a bar's record keeps the table
// after each of its leading elements in turn, every one applied in full.
// A note starts from the table its bar's earlier elements left, the
// elements that had all ended by its time taken from the record, the few
// that still sound applied as before. A staff of a linked group, or
// tracking turned off, takes the walk below every time.
static int32_t gNiveauCache;

static uint8_t ReglagesEpellation(void)
{
    return (uint8_t)((ReglagesGraphiquesCourants.IsAlterationSurToutOctave ? 1 : 0) |
                     (ReglagesGraphiquesCourants.OptionOrthographe ? 2 : 0));
}

enum { kNbEtatsMesure = 4 };
struct EtatMesure {
    Boolean valide;
    PorteeHdl portee;
    Handle elements;
    int32_t nbElements;
    uint8_t reglages;
    int32_t mesure;
    uint32_t debutMesure;
    uint8_t codes[7];        // the key in force in the bar
    int32_t premier;         // the first element starting in the bar or later
    int32_t debutListe;      // the bar's element by time lookup, -2 not asked yet
    std::vector<uint8_t> tables; // table j: elements premier..premier+j-1 applied
    std::vector<uint64_t> fins;  // fins[j]: the latest end of those elements
};
static EtatMesure gEtats[kNbEtatsMesure];
static int32_t gProchainEtat;

static void OublieEtatsMesures(void)
{
    for (EtatMesure &e : gEtats) {
        e.valide = false;
        e.tables.clear();
        e.fins.clear();
    }
}

// The first element starting at or after t (times never go back along a
// staff).
static int32_t PremierElementDes(PorteeHdl portee, uint32_t t)
{
    int32_t a = 0, b = (*portee)->nbElements;
    while (a < b) {
        const int32_t m = a + (b - a) / 2;
        if (GetTempsElement(portee, m) >= t)
            b = m;
        else
            a = m + 1;
    }
    return a;
}

// The record of bar `mesure` of a staff alone in its group, made on first
// use; null outside the bracket.
static EtatMesure *EtatDeMesure(PorteeHdl portee, int32_t mesure)
{
    if (gNiveauCache <= 0 || !gSuivi || !(*portee)->partition)
        return nullptr;
    const uint8_t reglages = ReglagesEpellation();
    for (EtatMesure &e : gEtats)
        if (e.valide && e.portee == portee && e.mesure == mesure && e.elements == (*portee)->elements &&
            e.nbElements == (*portee)->nbElements && e.reglages == reglages)
            return &e;
    EtatMesure &e = gEtats[gProchainEtat];
    gProchainEtat = (gProchainEtat + 1) % kNbEtatsMesure;
    Tonalite tonalite;
    TonaliteDeMesure(portee, mesure, &tonalite);
    e.valide = true;
    e.portee = portee;
    e.elements = (*portee)->elements;
    e.nbElements = (*portee)->nbElements;
    e.reglages = reglages;
    e.mesure = mesure;
    e.debutMesure = GetDebutMesure((*portee)->partition, mesure);
    memcpy(e.codes, tonalite.alterations, sizeof e.codes);
    e.premier = PremierElementDes(portee, e.debutMesure);
    e.debutListe = -2;
    RemetTable(e.codes);
    e.tables.assign(gEnVigueur, gEnVigueur + kNbDegresAlterations);
    e.fins.assign(1, 0);
    return &e;
}

// Puts in the table what elements premier..premier+j-1 leave, each applied
// in full, extending the record as far as needed.
static void TableApres(PorteeHdl portee, EtatMesure *e, int32_t j)
{
    int32_t tenues = (int32_t)e->fins.size() - 1;
    if (j <= tenues) {
        memcpy(gEnVigueur, &e->tables[(size_t)j * kNbDegresAlterations], kNbDegresAlterations);
        return;
    }
    memcpy(gEnVigueur, &e->tables[(size_t)tenues * kNbDegresAlterations], kNbDegresAlterations);
    for (; tenues < j; tenues++) {
        const int32_t k = e->premier + tenues;
        const EltPortee el = Elements(portee)[k];
        const uint64_t fin = (uint64_t)GetTempsElement(portee, k) + el.duree;
        AppliqueAlterationsElement(portee, e->codes, &el, 3);
        e->tables.insert(e->tables.end(), gEnVigueur, gEnVigueur + kNbDegresAlterations);
        e->fins.push_back(fin > e->fins.back() ? fin : e->fins.back());
    }
}

// The table before the elements from h on at time t: the bar's elements
// before h, those ended by t in full and the others without what follows
// their note.
static void TableAvantIndex(PorteeHdl portee, EtatMesure *e, int32_t h, uint32_t t)
{
    if (h <= e->premier) {
        TableApres(portee, e, 0);
        return;
    }
    const int32_t j = h - e->premier;
    TableApres(portee, e, j);
    if (e->fins[(size_t)j] <= t)
        return;
    // Some still sound at t: from the first of them on, as the walk does.
    int32_t f = e->premier;
    while (f < h && (uint64_t)GetTempsElement(portee, f) + Elements(portee)[f].duree <= t)
        f++;
    TableApres(portee, e, f - e->premier);
    for (int32_t k = f; k < h; k++) {
        const EltPortee el = Elements(portee)[k];
        const Boolean finitApres = (uint64_t)GetTempsElement(portee, k) + el.duree > t;
        AppliqueAlterationsElement(portee, e->codes, &el, finitApres ? 2 : 3);
    }
}

int32_t CalculeAlterationsAvantElement(PorteeHdl portee, int32_t i, uint32_t t, Tonalite *tonalite, int16_t mode)
{
    const int32_t mesure = MesureDuTemps(portee, t);
    TonaliteDeMesure(portee, mesure, tonalite);
    RemetTable(tonalite->alterations);
    const int32_t n = (*portee)->nbElements;
    if (i > n)
        i = n;
    int32_t h = i;
    while (h > 0 && (Elements(portee)[h - 1].drapeaux & kDrapeauAccord))
        h--;
    int16_t premiere, derniere;
    if ((*portee)->partition && GroupePortee(portee, &premiere, &derniere)) {
        AppliqueGroupe(portee, premiere, derniere, mesure, t, tonalite->alterations, false);
    } else if (h > 0) {
        PartitionHdl partition = (*portee)->partition;
        if (EtatMesure *e = partition ? EtatDeMesure(portee, mesure) : nullptr) {
            TableAvantIndex(portee, e, h, t);
        } else {
            const uint32_t debutMesure = partition ? GetDebutMesure(partition, mesure) : 0;
            int32_t k = h;
            while (k > 0 && GetTempsElement(portee, k - 1) >= debutMesure)
                k--;
            for (; k < h; k++) {
                const EltPortee e = Elements(portee)[k];
                const Boolean finitApres = (uint64_t)GetTempsElement(portee, k) + e.duree > t;
                AppliqueAlterationsElement(portee, tonalite->alterations, &e, finitApres ? 2 : 3);
            }
        }
    }
    if (mode != 0 && i >= 0 && i < n) {
        const EltPortee e = Elements(portee)[i];
        AppliqueAlterationsElement(portee, tonalite->alterations, &e, mode);
    }
    return h;
}

int32_t CalculeAlterationsElement(PorteeHdl portee, int32_t i, int16_t mode)
{
    Tonalite tonalite;
    const uint32_t t = i >= 0 && i < (*portee)->nbElements ? GetTempsElement(portee, i) : 0;
    return CalculeAlterationsAvantElement(portee, i, t, &tonalite, mode);
}

// While a staff is drawn its elements stay as they are, and each note is
// spelled several times over (head, ledger lines, stem, beams), each time
// from the start of its bar. Inside DebutCacheAlterations/FinCacheAlterations
// a spelling is kept with the table it left, and a repeated request gets
// both back, so the table reads the same afterwards as if it was computed.
enum { kNbCacheAlterations = 64 };
struct EntreeCacheAlterations {
    PorteeHdl portee;
    Handle elements;
    int32_t nbElements;
    int32_t i;
    uint32_t t;
    int8_t hauteur;
    uint8_t orthographe;
    uint8_t reglages;
    uint8_t affichee;
    int16_t degre;
    uint8_t table[kNbDegresAlterations];
};
static EntreeCacheAlterations gCache[kNbCacheAlterations];
static Boolean gCacheValide[kNbCacheAlterations];

void DebutCacheAlterations(void)
{
    if (gNiveauCache++ == 0) {
        memset(gCacheValide, 0, sizeof gCacheValide);
        OublieEtatsMesures();
    }
}

void FinCacheAlterations(void)
{
    if (gNiveauCache > 0 && --gNiveauCache == 0) {
        memset(gCacheValide, 0, sizeof gCacheValide);
        OublieEtatsMesures();
    }
}

static EntreeCacheAlterations *EntreeCache(PorteeHdl portee, const EltPortee *element, int32_t i, uint32_t t,
                                           int32_t *index)
{
    const uint32_t h = ((uint32_t)i * 2654435761u) ^ (t * 40503u) ^ (uint32_t)(uint8_t)element->hauteur;
    *index = (int32_t)((h ^ (h >> 16)) % kNbCacheAlterations);
    EntreeCacheAlterations *e = &gCache[*index];
    if (!gCacheValide[*index] || e->portee != portee || e->elements != (*portee)->elements ||
        e->nbElements != (*portee)->nbElements || e->i != i || e->t != t || e->hauteur != element->hauteur ||
        e->orthographe != element->orthographe || e->reglages != ReglagesEpellation())
        return nullptr;
    return e;
}

static void CalculeAlterationsEnVigueur(PorteeHdl portee, const EltPortee *element, int16_t *degre,
                                        uint8_t *affichee, int32_t i, uint32_t t);

void GetAlterationsEnVigueur(PorteeHdl portee, const EltPortee *element, int16_t *degre, uint8_t *affichee,
                             int32_t i, uint32_t t)
{
    // Without tracking the table is not reset, so the answer depends on
    // what it held: nothing is kept then.
    if (gNiveauCache <= 0 || !gSuivi || !portee || !element) {
        CalculeAlterationsEnVigueur(portee, element, degre, affichee, i, t);
        return;
    }
    int32_t index;
    if (const EntreeCacheAlterations *e = EntreeCache(portee, element, i, t, &index)) {
        memcpy(gEnVigueur, e->table, sizeof gEnVigueur);
        *degre = e->degre;
        *affichee = e->affichee;
        return;
    }
    CalculeAlterationsEnVigueur(portee, element, degre, affichee, i, t);
    EntreeCacheAlterations *e = &gCache[index];
    e->portee = portee;
    e->elements = (*portee)->elements;
    e->nbElements = (*portee)->nbElements;
    e->i = i;
    e->t = t;
    e->hauteur = element->hauteur;
    e->orthographe = element->orthographe;
    e->reglages = ReglagesEpellation();
    e->degre = *degre;
    e->affichee = *affichee;
    memcpy(e->table, gEnVigueur, sizeof gEnVigueur);
    gCacheValide[index] = true;
}

static void CalculeAlterationsEnVigueur(PorteeHdl portee, const EltPortee *element, int16_t *degre,
                                        uint8_t *affichee, int32_t i, uint32_t t)
{
    Tonalite tonalite;
    if (i < 0) {
        const int32_t mesure = MesureDuTemps(portee, t);
        TonaliteDeMesure(portee, mesure, &tonalite);
        RemetTable(tonalite.alterations);
        PartitionHdl partition = (*portee)->partition;
        const int32_t n = (*portee)->nbElements;
        int16_t premiere, derniere;
        if (partition && GroupePortee(portee, &premiere, &derniere)) {
            AppliqueGroupe(portee, premiere, derniere, mesure, t, tonalite.alterations, true);
        } else if (partition && n > 0) {
            EtatMesure *etat = EtatDeMesure(portee, mesure);
            int32_t k;
            if (etat && etat->debutListe != -2) {
                k = etat->debutListe;
            } else {
                k = GetElementDebutMesure(partition, portee, (int16_t)mesure);
                if (etat)
                    etat->debutListe = k;
            }
            if (etat && k == etat->premier) {
                // Every element of the bar before t, in full.
                int32_t j = k;
                while (j < n && GetTempsElement(portee, j) < t)
                    j++;
                TableApres(portee, etat, j - k);
            } else {
                for (; k >= 0 && k < n && GetTempsElement(portee, k) < t; k++) {
                    const EltPortee e = Elements(portee)[k];
                    AppliqueAlterationsElement(portee, tonalite.alterations, &e, 3);
                }
            }
        }
    } else {
        const int32_t h = CalculeAlterationsAvantElement(portee, i, t, &tonalite, 0);
        // The ornaments met before the notes of i's chord.
        for (int32_t k = h; k < (*portee)->nbElements; k++) {
            const EltPortee e = Elements(portee)[k];
            if (e.hauteur >= 0)
                AppliqueAlterationsAttachees(portee, tonalite.alterations, &e, 0);
            if (!(e.drapeaux & kDrapeauAccord))
                break;
        }
    }
    if (element->hauteur < 0) {
        *degre = 0;
        *affichee = kCodeAucune;
        return;
    }
    uint8_t orthographe = element->orthographe;
    GetDegreDiatonique(tonalite.alterations, element->hauteur, &orthographe, affichee, degre);
}

void EpelleNoteEtMemorise(PorteeHdl portee, const EltPortee *element, uint32_t t, int16_t *degre,
                          uint8_t *affichee)
{
    if (element->hauteur < 0) {
        *degre = 0;
        *affichee = kCodeAucune;
        return;
    }
    Tonalite tonalite;
    GetTonalitePortee(portee, (int16_t)MesureDuTemps(portee, t), &tonalite);
    if ((*portee)->type == kPorteeRythme)
        InitTonalite(0, 1, &tonalite);
    uint8_t orthographe = element->orthographe;
    GetDegreDiatonique(tonalite.alterations, element->hauteur, &orthographe, affichee, degre);
    Memorise(*degre, orthographe & kCodeMasque);
}

void GetHauteurChromatique(PorteeHdl portee, int16_t degre, int32_t t, uint8_t code, const Tonalite *tonalite,
                           EltPortee *element)
{
    int16_t octave = (int16_t)(degre / 7);
    int16_t d = (int16_t)(degre - 7 * octave);
    if (d < 0) {
        d = (int16_t)(d + 7);
        octave--;
    }
    int32_t hauteur = kDemiTonsDegres[d] + 12 * octave;
    if (code == kCodeAucune) {
        if (t >= 0 && portee) {
            const int32_t k = GetElementAuTemps(portee, (uint32_t)t);
            uint32_t debut = k >= 0 && k < (*portee)->nbElements ? GetTempsElement(portee, k) : (uint32_t)t;
            // The next element may open a later bar (t lies in a bar's last
            // note): the bar's own accidentals are still in force at t.
            if (MesureDuTemps(portee, debut) != MesureDuTemps(portee, (uint32_t)t))
                debut = (uint32_t)t;
            Tonalite enVigueur;
            CalculeAlterationsAvantElement(portee, k, debut, &enVigueur, 0);
            code = GetAlterationEnVigueur(degre);
        } else {
            code = tonalite->alterations[d];
        }
    }
    hauteur += GetDecalageAlteration(code);
    if (hauteur < 0 || hauteur > 127) {
        hauteur = hauteur < 0 ? 0 : 127;
        code = kCodeAucune;
    }
    element->hauteur = (int8_t)hauteur;
    element->orthographe = (uint8_t)((element->orthographe & ~kCodeMasque) | code);
}

void GetDegreDansTonalite(int16_t hauteur, const uint8_t codes[7], int16_t *degre, uint8_t *code)
{
    RemetTable(codes);
    uint8_t orthographe = kCodeAucune, affichee;
    int16_t pas;
    GetDegreDiatonique(codes, (int16_t)(((hauteur % 12) + 12) % 12), &orthographe, &affichee, &pas);
    *degre = (int16_t)(((pas % 7) + 7) % 7);
    *code = orthographe & kCodeMasque;
}

char *GetNomTonalite(const Tonalite *tonalite, char *texte)
{
    static const char kLettres[] = "CDEFGAB";
    char *p = texte;
    *p++ = kLettres[tonalite->degreTonique % 7];
    if (tonalite->alterationTonique == 1)
        *p++ = '#';
    else if (tonalite->alterationTonique == 3)
        *p++ = 'b';
    if (tonalite->mode == 0)
        *p++ = 'm';
    *p = 0;
    return p;
}
