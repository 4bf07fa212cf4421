// Document information: the colour tags made distinct and packed, the
// field length limits, the web link handed to the browser as one argument
// (http and https only), and the dialog itself on the test's own display
// with the user's part played by the loop's idle hook.
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFenetre.h"
#include "BreOuvreSauve.h"
#include "InfosDocument.h"
#include "MainWindowTestSupport.h"
#include "XvfbDisplay.h"
#include "PngArtifacts.h"
#include "Collections.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "TextState.h"
#include "ThemeState.h"
#include "TablatureTestSupport.h"
#include "TimeManager.h"
#include "KitAnglaisTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace infos_document_test {

namespace {

// A logging xdg-open first on PATH: one line per argument.
struct NavigateurFactice {
    std::string journal;
    NavigateurFactice()
    {
        const std::string tmp = getenv("TMPDIR");
        const std::string bin = tmp + "/bin";
        mkdir(bin.c_str(), 0700);
        journal = tmp + "/xdg-open.log";
        std::ofstream f(bin + "/xdg-open");
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << journal << "'\n";
        f.close();
        chmod((bin + "/xdg-open").c_str(), 0700);
        setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    }
    std::string Lu() const
    {
        std::ifstream f(journal);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

} // namespace

TEST(InfosDocument, TagsAreMadeDistinctAndPacked)
{
    struct {
        int32_t avant[3], apres[3];
    } cas[] = {{{5, 5, 7}, {5, 7, -1}},  {{-1, 3, 3}, {3, -1, -1}}, {{-1, -1, 5}, {5, -1, -1}},
               {{2, 9, 2}, {2, 9, -1}},  {{1, 2, 3}, {1, 2, 3}},    {{-1, -1, -1}, {-1, -1, -1}}};
    for (auto &c : cas) {
        int32_t t[3] = {c.avant[0], c.avant[1], c.avant[2]};
        RangeEtiquettesCouleur(t);
        EXPECT_EQ(std::vector<int32_t>(t, t + 3), std::vector<int32_t>(c.apres, c.apres + 3))
            << c.avant[0] << "," << c.avant[1] << "," << c.avant[2];
    }
}

TEST(InfosDocument, FieldLengthLimits)
{
    const std::string web127(127, 'w'), mail63(63, 'm'), notice254(254, 'n');
    EXPECT_EQ(VerifieLongueursInfo(web127.c_str(), mail63.c_str(), notice254.c_str()), 0);
    EXPECT_EQ(VerifieLongueursInfo((web127 + "x").c_str(), "", ""), 17);
    EXPECT_EQ(VerifieLongueursInfo("", (mail63 + "x").c_str(), ""), 21);
    EXPECT_EQ(VerifieLongueursInfo("", "", (notice254 + "x").c_str()), 25);
    // Stored as bytes: 64 two-byte characters do not fit a 127-byte field.
    std::string accents;
    for (int k = 0; k < 64; k++)
        accents += "\xc3\xa9";
    EXPECT_EQ(VerifieLongueursInfo(accents.c_str(), "", ""), 17);
}

TEST(InfosDocument, WebLinkGoesToTheBrowserAsOneArgumentWithoutAShell)
{
    NavigateurFactice navigateur;
    const std::string temoin = std::string(getenv("TMPDIR")) + "/p";
    const std::string piege = "http://x;touch " + temoin;
    EXPECT_TRUE(OuvreAdresseWebInfo(piege.c_str()));
    EXPECT_TRUE(OuvreAdresseWebInfo("HTTPS://example.org/a b"));
    EXPECT_TRUE(OuvreAdresseWebInfo("example.org"));
    for (const char *refusee : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "-x", "",
                                "http://a\nb"})
        EXPECT_EQ(refusee[0] == '-' ? true : false, OuvreAdresseWebInfo(refusee)) << refusee;
    EXPECT_EQ(access(temoin.c_str(), F_OK), -1) << "no shell ran the address";
    EXPECT_EQ(navigateur.Lu(), "[" + piege + "]\n[HTTPS://example.org/a b]\n[http://example.org]\n[http://-x]\n");
}

TEST(InfosDocument, StatisticsFollowTheFormat)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PartitionPortees s({kPorteeStandard}, true);
    s.doc->natif.dateCreation = 3786912000u + 86400u + 3661u; // 2024-01-02 01:01:01 (seconds since 1904)
    s.doc->natif.dateModification = 3786912000u;
    s.doc->natif.compteurOuvertures = 7;
    s.doc->natif.tempsEdition = (2 * 3600 + 3 * 60 + 4) * 1000ull;
    char texte[512];
    FormateStatistiquesInfo(s.doc, texte, sizeof texte);
    EXPECT_STREQ(texte, "Created 2/1/2024 at 01:01:01, saved 7 times, last modified 1/1/2024 at 00:00:00. "
                        "Editing time: 2 h 03 min 04 s.");
}

namespace {

// The user's part in dialog 1032: each loop turn runs the next step.
struct Etape {
    int16_t item;         // item forced after the changes
    const char *web;      // typed into field 17 first, when set
};
std::vector<Etape> gEtapes;
size_t gEtape = 0;
std::vector<int16_t> gSelection;

void Utilisateur(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    gSelection.push_back(GetDialogKeyboardFocusItem(c->dialogue));
    if (gEtape < gEtapes.size()) {
        const Etape &e = gEtapes[gEtape];
        if (e.web) {
            int16_t type = 0;
            Handle h = nullptr;
            Rect r;
            GetDItem(c->dialogue, 17, &type, &h, &r);
            SetITextUTF(h, e.web);
        }
        if (e.item)
            SetChoixDialogueForce(e.item, 0);
    } else if (gEtape > gEtapes.size() + 20) {
        // A dialog that should have closed by now is cancelled so that the
        // test reports it instead of hanging.
        SetChoixDialogueForce(2, 0);
    }
    gEtape++;
}

void Joue(std::vector<Etape> etapes)
{
    gEtapes = std::move(etapes);
    gEtape = 0;
    gSelection.clear();
    ProcIdleDialogue = Utilisateur;
    // Warnings are noted instead of shown.
    SetAlertesAutomatiques(true);
    RemetAZeroRapportsErreurs();
}

} // namespace

TEST_F(DialoguesPortee, InformationIsCheckedAndStoredOnOk)
{
    NavigateurFactice navigateur;
    PartitionPortees s({kPorteeStandard}, true);
    const uint32_t tags[3] = {5, 5, 7};
    memcpy(s.doc->natif.valeursLayout, tags, sizeof tags);
    snprintf(s.doc->natif.chaine2, sizeof s.doc->natif.chaine2, "%s", "me@example.org");
    const std::string trop(128, 'a'), juste = "http://" + std::string(120, 'b');
    ASSERT_EQ(juste.size(), 127u);

    // Item 19 opens the field's current text; OK with 128 characters warns
    // and keeps field 17 selected; 127 characters are stored.
    Joue({{19, "http://x;y"}, {1, trop.c_str()}, {0, nullptr}, {1, juste.c_str()}});
    EXPECT_TRUE(DialogueInformationsDocument(s.doc, true));
    SetAlertesAutomatiques(false);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "String too long");
    ASSERT_GE(gSelection.size(), 3u);
    EXPECT_EQ(gSelection[2], 17) << "the too-long field is selected again";
    EXPECT_EQ(std::string(s.doc->natif.chaine1), juste);
    EXPECT_STREQ(s.doc->natif.chaine2, "me@example.org");
    InfosDocument infos;
    LitInfosDocument(s.doc, &infos);
    EXPECT_EQ(std::vector<int32_t>(infos.etiquettes, infos.etiquettes + 3), (std::vector<int32_t>{5, 7, -1}));
    EXPECT_EQ(navigateur.Lu(), "[http://x;y]\n");
    EXPECT_EQ(s.doc->modifie, 1);
}

TEST_F(DialoguesPortee, InformationCancelKeepsEverything)
{
    PartitionPortees s({kPorteeStandard}, true);
    const uint32_t tags[3] = {0xFFFFFFFF, 3, 3};
    memcpy(s.doc->natif.valeursLayout, tags, sizeof tags);
    Joue({{2, "http://changed"}});
    EXPECT_FALSE(DialogueInformationsDocument(s.doc, true));
    SetAlertesAutomatiques(false);
    EXPECT_STREQ(s.doc->natif.chaine1, "");
    InfosDocument infos;
    LitInfosDocument(s.doc, &infos);
    EXPECT_EQ(std::vector<int32_t>(infos.etiquettes, infos.etiquettes + 3), (std::vector<int32_t>{-1, 3, 3}));
}

namespace {

std::vector<Rect> gRects;
Rect gFenetre;

void Observe(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gRects.empty()) {
        for (int16_t i = 1; i <= 28; i++) {
            Rect r;
            TeloGetDialogItemRect(c->dialogue, i, &r);
            gRects.push_back(r);
        }
        GetPortBounds(GetDialogPort(c->dialogue), &gFenetre);
    }
    SetChoixDialogueForce(1, 0);
}

} // namespace

// A document with no texts, tags or addresses: only the switch and the
// statistics stay, OK goes below them at the centre, the dialog fits them.
TEST_F(DialoguesPortee, ReadOnlyInformationShowsOnlyWhatItHas)
{
    PartitionPortees s({kPorteeStandard}, true);
    gRects.clear();
    ProcIdleDialogue = Observe;
    EXPECT_FALSE(DialogueInformationsDocument(s.doc, false));
    ASSERT_EQ(gRects.size(), 28u);
    for (int16_t i = 2; i <= 26; i++)
        EXPECT_GE(gRects[(size_t)i - 1].left, 8192) << "item " << i << " hidden";
    const Rect &interrupteur = gRects[26], &statistiques = gRects[27], &ok = gRects[0];
    EXPECT_LT(interrupteur.left, 8192);
    EXPECT_LT(statistiques.left, 8192);
    EXPECT_LT(interrupteur.top, 60) << "moved up into the space of the hidden entries";
    EXPECT_EQ(ok.top, statistiques.bottom + 12);
    const int16_t largeur = (int16_t)(gFenetre.right - gFenetre.left);
    EXPECT_NEAR((ok.left + ok.right) / 2, largeur / 2, 1);
    EXPECT_EQ(gFenetre.bottom - gFenetre.top, ok.bottom + 12);
}

namespace {

// The ink rows and columns of the dialog's item 3 (the first label), read
// from the screen once the dialog has been drawn there.
int gTours = 0;
int gEncreHaut = 0, gEncreLarge = 0;
// The labels of the three texts, items 3, 6 and 9.
std::vector<std::string> gEtiquettes;

void MesureEtiquette(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtiquettes.empty())
        for (int16_t item : {3, 6, 9}) {
            int16_t type = 0;
            Handle h = nullptr;
            Rect r;
            GetDItem(c->dialogue, item, &type, &h, &r);
            char texte[256] = "";
            if (h)
                GetITextUTF(h, texte);
            gEtiquettes.push_back(texte);
        }
    if (++gTours < 3)
        return;
    usleep(20000);
    Rect r;
    TeloGetDialogItemRect(c->dialogue, 3, &r);
    _SetPort(GetDialogPort(c->dialogue));
    Point o = {r.top, r.left};
    LocalToGlobal(&o);
    ScreenImage image;
    if (CaptureWindowRect(MainWindowId(), o.h, o.v, r.right - r.left, r.bottom - r.top, image)) {
        int haut = -1, bas = -1, gauche = 1 << 30, droite = -1;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++)
                if (image.At(x, y)[0] < 128) {
                    if (haut < 0)
                        haut = y;
                    bas = y;
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        gEncreHaut = haut < 0 ? 0 : bas - haut + 1;
        gEncreLarge = droite < 0 ? 0 : droite - gauche + 1;
    }
    if (gEncreHaut > 0 || gTours > 150) {
        ScreenImage tout;
        if (CaptureWindow(MainWindowId(), tout))
            WritePngArtifact("infos-labels", tout.width, tout.height, tout.rgb);
        SetChoixDialogueForce(2, 0);
    }
}

} // namespace

// A document made in a window is dated now, not at the 1904 epoch, and its
// dialog's labels are drawn in the interface's standard font at 9 pixels,
// not in a smaller serif.
TEST_F(DialoguesPortee, ANewDocumentIsDatedNowAndItsLabelsAreReadable)
{
    uint32_t avant = 0, apres = 0;
    GetDateTime(&avant);
    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_NE(doc, nullptr);
    GetDateTime(&apres);
    EXPECT_GE(doc->natif.dateCreation, avant);
    EXPECT_LE(doc->natif.dateCreation, apres);
    EXPECT_EQ(doc->natif.dateModification, doc->natif.dateCreation);
    char texte[512];
    FormateStatistiquesInfo(doc, texte, sizeof texte);
    EXPECT_EQ(std::string(texte).find("1904"), std::string::npos) << texte;

    // The fonts and a theme whose small system font, the interface's
    // standard font, is DejaVu Sans, as the shipped themes have it.
    UsePrivateFontConfig();
    TeloGetFontList();
    Collection theme = NewCollection();
    const char police[] = "DejaVu Sans,9,std";
    AddCollectionItem(theme, TELO_FOURCC('f', 'o', 'n', 't'), 1, (int32_t)strlen(police), police);
    TeloSetCurrentTheme(theme, "Test");
    TeloFreeFontIds();

    gTours = gEncreHaut = gEncreLarge = 0;
    gEtiquettes.clear();
    ProcIdleDialogue = MesureEtiquette;
    EXPECT_FALSE(DialogueInformationsDocument(doc, true));
    ProcIdleDialogue = nullptr;
    TeloSetCurrentTheme(nullptr, "");
    TeloFreeFontIds();
    // The three texts are named for what page 1 prints of them, as the
    // installed kit names their editors.
    EXPECT_EQ(gEtiquettes, (std::vector<std::string>{"Title", "Composer", "Remarks"}));
    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(GetChaineApp((int16_t)(125 + k)), gEtiquettes.size() == 3 ? gEtiquettes[(size_t)k] : "") << k;
    // "Title": its capital and the l's ascender reach 8 pixels above the
    // baseline in the standard font; the serif the labels once fell back
    // on drew them 6 pixels high and a quarter narrower.
    EXPECT_GE(gEncreHaut, 8);
    EXPECT_LE(gEncreHaut, 11);
    EXPECT_GE(gEncreLarge, 20);
    FermeToutesFenetres();
}

// What the user confirms in the dialog is part of the document: saved and
// opened again, the texts with their styles, flags and numbers, the packed
// tags, the addresses and the switch come back, and the read-only form of
// the opened document shows them.
TEST_F(DialoguesPortee, InformationSurvivesSaveAndReopen)
{
    PartitionPortees s({kPorteeStandard}, true);
    InfosDocument infos;
    LitInfosDocument(s.doc, &infos);
    EXPECT_EQ(std::vector<int32_t>(infos.etiquettes, infos.etiquettes + 3), (std::vector<int32_t>{-1, -1, -1}))
        << "a new document has no tags";
    const char *textes[3] = {"Sonate \xC3\xA0 Kreutzer", "\xC2\xA9 2026 L. van B.", "Second movement\rcut"};
    for (int k = 0; k < 3; k++) {
        snprintf(infos.textes[k], sizeof infos.textes[k], "%s", textes[k]);
        infos.styles[k].police = (int16_t)(3 + k % 2); // fonts the system has
        infos.styles[k].taille = (int16_t)(14 + k);
        infos.drapeaux[k] = (uint8_t)(k == 1 ? 255 : k);
        infos.numerosStyle[k] = (int16_t)(90 * k);
    }
    const int32_t tags[3] = {-1, 3, 3};
    memcpy(infos.etiquettes, tags, sizeof tags);
    EcritInfosDocument(s.doc, &infos);
    snprintf(s.doc->natif.chaine3, sizeof s.doc->natif.chaine3, "%s", "Read me");

    // The switch toggled, an address typed, OK.
    Joue({{27, nullptr}, {1, "https://example.org/sonate"}});
    ASSERT_TRUE(DialogueInformationsDocument(s.doc, true));
    SetAlertesAutomatiques(false);

    const std::string chemin = std::string(getenv("TMPDIR")) + "/infos.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(s.doc, chemin.c_str(), 0, true));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    InfosDocument relu;
    LitInfosDocument(lu, &relu);
    for (int k = 0; k < 3; k++) {
        EXPECT_STREQ(relu.textes[k], textes[k]) << k;
        EXPECT_EQ(relu.styles[k].police, 3 + k % 2) << k;
        EXPECT_EQ(relu.styles[k].taille, 14 + k) << k;
        EXPECT_EQ(relu.drapeaux[k], k == 1 ? 255 : k) << k;
        EXPECT_EQ(relu.numerosStyle[k], 90 * k) << k;
    }
    EXPECT_EQ(std::vector<int32_t>(relu.etiquettes, relu.etiquettes + 3), (std::vector<int32_t>{3, -1, -1}));
    EXPECT_EQ(relu.montreOuverture, 1);
    EXPECT_STREQ(lu->natif.chaine1, "https://example.org/sonate");
    EXPECT_STREQ(lu->natif.chaine3, "Read me");

    gRects.clear();
    ProcIdleDialogue = Observe;
    EXPECT_FALSE(DialogueInformationsDocument(lu, false));
    ASSERT_EQ(gRects.size(), 28u);
    for (int16_t i : {4, 7, 10, 13, 16, 24})
        EXPECT_LT(gRects[(size_t)i - 1].left, 8192) << "item " << i << " shown";
    for (int16_t i : {20, 21, 23})
        EXPECT_GE(gRects[(size_t)i - 1].left, 8192) << "item " << i << " hidden: no e-mail address";
    LibereDocumentNatif(lu);
}

// A document saved with the switch on shows its information, read-only,
// when it is opened; with the switch off it opens without it.
TEST_F(DialoguesPortee, TheSwitchShowsTheInformationWhenTheDocumentOpens)
{
    for (uint8_t montre : {1, 0}) {
        PartitionPortees s({kPorteeStandard}, true);
        InfosDocument infos;
        LitInfosDocument(s.doc, &infos);
        infos.montreOuverture = montre;
        EcritInfosDocument(s.doc, &infos);
        snprintf(s.doc->natif.chaine1, sizeof s.doc->natif.chaine1, "%s", "https://example.org");
        const std::string chemin = std::string(getenv("TMPDIR")) + "/montre.zel";
        ASSERT_TRUE(SauveDocumentNatifChemin(s.doc, chemin.c_str(), 0, false));

        SDoc *doc = CreeFenetreDocument(0);
        ASSERT_NE(doc, nullptr);
        gRects.clear();
        ProcIdleDialogue = Observe;
        EXPECT_EQ(OuvreDocumentEtAffiche(doc, chemin.c_str()), 1);
        ProcIdleDialogue = nullptr;
        if (montre) {
            ASSERT_EQ(gRects.size(), 28u) << "the dialog was shown";
            EXPECT_GE(gRects[1].left, 8192) << "read-only: no Cancel";
            EXPECT_LT(gRects[15].left, 8192) << "the web address is shown";
        } else
            EXPECT_TRUE(gRects.empty());
        FermeToutesFenetres();
    }
}

}  // namespace infos_document_test
