// The list choosers. The icon grid of files: the files of one extension in
// two folders fill the cells in reading order, the second folder's marked;
// choosing a cell gives its full path, Cancel or no selection gives
// nothing, and the current folder is kept. The staff chooser: its rows,
// a single staff taken without a dialog, the marks set on OK and kept on
// Cancel. The neck chooser: the current neck selected, the piano standing
// for neck 0, the typed letters finding a row.
#include "BreChoixListes.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreListesClavier.h"
#include "BreManches.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TypesPortees.h"
#include "BreListes.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "ListeSonsBase.h"
#include "Lists.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "Paths.h"
#include "PngArtifacts.h"
#include "MainWindowTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_choix_listes_test {

namespace {

using etapes_dialogue::Choisit;

// Writes a one-byte file, replacing one already there. The folder must exist beforehand, since
// fopen creates no folders. A failed ASSERT_TRUE leaves this helper alone: the failure is recorded
// and the calling test goes on.
void Touche(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "w");
    ASSERT_TRUE(f) << chemin;
    fputs("x", f);
    fclose(f);
}

// The grid's list in the dialog, null when none is open there.
ListHandle ListeDe(DialogPtr d)
{
    // The list is found through its dialog, and the first match wins, so this suits a dialog
    // holding one list.
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dialogue = nullptr;
        ListHandle liste = nullptr;
        if (GetListeOuverte(i, &dialogue, &liste) && dialogue == d)
            return liste;
    }
    return nullptr;
}

// The cell's length comes from `n`, which goes in as the room available and comes back as the
// bytes copied; the text is not read as a C string. An empty cell gives "", and a text longer than
// 255 bytes would be cut.
std::string TexteCellule(ListHandle l, Cell c)
{
    char texte[256];
    int16_t n = sizeof texte - 1;
    LGetCell(texte, &n, c, l);
    return std::string(texte, n > 0 ? (size_t)n : 0);
}

// Sets up two folders of small files and scripts the chooser opened on them. The chooser call does
// not return until its dialog ends, so the steps are queued by Script beforehand and played from
// the idle hook while the dialog is up.
struct ChoixFichier : DialoguesApplication {
    std::string dossier1, dossier2;
    int32_t ref1 = 0, ref2 = 0;
    // Filled by the script's first step, not by the chooser's result: the contents are those of
    // the last dialog in which that step ran.
    std::vector<std::string> cellules;
    int16_t colonnes = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *tmp = getenv("TMPDIR");
        // The process number keeps tests running in parallel processes out of each other's
        // folders.
        const std::string base = std::string(tmp ? tmp : "/tmp") + "/grille-" + std::to_string(getpid());
        dossier1 = base + "-usine/";
        dossier2 = base + "-perso/";
        mkdir(dossier1.c_str(), 0700);
        mkdir(dossier2.c_str(), 0700);
        // Written in the order b, a, while the grid is expected to show a before b, so the
        // expected order is not that of creation.
        Touche(dossier1 + "b.pal");
        Touche(dossier1 + "a.pal");
        Touche(dossier1 + "notes.kbd");
        // A folder bearing the wanted extension: a match on the name alone would wrongly put it in
        // the grid.
        mkdir((dossier1 + "dossier.pal").c_str(), 0700);
        Touche(dossier2 + "c.pal");
        ref1 = RegisterFolderPath(dossier1.c_str());
        ref2 = RegisterFolderPath(dossier2.c_str());
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        // The hook is global, and so are the steps and their counters; they are put back to the
        // start here and again by each Script call.
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        // The queued steps hold `this`, so they are dropped before the fixture goes away.
        etapes_dialogue::gEtapes.clear();
        DialoguesApplication::TearDown();
    }
    // Reads the grid, selects the cell at `index` in reading order (none
    // below 0) and ends with `fin`.
    void Script(int32_t index, int16_t fin)
    {
        // A step returning true is finished and gives way to the next. This one returns true even
        // when no list is found, so that the ending step still closes the dialog and the test
        // fails instead of waiting.
        etapes_dialogue::gEtapes = {[this, index](DialogPtr d) {
                                        ListHandle l = ListeDe(d);
                                        EXPECT_TRUE(l != nullptr);
                                        if (!l)
                                            return true;
                                        colonnes = (*l)->dataBounds.right;
                                        cellules.clear();
                                        // Rows are the outer loop, so position i in `cellules` is
                                        // the cell at row i / colonnes, column i % colonnes, the
                                        // same numbering `index` uses.
                                        for (int16_t v = 0; v < (*l)->dataBounds.bottom; v++)
                                            for (int16_t h = 0; h < colonnes; h++)
                                                cellules.push_back(TexteCellule(l, Cell{v, h}));
                                        // With 4 columns, index 2 is row 0, column 2, and index 5
                                        // would be row 1, column 1. The test on `colonnes` keeps
                                        // an empty grid from dividing by zero.
                                        if (index >= 0 && colonnes > 0)
                                            LSetSelect(true, Cell{(int16_t)(index / colonnes),
                                                                  (int16_t)(index % colonnes)},
                                                       l);
                                        return true;
                                    },
                                    [fin](DialogPtr) { return Choisit(fin); }};
        // Rewound here as well as in SetUp, because one test may open several dialogs in a row.
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
    }
};

} // namespace

TEST_F(ChoixFichier, TwoFoldersFillTheGridAndTheThirdCellGivesThePathOfTheSecondFoldersFile)
{
    char avant[1024], apres[1024];
    // The folder is read before and after the dialog, since looking through the two folders must
    // not leave the program in one of them.
    ASSERT_TRUE(GetNomCheminCourant(avant));
    Script(2, 1);
    char nom[1024] = "";
    ASSERT_TRUE(DialogueChoixFichierIcones("pal", kTeloVolume, ref1, kTeloVolume, ref2, 1155, 0, nom, sizeof nom));
    // The answer is the cell's text without its leading mark: "*" and the path in the cell, the
    // bare path in `nom`.
    EXPECT_EQ(std::string(nom), dossier2 + "c.pal");
    EXPECT_EQ(colonnes, 4) << "cells of 128 pixels across the grid less its scroll bar";
    ASSERT_GE(cellules.size(), 3u);
    EXPECT_EQ(cellules[0], " " + dossier1 + "a.pal");
    EXPECT_EQ(cellules[1], " " + dossier1 + "b.pal");
    EXPECT_EQ(cellules[2], "*" + dossier2 + "c.pal");
    // Three files in rows of four leave at least one cell over, which must stay blank.
    for (size_t i = 3; i < cellules.size(); i++)
        EXPECT_EQ(cellules[i], "") << "no folder, no other extension";
    ASSERT_TRUE(GetNomCheminCourant(apres));
    EXPECT_STREQ(avant, apres);
}

TEST_F(ChoixFichier, CancelAnEmptyCellOrAPathTooLongGiveNothing)
{
    // In order: Cancel with a file selected; OK with nothing selected; OK on cell 3, which is
    // blank after the three files; and OK on a real file whose path cannot fit in 4 bytes.
    const struct {
        int32_t cellule;
        int16_t fin;
        size_t taille;
    } cas[] = {{0, 2, 1024}, {-1, 1, 1024}, {3, 1, 1024}, {0, 1, 4}};
    for (const auto &c : cas) {
        Script(c.cellule, c.fin);
        // The buffer starts with a text so that the check below proves it was emptied, not merely
        // left alone. The empty string fits even the 4-byte case.
        char nom[1024] = "avant";
        EXPECT_FALSE(DialogueChoixFichierIcones("pal", kTeloVolume, ref1, kTeloVolume, ref2, 1155, 0, nom, c.taille))
            << "cell " << c.cellule << ", item " << c.fin;
        EXPECT_STREQ(nom, "");
    }
    // A folder left out (reference 0) adds nothing.
    Script(-1, 2);
    char nom[1024];
    EXPECT_FALSE(DialogueChoixFichierIcones("pal", kTeloVolume, 0, kTeloVolume, ref2, 1155, 0, nom, sizeof nom));
    ASSERT_GE(cellules.size(), 1u);
    // The file now comes first yet keeps its star: the mark follows the folder's place in the
    // call, not the position in the grid.
    EXPECT_EQ(cellules[0], "*" + dossier2 + "c.pal");
}

// The palettes menu's layout chooser: the layouts shipped in the data's
// "Palettes" folder, then the user's, marked; choosing the user's gives
// its path.
TEST_F(ChoixFichier, PaletteLayoutsComeFromTheDataFolderThenTheSettingsFolder)
{
    const char *reglages = GetDossierReglages();
    ASSERT_NE(reglages, nullptr);
    const std::string perso = std::string(reglages) + "Palettes/";
    mkdir(perso.c_str(), 0700);
    Touche(perso + "mine.pal");
    // A make-believe installation folder inside the test's own, so the shipped layouts are exactly
    // the one file written below.
    const std::string installation = dossier1 + "appli/";
    mkdir(installation.c_str(), 0700);
    mkdir((installation + "Data").c_str(), 0700);
    mkdir((installation + "Data/Palettes").c_str(), 0700);
    Touche(installation + "Data/Palettes/usine.pal");
    // Kept as a string of its own, so that it still holds the old path once the folder has been
    // changed.
    const std::string avant = GetDossierInstallation();
    FixeDossierInstallation(installation.c_str());
    Script(1, 1);
    char nom[1024] = "";
    // The answer is held and checked only after the installation folder is put back: a failing
    // ASSERT leaves the test at once and would skip that step.
    const Boolean choisi = DialogueChoixDisposition(nom, sizeof nom);
    FixeDossierInstallation(avant.c_str());
    ASSERT_TRUE(choisi);
    EXPECT_EQ(std::string(nom), perso + "mine.pal");
    ASSERT_GE(cellules.size(), 2u);
    EXPECT_EQ(cellules[0], " " + installation + "Data/Palettes/usine.pal");
    EXPECT_EQ(cellules[1], "*" + perso + "mine.pal");
}


namespace {

// A score of four staves, the third a temporary one, in a document; the
// dialog's script counts the dialogs it was played in.
struct SelectionPortees : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    // Raised by the script's first step, so it stays at 0 when the chooser answers without opening
    // a dialog.
    int dialogues = 0;
    std::vector<std::string> lignes;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 4);
        // Score and document are linked in both directions: the chooser is given the document, and
        // the score points back to it.
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        // Each name tries one rule: a line break inside, spaces around, and no name at all. The
        // third staff is made temporary below, so the fourth is the one shown as "<...>".
        const char *noms[] = {"Violin\nI", "  Viola  ", "", ""};
        for (int16_t i = 0; i < 4; i++)
            snprintf((*P(i))->nom, sizeof (*P(i))->nom, "%s", noms[i]);
        (*P(2))->dependance = 4; // temporary
        (*partition)->selection = {0, 0, -1, -1};
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        // The score is detached while the document's memory still exists; freeing the document
        // first would leave this call a dead pointer.
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
    // Takes a staff number, not a row number. Staff 2 has no row, so row 2 of the chooser is staff
    // 3.
    PorteeHdl P(int16_t i) const { return (*partition)->portees[i]; }
    // Reads the marks of all four staves, the temporary one included, so a mark wrongly set on it
    // would show.
    std::vector<int> Marques() const
    {
        std::vector<int> m;
        for (int16_t i = 0; i < 4; i++)
            m.push_back((*P(i))->choisie);
        return m;
    }
    // Reads the rows and their selection, applies `choix` (rows to select,
    // the others cleared; none: left as they are) and ends with `fin`.
    void Script(const std::vector<int16_t> &choix, int16_t fin, std::vector<bool> *selection = nullptr)
    {
        // `selection` is filled while the dialog runs, so the vector it points to must outlive the
        // chooser call. Values are added at its end; a caller using it twice clears it in between.
        etapes_dialogue::gEtapes = {[this, choix, selection](DialogPtr d) {
                                        dialogues++;
                                        ListHandle l = ListeDe(d);
                                        EXPECT_TRUE(l != nullptr);
                                        if (!l)
                                            return true;
                                        lignes.clear();
                                        for (int16_t v = 0; v < (*l)->dataBounds.bottom; v++) {
                                            lignes.push_back(TexteCellule(l, Cell{v, 0}));
                                            // LGetSelect takes the cell by address; with false as
                                            // first argument it answers for that cell and does not
                                            // search for the next selected one.
                                            Cell c = {v, 0};
                                            if (selection)
                                                selection->push_back(LGetSelect(false, &c, l) != 0);
                                        }
                                        if (!choix.empty()) {
                                            // Every row is cleared first, so the selection ends up
                                            // being exactly `choix` and not `choix` added to what
                                            // the chooser proposed.
                                            for (int16_t v = 0; v < (*l)->dataBounds.bottom; v++)
                                                LSetSelect(false, Cell{v, 0}, l);
                                            for (int16_t v : choix)
                                                LSetSelect(true, Cell{v, 0}, l);
                                        }
                                        return true;
                                    },
                                    [fin](DialogPtr) { return Choisit(fin); }};
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
    }
};

// A filter for the chooser that lets through the score's first staff and refuses the others.
Boolean QueLaPremiere(PorteeHdl p, PartitionHdl partition) { return p == (*partition)->portees[0]; }

} // namespace

TEST_F(SelectionPortees, RowsShowTheNamesOnOneLineAndTheMarksFollowOkButNotCancel)
{
    std::vector<bool> selection;
    (*partition)->selection = {0, 0, 1, 3};
    // Staves 1 to 3 are selected in the score. The rows are staves 0, 1 and 3, hence false, true,
    // true; on OK the marks fall on staves 1 and 3, and staff 2 stays unmarked though it lies
    // within the selection.
    Script({}, 1, &selection);
    ASSERT_TRUE(DialogueSelectionPortees(doc, true, false, false, nullptr, 0));
    EXPECT_EQ(lignes, (std::vector<std::string>{"Violin I", "Viola", "<...>"})) << "no temporary staff";
    EXPECT_EQ(selection, (std::vector<bool>{false, true, true})) << "the score's selected staves";
    EXPECT_EQ(Marques(), (std::vector<int>{0, 1, 0, 1}));

    // One staff only: the first selected staff.
    selection.clear();
    Script({}, 1, &selection);
    // The score's selection still covers several staves, but with the second argument false just
    // the first of them is proposed and marked.
    ASSERT_TRUE(DialogueSelectionPortees(doc, false, false, false, nullptr, 0));
    EXPECT_EQ(selection, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Marques(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(GetPremierePorteeMarquee(doc), P(1));

    // Cancel after choosing other rows: every mark stays.
    Script({0, 2}, 2);
    // The marks expected after Cancel are those of the previous call, not zeros, which shows that
    // they were neither changed nor cleared.
    EXPECT_FALSE(DialogueSelectionPortees(doc, true, true, false, nullptr, 0));
    EXPECT_EQ(Marques(), (std::vector<int>{0, 1, 0, 0}));
    // OK with no row chosen clears the marks and says so.
    Script({}, 1);
    // An empty `choix` means "leave the rows as they are", so clearing them needs a step of its
    // own, placed between the reading step and the one that presses OK. It is inserted after
    // Script, which replaces the whole queue.
    etapes_dialogue::gEtapes.insert(etapes_dialogue::gEtapes.begin() + 1, [](DialogPtr d) {
        ListHandle l = ListeDe(d);
        for (int16_t v = 0; l && v < (*l)->dataBounds.bottom; v++)
            LSetSelect(false, Cell{v, 0}, l);
        return true;
    });
    EXPECT_FALSE(DialogueSelectionPortees(doc, true, false, false, nullptr, 0));
    EXPECT_EQ(Marques(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(dialogues, 4);
    // Without a filter the temporary staff is left out, 3 of 4; the filter brings it down to the
    // first staff.
    EXPECT_EQ(ComptePorteesChoisissables(doc, nullptr), 3);
    EXPECT_EQ(ComptePorteesChoisissables(doc, QueLaPremiere), 1);
}

// The rows are on the screen once the dialog is up, and again after its
// window is updated: the list is drawn with the dialog's items.
TEST_F(SelectionPortees, TheRowsShowOnTheScreenAfterEveryUpdate)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // Counts the dark pixels in the top 16 pixel rows of the list, where the first name stands. It
    // gives -1 when there is no list or no capture, which fails the checks at the end just as a
    // blank list does.
    auto encre = [](DialogPtr d) {
        ListHandle l = ListeDe(d);
        ScreenImage image;
        if (!l || !CaptureWindow(MainWindowId(), image))
            return -1;
        GrafPtr avant;
        GetPort(&avant);
        // LocalToGlobal works from the current port, so the dialog's port is made current for the
        // conversion and the former one put back. The list's corner is then used as a position in
        // the captured image.
        _SetPort(GetDialogPort(d));
        Rect vue = (*l)->rView;
        Point a = {vue.top, vue.left};
        LocalToGlobal(&a);
        _SetPort(avant);
        int n = 0;
        for (int v = 0; v < 16; v++)
            for (int h = 4; h < vue.right - vue.left - 4; h++) {
                const uint8_t *c = image.At(a.h + h, a.v + v);
                n += c[0] < 140 && c[1] < 140 && c[2] < 140;
            }
        WritePngArtifact("staves-chooser-rows.png", image.width, image.height, image.rgb);
        return n;
    };
    int avantMiseAJour = -1, apres = -1;
    int tours = 0;
    // Returns false ten times and true on the eleventh, giving the dialog idle turns in which to
    // draw before the window is captured.
    etapes_dialogue::gEtapes = {[&](DialogPtr) { return ++tours > 10; },
                                [&](DialogPtr d) {
                                    avantMiseAJour = encre(d);
                                    // The window exposed again: everything is drawn anew.
                                    GrafPtr avant;
                                    GetPort(&avant);
                                    _SetPort(GetDialogPort(d));
                                    Rect r = GetDialogPort(d)->portRect;
                                    // The rows are wiped before the update is asked for, so any
                                    // ink found later was drawn again and is not left from the
                                    // first time.
                                    EraseRect(&r);
                                    InvalWindowRect(GetDialogWindow(d), &r);
                                    _SetPort(avant);
                                    // Both waiting steps share this counter; without the reset the
                                    // second would end on its first turn.
                                    tours = 0;
                                    return true;
                                },
                                [&](DialogPtr) { return ++tours > 10; },
                                [&](DialogPtr d) {
                                    apres = encre(d);
                                    return true;
                                },
                                [](DialogPtr) { return Choisit(2); }};
    EXPECT_FALSE(DialogueSelectionPortees(doc, true, false, false, nullptr, 0));
    EXPECT_GT(avantMiseAJour, 10) << "the first row's name shows";
    EXPECT_GT(apres, 10) << "and still after an update of the window";
}

TEST_F(SelectionPortees, ASingleOfferedStaffIsTakenWithoutADialog)
{
    // Should a dialog open after all, this script cancels it, so the test fails on the result and
    // the count instead of waiting for an answer.
    Script({}, 2);
    ASSERT_TRUE(DialogueSelectionPortees(doc, true, false, false, QueLaPremiere, 0));
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(Marques(), (std::vector<int>{1, 0, 0, 0}));
}

namespace {

// The same name goes into both name fields, so the rows read alike whichever of the two the
// chooser shows. Fields not set here are zero.
MancheGuitare Manche(int32_t id, const char *nom, uint8_t mode)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = id;
    snprintf(m.name, sizeof m.name, "%s", nom);
    snprintf(m.nameFR, sizeof m.nameFR, "%s", nom);
    m.mode = mode;
    m.stringCount = 6;
    return m;
}

// Takes the script and row reading from the staff fixture and adds a neck table of its own. The
// table is emptied before filling and again at the end, so the rows come from these three necks
// alone.
struct ChoixManche : SelectionPortees {
    void SetUp() override
    {
        SelectionPortees::SetUp();
        LibereManches();
        // The numbers 0, 12 and 20 do not follow the rows, so a chooser returning a row in place
        // of a neck's number would be caught.
        const MancheGuitare manches[] = {Manche(0, "Guitar", 0), Manche(12, "Banjo", 0),
                                         Manche(20, "Harp", 7)}; // the harp's mode is no neck's
        for (const MancheGuitare &m : manches)
            ASSERT_TRUE(AjouteManche(&m));
    }
    void TearDown() override
    {
        LibereManches();
        SelectionPortees::TearDown();
    }
};

} // namespace

TEST_F(ChoixManche, ThePianoSelectsNeckZeroAndTypingFindsARow)
{
    std::vector<bool> selection;
    Script({}, 1, &selection);
    // 0 is a real answer here, the guitar's number; a cancelled dialog gives -1, so the result
    // cannot be tested as true or false.
    EXPECT_EQ(DialogueChoixManche(kManchePiano), 0);
    ASSERT_EQ(lignes.size(), 2u) << "the harp's mode is not offered";
    // The order of the two rows is not assumed: the guitar's row is looked up by its name.
    const size_t guitare = lignes[0].find("Guitar") != std::string::npos ? 0 : 1;
    EXPECT_TRUE(selection[guitare]);
    EXPECT_EQ(lignes[guitare].compare(0, 2, "  "), 0) << "no chords in the dictionary yet";

    // "b" typed: the banjo's row, chosen.
    etapes_dialogue::gEtapes = {[](DialogPtr d) {
                                    // The key is handed straight to the dialog's filter, without
                                    // passing through the event queue. The filter must return
                                    // true, meaning that it dealt with the key.
                                    ContexteDialogue *c = GetContexteDialogue(d);
                                    EventRecord e{};
                                    e.what = keyDown;
                                    e.message = 'b';
                                    int16_t item = 0;
                                    EXPECT_TRUE(c && c->filtre && c->filtre(c, &e, &item));
                                    return true;
                                },
                                [](DialogPtr) { return Choisit(1); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    // The dialog opens on neck 0, so an answer of 12 can only come from the typed letter moving
    // the selection to the banjo.
    EXPECT_EQ(DialogueChoixManche(0), 12);
    Script({}, 2);
    EXPECT_EQ(DialogueChoixManche(0), -1) << "cancelled";
}

// The sound-base list's rows: a sound the base's files hold is written in
// black, one known only by its name in blue, both 4 pixels lower than a
// plain row's text; the update procedure draws the list's rows.
TEST_F(ChoixFichier, SoundBaseRowsAreBlackWhenTheirSoundIsThereAndBlueOtherwise)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // The two sounds differ in their first argument: 0 for the one to be drawn as present, -1 for
    // the one known only by name.
    AjouteSonListe(0, 20000, 0, 0, "Grand Piano", 0, 0);
    AjouteSonListe(-1, 20001, 0, 0, "Harpsichord", 0, 0);
    ASSERT_EQ(GetNbSonsBase(), 2);
    DialogPtr d = GetNewDialog(1094, nullptr, (WindowPtr)-1);
    ASSERT_NE(d, nullptr);
    ListHandle l = CreeListeItem(d, 3, MetAJourListeBaseSon, DessineLigneBaseSon, nullptr, nullptr, 0);
    ASSERT_NE(l, nullptr);
    // The cells carry the same names, in the same order, as the sounds added above, so row 0 is
    // the sound that is there and row 1 the missing one.
    AjouteCelluleFin(l, "Grand Piano");
    AjouteCelluleFin(l, "Harpsichord");
    const int kL = 160, kH = 22;
    // The first inked row of the cell and the colours of its ink.
    struct Encre {
        // Stays at -1 when no ink is found or the offscreen port cannot be made; the ASSERT_GE on
        // the plain row then stops the test.
        int haut = -1;
        int noirs = 0, bleus = 0;
    };
    // Draws one row into a 32-bit offscreen port and measures its ink. With `plain` the text is
    // drawn in the list's font by the ordinary cell routine, giving the height to which the sound
    // rows are compared.
    auto dessine = [&](int16_t ligne, bool plain) {
        Encre e;
        GrafPtr port = CreeOffscreenProfondeur(kL, kH, 32);
        if (!port)
            return e;
        GrafPtr avant = qd.thePort;
        _SetPort(port);
        EraseRect(&port->portRect);
        Rect r = port->portRect;
        if (plain) {
            SauvePoliceListe police;
            SauveEtFixePoliceListe(&police);
            DessineTexteCellule("Grand Piano", &r);
            RestaurePoliceListe(&police);
        }
        else
            DessineLigneBaseSon(lDrawMsg, false, &r, Cell{ligne, 0}, 0, 0, l);
        // The former port is made current again before the offscreen one is freed, so the current
        // port does not point to freed memory.
        _SetPort(avant);
        Rect b;
        uint32_t pas;
        uint16_t profondeur;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &b, &pas, &profondeur);
        // The background colour is taken from the bottom right pixel, which a short name at the
        // left does not reach. It spares the test from assuming a white ground.
        const uint8_t *fond = base + (size_t)(kH - 1) * pas + (size_t)(kL - 1) * 4;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kL; x++) {
                const uint8_t *p = base + (size_t)y * pas + (size_t)x * 4; // blue, green, red
                // The differences of the three colours are added up, and a pixel under 120 counts
                // as background, which drops the faintest edges of smoothed letters.
                if (abs(p[0] - fond[0]) + abs(p[1] - fond[1]) + abs(p[2] - fond[2]) < 120)
                    continue;
                // Lines are scanned from the top, so the first pixel that passes gives the height
                // of the text.
                if (e.haut < 0)
                    e.haut = y;
                // A pixel may count as neither: the half-tones at the letters' edges fall between
                // the two sets of limits, so zero black and zero blue can be demanded of the other
                // colour.
                e.noirs += p[0] < 90 && p[1] < 90 && p[2] < 90;
                e.bleus += p[0] > 150 && p[1] < 90 && p[2] < 90;
            }
        // The pixels belong to the port, so it is freed only after the scan; what is returned
        // holds plain numbers.
        LibereOffscreen(&port);
        return e;
    };
    const Encre simple = dessine(0, true), la = dessine(0, false), absente = dessine(1, false);
    ASSERT_GE(simple.haut, 0);
    EXPECT_EQ(la.haut, simple.haut + 4) << "4 pixels further down";
    EXPECT_GT(la.noirs, 20);
    EXPECT_EQ(la.bleus, 0);
    EXPECT_GT(absente.bleus, 20) << "a sound known only by its name";
    EXPECT_EQ(absente.noirs, 0);
    MetAJourListeBaseSon(d, 3);
    // The list goes before the dialog it was made in, and the sound tables, shared by the whole
    // program, are emptied last.
    DisposeListe(&l);
    DisposeDialog(d);
    LibereTablesBase();
}

}  // namespace bre_choix_listes_test
