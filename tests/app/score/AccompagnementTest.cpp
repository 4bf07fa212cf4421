// Accompaniment staves: the transposition table from chord tones, block
// chords written slot by slot from the chord symbols, pattern replay, and
// the upkeep of definitions when staves move or go.
#include "Accompagnement.h"
#include "BREGRILL.h"
#include "BreAccordsGuitare.h"
#include "AllocationFailures.h"
#include "ArithmetiqueMesures.h"
#include "BreBandes.h"
#include "BREDYNAMICS.h"
#include "MesuresPortee.h"
#include "PresetsFx.h"
#include "TonalitesCles.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "CourbesParam.h"
#include "ElementsTestSupport.h"
#include "MotifsAccompagnement.h"
#include "BreTablature.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace accompagnement_test {

namespace {

struct NoteJouee {
    uint32_t debut;
    int hauteur;
    bool operator==(const NoteJouee &o) const { return debut == o.debut && hauteur == o.hauteur; }
};
std::ostream &operator<<(std::ostream &os, const NoteJouee &n) { return os << n.hauteur << "@" << n.debut; }

std::vector<NoteJouee> Notes(PorteeHdl portee)
{
    std::vector<NoteJouee> v;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back({GetTempsElement(portee, i), e.hauteur});
    }
    // Chords keep their members in an order of their own.
    std::sort(v.begin(), v.end(), [](const NoteJouee &a, const NoteJouee &b) {
        return a.debut != b.debut ? a.debut < b.debut : a.hauteur < b.hauteur;
    });
    return v;
}

// A 4/4 score with one definition (block chords of three notes from the
// chord symbols) playing over bar 1.
struct ScoreAccompagne : PorteeQuatreQuatre {
    int16_t d;
    ScoreAccompagne() : PorteeQuatreQuatre(4)
    {
        d = AjouteMotifAccompagnement(partition);
        DefinitionAccordeon *def = GetDefinition(partition, d);
        snprintf(def->nom, sizeof def->nom, "Acc 0");
        SetSourceDefinition(def, kSourceSymbolesAccords);
        def->reglage.s1 = 0; // three notes
        def->reglage.s2 = 4; // no octave shift
        (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
        AjoutePlageBande((*partition)->rythmeAccordeon, -1, 0, 1, 1, d);
    }
};

// A chord of the grid: root letter (0 C .. 6 B, -1 none), its third and
// seventh steps, natural, in octave 4.
DefAccord Accord(const char *nom, int8_t racine, int16_t tierce, int16_t septieme)
{
    DefAccord d = {};
    InitCelluleGrille(&d);
    snprintf(d.nom, sizeof d.nom, "%s", nom);
    d.Majeure = racine;
    d.Tierce = tierce;
    d.Septieme = septieme;
    return d;
}

// Gives bar b of the score's grid these cells, fixed so that the filling
// from the notes leaves them as they are.
void FixeCellules(PartitionHdl partition, int16_t b, const std::vector<DefAccord> &cellules)
{
    if ((*partition)->nbMesuresGrille <= b) {
        ASSERT_TRUE(SetNbMesuresGrille(partition, (int16_t)(b + 1)));
    }
    MesureGrille *m = GetMesureGrille(partition, b);
    m->nbCellules = (int8_t)cellules.size();
    for (size_t k = 0; k < cellules.size(); k++) {
        m->cellules[k] = cellules[k];
        m->cellules[k].Exotique = 1;
    }
}

// A pattern two beats (80640 ticks) long holding these notes on a staff of
// its own, with the definition switched to pattern mode; the caller hands
// it to the definition.
MotifAccompagnement *MotifEnMode(DefinitionAccordeon *def, const std::vector<ElementTest> &notes)
{
    def->reglage.s1 = kModeMotif;
    MotifAccompagnement *motif =
        (MotifAccompagnement *)NewPtrMemClear(sizeof(MotifAccompagnement), TELO_FOURCC('T', '2', '6', '0'));
    motif->longueur = 80640;
    motif->portee = NouvellePorteeIsolee();
    (*motif->portee)->elements = NewHandleMemClear(0, TELO_FOURCC('T', '0', '6', '1'));
    AjouteElements(motif->portee, notes);
    return motif;
}

} // namespace

TEST(Accompagnement, TranspositionTableFollowsTheChordTones)
{
    uint8_t table[128];
    // D major (no seventh): C maps to D, E to F sharp, G to A; B flat,
    // standing for the seventh, takes the root an octave up.
    const int16_t re[5] = {2, 6, 9, -1, -1};
    CalculeTableTransposition(re, table, 4, 12, 126);
    EXPECT_EQ(table[48], 50);
    EXPECT_EQ(table[52], 54);
    EXPECT_EQ(table[55], 57);
    EXPECT_EQ(table[58], 62);
    EXPECT_EQ(table[61], 51 + 12); // other classes keep their distance: 61 - 1 + 2 + 1

    // A seventh chord places B flat on the seventh (C: 10).
    const int16_t do7[5] = {0, 4, 7, 10, -1};
    CalculeTableTransposition(do7, table, 4, 12, 126);
    EXPECT_EQ(table[58], 58);

    // One octave up, then folded into 60..72.
    CalculeTableTransposition(re, table, 5, 60, 72);
    EXPECT_EQ(table[48], 62);
    for (int p = 0; p < 128; p++)
        if (table[p] != kPasDeHauteur) {
            EXPECT_GE(table[p], 60) << p;
            EXPECT_LE(table[p], 72) << p;
        }

    const int16_t sansRacine[5] = {-1, 4, 7, -1, -1};
    CalculeTableTransposition(sansRacine, table, 4, 12, 126);
    for (int p = 0; p < 128; p++)
        EXPECT_EQ(table[p], kPasDeHauteur);
}

TEST(Accompagnement, BlockChordsFollowTheChordSlotsOfEachBar)
{
    ScoreAccompagne f;
    FixeCellules(f.partition, 1, {Accord("C", 0, 0, kToneAbsent), Accord("G7", 4, 0, -1)});
    ASSERT_TRUE(SynchronisePorteesAccordeons(f.partition, false, true));
    const int16_t s = GetPorteeGeneree(GetDefinition(f.partition, f.d));
    ASSERT_EQ(s, 1);
    PorteeHdl generee = GetPortee(f.partition, s);
    EXPECT_EQ((*generee)->dependance, 2u);
    EXPECT_EQ((*generee)->indexGenerateur, f.d);
    EXPECT_EQ((*generee)->visible, 0);
    EXPECT_STREQ((*generee)->nom, "Acc 0");
    const uint32_t t0 = GetDebutMesure(f.partition, 1); // 161280
    // G7 in three notes: G, B, D (C, E, G of the pattern).
    const std::vector<NoteJouee> attendu = {{t0, 48}, {t0, 52}, {t0, 55}, {t0 + 80640, 55}, {t0 + 80640, 59},
                                       {t0 + 80640, 62}};
    EXPECT_EQ(Notes(generee), attendu);

    SupprimePorteesAccompagnement(f.partition);
    EXPECT_EQ((*f.partition)->nbPortees, 1);
    EXPECT_EQ(GetPorteeGeneree(GetDefinition(f.partition, f.d)), -1);
}

TEST(Accompagnement, SlotsWithoutChordOrRootWriteNothing)
{
    ScoreAccompagne f;
    FixeCellules(f.partition, 1, {Accord("...", -1, 0, kToneAbsent), Accord("C", 0, 0, kToneAbsent)});
    PorteeHdl portee = NouvellePortee(f.partition, kPorteeStandard);
    ASSERT_TRUE(GenereAccompagnement(f.partition, f.d, portee, false, true));
    const uint32_t t0 = GetDebutMesure(f.partition, 1);
    const std::vector<NoteJouee> attendu = {{t0 + 80640, 48}, {t0 + 80640, 52}, {t0 + 80640, 55}};
    EXPECT_EQ(Notes(portee), attendu);

    uint8_t table[128];
    const int16_t sansRacine[5] = {-1, -1, -1, -1, -1};
    CalculeTableTransposition(sansRacine, table, 4, 12, 126);
    PorteeHdl vide = NouvellePortee(f.partition, kPorteeStandard);
    int32_t compteur = 0;
    EXPECT_TRUE(GenereNotesAccompagnement(vide, GetDefinition(f.partition, f.d), 0, 161280, table, nullptr, 0,
                                          &compteur));
    EXPECT_EQ(compteur, 0);
    EXPECT_TRUE(Notes(vide).empty());
}

TEST(Accompagnement, PatternReplaysCyclicallyAndStopsWhenItTakesNoTime)
{
    ScoreAccompagne f;
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    MotifAccompagnement *motif = MotifEnMode(def, {{48, 40320, 0}, {55, 40320, 0}});
    def->reglage.motif = motif;
    uint8_t table[128];
    const int16_t re[5] = {2, 6, 9, -1, -1};
    CalculeTableTransposition(re, table, 4, 12, 126);
    int32_t compteur = 0;
    // A whole bar from the offset 40320: G first, then C, G, C.
    ASSERT_TRUE(GenereNotesAccompagnement(f.portee, def, 0, 161280, table, nullptr, 40320, &compteur));
    const std::vector<NoteJouee> attendu = {{0, 57}, {40320, 50}, {80640, 57}, {120960, 50}};
    EXPECT_EQ(Notes(f.portee), attendu);
    EXPECT_EQ(compteur, 4);

    // Bare rests of no duration: nothing is written and no time passes;
    // the replay stops after one cycle instead of running for ever.
    EltPortee *e = (EltPortee *)*(*motif->portee)->elements;
    e[0].duree = e[1].duree = 0;
    e[0].hauteur = e[1].hauteur = kHauteurSilence;
    PorteeHdl autre = NouvellePortee(f.partition, kPorteeStandard);
    compteur = 0;
    EXPECT_TRUE(GenereNotesAccompagnement(autre, def, 0, 161280, table, nullptr, 0, &compteur));
    EXPECT_EQ(compteur, 0);
}

TEST(Accompagnement, StaffMovesAndRemovalsRemapSources)
{
    PorteeQuatreQuatre f;
    for (int k = 0; k < 6; k++)
        NouvellePortee(f.partition, kPorteeStandard);
    const int16_t sources[] = {2, 3, 4, 5, 1, -1};
    for (int16_t s : sources)
        SetSourceDefinition(GetDefinition(f.partition, AjouteMotifAccompagnement(f.partition)), s);
    DeplaceSourceAccompagnement(f.partition, 2, 5);
    const int16_t apres[] = {5, 2, 3, 4, 1, -1};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, (int16_t)k)), apres[k]) << k;

    // Removing staff 2: cancelling changes nothing; keeping the definition
    // leaves its source, and the later sources move down.
    static std::vector<int16_t> reponses;
    SetProcReponseAlerte([](int16_t, int16_t id, const char *) -> int16_t {
        EXPECT_EQ(id, kAlerteSourceAccompagnement);
        const int16_t r = reponses.front();
        reponses.erase(reponses.begin());
        return r;
    });
    reponses = {1};
    EXPECT_FALSE(ConfirmeSuppressionSourceAccompagnement(f.partition, 2)); // cancelled: nothing moves
    EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, 3)), 4);
    reponses = {2};
    EXPECT_TRUE(ConfirmeSuppressionSourceAccompagnement(f.partition, 2));
    const int16_t gardee[] = {4, 2, 2, 3, 1, -1};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, (int16_t)k)), gardee[k]) << k;
    // Two definitions on staff 2 now: the first is deleted, the second kept.
    reponses = {3, 2};
    EXPECT_TRUE(ConfirmeSuppressionSourceAccompagnement(f.partition, 2));
    EXPECT_EQ(GetNbDefinitions(f.partition), 5);
    EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, 0)), 3);
    EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, 1)), 2); // kept on the removed staff's index
    SetProcReponseAlerte(nullptr);
}

TEST(Accompagnement, PatternNotesKeepAStringOfTheChordDiagram)
{
    ScoreAccompagne f;
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    MotifAccompagnement *motif = MotifEnMode(def, {{55, 40320, 0}, {48, 40320, 0}});
    TablaturePorteeHdl guitare = CreeTablaturePortee(motif->portee, 0);
    ASSERT_NE(guitare, nullptr);
    const int16_t accordage[6] = {64, 59, 55, 50, 45, 40};
    (*guitare)->nbCordes = 6;
    for (int k = 0; k < 6; k++) {
        (*guitare)->cordes[k].hauteur = (uint16_t)accordage[k];
        (*guitare)->cordes[k].nbCases = 20;
    }
    EltPortee *e = (EltPortee *)*(*motif->portee)->elements;
    SetCordeCaseElement(&e[0], 3, 0); // a string the diagram mutes
    SetCordeCaseElement(&e[1], 1, 3); // a string it frets
    def->reglage.motif = motif;
    // The score knows one fingering of A on the grid's neck: from the top
    // string, frets 0 2 2 x 1 0 (its diagram counts strings from the
    // lowest; fret rows count from the base fret 1).
    AccordGuitare doigte = {};
    doigte.def = Accord("A", 5, 0, kToneAbsent);
    memcpy(doigte.stringMarks, "0 X  0", 6);
    doigte.position = 1;
    doigte.fingerCount = 3;
    doigte.fingers[0] = {1, 4, 4};
    doigte.fingers[1] = {1, 3, 3};
    doigte.fingers[2] = {0, 1, 1};
    (*f.partition)->listeAccords = NewHandleMemClear(sizeof doigte, TELO_FOURCC('T', '1', '3', '7'));
    memcpy(*(*f.partition)->listeAccords, &doigte, sizeof doigte);
    uint8_t table[128];
    const int16_t la[5] = {9, 13, 16, -1, -1};
    CalculeTableTransposition(la, table, 4, 12, 126);
    const DefAccord accord = Accord("A", 5, 0, kToneAbsent);
    int32_t compteur = 0;
    ASSERT_TRUE(GenereNotesAccompagnement(f.portee, def, 0, 80640, table, &accord, 0, &compteur));
    TablaturePorteeHdl tab = GetTablaturePortee(motif->portee);
    const int attendu0 = (*tab)->cordes[2].hauteur + 2, attendu1 = (*tab)->cordes[1].hauteur + 2;
    ASSERT_EQ(compteur, 2);
    std::vector<std::pair<int, int>> cordes; // string, pitch, in time order
    for (int32_t i = 0; i < (*f.portee)->nbElements; i++) {
        const EltPortee &n = ((EltPortee *)*(*f.portee)->elements)[i];
        if (n.hauteur >= 0)
            cordes.push_back({GetCordeElement(&n), n.hauteur});
    }
    EXPECT_EQ(cordes, (std::vector<std::pair<int, int>>{{2, attendu0}, {1, attendu1}}));
}

TEST(Accompagnement, MutedStringsMoveTheNoteToTheBestFrettedOne)
{
    const int8_t troisMuette[6] = {0, 2, 2, -1, 1, 0};
    EXPECT_EQ(ChoisitCordeAccompagnement(troisMuette, 3), 2); // 2 and 4 both score 505: the lower
    const int8_t deuxEtTrois[6] = {0, 2, -1, -1, 1, 0};
    EXPECT_EQ(ChoisitCordeAccompagnement(deuxEtTrois, 3), 4);
    const int8_t toutes[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(ChoisitCordeAccompagnement(toutes, 0), -1);
}

TEST(Accompagnement, MovingAStaffCarriesTheDefinitionsAlong)
{
    PorteeQuatreQuatre f;
    for (int k = 0; k < 3; k++)
        NouvellePortee(f.partition, kPorteeStandard);
    const int16_t d = AjouteMotifAccompagnement(f.partition);
    SetSourceDefinition(GetDefinition(f.partition, d), 1);
    DeplacePortee(f.partition, GetPortee(f.partition, 1), 3);
    EXPECT_EQ(SourceDefinition(GetDefinition(f.partition, d)), 3);
}

TEST(Accompagnement, ChordsHeardOnASourceStaffDriveTheSlots)
{
    ScoreAccompagne f;
    SetSourceDefinition(GetDefinition(f.partition, f.d), 0);
    // Bar 0 a rest, bar 1 D, F sharp and A in turn.
    AjouteElements(f.portee, {{-1, 161280, 0}, {62, 40320, 0}, {66, 40320, 0}, {69, 80640, 0}});
    FixeCellules(f.partition, 1, {Accord("C", 0, 0, kToneAbsent)}); // one slot; its chord is not read for a staff source
    PorteeHdl portee = NouvellePortee(f.partition, kPorteeStandard);
    ASSERT_TRUE(GenereAccompagnement(f.partition, f.d, portee, true, true));
    EXPECT_EQ((*portee)->visible, 1); // permanent
    EXPECT_EQ((*portee)->dependance, 0u);
    const uint32_t t0 = GetDebutMesure(f.partition, 1);
    const std::vector<NoteJouee> attendu = {{t0, 50}, {t0, 54}, {t0, 57}};
    EXPECT_EQ(Notes(portee), attendu);
}

TEST(Accompagnement, PatternCurvesRepeatWithThePattern)
{
    ScoreAccompagne f;
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    MotifAccompagnement *motif = MotifEnMode(def, {{48, 80640, 0}});
    const uint32_t code = GetCodeTypeCourbe(0);
    const int16_t c = ChercheCourbeParam(motif->portee, code);
    ASSERT_GE(c, 0);
    InserePointCourbe(motif->portee, c, 20160, 10, 0);
    def->reglage.motif = motif;
    uint8_t table[128];
    const int16_t doMaj[5] = {0, 4, 7, -1, -1};
    CalculeTableTransposition(doMaj, table, 4, 12, 126);
    int32_t compteur = 0;
    ASSERT_TRUE(GenereNotesAccompagnement(f.portee, def, 161280, 322560, table, nullptr, 0, &compteur));
    const int16_t k = GetIndexCourbeParam(f.portee, code);
    ASSERT_GE(k, 0);
    const CourbeParam *courbe = GetCourbeParam(f.portee, k);
    ASSERT_EQ(courbe->nbPoints, 2); // one point per repetition
    const PointCourbe *p = (const PointCourbe *)*courbe->points;
    EXPECT_EQ(p[0].temps, 181440u);
    EXPECT_EQ(p[1].temps, 262080u);
}

TEST(Accompagnement, PendingTiesOfGeneratedNotesGetFreshLinks)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}, {60, 40320, 0}, {64, 40320, 0}, {67, 40320, 0}});
    for (int i = 0; i < 4; i++)
        GetOuCreeAttributsElement(f.portee, i);
    GetAttributsElementIndex(f.portee, 0)->coulee.debut.numero = (uint32_t)-3; // pending start
    GetAttributsElementIndex(f.portee, 1)->coulee.fin.numero = (uint32_t)-3;   // its partner
    GetAttributsElementIndex(f.portee, 2)->coulee.debut.numero = (uint32_t)-4; // no partner
    GetAttributsElementIndex(f.portee, 3)->ligature.debut.numero = 41;          // a link already in use
    RelieLiaisonsGenerees(f.portee, 0);
    const AttributsElement *a = GetAttributsElementIndex(f.portee, 0), *b = GetAttributsElementIndex(f.portee, 1);
    EXPECT_EQ(+a->coulee.debut.numero, 42u);
    EXPECT_EQ(+b->coulee.fin.numero, 42u);
    EXPECT_EQ(+a->coulee.debut.portee, 0);
    EXPECT_EQ(+GetAttributsElementIndex(f.portee, 2)->coulee.debut.numero, 0u);
}

TEST(Accompagnement, PatternDynamicsAndEffectMarksRepeatOncePerRepetition)
{
    ScoreAccompagne f;
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    MotifAccompagnement *motif = MotifEnMode(def, {{48, 80640, 0}});
    DynamiquePortee n;
    memset(&n, 0, sizeof n);
    n.genre = 1; // a hairpin over the second beat
    n.debut = 20160;
    n.fin = 40320;
    ASSERT_GE(AjouteNuancePortee(motif->portee, &n), 0);
    n.debut = 90000; // past the pattern's length: never copied
    n.fin = 95000;
    ASSERT_GE(AjouteNuancePortee(motif->portee, &n), 0);
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    snprintf(fx.nom, sizeof fx.nom, "Echo");
    fx.etendue.left = 40320; // over the second and third beats
    fx.etendue.right = 60480;
    fx.selection = 1;
    (*motif->portee)->marquesEffets = NewHandleMem(0, TELO_FOURCC('T', 'F', 'x', '1'));
    ASSERT_EQ(PtrAndHandMem(&fx, (*motif->portee)->marquesEffets, sizeof fx), noErr);
    (*motif->portee)->nbMarquesEffets = 1;
    def->reglage.motif = motif;
    uint8_t table[128];
    const int16_t doMaj[5] = {0, 4, 7, -1, -1};
    CalculeTableTransposition(doMaj, table, 4, 12, 126);
    // Two repetitions over bar 1, written twice as when a staff is
    // generated again: each record is there once per repetition.
    for (int fois = 0; fois < 2; fois++) {
        int32_t compteur = 0;
        ASSERT_TRUE(GenereNotesAccompagnement(f.portee, def, 161280, 322560, table, nullptr, 0, &compteur));
    }
    ASSERT_EQ((*f.portee)->nbNuances, 2);
    const DynamiquePortee *copies = (const DynamiquePortee *)*(*f.portee)->nuances;
    EXPECT_EQ(+copies[0].debut, 181440);
    EXPECT_EQ(+copies[0].fin, 201600);
    EXPECT_EQ(+copies[1].debut, 262080);
    EXPECT_EQ(+copies[1].fin, 282240);
    ASSERT_EQ((*f.portee)->nbMarquesEffets, 2);
    const ObjetFX *marques = (const ObjetFX *)*(*f.portee)->marquesEffets;
    EXPECT_EQ(+marques[0].etendue.left, 201600);
    EXPECT_EQ(+marques[0].etendue.right, 221760);
    EXPECT_EQ(+marques[1].etendue.left, 282240);
    EXPECT_STREQ(marques[1].nom, "Echo");
    EXPECT_EQ(+marques[1].selection, 0);
}

// Short of memory an effect mark that cannot be copied is left out: the
// staff's count never runs ahead of its records.
TEST(Accompagnement, EffectMarksCopiedShortOfMemoryAreCountedOnlyWhenStored)
{
    ScoreAccompagne f;
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    MotifAccompagnement *motif = MotifEnMode(def, {{48, 80640, 0}});
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    snprintf(fx.nom, sizeof fx.nom, "Echo");
    fx.etendue.left = 40320;
    fx.etendue.right = 60480;
    (*motif->portee)->marquesEffets = NewHandleMem(0, TELO_FOURCC('T', 'F', 'x', '1'));
    ASSERT_TRUE(TeloAppendPtrToHandle(&fx, (*motif->portee)->marquesEffets, sizeof fx));
    (*motif->portee)->nbMarquesEffets = 1;
    def->reglage.motif = motif;
    uint8_t table[128];
    const int16_t doMaj[5] = {0, 4, 7, -1, -1};
    CalculeTableTransposition(doMaj, table, 4, 12, 126);
    const int runs = ForEachAllocationFailure(
        [&] {
            int32_t compteur = 0;
            GenereNotesAccompagnement(f.portee, def, 161280, 322560, table, nullptr, 0, &compteur);
        },
        [&](int k, bool echec) {
            Handle marques = (*f.portee)->marquesEffets;
            const Size taille = marques ? GetTailleHandle(marques) : 0;
            EXPECT_EQ((Size)(*f.portee)->nbMarquesEffets * (Size)sizeof(ObjetFX), taille) << k;
            if (!echec) {
                EXPECT_EQ((*f.portee)->nbMarquesEffets, 2) << k;
            }
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 2);
}

TEST(Accompagnement, GeneratedStaffTakesThePatternsClefAndKey)
{
    ScoreAccompagne f;
    // The pattern's staff is written in D major (two sharps); it lives in
    // the score here only to carry its key records.
    PorteeHdl source = NouvellePortee(f.partition, kPorteeStandard);
    Tonalite re;
    InitTonalite(2, 1, &re);
    AppliqueTonaliteRecursif(f.partition, source, 0, &re, 0);
    ASSERT_EQ(GetNumeroTonalitePortee(source, 0), 2);
    DefinitionAccordeon *def = GetDefinition(f.partition, f.d);
    def->reglage.s1 = kModeMotif;
    MotifAccompagnement *motif =
        (MotifAccompagnement *)NewPtrMemClear(sizeof(MotifAccompagnement), TELO_FOURCC('T', '2', '6', '0'));
    motif->longueur = 80640;
    const int16_t codeCle = 2;
    motif->cle = codeCle;
    motif->portee = source;
    def->reglage.motif = motif;
    for (const int16_t tonalite : {int16_t(3), int16_t(-1)}) {
        SCOPED_TRACE(tonalite);
        motif->tonalite = tonalite;
        PorteeHdl generee = NouvellePortee(f.partition, kPorteeStandard);
        Cle lue;
        GetClePortee(generee, 0, &lue);
        ASSERT_NE(lue.genre, (uint32_t)codeCle);
        ASSERT_TRUE(GenereAccompagnement(f.partition, f.d, generee, true, false));
        GetClePortee(generee, 0, &lue);
        EXPECT_EQ(lue.genre, (uint32_t)codeCle);
        // The staff's own key only when the pattern names none.
        EXPECT_EQ(GetNumeroTonalitePortee(generee, 0), tonalite == -1 ? 2 : 0);
    }
    motif->portee = nullptr; // the score frees the staff
}

}  // namespace accompagnement_test
