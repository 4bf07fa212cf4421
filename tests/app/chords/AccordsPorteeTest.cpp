// The chord line of a staff: names written from the notes, labels read back
// into the chord list with their playing codes, typed labels transposed,
// and the chord staves that play the labels.
#include "AccordsPortee.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreBandes.h"
#include "BreAlertes.h"
#include "BreClavierAccordeon.h"
#include "BreClavierEtat.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreFXs.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "GrilleTemps.h"
#include "PresetsFx.h"
#include "DialogueAffichagePortee.h"
#include "LignesTexte.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Resources.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace accords_portee_test {

namespace {

const uint32_t kNoire = 40320, kRonde = 161280;

class AccordsPortee_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        portee = (*partition)->portees[0];
        (*portee)->ligneTexte2Presente = 1;
        (*portee)->ligneTexte2.hauteurRangee = 20;
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // Slots of the chord line: 0 one every bar, 1 k equal slots, 2 one per
    // beat, 3 one per note.
    void Placement(int32_t mode, int16_t k = 0)
    {
        (*portee)->ligneTexte2.valeur32 = mode;
        (*portee)->ligneTexte2.valeur16 = k;
    }
    void Automatique()
    {
        SetNomsAccordsAutomatiques(portee, true);
    }
    std::string Texte(int16_t mesure)
    {
        char t[512];
        GetTexteElementPortee(portee, 2, mesure, 0, t, nullptr);
        return t;
    }
    std::vector<EntreeListeAccords> Liste()
    {
        std::vector<EntreeListeAccords> v;
        const int32_t n = GetNbEntreesListeAccords(portee);
        for (int32_t k = 0; k < n; k++) {
            EntreeListeAccords e;
            EXPECT_TRUE(GetEntreeListeAccords(portee, k, &e));
            v.push_back(e);
        }
        return v;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

// Generated names: one chord per bar repeats the bar's chord on every
// slot; without it each slot names the notes sounding from it to the next
// one, held notes counting in every window they reach.
TEST_F(AccordsPortee_, NamesWrittenFromTheNotes)
{
    // Bar 0 a whole C E G, bar 1 a whole G B D F, bars 2 and 3 rests.
    AjouteElements(portee, {{60, kRonde, kDrapeauAccord}, {64, kRonde, kDrapeauAccord}, {67, kRonde, 0},
                            {55, kRonde, kDrapeauAccord}, {59, kRonde, kDrapeauAccord}, {62, kRonde, kDrapeauAccord},
                            {65, kRonde, 0}, {-1, 2 * kRonde, 0}});
    Automatique();
    // The line as a score read from a file has it: never measured.
    (*portee)->ligneTexte2.hauteurRangee = 0;
    const struct {
        int32_t mode;
        int16_t k;
        uint8_t parMesure;
        const char *mesure0, *mesure1;
    } cas[] = {
        {2, 0, 1, "C C C C ", "G7 G7 G7 G7 "}, // four beats, one chord per bar
        {1, 2, 0, "C C ", "G7 G7 "},          // two halves: the whole notes count in both
        {3, 0, 0, "C ", "G7 "},               // one slot per chord
    };
    for (const auto &c : cas) {
        Placement(c.mode, c.k);
        ReglagesAccordsPortee r;
        GetReglagesAccordsPortee(portee, &r);
        r.accordsParMesure = c.parMesure;
        SetReglagesAccordsPortee(portee, &r);
        ResetNomsAccordsGeneres(portee);
        EcritNomsAccordsPortee(partition, portee);
        EXPECT_EQ(Texte(0), c.mesure0) << c.mode;
        EXPECT_EQ(Texte(1), c.mesure1) << c.mode;
        EXPECT_EQ(Texte(2), "") << "rests name nothing";
        EXPECT_EQ((*portee)->nomsAccordsGeneres, 1);
    }
    // Up to date: the line is left alone.
    SetTexteElementPortee(portee, 0, 0, 2, "X", nullptr);
    EcritNomsAccordsPortee(partition, portee);
    EXPECT_EQ(Texte(0), "X");
    // Typed names are never overwritten.
    SetNomsAccordsAutomatiques(portee, false);
    EcritNomsAccordsPortee(partition, portee);
    EXPECT_EQ(Texte(0), "X");
}

// A slot without notes keeps its place: the later labels of the bar stay
// on their own slots.
TEST_F(AccordsPortee_, ASlotWithoutNotesKeepsTheNextLabelsInPlace)
{
    AjouteElements(portee, {{60, 2 * kNoire, kDrapeauAccord}, {64, 2 * kNoire, kDrapeauAccord},
                            {67, 2 * kNoire, 0}, {-1, kNoire, 0}, {55, kNoire, kDrapeauAccord},
                            {59, kNoire, kDrapeauAccord}, {62, kNoire, 0}, {-1, 3 * kRonde, 0}});
    Automatique();
    Placement(2);
    EcritNomsAccordsPortee(partition, portee);
    const std::vector<EntreeListeAccords> l = Liste();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_STREQ(l[0].def.nom, "C");
    EXPECT_STREQ(l[1].def.nom, "C") << "the half note still sounds on beat 2";
    EXPECT_STREQ(l[2].def.nom, "G");
    EXPECT_EQ(l[2].position.temps, 3 * kNoire);
}

// Labels: the bracketed codes leave the name and set the playing values;
// the octave and the arpeggio carry to the next labels, the inversion not;
// a backslash stands for a slash and a trailing underscore holds.
TEST_F(AccordsPortee_, LabelsReadWithTheirCodes)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "[o3][a20]G7 [R1]C [a-15]Dm [o=2]F", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "C\\E G_ [o!][a!]A", nullptr); // G, then an empty word
    SetTexteElementPortee(portee, 2, 0, 2, "xyz", nullptr);
    const std::vector<EntreeListeAccords> l = Liste();
    ASSERT_EQ(l.size(), 8u);
    const struct {
        const char *nom;
        int16_t mesure, mot, octave, arpege, renversement;
        uint8_t tenue;
        std::vector<int16_t> hauteurs;
    } attendus[] = {
        {"G7", 0, 0, 3, 20, 0, 0, {43, 47, 50, 53}},
        {"C", 0, 1, 3, 20, 1, 0, {40, 43, 48}},
        {"Dm", 0, 2, 3, -15, 0, 0, {38, 41, 45}},
        {"F", 0, 3, -2, -15, 0, 0, {}},
        {"C/E", 1, 0, -2, -15, -1, 0, {}},
        {"G", 1, 1, -2, -15, 0, 1, {}},
        {"A", 1, 3, 4, 0, 0, 0, {57, 61, 64}},
        {"xyz", 2, 0, 0, 0, 0, 0, {}},
    };
    for (size_t k = 0; k < l.size(); k++) {
        const auto &a = attendus[k];
        const EntreeListeAccords &e = l[k];
        EXPECT_STREQ(e.def.nom, a.nom) << k;
        EXPECT_EQ(e.tenue, a.tenue) << k;
        EXPECT_EQ(e.mesure, a.mesure) << k;
        EXPECT_EQ(e.mot, a.mot) << k;
        if (std::string(a.nom) == "xyz") {
            EXPECT_LT(e.def.Majeure, 0) << "an unknown word is no chord";
            EXPECT_EQ(e.hauteurs[0], -1);
            continue;
        }
        EXPECT_EQ(e.def.Octave, a.octave) << k;
        EXPECT_EQ(e.arpege, a.arpege) << k;
        if (a.renversement >= 0) {
            EXPECT_EQ(e.def.Renversement, a.renversement) << k;
        }
        if (!a.hauteurs.empty()) {
            std::vector<int16_t> h;
            for (int16_t v : e.hauteurs)
                if (v >= 0)
                    h.push_back(v);
            EXPECT_EQ(h, a.hauteurs) << k;
        }
    }
    EXPECT_GE(l[4].def.Renversement, 5) << "C/E is C over its third";
    EXPECT_EQ(l[4].def.Majeure, 0);

    // The lookups over the list.
    EntreeListeAccords e;
    EXPECT_TRUE(ChercheEntreeListeAccordsMot(portee, 1, 1, &e));
    EXPECT_STREQ(e.def.nom, "G");
    EXPECT_FALSE(ChercheEntreeListeAccordsMot(portee, 1, 9, &e));
    EXPECT_TRUE(ChercheEntreeListeAccordsTemps(portee, 1, -1, &e));
    EXPECT_EQ(e.position.temps, kNoire) << "the first at or after the time";
    EXPECT_FALSE(ChercheEntreeListeAccordsTemps(portee, 1, 100, &e)) << "none within [1, 101]";
    EXPECT_TRUE(ChercheEntreeListeAccordsTemps(portee, kRonde, 0, &e));
    EXPECT_STREQ(e.def.nom, "C/E");
    EXPECT_FALSE(GetEntreeListeAccords(portee, 8, &e));
    EXPECT_EQ(GetTempsEntreeAccords(portee, 4), kRonde);

    // A copy is its own block with the same entries.
    Handle copie = DupliqueListeAccords((*portee)->listeAccords);
    ASSERT_NE(copie, nullptr);
    EXPECT_NE(copie, (*portee)->listeAccords);
    EXPECT_EQ(GetTailleHandle(copie), GetTailleHandle((*portee)->listeAccords));
    EXPECT_EQ(memcmp(*copie, *(*portee)->listeAccords, (size_t)GetTailleHandle(copie)), 0);
    DisposeHandleMem(copie);
}

TEST_F(AccordsPortee_, CodesTakenOutOfALabel)
{
    const struct {
        const char *texte, *nom;
        int16_t octave, renversement, arpege;
    } cas[] = {
        {"[o3]G7", "G7", 3, -1, 0},      {"Am[a 12]", "Am", 4, -1, 12}, {"[a-15]C", "C", 4, -1, -15},
        {"[o=2]C", "C", -2, -1, 0},      {"[i2]C", "C", 4, 2, 0},       {"[r-1]C", "C", 4, -1, 0},
        {"C[o5", "C", 5, -1, 0},         {"[xo 6]C", "C", 6, -1, 0},    {"[]D", "D", 4, -1, 0},
        {"[O3A7R1]E", "E", 3, 1, 7},
    };
    for (const auto &c : cas) {
        char t[64];
        strcpy(t, c.texte);
        int16_t octave = 4, renversement = -1, arpege = 0;
        LitCodesEtiquette(portee, t, &octave, &renversement, &arpege);
        EXPECT_STREQ(t, c.nom) << c.texte;
        EXPECT_EQ(octave, c.octave) << c.texte;
        EXPECT_EQ(renversement, c.renversement) << c.texte;
        EXPECT_EQ(arpege, c.arpege) << c.texte;
    }
}

// Typed labels follow a transposition, respelled in the key; a slash bass
// moves with the root; generated or unparsable labels stay.
TEST_F(AccordsPortee_, TypedLabelsTransposed)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "Am/C  xyz G7", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "C", nullptr);
    Tonalite ut;
    InitTonalite(0, 1, &ut);
    TransposeNomsAccords(portee, 0, (int32_t)kRonde, 2, &ut);
    EXPECT_EQ(Texte(0), "Bm/D  xyz A7") << "separators kept";
    EXPECT_EQ(Texte(1), "C") << "past the range";
    EXPECT_EQ((*portee)->listeAccords, nullptr) << "the list is rebuilt by the next reader";
    TransposeNomsAccords(portee, 0, -1, -1, nullptr);
    EXPECT_EQ(Texte(0), "Bbm/C#  xyz G#7") << "spelled in C major, the key of the bar";
    EXPECT_EQ(Texte(1), "B");
    // Typed labels that do not follow transpositions stay.
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    r.transposeNomsAccords = 0;
    SetReglagesAccordsPortee(portee, &r);
    TransposeNomsAccords(portee, 0, -1, 1, nullptr);
    EXPECT_EQ(Texte(1), "B");
}

// The chord staff of the labels: each chord lasts until the next label, the
// last as long as the one before; an arpeggio staggers the notes, from the
// top down when negative; a held label lengthens the chord before it.
TEST_F(AccordsPortee_, ChordStaffPlaysTheLabels)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "[a20]C _ [a-20]C", nullptr);
    const int16_t instrument = AlloueInstrument(partition);
    EXPECT_EQ(GenereAccompagnementAccords(portee, false), nullptr) << "the line does not play";
    SetInstrumentLigneAccords(portee, instrument);
    EXPECT_EQ(GetInstrumentLigneAccords(portee), instrument);
    PorteeHdl accords = GenereAccompagnementAccords(portee, false);
    ASSERT_NE(accords, nullptr);
    EXPECT_EQ((*accords)->dependance, (uint32_t)kSourceAccompagnementAccords);
    EXPECT_EQ((*accords)->visible, 0);
    EXPECT_EQ((*accords)->indexInstrument, instrument);
    EXPECT_EQ((*accords)->porteeReference, 0);
    struct Note {
        uint32_t temps, duree;
        int hauteur;
        float decalage;
    };
    std::vector<Note> notes;
    for (int32_t i = 0; i < (*accords)->nbElements; i++) {
        EltPortee e;
        GetElement(accords, i, &e);
        if (e.hauteur >= 0)
            notes.push_back({GetTempsElement(accords, i), e.duree, e.hauteur, e.decalageArpege});
    }
    // Bar 1: C on beat 1 held through beats 2 and 3 (the hold, then an
    // empty word), C again on beat 4 as long as the chord before it.
    const std::vector<Note> attendues = {
        {0, kRonde, 48, 0},           {0, kRonde, 52, 0},           {0, kRonde, 55, 0},
        {kRonde, 3 * kNoire, 48, 0},  {kRonde, 3 * kNoire, 52, 20}, {kRonde, 3 * kNoire, 55, 40},
        {kRonde + 3 * kNoire, 2 * kNoire, 55, 0}, {kRonde + 3 * kNoire, 2 * kNoire, 52, 20},
        {kRonde + 3 * kNoire, 2 * kNoire, 48, 40},
    };
    ASSERT_EQ(notes.size(), attendues.size());
    for (const Note &a : attendues) {
        bool trouvee = false;
        for (const Note &n : notes)
            trouvee = trouvee || (n.temps == a.temps && n.duree == a.duree && n.hauteur == a.hauteur &&
                                  n.decalage == a.decalage);
        EXPECT_TRUE(trouvee) << a.temps << " " << a.hauteur << " for " << a.duree << " offset " << a.decalage;
    }
    // Without holding, the held beat is silent.
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    r.tenueAccords = 0;
    SetReglagesAccordsPortee(portee, &r);
    PorteeHdl sans = GenereAccompagnementAccords(portee, false);
    ASSERT_NE(sans, nullptr);
    Boolean trouvee = false;
    for (int32_t i = 0; i < (*sans)->nbElements; i++) {
        EltPortee e;
        GetElement(sans, i, &e);
        trouvee = trouvee || (e.hauteur == 52 && GetTempsElement(sans, i) == kRonde && e.duree == kNoire);
    }
    EXPECT_TRUE(trouvee);
    // The generated staves go with their source id.
    SupprimePorteesDeSource(partition, kSourceAccompagnementAccords);
    EXPECT_EQ((*partition)->nbPortees, 1);
}

// Labels at 0, 161280 and 241920 last 161280, 80640 and 80640: the last
// keeps the length of the one before.
TEST_F(AccordsPortee_, TheLastChordKeepsThePreviousLength)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "F  G", nullptr); // an empty word on beat 2
    SetInstrumentLigneAccords(portee, AlloueInstrument(partition));
    PorteeHdl accords = GenereAccompagnementAccords(portee, false);
    ASSERT_NE(accords, nullptr);
    std::map<uint32_t, std::set<uint32_t>> durees;
    for (int32_t i = 0; i < (*accords)->nbElements; i++) {
        EltPortee e;
        GetElement(accords, i, &e);
        if (e.hauteur >= 0)
            durees[GetTempsElement(accords, i)].insert(e.duree);
    }
    const std::map<uint32_t, std::set<uint32_t>> attendues = {
        {0, {kRonde}}, {kRonde, {80640}}, {kRonde + 80640, {80640}}};
    EXPECT_EQ(durees, attendues);
}

// Made for playback, chord staves carry source 5 and go with it; made as
// a score is opened, the chord staff stays as an ordinary staff and the
// line stops playing, so that a second opening adds no second staff.
TEST_F(AccordsPortee_, ChordStavesForPlaybackAndForOpening)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "C", nullptr);
    SetInstrumentLigneAccords(portee, AlloueInstrument(partition));
    ActualiseNomsAccordsPartition(partition, false);
    ActualiseNomsAccordsPartition(partition, false);
    ASSERT_EQ((*partition)->nbPortees, 3) << "each call makes its staves; the player removes them between";
    SupprimePorteesDeSource(partition, kSourceAccompagnementAccords);
    ASSERT_EQ((*partition)->nbPortees, 1);
    EXPECT_TRUE(GetJeuLigneTexte2(portee));

    ActualiseNomsAccordsPartition(partition, true);
    ASSERT_EQ((*partition)->nbPortees, 2);
    PorteeHdl accords = (*partition)->portees[1];
    EXPECT_EQ((*accords)->dependance, 0u);
    EXPECT_EQ((*accords)->visible, 1);
    EXPECT_FALSE(GetJeuLigneTexte2(portee));
    ActualiseNomsAccordsPartition(partition, true);
    ActualiseNomsAccordsPartition(partition, false);
    EXPECT_EQ((*partition)->nbPortees, 2) << "the labels play once, from the staff made at opening";
}

namespace {

// A pattern of the score: bars of 4/4, one track per (instrument, notes).
int16_t Rythme(PartitionHdl partition, uint16_t mesures,
               const std::vector<std::pair<int16_t, std::vector<ElementTest>>> &pistes)
{
    const int16_t r = AjouteRythmeGuitare(partition, false);
    EXPECT_GE(r, 0);
    RythmeGuitare *rythme = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[r];
    rythme->nbMesures = mesures;
    rythme->numerateur = 4;
    rythme->denominateur = 4;
    for (const auto &p : pistes) {
        const int16_t k = AjoutePisteRythme((*partition)->rythmesGuitare, r);
        EXPECT_GE(k, 0);
        rythme = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[r];
        PisteRythme *piste = &((PisteRythme *)*rythme->pistes)[k];
        piste->instrument = p.first;
        snprintf(piste->nom, sizeof piste->nom, "Track %d", p.first);
        Handle elements = NewHandleMemClear(0, TELO_FOURCC('T', '0', '6', '1'));
        for (const ElementTest &d : p.second) {
            EltPortee e = {};
            InitElement(&e, d.hauteur, d.duree);
            e.drapeaux = d.drapeaux;
            PtrAndHandMem(&e, elements, sizeof e);
        }
        piste = &((PisteRythme *)*((RythmeGuitare *)*(*partition)->rythmesGuitare)[r].pistes)[k];
        piste->elements = elements;
        piste->nbElements = (int32_t)p.second.size();
    }
    return r;
}

void Plage(PartitionHdl partition, int16_t ligne, int16_t premiere, int16_t derniere, int16_t rythme,
           int16_t decalage = 0)
{
    if (!(*partition)->rythmeSecondaire)
        (*partition)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
    const int16_t i = AjoutePlageBande((*partition)->rythmeSecondaire, -1, ligne, premiere, derniere, rythme);
    ASSERT_GE(i, 0);
    GetPlagesBande((*partition)->rythmeSecondaire)[i].reserve = decalage;
}

// The notes of the score's rhythm staves (source 1): staff, time, pitch.
std::vector<std::tuple<int16_t, uint32_t, int>> NotesRythmes(PartitionHdl partition)
{
    std::vector<std::tuple<int16_t, uint32_t, int>> v;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->dependance != (uint32_t)kSourceAccompagnementRythmes)
            continue;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            EltPortee e;
            GetElement(p, i, &e);
            if (e.hauteur >= 0)
                v.emplace_back(s, GetTempsElement(p, i), e.hauteur);
        }
    }
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// A one-bar pattern on bars 1 to 3 sounds three times from bar 1; a bar
// offset of 1 into a two-bar pattern starts with its second bar; a muted
// row sounds nothing; two patterns of one instrument share a staff.
TEST_F(AccordsPortee_, RhythmStavesRepeatThePatternsOverTheirRanges)
{
    const int16_t batterie = AlloueInstrument(partition), basse = AlloueInstrument(partition);
    // One bar: a quarter of 36 on beat 1, a rest, a half of 38.
    const int16_t un = Rythme(partition, 1, {{batterie, {{36, kNoire, 0}, {-1, kNoire, 0}, {38, 2 * kNoire, 0}}}});
    // Two bars: 40 in the first, 41 and 43 together in the second.
    const int16_t deux = Rythme(partition, 2,
                                {{batterie, {{40, kRonde, 0}, {41, kRonde, kDrapeauAccord}, {43, kRonde, 0}}},
                                 {basse, {}}});
    Plage(partition, 0, 1, 3, un);
    Plage(partition, 1, 0, 1, deux, 1);
    Plage(partition, 2, 0, 3, un);
    (*(*partition)->rythmeSecondaire)->lignesMuettes[2] = 1;
    ASSERT_TRUE(GenereAccompagnementRythmes(partition, false));
    EXPECT_EQ((*partition)->nbPortees, 2) << "one shared staff for the drums; an empty track makes none";
    const std::vector<std::tuple<int16_t, uint32_t, int>> attendues = {
        {1, 0, 41},
        {1, 0, 43},
        {1, kRonde, 36},
        {1, kRonde, 40},
        {1, kRonde + 2 * kNoire, 38},
        {1, 2 * kRonde, 36},
        {1, 2 * kRonde + 2 * kNoire, 38},
        {1, 3 * kRonde, 36},
        {1, 3 * kRonde + 2 * kNoire, 38},
    };
    EXPECT_EQ(NotesRythmes(partition), attendues);
    PorteeHdl rythme = (*partition)->portees[1];
    EXPECT_EQ((*rythme)->indexInstrument, batterie);
    EXPECT_EQ((*rythme)->visible, 0);
    EXPECT_EQ(std::string((*rythme)->nom), "Track " + std::to_string(batterie));
    SupprimeAccompagnementRythmes(partition);
    EXPECT_EQ((*partition)->nbPortees, 1);
    // Without patterns there is nothing to make.
    EXPECT_TRUE(GenereAccompagnementRythmes(nullptr, false) == false);
}

namespace {

// The staff's notes by time: pitches and lengths.
std::map<uint32_t, std::vector<std::pair<int, uint32_t>>> NotesParTemps(PorteeHdl p)
{
    std::map<uint32_t, std::vector<std::pair<int, uint32_t>>> v;
    for (int32_t i = 0; p && i < (*p)->nbElements; i++) {
        EltPortee e;
        GetElement(p, i, &e);
        if (e.hauteur >= 0)
            v[GetTempsElement(p, i)].emplace_back(e.hauteur, e.duree);
    }
    for (auto &t : v)
        std::sort(t.second.begin(), t.second.end());
    return v;
}

// An accordion staff with the shipped keyboard (Diatonic G/C: bass C, push
// chord c "C E G", pull g "G B D", bass F, ...).
struct AccordsAccordeon : AccordsPortee_ {
    TablaturePorteeHdl tablature = nullptr;
    void SetUp() override
    {
        AccordsPortee_::SetUp();
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(binaire ? binaire : ".") + "/").c_str());
        tablature = CreeTablaturePortee(portee, kFamilleAccordeon);
        ASSERT_NE(tablature, nullptr);
        (*portee)->ligneTexte2Presente = 1;
        (*portee)->ligneTexte2.hauteurRangee = 20;
        ASSERT_GT(OpenResFile((std::string(binaire ? binaire : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        RemetAZeroRapportsErreurs();
    }
};

} // namespace

// An accordion's chord line names the left-hand buttons: the bass on the
// strong beats of 4/4, the chord button elsewhere.
TEST_F(AccordsAccordeon, NamesAreLeftHandButtons)
{
    Placement(2);
    AjouteElements(portee, {{48, kRonde, kDrapeauAccord}, {64, kRonde, kDrapeauAccord}, {67, kRonde, 0},
                            {50, kRonde, kDrapeauAccord}, {62, kRonde, kDrapeauAccord}, {66, kRonde, 0}});
    Automatique();
    ConstruitListeAccords(portee);
    EXPECT_EQ(Texte(0), "C c C c ");
    EXPECT_EQ(Texte(1), "D d D d ");
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << "the buttons found are known labels";
}

// Typed accordion labels: a label gives its button's notes, a list joined
// by commas merges them without repeats; the labels no button carries are
// told in one alert after the whole line, each once.
TEST_F(AccordsAccordeon, TypedLabelsGiveTheButtonsNotes)
{
    Placement(2);
    SetTexteElementPortee(portee, 0, 0, 2, "c C,g X F", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "Y X Q,c", nullptr);
    const std::vector<EntreeListeAccords> l = Liste();
    ASSERT_EQ(l.size(), 7u);
    const std::vector<std::pair<std::string, std::vector<int16_t>>> attendues = {
        {"c", {60, 64, 67}}, {"C,g", {60, 67, 71, 62}}, {"X", {}}, {"F", {65}},
        {"Y", {}},           {"X", {}},                 {"Q,c", {60, 64, 67}},
    };
    for (size_t k = 0; k < l.size(); k++) {
        EXPECT_STREQ(l[k].def.nom, attendues[k].first.c_str()) << k;
        std::vector<int16_t> h;
        for (int16_t v : l[k].hauteurs) {
            if (v < 0)
                break;
            h.push_back(v);
        }
        EXPECT_EQ(h, attendues[k].second) << k;
        EXPECT_LT(l[k].def.Majeure, 0) << "no chord definition of its own";
        EXPECT_EQ(l[k].arpege, 0);
    }
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "These chord labels name no button of the accordion's left hand: X,Y,");
    // A line of known labels reads without an alert.
    SetTexteElementPortee(portee, 0, 0, 2, "c", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "F", nullptr);
    ConstruitListeAccords(portee);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

// With left-hand chords and a chord window of a quarter, every chord of an
// accordion staff sounds a quarter at most; without the window, until the
// next label.
TEST_F(AccordsAccordeon, TheChordWindowLimitsTheChords)
{
    SetTexteElementPortee(portee, 0, 0, 2, "c", nullptr);
    SetTexteElementPortee(portee, 1, 0, 2, "F", nullptr);
    SetInstrumentLigneAccords(portee, AlloueInstrument(partition));
    const struct {
        uint8_t accords;
        int32_t fenetre;
        uint32_t duree;
    } cas[] = {{1, 40320, kNoire}, {1, -1, kRonde}, {0, 40320, kRonde}, {1, 2 * kRonde, kRonde}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.fenetre);
        (*tablature)->accordeon.octet3 = c.accords;
        (*tablature)->accordeon.valeur32 = c.fenetre;
        PorteeHdl accords = GenereAccompagnementAccords(portee, false);
        ASSERT_NE(accords, nullptr);
        const std::map<uint32_t, std::vector<std::pair<int, uint32_t>>> attendues = {
            {0, {{60, c.duree}, {64, c.duree}, {67, c.duree}}}, {kRonde, {{65, c.duree}}}};
        EXPECT_EQ(NotesParTemps(accords), attendues);
        SupprimePorteesDeSource(partition, kSourceAccompagnementAccords);
    }
}

namespace {

KeyMap gTouches;
void LitTouchesTest(KeyMap touches) { memcpy(touches, gTouches, sizeof gTouches); }
uint32_t gTicks = 1000;
uint32_t LitTicksTest(void) { return gTicks += 100; }

} // namespace

// Rhythm staves take the effect marks of their band row, each once even
// when two ranges of the row fill the staff, and end with a beat count
// of 4; Escape stops the generator after the range it was filling.
TEST_F(AccordsPortee_, RhythmStavesTakeTheirRowsEffectsAndStopOnEscape)
{
    const int16_t batterie = AlloueInstrument(partition), basse = AlloueInstrument(partition);
    const int16_t un = Rythme(partition, 1, {{batterie, {{36, kRonde, 0}}}});
    const int16_t deux = Rythme(partition, 1, {{basse, {{28, kRonde, 0}}}});
    Plage(partition, 0, 0, 0, un);
    Plage(partition, 0, 2, 2, un);
    Plage(partition, 1, 1, 3, deux);
    BandeHdl bande = (*partition)->rythmeSecondaire;
    const struct {
        int32_t ligne;
        const char *nom;
    } marques[] = {{0, "Reverb"}, {1, "Chorus"}, {0, "Delay"}, {5, "Other"}};
    for (const auto &m : marques) {
        int16_t nb = (*bande)->nbFX;
        Handle fx = (*bande)->fx;
        const int16_t k = AjouteFXListe(&nb, &fx);
        ASSERT_GE(k, 0);
        (*bande)->nbFX = nb;
        (*bande)->fx = fx;
        ObjetFX *o = (ObjetFX *)(void *)*fx + k;
        o->etendue = LongRect{0, kRonde, m.ligne, m.ligne};
        snprintf(o->nom, sizeof o->nom, "%s", m.nom);
    }
    ASSERT_TRUE(GenereAccompagnementRythmes(partition, false));
    ASSERT_EQ((*partition)->nbPortees, 3);
    const struct {
        int instrument;
        std::vector<std::string> effets;
    } attendus[] = {{batterie, {"Reverb", "Delay"}}, {basse, {"Chorus"}}};
    for (int16_t s = 1; s < 3; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const auto &a = attendus[s - 1];
        EXPECT_EQ((*p)->indexInstrument, a.instrument);
        std::vector<std::string> effets;
        for (int16_t k = 0; k < GetNbFXPortee(p); k++)
            effets.push_back(GetFXPortee(p, k)->nom);
        EXPECT_EQ(effets, a.effets) << s;
        EXPECT_EQ(GetCompteurTempsPortee(p), 4);
    }
    SupprimeAccompagnementRythmes(partition);

    // Escape held: the first range is made, then the generator stops.
    memset(gTouches, 0, sizeof gTouches);
    gTouches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
    SourcesClavier sources = {LitTouchesTest, nullptr, LitTicksTest};
    SetSourcesClavier(&sources);
    RemetAZeroAbandonUtilisateur();
    const Boolean fini = GenereAccompagnementRythmes(partition, false);
    SetSourcesClavier(nullptr);
    RemetAZeroAbandonUtilisateur();
    EXPECT_FALSE(fini);
    const std::vector<std::tuple<int16_t, uint32_t, int>> premiere = {{1, 0, 36}};
    EXPECT_EQ(NotesRythmes(partition), premiere);
}

}  // namespace accords_portee_test
