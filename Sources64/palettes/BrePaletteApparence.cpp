// The note appearance palette: the look of new notes, its buttons, its keys in
// the palette layout file and the copy of its choices into an element.
#include "BrePaletteApparence.h"
#include "BreDockDisposition.h"
#include "BrePaletteGregorien.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreBoutonGlyphe.h"
#include "BreClavierEtat.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreStyles.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePaletteMicrotonal.h"
#include "BrePalettes.h"
#include "BrePaletteMarques.h"
#include "BreDemandes.h"
#include "BreSouris.h"
#include "BreMenuDurees.h"
#include "ColorManager.h"
#include "BreGrilleCouleurs.h"
#include "DrawText.h"
#include "MouseKeys.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "TypesPortees.h"
#include "EventWait.h"
#include "PortText.h"
#include "Portees.h"

#include <cstdio>
#include <cstring>

namespace {

// Notehead kind and button code of items 2..19 (codes from 1000 are
// interface images).
struct Corps {
    // Kinds are 0 or more, so the value -1 held by sCorps when nothing is chosen matches no entry.
    int8_t corps;
    // Below 256 this is a character code of the music font. From 1000, the excess over 1000 is an
    // image number: 1330 is drawn as kCodeBoutonImage + 330.
    uint16_t code;
};
// The position gives the button: entry i belongs to item 2 + i, so the order must follow the
// dialog's items and not the kinds. Kind 26 is at index 1 and is therefore item 3, while kind 7
// comes last as item 19. Kinds 14 to 22 have no entry.
const Corps kCorps[18] = {
    {0, 207},  {26, 250}, {1, 209}, {2, 226},  {3, 192},  {24, 1330}, {25, 1331}, {4, 43},   {5, 208},
    {6, 159},  {8, 202},  {9, 133}, {10, 253}, {11, 153}, {12, 136},  {13, 225},  {23, 1332}, {7, 46},
};
enum {
    kAideCorps = 151,
    kAideTige = 152,
    kAideSensTete = 153,
    kAideSensTeteSilence = 243,
    kAideCouleur = 154,
    kAideEchelle = 251,
    kCouleurTrait = 205,
    kCouleurNoire = 33,
    kGrilleCouleurs = 128,
    kGrilleCourte = 129
};

// Null until EnregistrePaletteAspect has run, which is why calls to SetChoixPalette are guarded.
DescripteurPalette *sDescripteur = nullptr;
// -1 leaves a new element's notehead as it is; 0 is a real kind and is written.
int16_t sCorps = -1;
int16_t sTige = 0;
uint8_t sSensTete = 0;
int16_t sCouleur = 0;
int16_t sEchelle = 100;
uint8_t sAvertir = 1; // until alert 575 has been shown
// Tick count of the last press on the size button. 0 means that no first click is waiting, so the
// next press cannot count as a double click.
uint32_t sDernierClicEchelle = 0;

// Takes 32 bits so that a sum is limited before it is narrowed: 250 gives 200 and 5 gives 20. The
// changes made to sEchelle after start-up go through here, which also keeps the size within the
// single byte it gets in an element.
int16_t Borne(int32_t v)
{
    return (int16_t)(v < kEchelleAspectMin ? kEchelleAspectMin : v > kEchelleAspectMax ? kEchelleAspectMax : v);
}

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemAspectPremierCorps, kItemAspectEchelle, DessineItemAspect);
}

void RedessineTout(void)
{
    for (int16_t item = kItemAspectPremierCorps; item <= kItemAspectEchelle; item++)
        RedessineItem(item);
}

// Answers 0 for a kind without a button, -1 included; callers take 0 as nothing to redraw.
int16_t ItemDuCorps(int16_t corps)
{
    for (int16_t i = 0; i < 18; i++)
        if (kCorps[i].corps == corps)
            return (int16_t)(kItemAspectPremierCorps + i);
    return 0;
}

void ProcItemAspect(WindowRecord *, int16_t item) { RedessineItem(item); }

// Text at a pen position in the standard interface font.
void TexteStandard(const char *texte, float taille, int16_t face, int16_t x, int16_t y)
{
    // Font, size and face stay changed on return. DessineItemAspect puts them back once the whole
    // button is drawn.
    TextFont(GetPoliceStandard(0));
    TextSize(taille);
    TextFace(face);
    _MoveTo(x, y);
    DrawString(texte);
}

// Draws the same notehead for the three states and adds a stem line for up or down, or a question
// mark for automatic. The offsets are for 100 % and are multiplied by s.
void DessineTige(const Rect *rect, float s)
{
    const int16_t police = (int16_t)kPseudoPoliceMusique;
    const int16_t milieu = (int16_t)((rect->top + rect->bottom) / 2);
    const int16_t largeur = (int16_t)(rect->right - rect->left);
    if (sTige == 2 || sTige == 1) {
        const float w = DessineBoutonGlyphe(207, 0, *rect, police, sTige == 2 ? 0 : s,
                                            sTige == 2 ? -6 * s : -17 * s, 54 * s);
        // The left edge of the centred head, found from the width DessineBoutonGlyphe answers. The
        // upward stem stands at the head's right edge, the downward one at its left edge.
        const float gauche = rect->left + (largeur - w) / 2;
        ForeColor(kCouleurTrait);
        // Below 100 % the cast would give a pen of 0, which draws nothing, so one pixel is the
        // least.
        PenSize((int16_t)(s < 1 ? 1 : s), (int16_t)(s < 1 ? 1 : s));
        if (sTige == 2) {
            const int16_t x = (int16_t)(gauche + w - 1.7f * s);
            _MoveTo(x, (int16_t)(milieu + 8 * s));
            _LineTo(x, (int16_t)(milieu - 8 * s));
        } else {
            const int16_t x = (int16_t)(gauche + 0.5f * s);
            _MoveTo(x, (int16_t)(milieu - 2 * s));
            _LineTo(x, (int16_t)(milieu + 12 * s));
        }
        PenNormal();
    } else {
        DessineBoutonGlyphe(207, 0, *rect, police, 2 * s, -8 * s, 54 * s);
        ForeColor(kCouleurNoire);
        // TexteStandard sets the bold face for the question mark, so the face is kept here and put
        // back straight after.
        const int16_t faceAvant = qd.thePort->txFace;
        TexteStandard("?", 10 * s, 1, (int16_t)(rect->left + 5 * s), (int16_t)(rect->top + 16 * s));
        TextFace(faceAvant);
    }
    ForeColor(kCouleurNoire);
}

void DessineCouleur(const Rect *rect, float s)
{
    DessineFondDialogue(rect, 0);
    Rect r = *rect;
    InsetRect(&r, (int16_t)(2 * s), (int16_t)(2 * s));
    ForeColor(kCouleurNoire);
    _FrameRect(&r);
    // The second inset is at least one pixel, so that the colour or the grey pattern does not
    // paint over the frame just drawn.
    InsetRect(&r, (int16_t)(s < 1 ? 1 : s), (int16_t)(s < 1 ? 1 : s));
    // Index 0 means no colour and shows as the grey pattern.
    if (sCouleur > 0) {
        RGBColor c;
        CvtIndexEnRGB(sCouleur, &c);
        RGBForeColor(&c);
        PaintRect(&r);
        ForeColor(kCouleurNoire);
    } else {
        _FillRect(&r, &qd.gray);
    }
}

void DessineEchelle(const Rect *rect, float s)
{
    DessineFondDialogue(rect, 0);
    char texte[16];
    snprintf(texte, sizeof texte, "%d%%", sEchelle);
    // The font, size and face must be set before FTextWidth, because the width that centres the
    // text depends on them.
    TextFont(GetPoliceStandard(0));
    TextSize(9 * s);
    TextFace(0);
    const float w = FTextWidth(texte, 0, (int16_t)strlen(texte));
    ForeColor(kCouleurNoire);
    TexteStandard(texte, 9 * s, 0, (int16_t)((rect->left + rect->right - w) / 2), (int16_t)(rect->bottom - 12 * s));
}

// The size follows the mouse while the button is held: a pointer move of
// one pixel is one percent.
void SuitEchelle(int16_t item)
{
    Point depart;
    GetMouse(&depart);
    // Each value is computed from the starting size and the press point, not from the previous
    // step. From 150, a move of 80 pixels gives 230, held at 200; coming back to 30 pixels gives
    // 180.
    const int16_t origine = sEchelle;
    while (BoutonEncoreEnfonce()) {
        Point p;
        GetMouse(&p);
        const int16_t v = Borne(origine + (p.h - depart.h));
        // Redraws only when the value changes, since the loop runs for as long as the button is
        // held.
        if (v != sEchelle) {
            sEchelle = v;
            if (GetModeDock()) {
                char texte[16];
                snprintf(texte, sizeof texte, "%d%%", v);
                AfficheMessageDock(GetObjetDock(), texte);
            }
            RedessineItem(item);
            RedessineRaccourcisItem(kIdPaletteAspect, item);
        }
    }
}

// Fills the free slots of `marques` from the mark palettes, in their
// order: fingering, marks, more marks, microtonal.
void MarquesPalettes(PorteeHdl portee, int16_t *marques)
{
    // Cleared before the early returns, so a missing staff, a percussion staff or a rest still
    // leaves 0 in the unused slots.
    memset(marques, 0, 4 * sizeof *marques);
    if (!portee || (*portee)->type == kPorteeBatterie)
        return;
    int16_t n = 0;
    MarqueElement m;
    if (EstPaletteSilenceActive()) {
        // On a rest only a fingering that is a pause or a breath mark and
        // the mark 99 of the more-marks palette stay.
        if (CopieMarqueDoigte(&m) && (m.genre == 49 || m.genre == 50 || m.genre == 95))
            marques[n++] = (int16_t)m.genre;
        if (CopieMarqueMark3(&m) && m.genre == 99)
            marques[n++] = (int16_t)m.genre;
        return;
    }
    // Slots are filled without gaps: if only the fingering and microtonal palettes give a mark,
    // they take slots 0 and 1, and slots 2 and 3 stay 0. The order of this table therefore decides
    // the order of the marks.
    Boolean (*const kCopies[4])(MarqueElement *) = {CopieMarqueDoigte, CopieMarqueMark2, CopieMarqueMark3,
                                                    CopieMarqueMicrotonal};
    for (auto copie : kCopies)
        if (n < 4 && copie(&m) && m.genre != 0)
            marques[n++] = (int16_t)m.genre;
}

} // namespace

int16_t GetTypeCorpsAspect(void) { return sCorps; }
int16_t GetTypeTigeAspect(void) { return sTige; }
Boolean GetSensTeteAspect(void) { return sSensTete; }
int16_t GetCouleurAspect(void) { return sCouleur; }
int16_t GetEchelleAspect(void) { return sEchelle; }

void SetTypeCorpsAspect(int16_t corps)
{
    // The old button has to be found before sCorps changes, and redrawn after, because
    // DessineItemAspect reads sCorps to decide which button looks chosen.
    const int16_t avant = ItemDuCorps(sCorps);
    sCorps = corps;
    if (avant)
        RedessineItem(avant);
    if (const int16_t item = ItemDuCorps(corps))
        RedessineItem(item);
}

void SetTypeTigeAspect(int16_t tige)
{
    // A value outside 0..2 falls back to the automatic stem.
    sTige = (int16_t)(tige >= 0 && tige <= 2 ? tige : 0);
    RedessineItem(kItemAspectTige);
}

void SetSensTeteAspect(Boolean sens)
{
    sSensTete = sens ? 1 : 0;
    RedessineItem(kItemAspectSensTete);
}

void SetCouleurAspect(int16_t couleur)
{
    sCouleur = couleur;
    RedessineItem(kItemAspectCouleur);
}

void SetEchelleAspect(int16_t echelle) { sEchelle = Borne(echelle); }

int16_t EditeEchelleAspect(const Rect *rect, int16_t valeur)
{
    // Without a rectangle no field is opened and the value is only brought into range.
    if (!rect)
        return Borne(valeur);
    Rect r = *rect;
    _FrameRect(&r);
    // The field is one pixel smaller on each side, which keeps it inside the frame.
    InsetRect(&r, 1, 1);
    return Borne(EditeShortCouleur(&r, 0, valeur, nullptr, 0));
}

void ReinitialiseSensTete(void)
{
    sSensTete = 0;
    RedessineItem(kItemAspectSensTete);
}

// Puts the look back to its defaults before the buttons are redrawn. sAvertir is not touched, so
// the alert for kind 26 is not shown again after a reset.
void ReinitialiseAspect(void)
{
    sCorps = -1;
    sTige = 0;
    sSensTete = 0;
    sCouleur = 0;
    sEchelle = 100;
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    RedessineTout();
}

uint8_t GetSymboleCorps(int16_t corps)
{
    if (corps < 0 || corps > 26)
        return 0;
    for (const Corps &c : kCorps)
        if (c.corps == corps)
            return c.code < 256 ? (uint8_t)c.code : 0;
    // A kind drawn from an image also ends with 0, as its code does not fit a character: kind 4
    // gives 43, but kind 24 has code 1330 and gives 0.
    return 0;
}

// Colour, notehead and stem are written only when the palette holds a choice, so the element
// otherwise keeps its own. The size is written each time. A null element answers false and leaves
// the marks array untouched.
Boolean AppliqueAspectPalette(PorteeHdl portee, EltPortee *element, int16_t *marques)
{
    if (!element)
        return false;
    if (sCouleur > 0)
        element->octets1[1] = (uint8_t)sCouleur;
    if (sCorps >= 0)
        element->styleTete = (uint8_t)sCorps;
    element->octet5 = (uint8_t)sEchelle;
    // With a negative hauteur, bit 0x08 keeps its value; otherwise it is set or cleared to follow
    // the palette.
    if (element->hauteur >= 0)
        element->drapeaux = (uint8_t)(sSensTete ? element->drapeaux | 0x08 : element->drapeaux & ~0x08);
    if (sTige != 0) {
        element->hampeForcee = (uint8_t)sTige;
        // Bit 0x04 goes with the forced direction: set for down (1), cleared for up (2).
        element->drapeaux = (uint8_t)(sTige == 1 ? element->drapeaux | 0x04 : element->drapeaux & ~0x04);
    }
    if (marques)
        MarquesPalettes(portee, marques);
    // Tests the element and not sTige: with an automatic palette stem, a direction the element
    // already had is kept and the answer is false.
    return element->hampeForcee == 0;
}

void CalculeMarquesPalettes(PorteeHdl portee, const EltPortee *, int16_t *marques)
{
    if (marques)
        MarquesPalettes(portee, marques);
}

void DessineItemAspect(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemAspectPremierCorps || item > kItemAspectEchelle || !qd.thePort)
        return;
    const float s = zoom / 100.0f;
    const int16_t police = (int16_t)kPseudoPoliceMusique;
    // The drawing functions below change the port's text settings, so they are saved here and
    // restored at the end for whoever draws next.
    const int16_t policeAvant = (int16_t)qd.thePort->txFont;
    const float tailleAvant = qd.thePort->txSize;
    const int16_t faceAvant = qd.thePort->txFace;
    if (item <= kItemAspectDernierCorps) {
        const Corps &c = kCorps[item - kItemAspectPremierCorps];
        const uint8_t choisi = c.corps == sCorps;
        // Image codes are rebased from 1000 to kCodeBoutonImage and take their own offsets;
        // character codes are passed as they are. At zoom 150, s is 1.5 and the size 54 becomes
        // 81.
        if (c.code >= kCodeBoutonImage)
            DessineBoutonGlyphe((uint16_t)(kCodeBoutonImage + (c.code - 1000)), choisi, *rect, police, s, 4 * s, 54 * s);
        else
            DessineBoutonGlyphe(c.code, choisi, *rect, police, 2 * s, -14 * s, 54 * s);
    } else if (item == kItemAspectTige) {
        DessineTige(rect, s);
    } else if (item == kItemAspectSensTete) {
        // While a rest is being entered, this button keeps the same on/off state but shows other
        // symbols; SurvolPaletteAspect changes its help in the same way.
        if (EstPaletteSilenceActive()) {
            if (sSensTete)
                DessineBoutonGlyphe(45, 0, *rect, 3, 2 * s, -5 * s, 14 * s);
            else
                DessineBoutonGlyphe(206, 0, *rect, police, 2 * s, -14 * s, 54 * s);
        } else if (sSensTete) {
            DessineBoutonGlyphe(kCodeBoutonImage + 339, 0, *rect, police, 2 * s, 4 * s, 54 * s);
        } else {
            DessineBoutonGlyphe(101, 0, *rect, police, 2 * s, -4 * s, 54 * s);
        }
    } else if (item == kItemAspectCouleur) {
        DessineCouleur(rect, s);
    } else {
        DessineEchelle(rect, s);
    }
    TextFont(policeAvant);
    TextSize(tailleAvant);
    TextFace(faceAvant);
}

void EnregistrePaletteAspect(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteAspect, "Aspect", 1, 1, 0, 1, 1, InitPaletteAspect, nullptr, nullptr,
                                     nullptr, ClicPaletteAspect, SurvolPaletteAspect, SauveClesAspect, LitCleAspect,
                                     ChoixAspectActif, EtatItemAspect);
    if (sDescripteur)
        SetMiseEnPagePalette(sDescripteur, DispositionPaletteAspect);
}

void InitPaletteAspect(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemAspectPremierCorps; item <= kItemAspectEchelle; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemAspect);
}

// Each branch changes the state first and redraws afterwards, since the drawing reads the state. A
// click on the chosen notehead removes the choice; a click on another one moves it and redraws
// both buttons.
void ClicPaletteAspect(DialogPtr dialogue, int16_t item)
{
    ReinitialiseOutilEdite();
    if (item >= kItemAspectPremierCorps && item <= kItemAspectDernierCorps) {
        const int16_t corps = kCorps[item - kItemAspectPremierCorps].corps;
        if (corps == sCorps) {
            sCorps = -1;
            if (sDescripteur)
                SetChoixPalette(sDescripteur, 0, false);
            RedessineItem(item);
        } else {
            const int16_t avant = ItemDuCorps(sCorps);
            sCorps = corps;
            if (sDescripteur)
                SetChoixPalette(sDescripteur, (uint16_t)item, false);
            // The alert appears at the first choice of kind 26 in a run; the flag is cleared
            // before the alert is shown.
            if (corps == 26 && sAvertir) {
                sAvertir = 0;
                AvertissementStr(kAlerteCorpsSpecial);
            }
            RedessineItem(item);
            if (avant)
                RedessineItem(avant);
        }
    } else if (item == kItemAspectTige) {
        // Goes round automatic, down, up and back: 0, 1, 2, 0.
        sTige = (int16_t)((sTige + 1) % 3);
        RedessineItem(item);
        if (sDescripteur)
            SetChoixPalette(sDescripteur, kItemAspectTige, true);
    } else if (item == kItemAspectSensTete) {
        sSensTete ^= 1;
        RedessineItem(item);
        if (sDescripteur)
            SetChoixPalette(sDescripteur, kItemAspectSensTete, true);
    } else if (item == kItemAspectCouleur) {
        // The grid works on a copy, so sCouleur changes only when SuitSourisCadreGris answers
        // true. A negative result is stored as 0, no colour.
        int16_t couleur = sCouleur;
        const int16_t grille = IsShiftKeyDown() || BoutonDroit() ? kGrilleCourte : kGrilleCouleurs;
        if (SuitSourisCadreGris(grille, &couleur))
            sCouleur = couleur < 0 ? 0 : couleur;
        RedessineItem(item);
    } else if (item == kItemAspectEchelle) {
        const uint32_t maintenant = TickCount();
        // A double click needs the dialog, because the edit field is placed from its item
        // rectangle. The unsigned subtraction stays right when the tick counter wraps.
        const Boolean double_ = dialogue && sDernierClicEchelle != 0 &&
                                maintenant - sDernierClicEchelle <= (uint32_t)GetDblTime();
        sDernierClicEchelle = maintenant;
        if (double_) {
            Rect r;
            GetRectItem(dialogue, item, &r);
            const Rect champ = {(int16_t)(r.top + 8), (int16_t)(r.left + 1), (int16_t)(r.top + 22),
                                (int16_t)(r.right - 1)};
            sEchelle = EditeEchelleAspect(&champ, sEchelle);
            // Forgets the click, so that a third quick press starts a new drag instead of opening
            // the field again.
            sDernierClicEchelle = 0;
            RedessineItem(item);
        } else {
            SuitEchelle(item);
        }
    }
    RedessineRaccourcisPalette(kIdPaletteAspect);
    RedessinePaletteGregorien();
}

void SurvolPaletteAspect(DialogPtr, int16_t item)
{
    switch (item) {
    case kItemAspectTige: AfficheAideItem(kAideTige); break;
    case kItemAspectSensTete:
        AfficheAideItem(EstPaletteSilenceActive() ? kAideSensTeteSilence : kAideSensTete);
        break;
    case kItemAspectCouleur: AfficheAideItem(kAideCouleur); break;
    case kItemAspectEchelle: AfficheAideItem(kAideEchelle); break;
    default: AfficheAideItem(kAideCorps); break;
    }
}

void SauveClesAspect(void)
{
    // The key names must stay the same as those compared in LitCleAspect, or a saved choice is not
    // found again.
    WriteCfgShort("TypeCorps", sCorps);
    WriteCfgShort("TypeTige", sTige);
    WriteCfgShort("SensTete", sSensTete);
    WriteCfgShort("Couleur", sCouleur);
    WriteCfgShort("EchelleStd", sEchelle);
}

// Answers false for a key it does not take, without having read its value. Values read are checked
// before they are stored, so a damaged file cannot bring in a state outside the ranges used here.
Boolean LitCleAspect(const char *cle)
{
    if (!cle)
        return false;
    // The notehead kind is written but not read back: each run starts
    // with none chosen.
    if (strcmp(cle, "TypeTige") == 0) {
        const int16_t v = ReadCfgShort();
        sTige = (int16_t)(v >= 0 && v <= 2 ? v : 0);
    } else if (strcmp(cle, "SensTete") == 0) {
        sSensTete = ReadCfgShort() ? 1 : 0;
    } else if (strcmp(cle, "Couleur") == 0) {
        const int16_t v = ReadCfgShort();
        // Limited to 1..255 because the index is later stored in one byte of the element.
        sCouleur = (int16_t)(v > 0 && v < 256 ? v : 0);
    } else if (strcmp(cle, "EchelleStd") == 0) {
        sEchelle = Borne(ReadCfgShort());
    } else {
        return false;
    }
    return true;
}

Boolean ChoixAspectActif(void)
{
    // Kind 0 counts as no special choice here, just like -1.
    return sCorps > 0 || sTige != 0 || sSensTete || sCouleur != 0 || sEchelle != 100;
}

// The code depends on the item: noteheads answer 0 or 1, the stem 1 to 3 (sTige + 1), the head
// side 0 or 2, and colour and size 0.
int16_t EtatItemAspect(int16_t item)
{
    if (item >= kItemAspectPremierCorps && item <= kItemAspectDernierCorps)
        return kCorps[item - kItemAspectPremierCorps].corps == sCorps ? 1 : 0;
    if (item == kItemAspectTige)
        return (int16_t)(sTige + 1);
    if (item == kItemAspectSensTete)
        return sSensTete ? 2 : 0;
    return 0;
}

// Places the size button relative to the colour button: 16 pixels to the right in orientation 1,
// otherwise 32 pixels down. A non-zero zoom leaves the layout alone.
int16_t DispositionPaletteAspect(DialogPtr dialogue, int16_t orientation, int16_t zoom)
{
    if (zoom || !sDescripteur)
        return 1;
    if (sDescripteur->rectItems && sDescripteur->nbItems >= kItemAspectEchelle) {
        Rect r = sDescripteur->rectItems[kItemAspectCouleur];
        if (orientation == 1)
            _OffsetRect(&r, 16, 0);
        else
            _OffsetRect(&r, 0, 32);
        sDescripteur->rectItems[kItemAspectEchelle] = r;
    } else if (orientation == 1 && dialogue) {
        Rect r;
        GetRectItem(dialogue, kItemAspectCouleur, &r);
        _OffsetRect(&r, 16, 0);
        SetRectItem(dialogue, kItemAspectEchelle, &r);
    }
    return 1;
}
