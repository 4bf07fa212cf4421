// MusicXML lyric syllables as the lyrics lines store them. See
// BreMusicXMLParoles.h.
#include "BreMusicXMLParoles.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

Boolean Blanc(unsigned char c) { return c == ' ' || c == '-' || c == '_' || c == '^' || c == '=' || c == 0xCA; }

} // namespace

void ConvertitSyllabeMusicXML(const char *texte, const char *syllabic, Boolean finLigne, Boolean finParagraphe,
                              char *sortie)
{
    std::string s;
    Boolean vide = true;
    for (const char *p = texte ? texte : ""; *p; p++) {
        const unsigned char c = (unsigned char)*p;
        // A UTF-8 non-breaking space counts as blank too.
        if (!(Blanc(c) || (c == 0xC2 && (unsigned char)p[1] == 0xA0) || (c == 0xA0 && p > texte && (unsigned char)p[-1] == 0xC2)))
            vide = false;
        s += (c == ' ' || c == '_') ? '^' : c == '-' ? '=' : (char)c;
    }
    if (syllabic && strcmp(syllabic, "begin") == 0)
        s += '-';
    else if (syllabic && strcmp(syllabic, "middle") == 0)
        s = vide ? std::string("-") : s + '-';
    if (finLigne)
        s += '\r';
    if (finParagraphe)
        s += "\r\r";
    snprintf(sortie, kTailleSyllabeMusicXML, "%s", s.c_str());
}
