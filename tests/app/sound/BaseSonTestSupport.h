// Small sound bases built in code for the sound-base tests: resource files
// written through the Resource Manager, 'Dgig' templates reduced to the
// fields the scan reads, and an installation folder of our own.
#pragma once

#include "BaseSon.h"
#include "Memory.h"
#include "Paths.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct RessourceFixture {
    ResType type;
    int16_t id;
    std::string nom;
    std::vector<uint8_t> octets;
};

inline std::vector<uint8_t> TexteC(const std::string &s)
{
    std::vector<uint8_t> o(s.begin(), s.end());
    o.push_back(0);
    return o;
}

// A 4700-byte template: sample source, velocity split, velocity mode and
// layer count at offsets 0, 16, 74 and 90, big-endian.
inline std::vector<uint8_t> TemplateDgig(int16_t source = -1, uint8_t mode = 0, int16_t couches = 1)
{
    std::vector<uint8_t> t(4700, 0);
    t[0] = (uint8_t)(source >> 8);
    t[1] = (uint8_t)source;
    t[74] = mode;
    t[90] = (uint8_t)(couches >> 8);
    t[91] = (uint8_t)couches;
    return t;
}

inline RessourceFixture Son(int32_t numero, const std::string &nom = "")
{
    return {TELO_FOURCC('D', 'g', 'i', 'g'), (int16_t)(uint16_t)numero, nom, TemplateDgig()};
}

inline RessourceFixture Kit(int16_t set, const std::string &nom)
{
    return {TELO_FOURCC('D', 's', 'e', 't'), set, nom, TexteC(nom)};
}

inline RessourceFixture Version(const std::string &v) { return {TELO_FOURCC('S', 'T', 'R', 'c'), 1000, "", TexteC(v)}; }

inline bool EcritFichierRessources(const std::string &chemin, const std::vector<RessourceFixture> &ressources)
{
    remove(chemin.c_str());
    CreateResFile(chemin.c_str());
    int16_t ref = OpenResFile(chemin.c_str());
    if (ref <= 0)
        return false;
    int16_t avant = CurResFile();
    UseResFile(ref);
    for (const RessourceFixture &r : ressources) {
        Handle h = NewHandleMem((Size)r.octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
        if (!r.octets.empty())
            memcpy(*h, r.octets.data(), r.octets.size());
        AddResource(h, r.type, r.id, r.nom.c_str());
    }
    UpdateResFile(ref);
    bool ok = ResError() == noErr;
    CloseResFile(ref);
    UseResFile(avant);
    return ok;
}

inline std::string DossierFixtures() { return std::string(TestRootDir()) + "/install/"; }
inline std::string DossierUtilisateurFixtures() { return std::string(getenv("HOME")) + "/"; }

// A folder base "<nom>.sdb" in the installation's REDedor/ folder: its main
// file with the version, "Sons.rsr" with the pitched sounds and "Kits.rsl"
// with the kits and percussion sounds.
inline bool CreeBaseFixture(const std::string &nom, const std::string &version,
                            const std::vector<RessourceFixture> &sons, const std::vector<RessourceFixture> &kits = {})
{
    std::string dossier = DossierFixtures() + "REDedor/" + nom + ".sdb/";
    std::string cmd = dossier;
    for (size_t i = 1; i < cmd.size(); i++)
        if (cmd[i] == '/') {
            cmd[i] = 0;
            mkdir(cmd.c_str(), 0700);
            cmd[i] = '/';
        }
    return EcritFichierRessources(DossierFixtures() + "REDedor/GMParams.rsr", {Version(version)}) &&
           EcritFichierRessources(dossier + nom + ".rsr", {Version(version)}) &&
           EcritFichierRessources(dossier + "Sons.rsr", sons) && EcritFichierRessources(dossier + "Kits.rsl", kits);
}

// The process's scratch folder current, and the system files found in the
// build's Wtelo/ without a search of the machine.
inline bool UseScratchFolders()
{
    std::string sys = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo";
    setenv("WTELO", sys.c_str(), 1);
    return chdir(TestPath("").c_str()) == 0;
}

// Scratch folders, the installation in the test's own tree, the user's
// sound-base folder found or created.
inline void PrepareDossiersBase()
{
    UseScratchFolders();
    std::string racine = DossierFixtures();
    mkdir(racine.c_str(), 0700);
    mkdir((racine + "REDedor").c_str(), 0700);
    FixeDossierInstallation(racine.c_str());
    InitCheminDigitUser();
}

inline std::string CheminUtilisateurBase() { return std::string(getenv("HOME")); }
