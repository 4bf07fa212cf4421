// The accidental tables of the MusicXML import. The "gost-" and "wys-"
// series share one step order, from the highest raising to the deepest
// lowering; the plain quarter-tone and arrow names take their places in
// the 200 series.
#include "BreMusicXMLAlterations.h"

#include <string.h>

namespace {

// A name's index here is its offset inside a series, so reordering or inserting an entry shifts
// the codes and both position lists below. "natural-up" sits at 13 and "one-twelve-sharp" at 14.
const char *const kOrdreEtapes[30] = {
    "five-quarters-sharp", "seven-six-sharp", "thirteen-twelve-sharp", "sharp-sharp", "eleven-twelve-sharp",
    "five-six-sharp",      "three-quarters-sharp", "sharp-up",         "seven-twelve-sharp", "sharp",
    "five-twelve-sharp",   "sharp-down",      "quarter-sharp",         "natural-up", "one-twelve-sharp",
    "one-twelve-flat",     "natural-down",    "quarter-flat",          "flat-up",    "five-twelve-flat",
    "flat",                "seven-twelve-flat", "flat-down",           "three-quarters-flat", "five-six-flat",
    "eleven-twelve-flat",  "flat-flat",       "thirteen-twelve-flat",  "seven-six-flat", "five-quarters-flat"};

// Base codes of the two series: 200 plus the position for "gost-" and plain names, 250 plus the
// position for "wys-". With 30 steps the ranges 200 to 229 and 250 to 279 don't meet.
const int kSerieGost = 200;
const int kSerieWys = 250;
// Positions of the step order that the "gost-" prefix takes.
const int kPositionsGost[] = {0, 1, 2, 3, 4, 5, 8, 10, 14, 15, 19, 21, 24, 25, 27, 28, 29};
// Unprefixed names placed in the 200 series.
const int kPositionsSimples[] = {6, 7, 11, 13, 16, 17, 18, 22, 23};

struct Nom {
    const char *nom;
    int16_t code;
};

// Names whose code can't be computed from a step position. "flat-flat" and "quarter-sharp" are
// also steps, at 26 and 12, but those positions are absent from kPositionsSimples, so the search
// gets as far as this table.
const Nom kAutresNoms[] = {
    {"flat-flat", 5},           {"arabic-three-quarters-sharp", 50}, {"quarter-sharp", 51},
    {"arabic-three-quarters-flat", 53}, {"sori", 100},                {"koron", 101},
    {"sharp-8", 300},           {"sharp-7", 301},                     {"sharp-6", 302},
    {"sharp-5", 303},           {"sharp-4", 304},                     {"sharp-3", 305},
    {"sharp-2", 306},           {"sharp-1", 307},                     {"flat-1", 308},
    {"flat-2", 309},            {"flat-3", 310},                      {"flat-4", 311},
    {"flat-5", 312},            {"flat-6", 313},                      {"flat-7", 314},
    {"flat-8", 315},            {"slash-sharp", 350},                 {"slash-quarter-sharp", 351},
    {"slash-flat", 355},        {"double-slash-flat", 357}};

// Returns -1 for an unknown name. Neither position list holds -1, so callers can compare the
// result without a separate test.
int PositionEtape(const char *nom)
{
    for (int i = 0; i < 30; i++)
        if (strcmp(nom, kOrdreEtapes[i]) == 0)
            return i;
    return -1;
}

} // namespace

// The common signs are settled here first, because the microtonal lookup gives no code for a plain
// "sharp", "flat" or "natural".
int16_t GetCodeAlterationMusicXML(const char *texte)
{
    if (!texte)
        return kAlterationAucune;
    if (strcmp(texte, "sharp") == 0)
        return kAlterationDiese;
    if (strcmp(texte, "natural") == 0)
        return kAlterationBecarre;
    if (strcmp(texte, "flat") == 0)
        return kAlterationBemol;
    if (strcmp(texte, "double-sharp") == 0 || strcmp(texte, "sharp-sharp") == 0)
        return kAlterationDoubleDiese;
    return GetCodeAlterationMicrotonaleMusicXML(texte);
}

int16_t GetCodeAlterationMicrotonaleMusicXML(const char *texte)
{
    if (!texte)
        return kAlterationAucune;
    // The "wys-" series accepts every step: "wys-sharp" is at position 9 and gives 259.
    if (strncmp(texte, "wys-", 4) == 0) {
        const int p = PositionEtape(texte + 4);
        return p >= 0 ? (int16_t)(kSerieWys + p) : (int16_t)kAlterationAucune;
    }
    if (strncmp(texte, "gost-", 5) == 0) {
        const int p = PositionEtape(texte + 5);
        // Only listed steps exist with this prefix: "gost-five-twelve-sharp" gives 210, while
        // "gost-sharp", position 9, gives none.
        for (int g : kPositionsGost)
            if (g == p)
                return (int16_t)(kSerieGost + p);
        return kAlterationAucune;
    }
    const int p = PositionEtape(texte);
    for (int s : kPositionsSimples)
        if (s == p)
            return (int16_t)(kSerieGost + p);
    for (const Nom &n : kAutresNoms)
        if (strcmp(texte, n.nom) == 0)
            return n.code;
    return kAlterationAucune;
}
