// Playback effects of marks: articulation marks on chords, arpeggio delays,
// trill and ornament pitches worked out from the key, and the slur cache.
#include "AttributsElement.h"
#include "EffetsMarques.h"
#include "ElementsTestSupport.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

namespace effets_marques_test {

namespace {

EltPortee &Element(PorteeHdl portee, int32_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }

// C-E-G as one chord, then a single note.
void AccordDoMiSol(PorteeHdl portee)
{
    AjouteElements(portee, {{60, 40320, kDrapeauAccord}, {64, 40320, kDrapeauAccord}, {67, 40320, 0}, {72, 40320, 0}});
    for (int i = 0; i < 4; i++) {
        Element(portee, i).velocite = 64;
        Element(portee, i).longueurJouee = 100;
    }
}

} // namespace

TEST(EffetsMarques, StaccatoOnAChordReachesEveryMember)
{
    PorteeQuatreQuatre f;
    AccordDoMiSol(f.portee);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 1, 60, 0, 0, 0, false), 0); // on the middle member
    EXPECT_TRUE(AppliqueMarquesPortee(f.portee));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(+Element(f.portee, i).longueurJouee, 50.0f) << i;
    EXPECT_EQ(+Element(f.portee, 3).longueurJouee, 100.0f);
    EXPECT_EQ(+Element(f.portee, 1).velocite, 64); // kind 60 leaves the velocity

    // A single note takes the effect from the element call alone.
    EltPortee seule = Note(72, 40320);
    EXPECT_TRUE(EffetMarqueElement(&seule, 60));
    EXPECT_EQ(+seule.longueurJouee, 50.0f);
    EXPECT_FALSE(EffetMarqueElement(&seule, 8)); // no element effect
}

TEST(EffetsMarques, EffectsAndTheirRemovalFollowTheTable)
{
    struct Cas {
        int16_t genre;
        int velocite;
        float longueur;
        int tete;
    };
    // velocity / played length after applying, -1 when untouched (64, 100).
    const Cas cas[] = {{11, 30, 100, 3}, {56, 100, 100, 0}, {59, 64, 100, 0}, {62, 64, 75, 0},
                       {74, 64, 25, 0},  {66, 80, 100, 0},  {67, 80, 35, 0},  {70, 127, 20, 0},
                       {75, 127, 80, 0}, {94, 80, 100, 0},  {95, 64, 80, 0},  {102, 64, 10, 0}};
    for (const Cas &c : cas) {
        EltPortee e = Note(60, 40320);
        e.longueurJouee = 100;
        ASSERT_TRUE(EffetMarqueElement(&e, c.genre)) << c.genre;
        EXPECT_EQ(+e.velocite, c.velocite) << c.genre;
        EXPECT_EQ(+e.longueurJouee, c.longueur) << c.genre;
        EXPECT_EQ(+e.styleTete, c.tete) << c.genre;
        e.velocite = 1;
        e.longueurJouee = 1;
        AnnuleEffetMarque(&e, 0, 1, c.genre);
        const bool velocite = c.genre == 11 || c.genre == 56 || c.genre == 94 || (c.genre >= 60 && c.genre != 74 && c.genre != 95);
        const bool longueur = c.genre != 11 && c.genre != 56 && c.genre != 94;
        EXPECT_EQ(+e.velocite, velocite ? 64 : 1) << c.genre;
        EXPECT_EQ(+e.longueurJouee, longueur ? 100.0f : 1.0f) << c.genre;
        EXPECT_EQ(+e.styleTete, 0) << c.genre;
    }
}

TEST(EffetsMarques, ChordWideSettersLeaveSingleNotesAlone)
{
    PorteeQuatreQuatre f;
    AccordDoMiSol(f.portee);
    EltPortee *e = &Element(f.portee, 0);
    FixeJeuAccord(e, 3, 4, 90, -1); // a single note: untouched
    EXPECT_EQ(+e[3].velocite, 64);
    e[1].velocite = 70;
    RemplaceJeuAccord(e, 2, 4, 100, 64, 60, 100);
    EXPECT_EQ(+e[0].velocite, 100);
    EXPECT_EQ(+e[1].velocite, 70); // had another value
    EXPECT_EQ(+e[2].longueurJouee, 60.0f);
}

TEST(EffetsMarques, ArpeggioRisesByPitchAndOnlyOncePerPitch)
{
    EltPortee accord[4] = {Note(67, 40320), Note(60, 40320), Note(64, 40320), Note(60, 40320)};
    for (int k = 0; k < 3; k++)
        accord[k].drapeaux |= kDrapeauAccord;
    for (EltPortee &e : accord)
        e.decalageArpege = -5;

    CalculeArpege(accord, 2, 4, 0, 20, false);
    EXPECT_EQ(+accord[1].decalageArpege, 0); // C, the first of the two
    EXPECT_EQ(+accord[3].decalageArpege, -5); // the repeated C gets nothing
    EXPECT_EQ(+accord[2].decalageArpege, 20); // E
    EXPECT_EQ(+accord[0].decalageArpege, 40); // G

    // Reversed: start = (c1 - c0) x step, step -20, so with four members
    // the lowest gets 60 and the highest 20.
    CalculeArpege(accord, 0, 4, 0, 20, true);
    EXPECT_EQ(+accord[1].decalageArpege, 60);
    EXPECT_EQ(+accord[2].decalageArpege, 40);
    EXPECT_EQ(+accord[0].decalageArpege, 20);

    EltPortee trois[3] = {Note(60, 1), Note(64, 1), Note(67, 1)};
    trois[0].drapeaux = trois[1].drapeaux = kDrapeauAccord;
    CalculeArpege(trois, 0, 3, 0, 20, true);
    EXPECT_EQ(+trois[0].decalageArpege, 40);
    EXPECT_EQ(+trois[1].decalageArpege, 20);
    EXPECT_EQ(+trois[2].decalageArpege, 0);

    AnnuleEffetMarque(trois, 1, 3, kMarqueArpege);
    for (const EltPortee &e : trois)
        EXPECT_EQ(+e.decalageArpege, 0);
}

TEST(EffetsMarques, ArpeggioMarkRecomputesAndPreviewsItsChord)
{
    PorteeQuatreQuatre f;
    AccordDoMiSol(f.portee);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, kMarqueArpege, 0, 0, 0, false), 0);
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    a->arpegeDebut = 10;
    a->arpegePas = 30;
    a->arpegeInverse = 0;
    RecalculeArpegesPortee(f.portee);
    EXPECT_EQ(+Element(f.portee, 0).decalageArpege, 10);
    EXPECT_EQ(+Element(f.portee, 2).decalageArpege, 70);

    (*f.portee)->indexInstrument = 3;
    EcouteArpege(f.portee, 1, 0, 20, true);
    EXPECT_EQ(+Element(f.portee, 0).decalageArpege, 10); // the preview works on a copy

    EffaceArpegeAccord(f.portee, 0);
    EXPECT_EQ(+Element(f.portee, 2).decalageArpege, 0);
}

TEST(EffetsMarques, OrnamentsAndTrillsTakeTheirPitchesFromTheKey)
{
    PorteeQuatreQuatre f; // C major
    AjouteElements(f.portee, {{64, 40320, 0}, {60, 40320, 0}});
    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, 36, 0, 0, 0, false), 0);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 1, 33, 0, 0, 0, false), 0);
    CalculeDonneesJeuElement(f.portee, &Element(f.portee, 0), 0);
    CalculeDonneesJeuElement(f.portee, &Element(f.portee, 1), 1);
    const AttributsElement *mi = GetAttributsElementIndex(f.portee, 0);
    EXPECT_EQ(+mi->decalagesOrnement[0], 0);
    EXPECT_EQ(+mi->decalagesOrnement[1], 1); // E to F
    EXPECT_EQ(+mi->decalagesOrnement[2], kPasDOrnement);
    EXPECT_EQ(GetAttributsElementIndex(f.portee, 1)->decalageTrille, 3); // sharpened step above C: D sharp

    struct Cas {
        int16_t genre;
        int attendu;
    };
    // On E (64): the step above is F, 65 natural, 66 sharp, 64 flat.
    const Cas trilles[] = {{31, 1}, {32, 0}, {33, 2}, {34, 1}};
    for (const Cas &c : trilles)
        EXPECT_EQ(GetIntervalleTrille(f.portee, &Element(f.portee, 0), 0, c.genre), c.attendu) << c.genre;

    Tonalite tonalite;
    GetTonaliteAuTemps(f.portee, 0, &tonalite);
    int16_t d[4];
    CalculeOrnement(f.portee, &Element(f.portee, 0), 0, &tonalite, 29, d); // below, note, above
    EXPECT_EQ(d[0], -2);
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2], 1);
    EXPECT_EQ(d[3], kPasDOrnement);
}

// The refresh the drawing asks for before it reads an element's marks: a
// stale trill interval and ornament are worked out again for a note, an
// element out of the list is ignored.
TEST(EffetsMarques, RefreshingAnElementsMarksRedoesItsTrillAndOrnament)
{
    PorteeQuatreQuatre f; // C major
    AjouteElements(f.portee, {{64, 40320, 0}, {60, 40320, 0}});
    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, 36, 0, 0, 0, false), 0);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 1, 33, 0, 0, 0, false), 0);
    GetAttributsElementIndex(f.portee, 0)->decalagesOrnement[1] = 9;
    GetAttributsElementIndex(f.portee, 1)->decalageTrille = 0;
    ActualiseMarquesElement((*f.portee)->partition, f.portee, 0, 0);
    ActualiseMarquesElement((*f.portee)->partition, f.portee, 1, 0);
    ActualiseMarquesElement((*f.portee)->partition, f.portee, 2, 0);
    ActualiseMarquesElement((*f.portee)->partition, f.portee, -1, 0);
    EXPECT_EQ(+GetAttributsElementIndex(f.portee, 0)->decalagesOrnement[1], 1); // E to F
    EXPECT_EQ(GetAttributsElementIndex(f.portee, 1)->decalageTrille, 3);        // C to D sharp
}

TEST(EffetsMarques, SlurCacheTakesTheIntervalToItsEnd)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}, {67, 40320, 0}, {62, 40320, 0}, {-1, 40320, 0}});
    auto Lie = [&](int32_t debut, int32_t fin, uint32_t id) {
        GetOuCreeAttributsElement(f.portee, debut);
        GetOuCreeAttributsElement(f.portee, fin);
        AttributsElement *a = GetAttributsElementIndex(f.portee, debut);
        a->coulee.debut.numero = id;
        a->coulee.debut.portee = 0;
        a->coulee.type = 2;
        a->coulee.valeur = 7;
        a->intervalleLiaison = 99; // stale
        GetAttributsElementIndex(f.portee, fin)->coulee.fin.numero = id;
        GetAttributsElementIndex(f.portee, fin)->deviation = 15;
    };
    Lie(0, 1, 5);
    Lie(2, 3, 6); // ends on a rest
    CalculeDonneesJeuElement(f.portee, &Element(f.portee, 0), 0);
    CalculeDonneesJeuElement(f.portee, &Element(f.portee, 2), 2);
    const AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    EXPECT_EQ(+a->styleLiaison, 2u);
    EXPECT_EQ(+a->copieLiaison, 7);
    EXPECT_EQ(+a->intervalleLiaison, 7);
    EXPECT_EQ(+a->deviationLiaison, 15);
    const AttributsElement *b = GetAttributsElementIndex(f.portee, 2);
    EXPECT_EQ(+b->intervalleLiaison, 0);
    EXPECT_EQ(+b->copieLiaison, 0);
}

TEST(EffetsMarques, CopiedParametersFollowTheKind)
{
    PorteeQuatreQuatre f;
    AccordDoMiSol(f.portee);
    AttributsElement source;
    InitAttributsElement(f.portee, &source);
    source.genreTrille = 33;
    source.parametresTrille[1] = 77;
    source.arpegeDebut = 5;
    source.arpegePas = 10;
    source.arpegeInverse = 0;
    EXPECT_EQ(CopieParametresMarque(f.portee, 3, 33, &source), 0); // no attachment yet

    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, kMarqueArpege, 0, 0, 0, false), 0);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 3, 75, 0, 0, 0, false), 0);
    EXPECT_EQ(CopieParametresMarque(f.portee, 0, kMarqueArpege, &source), 1);
    EXPECT_EQ(+Element(f.portee, 2).decalageArpege, 25.0f); // 5, 15, 25 up the chord
    EXPECT_EQ(CopieParametresMarque(f.portee, 0, 33, &source), 1);
    EXPECT_EQ(+GetAttributsElementIndex(f.portee, 0)->parametresTrille[1], 77);

    // A copied kind 75 plays at 10 percent, where a new one plays at 80.
    EXPECT_EQ(CopieParametresMarque(f.portee, 3, 75, &source), 1);
    EXPECT_EQ(+Element(f.portee, 3).longueurJouee, 10.0f);
    EXPECT_EQ(+Element(f.portee, 3).velocite, 127);
    LibereMarquesAttributs(&source);
}

}  // namespace effets_marques_test
