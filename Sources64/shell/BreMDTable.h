// A small dictionary of text keys and text values with typed accessors and
// a one-line-per-entry text form whose values are percent-encoded. Keys are
// unique regardless of ASCII case; freed slots stay in place as holes that
// the next new key fills. Main thread only; nothing else in the program
// shares a table.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

#pragma pack(push, 2)
struct MDSlot {
    Ptr cle;    // 'mdky', NUL-terminated; null in a hole
    Ptr valeur; // 'mdvl', NUL-terminated; null in a hole
};

struct MDTable {
    int32_t nb;     // slots in use or freed: the slot array's length
    Handle slots;   // 'mdel', nb MDSlot records; null until the first entry
    uint32_t trous; // freed slots inside the array
};
#pragma pack(pop)

MDTable *MDTableNew(void);
void MDTableDispose(MDTable *table);
const char *MDTableGetString(MDTable *table, const char *cle);
int32_t MDTableGetLong(MDTable *table, const char *cle);
Boolean MDTableGetColor(MDTable *table, const char *cle, RGBColor *couleur);
void MDTableSetString(MDTable *table, const char *cle, const char *valeur);
void MDTableSetLong(MDTable *table, const char *cle, int32_t valeur);
void MDTableSetColor(MDTable *table, const char *cle, const RGBColor *couleur);
// The first live slot after index (-1 to start), or -1.
int32_t MDTableNext(MDTable *table, int32_t index, const char **cle, const char **valeur);
// New 'hexp' block: letters, digits, '-' and '_' kept, space as '+', every
// other byte as %XX.
Ptr MDTableEncodeValeur(const char *texte);
// New 'strh' block: "key{encoded}\n" per live slot, NUL-terminated.
Ptr MDTableEnTexte(MDTable *table);
void MDTableDepuisTexte(const char *texte, MDTable *table);
