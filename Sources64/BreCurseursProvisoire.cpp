// Least forms of the help palette the mouse tracking writes to.
// Provisional.
#include "BreCurseursProvisoire.h"
#include "BreHitPortee.h"

// Maps the part kind in a hit record to a cursor number through a small table, and gives the two
// help routines empty bodies. Each definition is weak, so a strong one of the same name linked in
// replaces it without a clash. The table is written by cursor for easy reading, and the first call
// turns it round into an array indexed by kind, which later calls only read.
#define PROVISOIRE __attribute__((weak))

PROVISOIRE void AfficheTexteAide(const char *, Boolean, Boolean) {}

// The cursor of each part kind; kinds whose cursor depends on more of the
// hit record get the simplest of their answers.
PROVISOIRE int16_t GetCurseurClic(SDoc *, const ResultatClic *resultat)
{
    struct Plage {
        int16_t curseur;
        // Each list ends with -1, which takes one of the 24 places, so a row holds at most 23
        // kinds. Cursor 21 has more than that and so continues in a second row.
        int16_t genres[24];
    };
    static const Plage kTable[] = {
        {0, {23, 33, 45, 92, 99, 115, -1}},
        {1, {0, 34, -1}},
        {2, {82, 156, -1}},
        {3, {8, 59, 90, 107, 110, -1}},
        {4, {20, -1}},
        {5, {27, 89, 114, 160, -1}},
        {7, {13, 93, -1}},
        {8, {18, 19, -1}},
        {11, {24, 25, 26, 62, -1}},
        {12, {126, 131, 135, 141, 146, 155, 67, 150, -1}},
        {13, {3, -1}},
        {14, {129, -1}},
        {15, {158, -1}},
        {16, {112, -1}},
        {19, {40, 41, 43, -1}},
        {20, {16, -1}},
        {21, {32, 56, 57, 63, 64, 66, 75, 81, 85, 86, 94, 95, 97, 98, 103, 106, 109, 113, 116, 117, 118, 119, 120, -1}},
        {21, {121, 122, 123, 139, 44, -1}},
        {22, {133, -1}},
        {23, {7, 61, 87, -1}},
        {26, {164, -1}},
        {27, {157, -1}},
        {31, {35, -1}},
        {32, {36, -1}},
        {33, {11, -1}},
        {34, {12, -1}},
        {35, {14, -1}},
        {36, {38, -1}},
        {37, {21, 37, -1}},
        {40, {1, 2, 6, 9, 161, -1}},
        {43, {52, 53, -1}},
        {44, {48, 49, -1}},
        {49, {144, -1}},
        {51, {76, 79, 162, -1}},
        {52, {15, 96, 149, -1}},
        {53, {5, 60, 70, 73, 91, 159, 163, -1}},
        {54, {4, 71, 88, -1}},
        {57, {148, -1}},
        {58, {10, -1}},
        {59, {17, -1}},
        {60, {100, 101, 104, -1}},
        {61, {28, -1}},
        {63, {78, -1}},
        {64, {29, -1}},
        {65, {46, -1}},
        {66, {72, -1}},
        {67, {83, -1}},
        {68, {84, 39, -1}},
        {69, {153, -1}},
        {70, {42, 47, -1}},
        {71, {50, 51, -1}},
        {72, {54, 55, -1}},
        {73, {65, -1}},
        {74, {68, -1}},
        {75, {22, 127, 132, 136, 142, 147, 151, -1}},
        {76, {80, -1}},
        {77, {124, -1}},
        {89, {165, -1}},
        {90, {154, -1}},
        {91, {138, -1}},
        {93, {58, 69, 102, 105, 128, 137, 143, 152, -1}},
        {94, {30, 31, -1}},
        {95, {77, -1}},
        {96, {74, -1}},
    };
    // By kind, made once: the tracking asks on every turn of the event loop.
    enum { kNbGenres = 166 };
    static int16_t sParGenre[kNbGenres];
    static bool sFait = false;
    if (!sFait) {
        // Static storage starts at 0, which is itself a cursor in the table, so kinds listed in no
        // row need an explicit -1.
        for (int16_t &c : sParGenre)
            c = -1;
        // The test for a negative entry lets the first row that lists a kind win. Kind 34 stands
        // under cursor 1, so sParGenre[34] becomes 1; kind 108 stands in no row and stays -1.
        for (const Plage &p : kTable)
            for (const int16_t *g = p.genres; *g >= 0; g++)
                if (*g < kNbGenres && sParGenre[*g] < 0)
                    sParGenre[*g] = p.curseur;
        sFait = true;
    }
    // A missing record or a kind of 166 and up gives the default cursor, and the kind is checked
    // before it indexes the array.
    if (!resultat || resultat->genre >= (uint32_t)kNbGenres)
        return -1;
    return sParGenre[resultat->genre];
}

PROVISOIRE void AfficheAideClic(SDoc *, const ResultatClic *) {}
