// Sorting the jukebox list: one comparison per column kind, applied to
// the entry records in place (each record's mixer handle moves with it).
// The selected entry carries the sort mark through the sort and is
// selected again at its new row. Main thread only.
#include "BreJukeboxTri.h"

#include "BreCurseurs.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "TeloStrings.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

enum {
    kCurseurOccupe = 39,
    kCurseurNormal = 40,
    kGenreNom = 1,
    kGenreDossier = 2,
    kGenreCategorie = 3,
    kGenreSequence = 18,
    kGenreDernier = 21,
    kFinCategorie = 255,
    kNiveauxCategorie = 4
};

const char *NomAfficheEntree(const EntreeJukebox *entree)
{
    return entree->itemIndex != 0 ? entree->itemTitle : entree->fileName;
}

template <typename T> static int CompareValeurs(T a, T b) { return a < b ? -1 : a > b ? 1 : 0; }

static int CompareNom(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return (int)stricmpmixed(NomAfficheEntree(a), NomAfficheEntree(b));
}

static int CompareDossier(const EntreeJukebox *a, const EntreeJukebox *b)
{
    const int c = strcasecmp(a->relativeFolder, b->relativeFolder);
    return c ? c : CompareNom(a, b);
}

// The four bytes of the first category are the positions of its levels in
// the category tree, first level first, 255 ending the path; no category
// at all (all ones) comes after every entry that has one.
static int CompareCategorie(const EntreeJukebox *a, const EntreeJukebox *b)
{
    const uint32_t va = a->categories[0], vb = b->categories[0];
    if (va == vb)
        return 0;
    if (va == 0xFFFFFFFFu)
        return 1;
    if (vb == 0xFFFFFFFFu)
        return -1;
    uint8_t oa[kNiveauxCategorie], ob[kNiveauxCategorie];
    memcpy(oa, &a->categories[0], sizeof oa);
    memcpy(ob, &b->categories[0], sizeof ob);
    for (int n = 0; n < kNiveauxCategorie; n++) {
        const Boolean finA = oa[n] == kFinCategorie, finB = ob[n] == kFinCategorie;
        if (finB && !finA)
            return 1;
        if (finA && !finB)
            return -1;
        if (!finA && oa[n] != ob[n])
            return oa[n] < ob[n] ? -1 : 1;
    }
    return 0;
}

static int CompareDate(const EntreeJukebox *a, const EntreeJukebox *b) { return CompareValeurs(a->infoDate, b->infoDate); }
static int CompareParoles(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return CompareValeurs(a->hasLyrics != 0, b->hasLyrics != 0);
}
static int CompareDuree(const EntreeJukebox *a, const EntreeJukebox *b) { return CompareValeurs(a->duration, b->duration); }
static int ComparePage(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->webPage, b->webPage); }
static int CompareMail(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->email, b->email); }
static int CompareTaille(const EntreeJukebox *a, const EntreeJukebox *b) { return CompareValeurs(a->fileSize, b->fileSize); }
static int CompareTitre(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->title, b->title); }
static int CompareAuteur(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->author, b->author); }
static int CompareCommentaire(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return strcasecmp(a->comment, b->comment);
}
static int CompareTravail(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return CompareValeurs((uint32_t)a->workTime, (uint32_t)b->workTime);
}
static int CompareProtege(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return CompareValeurs(a->protected_ != 0, b->protected_ != 0);
}
// Most marks first (kind descending), then the fewer of them.
static int CompareMarques(const EntreeJukebox *a, const EntreeJukebox *b)
{
    const int c = CompareValeurs(b->markKind, a->markKind);
    return c ? c : CompareValeurs(a->markCount, b->markCount);
}
static int CompareEdition(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return CompareValeurs(a->soundBaseEdition, b->soundBaseEdition);
}
static int CompareNote(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->note, b->note); }
static const char *Extension(const char *nom)
{
    const char *point = strrchr(nom, '.');
    return point ? point + 1 : "";
}
static int CompareExtension(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return strcasecmp(Extension(a->fileName), Extension(b->fileName));
}
static int CompareVersion(const EntreeJukebox *a, const EntreeJukebox *b)
{
    return CompareValeurs((uint16_t)a->docVersion, (uint16_t)b->docVersion);
}
static int CompareAlbum(const EntreeJukebox *a, const EntreeJukebox *b) { return strcasecmp(a->album, b->album); }

// Kind by kind; null where the kind does not sort.
static const ComparaisonJukebox kComparaisons[kGenreDernier + 1] = {
    nullptr,        CompareNom,     CompareDossier,     CompareCategorie, CompareDate,    CompareParoles,
    CompareDuree,   ComparePage,    CompareMail,        CompareTaille,    CompareTitre,   CompareAuteur,
    CompareCommentaire, CompareTravail, CompareProtege, CompareMarques,   CompareEdition, CompareNote,
    nullptr,        CompareExtension, CompareVersion,   CompareAlbum};

ComparaisonJukebox GetComparaisonJukebox(int16_t genre)
{
    return genre >= 0 && genre <= kGenreDernier ? kComparaisons[genre] : nullptr;
}

Boolean EstGenreTriable(int16_t genre) { return GetComparaisonJukebox(genre) != nullptr; }

// The texts of a record, in the order they lie in it.
struct ChampTexte {
    size_t debut, taille;
};
#define TEXTE_ENTREE(champ) {offsetof(EntreeJukebox, champ), sizeof(EntreeJukebox::champ)}
static const ChampTexte kTextesEntree[] = {
    TEXTE_ENTREE(folder),  TEXTE_ENTREE(fileName), TEXTE_ENTREE(relativeFolder), TEXTE_ENTREE(note),
    TEXTE_ENTREE(barSequence), TEXTE_ENTREE(title), TEXTE_ENTREE(author), TEXTE_ENTREE(comment),
    TEXTE_ENTREE(webPage), TEXTE_ENTREE(email),    TEXTE_ENTREE(album),          TEXTE_ENTREE(itemTitle)};
#undef TEXTE_ENTREE

enum { kNbTextesEntree = sizeof kTextesEntree / sizeof kTextesEntree[0] };

// The bytes a text uses: up to and with its terminator, the whole room
// when it has none.
static size_t UtiliseTexte(const char *texte, size_t taille)
{
    const size_t n = strnlen(texte, taille);
    return n < taille ? n + 1 : taille;
}

// Asks for the lines of a record that the passes below read, a few
// records ahead: the texts lie some 800 bytes apart, too far for the
// processor to see a stream in them.
enum { kAvance = 4 };
static void PrechargeEntree(const char *entree)
{
    for (const ChampTexte &c : kTextesEntree)
        __builtin_prefetch(entree + c.debut);
}

// The sort orders the rows, then puts each record in its place. A record
// is some 5 KB, nearly all of it its texts' room, and the records of a
// long list lie far apart: one pass in their order packs them (the fields
// that are no text whole, each text as far as it uses), and one pass in
// the new order unpacks each into its row, clearing what the text it
// replaces used past its own. A record whose texts are clear past their
// ends, as every new one is, thus arrives byte for byte; in any other,
// what lies past a terminator is no part of the entry.
static void PermuteEntrees(ListeJukebox *liste, const std::vector<uint16_t> &source)
{
    const size_t n = source.size();
    const size_t taille = sizeof(EntreeJukebox);
    char *e = *liste->entries;
    std::vector<char> paquets;
    paquets.reserve(n * 128);
    std::vector<size_t> debuts(n);
    std::vector<uint16_t> utilises(n * kNbTextesEntree);
    for (size_t k = 0; k < n; k++) {
        if (k + kAvance < n)
            PrechargeEntree(e + (k + kAvance) * taille);
        debuts[k] = paquets.size();
        const char *r = e + k * taille;
        size_t p = 0;
        for (size_t t = 0; t < kNbTextesEntree; t++) {
            const ChampTexte &c = kTextesEntree[t];
            const size_t u = UtiliseTexte(r + c.debut, c.taille);
            utilises[k * kNbTextesEntree + t] = (uint16_t)u;
            paquets.insert(paquets.end(), r + p, r + c.debut + u);
            p = c.debut + c.taille;
        }
        paquets.insert(paquets.end(), r + p, r + taille);
    }
    for (size_t i = 0; i < n; i++) {
        if (i + kAvance < n)
            PrechargeEntree(e + (i + kAvance) * taille);
        const size_t k = source[i];
        if (k == i)
            continue;
        char *r = e + i * taille;
        const char *q = paquets.data() + debuts[k];
        size_t p = 0;
        for (size_t t = 0; t < kNbTextesEntree; t++) {
            const ChampTexte &c = kTextesEntree[t];
            const size_t u = utilises[k * kNbTextesEntree + t], avant = utilises[i * kNbTextesEntree + t];
            const size_t longueur = c.debut - p + u;
            memcpy(r + p, q, longueur);
            q += longueur;
            if (avant > u)
                memset(r + c.debut + u, 0, avant - u);
            p = c.debut + c.taille;
        }
        memcpy(r + p, q, taille - p);
    }
}

// A name as the units of its natural order, as stricmpmixed reads them: a
// run of digits as its number (at most 0x7FFFFFFF), any other byte as its
// folded code; each unit carries in its two low bits what follows it, on
// which the comparison decides once the units before are equal.
enum { kSuiteAutre = 0, kSuitePoint = 1, kSuiteFin = 2 };

static void AjouteUnites(const char *nom, const uint8_t *plie, std::vector<uint64_t> &unites)
{
    const char *p = nom;
    while (*p) {
        int64_t v;
        if (*p >= '0' && *p <= '9') {
            v = 0;
            while (*p >= '0' && *p <= '9') {
                if (v < 0x7FFFFFFF)
                    v = v * 10 + (*p - '0');
                p++;
            }
            if (v > 0x7FFFFFFF)
                v = 0x7FFFFFFF;
        } else {
            v = plie[(uint8_t)*p++];
        }
        const uint64_t suite = !*p ? kSuiteFin : *p == '.' ? kSuitePoint : kSuiteAutre;
        unites.push_back((uint64_t)v << 2 | suite);
    }
}

// stricmpmixed on two names' units (null: the empty name).
static int CompareUnites(const uint64_t *a, const uint64_t *b)
{
    if (!a || !b)
        return a ? 1 : b ? -1 : 0;
    size_t i = 0;
    while (a[i] == b[i] && (a[i] & 3) == kSuiteAutre)
        i++;
    const uint64_t va = a[i] >> 2, vb = b[i] >> 2;
    if (va != vb)
        return va < vb ? -1 : 1;
    const uint64_t sa = a[i] & 3, sb = b[i] & 3;
    if (sa == kSuiteFin)
        return sb == kSuitePoint ? 1 : 0;
    return sa == kSuitePoint ? -1 : sb == kSuitePoint ? 1 : 0;
}

// The rows in their sorted order. The comparisons are no strict order
// ("a.mid" and "a.kar" each come before the other by name, and a name and
// its continuation without a "." are equal), so the sort is one that
// stays inside the rows whatever they answer: a merge sort. The name sort
// reads every name many times: each is turned into its units once first.
static std::vector<uint16_t> OrdreTrie(const EntreeJukebox *e, int16_t count, int16_t genre,
                                       ComparaisonJukebox comparaison, uint8_t sens)
{
    std::vector<uint16_t> ordre((size_t)count);
    if (genre == kGenreNom) {
        static uint8_t plie[256];
        static bool plieFait = false;
        if (!plieFait) {
            for (int c = 0; c < 256; c++)
                plie[c] = (uint8_t)upcase((char)c);
            plieFait = true;
        }
        std::vector<uint64_t> unites;
        unites.reserve((size_t)count * 32);
        std::vector<size_t> debuts((size_t)count + 1);
        for (int16_t i = 0; i < count; i++) {
            debuts[(size_t)i] = unites.size();
            AjouteUnites(NomAfficheEntree(&e[i]), plie, unites);
        }
        debuts[(size_t)count] = unites.size();
        struct Nom {
            const uint64_t *unites;
            uint16_t ligne;
        };
        std::vector<Nom> noms((size_t)count);
        for (int16_t i = 0; i < count; i++) {
            const bool vide = debuts[(size_t)i] == debuts[(size_t)i + 1];
            noms[(size_t)i] = {vide ? nullptr : unites.data() + debuts[(size_t)i], (uint16_t)i};
        }
        if (sens)
            std::stable_sort(noms.begin(), noms.end(),
                             [](const Nom &a, const Nom &b) { return CompareUnites(a.unites, b.unites) < 0; });
        else
            std::stable_sort(noms.begin(), noms.end(),
                             [](const Nom &a, const Nom &b) { return CompareUnites(b.unites, a.unites) < 0; });
        for (size_t i = 0; i < noms.size(); i++)
            ordre[i] = noms[i].ligne;
        return ordre;
    }
    for (int16_t i = 0; i < count; i++)
        ordre[(size_t)i] = (uint16_t)i;
    if (sens)
        std::stable_sort(ordre.begin(), ordre.end(),
                         [e, comparaison](uint16_t a, uint16_t b) { return comparaison(&e[a], &e[b]) < 0; });
    else
        std::stable_sort(ordre.begin(), ordre.end(),
                         [e, comparaison](uint16_t a, uint16_t b) { return comparaison(&e[b], &e[a]) < 0; });
    return ordre;
}

void TrieJukebox(int16_t genre, uint8_t sens)
{
    ListeJukebox *liste = GetListeJukebox();
    const ComparaisonJukebox comparaison = GetComparaisonJukebox(genre);
    MarqueSelectionTri(liste, GetLigneSelectionneeJukebox());
    if (comparaison && liste->entries && liste->count > 1) {
        // Entries that compare equal may come out in any order.
        PermuteEntrees(liste, OrdreTrie((const EntreeJukebox *)*liste->entries, liste->count, genre, comparaison, sens));
    }
    const int16_t marquee = SelectionneMarque(liste);
    SelectionneLigne(marquee < 0 ? 0 : marquee);
    RedessineListeJukebox();
}

Boolean TrieJukeboxSi(int16_t genre, uint8_t sens)
{
    if (genre >= 0)
        TrieJukebox(genre, sens);
    return true;
}

void TrieSelonColonne(void)
{
    SetCurseur(kCurseurOccupe);
    ListeJukebox *liste = GetListeJukebox();
    if (EstGenreTriable(liste->sortKind))
        TrieJukebox(liste->sortKind, liste->sortDirection);
    MarqueJukeboxModifie(true);
    SetCurseur(kCurseurNormal);
}
