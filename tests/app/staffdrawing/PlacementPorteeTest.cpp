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
#include "SSELECT.h"
#include "SDESSIN.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "Preferences.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace placement_portee_test {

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

// A two-staff score of eight bars laid out in page view on a page that
// holds four bars a system: each staff of each bar is placed inside the
// system that shows the bar, the two staves one above the other.
TEST(PlacementPortee, PageViewPlacesEveryStaffInsideItsSystem)
{
    const int16_t resolution = GetResolution();
    InitPreferences();
    SetDpiEcran(72);
    SetResolution(72);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 2);
    doc->partitionCourante = partition;
    for (int16_t i = 0; i < 2; i++) {
        (*(*partition)->portees[i])->hauteur = 80;
        (*(*partition)->portees[i])->ligneBase = 40;
    }
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ReglagesPartition reglages;
    InitReglagesPartition(&reglages, kReglagesPrincipal);
    reglages.echelle = 1.0f;
    memset(reglages.marges, 0, sizeof reglages.marges);
    reglages.retraitPremier = 0;
    reglages.titres = 0;
    reglages.entetesParSysteme = 0;
    reglages.justifie = 0;
    // A page just wider than four bars.
    const int32_t quatre = GetPositionMesure(partition, 4) - GetPositionMesure(partition, 0);
    const int32_t largeur = (quatre + quatre / 8) * 8; // 576 units per inch, 72 per inch shown
    PageSetup setup = {0, 576, 576, {0, 0, 6528, (int16_t)largeur}};
    ASSERT_EQ(MiseEnPagePartition(doc, &reglages, &setup), 1);
    (*partition)->modeAffichage = kVuePage;
    doc->zoomFenetre = 1.0f;
    LongSetRect(&doc->rectContenu, 0, 0, 2000, 1200);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);

    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    ASSERT_NE(page, nullptr);
    std::vector<ElementPageMep *> systemes;
    for (int16_t k = 0; k < GetNbElementsPage(page); k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systemes.push_back(GetElementPage(page, k));
    ASSERT_EQ(systemes.size(), 2u);
    for (ElementPageMep *e : systemes) {
        for (int16_t mesure = e->premiereMesure; mesure < e->finMesure; mesure++) {
            Rect bornes[2];
            for (int16_t i = 0; i < 2; i++) {
                SCOPED_TRACE(testing::Message() << "bar " << mesure << " staff " << i);
                PorteeHdl portee = (*partition)->portees[i];
                int32_t x1 = 0, x2 = 0;
                ASSERT_TRUE(GetRectSystemePortee(portee, mesure, false, &x1, &x2));
                const Rect r = (*portee)->bornes;
                bornes[i] = r;
                EXPECT_LT(r.top, r.bottom);
                EXPECT_LT(r.left, r.right);
                EXPECT_GE(r.top, e->rectEcran.top);
                EXPECT_LE(r.bottom, e->rectEcran.bottom);
                EXPECT_GE(r.left, e->rectEcran.left);
                EXPECT_LE(r.right, e->rectEcran.right);
                // The system's first bar starts at its left side.
                EXPECT_EQ(x1 + GetPositionMesure(partition, e->premiereMesure), e->rectEcran.left);
                EXPECT_EQ(x2 - x1, e->rectEcran.right - e->rectEcran.left);
            }
            EXPECT_LE(bornes[0].bottom, bornes[1].top);
        }
    }
    // The second system stands below the first.
    EXPECT_GE(systemes[1]->rectEcran.top, systemes[0]->rectEcran.bottom);

    OublieEtatVuePage(doc);
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
    SetResolution(resolution);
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
    (*d.portee)->octetsNom2[0] = (uint8_t)-1; // starting at its place: the pen at the box's left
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
    // Centred, the name takes the middle of its box.
    (*d.portee)->octetsNom2[0] = 1;
    t = Textes([&] {
        mesure();
        DessineNomPortee(d.portee, &tout, true, 0, 200);
    });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].pen.h, 200 - 2 - largeur - 6 + 3);
    (*d.portee)->octetsNom2[0] = (uint8_t)-1;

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

    // A name shown on no system is not shown here either; shown on the
    // first system only, it shows at the start and in the header.
    (*d.portee)->modeNom = 0;
    EXPECT_TRUE(Textes([&] { DessineNomPortee(d.portee, &tout, true, 0, 200); }).empty());
    EXPECT_TRUE(Textes([&] { DessineNomPortee(d.portee, &tout, false, 10, 0); }).empty());
    (*d.portee)->modeNom = 1;
    EXPECT_EQ(Textes([&] { DessineNomPortee(d.portee, &tout, true, 0, 200); }).size(), 1u);
    EXPECT_EQ(Textes([&] { DessineNomPortee(d.portee, &tout, false, 10, 0); }).size(), 1u);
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

}  // namespace placement_portee_test
