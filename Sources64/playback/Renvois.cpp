// Jump and repeat marks: templates, the sorted table, insertion and removal
// with the bar-line space they reserve, lookups and text placeholders.
#include "Renvois.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "VuePartition.h"

#include <string.h>

#include <algorithm>
#include <vector>

// Keeps a score's jump and repeat marks in one handle of records, sorted by bar and then by
// category within the bar. PlaceRenvoi copies a template into the table or adds to the mark
// already there, numbers it, puts it in order and reserves room for its bar line; InsereRenvoi
// turns a time into a bar and a side first. Between DebutPoseRenvois and FinPoseRenvois a table
// found in order is searched by halves and the closing update is put off to the end. Sorting and
// removal shift entries, so an index or pointer held across them may point to another mark.
static const OSType kTagRenvois = TELO_FOURCC('T', '0', '9', '8');

// Opening space a mark at the start of a bar keeps after the bar's header.
static const int32_t kEspaceOuverture = 16;

static Renvoi Modele(int32_t position, int32_t style, int32_t genre, const char *texte, int16_t cible,
                     int32_t armement, int32_t condition, int16_t nombre, int16_t decalageV = 0)
{
    Renvoi r = {};
    r.position = position;
    r.styleBarre = style;
    // The record starts zeroed and one byte is held back, so the text stays terminated even when
    // cut.
    strncpy(r.texte, texte, kTailleTexteRenvoi - 1);
    r.style.police = 20;
    r.style.face = 2;
    r.style.taille = 12;
    r.decalageV = decalageV;
    r.genre = genre;
    r.cible = cible;
    r.armement = armement;
    r.condition = condition;
    r.nombre = nombre;
    return r;
}

// The row number is the template number callers pass. PlaceRenvoi tests for rows 5 to 8, the plain
// bar-line styles, by number, so rows cannot be reordered or inserted before them without changing
// it.
static const Renvoi kModeles[kNbModelesRenvoi] = {
    Modele(0, 0, kRenvoiAucun, "", 0, 0, 0, 0),
    Modele(0, 5, kRenvoiDepart, "", 0, 0, 0, 0),
    Modele(3, 7, kRenvoiBarreFinale, "", 0, 0, 0, 0),
    Modele(1, 6, kRenvoiDebutReprise, "", 0, 0, 0, 0),
    Modele(3, 8, kRenvoiFinReprise, "", 0, 0, 1, 1),
    Modele(0, 1, kRenvoiAucun, "", 0, 0, 0, 0),
    Modele(1, 3, kRenvoiAucun, "", 0, 0, 0, 0),
    Modele(1, 4, kRenvoiAucun, "", 0, 0, 0, 0),
    Modele(1, 2, kRenvoiAucun, "", 0, 0, 0, 0),
    Modele(1, 0, kRenvoiDebutVolta, "$[$#", 0, 0, 3, 0),
    Modele(3, 0, kRenvoiFinVolta, "$]", 0, 0, 0, 0, -2),
    Modele(2, 0, kRenvoiSegno, "$S", -1, 0, 0, 0),
    Modele(2, 0, kRenvoiCoda, "$C", -1, 0, 0, 0),
    Modele(3, 0, kRenvoiFine, "Fine", 0, 0, 4, 0),
    Modele(3, 0, kRenvoiToCoda, "Da $C", 0, 0, 4, 0),
    Modele(3, 0, kRenvoiDaCapo, "Da Capo", 0, 0, 1, 0),
    Modele(3, 0, kRenvoiDalSegno, "Dal Segno $S", 0, 0, 1, 0),
    Modele(3, 0, kRenvoiDaCapo, "Da Capo Al Fine", 0, 2, 1, 0),
    Modele(3, 0, kRenvoiDalSegno, "Dal Segno $S Al Fine", 0, 2, 1, 0),
    Modele(3, 0, kRenvoiDaCapo, "Da Capo Al Coda $C", 0, 1, 1, 0),
    Modele(3, 0, kRenvoiDalSegno, "Dal Segno $S Al Coda $C", 0, 1, 1, 0),
    Modele(1, 9, kRenvoiAucun, "", 0, 0, 0, 0),
};

// The pointer is into the shared constant table; callers copy the record before changing it.
const Renvoi *GetModeleRenvoi(int16_t n) { return n >= 0 && n < kNbModelesRenvoi ? &kModeles[n] : nullptr; }

// A run of placements (an import): the score whose marks are placed, whether
// its table was found in order when the run began (placements keep it so),
// and whether a placement is waiting for the end of the change.
static struct {
    PartitionHdl partition;
    Boolean trie;
    Boolean enAttente;
} sSerie = {nullptr, false, false};

int16_t GetNbRenvois(PartitionHdl partition)
{
    if (!partition || !(*partition)->renvois)
        return 0;
    // The handle usually has more room than marks, so its size gives only an upper limit; the
    // stored count is held between 0 and that limit.
    const Size place = GetTailleHandle((*partition)->renvois) / (Size)sizeof(Renvoi);
    const int16_t n = (*partition)->nbRenvois;
    return (int16_t)(n < 0 ? 0 : n < place ? n : place);
}

Renvoi *GetRenvoi(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= GetNbRenvois(partition))
        return nullptr;
    // This points into the handle's block: resizing the table may move it, and sorting puts
    // another mark behind the same address.
    return &((Renvoi *)*(*partition)->renvois)[i];
}

// Appends a zeroed record at the end, whatever the order, and returns its index, or -1 when the
// table is full or memory is short. Filling the record and sorting it in are left to the caller.
int16_t NouveauRenvoi(PartitionHdl partition)
{
    if (!partition)
        return -1;
    if (!(*partition)->renvois) {
        Handle h = NewHandleMem(0, kTagRenvois);
        if (!h)
            return -1;
        (*partition)->renvois = h;
        (*partition)->nbRenvois = 0;
    }
    const int16_t n = GetNbRenvois(partition);
    // Indices and the count are 16-bit, so the table stops at 32767 marks.
    if (n >= 32767)
        return -1;
    // The table grows by half its size at a time, so that an import
    // placing thousands of marks copies it a few times only; the count
    // says how much of it is used.
    Handle h = (*partition)->renvois;
    const Size place = GetTailleHandle(h) / (Size)sizeof(Renvoi);
    if (place <= n) {
        // An empty table gets room for 16 marks, one of 20 grows to 36 and one of 100 to 150.
        const Size voulue = std::min<Size>(32767, std::max<Size>(n + 16, n + n / 2));
        RetailleHandle(h, voulue * (Size)sizeof(Renvoi));
        // Success is read from the handle's size. If the larger block was refused, room for just
        // one more mark is tried before giving up.
        if (GetTailleHandle(h) < (Size)(n + 1) * (Size)sizeof(Renvoi)) {
            RetailleHandle(h, (Size)(n + 1) * (Size)sizeof(Renvoi));
            if (GetTailleHandle(h) < (Size)(n + 1) * (Size)sizeof(Renvoi))
                return -1;
        }
    }
    // Bytes gained by a resize are not known to be zero, so the slot is cleared before use.
    memset(&((Renvoi *)*h)[n], 0, sizeof(Renvoi));
    (*partition)->nbRenvois = (int16_t)(n + 1);
    return n;
}

int16_t GetCategorieRenvoi(const Renvoi *r)
{
    if (r->styleBarre != 0)
        return r->position == kRenvoiFinMesure ? 5 : 0;
    switch (r->genre) {
    case kRenvoiAucun:
        // A record with neither bar line nor genre sorts ahead of everything else in its bar.
        return -1;
    case kRenvoiDebutVolta:
        return 1;
    case kRenvoiFinVolta:
        return 4;
    default:
        return r->position == kRenvoiFinMesure ? 3 : 2;
    }
}

static Boolean AvantRenvoi(const Renvoi &a, const Renvoi &b)
{
    if (a.mesure != b.mesure)
        return a.mesure < b.mesure;
    // Marks of the same bar and category come before each other in neither direction, which lets
    // the sorts keep their existing order.
    return GetCategorieRenvoi(&a) < GetCategorieRenvoi(&b);
}

// Bubble sort that follows one entry: index goes in as its place before and comes back as its
// place after. An index of -1 matches no entry and comes back unchanged; without a table the
// result is -1.
int16_t TrieRenvois(PartitionHdl partition, int16_t index)
{
    if (!partition || !(*partition)->renvois)
        return -1;
    const int16_t n = GetNbRenvois(partition);
    Renvoi *t = (Renvoi *)*(*partition)->renvois;
    for (Boolean echange = true; echange;) {
        echange = false;
        for (int16_t i = 0; i + 1 < n; i++) {
            // Only a strict inversion is swapped, so equal marks stay in order and the loop ends
            // once a pass changes nothing.
            if (!AvantRenvoi(t[i + 1], t[i]))
                continue;
            const Renvoi x = t[i];
            t[i] = t[i + 1];
            t[i + 1] = x;
            if (index == i)
                index = (int16_t)(i + 1);
            else if (index == i + 1)
                index = i;
            echange = true;
        }
    }
    return index;
}

static Boolean EnOrdre(const Renvoi *t, int16_t n)
{
    // With fewer than two entries nothing is read, so a null table with a count of 0 is in order.
    for (int16_t i = 0; i + 1 < n; i++)
        if (AvantRenvoi(t[i + 1], t[i]))
            return false;
    return true;
}

// The stable sort of a table in order but for entry i: entry i moves to
// after the entries it does not come before that stood before it, and the
// others keep their order. Returns its new place.
static int16_t RangeRenvoi(Renvoi *t, int16_t n, int16_t i)
{
    const Renvoi x = t[i];
    // Its place among the others (the table without it): past those before
    // it, then past the equal ones that stood before it.
    int16_t lo = 0, hi = (int16_t)(n - 1);
    while (lo < hi) {
        const int16_t mid = (int16_t)((lo + hi) / 2);
        // The search runs over the table as if entry i were taken out, so positions from i on are
        // read one further along.
        const Renvoi &y = t[mid < i ? mid : mid + 1];
        if (AvantRenvoi(y, x))
            lo = (int16_t)(mid + 1);
        else
            hi = mid;
    }
    // Example with bars 1, 3, 5, 3 in one category and i = 3: the search gives 1, the loop passes
    // the equal bar 3 and stops at bar 5, and the entry lands at 2, behind its equal.
    int16_t place = lo;
    while (place < n - 1 && place < i && !AvantRenvoi(x, t[place]))
        place++;
    // The entries between the old and new places slide by one into the gap entry i leaves; x holds
    // its contents meanwhile.
    if (place < i)
        memmove(&t[place + 1], &t[place], (size_t)(i - place) * sizeof(Renvoi));
    else if (place > i)
        memmove(&t[i], &t[i + 1], (size_t)(place - i) * sizeof(Renvoi));
    t[place] = x;
    return place;
}

// The first entry of bar mesure and category categorie in a table in order.
static int16_t ChercheCategorieEnOrdre(const Renvoi *t, int16_t n, int16_t categorie, int16_t mesure)
{
    // Halving finds the first entry of the bar, then the few entries of that bar are tried in
    // turn. With n = 0 the table is not read, so it may be null.
    int16_t lo = 0, hi = n;
    while (lo < hi) {
        const int16_t mid = (int16_t)((lo + hi) / 2);
        if (t[mid].mesure < mesure)
            lo = (int16_t)(mid + 1);
        else
            hi = mid;
    }
    for (int16_t i = lo; i < n && t[i].mesure == mesure; i++)
        if (GetCategorieRenvoi(&t[i]) == categorie)
            return i;
    return -1;
}

void DebutPoseRenvois(PartitionHdl partition)
{
    // There is one run at a time: opening another replaces the one in progress, along with its
    // pending flag.
    sSerie.partition = partition;
    sSerie.trie = partition && EnOrdre((const Renvoi *)(GetNbRenvois(partition) ? *(*partition)->renvois : nullptr),
                                       GetNbRenvois(partition));
    sSerie.enAttente = false;
}

void FinPoseRenvois(PartitionHdl partition)
{
    if (!partition || sSerie.partition != partition)
        return;
    // The flag is copied and the run closed before the update starts, so whatever the update calls
    // no longer sees a run in progress.
    const Boolean attente = sSerie.enAttente;
    sSerie = {nullptr, false, false};
    // A run that placed nothing, or whose table was out of order at its start, has no update
    // waiting.
    if (attente)
        FinChangementPartition(partition, true);
}

// A run begun on an unsorted table gives false here, and its placements take the ordinary path
// with a full sort and update each.
static Boolean EnSerieTriee(PartitionHdl partition) { return sSerie.partition == partition && sSerie.trie; }

void RecalculeDerniereMesureRenvoi(PartitionHdl partition)
{
    if (!partition)
        return;
    // The whole table is scanned, so the result holds even before sorting; with no marks it is 0.
    int16_t m = 0;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++)
        if (GetRenvoi(partition, i)->mesure > m)
            m = GetRenvoi(partition, i)->mesure;
    (*partition)->derniereMesureRenvoi = (uint16_t)m;
}

// ---- Lookups ----

int16_t ChercheRenvoiCategorie(PartitionHdl partition, int16_t categorie, int16_t mesure)
{
    // A linear search that does not depend on the order, for use while the table may be unsorted.
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure == mesure && GetCategorieRenvoi(r) == categorie)
            return i;
    }
    return -1;
}

int16_t ChercheRenvoiGenre(PartitionHdl partition, int16_t depuis, int16_t mesure, int32_t genre, int16_t cible)
{
    // A negative depuis starts at the first mark, and a negative mesure or cible matches any. A
    // cible of 0 is a real value and must match.
    for (int16_t i = depuis < 0 ? 0 : depuis; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if ((mesure < 0 || r->mesure == mesure) && r->genre == genre && (cible < 0 || r->cible == cible))
            return i;
    }
    return -1;
}

// Numbers the bar line rather than the bar: the end of bar 4 and the start of bar 5 both give 5.
static int32_t BarreRenvoi(const Renvoi *r) { return r->mesure + (r->position == kRenvoiFinMesure ? 1 : 0); }

int16_t ChercheRenvoiMesure(PartitionHdl partition, int16_t depuis, int16_t barre)
{
    for (int16_t i = depuis < 0 ? 0 : depuis; i < GetNbRenvois(partition); i++)
        if (BarreRenvoi(GetRenvoi(partition, i)) == barre)
            return i;
    return -1;
}

int16_t ChercheBarreRenvoi(PartitionHdl partition, int16_t barre)
{
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (BarreRenvoi(r) == barre && r->styleBarre != 1)
            return i;
    }
    return -1;
}

int16_t ChercheRenvoiPosition(PartitionHdl partition, int16_t depuis, int16_t mesure, int16_t cote)
{
    if (cote < -1 || cote > 1)
        return -1;
    for (int16_t i = depuis < 0 ? 0 : depuis; i < GetNbRenvois(partition); i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure != mesure)
            continue;
        const Boolean fin = r->position == kRenvoiFinMesure;
        // A cote of -1 takes either side, 1 wants a mark at the end of the bar and 0 one that is
        // not.
        if (cote == -1 || (cote == 1) == fin)
            return i;
    }
    return -1;
}

// ---- Text placeholders ----

static void RetireMotif(char *texte, const char *motif)
{
    const size_t l = strlen(motif);
    // Each removal pulls the rest of the text down to p, terminator included, so the search
    // resumes at p itself and finds adjacent copies.
    for (char *p = strstr(texte, motif); p; p = strstr(p, motif))
        memmove(p, p + l, strlen(p + l) + 1);
}

// False, with the text unchanged, when the result would not fit.
static Boolean PrefixeTexte(char *texte, const char *prefixe)
{
    const size_t a = strlen(prefixe), b = strnlen(texte, kTailleTexteRenvoi - 1);
    // Equality is refused too, because the terminator needs a byte of its own.
    if (a + b >= kTailleTexteRenvoi)
        return false;
    // The old text moves first, as the prefix is then written over its former place; the
    // terminator is not moved and is set by hand.
    memmove(texte + a, texte, b);
    texte[a + b] = 0;
    memcpy(texte, prefixe, a);
    return true;
}

static Boolean AjouteTexte(char *texte, const char *suffixe)
{
    const size_t a = strnlen(texte, kTailleTexteRenvoi - 1), b = strlen(suffixe);
    if (a + b >= kTailleTexteRenvoi)
        return false;
    // The extra byte copies the suffix's terminator.
    memcpy(texte + a, suffixe, b + 1);
    return true;
}

// "$N" after every "$S"; nothing when the result would not fit.
static void NumeroteSegnos(char *texte)
{
    // The signs are counted first so that the text is changed completely or not at all; each one
    // adds two bytes.
    size_t n = 0;
    for (const char *p = strstr(texte, "$S"); p; p = strstr(p + 2, "$S"))
        n++;
    if (strlen(texte) + 2 * n >= kTailleTexteRenvoi)
        return;
    // Stepping by 4 passes the sign and the marker just inserted: "Dal Segno $S Al Fine" becomes
    // "Dal Segno $S$N Al Fine".
    for (char *p = strstr(texte, "$S"); p; p = strstr(p + 4, "$S")) {
        memmove(p + 4, p + 2, strlen(p + 2) + 1);
        p[2] = '$';
        p[3] = 'N';
    }
}

void SetNombrePassagesRenvoi(Renvoi *r, int16_t n)
{
    if (!r)
        return;
    // The text is terminated by force because the searches below run to the end of the string.
    r->texte[kTailleTexteRenvoi - 1] = 0;
    if (r->condition == 1) {
        r->nombre = n;
        if (r->genre == kRenvoiFinReprise && n <= 1)
            RetireMotif(r->texte, "$P");
        else if (!strstr(r->texte, "$P"))
            PrefixeTexte(r->texte, "x$P");
    } else if (r->condition == 2) {
        r->nombre = n;
        // Looking for the placeholder first keeps repeated calls from adding it twice. Conditions
        // other than 1 and 2 leave both the count and the text alone.
        if (!strstr(r->texte, "$P"))
            PrefixeTexte(r->texte, "$P$T,");
    }
}

void SetCibleRenvoi(Renvoi *r, int16_t n)
{
    if (!r)
        return;
    r->texte[kTailleTexteRenvoi - 1] = 0;
    r->cible = n;
    if (r->genre == kRenvoiAllerMesure) {
        // The marker goes in once, however often the target is changed; if there is no room the
        // target is set without it.
        if (!strstr(r->texte, "$N"))
            AjouteTexte(r->texte, "$N");
    } else if (r->genre >= kRenvoiDalSegno && r->genre <= kRenvoiCoda) {
        // Numbers below 1 are not shown, so the first sign, numbered 0, reads "$S" and the next
        // one "$S$N".
        if (n < 1)
            RetireMotif(r->texte, "$N");
        else if (strstr(r->texte, "$N"))
            return;
        else if (r->genre == kRenvoiDalSegno && strstr(r->texte, "$S"))
            NumeroteSegnos(r->texte);
        else
            AjouteTexte(r->texte, "$N");
    }
}

// ---- Placing and removing ----

// Space in layout units a bar-line style keeps at the edge of its bar.
static int32_t BesoinBarre(int32_t style)
{
    // ReserveEspaceBarreRenvoi and RendEspaceBarreRenvoi both take their amount from here, so what
    // is given back matches the need that was reserved.
    if (style == 6)
        return 16;
    return style == 5 || style == 7 || style == 8 ? 6 : 4;
}

void ReserveEspaceBarreRenvoi(PartitionHdl partition, int16_t mesure, int16_t index)
{
    // The index must be the one after sorting, or another mark's bar-line style decides the space.
    const Renvoi *r = GetRenvoi(partition, index);
    if (!r || r->styleBarre == 0)
        return;
    const int32_t besoin = BesoinBarre(r->styleBarre);
    if (r->position == kRenvoiFinMesure) {
        // Space is only raised: style 8 needs 6, so a gap of 4 is set to 6 and one of 10 stays.
        if (GetEspaceFinMesure(partition, mesure) < besoin)
            SetLongueurMesureResolution(partition, mesure, EchelleResolution(besoin));
    } else if (r->position == 0 || r->position == 1) {
        // The opening space after the header, whatever the header's width:
        // set outright, so that no layout runs for it.
        if (GetOptionsMesure(partition, mesure) < besoin)
            SetEspaceEnteteNotesMesure(partition, mesure, EchelleResolution(kEspaceOuverture));
    }
}

// Gives back the space a mark's bar line reserved.
static void RendEspaceBarreRenvoi(PartitionHdl partition, const Renvoi *r)
{
    if (r->styleBarre == 0)
        return;
    const int32_t besoin = BesoinBarre(r->styleBarre);
    if (r->position == kRenvoiFinMesure) {
        const int32_t espace = GetEspaceFinMesure(partition, r->mesure);
        // A gap of 10 at a style 8 line becomes 4. A gap smaller than the need is left alone,
        // which avoids a negative value.
        if (espace >= besoin)
            SetLongueurMesureResolution(partition, r->mesure, EchelleResolution(espace - besoin));
    } else if (r->position == 0 || r->position == 1) {
        const int32_t espace = GetOptionsMesure(partition, r->mesure);
        if (espace >= besoin) {
            const int32_t reste = espace - besoin;
            // The opening space does not drop below 16: with 20 there and a style 6 line needing
            // 16, the 4 left over are raised to 16.
            SetOptionsMesure(partition, r->mesure, EchelleResolution(reste > kEspaceOuverture ? reste : kEspaceOuverture));
        }
    }
}

// Removes one mark and refreshes the last marked bar. The change is not announced here;
// InsereRenvoi calls FinChangementPartition itself afterwards. With ajuste false the bar keeps the
// space the line reserved.
void SupprimeRenvoi(PartitionHdl partition, int16_t index, Boolean ajuste)
{
    const Renvoi *r = GetRenvoi(partition, index);
    if (!r)
        return;
    if (ajuste) {
        // The mark is copied out of the handle so that the space calls do not work from a pointer
        // into the table.
        const Renvoi copie = *r;
        RendEspaceBarreRenvoi(partition, &copie);
    }
    const int16_t n = GetNbRenvois(partition);
    Renvoi *t = (Renvoi *)*(*partition)->renvois;
    memmove(&t[index], &t[index + 1], (size_t)(n - index - 1) * sizeof(Renvoi));
    (*partition)->nbRenvois = (int16_t)(n - 1);
    // An empty table is freed and its pointer cleared; NouveauRenvoi makes a fresh one when next
    // needed.
    if (n - 1 == 0) {
        DisposeHandleMem((*partition)->renvois);
        (*partition)->renvois = nullptr;
    } else {
        RetailleHandle((*partition)->renvois, (Size)(n - 1) * (Size)sizeof(Renvoi));
    }
    RecalculeDerniereMesureRenvoi(partition);
}

static Boolean EstDebutVolta(const Renvoi *r) { return r->genre == kRenvoiDebutVolta && r->styleBarre == 0; }

static int16_t PlusHautDrapeau(const Renvoi *r)
{
    // Scanning from the top gives the last ending the bracket covers, or -1 when none is set.
    for (int16_t k = kNbDrapeauxRenvoi - 1; k >= 0; k--)
        if (r->passages[k])
            return k;
    return -1;
}

static int16_t DrapeauSuivant(const Renvoi *r)
{
    const int16_t k = PlusHautDrapeau(r) + 1;
    // With endings 0 and 1 set this gives 2, with none set 0. Past the last flag it stays on the
    // last one, so the index remains within the array.
    return k < kNbDrapeauxRenvoi ? k : kNbDrapeauxRenvoi - 1;
}

// The first ending of a new bracket at index i: ending 1 at the start of
// the piece, else the one after the last bracket before its bar.
// In a table in order but for entry i, the bracket is the last one before
// the bar among the others.
static void PremiereFinVolta(PartitionHdl partition, int16_t i, Boolean enOrdre)
{
    Renvoi *r = GetRenvoi(partition, i);
    const int16_t n = GetNbRenvois(partition);
    // The first mark other than the new one, which is entry 1 when the new one is itself entry 0.
    int16_t premier = i == 0 ? 1 : 0;
    int16_t drapeau = 0;
    if (n > 1 && r->mesure > GetRenvoi(partition, premier)->mesure && enOrdre) {
        const Renvoi *t = (const Renvoi *)*(*partition)->renvois;
        // Walking back from the end meets the nearest earlier bracket first, so the search can
        // stop there.
        for (int16_t k = (int16_t)(n - 1); k >= 0; k--)
            if (k != i && EstDebutVolta(&t[k]) && t[k].mesure < r->mesure) {
                drapeau = DrapeauSuivant(&t[k]);
                break;
            }
    } else if (n > 1 && r->mesure > GetRenvoi(partition, premier)->mesure) {
        // Without a known order the whole table is read, and the last earlier bracket in table
        // order decides.
        for (int16_t k = 0; k < n; k++) {
            const Renvoi *v = GetRenvoi(partition, k);
            if (k != i && EstDebutVolta(v) && v->mesure < r->mesure)
                drapeau = DrapeauSuivant(v);
        }
    }
    r->passages[drapeau] = 1;
}

int16_t PlaceRenvoi(PartitionHdl partition, int16_t modele, int16_t mesure, Boolean auDebut, Boolean surBarre)
{
    const Renvoi *m = GetModeleRenvoi(modele);
    if (!partition || !m)
        return -1;
    // A mark dropped near a bar line belongs to that line: a repeat start in the second half of
    // bar 4 goes to the start of bar 5, and a repeat end in the first half of bar 5 to the end of
    // bar 4. Templates 5 to 8 can sit on either edge and are not moved.
    if (surBarre && !(modele >= 5 && modele <= 8) && modele != kModeleBarreSimple) {
        if (m->position != kRenvoiFinMesure && !auDebut) {
            mesure++;
            auDebut = true;
        } else if (m->position == kRenvoiFinMesure && auDebut) {
            if (mesure > 0)
                mesure--;
            auDebut = false;
        }
    }
    // Tested after the shift above, which may itself have stepped past the last allowed bar.
    if (mesure > kDerniereMesureRenvoi)
        return -1;
    if (mesure < 0)
        mesure = 0;
    const Boolean serie = EnSerieTriee(partition);
    int16_t i = serie ? ChercheCategorieEnOrdre((const Renvoi *)(GetNbRenvois(partition) ? *(*partition)->renvois : nullptr),
                                                GetNbRenvois(partition), GetCategorieRenvoi(m), mesure)
                      : ChercheRenvoiCategorie(partition, GetCategorieRenvoi(m), mesure);
    Boolean nouveau = true;
    if (i < 0) {
        i = NouveauRenvoi(partition);
        if (i < 0)
            return -1;
        *GetRenvoi(partition, i) = *m;
    } else if (EstDebutVolta(m)) {
        Renvoi *r = GetRenvoi(partition, i);
        // A second bracket on the same bar adds an ending to the first: with only flag 0 set, flag
        // 1 is added, then flag 2.
        r->passages[PlusHautDrapeau(r) < 1 ? 1 : DrapeauSuivant(r)] = 1;
        nouveau = false;
    } else if (m->genre == kRenvoiFinReprise && GetRenvoi(partition, i)->genre == kRenvoiFinReprise) {
        Renvoi *r = GetRenvoi(partition, i);
        // The template starts at 1, so placing a repeat end twice gives 2 and fills an empty text
        // with the count placeholder.
        r->nombre++;
        if (r->texte[0] == 0)
            strcpy(r->texte, "x$P");
        nouveau = false;
    } else {
        *GetRenvoi(partition, i) = *m;
    }
    // Marks that were only added to keep their bar, position and text; new or replaced ones still
    // hold bare template values and are completed here.
    if (nouveau) {
        Renvoi *r = GetRenvoi(partition, i);
        r->mesure = mesure;
        if (modele >= 5 && modele <= 8 && !auDebut)
            r->position = kRenvoiFinMesure;
        if (r->genre == kRenvoiSegno || r->genre == kRenvoiCoda) {
            // The lowest number no other sign of the kind holds: with n
            // marks it is below n.
            const int32_t genre = r->genre;
            const int16_t n = GetNbRenvois(partition);
            const Renvoi *t = (const Renvoi *)*(*partition)->renvois;
            // At most n - 1 other signs can hold a number, so one below n is free and the search
            // below stops inside the array. Signs numbered 0 and 2 give the new one 1.
            std::vector<uint8_t> pris((size_t)n + 1, 0);
            for (int16_t k = 0; k < n; k++)
                if (k != i && t[k].genre == genre && t[k].cible >= 0 && t[k].cible <= n)
                    pris[(size_t)t[k].cible] = 1;
            int16_t numero = 0;
            while (pris[(size_t)numero])
                numero++;
            SetCibleRenvoi(GetRenvoi(partition, i), numero);
        }
        if (EstDebutVolta(GetRenvoi(partition, i)))
            PremiereFinVolta(partition, i, serie);
    }
    if (serie) {
        // In order but for entry i: the last entry holds the highest bar.
        i = RangeRenvoi((Renvoi *)*(*partition)->renvois, GetNbRenvois(partition), i);
        const int16_t haute = GetRenvoi(partition, (int16_t)(GetNbRenvois(partition) - 1))->mesure;
        (*partition)->derniereMesureRenvoi = (uint16_t)(haute > 0 ? haute : 0);
        // The layout waits for its next reader; the bar starts, which no
        // mark changes, for the end of the run.
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
        // FinPoseRenvois reads this flag to run the single update for the whole series.
        sSerie.enAttente = true;
    } else {
        RecalculeDerniereMesureRenvoi(partition);
        // The sort may move the new mark, so its index is taken back for the space reservation and
        // the caller.
        i = TrieRenvois(partition, i);
        FinChangementPartition(partition, true);
    }
    ReserveEspaceBarreRenvoi(partition, mesure, i);
    return i;
}

int16_t InsereRenvoi(PartitionHdl partition, int16_t modele, int32_t temps, Boolean surBarre)
{
    if (!partition)
        return -1;
    // A time up to two units short of a bar line counts as the next bar: with a bar starting at
    // 1000, 998 already falls in it. Negative results are raised to 0.
    int32_t mesure = GetMesureAuTemps(partition, (uint32_t)(temps + 2 > 0 ? temps + 2 : 0));
    if (mesure < 0)
        mesure = 0;
    const int32_t decalage = temps - (int32_t)GetDebutMesure(partition, mesure);
    // The first half of the bar counts as its start. The tolerance above can make the offset
    // slightly negative, which also falls on the start side.
    const Boolean auDebut = GetDureeMesure(partition, (int16_t)mesure) / 2 > decalage;
    if (modele != kModeleBarreSimple)
        return PlaceRenvoi(partition, modele, (int16_t)mesure, auDebut, surBarre);
    // A plain bar line placed on a special one takes the special one away.
    const int16_t choisie = (int16_t)(auDebut ? mesure : mesure + 1);
    int16_t trouve = -1;
    for (int16_t i = 0; i < GetNbRenvois(partition) && trouve < 0; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure == choisie && r->styleBarre != 0 && r->position != kRenvoiFinMesure)
            trouve = i;
    }
    for (int16_t i = 0; i < GetNbRenvois(partition) && trouve < 0 && choisie >= 1; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure == choisie - 1 && r->styleBarre != 0 && r->position == kRenvoiFinMesure)
            trouve = i;
    }
    if (trouve < 0)
        return PlaceRenvoi(partition, kModeleBarreSimple, choisie, auDebut, surBarre);
    SupprimeRenvoi(partition, trouve, true);
    RecalculeDerniereMesureRenvoi(partition);
    // No entry needs following here, hence the index of -1.
    TrieRenvois(partition, -1);
    FinChangementPartition(partition, true);
    // The special line was removed and no mark was placed, so there is no index to return; here -1
    // does not mean that the operation failed.
    return -1;
}
