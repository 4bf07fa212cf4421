// The diagram tool of the score window: a click on an empty place of a
// staff places the chord chosen in the chooser, centred on the click, as
// one undo unit; Cancel, or a neck with nothing to offer, places nothing.
// A diagram whose chord the list does not name joins the staff's own
// fingerings and is offered; a click on the chooser's preview opens the
// fingering editor, whose Cancel comes back to the chooser.
#include "BreEditionDiagrammes.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreEditeurDoigtes.h"
#include "Lists.h"
#include "DialogueAffichagePortee.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "Rasteriser.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_edition_diagrammes_test {

namespace {

using etapes_dialogue::Choisit;

AccordGuitare DoMajeur()
{
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def.Majeure = 0;
    a.def.Alteration = 2;
    a.def.Tierce = a.def.Cinquieme = 0;
    a.def.Septieme = a.def.Neuvieme = kToneAbsent;
    a.def.Octave = 4;
    snprintf(a.def.nom, sizeof a.def.nom, "C");
    memcpy(a.stringMarks, "X  0 0", 6);
    a.position = 1;
    a.fingerCount = 3;
    a.fingers[0] = {2, 1, 1};
    a.fingers[1] = {1, 2, 2};
    a.fingers[2] = {0, 4, 4};
    a.id = CalculeIdAccordGuitare(&a);
    return a;
}

int gAlertes = 0;
int16_t CompteAlerte(int16_t, int16_t, const char *)
{
    gAlertes++;
    return 1;
}

class OutilDiagramme_ : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        Geometrie();
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        SetProcReponseAlerte(nullptr);
        LibereDictionnaireAccords();
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
    // Staff k from y = 100 + 200 k, 160 high, its base line 60 below its
    // top; a refresh of the window lays the score out again, so each click
    // sets it first.
    void Geometrie()
    {
        for (int16_t k = 0; k < 2; k++) {
            Portee *p = *(*partition)->portees[k];
            p->visible = 1;
            p->rectLayout.left = 0;
            p->rectLayout.right = 2000;
            p->rectLayout.top = 100 + 200 * k;
            p->rectLayout.bottom = 260 + 200 * k;
            p->ligneBaseLayout = 60;
        }
    }
    PorteeHdl P(int16_t k) const { return (*partition)->portees[k]; }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

} // namespace

// The first diagram: the chooser's chord, absolute, 52 by 52 centred on
// the click, one undo unit of kind 210 that takes it away again.
TEST_F(OutilDiagramme_, AClickPlacesTheChosenChordCentredOnIt)
{
    const AccordGuitare c = DoMajeur();
    ASSERT_GE(AjouteAccordGuitareSiAbsent(GetDictionnaireAccords(), &c), 0);
    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(1); }};
    const LongPoint clic = {400, 180};
    ASSERT_EQ(ClicDiagramme(doc, 0, clic), 1);
    ASSERT_EQ(GetNbDiagrammes(P(0)), 1);
    const DiagrammeAccord d = *GetDiagramme(P(0), 0);
    EXPECT_EQ(d.id, c.id);
    EXPECT_STREQ(d.def.nom, "C");
    EXPECT_EQ(d.absolu, 1);
    EXPECT_TRUE((*P(0))->diagrammes1 & kBitAfficheDiagrammes) << "the staff now shows its diagrams";
    // The window's refresh lays the score out again: the anchor is read
    // against the staff's base line at the click (staff top 100, base 60).
    EXPECT_EQ(EchelleTaillePortee(partition, d.fin - d.debut) / 32, 52);
    EXPECT_EQ(d.bas - d.haut, 52);
    EXPECT_LE(std::abs((EchelleTaillePortee(partition, d.debut + d.fin) / 32) / 2 - clic.h), 1);
    EXPECT_LE(std::abs((d.haut + d.bas) / 2 - (clic.v - 160)), 1);
    EXPECT_EQ(GetActionDerniereUnit(doc), kUndoNouveauDiagramme);
    AnnuleDerniereAction(doc);
    EXPECT_EQ(GetNbDiagrammes(P(0)), 0) << "one undo takes it away";

    // Near the staff's top the diagram stays inside the staff's height.
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    Geometrie();
    ASSERT_EQ(ClicDiagramme(doc, 0, LongPoint{400, 101}), 1);
    ASSERT_EQ(GetNbDiagrammes(P(0)), 1);
    EXPECT_EQ(GetDiagramme(P(0), 0)->haut, -60) << "no higher than the staff's top";
}

// Cancel, and a neck with no chord (after its alert), place nothing.
TEST_F(OutilDiagramme_, CancelOrNothingToOfferPlacesNothing)
{
    const AccordGuitare c = DoMajeur();
    ASSERT_GE(AjouteAccordGuitareSiAbsent(GetDictionnaireAccords(), &c), 0);
    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(2); }};
    etapes_dialogue::gPatienceEtapes = 50;
    ASSERT_EQ(ClicDiagramme(doc, 0, LongPoint{400, 180}), 1);
    EXPECT_EQ(GetNbDiagrammes(P(0)), 0);

    LibereDictionnaireAccords();
    // The alert is answered on its own.
    SetProcReponseAlerte(CompteAlerte);
    const Boolean automatiques = SetAlertesAutomatiques(true);
    gAlertes = 0;
    Geometrie();
    ASSERT_EQ(ClicDiagramme(doc, 1, LongPoint{400, 380}), 1);
    SetAlertesAutomatiques(automatiques);
    EXPECT_EQ(GetNbDiagrammes(P(1)), 0) << "nothing to offer reads as a cancel";
    EXPECT_EQ(ClicDiagramme(doc, -1, LongPoint{400, 380}), 0) << "on no staff";
}

// The chooser's preview draws the diagram in its own colours, its swatches
// show them, the listen button waits for a staff, and OK keeps the colours
// with the new chord.
TEST_F(OutilDiagramme_, TheChooserShowsAndKeepsTheDiagramsColours)
{
    const AccordGuitare c = DoMajeur();
    ASSERT_GE(AjouteAccordGuitareSiAbsent(GetDictionnaireAccords(), &c), 0);
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    d.def.Majeure = -1;
    d.couleurGrille = 4;
    d.couleurTexte = 6;
    RGBColor attendue;
    CvtIndexEnRGB(4, &attendue);
    int encre = -1, nuanceSwatch = -1;
    bool ecoute = true;
    // A few turns first: the swatches draw with the dialog's update.
    etapes_dialogue::gEtapes = {[&](DialogPtr dlg) {
        if (etapes_dialogue::gTours < 5)
            return false;
        GrafPtr ancien;
        GetPort(&ancien);
        _SetPort(GetDialogPort(dlg));
        auto compte = [&](int16_t item) {
            Rect r;
            GetRectItem(dlg, item, &r);
            int n = 0;
            for (int16_t v = r.top + 2; v < r.bottom - 2; v++)
                for (int16_t h = r.left + 2; h < r.right - 2; h++) {
                    RGBColor p;
                    GetCPixel(h, v, &p);
                    n += std::abs(p.red - attendue.red) < 0x1000 && std::abs(p.green - attendue.green) < 0x1000 &&
                         std::abs(p.blue - attendue.blue) < 0x1000;
                }
            return n;
        };
        encre = compte(kItemChoixApercu);
        nuanceSwatch = compte(kItemChoixCouleurGrille);
        _SetPort(ancien);
        ecoute = EstItemActif(dlg, kItemChoixEcoute);
        return Choisit(1);
    }};
    ASSERT_EQ(ChoisitAccordGuitare(nullptr, nullptr, &d), 1);
    EXPECT_GT(encre, 50) << "the grid is drawn in its colour";
    EXPECT_GT(nuanceSwatch, 50) << "the grid swatch shows it";
    EXPECT_FALSE(ecoute) << "nothing to listen with, without a staff";
    EXPECT_EQ(d.id, c.id);
    EXPECT_EQ(d.couleurGrille, 4);
    EXPECT_EQ(d.couleurPoints, 0);
    EXPECT_EQ(d.couleurTexte, 6);
}

// A diagram of a chord no fingering names (pasted from another score, say)
// is edited: its chord joins the staff's own fingerings, the chooser lists
// it beside the dictionary's and selects it. A click on the preview opens
// the fingering editor (a dialog with more items) on the list; its Cancel
// comes back to the chooser, whose OK keeps the diagram's chord.
TEST_F(OutilDiagramme_, AnUnknownChordJoinsTheStaffAndThePreviewOpensTheEditor)
{
    const AccordGuitare c = DoMajeur();
    ASSERT_GE(AjouteAccordGuitareSiAbsent(GetDictionnaireAccords(), &c), 0);
    AccordGuitare inconnu = DoMajeur();
    snprintf(inconnu.def.nom, sizeof inconnu.def.nom, "Cadd2");
    inconnu.def.Neuvieme = 0;
    inconnu.fingers[2] = {0, 3, 3};
    inconnu.id = CalculeIdAccordGuitare(&inconnu);
    ASSERT_EQ(AjouteDiagramme(P(0)), 0);
    DiagrammeAccord *d = GetDiagramme(P(0), 0);
    CvtAccordGuitareEnDiagramme(&inconnu, d);
    d->absolu = 1;
    d->debut = 0;
    d->fin = 100;
    d->haut = -40;
    d->bas = 12;

    int16_t itemsChoix = -1, itemsEditeur = -1;
    etapes_dialogue::gEtapes = {[&](DialogPtr dlg) {
                                    itemsChoix = CountDITL(dlg);
                                    return Choisit(kItemChoixApercu);
                                },
                                [&](DialogPtr dlg) {
                                    if (CountDITL(dlg) == itemsChoix)
                                        return false;
                                    itemsEditeur = CountDITL(dlg);
                                    return Choisit(2);
                                },
                                [&](DialogPtr dlg) {
                                    if (CountDITL(dlg) != itemsChoix)
                                        return false;
                                    return Choisit(1);
                                }};
    ASSERT_EQ(EditeDiagrammeChoix(doc, P(0), 0), 1);
    Handle propre = (*P(0))->optionsDiagrammes;
    ASSERT_EQ(GetNbAccordsGuitare(propre), 1) << "the diagram's chord joined the staff";
    EXPECT_STREQ(GetAccordGuitare(propre, 0)->def.nom, "Cadd2");
    EXPECT_EQ(GetAccordGuitare(propre, 0)->id, inconnu.id);
    EXPECT_GT(itemsEditeur, itemsChoix) << "the fingering editor opened over the chooser";
    EXPECT_EQ(etapes_dialogue::gEtape, 3u) << "and its Cancel came back to the chooser";
    EXPECT_STREQ(GetDiagramme(P(0), 0)->def.nom, "Cadd2") << "the chooser selected the diagram's own chord";
    EXPECT_EQ(GetDiagramme(P(0), 0)->id, inconnu.id);
}

}  // namespace bre_edition_diagrammes_test
