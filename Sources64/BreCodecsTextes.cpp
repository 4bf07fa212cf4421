// Text style and text frame codings over the current file.
#include "BreCodecsTextes.h"

#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "ColorManager.h"

#include <string.h>

// Reads and writes text styles, page text frames and colours field by field on the current file.
// Each reader consumes its fields in the order its writer emits them, so a change on one side
// needs the same change on the other. Which optional fields exist depends on VersionLecture when
// reading and on VersionEcriture when writing, compared with the thresholds below. The functions
// return 1 even after a string read fails; that failure is passed on through
// SignaleDonneesEpuisees.
enum {
    kVersionNomPolice = 0x0512,
    kVersionTailleFlottante = 0x9901,
    kVersionExtraStyle = 0x9961,
    kTailleNomPolice = 255,
    kTailleParDefaut = 12
};

int32_t ReadFontStyle(StyleTexte *style)
{
    memset(style, 0, sizeof *style);
    style->police = (int16_t)LitU16();
    if (VersionLecture >= kVersionNomPolice) {
        // The name is read only to move past it; the local buffer is dropped.
        char nom[kTailleNomPolice];
        if (!ReadString(nom, sizeof nom))
            SignaleDonneesEpuisees();
    }
    LitU8();
    style->face = (int16_t)LitU8();
    if (VersionLecture >= kVersionTailleFlottante) {
        const uint32_t bits = LitU32();
        // The four bytes are copied into the float bit for bit. 11.9 becomes 11, while 0.5 or a
        // NaN fails the range test, gives 0 and ends as kTailleParDefaut below.
        float taille;
        memcpy(&taille, &bits, sizeof taille);
        // Truncated toward zero; sizes outside the 16-bit field are not sizes.
        style->taille = (taille >= 1.0f && taille < 32768.0f) ? (int16_t)taille : 0;
    } else {
        style->taille = (int16_t)LitU16();
    }
    if (style->taille == 0)
        style->taille = kTailleParDefaut;
    style->couleur.red = (uint16_t)LitU16();
    style->couleur.green = (uint16_t)LitU16();
    style->couleur.blue = (uint16_t)LitU16();
    if (VersionLecture >= kVersionExtraStyle)
        style->extra = (uint16_t)LitU16();
    return 1;
}

int32_t WriteFontStyle(const StyleTexte *style)
{
    WriteShort((uint16_t)style->police);
    if (VersionEcriture >= kVersionNomPolice)
        WriteString("");
    WriteCar(0);
    WriteCar((uint8_t)style->face);
    if (VersionEcriture >= kVersionTailleFlottante)
        WriteFloat((float)style->taille);
    else
        WriteShort((uint16_t)style->taille);
    WriteShort(style->couleur.red);
    WriteShort(style->couleur.green);
    WriteShort(style->couleur.blue);
    if (VersionEcriture >= kVersionExtraStyle)
        WriteShort(style->extra);
    return 1;
}

int32_t LitCadreTexte(CadreTexte *cadre)
{
    for (char *texte : cadre->textes)
        if (!ReadStringTexte(texte, sizeof cadre->textes[0]))
            SignaleDonneesEpuisees();
    for (StyleTexte &style : cadre->styles)
        ReadFontStyle(&style);
    cadre->reglages[0] = (uint8_t)LitU8();
    cadre->reglages[1] = (uint8_t)LitU8();
    // Bit 0 is the first flag and bit 1 the second: a byte of 3 sets both. Higher bits are
    // dropped.
    const int32_t drapeaux = LitU8();
    cadre->drapeau1 = drapeaux & 1;
    cadre->drapeau2 = (drapeaux >> 1) & 1;
    for (uint16_t &valeur : cadre->valeurs)
        valeur = (uint16_t)LitU16();
    return 1;
}

int32_t EcritCadreTexte(const CadreTexte *cadre)
{
    for (const char *texte : cadre->textes) {
        // A text may fill its 512 bytes without a final zero, so the copy has one byte more to
        // hold the terminator.
        char copie[sizeof cadre->textes[0] + 1];
        memcpy(copie, texte, sizeof cadre->textes[0]);
        copie[sizeof cadre->textes[0]] = 0;
        WriteString(copie);
    }
    for (const StyleTexte &style : cadre->styles)
        WriteFontStyle(&style);
    WriteCar(cadre->reglages[0]);
    WriteCar(cadre->reglages[1]);
    WriteCar((cadre->drapeau1 ? 1 : 0) | (cadre->drapeau2 ? 2 : 0));
    for (uint16_t valeur : cadre->valeurs)
        WriteShort(valeur);
    return 1;
}

int32_t ReadRGB(RGBColor *couleur)
{
    couleur->red = (uint16_t)LitU16();
    couleur->green = (uint16_t)LitU16();
    couleur->blue = (uint16_t)LitU16();
    return 1;
}

int32_t WriteRGB(const RGBColor *couleur)
{
    WriteShort(couleur->red);
    WriteShort(couleur->green);
    WriteShort(couleur->blue);
    return 1;
}

int32_t ReadCouleurIndex(CouleurChoix *choix)
{
    const int32_t n = LitU8();
    // With 0 no colour is looked up, and the caller's couleur keeps what it held before.
    choix->utilise = n > 0 ? 1 : 0;
    if (n > 0)
        CvtIndexEnRGB(n, &choix->couleur);
    return 1;
}

int32_t WriteCouleurIndex(const CouleurChoix *choix)
{
    WriteCar(choix->utilise ? (uint8_t)CvtRGBEnIndexProche(&choix->couleur) : 0);
    return 1;
}

int32_t ReadCouleurRGB(CouleurChoix *choix)
{
    // The colour follows even when the choice is not in use, so the record has a fixed length of
    // seven bytes.
    choix->utilise = (uint8_t)LitU8();
    return ReadRGB(&choix->couleur);
}

int32_t WriteCouleurRGB(const CouleurChoix *choix)
{
    WriteCar(choix->utilise);
    return WriteRGB(&choix->couleur);
}
