// HTML text conversions (see the header).
#include "BreHTMLTexte.h"

#include "EncodedStrings.h"
#include "HtmlText.h"
#include "Memory.h"
#include "Paths.h"
#include "SingleByteText.h"
#include "TextConversion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const size_t kNomEntiteMax = 32;

uint8_t CaractereUnicode(long valeur)
{
    // Zero, negative values and code points above the 16-bit range, such as 0x1F600, have no Mac
    // Roman byte and give "?".
    if (valeur <= 0 || valeur > 0xFFFF)
        return '?';
    // For example 233 (e acute) becomes 142. The result is checked as well, since a character
    // unknown to Mac Roman has no byte to return.
    const int32_t c = UnicodeCharToMacRoman((int32_t)valeur);
    return c <= 0 || c > 255 ? (uint8_t)'?' : (uint8_t)c;
}

// The HTML names of the Mac Roman bytes that have one (see
// TexteMacRomanVersHTML); other bytes above 127 go out in UTF-8.
const char *EntiteMacRoman(uint8_t c)
{
    // The strings are constants that nobody frees. A null answer is no error: 129 or 231, for
    // instance, then takes the UTF-8 way in TexteMacRomanVersHTML.
    switch (c) {
    case 34: return "&quot;";
    case 38: return "&amp;";
    case 39: return "&apos;";
    case 60: return "&lt;";
    case 62: return "&gt;";
    case 128: return "&Auml;";
    case 130: return "&Ccedil;";
    case 131: return "&Eacute;";
    case 132: return "&Ntilde;";
    case 133: return "&Ouml;";
    case 134: return "&Uuml;";
    case 135: return "&aacute;";
    case 136: return "&agrave;";
    case 137: return "&acirc;";
    case 138: return "&auml;";
    case 139: return "&atilde;";
    case 141: return "&ccedil;";
    case 142: return "&eacute;";
    case 143: return "&egrave;";
    case 144: return "&ecirc;";
    case 145: return "&euml;";
    case 146: return "&iacute;";
    case 147: return "&igrave;";
    case 148: return "&icirc;";
    case 149: return "&iuml;";
    case 150: return "&ntilde;";
    case 151: return "&oacute;";
    case 152: return "&ograve;";
    case 153: return "&ocirc;";
    case 154: return "&ouml;";
    case 155: return "&otilde;";
    case 156: return "&uacute;";
    case 157: return "&ugrave;";
    case 158: return "&ucirc;";
    case 159: return "&uuml;";
    case 161: return "&deg;";
    case 163: return "&pound;";
    case 164: return "&sect;";
    case 167: return "&szlig;";
    case 168: return "&reg;";
    case 169: return "&copy;";
    case 181: return "&micro;";
    case 203: return "&Agrave;";
    case 204: return "&Atilde;";
    case 205: return "&Otilde;";
    case 216: return "&yuml;";
    case 233: return "&Egrave;";
    default: return nullptr;
    }
}

} // namespace

uint8_t CaractereEntiteHTML(const char *nom)
{
    if (!nom || !*nom)
        return '?';
    const size_t n = strlen(nom);
    // Names too long for the table's field are not looked up, so strncmp over the field's width
    // compares whole names. Case counts: "Eacute" and "eacute" are two characters. An entry whose
    // unit is 0 ends the table.
    if (n < sizeof HTML2UnicodeTab[0].name)
        for (const TeloHtmlEntity *e = HTML2UnicodeTab; e->unit; e++)
            if (strncmp(e->name, nom, sizeof e->name) == 0)
                return CaractereUnicode(e->unit);
    if (nom[0] != '#')
        return '?';
    const bool hexa = nom[1] == 'x' || nom[1] == 'X';
    const char *chiffres = nom + (hexa ? 2 : 1);
    // Only digits pass, so strtol never meets a sign, a space or a trailing letter: "#-5" and
    // "#12a" give "?". The limit of six digits, leading zeros included, keeps the value well
    // within a long.
    if (!*chiffres || strspn(chiffres, hexa ? "0123456789abcdefABCDEF" : "0123456789") != strlen(chiffres) ||
        strlen(chiffres) > 6)
        return '?';
    // "#233" and "#xE9" both reach 233 and so byte 142.
    return CaractereUnicode(strtol(chiffres, nullptr, hexa ? 16 : 10));
}

Handle LitTexteHTML(const char *chemin, const char *mot)
{
    FILE *f = chemin ? OuvreFichier(chemin, "rb") : nullptr;
    if (!f)
        return nullptr;
    std::string texte;
    // Counts open "<" signs, so text is kept only at depth 0 and a "<" inside a tag needs its own
    // ">".
    int16_t profondeur = 0;
    int c = fgetc(f);
    while (c != EOF) {
        if (c == '<') {
            profondeur++;
        } else if (c == '>') {
            profondeur--;
        } else if (profondeur != 0) {
            // inside a tag, or after a stray '>'
        } else if (c == '&') {
            char nom[kNomEntiteMax + 1];
            size_t n = 0;
            c = fgetc(f);
            while (c != EOF && c != ';' && n < kNomEntiteMax) {
                nom[n++] = (char)c;
                c = fgetc(f);
            }
            nom[n] = 0;
            texte += (char)CaractereEntiteHTML(nom);
            // The name stopped at 32 characters or at the end of the file. Going round without
            // reading lets the loop examine the byte in hand, so a "<" there still opens a tag.
            if (c != ';')
                continue; // that byte is not part of the entity
        } else if (c == '\n' || c == '\r') {
            texte += ' ';
        } else {
            texte += (char)c;
        }
        c = fgetc(f);
    }
    // The error state has to be read before fclose; a read error discards the text gathered so
    // far.
    const bool lu = !ferror(f);
    fclose(f);
    if (!lu || (mot && texte.find(mot) == std::string::npos))
        return nullptr;
    Handle h = NewHandleMem((Size)texte.size() + 1, TELO_FOURCC('t', 'u', 't', 'o'));
    if (h)
        memcpy(*h, texte.c_str(), texte.size() + 1);
    return h;
}

char *TexteHTMLVersMacRoman(const char *html, char *destination, size_t taille)
{
    if (!destination || taille == 0)
        return destination;
    // Ended at once, so an empty source or a failed conversion leaves an empty string.
    destination[0] = 0;
    if (!html || !*html)
        return destination;
    int32_t longueur = 0;
    char *converti = (char *)ChangeTextEncoding(html, 0, (int32_t)strlen(html), kTeloCharsetHTML | kTeloLineEndKeep,
                                                kTeloCharsetMacRoman | kTeloLineEndKeep, &longueur);
    if (!converti)
        return destination;
    // A negative length counts as 0 and one byte is kept for the terminator: 25 converted bytes
    // into a destination of 10 give 9 and the zero.
    const size_t n = std::min((size_t)std::max<int32_t>(longueur, 0), taille - 1);
    memcpy(destination, converti, n);
    destination[n] = 0;
    DisposeEncodedStr(converti);
    return destination;
}

Ptr TexteMacRomanVersHTML(const char *texte, Boolean espacesEnPourcent20, Boolean retoursEnBR)
{
    std::string html;
    for (const char *p = texte ? texte : ""; *p; p++) {
        const uint8_t c = (uint8_t)*p;
        const char *entite = EntiteMacRoman(c);
        // Tested before the general cases: without retoursEnBR a carriage return falls through to
        // the plain ASCII branch and goes out as itself.
        if (c == 13 && retoursEnBR) {
            html += "<BR>";
        } else if (c == 32 && espacesEnPourcent20) {
            html += "%20";
        } else if (entite) {
            html += entite;
        } else if (c >= 210 && c <= 213) {
            html += '"';
        } else if (c < 128) {
            html += (char)c;
        } else {
            // Converted in place as a string of one character; 8 bytes are enough, as a Mac Roman
            // character takes at most 3 in UTF-8.
            char un[2] = {(char)c, 0};
            char utf[8];
            memcpy(utf, un, 2);
            MacRomanToUTF(utf);
            html += utf;
        }
    }
    const size_t entree = texte ? strlen(texte) : 0;
    // The longest replacement has 8 characters, so ten times the input covers it: 300 characters
    // give 3000 bytes, 10 give the minimum of 2048.
    const size_t taille = std::max({entree * 10, (size_t)2048, html.size() + 1});
    Ptr p = NewPtrMemClear((Size)taille, TELO_FOURCC('c', 'v', 't', 'h'));
    if (p)
        memcpy(p, html.c_str(), html.size() + 1);
    return p;
}
