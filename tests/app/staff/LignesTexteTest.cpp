// Staff text lines: which line counts as present, active or shown, line 2
// settings copied between staves, its pop-up items, the syllable index of a
// time on line 2, and line 2's chord diagrams, bar table and grid purge.
#include "LignesTexte.h"
#include "EditionLigneTexte2.h"

#include "AllocationFailures.h"
#include "BreEnteteLignes.h"
#include "BreLignesTexte.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PngArtifacts.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCodecsPartition.h"
#include "BreDiagramme.h"
#include "AccordsPortee.h"
#include "Memory.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "MenuItems.h"
#include "MiseAJourPartition.h"
#include "Menus.h"
#include "ModeleTestSupport.h"
#include "PixelTestSupport.h"
#include "BRETEXT.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SRESOLUT.h"
#include "Regions.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace lignes_texte_test {

namespace {

// Typed labels on staff a's chord line, one slot per beat: each bar's
// words in turn.
void Etiquettes(PorteeHdl portee, const std::vector<const char *> &mesures)
{
    (*portee)->ligneTexte2Presente = 1;
    (*portee)->ligneTexte2.valeur32 = 2;
    (*portee)->ligneTexte2.hauteurRangee = 20;
    for (size_t m = 0; m < mesures.size(); m++)
        SetTexteElementPortee(portee, (int16_t)m, 0, 2, mesures[m], nullptr);
    DisposeListeAccords(portee);
}

// A fingering record of the staff's own set for a chord name.
AccordGuitare Doigte(PorteeHdl portee, const char *nom, uint32_t id)
{
    AccordGuitare g = {};
    g.id = id;
    CvtNomAccordEnDef(nom, nullptr, 0, &g.def);
    snprintf(g.def.nom, sizeof g.def.nom, "%s", nom);
    g.def.Nom = (*portee)->identifiantManche;
    g.position = 1;
    return g;
}

bool EstBlanc(GrafPtr port, int32_t h, int32_t v)
{
    const Px p = Get(port, h, v);
    return p.r == 255 && p.g == 255 && p.b == 255;
}

void DonneDoigtes(PorteeHdl portee, const std::vector<AccordGuitare> &doigtes)
{
    DisposeHandleMem((*portee)->optionsDiagrammes);
    Handle h = NewHandleMemClear((Size)(doigtes.size() * sizeof(AccordGuitare)), TELO_FOURCC('T', '1', '3', '7'));
    if (h && !doigtes.empty())
        memcpy(*h, doigtes.data(), doigtes.size() * sizeof(AccordGuitare));
    (*portee)->optionsDiagrammes = h;
}

} // namespace

namespace {

class LignesTexte_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        a = (*partition)->portees[0];
        b = (*partition)->portees[1];
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl a = nullptr, b = nullptr;
};

Boolean ItemActif(MenuHandle menu, int16_t i)
{
    MenuItemRec *r = telo_localise_item_menu(menu, i);
    return r && r->enabled;
}

} // namespace

TEST_F(LignesTexte_, PresentActiveAndShownLines)
{
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 1), nullptr);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 3), nullptr);
    (*a)->ligneParolesPresente = 1;
    (*a)->ligneTexte2Presente = 1;
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 1), &(*a)->ligneTexte1);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 2), &(*a)->ligneTexte2);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 3), nullptr);

    (*a)->ligneTexte1.drapeau = 1;
    (*a)->ligneTexte2.drapeau = 1;
    (*a)->nomsAccordsGeneres = 1;
    EXPECT_TRUE(IsLigneTexteAffichee(a, 1));
    EXPECT_FALSE(IsLigneTexteAffichee(a, 2)) << "written from the chords";
    EXPECT_TRUE(IsLigneTexteActive(a, 2));
    EXPECT_FALSE(IsLigneTexteActive(a, 3));
    (*a)->ligneTexte2.drapeau = 0;
    EXPECT_FALSE(IsLigneTexteActive(a, 2)) << "not enabled";
}

// The staves showing their lyrics line are counted and the first of them
// handed back, which the karaoke window, its menu item and the lyrics
// command go by; a chord line or diagrams do not count.
TEST_F(LignesTexte_, StavesShowingTheirLyricsLineAreCounted)
{
    PorteeHdl premiere = a;
    EXPECT_EQ(CompteDiagrammesAffiches(nullptr, &premiere), 0);
    EXPECT_EQ(premiere, nullptr);
    (*a)->ligneTexte2Presente = 1;
    (*a)->diagrammes1 = 1;
    premiere = a;
    EXPECT_EQ(CompteDiagrammesAffiches(partition, &premiere), 0);
    EXPECT_EQ(premiere, nullptr);
    (*b)->ligneParolesPresente = 1;
    EXPECT_EQ(CompteDiagrammesAffiches(partition, &premiere), 1);
    EXPECT_EQ(premiere, b);
    (*a)->ligneParolesPresente = 1;
    EXPECT_EQ(CompteDiagrammesAffiches(partition, &premiere), 2);
    EXPECT_EQ(premiere, a);
    EXPECT_EQ(CompteDiagrammesAffiches(partition), 2);
}

// A new staff's chord line, once switched on, counts as shown (its rows
// and label take clicks), and so does the line of a staff read back from
// its file, which does not store that flag for the chord line.
TEST_F(LignesTexte_, ASwitchedOnChordLineShowsAndStillShowsOnceSavedAndRead)
{
    EXPECT_FALSE(IsLigneTexteAffichee(a, 2)) << "absent";
    BasculeLigneTexte2(a);
    EXPECT_TRUE(IsLigneTexteAffichee(a, 2));
    EXPECT_TRUE(IsLigneTexteActive(a, 2));
    EXPECT_FALSE(IsLigneTexteAffichee(b, 2));

    const std::string chemin = std::string(getenv("TMPDIR")) + "/ligne2.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    EXPECT_TRUE(IsLigneTexteAffichee((*p)->portees[0], 2));
    EXPECT_FALSE(IsLigneTexteAffichee((*p)->portees[1], 2)) << "never switched on";
    LibereDocumentNatif(lu);
}

// A chord-line label is found again in its bar wherever its row stands,
// even on a row a pixel or two high or not measured at all (a new line):
// setting it twice keeps one item, and an empty text removes it.
TEST_F(LignesTexte_, ALabelIsFoundAgainWhateverTheRowHeight)
{
    BasculeLigneTexte2(a);
    for (int16_t hauteur : {0, 1, 2, 3, 20}) {
        (*a)->ligneTexte2.hauteurRangee = hauteur;
        char texte[512] = "";
        ASSERT_GE(SetTexteElementPortee(a, 1, 0, 2, "Am", nullptr), 0) << hauteur;
        GetTexteElementPortee(a, 2, 1, 0, texte, nullptr);
        EXPECT_STREQ(texte, "Am") << "row of " << hauteur;
        SetTexteElementPortee(a, 1, 0, 2, "G7", nullptr);
        EXPECT_EQ(CompteTextesLigne(a, 2), 1) << "row of " << hauteur;
        GetTexteElementPortee(a, 2, 1, 0, texte, nullptr);
        EXPECT_STREQ(texte, "G7") << "row of " << hauteur;
        EXPECT_LT(ChercheTexteLigneMesure(a, 2, 0, 0), 0) << "the first bar holds nothing";
        SetTexteElementPortee(a, 1, 0, 2, "", nullptr);
        EXPECT_EQ(CompteTextesLigne(a, 2), 0) << "row of " << hauteur;
    }
    // Rows of a real height keep each verse's label apart.
    (*a)->ligneTexte2.hauteurRangee = 20;
    SetTexteElementPortee(a, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(a, 0, 1, 2, "F", nullptr);
    char texte[512] = "";
    GetTexteElementPortee(a, 2, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "C");
    GetTexteElementPortee(a, 2, 0, 1, texte, nullptr);
    EXPECT_STREQ(texte, "F");
}

// A score saved while its chord line's rows had another height (another
// font, a process that measured none) opens with its labels on the rows
// the line measures now: each label is found again at its bar and verse,
// a point on its ink gives back that bar and verse, and its ink lies in
// the row the click finds. Row 0 is the one that takes clicks; a second
// verse's label must not hide under the first's.
TEST_F(LignesTexte_, LabelsSavedWithAnotherRowHeightOpenOnTheRowsTheirClicksFind)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    SetResolution(72);
    BasculeLigneTexte2(a);
    const struct {
        int16_t mesure, couplet;
        const char *texte;
    } kEtiquettes[] = {{0, 0, "C"}, {1, 0, "G7"}, {1, 1, "Am"}};
    const std::string chemin = std::string(getenv("TMPDIR")) + "/rangees.zel";
    for (int16_t stockee : {1, 40}) {
        SupprimeLigneTextePortee(a, 2);
        (*a)->ligneTexte2.hauteurRangee = stockee;
        for (const auto &e : kEtiquettes)
            ASSERT_GE(SetTexteElementPortee(a, e.mesure, e.couplet, 2, e.texte, nullptr), 0);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PorteeHdl p = (*lu->partitionCourante)->portees[0];
        const int16_t h = (*p)->ligneTexte2.hauteurRangee;
        ASSERT_GT(h, 4) << "measured in a real font";
        ASSERT_NE(h, stockee);
        EXPECT_EQ(CompteTextesLigne(p, 2), 3);

        (*p)->bornes = Rect{100, 0, 300, 800};
        FinChangementPartition(lu->partitionCourante, 1);
        const int32_t haut = 100 + GetDecalageLigneTexte(p, 2) + EchelleResolution(2);
        const int32_t rangee = EchelleResolution(h);
        for (const auto &e : kEtiquettes) {
            const int16_t i = ChercheTexteLigneMesure(p, 2, e.mesure, e.couplet);
            ASSERT_GE(i, 0) << e.texte << ", stored rows of " << stockee;
            char texte[512] = "";
            GetTexteElementPortee(p, 2, e.mesure, e.couplet, texte, nullptr);
            EXPECT_STREQ(texte, e.texte) << "stored rows of " << stockee;
            // The labels of the bar alone, drawn: the label's ink is in its
            // row, and none is outside the bar's rows.
            Offscreen32 o(800, 300);
            ASSERT_NE(o.port, nullptr);
            const Rect tout = o.port->portRect;
            const TextePortee t = ((const TextePortee *)*(*p)->textes)[i];
            DessineTextesPortee(p, &tout, 0, (uint32_t)t.debut, (uint32_t)t.fin, 0);
            const int32_t y0 = haut + e.couplet * rangee;
            int n = 0, dehors = 0, sx = 0, sy = 0;
            for (int y = 0; y < 300; y++)
                for (int x = 0; x < 800; x++) {
                    if (Encre(o.port, x, y) <= 300)
                        continue;
                    if (y >= y0 && y < y0 + rangee)
                        n++, sx += x, sy += y;
                    dehors += y < haut || y >= haut + 2 * rangee;
                }
            EXPECT_EQ(dehors, 0) << e.texte << ", stored rows of " << stockee;
            ASSERT_GT(n, 0) << e.texte << " in its row, stored rows of " << stockee;
            if (stockee == 40 && e.mesure == 1)
                WritePortArtifact("LignesTexte_rangees.png", o.port, 800, 300);
            // A click at the middle of its ink.
            int16_t mesure = -1, couplet = -1;
            GetMesureCoupletClic(lu, p, 2, sy / n, sx / n, &mesure, &couplet);
            EXPECT_EQ(mesure, e.mesure) << e.texte << ", stored rows of " << stockee;
            EXPECT_EQ(couplet, e.couplet) << e.texte << ", stored rows of " << stockee;
            const Point point = {(int16_t)(sy / n), (int16_t)(sx / n)};
            EXPECT_EQ(PointSurRangeesLigneTexte(lu, p, 2, point), e.couplet == 0) << e.texte;
        }
        LibereDocumentNatif(lu);
    }
}

TEST_F(LignesTexte_, CopyingFromAStaffWithoutLineTwoRemovesItFromTheTarget)
{
    (*b)->ligneTexte2Presente = 1;
    (*a)->ligneTexte2.valeur16 = 7;
    SetJeuLigneTexte2(a, true);
    CopieReglagesLigneTexte2(a, b);
    EXPECT_EQ((*b)->ligneTexte2Presente, 0);
    EXPECT_EQ((*b)->ligneTexte2.valeur16, 7);
    EXPECT_TRUE(GetJeuLigneTexte2(b));

    (*a)->ligneTexte2Presente = 1;
    (*b)->compte = 0;
    CopieReglagesLigneTexte2(a, b);
    EXPECT_EQ((*b)->ligneTexte2Presente, 1);
    EXPECT_EQ((*b)->compte, 1) << "measured once present";
}

// The staves menu copies one staff's display settings to the other selected
// staves: chord line, diagram settings and line style follow the source,
// and the target's chord names are made again from its own music.
TEST_F(LignesTexte_, DisplaySettingsCopiedToAnotherStaffRegenerateItsChordNames)
{
    (*a)->ligneTexte2Presente = 1;
    (*a)->diagrammes1 = 0x0305;
    (*a)->diagrammes2[1] = 4;
    (*a)->diagrammes3[0] = 4000;
    (*a)->ligneTexte2.valeur16 = 9;
    (*b)->nomsAccordsGeneres = 1;
    CopieAffichagePortee(a, b);
    EXPECT_EQ((*b)->ligneTexte2Presente, 1);
    EXPECT_EQ((*b)->diagrammes1, 0x0305);
    EXPECT_EQ((*b)->diagrammes2[1], 4);
    EXPECT_EQ((*b)->diagrammes3[0], 4000);
    EXPECT_EQ((*b)->ligneTexte2.valeur16, 9);
    EXPECT_EQ((*b)->nomsAccordsGeneres, 0) << "to be generated again";
    EXPECT_EQ((*a)->diagrammes1, 0x0305);

    (*b)->diagrammes1 = 1;
    CopieAffichagePortee(b, b);
    EXPECT_EQ((*b)->diagrammes1, 1) << "a staff onto itself is left alone";
}

TEST_F(LignesTexte_, MenuItemsFollowLineTwoAndItsPlayFlag)
{
    const struct {
        uint8_t present;
        bool joue;
        std::vector<bool> actifs; // items 1 to 8
    } kCas[] = {{0, false, {true, false, false, false, false, false, false, false}},
                {1, false, {true, true, true, true, true, true, false, false}},
                {1, true, {true, true, true, true, true, true, true, false}}};
    for (const auto &c : kCas) {
        (*a)->ligneTexte2Presente = c.present;
        SetJeuLigneTexte2(a, c.joue);
        MenuHandle menu = NewMenu(301, "");
        AjouteMenuLigneTexte2(a, menu);
        ASSERT_EQ(CountMItems(menu), kNbItemsMenuLigneTexte2);
        for (int16_t i = 1; i <= kNbItemsMenuLigneTexte2; i++)
            EXPECT_EQ(ItemActif(menu, i), c.actifs[(size_t)i - 1]) << (int)c.present << c.joue << " item " << i;
        DisposeMenu(menu);
    }
    int16_t item = 11;
    EXPECT_FALSE(ChoixMenuLigneTexte2(a, &item));
    EXPECT_EQ(item, 3) << "the caller's own items follow";
}

TEST_F(LignesTexte_, SyllableIndexCountsLineTwoPositionsBeforeATime)
{
    AjouteElements(a, {{60, 80640, 0}, {62, 80640, 0}, {64, 40320, 0}, {65, 40320, 0}, {67, 80640, 0}});
    EXPECT_EQ(GetIndexSyllabeLigne2AuTemps(a, 200000), 0) << "no line 2";
    (*a)->ligneTexte2Presente = 1;
    (*a)->ligneTexte2.valeur32 = 3; // a position on every note
    // Positions: bar 0 at 0 and 80640, bar 1 at 0, 40320 and 80640 in the
    // bar. A time counts the positions before it, plus those of its bar up
    // to the first one after it.
    const struct {
        uint32_t temps;
        int32_t index;
    } kCas[] = {{0, 1}, {100, 1}, {80640, 2}, {80641, 2}, {161280, 3}, {161281, 3}, {230000, 4}, {300000, 5}};
    for (const auto &c : kCas)
        EXPECT_EQ(GetIndexSyllabeLigne2AuTemps(a, c.temps), c.index) << c.temps;
}

TEST_F(LignesTexte_, DiagramListHoldsKnownChordsWhenShownThenTheStaffsDiagrams)
{
    // Labels C, an unknown word and G: the two chords have fingerings.
    Etiquettes(a, {"C xyz G"});
    DonneDoigtes(a, {Doigte(a, "C", 11), Doigte(a, "G", 13)});
    Handle h = NewHandleMemClear(2 * sizeof(DiagrammeAccord), TELO_FOURCC('T', '1', '6', '7'));
    ((DiagrammeAccord *)*h)[0].id = 21;
    ((DiagrammeAccord *)*h)[1].id = 22;
    (*a)->diagrammes = h;
    (*a)->nbDiagrammes = 2;
    auto Ids = [&]() {
        Handle l = ListeDiagrammesPortee(a);
        EXPECT_NE(l, nullptr);
        std::vector<uint32_t> v((size_t)GetHandleSize(l) / sizeof(uint32_t));
        if (!v.empty())
            memcpy(v.data(), *l, v.size() * sizeof(uint32_t));
        DisposeHandleMem(l);
        return v;
    };
    (*a)->diagrammes1 = 0;
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{21, 22}));
    (*a)->diagrammes1 = 1;
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{11, 13, 21, 22}));
    Handle vide = ListeDiagrammesPortee(b);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(GetHandleSize(vide), 0);
    DisposeHandleMem(vide);
}

TEST_F(LignesTexte_, ConvertingTheChordLineTurnsItsPlayingOffAndWritesItsChords)
{
    Etiquettes(a, {"C"});
    SetJeuLigneTexte2(a, true);
    const int32_t avant = GetNbConversionsListeAccords();
    int16_t item = 7;
    EXPECT_TRUE(ChoixMenuLigneTexte2(a, &item));
    EXPECT_EQ(GetNbConversionsListeAccords(), avant + 1);
    EXPECT_FALSE(GetJeuLigneTexte2(a));
    // C major from octave 4 sounds on the staff, and no staff was left.
    std::vector<int> hauteurs;
    for (int32_t i = 0; i < (*a)->nbElements; i++)
        if (((EltPortee *)*(*a)->elements)[i].hauteur >= 0)
            hauteurs.push_back(((EltPortee *)*(*a)->elements)[i].hauteur);
    std::sort(hauteurs.begin(), hauteurs.end());
    EXPECT_EQ(hauteurs, (std::vector<int>{48, 52, 55}));
    EXPECT_EQ((*partition)->nbPortees, 2);
}

// The diagram box: 48 wide centred on x, 22 high (34 with the second
// style), 2 below the baseline or above the name's 24, all scaled by the
// staff size; drawn clipped to the box within the port's clip, which comes
// back, as does the pen.
TEST_F(LignesTexte_, LineTwoDiagramBoxFollowsTheSettingsAndLeavesClipAndPen)
{
    EXPECT_EQ((*a)->ligneTexte2.dessine, &DessineDiagrammeLigne2) << "a new staff's line 2 draws diagrams";
    GrafPtr port = CreeOffscreenProfondeur(200, 200, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    const Rect clip = {0, 0, 100, 110};
    const int16_t tailleAvant = (*partition)->taillePortee, resolutionAvant = GetResolution();
    SetResolution(72);
    (*a)->diagrammes1 = 1;
    // A piano staff: its diagrams are keyboards. Bar 1's first word is C.
    (*a)->identifiantManche = 4000;
    Etiquettes(a, {"G", "C xyz"});
    const struct {
        uint8_t dessus;
        uint16_t second;
        int16_t taille;
        Rect cadre;
    } cas[] = {
        {0, 0, 72, {82, 76, 104, 124}},  // pen at v 80, x 100
        {1, 0, 72, {32, 76, 54, 124}},   // 80 - 24 - 2 - 22
        {1, 1, 72, {20, 76, 54, 124}},   // 12 more with the second style
        {0, 0, 144, {84, 52, 128, 148}}, // every size doubled
    };
    for (const auto &c : cas) {
        (*a)->diagrammes2[0] = c.dessus;
        (*a)->diagrammes3[0] = c.second;
        (*partition)->taillePortee = c.taille;
        ClipRect(&clip);
        _MoveTo(50, 80);
        EraseRect(&(*port).portRect);
        EXPECT_EQ(DessineDiagrammeLigne2(a, 1, 0, 100), 1);
        // Ink only inside the box within the clip, and some there.
        Rect attendu;
        SectRect(&c.cadre, &clip, &attendu);
        int dedans = 0, dehors = 0;
        for (int v = 0; v < 200; v++)
            for (int h = 0; h < 200; h++) {
                if (EstBlanc(port, h, v))
                    continue;
                const bool in = v >= attendu.top && v < attendu.bottom && h >= attendu.left && h < attendu.right;
                (in ? dedans : dehors)++;
            }
        EXPECT_GT(dedans, 0) << "above " << (int)c.dessus << " second " << c.second << " size " << c.taille;
        EXPECT_EQ(dehors, 0) << "above " << (int)c.dessus << " second " << c.second << " size " << c.taille;
        RgnHandle apres = NewRgn();
        GetClip(apres);
        Rect bornes;
        GetRegionBounds(apres, &bornes);
        DisposeRgn(apres);
        EXPECT_TRUE(bornes.top == 0 && bornes.left == 0 && bornes.bottom == 100 && bornes.right == 110);
        Point stylo;
        GetPen(&stylo);
        EXPECT_EQ(stylo.h, 50);
        EXPECT_EQ(stylo.v, 80);
    }
    (*partition)->taillePortee = tailleAvant;
    SetResolution(resolutionAvant);

    // Nothing drawn with diagrams off, no label at the slot, or a label
    // that names no chord.
    const struct {
        uint16_t affiche;
        int32_t mot;
    } rien[] = {{0, 0}, {1, 2}, {1, 1}};
    for (const auto &c : rien) {
        (*a)->diagrammes1 = c.affiche;
        ClipRect(&clip);
        EraseRect(&(*port).portRect);
        EXPECT_EQ(DessineDiagrammeLigne2(a, 1, c.mot, 100), 1);
        int encre = 0;
        for (int v = 0; v < 200; v++)
            for (int h = 0; h < 200; h++)
                encre += !EstBlanc(port, h, v);
        EXPECT_EQ(encre, 0) << "display " << c.affiche << " word " << c.mot;
    }
    _SetPort(avant);
    LibereOffscreen(&port);
}

// One record per bar; each chord goes to the bar of its time, in list
// order, until the record is full.
TEST_F(LignesTexte_, BarTableHoldsEachBarsChords)
{
    Etiquettes(a, {"C Am Dm G", "F"});
    Handle table = ConstruitAccordsMesures(a);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(GetTailleHandle(table), 2 * (Size)sizeof(AccordsMesure));
    const AccordsMesure *m = (const AccordsMesure *)*table;
    EXPECT_EQ(m[0].suivant, 5);
    EXPECT_EQ(m[0].entrees[3], 3);
    EXPECT_EQ(m[1].suivant, 2);
    EXPECT_EQ(m[1].entrees[0], 4);
    DisposeHandleMem(table);

    // Seventeen equal slots in bar 0: the record keeps fifteen.
    (*a)->ligneTexte2.valeur32 = 1;
    (*a)->ligneTexte2.valeur16 = kNbMaxAccordsMesure + 2;
    std::string mots;
    for (int k = 0; k < kNbMaxAccordsMesure + 2; k++)
        mots += "C ";
    SetTexteElementPortee(a, 0, 0, 2, mots.c_str(), nullptr);
    SetTexteElementPortee(a, 1, 0, 2, "D", nullptr);
    DisposeListeAccords(a);
    table = ConstruitAccordsMesures(a);
    ASSERT_NE(table, nullptr);
    m = (const AccordsMesure *)*table;
    EXPECT_EQ(m[0].suivant, kNbMaxAccordsMesure + 1);
    EXPECT_EQ(m[0].entrees[kNbMaxAccordsMesure - 1], kNbMaxAccordsMesure - 1);
    EXPECT_EQ(m[1].suivant, 2);
    EXPECT_EQ(m[1].entrees[0], kNbMaxAccordsMesure + 2);
    DisposeHandleMem(table);

    SupprimeLigneTextePortee(a, 2);
    DisposeListeAccords(a);
    table = ConstruitAccordsMesures(a);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(((const AccordsMesure *)*table)[1].suivant, 1) << "an empty bar's record starts at 1";
    DisposeHandleMem(table);
}

// The grid purge keeps, in order, the chords whose diagram the staff uses:
// its chord list's known chords while diagrams show, and its diagram
// records.
TEST_F(LignesTexte_, GridPurgeKeepsOnlyTheDiagramsInUse)
{
    Handle h = NewHandleMemClear(sizeof(DiagrammeAccord), TELO_FOURCC('T', '1', '6', '7'));
    ((DiagrammeAccord *)*h)[0].id = 21;
    (*a)->diagrammes = h;
    (*a)->nbDiagrammes = 1;
    const struct {
        uint16_t affiche;
        std::vector<uint32_t> gardes;
    } cas[] = {{1, {11, 21, 13}}, {0, {21}}};
    // The labels C and G find their fingerings in the set itself.
    Etiquettes(a, {"C xyz G"});
    const std::map<uint32_t, const char *> noms = {{11, "C"}, {12, "Dm"}, {21, "E"}, {13, "G"}, {99, "A"}};
    for (const auto &c : cas) {
        DonneDoigtes(a, {Doigte(a, "C", 11), Doigte(a, "Dm", 12), Doigte(a, "E", 21), Doigte(a, "G", 13),
                         Doigte(a, "A", 99)});
        Handle grilles = (*a)->optionsDiagrammes;
        (*a)->diagrammes1 = c.affiche;
        PurgeGrillesAccordsPortee(a);
        ASSERT_EQ(GetTailleHandle(grilles), (Size)(c.gardes.size() * sizeof(AccordGuitare)));
        for (size_t k = 0; k < c.gardes.size(); k++) {
            const AccordGuitare &g = ((const AccordGuitare *)*grilles)[k];
            EXPECT_EQ(g.id, c.gardes[k]) << "display " << c.affiche;
            EXPECT_EQ(std::string(g.def.nom), noms.at(c.gardes[k]));
        }
    }
    DisposeHandleMem((*a)->optionsDiagrammes);
    (*a)->optionsDiagrammes = nullptr;
    PurgeGrillesAccordsPortee(a); // no list: nothing to do
    EXPECT_EQ((*a)->optionsDiagrammes, nullptr);
}

// Short of memory the purge removes nothing, never a diagram still in use.
TEST_F(LignesTexte_, GridPurgeShortOfMemoryRemovesNoDiagramInUse)
{
    Handle h = NewHandleMemClear(sizeof(DiagrammeAccord), TELO_FOURCC('T', '1', '6', '7'));
    ((DiagrammeAccord *)*h)[0].id = 21;
    (*a)->diagrammes = h;
    (*a)->nbDiagrammes = 1;
    (*a)->diagrammes1 = 1;
    Etiquettes(a, {"C xyz G"});
    const std::vector<uint32_t> tous = {11, 12, 21, 13, 99}, gardes = {11, 21, 13};
    auto Grilles = [&]() {
        std::vector<uint32_t> v;
        Handle g = (*a)->optionsDiagrammes;
        for (Size k = 0; k < GetTailleHandle(g) / (Size)sizeof(AccordGuitare); k++)
            v.push_back(((const AccordGuitare *)*g)[k].id);
        return v;
    };
    for (int32_t mode : {kOnlyTheKth, kEveryLaterAllocation}) {
        const int runs = ForEachAllocationFailure(
            [&] {
                DonneDoigtes(a, {Doigte(a, "C", 11), Doigte(a, "Dm", 12), Doigte(a, "E", 21), Doigte(a, "G", 13),
                                 Doigte(a, "A", 99)});
                PurgeGrillesAccordsPortee(a);
            },
            [&](int k, bool echec) {
                if (!(*a)->optionsDiagrammes)
                    return; // the grid itself could not be made
                const std::vector<uint32_t> v = Grilles();
                EXPECT_TRUE(v == gardes || (echec && v == tous))
                    << k << (echec ? " failing" : " clean") << ": " << v.size() << " grids left";
            },
            mode);
        EXPECT_GT(runs, 2);
    }
}

}  // namespace lignes_texte_test
