// The customised resource set: identities outside it, start-up detection
// of "light*.rsr" files answered through the alert hook, and the
// translations and names a light file gives.
#include "Light.h"

#include "BreAlertes.h"
#include "Memory.h"
#include "Preferences.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace light_test {

namespace {

// Writes small light files byte by byte, loads them through the start-up search and checks the
// translations, file names and options they give. Mots and Chaines lay out the resource data,
// Octets puts it in a handle, and EcritFichierLight adds it to a file. Repond stands in for the
// user at the alert. The mode is global state, so the test that switches it on also leaves it.
Handle Octets(const std::vector<uint8_t> &o)
{
    Handle h = NewHandle((Size)o.size());
    memcpy(*h, o.data(), o.size());
    return h;
}

// Words are stored high byte first, as resource data expects: 300 becomes the bytes 1 and 44.
std::vector<uint8_t> Mots(std::initializer_list<int> mots)
{
    std::vector<uint8_t> o;
    for (int m : mots) {
        o.push_back((uint8_t)(m >> 8));
        o.push_back((uint8_t)m);
    }
    return o;
}

// Layout of a 'STR#' resource: a count word, then each string behind one length byte, so a text
// may hold at most 255 bytes.
std::vector<uint8_t> Chaines(std::initializer_list<const char *> textes)
{
    std::vector<uint8_t> o = Mots({(int)textes.size()});
    for (const char *t : textes) {
        o.push_back((uint8_t)strlen(t));
        o.insert(o.end(), t, t + strlen(t));
    }
    return o;
}

// A light file in the installation's resource folder.
void EcritFichierLight(const std::string &dossier, const char *nom, const char *liste)
{
    const std::string chemin = dossier + "Rsrc/" + nom;
    CreateResFile(chemin.c_str());
    const int16_t f = OpenResFile(chemin.c_str());
    ASSERT_GT(f, 0);
    // AddResource writes to the current file, so the new file must be selected first. It also
    // takes over the handle, which is why none is disposed of here.
    UseResFile(f);
    // The first word is the count, then come the logical items by position: position 1 gives item
    // 5, 2 gives 1 and 3 gives 7.
    AddResource(Octets(Mots({3, 5, 1, 7})), TELO_FOURCC('L', 'm', 'e', 'n'), 130, "");
    AddResource(Octets(Mots({1})), TELO_FOURCC('B', 'o', 'o', 'l'), 1002, "");
    AddResource(Octets(Mots({1})), TELO_FOURCC('B', 'o', 'o', 'l'), 1004, "");
    AddResource(Octets(Chaines({"Light.pal", liste, "LIGHT.CFG"})), TELO_FOURCC('S', 'T', 'R', '#'), 30000, "");
    UpdateResFile(f);
    CloseResFile(f);
}

// The hook receives no context of its own, so the alerts seen and the answer to give are kept in
// globals.
std::vector<int16_t> gAlertes;
int16_t gReponse = 1;
int16_t Repond(int16_t, int16_t id, const char *)
{
    gAlertes.push_back(id);
    return gReponse;
}

} // namespace

TEST(Light, OutsideTheModeEveryTranslationIsTheIdentity)
{
    EXPECT_EQ(GetModeLight(), 0);
    for (int16_t v : {-1, 0, 1, 5, 300}) {
        EXPECT_EQ(GetItemLogiqueLight(130, v), v);
        EXPECT_EQ(GetPositionItemLight(130, v), v);
        EXPECT_EQ(GetIdRessourceLight(v), v);
        EXPECT_EQ(GetIdTongLight(v), v);
        EXPECT_EQ(FiltreOptionLight(v), v);
    }
    int16_t menu = 0, item = 0;
    // The menu is in the high word and the item in the low word, as in a MenuSelect result.
    GetItemLogiqueMenu((130 << 16) | 4, &menu, &item);
    EXPECT_EQ(menu, 130);
    EXPECT_EQ(item, 4);
    EXPECT_EQ(GetOptionAideLight(), 0);
    char nom[256];
    GetNomFichierPalettes(nom);
    EXPECT_STREQ(nom, "Palettes.cfg");
    GetNomFichierPreferences(nom);
    EXPECT_STREQ(nom, "GENERAL.CFG");
}

TEST(Light, TheFirstAcceptedFileSwitchesTheModeOn)
{
    const std::string dossier = TestPath("install/");
    mkdir(dossier.c_str(), 0700);
    mkdir((dossier + "Rsrc").c_str(), 0700);
    FixeDossierInstallation(dossier.c_str());
    EcritFichierLight(dossier, "lightA.rsr", "Alpha");
    EcritFichierLight(dossier, "lightB.rsr", "Beta");
    SetProcReponseAlerte(Repond);
    gReponse = 3; // refused: the search goes on, and no file stays open
    ChargeRessourcesLight();
    EXPECT_EQ(GetModeLight(), 0);
    // Two alerts, one per file: a refusal moves on to the next file.
    EXPECT_EQ(gAlertes, (std::vector<int16_t>{kAlerteLight + 1, kAlerteLight + 1}));
    gAlertes.clear();
    gReponse = 1;
    ChargeRessourcesLight();
    // The hook is removed before the assertion, which may leave the test early.
    SetProcReponseAlerte(nullptr);
    ASSERT_EQ(GetModeLight(), 1);
    EXPECT_EQ(gAlertes.size(), 1u) << "the first accepted file ends the search";

    EXPECT_EQ(GetItemLogiqueLight(130, 1), 5);
    EXPECT_EQ(GetItemLogiqueLight(130, 3), 7);
    EXPECT_EQ(GetPositionItemLight(130, 7), 3);
    // Item 2 exists in the full menu but not in the map 5, 1, 7, so it has no position.
    EXPECT_EQ(GetPositionItemLight(130, 2), -1) << "not in the map";
    EXPECT_EQ(GetPositionItemLight(131, 2), 2) << "a menu without a map";
    EXPECT_EQ(GetIdRessourceLight(5), 1005);
    EXPECT_EQ(FiltreOptionLight(7), 0);
    int16_t menu = 0, item = 0;
    GetItemLogiqueMenu((130 << 16) | 2, &menu, &item);
    EXPECT_EQ(item, 1);
    char nom[256];
    GetNomFichierPalettes(nom);
    EXPECT_STREQ(nom, "Light.pal");
    GetNomFichierPreferences(nom);
    EXPECT_STREQ(nom, "LIGHT.CFG");
    // Both preferences start opposite to the expected result, so each check proves that the call
    // changed them.
    Prefs.CantolinActivate = 0;
    Prefs.RaccourcisEtendus = 1;
    AppliqueOptionsLight();
    EXPECT_EQ(Prefs.CantolinActivate, 1);
    EXPECT_EQ(Prefs.RaccourcisEtendus, 0);
    EXPECT_EQ(GetOptionAideLight(), 0);
    EXPECT_EQ(Prefs.IsLigneAide, 1) << "without 'Bool' 1000 the help line is on";
    QuitteModeLight();
    // The same query gave -1 under the map; getting 2 back shows that the identity has returned.
    EXPECT_EQ(GetPositionItemLight(130, 2), 2);
}

}  // namespace light_test
