// The online score browser's result list (see the header).
#include "BreVantrelResultats.h"

#include "BreVantrelReglages.h"
#include "Memory.h"
#include "OffscreenWorlds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

namespace {

// Holds the browser's result rows as one relocatable block of back-to-back records, so the row
// count is never stored but worked out from the block's size. Each record owns its texts, matches
// and preview, and these go before the block itself when the list is released. Sorting reorders
// the records inside the block, and adding a converted score shifts them up by one. A record
// pointer is therefore good only until the next sort, addition or release. The cell functions only
// read a record and turn its values into text, star counts or icon numbers.
Handle sListe;

const char *Texte(Ptr p) { return p ? (const char *)p : ""; }

// Compares instead of subtracting, so values far apart in a 32-bit field cannot overflow and flip
// the order.
template <typename T> int Compare(T a, T b) { return a < b ? -1 : a > b ? 1 : 0; }

// Compares by kind, ascending.
int Cle(const ResultatVantrel *a, const ResultatVantrel *b, int32_t genre)
{
    switch (genre) {
    case 0: return Compare(a->fileKind, b->fileKind);
    case 1: return Compare(a->relevance, b->relevance);
    case 2: {
        // An untitled row sorts by its file name, the text its title cell shows, instead of
        // gathering with the other untitled rows as an empty string would.
        const char *ta = a->title && a->title[0] ? (const char *)a->title : Texte(a->fileName);
        const char *tb = b->title && b->title[0] ? (const char *)b->title : Texte(b->fileName);
        return strcasecmp(ta, tb);
    }
    case 3: return strcasecmp(Texte(a->fileAddress), Texte(b->fileAddress));
    case 4: return Compare(a->date, b->date);
    case 5: return Compare(a->duration, b->duration);
    case 6: return Compare(a->size, b->size);
    case 7: return Compare(a->rating1000, b->rating1000);
    default: return Compare(a->rating10, b->rating10);
    }
}

// qsort hands its comparison no context, so TrieResultats leaves the column kind and the direction
// here just before it sorts.
int32_t sGenreTri;
bool sDescendant;

int CompareResultats(const void *a, const void *b)
{
    const int c = Cle((const ResultatVantrel *)a, (const ResultatVantrel *)b, sGenreTri);
    return sDescendant ? -c : c;
}

// Gives an independent copy, terminator included. Null comes back both for a null source and for a
// failed allocation, so a row can lose a text without being refused.
Ptr CopieTexte(Ptr p, OSType tag)
{
    if (!p)
        return nullptr;
    const size_t n = strlen((const char *)p) + 1;
    Ptr c = NewPtrMem((Size)n, tag);
    if (c)
        memcpy(c, p, n);
    return c;
}

} // namespace

Handle GetListeResultats(void) { return sListe; }
// Replaces the handle without freeing the list held before, which stays for the caller to release.
void SetListeResultats(Handle liste) { sListe = liste; }

int32_t GetNbResultats(void)
{
    return sListe ? (int32_t)(GetHandleSize(sListe) / (Size)sizeof(ResultatVantrel)) : 0;
}

ResultatVantrel *GetResultat(int32_t i)
{
    // With no list the count is 0, so the range test fails before the null handle would be
    // dereferenced.
    return i >= 0 && i < GetNbResultats() ? (ResultatVantrel *)*sListe + i : nullptr;
}

void LibereResultat(ResultatVantrel *r)
{
    if (!r)
        return;
    Ptr *textes[] = {&r->fileAddress, &r->pageAddress, &r->noticeAddress, &r->flags, &r->fileName, &r->title};
    for (Ptr *t : textes)
        if (*t) {
            DisposePtrMem(*t);
            *t = nullptr;
        }
    // kApercuEchoue is a mark and not a real world, so it must not reach DisposeGWorld; the field
    // is cleared in both cases.
    if (r->preview && r->preview != kApercuEchoue)
        DisposeGWorld(r->preview);
    r->preview = nullptr;
    if (r->matches) {
        const int32_t n = (int32_t)(GetHandleSize(r->matches) / (Size)sizeof(CorrespondanceMotif));
        for (int32_t i = 0; i < n; i++) {
            CorrespondanceMotif *m = (CorrespondanceMotif *)*r->matches + i;
            if (m->reserve)
                DisposePtrMem(m->reserve);
            if (m->incipit)
                DisposePtrMem(m->incipit);
        }
        DisposeHandleMem(r->matches);
        r->matches = nullptr;
    }
}

void LibereListeResultats(void)
{
    for (int32_t i = 0; i < GetNbResultats(); i++)
        LibereResultat(GetResultat(i));
    if (sListe)
        DisposeHandleMem(sListe);
    sListe = nullptr;
}

void TrieResultats(int32_t genre)
{
    if (genre < 0 || genre > 8 || !sListe)
        return;
    // Kinds whose first press shows the largest values first.
    const bool grandsDabord = genre == 1 || (genre >= 4 && genre <= 7);
    sGenreTri = genre;
    // A non-zero sensTri gives the kind its first-press order and zero the reverse. With sensTri
    // 1, dates (kind 4) run newest first and titles (kind 2) from A; with 0, both turn round.
    sDescendant = ReglagesVantrel.sensTri ? grandsDabord : !grandsDabord;
    qsort(*sListe, (size_t)GetNbResultats(), sizeof(ResultatVantrel), CompareResultats);
}

void AjouteResultatConverti(const ResultatVantrel *r)
{
    if (!r || r->marker != kMarqueurResultatConverti)
        return;
    if (!sListe) {
        sListe = NewHandleMem(0, kTagResultats);
        if (!sListe)
            return;
    }
    // The plain assignment brings over the numbers but also the caller's pointers. All of these
    // are replaced or cleared below, so that releasing the row never frees the caller's memory.
    ResultatVantrel copie = *r;
    copie.fileAddress = CopieTexte(r->fileAddress, TELO_FOURCC('d', 'a', 't', 'a'));
    copie.pageAddress = CopieTexte(r->pageAddress, TELO_FOURCC('d', 'a', 't', 'a'));
    copie.noticeAddress = CopieTexte(r->noticeAddress, TELO_FOURCC('d', 'a', 't', 'a'));
    copie.flags = CopieTexte(r->flags, TELO_FOURCC('d', 'a', 't', '2'));
    copie.fileName = CopieTexte(r->fileName, TELO_FOURCC('d', 'a', 't', 'a'));
    copie.title = CopieTexte(r->title, TELO_FOURCC('d', 'a', 't', 'a'));
    copie.matches = nullptr;
    copie.preview = nullptr;
    const int32_t n = GetNbResultats();
    if (!TeloAppendPtrToHandle(&copie, sListe, (Size)sizeof copie)) {
        LibereResultat(&copie);
        return;
    }
    // Taken after the append, since growing the handle may move its block. The n older records
    // then slide up over the appended slot: A, B, new becomes new, A, B.
    ResultatVantrel *t = (ResultatVantrel *)*sListe;
    memmove(t + 1, t, (size_t)n * sizeof *t);
    t[0] = copie;
    // With 25 rows already held, the oldest position, index 25, is released first and then cut
    // off; shrinking first would lose its pointers.
    if (n + 1 > kMaxResultatsConvertis) {
        for (int32_t i = kMaxResultatsConvertis; i < n + 1; i++)
            LibereResultat(&t[i]);
        RetailleHandle(sListe, (Size)(kMaxResultatsConvertis * sizeof(ResultatVantrel)));
    }
}

void EtoilesResultat(const ResultatVantrel *r, int32_t genre, int16_t *entieres, int16_t *cinquiemes)
{
    // The factors bring each scale to four stars: 100, 1000 and 10 all give 4.0. A relevance of 68
    // gives 2.72, so 2 whole stars and 3 fifths.
    double v = 0;
    if (r) {
        if (genre == 1)
            v = r->relevance * 0.04;
        else if (genre == 7)
            v = r->rating1000 * 0.004;
        else if (genre == 8)
            v = (int16_t)r->rating10 * 0.4;
    }
    if (v > 4.0)
        v = 4.0;
    if (v < 0)
        v = 0;
    const int16_t e = (int16_t)v;
    int16_t c = (int16_t)((v - e) * 5);
    if (c < 1 || c > 4)
        c = 0;
    if (entieres)
        *entieres = e;
    if (cinquiemes)
        *cinquiemes = c;
}

int16_t IconeGenreFichier(int32_t genre)
{
    switch (genre) {
    case 1: return 9013;
    case 5: return 9001;
    case 6: return 9012;
    case 9: return 9007;
    case 10: return 9006;
    case 19: return 9008;
    case 26: return 9010;
    case 1000: return 9005;
    case 1001: return 9002;
    case 1002: return 9003;
    case 1003: return 9009;
    case 1004: return 9004;
    case 1005: return 9011;
    default: return 0;
    }
}

std::string TexteTailleResultat(int32_t taille, int16_t langue)
{
    // The shifts round down, so 1536 shows as 1Ko or 1Kb. Below 1024 the French text adds a unit
    // and the other has none.
    char t[32];
    const bool fr = langue == 0;
    if (taille < 1024)
        snprintf(t, sizeof t, fr ? "%do" : "%d", (int)taille);
    else if (taille < 1048576)
        snprintf(t, sizeof t, fr ? "%ldKo" : "%ldKb", (long)(taille >> 10));
    else
        snprintf(t, sizeof t, fr ? "%ldMo" : "%ldMb", (long)(taille >> 20));
    return t;
}

std::string TexteDureeResultat(int16_t duree)
{
    if (duree < 0)
        return "";
    char t[16];
    // Minutes are not carried into hours: 3725 seconds give 62:05.
    snprintf(t, sizeof t, "%02d:%02d", duree / 60, duree % 60);
    return t;
}

std::string TexteTitreResultat(const ResultatVantrel *r)
{
    if (!r)
        return "";
    if (r->title && r->title[0])
        return std::string((const char *)r->title) + " (" + Texte(r->fileName) + ")";
    return Texte(r->fileName);
}

std::string TexteSiteResultat(const ResultatVantrel *r)
{
    const char *a = r ? Texte(r->fileAddress) : "";
    // Keeps what precedes the first slash; an address without one is returned whole.
    const char *barre = strchr(a, '/');
    return barre ? std::string(a, (size_t)(barre - a)) : std::string(a);
}

std::string TexteDateResultat(int32_t date, int16_t langue)
{
    const time_t t = (time_t)date;
    struct tm tm;
    // A negative date gives an empty text, while 0 is still shown as a date. The time is local,
    // day first for langue 0 and month first otherwise.
    if (date < 0 || !localtime_r(&t, &tm))
        return "";
    char s[64];
    if (langue == 0)
        snprintf(s, sizeof s, "%d/%d/%d %d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    else
        snprintf(s, sizeof s, "%d/%d/%d %d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    return s;
}
