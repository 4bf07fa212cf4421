// The dialog kit's item layer over the Dialog and Control Managers. In this
// toolbox every item, text items included, is carried by a control; the
// kit tells kinds apart by bits of the item's type. Rectangles are handed
// to SetDItem in unmirrored form, so every rectangle read back with GetDItem
// is mirrored first for right-to-left layout. Main thread only.
#include "BreItems.h"

#include "BreAlertes.h"
#include "BreFormat.h"
#include "BreItemsProvisoire.h"
#include "DefHarmonicaProvisoire.h"
#include "NeumesProvisoire.h"
#include "Preferences.h"
#include "ReglagesProvisoire.h"
#include "SCONTENU.h"

#include "Accessors.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "StringObjects.h"
#include "TextConversion.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char kNomModule[] = "BreItems";

// Interface encodings as GetITextEncoding numbers them.
static const int16_t kCodageMacRoman = kTeloCharsetMacRoman;
static const int16_t kCodageShiftJis = kTeloCharsetShiftJis;
static const int16_t kCodageUTF8 = kTeloCharsetUTF8;

// Texts are set and read 255 bytes at most; a float is read from its first
// 30 bytes.
static const int32_t kOctetsMaxTexte = kTailleTexteItem - 1;
static const size_t kOctetsMaxFloat = 30;

static const int16_t kLangueAnglaise = 1;

// Lengths are held in tenths of a millimetre.
static const double kDixiemesParCm = 100.0;
static const double kDixiemesParPouce = 254.0;

// Sliders of the kit carry this control reference.
static const int64_t kReferencePotard = TELO_FOURCC('P', 'O', 'T', 'A');

// FormateNomNote: accidentals as sharps and flats, the octave always shown.
static const uint8_t kOrthographeNomNote = 2;
static const int16_t kOctaveToujours = -1;

static const int16_t kHiliteActif = 0, kHiliteInactif = 255;

static void Signale(int16_t code) { ErreurFichier(kNomModule, code); }

static int16_t CodageInterface(void)
{
    return TeloGetLangue() == kTeloLanguageJapanese ? kCodageShiftJis : kCodageMacRoman;
}

static uint8_t TypeItem(DialogPtr dialogue, int16_t item)
{
    int16_t type = 0;
    GetDItem(dialogue, item, &type, nullptr, nullptr);
    return (uint8_t)type;
}

static ControlHandle ControleItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != noErr)
        return nullptr;
    return c;
}

static bool EstTypeValeur(uint8_t type) { return (type & (kBitItemControle | kBitItemValeur)) != 0; }
static bool EstTypeControle(uint8_t type) { return (type & kBitItemControle) != 0; }
static bool EstTypeTexte(uint8_t type) { return (type & (kBitItemTexteStatique | kBitItemTexteEdite)) != 0; }
static bool EstTypeUtilisateur(uint8_t type) { return (type & kMasqueGenreItem) == userItem; }

// The item's type, handle and unmirrored rectangle.
static void LitItem(DialogPtr dialogue, int16_t item, int16_t *type, Handle *h, Rect *r)
{
    GetDItem(dialogue, item, type, h, r);
    TeloMirrorRectInWindow(r, dialogue);
}

// Stores an item as LitItem read it. GetDItem gives a user item without a
// drawing procedure as its own control, which must not come back as the
// procedure.
static void EcritItem(DialogPtr dialogue, int16_t item, int16_t type, Handle h, const Rect *r)
{
    if (EstTypeUtilisateur((uint8_t)type)) {
        DialogItem *e = TeloGetDialogItem(dialogue, item);
        if (e && h == e->itemHandle)
            h = nullptr;
    }
    SetDItem(dialogue, item, type, h, r);
}

// Variadic item lists ----------------------------------------------------------

// Calls f on each item of the list that follows the last fixed argument,
// up to the first negative number.
template <typename F> static void PourChaqueItem(va_list liste, F f)
{
    for (;;) {
        const int item = va_arg(liste, int);
        if (item < 0)
            return;
        f((int16_t)item);
    }
}

// Control values -----------------------------------------------------------

int16_t SetValeurItem(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    ControlHandle c = EstTypeValeur(TypeItem(dialogue, item)) ? ControleItem(dialogue, item) : nullptr;
    if (!c) {
        Signale(kErreurItemValeurEcrite);
        return 0;
    }
    SetControl32BitValue(c, valeur & 0xFF);
    return 1;
}

void SetValeurListeItems(DialogPtr dialogue, int valeur, ...)
{
    va_list liste;
    va_start(liste, valeur);
    PourChaqueItem(liste, [&](int16_t item) { SetValeurItem(dialogue, item, valeur); });
    va_end(liste);
}

int32_t GetValeurItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = EstTypeValeur(TypeItem(dialogue, item)) ? ControleItem(dialogue, item) : nullptr;
    if (!c) {
        Signale(kErreurItemValeurLue);
        return -1;
    }
    return GetControl32BitValue(c);
}

void SetGroupeRadio(DialogPtr dialogue, int16_t premier, int16_t dernier, int16_t choisi)
{
    for (int32_t i = premier; i <= dernier; i++)
        SetValeurItem(dialogue, (int16_t)i, i == choisi ? 1 : 0);
}

void InverseCaseItem(DialogPtr dialogue, int16_t item)
{
    SetValeurItem(dialogue, item, GetValeurItem(dialogue, item) ^ 1);
}

Boolean EstItemControle(DialogPtr dialogue, int16_t item) { return EstTypeValeur(TypeItem(dialogue, item)); }

// Enabling and showing -------------------------------------------------------

void ActiveItem(DialogPtr dialogue, int16_t item, int16_t mode)
{
    if (!dialogue)
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    LitItem(dialogue, item, &type, &h, &r);
    const bool etaitActif = (type & kBitItemInactif) == 0;
    int16_t nouveau;
    if (mode != 0)
        nouveau = (type & kBitItemTexteStatique) && mode == 1 ? (int16_t)editText
                                                             : (int16_t)(type & ~kBitItemInactif);
    else
        nouveau = (type & kBitItemTexteEdite) ? (int16_t)statText : (int16_t)(type | kBitItemInactif);
    EcritItem(dialogue, item, nouveau, h, &r);

    if (EstTypeControle((uint8_t)nouveau)) {
        ControlHandle c = ControleItem(dialogue, item);
        if (c) {
            const int16_t avant = CarboniseGetControlHilite(c);
            HiliteControl(c, mode ? kHiliteActif : kHiliteInactif);
            if (CarboniseGetControlHilite(c) != avant)
                RedessineItem(dialogue, item);
        }
    } else if (EstTypeUtilisateur((uint8_t)nouveau)) {
        // A user item's procedure draws it dimmed or normal: it is drawn
        // again as soon as its state changes.
        if (etaitActif ? mode != 1 : mode != 0)
            RedessineItem(dialogue, item);
    }
}

void ActiveListeItems(DialogPtr dialogue, int mode, ...)
{
    va_list liste;
    va_start(liste, mode);
    PourChaqueItem(liste, [&](int16_t item) { ActiveItem(dialogue, item, (int16_t)mode); });
    va_end(liste);
}

void ActiveItemsGroupe(DialogPtr dialogue, int16_t mode, int16_t premier, int16_t fin)
{
    for (int32_t i = premier; i < fin; i++)
        ActiveItem(dialogue, (int16_t)i, mode);
}

void ActiveControleItem(DialogPtr dialogue, int16_t item, int16_t actif)
{
    ControlHandle c = EstTypeControle(TypeItem(dialogue, item)) ? ControleItem(dialogue, item) : nullptr;
    if (!c) {
        Signale(kErreurItemActivation);
        return;
    }
    HiliteControl(c, actif ? kHiliteActif : kHiliteInactif);
}

Boolean EstItemActif(DialogPtr dialogue, int16_t item) { return (TypeItem(dialogue, item) & kBitItemInactif) == 0; }

void MontreItem(DialogPtr dialogue, int16_t item, int16_t montre)
{
    if (montre)
        ShowDItem(dialogue, item);
    else
        HideDItem(dialogue, item);
}

void MontreListeItemsVar(DialogPtr dialogue, int montre, ...)
{
    va_list liste;
    va_start(liste, montre);
    PourChaqueItem(liste, [&](int16_t item) { MontreItem(dialogue, item, (int16_t)montre); });
    va_end(liste);
}

void MontreListeItems(DialogPtr dialogue, int16_t montre, int16_t premier, int16_t fin)
{
    for (int32_t i = premier; i < fin; i++)
        MontreItem(dialogue, (int16_t)i, montre);
}

Boolean EstItemVisible(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    return r.left < kLimiteItemVisible;
}

// Texts ----------------------------------------------------------------------

// Copies at most `limite` bytes of texte into copie (limite + 1 bytes),
// never splitting a character of the encoding.
static void CopieBornee(const char *texte, int32_t limite, int16_t codage, char *copie)
{
    const int32_t n = TeloFitAtCharacter(texte, (int32_t)strlen(texte), limite, codage);
    memcpy(copie, texte, (size_t)n);
    copie[n] = 0;
}

int16_t SetTexteItem(DialogPtr dialogue, int16_t item, const char *texte)
{
    char copie[kTailleTexteItem];
    CopieBornee(texte ? texte : "", kOctetsMaxTexte, CodageInterface(), copie);
    const uint8_t type = TypeItem(dialogue, item);
    ControlHandle c = ControleItem(dialogue, item);
    if (c && EstTypeTexte(type))
        SetIText((Handle)c, copie);
    else if (c && EstTypeControle(type))
        SetCTitle(c, copie);
    return 1;
}

int16_t SetTexteItemAbrege(DialogPtr dialogue, int16_t item, const char *texte)
{
    if (!texte)
        texte = "";
    // TronqueTexteItem writes the kept bytes and "..." after them.
    Ptr abrege = NewPtrMem((Size)strlen(texte) + 4, TELO_FOURCC('B', 'I', 't', 'a'));
    if (!abrege)
        return SetTexteItem(dialogue, item, texte);
    TronqueTexteItem(dialogue, item, texte, abrege);
    SetTexteItem(dialogue, item, abrege);
    DisposePtrMem(abrege);
    return 1;
}

int16_t SetTexteLongItem(DialogPtr dialogue, int16_t item, const char *texte)
{
    CFStringRef chaine = CFStringCreateWithCString(nullptr, texte ? texte : "", kCFStringEncodingUTF8);
    if (!chaine)
        return 1;
    const uint8_t type = TypeItem(dialogue, item);
    ControlHandle c = ControleItem(dialogue, item);
    if (c && (type & kBitItemTexteEdite)) {
        // An edit text keeps 255 bytes in the interface encoding.
        const int16_t codage = CodageInterface();
        int32_t longueur = 0;
        char *converti = (char *)ChangeTextEncoding(texte, 0, (int32_t)strlen(texte), kCodageUTF8 | kTeloLineEndKeep,
                                                    codage | kTeloLineEndKeep, &longueur);
        if (converti) {
            char copie[kTailleTexteItem];
            const int32_t n = TeloFitAtCharacter(converti, longueur, kOctetsMaxTexte, codage);
            memcpy(copie, converti, (size_t)n);
            copie[n] = 0;
            DisposeEncodedStr(converti);
            SetTexteItem(dialogue, item, copie);
        }
    } else if (c && (type & kBitItemTexteStatique)) {
        SetControlData(c, 0, kControlStringTag, (Size)sizeof chaine, &chaine);
    } else if (c && EstTypeControle(type)) {
        SetControlTitleWithCFString(c, chaine);
    }
    RedessineItem(dialogue, item);
    CFRelease(chaine);
    return 1;
}

void DecaleTextesItems(DialogPtr dialogue, int16_t premier, int16_t fin, const char *texte)
{
    if (premier >= fin) {
        SetTexteItem(dialogue, premier, texte);
        return;
    }
    for (int32_t i = premier + 1; i <= fin; i++) {
        char lu[kTailleTexteItem];
        GetTexteItem(dialogue, (int16_t)i, lu);
        SetTexteItem(dialogue, (int16_t)(i - 1), lu);
    }
    SetTexteItem(dialogue, fin, texte);
}

int16_t GetTexteItemCodage(DialogPtr dialogue, int16_t item, char *texte, int16_t codage)
{
    texte[0] = 0;
    const uint8_t type = TypeItem(dialogue, item);
    ControlHandle c = ControleItem(dialogue, item);
    if (c && EstTypeTexte(type)) {
        GetITextEncoding((Handle)c, texte, codage);
        return 1;
    }
    if (c && EstTypeControle(type)) {
        TeloGetControlTitle(c, texte, codage);
        return 1;
    }
    Signale(kErreurItemSansTexte);
    return 0;
}

int16_t GetTexteItem(DialogPtr dialogue, int16_t item, char *texte)
{
    return GetTexteItemCodage(dialogue, item, texte, CodageInterface());
}

int16_t GetTexteItemUTF(DialogPtr dialogue, int16_t item, char *texte)
{
    return GetTexteItemCodage(dialogue, item, texte, kCodageUTF8);
}

int16_t GetTexteItemTaille(DialogPtr dialogue, int16_t item, char *texte, int16_t taille)
{
    char lu[kTailleTexteItem];
    const int16_t resultat = GetTexteItem(dialogue, item, lu);
    if (taille < 1)
        return resultat;
    CopieBornee(lu, (taille > kTailleTexteItem ? (int32_t)kTailleTexteItem : (int32_t)taille) - 1, CodageInterface(), texte);
    return resultat;
}

void SelectTexteItem(DialogPtr dialogue, int16_t item) { SelIText(dialogue, item, 0, 32767); }

// Numbers --------------------------------------------------------------------

// The integer the text starts with (spaces and a sign allowed), held to
// min..max; 0 when it starts with none.
static long LitEntier(DialogPtr dialogue, int16_t item, long min, long max)
{
    char texte[kTailleTexteItem];
    GetTexteItem(dialogue, item, texte);
    char *fin = nullptr;
    const long v = strtol(texte, &fin, 10);
    if (fin == texte)
        return 0;
    return v < min ? min : (v > max ? max : v);
}

int16_t GetNombreItem(DialogPtr dialogue, int16_t item)
{
    return (int16_t)LitEntier(dialogue, item, INT16_MIN, INT16_MAX);
}

int32_t GetNombreItemTitre(DialogPtr dialogue, int16_t item)
{
    return (int32_t)LitEntier(dialogue, item, INT32_MIN, INT32_MAX);
}

int16_t GetNombreItemBorne(DialogPtr dialogue, int16_t item, int16_t *valeur, int16_t *itemFautif, int16_t min,
                           int16_t max)
{
    const int16_t n = GetNombreItem(dialogue, item);
    if (n >= min && n <= max) {
        *valeur = n;
        return 1;
    }
    *valeur = n > max ? max : min;
    if (itemFautif)
        *itemFautif = item;
    return 0;
}

int16_t GetLongItemBorne(DialogPtr dialogue, int16_t item, int32_t *valeur, int16_t *itemFautif, int32_t min,
                         int32_t max)
{
    const int32_t n = GetNombreItem(dialogue, item);
    if (n >= min && n <= max) {
        *valeur = n;
        return 1;
    }
    *valeur = n > max ? max : min;
    if (itemFautif)
        *itemFautif = item;
    return 0;
}

float GetFloatItem(DialogPtr dialogue, int16_t item)
{
    char texte[kTailleTexteItem];
    if (!GetTexteItem(dialogue, item, texte))
        return 0.0f;
    texte[kOctetsMaxFloat] = 0;
    if (!texte[0] || !strcmp(texte, "."))
        return 0.0f;
    for (char *p = texte; *p; p++)
        if (*p == ',')
            *p = '.';
    // "nan" and "inf" are numbers to strtod, not to a user: callers turn
    // the result into integers.
    const double v = strtod(texte, nullptr);
    if (std::isnan(v))
        return 0.0f;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return (float)v;
}

int16_t GetLongueurItem(DialogPtr dialogue, int16_t item)
{
    const double v =
        std::trunc((double)GetFloatItem(dialogue, item) * (Prefs.IsCm ? kDixiemesParCm : kDixiemesParPouce) + 0.5);
    return (int16_t)(v > INT16_MAX ? INT16_MAX : (v < INT16_MIN ? INT16_MIN : v));
}

int16_t GetDegreItem(DialogPtr dialogue, int16_t item)
{
    char texte[kTailleTexteItem];
    GetTexteItem(dialogue, item, texte);
    const int16_t hauteur = CvtNomNoteEnPitch(texte, nullptr, nullptr);
    return hauteur >= 0 && hauteur <= 127 ? hauteur : (int16_t)-1;
}

int16_t SetNombreItem(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    return SetTexteItem(dialogue, item, texte);
}

int16_t SetLongItem(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    return SetTexteItem(dialogue, item, texte);
}

// "%g" of the value, with a decimal comma unless the interface is English.
static void FormateDecimal(double valeur, char *texte, size_t taille)
{
    snprintf(texte, taille, "%g", valeur);
    if (GetLangueInterface() == kLangueAnglaise)
        return;
    for (char *p = texte; *p; p++)
        if (*p == '.')
            *p = ',';
}

int16_t SetFloatItem(DialogPtr dialogue, int16_t item, float valeur)
{
    char texte[64];
    FormateDecimal(valeur, texte, sizeof texte);
    return SetTexteItem(dialogue, item, texte);
}

void SetLongueurItem(DialogPtr dialogue, int16_t item, int16_t dixiemes)
{
    char texte[64];
    FormateDecimal(dixiemes / (Prefs.IsCm ? kDixiemesParCm : kDixiemesParPouce), texte, sizeof texte);
    SetTexteItem(dialogue, item, texte);
}

void SetNomNoteItem(DialogPtr dialogue, int16_t item, int16_t hauteur)
{
    char nom[kTailleTexteItem] = "";
    FormateNomNote(hauteur, kOrthographeNomNote, kOctaveToujours, nom);
    SetTexteItem(dialogue, item, nom);
}

// Geometry and redrawing -------------------------------------------------------

void GetRectItem(DialogPtr dialogue, int16_t item, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    if (dialogue)
        GetDItem(dialogue, item, nullptr, nullptr, rect);
}

// SetDItem also moves and sizes the item's control to the rectangle.
void SetRectItem(DialogPtr dialogue, int16_t item, const Rect *rect)
{
    if (!dialogue || !rect)
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    LitItem(dialogue, item, &type, &h, &r);
    // The rectangle comes as GetRectItem gives it.
    r = *rect;
    TeloMirrorRectInWindow(&r, dialogue);
    EcritItem(dialogue, item, type, h, &r);
}

static void DecaleRectTexte(ExtendedTEHandle te, int16_t dh, int16_t dv)
{
    if (!te || !*te || (dh == 0 && dv == 0))
        return;
    _OffsetRect(&(*te)->viewRect, dh, dv);
    (*te)->destRect.left += dh;
    (*te)->destRect.right += dh;
    (*te)->destRect.top += dv;
    (*te)->destRect.bottom += dv;
}

void DeplaceItem(DialogPtr dialogue, int16_t item, int16_t h, int16_t v)
{
    if (!dialogue)
        return;
    int16_t type = 0;
    Handle hdl = nullptr;
    Rect avant, r, place;
    GetRectItem(dialogue, item, &avant);
    LitItem(dialogue, item, &type, &hdl, &r);
    // A hidden item moves where it will show, and stays hidden.
    const int16_t cache = r.left >= kLimiteItemVisible ? (int16_t)kHiddenItemOffset : (int16_t)0;
    const int16_t largeur = (int16_t)(r.right - r.left), hauteur = (int16_t)(r.bottom - r.top);
    if (h >= 0)
        r.left = (int16_t)(h + cache);
    if (v >= 0)
        r.top = v;
    r.right = (int16_t)(r.left + largeur);
    r.bottom = (int16_t)(r.top + hauteur);
    EcritItem(dialogue, item, type, hdl, &r);

    // SetDItem has moved an ordinary control; a slider moves its own parts.
    ControlHandle c = EstTypeControle((uint8_t)type) ? ControleItem(dialogue, item) : nullptr;
    if (c && CarboniseGetControlReference(c) == kReferencePotard)
        DeplaceControle(c, (int16_t)(r.left - cache), r.top);

    // Text records follow by the same offset, which keeps the margins they
    // hold inside their item.
    GetRectItem(dialogue, item, &place);
    const int16_t dh = (int16_t)(place.left - avant.left), dv = (int16_t)(place.top - avant.top);
    if ((type & kBitItemTexteEdite) && GetDialogKeyboardFocusItem(dialogue) == item) {
        ExtendedTEHandle te = GetDialogTextEditHandle(dialogue);
        ControlHandle texte = ControleItem(dialogue, item);
        if (te && *te && texte && (*te)->hText && (*te)->hText == TeloGetEditHText(texte))
            DecaleRectTexte(te, dh, dv);
    } else if (EstTypeUtilisateur((uint8_t)type)) {
        DecaleRectTexte(GetTEChampEdition(dialogue, item), dh, dv);
    }
}

void TailleItem(DialogPtr dialogue, int16_t item, int16_t largeur, int16_t hauteur)
{
    if (!dialogue)
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    LitItem(dialogue, item, &type, &h, &r);
    if (largeur >= 0)
        r.right = (int16_t)(r.left + largeur);
    if (hauteur >= 0)
        r.bottom = (int16_t)(r.top + hauteur);
    EcritItem(dialogue, item, type, h, &r);
}

void DecaleItem(DialogPtr dialogue, int16_t item, int16_t dh, int16_t dv)
{
    if (!dialogue || !EstItemVisible(dialogue, item))
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    LitItem(dialogue, item, &type, &h, &r);
    DeplaceItem(dialogue, item, (int16_t)(r.left + dh), (int16_t)(r.top + dv));
}

void DecaleListeItems(DialogPtr dialogue, int16_t dh, int16_t dv, int16_t premier, int16_t fin)
{
    for (int32_t i = premier; i < fin; i++)
        DecaleItem(dialogue, (int16_t)i, dh, dv);
}

void DecaleListeItemsVar(DialogPtr dialogue, int16_t dh, int dv, ...)
{
    va_list liste;
    va_start(liste, dv);
    PourChaqueItem(liste, [&](int16_t item) { DecaleItem(dialogue, item, dh, (int16_t)dv); });
    va_end(liste);
}

void RedessineItem(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    RedessineDialogueRect(dialogue, &r);
}

void InvalideItem(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    InvalideRectDialogue(dialogue, &r);
}

void InvalideRectDialogue(DialogPtr dialogue, const Rect *rect)
{
    if (!dialogue || !rect)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    InvalRect(rect);
    _SetPort(avant);
}

void SurligneFenetre(WindowPtr fenetre, int16_t drapeau) { CarboniseHiliteWindow(fenetre, (Boolean)(drapeau & 0xFF)); }

Boolean EstFenetreSurlignee(WindowPtr fenetre) { return CarboniseIsWindowHilited(fenetre); }
