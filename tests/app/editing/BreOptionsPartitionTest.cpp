// Score Options on OK: what the ticked options do to the selected notes,
// rests and marks, over a document with two staves, and that the whole
// change is one undo step that gives the saved file back.
#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOptionsPartition.h"
#include "BRETEXT.h"
#include "BreSelection.h"
#include "BlocsLiaison.h"
#include "BreLiaison.h"
#include "ColorManager.h"
#include "SMARQUES.h"
#include "Renvois.h"
#include "TextesPortee.h"
#include "ElementsTestSupport.h"
#include "EtatSauveTestSupport.h"
#include "ModeleTestSupport.h"
#include "TempsElements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace bre_options_partition_test {

namespace {

enum { kNoire = 40320, kStaccato = 60, kAccent = 94 };

const EltPortee *Elts(PorteeHdl p) { return (const EltPortee *)*(*p)->elements; }

std::string Octets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Staff 0: C4 D4 E4 F4 quarters; staff 1: a C3 quarter, a quarter rest
// and a D3 half. Nothing selected.
struct Options : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 1, 2);
        doc->partitionCourante = partition;
        AjouteElements(Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
        AjouteElements(Portee(1), {{48, kNoire, 0}, {-1, kNoire, 0}, {50, 2 * kNoire, 0}});
        for (int16_t k = 0; k < 2; k++) {
            EltPortee *e = (EltPortee *)*(*Portee(k))->elements;
            for (int32_t i = 0; i < (*Portee(k))->nbElements; i++) {
                e[i].velocite = 64;
                e[i].longueurJouee = 100.0f;
                e[i].orthographe = 2;
                e[i].octet5 = 100;
            }
        }
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->selection = LongRect{0, 0, 0, -1};
        InitRequeteOptionsPartition();
        RequeteOptionsPartition *r = GetRequeteOptionsPartition();
        // Some ticks outlive an opening; each test starts with none.
        memset(r->coche, 0, sizeof r->coche);
        r->modeMarques = kMarquesModifie;
        r->genreMarque = kToutesMarques;
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    RequeteOptionsPartition &R() const { return *GetRequeteOptionsPartition(); }
    void Selectionne(int32_t debut, int32_t fin, int32_t haut, int32_t bas)
    {
        (*partition)->selection = LongRect{debut, fin, haut, bas};
    }
    std::string Sauve(const char *nom)
    {
        const std::string chemin = std::string(getenv("TMPDIR")) + "/" + nom;
        doc->natif.tempsEdition = doc->natif.dernierUsage = 0;
        EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        return Octets(chemin);
    }
};

} // namespace

TEST_F(Options, NothingTickedChangesNoElementYetIsOneModifiedUndoStep)
{
    Selectionne(0, 4 * kNoire, 0, 1);
    // Start times cached on both sides.
    auto octets = [&](int16_t k) {
        for (int32_t i = 0; i < (*Portee(k))->nbElements; i++)
            GetTempsElement(Portee(k), i);
        return OctetsElements(Portee(k));
    };
    const std::string a = octets(0), b = octets(1);
    doc->tickPremierChangement = 0;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(octets(0), a);
    EXPECT_EQ(octets(1), b);
    EXPECT_EQ(GetActionDerniereUnit(doc), 99) << "the undo step is opened all the same";
    EXPECT_NE(doc->tickPremierChangement, 0u) << "the document is marked modified";
}

TEST_F(Options, WithNothingSelectedEveryElementChangesAndTheSelectionStaysEmpty)
{
    R().coche[kPageOptionsJeu][8] = 1;
    ModeleElement.velocite = 99;
    const LongRect avant = (*partition)->selection;
    ModifieOptionsPartition(doc);
    for (int16_t k = 0; k < 2; k++)
        for (int32_t i = 0; i < (*Portee(k))->nbElements; i++) {
            if (Elts(Portee(k))[i].hauteur >= -1) {
                EXPECT_EQ(Elts(Portee(k))[i].velocite, 99) << "staff " << k << " element " << i;
            }
        }
    EXPECT_EQ((*partition)->selection.left, avant.left);
    EXPECT_EQ((*partition)->selection.right, avant.right);
    EXPECT_FALSE(IsSelectionNonVide(partition));
}

TEST_F(Options, OnlyTheSelectedElementsChange)
{
    Selectionne(kNoire, 3 * kNoire, 0, 0);
    R().coche[kPageOptionsJeu][8] = 1;
    ModeleElement.velocite = 99;
    ModifieOptionsPartition(doc);
    const EltPortee *e = Elts(Portee(0));
    EXPECT_EQ(e[0].velocite, 64);
    EXPECT_EQ(e[1].velocite, 99);
    EXPECT_EQ(e[2].velocite, 99);
    EXPECT_EQ(e[3].velocite, 64);
    EXPECT_EQ(Elts(Portee(1))[0].velocite, 64) << "the other staff is outside the selection";
}

// Stems up and a staccato added: every note has both, and the undo gives
// the saved file back byte for byte.
TEST_F(Options, StemsUpAndAStaccatoAreUndoneToTheSameFile)
{
    Selectionne(0, 4 * kNoire, 0, 0);
    R().coche[kPageOptionsNotes][9] = 1;
    R().valeur[kPageOptionsNotes][9] = 2;
    R().modeMarques = kMarquesAjoute;
    R().genreMarque = kStaccato;
    // A stem forced down before: going up clears the bit.
    ((EltPortee *)*(*Portee(0))->elements)[1].drapeaux |= 0x04;
    const std::string depart = Sauve("depart.zel");
    ModifieOptionsPartition(doc);
    for (int32_t i = 0; i < 4; i++) {
        const EltPortee &e = Elts(Portee(0))[i];
        EXPECT_EQ(e.hampeForcee, 2) << i;
        EXPECT_EQ(e.drapeaux & 0x04, 0) << i;
        EXPECT_EQ(CompteMarquesElement(Portee(0), i, kStaccato), 1) << i;
    }
    EXPECT_FALSE(programme::MemeEtatSauve(depart, Sauve("apres.zel")));
    AnnuleDerniereAction(doc);
    // The same bytes but for the save date, which may tick over meanwhile.
    EXPECT_TRUE(programme::MemeEtatSauve(depart, Sauve("annule.zel")));
}

TEST_F(Options, DeletingOneKindRemovesConsecutiveMarksOfItAndKeepsTheOthers)
{
    AjouteMarqueElement(Portee(0), 0, kStaccato, 0, 0, 0, false);
    AjouteMarqueElement(Portee(0), 0, kStaccato, 0, 0, 0, false);
    AjouteMarqueElement(Portee(0), 0, kAccent, 0, 0, 0, false);
    AjouteMarqueElement(Portee(0), 1, kStaccato, 0, 0, 0, false);
    ASSERT_EQ(CompteMarquesElement(Portee(0), 0, kStaccato), 2);
    Selectionne(0, kNoire, 0, 0);
    R().modeMarques = kMarquesSupprime;
    R().genreMarque = kStaccato;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(CompteMarquesElement(Portee(0), 0, kStaccato), 0);
    EXPECT_EQ(CompteMarquesElement(Portee(0), 0, kAccent), 1);
    EXPECT_EQ(CompteMarquesElement(Portee(0), 1, kStaccato), 1) << "outside the selection";

    // Every kind: the accent goes too.
    R().genreMarque = kToutesMarques;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(GetNbMarquesElement(Portee(0), &Elts(Portee(0))[0]), 0);
}

// The attachment page: only the ticked settings change, only where an
// attachment exists; removal empties the grace table and frees the record
// unless something else (a mark) still lives in it.
TEST_F(Options, TheAttachmentTakesTheTickedSettingsOrIsRemoved)
{
    // C4 has only grace-note entries, D4 a staccato too, E4 nothing.
    for (int32_t i : {0, 1}) {
        const int16_t slot = GetOuCreeAttributsElement(Portee(0), i);
        ASSERT_GE(slot, 0);
        AttributsElement *a = GetAttributsSlot(Portee(0), slot);
        a->chiffres[0].utilise = 1;
        a->reglagesChiffrage2[1] = 1; // beamed
        a->octets3[1] = 0;            // stems down off
    }
    AjouteMarqueElement(Portee(0), 1, kStaccato, 0, 0, 0, false);
    Selectionne(0, 3 * kNoire, 0, 0);
    R().coche[kPageOptionsAttache][6] = 1;
    R().numeroAttache = 100;
    R().coche[kPageOptionsAttache][8] = 1;
    R().valeurAttache = 16;
    R().coche[kPageOptionsAttache][10] = 1; // beamed off
    R().valeur[kPageOptionsAttache][10] = 0;
    R().coche[kPageOptionsAttache][22] = 1; // stems down on
    R().valeur[kPageOptionsAttache][22] = 1;
    R().valeur[kPageOptionsAttache][19] = 1; // hidden: not ticked
    ModifieOptionsPartition(doc);
    for (int32_t i : {0, 1}) {
        const AttributsElement *a = GetAttributsElementIndex(Portee(0), i);
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->reglagesChiffrage, 100) << i;
        EXPECT_EQ(a->reglagesChiffrage2[0], 16) << i;
        EXPECT_EQ(a->reglagesChiffrage2[1], 0) << i;
        EXPECT_EQ(a->octets3[1], 1) << i;
        EXPECT_EQ(a->octets3[0], 0) << i << ": an unticked switch stays";
    }
    EXPECT_EQ(Elts(Portee(0))[2].attributs, kPasDAttribut) << "no attachment is made";

    InitRequeteOptionsPartition();
    R().coche[kPageOptionsAttache][25] = 1;
    R().coche[kPageOptionsAttache][6] = 1;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(Elts(Portee(0))[0].attributs, kPasDAttribut);
    const AttributsElement *a = GetAttributsElementIndex(Portee(0), 1);
    ASSERT_NE(a, nullptr) << "the staccato keeps the record";
    EXPECT_EQ(a->chiffres[0].utilise, 0);
    EXPECT_EQ(a->reglagesChiffrage, 100) << "removal, not a change";
    EXPECT_EQ(CompteMarquesElement(Portee(0), 1, kStaccato), 1);
}

// The mark style: the marks of the chosen kind take its font, size, face
// and the standard colour nearest to its colour; the others keep theirs.
TEST_F(Options, MarksOfTheChosenKindTakeTheStyle)
{
    AjouteMarqueElement(Portee(0), 0, kStaccato, 0, 0, 0, false);
    AjouteMarqueElement(Portee(0), 0, kAccent, 0, 0, 0, false);
    Selectionne(0, kNoire, 0, 0);
    AttributsElement *a = GetAttributsElementIndex(Portee(0), 0);
    ASSERT_NE(a, nullptr);
    MarqueElement *m = (MarqueElement *)*a->marques;
    const MarqueElement accent = m[1];
    R().genreMarque = kStaccato;
    R().coche[kPageOptionsMarques][29] = 1;
    R().styleMarques.police = 4;
    R().styleMarques.taille = 14;
    R().styleMarques.face = 1;
    R().styleMarques.couleur = RGBColor{0xFFFF, 0, 0};
    ModifieOptionsPartition(doc);
    a = GetAttributsElementIndex(Portee(0), 0);
    m = (MarqueElement *)*a->marques;
    ASSERT_EQ(m[0].genre, kStaccato);
    EXPECT_EQ(m[0].police, 4);
    EXPECT_EQ(TailleMarque(&m[0]), 14);
    EXPECT_EQ(FaceMarque(&m[0]), 1);
    EXPECT_EQ(CouleurMarque(&m[0]), CvtRGBEnIndexProche(&R().styleMarques.couleur));
    MarqueElement avant = accent;
    EXPECT_EQ(m[1].police, avant.police) << "the accent keeps its style";
    EXPECT_EQ(TailleMarque(&m[1]), TailleMarque(&avant));
    EXPECT_EQ(FaceMarque(&m[1]), FaceMarque(&avant));
    EXPECT_EQ(CouleurMarque(&m[1]), CouleurMarque(&avant));
}

TEST_F(Options, RestsIgnoreStemLengthAndTranspositionAndTakeTheirOwnOffset)
{
    Selectionne(0, 4 * kNoire, 1, 1);
    R().coche[kPageOptionsNotes][25] = 1;
    ModeleElement.longueurHampe = 40;
    R().coche[kPageOptionsNotes][27] = 1;
    ModeleElement.octet2 = 3;
    R().coche[kPageOptionsNotes][29] = 1;
    R().decalageSilences = -6;
    R().transposition = 2;
    ModifieOptionsPartition(doc);
    const EltPortee *e = Elts(Portee(1));
    EXPECT_EQ(e[0].hauteur, 50);
    EXPECT_EQ(e[0].longueurHampe, 40);
    EXPECT_EQ((int8_t)e[0].octet2, 3);
    EXPECT_EQ(e[1].hauteur, -1) << "a rest stays a rest";
    EXPECT_EQ(e[1].longueurHampe, 0);
    EXPECT_EQ((int8_t)e[1].octet2, -6) << "the rests' offset comes after the common one";
    EXPECT_EQ(e[2].hauteur, 52);
}

// A transposition stops at the ends of 0..127: past them the pitch byte
// would turn a note into a rest or another staff object.
TEST_F(Options, TranspositionKeepsPitchesWithinTheMidiRange)
{
    EltPortee *e = (EltPortee *)*(*Portee(0))->elements;
    e[0].hauteur = 120;
    e[1].hauteur = 5;
    Selectionne(0, 2 * kNoire, 0, 0);
    const struct {
        int16_t demi;
        int8_t haut, bas;
    } cas[] = {{12, 127, 17}, {-24, 96, 0}};
    for (const auto &c : cas) {
        e = (EltPortee *)*(*Portee(0))->elements;
        e[0].hauteur = 120;
        e[1].hauteur = 5;
        R().transposition = c.demi;
        ModifieOptionsPartition(doc);
        EXPECT_EQ(Elts(Portee(0))[0].hauteur, c.haut) << c.demi;
        EXPECT_EQ(Elts(Portee(0))[1].hauteur, c.bas) << c.demi;
    }
}

TEST_F(Options, SpellingAndFlagOptionsWriteTheirBits)
{
    Selectionne(0, 4 * kNoire, 0, 1);
    EltPortee *e = (EltPortee *)*(*Portee(0))->elements;
    e[0].orthographe = 0xC2; // bits 6 and 7 go with a new accidental
    R().coche[kPageOptionsNotes][16] = 1;
    R().valeur[kPageOptionsNotes][16] = 3;
    R().coche[kPageOptionsNotes][37] = 1;
    R().valeur[kPageOptionsNotes][37] = 1;
    R().coche[kPageOptionsNotes][13] = 1;
    R().valeur[kPageOptionsNotes][13] = 1;
    R().coche[kPageOptionsNotes][51] = 1;
    ModeleElement.octet5 = 70;
    ModifieOptionsPartition(doc);
    e = (EltPortee *)*(*Portee(0))->elements;
    EXPECT_EQ(e[0].orthographe, 0x0B);
    EXPECT_EQ(e[1].orthographe, 0x0B);
    EXPECT_EQ(e[0].drapeaux & 0x08, 0x08);
    EXPECT_EQ(e[0].octet5, 70);
    EXPECT_EQ(Elts(Portee(1))[1].drapeaux & 0x08, 0) << "option 13 is for notes only";
}

// The element options (the tuplet block's style): the six style bits
// replace the element's (its two upper bits stay), the hook only when the
// template has one, the ratio text value only where number style 2 is now
// shown; the ratio and the offsets stay the element's.
TEST_F(Options, ElementOptionsGiveTheTupletStyleHookAndRatioText)
{
    Selectionne(0, 4 * kNoire, 0, 0);
    EltPortee *e = (EltPortee *)*(*Portee(0))->elements;
    const uint8_t avant[2][10] = {{0x23, 0xC1, 5, 7, 30, 0, 0, 0, 0, 0}, {0x32, 0x00, 0, 0, 12, 0, 0, 0, 0, 0}};
    memcpy(e[0].nolet, avant[0], 10);
    memcpy(e[1].nolet, avant[1], 10);
    const uint8_t modele[10] = {0x11, 0x06, 9, 9, 0, 55, 0, 0, 0, 0};
    memcpy(ModeleElement.nolet, modele, 10);
    R().coche[kPageOptionsNotes][49] = 1;
    ModifieOptionsPartition(doc);
    e = (EltPortee *)*(*Portee(0))->elements;
    const uint8_t apres0[10] = {0x23, 0xC6, 5, 7, 30, 55, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(e[0].nolet, apres0, 10)) << "the hook 0 of the template is not given";
    memcpy(e[1].nolet, avant[1], 10);
    ModeleElement.nolet[1] = 0x21;
    ModeleElement.nolet[4] = 20;
    ModifieOptionsPartition(doc);
    e = (EltPortee *)*(*Portee(0))->elements;
    EXPECT_EQ(e[1].nolet[1], 0x21);
    EXPECT_EQ(e[1].nolet[4], 20) << "the template's hook";
    EXPECT_EQ(e[1].nolet[5], 0) << "number style 2 is off: no ratio text";
    EXPECT_EQ(e[1].nolet[0], 0x32) << "the ratio is the element's";
}

// Three bars of two staves, a whole note, a free text on staff 0 and a
// jump mark in each bar (offset 5, 7), and bar 1 selected on staff 0. What the texts and
// jump-mark options do, bar by bar: deletion wins over the style.
struct TextesRenvois : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 3, 2);
        doc->partitionCourante = partition;
        AjouteElements(Portee(0), {{60, 4 * kNoire, 0}, {62, 4 * kNoire, 0}, {64, 4 * kNoire, 0}});
        for (int b = 0; b < 3; b++) {
            ASSERT_GE(AjouteTexteLignePortee(Portee(0), 0, 0, b * 4 * kNoire + 10, b * 4 * kNoire + 100,
                                             std::to_string(b).c_str()),
                      0);
            const int16_t r = NouveauRenvoi(partition);
            ASSERT_GE(r, 0);
            Renvoi *j = GetRenvoi(partition, r);
            j->mesure = (int16_t)b;
            j->genre = kRenvoiSegno;
            j->decalageH = 5;
            j->decalageV = 7;
            j->style.taille = 12;
        }
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->selection = LongRect{4 * kNoire, 8 * kNoire, 0, 0};
        InitRequeteOptionsPartition();
        R().styleTextes.taille = 31;
        R().styleRenvois.taille = 33;
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    RequeteOptionsPartition &R() const { return *GetRequeteOptionsPartition(); }
    // Each text as "<its text>:<its size>".
    std::vector<std::string> Textes() const
    {
        std::vector<std::string> v;
        const TextePortee *t = (const TextePortee *)*(*Portee(0))->textes;
        for (int16_t n = 0; n < GetNbTextesPortee(Portee(0)); n++)
            v.push_back(std::string((const char *)*t[n].texte) + ":" + std::to_string(t[n].style.taille));
        return v;
    }
    // Each jump mark as "<bar>:<size>:<offsets>".
    std::vector<std::string> Renvois() const
    {
        std::vector<std::string> v;
        for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
            const Renvoi *r = GetRenvoi(partition, i);
            v.push_back(std::to_string(r->mesure) + ":" + std::to_string(r->style.taille) + ":" +
                        std::to_string(r->decalageH) + "," + std::to_string(r->decalageV));
        }
        return v;
    }
};

TEST_F(TextesRenvois, TheOptionsReachOnlyTheTextsAndJumpMarksOfTheSelectedBars)
{
    const struct {
        const char *nom;
        std::vector<std::pair<int, int>> coches; // page, option
        std::vector<std::string> textes, renvois;
    } cas[] = {
        {"nothing ticked", {}, {"0:10", "1:10", "2:10"}, {"0:12:5,7", "1:12:5,7", "2:12:5,7"}},
        {"text style", {{8, 6}}, {"0:10", "1:31", "2:10"}, {"0:12:5,7", "1:12:5,7", "2:12:5,7"}},
        {"texts deleted, style too", {{8, 6}, {8, 8}}, {"0:10", "2:10"}, {"0:12:5,7", "1:12:5,7", "2:12:5,7"}},
        {"jump style and places", {{7, 6}, {7, 7}}, {"0:10", "1:10", "2:10"}, {"0:12:5,7", "1:33:0,0", "2:12:5,7"}},
        {"jump places only", {{7, 6}}, {"0:10", "1:10", "2:10"}, {"0:12:5,7", "1:12:0,0", "2:12:5,7"}},
        {"jump marks deleted", {{7, 7}, {7, 9}}, {"0:10", "1:10", "2:10"}, {"0:12:5,7", "2:12:5,7"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        SetUp();
        for (const auto &o : c.coches)
            R().coche[o.first][o.second] = 1;
        ModifieOptionsPartition(doc);
        EXPECT_EQ(Textes(), c.textes);
        EXPECT_EQ(Renvois(), c.renvois);
    }
}

// A text that starts before the selection and ends after it is reached too.
TEST_F(TextesRenvois, ATextCoveringTheWholeSelectionIsReached)
{
    TextePortee *t = (TextePortee *)*(*Portee(0))->textes;
    t[0].fin = 12 * kNoire - 1;
    (*partition)->selection = LongRect{4 * kNoire, 5 * kNoire, 0, 0};
    R().coche[8][6] = 1;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(Textes(), (std::vector<std::string>{"0:31", "1:31", "2:10"}));
}

TEST(RequeteOptions, AnOpeningClearsTheFlagsButKeepsThePersistentOnes)
{
    RequeteOptionsPartition *r = GetRequeteOptionsPartition();
    r->coche[0][9] = 1;
    r->coche[1][15] = 1;
    r->coche[3][34] = 1;
    r->transposition = 5;
    r->modeMarques = kMarquesSupprime;
    ModeleElement.velocite = 1;
    InitRequeteOptionsPartition();
    EXPECT_EQ(r->coche[0][9], 0);
    EXPECT_EQ(r->coche[1][15], 1);
    EXPECT_EQ(r->coche[3][34], 1);
    EXPECT_EQ(r->transposition, 0);
    EXPECT_EQ(r->modeMarques, kMarquesSupprime) << "the mark mode persists";
    EXPECT_EQ(ModeleElement.velocite, 64);
    EXPECT_EQ(ModeleElement.longueurJouee, 100.0f);
    EXPECT_EQ(ModeleElement.orthographe, 2);
    EXPECT_EQ(ModeleElement.octet5, 100);
}

// A slur from C4 to E4 and a beam link from C4 to D4, their blocks given
// known values.
struct Liens : Options {
    void SetUp() override
    {
        Options::SetUp();
        ASSERT_EQ(LieElements(Portee(0), 0, Portee(0), 2, kLienArc), 1);
        ASSERT_EQ(LieElements(Portee(0), 0, Portee(0), 1, kLienLigature), 1);
        RecalculeLiaisonsPartition(partition);
        LiaisonCoulee c;
        ASSERT_TRUE(GetLiaisonCoulee(Portee(0), 0, &c));
        c.dxDebut = 1;
        c.dyDebut = 5;
        c.dxFin = 2;
        c.dyFin = -7;
        c.positionSommet = 500;
        c.hauteurSommet = 800;
        c.epaisseur = 10;
        c.valeur = 3;
        c.trait = 100;
        SetLiaisonCoulee(Portee(0), 0, &c);
        Ligature l;
        ASSERT_TRUE(GetLigature(Portee(0), 0, &l));
        l.position = 50;
        l.barresDebut = l.barresFin = 1;
        l.epaisseur = 12;
        l.ecart = 6;
        SetLigature(Portee(0), 0, &l);
        Selectionne(0, kNoire, 0, 0);
    }
    LiaisonCoulee Coulee()
    {
        LiaisonCoulee c{};
        EXPECT_TRUE(GetLiaisonCoulee(Portee(0), 0, &c));
        return c;
    }
};

// The ticked slur values replace the block's, the others stay. Forcing the
// side follows the block's own sign: a negative apex height and negative
// end y offsets put the arc above its notes.
TEST_F(Liens, TheSlurTakesTheTickedValuesAndTheForcedSide)
{
    struct Cas {
        bool dessus, dessous;
        int signe;
    };
    const Cas cas[] = {{false, false, 0}, {true, false, -1}, {false, true, 1}, {true, true, 1}};
    for (const Cas &k : cas) {
        // Each case on a fresh document.
        TearDown();
        SetUp();
        LiaisonCoulee &m = ModeleAttache.coulee;
        m.dxDebut = 4;
        m.positionSommet = 300;
        m.epaisseur = 2;
        m.couleur = 5;
        m.styleTrait = 3;
        m.valeur = 7;
        m.trait = 250;
        for (int16_t o : {6, 14, 18, 20, 25, 27, 32, 35})
            R().coche[kPageOptionsLiaison][o] = 1;
        R().valeur[kPageOptionsLiaison][27] = 1;
        R().coche[kPageOptionsLiaison][23] = k.dessus;
        R().coche[kPageOptionsLiaison][24] = k.dessous;
        ModifieOptionsPartition(doc);
        const LiaisonCoulee c = Coulee();
        SCOPED_TRACE(testing::Message() << "above " << k.dessus << " below " << k.dessous);
        EXPECT_EQ(c.dxDebut, 4);
        EXPECT_EQ(c.dxFin, 2) << "not ticked";
        EXPECT_EQ(c.positionSommet, 300);
        EXPECT_EQ(c.epaisseur, 2);
        EXPECT_EQ(c.couleur, 5);
        EXPECT_EQ(c.styleTrait, 3u);
        EXPECT_EQ(c.type, 1u);
        EXPECT_EQ(c.valeur, 7);
        EXPECT_EQ(c.trait, 250);
        EXPECT_EQ(c.formeFixee, 1) << "a shape set by hand is kept by the automatic shape";
        EXPECT_EQ(c.hauteurSommet, k.signe ? k.signe * 800 : 800);
        EXPECT_EQ(c.dyDebut, k.signe ? k.signe * 5 : 5);
        EXPECT_EQ(c.dyFin, k.signe ? k.signe * 7 : -7);
        EXPECT_EQ(ChercheFinLien(Portee(0), c.debut.numero, nullptr, kLienArc), 2) << "the slur still ends on E4";
    }
}

// Reshaping afterwards puts the arc on the side forced.
TEST_F(Liens, ReshapingKeepsTheForcedSide)
{
    for (int16_t option : {23, 24}) {
        TearDown();
        SetUp();
        R().coche[kPageOptionsLiaison][option] = 1;
        R().coche[kPageOptionsLiaison][34] = 1;
        ModifieOptionsPartition(doc);
        const LiaisonCoulee c = Coulee();
        if (option == 23) {
            EXPECT_LT(c.hauteurSommet, 0) << "above";
        } else {
            EXPECT_GT(c.hauteurSommet, 0) << "below";
        }
    }
}

TEST_F(Liens, TheBeamTakesTheTickedValues)
{
    Ligature &m = ModeleAttache.ligature;
    m.position = 30;
    m.barresDebut = -1;
    m.barresFin = 3;
    m.epaisseur = 20;
    m.ecart = 9;
    for (int16_t o : {6, 8, 12, 16})
        R().coche[kPageOptionsLien][o] = 1;
    R().valeur[kPageOptionsLien][16] = 1;
    ModifieOptionsPartition(doc);
    Ligature l{};
    ASSERT_TRUE(GetLigature(Portee(0), 0, &l));
    EXPECT_EQ(l.position, 30);
    EXPECT_EQ(l.barresDebut, -1);
    EXPECT_EQ(l.barresFin, 1) << "not ticked";
    EXPECT_EQ(l.epaisseur, 20);
    EXPECT_EQ(l.ecart, 6) << "not ticked";
    EXPECT_EQ(l.exterieur, 1);
    EXPECT_EQ(l.finNolet, 0);
    EXPECT_TRUE(GetLiaisonCoulee(Portee(0), 0, nullptr)) << "the slur is left alone";
}

// Removing the slur and the beam that start at C4: both their ends go,
// and C4's attachment with them since nothing else lived in it.
TEST_F(Liens, RemovingTheLinkStartsClearsBothEndsAndFreesTheAttachment)
{
    R().coche[kPageOptionsLiaison][22] = 1;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(GetNumeroLienDebut(Portee(0), 0, nullptr, kLienArc), 0u);
    EXPECT_EQ(GetNumeroLienFin(Portee(0), 2, nullptr, kLienArc), 0u);
    EXPECT_NE(GetNumeroLienDebut(Portee(0), 0, nullptr, kLienLigature), 0u) << "the beam stays";
    R().coche[kPageOptionsLiaison][22] = 0;
    R().coche[kPageOptionsLien][23] = 1;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(GetNumeroLienDebut(Portee(0), 0, nullptr, kLienLigature), 0u);
    EXPECT_EQ(GetNumeroLienFin(Portee(0), 1, nullptr, kLienLigature), 0u);
    EXPECT_EQ(Elts(Portee(0))[0].attributs, kPasDAttribut);
}

// The content chosen for a kind reaches the marks of that kind only: the
// trill's parameters on C4's attachment, not on D4's (a staccato only);
// a text mark takes the template's text and style.
TEST_F(Options, TheMarkContentOfTheChosenKindIsApplied)
{
    enum { kTrille = 31 };
    AjouteMarqueElement(Portee(0), 0, kTrille, 0, 0, 0, false);
    AjouteMarqueElement(Portee(0), 1, kStaccato, 0, 0, 0, false);
    const AttributsElement avantD4 = *GetAttributsElementIndex(Portee(0), 1);
    Selectionne(0, 2 * kNoire, 0, 0);
    ModeleAttache.parametresTrille[0] = 1;
    ModeleAttache.parametresTrille[1] = 5;
    ModeleAttache.parametresTrille[2] = 9;
    R().genreMarque = kTrille;
    R().contenuAApplique = 1;
    ModifieOptionsPartition(doc);
    const AttributsElement *a = GetAttributsElementIndex(Portee(0), 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parametresTrille[0], 1);
    EXPECT_EQ(a->parametresTrille[1], 5);
    EXPECT_EQ(a->parametresTrille[2], 9);
    EXPECT_EQ(GetAttributsElementIndex(Portee(0), 1)->parametresTrille[1], avantD4.parametresTrille[1]);

    // Every kind chosen: no content is given.
    ModeleAttache.parametresTrille[1] = 7;
    R().genreMarque = kToutesMarques;
    R().coche[kPageOptionsMarques][15] = 1;
    ModifieOptionsPartition(doc);
    EXPECT_EQ(GetAttributsElementIndex(Portee(0), 0)->parametresTrille[1], 5);

    R().coche[kPageOptionsMarques][15] = 0;
    AjouteMarqueElement(Portee(0), 2, kMarqueTexte, 0, 0, 0, false);
    MarqueElement &t = R().modeleMarque;
    memset(t.donnees, 0, sizeof t.donnees);
    strcpy((char *)t.donnees, "dolce");
    t.police = 3;
    TailleMarque(&t) = 14;
    R().genreMarque = kMarqueTexte;
    R().contenuAApplique = 1;
    Selectionne(2 * kNoire, 3 * kNoire, 0, 0);
    ModifieOptionsPartition(doc);
    const AttributsElement *e = GetAttributsElementIndex(Portee(0), 2);
    ASSERT_NE(e, nullptr);
    const MarqueElement *m = (const MarqueElement *)*e->marques;
    ASSERT_EQ(m->genre, kMarqueTexte);
    EXPECT_STREQ((const char *)m->donnees, "dolce");
    EXPECT_EQ(m->police, 3);
    EXPECT_EQ(TailleMarque(const_cast<MarqueElement *>(m)), 14);
}

}  // namespace bre_options_partition_test
