// The click dispatcher of score windows: the part kinds a click gets on the
// staff headers and staves, the frame every tool runs in, the selections
// that several clicks make, and a click of the eraser on a shown window.
#include "BreClicPartition.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDiagramme.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BrePaletteDivers.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreDocumentNatif.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreMain.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePlayKit.h"
#include "BreSelectionElements.h"
#include "BreTablature.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreConstructionAccords.h"
#include "ClickCount.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "ClicPartitionTestSupport.h"
#include "BreHitPortee.h"
#include "ModesPane.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PopupTestSupport.h"
#include "PositionsElements.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGESuivi.h"
#include "SourisXvfbTestSupport.h"
#include "TablaturePortee.h"
#include "TempsElements.h"
#include "TestSupport.h"
#include "TypesPortees.h"
#include "VuePageTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_clic_partition_test {

namespace {

// The keys and modifiers the tests hold down.
uint8_t sTouches[16];
uint16_t sModifiers;
void LitTouches(KeyMap touches) { memcpy(touches, sTouches, sizeof sTouches); }
uint16_t LitModifiers(void) { return sModifiers; }
void Tient(int16_t touche, uint16_t modifiers = 0)
{
    memset(sTouches, 0, sizeof sTouches);
    if (touche >= 0)
        sTouches[(touche / 32) * 4 + 3 - (touche % 32) / 8] |= (uint8_t)(1 << (touche % 8));
    sModifiers = modifiers;
}

// n mouse-downs at one place within the double-click time: the click
// count the dispatcher reads is then n. Each series starts well after the
// last, so that it counts from one again.
uint32_t Clics(Point p, int n)
{
    static uint32_t sTemps = 1000;
    sTemps += 1000;
    const uint32_t t = sTemps;
    for (int i = 0; i < n; i++) {
        EventRecord e = {};
        e.what = mouseDown;
        e.when = t;
        e.where = p;
        TeloCompteClics(&e);
    }
    return t;
}

// One click whose button is already up: the dispatcher sees it released,
// not held.
void ClicRelache(Point p)
{
    EventRecord e = {};
    e.what = mouseUp;
    e.when = Clics(p, 1);
    e.where = p;
    TeloCompteClics(&e);
}

const uint32_t kNoire = 40320;
const int32_t kMesure = 4 * (int32_t)kNoire; // a 4/4 bar

// Two standard staves: staff 0 over window heights 100..140, staff 1 over
// 160..200; the header column is 12 pixels wide from the content's left,
// the staff names the next 60.
struct Dispatch : ::testing::Test {
    DocumentClicPartition d{4, 2};
    void SetUp() override
    {
        Tient(-1);
        SourcesClavier s = {LitTouches, LitModifiers, nullptr};
        SetSourcesClavier(&s);
        d.doc->rectContenu = LongRect{0, 800, 0, 600};
        (*d.partition)->largeurEnteteGauche = 60;
        for (int16_t k = 0; k < 2; k++)
            (*d.Portee(k))->NiveauControles = 3;
    }
    void TearDown() override
    {
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
        Prefs.IsIconeZoomPortee = 0;
    }
    uint32_t Genre(int16_t mode, Point p)
    {
        SetOutilEdite(mode);
        ResultatClic r;
        EXPECT_EQ(TesteClicPartition(d.doc, p, &r), d.doc);
        return r.genre;
    }
    Point SurPortee(int16_t k, uint32_t t) const
    {
        return Point{(int16_t)(120 + 60 * k), (int16_t)GetXTempsFenetreNormale(d.doc, t)};
    }
    const LongRect &Selection() const { return (*d.partition)->selection; }
};

TEST_F(Dispatch, HeaderRowsHandleAndModesGiveTheirKinds)
{
    (*d.Portee(1))->type = kPorteeBatterie;
    const struct {
        int16_t mode, touche;
        Point point;
        uint32_t genre;
    } cas[] = {
        {kModeModifie, -1, {105, 2}, 116},                   // top + 5: row 0
        {kModeModifie, -1, {113, 2}, 117},                   // top + 13: row 1
        {kModeModifie, -1, {165, 2}, 117},                   // a drum staff has no row 0
        {kModeModifie, -1, {138, 2}, 91},                    // the last 2 pixels: the height handle
        {kModeModifie, -1, {139, 2}, 91},
        {kModeModifie, -1, {137, 2}, 119},
        {kModeSelection, -1, {120, 400}, 17},                // an empty time on a staff
        {kModeZoom, -1, {120, 400}, 11},
        {kModeZoom, kToucheMajuscule, {120, 400}, 12},
        {kModeZoom, kToucheOption, {120, 400}, 13},
        {kModeZoom, kToucheCommande, {120, 400}, 14},
        {kModeCourbe18, -1, {120, 400}, 29},                 // the time tool on the staff itself
    };
    for (const auto &c : cas) {
        Tient(c.touche, c.touche == kToucheMajuscule ? kModifMajuscule
                        : c.touche == kToucheOption  ? kModifOption
                        : c.touche == kToucheCommande ? kModifCommande
                                                      : 0);
        EXPECT_EQ(Genre(c.mode, c.point), c.genre) << "mode " << c.mode << " at " << c.point.v << "," << c.point.h;
    }
    // Shift and Command turn the edit tool into the zoom for the click; the
    // palette's own tool is not the zoom, which gives kind 13.
    Tient(kToucheCommande, kModifMajuscule | kModifCommande);
    EXPECT_EQ(Genre(kModeModifie, Point{120, 400}), 13u);
    Tient(-1);
    Prefs.IsIconeZoomPortee = 1;
    EXPECT_EQ(Genre(kModeModifie, Point{113, 2}), 116u) << "rows of 24 with the large interface text";
}

// An element probe that answers only to an unshifted click: with Shift
// held the staves are asked a second time as if it were up, so the element
// is still found, and the editing Shift state is Shift again afterwards.
int16_t SondeSansShift(SDoc *, PorteeHdl, ResultatClic *r)
{
    if (GetEtatShift())
        return 0;
    r->element = 0;
    return 1;
}

TEST_F(Dispatch, AShiftedClickFindsWhatOnlyAnUnshiftedOneFinds)
{
    AjouteElements(d.Portee(0), {{67, kNoire, 0}});
    SetSondeClic(kSondeElementDessine, SondeSansShift);
    const Point p = SurPortee(0, kMesure);
    EXPECT_EQ(Genre(kModeModifie, p), 66u);
    Tient(kToucheMajuscule, kModifMajuscule);
    ASSERT_TRUE(GetEtatShift());
    SetOutilEdite(kModeModifie);
    ResultatClic r;
    TesteClicPartition(d.doc, p, &r);
    EXPECT_EQ(r.genre, 66u);
    EXPECT_EQ(r.element, 0);
    EXPECT_EQ(r.portee, d.Portee(0));
    EXPECT_TRUE(GetEtatShift()) << "the Shift state is given back";
    SetSondeClic(kSondeElementDessine, nullptr);
    // Nothing found either way: the shifted answer stays, on the staff
    // under the point.
    TesteClicPartition(d.doc, SurPortee(1, kMesure), &r);
    EXPECT_EQ(r.genre, 9u);
    EXPECT_EQ(r.portee, d.Portee(1));
    Tient(-1);
}

// The eraser on a staff's name deletes the staff, in an undo unit that
// gives it back.
TEST_F(Dispatch, TheEraserOnAStaffNameDeletesTheStaffAndUndoBringsItBack)
{
    AjouteElements(d.Portee(1), {{64, kNoire, 0}, {65, kNoire, 0}});
    PorteeHdl premiere = d.Portee(0);
    const Point nom = {180, (int16_t)(GetLargeurRegle() + 30)};
    ASSERT_EQ(Genre(kModeEfface, nom), 92u);
    ClicObjetPartition(d.doc, nom);
    ASSERT_EQ((*d.partition)->nbPortees, 1);
    EXPECT_EQ(d.Portee(0), premiere) << "the other staff stays";
    AnnuleDerniereAction(d.doc);
    ASSERT_EQ((*d.partition)->nbPortees, 2);
    EXPECT_EQ((*d.Portee(1))->nbElements, 2) << "the staff comes back with its notes";
}

// The page-object tool in a normal view shows the pages.
TEST_F(Dispatch, ThePageObjectToolOutsideThePageViewShowsThePages)
{
    const Point dessous = {400, 400};
    ASSERT_EQ(Genre(kModeOutil148, dessous), 148u);
    ClicObjetPartition(d.doc, dessous);
    EXPECT_TRUE(FenetreEnModePage(d.doc));
    SetModePane(d.doc, kVueNormale);
}

// A folded staff keeps one button row: a click in that row beside the
// header is on the staff's background in every mode, and reaches neither
// the notes that the unfolded staff draws there nor a place for a new one,
// nor the staff below; the fold button in the header keeps its click.
TEST_F(Dispatch, AClickInAFoldedStaffsRowReachesNoneOfItsContents)
{
    AjouteElements(d.Portee(0), {{77, kNoire, 0}, {77, kNoire, 0}});
    ReinitialisePaletteDuree();
    SetDureeChoisie(kNoire);
    const Point rang = {104, (int16_t)GetXTempsFenetreNormale(d.doc, 3 * kNoire)};
    ASSERT_EQ(Genre(kModeInsertion, rang), 81u) << "unfolded, a place for a new note";
    (*d.Portee(0))->etatPliage = 1;
    SetRectFenetrePortee(d.Portee(0), 100, 12, 100 + HauteurFenetreAffichee(d.Portee(0)), 800);
    for (const int16_t mode : {kModeInsertion, kModeModifie, kModeEfface, kModeSelection}) {
        for (const Point p : {rang, Point{104, (int16_t)GetXTempsFenetreNormale(d.doc, 0)}}) {
            SetOutilEdite(mode);
            ResultatClic r;
            TesteClicPartition(d.doc, p, &r);
            EXPECT_EQ(r.genre, 9u) << "mode " << mode << " at " << p.h;
            EXPECT_EQ(r.portee, d.Portee(0)) << "mode " << mode << " at " << p.h;
            EXPECT_EQ(r.element, -1) << "mode " << mode << " at " << p.h;
        }
    }
    EXPECT_EQ(Genre(kModeModifie, Point{105, 2}), 116u) << "the fold button's row";
}

// A per-staff bar object under the point: a double click opens its
// dialog, Shift its pop-up menu, a plain click drags it.
int16_t ObjetMesureSousPoint(SDoc *, PorteeHdl, ResultatClic *r)
{
    r->element = 0;
    return 1;
}

TEST_F(Dispatch, ABarObjectTakesItsDialogOrItsMenu)
{
    AjouteElements(d.Portee(0), {{67, kNoire, 0}});
    SetSondeClic(kSondeItemMesurePortee, ObjetMesureSousPoint);
    const Point p = SurPortee(0, kMesure + kMesure / 2);
    ASSERT_EQ(Genre(kModeModifie, p), 74u);
    const int32_t clique = kMesure + kMesure / 2;
    // The dialog works on the selection: a caret at the clicked time on
    // the clicked staff. Shift offers a menu whose one item leads there.
    const struct {
        int clics;
        bool shift;
        int16_t choix;
        int popups;
        bool dialogue;
    } cas[] = {{2, false, 0, 0, true}, {1, true, 1, 1, true}, {1, true, 0, 1, false}, {1, false, 0, 0, false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.clics << " clicks" << (c.shift ? ", Shift, item " : "") << c.choix);
        (*d.partition)->selection = {0, 0, 1, 1};
        Tient(c.shift ? kToucheMajuscule : -1, c.shift ? kModifMajuscule : 0);
        ScriptePopups([](int16_t) -> int16_t { return 0; });
        if (c.choix == 1)
            ScriptePopups([](int16_t) -> int16_t { return 1; });
        ResultatClic r;
        ASSERT_EQ(TesteClicPartition(d.doc, p, &r), d.doc);
        ASSERT_NE(r.portee, nullptr);
        const int32_t vus = NbPopupsVus();
        Clics(p, c.clics);
        ClicObjetPartition(d.doc, p);
        EXPECT_EQ(NbPopupsVus(), vus + c.popups);
        if (c.popups) {
            EXPECT_EQ(NbItemsDernierPopup(), 1);
        }
        if (c.dialogue) {
            EXPECT_EQ(Selection().left, clique);
            EXPECT_EQ(Selection().top, (*r.portee)->index) << "the staff the click found";
        } else {
            EXPECT_EQ(Selection().left, 0) << "nothing moves";
            EXPECT_EQ(Selection().top, 1);
        }
    }
    ScriptePopups(nullptr);
    Tient(-1);
    SetSondeClic(kSondeItemMesurePortee, nullptr);
}

// Small notes: in mode 17 a click before a note gives it a grace note; the
// eraser on that grace note, where it is drawn, removes it and undo brings
// it back.

TEST_F(Dispatch, AGraceNoteClickedInIsErasedAndUndoBringsItBack)
{
    AjouteElements(d.Portee(0), {{67, kNoire, 0}, {69, kNoire, 0}});
    for (int32_t i = 0; i < 2; i++)
        ((EltPortee *)*(*d.Portee(0))->elements)[i].octet5 = 100; // drawn at full size, grace notes with it
    auto petites = [&]() {
        PetitesNotesAttributs bloc;
        const uint16_t slot = d.Element(0, 1).attributs;
        int n = 0;
        if (slot != 0xFFFF && GetPetitesNotesAttributs(d.Portee(0), (int16_t)slot, &bloc))
            while (n < 16 && bloc.notes[n].presente)
                n++;
        return n;
    };
    ReinitialisePaletteDuree();
    ClicPaletteDuree(nullptr, kItemDureeSpecial1);
    // In the space just before the second note.
    const Point avant = SurPortee(0, kNoire - kNoire / 8);
    ASSERT_EQ(Genre(kModePetitesNotes, avant), 77u);
    Clics(avant, 1);
    ClicObjetPartition(d.doc, avant);
    EXPECT_EQ(petites(), 1) << "the second note has a grace note";
    EXPECT_TRUE(d.doc->modifie);

    // The grace note a step above its note, drawn just left of it: the
    // eraser finds it there, and not on the note's own head nor off its
    // height.
    PetitesNotesAttributs bloc;
    const int16_t slot = (int16_t)d.Element(0, 1).attributs;
    ASSERT_TRUE(GetPetitesNotesAttributs(d.Portee(0), slot, &bloc));
    bloc.notes[0].decalageHauteur = 2;
    SetPetitesNotesAttributs(d.Portee(0), slot, &bloc);
    EltPortee grace = d.Element(0, 1);
    grace.hauteur = 71;
    uint8_t affichage = 0;
    const int16_t y = (int16_t)(*d.Portee(0))->procs.GetYNoteMiseEnPage(d.Portee(0), kNoire, 1, &grace, &affichage);
    const Point sur = {y, avant.h};
    ASSERT_NE(Genre(kModeEfface, Point{y, SurPortee(0, kNoire).h}), 80u);
    ASSERT_NE(Genre(kModeEfface, Point{(int16_t)(y + 12), avant.h}), 80u);
    ASSERT_EQ(Genre(kModeEfface, sur), 80u);
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(d.doc, sur, &r), d.doc);
    EXPECT_EQ(r.element, 1);
    EXPECT_EQ(r.detailElement, 0);
    Clics(sur, 1);
    ClicObjetPartition(d.doc, sur);
    EXPECT_EQ(petites(), 0) << "the eraser took it";
    AnnuleDerniereAction(d.doc);
    EXPECT_EQ(petites(), 1) << "undo brought it back";
    ReinitialisePaletteDuree();
}

// The eraser on a staff object removes the object there; undo puts it
// back.
int16_t ObjetPorteeSousPoint(SDoc *, PorteeHdl, ResultatClic *r)
{
    r->element = 4;
    return 1;
}

TEST_F(Dispatch, TheEraserOnAStaffObjectRemovesItAndUndoPutsItBack)
{
    // An object on the second bar line.
    AjouteElements(d.Portee(0), {{67, kNoire, 0}, {67, kNoire, 0}, {67, kNoire, 0}, {67, kNoire, 0}, {-3, 0, 0},
                                 {69, kNoire, 0}});
    auto objets = [&]() {
        int n = 0;
        for (int32_t i = 0; i < (*d.Portee(0))->nbElements; i++)
            n += d.Element(0, i).hauteur == -3;
        return n;
    };
    ASSERT_EQ(d.Element(0, 4).hauteur, -3);
    SetSondeClic(kSondeObjetPortee, ObjetPorteeSousPoint);
    const Point p = SurPortee(0, kMesure);
    ASSERT_EQ(Genre(kModeEfface, p), 84u);
    Clics(p, 1);
    ClicObjetPartition(d.doc, p);
    SetSondeClic(kSondeObjetPortee, nullptr);
    EXPECT_EQ(objets(), 0) << "the object is gone";
    EXPECT_EQ(d.Element(0, 4).hauteur, 69);
    AnnuleDerniereAction(d.doc);
    EXPECT_EQ(objets(), 1) << "undo put it back";
    EXPECT_EQ(d.Element(0, 4).hauteur, -3);
}

// The chord-name line of a staff: after its tool, an accordion tablature,
// which plays its bass buttons from the chord names, is worked out again;
// a fretted one is left as it is.
int16_t NomsAccordsSousPoint(SDoc *, PorteeHdl, ResultatClic *) { return 1; }

TEST_F(Dispatch, EditingChordNamesRefreshesAnAccordionTablatureOnly)
{
    SetSondeClic(kSondeNomsAccords, NomsAccordsSousPoint);
    const Point p = SurPortee(0, kMesure + kMesure / 2);
    ASSERT_EQ(Genre(kModeModifie, p), 26u);
    for (const int32_t famille : {(int32_t)kFamilleAccordeon, (int32_t)kFamilleFrettes}) {
        TablaturePorteeHdl t = CreeTablaturePortee(d.Portee(0), famille);
        ASSERT_NE(t, nullptr);
        (*t)->valide = 1;
        Clics(p, 1);
        ClicObjetPartition(d.doc, p);
        t = GetTablaturePortee(d.Portee(0));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((*t)->valide, famille == kFamilleAccordeon ? 0 : 1) << "family " << famille;
    }
    SetSondeClic(kSondeNomsAccords, nullptr);
}

// The frame: whatever the tool does, the follow-playback display, the
// strict-bar preference, the port and the resolution come back; the tool
// runs with the first two off on a kind-11 staff.
TEST_F(Dispatch, TheToolRunsInsideTheFrameAndEverythingComesBack)
{
    (*d.Portee(0))->type = kPorteeGraphique;
    SDoc *joueAvant = DocumentPane(gLecteur.document);
    const uint8_t enLectureAvant = gLecteur.enLecture;
    gLecteur.document = d.doc;
    gLecteur.enLecture = 1;
    SetSuiviLecture(d.doc, true);
    ASSERT_TRUE(GetSuiviLecture(d.doc));
    Prefs.EditeMesureStrict = true;
    SetResolution(300);
    GrafPtr port;
    GetPort(&port);

    // A link half made with the link tool on staff 1.
    PorteeHdl p1 = d.Portee(1);
    for (int32_t k = 0; k < 2; k++) {
        ASSERT_TRUE(InsereElementVide(p1, k));
        EltPortee e;
        InitElementPortee(p1, &e, 60, kNoire);
        ((EltPortee *)*(*p1)->elements)[k] = e;
    }
    SetOutilDivers(1);
    ClicOutilLiaison(d.doc, 0, p1, Point{0, 0}, LongPoint{0, 0}, kLienArc);
    ASSERT_NE(GetNumeroLienDebut(p1, 0, nullptr, kLienArc), 0u);

    // The diagram tool with no chord to offer places nothing.
    SetOutilEdite(kModeDiagramme);
    ClicObjetPartition(d.doc, SurPortee(0, kMesure));
    EXPECT_EQ(GetNbDiagrammes(d.Portee(0)), 0) << "nothing offered, nothing placed";
    EXPECT_EQ(GetNumeroLienDebut(p1, 0, nullptr, kLienArc), 0u) << "a half-made link is dropped";
    EXPECT_TRUE(GetSuiviLecture(d.doc));
    EXPECT_TRUE(Prefs.EditeMesureStrict);
    EXPECT_EQ(GetResolution(), 300);
    GrafPtr apres;
    GetPort(&apres);
    EXPECT_EQ(apres, port);

    // The link tool's own kinds keep the half-made link.
    ClicObjetPartition(d.doc, SurPortee(1, kMesure));
    SetOutilDivers(1);
    ClicOutilLiaison(d.doc, 0, p1, Point{0, 0}, LongPoint{0, 0}, kLienArc);
    SetOutilEdite(kModeDivers);
    ClicObjetPartition(d.doc, SurPortee(1, kMesure));
    EXPECT_NE(GetNumeroLienDebut(p1, 0, nullptr, kLienArc), 0u) << "the link tool keeps its own link";
    AnnuleLienEnCours();
    SetOutilDivers(0);

    SetSuiviLecture(d.doc, false);
    gLecteur.document = joueAvant;
    gLecteur.enLecture = enLectureAvant;
    Prefs.EditeMesureStrict = false;
}

// Several clicks on a staff select its bar, the bar shifted 2 ticks
// earlier, or the whole staff; several in the name area the whole score.
TEST_F(Dispatch, SeveralClicksSelectABarOrTheWholeStaffOrScore)
{
    const struct {
        int clics;
        int32_t debut, fin;
    } cas[] = {
        {2, kMesure, 2 * kMesure - 4},
        {3, kMesure - 2, 2 * kMesure - 2},
        {4, -2, 4 * kMesure},
        {5, -2, 4 * kMesure},
    };
    SetOutilEdite(kModeSelection);
    for (const auto &c : cas) {
        const Point p = SurPortee(1, kMesure + kMesure / 2);
        Clics(p, c.clics);
        ClicObjetPartition(d.doc, p);
        EXPECT_EQ(Selection().left, c.debut) << c.clics << " clicks";
        EXPECT_EQ(Selection().right, c.fin) << c.clics << " clicks";
        EXPECT_EQ(Selection().top, 1);
        EXPECT_EQ(Selection().bottom, 1);
    }
    SetOutilEdite(kModeModifie);
    const Point nom = {120, (int16_t)(GetLargeurRegle() + 30)};
    ASSERT_EQ(Genre(kModeModifie, nom), 94u);
    Clics(nom, 2);
    ClicObjetPartition(d.doc, nom);
    EXPECT_EQ(Selection().left, -2);
    EXPECT_EQ(Selection().right, 4 * kMesure - 1);
    EXPECT_EQ(Selection().top, 0);
    EXPECT_EQ(Selection().bottom, 1);
}

// Page view: a point beside every system reaches a staff only through the
// nearest-staff search, which never yields the time tools' kinds.
class DispatchPage : public VuePage {
protected:
    void TearDown() override
    {
        SetOutilEdite(kModeInsertion);
        VuePage::TearDown();
    }
};

// A page object: the edit tool selects it, the eraser takes it off the
// score. Beside the pages, Shift pops the background's menu up; on a page
// it does not.
TEST_F(DispatchPage, PageObjectsTakeTheirToolAndThePagesKeepTheirClicks)
{
    DeuxPages();
    const int32_t i = AjouteObjetPage(doc, 3);
    ASSERT_GE(i, 0);
    ElementPageMep e;
    memset(&e, 0, sizeof e);
    e.genre = kElementObjetPage;
    SetIndexObjetItem(&e, i);
    e.rectLayout = Rect{200, 300, 260, 400};
    ASSERT_GE(AjouteElementPage(partition, 0, &e, 0, false), 0);
    Place();
    const Rect &r = GetElementPage(Page(0), (int16_t)(GetNbElementsPage(Page(0)) - 1))->rectEcran;
    const Point objet = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    auto selectionne = [&] { return ((const ObjetPage *)*(*partition)->objetsPage)[i].selectionne; };

    SetOutilEdite(kModeModifie);
    ResultatClic resultat;
    ASSERT_EQ(TesteClicPartition(doc, objet, &resultat), doc);
    ASSERT_EQ(resultat.genre, 150u) << "a page object not selected";
    ClicObjetPartition(doc, objet);
    EXPECT_TRUE(selectionne());
    ASSERT_EQ(TesteClicPartition(doc, objet, &resultat), doc);
    EXPECT_EQ(resultat.genre, 149u) << "now selected";

    SetOutilEdite(kModeEfface);
    ASSERT_EQ(TesteClicPartition(doc, objet, &resultat), doc);
    ASSERT_EQ(resultat.genre, 151u);
    ClicObjetPartition(doc, objet);
    EXPECT_EQ(GetNbObjetsPage(partition), 0);

    SourcesClavier sources = {LitTouches, LitModifiers, nullptr};
    SetSourcesClavier(&sources);
    ScriptePopups([](int16_t) -> int16_t { return 0; });
    SetOutilEdite(kModeModifie);
    Tient(kToucheMajuscule, kModifMajuscule);
    const int32_t vus = NbPopupsVus();
    ClicObjetPartition(doc, objet);
    EXPECT_EQ(NbPopupsVus(), vus) << "on a page";
    const Point aCote = {100, (int16_t)(Page(1)->pageEcran.right + 200)};
    ASSERT_EQ(TesteClicPartition(doc, aCote, &resultat), doc);
    ASSERT_EQ(resultat.genre, 0u);
    ClicObjetPartition(doc, aCote);
    EXPECT_EQ(NbPopupsVus(), vus + 1);
    EXPECT_EQ(IdDernierPopup(), 1091);
    Tient(-1);
    ScriptePopups(nullptr);
    SetSourcesClavier(nullptr);
}

TEST_F(DispatchPage, TheNearestStaffNeverGivesATimeToolKind)
{
    DeuxPages();
    const Rect &e = Entree(0, 0, 1);
    const Point aDroite = {(int16_t)((e.top + e.bottom) / 2), (int16_t)(e.right + 40)};
    SetOutilEdite(kModeCourbe18);
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(doc, aDroite, &r), doc);
    EXPECT_EQ(r.genre, 0u);
    const Point dessus = {(int16_t)((e.top + e.bottom) / 2), (int16_t)((e.left + e.right) / 2)};
    ASSERT_EQ(TesteClicPartition(doc, dessus, &r), doc);
    EXPECT_EQ(r.genre, 29u) << "on the staff itself";
}

// The editing-time clock at a standstill: a slow run would otherwise
// count a second of editing between two saves of the same score.
uint64_t HorlogeUsageArretee() { return 1000; }

// A shown window: the eraser clicked through the event loop on the third
// of four quarters takes it out of the saved file, and undo gives the
// file's bytes back.
struct FenetreGomme : AvecHorlogeFixe<> {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        AvecHorlogeFixe<>::SetUp();
        SetHorlogeUsage(HorlogeUsageArretee);
        SetOutilEdite(kModeInsertion);
        ReinitialisePaletteDuree();
        SetDureeChoisie(kNoire);
        // The music font, so that heads have their width and can be hit.
        PrepareMusique();
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
    }
    void TearDown() override
    {
        FermeToutesFenetres();
        SetOutilEdite(kModeInsertion);
        SetHorlogeUsage(nullptr);
        AvecHorlogeFixe<>::TearDown();
    }
    PorteeHdl Portee0() const { return (*partition)->portees[0]; }
    void QuatreNoires()
    {
        for (uint32_t q = 0; q < 4; q++) {
            LongPoint position;
            ASSERT_TRUE(PointFenetreVersPositionPortee(doc, Portee0(), SurLigne(q * kNoire), &position, 0));
            ASSERT_GE(ClicNotePortee(doc, Portee0(), position, true, true, 1, false), 0);
        }
        DessineFenetrePartition(doc);
    }
    // Hands the next mouse-down to the event dispatch; false while none came.
    static bool TraiteClic()
    {
        EventRecord e;
        if (!GetNextEvent(mDownMask, &e, 0))
            return false;
        int16_t item = 0;
        Boolean fin = false;
        TraiteEvenement(&e, &item, &fin);
        return true;
    }
    // The window point of the second line of staff 0 at a time.
    Point SurLigne(uint32_t t) const
    {
        const ::Portee *p = *Portee0();
        return Point{(int16_t)(p->bornes.top + p->ligneBaseFenetre - (int32_t)p->interligneFenetre),
                     (int16_t)(GetXTempsFenetreNormale(doc, t) + 2)};
    }
    std::vector<uint32_t> TempsNotes(const char *nom) const
    {
        const std::string chemin = CheminTemporaire(nom);
        EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        std::vector<uint32_t> temps;
        if (!relu)
            return temps;
        PorteeHdl lue = (*relu->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*lue)->nbElements; i++)
            if (((const EltPortee *)*(*lue)->elements)[i].hauteur >= 0)
                temps.push_back(GetTempsElement(lue, i));
        LibereDocumentNatif(relu);
        return temps;
    }
};

TEST_F(FenetreGomme, TheEraserTakesTheClickedQuarterOutAndUndoBringsItBack)
{
    QuatreNoires();
    ASSERT_EQ(TempsNotes("quatre.zel"), (std::vector<uint32_t>{0, kNoire, 2 * kNoire, 3 * kNoire}));
    const std::string avant = CheminTemporaire("avant.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, avant.c_str(), 0, false));

    // Over the third head.
    const int32_t i = GetElementAuTemps(Portee0(), 2 * kNoire);
    ASSERT_GE(i, 0);
    Point tete;
    ASSERT_TRUE(GetPointElementFenetre(doc, Portee0(), i, false, &tete));
    SetOutilEdite(kModeEfface);
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(doc, tete, &r), doc);
    ASSERT_EQ(r.genre, 83u) << "the eraser over a head";
    FlushEvents(mDownMask | mUpMask, 0);
    const Point g = PointGlobalDocument(doc, tete);
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v),
                  "click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return TraiteClic(); }));
    // Three notes are left, the two before the erased one where they were.
    const std::vector<uint32_t> restent = TempsNotes("gomme.zel");
    ASSERT_EQ(restent.size(), 3u);
    EXPECT_EQ(restent[0], 0u);
    EXPECT_EQ(restent[1], kNoire);

    AnnuleDerniereAction(doc);
    const std::string apres = CheminTemporaire("apres.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, apres.c_str(), 0, false));
    const auto octetsAvant = OctetsDuFichier(avant), octetsApres = OctetsDuFichier(apres);
    size_t k = 0;
    while (k < octetsAvant.size() && k < octetsApres.size() && octetsAvant[k] == octetsApres[k])
        k++;
    EXPECT_TRUE(octetsAvant == octetsApres) << "undo gives the bytes back; first difference at byte " << k << " of "
                                            << octetsAvant.size() << " and " << octetsApres.size();
}

// The second quarter carries a staccato: in the edit mode its head gives
// the element and the dot gives the mark; the eraser gives the element's
// and the mark's erase kinds, and an eraser click on the dot takes the
// mark off, in an undo unit that gives it back.
TEST_F(FenetreGomme, HeadsAndMarksGiveTheirKindsAndTheEraserTakesAMarkOff)
{
    QuatreNoires();
    const int32_t i = GetElementAuTemps(Portee0(), kNoire);
    ASSERT_GE(i, 0);
    const uint16_t kStaccato = 60;
    ASSERT_GE(AjouteMarqueElement(Portee0(), i, kStaccato, 0, 0, 0, false), 0);
    DessineFenetrePartition(doc);
    Point tete;
    ASSERT_TRUE(GetPointElementFenetre(doc, Portee0(), i, false, &tete));
    auto teste = [&](int16_t mode, Point p) {
        SetOutilEdite(mode);
        ResultatClic r;
        EXPECT_EQ(TesteClicPartition(doc, p, &r), doc);
        return r;
    };
    ResultatClic r = teste(kModeModifie, tete);
    EXPECT_EQ(r.genre, 66u) << "the head in the edit mode";
    EXPECT_EQ(r.element, i);
    EXPECT_EQ(teste(kModeEfface, tete).genre, 83u) << "the head under the eraser";

    // The dot lies in the head's column, above or below it.
    Point point = {0, 0};
    bool trouve = false;
    for (int16_t dv = 2; dv < 60 && !trouve; dv++)
        for (const int16_t sens : {-1, 1})
            for (const int16_t dh : {0, 3, 6, -3}) {
                const Point p = {(int16_t)(tete.v + sens * dv), (int16_t)(tete.h + dh)};
                if (!trouve && teste(kModeModifie, p).genre == 67u) {
                    point = p;
                    trouve = true;
                }
            }
    ASSERT_TRUE(trouve) << "no point of the head's column gives the staccato";
    r = teste(kModeModifie, point);
    EXPECT_EQ(r.element, i);
    EXPECT_EQ(r.sousIndex, 0);
    r = teste(kModeEfface, point);
    EXPECT_EQ(r.genre, 68u) << "the staccato under the eraser";
    EXPECT_EQ(r.element, i);

    // A width the bar layout would not give the last bar: it stays until
    // the layout is made again.
    auto largeurDerniere = [&]() -> int32_t & {
        ExecuteMiseAJourPartition(partition, 0xFFFF);
        return ((EltMesure *)*(*partition)->tablesMesures[0])[3].largeurTotale;
    };
    const int32_t largeur = largeurDerniere();
    largeurDerniere() = largeur + 77;
    ClicObjetPartition(doc, point);
    EXPECT_EQ(CompteMarquesElement(Portee0(), i, kStaccato), 0) << "the eraser took the staccato off";
    EXPECT_EQ(largeurDerniere(), largeur + 77) << "the bars keep their layout";
    AnnuleDerniereAction(doc);
    EXPECT_EQ(CompteMarquesElement(Portee0(), i, kStaccato), 1) << "undo gives it back";

    // A staff that shows its marks in the page layout has the layout made
    // again.
    (*Portee0())->renvoisEnPage = 1;
    largeurDerniere() = largeur + 77;
    ClicObjetPartition(doc, point);
    EXPECT_EQ(CompteMarquesElement(Portee0(), i, kStaccato), 0);
    EXPECT_EQ(largeurDerniere(), largeur);
}

// A mark placed on the third bar: the eraser over it gives the bar mark's
// erase kind naming that bar, and a click takes the mark off the bar's
// record, in an undo unit that gives it back.
TEST_F(FenetreGomme, TheEraserTakesAMarkPlacedOnABarOff)
{
    QuatreNoires();
    PorteeHdl p = Portee0();
    const int16_t slot = AlloueAttributsElement(p);
    ASSERT_GE(slot, 0);
    AjouteMarqueVide(&((AttributsElement *)*(*p)->attributs)[slot], 40);
    ASSERT_GE(EcritMesurePortee(p, 2, nullptr, nullptr, 0, 0, (uint16_t)slot), 0);
    ASSERT_NE(ChercheMesurePortee(p, 2), 2) << "the record's index differs from its bar";
    DessineFenetrePartition(doc);
    // Undo puts a copy of the staff in its place: the staff is read anew.
    auto marques = [&] {
        PorteeHdl p = Portee0();
        const int16_t k = ChercheMesurePortee(p, 2);
        const uint16_t a = k < 0 ? (uint16_t)kPasDAttributs : ((const MesurePortee *)*(*p)->mesuresPortee)[k].attributs;
        return a == kPasDAttributs ? 0 : (int)GetNbMarques(((AttributsElement *)*(*p)->attributs)[a].marques);
    };
    ASSERT_EQ(marques(), 1);

    SetOutilEdite(kModeEfface);
    const ::Portee *q = *p;
    const int16_t x0 = (int16_t)GetXTempsFenetreNormale(doc, 2 * (uint32_t)kMesure);
    Point point = {0, 0};
    ResultatClic r = {};
    for (int16_t v = (int16_t)(q->bornes.top - 40); v < q->bornes.top + 120 && r.genre != 45u; v++)
        for (int16_t h = (int16_t)(x0 - 10); h < x0 + 80 && r.genre != 45u; h += 2) {
            point = {v, h};
            TesteClicPartition(doc, point, &r);
        }
    ASSERT_EQ(r.genre, 45u) << "no point near the third bar's start gives its mark";
    EXPECT_EQ(r.mesure, 2);
    EXPECT_EQ(r.sousIndex, 0);
    ClicObjetPartition(doc, point);
    EXPECT_EQ(marques(), 0) << "the eraser took the mark off";
    AnnuleDerniereAction(doc);
    EXPECT_EQ(marques(), 1) << "undo gives it back";
}

// In the edit mode a Shift-click on a note of the upper of two staves
// selects it (Shift does not move the click to another staff) and a second one
// deselects it; a Shift-click on the staff beside the notes keeps the
// selection. A plain click on the staff clears it.
TEST_F(FenetreGomme, ShiftClicksOnANoteSelectAndDeselectIt)
{
    QuatreNoires();
    SourcesClavier s = {LitTouches, LitModifiers, nullptr};
    SetSourcesClavier(&s);
    SetOutilEdite(kModeModifie);
    const int32_t i = GetElementAuTemps(Portee0(), kNoire);
    ASSERT_GE(i, 0);
    Point tete, vide = SurLigne(2 * kMesure + kNoire);
    ASSERT_TRUE(GetPointElementFenetre(doc, Portee0(), i, false, &tete));
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(doc, vide, &r), doc);
    ASSERT_EQ(r.genre, 9u) << "the staff with nothing under the point";
    auto marques = [&] {
        std::string m;
        for (int32_t k = 0; k < (*Portee0())->nbElements; k++)
            m += ElementEstMarque(Portee0(), k) ? '1' : '0';
        return m;
    };
    const std::string aucune((size_t)(*Portee0())->nbElements, '0');
    std::string seule = aucune;
    seule[(size_t)i] = '1';

    Tient(kToucheMajuscule, kModifMajuscule);
    const struct {
        Point point;
        bool shift;
        std::string attendu;
        uint8_t drapeau;
    } cas[] = {
        {tete, true, seule, 1},
        {vide, true, seule, 1},
        {tete, true, aucune, 0},
        {tete, true, seule, 1},
        {vide, false, aucune, 0},
    };
    for (const auto &c : cas) {
        if (c.shift)
            Tient(kToucheMajuscule, kModifMajuscule);
        else
            Tient(-1);
        ClicRelache(c.point);
        ClicObjetPartition(doc, c.point);
        EXPECT_EQ(marques(), c.attendu) << "at " << c.point.h << (c.shift ? " with Shift" : "");
        EXPECT_EQ((*partition)->selectionAlternee, c.drapeau);
        EXPECT_EQ((*Portee0())->elementsSelectionnes, c.drapeau);
    }
    Tient(-1);
    SetSourcesClavier(nullptr);
}

// Shift on the score's background pops its menu up; its first item adds a
// bar at the end of the score. A plain click there pops nothing up.
TEST_F(FenetreGomme, ShiftOnTheBackgroundPopsItsMenuUpWhoseFirstItemAddsABar)
{
    SourcesClavier s = {LitTouches, LitModifiers, nullptr};
    SetSourcesClavier(&s);
    Tient(-1);
    const ::Portee *p = *(*partition)->portees[(*partition)->nbPortees - 1];
    const Point fond = {(int16_t)(p->bornes.bottom + 300), 600};
    SetOutilEdite(kModeModifie);
    ResultatClic r;
    ASSERT_EQ(TesteClicPartition(doc, fond, &r), doc);
    ASSERT_EQ(r.genre, 0u) << "below every staff";
    ScriptePopups([](int16_t menu) -> int16_t { return menu == 1091 ? 1 : 0; });
    const int32_t popups = NbPopupsVus();
    const int16_t avant = (*partition)->nbMesures;
    ClicObjetPartition(doc, fond);
    EXPECT_EQ(NbPopupsVus(), popups);
    EXPECT_EQ((*partition)->nbMesures, avant);

    Tient(kToucheMajuscule, kModifMajuscule);
    ClicObjetPartition(doc, fond);
    Tient(-1);
    ScriptePopups(nullptr);
    SetSourcesClavier(nullptr);
    EXPECT_EQ(IdDernierPopup(), 1091);
    EXPECT_EQ((*partition)->nbMesures, avant + 1);
}

// A quick right click on an empty place of a standard staff enters a note
// there, the right button counting as held at the click though it is up
// when the click is handled, and hands the note to the chord chooser,
// which makes it a chord of its settings (at first a triad in the key).
// With a chord pending that the chooser cannot build on the pitch, nothing
// is entered; a left click enters its note without the chooser.
TEST_F(FenetreGomme, ARightClickOnANewPlaceGoesThroughTheChordChooser)
{
    InitEtatAccordNote();
    SetAccordChoisiEnAttente(false);
    auto clique = [&](uint32_t t, const char *bouton) {
        const Point g = PointGlobalDocument(doc, SurLigne(t));
        FlushEvents(mDownMask | mUpMask, 0);
        LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h),
                      std::to_string(g.v), "click", bouton});
        ASSERT_TRUE(PumpUntil([&] { return TraiteClic(); }));
    };
    clique(kNoire, "3");
    // On an empty staff the new note goes to the start of the music.
    EXPECT_EQ(TempsNotes("droit.zel"), (std::vector<uint32_t>{0, 0, 0}));

    GetEtatAccordNote()->type = kTypeRangeesEditees;
    SetAccordChoisiEnAttente(true);
    clique(2 * kNoire, "3");
    EXPECT_TRUE(GetAccordChoisiEnAttente()) << "the pending chord is kept";
    SetAccordChoisiEnAttente(false);
    EXPECT_EQ(TempsNotes("attente.zel"), (std::vector<uint32_t>{0, 0, 0})) << "no chord, no note";

    clique(3 * kNoire, "1");
    EXPECT_EQ(TempsNotes("gauche.zel"), (std::vector<uint32_t>{0, 0, 0, kNoire}));
    InitEtatAccordNote();
}

} // namespace

}  // namespace bre_clic_partition_test
