// Lyrics from free text items. The markup of each bar is built in a
// bounded line buffer, then the whole text goes through three clean-up
// passes that join the syllables of a word with hyphens and settle the "^"
// (a space inside a syllable) next to separators. Main thread only.
#include "Paroles.h"
#include "BreLignesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreSignauxPortees.h"
#include "BreOrdreJeu.h"
#include "BrePlaceTexte.h"
#include "Memory.h"
#include "BreEvenementsTries.h"
#include "BreSyllabes.h"
#include "PorteeTexte.h"
#include "Portees.h"
#include "TeloStrings.h"
#include "TempoMaps.h"
#include "TextesPortee.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

const int32_t kPasParoles = 3360;
// An item is chosen only if it began less than this before the current time.
const int32_t kEcartMax = 9999;

// Takes the smaller of the stored count and what the handle can hold, so an index below the result
// stays inside the block.
int32_t NbTextes(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const int32_t n = (int32_t)(GetHandleSize((*portee)->textes) / (Size)sizeof(TextePortee));
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : n;
}

// Points into the handle's block without a range check: keep i below NbTextes and fetch the
// pointer again after anything that may move or resize the block.
TextePortee *Texte(PorteeHdl portee, int32_t i) { return (TextePortee *)*(*portee)->textes + i; }

// The unsigned cast makes accented bytes count as letters. Digits, space, "/", "-", "=" and 0 do
// not, but "^" does, so callers test for "^" first.
Boolean Lettre(char c) { return (unsigned char)c > 64; }

// Appends at most what the bounded buffer still holds.
void AjouteBorne(std::string &tampon, const char *texte, size_t n, size_t limite)
{
    // Also keeps the unsigned subtraction below from wrapping round when the buffer is already
    // past its limit.
    if (tampon.size() >= limite)
        return;
    tampon.append(texte, n < limite - tampon.size() ? n : limite - tampon.size());
}

struct Couplet {
    uint8_t fait;
    int16_t couplet;
};

// Step 1: verse numbers from the vertical ranges, top to bottom.
std::vector<Couplet> Couplets(PorteeHdl source)
{
    const int32_t n = NbTextes(source);
    std::vector<Couplet> c((size_t)n, Couplet{0, 0});
    for (int32_t i = 0; i < n; i++) {
        const TextePortee *t = Texte(source, i);
        // Items with an empty box or time span are settled at once and keep row 0, so the builder
        // has to repeat this test to leave them out.
        if (t->haut >= t->bas || t->debut >= t->fin)
            c[(size_t)i].fait = 1;
    }
    // Each turn opens a row with the highest item left and takes in those whose top is not below
    // that item's bottom. With boxes 10-20, 15-25 and 22-30, the first two form row 0; the third
    // starts below 20 and opens row 1. The bottom is not extended to 25.
    for (int16_t couplet = 0;; couplet++) {
        int32_t haut = -1;
        for (int32_t i = 0; i < n; i++)
            if (!c[(size_t)i].fait && (haut < 0 || Texte(source, i)->haut < Texte(source, haut)->haut))
                haut = i;
        if (haut < 0)
            break;
        const int32_t bas = Texte(source, haut)->bas;
        for (int32_t i = 0; i < n; i++)
            if (!c[(size_t)i].fait && Texte(source, i)->haut <= bas) {
                c[(size_t)i].couplet = couplet;
                c[(size_t)i].fait = 1;
            }
    }
    return c;
}

// Step 2c: the verse row of a played time in the destination's play order.
int16_t CoupletAuTemps(PartitionHdl partition, int32_t tD, int32_t mesureD)
{
    if (!(*partition)->ordreJeuPresent || !(*partition)->ordreJeu)
        return 0;
    int16_t compte = 0;
    // Counts how often mesureD has come up, including the bar that holds tD. For the order 0, 1,
    // 0, 1 with bars of 100, tD 250 and mesureD 0, the walk stops in the third entry with a count
    // of 2 and answers row 1.
    for (int32_t k = 0;; k++) {
        const int32_t mesure = GetMesureSequence(partition, k);
        if (mesure < 0)
            break;
        if (mesure == mesureD)
            compte++;
        const int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
        // A bar without length would not advance the time, so it ends the walk too.
        if (tD < duree || duree <= 0)
            break;
        tD -= duree;
    }
    return (int16_t)(compte > 0 ? compte - 1 : 0);
}

} // namespace

// Writes no terminator, so callers must use the returned length. The text can grow ("la/li"
// becomes "la-/li"), so the buffer needs spare room beyond longueur.
int32_t NettoieParolesAlignees(char *t, int32_t longueur)
{
    if (!t || longueur <= 0)
        return 0;
    std::vector<uint8_t> efface;
    // Pass 1: spaces.
    efface.assign((size_t)longueur, 0);
    for (int32_t i = 0; i < longueur; i++) {
        if (t[i] != ' ' || efface[(size_t)i])
            continue;
        int32_t p = i - 1;
        // Bar lines and characters already dropped are looked through, so syllables in
        // neighbouring bars are joined as well.
        while (p >= 0 && (t[p] == '/' || efface[(size_t)p]))
            p--;
        int32_t q = i + 1;
        while (q < longueur && (t[q] == ' ' || t[q] == '/' || efface[(size_t)q]))
            q++;
        // A "^" beside the gap marks a word end: it goes and the space stays, so "la^ li" gives
        // "la li". Without one, the whole run becomes hyphens: "la  li" gives "la--li".
        if (p >= 0 && t[p] == '^')
            efface[(size_t)p] = 1;
        else if (q < longueur && t[q] == '^')
            efface[(size_t)q] = 1;
        else if (p >= 0 && q < longueur && Lettre(t[p]) && Lettre(t[q]))
            for (int32_t k = p + 1; k < q; k++)
                if (t[k] == ' ')
                    t[k] = '-';
    }
    // Compacts in place; n never overtakes i.
    int32_t n = 0;
    for (int32_t i = 0; i < longueur; i++)
        if (!efface[(size_t)i])
            t[n++] = t[i];
    longueur = n;
    // Pass 2: bar lines. Insertions only ever come before the "/", so the
    // output is built beside the input and copied back (bounded by twice
    // the input).
    std::string sortie;
    efface.assign((size_t)longueur, 0);
    for (int32_t i = 0; i < longueur; i++) {
        if (efface[(size_t)i])
            continue;
        if (t[i] != '/') {
            sortie += t[i];
            continue;
        }
        // A "^" before a bar line is a word end, and as a plain space it also prevents the hyphen
        // below: "la^/li" gives "la /li".
        if (!sortie.empty() && sortie.back() == '^')
            sortie.back() = ' ';
        const char avant = sortie.empty() ? 0 : sortie.back();
        const int32_t s = i + 1 < longueur ? i + 1 : -1;
        const char apres = s >= 0 ? t[s] : 0;
        if (apres == '^') {
            if (avant == ' ') {
                efface[(size_t)s] = 1;
                sortie += '/';
            } else {
                // The bar line moves onto the "^", which becomes it.
                sortie += " /";
                efface[(size_t)s] = 1;
            }
            continue;
        }
        // The word continues across the bar line.
        if (Lettre(avant) && Lettre(apres)) {
            sortie += '-';
        } else if (Lettre(avant) && apres == '\r') {
            // The line break moves ahead of the bar line: "la", "/", return, "li" becomes "la",
            // return, space, "/", "li".
            efface[(size_t)s] = 1;
            sortie += "\r ";
        } else if (avant == '\r' && Lettre(apres)) {
            sortie += ' ';
        }
        sortie += '/';
    }
    // The space that ends the last word ("are. " as other programs write
    // the last syllable) has no syllable after it to part from: it goes,
    // as one before a bar line does, rather than stay as a "^" in the text.
    size_t fin = sortie.size();
    while (fin > 0 && (sortie[fin - 1] == ' ' || sortie[fin - 1] == '\r' || sortie[fin - 1] == '/'))
        fin--;
    // Only the "^" goes; separators after it stay.
    while (fin > 0 && sortie[fin - 1] == '^')
        sortie.erase(--fin, 1);
    // The caller's buffer holds the text plus room for the insertions.
    memcpy(t, sortie.data(), sortie.size());
    return (int32_t)sortie.size();
}

// The caller owns the returned record and must dispose of it. Null means no source, no score or no
// record. As a side effect, the source's lyrics style is set from the first item placed.
ExtendedTEHandle ConstruitParolesAlignees(PorteeHdl source, PorteeHdl destination)
{
    if (!source || !(*source)->partition)
        return nullptr;
    if (!destination)
        destination = source;
    PartitionHdl partition = (*source)->partition;
    PartitionHdl partitionD = (*destination)->partition ? (*destination)->partition : partition;
    const std::vector<Couplet> couplets = Couplets(source);
    const int32_t nb = NbTextes(source);

    std::string texte, ligne;
    // Slots already passed in the current bar, which equals the spaces written for them.
    int32_t emplacements = 0;
    uint32_t nPrecedent = 0;
    int32_t mesurePrecedente = -1;
    int32_t itemPrecedent = -1;
    Boolean premierPlace = true;
    Boolean premierPas = true;
    // Static, so the function must not be re-entered.
    static PositionSyllabe positions[kMaxPositionsSyllabes];
    const int32_t dernier = GetDernierTempsSequence(partition);
    for (int32_t t = 0; t < dernier; t += kPasParoles) {
        // t runs on in played time while n is the written time, which jumps back at a repeat.
        const uint32_t n = ConvertitTempsJoueEnNote(partition, (uint32_t)t);
        const int32_t mesure = GetMesureAuTemps(partition, n);
        const int32_t tD = ConvertitTempsPortee(destination, t);
        const int32_t nD = ConvertitTempsPortee(destination, (int32_t)n);
        const int16_t v = CoupletAuTemps(partitionD, tD, GetMesureAuTemps(partitionD, (uint32_t)nD));
        int32_t item = -1;
        int32_t ecart = kEcartMax;
        for (int32_t i = 0; i < nb; i++) {
            const TextePortee *x = Texte(source, i);
            if (couplets[(size_t)i].couplet != v || x->haut >= x->bas || x->debut >= x->fin)
                continue;
            // Among items covering the time, the latest start wins: at 500, an item from 400 to
            // 700 beats one from 0 to 600.
            if (nD >= x->debut && nD <= x->fin && nD - x->debut < ecart) {
                ecart = nD - x->debut;
                item = i;
            }
        }
        // The backward test catches a single bar that repeats, where the bar number does not
        // change.
        if (!premierPas && (n < nPrecedent || mesure != mesurePrecedente)) {
            texte += ligne;
            texte += '/';
            ligne.clear();
            emplacements = 0;
        }
        premierPas = false;
        // An item lasting several steps is written once, but again if another item or a gap came
        // between, as on a repeat.
        if (item >= 0 && item != itemPrecedent) {
            const int16_t nbPositions =
                GetPositionsSyllabesMesure(positions, destination, 3, 0, mesure, 0, 1, 1, 0);
            const int32_t enMesure = (int32_t)(n - GetDebutMesure(partition, mesure));
            const int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
            // Slot 0 serves when no position is nearer than a whole bar. With slots at 0, 480 and
            // 960 and a syllable at 500, slot 1 wins by 20; a tie goes to the earlier slot.
            int32_t emplacement = 0, meilleur = duree;
            for (int16_t k = 0; k < nbPositions && k < kMaxPositionsSyllabes; k++) {
                int32_t d = (int32_t)positions[k].temps - enMesure;
                if (d < 0)
                    d = -d;
                if (d < meilleur) {
                    meilleur = d;
                    emplacement = k;
                }
            }
            // Only the missing spaces are added. A syllable whose slot is already reached follows
            // the previous one directly.
            while (emplacements < emplacement && ligne.size() < kTailleLigneParoles) {
                ligne += ' ';
                emplacements++;
            }
            char syllabe[kTailleItemParoles + 1] = "";
            const TextePortee *x = Texte(source, item);
            if (x->texte && *x->texte) {
                const Size taille = GetHandleSize(x->texte);
                size_t k = 0;
                for (; k < kTailleItemParoles && (Size)k < taille && (*x->texte)[k]; k++) {
                    const char c = (*x->texte)[k];
                    // Space and "-" separate syllables in the markup, so those belonging to the
                    // item's own text are replaced here.
                    syllabe[k] = c == ' ' ? '^' : c == '-' ? '=' : c;
                }
                syllabe[k] = 0;
            }
            AjouteBorne(ligne, syllabe, strlen(syllabe), kTailleLigneParoles);
            if (premierPlace) {
                (*source)->ligneTexte1.styleA = Texte(source, item)->style;
                premierPlace = false;
            }
        }
        nPrecedent = n;
        mesurePrecedente = mesure;
        itemPrecedent = item;
    }
    // The last bar is still pending here and gets no closing "/".
    texte += ligne;
    // Room for the insertions of the clean-up (at most two per "/").
    std::vector<char> tampon(texte.size() * 3 + 1, 0);
    memcpy(tampon.data(), texte.data(), texte.size());
    const int32_t longueur = NettoieParolesAlignees(tampon.data(), (int32_t)texte.size());
    Rect r = {0, 0, 1000, 1000};
    ExtendedTEHandle te = ExtendedTENew(&r, &r);
    if (!te)
        return nullptr;
    ExtendedTESetText(tampon.data(), longueur, te);
    return te;
}

static void LibereTextes(PorteeHdl portee)
{
    const int32_t n = NbTextes(portee);
    // The texts go first, since the block freed next holds their handles.
    for (int32_t i = 0; i < n; i++)
        DisposeHandleMem(Texte(portee, i)->texte);
    DisposeHandleMem((*portee)->textes);
    (*portee)->textes = nullptr;
    (*portee)->nbTextes = 0;
}

int32_t TransfereParolesPortee(PorteeHdl source, PorteeHdl destination)
{
    if (!source)
        return 0;
    // Each return after this point must send the matching false.
    SignaleTravailLongPortees(true);
    const Boolean surPlace = !destination || destination == source;
    if (surPlace)
        destination = source;
    ExtendedTEHandle te = ConstruitParolesAlignees(source, destination);
    Handle donnees = te ? ExtendedTEGetText(te) : nullptr;
    const int32_t longueur = donnees ? (int32_t)GetHandleSize(donnees) : 0;
    if (!te || longueur <= 0) {
        if (te)
            ExtendedTEDispose(te);
        SignaleTravailLongPortees(false);
        return 0;
    }
    (*destination)->ligneParolesPresente = 1;
    (*destination)->ligneTexte1.drapeau = 1;
    (*destination)->couchesDessinees[0] = 1;
    (*destination)->ligneTexte1.valeur16 = (*source)->ligneTexte1.valeur16;
    // In place, the style set while building is kept.
    if (!surPlace)
        (*destination)->ligneTexte1.styleA = (*source)->styleTextes;
    // A staff that never had lyrics has its rows unmeasured (height 0):
    // the syllables would be placed in rows of no height, all on the
    // staff's bottom line.
    if ((*destination)->ligneTexte1.hauteurRangee <= 0)
        CalculeTaillesTextesLigne(destination, 1);
    RepositionneTextesLigne(destination, 1, 1);
    char *bloc = NewPtrMemClear((Size)longueur + 1, TELO_FOURCC('k', 'a', 'z', 't'));
    int32_t resultat = 0;
    if (bloc) {
        memcpy(bloc, *ExtendedTEGetText(te), (size_t)longueur);
        // A "[" left in the text could read as the start of a tag.
        for (int32_t i = 0; i < longueur; i++)
            if (bloc[i] == '[' || bloc[i] == ']')
                bloc[i] = ' ';
        // Freed only now, because in place these are the items the markup was built from.
        LibereTextes(destination);
        resultat = PlaceTextePortee(destination, 1, bloc, longueur, nullptr, false) ? 1 : 0;
        DisposePtrMem(bloc);
    }
    // The source handle is dead after this; later steps use the destination only.
    if (!surPlace && (*source)->partition)
        SupprimePortee((*source)->partition, GetIndexPortee((*source)->partition, source), 0);
    ExtendedTEDispose(te);
    ActualiseTexteLigne(destination, 1);
    SignaleTravailLongPortees(false);
    return resultat;
}

// A character that shows: outside brackets, above the space, and none of
// the markup's "\", "^" and "_".
static Boolean TexteVisible(const char *t)
{
    // Text after an unclosed "[" stays hidden, while a "]" with nothing open counts as visible.
    int profondeur = 0;
    for (; *t; t++) {
        if (*t == '[')
            profondeur++;
        else if (*t == ']' && profondeur > 0)
            profondeur--;
        else if (profondeur == 0 && (unsigned char)*t > ' ' && *t != '\\' && *t != '^' && *t != '_')
            return true;
    }
    return false;
}

static Boolean TexteBalise(const char *t)
{
    // "[!" does not count as a tag, nor does a "[" that ends the text.
    for (; *t; t++)
        if (t[0] == '[' && t[1] != '!' && t[1] != 0)
            return true;
    return false;
}

static const char *TexteItem(const TextePortee *x)
{
    if (!x->texte || !*x->texte || GetHandleSize(x->texte) < 1)
        return nullptr;
    // Stored zero-terminated; a text whose terminator went missing counts as none.
    return memchr(*x->texte, 0, (size_t)GetHandleSize(x->texte)) ? (const char *)*x->texte : nullptr;
}

Boolean ParolesBaliseesPortee(PorteeHdl portee)
{
    int32_t comptes = 0, balises = 0;
    for (int32_t i = 0; i < NbTextes(portee); i++) {
        const TextePortee *x = Texte(portee, i);
        const char *t = TexteItem(x);
        if (x->ligne != 1 || !t || !TexteVisible(t))
            continue;
        comptes++;
        if (TexteBalise(t))
            balises++;
    }
    // Rounds 95 percent up: 19 of 20 suffice, but below 20 items each one must be tagged.
    return comptes >= 3 && balises >= (comptes * 95 + 99) / 100;
}

Boolean PartitionParolesBalisees(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (ParolesBaliseesPortee((*partition)->portees[i]))
            return true;
    return false;
}

void RetireBalisesParoles(PorteeHdl portee)
{
    for (int32_t i = 0; i < NbTextes(portee); i++) {
        TextePortee *x = Texte(portee, i);
        char *t = (char *)TexteItem(x);
        // Items holding nothing but tags are left as they are.
        if (x->ligne != 1 || !t || !TexteVisible(t))
            continue;
        size_t n = 0;
        for (size_t k = 0; t[k];) {
            if (t[k] == '[' && t[k + 1] != '!') {
                // A "[" that is never closed is copied as text. "[b]la" becomes "la", while
                // "[!x]la" is unchanged.
                const char *fin = strchr(t + k, ']');
                if (fin) {
                    k = (size_t)(fin - t) + 1;
                    continue;
                }
            }
            t[n++] = t[k++];
        }
        t[n] = 0;
        // The extra byte keeps the terminator that TexteItem looks for.
        SetHandleSize(x->texte, (Size)n + 1);
    }
}

Boolean ProposeRetraitBalisesParoles(DocumentModele *doc, uint16_t version)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // The question comes last, so the user is asked only when there is something to strip.
    if (!partition || doc->typeDocument != 1 || version >= kVersionSansBalisesParoles ||
        !PartitionParolesBalisees(partition) || !RapportQuestionStr(kStrQuestionBalisesParoles))
        return false;
    // Tests each staff again, so brackets in staves that are not mostly tagged survive.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (ParolesBaliseesPortee((*partition)->portees[i]))
            RetireBalisesParoles((*partition)->portees[i]);
    return true;
}
