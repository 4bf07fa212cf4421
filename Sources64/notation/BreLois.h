// Interpretation rules of a staff (on a percussion staff, the lines of the
// drum kit): 'T230' list, count in the staff. A rule owns the mark list of
// its model attachments.
#pragma once

#include "AttributsElement.h"
#include "BREPOBJ.h"

struct Portee;

#pragma pack(push, 2)
struct Loi {
    char nom[256];             // UTF-8, zero-terminated
    uint16_t tete;             // notehead caught, 0xFFFF any
    uint16_t hauteur;          // pitch caught, 0xFFFF any
    uint16_t couleur;          // colour caught, 0xFFFF any
    int16_t instrument;        // slot, -1 none
    uint8_t drapeau;           // per-rule flag, 1 by default
    uint8_t reserve1;
    EltPortee noteModele;      // attachment index 0xFFFE: the model attachments take part
    AttributsElement attributsModele;
    int32_t affichageNom;      // 1 first note, 2 after marked bars, 3 every note
    Portee **porteeJeu;        // playback only; never stored
    uint8_t instrumentPortee;
    uint8_t toutesOctaves;
    uint8_t relatifTonalite;
    uint8_t testAlteration;
    uint8_t alteration;        // 1 sharp .. 5 double flat
    uint8_t cumulative;
    uint8_t testVelocite;
    uint8_t reserve2;
    int16_t velociteEntree[2];
    int16_t velociteSortie[2];
    uint8_t testMarque;
    uint8_t reserve3;
    uint16_t genreMarque;
    uint8_t consommeMarque;
    uint8_t reference;
    uint8_t relatif;
    uint8_t reserve4;
};
#pragma pack(pop)
static_assert(sizeof(Loi) == 852, "an interpretation rule is 852 bytes");
