// The instrument dialog on the test's own display, driven by the loop's
// idle hook: each step waits for what the previous one asked (a key goes
// through the event queue), then changes items, posts keys or presses an
// item. The sound base is a small list of its own: two piano sounds, two
// string sounds, two drum sounds.
#include "SSELINST.h"

#include "Annulation.h"
#include "BreDocumentNatif.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "ListeSonsBase.h"
#include "Portees.h"
#include "BreDossiers.h"
#include "BrePotard.h"
#include "PixelTestSupport.h"
#include "PopupTestSupport.h"
#include "ReponseSelecteurTestSupport.h"
#include "TestSupport.h"
#include "Preferences.h"
#include "BreAlertes.h"
#include "BreRessources.h"
#include "Shapes.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "SSELINSTSons.h"
#include "WindowTracking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace sselinst_test {

namespace {

enum { kFlecheBas = 0x1F, kToursMax = 4000 };

struct Pas {
    std::function<bool()> pret;             // null: at once
    std::function<void(DialogPtr)> action;  // null: nothing
    int16_t item;                           // 0: none
};
std::vector<Pas> gPas;
size_t gPasFait;
int gTours;
// The name prompt's answers, one per prompt shown (none left: Cancel), and
// the texts the prompts showed.
std::vector<std::string> gNoms;
std::vector<std::string> gProposes;
// What another dialog over the instrument dialog does (null: the name
// prompt's answers); it returns the item to press.
std::function<int16_t(DialogPtr)> gAutre;
enum { kItemTexteInvite = 3, kChoixSupprimeTest = 2, kChoixImporteTest = 3 };

void Joue(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (++gTours > kToursMax) {
        // A step that never came ready: the dialog goes, the test fails.
        SetChoixDialogueForce(kItemInstrAnnuler, 0);
        return;
    }
    if (c->dialogue != GetFenetreDialogueInstrument() && GetFenetreDialogueInstrument()) {
        if (gAutre) {
            const int16_t item = gAutre(c->dialogue);
            if (item)
                SetChoixDialogueForce(item, 0);
            return;
        }
        // The name prompt over the dialog.
        char t[512] = "";
        GetTexteItemUTF(c->dialogue, kItemTexteInvite, t);
        gProposes.push_back(t);
        if (gNoms.empty()) {
            SetChoixDialogueForce(2, 0);
            return;
        }
        SetTexteItem(c->dialogue, kItemTexteInvite, gNoms.front().c_str());
        gNoms.erase(gNoms.begin());
        SetChoixDialogueForce(1, 0);
        return;
    }
    if (gPasFait >= gPas.size() || c->dialogue != GetFenetreDialogueInstrument())
        return;
    const Pas &p = gPas[gPasFait];
    if (p.pret && !p.pret())
        return;
    gPasFait++;
    if (p.action)
        p.action(c->dialogue);
    if (p.item)
        SetChoixDialogueForce(p.item, 0);
}

std::string Texte(DialogPtr d, int16_t item)
{
    char t[256];
    GetTexteItem(d, item, t);
    return t;
}

void Touche(uint8_t c) { PostEvent(keyDown, c); }

struct DialogueInstrumentX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int16_t canalBatterie = 10;
    Boolean automatiques = false;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        // The family names and the title's text.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 2, 1);
        portee = (*partition)->portees[0];
        LibereTablesBase();
        AjouteSonListe(0, 0, 0, kGenreSon, "Grand Piano", 0, 0);
        AjouteSonListe(0, 100, 0, kGenreSon, "Bright Piano", 0, 0);
        AjouteSonListe(0, 2400, 0, kGenreSon, "Violin", 0, 0);
        AjouteSonListe(0, 2421, 0, kGenreSon, "Violin Ensemble", 0, 0);
        AjouteSonListe(0, 20034, 0, kGenreSon, "Bell", 0, 0);
        AjouteSonListe(0, 20035, 0, kGenreSon, "Bass Drum", 0, 0);
        TrieListeSons();
        Instrument *s = Slot();
        ASSERT_NE(s, nullptr);
        s->sonBase = 1;
        s->batterie = 0;
        s->numeroSon = 0;
        s->sortie = kSortieMidi;
        s->canalMidi = 0;
        canalBatterie = GetCanalMidiBatterie();
        gPas.clear();
        gPasFait = 0;
        gTours = 0;
        gNoms.clear();
        gProposes.clear();
        gAutre = nullptr;
        ProcIdleDialogue = Joue;
        automatiques = SetAlertesAutomatiques(true);
        SetReponseQuestions(true);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        gAutre = nullptr;
        SetReponseQuestions(true);
        SetAlertesAutomatiques(automatiques);
        RepondPopups(0);
        SetCanalMidiBatterie(canalBatterie);
        LibereTablesBase();
        FermeToutesFenetres();
    }
    Instrument *Slot(int16_t i = -1)
    {
        if (i < 0)
            i = (*portee)->indexInstrument;
        return i >= 0 && i < (*partition)->nbInstruments ? &(*partition)->instruments[i] : nullptr;
    }
    Boolean Lance(int16_t annulable = 0, int16_t avertit = 0)
    {
        return DialogueChoixInstrument(doc, portee, annulable, avertit, nullptr);
    }
};

// What of a slot the dialog edits, compared whole.
struct Reglages {
    int32_t son;
    uint8_t batterie, sonBase;
    int16_t canal, transposition;
    std::string nom;
    bool operator==(const Reglages &o) const
    {
        return son == o.son && batterie == o.batterie && sonBase == o.sonBase && canal == o.canal &&
               transposition == o.transposition && nom == o.nom;
    }
};
Reglages Lit(const Instrument *s)
{
    return {s->numeroSon, s->batterie, s->sonBase, s->canalMidi, s->transposition, s->nom};
}

} // namespace

// The first page lists the family of the staff's sound; the arrow keys
// move to another sound of it, which the slot takes at once (the score
// plays it live) and the title marks; Cancel puts every setting back,
// the document untouched.
TEST_F(DialogueInstrumentX, ArrowKeysChangeTheSoundLiveAndCancelPutsItBack)
{
    doc->modifie = 0;
    const Reglages avant = Lit(Slot());
    int32_t pendant = -1;
    std::vector<std::string> lignes;
    int16_t page = 0, categorie = -1;
    bool marque = true;
    char titre[256] = "";
    gPas = {
        {nullptr,
         [&](DialogPtr) {
             page = GetPageDialogueInstrument();
             marque = EstDialogueInstrumentModifie();
             ListHandle l = GetListeSonsInstrument();
             for (int16_t k = 0; l && k < GetNbLignesListe(l); k++) {
                 char t[kMaxTexteCellule + 1];
                 GetTexteLigne(l, k, t);
                 lignes.push_back(t);
             }
             categorie = GetLigneSelectionnee(GetListeCategoriesSons());
             Touche(kFlecheBas);
         },
         0},
        {[&] { return Slot()->numeroSon != avant.son; },
         [&](DialogPtr d) {
             pendant = Slot()->numeroSon;
             CarboniseGetDialogTitle(d, titre);
             SetTexteItem(d, kItemInstrTransposition, "-12");
         },
         kItemInstrEcoute},
        {[&] { return Slot()->transposition == -12; }, nullptr, kItemInstrAnnuler},
    };
    EXPECT_FALSE(Lance());
    EXPECT_EQ(gPasFait, gPas.size());
    EXPECT_EQ(page, kPageInstrumentSons);
    EXPECT_FALSE(marque);
    // The family's two sounds, named as the base names them.
    ASSERT_EQ(lignes.size(), 2u);
    for (const std::string &l : lignes)
        EXPECT_NE(l.find("Piano"), std::string::npos) << l;
    EXPECT_EQ(categorie, 0);
    EXPECT_EQ(pendant, 100) << "the next sound of the family, in the slot while the dialog is open";
    // The staff's name once, with the mark of a change: the title is set
    // afresh, never appended to.
    const std::string t = titre;
    // (The title reads back in Mac Roman, where the mark has no letter.)
    const std::string nom = (*portee)->nom;
    ASSERT_NE(t.find(nom), std::string::npos) << t;
    EXPECT_EQ(t.find(nom), t.rfind(nom)) << t;
    EXPECT_EQ(t.find(":"), t.rfind(":")) << t;
    EXPECT_GT(t.size(), t.find(nom) + nom.size()) << "the mark of a change follows the name: " << t;
    EXPECT_TRUE(Lit(Slot()) == avant);
    EXPECT_FALSE(doc->modifie);
    EXPECT_EQ(GetFenetreDialogueInstrument(), nullptr);
}

// OK keeps the new sound and marks the document; its undo unit holds the
// slot from before the dialog, not an intermediate state.
TEST_F(DialogueInstrumentX, OkKeepsTheChangeAndUndoGivesTheStateBeforeTheDialog)
{
    doc->modifie = 0;
    const Reglages avant = Lit(Slot());
    gPas = {
        {nullptr, [](DialogPtr) { Touche(kFlecheBas); }, 0},
        {[&] { return Slot()->numeroSon == 100; }, [](DialogPtr d) { SetTexteItem(d, kItemInstrTransposition, "7"); },
         kItemInstrEcoute},
        {[&] { return Slot()->transposition == 7; }, nullptr, kItemInstrOK},
    };
    int16_t fin = -1;
    EXPECT_TRUE(DialogueChoixInstrument(doc, portee, 1, 0, &fin));
    EXPECT_EQ(fin, (*portee)->indexInstrument);
    EXPECT_EQ(Slot()->numeroSon, 100);
    EXPECT_EQ(Slot()->transposition, 7);
    EXPECT_TRUE(doc->modifie);
    AnnuleDerniereAction(doc);
    portee = (*doc->partitionCourante)->portees[0];
    partition = doc->partitionCourante;
    EXPECT_TRUE(Lit(Slot()) == avant);
}

// Own samples replaces the dialog by another page; once that one closes,
// the current port is the one from before the dialog, not the page closed
// on the way (an alert drawn next read that freed record).
TEST_F(DialogueInstrumentX, ClosingAfterAPageSwitchGivesBackThePortFromBeforeTheDialog)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    DialogPtr premiere = nullptr;
    int16_t page = 0;
    gPas = {
        {nullptr, [&](DialogPtr d) { premiere = d; }, kItemInstrPropre},
        {[&] { return GetFenetreDialogueInstrument() != premiere; },
         [&](DialogPtr) { page = GetPageDialogueInstrument(); }, kItemInstrAnnuler},
    };
    Lance();
    EXPECT_EQ(gPasFait, 2u);
    EXPECT_NE(page, kPageInstrumentSons) << "the page changed";
    GrafPtr apres = nullptr;
    GetPort(&apres);
    EXPECT_EQ(apres, avant);
}

// A channel outside 1 to 16 keeps the dialog open on OK (channel 0
// stored); a good one then closes it.
TEST_F(DialogueInstrumentX, OkWithABadChannelKeepsTheDialogOpen)
{
    gPas = {
        {nullptr, [](DialogPtr d) { SetTexteItem(d, kItemInstrCanal, "17"); }, kItemInstrOK},
        {nullptr,
         [](DialogPtr d) {
             EXPECT_EQ(GetFenetreDialogueInstrument(), d);
             SetTexteItem(d, kItemInstrCanal, "5");
         },
         kItemInstrOK},
    };
    EXPECT_TRUE(Lance());
    EXPECT_EQ(gPasFait, 2u);
    EXPECT_EQ(Slot()->canalMidi, 4);
}

// Percussion on gives the standard kit on the percussion channel, shown as
// 10 whether the setting holds 10 or nothing (0); the category list then
// holds the drum sets. Off again, the instrument leaves that channel for
// the lowest one no other instrument uses.
TEST_F(DialogueInstrumentX, PercussionTakesTheKitAndThePercussionChannel)
{
    for (int16_t reglage : {10, 0}) {
        SetCanalMidiBatterie(reglage);
        // Another instrument on channel 1.
        const int16_t autre = CreeInstrument(partition, 2400, "Violin", kSortieMidi);
        ASSERT_GE(autre, 0);
        Slot(autre)->canalMidi = 0;
        std::string montreOn, montreOff;
        int32_t sonOn = -1, sonOff = -1;
        int16_t kits = -1;
        gPas = {
            {nullptr, nullptr, kItemInstrBatterie},
            {[&] { return Slot()->batterie == 1; },
             [&](DialogPtr d) {
                 montreOn = Texte(d, kItemInstrCanal);
                 sonOn = Slot()->numeroSon;
                 kits = GetListeCategoriesSons() ? GetNbLignesListe(GetListeCategoriesSons()) : -1;
             },
             kItemInstrBatterie},
            {[&] { return Slot()->batterie == 0; },
             [&](DialogPtr d) {
                 montreOff = Texte(d, kItemInstrCanal);
                 sonOff = Slot()->numeroSon;
             },
             kItemInstrOK},
        };
        gPasFait = 0;
        EXPECT_TRUE(Lance()) << reglage;
        EXPECT_EQ(montreOn, "10") << reglage;
        EXPECT_EQ(sonOn, kSonPercussionDialogue) << reglage;
        EXPECT_NE(kits, 16) << "drum sets, not the families";
        EXPECT_EQ(montreOff, "2") << reglage;
        EXPECT_EQ(sonOff, 0) << reglage;
        DeleteInstrument(partition, autre);
    }
}

// The next free channel goes round from 16 to 1 and passes over the
// percussion channel and the channels other instruments use.
TEST_F(DialogueInstrumentX, NextFreeChannelWrapsAndSkipsThePercussionChannel)
{
    SetCanalMidiBatterie(10);
    std::vector<int16_t> autres;
    for (int16_t c = 1; c <= 8; c++) {
        autres.push_back(CreeInstrument(partition, 2400, "Violin", kSortieMidi));
        Slot(autres.back())->canalMidi = c;
    }
    struct Cas {
        const char *depart, *attendu;
    } cas[] = {{"16", "1"}, {"9", "11"}, {"", "11"}};
    for (const Cas &c : cas) {
        std::string montre;
        gPas = {
            {nullptr, [&](DialogPtr d) { SetTexteItem(d, kItemInstrCanal, c.depart); }, kItemInstrCanalLibre},
            {nullptr, [&](DialogPtr d) { montre = Texte(d, kItemInstrCanal); }, kItemInstrAnnuler},
        };
        gPasFait = 0;
        Lance();
        EXPECT_EQ(montre, c.attendu) << "from " << c.depart;
    }
}

// The page never gets smaller than 680 x 530, and the next opening takes
// the place and size the last one had.
TEST_F(DialogueInstrumentX, ThePageSnapsBackToItsSmallestSizeAndReopensWhereItWas)
{
    Rect apres = {0, 0, 0, 0}, ouvert = {0, 0, 0, 0}, ferme = {0, 0, 0, 0};
    gPas = {
        {nullptr,
         [&](DialogPtr d) {
             WindowPtr w = GetDialogWindow(d);
             SizeWindow(w, 500, 400, true);
             AjustePageSons(d);
             CarboniseGetWindowContRect(w, &apres);
             SizeWindow(w, 760, 600, true);
             AjustePageSons(d);
             CarboniseMoveWindow(w, 120, 90, false);
             CarboniseGetWindowContRect(w, &ferme);
         },
         kItemInstrAnnuler},
    };
    Lance();
    EXPECT_EQ(apres.right - apres.left, kLargeurMinDialogueInstrument);
    EXPECT_EQ(apres.bottom - apres.top, kHauteurMinDialogueInstrument);
    gPas = {{nullptr, [&](DialogPtr d) { CarboniseGetWindowContRect(GetDialogWindow(d), &ouvert); },
             kItemInstrAnnuler}};
    gPasFait = 0;
    Lance();
    EXPECT_EQ(ouvert.left, ferme.left);
    EXPECT_EQ(ouvert.top, ferme.top);
    EXPECT_EQ(ouvert.right - ouvert.left, 760);
    EXPECT_EQ(ouvert.bottom - ouvert.top, 600);
}

// Without a staff there is nothing to edit; a staff without an instrument
// ends the dialog before it opens.
TEST_F(DialogueInstrumentX, NothingToEditOpensNothing)
{
    (*portee)->indexInstrument = -1;
    EXPECT_FALSE(Lance());
    EXPECT_EQ(gTours, 0);
}

// The warning that another staff plays the instrument: not given with
// untouched preferences (a new piano score's two staves share theirs),
// given at every opening once the preference is on, and no more once it is
// turned off again.
TEST_F(DialogueInstrumentX, TheSharedInstrumentWarningFollowsItsPreference)
{
    SDoc *deux = nullptr;
    PartitionHdl p2 = nullptr;
    CreeFenetrePartition(&deux, &p2, 2, 2);
    PorteeHdl haut = (*p2)->portees[0];
    (*(*p2)->portees[1])->indexInstrument = (*haut)->indexInstrument;
    ASSERT_GE((*haut)->indexInstrument, 0);
    ASSERT_GT(CompteUtilisationsInstrument(p2, (*haut)->indexInstrument), 1);
    PreferencesGenerales defaut;
    InitPreferencesValeurs(&defaut);
    const uint8_t garde = Prefs.IsWarningInstrumentUsedTwice;
    const struct {
        uint8_t reglage;
        int avertissements;
    } cas[] = {{defaut.IsWarningInstrumentUsedTwice, 0}, {1, 1}, {1, 1}, {0, 0}};
    for (const auto &c : cas) {
        Prefs.IsWarningInstrumentUsedTwice = c.reglage;
        gPas = {{nullptr, nullptr, kItemInstrAnnuler}};
        gPasFait = 0;
        gTours = 0;
        const int32_t avant = GetNbRapportsErreurs();
        EXPECT_FALSE(DialogueChoixInstrument(deux, haut, 1, 1, nullptr));
        EXPECT_EQ(GetNbRapportsErreurs() - avant, c.avertissements) << "preference " << (int)c.reglage;
        if (c.avertissements) {
            EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(kChaineInstrumentPartage));
        }
        EXPECT_EQ(gPasFait, 1u) << "the dialog opened after it";
    }
    // A staff whose instrument no other staff plays is not warned about.
    Prefs.IsWarningInstrumentUsedTwice = 1;
    gPas = {{nullptr, nullptr, kItemInstrAnnuler}};
    gPasFait = 0;
    const int32_t avant = GetNbRapportsErreurs();
    Lance(1, 1);
    EXPECT_EQ(GetNbRapportsErreurs(), avant);
    Prefs.IsWarningInstrumentUsedTwice = garde;
}

namespace {

// The installed common image set, for the time of a test.
struct ImagesCommunes {
    Handle avant;
    ImagesCommunes()
    {
        const char *bin = getenv("BREVANO_BINARY_DIR");
        const std::string dossier = std::string(bin ? bin : ".") + "/Icons/Common/";
        avant = InstalleTableImagesInterface(ChargeImagesDossier(dossier.c_str(), nullptr, true, false));
    }
    ~ImagesCommunes() { LibereTableImages(InstalleTableImagesInterface(avant)); }
};

bool Proche(const RGBColor &c, int r, int g, int b)
{
    return std::abs((c.red >> 8) - r) < 40 && std::abs((c.green >> 8) - g) < 40 && std::abs((c.blue >> 8) - b) < 40;
}

// What row k of a list shows, read back from the dialog's pixels: the
// pixels of each mark's colour where that mark goes (the information mark's
// blue 20 pixels from the right edge, the layers mark's violet 36 pixels
// from it, the user's blue figure at the left edge).
struct LigneVue {
    int information = 0, couches = 0, propre = 0;
};
LigneVue LitLigne(DialogPtr d, ListHandle l, int16_t k)
{
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(d));
    const Rect v = (*l)->rView;
    const int haut = v.top + k * 16, gauche = v.left, droite = v.right - 15;
    LigneVue vu;
    for (int y = haut; y < haut + 16; y++)
        for (int x = gauche; x < droite; x++) {
            RGBColor c;
            GetCPixel((int16_t)x, (int16_t)y, &c);
            if (x >= droite - kDistanceMarqueInformation && x < droite - kDistanceMarqueInformation + 16)
                vu.information += Proche(c, 32, 104, 208);
            if (x >= droite - kDistanceMarqueCouches && x < droite - kDistanceMarqueCouches + 16)
                vu.couches += Proche(c, 128, 64, 176);
            if (x >= gauche + 2 && x < gauche + 14)
                vu.propre += Proche(c, 40, 90, 190);
        }
    _SetPort(ancien);
    return vu;
}

int16_t LigneDuSon(int32_t son)
{
    ListHandle l = GetListeSonsInstrument();
    for (int16_t k = 0; l && k < GetNbLignesListe(l); k++)
        if (GetSonLigneListe(k) == son)
            return k;
    return -1;
}

} // namespace

// The rows carry their marks where they go, read back from the dialog's
// pixels: a sound with a description (its entry's text, or a first flag
// "1" after "?") the information mark, a layered one (its entry, or a
// second flag "1") the layers mark, a plain one neither; a sound or a
// category of the user's own samples ("*") starts with the user's figure.
TEST_F(DialogueInstrumentX, SoundAndCategoryRowsCarryTheirMarks)
{
    ImagesCommunes images;
    AjouteSonListe(0, 200, 0, kGenreSon, "Described Piano", 1, 0);
    AjouteSonListe(0, 300, 0, kGenreSon, "Layered Piano", 0, 1);
    // (Sounds the language kit does not name keep the base's names.)
    AjouteSonListe(0, 10, 0, kGenreSon, "?11Flagged Piano", 0, 0);
    AjouteSonListe(0, 11, 0, kGenreSon, "?00Bright Acoustic Piano", 0, 0);
    AjouteSonListe(0, 12, 0, kGenreSon, "*My Piano", 0, 0);
    TrieListeSons();
    struct Attendu {
        int32_t son;
        bool information, couches, propre;
    } const cas[] = {
        {100, false, false, false}, {200, true, false, false}, {300, false, true, false},
        {10, true, true, false},    {11, false, false, false},  {12, false, false, true},
    };
    std::vector<LigneVue> vues;
    LigneVue categorie, categorieSuivante;
    gPas = {{[] { return GetListeSonsInstrument() && GetNbLignesListe(GetListeSonsInstrument()) == 7; },
             [&](DialogPtr d) {
                 DessineListe(d, GetListeSonsInstrument());
                 for (const Attendu &c : cas) {
                     const int16_t k = LigneDuSon(c.son);
                     vues.push_back(k >= 0 ? LitLigne(d, GetListeSonsInstrument(), k) : LigneVue{});
                 }
                 // A category of the user's own samples in place of the
                 // third family.
                 ListHandle familles = GetListeCategoriesSons();
                 AjouteCelluleTexte(familles, CelluleListe(2, 0), "*My samples");
                 DessineListe(d, familles);
                 categorie = LitLigne(d, familles, 2);
                 categorieSuivante = LitLigne(d, familles, 3);
             },
             kItemInstrAnnuler}};
    Lance();
    ASSERT_EQ(vues.size(), std::size(cas)) << "the family's seven sounds were listed";
    for (size_t i = 0; i < std::size(cas); i++) {
        SCOPED_TRACE(cas[i].son);
        const LigneVue &v = vues[i];
        EXPECT_EQ(v.information > 20, cas[i].information) << v.information;
        EXPECT_EQ(v.information, cas[i].information ? v.information : 0);
        EXPECT_EQ(v.couches > 20, cas[i].couches) << v.couches;
        EXPECT_EQ(v.couches, cas[i].couches ? v.couches : 0);
        EXPECT_EQ(v.propre > 10, cas[i].propre) << v.propre;
    }
    EXPECT_GT(categorie.propre, 10);
    EXPECT_EQ(categorieSuivante.propre, 0);
    EXPECT_EQ(categorie.information + categorie.couches, 0) << "a pitched instrument's categories carry no mark";
}

// The instrument menu names every slot: one without a name of its own (an
// empty one, or the "..." a new score gives its first slot) by its sound in
// the sound base, or "Instrument n" when it plays its own samples, which
// carry mark 450, drawn from its picture; a slot's own name as it is. The
// slots keep the names they had.
TEST_F(DialogueInstrumentX, TheInstrumentMenuNamesUnnamedSlotsAndMarksOwnSamples)
{
    ImagesCommunes images;
    const int16_t premier = (*portee)->indexInstrument;
    SetNomInstrument(partition, premier, "...");
    const int16_t sansNom = CreeInstrument(partition, 2421, "", kSortieMidi);
    const int16_t propre = CreeInstrument(partition, 2400, "", kSortieObsn);
    const int16_t nomme = CreeInstrument(partition, 2400, "Fiddle", kSortieMidi);
    ASSERT_TRUE(premier >= 0 && sansNom > premier && propre > sansNom && nomme > propre);
    Slot(propre)->sonBase = 0;
    gPas = {
        {nullptr, [](DialogPtr) { RepondPopups(0); }, kItemInstrMenu},
        {nullptr, nullptr, kItemInstrAnnuler},
    };
    OubliePopupsVus();
    Lance();
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus()[0];
    ASSERT_EQ(vu.textes.size(), 8u);
    const std::vector<std::string> noms(vu.textes.begin() + 4, vu.textes.end());
    ASSERT_EQ(noms.size(), 4u);
    EXPECT_NE(noms[0].find("Grand Piano"), std::string::npos) << "the sound's name as the base gives it: " << noms[0];
    EXPECT_EQ(noms[1], "Violin Ensemble");
    EXPECT_EQ(noms[2], "Instrument " + std::to_string(propre + 1));
    EXPECT_EQ(noms[3], "Fiddle");
    ASSERT_EQ(vu.icones.size(), 8u);
    EXPECT_EQ(vu.icones[6], kIconeInstrumentPropre);
    EXPECT_EQ(std::count(vu.icones.begin(), vu.icones.end(), 0), 7) << "the other items carry none";
    EXPECT_EQ(vu.images, std::vector<int16_t>{7}) << "drawn from the picture";
    EXPECT_STREQ(Slot(premier)->nom, "...");
    EXPECT_STREQ(Slot(sansNom)->nom, "");

    // The picture: a green tag holding a white waveform.
    GrafPort *port = NewOffscreen(16, 16);
    ASSERT_NE(port, nullptr);
    GrafPtr ancien = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    DessineImageId(&port->portRect, kIconeInstrumentPropre, false);
    _SetPort(ancien);
    int vert = 0, blanc = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const Px p = Get(port, x, y);
            vert += std::abs(p.r - 36) < 30 && std::abs(p.g - 150) < 30 && std::abs(p.b - 84) < 30;
            blanc += x >= 3 && x < 13 && y >= 4 && y < 12 && p.r > 200 && p.g > 200 && p.b > 200;
        }
    TeloClosePortOffscreen(port);
    EXPECT_GT(vert, 60);
    EXPECT_GT(blanc, 8) << "the waveform inside the tag";
}

namespace {

std::string Nom(PartitionHdl p, int16_t i) { return (*p)->instruments[i].nom; }

} // namespace

// The name proposed for a copy: the name less its trailing number and what
// joins it, then the first free "-n" from 2, letter case aside; the
// untitled name without one. Declining to make an instrument gives 0.
TEST_F(DialogueInstrumentX, TheProposedNameTakesTheFirstFreeNumber)
{
    const struct {
        std::vector<const char *> existants;
        const char *nom, *attendu;
    } cas[] = {
        {{"Piano"}, "Piano-3", "Piano-2"},
        {{"Piano"}, "Piano", "Piano-2"},
        {{"Piano", "PIANO-2"}, "Piano", "Piano-3"},
        {{"Oboe-9"}, "Oboe-9", "Oboe-2"},
        {{"Viola 2"}, "Viola 2", "Viola-2"},
        {{}, "", "Untitled"},
    };
    for (const auto &c : cas) {
        SDoc *d = AlloueDocument();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(NouvellePartition(d), nullptr);
        PartitionHdl p = d->partitionCourante;
        for (const char *n : c.existants)
            CreeInstrument(p, 0, n, kSortieMidi);
        char propose[256];
        ProposeNomInstrument(p, c.nom, propose, sizeof propose);
        EXPECT_STREQ(propose, c.attendu) << c.nom;
        if (c.existants.empty()) {
            const int16_t avant = CompteInstrumentsAlloues(p);
            SetReponseQuestions(false);
            EXPECT_EQ(CreeInstrumentNomme(p, "Flute"), 0) << "declined";
            EXPECT_EQ(CompteInstrumentsAlloues(p), avant);
            SetReponseQuestions(true);
        }
        LibereDocumentNatif(d);
    }
}

// New instrument (item 4): the name prompt proposes the next free name; a
// name another slot has, in any letter case, is refused and asked again;
// the staff then plays the new slot, a copy of the edited instrument, and
// the old slot is left as it was.
TEST_F(DialogueInstrumentX, NewInstrumentCopiesTheEditedOneUnderANewName)
{
    const int16_t ancien = (*portee)->indexInstrument;
    SetNomInstrument(partition, ancien, "Piano-3");
    Slot()->numeroSon = 100;
    const Reglages avant = Lit(Slot());
    gNoms = {"piano-3", "Salon"};
    std::string nomItem;
    gPas = {
        {nullptr, nullptr, kItemInstrNouveau},
        {[&] { return (*portee)->indexInstrument != ancien; },
         [&](DialogPtr d) { nomItem = Texte(d, kItemInstrNom); }, kItemInstrOK},
    };
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_TRUE(Lance());
    ASSERT_EQ(gProposes.size(), 2u);
    EXPECT_EQ(gProposes[0], "Piano-2");
    EXPECT_EQ(GetNbRapportsErreurs() - rapports, 1) << "the name in use was refused";
    const int16_t nouveau = (*portee)->indexInstrument;
    ASSERT_NE(nouveau, ancien);
    EXPECT_EQ(Nom(partition, nouveau), "Salon");
    EXPECT_EQ(nomItem, "Salon");
    EXPECT_EQ((*partition)->instruments[nouveau].numeroSon, 100) << "a copy of the edited instrument";
    EXPECT_EQ((*partition)->instruments[nouveau].sortie, kSortieMidi);
    EXPECT_TRUE(Lit(Slot(ancien)) == avant);
    EXPECT_TRUE(doc->modifie);
}

// The instrument menu (item 6) lists the score's slots with the staff's
// marked. Another slot chosen after a change, the change dropped (No to the
// question), gives the old slot back its state from the opening and the
// dialog the other slot; Delete, enabled with two slots, deletes the
// staff's and moves it to the other, after which Delete is disabled.
TEST_F(DialogueInstrumentX, TheInstrumentMenuSwitchesAndDeletesSlots)
{
    const int16_t ancien = (*portee)->indexInstrument;
    SetNomInstrument(partition, ancien, "Piano");
    const int16_t autre = CreeInstrument(partition, 2400, "Violin", kSortieMidi);
    const Reglages avant = Lit(Slot());
    std::string nomItem;
    gPas = {
        {nullptr, [](DialogPtr d) { SetTexteItem(d, kItemInstrTransposition, "5"); }, kItemInstrEcoute},
        {[&] { return Slot()->transposition == 5; },
         [](DialogPtr) {
             SetReponseQuestions(false);
             RepondPopups(6); // the second slot
         },
         kItemInstrMenu},
        {[&] { return (*portee)->indexInstrument == autre; },
         [&](DialogPtr d) {
             SetReponseQuestions(true);
             nomItem = Texte(d, kItemInstrNom);
             RepondPopups(kChoixSupprimeTest);
         },
         kItemInstrMenu},
        {[&] { return (*portee)->indexInstrument == ancien; }, [](DialogPtr) { RepondPopups(0); }, kItemInstrMenu},
        {nullptr, nullptr, kItemInstrAnnuler},
    };
    OubliePopupsVus();
    Lance();
    EXPECT_EQ(gPasFait, gPas.size());
    ASSERT_EQ(NbPopupsVus(), 3);
    const PopupVu &premier = PopupsVus()[0];
    ASSERT_GE(premier.textes.size(), 6u);
    EXPECT_EQ(premier.textes[4], "Piano");
    EXPECT_EQ(premier.textes[5], "Violin");
    EXPECT_EQ(premier.coches, std::vector<int16_t>{5});
    EXPECT_EQ(std::count(premier.desactives.begin(), premier.desactives.end(), 2), 0) << "two slots: Delete is on";
    EXPECT_EQ(nomItem, "Violin");
    EXPECT_TRUE(Lit(Slot(ancien)) == avant) << "the dropped change is undone";
    EXPECT_FALSE((*partition)->instruments[autre].alloue) << "deleted";
    const PopupVu &dernier = PopupsVus()[2];
    EXPECT_EQ(std::count(dernier.desactives.begin(), dernier.desactives.end(), 2), 1) << "one slot: Delete is off";
    EXPECT_TRUE(doc->modifie);
}

// Vibrato... and Tremolo... edit the working instrument's four values in
// the parameter dialog, the sound's defaults first: OK makes them the
// instrument's own and the slot takes them at once; Cancel in the
// parameter dialog changes nothing. (The second knob is the vibrato's ramp
// and the tremolo's depth.)
TEST_F(DialogueInstrumentX, VibratoAndTremoloEditTheInstrumentsOwnValues)
{
    const struct {
        int16_t item;
        bool tremolo;
    } cas[] = {{kItemInstrVibrato, false}, {kItemInstrTremolo, true}};
    for (const auto &c : cas) {
        Instrument *s = Slot();
        s->vibratoPropre = s->tremoloPropre = 0;
        memset(s->vibrato, 0, sizeof s->vibrato);
        memset(s->tremolo, 0, sizeof s->tremolo);
        auto Valeur = [&](const Instrument *i) { return c.tremolo ? i->tremolo[1] : i->vibrato[1]; };
        auto Propre = [&](const Instrument *i) { return c.tremolo ? i->tremoloPropre : i->vibratoPropre; };
        int dialogues = 0;
        gAutre = [&](DialogPtr d) -> int16_t {
            dialogues++;
            if (dialogues == 1)
                return 2; // Cancel
            SetValeurControle(d, 6, 321);
            return 1;
        };
        int16_t apresAnnule = -1, propreAnnule = -1;
        gPas = {
            {nullptr, nullptr, c.item},
            {[&] { return dialogues == 1; },
             [&](DialogPtr) {
                 apresAnnule = Valeur(Slot());
                 propreAnnule = Propre(Slot());
             },
             c.item},
            {[&] { return Valeur(Slot()) == 321; }, nullptr, kItemInstrOK},
        };
        gPasFait = 0;
        gTours = 0;
        EXPECT_TRUE(Lance()) << c.item;
        EXPECT_EQ(gPasFait, gPas.size()) << c.item;
        EXPECT_EQ(apresAnnule, 0) << c.item;
        EXPECT_EQ(propreAnnule, 0) << "Cancel leaves the sound's values: " << c.item;
        EXPECT_EQ(Valeur(Slot()), 321) << c.item;
        EXPECT_EQ(Propre(Slot()), 1) << c.item;
    }
}

// Effect... opens the effects editor on the instrument's effect record: OK
// makes the record the instrument's own.
TEST_F(DialogueInstrumentX, EffectEditsTheInstrumentsOwnEffectRecord)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    Slot()->sortie = kSortieObsn;
    Slot()->effetsFixes = 0;
    bool vu = false;
    gAutre = [&](DialogPtr) -> int16_t {
        vu = true;
        return 1;
    };
    gPas = {
        {nullptr, nullptr, kItemInstrEffet},
        {[&] { return vu && Slot()->effetsFixes == 1; }, nullptr, kItemInstrOK},
    };
    EXPECT_TRUE(Lance());
    EXPECT_TRUE(vu) << "the effects editor opened";
    EXPECT_EQ(Slot()->effetsFixes, 1);
}

// The sound rows say where their sound comes from: black for a sound of
// the base, grey for one only the language kit names, blue for one named
// by a substitute.
TEST_F(DialogueInstrumentX, SoundRowsAreColouredByWhereTheSoundComesFrom)
{
    AjouteSonListe(-1, 200, 0, kGenreSonNomme, "", 0, 0);
    AjouteSonListe(0, 300, 0, kGenreSonRenomme, "", 0, 0);
    TrieListeSons();
    struct Vu {
        int32_t son;
        bool colore;
        RGBColor couleur;
    };
    std::vector<Vu> vues;
    gPas = {{[] { return GetListeSonsInstrument() && GetNbLignesListe(GetListeSonsInstrument()) == 4; },
             [&](DialogPtr) {
                 for (int16_t k = 0; k < 4; k++) {
                     Vu v{GetSonLigneListe(k), false, {0, 0, 0}};
                     v.colore = GetCouleurLigneSon(k, &v.couleur);
                     vues.push_back(v);
                 }
             },
             kItemInstrAnnuler}};
    Lance();
    ASSERT_EQ(vues.size(), 4u);
    for (const Vu &v : vues) {
        SCOPED_TRACE(v.son);
        if (v.son == 200) {
            ASSERT_TRUE(v.colore);
            EXPECT_EQ(v.couleur.red >> 8, 48);
            EXPECT_EQ(v.couleur.blue >> 8, 48);
        } else if (v.son == 300) {
            ASSERT_TRUE(v.colore);
            EXPECT_EQ(v.couleur.red, 0);
            EXPECT_EQ(v.couleur.blue >> 8, 255);
        } else {
            EXPECT_FALSE(v.colore) << "a sound of the base takes the list's colour";
        }
    }
}

// A staff the score generates (a rhythm-pattern track, roles 1 and 5, or a
// staff linked to another, role 2) is edited through a plain staff of the
// same instrument, which plays the changes live and goes at the end; the
// staff a linked copy names takes the instrument the dialog ends with. A
// role-2 staff linked to none is edited itself.
TEST_F(DialogueInstrumentX, GeneratedStavesAreEditedThroughACopy)
{
    const struct {
        uint32_t role;
        int16_t lien;
        bool copie;
    } cas[] = {{1, -1, true}, {5, -1, true}, {2, 0, true}, {2, -1, false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.role);
        PorteeHdl liee = CreePorteeSimple(partition, kPorteeStandard, 1);
        ASSERT_NE(liee, nullptr);
        (*liee)->indexInstrument = (*portee)->indexInstrument;
        (*liee)->dependance = c.role;
        (*liee)->porteeReference = c.lien;
        const int16_t autre = CreeInstrument(partition, 2400, "Violin", kSortieMidi);
        const int16_t staves = (*partition)->nbPortees;
        const int16_t slot = (*liee)->indexInstrument;
        const int32_t son = (*partition)->instruments[slot].numeroSon;
        PorteeHdl editee = nullptr;
        int16_t pendant = 0;
        gPas = {
            {nullptr,
             [&](DialogPtr) {
                 editee = GetPorteeDialogueInstrument();
                 pendant = (*partition)->nbPortees;
                 Touche(kFlecheBas);
             },
             0},
            {[&] { return (*partition)->instruments[slot].numeroSon != son; },
             [&](DialogPtr) { RepondPopups(6); }, kItemInstrMenu},
            {[&] { return GetPorteeDialogueInstrument() && (*GetPorteeDialogueInstrument())->indexInstrument == autre; },
             nullptr, kItemInstrOK},
        };
        gPasFait = 0;
        gTours = 0;
        EXPECT_TRUE(DialogueChoixInstrument(doc, liee, 0, 0, nullptr));
        EXPECT_EQ(gPasFait, gPas.size());
        EXPECT_EQ(editee != liee, c.copie);
        EXPECT_EQ(pendant, staves + (c.copie ? 1 : 0));
        EXPECT_EQ((*partition)->nbPortees, staves) << "the copy is gone";
        if (c.lien >= 0) {
            EXPECT_EQ((*(*partition)->portees[c.lien])->indexInstrument, autre) << "the linked staff";
        }
        SupprimePortee(partition, GetIndexPortee(partition, liee), 0);
        DeleteInstrument(partition, autre);
        (*portee)->indexInstrument = slot;
        (*partition)->instruments[slot].numeroSon = son;
    }
}

// An empty name is refused with a warning and asked again.
TEST_F(DialogueInstrumentX, AnEmptyNameIsAskedAgain)
{
    const int16_t ancien = (*portee)->indexInstrument;
    SetNomInstrument(partition, ancien, "Piano");
    gNoms = {"", "Salon"};
    gPas = {
        {nullptr, nullptr, kItemInstrNouveau},
        {[&] { return (*portee)->indexInstrument != ancien; }, nullptr, kItemInstrOK},
    };
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_TRUE(Lance());
    EXPECT_EQ(gProposes.size(), 2u);
    EXPECT_EQ(GetNbRapportsErreurs() - rapports, 1);
    EXPECT_EQ(Nom(partition, (*portee)->indexInstrument), "Salon");
}

// Import (the menu's third item) copies the instrument chosen in another
// score's list into a new slot; a change made before is dropped when the
// user says No, and the staff keeps its slot.
TEST_F(DialogueInstrumentX, ImportCopiesTheOtherScoresNewInstruments)
{
    const int16_t ancien = (*portee)->indexInstrument;
    SetNomInstrument(partition, ancien, "Piano");
    const Reglages avant = Lit(Slot());
    SDoc *autre = AlloueDocument();
    ASSERT_NE(autre, nullptr);
    ASSERT_NE(NouvellePartition(autre), nullptr);
    SetNomInstrument(autre->partitionCourante, 0, "PIANO");
    CreeInstrument(autre->partitionCourante, 2400, "Flute", kSortieMidi);
    const std::string chemin = TestPath("other.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(autre, chemin.c_str(), 0, false));
    LibereDocumentNatif(autre);
    const int16_t nombre = CompteInstrumentsAlloues(partition);

    SetReponseOuvrirFichier(chemin.c_str());
    gAutre = [](DialogPtr d) -> int16_t {
        for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
            DialogPtr dialogue = nullptr;
            ListHandle liste = nullptr;
            if (GetListeOuverte(i, &dialogue, &liste) && dialogue == d) {
                SetReponseQuestions(true); // the change was dropped before
                // The flute, listed after the piano.
                LSetSelect(true, Cell{(int16_t)((*liste)->dataBounds.bottom - 1), 0}, liste);
                return 1;
            }
        }
        return 0;
    };
    gPas = {
        {nullptr, [](DialogPtr d) { SetTexteItem(d, kItemInstrTransposition, "5"); }, kItemInstrEcoute},
        {[&] { return Slot()->transposition == 5; },
         [](DialogPtr) {
             SetReponseQuestions(false);
             RepondPopups(kChoixImporteTest);
         },
         kItemInstrMenu},
        {[&] { return CompteInstrumentsAlloues(partition) > nombre; },
         [](DialogPtr d) { EXPECT_FALSE(EstDialogueInstrumentModifie()) << Texte(d, kItemInstrNom); }, kItemInstrOK},
    };
    EXPECT_TRUE(Lance());
    SetReponseOuvrirFichier(nullptr);
    SetReponseQuestions(true);
    EXPECT_EQ(gPasFait, gPas.size());
    EXPECT_EQ(CompteInstrumentsAlloues(partition), nombre + 1);
    EXPECT_GE(ChercheInstrumentParNom(partition, "Flute", -1), 0);
    EXPECT_EQ((*portee)->indexInstrument, ancien);
    EXPECT_TRUE(Lit(Slot(ancien)) == avant) << "the dropped change is undone";
}

}  // namespace sselinst_test
