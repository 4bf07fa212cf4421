// Tempo values in their three stored forms, and the tempo staff's scale,
// heights and point-to-tempo mapping.
#include "BreAlertes.h"
#include "ArithmetiqueMesures.h"
#include "ElementsTestSupport.h"
#include "PorteeTempo.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ColorManager.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"

namespace portee_tempo_test {

TEST(PorteeTempo, MarkTempoIsStoredAsIntegerAndHundredths)
{
    struct {
        float tempo;
        int16_t entier, centiemes;
    } cas[] = {{120.456f, 120, 46}, {0.5f, 1, 0}, {6000.0f, 5000, 0}, {NAN, 1, 0}, {60.0f, 60, 0}};
    for (auto &c : cas) {
        DynamiquePortee m = {};
        SetTempoCentiemes(&m, c.tempo);
        EXPECT_EQ(m.niveau, c.entier) << c.tempo;
        EXPECT_EQ(m.niveauFin, c.centiemes) << c.tempo;
    }
    DynamiquePortee m = {};
    m.niveau = 60;
    m.uniteTemps = 60480; // dotted quarter
    EXPECT_FLOAT_EQ(GetTempoNoireMarque(&m), 90.0f);
    m.uniteTemps = 20160; // eighth
    EXPECT_FLOAT_EQ(GetTempoNoireMarque(&m), 30.0f);
    m.niveauFin = 25;
    EXPECT_FLOAT_EQ(GetTempoCentiemes(&m), 60.25f);
}

TEST(PorteeTempo, ScoreAndElementTempos)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    (*partition)->tempo = 96;
    (*partition)->tempoFraction = 65535;
    EXPECT_FLOAT_EQ(GetTempoPartition(partition), 97.0f);
    (*partition)->tempoFraction = 32767;
    EXPECT_NEAR(GetTempoPartition(partition), 96.49999f, 1e-4);
    DisposePartition(partition);

    EltPortee e = {};
    SetTempoElementPortee(&e, 90.0f, 16000.0f);
    EXPECT_FLOAT_EQ(GetTempoElement(&e), 90.5f);
    SetTempoElement(&e, 72.0f);
    EXPECT_FLOAT_EQ(GetTempoElement(&e), 72.0f);
    const float fin = e.decalageArpege;
    EXPECT_EQ(fin, 0.0f) << "setting a tempo clears the fine part";

    // Old-format codes: 25 at 0 and 1, doubling every 31.5 codes.
    for (int code : {0, 1}) {
        e.hauteur = (int8_t)code;
        EXPECT_FLOAT_EQ(TempoDepuisCodeAncien(&e), 25.0f);
    }
    e.hauteur = 64;
    EXPECT_NEAR(TempoDepuisCodeAncien(&e), 100.0f, 1e-4);
}

TEST(PorteeTempo, MarkAddedToTheFirstStaffLastsAQuarter)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    const int16_t i = AjouteMarqueTempo(partition, nullptr, 10080, 88.5f);
    ASSERT_EQ(i, 0);
    const DynamiquePortee &m = ((DynamiquePortee *)*(*portee)->nuances)[0];
    EXPECT_EQ(m.genre, 22);
    EXPECT_EQ(m.debut, 10080);
    EXPECT_EQ(m.fin, 10080 + 40320);
    EXPECT_EQ(m.niveau, 88);
    EXPECT_EQ(m.niveauFin, 50);
    DisposePartition(partition);
}

namespace {

// A tempo staff 120 pixels high in window and layout units.
struct PorteeDeTempo {
    PartitionHdl partition;
    PorteeHdl portee;
    PorteeDeTempo()
    {
        partition = PartitionAvecMesures({{4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeTempo);
        (*portee)->bornes.top = 100;
        (*portee)->bornes.bottom = 220;
        (*portee)->rectLayout.top = 1000;
        (*portee)->rectLayout.bottom = 1120;
    }
    ~PorteeDeTempo() { DisposePartition(partition); }
    void Segment(float tempo)
    {
        AjouteElements(portee, {{0, 40320, 0}});
        SetTempoElement(&((EltPortee *)*(*portee)->elements)[(*portee)->nbElements - 1], tempo);
    }
};

} // namespace

TEST(PorteeTempo, InstallerSetsTheKindAndItsSlots)
{
    PorteeDeTempo f;
    const Portee *p = *f.portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeTempo);
    EXPECT_EQ(p->indexInstrument, -1);
    EXPECT_EQ(p->NiveauControles, 0);
    EXPECT_EQ(p->procs.GetYNote, GetYNoteTempo);
    EXPECT_EQ(p->procs.DessineDebutPortee, nullptr);
    EXPECT_EQ(p->procs.CliquePortee, nullptr);
    EXPECT_FALSE(p->procs.ExecuteItemMenu(f.portee, 1));
}

TEST(PorteeTempo, ScaleStartsAt240AndFollowsTheFastestSegment)
{
    PorteeDeTempo f;
    EXPECT_EQ(GetMaximumTempoPortee(f.portee), 240.0f);
    f.Segment(120.0f);
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    uint8_t affichage = 0;
    EXPECT_EQ(GetYNoteTempo(f.portee, 0, 0, &e[0], &affichage), 160) << "120 of 240 is mid height";
    EXPECT_EQ(affichage, 2);
    EXPECT_EQ(GetYNoteMiseEnPageTempo(f.portee, 0, 0, &e[0], nullptr), 1060);

    f.Segment(300.0f);
    EXPECT_EQ(GetMaximumTempoPortee(f.portee), 300.0f);
    e = (EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(GetYNoteTempo(f.portee, 0, 0, &e[0], nullptr), 172) << "220 - 120 x 120 / 300";
    // A rest does not raise the scale.
    f.Segment(400.0f);
    ((EltPortee *)*(*f.portee)->elements)[2].hauteur = -1;
    EXPECT_EQ(GetMaximumTempoPortee(f.portee), 300.0f);
}

TEST(PorteeTempo, PointHeightGivesTheTempo)
{
    PorteeDeTempo f;
    EltPortee e = {};
    EXPECT_EQ(SetHauteurDepuisPointTempo(f.portee, PointLayout(0, 1120), 0, &e, 0), 0);
    EXPECT_EQ(GetTempoElement(&e), 0.0f);
    EXPECT_EQ(e.velocite, 64);
    EXPECT_EQ(SetHauteurDepuisPointTempo(f.portee, PointLayout(0, 1000), 0, &e, 0), 0);
    EXPECT_EQ(GetTempoElement(&e), 240.0f);
    EXPECT_EQ(SetHauteurDepuisPointTempo(f.portee, PointLayout(0, 1030), 'c', &e, 0), -1);
    EXPECT_EQ(e.hauteur, -1);
    EXPECT_EQ(GetTempoElement(&e), 0.0f);
}

TEST(PorteeTempo, ReadScoreTurnsOldMarkersIntoRestsAndSilencesMarkedStretches)
{
    PorteeDeTempo f;
    PorteeHdl notes = NouvellePortee(f.partition, kPorteeStandard);
    for (int k = 0; k < 4; k++)
        f.Segment(100.0f);
    ((EltPortee *)*(*f.portee)->elements)[0].velocite = 1;
    ASSERT_GE(AjouteMarqueTempo(f.partition, notes, 40320 + 5000, 80.0f), 0); // rounds down to 40320
    ConvertitPorteeTempoLue(f.partition);
    const EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(e[0].hauteur, -1);
    EXPECT_EQ(e[0].velocite, 64);
    EXPECT_EQ(e[1].hauteur, -1) << "the mark's start";
    EXPECT_EQ(e[2].hauteur, -1) << "the mark's end, rounded down to 80640";
    EXPECT_EQ(e[3].hauteur, 0);
}

TEST(PorteeTempo, ShowingTheTempoStaffCreatesItWhenMissing)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    doc->partitionCourante = partition;
    ASSERT_EQ(GetPorteeTempo(partition), nullptr);
    AfficheLigneTempo(doc, false);
    EXPECT_EQ(GetPorteeTempo(partition), nullptr) << "hiding never creates it";
    AfficheLigneTempo(doc, true);
    PorteeHdl tempo = GetPorteeTempo(partition);
    ASSERT_NE(tempo, nullptr);
    EXPECT_STREQ((*tempo)->nom, GetChaineApp(20));
    EXPECT_EQ((*tempo)->visible, 1);
    EXPECT_EQ(doc->natif.afficheType4, 1);
    EXPECT_EQ((*tempo)->procs.DessineObjet, DessineObjetTempo);
    AfficheLigneTempo(doc, false);
    EXPECT_EQ((*tempo)->visible, 0);
    EXPECT_EQ(doc->natif.afficheType4, 0);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

namespace {

RGBColor PixelTempo(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur) +
                       (size_t)y * ligne + (size_t)x * 4;
    return RGBColor{(uint16_t)(p[2] * 257), (uint16_t)(p[1] * 257), (uint16_t)(p[0] * 257)};
}

bool ProcheTempo(RGBColor a, RGBColor b)
{
    return std::abs(a.red - b.red) < 0x900 && std::abs(a.green - b.green) < 0x900 && std::abs(a.blue - b.blue) < 0x900;
}

} // namespace

// A segment of 120 on a 0..240 scale fills the lower half of the staff in
// colour 235, framed in black; a rest is a thin strip at the height of 40.
TEST(PorteeTempo, SegmentsAreBarsUpToTheirTempo)
{
    PorteeDeTempo f;
    f.Segment(120.0f);
    f.Segment(100.0f);
    ((EltPortee *)*(*f.portee)->elements)[1].hauteur = -1;
    (*f.portee)->bornes = Rect{20, 0, 140, 300};
    GrafPtr port = CreeOffscreenProfondeur(300, 160, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    Rect tout = {0, 0, 160, 300};
    EraseRect(&tout);
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    // The preview mode: from x to x - 1 + the duration's width.
    EXPECT_EQ(DessineObjetTempo(f.portee, 10, 0, e, 0, 0, 2, 0, -1, 1, 0), 0);
    const int16_t largeur = (int16_t)TicksToLargeur(f.partition, 40320);
    ASSERT_GT(largeur, 4);
    EXPECT_EQ(DessineObjetTempo(f.portee, (int16_t)(20 + largeur), 0, e, 40320, 1, 2, 0, -1, 1, 0), 1);
    WritePortArtifact("PorteeTempo_Segments.png", port, 300, 160);
    RGBColor apercu, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    CvtIndexEnRGB(254, &apercu);
    const int16_t milieu = (int16_t)(11 + largeur / 2);
    EXPECT_TRUE(ProcheTempo(PixelTempo(port, milieu, 130), apercu));
    EXPECT_TRUE(ProcheTempo(PixelTempo(port, milieu, 85), apercu)) << "just below mid height (80)";
    EXPECT_TRUE(ProcheTempo(PixelTempo(port, milieu, 75), blanc)) << "above the tempo";
    // The rest: a strip around y = 140 - 40 x 120 / 240 = 120, nothing above or below.
    const int16_t x = (int16_t)(21 + largeur + largeur / 2);
    EXPECT_FALSE(ProcheTempo(PixelTempo(port, x, 120), blanc));
    EXPECT_TRUE(ProcheTempo(PixelTempo(port, x, 110), blanc));
    EXPECT_TRUE(ProcheTempo(PixelTempo(port, x, 130), blanc));
    _SetPort(avant);
    LibereOffscreen(&port);
}

}  // namespace portee_tempo_test
