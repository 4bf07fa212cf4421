// The desktop's opener (xdg-open) as a logging stub first on PATH: each
// call appends its argument count and then each argument, one a line, to a
// journal, and exits with the status the test chose (127: the opener could
// not run). Header only.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ouvreur {

struct Ouvreur {
    std::string bin, journal;

    void Installe(int statut = 0)
    {
        const std::string d = std::string(getenv("TMPDIR")) + "/ouvreur";
        bin = d + "/bin";
        journal = d + "/xdg-open.log";
        mkdir(d.c_str(), 0755);
        mkdir(bin.c_str(), 0755);
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << journal << "'\nexit "
                                         << statut << "\n";
        chmod((bin + "/xdg-open").c_str(), 0755);
        const char *path = getenv("PATH");
        const std::string actuel = path ? path : "/usr/bin:/bin";
        if (actuel.rfind(bin + ":", 0) != 0)
            setenv("PATH", (bin + ":" + actuel).c_str(), 1);
    }
    // The calls so far, each as its list of arguments.
    std::vector<std::vector<std::string>> Appels() const
    {
        std::vector<std::vector<std::string>> r;
        std::ifstream in(journal);
        std::string ligne;
        while (std::getline(in, ligne)) {
            std::vector<std::string> a;
            for (int n = atoi(ligne.c_str()); n > 0 && std::getline(in, ligne); n--)
                a.push_back(ligne);
            r.push_back(a);
        }
        return r;
    }
};

} // namespace ouvreur
