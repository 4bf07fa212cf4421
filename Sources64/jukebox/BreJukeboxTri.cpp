// Sorting the jukebox list: one comparison per column kind, applied to
// the entry records in place (each record's mixer handle moves with it). The selected entry carries the sort mark through the sort and
// is selected again at its new row. Main thread only.
#include "BreJukeboxTri.h"

#include "BreCurseurs.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "TeloStrings.h"

#include <algorithm>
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

// The sort orders the rows, then moves each record once to its place
// (following the permutation's cycles): a record is some 5 KB, and moving
// records inside the sort would move each of them many times.
static void PermuteEntrees(ListeJukebox *liste, const std::vector<uint16_t> &source)
{
    const size_t n = source.size();
    const size_t taille = sizeof(EntreeJukebox);
    char *e = *liste->entries;
    std::vector<uint8_t> place(n, 0);
    std::vector<char> attente(taille);
    for (size_t debut = 0; debut < n; debut++) {
        if (place[debut] || source[debut] == debut) {
            place[debut] = 1;
            continue;
        }
        // Position debut takes the record of source[debut], which takes
        // that of its own source, until the cycle comes back to debut.
        memcpy(attente.data(), e + debut * taille, taille);
        size_t i = debut;
        for (;;) {
            place[i] = 1;
            const size_t j = source[i];
            if (j == debut) {
                memcpy(e + i * taille, attente.data(), taille);
                break;
            }
            memcpy(e + i * taille, e + j * taille, taille);
            i = j;
        }
    }
}

// The rows in their sorted order. The names, which the name sort reads
// many times each, are gathered first, so that the comparisons read them
// from one array instead of from two places of every record.
static std::vector<uint16_t> OrdreTrie(const EntreeJukebox *e, int16_t count, int16_t genre,
                                       ComparaisonJukebox comparaison, uint8_t sens)
{
    std::vector<uint16_t> ordre((size_t)count);
    if (genre == kGenreNom) {
        struct Nom {
            const char *texte;
            uint16_t ligne;
        };
        std::vector<Nom> noms((size_t)count);
        for (int16_t i = 0; i < count; i++)
            noms[(size_t)i] = {NomAfficheEntree(&e[i]), (uint16_t)i};
        if (sens)
            std::sort(noms.begin(), noms.end(),
                      [](const Nom &a, const Nom &b) { return stricmpmixed(a.texte, b.texte) < 0; });
        else
            std::sort(noms.begin(), noms.end(),
                      [](const Nom &a, const Nom &b) { return stricmpmixed(b.texte, a.texte) < 0; });
        for (size_t i = 0; i < noms.size(); i++)
            ordre[i] = noms[i].ligne;
        return ordre;
    }
    for (int16_t i = 0; i < count; i++)
        ordre[(size_t)i] = (uint16_t)i;
    if (sens)
        std::sort(ordre.begin(), ordre.end(),
                  [e, comparaison](uint16_t a, uint16_t b) { return comparaison(&e[a], &e[b]) < 0; });
    else
        std::sort(ordre.begin(), ordre.end(),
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
