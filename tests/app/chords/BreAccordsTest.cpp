// Chord definitions (pitches, inversions, the keyword block), chord
// recognition from sounding notes, notes moved by scale degree and the
// curve values in force.
#include "BreAccords.h"

#include "AjustementNotes.h"
#include "BREPOBJ.h"
#include "BreKeywordText.h"
#include "BreNomsNotes.h"
#include "CourbesParam.h"
#include "ElementsTestSupport.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Preferences.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace bre_accords_test {

namespace {

DefAccord Accord(int8_t majeure, uint8_t alteration, int16_t tierce, int16_t cinquieme, int16_t septieme,
                 int16_t neuvieme, int16_t octave = 4, int16_t renversement = 0)
{
    DefAccord d = {};
    d.Majeure = majeure;
    d.Alteration = alteration;
    d.Tierce = tierce;
    d.Cinquieme = cinquieme;
    d.Septieme = septieme;
    d.Neuvieme = neuvieme;
    d.Octave = octave;
    d.Renversement = renversement;
    return d;
}

std::vector<int16_t> Hauteurs(const DefAccord &d, bool renversement)
{
    int16_t h[5];
    CvtDefAccordEnHauteurs(&d, h, renversement);
    return std::vector<int16_t>(h, h + 5);
}

std::vector<int16_t> Triees(const DefAccord &d)
{
    int16_t l[6];
    GetHauteursTrieesAccord(&d, l);
    std::vector<int16_t> v;
    for (int k = 0; k < 6; k++) {
        v.push_back(l[k]);
        if (l[k] < 0)
            break;
    }
    return v;
}

Tonalite Ton(int16_t numero, int32_t mode = 1)
{
    Tonalite t = {};
    InitTonalite(numero, mode, &t);
    return t;
}

// The note list of the recognition: pitch, fret, string, ended by -1.
std::vector<int16_t> Notes(const std::vector<int16_t> &hauteurs)
{
    std::vector<int16_t> v;
    for (int16_t h : hauteurs)
        v.insert(v.end(), {h, 0, 0});
    v.insert(v.end(), {-1, 0, 0});
    return v;
}

class Accords : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs.NoteAmericaine = 0;
        Prefs.AfficheRenversements = 0;
        InitNomsNotes(); // no kit: the letters
    }
};

} // namespace

// ---------------------------------------------------------------- pitches

TEST_F(Accords, DefinitionGivesFivePitchesAndTheSortedList)
{
    const DefAccord ut = Accord(0, 2, 0, 0, 2, 2);
    struct {
        DefAccord def;
        std::vector<int16_t> hauteurs, renverse, triees;
    } cas[] = {
        {ut, {48, 52, 55, -1, -1}, {48, 52, 55, -1, -1}, {48, 52, 55, -1}},
        {Accord(0, 2, 0, 0, 2, 2, 4, 1), {48, 52, 55, -1, -1}, {60, 52, 55, -1, -1}, {52, 55, 60, -1}},
        // Raised root and third, then the root, third and fifth.
        {Accord(0, 2, 0, 0, 2, 2, 4, 2), {48, 52, 55, -1, -1}, {60, 64, 55, -1, -1}, {55, 60, 64, -1}},
        // B flat minor seventh: flat root, steps below the references.
        {Accord(6, 3, -1, 0, -1, 2, 3), {46, 49, 53, 56, -1}, {46, 49, 53, 56, -1}, {46, 49, 53, 56, -1}},
        // Third in the bass (5) lowers every upper tone; 8 the ninth alone,
        // which still lies above the root.
        {Accord(0, 2, 0, 0, -1, 0, 4, 5), {48, 52, 55, 58, 62}, {48, 40, 43, 46, 50}, {40, 43, 46, 48, 50, -1}},
        {Accord(0, 2, 0, 0, -1, 0, 4, 8), {48, 52, 55, 58, 62}, {48, 52, 55, 58, 50}, {48, 50, 52, 55, 58, -1}},
        // Inversion 9 and above moves nothing.
        {Accord(0, 2, 0, 0, 2, 2, 4, 9), {48, 52, 55, -1, -1}, {48, 52, 55, -1, -1}, {48, 52, 55, -1}},
        // No root: nothing at all.
        {Accord(-1, 2, 0, 0, 2, 2), {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1}},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(Hauteurs(c.def, false), c.hauteurs) << (int)c.def.Majeure << "/" << c.def.Renversement;
        EXPECT_EQ(Hauteurs(c.def, true), c.renverse) << (int)c.def.Majeure << "/" << c.def.Renversement;
        EXPECT_EQ(Triees(c.def), c.triees) << (int)c.def.Majeure << "/" << c.def.Renversement;
    }
}

TEST_F(Accords, InversionDropsTonesPastTheTopAndNeverMovesPitchZero)
{
    // A in octave 9: root 117, third 121, fifth 124; raising the root and
    // third puts them past 127. G's raised root lands on 127 and stays.
    EXPECT_EQ(Hauteurs(Accord(5, 2, 0, 0, 2, 2, 9, 2), true), (std::vector<int16_t>{-1, -1, 124, -1, -1}));
    EXPECT_EQ(Triees(Accord(5, 2, 0, 0, 2, 2, 9, 2)), (std::vector<int16_t>{124, -1}));
    EXPECT_EQ(Hauteurs(Accord(4, 2, 0, 0, 2, 2, 9, 1), true), (std::vector<int16_t>{127, 119, 122, -1, -1}));
    int16_t h[5] = {0, 4, 7, -1, -1};
    AppliqueRenversement(h, 1);
    EXPECT_EQ(std::vector<int16_t>(h, h + 5), (std::vector<int16_t>{0, 4, 7, -1, -1}));
    AppliqueRenversement(h, 3);
    EXPECT_EQ(std::vector<int16_t>(h, h + 5), (std::vector<int16_t>{0, 16, 19, -1, -1}));
}

TEST_F(Accords, PitchesGiveTheDefinitionBack)
{
    DefAccord d = {};
    strcpy(d.nom, "gardé");
    d.Octave = 3;
    d.Renversement = 6;
    d.Exotique = 1;
    // A ninth written two octaves below its place still is the major
    // ninth; a third an octave above keeps its octave in the step.
    const int16_t h[5] = {60, 76, 67, 70, 50};
    CvtHauteursEnDefAccord(17, nullptr, h, &d);
    EXPECT_EQ(d.Majeure, 0);
    EXPECT_EQ(d.Alteration, 2);
    EXPECT_EQ(d.Tierce, 12);
    EXPECT_EQ(d.Cinquieme, 0);
    EXPECT_EQ(d.Septieme, -1);
    EXPECT_EQ(d.Neuvieme, 0);
    EXPECT_EQ(d.Nom, 17);
    EXPECT_EQ(d.Exotique, 0);
    EXPECT_STREQ(d.nom, "gardé");
    EXPECT_EQ(d.Octave, 3);
    EXPECT_EQ(d.Renversement, 6);

    // Tones below the root come up an octave; absent ones read as absent;
    // the root is spelled in the key.
    const int16_t mineur[5] = {58, 49, 53, -1, -1};
    const Tonalite fa = Ton(8);
    CvtHauteursEnDefAccord(0, &fa, mineur, &d);
    EXPECT_EQ(d.Majeure, 6);
    EXPECT_EQ(d.Alteration, 3);
    EXPECT_EQ(d.Tierce, -1);
    EXPECT_EQ(d.Cinquieme, 0);
    EXPECT_EQ(d.Septieme, 2);
    EXPECT_EQ(d.Neuvieme, 2);
    const Tonalite mi = Ton(4);
    CvtHauteursEnDefAccord(0, &mi, mineur, &d);
    EXPECT_EQ(d.Majeure, 5); // A sharp in E major
    EXPECT_EQ(d.Alteration, 1);
}

// The text block leaves out every field that is 0 and reads back into a
// cleared record.
TEST_F(Accords, KeywordBlockWritesOnlyFieldsThatAreNotZero)
{
    DefAccord d = Accord(0, 2, 0, 0, 2, 2, 0);
    strcpy(d.nom, "C");
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    ASSERT_TRUE(EcritDefAccord("Accord", &d));
    std::string texte((const char *)*h, (size_t)GetTailleHandle(h));
    std::vector<std::string> mots;
    SetCfgHandle(h);
    char mot[256];
    while (ReadCfgMot(mot) && mot[0]) {
        mots.push_back(mot);
        if (!strcmp(mot, "NomDefAccord"))
            ReadCfgString(mot, sizeof mot);
        else if (mots.size() > 1)
            ReadCfgShort();
    }
    EXPECT_EQ(mots, (std::vector<std::string>{"Accord", "NomDefAccord", "Alteration", "Septieme", "Neuvieme",
                                               "FinDefAccord"}))
        << texte;
    EXPECT_NE(texte.find("\"C\""), std::string::npos) << texte;

    // Every field through the block and back.
    DefAccord plein = Accord(6, 3, -1, 1, 0, -1, 5, 7);
    strcpy(plein.nom, "Bbm7");
    plein.Nom = 0x12345;
    plein.Exotique = 1;
    RetailleHandle(h, 0);
    SetCfgHandle(h);
    ASSERT_TRUE(EcritDefAccord("Accord", &plein));
    SetCfgHandle(h);
    DefAccord lu = {};
    while (ReadCfgMot(mot) && mot[0] && strcmp(mot, "FinDefAccord"))
        EXPECT_TRUE(LitCleDefAccord(mot, &lu));
    EXPECT_STREQ(lu.nom, "Bbm7");
    EXPECT_EQ(lu.Nom, 0x2345); // its low 16 bits
    EXPECT_EQ(lu.Majeure, 6);
    EXPECT_EQ(lu.Alteration, 3);
    EXPECT_EQ(lu.Tierce, -1);
    EXPECT_EQ(lu.Cinquieme, 1);
    EXPECT_EQ(lu.Septieme, 0);
    EXPECT_EQ(lu.Neuvieme, -1);
    EXPECT_EQ(lu.Exotique, 1);
    EXPECT_EQ(lu.Octave, 5);
    EXPECT_EQ(lu.Renversement, 7);

    // An empty name writes nothing at all.
    RetailleHandle(h, 0);
    SetCfgHandle(h);
    DefAccord vide = Accord(0, 2, 0, 0, 2, 2);
    EXPECT_TRUE(EcritDefAccord("Accord", &vide));
    EXPECT_EQ(GetTailleHandle(h), 0);
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

TEST_F(Accords, AuditionsPlayTheSortedPitchesOfTheChord)
{
    const DefAccord d = Accord(0, 2, 0, 0, -1, 2, 4, 1);
    int16_t h[8];
    EXPECT_EQ(GetNotesAccord(&d, h, 8), 4);
    EXPECT_EQ(std::vector<int16_t>(h, h + 5), (std::vector<int16_t>{52, 55, 58, 60, -1}));
    // A short buffer keeps room for the terminator.
    EXPECT_EQ(GetNotesSymboleAccord(&d, h, 3), 2);
    EXPECT_EQ(std::vector<int16_t>(h, h + 3), (std::vector<int16_t>{52, 55, -1}));
}

// ------------------------------------------------------------ recognition

TEST_F(Accords, ChromaticRecognitionScoresEveryRoot)
{
    const Tonalite ut = Ton(0);
    struct {
        std::vector<int16_t> notes;
        int16_t taille;
        const char *nom;
        std::vector<int16_t> hauteurs;
    } cas[] = {
        {{60, 64, 67}, 3, "C", {60, 64, 67, -1, -1}},
        // E beats C (30061 over 18020) and gets its fifth.
        {{64, 67}, 3, "Em", {64, 67, 71, -1, -1}},
        {{60, 65, 67}, 3, "CSus4", {60, 65, 67, -1, -1}},
        {{62, 65, 69, 72}, 4, "Dm7", {62, 65, 69, 72, -1}},
        {{55, 59, 62, 65, 69}, 5, "G9", {67, 71, 74, 77, 81}},
        {{}, 3, "??", {-1, -1, -1, -1, -1}},
    };
    for (const auto &c : cas) {
        const std::vector<int16_t> notes = Notes(c.notes);
        char nom[32];
        int16_t h[5];
        int16_t degre = 3;
        EXPECT_EQ(ReconnaitAccord(&ut, 0, c.taille, notes.data(), &degre, nom, h, kReconnaissanceChromatique, false),
                  0);
        EXPECT_STREQ(nom, c.nom);
        EXPECT_EQ(degre, 3) << "the chromatic way keeps the previous degree";
        // The chord's own pitches, from the octave of the notes' mean.
        EXPECT_EQ(std::vector<int16_t>(h, h + 5), c.hauteurs) << c.nom;
    }
}

TEST_F(Accords, RecognitionSizeOutsideThreeToFiveDoesNothing)
{
    const std::vector<int16_t> notes = Notes({60, 64, 67});
    char nom[32] = "garde";
    int16_t h[5] = {1, 2, 3, 4, 5}, degre = 2;
    for (int16_t taille : {2, 6})
        EXPECT_EQ(ReconnaitAccord(nullptr, 0, taille, notes.data(), &degre, nom, h, 1, false), -1);
    EXPECT_STREQ(nom, "garde");
    EXPECT_EQ(h[0], 1);
    EXPECT_EQ(degre, 2);
}

TEST_F(Accords, DiatonicRecognitionWeighsTheDegreesOfTheKey)
{
    const std::vector<int16_t> dfac = Notes({62, 65, 69, 72});
    int16_t gabarit[5] = {2, 5, 9, 0, -1};
    EXPECT_FLOAT_EQ(EvalueAccordDegre(1, dfac.data(), 0, -1, gabarit), 1001.0f);
    gabarit[3] = -1;
    EXPECT_FLOAT_EQ(EvalueAccordDegre(1, dfac.data(), 0, -1, gabarit), 991.0f);
    // After V, a chord on I gains 4 x 21 and one on VI 4 x 26.
    const std::vector<int16_t> ceg = Notes({60, 64, 67});
    const int16_t surI[5] = {0, 4, 7, -1, -1}, surVI[5] = {9, 0, 4, -1, -1};
    EXPECT_FLOAT_EQ(EvalueAccordDegre(0, ceg.data(), 2, 4, surI) - EvalueAccordDegre(0, ceg.data(), 0, 4, surI),
                    8.0f + 84.0f);
    EXPECT_FLOAT_EQ(EvalueAccordDegre(5, ceg.data(), 2, 4, surVI) - EvalueAccordDegre(5, ceg.data(), 0, 4, surVI),
                    104.0f);

    const Tonalite ut = Ton(0), mi = Ton(4);
    struct {
        const Tonalite *ton;
        std::vector<int16_t> notes;
        int16_t taille, mode, degre;
        const char *nom;
    } cas[] = {
        {&ut, {62, 65, 69, 72}, 4, 0, 1, "Dm7"},
        {&ut, {62, 65, 69, 72}, 3, 0, 1, "Dm"},
        // The raised third of II: D major, from the progression way only.
        {&ut, {62, 66, 69}, 3, 2, 1, "D"},
        // G sharp, C, D sharp in E major: III with its third raised (1024).
        {&mi, {68, 72, 75}, 3, 2, 2, "G#"},
    };
    for (const auto &c : cas) {
        const std::vector<int16_t> notes = Notes(c.notes);
        char nom[32];
        int16_t degre = -1;
        ReconnaitAccord(c.ton, 0, c.taille, notes.data(), &degre, nom, nullptr, c.mode, false);
        EXPECT_STREQ(nom, c.nom);
        EXPECT_EQ(degre, c.degre) << c.nom;
    }
    const int16_t gis[5] = {8, 0, 3, -1, -1};
    const std::vector<int16_t> notes = Notes({68, 72, 75});
    EXPECT_FLOAT_EQ(EvalueAccordDegre(2, notes.data(), 2, -1, gis) - 1.0f, 1024.0f);
}

// ---------------------------------------------------------------- degrees

TEST_F(Accords, NotesTakeTheirDegreeInTheKey)
{
    const Tonalite ut = Ton(0);
    struct {
        int8_t hauteur;
        uint8_t orthographe;
        int16_t degre, alteration, octave;
    } cas[] = {
        {64, 2, 2, 0, 5},
        {66, 1, 3, 1, 5}, // F sharp spelled sharp: F raised
        {66, 2, 3, 1, 5}, // spelled natural: the nearest degree, F
        {70, 3, 6, -1, 5},
        {59, 2, 6, 0, 4},
    };
    for (const auto &c : cas) {
        EltPortee n = {};
        n.hauteur = c.hauteur;
        n.orthographe = c.orthographe;
        int16_t degre = -9, alteration = -9, octave = -9;
        EXPECT_EQ(GetDegreNote(&n, &ut, &degre, &alteration, &octave), 1);
        EXPECT_EQ(degre, c.degre) << (int)c.hauteur;
        EXPECT_EQ(alteration, c.alteration) << (int)c.hauteur;
        EXPECT_EQ(octave, c.octave) << (int)c.hauteur;
    }
}

TEST_F(Accords, NotesMoveByScaleSteps)
{
    const Tonalite ut = Ton(0), sol = Ton(1);
    struct {
        const Tonalite *ton;
        int8_t hauteur;
        uint8_t orthographe;
        bool monte;
        int16_t pas;
        int8_t attendu;
        uint8_t code;
    } cas[] = {
        {&ut, 64, 2, true, 2, 67, 2},  {&ut, 71, 2, true, 1, 72, 2}, {&ut, 60, 2, false, 1, 59, 2},
        {&sol, 62, 2, true, 2, 66, 2}, // the key supplies the sharp
        {&sol, 66, 2, false, 1, 64, 2},
        {&ut, 66, 1, true, 1, 68, 1},  // F sharp up a step: G sharp
        {&ut, 72, 2, false, 9, 57, 2}, // two octave wraps down
    };
    for (const auto &c : cas) {
        EltPortee n = {};
        n.hauteur = c.hauteur;
        n.orthographe = (uint8_t)(0x40 | c.orthographe);
        TransposeNoteDegres(&n, c.ton, c.monte, c.pas);
        EXPECT_EQ(n.hauteur, c.attendu) << (int)c.hauteur << (c.monte ? " up " : " down ") << c.pas;
        EXPECT_EQ(n.orthographe, 0x40 | c.code) << (int)c.hauteur;
    }
}

// Past the top of the range the pitch stays 127 whatever the alteration.
TEST_F(Accords, DegreePitchIsClampedAfterTheAlteration)
{
    const Tonalite ut = Ton(0);
    EltPortee n = {};
    SetNoteDegre(&n, &ut, 6, 1, 10); // B sharp 10 would be 132
    EXPECT_EQ(n.hauteur, 127);
    EXPECT_EQ(n.orthographe & 7, 1);
    SetNoteDegre(&n, &ut, 6, -1, 10); // B flat 10 would be 130
    EXPECT_EQ(n.hauteur, 127);
    SetNoteDegre(&n, &ut, 9, 0, 9); // degree 9 carries into the octave: E10
    EXPECT_EQ(n.hauteur, 124);
    EXPECT_EQ(n.orthographe & 7, 2);
}

// A key change from C to D major moves each note to the same degree of
// the new key: E4 to F sharp 4, B4 to C sharp 5.
TEST_F(Accords, KeyChangeMovesNotesByDegree)
{
    PorteeQuatreQuatre f(2);
    AjouteElements(f.portee, {{64, 40320, 0}, {71, 40320, 0}, {60, 80640, 0}});
    for (int32_t i = 0; i < (*f.portee)->nbElements; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = 2;
    const Tonalite re = Ton(2);
    SetTonaliteMesurePortee(f.partition, f.portee, 0, &re, nullptr, kAjustementMonte, 7, 0, -1);
    const EltPortee *e = (const EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(e[0].hauteur, 66);
    EXPECT_EQ(e[1].hauteur, 73);
    EXPECT_EQ(e[2].hauteur, 62);
    int16_t degre, alteration, octave;
    ASSERT_TRUE(GetDegreElement(f.portee, 0, &degre, &alteration, &octave));
    EXPECT_EQ(degre, 2);
    EXPECT_EQ(alteration, 0);
}

// ------------------------------------------------------------ curve values

TEST_F(Accords, CurveValuesAnswerOnlyWhatWasStored)
{
    ValeursCourbes v;
    memset(&v, 0x55, sizeof v);
    InitValeursCourbes(&v);
    const uint32_t volu = TELO_FOURCC('V', 'o', 'l', 'u'), vi0a = TELO_FOURCC('V', 'I', '0', 'A'),
                   vi18 = TELO_FOURCC('V', 'I', '1', '8'), vi17 = TELO_FOURCC('V', 'I', '1', '7');
    EXPECT_EQ(GetValeurInitialeParam(&v, volu), -32768);
    SetValeurInitialeParam(&v, vi18, 5); // no slot: only the flag
    EXPECT_EQ(v.valeurPresente, 1);
    EXPECT_EQ(GetValeurInitialeParam(&v, volu), -32768);
    EXPECT_EQ(GetValeurInitialeParam(&v, vi18), -32768);
    SetValeurInitialeParam(&v, vi0a, 321);
    SetValeurInitialeParam(&v, vi17, -7);
    SetValeurInitialeParam(&v, volu, 80);
    EXPECT_EQ(GetValeurInitialeParam(&v, vi0a), 321);
    EXPECT_EQ(GetValeurInitialeParam(&v, vi17), -7);
    EXPECT_EQ(GetValeurInitialeParam(&v, volu), 80);
    // 'VI0A' is slot 148 and 'Volu' slot 9 of the 16-bit slots after the
    // flag.
    int16_t slot;
    memcpy(&slot, (const char *)&v + offsetof(ValeursCourbes, effets) + 2 * 148, 2);
    EXPECT_EQ(slot, 321);
    memcpy(&slot, (const char *)&v + offsetof(ValeursCourbes, effets) + 2 * 9, 2);
    EXPECT_EQ(slot, 80);
    // A record whose flag is clear answers nothing, whatever its slots.
    v.valeurPresente = 0;
    EXPECT_EQ(GetValeurInitialeParam(&v, volu), -32768);
}

}  // namespace bre_accords_test
