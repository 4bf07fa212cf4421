// The viewer's lyrics view and its sung-staff strip (see PlugInParoles.h).
#include "PlugInParoles.h"

#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreKaraoke.h"
#include "BreMenusPopup.h"
#include "BreOuvreSauve.h"
#include "BreParoles.h"
#include "BreSouris.h"
#include "BreTextData.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "CursorMouse.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESegments.h"
#include "ExtendedTESelect.h"
#include "Icons.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInClavier.h"
#include "PlugInCurseur.h"
#include "PlugInDefilement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "PlugInMixer.h"
#include "PlugInMixerPanneau.h"
#include "PlugInSkins.h"
#include "PlugInTitre.h"
#include "PlugInTransport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Scrap.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "TextState.h"
#include "UTFText.h"
#include "Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Colours are written as 0xRRGGBB; Couleur widens them to 16 bits a channel. kFondTexte also fills
// the strip and the bar when they have nothing to show, so they blend with the text area.
const uint32_t kFondTexte = 0xFDFDDF, kMarqueur = 0x00FF00, kCadreDecompte = 0x00C000, kFondDecompte = 0x00FF80,
               kFondBarre = 0x000060, kCadreBouton = 0xB0B0B0, kBoutonActif = 0x00B000, kCadrePoignee = 0x809080,
               kFondPoignee = 0x009090, kCadreCurseur = 0x0080D0, kLibelles = 0xC0C0C0, kSelection = 0x00FFFF;
const int16_t kCommandeTouche = 55;
const int16_t kEncodageTexteUTF8 = 4;

// Process-wide settings and the highlight.
int16_t sHauteurBarre = kHauteurBarreParolesDefaut;
// Runs from 0 to kBalanceParolesMax on a scale whose full travel is 2048. PlugInAppliqueBalance
// lowers the sung staff below the middle and the other staves above it.
int16_t sBalance = kBalanceParolesMilieu;
// While this is 0, moving sBalance through PlugInFixeBalanceParoles changes no volume; a drag of
// the slider sets it to 1.
uint8_t sBalanceActive = 0;
// The marker's glide step in pixels a turn before zoom. It grows by one each time the highlight
// moves on before the marker has arrived, up to kVitesseMarqueurMax, and falls back to 0 in
// PlugInRazSurlignage.
int32_t sVitesse = 0;
// Offsets into the text, the end excluded; -1 when nothing is highlighted.
int32_t sDebutSurligne = -1, sFinSurligne = -1;
// Where the marker is, where it is going, and the area last painted with it, which must be redrawn
// as plain text before the marker is painted elsewhere. They are positions on screen, so a scroll
// of the text has to shift all three.
Rect sCourant, sCible, sDernier;
// The played times of the syllable highlighted: a follow step inside them
// with nothing moving has nothing to do.
int32_t sDebutSyllabe = -1, sFinSyllabe = -1;
// Mouse point and scroll positions at the start of a hand drag. PlugInMenuParolesA sets them and
// PlugInSuitMain measures from them.
Point sDepartMain;
int16_t sDepartH, sDepartV;
// The strip.
int16_t sHauteurBande = kHauteurBandeChantDefaut;
// Played time of the last strip draw, held unsigned. The start value is the pattern of -1, so the
// first unforced call with a time of 0 or more gets past the test in PlugInDessineBandeChant.
uint32_t sDernierTempsBande = 0xFFFFFFFFu;
// Counts real draws of the strip; steps where the strip already showed the right pixels are left
// out.
uint32_t sNbDessinsBande = 0;
// The strip's staff, drawn three strips wide into an offscreen from
// layout position `origine` on: the strip follows the playback by copying
// its part, and draws the staff again only past the offscreen's end.
struct CacheBande {
    // Owned by this record: it is released through LibereCacheBande, never by overwriting the
    // field.
    GrafPtr off = nullptr;
    PorteeHdl portee = nullptr;
    // Size of the visible strip, not of the offscreen, which is kLargeursCacheBande times as wide.
    int16_t largeur = 0, hauteur = 0;
    // origine is the layout position at the offscreen's left edge as the drawing call returned it;
    // copies are measured from it, not from the position asked for.
    int32_t debut = -1, origine = 0;
    int32_t x0Montre = -1, curseurMontre = -1; // what the strip shows now
};
CacheBande sCache;
const int16_t kLargeursCacheBande = 3;

// Resets every field as well as freeing the offscreen, so the next draw finds neither a staff nor
// a shown position that matches and starts again.
void LibereCacheBande()
{
    if (sCache.off)
        LibereOffscreen(&sCache.off);
    sCache = CacheBande{};
}

// Draws the strip at played time t from the offscreen, drawing the staff
// into it first when it does not hold the part shown: 1 when drawn, 2
// when the strip already shows it, 0 without an offscreen.
int DessineBandeDepuisCache(PartitionHdl partition, PorteeHdl portee, const Rect &b, int32_t t, Boolean force)
{
    const int16_t l = (int16_t)(b.right - b.left), h = (int16_t)(b.bottom - b.top);
    const int32_t x = PositionBandeParoles(partition, t);
    // Keeps the played position in the middle of the strip except near the start. With a strip 600
    // wide, x = 1000 gives x0 = 700 and a cursor at 300; x = 200 gives x0 = 0 and a cursor at 200.
    const int32_t x0 = std::max<int32_t>(0, x - l / 2);
    // The staff is drawn again when forced, when the staff or size changed, or when the part
    // wanted leaves the offscreen. With l = 600 and origine = 700 the offscreen holds 700 to 2500,
    // so x0 from 700 to 1900 needs just a copy.
    if (force || !sCache.off || sCache.portee != portee || sCache.largeur != l || sCache.hauteur != h ||
        x0 < sCache.origine || x0 + l > sCache.origine + kLargeursCacheBande * l) {
        // Only a change of size needs a new offscreen; a forced draw or a move along the staff
        // reuses the one there.
        if (!sCache.off || sCache.largeur != l || sCache.hauteur != h) {
            // This clears the whole record, so the staff and the size must be stored after it.
            LibereCacheBande();
            sCache.off = CreeOffscreenProfondeur((int16_t)(kLargeursCacheBande * l), h, 32);
            if (!sCache.off)
                return 0;
        }
        sCache.portee = portee;
        sCache.largeur = l;
        sCache.hauteur = h;
        // The staff is drawn with the offscreen as current port; the caller's port has to come
        // back before the copy, which goes to qd.thePort.
        GrafPtr avant = qd.thePort;
        _SetPort(sCache.off);
        const Rect tout = {0, 0, h, (int16_t)(kLargeursCacheBande * l)};
        sCache.debut = x0;
        sCache.origine = DessineBandeParolesDepuis(partition, portee, 72, &tout, x0, 0xFFFFFF, 1.0f);
        _SetPort(avant);
    }
    // The same pixels as the strip shows: nothing to copy.
    if (!force && x0 == sCache.x0Montre && x - x0 == sCache.curseurMontre)
        return 2;
    // Remembered so that the next step can answer 2 when neither the part shown nor the cursor has
    // moved by a pixel.
    sCache.x0Montre = x0;
    sCache.curseurMontre = x - x0;
    Rect source;
    GetRectOffscreen(sCache.off, &source);
    // Shifts the source to the wanted part. With origine = 700 and x0 = 850 the copy starts 150
    // pixels into the offscreen.
    source.left = (int16_t)(source.left + (x0 - sCache.origine));
    source.right = (int16_t)(source.left + l);
    source.bottom = (int16_t)(source.top + h);
    // CopyBits tints what it copies with the port's colours, so they are put to black and white
    // first.
    ForeColor(33);
    BackColor(30);
    CopyBits(GetPortBitMapForCopyBits(sCache.off), GetPortBitMapForCopyBits(qd.thePort), &source, &b, srcCopy,
             nullptr);
    // The cursor goes on the screen, not into the offscreen, so the stored staff stays clean for
    // later copies.
    DessineCurseurBandeParoles(&b, b.left + x - x0, 240);
    return 1;
}

// Multiplying by 0x101 repeats the byte in both halves of the 16-bit channel: 0xDF becomes 0xDFDF
// and 0xFF becomes 0xFFFF, so full intensity stays full.
RGBColor Couleur(uint32_t c)
{
    return RGBColor{(uint16_t)(((c >> 16) & 0xFF) * 0x101), (uint16_t)(((c >> 8) & 0xFF) * 0x101),
                    (uint16_t)((c & 0xFF) * 0x101)};
}
void Avant(uint32_t c)
{
    const RGBColor r = Couleur(c);
    RGBForeColor(&r);
}
void Fond(uint32_t c)
{
    const RGBColor r = Couleur(c);
    RGBBackColor(&r);
}

// The view must both exist for this document and be switched on; the heights of the bar and the
// strip fall to 0 through this test.
Boolean Actif(EtatPlugIn *etat) { return etat->vueParolesPresente && etat->vueParolesActive; }
ExtendedTEHandle Texte(EtatPlugIn *etat) { return etat->texteParoles; }

// Gives null without a document, so callers test the result before using it.
PorteeHdl PorteeParoles(EtatPlugIn *etat)
{
    return etat->document ? GetPorteeAvecParoles(etat->document, etat->porteeParolesCourante) : nullptr;
}

// The text draws into the port current when it is asked to.
void Port(ExtendedTEHandle te)
{
    if (te && qd.thePort)
        (*te)->port = qd.thePort;
}

int32_t HauteurContenu(ExtendedTEHandle te) { return te ? (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te) : 0; }

// A scale of zero or less counts as 1, so sizes multiplied by it never vanish.
float Zoom(EtatPlugIn *etat) { return etat->echelleParoles > 0 ? etat->echelleParoles : 1.0f; }

// How far the text is scrolled up: the view's top less the text's top.
int32_t Decalage(ExtendedTEHandle te) { return (*te)->viewRect.top - (*te)->destRect.top; }

// Takes the marker or the countdown box off the screen by erasing the part inside the view and
// drawing the text there again. An empty rectangle does nothing, so callers may pass one that was
// reset.
void RedessineSous(ExtendedTEHandle te, const Rect &r)
{
    if (EmptyRect(&r))
        return;
    Rect u;
    if (!SectRect(&r, &(*te)->viewRect, &u))
        return;
    Fond(kFondTexte);
    EraseRect(&u);
    ExtendedTEUpdate(&u, te);
}

// The pending scroll brings a text position above the view back in.
void DefileVers(EtatPlugIn *etat, ExtendedTEHandle te, int32_t y, int32_t hauteurLigne)
{
    const int32_t haut = (*te)->viewRect.top;
    // Where y will stand once the scroll already pending is done; a positive pending scroll moves
    // the text up.
    const int32_t apres = y - etat->defilementEnAttente;
    if (apres >= haut)
        return;
    // Adds enough downward scroll to show the position plus one line. With the view's top at 100,
    // y = 80, nothing pending, a line of 12 and zoom 1, the result is 0 - (20 + 12) = -32.
    const int32_t attente = etat->defilementEnAttente - ((haut - apres) + (int32_t)(hauteurLigne * Zoom(etat)));
    // A move of four pixels or less is ignored, and the floor of -32000 keeps the value inside 16
    // bits.
    if (attente < -4)
        etat->defilementEnAttente = (int16_t)std::max<int32_t>(-32000, attente);
}

// The line is held to 0..nLines. The entry at nLines is the end of the text, so asking for the
// line after the last one is valid.
int32_t DebutLigne(ExtendedTEHandle te, int32_t ligne)
{
    const int32_t n = (*te)->nLines;
    ligne = std::max<int32_t>(0, std::min(ligne, n));
    return (*te)->lineStarts[ligne];
}

// The characters of a line, its ending return left out.
int32_t LongueurLigne(ExtendedTEHandle te, int32_t ligne)
{
    if (ligne < 0 || ligne >= (*te)->nLines)
        return 0;
    int32_t d = (*te)->lineStarts[ligne], f = (*te)->lineStarts[ligne + 1];
    const char *t = *(*te)->hText;
    // Goes back over several returns in a row and stops at the line's start, so a line holding
    // nothing but returns has length 0.
    while (f > d && (t[f - 1] == '\r' || t[f - 1] == '\n'))
        f--;
    return f - d;
}

// The grip's icon, read once: the strip draws it at every step.
void DessinePoignee(int16_t h, int16_t v)
{
    // Kept for the life of the process. When the read fails it stays null, and the next draw tries
    // again.
    static CIconHandle sIcone = nullptr;
    if (!sIcone) {
        // Its scope surrounds just the icon read, and it must be declared before GetCIcon runs.
        RessourcesPlugIn ressources;
        sIcone = GetCIcon(kIconePoigneeParoles);
    }
    if (!sIcone)
        return;
    Rect r = (*sIcone)->iconPMap.bounds;
    _OffsetRect(&r, (int16_t)(h - r.left), (int16_t)(v - r.top));
    PlotCIcon(&r, sIcone);
}

// Updates the point and tells whether it changed, so the drag loops lay out and redraw only when
// the mouse has really moved.
Boolean Souris(Point *pt)
{
    Point p;
    GetMouse(&p);
    const Boolean bouge = p.h != pt->h || p.v != pt->v;
    *pt = p;
    return bouge;
}

} // namespace

// ---- Settings ----

int16_t PlugInGetBalanceParoles(void) { return sBalance; }
Boolean PlugInGetBalanceActive(void) { return sBalanceActive != 0; }
// Stores the values, held to the slider's range, without touching the mixer or the screen;
// PlugInAppliqueBalance turns them into volumes.
void PlugInFixeBalanceParoles(int16_t balance, Boolean active)
{
    sBalance = (int16_t)std::max<int32_t>(0, std::min<int32_t>(kBalanceParolesMax, balance));
    sBalanceActive = active ? 1 : 0;
}
// Changes the height alone. The text keeps its old view until PlugInPlaceParoles runs, as the
// grip's drag loop does after each call.
void PlugInFixeHauteurBarreParoles(int16_t hauteur)
{
    sHauteurBarre = (int16_t)std::max<int32_t>(kHauteurBarreParolesMin, std::min<int32_t>(kHauteurBarreParolesMax, hauteur));
}
void PlugInGetSurlignage(int32_t *debut, int32_t *fin)
{
    *debut = sDebutSurligne;
    *fin = sFinSurligne;
}
void PlugInGetMarqueurParoles(Rect *courant, Rect *cible)
{
    *courant = sCourant;
    *cible = sCible;
}
int32_t PlugInGetVitesseMarqueur(void) { return sVitesse; }

// ---- Rectangles ----

int16_t PlugInHauteurBarreParoles(EtatPlugIn *etat) { return Actif(etat) && Texte(etat) ? sHauteurBarre : 0; }

// The bar sits on top of the keyboard at the window's bottom. Without lyrics its height is 0 and
// the rectangle comes out empty, which the drawing code tests for.
void PlugInRectBarreParoles(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->right = PlugInDroiteFenetre(etat);
    r->bottom = (int16_t)(PlugInBasFenetre(etat) - PlugInGetHauteurClavier(etat));
    r->top = (int16_t)(r->bottom - PlugInHauteurBarreParoles(etat));
}

// What remains between the header and strip above and the bar and keyboard below, less the scroll
// bar at the right. The maxima keep a very small window from giving a rectangle turned inside out.
void PlugInRectTexteParoles(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->top = (int16_t)(etat->haut + PlugInHauteurEntete(etat) + PlugInHauteurBandeChant(etat));
    r->right = (int16_t)std::max<int32_t>(r->left, PlugInDroiteFenetre(etat) - kEpaisseurBarrePlugIn);
    r->bottom = (int16_t)std::max<int32_t>(
        r->top, PlugInBasFenetre(etat) - PlugInGetHauteurClavier(etat) - PlugInHauteurBarreParoles(etat));
}

// The view as last laid out by PlugInPlaceParoles, not computed afresh; all zero when the lyrics
// are not shown.
void PlugInRectParolesVue(EtatPlugIn *etat, Rect *r)
{
    ExtendedTEHandle te = Texte(etat);
    *r = Actif(etat) && te ? (*te)->viewRect : Rect{0, 0, 0, 0};
}

void PlugInRectPoigneeParoles(EtatPlugIn *etat, Rect *r)
{
    Rect b;
    PlugInRectBarreParoles(etat, &b);
    *r = Rect{b.top, b.left, (int16_t)(b.top + 6), (int16_t)(b.left + 6)};
}

// The 16 pixels left above hold the on/off button and the end labels, whose baseline is 4 pixels
// above the slider.
void PlugInRectCurseurBalance(EtatPlugIn *etat, Rect *r)
{
    Rect b;
    PlugInRectBarreParoles(etat, &b);
    *r = Rect{(int16_t)(b.top + 16), (int16_t)(b.left + 18), (int16_t)(b.bottom - 4), (int16_t)(b.right - 18)};
}

// Measures the label, so it sets the font of the current port, and that setting stays after the
// call. For a bar from 0 to 400 and a label 92 wide, x = (400 - 8 - 92) / 2 = 150 and the right
// edge is 250, which covers the 8-pixel box and the label.
void PlugInRectBoutonBalance(EtatPlugIn *etat, Rect *r)
{
    Rect b;
    PlugInRectBarreParoles(etat, &b);
    TextFont(3);
    TextSize(10);
    TextFace(0);
    const char *libelle = PlugInGetChaine(4);
    const int16_t w = libelle ? (int16_t)TeloUTFStringWidth(libelle) : 0;
    const int16_t x = (int16_t)((b.left + b.right - 8 - w) / 2);
    *r = Rect{(int16_t)(b.top + 4), x, (int16_t)(b.top + 12), (int16_t)(x + w + 8)};
}

// ---- The text ----

void PlugInDisposeParoles(EtatPlugIn *etat)
{
    // The stored staff picture is recognised by its handle alone, so it goes with the text rather
    // than risk matching a later staff.
    LibereCacheBande();
    if (etat->texteParoles)
        ExtendedTEDispose(etat->texteParoles);
    etat->texteParoles = nullptr;
    if (etat->tableSyllabes)
        DisposeHandleMem(etat->tableSyllabes);
    // Cleared after release, so a second call finds nothing to free.
    etat->tableSyllabes = nullptr;
}

// The highlight is shared by the whole process, so the state passed in is not used. Clearing the
// syllable's times also stops PlugInSuitParoles from taking its short way out on the next step.
void PlugInRazSurlignage(EtatPlugIn *)
{
    sCourant = sCible = sDernier = Rect{0, 0, 0, 0};
    sDebutSurligne = sFinSurligne = -1;
    sDebutSyllabe = sFinSyllabe = -1;
    sVitesse = 0;
}

// Replaces the text and its syllable table for the current staff. The old ones are dropped first,
// so a failure leaves the viewer without lyrics rather than with those of another staff.
void PlugInConstruitParoles(EtatPlugIn *etat)
{
    PlugInDisposeParoles(etat);
    PlugInRazSurlignage(etat);
    etat->totalDecompte = 0;
    etat->boiteDecompte = Rect{0, 0, 0, 0};
    // Past this point the function must reach PlugInRelacheDocument at its end, so no early return
    // belongs in between.
    if (!PlugInAssureDocument(etat))
        return;
    PorteeHdl portee = PorteeParoles(etat);
    etat->nomPorteeParoles[0] = 0;
    if (portee) {
        // The text is built and laid out at 72, and the former resolution is put back whether or
        // not the build succeeded.
        const int16_t resolution = GetResolution();
        SetResolution(72);
        const char *nom = GetTexteBrut((*portee)->nom);
        snprintf(etat->nomPorteeParoles, sizeof etat->nomPorteeParoles, "%s", nom ? nom : "");
        // ConstruitTexteParoles receives this table along with the text. It later links text
        // offsets to played times, so the text and the table must come from the same build.
        etat->tableSyllabes = NewHandleMem(0, TELO_FOURCC('r', 'a', 'k', 't'));
        ExtendedTEHandle te = etat->tableSyllabes
                                  ? ConstruitTexteParoles(portee, 1, false, false, etat->tableSyllabes, 0, 0, 0, false)
                                  : nullptr;
        if (te) {
            // Must be stored before PlugInPlaceParoles, which finds the text through the state.
            etat->texteParoles = te;
            Port(te);
            const RGBColor fond = Couleur(kFondTexte), selection = Couleur(kSelection);
            ExtendedTESetBackColor(te, &fond);
            ExtendedZoomText(te, Zoom(etat));
            // PlugInSuitParoles reads this entry to give the text its selection colour back after
            // painting the marker.
            etat->couleurs[kCouleurSelectionTexte] = selection;
            ExtendedActiveModeBlendSelection(te, &selection);
            PlugInPlaceParoles(etat);
            etat->positionV = 0;
            etat->defilementEnAttente = 0;
        } else if (etat->tableSyllabes) {
            // Without a text the table is of no use; the two are present together or not at all.
            DisposeHandleMem(etat->tableSyllabes);
            etat->tableSyllabes = nullptr;
        }
        SetResolution(resolution);
    }
    PlugInRelacheDocument(etat);
}

// To be called after any change of the strip's, the bar's or the window's size. It puts the text's
// top back at the view's top; PlugInDessineParoles then applies the scroll position.
void PlugInPlaceParoles(EtatPlugIn *etat)
{
    ExtendedTEHandle te = Texte(etat);
    if (!te)
        return;
    Rect v;
    PlugInRectTexteParoles(etat, &v);
    (*te)->viewRect = v;
    ExtendedRectToLongRect(&v, &(*te)->destRect);
    ExtendedTESetJust(teJustCenter, te);
    Port(te);
    // The line breaks depend on the new width, so they are worked out before the scroll range,
    // which needs the text's height.
    ExtendedTECalText(te);
    PlugInCalculeDefilement(etat, true);
}

// Sets the range in pixels of the bar's track, not of the text. -1 means no bar in that direction,
// 0 a text that fits, and more than 0 the travel left to the thumb.
void PlugInInitDefilementParoles(EtatPlugIn *etat)
{
    ExtendedTEHandle te = Texte(etat);
    etat->maximumH = -1;
    etat->positionH = 0;
    if (!te) {
        etat->maximumV = -1;
        return;
    }
    const int32_t hauteur = HauteurContenu(te);
    const Rect v = (*te)->viewRect;
    // The height is cut at 32000 because a Rect holds 16-bit values; HauteurContenu gives the true
    // height for the scroll arithmetic.
    etat->etendueContenu = Rect{0, 0, (int16_t)std::min<int32_t>(hauteur, 32000), (int16_t)(v.right - v.left)};
    etat->derniereEtendueContenu = etat->etendueContenu;
    // A text that fits its view has nothing to scroll.
    etat->maximumV = hauteur <= v.bottom - v.top ? 0
                                                 : PlugInGetLongueurBarre(etat, false) -
                                                       PlugInGetTailleCurseurBarre(etat, false);
    if (etat->maximumV < 0)
        etat->maximumV = 0;
    // A text that became shorter or a view that grew can leave the old position past the new end.
    etat->positionV = std::max<int32_t>(0, std::min(etat->positionV, etat->maximumV));
}

void PlugInDessineBarresParoles(EtatPlugIn *etat)
{
    if (!Texte(etat) || !etat->partitionMontree)
        return;
    // Recomputed at each draw, since the layout may have changed since the last one.
    PlugInInitDefilementParoles(etat);
    if (etat->maximumV >= 0)
        PlugInDessineBarre(etat, false);
}

Boolean PlugInClicBarresParoles(EtatPlugIn *etat, Point pt)
{
    if (!Texte(etat) || !etat->partitionMontree)
        return false;
    // The click is judged against the range the bar has now, so this comes before the hit test.
    PlugInInitDefilementParoles(etat);
    return PlugInClickBarre(etat, pt, false);
}

void PlugInDessineParoles(EtatPlugIn *etat, Boolean avecBarre)
{
    ExtendedTEHandle te = Texte(etat);
    ForeColor(33);
    BackColor(30);
    if (te) {
        Port(te);
        const Rect v = (*te)->viewRect;
        const int32_t piste = PlugInGetLongueurBarre(etat, false);
        // Turns the thumb's track position into text pixels. For a text 3000 high, a track of 300
        // and a position of 30, dy is 300. PlugInSuitParoles makes the opposite conversion after
        // each scroll.
        const int32_t dy = piste > 0 ? HauteurContenu(te) * etat->positionV / piste : 0;
        // Starts again from the view each time, so dy is a full offset and repeated draws do not
        // add up.
        ExtendedRectToLongRect(&v, &(*te)->destRect);
        (*te)->destRect.top -= dy;
        (*te)->destRect.bottom -= dy;
        Fond(kFondTexte);
        EraseRect(&v);
        if (etat->maximumV == 0) {
            Rect b;
            PlugInGetRectBarre(etat, false, &b);
            EraseRect(&b);
        }
        ExtendedTEUpdate(&v, te);
        // The view has just been redrawn without a marker, so there is nothing to restore. An
        // empty sCourant makes the next follow step start straight at the target instead of
        // gliding.
        sDernier = Rect{0, 0, 0, 0};
        // The marker is drawn again from the highlighted range.
        sCourant = Rect{0, 0, 0, 0};
        PlugInDessineBarresParoles(etat);
    } else {
        Rect v;
        PlugInRectTexteParoles(etat, &v);
        Fond(kFondTexte);
        EraseRect(&v);
    }
    if (avecBarre)
        PlugInDessineBarreParoles(etat);
    // The strip at the played time while this viewer plays, else where a
    // play would start.
    const int32_t t = PlugInGetJoue() == etat ? PlugInTempsJoueCourant(etat)
                                              : (etat->document ? std::max<int32_t>(0, etat->document->positionReprise) : 0);
    // Forced, because the same time as the last draw would otherwise be skipped although the
    // window is being redrawn.
    PlugInDessineBandeChant(etat, true, t);
    ForeColor(33);
    BackColor(30);
}

// Puts plain text back under the marker and the countdown box. sDernier is used, not sCourant,
// because it is the area really painted.
void PlugInVideMisesAJourParoles(EtatPlugIn *etat)
{
    ExtendedTEHandle te = Texte(etat);
    if (te) {
        Port(te);
        RedessineSous(te, sDernier);
        RedessineSous(te, etat->boiteDecompte);
    }
    sDernier = Rect{0, 0, 0, 0};
    etat->boiteDecompte = Rect{0, 0, 0, 0};
}

// ms is the wait left before the next syllable. The box fills from the left as ms falls from
// totalDecompte, and PlugInSuitParoles calls this at each full step.
void PlugInDessineDecompte(EtatPlugIn *etat, int32_t ms)
{
    ExtendedTEHandle te = Texte(etat);
    if (!te)
        return;
    // The wait is over: the text under the box is restored and the total forgotten, so the next
    // wait sets its own.
    if (ms < 1) {
        if (!EmptyRect(&etat->boiteDecompte)) {
            RedessineSous(te, etat->boiteDecompte);
            InvalRect(&etat->boiteDecompte);
        }
        etat->totalDecompte = 0;
        etat->boiteDecompte = Rect{0, 0, 0, 0};
        return;
    }
    // The longest wait seen becomes the full length of the bar. A wait not above
    // kAttenteDecompteMin starts no countdown, but one already running goes on below that limit.
    if (ms > std::max<int32_t>(kAttenteDecompteMin, etat->totalDecompte))
        etat->totalDecompte = ms;
    if (etat->totalDecompte <= 0)
        return;
    Port(te);
    const float z = Zoom(etat);
    const Rect v = (*te)->viewRect;
    // The box goes by the end of the last highlighted syllable; before the first one sFinSurligne
    // is -1 and the text's start is taken.
    int32_t position = std::max<int32_t>(0, std::min(sFinSurligne, (*te)->length));
    int32_t ligne = ExtendedTEGetNumLigneFromPos(position, te);
    ligne = std::max<int32_t>(0, std::min(ligne, (*te)->nLines - 1));
    const int32_t hauteurLigne = std::max<int32_t>((int32_t)(10 * z), (int32_t)ExtendedTELineHeight(te, ligne));
    const int32_t h = hauteurLigne + (int32_t)(2 * z);
    Rect boite;
    // A line of fewer than two characters is treated as free. The box then spans the view on that
    // line, or on the next one when that is the free one; otherwise it stands just after the end
    // of the current line.
    const Boolean courte = LongueurLigne(te, ligne) < 2,
                  suivanteCourte = ligne + 1 < (*te)->nLines && LongueurLigne(te, ligne + 1) < 2;
    LongPoint p;
    if (courte || suivanteCourte) {
        if (!courte)
            position = DebutLigne(te, ligne + 1);
        ExtendedTEGetPoint(position, te, &p);
        // Text positions are wider than 16 bits in a long text, so they are limited before going
        // into a Rect.
        const int16_t bas = (int16_t)std::max<int32_t>(-32000, std::min<int32_t>(32000, p.v));
        boite = Rect{(int16_t)(bas - h), (int16_t)(v.left + 8), bas, (int16_t)(v.right - 8)};
    } else {
        ExtendedTEGetPoint(DebutLigne(te, ligne) + LongueurLigne(te, ligne), te, &p);
        const int16_t bas = (int16_t)std::max<int32_t>(-32000, std::min<int32_t>(32000, p.v));
        const int16_t gauche = (int16_t)(p.h + (int32_t)(2 * z));
        boite = Rect{(int16_t)(bas - h), gauche, bas, (int16_t)(gauche + (int32_t)(64 * z) + (int32_t)(2 * z))};
        // The right edge is corrected first and the left one last, so in a view narrower than the
        // box the left side stays visible.
        if (boite.right > v.right)
            _OffsetRect(&boite, (int16_t)(v.right - boite.right), 0);
        if (boite.left < v.left)
            _OffsetRect(&boite, (int16_t)(v.left - boite.left), 0);
    }
    // The caller's clip is saved here and put back after the drawing; meanwhile nothing may spill
    // out of the text view.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    ClipRect(&v);
    // If the box has moved, the text at its old place is restored; at the same place it is simply
    // painted over.
    if (!EmptyRect(&etat->boiteDecompte) && !_EqualRect(&etat->boiteDecompte, &boite))
        RedessineSous(te, etat->boiteDecompte);
    etat->boiteDecompte = boite;
    Fond(kFondTexte);
    EraseRect(&boite);
    PenNormal();
    Avant(kCadreDecompte);
    _FrameRect(&boite);
    Rect plein = boite;
    InsetRect(&plein, 3, 3);
    const int32_t largeur = plein.right - plein.left;
    if (largeur > 0) {
        // The product is done in 64 bits to avoid overflow. For an inside 90 wide, a total of 4000
        // and 1000 left, the fill is 90 * 3000 / 4000 = 67 pixels.
        plein.right = (int16_t)(plein.left + (int64_t)largeur * (etat->totalDecompte - std::min(ms, etat->totalDecompte)) /
                                                 etat->totalDecompte);
        Avant(kFondDecompte);
        if (!EmptyRect(&plein))
            PaintRect(&plein);
    }
    char secondes[16];
    // Seconds are cut, not rounded: 2999 shows 2, and the last second shows 0.
    snprintf(secondes, sizeof secondes, "%ld", (long)(ms / 1000));
    // Sets the font of the text's first run, so it must come before the width and the font metrics
    // are measured.
    ExtendedApplyRunStyle(te, (*te)->hStyle, 0);
    ForeColor(33);
    const int16_t w = (int16_t)TeloUTFStringWidth(secondes);
    TeloFontInfo info = {};
    GetFontInfo(&info);
    _MoveTo((int16_t)((boite.left + boite.right - w) / 2),
            (int16_t)((boite.top + boite.bottom + (int32_t)info.ascent - (int32_t)info.descent) / 2));
    TeloUTFDrawString(secondes);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    // With sCible empty the marker is not painted during the countdown; it returns when the
    // highlighted range changes.
    sCourant = sCible = sDernier = Rect{0, 0, 0, 0};
    DefileVers(etat, te, boite.top, hauteurLigne);
}

// One step of the follow at played time t, called repeatedly. It finds the syllable, moves the
// marker and the scroll a little towards it, then updates the strip. False means the lyrics view
// is not showing.
Boolean PlugInSuitParoles(EtatPlugIn *etat, int32_t t)
{
    if (!Actif(etat))
        return false;
    ExtendedTEHandle te = Texte(etat);
    PorteeHdl portee = PorteeParoles(etat);
    if (!te || t < 0 || !portee) {
        PlugInDessineBandeChant(etat, false, t);
        return true;
    }
    // The short way out: same syllable, marker arrived, no scroll pending and no countdown, so the
    // strip alone may need drawing. Leaving out one of these tests would freeze that movement
    // halfway.
    if (sDebutSyllabe >= 0 && t >= sDebutSyllabe && t <= sFinSyllabe && etat->defilementEnAttente == 0 &&
        etat->totalDecompte == 0 && _EqualRect(&sCourant, &sCible)) {
        PlugInDessineBandeChant(etat, false, t);
        return true;
    }
    Port(te);
    const float z = Zoom(etat);
    const Rect v = (*te)->viewRect;
    RgnHandle avant = NewRgn(), clip = NewRgn();
    if (avant)
        GetClip(avant);
    // The clip is the text view less the mixer's panel, so neither the marker nor the scrolled
    // text paints over the panel.
    if (clip) {
        RectRgn(clip, &v);
        Rect m;
        PlugInGetRectMixer(etat, &m);
        if (!EmptyRect(&m)) {
            RgnHandle panneau = NewRgn();
            if (panneau) {
                RectRgn(panneau, &m);
                DiffRgn(clip, panneau, clip);
                DisposeRgn(panneau);
            }
        }
        SetClip(clip);
    }
    int32_t longueur = 0, debutMs = 0, attente = 0;
    const int32_t offset = GetPositionKaraokeAuTemps(portee, t, &longueur, etat->tableSyllabes, &debutMs, &attente);
    PlugInDessineDecompte(etat, attente);
    const int32_t n = (*te)->length;
    int32_t de = -1, a = -1;
    // Cleared at each full step and set again only when t lies within the times found, so a gap
    // between syllables never takes the short way out.
    sDebutSyllabe = sFinSyllabe = -1;
    if (offset >= 0) {
        int32_t d = 0, f = -1;
        if (GetTempsCaractereKaraoke(portee, etat->tableSyllabes, offset, &d, &f) && d <= t && t <= f) {
            sDebutSyllabe = d;
            sFinSyllabe = f;
        }
        const char *texte = *(*te)->hText;
        // The range is held inside the text before the characters are read.
        de = std::max<int32_t>(0, std::min(offset, n));
        a = std::max<int32_t>(de, std::min(offset + longueur, n));
        // Trims control characters in front, and spaces and control characters behind. A range
        // over "la" followed by a space and a return shrinks to "la". The cast to unsigned keeps
        // UTF-8 bytes from 0x80 up from counting as small values.
        while (de < a && texte[de] >= 1 && texte[de] <= 31)
            de++;
        while (a > de && (uint8_t)texte[a - 1] <= 32)
            a--;
        LongPoint fin;
        ExtendedTEGetPoint(a, te, &fin);
        // DefileVers multiplies the line height by the zoom, so a zoom above 1 is divided out
        // here.
        DefileVers(etat, te, fin.v, (int32_t)ExtendedTELineHeight(te, ExtendedTEGetNumLigneFromPos(a, te)) / std::max(1.0f, z));
        // The target is computed only when the range changes; between changes the scroll code
        // shifts it along with the text.
        if (de != sDebutSurligne || a != sFinSurligne) {
            sDebutSurligne = de;
            sFinSurligne = a;
            // The marker was still under way when the next syllable came, so it goes faster from
            // now on.
            if (!EmptyRect(&sCourant) && !EmptyRect(&sCible) && !_EqualRect(&sCourant, &sCible))
                sVitesse = std::min<int32_t>(kVitesseMarqueurMax, sVitesse + 1);
            if (a > de) {
                ExtendedComputeSelectRect(de, a, &sCible, (ExtendedTEHandle)te);
                LongPoint debut;
                ExtendedTEGetPoint(de, te, &debut);
                const int32_t milieu = (v.top + v.bottom) / 2;
                // How far below the view's middle the syllable will be after the pending scroll.
                // With a middle of 300, a syllable at 360 and nothing pending, 60 more is asked
                // for, provided the scroll stays short of the text's height.
                const int32_t d = (int32_t)debut.v - etat->defilementEnAttente - milieu;
                if (d > 0 && Decalage(te) + etat->defilementEnAttente + d < HauteurContenu(te))
                    etat->defilementEnAttente = (int16_t)std::min<int32_t>(32000, etat->defilementEnAttente + d);
            }
        }
    }
    // The marker glides to its target.
    if (!EmptyRect(&sCible) && !_EqualRect(&sCourant, &sCible)) {
        // No marker yet, or the view was just redrawn: start on the target.
        if (EmptyRect(&sCourant)) {
            sCourant = sCible;
        } else {
            // The old marker must be removed before the new one is painted, since painting blends
            // with what is on screen.
            RedessineSous(te, sDernier);
            // At least one pixel, so the marker still moves while sVitesse is 0.
            const int16_t pas = (int16_t)std::max<int32_t>(1, (int32_t)(sVitesse * z));
            if (sCible.top >= sCourant.bottom) {
                // A new line: from a narrow strip at its first syllable.
                sCourant = Rect{sCible.top, sCible.left, sCible.bottom,
                                (int16_t)(sCible.left + std::max<int32_t>(1, (int32_t)(8 * z)))};
            } else if (sCible.bottom <= sCourant.top || sCourant.left > sCible.left) {
                // Back up the text: no glide.
                sCourant = sCible;
            } else if (sCourant.left < sCible.left) {
                // Same line, further right: slide sideways and take the new syllable's height at
                // once.
                _OffsetRect(&sCourant, pas, 0);
                sCourant.top = sCible.top;
                sCourant.bottom = sCible.bottom;
            } else {
                // The left edges agree, so only the width changes, by one step a turn; a
                // difference within one step is closed at once.
                const int32_t w = sCourant.right - sCourant.left, cible = sCible.right - sCible.left;
                if (w > cible + pas)
                    sCourant.right = (int16_t)(sCourant.right - pas);
                else if (w < cible - pas)
                    sCourant.right = (int16_t)(sCourant.right + pas);
                else
                    sCourant.right = sCible.right;
            }
            // A step can pass the target; the marker is set back to its left edge with its width
            // kept.
            if (sCourant.left > sCible.left) {
                const int16_t w = (int16_t)(sCourant.right - sCourant.left);
                sCourant.left = sCible.left;
                sCourant.right = (int16_t)(sCible.left + w);
            }
            if (sCourant.right > sCible.right)
                sCourant.right = sCible.right;
            // Cutting at the target's right edge can leave nothing, and an empty sCourant would be
            // taken for no marker at all.
            if (sCourant.right <= sCourant.left)
                sCourant.right = (int16_t)(sCourant.left + 1);
        }
        // The marker and the selection are painted through the same blend colour, so it is
        // switched to green for this call and put back straight after.
        const RGBColor vert = Couleur(kMarqueur), selection = etat->couleurs[kCouleurSelectionTexte];
        (*te)->blendColor = vert;
        ExtendedInvertSelectRect(&sCourant, false, te);
        (*te)->blendColor = selection;
        sDernier = sCourant;
    }
    // The pending scroll, a few pixels a turn.
    if (etat->defilementEnAttente != 0) {
        int32_t dv;
        // Negative means the text moves down, at 4 pixels a turn at zoom 1; moving up goes at 1. A
        // pending -10 is done in steps of 4, 4 and 2.
        if (etat->defilementEnAttente < 0) {
            const int32_t s = std::max<int32_t>(1, (int32_t)(4 * z));
            dv = std::min<int32_t>(s, -etat->defilementEnAttente);
            etat->defilementEnAttente = (int16_t)(etat->defilementEnAttente + dv);
        } else {
            const int32_t s = std::max<int32_t>(1, (int32_t)z);
            dv = -std::min<int32_t>(s, etat->defilementEnAttente);
            etat->defilementEnAttente = (int16_t)(etat->defilementEnAttente + dv);
        }
        // Not above the text's start.
        if (Decalage(te) - dv < 0)
            dv = Decalage(te);
        if (dv != 0) {
            // The background colour must be set before the scroll, which uncovers a band of the
            // view.
            Fond(kFondTexte);
            ExtendedTEScroll(0, dv, te);
            // The rectangles lie on the text, so they move with it; otherwise the next step would
            // restore the wrong area.
            _OffsetRect(&sCourant, 0, (int16_t)dv);
            _OffsetRect(&sCible, 0, (int16_t)dv);
            _OffsetRect(&sDernier, 0, (int16_t)dv);
            if (!EmptyRect(&etat->boiteDecompte))
                _OffsetRect(&etat->boiteDecompte, 0, (int16_t)dv);
            const int32_t h = HauteurContenu(te);
            // Brings the thumb's position in line with the scrolled text, in track pixels, so the
            // next full draw keeps the same place.
            if (h > 0)
                etat->positionV = std::max<int32_t>(0, std::min<int32_t>(etat->maximumV, Decalage(te) *
                                                                                           PlugInGetLongueurBarre(etat, false) / h));
            if (etat->partitionMontree && etat->maximumV > 0)
                PlugInDessineBarre(etat, false);
        }
    }
    if (avant) {
        SetClip(avant);
        DisposeRgn(avant);
    }
    if (clip)
        DisposeRgn(clip);
    // Drawn after the clip is restored, because the strip lies above the text view and would be
    // clipped away.
    PlugInDessineBandeChant(etat, false, t);
    return true;
}

// ---- The control bar ----

void PlugInDessineBarreParoles(EtatPlugIn *etat)
{
    Rect b;
    PlugInRectBarreParoles(etat, &b);
    if (EmptyRect(&b))
        return;
    PenNormal();
    // A bar of 8 pixels or less has no room for controls; it is filled with the text's background
    // and shows just the grip.
    if (Texte(etat) && b.bottom - b.top > 8) {
        Fond(kFondBarre);
        EraseRect(&b);
        TextFont(3);
        TextSize(10);
        TextFace(0);
        Rect bouton;
        PlugInRectBoutonBalance(etat, &bouton);
        Rect boite = {bouton.top, bouton.left, (int16_t)(bouton.top + 8), (int16_t)(bouton.left + 8)};
        Avant(kCadreBouton);
        _FrameRect(&boite);
        if (sBalanceActive) {
            Rect plein = boite;
            InsetRect(&plein, 2, 2);
            Avant(kBoutonActif);
            PaintRect(&plein);
        }
        Avant(kLibelles);
        _MoveTo((int16_t)(boite.right + 2), bouton.bottom);
        if (const char *s = PlugInGetChaine(4))
            TeloUTFDrawString(s);
        Rect curseur;
        PlugInRectCurseurBalance(etat, &curseur);
        // Maps 0..2048 to the travel left once the thumb's own width is taken off.
        // PlugInCliqueBarreParoles makes the opposite conversion, so the two must change together.
        const int16_t x = (int16_t)(curseur.left + (int32_t)sBalance * (curseur.right - curseur.left - kLargeurBoutonBalance) / 2048);
        Rect bouton2 = {curseur.top, x, curseur.bottom, (int16_t)(x + kLargeurBoutonBalance)};
        Avant(kCadrePoignee);
        _FrameRect(&bouton2);
        Rect plein = bouton2;
        InsetRect(&plein, 2, 2);
        Avant(kFondPoignee);
        if (!EmptyRect(&plein))
            PaintRect(&plein);
        Avant(kCadreCurseur);
        _FrameRect(&curseur);
        Avant(kLibelles);
        if (const char *s = PlugInGetChaine(2)) {
            _MoveTo(curseur.left, (int16_t)(curseur.top - 4));
            TeloUTFDrawString(s);
        }
        if (const char *s = PlugInGetChaine(3)) {
            _MoveTo((int16_t)(curseur.right - TeloUTFStringWidth(s)), (int16_t)(curseur.top - 4));
            TeloUTFDrawString(s);
        }
    } else {
        Fond(kFondTexte);
        EraseRect(&b);
    }
    // Drawn last in both cases, as the fills before it cover its corner.
    DessinePoignee(b.left, b.top);
    ForeColor(33);
    BackColor(30);
}

// Returns true when volumes were set. With the balance off, no sung staff or an empty mixer, the
// volumes are left as they are and the panel is just refreshed.
Boolean PlugInAppliqueBalance(EtatPlugIn *etat)
{
    PorteeHdl portee = PorteeParoles(etat);
    const int32_t n = NbEntreesMixer(etat->mixer);
    if (!sBalanceActive || !portee || n == 0) {
        PlugInRafraichitMixer(etat);
        return false;
    }
    const int16_t id = (int16_t)(*portee)->identifiant;
    EntreeMixer *e = (EntreeMixer *)*etat->mixer;
    // At 1024 both values are 128, cut to 127, so every staff keeps its full volume. At 512 the
    // sung staff gets 64 and the others 127: a saved volume of 100 becomes 50 for the voice.
    const int32_t chante = std::min<int32_t>(sBalance / 8, 127), autres = std::min<int32_t>((2048 - sBalance) / 8, 127);
    for (int32_t i = 0; i < n; i++) {
        const int32_t f = e[i].staffId == id ? chante : autres;
        // Computed from the saved volume, not the current one, so the repeated calls of a drag do
        // not multiply together.
        e[i].volume = (uint16_t)(e[i].savedVolume * f / 127);
    }
    PlugInAppliqueMixer(etat);
    PlugInRafraichitMixer(etat);
    return true;
}

// Handles the on/off button, the height grip and the slider. Both drags stay in here until the
// button is released.
Boolean PlugInCliqueBarreParoles(EtatPlugIn *etat, Point pt)
{
    if (!Actif(etat) || !Texte(etat))
        return false;
    Rect bouton, curseur, poignee, barre;
    PlugInRectBoutonBalance(etat, &bouton);
    PlugInRectCurseurBalance(etat, &curseur);
    PlugInRectPoigneeParoles(etat, &poignee);
    PlugInRectBarreParoles(etat, &barre);
    if (_PtInRect(pt, &bouton)) {
        sBalanceActive = (uint8_t)!sBalanceActive;
        if (!sBalanceActive) {
            // Switching off goes back through the mixer's reset, since PlugInAppliqueBalance
            // changes no volume when inactive.
            PlugInReinitialiseMixer(etat);
            PlugInRafraichitMixer(etat);
        } else {
            PlugInAppliqueBalance(etat);
        }
        PlugInDessineBarreParoles(etat);
        return true;
    }
    if (_PtInRect(pt, &poignee)) {
        SetCurseur(3);
        // Keeps the grabbed point under the mouse. For a bar from 400 to 440 clicked at 403, ecart
        // is -3; with the mouse at 383 the height is 440 - 383 + 3 = 60, so the top is 380, again
        // 3 above the mouse.
        const int16_t ecart = (int16_t)(poignee.top - pt.v);
        Point souris = pt;
        while (Button()) {
            // The viewer's idle work runs at each turn, moved or not, because this loop holds the
            // main thread.
            PlugInTacheIdle(etat);
            if (!Souris(&souris))
                continue;
            PlugInFixeHauteurBarreParoles((int16_t)(barre.bottom - souris.v - ecart));
            PlugInPlaceParoles(etat);
            PlugInDoDrawAll(etat);
            PlugInValideAffichage();
        }
        SetCurseur(21);
        return true;
    }
    if (_PtInRect(pt, &curseur)) {
        const int32_t course = curseur.right - curseur.left - kLargeurBoutonBalance;
        const int16_t x = (int16_t)(curseur.left + (course > 0 ? (int32_t)sBalance * course / 2048 : 0));
        // A click on the thumb keeps its point under the mouse; a click elsewhere brings the
        // thumb's middle there.
        const int16_t prise = pt.h >= x && pt.h < x + kLargeurBoutonBalance ? (int16_t)(pt.h - x)
                                                                             : (int16_t)(kLargeurBoutonBalance / 2);
        sBalanceActive = 1;
        SetCurseur(23);
        // A position the mouse will not have, so the first turn counts as a move and a simple
        // click already sets the balance.
        Point souris = {(int16_t)-32768, (int16_t)-32768};
        do {
            if (!Souris(&souris) || course <= 0) {
                PlugInTacheIdle(etat);
                continue;
            }
            sBalance = (int16_t)std::max<int32_t>(
                0, std::min<int32_t>(kBalanceParolesMax, (souris.h - curseur.left - prise) * 2048 / course));
            PlugInDessineBarreParoles(etat);
            PlugInAppliqueBalance(etat);
            PlugInValideAffichage();
        } while (Button());
        SetCurseur(21);
        return true;
    }
    return false;
}

// Selects text and turns the selection into a range of played times, the link between the lyrics
// and the playback.
Boolean PlugInCliqueParoles(EtatPlugIn *etat, Point pt)
{
    ExtendedTEHandle te = Texte(etat);
    if (!etat->vueParolesActive || !te || !_PtInRect(pt, &(*te)->viewRect))
        return false;
    Port(te);
    // Shift or the right button extends the existing selection, so a right click for the menu does
    // not lose it.
    ExtendedTEClick(pt, TEIsKeyPressed(kTeloShiftKeyCode) || BoutonDroitAuClic(), te);
    PlugInDessineParoles(etat, true);
    const int32_t de = (*te)->selStart, a = (*te)->selEnd;
    PorteeHdl portee = PorteeParoles(etat);
    int32_t d1 = 0, f1 = 0, d2 = 0, f2 = 0;
    if (a > de && portee && GetTempsCaractereKaraoke(portee, etat->tableSyllabes, de, &d1, &f1) &&
        GetTempsCaractereKaraoke(portee, etat->tableSyllabes, a - 1, &d2, &f2)) {
        // The time range replaces a selection made by measures, so the measures are cleared.
        etat->premiereMesureSelection = etat->derniereMesureSelection = -1;
        etat->debutPlage = d1;
        // From the start of the first character to the end of the last, and at least 1 long, so
        // the range is never empty.
        etat->finPlage = std::max(f2, d1 + 1);
    } else if (a <= de && etat->finPlage > etat->debutPlage && etat->debutPlage >= 0) {
        // A click that selects nothing stops the playback and drops the range. It is reached only
        // when a range was set.
        PlugInArrete(etat, true);
        etat->debutPlage = etat->finPlage = -1;
    }
    return true;
}

// Reads the button and the key at the moment of the click; PlugInMenuParolesA takes them as
// arguments, so it can run without them being pressed.
Boolean PlugInMenuParoles(EtatPlugIn *etat, Point pt)
{
    return PlugInMenuParolesA(etat, pt, BoutonDroitAuClic(), TEIsKeyPressed(kCommandeTouche));
}

Boolean PlugInMenuParolesA(EtatPlugIn *etat, Point pt, Boolean droit, Boolean commande)
{
    Rect zone = {(int16_t)(etat->haut + PlugInHauteurEntete(etat)), etat->gauche, PlugInBasFenetre(etat),
                 PlugInDroiteFenetre(etat)};
    if (!etat->partitionMontree || !_PtInRect(pt, &zone))
        return false;
    ExtendedTEHandle te = Texte(etat);
    if (te && Actif(etat) && droit) {
        // A protected document offers neither copy nor save; the click counts as handled once the
        // message is shown.
        if (etat->document && etat->document->natif.protege) {
            Collapse("The document '%s' is protected by its author.", etat->nomFichier);
            return true;
        }
        MenuHandle menu = CreeMenuTemporaireSouris();
        if (!menu)
            return false;
        InsereItemMenuUTF(menu, "Copy to clipboard", 0);
        InsereItemMenuUTF(menu, "Save to file", 1);
        const int16_t choix = PopupMenuSouris(menu, 0);
        DisposeMenuTemporaire(menu);
        if (choix == 1) {
            // The clipboard is emptied first, then the whole text is selected for the copy and the
            // selection dropped, so the user's own selection does not survive this command.
            ZeroScrap();
            ExtendedTESetSelect(0, (*te)->length, te);
            ExtendedTECopy(te);
            ExtendedTESetSelect(0, 0, te);
        } else if (choix == 2) {
            char nom[1024];
            snprintf(nom, sizeof nom, "%s", etat->nomFichier);
            // The last dot starts the extension. For a document "chant.abc", a staff "Voix" and
            // the second of three staves, the name offered is "chant Voix (2/3).txt".
            if (char *point = strrchr(nom, '.'))
                *point = 0;
            size_t l = strlen(nom);
            snprintf(nom + l, sizeof nom - l, " %s", etat->nomPorteeParoles);
            l = strlen(nom);
            if (etat->nbPorteesParoles > 1)
                snprintf(nom + l, sizeof nom - l, " (%d/%d)", etat->porteeParolesCourante + 1, etat->nbPorteesParoles);
            l = strlen(nom);
            snprintf(nom + l, sizeof nom - l, ".txt");
            // nom goes in as the name offered and is used afterwards as the place to write, so it
            // must be a buffer the dialogue can change.
            if (DialogueEnregistrerSous(nom, sizeof nom, TELO_FOURCC('T', 'E', 'X', 'T')))
                SauveFichierTexte(nom, (*te)->hText, kEncodageTexteUTF8, kEncodageTexteUTF8);
        }
        // The click goes on to the regions after this one.
        return false;
    }
    // Starts a hand drag: the positions are noted and PlugInSuitMain is installed as the state's
    // tracking function.
    if (commande) {
        sDepartMain = pt;
        sDepartH = (int16_t)etat->positionH;
        sDepartV = (int16_t)etat->positionV;
        etat->suivi = PlugInSuitMain;
        return true;
    }
    return false;
}

void PlugInSuitMain(EtatPlugIn *etat, Boolean enfonce)
{
    if (!enfonce)
        return;
    Point souris;
    GetMouse(&souris);
    const float zoom = etat->zoom > 0 ? etat->zoom : 1.0f;
    // Measured from the start of the drag, so rounding does not build up. At zoom 2, a mouse 40
    // pixels further left adds 20 to the position.
    int32_t h = sDepartH + (int32_t)((sDepartMain.h - souris.h) / zoom);
    int32_t v = sDepartV + (int32_t)((sDepartMain.v - souris.v) / zoom);
    // Only above zoom 1 are the positions held between 0 and their maximum here.
    if (zoom > 1.0f) {
        h = std::max<int32_t>(0, std::min(h, etat->maximumH));
        v = std::max<int32_t>(0, std::min(v, etat->maximumV));
    }
    etat->positionH = h;
    etat->positionV = v;
    PlugInRedessinePages(etat);
    PlugInReplaceMixer(etat);
}

// The lyrics view and the linear view exclude each other. The flags are changed first, since the
// scroll range and the drawing that follow depend on them.
void PlugInBasculeParoles(EtatPlugIn *etat)
{
    etat->vueParolesActive = (uint8_t)!etat->vueParolesActive;
    if (etat->vueParolesActive)
        etat->vueLineaire = 0;
    else
        PlugInRazDefilement(etat);
    PlugInRazSurlignage(etat);
    PlugInCalculeDefilement(etat, true);
    PlugInDoDrawAll(etat);
}

// ---- The sung-staff strip ----

int16_t PlugInHauteurBandeChant(EtatPlugIn *etat) { return Actif(etat) ? sHauteurBande : 0; }

// Only the minimum is enforced here; the drag in PlugInCliqueBandeChant also keeps the strip above
// the control bar.
void PlugInFixeHauteurBandeChant(int16_t hauteur)
{
    sHauteurBande = (int16_t)std::max<int32_t>(kHauteurBandeChantMin, hauteur);
}

uint32_t PlugInGetNbDessinsBandeChant(void) { return sNbDessinsBande; }

// Directly below the header; PlugInRectTexteParoles starts the text at this bottom edge, so both
// use the same heights.
void PlugInRectBandeChant(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->right = PlugInDroiteFenetre(etat);
    r->top = (int16_t)(etat->haut + PlugInHauteurEntete(etat));
    r->bottom = (int16_t)(r->top + PlugInHauteurBandeChant(etat));
}

// The grip is the strip's lower left corner, 6 by 6; its right edge is also the return value.
int16_t PlugInRectPoigneeChant(EtatPlugIn *etat, Rect *r)
{
    Rect b;
    PlugInRectBandeChant(etat, &b);
    *r = Rect{(int16_t)(b.bottom - 6), b.left, b.bottom, (int16_t)(b.left + 6)};
    return r->right;
}

void PlugInDessineBandeChant(EtatPlugIn *etat, Boolean force, int32_t t)
{
    // The follow calls this at each step, often with an unchanged time. Force is for when the
    // screen itself needs redrawing.
    if ((uint32_t)t == sDernierTempsBande && !force)
        return;
    sDernierTempsBande = (uint32_t)t;
    Rect b;
    PlugInRectBandeChant(etat, &b);
    if (EmptyRect(&b))
        return;
    PorteeHdl portee = PorteeParoles(etat);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // Below 9 pixels, or without a sung staff, the strip is only filled with the background.
    if (partition && Actif(etat) && b.bottom - b.top >= 9) {
        const int fait = DessineBandeDepuisCache(partition, portee, b, std::max<int32_t>(0, t), force);
        if (fait == 2)
            return;
        // Without an offscreen the staff is drawn straight onto the screen, slower but with the
        // strip still following.
        if (fait == 0)
            DessineBandeParoles(partition, portee, 72, &b, std::max<int32_t>(0, t), 0xFFFFFF, 1.0f);
        sNbDessinsBande++;
    } else {
        Fond(kFondTexte);
        EraseRect(&b);
    }
    // The staff copy covers the corner, so the grip is drawn again after each one.
    DessinePoignee(b.left, (int16_t)(b.bottom - 6));
    ForeColor(33);
    BackColor(30);
}

Boolean PlugInCliqueBandeChant(EtatPlugIn *etat, Point pt)
{
    if (!Actif(etat))
        return false;
    Rect g, b;
    PlugInRectPoigneeChant(etat, &g);
    if (!_PtInRect(pt, &g))
        return false;
    PlugInRectBandeChant(etat, &b);
    // Distance from the click to the strip's bottom, kept during the drag. For a strip from 40 to
    // 100 clicked at 97 it is 3; with the mouse at 137 the height becomes 137 + 3 - 40 = 100.
    const int16_t ecart = (int16_t)(b.bottom - pt.v);
    SetCurseur(3);
    Point souris = pt;
    while (Button()) {
        PlugInTacheIdle(etat);
        if (!Souris(&souris))
            continue;
        int32_t h = std::max<int32_t>(kHauteurBandeChantMin, souris.v + ecart - b.top);
        const int32_t bas = PlugInBasFenetre(etat) - PlugInGetHauteurClavier(etat) - PlugInHauteurBarreParoles(etat);
        // The strip may not run over the control bar or the keyboard, but the minimum height wins
        // when there is no room.
        if (b.top + h > bas)
            h = std::max<int32_t>(kHauteurBandeChantMin, bas - b.top);
        sHauteurBande = (int16_t)h;
        // The text view begins under the strip, so it is laid out again before the redraw.
        PlugInPlaceParoles(etat);
        PlugInDoDrawAll(etat);
        PlugInValideAffichage();
    }
    SetCurseur(21);
    return true;
}
