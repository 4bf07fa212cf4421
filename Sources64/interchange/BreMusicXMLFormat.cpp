// Text formatting attributes of the MusicXML import.
#include "BreMusicXMLFormat.h"

#include "BreXMLArbre.h"
#include "CompatAccessors.h"

#include <stdio.h>
#include <string.h>

namespace {

// The comparison is exact and case counts. A null or unknown value gives `autre`, so
// LitFormatTexteMusicXML can pass the result for "justify" as the fallback for "halign": justify
// "center" with no halign gives 1 for both.
int16_t Alignement(const char *v, int16_t autre)
{
    if (!v)
        return autre;
    if (strcmp(v, "left") == 0)
        return 0;
    if (strcmp(v, "center") == 0)
        return 1;
    if (strcmp(v, "right") == 0)
        return -1;
    return autre;
}

int Hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The names are tried in the order of the list and the first one the font registry knows wins. The
// two generic names and an empty name end the search at once. With an unregistered first name,
// "Foo,sans-serif" gives 13. A list that runs out gives the serif font.
int16_t PoliceDeListe(const char *liste)
{
    const char *p = liste;
    for (;;) {
        const char *virgule = strchr(p, ',');
        const size_t n = virgule ? (size_t)(virgule - p) : strlen(p);
        char nom[256];
        // A name longer than the buffer is cut to 255 bytes, leaving room for the closing zero.
        const size_t m = n < sizeof nom - 1 ? n : sizeof nom - 1;
        memcpy(nom, p, m);
        nom[m] = 0;
        if (nom[0] == 0 || strcmp(nom, "serif") == 0)
            return kPoliceSerifMusicXML;
        if (strcmp(nom, "sans-serif") == 0)
            return kPoliceSansSerifMusicXML;
        int16_t id = 0;
        if (CarboniseGetIDFontFromName(nom, &id))
            return id;
        if (!virgule)
            return kPoliceSerifMusicXML;
        p = virgule + 1;
    }
}

} // namespace

Boolean LitCouleurTexteMusicXML(const char *texte, RGBColor *couleur)
{
    if (!texte || !couleur)
        return false;
    const size_t n = strlen(texte);
    if (n != 6 && n != 8)
        return false;
    // Every digit is checked before anything is written, so a bad text leaves the colour untouched
    // and Hexa cannot return -1 below.
    for (size_t i = 0; i < n; i++)
        if (Hexa(texte[i]) < 0)
            return false;
    const char *p = texte + (n == 8 ? 2 : 0);
    uint16_t c[3];
    // The factor 257 spreads a byte over the full 16 bits: FF gives 255 * 257 = 65535, 80 gives
    // 32896, and 00 stays 0.
    for (int i = 0; i < 3; i++)
        c[i] = (uint16_t)((Hexa(p[2 * i]) * 16 + Hexa(p[2 * i + 1])) * 257);
    couleur->red = c[0];
    couleur->green = c[1];
    couleur->blue = c[2];
    return true;
}

Boolean LitCouleurHexaMusicXML(const char *texte, RGBColor *couleur)
{
    return texte && texte[0] == '#' && LitCouleurTexteMusicXML(texte + 1, couleur);
}

// Each output pointer may be null and is then skipped. `defaut` may be null too; the constants of
// the header then stand in for it.
void LitFormatTexteMusicXML(XMLNode *element, const StyleTexteMusicXML *defaut, int16_t *justification,
                            int16_t *alignementH, int16_t *alignementV, int16_t *police, int16_t *taille,
                            int16_t *face, RGBColor *couleur, float *rotation)
{
    // A null element reads every attribute as absent.
    const char *justify = XMLGetAttribute(element, "justify");
    const int16_t j = Alignement(justify, 0);
    if (justification)
        *justification = j;
    if (alignementH)
        *alignementH = Alignement(XMLGetAttribute(element, "halign"), j);
    if (alignementV) {
        // An absent valign counts as top, while a value that is present but not recognised counts
        // as bottom (2).
        const char *v = XMLGetAttribute(element, "valign");
        *alignementV = !v ? 0 : strcmp(v, "top") == 0 ? 0 : strcmp(v, "middle") == 0 ? 1
                                : strcmp(v, "baseline") == 0 ? 3 : 2;
    }
    if (police) {
        const char *famille = XMLGetAttribute(element, "font-family");
        *police = famille ? PoliceDeListe(famille) : defaut ? defaut->police : (int16_t)kPoliceSerifMusicXML;
    }
    if (face) {
        int16_t f = kFaceBaseMusicXML;
        const char *style = XMLGetAttribute(element, "font-style");
        // An attribute that is present decides alone, so font-style "normal" removes an italic set
        // by the default style. The weight below follows the same rule.
        if (style ? strcmp(style, "italic") == 0 : defaut && (defaut->face & kFaceItaliqueMusicXML))
            f |= kFaceItaliqueMusicXML;
        const char *poids = XMLGetAttribute(element, "font-weight");
        if (poids ? strcmp(poids, "bold") == 0 : defaut && (defaut->face & kFaceGrasMusicXML))
            f |= kFaceGrasMusicXML;
        *face = f;
    }
    if (taille) {
        const char *t = XMLGetAttribute(element, "font-size");
        short valeur = 0;
        // A size that starts with a digit is read as a whole number, so "12.5" gives 12. A named
        // size such as "large" gives 9.
        if (!t)
            *taille = defaut ? defaut->taille : (int16_t)kTailleDefautMusicXML;
        else if (t[0] >= '0' && t[0] <= '9' && sscanf(t, "%hd", &valeur) == 1)
            *taille = valeur;
        else
            *taille = kTailleNommeeMusicXML;
    }
    if (couleur) {
        const char *c = XMLGetAttribute(element, "color");
        if (c && c[0] == '#')
            LitCouleurTexteMusicXML(c + 1, couleur);
    }
    if (rotation) {
        // A value at or above the threshold stands for an absent attribute and means no rotation.
        // A negative angle gains one turn: -90 becomes 270.
        float r = XMLGetAttributeFloat(element, "rotation");
        if (r >= kXMLSeuilAbsentFloat)
            r = 0;
        *rotation = r < 0 ? r + 360 : r;
    }
}
