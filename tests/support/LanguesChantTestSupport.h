// The singer's languages in a test: language folders written from texts in
// the test's own installation, the languages the build installs, and a
// rendering job whose voice base is a handful of named fragments.
#pragma once

#include "BreDossiers.h"
#include "CantolinLangues.h"
#include "CantolinTaches.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

// An ASCII text as a terminated UniChar string, and back (a letter past
// ASCII reads '#').
inline std::vector<UniChar> U(const char *ascii)
{
    std::vector<UniChar> u(ascii, ascii + strlen(ascii));
    u.push_back(0);
    return u;
}

inline std::string A(const UniChar *u)
{
    std::string s;
    for (; *u; u++)
        s += *u < 128 ? (char)*u : '#';
    return s;
}

// Files of one language folder: name to contents.
typedef std::map<std::string, std::string> FichiersLangue;

// The test's installation root, with its languages folder.
inline std::string RacineLanguesEssai()
{
    const std::string racine = TestPath("installation-langues/");
    for (const char *d : {"", "Cantolin", "Cantolin/Languages", "Cantolin/Data"})
        mkdir((racine + d).c_str(), 0700);
    return racine;
}

// Writes a language folder `code` of the test's installation.
inline void EcritLangueEssai(const std::string &code, const FichiersLangue &fichiers)
{
    const std::string dossier = RacineLanguesEssai() + "Cantolin/Languages/" + code + "/";
    mkdir(dossier.c_str(), 0700);
    for (const auto &f : fichiers)
        ASSERT_TRUE(WriteFileBytes(dossier + f.first, f.second.data(), f.second.size())) << f.first;
}

// Reads the languages of the test's installation.
inline void ChargeLanguesEssai()
{
    FixeDossierInstallation(RacineLanguesEssai().c_str());
    ChargeLangues();
}

// Reads the languages the build installs, as a person has them on disk.
inline void ChargeLanguesInstallees()
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(binaire, nullptr);
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    ChargeLangues();
    ASSERT_GE(GetNbLangues(), 3) << "the build installs fre-0, eng-0 and cat-0";
}

// One fragment of a test voice.
struct FragmentEssai {
    const char *id;
    int32_t type;
    float duree;
};

inline FragmentVoix FragmentParametrique(const FragmentEssai &e)
{
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    snprintf(f.ID, sizeof f.ID, "%s", e.id);
    f.TypeFrag = e.type;
    f.Duree = e.duree;
    f.tramesFormants = 1;
    f.StepLength = 256;
    return f;
}

// A job whose voice base holds these parametric fragments, in order.
struct TacheEssai {
    TacheChant tache;
    explicit TacheEssai(const std::vector<FragmentEssai> &fragments)
    {
        memset(&tache, 0, sizeof tache);
        tache.fragments.fragments = NewHandleMem(0, TELO_FOURCC('f', 'p', 'h', 'c'));
        for (const FragmentEssai &e : fragments) {
            const FragmentVoix f = FragmentParametrique(e);
            TeloAppendPtrToHandle(&f, tache.fragments.fragments, (Size)sizeof f);
        }
    }
    ~TacheEssai() { LibereListeFragments(tache.fragments.fragments); }
    TacheEssai(const TacheEssai &) = delete;
    TacheEssai &operator=(const TacheEssai &) = delete;
    TacheChant *operator->() { return &tache; }
    TacheChant *get() { return &tache; }
};
