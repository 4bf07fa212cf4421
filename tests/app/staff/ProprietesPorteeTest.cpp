// What the staff properties, staff lines and tablature style dialogs store:
// the name dials' wrap, the size change carrying the staff's dynamics and
// free texts with it, the colours and the singing voice, the apply-to
// choices reaching the right staves, the lines presets and handles, and the
// tablature's options, settings and colour.
#include "DialogueLignesPortee.h"
#include "DialogueProprietesPortee.h"
#include "DialogueStyleTablature.h"

#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TextesPortee.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace proprietes_portee_test {

namespace {

class ProprietesPortee : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_ = AlloueDocument();
        ASSERT_NE(doc_, nullptr);
        ASSERT_NE(NouvellePartition(doc_), nullptr);
        SetChoixApplicationPortee(kAppliqueCettePortee);
    }
    void TearDown() override
    {
        SetChoixApplicationPortee(kAppliqueCettePortee);
        LibereDocumentNatif(doc_);
    }
    PorteeHdl Ajoute(TypePortee type, uint16_t taille)
    {
        PorteeHdl p = CreePortee(doc_->partitionCourante, type, 1, 1);
        EXPECT_NE(p, nullptr);
        if (p) {
            AppliqueHauteurParDefautPortee(p);
            (*p)->taillePortee = taille;
        }
        return p;
    }
    SDoc *doc_ = nullptr;
};

void AjouteNuance(PorteeHdl portee, int32_t haut, int32_t bas)
{
    const int16_t n = (*portee)->nbNuances;
    Handle h = (*portee)->nuances;
    if (!h)
        h = NewHandleClear(sizeof(DynamiquePortee));
    else
        SetHandleSize(h, (int32_t)sizeof(DynamiquePortee) * (n + 1));
    ASSERT_NE(h, nullptr);
    (*portee)->nuances = h;
    DynamiquePortee *d = &((DynamiquePortee *)*h)[n];
    memset(d, 0, sizeof *d);
    d->genre = 5;
    d->haut = haut;
    d->bas = bas;
    (*portee)->nbNuances = (int16_t)(n + 1);
}

void AjouteTexte(PorteeHdl portee, uint32_t ligne, int32_t haut, int32_t bas)
{
    const int16_t n = AjouteTextePortee(portee, "txt");
    ASSERT_GE(n, 0);
    TextePortee *t = &((TextePortee *)*(*portee)->textes)[n];
    t->ligne = ligne;
    t->haut = haut;
    t->bas = bas;
}

} // namespace

TEST(TourneAngleNom, WrapsWithinAFullTurnOnTheTwoNameDialsOnly)
{
    struct Cas {
        int16_t item, depart;
        int32_t delta;
        int16_t attendu;
    };
    const Cas cas[] = {{41, 355, 10, 5}, {41, 3, -10, 353}, {42, 0, 359, 359}, {42, 359, 1, 0}, {41, 10, -370, 0}};
    for (const Cas &c : cas) {
        SetAngleNomProprietes(c.item - 41, c.depart);
        EXPECT_TRUE(TourneAngleNom(nullptr, c.item, c.delta));
        EXPECT_EQ(GetAngleNomProprietes(c.item - 41), c.attendu) << c.depart << " + " << c.delta;
    }
    SetAngleNomProprietes(0, 90);
    SetAngleNomProprietes(1, 45);
    for (int16_t autre : {3, 30, 40, 43})
        EXPECT_FALSE(TourneAngleNom(nullptr, autre, 10)) << autre;
    EXPECT_EQ(GetAngleNomProprietes(0), 90);
    EXPECT_EQ(GetAngleNomProprietes(1), 45);
}

// The 108 preset on a 54 staff doubles the places of its dynamics and of
// its texts off the lyrics line; the lyrics stay where their line is.
TEST_F(ProprietesPortee, ANewSizeScalesDynamicsAndFreeTextsButNotLyrics)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 54);
    AjouteNuance(p, -30, -12);
    AjouteTexte(p, 0, -40, -25);
    AjouteTexte(p, 2, 60, 70);
    AjouteTexte(p, 1, 80, 95);
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(p, &r);
    EXPECT_EQ(r.taillePortee, 54);
    r.taillePortee = 108;
    EcritReglagesProprietesPortee(p, &r);
    EXPECT_EQ((*p)->taillePortee, 108);
    const DynamiquePortee *d = (const DynamiquePortee *)*(*p)->nuances;
    EXPECT_EQ(d->haut, -60);
    EXPECT_EQ(d->bas, -24);
    const TextePortee *t = (const TextePortee *)*(*p)->textes;
    std::vector<std::pair<int32_t, int32_t>> places;
    for (int16_t k = 0; k < (*p)->nbTextes; k++)
        places.emplace_back(t[k].ligne, t[k].haut);
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{0, -80}, {2, 120}, {1, 80}}));

    // The same size again moves nothing.
    EcritReglagesProprietesPortee(p, &r);
    EXPECT_EQ(((const DynamiquePortee *)*(*p)->nuances)->haut, -60);
}

TEST_F(ProprietesPortee, SettingsRoundTripThroughTheStaffRecord)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 72);
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(p, &r);
    snprintf(r.nom, sizeof r.nom, "Right hand");
    snprintf(r.nomCourt, sizeof r.nomCourt, "R.H.");
    r.justifNom = 1;
    r.justifNomCourt = -1;
    r.regleAffichageNom = 1;
    r.angleNom = 350;
    r.angleNomCourt = 15;
    r.pausesMasquees = r.pausesCentrees = r.barreInitiale = r.optionNotes = 1;
    r.optionBarres = 0;
    EcritReglagesProprietesPortee(p, &r);
    ReglagesProprietesPortee relu;
    LitReglagesProprietesPortee(p, &relu);
    EXPECT_STREQ(relu.nom, "Right hand");
    EXPECT_STREQ(relu.nomCourt, "R.H.");
    EXPECT_EQ(relu.justifNom, 1);
    EXPECT_EQ(relu.justifNomCourt, -1);
    EXPECT_EQ(relu.regleAffichageNom, 1);
    EXPECT_EQ(relu.angleNom, 350);
    EXPECT_EQ(relu.angleNomCourt, 15);
    EXPECT_EQ(relu.pausesMasquees + relu.pausesCentrees + relu.barreInitiale + relu.optionNotes, 4);
    EXPECT_EQ(relu.optionBarres, 0);
}

// The colours the buttons show come back from the staff as they went in,
// button 18's as the standard colour nearest to the one picked, and they
// are kept where a saved file keeps them.
TEST_F(ProprietesPortee, ColoursReachTheStaffAndButtonEighteenTakesAStandardColour)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 72);
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(p, &r);
    const RGBColor presque = {0xFE00, 0x0100, 0x0100}; // next to the standard red
    RGBColor rouge;
    CvtIndexEnRGB(CvtRGBEnIndexProche(&presque), &rouge);
    ASSERT_FALSE(rouge.red == presque.red && rouge.green == presque.green) << "the fixture needs a non-standard colour";
    for (int k = 0; k < kNbCouleursProprietes; k++)
        r.couleurs[k] = CouleurChoix{1, {(uint16_t)(0x1000 * (k + 1)), 0x2222, 0x3333}};
    r.couleurs[kCouleurIndexProprietes] = CouleurChoix{1, presque};
    EcritReglagesProprietesPortee(p, &r);
    ReglagesProprietesPortee relu;
    LitReglagesProprietesPortee(p, &relu);
    for (int k = 0; k < kNbCouleursProprietes; k++) {
        const RGBColor attendu = k == kCouleurIndexProprietes ? rouge : r.couleurs[k].couleur;
        EXPECT_EQ(relu.couleurs[k].utilise, 1) << k;
        EXPECT_EQ(relu.couleurs[k].couleur.red, attendu.red) << k;
        EXPECT_EQ(relu.couleurs[k].couleur.green, attendu.green) << k;
    }
    // The third colour fills the staff's band when the staff is drawn.
    EXPECT_EQ((*p)->couleurs[2].couleur.red, 0x3000);
    // A colour taken out of use stays out.
    relu.couleurs[1].utilise = 0;
    relu.couleurs[kCouleurIndexProprietes].utilise = 0;
    EcritReglagesProprietesPortee(p, &relu);
    EXPECT_EQ((*p)->couleurs[1].utilise, 0);
    EXPECT_EQ((*p)->couleur5.utilise, 0);
}

// A voice makes the staff sung with singer settings of its own, asked to be
// sung again; no voice releases them. The music font is found again by
// its name after every store.
TEST_F(ProprietesPortee, VoiceMakesTheStaffSungAndNoVoiceReleasesItsSinger)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 72);
    snprintf((*p)->nomCharset, sizeof(*p)->nomCharset, "Mezzo");
    (*p)->marqueur = 7;
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(p, &r);
    ASSERT_EQ(r.voix, 0);
    ASSERT_EQ((*p)->reglagesVoix, nullptr);
    r.voix = 2;
    EcritReglagesProprietesPortee(p, &r);
    EXPECT_EQ((*p)->champVoix, 2);
    EXPECT_EQ((*p)->chantee, 1);
    EXPECT_NE((*p)->reglagesVoix, nullptr);
    EXPECT_EQ((*p)->chantPerime, 1);
    EXPECT_EQ((*p)->marqueur, -2);
    EXPECT_STREQ((*p)->nomCharset, "Mezzo");
    const Handle voix = (*p)->reglagesVoix;
    EcritReglagesProprietesPortee(p, &r);
    EXPECT_EQ((*p)->reglagesVoix, voix) << "a sung staff keeps its singer settings";
    r.voix = 0;
    EcritReglagesProprietesPortee(p, &r);
    EXPECT_EQ((*p)->champVoix, 0);
    EXPECT_EQ((*p)->chantee, 0);
    EXPECT_EQ((*p)->reglagesVoix, nullptr);
}

// Cancel after Apply undoes the unit the first Apply opened: the staff is
// no longer sung, its singer settings gone with the voice, and its colours
// are as they were.
TEST_F(ProprietesPortee, UndoingTheFirstApplyTakesBackTheVoiceAndColours)
{
    Ajoute(kPorteeStandard, 72);
    ASSERT_TRUE(PrepareUndo(doc_, kPartiePortees, 101));
    PorteeHdl p = GetPortee(doc_->partitionCourante, 0);
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(p, &r);
    r.voix = 3;
    r.couleurs[1] = CouleurChoix{1, {0xFFFF, 0, 0}};
    EcritReglagesProprietesPortee(p, &r);
    ASSERT_NE((*p)->reglagesVoix, nullptr);
    AnnuleDerniereAction(doc_);
    p = GetPortee(doc_->partitionCourante, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((*p)->champVoix, 0);
    EXPECT_EQ((*p)->chantee, 0);
    EXPECT_EQ((*p)->reglagesVoix, nullptr);
    EXPECT_EQ((*p)->couleurs[1].utilise, 0);
}

// Another staff takes the colours but the first (each staff's own), the
// voice and the music font's name.
TEST_F(ProprietesPortee, CopyGivesColoursButTheStaffsOwnAndTheVoiceAndFont)
{
    PorteeHdl source = Ajoute(kPorteeStandard, 72), cible = Ajoute(kPorteeStandard, 72);
    for (int k = 0; k < 4; k++) {
        (*source)->couleurs[k] = CouleurChoix{1, {0x8000, 0, 0}};
        (*cible)->couleurs[k] = CouleurChoix{1, {0, 0x8000, 0}};
    }
    (*source)->champVoix = 1;
    snprintf((*source)->nomCharset, sizeof(*source)->nomCharset, "Mezzo");
    CopieReglagesPortee(nullptr, source, cible, false, false, false);
    EXPECT_EQ((*cible)->couleurs[0].couleur.green, 0x8000) << "the staff's own colour";
    for (int k = 1; k < 4; k++)
        EXPECT_EQ((*cible)->couleurs[k].couleur.red, 0x8000) << k;
    EXPECT_EQ((*cible)->champVoix, 1);
    EXPECT_EQ((*cible)->chantee, 1);
    EXPECT_NE((*cible)->reglagesVoix, nullptr);
    EXPECT_STREQ((*cible)->nomCharset, "Mezzo");
    EXPECT_EQ((*cible)->marqueur, -2);
}

// Apply to every staff: from a drum staff only the drum staves take the
// settings, from another staff every staff but the drum staves and the
// lyrics, tempo and audio kinds; names stay each staff's own.
TEST_F(ProprietesPortee, ApplyToAllKeepsDrumStavesApart)
{
    const TypePortee types[] = {kPorteeStandard, kPorteeBatterie, kPorteeStandard, kPorteeBatterie, kPorteeParoles};
    std::vector<PorteeHdl> p;
    for (TypePortee t : types)
        p.push_back(Ajoute(t, 72));
    snprintf((*p[2])->nom, sizeof(*p[2])->nom, "Alto");
    struct Cas {
        int source;
        std::vector<uint16_t> tailles;
    };
    const Cas cas[] = {{1, {72, 108, 72, 108, 72}}, {0, {108, 72, 108, 72, 72}}};
    for (const Cas &c : cas) {
        for (PorteeHdl s : p)
            (*s)->taillePortee = 72;
        (*p[c.source])->taillePortee = 108;
        AppliqueReglagesAutresPortees(p[c.source], kAppliqueToutes, false, false, false);
        std::vector<uint16_t> tailles;
        for (PorteeHdl s : p)
            tailles.push_back((*s)->taillePortee);
        EXPECT_EQ(tailles, c.tailles) << "from staff " << c.source;
    }
    EXPECT_STREQ((*p[2])->nom, "Alto");
}

// Apply to the group reaches the other staves of the linked group only.
TEST_F(ProprietesPortee, ApplyToGroupReachesTheGroupOnly)
{
    std::vector<PorteeHdl> p;
    for (int k = 0; k < 4; k++)
        p.push_back(Ajoute(kPorteeStandard, 72));
    (*p[1])->lienGroupe = 1; // staves 1 and 2 make a group
    (*p[1])->roleGroupe = (*p[2])->roleGroupe = 2;
    for (PorteeHdl s : p)
        (*s)->cacheSilences = 0;
    (*p[1])->cacheSilences = 1;
    (*p[1])->taillePortee = 42;
    AppliqueReglagesAutresPortees(p[1], kAppliqueGroupe, false, false, false);
    std::vector<uint16_t> tailles;
    std::vector<int> barres;
    for (PorteeHdl s : p) {
        tailles.push_back((*s)->taillePortee);
        barres.push_back((*s)->cacheSilences);
    }
    EXPECT_EQ(tailles, (std::vector<uint16_t>{72, 42, 42, 72}));
    EXPECT_EQ(barres, (std::vector<int>{0, 1, 1, 0}));
}

// The lines block reaches other staves, of any kind, only when the lines
// dialog was used.
TEST_F(ProprietesPortee, LinesBlockIsCopiedOnlyWhenItsDialogWasUsed)
{
    PorteeHdl source = Ajoute(kPorteeStandard, 72), cible = Ajoute(kPorteeParoles, 72);
    BlocLignesPortee bloc;
    LitBlocLignesPortee(source, &bloc);
    AppliquePresetLignes(&bloc, 5);
    EcritBlocLignesPortee(source, &bloc);
    CopieReglagesPortee(nullptr, source, cible, false, false, false);
    BlocLignesPortee lu;
    LitBlocLignesPortee(cible, &lu);
    EXPECT_NE(memcmp(lu.lignes, bloc.lignes, sizeof lu.lignes), 0);
    CopieReglagesPortee(nullptr, source, cible, false, true, false);
    LitBlocLignesPortee(cible, &lu);
    EXPECT_EQ(memcmp(lu.lignes, bloc.lignes, sizeof lu.lignes), 0);
    EXPECT_EQ(lu.limiteBasse, 1);
    EXPECT_EQ(lu.limiteHaute, 3);
}

TEST(LignesPortee, PresetsGiveTheirLinesAndRange)
{
    struct Cas {
        int16_t item;
        std::vector<int16_t> positions;
        int16_t basse, haute;
    };
    const Cas cas[] = {{4, {0, 1, 2, 3, 4}, 0, 4}, {5, {2}, 1, 3}, {6, {2}, 0, 4}};
    for (const Cas &c : cas) {
        BlocLignesPortee bloc = {};
        bloc.lignes[2 - kPremierePositionLigne] = 1; // a one-line staff
        bloc.lignes[10 - kPremierePositionLigne] = 1;
        bloc.limiteBasse = bloc.limiteHaute = 2;
        ASSERT_TRUE(AppliquePresetLignes(&bloc, c.item));
        std::vector<int16_t> positions;
        for (int i = 0; i < kNbPositionsLignes; i++)
            if (bloc.lignes[i])
                positions.push_back((int16_t)(i + kPremierePositionLigne));
        EXPECT_EQ(positions, c.positions) << c.item;
        EXPECT_EQ(bloc.limiteBasse, c.basse) << c.item;
        EXPECT_EQ(bloc.limiteHaute, c.haute) << c.item;
    }
    BlocLignesPortee bloc = {};
    EXPECT_FALSE(AppliquePresetLignes(&bloc, 7));
}

TEST(LignesPortee, LowerHandleAboveTheUpperPushesItUp)
{
    BlocLignesPortee bloc = {};
    bloc.limiteBasse = 0;
    bloc.limiteHaute = 4;
    DeplacePoigneeLignes(&bloc, true, 6);
    EXPECT_EQ(bloc.limiteBasse, 6);
    EXPECT_EQ(bloc.limiteHaute, 7);
    DeplacePoigneeLignes(&bloc, true, 2);
    EXPECT_EQ(bloc.limiteHaute, 7) << "a lower handle below the upper one leaves it";
    DeplacePoigneeLignes(&bloc, false, 1);
    EXPECT_EQ(bloc.limiteBasse, 2);
    EXPECT_EQ(bloc.limiteHaute, 3);
    DeplacePoigneeLignes(&bloc, true, 40);
    EXPECT_EQ(bloc.limiteBasse, 10) << "kept within the sixteen positions";
}

// Position p lies at the item's top + 120 - 12 p; its click zone is the
// square left of the staff, the handles follow the mouse's height.
TEST(LignesPortee, PreviewGeometry)
{
    const Rect item = {10, 10, 250, 300};
    struct Cas {
        int16_t h, v, position;
    };
    const Cas cas[] = {{36, 130, 0}, {36, 82, 4}, {36, 190, -5}, {36, 10, 10}, {100, 130, -99}, {5, 130, -99}};
    for (const Cas &c : cas) {
        Point pt;
        pt.h = c.h;
        pt.v = c.v;
        EXPECT_EQ(PositionSousPoint(&item, pt), c.position) << c.h << "," << c.v;
    }
    EXPECT_EQ(PositionPoignee(&item, 130), 0);
    EXPECT_EQ(PositionPoignee(&item, 80), 4);
}

TEST(StyleTablature, OptionsByteKeepsBitOneExceptOnGraphicStaves)
{
    struct Cas {
        uint8_t anciennes;
        int32_t type;
        uint8_t niveau;
        bool option4, option5;
        uint8_t attendu;
    };
    const Cas cas[] = {
        {0x02 | 0x0D, kPorteeGraphique, 5, false, false, 0x05},
        {0x02, kPorteeTablature, 13, true, false, 0x02 | 0x0D | 0x10},
        {0x0D | 0x30, kPorteeTablature, 0, false, true, 0x20},
        {0xFF, kPorteeTablature, 1, false, false, 0x03},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(CalculeOptionsTablature(c.anciennes, c.type, c.niveau, c.option4, c.option5), c.attendu)
            << (int)c.anciennes << " kind " << c.type;
}

// The options and settings of the tablature style: a box left as it was
// keeps its byte (which may hold more than 1), the settings are signed, and
// the colour is stored as the chosen standard colour, in use, or left out
// of use when none was chosen.
TEST(StyleTablature, OptionsSettingsAndColourReachTheRecord)
{
    TablaturePortee t;
    memset(&t, 0, sizeof t);
    const uint8_t avant[7] = {0, 5, 1, 0, 0xFD, 7, 4};
    memcpy(t.affichage, avant, sizeof avant);
    OptionsStyleTablature o;
    LitOptionsStyleTablature(&t, &o);
    EXPECT_EQ(std::vector<int>(o.options, o.options + 5), (std::vector<int>{0, 1, 1, 0, 1}));
    EXPECT_EQ(o.reglages[0], -3);
    EXPECT_EQ(o.reglages[1], 4);
    EXPECT_EQ(o.couleur, -1) << "no colour in use";
    o.options[0] = true;  // item 25 checked
    o.options[2] = false; // item 26 cleared
    o.reglages[0] = -20;
    o.reglages[1] = 300;
    EcritOptionsStyleTablature(&t, &o);
    const uint8_t apres[7] = {1, 5, 0, 0, (uint8_t)-20, 7, 127};
    EXPECT_EQ(std::vector<uint8_t>(t.affichage, t.affichage + 7), std::vector<uint8_t>(apres, apres + 7));
    EXPECT_EQ(t.couleur.utilise, 0);
    o.couleur = 35;
    EcritOptionsStyleTablature(&t, &o);
    RGBColor attendu;
    CvtIndexEnRGB(35, &attendu);
    EXPECT_EQ(t.couleur.utilise, 1);
    EXPECT_EQ(t.couleur.couleur.red, attendu.red);
    EXPECT_EQ(t.couleur.couleur.green, attendu.green);
    EXPECT_EQ(t.couleur.couleur.blue, attendu.blue);
    LitOptionsStyleTablature(&t, &o);
    EXPECT_EQ(o.couleur, 35);
}

}  // namespace proprietes_portee_test
