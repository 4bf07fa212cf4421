// The element editor's dialog as a person sees it: the preview draws the
// staff around the object with the working copies (its colour among them)
// and marks the object; the colour swatch takes the colour chosen in the
// grid into the preview, the swatch and the saved score; the marks page's
// parameter dialog stores the numbers typed in it.
#include "BreEditeurElement.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatifPane.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreLiaison.h"
#include "BreAlertes.h"
#include "BreItems.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreCurseurs.h"
#include "BreRessources.h"
#include "BreLois.h"
#include "BreMenuDurees.h"
#include "BreMarquesElement.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "DessinTestSupport.h"
#include "Dialogs.h"
#include "EffetsMarques.h"
#include "EtapesDialogueTestSupport.h"
#include "FichiersImages.h"
#include "Events.h"
#include "LectureTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MetriquesPortee.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifact.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "PreviewMarques.h"
#include "QuickDraw.h"
#include "BrePotard.h"
#include "Rasteriser.h"
#include "SourisXvfbTestSupport.h"
#include "Resources.h"
#include "SGRAPHIX.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include "BreEditionTexte.h"
#include "BreStylesPref.h"
#include "BreTablature.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bre_editeur_element_dialogue_test {

namespace {

const int32_t kNoire = 40320;
const int8_t kLa4 = 69;

// The grid's answer: -1 closes it without a choice.
int16_t gCouleurGrille = -1;
int gGrillesOuvertes = 0;
// The picture chooser's answer, and how often it was asked.
bool gImageChoisie = false;
int gImagesDemandees = 0;

} // namespace

}  // namespace bre_editeur_element_dialogue_test

// The colour grid, answered by the test.
Boolean SuitSourisCadreGris(int16_t grille, int16_t *couleur)
{
    using namespace bre_editeur_element_dialogue_test;
    gGrillesOuvertes++;
    if (grille != 128 || gCouleurGrille < 0)
        return false;
    *couleur = gCouleurGrille;
    return true;
}

// The open dialog for a picture file, answered by the test: a line object,
// so that the picture needs no file.
Boolean ChoisitFichierImage(ObjetGraphique *objet)
{
    using namespace bre_editeur_element_dialogue_test;
    gImagesDemandees++;
    if (!gImageChoisie || !objet)
        return false;
    objet->genre = 0;
    objet->idImage = kIdImageLigne;
    objet->epaisseur = 1;
    objet->donnees = NewHandle(1);
    return objet->donnees != nullptr;
}

namespace bre_editeur_element_dialogue_test {

namespace {

// A point of the dialog in global coordinates.
Point EnGlobal(DialogPtr d, Point pt)
{
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&pt);
    _SetPort(avant);
    return pt;
}

// An outside xdotool click at a point of the dialog, started on `clic`.
bool LanceClicDialogue(ChildProcess *clic, DialogPtr d, Point pt)
{
    pt = EnGlobal(d, pt);
    return clic->Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                   std::to_string(pt.h), std::to_string(pt.v), "click", "1"});
}

struct Rgb {
    int r, g, b;
};

Rgb Lit(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return {p[2], p[1], p[0]};
}

bool Rouge(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool Noir(Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }
bool Encre(Rgb c) { return c.r + c.g + c.b < 500 && !Rouge(c); }

// A colour index of the standard table that is plainly blue.
int16_t IndexBleu(RGBColor *rgb)
{
    for (int16_t k = 1; k < 256; k++) {
        CvtIndexEnRGB(k, rgb);
        if (rgb->blue > 0xC000 && rgb->red < 0x4000 && rgb->green < 0x4000)
            return k;
    }
    return -1;
}
bool Proche(Rgb c, const RGBColor &v)
{
    return std::abs(c.r - (v.red >> 8)) < 40 && std::abs(c.g - (v.green >> 8)) < 40 &&
           std::abs(c.b - (v.blue >> 8)) < 40;
}

// What a preview shows: the column of the red bar, the row of the red
// line, the rows drawn nearly across the box (staff lines) and the pixels
// of the object's head (left of the bar, around the line) that pass a test.
struct Apercu {
    int xRouge = -1, yRouge = -1, lignes = 0;
};

Apercu LitApercu(GrafPtr port, const Rect &r)
{
    Apercu a;
    const int l = r.right - r.left, h = r.bottom - r.top;
    for (int x = r.left; x < r.right && a.xRouge < 0; x++) {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            n += Rouge(Lit(port, x, y));
        if (n > h * 3 / 4)
            a.xRouge = x;
    }
    for (int y = r.top; y < r.bottom; y++) {
        int rouges = 0, noirs = 0;
        for (int x = r.left; x < r.right; x++) {
            rouges += Rouge(Lit(port, x, y));
            noirs += Noir(Lit(port, x, y));
        }
        if (rouges > l * 3 / 4 && a.yRouge < 0)
            a.yRouge = y;
        if (noirs > l / 2)
            a.lignes++;
    }
    return a;
}

int CompteTete(GrafPtr port, const Apercu &a, const std::function<bool(Rgb)> &test)
{
    int n = 0;
    for (int y = a.yRouge - 6; y <= a.yRouge + 7; y++)
        for (int x = a.xRouge - 16; x < a.xRouge; x++)
            if ((y < a.yRouge || y > a.yRouge + 1) && test(Lit(port, x, y)))
                n++;
    return n;
}

// One treble staff in 4/4 with four quarter A4s, played by a piano.
class ApercuEdition : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        d.reset(new DocumentLecture(2, 1, 120));
        portee = d->Portee(0);
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, std::vector<ElementTest>(4, ElementTest{kLa4, kNoire, 0}));
        RecalculeGeometriePortees(d->partition);
        memset(&gEditeurMarques, 0, sizeof gEditeurMarques);
        gEditeurMarques.portee = portee;
        gEditeurMarques.partition = d->partition;
        gEditeurMarques.document = d->doc;
        gEditeurMarques.indexElement = 1;
        gEditeurMarques.item = 0xFFFF;
        ChargeCopieElement();
    }
    void TearDown() override
    {
        LibereCopieElement();
        memset(&gEditeurMarques, 0, sizeof gEditeurMarques);
        d.reset();
        AvecDocuments::TearDown();
    }
    EltPortee &Objet(int32_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }
    std::unique_ptr<DocumentLecture> d;
    PorteeHdl portee = nullptr;
};

} // namespace

// The preview box holds the staff (its five lines across), the object under
// a red cross, and the object's head in black; with a colour in the working
// copy the head turns that colour in the preview, not in the score, until
// the copies are applied; the colour is then saved with the score.
TEST_F(ApercuEdition, ThePreviewShowsTheStaffAndTheObjectInItsWorkingColour)
{
    const Rect boite = {10, 10, 196, 202};
    Offscreen32 o(212, 206);
    ASSERT_NE(o.port, nullptr);
    DessineApercuEdition(&boite);
    WritePngArtifact((Offscreen *)o.port, "editeur_element_apercu");
    const Apercu a = LitApercu(o.port, boite);
    ASSERT_GE(a.xRouge, boite.left + 20) << "the red bar marks the object";
    ASSERT_GE(a.yRouge, boite.top + 20) << "the red line marks the object's height";
    EXPECT_GE(a.lignes, 5) << "the staff's lines cross the box";
    EXPECT_GE(CompteTete(o.port, a, Noir), 12) << "the note head is drawn at the cross";
    const Portee avant = **portee;

    RGBColor bleu;
    const int16_t k = IndexBleu(&bleu);
    ASSERT_GT(k, 0);
    EXPECT_EQ(CompteTete(o.port, a, [&](Rgb c) { return Proche(c, bleu); }), 0);
    GetCopieElement()->octets1[1] = (uint8_t)k;
    EraseRect(&o.port->portRect);
    DessineApercuEdition(&boite);
    WritePngArtifact((Offscreen *)o.port, "editeur_element_apercu_bleu");
    const Apercu b = LitApercu(o.port, boite);
    EXPECT_EQ(b.xRouge, a.xRouge);
    EXPECT_GE(CompteTete(o.port, b, [&](Rgb c) { return Proche(c, bleu); }), 12) << "the head takes the colour";
    EXPECT_EQ(Objet(1).octets1[1], 0) << "the preview leaves the staff's object as it was";
    EXPECT_EQ((*portee)->hauteurFenetre, avant.hauteurFenetre);
    EXPECT_EQ((*portee)->interligneFenetre, avant.interligneFenetre);
    EXPECT_EQ((*portee)->rectPortee.top, avant.rectPortee.top);

    AppliqueEditionElement();
    EXPECT_EQ(Objet(1).octets1[1], k);
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/apercu.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(d->doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl p = (*relu->partitionCourante)->portees[0];
    EXPECT_EQ(((const EltPortee *)*(*p)->elements)[1].octets1[1], k);
    EXPECT_EQ(((const EltPortee *)*(*p)->elements)[0].octets1[1], 0);
    LibereDocumentNatif(relu);
}

// On a tablature staff that shows the tablature alone, the preview centres
// the tablature's six lines (they stand at the record's origin, low in the
// staff's area), and the object's red line lies on its string's line.
TEST_F(ApercuEdition, ATablatureStaffsLinesAreCentredAndTheObjectIsOnItsString)
{
    ASSERT_NE(CreeTablaturePortee(portee, kFamilleFrettes), nullptr);
    BasculeAffichageTablature(portee, true);
    ASSERT_EQ((*portee)->type, kPorteeTablature);
    (*GetTablaturePortee(portee))->options = 0;
    for (int i = 0; i < 4; i++)
        SetCordeCaseElement(&Objet(i), 2, 5);
    (*GetTablaturePortee(portee))->valide = 1;
    RecalculeGeometriePortees(d->partition);
    LibereCopieElement();
    ChargeCopieElement();
    const Rect boite = {10, 10, 196, 202};
    Offscreen32 o(212, 206);
    ASSERT_NE(o.port, nullptr);
    DessineApercuEdition(&boite);
    WritePngArtifact((Offscreen *)o.port, "editeur_element_apercu_tablature");
    // The rows drawn across the box left of the red bar: black lines, and
    // the red line over the object's string.
    std::vector<int> lignes;
    for (int y = boite.top; y < boite.bottom; y++) {
        int traits = 0;
        for (int x = boite.left + 30; x < boite.left + 90; x++)
            traits += Noir(Lit(o.port, x, y)) || Rouge(Lit(o.port, x, y));
        if (traits > 50 && (lignes.empty() || lignes.back() < y - 2))
            lignes.push_back(y);
    }
    ASSERT_EQ(lignes.size(), 6u) << "the tablature's six lines";
    const int milieu = (lignes.front() + lignes.back()) / 2;
    EXPECT_NEAR(milieu, (boite.top + boite.bottom) / 2, 3) << "the lines are centred in the box";
    const Apercu a = LitApercu(o.port, boite);
    EXPECT_NEAR(a.yRouge, lignes[2], 1) << "the object's line is its string's";
}

// The column where the next head right of the object's cross begins: ink
// between the staff lines in the rows of the object's head; -1 for none.
int ProchaineTete(GrafPtr port, const Rect &r, const Apercu &a)
{
    std::vector<bool> ligne(r.bottom, false);
    for (int y = r.top; y < r.bottom; y++) {
        int noirs = 0;
        for (int x = r.left; x < r.right; x++)
            noirs += Noir(Lit(port, x, y));
        ligne[y] = noirs > (r.right - r.left) / 2;
    }
    for (int x = a.xRouge + 4; x < r.right - 1; x++) {
        int n = 0;
        for (int y = a.yRouge - 6; y <= a.yRouge + 7; y++)
            if (y >= r.top && y < r.bottom && !ligne[y] && (y < a.yRouge || y > a.yRouge + 1) &&
                Noir(Lit(port, x, y)))
                n++;
        if (n >= 2)
            return x;
    }
    return -1;
}

// An object shorter than a quarter is previewed in a bar spread three times
// its natural width, so its neighbour stands well over half as far again
// off (the bar's fixed widths do not spread); the score's
// bar keeps its spacing and layout, in memory and in the saved file.
TEST_F(ApercuEdition, AShortObjectsBarIsWidenedInThePreviewOnly)
{
    const Rect boite = {10, 10, 196, 202};
    Offscreen32 o(212, 206);
    ASSERT_NE(o.port, nullptr);
    PartitionHdl partition = d->partition;
    const uint16_t espacement = GetEspacementMesure(partition, 0);
    ASSERT_LT(espacement, 3000);
    const int32_t x2 = GetPositionTemps(partition, GetTempsElement(portee, 2));

    DessineApercuEdition(&boite);
    const Apercu a = LitApercu(o.port, boite);
    const int naturel = ProchaineTete(o.port, boite, a) - a.xRouge;
    ASSERT_GT(naturel, 4) << "a quarter's neighbour shows";

    // The working copy an eighth: the stored notes are as they were.
    GetCopieElement()->duree = kNoire / 2;
    EraseRect(&o.port->portRect);
    DessineApercuEdition(&boite);
    WritePngArtifact((Offscreen *)o.port, "editeur_element_apercu_court");
    const Apercu b = LitApercu(o.port, boite);
    const int prochaine = ProchaineTete(o.port, boite, b);
    EXPECT_TRUE(prochaine < 0 || 2 * (prochaine - b.xRouge) > 3 * naturel)
        << "the neighbour moves off: " << prochaine - b.xRouge << " against " << naturel;
    EXPECT_EQ(GetEspacementMesure(partition, 0), espacement);
    EXPECT_EQ(GetPositionTemps(partition, GetTempsElement(portee, 2)), x2) << "the score's layout is put back";

    AppliqueEditionElement();
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/court.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(d->doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(GetEspacementMesure(relu->partitionCourante, 0), espacement);
    LibereDocumentNatif(relu);
}

// A mark on the object is drawn in the preview; on a bar record the preview
// draws the staff without the cross.
TEST_F(ApercuEdition, ThePreviewDrawsTheWorkingMarksAndNoCrossForABarRecord)
{
    const Rect boite = {0, 0, 186, 192};
    Offscreen32 o(192, 186);
    DessineApercuEdition(&boite);
    const Apercu a = LitApercu(o.port, boite);
    ASSERT_GE(a.yRouge, 40);
    // Ink above the note's stem.
    auto encreDessus = [&]() {
        int n = 0;
        for (int y = 30; y < a.yRouge - 28; y++)
            for (int x = a.xRouge - 20; x < a.xRouge; x++)
                n += Encre(Lit(o.port, x, y));
        return n;
    };
    const int avant = encreDessus();
    // Kind 8 (an accent) on the "+" row.
    SynchroniseMarquesEdition(0, 8, nullptr);
    ASSERT_EQ(GetGenreMarqueEdition(0), 8);
    EraseRect(&o.port->portRect);
    DessineApercuEdition(&boite);
    WritePngArtifact((Offscreen *)o.port, "editeur_element_apercu_marque");
    EXPECT_EQ(avant, 0);
    EXPECT_GT(encreDessus(), 5) << "the mark is drawn above the note " << a.xRouge << "," << a.yRouge;
    EXPECT_EQ(GetAttributsElementIndex(portee, 1), nullptr) << "the staff's object has no mark yet";
    EXPECT_GE(a.xRouge, 0);

    LibereCopieElement();
    gEditeurMarques.editeMesure = true;
    gEditeurMarques.indexElement = -1;
    gEditeurMarques.indexMesure = -1;
    ChargeCopieElement();
    EraseRect(&o.port->portRect);
    DessineApercuEdition(&boite);
    const Apercu m = LitApercu(o.port, boite);
    EXPECT_LT(m.xRouge, 0);
    EXPECT_GE(m.lignes, 5);
}

namespace {

// The editor itself on the test's X server, over a document of its own,
// played from a script.
using namespace etapes_dialogue;

Rgb Ecran(DialogPtr d, int x, int y)
{
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    RGBColor c;
    GetCPixel((int16_t)x, (int16_t)y, &c);
    _SetPort(avant);
    return {c.red >> 8, c.green >> 8, c.blue >> 8};
}

class DialogueEdition : public AvecDocuments {
  protected:
    XvfbDisplay x;
    SDoc *doc = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        SysEvtMask = everyEvent;
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        // The language kit's strings: the mark names among them.
        const std::string textes = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(textes.c_str()), 0) << textes;
        // The toolbox's own pictures, which the program opens at start: the
        // sliders' thumbs among them.
        const std::string systeme = std::string(dossier ? dossier : ".") + "/Wtelo/WInit.rsr";
        ASSERT_GT(OpenResFile(systeme.c_str()), 0) << systeme;
        FlushEvents(everyEvent, 0);
        PrepareMusique();
        AbandonneReglagesMarques();
        doc = AlloueDocument();
        ASSERT_NE(PartitionDocumentQuatreQuatre(doc, 2, 1), nullptr);
        AppliqueHauteurParDefautPortee(Portee0());
        AjouteNotes(Portee0(), std::vector<ElementTest>(4, ElementTest{kLa4, kNoire, 0}));
        RecalculeGeometriePortees(doc->partitionCourante);
        ProcIdleDialogue = JoueEtape;
        gEtape = 0;
        gTours = 0;
        // The editor's pages take a while to draw their previews.
        gPatienceEtapes = 400;
        gCouleurGrille = -1;
        gGrillesOuvertes = 0;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        gEtapes.clear();
        LibereDocumentNatif(doc);
        AbandonneReglagesMarques();
        AvecDocuments::TearDown();
    }
    PorteeHdl Portee0() { return (*doc->partitionCourante)->portees[0]; }
    // A mark of a kind, with its factory parameters, on object i.
    void MarqueSur(int32_t i, uint16_t genre)
    {
        PorteeHdl p = Portee0();
        AttributsElement a;
        InitAttributsElement(p, &a);
        ASSERT_GE(AjouteMarqueVide(&a, genre), 0);
        InitParametresMarque(&a, &Objet(i), 0, 1, (int16_t)genre);
        RecalculeFamillesMarques(&a);
        DonneAttributs(i, a);
        LibereMarquesAttributs(&a);
    }
    // Object i takes a copy of attachment `a` in a slot of its own.
    void DonneAttributs(int32_t i, const AttributsElement &a)
    {
        PorteeHdl p = Portee0();
        const int16_t slot = AlloueAttributsElement(p);
        ASSERT_GE(slot, 0);
        RemplaceAttributsElement(p, slot, &a);
        Objet(i).attributs = (uint16_t)slot;
        GetAttributsSlot(p, slot)->proprietaire = i;
    }
    EltPortee &Objet(int32_t i) { return ((EltPortee *)*(*Portee0())->elements)[i]; }
};

} // namespace

// A click on the general page's swatch opens the grid; the colour chosen
// fills the swatch and the object's head in the preview, and OK brings it
// to the score. A grid closed without a choice changes nothing.
TEST_F(DialogueEdition, TheSwatchTakesTheGridsColourIntoThePreviewAndTheScore)
{
    RGBColor bleu;
    const int16_t k = IndexBleu(&bleu);
    ASSERT_GT(k, 0);
    static Rgb sSwatch;
    static int sBleus;
    sBleus = 0;
    gCouleurGrille = k;
    gEtapes = {
        [](DialogPtr) { return Choisit(29); },
        [](DialogPtr d) {
            Rect s, p;
            GetRectItem(d, 29, &s);
            GetRectItem(d, 6, &p);
            sSwatch = Ecran(d, (s.left + s.right) / 2, (s.top + s.bottom) / 2);
            RGBColor c;
            CvtIndexEnRGB(gCouleurGrille, &c);
            sBleus = 0;
            for (int y = p.top; y < p.bottom; y++)
                for (int x = p.left; x < p.right; x++)
                    sBleus += Proche(Ecran(d, x, y), c);
            // The items are drawn again by the next update.
            static int sEssais = 0;
            if (sBleus < 12 && ++sEssais < 100)
                return false;
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0), 1);
    EXPECT_EQ(gGrillesOuvertes, 1);
    EXPECT_TRUE(Proche(sSwatch, bleu)) << sSwatch.r << "," << sSwatch.g << "," << sSwatch.b;
    EXPECT_GE(sBleus, 12) << "the note is drawn in the colour in the preview";
    EXPECT_EQ(Objet(1).octets1[1], k);
    EXPECT_EQ(Objet(0).octets1[1], 0);

    // Nothing chosen: the object keeps its colour.
    gCouleurGrille = -1;
    gEtape = 0;
    gTours = 0;
    gEtapes = {[](DialogPtr) { return Choisit(29); }, [](DialogPtr) { return Choisit(1); }};
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0), 1);
    EXPECT_EQ(Objet(1).octets1[1], k);

    // The marks page's swatch colours the selected mark.
    ASSERT_NO_FATAL_FAILURE(MarqueSur(2, 8));
    gCouleurGrille = k;
    gEtape = 0;
    gTours = 0;
    gEtapes = {[](DialogPtr) { return Choisit(22); }, [](DialogPtr) { return Choisit(1); }};
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 2, 0, kPageEditionMarques, 0, 0, 0), 1);
    const AttributsElement *a = GetAttributsElementIndex(Portee0(), 2);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(GetNbMarquesAttributs(a), 1);
    EXPECT_EQ(((const MarqueElement *)*a->marques)[0].genre, 8);
    EXPECT_EQ(((const MarqueElement *)*a->marques)[0].valeur, k);
}

// The general page's flag boxes and numbers reach the note on OK: beamed
// to the next, head in brackets, the stem length, the scale and the head
// style, whose control and quarter-note sample follow the typed number. A
// stem length out of range refuses OK, the page staying with its field
// selected, until a good one is typed.
TEST_F(DialogueEdition, TheGeneralPagesBoxesAndNumbersReachTheNote)
{
    static bool sRefuse, sSelection;
    static int16_t sTete;
    static int sEncreTete;
    sRefuse = sSelection = false;
    sTete = -1;
    sEncreTete = 0;
    gEtapes = {
        [](DialogPtr) { return Choisit(30); },
        [](DialogPtr) { return Choisit(33); },
        [](DialogPtr d) {
            SetTexteItem(d, 36, "300");
            SetTexteItem(d, 40, "80");
            SetTexteItem(d, 26, "5");
            return Choisit(1);
        },
        [](DialogPtr d) {
            // Still open: OK was refused.
            sRefuse = true;
            sSelection = GetDialogKeyboardFocusItem(d) == 36;
            SetTexteItem(d, 36, "40");
            return Choisit(32);
        },
        [](DialogPtr d) {
            sTete = GetReglageTete(d, 41);
            Rect r;
            GetRectItem(d, 42, &r);
            for (int y = r.top; y < r.bottom; y++)
                for (int x = r.left; x < r.right; x++) {
                    const Rgb p = Ecran(d, x, y);
                    sEncreTete += p.r + p.g + p.b < 200;
                }
            return Choisit(32);
        },
        [](DialogPtr) { return Choisit(1); },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0), 1);
    EXPECT_TRUE(sRefuse) << "a stem length of 300 refuses OK";
    EXPECT_TRUE(sSelection) << "the refused field is the one selected";
    EXPECT_EQ(sTete, 5) << "the control follows the typed head style";
    EXPECT_GT(sEncreTete, 20) << "the sample shows a quarter note";
    EXPECT_EQ(Objet(1).drapeaux & 0x12, 0x02);
    EXPECT_EQ(Objet(1).drapeaux2 & 0x20, 0x20);
    EXPECT_EQ(Objet(1).longueurHampe, 40);
    EXPECT_EQ(Objet(1).octet5, 80);
    EXPECT_EQ(Objet(1).styleTete, 5);
    EXPECT_EQ(Objet(0).drapeaux & 0x02, 0);
    EXPECT_EQ(Objet(0).longueurHampe, 0);
}

// The general page's tuplet button opens the tuplet dialog on the object's
// block: a ratio typed there reaches the note on OK of both dialogs; its
// Cancel changes nothing.
TEST_F(DialogueEdition, TheTupletButtonEditsTheObjectsTupletBlock)
{
    const uint8_t avant = Objet(1).nolet[0];
    static DialogPtr sEditeur;
    for (const bool confirme : {false, true}) {
        sEditeur = nullptr;
        static bool sConfirme;
        sConfirme = confirme;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                sEditeur = d;
                return Choisit(43);
            },
            [](DialogPtr d) {
                if (d == sEditeur)
                    return false;
                SetTexteItem(d, 3, "3");
                SetTexteItem(d, 4, "2");
                return Choisit(sConfirme ? 1 : 2);
            },
            [](DialogPtr d) { return d == sEditeur && Choisit(1); },
        };
        ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0), 1);
        EXPECT_EQ(Objet(1).nolet[0], confirme ? 0x23 : avant) << confirme;
    }
}

// A text mark's parameters button opens the text dialog on its text ("?"
// while it has none): the text typed there and the style come back into
// the mark on OK, with the size the dialog showed.
TEST_F(DialogueEdition, ATextMarksButtonEditsItsTextAndStyle)
{
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, 99));
    static std::string sVu;
    sVu.clear();
    gEtapes = {
        [](DialogPtr) { return Choisit(21); },
        [](DialogPtr) {
            ExtendedTEHandle te = GetTexteEditionTexte();
            if (!te)
                return false;
            sVu.assign(*(*te)->hText, (size_t)(*te)->length);
            ExtendedTESetSelect(0, (*te)->length, te);
            ExtendedTEInsert("dolce", 5, te);
            return Choisit(1);
        },
        [](DialogPtr) { return GetTexteEditionTexte() == nullptr && Choisit(1); },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0), 1);
    EXPECT_EQ(sVu, "?");
    const AttributsElement *a = GetAttributsElementIndex(Portee0(), 1);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(GetNbMarquesAttributs(a), 1);
    const MarqueElement &m = ((const MarqueElement *)*a->marques)[0];
    EXPECT_NE(strstr((const char *)m.donnees, "dolce"), nullptr) << (const char *)m.donnees;
    // The size shown was the preference's text style 6 (12 when it has none).
    StyleTexte defaut;
    GetStylePref(6, &defaut);
    EXPECT_EQ(m.octets3[0], defaut.taille > 0 ? defaut.taille : 12) << "the size";
}

// The grace-note page offers Add only below 16 grace notes; deleting one
// of 16 leaves 15 and Add again.
TEST_F(DialogueEdition, AddIsOfferedBelowSixteenGraceNotes)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    for (int k = 0; k < 16; k++)
        ASSERT_GE(AjouteAppogiatureAttributs(&a, 0, (int8_t)-(k + 1), 2), 0);
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));

    static int sAjoutA16, sAjoutA15;
    sAjoutA16 = sAjoutA15 = -1;
    gEtapes = {
        [](DialogPtr d) {
            sAjoutA16 = EstItemActif(d, 10);
            return Choisit(11);
        },
        [](DialogPtr d) {
            sAjoutA15 = EstItemActif(d, 10);
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionAppogiatures, 0, 0, 0), 1);
    EXPECT_EQ(sAjoutA16, 0) << "Add is disabled at 16";
    EXPECT_EQ(sAjoutA15, 1) << "Add comes back at 15";
    EXPECT_EQ(GetNbAppogiatures(GetAttributsElementIndex(Portee0(), 1)), 15);
}

// The parameters button of the marks page opens the mark's parameter dialog
// on its kind's numbers; the numbers typed there are kept by OK of both
// dialogs and become the kind's defaults. Cancel of the parameter dialog
// keeps the numbers as they were.
TEST_F(DialogueEdition, TheMarkParameterDialogStoresTheTypedNumbers)
{
    // Kind 43 on the second note.
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, 43));
    const uint16_t usine = GetMotParametreMarque(GetAttributsElementIndex(Portee0(), 1), 35);

    static DialogPtr sEditeur;
    sEditeur = nullptr;
    static std::string sValeur;
    struct Cas {
        int16_t bouton;
        uint16_t attendu;
    };
    for (const Cas c : {Cas{2, usine}, Cas{1, 12}}) {
        static int16_t sBouton;
        sBouton = c.bouton;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                sEditeur = d;
                return Choisit(21);
            },
            // The parameter dialog: its own window.
            [](DialogPtr d) {
                if (d == sEditeur)
                    return false;
                // Its first knob: the kind's third word of the family.
                sValeur = std::to_string(GetShortPotard(d, 5));
                SetValeurControle(d, 5, 12);
                return Choisit(sBouton);
            },
            [](DialogPtr d) { return d == sEditeur && Choisit(1); },
        };
        ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0), 1) << c.bouton;
        EXPECT_EQ(gEtape, 3u);
        EXPECT_EQ(sValeur, std::to_string(usine)) << "the dialog shows the kind's first number";
        const AttributsElement *r = GetAttributsElementIndex(Portee0(), 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(GetMotParametreMarque(r, 35), c.attendu) << c.bouton;
    }
    // The kind's defaults now hold the number.
    ReglageMarque reglage;
    bool trouve = false;
    for (int32_t k = 0; k < GetNbReglagesMarques(); k++)
        if (GetReglageMarqueIndex(k, &reglage) && reglage.genre == 43)
            trouve = true;
    EXPECT_TRUE(trouve);
}

// On a note that starts an arc and a beam, the arc page's line-style button
// and the beam page's two count buttons pop up their lists; the entries
// chosen there show on the buttons and reach the score with OK.
TEST_F(DialogueEdition, TheLineStyleAndBeamCountButtonsTakeThePopUpsChoice)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    a.coulee.debut.numero = 1;
    a.coulee.fin.numero = 2;
    a.ligature.debut.numero = 1;
    a.ligature.fin.numero = 2;
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));

    static std::string sStyle, sDebut, sFin;
    static int16_t sReponse;
    sReponse = 6; // "Line"
    RepondPopups(6);
    gEtapes = {
        [](DialogPtr) { return Choisit(30); },
        [](DialogPtr d) {
            char t[256];
            GetTexteItem(d, 30, t);
            sStyle = t;
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionArc, 0xFFFF, 0, 0), 1);
    EXPECT_EQ(sStyle, "Line");
    const AttributsElement *r = GetAttributsElementIndex(Portee0(), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->coulee.styleTrait, 5u);

    // Entry 5 is 3 beams; entry 1, "Automatic", is -1.
    ScriptePopups([](int16_t) -> int16_t { return sReponse; });
    gEtape = 0;
    gTours = 0;
    gEtapes = {
        [](DialogPtr) {
            sReponse = 5;
            return Choisit(18);
        },
        [](DialogPtr) {
            sReponse = 1;
            return Choisit(20);
        },
        [](DialogPtr d) {
            char t[256];
            GetTexteItem(d, 18, t);
            sDebut = t;
            GetTexteItem(d, 20, t);
            sFin = t;
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionLigature, 0xFFFF, 0, 0), 1);
    ScriptePopups(nullptr);
    RepondPopups(0);
    EXPECT_EQ(sDebut, "3");
    EXPECT_EQ(sFin, "Automatic");
    r = GetAttributsElementIndex(Portee0(), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ligature.barresDebut, 3);
    EXPECT_EQ(r->ligature.barresFin, -1);
    EXPECT_EQ(r->coulee.styleTrait, 5u) << "the arc kept its style";
}

// A click on the first note's head in the preview makes it the object the
// editor shows.
TEST_F(DialogueEdition, AClickOnAnotherNoteInThePreviewMovesTheEditorToIt)
{
    static int32_t sAvant, sApres;
    static int sEssais;
    sEssais = 0;
    gEtapes = {
        [](DialogPtr d) {
            Rect p;
            GetRectItem(d, 6, &p);
            // The red cross: its column on the box's top row, its row at
            // the box's left.
            int xr = -1, yr = -1;
            for (int x = p.left + 2; x < p.right - 2 && xr < 0; x++)
                if (Rouge(Ecran(d, x, p.top + 30)))
                    xr = x;
            for (int y = p.top + 2; y < p.bottom - 2 && yr < 0; y++)
                if (Rouge(Ecran(d, p.left + 40, y)))
                    yr = y;
            if ((xr < 0 || yr < 0) && ++sEssais < 100)
                return false;
            sAvant = GetValeurItem(d, 7);
            // The first ink left of the edited note's head: the note before.
            int x1 = -1;
            for (int x = xr - 14; x > p.left + 40 && x1 < 0; x--)
                if (Noir(Ecran(d, x, yr - 3)))
                    x1 = x;
            EXPECT_GT(x1, 0);
            Point pt = {(int16_t)(yr - 3), (int16_t)(x1 - 2)};
            pt = EnGlobal(d, pt);
            TeloPostPseudoEvent(mouseDown, 0, 0, TickCount(), &pt);
            return true;
        },
        [](DialogPtr d) {
            sApres = GetValeurItem(d, 7);
            if (sApres == sAvant && ++sEssais < 200)
                return false;
            return Choisit(2);
        },
    };
    DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0);
    EXPECT_EQ(sAvant, 1) << "the navigation bar stands at the second note";
    EXPECT_EQ(sApres, 0);
}

// The general page's written value: the selector offers the note values up
// to the object's duration (and none); the value chosen shows as a note in
// its box and reaches the saved file. Outside the rules' model note the
// defined-value boxes are hidden.
TEST_F(DialogueEdition, TheWrittenValueSelectorReachesTheSavedNote)
{
    static int32_t sTropLongue, sEncre;
    static bool sBoitesCachees;
    sTropLongue = -1;
    sEncre = 0;
    sBoitesCachees = false;
    gEtapes = {
        [](DialogPtr d) {
            sBoitesCachees = !EstItemVisible(d, 48) && !EstItemVisible(d, 49) && !EstItemVisible(d, 50);
            SetMenuDurees(20160);
            const int32_t croche = GetMenuDurees();
            SetMenuDurees(80640); // a half note is longer than the quarter: not offered
            sTropLongue = GetMenuDurees() == croche ? 0 : GetMenuDurees();
            return Choisit(46);
        },
        [](DialogPtr d) {
            Rect r;
            GetRectItem(d, 45, &r);
            sEncre = 0;
            for (int y = r.top + 2; y < r.bottom - 2; y++)
                for (int x = r.left + 2; x < r.right - 2; x++) {
                    const Rgb p = Ecran(d, x, y);
                    sEncre += p.r + p.g + p.b < 200;
                }
            static int sEssais = 0;
            if (sEncre < 10 && ++sEssais < 100)
                return false;
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0), 1);
    EXPECT_TRUE(sBoitesCachees);
    EXPECT_EQ(sTropLongue, 0) << "a value longer than the note is not offered";
    EXPECT_GE(sEncre, 10) << "the chosen eighth shows in its box";
    EXPECT_EQ(Objet(1).dureeSecondaire, 20160u);
    EXPECT_EQ(Objet(0).dureeSecondaire, 0u);

    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/ecrite.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl p = (*relu->partitionCourante)->portees[0];
    EXPECT_EQ(((const EltPortee *)*(*p)->elements)[1].dureeSecondaire, 20160u);
    LibereDocumentNatif(relu);
}

// The rules' model note (the undefined mode): each of velocity, played
// length and onset offset has a box telling whether it is set; clearing
// one leaves the object without that value, and the number cannot be typed
// meanwhile. The rule button is not offered there.
TEST_F(DialogueEdition, UnsetNumbersOfTheModelNoteStayUnset)
{
    static bool sCoches, sChampInactif, sLoiCachee;
    sCoches = sChampInactif = sLoiCachee = false;
    gEtapes = {
        [](DialogPtr d) {
            sCoches = GetValeurItem(d, 48) == 1 && GetValeurItem(d, 49) == 1 && GetValeurItem(d, 50) == 1 &&
                      EstItemVisible(d, 48);
            sLoiCachee = !EstItemVisible(d, 47);
            return Choisit(48);
        },
        [](DialogPtr d) {
            int16_t type = 0;
            Handle h = nullptr;
            Rect r;
            GetDItem(d, 11, &type, &h, &r);
            sChampInactif = (type & 0x7F) != editText;
            return Choisit(50);
        },
        [](DialogPtr) { return Choisit(1); },
    };
    const float longueur = Objet(2).longueurJouee;
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 2, 0, kPageEditionGeneral, 0xFFFF, 1, 0), 1);
    EXPECT_TRUE(sCoches) << "a note with its numbers set shows three ticked boxes";
    EXPECT_TRUE(sLoiCachee);
    EXPECT_TRUE(sChampInactif) << "an unset velocity cannot be typed";
    EXPECT_EQ(Objet(2).velocite, 255) << "velocity unset";
    EXPECT_EQ(Objet(2).decalageArpege, 32767.0f) << "onset offset unset";
    EXPECT_EQ(Objet(2).longueurJouee, longueur) << "the played length stays set";

    // Opened again, the unset numbers show as 0 with their boxes clear;
    // ticking the velocity's box gives it the usual 64.
    static std::string sVelocite;
    static bool sDecoche;
    sDecoche = false;
    gEtape = 0;
    gTours = 0;
    gEtapes = {
        [](DialogPtr d) {
            char texte[kTailleTexteItem];
            GetTexteItem(d, 11, texte);
            sVelocite = texte;
            sDecoche = GetValeurItem(d, 48) == 0 && GetValeurItem(d, 50) == 0;
            return Choisit(48);
        },
        [](DialogPtr) { return Choisit(1); },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 2, 0, kPageEditionGeneral, 0xFFFF, 1, 0), 1);
    EXPECT_EQ(sVelocite, "0");
    EXPECT_TRUE(sDecoche);
    EXPECT_EQ(Objet(2).velocite, 64);
    EXPECT_EQ(Objet(2).decalageArpege, 32767.0f);
}

// On a staff with rules, the rule button names the rule that catches the
// note ("No Rule" for none); a rule chosen from its pop-up is applied to
// the note and named on the button.
TEST_F(DialogueEdition, TheRuleButtonNamesAndAppliesTheStaffsRules)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    PorteeHdl p = Portee0();
    const char *noms[2] = {"Kick", "Snare"};
    const uint16_t hauteurs[2] = {36, 38};
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(AjouteLoi(p), k);
        Loi &l = GetLois(p)[k];
        snprintf(l.nom, sizeof l.nom, "%s", noms[k]);
        l.tete = kToutesValeursLoi;
        l.couleur = kToutesValeursLoi;
        l.hauteur = hauteurs[k];
    }
    static std::string sAvant, sApres;
    gEtapes = {
        [](DialogPtr d) {
            char texte[kTailleTexteItem];
            GetTexteItem(d, 47, texte);
            sAvant = EstItemVisible(d, 47) ? texte : "(hidden)";
            return Choisit(47);
        },
        [](DialogPtr d) {
            char texte[kTailleTexteItem];
            GetTexteItem(d, 47, texte);
            sApres = texte;
            return Choisit(1);
        },
    };
    // The pop-up: "no rule", then the two rules; the third item is "Snare".
    RepondPopups(3);
    const int result = DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0);
    RepondPopups(0);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(sAvant, "No Rule");
    EXPECT_EQ(sApres, "Snare");
    EXPECT_EQ(GetLoiElement(Portee0(), 0, &Objet(1), nullptr, (int32_t)GetTempsElement(Portee0(), 1)), 1)
        << "the note is now caught by the rule chosen";
    EXPECT_EQ(GetLoiElement(Portee0(), 0, &Objet(0), nullptr, (int32_t)GetTempsElement(Portee0(), 0)), -1);
}


namespace {

// Puts the pointer on a point of the dialog; the point in global
// coordinates.
Point PointeSur(DialogPtr d, Point pt)
{
    pt = EnGlobal(d, pt);
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(pt.h), std::to_string(pt.v)});
    return pt;
}

// The centre of the marks page's palette cell that holds a kind (the view
// not scrolled: the cells of the first rows).
Point CentreCellule(DialogPtr d, int16_t genre)
{
    int32_t c = -1;
    for (int32_t k = 0; k < GetNbMarquesPaletteNumero(kPaletteMarquesElement) && c < 0; k++)
        if (GetMarquePaletteNumero(kPaletteMarquesElement, k) == genre)
            c = k;
    EXPECT_GE(c, 0) << genre;
    Rect r;
    GetRectItem(d, 10, &r);
    const int16_t cote = (int16_t)((r.right - r.left - 16) / kColonnesPaletteMarques);
    return Point{(int16_t)(r.top + (c / kColonnesPaletteMarques) * cote + cote / 2),
                 (int16_t)(r.left + (c % kColonnesPaletteMarques) * cote + cote / 2)};
}

// A mouse-down on the marks page's palette, on the cell that holds a kind.
bool CliquePalette(DialogPtr d, int16_t genre, int clics)
{
    Point pt = CentreCellule(d, genre);
    // The list follows the pointer while the button is down: it is put there.
    pt = PointeSur(d, pt);
    for (int k = 0; k < clics; k++) {
        TeloPostPseudoEvent(mouseDown, 0, 0, TickCount(), &pt);
        TeloPostPseudoEvent(mouseUp, 0, 0, TickCount(), &pt);
    }
    return true;
}

} // namespace

// The marks page's palette is a list of the kinds: a click on a cell gives
// the selected mark that kind, a click on the empty first cell (kind 0)
// removes it, and OK brings the result to the score.
TEST_F(DialogueEdition, APaletteCellGivesTheSelectedMarkItsKindOrRemovesIt)
{
    struct Cas {
        int32_t objet;
        int16_t genre;
        std::vector<uint16_t> attendus;
    };
    for (const Cas &c : {Cas{1, 9, {9}}, Cas{2, 0, {}}}) {
        ASSERT_NO_FATAL_FAILURE(MarqueSur(c.objet, 8));
        static int16_t sGenre;
        sGenre = c.genre;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) { return CliquePalette(d, sGenre, 1); },
            // The click is taken in a later turn of the loop.
            [](DialogPtr) {
                static int sTours = 0;
                return ++sTours % 4 == 0 && Choisit(1);
            },
        };
        ASSERT_EQ(DialoguePreviewPartition(doc, 0, c.objet, 0, kPageEditionMarques, 0, 0, 0), 1) << c.genre;
        EXPECT_EQ(gEtape, 2u);
        std::vector<uint16_t> genres;
        if (const AttributsElement *a = GetAttributsElementIndex(Portee0(), c.objet))
            for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
                genres.push_back(((const MarqueElement *)*a->marques)[k].genre);
        EXPECT_EQ(genres, c.attendus) << c.genre;
    }
}

// A picture mark (kind 106) on the marks page: its scale bar shows a mark
// without a scale at 100 % and a click on its right arrow makes it 101 %,
// placed by hand; the parameters button asks for a picture, which replaces
// the mark's object; another kind from the palette deletes the object.
// Only OK brings any of it to the score.
TEST_F(DialogueEdition, APictureMarksScalePictureAndKindReachTheScoreOnOK)
{
    PorteeHdl p = Portee0();
    const int16_t g = AjouteGraphiqueVide(p);
    ASSERT_GE(g, 0);
    const uint32_t ancien = NouvelIdGraphique(p);
    GetGraphique(p, g)->id = ancien;
    GetGraphique(p, g)->idImage = kIdImageLigne;
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, kMarqueGraphique));
    {
        MarqueElement *m = (MarqueElement *)*GetAttributsElementIndex(p, 1)->marques;
        memcpy(m->donnees, &ancien, sizeof ancien);
    }
    auto Marque = [this]() -> const MarqueElement * {
        const AttributsElement *a = GetAttributsElementIndex(Portee0(), 1);
        return a && GetNbMarquesAttributs(a) > 0 ? (const MarqueElement *)*a->marques : nullptr;
    };

    // The scale bar: its right arrow, by xdotool.
    static ChildProcess *sClic;
    static int32_t sMontre;
    static bool sVisible;
    for (const int16_t bouton : {2, 1}) {
        ChildProcess clic;
        sClic = &clic;
        static int16_t sBouton;
        sBouton = bouton;
        sMontre = -1;
        sVisible = false;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                Rect r;
                GetRectItem(d, 23, &r);
                sVisible = r.left < 16000;
                sMontre = GetValeurItem(d, 23);
                Point pt = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 6)};
                EXPECT_TRUE(LanceClicDialogue(sClic, d, pt));
                return true;
            },
            [](DialogPtr d) {
                return (sClic->Pid() < 0 || sClic->Wait(0) >= 0) && GetValeurItem(d, 23) == sMontre + 1 &&
                       Choisit(sBouton);
            },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0);
        EXPECT_EQ(gEtape, 2u) << bouton;
        EXPECT_TRUE(sVisible) << "a picture mark shows its scale";
        EXPECT_EQ(sMontre, 100) << "no scale reads as the natural size";
        ASSERT_NE(Marque(), nullptr);
        EXPECT_FLOAT_EQ(GetEchelleGraphiqueMarque(Marque()), bouton == 1 ? 1.01f : 1.0f) << bouton;
        EXPECT_EQ(Marque()->octets2[0], bouton == 1 ? 1 : 0) << "the scale places the mark by hand";
    }

    // The parameters button: a picture chosen becomes the mark's object.
    gImageChoisie = true;
    gImagesDemandees = 0;
    for (const int16_t bouton : {2, 1}) {
        static int16_t sBouton;
        sBouton = bouton;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr) { return Choisit(21); },
            [](DialogPtr) { return Choisit(sBouton); },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0);
        EXPECT_EQ(gEtape, 2u) << bouton;
        ASSERT_NE(Marque(), nullptr);
        const uint32_t id = GetIdGraphiqueMarque(Marque());
        if (bouton == 2) {
            EXPECT_EQ(id, ancien);
            EXPECT_NE(GetGraphiqueId(Portee0(), ancien), nullptr) << "Cancel keeps the object";
        } else {
            EXPECT_NE(id, ancien);
            EXPECT_NE(GetGraphiqueId(Portee0(), id), nullptr);
            EXPECT_EQ(GetGraphiqueId(Portee0(), ancien), nullptr) << "the old picture is deleted";
        }
    }
    EXPECT_EQ(gImagesDemandees, 2);
    gImageChoisie = false;

    // Another kind: the mark loses its object.
    const uint32_t objet = GetIdGraphiqueMarque(Marque());
    const int16_t nbGraphiques = GetNbGraphiques(Portee0());
    gEtape = 0;
    gTours = 0;
    gEtapes = {
        [](DialogPtr d) { return CliquePalette(d, 8, 1); },
        [](DialogPtr) {
            static int sTours = 0;
            return ++sTours % 4 == 0 && Choisit(1);
        },
    };
    DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0);
    EXPECT_EQ(gEtape, 2u);
    ASSERT_NE(Marque(), nullptr);
    EXPECT_EQ(Marque()->genre, 8);
    EXPECT_EQ(GetGraphiqueId(Portee0(), objet), nullptr);
    EXPECT_EQ(GetNbGraphiques(Portee0()), nbGraphiques - 1);
    EXPECT_EQ(gImagesDemandees, 2) << "a mark that stops being a picture asks for none";
}

// The arc page's slider of the block's seventh field takes its range from
// the slider description 161 (1 to 40); a click towards its right end
// raises the field, and only OK brings it to the score.
TEST_F(DialogueEdition, TheArcsSeventhFieldSliderReachesTheBlockOnOK)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    a.coulee.debut.numero = 1;
    a.coulee.fin.numero = 2;
    a.coulee.valeur = 5;
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));
    static ChildProcess *sClic;
    static int32_t sMontre, sMin, sMax;
    for (const int16_t bouton : {2, 1}) {
        ChildProcess clic;
        sClic = &clic;
        static int16_t sBouton;
        sBouton = bouton;
        sMontre = sMin = sMax = -1;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                sMontre = GetValeurItem(d, 33);
                sMin = GetMinimumControle(d, 33);
                sMax = GetMaximumControle(d, 33);
                Rect r;
                GetRectItem(d, 33, &r);
                Point pt = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 4)};
                EXPECT_TRUE(LanceClicDialogue(sClic, d, pt));
                return true;
            },
            [](DialogPtr d) {
                return (sClic->Pid() < 0 || sClic->Wait(0) >= 0) && GetValeurItem(d, 33) > sMontre &&
                       Choisit(sBouton);
            },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionArc, 0xFFFF, 0, 0);
        EXPECT_EQ(gEtape, 2u) << bouton;
        EXPECT_EQ(sMontre, 5) << "the slider shows the stored field";
        EXPECT_EQ(sMin, 1);
        EXPECT_EQ(sMax, 40);
        const uint16_t v = GetAttributsElementIndex(Portee0(), 1)->coulee.valeur;
        if (bouton == 2)
            EXPECT_EQ(v, 5);
        else
            EXPECT_GT(v, 5);
        EXPECT_LE(v, 40);
    }
}

// The general page's sliders and numbers follow each other: a click on
// the velocity's slider right of its thumb raises the value, the thumb is
// drawn where the value stands and the number beside it follows; a scale
// typed into its field moves the scale's slider. OK brings both to the
// note, Cancel keeps the note as it was.
TEST_F(DialogueEdition, TheGeneralPagesSlidersAndNumbersFollowEachOther)
{
    Objet(1).velocite = 40;
    Objet(1).octet5 = 100;
    static ChildProcess *sClic;
    static int32_t sAvant, sApres, sChamp, sEchelle;
    static double sPouceAvant, sPouceApres;
    static const auto Fini = [] { return sClic->Pid() < 0 || sClic->Wait(0) >= 0; };
    // The middle of the thumb across the velocity's slider, as a share of
    // the slider's width: the light gap the thumb makes in the dark bar on
    // the item's middle row; -1 before it is drawn.
    static const auto Pouce = [](DialogPtr d) {
        Rect r;
        GetRectItem(d, 51, &r);
        const int y = (r.top + r.bottom) / 2;
        int premier = -1, dernier = -1;
        for (int x = r.left; x < r.right; x++) {
            const Rgb c = Ecran(d, x, y);
            if (c.r + c.g + c.b < 100) {
                if (premier < 0)
                    premier = x;
                dernier = x;
            }
        }
        int debut = -1, meilleur = 0, centre = -1;
        for (int x = premier; premier >= 0 && x <= dernier + 1; x++) {
            const Rgb c = Ecran(d, x, y);
            const bool sombre = x <= dernier && c.r + c.g + c.b < 100;
            if (!sombre && debut < 0)
                debut = x;
            if (sombre && debut >= 0) {
                if (x - debut > meilleur) {
                    meilleur = x - debut;
                    centre = (debut + x - 1) / 2;
                }
                debut = -1;
            }
        }
        return centre < 0 ? -1.0 : (centre - r.left) / (double)(r.right - r.left);
    };
    for (const int16_t bouton : {2, 1}) {
        ChildProcess clic;
        sClic = &clic;
        static int16_t sBouton;
        sBouton = bouton;
        sAvant = sApres = sChamp = sEchelle = -1;
        sPouceAvant = sPouceApres = -1;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                sPouceAvant = Pouce(d);
                if (sPouceAvant < 0)
                    return false;
                sAvant = GetValeurItem(d, 51);
                sEchelle = GetValeurItem(d, 54);
                Rect r;
                GetRectItem(d, 51, &r);
                EXPECT_TRUE(LanceClicDialogue(sClic, d, {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 4)}));
                return true;
            },
            [](DialogPtr d) {
                if (!Fini() || GetValeurItem(d, 51) <= sAvant)
                    return false;
                sApres = GetValeurItem(d, 51);
                char texte[64];
                GetTexteItem(d, 11, texte);
                sChamp = atoi(texte);
                sPouceApres = Pouce(d);
                // The scale typed by hand into its emptied field.
                SetTexteItem(d, 40, "");
                Rect r;
                GetRectItem(d, 40, &r);
                const Point pt = EnGlobal(d, {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)});
                EXPECT_TRUE(sClic->Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                                     std::to_string(pt.h), std::to_string(pt.v), "click", "1",
                                                     "type", "--delay", "60", "30"}));
                return true;
            },
            [](DialogPtr d) { return Fini() && GetValeurItem(d, 54) == 30 && Choisit(sBouton); },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0);
        EXPECT_EQ(gEtape, 3u) << bouton;
        EXPECT_EQ(sAvant, 40) << "the velocity's slider shows the stored velocity";
        EXPECT_EQ(sEchelle, 100) << "the scale's slider shows the stored scale";
        EXPECT_GT(sApres, 40);
        EXPECT_EQ(sChamp, sApres) << "the number follows the slider";
        EXPECT_NEAR(sPouceAvant, 40 / 127.0, 0.12) << "the thumb stands at the value";
        EXPECT_NEAR(sPouceApres, sApres / 127.0, 0.12);
        EXPECT_GT(sPouceApres, sPouceAvant);
        if (bouton == 2) {
            EXPECT_EQ(Objet(1).velocite, 40);
            EXPECT_EQ(Objet(1).octet5, 100);
        } else {
            EXPECT_EQ(Objet(1).velocite, sApres);
            EXPECT_EQ(Objet(1).octet5, 30);
        }
        EXPECT_EQ(Objet(0).velocite, Objet(2).velocite) << "the other notes keep theirs";
    }
}

// The marks page's placement icon shows where a mark of that placement
// stands (its red dot above the head for "above the note") and a click
// takes the next placement of the cycle, "below the note", its dot now
// under the head; OK gives the mark that placement.
TEST_F(DialogueEdition, ThePlacementIconShowsThePlacementAndAClickTakesTheNext)
{
    // The installation's pictograms, as the program loads them at start.
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, 8));
    ((MarqueElement *)*GetAttributsElementIndex(Portee0(), 1)->marques)->placement = 0;
    static int sHautAvant, sBasAvant, sHautApres, sBasApres;
    sHautAvant = sBasAvant = sHautApres = sBasApres = 0;
    // Red pixels in the top and bottom thirds of the icon.
    static const auto Rouges = [](DialogPtr d, int *haut, int *bas) {
        Rect r;
        GetRectItem(d, 24, &r);
        *haut = *bas = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                if (Rouge(Ecran(d, x, y))) {
                    *haut += y < r.top + (r.bottom - r.top) / 3;
                    *bas += y >= r.bottom - (r.bottom - r.top) / 3;
                }
        return *haut + *bas > 0;
    };
    gEtapes = {
        [](DialogPtr d) { return Rouges(d, &sHautAvant, &sBasAvant) && Choisit(24); },
        [](DialogPtr d) {
            static int sEssais = 0;
            // Drawn again by the next update.
            if (!Rouges(d, &sHautApres, &sBasApres) || (sBasApres == 0 && ++sEssais < 100))
                return false;
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0), 1);
    EXPECT_GT(sHautAvant, 4) << "above the note: the dot over the head";
    EXPECT_EQ(sBasAvant, 0);
    EXPECT_EQ(sHautApres, 0);
    EXPECT_GT(sBasApres, 4) << "below the note: the dot under the head";
    EXPECT_EQ(((const MarqueElement *)*GetAttributsElementIndex(Portee0(), 1)->marques)->placement, 64);
}

// Three clicks on the right arrow of a bar: the offsets page's first bar
// moves the note's dots three steps right, the arc page's bar raises the
// arc's curvature by three hundredths, the marks page's first bar moves the
// mark three steps right. OK brings that to the score, Cancel
// keeps the score as it was; a bar shows the stored value when its page
// opens.
TEST_F(DialogueEdition, ThreeClicksOnABarsArrowReachTheScoreOnOK)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    a.coulee.debut.numero = 1;
    a.coulee.fin.numero = 2;
    a.coulee.trait = 40;
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));
    Objet(1).octets4[0] = (uint8_t)(int8_t)-5;
    {
        AttributsElement *r = GetAttributsSlot(p, Objet(1).attributs);
        ASSERT_GE(AjouteMarqueVide(r, 8), 0);
        ((MarqueElement *)*r->marques)->octetA = (uint8_t)(int8_t)-4;
    }

    struct Cas {
        int16_t page, barre;
        int32_t avant;
        std::function<int32_t()> valeur;
    };
    const std::vector<Cas> cas = {
        {kPageEditionDecalages, 12, -5, [this] { return (int32_t)(int8_t)Objet(1).octets4[0]; }},
        {kPageEditionArc, 32, 40, [this] { return (int32_t)GetAttributsElementIndex(Portee0(), 1)->coulee.trait; }},
        // The marks page's horizontal offset of the note's mark.
        {kPageEditionMarques, 17, -4,
         [this] { return (int32_t)(int8_t)((const MarqueElement *)*GetAttributsElementIndex(Portee0(), 1)->marques)->octetA; }},
    };
    static ChildProcess *sClics;
    static int16_t sBarre, sBouton;
    static int32_t sMontre;
    static int sFaits;
    // Whether the last xdotool has ended; a reaped child is not asked again.
    static const auto ClicsFinis = [] { return sClics->Pid() < 0 || sClics->Wait(0) >= 0; };
    // One click on the bar's right arrow, once the previous one has shown:
    // a loaded machine may run three quick clicks together.
    static const auto clique = [](DialogPtr d) -> bool {
        if (!ClicsFinis() || (sFaits > 0 && GetValeurItem(d, sBarre) != sMontre + sFaits))
            return false;
        Rect r;
        GetRectItem(d, sBarre, &r);
        Point pt = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 6)};
        EXPECT_TRUE(LanceClicDialogue(sClics, d, pt));
        sFaits++;
        return true;
    };
    for (const Cas &c : cas)
        for (const int16_t bouton : {2, 1}) {
            ChildProcess clics;
            sClics = &clics;
            sBarre = c.barre;
            sBouton = bouton;
            sMontre = 9999;
            sFaits = 0;
            gEtape = 0;
            gTours = 0;
            gEtapes = {
                [](DialogPtr d) {
                    sMontre = GetValeurItem(d, sBarre);
                    return clique(d);
                },
                clique,
                clique,
                [](DialogPtr d) {
                    return ClicsFinis() && GetValeurItem(d, sBarre) == sMontre + 3 && Choisit(sBouton);
                },
            };
            DialoguePreviewPartition(doc, 0, 1, 0, c.page, 0xFFFF, 0, 0);
            EXPECT_EQ(gEtape, 4u) << c.barre;
            EXPECT_EQ(sMontre, c.avant) << c.barre << " the bar shows the stored value";
            EXPECT_EQ(c.valeur(), bouton == 1 ? c.avant + 3 : c.avant) << c.barre << " button " << bouton;
        }
}

// A grace-note row pressed and dragged two rows down takes its grace note
// there, the ones between moving up; OK brings the new order to the score.
TEST_F(DialogueEdition, AGraceNoteRowDraggedDownMovesThatGraceNote)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    for (int k = 0; k < 3; k++)
        ASSERT_GE(AjouteAppogiatureAttributs(&a, 0, (int8_t)-(k + 1), 2), 0);
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));

    static ChildProcess *sGlisse;
    ChildProcess glisse;
    sGlisse = &glisse;
    gEtapes = {
        [](DialogPtr d) {
            // Rows are 16 pixels high under the list's top edge.
            Rect r;
            GetRectItem(d, 9, &r);
            Point de = {(int16_t)(r.top + 1 + 8), (int16_t)(r.left + 20)};
            Point vers = {(int16_t)(r.top + 1 + 2 * 16 + 8), de.h};
            de = EnGlobal(d, de);
            vers = EnGlobal(d, vers);
            const std::string w = std::to_string(MainWindowId());
            EXPECT_TRUE(sGlisse->Start("xdotool", {"xdotool", "mousemove", "--window", w, std::to_string(de.h),
                                                   std::to_string(de.v), "mousedown", "1", "sleep", "0.3",
                                                   "mousemove", "--window", w, std::to_string(vers.h),
                                                   std::to_string(vers.v), "sleep", "0.3", "mouseup", "1"}));
            return true;
        },
        [](DialogPtr) {
            static int sTours = 0;
            return ++sTours > 10 && sGlisse->Wait(0) == 0 && Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionAppogiatures, 0, 0, 0), 1);
    EXPECT_EQ(gEtape, 2u);
    const AttributsElement *r = GetAttributsElementIndex(Portee0(), 1);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(GetNbAppogiatures(r), 3);
    std::vector<int> ordre;
    for (int k = 0; k < 3; k++)
        ordre.push_back((int8_t)r->chiffres[k].numero);
    EXPECT_EQ(ordre, (std::vector<int>{-2, -3, -1}));
}

// The beam page's end inset and its two flags reach the beam block on OK;
// an inset out of -20..100 refuses OK with its field selected.
TEST_F(DialogueEdition, TheBeamsEndInsetAndFlagsReachTheBlock)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    a.ligature.debut.numero = 1;
    a.ligature.fin.numero = 2;
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));

    static bool sRefuse, sSelection;
    sRefuse = sSelection = false;
    gEtapes = {
        [](DialogPtr d) {
            SetTexteItem(d, 22, "150");
            return Choisit(1);
        },
        [](DialogPtr d) {
            sRefuse = true;
            sSelection = GetDialogKeyboardFocusItem(d) == 22;
            SetTexteItem(d, 22, "-12");
            return Choisit(23);
        },
        [](DialogPtr) { return Choisit(1); },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionLigature, 0xFFFF, 0, 0), 1);
    EXPECT_TRUE(sRefuse) << "an inset of 150 refuses OK";
    EXPECT_TRUE(sSelection);
    const AttributsElement *r = GetAttributsElementIndex(Portee0(), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ligature.retrait, -12);
    EXPECT_EQ(r->ligature.exterieur, 1);
    EXPECT_EQ(r->ligature.finNolet, 0);
}

// What lies under the pointer: over the preview the picking cursor (32),
// elsewhere the plain one (40); over a palette cell the kind's name.
TEST_F(DialogueEdition, ThePointerOverThePreviewOrAPaletteCellSaysWhatIsThere)
{
    static uint16_t sSurApercu, sAilleurs;
    static std::string sNom;
    sSurApercu = sAilleurs = 0;
    gEtapes = {
        [](DialogPtr d) {
            Rect r;
            GetRectItem(d, 6, &r);
            PointeSur(d, Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)});
            return true;
        },
        [](DialogPtr d) {
            static int sEssais = 0;
            if (GetCurseurCourant() != 32 && ++sEssais < 100)
                return false;
            sSurApercu = GetCurseurCourant();
            PointeSur(d, CentreCellule(d, 9));
            return true;
        },
        [](DialogPtr d) {
            static int sEssais = 0;
            char t[256];
            GetTexteItem(d, 11, t);
            // The name of the mark under the preview may still show until
            // the pointer has left it: wait for the plain cursor too.
            if ((!t[0] || GetCurseurCourant() == 32) && ++sEssais < 100)
                return false;
            sNom = t;
            sAilleurs = GetCurseurCourant();
            return Choisit(2);
        },
    };
    DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0);
    EXPECT_EQ(sSurApercu, 32);
    EXPECT_EQ(sAilleurs, 40);
    const char *attendu = GetIndChaineUTF(1003, 10);
    ASSERT_NE(attendu, nullptr);
    EXPECT_STRNE(attendu, "");
    EXPECT_EQ(sNom, attendu);
}

// While the temporary score plays, a box ticked on the general page
// reaches that score at once (what is heard follows the page); stopped, it
// waits for the page to be left. Cancel leaves the document as it was.
TEST_F(DialogueEdition, WhileTheTemporaryScorePlaysAClickReachesItAtOnce)
{
    // Playback into a recording driver.
    DriverJournal journal(1 << 16);
    for (const bool joue : {true, false}) {
        static bool sJoue;
        static int sLieAvant, sLieApres;
        sJoue = joue;
        sLieAvant = sLieApres = -1;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr) {
                if (sJoue && !JoueDocument(gEditeurMarques.document))
                    ADD_FAILURE() << "the temporary score does not play";
                sLieAvant = ((const EltPortee *)*(*gEditeurMarques.portee)->elements)[1].drapeaux & 0x02;
                return Choisit(30);
            },
            [](DialogPtr) {
                sLieApres = ((const EltPortee *)*(*gEditeurMarques.portee)->elements)[1].drapeaux & 0x02;
                StopLecture(true, false);
                return Choisit(2);
            },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0);
        EXPECT_EQ(gEtape, 2u);
        EXPECT_EQ(sLieAvant, 0) << joue;
        EXPECT_EQ(sLieApres, joue ? 2 : 0) << joue;
        EXPECT_EQ(Objet(1).drapeaux & 0x02, 0) << "Cancel keeps the document";
    }
}

// Option+Right on the marks page moves the editor to the next note, whose
// marks the list then shows (two marks and the "+" row), while the
// temporary score plays as well as when it is stopped.
TEST_F(DialogueEdition, OptionRightOnTheMarksPageShowsTheNextObjectsMarks)
{
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, 8));
    {
        PorteeHdl p = Portee0();
        AttributsElement a;
        InitAttributsElement(p, &a);
        ASSERT_GE(AjouteMarqueVide(&a, 9), 0);
        ASSERT_GE(AjouteMarqueVide(&a, 43), 0);
        RecalculeFamillesMarques(&a);
        DonneAttributs(2, a);
        LibereMarquesAttributs(&a);
    }
    DriverJournal journal(1 << 16);
    // Ink in row k of the marks list.
    static const auto Encre = [](DialogPtr d, int k) {
        Rect r;
        GetRectItem(d, 9, &r);
        int n = 0;
        for (int y = r.top + 16 * k + 2; y < r.top + 16 * k + 14; y++)
            for (int x = r.left + 2; x < r.right - 18; x++) {
                const Rgb c = Ecran(d, x, y);
                n += c.r + c.g + c.b < 300;
            }
        return n;
    };
    for (const bool joue : {true, false}) {
        static bool sJoue;
        static int sAvant, sApres;
        static int32_t sObjet;
        sJoue = joue;
        sAvant = sApres = -1;
        sObjet = -1;
        gEtape = 0;
        gTours = 0;
        gEtapes = {
            [](DialogPtr d) {
                if (sJoue && !JoueDocument(gEditeurMarques.document))
                    ADD_FAILURE() << "the temporary score does not play";
                sAvant = Encre(d, 2);
                LanceXdotool({"key", "--window", std::to_string(MainWindowId()), "alt+Right"});
                return true;
            },
            [](DialogPtr d) {
                static int sTours = 0;
                if (gEditeurMarques.indexElement != 2 || ++sTours % 6 != 0)
                    return false;
                sObjet = gEditeurMarques.indexElement;
                sApres = Encre(d, 2);
                StopLecture(true, false);
                return Choisit(2);
            },
        };
        DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0xFFFF, 0, 0);
        EXPECT_EQ(gEtape, 2u) << joue;
        EXPECT_EQ(sObjet, 2) << joue;
        EXPECT_EQ(sAvant, 0) << joue << " one mark: the third row is empty";
        EXPECT_GT(sApres, 5) << joue << " two marks: the third row holds the \"+\"";
    }
}

// The arc page: an apex position beyond 10000 refuses OK with its field
// selected; start offsets typed 150 and -200 are taken, held to a signed
// byte (127 and -128); a hit on the page makes the block the style of the
// next arcs, and OK brings it to the score.
TEST_F(DialogueEdition, TheArcPageRefusesAnOutOfRangeFieldAndHoldsOffsetsToAByte)
{
    PorteeHdl p = Portee0();
    AttributsElement a;
    InitAttributsElement(p, &a);
    a.coulee.debut.numero = 1;
    a.coulee.fin.numero = 2;
    a.coulee.positionSommet = 500;
    ASSERT_NO_FATAL_FAILURE(DonneAttributs(1, a));
    // The default style is kept once a link of the session has taken it.
    AppliqueStyleLiaisonDefaut(p, 1, 0);
    static int16_t sFocus;
    static LiaisonCoulee sDefaut;
    sFocus = -1;
    memset(&sDefaut, 0, sizeof sDefaut);
    gEtape = 0;
    gTours = 0;
    gEtapes = {
        [](DialogPtr d) {
            SetTexteItem(d, 14, "150");
            SetTexteItem(d, 16, "-200");
            SetTexteItem(d, 18, "20000");
            return Choisit(1);
        },
        // Still open: the refused field holds the focus.
        [](DialogPtr d) {
            sFocus = GetDialogKeyboardFocusItem(d);
            SetTexteItem(d, 18, "600");
            return Choisit(10); // the "Arc" type
        },
        [](DialogPtr) {
            GetStyleLiaisonDefaut(&sDefaut);
            return Choisit(1);
        },
    };
    ASSERT_EQ(DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionArc, 0xFFFF, 0, 0), 1);
    EXPECT_EQ(gEtape, 3u);
    EXPECT_EQ(sFocus, 18) << "the refused field is selected";
    EXPECT_EQ(sDefaut.dxDebut, 127);
    EXPECT_EQ(sDefaut.dyDebut, -128);
    EXPECT_EQ(sDefaut.positionSommet, 600);
    EXPECT_EQ(sDefaut.type, 1u);
    const LiaisonCoulee &c = GetAttributsElementIndex(Portee0(), 1)->coulee;
    EXPECT_EQ(c.dxDebut, 127);
    EXPECT_EQ(c.dyDebut, -128);
    EXPECT_EQ(c.positionSommet, 600);
    EXPECT_EQ(c.type, 1u);
}

// A double click on a microtonal sign of the palette reports that it
// cannot be edited there, instead of opening a parameter dialog.
TEST_F(DialogueEdition, ADoubleClickOnAMicrotonalSignReportsThatItCannotBeEdited)
{
    ASSERT_NO_FATAL_FAILURE(MarqueSur(1, 8));
    const Boolean avant = SetAlertesAutomatiques(true);
    static std::string sRapport;
    sRapport.clear();
    gEtape = 0;
    gTours = 0;
    gEtapes = {
        // A double click of the X server (the click count comes from it).
        [](DialogPtr d) {
            const Point pt = PointeSur(d, CentreCellule(d, 1353));
            LanceXdotool({"mousemove", std::to_string(pt.h), std::to_string(pt.v), "click", "--repeat", "2",
                          "--delay", "60", "1"});
            return true;
        },
        [](DialogPtr) {
            static int sTours = 0;
            if (++sTours % 6 != 0)
                return false;
            if (const char *r = GetDernierRapportErreur())
                sRapport = r;
            return Choisit(2);
        },
    };
    DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionMarques, 0, 0, 0);
    SetAlertesAutomatiques(avant);
    EXPECT_EQ(gEtape, 2u);
    EXPECT_EQ(sRapport, "Editing microtonal ornement is not allowed");
}

// The navigation bar under the preview: a click on its right arrow takes
// the editor to the next note, one on its left arrow back; at the first
// note the left arrow leaves it there.
TEST_F(DialogueEdition, TheNavigationBarsArrowsStepThroughTheNotes)
{
    static ChildProcess *sClic;
    static std::vector<int32_t> sVus;
    sVus.clear();
    // A click on one end of the bar, once the previous one has ended.
    static const auto Clique = [](DialogPtr d, bool droite) {
        Rect r;
        GetRectItem(d, 7, &r);
        Point pt = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(droite ? r.right - 6 : r.left + 6)};
        EXPECT_TRUE(LanceClicDialogue(sClic, d, pt));
    };
    static const auto Fini = [] { return sClic->Pid() < 0 || sClic->Wait(0) >= 0; };
    ChildProcess clic;
    sClic = &clic;
    static const bool kDroites[4] = {true, false, false, false};
    static int sClics;
    sClics = 0;
    gEtape = 0;
    gTours = 0;
    gPatienceEtapes = 2000;
    // Each step: wait for the last click, note where the editor is, click.
    const auto etape = [](DialogPtr d) {
        if (!Fini())
            return false;
        static int sTours = 0;
        if (sClics > 0 && ++sTours % 8 != 0)
            return false;
        sVus.push_back(gEditeurMarques.indexElement);
        EXPECT_EQ(GetValeurItem(d, 7), gEditeurMarques.indexElement) << "the bar follows the object";
        if (sClics == 4)
            return Choisit(2);
        Clique(d, kDroites[sClics++]);
        return true;
    };
    gEtapes = {etape, etape, etape, etape, etape};
    DialoguePreviewPartition(doc, 0, 1, 0, kPageEditionGeneral, 0xFFFF, 0, 0);
    EXPECT_EQ(gEtape, 5u);
    EXPECT_EQ(sVus, (std::vector<int32_t>{1, 2, 1, 0, 0}));
}

}  // namespace bre_editeur_element_dialogue_test
