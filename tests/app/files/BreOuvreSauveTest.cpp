// Open and save by document type: backup rotation, failed saves that leave
// every file as it was, type detection, and what every open drops.
#include "BreBandes.h"
#include "Accompagnement.h"
#include "BreAlbum.h"
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "DefinitionsAccordeon.h"
#include "OuvreSauveTestSupport.h"
#include "ChildProcess.h"
#include "SGSTRYTH.h"
#include "TempsElements.h"
#include "VuesDocument.h"
#include "KitAnglaisTestSupport.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace bre_ouvre_sauve_test {

namespace {

// Runs whole saves and opens against files in a temporary folder, then checks file bytes, folder
// listings and the running counts of error reports and questions. The usual path is to build a
// document with DocumentTest, save it, and either reopen it into a fresh document or save it again
// under a changed condition, such as a file-size limit or a replaced target. Prefs, those counts,
// the prepared answer to questions and the process's file-size limit are global, so a test sets or
// resets the ones it relies on before it acts and compares counts with a starting value.
class OuvreSauve : public AvecDocuments {};

// The result of mkdir is ignored, so a folder that already exists is accepted. The trailing slash
// lets callers append a bare file name, and it is also the form in which cheminDossier and the
// recent list give the folder back.
std::string Dossier()
{
    const std::string d = CheminTemporaire("docs");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

} // namespace

// versions[k - 1] holds the bytes of save k, which makes the rotation checkable by content. After
// five saves x.zel holds save 5, x.zel.bak save 4, x-1.zel.bak save 3 and x-2.zel.bak save 2; save
// 1 has dropped off the end.
TEST_F(OuvreSauve, FiveSavesKeepThreeRotatingBackupsAndAFailedSaveChangesNone)
{
    // The preference is a count, not a switch: 3 keeps three backups and 0 keeps none.
    Prefs.IsCreateBak = 3;
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    std::vector<Octets> versions;
    // This save names the path. The later calls to SauveDocumentParType pass none and must land on
    // the same x.zel.
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "x.zel").c_str(), kTypeNatif, 0, true), 1);
    versions.push_back(LitFichier(dossier + "x.zel"));
    for (int k = 2; k <= 5; k++) {
        // Each save holds one more note, so that the copies differ.
        AjouteElements((*doc->partitionCourante)->portees[0], {{67, 40320, 0}});
        ASSERT_EQ(SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1) << k;
        versions.push_back(LitFichier(dossier + "x.zel"));
    }
    const std::set<std::string> attendus = {"x.zel", "x.zel.bak", "x-1.zel.bak", "x-2.zel.bak"};
    ASSERT_EQ(FichiersDuDossier(dossier), attendus);
    EXPECT_EQ(LitFichier(dossier + "x.zel"), versions[4]);
    EXPECT_EQ(LitFichier(dossier + "x.zel.bak"), versions[3]);
    EXPECT_EQ(LitFichier(dossier + "x-1.zel.bak"), versions[2]);
    EXPECT_EQ(LitFichier(dossier + "x-2.zel.bak"), versions[1]);
    EXPECT_EQ(doc->modifie, 0);
    EXPECT_EQ(doc->sauveUneFois, 1);

    // A disk that refuses the bytes: files beyond 512 bytes cannot grow.
    AjouteElements((*doc->partitionCourante)->portees[0], {{69, 40320, 0}});
    struct rlimit avant;
    getrlimit(RLIMIT_FSIZE, &avant);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which is the error the save code has to handle.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = avant;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    petite.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &petite);
    const int32_t resultat = SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true);
    // The limit holds for the whole process, so it is lifted before the first check; the result is
    // kept in a variable until then.
    setrlimit(RLIMIT_FSIZE, &avant);
    EXPECT_EQ(resultat, 0);
    EXPECT_EQ(FichiersDuDossier(dossier), attendus); // no temporary file left
    EXPECT_EQ(LitFichier(dossier + "x.zel"), versions[4]);
    // The backups must not have moved on by one either. A rotation done before the write was known
    // to succeed would leave save 5 in x.zel.bak and lose save 2.
    EXPECT_EQ(LitFichier(dossier + "x.zel.bak"), versions[3]);
    EXPECT_EQ(LitFichier(dossier + "x-1.zel.bak"), versions[2]);
    EXPECT_EQ(LitFichier(dossier + "x-2.zel.bak"), versions[1]);
    LibereDocumentNatif(doc);
}

// A save ends by renaming a new file over the target, so the target's mode survives only if it is
// carried over to the new file. The chmod between the two saves gives the old file a mode the
// second save has to find and keep.
TEST_F(OuvreSauve, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    Prefs.IsCreateBak = 0;
    const std::string chemin = Dossier() + "x.zel";
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeNatif, 0, true), 1);
    ASSERT_EQ(chmod(chemin.c_str(), 0640), 0);
    AjouteElements((*doc->partitionCourante)->portees[0], {{67, 40320, 0}});
    ASSERT_EQ(SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    struct stat apres;
    ASSERT_EQ(stat(chemin.c_str(), &apres), 0);
    // The mask drops the file-type bits of st_mode and keeps the permission, setuid, setgid and
    // sticky bits, so an added special bit would fail the check too.
    EXPECT_EQ(apres.st_mode & 07777, 0640u);
    LibereDocumentNatif(doc);
}

TEST_F(OuvreSauve, WithoutBackupsTheTargetIsReplacedAndOpensAgain)
{
    Prefs.IsCreateBak = 0;
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "y.zel").c_str(), kTypeNatif, 0, true), 1);
    // The second save meets an existing y.zel. With a backup count of 0 the folder must still list
    // that one name, which rules out both a backup and a leftover temporary file.
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "y.zel").c_str(), kTypeNatif, 0, true), 1);
    EXPECT_EQ(FichiersDuDossier(dossier), (std::set<std::string>{"y.zel"}));
    SDoc *lu = OuvreDocumentNatifChemin((dossier + "y.zel").c_str());
    ASSERT_NE(lu, nullptr);
    // 4 is the note count of an unchanged DocumentTest document; other tests here use the same
    // number to show that the content came through whole.
    EXPECT_EQ(NbNotes(lu), 4);
    // The title is the bare file name, while the folder is kept apart in cheminDossier with its
    // final slash.
    EXPECT_STREQ(lu->titre, "y.zel");
    EXPECT_EQ(std::string(lu->cheminDossier), dossier);
    EXPECT_EQ(lu->typeDocument, kTypeNatif);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

TEST_F(OuvreSauve, FailedExportsAndRefusedSavesLeaveTheTargetAlone)
{
    const std::string dossier = Dossier();
    const Octets ancien = {'o', 'l', 'd'};
    SDoc *doc = DocumentTest();
    struct Cas {
        const char *nom;
        int16_t type;
    } cas[] = {{"a.wav", 15}, {"a.mp3", 21}, {"a.mxl", kTypeMXL}, {"a.xyz", 23}};
    for (const Cas &c : cas) {
        // The target exists beforehand with known bytes, so an export that emptied or removed it
        // before failing would be noticed.
        EcritFichier(dossier + c.nom, ancien);
        EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + c.nom).c_str(), c.type, 0, true), 0) << c.nom;
        EXPECT_EQ(LitFichier(dossier + c.nom), ancien) << c.nom;
    }
    // A document protected against saving whose password was not given.
    doc->natif.protege = 1;
    doc->natif.permissions[3] = 1;
    doc->natif.codeMotDePasse = 1;
    EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + "p.zel").c_str(), kTypeNatif, 0, true), 0);
    // Only the four export targets may be present. A p.zel from the refused save, or a temporary
    // file from any of the five attempts, would raise the count.
    EXPECT_EQ(FichiersDuDossier(dossier).size(), sizeof cas / sizeof cas[0]);
    LibereDocumentNatif(doc);
}

TEST(OuvreSauveNoms, SaveTypeFollowsTheExtensionAndKeepsMidiVariants)
{
    // The second argument is the type the document has now. A .mid name keeps 7 or 4 as they are,
    // while 1 becomes kTypeMidi.
    EXPECT_EQ(GetTypeSauvegardeNom("x.mid", 7), 7);
    EXPECT_EQ(GetTypeSauvegardeNom("x.mid", 4), 4);
    EXPECT_EQ(GetTypeSauvegardeNom("x.mid", 1), kTypeMidi);
    // The extension is matched without regard to case and overrides the current type, here 5.
    EXPECT_EQ(GetTypeSauvegardeNom("x.ZEL", 5), kTypeNatif);
    // The whole ending .zelweb.html has to be looked at; the last extension alone would not tell
    // this type from another .html file. A name with an unknown extension, as on the next line,
    // gives -1.
    EXPECT_EQ(GetTypeSauvegardeNom("x.zelweb.html", 1), 30);
    EXPECT_EQ(GetTypeSauvegardeNom("x.bin", 1), -1);
}

namespace {

// One file to recognise: its name and bytes go in together, because either may decide, and type is
// the expected answer, -1 when nothing matches.
struct CasDetection {
    const char *nom;
    Octets contenu;
    int16_t type;
};

// Copies up to the first zero byte and leaves the terminator out, so the text must contain no zero
// byte. "BREV\x99\x60" gives six bytes.
Octets Texte(const char *t) { return Octets(t, t + strlen(t)); }

// Builds position + 14 bytes, zero except for debut at the start and "MThd" at position; 14 is the
// size of a MIDI header chunk. With 20 and "RIFF" the result has 34 bytes, RIFF in bytes 0 to 3
// and MThd in bytes 20 to 23. debut must not be longer than position, or the tag overwrites its
// end.
Octets AvecMThdA(size_t position, const char *debut)
{
    Octets o(position + 14, 0);
    memcpy(o.data(), debut, strlen(debut));
    memcpy(o.data() + position, "MThd", 4);
    return o;
}

} // namespace

TEST(OuvreSauveDetection, TypesComeFromContentThenName)
{
    // Several rows differ in one respect only. The same BREV bytes are a backup under .zel.bak and
    // a native file under .mus; EXPO outweighs the .zel extension; x.SG1 is a style as text but
    // MIDI once it starts with MThd. The last row shows that a .zel name is not enough when the
    // file is too short to hold the four-letter tag.
    const CasDetection cas[] = {
        {"x.zel.bak", Texte("BREV\x99\x60"), kTypeSauvegarde},
        {"x.zel", Texte("EXPO\x99\x60"), kTypeExport},
        {"x.mus", Texte("BREV\x99\x60"), kTypeNatif},
        {"a.mid", AvecMThdA(0, ""), kTypeMidi},
        {"a.kar", AvecMThdA(0, ""), kTypeKaraoke},
        {"b.rmi", AvecMThdA(20, "RIFF"), kTypeMidi},
        {"c.cmf", Texte("CTMF\x01\x01"), kTypeCMF},
        {"mod.tune", Texte("any module"), kTypeMOD},
        {"x.SG1", Texte("a style as text"), kTypeStyle},
        {"x.SG1", AvecMThdA(0, ""), kTypeMidi},
        {"t.txt", Texte("e|---0---|"), kTypeTablature},
        {"s.xml", Texte("<?xml?>"), kTypeMusicXML},
        {"a.zip", Texte("PK\x03\x04"), kTypeZip},
        {"w.wav", Texte("RIFF....WAVE"), 15},
        {"y.xyz", Texte("nothing known"), -1},
        {"z.zel", Octets{'B', 'R'}, -1},
    };
    for (const CasDetection &c : cas) {
        const std::string chemin = CheminTemporaire(c.nom);
        EcritFichier(chemin, c.contenu);
        // Detection runs while the file is open. CloseFile takes no argument, so the open file is
        // shared state and must be closed before the next row opens its own.
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        EXPECT_EQ(DetermineTypeFichier(chemin.c_str()), c.type) << c.nom;
        CloseFile();
    }
}

TEST_F(OuvreSauve, OpeningDropsViewsAndRhythmMaterialAndTheNextSaveAsks)
{
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    // The source receives one of everything the open is expected to drop: a view, a guitar rhythm,
    // an accompaniment definition and a range in the rhythm band. Without them the zero counts
    // checked after the open would prove nothing.
    ASSERT_GE(CreeVue(doc), 0);
    ASSERT_EQ(AjouteRythmeGuitare(doc->partitionCourante, false), 0);
    ASSERT_EQ(AjouteMotifAccompagnement(doc->partitionCourante), 0);
    PartitionHdl p = doc->partitionCourante;
    if (!(*p)->rythmeSecondaire)
        (*p)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
    ASSERT_GE(AjoutePlageBande((*p)->rythmeSecondaire, -1, 0, 0, 1, 0), 0);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, (dossier + "r.zel").c_str(), 0, false));
    LibereDocumentNatif(doc);

    // Resetting here makes the single report counted below belong to this open alone, not to
    // building or saving the source.
    RemetAZeroRapportsErreurs();
    SDoc *lu = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(lu, (dossier + "r.zel").c_str(), -1, false, kTypeDetecte, 0, false, false), 1);
    EXPECT_EQ(GetNbVues(lu), 0);
    EXPECT_EQ((*lu->partitionCourante)->nbRythmesGuitare, 0);
    EXPECT_EQ((*lu->partitionCourante)->rythmesGuitare, nullptr);
    EXPECT_EQ((*lu->partitionCourante)->nbDefinitions, 0);
    // The band itself stays allocated and only its ranges go, so the pointer is checked before it
    // is followed.
    ASSERT_NE((*lu->partitionCourante)->rythmeSecondaire, nullptr);
    const int16_t plages = (*(*lu->partitionCourante)->rythmeSecondaire)->nbPlages;
    EXPECT_EQ(plages, 0);
    // This flag records that the open dropped rhythm material. It makes the next save ask, stays
    // set when the answer is no, and is cleared by a save that goes through.
    EXPECT_EQ(lu->materielRythmique, 1);
    // The loss is reported although the fourth argument, which asks for an interactive open, is
    // false.
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(587));

    const Octets avant = LitFichier(dossier + "r.zel");
    // The question count keeps running across tests, so the expected values are taken relative to
    // this one.
    const int32_t questions = GetNbQuestions();
    // Answering no must stop the save before it touches the file: the result is 0, message 286 is
    // reported and the bytes on disk stay the same.
    SetReponseQuestions(false);
    EXPECT_EQ(SauveDocumentParType(lu, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 0);
    EXPECT_EQ(GetNbQuestions(), questions + 1);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(286));
    EXPECT_EQ(LitFichier(dossier + "r.zel"), avant);
    EXPECT_EQ(lu->materielRythmique, 1);

    SetReponseQuestions(true);
    EXPECT_EQ(SauveDocumentParType(lu, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    EXPECT_EQ(lu->materielRythmique, 0);
    EXPECT_EQ(SauveDocumentParType(lu, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    EXPECT_EQ(GetNbQuestions(), questions + 2); // asked once only
    LibereDocumentNatif(lu);
}

// A score whose accordion band plays a definition opens with that
// definition's accompaniment as an ordinary staff, kept once the
// definition goes; a muted row, or the score's switch off, makes none.
TEST_F(OuvreSauve, OpeningTurnsTheAccordionBandIntoStaves)
{
    const std::string dossier = Dossier();
    // actif goes into the score's switch and muette into the mute flag of row 3. portees is the
    // expected staff count after opening: the document's own staff, plus one when the
    // accompaniment is generated.
    const struct {
        const char *nom;
        uint8_t actif, muette;
        int16_t portees;
    } cas[] = {{"played", 1, 0, 2}, {"muted row", 1, 1, 1}, {"switch off", 0, 0, 1}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        SDoc *doc = DocumentTest();
        PartitionHdl p = doc->partitionCourante;
        const int16_t d = AjouteMotifAccompagnement(p);
        ASSERT_EQ(d, 0);
        DefinitionAccordeon *def = GetDefinition(p, d);
        snprintf(def->nom, sizeof def->nom, "Acc 0");
        SetSourceDefinition(def, kSourceSymbolesAccords);
        (*p)->reglages24c[1] = c.actif;
        if (!(*p)->rythmeAccordeon)
            (*p)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
        // The range lies on row 3 over bars 0 to 1 and plays definition d. The row must be the one
        // whose mute flag is set on the next line, otherwise the muted case would test nothing.
        ASSERT_GE(AjoutePlageBande((*p)->rythmeAccordeon, -1, 3, 0, 1, d), 0);
        (*(*p)->rythmeAccordeon)->lignesMuettes[3] = c.muette;
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, (dossier + "acc.zel").c_str(), 0, false));
        LibereDocumentNatif(doc);

        SDoc *lu = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(lu, (dossier + "acc.zel").c_str(), -1, false, kTypeDetecte, 0, false, false),
                  1);
        PartitionHdl q = lu->partitionCourante;
        // Definitions and ranges are gone in all three cases, including the two that generate no
        // staff.
        EXPECT_EQ((*q)->nbDefinitions, 0);
        EXPECT_EQ((*(*q)->rythmeAccordeon)->nbPlages, 0);
        ASSERT_EQ((*q)->nbPortees, c.portees);
        if (c.portees == 2) {
            // The generated staff comes after the document's own, at index 1, and takes its name
            // from the definition.
            PorteeHdl acc = (*q)->portees[1];
            EXPECT_STREQ((*acc)->nom, "Acc 0");
            EXPECT_EQ((*acc)->dependance, 0u) << "an ordinary staff, not one made again from a definition";
            EXPECT_EQ((*acc)->visible, 1);
        }
        LibereDocumentNatif(lu);
    }
}

// With the rhythm switch on, the rhythm accompaniment is generated from the
// band as read, before the band is emptied: its range on a playing row
// becomes an ordinary drum staff that stays with the score, the one on a
// muted row sounds nothing.
TEST_F(OuvreSauve, OpeningGeneratesTheRhythmAccompanimentBeforeTheBandIsEmptied)
{
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    PartitionHdl p = doc->partitionCourante;
    ASSERT_EQ(AjouteRythmeGuitare(p, false), 0);
    ASSERT_EQ(AjoutePisteRythme((*p)->rythmesGuitare, 0), 0);
    {
        RythmeGuitare *r = (RythmeGuitare *)*(*p)->rythmesGuitare;
        r->nbMesures = 1;
        r->numerateur = 4;
        r->denominateur = 4;
        Handle elements = NewHandleMemClear(0, TELO_FOURCC('T', '0', '6', '1'));
        EltPortee e = {};
        // 161280 ticks is a full 4/4 bar, four quarters of 40320. This one note therefore fills
        // the rhythm's single bar, and each bar played gives exactly one note.
        InitElement(&e, 42, 161280);
        PtrAndHandMem(&e, elements, sizeof e);
        PisteRythme *piste = (PisteRythme *)*((RythmeGuitare *)*(*p)->rythmesGuitare)->pistes;
        piste->instrument = 0;
        snprintf(piste->nom, sizeof piste->nom, "Hats");
        // The track takes the handle, so it is not disposed of here. nbElements must agree with
        // the one EltPortee appended to it above.
        piste->elements = elements;
        piste->nbElements = 1;
    }
    (*p)->reglages24c[4] = 1;
    if (!(*p)->rythmeSecondaire)
        (*p)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
    // The first range covers bar 0 on row 0, the second bar 1 on row 2, both with rhythm 0. Row 2
    // is then muted, so the note list read back tells which ranges were played.
    ASSERT_GE(AjoutePlageBande((*p)->rythmeSecondaire, -1, 0, 0, 0, 0), 0);
    ASSERT_GE(AjoutePlageBande((*p)->rythmeSecondaire, -1, 2, 1, 1, 0), 0);
    (*(*p)->rythmeSecondaire)->lignesMuettes[2] = 1;
    // Counted before the save, so that after reopening this number is also the index of the staff
    // the open appended.
    const int16_t avant = (*p)->nbPortees;
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, (dossier + "rythme.zel").c_str(), 0, false));
    LibereDocumentNatif(doc);

    SDoc *lu = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(lu, (dossier + "rythme.zel").c_str(), -1, false, kTypeDetecte, 0, false, false), 1);
    PartitionHdl q = lu->partitionCourante;
    ASSERT_EQ((*q)->nbPortees, avant + 1);
    PorteeHdl hats = (*q)->portees[avant];
    EXPECT_STREQ((*hats)->nom, "Hats");
    EXPECT_EQ((*hats)->dependance, 0u) << "an ordinary staff";
    EXPECT_EQ((*hats)->visible, 1);
    std::vector<std::pair<uint32_t, int>> notes;
    // Elements with a negative hauteur are skipped, so that only pitched notes are compared, each
    // with its start time.
    for (int32_t i = 0; i < (*hats)->nbElements; i++)
        if (((EltPortee *)*(*hats)->elements)[i].hauteur >= 0)
            notes.push_back({GetTempsElement(hats, i), ((EltPortee *)*(*hats)->elements)[i].hauteur});
    EXPECT_EQ(notes, (std::vector<std::pair<uint32_t, int>>{{0, 42}})) << "bar 0 only: bar 1's row is muted";
    EXPECT_EQ((*(*q)->rythmeSecondaire)->nbPlages, 0);
    EXPECT_EQ((*q)->nbRythmesGuitare, 0);
    LibereDocumentNatif(lu);
}

TEST_F(OuvreSauve, AnUnreadableFileIsReportedAndLeavesTheRecentList)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const std::string dossier = Dossier();
    // The list gets an entry for a file that was never created. The failed interactive open must
    // take it out again.
    AjouteDocumentRecent(kCleDocumentsRecents, "gone.zel", 0, dossier.c_str(), 0);
    SDoc *doc = CreeFenetreDocument(0);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(OuvreDocumentParType(doc, (dossier + "gone.zel").c_str(), -1, true, kTypeDetecte, 0, false, true), 0);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("\"gone.zel\""), std::string::npos);
    char nom[780];
    // A result of 0 means there is no entry at index 0, so the list is empty once more. Outputs
    // the caller does not want are passed as null.
    EXPECT_EQ(GetDocumentRecent(kCleDocumentsRecents, 0, nom, nullptr, nullptr, nullptr), 0);

    // Not interactive: no message.
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(OuvreDocumentParType(doc, (dossier + "gone.zel").c_str(), -1, false, kTypeDetecte, 0, false, true), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(doc->chargement, 0);
    LibereAlbum();
}

TEST_F(OuvreSauve, InteractiveOpenShowsTheDocumentAndRecordsItAsRecent)
{
    const std::string dossier = Dossier();
    SDoc *source = DocumentTest();
    // The source is saved and released first, so the notes counted later can only have come from
    // the file.
    ASSERT_TRUE(SauveDocumentNatifChemin(source, (dossier + "Song.zel").c_str(), 0, true));
    LibereDocumentNatif(source);

    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_EQ(OuvreDocumentEtAffiche(doc, (dossier + "Song.zel").c_str()), 1);
    EXPECT_TRUE(GetFenetreAppDocument(doc)->visible);
    EXPECT_EQ(NbNotes(doc), 4);
    char nom[780], chemin[780];
    ASSERT_EQ(GetDocumentRecent(kCleDocumentsRecents, 0, nom, nullptr, nullptr, chemin), 1);
    EXPECT_STREQ(nom, "Song.zel");
    EXPECT_EQ(std::string(chemin), dossier);

    // The same name again: the user is asked, and "no" opens nothing.
    SetReponseQuestions(false);
    // The first document is still open under this name when the second window tries the same file;
    // that is what brings up the question.
    SDoc *second = CreeFenetreDocument(0);
    EXPECT_EQ(OuvreDocumentEtAffiche(second, (dossier + "Song.zel").c_str()), 0);
    LibereAlbum();
}

// This test does not use the fixture, so it sets up the preferences itself and resets them at the
// end to keep the backup count of 2 from reaching other tests.
TEST(OuvreSauveSauvegardes, BackupNamesKeepTheDocumentsOwnExtension)
{
    const std::string dossier = Dossier();
    InitPreferences();
    Prefs.IsCreateBak = 2;
    EcritFichier(dossier + "Song.zel", Texte("1"));
    // Each call copies the file as it is now and leaves the original in place. The first puts "1"
    // in Song.zel.bak; the second moves that to Song-1.zel.bak and puts "2" in Song.zel.bak. The
    // number goes before the document's own extension.
    FaitCopieSauvegarde((dossier + "Song.zel").c_str(), "bak");
    EcritFichier(dossier + "Song.zel", Texte("2"));
    FaitCopieSauvegarde((dossier + "Song.zel").c_str(), "bak");
    EXPECT_EQ(LitFichier(dossier + "Song.zel.bak"), Texte("2"));
    EXPECT_EQ(LitFichier(dossier + "Song-1.zel.bak"), Texte("1"));
    EXPECT_EQ(LitFichier(dossier + "Song.zel"), Texte("2"));
    InitPreferences();
}

TEST(OuvreSauveIdentifiant, TheInstallationIdentifierIsKeptInSetupCfg)
{
    // This call has to come first: it makes sure that setup.cfg holds an identifier before the
    // test opens the file.
    const std::string id = GetIdentifiantInstallation();
    EXPECT_EQ(id.size(), 16u);
    FILE *f = OuvreFichierPrefs("setup.cfg", "r");
    ASSERT_NE(f, nullptr);
    char lu[64] = {0};
    // The width 63 leaves room for the final zero in lu. Reading stops at white space, so a line
    // end after the identifier does not disturb the comparison.
    EXPECT_EQ(fscanf(f, "%63s", lu), 1);
    fclose(f);
    EXPECT_EQ(id, lu);
}

TEST_F(OuvreSauve, AFailedRenameKeepsTheNewContentAsSosSave)
{
    Prefs.IsCreateBak = 0;
    const std::string dossier = Dossier();
    // A folder in the way of the target: the final rename cannot replace it.
    mkdir((dossier + "x.zel").c_str(), 0700);
    // rename cannot put a file over a directory, and the file inside keeps a plain rmdir from
    // clearing the way.
    EcritFichier(dossier + "x.zel/inside", Octets{1});
    SDoc *doc = DocumentTest();
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + "x.zel").c_str(), kTypeNatif, 0, true), 0);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(211));
    // x.zel in this list is still the folder. The new content stands beside it under the rescue
    // name, and no temporary name remains; opening it below shows that it is a complete document.
    EXPECT_EQ(FichiersDuDossier(dossier), (std::set<std::string>{"x.zel", "SOS_SAVE.MUS"}));
    SDoc *lu = OuvreDocumentNatifChemin((dossier + "SOS_SAVE.MUS").c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(NbNotes(lu), 4);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

namespace {

std::string sQuestion;

// Stands in for the user: it copies the text, so that it can be checked after the save has
// returned, and answers no. A later question overwrites an earlier one.
int16_t NoteQuestion(int16_t, int16_t, const char *texte)
{
    sQuestion = texte;
    return 0; // no
}

} // namespace

// A save the disk refuses (the file may not grow past 512 bytes): one
// warning names the document and the system's reason, never the temporary
// file, then the user is offered another place; declining keeps the file.
TEST_F(OuvreSauve, AFailedSaveNamesTheDocumentAndTheReasonAndOffersAnotherPlace)
{
    Prefs.IsCreateBak = 0;
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "x.zel").c_str(), kTypeNatif, 0, true), 1);
    const Octets avant = LitFichier(dossier + "x.zel");
    AjouteElements((*doc->partitionCourante)->portees[0], {{69, 40320, 0}});

    const std::string journal = CheminTemporaire("stderr.txt");
    // Standard error is redirected at descriptor level, so text written by any route is caught.
    // Flushing before each switch keeps earlier output out of the journal and makes sure the
    // warning is in it before descriptor 2 is put back.
    fflush(stderr);
    const int garde = dup(2);
    const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    struct rlimit limite;
    getrlimit(RLIMIT_FSIZE, &limite);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = limite;
    petite.rlim_cur = 512;
    // The limit applies to the journal as well while it is in force, so the messages of the failed
    // save must fit into 512 bytes.
    setrlimit(RLIMIT_FSIZE, &petite);
    SetProcReponseAlerte(NoteQuestion);
    RemetAZeroRapportsErreurs();
    const int32_t resultat = SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true);
    setrlimit(RLIMIT_FSIZE, &limite);
    SetProcReponseAlerte(nullptr);
    fflush(stderr);
    dup2(garde, 2);
    close(garde);

    EXPECT_EQ(resultat, 0);
    // The offer of another place is a question and does not count as a report, so exactly one
    // report is expected.
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const Octets octets = LitFichier(journal);
    const std::string texte(octets.begin(), octets.end());
    // EFBIG is what a write past RLIMIT_FSIZE returns with the signal ignored, so the warning must
    // carry the system's own text for it.
    EXPECT_NE(texte.find("\"x.zel\" could not be saved: " + std::string(strerror(EFBIG))), std::string::npos) << texte;
    // Temporary save files have names beginning with BREVANO, so the word must not appear in the
    // message.
    EXPECT_EQ(texte.find("BREVANO"), std::string::npos) << texte;
    EXPECT_NE(sQuestion.find("\"x.zel\""), std::string::npos) << sQuestion;
    EXPECT_EQ(LitFichier(dossier + "x.zel"), avant);
    EXPECT_EQ(FichiersDuDossier(dossier), (std::set<std::string>{"x.zel"}));
    LibereDocumentNatif(doc);
}

namespace {

// Runs f while no file may grow past `limite` bytes (the disk is full).
template <class F> int32_t SurDisquePlein(rlim_t limite, F f)
{
    struct rlimit avant;
    getrlimit(RLIMIT_FSIZE, &avant);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = avant;
    // The limit counts for each file separately, not for all of them together: a new file and a
    // backup copy may each reach `limite` bytes. It is lifted only once f has returned, so f must
    // return normally.
    petite.rlim_cur = limite;
    setrlimit(RLIMIT_FSIZE, &petite);
    const int32_t r = f();
    setrlimit(RLIMIT_FSIZE, &avant);
    return r;
}

} // namespace

// Exports that patch their lengths by seeking back, over a file that has
// its backup: on a full disk the bytes are lost at the seek, and the export
// must fail with one warning naming the document, leaving the file and its
// backup as they were. When only the backup copy does not fit (the old file
// is larger than the new one), the replace stops too.
TEST_F(OuvreSauve, AnExportTheDiskRefusesKeepsTheFileAndItsBackup)
{
    Prefs.IsCreateBak = 1;
    struct Cas {
        const char *nom;
        int16_t type;
        size_t ancien;  // bytes of the file replaced
        rlim_t limite;  // bytes a file may hold
    } cas[] = {
        {"a.mid", kTypeMidi, 300, 40},       // format 1: track count and lengths patched
        {"b.mid", 4, 300, 40},               // format 0: the track length patched
        {"c.kar", kTypeKaraoke, 300, 40},
        {"d.mid", kTypeMidi, 20000, 8192},   // the new file fits, its backup does not
    };
    for (const Cas &c : cas) {
        // Each case has a folder of its own, so that the listing can be compared name by name.
        const std::string dossier = Dossier() + c.nom + "-dir/";
        mkdir(dossier.c_str(), 0700);
        // The old backup differs from the old file in both length and content, so a copy made too
        // early would show.
        const Octets ancien(c.ancien, 'o'), sauvegarde(7, 'b');
        EcritFichier(dossier + c.nom, ancien);
        EcritFichier(dossier + c.nom + ".bak", sauvegarde);
        SDoc *doc = DocumentTest();
        RemetAZeroRapportsErreurs();
        // In the first three cases the new file passes 40 bytes and fails. For d.mid the new file
        // fits into 8192 bytes, but copying the 20000 old bytes to the backup does not, and the
        // target must not be replaced without it.
        const int32_t r = SurDisquePlein(c.limite, [&] {
            return SauveDocumentVersChemin(doc, (dossier + c.nom).c_str(), c.type, 0, true);
        });
        EXPECT_EQ(r, 0) << c.nom;
        EXPECT_EQ(LitFichier(dossier + c.nom), ancien) << c.nom;
        EXPECT_EQ(LitFichier(dossier + c.nom + ".bak"), sauvegarde) << c.nom;
        EXPECT_EQ(FichiersDuDossier(dossier), (std::set<std::string>{c.nom, std::string(c.nom) + ".bak"})) << c.nom;
        EXPECT_EQ(GetNbRapportsErreurs(), 1) << c.nom;
        EXPECT_NE(std::string(GetDernierRapportErreur()).find(std::string("\"") + c.nom + "\" could not be saved"),
                  std::string::npos)
            << c.nom << ": " << GetDernierRapportErreur();
        // With room again the same export goes through and keeps a backup.
        EXPECT_EQ(SauveDocumentVersChemin(doc, (dossier + c.nom).c_str(), c.type, 0, true), 1) << c.nom;
        // With a backup count of 1 the seven-byte backup is dropped and the replaced file takes
        // its place.
        EXPECT_EQ(LitFichier(dossier + c.nom + ".bak"), ancien) << c.nom;
        const Octets nouveau = LitFichier(dossier + c.nom);
        // A MIDI header chunk takes 14 bytes, so a larger file holds something after it. The check
        // also guards the four-byte read below.
        ASSERT_GT(nouveau.size(), 14u) << c.nom;
        EXPECT_EQ(std::string(nouveau.begin(), nouveau.begin() + 4), "MThd") << c.nom;
        LibereDocumentNatif(doc);
    }
    // A new name on a full disk: the export fails and leaves no file.
    const std::string dossier = Dossier() + "nouveau/";
    mkdir(dossier.c_str(), 0700);
    SDoc *doc = DocumentTest();
    for (const char *nom : {"e.mid", "f.kar"}) {
        const int16_t type = HasExtension(nom, "kar") ? kTypeKaraoke : kTypeMidi;
        EXPECT_EQ(SurDisquePlein(40, [&] { return SauveDocumentVersChemin(doc, (dossier + nom).c_str(), type, 0, true); }),
                  0)
            << nom;
    }
    // Checked after both failures: neither a partly written target nor a temporary file may be
    // left.
    EXPECT_TRUE(FichiersDuDossier(dossier).empty());
    LibereDocumentNatif(doc);
}

// What saves killed mid-write left beside their documents: a file of a
// process that is gone, or whose id now runs another program, goes; one of
// a running copy of this program, and every file of another name, stays.
// A save into the folder sweeps it too.
TEST_F(OuvreSauve, StaleSaveTemporariesOfDeadRunsAreRemoved)
{
    const std::string dossier = Dossier();
    // The child ends at once, which yields a process id that was real and is now unused. It leaves
    // through _exit so that it does not run the test program's exit handlers or flush its buffers
    // a second time.
    const pid_t mort = fork();
    if (mort == 0)
        _exit(0);
    ASSERT_GT(mort, 0);
    // Until it is waited for, an ended child still occupies its id and would look alive.
    waitpid(mort, nullptr, 0);
    ChildProcess autre; // another program, alive
    ASSERT_TRUE(autre.Start("/bin/sleep", {"sleep", "30"}, {}));
    const std::string moi = std::to_string(getpid());
    const std::string m = std::to_string(mort), a = std::to_string(autre.Pid());
    // The id stands between the prefix and the next dash, and what follows may take either form,
    // "-1-2" or "-b3". The third name carries the id of the running sleep process, which is alive
    // but is not this program.
    const std::set<std::string> partent = {"BREVANO-" + m + "-1-2.TMP", "BREVANO-" + m + "-b3.TMP",
                                           "BREVANO-" + a + "-4-5.TMP"};
    // Each name misses one condition: the id is that of this very process, something follows .TMP,
    // the prefix is in lower case, the id is not a number, or the name is of another kind
    // altogether.
    const std::set<std::string> restent = {"BREVANO-" + moi + "-6-7.TMP", "BREVANO-" + m + "-1-2.TMP.old",
                                           "brevano-" + m + "-1-2.TMP", "BREVANO-x-1-2.TMP", "notes.TMP", "x.zel"};
    for (const std::set<std::string> *liste : {&partent, &restent})
        for (const std::string &nom : *liste)
            EcritFichier(dossier + nom, Octets{1, 2, 3});
    NettoieTemporairesSauvegarde(dossier.c_str());
    EXPECT_EQ(FichiersDuDossier(dossier), restent);

    // The first sweep removed these files, so they are put back to show that an ordinary save
    // clears them without a direct call.
    for (const std::string &nom : partent)
        EcritFichier(dossier + nom, Octets{1, 2, 3});
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "x.zel").c_str(), kTypeNatif, 0, true), 1);
    std::set<std::string> apres = restent;
    // The test leaves the preference as it finds it, so the expected listing follows it: x.zel
    // already exists, and replacing it makes a backup only when the count is above 0.
    if (Prefs.IsCreateBak > 0)
        apres.insert("x.zel.bak");
    EXPECT_EQ(FichiersDuDossier(dossier), apres);
    LibereDocumentNatif(doc);
    autre.Signal(SIGKILL);
    autre.Wait(5000);
}

// A score whose file another program replaced after it was opened: Save
// asks before it writes over that file; No keeps the other program's
// version, Yes writes this one. A file as it was opened is saved unasked.
TEST_F(OuvreSauve, SavingOverAFileAnotherProgramReplacedAsksFirst)
{
    Prefs.IsCreateBak = 0;
    const std::string dossier = Dossier();
    SDoc *source = DocumentTest();
    ASSERT_TRUE(SauveDocumentNatifChemin(source, (dossier + "x.zel").c_str(), 0, true));
    LibereDocumentNatif(source);
    SDoc *doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, (dossier + "x.zel").c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    // The base for the count: the first save, over a file nobody else has touched, must add
    // nothing to it.
    const int32_t questions = GetNbQuestions();
    AjouteElements((*doc->partitionCourante)->portees[0], {{67, 40320, 0}});
    ASSERT_EQ(SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    EXPECT_EQ(GetNbQuestions(), questions) << "the file was as it was opened";

    const Octets autre = {'o', 't', 'h', 'e', 'r'};
    EcritFichier(dossier + "x.zel", autre);
    SetProcReponseAlerte(NoteQuestion);
    sQuestion.clear();
    EXPECT_EQ(SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 0);
    // With the procedure removed, the prepared answer set by SetReponseQuestions is used again.
    SetProcReponseAlerte(nullptr);
    EXPECT_NE(sQuestion.find("\"x.zel\" was changed by another program"), std::string::npos) << sQuestion;
    EXPECT_EQ(LitFichier(dossier + "x.zel"), autre);
    SetReponseQuestions(true);
    EXPECT_EQ(SauveDocumentParType(doc, false, false, kTypeNatif, 0, false, 0, false, nullptr, true), 1);
    // It is enough that the bytes differ from the other program's: the answer yes must have let
    // this save write over them.
    EXPECT_NE(LitFichier(dossier + "x.zel"), autre);
    LibereDocumentNatif(doc);
}

// A native file cut short: the open fails with one message that names the
// file, wherever the cut falls.
TEST_F(OuvreSauve, ATruncatedFileIsReportedAsDamaged)
{
    const std::string dossier = Dossier();
    SDoc *doc = DocumentTest();
    ASSERT_EQ(SauveDocumentVersChemin(doc, (dossier + "x.zel").c_str(), kTypeNatif, 0, true), 1);
    LibereDocumentNatif(doc);
    const Octets entier = LitFichier(dossier + "x.zel");
    // One cut falls in the middle, the other drops only the last byte: a file of 1000 bytes would
    // be tried at 500 and at 999. The second shows that even the very end of the file is required.
    for (size_t taille : {entier.size() / 2, entier.size() - 1}) {
        EcritFichier(dossier + "x.zel", Octets(entier.begin(), entier.begin() + (long)taille));
        SDoc *lu = CreeFenetreDocument(0);
        RemetAZeroRapportsErreurs();
        EXPECT_EQ(OuvreDocumentParType(lu, (dossier + "x.zel").c_str(), -1, true, kTypeDetecte, 0, false, true), 0)
            << taille;
        EXPECT_EQ(GetNbRapportsErreurs(), 1) << taille;
        EXPECT_NE(std::string(GetDernierRapportErreur()).find("x.zel"), std::string::npos) << GetDernierRapportErreur();
        // Closes the window of this case, so that the next one starts with no document of that
        // name open.
        FermeToutesFenetres();
    }
}

}  // namespace bre_ouvre_sauve_test
