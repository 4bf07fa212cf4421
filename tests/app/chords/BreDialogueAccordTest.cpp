// The chord label's pop-up menu: the chord over each of its tones, the
// label the menu marks, and the label written back with its codes.
#include "BreDialogueAccord.h"

#include "AccordsPortee.h"
#include "BreItems.h"
#include "CompatAccessors.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "Shapes.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "TonalitesCles.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreTexteMesure.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "PngArtifacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace bre_dialogue_accord_test {

namespace {

class MenuEtiquette_ : public AvecKitAnglais {
  protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        portee = (*partition)->portees[0];
        (*portee)->ligneTexte2Presente = 1;
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        Prefs.NoteAmericaine = 0;
        InitNomsNotes();
    }
    void Format(uint32_t drapeaux, uint16_t arpege = 0)
    {
        ReglagesAccordsPortee r;
        GetReglagesAccordsPortee(portee, &r);
        r.formatNomsAccords = drapeaux;
        r.arpegeDefaut = arpege;
        ASSERT_TRUE(SetReglagesAccordsPortee(portee, &r));
    }
    std::vector<std::string> Items(const MenuEtiquette &m)
    {
        std::vector<std::string> v;
        for (int16_t k = 0; k < m.nbItems; k++)
            v.push_back(m.items[k]);
        return v;
    }
    std::string Recrit(const MenuEtiquette &m, int16_t k)
    {
        char t[kMotTexteMesure] = "unchanged";
        EXPECT_TRUE(RecritEtiquetteMenu(&m, k, t, sizeof t));
        return t;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

// Letter names: the chord alone, then over each tone; the item equal to
// the label is the marked one, a backslash reading as the slash.
TEST_F(MenuEtiquette_, ChordOverEachTone)
{
    Format(0);
    const struct {
        const char *etiquette;
        std::vector<std::string> items;
        int16_t coche;
    } cas[] = {
        {"C", {"C", "C/E", "C/G"}, 0},
        {" c\\e ", {"c", "c/E", "c/G"}, 1},
        {"G7", {"G7", "G7/B", "G7/D", "G7/F"}, 0},
        {"[o3]C/G", {"C", "C/E", "C/G"}, 2},
    };
    for (const auto &c : cas) {
        MenuEtiquette m;
        ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, c.etiquette, &m)) << c.etiquette;
        EXPECT_EQ(Items(m), c.items) << c.etiquette;
        EXPECT_EQ(m.coche, c.coche) << c.etiquette;
    }
    for (const char *pas : {"", "xyz", "   ", "[o3]"}) {
        MenuEtiquette m;
        EXPECT_FALSE(PrepareMenuEtiquette(portee, 0, pas, &m)) << "'" << pas << "' names no chord";
    }
}

// Roman-numeral names: the bass is the tone's degree in the bar's key.
TEST_F(MenuEtiquette_, RomanNumeralBasses)
{
    Format(kFormatDegre);
    MenuEtiquette m;
    ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, "I", &m));
    EXPECT_EQ(Items(m), (std::vector<std::string>{"I", "I/iii", "I/v"}));
}

// The rewritten label: the inversion always, the octave and arpeggio only
// when they differ from their defaults, slashes as backslashes; the first
// item is disabled only while no code is in force.
TEST_F(MenuEtiquette_, LabelRewrittenWithItsCodes)
{
    Format(0, 2);
    const struct {
        const char *etiquette;
        int16_t k;
        const char *attendu;
        Boolean codes;
    } cas[] = {
        {"C", 1, "[r1]C\\E", false},
        {"C", 0, "[r0]C", false},
        {"[o3]C", 2, "[o3][r2]C\\G", true},
        {"[o4][a2]C\\E", 2, "[r2]C\\G", false},
        {"[a-5]G7", 3, "[a-5][r3]G7\\F", true},
        {"[r1]C/E", 0, "[r0]C", true},
    };
    for (const auto &c : cas) {
        MenuEtiquette m;
        ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, c.etiquette, &m)) << c.etiquette;
        EXPECT_EQ(Recrit(m, c.k), c.attendu) << c.etiquette;
        EXPECT_EQ(m.codesEnForce, c.codes) << c.etiquette;
    }
    // Out of range or too small a buffer: the label stays.
    MenuEtiquette m;
    ASSERT_TRUE(PrepareMenuEtiquette(portee, 0, "C", &m));
    char t[6] = "keep";
    EXPECT_FALSE(RecritEtiquetteMenu(&m, 3, t, sizeof t));
    EXPECT_FALSE(RecritEtiquetteMenu(&m, 1, t, sizeof t));
    EXPECT_STREQ(t, "keep");
    EXPECT_STRNE(GetChaineApp(kChaineCodesEtiquette), "") << "the first item has its text in the kit";
}


namespace {

using etapes_dialogue::Choisit;

class DialogueDefAccord_ : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        InitTonalite(0, 1, &ut);
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        DialoguesApplication::TearDown();
    }
    static DefAccord Accord(const char *nom)
    {
        DefAccord d;
        memset(&d, 0, sizeof d);
        d.Majeure = -1;
        d.Alteration = 2;
        d.Tierce = d.Cinquieme = d.Septieme = d.Neuvieme = kToneAbsent;
        EXPECT_TRUE(CvtNomAccordEnDef(nom, nullptr, 0, &d)) << nom;
        snprintf(d.nom, sizeof d.nom, "%s", nom);
        d.Octave = 4;
        return d;
    }
    Tonalite ut;
};

} // namespace

// The name typed reads back into the buttons, and OK keeps it.
TEST_F(DialogueDefAccord_, TypedNameSetsTheButtons)
{
    DefAccord def = Accord("C");
    std::vector<int> boutons;
    etapes_dialogue::gEtapes = {[](DialogPtr d) {
                                    SetTexteItem(d, kItemAccordNom, "Cm7");
                                    return Choisit(kItemAccordNom);
                                },
                                [&](DialogPtr d) {
                                    for (int16_t i = kItemAccordRacine; i <= kItemAccordNeuvieme + 3; i++)
                                        if (GetValeurItem(d, i))
                                            boutons.push_back(i);
                                    return Choisit(1);
                                }};
    ASSERT_EQ(DialogueDefAccord(nullptr, &def, true, &ut, 0), 1);
    // Root C, natural, minor third, perfect fifth, minor seventh, no ninth.
    EXPECT_EQ(boutons, (std::vector<int>{3, 10, 14, 19, 22, 25}));
    EXPECT_EQ(def.Majeure, 0);
    EXPECT_EQ(def.Tierce, -1);
    EXPECT_EQ(def.Septieme, -1);
    EXPECT_EQ(def.Cinquieme, 0);
    EXPECT_EQ(def.Neuvieme, kToneAbsent);
}

// Buttons clicked, the name rewritten from them, then Cancel: the
// definition comes back byte for byte.
TEST_F(DialogueDefAccord_, CancelRestoresTheDefinition)
{
    DefAccord def = Accord("G7");
    def.Renversement = 3;
    def.Nom = 77;
    const DefAccord avant = def;
    std::string nom;
    etapes_dialogue::gEtapes = {[](DialogPtr) { return Choisit(kItemAccordQuinte + 3); },
                                [](DialogPtr) { return Choisit(kItemAccordRacine + 2); },
                                [&](DialogPtr d) {
                                    char t[256];
                                    GetTexteItem(d, kItemAccordNom, t);
                                    nom = t;
                                    return Choisit(2);
                                }};
    EXPECT_EQ(DialogueDefAccord(nullptr, &def, false, &ut, 0), 0);
    EXPECT_EQ(nom, "E7+5") << "the buttons' chord written into the name";
    EXPECT_EQ(memcmp(&def, &avant, sizeof def), 0);
}

// The two forms: the full one starts exotic with octave and inversion
// shown and the grid's title; the compact one hides them. Without a
// document there is nothing to listen with.
TEST_F(DialogueDefAccord_, CompactAndFullForms)
{
    for (Boolean compact : {false, true}) {
        DefAccord def = Accord("Am");
        Boolean exotique = false, octave = false, renversement = false, ecoute = true;
        std::string titre;
        etapes_dialogue::gEtapes = {[&](DialogPtr d) {
            exotique = GetValeurItem(d, kItemAccordExotique) != 0;
            octave = EstItemVisible(d, kItemAccordOctave);
            renversement = EstItemVisible(d, kItemAccordRenversement);
            ecoute = EstItemVisible(d, kItemAccordEcoute);
            char t[256];
            GetTexteItem(d, kItemAccordTitre, t);
            titre = t;
            return Choisit(1);
        }};
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ASSERT_EQ(DialogueDefAccord(nullptr, &def, compact, &ut, 0), 1);
        EXPECT_EQ(exotique, !compact) << (int)compact;
        EXPECT_EQ(octave, !compact);
        EXPECT_EQ(renversement, !compact);
        EXPECT_FALSE(ecoute);
        EXPECT_EQ(titre, compact ? "Chord" : "Chord of the Grid");
        EXPECT_EQ(def.Tierce, -1) << "still A minor";
        EXPECT_EQ(def.Majeure, 5);
    }
}


// The full form's inversion pop-up keeps its label when the dialog is drawn
// again (an exposure), before and after a choice: the label's ink inside
// the button is there each time.
TEST_F(DialogueDefAccord_, InversionPopupDrawnOnEveryExposure)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    DefAccord def = Accord("C");
    def.Renversement = 1;
    std::vector<int> encres;
    auto Encre = [&](DialogPtr d) {
        GrafPtr avant = qd.thePort;
        CarboniseSetPortDialog(d);
        const Rect tout = GetDialogWindow(d)->port.portRect;
        EraseRect(&tout);
        DrawDialog(d);
        Rect r;
        GetRectItem(d, kItemAccordRenversement, &r);
        int n = 0;
        for (int16_t y = (int16_t)(r.top + 4); y < r.bottom - 4; y++)
            for (int16_t x = (int16_t)(r.left + 6); x < r.right - 24; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                if ((c.red >> 8) < 110 && (c.green >> 8) < 110 && (c.blue >> 8) < 110)
                    n++;
            }
        _SetPort(avant);
        encres.push_back(n);
    };
    etapes_dialogue::gEtapes = {[&](DialogPtr d) {
                                    Encre(d);
                                    return Choisit(kItemAccordNom);
                                },
                                [&](DialogPtr d) {
                                    Encre(d);
                                    return Choisit(1);
                                }};
    ASSERT_EQ(DialogueDefAccord(nullptr, &def, false, &ut, 0), 1);
    ASSERT_EQ(encres.size(), 2u);
    for (int n : encres)
        EXPECT_GT(n, 20) << "\"First Inversion\" written in the pop-up";
    EXPECT_EQ(def.Renversement, 1);
}

// Every radio button's label shows whole in its column: past the label's
// last ink, the button's box keeps a blank margin on its right ("Diminished"
// and "Augmented" once ran into the next column's edge and were cut).
TEST_F(DialogueDefAccord_, RadioLabelsFitTheirColumns)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    DefAccord def = Accord("C");
    struct Bord {
        int16_t item;
        int derniereEncre, droite;
    };
    std::vector<Bord> bords;
    etapes_dialogue::gEtapes = {[&](DialogPtr d) {
        GrafPtr avant = qd.thePort;
        CarboniseSetPortDialog(d);
        const Rect tout = GetDialogWindow(d)->port.portRect;
        EraseRect(&tout);
        DrawDialog(d);
        WritePortArtifact("DialogueAccord-1039.png", &GetDialogWindow(d)->port, tout.right, tout.bottom);
        for (int16_t item = kItemAccordNaturel; item <= kItemAccordNeuvieme + 3; item++) {
            Rect r;
            GetRectItem(d, item, &r);
            int derniere = -1;
            for (int16_t y = r.top; y < r.bottom; y++)
                for (int16_t x = r.left; x < r.right; x++) {
                    RGBColor c;
                    GetCPixel(x, y, &c);
                    if ((c.red >> 8) < 110 && (c.green >> 8) < 110 && (c.blue >> 8) < 110)
                        derniere = std::max<int>(derniere, x);
                }
            bords.push_back({item, derniere, r.right});
        }
        _SetPort(avant);
        return Choisit(2);
    }};
    DialogueDefAccord(nullptr, &def, false, &ut, 0);
    ASSERT_EQ(bords.size(), (size_t)(kItemAccordNeuvieme + 4 - kItemAccordNaturel));
    for (const Bord &b : bords) {
        EXPECT_GT(b.derniereEncre, 0) << "item " << b.item << " drawn";
        EXPECT_LE(b.derniereEncre, b.droite - 4) << "item " << b.item << "'s label cut at its edge";
    }
}

}  // namespace bre_dialogue_accord_test
