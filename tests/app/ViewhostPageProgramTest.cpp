// The page the viewer writes, read by a browser host: viewhost shows a
// score, reads the embed element of a page written here for a viewer with
// settings of its own, and the viewer then gives exactly those settings
// back.
#include "ChildProcess.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInPageHTML.h"
#include "PlugInSkins.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace viewhost_page_program_test {

namespace {

using namespace programme;

TEST(ViewhostPage, APageWrittenByTheViewerGivesTheHostsViewerItsSettings)
{
    XvfbDisplay x;
    std::string home, bin;
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x, 1280, 1024, &home, &bin));
    const std::string abc = home + "/tune.abc";
    ASSERT_TRUE(EcritFichier(abc, "X:1\nT:Tune\nM:4/4\nL:1/4\nK:C\nCDEF|GABc|]\n"));

    // A viewer as a host makes it, with settings of its own.
    EtatPlugIn *etat = GetEtatPlugIn();
    PlugInCreeInstance(nullptr);
    etat->impressionInterdite = 1;
    etat->commandeRecul = 0;
    etat->hauteurTitreReglage = 26;
    etat->antialiasing = 2;
    etat->afficheNom = 1;
    etat->chantCoupe = 1;
    etat->echelleParoles = 1.6f;
    etat->couleurs[kCouleurFondTitre] = PlugInTexteEnCouleur("336699");
    etat->langue = 2;
    etat->afficheMetronome = 0;
    etat->clavierPermis = 1;
    etat->clavier.nbOctaves = 4;
    snprintf(etat->titre, sizeof etat->titre, "A \"tune\" <of> mine & more");
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "tune.abc");
    std::string lignes, attendu;
    PlugInConstruitParametres(etat, false, &lignes, &attendu);
    const std::string page = home + "/page.htm";
    ASSERT_TRUE(PlugInEcritFichierPage(page.c_str(), PlugInTextePage(etat, false, ("file://" + abc).c_str())));
    PlugInDisposeFenetre();

    const std::string script = home + "/script.txt";
    ASSERT_TRUE(EcritFichier(script, ""));
    ChildProcess p;
    ASSERT_TRUE(p.Start(bin + "/tests/hosts/viewhost", {"viewhost", abc, "700", "500", script},
                        {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "loaded", ligne, 240000)) << p.Stderr();
    EXPECT_EQ("loaded 1", ligne);
    std::ofstream(script, std::ios::app) << "params\npage " << page << "\nparams\nquit\n";
    ASSERT_TRUE(ReadLineStartingWith(p, "params", ligne, 20000)) << p.Stderr();
    const std::string avant = ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "page", ligne, 20000)) << p.Stderr();
    ASSERT_TRUE(ReadLineStartingWith(p, "params", ligne, 20000)) << p.Stderr();
    EXPECT_NE(avant, ligne) << "the page changed the viewer";
    EXPECT_EQ("params" + attendu, ligne);
    ASSERT_TRUE(ReadLineStartingWith(p, "bye", ligne, 20000)) << p.Stderr();
}

} // namespace

}  // namespace viewhost_page_program_test
