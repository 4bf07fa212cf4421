/*
 * Gives a note without words its placeholder text and phonemes, and splits a scat text into
 * syllables from which a pitch picks one. ChoisitSyllabeScat indexes the list that
 * ConstruitListeScat returns, and nothing is kept between calls.
 */
#include "CantolinFaSoLa.h"

#include "BreChantPortee.h"
#include "ParamVoix.h"

#include <stdio.h>
#include <string.h>

#include <string>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void RemplitSyllabeSansParole(NoteChantee *note, const ParamVoix *voix)
{
    note->texte[0] = '@';
    note->texte[1] = ' ';
    note->texte[2] = 0;
    const char *p = voix ? voix->PhonemeSansParole : "";
    // The length is bounded by the field's size, so a phoneme that fills it without a terminator
    // is not read past its end.
    size_t n = voix ? strnlen(p, sizeof voix->PhonemeSansParole) : 0;
    std::string phoneme(p, n);
    if (!phoneme.empty() && phoneme[0] == '(') {
        // "(Hum) m" leaves "m"; a label that is never closed leaves nothing and falls back to "Q".
        const size_t fin = phoneme.find(')');
        phoneme = fin == std::string::npos ? std::string() : phoneme.substr(fin + 1);
        while (!phoneme.empty() && phoneme[0] == ' ')
            phoneme.erase(0, 1);
    }
    if (phoneme.empty())
        phoneme = "Q";
    snprintf(note->phonemes, sizeof note->phonemes, "+%s", phoneme.c_str());
}

PROVISOIRE std::vector<std::u16string> ConstruitListeScat(const std::u16string &texte)
{
    std::vector<std::u16string> liste;
    std::u16string mot;
    // The added comma flushes the last word. Empty words are dropped and "]" ends the list, so
    // "la, di]x" gives "la" and "di".
    for (char16_t c : texte + u",") {
        if (c == ',' || c == ' ' || c == ']') {
            if (!mot.empty())
                liste.push_back(mot);
            mot.clear();
            if (c == ']')
                break;
        } else
            mot += c;
    }
    return liste;
}

PROVISOIRE std::u16string ChoisitSyllabeScat(const std::vector<std::u16string> &liste, int16_t hauteur)
{
    if (liste.empty())
        return std::u16string();
    // A negative pitch counts as 0; with 5 syllables, pitch 62 picks index 2.
    return liste[(size_t)((hauteur < 0 ? 0 : hauteur) % (int16_t)liste.size())];
}
