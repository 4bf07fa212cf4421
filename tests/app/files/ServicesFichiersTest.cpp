// Services around opening and saving: the text-file writer (bytes on disk,
// failures that keep the previous file), the product code, the sounds a
// document names that the sound base lacks (their replacement and the
// report after an interactive open) and the font report.
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "RapportPolices.h"
#include "SINSTRUM.h"
#include "KitAnglaisTestSupport.h"

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace services_fichiers_test {

namespace {

constexpr int16_t kUTF8 = 4, kMacRoman = 2;

std::string Dossier()
{
    const std::string d = CheminTemporaire("services");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

Handle Texte(const std::string &octets)
{
    Handle h = NewHandleMem((Size)octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, octets.data(), octets.size());
    return h;
}

Octets Attendus(const std::string &s) { return Octets(s.begin(), s.end()); }

// The sounds of a small base: two pitched sounds and two drum sounds (sets
// of 125 notes from 20000).
void BaseDeTest()
{
    LibereTablesBase();
    AjouteSonListe(0, 100, 0, kGenreSon, "Piano", 0, 0);
    AjouteSonListe(0, 300, 0, kGenreSon, "Strings", 0, 0);
    AjouteSonListe(0, 20040, 0, kGenreSon, "Kit 0 note 40", 0, 0);
    AjouteSonListe(0, 20285, 0, kGenreSon, "Kit 2 note 35", 0, 0);
    TrieListeSons();
}

class Services : public AvecDocuments {
  protected:
    void TearDown() override
    {
        LibereTablesBase();
        InitRapportPolices();
        AvecDocuments::TearDown();
    }
};

} // namespace

TEST(ServicesFichiers, TheProductIsKnownByItsNumberAndShortCode)
{
    EXPECT_EQ(GetCodeProduit(), 1);
    EXPECT_STREQ(GetSigleProduit(), "BRV");
    char log[64], sauvegarde[64];
    GetNomsFichiersLog(log, sauvegarde);
    EXPECT_STREQ(log, "BRV-log.txt");
    EXPECT_STREQ(sauvegarde, "BRV-log.bak.txt");
}

TEST(ServicesFichiers, ATextFileHoldsThePlainTextInItsEncodingAfterItsMark)
{
    const std::string dossier = Dossier();
    // A style header runs from byte 1 to byte 2 and is not written.
    Handle texte = Texte(std::string("\x01" "f3s12\x02" "La vie en ros\xC3\xA9"));
    const struct {
        int16_t destination;
        std::string octets;
    } cas[] = {
        {kUTF8, "\xEF\xBB\xBF" "La vie en ros\xC3\xA9"},
        {kMacRoman, "La vie en ros\x8E"},
    };
    for (const auto &c : cas) {
        const std::string chemin = dossier + "paroles.txt";
        ASSERT_TRUE(SauveFichierTexte(chemin.c_str(), texte, kUTF8, c.destination)) << c.destination;
        EXPECT_EQ(LitFichier(chemin), Attendus(c.octets)) << c.destination;
    }
    EXPECT_EQ(FichiersDuDossier(dossier), std::set<std::string>{"paroles.txt"});
    DisposeHandleMem(texte);
}

TEST(ServicesFichiers, AFailedTextSaveKeepsThePreviousFileAndLeavesNoTemporary)
{
    const std::string dossier = Dossier();
    const std::string chemin = dossier + "paroles.txt";
    Handle court = Texte("old");
    ASSERT_TRUE(SauveFichierTexte(chemin.c_str(), court, kUTF8, kUTF8));
    const Octets avant = LitFichier(chemin);

    // A disk that refuses the bytes: no file may grow beyond 64 bytes.
    Handle long_ = Texte(std::string(4096, 'x'));
    struct rlimit limite;
    getrlimit(RLIMIT_FSIZE, &limite);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = limite;
    petite.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &petite);
    const Boolean ecrit = SauveFichierTexte(chemin.c_str(), long_, kUTF8, kUTF8);
    setrlimit(RLIMIT_FSIZE, &limite);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(LitFichier(chemin), avant);
    EXPECT_EQ(FichiersDuDossier(dossier), std::set<std::string>{"paroles.txt"});

    // No folder, no name, no text: nothing is written.
    EXPECT_FALSE(SauveFichierTexte((dossier + "absent/x.txt").c_str(), court, kUTF8, kUTF8));
    EXPECT_FALSE(SauveFichierTexte("", court, kUTF8, kUTF8));
    EXPECT_FALSE(SauveFichierTexte(chemin.c_str(), nullptr, kUTF8, kUTF8));
    EXPECT_EQ(LitFichier(chemin), avant);
    DisposeHandleMem(court);
    DisposeHandleMem(long_);
}

TEST_F(Services, MissingSoundsTakeTheClosestSoundTheBaseHas)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    BaseDeTest();
    SDoc *doc = DocumentTest();
    PartitionHdl p = doc->partitionCourante;
    (*p)->instruments[0].numeroSon = 100; // in the base
    struct {
        int32_t son;
        uint8_t sonBase;
        int32_t attendu;
    } cas[] = {
        {250, 1, 100},     // pitched: the largest number below
        {350, 1, 300},
        {50, 1, 50},       // nothing below: kept rather than silenced
        {250, 0, 250},     // the slot's own samples
        {20160, 1, 20285}, // set 1 note 35: the same note in another set first
        {20041, 1, 20040}, // set 0 note 41: the nearest note of the kit
    };
    std::vector<int16_t> slots;
    for (const auto &c : cas) {
        const int16_t i = CreeInstrument(p, c.son, ("Slot " + std::to_string(slots.size())).c_str(), 0);
        ASSERT_GE(i, 0);
        (*p)->instruments[i].sonBase = c.sonBase;
        slots.push_back(i);
    }
    RemplaceSonsAbsents(p);
    EXPECT_EQ((*p)->instruments[0].numeroSon, 100);
    for (size_t k = 0; k < slots.size(); k++)
        EXPECT_EQ((*p)->instruments[slots[k]].numeroSon, cas[k].attendu) << cas[k].son;

    // Without a base every number is kept for the base the score was made
    // with.
    LibereTablesBase();
    (*p)->instruments[slots[0]].numeroSon = 250;
    RemplaceSonsAbsents(p);
    EXPECT_EQ((*p)->instruments[slots[0]].numeroSon, 250);
    LibereDocumentNatif(doc);
}

TEST_F(Services, AnInteractiveOpenNamesTheSlotsWhoseSoundsTheBaseLacks)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    BaseDeTest();
    const std::string chemin = Dossier() + "Sons.zel";
    SDoc *source = DocumentTest();
    PartitionHdl p = source->partitionCourante;
    (*p)->instruments[0].numeroSon = 100;
    // Slot names are kept in Mac Roman; the report shows them in UTF-8.
    ASSERT_GE(CreeInstrument(p, 250, "Fl\x9Ete", 0), 0);
    // Names are listed while the list is at most 99 bytes long: eight of
    // these 13-byte names after the first.
    for (int k = 10; k < 20; k++)
        ASSERT_GE(CreeInstrument(p, 260 + k, ("Instrument " + std::to_string(k)).c_str(), 0), 0);
    ASSERT_TRUE(SauveDocumentNatifChemin(source, chemin.c_str(), 0, false));
    LibereDocumentNatif(source);

    Prefs.AfficheSonsInconnus = 1;
    SDoc *doc = CreeFenetreDocument(0);
    RemetAZeroRapportsErreurs();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, true, kTypeDetecte, 0, false, true), 1);
    std::string attendu = GetChaineApp(kChaineSonsInconnus);
    std::string liste = "Fl\xC3\xBBte";
    for (int k = 10; k < 17; k++)
        liste += ",Instrument " + std::to_string(k);
    attendu.replace(attendu.find("%s"), 2, "Sons.zel");
    attendu.replace(attendu.find("%s"), 2, liste);
    EXPECT_EQ(std::string(GetDernierRapportErreur()), attendu);

    // Not asked for, or not opened by someone: nothing is said.
    for (bool interactif : {true, false}) {
        Prefs.AfficheSonsInconnus = interactif ? 0 : 1;
        SDoc *autre = CreeFenetreDocument(0);
        RemetAZeroRapportsErreurs();
        ASSERT_EQ(OuvreDocumentParType(autre, chemin.c_str(), -1, interactif, kTypeDetecte, 0, false, true), 1);
        EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    }
}

TEST_F(Services, TheFontReportNamesMissingAndReplacedFontsWhenAsked)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitRapportPolices();
    NoteFontSubstituee("Garamondo=>Serif", kPoliceSubstituee);
    NoteFontSubstituee("Futuro", kPoliceManquante);
    NoteFontSubstituee("Futuro", kPoliceManquante);
    Prefs.previentFonteInconnue = 1;
    Prefs.previentFonteSubstitues = 0;
    RemetAZeroRapportsErreurs();
    RapportPolicesDocument("Song.zel");
    std::string manquantes = GetChaineApp(484);
    manquantes.replace(manquantes.find("%s"), 2, "Song.zel");
    manquantes.replace(manquantes.find("%s"), 2, "Futuro");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(std::string(GetDernierRapportErreur()), manquantes);

    Prefs.previentFonteInconnue = 0;
    Prefs.previentFonteSubstitues = 1;
    RemetAZeroRapportsErreurs();
    RapportPolicesDocument("Song.zel");
    std::string remplacees = GetChaineApp(561);
    remplacees.replace(remplacees.find("%s"), 2, "Song.zel");
    remplacees.replace(remplacees.find("%s"), 2, "Garamondo=>Serif");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(std::string(GetDernierRapportErreur()), remplacees);

    // An open starts new lists: what an earlier file lacked is not
    // reported against a file that lacks nothing.
    const std::string chemin = Dossier() + "Propre.zel";
    SDoc *source = DocumentTest();
    ASSERT_TRUE(SauveDocumentNatifChemin(source, chemin.c_str(), 0, false));
    LibereDocumentNatif(source);
    Prefs.previentFonteInconnue = 1;
    SDoc *doc = CreeFenetreDocument(0);
    RemetAZeroRapportsErreurs();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, true, kTypeDetecte, 0, false, true), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    EXPECT_STREQ(GetListePolicesRapport(kPoliceManquante), "");
}

}  // namespace services_fichiers_test
