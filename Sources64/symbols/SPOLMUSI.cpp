// The music font: start-up lookup and check, selection, glyph drawing and
// measuring, staff music metrics and the font reports of a document read.
#include "SPOLMUSI.h"
#include "FiguresNotes.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "Appearance.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "PortText.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TypesPortees.h"
#include "WindowSettings.h"
#include "StandardFile.h"
#include "SystemServices.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

extern "C" {
}
// Registers the fonts shipped with the program and those of the settings folder, looks up the
// music font, then selects, draws and measures its glyphs. InitPoliceMusique stores the font's
// number in lirendaPrint, which the selecting, drawing and measuring code then uses.
// SelectPoliceMusique leaves a scaled size in TaillePoliceMusique, and DessineCode, through which
// the symbol functions draw, applies it again for each glyph. Glyph widths are taken with
// character transcoding switched off and the former setting put back. The font reports are
// separate: names gather in two lists, emptied by VideRapportsFontes and shown by
// AfficheRapportsFontes.
uint8_t PoliceMusiqueTrouvee;
// Normally holds a size already scaled to the current resolution, since SelectPoliceMusique scales
// before storing; scaling it again on use would enlarge the glyphs twice.
int16_t TaillePoliceMusique;
uint8_t DrapeauMetriqueMusique;
// Both lists hold names separated by commas, without a trailing comma; an empty first byte means
// nothing to report.
char ListeFontesInconnues[kTailleListeFontes];
char ListeFontesSubstituees[kTailleListeFontes];

static const char kNomPoliceMusique[] = "SLirenda";
// The move after an augmentation dot, at 72 units per inch; the note
// drawing keeps it.
int16_t EcartPointAugmentation = 6;
static Boolean sAlerteMontree; // the missing-font alert is shown once a run
// Says that the search was made, not that the font was found; PoliceMusiqueTrouvee tells that.
static Boolean sCherchee;

Boolean PoliceMusiqueCherchee(void) { return sCherchee; }

// Start-up ------------------------------------------------------------------

int32_t InstalleFontesDossier(const char *dossier, Boolean masque)
{
    if (!dossier || !*dossier)
        return 0;
    char motif[1100];
    // The folder is joined to the pattern as it is, so it must already end with "/".
    snprintf(motif, sizeof motif, "%s*.ttf", dossier);
    TeloFindFileRec fiche;
    memset(&fiche, 0, sizeof fiche);
    // Set after the memset, which would otherwise clear the record size again.
    fiche.recordSize = sizeof fiche;
    int32_t compte = 0;
    if (!TeloFindFirstFileAttributes(motif, 23, &fiche))
        return 0;
    do {
        // In this do-while, continue still evaluates the condition, so a folder is skipped and the
        // search moves on to the next entry.
        if (fiche.foundAttributes & kTeloAttrFolder)
            continue;
        const char *nom = fiche.name;
        // With masque, "Ze Corps.ttf" is registered hidden, while "Zebra.ttf" stays visible
        // because its third character is not a space.
        Boolean visible = !(masque && strlen(nom) > 3 && nom[0] == 'Z' && nom[1] == 'e' && nom[2] == ' ');
        if (TeloInstallFontFile(nom, dossier, visible) == noErr)
            compte++;
    } while (TeloFindNextFile(&fiche));
    TeloFindClose(&fiche);
    return compte;
}

void InstalleFontesLocales(void)
{
    char chemin[1100];
    if (TeloGetApplicationExePath(chemin)) {
        char *barre = strrchr(chemin, '/');
        if (barre) {
            // Overwrites the program's name in place, the bound being what is left of the buffer
            // after the slash: "/opt/app/prog" becomes "/opt/app/Fonts/".
            snprintf(barre + 1, sizeof chemin - (size_t)(barre + 1 - chemin), "Fonts/");
            InstalleFontesDossier(chemin, true);
        }
    }
    const char *reglages = GetDossierReglages();
    if (reglages) {
        snprintf(chemin, sizeof chemin, "%sFonts/", reglages);
        // Fonts of the settings folder are registered visible whatever their name, unlike those
        // beside the program.
        InstalleFontesDossier(chemin, false);
    }
}

static void AlerteMusiqueAbsente(void)
{
    if (sAlerteMontree)
        return;
    // Raised before the alert is shown, so a call arriving while it is on screen does not open a
    // second one.
    sAlerteMontree = true;
    ErreurGraveStr(kChaineMusiqueAbsente);
}

void InitPoliceMusique(void)
{
    // Set before the lookup, whose failure leaves it true: CalculeMetriquesMusiquePortee then
    // measures with font 0.
    sCherchee = true;
    int16_t id = 0;
    if (CarboniseGetIDFontFromName(kNomPoliceMusique, &id)) {
        lirendaPrint = id;
        // Stays 1 even when the width check below raises the alert; the font is then still used.
        PoliceMusiqueTrouvee = 1;
        uint8_t transcode = TeloGetTranscodeCharset();
        TeloSetFontTranscoding((uint16_t)lirendaPrint, 0);
        // The measuring changes font, size and face, so it is done in the measuring port, and the
        // port returned here is put back afterwards.
        GrafPtr avant = GetPortMesure();
        TextFont(lirendaPrint);
        TextSize(64.0f);
        TextFace(0);
        TeloSetTranscodeCharset(0);
        // Taken at size 64 with transcoding off; a width from 1 to 20 passes the check.
        int16_t largeur = CharWidth((char)221);
        TeloSetTranscodeCharset(transcode);
        // A font of that name whose quadruple whole head is that wide, or
        // that has no such glyph in the music block, is a text font.
        if (largeur > 20 || largeur <= 0)
            AlerteMusiqueAbsente();
        _SetPort(avant);
        TeloSetFontTranscoding((uint16_t)lirendaPrint, 0);
        return;
    }
    PoliceMusiqueTrouvee = 0;
    // From here on EstPoliceMusique(0) is true, and each selection of the music font selects font
    // 0.
    lirendaPrint = 0;
    AlerteMusiqueAbsente();
    // Font 0 is then the system font: its transcoding stays as it is.
}

// Selection -----------------------------------------------------------------

Boolean EstPoliceMusique(int16_t police) { return police == lirendaPrint; }

void TextFontMusique(void) { TextFont(lirendaPrint); }

void SetPoliceMusiqueTaille(int32_t police, float taille)
{
    // The pseudo number 63574 is above the int16_t range, so it has to be compared as int32_t
    // before the cast; any other number is taken as a real font.
    TextFont((int16_t)(police == kPseudoPoliceMusique ? lirendaPrint : police));
    FTextSize(taille);
}

void FixePoliceMusique(int16_t taille)
{
    // TaillePoliceMusique is left alone, so this size serves measuring and direct text drawing;
    // the next DessineSymboleMusique goes back to the remembered size.
    TextFont(lirendaPrint);
    TextSize((float)EchelleResolution(taille));
    TextFace(0);
}

void SelectPoliceMusique(PorteeHdl portee, int16_t taille)
{
    (void)portee;
    // The scaled size is remembered as well as applied, because DessineCode reselects it before
    // each glyph.
    TaillePoliceMusique = (int16_t)EchelleResolution(taille);
    TextFont(lirendaPrint);
    TextSize((float)TaillePoliceMusique);
    TextFace(0);
}

// The cast drops the fraction before scaling: 10.9 selects the same size as 10.
void FixePoliceMusiqueFloat(float taille) { FixePoliceMusique((int16_t)taille); }

int16_t GetTaillePoliceMusique(void) { return TaillePoliceMusique; }

int16_t SetTaillePoliceMusique(int16_t taille)
{
    // The former size is returned so that a caller can put it back. The port itself is not
    // touched; the new size takes effect at the next glyph drawn or at
    // SelectPoliceMusiqueMemorisee.
    int16_t avant = TaillePoliceMusique;
    TaillePoliceMusique = taille;
    return avant;
}

int16_t SelectPoliceMusiqueMemorisee(void)
{
    // Font and size are set again but not the face, which stays as the port has it. The result is
    // the constant -1.
    TextFont(lirendaPrint);
    TextSize((float)TaillePoliceMusique);
    return -1;
}

void SetDrapeauMetriqueMusique(uint8_t drapeau) { DrapeauMetriqueMusique = drapeau; }

uint8_t GetDrapeauMetriqueMusique(void) { return DrapeauMetriqueMusique; }

// Drawing -------------------------------------------------------------------

static void DessineCode(uint8_t code, int16_t angle)
{
    // Font and size are set for each glyph, so text drawn in between with another font does not
    // disturb the next symbol; the port is left on the music font.
    TextFont(lirendaPrint);
    TextSize((float)TaillePoliceMusique);
    if (IsUnicodeApplication()) {
        // Code 228 (0xE4) is drawn as U+F0E4. The angle counts only on this path; the byte path
        // below draws upright.
        char octets[8];
        int32_t n = UnicodeCharToUTF(0xF000 | code, octets);
        UTFDrawText(qd.thePort, octets, 0, n, angle);
        return;
    }
    // The glyph byte itself, never transcoded; the switch is put back as
    // it was.
    uint8_t transcode = TeloGetTranscodeCharset();
    TeloSetTranscodeCharset(0);
    DrawChar(code);
    TeloSetTranscodeCharset(transcode);
}

void DessineSymboleMusique(uint8_t code) { DessineCode(code, 0); }

void DessineSymboleMusiqueAngle(uint8_t code, int16_t angle) { DessineCode(code, angle); }

void DessineChaineMusique(const char *codes)
{
    if (!codes)
        return;
    for (const char *c = codes; *c; c++)
        DessineCode((uint8_t)*c, 0);
}

void DessineCaractereAngle(uint16_t caractere, int16_t angle)
{
    // An upright character, or any character outside Unicode mode, goes to DrawChar as its low
    // byte in the port's current font; the music font is not selected here.
    if (IsUnicodeApplication() && angle != 0) {
        char octets[8];
        int32_t n = UnicodeCharToUTF(caractere, octets);
        UTFDrawText(qd.thePort, octets, 0, n, angle);
        return;
    }
    DrawChar((int16_t)(caractere & 0xFF));
}

void DessineTexteHalo(const char *texte)
{
    if (!texte)
        return;
    // The cap keeps the length within int16_t; a longer text is cut at 32767 bytes.
    int16_t longueur = (int16_t)strnlen(texte, 32767);
    RGBColor couleur;
    GetForeColor(&couleur);
    Point pen;
    GetPen(&pen);
    ForeColor(kTeloBlackColor);
    // Draws the text in black at the 24 offsets around the pen, up to two pixels each way. The
    // centre is left for the last pass, which has to come after them or the black copies would
    // cover it.
    for (int16_t dy = -2; dy <= 2; dy++)
        for (int16_t dx = -2; dx <= 2; dx++) {
            if (dx == 0 && dy == 0)
                continue;
            _MoveTo((int16_t)(pen.h + dx), (int16_t)(pen.v + dy));
            _DrawText(texte, 0, longueur);
        }
    // Gives the last pass its colour and also hands the caller's colour back.
    RGBForeColor(&couleur);
    // Back to the starting point, so that the pen ends one text width further on, as after a
    // single drawing.
    _MoveTo(pen.h, pen.v);
    _DrawText(texte, 0, longueur);
}

void DessineCrochetsEmpiles(int32_t duree)
{
    // DessineDureeSymboles comes here for values below 2520: 1260 gets five glyphs and 630 gets
    // six.
    int16_t fois = duree < 1260 ? 6 : 5;
    for (int16_t i = 0; i < fois; i++) {
        DessineSymboleMusique(228);
        // Each glyph starts from where the last one left the pen, shifted left and up by scaled
        // amounts, which builds the stack.
        Move((int16_t)EchelleResolution(-5), (int16_t)EchelleResolution(-6));
    }
}

static uint8_t GlypheNolet(int16_t code)
{
    switch (code) {
    case 2: return 170;
    case 3: return 163;
    case 4: return 162;
    case 5: return 176;
    case 6: return 164;
    case 7: return 166;
    case 8: return 165;
    case 9: return 187;
    default: return 126;
    }
}

// A power of two has a single bit set, so clearing the lowest one leaves nothing: 8 & 7 is 0, but
// 6 & 5 is 4. Zero is refused first, as it would pass the bit test.
static Boolean PuissanceDeDeux(uint32_t v) { return v && !(v & (v - 1)); }

void DessineDureeSymboles(int16_t x, int16_t y, int32_t duree, float hauteur)
{
    // The symbols sit one scaled unit below the y given.
    _MoveTo(x, (int16_t)(y + EchelleResolution(1)));
    int32_t reste = duree;
    do {
        // The value and its dots: plain values are 1260 ticks times a
        // power of two, a dotted one three halves of a plain one.
        uint32_t couvert = DecomposeDuree((uint32_t)(reste > 0 ? reste : 1));
        // A duration matching neither pattern keeps its whole value and no dot; its glyph then
        // comes from the thresholds below.
        uint32_t valeur = couvert;
        int16_t points = 0;
        if (!(couvert % 1260 == 0 && PuissanceDeDeux(couvert / 1260)) && (couvert * 2) % 3 == 0 &&
            (couvert * 2 / 3) % 1260 == 0 && PuissanceDeDeux(couvert * 2 / 3 / 1260)) {
            // For 30240, 30240 / 1260 = 24 is no power of two, but two thirds of it, 20160, is 16
            // times 1260: the glyph for 20160 is drawn with one dot.
            valeur = couvert * 2 / 3;
            points = 1;
        }
        int16_t nolet = 0; // tuplet values are not offered by the decomposition
        if (nolet > 1) {
            Point p;
            GetPen(&p);
            Move(0, (int16_t)-EchelleResolution(20));
            DessineSymboleMusique(GlypheNolet(nolet));
            _MoveTo(p.h, p.v);
        }
        // Each limit is met by 1260 times a power of two, 322560 being 256 times 1260. The tests
        // run from the longest down, so a value between two steps takes the glyph of the shorter
        // one.
        if (valeur > 322559) {
            // The glyph is raised by half of hauteur and the pen lowered again after it. Both
            // moves truncate the half in the same way, so they cancel exactly.
            Move(0, (int16_t)(-(int32_t)(hauteur / 2)));
            DessineSymboleMusique(208);
            Move(0, (int16_t)(int32_t)(hauteur / 2));
        } else if (valeur > 161279)
            DessineSymboleMusique(183);
        else if (valeur > 80639)
            DessineSymboleMusique(238);
        else if (valeur > 40319)
            DessineSymboleMusique(206);
        else if (valeur > 20159)
            DessineSymboleMusique(228);
        else if (valeur > 10079)
            DessineSymboleMusique(197);
        else if (valeur >= 5040)
            DessineSymboleMusique(168);
        else if (valeur >= 2520)
            DessineSymboleMusique(244);
        else
            DessineCrochetsEmpiles((int32_t)valeur);
        for (int16_t i = 0; i < points; i++) {
            DessineSymboleMusique(46);
            // Scaled first and divided by 6 after: where scaling leaves 6 unchanged, the pen moves
            // one unit.
            Move((int16_t)(EchelleResolution(EcartPointAugmentation) / 6), 0);
        }
        // With nothing covered the remainder would never shrink and the loop would not end.
        if (couvert == 0)
            break;
        // What is left goes round again as a further symbol; a remainder of 630 or less is not
        // drawn. The first round runs whatever the duration, zero or less being decomposed as 1.
        reste -= (int32_t)couvert;
    } while (reste > 630);
    // The port is left on the standard font at size 0, not on what the caller had selected.
    TextSize(0.0f);
    TextFont(GetPoliceStandard(0));
}

// Measuring -----------------------------------------------------------------

int16_t LargeurSymboleMusique(uint8_t code)
{
    // Measures in the font and size the port has at that moment; the caller must have selected the
    // music font.
    uint8_t transcode = TeloGetTranscodeCharset();
    TeloSetTranscodeCharset(0);
    int16_t w = CharWidth((char)code);
    TeloSetTranscodeCharset(transcode);
    return w;
}

struct LargeurChiffreMusique {
    uint8_t glyphe;
    int16_t suivi;   // 1/2040 of the text size, another glyph follows
    int16_t dernier; // the glyph ends the string
};
// The row with glyph 0 ends the search in LargeurChiffresMusique and has to stay last.
static const LargeurChiffreMusique kLargeursChiffres[] = {
    {'0', 277, 264}, {'1', 192, 183}, {'2', 274, 249}, {'3', 266, 237}, {'4', 252, 240}, {'5', 230, 220},
    {'6', 273, 244}, {'7', 261, 250}, {'8', 296, 239}, {'9', 330, 246}, {'+', 229, 219}, {0, 0, 0}};

int32_t LargeurChiffresMusique(const char *codes)
{
    if (!codes)
        return 0;
    float s = (float)(int32_t)CarboniseGetTextSizePortCourant();
    float w = 0.0f;
    for (const char *c = codes; *c; c++) {
        const LargeurChiffreMusique *l = kLargeursChiffres;
        while (l->glyphe && l->glyphe != (uint8_t)*c)
            l++;
        // The last glyph has its own width. "10" at size 40 gives 192 * 40 / 2040 = 3.76 plus 264
        // * 40 / 2040 = 5.18, or 8.94, returned as 9. The sum stays a float until the end, so
        // rounding errors do not add up glyph by glyph.
        if (l->glyphe)
            w += (float)(c[1] ? l->suivi : l->dernier) * s * (1.0f / 2040.0f);
        else
            w += (float)LargeurSymboleMusique((uint8_t)*c);
    }
    return (int32_t)(w + (w < 0 ? -0.49999997f : 0.49999997f));
}

int32_t LargeurChaineMusique(const char *codes)
{
    int32_t w = 0;
    // A null string measures 0, like an empty one.
    for (const char *c = codes; c && *c; c++)
        w += LargeurSymboleMusique((uint8_t)*c);
    return w;
}

int32_t LargeurTexteMusique(const char *texte, int16_t taille)
{
    if (!texte || !*texte)
        return 0;
    GrafPtr avant = GetPortMesure();
    TextFont(lirendaPrint);
    // The size is used as given, without EchelleResolution, and neither the caller's port nor
    // TaillePoliceMusique changes.
    TextSize((float)taille);
    TextFace(0);
    const int32_t w = LargeurChaineMusique(texte);
    _SetPort(avant);
    return w;
}

void CalculeMetriquesMusiquePortee(PorteeHdl portee)
{
    if (!portee)
        return;
    int16_t S = (int16_t)(*portee)->taillePortee;
    GrafPtr avant = nullptr;
    if (sCherchee) {
        avant = GetPortMesure();
        TextFont(lirendaPrint);
        // The reference glyph is measured at ten times the staff size, scaled, and the factor
        // below applies to that large width.
        TextSize((float)EchelleResolution(10 * S));
        TextFace(0);
        uint8_t transcode = TeloGetTranscodeCharset();
        TeloSetTranscodeCharset(0);
        float reference = FCharWidth((char)207) * 0.08588235f;
        TeloSetTranscodeCharset(transcode);
        TextSize((float)S);
        (*portee)->largeurReferenceMusique = reference;
    }
    // Taken after the font calls, so that no bare pointer into the handle's block is held across
    // them.
    Portee *p = *portee;
    double R = GetResolution();
    if (p->type == kPorteeGregorienne) {
        // 648 is 9 * 72 and 864 is 12 * 72: the spacing is a ninth or a twelfth of the staff size,
        // in pixels at R per inch. An ordinary staff of size 24 at 144 per inch gets 144 * 24 /
        // 864 = 4, and 24 / 12 = 2 unscaled.
        p->interligneFenetre = (float)(R * S * (1.0 / 648.0));
        p->interligneNonEchelle = (float)(S / 9.0);
    } else {
        p->interligneFenetre = (float)(R * S * (1.0 / 864.0));
        p->interligneNonEchelle = (float)(S / 12.0);
    }
    // The screen head width goes with the screen line spacing: a page
    // recorded at the printer's resolution would otherwise put its stems
    // where a head of the window's size ends, inside the head.
    if (p->interligneLayout > 0)
        p->largeurTeteFenetre = p->largeurTete * p->interligneFenetre / p->interligneLayout;
    // The port was changed only under this same condition; otherwise avant is null.
    if (sCherchee)
        _SetPort(avant);
}

// Font reports --------------------------------------------------------------

void VideRapportsFontes(void)
{
    ListeFontesInconnues[0] = 0;
    ListeFontesSubstituees[0] = 0;
}

void AjouteFonteRapport(const char *nom, int16_t liste)
{
    if (!nom || !*nom)
        return;
    char *l = liste ? ListeFontesSubstituees : ListeFontesInconnues;
    size_t n = strlen(nom);
    // Compares whole entries, length first, so "Arial" is still added when only "Arial Black" is
    // listed; case is ignored.
    for (const char *e = l; *e;) {
        const char *fin = strchr(e, ',');
        size_t len = fin ? (size_t)(fin - e) : strlen(e);
        if (len == n && strncasecmp(e, nom, n) == 0)
            return;
        if (!fin)
            break;
        e = fin + 1;
    }
    size_t longueur = strlen(l);
    // At most 252 characters of names, a comma and the ending zero stay within the 256 bytes. A
    // name that does not fit is dropped whole, though a shorter one may still enter later.
    if (longueur + n > 252)
        return;
    if (longueur)
        strcat(l, ",");
    strcat(l, nom);
}

void NoteFonteRapport(const char *nom, int16_t liste)
{
    // The preference is checked here; AjouteFonteRapport itself adds without asking.
    if (liste == 0 ? Prefs.previentFonteInconnue : Prefs.previentFonteSubstitues)
        AjouteFonteRapport(nom, liste);
}

void NoteCharsetsPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->nomCharset[0])
            continue;
        char entree[64];
        // The name is cut to 31 characters, so the entry with its quotes and prefix fits the
        // buffer.
        snprintf(entree, sizeof entree, "'Charset %.31s'", (*portee)->nomCharset);
        if (Prefs.previentFonteInconnue)
            AjouteFonteRapport(entree, 0);
        (*portee)->nomCharset[0] = 0;
    }
}

// Strings 484 and 561 take the document name, then the list.
static void MontreRapport(int16_t chaine, const char *nomDocument, const char *liste)
{
    const char *format = GetChaineApp(chaine);
    // Only a format with exactly two %s (and no other conversion) is used
    // as one; any other text is shown as it stands, followed by the list.
    int32_t conversions = 0;
    Boolean sur = true;
    for (const char *c = format; *c; c++) {
        if (*c != '%')
            continue;
        // Both characters of "%%" are passed over, otherwise the second would be read as the start
        // of a conversion. "100%% %s: %s" thus counts two, while "%5s" or a lone "%" at the end
        // rules the format out.
        if (c[1] == '%') {
            c++;
            continue;
        }
        if (c[1] == 's')
            conversions++;
        else
            sur = false;
    }
    if (sur && conversions == 2) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        Message(nullptr, true, format, nomDocument ? nomDocument : "", liste);
#pragma GCC diagnostic pop
    } else {
        // The text is passed as an argument here, so a "%" inside it is not interpreted; the
        // document name is left out.
        Message(nullptr, true, "%s %s", format, liste);
    }
}

void AfficheRapportsFontes(const char *nomDocument)
{
    // The lists are not emptied after being shown; VideRapportsFontes has to run before the next
    // document is read.
    if (Prefs.previentFonteInconnue && ListeFontesInconnues[0])
        MontreRapport(kChaineFontesInconnues, nomDocument, ListeFontesInconnues);
    if (Prefs.previentFonteSubstitues && ListeFontesSubstituees[0])
        MontreRapport(kChaineFontesSubstituees, nomDocument, ListeFontesSubstituees);
}
