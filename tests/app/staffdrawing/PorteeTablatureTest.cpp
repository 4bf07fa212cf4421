// The tablature staff kind: installation over a tablature record, when the
// record's routines are called and with what, the standard notation lent
// above the tablature, the staff menu, and the tablature block height.
#include "PorteeTablature.h"
#include "BreMenuDiagrammes.h"

#include "Accessors.h"
#include "ActionsPictureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "DrawText.h"
#include "BreTablature.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PorteeStandard.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the record's routines were asked.
struct Appels {
    int32_t lignes = 0, signes = 0, barre = 0, clic = 0, y = 0;
    uint32_t tempsSignes = 0;
    int16_t yZone = 0, xBarre = 0;
    int64_t position = 0;
    uint32_t indexClic = 0;
    uint8_t commandeClic = 0;
};
Appels gAppels;
int16_t gXAvantBarre = 0;
void AvantBarre(PorteeHdl, int16_t, int16_t x) { gXAvantBarre = x; }

void Lignes(PorteeHdl, const Rect *, const Rect *, int16_t, uint8_t) { gAppels.lignes++; }
void Signes(PorteeHdl, const Rect *, uint32_t t, int16_t yZone, uint8_t)
{
    gAppels.signes++;
    gAppels.tempsSignes = t;
    gAppels.yZone = yZone;
}
void Barre(PorteeHdl, int16_t, int16_t x, int16_t, int16_t)
{
    gAppels.barre++;
    gAppels.xBarre = x;
}
Boolean Clic(PorteeHdl, int64_t position, uint32_t i, uint8_t commande, void *)
{
    gAppels.clic++;
    gAppels.position = position;
    gAppels.indexClic = i;
    gAppels.commandeClic = commande;
    return true;
}
int32_t YRecord(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *)
{
    gAppels.y++;
    return 150;
}
int32_t YRecordPage(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 150; }

// A 4/4 score with one staff carrying a fretted record whose routines are
// the logging ones above, installed as kind 7; the staff is a treble staff
// at resolution 72, music size 96, bottom line at y 160.
struct PorteeTab {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee;
    TablaturePorteeHdl t;
    explicit PorteeTab(Boolean routinesY = true)
    {
        gAppels = Appels();
        SetResolution(72);
        portee = p[0];
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        ProcTablature *r = (*t)->routines;
        r[kTabDessineLignes] = (ProcTablature)Lignes;
        r[kTabDessineEntete] = (ProcTablature)Signes;
        r[kTabDessineBarre] = (ProcTablature)Barre;
        r[kTabClic] = (ProcTablature)Clic;
        r[kTabYElement] = routinesY ? (ProcTablature)YRecord : nullptr;
        r[kTabYLayout] = routinesY ? (ProcTablature)YRecordPage : nullptr;
        (*t)->espacementResolution = 30;
        InstalleTypePortee(portee, kPorteeTablature);
        (*portee)->largeurTeteFenetre = 11.0f;
        CopieReglagesGraphiques(p.partition);
    }
    ~PorteeTab()
    {
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    void Options(uint8_t o) const { (*t)->options = o; }
    // Appends a quarter note with the element defaults.
    void Ajoute(int8_t hauteur) const
    {
        EltPortee e;
        InitElement(&e, hauteur, 40320);
        e.orthographe = 2;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
    }
    EltPortee *Elements() const { return (EltPortee *)*(*portee)->elements; }
};

struct Dessin {
    std::string glyphes;
    int32_t actions = 0;
};

template <typename F> Dessin Enregistre(F dessin)
{
    Dessin d;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        d.actions++;
        if (op == kTeloPicLongText && size >= 6)
            d.glyphes.append((const char *)data + 5, data[4]);
    });
    return d;
}

} // namespace

// The installer takes the record's vertical-position routines, or the
// standard ones when the record's family has not filled them.
TEST(PorteeTablature, InstallsKind7WithTheRecordsPositionRoutines)
{
    PorteeTab d;
    const Portee *s = *d.portee;
    EXPECT_EQ(s->type, (TypePortee)kPorteeTablature);
    EXPECT_EQ(s->NiveauControles, 5);
    EXPECT_EQ(s->AnalyseAccords, 1);
    EXPECT_EQ(s->NbInterlignes, 3);
    EXPECT_EQ(s->MarquesMarge, 1);
    EXPECT_EQ(s->procs.GetYNote, (ProcTabY)YRecord);
    EXPECT_EQ(s->procs.GetYNoteMiseEnPage, (ProcTabY)YRecordPage);
    EXPECT_EQ(s->procs.GetHauteurDepuisY, nullptr);
    EXPECT_EQ(s->procs.CliquePortee, CliquePorteeTablature);
    EXPECT_EQ(s->procs.GetRectObjet, GetRectObjetStandard);

    PorteeTab sansY(false);
    EXPECT_EQ((*sansY.portee)->procs.GetYNote, GetYNoteStandard);
}

// Without option bit 1 only the record's lines are drawn; with it the
// five standard lines come too.
TEST(PorteeTablature, StandardLinesOnlyWithNotationShown)
{
    PorteeTab d;
    const Rect segment = {100, 0, 200, 300};
    const int32_t vide = Enregistre([] {}).actions;
    d.Options(0);
    const Dessin seul = Enregistre([&] { DessineLignesTablature(d.portee, &segment, 0, &segment, 0, 0); });
    EXPECT_EQ(gAppels.lignes, 1);
    EXPECT_EQ(seul.actions, vide);
    d.Options(kTabOptionNotation);
    const Dessin avec = Enregistre([&] { DessineLignesTablature(d.portee, &segment, 0, &segment, 0, 0); });
    EXPECT_EQ(gAppels.lignes, 2);
    EXPECT_GT(avec.actions, vide);
}

// Elements: with notation shown the note is drawn by the standard staff,
// and slots 3 and 4 hold the record's routines again after every element;
// with neither notation nor rhythm only the tablature label is drawn.
TEST(PorteeTablature, ElementsLendTheStandardPositionsOnlyWhileDrawingNotation)
{
    PorteeTab d;
    d.Ajoute(72);
    d.Ajoute(74);
    d.Options(kTabOptionNotation);
    int32_t suite = -1;
    const Dessin notes = Enregistre([&] {
        suite = DessineObjetTablature(d.portee, 100, -32768, d.Elements(), 0, 0, 2, 0, -1, 0, 0);
    });
    EXPECT_GE(suite, 1);

    EXPECT_NE(notes.glyphes.find((char)0xCF), std::string::npos) << notes.glyphes;
    EXPECT_EQ(gAppels.y, 0); // the notation was placed by the standard staff
    EXPECT_EQ((*d.portee)->procs.GetYNote, (ProcTabY)YRecord);
    EXPECT_EQ((*d.portee)->procs.GetYNoteMiseEnPage, (ProcTabY)YRecordPage);

    d.Options(0);
    const Dessin rien = Enregistre([&] {
        suite = DessineObjetTablature(d.portee, 100, -32768, d.Elements(), 0, 1, 2, 0, -1, 0, 0);
    });
    EXPECT_EQ(suite, 2);
    EXPECT_EQ(rien.glyphes.find((char)0xCF), std::string::npos) << "no note head: " << rien.glyphes;
    EXPECT_EQ(rien.glyphes, "?") << "the note has no string yet";
    EXPECT_EQ((*d.portee)->procs.GetYNote, (ProcTabY)YRecord);
}

// Bar starts: the record's signs at bar 0 and, without notation, at every
// bar (with the bar's start time and the area's y); its bar line; x is
// returned unchanged; with notation the staff keeps its record and kind.
TEST(PorteeTablature, BarStartsCallTheRecordsSignsAndBarLine)
{
    PorteeTab d;
    (*d.portee)->bornes.top = 20;
    d.Options(0);
    EXPECT_EQ(DessineBarreMesureTablature(d.portee, 2, 180, 20, 1, 0), 180);
    EXPECT_EQ(gAppels.signes, 1);
    EXPECT_EQ(gAppels.tempsSignes, GetDebutMesure(d.p.partition, 2));
    EXPECT_EQ(gAppels.yZone, 20 + 30);
    EXPECT_EQ(gAppels.barre, 1);
    EXPECT_EQ(gAppels.xBarre, 180);

    DessineBarreMesureTablature(d.portee, 2, 180, 20, 0, 0); // no bar line wanted
    EXPECT_EQ(gAppels.barre, 1);

    d.Options(kTabOptionNotation);
    gAppels = Appels();
    DessineBarreMesureTablature(d.portee, 2, 180, 20, 1, 0);
    EXPECT_EQ(gAppels.signes, 0);
    DessineBarreMesureTablature(d.portee, 0, 40, 20, 1, 0);
    EXPECT_EQ(gAppels.signes, 1);
    EXPECT_EQ((*d.portee)->type, (TypePortee)kPorteeTablature);
    EXPECT_EQ((TablaturePorteeHdl)(*d.portee)->tablature, d.t);
}

// A click goes to the record's click routine with the point packed, the
// element index and the command; the mark code is cleared.
TEST(PorteeTablature, ClickGoesToTheRecord)
{
    PorteeTab d;
    EltPortee e;
    InitElement(&e, 60, 40320);
    const LongRect point = {120, 120, 75, 75};
    uint16_t marque = 5;
    EXPECT_EQ(CliquePorteeTablature(d.portee, &point, 3, 9, &e, nullptr, &marque, 0), 1);
    EXPECT_EQ(marque, 0);
    EXPECT_EQ(gAppels.position, PointLayout(120, 75));
    EXPECT_EQ(gAppels.indexClic, 3u);
    EXPECT_EQ(gAppels.commandeClic, 9);
    (*d.t)->routines[kTabClic] = nullptr;
    EXPECT_EQ(CliquePorteeTablature(d.portee, &point, 3, 9, &e, nullptr, &marque, 0), 0);
}

// The menu: six items of its own before the shared lyrics and second-line
// ones, "numbers" checked with option bit 0 and toggling it, the text
// export off for harmonica.
TEST(PorteeTablature, MenuItemsAndTheNumbersToggle)
{
    PorteeTab d;
    d.Options(kTabOptionNombres);
    MenuHandle menu = NewMenu(300, "Staff");
    AjouteItemsMenuTablature(d.portee, (Handle)menu);
    // The second line's own "Staff Display..." is left out: the menu has it.
    ASSERT_EQ(CountMItems(menu), 6 + 19 + kNbItemsMenuDiagramme);
    int16_t marque = 0;
    GetItemMark(menu, 3, &marque);
    EXPECT_NE(marque, 0);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 6));
    DisposeMenu(menu);

    EXPECT_TRUE(ExecuteItemMenuTablature(d.portee, 3));
    EXPECT_EQ((*d.t)->options & kTabOptionNombres, 0);
    (*d.t)->famille = kFamilleHarmonica;
    menu = NewMenu(300, "Staff");
    AjouteItemsMenuTablature(d.portee, (Handle)menu);
    GetItemMark(menu, 3, &marque);
    EXPECT_EQ(marque, 0);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 6));
    DisposeMenu(menu);

    // Item 7 is the first of the shared lyrics and second-line items (a
    // separator); the diagram items follow their nineteen, a separator
    // first, and nothing answers past them.
    EXPECT_TRUE(ExecuteItemMenuTablature(d.portee, 7));
    EXPECT_TRUE(ExecuteItemMenuTablature(d.portee, 25));
    EXPECT_TRUE(ExecuteItemMenuTablature(d.portee, 26));
    EXPECT_FALSE(ExecuteItemMenuTablature(d.portee, 26 + kNbItemsMenuDiagramme));
}

// Height of the tablature block: at most six lines in style 1, one
// spacing in the single-line style, the stored height otherwise.
TEST(PorteeTablature, TablatureHeightByStyleAndStrings)
{
    PorteeTab d;
    struct Cas {
        int32_t famille, style;
        int16_t cordes;
        float espacement;
        int16_t stockee;
        int32_t demi, attendu;
    } cas[] = {
        {kFamilleFrettes, 1, 6, 7.0f, 99, 0, 35},   {kFamilleFrettes, 1, 8, 7.0f, 99, 0, 35},
        {kFamilleFrettes, 1, 4, 7.5f, 99, 0, 22},   {kFamilleFrettes, 4, 6, 7.5f, 99, 0, 7},
        {kFamilleFrettes, 0, 6, 7.0f, 40, 0, 40},   {kFamilleHarmonica, 1, 6, 7.0f, 48, 0, 48},
        {kFamilleFrettes, 1, 6, 7.0f, 99, 1, 38},   {kFamilleFrettes, 1, 0, 7.0f, 99, 0, 0},
    };
    for (const Cas &c : cas) {
        TablaturePortee *t = *d.t;
        t->famille = c.famille;
        t->modeNotation = c.style;
        t->nbCordes = c.cordes;
        t->distanceResolution = c.espacement;
        t->hauteurResolution = c.stockee;
        EXPECT_EQ(GetHauteurTablature(d.portee, c.demi), c.attendu) << c.famille << " " << c.style << " " << c.cordes;
    }
    PartitionPortees sans{{kPorteeStandard}};
    EXPECT_EQ(GetHauteurTablature(sans[0], 0), 0);
}

// The record's routine before a bar start gets the bar line's x, and only
// for a bar inside the table.
TEST(PorteeTablature, BarRoutineTakesTheBarLinesX)
{
    PorteeTab d;
    (*d.t)->routines[kTabDessinFrettes] = (ProcTablature)AvantBarre;
    gXAvantBarre = 0;
    DessineBarreMesureTablature(d.portee, 1, 100, 20, 1, 0);
    EXPECT_EQ(gXAvantBarre, 100);
    gXAvantBarre = 0;
    DessineBarreMesureTablature(d.portee, 40, 100, 20, 1, 0);
    EXPECT_EQ(gXAvantBarre, 0);
}

// Each note gets its fret label from the record's per-element routine, at
// its own x; the option adds the labels' rhythm (stems) but the labels
// show either way.
TEST(PorteeTablature, NumbersAreDrawnPerElementWithOrWithoutTheirRhythm)
{
    PorteeTab d;
    d.Ajoute(67); // G: fret 3 on the top string
    d.Ajoute(-1);
    d.Ajoute(69);
    SetCordeCaseElement(&d.Elements()[0], 0, 3);
    SetCordeCaseElement(&d.Elements()[2], 1, 10);
    for (uint8_t options : {(uint8_t)kTabOptionNombres, (uint8_t)0}) {
        d.Options(options);
        const Dessin dessin = Enregistre([&] {
            for (int32_t i = 0; i < 3;)
                i = DessineObjetTablature(d.portee, (int16_t)(100 + 40 * i), -32768, d.Elements(), 0, i, 3, 0, -1, 0,
                                          0);
        });
        EXPECT_NE(dessin.glyphes.find('3'), std::string::npos) << dessin.glyphes;
        EXPECT_NE(dessin.glyphes.find("10"), std::string::npos) << dessin.glyphes;
    }
}

// The fretted family: pitches of strings and frets with the capo (in
// semitones, or in steps of the scale in mode 2), the first string that
// plays a pitch, and the header's letters and capo text.
TEST(PorteeTablature, FrettedFamilyPlacesPitchesAndDrawsItsHeader)
{
    PartitionPortees p{{kPorteeStandard}};
    TablaturePorteeHdl t = CreeTablaturePortee(p[0], kFamilleFrettes);
    ASSERT_NE(t, nullptr);
    const int16_t accord[6] = {64, 59, 55, 50, 45, 40};
    (*t)->nbCordes = 6;
    for (int k = 0; k < 6; k++) {
        (*t)->cordes[k].hauteur = (uint16_t)accord[k];
        (*t)->cordes[k].nbCases = 20;
    }
    const auto hauteur = (ProcTabHauteurCordeCase)(*t)->routines[kTabHauteurCordeCase];
    const auto position = (ProcTabCordeCaseHauteur)(*t)->routines[kTabCordeCaseHauteur];
    ASSERT_NE(hauteur, nullptr);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(hauteur(p[0], 0, 3, 0), 67);
    EXPECT_EQ(hauteur(p[0], 5, 0, 0), 40);
    (*t)->capo = 2;
    EXPECT_EQ(hauteur(p[0], 0, 3, 0), 69);
    (*t)->modeNotation = 2;
    EXPECT_EQ(hauteur(p[0], 0, 3, 0), 71) << "two steps of the scale are four semitones";
    (*t)->modeNotation = 0;
    (*t)->capo = 0;
    int8_t corde = 0, cas = 0;
    position(p[0], 45, &corde, &cas);
    EXPECT_EQ(corde, 4);
    EXPECT_EQ(cas, 0);
    position(p[0], 30, &corde, &cas);
    EXPECT_EQ(corde, -1) << "below the lowest string";

    (*t)->capo = 2;
    (*t)->affichage[0] = 1;
    const Rect r = {20, 0, 120, 300};
    const Dessin entete = Enregistre([&] { ((ProcTabSignes)(*t)->routines[kTabDessineEntete])(p[0], &r, 0, 40, 0); });
    EXPECT_NE(entete.glyphes.find("Capo 2"), std::string::npos) << entete.glyphes;
    EXPECT_NE(entete.glyphes.find('\xAE'), std::string::npos) << "the TAB clef " << entete.glyphes;
}
