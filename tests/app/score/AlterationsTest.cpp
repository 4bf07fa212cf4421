// Accidentals in force: spelling against a key and the bar's earlier
// accidentals, and removing a note's written accidental.
#include "Alterations.h"
#include "ElementsTestSupport.h"
#include "AttributsElement.h"
#include "MesuresPortee.h"
#include "ReglagesGraphiques.h"

#include <gtest/gtest.h>

#include <vector>

namespace alterations_test {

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

namespace {

// Restores the current graphic setup after a test changed its options.
struct ReglagesSauves {
    ReglagesGraphiques sauve = ReglagesGraphiquesCourants;
    ~ReglagesSauves() { ReglagesGraphiquesCourants = sauve; }
};

// Bringing the score up to date copies its graphic setup into the current
// one: an option is set in both.
void SetOption(PartitionHdl partition, uint8_t ReglagesGraphiques::*option, uint8_t valeur)
{
    ReglagesGraphiquesCourants.*option = valeur;
    (*partition)->reglagesGraphiques.*option = valeur;
}

// Spells the notes of a staff in order with the table reset at bar 0, as
// staff drawing does: (step, displayed code) per note.
std::vector<std::pair<int16_t, uint8_t>> EpelleMesure(PorteeHdl portee)
{
    std::vector<std::pair<int16_t, uint8_t>> r;
    Tonalite t;
    CalculeAlterationsAvantElement(portee, 0, 0, &t, 0);
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        EltPortee e;
        GetElement(portee, i, &e);
        int16_t degre;
        uint8_t affichee;
        EpelleNoteEtMemorise(portee, &e, GetTempsElement(portee, i), &degre, &affichee);
        r.push_back({degre, affichee});
    }
    return r;
}

} // namespace

TEST(Alterations, BarWalkInGMajor)
{
    PorteeQuatreQuatre f(1);
    Tonalite sol;
    InitTonalite(1, 1, &sol);
    EcritMesurePortee(f.portee, 0, &sol, nullptr, 2, 0, kPasDAttributs);
    AjouteElements(f.portee, {{66, 40320, 0}, {65, 40320, 0}, {66, 40320, 0}});
    for (int32_t i = 0; i < 3; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = 2;
    using P = std::pair<int16_t, uint8_t>;
    EXPECT_EQ(EpelleMesure(f.portee), (std::vector<P>{{38, 2}, {38, 0}, {38, 1}}));
}

TEST(Alterations, AllOctavesOption)
{
    ReglagesSauves r;
    PorteeQuatreQuatre f(1);
    AjouteElements(f.portee, {{66, 40320, 0}, {78, 40320, 0}});
    for (int32_t i = 0; i < 2; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = 1;
    using P = std::pair<int16_t, uint8_t>;
    SetOption(f.partition, &ReglagesGraphiques::IsAlterationSurToutOctave, 0);
    EXPECT_EQ(EpelleMesure(f.portee), (std::vector<P>{{38, 1}, {45, 1}}));
    SetOption(f.partition, &ReglagesGraphiques::IsAlterationSurToutOctave, 1);
    EXPECT_EQ(EpelleMesure(f.portee), (std::vector<P>{{38, 1}, {45, 2}}));
}

TEST(Alterations, CancelMarkOnTwoSemitoneMoves)
{
    ReglagesSauves r;
    PorteeQuatreQuatre f(1);
    // F flat-written E (64 as F flat), then F sharp; then G double sharp,
    // then G sharp.
    AjouteElements(f.portee, {{64, 20160, 0}, {66, 20160, 0}, {69, 20160, 0}, {68, 20160, 0}});
    const uint8_t codes[4] = {3, 1, 4, 1};
    for (int32_t i = 0; i < 4; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = codes[i];
    using P = std::pair<int16_t, uint8_t>;
    SetOption(f.partition, &ReglagesGraphiques::OptionOrthographe, 1);
    EXPECT_EQ(EpelleMesure(f.portee), (std::vector<P>{{38, 3}, {38, 1 + kMarqueAnnulation}, {39, 4}, {39, 1}}));
    SetOption(f.partition, &ReglagesGraphiques::OptionOrthographe, 0);
    EXPECT_EQ(EpelleMesure(f.portee), (std::vector<P>{{38, 3}, {38, 1}, {39, 4}, {39, 1}}));
}

// On a grand staff a sharp on the upper staff holds for the same step on
// the lower staff later in the bar.
TEST(Alterations, GroupStavesShareTheBar)
{
    PorteeQuatreQuatre f(2);
    PorteeHdl basse = NouvellePortee(f.partition, kPorteeStandard);
    (*f.portee)->lienGroupe = 1;
    AjouteElements(f.portee, {{61, 40320, 0}, {-1, 120960, 0}});
    ((EltPortee *)*(*f.portee)->elements)[0].orthographe = 1;
    AjouteElements(basse, {{-1, 80640, 0}, {61, 40320, 0}, {-1, 40320, 0}, {61, 161280, 0}});
    ((EltPortee *)*(*basse)->elements)[1].orthographe = 2;
    ((EltPortee *)*(*basse)->elements)[3].orthographe = 2;
    EltPortee e;
    int16_t degre;
    uint8_t affichee;
    GetElement(basse, 1, &e);
    GetAlterationsEnVigueur(basse, &e, &degre, &affichee, 1, 80640);
    EXPECT_EQ(degre, 35);
    EXPECT_EQ(affichee, 2);
    GetElement(basse, 3, &e);
    GetAlterationsEnVigueur(basse, &e, &degre, &affichee, 3, 161280);
    EXPECT_EQ(affichee, 1); // next bar: shown again
    // An element being placed at a time sees the same.
    e = Note(61, 40320);
    e.orthographe = 2;
    GetAlterationsEnVigueur(basse, &e, &degre, &affichee, -1, 60000);
    EXPECT_EQ(affichee, 2);
    (*f.portee)->lienGroupe = 0;
    GetAlterationsEnVigueur(basse, &e, &degre, &affichee, -1, 60000);
    EXPECT_EQ(affichee, 1);
    LibereTamponAlterations();
}

TEST(Alterations, PitchOfAStep)
{
    PorteeQuatreQuatre f(1);
    Tonalite ut;
    InitTonalite(0, 1, &ut);
    struct {
        int16_t degre;
        uint8_t code;
        int8_t hauteur;
        uint8_t codeFinal;
    } cas[] = {{35, 1, 61, 1}, {0, 3, 0, 2}, {77, 4, 127, 2}, {38, 2, 65, 0}};
    for (auto &c : cas) {
        EltPortee e = Note(60, 40320);
        GetHauteurChromatique(f.portee, c.degre, -1, c.code, &ut, &e);
        EXPECT_EQ(e.hauteur, c.hauteur) << c.degre;
        EXPECT_EQ(e.orthographe & 7, c.codeFinal) << c.degre;
    }
}

// A step entered inside a bar's last note takes the accidentals the bar
// has set so far, not those of the bar that follows.
TEST(Alterations, PitchOfAStepKeepsTheBarsAccidentalsUpToItsEnd)
{
    PorteeQuatreQuatre f(2);
    AjouteElements(f.portee, {{66, 40320, 0}, {64, 40320, 0}, {67, 80640, 0}, {60, 161280, 0}});
    Tonalite ut;
    InitTonalite(0, 1, &ut);
    const struct {
        int32_t temps;
        int8_t hauteur;
    } cas[] = {{50000, 66}, {80640, 66}, {100000, 66}, {161000, 66}, {161280, 65}, {200000, 65}};
    for (const auto &c : cas) {
        EltPortee e = Note(60, 40320);
        GetHauteurChromatique(f.portee, 38, c.temps, 2, &ut, &e);
        EXPECT_EQ(e.hauteur, c.hauteur) << c.temps;
    }
    LibereTamponAlterations();
}

// Ornament accidentals change what is in force; one whose pitch lands far
// outside the staff's range is spelled at the clamped pitch and never
// written past the table.
TEST(Alterations, OrnamentAccidentals)
{
    PorteeQuatreQuatre f(1);
    AjouteElements(f.portee, {{64, 40320, 0}, {66, 40320, 0}, {127, 40320, 0}, {0, 40320, 0}});
    const int16_t slot = GetOuCreeAttributsElement(f.portee, 0);
    ASSERT_GE(slot, 0);
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    a->chiffres[0] = {1, 1, 2, 1, 0, 0xFF, {0, 0}}; // after the note: F sharp (E + 2)
    ((EltPortee *)*(*f.portee)->elements)[1].orthographe = 2;
    Tonalite t;
    EltPortee e;
    int16_t degre;
    uint8_t affichee;
    GetElement(f.portee, 1, &e);
    GetAlterationsEnVigueur(f.portee, &e, &degre, &affichee, 1, 40320);
    EXPECT_EQ(degre, 38);
    EXPECT_EQ(affichee, 2); // the ornament's sharp is in force
    const int16_t s2 = GetOuCreeAttributsElement(f.portee, 2);
    const int16_t s3 = GetOuCreeAttributsElement(f.portee, 3);
    ASSERT_GE(s2, 0);
    ASSERT_GE(s3, 0);
    GetAttributsElementIndex(f.portee, 2)->chiffres[0] = {1, 0, 127, 1, 0, 0xFF, {0, 0}};
    GetAttributsElementIndex(f.portee, 3)->chiffres[0] = {1, 0, -128, 1, 0, 0xFF, {0, 0}};
    for (int32_t i = 2; i < 4; i++) {
        GetElement(f.portee, i, &e);
        CalculeAlterationsAvantElement(f.portee, i, GetTempsElement(f.portee, i), &t, 3);
    }
    // Pitch 0 written sharp has no natural note below it: spelled from the
    // key as C, then the note's own natural.
    EXPECT_EQ(GetAlterationEnVigueur(0), 0);
    EXPECT_EQ(GetAlterationEnVigueur(74), 0);
}

// The entries are the note's grace notes: any non-zero side byte puts one
// after the note, applied only with the note's full walk (mode 3).
TEST(Alterations, GraceNoteSideBytesOtherThanZeroComeAfterTheNote)
{
    PorteeQuatreQuatre f(1);
    AjouteElements(f.portee, {{64, 40320, 0}, {66, 40320, 0}});
    ASSERT_GE(GetOuCreeAttributsElement(f.portee, 0), 0);
    GetAttributsElementIndex(f.portee, 0)->chiffres[0] = {1, 0xFF, 2, 1, 0, 0xFF, {0, 0}};
    Tonalite t;
    CalculeAlterationsAvantElement(f.portee, 0, 0, &t, 2);
    EXPECT_NE(GetAlterationEnVigueur(38), 1);
    CalculeAlterationsAvantElement(f.portee, 0, 0, &t, 3);
    EXPECT_EQ(GetAlterationEnVigueur(38), 1); // F sharp, E + 2
}

TEST(Alterations, DegreeInKey)
{
    Tonalite re;
    InitTonalite(2, 1, &re);
    int16_t degre;
    uint8_t code;
    GetDegreDansTonalite(73, re.alterations, &degre, &code);
    EXPECT_EQ(degre, 0);
    EXPECT_EQ(code, 1);
    GetDegreDansTonalite(70, re.alterations, &degre, &code);
    EXPECT_EQ(degre, 6);
    EXPECT_EQ(code, 3);
}

// Inside the drawing bracket a note spelled again gets the answer and the
// table of a fresh computation, whatever was spelled in between; a note
// copy with another pitch at the same index is not taken for it.
TEST(Alterations, SpellingsRepeatedInsideTheDrawingBracketMatchFreshOnes)
{
    PorteeQuatreQuatre f(2);
    Tonalite sol;
    InitTonalite(1, 1, &sol);
    EcritMesurePortee(f.portee, 0, &sol, nullptr, 2, 0, kPasDAttributs);
    AjouteElements(f.portee, {{65, 20160, 0}, {66, 20160, 0}, {61, 20160, kDrapeauAccord}, {63, 20160, 0},
                              {66, 80640, 0}, {65, 161280, 0}});
    ((EltPortee *)*(*f.portee)->elements)[0].orthographe = 0;
    struct Resultat {
        int16_t degre;
        uint8_t affichee;
        std::vector<uint8_t> table;
        bool operator==(const Resultat &o) const
        {
            return degre == o.degre && affichee == o.affichee && table == o.table;
        }
    };
    auto epelle = [&](int32_t i, int8_t hauteur) {
        EltPortee e;
        GetElement(f.portee, i, &e);
        e.hauteur = hauteur;
        Resultat r;
        GetAlterationsEnVigueur(f.portee, &e, &r.degre, &r.affichee, i, GetTempsElement(f.portee, i));
        for (int16_t d = 0; d < kNbDegresAlterations; d++)
            r.table.push_back(GetAlterationEnVigueur(d));
        return r;
    };
    std::vector<Resultat> frais;
    for (int32_t i = 0; i < 6; i++)
        frais.push_back(epelle(i, ((EltPortee *)*(*f.portee)->elements)[i].hauteur));
    const Resultat autreHauteur = epelle(2, 63);

    // In order first, as a staff is drawn, then out of order.
    DebutCacheAlterations();
    for (const std::vector<int32_t> &ordre : {std::vector<int32_t>{0, 1, 2, 3, 4, 5}, {3, 0, 5, 1, 4, 2}, {5, 4, 3, 2, 1, 0}})
        for (int32_t i : ordre) {
            SCOPED_TRACE(i);
            EXPECT_EQ(epelle(i, ((EltPortee *)*(*f.portee)->elements)[i].hauteur), frais[(size_t)i]);
            EXPECT_EQ(epelle(2, 63), autreHauteur);
        }
    FinCacheAlterations();
}

namespace {

// A score of four bars on two staves that can be linked: a key change to
// G major in bar 1 and to F major in bar 2, a chord whose lower note
// holds a half while the upper one moves on (two voices), grace notes
// before and after notes, a note tied over the bar line, rests.
struct ScoreAlterations {
    PorteeQuatreQuatre f{4};
    PorteeHdl basse = nullptr;
    ScoreAlterations()
    {
        Tonalite sol, fa;
        InitTonalite(1, 1, &sol);
        InitTonalite(-1, 1, &fa);
        EcritMesurePortee(f.portee, 1, &sol, nullptr, 2, 0, kPasDAttributs);
        EcritMesurePortee(f.portee, 2, &fa, nullptr, 2, 0, kPasDAttributs);
        const uint8_t lie = kDrapeauLie;
        AjouteElements(f.portee, {// bar 0
                                  {66, 20160, 0},
                                  {65, 80640, kDrapeauAccord},
                                  {69, 20160, 0},
                                  {66, 20160, 0},
                                  {61, 20160, 0},
                                  {60, 20160, 0},
                                  {-1, 20160, 0},
                                  {63, 20160, lie},
                                  // bar 1, G major
                                  {63, 20160, 0},
                                  {66, 40320, 0},
                                  {65, 20160, 0},
                                  {66, 20160, 0},
                                  {62, 40320, kDrapeauAccord},
                                  {66, 40320, kDrapeauAccord},
                                  {69, 40320, 0},
                                  // bar 2, F major
                                  {70, 40320, 0},
                                  {71, 20160, 0},
                                  {70, 20160, 0},
                                  {-1, 40320, 0},
                                  {58, 40320, 0},
                                  // bar 3
                                  {61, 161280, kDrapeauAccord},
                                  {68, 40320, 0},
                                  {68, 40320, 0},
                                  {67, 40320, 0}});
        const uint8_t orthographes[] = {1, 0, 2, 2, 1, 2, 2, 3, 3, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 2, 1, 1, 2, 2};
        EltPortee *e = (EltPortee *)*(*f.portee)->elements;
        for (int32_t i = 0; i < (*f.portee)->nbElements; i++)
            e[i].orthographe = orthographes[i];
        // Grace notes: a sharp after the held chord note, a flat before
        // the first note of bar 1's chord, a natural before bar 3's.
        Grace(1, {1, 1, 1, 1, 0, 0xFF, {0, 0}});
        Grace(12, {1, 0, -1, 3, 0, 0xFF, {0, 0}});
        Grace(21, {1, 0, -2, 0, 0, 0xFF, {0, 0}});
        Grace(21, {1, 1, 2, 1, 0, 0xFF, {0, 0}}, 1);
        basse = NouvellePortee(f.partition, kPorteeStandard);
        AjouteElements(basse, {{-1, 40320, 0}, {65, 40320, 0}, {66, 80640, 0}, {63, 80640, 0}, {63, 80640, 0}});
        e = (EltPortee *)*(*basse)->elements;
        for (int32_t i = 0; i < (*basse)->nbElements; i++)
            e[i].orthographe = 2;
    }
    void Grace(int32_t i, ChiffreBasse c, int k = 0)
    {
        ASSERT_GE(GetOuCreeAttributsElement(f.portee, i), 0);
        GetAttributsElementIndex(f.portee, i)->chiffres[k] = c;
    }
};

// What one request leaves: its spelling and the whole table.
struct Reponse {
    int16_t degre = 0;
    uint8_t affichee = 0;
    int32_t index = 0;
    std::vector<uint8_t> table;
    bool operator==(const Reponse &o) const
    {
        return degre == o.degre && affichee == o.affichee && index == o.index && table == o.table;
    }
};

// Every request the drawing and the layout make, on each staff: a note at
// its own time and at times while it sounds, an element being placed at
// any time, the table before an element by each mode.
std::vector<Reponse> Requetes(PorteeHdl portee, const std::vector<int32_t> &ordre)
{
    std::vector<Reponse> r;
    auto table = [](Reponse &x) {
        for (int16_t d = 0; d < kNbDegresAlterations; d++)
            x.table.push_back(GetAlterationEnVigueur(d));
    };
    for (int32_t i : ordre) {
        EltPortee e;
        GetElement(portee, i, &e);
        const uint32_t t = GetTempsElement(portee, i);
        for (uint32_t decalage : {0u, 1u, 20159u, 20160u, 40320u}) {
            Reponse x;
            GetAlterationsEnVigueur(portee, &e, &x.degre, &x.affichee, i, t + decalage);
            table(x);
            r.push_back(x);
            Reponse y;
            GetAlterationsEnVigueur(portee, &e, &y.degre, &y.affichee, -1, t + decalage);
            table(y);
            r.push_back(y);
        }
        for (int16_t mode = 0; mode <= 3; mode++)
            for (uint32_t decalage : {0u, 20159u}) {
                Reponse z;
                Tonalite ton;
                z.index = CalculeAlterationsAvantElement(portee, i, t + decalage, &ton, mode);
                table(z);
                r.push_back(z);
            }
    }
    return r;
}

std::vector<int32_t> Ordre(PorteeHdl portee, int sorte)
{
    std::vector<int32_t> o;
    const int32_t n = (*portee)->nbElements;
    for (int32_t k = 0; k < n; k++)
        o.push_back(sorte == 0 ? k : sorte == 1 ? n - 1 - k : (k * 7) % n);
    return o;
}

} // namespace

// Inside the bracket a bar's accidentals are worked out once for all its
// notes: every request, in the order a staff is drawn or any other, gets
// what the walk from the bar's start gives, with the options either way,
// on a staff alone and on staves of a linked group; a change made between
// two brackets is seen by the second.
TEST(Alterations, RequestsInsideTheBracketAnswerAsTheWalkFromTheBarsStart)
{
    ReglagesSauves reglages;
    ScoreAlterations s;
    for (uint8_t octaves : {0, 1})
        for (uint8_t lien : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "all octaves " << (int)octaves << ", linked " << (int)lien);
            SetOption(s.f.partition, &ReglagesGraphiques::IsAlterationSurToutOctave, octaves);
            SetOption(s.f.partition, &ReglagesGraphiques::OptionOrthographe, 1);
            (*s.f.portee)->lienGroupe = lien;
            for (PorteeHdl portee : {s.f.portee, s.basse}) {
                const std::vector<Reponse> attendu = Requetes(portee, Ordre(portee, 0));
                for (int sorte = 0; sorte < 3; sorte++) {
                    SCOPED_TRACE(sorte);
                    DebutCacheAlterations();
                    std::vector<Reponse> obtenu = Requetes(portee, Ordre(portee, sorte));
                    // Requests on the other staff in between.
                    Requetes(portee == s.f.portee ? s.basse : s.f.portee, {0, 1, 2});
                    obtenu = Requetes(portee, Ordre(portee, sorte));
                    FinCacheAlterations();
                    std::vector<Reponse> dansOrdre(attendu.size());
                    const std::vector<int32_t> o = Ordre(portee, sorte);
                    const size_t parElement = attendu.size() / o.size();
                    for (size_t k = 0; k < o.size(); k++)
                        for (size_t j = 0; j < parElement; j++)
                            dansOrdre[k * parElement + j] = attendu[(size_t)o[k] * parElement + j];
                    ASSERT_EQ(obtenu.size(), dansOrdre.size());
                    for (size_t k = 0; k < obtenu.size(); k++)
                        ASSERT_TRUE(obtenu[k] == dansOrdre[k])
                            << "request " << k % parElement << " of element " << o[k / parElement];
                }
            }
        }
    (*s.f.portee)->lienGroupe = 0;
    // The option changed inside a bracket.
    DebutCacheAlterations();
    SetOption(s.f.partition, &ReglagesGraphiques::IsAlterationSurToutOctave, 0);
    Requetes(s.f.portee, {3, 4, 5});
    SetOption(s.f.partition, &ReglagesGraphiques::IsAlterationSurToutOctave, 1);
    const std::vector<Reponse> avecOption = Requetes(s.f.portee, {3, 4, 5});
    FinCacheAlterations();
    EXPECT_TRUE(avecOption == Requetes(s.f.portee, {3, 4, 5}));
    // A note respelled between two brackets.
    DebutCacheAlterations();
    Requetes(s.f.portee, Ordre(s.f.portee, 0));
    FinCacheAlterations();
    ((EltPortee *)*(*s.f.portee)->elements)[4].orthographe = 2;
    ((EltPortee *)*(*s.f.portee)->elements)[16].orthographe = 2;
    const std::vector<Reponse> apres = Requetes(s.f.portee, Ordre(s.f.portee, 0));
    DebutCacheAlterations();
    EXPECT_TRUE(Requetes(s.f.portee, Ordre(s.f.portee, 0)) == apres);
    FinCacheAlterations();
    LibereTamponAlterations();
}

}  // namespace alterations_test
