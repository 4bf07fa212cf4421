// Headers and footers: field expansion, the user's name in a command, the
// defaults and their keyword-text form.
#include "SENTETES.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreKeywordText.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "SMISEPAG.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sentetes_test {

// What the header drawing hands to the text drawing, recorded in place of
// drawing it.
struct TexteDessine {
    std::string texte;
    int16_t justification;
    Rect rect;
};
static std::vector<TexteDessine> sDessines;

static void EnregistreTexte(const char *texte, int32_t longueur, const Rect *rect, int16_t, const StyleTexte *,
                            int16_t justification, int16_t, int16_t)
{
    sDessines.push_back({std::string(texte, (size_t)longueur), justification, *rect});
}

namespace {

std::string Champs(SDoc *doc, const std::string &commande, int16_t blanches, int16_t numero, int16_t nombre,
                   int16_t page = 1, int16_t nbPages = 1)
{
    Handle h = SubstitueChampsEntete(doc, commande.c_str(), blanches, numero, nombre, page, nbPages, 512);
    if (!h)
        return "<null>";
    std::string s(*h);
    DisposeHandleMem(h);
    return s;
}

TEST(ChampsEntete, PageFieldsAndEscapes)
{
    const struct {
        const char *commande;
        int16_t blanches, numero, nombre;
        const char *attendu;
    } cas[] = {
        {"Page $P / $N", 1, 4, 10, "Page 3 / 9"},
        {"$O2$P", 0, 1, 1, "3"},
        {"$$P", 0, 1, 1, "$P"},
        {"$Q", 0, 1, 1, ""},
        {"$P", 0, 1, 1, "1"},
        {"$q of $n", 0, 2, 3, "2 of 3"},
        {"$P", 2, 1, 5, ""}, // a blank page has no number
        {"$Z $5", 0, 1, 1, "$Z $5"},
        {"end$", 0, 1, 1, "end"},
        {"$!enx", 0, 1, 1, "x"},
        {"$!zz", 0, 1, 1, "!zz"},
        {"$VN/$VP", 1, 3, 9, "8/1"},
        {"$T", 0, 1, 1, "[Title]"},
        {"$B$W", 0, 1, 1, ""},
        {"$M", 0, 1, 1, "00:00"},
        // A staff name and a verse range follow the lyrics field; without
        // a document there are no lyrics.
        {"[$L\"Alto\",2-3]", 0, 1, 1, "[]"},
        {"[$L,4]", 0, 1, 1, "[]"},
        {"[$L]", 0, 1, 1, "[]"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Champs(nullptr, c.commande, c.blanches, c.numero, c.nombre, 2, 9), c.attendu) << c.commande;
    EXPECT_EQ(Champs(nullptr, "", 0, 1, 1), "<null>");
}

TEST(ChampsEntete, OutputStopsAt511BytesAndLeavesOutFieldsThatDoNotFit)
{
    EXPECT_EQ(Champs(nullptr, std::string(600, 'x'), 0, 1, 1).size(), 511u);

    SDoc *doc = AlloueDocument();
    strcpy(doc->natif.titres[0].texte, "Symphony");
    EXPECT_EQ(Champs(doc, "$T", 0, 1, 1), "Symphony");
    // 505 bytes leave room for 6: the 8-byte title goes out whole, what
    // follows still fits.
    const std::string debut(505, 'a');
    EXPECT_EQ(Champs(doc, debut + "$T!", 0, 1, 1), debut + "!");
    LibereDocumentNatif(doc);
}

// The played duration of the score: 15 bars of 4/4 at 60 crotchets a
// minute, up to their last tick.
TEST(ChampsEntete, DurationOfTheScore)
{
    SDoc *doc = AlloueDocument();
    doc->partitionCourante = PartitionDocumentQuatreQuatre(doc, 15, 1);
    ExecuteMiseAJourPartition(doc->partitionCourante, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    EXPECT_EQ(Champs(doc, "[$M]", 0, 1, 1), "[01:00]");
    LibereDocumentNatif(doc);
}

// A document that records no date shows no year or date for it (not
// 1970); a dated one shows its own year.
TEST(ChampsEntete, DateFieldsOfADocumentWithoutDate)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->natif.dateCreation = 0;
    doc->natif.dateModification = 0;
    // The notice is left without a year and without a holder: nothing.
    EXPECT_EQ(Champs(doc, "\xC2\xA9 $Y.", 0, 1, 1), "");
    EXPECT_EQ(Champs(doc, "[$A][$U[%Y]]", 0, 1, 1), "[][]");
    // 2024-03-01 12:00 UTC, in seconds since 1904.
    doc->natif.dateCreation = 1709294400u + 2082844800u;
    EXPECT_EQ(Champs(doc, "$Y $A[%Y-%m]", 0, 1, 1), "2024 2024-03");
    LibereDocumentNatif(doc);
}

// The default footer "(c) $Y <name>" of a document whose author is not
// known prints no notice: not the year alone, nor a lone sign. A notice
// with its holder, or typed whole without fields, prints as it stands.
TEST(ChampsEntete, ACopyrightNoticeWithoutHolderPrintsNothing)
{
    SDoc *doc = AlloueDocument();
    // 2024-03-01 12:00 UTC, in seconds since 1904.
    doc->natif.dateCreation = 1709294400u + 2082844800u;
    strcpy(doc->natif.titres[0].texte, "Symphony");
    const struct {
        const char *commande, *attendu;
    } cas[] = {
        {"\xC2\xA9 $Y ", ""},
        {"\xC2\xA9 $Y", ""},
        {"\xC2\xA9$Y, ", ""},
        {"$Y \xC2\xA9 $Q", ""},
        {"\xC2\xA9 $Y Ada", "\xC2\xA9 2024 Ada"},
        {"\xC2\xA9 $Y \xC3\x89mile", "\xC2\xA9 2024 \xC3\x89mile"},
        {"\xC2\xA9 $T", "\xC2\xA9 Symphony"},
        {"\xC2\xA9 2026", "\xC2\xA9 2026"}, // typed as it stands
        {"Page $P", "Page 1"},
        {"$Y", "2024"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Champs(doc, c.commande, 0, 1, 1), c.attendu) << c.commande;

    // A new document's footer, drawn for an account without a full name:
    // the notice is not drawn, nor the page number of a one-page score.
    SetNomUtilisateurEntete("");
    EnteteBasDePage pied;
    InitEnteteBasDePageDefaut(&pied, true);
    SetNomUtilisateurEntete(nullptr);
    SetProcTexteEntete(EnregistreTexte);
    sDessines.clear();
    const Rect r = {700, 40, 720, 560};
    DessineEnteteBasDePage(doc, &pied, 0, 1, 1, 1, 1, &r);
    EXPECT_TRUE(sDessines.empty()) << sDessines[0].texte;
    // With two pages, the number alone.
    DessineEnteteBasDePage(doc, &pied, 0, 2, 2, 2, 2, &r);
    ASSERT_EQ(sDessines.size(), 1u);
    EXPECT_EQ(sDessines[0].texte, "2");
    SetProcTexteEntete(nullptr);
    LibereDocumentNatif(doc);
}

// A file's rights text goes into the centre of every footer of the
// document, its lines kept, its "$" signs printing as they stand.
TEST(DroitsEntete, ARightsTextIsEveryFootersCentreText)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    DroitsDansBasDePage(doc, "  Copyright \xC2\xA9 2011 M. S.\nLicensed for $5\r\n", 8);
    for (int i = 0; i < kNbReglagesPage; i++) {
        const EnteteBasDePage &pied = doc->natif.reglages[i].basDePage;
        EXPECT_STREQ(pied.commandes[1], "Copyright \xC2\xA9 2011 M. S.\rLicensed for $$5") << i;
        EXPECT_EQ(pied.styles[1].taille, 8) << i;
        EXPECT_EQ(pied.styles[1].face, 0) << i;
        EXPECT_STREQ(pied.commandes[2], "$Q") << i;
    }
    const EnteteBasDePage &pied = doc->natif.reglages[0].basDePage;
    EXPECT_EQ(Champs(doc, pied.commandes[1], 0, 1, 1), "Copyright \xC2\xA9 2011 M. S.\rLicensed for $5");
    EXPECT_EQ(LignesCommandeEntete(pied.commandes[1]), 2);
    EXPECT_EQ(LignesCommandeEntete("one"), 1);
    EXPECT_EQ(LignesCommandeEntete(""), 0);

    // A text longer than a command is cut on a character, never inside a
    // "$$"; a size of 0 keeps the footer's; blanks alone change nothing.
    std::string longue(510, 'x');
    longue += "$\xC3\xA9";
    DroitsDansBasDePage(doc, longue.c_str(), 0);
    EXPECT_EQ(std::string(pied.commandes[1]), std::string(510, 'x'));
    EXPECT_EQ(pied.styles[1].taille, 8);
    DroitsDansBasDePage(doc, " \n ", 10);
    EXPECT_EQ(std::string(pied.commandes[1]), std::string(510, 'x'));
    LibereDocumentNatif(doc);
}

// Without a full name of the account, no login name stands in for the
// author: "<name>" goes.
TEST(NomUtilisateur, LoginNameIsNoAuthor)
{
    SetNomUtilisateurEntete(nullptr);
    char texte[512] = "\xC2\xA9 <name>";
    RemplaceNomUtilisateur(texte);
    const char *user = getenv("USER");
    if (user && *user) {
        EXPECT_EQ(std::string(texte).find(user), std::string::npos) << texte;
    }
}

TEST(NomUtilisateur, ReplacedEverywhereAndBoundedTo511Bytes)
{
    char texte[kTailleCommandeEntete];
    SetNomUtilisateurEntete("Ada");
    strcpy(texte, "(c) <name>, <name>");
    RemplaceNomUtilisateur(texte);
    EXPECT_STREQ(texte, "(c) Ada, Ada");

    // A 600-byte name cannot overflow the 512-byte command.
    const std::string long600(600, 'n');
    SetNomUtilisateurEntete(long600.c_str());
    strcpy(texte, "by <name>");
    RemplaceNomUtilisateur(texte);
    EXPECT_EQ(strlen(texte), 511u);
    EXPECT_EQ(std::string(texte, 3), "by ");

    // Without a name the placeholder goes.
    SetNomUtilisateurEntete("");
    strcpy(texte, "<name>!");
    RemplaceNomUtilisateur(texte);
    EXPECT_STREQ(texte, "!");
    SetNomUtilisateurEntete(nullptr);
}

TEST(DefautsEntete, DefaultFooterRoundTripsAsKeywordText)
{
    SetNomUtilisateurEntete("Ada");
    EnteteBasDePage pied;
    InitEnteteBasDePageDefaut(&pied, true);
    EXPECT_STREQ(pied.commandes[1], "\xC2\xA9 $Y Ada");
    EXPECT_STREQ(pied.commandes[2], "$Q");
    EXPECT_EQ(pied.alterne, 1);
    EXPECT_EQ(pied.margeVerticale, 60);

    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Handle avant = SetCfgHandle(h);
    EcritEnteteBasDePageCfg("piedDePageDefaut", &pied);
    SetCfgHandle(avant);
    const std::string texte(*h, (size_t)GetTailleHandle(h));
    for (const char *mot : {"piedDePageDefaut", "CommandeCentre", "StyleDroite", "FinTextStyle", "Alterne",
                            "MargeVerticale", "NotOnFirstPage", "FinPied"})
        EXPECT_NE(texte.find(mot), std::string::npos) << mot;

    EnteteBasDePage lu;
    memset(&lu, 0, sizeof lu);
    avant = SetCfgHandle(h);
    char mot[256];
    ASSERT_TRUE(ReadCfgMotTaille(mot, sizeof mot));
    EXPECT_STREQ(mot, "piedDePageDefaut");
    LitEnteteBasDePageBlocCfg(&lu);
    SetCfgHandle(avant);
    DisposeHandleMem(h);
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(lu.commandes[i], pied.commandes[i]) << i;
        EXPECT_EQ(lu.styles[i].face, pied.styles[i].face) << i;
        EXPECT_EQ(lu.styles[i].taille, pied.styles[i].taille) << i;
    }
    EXPECT_EQ(lu.alterne, pied.alterne);
    EXPECT_EQ(lu.margeGauche, pied.margeGauche);
    EXPECT_EQ(lu.margeDroite, pied.margeDroite);
    EXPECT_EQ(lu.margeVerticale, pied.margeVerticale);
    EXPECT_EQ(lu.pasSurPremierePage, pied.pasSurPremierePage);
    SetNomUtilisateurEntete(nullptr);
}

TEST(DessinEntete, FirstPageAlternationAndFields)
{
    EnteteBasDePage bloc;
    memset(&bloc, 0, sizeof bloc);
    strcpy(bloc.commandes[0], "$P");
    strcpy(bloc.commandes[1], "Title");
    strcpy(bloc.commandes[2], "of $N");
    bloc.alterne = 1;
    bloc.pasSurPremierePage = 1;
    const Rect r = {700, 40, 720, 560};

    // With one blank page, page 2 is the first music page: nothing.
    SetProcTexteEntete(EnregistreTexte);
    sDessines.clear();
    DessineEnteteBasDePage(nullptr, &bloc, 1, 2, 9, 2, 9, &r);
    EXPECT_TRUE(sDessines.empty());

    // Page 3 is the second music page: even, so left and right change sides.
    DessineEnteteBasDePage(nullptr, &bloc, 1, 3, 9, 3, 9, &r);
    ASSERT_EQ(sDessines.size(), 3u);
    EXPECT_EQ(sDessines[0].texte, "2");
    EXPECT_EQ(sDessines[0].justification, -1);
    EXPECT_EQ(sDessines[1].justification, 1);
    EXPECT_EQ(sDessines[2].texte, "of 8");
    EXPECT_EQ(sDessines[2].justification, 0);
    EXPECT_EQ(sDessines[0].rect.top, 700);
    EXPECT_EQ(sDessines[0].rect.bottom, 32000); // the box grows downwards

    // Page 4, odd: in place. An empty command draws nothing.
    sDessines.clear();
    bloc.commandes[1][0] = 0;
    DessineEnteteBasDePage(nullptr, &bloc, 1, 4, 9, 4, 9, &r);
    ASSERT_EQ(sDessines.size(), 2u);
    EXPECT_EQ(sDessines[0].justification, 0);
    EXPECT_EQ(sDessines[1].justification, -1);
}

TEST(DefautsEntete, PageFormatDefaults)
{
    ReglagesPartition r;
    InitReglagesPartition(&r, kReglagesPrincipal);
    EXPECT_FLOAT_EQ(r.echelle, 0.7f);
    EXPECT_EQ(r.premiereMesure, 1);
    EXPECT_EQ(r.derniereMesure, 9999);
    EXPECT_EQ(r.marges[0], 100);
    EXPECT_EQ(r.marges[1], 150);
    EXPECT_EQ(r.basDePage.styles[1].face, 1);
    EXPECT_EQ(r.basDePage.styles[0].face, 2);
    EXPECT_EQ(r.entete.pasSurPremierePage, 1);
    EXPECT_EQ(r.entete.actif, 0);
    EXPECT_EQ(r.basDePage.actif, 1);
    EXPECT_EQ(r.justifie, 1);
    EXPECT_EQ(r.minimumMultiMesures, 2);
    InitReglagesPartition(&r, kReglagesTroisieme);
    EXPECT_FLOAT_EQ(r.echelle, 1.0f);

    // A new document's title texts.
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    const TexteTitre *titres = doc->natif.titres;
    const struct {
        int16_t taille;
        uint8_t justification;
        int16_t y;
    } attendus[3] = {{24, 1, 80}, {16, 255, 180}, {16, 0, 180}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(titres[i].style.police, 20) << i;
        EXPECT_EQ(titres[i].style.taille, attendus[i].taille) << i;
        EXPECT_EQ(titres[i].justification, attendus[i].justification) << i;
        EXPECT_EQ(titres[i].decalages[0], 0) << i;
        EXPECT_EQ(titres[i].decalages[1], attendus[i].y) << i;
        EXPECT_EQ(titres[i].decalages[3], attendus[i].y) << i;
    }
    // Its five page formats are those of their kinds, with the default
    // footer and header texts.
    const uint32_t genres[kNbReglagesPage] = {kReglagesPrincipal, kReglagesExport, kReglagesTroisieme,
                                              kReglagesQuatrieme, kReglagesParoles};
    for (int i = 0; i < kNbReglagesPage; i++) {
        const ReglagesPartition &bloc = doc->natif.reglages[i];
        EXPECT_EQ(bloc.genre, genres[i]) << i;
        EXPECT_FLOAT_EQ(bloc.echelle, i == 2 ? 1.0f : 0.7f) << i;
        EXPECT_EQ(bloc.retraitPremier, 100) << i;
        EXPECT_EQ(bloc.premiereMesure, 1) << i;
        EXPECT_EQ(bloc.derniereMesure, 9999) << i;
        EXPECT_STREQ(bloc.basDePage.commandes[2], "$Q") << i;
        EXPECT_EQ(bloc.basDePage.styles[1].face, 1) << i;
        EXPECT_EQ(bloc.basDePage.styles[1].taille, 12) << i;
        EXPECT_STREQ(bloc.entete.commandes[1], "") << i;
        EXPECT_EQ(bloc.entete.styles[0].face, 3) << i;
    }
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace sentetes_test
