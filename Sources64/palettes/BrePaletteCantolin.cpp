// The singing-synthesis palette. The stage geometry, the labels and the
// drag are plain functions over the stage rectangle; the palette's slots
// draw and handle the four items of dialog 6025.
#include "BrePaletteCantolin.h"
#include "BreAide.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreListesClavier.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Events.h"
#include "CantolinDialogueVoix.h"
#include "BreDocument.h"
#include "BreEditeurIcone.h"
#include "BreIconesCouleur.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreMixageComplet.h"
#include "BreParolesTexte.h"
#include "BrePreferences.h"
#include "BreSouris.h"
#include "CantolinLangues.h"
#include "DrawText.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "Preferences.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "BreInfos.h"
#include "CantolinRessources.h"
#include "Resources.h"
#include "ParamVoix.h"
#include "CantolinDrapeaux.h"
#include "CantolinFaSoLa.h"
#include "BrePlayKit.h"
#include "BreChantLecture.h"
#include "CantolinRendu.h"
#include "BreAlertes.h"
#include "BreHorloge.h"
#include "BreDossiers.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PngCodec.h"
#include "Regions.h"
#include "SIMAGES.h"
#include "BrePositionEntendue.h"
#include "TimeManager.h"
#include "ExtendedTE.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The marks of a text staff on the stage (singer file).
enum { kIconeTexteParle = 10162, kIconeTexteChante = 10163 };

DescripteurPalette *sPalette = nullptr;
// The side of the bottom strip's corner square that resizes the palette;
// its hatching covers the same square, so that what a person aims at is
// what takes the press.
const int16_t kCoteCaseTailleCantolin = 8;
Boolean sAbsent = true;
Boolean sRessourcesOuvertes = false;
SDoc *sDocument = nullptr;
// The dialog of the open palette, the one its slots are given.
DialogPtr sDialogueOuvert = nullptr;
// The blinking note: its phase (0 or 1) and the TickCount of the last
// change; whether the progress bar or a note stands on the stage.
int16_t sPhaseNote = 0;
uint32_t sDernierClignement = 0;
Boolean sBarreMontree = false;
Boolean sNotesMontrees = false;
// A listed singer has the fasola option: the stage shows its toggle (kept
// from the last drawing of the singers).
Boolean sFaSoLaMontre = false;

// The palette's hover help texts.
const int16_t kListeAideCantolin = 10003;
// The singers' note, two colour icons shown in turn, and the turns' delay.
const int16_t kIconeNoteChanteur = 10044;
const uint32_t kDelaiClignementCantolin = 60;
// The stage's buttons and the slider's knob, interface images.
const int16_t kImageBoutonIntro = 10153, kImageBoutonInfo = 10154, kImageCurseurCantolin = 100;
// The information text of the singer files.
const int16_t kTexteInfoCantolin = 10000;

const char *const kAdresseFr = "https://www.brevano.org/fr/chant/";
const char *const kAdresseEn = "https://www.brevano.org/en/singing/";

// The stage's four pictures, from the installation's resource folder on
// first use, kept until the palette closes; a picture that cannot be read
// is not asked for again until then.
enum { kImageScene, kImageInterrupteurOn, kImageInterrupteurOff, kImageRideaux, kNbImagesCantolin };
struct ImageCantolin {
    const char *fichier;
    GrafPtr image;
    Boolean essayee;
};
ImageCantolin sImages[kNbImagesCantolin] = {
    {"scenect.png", nullptr, false},
    {"cton.png", nullptr, false},
    {"ctoff.png", nullptr, false},
    {"rideauxct.png", nullptr, false},
};

GrafPtr ImageCantolinChargee(int16_t n)
{
    ImageCantolin &e = sImages[n];
    if (!e.essayee) {
        e.essayee = true;
        PushPath("ImagesCantolin");
        Handle h = FixeDossierRsrc() == noErr ? TeloReadFileDansHandle(e.fichier) : nullptr;
        PopPath("ImagesCantolin");
        if (h) {
            GrafPtr port = qd.thePort;
            e.image = IsPNGInHandle(h) ? ConvertPNGToOffscreen(h) : nullptr;
            _SetPort(port);
            DisposeHandleMem(h);
        }
    }
    return e.image;
}

// Picture n scaled into r, within limite; false when it cannot be read (the caller draws
// its plain stand-in).
Boolean DessineImageCantolin(int16_t n, const Rect &r, const Rect &limite)
{
    GrafPtr image = ImageCantolinChargee(n);
    if (!image)
        return false;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    // Only the part inside `limite` is copied, from the matching part of
    // the picture.
    const Rect tout = image->portRect;
    Rect d;
    if (!SectRect(&r, &limite, &d))
        return true;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    const int32_t iw = tout.right - tout.left, ih = tout.bottom - tout.top;
    if (w <= 0 || h <= 0)
        return true;
    const Rect source = {(int16_t)(tout.top + (d.top - r.top) * ih / h), (int16_t)(tout.left + (d.left - r.left) * iw / w),
                         (int16_t)(tout.top + (d.bottom - r.top) * ih / h),
                         (int16_t)(tout.left + (d.right - r.left) * iw / w)};
    CopieOffscreenDansPort(image, &source, &d, true);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    return true;
}

void FermeImagesCantolin(void)
{
    for (ImageCantolin &e : sImages) {
        if (e.image)
            TeloClosePortOffscreen(e.image);
        e.image = nullptr;
        e.essayee = false;
    }
}

Boolean Rencontre(const Rect &a, const Rect &b)
{
    Rect r;
    return SectRect(&a, &b, &r);
}

PartitionHdl PartitionMontree(void) { return sDocument ? sDocument->partitionCourante : nullptr; }

// The singers, quietest first (the drawing's order; ties keep the staff
// order).
void ChanteursTriesCantolin(std::vector<PorteeHdl> *chanteurs)
{
    chanteurs->clear();
    for (int16_t k = 0;; k++) {
        PorteeHdl T = GetChanteurCantolin(k);
        if (!T)
            break;
        chanteurs->push_back(T);
    }
    std::stable_sort(chanteurs->begin(), chanteurs->end(),
                     [](PorteeHdl a, PorteeHdl b) { return GetVolumeMixage(a) < GetVolumeMixage(b); });
}

// The picture in r: each of the 32 x 64 indexes of a used palette entry
// as a block of r's scale; unused entries let the stage show through. A
// staff that does not sing is drawn faded towards grey.
void DessineImageChanteur(const Rect &r, const uint8_t *palette, const uint8_t *pixels, Boolean estompe)
{
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || !palette || !pixels)
        return;
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 32; x++) {
            const uint8_t *c = palette + 4 * pixels[y * 32 + x];
            if (!c[3])
                continue;
            RGBColor rgb = {(uint16_t)(c[0] * 257), (uint16_t)(c[1] * 257), (uint16_t)(c[2] * 257)};
            if (estompe) {
                rgb.red = (uint16_t)((rgb.red + 0x8000) / 2);
                rgb.green = (uint16_t)((rgb.green + 0x8000) / 2);
                rgb.blue = (uint16_t)((rgb.blue + 0x8000) / 2);
            }
            const Rect b = {(int16_t)(r.top + y * h / 64), (int16_t)(r.left + x * w / 32),
                            (int16_t)(r.top + (y + 1) * h / 64), (int16_t)(r.left + (x + 1) * w / 32)};
            if (b.right > b.left && b.bottom > b.top) {
                RGBForeColor(&rgb);
                PaintRect(&b);
            }
        }
    ForeColor(kTeloBlackColor);
}

void DessineBoutonRond(const Rect &r, const char *lettre)
{
    const RGBColor fond = {12288, 12288, 24576};
    RGBForeColor(&fond);
    PaintOval(&r);
    ForeColor(kTeloWhiteColor);
    FrameOval(&r);
    TextFont(3);
    TextFace(1);
    TextSize(10);
    const int16_t l = TextWidth(lettre, 0, (int16_t)strlen(lettre));
    _MoveTo((int16_t)((r.left + r.right - l) / 2), (int16_t)(r.bottom - 4));
    _DrawText(lettre, 0, (int16_t)strlen(lettre));
    TextFace(0);
    ForeColor(kTeloBlackColor);
}

// An interface image stretched into r, or the lettered disc without it.
void DessineBoutonImage(const Rect &r, int16_t image, const char *lettre)
{
    if (GetIndexImageInterface(image, 1) >= 0)
        DessineImageId(&r, image, true);
    else
        DessineBoutonRond(r, lettre);
}

// The language square of a singer whose label stands in `etiquette`:
// 16 x 16, centred on the label, a little below the label row.
Rect RectLangueChanteur(const Rect &S, const Rect &etiquette)
{
    const int16_t base = (int16_t)(S.top + (int16_t)std::trunc(150.0 * (S.bottom - S.top) / 200.0));
    const int16_t haut = (int16_t)(base + (etiquette.top - base) / 4 + 32);
    const int16_t cx = (int16_t)((etiquette.left + etiquette.right) / 2);
    return Rect{haut, (int16_t)(cx - 8), (int16_t)(haut + 16), (int16_t)(cx + 8)};
}

// The mark of the staff's singing language in its square.
void DessineLangueChant(const Rect &r, int16_t langue)
{
    const RGBColor fond = {0x2000, 0x2000, 0x6000};
    RGBForeColor(&fond);
    PaintRect(&r);
    ForeColor(kTeloWhiteColor);
    _FrameRect(&r);
    // The two-letter code of the language the staff sings in: the installed
    // language answering for its number (English, else French, for one not
    // installed), the number's own code while no language is read.
    char m[3] = "";
    const Langue *l = FindLangue((uint16_t)langue);
    CodeIsoDeNumeroLangue(l ? l->numero : langue > 0 ? (uint16_t)langue : (uint16_t)kLangueAnglais, m);
    for (char &c : m)
        c = (char)toupper((unsigned char)c);
    TextFont(0);
    TextSize(9);
    _MoveTo((int16_t)((r.left + r.right - TextWidth(m, 0, (int16_t)strlen(m))) / 2), (int16_t)(r.bottom - 4));
    _DrawText(m, 0, (int16_t)strlen(m));
    ForeColor(kTeloBlackColor);
}

// The stage of the installed form: the room, the version, the buttons,
// the curtains while singing is off, else the singers; the switch.
void DessineSceneInstallee(const Rect &S)
{
    const int32_t H = S.bottom - S.top;
    const int16_t sol = (int16_t)(S.top + (int16_t)std::trunc(150.0 * H / 200.0) - (int16_t)std::trunc(13.0 * H / 200.0) - 8);
    if (!DessineImageCantolin(kImageScene, S, S)) {
        const RGBColor mur = {6144, 6144, 14336}, plancher = {22528, 14336, 8192};
        RGBForeColor(&mur);
        PaintRect(&S);
        const Rect bas = {sol, S.left, S.bottom, S.right};
        RGBForeColor(&plancher);
        PaintRect(&bas);
    }
    DessineBoutonImage(RectBoutonIntroCantolin(&S), kImageBoutonIntro, "?");
    char version[64];
    GetVersionCantolin(version, sizeof version);
    TextFont(0);
    TextSize(9);
    ForeColor(kTeloWhiteColor);
    _MoveTo((int16_t)(S.right - TextWidth(version, 0, (int16_t)strlen(version))), (int16_t)(S.top + 16));
    _DrawText(version, 0, (int16_t)strlen(version));
    DessineBoutonImage(RectBoutonInfoCantolin(&S), kImageBoutonInfo, "i");
    if (!GetCantolinActif()) {
        // Closed curtains.
        if (!DessineImageCantolin(kImageRideaux, S, S)) {
        const RGBColor rideau = {40960, 4096, 8192}, pli = {28672, 2048, 4096};
        RGBForeColor(&rideau);
        PaintRect(&S);
        RGBForeColor(&pli);
        for (int16_t x = (int16_t)(S.left + 6); x < S.right; x = (int16_t)(x + 12)) {
            const Rect l = {S.top, x, S.bottom, (int16_t)(x + 3)};
            PaintRect(&l);
        }
        }
    } else {
        std::vector<PorteeHdl> chanteurs;
        ChanteursTriesCantolin(&chanteurs);
        if (!chanteurs.empty()) {
            sFaSoLaMontre = false;
            for (PorteeHdl T : chanteurs)
                if (GetOptionFaSoLaPortee(T))
                    sFaSoLaMontre = true;
        }
        if (chanteurs.empty()) {
            TextFont(20);
            TextFace(0);
            TextSize((int16_t)(H / 4 > 0 ? H / 4 : 1));
            TeloFontInfo info;
            GetFontMetrics(&info);
            const int16_t l = TextWidth("+", 0, 1);
            ForeColor(kTeloWhiteColor);
            _MoveTo((int16_t)((S.left + S.right - l) / 2), (int16_t)((S.top + S.bottom) / 2 + info.ascent / 2));
            _DrawText("+", 0, 1);
        } else {
            const int16_t n = (int16_t)chanteurs.size();
            std::vector<Rect> figures((size_t)n), etiquettes((size_t)n);
            std::vector<int16_t> largeurs((size_t)n);
            std::vector<std::string> noms((size_t)n);
            TextFont(3);
            TextFace(1);
            TextSize(10);
            for (int16_t i = 0; i < n; i++) {
                PorteeHdl T = chanteurs[(size_t)i];
                figures[(size_t)i] = RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
                ChargeIconeChanteur(T);
                char nom[512] = {0};
                GetNomPortee(T, nom);
                nom[255] = 0;
                noms[(size_t)i] = nom;
                largeurs[(size_t)i] = TextWidth(nom, 0, (int16_t)strlen(nom));
            }
            PlaceEtiquettesCantolin(&S, figures.data(), largeurs.data(), n, etiquettes.data());
            for (int16_t i = 0; i < n; i++) {
                PorteeHdl T = chanteurs[(size_t)i];
                SetRectEtiquetteChanteur(T, &etiquettes[(size_t)i]);
                DessineImageChanteur(figures[(size_t)i], GetPaletteImageChanteur(T), GetPixelsImageChanteur(T),
                                     !(*T)->chantee);
                // A text staff's mark: spoken by a system voice, or sung.
                if ((*T)->type == kPorteeParoles) {
                    const Rect f = figures[(size_t)i];
                    const Rect m = {(int16_t)(f.top - 16), (int16_t)(f.left + 8), f.top, (int16_t)(f.left + 24)};
                    DessineIconeCantolin((*T)->chanteur.actif ? kIconeTexteParle : kIconeTexteChante, &m);
                }
                Rect e = etiquettes[(size_t)i];
                e.bottom = (int16_t)(e.top + 2 * (e.bottom - e.top));
                const RGBColor violet = {0xC000, 0, 0xFFFF};
                if ((*T)->chantee)
                    ForeColor(kTeloWhiteColor);
                else
                    RGBForeColor(&violet);
                TextFont(3);
                TextFace(1);
                TextSize(10);
                DessineTexteRect(noms[(size_t)i].c_str(), (int32_t)noms[(size_t)i].size(), &e, 1, 0);
                if ((*T)->type != kPorteeParoles)
                    DessineLangueChant(RectLangueChanteur(S, etiquettes[(size_t)i]), (int16_t)(*T)->langueChanteur);
            }
            TextFace(0);
        }
    }
    // The fasola toggle: "#", blue while accidentals are sung.
    if (sFaSoLaMontre) {
        const Rect f = RectFaSoLaCantolin(&S);
        EraseOval(&f);
        const RGBColor bleu = {0, 0x6000, 0xFFFF}, gris = {0x8000, 0x8000, 0x8000};
        RGBForeColor(Prefs.CantolinChanteAlterationFasola ? &bleu : &gris);
        TextFont(0);
        TextFace(1);
        TextSize(14);
        _MoveTo((int16_t)(f.left + 4), (int16_t)(f.bottom - 2));
        _DrawText("#", 0, 1);
        TextFace(0);
        ForeColor(kTeloBlackColor);
    }
    // The on/off switch and its lamp.
    const Rect r = RectInterrupteurCantolin(&S);
    if (!DessineImageCantolin(GetCantolinActif() ? kImageInterrupteurOn : kImageInterrupteurOff, r, S)) {
        const RGBColor cadre = {16384, 16384, 16384};
        RGBForeColor(&cadre);
        PaintRoundRect(&r, 8, 8);
        ForeColor(kTeloWhiteColor);
        FrameRoundRect(&r, 8, 8);
    }
    const Rect lampe = {(int16_t)(r.top + 4), (int16_t)(r.left + 4), (int16_t)(r.top + 10), (int16_t)(r.left + 10)};
    const RGBColor vert = {0, 60000, 0}, rouge = {60000, 0, 0};
    RGBForeColor(GetCantolinActif() ? &vert : &rouge);
    PaintRect(&lampe);
    ForeColor(kTeloBlackColor);
}

// The shown document's name, from its window's title ("" without one).
void NomDocumentMontre(char *nom)
{
    nom[0] = 0;
    if (WindowPtr w = sDocument ? GetFenetreDocument(sDocument) : nullptr)
        GetWTitle(w, nom);
}

// The title strip: a light grey bar with the shown document's name
// centred in it, cut to the strip's width.
void DessineTitre(DialogPtr dialogue, int16_t item)
{
    Rect t;
    GetRectItem(dialogue, item, &t);
    const RGBColor fond = {0xDDDD, 0xDDDD, 0xDDDD};
    RGBForeColor(&fond);
    PaintRect(&t);
    ForeColor(kTeloBlackColor);
    char nom[256];
    NomDocumentMontre(nom);
    int16_t n = (int16_t)strlen(nom);
    if (!n)
        return;
    TextFont(0);
    TextSize(9);
    while (n > 0 && TextWidth(nom, 0, n) > t.right - t.left - 4)
        n--;
    _MoveTo((int16_t)((t.left + t.right - TextWidth(nom, 0, n)) / 2), (int16_t)(t.bottom - 1));
    _DrawText(nom, 0, n);
}

// The blinking note of each singer whose rendering is ready: colour icon
// 10044 + phase in the 16 x 16 square above the figure's left part.
void DessineNotesChanteurs(DialogPtr dialogue)
{
    Rect S;
    GetRectItem(dialogue, kItemCantolinScene, &S);
    for (int16_t k = 0;; k++) {
        PorteeHdl T = GetChanteurCantolin(k);
        if (!T)
            break;
        if (!(*T)->chantee || (*T)->chantPerime)
            continue;
        const Rect f = RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
        const Rect r = {(int16_t)(f.top - 24), (int16_t)(f.left + 8), (int16_t)(f.top - 8), (int16_t)(f.left + 24)};
        DessineIconeCantolin((int16_t)(kIconeNoteChanteur + sPhaseNote), &r);
        sNotesMontrees = true;
    }
}

// The information text scrolls through the stage with the About box's
// scroller: the language file's styled text 10000, read while that file
// leads the resource chain. The scroller serves one text at a time; once
// another took it (the About box), the palette's text counts as closed.
Boolean sInfoOuverte = false;

Boolean InfoOuverte(void)
{
    if (sInfoOuverte && GetPositionCredits() < 0)
        sInfoOuverte = false;
    return sInfoOuverte;
}

Boolean OuvreInfo(DialogPtr dialogue)
{
    sInfoOuverte = false;
    if (!OuvreRessourcesCantolin(true))
        return false;
    const int16_t courant = CurResFile();
    UseResFile(GetRefLangueCantolin());
    sInfoOuverte = PrepareDefilementCredits(dialogue, kItemCantolinScene, kTexteInfoCantolin);
    UseResFile(courant);
    FermeRessourcesCantolin();
    return sInfoOuverte;
}

void FermeInfo(void)
{
    if (InfoOuverte())
        FermeDefilementCredits();
    sInfoOuverte = false;
}

void DessineScene(DialogPtr dialogue, int16_t item)
{
    Rect S;
    GetRectItem(dialogue, item, &S);
    ForeColor(kTeloBlackColor);
    if (sAbsent) {
        // An explanation on white, the Install button below it.
        ForeColor(kTeloWhiteColor);
        PaintRect(&S);
        Rect t = S;
        InsetRect(&t, 4, 4);
        TextFont(3);
        TextFace(0);
        TextSize(9);
        ForeColor(kTeloBlackColor);
        const char *texte = GetChaineApp(kChaineCantolinAbsent);
        DessineTexteRect(texte, (int32_t)strlen(texte), &t, 0, 0);
        // The button lies on the stage: drawn again over it.
        ControlHandle bouton = nullptr;
        if (GetDialogItemAsControl(dialogue, kItemCantolinInstaller, &bouton) == noErr && bouton)
            Draw1Control(bouton);
        return;
    }
    // The clip as it was, whatever the pictures' copies do to it.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    DessineSceneInstallee(S);
    SetClip(clip);
    DisposeRgn(clip);
    // With the information text open, the next idle turn draws it over the
    // stage again.
    if (!InfoOuverte() && sDocument && EstDocumentJoue(sDocument) && GetCantolinActif()) {
        sDialogueOuvert = dialogue;
        // A redraw while the music plays (the mixers move the singers)
        // keeps the notes in their phase and the bar.
        DessineNotesChanteurs(dialogue);
        AfficheProgressionChant();
    }
}

// The bottom strip: the deferred-singing level as "%d%%" over its slider.
void DessineBas(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    ForeColor(kTeloBlackColor);
    PaintRect(&r);
    if (sAbsent)
        return;
    char texte[16];
    snprintf(texte, sizeof texte, "%d%%", (int)Prefs.CantolinDeffered);
    TextFont(3);
    TextFace(0);
    TextSize(9);
    ForeColor(kTeloWhiteColor);
    _MoveTo((int16_t)((r.left + r.right - TextWidth(texte, 0, (int16_t)strlen(texte))) / 2), (int16_t)(r.top + 12));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    const Rect piste = {(int16_t)(r.bottom - 12), (int16_t)(r.left + 16), (int16_t)(r.bottom - 8), (int16_t)(r.right - 16)};
    const RGBColor bleu = {0, 0x2000, 0x8000};
    RGBForeColor(&bleu);
    PaintRect(&piste);
    const int16_t x = (int16_t)std::trunc(Prefs.CantolinDeffered * (piste.right - piste.left) * 0.01 + piste.left);
    if (GetIndexImageInterface(kImageCurseurCantolin, 1) >= 0) {
        const Rect bouton = {(int16_t)(piste.top - 4), (int16_t)(x - 4), (int16_t)(piste.top + 28), (int16_t)(x + 28)};
        DessineImageId(&bouton, kImageCurseurCantolin, true);
    } else {
        const Rect bouton = {(int16_t)(piste.top - 4), (int16_t)(x - 4), (int16_t)(piste.bottom + 4), (int16_t)(x + 4)};
        ForeColor(kTeloWhiteColor);
        PaintRect(&bouton);
    }
    ForeColor(kTeloBlackColor);
    // The grow box in the strip's bottom-right corner: the diagonal
    // hatching the help palette's corner has, in white on the strip.
    ForeColor(kTeloWhiteColor);
    for (int16_t i = 1; i < kCoteCaseTailleCantolin; i += 2) {
        _MoveTo((int16_t)(r.right - i - 1), (int16_t)(r.bottom - 2));
        _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - i - 1));
    }
    ForeColor(kTeloBlackColor);
}

void RedessineSceneMaintenant(DialogPtr dialogue)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dialogue));
    DessineScene(dialogue, kItemCantolinScene);
    _SetPort(avant);
}

void BasculeChant(void)
{
    Prefs.CantolinActivate = Prefs.CantolinActivate ? 0 : 1;
    SauvePreferences();
    // Switched back on: the singer starts again from its files.
    if (Prefs.CantolinActivate)
        InitChantDefaut();
}

// A held click on a singer drags it: the figure's bottom centre keeps its
// offset from the mouse; pan and volume follow at every move.
void GlisseChanteur(DialogPtr dialogue, const Rect &S, PorteeHdl T, Point P)
{
    const Rect f = RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
    const int16_t dh = (int16_t)((f.left + f.right) / 2 - P.h), dv = (int16_t)(f.bottom - P.v);
    PartitionHdl partition = PartitionMontree();
    Point q = P, dernier = {-32000, -32000};
    while (StillDown()) {
        GetMouse(&q);
        if (q.h != dernier.h || q.v != dernier.v) {
            dernier = q;
            int16_t pan = 64, volume = 64;
            ValeursPointCantolin(&S, Point{(int16_t)(q.v + dv), (int16_t)(q.h + dh)}, &pan, &volume);
            SetValeurMixagePortee(partition, T, kMixagePan, pan, true);
            SetValeurMixagePortee(partition, T, kMixageVolume, volume, true);
            RedessineSceneMaintenant(dialogue);
        }
        Point m;
        AttendMouvementSouris(&m);
    }
    GetMouse(&q);
    int16_t pan = 64, volume = 64;
    ValeursPointCantolin(&S, Point{(int16_t)(q.v + dv), (int16_t)(q.h + dh)}, &pan, &volume);
    SetValeurMixagePortee(partition, T, kMixagePan, pan, true);
    SetValeurMixagePortee(partition, T, kMixageVolume, volume, true);
    MarquePorteeModifiee(T);
    if (sDocument)
        MarqueDocumentModifie(sDocument, 1);
}

// The singer's menu: sings, edit the picture, choose one, voice settings,
// lyrics.
void MenuChanteur(PorteeHdl T)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    for (int16_t n = 1; n <= 5; n++)
        InsereItemMenuUTF(menu, GetChaineCantolin((int16_t)(kChaineMenuChanteur + n - 1)), 999);
    CheckItem(menu, 1, (*T)->chantee != 0);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    Boolean change = false;
    switch (choix) {
    case 1:
        (*T)->chantee = (*T)->chantee ? 0 : 1;
        change = true;
        break;
    case 2: change = EditeImageChanteur(T); break;
    case 3: change = ChoisitImageChanteur(T); break;
    case 4:
        if (sDocument)
            OuvreReglagesVoix(sDocument, T);
        break;
    case 5: EditeParolesPortee(T, 1, -1); break;
    default: break;
    }
    if (change) {
        MarquePorteeModifiee(T);
        if (sDocument)
            MarqueDocumentModifie(sDocument, 1);
    }
}

void ClicScene(DialogPtr dialogue)
{
    Rect S;
    GetRectItem(dialogue, kItemCantolinScene, &S);
    Point P;
    GetMouse(&P);
    // The first singer in staff order whose figure holds the point.
    for (int16_t k = 0;; k++) {
        PorteeHdl T = GetChanteurCantolin(k);
        if (!T)
            break;
        const Rect f = RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
        if (!_PtInRect(P, &f))
            continue;
        if (!GetCantolinActif()) {
            BasculeChant();
            RedessineSceneMaintenant(dialogue);
        }
        if (BoutonDroitAuClic() || IsShiftKeyDown())
            MenuChanteur(T);
        else if (GetNbClics() > 0) {
            if (sDocument)
                OuvreReglagesVoix(sDocument, T);
        } else if (StillDown())
            GlisseChanteur(dialogue, S, T, P);
        RedessinePaletteCantolin();
        return;
    }
    // A language square: the staff sings in the language chosen.
    for (int16_t k = 0;; k++) {
        PorteeHdl T = GetChanteurCantolin(k);
        if (!T)
            break;
        const Rect l = RectLangueChanteur(S, GetRectEtiquetteChanteur(T));
        if ((*T)->type == kPorteeParoles || !_PtInRect(P, &l))
            continue;
        const int32_t avant = (*T)->langueChanteur;
        const int32_t langue = MenuLangues(P, (uint16_t)avant);
        if (langue != avant) {
            (*T)->langueChanteur = langue;
            InvalideChantPartition(PartitionMontree());
            MarquePorteeModifiee(T);
            if (sDocument)
                MarqueDocumentModifie(sDocument, 1);
        }
        if (langue != avant && langue != Prefs.LangageCT) {
            Prefs.LangageCT = (decltype(Prefs.LangageCT))langue;
            SauvePreferences();
        }
        RedessinePaletteCantolin();
        return;
    }
    const Rect interrupteur = RectInterrupteurCantolin(&S), intro = RectBoutonIntroCantolin(&S),
               info = RectBoutonInfoCantolin(&S), fasola = RectFaSoLaCantolin(&S);
    if (_PtInRect(P, &interrupteur)) {
        BasculeChant();
        RedessinePaletteCantolin();
    } else if (_PtInRect(P, &intro)) {
        OuvrePageAide("ctintro.htm");
    } else if (_PtInRect(P, &info)) {
        // The information text scrolls through the stage, moved on by the
        // palette's idle turns, until the next click.
        if (!OuvreInfo(dialogue)) {
            Collapse("Ressource TXT %d is missing", (int)kTexteInfoCantolin);
            return;
        }
        while (StillDown())
            TacheLectureIdle();
    } else if (sFaSoLaMontre && _PtInRect(P, &fasola)) {
        Prefs.CantolinChanteAlterationFasola = Prefs.CantolinChanteAlterationFasola ? 0 : 1;
        SauvePreferences();
        InvalideChantPartition(PartitionMontree());
        RedessinePaletteCantolin();
    } else if (sDocument && !GetChanteurCantolin(0)) {
        // An empty stage: a new singing voice.
        if (NouvelleVoixChant())
            RedessinePaletteCantolin();
    }
}

void Agence(DialogPtr dialogue, int16_t w, int16_t h);

// While the button is held the palette is laid out for the mouse, the
// grab offset from its bottom-right corner kept (the layout keeps the
// palette rectangle for the next opening). Each wait starts from the
// point last seen, so that it returns on the next move or the release.
void RedimensionneCantolin(DialogPtr dialogue)
{
    WindowPtr w = GetDialogWindow(dialogue);
    Point q;
    GetMouse(&q);
    const int16_t dh = (int16_t)(w->port.portRect.right - q.h), dv = (int16_t)(w->port.portRect.bottom - q.v);
    for (;;) {
        const int16_t l = (int16_t)(q.h + dh), h = (int16_t)(q.v + dv);
        if (l != w->port.portRect.right || h != w->port.portRect.bottom) {
            Agence(dialogue, l, h);
            DrawDialog(dialogue);
        }
        if (!StillDown())
            break;
        AttendMouvementSouris(&q);
    }
}

// The slider of the bottom strip, or the resize in its corner.
void ClicBas(DialogPtr dialogue)
{
    Rect r;
    GetRectItem(dialogue, kItemCantolinBas, &r);
    Point P;
    GetMouse(&P);
    if (P.h >= r.right - kCoteCaseTailleCantolin && P.v >= r.bottom - kCoteCaseTailleCantolin) {
        RedimensionneCantolin(dialogue);
        return;
    }
    const int16_t gauche = (int16_t)(r.left + 16), largeur = (int16_t)(r.right - 16 - gauche);
    if (largeur <= 0)
        return;
    Point q;
    GetMouse(&q);
    do {
        int32_t v = (int32_t)std::trunc((q.h - gauche) / (largeur * 0.01));
        v = v < 0 ? 0 : v > 100 ? 100 : v;
        if (v != Prefs.CantolinDeffered) {
            Prefs.CantolinDeffered = (int16_t)v;
            GrafPtr avant = nullptr;
            GetPort(&avant);
            _SetPort(CarboniseGetDialogPort(dialogue));
            DessineBas(dialogue, kItemCantolinBas);
            _SetPort(avant);
        }
        if (!StillDown())
            break;
        AttendMouvementSouris(&q);
    } while (StillDown());
    SauvePreferences();
}

// The document under the palettes becomes the shown one; true when it
// changed.
Boolean SuitDocument(DialogPtr dialogue)
{
    SDoc *doc = GetFrontDocument();
    if (doc == sDocument)
        return false;
    sDocument = doc;
    if (dialogue && EstPaletteOuverte(kPaletteCantolin)) {
        // Without the title strip the window's own title names the document.
        if (!EstItemVisible(dialogue, kItemCantolinTitre)) {
            char nom[256];
            NomDocumentMontre(nom);
            nom[254] = 0;
            SetWTitle(GetDialogWindow(dialogue), nom);
        }
        RedessinePaletteCantolin();
    }
    return true;
}

void DessineSlotCantolin(DialogPtr dialogue) { SuitDocument(dialogue); }

// Every idle turn: a new document is adopted and nothing else happens;
// else while the shown document plays with singing on, the singers' note
// blinks once a second and the progress bar is drawn. A bar left on the
// stage goes once the music or the rendering stops, the notes once the
// music stops or singing is turned off.
void RafraichitCantolin(DialogPtr dialogue)
{
    if (dialogue)
        sDialogueOuvert = dialogue;
    if (SuitDocument(dialogue) || !dialogue || sAbsent)
        return;
    if (InfoOuverte()) {
        DefileCredits(dialogue);
        return;
    }
    const Boolean joue = sDocument && EstDocumentJoue(sDocument);
    const Boolean barreFinie = sBarreMontree && (!joue || !GetProgressionChant(nullptr));
    const Boolean notesFinies = sNotesMontrees && (!joue || !GetCantolinActif());
    if (barreFinie || notesFinies) {
        sBarreMontree = false;
        sNotesMontrees = false;
        InvalideItem(dialogue, kItemCantolinScene);
    }
    if (!joue || !GetCantolinActif())
        return;
    const uint32_t maintenant = TickCount();
    if (maintenant - sDernierClignement <= kDelaiClignementCantolin)
        return;
    sDernierClignement = maintenant;
    sPhaseNote = (int16_t)(1 - sPhaseNote);
    AfficheProgressionChant();
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dialogue));
    DessineNotesChanteurs(dialogue);
    _SetPort(avant);
}

void Agence(DialogPtr dialogue, int16_t w, int16_t h)
{
    TailleCantolin(&w, &h);
    SizeWindow(GetDialogWindow(dialogue), w, h, true);
    Rect t;
    GetRectItem(dialogue, kItemCantolinTitre, &t);
    const int16_t h1 = EstItemVisible(dialogue, kItemCantolinTitre) ? (int16_t)(t.bottom - t.top) : 0;
    if (h1) {
        t.right = w;
        SetRectItem(dialogue, kItemCantolinTitre, &t);
    }
    Rect s = {h1, 0, (int16_t)(h - 33), w};
    SetRectItem(dialogue, kItemCantolinScene, &s);
    Rect b = {(int16_t)(h - 33), 0, h, w};
    SetRectItem(dialogue, kItemCantolinBas, &b);
    Rect bouton;
    GetRectItem(dialogue, kItemCantolinInstaller, &bouton);
    const int16_t bw = (int16_t)(bouton.right - bouton.left), bh = (int16_t)(bouton.bottom - bouton.top);
    bouton.left = (int16_t)((w - bw) / 2);
    bouton.right = (int16_t)(bouton.left + bw);
    bouton.bottom = (int16_t)(s.bottom - 12);
    bouton.top = (int16_t)(bouton.bottom - bh);
    SetRectItem(dialogue, kItemCantolinInstaller, &bouton);
    // The palette rectangle follows, for the next opening.
    Rect contenu;
    CarboniseGetGlobalContRectDialog(dialogue, &contenu);
    if (sPalette && !EmptyRect(&contenu))
        sPalette->rectFenetre = contenu;
}

void InitCantolin(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    sDialogueOuvert = dialogue;
    DefAfficheItem(dialogue, kItemCantolinTitre, (ControlUserItemProcPtr)DessineTitre);
    DefAfficheItem(dialogue, kItemCantolinScene, (ControlUserItemProcPtr)DessineScene);
    DefAfficheItem(dialogue, kItemCantolinBas, (ControlUserItemProcPtr)DessineBas);
    sRessourcesOuvertes = OuvreRessourcesCantolin(true);
    sAbsent = !sRessourcesOuvertes;
    int16_t w = kLargeurMinCantolin, h = kHauteurMinCantolin;
    if (sPalette && !EmptyRect(&sPalette->rectFenetre)) {
        w = (int16_t)(sPalette->rectFenetre.right - sPalette->rectFenetre.left);
        h = (int16_t)(sPalette->rectFenetre.bottom - sPalette->rectFenetre.top);
    }
    Agence(dialogue, w, h);
    if (sAbsent) {
        HideDItem(dialogue, kItemCantolinBas);
        ShowDItem(dialogue, kItemCantolinInstaller);
        SetTexteLongItem(dialogue, kItemCantolinInstaller, GetLangueInterface() == 0 ? "Installer" : "Install");
    } else {
        ShowDItem(dialogue, kItemCantolinBas);
        HideDItem(dialogue, kItemCantolinInstaller);
    }
    // A document adopted while the palette was closed is not adopted again
    // on opening: without the title strip the window's title names it now.
    if (sDocument && !EstItemVisible(dialogue, kItemCantolinTitre)) {
        char nom[256];
        NomDocumentMontre(nom);
        nom[254] = 0;
        SetWTitle(GetDialogWindow(dialogue), nom);
    }
}

void FermeCantolin(DialogPtr)
{
    sDocument = nullptr;
    sDialogueOuvert = nullptr;
    sBarreMontree = false;
    sNotesMontrees = false;
    sFaSoLaMontre = false;
    FermeInfo();
    FermeImagesCantolin();
    if (sRessourcesOuvertes)
        FermeRessourcesCantolin();
    sRessourcesOuvertes = false;
}

void ClicCantolin(DialogPtr dialogue, int16_t item)
{
    if (InfoOuverte()) {
        // The click that ends the information text does nothing else.
        FermeInfo();
        InvalideItem(dialogue, kItemCantolinScene);
        FlushEvents(mDownMask, 0);
        return;
    }
    if (item == kItemCantolinInstaller && sAbsent)
        OuvrePageWeb(AdressePageCantolin(GetLangueInterface()));
    else if (item == kItemCantolinScene && !sAbsent)
        ClicScene(dialogue);
    else if (item == kItemCantolinBas && !sAbsent)
        ClicBas(dialogue);
    else if (item == kItemCaseTaille)
        RedimensionneCantolin(dialogue);
    else if (item != kItemCantolinScene && item != kItemCantolinBas && item != kItemCaseTaille)
        DeplacePalette(sPalette);
}

// Hover help from list 10003: the title strip, the slider strip, and on
// the stage the singer figures (first in staff order), the switch, the
// introduction and information buttons, and the rest of the stage.
void SurvolCantolin(DialogPtr dialogue, int16_t item)
{
    int16_t n = 0;
    if (item == kItemCantolinTitre)
        n = 1;
    else if (item == kItemCantolinBas)
        n = 2;
    else if (item == kItemCantolinScene && !sAbsent) {
        Rect S;
        GetRectItem(dialogue, kItemCantolinScene, &S);
        Point P;
        GetMouse(&P);
        n = 6;
        for (int16_t k = 0;; k++) {
            PorteeHdl T = GetChanteurCantolin(k);
            if (!T)
                break;
            const Rect f = RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
            if (_PtInRect(P, &f)) {
                n = 3;
                break;
            }
        }
        for (int16_t k = 0; n == 6; k++) {
            PorteeHdl T = GetChanteurCantolin(k);
            if (!T)
                break;
            const Rect l = RectLangueChanteur(S, GetRectEtiquetteChanteur(T));
            if (_PtInRect(P, &l))
                n = 4;
        }
        const Rect interrupteur = RectInterrupteurCantolin(&S), intro = RectBoutonIntroCantolin(&S),
                   info = RectBoutonInfoCantolin(&S);
        if (n == 6 && _PtInRect(P, &interrupteur))
            n = 5;
        else if (n == 6 && _PtInRect(P, &intro))
            n = 7;
        else if (n == 6 && _PtInRect(P, &info))
            n = 9;
        const Rect fasola = RectFaSoLaCantolin(&S);
        if (n == 6 && sFaSoLaMontre && _PtInRect(P, &fasola))
            n = 8;
    }
    if (n)
        AfficheAideListe(kListeAideCantolin, n);
}

} // namespace

void RedessinePaletteCantolin(void)
{
    if (!EstPaletteOuverte(kPaletteCantolin))
        return;
    DescripteurPalette *p = GetPaletteParId(kPaletteCantolin);
    if (!p || !p->dialogue)
        return;
    WindowPtr w = GetDialogWindow(p->dialogue);
    InvalWindowRect(w, &w->port.portRect);
}

void InvalideBasPaletteCantolin(void)
{
    if (!EstPaletteOuverte(kPaletteCantolin))
        return;
    if (sDialogueOuvert)
        InvalideItem(sDialogueOuvert, kItemCantolinBas);
}

void AfficheProgressionChant(void)
{
    if (!EstPaletteOuverte(kPaletteCantolin) || sAbsent || !sDocument || !sDialogueOuvert)
        return;
    ProgressionChant progression;
    if (!GetProgressionChant(&progression))
        return;
    if (progression.portee && (*progression.portee)->chantPerime)
        return;
    if (progression.total <= 0 || progression.dureeLecture <= 0)
        return;
    int32_t temps = sDocument->positionReprise;
    if (!temps && EstDocumentJoue(sDocument))
        temps = GetTempsLectureSuivi();
    if (temps < 0)
        temps = 0;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(sDialogueOuvert));
    Rect S;
    GetRectItem(sDialogueOuvert, kItemCantolinScene, &S);
    Rect r = {0, 0, 0, 0};
    int16_t xs = 0, xp = 0;
    ProgressionBarreCantolin(&S, progression.faits, progression.total, temps, progression.dureeLecture, &r, &xs, &xp);
    const RGBColor rouge = {0xFFFF, 0, 0}, jaune = {0xFFFF, 0xFFFF, 0}, vert = {0, 0xFFFF, 0}, bleu = {0, 0, 0xFFFF};
    auto Segment = [&](int16_t de, int16_t a, const RGBColor &c) {
        if (a <= de)
            return;
        const Rect b = {r.top, de, r.bottom, a};
        RGBForeColor(&c);
        PaintRect(&b);
    };
    int16_t fin = xp;
    if (xs <= xp)
        Segment(r.left, xp, rouge);
    else {
        Segment(r.left, xp, jaune);
        Segment(xp, xs, vert);
        fin = xs;
    }
    Segment(fin, r.right, bleu);
    ForeColor(kTeloBlackColor);
    _SetPort(avant);
    sBarreMontree = true;
}

void ProgressionBarreCantolin(const Rect *S, int32_t faits, int32_t total, int32_t temps, int32_t duree, Rect *barre,
                              int16_t *xs, int16_t *xp)
{
    const int32_t H = S->bottom - S->top;
    const int16_t y = (int16_t)std::trunc(S->top + 48.0 * H / 200.0);
    *barre = Rect{y, (int16_t)(S->left + 16), (int16_t)(y + 4), (int16_t)(S->right - 16)};
    const int32_t L = barre->right - barre->left;
    auto Borne = [&](int64_t v) { return (int16_t)(barre->left + (v < 0 ? 0 : v > L ? L : v)); };
    if (xs)
        *xs = Borne(total > 0 ? (int64_t)faits * L / total : 0);
    if (xp)
        *xp = Borne(duree > 0 ? (int64_t)temps * L / duree : 0);
}

void EnregistrePaletteCantolin(void)
{
    sPalette = EnregistrePalette(kPaletteCantolin, "Cantolin", 0, 0, 0, 0, 0, InitCantolin, RafraichitCantolin,
                                 FermeCantolin, DessineSlotCantolin, ClicCantolin, SurvolCantolin, nullptr, nullptr, nullptr, nullptr);
    // The singer's defaults, and its files checked once at start-up.
    InitChantDefaut();
}

const char *AdressePageCantolin(int16_t langue) { return langue == 0 ? kAdresseFr : kAdresseEn; }

Boolean EstCantolinAbsent(void) { return sAbsent; }

void TailleCantolin(int16_t *largeur, int16_t *hauteur)
{
    if (*largeur < kLargeurMinCantolin)
        *largeur = kLargeurMinCantolin;
    if (*hauteur < kHauteurMinCantolin)
        *hauteur = kHauteurMinCantolin;
}

Rect RectChanteurCantolin(const Rect *S, int16_t pan, int16_t volume)
{
    const int32_t W = S->right - S->left, H = S->bottom - S->top;
    const double s = 0.75 + volume / 508.0;
    const double U = W - 40.0 * W / 216.0;
    const int16_t cx = (int16_t)std::trunc((S->left + S->right) / 2.0 + s * U * (pan - 63.5) / 127.0);
    const int16_t y = (int16_t)(S->top + std::trunc(150.0 * H / 200.0) -
                                std::trunc(13.0 * H / 200.0) * (127 - volume) / 127);
    const int16_t l = (int16_t)(32 * s), h = (int16_t)(64 * s);
    return Rect{(int16_t)(y - h), (int16_t)(cx - l / 2), y, (int16_t)(cx - l / 2 + l)};
}

void ValeursPointCantolin(const Rect *S, Point pt, int16_t *pan, int16_t *volume)
{
    const int32_t W = S->right - S->left, H = S->bottom - S->top;
    const double base = std::trunc(150.0 * H / 200.0), pas = std::trunc(13.0 * H / 200.0);
    double v = pas > 0 ? std::trunc((pt.v - S->top - base) * 127.0 / pas + 127.0) : 127;
    v = v < 0 ? 0 : v > 127 ? 127 : v;
    const double s = 0.75 + v / 508.0;
    const double U = W - 40.0 * W / 216.0;
    double p = std::trunc((0.5 + (pt.h - (S->left + S->right) / 2.0) / (U * s)) * 127.0);
    p = p < 0 ? 0 : p > 127 ? 127 : p;
    *pan = (int16_t)p;
    *volume = (int16_t)v;
}

void PlaceEtiquettesCantolin(const Rect *S, const Rect *figures, const int16_t *largeurs, int16_t n, Rect *etiquettes)
{
    const int32_t H = S->bottom - S->top;
    const int16_t haut = (int16_t)(S->top + (int16_t)std::trunc(150.0 * H / 200.0) + 4);
    const int16_t bas = (int16_t)(haut + 12);
    for (int16_t i = (int16_t)(n - 1); i >= 0; i--) {
        const int16_t w = largeurs[i] > 64 ? 64 : largeurs[i];
        const int16_t somme = (int16_t)(figures[i].left + figures[i].right);
        const Rect centre = {haut, (int16_t)((somme - w) / 2 - 1), bas, (int16_t)((somme + w) / 2 + 1)};
        Rect r = centre;
        Boolean decale = false;
        for (int16_t j = (int16_t)(n - 1); j > i;) {
            if (!Rencontre(r, etiquettes[j])) {
                j--;
                continue;
            }
            const Rect autre = etiquettes[j];
            const int16_t l = (int16_t)(r.right - r.left), hh = (int16_t)(r.bottom - r.top);
            if (!decale) {
                if (r.left < autre.left) {
                    r.right = (int16_t)(autre.left - 1);
                    r.left = (int16_t)(r.right - l);
                } else {
                    r.left = (int16_t)(autre.right + 1);
                    r.right = (int16_t)(r.left + l);
                }
                decale = true;
            } else {
                const int16_t dessous = (int16_t)(r.top + hh + 1);
                r = centre;
                r.top = dessous;
                r.bottom = (int16_t)(dessous + hh);
                decale = false;
            }
            j = (int16_t)(n - 1);
        }
        etiquettes[i] = r;
    }
}

Rect RectInterrupteurCantolin(const Rect *S)
{
    const int32_t W = S->right - S->left, H = S->bottom - S->top;
    return Rect{(int16_t)(S->top - 2 * H / 200), (int16_t)(S->left - 2 * W / 216), (int16_t)(S->top + 46 * H / 200),
                (int16_t)(S->left + 46 * W / 216)};
}

Rect RectBoutonIntroCantolin(const Rect *S)
{
    return Rect{(int16_t)(S->bottom - 16), (int16_t)(S->left + 2), S->bottom, (int16_t)(S->left + 18)};
}

Rect RectFaSoLaCantolin(const Rect *S)
{
    return Rect{(int16_t)(S->bottom - 20), (int16_t)(S->right - 20), (int16_t)(S->bottom - 4), (int16_t)(S->right - 4)};
}

Boolean EstFaSoLaMontreCantolin(void) { return sFaSoLaMontre; }

Rect RectBoutonInfoCantolin(const Rect *S)
{
    return Rect{(int16_t)(S->top + 32), (int16_t)(S->right - 18), (int16_t)(S->top + 48), (int16_t)(S->right - 2)};
}

PorteeHdl GetChanteurCantolin(int16_t k)
{
    PartitionHdl partition = PartitionMontree();
    if (!partition || k < 0)
        return nullptr;
    int16_t n = 0;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        if (p && IsPorteeChantee(p) && n++ == k)
            return p;
    }
    return nullptr;
}

SDoc *GetDocumentCantolin(void) { return sDocument; }

void OublieDocumentCantolin(SDoc *doc)
{
    if (doc && doc == sDocument) {
        sDocument = nullptr;
        RedessinePaletteCantolin();
    }
}

void RedessineScenePortee(PartitionHdl, PorteeHdl portee)
{
    if (!EstPaletteOuverte(kPaletteCantolin) || sAbsent || (portee && !IsPorteeChantee(portee)))
        return;
    DescripteurPalette *p = GetPaletteParId(kPaletteCantolin);
    if (p && p->dialogue)
        RedessineSceneMaintenant(p->dialogue);
}

Boolean EditeImageChanteur(PorteeHdl portee)
{
    if (!portee)
        return false;
    ChargeIconeChanteur(portee);
    if (!GetPixelsImageChanteur(portee))
        return false;
    // The editor works on copies: the voice record may move meanwhile.
    uint8_t palette[1024], pixels[32 * 64];
    memcpy(palette, GetPaletteImageChanteur(portee), sizeof palette);
    memcpy(pixels, GetPixelsImageChanteur(portee), sizeof pixels);
    if (!EditeIconeIndexee(kDialogueImageChanteur, 32, 64, palette, pixels))
        return false;
    memcpy(GetPaletteImageChanteur(portee), palette, sizeof palette);
    memcpy(GetPixelsImageChanteur(portee), pixels, sizeof pixels);
    RedessinePaletteCantolin();
    return true;
}

Boolean ChoisitImageChanteur(PorteeHdl portee)
{
    if (!portee)
        return false;
    ChargeIconeChanteur(portee);
    const int16_t ref = GetRefRessourcesCantolin();
    if (!GetPixelsImageChanteur(portee) || ref <= 0)
        return false;
    const int16_t id = DialogueIconeCouleur(ref, kDialogueChoixImageChanteur, 20000, 20400, 64);
    if (id < 0)
        return false;
    uint8_t palette[1024], pixels[32 * 64];
    if (!ChargeIconeIndexeeCantolin(id, 32, 64, palette, pixels))
        return false;
    memcpy(GetPaletteImageChanteur(portee), palette, sizeof palette);
    memcpy(GetPixelsImageChanteur(portee), pixels, sizeof pixels);
    RedessinePaletteCantolin();
    return true;
}
