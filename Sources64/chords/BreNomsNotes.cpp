// Note names and spelling; see the header. The display table is loaded from
// the language kit; parsing goes through a fixed table of letters and
// syllables, so a note typed either way reads whatever the preference.
#include "BreNomsNotes.h"

#include "Preferences.h"
#include "SingleByteText.h"
#include "StringResources.h"
#include "TeloStrings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum {
    kListeSyllabes = 1020, // the language's syllables (Do, Ré ...)
    kListeLettres = 1021,  // letter names (C, D ...)
    kNbLettres = 7,
    kOctaveDefaut = 4,
    // Note names are a few characters long; longer texts are read from
    // their first characters only.
    kTailleCopie = 256
};

// The letters themselves, which the notation fixes whatever the language:
// what a process that opened no kit shows, and what stands in for a name
// the kit lacks, so that no note is ever written as a bare accidental.
const char *const kLettres[kNbLettres] = {"C", "D", "E", "F", "G", "A", "B"};

struct TableNoms {
    char noms[kNbLettres][kTailleNomLettre];
    TableNoms()
    {
        for (int i = 0; i < kNbLettres; i++)
            strnzcpy(noms[i], kLettres[i], kTailleNomLettre);
    }
};
TableNoms sTable;

// Searched in this order: a syllable comes before the letter that starts
// another name ("DO" before "D"), so each reads as the longer name.
const struct {
    const char *nom;
    int16_t lettre;
} kNomsLus[] = {{"DO", 0}, {"C", 0}, {"RE", 1}, {"D", 1}, {"MI", 2}, {"E", 2}, {"FA", 3},
                {"F", 3},  {"SOL", 4}, {"G", 4}, {"LA", 5}, {"A", 5}, {"SI", 6}, {"B", 6}};

// Semitones of each letter above C.
const int8_t kDemiTonsLettre[kNbLettres] = {0, 2, 4, 5, 7, 9, 11};

// The default spelling of each pitch class: letter and accidental code.
const int8_t kLettreDefaut[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
const uint8_t kAlterationDefaut[12] = {0, 1, 0, 3, 0, 0, 1, 0, 1, 0, 3, 0};

// The letter of each white pitch class; -1 for the black ones.
const int8_t kLettreBlanche[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};

// From the written pitch to the natural note that carries the accidental.
int16_t DecalageOrthographe(uint8_t code)
{
    switch (code) {
    case 1: return -1;
    case 3: return 1;
    case 4: return -2;
    case 5: return 2;
    default: return 0;
    }
}

const char *TexteAlteration(uint8_t code)
{
    switch (code) {
    case 1: return "#";
    case 3: return "b";
    case 4: return "##";
    case 5: return "bb";
    default: return "";
    }
}

int16_t ClasseHauteur(int32_t hauteur) { return (int16_t)(((hauteur % 12) + 12) % 12); }

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// Runs f with the letter names loaded, restoring the user's choice after.
template <typename F> void AvecNomsLettres(F f)
{
    const bool change = !Prefs.NoteAmericaine;
    if (change) {
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
    }
    f();
    if (change) {
        Prefs.NoteAmericaine = 0;
        InitNomsNotes();
    }
}

} // namespace

void InitNomsNotes(void)
{
    const int16_t liste = Prefs.NoteAmericaine ? kListeLettres : kListeSyllabes;
    for (int16_t i = 0; i < kNbLettres; i++) {
        char nom[kTeloIndStringBytes] = "";
        if (!GetIndString(nom, liste, (int16_t)(i + 1)) || !nom[0])
            strnzcpy(nom, kLettres[i], (int32_t)sizeof nom);
        strnzcpy(sTable.noms[i], nom, kTailleNomLettre);
    }
}

void GetNomLettre(char *dst, int16_t lettre)
{
    if (!dst)
        return;
    if (lettre < 0 || lettre >= kNbLettres) {
        dst[0] = 0;
        return;
    }
    strnzcpy(dst, sTable.noms[lettre], kTailleNomLettre);
}

int16_t EpelleHauteur(int16_t hauteur, uint8_t code, uint8_t *alteration, int16_t *octave)
{
    code &= 7;
    int16_t lettre;
    uint8_t alter;
    int32_t octaveLu;
    const int32_t q = hauteur + (code == 2 ? 0 : DecalageOrthographe(code));
    if (code != 2 && kLettreBlanche[ClasseHauteur(q)] >= 0) {
        lettre = kLettreBlanche[ClasseHauteur(q)];
        alter = code;
        octaveLu = q / 12 - 1;
    } else {
        const int16_t classe = ClasseHauteur(hauteur);
        lettre = kLettreDefaut[classe];
        alter = kAlterationDefaut[classe];
        octaveLu = hauteur / 12 - 1;
    }
    if (alteration)
        *alteration = alter;
    if (octave)
        *octave = (int16_t)octaveLu;
    return lettre;
}

void FormateNomNote(int16_t hauteur, uint8_t code, int16_t octaveOmise, char *dst)
{
    if (!dst)
        return;
    if (hauteur == 127) {
        snprintf(dst, kTailleMaxNomNote, "Max");
        return;
    }
    if (hauteur <= 11) {
        snprintf(dst, kTailleMaxNomNote, "%d", (int)hauteur);
        return;
    }
    uint8_t alter = 0;
    int16_t octave = 0;
    const int16_t lettre = EpelleHauteur(hauteur, code, &alter, &octave);
    char nom[kTailleNomLettre];
    GetNomLettre(nom, lettre);
    if (octaveOmise < -2 || octaveOmise == octave)
        snprintf(dst, kTailleMaxNomNote, "%s%s", nom, TexteAlteration(alter));
    else
        snprintf(dst, kTailleMaxNomNote, "%s%s%d", nom, TexteAlteration(alter), (int)octave);
}

void FormateNomNoteUTF(int16_t hauteur, uint8_t code, int16_t octaveOmise, char *dst)
{
    if (!dst)
        return;
    // Every Mac Roman byte takes at most three bytes of UTF-8; at most
    // three bytes of a name are not ASCII, so the result still fits.
    FormateNomNote(hauteur, code, octaveOmise, dst);
    MacRomanToUTF(dst);
}

void FormateNomNoteAmericain(int16_t hauteur, uint8_t code, char *dst)
{
    AvecNomsLettres([&] { FormateNomNote(hauteur, code, -1, dst); });
}

int16_t LitLettreNote(const char **position)
{
    if (!position || !*position)
        return -1;
    const char *p = *position;
    if (StrnCaseCmp(p, "Fad", 3) == 0) {
        *position = p + 1;
        return 3;
    }
    for (const auto &n : kNomsLus) {
        const int32_t longueur = (int32_t)strlen(n.nom);
        if (StrnCaseCmp(p, n.nom, longueur) == 0) {
            *position = p + longueur;
            return n.lettre;
        }
    }
    return -1;
}

Boolean LitNomNote(const char *texte, int16_t *lettre, uint8_t *alteration)
{
    if (lettre)
        *lettre = -1;
    if (alteration)
        *alteration = 2;
    if (!texte)
        return false;
    char copie[kTailleCopie];
    strnzcpy(copie, texte, (int32_t)sizeof copie);
    strupr(copie);
    const char *p = copie;
    const int16_t l = LitLettreNote(&p);
    if (l < 0)
        return false;
    while (*p == ' ')
        p++;
    if (lettre)
        *lettre = l;
    if (alteration)
        *alteration = *p == '#' ? 1 : *p == 'B' ? 3 : 2;
    return true;
}

int16_t CvtNomNoteEnPitch(const char *texte, uint8_t *alteration, int16_t *consomme)
{
    if (alteration)
        *alteration = 2;
    if (consomme)
        *consomme = 0;
    if (!texte)
        return -1;
    if (StrnCaseCmp(texte, "Max", 4) == 0) {
        if (consomme)
            *consomme = 3;
        return 127;
    }
    char copie[kTailleCopie];
    strnzcpy(copie, texte, (int32_t)sizeof copie);
    strupr(copie);
    const char *p = copie;
    const int16_t lettre = LitLettreNote(&p);

    if (lettre < 0) {
        // A plain number: digits and minus signs only, read as one.
        for (const char *c = copie; *c; c++)
            if (!EstChiffre(*c) && *c != '-') {
                if (consomme)
                    *consomme = (int16_t)(c - copie);
                return -1;
            }
        if (consomme)
            *consomme = (int16_t)strlen(copie);
        char *fin = nullptr;
        const long valeur = strtol(copie, &fin, 10);
        if (fin == copie)
            return -1;
        return valeur >= 0 && valeur <= 127 ? (int16_t)valeur : -1;
    }

    int32_t alter = 0;
    auto litAlterations = [&] {
        for (; *p == '#' || *p == 'B'; p++)
            alter += *p == '#' ? 1 : -1;
    };
    while (*p == ' ')
        p++;
    litAlterations();
    int32_t octave = kOctaveDefaut;
    if (EstChiffre(*p)) {
        // More digits than an octave can have only push the pitch out of
        // range; the cap keeps the sum from overflowing.
        octave = 0;
        for (; EstChiffre(*p); p++)
            if (octave < 1000)
                octave = octave * 10 + (*p - '0');
        while (*p == ' ')
            p++;
        litAlterations();
    }
    if (consomme)
        *consomme = (int16_t)(p - copie);
    if (alteration)
        *alteration = alter == 1 ? 1 : alter == 2 ? 4 : alter == -1 ? 3 : alter == -2 ? 5 : 2;
    const int32_t hauteur = 12 * (octave + 1) + kDemiTonsLettre[lettre] + alter;
    return hauteur >= 0 && hauteur <= 127 ? (int16_t)hauteur : -1;
}

int16_t CvtNomNoteAmericainEnPitch(const char *texte)
{
    int16_t hauteur = -1;
    AvecNomsLettres([&] { hauteur = CvtNomNoteEnPitch(texte, nullptr, nullptr); });
    return hauteur;
}
