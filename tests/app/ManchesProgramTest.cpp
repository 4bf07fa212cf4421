// A user neck in the whole program, under its own X server with a window
// manager: a five-string neck file in the user's Necks folder shows in the
// neck pop-up of Staves > Staff Display..., a tablature staff given it
// takes its five strings, the saved score carries the neck once, and once
// the neck file is gone the reopened score still has it: saved again, it
// embeds it again.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTablature.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionVideTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace manches_program_test {

namespace {

using namespace programme;

// The staff display dialog's content and its neck button (item 22); the
// pop-up's rows are 16 pixels apart and open with the current neck under
// the pointer.
enum { kLargeurAffichage = 470, kHauteurAffichage = 308 };
const int kMancheH = 237, kMancheV = 252, kRangeePopup = 16;

const char kCinqCordes[] = "{\n\tID 600\n\tName \"Five\"\n"
                           "\t{\n\t\tPch 62\n\t\tNb 15\n\t}\n\t{\n\t\tPch 57\n\t\tNb 15\n\t}\n"
                           "\t{\n\t\tPch 53\n\t\tNb 15\n\t}\n\t{\n\t\tPch 48\n\t\tNb 15\n\t}\n"
                           "\t{\n\t\tPch 43\n\t\tNb 15\n\t}\n}\n";

// The neck's reference block with its definition: id 600, embedded, and
// the name.
const std::string kBlocCinq("\x00\x00\x02\x58\x01\x04" "Five", 10);

int Compte(const std::string &texte, const std::string &motif)
{
    int n = 0;
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1))
        n++;
    return n;
}

class ManchesProgramme : public ProgrammeSurPartition {
protected:
    // Starts the program on a.zel and waits until its window shows and the
    // program rests.
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(LanceAuRepos());
    }
    // Staves > Staff Display... on the score's one staff; the dialog's
    // content origin.
    bool OuvreAffichage(int *h, int *v)
    {
        Touche("ctrl+a");
        return OuvreBoite([&] { Menu(3, 6); }, kLargeurAffichage, kHauteurAffichage, h, v);
    }
    // Runs `ouvre` and waits until a dialog covers part of the window.
    bool OuvreDialogue(const std::function<void()> &ouvre)
    {
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        ouvre();
        for (int k = 0; k < 80; k++, usleep(150000)) {
            ScreenImage i;
            if (!CaptureWindow(fenetre_, i) || i.width != avant.width || i.height != avant.height)
                continue;
            int n = 0;
            for (int y = 0; y < i.height; y++)
                for (int x = 0; x < i.width; x++)
                    n += memcmp(i.At(x, y), avant.At(x, y), 3) != 0 ? 1 : 0;
            if (n > 20000) {
                Repos(0, 100);
                return true;
            }
        }
        return false;
    }
    // Runs `ouvre` and finds the content origin of the dialog it opens: its
    // bottom edge is the lowest row where a run of changed pixels as wide
    // as the dialog lies.
    bool OuvreBoite(const std::function<void()> &ouvre, int largeur, int hauteur, int *h, int *v)
    {
        ScreenImage avant, apres;
        if (!CaptureWindow(fenetre_, avant) || !OuvreDialogue(ouvre) || !CaptureWindow(fenetre_, apres))
            return false;
        for (int y = std::min(avant.height, apres.height) - 1; y >= 0; y--) {
            int g = 0, d = 0;
            for (int x = 0, debut = -1; x <= std::min(avant.width, apres.width); x++) {
                const bool change =
                    x < std::min(avant.width, apres.width) && memcmp(avant.At(x, y), apres.At(x, y), 3) != 0;
                if (change && debut < 0)
                    debut = x;
                if (!change && debut >= 0) {
                    if (x - debut > d - g) {
                        g = debut;
                        d = x;
                    }
                    debut = -1;
                }
            }
            const int bord = (d - g - largeur) / 2;
            if (d - g < largeur || bord > 20)
                continue;
            *h = g + bord;
            *v = y + 1 - bord - hauteur;
            return true;
        }
        return false;
    }
    // Ctrl+S, then the file's bytes once they changed (a minute at most).
    std::string Sauve(const std::string &avant)
    {
        Touche("ctrl+s");
        std::string apres;
        for (int essai = 0; essai < 300; essai++, usleep(200000)) {
            apres = LitFichier(fichier_);
            if (!apres.empty() && apres != avant)
                break;
        }
        return apres;
    }
};

} // namespace

TEST_F(ManchesProgramme, AUserNeckPickedForATablatureStaysWithTheScore)
{
    char dossier[1024];
    ASSERT_TRUE(GetCheminDossier(kDosNecks, dossier, sizeof dossier));
    const std::string neck = std::string(dossier) + "Five.nck";
    ASSERT_TRUE(EcritFichier(neck, kCinqCordes)) << neck;
    ASSERT_TRUE(EcritPartitionTablatureGuitare(fichier_));
    const std::string avant = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());
    Capture("Manches-0-started");

    // The neck button, then the row above the current neck: user necks
    // come first.
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreAffichage(&h, &v));
    Capture("Manches-1-staff-display");
    Clic(h + kMancheH, v + kMancheV);
    Capture("Manches-2-neck-pop-up");
    Clic(h + kMancheH, v + kMancheV - kRangeePopup);
    // The new neck's chords are made meanwhile.
    Repos(0, 500, 60000);
    Capture("Manches-3-five-chosen");
    Touche("Return");
    const std::string sauve = Sauve(avant);
    ASSERT_NE(sauve, avant) << "saved";
    EXPECT_EQ(Compte(sauve, kBlocCinq), 1) << "the neck is embedded once";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    {
        SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(doc, nullptr);
        PorteeHdl portee = GetPortee(doc->partitionCourante, 0);
        ASSERT_NE(portee, nullptr);
        EXPECT_EQ((*portee)->identifiantManche, 600);
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((*t)->nbCordes, 5) << "five tablature lines";
        EXPECT_EQ((*t)->cordes[4].hauteur, 43);
        LibereDocumentNatif(doc);
    }

    // Without the neck file the score still knows the neck: OK in the
    // dialog and a save embed it again.
    ASSERT_EQ(remove(neck.c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_TRUE(OuvreAffichage(&h, &v));
    Capture("Manches-4-reopened");
    Touche("Return");
    const std::string resauve = Sauve(sauve);
    ASSERT_NE(resauve, sauve) << "saved again";
    EXPECT_EQ(Compte(resauve, kBlocCinq), 1) << "the neck came with the score";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace manches_program_test
