// The note colours the chord diagrams paint their dots with: by pitch
// class and by interval above the root, the sign and its ink, and values
// outside a table's twelve rows.
#include "BreCouleursNotes.h"

#include "ColorManager.h"

#include <gtest/gtest.h>

namespace bre_couleurs_notes_test {

TEST(CouleursNotes, PitchClassesAndIntervalsGiveTheirColourSignAndInk)
{
    struct Cas {
        bool relative;
        int16_t valeur;
        uint16_t r, g, b;
        char signe;
        uint8_t blanc;
    } cas[] = {
        {false, 0, 0xFF00, 0, 0, 0, 0},
        {false, 13, 0xFF00, 0, 0, '+', 1},   // as 1
        {false, -1, 0xFF00, 0, 0, 0, 0},     // outside: no sign
        {false, 6, 0xAF00, 0xE500, 0x2600, '+', 0},
        {false, 7, 0x0000, 0xB800, 0xFF00, 0, 0},
        {false, 11, 0xFF00, 0, 0xFF00, 0, 0},
        {true, 0, 0, 0, 0, 0, 0},
        {true, 3, 0xAF00, 0x0700, 0x5200, '-', 1},
        {true, 8, 0xFFFF, 0x9200, 0x1600, '+', 0},
        {true, 11, 0xFF00, 0xFF00, 0, '+', 0},
        {true, -5, 0, 0, 0, 0, 0},
    };
    for (const Cas &c : cas) {
        char signe = 'x';
        uint8_t blanc = 7;
        const RGBColor *k = c.relative ? GetCouleurNoteRelative(c.valeur, &signe, &blanc)
                                       : GetCouleurNoteAbsolue(c.valeur, &signe, &blanc);
        ASSERT_NE(k, nullptr);
        const std::string nom = std::string(c.relative ? "interval " : "class ") + std::to_string(c.valeur);
        EXPECT_EQ(k->red, c.r) << nom;
        EXPECT_EQ(k->green, c.g) << nom;
        EXPECT_EQ(k->blue, c.b) << nom;
        EXPECT_EQ(signe, c.signe) << nom;
        EXPECT_EQ(blanc, c.blanc) << nom;
    }
}

}  // namespace bre_couleurs_notes_test
