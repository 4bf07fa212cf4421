// The document information dialog. The web link runs only http and https
// addresses, handed to the browser as one argument (never through a
// shell), because the address is document content from any source.
#include "BreProtection.h"
#include "InfosDocument.h"
#include "BreEditionTexte.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BrePanes.h"
#include "Windows.h"
#include "BreMail.h"
#include "BreMenus.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "ExtendedTEDraw.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "WindowTracking.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Shows a document's information in a modal dialog and, when an editable dialog is confirmed with
// OK, writes it back. DialogueInformationsDocument loads a working copy of the texts, styles, tags
// and switch; the item drawers reach that copy and the document through the shared pointer sEtat.
// Text edits go into the copy, while the addresses, the notice and the switch stay in the dialog's
// own items until OK reads them. OK checks the lengths, prepares the undo, and only then touches
// the document, so Cancel has nothing to put back. The read-only form drops the empty entries,
// closes the gaps and never writes.
enum {
    kDialogueInfos = 1032,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemEtiquette1 = 13,
    kItemWeb = 17,
    kItemLienWeb = 19,
    kItemMail = 21,
    kItemLienMail = 23,
    kItemNotice = 25,
    kItemAfficheNotice = 26,
    kItemMontreOuverture = 27,
    kItemStatistiques = 28,
    kChaineTitreTexte1 = 125,
    kChaineStatistiques = 226,
    kActionInfos = 167,
    kIntervalleStatistiques = 600, // ticks: ten seconds
    kCouleurLien = 409,
    kCouleurLienSombre = 273
};

static const OSType kTagInfos = TELO_FOURCC('I', 'n', 'f', 'o');
// Items of the three texts: label, box, edit button.
static const int16_t kItemsTextes[kNbTextesInfo][3] = {{3, 4, 5}, {6, 7, 8}, {9, 10, 11}};

// ---- Rules ----

// Copies at most n - 1 bytes, never cutting a UTF-8 character in two.
static void CopieTexte(char *cible, size_t n, const char *source)
{
    size_t l = strlen(source);
    if (l >= n) {
        // The capacity n must be at least 1, because n - 1 is unsigned and one byte is kept for
        // the final zero.
        l = n - 1;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a lead byte.
        // With n = 4 and the bytes 61 62 C3 A9, l starts at 3 on A9, steps back to 2 on C3, and
        // only "ab" is copied.
        while (l > 0 && ((uint8_t)source[l] & 0xC0) == 0x80)
            l--;
    }
    memcpy(cible, source, l);
    cible[l] = 0;
}

// ---- The information in the document ----

void LitInfosDocument(const SDoc *doc, InfosDocument *infos)
{
    memset(infos, 0, sizeof *infos);
    const DonneesDocumentNatif &n = doc->natif;
    // The heading records carry values under other names here: justification holds the flags and
    // rotation holds the style number. EcritInfosDocument must keep the same pairing, or a load
    // followed by a store would swap values.
    for (int k = 0; k < kNbTextesInfo; k++) {
        const TexteTitre &b = n.titres[k];
        CopieTexte(infos->textes[k], sizeof infos->textes[k], b.texte);
        infos->styles[k] = b.style;
        infos->drapeaux[k] = b.justification;
        infos->numerosStyle[k] = b.rotation;
        // The stored field is unsigned; the cast brings 0xFFFFFFFF back as -1, the "no colour"
        // tag.
        infos->etiquettes[k] = (int32_t)n.valeursLayout[k];
    }
    infos->montreOuverture = n.optionDocument2;
}

// Only copies the fields back. Preparing the undo and marking the document as modified are left to
// the caller.
void EcritInfosDocument(SDoc *doc, const InfosDocument *infos)
{
    DonneesDocumentNatif &n = doc->natif;
    for (int k = 0; k < kNbTextesInfo; k++) {
        TexteTitre &b = n.titres[k];
        CopieTexte(b.texte, sizeof b.texte, infos->textes[k]);
        b.style = infos->styles[k];
        b.justification = infos->drapeaux[k];
        b.rotation = infos->numerosStyle[k];
        n.valeursLayout[k] = (uint32_t)infos->etiquettes[k];
    }
    n.optionDocument2 = infos->montreOuverture;
}

void RangeEtiquettesCouleur(int32_t t[3])
{
    if (t[1] == t[0])
        t[1] = -1;
    // By now t[1] may already be -1; a third tag of -1 then matches it and simply stays -1.
    if (t[2] == t[0] || t[2] == t[1])
        t[2] = -1;
    // Packing goes through a second array so that no tag is overwritten before it is read. For
    // example {5, 5, 7} becomes {5, -1, 7} above and {5, 7, -1} here.
    int32_t range[3] = {-1, -1, -1};
    int n = 0;
    for (int k = 0; k < 3; k++)
        if (t[k] != -1)
            range[n++] = t[k];
    memcpy(t, range, sizeof range);
}

// Bytes of the UTF-8 text: the document's fields hold that many bytes, so
// counting characters would let accented text be cut when stored.
static size_t Caracteres(const char *s) { return s ? strlen(s) : 0; }

// The limits are inclusive: a web address of 127 bytes passes and one of 128 is reported. The
// result is a dialog item number, so the caller can select the faulty field directly. When several
// fields are too long, the first in the order web, mail, notice is named. A null text counts as
// empty.
int16_t VerifieLongueursInfo(const char *web, const char *mail, const char *notice)
{
    if (Caracteres(web) > kLongueurWebInfo)
        return kItemWeb;
    if (Caracteres(mail) > kLongueurMailInfo)
        return kItemMail;
    if (Caracteres(notice) > kLongueurNoticeInfo)
        return kItemNotice;
    return 0;
}

Boolean OuvreAdresseWebInfo(const char *adresse)
{
    if (!adresse)
        return false;
    while (*adresse == ' ')
        adresse++;
    if (!*adresse)
        return false;
    // Control characters and DEL refuse the whole address. The unsigned cast matters: without it,
    // the bytes of accented UTF-8 characters could compare as negative and be refused as well.
    for (const char *p = adresse; *p; p++)
        if ((uint8_t)*p < 0x20 || *p == 0x7F)
            return false;
    const char *schema = strstr(adresse, "://");
    char url[kLongueurWebInfo + 16];
    if (schema) {
        const size_t n = (size_t)(schema - adresse);
        if (!((n == 4 && strncasecmp(adresse, "http", 4) == 0) || (n == 5 && strncasecmp(adresse, "https", 5) == 0)))
            return false;
        snprintf(url, sizeof url, "%s", adresse);
    } else {
        // Any other scheme ("file:", "javascript:") is refused rather than
        // guessed at; a bare host name gets http.
        const char *deuxPoints = strchr(adresse, ':');
        const char *barre = strchr(adresse, '/');
        // A colon before any slash is a scheme unless a digit follows, which makes it a port:
        // "localhost:8080/a" passes, "mailto:x" does not, and "site/a:b" passes because its colon
        // is in the path. The 'x' stands in when the colon ends the text, since strchr would
        // otherwise find the terminating zero of the digit list and take it for a digit.
        if (deuxPoints && (!barre || deuxPoints < barre) && !strchr("0123456789", deuxPoints[1] ? deuxPoints[1] : 'x'))
            return false;
        snprintf(url, sizeof url, "http://%s", adresse);
    }
    OuvrePageWeb(url);
    return true;
}

void FormateStatistiquesInfo(SDoc *doc, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    // Emptied first, so each later early return leaves a valid empty string.
    texte[0] = 0;
    if (!doc)
        return;
    DateTimeRec c, m;
    Secs2Date(doc->natif.dateCreation, &c);
    Secs2Date(doc->natif.dateModification, &m);
    // The editing time is divided by 1000 to get seconds: 3725000 gives 3725, shown as 1 hour, 2
    // minutes and 5 seconds.
    const uint64_t secondes = doc->natif.tempsEdition / 1000;
    const char *format = GetChaineApp(kChaineStatistiques);
    if (!format[0])
        return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format comes from the application's strings and the compiler cannot check it. It must
    // consume sixteen int values in this order: creation date and time, number of openings,
    // modification date and time, then hours, minutes and seconds of editing.
    snprintf(texte, taille, format, c.day, c.month, c.year, c.hour, c.minute, c.second,
             (int)doc->natif.compteurOuvertures, m.day, m.month, m.year, m.hour, m.minute, m.second,
             (int)(secondes / 3600), (int)(secondes / 60 % 60), (int)(secondes % 60));
#pragma GCC diagnostic pop
}

// ---- The dialog ----

// Working state of the open dialog, read by the item drawers.
struct EtatInfos {
    SDoc *doc;
    InfosDocument copie;
    Boolean editable;
};
// Null while no dialog is open, in which case the drawers return without drawing.
// DialogueInformationsDocument sets it and restores the previous value on leaving.
static EtatInfos *sEtat = nullptr;

static Rect RectItem(DialogPtr d, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r = {0, 0, 0, 0};
    GetDItem(d, item, &type, &h, &r);
    return r;
}

static void TexteChamp(DialogPtr d, int16_t item, char *texte, size_t taille)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    char tampon[4096];
    // An item without a handle therefore yields an empty text instead of uninitialised bytes.
    tampon[0] = 0;
    GetDItem(d, item, &type, &h, &r);
    if (h)
        GetITextUTF(h, tampon);
    CopieTexte(texte, taille, tampon);
}

static void SetChamp(DialogPtr d, int16_t item, const char *texte)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    if (h)
        SetITextUTF(h, texte);
}

// Turns the item into a user item whose handle is its drawing procedure, as the Dialog Manager
// expects. The rectangle is read and written back unchanged, so an item that was moved earlier
// keeps its place.
static void InstalleDessin(DialogPtr d, int16_t item, TeloDialogItemProc proc)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    SetDItem(d, item, userItem, (Handle)proc, &r);
}

// Draws with the dialog's port current, the caller's port restored after.
struct PortDialogue {
    GrafPtr avant;
    explicit PortDialogue(DialogPtr d) : avant(nullptr)
    {
        TeloGetPortOffscreen(&avant);
        TeloSetPortOffscreen(GetDialogPort(d));
    }
    ~PortDialogue() { TeloSetPortOffscreen(avant); }
};

// Gives the text that a box or its edit button belongs to, or -1 for other items, labels included.
// It serves both the drawer and the click handling, so a click on the box acts like one on the
// button.
static int16_t IndexTexte(int16_t item)
{
    for (int16_t k = 0; k < kNbTextesInfo; k++)
        if (item == kItemsTextes[k][1] || item == kItemsTextes[k][2])
            return k;
    return -1;
}

static void DessineTexteInfo(DialogPtr d, int16_t item)
{
    const int16_t k = IndexTexte(item);
    if (!sEtat || k < 0)
        return;
    PortDialogue port(d);
    Rect r = RectItem(d, item);
    if (sEtat->editable) {
        RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
        RGBForeColor(&blanc);
        PaintRect(&r);
        RGBForeColor(&noir);
        _FrameRect(&r);
        // The inset keeps the text off the frame; the read-only form has no frame and draws from
        // the box's own corner.
        r.left = (int16_t)(r.left + 4);
        r.top = (int16_t)(r.top + 4);
    }
    const StyleTexte &s = sEtat->copie.styles[k];
    TextFont(s.police);
    TextSize(s.taille ? s.taille : 12);
    TextFace(s.face);
    _MoveTo(r.left, (int16_t)(r.top + 12));
    char ligne[256];
    // Only a preview is drawn: at most 255 bytes, cut at a character boundary, and then only up to
    // the first carriage return.
    CopieTexte(ligne, sizeof ligne, sEtat->copie.textes[k]);
    char *fin = strchr(ligne, '\r');
    if (fin)
        *fin = 0;
    TeloUTFDrawString(ligne);
    // The face stays set in the port, so it is put back to plain for whatever is drawn next.
    TextFace(0);
}

static void DessineCouleurInfo(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    PortDialogue port(d);
    Rect r = RectItem(d, item);
    // The index is the distance from item 13, so this drawer may only be installed on items 13 to
    // 15.
    const int32_t etiquette = sEtat->copie.etiquettes[item - kItemEtiquette1];
    RGBColor noir = {0, 0, 0};
    // A negative tag means no colour: the box gets its frame but no fill.
    if (etiquette >= 0) {
        RGBColor c;
        CvtIndexEnRGB(etiquette, &c);
        RGBForeColor(&c);
        PaintRect(&r);
    }
    RGBForeColor(&noir);
    _FrameRect(&r);
}

static void DessineLienInfo(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    PortDialogue port(d);
    Rect r = RectItem(d, item);
    char texte[256];
    // One drawer serves both links and the item number picks the address. It reads the document
    // itself, since the addresses are not part of the working copy.
    snprintf(texte, sizeof texte, "%s", item == kItemLienWeb ? sEtat->doc->natif.chaine1 : sEtat->doc->natif.chaine2);
    TextFont(GetPoliceStandard(1));
    TextSize(10);
    // Face 4 is QuickDraw's underline.
    TextFace(4);
    RGBColor c;
    CvtIndexEnRGB(kCouleurLien, &c);
    RGBForeColor(&c);
    _MoveTo(r.left, (int16_t)(r.bottom - 3));
    TeloUTFDrawString(texte);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    TextFace(0);
}

static void DessineNoticeInfo(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    PortDialogue port(d);
    Rect r = RectItem(d, item);
    TextFont(GetPoliceStandard(1));
    TextSize(10);
    _MoveTo(r.left, (int16_t)(r.bottom - 3));
    char texte[256];
    snprintf(texte, sizeof texte, "%s", sEtat->doc->natif.chaine3);
    TeloUTFDrawString(texte);
}

static void DessineStatistiquesInfo(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    PortDialogue port(d);
    Rect r = RectItem(d, item);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    // The box is redrawn while the dialog stays open, so the old text must be painted over first.
    RGBForeColor(&blanc);
    PaintRect(&r);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    TextFont(GetPoliceStandard(1));
    TextSize(9);
    char texte[512];
    // The text is formatted anew at each drawing; invalidating the item is enough to refresh the
    // figures.
    FormateStatistiquesInfo(sEtat->doc, texte, sizeof texte);
    // The line is longer than the box is wide: it wraps inside the box.
    TeloTextBoxEx(texte, (int32_t)strlen(texte), nullptr, &r, false, false, 0, kExtendedTEModeUTF8);
}

// Read-only form: hides an empty entry's items and moves the items below
// it up by its height plus 20.
static void MasqueItems(DialogPtr d, const int16_t *items, int n)
{
    // Opposite extremes, so the first rectangle sets both. The list must hold at least one item,
    // or the shift below would be computed from these values.
    int16_t haut = 32767, bas = -32768;
    for (int k = 0; k < n; k++) {
        // The rectangle is read before the item is hidden, because hiding changes it.
        const Rect r = RectItem(d, items[k]);
        if (r.top < haut)
            haut = r.top;
        if (r.bottom > bas)
            bas = r.bottom;
        HideDItem(d, items[k]);
    }
    // Example: a group from 100 to 140 gives a shift of 60, so an item whose top is at 160 moves
    // to 100, where the group began.
    const int16_t decalage = (int16_t)(bas - haut + 20);
    for (int16_t i = 1; i <= CountDITL(d); i++) {
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        GetDItem(d, i, &type, &h, &r);
        // The Dialog Manager hides an item by moving it far to the right, hence the 8192 test:
        // items already hidden stay where they are. Positions are read live, so the shifts of
        // successive calls add up.
        if (r.top >= bas && r.left < 8192) {
            // A user item without a drawer answers its control, which must
            // not come back as its drawer.
            const DialogItem *e = TeloGetDialogItem(d, i);
            // The mask removes the "disabled" bit (128) from the item type before the comparison.
            if ((type & 0x7F) == userItem && e && h == e->itemHandle)
                h = nullptr;
            _OffsetRect(&r, 0, (int16_t)-decalage);
            SetDItem(d, i, type, h, &r);
        }
    }
}

// Places OK at the bottom centre of the shown items and sizes the dialog
// to them, never taller than the screen.
static void AjusteDialogueLectureSeule(DialogPtr d)
{
    int16_t bas = 0, droite = 0;
    // Starts after OK and Cancel: OK is placed from the extent measured here, so it must not take
    // part in it.
    for (int16_t i = 3; i <= CountDITL(d); i++) {
        const Rect r = RectItem(d, i);
        if (r.left >= 8192)
            continue;
        if (r.bottom > bas)
            bas = r.bottom;
        if (r.right > droite)
            droite = r.right;
    }
    const int16_t largeur = (int16_t)(droite + 20);
    int16_t type = 0;
    Handle h = nullptr;
    Rect ok;
    GetDItem(d, kItemOK, &type, &h, &ok);
    const int16_t l = (int16_t)(ok.right - ok.left), hauteurOK = (int16_t)(ok.bottom - ok.top);
    ok.left = (int16_t)((largeur - l) / 2);
    ok.right = (int16_t)(ok.left + l);
    ok.top = (int16_t)(bas + 12);
    ok.bottom = (int16_t)(ok.top + hauteurOK);
    SetDItem(d, kItemOK, type, h, &ok);
    int16_t hauteur = (int16_t)(ok.bottom + 12);
    BitMap ecran;
    GetQDGlobalsScreenBits(&ecran);
    const int16_t hauteurEcran = (int16_t)(ecran.bounds.bottom - ecran.bounds.top);
    // Example: on a screen 768 high, a dialog of 800 exceeds 737 and is cut to 736; if the menu
    // bar and title bar take 46 together, it is cut again to 722.
    if (hauteurEcran > 0 && hauteur > hauteurEcran - 31) {
        // At the top of the screen, but below the menu bar with its own
        // title bar showing, and no taller than the screen leaves it.
        const int16_t haut = (int16_t)(CarboniseGetMenuBarHeight() + CarboniseGetWindowTitleHeight(d));
        hauteur = (int16_t)(hauteurEcran - 32);
        if (hauteur > hauteurEcran - haut)
            hauteur = (int16_t)(hauteurEcran - haut);
        // LocalToGlobal works in the current port, so the dialog's port must be set first. Only
        // coin.h is used: the window keeps its horizontal place and changes its vertical one.
        PortDialogue port(d);
        Point coin = {0, 0};
        LocalToGlobal(&coin);
        _MoveWindow(GetDialogWindow(d), coin.h, haut, false);
    }
    SizeWindow(GetDialogWindow(d), largeur, hauteur, true);
}

// Order matters: the empty groups are removed first, each closing its gap, and the dialog is sized
// last, from the items that remain visible.
static void PrepareLectureSeule(DialogPtr d, SDoc *doc, const InfosDocument &infos)
{
    HideDItem(d, kItemAnnuler);
    for (int16_t k = 0; k < kNbTextesInfo; k++)
        if (!infos.textes[k][0])
            MasqueItems(d, kItemsTextes[k], 3);
    if (infos.etiquettes[0] < 0 && infos.etiquettes[1] < 0 && infos.etiquettes[2] < 0) {
        const int16_t items[] = {12, 13, 14, 15};
        MasqueItems(d, items, 4);
    }
    if (!doc->natif.chaine1[0]) {
        const int16_t items[] = {16, 17, 18, 19};
        MasqueItems(d, items, 4);
    }
    if (!doc->natif.chaine2[0]) {
        const int16_t items[] = {20, 21, 22, 23};
        MasqueItems(d, items, 4);
    }
    if (!doc->natif.chaine3[0]) {
        const int16_t items[] = {24, 25, 26};
        MasqueItems(d, items, 3);
    }
    HideDItem(d, kItemWeb);
    HideDItem(d, kItemMail);
    HideDItem(d, kItemNotice);
    InstalleDessin(d, kItemLienWeb, DessineLienInfo);
    InstalleDessin(d, kItemLienMail, DessineLienInfo);
    InstalleDessin(d, kItemAfficheNotice, DessineNoticeInfo);
    AjusteDialogueLectureSeule(d);
}

Boolean DialogueInformationsDocument(SDoc *doc, Boolean editable)
{
    if (!doc)
        return false;
    // A locked document falls back to the read-only form, and the function then returns false
    // whichever way the dialog is closed.
    if (editable && DocumentVerrouille(doc, 0))
        editable = false;
    EtatInfos *etat = (EtatInfos *)NewPtrMemClear(sizeof(EtatInfos), kTagInfos);
    if (!etat)
        return false;
    etat->doc = doc;
    LitInfosDocument(doc, &etat->copie);
    etat->editable = editable;

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueInfos, 2, true, false, true, &contexte);
    if (!d) {
        DisposePtrMem((Ptr)etat);
        return false;
    }
    // The earlier state is kept so that a dialog opened from within another one gives it back. The
    // new state is in place before any drawer is installed.
    EtatInfos *avant = sEtat;
    sEtat = etat;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    for (int16_t k = 0; k < kNbTextesInfo; k++) {
        InstalleDessin(d, kItemsTextes[k][1], DessineTexteInfo);
        if (!editable)
            HideDItem(d, kItemsTextes[k][2]);
    }
    for (int16_t k = 0; k < 3; k++)
        InstalleDessin(d, (int16_t)(kItemEtiquette1 + k), DessineCouleurInfo);
    InstalleDessin(d, kItemStatistiques, DessineStatistiquesInfo);
    TeloSetValBouton(d, kItemMontreOuverture, etat->copie.montreOuverture ? 1 : 0);
    if (editable) {
        SetChamp(d, kItemWeb, doc->natif.chaine1);
        SetChamp(d, kItemMail, doc->natif.chaine2);
        SetChamp(d, kItemNotice, doc->natif.chaine3);
        HideDItem(d, kItemAfficheNotice);
        SelIText(d, kItemWeb, 0, 32767);
    } else
        PrepareLectureSeule(d, doc, etat->copie);

    char web[4096], mail[4096], notice[4096];
    uint32_t dernier = TickCount();
    int16_t item = kItemAucun;
    Boolean confirme = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // The test runs each time BoucleDialogueModale returns. The unsigned subtraction stays
        // right when the tick counter wraps past zero.
        if (editable && TickCount() - dernier >= kIntervalleStatistiques) {
            dernier = TickCount();
            InvalItem(d, kItemStatistiques);
        }
        const int16_t k = IndexTexte(item);
        if (k >= 0 && editable) {
            char titre[256];
            snprintf(titre, sizeof titre, "%s", GetChaineApp((int16_t)(kChaineTitreTexte1 + k)));
            // The editor works directly on the copy, so its changes reach the document only
            // through OK.
            EditeTexteDialogue(titre, etat->copie.textes[k], &etat->copie.styles[k], &etat->copie.drapeaux[k], &etat->copie.numerosStyle[k], kTailleTexteInfo, true, false, false, false, false, nullptr, true, -1, "fff4f6");
            InvalItem(d, kItemsTextes[k][1]);
        } else if (item >= kItemEtiquette1 && item < kItemEtiquette1 + 3 && editable) {
            InvalItem(d, item);
        } else if (item == kItemLienWeb) {
            // In the editable form the link follows what is typed in the field now, not the stored
            // address.
            if (editable)
                TexteChamp(d, kItemWeb, web, sizeof web);
            else
                snprintf(web, sizeof web, "%s", doc->natif.chaine1);
            OuvreAdresseWebInfo(web);
        } else if (item == kItemLienMail) {
            if (editable)
                TexteChamp(d, kItemMail, mail, sizeof mail);
            else
                snprintf(mail, sizeof mail, "%s", doc->natif.chaine2);
            EnvoieMailDirect(true, mail, "", "", "");
        } else if (item == kItemMontreOuverture && editable) {
            // The new state lives only in the button until OK reads it.
            TeloSetValBouton(d, item, (int16_t)!TeloGetValBouton(d, item));
        } else if (item == kItemOK) {
            // In the read-only form OK merely closes, and confirme stays false.
            if (!editable)
                break;
            TexteChamp(d, kItemWeb, web, sizeof web);
            TexteChamp(d, kItemMail, mail, sizeof mail);
            TexteChamp(d, kItemNotice, notice, sizeof notice);
            const int16_t trop = VerifieLongueursInfo(web, mail, notice);
            if (trop) {
                Avertissement(nullptr, true, "%s", "String too long");
                // The value returned is the item number of the field at fault; its whole text is
                // selected and the dialog stays open with nothing stored.
                SelIText(d, trop, 0, 32767);
                continue;
            }
            // Must precede the first write below, so that the undo is prepared while the document
            // still has its old values.
            PrepareUndo(doc, kPartiePortees, kActionInfos);
            etat->copie.montreOuverture = TeloGetValBouton(d, kItemMontreOuverture) ? 1 : 0;
            RangeEtiquettesCouleur(etat->copie.etiquettes);
            EcritInfosDocument(doc, &etat->copie);
            CopieTexte(doc->natif.chaine1, sizeof doc->natif.chaine1, web);
            CopieTexte(doc->natif.chaine2, sizeof doc->natif.chaine2, mail);
            CopieTexte(doc->natif.chaine3, sizeof doc->natif.chaine3, notice);
            doc->modifie = 1;
            confirme = true;
            break;
        } else if (item == kItemAnnuler || item == kItemAnnule)
            break;
    }
    // The dialog is closed while sEtat still points to live memory, since its drawers read it. The
    // pointer is then restored before the block is freed, so it never refers to released memory.
    FermeDialogue(&contexte);
    sEtat = avant;
    DisposePtrMem((Ptr)etat);
    return confirme;
}
