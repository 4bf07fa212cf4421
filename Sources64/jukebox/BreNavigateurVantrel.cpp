// The online score browser's window (see the header).
#include "BreNavigateurVantrel.h"

#include "BreAlertes.h"
#include "BreArchiveAlbum.h"
#include "BreModeVantrel.h"
#include "BreCGI.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreEvenements.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BrePositionEntendue.h"
#include "BreRessources.h"
#include "BreVantrelMotif.h"
#include "BreVantrelOuverture.h"
#include "BreVantrelRecherche.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "OffscreenWorlds.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "EcransFenetres.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "PortText.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum { kCurseurBordColonne = 23, kCurseurFlecheVantrel = 21, kIconeEtoile = 9104, kIconeEtoileVide = 9099 };

enum {
    kItemChercher = 1,
    kItemMotif = 2,
    kItemTexte = 3,
    kItemPeriode = 4,
    kItemEtat = 5,
    kItemEntete = 6,
    kItemListe = 7,
    kItemApercu = 8,
    kItemRapport = 9,
    kItemPage = 10,
    kItemJoue = 11,
    kItemTelecharge = 12,
    kItemOptions = 13,
    kItemModeVant = 14,
    kItemTaille = 15,
    kNbItems = 15,
    kHauteurBarreMotif = 32,
    kHauteurClavierMotif = 86
};

bool sOuvert;

// The window's content rectangle in global coordinates.
Rect RectGlobalContenu(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Point a = {r.top, r.left}, b = {r.bottom, r.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    _SetPort(avant);
    return Rect{a.v, a.h, b.v, b.h};
}
ContexteDialogue sContexte;
DialogPtr sDialogue;
int32_t sSelection = -1;
// The selection the idle task saw last.
int32_t sSelectionVue = -1;
// The entered note playing (drawn blue), -1 for none; the note a click on
// the strip would enter (drawn red), when the pointer is over it.
int32_t sNoteJouee = -1;
struct SurvolStrip {
    bool actif;
    int16_t x, y, pitch;
    bool silence;
};
SurvolStrip sSurvol;
int32_t sPremiere;
Rect sRects[kNbItems + 1];
int16_t sLargeurInitiale, sHauteurInitiale;

const char *Texte(Ptr p) { return p ? (const char *)p : ""; }

Rect RectItem(int16_t item)
{
    Rect r = {0, 0, 0, 0};
    if (sDialogue)
        GetRectItem(sDialogue, item, &r);
    return r;
}

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// A text drawn from (h, v) and cut with " ..." to fit `largeur`.
void TexteCoupe(const std::string &texte, int16_t h, int16_t v, int16_t largeur)
{
    std::string t = texte;
    if (largeur <= 0)
        return;
    if (FStringWidth(t.c_str()) > largeur) {
        while (!t.empty() && FStringWidth((t + " ...").c_str()) > largeur)
            t.pop_back();
        t += " ...";
    }
    _MoveTo(h, v);
    DrawString(t.c_str());
}

void Gris(uint16_t v)
{
    const RGBColor c = {v, v, v};
    RGBForeColor(&c);
}

void Noir() { Gris(0); }

void DessineEtat(WindowRecord *, int16_t item)
{
    const Rect r = RectItem(item);
    EraseRect(&r);
    Noir();
    TextFont(0);
    TextFace(1);
    TextSize(12);
    TexteCoupe(GetEtatVantrel(), r.left, (int16_t)(r.bottom - 4), Largeur(r));
    TextFace(0);
}

// The left edge of column i, from the header's left edge.
int16_t GaucheColonne(int16_t i)
{
    int16_t x = 0;
    for (int16_t j = 0; j < i && j < kNbColonnesVantrel; j++)
        if (ReglagesVantrel.columns[j].active)
            x = (int16_t)(x + ReglagesVantrel.columns[j].taille);
    return x;
}

void DessineEntete(WindowRecord *, int16_t item)
{
    const Rect r = RectItem(item);
    TextFont(0);
    TextSize(10);
    ClipRect(&r);
    int16_t droite = r.left;
    for (int16_t i = 0; i < kNbColonnesVantrel; i++) {
        const ColonneVantrel &c = ReglagesVantrel.columns[i];
        if (!c.active)
            continue;
        Rect col = {r.top, (int16_t)(r.left + GaucheColonne(i)), r.bottom, 0};
        col.right = (int16_t)(col.left + c.taille);
        Gris(53248);
        PaintRect(&col);
        Gris(32768);
        _FrameRect(&col);
        Noir();
        const char *titre = GetIndChaineUTF(kListeTitresColonnes, (int16_t)(c.type + 1));
        const bool tri = c.type == ReglagesVantrel.typeTri;
        TexteCoupe(titre ? titre : "", (int16_t)(col.left + 4), (int16_t)(col.bottom - 5),
                   (int16_t)(c.taille - 8 - (tri ? 12 : 0)));
        if (tri) {
            _MoveTo((int16_t)(col.right - 10), (int16_t)(col.bottom - 5));
            DrawString(ReglagesVantrel.sensTri ? "v" : "^");
        }
        droite = col.right;
    }
    Rect reste = {r.top, droite, r.bottom, r.right};
    if (reste.right > reste.left) {
        Gris(53248);
        PaintRect(&reste);
        Gris(32768);
        _FrameRect(&reste);
    }
    Noir();
    Rect tout = {-32000, -32000, 32000, 32000};
    ClipRect(&tout);
    TextSize(9);
}

int32_t LignesVisibles()
{
    const Rect r = RectItem(kItemListe);
    return std::max<int32_t>(1, Hauteur(r) / kHauteurLigneVantrel);
}

std::string TexteCellule(const ResultatVantrel *res, int32_t type)
{
    switch (type) {
    case 2: return TexteTitreResultat(res);
    case 3: return TexteSiteResultat(res);
    case 4: return TexteDateResultat(res->date, GetLangueInterface());
    case 5: return TexteDureeResultat(res->duration);
    case 6: return res->size >= 0 ? TexteTailleResultat(res->size, GetLangueInterface()) : "";
    default: return "";
    }
}

void DessineLigne(int32_t ligne, const Rect &liste)
{
    const ResultatVantrel *res = GetResultat(ligne);
    if (!res)
        return;
    const int16_t haut = (int16_t)(liste.top + (ligne - sPremiere) * kHauteurLigneVantrel);
    Rect fond = {haut, liste.left, (int16_t)(haut + kHauteurLigneVantrel), liste.right};
    const RGBColor choisi = {45000, 52000, 65535}, alterne = {61000, 63000, 65535}, blanc = {65535, 65535, 65535};
    RGBForeColor(ligne == sSelection ? &choisi : (ligne & 1) ? &alterne : &blanc);
    PaintRect(&fond);
    Noir();
    TextFont(0);
    TextSize(10);
    for (int16_t i = 0; i < kNbColonnesVantrel; i++) {
        const ColonneVantrel &c = ReglagesVantrel.columns[i];
        if (!c.active)
            continue;
        const int16_t gauche = (int16_t)(liste.left + GaucheColonne(i));
        Rect cellule = {haut, gauche, fond.bottom, (int16_t)std::min<int32_t>(gauche + c.taille, liste.right)};
        if (cellule.right <= cellule.left)
            continue;
        ClipRect(&cellule);
        if (c.type == 0) {
            const int16_t icone = IconeGenreFichier(res->fileKind);
            if (icone)
                DessineIcone32(icone, (int16_t)(gauche + 2), (int16_t)(haut + 4));
        } else if (c.type == 1 || c.type == 7 || c.type == 8) {
            int16_t entieres = 0, cinquiemes = 0;
            EtoilesResultat(res, c.type, &entieres, &cinquiemes);
            for (int16_t e = 0; e < entieres; e++)
                DessineIcone32(kIconeEtoile, (int16_t)(gauche + 12 * e), (int16_t)(haut + 8));
            if (cinquiemes)
                DessineIcone32((int16_t)(kIconeEtoileVide + cinquiemes), (int16_t)(gauche + 12 * entieres),
                               (int16_t)(haut + 8));
            Noir();
        } else
            TexteCoupe(TexteCellule(res, c.type), (int16_t)(gauche + 4), (int16_t)(haut + 16), (int16_t)(c.taille - 8));
    }
    Rect tout = {-32000, -32000, 32000, 32000};
    ClipRect(&tout);
}

void DessineListe(WindowRecord *, int16_t item)
{
    const Rect r = RectItem(item);
    if (GetNbResultats() == 0) {
        EraseRect(&r);
        Noir();
        _FrameRect(&r);
        Rect dedans = r;
        InsetRect(&dedans, 32, 32);
        const char *texte = GetIndChaineUTF(kListeTextesVantrel, 4);
        TextFont(0);
        TextSize(14);
        if (texte)
            DessineTexteRect(texte, (int32_t)strlen(texte), &dedans, 1, 0);
        TextSize(9);
        return;
    }
    EraseRect(&r);
    const int32_t fin = std::min<int32_t>(GetNbResultats(), sPremiere + LignesVisibles());
    for (int32_t i = sPremiere; i < fin; i++)
        DessineLigne(i, r);
    Gris(32768);
    _FrameRect(&r);
    Noir();
}

void DessineApercu(WindowRecord *, int16_t item)
{
    const Rect r = RectItem(item);
    ResultatVantrel *res = GetResultat(sSelection);
    if (!res) {
        EraseRect(&r);
        return;
    }
    if (!res->preview) {
        GrafPort *image = ChargeApercuResultat(res->id);
        res = GetResultat(sSelection);
        if (!res) {
            if (image)
                DisposeGWorld(image);
            return;
        }
        res->preview = image ? image : kApercuEchoue;
    }
    EraseRect(&r);
    if (res->preview == kApercuEchoue)
        return;
    Rect source;
    GetPortBounds(res->preview, &source);
    const double l = Largeur(source), h = Hauteur(source);
    if (l <= 0 || h <= 0)
        return;
    const double echelle = std::min(Largeur(r) / l, Hauteur(r) / h);
    const int16_t dl = (int16_t)(l * echelle), dh = (int16_t)(h * echelle);
    Rect dest = {(int16_t)(r.top + (Hauteur(r) - dh) / 2), (int16_t)(r.left + (Largeur(r) - dl) / 2), 0, 0};
    dest.bottom = (int16_t)(dest.top + dh);
    dest.right = (int16_t)(dest.left + dl);
    CopieOffscreenDansPort(res->preview, &source, &dest, false);
    Noir();
    _FrameRect(&dest);
}

// The tune editor: the tool bar (mode, play, clear), the strip of entered
// notes and the keyboard of 60 keys.
Rect RectClavier()
{
    Rect r = RectItem(kItemMotif);
    r.top = (int16_t)(r.bottom - kHauteurClavierMotif);
    return r;
}

Rect RectStrip()
{
    Rect r = RectItem(kItemMotif);
    r.top = (int16_t)(r.top + kHauteurBarreMotif);
    r.bottom = (int16_t)(r.bottom - kHauteurClavierMotif);
    return r;
}

const bool kNoire[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
const int16_t kPasDiatonique[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};

// A note's height in the strip: by its step with pitch on (a rest and
// every note with pitch off on the centre line).
int16_t YNoteStrip(int16_t pitch, int16_t centre)
{
    if (!ModesMotif.hauteur || pitch < 1)
        return centre;
    const int16_t pas = (int16_t)(kPasDiatonique[pitch % 12] + 7 * (pitch / 12));
    return (int16_t)(centre + (37 - pas) * 4);
}

// The white keys' width and the pitch under a point of the keyboard.
int16_t HauteurClavier(Point p)
{
    Rect r = RectClavier();
    InsetRect(&r, 16, 1);
    if (!_PtInRect(p, &r))
        return -1;
    const int16_t blanches = 35, largeur = (int16_t)std::max(1, Largeur(r) / blanches);
    const int16_t n = (int16_t)((p.h - r.left) / largeur);
    // Black keys in the upper part of the keyboard.
    if (p.v < r.top + Hauteur(r) * 3 / 5) {
        const int16_t x = (int16_t)((p.h - r.left) % largeur);
        for (int16_t s = 0; s < 12; s++)
            if (kNoire[s] && kPasDiatonique[s] == n % 7 && x > largeur * 2 / 3)
                return (int16_t)(kHauteurMinClavier + 12 * (n / 7) + s);
            else if (kNoire[s] && kPasDiatonique[s] + 1 == n % 7 && s != 4 && x < largeur / 3)
                return (int16_t)(kHauteurMinClavier + 12 * (n / 7) + s);
    }
    static const int16_t kSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
    const int16_t h = (int16_t)(kHauteurMinClavier + 12 * (n / 7) + kSemitones[n % 7]);
    return h > kHauteurMaxClavier ? -1 : h;
}

// The strip's music: the score's glyphs at size 90, whose staff space (an
// em / 12, 7.5 pixels) nearly fills the strip's 8-pixel line spacing.
enum { kTailleMusiqueStrip = 90 };

// Selects the music font at the strip's size for measuring and drawing;
// the size the glyph drawing used before, to put back.
int16_t PoliceStrip()
{
    SetPoliceMusiqueTaille(kPseudoPoliceMusique, kTailleMusiqueStrip);
    TextFace(0);
    return SetTaillePoliceMusique(kTailleMusiqueStrip);
}

// The x of the first note: after the clef's width and 8 pixels.
int16_t GaucheNotesStrip(const Rect &strip)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t police = port ? GetPortTextFont(port) : 0;
    const float taille = port ? GetPortTextSize(port) : 12;
    const int16_t avant = PoliceStrip();
    const int16_t cle = LargeurSymboleMusique('&');
    SetTaillePoliceMusique(avant);
    TextFont(police);
    FTextSize(taille);
    return (int16_t)(strip.left + cle + 8);
}

// The glyph of a duration, the value it stands for, and whether a dot
// follows; 0 below a 32nd.
uint8_t GlypheDureeStrip(int32_t duree, bool silence, bool *point)
{
    static const int32_t kValeurs[6] = {161280, 80640, 40320, 20160, 10080, 5040};
    static const uint8_t kNotes[6] = {'w', 'h', 'q', 'e', 'x', 'r'};
    static const uint8_t kSilences[6] = {183, 238, 206, 228, 197, 168};
    for (int k = 0; k < 6; k++)
        if (duree >= kValeurs[k]) {
            *point = duree > kValeurs[k];
            return silence ? kSilences[k] : kNotes[k];
        }
    *point = false;
    return 0;
}

// One note of the strip with its pen at x: accidental, ledger lines,
// glyph and dot, in the current colour.
void DessineNoteStrip(int16_t x, int16_t pitch, int32_t duree, int16_t centre)
{
    const bool silence = pitch < 1;
    bool point = false;
    const uint8_t glyphe = GlypheDureeStrip(duree, silence, &point);
    const int16_t y = silence ? (int16_t)(centre - 16) : YNoteStrip(pitch, centre);
    if (ModesMotif.hauteur && !silence) {
        // Sharps and flats as the keyboard's black keys are named.
        static const int8_t kAlteration[12] = {0, 1, 0, -1, 0, 0, 1, 0, 1, 0, -1, 0};
        const int8_t alteration = kAlteration[pitch % 12];
        if (alteration) {
            const uint8_t signe = alteration > 0 ? '#' : 'b';
            _MoveTo((int16_t)(x - LargeurSymboleMusique(signe) - 1), y);
            DessineSymboleMusique(signe);
        }
        for (int16_t l = (int16_t)(centre + 8); l <= y; l = (int16_t)(l + 8)) {
            _MoveTo((int16_t)(x - 3), l);
            _LineTo((int16_t)(x + 12), l);
        }
        for (int16_t l = (int16_t)(centre - 40); l >= y; l = (int16_t)(l - 8)) {
            _MoveTo((int16_t)(x - 3), l);
            _LineTo((int16_t)(x + 12), l);
        }
    }
    if (!glyphe)
        return;
    _MoveTo(x, y);
    DessineSymboleMusique(glyphe);
    if (point)
        DessineSymboleMusique('.');
}

void DessineMotif(WindowRecord *, int16_t item)
{
    const Rect tout = RectItem(item);
    Rect barre = tout;
    barre.bottom = (int16_t)(barre.top + kHauteurBarreMotif);
    DessineBarreMotif(&barre, EstMotifVantrelJoue());
    // The strip: five lines with pitch on, the centre line the lowest (E
    // above middle C), and the treble clef on its G line; one line with
    // pitch off.
    const Rect strip = RectStrip();
    Gris(65535);
    PaintRect(&strip);
    const int16_t centre = (int16_t)((strip.top + strip.bottom) / 2);
    Noir();
    for (int16_t l = 0; l < (ModesMotif.hauteur ? 5 : 1); l++) {
        _MoveTo((int16_t)(strip.left + 4), (int16_t)(centre - 8 * l));
        _LineTo((int16_t)(strip.right - 4), (int16_t)(centre - 8 * l));
    }
    const int16_t gauche = GaucheNotesStrip(strip);
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t police = GetPortTextFont(port);
    const float taille = GetPortTextSize(port);
    const int16_t tailleAvant = PoliceStrip();
    // Notes far above or below the staff stay inside the strip.
    ClipRect(&strip);
    if (ModesMotif.hauteur) {
        _MoveTo((int16_t)(strip.left + 4), (int16_t)(centre - 8));
        DessineSymboleMusique('&');
    }
    const std::vector<NoteMotif> &notes = GetNotesMotif();
    const RGBColor bleu = {0, 0, 65535}, rouge = {65535, 0, 0};
    for (size_t i = 0; i < notes.size(); i++) {
        const int16_t x = (int16_t)(gauche + 28 * (int)i);
        if ((int32_t)i == sNoteJouee)
            RGBForeColor(&bleu);
        DessineNoteStrip(x, notes[i].pitch, ModesMotif.rythme ? notes[i].duration : kNoireMotif, centre);
        Noir();
        // The delete mark: a small framed cross above the note.
        const Rect croix = {(int16_t)(strip.top + 6), x, (int16_t)(strip.top + 13), (int16_t)(x + 7)};
        _FrameRect(&croix);
        _MoveTo(croix.left, croix.top);
        _LineTo((int16_t)(croix.right - 1), (int16_t)(croix.bottom - 1));
        _MoveTo((int16_t)(croix.right - 1), croix.top);
        _LineTo(croix.left, (int16_t)(croix.bottom - 1));
    }
    // The entry point after the last note.
    const int16_t entree = (int16_t)(gauche + 28 * (int)notes.size() + LargeurSymboleMusique('q') / 2);
    Rect barreEntree = {(int16_t)(centre - 40), entree, (int16_t)(centre + 8), (int16_t)(entree + 2)};
    RGBForeColor(&bleu);
    PaintRect(&barreEntree);
    Noir();
    if (sSurvol.actif) {
        RGBForeColor(&rouge);
        DessineNoteStrip(sSurvol.x, sSurvol.silence ? -1 : sSurvol.pitch,
                         ModesMotif.rythme ? GetDureeNoteCourante() : kNoireMotif, centre);
        Noir();
    }
    Rect sansLimite = {-32000, -32000, 32000, 32000};
    ClipRect(&sansLimite);
    SetTaillePoliceMusique(tailleAvant);
    TextFont(police);
    FTextSize(taille);
    // The keyboard.
    const Rect clavier = RectClavier();
    const RGBColor fond = {64968, 64968, 60000};
    RGBForeColor(&fond);
    PaintRect(&clavier);
    Rect touches = clavier;
    InsetRect(&touches, 16, 1);
    const int16_t largeur = (int16_t)std::max(1, Largeur(touches) / 35);
    // Each key in its highlight state (lit keys fade from deep blue).
    static const int16_t kSemitonesBlanches[7] = {0, 2, 4, 5, 7, 9, 11};
    static const RGBColor kBlanches[4] = {{65535, 65535, 61440}, {53248, 53248, 65535}, {32768, 32768, 65535},
                                          {0, 0, 65535}};
    static const RGBColor kNoires[4] = {{0, 0, 0}, {0, 0, 32768}, {0, 0, 53248}, {0, 0, 65535}};
    for (int16_t n = 0; n < 35; n++) {
        Rect t = {touches.top, (int16_t)(touches.left + n * largeur), touches.bottom,
                  (int16_t)(touches.left + (n + 1) * largeur)};
        const int16_t h = (int16_t)(kPremiereToucheMotif + 12 * (n / 7) + kSemitonesBlanches[n % 7]);
        RGBForeColor(&kBlanches[std::min<int16_t>(3, GetEtatToucheVantrel(h))]);
        PaintRect(&t);
        Noir();
        _FrameRect(&t);
    }
    for (int16_t n = 0; n < 35; n++) {
        const int16_t p = (int16_t)(n % 7);
        if (p == 2 || p == 6)
            continue;
        Rect t = {touches.top, (int16_t)(touches.left + (n + 1) * largeur - largeur / 3), 0,
                  (int16_t)(touches.left + (n + 1) * largeur + largeur / 3)};
        t.bottom = (int16_t)(touches.top + Hauteur(touches) * 3 / 5);
        if (n == 34)
            continue;
        const int16_t h = (int16_t)(kPremiereToucheMotif + 12 * (n / 7) + kSemitonesBlanches[n % 7] + 1);
        RGBForeColor(&kNoires[std::min<int16_t>(3, GetEtatToucheVantrel(h))]);
        PaintRect(&t);
    }
    Noir();
}

void RedessineItemVantrel(int16_t item)
{
    if (!sDialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    switch (item) {
    case kItemEtat: DessineEtat(nullptr, item); break;
    case kItemEntete: DessineEntete(nullptr, item); break;
    case kItemListe: DessineListe(nullptr, item); break;
    case kItemApercu: DessineApercu(nullptr, item); break;
    case kItemMotif: DessineMotif(nullptr, item); break;
    default: RedessineItem(sDialogue, item); break;
    }
    _SetPort(avant);
}

// Report, Page, Play and Download follow the selected row.
void ActualiseBoutons()
{
    const ResultatVantrel *r = GetResultat(sSelection);
    ActiveItem(sDialogue, kItemRapport, r ? 1 : 0);
    ActiveItem(sDialogue, kItemPage, r && r->pageAddress && r->pageAddress[0] ? 1 : 0);
    ActiveItem(sDialogue, kItemJoue, r && r->matches ? 1 : 0);
    ActiveItem(sDialogue, kItemTelecharge, r && r->fileAddress ? 1 : 0);
}

void LitTexteRecherche()
{
    char texte[256] = "";
    GetTexteItemTaille(sDialogue, kItemTexte, texte, (int16_t)sizeof texte);
    SetTexteRechercheVantrel(texte);
}

void Cherche()
{
    LitTexteRecherche();
    LanceRechercheVantrel();
}

void ClicEntete(Point local, const EventRecord *e)
{
    const Rect r = RectItem(kItemEntete);
    Boolean bord = false;
    const int16_t colonne = TrouveColonneVantrel((int16_t)(local.h - r.left), &bord);
    if ((e->modifiers & shiftKey) && colonne >= 0) {
        // Dragged to another column's place: the descriptor moves there.
        Point p = local;
        while (StillDown())
            GetMouse(&p);
        const int16_t cible = TrouveColonneVantrel((int16_t)(p.h - r.left), nullptr);
        if (cible >= 0 && DeplaceColonneVantrel(colonne, cible)) {
            RedessineItemVantrel(kItemEntete);
            RedessineItemVantrel(kItemListe);
        }
        return;
    }
    if (local.h - r.left <= 9) {
        MenuHandle menu = CreeMenuTemporaireSouris();
        if (!menu)
            return;
        for (int16_t i = 0; i < kNbColonnesVantrel; i++) {
            const char *titre = GetIndChaineUTF(kListeTitresColonnes, (int16_t)(ReglagesVantrel.columns[i].type + 1));
            AppendMenuItemUTF(menu, titre && titre[0] ? titre : "-");
            CheckItem(menu, (int16_t)(i + 1), ReglagesVantrel.columns[i].active);
        }
        const int16_t choix = PopupMenuSouris(menu, 0);
        DisposeMenuTemporaire(menu);
        if (choix >= 1 && choix <= kNbColonnesVantrel)
            ReglagesVantrel.columns[choix - 1].active ^= 1;
        RedessineItemVantrel(kItemEntete);
        RedessineItemVantrel(kItemListe);
        return;
    }
    if (colonne < 0)
        return;
    if (bord) {
        while (StillDown()) {
            Point p;
            GetMouse(&p);
            const int16_t l = LargeurColonneGlissee(colonne, (int16_t)(p.h - r.left));
            if (l != ReglagesVantrel.columns[colonne].taille) {
                ReglagesVantrel.columns[colonne].taille = l;
                RedessineItemVantrel(kItemEntete);
                RedessineItemVantrel(kItemListe);
            }
        }
        return;
    }
    TrieParColonneVantrel(colonne);
    RedessineItemVantrel(kItemEntete);
    RedessineItemVantrel(kItemListe);
    RedessineItemVantrel(kItemApercu);
}

// An entered note: its key lit and the note heard.
void EntreNoteMotif(int16_t pitch, int32_t duree)
{
    AjouteNoteMotifSaisie(pitch, duree);
    MarqueToucheVantrel(pitch);
    AuditionneNoteVantrel(pitch, duree);
}

void ClicMotif(Point p)
{
    const Rect tout = RectItem(kItemMotif);
    if (p.v < tout.top + kHauteurBarreMotif) {
        const int16_t bouton = BoutonBarreMotif((int16_t)(p.h - tout.left), ModesMotif);
        if (bouton == kBoutonModeMotif) {
            ChangeModeMotif();
        } else if (bouton == kBoutonJoueMotif) {
            // The entered tune: its pitches (E with pitch off), its
            // durations (quarters with rhythm off).
            if (EstMotifVantrelJoue())
                StoppeMotifVantrel();
            else {
                std::vector<NoteIncipit> notes;
                for (const NoteMotif &n : GetNotesMotif())
                    notes.push_back({(int16_t)(ModesMotif.hauteur ? n.pitch : 64),
                                     ModesMotif.rythme ? n.duration : kNoireMotif, kVelociteMotif});
                JoueNotesVantrel(notes, true);
            }
        } else if (bouton == kBoutonVideMotif) {
            StoppeMotifVantrel();
            VideMotif();
        } else {
            ActionBoutonMotif(bouton);
        }
    } else if (_PtInRect(p, &(const Rect &)RectClavier())) {
        const int16_t h = HauteurClavier(p);
        if (h >= 0)
            EntreNoteMotif(h, ModesMotif.rythme ? GetDureeNoteCourante() : kNoireMotif);
    } else {
        const Rect strip = RectStrip();
        const int32_t col = (p.h - GaucheNotesStrip(strip)) / 14;
        const std::vector<NoteMotif> &notes = GetNotesMotif();
        if (p.v < strip.top + 16) {
            if (col >= 0 && (size_t)(col / 2) < notes.size()) {
                std::vector<NoteMotif> reste = notes;
                reste.erase(reste.begin() + col / 2);
                VideMotif();
                for (const NoteMotif &n : reste)
                    AjouteNoteMotifSaisie(n.pitch, n.duration);
            }
        } else {
            const int16_t centre = (int16_t)((strip.top + strip.bottom) / 2);
            const int16_t h = ModesMotif.silence ? -1
                              : !ModesMotif.hauteur ? 60
                                                    : HauteurPositionStrip(p.v, centre, ModesMotif.diese);
            if (h != -1 || ModesMotif.silence)
                EntreNoteMotif(h, ModesMotif.rythme ? GetDureeNoteCourante() : kNoireMotif);
        }
    }
    RedessineItemVantrel(kItemMotif);
}

void ClicListe(Point local, const EventRecord *e)
{
    const Rect r = RectItem(kItemListe);
    const int32_t ligne = sPremiere + (local.v - r.top) / kHauteurLigneVantrel;
    if (ligne < 0 || ligne >= GetNbResultats())
        return;
    SelectionneLigneVantrel(ligne);
    if (e->clickCount >= 2)
        OuvreResultatSelectionne();
}

} // namespace

int16_t TrouveColonneVantrel(int16_t x, Boolean *bord)
{
    x = (int16_t)(x - 4);
    if (bord)
        *bord = false;
    for (int16_t i = 0; i < kNbColonnesVantrel; i++) {
        const ColonneVantrel &c = ReglagesVantrel.columns[i];
        if (!c.active)
            continue;
        const int16_t gauche = GaucheColonne(i), droite = (int16_t)(gauche + c.taille);
        if (x >= gauche && x < droite) {
            if (bord)
                *bord = droite - x <= 7;
            return i;
        }
    }
    return -1;
}

Boolean DeplaceColonneVantrel(int16_t colonne, int16_t cible)
{
    if (cible == 0)
        cible = 1;
    if (colonne < 0 || colonne >= kNbColonnesVantrel || cible < 0 || cible >= kNbColonnesVantrel || cible == colonne)
        return false;
    ColonneVantrel *c = ReglagesVantrel.columns;
    const ColonneVantrel deplacee = c[colonne];
    if (cible > colonne)
        memmove(c + colonne, c + colonne + 1, (size_t)(cible - colonne) * sizeof *c);
    else
        memmove(c + cible + 1, c + cible, (size_t)(colonne - cible) * sizeof *c);
    c[cible] = deplacee;
    return true;
}

int16_t LargeurColonneGlissee(int16_t colonne, int16_t x)
{
    const int32_t l = x - GaucheColonne(colonne);
    return (int16_t)std::max<int32_t>(kLargeurMinColonneVantrel, std::min<int32_t>(kLargeurMaxColonneVantrel, l));
}

Boolean TrieParColonneVantrel(int16_t colonne)
{
    if (colonne < 0 || colonne >= kNbColonnesVantrel)
        return false;
    const int32_t type = ReglagesVantrel.columns[colonne].type;
    if (type == ReglagesVantrel.typeTri)
        ReglagesVantrel.sensTri = ReglagesVantrel.sensTri ? 0 : 1;
    else
        ReglagesVantrel.typeTri = type;
    return TrieOuRechercheVantrel();
}

int16_t LargeurListeVantrel(int16_t w, int16_t gauche, int16_t marge)
{
    return (int16_t)std::max<int32_t>(0, std::min<int32_t>(kLargeurMaxListeVantrel, w - marge - gauche));
}

Boolean IsFenetreNavigateurVantrel(WindowPtr fenetre)
{
    return sOuvert && fenetre && sDialogue && fenetre == GetDialogWindow(sDialogue);
}

Boolean EstNavigateurVantrelOuvert(void) { return sOuvert; }
DialogPtr GetDialogueNavigateurVantrel(void) { return sOuvert ? sDialogue : nullptr; }
WindowPtr GetFenetreNavigateurVantrel(void) { return sOuvert ? GetDialogWindow(sDialogue) : nullptr; }
int32_t GetSelectionNavigateurVantrel(void) { return sSelection; }

void SelectionneLigneVantrel(int32_t ligne)
{
    sSelection = ligne >= 0 && ligne < GetNbResultats() ? ligne : -1;
    if (sSelection >= 0) {
        if (sSelection < sPremiere)
            sPremiere = sSelection;
        else if (sSelection >= sPremiere + LignesVisibles())
            sPremiere = sSelection - LignesVisibles() + 1;
    }
    if (!sOuvert)
        return;
    ActualiseBoutons();
    RedessineItemVantrel(kItemListe);
    RedessineItemVantrel(kItemApercu);
}

void RedessineNavigateurVantrel(void)
{
    if (sOuvert)
        DrawDialog(sDialogue);
}

void DebutRechercheNavigateurVantrel(void)
{
    if (!sOuvert)
        return;
    ActiveItem(sDialogue, kItemChercher, 0);
    SetTexteItem(sDialogue, kItemChercher, "...");
    RedessineItem(sDialogue, kItemChercher);
    SetCurseur(39);
}

// The tune editor's animation, from the idle task.
void AnimeMotif(Boolean joue)
{
    Boolean redessine = ModesMotif.hauteur && AnimeClavierVantrel((uint32_t)TickCount());
    const std::vector<NoteMotif> &notes = GetNotesMotif();
    const int32_t jouee = joue ? NoteJoueeMotif(notes, GetTempsLectureEntendu(), ModesMotif.rythme) : -1;
    if (jouee != sNoteJouee) {
        sNoteJouee = jouee;
        if (jouee >= 0)
            MarqueToucheVantrel(notes[(size_t)jouee].pitch);
        redessine = true;
    }
    // The note a click would enter under the pointer.
    Point p;
    GetMouse(&p);
    const Rect strip = RectStrip();
    SurvolStrip survol = {false, 0, 0, 0, false};
    if (_PtInRect(p, &strip) && p.v >= strip.top + 16) {
        const int16_t centre = (int16_t)((strip.top + strip.bottom) / 2);
        const int16_t h = ModesMotif.silence ? -1 : !ModesMotif.hauteur ? 60 : HauteurPositionStrip(p.v, centre, ModesMotif.diese);
        const int16_t gauche = GaucheNotesStrip(strip);
        const int32_t col = std::min<int32_t>(std::max<int32_t>(0, (p.h - gauche) / 14), 2 * (int32_t)notes.size());
        if (h != -1 || ModesMotif.silence)
            survol = {true, (int16_t)(gauche + 14 * col), YNoteStrip(h, centre), h, h < 1};
    }
    if (survol.actif != sSurvol.actif || survol.x != sSurvol.x || survol.y != sSurvol.y ||
        survol.pitch != sSurvol.pitch) {
        sSurvol = survol;
        redessine = true;
    }
    if (redessine)
        RedessineItemVantrel(kItemMotif);
}

void TacheNavigateurVantrel(void)
{
    if (!sOuvert || !sDialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    if (sSelection != sSelectionVue) {
        sSelectionVue = sSelection;
        InvalideItem(sDialogue, kItemApercu);
        ActualiseBoutons();
    }
    // The tune player's score stops with the playback; while it animates,
    // the keys fade, the playing note shows and the hover note follows.
    const Boolean joue = EstMotifVantrelJoue();
    if (EstAnimationMotifVantrel())
        AnimeMotif(joue);
    if (FrontWindow() == GetDialogWindow(sDialogue)) {
        Point p;
        GetMouse(&p);
        Rect contenu;
        GetPortBounds(GetDialogPort(sDialogue), &contenu);
        if (_PtInRect(p, &contenu)) {
            const Rect entete = RectItem(kItemEntete);
            Boolean bord = false;
            if (_PtInRect(p, &entete))
                TrouveColonneVantrel((int16_t)(p.h - entete.left), &bord);
            // Off a border the arrow comes back; the pointer's tracking
            // keeps its own arrow otherwise, which this does not fight.
            if (bord || GetCurseurCourant() == kCurseurBordColonne)
                SetCurseur(bord ? kCurseurBordColonne : kCurseurFlecheVantrel);
        }
    }
    _SetPort(avant);
}

void RedessineEtatNavigateurVantrel(void)
{
    if (!sOuvert)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    RedessineItemVantrel(kItemEtat);
    _SetPort(avant);
}

void FinRechercheNavigateurVantrel(Boolean reponse)
{
    if (sOuvert) {
        if (reponse) {
            sPremiere = 0;
            sSelection = GetNbResultats() > 0 ? 0 : -1;
            ActualiseBoutons();
            RedessineItemVantrel(kItemEtat);
            RedessineItemVantrel(kItemEntete);
            RedessineItemVantrel(kItemListe);
            RedessineItemVantrel(kItemApercu);
        }
        SetTexteItem(sDialogue, kItemChercher, "Search");
        ActiveItem(sDialogue, kItemChercher, 1);
        RedessineItem(sDialogue, kItemChercher);
    }
    SetCurseur(40);
}

void PlaceItemsNavigateurVantrel(void)
{
    if (!sOuvert)
        return;
    WindowPtr w = GetDialogWindow(sDialogue);
    Rect contenu;
    GetPortBounds(GetDialogPort(sDialogue), &contenu);
    const int16_t W = Largeur(contenu), H = Hauteur(contenu);
    const int16_t dv = (int16_t)(H - sHauteurInitiale);
    Rect r = sRects[kItemTaille];
    r = {(int16_t)(H - 16), (int16_t)(W - 16), H, W};
    SetRectItem(sDialogue, kItemTaille, &r);
    r = {(int16_t)(H - 32), (int16_t)(W - 32), (int16_t)(H - 16), (int16_t)(W - 16)};
    SetRectItem(sDialogue, kItemModeVant, &r);
    r = sRects[kItemMotif];
    r.right = W;
    SetRectItem(sDialogue, kItemMotif, &r);
    for (int16_t i = kItemRapport; i <= kItemTelecharge; i++) {
        r = sRects[i];
        _OffsetRect(&r, 0, dv);
        SetRectItem(sDialogue, i, &r);
    }
    r = sRects[kItemEtat];
    r.right = (int16_t)(W - 10);
    SetRectItem(sDialogue, kItemEtat, &r);
    const Rect l0 = sRects[kItemListe];
    const int16_t marge = (int16_t)(sLargeurInitiale - l0.right);
    Rect liste = l0;
    liste.right = (int16_t)(l0.left + LargeurListeVantrel(W, l0.left, marge));
    liste.bottom = (int16_t)std::max<int32_t>(liste.top + kHauteurLigneVantrel, H - 48);
    SetRectItem(sDialogue, kItemListe, &liste);
    r = sRects[kItemEntete];
    r.right = (int16_t)(liste.right - 16);
    SetRectItem(sDialogue, kItemEntete, &r);
    const Rect a0 = sRects[kItemApercu];
    Rect apercu = {liste.top, (int16_t)(liste.right + 8), 0, 0};
    int32_t largeur = W - liste.right - 8, hauteur = (W - liste.right - 16) * Hauteur(a0) / std::max<int16_t>(1, Largeur(a0));
    if (hauteur > Hauteur(liste)) {
        hauteur = Hauteur(liste);
        largeur = hauteur * Largeur(a0) / std::max<int16_t>(1, Hauteur(a0));
    }
    apercu.right = (int16_t)(apercu.left + std::max<int32_t>(0, largeur));
    apercu.bottom = (int16_t)(apercu.top + std::max<int32_t>(0, hauteur));
    SetRectItem(sDialogue, kItemApercu, &apercu);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    InvalRect(&contenu);
    _SetPort(avant);
    (void)w;
}

int16_t OuvreNavigateurVantrel(WindowPtr devant, const char *motif)
{
    if (!sOuvert) {
        ChargeReglagesVantrel();
        DialogPtr d = OuvreDialogOnFrontWindow(devant, kDialogueNavigateurVantrel, 0, true, false, false, &sContexte);
        if (!d)
            return 1;
        sDialogue = d;
        DefAfficheItem(d, kItemMotif, DessineMotif);
        DefAfficheItem(d, kItemEtat, DessineEtat);
        DefAfficheItem(d, kItemEntete, DessineEntete);
        DefAfficheItem(d, kItemListe, DessineListe);
        DefAfficheItem(d, kItemApercu, DessineApercu);
        for (int16_t i = 1; i <= kNbItems; i++)
            GetRectItem(d, i, &sRects[i]);
        Rect contenu;
        GetPortBounds(GetDialogPort(d), &contenu);
        sLargeurInitiale = Largeur(contenu);
        sHauteurInitiale = Hauteur(contenu);
        WindowPtr w = GetDialogWindow(d);
        if (!EmptyRect(&AireVantrel)) {
            Rect aire = AireVantrel;
            AjusteRectFenetreEcran(d, &aire, nullptr);
            CarboniseMoveWindow(w, aire.left, aire.top, false);
            CarboniseSizeWindow(w, (int16_t)std::max<int32_t>(sLargeurInitiale, aire.right - aire.left),
                                (int16_t)std::max<int32_t>(sHauteurInitiale, aire.bottom - aire.top), false);
        }
        sOuvert = true;
        sSelection = -1;
        sPremiere = 0;
        SetEtatVantrel("");
        SetTexteItem(d, kItemPeriode, GetIndChaineUTF(kListePeriodesVantrel, (int16_t)(GetPeriodeVantrel() + 1)));
    }
    WindowPtr w = GetDialogWindow(sDialogue);
    MontreItem(sDialogue, kItemModeVant, ModeVantFichier ? 1 : 0);
    ModeVantFichier = 0;
    _ShowWindow(w);
    SelectFenetreEtPalettes(w);
    PlaceItemsNavigateurVantrel();
    ActualiseBoutons();
    if (motif) {
        VideMotif();
        for (const NoteMotif &n : NotesTexteMotif(motif))
            AjouteNoteMotifSaisie(n.pitch, n.duration);
        RedessineItemVantrel(kItemMotif);
        if (motif[0])
            Cherche();
    }
    MetAJourMenus();
    return 1;
}

Boolean FermeNavigateurVantrel(void)
{
    if (!sOuvert)
        return 1;
    WindowPtr w = GetDialogWindow(sDialogue);
    AireVantrel = RectGlobalContenu(sDialogue);
    (void)w;
    SauveReglagesVantrel();
    sOuvert = false;
    LibereMotifVantrel();
    VideMotif();
    LibereListeResultats();
    sSelection = -1;
    FermeDialogue(&sContexte);
    sDialogue = nullptr;
    MetAJourMenus();
    return 1;
}

void CliqueNavigateurVantrel(const EventRecord *e)
{
    if (!sOuvert || !e)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    Point local = e->where;
    GlobalToLocal(&local);
    const int16_t item = (int16_t)(FindDItem(sDialogue, local) + 1);
    switch (item) {
    case kItemMotif: ClicMotif(local); break;
    case kItemEntete: ClicEntete(local, e); break;
    case kItemListe: ClicListe(local, e); break;
    case kItemApercu:
        if (GetResultat(sSelection))
            OuvreResultatSelectionne();
        break;
    case kItemTexte: {
        DialogPtr d = nullptr;
        int16_t n = 0;
        DialogSelect(e, &d, &n);
        break;
    }
    default: {
        int16_t n = 0;
        EventRecord copie = *e;
        if (!SuiviClicDialogue(sDialogue, &copie, &n) || n != item)
            break;
        const ResultatVantrel *r = GetResultat(sSelection);
        switch (item) {
        case kItemChercher: Cherche(); break;
        case kItemPeriode: {
            const int16_t choix = PopupMenuRessource(kListePeriodesVantrel, (int16_t)(GetPeriodeVantrel() + 1));
            if (choix >= 1) {
                SetPeriodeVantrel(choix - 1);
                SetTexteItem(sDialogue, kItemPeriode, GetIndChaineUTF(kListePeriodesVantrel, choix));
                RedessineItem(sDialogue, kItemPeriode);
            }
            break;
        }
        case kItemRapport:
            if (r)
                OuvreAdresseVantrel(AdresseRapportVantrel(GetHotePartage(), r->id, GetLangueInterface()).c_str());
            break;
        case kItemPage:
            if (r && r->pageAddress && r->pageAddress[0])
                OuvreAdresseVantrel(Texte(r->pageAddress));
            break;
        case kItemTelecharge:
            if (r)
                OuvreResultatSelectionne();
            break;
        case kItemJoue:
            if (EstMotifVantrelJoue())
                StoppeMotifVantrel();
            else if (r && r->matches && GetHandleSize(r->matches) >= (Size)sizeof(CorrespondanceMotif)) {
                const CorrespondanceMotif *m = (const CorrespondanceMotif *)*r->matches;
                if (m->incipit)
                    JoueNotesVantrel(NotesIncipit((const char *)m->incipit));
            }
            break;
        case kItemOptions: DialogueOptionsVantrel(); break;
        case kItemModeVant:
            SetModeVantrel(!EstModeVantrel());
            // The worker runs in English and fills the list itself.
            if (ModeVantFichier) {
                if (GetLangueInterface() != 1)
                    ChangeLangue(1);
                LibereListeResultats();
                sSelection = -1;
                ActualiseBoutons();
                RedessineItemVantrel(kItemListe);
                RedessineItemVantrel(kItemApercu);
            }
            SetValeurItem(sDialogue, kItemModeVant, ModeVantFichier);
            break;
        default: break;
        }
        break;
    }
    }
    if (sOuvert)
        _SetPort(GetDialogPort(sDialogue));
    _SetPort(avant);
}

Boolean ClavierNavigateurVantrel(const EventRecord *e)
{
    if (!sOuvert || !e || (e->modifiers & cmdKey))
        return false;
    const char c = (char)(e->message & 0xFF);
    if (c == 16)
        return false;
    if (c == 13 || c == 3) {
        Cherche();
        return true;
    }
    if ((c == 30 || c == 31) && GetNbResultats() > 0) {
        SelectionneLigneVantrel(std::max<int32_t>(0, std::min<int32_t>(GetNbResultats() - 1, sSelection + (c == 30 ? -1 : 1))));
        return true;
    }
    DialogPtr d = nullptr;
    int16_t n = 0;
    DialogSelect(e, &d, &n);
    return true;
}

void AgranditNavigateurVantrel(WindowPtr fenetre)
{
    if (!IsFenetreNavigateurVantrel(fenetre))
        return;
    Rect limites = {sHauteurInitiale, sLargeurInitiale, 4000, 4000};
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    Point ou;
    GetMouse(&ou);
    LocalToGlobal(&ou);
    _SetPort(avant);
    const int32_t taille = GrowWindow(fenetre, ou, &limites);
    if (taille) {
        SizeWindow(fenetre, (int16_t)(taille & 0xFFFF), (int16_t)(taille >> 16), true);
        PlaceItemsNavigateurVantrel();
    }
}
