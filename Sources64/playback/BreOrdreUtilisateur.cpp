// User-given play orders; see the header. Lists are handles of
// EntreeOrdreJeu whose entry count is their size; the score's own list may
// hold spare room past its count, so it is always read through its count.
#include "BreOrdreUtilisateur.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BrePolices.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "SoundManager.h"
#include "TablesMesures.h"

#include <climits>
#include <cstdio>
#include <cstring>

// Turns typed text into a list of bar indices and back, rewrites that list after bar edits, and
// translates it to and from displayed numbers. Each change builds a fresh list through
// AjouteEntree while the score's own list stays untouched, and a partial list is freed when an
// entry cannot be added. A finished list goes to the score through RemplaceListe, which takes
// ownership, or to the caller, who then owns it. Entries are 0-based, so typed and displayed
// numbers shift by one on the way in and out.
static const OSType kTagTexteOrdre = TELO_FOURCC('t', 'm', 'e', 's');
static const OSType kTagTexteFormate = TELO_FOURCC('c', 's', 't', 'm');
static const OSType kTagOrdreInsere = TELO_FOURCC('n', 't', 'c', 'v');
static const OSType kTagOrdreNumeros = TELO_FOURCC('c', 'v', 'p', 'l');
static const OSType kTagOrdreMesures = TELO_FOURCC('c', 'v', 'j', 'p');
static const OSType kTagOrdreIdentite = TELO_FOURCC('S', 'i', 'r', '1');

// kFinOuverte stands for the missing end of "12-"; the parser then cuts it to the last bar.
enum { kFinOuverte = 9999, kTaillePoliceOrdre = 10 };

// The dash is no separator, so "5-8" stays one token, while "5 - 8" gives three and is refused at
// the lone dash.
static Boolean EstSeparateur(uint8_t c) { return c <= 32 || c >= 128 || c == ','; }

// Freshly built lists are counted with a null score, which leaves the handle size as the count.
// With a score, its own list is limited to nbOrdreJeu, a negative count reading as 0.
static int32_t NbEntreesListe(PartitionHdl partition, Handle liste)
{
    if (!liste)
        return 0;
    int32_t n = (int32_t)(GetTailleHandle(liste) / (Size)sizeof(EntreeOrdreJeu));
    if (partition && liste == (*partition)->ordreJeu && (*partition)->nbOrdreJeu < n)
        n = (*partition)->nbOrdreJeu < 0 ? 0 : (*partition)->nbOrdreJeu;
    return n;
}

static Boolean AjouteEntree(Handle liste, int32_t mesure)
{
    EntreeOrdreJeu e = {};
    e.mesure = mesure;
    e.passage = 1;
    return TeloAppendPtrToHandle(&e, liste, sizeof e);
}

// Makes `liste` the score's list, completed, and frees the old one.
static void RemplaceListe(PartitionHdl partition, Handle liste)
{
    // The score owns `liste` from here on. Its count comes from the handle size, since nbOrdreJeu
    // still describes the old list at this point.
    Handle ancienne = (*partition)->ordreJeu;
    // Passing the list already installed must not free it.
    if (ancienne != liste)
        DisposeHandleMem(ancienne);
    (*partition)->ordreJeu = liste;
    (*partition)->nbOrdreJeu = (int16_t)NbEntreesListe(nullptr, liste);
    CompleteOrdreJeu(partition, liste);
}

// One number as "%hd" reads it: optional sign, digits. Numbers beyond the
// 16-bit range are cut to it rather than wrapped, so "70000" can never
// read as a bar inside the score.
static Boolean LitNombre(const char *&p, int32_t &valeur)
{
    // Works on a copy of the pointer, so p and valeur stay as they were when no digit is found.
    const char *q = p;
    Boolean negatif = false;
    if (*q == '+' || *q == '-') {
        negatif = *q == '-';
        q++;
    }
    if (*q < '0' || *q > '9')
        return false;
    int32_t v = 0;
    while (*q >= '0' && *q <= '9') {
        // Once v passes 100000 further digits are consumed but not added, so v stays below about a
        // million and cannot overflow. "70000" ends as 32767.
        if (v <= 100000)
            v = v * 10 + (*q - '0');
        q++;
    }
    v = negatif ? -v : v;
    valeur = v < SHRT_MIN ? SHRT_MIN : v > SHRT_MAX ? SHRT_MAX : v;
    p = q;
    return true;
}

// Reads "n", "n-m" or "n-" into 0-based a and b (b < 0: no second number).
static void LitJeton(const char *jeton, int32_t &a, int32_t &b)
{
    a = -1;
    // Any dash makes the range open until a second number is read. After the shift by one, "5-8"
    // gives 4 and 7, "12-" gives 11 and 9998, and "5" gives 4 and -2. A leading minus makes a
    // negative, which the caller refuses.
    b = strchr(jeton, '-') ? kFinOuverte : -1;
    const char *p = jeton;
    int32_t v;
    if (LitNombre(p, v)) {
        a = v;
        if (*p == '-') {
            p++;
            if (LitNombre(p, v))
                b = v;
        }
    }
    a -= 1;
    b -= 1;
}

Boolean ParseSequenceMesures(PartitionHdl partition, const char *texte, int32_t longueur, ExtendedTEHandle champ)
{
    // Empty text is accepted, even with a null pointer: the loop finds no token and an empty list
    // replaces the score's order.
    if (!partition || (longueur > 0 && !texte))
        return false;
    Handle liste = NewHandleMemClear(0, kTagTexteOrdre);
    if (!liste)
        return false;
    const int32_t nbMesures = (*partition)->nbMesures;
    Boolean valide = true;
    int32_t i = 0;
    while (i < longueur && valide) {
        while (i < longueur && EstSeparateur((uint8_t)texte[i]))
            i++;
        if (i >= longueur)
            break;
        const int32_t debut = i;
        while (i < longueur && !EstSeparateur((uint8_t)texte[i]))
            i++;
        const int32_t taille = i - debut;
        int32_t a = -1, b = -1;
        // A longer token is not copied; a keeps its -1 and the token is refused below. The strict
        // comparison leaves room for the closing zero.
        if (taille < kTailleJetonOrdre) {
            char jeton[kTailleJetonOrdre];
            memcpy(jeton, texte + debut, (size_t)taille);
            jeton[taille] = 0;
            LitJeton(jeton, a, b);
        }
        // Only the start of a range must lie inside the score. An end past the last bar is cut
        // instead, so in a score of 20 bars "12-" becomes 11 to 19 and "21" is refused.
        if (a < 0 || a >= nbMesures) {
            valide = false;
            if (champ) {
                ExtendedTESetSelect(debut, i, champ);
                SysBeep(60);
            }
            break;
        }
        // A single number plays one bar, as a range that ends where it starts.
        if (b < 0)
            b = a;
        if (b > nbMesures - 1)
            b = nbMesures - 1;
        for (int32_t k = a; k <= b && valide; k++) {
            // The count is 16-bit and the player sizes its tables to the
            // builder's limit: a longer order cannot be played.
            if (NbEntreesListe(nullptr, liste) >= kMaxEntreesOrdreJeu || !AjouteEntree(liste, k))
                valide = false;
        }
    }
    // An order that is too long or runs out of memory also ends here, but without the selection
    // and beep given for a bad token.
    if (!valide) {
        DisposeHandleMem(liste);
        return false;
    }
    RemplaceListe(partition, liste);
    return true;
}

// Takes 0-based bars and writes them 1-based: 4 and 7 become "5-8", 4 and 4 become "5". The text
// goes into the field when there is one, otherwise onto the end of `texte`.
static void AjoutePiece(ExtendedTEHandle champ, Handle texte, int32_t premier, int32_t dernier, Boolean virgule)
{
    // Room for a comma, a dash, two full 32-bit numbers and the closing zero.
    char piece[32];
    if (premier == dernier)
        snprintf(piece, sizeof piece, "%s%d", virgule ? "," : "", (int)premier + 1);
    else
        snprintf(piece, sizeof piece, "%s%d-%d", virgule ? "," : "", (int)premier + 1, (int)dernier + 1);
    const int32_t n = (int32_t)strlen(piece);
    if (!champ) {
        TeloAppendPtrToHandle(piece, texte, n);
        return;
    }
    // The style is set before the insertion so that the new text takes it; ranges are blue, single
    // bars black.
    ExtendedTextStyle style = {};
    style.font = GetPoliceStandard(0);
    style.face = 0;
    style.size = kTaillePoliceOrdre;
    if (premier != dernier)
        style.color.blue = 65535;
    CarboniseExtendedTESetStyle(doFont | doFace | doSize | doColor | 64, &style, false, champ);
    ExtendedTEInsert(piece, n, champ);
    // Back to black, so that text added after a range does not continue in blue.
    if (premier != dernier) {
        style.color.blue = 0;
        CarboniseExtendedTESetStyle(doColor, &style, false, champ);
    }
}

Handle FormateSequenceMesures(PartitionHdl partition, ExtendedTEHandle champ)
{
    if (!partition)
        return nullptr;
    Handle texte = nullptr;
    if (champ) {
        // Drawing stays off while the old content is deleted and the pieces go in one by one; it
        // must be turned on again before returning.
        ExtendedDeactivateDraw(champ);
        ExtendedTESetSelect(0, INT32_MAX, champ);
        ExtendedTEDelete(champ);
    } else {
        texte = NewHandleMemClear(0, kTagTexteFormate);
        if (!texte)
            return nullptr;
    }
    Handle liste = (*partition)->ordreJeu;
    const int32_t n = NbEntreesListe(partition, liste);
    // Without an order the text is the whole score, "1-20" for 20 bars, or "1" when there are no
    // bars.
    if (!liste || n == 0) {
        const int32_t nbMesures = (*partition)->nbMesures;
        AjoutePiece(champ, texte, 0, nbMesures > 0 ? nbMesures - 1 : 0, false);
    } else {
        int32_t debutRun = 0;
        // i runs up to n itself so that the last run is written too; the test on i keeps e[n] from
        // being read. Runs are joined wherever bars follow on, so an order typed as "1-8,5-8,9"
        // comes back as "1-8,5-9".
        for (int32_t i = 1; i <= n; i++) {
            const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*liste;
            if (i < n && e[i].mesure == e[i - 1].mesure + 1)
                continue;
            AjoutePiece(champ, texte, e[debutRun].mesure, e[i - 1].mesure, debutRun > 0);
            debutRun = i;
        }
    }
    if (champ) {
        ExtendedTESetSelect(0, 0, champ);
        ExtendedActivateDraw(champ);
        return nullptr;
    }
    const char zero = 0;
    if (!TeloAppendPtrToHandle(&zero, texte, 1)) {
        DisposeHandleMem(texte);
        return nullptr;
    }
    return texte;
}

// Rebuilds a user order entry by entry; `regle` appends what an entry
// playing bar m becomes and returns false when memory ran short.
template <typename Regle> static void ReconstruitOrdre(DocumentModele *doc, Regle regle)
{
    if (!doc)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // Without the user-order flag the list is left alone.
    if (!partition || !(*partition)->ordreJeuPresent || !(*partition)->ordreJeu)
        return;
    Handle nouvelle = NewHandleMemClear(0, kTagOrdreInsere);
    if (!nouvelle)
        return;
    // The old list is read to the end before RemplaceListe frees it.
    Handle ancienne = (*partition)->ordreJeu;
    const int32_t n = NbEntreesListe(partition, ancienne);
    for (int32_t i = 0; i < n; i++)
        if (!regle(nouvelle, ((const EntreeOrdreJeu *)*ancienne)[i].mesure)) {
            // Leave the order as it was rather than play half of it.
            DisposeHandleMem(nouvelle);
            return;
        }
    RemplaceListe(partition, nouvelle);
}

void InsereMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre)
{
    if (!doc || !doc->partitionCourante || nombre < 1)
        return;
    PartitionHdl partition = doc->partitionCourante;
    int32_t p = premiere;
    // When the order plays the bar before the insertion, the new bars are attached after that bar;
    // otherwise they go in front of the bar that stood at `premiere`.
    if ((*partition)->ordreJeu)
        for (int32_t i = 0; i < NbEntreesListe(partition, (*partition)->ordreJeu); i++)
            if (((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure == premiere - 1) {
                p = premiere - 1;
                break;
            }
    ReconstruitOrdre(doc, [&](Handle liste, int32_t m) {
        // Inserting 2 bars at 2 into 0,1,2,3 gives p = 1: entry 1 becomes 1,2,3, and entries 2 and
        // 3 become 4 and 5. If the order were 2,3, p would stay 2, entry 2 would become 2,3,4 and
        // entry 3 would become 5.
        if (m == p) {
            for (int32_t k = p; k < p + nombre; k++)
                if (!AjouteEntree(liste, k))
                    return false;
            return (bool)AjouteEntree(liste, p + nombre);
        }
        return (bool)AjouteEntree(liste, m > p ? m + nombre : m);
    });
}

void SupprimeMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre)
{
    if (nombre < 1)
        return;
    ReconstruitOrdre(doc, [&](Handle liste, int32_t m) {
        // Returning true without adding anything drops the entry. Deleting 2 bars at 3 drops
        // entries 3 and 4 and turns 5 into 3; the list may end up empty.
        if (m >= premiere && m < premiere + nombre)
            return true;
        if (m >= premiere + nombre)
            m -= nombre;
        return m < 0 || (bool)AjouteEntree(liste, m);
    });
}

void FusionneMesuresOrdreJeu(DocumentModele *doc, int16_t premiere, int16_t nombre)
{
    if (nombre < 1)
        return;
    ReconstruitOrdre(doc, [&](Handle liste, int32_t m) {
        // The merged bar keeps the index `premiere`, and the bars absorbed into it are dropped so
        // that it does not play several times. Merging 3 bars at 4 keeps 4, drops 5 and 6, and
        // turns 7 into 5.
        if (m > premiere && m < premiere + nombre)
            return true;
        if (m >= premiere + nombre)
            m -= nombre - 1;
        return m < 0 || (bool)AjouteEntree(liste, m);
    });
}

// Gives 0 for an unnumbered bar, and also for a bar outside the score or past the end of a table
// shorter than the bar count.
static uint16_t NumeroAffiche(PartitionHdl partition, int32_t mesure)
{
    Handle table = (*partition)->tablesMesures[0];
    if (!table || mesure < 0 || mesure >= (*partition)->nbMesures ||
        (Size)(mesure + 1) * (Size)sizeof(EltMesure) > GetTailleHandle(table))
        return 0;
    return ((const EltMesure *)*table)[mesure].numeroAffiche;
}

Handle ConvertitOrdreJeuEnNumeros(PartitionHdl partition, Handle liste)
{
    if (!partition)
        return nullptr;
    Handle resultat = NewHandleMemClear(0, kTagOrdreNumeros);
    if (!resultat)
        return nullptr;
    const int32_t n = NbEntreesListe(partition, liste);
    for (int32_t i = 0; i < n; i++) {
        const uint16_t numero = NumeroAffiche(partition, ((const EntreeOrdreJeu *)*liste)[i].mesure);
        // The entry now carries a displayed number minus 1 in the field that otherwise holds a bar
        // index.
        if (numero != 0 && !AjouteEntree(resultat, numero - 1)) {
            DisposeHandleMem(resultat);
            return nullptr;
        }
    }
    CompleteOrdreJeu(partition, resultat);
    return resultat;
}

Handle ConvertitNumerosEnOrdreJeu(PartitionHdl partition, Handle liste)
{
    if (!partition)
        return nullptr;
    Handle resultat = NewHandleMemClear(0, kTagOrdreMesures);
    if (!resultat)
        return nullptr;
    const int32_t nbMesures = (*partition)->nbMesures;
    const int32_t n = NbEntreesListe(partition, liste);
    for (int32_t i = 0; i < n; i++) {
        const int32_t cherche = ((const EntreeOrdreJeu *)*liste)[i].mesure;
        int32_t k = 0;
        // The first bar with the number wins when several show the same one; a number found on no
        // bar is skipped.
        while (k < nbMesures && NumeroAffiche(partition, k) - 1 != cherche)
            k++;
        if (k >= nbMesures)
            continue;
        Boolean ok = AjouteEntree(resultat, k);
        // With displayed numbers 1,2,0,3, an entry for number 2 yields bars 1 and 2, since the
        // unnumbered bar belongs to the one before it.
        for (k++; ok && k < nbMesures && NumeroAffiche(partition, k) == 0; k++)
            ok = AjouteEntree(resultat, k);
        if (!ok) {
            DisposeHandleMem(resultat);
            return nullptr;
        }
    }
    CompleteOrdreJeu(partition, resultat);
    return resultat;
}

// Afterwards the score's list holds displayed numbers minus 1, so code that takes its entries as
// bar indices would misread it. If the conversion runs short of memory, the list of indices stays.
void ConstruitOrdreJeuNumerote(PartitionHdl partition)
{
    if (!partition)
        return;
    ConstruitSequenceMesures(partition);
    if (!(*partition)->ordreJeu) {
        Handle identite = NewHandleMemClear(0, kTagOrdreIdentite);
        if (!identite)
            return;
        for (int32_t k = 0; k < (*partition)->nbMesures; k++)
            if (!AjouteEntree(identite, k)) {
                DisposeHandleMem(identite);
                return;
            }
        RemplaceListe(partition, identite);
    }
    Handle numeros = ConvertitOrdreJeuEnNumeros(partition, (*partition)->ordreJeu);
    if (numeros)
        RemplaceListe(partition, numeros);
}
