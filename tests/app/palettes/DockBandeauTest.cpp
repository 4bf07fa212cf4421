// The dock's information strip on a clock of the test's: a message of two
// lines shows each line for 140 ticks, slides in 18, shows a blank step of
// 20 and starts again; the same message twice changes nothing; with the
// mouse away the time slider is drawn again only for a new document, and a
// closed document is forgotten even when a new one takes its address.
#include "BreDockDisposition.h"

#include "BreDockImages.h"
#include "MusiqueTestSupport.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"
#include "PngArtifacts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dock_bandeau_test {

namespace {

uint32_t gTemps;
bool gHorlogeAvance; // each reading moves the clock on by one tick
bool gDessus = true;
SDoc *gDocument;

uint32_t Horloge(void) { return gHorlogeAvance ? gTemps++ : gTemps; }
void Souris(ObjetDock *, Point *p) { *p = gDessus ? Point{130, 300} : Point{-20, -20}; }
SDoc *Document(void) { return gDocument; }

const char kDeuxLignes[] = "Insert a note where you click in the score, or drag across the staff to "
                           "choose the pitch before you let go of the mouse button; hold the shift key to add the note to "
                           "the chord that is already there";

class Bandeau : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareMusique();
        gTemps = 1000;
        gHorlogeAvance = false;
        gDessus = true;
        gDocument = nullptr;
        SetSourcesBandeauDock(Horloge, Souris, Document);
        const Rect r = {0, 0, kT, kL};
        port_ = OffscreenCreate(&r);
        definition_.port = port_;
        definition_.groupes = GetTableGroupesDock();
        definition_.sections = GetTableSectionsDock();
        definition_.elements = GetTableElementsDock();
        dock_ = CreeObjetDock(kL, kT, 0, &definition_);
        ASSERT_NE(dock_, nullptr);
    }
    void TearDown() override
    {
        LibereObjetDock(dock_);
        TeloClosePortOffscreen(port_);
        SetSourcesBandeauDock(nullptr, nullptr, nullptr);
    }
    int16_t LigneA(uint32_t t)
    {
        gTemps = t;
        DessineMessageDock(dock_, 0);
        return dock_->ligneCourante;
    }
    enum { kL = 600, kT = 137 };
    Offscreen *port_ = nullptr;
    DefinitionDock definition_ = {};
    ObjetDock *dock_ = nullptr;
};

} // namespace

TEST_F(Bandeau, TwoLinesTakeTurnsWithABlankStep)
{
    SetMessageDock(dock_, kDeuxLignes);
    ASSERT_EQ(dock_->nbLignes, 2);
    // Balanced lines: neither is much longer than the other.
    EXPECT_LT(std::abs(dock_->lignes[0].largeur - dock_->lignes[1].largeur), kL / 4);
    EXPECT_EQ(dock_->taillePolice, 9);
    EXPECT_EQ(LigneA(1010), 0); // the fade in
    EXPECT_EQ(LigneA(1030), 0);
    EXPECT_EQ(LigneA(1140), 0); // 140 ticks not past yet
    EXPECT_EQ(LigneA(1160), 1); // slid (started at 1140, 18 ticks, over)
    EXPECT_EQ(dock_->tickLigne, 1160u);
    EXPECT_EQ(dock_->dureeLigne, 140u);
    EXPECT_EQ(LigneA(1300), 1);
    EXPECT_EQ(LigneA(1320), 2); // the blank step
    EXPECT_EQ(dock_->dureeLigne, 20u);
    EXPECT_EQ(LigneA(1340), 2);
    EXPECT_EQ(LigneA(1361), 0); // back to the first line
    EXPECT_EQ(dock_->dureeLigne, 140u);
}

TEST_F(Bandeau, ASlideLastsEighteenTicks)
{
    SetMessageDock(dock_, kDeuxLignes);
    EXPECT_EQ(LigneA(1030), 0);
    gTemps = 1141;
    gHorlogeAvance = true;
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(dock_->ligneCourante, 1);
    // From 1140 the frames ran until the clock read 1158 or later.
    EXPECT_GE(dock_->tickLigne, 1158u);
    EXPECT_LE(dock_->tickLigne, 1161u);
    WritePortArtifact("DockBandeau", port_, kL, kT);
}

TEST_F(Bandeau, TheSameMessageTwiceChangesNothing)
{
    SetMessageDock(dock_, kDeuxLignes);
    Offscreen *image = dock_->imageBandeau;
    const uint32_t fondu = dock_->debutFondu;
    gTemps = 1050;
    SetMessageDock(dock_, kDeuxLignes);
    EXPECT_EQ(dock_->imageBandeau, image);
    EXPECT_EQ(dock_->debutFondu, fondu);
    EXPECT_EQ(dock_->tickLigne, 1000u);
    // Clearing twice: once it is gone nothing more happens.
    SetMessageDock(dock_, nullptr);
    EXPECT_EQ(dock_->message, nullptr);
    image = dock_->imageBandeau;
    SetMessageDock(dock_, nullptr);
    EXPECT_EQ(dock_->imageBandeau, image);
}

TEST_F(Bandeau, AOneLineMessageStaysStill)
{
    AfficheMessageDock(dock_, "Insert a note");
    EXPECT_EQ(dock_->nbLignes, 1);
    for (uint32_t t = 1000; t < 2000; t += 50)
        EXPECT_EQ(LigneA(t), 0) << t;
    // The text shows in black on the strip's ground.
    int noirs = 0;
    for (int x = 0; x < kL; x++)
        for (int y = dock_->rectBandeau.top; y < kT; y++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(port_, (int16_t)x, (int16_t)y, &r, &g, &b, &a);
            noirs += r < 80 && g < 80 && b < 80;
        }
    EXPECT_GT(noirs, 12);
}

TEST_F(Bandeau, TheTimeSliderIsDrawnAgainOnlyForANewDocument)
{
    gDessus = false;
    SDoc *a = (SDoc *)malloc(64), *b = (SDoc *)malloc(64);
    gDocument = a;
    const int32_t avant = GetNbDessinsTimeSliderDock();
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(GetNbDessinsTimeSliderDock(), avant + 1);
    EXPECT_EQ(dock_->timeSlider, 1);
    DessineMessageDock(dock_, 0);
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(GetNbDessinsTimeSliderDock(), avant + 1);
    gDocument = b;
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(GetNbDessinsTimeSliderDock(), avant + 2);
    // b is closed and a new document comes at the same address: the strip
    // must not take it for the one it shows.
    OublieDocumentDock(b);
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(GetNbDessinsTimeSliderDock(), avant + 3);
    // Forcing draws it whatever.
    DessineMessageDock(dock_, 1);
    EXPECT_EQ(GetNbDessinsTimeSliderDock(), avant + 4);
    // The mouse over the dock: the strip leaves the time slider.
    gDessus = true;
    DessineMessageDock(dock_, 0);
    EXPECT_EQ(dock_->timeSlider, 0);
    free(a);
    free(b);
}

}  // namespace dock_bandeau_test
