#include "ChantExtrasProvisoire.h"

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
    size_t n = voix ? strnlen(p, sizeof voix->PhonemeSansParole) : 0;
    std::string phoneme(p, n);
    if (!phoneme.empty() && phoneme[0] == '(') {
        const size_t fin = phoneme.find(')');
        phoneme = fin == std::string::npos ? std::string() : phoneme.substr(fin + 1);
        while (!phoneme.empty() && phoneme[0] == ' ')
            phoneme.erase(0, 1);
    }
    if (phoneme.empty())
        phoneme = "Q";
    snprintf(note->phonemes, sizeof note->phonemes, "+%s", phoneme.c_str());
}
