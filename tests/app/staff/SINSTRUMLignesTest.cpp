// Staves per percussion line: the permanent split of a staff into a
// catch-all and one staff per line, notes caught by chained lines, drum
// onsets, velocity mapping, and references of dependent staves.
#include "AttributsElement.h"
#include "BreAccesPortee.h"
#include "BreLois.h"
#include "ElementsTestSupport.h"
#include "LignesPercussionTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SCLEGRAF.h"
#include "ServicesLecture.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sinstrum_lignes_test {

namespace {

std::vector<int> Hauteurs(PorteeHdl portee)
{
    std::vector<int> v;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back(e.hauteur);
    }
    return v;
}

struct ScoreLignes : PorteeQuatreQuatre {
    ScoreLignes()
    {
        LibereTableInstruments(partition);
        for (int k = 0; k < 4; k++)
            AlloueInstrument(partition);
        SetNomPortee(portee, "Kit");
        (*portee)->indexInstrument = 0;
        // Bass drum 65, snare 72 (caught twice), and a cowbell 56 that no line takes.
        AjouteElements(portee, {{65, 40320, 0}, {72, 40320, 0}, {56, 40320, 0}, {-1, 40320, 0}});
        for (int i = 0; i < 3; i++)
            ((EltPortee *)*(*portee)->elements)[i].velocite = 64;
    }
};

} // namespace

TEST(LignesPercussion, PermanentSplitPutsOneStaffPerLineInPlace)
{
    ScoreLignes f;
    PorteeHdl autre = NouvellePortee(f.partition, kPorteeStandard);
    Loi caisse = Ligne("Snare", 72, 2);
    caisse.cumulative = 1; // the next lines are tried too
    DonneLignes(f.portee, {Ligne("Bass", 65, 1), caisse, Ligne("Rim", 72, 3)});

    ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, false));
    ASSERT_EQ((*f.partition)->nbPortees, 5);
    const char *noms[] = {"Kit", "Kit-Bass", "Kit-Snare", "Kit-Rim"};
    for (int16_t s = 0; s < 4; s++)
        EXPECT_STREQ((*GetPortee(f.partition, s))->nom, noms[s]) << s;
    EXPECT_EQ(GetPortee(f.partition, 4), autre);
    EXPECT_EQ((*GetPortee(f.partition, 0))->indexInstrument, 0);
    EXPECT_EQ((*GetPortee(f.partition, 2))->indexInstrument, 2);
    for (int16_t s = 0; s < 5; s++)
        EXPECT_NE(GetPortee(f.partition, s), f.portee);
    f.portee = nullptr; // removed with the conversion

    EXPECT_EQ(Hauteurs(GetPortee(f.partition, 0)), std::vector<int>{56}); // no line takes it
    EXPECT_EQ(Hauteurs(GetPortee(f.partition, 1)), std::vector<int>{65});
    EXPECT_EQ(Hauteurs(GetPortee(f.partition, 2)), std::vector<int>{72});
    EXPECT_EQ(Hauteurs(GetPortee(f.partition, 3)), std::vector<int>{72}); // the chain went on
    EXPECT_EQ(GetTempsElement(GetPortee(f.partition, 2), 1), 40320u);
}

TEST(LignesPercussion, TemporaryStavesAreHiddenDependents)
{
    ScoreLignes f;
    DonneLignes(f.portee, {Ligne("Bass", 65, 1), Ligne("Never", 40, 2), Ligne("Silent", 72, -1)});
    ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, true));
    // The catch-all and the one line that catches a note with an instrument.
    ASSERT_EQ((*f.partition)->nbPortees, 3);
    PorteeHdl k = GetPortee(f.partition, 1), l = GetPortee(f.partition, 2);
    EXPECT_STREQ((*k)->nom, "Kit-StdInstr");
    for (PorteeHdl p : {k, l}) {
        EXPECT_EQ((*p)->dependance, 4u);
        EXPECT_EQ((*p)->visible, 0);
        EXPECT_EQ((*p)->porteeReference, 0);
    }
    EXPECT_EQ((*k)->reglage1, -2);
    EXPECT_EQ((*l)->reglage1, 0);
    EXPECT_EQ((*l)->exclusionMixage, 0); // the line's mixer byte is set
    EXPECT_EQ(Hauteurs(k), (std::vector<int>{72, 56})); // the line without instrument passes
    EXPECT_EQ(Hauteurs(l), std::vector<int>{65});

    SupprimePorteesInstrumentsStandard(f.partition);
    EXPECT_EQ((*f.partition)->nbPortees, 1);
}

TEST(LignesPercussion, StrokesStruckTogetherEachStandAloneOnTheirLines)
{
    PorteeQuatreQuatre f;
    LibereTableInstruments(f.partition);
    for (int k = 0; k < 3; k++)
        AlloueInstrument(f.partition);
    (*f.portee)->indexInstrument = 0;
    // Bass drum and snare together on beats one and two.
    AjouteElements(f.portee, {{65, 40320, kDrapeauAccord}, {72, 40320, 0}, {65, 40320, kDrapeauAccord}, {72, 40320, 0}});
    DonneLignes(f.portee, {Ligne("Bass", 65, 1), Ligne("Snare", 72, 2)});
    const EltPortee *source = (const EltPortee *)*(*f.portee)->elements;
    const std::vector<EltPortee> avant(source, source + 4);

    ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, true));
    ASSERT_EQ((*f.partition)->nbPortees, 4); // the kit, its catch-all and a staff per line
    const int hauteurs[] = {65, 72};
    for (int16_t s = 2; s < 4; s++) {
        PorteeHdl l = GetPortee(f.partition, s);
        std::vector<uint32_t> temps;
        for (int32_t i = 0; i < (*l)->nbElements; i++) {
            const EltPortee &e = ((EltPortee *)*(*l)->elements)[i];
            EXPECT_EQ(e.drapeaux & kDrapeauAccord, 0) << s << " " << i;
            if (e.hauteur >= 0) {
                EXPECT_EQ(e.hauteur, hauteurs[s - 2]);
                temps.push_back(GetTempsElement(l, i));
            }
        }
        EXPECT_EQ(temps, (std::vector<uint32_t>{0, 40320})) << s;
    }
    EXPECT_TRUE(Hauteurs(GetPortee(f.partition, 1)).empty());
    // The kit's own notes are left as they were (their start times filled in).
    for (int32_t i = 0; i < 4; i++) {
        EltPortee e = ((const EltPortee *)*(*f.portee)->elements)[i];
        e.debut = avant[(size_t)i].debut;
        EXPECT_EQ(memcmp(&e, &avant[(size_t)i], sizeof e), 0) << i;
    }
}

TEST(LignesPercussion, LineSettingsChangeTheCopy)
{
    Loi l = Ligne("Hat", 0xFFFF, 1);
    l.testVelocite = 1;
    l.velociteEntree[0] = l.velociteEntree[1] = 50;
    l.velociteSortie[0] = 20;
    l.velociteSortie[1] = 101;
    EltPortee n = Note(60, 40320), c = n;
    n.velocite = c.velocite = 90;
    AppliqueLoiNote(&l, nullptr, &n, &c);
    EXPECT_EQ(c.velocite, 60); // (20 + 101) / 2

    l.velociteEntree[1] = 100; // 90 maps to (90 - 50) x 81 / 50 + 20
    c = n;
    AppliqueLoiNote(&l, nullptr, &n, &c);
    EXPECT_EQ(c.velocite, 84);

    l.testVelocite = 0;
    l.noteModele.velocite = 100;
    l.noteModele.longueurJouee = 30;
    l.noteModele.styleTete = 5;
    l.noteModele.hampeForcee = 2;
    c = n;
    c.drapeaux = kDrapeauHampeBas;
    c.longueurJouee = 100;
    AppliqueLoiNote(&l, nullptr, &n, &c);
    EXPECT_EQ(c.velocite, 100);
    EXPECT_EQ(+c.longueurJouee, 30.0f);
    EXPECT_EQ(c.styleTete, 5);
    EXPECT_EQ(c.hampeForcee, 2);
    EXPECT_EQ(c.drapeaux & kDrapeauHampeBas, 0);
}

TEST(LignesPercussion, DrumStavesPlaceTheOnsetOffset)
{
    PorteeQuatreQuatre f;
    PorteeHdl batterie = NouvellePortee(f.partition, kPorteeBatterie);
    AjouteElements(batterie, {{-1, 161280, 0}});
    EltPortee c = Note(38, 20160);
    c.decalageArpege = 128; // half a quarter: 20160 ticks
    ASSERT_TRUE(InsereNoteLoi(&c, nullptr, batterie, 40320));
    bool trouve = false;
    for (int32_t i = 0; i < (*batterie)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*batterie)->elements)[i];
        if (e.hauteur == 38) {
            EXPECT_EQ(GetTempsElement(batterie, i), 60480u);
            EXPECT_EQ(+e.decalageArpege, 0.0f); // it starts where it was aimed
            trouve = true;
        }
    }
    EXPECT_TRUE(trouve);
}

TEST(LignesPercussion, DependentStavesFollowAMovedStaff)
{
    PorteeQuatreQuatre f;
    for (int k = 0; k < 7; k++)
        NouvellePortee(f.partition, kPorteeStandard);
    // References 2, 3, 5 and 6 on dependent staves; the last is ordinary.
    const int16_t refs[] = {2, 3, 5, 6, 3};
    const uint32_t deps[] = {4, 5, 6, 8, 0};
    for (int k = 0; k < 5; k++) {
        (*GetPortee(f.partition, (int16_t)(k + 1)))->porteeReference = refs[k];
        (*GetPortee(f.partition, (int16_t)(k + 1)))->dependance = deps[k];
    }
    RenumeroteReferencesPortees(f.partition, 2, 5);
    const int16_t apres[] = {5, 2, 4, 6, 3};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ((*GetPortee(f.partition, (int16_t)(k + 1)))->porteeReference, apres[k]) << k;
}

TEST(LignesPercussion, PlaybackStavesSkipSilencedStaves)
{
    ScoreLignes f;
    DonneLignes(f.portee, {Ligne("Bass", 65, 1)});
    PorteeHdl muette = NouvellePortee(f.partition, kPorteeStandard);
    AjouteElements(muette, {{65, 40320, 0}});
    DonneLignes(muette, {Ligne("Bass", 65, 1)});
    (*muette)->muette = 1;
    ASSERT_TRUE(CreePorteesInstrumentsStandard(f.partition));
    // The kit's catch-all and its line staff; nothing for the silenced one.
    ASSERT_EQ((*f.partition)->nbPortees, 4);
    EXPECT_EQ((*GetPortee(f.partition, 2))->porteeReference, 0);
    EXPECT_EQ((*GetPortee(f.partition, 3))->porteeReference, 0);
    ReactivePortees(f.partition);
    EXPECT_EQ((*muette)->muette, 0);
    SupprimePorteesInstrumentsStandard(f.partition);
    EXPECT_EQ((*f.partition)->nbPortees, 2);
}

TEST(LignesPercussion, LineMarksAndFiguresJoinTheNotesAttachments)
{
    PorteeQuatreQuatre f;
    Loi l = Ligne("Accent", 0xFFFF, 1);
    InitAttributsElement(f.portee, &l.attributsModele);
    l.noteModele.attributs = 0xFFFE; // the model attachments take part
    AjouteMarqueVide(&l.attributsModele, 60);
    l.attributsModele.tremolo.drapeau = 1;
    l.attributsModele.valeurTremolo = 32;
    for (int k = 0; k < 2; k++) {
        l.attributsModele.chiffres[k].utilise = 1;
        l.attributsModele.chiffres[k].numero = (int8_t)(5 + k);
    }
    AttributsElement a;
    InitAttributsElement(f.portee, &a);
    for (int k = 0; k < 15; k++) // one free slot left
        a.chiffres[k].utilise = 1;
    EltPortee n = Note(60, 40320), c = n;
    AppliqueLoiNote(&l, &a, &n, &c);
    EXPECT_EQ(GetIndexMarque(&a, 60), 0);
    EXPECT_EQ(a.tremolo.drapeau, 1);
    EXPECT_EQ(+a.valeurTremolo, 32);
    EXPECT_EQ(a.chiffres[15].numero, 5); // the second figure finds no slot
    LibereMarquesAttributs(&a);
    LibereMarquesAttributs(&l.attributsModele);
}

// Every setting of a line's model reaches the note its staff plays, one
// setting at a time; a line that sets none passes the note on as it is
// but for the stem-side flag bit, which always comes from the model.
TEST(LignesPercussion, EachModelSettingReachesThePlayedNote)
{
    struct Cas {
        const char *nom;
        void (*regle)(Loi &);
        bool (*joue)(const EltPortee &);
    } cas[] = {
        {"nothing", [](Loi &) {},
         [](const EltPortee &e) { return e.velocite == 64 && e.duree == 40320 && !(e.drapeaux & 0x08); }},
        {"side flag", [](Loi &l) { l.noteModele.drapeaux |= 0x08; },
         [](const EltPortee &e) { return (e.drapeaux & 0x08) != 0 && e.velocite == 64; }},
        {"velocity", [](Loi &l) { l.noteModele.velocite = 100; }, [](const EltPortee &e) { return e.velocite == 100; }},
        {"velocity range",
         [](Loi &l) { l.testVelocite = 1, l.velociteSortie[0] = 20, l.velociteSortie[1] = 20; },
         [](const EltPortee &e) { return e.velocite == 20; }},
        {"spelling", [](Loi &l) { l.noteModele.orthographe = 3; }, [](const EltPortee &e) { return e.orthographe == 3; }},
        {"played length", [](Loi &l) { l.noteModele.longueurJouee = 30; },
         [](const EltPortee &e) { return e.longueurJouee == 30; }},
        {"byte 1", [](Loi &l) { l.noteModele.octets1[0] = 7; }, [](const EltPortee &e) { return e.octets1[0] == 7; }},
        {"second duration", [](Loi &l) { l.noteModele.dureeSecondaire = 100; },
         [](const EltPortee &e) { return e.dureeSecondaire == 100; }},
        {"stem length", [](Loi &l) { l.noteModele.longueurHampe = 9; },
         [](const EltPortee &e) { return e.longueurHampe == 9; }},
        {"byte 2", [](Loi &l) { l.noteModele.octet2 = 4; }, [](const EltPortee &e) { return e.octet2 == 4; }},
        {"chord offset", [](Loi &l) { l.noteModele.decalageAccord = 2; },
         [](const EltPortee &e) { return e.decalageAccord == 2; }},
        {"notehead", [](Loi &l) { l.noteModele.styleTete = 5; }, [](const EltPortee &e) { return e.styleTete == 5; }},
        {"stem down", [](Loi &l) { l.noteModele.hampeForcee = 1; },
         [](const EltPortee &e) { return e.hampeForcee == 1 && (e.drapeaux & kDrapeauHampeBas); }},
        {"stem up", [](Loi &l) { l.noteModele.hampeForcee = 2; },
         [](const EltPortee &e) { return e.hampeForcee == 2 && !(e.drapeaux & kDrapeauHampeBas); }},
    };
    for (const Cas &c : cas) {
        ScoreLignes f;
        Loi l = Ligne("Bass", 65, 1);
        l.noteModele.orthographe = 0; // as the default kit's lines: no spelling
        c.regle(l);
        DonneLignes(f.portee, {l});
        ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, true)) << c.nom;
        PorteeHdl ligne = GetPortee(f.partition, 2);
        ASSERT_EQ(Hauteurs(ligne), std::vector<int>{65}) << c.nom;
        for (int32_t i = 0; i < (*ligne)->nbElements; i++) {
            const EltPortee &e = ((EltPortee *)*(*ligne)->elements)[i];
            if (e.hauteur == 65) {
                EXPECT_TRUE(c.joue(e)) << c.nom;
            }
        }
    }

    // The model's attachments join the note's.
    ScoreLignes f;
    Loi l = Ligne("Accent", 65, 1);
    InitAttributsElement(f.portee, &l.attributsModele);
    AjouteMarqueVide(&l.attributsModele, 60);
    l.noteModele.attributs = 0xFFFE;
    DonneLignes(f.portee, {l});
    ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, true));
    PorteeHdl ligne = GetPortee(f.partition, 2);
    bool marquee = false;
    for (int32_t i = 0; i < (*ligne)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*ligne)->elements)[i];
        if (e.hauteur == 65) {
            const AttributsElement *a = GetAttributsElement(ligne, &e);
            marquee = a && GetIndexMarque(a, 60) >= 0;
        }
    }
    EXPECT_TRUE(marquee); // the staff's disposal frees the line's mark list
}

TEST(LignesPercussion, PermanentStavesKeepTheStaffsBarRecords)
{
    ScoreLignes f;
    DonneLignes(f.portee, {Ligne("Bass", 65, 1)});
    const int16_t nb = (*f.portee)->nbMesuresPortee;
    ASSERT_GT(nb, 0);
    ASSERT_TRUE(CreeInstrumentsStandard(f.partition, f.portee, false));
    f.portee = nullptr;
    for (int16_t s = 0; s < 2; s++)
        EXPECT_EQ((*GetPortee(f.partition, s))->nbMesuresPortee, nb) << s;
}

TEST(LignesPercussion, ThePlayerBuildsTheLineStavesAndDropsThemWithTheGeneratedOnes)
{
    ScoreLignes f;
    DonneLignes(f.portee, {Ligne("Bass", 65, 1)});
    ASSERT_TRUE(ConstruitPorteesInstrumentsDefaut(f.partition));
    ASSERT_EQ((*f.partition)->nbPortees, 3);
    EXPECT_EQ(Hauteurs(GetPortee(f.partition, 2)), std::vector<int>{65});
    SupprimePorteesGenerees(f.partition);
    EXPECT_EQ((*f.partition)->nbPortees, 1);
    EXPECT_EQ(Hauteurs(f.portee), (std::vector<int>{65, 72, 56}));
}

}  // namespace sinstrum_lignes_test
