// Phoneme tables of the singer's languages and the conversions between
// SAMPA texts, phoneme codes and voice fragment names.
#include "CantolinSampa.h"

#include "Accessors.h"
#include "BreAlertes.h"
#include "CantolinBaseVoix.h"
#include "CantolinLangues.h"
#include "CantolinTaches.h"
#include "EncodedStrings.h"
#include "SingleByteText.h"

#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Every call that parses a "+name" writes here, so a returned entry holds until the next such
// call; copy what must last longer.
EntreeSampa sTransitoire; // the entry of a literal "+name" fragment

// A token in Mac Roman, at most taille - 1 bytes kept; false when cut.
Boolean EnRoman(const UniChar *jeton, int32_t n, char *sortie, int32_t taille)
{
    int32_t k = 0;
    for (int32_t i = 0; i < n && k < taille - 1; i++) {
        const int32_t c = UnicodeCharToMacRoman(jeton[i]);
        // A character whose Mac Roman code is not positive becomes '?', so each UniChar yields
        // exactly one byte and the length test below can compare n directly with the room.
        sortie[k++] = (char)(c > 0 ? c : '?');
    }
    sortie[k] = 0;
    return n <= taille - 1;
}

// A missing table counts as empty. The loops that run up to this count therefore never reach
// Entree, which dereferences the table without a test.
int32_t NbEntrees(const Darray *table) { return table ? (int32_t)table->used : 0; }
const EntreeSampa *Entree(const Darray *table, int32_t i) { return (const EntreeSampa *)table->data + i; }

// Besides fetching the table, this records it as the job's current one when there is a job.
// Several functions below call it for that effect alone, since EntreeDeCode fetches the table
// again by itself.
Darray *Table(TacheChant *contexte, uint16_t langue)
{
    Darray *t = GetTableSampa(langue);
    if (contexte)
        contexte->tablePhonemes = t;
    return t;
}

void Ajoute(std::string &s, const char *texte) { s += texte; }

void CopieSortie(const std::string &s, char *sortie, int32_t taille) { CopieBornee(sortie, s.c_str(), (size_t)taille); }

// The message of a malformed line, the first of its file only.
void Signale(Boolean &deja, const char *message)
{
    if (!deja)
        Avertissement((WindowPtr)FrontNonFloatingWindow(), true, "%s", message);
    deja = true;
}

} // namespace

// Puts the longest text first. SymboleSampaPrefixe takes the first match, so with "a" and "a~" in
// the table the text "a~" is read as one phoneme and not as "a" plus a stray sign.
int CompareLongueurSampa(const void *a, const void *b)
{
    const size_t x = strlen(((const EntreeSampa *)a)->sampa), y = strlen(((const EntreeSampa *)b)->sampa);
    return x > y ? -1 : x < y ? 1 : 0;
}

// A .p2f line holds the code, the secondary code, the SAMPA text, then fragment names and an
// optional [sample word], up to a '#'. With another extension the line starts at the SAMPA text
// and the codes are derived from it. Entries are added to those already in the table.
void LitTableSampa(Langue &langue, const char *fichier)
{
    int32_t longueur = 0;
    UniChar *texte = (UniChar *)LitFichierTexteLangue(fichier, true, &longueur);
    if (!texte) {
        Avertissement((WindowPtr)FrontNonFloatingWindow(), true, "File lut phoneme->fragment '%s' not found", fichier);
        return;
    }
    const char *point = strrchr(fichier, '.');
    const Boolean p2f = point && strcasecmp(point + 1, "p2f") == 0;
    Boolean coupe = false;
    Boolean malforme = false; // a file's malformed lines are reported once
    int32_t longs = 0; // SAMPA texts of two bytes or more in this file
    int32_t position = 0;
    for (;;) {
        UniChar ligne[kTailleLigneUnicode];
        int32_t n = 0;
        position = LitLigneUnicode(texte, position, longueur, ligne, &n);
        // An empty line inside the text is skipped below; it ends the reading when nothing follows
        // it.
        if (n == 0 && position >= longueur)
            break;
        if (n == 0 || ligne[0] == '#')
            continue;
        EntreeSampa e;
        // The zeros carry meaning: code 0 marks an entry without a code, and the first empty
        // fragment name or zero sample character ends its list.
        memset(&e, 0, sizeof e);
        int32_t p = 0, nbFragments = 0;
        UniChar mot[kTailleLigneUnicode];
        int32_t m = 0;
        Boolean fini = false, rejete = false; // a malformed line gives no entry
        if (p2f) {
            p = LitMotUnicode(ligne, p, n, mot, &m);
            // A missing field drops the line silently; a field longer than one character is
            // reported too. '_' stands for the silence code, as a blank could not be told from a
            // separator.
            if (m != 1) {
                if (m > 1)
                    Signale(malforme, "Character Syphomy too int32_t in .p2f");
                fini = rejete = true;
            } else
                e.code = mot[0] == '_' ? (uint16_t)kCodeSilence : mot[0];
            if (!fini) {
                p = LitMotUnicode(ligne, p, n, mot, &m);
                if (m != 1) {
                    if (m > 1)
                        Signale(malforme, "Character half-Syphomy too int32_t in .p2f");
                    fini = rejete = true;
                } else
                    e.codeSecondaire = mot[0] == '_' ? (uint16_t)kCodeSilence : mot[0];
            }
        }
        if (!fini) {
            p = LitMotUnicode(ligne, p, n, mot, &m);
            // A cut text is still kept in the entry; the flag leads to a single warning once the
            // whole file has been read.
            if (!EnRoman(mot, m, e.sampa, sizeof e.sampa))
                coupe = true;
        }
        while (!fini) {
            p = LitMotUnicode(ligne, p, n, mot, &m);
            if (m == 0 || mot[0] == '#')
                break;
            if (mot[0] == '[') {
                // m counts the opening bracket, so a word that passes this test leaves room in the
                // entry for its closing zero.
                if (m >= kTailleExemplePhoneme) {
                    Signale(malforme, "Sample word too int32_t in .p2f");
                    rejete = true;
                    break;
                }
                int32_t fin = m;
                if (fin > 1 && mot[fin - 1] == ']')
                    fin--;
                for (int32_t i = 1; i < fin; i++)
                    e.exemple[i - 1] = mot[i];
                continue;
            }
            // Surplus fragment names are passed over rather than ending the loop, so a sample word
            // written after them is still read.
            if (nbFragments >= kNbFragmentsPhoneme) {
                coupe = true;
                continue;
            }
            if (!EnRoman(mot, m, e.fragments[nbFragments], kTailleIdFragment))
                coupe = true;
            nbFragments++;
        }
        // A one-byte SAMPA text is its own code. Longer ones are numbered from 128 in file order:
        // the first gets 128, the second 129, so moving such lines changes their codes. A line
        // rejected for its sample word still uses up its number.
        if (!p2f && e.sampa[0]) {
            if (!e.sampa[1])
                e.code = e.codeSecondaire = (uint8_t)e.sampa[0];
            else {
                e.code = (uint16_t)(128 + longs++);
                e.codeSecondaire = (uint8_t)e.sampa[0];
            }
        }
        if (e.code == 0 || rejete)
            continue;
        // Asking for the index just past the last entry adds a slot. When that fails the reading
        // stops, but the entries gathered so far are still sorted below.
        EntreeSampa *d = (EntreeSampa *)Darray_find(&langue.tableSampa, langue.tableSampa.used);
        if (!d)
            break;
        *d = e;
    }
    DisposeEncodedStr(texte);
    if (langue.tableSampa.used > 1)
        qsort(langue.tableSampa.data, langue.tableSampa.used, sizeof(EntreeSampa), CompareLongueurSampa);
    if (coupe)
        Avertissement((WindowPtr)FrontNonFloatingWindow(), true,
                      "Phoneme table '%s' of language %s: texts longer than 3 bytes, fragment names longer than 9 "
                      "bytes or more than 16 fragments on a line were cut",
                      fichier, langue.code);
}

void FixeTableSampaContexte(TacheChant *contexte, uint16_t langue) { Table(contexte, langue); }

// With several entries of one code the first in sorted order wins, hence one with the longest
// SAMPA text.
const EntreeSampa *EntreeDeCode(uint16_t langue, uint16_t code)
{
    const Darray *t = GetTableSampa(langue);
    for (int32_t i = 0; i < NbEntrees(t); i++)
        if (Entree(t, i)->code == code)
            return Entree(t, i);
    return nullptr;
}

const EntreeSampa *PhonemeSuivant(TacheChant *contexte, uint16_t langue, const UniChar **curseur)
{
    const UniChar *c = *curseur;
    // The cursor stops on the next '+', not after it, so "+ab+cd" gives "ab" on one call and "cd"
    // on the next. A name too long for the entry is cut, yet consumed whole.
    if (*c == '+') {
        memset(&sTransitoire, 0, sizeof sTransitoire);
        c++;
        int k = 0;
        while (*c && *c != '+') {
            if (k < kTailleIdFragment - 1)
                sTransitoire.fragments[0][k++] = (char)(*c & 0xFF);
            c++;
        }
        *curseur = c;
        return &sTransitoire;
    }
    // The job's table is set even when the answer is null. On failure the cursor does not move, so
    // a caller that loops must step over the unit itself, as DureePhonemeSuivant does.
    const Darray *t = Table(contexte, langue);
    if (langue == 0 || NbEntrees(t) == 0 || !*c)
        return nullptr;
    for (int32_t i = 0; i < NbEntrees(t); i++)
        if (Entree(t, i)->code == *c) {
            *curseur = c + 1;
            return Entree(t, i);
        }
    return nullptr;
}

uint16_t SymboleSampaPrefixe(TacheChant *contexte, uint16_t langue, const char **curseur)
{
    const Darray *t = Table(contexte, langue);
    for (int32_t i = 0; i < NbEntrees(t); i++) {
        const size_t n = strlen(Entree(t, i)->sampa);
        // An entry with an empty SAMPA text would match everywhere without moving the cursor, and
        // SampaVersSymboles would then fill its output with that code.
        if (n && strncmp(*curseur, Entree(t, i)->sampa, n) == 0) {
            *curseur += n;
            return Entree(t, i)->code;
        }
    }
    return 0;
}

void SampaVersSymboles(TacheChant *contexte, uint16_t langue, const char *sampa, UniChar *sortie, int32_t taille)
{
    int32_t k = 0;
    if (taille <= 0)
        return;
    // A text that starts with '+' names voice fragments directly. It is carried over character by
    // character without the table, in the form PhonemeSuivant reads.
    if (sampa[0] == '+') {
        for (const char *p = sampa; *p && k < taille - 1; p++)
            sortie[k++] = (UniChar)MacRomanCharToUnicode((uint8_t)*p);
        sortie[k] = 0;
        return;
    }
    const char *p = sampa;
    while (*p && k < taille - 1) {
        // Bytes that start no known SAMPA text are skipped one at a time, so "a?b" gives the codes
        // of "a" and "b" when "?" is not in the table.
        const uint16_t code = SymboleSampaPrefixe(contexte, langue, &p);
        if (code)
            sortie[k++] = code;
        else
            p++;
    }
    sortie[k] = 0;
}

// Language 0 or an unknown code gives the empty text.
void SampaDeSymbole(TacheChant *contexte, uint16_t langue, uint16_t code, char *sortie, int32_t taille)
{
    Table(contexte, langue);
    const EntreeSampa *e = langue ? EntreeDeCode(langue, code) : nullptr;
    CopieBornee(sortie, e ? e->sampa : "", (size_t)taille);
}

void SymbolesVersSampa(TacheChant *contexte, uint16_t langue, const UniChar *codes, char *sortie, int32_t taille)
{
    std::string s;
    Table(contexte, langue);
    // Literal fragment names have no SAMPA form, so they give the empty text. Codes missing from
    // the table are left out.
    if (codes && codes[0] != '+')
        for (const UniChar *c = codes; *c; c++)
            if (const EntreeSampa *e = EntreeDeCode(langue, *c))
                Ajoute(s, e->sampa);
    CopieSortie(s, sortie, taille);
}

// Joins the names as "+ab+cd", which PhonemeSuivant can read back one fragment at a time.
void FragmentsDeSymbole(TacheChant *contexte, uint16_t langue, uint16_t code, char *sortie, int32_t taille)
{
    std::string s;
    Table(contexte, langue);
    if (const EntreeSampa *e = EntreeDeCode(langue, code))
        for (int i = 0; i < kNbFragmentsPhoneme && e->fragments[i][0]; i++)
            s += std::string("+") + e->fragments[i];
    CopieSortie(s, sortie, taille);
}

// A literal "+name" text passes through with the low byte of each unit. Otherwise each code is
// replaced by its fragments, each preceded by '+'. Language 0 gives the empty text.
void SymbolesVersFragments(TacheChant *contexte, uint16_t langue, const UniChar *codes, char *sortie, int32_t taille)
{
    std::string s;
    Table(contexte, langue);
    if (langue != 0 && codes) {
        if (codes[0] == '+')
            for (const UniChar *c = codes; *c; c++)
                s += (char)(*c & 0xFF);
        else
            for (const UniChar *c = codes; *c; c++)
                if (const EntreeSampa *e = EntreeDeCode(langue, *c))
                    for (int i = 0; i < kNbFragmentsPhoneme && e->fragments[i][0]; i++)
                        s += std::string("+") + e->fragments[i];
    }
    CopieSortie(s, sortie, taille);
}

// Looks at all entries that carry a code, not just the first as EntreeDeCode does, so a vowel
// fragment listed under a duplicate code also counts.
Boolean SymbolesOntFragment(TacheChant *contexte, uint16_t langue, const UniChar *codes)
{
    const Darray *t = Table(contexte, langue);
    if (!codes)
        return false;
    for (const UniChar *c = codes; *c; c++)
        for (int32_t i = 0; i < NbEntrees(t); i++) {
            const EntreeSampa *e = Entree(t, i);
            if (e->code != *c)
                continue;
            for (int f = 0; f < kNbFragmentsPhoneme && e->fragments[f][0]; f++)
                if (EstFragmentVoyelle(contexte, e->fragments[f]))
                    return true;
        }
    return false;
}

// Sums the lengths of the phoneme's fragments. An unknown unit counts 0 and is stepped over, so a
// caller's loop still reaches the closing zero, where the cursor stays put.
int32_t DureePhonemeSuivant(TacheChant *contexte, uint16_t langue, const UniChar **curseur)
{
    const EntreeSampa *e = PhonemeSuivant(contexte, langue, curseur);
    if (!e) {
        if (**curseur)
            (*curseur)++;
        return 0;
    }
    int32_t somme = 0;
    for (int f = 0; f < kNbFragmentsPhoneme && e->fragments[f][0]; f++)
        somme += DureeFragmentNom(contexte, e->fragments[f]);
    return somme;
}

void ExemplesFragment(TacheChant *contexte, uint16_t langue, const char *fragment, UniChar *sortie, int32_t taille)
{
    const Darray *t = Table(contexte, langue);
    int32_t k = 0, trouves = 0;
    auto ajoute = [&](UniChar c) {
        // One unit is held back for the closing zero; what does not fit is dropped.
        if (k < taille - 1)
            sortie[k++] = c;
    };
    for (int32_t i = 0; i < NbEntrees(t); i++) {
        const EntreeSampa *e = Entree(t, i);
        // The flag makes an entry count once even if it lists the fragment twice. The result reads
        // like "word, other."
        Boolean liste = false;
        for (int f = 0; f < kNbFragmentsPhoneme && e->fragments[f][0]; f++)
            if (strcmp(e->fragments[f], fragment) == 0)
                liste = true;
        if (!liste)
            continue;
        if (trouves++) {
            ajoute(',');
            ajoute(' ');
        }
        for (int j = 0; j < kTailleExemplePhoneme && e->exemple[j]; j++)
            ajoute(e->exemple[j]);
    }
    if (trouves)
        ajoute('.');
    if (taille > 0)
        sortie[k] = 0;
}

Boolean FragmentUtiliseLangue(TacheChant *contexte, uint16_t langue, const char *fragment)
{
    const Darray *t = Table(contexte, langue);
    for (int32_t i = 0; i < NbEntrees(t); i++)
        for (int f = 0; f < kNbFragmentsPhoneme && Entree(t, i)->fragments[f][0]; f++)
            if (strcmp(Entree(t, i)->fragments[f], fragment) == 0)
                return true;
    return false;
}

// Compares names exactly, case included, and gives the first match or -1.
int32_t IndexFragmentNom(Handle fragments, const char *nom)
{
    const int32_t n = GetNbFragmentsListe(fragments);
    for (int32_t i = 0; i < n; i++)
        if (strcmp(((const FragmentVoix *)*fragments)[i].ID, nom) == 0)
            return i;
    return -1;
}

// The pointer leads into the handle's block and is good only until that block moves or is resized;
// keep the index from IndexFragmentNom to hold on to a fragment for longer.
FragmentVoix *ChercheFragmentNom(Handle fragments, const char *nom)
{
    const int32_t i = IndexFragmentNom(fragments, nom);
    return i >= 0 ? (FragmentVoix *)*fragments + i : nullptr;
}
