// The chord fingering editor: fingers moved and stretched on the
// fretboard, Cancel giving the list back byte for byte (even when the
// backup file cannot be written), the dictionary file left alone on
// Cancel, a short neck's mark fields, proposals that never repeat, the
// export of one neck's chords through a temporary file, and the fretboard
// in colour mode with the tools' pictures.
#include "BreEditeurDoigtes.h"

#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "BreCouleursNotes.h"
#include "ColorManager.h"
#include "Rasteriser.h"
#include "QuickDraw.h"
#include "SGSTRYTHManches.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "Preferences.h"
#include "Paths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace bre_editeur_doigtes_test {

namespace {

using etapes_dialogue::Choisit;

void AjouteManche(int32_t id, std::vector<int16_t> cordes)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = id;
    snprintf(m.name, sizeof m.name, "Neck %d", (int)id);
    for (int16_t p : cordes)
        m.strings[m.stringCount++] = {p, 20, 0};
    ASSERT_TRUE(::AjouteManche(&m));
}

AccordGuitare Accord(int32_t manche, int8_t racine, const char *nom, int16_t tierce)
{
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def.Nom = manche;
    a.def.Majeure = racine;
    a.def.Alteration = 2;
    a.def.Tierce = tierce;
    a.def.Cinquieme = 0;
    a.def.Septieme = a.def.Neuvieme = kToneAbsent;
    a.def.Octave = 4;
    snprintf(a.def.nom, sizeof a.def.nom, "%s", nom);
    memcpy(a.stringMarks, "X  0 0", 6);
    a.position = 1;
    a.fingerCount = 3;
    a.fingers[0] = {2, 1, 1};
    a.fingers[1] = {1, 2, 2};
    a.fingers[2] = {0, 4, 4};
    a.id = CalculeIdAccordGuitare(&a);
    return a;
}

int gAlertes = 0;
int16_t RepondOui(int16_t, int16_t, const char *)
{
    gAlertes++;
    return 1;
}

std::vector<unsigned char> Octets(Handle h)
{
    if (!h)
        return {};
    return std::vector<unsigned char>((unsigned char *)*h, (unsigned char *)*h + GetHandleSize(h));
}

class EditeurDoigtes_ : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        AjouteManche(0, {64, 59, 55, 50, 45, 40});
        SetAccordsMancheGeneres(0, 1);
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
        gAlertes = 0;
        SetProcReponseAlerte(RepondOui);
        automatiques = SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        SetProcReponseAlerte(nullptr);
        SetAlertesAutomatiques(automatiques);
        DisposeListeAccordsGuitare(&liste);
        LibereDictionnaireAccords();
        LibereManches();
        Prefs.NoteAmericaine = 0;
        InitNomsNotes();
        DialoguesApplication::TearDown();
    }
    void Trois()
    {
        const AccordGuitare c = Accord(0, 0, "C", 0), d = Accord(0, 1, "Dm", -1), e = Accord(0, 2, "E", 0);
        for (const AccordGuitare &a : {c, d, e})
            ASSERT_GE(AjouteAccordGuitareSiAbsent(&liste, &a), 0);
    }
    void Lance(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        etapes_dialogue::gEtapes = std::move(etapes);
    }
    Handle liste = nullptr;
    Boolean automatiques = false;
};

} // namespace

// The fingers tool: a barre keeps its width where it is dropped (its end
// held on the last string), a stretch past the start swaps the ends; the
// left-handed fretboard mirrors the strings.
TEST(FretboardDoigtes, MovesAndStretchesKeepTheFingerOnTheNeck)
{
    struct Cas {
        const char *quoi;
        Boolean deplace;
        Boolean gaucher;
        DoigtAccord avant;
        int16_t corde, rang;
        DoigtAccord apres;
    };
    const Cas cas[] = {
        {"barre 1..3 dropped on 4", true, false, {1, 1, 3}, 4, 2, {2, 4, 5}},
        {"one string moved", true, false, {0, 2, 2}, 0, 3, {3, 0, 0}},
        {"left-handed barre ends on the drop", true, true, {0, 2, 4}, 1, 0, {0, 0, 1}},
        {"stretched right", false, false, {0, 1, 1}, 4, 0, {0, 1, 4}},
        {"stretched left past its start", false, false, {0, 3, 3}, 1, 0, {0, 1, 3}},
        {"stretched beyond the neck", false, false, {0, 3, 3}, 9, 0, {0, 3, 5}},
        {"left-handed stretch moves the first string", false, true, {0, 3, 3}, 1, 0, {0, 1, 3}},
    };
    for (const Cas &c : cas) {
        AccordGuitare a = Accord(0, 0, "C", 0);
        a.fingerCount = 1;
        a.fingers[0] = c.avant;
        if (c.deplace)
            DeplaceDoigtAccord(&a, 0, c.corde, c.rang, c.gaucher);
        else
            EtireDoigtAccord(&a, 0, c.corde, c.gaucher);
        EXPECT_EQ(a.fingers[0].fret, c.apres.fret) << c.quoi;
        EXPECT_EQ(a.fingers[0].fromString, c.apres.fromString) << c.quoi;
        EXPECT_EQ(a.fingers[0].toString, c.apres.toString) << c.quoi;
    }

    // The fretboard's cells: 6 strings over its width, 5 frets over its
    // height less 4; a click beyond the neck's strings is on none.
    GeometrieManche g;
    const Rect r = {50, 100, 214, 220}; // top, left, bottom, right
    CalculeGeometrieManche(&r, 4, false, &g);
    EXPECT_EQ(g.ecart, 20);
    EXPECT_EQ(g.hauteurCase, 32);
    int16_t corde = -1, rang = -1;
    ASSERT_TRUE(CaseSousPoint(&g, Point{(int16_t)(50 + 70), (int16_t)(100 + 45)}, &corde, &rang));
    EXPECT_EQ(corde, 2);
    EXPECT_EQ(rang, 2);
    EXPECT_FALSE(CaseSousPoint(&g, Point{60, (int16_t)(100 + 85)}, &corde, &rang)) << "a fifth string on four";
    CalculeGeometrieManche(&r, 4, true, &g);
    ASSERT_TRUE(CaseSousPoint(&g, Point{60, 105}, &corde, &rang));
    EXPECT_EQ(corde, 3) << "left-handed: the first column is the last string";
}

// Deletions then Cancel give the list back byte for byte, even when the
// backup file cannot be written; OK keeps them.
TEST_F(EditeurDoigtes_, CancelGivesTheListBackEvenWithoutItsBackupFile)
{
    Trois();
    const std::vector<unsigned char> avant = Octets(liste);
    // The backup's place is taken by a folder: the backup write fails.
    const std::string dossier = std::string(GetDossierReglages()) + "accords";
    mkdir(dossier.c_str(), 0700);
    mkdir((std::string(GetDossierReglages()) + "ACCGUIT.TMP").c_str(), 0700);
    mkdir((dossier + "/ACCGUIT.TMP").c_str(), 0700);
    int16_t lignes = -1;
    Lance({[](DialogPtr) { return Choisit(kItemDoigtesSupprime); },
           [](DialogPtr) { return Choisit(kItemDoigtesSupprime); },
           [&](DialogPtr) {
               lignes = (int16_t)GetNbAccordsGuitare(liste);
               return Choisit(2);
           }});
    // From the last row each deletion leaves the row above current.
    EditeDiagrammesAccords(&liste, 0, 2, false, nullptr, true);
    EXPECT_EQ(lignes, 1) << "two chords were deleted while the editor was open";
    EXPECT_GE(gAlertes, 3) << "two deletions and the Cancel question were asked";
    EXPECT_EQ(Octets(liste), avant) << "Cancel gives the list back as it came";

    Lance({[](DialogPtr) { return Choisit(kItemDoigtesSupprime); }, [](DialogPtr) { return Choisit(1); }});
    EditeDiagrammesAccords(&liste, 0, 0, false, nullptr, true);
    EXPECT_EQ(GetNbAccordsGuitare(liste), 2) << "OK keeps the deletion";
}

// Settings > Chord Dictionary…: Cancel after deletions leaves
// "accguit.dat" as it was; OK writes the edited dictionary.
TEST_F(EditeurDoigtes_, TheDictionaryFileChangesOnlyOnOK)
{
    Trois();
    *GetDictionnaireAccords() = liste;
    liste = nullptr;
    const std::string dossier = std::string(GetDossierReglages()) + "accords/";
    mkdir(dossier.c_str(), 0700);
    PushPath("accords");
    ASSERT_EQ(FixeDossierReglages(), noErr);
    ASSERT_EQ(EcritFichierAccords("accguit.dat", *GetDictionnaireAccords()), 1);
    PopPath("accords");
    const std::string fichier = std::string(GetDossierReglages()) + "accguit.dat";
    const std::vector<unsigned char> avant = ReadFileBytes(fichier);
    ASSERT_FALSE(avant.empty());

    Lance({[](DialogPtr) { return Choisit(kItemDoigtesSupprime); },
           [](DialogPtr) { return Choisit(kItemDoigtesSupprime); }, [](DialogPtr) { return Choisit(2); }});
    EditeDictionnaireAccords();
    EXPECT_EQ(ReadFileBytes(fichier), avant) << "Cancel leaves the file alone";
    EXPECT_EQ(gAlertes, 2) << "one deletion (the first row leaves none current) and the Cancel question";
    EXPECT_EQ(GetNbAccordsGuitare(*GetDictionnaireAccords()), 3);

    Lance({[](DialogPtr) { return Choisit(kItemDoigtesSupprime); }, [](DialogPtr) { return Choisit(1); }});
    EditeDictionnaireAccords();
    Handle relu = LitFichierAccords(fichier.c_str());
    EXPECT_EQ(GetNbAccordsGuitare(relu), 2) << "OK writes the dictionary";
    DisposeHandleMem(relu);
}

// On a four-string neck the last two mark fields are hidden; the fields
// show the chord's marks string by string.
TEST_F(EditeurDoigtes_, AShortNeckHidesTheMarksOfStringsItLacks)
{
    AjouteManche(7001, {67, 64, 60, 55});
    AccordGuitare a = Accord(7001, 0, "C", 0);
    memcpy(a.stringMarks, "0X  ", 4);
    a.fingerCount = 1;
    a.fingers[0] = {2, 2, 3};
    a.id = CalculeIdAccordGuitare(&a);
    ASSERT_GE(AjouteAccordGuitareSiAbsent(&liste, &a), 0);
    std::vector<bool> visibles;
    std::string marques;
    Lance({[&](DialogPtr d) {
        for (int16_t k = 0; k < 6; k++) {
            visibles.push_back(EstItemVisible(d, (int16_t)(kItemDoigtesMarques + k)));
            char t[256] = "";
            GetTexteItem(d, (int16_t)(kItemDoigtesMarques + k), t);
            marques += t[0] ? t : "_";
        }
        return Choisit(2);
    }});
    int32_t manche = -1;
    EditeDiagrammesAccords(&liste, 0, 0, false, &manche, true);
    EXPECT_EQ(manche, 7001) << "the neck is the current chord's";
    EXPECT_EQ(visibles, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(marques.substr(0, 4), "0X__");
}

// The caption under the fretboard names the chord the strings sound, in
// no key: a new Gm7 fingered by the search reads "Gm7" (within C major
// the strings would read G7), as its neighbours read their own names.
TEST_F(EditeurDoigtes_, TheCaptionNamesTheChordTheStringsSound)
{
    struct Cas {
        const char *nom;
        int8_t racine, alteration;
        int16_t tierce, septieme;
    };
    const Cas cas[] = {{"Gm7", 4, 2, -1, -1}, {"G7", 4, 2, 0, -1}, {"Cm", 0, 2, -1, kToneAbsent},
                       {"Bbm7", 6, 3, -1, -1}, {"DM7", 1, 2, 0, 0}};
    const MancheGuitare *manche = GetManche(ChercheManche(0));
    ASSERT_NE(manche, nullptr);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        AccordGuitare a = Accord(0, c.racine, c.nom, c.tierce);
        a.def.Alteration = c.alteration;
        a.def.Septieme = c.septieme;
        ASSERT_EQ(CalculeDoigteAutomatique(nullptr, &a, -1, false), 1);
        char nom[32];
        NomAccordCordes(&a, manche, nom);
        EXPECT_STREQ(nom, c.nom);
    }
}

// Asked again and again, the search never offers a fingering it offered
// since the last other action, nor one the list holds.
TEST_F(EditeurDoigtes_, RepeatedProposalsNeverRepeatAFingering)
{
    AccordGuitare a = Accord(0, 0, "C", 0);
    ASSERT_EQ(CalculeDoigteAutomatique(nullptr, &a, -1, false), 1);
    ASSERT_GE(AjouteAccordGuitareSiAbsent(&liste, &a), 0);
    Handle propositions = nullptr;
    std::set<uint32_t> vus = {a.id};
    AccordGuitare courant = a;
    int nouveaux = 0;
    for (int k = 0; k < 6; k++) {
        if (!ProposeAutreDoigte(nullptr, liste, &propositions, &courant, -1, false, true))
            break;
        EXPECT_TRUE(vus.insert(courant.id).second) << "proposal " << k << " came back";
        EXPECT_EQ(courant.def.Majeure, 0) << "the chord stays the same";
        nouveaux++;
    }
    EXPECT_GE(nouveaux, 3) << "C major has several fingerings on a guitar";
    DisposeHandleMem(propositions);
}

// Export writes only the neck's chords, reads back as a chord file, and a
// path that cannot be written fails, the old file kept, no temporary left.
TEST_F(EditeurDoigtes_, ExportWritesTheNecksChordsThroughATemporaryFile)
{
    AjouteManche(7001, {67, 64, 60, 55});
    Trois();
    const AccordGuitare autre = Accord(7001, 4, "G", 0);
    ASSERT_GE(AjouteAccordGuitareSiAbsent(&liste, &autre), 0);
    const std::string chemin = TestPath("Neck 0.chd");
    ASSERT_TRUE(ExporteAccordsManche(chemin.c_str(), liste, 0));
    Handle relu = LitFichierAccords(chemin.c_str());
    ASSERT_EQ(GetNbAccordsGuitare(relu), 3);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(GetAccordGuitare(relu, i)->def.Nom, 0);
    EXPECT_STREQ(GetAccordGuitare(relu, 0)->def.nom, "C");
    DisposeHandleMem(relu);
    struct stat s;
    EXPECT_NE(stat((chemin + ".tmp").c_str(), &s), 0);

    const std::vector<unsigned char> avant = ReadFileBytes(chemin);
    const std::string bloque = TestPath("blocked");
    mkdir(bloque.c_str(), 0500);
    EXPECT_FALSE(ExporteAccordsManche((bloque + "/x.chd").c_str(), liste, 0) && getuid() != 0);
    // Renaming onto a folder fails whoever runs the test.
    mkdir(TestPath("dir.chd").c_str(), 0700);
    mkdir(TestPath("dir.chd/sub").c_str(), 0700);
    EXPECT_FALSE(ExporteAccordsManche(TestPath("dir.chd").c_str(), liste, 0));
    EXPECT_NE(stat(TestPath("dir.chd.tmp").c_str(), &s), 0) << "the temporary file is removed";
    EXPECT_EQ(ReadFileBytes(chemin), avant);
}

namespace {

bool Proche(const RGBColor &a, const RGBColor &b)
{
    return std::abs(a.red - b.red) < 0x1000 && std::abs(a.green - b.green) < 0x1000 &&
           std::abs(a.blue - b.blue) < 0x1000;
}

} // namespace

// In colour mode a one-string finger takes the colour of the pitch it
// sounds (string A, second fret row from base fret 1: C), and a barre's
// strings that sound at its fret get an inner box of their pitch's colour
// over the barre's grey; without it the fingers keep the editor's colour.
// The tool buttons show their pictures: the eraser's pink block.
TEST_F(EditeurDoigtes_, TheFretboardPaintsPitchColoursInColourMode)
{
    AccordGuitare a = Accord(0, 0, "C", 0);
    a.fingerCount = 2;
    a.fingers[0] = {2, 1, 1};
    a.fingers[1] = {0, 3, 5};
    a.id = CalculeIdAccordGuitare(&a);
    ASSERT_GE(AjouteAccordGuitareSiAbsent(&liste, &a), 0);
    auto Lit = [&](std::vector<RGBColor> *vus) {
        return [vus](DialogPtr d) {
            if (etapes_dialogue::gTours < 5)
                return false;
            GrafPtr ancien;
            GetPort(&ancien);
            _SetPort(GetDialogPort(d));
            Rect r;
            GetRectItem(d, kItemDoigtesManche, &r);
            GeometrieManche g;
            CalculeGeometrieManche(&r, 6, false, &g);
            auto Pixel = [&](int16_t h, int16_t v) {
                RGBColor p;
                GetCPixel(h, v, &p);
                vus->push_back(p);
            };
            // The one-string finger's middle; the barre's string 3 (rows
            // counted from the top, fret row 0); the eraser's middle.
            Pixel((int16_t)(g.rect.left + 1 * g.ecart + g.ecart / 2), (int16_t)(g.rect.top + 2 * g.hauteurCase + g.hauteurCase / 2));
            Pixel((int16_t)(g.rect.left + 3 * g.ecart + g.ecart / 2), (int16_t)(g.rect.top + g.hauteurCase / 2));
            GetRectItem(d, kItemDoigtesOutilGomme, &r);
            Pixel((int16_t)((r.left + r.right) / 2), (int16_t)((r.top + r.bottom) / 2));
            _SetPort(ancien);
            return Choisit(2);
        };
    };
    const int16_t avant = Prefs.ComposantesEnCouleur;
    std::vector<RGBColor> couleur, sans;
    Prefs.ComposantesEnCouleur = 1;
    Lance({Lit(&couleur)});
    EditeDiagrammesAccords(&liste, 0, 0, false, nullptr, true);
    Prefs.ComposantesEnCouleur = 0;
    Lance({Lit(&sans)});
    EditeDiagrammesAccords(&liste, 0, 0, false, nullptr, true);
    Prefs.ComposantesEnCouleur = avant;
    ASSERT_EQ(couleur.size(), 3u);
    ASSERT_EQ(sans.size(), 3u);

    char signe;
    uint8_t blanc;
    // String 1 is the A string (45): 45 + base fret 1 + row 2 = 48, a C.
    EXPECT_TRUE(Proche(couleur[0], *GetCouleurNoteAbsolue(0, &signe, &blanc))) << "the C finger in C's colour";
    // String 3 (from the lowest, 0) is the G string (55), under the barre at
    // row 0: 56, a G#.
    EXPECT_TRUE(Proche(couleur[1], *GetCouleurNoteAbsolue(8, &signe, &blanc))) << "the barre's G# in its colour";
    RGBColor doigt;
    Index2Color(241, &doigt);
    EXPECT_TRUE(Proche(sans[0], doigt)) << "without colour mode the finger's own colour";
    EXPECT_FALSE(Proche(couleur[0], sans[0]));
    const RGBColor rose = {0xFFFF, 0x9999, 0xAAAA};
    EXPECT_TRUE(Proche(couleur[2], rose)) << "picture 625 on the eraser's button";
}

}  // namespace bre_editeur_doigtes_test
