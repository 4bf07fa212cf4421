// Provisional name translation (see TraductionProvisoire.h).
#include "TraductionProvisoire.h"

#include "BreLangue.h"

#include <cctype>
#include <cstring>
#include <string>

#define PROVISOIRE __attribute__((weak))

namespace {

bool OctetMot(unsigned char c) { return isalnum(c) || c == '@' || c == ' ' || c == '-' || c >= 0x80; }

// "{a/b}" keeps b when the text holds "{}" anywhere, else a; "{a}" keeps a
// or disappears the same way; "{}" itself always disappears.
std::string SubstitueAccolades(const std::string &t)
{
    const bool vide = t.find("{}") != std::string::npos;
    std::string r;
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '{') {
            r += t[i];
            continue;
        }
        const size_t fin = t.find('}', i);
        if (fin == std::string::npos) {
            r += t.substr(i);
            break;
        }
        const std::string groupe = t.substr(i + 1, fin - i - 1);
        const size_t barre = groupe.find('/');
        if (barre != std::string::npos)
            r += vide ? groupe.substr(barre + 1) : groupe.substr(0, barre);
        else if (vide)
            r += groupe;
        i = fin;
    }
    return r;
}

} // namespace

PROVISOIRE const char *TraduitTexte(const char *texte)
{
    static char sResultat[512];
    std::string r;
    const std::string t = texte ? texte : "";
    // Segments end at every byte that is not a word byte; the English
    // interface keeps each segment as it is, the others (without their
    // dictionaries) capitalise its first letter.
    const bool anglais = GetLangueInterface() == 1;
    bool debutSegment = true;
    for (unsigned char c : t) {
        if (!anglais && debutSegment && islower(c))
            c = (unsigned char)toupper(c);
        debutSegment = !OctetMot(c);
        r += (char)c;
    }
    r = SubstitueAccolades(r);
    std::string propre;
    for (unsigned char c : r)
        if (c >= 32)
            propre += (char)c;
    while (!propre.empty() && propre.back() == ' ')
        propre.pop_back();
    snprintf(sResultat, sizeof sResultat, "%s", propre.c_str());
    return sResultat;
}
