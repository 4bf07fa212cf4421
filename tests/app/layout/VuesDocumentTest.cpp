// Saved views of a document: the views section's golden bytes, a document
// with two views through the native file (with and without LZW, load then
// save byte-identical), the upkeep rules, and refusal of cut or hostile
// sections without touching the document.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreSignauxPortees.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"
#include "GroupesPortees.h"
#include "ModeleTestSupport.h"
#include "ObjetsPage.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "VuePartition.h"
#include "VuesDocument.h"
#include "SMISEPAG.h"
#include "Accessors.h"
#include "BreOuvreSauve.h"
#include "BrePalettes.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "MenuItems.h"
#include "Menus.h"
#include "TextesPortee.h"
#include "KitAnglaisTestSupport.h"
#include "BRETEXT.h"
#include "BreEnteteLignes.h"
#include "BreLignesTexte.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "LignesTexte.h"
#include "MiseAJourPartition.h"
#include "PngArtifacts.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace vues_document_test {

namespace {

// A document of one score of 8 bars and `nbPortees` staves of blanks.
SDoc *Document(int nbPortees)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 0);
    // A stored style of size 0 reads back as 12: give the chord grids the
    // chord-line preference style, as the chord palette does.
    GetStylePref(11, &(*partition)->styleGrilles);
    for (int k = 0; k < nbPortees; k++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, std::vector<ElementTest>(8, ElementTest{kHauteurBlanc, 161280, 0}));
        (*portee)->indexInstrument = 0;
        snprintf((*portee)->nom, sizeof(*portee)->nom, "Staff %d", k);
        // A stored style of size 0 reads back as 12: give the lyrics line
        // the name style, as a staff's text lines have once set up.
        (*portee)->ligneTexte1.styleA = (*portee)->styleNom;
        (*portee)->ligneTexte1.styleB = (*portee)->styleNom;
    }
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", "Suite");
    return doc;
}

PorteeHdl Portee(SDoc *doc, int16_t i) { return (*doc->partitionCourante)->portees[i]; }

// Two views: "Full" lists staves 0 and 2 with a wider bar 3, "Solo" lists
// staff 1 with its own name and keeps the staff groups (a group over the
// three staves when asked for).
SDoc *DocumentDeuxVues(bool groupe = true)
{
    SDoc *doc = Document(3);
    if (groupe)
        NouveauGroupe(doc->partitionCourante, kGroupeAccolade, kLiaisonTraversante, 0, 2, 0);
    SetValeurEvth(Portee(doc, 0), kEvthHauteur, 2, 2, 30);
    const int16_t plein = CreeVue(doc);
    const int16_t solo = CreeVue(doc);
    EXPECT_EQ(plein, 0);
    EXPECT_EQ(solo, 1);
    snprintf(GetVueDocument(doc, plein)->nom, kTailleNomVue, "%s", "Full");
    snprintf(GetVueDocument(doc, solo)->nom, kTailleNomVue, "%s", "Solo");
    AjoutePorteeVue(doc, plein, Portee(doc, 0));
    AjoutePorteeVue(doc, plein, Portee(doc, 2));
    AjoutePorteeVue(doc, solo, Portee(doc, 1));
    snprintf(((EntreePorteeVue *)*GetVueDocument(doc, solo)->entrees)[0].affichage.nom, kTailleNomPorteeVue, "%s",
             "Solo violin");
    ((EltMesure *)*GetVueDocument(doc, plein)->tableMesures)[3].espacement = 1500;
    GetVueDocument(doc, plein)->graveur.unitNoire = 77;
    GetVueDocument(doc, plein)->graphiques.AfficheAmbitus = 1;
    GetVueDocument(doc, plein)->drapeaux[kDrapeauVueGroupes] = 0;
    LibereGroupesVue(GetVueDocument(doc, plein));
    return doc;
}

class VuesDocument : public AvecHorlogeFixe<> {};

// The section is laid out as: u32 counter, i16 page-view index, u32 default
// identifier, 16 zero bytes, i16 view count; per view: u32 identifier, the
// name as a native string, 11 flag bytes, 16 zero bytes, i16 entry count,
// the page settings, the bar table (i16 count, records), the engraver
// settings (42 bytes), the graphic setup, the transposition byte, the staff
// groups (i16 count, records), the three title blocks, 16 zero bytes.
TEST_F(VuesDocument, SectionBytesFollowTheLayout)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    doc->compteurIdentifiants = 0x00010203;
    doc->vuePageMemorisee = 2;
    doc->vueCourante = -1;
    doc->vueParDefaut.identifiant = 0x11;
    doc->vues = NewHandleMemClear(sizeof(VueDocument), TELO_FOURCC('v', 'u', 'e', ' '));
    VueDocument *vue = GetVueDocument(doc, 0);
    vue->identifiant = 0x22;
    snprintf(vue->nom, sizeof vue->nom, "%s", "Ab");
    for (int f = 0; f < kNbDrapeauxVue; f++)
        vue->drapeaux[f] = (uint8_t)f;
    vue->transposition = 5;
    InitEnteteGraveur(&vue->graveur);
    InitReglagesGraphiques(&vue->graphiques);
    vue->reglages = doc->natif.reglages[0];
    memcpy(vue->titres, doc->natif.titres, sizeof vue->titres);

    const Octets o = EcritOctets(0x9960, [&] { EcritVuesDocument(doc); });
    Octets attendu = {0x00, 0x01, 0x02, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x11};
    attendu.insert(attendu.end(), 16, 0);
    const Octets vueDebut = {0x00, 0x01, 0x00, 0x00, 0x00, 0x22, 0x02, 'A', 'b', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    attendu.insert(attendu.end(), vueDebut.begin(), vueDebut.end());
    attendu.insert(attendu.end(), 16, 0);
    attendu.insert(attendu.end(), {0x00, 0x00}); // no entry
    const Octets page = EcritOctets(0x9960, [&] { EcritReglagesPage(&doc->natif.reglages[0]); });
    attendu.insert(attendu.end(), page.begin(), page.end());
    attendu.insert(attendu.end(), {0x00, 0x00}); // no bar
    const Octets graveur = EcritOctets(0x9960, [&] { EcritEnteteGraveur(&vue->graveur); });
    EXPECT_EQ(graveur.size(), 42u);
    attendu.insert(attendu.end(), graveur.begin(), graveur.end());
    const Octets graphiques = EcritOctets(0x9960, [&] { EcritReglagesGraphiques(&vue->graphiques); });
    attendu.insert(attendu.end(), graphiques.begin(), graphiques.end());
    attendu.insert(attendu.end(), {0x05, 0x00, 0x00}); // transposition 5, no group
    for (const TexteTitre &t : doc->natif.titres) {
        const Octets titre = EcritOctets(0x9960, [&] { EcritBlocEnTete(&t); });
        attendu.insert(attendu.end(), titre.begin(), titre.end());
    }
    attendu.insert(attendu.end(), 16, 0);
    EXPECT_EQ(o, attendu);
    LibereDocumentNatif(doc);
}

// Opens what was saved, in every saveable version with and without LZW, and
// compares views and entries; a second save of the opened document gives
// the same bytes.
TEST_F(VuesDocument, TwoViewsComeBackThroughTheFileAndSaveToTheSameBytes)
{
    for (const VersionSauvable &v : kVersionsSauvables)
    for (bool lzw : {false, true}) {
        SCOPED_TRACE(testing::Message() << std::hex << v.version << (lzw ? " lzw" : " plain"));
        SDoc *doc = DocumentDeuxVues();
        const std::string premier = CheminTemporaire("vues1.zel"), second = CheminTemporaire("vues2.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), v.version, lzw));
        SDoc *lu = LitDocumentNatifSeul(premier);
        ASSERT_NE(lu, nullptr);
        ASSERT_EQ(GetNbVues(lu), 2);
        EXPECT_STREQ(GetVueDocument(lu, 0)->nom, "Full");
        EXPECT_STREQ(GetVueDocument(lu, 1)->nom, "Solo");
        for (int16_t i = -1; i < 2; i++)
            EXPECT_EQ(GetVueDocument(lu, i)->identifiant, GetVueDocument(doc, i)->identifiant) << i;
        EXPECT_GE(lu->compteurIdentifiants, GetNumeroVueMax(doc));
        ASSERT_EQ(GetNbPorteesVue(GetVueDocument(lu, 0)), 2);
        EXPECT_EQ(GetEntreePorteeVue(lu, 0, Portee(lu, 2)), 1);
        EXPECT_EQ(GetEntreePorteeVue(lu, 0, Portee(lu, 1)), -1);
        EXPECT_EQ(GetEntreePorteeVue(lu, 1, Portee(lu, 1)), 0);
        const EntreePorteeVue *solo = (const EntreePorteeVue *)*GetVueDocument(lu, 1)->entrees;
        EXPECT_STREQ(solo->affichage.nom, "Solo violin");
        const EntreePorteeVue *premiere = (const EntreePorteeVue *)*GetVueDocument(lu, 0)->entrees;
        ASSERT_NE(premiere->tableEvth, nullptr);
        EXPECT_EQ(GetTailleHandle(premiere->tableEvth), (Size)sizeof(EltEvth));
        EXPECT_EQ(+((const EltEvth *)*premiere->tableEvth)->valeur, 30);
        EXPECT_EQ(solo->tableEvth, nullptr);
        EXPECT_EQ(GetVueDocument(lu, 0)->nbMesures, 8);
        EXPECT_EQ(+((EltMesure *)*GetVueDocument(lu, 0)->tableMesures)[3].espacement, 1500);
        EXPECT_EQ(+((EltMesure *)*GetVueDocument(lu, 1)->tableMesures)[3].espacement, 1000);
        EXPECT_EQ(GetVueDocument(lu, 0)->graveur.unitNoire, 77);
        EXPECT_EQ(GetVueDocument(lu, 0)->graphiques.AfficheAmbitus, 1);
        EXPECT_EQ(GetNbGroupes(GetVueDocument(lu, 1)->groupes), 1);
        EXPECT_EQ(GetVueDocument(lu, 0)->groupes, nullptr);
        // Every staff belongs to the default record after the open.
        for (int16_t k = 0; k < 3; k++)
            EXPECT_TRUE(PorteeDansVueParDefaut(lu, Portee(lu, k))) << k;

        lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
        ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), v.version, lzw));
        const Octets a = OctetsDuFichier(premier), b = OctetsDuFichier(second);
        size_t difference = 0;
        while (difference < a.size() && difference < b.size() && a[difference] == b[difference])
            difference++;
        EXPECT_EQ(difference, a.size()) << (lzw ? "lzw" : "plain") << ": first difference at byte " << difference;
        EXPECT_EQ(a.size(), b.size());
        LibereDocumentNatif(lu);
        LibereDocumentNatif(doc);
    }
}

// Selecting a view shows its staves, takes its bar table and its staff name;
// selecting the default record again gives back the state it left.
TEST_F(VuesDocument, SelectingAViewAppliesItsPartsAndTheDefaultRecordRestores)
{
    SDoc *doc = DocumentDeuxVues();
    PartitionHdl partition = doc->partitionCourante;
    SelectionneVue(doc, 1, false);
    EXPECT_EQ(doc->vueCourante, 1);
    EXPECT_EQ((*Portee(doc, 0))->cacheeEnModePage, 1);
    EXPECT_EQ((*Portee(doc, 1))->cacheeEnModePage, 0);
    EXPECT_STREQ((*Portee(doc, 1))->nom, "Solo violin");
    SelectionneVue(doc, 0, false);
    EXPECT_EQ(+((EltMesure *)*(*partition)->tablesMesures[0])[3].espacement, 1500);
    // Flag 9 clear in "Full": the groups come from the default record.
    EXPECT_EQ(GetNbGroupes((*partition)->groupesPortees), 1);
    // An index past the last view selects the default record.
    SelectionneVue(doc, 7, false);
    EXPECT_EQ(doc->vueCourante, -1);
    // The default record was refreshed at each selection: the state left
    // by "Full" is the one in force.
    EXPECT_EQ(+((EltMesure *)*(*partition)->tablesMesures[0])[3].espacement, 1500);
    // With flags 3 to 10 clear, "Solo" changes only which staves are shown.
    VueDocument *solo = GetVueDocument(doc, 1);
    memset(solo->drapeaux + kDrapeauVueMesures, 0, kNbDrapeauxVue - kDrapeauVueMesures);
    snprintf((*Portee(doc, 1))->nom, sizeof(*Portee(doc, 1))->nom, "%s", "Violin");
    SelectionneVue(doc, 1, false);
    EXPECT_STREQ((*Portee(doc, 1))->nom, "Violin");
    EXPECT_EQ((*Portee(doc, 0))->cacheeEnModePage, 1);
    EXPECT_EQ(+((EltMesure *)*(*partition)->tablesMesures[0])[3].espacement, 1500);
    LibereDocumentNatif(doc);
}

// A view stores the whole page format: margins and header switches stored
// with one view come back with it, and the other view shows its own.
TEST_F(VuesDocument, AViewStoresItsWholePageFormat)
{
    SDoc *doc = DocumentDeuxVues();
    SelectionneVue(doc, 1, false);
    ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    r->marges[0] = 444;
    r->retraitPremier = -20;
    r->entete.actif = 1;
    r->entete.margeVerticale = 77;
    EnregistreEtatVue(doc, 1);
    SelectionneVue(doc, 0, false);
    r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    EXPECT_EQ(r->marges[0], 100);
    EXPECT_EQ(r->retraitPremier, 100);
    EXPECT_EQ(r->entete.actif, 0);
    SelectionneVue(doc, 1, false);
    r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    EXPECT_EQ(r->marges[0], 444);
    EXPECT_EQ(r->retraitPremier, -20);
    EXPECT_EQ(r->entete.actif, 1);
    EXPECT_EQ(r->entete.margeVerticale, 77);
    LibereDocumentNatif(doc);
}

// Membership: without views a staff's own display test decides; with views
// every staff belongs in the normal mode unless the filter is on, and then
// the default record's list decides; a linked staff follows its head.
TEST_F(VuesDocument, MembershipFollowsTheDefaultRecordWhenFiltered)
{
    SDoc *doc = Document(3);
    (*Portee(doc, 1))->lienGroupe = 1; // staff 2 is linked to staff 1
    (*Portee(doc, 0))->visible = 0;
    EXPECT_FALSE(PorteeDansVueCourante(doc, Portee(doc, 0)));
    EXPECT_TRUE(PorteeDansVueCourante(doc, Portee(doc, 2)));
    EXPECT_EQ(GetEntreePorteeVue(doc, -1, Portee(doc, 2)), 1); // without views: the head's index

    (*Portee(doc, 0))->visible = 1;
    const int16_t v = CreeVue(doc);
    AjoutePorteeVue(doc, v, Portee(doc, 0));
    SelectionneVue(doc, v, false);
    EXPECT_EQ((*Portee(doc, 2))->cacheeEnModePage, 1); // hidden with its head
    for (int16_t k = 0; k < 3; k++)
        EXPECT_TRUE(PorteeDansVueCourante(doc, Portee(doc, k))) << k;
    const Boolean avant = ActiveFiltreVues();
    EXPECT_FALSE(avant);
    // The default record took the state in force when "v" was left: only
    // staff 0 is listed once the default record is selected again.
    SelectionneVue(doc, -1, false);
    EXPECT_TRUE(PorteeDansVueCourante(doc, Portee(doc, 0)));
    EXPECT_FALSE(PorteeDansVueCourante(doc, Portee(doc, 1)));
    EXPECT_FALSE(PorteeDansVueCourante(doc, Portee(doc, 2)));
    DesactiveFiltreVues();
    EXPECT_FALSE(GetFiltreVues());
    LibereDocumentNatif(doc);
}

// Deleting staves: the group head's entry goes from every list, a view left
// empty is reported and then removed, and the current index follows.
TEST_F(VuesDocument, DeletedStavesLeaveTheViewsAndEmptiedViewsGo)
{
    struct Cas {
        int16_t portee;        // staff deleted
        int16_t vueCourante;   // before
        bool videe;            // a view was emptied
        int16_t nbVues;        // after SupprimeVuesVides
        int16_t vueApres;      // current index after
    };
    const Cas cas[] = {
        {0, 1, false, 2, 1},  // "Full" keeps staff 2
        {1, 1, true, 1, 0},   // "Solo" emptied while current: the view before it
        {1, 0, true, 1, 0},   // "Solo" emptied, "Full" current stays
        {2, -1, false, 2, -1},
    };
    for (const Cas &c : cas) {
        SDoc *doc = DocumentDeuxVues();
        doc->vueCourante = c.vueCourante;
        EXPECT_EQ(RetirePorteeDesVues(doc->partitionCourante, c.portee), c.videe) << c.portee;
        EXPECT_EQ(GetEntreePorteeVue(doc, -1, Portee(doc, c.portee)), -1);
        EXPECT_EQ(ExisteVueVide(doc), c.videe);
        SupprimeVuesVides(doc);
        EXPECT_EQ(GetNbVues(doc), c.nbVues) << c.portee;
        EXPECT_EQ(doc->vueCourante, c.vueApres) << c.portee;
        LibereDocumentNatif(doc);
    }
    // Removing the only view's last staff leaves a document without views
    // and the default record current.
    SDoc *doc = Document(1);
    CreeVue(doc);
    AjoutePorteeVue(doc, 0, Portee(doc, 0));
    doc->vueCourante = 0;
    EXPECT_TRUE(RetirePorteeDesVues(doc->partitionCourante, 0));
    SupprimeVuesVides(doc);
    EXPECT_EQ(GetNbVues(doc), 0);
    EXPECT_EQ(doc->vueCourante, -1);
    LibereDocumentNatif(doc);
}

// A group's first and last staff indexes follow one staff's move in the
// copies of the default record and of every view.
TEST_F(VuesDocument, MovingAStaffRemapsTheGroupCopies)
{
    struct Cas {
        int16_t premiere, derniere;     // before
        int16_t premiere2, derniere2;   // after staff 2 moved to index 5
    };
    const Cas cas[] = {{3, 6, 2, 6}, {2, 6, 5, 6}, {1, 5, 1, 4}, {0, 1, 0, 1}};
    const size_t n = sizeof cas / sizeof cas[0];
    SDoc *doc = Document(7);
    CreeVue(doc);
    for (int16_t i = -1; i < 1; i++) {
        VueDocument *vue = GetVueDocument(doc, i);
        LibereGroupesVue(vue);
        vue->groupes = NewHandleMemClear((Size)(n * sizeof(GroupePortees)), TELO_FOURCC('d', 'P', 'G', '1'));
        GroupePortees *g = (GroupePortees *)*vue->groupes;
        for (size_t k = 0; k < n; k++) {
            g[k].premiere = cas[k].premiere;
            g[k].derniere = cas[k].derniere;
        }
    }
    DeplacePorteeGroupesVues(doc->partitionCourante, 2, 5);
    for (int16_t i = -1; i < 1; i++) {
        const GroupePortees *g = (const GroupePortees *)*GetVueDocument(doc, i)->groupes;
        for (size_t k = 0; k < n; k++) {
            EXPECT_EQ(g[k].premiere, cas[k].premiere2) << i << " " << k;
            EXPECT_EQ(g[k].derniere, cas[k].derniere2) << i << " " << k;
        }
    }
    // Deleting staff 2 drops the group of staff 2 alone and shortens the one
    // over 1..3; inserting at 1 shifts it; appending a staff changes nothing.
    VueDocument *vue = GetVueDocument(doc, 0);
    LibereGroupesVue(vue);
    vue->groupes = NewHandleMemClear(2 * (Size)sizeof(GroupePortees), TELO_FOURCC('d', 'P', 'G', '1'));
    GroupePortees *g = (GroupePortees *)*vue->groupes;
    g[0].premiere = 1;
    g[0].derniere = 3;
    g[1].premiere = g[1].derniere = 2;
    SupprimePorteeGroupesVues(doc->partitionCourante, 2);
    InserePorteeGroupesVues(doc->partitionCourante, 1);
    InserePorteeGroupesVues(doc->partitionCourante, 6);
    ASSERT_EQ(GetNbGroupes(vue->groupes), 1);
    g = (GroupePortees *)*vue->groupes;
    EXPECT_EQ(g[0].premiere, 2);
    EXPECT_EQ(g[0].derniere, 3);
    LibereDocumentNatif(doc);
}

// After a load, view entries of staves the score lacks and group copies
// naming staves beyond the score's go.
TEST_F(VuesDocument, CleaningDropsUnknownStavesAndOutOfRangeGroups)
{
    SDoc *doc = DocumentDeuxVues();
    VueDocument *plein = GetVueDocument(doc, 0);
    ((EntreePorteeVue *)*plein->entrees)[0].identifiant = 0x7FFFFF00;
    LibereGroupesVue(plein);
    const int16_t bornes[][2] = {{0, 2}, {1, 9}, {-1, 0}, {2, 1}, {1, 2}};
    plein->groupes = NewHandleMemClear(5 * (Size)sizeof(GroupePortees), TELO_FOURCC('d', 'P', 'G', '1'));
    for (int k = 0; k < 5; k++) {
        ((GroupePortees *)*plein->groupes)[k].premiere = bornes[k][0];
        ((GroupePortees *)*plein->groupes)[k].derniere = bornes[k][1];
    }
    NettoieVues(doc);
    ASSERT_EQ(GetNbPorteesVue(plein), 1);
    EXPECT_EQ(GetEntreePorteeVue(doc, 0, Portee(doc, 2)), 0);
    ASSERT_EQ(GetNbGroupes(plein->groupes), 2);
    EXPECT_EQ(((GroupePortees *)*plein->groupes)[1].premiere, 1);
    EXPECT_EQ(GetNbPorteesVue(GetVueDocument(doc, 1)), 1);
    LibereDocumentNatif(doc);
}

// Renumbering: the default record's identifier, duplicates and special
// values are replaced by new identifiers above every identifier met.
TEST_F(VuesDocument, RenumberingGivesNewIdentifiersAboveEveryOne)
{
    struct Cas {
        uint32_t defaut;
        std::vector<uint32_t> avant, apres;
        uint32_t resultat;
    };
    const Cas cas[] = {
        {1, {2, 3}, {2, 3}, 3},
        {1, {4, 4}, {4, 5}, 5},
        {5, {5, 2}, {6, 2}, 6},
        {0, {0, 7, 0}, {8, 7, 9}, 9},
        {3, {0xFFFFFFFE, 2}, {4, 2}, 4}, // -2 never names a view
        {9, {}, {}, 9},
    };
    for (const Cas &c : cas) {
        SDoc *doc = Document(0);
        doc->vueParDefaut.identifiant = c.defaut;
        for (size_t i = 0; i < c.avant.size(); i++) {
            CreeVue(doc);
            GetVueDocument(doc, (int16_t)i)->identifiant = c.avant[i];
        }
        EXPECT_EQ(RenumeroteVues(doc), c.resultat);
        for (size_t i = 0; i < c.apres.size(); i++)
            EXPECT_EQ(GetVueDocument(doc, (int16_t)i)->identifiant, c.apres[i]) << c.defaut << " " << i;
        LibereDocumentNatif(doc);
    }
}

// After an undo the views' tables are brought to the score's bar count,
// the missing bars copied whole, the signatures taken from the score and
// each view's own widths kept.
TEST_F(VuesDocument, SynchronisingGivesViewsTheScoresBarsAndSignatures)
{
    SDoc *doc = DocumentDeuxVues();
    PartitionHdl partition = doc->partitionCourante;
    RetailleHandle(GetVueDocument(doc, 0)->tableMesures, 5 * (Size)sizeof(EltMesure));
    GetVueDocument(doc, 0)->nbMesures = 5;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    InitSignatureMesure(&t[1].signature, 3, 4);
    t[6].espacement = 700;
    SynchroniseMesuresVues(doc);
    for (int16_t i = 0; i < 2; i++) {
        const VueDocument *vue = GetVueDocument(doc, i);
        ASSERT_EQ(vue->nbMesures, 8);
        ASSERT_EQ(GetTailleHandle(vue->tableMesures), 8 * (Size)sizeof(EltMesure));
        const EltMesure *v = (const EltMesure *)*vue->tableMesures;
        EXPECT_EQ(+v[1].signature.numerateur, 3) << i;
        EXPECT_EQ(+v[6].espacement, i == 0 ? 700 : 1000) << i;
    }
    EXPECT_EQ(+((EltMesure *)*GetVueDocument(doc, 0)->tableMesures)[3].espacement, 1500);
    LibereDocumentNatif(doc);
}

// Deleting a view takes the page objects bound to it; the others stay.
TEST_F(VuesDocument, DeletingAViewTakesItsPageObjects)
{
    SDoc *doc = DocumentDeuxVues();
    PartitionHdl partition = doc->partitionCourante;
    const uint32_t liees[] = {GetVueDocument(doc, 0)->identifiant, 0, GetVueDocument(doc, 1)->identifiant,
                              GetVueDocument(doc, 0)->identifiant, 0xFFFFFFFD};
    for (uint32_t vue : liees) {
        const int32_t i = AjouteObjetPage(doc, 1);
        ASSERT_GE(i, 0);
        ((ObjetPage *)*(*partition)->objetsPage)[i].vue = vue;
    }
    SupprimeVue(doc, 0);
    ASSERT_EQ(GetNbVues(doc), 1);
    EXPECT_STREQ(GetVueDocument(doc, 0)->nom, "Solo");
    ASSERT_EQ(GetNbObjetsPage(partition), 3);
    const ObjetPage *o = (const ObjetPage *)*(*partition)->objetsPage;
    EXPECT_EQ(o[1].vue, GetVueDocument(doc, 0)->identifiant);
    // 0 shows everywhere, -3 nowhere, a view's identifier only when it is
    // the default record's.
    EXPECT_TRUE(ObjetPageDansVueCourante(doc, &o[0]));
    EXPECT_FALSE(ObjetPageDansVueCourante(doc, &o[1]));
    EXPECT_FALSE(ObjetPageDansVueCourante(doc, &o[2]));
    LibereDocumentNatif(doc);
}

// Identifiers and names: the special bindings, a view's name, and "???" for
// the default record's identifier and unknown ones.
TEST_F(VuesDocument, IdentifiersNameAndFindViews)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentDeuxVues();
    const uint32_t defaut = doc->vueParDefaut.identifiant, solo = GetVueDocument(doc, 1)->identifiant;
    struct Cas {
        uint32_t identifiant;
        int16_t index;
        bool parDefaut;
        const char *nom;
    };
    const Cas cas[] = {
        {0xFFFFFFFF, -1, true, GetNomVueSpeciale(2)}, {0, -2, false, GetNomVueSpeciale(1)},
        {0xFFFFFFFD, -2, false, GetNomVueSpeciale(4)}, {defaut, -1, true, "???"},
        {solo, 1, false, "Solo"},                     {0x7000, -2, false, "???"},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(GetIndexVueParIdentifiant(doc, c.identifiant), c.index) << c.identifiant;
        EXPECT_EQ(EstVueParDefaut(doc, c.identifiant), c.parDefaut) << c.identifiant;
        char nom[8];
        GetNomVue(doc, c.identifiant, nom, sizeof nom);
        EXPECT_EQ(std::string(nom), std::string(c.nom).substr(0, 7)) << c.identifiant;
    }
    EXPECT_STRNE(GetNomVueSpeciale(1), "");
    EXPECT_EQ(GetPorteeParIdentifiant(doc, (uint32_t)(*Portee(doc, 2))->identifiant), Portee(doc, 2));
    EXPECT_EQ(GetNumeroVueMax(doc), doc->compteurIdentifiants);
    LibereDocumentNatif(doc);
}

// Undoing bars added to the score and to every view brings the views back
// to the score's count, so that the bar check stays quiet.
TEST_F(VuesDocument, UndoBringsTheViewsToTheRestoredBarCount)
{
    SDoc *doc = DocumentDeuxVues();
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_TRUE(PrepareUndo(doc, kPartieTablesMesures, 1));
    AjouteMesuresTable(partition, 3);
    (*partition)->nbMesures = 11;
    ASSERT_EQ(GetVueDocument(doc, 1)->nbMesures, 11);
    RemetAZeroRapportsErreurs();
    AnnuleDerniereAction(doc);
    EXPECT_EQ((*partition)->nbTablesMesures, 8);
    for (int16_t i = 0; i < 2; i++) {
        EXPECT_EQ(GetVueDocument(doc, i)->nbMesures, 8) << i;
        EXPECT_EQ(GetTailleHandle(GetVueDocument(doc, i)->tableMesures), 8 * (Size)sizeof(EltMesure)) << i;
    }
    EXPECT_EQ(+((EltMesure *)*GetVueDocument(doc, 0)->tableMesures)[3].espacement, 1500);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    LibereDocumentNatif(doc);
}

// Copies share no handle with the originals.
TEST_F(VuesDocument, DuplicatedViewsOwnTheirCopies)
{
    SDoc *doc = DocumentDeuxVues();
    const int32_t avant = NbHandlesUtilises();
    Handle copie = DupliqueVuesDocument(doc);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ(GetNbVuesHandle(copie), 2);
    for (int16_t i = 0; i < 2; i++) {
        const VueDocument *a = GetVueDocument(doc, i), *b = &((VueDocument *)*copie)[i];
        EXPECT_NE(a->entrees, b->entrees);
        EXPECT_NE(a->tableMesures, b->tableMesures);
        EXPECT_TRUE(!a->groupes || a->groupes != b->groupes);
    }
    DisposeVues(copie);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    Handle vide = DupliqueVues(nullptr);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(GetNbVuesHandle(vide), 0);
    DisposeVues(vide);
    LibereDocumentNatif(doc);
}

// A section cut anywhere, or with a count beyond its bytes, is refused and
// the document keeps its views, counter and indices.
TEST_F(VuesDocument, CutOrHostileSectionsAreRefusedAndTheDocumentKept)
{
    SDoc *source = DocumentDeuxVues();
    const Octets o = EcritOctets(0x9960, [&] { EcritVuesDocument(source); });
    LibereDocumentNatif(source);

    SDoc *doc = Document(1);
    CreeVue(doc);
    const Handle vues = doc->vues;
    const uint32_t compteur = doc->compteurIdentifiants;
    const int32_t handles = NbHandlesUtilises();
    auto attendRefus = [&](const Octets &essai, const char *quoi) {
        Boolean ok = true;
        LitOctetsAvec(essai, 0x9960, [&] { ok = LitVuesDocument(doc); });
        EXPECT_FALSE(ok) << quoi;
        EXPECT_EQ(doc->vues, vues) << quoi;
        EXPECT_EQ(doc->compteurIdentifiants, compteur) << quoi;
        EXPECT_EQ(NbHandlesUtilises(), handles) << quoi;
    };
    for (size_t n = 0; n < o.size(); n += 7)
        attendRefus(Octets(o.begin(), o.begin() + (long)n), "cut");
    // One view with no entry, its page settings, then a bar count beyond
    // the bars a score can have, or negative.
    for (uint16_t compte : {8000, 0x8000, 0xFFFF}) {
        Octets essai(o.begin(), o.begin() + 26);
        const Octets vue = {0x00, 0x01, 0, 0, 0, 9, 0};
        essai.insert(essai.end(), vue.begin(), vue.end());
        essai.insert(essai.end(), 11 + 16 + 2, 0);
        const Octets page = EcritOctets(0x9960, [&] { EcritReglagesPage(&doc->natif.reglages[0]); });
        essai.insert(essai.end(), page.begin(), page.end());
        essai.insert(essai.end(), {(uint8_t)(compte >> 8), (uint8_t)compte});
        essai.insert(essai.end(), 100000, 0);
        attendRefus(essai, "bars");
    }
    // The view count (offset 26) and the first entry count (after the first
    // view's 4-byte identifier, "Full" and 27 flag and reserved bytes).
    const size_t compteVues = 26, compteEntrees = compteVues + 2 + 4 + 5 + 27;
    for (uint16_t hostile : {0x7FFF, 0x8000, 0xFFFF}) {
        for (size_t offset : {compteVues, compteEntrees}) {
            Octets essai = o;
            essai[offset] = (uint8_t)(hostile >> 8);
            essai[offset + 1] = (uint8_t)hostile;
            attendRefus(essai, "count");
        }
    }
    // A file older than the views section has none to read.
    Boolean ok = false;
    EXPECT_EQ(LitOctetsAvec(o, 0x0930, [&] { ok = LitVuesDocument(doc); }), (int32_t)o.size());
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc->vueCourante, -1);
    LibereDocumentNatif(doc);
}

// A file whose views section cannot be read is refused as a whole.
TEST_F(VuesDocument, DocumentWithACutViewsSectionIsRefused)
{
    SDoc *doc = DocumentDeuxVues();
    const std::string chemin = CheminTemporaire("coupe.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    const Octets o = OctetsDuFichier(chemin);
    for (size_t n = 40; n < o.size(); n += o.size() / 97 + 1) {
        ASSERT_TRUE(EcritOctetsDansFichier(chemin, Octets(o.begin(), o.begin() + (long)n)));
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_EQ(lu, nullptr) << n;
        LibereDocumentNatif(lu);
    }
    LibereDocumentNatif(doc);
}

// Copies with a byte of the views section changed load or fail cleanly.
TEST_F(VuesDocument, DamagedViewsSectionsLoadOrFailCleanly)
{
    SDoc *doc = DocumentDeuxVues();
    const std::string chemin = CheminTemporaire("abime.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    LibereDocumentNatif(doc);
    const Octets o = OctetsDuFichier(chemin);
    const std::string texte(o.begin(), o.end());
    const size_t debut = texte.find("Full");
    ASSERT_NE(debut, std::string::npos);
    uint32_t graine = 12345;
    for (int essai = 0; essai < 300; essai++) {
        graine = graine * 1103515245u + 12345u;
        const size_t offset = debut - 40 + (graine >> 8) % 3000;
        Octets abime = o;
        abime[offset] ^= (uint8_t)(1u << (graine % 8));
        if (graine & 0x10000)
            abime[offset] = 0xFF;
        ASSERT_TRUE(EcritOctetsDansFichier(chemin, abime));
        LibereDocumentNatif(OuvreDocumentNatifChemin(chemin.c_str()));
    }
}

// Menu 1012 keeps its six fixed items, then lists the views; item 3 is
// checked and previous/next view are enabled only with views.
TEST_F(VuesDocument, ViewsMenuListsTheViewsAfterTheFixedItems)
{
    InitMenus();
    MenuHandle menu = NewMenu(kMenuVuesDocument, "Views");
    ASSERT_NE(menu, nullptr);
    for (const char *item : {"Page View", "Scrolling View", "Layout View", "Previous View", "Next View", "-", "Old"})
        AppendMenuItemUTF(menu, item);
    _InsertMenu(menu, 0);
    ASSERT_EQ(GetMHandle(kMenuVuesDocument), menu);
    SDoc *doc = DocumentDeuxVues();

    MetAJourMenuVues(doc);
    ASSERT_EQ(CountMItems(menu), 8);
    char texte[kMenuTextBytes];
    GetItemUTF(menu, 7, texte);
    EXPECT_STREQ(texte, "Full");
    GetItemUTF(menu, 8, texte);
    EXPECT_STREQ(texte, "Solo");
    int16_t marque = 0;
    GetItemMark(menu, 3, &marque);
    EXPECT_NE(marque, 0);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 4));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 5));

    SupprimeToutesVues(doc);
    MetAJourMenuVues(doc);
    EXPECT_EQ(CountMItems(menu), 6);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 4));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 5));

    _DeleteMenu(kMenuVuesDocument);
    DisposeMenu(menu);
    LibereDocumentNatif(doc);
}

// Counting every view's pages and answering a global page's settings walk
// through the views. Leaving a view saves its state into the default
// record, as any change of view does, once; the walk itself must not leave
// the last view's state there. Each view keeps its own engraving settings,
// and the view current before is current again with its state.
TEST_F(VuesDocument, WalkingTheViewsForPagesLosesNoViewState)
{
    for (const int16_t courante : {(int16_t)-1, (int16_t)0}) {
        SCOPED_TRACE(courante);
        SDoc *doc = DocumentDeuxVues();
        PartitionHdl partition = doc->partitionCourante;
        SelectionneVue(doc, -1, false);
        (*partition)->enteteGraveur.unitNoire = 55;
        GetVueDocument(doc, 1)->graveur.unitNoire = 66;
        SelectionneVue(doc, courante, false);
        // What a change of view away and back leaves in the default record.
        SelectionneVue(doc, -1, false);
        SelectionneVue(doc, courante, false);
        const int16_t defaut = GetVueDocument(doc, -1)->graveur.unitNoire;
        EXPECT_EQ(defaut, courante == 0 ? 77 : 55);
        const int16_t attendu = courante == 0 ? 77 : 55;
        ASSERT_EQ((*partition)->enteteGraveur.unitNoire, attendu);

        ComptePagesVues(doc);
        for (int16_t v = -1; v < 2; v++)
            EXPECT_GE(GetVueDocument(doc, v)->nbPages, 1) << v;
        const int32_t total = GetVueDocument(doc, -1)->nbPages + GetVueDocument(doc, 0)->nbPages +
                              GetVueDocument(doc, 1)->nbPages;
        EXPECT_EQ(doc->vueCourante, courante);
        EXPECT_EQ((*partition)->enteteGraveur.unitNoire, attendu);
        EXPECT_EQ(GetVueDocument(doc, -1)->graveur.unitNoire, defaut);

        for (int16_t page = 1; page <= total + 1; page++)
            EXPECT_NE(GetReglagesPageVues(doc, page), nullptr) << page;
        SelectionneVueSansEnregistrer(doc, courante);
        EXPECT_EQ((*partition)->enteteGraveur.unitNoire, attendu);
        EXPECT_EQ(GetVueDocument(doc, -1)->graveur.unitNoire, defaut);
        EXPECT_EQ(GetVueDocument(doc, 0)->graveur.unitNoire, 77);
        EXPECT_EQ(GetVueDocument(doc, 1)->graveur.unitNoire, 66);
        LibereDocumentNatif(doc);
    }
}

// The bar's views menu carries the zoom submenu after the separator: it
// survives every update, the views follow it.
TEST_F(VuesDocument, ViewsMenuKeepsItsZoomSubmenu)
{
    InitMenus();
    MenuHandle menu = NewMenu(kMenuVuesDocument, "Views");
    ASSERT_NE(menu, nullptr);
    for (const char *item : {"Page View", "Scrolling View", "Layout View", "Previous View", "Next View", "-", "Zoom"})
        AppendMenuItemUTF(menu, item);
    ASSERT_EQ(SetMenuItemHierarchicalID(menu, 7, 134), 0);
    _InsertMenu(menu, 0);
    SDoc *doc = DocumentDeuxVues();

    for (int passe = 0; passe < 2; passe++) {
        MetAJourMenuVues(doc);
        ASSERT_EQ(CountMItems(menu), 9);
        char texte[kMenuTextBytes];
        GetItemUTF(menu, 7, texte);
        EXPECT_STREQ(texte, "Zoom");
        int16_t sousMenu = 0;
        EXPECT_EQ(GetMenuItemHierarchicalID(menu, 7, &sousMenu), 0);
        EXPECT_EQ(sousMenu, 134);
        GetItemUTF(menu, 8, texte);
        EXPECT_STREQ(texte, "Full");
        GetItemUTF(menu, 9, texte);
        EXPECT_STREQ(texte, "Solo");
    }
    SupprimeToutesVues(doc);
    MetAJourMenuVues(doc);
    EXPECT_EQ(CountMItems(menu), 7);

    _DeleteMenu(kMenuVuesDocument);
    DisposeMenu(menu);
    LibereDocumentNatif(doc);
}

// The view pop-up: the four bindings then the views, the given binding
// checked; the choice gives its identifier, no choice the given one.
TEST_F(VuesDocument, ViewPopUpGivesTheChosenBinding)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    SDoc *doc = DocumentDeuxVues();
    const uint32_t solo = GetVueDocument(doc, 1)->identifiant;
    const struct {
        int16_t choix;
        uint32_t attendu;
    } cas[] = {{1, 0}, {2, 0xFFFFFFFF}, {3, 0xFFFFFFFE}, {4, 0xFFFFFFFD}, {6, solo}, {0, 0xFFFFFFFD}, {9, 0xFFFFFFFD}};
    for (const auto &c : cas) {
        RepondPopups(c.choix);
        EXPECT_EQ(ChoisitVueMenu(doc, 0xFFFFFFFD), c.attendu) << c.choix;
        EXPECT_EQ(NbItemsDernierPopup(), 6);
    }
    RepondPopups(0);
    EXPECT_STREQ(GetNomVueSpeciale(1), GetIndChaineUTF(kListeNomsVues, 1));
    EXPECT_STREQ(GetNomVueSpeciale(5), "");
    LibereDocumentNatif(doc);
}

// Staff texts: 0 and -1 always show, -3 never, -2 with its staff in the
// default record, a view identifier only when it is the default record's.
TEST_F(VuesDocument, TextBindingsFollowTheDefaultRecord)
{
    SDoc *doc = DocumentDeuxVues();
    InitVueParDefaut(doc);
    SelectionneVue(doc, 1, true); // "Solo": staff 1 only, saved into the default record next
    SelectionneVue(doc, -1, true);
    const uint32_t defaut = GetVueParDefaut(doc)->identifiant;
    const uint32_t plein = GetVueDocument(doc, 0)->identifiant;
    TextePortee t;
    memset(&t, 0, sizeof t);
    const struct {
        uint32_t vue;
        int16_t portee;
        bool montre;
    } cas[] = {{0, 0, true},          {0xFFFFFFFF, 0, true},  {0xFFFFFFFD, 1, false}, {0xFFFFFFFE, 1, true},
               {0xFFFFFFFE, 0, false}, {defaut, 0, true},     {plein, 0, false}};
    for (const auto &c : cas) {
        t.vue = c.vue;
        EXPECT_EQ(TexteDansVueCourante(doc, Portee(doc, c.portee), &t), c.montre) << c.vue << " " << c.portee;
    }
    LibereDocumentNatif(doc);
}

// A deleted view takes the staff texts bound to it; the others stay.
TEST_F(VuesDocument, DeletingAViewTakesItsStaffTexts)
{
    SDoc *doc = DocumentDeuxVues();
    const uint32_t solo = GetVueDocument(doc, 1)->identifiant;
    PorteeHdl p = Portee(doc, 0);
    ASSERT_EQ((*p)->textes, nullptr);
    (*p)->textes = NewHandleMemClear(3 * sizeof(TextePortee), TELO_FOURCC('T', '2', '5', '2'));
    (*p)->nbTextes = 3;
    const uint32_t vues[3] = {solo, 0, solo};
    for (int k = 0; k < 3; k++) {
        ((TextePortee *)*(*p)->textes)[k].vue = vues[k];
        ((TextePortee *)*(*p)->textes)[k].debut = k;
    }
    SupprimeVue(doc, 1);
    ASSERT_EQ((*p)->nbTextes, 1);
    EXPECT_EQ(((TextePortee *)*(*p)->textes)[0].debut, 1);
    EXPECT_EQ(GetNbVues(doc), 1);
    LibereDocumentNatif(doc);
}

// Deleting a staff empties "Solo", which goes; undo brings both views and
// the staff back.
TEST_F(VuesDocument, UndoingAStaffDeletionBringsTheViewsBack)
{
    SDoc *doc = DocumentDeuxVues();
    PartitionHdl partition = doc->partitionCourante;
    const uint32_t identifiant = (uint32_t)(*Portee(doc, 1))->identifiant;
    ASSERT_TRUE(PrepareUndo(doc, kPartiePortees | kMasqueVues, 173));
    ASSERT_TRUE(RetirePorteeDesVues(partition, 1));
    SupprimeVuesVides(doc);
    SupprimePortee(partition, 1, 0);
    ASSERT_EQ(GetNbVues(doc), 1);
    ASSERT_EQ((*partition)->nbPortees, 2);

    AnnuleDerniereAction(doc);
    EXPECT_EQ((*doc->partitionCourante)->nbPortees, 3);
    ASSERT_EQ(GetNbVues(doc), 2);
    EXPECT_STREQ(GetVueDocument(doc, 1)->nom, "Solo");
    ASSERT_EQ(GetNbPorteesVue(GetVueDocument(doc, 1)), 1);
    EXPECT_EQ(((EntreePorteeVue *)*GetVueDocument(doc, 1)->entrees)[0].identifiant, identifiant);
    EXPECT_NE(GetPorteeParIdentifiant(doc, identifiant), nullptr);
    LibereDocumentNatif(doc);
}

// The model alone, no window observing it: undoing the deletion of a view
// gives the list back and takes the view the page display showed as the
// current one again; redoing deletes it again and, the view gone, leaves
// the default record current.
TEST_F(VuesDocument, AViewDeletionIsUndoneWithNoWindowObserving)
{
    SDoc *doc = DocumentDeuxVues();
    DocumentModele *document = doc;
    (*doc->partitionCourante)->modeAffichage = 1;
    doc->vueCourante = 1;
    const ObservateurPortees *shell = InstalleObservateurPortees(nullptr);
    ASSERT_TRUE(PrepareUndo(document, kMasqueVues, 173));
    SupprimeVueHandle(doc->vues, 1);
    ASSERT_EQ(GetNbVuesHandle(doc->vues), 1);

    AnnuleDerniereAction(document);
    ASSERT_EQ(GetNbVuesHandle(doc->vues), 2);
    EXPECT_STREQ(GetVueDocument(doc, 1)->nom, "Solo");
    ASSERT_EQ(GetNbPorteesVue(GetVueDocument(doc, 1)), 1);
    EXPECT_STREQ(((EntreePorteeVue *)*GetVueDocument(doc, 1)->entrees)[0].affichage.nom, "Solo violin");
    EXPECT_EQ(doc->vueCourante, 1);

    RefaitDerniereAction(document);
    ASSERT_EQ(GetNbVuesHandle(doc->vues), 1);
    EXPECT_STREQ(GetVueDocument(doc, 0)->nom, "Full");
    EXPECT_EQ(doc->vueCourante, kVueParDefaut);
    InstalleObservateurPortees(shell);
    EffaceUnitsDocument(document);
    LibereDocumentNatif(doc);
}

// The native reader with no pane side installed reads the views section
// into the document record: both views come back with their staves.
TEST_F(VuesDocument, TheReaderAloneKeepsTheViewsOfTheFile)
{
    SDoc *doc = DocumentDeuxVues();
    const std::string chemin = CheminTemporaire("modele-vues.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    const uint32_t compteur = doc->compteurIdentifiants;
    LibereDocumentNatif(doc);

    SDoc *lu = AlloueDocument();
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    const InterfaceDocumentNatif *pane = InstalleInterfaceDocumentNatif(nullptr);
    const int32_t ok = ChargeDocumentModele(lu, false, false, false);
    InstalleInterfaceDocumentNatif(pane);
    CloseFile();
    ASSERT_NE(ok, 0);
    DocumentModele *modele = lu;
    ASSERT_EQ(GetNbVuesHandle(modele->vues), 2);
    const VueDocument *vues = (const VueDocument *)*modele->vues;
    EXPECT_STREQ(vues[0].nom, "Full");
    EXPECT_STREQ(vues[1].nom, "Solo");
    EXPECT_EQ(GetNbPorteesVue(&vues[0]), 2);
    ASSERT_EQ(GetNbPorteesVue(&vues[1]), 1);
    EXPECT_STREQ(((const EntreePorteeVue *)*vues[1].entrees)[0].affichage.nom, "Solo violin");
    EXPECT_EQ(modele->vueCourante, kVueParDefaut);
    EXPECT_EQ(modele->compteurIdentifiants, compteur);
    LibereDocumentNatif(lu);
}

// The document opener drops the views of the file it opens, with one
// message; the reader alone (documents made from a model) keeps them.
TEST_F(VuesDocument, TheOpenerDropsTheViewsWithOneMessage)
{
    SDoc *doc = DocumentDeuxVues();
    const std::string chemin = CheminTemporaire("ouvre-vues.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    LibereDocumentNatif(doc);

    SDoc *modele = LitDocumentNatifSeul(chemin);
    ASSERT_NE(modele, nullptr);
    EXPECT_EQ(GetNbVues(modele), 2);
    LibereDocumentNatif(modele);

    RemetAZeroRapportsErreurs();
    SDoc *lu = AlloueDocument();
    lu->vuePageMemorisee = 1;
    ASSERT_EQ(OuvreDocumentParType(lu, chemin.c_str(), -1, false, kTypeDetecte, 0, false, false), 1);
    EXPECT_EQ(GetNbVues(lu), 0);
    EXPECT_EQ(lu->vues, nullptr);
    EXPECT_EQ(lu->vuePageMemorisee, -1);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(587));
    // Every staff is back in the only view left.
    for (int16_t k = 0; k < 3; k++)
        EXPECT_TRUE(PorteeDansVueCourante(lu, Portee(lu, k))) << k;
    LibereDocumentNatif(lu);
}

} // namespace

// A view keeps its own lyrics font: selecting it measures the staff's text
// lines again and moves their texts onto the rows at the new height, where
// a click looks for them, and back again on the default record. The chord
// line's labels, placed on rows of another height than the line measures,
// go onto its rows as well. Each text is found again at its bar and verse,
// its ink lies in its row, a click on its ink gives back its bar and verse,
// and the lyrics reserve their second verse's row.
TEST_F(VuesDocument, AViewsOwnTextFontKeepsEachTextOnTheRowItsClickFinds)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    SetResolution(72);
    const int16_t kLargeur = 1400;
    SDoc *doc = Document(1);
    PorteeHdl p = Portee(doc, 0);
    (*p)->ligneParolesPresente = 1;
    (*p)->ligneTexte1.drapeau = 1;
    (*p)->ligneTexte1.styleB.taille = 9;
    CalculeTaillesTextesLigne(p, 1);
    BasculeLigneTexte2(p);
    (*p)->ligneTexte2.hauteurRangee = 40;
    const struct {
        int16_t ligne, mesure, couplet;
        const char *texte;
    } kTextes[] = {{1, 1, 0, "la"}, {1, 2, 1, "lu"}, {2, 3, 0, "C"}, {2, 4, 0, "G"}, {2, 4, 1, "Am"}};
    for (const auto &t : kTextes)
        ASSERT_GE(SetTexteElementPortee(p, t.mesure, t.couplet, t.ligne, t.texte, nullptr), 0) << t.texte;
    const int16_t petite = (*p)->ligneTexte1.hauteurRangee;
    ASSERT_GT(petite, 4) << "measured in a real font";

    const int16_t v = CreeVue(doc);
    ASSERT_EQ(v, 0);
    ASSERT_EQ(AjoutePorteeVue(doc, v, p), 0);
    ReglagesVue *r = &((EntreePorteeVue *)*GetVueDocument(doc, v)->entrees)[0].affichage;
    r->stylesLigne1[1].taille = 24;

    // The view, the default record that selecting it filled from the
    // staff (left without saving the view's state into it), the view again.
    for (int16_t vue : {v, (int16_t)-1, v}) {
        if (vue < 0)
            SelectionneVueSansEnregistrer(doc, vue);
        else
            SelectionneVue(doc, vue, false);
        const int16_t h1 = (*p)->ligneTexte1.hauteurRangee;
        if (vue == v)
            ASSERT_GT(h1, petite + 8) << "the view's lyrics font";
        else
            ASSERT_EQ(h1, petite) << "the staff's own lyrics font";
        EXPECT_GE((*p)->etendueParoles, 2 * h1) << "both verse rows reserved, view " << vue;
        (*p)->bornes = Rect{100, 0, 300, kLargeur};
        FinChangementPartition(doc->partitionCourante, 1);
        for (const auto &e : kTextes) {
            const int16_t h = e.ligne == 1 ? h1 : (*p)->ligneTexte2.hauteurRangee;
            ASSERT_GT(h, 4) << e.texte;
            const int16_t i = ChercheTexteLigneMesure(p, e.ligne, e.mesure, e.couplet);
            ASSERT_GE(i, 0) << e.texte << " in view " << vue;
            const int32_t haut = 100 + GetDecalageLigneTexte(p, e.ligne) + EchelleResolution(2);
            const int32_t rangee = EchelleResolution(h);
            const int32_t y0 = haut + e.couplet * rangee;
            Offscreen32 o(kLargeur, 300);
            ASSERT_NE(o.port, nullptr);
            const Rect tout = o.port->portRect;
            const TextePortee t = ((const TextePortee *)*(*p)->textes)[i];
            DessineTextesPortee(p, &tout, 0, (uint32_t)t.debut, (uint32_t)t.fin, e.ligne == 1);
            int n = 0, dehors = 0, sx = 0, sy = 0;
            for (int y = 0; y < 300; y++)
                for (int x = 0; x < kLargeur; x++) {
                    if (Encre(o.port, x, y) <= 300)
                        continue;
                    if (y >= y0 && y < y0 + rangee)
                        n++, sx += x, sy += y;
                    dehors += y < haut || y >= haut + 2 * rangee;
                }
            if (vue == v && e.couplet == 1)
                WritePortArtifact(std::string("VuesDocument_ligne") + std::to_string(e.ligne) + ".png", o.port, kLargeur, 300);
            ASSERT_GT(n, 0) << e.texte << " drawn in its row, view " << vue;
            EXPECT_EQ(dehors, 0) << e.texte << " drawn off the line's two rows, view " << vue;
            int16_t mesure = -1, couplet = -1;
            GetMesureCoupletClic(doc, p, e.ligne, sy / n, sx / n, &mesure, &couplet);
            EXPECT_EQ(mesure, e.mesure) << e.texte << ", view " << vue;
            EXPECT_EQ(couplet, e.couplet) << e.texte << ", view " << vue;
            char texte[512] = "";
            GetTexteElementPortee(p, e.ligne, mesure, couplet, texte, nullptr);
            EXPECT_STREQ(texte, e.texte) << "the text the click finds, view " << vue;
        }
    }
    LibereDocumentNatif(doc);
}

}  // namespace vues_document_test
