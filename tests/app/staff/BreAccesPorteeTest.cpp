// Staff accessors: kind predicates, shown staves, bar-number labels,
// identifiers, pitch shift, end time, bar-record comparison and rectangle
// lists.
#include "BreAccesPortee.h"
#include "BreIdentifiantsPortees.h"
#include "DialogueNumerosMesures.h"

#include "BreEditionTexte.h"
#include "ExtendedTE.h"

#include "BreTablature.h"
#include "DefinitionsAccordeon.h"
#include "MesuresPortee.h"
#include "SINSTRUM.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablatureTestSupport.h"
#include "VuesDocument.h"
#include "CompatAccessors.h"
#include "MusiqueTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "SDESSIN.h"
#include "ColorManager.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace bre_acces_portee_test {

TEST(AccesPortee, BarLabelsAsNumbersAndLetters)
{
    PartitionPortees s({kPorteeStandard});
    ReglagesNumerosMesures *r = &(*s[0])->numerosMesures;
    const int32_t affiche = GetNumeroAfficheMesure(s.partition, 0);
    struct Cas {
        uint32_t style;
        int32_t numero;
        uint8_t prefixe;
        const char *texte;
    };
    const Cas cas[] = {
        {2, 1, 0, "A"}, {2, 26, 0, "Z"}, {2, 27, 0, "AA"}, {2, 28, 0, "AB"},
        {2, 52, 0, "AZ"}, {2, 53, 0, "BA"}, {1, 12, 0, "12"}, {1, 7, '#', "#7"},
    };
    for (const Cas &c : cas) {
        r->style = c.style;
        r->prefixe = c.prefixe;
        r->premiereMesure = 1;
        r->intervalle = 1;
        r->decalage = (int16_t)(c.numero - affiche);
        char texte[kTailleTexteNumero] = "";
        EXPECT_TRUE(GetTexteNumeroMesure(s[0], 0, texte)) << c.numero;
        EXPECT_EQ(std::string(texte), c.texte);
    }
    // A label number below 1 is not drawn; style 0 draws none.
    char texte[kTailleTexteNumero];
    r->decalage = (int16_t)-affiche;
    EXPECT_FALSE(GetTexteNumeroMesure(s[0], 0, texte));
    r->decalage = 0;
    r->style = 0;
    EXPECT_FALSE(GetTexteNumeroMesure(s[0], 0, texte));
}

TEST(AccesPortee, ZeroIntervalIsRaisedToOne)
{
    PartitionPortees s({kPorteeStandard});
    ReglagesNumerosMesures *r = &(*s[0])->numerosMesures;
    r->style = 1;
    r->intervalle = 0;
    r->premiereMesure = 1;
    char texte[kTailleTexteNumero];
    EXPECT_TRUE(GetTexteNumeroMesure(s[0], 1, texte));
    EXPECT_EQ(r->intervalle, 1);
    r->intervalle = 2;
    const bool pair = (GetNumeroAfficheMesure(s.partition, 1) - 1) % 2 == 0;
    EXPECT_EQ(GetTexteNumeroMesure(s[0], 1, texte), pair);
}

TEST(AccesPortee, ShownStavesAreCountedAndFound)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard, kPorteeStandard});
    const uint8_t visibles[5] = {0, 1, 1, 0, 1};
    for (int i = 0; i < 5; i++)
        (*s[i])->visible = visibles[i];
    EXPECT_EQ(GetPorteeVisibleSuivante(s.partition, 0, 0), 1);
    EXPECT_EQ(GetPorteeVisibleSuivante(s.partition, -3, 0), 1);
    EXPECT_EQ(GetPorteeVisibleSuivante(s.partition, 2, 1), 4);
    EXPECT_EQ(GetPorteeVisibleSuivante(s.partition, 0, 3), -1);
    EXPECT_EQ(CompteePorteesVisibles(s.partition, 0, 5), 3);
    EXPECT_EQ(CompteePorteesVisibles(s.partition, 3, 3), 0);
    EXPECT_FALSE(IsPorteeAffichee(s.partition, 5));
    EXPECT_FALSE(IsPorteeAffichee(s.partition, -1));
}

TEST(AccesPortee, KindPredicates)
{
    PartitionPortees s({kPorteeStandard, kPorteeBatterie, kPorteeParoles, kPorteeTablature, kPorteeGregorienne,
                        kPortePisteAudio, kPorteeGraphique});
    struct Attendu {
        bool cle, cleOu7, batterie, type3, mixable;
    };
    const Attendu attendus[] = {
        {true, true, true, true, true},     // 0
        {false, false, true, true, true},   // 2
        {false, false, false, true, true},  // 3
        {true, true, true, true, true},     // 7 with bit 2 (set at creation)
        {true, true, true, true, true},     // 9
        {false, false, false, false, true}, // 10
        {true, true, true, true, true},     // 11
    };
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(IsPorteeAvecCle(s[i]), attendus[i].cle) << "staff " << i;
        EXPECT_EQ(IsPorteeAvecCleOuType7(s[i]), attendus[i].cleOu7) << "staff " << i;
        EXPECT_EQ(IsPorteeAvecCleOuBatterie(s[i]), attendus[i].batterie) << "staff " << i;
        EXPECT_EQ(IsPorteeAvecCleBatterieOuType3(s[i]), attendus[i].type3) << "staff " << i;
        EXPECT_EQ(IsPorteeMixable(s[i]), attendus[i].mixable) << "staff " << i;
    }
    ((TablaturePortee *)*(*s[3])->tablature)->options = 0;
    EXPECT_FALSE(IsPorteeAvecCle(s[3]));
    EXPECT_TRUE(IsPorteeAvecCleOuType7(s[3]));
    (*s[0])->dependance = 4;
    (*s[0])->exclusionMixage = 1;
    EXPECT_FALSE(IsPorteeMixable(s[0]));
    EXPECT_FALSE(IsPorteeType9(nullptr));
    // A group member is not its group's head.
    s.Groupe({2, 2});
    EXPECT_TRUE(IsTeteGroupeAvecCle(s[0]));
    EXPECT_FALSE(IsTeteGroupeAvecCle(s[1]));
    EXPECT_TRUE(IsTeteGroupeOuBatterie(s[1]));
}

TEST(AccesPortee, DuplicateIdentifiersAreRenumbered)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard}, true);
    const int32_t ids[3] = {5, 5, 0};
    for (int i = 0; i < 3; i++)
        (*s[i])->identifiant = ids[i];
    AttribueIdentifiantsPortees(s.doc);
    EXPECT_EQ((*s[0])->identifiant, 5);
    EXPECT_NE((*s[1])->identifiant, 5);
    EXPECT_NE((*s[1])->identifiant, 0);
    EXPECT_NE((*s[2])->identifiant, 0);
    EXPECT_NE((*s[1])->identifiant, (*s[2])->identifiant);
    EXPECT_GT((*s[1])->identifiant, 5);
}

TEST(AccesPortee, InstrumentShiftLeavesRestsAlone)
{
    PartitionPortees s({kPorteeStandard});
    const int16_t k = AlloueInstrument(s.partition);
    ASSERT_GE(k, 0);
    (*s.partition)->instruments[k].transposition = -12;
    (*s[0])->indexInstrument = k;
    EXPECT_EQ(DecaleHauteurInstrument(s.partition, s[0], 60), 48);
    EXPECT_EQ(DecaleHauteurInstrument(s.partition, s[0], -1), -1);
    (*s[0])->indexInstrument = (int16_t)((*s.partition)->nbInstruments);
    EXPECT_EQ(DecaleHauteurInstrument(s.partition, s[0], 60), 60);
}

TEST(AccesPortee, EndTimeCountsPlayedLengths)
{
    PorteeQuatreQuatre q(2);
    AjouteElements(q.portee, {{60, 80640, 0}, {62, 80640, 0}});
    EXPECT_EQ(GetFinPortee(q.portee, false), 161280);
    ((EltPortee *)*(*q.portee)->elements)[1].longueurJouee = 200;
    EXPECT_EQ(GetFinPortee(q.portee, true), 80640 + 161280);
    EXPECT_EQ(GetFinPortee(q.portee, false), 80640 + 161280); // the cache
}

// A long staff's end is kept for all but its last elements while only the
// last ones change: a change further back, in place with its times stated
// stale from it or from the element after it, or the list swapped for
// another, measures the staff again.
TEST(AccesPortee, EndTimeFollowsEveryChangeBehindItsLastElements)
{
    PorteeQuatreQuatre q(2);
    AjouteElements(q.portee, std::vector<ElementTest>(40, {60, 1000, 0}));
    EXPECT_EQ(GetFinPortee(q.portee, false), 40000);
    auto E = [&q](int32_t i) { return &((EltPortee *)*(*q.portee)->elements)[i]; };
    // A chord member early in the staff held far past its end.
    E(3)->drapeaux |= kDrapeauAccord;
    E(3)->duree = 100000;
    InvalideTempsElements(q.portee, 4);
    EXPECT_EQ(GetFinPortee(q.portee, false), 3000 + 100000) << "stated stale from the element after it";
    E(3)->duree = 50000;
    InvalideTempsElements(q.portee, 3);
    EXPECT_EQ(GetFinPortee(q.portee, false), 3000 + 50000);
    E(3)->duree = 1000;
    InvalideTempsElements(q.portee, 3);
    EXPECT_EQ(GetFinPortee(q.portee, false), 39000) << "the member shortened: the chord no longer lasts";
    // Elements appended at the end, then one of the last changed in place.
    AjouteElements(q.portee, std::vector<ElementTest>(20, {62, 1000, 0}));
    EXPECT_EQ(GetFinPortee(q.portee, false), 59000);
    E(55)->drapeaux |= kDrapeauAccord;
    E(55)->duree = 30000;
    InvalideTempsElements(q.portee, 56);
    EXPECT_EQ(GetFinPortee(q.portee, false), 54000 + 30000);
    // The same count of elements in another list.
    Handle autre = HandToHandMem((*q.portee)->elements, TELO_FOURCC('T', '0', '6', '1'));
    ASSERT_TRUE(autre);
    ((EltPortee *)*autre)[10].drapeaux |= kDrapeauAccord;
    ((EltPortee *)*autre)[10].duree = 200000;
    DisposeHandleMem((*q.portee)->elements);
    (*q.portee)->elements = autre;
    RecalculeTempsElements(q.portee);
    (*q.portee)->cacheFin = 0;
    EXPECT_EQ(GetFinPortee(q.portee, false), 9000 + 200000);
}

TEST(AccesPortee, BarRecordComparisonIgnoresDisplayOnlyFields)
{
    MesurePortee a = {};
    a.mesure = 3;
    a.styleEntete = 3;
    MesurePortee b = a;
    b.tonalite.optionAffichage = 2;
    b.cle.marqueur = 7;
    b.styleEntete |= 0x40;
    b.reglageEntete = 9;
    EXPECT_TRUE(CompareMesuresPortee(&a, &b));
    b.styleEntete = 1;
    EXPECT_FALSE(CompareMesuresPortee(&a, &b));
    b = a;
    b.tonalite.alterations[3] = 1;
    EXPECT_FALSE(CompareMesuresPortee(&a, &b));
}

TEST(AccesPortee, RenumberingFollowsStavesInDefinitions)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard});
    const int16_t d = AjouteMotifAccompagnement(s.partition);
    ASSERT_GE(d, 0);
    ((DefinitionAccordeon *)*(*s.partition)->definitions)[d].d1 = 2;
    // Staff 2 moves to the front.
    PorteeHdl *liste = (*s.partition)->portees;
    PorteeHdl deux = liste[2];
    liste[2] = liste[1];
    liste[1] = liste[0];
    liste[0] = deux;
    RenumerotePortees(s.partition);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ((*s[i])->index, i);
    EXPECT_EQ(((DefinitionAccordeon *)*(*s.partition)->definitions)[d].d1, 0);
}

// The geometry pass: a staff whose first geometry flag is set loses the
// second; every staff's window rectangle of the old geometry is dropped;
// the second staff of a linked pair takes the first one's layout and its
// tablature spacing, a staff after the pair keeps its own.
TEST(AccesPortee, GeometryPassUnplacesStavesAndSharesLinkedGeometry)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard});
    TablaturePorteeHdl t[3];
    for (int16_t i = 0; i < 3; i++) {
        t[i] = CreeTablaturePortee(s[i], kFamilleFrettes);
        ASSERT_NE(t[i], nullptr);
        (*t[i])->espacement = (int16_t)(10 + i);
        (*s[i])->bornes = Rect{(int16_t)(40 * i), 32, (int16_t)(40 * i + 40), 400};
        (*s[i])->hauteur = (int16_t)(60 + 20 * i);
    }
    (*s[0])->lienGroupe = 1;
    (*s[0])->drapeauxGeometrie[0] = 1;
    (*s[0])->drapeauxGeometrie[1] = 1;
    (*s[1])->drapeauxGeometrie[0] = 0;
    (*s[1])->drapeauxGeometrie[1] = 1;
    RecalculeGeometriePortees(s.partition);
    EXPECT_EQ((*s[0])->drapeauxGeometrie[1], 0);
    EXPECT_EQ((*s[1])->drapeauxGeometrie[1], 1);
    for (int16_t i = 0; i < 3; i++) {
        const Rect b = (*s[i])->bornes;
        EXPECT_EQ(b.top, -32767) << i;
        EXPECT_EQ(b.left, -32767) << i;
        EXPECT_EQ(b.bottom, -32767) << i;
        EXPECT_EQ(b.right, -32767) << i;
    }
    EXPECT_EQ((*s[1])->rectLayout.top, (*s[0])->rectLayout.top);
    EXPECT_EQ((*s[1])->rectLayout.bottom, (*s[0])->rectLayout.bottom);
    EXPECT_EQ((*t[1])->espacement, 10);
    EXPECT_EQ((*s[2])->rectLayout.top, (*s[0])->rectLayout.bottom);
    EXPECT_EQ((*t[2])->espacement, 12);
}

// A zoom re-measures every staff at the score's new resolution, whatever
// resolution is current (and stays so): the window line spacing and band
// height each kind draws with, its header width and the score's header
// column.
TEST(AccesPortee, GeometryPassMeasuresTheStavesAtTheScoresResolution)
{
    PartitionPortees s({kPorteeStandard, kPorteeGregorienne, kPorteeStandard});
    const int16_t avant = GetResolution();
    for (int16_t i = 0; i < 3; i++) {
        (*s[i])->taillePortee = 72;
        (*s[i])->hauteur = 90;
    }
    (*s[2])->visible = 0;
    const struct {
        float zoom;
        float interligne, interligneGregorien; // window line spacings
        int16_t hauteur, entete;               // window band height, header width
    } cas[] = {
        {144.0f, 12.0f, 16.0f, 180, 118},
        {36.0f, 3.0f, 4.0f, 45, 30}, // 29.5 rounds away from zero
        {96.0f, 8.0f, 32.0f / 3.0f, 120, 79},
        {72.0f, 6.0f, 8.0f, 90, 59},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        SetResolution(200); // left over from some other drawing
        SetZoomPartition(s.partition, c.zoom);
        EXPECT_EQ(GetResolution(), 200);
        EXPECT_FLOAT_EQ((*s[0])->interligneFenetre, c.interligne);
        EXPECT_FLOAT_EQ((*s[1])->interligneFenetre, c.interligneGregorien);
        EXPECT_EQ((*s[0])->hauteurFenetre, c.hauteur);
        EXPECT_EQ((*s[1])->hauteurFenetre, c.hauteur);
        EXPECT_EQ((*s[0])->LargeurEntete, c.entete);
        EXPECT_EQ((*s.partition)->largeurEnteteGauche, c.entete);
    }
    SetResolution(avant);
}

// The geometry pass itself measures every staff at the score's resolution,
// whatever resolution is current (which stays so): a score whose size was
// set outside a zoom (a file read, a page layout) is drawn at that size,
// and the second staff of a linked pair is measured with the pair's band.
TEST(AccesPortee, GeometryPassMeasuresLinkedStavesWithTheirGroupsBand)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard});
    const int16_t avant = GetResolution();
    for (int16_t i = 0; i < 3; i++) {
        (*s[i])->taillePortee = 72;
        (*s[i])->hauteur = (uint16_t)(60 + 30 * i);
    }
    (*s[0])->lienGroupe = 1;
    (*s.partition)->taillePortee = 144;
    (*s.partition)->facteurZoom = 1.0f;
    SetResolution(200);
    RecalculeGeometriePortees(s.partition);
    EXPECT_EQ(GetResolution(), 200);
    EXPECT_FLOAT_EQ((*s[0])->interligneFenetre, 12.0f);
    EXPECT_FLOAT_EQ((*s[2])->interligneFenetre, 12.0f);
    EXPECT_EQ((*s[0])->hauteurFenetre, 120);
    EXPECT_EQ((*s[1])->hauteurFenetre, 120) << "the pair's band";
    EXPECT_EQ((*s[2])->hauteurFenetre, 240);
    EXPECT_EQ((*s.partition)->largeurEnteteGauche, 118);
    SetResolution(avant);
}

// The score's top margin: 16 raised to the largest top spacing of a shown
// staff (a hidden staff's counts for nothing), then, in the normal view, at
// least 16 scaled + 10; 0 in page and continuous views.
TEST(AccesPortee, TopMarginFollowsTheShownStaves)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard, kPorteeStandard});
    const int16_t avant = GetResolution();
    struct Cas {
        int16_t resolution;
        int16_t haut[3];
        uint8_t visible[3];
        uint32_t mode;
        int16_t marge;
    };
    const Cas cas[] = {
        {72, {0, 0, 0}, {1, 1, 1}, kVueNormale, 26},    // 16 + 10
        {144, {0, 0, 0}, {1, 1, 1}, kVueNormale, 42},   // 32 + 10
        {72, {12, 30, 0}, {1, 1, 1}, kVueNormale, 30},  // the second staff's spacing
        {72, {12, 30, 50}, {1, 1, 0}, kVueNormale, 30}, // the hidden third one's is left out
        {72, {12, 30, 50}, {1, 1, 1}, kVuePage, 0},
        {72, {12, 30, 50}, {1, 1, 1}, kVueMiseEnPage, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.resolution << " " << c.mode << " " << c.marge);
        SetResolution(c.resolution);
        (*s.partition)->modeAffichage = c.mode;
        for (int i = 0; i < 3; i++) {
            (*s[i])->decalageHaut = c.haut[i];
            (*s[i])->visible = c.visible[i];
        }
        EXPECT_EQ(GetMargeHautPartition(s.partition), c.marge);
    }
    (*s.partition)->modeAffichage = kVueNormale;
    EXPECT_EQ(GetMargeHautPartition(nullptr), 0);
    SetResolution(avant);
}

TEST(AccesPortee, RectangleLists)
{
    Handle liste = NewListeHandles();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(GetPremierListeHandles(liste), nullptr);
    const Rect r[3] = {{0, 0, 10, 10}, {20, 20, 30, 30}, {40, 40, 50, 50}};
    for (const Rect &x : r)
        AjouteListeHandles(&x, liste);
    SupprimeElementListeHandles(3, liste); // out of range
    SupprimeElementListeHandles(0, liste);
    ASSERT_EQ(GetNbListeHandles(liste), 2);
    EXPECT_EQ(GetElementListeHandles(liste, 0)->top, 20);
    EXPECT_EQ(GetDernierListeHandles(liste)->top, 40);
    EXPECT_EQ(GetElementListeHandles(liste, -1), nullptr);
    int32_t index = -1;
    EXPECT_TRUE(ChercheListeHandlesPoint(Point{45, 45}, liste, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(ChercheListeHandlesPoint(Point{5, 5}, liste, nullptr));

    Handle une = NewListeHandlesAvec(&r[0]);
    Handle toutes = ConcateneListeHandles(une, liste);
    ASSERT_EQ(GetNbListeHandles(toutes), 3);
    Handle attendue = NewListeHandles();
    for (const Rect &x : r)
        AjouteListeHandles(&x, attendue);
    EXPECT_TRUE(EgalesListeHandles(toutes, attendue));
    EXPECT_FALSE(EgalesListeHandles(liste, attendue));
    for (Handle h : {liste, une, toutes, attendue})
        DisposeListeHandles(h);
}

namespace {

// The user's part in dialog 1113, one step per loop turn: the first turn
// notes what the dialog shows and types into the fields, the next ones
// hit the items in order.
std::vector<int16_t> gItems;
size_t gEtape = 0;
std::string gTitre;
bool gToutVisible = true;
const char *gChamps[4] = {"0", "x7", "-2", "#"}; // interval, first bar, offset, prefix

int gToursFenetreTexte = 0;
std::string gFondFenetreTexte;

void Utilisateur(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c && c->idRessource == kDialogueEditionTexte && GetTexteEditionTexte()) {
        gToursFenetreTexte++;
        RGBColor fond;
        ExtendedTEGetBackColor(GetTexteEditionTexte(), &fond);
        char hexa[8];
        snprintf(hexa, sizeof hexa, "%02x%02x%02x", fond.red >> 8, fond.green >> 8, fond.blue >> 8);
        gFondFenetreTexte = hexa;
    }
    if (gEtape == 0) {
        char titre[256];
        CarboniseGetDialogTitle(c->dialogue, titre);
        gTitre = titre;
        Rect r;
        TeloGetDialogItemRect(c->dialogue, 14, &r);
        gToutVisible = r.left < 8192;
        for (int16_t k = 0; k < 4; k++) {
            int16_t type = 0;
            Handle h = nullptr;
            GetDItem(c->dialogue, (int16_t)(10 + k), &type, &h, &r);
            SetITextUTF(h, gChamps[k]);
        }
    }
    if (gEtape < gItems.size())
        SetChoixDialogueForce(gItems[gEtape], 0);
    gEtape++;
}

void Joue(std::vector<int16_t> items)
{
    gItems = std::move(items);
    gEtape = 0;
    ProcIdleDialogue = Utilisateur;
}

} // namespace

// OK stores what the user chose: the letters style, the frame toggled, the
// text style from the style dialog (asked on a white background), the
// fields with the interval raised to 1 and a first bar that is no number
// left as it was; only with the choice allowed and checked does every
// staff receive them.
TEST_F(DialoguesPortee, BarNumberSettingsAreStoredOnOk)
{
    PartitionPortees s({kPorteeStandard, kPorteeStandard}, true);
    SetNomPortee(s[0], "Bass");
    for (int i = 0; i < 2; i++) {
        ReglagesNumerosMesures *r = &(*s[i])->numerosMesures;
        r->style = 1;
        r->premiereMesure = 3;
        r->intervalle = 5;
        r->encadre = 0;
        r->decalageVertical = (int16_t)(10 + i);
    }
    const StyleTexte style = (*s[0])->numerosMesures.styleTexte;
    gToursFenetreTexte = 0;
    s.doc->modifie = 0;

    // Item 7 opens the text window on the style; its OK keeps the style.
    Joue({5, 8, 7, 1, 1});
    EXPECT_TRUE(DialogueParametresPortee(s.doc, s[0], false));
    EXPECT_NE(s.doc->modifie, 0) << "OK marks the document modified, so that it can be saved";
    EXPECT_NE(gTitre.find("Bass"), std::string::npos) << gTitre;
    EXPECT_FALSE(gToutVisible) << "every-staff item hidden unless allowed";
    const ReglagesNumerosMesures r = (*s[0])->numerosMesures;
    EXPECT_EQ(r.style, 2u);
    EXPECT_EQ(r.encadre, 1);
    EXPECT_EQ(r.intervalle, 1);
    EXPECT_EQ(r.premiereMesure, 3);
    EXPECT_EQ(r.decalage, -2);
    EXPECT_EQ(r.prefixe, '#');
    EXPECT_EQ(r.styleTexte.police, style.police);
    EXPECT_EQ(r.styleTexte.taille, style.taille);
    EXPECT_GT(gToursFenetreTexte, 0) << "the text window was shown";
    EXPECT_EQ(gFondFenetreTexte, "ffffff");
    EXPECT_EQ((*s[1])->numerosMesures.style, 1u) << "the other staff is left alone";

    Joue({14, 1});
    EXPECT_TRUE(DialogueParametresPortee(s.doc, s[0], true));
    EXPECT_TRUE(gToutVisible);
    const ReglagesNumerosMesures autre = (*s[1])->numerosMesures;
    EXPECT_EQ(autre.style, 2u);
    EXPECT_EQ(autre.prefixe, '#');
    EXPECT_EQ(autre.decalage, -2);
    EXPECT_EQ(autre.decalageVertical, 11) << "each staff keeps its vertical offset";
}

TEST_F(DialoguesPortee, CancelChangesNothing)
{
    PartitionPortees s({kPorteeStandard}, true);
    const ReglagesNumerosMesures avant = (*s[0])->numerosMesures;
    s.doc->modifie = 0;
    Joue({5, 8, 2});
    EXPECT_FALSE(DialogueParametresPortee(s.doc, s[0], true));
    EXPECT_EQ(memcmp(&avant, &(*s[0])->numerosMesures, sizeof avant), 0);
    EXPECT_EQ(s.doc->modifie, 0);
}

// A staff's bar numbers are black, framed ones on a white box, whatever the
// background: the classic black and white, not entries of the colour table.
TEST(AccesPortee, BarNumbersAreBlackOnWhite)
{
    PrepareMusique();
    ASSERT_TRUE(TeloInitColorManager());
    PartitionPortees s({kPorteeStandard});
    ReglagesNumerosMesures *r = &(*s[0])->numerosMesures;
    r->style = 1;
    r->premiereMesure = 1;
    r->intervalle = 1;
    r->decalage = (int16_t)(88 - GetNumeroAfficheMesure(s.partition, 0));
    r->decalageVertical = 0;
    r->apresEntete = 0;
    (*s[0])->bornes = Rect{20, 0, 80, 200};
    (*s[0])->ligneBaseFenetre = 30;
    GrafPtr precedent = qd.thePort;
    for (uint8_t encadre : {0, 1}) {
        r->encadre = encadre;
        GrafPtr port = CreeOffscreenProfondeur(200, 100, 32);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        const RGBColor fond = {0x8000, 0xC000, 0x8000}; // a green no number uses
        RGBForeColor(&fond);
        PaintRect(&port->portRect);
        DessineNumeroMesure(s[0], 20, 0);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
        int noirs = 0, blancs = 0, autres = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 200; x++) {
                const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
                const int a = p[0], b = p[1], c = p[2];
                const bool vert = std::abs(a - 0x80) < 3 && std::abs(b - 0xC0) < 3 && std::abs(c - 0x80) < 3;
                const bool gris = std::abs(a - b) < 12 && std::abs(b - c) < 12;
                if (gris && a < 40)
                    noirs++;
                else if (gris && a > 250)
                    blancs++;
                // Anti-aliased edges lie between the ink and what is under it.
                else if (!vert && !gris && !(a == c && b >= a))
                    autres++;
            }
        WritePortArtifact(encadre ? "NumeroMesure_encadre.png" : "NumeroMesure.png", port, 200, 100);
        EXPECT_GT(noirs, 10) << "encadre " << (int)encadre;
        EXPECT_EQ(autres, 0) << "encadre " << (int)encadre;
        if (encadre) {
            EXPECT_GT(blancs, 20);
        }
        _SetPort(precedent);
        LibereOffscreen(&port);
    }
}

}  // namespace bre_acces_portee_test
