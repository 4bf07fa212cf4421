// Text style, staff text item, page-setup text frame and colour codings of
// the native score format, over the current file. Every block that stores a
// style goes through ReadFontStyle/WriteFontStyle. Readers work on a scratch
// copy and give the caller's record the result only when the data held it
// (DonneesEpuisees() tells the caller); a style's font travels as its number
// and its name, and the name picks the font on this system. Main thread only.
#pragma once

#include "BreStyleTexte.h"
#include "SENTETES.h"

struct TextePortee;

// The style record: font number, font name, face, size, colour (and the
// extra word of the newest versions). Always 1.
int32_t ReadFontStyle(StyleTexte *style);
int32_t WriteFontStyle(const StyleTexte *style);
// The font to use for a stored font number and, from the versions that
// store it, the stored name (null before them). Fonts that every system has
// keep their number; the others are found by name, and a substituted or
// missing font is noted for the report after loading.
int16_t ResoutPoliceStockee(int16_t numero, const char *nom);
// A fixed text field of `taille` bytes, which may fill it without a
// terminator, as a native string (at most 512 bytes of it).
void WriteChaineChamp(const char *champ, size_t taille);
// A font stored as its number and its name: the font to use, or `actuelle`
// when the data end.
int16_t ReadPoliceNommee(int16_t actuelle);
// The name of a font as a native string ("" for a font this system does not
// know).
void WriteNomPolice(int16_t police);

// A staff text item. Returns its text as a new block (NewEncodedStr, freed
// with DisposeEncodedStr by the caller after it stored a copy), or null when
// the data ended (the item is then unchanged) or no memory could be had for
// the text (the item's fields are read and the whole item is consumed).
char *ReadTextePortee(TextePortee *item);
int32_t WriteTextePortee(const TextePortee *item);

// The text frame of a page setup: a header or footer block. The frame
// stores the three texts and their styles, the alternate and
// not-on-first-page switches (a byte each), both rules (two bits of one
// byte) and the vertical, left and right margins (u16 each). The on byte
// travels in the page setup's own flag byte: reading keeps it.
int32_t LitCadreTexte(EnteteBasDePage *cadre);
int32_t EcritCadreTexte(const EnteteBasDePage *cadre);

// Colours: an RGBColor as three u16 (red, green, blue); a colour choice as
// a number of the standard colour table (one u8, 0 = not in use, the colour
// then kept; written as the nearest entry, so older forms keep only an
// approximation) or in full (the in-use byte, then the RGBColor).
int32_t ReadRGB(RGBColor *rgb);
int32_t WriteRGB(const RGBColor *rgb);
int32_t ReadCouleurIndex(CouleurChoix *couleur);
int32_t WriteCouleurIndex(const CouleurChoix *couleur);
int32_t ReadCouleurRGB(CouleurChoix *couleur);
int32_t WriteCouleurRGB(const CouleurChoix *couleur);

// Set while a document model is loaded (by the model loader).
void SetChargementModele(Boolean chargement);
Boolean GetChargementModele(void);
