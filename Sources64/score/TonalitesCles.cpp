// Key signatures and clefs: values, the state in force on a staff, setters
// written through the per-bar records, and the score's key by vote.
#include "TonalitesCles.h"
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TranspositionTonalite.h"

#include <cstring>

// Builds, compares and numbers keys and clefs, finds the ones that hold at a bar, and rewrites
// them. Reads by time first turn the time into a bar, and reads by bar then go through a lookup in
// the staff's records. Most setters follow a read, modify, write path: they fetch what they must
// keep at the bar, change one part and hand everything to Reecrit in a single call. The setters
// that give the whole score a clef or a key work on bar 0, then recompute the staff geometry once
// and mark the layout and view tables. The score's key is worked out on demand from the staves and
// is not stored here.
const int16_t kDemiTonsDegres[7] = {0, 2, 4, 5, 7, 9, 11};

// Accidental codes per degree C..B, major tonic and minor tonic as
// (degree, spelling) for keys 0..14.
struct CleStandard {
    // Same coding as Tonalite::alterations, so a row can be copied or compared as seven raw bytes.
    uint8_t codes[7];
    uint8_t majeur[2];
    uint8_t mineur[2];
};
// The row index is the key number that InitTonalite takes and GetNumeroTonalite returns: 0 has no
// accidentals, 1 to 7 have that many sharps, and 8 to 14 have one to seven flats. Reordering the
// rows would change the meaning of every such number.
static const CleStandard kTonalites[15] = {
    {{0, 0, 0, 0, 0, 0, 0}, {0, 2}, {5, 2}},
    {{0, 0, 0, 1, 0, 0, 0}, {4, 2}, {2, 2}},
    {{1, 0, 0, 1, 0, 0, 0}, {1, 2}, {6, 2}},
    {{1, 0, 0, 1, 1, 0, 0}, {5, 2}, {3, 1}},
    {{1, 1, 0, 1, 1, 0, 0}, {2, 2}, {0, 1}},
    {{1, 1, 0, 1, 1, 1, 0}, {6, 2}, {4, 1}},
    {{1, 1, 1, 1, 1, 1, 0}, {3, 1}, {1, 1}},
    {{1, 1, 1, 1, 1, 1, 1}, {0, 1}, {5, 1}},
    {{0, 0, 0, 0, 0, 0, 3}, {3, 2}, {1, 2}},
    {{0, 0, 3, 0, 0, 0, 3}, {6, 3}, {4, 2}},
    {{0, 0, 3, 0, 0, 3, 3}, {2, 3}, {0, 2}},
    {{0, 3, 3, 0, 0, 3, 3}, {5, 3}, {3, 2}},
    {{0, 3, 3, 0, 3, 3, 3}, {1, 3}, {6, 3}},
    {{3, 3, 3, 0, 3, 3, 3}, {4, 3}, {2, 3}},
    {{3, 3, 3, 3, 3, 3, 3}, {0, 3}, {5, 3}},
};

// With this code the degree's real value is in perso, so comparing the codes alone is not enough.
static const uint8_t kCodePerso = 6;

// Fills only the codes, mode, tonic and display option. The name, the custom values and the spare
// byte keep what they held, so a caller starting from raw memory has to clear the structure first,
// as GetTonalitePartition does.
void InitTonalite(int16_t cle, int32_t mode, Tonalite *tonalite)
{
    // An unknown number falls back to the key without accidentals.
    if (cle < 0 || cle > 14)
        cle = 0;
    const CleStandard &c = kTonalites[cle];
    memcpy(tonalite->alterations, c.codes, 7);
    tonalite->mode = mode;
    // Any mode other than 1 takes the minor tonic, the free mode included. Key 3 has F, C and G
    // sharp: mode 1 gives degree 5 natural (A), mode 0 gives degree 3 sharp (F sharp).
    const uint8_t *tonique = (mode == 1) ? c.majeur : c.mineur;
    tonalite->degreTonique = tonique[0];
    tonalite->alterationTonique = tonique[1];
    tonalite->optionAffichage = 2;
}

Boolean CompareAlterationsTonalites(const Tonalite *a, const Tonalite *b)
{
    if (memcmp(a->alterations, b->alterations, 7) != 0)
        return false;
    // The codes are known to be equal here, so testing a's code covers b as well. Custom values on
    // degrees with another code are ignored, since they have no effect there.
    for (int d = 0; d < 7; d++)
        if (a->alterations[d] == kCodePerso &&
            (a->perso[d].valeur != b->perso[d].valeur || a->perso[d].complement != b->perso[d].complement))
            return false;
    return true;
}

Boolean CompareTonalites(const Tonalite *a, const Tonalite *b)
{
    // The name and the spare byte do not count, so two keys that differ only by name are equal.
    // The display option does count, which also separates otherwise identical keys in the vote of
    // GetTonalitePartition.
    return CompareAlterationsTonalites(a, b) && a->degreTonique == b->degreTonique &&
           a->alterationTonique == b->alterationTonique && a->mode == b->mode &&
           a->optionAffichage == b->optionAffichage;
}

int16_t GetNumeroTonalite(const Tonalite *tonalite)
{
    // A free key has no standard number, even when its codes happen to match a row.
    if (tonalite->mode == 2)
        return -1;
    // Only the codes are matched, not the tonic or the mode, so a major key and its relative minor
    // share a number: C major and A minor both give 0. A key with a custom degree matches no row
    // and gives -1.
    for (int16_t k = 0; k < 15; k++)
        if (memcmp(kTonalites[k].codes, tonalite->alterations, 7) == 0)
            return k;
    return -1;
}

static int16_t DemiTonsTonique(const Tonalite *tonalite)
{
    // A degree outside 0..6 counts as C instead of reading past the table.
    const int16_t d = tonalite->degreTonique < 7 ? kDemiTonsDegres[tonalite->degreTonique] : 0;
    return (int16_t)(d + GetDecalageAlteration(tonalite->alterationTonique));
}

int16_t GetHauteurTonique(const Tonalite *tonalite)
{
    // The 24 keeps the dividend positive, because % keeps the sign in C++: C flat is -1, and (-1 +
    // 24) % 12 gives 11.
    return (int16_t)((DemiTonsTonique(tonalite) + 24) % 12);
}

int16_t GetToniqueRelativeMajeure(const Tonalite *tonalite)
{
    int16_t p = DemiTonsTonique(tonalite);
    // A minor tonic lies three semitones below its relative major: A minor is 9, 9 + 3 = 12, and
    // the remainder is 0, C. The free mode is not shifted.
    if (tonalite->mode == 0)
        p = (int16_t)(p + 3);
    return (int16_t)(p % 12); // truncating: C flat major answers -1
}

void CalculeGammeTonalite(TonaliteNommee *nommee)
{
    if (!nommee)
        return;
    // The scale is spelled in a cleared temporary key, so nommee receives nothing but the seven
    // accidentals.
    Tonalite t;
    memset(&t, 0, sizeof t);
    t.degreTonique = (uint8_t)(nommee->tonique % 7);
    t.alterationTonique = nommee->alterationTonique;
    t.mode = nommee->mode;
    CalculeTonaliteTonique(&t);
    for (int d = 0; d < 7; d++)
        nommee->alterations[d] = (int8_t)t.alterations[d];
}

// Places the six other scale tones on letters one by one, starting from the tonic, and keeps to
// one family of accidentals, sharps or flats. A tone whose usual letter is taken is respelled on a
// neighbouring one. Custom values, name and display option are left alone.
void CalculeTonaliteTonique(Tonalite *t)
{
    static const int16_t kGammeMajeure[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int16_t kGammeMineure[7] = {0, 2, 3, 5, 7, 8, 10};
    // For each pitch class, the letter and the code that spell it with sharps; the next pair does
    // the same with flats. Pitch class 6 is degree 3 with code 1 (F sharp) or degree 4 with code 3
    // (G flat).
    static const uint8_t kDegreDiese[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    static const uint8_t kCodeDiese[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    static const uint8_t kDegreBemol[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    static const uint8_t kCodeBemol[12] = {0, 3, 0, 3, 0, 0, 3, 0, 3, 0, 3, 0};
    // Used only for a tonic that is neither sharp nor flat: whether the key on that degree is
    // spelled with sharps. F major (degree 3) is not, G major (degree 4) is.
    static const uint8_t kDiesesMajeur[7] = {1, 1, 1, 0, 1, 1, 1};
    static const uint8_t kDiesesMineur[7] = {0, 0, 1, 0, 0, 1, 1};
    const uint8_t degre = (uint8_t)(t->degreTonique % 7);
    // The free mode counts as major here, whereas InitTonalite gives it the minor tonic.
    const Boolean majeur = t->mode != 0;
    const int16_t *gamme = majeur ? kGammeMajeure : kGammeMineure;
    uint8_t codes[7];
    // During the loop, 2 marks a degree that has no tone yet. The last loop turns the marks that
    // remain into 0, the code for no accidental in a key.
    memset(codes, 2, sizeof codes);
    Boolean dieses;
    int16_t base = kDemiTonsDegres[degre];
    if (t->alterationTonique == 1) {
        dieses = true;
        base++;
    } else if (t->alterationTonique == 3) {
        dieses = false;
        base--;
    } else {
        dieses = (majeur ? kDiesesMajeur : kDiesesMineur)[degre] != 0;
    }
    // The tonic is placed before the loop so that its letter is reserved. In F sharp major, F is
    // then already taken when the seventh tone, pitch class 5, asks for it.
    codes[degre] = t->alterationTonique;
    for (int k = 1; k < 7; k++) {
        const int16_t p = (int16_t)((base + gamme[k] + 24) % 12);
        const uint8_t d = dieses ? kDegreDiese[p] : kDegreBemol[p];
        const uint8_t a = dieses ? kCodeDiese[p] : kCodeBemol[p];
        if (codes[d] == 2) {
            codes[d] = a;
            continue;
        }
        if (a == 3)
            continue;
        int16_t q;
        uint8_t code;
        if (a == 1) {
            // A sharp wanted on a degree already taken: only a natural one
            // can be spelled from the degree below (no usual key needs the
            // other case).
            if (codes[d] != 0)
                continue;
            q = (int16_t)((base + gamme[k - 1] + 11 + 24) % 12);
            code = 1;
        } else {
            // A natural tone finds its letter taken, so it moves to the neighbouring letter with
            // an accidental. In F sharp major p is 5 and F is taken: q = 4 with code 1 gives E
            // sharp. In G flat major p is 11 and B is taken: q = 0 with code 3 gives C flat.
            q = (int16_t)(dieses ? (p + 11) % 12 : (p + 1) % 12);
            code = dieses ? 1 : 3;
        }
        // The code is written only if q is a natural pitch, since the accidental must move it by
        // exactly one semitone, and only if that letter is still free.
        if (kCodeDiese[q] == 0 && codes[kDegreDiese[q]] == 2)
            codes[kDegreDiese[q]] = code;
    }
    for (int d = 0; d < 7; d++)
        t->alterations[d] = codes[d] == 2 ? 0 : codes[d];
}

int8_t CalculeHauteurReferenceCle(const Cle *cle)
{
    // Starts from the G clef, E in octave 5: 4 + 12 * 5 = 64. An F clef gives 7 + 36 = 43.
    int32_t degre = 2, octave = 5;
    if (cle->genre == 2) {
        degre = 4;
        octave = 3;
    } else if (cle->genre == 3) {
        degre = 3;
        octave = 4;
    }
    // The shifts are stored in unsigned bytes but are signed: 0xFF means -1, which raises the
    // degree by two.
    degre -= 2 * (int8_t)cle->reserve[0];
    octave += (int8_t)cle->reserve[1];
    // Brings the degree back into 0..6 and carries into the octave, because it indexes a table of
    // seven entries. A G clef shifted by two lines goes from degree 2 to -2, then to 5 in octave
    // 4: 9 + 48 = 57.
    while (degre > 6) {
        degre -= 7;
        octave++;
    }
    while (degre < 0) {
        degre += 7;
        octave--;
    }
    return (int8_t)(kDemiTonsDegres[degre] + 12 * octave);
}

void InitEnteteEtatPortee(int16_t codeCle, Cle *cle)
{
    // Clearing comes first because the reference pitch is computed from the shift bytes, which
    // must be zero for a plain clef.
    memset(cle, 0, sizeof *cle);
    cle->genre = (uint32_t)codeCle;
    cle->hauteurReference = CalculeHauteurReferenceCle(cle);
}

Boolean CompareCles(const Cle *a, const Cle *b)
{
    // The first eight bytes hold everything but the hidden flag: kind, shifts, reference pitch and
    // marker. Two clefs that differ only by an outdated reference pitch therefore compare as
    // different, and this is why SetClePortee recomputes it before storing.
    return memcmp(a, b, 8) == 0 && a->cachee == b->cachee;
}

// ---------------------------------------------------------------------------
// The state in force on a staff.

static MesurePortee *Records(PorteeHdl portee)
{
    // The result points into a handle, so use it at once and fetch it again after any change to
    // the records. It is null when the staff has none, so callers index it only after a lookup has
    // returned 0 or more.
    Handle h = (*portee)->mesuresPortee;
    return h ? (MesurePortee *)*h : nullptr;
}

static int16_t EnVigueur(PorteeHdl portee, int16_t mesure)
{
    // Null staves and negative bars give -1 without a search, so callers need the single test i >=
    // 0. Exacte follows the same rule.
    return portee && mesure >= 0 ? ChercheMesurePorteeCache(portee, mesure) : (int16_t)-1;
}

static int16_t Exacte(PorteeHdl portee, int16_t mesure)
{
    return portee && mesure >= 0 ? ChercheMesurePortee(portee, mesure) : (int16_t)-1;
}

static int16_t MesureAuTemps(PorteeHdl portee, int32_t t)
{
    // A negative time gives bar -1, which the lookups in this file treat as no record. A missing
    // staff or score gives bar 0, as does a time for which no bar is found.
    if (t < 0 || !portee || !(*portee)->partition)
        return t < 0 ? (int16_t)-1 : (int16_t)0;
    const int32_t m = GetMesureAuTemps((*portee)->partition, (uint32_t)t);
    return (int16_t)(m < 0 ? 0 : m);
}

void GetTonaliteAuTemps(PorteeHdl portee, int32_t t, Tonalite *tonalite)
{
    GetTonalitePortee(portee, MesureAuTemps(portee, t), tonalite);
}

int16_t GetNumeroTonalitePortee(PorteeHdl portee, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(portee, mesure, &t);
    return GetNumeroTonalite(&t);
}

int32_t GetOptionTonalitePortee(PorteeHdl portee, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(portee, mesure, &t);
    return t.optionAffichage;
}

int16_t GetHauteurReferenceCleMesure(PorteeHdl portee, int16_t mesure)
{
    Cle c;
    GetClePortee(portee, mesure, &c);
    return c.hauteurReference;
}

int16_t GetHauteurReferenceCle(PorteeHdl portee, int32_t t)
{
    return GetHauteurReferenceCleMesure(portee, MesureAuTemps(portee, t));
}

uint32_t GetStyleMesurePortee(PorteeHdl portee, int16_t mesure)
{
    // A record found for the bar decides the whole word, even if its signature bit is clear.
    const int16_t i = Exacte(portee, mesure);
    if (i >= 0)
        return Records(portee)[i].styleEntete;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    Handle table = GetTabEltMesureVue(partition);
    if (!table || mesure < 0)
        return 0;
    // The bar must lie within both the allocated size of the table and the number of entries in
    // use.
    const int32_t n = GetTailleHandle(table) / (Size)sizeof(EltMesure);
    if (mesure >= n || mesure >= (*partition)->nbTablesMesures)
        return 0;
    // Without a record, only the signature bit can be set; the clef and key bits read as 0.
    return ((EltMesure *)*table)[mesure].afficheSignature ? (uint32_t)kStyleSignature : 0u;
}

uint32_t GetStyleMesurePorteeAuTemps(PorteeHdl portee, int32_t t)
{
    return GetStyleMesurePortee(portee, MesureAuTemps(portee, t));
}

uint32_t GetOptionsMesurePortee(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = Exacte(portee, mesure);
    return i >= 0 ? Records(portee)[i].styleAnnonce : 0;
}

uint16_t GetParametreMesurePortee(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = Exacte(portee, mesure);
    return i >= 0 ? Records(portee)[i].reglageEntete : 0;
}

Boolean IsMesureVisible(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = EnVigueur(portee, mesure);
    // A staff with no record in force counts as not visible.
    return i >= 0 && Records(portee)[i].cle.cachee == 0;
}

// Two zeros at the start mark a table that maps nothing, and values then pass through unchanged. A
// real table rises from entry to entry, so it cannot begin this way.
static Boolean EstIdentite(const uint16_t *table) { return table[0] == 0 && table[1] == 0; }

const uint16_t *GetTableCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = EnVigueur(portee, mesure);
    return i >= 0 ? Records(portee)[i].correspondance : nullptr;
}

int16_t ChercheCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t v)
{
    const uint16_t *table = GetTableCorrespondanceMesurePortee(portee, mesure);
    if (!table || v > 255 || EstIdentite(table))
        return v;
    // The search relies on rising entries and stops at the first one above v. With a table
    // starting 0, 2, 4, the value 2 gives index 1, while 3 stops at the entry 4 and gives -1.
    // Entries with the top bit set read as negative, so they do not stop the search for a value of
    // 0 or more.
    for (int16_t n = 0; n < 256; n++) {
        if ((int16_t)table[n] == v)
            return n;
        if ((int16_t)table[n] > v)
            return -1;
    }
    // The 16-bit field after the table.
    return Records(portee)[EnVigueur(portee, mesure)].attributs == (uint16_t)v ? (int16_t)256 : (int16_t)-1;
}

Boolean IsCorrespondanceActiveMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n)
{
    if (n < 0)
        return false;
    const uint16_t *table = GetTableCorrespondanceMesurePortee(portee, mesure);
    if (!table || n > 255 || EstIdentite(table))
        return true;
    // The top bit of an entry marks it inactive. Without a table, with an identity table or beyond
    // entry 255, a non-negative n counts as active.
    return (int16_t)table[n] >= 0;
}

static int16_t NbMesures(PartitionHdl partition, PorteeHdl portee)
{
    // The score passed in has priority; the staff's own score is used only when none is given.
    if (!partition && portee)
        partition = (*portee)->partition;
    return partition ? (*partition)->nbMesures : 0;
}

int16_t GetFinZoneTonaliteCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean avecCle,
                              Boolean avecTonalite)
{
    const int16_t n = NbMesures(partition, portee);
    int16_t finCle = mesure, finTon = mesure;
    if (avecTonalite) {
        Tonalite ref, t;
        GetTonalitePortee(portee, mesure, &ref);
        int16_t b = (int16_t)(mesure + 1);
        for (; b < n; b++) {
            GetTonalitePortee(portee, b, &t);
            // The mode is compared by its low byte only.
            t.mode = (int32_t)((uint32_t)(t.mode & 0xFF) | ((uint32_t)ref.mode & ~0xFFu));
            // A bar that draws its own key ends the zone even if the key is the same. If nothing
            // stops the loop, b ends at the bar count.
            if (!CompareTonalites(&ref, &t) || (GetStyleMesurePortee(portee, b) & kStyleTonalite))
                break;
        }
        finTon = b > mesure ? b : mesure;
    }
    if (avecCle) {
        Cle ref, c;
        GetClePortee(portee, mesure, &ref);
        int16_t b = (int16_t)(mesure + 1);
        for (; b < n; b++) {
            GetClePortee(portee, b, &c);
            if (!CompareCles(&ref, &c) || (GetStyleMesurePortee(portee, b) & kStyleCle))
                break;
        }
        finCle = b > mesure ? b : mesure;
    }
    // With both flags the later end wins: a key that holds to bar 5 and a clef that holds to bar 9
    // give 9. With neither flag the result is the starting bar itself.
    return finCle > finTon ? finCle : finTon;
}

Boolean EstSignatureAfficheePortee(PorteeHdl portee, int16_t mesure)
{
    return (GetStyleMesurePortee(portee, mesure) & kStyleSignature) != 0;
}

Boolean IsPorteeAvecTonalite(PorteeHdl portee)
{
    if (!portee)
        return false;
    const TypePortee t = (*portee)->type;
    return t == kPorteeStandard || t == kPorteeTablature || t == kPorteeGregorienne || t == kPorteeGraphique;
}

static Boolean EstPorteeNotation(PorteeHdl portee)
{
    // Rhythm staves join the staves with a key here: they take style bits and the score's key, but
    // SetClePartition gives them no clef.
    return IsPorteeAvecTonalite(portee) || (portee && (*portee)->type == kPorteeRythme);
}

// ---------------------------------------------------------------------------
// Setters.

static void Reecrit(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                    const Cle *cle, int16_t mode, uint32_t style, uint32_t options)
{
    // One call writes key, clef, style and options together, so a caller must first read the parts
    // it wants to keep. A null clef leaves the staff's clef as it is.
    SetTonaliteMesurePortee(partition, portee, mesure, tonalite, cle, mode, style, options, (int16_t)kPasDAttributs);
}

void SetClePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode)
{
    if (!IsPorteeAvecTonalite(portee) || !cle || mesure < 0)
        return;
    // Works on a copy so that the caller's clef is untouched, and recomputes the reference pitch
    // so that the stored one agrees with the kind and the shifts.
    Cle c = *cle;
    c.hauteurReference = CalculeHauteurReferenceCle(&c);
    Tonalite t;
    GetTonalitePortee(portee, mesure, &t);
    Reecrit(partition, portee, mesure, &t, &c, mode, GetStyleMesurePortee(portee, mesure),
            GetOptionsMesurePortee(portee, mesure));
}

void SetClePorteeInitiale(PartitionHdl partition, PorteeHdl portee, const Cle *cle)
{
    SetClePortee(partition, portee, 0, cle, 0);
}

void SetClePartition(PartitionHdl partition, const Cle *cle, Boolean style)
{
    if (!partition || !cle)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!EstPorteeNotation(p))
            continue;
        if ((*p)->type != kPorteeRythme)
            SetClePortee(partition, p, 0, cle, 0);
        // The mask limits the change to the clef bit; the key and signature bits of bar 0 are
        // kept.
        SetStyleMesurePortee(partition, p, 0, style ? (uint32_t)kStyleCle : 0u, kStyleCle);
    }
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

void SetOptionTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int32_t option)
{
    if (!IsPorteeAvecTonalite(portee) || mesure < 0)
        return;
    Tonalite t;
    Cle c;
    GetTonalitePortee(portee, mesure, &t);
    GetClePortee(portee, mesure, &c);
    t.optionAffichage = option;
    Reecrit(partition, portee, mesure, &t, &c, 0, GetStyleMesurePortee(portee, mesure),
            GetOptionsMesurePortee(portee, mesure));
}

void AppliqueTonaliteRecursif(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                              int16_t mode)
{
    if (!tonalite || mesure < 0)
        return;
    if (!portee) {
        if (!partition)
            return;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl s = (*partition)->portees[i];
            AppliqueTonaliteRecursif(partition, s, mesure, tonalite,
                                     s && (*s)->type == kPorteeTablature ? (int16_t)0 : mode);
        }
        return;
    }
    if (!IsPorteeAvecTonalite(portee))
        return;
    // The style and options are read back at the same bar, so a key change does not reset what the
    // bar displays.
    Reecrit(partition, portee, mesure, tonalite, nullptr, mode, GetStyleMesurePortee(portee, mesure),
            GetOptionsMesurePortee(portee, mesure));
}

void SetTonalitePartition(PartitionHdl partition, const Tonalite *tonalite, uint32_t style)
{
    if (!partition || !tonalite)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        // Unlike AppliqueTonaliteRecursif, this replaces the whole style word of bar 0 and clears
        // its options.
        if (EstPorteeNotation(p))
            Reecrit(partition, p, 0, tonalite, nullptr, 0, style, 0);
    }
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// Rewrites the key and clef in force at a bar unchanged with the bits of
// the style word (or of the options word) chosen by the mask replaced; with
// no staff, on every staff the filter accepts.
static void ReecritMot(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t valeur, uint32_t masque,
                       Boolean options, Boolean (*filtre)(PorteeHdl))
{
    if (mesure < 0)
        return;
    if (!portee) {
        if (partition)
            for (int16_t i = 0; i < (*partition)->nbPortees; i++)
                if (filtre((*partition)->portees[i]))
                    ReecritMot(partition, (*partition)->portees[i], mesure, valeur, masque, options, filtre);
        return;
    }
    Tonalite t;
    Cle c;
    GetTonalitePortee(portee, mesure, &t);
    GetClePortee(portee, mesure, &c);
    uint32_t style = GetStyleMesurePortee(portee, mesure);
    uint32_t mot = GetOptionsMesurePortee(portee, mesure);
    // Only the chosen word is edited, but both are written back. With style 5, mask 1 and value 0,
    // the result is (5 & ~1) | 0 = 4: the clef bit goes and the signature bit stays.
    uint32_t *change = options ? &mot : &style;
    *change = (*change & ~masque) | (valeur & masque);
    Reecrit(partition, portee, mesure, &t, &c, 0, style, mot);
}

void SetStyleMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t valeur, uint32_t masque)
{
    ReecritMot(partition, portee, mesure, valeur, masque, false, EstPorteeNotation);
}

void SetStyleCleMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif)
{
    // A null staff is ignored here and in SetStyleTonaliteMesure, whereas SetStyleSignatureMesure
    // passes it on and so changes the whole score.
    if (portee)
        SetStyleMesurePortee(partition, portee, mesure, actif ? (uint32_t)kStyleCle : 0u, kStyleCle);
}

void SetStyleTonaliteMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif)
{
    if (portee)
        SetStyleMesurePortee(partition, portee, mesure, actif ? (uint32_t)kStyleTonalite : 0u, kStyleTonalite);
}

void SetStyleSignatureMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif)
{
    SetStyleMesurePortee(partition, portee, mesure, actif ? (uint32_t)kStyleSignature : 0u, kStyleSignature);
}

// Staves whose bar options and setting can be set for the whole score.
static Boolean PrendOptionsMesure(PorteeHdl p)
{
    if (!p)
        return false;
    const TypePortee t = (*p)->type;
    return t == kPorteeStandard || t == kPorteeRythme || t == kPorteeGregorienne || t == kPorteeGraphique ||
           (t == kPorteeTablature && IsPorteeSansMesures(p));
}

void SetOptionsMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t valeur,
                            uint32_t masque)
{
    ReecritMot(partition, portee, mesure, valeur, masque, true, PrendOptionsMesure);
}

void SetParametreMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint16_t valeur)
{
    if (!portee) {
        if (partition)
            for (int16_t i = 0; i < (*partition)->nbPortees; i++)
                if (PrendOptionsMesure((*partition)->portees[i]))
                    SetParametreMesurePortee(partition, (*partition)->portees[i], mesure, valeur);
        return;
    }
    // Writes straight into a record that is already there. A bar without one is left unchanged and
    // no record is created.
    const int16_t i = Exacte(portee, mesure);
    if (i >= 0)
        Records(portee)[i].reglageEntete = valeur;
}

int32_t GetLargeurEnTeteMax(PartitionHdl partition)
{
    if (!partition)
        return 0;
    // Pending layout work has to run first, because the header widths read below come from the
    // layout; the table is fetched only afterwards.
    ExecuteMiseAJourPartition(partition, kMajLayout);
    Handle table = GetTabEltMesureVue(partition);
    if (!table)
        return 0;
    // Takes the smaller of the allocated and the used entry counts, so the loop stays within both.
    int32_t n = GetTailleHandle(table) / (Size)sizeof(EltMesure);
    if ((*partition)->nbTablesMesures < n)
        n = (*partition)->nbTablesMesures;
    int32_t largeur = 0;
    for (int32_t i = 0; i < n; i++)
        if (((EltMesure *)*table)[i].largeurEntete > largeur)
            largeur = ((EltMesure *)*table)[i].largeurEntete;
    return largeur;
}

// ---------------------------------------------------------------------------
// The score's key by vote.

struct VoteTonalite {
    // One node per distinct key, with the total weight of the staves that voted for it.
    Tonalite tonalite;
    int32_t poids;
    VoteTonalite *suivant;
};

static const OSType kTagVote = TELO_FOURCC('T', '1', '6', '4');

void GetTonalitePartition(PartitionHdl partition, int16_t mesure, Tonalite *tonalite)
{
    VoteTonalite *votes = nullptr, *dernier = nullptr;
    if (partition && (*partition)->instruments)
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            if (!p || !(*p)->visible || !IsPorteeAvecTonalite(p))
                continue;
            const int16_t k = (*p)->indexInstrument;
            // Checks the index before using it, so a staff whose instrument is missing or not in
            // use casts no vote.
            if (k < 0 || k >= (*partition)->nbInstruments || !(*partition)->instruments[k].alloue)
                continue;
            const int16_t transposition = (*partition)->instruments[k].transposition;
            Tonalite t;
            GetTonalitePortee(p, mesure, &t);
            // The remainder keeps its sign: -14 gives -2, while 12 and -12 give 0 and count as
            // concert pitch.
            const int16_t r = (int16_t)(transposition % 12);
            if (r != 0) {
                // The key is copied because t is both the source and the destination of the
                // transposition.
                Tonalite u = t;
                TransposeTonaliteDemiTons(&u, r, &t);
            }
            VoteTonalite *v = votes;
            while (v && !CompareTonalites(&v->tonalite, &t))
                v = v->suivant;
            if (!v) {
                // The memory comes cleared, so the weight starts at 0 and the link at null. If the
                // allocation fails, only this staff's vote is lost.
                v = (VoteTonalite *)NewPtrMemClear(sizeof(VoteTonalite), kTagVote);
                if (!v)
                    continue;
                v->tonalite = t;
                if (dernier)
                    dernier->suivant = v;
                else
                    votes = v;
                // New keys go to the end, so the list keeps the order in which the staves
                // introduced them; the choice below depends on it.
                dernier = v;
            }
            // One concert staff equals four transposing ones: two concert staves (8) outweigh
            // seven transposing staves that agree on another key (7).
            v->poids += r == 0 ? 4 : 1;
        }
    const VoteTonalite *gagnant = nullptr;
    // The strict comparison gives a tie to the key that was met first, that is, on the higher
    // staff in the score's order.
    for (const VoteTonalite *v = votes; v; v = v->suivant)
        if (!gagnant || v->poids > gagnant->poids)
            gagnant = v;
    if (gagnant) {
        *tonalite = gagnant->tonalite;
    } else {
        // InitTonalite leaves the name and the custom values alone, so they are cleared first.
        memset(tonalite, 0, sizeof *tonalite);
        InitTonalite(0, 1, tonalite);
    }
    // The winner points into this list, so the nodes can be freed only after its key has been
    // copied out.
    while (votes) {
        VoteTonalite *suivant = votes->suivant;
        DisposePtrMem((Ptr)votes);
        votes = suivant;
    }
}

int16_t GetNumeroTonalitePartition(PartitionHdl partition, int16_t mesure)
{
    Tonalite t;
    GetTonalitePartition(partition, mesure, &t);
    return GetNumeroTonalite(&t);
}

// A note of the key takes its letter and the key's accidental; any other
// pitch class takes flats in a key with more flats than sharps, sharps in
// one with more sharps, and the usual spelling otherwise (C#, Eb, F#, G#,
// Bb). Without a key, C major.
void EpelleHauteurTonalite(int16_t classe, const Tonalite *t, int16_t *lettre, uint8_t *alteration)
{
    static const int8_t kLettreDiese[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    static const int8_t kLettreDefaut[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
    static const uint8_t kAlterationDefaut[12] = {2, 1, 2, 3, 2, 2, 1, 2, 1, 2, 3, 2};
    static const bool kNoire[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
    *lettre = 0;
    *alteration = 2;
    if (classe < 0)
        return;
    classe = (int16_t)(classe % 12);
    int bemols = 0, dieses = 0;
    for (int l = 0; l < 7; l++) {
        // The sharps and flats are counted in the same pass as the search. The counts are complete
        // only if no degree matches, and that is the only case that uses them.
        const int16_t decalage = t ? GetDecalageAlteration(t->alterations[l]) : 0;
        if (decalage < 0)
            bemols++;
        else if (decalage > 0)
            dieses++;
        // Adding 12 keeps the dividend positive for C flat: 0 - 1 + 12 = 11. In F major, class 10
        // matches the seventh letter with an offset of -1 and comes out as B flat.
        if ((kDemiTonsDegres[l] + decalage + 12) % 12 == classe) {
            *lettre = (int16_t)l;
            *alteration = decalage == 1 ? 1 : decalage == -1 ? 3 : decalage == 2 ? 4 : decalage == -2 ? 5 : 2;
            return;
        }
    }
    // A white key foreign to the key keeps its plain letter: class 11 in F major is B natural. A
    // black key there takes the letter above with a flat, so class 1 becomes D flat.
    if (!kNoire[classe]) {
        *lettre = kLettreDiese[classe];
    } else if (bemols > dieses) {
        *lettre = (int16_t)((kLettreDiese[classe] + 1) % 7);
        *alteration = 3;
    } else if (dieses > bemols) {
        *lettre = kLettreDiese[classe];
        *alteration = 1;
    } else {
        *lettre = kLettreDefaut[classe];
        *alteration = kAlterationDefaut[classe];
    }
}
