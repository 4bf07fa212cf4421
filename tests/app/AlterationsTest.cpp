// Accidentals in force: spelling against a key and the bar's earlier
// accidentals, and removing a note's written accidental.
#include "Alterations.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"

#include <gtest/gtest.h>

namespace {

const uint8_t kDoMajeur[7] = {0, 0, 0, 0, 0, 0, 0};
const uint8_t kSolMajeur[7] = {0, 0, 0, 1, 0, 0, 0};

struct Epellation {
    int16_t degre;
    uint8_t code;
    uint8_t affichee;
};

Epellation Epelle(const uint8_t codes[7], int16_t hauteur, uint8_t orthographe)
{
    Epellation r;
    GetDegreDiatonique(codes, hauteur, &orthographe, &r.affichee, &r.degre);
    r.code = orthographe & 7;
    return r;
}

// Fills the table for a key by placing an element at time 0 of an empty
// staff in that key.
void TableDeLaTonalite(int16_t cle)
{
    PorteeQuatreQuatre f(1);
    Tonalite t;
    InitTonalite(cle, 1, &t);
    EcritMesurePortee(f.portee, 0, &t, nullptr, 2, 0, kPasDAttributs);
    EltPortee e = Note(60, 40320);
    int16_t degre;
    uint8_t affichee;
    GetAlterationsEnVigueur(f.portee, &e, &degre, &affichee, -1, 0);
}

} // namespace

TEST(Alterations, SpellingAgainstKeyAndTable)
{
    TableDeLaTonalite(1); // G major: F sharp in force
    struct Cas {
        const uint8_t *codes;
        int16_t hauteur;
        uint8_t orthographe;
        Epellation attendu;
    } cas[] = {
        {kSolMajeur, 66, 2, {38, 1, 2}},    // F sharp from the key: nothing drawn
        {kSolMajeur, 65, 2, {38, 0, 0}},    // F natural: a natural sign
        {kSolMajeur, 66, 2 | 8, {38, 1, 1}}, // forced sharp
        {kDoMajeur, 61, 2, {35, 1, 1}},     // C sharp
        {kDoMajeur, 61, 3, {36, 3, 3}},     // D flat
        {kDoMajeur, 63, 2, {37, 3, 3}},     // default spelling E flat
    };
    for (const Cas &c : cas) {
        Epellation r = Epelle(c.codes, c.hauteur, c.orthographe);
        EXPECT_EQ(r.degre, c.attendu.degre) << c.hauteur << "/" << (int)c.orthographe;
        EXPECT_EQ(r.code, c.attendu.code) << c.hauteur << "/" << (int)c.orthographe;
        EXPECT_EQ(r.affichee, c.attendu.affichee) << c.hauteur << "/" << (int)c.orthographe;
    }
}

TEST(Alterations, EarlierAccidentalOfTheBarIsInForce)
{
    PorteeQuatreQuatre f(2);
    Tonalite sol;
    InitTonalite(1, 1, &sol);
    EcritMesurePortee(f.portee, 0, &sol, nullptr, 2, 0, kPasDAttributs);
    // G major: F natural, then F sharp in the same bar, then F sharp in the
    // next bar.
    AjouteElements(f.portee, {{65, 40320, 0}, {66, 40320, 0}, {-2, 80640, 0}, {66, 161280, 0}});
    ((EltPortee *)*(*f.portee)->elements)[0].orthographe = 0;
    EltPortee e;
    int16_t degre;
    uint8_t affichee;
    GetElement(f.portee, 1, &e);
    GetAlterationsEnVigueur(f.portee, &e, &degre, &affichee, 1, 40320);
    EXPECT_EQ(degre, 38);
    EXPECT_EQ(affichee, 1); // the sharp is shown again after the natural
    GetElement(f.portee, 3, &e);
    GetAlterationsEnVigueur(f.portee, &e, &degre, &affichee, 3, 161280);
    EXPECT_EQ(affichee, 2); // a new bar starts from the key
}

TEST(Alterations, RemovedAccidentalTakesThePitchInForce)
{
    PorteeQuatreQuatre f(1);
    Tonalite sol;
    InitTonalite(1, 1, &sol);
    EcritMesurePortee(f.portee, 0, &sol, nullptr, 2, 0, kPasDAttributs);
    // G major: D flat (written flat, selected), then F natural, then a C
    // sharp after a C natural written earlier in the bar.
    AjouteElements(f.portee, {{61, 40320, 0}, {65, 40320, 0}, {60, 40320, 0}, {61, 40320, 0}});
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    e[0].orthographe = 3;
    e[0].drapeaux |= 0x20;
    e[1].orthographe = 0;
    e[2].orthographe = 0;
    e[3].orthographe = 1;
    for (int32_t i = 0; i < 4; i++)
        SupprimeAlterationElement(f.portee, i);
    e = (EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(e[0].hauteur, 62); // D
    EXPECT_EQ(e[0].drapeaux & 0x20, 0);
    EXPECT_EQ(e[1].hauteur, 66); // F sharp, the key's
    EXPECT_EQ(e[1].orthographe & 7, 1);
    EXPECT_EQ(e[2].hauteur, 60); // C, no earlier accidental on C
    EXPECT_EQ(e[3].hauteur, 60); // C natural is in force
    // Removing it again changes nothing.
    EltPortee avant = e[3];
    SupprimeAlterationElement(f.portee, 3);
    EXPECT_EQ(memcmp(&avant, &((EltPortee *)*(*f.portee)->elements)[3], sizeof avant), 0);
}
