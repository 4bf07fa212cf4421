// The interpretation strip in a real score window under Xvfb, driven by
// the X mouse through the click dispatcher: velocities and played lengths
// dragged on the strip, what it draws and what the saved file keeps. And
// the audio of audio-track staves under bar edits: the anchoring bar, what
// an insertion or a removal does to a track's samples, and the audio
// selection that follows.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreClicPartition.h"
#include "BreDocumentNatif.h"
#include "BreFenetre.h"
#include "ColorManager.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MiseAJourPartition.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "SPOSITIO.h"
#include "SourisXvfbTestSupport.h"
#include "TempsElements.h"
#include "BreDriverSortie.h"
#include "BreInterpretation.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PorteeNumerique.h"
#include "BreImportPisteNumerique.h"
#include "Portees.h"
#include "Renvois.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace bre_interpretation_test {

namespace {

// Eight 4/4 bars and one 8 kHz 16-bit track whose sample i holds i % 30000.
struct Piste {
    PartitionHdl partition;
    PorteeHdl portee;
    std::vector<int16_t> echantillons;
    Piste()
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(8, {4, 4}));
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        gConfigNumerique.SampleRate = PackSampleRate(44100);
        gConfigNumerique.NbBits = 16;
        portee = NouvellePortee(partition, kPortePisteAudio);
        ChangeFormatPisteNumerique(portee, 8000, 16);
        DisposeFlux((*portee)->fluxPiste);
        (*portee)->fluxPiste = NewFlux("test", 0, kStockageMemoire, 8000, 16);
        for (int32_t i = 0; i < Echantillon(8); i++)
            echantillons.push_back((int16_t)(i % 30000));
        WriteFluxNatif(echantillons.data(), (int32_t)echantillons.size(), (*portee)->fluxPiste);
    }
    ~Piste() { DisposePartition(partition); }
    // The first sample of a bar.
    int32_t Echantillon(int16_t mesure) const
    {
        return DureeEnEchantillons(portee, GetPositionAudioMesure(partition, mesure));
    }
    std::vector<int16_t> Lus() const
    {
        std::vector<int16_t> v(GetTailleFlux((*portee)->fluxPiste));
        ReadFluxNatifPosition((*portee)->fluxPiste, 0, v.data(), (int32_t)v.size());
        return v;
    }
    void Marque(int16_t mesure, int32_t barre, int32_t genre)
    {
        const int16_t k = NouveauRenvoi(partition);
        ASSERT_GE(k, 0);
        Renvoi *r = GetRenvoi(partition, k);
        r->mesure = mesure;
        r->styleBarre = barre;
        r->genre = genre;
    }
};

TEST(AudioMesures, AnchoringBarIsTheFirstThickThinBarWithAJump)
{
    Piste f;
    EXPECT_EQ(GetMesureAncrageAudio(f.partition), -1);
    f.Marque(2, 5, 0); // no jump
    f.Marque(1, 4, 3); // another bar line
    f.Marque(5, 5, 3);
    f.Marque(3, 5, 1);
    EXPECT_EQ(GetMesureAncrageAudio(f.partition), 3);
}

// A bar of 4/4 lasts 4 s at a new score's 60 quarters a minute: 32000
// samples at 8 kHz.
TEST(AudioMesures, RemovalsAndInsertionsAfterTheAnchoringBar)
{
    Piste f;
    ASSERT_EQ((*f.partition)->tempo, 60);
    ASSERT_EQ(f.Echantillon(1) - f.Echantillon(0), 32000);
    f.Marque(3, 5, 1);
    // Bars 1 and 2 lie before the anchor: nothing goes.
    SupprimeMesuresPisteNumerique(f.portee, 1, 2);
    EXPECT_EQ(f.Lus(), f.echantillons);
    // Bars 2..4 start before it: only bar 4 goes.
    const int32_t a = f.Echantillon(4), b = f.Echantillon(5);
    SupprimeMesuresPisteNumerique(f.portee, 2, 3);
    std::vector<int16_t> attendu(f.echantillons.begin(), f.echantillons.begin() + a);
    attendu.insert(attendu.end(), f.echantillons.begin() + b, f.echantillons.end());
    EXPECT_EQ(f.Lus(), attendu);
    // At the anchor nothing goes in; after it a bar of silence.
    InsereMesuresPisteNumerique(f.portee, 3, 1, 161280);
    EXPECT_EQ(f.Lus(), attendu);
    InsereMesuresPisteNumerique(f.portee, 5, 1, 161280);
    attendu.insert(attendu.begin() + f.Echantillon(5), 32000, 0);
    EXPECT_EQ(f.Lus(), attendu);
}

// Removing bars p..q: an end inside goes to p, one after q moves back by
// q - p; insertions move the ends after p; an empty selection stays.
TEST(AudioMesures, SelectionFollowsTheBars)
{
    Piste f;
    const int32_t p = GetPositionAudioMesure(f.partition, 2), q = GetPositionAudioMesure(f.partition, 4);
    SetSelectionAudio(f.partition, p + 1000, q + 5000);
    DecaleSelectionAudioSuppression(f.partition, 2, 2);
    EXPECT_EQ((*f.partition)->debutAudio, p);
    EXPECT_EQ((*f.partition)->finAudio, p + 5000);
    SetSelectionAudio(f.partition, p - 10, p + 10);
    DecaleSelectionAudioInsertion(f.partition, 2, 1, 7000);
    EXPECT_EQ((*f.partition)->debutAudio, p - 10);
    EXPECT_EQ((*f.partition)->finAudio, p + 7010);
    SetSelectionAudio(f.partition, 0, 0);
    DecaleSelectionAudioInsertion(f.partition, 0, 1, 7000);
    EXPECT_EQ((*f.partition)->finAudio, 0);
    // In audio mode the times follow: an empty range covers one tick.
    (*f.partition)->modeAudio = 1;
    SetSelectionAudio(f.partition, p, p);
    EXPECT_EQ((*f.partition)->selection.right, (*f.partition)->selection.left + 1);
}

// Markers of a track: the one the eraser takes is the nearest inside the
// reach of the pointer; a triple click spans from the marker before to the
// one after (the track's ends without one). The audio-range tool reads
// audio positions from the bars' layout, and none past the track's end.
TEST(AudioMesures, MarkersAndPositionsUnderThePointer)
{
    Piste f;
    const uint32_t marques[3] = {1000, 20000, 5000};
    (*f.portee)->marqueurs = NewHandle(sizeof marques);
    memcpy(*(*f.portee)->marqueurs, marques, sizeof marques);
    (*f.portee)->nbMarqueurs = 3;
    EXPECT_EQ(ChercheMarqueurPiste(f.portee, 4000, 6000, 5500), 2);
    EXPECT_EQ(ChercheMarqueurPiste(f.portee, 0, 30000, 14000), 1);
    EXPECT_EQ(ChercheMarqueurPiste(f.portee, 0, 30000, 2900), 0);
    EXPECT_EQ(ChercheMarqueurPiste(f.portee, 0, 999, 500), -1);
    struct Cas {
        int32_t echantillon, debut, fin;
    };
    for (const Cas &c : {Cas{6000, 5000, 20000}, Cas{500, 0, 1000}, Cas{1000, 1000, 5000}, Cas{30000, 20000, 90000}}) {
        int32_t a = -1, b = -1;
        BornesMarqueursPiste(f.portee, c.echantillon, 90000, &a, &b);
        EXPECT_EQ(a, c.debut) << c.echantillon;
        EXPECT_EQ(b, c.fin) << c.echantillon;
    }
    // The track holds the eight bars: audio from bar 2's start, none past
    // the end; a staff without a track has none.
    ExecuteMiseAJourPartition(f.partition, kMajLayout);
    EXPECT_NEAR(PositionAudioPortee(f.portee, GetPositionMesure(f.partition, 2)),
                GetPositionAudioMesure(f.partition, 2), 100);
    EXPECT_EQ(PositionAudioPortee(f.portee, GetPositionMesure(f.partition, 12)), -1);
    PorteeHdl vide = NouvellePortee(f.partition, kPorteeStandard);
    EXPECT_EQ(PositionAudioPortee(vide, GetPositionMesure(f.partition, 2)), -1);
}

const uint32_t kNoire = 40320;

// One standard staff: a chord of C4 and E4 (velocity 90), a G4 (90) and a
// half rest in bar 1, whole rests after; the staff shows its velocity
// strip and the tool is the insert mode's.
struct FenetreInterpretation : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        SetOutilEdite(kModeInsertion);
        Prefs.EchoNotePosee = 0;
        ASSERT_TRUE(x.Start(1200, 800));
        PrepareMusique();
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        // Made as entry makes them: an element of size 0 is not drawn.
        const ElementTest notes[] = {{60, kNoire, 1}, {64, kNoire, 0}, {67, kNoire, 0}, {-1, 2 * kNoire, 0},
                                     {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}};
        for (const ElementTest &n : notes) {
            EltPortee e;
            InitElementPortee(Portee(), &e, n.hauteur, n.duree);
            e.drapeaux = n.drapeaux;
            e.velocite = 90;
            e.longueurJouee = 100.0f;
            PtrAndHandMem(&e, (*Portee())->elements, sizeof e);
            (*Portee())->nbElements++;
        }
        InvalideTempsElements(Portee(), 0);
        SetAffichageInterpretationPortee(doc, Portee(), kInterpretationVelocites);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        MontreFenetreDocument(doc, true);
        Dessine();
    }
    void TearDown() override { FermeToutesFenetres(); }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    EltPortee &Element(int32_t i) const { return ((EltPortee *)*(*Portee())->elements)[i]; }
    void Dessine() { DessineFenetrePartition(doc); }
    Rect Bande()
    {
        Rect r = {0, 0, 0, 0};
        EXPECT_TRUE(GetRectInterpretationPortee(doc, Portee(), &r));
        return r;
    }
    int16_t X(uint32_t t) const { return (int16_t)GetXTempsFenetreNormale(doc, t); }
    // A press at a and a drag to b, the click going through the dispatcher.
    void Glisse(Point a, Point b)
    {
        GlisseSourisX(std::to_string(MainWindowId()), PointGlobalDocument(doc, a), PointGlobalDocument(doc, b),
                      [&] { ClicObjetPartition(doc, a); }, "0.4");
    }
    // The highest pixel of colour `index` in column x of the strip, or the
    // strip's bottom when there is none.
    int16_t HautCouleur(int16_t xc, int16_t index)
    {
        const Rect b = Bande();
        RGBColor c;
        CvtIndexEnRGB(index, &c);
        for (int16_t y = b.top; y < b.bottom; y++)
            if (ComptePixelsDocument(doc, Rect{y, xc, (int16_t)(y + 1), (int16_t)(xc + 1)}, [&](const RGBColor &p) {
                    return (p.red >> 8) == (c.red >> 8) && (p.green >> 8) == (c.green >> 8) &&
                           (p.blue >> 8) == (c.blue >> 8);
                }) > 0)
                return y;
        return b.bottom;
    }
    // The grey ink of the staff (its lines and symbols; the strip's
    // coloured bars left out) between two window columns, over the band.
    int EncreGrise(int16_t gauche, int16_t droite)
    {
        const Rect b = Bande();
        return ComptePixelsDocument(doc, Rect{b.top, gauche, b.bottom, droite}, [](const RGBColor &p) {
            const int r = p.red >> 8, g = p.green >> 8, bl = p.blue >> 8;
            return r < 0xE0 && std::abs(r - g) < 16 && std::abs(g - bl) < 16;
        });
    }
    // (pitch, velocity, played length) of the notes of the saved file.
    std::vector<std::tuple<int, int, float>> NotesSauvees()
    {
        const std::string chemin = CheminTemporaire("strip.zel");
        EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        std::vector<std::tuple<int, int, float>> notes;
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return notes;
        PorteeHdl p = (*relu->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                notes.emplace_back(e.hauteur, e.velocite, e.longueurJouee);
        }
        LibereDocumentNatif(relu);
        return notes;
    }
};

// The value is the pointer's height in the strip over 128 steps: half-way
// up gives 64 to the whole chord; above the top 127, below the bottom 0.
TEST_F(FenetreInterpretation, VelocitiesFollowThePointerHeightAndTheChordTakesTheValue)
{
    const Rect b = Bande();
    ASSERT_GT(b.bottom - b.top, 20);
    const int16_t xAccord = (int16_t)(X(0) + 3), xSol = (int16_t)(X(kNoire) + 3);
    const int16_t milieu = (int16_t)(b.bottom - (b.bottom - b.top) / 2);
    // The notes stand over the strip: bar 1 holds more of the staff's ink
    // than as wide a stretch of the empty bar 2, which has its lines only.
    const int16_t largeur = (int16_t)(X(3 * kNoire) - X(0));
    EXPECT_GT(EncreGrise((int16_t)(X(0) - 4), (int16_t)(X(3 * kNoire) - 4)),
              EncreGrise((int16_t)(X(4 * kNoire) + 8), (int16_t)(X(4 * kNoire) + 8 + largeur)) + 60);
    // The strip before: both notes of the chord at 90.
    const int16_t haut90 = HautCouleur(X(0), 35);
    EXPECT_NEAR(b.bottom - haut90, 90.0 * (b.bottom - b.top) / 128, 1.5);

    Glisse(Point{milieu, xAccord}, Point{milieu, (int16_t)(xAccord + 1)});
    EXPECT_EQ(Element(0).velocite, 64);
    EXPECT_EQ(Element(1).velocite, 64) << "the chord's second note";
    EXPECT_EQ(Element(2).velocite, 90) << "the next note stays";
    Dessine();
    EXPECT_NEAR(b.bottom - HautCouleur(X(0), 35), 64.0 * (b.bottom - b.top) / 128, 1.5);

    // Pressed on G4 and dragged far above the strip, then a press on the
    // chord dragged far below it.
    Glisse(Point{milieu, xSol}, Point{(int16_t)(b.top - 40), xSol});
    Glisse(Point{milieu, xAccord}, Point{(int16_t)(b.bottom + 60), xAccord});
    EXPECT_TRUE(doc->modifie);
    EXPECT_EQ(NotesSauvees(), (std::vector<std::tuple<int, int, float>>{
                                  {60, 0, 100.0f}, {64, 0, 100.0f}, {67, 127, 100.0f}}));
    Dessine();
    EXPECT_NEAR(b.bottom - HautCouleur(X(kNoire), 35), 127.0 * (b.bottom - b.top) / 128, 1.0) << "G4 at the top";
    EXPECT_EQ(HautCouleur(X(0), 35), b.bottom) << "the chord draws nothing at 0";
    // What the screen shows: G4's chord line in colour 35 up to its top,
    // the plain background left of it.
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    WritePngArtifact("interpretation-velocities", image.width, image.height, image.rgb);
    RGBColor c35;
    CvtIndexEnRGB(35, &c35);
    const Point ligne = PointGlobalDocument(doc, Point{(int16_t)(b.bottom - (b.bottom - b.top) / 2), X(kNoire)});
    const uint8_t *px = image.At(ligne.h, ligne.v);
    EXPECT_EQ((int)px[0], c35.red >> 8);
    EXPECT_EQ((int)px[1], c35.green >> 8);
    EXPECT_EQ((int)px[2], c35.blue >> 8);
}

// The end of a played-length bar dragged far left stops at 1 percent; a
// click away from every bar edits nothing.
TEST_F(FenetreInterpretation, PlayedLengthsNeverDropBelowOnePercent)
{
    SetAffichageInterpretationPortee(doc, Portee(), kInterpretationDurees);
    Dessine();
    const Rect b = Bande();
    const float echelle = (float)(b.bottom - b.top) / 128;
    const int16_t y = (int16_t)(b.bottom - lroundf(67 * echelle));
    const int16_t fin = X(2 * kNoire - 2);
    // The bar is drawn in its blue gradient from the note to its end.
    EXPECT_GT(ComptePixelsDocument(doc, Rect{(int16_t)(y - 1), (int16_t)(X(kNoire) + 2), (int16_t)(y + 1),
                                             (int16_t)(fin - 3)},
                                   [](const RGBColor &c) { return c.blue > c.red && c.blue > 0x8000; }),
              (fin - X(kNoire)) / 2);
    Glisse(Point{y, fin}, Point{y, (int16_t)(X(0) - 30)});
    const auto notes = NotesSauvees();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(std::get<2>(notes[2]), 1.0f);
    EXPECT_EQ(std::get<2>(notes[0]), 100.0f);
    const float avant = Element(2).longueurJouee;
    ClicObjetPartition(doc, Point{(int16_t)(b.top + 2), (int16_t)(X(3 * kNoire) + 5)});
    EXPECT_EQ(Element(2).longueurJouee, avant);
}

// A standard staff over an 8 kHz audio track, bar 1 of the track selected
// in audio mode: the selection's highlight covers the track from bar 1 to
// bar 2 and nothing else, inverted instead when the track asks for it; out
// of audio mode the track is drawn as before.
TEST(SelectionAudioFenetre, TheAudioRangeIsHighlightedOnItsTrackAlone)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(1200, 800));
    PrepareMusique();
    OpenFocusedMainWindow();
    InitDialogs(nullptr);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 4, 2);
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    gConfigNumerique.NbBits = 16;
    PorteeHdl piste = (*partition)->portees[1];
    InstalleTypePorteeNumerique(piste, PackSampleRate(8000), 16);
    AppliqueHauteurParDefautPortee(piste);
    // Sixteen seconds of a quiet sine: four bars at 60 quarters a minute.
    std::vector<int16_t> onde(8000 * 16);
    for (size_t i = 0; i < onde.size(); i++)
        onde[i] = (int16_t)(3000.0 * std::sin((double)i * 0.05));
    WriteFluxNatif(onde.data(), (int32_t)onde.size(), (*piste)->fluxPiste);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    MontreFenetreDocument(doc, true);
    DessineFenetrePartition(doc);

    const int32_t p1 = GetPositionAudioMesure(partition, 1), p2 = GetPositionAudioMesure(partition, 2);
    const int16_t x1 = (int16_t)GetXTempsFenetreNormale(doc, GetDebutMesure(partition, 1));
    const int16_t x2 = (int16_t)GetXTempsFenetreNormale(doc, GetDebutMesure(partition, 2));
    const LongRect bande = (*piste)->rectPortee, portee = (*(*partition)->portees[0])->rectPortee;
    ASSERT_GT(x2 - x1, 40);
    ASSERT_GT(bande.bottom - bande.top, 10);
    // A column of pixels down the track and down the staff above, at x.
    auto colonne = [&](int16_t xc) {
        std::vector<uint32_t> v;
        for (const LongRect *r : {&bande, &portee})
            ComptePixelsDocument(doc, Rect{(int16_t)(r->top + 2), xc, (int16_t)(r->bottom - 2), (int16_t)(xc + 1)},
                                 [&](const RGBColor &c) {
                                     v.push_back((uint32_t)(c.red >> 8) << 16 | (uint32_t)(c.green >> 8) << 8 |
                                                 (c.blue >> 8));
                                     return true;
                                 });
        return v;
    };
    const int16_t dedans = (int16_t)((x1 + x2) / 2), avant = (int16_t)(x1 - 15), apres = (int16_t)(x2 + 15);
    const std::vector<uint32_t> a0 = colonne(dedans), b0 = colonne(avant), c0 = colonne(apres);

    (*partition)->selection.top = (*partition)->selection.bottom = 1;
    SetSelectionAudioActive(doc, true);
    SetSelectionAudio(partition, p1, p2);
    Rect r;
    ASSERT_TRUE(GetRectSelectionAudio(doc, &r));
    EXPECT_NEAR(r.left, x1, 1);
    EXPECT_NEAR(r.right, x2, 1);
    EXPECT_EQ(r.top, bande.top);
    EXPECT_EQ(r.bottom, bande.bottom);
    DessineFenetrePartition(doc);
    const std::vector<uint32_t> a1 = colonne(dedans);
    const size_t hautPiste = (size_t)(bande.bottom - bande.top - 4);
    ASSERT_EQ(a1.size(), a0.size());
    int teintes = 0;
    for (size_t i = 0; i < hautPiste; i++)
        teintes += a1[i] != a0[i];
    EXPECT_GT(teintes, (int)hautPiste * 9 / 10) << "the track is highlighted inside the range";
    EXPECT_TRUE(std::equal(a1.begin() + (long)hautPiste, a1.end(), a0.begin() + (long)hautPiste))
        << "the staff above is not";
    EXPECT_EQ(colonne(avant), b0);
    EXPECT_EQ(colonne(apres), c0);

    // A track that asks for it shows its range inverted, pixel for pixel.
    (*piste)->inverseSelectionAudio = 1;
    DessineFenetrePartition(doc);
    const std::vector<uint32_t> a2 = colonne(dedans);
    ASSERT_EQ(a2.size(), a0.size());
    int inverses = 0;
    for (size_t i = 0; i < hautPiste; i++)
        inverses += a2[i] == (a0[i] ^ 0xFFFFFFu);
    EXPECT_EQ(inverses, (int)hautPiste) << "the track's range is inverted";
    EXPECT_TRUE(std::equal(a2.begin() + (long)hautPiste, a2.end(), a0.begin() + (long)hautPiste))
        << "the staff above is not";
    EXPECT_EQ(colonne(avant), b0);

    SetSelectionAudioActive(doc, false);
    DessineFenetrePartition(doc);
    FermeToutesFenetres();
}

} // namespace

}  // namespace bre_interpretation_test
