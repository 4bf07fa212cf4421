// The help text shown for what lies under the mouse: one shared UTF-8 text
// shown in the help palette "Aide" and in the help tip, a small yellow
// window that appears near the mouse after a delay and goes after a time
// that grows with the text. Texts equal to the one shown change nothing.
// Main thread only (event loop, idle task and menu tracking).
#include "BrePalettes.h"
#include "BreHorloge.h"
#include "BreDockDisposition.h"

#include "BreSouris.h"
#include "Accessors.h"
#include "BreItems.h"
#include "BreMenus.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Shapes.h"
#include "CursorMouse.h"
#include "EcransFenetres.h"
#include "TextState.h"
#include "Memory.h"
#include "MenuTracking.h"
#include "MouseKeys.h"
#include "Preferences.h"
#include "Resources.h"
#include "SingleByteText.h"
#include "StringResources.h"
#include "TimeManager.h"
#include "UTFText.h"
#include "WindowTracking.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The size counts the closing zero, so a stored text holds at most 4499 bytes.
enum { kTailleTexte = 4500 };
const int16_t kListeAide = 1026;
// Stands in sListe for a text that came from a dialogue's resource, so that a dialogue id is not
// confused with a string number of a real list.
const int16_t kSourceDialogue = -1; // 65535 as an unsigned list number
const int16_t kAideDragBarre = 69;
const int16_t kItemTexte = 2;
const int16_t kCoteCaseTaille = 6;
const int16_t kTailleMinAide = 40;
const int16_t kLargeurBulleMax = 300;
const int16_t kLargeurBulleMin = 40;
const uint32_t kDelaiBulle = 60;
const RGBColor kFondBulle = {65535, 65535, 55000};
const RGBColor kFondAide = {65535, 65535, 39321};
const ResType kTypeAids = TELO_FOURCC('A', 'i', 'd', 's');

// Waiting means the tip is due to appear at sEcheance, shown means it is due to go at sEcheance.
// With none, GereBulleAide does nothing.
enum EtatBulle { kBulleAucune = 0, kBulleAttente = 1, kBulleMontree = 2 };

// The last text taken, which ChangeTexte compares new texts with. Its copy in sAffiche is the one
// drawn and measured.
char sDernier[kTailleTexte];
char sAffiche[kTailleTexte];
// List and number of the text shown, kept so that a repeated request for the same item returns
// before any string is read. An item of -1 means the text has no known source.
int16_t sListe;
int16_t sItem = -1;
WindowPtr sBulle;
int16_t sEtatBulle;
// In ticks: the moment the tip appears or goes, depending on sEtatBulle.
uint32_t sEcheance;
// Offset of the tip from the mouse as it stands when the tip is drawn. ChangeTexte puts the
// defaults back, so a caller that wants another place sets it after the text.
int16_t sDecalageV = 16, sDecalageH = 2;
uint8_t sAGauche, sAuDessus;
Rect sMenuPane, sDernierMenuPane;
// Null until EnregistrePaletteAide has run, hence the test in AideOuverte.
DescripteurPalette *sAide;

Boolean AideOuverte() { return sAide && sAide->dialogue; }

Boolean UTF8Valide(const char *t)
{
    const unsigned char *p = (const unsigned char *)t;
    while (*p) {
        // The number of continuation bytes that the lead byte announces: 0xC3 >> 5 is 6, so one
        // byte follows. A stray continuation byte matches no case and gives -1.
        int n = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
        if (n < 0)
            return false;
        p++;
        // The closing zero fails this test too, so a text cut in the middle of a character is
        // refused without reading past its end.
        for (int i = 0; i < n; i++, p++)
            if ((*p >> 6) != 2)
                return false;
    }
    return true;
}

// The text in UTF-8: kept when it is UTF-8 already, else read as Mac Roman.
std::string EnUTF8(const char *texte)
{
    if (UTF8Valide(texte))
        return texte;
    std::string s;
    for (const unsigned char *p = (const unsigned char *)texte; *p; p++) {
        // Three bytes are the longest form needed, as Mac Roman has no character above U+FFFF. For
        // example 0x8E is U+00E9, which becomes 0xC3 0xA9.
        const int32_t u = MacRomanCharToUnicode(*p);
        if (u < 0x80) {
            s += (char)u;
        } else if (u < 0x800) {
            s += (char)(0xC0 | (u >> 6));
            s += (char)(0x80 | (u & 0x3F));
        } else {
            s += (char)(0xE0 | (u >> 12));
            s += (char)(0x80 | ((u >> 6) & 0x3F));
            s += (char)(0x80 | (u & 0x3F));
        }
    }
    return s;
}

// Cuts a UTF-8 text to at most n bytes without splitting a character.
void Copie(char *dst, const char *src, size_t n)
{
    size_t l = strlen(src);
    if (l > n) {
        l = n;
        // src[l] is the first byte left out. While it is a continuation byte the cut lies inside a
        // character, so it moves back to that character's lead byte, which is then dropped whole.
        while (l > 0 && ((unsigned char)src[l] >> 6) == 2)
            l--;
    }
    memcpy(dst, src, l);
    dst[l] = 0;
}

// The lines of a text as the tip shows them: a full stop followed by a
// space and more text ends a line, and so do line breaks.
std::vector<std::string> Lignes(const char *texte)
{
    // Starts with one line, so an empty text still gives one empty line.
    std::vector<std::string> lignes(1);
    for (const char *p = texte; *p; p++) {
        if (*p == '\r' || *p == '\n') {
            // A break character is dropped. Two in a row leave an empty line between them.
            lignes.emplace_back();
        } else if (*p == '.' && p[1] == ' ' && p[2]) {
            // The full stop stays on its line and the space after it is skipped. "3.5" is not
            // split, and a full stop at the end of the text opens no empty line.
            lignes.back() += '.';
            lignes.emplace_back();
            p++;
        } else {
            lignes.back() += *p;
        }
    }
    return lignes;
}

int16_t HauteurLigne()
{
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t h = (int16_t)(info.ascent + info.descent + info.leading);
    // A font that reports no height would stack all lines on one another and make boxes of no
    // height, so 12 is used instead.
    return h > 0 ? h : 12;
}

// Words wrapped to a width, in the current port's font.
std::vector<std::string> Coupe(const char *texte, int16_t largeur)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    std::vector<std::string> sortie;
    for (const std::string &ligne : Lignes(texte)) {
        std::string courante;
        size_t i = 0;
        // The test allows i equal to the size, so that an empty line still goes round once and
        // comes out as an empty line. After the last word i is the size plus one, which ends the
        // loop.
        while (i <= ligne.size()) {
            size_t fin = ligne.find(' ', i);
            if (fin == std::string::npos)
                fin = ligne.size();
            const std::string mot = ligne.substr(i, fin - i);
            const std::string essai = courante.empty() ? mot : courante + " " + mot;
            // The line breaks only when it already holds something. A single word wider than the
            // limit therefore stays whole on a line of its own and may run past the width.
            if (!courante.empty() && UTFTextWidth(port, essai.c_str(), 0, (int32_t)essai.size()) > largeur) {
                sortie.push_back(courante);
                courante = mot;
            } else {
                courante = essai;
            }
            // Skips the space itself. It is put back only when the next word joins the same line.
            i = fin + 1;
        }
        sortie.push_back(courante);
    }
    return sortie;
}

void DessineLignes(const std::vector<std::string> &lignes, const Rect &r)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t h = HauteurLigne();
    // Text is drawn from its baseline, so the first line sits one ascent below the top of the
    // rectangle.
    int16_t v = (int16_t)(r.top + info.ascent);
    for (const std::string &l : lignes) {
        // Lines that would begin at or under the bottom are left out. The last one drawn may still
        // be cut by the edge.
        if (v - info.ascent >= r.bottom)
            break;
        _MoveTo(r.left, v);
        UTFDrawText(port, l.c_str(), 0, (int32_t)l.size(), 0);
        v = (int16_t)(v + h);
    }
}

// Sets the font on the current port. It must come before any call to Coupe or HauteurLigne, which
// measure with whatever font the port has.
void PrepareAide(Boolean tip)
{
    TextFont(0);
    TextSize(tip ? 10 : 10);
    TextFace(0);
}

// The help palette's text box.
void DessineItemAide(WindowRecord *dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    PrepareAide(false);
    RGBBackColor(&kFondAide);
    PenSize(2, 2);
    ForeColor(33);
    EraseRect(&r);
    _FrameRect(&r);
    PenNormal();
    Rect texte = r;
    // The 4 pixels on each side match the 8 that ChangeTexte takes off the width when it fits the
    // palette to its text. Both must change together or the lines wrap differently from the
    // measured height.
    InsetRect(&texte, 4, 3);
    DessineLignes(Coupe(sAffiche, (int16_t)(texte.right - texte.left)), texte);
    // The grow handle in the corner.
    for (int16_t i = 1; i < kCoteCaseTaille; i += 2) {
        // Three diagonals, for i = 1, 3 and 5. With the corner at right 100 and bottom 50, i = 3
        // draws from (96, 48) to (98, 46).
        _MoveTo((int16_t)(r.right - i - 1), (int16_t)(r.bottom - 2));
        _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - i - 1));
    }
    // Leaves the port with a white background and size 9, since this item changed both.
    BackColor(30);
    TextFont(0);
    TextSize(9);
    TextFace(0);
}

void InitAide(DialogPtr dialogue)
{
    Prefs.IsLigneAide = 1;
    // Forgets the source, so the next request is looked up again even for the same item.
    sItem = -1;
    DefAfficheItem(dialogue, kItemTexte, DessineItemAide);
}

// A press on the text drags the whole palette, except in the 6 pixel corner square, which resizes
// it as the size box item does.
void ItemHitAide(DialogPtr dialogue, int16_t item)
{
    if (!dialogue || (item != kItemTexte && item != kItemCaseTaille))
        return;
    Rect texte;
    GetRectItem(dialogue, kItemTexte, &texte);
    const Rect poignee = {(int16_t)(texte.bottom - kCoteCaseTaille), (int16_t)(texte.right - kCoteCaseTaille),
                          texte.bottom, texte.right};
    Point local;
    GetMouse(&local);
    const Boolean dansPoignee = item == kItemCaseTaille || _PtInRect(local, &poignee);
    if (item == kItemTexte && !dansPoignee) {
        DeplacePalette(sAide);
        return;
    }
    // Each step is computed from the rectangle and mouse position at the press, not from the
    // previous step, so clamping to the minimum size does not add up into a drift.
    const Rect depart = sAide->rectFenetre;
    Point appui;
    TeloGetMouseGlobal(&appui);
    Point dernier = appui;
    do {
        Point souris;
        TeloGetMouseGlobal(&souris);
        if (souris.h == dernier.h && souris.v == dernier.v) {
            AttendPasSouris();
            // Goes on to the Button() test, so releasing the button without moving still ends the
            // loop.
            continue;
        }
        dernier = souris;
        RedimensionnePaletteBords(sAide, dansPoignee, &depart, appui, souris, 15, kTailleMinAide, kTailleMinAide);
        const Rect r = sAide->rectFenetre;
        CarboniseMoveDialog(dialogue, r.left, r.top, false);
        // Lays out the items for the new size and stores the window's real content rectangle back
        // in sAide->rectFenetre.
        TailleAidePalette(dialogue, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top));
    } while (Button());
}

void HoverAide(DialogPtr, int16_t) { AfficheAideItem(kAideDragBarre); }

// Takes a new text; false when it equals the one shown.
Boolean ChangeTexte(const std::string &texte, Boolean ajuste)
{
    // The length test matters when the text is longer than the buffer: its first 4499 bytes may
    // match the stored cut, yet it counts as new.
    if (strncmp(texte.c_str(), sDernier, kTailleTexte - 1) == 0 && texte.size() < kTailleTexte)
        return false;
    Copie(sDernier, texte.c_str(), kTailleTexte - 1);
    memcpy(sAffiche, sDernier, sizeof sAffiche);
    // In dock mode the dock's strip shows the help too.
    if (ObjetDock *dock = GetObjetDock())
        SetMessageDock(dock, sDernier);
    if (AideOuverte()) {
        DialogPtr d = sAide->dialogue;
        if (ajuste) {
            GrafPtr avant = nullptr;
            GetPort(&avant);
            // Coupe and HauteurLigne measure in the current port, so the palette's port and font
            // are set first and the caller's port is put back after.
            SetPortPalette(sAide);
            PrepareAide(false);
            const int16_t largeur = (int16_t)(sAide->rectFenetre.right - sAide->rectFenetre.left);
            // The height of the wrapped lines at the present width, plus 8 for the margins: three
            // lines of 12 give 44. TailleAidePalette raises anything under 40.
            const int16_t hauteur =
                (int16_t)(Coupe(sAffiche, (int16_t)(largeur - 8)).size() * HauteurLigne() + 8);
            TextSize(9);
            _SetPort(avant);
            TailleAidePalette(d, largeur, hauteur);
        }
        RedessineItem(d, kItemTexte);
    }
    if (Prefs.BulleAideActive) {
        sDecalageV = 16;
        sDecalageH = 2;
        sAGauche = sAuDessus = 0;
        const uint32_t maintenant = TickCount();
        if (sDernier[0]) {
            sEtatBulle = kBulleAttente;
            // With a tip already on screen the new text replaces it at the next GereBulleAide.
            // Otherwise the mouse must rest on the item for 60 ticks first.
            sEcheance = sBulle ? maintenant : maintenant + kDelaiBulle;
        } else if (sBulle) {
            // No text for this place: the tip on screen lingers 30 ticks, then GereBulleAide
            // removes it. A new text arriving before that reuses the window.
            sEtatBulle = kBulleMontree;
            sEcheance = maintenant + kDelaiBulle / 2;
        } else {
            sEtatBulle = kBulleAucune;
        }
    }
    // Any new text makes the remembered source void. Callers that know the source must therefore
    // set sListe and sItem after this call, not before.
    sItem = -1;
    return true;
}

std::string ChaineListe(int16_t liste, int16_t n)
{
    char tampon[kTeloIndStringUTFBytes] = "";
    // List strings count from 1. A number below 1 or a string that cannot be read gives an empty
    // text, which in turn makes the tip go.
    if (n < 1 || !GetIndStringUTF(tampon, liste, n))
        tampon[0] = 0;
    return tampon;
}

void MontreBulle()
{
    // The window is created hidden and in front of all others, then kept while texts follow one
    // another. If it cannot be created the state stays waiting, and the next turn tries again.
    if (!sBulle) {
        const Rect r = {0, 0, 200, 200};
        sBulle = NewCWindow(nullptr, &r, "", false, 2, (WindowPtr)(intptr_t)-1, false, 0);
        if (!sBulle)
            return;
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetWindowPort(sBulle));
    PrepareAide(true);
    const std::vector<std::string> lignes = Lignes(sAffiche);
    int16_t largeur = 0, extra = 0;
    for (const std::string &l : lignes) {
        const int16_t w = (int16_t)(UTFTextWidth(GetWindowPort(sBulle), l.c_str(), 0, (int32_t)l.size()) + 4);
        // Counts the extra lines that wrapping will need: a line of 654 pixels adds 654 / 300 = 2.
        // The larger of this estimate and the real wrapped count sets the height, so no line is
        // cut off.
        if (w > kLargeurBulleMax)
            extra = (int16_t)(extra + w / kLargeurBulleMax);
        largeur = std::max(largeur, w);
    }
    largeur = std::clamp<int16_t>(largeur, kLargeurBulleMin, kLargeurBulleMax);
    const std::vector<std::string> coupees = Coupe(sAffiche, largeur);
    const int16_t nbLignes = (int16_t)std::max<size_t>(coupees.size(), lignes.size() + extra);
    const int16_t hauteur = (int16_t)(nbLignes * HauteurLigne() + 8);
    Point souris;
    TeloGetMouseGlobal(&souris);
    Rect b;
    b.top = (int16_t)(souris.v + sDecalageV);
    b.bottom = (int16_t)(b.top + hauteur);
    if (!sAGauche) {
        b.left = (int16_t)(souris.h + sDecalageH);
        b.right = (int16_t)(b.left + largeur + 9);
    } else {
        b.right = (int16_t)(souris.h + sDecalageH);
        b.left = (int16_t)(b.right - 9 - largeur);
    }
    // Moves the tip up by its own height and 8 pixels more.
    if (sAuDessus)
        _OffsetRect(&b, 0, (int16_t)-(hauteur + 8));
    Rect ecran;
    // The screen is chosen from the tip's own rectangle. The right and bottom edges are corrected
    // first and the left and top last, so a tip too large for the screen keeps its beginning
    // visible.
    GetRectEcranDeRect(&b, &ecran);
    if (b.right > ecran.right - 3)
        _OffsetRect(&b, (int16_t)(ecran.right - 4 - b.right), 0);
    if (b.left < ecran.left + 3)
        _OffsetRect(&b, (int16_t)(ecran.left + 4 - b.left), 0);
    if (b.bottom > ecran.bottom - 3)
        _OffsetRect(&b, 0, (int16_t)(ecran.bottom - 4 - b.bottom));
    if (b.top < ecran.top + 18)
        _OffsetRect(&b, 0, (int16_t)(ecran.top + 19 - b.top));
    // The corrections above can push the tip under the mouse. It then goes to the side with more
    // room: on a screen from 0 to 1000 with the mouse at 900, its right edge becomes 896.
    if (_PtInRect(souris, &b)) {
        const int16_t w = (int16_t)(b.right - b.left);
        if (souris.h - ecran.left > ecran.right - souris.h) {
            b.right = (int16_t)(souris.h - 4);
            b.left = (int16_t)(b.right - w);
        } else {
            b.left = (int16_t)(souris.h + 4);
            b.right = (int16_t)(b.left + w);
        }
    }
    SizeWindow(sBulle, (int16_t)(b.right - b.left), (int16_t)(b.bottom - b.top), true);
    _MoveWindow(sBulle, b.left, b.top, false);
    _ShowWindow(sBulle);
    Rect fond = {0, 0, (int16_t)(b.bottom - b.top), (int16_t)(b.right - b.left)};
    RGBForeColor(&kFondBulle);
    PaintRect(&fond);
    ForeColor(33);
    InsetRect(&fond, 4, 4);
    DessineLignes(coupees, fond);
    _SetPort(avant);
    sEtatBulle = kBulleMontree;
    // Two ticks for each byte plus 60, so a text of 120 bytes stays for 300 ticks.
    sEcheance = TickCount() + 2 * (uint32_t)strlen(sAffiche) + kDelaiBulle;
}

} // namespace

// The help palette ----------------------------------------------------------------

void EnregistrePaletteAide(void)
{
    sAide = EnregistrePalette(kPaletteAide, "Aide", 1, 0, 1, 0, 0, InitAide, nullptr, nullptr, nullptr, ItemHitAide,
                              HoverAide, nullptr, nullptr, nullptr, nullptr);
}

void TailleAidePalette(DialogPtr dialogue, int16_t largeur, int16_t hauteur)
{
    if (!dialogue)
        return;
    largeur = std::max(largeur, kTailleMinAide);
    hauteur = std::max(hauteur, kTailleMinAide);
    CarboniseSizeDialog(dialogue, largeur, hauteur, true);
    if (EstItemVisible(dialogue, kItemBarrePalette)) {
        // The bar is a 10 pixel strip along the short side: at 200 by 60 it stands at the left and
        // the text starts at h = 10. A square palette has it on top.
        if (largeur > hauteur) {
            SetRectItem(dialogue, kItemBarrePalette, &(const Rect &)Rect{0, 0, hauteur, 10});
            SetRectItem(dialogue, kItemTexte, &(const Rect &)Rect{0, 10, hauteur, largeur});
        } else {
            SetRectItem(dialogue, kItemBarrePalette, &(const Rect &)Rect{0, 0, 10, largeur});
            SetRectItem(dialogue, kItemTexte, &(const Rect &)Rect{10, 0, hauteur, largeur});
        }
    } else {
        SetRectItem(dialogue, kItemTexte, &(const Rect &)Rect{0, 0, hauteur, largeur});
    }
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    Rect contenu;
    CarboniseGetGlobalContRectDialog(dialogue, &contenu);
    // An empty content rectangle is not stored, so the palette keeps its last usable place.
    if (p && !EmptyRect(&contenu))
        p->rectFenetre = contenu;
    DrawDialog(dialogue);
}

// Measures with the current port's font, which the caller must have set beforehand.
int16_t LargeurTexteAide(const char *texte, int32_t longueur)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return (int16_t)UTFTextWidth(port, texte, 0, longueur);
}

Boolean IsLigneAide(void) { return Prefs.IsLigneAide != 0; }
Boolean IsBulleAideActive(void) { return Prefs.BulleAideActive != 0; }

// Setting the text --------------------------------------------------------------------

void AfficheAideItem(int16_t n) { AfficheAideListe(kListeAide, n); }

void AfficheAideListe(int16_t liste, int16_t n)
{
    if (!AideOuverte() && !Prefs.BulleAideActive && !DockActif())
        return;
    // Called again and again while the mouse stays on one item, so this test spares the string
    // lookup.
    if (sListe == liste && sItem == n)
        return;
    ChangeTexte(ChaineListe(liste, n), false);
    sListe = liste;
    sItem = n;
}

void AfficheAideItemAvecSuite(int16_t n)
{
    if (!AideOuverte() && !Prefs.BulleAideActive)
        return;
    if (sListe == kListeAide && sItem == n)
        return;
    std::string texte = ChaineListe(kListeAide, n);
    const std::string suite = ChaineListe(kListeAide, 278);
    if (!suite.empty())
        texte += "\r" + suite;
    ChangeTexte(texte, false);
    sListe = kListeAide;
    sItem = n;
}

void AfficheAideDialogue(int16_t id)
{
    if (!AideOuverte() && !Prefs.BulleAideActive)
        return;
    if (sListe == kSourceDialogue && sItem == id)
        return;
    std::string texte;
    if (Handle h = GetResource(kTypeAids, id)) {
        const Size n = GetHandleSize(h);
        // Copies the bytes out before the resource is released, then keeps only what precedes the
        // first zero. A missing resource leaves the text empty.
        std::string brut(*h, *h + std::max<Size>(n, 0));
        brut = brut.c_str();
        // The resource holds Mac Roman text.
        for (unsigned char c : brut) {
            const int32_t u = MacRomanCharToUnicode(c);
            if (u < 0x80) {
                texte += (char)u;
            } else if (u < 0x800) {
                texte += (char)(0xC0 | (u >> 6));
                texte += (char)(0x80 | (u & 0x3F));
            } else {
                texte += (char)(0xE0 | (u >> 12));
                texte += (char)(0x80 | ((u >> 6) & 0x3F));
                texte += (char)(0x80 | (u & 0x3F));
            }
        }
        ReleaseResource(h);
    }
    ChangeTexte(texte, false);
    sListe = kSourceDialogue;
    sItem = id;
}

// With utf8 true the bytes are taken as they are; otherwise EnUTF8 converts them unless they
// already form valid UTF-8. A null pointer counts as an empty text.
void AfficheTexteAide(const char *texte, Boolean utf8, Boolean ajuste)
{
    ChangeTexte(utf8 ? std::string(texte ? texte : "") : EnUTF8(texte ? texte : ""), ajuste);
}

void SetTexteAide(const char *texte) { ChangeTexte(EnUTF8(texte ? texte : ""), false); }

void SetTexteAideUTF8(const char *texte) { ChangeTexte(texte ? texte : "", false); }

// Points to the shared buffer, whose content changes with the next new text. Copy it to keep it.
const char *GetTexteAide(void) { return sAffiche; }

void AfficheAideMenu(int32_t choix)
{
    // The menu's number is in the high word and the item in the low word, as MenuSelect returns
    // them.
    const int16_t menu = (int16_t)(choix >> 16), item = (int16_t)(choix & 0xFFFF);
    const Boolean palettesMenu = menu == 1006;
    if (!AideOuverte() && !Prefs.BulleAideActive) {
        if (palettesMenu)
            ClignotePaletteCommande(item);
        return;
    }
    // No item under the mouse in such a menu: the text stays as it is and only the tip's timer
    // runs.
    if (item < 1 && menu <= 999) {
        GereBulleAide();
        if (palettesMenu)
            ClignotePaletteCommande(item);
        return;
    }
    TeloGetMenuPaneBoundRect(&sMenuPane);
    // Item 0 reads string 1, so the numbers shift by one: item 3 of menu 1006 reads string 4 of
    // list 11006. The offsets are set after this call because a new text resets them.
    AfficheAideListe((int16_t)(menu + 10000), (int16_t)(item + 1));
    if (sDernier[0]) {
        sDernierMenuPane = sMenuPane;
        sAuDessus = 0;
        if (EmptyRect(&sMenuPane)) {
            sDecalageV = 24;
            sDecalageH = 64;
            sAGauche = 0;
        } else {
            Point souris;
            TeloGetMouseGlobal(&souris);
            Rect ecran;
            GetRectEcranPrincipal(&ecran);
            sDecalageV = 0;
            // The tip goes beside the pane on the side with more screen. The offset runs from the
            // mouse to the pane's edge: with the edge at 300 and the mouse at 250 it is 50.
            if (ecran.right - sMenuPane.right >= sMenuPane.left - ecran.left) {
                sDecalageH = (int16_t)(sMenuPane.right - souris.h);
                sAGauche = 0;
            } else {
                sDecalageH = (int16_t)(sMenuPane.left - souris.h);
                sAGauche = 1;
            }
        }
    } else {
        // An item without help removes the tip at once, without the 30 ticks of grace that
        // ChangeTexte gives.
        CacheBulleAide();
    }
    GereBulleAide();
    if (palettesMenu)
        ClignotePaletteCommande(item);
}

// The tip ----------------------------------------------------------------------------

void GereBulleAide(void)
{
    if (!Prefs.BulleAideActive || sEtatBulle == kBulleAucune || TickCount() < sEcheance)
        return;
    if (sEtatBulle == kBulleAttente)
        MontreBulle();
    else
        CacheBulleAide();
}

void CacheBulleAide(void)
{
    // Destroys the window rather than hiding it, so sBulle being set means that a tip exists.
    // ChangeTexte relies on this to choose its delay.
    if (sBulle) {
        DisposeWindow(sBulle);
        sBulle = nullptr;
    }
    sEtatBulle = kBulleAucune;
}

// The test for null matters because sBulle is itself null when there is no tip.
Boolean EstBulleAide(WindowPtr fenetre) { return fenetre && fenetre == sBulle; }

WindowPtr FrontWindowSansBulle(void)
{
    WindowPtr devant = FrontWindow();
    // The tip opens in front of everything, so code that wants the window being worked in takes
    // the one behind it, which may be null.
    if (devant && devant == sBulle)
        return devant->nextWindow;
    return devant;
}

// Each idle turn of the playing service shows or hides the balloon, from
// before main runs.
[[maybe_unused]] static const bool sServiceInstalle =
    (InstalleServiceInterfaceLecture(kServiceBulleAide, GereBulleAide), true);
