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

// The sort orders pointers to the records, then moves each record once to
// its place (following the permutation's cycles): a record is some 7 KB,
// and moving records inside the sort would move each of them many times.
static void PermuteEntrees(EntreeJukebox *e, std::vector<const EntreeJukebox *> &ordre)
{
    const size_t n = ordre.size();
    std::vector<size_t> source(n);
    for (size_t i = 0; i < n; i++)
        source[i] = (size_t)(ordre[i] - e);
    std::vector<uint8_t> place(n, 0);
    EntreeJukebox attente;
    for (size_t debut = 0; debut < n; debut++) {
        if (place[debut] || source[debut] == debut) {
            place[debut] = 1;
            continue;
        }
        // Position debut takes the record of source[debut], which takes
        // that of its own source, until the cycle comes back to debut.
        attente = e[debut];
        size_t i = debut;
        for (;;) {
            place[i] = 1;
            const size_t j = source[i];
            if (j == debut) {
                e[i] = attente;
                break;
            }
            e[i] = e[j];
            i = j;
        }
    }
}

void TrieJukebox(int16_t genre, uint8_t sens)
{
    ListeJukebox *liste = GetListeJukebox();
    const ComparaisonJukebox comparaison = GetComparaisonJukebox(genre);
    MarqueSelectionTri(liste, GetLigneSelectionneeJukebox());
    if (comparaison && liste->entries && liste->count > 1) {
        EntreeJukebox *e = (EntreeJukebox *)*liste->entries;
        std::vector<const EntreeJukebox *> ordre((size_t)liste->count);
        for (int16_t i = 0; i < liste->count; i++)
            ordre[(size_t)i] = &e[i];
        // Entries that compare equal may come out in any order.
        if (sens)
            std::sort(ordre.begin(), ordre.end(),
                      [comparaison](const EntreeJukebox *a, const EntreeJukebox *b) { return comparaison(a, b) < 0; });
        else
            std::sort(ordre.begin(), ordre.end(),
                      [comparaison](const EntreeJukebox *a, const EntreeJukebox *b) { return comparaison(b, a) < 0; });
        PermuteEntrees(e, ordre);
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
