// Lyrics as text: the file written holds exactly the line's text in UTF-8
// and reads back onto the line; the "txt" extension never silently names
// another file; the editing dialog's file name; the staff menu's states.
#include "Accessors.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreParoles.h"
#include "Portees.h"
#include "BreParolesTexte.h"
#include "BreParolesEdition.h"
#include "BrePlaceTexte.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "ChildProcess.h"
#include "ClicPartitionTestSupport.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PopupTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace {

// Syllables with hyphens, a melisma mark and characters beyond ASCII.
const std::string kParoles = "Fr\xC3\xA8-re Jac-ques, dor-mez-vous_ ? \xE2\x99\xAA\nDin, din, don.";
// Written by PlaceTextePortee and read by the tests. A test clears gPlace before a call, so text
// left by an earlier placement cannot satisfy its check.
std::string gPlace;
int16_t gLignePlacee = 0;

// Opened in binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Needs TMPDIR set in the environment. The slash is added here, so callers append a bare file
// name.
std::string Dossier() { return std::string(getenv("TMPDIR")) + "/"; }

} // namespace

// The staff's lines shown, with the syllables above in bar 0 of the
// lyrics; the line's text as the staff gives it.
std::string PoseParoles(PorteeHdl p)
{
    (*p)->ligneParolesPresente = 1;
    (*p)->ligneTexte2Presente = 1;
    (*p)->ligneTexte1.hauteurRangee = 20;
    (*p)->ligneTexte2.hauteurRangee = 20;
    SetTexteElementPortee(p, 0, 0, kLigneParoles, kParoles.c_str(), nullptr);
    Handle h = ConstruitTexteParolesHandle(p, kLigneParoles, true);
    // The length comes from the handle's size, not from a terminator. A null handle gives an empty
    // string, which the first test rejects by searching for the syllables.
    std::string texte = h ? std::string(*h, (size_t)GetHandleSize(h)) : "";
    if (h)
        DisposeHandle(h);
    return texte;
}

// The lyrics placement: records what it was given.
Boolean PlaceTextePortee(PorteeHdl, int16_t ligne, const char *texte, int32_t longueur, const StyleTexte *, Boolean)
{
    // Takes exactly the given length, so a caller that counts a terminator in it fails the
    // comparisons.
    gPlace.assign(texte, (size_t)longueur);
    gLignePlacee = ligne;
    return true;
}

// The text-editing dialog: records what it was given and answers a new
// text, after running its option pop-up once.
struct Edition {
    std::string titre, nomFichier, texte, couleur;
    int32_t caret = 0;
    int16_t libelleOption = 0;
    // Null stands for a cancelled dialog. Assigning a fresh Edition() therefore both clears the
    // records and selects cancelling.
    const char *reponse = nullptr;
} gEdition;

Handle DialogueEditionParoles(const char *titre, const char *nomFichier, const char *texte, const StyleTexte *,
                              int32_t caret, const char *couleurFond, ProcOptionParoles option)
{
    gEdition.titre = titre;
    gEdition.nomFichier = nomFichier;
    gEdition.texte = texte;
    gEdition.caret = caret;
    gEdition.couleur = couleurFond;
    // With a last argument of 0 the procedure only answers its label number; with 1 it runs the
    // pop-up, whose answer must be set beforehand by RepondPopups. A recorded -1 means that the
    // caller passed no procedure.
    gEdition.libelleOption = option ? option(nullptr, 0, 0) : -1;
    if (option) {
        RepondPopups(1);
        option(nullptr, 0, 1);
    }
    if (!gEdition.reponse)
        return nullptr;
    // The answer carries its terminating zero, so "la la" makes a 6-byte handle, while the test
    // expects the 5 characters alone to be placed. The handle is the caller's from here on.
    Handle h = NewHandle((Size)strlen(gEdition.reponse) + 1);
    memcpy(*h, gEdition.reponse, strlen(gEdition.reponse) + 1);
    return h;
}

TEST(ParolesTexte, EditingShowsTheLineAndPlacesTheEditedText)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    DocumentClicPartition f(2, 1);
    PorteeHdl p = f.Portee(0);
    const std::string paroles = PoseParoles(p);
    ASSERT_NE(paroles.find(kParoles), std::string::npos);
    snprintf((*p)->nom, sizeof (*p)->nom, "Voice");
    snprintf(f.doc->titre, sizeof f.doc->titre, "a.b.zel");
    // Starts at 0 so that the one pop-up run made inside the dialog shows up as 1 afterwards.
    SetOptionParoles(p, 3, 0);
    gEdition = Edition();
    gEdition.reponse = "la la";
    gPlace.clear();
    EXPECT_EQ(EditeParolesPortee(p, kLigneParoles, 7), 1);
    EXPECT_EQ(gEdition.titre, std::string(GetChaineApp(101)) + ": Voice");
    EXPECT_EQ(gEdition.nomFichier, "a_b-Voice");
    EXPECT_EQ(gEdition.texte, paroles);
    EXPECT_EQ(gEdition.caret, 7);
    EXPECT_EQ(gEdition.couleur, "fdffca");
    EXPECT_EQ(gEdition.libelleOption, 737);
    EXPECT_EQ(GetOptionParoles(p, 3), 1) << "the dialog's option toggled on the edited staff";
    EXPECT_EQ(gPlace, "la la");
    EXPECT_EQ(gLignePlacee, kLigneParoles);

    // Chord names have no option pop-up; a cancelled dialog changes nothing.
    gEdition = Edition();
    gPlace.clear();
    // The fresh Edition has no answer, so the dialog returns a null handle: the result is 0 and
    // nothing reaches PlaceTextePortee.
    EXPECT_EQ(EditeParolesPortee(p, kLigneAccords, -1), 0);
    EXPECT_EQ(gEdition.libelleOption, -1);
    EXPECT_EQ(gEdition.titre, std::string(GetChaineApp(102)) + ": Voice");
    EXPECT_TRUE(gPlace.empty());
    // The pop-up answer outlives the test; it is put back to 0 after the 1 set by the dialog.
    RepondPopups(0);
}

TEST(ParolesTexte, ExportWritesTheTextAsUtf8AndImportPlacesItBack)
{
    DocumentClicPartition f(2, 1);
    const std::string paroles = PoseParoles(f.Portee(0));
    const std::string chemin = Dossier() + "paroles.txt";
    ASSERT_TRUE(EcritParolesPortee(f.Portee(0), kLigneParoles, chemin.c_str()));
    EXPECT_EQ(Lit(chemin), "\xEF\xBB\xBF" + paroles); // led by the UTF-8 byte-order mark
    int statut = -1;
    // iconv fails on a malformed sequence, and the initial -1 also fails the check if no status is
    // ever stored.
    RunProgram({"iconv", "-f", "UTF-8", "-t", "UTF-8", chemin}, &statut);
    EXPECT_EQ(statut, 0) << "the file is valid UTF-8";

    gPlace.clear();
    // Read onto another line than the one written, which shows that the target comes from the
    // argument and not from the file. The three mark bytes at the head must not reach the placed
    // text.
    ASSERT_TRUE(LitParolesPortee(f.Portee(0), kLigneAccords, chemin.c_str()));
    EXPECT_EQ(gPlace, paroles);
    EXPECT_EQ(gLignePlacee, kLigneAccords);

    EXPECT_FALSE(LitParolesPortee(f.Portee(0), kLigneParoles, (Dossier() + "absent.txt").c_str()));
    EXPECT_FALSE(EcritParolesPortee(f.Portee(0), kLigneParoles, (Dossier() + "no/such/dir.txt").c_str()));
}

TEST(ParolesTexte, ForcingTheExtensionNeverNamesAnotherFileUnasked)
{
    // The name is rewritten in place, hence a writable buffer with some room beyond the longest
    // path.
    char nom[kLongueurCheminMax + 8];
    snprintf(nom, sizeof nom, "%s", (Dossier() + "chanson.TXT").c_str());
    EXPECT_TRUE(NomExportParoles(nom)); // already a text file name
    snprintf(nom, sizeof nom, "%s", (Dossier() + "chanson.lyr").c_str());
    EXPECT_TRUE(NomExportParoles(nom));
    EXPECT_EQ(std::string(nom), Dossier() + "chanson.txt");

    const std::string autre = Dossier() + "autre.txt";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the name is tried.
    std::ofstream(autre) << "keep me";
    snprintf(nom, sizeof nom, "%s", (Dossier() + "autre.lyr").c_str());
    // "autre.lyr" turns into "autre.txt", which exists. The buffer still receives the new name,
    // but the answer is false and the file stays untouched.
    EXPECT_FALSE(NomExportParoles(nom)) << "ask again rather than replace autre.txt";
    EXPECT_EQ(std::string(nom), autre);
    EXPECT_EQ(Lit(autre), "keep me");
}

TEST(ParolesTexte, EditingDialogFileName)
{
    struct Cas {
        const char *document, *portee, *attendu;
    };
    // The last extension goes, remaining dots become underscores and a hyphen joins the staff's
    // name; an empty document name leaves no hyphen.
    const Cas cas[] = {
        {"a.b.zel", "Voice", "a_b-Voice"},
        {"Song.zel", "Alto", "Song-Alto"},
        {"untitled", "Alto", "untitled-Alto"},
        {"", "Alto", "Alto"},
    };
    for (const Cas &c : cas) {
        char nom[64];
        NomFichierParoles(c.document, c.portee, nom, sizeof nom);
        EXPECT_STREQ(nom, c.attendu) << c.document;
    }
    // Six bytes hold five characters and the terminator, so "a_b-Voice" is cut to "a_b-V".
    char court[6];
    NomFichierParoles("a.b.zel", "Voice", court, sizeof court);
    EXPECT_STREQ(court, "a_b-V");
}

TEST(ParolesTexte, MenuItemsNeedALyricsLine)
{
    DocumentClicPartition f(2, 1);
    PorteeHdl p = f.Portee(0);
    for (uint8_t paroles : {0, 1}) {
        (*p)->ligneParolesPresente = paroles;
        SetOptionParoles(p, 1, paroles);
        MenuHandle menu = NewMenu(300, "Staff");
        ASSERT_NE(menu, nullptr);
        AppendMenuItemUTF(menu, "Staff item");
        AjouteMenuParolesPortee(p, menu);
        ASSERT_EQ(CountMItems(menu), 1 + kNbItemsMenuParoles);
        for (int16_t k = 1; k <= kNbItemsMenuParoles; k++) {
            // Items 1 and 12 are disabled in both passes and item 2 enabled in both; the others
            // follow the lyrics line. The staff item placed first shifts each one by 1 in the
            // menu.
            const bool attendu = k != 1 && k != 12 && (paroles || k == 2);
            EXPECT_EQ(IsMenuItemEnabled(menu, (int16_t)(1 + k)) != 0, attendu) << "item " << k << " lyrics " << (int)paroles;
        }
        int16_t marque = 0;
        // Menu item 3 is lyrics item 2, the one that stays available without a lyrics line.
        GetItemMark(menu, 3, &marque);
        EXPECT_EQ(marque != 0, paroles != 0);
        DisposeMenu(menu);
    }

    // The caller's item numbers go on after the lyrics items.
    int16_t item = 14;
    // 14 comes back as 2: the twelve lyrics items are taken off the number.
    TraiteMenuParolesPortee(p, &item);
    EXPECT_EQ(item, 2);
    // Option 1 toggles on the staff.
    (*p)->ligneParolesPresente = 1;
    SetOptionParoles(p, 1, 0);
    item = 3;
    TraiteMenuParolesPortee(p, &item);
    EXPECT_EQ(GetOptionParoles(p, 1), 1);
}
