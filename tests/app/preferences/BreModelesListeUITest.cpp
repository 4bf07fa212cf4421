// The models library shown in a dialog's list on its own X server: the rows
// in tree order (top files, then each folder followed, when open, by its
// files and sub-folders), folders that open and close around the selected
// row, and the folder rows drawn in their colour.
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"

#include "BreAlertes.h"
#include "BreListes.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Paths.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_modeles_liste_ui_test {

namespace {

// Succeeds when all the bytes went out and the file closed without error. fclose stands first in
// the return so that the file is closed even after a short write.
bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    return fclose(f) == 0 && ok;
}

// The list calls this for the file names it meets. It fills in the display name and leaves the
// file record untouched, so rows depend on names and not on contents.
Boolean Filtre(const char *nom, FichierModele *, char *nomAffiche)
{
    // The last dot is taken, so "a.b.zel" would show as "a.b". A name with no dot is refused, and
    // the comparison is case-sensitive.
    const char *point = strrchr(nom, '.');
    if (!point || strcmp(point, ".zel") != 0)
        return false;
    // The precision stops the copy at the dot: for "A.zel" point - nom is 1, which gives "A".
    snprintf(nomAffiche, kTailleNomAffiche, "%.*s", (int)(point - nom), nom);
    return true;
}

class ListeModeles : public ::testing::Test {
protected:
    XvfbDisplay x;
    DialogPtr dialogue = nullptr;
    // Zeroed at once because TearDown hands it to DisposeListeFichiers even when SetUp stopped
    // before the list was made.
    ListeFichiers l{};
    std::string app;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        SysEvtMask = everyEvent;
        // The resource file has to be open before GetNewDialog, which looks up dialog 700 in the
        // open resource files.
        EcritDialogue();
        dialogue = GetNewDialog(700, nullptr, (WindowPtr)-1);
        ASSERT_NE(dialogue, nullptr);
        // The trailing slash matters: folder and file names are appended to this string directly.
        app = std::string(getenv("TMPDIR")) + "/app/";
        // The empty name creates app itself, and "Strings" comes before "Strings/Solo" because
        // mkdir makes one level at a time.
        for (const char *d : {"", "Strings", "Strings/Solo", "Winds"})
            ASSERT_EQ(mkdir((app + d).c_str(), 0755), 0) << d;
        for (const char *f : {"A.zel", "B.zel", "Strings/Violin.zel", "Strings/Solo/Cello.zel", "Winds/Flute.zel"})
            ASSERT_TRUE(Ecrit(app + f, f));
        ASSERT_TRUE(CreeListeFichiers(dialogue, 2, &l, nullptr, kTeloVolume, RegisterFolderPath(app.c_str()), 0, 0,
                                      Filtre, nullptr, nullptr, false, true, false, false));
        ASSERT_NE(RemplitListeFichiers(&l, 0, false), nullptr);
    }
    void TearDown() override
    {
        DisposeListeFichiers(&l);
        if (dialogue)
            DisposeDialog(dialogue);
    }
    // Dialog 700 with its list item 2 at (20, 20)-(180, 220).
    void EcritDialogue()
    {
        using namespace dialogtest;
        const std::string path = std::string(getenv("TMPDIR")) + "/liste.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        // AddResource writes to the current resource file, so the new file is made current first.
        UseResFile(ref);
        std::vector<uint8_t> dlog;
        // The window's bounds as top, left, bottom, right, then its definition number: 300 wide
        // and 260 high.
        for (int v : {40, 40, 300, 340, 5})
            Put16(dlog, v);
        dlog.insert(dlog.end(), {1, 0, 0, 0, 0, 0, 0, 0});
        Put16(dlog, 700);
        dlog.push_back(1);
        dlog.push_back('L');
        AddResource(ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), 700, "");
        // Item numbers follow the order of this vector from 1, so the second entry is the item 2
        // given to CreeListeFichiers.
        std::vector<DitlItem> items = {{{230, 200, 250, 280}, 4, "OK"}, {{20, 20, 180, 220}, 0, ""}};
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), 700, "");
        UpdateResFile(ref);
        CloseResFile(ref);
        ASSERT_GT(OpenResFile(path.c_str()), 0);
    }
    // The rows as names: a file's display name, a folder's "[name]".
    std::vector<std::string> Lignes()
    {
        std::vector<std::string> v;
        for (int16_t i = 0; i < GetNbLignesListe(l.liste); i++) {
            const int32_t valeur = GetValeurLigneModeles(&l, i);
            // Folder and file rows share one range of values: from kValeurLigneDossier up it is a
            // folder, below it a file record.
            if (valeur >= kValeurLigneDossier) {
                const DossierModele *d = GetDossierModele(&l, GetIndexDossierLigne(&l, valeur));
                v.push_back(std::string("[") + (d ? d->nomAffiche : "?") + "]");
            } else {
                const FichierModele *f = GetFichierModele(&l, valeur);
                v.push_back(f ? f->nomAffiche : "?");
            }
        }
        return v;
    }
    // BasculeDossierSelectionne acts on the selected row, so the folder is found by its bracketed
    // name and selected first. Rows are read afresh on each call, since an earlier toggle moves
    // them.
    void Bascule(const std::string &dossier)
    {
        const std::vector<std::string> v = Lignes();
        for (size_t i = 0; i < v.size(); i++)
            if (v[i] == "[" + dossier + "]") {
                SelectLigneAuto(l.liste, (int16_t)i);
                BasculeDossierSelectionne(&l);
                return;
            }
        ADD_FAILURE() << "no row for " << dossier;
    }
};

using Rangs = std::vector<std::string>;

} // namespace

TEST_F(ListeModeles, TheRowsFollowTheTreeAndFoldersOpenAndCloseInPlace)
{
    EXPECT_EQ(Lignes(), (Rangs{"A", "B", "[Strings]", "[Winds]"})) << "folders start closed";
    Bascule("Strings");
    EXPECT_EQ(Lignes(), (Rangs{"A", "B", "[Strings]", "Violin", "[Solo]", "[Winds]"}));
    EXPECT_EQ(GetDonneeLigneSelectionnee(&l) >= kValeurLigneDossier, true) << "the folder row stays selected";
    Bascule("Solo");
    EXPECT_EQ(Lignes(), (Rangs{"A", "B", "[Strings]", "Violin", "[Solo]", "Cello", "[Winds]"}));
    // Closing Strings takes away Violin, [Solo] and Cello together. Reopening it below brings
    // Cello back, which shows that Solo kept its open state meanwhile.
    Bascule("Strings");
    EXPECT_EQ(Lignes(), (Rangs{"A", "B", "[Strings]", "[Winds]"})) << "a shut folder hides its open ones";
    Bascule("Strings");
    EXPECT_EQ(Lignes(), (Rangs{"A", "B", "[Strings]", "Violin", "[Solo]", "Cello", "[Winds]"}));

    // A file record's row is kept in it; the selection follows a refill.
    const int32_t violon = GetValeurLigneModeles(&l, 3);
    EXPECT_EQ(GetFichierModele(&l, violon)->ligne, 3);
    // Row 3 is Violin here, after A, B and [Strings]. The selection is set both in the list and in
    // l.selection before the refill, and the check goes by name, not by row number.
    SelectLigneAuto(l.liste, 3);
    l.selection = (int16_t)violon;
    RemplitListeFichiers(&l, 2, false);
    EXPECT_EQ(Lignes()[(size_t)GetLigneSelectionnee(l.liste)], "Violin");
}

}  // namespace bre_modeles_liste_ui_test
