// The voice-fragment editor's window on the test's display, opened for a
// sung staff: the user's part is played by the dialog loop's idle hook. OK
// gives the staff the edited fragment (marked modified, its value clamped),
// Cancel leaves the staff as it was, and neither touches the installed
// voice file.
#include "BreChantEssai.h"
#include "BreEditeurFragments.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreItems.h"
#include "BrePotard.h"
#include "ChildProcess.h"
#include "CantolinVoixFichier.h"
#include "CompatAccessors.h"
#include "AlsaSortiePCM.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "EcransFenetres.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "MainWindowTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "ModeleLangues.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "RectTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_editeur_fragments_dialogue_test {

namespace {

int gEtape;
Boolean gAccepte;
Boolean gIdDouble;
std::string gId, gVersion;
Boolean gSauveVisible;
std::vector<std::string> gAlertes;

// Alerts are answered with their first item (yes) and kept.
int16_t Reponse(int16_t, int16_t, const char *texte)
{
    gAlertes.push_back(texte ? texte : "");
    return 1;
}

std::string Contenu(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (!d || gEditeurFragments.dialogue != d)
        return;
    gEtape++;
    if (gEtape == 3) {
        char t[256] = "";
        GetTexteItem(d, 13, t);
        gVersion = t;
        gSauveVisible = EstItemVisible(d, 42);
        // Fragment "a" becomes current, its "F2" is pushed past the top.
        const int32_t n = GetNbFragmentsVoix(&gEditeurFragments.voix);
        for (int32_t i = 0; i < n; i++)
            if (strcmp(((FragmentVoix *)*gEditeurFragments.voix.fragments)[i].ID, "a") == 0)
                gEditeurFragments.courant = i;
        FragmentVoix *f = FragmentCourantEditeur();
        gId = f ? f->ID : "";
        SetTexteItem(d, 11, f ? f->ID : "");
        SetTexteItem(d, 12, f ? f->Nom : "");
        SetValParam(1, 7000);
        RedessineItem(d, 16);
    }
    // The editor as the user sees it, for a person to look at.
    if (gEtape == 4)
        if (const char *dossier = getenv("BREVANO_BINARY_DIR"))
            if (HaveCommand("import"))
                RunCommand({"import", "-window", "root", std::string(dossier) + "/test-artifacts/fragment-editor.png"});
    if (gEtape == 5 && gIdDouble) {
        // Another fragment's ID, then OK: refused, the dialog stays.
        const FragmentVoix *autre = (FragmentVoix *)*gEditeurFragments.voix.fragments +
                                    (gEditeurFragments.courant == 0 ? 1 : 0);
        SetTexteItem(d, 11, autre->ID);
        SetChoixDialogueForce(1, 0);
    }
    if (gEtape == 7 && gIdDouble) {
        gAlertes.push_back(GetDernierRapportErreur());
        SetTexteItem(d, 11, gId.c_str());
    }
    if (gEtape == (gIdDouble ? 9 : 5))
        SetChoixDialogueForce(gAccepte ? 1 : 2, 0);
}

// A simple click on the list's second row, sent by xdotool once the editor
// shows; the dialog is closed with Cancel once that row is current, or
// after 200 idle calls. gOrdre gets the IDs of the first two fragments,
// gPremier the current one's when the click was sent.
std::string gOrdre, gPremier;
int gCourantApresClic;

std::string DeuxPremiers()
{
    const FragmentVoix *f = (const FragmentVoix *)*gEditeurFragments.voix.fragments;
    return GetNbFragmentsVoix(&gEditeurFragments.voix) >= 2 ? std::string(f[0].ID) + " " + f[1].ID : "";
}

void ClicDeuxiemeLigne(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (!d || gEditeurFragments.dialogue != d)
        return;
    gEtape++;
    if (gEtape == 3) {
        gPremier = FragmentCourantEditeur() ? FragmentCourantEditeur()->ID : "";
        Rect r;
        GetRectItem(d, kItemListeFragments, &r);
        Point p = {(int16_t)(r.top + 1 + 16 + 8), (int16_t)(r.left + 40)};
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(CarboniseGetDialogPort(d));
        LocalToGlobal(&p);
        _SetPort(avant);
        RunXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(p.h), std::to_string(p.v),
                    "click", "1"});
    }
    if (gEtape > 3 && (gEditeurFragments.courant == 1 || gEtape > 200)) {
        gCourantApresClic = gEditeurFragments.courant;
        gOrdre = DeuxPremiers();
        SetChoixDialogueForce(2, 0);
    }
}

// The grow box dragged by xdotool, one drag a step: each is sent once the
// window shows what the previous one gave it. What each drag left: the
// content's size, the items' rectangles, the frame, and whether the views
// showed at their new places.
struct Glissement {
    int16_t dh, dv;
};
struct ApresGlissement {
    int16_t largeur = 0, hauteur = 0;
    Rect items[45] = {};
    Rect cadre = {};
    Rect texteTape = {}; // where the test line's text is typed
    Boolean vuesAuxNouvellesPlaces = false;
};
const int16_t kItemTexteEssaiEditeur = 31;
std::vector<Glissement> gGlissements;
std::vector<ApresGlissement> gApres;
Rect gInitiaux[45];
int gEnvoye, gEtapeEnvoi;

Point Global(DialogPtr d, int16_t h, int16_t v)
{
    Point p = {v, h};
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

// The pixel at a point of the dialog is the views' dark blue.
bool FondDesVues(DialogPtr d, int16_t h, int16_t v)
{
    const Point p = Global(d, h, v);
    ScreenImage image;
    if (!CaptureWindowRect(MainWindowId(), p.h, p.v, 1, 1, image))
        return false;
    const uint8_t *c = image.At(0, 0);
    return c[0] == 0 && c[1] == 0 && c[2] == 0x50;
}

// After a drag that grew the window: the frequency view reaches where the
// slider bank was, the bank shows at its new place, the transition view
// reaches where the right column's buttons were.
bool VuesAuxNouvellesPlaces(DialogPtr d)
{
    Rect f, j, t;
    GetRectItem(d, kItemVueFrequences, &f);
    GetRectItem(d, kItemJauges, &j);
    GetRectItem(d, kItemVueTransition, &t);
    return FondDesVues(d, (int16_t)(f.right - 6), (int16_t)(f.top + 25)) &&
           FondDesVues(d, (int16_t)(j.left + 4), (int16_t)((j.top + j.bottom) / 2)) &&
           FondDesVues(d, (int16_t)(t.right - 40), (int16_t)(t.top + 3));
}

void GlisseCaseTaille(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (!d || gEditeurFragments.dialogue != d)
        return;
    gEtape++;
    const Rect port = CarboniseGetDialogPort(d)->portRect;
    const int16_t largeur = (int16_t)(port.right - port.left), hauteur = (int16_t)(port.bottom - port.top);
    if (gEtape == 3) {
        for (int16_t i = 1; i <= 44; i++)
            GetRectItem(d, i, &gInitiaux[i]);
        // The user is typing in the test line.
        SelectTexteItem(d, kItemTexteEssaiEditeur);
    }
    if (gEnvoye > 0 && (int)gApres.size() < gEnvoye) {
        // The drag sent last: done once the size changed and, after a
        // growth, the views show at their new places.
        const ApresGlissement &avant = gApres.empty() ? ApresGlissement{} : gApres.back();
        const int16_t l0 = gApres.empty() ? (int16_t)(gInitiaux[0].right) : avant.largeur;
        const int16_t h0 = gApres.empty() ? (int16_t)(gInitiaux[0].bottom) : avant.hauteur;
        const Boolean change = largeur != l0 || hauteur != h0;
        const Boolean vues = change && VuesAuxNouvellesPlaces(d);
        const Boolean grandi = gGlissements[(size_t)gEnvoye - 1].dh > 0 && gGlissements[(size_t)gEnvoye - 1].dv > 0;
        if ((change && (vues || !grandi)) || gEtape - gEtapeEnvoi > 300) {
            ApresGlissement a;
            a.largeur = largeur;
            a.hauteur = hauteur;
            for (int16_t i = 1; i <= 44; i++)
                GetRectItem(d, i, &a.items[i]);
            CarboniseGetWindowStructRect(GetDialogWindow(d), &a.cadre);
            if (ExtendedTEHandle te = GetDialogTextEditHandle(d))
                a.texteTape = (*te)->viewRect;
            a.vuesAuxNouvellesPlaces = vues;
            gApres.push_back(a);
        }
        return;
    }
    if (gEtape < 3)
        return;
    if ((size_t)gEnvoye == gGlissements.size()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    Rect r;
    GetRectItem(d, 3, &r);
    const Point p = Global(d, (int16_t)((r.left + r.right) / 2), (int16_t)((r.top + r.bottom) / 2));
    const Glissement g = gGlissements[(size_t)gEnvoye];
    const std::string w = std::to_string(MainWindowId());
    RunXdotool({"mousemove", "--window", w, std::to_string(p.h), std::to_string(p.v), "mousedown", "1", "mousemove",
                "--window", w, std::to_string(p.h + g.dh), std::to_string(p.v + g.dv), "mouseup", "1"});
    gEnvoye++;
    gEtapeEnvoi = gEtape;
}

// The equaliser opened on the staff's spectral fragment "zz": its band A
// slider set to 20 (twice as loud), OK there and in the editor.
Boolean gEgaliseurVu;

void EgaliseZz(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (!d)
        return;
    gEtape++;
    if (d != gEditeurFragments.dialogue) {
        // The equaliser.
        gEgaliseurVu = true;
        SetValeurControle(d, 9, 20);
        SetChoixDialogueForce(1, 0);
        return;
    }
    if (gEtape == 3) {
        const int32_t n = GetNbFragmentsVoix(&gEditeurFragments.voix);
        for (int32_t i = 0; i < n; i++)
            if (strcmp(((FragmentVoix *)*gEditeurFragments.voix.fragments)[i].ID, "zz") == 0)
                gEditeurFragments.courant = i;
        SetChoixDialogueForce(37, 0);
    } else if (gEtape > 3)
        SetChoixDialogueForce(1, 0);
}

// The staff's spectral fragment "zz" first in the list: its frame slider
// shows under the frequency view, which gives it its bottom; a click on
// the slider's right arrow shows the second frame, whose values of 1000
// draw the curve 6.9 / 0.067 of the view's height from its bottom.
Rect gVueZz, gCurseurZz;
Boolean gCurseurVisible, gSecondeTrameVue;

bool CourbeA(DialogPtr d, const Rect &vue, double valeur)
{
    const int16_t y = (int16_t)(vue.bottom - log(valeur) * (vue.bottom - vue.top) * 0.0670505406374469);
    const Point p = Global(d, (int16_t)((vue.left + vue.right) / 2), (int16_t)(y - 3));
    ScreenImage image;
    if (!CaptureWindowRect(MainWindowId(), p.h, p.v, 1, 7, image))
        return false;
    for (int i = 0; i < 7; i++)
        if (image.At(0, i)[0] == 0 && image.At(0, i)[1] == 255 && image.At(0, i)[2] == 0)
            return true;
    return false;
}

void ParcourtTrames(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (!d || gEditeurFragments.dialogue != d)
        return;
    gEtape++;
    if (gEtape == 3) {
        GetRectItem(d, kItemVueFrequences, &gVueZz);
        GetRectItem(d, 19, &gCurseurZz);
        gCurseurVisible = EstItemVisible(d, 19);
        const Point p = Global(d, (int16_t)(gCurseurZz.right - 5), (int16_t)((gCurseurZz.top + gCurseurZz.bottom) / 2));
        RunXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(p.h), std::to_string(p.v),
                    "click", "1"});
    }
    if (gEtape > 3 && (CourbeA(d, gVueZz, 1000) || gEtape > 300)) {
        gSecondeTrameVue = CourbeA(d, gVueZz, 1000);
        SetChoixDialogueForce(2, 0);
    }
}

struct EditeurFragmentsX : DialoguesApplication {
    SDoc *doc = nullptr;
    PorteeHdl portee = nullptr;
    std::string installe;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ASSERT_NO_FATAL_FAILURE(ChargeLanguesInstallees());
        Prefs.CantolinActivate = 1;
        InitChantDefaut();
        doc = AlloueDocument();
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
        portee = (*partition)->portees[0];
        (*portee)->champVoix = 1;
        EnsureParamVoixPortee(portee);
        ASSERT_NE((*portee)->reglagesVoix, nullptr);
        installe = Contenu(std::string(getenv("BREVANO_BINARY_DIR")) + "/Cantolin/Data/VoiceFragments.ctv");
        ASSERT_FALSE(installe.empty());
        gEtape = 0;
        gIdDouble = false;
        gAlertes.clear();
        SetProcReponseAlerte(Reponse);
        ProcIdleDialogue = Utilisateur;
    }
    void TearDown() override
    {
        DialoguesApplication::TearDown();
        SetProcReponseAlerte(nullptr);
        if (doc)
            LibereDocumentNatif(doc);
        LibereModeleLangues();
        LibereLangues();
    }
    const ParamVoix *Voix() { return (const ParamVoix *)*(*portee)->reglagesVoix; }
    // The staff's own spectral fragment "zz" (type 1) of `trames` frames of
    // `valeurs` values, each the value `valeur` gives it; first in the
    // editor's list when `premier`.
    void DonneZz(int16_t trames, int16_t valeurs, float (*valeur)(int i), Boolean premier)
    {
        FragmentVoix zz = fragments_spectraux::FragmentSpectralVide("zz", 1, trames, valeurs);
        for (int i = 0; i < trames * valeurs; i++)
            zz.spectres[i] = valeur(i);
        zz.modifie = 1;
        if (premier)
            zz.Poids = 1000000;
        ParamVoix *v = (ParamVoix *)*(*portee)->reglagesVoix;
        v->fragments = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
        ASSERT_TRUE(v->fragments);
        ASSERT_EQ(AjouteCopieFragment(&zz, v->fragments), 1);
        LibereSpectresFragment(&zz);
    }
};

TEST_F(EditeurFragmentsX, OkGivesTheStaffItsEditedFragment)
{
    gAccepte = true;
    EditeurFragmentsVoix(1, portee);
    EXPECT_GE(gEtape, 5);
    EXPECT_EQ(gId, "a");
    EXPECT_EQ(gVersion.rfind("V ", 0), 0u) << gVersion;
    EXPECT_FALSE(gSauveVisible) << "with a staff, export waits for Shift";
    EXPECT_EQ(gEditeurFragments.dialogue, nullptr);
    const Handle liste = Voix()->fragments;
    ASSERT_EQ(GetNbFragmentsListe(liste), 1);
    const FragmentVoix &f = *(const FragmentVoix *)*liste;
    EXPECT_STREQ(f.ID, "a");
    EXPECT_EQ(f.modifie, 1);
    EXPECT_FLOAT_EQ(f.trames[1 * kValeursParTrame], 6000);
    EXPECT_EQ(Contenu(std::string(getenv("BREVANO_BINARY_DIR")) + "/Cantolin/Data/VoiceFragments.ctv"), installe);
}

TEST_F(EditeurFragmentsX, CancelLeavesTheStaffAsItWas)
{
    gAccepte = false;
    EditeurFragmentsVoix(1, portee);
    EXPECT_GE(gEtape, 5);
    EXPECT_EQ(GetNbFragmentsListe(Voix()->fragments), 0);
    ASSERT_EQ(gAlertes.size(), 1u);
    EXPECT_EQ(gAlertes[0], "Change will be lost... Do you confirm ?");
    EXPECT_EQ(Contenu(std::string(getenv("BREVANO_BINARY_DIR")) + "/Cantolin/Data/VoiceFragments.ctv"), installe);
}

TEST_F(EditeurFragmentsX, AnIdAnotherFragmentHasKeepsTheDialogOpen)
{
    gAccepte = true;
    gIdDouble = true;
    const Boolean automatiques = SetAlertesAutomatiques(true);
    EditeurFragmentsVoix(1, portee);
    SetAlertesAutomatiques(automatiques);
    EXPECT_GE(gEtape, 9) << "OK with the used ID did not close the dialog";
    ASSERT_GE(gAlertes.size(), 1u);
    EXPECT_EQ(gAlertes[0], "Error : this id already exist");
    const Handle liste = Voix()->fragments;
    ASSERT_EQ(GetNbFragmentsListe(liste), 1);
    EXPECT_STREQ(((const FragmentVoix *)*liste)->ID, "a") << "the fragment kept its ID";
}

// A test text sung in a scratch document: the selected output device, the
// deferral setting and the installed voice file are as before, the text
// has its full stop, and no scratch file is left in the singer's folder.
TEST_F(EditeurFragmentsX, TestSingingLeavesTheOutputAndTheSettingsAsTheyWere)
{
    FixeSortiePCMFactice(true);
    snprintf(NomsPeripheriques[kPeriphSortiePCM], kLongueurNomPeripherique, "%s", "file-out");
    snprintf(NomsPeripheriquesFichier[kPeriphSortiePCM], kLongueurNomPeripherique, "%s", "file-out");
    Prefs.CantolinDeffered = 40;
    ParamVoix voix;
    memset(&voix, 0, sizeof voix);
    InitParamVoix(&voix);
    char texte[32] = "la-la la";
    // Whatever the playback reports here (this process never set up its
    // digital voices) is answered, not shown.
    const Boolean automatiques = SetAlertesAutomatiques(true);
    ChanteTexteEssai(1, &voix, texte, nullptr);
    SetAlertesAutomatiques(automatiques);
    FixeSortiePCMFactice(false);
    LibereFragmentsParamVoix(&voix);
    EXPECT_STREQ(texte, "la-la la.");
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "file-out");
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "file-out");
    EXPECT_EQ(Prefs.CantolinDeffered, 40);
    EXPECT_EQ(GetRappelFragmentChante(), nullptr);
    EXPECT_EQ(GetBaseVoixChantee(), nullptr);
    const std::string donnees = std::string(getenv("BREVANO_BINARY_DIR")) + "/Cantolin/Data/";
    EXPECT_EQ(Contenu(donnees + "VoiceFragments.ctv"), installe);
    EXPECT_NE(access((donnees + "test.ctv").c_str(), F_OK), 0);
    EXPECT_NE(access((donnees + "Fragments.bak").c_str(), F_OK), 0);
}

// A simple click on another row chooses that fragment and leaves the list's
// order as it was.
TEST_F(EditeurFragmentsX, ASimpleClickOnARowChoosesItsFragment)
{
    ProcIdleDialogue = ClicDeuxiemeLigne;
    gCourantApresClic = -1;
    gOrdre.clear();
    std::string avant;
    {
        BaseVoix voix = {};
        ASSERT_TRUE(LitFichierVoix(&voix));
        TrieFragments(&voix);
        const FragmentVoix *f = (const FragmentVoix *)*voix.fragments;
        ASSERT_GE(GetNbFragmentsVoix(&voix), 2);
        avant = std::string(f[0].ID) + " " + f[1].ID;
        LibereBaseVoix(&voix);
    }
    EditeurFragmentsVoix(1, portee);
    EXPECT_EQ(gPremier, avant.substr(0, avant.find(' '))) << "the first row was current";
    EXPECT_EQ(gCourantApresClic, 1) << "the clicked row became current";
    EXPECT_EQ(gOrdre, avant) << "no fragment moved";
    EXPECT_EQ(GetNbFragmentsListe(Voix()->fragments), 0) << "Cancel kept nothing";
}

// The equaliser's sliders are there to be moved: band A at 20 doubles the
// first two values of every frame of the current spectral fragment (the
// whole gain at 0 leaves the rest), which OK gives the staff.
TEST_F(EditeurFragmentsX, TheEqualiserGivesTheCurrentSpectralFragmentItsBandGain)
{
    ASSERT_NO_FATAL_FAILURE(DonneZz(2, 8, [](int) { return 1.0f; }, false));
    gEgaliseurVu = false;
    ProcIdleDialogue = EgaliseZz;
    const Boolean automatiques = SetAlertesAutomatiques(true);
    EditeurFragmentsVoix(1, portee);
    SetAlertesAutomatiques(automatiques);
    EXPECT_TRUE(gEgaliseurVu);
    const Handle liste = Voix()->fragments;
    const FragmentVoix *f = nullptr;
    for (int32_t i = 0; i < GetNbFragmentsListe(liste); i++)
        if (strcmp(((const FragmentVoix *)*liste)[i].ID, "zz") == 0)
            f = (const FragmentVoix *)*liste + i;
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->spectres, nullptr);
    const float attendues[8] = {2, 2, 1, 1, 1, 1, 1, 1};
    for (int t = 0; t < 2; t++)
        for (int i = 0; i < 8; i++)
            EXPECT_FLOAT_EQ(f->spectres[t * 8 + i], attendues[i]) << t << ", " << i;
}

TEST_F(EditeurFragmentsX, TheFrameSliderShowsTheSpectralFragmentsFrames)
{
    // Current at the opening; its second frame 1000 throughout.
    ASSERT_NO_FATAL_FAILURE(DonneZz(3, 64, [](int i) { return i >= 64 && i < 128 ? 1000.0f : 1.0f; }, true));
    gCurseurVisible = gSecondeTrameVue = false;
    ProcIdleDialogue = ParcourtTrames;
    EditeurFragmentsVoix(1, portee);
    EXPECT_TRUE(gCurseurVisible);
    EXPECT_EQ(gVueZz.bottom, gCurseurZz.top) << "the view gave its bottom to the slider";
    EXPECT_EQ(gCurseurZz.bottom - gCurseurZz.top, 16);
    EXPECT_TRUE(gSecondeTrameVue) << "the right arrow showed the second frame";
}

// On a screen with room: the grow box takes the window from its first
// layout, no smaller, to the screen's usable area, no further; the views
// grow with it and the buttons keep their distance to its corner.
struct EditeurFragmentsGrandEcranX : EditeurFragmentsX {
    EditeurFragmentsGrandEcranX()
    {
        largeurEcran = 1280;
        hauteurEcran = 1024;
    }
};

TEST_F(EditeurFragmentsGrandEcranX, TheGrowBoxResizesTheEditorWithinItsLimits)
{
    ProcIdleDialogue = GlisseCaseTaille;
    gGlissements = {{100, 60}, {-300, -300}, {2000, 2000}};
    gApres.clear();
    gEnvoye = 0;
    gInitiaux[0] = Rect{0, 0, 580, 760};
    EditeurFragmentsVoix(1, portee);
    ASSERT_EQ(gApres.size(), 3u) << "every drag was sent";

    // Grown by 100 x 60: the frequency view by as much, the slider bank
    // and the transition view follow, OK keeps its distance to the corner,
    // the list grows down, the ID field stays.
    const ApresGlissement &g = gApres[0];
    EXPECT_EQ(g.largeur, 860);
    EXPECT_EQ(g.hauteur, 640);
    EXPECT_TRUE(g.vuesAuxNouvellesPlaces) << "the views show at the new size";
    const auto Decale = [](Rect r, int gauche, int haut, int droite, int bas) {
        return Rect{(int16_t)(r.top + haut), (int16_t)(r.left + gauche), (int16_t)(r.bottom + bas),
                    (int16_t)(r.right + droite)};
    };
    struct Cas {
        int16_t item;
        int gauche, haut, droite, bas;
    } const cas[] = {{16, 0, 0, 100, 60}, {17, 100, 0, 100, 60}, {18, 0, 60, 100, 60}, {14, 0, 60, 100, 60},
                     {1, 100, 60, 100, 60}, {3, 100, 60, 100, 60}, {31, 100, 60, 100, 60}, {7, 0, 0, 0, 60},
                     {8, 0, 60, 0, 60},     {11, 0, 0, 0, 0},       {34, 100, 0, 100, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.item);
        const Rect attendu = Decale(gInitiaux[c.item], c.gauche, c.haut, c.droite, c.bas);
        EXPECT_TRUE(g.items[c.item] == attendu);
    }
    // The text being typed went with its field.
    const Rect &ligne = g.items[kItemTexteEssaiEditeur];
    EXPECT_TRUE(g.texteTape.left >= ligne.left && g.texteTape.right <= ligne.right && g.texteTape.top >= ligne.top &&
                g.texteTape.bottom <= ligne.bottom);

    // Dragged far inwards: the first layout, item for item.
    const ApresGlissement &p = gApres[1];
    EXPECT_EQ(p.largeur, 760);
    EXPECT_EQ(p.hauteur, 580);
    for (int16_t i = 1; i <= 44; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p.items[i] == gInitiaux[i]);
    }

    // Dragged far outwards: the frame ends at the usable area's corner.
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    const ApresGlissement &m = gApres[2];
    EXPECT_GT(m.largeur, 860);
    EXPECT_GT(m.hauteur, 640);
    EXPECT_EQ(m.cadre.right, ecran.right);
    EXPECT_EQ(m.cadre.bottom, ecran.bottom);
    EXPECT_EQ(gEditeurFragments.dialogue, nullptr);
}

// A spectral fragment's view, made wider, still gives its bottom to the
// frame slider, which is as wide as it.
TEST_F(EditeurFragmentsGrandEcranX, AWiderSpectralViewKeepsItsFrameSliderUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(DonneZz(3, 64, [](int) { return 1.0f; }, true));
    ProcIdleDialogue = GlisseCaseTaille;
    gGlissements = {{100, 0}};
    gApres.clear();
    gEnvoye = 0;
    gInitiaux[0] = Rect{0, 0, 580, 760};
    EditeurFragmentsVoix(1, portee);
    ASSERT_EQ(gApres.size(), 1u);
    const Rect &vue = gApres[0].items[kItemVueFrequences], &curseur = gApres[0].items[19];
    EXPECT_EQ(vue.right - vue.left, gInitiaux[kItemVueFrequences].right - gInitiaux[kItemVueFrequences].left + 100);
    EXPECT_EQ(vue.bottom, curseur.top);
    EXPECT_EQ(curseur.bottom - curseur.top, 16);
    EXPECT_EQ(curseur.left, vue.left);
    EXPECT_EQ(curseur.right, vue.right);
}

} // namespace

}  // namespace bre_editeur_fragments_dialogue_test
