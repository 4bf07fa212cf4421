// The tests' web server (tests/support/webstub.py) on a free loopback port:
// started with a script of answers, which the test may rewrite at any time,
// and a journal of the requests it received. Header only.
#pragma once

#include "ChildProcess.h"

#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace webstub {

// One request as the server saw it.
struct Requete {
    std::string methode, cible, cookie, corps;
};

inline std::string DeHex(const std::string &hex)
{
    std::string s;
    if (hex == "-")
        return s;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        s += (char)strtol(hex.substr(i, 2).c_str(), nullptr, 16);
    return s;
}

// A JSON string literal of an ASCII text (bytes past ASCII reach the
// server as characters; send them with "hex").
inline std::string Json(const std::string &texte)
{
    std::string s = "\"";
    for (unsigned char c : texte) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += (char)c;
        } else if (c < 32 || c >= 127) {
            char u[8];
            snprintf(u, sizeof u, "\\u%04x", c);
            s += u;
        } else {
            s += (char)c;
        }
    }
    return s + "\"";
}

struct WebStub {
    ChildProcess p;
    std::string hote, journal, script;
    int port = 0;

    // `regles`: the JSON list of the script (see webstub.py).
    bool Demarre(const std::string &regles = "[]")
    {
        const char *tmp = getenv("TMPDIR");
        const std::string d = std::string(tmp ? tmp : "/tmp") + "/webstub-" + std::to_string(getpid());
        journal = d + "-journal.txt";
        script = d + "-script.json";
        Script(regles);
        std::ofstream(journal).close();
        const char *source = getenv("BREVANO_SOURCE_DIR");
        const std::string programme = std::string(source ? source : ".") + "/tests/support/webstub.py";
        if (!p.Start("python3", {"python3", "-u", programme, journal, script}))
            return false;
        std::string ligne;
        if (!ReadLineStartingWith(p, "webstub port ", ligne, 15000))
            return false;
        port = atoi(ligne.c_str() + 13);
        hote = "127.0.0.1:" + std::to_string(port);
        return port > 0;
    }
    void Script(const std::string &regles) { std::ofstream(script) << regles; }
    std::vector<Requete> Journal() const
    {
        std::vector<Requete> r;
        std::ifstream in(journal);
        std::string ligne;
        while (std::getline(in, ligne)) {
            std::istringstream mots(ligne);
            Requete q;
            std::string taille, cookie, corps;
            if (mots >> q.methode >> q.cible >> taille >> cookie >> corps) {
                q.cookie = DeHex(cookie);
                q.corps = DeHex(corps);
                r.push_back(q);
            }
        }
        return r;
    }
    void Arrete()
    {
        p.Signal(SIGTERM);
        p.Wait(5000);
    }
};

} // namespace webstub
