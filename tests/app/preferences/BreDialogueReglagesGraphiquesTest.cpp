// The graphic setup dialog on its own X server, over a real score window:
// the sliders' value texts and the slur-shape coupling, the pages it never
// shows, Cancel giving the score back exactly, OK, the factory values of one
// page, saving the default, the previews and the wheel. The user's part is
// played by the dialog loop's idle hook, one step a loop turn.
#include "BreDialogueReglagesGraphiques.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "DialogTestSupport.h"
#include "DialoguesOnglets.h"
#include "FenetresDocumentTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"

#include "Collections.h"
#include "EventTargets.h"
#include "Offscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace bre_dialogue_reglages_graphiques_test {

namespace {

// The pages offered, in order: their index is what the dialog reopens on.
const int16_t kPagesOffertes[] = {0, 1, 3, 4, 7, 8, 9, 17, 18, 19, 20, 21};

int16_t IndexPage(int16_t page)
{
    for (int16_t i = 0; i < (int16_t)(sizeof kPagesOffertes / sizeof kPagesOffertes[0]); i++)
        if (kPagesOffertes[i] == page)
            return i;
    return -1;
}

const uint32_t kDelta = TELO_FOURCC('m', 'w', 'd', 'l'), kLong = TELO_FOURCC('l', 'o', 'n', 'g');
const uint32_t kPosition = TELO_FOURCC('m', 'l', 'o', 'c'), kPoint = TELO_FOURCC('q', 'd', 'p', 't');

using Etape = std::function<void(DialogPtr)>;
std::vector<Etape> gEtapes;
size_t gEtape;
int16_t gReponse215;
int gNb215;

void JoueEtape(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (contexte->idDialogue != kDialogueReglagesGraphiques)
        return;
    if (gEtape < gEtapes.size())
        gEtapes[gEtape++](contexte->dialogue);
    else
        SetChoixDialogueForce(2, 0); // a script that ran out cancels
}

int16_t RepondAlerte(int16_t genre, int16_t id, const char *)
{
    if (genre == kReponseAlerteRessource && id == kAlerteReglagesUsine) {
        gNb215++;
        return gReponse215;
    }
    return 1; // questions: yes
}

ControlHandle Curseur(int16_t page, int16_t item)
{
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        if (e->page == page && e->item == item)
            return e->controle;
    return nullptr;
}

std::string Texte(ControlHandle c)
{
    char texte[256] = "";
    TextePotardReglage(c, texte);
    return texte;
}

// The slider moved as a drag moves it: value, then its action.
void Glisse(ControlHandle c, int32_t valeur)
{
    SetControl32BitValue(c, valeur);
    ControlActionProcPtr action = GetControlAction(c);
    ASSERT_NE(action, nullptr);
    action(c, 0);
}

// The 'Tong' entries of the pages in the side list.
std::vector<int16_t> PagesListees()
{
    int16_t nb = 0, courant = -1;
    Handle table = GetTablePagesOnglets(&nb, &courant);
    std::vector<int16_t> pages;
    for (int16_t i = 0; table && i < nb; i++)
        pages.push_back(((PageOnglet *)*table)[i].entree);
    return pages;
}

bool ItemActif(DialogPtr d, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    return (type & itemDisable) == 0;
}

class ReglagesGraphiquesDialogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        OuvreFenetresDocuments(x_);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        PrepareMusique();
        CreeFenetrePartition(&doc_, &partition_, 4, 3);
        InitReglagesGraphiques(&(*partition_)->reglagesGraphiques);
        gEtapes.clear();
        gEtape = 0;
        gReponse215 = 1;
        gNb215 = 0;
        ProcIdleDialogue = JoueEtape;
        SetProcReponseAlerte(RepondAlerte);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        SetProcReponseAlerte(nullptr);
        gEtapes.clear();
        if (doc_)
            FermeFenetreDocument(doc_);
    }
    ReglagesGraphiques &R() { return (*partition_)->reglagesGraphiques; }
    int32_t Mode(int16_t i) { return (*(*partition_)->portees[i])->modeAffichageNotes; }
    void SetMode(int16_t i, int32_t v) { (*(*partition_)->portees[i])->modeAffichageNotes = v; }
    Boolean Ouvre(int16_t page)
    {
        SetOngletReglagesGraphiques(IndexPage(page));
        return DialogueReglagesGraphiques(doc_);
    }
    XvfbDisplay x_;
    SDoc *doc_ = nullptr;
    PartitionHdl partition_ = nullptr;
};

} // namespace

// A slider at its factory value shows the plain number, one step away the
// difference with its sign; the move lands in the score at once.
TEST_F(ReglagesGraphiquesDialogue, ASliderShowsItsValueAndItsDistanceFromTheFactoryValue)
{
    std::string usine, dessus, dessous;
    int16_t champ = 0;
    gEtapes = {
        [&](DialogPtr) {
            ControlHandle c = Curseur(3, 10);
            ASSERT_NE(c, nullptr) << "the bar lines page has its thick-line slider";
            usine = Texte(c);
            Glisse(c, 15);
            dessus = Texte(c);
            champ = R().ReglagesMesures[0];
            Glisse(c, 12);
            dessous = Texte(c);
            SetChoixDialogueForce(1, 0);
        },
    };
    EXPECT_TRUE(Ouvre(3));
    EXPECT_EQ(usine, "14");
    EXPECT_EQ(dessus, "15 (+1)");
    EXPECT_EQ(dessous, "12 (-2)");
    EXPECT_EQ(champ, 15) << "the score's record follows the slider";
    EXPECT_EQ(R().ReglagesMesures[0], 12);
}

// On the slur shape page the start stays below the middle: pushed past it,
// the middle moves to one above; the middle pulled below it moves the start.
TEST_F(ReglagesGraphiquesDialogue, TheSlurShapeStartPushesTheMiddleOneAboveIt)
{
    int32_t milieuAffiche = 0, debutAffiche = 0;
    gEtapes = {
        [&](DialogPtr) {
            ASSERT_NE(Curseur(9, 10), nullptr);
            Glisse(Curseur(9, 10), 45);
            milieuAffiche = GetControl32BitValue(Curseur(9, 11));
        },
        [&](DialogPtr) {
            Glisse(Curseur(9, 11), 30);
            debutAffiche = GetControl32BitValue(Curseur(9, 10));
            SetChoixDialogueForce(1, 0);
        },
    };
    EXPECT_TRUE(Ouvre(9));
    EXPECT_EQ(milieuAffiche, 46);
    EXPECT_EQ(debutAffiche, 29);
    EXPECT_EQ(R().FormeLiaison[0], 29);
    EXPECT_EQ(R().FormeLiaison[1], 30);
    EXPECT_EQ(R().FormeLiaison[2], 50) << "the height is left alone";
}

// The list holds only the pages offered; walking through every one of them
// with the arrow and confirming leaves the fields of the others as stored.
TEST_F(ReglagesGraphiquesDialogue, ThePagesNotOfferedNeverShowAndKeepTheirFields)
{
    for (int16_t page = 0; page < kNbPagesReglagesGraphiques; page++)
        EXPECT_EQ(PageReglagesOfferte(page), IndexPage(page) >= 0) << "page " << page;
    R().ReglagesPortees[0] = 9;
    R().ReglagesTetes[2] = 41;
    R().ReglagesParoles[6] = 77;
    R().ReglagesGroupes[0] = 12;
    R().StyleNumero.police = 4;
    const ReglagesGraphiques avant = R();
    std::vector<int16_t> listees;
    std::vector<int16_t> vues;
    gEtapes.push_back([&](DialogPtr) { listees = PagesListees(); });
    for (size_t k = 0; k < sizeof kPagesOffertes / sizeof kPagesOffertes[0]; k++)
        gEtapes.push_back([&](DialogPtr) {
            int16_t nb = 0, courant = -1;
            Handle table = GetTablePagesOnglets(&nb, &courant);
            if (table && courant >= 0)
                vues.push_back(((PageOnglet *)*table)[courant].entree);
            SetChoixDialogueForce(kItemOngletSuivant, 0);
        });
    gEtapes.push_back([](DialogPtr) { SetChoixDialogueForce(1, 0); });
    EXPECT_TRUE(Ouvre(0));
    const std::vector<int16_t> offertes(std::begin(kPagesOffertes), std::end(kPagesOffertes));
    EXPECT_EQ(listees, offertes);
    EXPECT_EQ(vues, offertes);
    EXPECT_EQ(memcmp(&avant, &R(), sizeof avant), 0) << "nothing was changed by walking the pages";
}

// Changes on several pages, the note display mode among them, then Cancel:
// the record is byte for byte what it was and every staff has its own mode
// back. The dialog reopens on the page last shown.
TEST_F(ReglagesGraphiquesDialogue, CancelGivesBackTheRecordAndEveryStaffsMode)
{
    SetMode(0, 1);
    SetMode(1, 2);
    SetMode(2, 0);
    R().CouleursReglages[3] = 44;
    const ReglagesGraphiques avant = R();
    std::vector<int32_t> modesPendant;
    gEtapes = {
        [&](DialogPtr) {
            // Every staff shows the first staff's mode while the dialog runs.
            for (int16_t i = 0; i < 3; i++)
                modesPendant.push_back(Mode(i));
            SetChoixDialogueForce(11, 0); // accidentals in every octave
        },
        [](DialogPtr) { SetChoixDialogueForce(kItemOngletSuivant, 0); },
        [](DialogPtr) {
            Glisse(Curseur(1, 10), 7);
            SetChoixDialogueForce(kItemOngletSuivant, 0);
        },
        [](DialogPtr) { SetChoixDialogueForce(kItemOngletSuivant, 0); },
        [](DialogPtr) {
            Glisse(Curseur(4, 12), 9);
            SetChoixDialogueForce(2, 0);
        },
    };
    EXPECT_FALSE(Ouvre(0));
    EXPECT_EQ(modesPendant, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(memcmp(&avant, &R(), sizeof avant), 0);
    EXPECT_EQ(Mode(0), 1);
    EXPECT_EQ(Mode(1), 2);
    EXPECT_EQ(Mode(2), 0);
    EXPECT_EQ(GetOngletReglagesGraphiques(), IndexPage(4)) << "the page last shown";
}

// OK with the mode untouched: every staff keeps the first staff's mode,
// and what the pages changed stays.
TEST_F(ReglagesGraphiquesDialogue, OkKeepsTheChangesAndGivesEveryStaffTheFirstStaffsMode)
{
    SetMode(0, 2);
    SetMode(1, 0);
    SetMode(2, 3);
    gEtapes = {
        [](DialogPtr) {
            SetChoixDialogueForce(12, 0); // old-style quarter rest
        },
        [](DialogPtr) { SetChoixDialogueForce(1, 0); },
    };
    EXPECT_TRUE(Ouvre(0));
    EXPECT_EQ(R().AncienSoupir, 1);
    for (int16_t i = 0; i < 3; i++)
        EXPECT_EQ(Mode(i), 2) << "staff " << i;
}

// The factory values: answer 3 on the colours page resets only the eight
// colour indices, answer 2 the whole record, answer 1 nothing.
TEST_F(ReglagesGraphiquesDialogue, TheFactoryAlertResetsThePageTheWholeSetupOrNothing)
{
    ReglagesGraphiques usine;
    InitReglagesGraphiques(&usine);
    const struct {
        int16_t reponse;
        bool couleurs, reste;
    } cas[] = {{3, true, false}, {2, true, true}, {1, false, false}};
    for (const auto &c : cas) {
        InitReglagesGraphiques(&R());
        for (int k = 0; k < 8; k++)
            R().CouleursReglages[k] = (int16_t)(10 + k);
        R().ReglagesNotes[1] = 8;
        R().JoindreParties = 0;
        gReponse215 = c.reponse;
        gNb215 = 0;
        gEtape = 0;
        gEtapes = {
            [](DialogPtr) { SetChoixDialogueForce(7, 0); },
            [](DialogPtr) { SetChoixDialogueForce(1, 0); },
        };
        EXPECT_TRUE(Ouvre(21));
        EXPECT_EQ(gNb215, 1);
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(R().CouleursReglages[k], c.couleurs ? usine.CouleursReglages[k] : 10 + k)
                << "answer " << c.reponse << ", colour " << k;
        EXPECT_EQ(R().ReglagesNotes[1], c.reste ? usine.ReglagesNotes[1] : 8) << "answer " << c.reponse;
        EXPECT_EQ(R().JoindreParties, c.reste ? usine.JoindreParties : 0) << "answer " << c.reponse;
    }
}

// Save Default, answered yes: the score's record becomes the default and
// GraphicSetup.cfg holds it, read back whole at the next start.
TEST_F(ReglagesGraphiquesDialogue, SaveDefaultWritesTheScoresSetupToTheSettingsFile)
{
    gEtapes = {
        [](DialogPtr) {
            Glisse(Curseur(4, 11), 6);
            SetChoixDialogueForce(8, 0);
        },
        [](DialogPtr) { SetChoixDialogueForce(2, 0); },
    };
    EXPECT_FALSE(Ouvre(4));
    EXPECT_EQ(ReglagesGraphiquesDefaut.ReglagesNotes[1], 6);
    ReglagesGraphiquesDefaut.ReglagesNotes[1] = 3;
    LitFichierReglagesGraphiques();
    EXPECT_EQ(ReglagesGraphiquesDefaut.ReglagesNotes[1], 6) << "read back from GraphicSetup.cfg";
    EXPECT_EQ(R().ReglagesNotes[1], 3) << "Cancel still gives the score its own value back";
}

// The checkboxes that govern others: page 18's first enables the second
// only while on, page 20's first enables items 11 to 14 only while on.
TEST_F(ReglagesGraphiquesDialogue, ACheckboxEnablesTheItemsItGovernsOnlyWhileOn)
{
    const struct {
        int16_t page, premier, fin;
    } cas[] = {{18, 11, 12}, {20, 11, 15}};
    for (const auto &c : cas) {
        InitReglagesGraphiques(&R());
        std::vector<bool> avant, allume, eteint;
        auto etat = [&c](DialogPtr d, std::vector<bool> &v) {
            for (int16_t i = c.premier; i < c.fin; i++)
                v.push_back(ItemActif(d, i));
        };
        gEtape = 0;
        gEtapes = {
            [&](DialogPtr d) {
                etat(d, avant);
                SetChoixDialogueForce(10, 0);
            },
            [&](DialogPtr d) {
                etat(d, allume);
                SetChoixDialogueForce(10, 0);
            },
            [&](DialogPtr d) {
                etat(d, eteint);
                SetChoixDialogueForce(2, 0);
            },
        };
        const bool initial = c.page == 18 ? R().JoindreParties : R().AfficheAmbitus;
        Ouvre(c.page);
        const size_t n = (size_t)(c.fin - c.premier);
        EXPECT_EQ(avant, std::vector<bool>(n, initial)) << "page " << c.page;
        EXPECT_EQ(allume, std::vector<bool>(n, !initial)) << "page " << c.page;
        EXPECT_EQ(eteint, std::vector<bool>(n, initial)) << "page " << c.page;
    }
}

// The wheel over a slider steps it by one notch and runs its action; over
// no slider it is passed on.
TEST_F(ReglagesGraphiquesDialogue, TheWheelOverASliderStepsIt)
{
    OSStatus dessus = 0, ailleurs = 0;
    int32_t valeur = 0;
    int16_t champ = 0, force = 0, sens = 0;
    gEtapes = {
        [&](DialogPtr d) {
            Rect r;
            GetRectItem(d, 10, &r);
            GrafPtr avant = qd.thePort;
            _SetPort(GetDialogPort(d));
            Point centre = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
            LocalToGlobal(&centre);
            Point loin = {(int16_t)(centre.v - 120), centre.h};
            _SetPort(avant);
            auto molette = [](Point ou, int32_t delta) {
                Collection parametres = NewCollection();
                SetEventParameter(parametres, kDelta, kLong, sizeof delta, &delta);
                SetEventParameter(parametres, kPosition, kPoint, sizeof ou, &ou);
                const OSStatus s = MoletteReglagesGraphiques(nullptr, parametres, nullptr);
                DisposeCollection(parametres);
                return s;
            };
            dessus = molette(centre, 1);
            valeur = GetControl32BitValue(Curseur(3, 10));
            champ = R().ReglagesMesures[0];
            force = GetChoixDialogueForce(&sens);
            SetChoixDialogueForce(0, 0);
            ailleurs = molette(loin, 1);
        },
        [](DialogPtr) { SetChoixDialogueForce(1, 0); },
    };
    EXPECT_TRUE(Ouvre(3));
    EXPECT_EQ(dessus, noErr);
    EXPECT_EQ(valeur, 15);
    EXPECT_EQ(champ, 15);
    EXPECT_EQ(force, 10);
    EXPECT_EQ(sens, 1);
    EXPECT_EQ(ailleurs, eventNotHandledErr);
}

// Each page's preview drawn twice from the same record gives the same PNG
// bytes, and it shows music: dark pixels on a white ground.
TEST_F(ReglagesGraphiquesDialogue, EachPreviewIsTheSameImageTwiceAndShowsMusic)
{
    ReglagesGraphiques r;
    InitReglagesGraphiques(&r);
    const std::string chemin = std::string(getenv("TMPDIR")) + "/apercu.png";
    auto png = [&](int16_t page) {
        GrafPtr apercu = CreeApercuReglagesGraphiques(&r, 1, page, 1000, 260);
        std::string octets;
        int sombres = 0;
        if (!apercu)
            return std::make_pair(octets, sombres);
        Rect bornes;
        uint32_t ligne = 0;
        uint16_t profondeur = 0;
        const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(apercu, &bornes, &ligne, &profondeur);
        for (int y = 0; p && y < bornes.bottom - bornes.top; y++)
            for (int x = 0; x < bornes.right - bornes.left; x++) {
                const uint8_t *q = p + (size_t)y * ligne + 4 * (size_t)x;
                // Whatever the byte order, a dark pixel sums to less than
                // its opaque alpha and three dark channels.
                sombres += q[0] + q[1] + q[2] + q[3] < 600;
            }
        FILE *f = fopen(chemin.c_str(), "wb");
        if (f) {
            EcritOffscreenPng(apercu, f, "", "", "", "");
            fclose(f);
        }
        LibereOffscreen(&apercu);
        std::ifstream lu(chemin, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(lu), std::istreambuf_iterator<char>());
        return std::make_pair(octets, sombres);
    };
    for (int16_t page : kPagesOffertes) {
        const auto a = png(page), b = png(page);
        ASSERT_FALSE(a.first.empty()) << "page " << page;
        EXPECT_EQ(a.first, b.first) << "page " << page;
        EXPECT_GT(a.second, 500) << "page " << page << " shows a staff with music";
    }
}

// A preview's pixels, read back through the port.
struct Apercu {
    int largeur = 0, hauteur = 0;
    std::vector<RGBColor> pixels;
    const RGBColor &At(int x, int y) const { return pixels[(size_t)y * (size_t)largeur + (size_t)x]; }
    bool Encre(int x, int y) const
    {
        const RGBColor &c = At(x, y);
        return c.red < 0xC000 || c.green < 0xC000 || c.blue < 0xC000;
    }
    // Inked pixels of the rectangle [x0, x1) x [y0, y1).
    int EncreDans(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += Encre(x, y);
        return n;
    }
    // The staff's lines: the rows inked across most of the width.
    std::vector<int> Lignes() const
    {
        std::vector<int> lignes;
        bool avant = false;
        for (int y = 0; y < hauteur; y++) {
            const bool ligne = EncreDans(0, y, largeur, y + 1) > largeur * 6 / 10;
            if (ligne && !avant)
                lignes.push_back(y);
            avant = ligne;
        }
        return lignes;
    }
};

Apercu Dessine(const ReglagesGraphiques &r, int16_t page)
{
    Apercu a;
    GrafPtr port = CreeApercuReglagesGraphiques(&r, 0, page, 1000, 260);
    if (!port)
        return a;
    a.largeur = 1000;
    a.hauteur = 260;
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    a.pixels.resize(1000 * 260);
    for (int y = 0; y < 260; y++)
        for (int x = 0; x < 1000; x++)
            GetCPixel((int16_t)x, (int16_t)y, &a.pixels[(size_t)y * 1000 + (size_t)x]);
    _SetPort(avant);
    LibereOffscreen(&port);
    return a;
}

// The drum page's staff is a drum staff whose three eighth hits are drawn:
// filled cells of the staff's colour while the drum checkbox is on,
// outlines while it is off. A staff that draws no hits shows the same grid
// either way.
TEST_F(ReglagesGraphiquesDialogue, TheDrumPreviewDrawsItsThreeHits)
{
    ReglagesGraphiques r;
    InitReglagesGraphiques(&r);
    ASSERT_EQ(r.OptionBatterie, 1);
    const Apercu pleins = Dessine(r, 19);
    r.OptionBatterie = 0;
    const Apercu traces = Dessine(r, 19);
    ASSERT_EQ(pleins.largeur, 1000);
    auto bleus = [](const Apercu &a, int y) {
        // The hits along one row, as runs of the drum staff's blue.
        std::vector<int> debuts;
        bool avant = false;
        for (int x = 0; x < a.largeur; x++) {
            const RGBColor &c = a.At(x, y);
            const bool bleu = c.blue > 0xC000 && c.red < 0x4000 && c.green < 0x4000;
            if (bleu && !avant)
                debuts.push_back(x);
            avant = bleu;
        }
        return debuts;
    };
    // The row through the middle of the grid: the two rows of the staff.
    const std::vector<int> lignes = pleins.Lignes();
    ASSERT_GE(lignes.size(), 2u) << "the drum staff's two lines";
    const int milieu = (lignes.front() + lignes.back()) / 2;
    int largeurPleine = 0;
    for (int x = 0; x < pleins.largeur; x++) {
        const RGBColor &c = pleins.At(x, milieu);
        largeurPleine += c.blue > 0xC000 && c.red < 0x4000 && c.green < 0x4000;
    }
    const std::vector<int> coups = bleus(pleins, milieu);
    // Three filled cells side by side, each wider than a grid line.
    int larges = 0;
    for (size_t k = 0; k < coups.size(); k++) {
        int x = coups[k];
        while (x < pleins.largeur && pleins.At(x, milieu).blue > 0xC000 && pleins.At(x, milieu).red < 0x4000)
            x++;
        larges += x - coups[k] > 10;
    }
    EXPECT_EQ(larges, 3) << "filled hits across the grid's middle";
    EXPECT_GT(largeurPleine, 60);
    int differents = 0;
    for (size_t i = 0; i < pleins.pixels.size(); i++)
        differents += memcmp(&pleins.pixels[i], &traces.pixels[i], sizeof(RGBColor)) != 0;
    EXPECT_GT(differents, 500) << "the drum checkbox changes how the hits are drawn";
}

// The hairpin page draws, besides the two hairpins below the staff, the
// same two as words above it with their dashes: the words stay when the
// dashes of worded hairpins are switched off, the dashes go; with no
// hairpin thickness neither hairpins nor dashes are drawn.
TEST_F(ReglagesGraphiquesDialogue, TheHairpinPreviewWritesTheTwoWordedHairpinsAboveTheStaff)
{
    ReglagesGraphiques r;
    InitReglagesGraphiques(&r);
    ASSERT_EQ(r.OptionSoufflets, 1);
    const Apercu avecTirets = Dessine(r, 17);
    r.OptionSoufflets = 0;
    const Apercu sansTirets = Dessine(r, 17);
    r.OptionSoufflets = 1;
    r.ReglagesSoufflets[0] = 0;
    const Apercu sansTrait = Dessine(r, 17);
    ASSERT_EQ(avecTirets.largeur, 1000);
    const std::vector<int> lignes = avecTirets.Lignes();
    ASSERT_EQ(lignes.size(), 5u);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    // Above the clef's top: only the words and their dashes.
    const int haut = lignes[0] - 3 * interligne;
    ASSERT_GT(haut, 20);
    // The words, above the staff's clef.
    EXPECT_GT(sansTirets.EncreDans(0, 0, 1000, haut), 300) << "both words at three times their size";
    EXPECT_GT(sansTirets.EncreDans(80, 0, 300, haut), 100) << "cresc.";
    EXPECT_GT(sansTirets.EncreDans(480, 0, 700, haut), 100) << "dim.";
    // Their dashes: what the switch takes away, above the staff and on to
    // each hairpin's end.
    int tirets = 0, finCresc = 0, auDessous = 0;
    for (int y = 0; y < 260; y++)
        for (int x = 0; x < 1000; x++)
            if (avecTirets.Encre(x, y) != sansTirets.Encre(x, y)) {
                tirets++;
                finCresc += x >= 300 && x < 400;
                auDessous += y >= lignes[0];
            }
    EXPECT_GT(tirets, 100);
    EXPECT_GT(finCresc, 20);
    EXPECT_EQ(auDessous, 0);
    // Without a thickness: neither dashes nor hairpins, the words stay.
    int ecarts = 0;
    for (int y = 0; y < lignes[0]; y++)
        for (int x = 0; x < 1000; x++)
            ecarts += sansTrait.Encre(x, y) != sansTirets.Encre(x, y);
    EXPECT_EQ(ecarts, 0) << "without a thickness only the words above the staff";
    // Below the staff, the hairpins themselves go with the thickness.
    const int bas = lignes[4] + 2 * interligne;
    EXPECT_GT(avecTirets.EncreDans(0, bas, 1000, 260), 300);
    EXPECT_EQ(sansTrait.EncreDans(0, bas, 1000, 260), 0);
}

// The pitch range page shows the staff's range when its checkbox is on:
// two heads left of the staff's music joined by the arc, the low one below
// the staff and the high one above it; nothing there when it is off.
TEST_F(ReglagesGraphiquesDialogue, ThePitchRangePreviewDrawsTheRangeWhenItsCheckboxIsOn)
{
    ReglagesGraphiques r;
    InitReglagesGraphiques(&r);
    r.AfficheAmbitus = 0;
    const Apercu sans = Dessine(r, 20);
    r.AfficheAmbitus = 1;
    const Apercu avec = Dessine(r, 20);
    ASSERT_EQ(avec.largeur, 1000);
    const std::vector<int> lignes = sans.Lignes();
    ASSERT_EQ(lignes.size(), 5u);
    int gauche = avec.largeur, droite = -1, haut = avec.hauteur, bas = -1, ajoutes = 0;
    for (int y = 0; y < avec.hauteur; y++)
        for (int x = 0; x < avec.largeur; x++)
            if (avec.Encre(x, y) && !sans.Encre(x, y)) {
                ajoutes++;
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    EXPECT_GT(ajoutes, 200) << "the range's heads and arc";
    // All of it before the first chord, which stands after a quarter rest:
    // the music keeps its place.
    EXPECT_LT(droite, 220);
    EXPECT_GT(bas, lignes[4]) << "the low C below the staff";
    EXPECT_LT(haut, lignes[0]) << "the high G above it";
    EXPECT_GT(droite - gauche, 40) << "two heads apart";
}

}  // namespace bre_dialogue_reglages_graphiques_test
