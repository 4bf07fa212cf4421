// Staff placement in the normal and page views, staff names before a
// system, the colour cycle, and the whole-bar signs read back from a
// legacy recording.
#include "PlacementPortee.h"

#include "ActionsPictureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "LegacyPort.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PlacementPorteeProvisoire.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A document showing a 4/4 score of three bars with one standard staff at
// resolution 72: line spacing 8, bottom line at y 160, five lines.
struct Document {
    int16_t resolution = GetResolution();
    ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    Document()
    {
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        partition = PartitionDocumentQuatreQuatre(doc, 3, 1);
        portee = (*partition)->portees[0];
        Portee *p = *portee;
        _SetRect(&p->bornes, 0, 0, 800, 200);
        p->ligneBaseFenetre = 160;
        p->interligneFenetre = 8.0f;
        p->NbInterlignes = 4;
        p->hauteurFenetre = 120;
    }
    ~Document()
    {
        SetProcChercheSysteme(nullptr);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        ReglagesGraphiquesCourants = reglages;
        SetResolution(resolution);
    }
};

TEST(PlacementPortee, NormalViewPlacesEveryBarAtTheScrolledMargin)
{
    Document d;
    GrafPort *port = OpenLegacyPort(300, 300);
    ASSERT_NE(port, nullptr);
    (*d.partition)->largeurEnteteGauche = 30;
    d.doc->positionAscenseurH = 10;
    d.doc->rectContenu = LongRect{5, 250, 7, 290};
    int32_t x1 = -1, x2 = -1;
    for (int16_t mesure : {0, 2}) {
        ASSERT_TRUE(GetRectSystemePortee(d.portee, mesure, false, &x1, &x2));
        EXPECT_EQ(x1, 20);
        EXPECT_EQ(x2, 20);
    }
    ASSERT_TRUE(GetRectSystemePortee(d.portee, 1, true, nullptr, nullptr));
    // The content area leaves out the header column (30) and the ruler (12).
    Rect clip = (**port->clipRgn).rgnBBox;
    EXPECT_EQ(clip.left, 5 + 30 + 12);
    EXPECT_EQ(clip.top, 7);
    EXPECT_EQ(clip.right, 250);
    EXPECT_EQ(clip.bottom, 290);
    // A staff outside any document has no place.
    PorteeHdl isolee = NouvellePorteeIsolee();
    EXPECT_FALSE(GetRectSystemePortee(isolee, 0, false, &x1, &x2));
    DisposePortee(isolee);
    CloseLegacyPort(port);
}

PlacementSysteme gSysteme;
uint32_t gTempsCherche;

Boolean SystemeTrouve(SDoc *, PorteeHdl, uint32_t t, PlacementSysteme *placement)
{
    gTempsCherche = t;
    *placement = gSysteme;
    return true;
}

TEST(PlacementPortee, PageViewTakesThePlacementOfTheSystemFound)
{
    Document d;
    (*d.partition)->modeAffichage = kVuePage;
    int32_t x1 = -1, x2 = -1;
    // No laid-out system shows the bar.
    EXPECT_FALSE(GetRectSystemePortee(d.portee, 1, false, &x1, &x2));

    gSysteme = PlacementSysteme{};
    gSysteme.page = 0;
    _SetRect(&gSysteme.rect, 40, 300, 640, 360);
    gSysteme.ligneBase = 45;
    gSysteme.pageMiseEnPage = 1;
    gSysteme.premiereMesure = 1;
    gSysteme.debutSysteme = 100;
    gSysteme.finSysteme = 700;
    SetProcChercheSysteme(SystemeTrouve);
    ASSERT_TRUE(GetRectSystemePortee(d.portee, 2, false, &x1, &x2));
    EXPECT_EQ(gTempsCherche, 2u * 161280);
    EXPECT_EQ(x1, 40 - GetPositionMesure(d.partition, 1));
    EXPECT_EQ(x2, x1 + 600);
    EXPECT_EQ((*d.portee)->bornes.top, 300);
    EXPECT_EQ((*d.portee)->bornes.left, 40);
    EXPECT_EQ((*d.portee)->ligneBaseFenetre, 45);

    // A page not laid out, or an empty placement, shows nothing.
    gSysteme.pageMiseEnPage = 0;
    EXPECT_FALSE(GetRectSystemePortee(d.portee, 2, false, &x1, &x2));
    gSysteme.pageMiseEnPage = 1;
    gSysteme.rect.right = gSysteme.rect.left;
    EXPECT_FALSE(GetRectSystemePortee(d.portee, 2, false, &x1, &x2));
}

struct Texte {
    std::string texte;
    Point pen;
};

template <typename F> std::vector<Texte> Textes(F dessin)
{
    std::vector<Texte> textes;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        if (op == kTeloPicLongText && size >= 6) {
            Texte t;
            memcpy(&t.pen, data, sizeof t.pen);
            t.texte.assign((const char *)data + 5, data[4]);
            textes.push_back(t);
        }
    });
    return textes;
}

TEST(PlacementPortee, NameSitsBeforeTheSystemOrAfterXOneWhenItDoesNotFit)
{
    PrepareMusique(); // the text fonts too: the name's box is as high as its font
    Document d;
    strcpy((*d.portee)->nom, "Violin");
    (*d.portee)->modeNom = 0; // justified left: the pen starts at the box's left
    Rect tout;
    _SetRect(&tout, -1000, -1000, 1000, 1000);
    int16_t largeur = 0;
    auto mesure = [&] {
        TextStyleTaillePortee(d.partition, &(*d.portee)->styleNom);
        largeur = TextWidth("Violin", 0, 6);
    };
    // The bracket area of an ungrouped staff is 2 units.
    std::vector<Texte> t = Textes([&] {
        mesure();
        DessineNomPortee(d.portee, &tout, true, 0, 200);
    });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].texte, "Violin");
    EXPECT_EQ(t[0].pen.h, 200 - 2 - largeur - 6);
    // Centred (the default mode, 2), the name takes the middle of its box.
    (*d.portee)->modeNom = 2;
    t = Textes([&] {
        mesure();
        DessineNomPortee(d.portee, &tout, true, 0, 200);
    });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pen.h, 200 - 2 - largeur - 6 + 3);
    (*d.portee)->modeNom = 0;

    // Too narrow: 3 units after x1; narrower still: 64 units before the end.
    t = Textes([&] {
        mesure();
        DessineNomPortee(d.portee, &tout, true, 180, 200);
    });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pen.h, 183);
    t = Textes([&] { DessineNomPortee(d.portee, &tout, true, 197, 200); });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pen.h, 198 - 64);

    // In the normal view's header, from x1 + 2 over the staff's height;
    // nothing when the clip misses the box.
    (*d.partition)->largeurEnteteGauche = 90;
    t = Textes([&] { DessineNomPortee(d.portee, &tout, false, 10, 0); });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pen.h, 12);
    Rect ailleurs;
    _SetRect(&ailleurs, 0, 500, 100, 600);
    EXPECT_TRUE(Textes([&] { DessineNomPortee(d.portee, &ailleurs, false, 10, 0); }).empty());
}

TEST(PlacementPortee, ColourCycleWrapsEveryEightStaves)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    const int16_t *cycle = (*partition)->reglagesGraphiques.CouleursReglages;
    EXPECT_EQ(GetValeurCycleHuit(partition, 0), cycle[0]);
    EXPECT_EQ(GetValeurCycleHuit(partition, 9), cycle[1]);
    EXPECT_EQ(GetValeurCycleHuit(partition, 15), cycle[7]);
    EXPECT_EQ(GetValeurCycleHuit(partition, -1), cycle[7]); // never before the table
    EXPECT_NE(cycle[0], cycle[1]);
    DisposePartition(partition);
}

// What the bar signs record: text runs, painted rectangles, lines and the
// last foreground colour before the first painted rectangle.
struct Signes {
    std::vector<Texte> textes;
    std::vector<Rect> rectangles;
    std::vector<Rect> lignes; // left, top = start; right, bottom = end
    RGBColor couleur = {1, 2, 3};
};

template <typename F> Signes EnregistreSignes(F dessin)
{
    Signes s;
    Point pen = {0, 0};
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        Texte t;
        Rect r;
        switch (op) {
        case kTeloPicLongText:
            memcpy(&t.pen, data, sizeof t.pen);
            t.texte.assign((const char *)data + 5, data[4]);
            s.textes.push_back(t);
            break;
        case kTeloPicFrameRect + kTeloPicPaint:
            memcpy(&r, data, sizeof r);
            s.rectangles.push_back(r);
            break;
        case kTeloPicRGBFgCol:
            if (s.rectangles.empty())
                memcpy(&s.couleur, data, sizeof s.couleur);
            break;
        case 0x20: {
            Point a, b;
            memcpy(&a, data, 4);
            memcpy(&b, data + 4, 4);
            s.lignes.push_back(Rect{a.v, a.h, b.v, b.h});
            pen = b;
            break;
        }
        case 0x22: {
            Point a;
            memcpy(&a, data, 4);
            s.lignes.push_back(
                Rect{a.v, a.h, (int16_t)(a.v + (int8_t)data[5]), (int16_t)(a.h + (int8_t)data[4])});
            break;
        }
        default:
            break;
        }
        (void)size;
    });
    return s;
}

TEST(PlacementPortee, MultiBarRestShowsItsBarCountCentredAboveTheBar)
{
    Document d;
    (*d.portee)->grisee = 1;
    int16_t largeur = 0;
    Signes s = EnregistreSignes([&] {
        DessineSilenceMultiMesures(d.portee, 11, 100, 300);
        largeur = TextWidth("12", 0, 2);
        EXPECT_EQ(qd.thePort->txSize, 8 * 32 / 16);
    });
    // Defaults: margin 16, bar one line spacing thick two and a half
    // spacings above the bottom line, strokes overhanging half a spacing.
    ASSERT_EQ(s.rectangles.size(), 1u);
    const Rect &barre = s.rectangles[0];
    EXPECT_EQ(barre.left, 116);
    EXPECT_EQ(barre.right, 284);
    EXPECT_EQ(barre.top, 140);
    EXPECT_EQ(barre.bottom, 148);
    EXPECT_EQ(s.couleur.red, 0xBBBB); // greyed staff
    ASSERT_EQ(s.lignes.size(), 2u);
    EXPECT_EQ(s.lignes[0].left, 116);
    EXPECT_EQ(s.lignes[0].top, 136);
    EXPECT_EQ(s.lignes[0].bottom, 152);
    EXPECT_EQ(s.lignes[1].left, 283);
    ASSERT_EQ(s.textes.size(), 1u);
    EXPECT_EQ(s.textes[0].texte, "12");
    EXPECT_EQ(s.textes[0].pen.h, (116 + 284 - largeur) / 2);
    EXPECT_EQ(s.textes[0].pen.v, 160 - 4 * 8 - 4);
}

TEST(PlacementPortee, OneBarRepeatDrawsItsGlyphAndCountCentred)
{
    PrepareMusique();
    Document d;
    (*d.portee)->taillePortee = 96;
    int16_t largeurGlyphe = 0, largeurTexte = 0;
    Signes s = EnregistreSignes([&] {
        SelectPoliceMusique(d.portee, 96);
        largeurGlyphe = LargeurSymboleMusique(212);
        DessineRepetitionMesure(d.portee, 2, 100, 300);
        largeurTexte = TextWidth("3", 0, 1);
    });
    ASSERT_EQ(s.textes.size(), 2u);
    EXPECT_EQ(s.textes[0].texte, "\xD4");
    EXPECT_EQ(s.textes[0].pen.h, (400 - largeurGlyphe) / 2);
    EXPECT_EQ(s.textes[0].pen.v, 160 - 8);
    EXPECT_EQ(s.textes[1].texte, "3");
    EXPECT_EQ(s.textes[1].pen.h, (400 - largeurTexte) / 2);
    EXPECT_EQ(s.textes[1].pen.v, 160 - 32 - 4);
}

} // namespace
