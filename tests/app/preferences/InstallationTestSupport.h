// An installation of our own for the folder, resource-file and language
// kit tests: a root in TMPDIR with "Wtelo/" and "Fonts/" (so that it is the
// application folder's root) and the required folders, the application's
// resource files and language kits written through the Resource Manager.
#pragma once

#include "BreDossiers.h"
#include "Resources.h"
#include "ResourceFileFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace installation {

struct Ressource {
    ResType type;
    int16_t id;
    std::vector<unsigned char> octets;
};

inline std::vector<unsigned char> Mot(int v) { return {(unsigned char)(v >> 8), (unsigned char)v}; }

// A 'STR#' of these strings (bytes as they are stored).
inline std::vector<unsigned char> ListeSTR(const std::vector<std::string> &chaines)
{
    std::vector<unsigned char> b = Mot((int)chaines.size());
    for (const std::string &s : chaines) {
        b.push_back((unsigned char)s.size());
        b.insert(b.end(), s.begin(), s.end());
    }
    return b;
}

// 'vers' 1 with this short version text.
inline std::vector<unsigned char> Vers(const std::string &court)
{
    std::vector<unsigned char> b = {1, 0, 0, 0, 0, 0, (unsigned char)court.size()};
    b.insert(b.end(), court.begin(), court.end());
    b.push_back(0);
    return b;
}

inline Ressource Rver(int version) { return {TELO_FOURCC('R', 'v', 'e', 'r'), 128, Mot(version)}; }
inline Ressource Texte(const std::string &texte)
{
    return {TELO_FOURCC('S', 'T', 'R', ' '), 128, ListeSTR({texte})};
}

inline void EcritRessources(const std::string &chemin, const std::vector<Ressource> &ressources)
{
    CreateResFile(chemin.c_str());
    const int16_t ref = OpenResFile(chemin.c_str());
    ASSERT_GT(ref, 0) << chemin;
    UseResFile(ref);
    for (const Ressource &r : ressources)
        ASSERT_TRUE(AddTestResource(r.type, r.id, r.octets)) << chemin;
    UpdateResFile(ref);
    CloseResFile(ref);
}

inline void Dossier(const std::string &chemin) { mkdir(chemin.c_str(), 0700); }

// The root, ending with "/": Wtelo/, Fonts/ and every required folder but
// those named in `sans`.
inline std::string Racine(const std::vector<std::string> &sans = {})
{
    const std::string r = TestPath("inst/");
    Dossier(r);
    for (const char *d : {"Wtelo", "Fonts", "Data", "Rsrc", "REDedor", "Models", "Staves"}) {
        bool omis = false;
        for (const std::string &s : sans)
            omis = omis || s == d;
        if (!omis)
            Dossier(r + d);
    }
    return r;
}

// A language kit's three files in R/Rsrc: main, strings and third, each
// carrying `version`; the string file holds 'vers' 1 "1.0" and the lists.
inline void Kit(const std::string &r, const std::string &nom, int version,
                const std::vector<Ressource> &chaines = {}, bool tiers = true)
{
    EcritRessources(r + "Rsrc/" + nom + ".rsr", {Rver(version), Texte(nom)});
    std::vector<Ressource> s = {Rver(version), {TELO_FOURCC('v', 'e', 'r', 's'), 1, Vers("1.0")}};
    s.insert(s.end(), chaines.begin(), chaines.end());
    EcritRessources(r + "Rsrc/" + nom + "Strings.rsr", s);
    if (tiers)
        EcritRessources(r + "Rsrc/" + nom + "Extra.rsr", {Rver(version)});
}

// The application's files: Tivane (the kit list of every language n:
// "<Name>Strings.rsr", "<Name>.rsr", "<Name>Extra.rsr", the alert text),
// SonVezav with the resource version, AllUniversal and RadeRedo.
inline const char *const kNomsLangues[] = {"French",   "English",    "Italian", "German", "Spanish",
                                           "Japanese", "Portuguese", "Dutch",   "Arabic"};
inline void Application(const std::string &r, int version, bool universel = true, bool son = true)
{
    std::vector<Ressource> tivane;
    for (int n = 0; n < 9; n++) {
        const std::string nom = kNomsLangues[n];
        tivane.push_back({TELO_FOURCC('S', 'T', 'R', '#'), (int16_t)n,
                          ListeSTR({nom + "Strings.rsr", "", nom + ".rsr", "", nom + "Fx.rsr",
                                    "The " + nom + " kit is damaged.", "", nom + "Extra.rsr"})});
    }
    EcritRessources(r + "Rsrc/Tivane.rsr", tivane);
    if (son)
        EcritRessources(r + "Rsrc/SonVezav.rsr", {Rver(version)});
    if (universel)
        EcritRessources(r + "Rsrc/AllUniversal.rsr", {Texte("universal")});
    EcritRessources(r + "Rsrc/RadeRedo.rsr", {Texte("pictures")});
}

inline void EcritOctets(const std::string &chemin, const std::vector<unsigned char> &octets)
{
    std::ofstream f(chemin, std::ios::binary);
    f.write((const char *)octets.data(), (std::streamsize)octets.size());
}

inline std::vector<unsigned char> LitOctets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline bool EstDossier(const std::string &chemin)
{
    struct stat st;
    return stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Starts as the program does: the application folder R current, then the
// folder table.
inline void Demarre(const std::string &r, char *message = nullptr)
{
    UseScratchFolders();
    ASSERT_EQ(chdir(r.c_str()), 0);
    InitDossiers(message);
}

} // namespace installation
