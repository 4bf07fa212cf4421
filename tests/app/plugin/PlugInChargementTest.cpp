// Loading the viewer's document: the crash list, readers by extension,
// permissions of what was read, the page setup at printer resolution, the
// item list of an ABC file and the copies kept for the time bar.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreArchiveAlbum.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "BreOrdreJeu.h"
#include "CrashSafe.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInChargement.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>

namespace plug_in_chargement_test {

namespace {

// The blank line separates the tunes. The first has 12 quarter notes, 6 s at 120 and 12 s at 60;
// the duration checks below rest on these figures.
const char kDeuxMorceaux[] = "X:1\nT:First tune\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|GABc|c4|]\n\n"
                             "X:2\nT:Second tune\nM:3/4\nL:1/4\nQ:1/4=120\nK:G\nGAB|d3|]\n";

// The smallest score that still fills its bar: with one division to the quarter note, a duration
// of 4 is a whole note in 4/4.
const char kMusicXML[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<score-partwise version=\"3.1\"><work><work-title>Imported</work-title></work>"
    "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>"
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
    "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>"
    "</measure></part></score-partwise>\n";

// Writes by the string's length, not up to a zero byte, so contents holding zeros reach the disk
// complete.
void Ecrit(const std::string &chemin, const std::string &texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
}

// The tests share the one viewer state, so TearDown has to release all that a load can leave in
// it: the document, the copies of its tables and the item list, which outlives the document.
struct ChargementPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    std::string dossier;
    void SetUp() override
    {
        const char *tmp = getenv("TMPDIR");
        // The slash at the end lets file names be appended directly. The folder is the common
        // temporary one, so tests that use the same name overwrite each other's file.
        dossier = std::string(tmp && *tmp ? tmp : "/tmp") + "/";
        ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
        PlugInCreeInstance(nullptr);
    }
    void TearDown() override
    {
        PlugInDisposeDoc(etat);
        PlugInLibereCopiesPartition(etat);
        if (etat->listeItems) {
            // The entries go first, since they are reached through the list, then the list's own
            // block. The pointer is cleared because the state lives on into the next test.
            DisposeEntreesJukebox(etat->listeItems);
            DisposePtrMem((Ptr)etat->listeItems);
            etat->listeItems = nullptr;
        }
        PlugInDisposeFenetre();
    }
    // The viewer pointed at a file of the folder, as a jukebox entry does.
    void Fichier(const char *nom, const std::string &contenu)
    {
        // File name and cache name are the same and enCache is set, so the load reads this file as
        // a copy already made. A test that wants the "not in the cache" case clears enCache
        // afterwards.
        Ecrit(dossier + nom, contenu);
        snprintf(etat->nomFichier, sizeof etat->nomFichier, "%s", nom);
        snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "%s", nom);
        snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
        etat->enCache = 1;
    }
};

TEST_F(ChargementPlugInTest, ADocumentInTheCrashListIsRefusedUnread)
{
    Fichier("crashed.abc", kDeuxMorceaux);
    // dossier already ends in a slash, so this key holds two in a row. It must match the path the
    // loader looks up, or the document would load.
    const std::string cle = dossier + "/crashed.abc";
    // A mark left by a load that never ended: the next scope lists it.
    TeloCrashSafeMarkDoc(cle.c_str());
    EXPECT_FALSE(PlugInLoadDoc(etat));
    EXPECT_EQ(nullptr, etat->document);
    EXPECT_EQ(nullptr, etat->listeItems);
    // The scope was closed: outside any scope the list is not held.
    EXPECT_FALSE(TeloIsInErrorList(cle.c_str()));
    // Inside a new scope the mark is still listed: being refused does not take a document off the
    // list.
    TeloCrashSafeStart();
    EXPECT_TRUE(TeloIsInErrorList(cle.c_str()));
    TeloCrashSafeEnd();
    // The list outlasts the scopes, so it is emptied here to keep the mark away from later loads.
    TeloClearErrorList();
}

TEST_F(ChargementPlugInTest, NotInTheCacheOrUnreadableLeavesNoDocument)
{
    Fichier("score.abc", kDeuxMorceaux);
    // The file is there and readable; the cleared flag alone makes the load fail.
    etat->enCache = 0;
    EXPECT_FALSE(PlugInLoadDoc(etat));
    // The length is given because the text starts with a zero byte: without it the string would be
    // empty. Two bytes and the 11 characters of "not a score" make 13.
    Fichier("garbage.zel", std::string("\x00\x01not a score", 13));
    // Cleared beforehand so that the 1 expected below can only come from the failed load, which
    // shows the title band again.
    etat->titreMontre = 0;
    EXPECT_FALSE(PlugInLoadDoc(etat));
    EXPECT_EQ(nullptr, etat->document);
    EXPECT_EQ(1, etat->titreMontre);
    // A file named .mp3 that holds no audio: "bad format" too.
    Fichier("song.mp3", "ID3");
    EXPECT_FALSE(PlugInLoadDoc(etat));
}

TEST_F(ChargementPlugInTest, AnAbcFileBuildsItsItemListOnceAndLoadsTheItemAsked)
{
    Fichier("two.abc", kDeuxMorceaux);
    ASSERT_TRUE(PlugInLoadDoc(etat));
    ASSERT_NE(nullptr, etat->listeItems);
    EXPECT_EQ(2, etat->listeItems->count);
    // Entries are indexed from 0 while numeroItem counts from 1: entry 1 is item 2.
    EXPECT_STREQ("Second tune", GetEntreeJukebox(etat->listeItems, 1)->itemTitle);
    EXPECT_EQ(6, GetEntreeJukebox(etat->listeItems, 0)->duration); // 3 bars of 4/4 at 120
    EXPECT_EQ(1, etat->numeroItem); // no item asked: the first
    EXPECT_STREQ("First tune", etat->document->titre);
    EXPECT_EQ(0, etat->sauvegardeInterdite);
    EXPECT_EQ(1, etat->documentImporte);
    PlugInDisposeDoc(etat);
    // Disposing of the document leaves the item list in place. The second load must return this
    // same pointer, which shows that the file's items were not listed again.
    ListeJukebox *liste = etat->listeItems;
    etat->numeroItem = 2;
    ASSERT_TRUE(PlugInLoadDoc(etat));
    EXPECT_EQ(liste, etat->listeItems);
    EXPECT_STREQ("Second tune", etat->document->titre);
    EXPECT_STREQ("Second tune", etat->titre);
}

TEST_F(ChargementPlugInTest, ANativeDocumentOfNoKnownOriginIsPlayOnly)
{
    Fichier("one.abc", kDeuxMorceaux);
    ASSERT_TRUE(PlugInLoadDoc(etat));
    // The imported tune is saved in the native format, then read back by a new instance, so the
    // permissions below come from the native file and not from the ABC import.
    const std::string natif = dossier + "native.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(etat->document, natif.c_str(), kVersionFormatPlusRecente, false));
    PlugInDisposeDoc(etat);
    PlugInCreeInstance(nullptr);
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "native.zel");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "native.zel");
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
    ASSERT_TRUE(PlugInLoadDoc(etat));
    EXPECT_EQ(0, etat->documentImporte);
    // The same result as the first row of the table in WhatTheDocumentAllows: saving, transposing
    // and tempo changes are refused, printing is not.
    EXPECT_EQ(1, etat->sauvegardeInterdite);
    EXPECT_EQ(1, etat->transpositionInterdite);
    EXPECT_EQ(1, etat->tempoInterdit);
    EXPECT_EQ(0, etat->impressionInterdite);
    EXPECT_STREQ("First tune", etat->titre);
    EXPECT_EQ(1, etat->documentAffiche);
}

TEST_F(ChargementPlugInTest, AProtectedScoreWhoseAuthorHidItPlaysWithoutPages)
{
    Fichier("one.abc", kDeuxMorceaux);
    ASSERT_TRUE(PlugInLoadDoc(etat));
    // Protected, with its graphic copies forbidden: the score is hidden.
    etat->document->natif.protege = 1;
    // Both marks are set before saving, so they have to travel through the native file for the
    // reload to see them.
    etat->document->natif.permissions[5] = 1;
    const std::string natif = dossier + "hidden.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(etat->document, natif.c_str(), kVersionFormatPlusRecente, false));
    PlugInDisposeDoc(etat);
    PlugInCreeInstance(nullptr);
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "hidden.zel");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "hidden.zel");
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
    ASSERT_TRUE(PlugInLoadDoc(etat));
    EXPECT_EQ(1, etat->sansPages);
    EXPECT_EQ(0, etat->partitionMontree);
    ASSERT_NE(nullptr, etat->document);
    // Only the display is switched off: the score itself stays loaded, since playing needs it.
    EXPECT_NE(nullptr, etat->document->partitionCourante);
}

// The document's web link carries the keyboard words, its mail address
// goes to the mail button, and a tempo asked by the page replaces the
// score's, every tempo mark following it.
TEST_F(ChargementPlugInTest, TheLinkTextSetsTheKeyboardAndTheMailAddressAndTempoCarryOver)
{
    Fichier("one.abc", kDeuxMorceaux);
    ASSERT_TRUE(PlugInLoadDoc(etat));
    // fo gives the first octave and no the number of octaves. Here the words follow "?" and "&";
    // in TheLinkTextSetsTheKeyboard they stand between spaces.
    snprintf(etat->document->natif.chaine1, sizeof etat->document->natif.chaine1,
             "https://example.org/score?key=off&fo=3&no=2");
    snprintf(etat->document->natif.chaine2, sizeof etat->document->natif.chaine2, "composer@example.org");
    const std::string natif = dossier + "linked.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(etat->document, natif.c_str(), kVersionFormatPlusRecente, false));
    PlugInDisposeDoc(etat);
    PlugInCreeInstance(nullptr);
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "linked.zel");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "linked.zel");
    snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
    // The keyboard starts out shown, so the 0 expected after the load proves that key=off was
    // read. It hides the keyboard but still permits it.
    etat->clavierMontre = 1;
    // Set before the load, which applies it to the score: the 12 quarter notes then take 1 s each,
    // 12000 ms where the score's own 120 would give 6000.
    etat->tempo = 60; // the page asks half the score's 120
    ASSERT_TRUE(PlugInLoadDoc(etat));
    EXPECT_EQ(1, etat->clavierPermis);
    EXPECT_EQ(0, etat->clavierMontre);
    EXPECT_EQ(3, etat->clavier.premiereOctave);
    EXPECT_EQ(2, etat->clavier.nbOctaves);
    EXPECT_STREQ("composer@example.org", etat->adresseCourrier);
    ASSERT_NE(nullptr, etat->document->partitionCourante);
    EXPECT_EQ(60, (*etat->document->partitionCourante)->tempo);
    // Three bars of 4/4 at 60 last 12 s.
    EXPECT_NEAR(12000, (double)etat->dureeJouee, 50);
}

TEST_F(ChargementPlugInTest, AnAlbumListsItsItemsAndLoadsTheOneAsked)
{
    // Two native documents (the two tunes) gathered into an album.
    Fichier("two.abc", kDeuxMorceaux);
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    ASSERT_TRUE(InitListeJukebox(&liste));
    snprintf(liste.folder, sizeof liste.folder, "%s", dossier.c_str());
    const char *noms[] = {"first.zel", "second.zel"};
    for (int i = 0; i < 2; i++) {
        // Each pass loads one tune of the same ABC file by its item number and saves it as a
        // document of its own, which is disposed of before the next load.
        etat->numeroItem = (int16_t)(i + 1);
        ASSERT_TRUE(PlugInLoadDoc(etat));
        ASSERT_TRUE(SauveDocumentNatifChemin(etat->document, (dossier + noms[i]).c_str(), kVersionFormatPlusRecente,
                                             false));
        PlugInDisposeDoc(etat);
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.folder, sizeof e.folder, "%s", dossier.c_str());
        snprintf(e.fileName, sizeof e.fileName, "%s", noms[i]);
        snprintf(e.title, sizeof e.title, "%s", i ? "Second tune" : "First tune");
        // Inserting at the current count appends, so the album keeps the order of the tunes and
        // item 2 is the second one.
        ASSERT_TRUE(InsereEntreeListe(liste.count, &e, &liste));
    }
    ASSERT_TRUE(EcritArchiveAlbum((dossier + "set.zea").c_str(), &liste));
    // Only the entries are released: the list itself is a local variable, unlike the allocated one
    // that TearDown also frees.
    DisposeEntreesJukebox(&liste);
    // The ABC file's item list is still held, and a load reuses a list it finds. It must go before
    // the album is opened; as both have two items, the count alone would not tell them apart.
    PlugInLibereItems(etat);
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "set.zea");
    snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "set.zea");
    etat->numeroItem = 2;
    ASSERT_TRUE(PlugInLoadDoc(etat));
    ASSERT_NE(nullptr, etat->listeItems);
    EXPECT_EQ(2, etat->listeItems->count);
    EXPECT_EQ(2, etat->numeroItem);
    EXPECT_STREQ("Second tune", etat->texteTitre);
    EXPECT_EQ(1, etat->documentImporte);
}

TEST_F(ChargementPlugInTest, AnImportedMusicXMLDocumentKeepsEveryPermission)
{
    Fichier("flute.musicxml", kMusicXML);
    ASSERT_TRUE(PlugInLoadDoc(etat));
    EXPECT_EQ(1, etat->documentImporte);
    // A 0 in these fields means allowed: they record what is forbidden.
    EXPECT_EQ(0, etat->sauvegardeInterdite);
    EXPECT_EQ(0, etat->transpositionInterdite);
    EXPECT_EQ(0, etat->tempoInterdit);
    EXPECT_GE(etat->reglagePage.resolutionV, kResolutionPlugIn);
    EXPECT_GE(etat->nbPages, 1);
    EXPECT_GT(etat->dureeJouee, 0u);
}

// In the last four columns 1 means forbidden. Without protection, kind and origin decide: only
// kind 1 with origin 0 loses saving, transposing and tempo. With protection, the print and edit
// flags decide instead, and saving stays allowed in both rows; audio keeps transposition even when
// editing is forbidden.
TEST(PermissionsPlugIn, WhatTheDocumentAllows)
{
    struct Cas {
        int16_t genre;
        int32_t origine;
        bool audio, protege, impression, edition;
        uint8_t sauve, transpose, tempo, imprime;
    } cas[] = {
        {1, 0, false, false, false, false, 1, 1, 1, 0}, // native, no origin
        {3, 0, false, false, false, false, 0, 0, 0, 0}, // the kind that keeps them
        {1, 1, false, false, false, false, 0, 0, 0, 0}, // imported
        {1, 2, false, false, false, false, 0, 0, 0, 0}, // another origin
        {1, 1, false, true, true, true, 0, 1, 1, 1},    // protected: no printing, editing
        {1, 1, true, true, false, true, 0, 0, 1, 0},    // audio may transpose
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.genre << " " << c.origine << " " << c.audio << c.protege);
        EtatPlugIn *etat = GetEtatPlugIn();
        // The state is shared by all the rows, so it is cleared to keep one row's flags out of the
        // next.
        PlugInEffaceEtat(etat, nullptr);
        SDoc *doc = AlloueDocument();
        doc->typeDocument = c.genre;
        doc->natif.protege = c.protege;
        // Index 2 holds the printing restriction and index 1 the editing one; a set flag forbids.
        doc->natif.permissions[2] = c.impression;
        doc->natif.permissions[1] = c.edition;
        PlugInPermissionsDocument(etat, doc, c.audio, c.origine);
        EXPECT_EQ(c.sauve, etat->sauvegardeInterdite);
        EXPECT_EQ(c.transpose, etat->transpositionInterdite);
        EXPECT_EQ(c.tempo, etat->tempoInterdit);
        EXPECT_EQ(c.imprime, etat->impressionInterdite);
        LibereDocumentNatif(doc);
    }
}

// Each axis below 300 is scaled by 300 over its own resolution and the fraction is dropped: 842 *
// 300 / 72 = 3508.3 gives 3508. With 144 by 72, a side of 100 becomes 208 down and 416 across. At
// 300 or more the page keeps its size.
TEST(PagePlugIn, APageSetupBelowPrinterResolutionIsRaised)
{
    struct Cas {
        int16_t rv, rh, bas, droite, basAttendu, droiteAttendue;
    } cas[] = {{72, 72, 842, 595, 3508, 2479}, {300, 300, 3508, 2479, 3508, 2479}, {144, 72, 100, 100, 208, 416},
               {600, 600, 10, 10, 10, 10}};
    for (const Cas &c : cas) {
        ReglagePagePlugIn r = {};
        r.resolutionV = c.rv, r.resolutionH = c.rh;
        r.page = Rect{0, 0, c.bas, c.droite};
        PlugInReglagePageHauteResolution(&r);
        EXPECT_EQ(c.basAttendu, r.page.bottom) << c.rv;
        EXPECT_EQ(c.droiteAttendue, r.page.right) << c.rh;
        EXPECT_GE(r.resolutionV, 300);
    }
}

TEST(CopiesPlugIn, APlayingOrderEqualToTheNotatedOrderIsNotKept)
{
    EtatPlugIn *etat = GetEtatPlugIn();
    PlugInEffaceEtat(etat, nullptr);
    SDoc *doc = AlloueDocument();
    PartitionHdl p = NouvellePartition(doc);
    ASSERT_NE(nullptr, p);
    etat->document = doc;
    // Replaces the score's playing order, freeing the one before. The new block is zeroed, so an
    // entry has only its bar number set.
    auto Ordre = [&](std::initializer_list<int32_t> mesures) {
        if ((*p)->ordreJeu)
            DisposeHandleMem((*p)->ordreJeu);
        (*p)->ordreJeu = NewHandleMemClear((Size)(mesures.size() * sizeof(EntreeOrdreJeu)), TELO_FOURCC('t', 'e', 's', 't'));
        int i = 0;
        for (int32_t m : mesures)
            ((EntreeOrdreJeu *)*(*p)->ordreJeu)[i++].mesure = m;
        (*p)->nbOrdreJeu = (int16_t)mesures.size();
    };
    // Every step plays the bar of its own index, so there is nothing to keep: no steps and no
    // handle.
    Ordre({0, 1, 2, 3});
    PlugInCopieTablesPartition(etat);
    EXPECT_EQ(0, etat->nbEtapes);
    EXPECT_EQ(nullptr, etat->ordreJeu);
    // Bars 0 and 1 are repeated, so step 2 goes back to bar 0. From there the order differs from
    // the notated one and all five steps are copied.
    Ordre({0, 1, 0, 1, 2});
    PlugInCopieTablesPartition(etat);
    EXPECT_EQ(5, etat->nbEtapes);
    ASSERT_NE(nullptr, etat->ordreJeu);
    EXPECT_EQ(0, ((EntreeOrdreJeu *)*etat->ordreJeu)[2].mesure);
    // The copy belongs to the viewer state and is freed apart from the document. The state's
    // pointer is then cleared before the document goes, so that it never points to freed memory.
    PlugInLibereCopiesPartition(etat);
    etat->document = nullptr;
    LibereDocumentNatif(doc);
}

TEST(LienPlugIn, TheLinkTextSetsTheKeyboard)
{
    EtatPlugIn *etat = GetEtatPlugIn();
    PlugInEffaceEtat(etat, nullptr);
    // The words are found after other text, and key=on both permits and shows the keyboard.
    PlugInLitParametresLien(etat, "see key=on fo=3 no=4");
    EXPECT_EQ(1, etat->clavierPermis);
    EXPECT_EQ(1, etat->clavierMontre);
    EXPECT_EQ(3, etat->clavier.premiereOctave);
    EXPECT_EQ(4, etat->clavier.nbOctaves);
    // The state is not cleared in between: key=off turns the shown keyboard from 1 to 0 and leaves
    // it permitted.
    PlugInLitParametresLien(etat, "key=off");
    EXPECT_EQ(1, etat->clavierPermis);
    EXPECT_EQ(0, etat->clavierMontre);
}

} // namespace

}  // namespace plug_in_chargement_test
