// The dialog kit's item layer over the Dialog and Control Managers. In this
// toolbox every item, text items included, is carried by a control; the
// kit tells kinds apart by bits of the item's type. Rectangles are handed
// to SetDItem in unmirrored form, so every rectangle read back with GetDItem
// is mirrored first for right-to-left layout. Main thread only.
#include "BreItems.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreFormat.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "BreMenuDurees.h"
#include "BreChampsEdition.h"
#include "BrePotard.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "TeloTypes.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SIMAGES.h"

#include "Accessors.h"
#include "Appearance.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "PixelBlocks.h"
#include "Shapes.h"
#include "TextState.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "StringObjects.h"
#include "TextConversion.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reads, writes, enables, moves, measures and draws dialog items by number for the rest of the
// dialog code. Most functions fetch an item's type and control, choose by the type's bits whether
// to treat it as text, titled control, value control or user item, then act through the toolbox.
// Changes of state or place go through LitItem and EcritItem, so that the rectangle stays
// unmirrored between reading and storing. Numbers, lengths and note names are layered on the text
// functions, and the list and group forms repeat the single-item call. The drawing procedures work
// on the item's rectangle, and the layout helpers at the end measure, save and align rectangles.
static const char kNomModule[] = "BreItems";

// Interface encodings as GetITextEncoding numbers them.
static const int16_t kCodageMacRoman = kTeloCharsetMacRoman;
static const int16_t kCodageShiftJis = kTeloCharsetShiftJis;
static const int16_t kCodageUTF8 = kTeloCharsetUTF8;

// Texts are set and read 255 bytes at most; a float is read from its first
// 30 bytes.
static const int32_t kOctetsMaxTexte = kTailleTexteItem - 1;
// Used as an index as well as a length: GetFloatItem puts a zero at byte 30, which lies inside its
// kTailleTexteItem buffer whatever the text's length.
static const size_t kOctetsMaxFloat = 30;

static const int16_t kLangueAnglaise = 1;

// Lengths are held in tenths of a millimetre.
static const double kDixiemesParCm = 100.0;
// 1 inch is 25.4 mm, hence 254 tenths; 1 cm is 10 mm, hence 100.
static const double kDixiemesParPouce = 254.0;

// Sliders of the kit carry this control reference.
static const int64_t kReferencePotard = TELO_FOURCC('P', 'O', 'T', 'A');

// FormateNomNote: accidentals as sharps and flats, the octave always shown.
static const uint8_t kOrthographeNomNote = 2;
static const int16_t kOctaveToujours = -1;

// Control Manager highlight values: 0 draws the control normally, 255 draws it dimmed and
// inactive.
static const int16_t kHiliteActif = 0, kHiliteInactif = 255;

static void Signale(int16_t code) { ErreurFichier(kNomModule, code); }

// Encoding of the bytes exchanged with items through SetTexteItem and GetTexteItem. Shift-JIS
// mixes one-byte and two-byte characters, which is why the functions that cut a text pass this
// encoding along with the limit.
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

// Null for a null dialog or when the toolbox reports an error, so callers have one test to make
// before touching the control.
static ControlHandle ControleItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != noErr)
        return nullptr;
    return c;
}

// Wider than EstTypeControle: an item with only the value bit also passes. The value functions use
// this test, while titles and highlighting require the control bit itself.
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
        // Only the item's own control is replaced by null. A real drawing procedure is a different
        // pointer and goes back unchanged.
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
    // The type is tested before the control is fetched, since every item is carried by a control:
    // having one does not prove that the item holds a value.
    ControlHandle c = EstTypeValeur(TypeItem(dialogue, item)) ? ControleItem(dialogue, item) : nullptr;
    if (!c) {
        Signale(kErreurItemValeurEcrite);
        return 0;
    }
    // Only the low byte is stored: 1 stays 1, 256 becomes 0 and -1 becomes 255. GetValeurItem
    // returns the control's value without such a mask.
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
        // -1 stands for an item without a value, after the error has been reported.
        return -1;
    }
    return GetControl32BitValue(c);
}

// Both ends are included, and every button but the chosen one is set to 0. A choice outside the
// range therefore clears the whole group. The int32_t counter lets the loop end even when dernier
// is 32767.
void SetGroupeRadio(DialogPtr dialogue, int16_t premier, int16_t dernier, int16_t choisi)
{
    for (int32_t i = premier; i <= dernier; i++)
        SetValeurItem(dialogue, (int16_t)i, i == choisi ? 1 : 0);
}

void InverseCaseItem(DialogPtr dialogue, int16_t item)
{
    // Flips bit 0 only: 0 gives 1 and 1 gives 0. For an item without a value the read returns -1
    // and the write is refused as well, so both errors are reported and nothing changes.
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
    // Noted before EcritItem replaces the type, because the redraw test for user items further
    // down compares the former state with the mode.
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
            // The highlight is compared before and after, so a control whose state did not change
            // is not redrawn.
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

// The item fin is not included, unlike the last item of SetGroupeRadio: 4 and 7 cover items 4, 5
// and 6.
void ActiveItemsGroupe(DialogPtr dialogue, int16_t mode, int16_t premier, int16_t fin)
{
    for (int32_t i = premier; i < fin; i++)
        ActiveItem(dialogue, (int16_t)i, mode);
}

// Changes only the control's highlight. The inactive bit of the item's type is left alone, so
// EstItemActif goes on answering from the state that ActiveItem stored.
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

// Numbers above the dialog's item count are skipped, so one list can serve dialogs that hold only
// some of these items. The test has no lower bound: the numbers must start at 1.
void CacheItemsPresents(DialogPtr dialogue, const int16_t *items, size_t n)
{
    const int16_t nbItems = CountDITL(dialogue);
    for (size_t i = 0; i < n; i++)
        if (items[i] <= nbItems)
            MontreItem(dialogue, items[i], 0);
}

void MontreListeItems(DialogPtr dialogue, int16_t montre, int16_t premier, int16_t fin)
{
    for (int32_t i = premier; i < fin; i++)
        MontreItem(dialogue, (int16_t)i, montre);
}

// Hiding an item pushes its rectangle far to the right, so its left edge alone tells whether it
// shows. Code that draws or measures items can use this test to leave out such displaced
// rectangles.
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

// A null text counts as empty. The result is 1 even when the item can take neither a text nor a
// title, so it does not tell whether anything was written.
int16_t SetTexteItem(DialogPtr dialogue, int16_t item, const char *texte)
{
    char copie[kTailleTexteItem];
    CopieBornee(texte ? texte : "", kOctetsMaxTexte, CodageInterface(), copie);
    const uint8_t type = TypeItem(dialogue, item);
    // Text items are tested before controls because a text goes in through SetIText and a title
    // through SetCTitle.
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
    // Without memory the text is set unabridged, which still holds it to 255 bytes.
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
    // Bytes that are not valid UTF-8 give no string. The item then keeps its former text, and the
    // result is still 1.
    if (!chaine)
        return 1;
    const uint8_t type = TypeItem(dialogue, item);
    ControlHandle c = ControleItem(dialogue, item);
    // Edit text is handled first because it goes through SetTexteItem in the interface encoding.
    // Static texts and titles receive the whole string as a CFString, without the 255-byte limit
    // or the loss of characters the interface encoding lacks.
    if (c && (type & kBitItemTexteEdite)) {
        // An edit text keeps 255 bytes in the interface encoding.
        const int16_t codage = CodageInterface();
        int32_t longueur = 0;
        char *converti = (char *)ChangeTextEncoding(texte, 0, (int32_t)strlen(texte), kCodageUTF8 | kTeloLineEndKeep,
                                                    codage | kTeloLineEndKeep, &longueur);
        if (converti) {
            char copie[kTailleTexteItem];
            // The cut is made after the conversion, because the limit counts bytes of the
            // interface encoding and one character may take a different number of bytes in UTF-8.
            const int32_t n = TeloFitAtCharacter(converti, longueur, kOctetsMaxTexte, codage);
            memcpy(copie, converti, (size_t)n);
            copie[n] = 0;
            // The converted text belongs to this function. It can go before SetTexteItem runs
            // because copie already holds the part that is kept.
            DisposeEncodedStr(converti);
            SetTexteItem(dialogue, item, copie);
        }
    } else if (c && (type & kBitItemTexteStatique)) {
        // The tag takes the string reference itself: the data is the address of the variable and
        // the size is that of a reference, not that of the text.
        SetControlData(c, 0, kControlStringTag, (Size)sizeof chaine, &chaine);
    } else if (c && EstTypeControle(type)) {
        SetControlTitleWithCFString(c, chaine);
    }
    RedessineItem(dialogue, item);
    CFRelease(chaine);
    return 1;
}

// Scrolls the texts of items premier to fin, both included, up by one place: the first text is
// lost and the new one goes last. With "a", "b", "c" in items 5 to 7 and "d" as the new text, they
// end as "b", "c", "d". An empty or single-item range just sets premier.
void DecaleTextesItems(DialogPtr dialogue, int16_t premier, int16_t fin, const char *texte)
{
    if (premier >= fin) {
        SetTexteItem(dialogue, premier, texte);
        return;
    }
    // Going upwards matters: each text is read before the next turn overwrites its item. Going
    // downwards would copy the last text into all the others.
    for (int32_t i = premier + 1; i <= fin; i++) {
        char lu[kTailleTexteItem];
        GetTexteItem(dialogue, (int16_t)i, lu);
        SetTexteItem(dialogue, (int16_t)(i - 1), lu);
    }
    SetTexteItem(dialogue, fin, texte);
}

int16_t GetTexteItemCodage(DialogPtr dialogue, int16_t item, char *texte, int16_t codage)
{
    // Emptied first, so a caller that ignores the result reads an empty string from an item
    // without text. LitEntier relies on this to give 0.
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

// The size includes the final zero: 10 keeps at most 9 bytes, and no character is split. Below 1
// nothing is written to texte, not even the zero. Sizes above kTailleTexteItem are brought down to
// it, since no more than that was read.
int16_t GetTexteItemTaille(DialogPtr dialogue, int16_t item, char *texte, int16_t taille)
{
    char lu[kTailleTexteItem];
    const int16_t resultat = GetTexteItem(dialogue, item, lu);
    if (taille < 1)
        return resultat;
    CopieBornee(lu, (taille > kTailleTexteItem ? (int32_t)kTailleTexteItem : (int32_t)taille) - 1, CodageInterface(), texte);
    return resultat;
}

// 32767 is past the end of the text, so the whole text is selected.
void SelectTexteItem(DialogPtr dialogue, int16_t item) { SelIText(dialogue, item, 0, 32767); }

// Numbers --------------------------------------------------------------------

// The integer the text starts with (spaces and a sign allowed), held to
// min..max; 0 when it starts with none.
static long LitEntier(DialogPtr dialogue, int16_t item, long min, long max)
{
    char texte[kTailleTexteItem];
    GetTexteItem(dialogue, item, texte);
    char *fin = nullptr;
    // Reading stops at the first character that is not a digit: "12 mm" gives 12. A number too
    // large for long comes back from strtol as the largest or smallest long, which the last line
    // then holds to the bounds.
    const long v = strtol(texte, &fin, 10);
    // Returned without looking at min and max, so the bounds passed in should include 0, as those
    // of the callers here do.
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

// On failure valeur still receives a usable number, the nearest bound: with 1 to 16, "20" gives 16
// and an empty field, read as 0, gives 1. itemFautif is written only on failure and may be null.
// Several fields can therefore share one variable, set beforehand, which ends with the last faulty
// item.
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

// The same contract as GetNombreItemBorne for 32-bit values: the nearest bound, the faulty item
// and 0 on failure.
int16_t GetLongItemBorne(DialogPtr dialogue, int16_t item, int32_t *valeur, int16_t *itemFautif, int32_t min,
                         int32_t max)
{
    const int32_t n = (int32_t)LitEntier(dialogue, item, INT32_MIN, INT32_MAX);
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
    // Accepts the comma that FormateDecimal writes as well as a point, so a field can be read back
    // whatever the interface language: "2,5" and "2.5" both give 2.5.
    for (char *p = texte; *p; p++)
        if (*p == ',')
            *p = '.';
    // "nan" and "inf" are numbers to strtod, not to a user: callers turn
    // the result into integers.
    const double v = strtod(texte, nullptr);
    if (std::isnan(v))
        return 0.0f;
    // Infinity and numbers beyond the range of float are brought to the largest finite float, so
    // the conversion below has a value it can represent.
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return (float)v;
}

int16_t GetLongueurItem(DialogPtr dialogue, int16_t item)
{
    // The unit follows the preference at the time of reading: "2,5" gives 250 in centimetres and
    // 635 in inches.
    const double v =
        std::trunc((double)GetFloatItem(dialogue, item) * (Prefs.IsCm ? kDixiemesParCm : kDixiemesParPouce) + 0.5);
    // Held to the int16_t range while still a double, because converting an out-of-range double to
    // an integer is undefined in C++. 400 cm would be 40000 tenths and comes back as 32767.
    return (int16_t)(v > INT16_MAX ? INT16_MAX : (v < INT16_MIN ? INT16_MIN : v));
}

int16_t GetDegreItem(DialogPtr dialogue, int16_t item)
{
    char texte[kTailleTexteItem];
    GetTexteItem(dialogue, item, texte);
    const int16_t hauteur = CvtNomNoteEnPitch(texte, nullptr, nullptr);
    // -1 stands for a text that gives no pitch from 0 to 127, so callers must test for it before
    // using the result as a note.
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
    // 16 bytes hold the longest case, "-2147483648", which takes 11 characters and the zero.
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    return SetTexteItem(dialogue, item, texte);
}

// "%g" of the value, with a decimal comma unless the interface is English.
static void FormateDecimal(double valeur, char *texte, size_t taille)
{
    // "%g" keeps six significant digits and drops trailing zeros: 2.5 gives "2.5", then "2,5"
    // outside English.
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
    // The inverse of GetLongueurItem: 254 shows as 2.54 in centimetres and as 1 in inches, with
    // the decimal sign of the interface.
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
    // The given rectangle is as the window shows it, while SetDItem wants the unmirrored form.
    // LitItem was called only for the type and the handle; its rectangle has been replaced.
    TeloMirrorRectInWindow(&r, dialogue);
    EcritItem(dialogue, item, type, h, &r);
}

// Moves the visible rectangle and the layout rectangle together, so the text keeps its place
// relative to its frame. A missing record or a null offset does nothing.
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

// Coordinates are unmirrored, and a negative one leaves that side where it is, so -1 for h moves
// the item vertically only. The size is kept. The item's control, the parts of a slider and an
// attached text record all have to follow, each in its own way.
void DeplaceItem(DialogPtr dialogue, int16_t item, int16_t h, int16_t v)
{
    if (!dialogue)
        return;
    int16_t type = 0;
    Handle hdl = nullptr;
    Rect avant, r, place;
    // The position on screen before the move, kept so that the real displacement can be measured
    // once the item has been stored.
    GetRectItem(dialogue, item, &avant);
    LitItem(dialogue, item, &type, &hdl, &r);
    // A hidden item moves where it will show, and stays hidden.
    const int16_t cache = r.left >= kLimiteItemVisible ? (int16_t)kHiddenItemOffset : (int16_t)0;
    // Taken before left and top change, because right and bottom are rebuilt from them.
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
    // The slider is given the position without the hidden offset, that is, the place where it will
    // show.
    if (c && CarboniseGetControlReference(c) == kReferencePotard)
        DeplaceControle(c, (int16_t)(r.left - cache), r.top);

    // Text records follow by the same offset, which keeps the margins they
    // hold inside their item.
    GetRectItem(dialogue, item, &place);
    // Measured between two rectangles as displayed rather than from h and v: in a mirrored window
    // an item sent to the right moves to the left on screen, and the text record has to follow
    // what is displayed.
    const int16_t dh = (int16_t)(place.left - avant.left), dv = (int16_t)(place.top - avant.top);
    if ((type & kBitItemTexteEdite) && GetDialogKeyboardFocusItem(dialogue) == item) {
        // The dialog has one edit record, used by the item with the focus. Comparing the text
        // handles confirms that it holds this item's text before its rectangles are moved.
        ExtendedTEHandle te = GetDialogTextEditHandle(dialogue);
        ControlHandle texte = ControleItem(dialogue, item);
        if (te && *te && texte && (*te)->hText && (*te)->hText == TeloGetEditHText(texte))
            DecaleRectTexte(te, dh, dv);
    } else if (EstTypeUtilisateur((uint8_t)type)) {
        DecaleRectTexte(GetTEChampEdition(dialogue, item), dh, dv);
    }
}

// A negative width or height leaves that dimension unchanged. The top left corner of the
// unmirrored rectangle stays fixed.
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

// Hidden items are left where they are, whereas DeplaceItem moves them too. Items that must follow
// a layout change while hidden need DeplaceItem.
void DecaleItem(DialogPtr dialogue, int16_t item, int16_t dh, int16_t dv)
{
    if (!dialogue || !EstItemVisible(dialogue, item))
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    // Read with LitItem and not GetRectItem, because DeplaceItem takes unmirrored coordinates.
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
    // InvalRect acts on the current port, so the dialog's port is made current for the call and
    // the caller's port is put back afterwards.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    InvalRect(rect);
    _SetPort(avant);
}

void SurligneFenetre(WindowPtr fenetre, int16_t drapeau) { CarboniseHiliteWindow(fenetre, (Boolean)(drapeau & 0xFF)); }

Boolean EstFenetreSurlignee(WindowPtr fenetre) { return CarboniseIsWindowHilited(fenetre); }

// User-item procedures ---------------------------------------------------------

// The procedure a user item carries, or null.
static ControlUserItemProcPtr ProcedureItem(DialogPtr dialogue, int16_t item)
{
    DialogItem *e = TeloGetDialogItem(dialogue, item);
    ControlHandle c = e ? (ControlHandle)e->itemHandle : nullptr;
    return c && *c && (*c)->customDef ? (*c)->userItemProc : nullptr;
}

// Gives a user item its drawing procedure and frees the one it had, so it can be called again on
// the same item. Another kind of item ends in Collapse, with nothing stored.
void DefAfficheItem(DialogPtr dialogue, int16_t item, ControlUserItemProcPtr procedure)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    LitItem(dialogue, item, &type, &h, &r);
    if (!dialogue || !EstTypeUtilisateur((uint8_t)type)) {
        Collapse("DefAfficheItem err Item %d", item);
        return;
    }
    if (ControlUserItemProcPtr ancienne = ProcedureItem(dialogue, item))
        CarboniseDisposeUserItemProc(ancienne);
    // Storing the procedure must neither move nor draw the control.
    ControlHandle c = ControleItem(dialogue, item);
    // The field is written directly instead of hiding the control through the toolbox, since
    // hiding would itself redraw. SetDItem then finds an invisible control.
    const Boolean visible = c && IsControlVisible(c);
    if (visible)
        (*c)->contrlVis = 0;
    SetDItem(dialogue, item, type, (Handle)CarboniseNewUserItemProc(procedure), &r);
    // Fetched again rather than reused, so that visibility is restored on the control the item has
    // after SetDItem.
    c = ControleItem(dialogue, item);
    if (visible && c)
        (*c)->contrlVis = 255;
}

void DefAfficheItemSurvol(DialogPtr dialogue, int16_t item, ControlUserItemProcPtr procedure)
{
    DefAfficheItem(dialogue, item, procedure);
    if (dialogue)
        TeloItemSupportUnderMouse(dialogue, item, true);
}

void DisposeProcsItems(DialogPtr dialogue, int16_t idDitl)
{
    if (!dialogue)
        return;
    // The count comes from the DITL resource, so idDitl must be the one the dialog was built from.
    // The bounds here are inclusive because items are numbered from 1.
    const int16_t n = CarboniseGetNbItemDitl(idDitl);
    for (int16_t i = 1; i <= n; i++) {
        if (!EstTypeUtilisateur(TypeItem(dialogue, i)))
            continue;
        // Disposing of the procedure object leaves the item's pointer as it
        // is; the dialog goes right after.
        if (ControlUserItemProcPtr p = ProcedureItem(dialogue, i))
            CarboniseDisposeUserItemProc(p);
    }
}

void DisposeProcsItemsDialogue(ContexteDialogue *contexte)
{
    // A resource id of 0 means there is no item list to walk.
    if (contexte && contexte->idRessource != 0)
        DisposeProcsItems(contexte->dialogue, contexte->idRessource);
}

// Ready-made procedures ---------------------------------------------------------

// Classic colour constants (ForeColor), not indices of the colour table.
static const int16_t kCouleurBlanche = 30, kCouleurNoire = 33;
// These two go to SetForeColor and the two above to ForeColor; the numbers are not interchangeable
// between the two calls.
static const int16_t kCouleurReliefSombre = 254, kCouleurReliefClair = 255;
static const int16_t kImageFondDialogue = 305;

static void Gris(uint16_t niveau)
{
    const RGBColor c = {niveau, niveau, niveau};
    RGBForeColor(&c);
}

// Draws from the outside in, each pass covering part of the one before: a dark line on top, a grey
// frame starting one pixel lower, a light line over its bottom edge, then a white frame inside.
// For a rectangle 20 high and 100 wide at the origin, the dark line is row 0, the light one row 19
// and the white frame covers rows 2 to 18. The pen state is restored, but the colour is left
// black.
void DessineCadreGrave(const Rect *rect)
{
    if (!rect)
        return;
    Rect r = *rect;
    PenState stylo;
    GetPenState(&stylo);
    PenNormal();
    Gris(0x8000);
    _MoveTo(r.left, r.top);
    _LineTo((int16_t)(r.right - 1), r.top);
    r.top = (int16_t)(r.top + 1);
    Gris(0xC000);
    _FrameRect(&r);
    Gris(0xE000);
    _MoveTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - 1));
    InsetRect(&r, 1, 1);
    ForeColor(kCouleurBlanche);
    _FrameRect(&r);
    ForeColor(kCouleurNoire);
    SetPenState(&stylo);
}

void DessineItemCadreGrave(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The frame is drawn one pixel outside the item, so the item's own area is reduced by only one
    // pixel of the frame's thickness.
    InsetRect(&r, -1, -1);
    DessineCadreGrave(&r);
}

void GriseItem(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    GriseRectFondStd(&r);
}

void DessineItemCadreGris(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    PenPat(&qd.gray);
    _FrameRect(&r);
    PenPat(&qd.black);
    GriseRectFondStd(&r);
}

void DessineItemLigne(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    _MoveTo(r.left, r.top);
    _LineTo(r.right, r.top);
}

// A dark frame doubled by light lines, which gives a relief. The light lines reach right + 1 and
// bottom + 1, outside the item, so neighbouring items must leave room there. The foreground colour
// is put back at the end.
void DessineItemCadreRelief(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBColor avant;
    GetForeColor(&avant);
    SetForeColor(kCouleurReliefSombre);
    _FrameRect(&r);
    SetForeColor(kCouleurReliefClair);
    _MoveTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.top + 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.top + 1));
    _LineTo(r.right, (int16_t)(r.top + 1));
    _MoveTo((int16_t)(r.right + 1), r.top);
    _LineTo((int16_t)(r.right + 1), (int16_t)(r.bottom + 1));
    _LineTo(r.left, (int16_t)(r.bottom + 1));
    RGBForeColor(&avant);
}

void EffaceItemFondMetal(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    CarboniseEraseRectMetalBackground(&r);
}

void DessineItemFond(DialogPtr dialogue, int16_t item)
{
    if (!EstItemVisible(dialogue, item))
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineFondFenetre(&r, kImageFondDialogue, false, true);
}

void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item)
{
    if (!EstItemVisible(dialogue, item))
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    // Direction 10: right and down; normal size, enabled.
    DrawThemeStandaloneGrowBox(Point{r.top, r.left}, 10, false, kThemeStateActive);
}

void DessineItemVersion(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    InsetRect(&r, -1, -1);
    char texte[kTailleTexteItem];
    GetChaineRessourceApp(texte, false);
    TextFont(20);
    TextFace(kTeloStyleBold);
    TextSize(10);
    ForeColor(kCouleurBlanche);
    SetAntialiasingTexte(1);
    // Measured after the font, style and size are set, since TextWidth uses the port's current
    // settings. The rectangle was widened by one pixel, so the text ends 5 pixels inside the
    // item's right edge.
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    _MoveTo((int16_t)(r.right - 6 - largeur), (int16_t)(r.bottom - 5));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    SetAntialiasingTexte(-1);
    // The text settings return to the kit's usual ones, standard font at 9 points in black, not to
    // those found on entry.
    TextFace(0);
    TextSize(9);
    TextFont(GetPoliceStandard(0));
    ForeColor(kCouleurNoire);
    _SetPort(avant);
}

void DessineItemVide(DialogPtr dialogue, int16_t item)
{
    (void)dialogue;
    (void)item;
}

// Durations ---------------------------------------------------------------------

static const uint8_t kGlyphePoint = '.';
static const uint8_t kGlypheTriolet = 163;
static const int16_t kPoliceMusique = -1962;
static const int16_t kTailleGlyphes = 108, kTaillePetitsSilences = 72;

// One row per plain duration, with what is needed to draw it as a note or as a rest. The dotted
// and triplet forms are computed from it by GetGlyphesDuree, and the moves bring the pen to the
// first dot.
struct ValeurBase {
    int32_t ticks;
    uint8_t note;
    // Pen move before the dots of a note, the same for one or two.
    int16_t decalageNote;
    uint8_t silence;       // 0 when an image stands for the rest
    int16_t imageSilence;
    int16_t pointH, pointV; // pen move before a rest's single dot
    int16_t doublePointH;   // before a rest's two dots
};

// Each duration is twice the one before. Multiplying by 2/3, 3/2 or 7/4 therefore cannot give
// another row's value or variant, so a duration matches one row at most and the order of the rows
// does not change the result. A rest has either a glyph code or an image number.
static const ValeurBase kValeurs[] = {
    {2520, 198, -8, 244, 0, 0, 0, -8},    {5040, 114, -8, 168, 0, 0, 0, -8},
    {10080, 120, -8, 197, 0, 0, 0, -8},   {20160, 101, -8, 228, 0, 0, 0, -8},
    {40320, 113, 0, 206, 0, 0, 0, 0},     {80640, 104, 0, 0, 394, 24, -6, 0},
    {161280, 119, 0, 0, 257, 24, -6, 0},  {322560, 87, 0, 0, 256, 0, 0, 0},
    {645120, 221, 0, 221, 0, 0, 0, 0},
};

// Looks for the row whose duration matches as it is, as a triplet (2/3), dotted (3/2) or double
// dotted (7/4). From the row of 40320, 26880 is the triplet, 60480 has one dot and 70560 two.
// Products are compared instead of quotients, which avoids rounding, and in 64 bits so they cannot
// overflow. Variants are accepted only up to 161280. An unknown duration returns false with g
// reset but its size filled in, which DessineDureeDansRect uses.
Boolean GetGlyphesDuree(int32_t duree, Boolean silence, GlyphesDuree *g)
{
    *g = GlyphesDuree{0, 0, 0, false, kTailleGlyphes, 0, 0};
    for (const ValeurBase &v : kValeurs) {
        int16_t points = -1;
        Boolean triolet = false;
        if (duree == v.ticks)
            points = 0;
        else if (v.ticks <= 161280 && (int64_t)duree * 3 == (int64_t)v.ticks * 2)
            points = 0, triolet = true;
        else if (v.ticks <= 161280 && (int64_t)duree * 2 == (int64_t)v.ticks * 3)
            points = 1;
        else if (v.ticks <= 161280 && (int64_t)duree * 4 == (int64_t)v.ticks * 7)
            points = 2;
        if (points < 0)
            continue;
        g->points = points;
        g->triolet = triolet;
        if (silence) {
            g->glyphe = v.silence;
            g->image = v.imageSilence;
            g->decalageH = points == 2 ? v.doublePointH : v.pointH;
            g->decalageV = points == 2 ? 0 : v.pointV;
        } else {
            g->glyphe = v.note;
            g->decalageH = v.decalageNote;
        }
        // The smaller size covers the rests of the 2520 row, with its triplet 1680, dotted 3780
        // and double dotted 4410, and 3360, the triplet of the 5040 row. The plain 5040 rest keeps
        // the large size.
        if (silence && (duree == 1680 || duree == 2520 || duree == 3360 || duree == 3780 || duree == 4410))
            g->taille = kTaillePetitsSilences;
        return true;
    }
    return false;
}

static void DessineGlyphe(uint8_t glyphe) { DrawChar((int16_t)glyphe); }

// Clears the rectangle, draws the duration when active and not 0, then adds the frame last so that
// it covers whatever reaches the edges. An inactive item thus shows an empty frame. An unknown
// duration is drawn as character 0, without dots or triplet sign.
void DessineDureeDansRect(const Rect *rect, int32_t duree, Boolean actif, Boolean silence)
{
    const Rect r = *rect;
    RgnHandle clip = NewRgn();
    GetClip(clip);
    // The musical characters are large for the box, so drawing is confined to it. The caller's
    // clipping region is saved first and restored at the end.
    ClipRect(&r);
    EffaceRectBlanc(&r);
    if (actif && duree != 0) {
        GlyphesDuree g;
        const Boolean connue = GetGlyphesDuree(duree, silence, &g);
        SetPoliceTailleStyle(kPoliceMusique, 0, (float)g.taille);
        _MoveTo((int16_t)(r.left + 16), (int16_t)(r.bottom - (silence ? 20 : 10)));
        if (!connue)
            DessineGlyphe(0);
        else if (g.image)
            DessineImageId(&r, g.image, true);
        else
            DessineGlyphe(g.glyphe);
        if (connue && g.points > 0) {
            // The move is relative to where the pen stands after the symbol: DrawChar has advanced
            // it, and -8 brings the dot back closer. Each dot then leaves a gap of 2 before the
            // next.
            Move(g.decalageH, g.decalageV);
            for (int16_t k = 0; k < g.points; k++) {
                DessineGlyphe(kGlyphePoint);
                Move(2, 0);
            }
        }
        if (connue && g.triolet) {
            if (silence)
                _MoveTo((int16_t)(r.left + 18), (int16_t)(r.top + 16));
            else
                _MoveTo((int16_t)(r.left + 10), (int16_t)(r.bottom - 10));
            DessineGlyphe(kGlypheTriolet);
        }
        TextFont(GetPoliceStandard(0));
        TextSize(9);
    }
    DessineCadreGrave(&r);
    SetClip(clip);
    DisposeRgn(clip);
}

// The duration shown is the one GetMenuDurees gives at the time of drawing, so the item must be
// redrawn when that choice changes. ActiveItem already redraws it when its state changes.
static void DessineItemDuree(DialogPtr dialogue, int16_t item, Boolean silence)
{
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineDureeDansRect(&r, GetMenuDurees(), EstItemActif(dialogue, item), silence);
    _SetPort(avant);
}

void DessineItemDureeNote(DialogPtr dialogue, int16_t item) { DessineItemDuree(dialogue, item, false); }
void DessineItemDureeSilence(DialogPtr dialogue, int16_t item) { DessineItemDuree(dialogue, item, true); }

// Layout ------------------------------------------------------------------------

static const OSType kTagRectsItems = TELO_FOURCC('T', '2', '1', '9');
static const int16_t kEcartEtiquette = 6;
static const int32_t kEcartMaxEtiquette = 9999;

// Sets the standard font at 9 points, plain, in the current port and leaves it so. The width is
// therefore that of the standard dialog text, whatever font the item itself uses.
int16_t GetLargeurTexteItem(DialogPtr dialogue, int16_t item)
{
    char texte[kTailleTexteItem];
    GetTexteItem(dialogue, item, texte);
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(0);
    return TextWidth(texte, 0, (int16_t)strlen(texte));
}

void AjusteLargeurItem(DialogPtr dialogue, int16_t item, Boolean toujours)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    const int16_t largeur = GetLargeurTexteItem(dialogue, item);
    // Without toujours the item can only grow: a text of 80 pixels leaves an item 100 wide as it
    // is, whereas with toujours it shrinks to 80.
    if (!toujours && largeur <= r.right - r.left)
        return;
    r.right = (int16_t)(r.left + largeur);
    SetRectItem(dialogue, item, &r);
}

// Takes as label the nearest static text that starts left of the item and whose vertical middle
// falls within the item's height. The label is fitted to its text, then set 6 pixels before the
// item and centred on it. For an item at left 100, top 20, bottom 36 and a label 40 wide and 12
// high, it goes to 54, 22. Without a label nothing is moved or redrawn.
void PlaceEtiquetteItem(DialogPtr dialogue, int16_t idDitl, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    const int16_t n = CarboniseGetNbItemDitl(idDitl);
    int16_t etiquette = 0;
    int32_t meilleur = kEcartMaxEtiquette;
    for (int16_t i = 1; i <= n; i++) {
        if (i == item || !(TypeItem(dialogue, i) & kBitItemTexteStatique))
            continue;
        Rect e;
        GetRectItem(dialogue, i, &e);
        const int32_t milieu = (e.top + e.bottom) / 2;
        if (e.left >= r.left || milieu < r.top || milieu > r.bottom)
            continue;
        const int32_t ecart = r.left - e.right;
        // Strictly smaller, so of two labels at the same distance the lower item number is kept. A
        // label that overlaps the item has a negative gap and counts as nearer still.
        if (ecart < meilleur) {
            meilleur = ecart;
            etiquette = i;
        }
    }
    if (!etiquette)
        return;
    Rect e;
    GetRectItem(dialogue, etiquette, &e);
    const int16_t largeur = GetLargeurTexteItem(dialogue, etiquette);
    e.right = (int16_t)(e.left + largeur);
    // The width is set before the move, because DeplaceItem keeps the size it finds.
    SetRectItem(dialogue, etiquette, &e);
    const int16_t hauteur = (int16_t)(e.bottom - e.top);
    DeplaceItem(dialogue, etiquette, (int16_t)(r.left - kEcartEtiquette - largeur),
                (int16_t)((r.top + r.bottom) / 2 - hauteur / 2));
    DrawDialog(dialogue);
}

// The block holds one rectangle more than there are items: entry 0 is the dialog's own and entry i
// that of item i, so item numbers serve as indices. Without a dialog all entries are zero. The
// caller receives the handle and has to dispose of it; null means there was no memory.
Handle SauveRectsItems(DialogPtr dialogue, int16_t idDitl)
{
    const int16_t n = std::max<int16_t>(0, CarboniseGetNbItemDitl(idDitl));
    Handle h = NewHandleMemClear((Size)(n + 1) * (Size)sizeof(Rect), kTagRectsItems);
    if (!h)
        return nullptr;
    Rect *rects = (Rect *)*h;
    if (dialogue)
        CarboniseGetRectDialog(dialogue, &rects[0]);
    for (int16_t i = 1; i <= n; i++) {
        // Read into a local variable, and the handle is dereferenced again only after the call, so
        // no pointer into the block is held while the toolbox runs.
        Rect r = {0, 0, 0, 0};
        if (dialogue)
            GetRectItem(dialogue, i, &r);
        ((Rect *)*h)[i] = r;
    }
    return h;
}

// Shifts only the saved copy; the items themselves do not move. With left edges at 20 and 35 and
// gauche at 8, all item rectangles move by -12, to 8 and 23. Entry 0, the dialog's rectangle,
// takes no part in the minimum or in the shift.
Handle SauveRectsItemsAlignes(DialogPtr dialogue, int16_t idDitl, int16_t gauche)
{
    Handle h = SauveRectsItems(dialogue, idDitl);
    if (!h)
        return nullptr;
    const int32_t n = (int32_t)(GetTailleHandle(h) / (Size)sizeof(Rect));
    if (n < 2)
        return h;
    Rect *rects = (Rect *)*h;
    int16_t minimum = rects[1].left;
    for (int32_t i = 2; i < n; i++)
        minimum = std::min(minimum, rects[i].left);
    const int16_t dh = (int16_t)(gauche - minimum);
    for (int32_t i = 1; i < n; i++)
        _OffsetRect(&rects[i], dh, 0);
    return h;
}

static int16_t NbItemsDialogue(DialogPtr dialogue) { return dialogue ? CountDITL(dialogue) : 0; }

void DecaleItemsDialogue(ContexteDialogue *contexte, int16_t dh, int16_t dv)
{
    if (!contexte)
        return;
    // Counts the items the dialog has now rather than those of its resource, so appended items
    // move too. Hidden ones are skipped by DecaleItem.
    for (int16_t i = 1; i <= NbItemsDialogue(contexte->dialogue); i++)
        DecaleItem(contexte->dialogue, i, dh, dv);
}

// The lowest bottom edge among visible items, or 0 when there is none or no context.
int16_t GetBasItemsDialogue(ContexteDialogue *contexte)
{
    int16_t bas = 0;
    if (!contexte)
        return 0;
    for (int16_t i = 1; i <= NbItemsDialogue(contexte->dialogue); i++) {
        if (!EstItemVisible(contexte->dialogue, i))
            continue;
        Rect r;
        GetRectItem(contexte->dialogue, i, &r);
        bas = std::max(bas, r.bottom);
    }
    return bas;
}

// The caller owns the returned handle, as with SauveRectsItems; a null context gives null, the
// same answer as a lack of memory.
Handle SauveRectsItemsDialogue(ContexteDialogue *contexte)
{
    return contexte ? SauveRectsItems(contexte->dialogue, contexte->idRessource) : nullptr;
}

Handle SauveRectsItemsAlignesDialogue(ContexteDialogue *contexte, int16_t gauche)
{
    return contexte ? SauveRectsItemsAlignes(contexte->dialogue, contexte->idRessource, gauche) : nullptr;
}

void PlaceEtiquetteItemDialogue(ContexteDialogue *contexte, int16_t item)
{
    if (contexte)
        PlaceEtiquetteItem(contexte->dialogue, contexte->idRessource, item);
}

void InitItemsDialogue(ContexteDialogue *contexte) { (void)contexte; }

void AvantSelectionDialogue(DialogPtr dialogue, int16_t drapeau)
{
    (void)dialogue;
    (void)drapeau;
}
