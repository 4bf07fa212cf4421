// Sound base lists and scan cache; see the header.
#include "ListeSonsBase.h"

#include "BaseSon.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "KitsPercussion.h"
#include "Memory.h"
#include "Paths.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "SINSTRUM.h"
#include "Resources.h"
#include "StandardFile.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Tables built by a scan and tables loaded from the cache carry different tags, but their records
// have the same layout and the code below treats both alike.
static const OSType kTagFichiers = TELO_FOURCC('t', 'f', 's', 'o');
static const OSType kTagFichiersCache = TELO_FOURCC('c', 's', 'b', 'f');
static const OSType kTagSons = TELO_FOURCC('d', 'e', 's', 's');
static const OSType kTagSonsCache = TELO_FOURCC('t', 'd', 's', 'c');
static const OSType kTagKitsCache = TELO_FOURCC('l', 'b', 't', 'c');
static const ResType kTypeDgig = TELO_FOURCC('D', 'g', 'i', 'g');
static const ResType kTypeDgit = TELO_FOURCC('D', 'g', 'i', 't');
static const ResType kTypeDGIT = TELO_FOURCC('D', 'G', 'I', 'T');
static const ResType kTypeDset = TELO_FOURCC('D', 's', 'e', 't');
static const ResType kTypeSTRc = TELO_FOURCC('S', 'T', 'R', 'c');

enum {
    // In records: the sound table starts with room for 1000 and then grows by 100 each time it is
    // full.
    kPremiereCapacite = 1000,
    kCroissanceCapacite = 100,
    // Starting value for GetNomSonProche, compared with the weighted distance. A sound in another
    // hundred counts a thousandfold, so 999 away (999000) is still accepted and 1000 away
    // (1000000) is not.
    kDistanceMax = 999999,
    kSecondes1904 = 2082844800 // from 1904 to 1970
};

// Scan cache header.
static const uint8_t kMarqueCache[2] = {0x70, 0x09};

// The four variables change together: indexFichier in a sound record is a position in sFichiers,
// so files must not be reordered or removed while sounds refer to them. sCapacite counts records
// allocated in sSons, sNbSons those in use.
static Handle sFichiers; // FichierBase records
static Handle sSons;     // SonBase records
static int16_t sNbSons;
static int16_t sCapacite;

// The pointer leads into a relocatable block. Fetch it again after anything that may resize the
// table.
static FichierBase *Fichiers(void) { return sFichiers ? (FichierBase *)(void *)*sFichiers : nullptr; }
static SonBase *Sons(void) { return sSons ? (SonBase *)(void *)*sSons : nullptr; }

int16_t GetNbFichiersBase(void)
{
    // The count comes from the handle's size, so appending a record is all it takes to register a
    // file.
    return sFichiers ? (int16_t)(GetTailleHandle(sFichiers) / (Size)sizeof(FichierBase)) : 0;
}

int16_t GetNbSonsBase(void) { return sSons ? sNbSons : 0; }

FichierBase GetFichierIndex(int16_t index)
{
    FichierBase f;
    // An index out of range yields an all-zero record with an empty name, not an error.
    memset(&f, 0, sizeof f);
    if (index >= 0 && index < GetNbFichiersBase())
        f = Fichiers()[index];
    return f;
}

SonBase GetSonIndex(int16_t index)
{
    SonBase s;
    memset(&s, 0, sizeof s);
    // Zero is a valid file index, so an out-of-range row must say -1; BaseSonDisponible relies on
    // that to reject it.
    s.indexFichier = -1;
    s.remplacement = -1;
    if (index >= 0 && index < GetNbSonsBase())
        s = Sons()[index];
    return s;
}

Boolean BaseSonDisponible(int16_t ligne)
{
    // Rows added by AjouteSonsNommes have a name but no file (indexFichier -1), so they exist in
    // the list and still count as unavailable.
    return ligne >= 0 && ligne < GetNbSonsBase() && GetSonIndex(ligne).indexFichier >= 0;
}

void SetRemplacementSonIndex(int16_t index, int16_t remplacement)
{
    if (index >= 0 && index < GetNbSonsBase())
        Sons()[index].remplacement = remplacement;
}

void GetNomSonIndex(int16_t index, char *nom)
{
    // The caller's buffer must hold kLongueurNomSon bytes, whatever the length of the name; a bad
    // index gives an empty string.
    snprintf(nom, kLongueurNomSon, "%s", index >= 0 && index < GetNbSonsBase() ? Sons()[index].nom : "");
}

int32_t GetNumeroSonIndex(int16_t index) { return index >= 0 && index < GetNbSonsBase() ? Sons()[index].numero : -1; }

// ---------------------------------------------------------------------------
// Table life

void FermeFichiersBase(void)
{
    int16_t n = GetNbFichiersBase();
    for (int16_t i = 0; i < n; i++) {
        FichierBase *f = &Fichiers()[i];
        if (f->refFichier > 0)
            CloseResFile(f->refFichier);
        // A positive reference means open, 0 not opened yet, -1 a failed attempt. Going back to 0
        // lets OuvreFichierBase reopen the file on demand.
        f->refFichier = 0;
    }
}

void LibereTablesBase(void)
{
    // The open references are stored in the file table, so the files must be closed before that
    // table is freed.
    FermeFichiersBase();
    if (sFichiers)
        DisposeHandleMem(sFichiers);
    if (sSons)
        DisposeHandleMem(sSons);
    sFichiers = sSons = nullptr;
    sNbSons = sCapacite = 0;
}

static int16_t AjouteFichier(const char *nom, uint32_t taille, uint32_t date)
{
    // The table is created empty on first use. The result is the new record's index, or -1 when
    // memory or the index range runs out.
    if (!sFichiers && !(sFichiers = NewHandleMem(0, kTagFichiers)))
        return -1;
    if (GetNbFichiersBase() >= INT16_MAX)
        return -1;
    FichierBase f;
    // The whole record is cleared because EcritCacheScan writes it byte for byte, including
    // whatever follows the end of the name.
    memset(&f, 0, sizeof f);
    snprintf(f.nom, sizeof f.nom, "%s", nom);
    f.taille = taille;
    f.date = date;
    if (!TeloAppendPtrToHandle(&f, sFichiers, sizeof f))
        return -1;
    return (int16_t)(GetNbFichiersBase() - 1);
}

// ---------------------------------------------------------------------------
// Naming and adding sounds

// Item of list 1018 for a number: the text after its first space, or null.
static const char *TexteSonNomme(int32_t numero)
{
    // An item is a number, a space and a text: "12 Abc" gives "Abc" for sound 12. An item without
    // a space gives an empty string, which differs from null, the answer when no item has the
    // number.
    int16_t n = GetNbChainesSTR(kListeSonsNommes);
    for (int16_t i = 1; i <= n; i++) {
        const char *item = GetIndChaineUTF(kListeSonsNommes, i);
        short valeur;
        if (sscanf(item, "%hd", &valeur) != 1 || valeur != numero)
            continue;
        const char *espace = strchr(item, ' ');
        return espace ? espace + 1 : "";
    }
    return nullptr;
}

// Appends one row without looking for duplicates or keeping the order; TrieListeSons sorts later.
// The name comes from the first source that has one: the kit's note name or list 1018, then the
// resource name, then a fixed or numbered fallback. When the table cannot grow, the sound is
// dropped silently.
void AjouteSonListe(int16_t indexFichier, uint16_t numero, int16_t source, uint32_t genre, const char *nom,
                    uint8_t texte, uint8_t multicouche)
{
    if (sNbSons >= sCapacite || !sSons) {
        int32_t capacite = sSons ? sCapacite + kCroissanceCapacite : kPremiereCapacite;
        // Rows are numbered with int16_t. Growing from 1000 by 100, the table reaches 32700 rows;
        // the next step, 32800, exceeds 32767 and is refused.
        if (capacite > INT16_MAX)
            return;
        if (!sSons) {
            sSons = NewHandleMem((Size)capacite * (Size)sizeof(SonBase), kTagSons);
            sNbSons = 0;
        } else {
            RetailleHandle(sSons, (Size)capacite * (Size)sizeof(SonBase));
            // A failed resize leaves the old block, count and capacity in force, which is why
            // sCapacite is updated only further down.
            if (MemError() != noErr)
                return;
        }
        if (!sSons)
            return;
        sCapacite = (int16_t)capacite;
    }
    SonBase s;
    memset(&s, 0, sizeof s);
    s.indexFichier = indexFichier;
    s.numero = numero;
    s.source = source;
    s.remplacement = -1;
    s.genre = genre;
    char nomSon[kLongueurNomSon] = "";
    Boolean nomme = false;
    if (numero >= kPremierSonPercussion) {
        GetNomNoteKit(numero, nomSon);
        nomme = nomSon[0] != 0;
    } else {
        const char *t = TexteSonNomme(numero);
        // A leading '+' in list 1018 marks a new name for a sound the base supplies. The sign is
        // removed and the genre passed by the caller is overridden.
        if (t && t[0] == '+') {
            snprintf(nomSon, sizeof nomSon, "%s", t + 1);
            s.genre = kGenreSonRenomme;
            nomme = nomSon[0] != 0;
        } else if (t) {
            snprintf(nomSon, sizeof nomSon, "%s", t);
            nomme = nomSon[0] != 0;
        }
    }
    if (!nomme) {
        // Sounds that no list names get this genre too, even when the resource supplies the name.
        // The searches that accept only kGenreSon, such as the melodic part of
        // ChercheSonSubstitut, therefore pass over them.
        s.genre = kGenreSonRenomme;
        if (nom && nom[0]) {
            snprintf(nomSon, sizeof nomSon, "%s", nom);
        } else {
            switch (numero) {
            case 3809:
                strcpy(nomSon, "Techno bass");
                break;
            case 2419:
                strcpy(nomSon, "Nylon Str. 2");
                break;
            case 8709:
                strcpy(nomSon, "Techno 1");
                break;
            case 8719:
                strcpy(nomSon, "Techno 2");
                break;
            default:
                snprintf(nomSon, sizeof nomSon, "Anonyme ID %d", (int)numero);
                break;
            }
            // Only the fallback names are translated; a name read from the resource is kept as it
            // is.
            TraduitNomSon(nomSon);
        }
    }
    // Names are cut to 63 characters.
    memcpy(s.nom, nomSon, strnlen(nomSon, sizeof s.nom - 1));
    s.texte = texte;
    s.multicouche = multicouche;
    // Sons() is called here, after any resize above, so the row goes into the current block.
    Sons()[sNbSons++] = s;
    if (indexFichier >= 0 && indexFichier < GetNbFichiersBase())
        Fichiers()[indexFichier].multicouche = multicouche;
}

// ---------------------------------------------------------------------------
// Scanning

static uint16_t Mot(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

static Boolean CheminCourant(const char *nom, char *chemin, size_t taille)
{
    char dossier[kTeloMaxFolderPath + 1];
    if (!GetNomCheminCourant(dossier))
        return false;
    size_t n = strlen(dossier);
    // snprintf returns the length it needed, so a path that does not fit is reported as false
    // instead of being used cut short.
    return (size_t)snprintf(chemin, taille, "%s%s%s", dossier, n && dossier[n - 1] != '/' ? "/" : "", nom) < taille;
}

// The render cache of a sound with pre-rendered variants is stale once
// its base file is newer.
static void VerifieCacheRendu(uint16_t numero, uint32_t dateFichier)
{
    char nom[300], dossier[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 320];
    GetNomFichierCacheRendu(numero, nom);
    if (!TeloGetNomChemin(GetDossierCacheBase(), dossier))
        return;
    snprintf(chemin, sizeof chemin, "%s%s", dossier, nom);
    struct stat st;
    // st_mtime counts from 1970 and is moved to the 1904 base before the comparison. A render
    // cache of exactly the same date is kept.
    if (EtatFichier(chemin, &st) == 0 && (uint32_t)(st.st_mtime + kSecondes1904) < dateFichier)
        SupprimeFichier(chemin);
}

// Resource i of a type in the current file, with its id and name (256
// bytes); null when missing.
static Handle RessourceIndexee(ResType type, int16_t i, int16_t *id, char *nom)
{
    // The name is emptied first so that it is valid even without a resource. The id is set only
    // when one is found, so callers must skip a null result before using it.
    nom[0] = 0;
    Handle h = Get1IndResource(type, i);
    ResType t;
    if (h)
        GetResInfo(h, id, &t, nom);
    return h;
}

// Adds the file's record, then its kits, then its sounds. The resource file that was current on
// entry is current again on return. False, which stops the whole scan, means the file could not be
// opened or recorded; an unreadable resource is merely skipped.
Boolean ScanneFichierBase(const char *nom, uint32_t taille, uint32_t date)
{
    int16_t courant = CurResFile();
    char chemin[2 * kTeloMaxFolderPath];
    if (!CheminCourant(nom, chemin, sizeof chemin))
        return false;
    // This must be asked before OpenResFile, after which the file would be open in any case. A
    // file that someone else had open is left open at the end.
    Boolean dejaOuvert = TeloFindOpenResFile(chemin) != -1;
    int16_t ref = OpenResFile(chemin);
    if (ref <= 0) {
        UseResFile(courant);
        return false;
    }
    // The Count1 and Get1 calls look in the current resource file alone, so this one has to be
    // made current first.
    UseResFile(ref);
    int16_t index = AjouteFichier(nom, taille, date);
    if (index < 0) {
        if (!dejaOuvert)
            CloseResFile(ref);
        UseResFile(courant);
        return false;
    }
    uint32_t dateFichier = GetFileModifiedTime(chemin);
    // One sound type is used per file, the first present in this order: a file holding both Dgig
    // and Dgit resources yields its Dgig sounds only.
    ResType type = Count1Resources(kTypeDgig) > 0 ? kTypeDgig : Count1Resources(kTypeDgit) > 0 ? kTypeDgit : kTypeDGIT;

    // Kits go in before sounds, because AjouteSonListe asks GetNomNoteKit for the names of
    // percussion sounds.
    int16_t nbKits = Count1Resources(kTypeDset);
    for (int16_t i = 1; i <= nbKits; i++) {
        int16_t id;
        char nomRes[256];
        Handle h = RessourceIndexee(kTypeDset, i, &id, nomRes);
        if (!h)
            continue;
        char nomKit[130] = "";
        Size n = GetTailleHandle(h);
        // At most 129 bytes are copied into the zeroed 130-byte buffer, so the name stays
        // terminated. The resource's own name serves when its data gives an empty one.
        memcpy(nomKit, *h, (size_t)std::min<Size>(n, sizeof nomKit - 1));
        if (!nomKit[0])
            memcpy(nomKit, nomRes, strnlen(nomRes, sizeof nomKit - 1));
        AjouteKit(nomKit, id, ListeNotesSet(id), 0);
        ReleaseResource(h);
    }

    int16_t nb = Count1Resources(type);
    for (int16_t i = 1; i <= nb; i++) {
        int16_t id;
        char nomRes[256];
        Handle h = RessourceIndexee(type, i, &id, nomRes);
        if (!h)
            continue;
        const uint8_t *d = (const uint8_t *)*h;
        Size n = GetTailleHandle(h);
        int16_t source = -1;
        uint8_t multicouche = 0;
        Boolean partage = false;
        if (type == kTypeDgig) {
            // A shorter template reads as zero-extended.
            source = n >= 2 ? (int16_t)Mot(d) : 0;
            // Each field is read only if the resource is long enough to contain it. A template of
            // 80 bytes supplies its mode at offset 74, but its couches value, at offset 90, counts
            // as 0.
            partage = n > 16 && d[16] != 0;
            uint8_t mode = n > 74 ? d[74] : 0;
            int16_t couches = n >= 92 ? (int16_t)Mot(d + 90) : 0;
            multicouche = mode != 0 || couches > 64;
        } else {
            // Offsets are in bytes: the source word is at 76 for Dgit, which needs 78 bytes, and
            // at 10 for DGIT, which needs 12.
            int off = type == kTypeDgit ? 2 * 38 : 2 * 5;
            source = n >= off + 2 ? (int16_t)Mot(d + off) : -1;
            // A sound that names itself as its source has no other source.
            if (source == id)
                source = -1;
        }
        // The pointer d leads into this resource, so the release has to follow the last read
        // through it.
        ReleaseResource(h);
        // With loading off, Get1Resource tells whether a text exists without reading it in. The
        // setting is global and must be restored at once, or the next sound's data would not be
        // loaded.
        SetResLoad(false);
        Handle texte = Get1Resource(kTypeSTRc, id);
        SetResLoad(true);
        // Resource ids are signed 16-bit values while sound numbers are unsigned: id -25536 stands
        // for sound 40000. GetTexteSon makes the reverse conversion.
        AjouteSonListe(index, (uint16_t)id, source, kGenreSon, nomRes, texte != nullptr, multicouche);
        if (partage)
            VerifieCacheRendu((uint16_t)id, dateFichier);
    }
    if (!dejaOuvert)
        CloseResFile(ref);
    UseResFile(courant);
    return true;
}

void GetNomCacheScan(const char *fichierPrincipal, char *nom, size_t taille)
{
    char base[256];
    snprintf(base, sizeof base, "%s", fichierPrincipal);
    // Only the last extension is removed: "a.b.dat" becomes "a.b-FileCache.dat".
    char *point = strrchr(base, '.');
    if (point)
        *point = 0;
    snprintf(nom, taille, "%s-FileCache.dat", base);
}

static Boolean CheminCache(const char *fichierPrincipal, char *chemin, size_t taille)
{
    char dossier[kTeloMaxFolderPath + 1], nom[300];
    // Without a cache folder both reading and writing report false, and the base is simply scanned
    // each time.
    if (!GetDossierCacheBase() || !TeloGetNomChemin(GetDossierCacheBase(), dossier))
        return false;
    GetNomCacheScan(fichierPrincipal, nom, sizeof nom);
    size_t n = strlen(dossier);
    return (size_t)snprintf(chemin, taille, "%s%s%s", dossier, n && dossier[n - 1] != '/' ? "/" : "", nom) < taille;
}

// The header and the counts are big-endian, whereas the records themselves are written in host
// order.
static void EcritBE16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}
static void EcritBE32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (24 - 8 * i));
}
static uint32_t LitBE32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The layout is a 12-byte header, the file records, the sound count, the sounds, the kit list's
// size and the kits; LitCacheScan must follow the same order. Writing to a temporary file and
// renaming it keeps a half-written cache from taking the real name.
static Boolean EcritCacheScan(const char *fichierPrincipal)
{
    char chemin[2 * kTeloMaxFolderPath], temp[2 * kTeloMaxFolderPath + 8];
    if (!CheminCache(fichierPrincipal, chemin, sizeof chemin))
        return false;
    snprintf(temp, sizeof temp, "%s.tmp~", chemin);
    FILE *f = fopen(temp, "wb");
    if (!f)
        return false;
    int16_t n = GetNbFichiersBase();
    for (int16_t i = 0; i < n; i++)
        Fichiers()[i].vu = 0;
    uint8_t entete[12];
    entete[0] = kMarqueCache[0];
    entete[1] = kMarqueCache[1];
    // Storing the record sizes makes the reader refuse a cache once either structure changes size.
    // A change of meaning at equal size goes unnoticed unless kMarqueCache changes as well.
    EcritBE16(entete + 2, sizeof(FichierBase));
    EcritBE16(entete + 4, sizeof(SonBase));
    EcritBE16(entete + 6, (uint16_t)GetLangueInterface());
    EcritBE32(entete + 8, (uint32_t)n);
    Boolean ok = fwrite(entete, 1, sizeof entete, f) == sizeof entete;
    ok = ok && fwrite(Fichiers(), sizeof(FichierBase), (size_t)n, f) == (size_t)n;
    uint8_t mot[4];
    EcritBE32(mot, (uint32_t)GetNbSonsBase());
    ok = ok && fwrite(mot, 1, 4, f) == 4;
    ok = ok && (GetNbSonsBase() == 0 ||
                fwrite(Sons(), sizeof(SonBase), (size_t)GetNbSonsBase(), f) == (size_t)GetNbSonsBase());
    Handle kits = GetListeKits();
    uint32_t k = kits ? (uint32_t)GetTailleHandle(kits) : 0;
    // This is a size in bytes, unlike the two counts before it, which are in records.
    EcritBE32(mot, k);
    ok = ok && fwrite(mot, 1, 4, f) == 4;
    ok = ok && (k == 0 || fwrite(*kits, 1, k, f) == k);
    // fclose stands first so that it runs even after a failed write; it can also report an error
    // in data that was still buffered.
    ok = fclose(f) == 0 && ok;
    if (ok && rename(temp, chemin) != 0)
        ok = false;
    if (!ok)
        remove(temp);
    return ok;
}

// The names are later read as C strings, so a name with no zero within its field would be read
// past its end.
static Boolean Termine(const char *texte, size_t taille) { return memchr(texte, 0, taille) != nullptr; }

// The name list 1018 gives to sound 0, empty when it has none.
static void NomSonZero(char *nom)
{
    const char *t = TexteSonNomme(0);
    snprintf(nom, kLongueurNomSon, "%s", t ? (t[0] == '+' ? t + 1 : t) : "");
}

// Reads and checks the cache; on success the three tables are replaced.
// Every record is checked before use: the file is outside input.
static Boolean LitCacheScan(const char *fichierPrincipal)
{
    char chemin[2 * kTeloMaxFolderPath];
    if (!CheminCache(fichierPrincipal, chemin, sizeof chemin))
        return false;
    Handle donnees = TeloReadFileDansHandle(chemin);
    if (!donnees)
        return false;
    const uint8_t *p = (const uint8_t *)*donnees;
    const uint64_t taille = (uint64_t)GetTailleHandle(donnees);
    // Each check relies on the ones before it: a count is read only once the file is known to
    // reach that far, and && stops at the first failure. The language is part of the check because
    // the table holds names already translated.
    Boolean ok = taille >= 12 && p[0] == kMarqueCache[0] && p[1] == kMarqueCache[1] &&
                 Mot(p + 2) == sizeof(FichierBase) && Mot(p + 4) == sizeof(SonBase) &&
                 (int16_t)Mot(p + 6) == GetLangueInterface();
    uint64_t n = ok ? LitBE32(p + 8) : 0;
    // The sums are made in 64 bits and the count is limited to INT16_MAX, so a huge count in the
    // file cannot wrap round and pass the size test.
    ok = ok && n >= 1 && n <= INT16_MAX && 12 + n * sizeof(FichierBase) + 4 <= taille;
    uint64_t posSons = 12 + n * sizeof(FichierBase);
    uint64_t m = ok ? LitBE32(p + posSons) : 0;
    ok = ok && m <= INT16_MAX && posSons + 4 + m * sizeof(SonBase) + 4 <= taille;
    uint64_t posKits = posSons + 4 + m * sizeof(SonBase);
    uint64_t k = ok ? LitBE32(p + posKits) : 0;
    // The kit list must fill whole records and end exactly with the file. With 134-byte records, a
    // size of 268 means two kits and 270 is rejected.
    ok = ok && k % sizeof(EntreeKit) == 0 && posKits + 4 + k == taille;
    Handle fichiers = nullptr, sons = nullptr, kits = nullptr;
    if (ok) {
        // The contents go into new handles, so the current tables stay untouched until every check
        // has passed.
        fichiers = NewHandleMem((Size)(n * sizeof(FichierBase)), kTagFichiersCache);
        sons = NewHandleMem((Size)(m * sizeof(SonBase)), kTagSonsCache);
        kits = k ? NewHandleMem((Size)k, kTagKitsCache) : nullptr;
        ok = fichiers && sons && (k == 0 || kits);
    }
    if (ok) {
        memcpy(*fichiers, p + 12, n * sizeof(FichierBase));
        memcpy(*sons, p + posSons + 4, m * sizeof(SonBase));
        if (k)
            memcpy(*kits, p + posKits + 4, k);
        FichierBase *f = (FichierBase *)(void *)*fichiers;
        for (uint64_t i = 0; ok && i < n; i++) {
            ok = Termine(f[i].nom, sizeof f[i].nom);
            f[i].refFichier = 0; // references of another run mean nothing
            f[i].vu = 0;
        }
        SonBase *s = (SonBase *)(void *)*sons;
        // An indexFichier of -1 is legal, for a sound without a file; any other value must point
        // into the file table just read.
        for (uint64_t i = 0; ok && i < m; i++)
            ok = Termine(s[i].nom, sizeof s[i].nom) && s[i].indexFichier >= -1 && s[i].indexFichier < (int64_t)n &&
                 s[i].genre <= kGenreSonRenomme;
        EntreeKit *e = kits ? (EntreeKit *)(void *)*kits : nullptr;
        for (uint64_t i = 0; ok && i < k / sizeof(EntreeKit); i++)
            ok = Termine(e[i].nom, sizeof e[i].nom) && e[i].listeNotes >= -1;
    }
    if (ok) {
        // The names depend on the language kit: sound 0 tells whether the
        // cache was written with the current one.
        char attendu[kLongueurNomSon], lu[kLongueurNomSon];
        NomSonZero(attendu);
        // GetNomSonProche works on the static table, so the loaded one is put in its place for a
        // single call. Nothing may return before the old values are back, or sSons would point to
        // a handle that is freed below on failure.
        Handle anciens = sSons;
        int16_t ancienNb = sNbSons;
        sSons = sons;
        sNbSons = (int16_t)m;
        GetNomSonProche(0, lu);
        sSons = anciens;
        sNbSons = ancienNb;
        ok = strcmp(attendu, lu) == 0;
    }
    DisposeHandleMem(donnees);
    if (!ok) {
        if (fichiers)
            DisposeHandleMem(fichiers);
        if (sons)
            DisposeHandleMem(sons);
        if (kits)
            DisposeHandleMem(kits);
        return false;
    }
    // Old files are closed and old tables freed before the new handles are installed. From here on
    // the statics own them, and the kit list takes over kits, which may be null.
    LibereTablesBase();
    sFichiers = fichiers;
    sSons = sons;
    // The handle has no spare room, so the next AjouteSonListe enlarges it at once.
    sNbSons = sCapacite = (int16_t)m;
    RemplaceListeKits(kits);
    return true;
}

// Runs the action on each file that matches, skipping folders, until it returns false. The result
// is false only in that case: a pattern that matches nothing gives true.
Boolean PourChaqueFichier(const char *motif, Boolean (*action)(const TeloFindFileRec &r, void *contexte),
                          void *contexte)
{
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    Boolean suite = true;
    for (Boolean encore = TeloFindFirstFile(motif, &r); encore && suite; encore = TeloFindNextFile(&r))
        if (!(r.foundAttributes & kTeloAttrFolder))
            suite = action(r, contexte);
    TeloFindClose(&r);
    return suite;
}

// Context for the callback below: PourChaqueFichier takes a plain function pointer, so its lambda
// cannot capture anything and receives these values through the void pointer.
struct ParcoursMotifs {
    const char *principal;
    const char *motif;
    Boolean (*action)(const TeloFindFileRec &r);
};

// Every file of the current folder matching the patterns, the main file
// aside; stops at the first false.
static Boolean PourFichiersMotifs(const char *fichierPrincipal, const char *const *motifs,
                                  Boolean (*action)(const TeloFindFileRec &r))
{
    // The pattern array ends with a null pointer; a null array means no files and succeeds.
    for (int i = 0; motifs && motifs[i]; i++) {
        ParcoursMotifs p = {fichierPrincipal, motifs[i], action};
        Boolean suite = PourChaqueFichier(
            motifs[i],
            [](const TeloFindFileRec &r, void *c) -> Boolean {
                const ParcoursMotifs *p = (const ParcoursMotifs *)c;
                if (strcasecmp(r.name, p->principal) == 0)
                    return true;
                size_t lm = strlen(p->motif), ln = strlen(r.name);
                // The last four characters of the name must equal those of the pattern, ignoring
                // case. For "*.abc", a file "x.abcd" ends in "abcd" and is reported and skipped,
                // without stopping the search.
                if (lm < 4 || ln < 4 || strcasecmp(r.name + ln - 4, p->motif + lm - 4) != 0) {
                    RapportIncoherence("findfirst bizarre");
                    return true;
                }
                return p->action(r);
            },
            &p);
        if (!suite)
            return false;
    }
    return true;
}

// Scan and cache check both take their dates from here, so the stored and current values can be
// compared for equality.
static uint32_t Date1904(const TeloFindFileRec &r) { return (uint32_t)(r.modificationTime + kSecondes1904); }

// With cache true it loads and checks the cache without scanning; on failure it leaves the tables
// empty so that the caller can call again with false. With cache false it appends to the tables as
// they stand, so they must be empty beforehand. Neither path sorts the sounds.
Boolean ScanneFichiersBaseCache(Boolean cache, const char *fichierPrincipal, const char *const *motifs)
{
    if (cache) {
        Boolean valide = LitCacheScan(fichierPrincipal);
        if (valide)
            valide = PourFichiersMotifs(fichierPrincipal, motifs, [](const TeloFindFileRec &r) -> Boolean {
                int16_t n = GetNbFichiersBase();
                for (int16_t i = 0; i < n; i++) {
                    FichierBase *f = &Fichiers()[i];
                    if (strcmp(f->nom, r.name) == 0) {
                        // A file whose size or date has changed makes the whole cache invalid, as
                        // does a file on disk that the cache does not list.
                        if (f->taille != (uint32_t)r.size || f->date != Date1904(r))
                            return false;
                        f->vu = 1;
                        return true;
                    }
                }
                return false;
            });
        // The opposite check: if the cache lists A, B and C but the disk has only A and B, C was
        // not marked and the cache is refused.
        int16_t n = GetNbFichiersBase();
        for (int16_t i = 0; valide && i < n; i++)
            valide = Fichiers()[i].vu != 0;
        if (valide)
            return true;
        LibereTablesBase();
        InitListeKits();
        return false;
    }
    if (!PourFichiersMotifs(fichierPrincipal, motifs, [](const TeloFindFileRec &r) -> Boolean {
            return ScanneFichierBase(r.name, (uint32_t)r.size, Date1904(r));
        }))
        return false;
    // A failed cache write is ignored, since the tables in memory are complete; the next opening
    // just has to scan again.
    if (GetNbFichiersBase() >= 1)
        EcritCacheScan(fichierPrincipal);
    return true;
}

// ---------------------------------------------------------------------------
// Look-ups

int16_t ChercheSonBase(int32_t numero)
{
    // The search does not need a sorted list. With duplicates, the first row wins.
    int16_t n = GetNbSonsBase();
    for (int16_t i = 0; i < n; i++)
        if (Sons()[i].numero == numero)
            return i;
    return -1;
}

static Boolean OuvreFichierDepuis(const char *dossier, const char *nom, int16_t *ref)
{
    char chemin[2 * kTeloMaxFolderPath];
    size_t n = strlen(dossier);
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s%s", dossier, n && dossier[n - 1] != '/' ? "/" : "", nom) >=
        sizeof chemin)
        return false;
    if (!FichierExiste(chemin))
        return false;
    *ref = OpenResFile(chemin);
    return *ref > 0;
}

// Opens a file of the table from the base folder or the system folders.
static int16_t OuvreFichierBase(int16_t index)
{
    FichierBase *f = &Fichiers()[index];
    if (f->refFichier > 0)
        return f->refFichier;
    char dossier[kTeloMaxFolderPath + 1];
    int16_t ref = -1;
    // The base folder comes first, then the two system folders, and the first file that opens is
    // used.
    if (!(TeloGetNomChemin(GetDossierBaseSon(), dossier) && OuvreFichierDepuis(dossier, f->nom, &ref)) &&
        !OuvreFichierDepuis(kDossierSystemeBase1, f->nom, &ref) &&
        !OuvreFichierDepuis(kDossierSystemeBase2, f->nom, &ref))
        ref = -1;
    // An opened file stays open until FermeFichiersBase. A stored -1 does not block later
    // attempts, because only a positive reference is reused.
    Fichiers()[index].refFichier = ref;
    return ref;
}

// On success the sound's file is left current, so the caller must save and restore the current
// resource file itself; GetTexteSon, by contrast, restores it.
Boolean UtiliseFichierSon(int32_t numero)
{
    int16_t i = ChercheSonBase(numero);
    if (i < 0)
        return false;
    int16_t index = Sons()[i].indexFichier;
    if (index < 0 || index >= GetNbFichiersBase())
        return false;
    int16_t ref = OuvreFichierBase(index);
    if (ref <= 0)
        return false;
    UseResFile(ref);
    return true;
}

Boolean GetNomSonProche(int32_t numero, char *nom)
{
    int16_t n = GetNbSonsBase();
    int64_t meilleure = kDistanceMax;
    int16_t trouve = -1;
    for (int16_t i = 0; i < n; i++) {
        int32_t autre = Sons()[i].numero;
        int64_t d = llabs((int64_t)autre - numero);
        // Sounds of the same hundred are preferred. For 1299, sound 1200 is at 99 while 1300 is at
        // 1 x 1000 = 1000, so 1200 wins although 1300 is the neighbour. At equal distance the
        // earlier row is kept.
        if (autre / 100 != numero / 100)
            d *= 1000;
        if (d < meilleure) {
            meilleure = d;
            trouve = i;
        }
    }
    if (trouve < 0) {
        snprintf(nom, kLongueurNomSon, "???");
        return false;
    }
    snprintf(nom, kLongueurNomSon, "%s", Sons()[trouve].nom);
    return true;
}

// Integer division rounds down to the hundred: 1257 looks up 1200.
Boolean GetNomSonProcheCentaine(int32_t numero, char *nom) { return GetNomSonProche(numero / 100 * 100, nom); }

// For buffers of any size, whereas GetNomSonProche writes up to kLongueurNomSon bytes. A null nom
// is allowed when just the result matters.
Boolean GetNomBaseSonProche(int32_t numero, char *nom, size_t taille)
{
    char complet[kLongueurNomSon];
    const Boolean trouve = GetNomSonProche(numero, complet);
    if (nom && taille > 0)
        snprintf(nom, taille, "%s", complet);
    return trouve;
}

uint8_t SonAvecTexte(int32_t numero)
{
    int16_t i = ChercheSonBase(numero);
    return i >= 0 ? Sons()[i].texte : 0;
}

void GetTexteSon(int32_t numero, char *texte, int32_t taille)
{
    // The text is emptied first, so every later failure leaves a valid empty string.
    if (taille > 0)
        texte[0] = 0;
    int16_t i = ChercheSonBase(numero);
    if (i < 0 || taille <= 0)
        return;
    int16_t index = Sons()[i].indexFichier;
    if (index < 0 || index >= GetNbFichiersBase())
        return;
    int16_t courant = CurResFile();
    int16_t ref = OuvreFichierBase(index);
    if (ref > 0) {
        UseResFile(ref);
        Handle h = Get1Resource(kTypeSTRc, (int16_t)numero);
        if (h) {
            // The size includes the final zero: at most taille - 1 bytes are copied, and a longer
            // text is cut.
            Size n = std::min<Size>(GetTailleHandle(h), taille - 1);
            memcpy(texte, *h, (size_t)n);
            texte[n] = 0;
            ReleaseResource(h);
        }
    }
    UseResFile(courant);
}

int32_t ChercheSonSubstitut(int32_t numero, Boolean melodiqueSeul)
{
    int16_t n = GetNbSonsBase();
    if (numero >= kPremierSonPercussion && !melodiqueSeul) {
        // A percussion number is 20000 + 125 x set + note: 20163 is set 1, note 38.
        int32_t set = (numero - kPremierSonPercussion) / kSonsParSet,
                note = (numero - kPremierSonPercussion) % kSonsParSet;
        int64_t meilleur = INT64_MAX;
        int32_t trouve = 0;
        for (int16_t i = 0; i < n; i++) {
            int32_t autre = Sons()[i].numero;
            if (autre < kPremierSonPercussion)
                continue;
            int32_t s = (autre - kPremierSonPercussion) / kSonsParSet,
                    m = (autre - kPremierSonPercussion) % kSonsParSet;
            int64_t score;
            // The lowest score wins. For 20163, the same note in set 0 scores 1 + 128 = 129 and in
            // set 3 it scores 2 + 256 = 258, so between nearby sets the lower one is preferred.
            if (m == note)
                score = s == set ? 0 : s < set ? set - s + 128 : s - set + 256;
            else
                score = (int64_t)s * 10000 + 10 * std::abs(m - note) + 512;
            // With another note, the set weighs 10000 and the note gap at most 10 x 124 = 1240, so
            // the lowest set comes first and then the nearest note: set 0 with note 36 scores 532,
            // set 1 with note 40 scores 10532.
            if (score < meilleur) {
                meilleur = score;
                trouve = autre;
            }
        }
        return trouve;
    }
    int32_t trouve = 0;
    // Takes the highest kGenreSon sound below the number, or 0 if there is none. The loop stops at
    // the first number that is not lower, so the list must already be sorted.
    for (int16_t i = 0; i < n && Sons()[i].numero < numero; i++)
        if (Sons()[i].genre == kGenreSon)
            trouve = Sons()[i].numero;
    return trouve;
}

// ---------------------------------------------------------------------------
// After the scan

void TrieListeSons(void)
{
    if (GetNbSonsBase() > 1)
        std::stable_sort(Sons(), Sons() + GetNbSonsBase(),
                         [](const SonBase &a, const SonBase &b) { return a.numero < b.numero; });
}

void AjouteSonsNommes(void)
{
    int16_t nb = GetNbChainesSTR(kListeSonsNommes);
    // Read once before the loop, which itself adds rows. With no base, every usable item is added
    // with source 0.
    Boolean vide = GetNbSonsBase() == 0;
    for (int16_t i = 1; i <= nb; i++) {
        const char *item = GetIndChaineUTF(kListeSonsNommes, i);
        short numero;
        if (sscanf(item, "%hd", &numero) != 1)
            continue;
        const char *espace = strchr(item, ' ');
        // Items with '+' only rename sounds of the base and must not create rows of their own.
        if (espace && espace[1] == '+')
            continue;
        if (!vide && ChercheSonBase((uint16_t)numero) >= 0)
            continue;
        int32_t source = 0;
        // The source is the nearest kGenreSon sound below, which requires a sorted list on entry.
        // Rows added by this loop sit unsorted at the end, but they have another genre and so
        // cannot be chosen.
        if (!vide)
            for (int16_t j = 0; j < GetNbSonsBase() && Sons()[j].numero < (uint16_t)numero; j++)
                if (Sons()[j].genre == kGenreSon)
                    source = Sons()[j].numero;
        AjouteSonListe(-1, (uint16_t)numero, (int16_t)source, kGenreSonNomme, "", 0, 0);
    }
    TrieListeSons();
}

void AppliqueLigneRemplacement(const char *ligne)
{
    short a, b;
    if (GetNbSonsBase() == 0 || sscanf(ligne, "%hd %hd", &a, &b) != 2 || a < 0)
        return;
    int16_t n = GetNbSonsBase();
    // Below 20000 a line replaces one sound number; from 20000 up it applies to the whole set that
    // contains the first number.
    if (a < kPremierSonPercussion) {
        for (int16_t i = 0; i < n; i++)
            if (Sons()[i].numero == a)
                Sons()[i].remplacement = b;
        return;
    }
    int32_t set = (a - kPremierSonPercussion) / kSonsParSet;
    for (int16_t i = 0; i < n; i++) {
        int32_t num = Sons()[i].numero;
        if (num >= kPremierSonPercussion && (num - kPremierSonPercussion) / kSonsParSet == set)
            Sons()[i].remplacement = (int16_t)(num % kSonsParSet + b);
    }
}

// The replacement of sound n, or n itself when it has none.
static int32_t Remplacement(int32_t n, Boolean genre0Seul)
{
    int16_t nb = GetNbSonsBase();
    // A sound present in the list decides by itself, even when it has no replacement; the nearest
    // lower sound is consulted only when the number is absent.
    for (int16_t i = 0; i < nb; i++)
        if (Sons()[i].numero == n && (!genre0Seul || Sons()[i].genre == kGenreSon))
            return Sons()[i].remplacement >= 0 ? Sons()[i].remplacement : n;
    int16_t dessous = -1;
    // This needs the sorted list. If 1250 is absent and 1200 below it is replaced by 1300, the
    // result is 1300, without adding the gap of 50.
    for (int16_t i = 0; i < nb && Sons()[i].numero < n; i++)
        if (!genre0Seul || Sons()[i].genre == kGenreSon)
            dessous = i;
    return dessous >= 0 && Sons()[dessous].remplacement >= 0 ? Sons()[dessous].remplacement : n;
}

void RemplaceSonsDocument(DocumentModele *document, Boolean genre0Seul, Boolean force)
{
    static const int32_t kGardes[] = {5201, 5210, 5220, 5230, 5240, 5250, 5260, 5270, 5271, 5272, 5273, 5274};
    // Nothing is changed when there is no replacement table or when the document's sound base code
    // is above 5.
    if (!document || !GetTableRemplacementsPresente() || (int16_t)document->natif.codeBaseSons > 5)
        return;
    for (int16_t p = 0; p < document->nbPartitions && document->listePartitions; p++) {
        PartitionHdl partition = document->listePartitions[p];
        if (!partition || !*partition || !(*partition)->instruments)
            continue;
        for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
            Instrument *ins = &(*partition)->instruments[i];
            if (!ins->sonBase)
                continue;
            // The lookup uses the low 16 bits of the stored number.
            int32_t n = ins->numeroSon & 0xFFFF;
            // The sounds listed in kGardes keep their number unless the caller forces the
            // replacement.
            if (!force && std::find(std::begin(kGardes), std::end(kGardes), n) != std::end(kGardes))
                continue;
            // The result is not looked up again in this pass, but a second call would start from
            // the new numbers and could change them once more.
            ins->numeroSon = Remplacement(n, genre0Seul);
        }
    }
}
