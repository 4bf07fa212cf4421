// A score with sung staves opened in the whole program, under its own X
// server, driven only by xdotool: each staff comes up with a voice whose
// octave fits its range and a language guessed from its French lyrics, as
// the saved score's singer blocks show.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
#include "ChildProcess.h"
#include "FontRegistry.h"
#include "LectureTestSupport.h"
#include "ParamVoix.h"
#include "PartitionSauveeTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace chant_prepare_program_test {

namespace {

using namespace programme;

const char *const kParoles = "le so-leil se lè-ve sur la mer et les en-fants chan-tent dans la rue";

// Two staves marked to sing and never given a voice: quarters from 72 to
// 84, then from 36 to 48, both with French lyrics.
bool EcritPartitionChantee(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    for (int s = 0; ok && s < 2; s++) {
        PorteeHdl portee = CreePortee(doc->partitionCourante, 0, 1, 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        const int8_t base = s == 0 ? 72 : 36;
        AjouteNotes(portee, {{base, (uint32_t)kTicksNoire, 0},
                             {(int8_t)(base + 4), (uint32_t)kTicksNoire, 0},
                             {(int8_t)(base + 7), (uint32_t)kTicksNoire, 0},
                             {(int8_t)(base + 12), (uint32_t)kTicksNoire, 0}});
        (*portee)->champVoix = 1;
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(portee, 1, kParoles, (int32_t)strlen(kParoles));
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct Chanteur {
    bool voix;
    int16_t octave;
    int32_t langue;
};

std::vector<Chanteur> ChanteursSauves(const std::string &chemin)
{
    std::vector<Chanteur> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const ParamVoix *voix = (*p)->reglagesVoix ? (const ParamVoix *)*(*p)->reglagesVoix : nullptr;
        v.push_back({voix != nullptr, voix ? voix->decalageOctave : (int16_t)-99, (*p)->langueChanteur});
    }
    LibereDocumentNatif(doc);
    return v;
}

class ChantPrepare : public ProgrammeSurPartition {};

} // namespace

TEST_F(ChantPrepare, SungStavesComeUpWithTheirOctaveAndTheirLanguage)
{
    ASSERT_TRUE(EcritPartitionChantee(fichier_));
    const std::vector<Chanteur> avant = ChanteursSauves(fichier_);
    ASSERT_EQ(avant.size(), 2u);
    EXPECT_FALSE(avant[0].voix) << "the score gives no voice of its own";

    std::vector<int> lignes;
    const std::string sauve = LanceEtSauveTel(10, &lignes);
    ASSERT_FALSE(sauve.empty());
    Capture("ChantPrepare-opened");
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    // The singer languages the program knows, for the reader to keep them.
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(binaire, nullptr);
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    ChargeLangues();
    ASSERT_GT(GetNbLangues(), 0);
    const std::vector<Chanteur> apres = ChanteursSauves(fichier_);
    ASSERT_EQ(apres.size(), 2u);
    const int16_t octaves[2] = {-1, +1};
    for (int s = 0; s < 2; s++) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(apres[s].voix);
        EXPECT_EQ(apres[s].octave, octaves[s]) << "the standard voice has no shift of its own";
        char iso[3] = "";
        CodeIsoDeNumeroLangue((uint16_t)apres[s].langue, iso);
        EXPECT_STREQ(iso, "fr") << apres[s].langue;
    }
}

}  // namespace chant_prepare_program_test
