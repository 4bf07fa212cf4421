// The sound base's instrument mapping on the test's own display, over a
// small folder base installed for the test: what OK writes to the mapping
// file (a line per entry sent elsewhere, kits rounded to the target kit),
// clearing, Cancel, and a file that cannot be written.
#include "BreCorrespondanceBase.h"

#include "../sound/BaseSonTestSupport.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreListes.h"
#include "DialoguesApplicationTestSupport.h"
#include "TailleFichiersLimiteeTestSupport.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bre_correspondance_base_test {

namespace {

enum { kOK = 1, kAnnule = 2, kEfface = 4, kGauche = 5, kDroite = 6 };

std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    const int16_t item = gEtape < gEtapes.size() ? gEtapes[gEtape++](c->dialogue) : (int16_t)kAnnule;
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

ListHandle ListeItem(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        if (GetListeOuverte(i, &dl, &l) && dl == d && (*l)->rView.left >= r.left && (*l)->rView.left < r.right)
            return l;
    }
    return nullptr;
}

// Selects a row of one list and answers with that list's item.
std::function<int16_t(DialogPtr)> Ligne(int16_t item, int16_t ligne)
{
    return [item, ligne](DialogPtr d) {
        if (ListHandle l = ListeItem(d, item)) {
            DeselectToutesLignes(l);
            SelectLigne(l, ligne);
        }
        return item;
    };
}
std::function<int16_t(DialogPtr)> Item(int16_t item)
{
    return [item](DialogPtr) { return item; };
}

std::string LitFichier(const std::string &chemin)
{
    std::string texte;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        char tampon[512];
        for (size_t n; (n = fread(tampon, 1, sizeof tampon, f)) > 0;)
            texte.append(tampon, n);
        fclose(f);
    }
    return texte;
}

bool EcritFichier(const std::string &chemin, const std::string &texte)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    return fclose(f) == 0 && ok;
}

std::string gAlerte;
int16_t RetientAlerte(int16_t, int16_t, const char *texte)
{
    gAlerte = texte ? texte : "";
    return 1;
}

struct CorrespondanceX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        PrepareDossiersBase();
        ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(0, "Piano"), Son(40, "Violin"), Son(73, "Flute")},
                                    {Kit(0, "Standard"), Kit(8, "Room"), Son(20027), Son(20036), Son(21027)}));
        RecenseBasesSon();
        ASSERT_TRUE(InstalleBase("Fix.sdb"));
        ASSERT_TRUE(EstBaseSonInitialisee());
        gEtape = 0;
        gAlerte.clear();
        ProcIdleDialogue = JoueEtapes;
        SetProcReponseAlerte(RetientAlerte);
    }
    void TearDown() override
    {
        SetProcReponseAlerte(nullptr);
        DialoguesApplication::TearDown();
    }
    std::string Fichier() const
    {
        char nom[300];
        GetNomFichierCorrespondance(nom, sizeof nom);
        return std::string(GetDossierReglages()) + nom;
    }
    // The left rows: the standard instruments, then the usable kits; the
    // right rows: every instrument, then every kit.
    int16_t Pitched() const
    {
        int16_t m = GetNbSonsBase();
        while (m > 0 && GetSonIndex((int16_t)(m - 1)).numero >= 20000)
            m--;
        return m;
    }
    int16_t IndexKit(const char *nom) const
    {
        for (int16_t i = 0; i < GetNbKits(); i++) {
            char n[kLongueurNomSon];
            GetNomKit(i, n);
            if (std::string(n) == nom)
                return i;
        }
        return -1;
    }
    int16_t Record(int32_t id) const
    {
        for (int16_t i = 0; i < GetNbSonsBase(); i++)
            if (GetSonIndex(i).numero == id)
                return i;
        return -1;
    }
};

// Violin sent to the flute and the piano to itself: one line, the piano's
// none; the Standard kit sent to the Room kit: the kit ids. Cancel
// afterwards changes neither the file nor the base.
TEST_F(CorrespondanceX, OkWritesALinePerEntrySentElsewhere)
{
    ASSERT_EQ(Pitched(), 3);
    const int16_t standard = 3; // the first usable kit on the left
    ASSERT_GE(IndexKit("Room"), 0);
    gEtapes = {Ligne(kGauche, 1), Ligne(kDroite, 2), Ligne(kGauche, 0), Ligne(kDroite, 0),
               Ligne(kGauche, standard), Ligne(kDroite, (int16_t)(Pitched() + IndexKit("Room"))), Item(kOK)};
    ASSERT_TRUE(DialogueCorrespondanceBaseSon()) << gAlerte;
    EXPECT_EQ(LitFichier(Fichier()), "40 73\n20000 21000\n");
    EXPECT_EQ(GetSonIndex(Record(40)).remplacement, 73) << "the base plays the violin with the flute";

    gEtape = 0;
    gEtapes = {Ligne(kGauche, 1), Ligne(kDroite, 0), Item(kAnnule)};
    EXPECT_FALSE(DialogueCorrespondanceBaseSon());
    EXPECT_EQ(LitFichier(Fichier()), "40 73\n20000 21000\n");
    EXPECT_EQ(GetSonIndex(Record(40)).remplacement, 73);
}

// A kit mapping the base loaded stands on its note 27 (the target's id plus
// 27): written back as the target kit's id. Clear, then OK: an empty file.
TEST_F(CorrespondanceX, KitLinesCarryTheTargetKitAndClearingEmptiesTheFile)
{
    ASSERT_TRUE(EcritFichier(Fichier(), "20000 21000\n"));
    ASSERT_TRUE(FermeBaseSon());
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    ASSERT_EQ(GetSonIndex(Record(20027)).remplacement, 21027);
    gEtapes = {Item(kOK)};
    ASSERT_TRUE(DialogueCorrespondanceBaseSon());
    EXPECT_EQ(LitFichier(Fichier()), "20000 21000\n");

    gEtape = 0;
    gEtapes = {Item(kEfface), Item(kOK)};
    ASSERT_TRUE(DialogueCorrespondanceBaseSon());
    EXPECT_TRUE(access(Fichier().c_str(), F_OK) == 0);
    EXPECT_EQ(LitFichier(Fichier()), "");
}

// A mapping file that cannot be written: the user is told, the dialog
// answers false (the base is not reopened), the old file stays whole and
// the base keeps the mappings it had.
TEST_F(CorrespondanceX, AFileThatCannotBeWrittenIsReportedAndNothingChanges)
{
    ASSERT_TRUE(EcritFichier(Fichier(), "40 0\n"));
    gEtapes = {Ligne(kGauche, 1), Ligne(kDroite, 2), Item(kOK)};
    {
        taille_fichiers::TailleFichiersLimitee disquePlein(0);
        ASSERT_TRUE(disquePlein.Actif());
        EXPECT_FALSE(DialogueCorrespondanceBaseSon());
    }
    EXPECT_NE(gAlerte.find("could not be written"), std::string::npos) << gAlerte;
    EXPECT_EQ(LitFichier(Fichier()), "40 0\n");
    EXPECT_EQ(GetSonIndex(Record(40)).remplacement, -1) << "as the base was opened";
}

} // namespace

}  // namespace bre_correspondance_base_test
