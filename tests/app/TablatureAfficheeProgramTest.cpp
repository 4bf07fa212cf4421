// "Show as tablature" in the whole program, driven with xdotool only: a
// treble staff holding a melody (A5, then G4 C5 B4, G4 A4 B4 C5) above
// an empty one opens;
// Staves > Tablature... > "Fretted", then "Show as tablature" and OK in
// the tablature settings. The window shows the notation where it was and
// six string lines under it, clear of its band (the TAB letters too), and
// the saved score has every note at or below the highest fret used (8),
// save the A5 that only fret 17 of the top string plays.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreTablature.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TablatureProgrammeTestSupport.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tablature_affichee_program_test {

namespace {

using namespace programme;

// Dialog 210 (the family of a new tablature) and its "Fretted" button;
// dialog 1022 (the fretted settings) and its "Show as tablature" box.
enum { kLargeurFamille = 360, kHauteurFamille = 150, kLargeurReglages = 560, kHauteurReglages = 410 };
const int kFretteH = 69, kFretteV = 70, kTablatureH = 30, kTablatureV = 269;

const int8_t kMelodie[8] = {81, 67, 72, 71, 67, 69, 71, 72};

// The melody on the first of two treble staves (the second one empty).
bool EcritMelodie(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    doc->partitionCourante = partition;
    PorteeHdl portee = partition ? GetPortee(partition, 0) : nullptr;
    bool ok = portee != nullptr && GetPortee(partition, 1) != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AppliqueHauteurParDefautPortee(GetPortee(partition, 1));
        for (int8_t h : kMelodie) {
            EltPortee e;
            InitElement(&e, h, 40320);
            e.orthographe = 2;
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct NoteSauvee {
    int hauteur, corde, cas;
};

// The saved first staff: its kind and its notes with their string and fret.
bool LitNotes(const std::string &chemin, TypePortee *type, std::vector<NoteSauvee> *notes)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    PorteeHdl portee = GetPortee(doc->partitionCourante, 0);
    *type = portee ? (*portee)->type : 0;
    notes->clear();
    for (int32_t i = 0; portee && i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            notes->push_back({e.hauteur, (int8_t)GetCordeElement(&e), GetCaseElement(&e)});
    }
    LibereDocumentNatif(doc);
    return true;
}

// Dark pixels of the rectangle [x0, x1) x [y0, y1).
int Sombres(const ScreenImage &image, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < y1 && y < image.height; y++)
        for (int x = std::max(x0, 0); x < x1 && x < image.width; x++)
            n += Sombre(image.At(x, y));
    return n;
}

class TablatureAffichee : public ProgrammeSurPartition {
protected:
    // The content origin of the dialog of that size that `action` opens.
    bool Ouvre(const std::function<void()> &action, int largeur, int hauteur, int *h, int *v)
    {
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        action();
        return AttendDialogueApparu(avant, largeur, hauteur, h, v);
    }
};

} // namespace

TEST_F(TablatureAffichee, ShownAsTablatureTheStringsStandUnderTheNotationWithinTheHighestFret)
{
    ASSERT_TRUE(EcritMelodie(fichier_));
    const std::string avant = LitFichier(fichier_);
    std::vector<int> l;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &l));
    l.resize(5);
    const int interligne = (l[4] - l[0]) / 4;
    Souris(10, 600);
    Repos(0, 300);
    const ScreenImage notation = EcranFenetre(fenetre_);
    // Where the lines start: the staff's header (clef) stands there.
    int debut = 0;
    while (debut < notation.width && !Sombre(notation.At(debut, l[4])))
        debut++;
    ASSERT_LT(debut, notation.width);

    int h = 0, v = 0;
    ASSERT_TRUE(Ouvre([this] { Menu(3, 12); }, kLargeurFamille, kHauteurFamille, &h, &v))
        << "Staves > Tablature... asks for the kind of tablature";
    ASSERT_TRUE(Ouvre([&] { Clic(h + kFretteH, v + kFretteV); }, kLargeurReglages, kHauteurReglages, &h, &v))
        << "Fretted opens the tablature settings";
    Capture("TablatureAffichee-1-settings");
    Clic(h + kTablatureH, v + kTablatureV);
    Touche("Return");
    Souris(10, 600);
    std::vector<int> cordes;
    ScreenImage image;
    for (int essai = 0; essai < 50 && cordes.size() < 6; essai++, usleep(200000)) {
        image = EcranFenetre(fenetre_);
        cordes = SixLignes(image, 200, true, l[4] + interligne);
    }
    Capture("TablatureAffichee-2-tablature");
    ASSERT_EQ(cordes.size(), 6u) << "six string lines under the notation";
    EXPECT_GT(cordes[0], l[4] + 2 * interligne) << "the strings stand clear of the notation's band";
    for (int k = 0; k < 5; k++)
        EXPECT_GT(PlusLongTrait(image, l[k], true), 200) << "notation line " << k << " stays where it was";
    // The staff's header over the notation's band is what it was: the TAB
    // letters are drawn with the strings, not under the clef.
    const int bandeHaut = l[0] - 2 * interligne, bandeBas = l[4] + 2 * interligne;
    const int xHaut = debut - 2, xBas = debut + 4 * interligne;
    EXPECT_NEAR(Sombres(image, xHaut, xBas, bandeHaut, bandeBas), Sombres(notation, xHaut, xBas, bandeHaut, bandeBas),
                20);
    EXPECT_GT(Sombres(image, xHaut, xBas, cordes[0] + 2, cordes[5] - 1),
              Sombres(notation, xHaut, xBas, cordes[0] + 2, cordes[5] - 1) + 40)
        << "the TAB letters at the start of the strings";

    ASSERT_NE(Sauve(avant), avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    TypePortee type = 0;
    std::vector<NoteSauvee> notes;
    ASSERT_TRUE(LitNotes(fichier_, &type, &notes));
    EXPECT_EQ(type, (TypePortee)kPorteeTablature);
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_EQ(notes[0].corde, 0) << "A5 on the top string";
    EXPECT_EQ(notes[0].cas, 17);
    for (size_t i = 1; i < notes.size(); i++) {
        EXPECT_GE(notes[i].corde, 0) << "note " << i;
        EXPECT_LE(notes[i].cas, 8) << "note " << i << " (" << notes[i].hauteur << ") on string " << notes[i].corde;
    }
    EXPECT_EQ(notes[2].corde, 0) << "C5 at fret 8 of the top string";
    EXPECT_EQ(notes[2].cas, 8);
}

}  // namespace tablature_affichee_program_test
