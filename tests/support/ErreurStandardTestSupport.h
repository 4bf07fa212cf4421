// Standard error caught in a file while the capture lives: what the
// program's default report sink writes there (one "Kind: text" line a
// report) read back whole or by kind. Main thread only.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace erreur_standard_test_support {

class CaptureErreurStandard {
public:
    CaptureErreurStandard()
    {
        const char *tmp = getenv("TMPDIR");
        fichier_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/erreurs-capturees.txt";
        fflush(stderr);
        sauve_ = dup(2);
        const int fd = open(fichier_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    ~CaptureErreurStandard() { Rend(); }
    CaptureErreurStandard(const CaptureErreurStandard &) = delete;
    CaptureErreurStandard &operator=(const CaptureErreurStandard &) = delete;

    // Gives standard error back and answers all that was written.
    std::string Texte()
    {
        Rend();
        std::ifstream in(fichier_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The lines that start with one of the prefixes, whole or without it.
    std::vector<std::string> Lignes(const std::vector<std::string> &prefixes, bool sansPrefixe)
    {
        std::vector<std::string> r;
        std::istringstream in(Texte());
        std::string ligne;
        while (std::getline(in, ligne))
            for (const std::string &p : prefixes)
                if (ligne.rfind(p, 0) == 0) {
                    r.push_back(sansPrefixe ? ligne.substr(p.size()) : ligne);
                    break;
                }
        return r;
    }

private:
    void Rend()
    {
        if (sauve_ < 0)
            return;
        fflush(stderr);
        dup2(sauve_, 2);
        close(sauve_);
        sauve_ = -1;
    }
    std::string fichier_;
    int sauve_ = -1;
};

} // namespace erreur_standard_test_support
