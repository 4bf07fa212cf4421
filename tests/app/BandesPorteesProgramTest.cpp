// Clicks on the upper staff of a two-staff score reach that staff, in the
// whole program under its own X server, driven only by xdotool: a quarter
// entered in the upper staff's empty second bar is saved on the upper
// staff; with the modify tool a Shift-click on the upper staff's first
// head shows that head alone in the selection colour, and Clear takes it
// out of the upper staff and leaves the lower staff as it was: with strict
// bars (the default) the first bar keeps its length and the next bar's
// note its time, without them the next bar's note moves up. The same
// holds for two plain treble staves and for a piano score (treble and bass
// staves under a brace, bar lines through both).
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "GroupesPortees.h"
#include "LectureTestSupport.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace bandes_portees_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320, kMesure = 4 * kNoire, kLa4 = 69, kDo5 = 72, kDo3 = 48 };
// Every note of the fixture has its own velocity, so that the saved score
// tells which notes are left on which staff.
const int kHaut[4] = {31, 52, 73, 94};
const int kBas[4] = {11, 12, 13, 14};

// Two staves of four 4/4 bars, each with four quarters in its first bar,
// the rest empty: two treble staves of A4s, or a piano score whose lower
// staff takes the bass clef and C3s (the same row of its staff as the A4s
// of the upper one).
bool EcritPartition(const std::string &chemin, bool piano)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    bool ok = partition && AjouteMesuresTableCourante(partition, 4) != 0;
    if (ok) {
        (*partition)->nbMesures = 4;
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < 4; i++)
            InitSignatureMesure(&t[i].signature, 4, 4);
        RenumeroteMesures(partition);
    }
    for (int s = 0; ok && s < 2; s++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        const bool fa = piano && s == 1;
        if (fa) {
            Cle cle = {};
            InitEnteteEtatPortee(2, &cle);
            SetTonalitePortee(partition, portee, 0, &cle, 0);
        }
        AjouteNotes(portee, std::vector<ElementTest>(4, ElementTest{(int8_t)(fa ? kDo3 : kLa4), kNoire, 0}));
        for (int i = 0; i < 4; i++)
            ((EltPortee *)*(*portee)->elements)[i].velocite = (uint8_t)(s == 0 ? kHaut[i] : kBas[i]);
    }
    if (ok && piano)
        ok = NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0) == 0;
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct Note {
    int hauteur, velocite;
    uint32_t debut;
    bool operator==(const Note &n) const { return hauteur == n.hauteur && velocite == n.velocite && debut == n.debut; }
};

std::ostream &operator<<(std::ostream &o, const Note &n)
{
    return o << "{" << n.hauteur << " v" << n.velocite << " @" << n.debut << "}";
}

// The notes of a saved score, staff by staff.
std::vector<std::vector<Note>> Notes(const std::string &chemin)
{
    std::vector<std::vector<Note>> notes;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return notes;
    for (int16_t s = 0; s < (*doc->partitionCourante)->nbPortees; s++) {
        PorteeHdl p = (*doc->partitionCourante)->portees[s];
        notes.emplace_back();
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                notes.back().push_back(Note{e.hauteur, e.velocite, GetTempsElement(p, i)});
        }
    }
    LibereDocumentNatif(doc);
    return notes;
}

class DeuxPortees : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        std::vector<int> lignes;
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes));
        Souris(300, 60);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
        Souris(300, 60);
        programme::ReponseProgramme(p_, x_);
    }
    // The five lines of staff s (0 the upper) as the window shows them now.
    std::vector<int> Lignes(const ScreenImage &image, int s)
    {
        const std::vector<int> l = LignesPortee(image, 250, 600);
        if (l.size() < 10)
            return {};
        return std::vector<int>(l.begin() + 5 * s, l.begin() + 5 * s + 5);
    }
    // The centres of the four heads of staff s's first bar on the A4 row
    // (between its second and third lines from the top): the last four
    // runs of ink on that row before the first bar line, past the clef and
    // the metre.
    bool Tetes(const ScreenImage &image, int s, std::vector<int> *x, int *rangee)
    {
        const std::vector<int> l = Lignes(image, s);
        int debut, barre;
        if (l.size() != 5 || !PremiereMesure(image, l, &debut, &barre))
            return false;
        *rangee = (l[2] + l[3]) / 2;
        return QuatreDerniersTraits(image, *rangee, debut + 2, barre - 2,
                                    [](const uint8_t *p) { return Sombre(p) || EncreColoree(p); }, x);
    }
    // Which heads of staff s's first bar show in a colour, e.g. "1000".
    std::string Colorees(const ScreenImage &image, int s)
    {
        std::vector<int> x;
        int rangee = 0;
        if (!Tetes(image, s, &x, &rangee))
            return "no heads";
        std::string r;
        for (int h : x) {
            int n = 0;
            for (int v = rangee - 3; v <= rangee + 3; v++)
                for (int u = h - 5; u <= h + 5; u++)
                    n += EncreColoree(image.At(u, v));
            r += n >= 8 ? '1' : '0';
        }
        return r;
    }
    void SaisieEtShiftClic(bool piano, bool stricte = true);
    void OutilModifie()
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
        ASSERT_GE(px, 0);
        Clic(px + 15 + 32, py + 19);
    }
};

} // namespace

// `stricte`: Options > Strict Bars left on, as a person finds it; else
// turned off first (Ctrl+Shift+L).
void DeuxPortees::SaisieEtShiftClic(bool piano, bool stricte)
{
    const std::string nom = std::string(piano ? "Piano" : "DeuxPortees") + (stricte ? "" : "-free-bars");
    ASSERT_TRUE(EcritPartition(fichier_, piano));
    ASSERT_NO_FATAL_FAILURE(Lance());
    if (!stricte)
        Touche("ctrl+shift+l", 300000);
    Capture(nom + "-start");

    // A quarter C5 (the space above the upper staff's middle line) in the
    // empty second bar of the upper staff.
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> l = Lignes(image, 0);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
        const int interligne = (l[4] - l[0]) / 4;
        Clic(barre + 4 * interligne, l[2] - interligne / 2);
        Capture(nom + "-entered");
    }

    // The modify tool, then Shift-click on the upper staff's first head.
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    {
        std::vector<int> x;
        int rangee = 0;
        ASSERT_TRUE(Tetes(EcranFenetre(fenetre_), 0, &x, &rangee)) << "four heads in the upper first bar";
        Souris(x[0], rangee);
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"keydown", "shift", "click", "1", "keyup", "shift"}, 300, 20000);
        Souris(300, 60);
        programme::ReponseProgramme(p_, x_);
    }
    const ScreenImage choisie = EcranFenetre(fenetre_);
    WritePngArtifact(nom + "-shift-click", choisie.width, choisie.height, choisie.rgb);
    EXPECT_EQ(Colorees(choisie, 0), "1000") << "the clicked head is selected";
    EXPECT_EQ(Colorees(choisie, 1), "0000") << "nothing of the lower staff is selected";

    // Edit > Clear (Ctrl+Alt+X), then the score saved.
    Touche("ctrl+alt+x", 800000);
    Capture(nom + "-cleared");
    const std::string avant = LitFichier(fichier_);
    const std::string apres = Sauve(avant);
    ASSERT_NE(apres, avant) << "the edited score was saved";
    const std::vector<std::vector<Note>> notes = Notes(fichier_);
    ASSERT_EQ(notes.size(), 2u);
    // The upper staff: its last three A4s a quarter earlier, as Clear
    // closed up the gap. With strict bars the first bar keeps its length
    // (its last beat left empty), so the C5 entered at the second bar's
    // start stays there; without them the C5 comes a quarter earlier too.
    ASSERT_EQ(notes[0].size(), 4u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(notes[0][i], (Note{kLa4, kHaut[i + 1], (uint32_t)(i * kNoire)}));
    EXPECT_EQ(notes[0][3].hauteur, kDo5);
    EXPECT_EQ(notes[0][3].debut, (uint32_t)(stricte ? kMesure : kMesure - kNoire));
    // The lower staff as it was written.
    const int b = piano ? kDo3 : kLa4;
    const std::vector<Note> bas = {{b, kBas[0], 0}, {b, kBas[1], kNoire}, {b, kBas[2], 2 * kNoire},
                                   {b, kBas[3], 3 * kNoire}};
    EXPECT_EQ(notes[1], bas);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(DeuxPortees, EntryAndShiftClickOnTheUpperStaffStayOnIt) { SaisieEtShiftClic(false); }

TEST_F(DeuxPortees, EntryAndShiftClickOnTheUpperStaffOfAPianoScoreStayOnIt) { SaisieEtShiftClic(true); }

TEST_F(DeuxPortees, EntryAndShiftClickOnTheUpperStaffStayOnItWithoutStrictBars) { SaisieEtShiftClic(false, false); }

}  // namespace bandes_portees_program_test
