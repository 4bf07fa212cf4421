// The map file choice: the "*.map" files of both map folders are listed
// without their extension, the entry's own file is selected, OK takes the
// selected file (no map is read from it: the sound numbers are the whole
// mapping), and with no map file at all the list is empty and OK keeps the
// entry's file.
#include "BreDialogue.h"
#include "ConfigAvanceeMidi.h"
#include "BreDossiers.h"
#include "DialoguesApplicationTestSupport.h"
#include "BreListes.h"
#include "Memory.h"
#include "MidiMap.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Dossier(uint8_t genre)
{
    char chemin[1024];
    EXPECT_TRUE(GetCheminDossierMidiMap(genre, chemin, sizeof chemin));
    return chemin;
}

void Touche(uint8_t genre, const std::string &nom) { std::ofstream(Dossier(genre) + nom) << "map"; }

struct ChoixMapX : DialoguesApplication {
    ConfigAvanceeMidi entree{};
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const std::string installation = TestPath("install/");
        mkdir(installation.c_str(), 0700);
        mkdir((installation + "MidiMap").c_str(), 0700);
        FixeDossierInstallation(installation.c_str());
    }
    void Nomme(uint8_t genre, const char *nom)
    {
        entree.genreMap = genre;
        memset(entree.fichierMap, 0, sizeof entree.fichierMap);
        strcpy(entree.fichierMap, nom);
    }
};

ListHandle ListeDuDialogue(void)
{
    DialogPtr d = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    return n > 0 && GetListeOuverte(n - 1, &d, &l) ? l : nullptr;
}

std::vector<std::string> gLignes;
int16_t gSelectionVue;
int16_t gLigneChoisie; // -1: none
int16_t gFin;

// Reads the list, selects gLigneChoisie (or nothing) and ends with gFin.
void Utilisateur(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    ListHandle l = ListeDuDialogue();
    gLignes.clear();
    gSelectionVue = -2;
    if (l) {
        for (int16_t i = 0; i < GetNbLignesListe(l); i++) {
            char texte[kMaxTexteCellule + 1];
            GetTexteLigne(l, i, texte);
            gLignes.push_back(texte);
        }
        gSelectionVue = GetLigneSelectionnee(l);
        DeselectToutesLignes(l);
        if (gLigneChoisie >= 0)
            SelectLigne(l, gLigneChoisie);
    }
    SetChoixDialogueForce(gFin, 0);
}

Handle Joue(ConfigAvanceeMidi *entree, int16_t ligne, int16_t fin)
{
    gLigneChoisie = ligne;
    gFin = fin;
    ProcIdleDialogue = Utilisateur;
    return ChoisitFichierMapMidi(entree);
}

} // namespace

TEST_F(ChoixMapX, ListsBothFoldersWithoutExtensionsSelectsTheEntrysFileAndOkTakesTheChosenOne)
{
    Touche(0, "Roland.MAP");
    Touche(0, "gm.map");
    Touche(0, "notes.txt");
    Touche(0, "gm.mapx");
    mkdir((Dossier(0) + "folder.map").c_str(), 0700);
    Touche(1, "gm.map");
    Touche(1, "Mine.Map");
    Nomme(1, "gm.map"); // the user's, not the application's of the same name

    EXPECT_EQ(Joue(&entree, 0, 2), nullptr) << "Cancel with a row selected";
    EXPECT_EQ(entree.genreMap, 1);
    EXPECT_STREQ(entree.fichierMap, "gm.map");
    EXPECT_EQ(Joue(&entree, -1, 1), nullptr) << "OK with none";
    EXPECT_EQ((std::vector<std::string>{"gm", "Roland", "gm", "Mine"}), gLignes);
    EXPECT_EQ(gSelectionVue, 2);
    EXPECT_EQ(entree.genreMap, 1);
    EXPECT_STREQ(entree.fichierMap, "gm.map");

    // The choice is kept; the file gives no map.
    EXPECT_EQ(Joue(&entree, 1, 1), nullptr);
    EXPECT_EQ(entree.genreMap, 0);
    EXPECT_STREQ(entree.fichierMap, "Roland.MAP");
    Joue(&entree, -1, 2);
    EXPECT_EQ(gSelectionVue, 1) << "the chosen file is the entry's now";
}

TEST_F(ChoixMapX, OkWithoutASelectedRowChangesNothing)
{
    Touche(1, "Mine.map");
    Nomme(0, "Gone.map");
    EXPECT_EQ(Joue(&entree, -1, 1), nullptr);
    EXPECT_EQ(gSelectionVue, -1) << "the entry's file is not there";
    EXPECT_EQ(entree.genreMap, 0);
    EXPECT_STREQ(entree.fichierMap, "Gone.map");
}

TEST_F(ChoixMapX, WithNoMapFileNothingIsMadeAndOkKeepsTheEntry)
{
    Nomme(0, "");
    EXPECT_EQ(Joue(&entree, 0, 1), nullptr);
    EXPECT_TRUE(gLignes.empty());
    EXPECT_EQ(entree.genreMap, 0);
    EXPECT_STREQ(entree.fichierMap, "");
    struct stat st;
    EXPECT_NE(stat((Dossier(0) + "GM.map").c_str(), &st), 0);
    EXPECT_NE(stat((Dossier(1) + "GM.map").c_str(), &st), 0);
}

TEST(MapMidi, NoMapIsReadAndReleasingNoneIsSafe)
{
    EXPECT_EQ(ChargeMidiMap("GM.map", 0), nullptr);
    EXPECT_EQ(ChargeMidiMap("GM.map", 1), nullptr);
    LibereMidiMap(nullptr);
    LibereMidiMap(NewHandleMem(8, TELO_FOURCC('m', 'a', 'p', ' ')));
}
