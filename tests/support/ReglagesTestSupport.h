// Files of the settings folder and whole files, for the tests that start
// the program and read what it leaves behind.
#pragma once

#include "BreFiles.h"
#include "TestSupport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

inline std::string Reglage(const std::string &nom)
{
    const char *dossier = GetDossierReglages();
    return std::string(dossier ? dossier : "") + nom;
}

inline std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void Ecrit(const std::string &chemin, const std::string &octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << octets;
}
