// Note colours; see the header.
#include "BreCouleursNotes.h"

#include "ColorManager.h"

namespace {

// Two constant tables give a dot colour, a sign and the sign's ink, one by pitch class and one by
// interval. Both public functions go through Ligne, which picks the row and fills the optional
// outputs. The returned colour points into a constant table, so callers neither free it nor change
// it.
struct CouleurNote {
    RGBColor couleur;
    char signe;
    uint8_t blanc;
};

// Twelve rows and the row for a value outside them.
const CouleurNote kAbsolues[13] = {
    {{0xFF00, 0x0000, 0x0000}, 0, 0},   {{0xFF00, 0x0000, 0x0000}, '+', 1}, {{0xB500, 0x7000, 0x1700}, 0, 0},
    {{0xB500, 0x7000, 0x1700}, '+', 1}, {{0xFF00, 0xBC00, 0x6600}, 0, 0},   {{0xAF00, 0xE500, 0x2600}, 0, 0},
    {{0xAF00, 0xE500, 0x2600}, '+', 0}, {{0x0000, 0xB800, 0xFF00}, 0, 0},   {{0x0000, 0xB800, 0xFF00}, '+', 0},
    {{0x5F00, 0x0F00, 0x9100}, 0, 0},   {{0x5F00, 0x0F00, 0x9100}, '+', 1}, {{0xFF00, 0x0000, 0xFF00}, 0, 0},
    {{0xFF00, 0x0000, 0x0000}, 0, 0},
};

const CouleurNote kRelatives[13] = {
    {{0x0000, 0x0000, 0x0000}, 0, 0},   {{0x0000, 0xFFFF, 0x0000}, '-', 0}, {{0x0000, 0xFFFF, 0x0000}, 0, 0},
    {{0xAF00, 0x0700, 0x5200}, '-', 1}, {{0xAF00, 0x0700, 0x5200}, 0, 0},   {{0x0000, 0x0000, 0xFFFF}, 0, 0},
    {{0xFFFF, 0x9200, 0x1600}, '-', 0}, {{0xFFFF, 0x9200, 0x1600}, 0, 0},   {{0xFFFF, 0x9200, 0x1600}, '+', 0},
    {{0x8A00, 0xA100, 0xCC00}, 0, 0},   {{0xFF00, 0xFF00, 0x0000}, 0, 0},   {{0xFF00, 0xFF00, 0x0000}, '+', 0},
    {{0x0000, 0x0000, 0x0000}, 0, 0},
};

// The value modulo 12 with the dividend's sign: a negative one falls
// outside the twelve rows.
const CouleurNote &Ligne(const CouleurNote *table, int16_t v, char *signe, uint8_t *blanc)
{
    // The remainder has the sign of v: 14 gives row 2 and 11 gives row 11, while -1 stays -1 and
    // takes row 12. A negative multiple of 12 leaves 0 and so takes row 0.
    const int16_t r = (int16_t)(v % 12);
    const CouleurNote &c = r >= 0 ? table[r] : table[12];
    // Either output may be null when the caller wants the colour alone.
    if (signe)
        *signe = c.signe;
    if (blanc)
        *blanc = c.blanc;
    return c;
}

} // namespace

const RGBColor *GetCouleurNoteAbsolue(int16_t classe, char *signe, uint8_t *blanc)
{
    return &Ligne(kAbsolues, classe, signe, blanc).couleur;
}

const RGBColor *GetCouleurNoteRelative(int16_t intervalle, char *signe, uint8_t *blanc)
{
    return &Ligne(kRelatives, intervalle, signe, blanc).couleur;
}
