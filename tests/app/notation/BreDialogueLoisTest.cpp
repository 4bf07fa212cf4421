// The rules editor on the test's display, driven through its loop: the
// first rule a click makes on a staff without rules, deleting the rules no
// note reaches, the pitch switches, the velocity fields' bounds, the forced
// cumulative box, Cancel after the drum kit or a rules file, and the rows
// that catch the same notes as another.
#include "BreDialogueLois.h"

#include "BreAlertes.h"
#include "ChildProcess.h"
#include "BreDialogue.h"
#include "ReponseSelecteurTestSupport.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreLois.h"
#include "BreMarquesElement.h"
#include "BreListes.h"
#include "ChoixJeuSons.h"
#include "BreLoisLibelles.h"
#include "AttributsElement.h"
#include "KitsPercussion.h"
#include "DialoguesApplicationTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "PreviewMarques.h"
#include "BreEditeurElement.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bre_dialogue_lois_test {

namespace {

// One step per loop turn: it may read and change the dialog, and names the
// item the turn answers (0 for none).
std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtape >= gEtapes.size()) {
        SetChoixDialogueForce(kItemLoiAnnuler, 0); // a test that ran out of steps ends
        return;
    }
    const int16_t item = gEtapes[gEtape++](c->dialogue);
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

std::function<int16_t(DialogPtr)> Item(int16_t item)
{
    return [item](DialogPtr) { return item; };
}

// A step of the drum-kit chooser: selects the row of the kit (none when
// negative) in its list and answers with the item.
std::function<int16_t(DialogPtr)> Kit(int16_t kit, int16_t item)
{
    return [kit, item](DialogPtr d) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d) {
            DeselectToutesLignes(l);
            char nom[kLongueurNomSon] = "";
            if (kit >= 0)
                GetNomKit(ChercheKitCle(kit), nom);
            for (int16_t i = 0; kit >= 0 && i < GetNbLignesListe(l); i++) {
                char t[kMaxTexteCellule + 1];
                GetTexteLigne(l, i, t);
                if (!strcmp(t, nom))
                    SelectLigne(l, i);
            }
        }
        return item;
    };
}

std::function<int16_t(DialogPtr)> Champ(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) {
        SetTexteItem(d, item, texte);
        return item;
    };
}

struct DialogueLoisTest : DialoguesApplication {
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int16_t langue = GetLangueInterface();
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        SetLangueInterface(1);
        automatiques = SetAlertesAutomatiques(true);
        SetReponseQuestions(false); // no remapping of notes after OK
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "Piano", kSortieMidi);
        AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}});
        gEtapes.clear();
        gEtape = 0;
        ProcIdleDialogue = JoueEtapes;
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        SetReponseQuestions(true);
        SetReponseOuvrirFichier(nullptr);
        SetLangueInterface(langue);
        EffaceLois(portee);
        DisposePartition(partition);
        DialoguesApplication::TearDown();
    }
    Loi &L(int16_t k) { return GetLois(portee)[k]; }
    int16_t Nb() const { return GetNbLois(portee); }
    int16_t Regle(uint16_t hauteur)
    {
        const int16_t k = AjouteLoi(portee);
        L(k).hauteur = hauteur;
        L(k).tete = L(k).couleur = 0xFFFF;
        L(k).instrumentPortee = 1;
        return k;
    }
};

} // namespace

TEST_F(DialogueLoisTest, AClickOnAStaffWithoutRulesFirstMakesARuleForItsSound)
{
    // The rule-name labels on the staff's notes: their count and the text of
    // the first one.
    auto Libelles = [&](std::string *premier) {
        int n = 0;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            AttributsElement *a = GetAttributsElementIndex(portee, i);
            for (int16_t k = 0; a && k < GetNbMarquesAttributs(a); k++) {
                const MarqueElement &m = ((MarqueElement *)*a->marques)[k];
                if (m.genre != kMarqueLibelleLoi)
                    continue;
                if (premier && n == 0)
                    *premier = (const char *)m.donnees;
                n++;
            }
        }
        return n;
    };
    struct Cas {
        int16_t item;
        int16_t nb;
    } cas[] = {{kItemLoiToutesTetes, 1}, {kItemLoiCumulative, 1}, {kItemLoiNouvelle, 1}, {kItemLoiOK, 0}};
    int nommees = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.item);
        EffaceLois(portee);
        // A label no rule asks for any more, left from earlier rules.
        ASSERT_GE(AjouteMarqueElement(portee, 1, kMarqueLibelleLoi, 8, 0, 0, false), 0);
        gEtape = 0;
        gEtapes = {Item(c.item), Item(kItemLoiOK)};
        DialogueLois(nullptr, portee);
        EXPECT_EQ(Nb(), c.nb);
        // OK relabels the staff: a new rule that plays the first note names
        // it, and the stale label goes. (Without any rule the staff's text
        // marks are left as they are.)
        if (c.nb > 0) {
            const EltPortee premiere = ((const EltPortee *)*(*portee)->elements)[0];
            const bool joue = GetLoiElement(portee, 0, &premiere, nullptr, 0) >= 0;
            nommees += joue;
            std::string texte;
            EXPECT_EQ(Libelles(&texte), joue ? 1 : 0);
            if (joue) {
                EXPECT_EQ(texte, std::string(L(0).nom));
            }
        }
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            RetireMarquesElement(portee, i);
    }
    EXPECT_GT(nommees, 0) << "some new rule plays the first note";
    ASSERT_GE(AjouteMarqueElement(portee, 1, kMarqueLibelleLoi, 8, 0, 0, false), 0);
    gEtape = 0;
    gEtapes = {Item(kItemLoiNouvelle), Item(kItemLoiAnnuler)};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(Libelles(nullptr), 1) << "Cancel leaves the labels alone";
}

TEST_F(DialogueLoisTest, DeletingUnusedRulesKeepsReferenceAndRelativeRules)
{
    Regle(60);                     // reached by the first note
    Regle(70);                     // reached by nothing
    L(Regle(72)).reference = 1;    // reached by nothing, kept
    L(Regle(61)).relatif = 1;      // reached by nothing, kept
    gEtapes = {Item(kItemLoiInutiles), Item(kItemLoiOK)};
    DialogueLois(nullptr, portee);
    ASSERT_EQ(Nb(), 3);
    EXPECT_EQ(L(0).hauteur, 60);
    EXPECT_EQ(L(1).hauteur, 72);
    EXPECT_EQ(L(2).hauteur, 61);
}

TEST_F(DialogueLoisTest, RelativeClearsTheOtherPitchTestsAndReferenceClearsRelative)
{
    const int16_t k = Regle(64);
    L(k).toutesOctaves = L(k).relatifTonalite = L(k).testAlteration = L(k).reference = 1;
    Loi vue = {};
    gEtapes = {Item(kItemLoiRelatif), [&](DialogPtr) {
                   vue = L(k);
                   return (int16_t)kItemLoiReference;
               },
               Item(kItemLoiOK)};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(vue.relatif, 1);
    EXPECT_EQ(vue.toutesOctaves + vue.relatifTonalite + vue.testAlteration + vue.reference, 0);
    EXPECT_EQ(L(k).reference, 1);
    EXPECT_EQ(L(k).relatif, 0);
}

TEST_F(DialogueLoisTest, VelocityFieldsAreBoundedAndTextReadsAsZero)
{
    Regle(60);
    gEtapes = {Champ(kItemLoiVelocite1, "20000"), Champ(kItemLoiVelocite1 + 1, "abc"),
               Champ(kItemLoiVelocite1 + 2, "-20000"), Item(kItemLoiOK)};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(L(0).velociteEntree[0], 10000);
    EXPECT_EQ(L(0).velociteEntree[1], 0);
    EXPECT_EQ(L(0).velociteSortie[0], -10000);
    EXPECT_EQ(L(0).testVelocite, 1) << "typing in a velocity field sets the test";
}

TEST_F(DialogueLoisTest, ARuleWithoutInstrumentShowsCumulativeCheckedAndDisabled)
{
    const int16_t k = Regle(60);
    L(k).instrumentPortee = 0;
    L(k).instrument = -1;
    L(k).cumulative = 0;
    int32_t valeur = -1;
    Boolean actif = true, actifAvecPortee = false;
    gEtapes = {[&](DialogPtr d) {
                   valeur = GetValeurItem(d, kItemLoiCumulative);
                   actif = EstItemActif(d, kItemLoiCumulative);
                   return (int16_t)kItemLoiInstrumentPortee;
               },
               [&](DialogPtr d) {
                   actifAvecPortee = EstItemActif(d, kItemLoiCumulative);
                   return (int16_t)kItemLoiAnnuler;
               }};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(valeur, 1);
    EXPECT_FALSE(actif);
    EXPECT_TRUE(actifAvecPortee) << "with the staff's instrument the box is editable";
}

TEST_F(DialogueLoisTest, CancelAfterTheKitOrARulesFileRestoresTheOpeningRules)
{
    Regle(60);
    Regle(62);
    // A rules file of one rule, written from another staff.
    PorteeHdl autre = NouvellePortee(partition, kPorteeStandard);
    const int16_t k = AjouteLoi(autre);
    GetLois(autre)[k].hauteur = 40;
    const std::string fichier = std::string(getenv("TMPDIR")) + "/r.lex";
    ASSERT_TRUE(EcritFichierLois(autre, fichier.c_str()));
    EffaceLois(autre);

    int16_t nbKit = 0;
    gEtapes = {Item(kItemLoiKit), Kit(0, 1), [&](DialogPtr) {
                   nbKit = Nb();
                   return (int16_t)kItemLoiAnnuler;
               }};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(nbKit, kTailleKitDefaut);
    ASSERT_EQ(Nb(), 2);
    EXPECT_EQ(L(0).hauteur, 60);
    EXPECT_EQ(L(1).hauteur, 62);

    SetReponseOuvrirFichier(fichier.c_str());
    int16_t nbFichier = 0;
    gEtape = 0;
    gEtapes = {Item(kItemLoiCharge), [&](DialogPtr) {
                   nbFichier = Nb();
                   return (int16_t)kItemLoiAnnuler;
               }};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(nbFichier, 1);
    ASSERT_EQ(Nb(), 2);
    EXPECT_EQ(L(1).hauteur, 62);
}

TEST_F(DialogueLoisTest, TheKitButtonBuildsTheChosenKitAndACancelledChoiceNone)
{
    InitListeKits();
    ASSERT_EQ(GetNbKits(), 10);
    char integre[kLongueurNomSon];
    GetNomKit(ChercheKitCle(16), integre);
    // The sound base's own kit of set 16 stands for the built-in one.
    AjouteKit("Base power", 16, -1, 0);
    (*portee)->type = kPorteeRythme;
    struct Cas {
        int16_t kit, item;
        int16_t nb;
        int32_t son;
    } cas[] = {{8, 1, kTailleKitDefaut, 20000 + 8 * 125 + 36},
               {-1, 1, 0, 0}, // OK without a row: the preselected kit 0
               {16, 2, 0, 0}};
    cas[1].nb = kTailleKitDefaut;
    cas[1].son = 20036;
    for (const Cas &c : cas) {
        EffaceLois(portee);
        gEtape = 0;
        std::vector<std::string> noms;
        gEtapes = {Item(kItemLoiKit), [&](DialogPtr d) {
                       DialogPtr dl = nullptr;
                       ListHandle l = nullptr;
                       if (GetListeOuverte(GetNbListesOuvertes() - 1, &dl, &l) && dl == d)
                           for (int16_t i = 0; i < GetNbLignesListe(l); i++) {
                               char t[kMaxTexteCellule + 1];
                               GetTexteLigne(l, i, t);
                               noms.push_back(t);
                           }
                       return (int16_t)0;
                   },
                   Kit(c.kit, c.item), Item(kItemLoiOK)};
        DialogueLois(nullptr, portee);
        ASSERT_EQ(Nb(), c.nb) << c.kit;
        ASSERT_EQ(noms.size(), 10u) << "one row per set";
        char nom[kLongueurNomSon];
        GetNomKit(0, nom);
        EXPECT_EQ(noms[0], nom);
        EXPECT_EQ(noms[2], "Base power");
        EXPECT_EQ(std::count(noms.begin(), noms.end(), std::string(integre)), 0);
        if (c.nb) {
            EXPECT_EQ((*partition)->instruments[L(0).instrument].numeroSon, c.son) << c.kit;
        }
    }
    InitListeKits();
}

// The model note goes through the element editor in its undefined-values
// mode: its unset velocity is set only when its box is ticked there, and
// its mark comes back in a list of the rule's own (the scratch document's
// goes with it). A cancelled editor leaves the model as it was.
TEST_F(DialogueLoisTest, TheModelNoteIsEditedInTheElementEditorAndComesBack)
{
    const int16_t k = Regle(60);
    ASSERT_GE(AjouteMarqueVide(&L(k).attributsModele, 12), 0);
    L(k).noteModele.attributs = kAttributsModeleLoi;
    ASSERT_EQ(L(k).noteModele.velocite, 255) << "a new rule's model leaves its velocity unset";
    gOngletMarques = kPageEditionGeneral;
    // 48 is the element editor's velocity box; 1 its OK, 2 its Cancel.
    gEtapes = {Item(kItemLoiModele), Item(48), Item(1), Item(kItemLoiOK)};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(L(0).noteModele.velocite, 64);
    EXPECT_EQ(L(0).noteModele.attributs, kAttributsModeleLoi);
    EXPECT_EQ(L(0).noteModele.styleTete, 255) << "the notehead stays the written one";
    ASSERT_EQ(GetNbMarquesAttributs(&L(0).attributsModele), 1);
    EXPECT_EQ(((const MarqueElement *)*L(0).attributsModele.marques)[0].genre, 12);

    gEtape = 0;
    gEtapes = {Item(kItemLoiModele), Item(48), Item(2), Item(kItemLoiOK)};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(L(0).noteModele.velocite, 64) << "a cancelled editor changes nothing";
    EXPECT_EQ(GetNbMarquesAttributs(&L(0).attributsModele), 1);
}

TEST_F(DialogueLoisTest, RulesThatCatchTheSameNotesAreMarked)
{
    Regle(60);
    Regle(60);
    Regle(62);
    EXPECT_TRUE(LoiEnDouble(portee, 0));
    EXPECT_TRUE(LoiEnDouble(portee, 1));
    EXPECT_FALSE(LoiEnDouble(portee, 2));
    // Velocity tests with other ranges catch other notes.
    L(1).testVelocite = L(0).testVelocite = 1;
    const int16_t haut = L(1).velociteEntree[1];
    L(1).velociteEntree[1] = (int16_t)(haut - 1);
    EXPECT_FALSE(LoiEnDouble(portee, 0));
    // The name does not count.
    L(1).velociteEntree[1] = haut;
    snprintf(L(1).nom, sizeof L(1).nom, "%s", "other");
    EXPECT_TRUE(LoiEnDouble(portee, 0));
    EXPECT_FALSE(LoiEnDouble(portee, 7)) << "out of range";
}

namespace {

// The centre of a row of the list in the main window's coordinates, a
// quarter of a row below it when `basse`.
Point CentreLigne(DialogPtr d, int16_t ligne, bool basse)
{
    Rect r;
    GetRectItem(d, kItemLoiListe, &r);
    Point p = {(int16_t)(r.top + 1 + ligne * 16 + (basse ? 12 : 8)), (int16_t)(r.left + 60)};
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

} // namespace

// What the rows show: a rule that another repeats has its texts in red,
// the others in black; a rule with a mark test shows the mark's symbol in
// the mark column, the others leave it blank.
TEST_F(DialogueLoisTest, RowsShowRepeatedRulesInRedAndTheMarkTested)
{
    PrepareMusique(); // the fonts of the texts and of the mark's symbol
    Regle(62);
    snprintf(L(0).nom, sizeof L(0).nom, "%s", "Solo");
    for (int k = 0; k < 2; k++) {
        const int16_t j = Regle(60);
        snprintf(L(j).nom, sizeof L(j).nom, "%s", "Twin");
    }
    // Set last: a new rule starts as a copy of the one before it.
    L(0).testMarque = 1;
    L(0).genreMarque = 12;
    struct Encre {
        int rouges = 0, sombres = 0;
    };
    // Pixels of row `ligne` between two x of the dialog.
    auto encre = [](DialogPtr d, int16_t ligne, int16_t gauche, int16_t droite) {
        Rect liste;
        GetRectItem(d, kItemLoiListe, &liste);
        GrafPtr avant = qd.thePort;
        _SetPort(GetDialogPort(d));
        Encre e;
        for (int16_t y = (int16_t)(liste.top + 2 + ligne * 16); y < liste.top + 15 + ligne * 16; y++)
            for (int16_t x = gauche; x < droite; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                const int r = c.red >> 8, g = c.green >> 8, b = c.blue >> 8;
                // Black or grey ink, on white or on the selection's green.
                e.rouges += r > 150 && g < 90 && b < 90;
                e.sombres += r < 120 && g < 120 && b < 120;
            }
        _SetPort(avant);
        return e;
    };
    Encre noms[3], marques[3];
    // A few turns first, for the dialog's first drawing.
    gEtapes = {Item(0), Item(0), Item(0), Item(0), Item(0), [&](DialogPtr d) {
                   Rect nom, marque;
                   GetRectItem(d, kItemLoiEntete1, &nom);
                   GetRectItem(d, (int16_t)(kItemLoiEntete1 + 5), &marque);
                   for (int16_t k = 0; k < 3; k++) {
                       noms[k] = encre(d, k, nom.left, (int16_t)(nom.left + 40));
                       marques[k] = encre(d, k, marque.left, (int16_t)(marque.left + 32));
                   }
                   return (int16_t)kItemLoiAnnuler;
               }};
    DialogueLois(nullptr, portee);
    EXPECT_EQ(noms[0].rouges, 0);
    EXPECT_GT(noms[0].sombres, 10) << "a rule of its own in black";
    for (int k = 1; k < 3; k++) {
        EXPECT_GT(noms[k].rouges, 10) << "row " << k;
        EXPECT_EQ(noms[k].sombres, 0) << "row " << k;
        EXPECT_EQ(marques[k].sombres + marques[k].rouges, 0) << "no mark test, nothing drawn: row " << k;
    }
    EXPECT_GT(marques[0].sombres, 10) << "the tested mark's symbol";
}

// A click on a kind of the mark palette makes it the rule's mark and sets
// the mark test.
TEST_F(DialogueLoisTest, AClickInTheMarkPaletteTestsThatMark)
{
    PrepareMusique();
    Regle(62);
    ASSERT_EQ(L(0).testMarque, 0);
    ChildProcess clic;
    int tours = 0, stable = 0;
    bool clique = false;
    Point dernier = {-1, -1};
    // The click goes to the centre of the cell of row 1, column 5 once the
    // dialog has stood in one place for a few turns (a loaded window
    // manager may still move it after it shows).
    for (int k = 0; k < 2000; k++)
        gEtapes.push_back([&](DialogPtr d) {
            if (!clique) {
                Rect r;
                GetRectItem(d, kItemLoiMarque, &r);
                const int16_t cote = (int16_t)((r.right - r.left - 16) / 10);
                Point p = {(int16_t)(r.top + 1 + cote + cote / 2), (int16_t)(r.left + 1 + 5 * cote + cote / 2)};
                GrafPtr avant = qd.thePort;
                _SetPort(GetDialogPort(d));
                LocalToGlobal(&p);
                _SetPort(avant);
                stable = p.h == dernier.h && p.v == dernier.v ? stable + 1 : 0;
                dernier = p;
                if (stable >= 5) {
                    const std::string f = std::to_string(MainWindowId());
                    clic.Start("xdotool", {"xdotool", "mousemove", "--window", f, std::to_string(p.h),
                                           std::to_string(p.v), "click", "1"});
                    clique = true;
                }
                return (int16_t)0;
            }
            return (int16_t)(!L(0).testMarque || ++tours < 3 ? 0 : kItemLoiOK);
        });
    DialogueLois(nullptr, portee);
    clic.Wait(5000);
    EXPECT_EQ(L(0).testMarque, 1);
    EXPECT_EQ(L(0).genreMarque, GetMarquePaletteNumero(kPaletteMarquesElement, 15));
}

// The down arrow shows the next rule; what the fields held stays with the
// rule they showed.
TEST_F(DialogueLoisTest, TheDownArrowShowsTheNextRuleAndKeepsTheFields)
{
    Regle(60);
    Regle(62);
    snprintf(L(0).nom, sizeof L(0).nom, "%s", "First");
    snprintf(L(1).nom, sizeof L(1).nom, "%s", "Second");
    ChildProcess touche;
    std::string montre;
    gEtapes = {Item(0), [&](DialogPtr d) {
                   SetTexteItem(d, kItemLoiNom, "Edited");
                   touche.Start("xdotool", {"xdotool", "key", "--window", std::to_string(MainWindowId()), "Down"});
                   return (int16_t)0;
               }};
    for (int k = 0; k < 2000; k++)
        gEtapes.push_back([&](DialogPtr d) {
            char nom[256] = "";
            GetTexteItem(d, kItemLoiNom, nom);
            montre = nom;
            return (int16_t)(montre == "Second" ? kItemLoiOK : 0);
        });
    DialogueLois(nullptr, portee);
    touche.Wait(5000);
    EXPECT_EQ(montre, "Second");
    EXPECT_STREQ(L(0).nom, "Edited");
    EXPECT_STREQ(L(1).nom, "Second");
}

TEST_F(DialogueLoisTest, ARowHeldAndDroppedMovesItsRule)
{
    Regle(60);
    Regle(62);
    Regle(64);
    ChildProcess glisse;
    int tours = 0;
    bool fini = false;
    gEtapes = {Item(0), [&](DialogPtr d) {
                   const Point a = CentreLigne(d, 0, false), b = CentreLigne(d, 1, true);
                   const std::string f = std::to_string(MainWindowId());
                   glisse.Start("xdotool", {"xdotool", "mousemove", "--window", f, std::to_string(a.h),
                                            std::to_string(a.v), "mousedown", "1", "sleep", "1.2", "mousemove",
                                            "--window", f, std::to_string(b.h), std::to_string(b.v), "sleep", "0.3",
                                            "mouseup", "1"});
                   return (int16_t)0;
               }};
    // Turns go on until the drag is over.
    for (int k = 0; k < 2000; k++)
        gEtapes.push_back([&](DialogPtr) {
            if (!fini)
                fini = glisse.Wait(1) >= 0;
            return (int16_t)(!fini || ++tours < 10 ? 0 : kItemLoiOK);
        });
    DialogueLois(nullptr, portee);
    ASSERT_TRUE(fini) << "the drag ended";
    ASSERT_EQ(Nb(), 3);
    EXPECT_EQ(L(0).hauteur, 62);
    EXPECT_EQ(L(1).hauteur, 60) << "dropped on the lower half of the second row: after it";
    EXPECT_EQ(L(2).hauteur, 64);
}

}  // namespace bre_dialogue_lois_test
