// The clef, key signature and time signature dialog. The records under edit
// belong to the caller and are changed in place; on Cancel they are put
// back as they came. The preview staff lives in a private score made when
// the dialog opens and freed when it closes. The module state serves one
// dialog at a time, on the main thread.
#include "BreDialogueCle.h"

#include "ArithmetiqueMesures.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BrePreferences.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "Appearance.h"
#include "QuickDrawRecords.h"
#include "DialoguesOnglets.h"
#include "EntetesOutils.h"
#include "InsertionMesures.h"
#include "BreListeGammes.h"
#include "BreListes.h"
#include "BreMicrotonal.h"
#include "Dialogs.h"
#include "Lists.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CompatAccessors.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MenuSelect.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "PortText.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TypesPortees.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Item numbers repeat across pages: 18, 22 and 24, for example, each stand for different items on
// different pages. A number therefore means something only together with the current page, which
// is why ItemPage picks the page's handler before it looks at the item.
enum {
    kItemOK = 1,
    kItemApercu = 6,
    kItemListeTonalites = 7,
    kItemOptionsToutes = 15,
    kItemOptionsPortee = 16,
    // Clef page.
    kItemGenreCle = 18,
    kItemOctaveCle = 20,
    kItemLigneCle = 22,
    // Item 23, the clef's colour, stays out of sight: the clef record has
    // no colour of its own (the byte after its reference pitch is the
    // clef tool's marker), and clefs are drawn in the staff's colour.
    kItemDrapeauCle = 24,
    // Key page.
    kItemNomTonalite = 18,
    kItemMajeur = 19,
    kItemMineur = 20,
    kItemOptionAffichage = 22,
    kItemAnnulation = 23,
    // With i running from 0 to 6, the seventh degree has its name at 54 and its radios at 55 to
    // 57, so the last one is kItemDerniereRadio.
    kItemPremierDegre = 24, // 24 + 5i the name, 25 + 5i .. 27 + 5i flat, natural, sharp
    kItemDerniereRadio = 57,
    kItemNoteBaseGelee = 62,
    kItemGamme = 63,
    kItemListeGammes = 64,
    kItemSauveGamme = 65,
    // Time page.
    kItemDrapeauChiffrage = 17,
    kItemNumerateur = 19,
    kItemDenominateur = 21,
    kItemNumerateurAffiche = 22,
    kItemAjoutNumerateur = 23,
    kItemDenominateurAffiche = 24,
    kItemBandeauTemps = 27,
    kItemAscenseurBandeau = 30,
    kItemAnnonceChiffrage = 28,
    kItemOptionChiffrage = 31,
    kItemMesureC = 32
};

enum {
    kMenuGenreCle = 1050,
    kMenuOctaveCle = 1051,
    kMenuLigneCle = 1052,
    kMenuOptionAffichage = 1055,
    kListeModes = 1005,
    kMenuTonalitesApercu = 1056, // made for the preview's pop-up, never a resource
    kStrTonaliteLibre = 259,
    kStrDenominateurInhabituel = 314,
    kStrToniqueDiscordante = 739
};

// kNumerateurMax and kNbTempsDessines go together with the 128 grouping bits that BitGroupement
// accepts. Raising one of them alone would give beats whose boundary has no bit.
enum {
    kNumerateurMax = 128,
    kDenominateurMax = 64,
    kNbTempsDessines = 128,
    kLargeurTempsMin = 20,
    kMargeBandeau = 6,
    kCouleurPartieMontree = 254,
    kCouleurPartieCachee = 247,
    kHauteurBoutonNom = 16,  // the key's name button along the preview's bottom
    kMargeBoutonNom = 4,
    kNbTonalites = 15,
    kAlterationNaturelle = 2
};

// Key codes of the list's rows: 7 sharps down to none, then 1 to 7 flats.
const int16_t kCodesListe[kNbTonalites] = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14};
// Indexed by degreTonique, 0 for C up to 6 for B. LitNomTonique relies on the same order in its
// own string, so the two must stay in step.
const char kLettres[7] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF}, kNoir = {0, 0, 0};

// The pointers are the caller's records, and a null one means that the caller did not offer that
// part: its page is filtered out or its box hidden. The handlers write straight through them, so
// the undo on Cancel rests on the copies kept by DialogueCleArmureChiffrage.
struct EtatDialogue {
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    PartitionHdl apercu = nullptr;
    int16_t mesure = 0;
    Tonalite *precedente = nullptr;
    Tonalite *tonalite = nullptr;
    Cle *cle = nullptr;
    SignatureMesure *signature = nullptr;
    // One bit per page, see BitPage. The preview's colours depend on it as well as the page's
    // check box.
    uint32_t *optionsPortee = nullptr;
    uint32_t *optionsToutes = nullptr;
    uint8_t *optionChiffrage = nullptr;
    int16_t *menu1054 = nullptr;
    ListHandle listeTonalites = nullptr;
    // The beat strip's scroll bar; the page's items own it.
    ControlHandle ascenseur = nullptr;
    Boolean pagesCleArmure = false;
    // The caller's title, copied: application strings come back in a
    // buffer the next string lookup reuses.
    char titre[256] = "";
    // Mirrors bit 0x80 of *menu1054: read when the dialog opens, changed by the key page's box,
    // and written back when the dialog closes.
    uint8_t annulation = 0;
    // Set by InitPage, and -1 until a page has been set up.
    int16_t page = -1;
    // What the page shows when no record is given: the state at the bar.
    Tonalite tonaliteVue;
    Cle cleVue;
    SignatureMesure signatureVue;
};

// Points at a local variable of DialogueCleArmureChiffrage while the dialog runs and is null
// otherwise. It also acts as the lock that refuses a second dialog.
EtatDialogue *sEtat;

// These three give the display code something to read in all cases. Code that edits must test the
// sEtat pointer itself first, since a write through the fallback would only change the dialog's
// private view.
Tonalite *TonaliteVue(void) { return sEtat->tonalite ? sEtat->tonalite : &sEtat->tonaliteVue; }
Cle *CleVue(void) { return sEtat->cle ? sEtat->cle : &sEtat->cleVue; }
SignatureMesure *SignatureVue(void) { return sEtat->signature ? sEtat->signature : &sEtat->signatureVue; }

uint32_t BitPage(int16_t page) { return 1u << page; }

// Bit k set means that the group is cut between beats k and k + 1, counted from 0. Boundary 17 is
// bit 1 of word 1. An index outside 0 to 127 reads as not cut, so callers may pass one without
// reading past the array.
Boolean BitGroupement(const SignatureMesure *s, int16_t k)
{
    return k >= 0 && k < 128 && (s->groupement[k / 16] >> (k % 16)) & 1;
}

void InverseBitGroupement(SignatureMesure *s, int16_t k)
{
    if (k >= 0 && k < 128)
        s->groupement[k / 16] ^= (uint16_t)(1u << (k % 16));
}

// ---------------------------------------------------------------------------
// The preview: the clef, key and time signature on a staff of the private
// score, drawn into item 6 at a line spacing of a ninth of its height. On
// the key page a button along its bottom names the key and opens a menu
// of the standard keys.

// The key's name as the preview's button shows it: the tonic then "major"
// or "minor" for a standard key, a scale's name with its tonic, and the
// custom-key string for any other key.
void NomCompletTonalite(const Tonalite *t, char *texte, size_t taille)
{
    char nom[32];
    NomTonalite(t, nom, sizeof nom);
    // A key edited by hand can end in the last branch in either way: its signs match no standard
    // key, or it is a scale whose name was cleared when a degree changed. The scale name is held
    // to 63 characters so that the tonic after it still fits the callers' 128 bytes.
    if (t->mode != 2 && GetNumeroTonalite(t) >= 0)
        snprintf(texte, taille, "%s %s", nom, GetIndChaineUTF(kListeModes, t->mode == 0 ? 2 : 1));
    else if (t->mode == 2 && t->nom[0])
        snprintf(texte, taille, "%.63s (%s)", t->nom, nom);
    else
        snprintf(texte, taille, "%s", GetChaineApp(kStrTonaliteLibre));
}

// Drawing, hit testing and the placing of the menu all take the button from here, so they cannot
// drift apart. A preview whose bottom is at 100 gets a button from 80 to 96.
void RectBoutonNom(const Rect *apercu, Rect *bouton)
{
    _SetRect(bouton, (int16_t)(apercu->left + kMargeBoutonNom),
            (int16_t)(apercu->bottom - kMargeBoutonNom - kHauteurBoutonNom), (int16_t)(apercu->right - kMargeBoutonNom),
            (int16_t)(apercu->bottom - kMargeBoutonNom));
}

Boolean AvecBoutonNom(void) { return sEtat && sEtat->page == kPageArmure; }

int16_t RectBoutonNomHaut(const Rect *apercu)
{
    Rect b;
    RectBoutonNom(apercu, &b);
    return b.top;
}

void DessineBoutonNom(const Rect *apercu)
{
    Rect b;
    RectBoutonNom(apercu, &b);
    char texte[128];
    NomCompletTonalite(TonaliteVue(), texte, sizeof texte);
    ThemeButtonDrawInfo etat = {};
    etat.state = kThemeStateActive;
    DrawThemeButton(&b, kThemeBevelButton, &etat, nullptr, nullptr, nullptr, nullptr);
    RGBForeColor(&kNoir);
    TextFont(0);
    TextSize(10);
    TextFace(0);
    const float largeur = TeloUTFStringWidth(texte);
    _MoveTo((int16_t)((b.left + b.right - (int32_t)largeur) / 2), (int16_t)(b.bottom - 4));
    TeloUTFDrawString(texte);
}

// The colour of a part of the preview (a page's record): with the staff's
// options, the part shown on this staff in colour 254 and the other parts
// in 247; without them, the key and time signatures under edit in 254.
void CouleurPartieApercu(int16_t page)
{
    // -1 stands for plain black. Without an options word this is what the clef gets, and also a
    // key that is shown but not under edit.
    int32_t couleur = -1;
    if (sEtat->optionsPortee)
        couleur = (*sEtat->optionsPortee & BitPage(page)) ? kCouleurPartieMontree : kCouleurPartieCachee;
    else if ((page == kPageArmure && sEtat->tonalite) || (page == kPageChiffrage && sEtat->signature))
        couleur = kCouleurPartieMontree;
    if (couleur < 0) {
        RGBForeColor(&kNoir);
        return;
    }
    RGBColor c;
    CvtIndexEnRGB(couleur, &c);
    RGBForeColor(&c);
}

void DessineApercu(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (!sEtat || EmptyRect(&r))
        return;
    RGBForeColor(&kBlanc);
    PaintRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    // The private score may be missing if it could not be made. The white box and its frame are
    // still drawn then, and nothing else.
    PorteeHdl portee = sEtat->apercu && (*sEtat->apercu)->nbPortees > 0 ? (*sEtat->apercu)->portees[0] : nullptr;
    // Once this succeeds, the clip, the resolution and the staff's metrics are changed until
    // TermineApercuPortee runs, so no return may be added between the two calls.
    if (!portee || !PrepareApercuPortee(dialogue, item, sEtat->apercu, portee, &r, 1.0f))
        return;
    // The staff stands in the middle of what the name button leaves.
    const float il = (*portee)->interligneFenetre;
    // PrepareApercuPortee has centred the staff in the whole item, and this replaces that
    // position. With the item from 0 to 100 the button starts at 80, so the middle is 40; at a
    // line space of 10 the bottom line falls at 60 and the top one at 20.
    if (AvecBoutonNom()) {
        const int32_t milieu = (r.top + RectBoutonNomHaut(&r)) / 2;
        (*portee)->bornes.top = (int16_t)(milieu + (int32_t)(2.0f * il + 0.5f) - (*portee)->ligneBaseFenetre);
    }
    const int32_t bas = (*portee)->bornes.top + (*portee)->ligneBaseFenetre;
    for (int16_t l = 0; l < 5; l++) {
        const int16_t y = (int16_t)(bas - (int32_t)((float)l * il + 0.5f));
        _MoveTo((int16_t)(r.left + 8), y);
        _LineTo((int16_t)(r.right - 9), y);
    }
    // The clef and the key come from two calls of the same routine, with the last two arguments
    // swapped, so that each can have its own colour. The second call starts from the x returned by
    // the first, so their order matters.
    const Tonalite *avant = sEtat->precedente;
    // The clef glyph's ink reaches past its advance: the key keeps a line
    // space clear of it, so that its first accidental does not touch it.
    CouleurPartieApercu(kPageCle);
    int32_t x = DessineChangementCleArmure(portee, avant, TonaliteVue(), CleVue(), (int16_t)(r.left + 12),
                                           GetUniteAlterationsPortee(portee), 1, 0);
    CouleurPartieApercu(kPageArmure);
    x = DessineChangementCleArmure(portee, avant, TonaliteVue(), CleVue(), (int16_t)(x + (int32_t)(il + 0.5f)),
                                   GetUniteAlterationsPortee(portee), 0, 1);
    CouleurPartieApercu(kPageChiffrage);
    // Here the pointer itself is tested, not the fallback: a time signature that is not under edit
    // is left out of the preview.
    if (sEtat->signature)
        DessineChiffrage(portee, (int16_t)x, (int16_t)(bas - 2.0f * il), 0, SignatureVue());
    RGBForeColor(&kNoir);
    TermineApercuPortee(sEtat->apercu);
    // The button waits until the clip and the resolution are back, because its text and frame
    // belong to the dialog and not to the scaled staff.
    if (AvecBoutonNom())
        DessineBoutonNom(&r);
}

// The private score's staff takes the records as they stand now.
void MetAJourApercu(DialogPtr dialogue)
{
    if (!sEtat || !sEtat->apercu)
        return;
    // Nothing is copied into the private score: DessineApercu reads the records when it draws.
    // Callers must therefore change the record first and call this afterwards.
    RedessineItem(dialogue, kItemApercu);
}

// ---------------------------------------------------------------------------
// Pop-up buttons: the menu drops from the button with the current entry
// checked; the chosen entry, 0 for none.

int16_t PopupItem(DialogPtr dialogue, int16_t item, int16_t idMenu, int16_t courant)
{
    MenuHandle menu = _GetMenu(idMenu);
    if (!menu)
        return 0;
    // The whole menu is gone over, not just the current entry, so that a check mark left from an
    // earlier use is cleared.
    const int16_t n = CountMItems(menu);
    for (int16_t k = 1; k <= n; k++)
        CheckItem(menu, k, k == courant);
    // PopUpMenuSelect needs the menu in the menu list; -1 puts it among the pop-up and
    // hierarchical menus instead of on the bar. It is taken out again straight after the choice.
    _InsertMenu(menu, -1);
    Rect r;
    GetRectItem(dialogue, item, &r);
    Point coin = {r.top, r.left};
    // LocalToGlobal converts from the current port, which need not be the dialog's. The port is
    // switched for this one call and then put back.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    LocalToGlobal(&coin);
    _SetPort(avant);
    const int32_t choix = PopUpMenuSelect(menu, coin.v, coin.h, (int16_t)(courant > 0 ? courant : 1));
    _DeleteMenu(idMenu);
    const int16_t entree = (int16_t)(choix & 0xFFFF);
    // The high word of the result is the menu's number and the low word the entry. A high word of
    // 0 means that the menu was closed without a choice.
    if ((choix >> 16) == 0 || entree < 1 || entree > n)
        return 0;
    return entree;
}

void TitrePopup(DialogPtr dialogue, int16_t item, int16_t idMenu, int16_t entree)
{
    MenuHandle menu = _GetMenu(idMenu);
    // Starts empty so that a missing menu or an entry out of range blanks the button rather than
    // leaving the previous title on it.
    char texte[kTailleTexteItem] = "";
    if (menu && entree >= 1 && entree <= CountMItems(menu))
        GetItem(menu, entree, texte);
    SetTexteItem(dialogue, item, texte);
}

// ---------------------------------------------------------------------------
// Clef page.

int16_t EntreeGenre(const Cle *c) { return (int16_t)(c->genre >= 1 && c->genre <= 3 ? c->genre : 1); }
// The byte is signed and runs against the menu: entry 3 is 0, entry 1 is +2 and entry 5 is -2. A
// stored 0xFF reads as -1 and gives entry 4, and ItemCle turns it back with 3 - 4 = -1.
// EntreeLigne works the same way on reserve[0].
int16_t EntreeOctave(const Cle *c) { return (int16_t)(3 - (int8_t)c->reserve[1]); }
int16_t EntreeLigne(const Cle *c) { return (int16_t)(3 - (int8_t)c->reserve[0]); }

void AfficheCle(DialogPtr d)
{
    const Cle *c = CleVue();
    TitrePopup(d, kItemGenreCle, kMenuGenreCle, EntreeGenre(c));
    TitrePopup(d, kItemOctaveCle, kMenuOctaveCle, EntreeOctave(c));
    TitrePopup(d, kItemLigneCle, kMenuLigneCle, EntreeLigne(c));
    SetValeurItem(d, kItemDrapeauCle, c->cachee != 0);
}

void ItemCle(DialogPtr d, int16_t item)
{
    Cle *c = sEtat->cle;
    if (!c)
        return;
    // Stays 0 when a menu is closed without a choice, and the test below the switch then leaves
    // the record and the display alone. The flag has no menu, so its branch sets 1 to get past
    // that test.
    int16_t e = 0;
    switch (item) {
    case kItemGenreCle:
        if ((e = PopupItem(d, item, kMenuGenreCle, EntreeGenre(c))) > 0)
            c->genre = (uint32_t)e;
        break;
    case kItemOctaveCle:
        if ((e = PopupItem(d, item, kMenuOctaveCle, EntreeOctave(c))) > 0)
            c->reserve[1] = (uint8_t)(int8_t)(3 - e);
        break;
    case kItemLigneCle:
        if ((e = PopupItem(d, item, kMenuLigneCle, EntreeLigne(c))) > 0)
            c->reserve[0] = (uint8_t)(int8_t)(3 - e);
        break;
    case kItemDrapeauCle:
        c->cachee = c->cachee ? 0 : 1;
        e = 1;
        break;
    default:
        return;
    }
    if (e <= 0)
        return;
    // The reference pitch is derived from the other fields, so it has to follow each change, and
    // before the preview is drawn from the record.
    c->hauteurReference = CalculeHauteurReferenceCle(c);
    AfficheCle(d);
    MetAJourApercu(d);
}

// ---------------------------------------------------------------------------
// Key page.

// The scale list follows the key while it is a scale (mode 2) and shows
// no selection otherwise.
void SuitListeGammes(const Tonalite *t)
{
    if (t->mode == 2)
        SelectionneGammeListe(t);
    else
        DeselectionneListeGammes();
}

void AfficheTonalite(DialogPtr d)
{
    const Tonalite *t = TonaliteVue();
    char nom[32];
    NomTonalite(t, nom, sizeof nom);
    SetTexteItem(d, kItemNomTonalite, nom);
    SetValeurItem(d, kItemMajeur, t->mode == 1);
    SetValeurItem(d, kItemMineur, t->mode == 0);
    SetValeurItem(d, kItemGamme, t->mode == 2);
    for (int16_t i = 0; i < 7; i++) {
        const uint8_t a = t->alterations[i];
        // The block of five items that belongs to degree i; for i = 2 it starts at 34 and the
        // radios are 35, 36 and 37.
        const int16_t base = (int16_t)(kItemPremierDegre + 5 * i);
        SetValeurItem(d, (int16_t)(base + 1), a == 3);
        // The middle radio takes each code that is neither sharp nor flat, so that exactly one of
        // the three is on whatever the record holds.
        SetValeurItem(d, (int16_t)(base + 2), a != 1 && a != 3);
        SetValeurItem(d, (int16_t)(base + 3), a == 1);
    }
    // The record counts the display option from 0 and the menu its entries from 1.
    TitrePopup(d, kItemOptionAffichage, kMenuOptionAffichage, (int16_t)(t->optionAffichage + 1));
    const int16_t numero = GetNumeroTonalite(t);
    if (sEtat->listeTonalites) {
        DeselectToutesLignes(sEtat->listeTonalites);
        // A key that matches no standard one has a negative number, and the list is then left
        // without a selected row.
        if (numero >= 0)
            SelectLigne(sEtat->listeTonalites, EntreeListeTonalite(numero));
    }
}

void DessineListeTonalites(DialogPtr dialogue, int16_t)
{
    if (sEtat && sEtat->listeTonalites)
        DessineListe(dialogue, sEtat->listeTonalites);
}

void RemplitListeTonalites(DialogPtr d)
{
    ListHandle l = CreeListeItem(d, kItemListeTonalites, DessineListeTonalites, nullptr, nullptr, nullptr, 0);
    sEtat->listeTonalites = l;
    if (!l)
        return;
    (*l)->selFlags = lOnlyOne;
    // The rows are named after the major keys even when the key under edit is minor. A row stands
    // for a number of signs, and ItemArmure combines its code with the current mode.
    for (int16_t e = 0; e < kNbTonalites; e++) {
        const int16_t code = kCodesListe[e];
        Tonalite majeur;
        memset(&majeur, 0, sizeof majeur);
        InitTonalite(code, 1, &majeur);
        char nom[32], texte[64];
        NomTonalite(&majeur, nom, sizeof nom);
        // Codes 8 to 14 hold flats as code - 7, so code 9 is labelled "(2b)" and code 3 "(3#)".
        if (code == 0)
            snprintf(texte, sizeof texte, "%s (0)", nom);
        else
            snprintf(texte, sizeof texte, "%s (%d%s)", nom, code <= 7 ? code : code - 7, code <= 7 ? "#" : "b");
        AjouteCelluleFin(l, texte);
    }
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, l);
}

// The key with code `code` in the page's mode, keeping the display option.
void PrendTonaliteStandard(int16_t code, int32_t mode)
{
    // The caller must have checked that there is a key under edit. Clearing the whole record drops
    // the name and custom values that a scale may have left. A mode of 2 comes out as major, so
    // picking a standard key also leaves the scale mode.
    Tonalite *t = sEtat->tonalite;
    const int32_t option = t->optionAffichage;
    memset(t, 0, sizeof *t);
    InitTonalite(code, mode == 0 ? 0 : 1, t);
    t->optionAffichage = option;
}

// A tonic's spelling with every natural form (0, 2 and others) as 2.
uint8_t SigneTonique(uint8_t a) { return a == 1 || a == 3 || a == 4 || a == 5 ? a : (uint8_t)kAlterationNaturelle; }

// The standard key of the mode whose degrees are the key's, taking its
// tonic; false when none matches.
Boolean ChercheTonaliteDegres(Tonalite *t)
{
    // Only the tonic is taken over, as the degrees are already equal. A scale (mode 2) is compared
    // with the major keys.
    for (int16_t code = 0; code < kNbTonalites; code++) {
        Tonalite s;
        memset(&s, 0, sizeof s);
        InitTonalite(code, t->mode == 0 ? 0 : 1, &s);
        // The seven degrees are compared byte for byte, so here a natural written 0 and one
        // written 2 do count as different, unlike in SigneTonique.
        if (memcmp(s.alterations, t->alterations, 7) == 0) {
            t->degreTonique = s.degreTonique;
            t->alterationTonique = s.alterationTonique;
            return true;
        }
    }
    return false;
}

// The menu of the name button: the 15 keys in major, then in minor, the
// current one checked. False when nothing was chosen.
Boolean PopupTonalites(DialogPtr d, const Tonalite *t, int16_t *code, int32_t *mode)
{
    MenuHandle menu = NewMenu(kMenuTonalitesApercu, "");
    if (!menu)
        return false;
    // A scale gets -1 so that no entry is checked, even if its signs happen to be those of a
    // standard key. The menu then opens on its first entry.
    const int16_t numero = t->mode == 2 ? (int16_t)-1 : GetNumeroTonalite(t);
    int16_t coche = 1;
    for (int16_t m = 0; m < 2; m++)
        for (int16_t e = 0; e < kNbTonalites; e++) {
            Tonalite s;
            memset(&s, 0, sizeof s);
            InitTonalite(kCodesListe[e], m == 0 ? 1 : 0, &s);
            char texte[128];
            NomCompletTonalite(&s, texte, sizeof texte);
            AppendMenuItemUTF(menu, texte);
            // Entries 1 to 15 are the major keys and 16 to 30 the minor ones. Two flats is row 9
            // of kCodesListe, so it is entry 10 in major and 25 in minor; on the way back (25 - 1)
            // % 15 = 9 finds the same row.
            const int16_t item = (int16_t)(m * kNbTonalites + e + 1);
            if (numero == kCodesListe[e] && (t->mode == 0) == (m == 1)) {
                CheckItem(menu, item, true);
                coche = item;
            }
        }
    _InsertMenu(menu, -1);
    Rect r, b;
    GetRectItem(d, kItemApercu, &r);
    RectBoutonNom(&r, &b);
    Point coin = {b.top, b.left};
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&coin);
    _SetPort(avant);
    const int32_t choix = PopUpMenuSelect(menu, coin.v, coin.h, coche);
    // The menu leaves the menu list before it is disposed of, so that the list does not keep a
    // dead handle. Unlike the menus of PopupItem, this one was made here and is freed here.
    _DeleteMenu(kMenuTonalitesApercu);
    DisposeMenu(menu);
    const int16_t item = (int16_t)(choix & 0xFFFF);
    if ((choix >> 16) == 0 || item < 1 || item > 2 * kNbTonalites)
        return false;
    *code = kCodesListe[(item - 1) % kNbTonalites];
    *mode = item <= kNbTonalites ? 1 : 0;
    return true;
}

// A branch that ends normally has changed the key and relies on the refresh at the bottom. A
// branch that returns either changed nothing in the key or has already done its own refresh. A new
// branch has to follow one of these two patterns.
void ItemArmure(DialogPtr d, int16_t item, Point souris)
{
    Tonalite *t = sEtat->tonalite;
    if (!t)
        return;
    // A change of a degree leaves the scale list as its own branch set it.
    const Boolean degre = item >= kItemPremierDegre + 1 && item <= kItemDerniereRadio;
    if (item == kItemApercu) {
        Rect r, b;
        GetRectItem(d, kItemApercu, &r);
        RectBoutonNom(&r, &b);
        int16_t code = 0;
        int32_t mode = 1;
        if (!_PtInRect(souris, &b) || !PopupTonalites(d, t, &code, &mode))
            return;
        PrendTonaliteStandard(code, mode);
    } else if (item == kItemListeTonalites && sEtat->listeTonalites) {
        ClicListe(sEtat->listeTonalites, item, false, souris);
        // The click may end without a selected row, for example below the last one. The key is
        // then kept, and the refresh below selects its row again.
        const int16_t ligne = GetLigneSelectionnee(sEtat->listeTonalites);
        if (ligne >= 0 && ligne < kNbTonalites)
            PrendTonaliteStandard(CodeEntreeListeTonalite(ligne), t->mode);
    } else if (item == kItemNomTonalite) {
        char texte[kTailleTexteItem];
        GetTexteItem(d, item, texte);
        uint8_t degre = 0, alteration = 0;
        // Text that does not begin with a note letter, or that names the current tonic, leaves
        // everything as it is. The field is not rewritten either, so an unfinished entry is not
        // replaced under the user's hands.
        if (!LitNomTonique(texte, &degre, &alteration) ||
            (degre == t->degreTonique && alteration == t->alterationTonique))
            return;
        if (t->mode == 2) {
            // A scale moves to the tonic typed, step by step.
            Tonalite deplacee;
            // The result goes to a second record because the transposition reads the scale it
            // starts from, and assigning it afterwards keeps source and target apart.
            TransposeGammeMicrotonale(t, degre, alteration, &deplacee);
            *t = deplacee;
            AfficheTonalite(d);
            SuitListeGammes(t);
            MetAJourApercu(d);
            return;
        }
        // The standard key, in either mode, whose tonic is the one typed.
        for (int32_t mode : {t->mode == 0 ? 0 : 1, t->mode == 0 ? 1 : 0})
            for (int16_t code = 0; code < kNbTonalites; code++) {
                // The present mode is searched first, then the other. From C major, typing G#
                // finds no major key among the fifteen and ends on G sharp minor, with its five
                // sharps.
                Tonalite s;
                memset(&s, 0, sizeof s);
                InitTonalite(code, mode, &s);
                if (s.degreTonique == degre && s.alterationTonique == alteration) {
                    s.optionAffichage = t->optionAffichage;
                    // An identical key skips the redisplay, and the search stops at the first
                    // match in both cases. When neither mode has the tonic, the return after the
                    // loops leaves the key unchanged.
                    if (!CompareTonalites(&s, t)) {
                        *t = s;
                        AfficheTonalite(d);
                        MetAJourApercu(d);
                    }
                    return;
                }
            }
        return;
    } else if (item == kItemMajeur || item == kItemMineur || item == kItemGamme) {
        const int32_t mode = item == kItemMajeur ? 1 : item == kItemMineur ? 0 : 2;
        const int16_t numero = GetNumeroTonalite(t);
        if (mode == 2) {
            // Becoming a scale changes the mode alone: the degrees and the tonic stay, and give a
            // starting point for editing.
            t->mode = 2;
        } else if (numero >= 0) {
            // A standard key keeps its signs and moves its tonic: C major turned to minor becomes
            // A minor, not C minor.
            PrendTonaliteStandard(numero, mode);
        } else if (t->mode != mode) {
            // Leaving a scale: the standard key of the new mode on the same
            // tonic, or no signs when the tonic has none.
            const uint8_t degre = t->degreTonique, alteration = t->alterationTonique;
            const int32_t option = t->optionAffichage;
            // The signs and the name are cleared before the search because it may find nothing.
            // The key then keeps its tonic with no signs, as for a G sharp scale turned to major.
            memset(t->alterations, 0, sizeof t->alterations);
            memset(t->perso, 0, sizeof t->perso);
            t->nom[0] = 0;
            t->mode = mode;
            for (int16_t code = 0; code < kNbTonalites; code++) {
                Tonalite s;
                memset(&s, 0, sizeof s);
                InitTonalite(code, mode, &s);
                // Both accidentals go through SigneTonique, as a natural may be stored as 0 in one
                // record and as 2 in the other.
                if (s.degreTonique == degre && SigneTonique(s.alterationTonique) == SigneTonique(alteration)) {
                    *t = s;
                    t->optionAffichage = option;
                    break;
                }
            }
        }
    } else if (item >= kItemPremierDegre + 1 && item <= kItemDerniereRadio) {
        // Item 42 is 18 past the first degree, so i = 3 and k = 3: the sharp of F.
        const int16_t i = (int16_t)((item - kItemPremierDegre) / 5);
        const int16_t k = (int16_t)((item - kItemPremierDegre) % 5);
        // k = 0 is the degree's name and k = 4 is no radio, so neither changes anything.
        if (k < 1 || k > 3)
            return;
        // The radios run flat, natural, sharp, while the codes are 3, 0 and 1. The degree's custom
        // value and the scale's name are then dropped, as they described the key before this
        // change.
        t->alterations[i] = k == 1 ? 3 : k == 2 ? 0 : 1;
        memset(&t->perso[i], 0, sizeof t->perso[i]);
        t->nom[0] = 0;
        // With the base note free, the tonic follows the signs: sharpening F in C major gives the
        // degrees of G major, and the tonic moves to G. With it frozen the tonic stays where it
        // is, and only a scale's row in the list is looked up again.
        if (!Prefs.NoteBaseArmatureGelee)
            ChercheTonaliteDegres(t);
        else if (t->mode == 2)
            SelectionneGammeListe(t);
        if (t->mode != 2)
            DeselectionneListeGammes();
    } else if (item == kItemOptionAffichage) {
        const int16_t e = PopupItem(d, item, kMenuOptionAffichage, (int16_t)(t->optionAffichage + 1));
        if (e > 0)
            t->optionAffichage = e - 1;
    } else if (item == kItemListeGammes) {
        // The click works on a copy, so that one which leaves no scale selected does not touch the
        // key.
        Tonalite choisie = *t;
        ClicListeGammes(item, souris, &choisie);
        if (GetGammeSelectionnee() < 0)
            return;
        // The display option belongs to the key signature and not to the scale, so it survives the
        // assignment. This branch refreshes by itself and returns, since the list already shows
        // the row just clicked.
        const int32_t option = t->optionAffichage;
        *t = choisie;
        t->mode = 2;
        t->optionAffichage = option;
        AfficheTonalite(d);
        MetAJourApercu(d);
        return;
    } else if (item == kItemSauveGamme) {
        // A tonic spelled differently from its own degree is saved only if the user confirms it.
        if (OrthographeToniqueDiscordante(t) && !AlerteQuestionStr(kStrToniqueDiscordante))
            return;
        if (SauveGammeMicrotonale(t)) {
            // The list is rebuilt so that the new scale appears in it, and the selection has to be
            // set again afterwards.
            RemplitListeGammes(d, kItemListeGammes);
            SuitListeGammes(t);
        }
        return;
    } else if (item == kItemNoteBaseGelee) {
        // The preference changes at once because the degree radios consult it. It is written to
        // disk on OK, and put back to its earlier value on Cancel.
        Prefs.NoteBaseArmatureGelee = Prefs.NoteBaseArmatureGelee ? 0 : 1;
        SetValeurItem(d, item, Prefs.NoteBaseArmatureGelee);
        return;
    } else if (item == kItemAnnulation) {
        InverseCaseItem(d, item);
        sEtat->annulation = (uint8_t)GetValeurItem(d, item);
        return;
    } else {
        return;
    }
    AfficheTonalite(d);
    // After a degree radio the scale list is left alone, since that branch has already selected or
    // cleared its row.
    if (!degre)
        SuitListeGammes(t);
    MetAJourApercu(d);
}

// ---------------------------------------------------------------------------
// Time page.

int16_t LargeurTemps(const Rect *r, int16_t nb)
{
    // Keeps the division below valid for a record without beats.
    if (nb < 1)
        nb = 1;
    // A strip 412 pixels wide gives 4 beats 100 pixels each. With 32 beats the share would be 12,
    // so the minimum of 20 applies and the strip becomes wider than its item and scrolls.
    int16_t w = (int16_t)((r->right - r->left - 2 * kMargeBandeau) / nb);
    return w < kLargeurTempsMin ? (int16_t)kLargeurTempsMin : w;
}

int16_t NbTempsBandeau(const SignatureMesure *s)
{
    return s->numerateur > kNbTempsDessines ? (int16_t)kNbTempsDessines : s->numerateur;
}

// How far the strip is scrolled, in pixels: the scroll bar's value out of
// its maximum, over what the beats take beyond the strip (and a beat).
int16_t DecalageBandeau(const Rect *r)
{
    ControlHandle c = sEtat ? sEtat->ascenseur : nullptr;
    // A maximum of 0 means that all the beats fit, and it also avoids dividing by zero below. The
    // same holds when the page has no scroll bar.
    const int32_t max = c ? GetControl32BitMaximum(c) : 0;
    if (max <= 0)
        return 0;
    const int16_t nb = NbTempsBandeau(SignatureVue());
    const int32_t total = (int32_t)nb * LargeurTemps(r, nb) + 2 * kMargeBandeau;
    // In a 412 pixel strip, 32 beats take 652 pixels, so the excess is 652 - 412 + 20 = 260. The
    // bar's maximum is 31: its value 31 scrolls by 260 pixels and its value 10 by 83. The 64-bit
    // product in the next line keeps the multiplication from overflowing.
    const int32_t depasse = total - (r->right - r->left) + kLargeurTempsMin;
    return depasse > 0 ? (int16_t)((int64_t)GetControl32BitValue(c) * depasse / max) : (int16_t)0;
}

// The scroll bar's range follows the number of beats: one step a beat
// when they do not fit, none when they do.
void MetAJourAscenseurBandeau(DialogPtr d)
{
    ControlHandle c = sEtat->ascenseur;
    if (!c)
        return;
    Rect r;
    GetRectItem(d, kItemBandeauTemps, &r);
    const int16_t nb = NbTempsBandeau(SignatureVue());
    const int32_t total = (int32_t)nb * LargeurTemps(&r, nb) + 2 * kMargeBandeau;
    const int32_t max = total > r.right - r.left ? nb - 1 : 0;
    // The value is lowered before the maximum, so that the control does not hold a value beyond
    // its range when the number of beats drops.
    if (GetControl32BitValue(c) > max)
        SetControl32BitValue(c, max);
    SetControl32BitMaximum(c, max);
}

// The music-font note of a beat value in ticks, the number of its flags,
// and 0 for a value without a note of its own.
uint8_t GlypheTemps(int32_t valeur, int16_t *crochets)
{
    // The values are 161280 divided by the denominator: 4 gives 40320 and no flag, 8 gives 20160
    // and one flag, 64 gives 2520 and four. A denominator of 3 gives 53760, which is not in the
    // table, so the strip shows a question mark.
    static const struct {
        int32_t valeur;
        uint8_t glyphe;
        int16_t crochets;
    } kNotes[] = {{2520, 0xC6, 4},  {5040, 0x72, 3},  {10080, 0x78, 2}, {20160, 0x65, 1},
                  {40320, 0x71, 0}, {80640, 0x68, 0}, {161280, 0x77, 0}};
    for (const auto &n : kNotes)
        if (n.valeur == valeur) {
            *crochets = n.crochets;
            return n.glyphe;
        }
    *crochets = 0;
    return 0;
}

enum {
    kGlypheNoireSeule = 0x71, // head and stem: the note a beam joins
    kTailleNoteTemps = 56,    // music size of the strip's notes, at 72 dpi
    kBaseNoteTemps = 46,      // the heads' baseline below the strip's top
    // The stems and beams start 46 - 30 = 16 pixels below the strip's top, and the numbers stand
    // at 60, clear of the noteheads.
    kHampeNoteTemps = 30,     // the notes' stems reach this far above it
    kLigneNumeroTemps = 60
};

// The beats as music-font notes numbered under them: a beat joined to a
// neighbour shows its head and stem with the beams between them, a beat
// alone its flagged note; under each boundary a mark, filled where the
// group is cut.
void DessineBandeau(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (!sEtat || EmptyRect(&r))
        return;
    RGBForeColor(&kBlanc);
    PaintRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    const SignatureMesure *s = SignatureVue();
    int16_t nb = s->numerateur;
    if (nb < 1)
        return;
    const int16_t w = LargeurTemps(&r, nb);
    // The scroll is taken off the left edge once, and the notes, the numbers and the marks are all
    // placed from here. FrontiereBandeauTemps adds the same offset back to the mouse position.
    const int16_t gauche = (int16_t)(r.left - DecalageBandeau(&r));
    const int32_t valeur = s->denominateur > 0 ? 161280 / s->denominateur : 0;
    int16_t crochets = 0;
    // The remainder is tested first, because a rounded quotient could otherwise pass for the value
    // of another denominator.
    const uint8_t glyphe = 161280 % (s->denominateur > 0 ? s->denominateur : 1) == 0 ? GlypheTemps(valeur, &crochets) : 0;
    // The clip is copied into a region of our own, so it can be put back and must be disposed of
    // at the end. Clipping one pixel inside the frame keeps scrolled beats from drawing over it.
    RgnHandle ancienClip = NewRgn();
    GetClip(ancienClip);
    Rect clip = r;
    InsetRect(&clip, 1, 1);
    ClipRect(&clip);
    // At 72 dpi a font size equals its size in pixels, and the strip's fixed measures count on
    // that. The earlier resolution is restored after the loop.
    const int16_t ancienne = GetResolution();
    SetResolution(72);
    const int16_t base = (int16_t)(r.top + kBaseNoteTemps);
    const int16_t haut = (int16_t)(base - kHampeNoteTemps);
    FixePoliceMusique(kTailleNoteTemps);
    const int16_t largeurTete = LargeurSymboleMusique(kGlypheNoireSeule);
    for (int16_t k = 0; k < nb; k++) {
        const int16_t x = (int16_t)(gauche + kMargeBandeau + k * w + w / 2 - largeurTete / 2);
        // A clear bit joins two beats, so a beat looks at the boundary on each side: k - 1 for the
        // one before and k for the one after. The first and last beats have no neighbour on their
        // outer side.
        const Boolean avant = k > 0 && !BitGroupement(s, (int16_t)(k - 1));
        const Boolean apres = k + 1 < nb && !BitGroupement(s, k);
        // Set again for each beat, because the number written under the previous one switched the
        // port to the text font.
        FixePoliceMusique(kTailleNoteTemps);
        if (glyphe) {
            _MoveTo(x, base);
            DessineSymboleMusique(crochets > 0 && (avant || apres) ? (uint8_t)kGlypheNoireSeule : glyphe);
        } else {
            TextFont(20);
            TextSize(14);
            _MoveTo(x, base);
            TeloDrawText("?", 0, 1, false);
        }
        // The beams to the next beat of the group, from stem to stem.
        if (apres && glyphe) {
            // The stem stands at the head's right edge, and the next beat's lies exactly one beat
            // width further on. Each beat draws its own stretch, and the stretches meet to form
            // one beam.
            const int16_t xs = (int16_t)(x + largeurTete - 1), xf = (int16_t)(xs + w);
            if (crochets > 0) {
                // Beams are 3 pixels thick and 4 apart, one for each flag. Beats without flags are
                // joined by a single thin line. The pen goes back to 1 by 1, as the marks' frames
                // are drawn with it too.
                PenSize(1, 3);
                for (int16_t b = 0; b < crochets; b++) {
                    _MoveTo(xs, (int16_t)(haut + 4 * b));
                    _LineTo(xf, (int16_t)(haut + 4 * b));
                }
                PenSize(1, 1);
            } else {
                _MoveTo(xs, haut);
                _LineTo(xf, haut);
            }
        }
        TextFont(0);
        TextSize(9);
        TextFace(0);
        char numero[8];
        snprintf(numero, sizeof numero, "%d", k + 1);
        const int16_t lw = (int16_t)TeloUTFStringWidth(numero);
        _MoveTo((int16_t)(gauche + kMargeBandeau + k * w + (w - lw) / 2), (int16_t)(r.top + kLigneNumeroTemps));
        TeloDrawText(numero, 0, (int32_t)strlen(numero), false);
        if (k + 1 < nb) {
            // The boundary's mark: filled where the group is cut.
            const int16_t xm = (int16_t)(gauche + kMargeBandeau + (k + 1) * w);
            // The mark is 3 pixels wide and centred on the boundary. A click is attributed to the
            // nearest boundary, so it need not hit the mark itself.
            Rect marque = {(int16_t)(r.bottom - 12), (int16_t)(xm - 1), (int16_t)(r.bottom - 3), (int16_t)(xm + 2)};
            if (BitGroupement(s, k))
                PaintRect(&marque);
            else
                _FrameRect(&marque);
        }
    }
    SetResolution(ancienne);
    SetClip(ancienClip);
    DisposeRgn(ancienClip);
}

void AfficheSignature(DialogPtr d)
{
    const SignatureMesure *s = SignatureVue();
    SetNombreItem(d, kItemNumerateur, s->numerateur);
    SetNombreItem(d, kItemDenominateur, s->denominateur);
    SetNombreItem(d, kItemNumerateurAffiche, s->numerateurAffiche);
    // No added number shows as an empty field rather than as 0.
    if (s->ajoutNumerateur)
        SetNombreItem(d, kItemAjoutNumerateur, s->ajoutNumerateur);
    else
        SetTexteItem(d, kItemAjoutNumerateur, "");
    SetNombreItem(d, kItemDenominateurAffiche, s->denominateurAffiche);
    SetValeurItem(d, kItemDrapeauChiffrage, s->affichage[0] != 0);
    SetValeurItem(d, kItemAnnonceChiffrage, s->affichage[1] != 0);
    SetValeurItem(d, kItemMesureC, s->signatureC != 0);
    MontreItem(d, kItemMesureC, EstMesureCommuneSimple(s));
    if (sEtat->optionChiffrage)
        SetValeurItem(d, kItemOptionChiffrage, *sEtat->optionChiffrage != 0);
}

int16_t NombreBorne(DialogPtr d, int16_t item, int16_t min, int16_t max)
{
    int32_t v = GetNombreItem(d, item);
    return (int16_t)(v < min ? min : v > max ? max : v);
}

// After each hit of the page: the numerator, the denominator, the numbers
// shown, then the common-time box.
void LitSignature(DialogPtr d)
{
    SignatureMesure *s = sEtat->signature;
    // Taken before the record changes, so that the end of the function can tell a signature that
    // has just become plain 4/4 from one that already was.
    const Boolean communeAvant = EstMesureCommuneSimple(s);
    // The fields keep what is typed; the record takes the number within
    // its bounds.
    const int16_t n = BorneNumerateur(GetNombreItem(d, kItemNumerateur));
    // A new numerator resets the number shown, the added number and the grouping. The two fields
    // must be rewritten here, because they are read back further down and their old contents would
    // otherwise overwrite the new values.
    if (n != s->numerateur) {
        s->numerateur = n;
        s->numerateurAffiche = n;
        s->ajoutNumerateur = 0;
        SetNombreItem(d, kItemNumerateurAffiche, n);
        SetTexteItem(d, kItemAjoutNumerateur, "");
        CalculeGroupementTemps(n, s->groupement);
        MetAJourAscenseurBandeau(d);
        RedessineItem(d, kItemBandeauTemps);
    }
    const int16_t lu = GetNombreItem(d, kItemDenominateur);
    // The typed number is compared before it is bounded. An unusual denominator that was accepted
    // is then equal to the record at the next hit, and the question is not asked again.
    if (lu != s->denominateur) {
        int16_t den = BorneDenominateur(lu);
        // The bounding comes first: 100 becomes 64 and passes without a question, while 5 asks.
        // Refusing puts 4 in the field and in the record.
        if (!EstDenominateurUsuel(den) && !AlerteQuestionStr(kStrDenominateurInhabituel)) {
            den = 4;
            SetNombreItem(d, kItemDenominateur, den);
        }
        if (den != s->denominateur) {
            s->denominateur = den;
            s->denominateurAffiche = den;
            SetNombreItem(d, kItemDenominateurAffiche, den);
            RedessineItem(d, kItemBandeauTemps);
        }
    }
    // These three are display numbers and may differ from the real signature. They are read on
    // each hit, whether or not the signature itself changed.
    s->numerateurAffiche = NombreBorne(d, kItemNumerateurAffiche, 0, 255);
    s->ajoutNumerateur = NombreBorne(d, kItemAjoutNumerateur, 0, 255);
    s->denominateurAffiche = NombreBorne(d, kItemDenominateurAffiche, 0, 255);
    const Boolean commune = EstMesureCommuneSimple(s);
    MontreItem(d, kItemMesureC, commune);
    // The common-time sign goes on by itself only at the moment the signature becomes plain 4/4.
    // If it stays 4/4, a box that the user switched off remains off; as soon as it is anything
    // else, the sign is cleared.
    if (!commune) {
        s->signatureC = 0;
    } else if (!communeAvant) {
        s->signatureC = 1;
        SetValeurItem(d, kItemMesureC, 1);
    }
    MetAJourApercu(d);
}

void ItemChiffrage(DialogPtr d, int16_t item, Point souris)
{
    SignatureMesure *s = sEtat->signature;
    if (!s)
        return;
    switch (item) {
    case kItemDrapeauChiffrage:
        InverseCaseItem(d, item);
        s->affichage[0] = (uint8_t)GetValeurItem(d, item);
        break;
    case kItemAnnonceChiffrage:
        InverseCaseItem(d, item);
        s->affichage[1] = (uint8_t)GetValeurItem(d, item);
        break;
    case kItemMesureC:
        InverseCaseItem(d, item);
        s->signatureC = (uint8_t)GetValeurItem(d, item);
        break;
    case kItemOptionChiffrage:
        InverseCaseItem(d, item);
        if (sEtat->optionChiffrage)
            *sEtat->optionChiffrage = (uint8_t)GetValeurItem(d, item);
        break;
    case kItemBandeauTemps: {
        Rect r;
        GetRectItem(d, item, &r);
        const int16_t nb = NbTempsBandeau(s);
        const int16_t k = FrontiereBandeauTemps(souris.h, r.left, LargeurTemps(&r, nb), DecalageBandeau(&r), nb);
        if (k >= 0) {
            // This can affect more than the strip: common time requires the first three boundaries
            // to be cut, so joining two beats in 4/4 makes LitSignature hide the common-time box
            // and clear the sign.
            InverseBitGroupement(s, k);
            RedessineItem(d, item);
        }
        break;
    }
    case kItemAscenseurBandeau:
        // The strip is redrawn once the tracking is over, at the scroll position the bar was left
        // on.
        SuitControleAction(d, item, souris);
        RedessineItem(d, kItemBandeauTemps);
        break;
    default:
        break;
    }
    // Runs after each item, including the number fields, which have no case of their own: this is
    // how typed digits reach the record.
    LitSignature(d);
}

// ---------------------------------------------------------------------------
// The runner's callbacks.

Boolean FiltrePage(ContexteDialogue *, int16_t entree)
{
    // The context is not used, and DialogueCleArmureChiffrage passes null for it while counting
    // pages. What matters is that sEtat is set before the first call. The clef and key pages need
    // both a record and a staff that carries keys.
    switch (entree) {
    case kPageCle:
        return sEtat->cle && sEtat->pagesCleArmure;
    case kPageArmure:
        return sEtat->tonalite && sEtat->pagesCleArmure;
    case kPageChiffrage:
        return sEtat->signature != nullptr;
    default:
        return false;
    }
}

void AfficheOptions(DialogPtr d, int16_t page)
{
    MontreItem(d, kItemOptionsToutes, sEtat->optionsToutes != nullptr);
    MontreItem(d, kItemOptionsPortee, sEtat->optionsPortee != nullptr);
    if (sEtat->optionsToutes)
        SetValeurItem(d, kItemOptionsToutes, (*sEtat->optionsToutes & BitPage(page)) != 0);
    if (sEtat->optionsPortee)
        SetValeurItem(d, kItemOptionsPortee, (*sEtat->optionsPortee & BitPage(page)) != 0);
}

void InitPage(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte->dialogue;
    // The caller's title replaces the dialog's own; each page's set-up
    // sets it again, so it must not be appended to.
    if (sEtat->titre[0])
        CarboniseSetDialogTitle(d, sEtat->titre);
    // Set before anything is displayed, because the preview decides from it whether to leave room
    // for the name button.
    sEtat->page = page;
    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineApercu);
    AfficheOptions(d, page);
    switch (page) {
    case kPageCle:
        AfficheCle(d);
        break;
    case kPageArmure:
        // Both lists must be filled before AfficheTonalite and SuitListeGammes, which select rows
        // in them.
        RemplitListeTonalites(d);
        RemplitListeGammes(d, kItemListeGammes);
        SetValeurItem(d, kItemNoteBaseGelee, Prefs.NoteBaseArmatureGelee);
        SetValeurItem(d, kItemAnnulation, sEtat->annulation);
        AfficheTonalite(d);
        SuitListeGammes(TonaliteVue());
        break;
    case kPageChiffrage:
        DefAfficheItem(d, kItemBandeauTemps, (ControlUserItemProcPtr)DessineBandeau);
        // Made with an empty range; the next call gives it one from the number of beats.
        sEtat->ascenseur = CreeControleStandard(d, kItemAscenseurBandeau, 0, 0, 0);
        MetAJourAscenseurBandeau(d);
        // Showing the time page switches the option on, whatever the caller passed in. Cancel
        // restores the caller's value.
        if (sEtat->optionChiffrage)
            *sEtat->optionChiffrage = 1;
        MontreItem(d, kItemOptionChiffrage, sEtat->optionChiffrage != nullptr);
        AfficheSignature(d);
        SelectTexteItem(d, kItemNumerateur);
        break;
    default:
        break;
    }
}

Boolean LitPage(ContexteDialogue *contexte, int16_t page, Boolean accepte)
{
    DialogPtr d = contexte->dialogue;
    // A last reading of the fields, so that a number typed just before leaving the page is not
    // lost.
    if (page == kPageChiffrage && accepte && sEtat->signature)
        LitSignature(d);
    // The scroll bar goes with the page's items.
    if (page == kPageChiffrage)
        sEtat->ascenseur = nullptr;
    if (page == kPageArmure) {
        // The question comes before the lists are freed: a refusal returns false, and the page
        // must still be whole for the user to go on with it.
        if (accepte && sEtat->tonalite && OrthographeToniqueDiscordante(sEtat->tonalite) &&
            !AlerteQuestionStr(kStrToniqueDiscordante))
            return false;
        if (sEtat->listeTonalites)
            DisposeListe(&sEtat->listeTonalites);
        DisposeListeGammes();
    }
    return true;
}

void ItemPage(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris)
{
    DialogPtr d = contexte->dialogue;
    // The two option boxes have the same numbers and meaning on each page, so they are handled
    // before the page's own items. A click flips the bit of the current page alone.
    if (item == kItemOptionsToutes || item == kItemOptionsPortee) {
        uint32_t *mot = item == kItemOptionsToutes ? sEtat->optionsToutes : sEtat->optionsPortee;
        if (mot) {
            *mot ^= BitPage(page);
            SetValeurItem(d, item, (*mot & BitPage(page)) != 0);
            // The preview colours its parts from the staff's options, so it has to be redrawn
            // although no record changed.
            MetAJourApercu(d);
        }
        return;
    }
    switch (page) {
    case kPageCle:
        ItemCle(d, item);
        break;
    case kPageArmure:
        ItemArmure(d, item, souris);
        break;
    case kPageChiffrage:
        ItemChiffrage(d, item, souris);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Tablature positions copied along a group.

int32_t sVarianteCopieTablature = 0;

} // namespace

// The family is kept until the next call and starts at 0. It has to be set before a run of
// CopiePositionTablature, which skips staves of another family.
void FixeVarianteCopieTablature(int32_t famille) { sVarianteCopieTablature = famille; }

// Returns true when the string and fret were copied. In each of the other cases the target is left
// as it was.
Boolean CopiePositionTablature(PorteeHdl portee, int32_t i, const EltPortee *element)
{
    if (!portee || !element || !(*portee)->partition)
        return false;
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    if (!tablature || (*tablature)->famille != sVarianteCopieTablature)
        return false;
    if (!(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return false;
    EltPortee *cible = &((EltPortee *)*(*portee)->elements)[i];
    // A string and fret stand for a pitch, so copying them to a note of another pitch would make
    // the tablature disagree with the note.
    if (cible->hauteur != element->hauteur)
        return false;
    SetCordeCaseElement(cible, GetCordeElement(element), GetCaseElement(element));
    return true;
}

namespace {

// Preview staff kinds by preference when the caller names no staff; 0
// never chosen.
const int16_t kRangTypes[10] = {4, 0, 1, 0, 0, 0, 0, 3, 2, 3};

PorteeHdl ChoisitPortee(PartitionHdl partition)
{
    PorteeHdl choisie = nullptr;
    int16_t meilleur = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        const int32_t type = (int32_t)(*p)->type;
        // Kinds outside the ten ranks are skipped, which also keeps the table lookup in range.
        if (type < 0 || type >= 10)
            continue;
        // The strict comparison makes the first staff win among equals, and keeps rank 0 from
        // being chosen, as the best rank starts at 0. With nothing but such staves the result is
        // null and the dialog does not open.
        if (kRangTypes[type] > meilleur) {
            meilleur = kRangTypes[type];
            choisie = p;
        }
    }
    return choisie;
}

} // namespace

// ---------------------------------------------------------------------------
// A staff drawn into a dialog item.

namespace {
// What PrepareApercuPortee changes and TermineApercuPortee puts back. There is a single set of it,
// so previews cannot be nested: a second preparation is refused while active is true.
struct VueApercu {
    Boolean active = false;
    int16_t resolution = 72;
    RgnHandle clip = nullptr;
    PorteeHdl portee = nullptr;
};
VueApercu sVue;
} // namespace

Boolean PrepareApercuPortee(DialogPtr dialogue, int16_t item, PartitionHdl partition, PorteeHdl portee, Rect *rect,
                            float echelle)
{
    // After a false result TermineApercuPortee is not needed, as nothing has been changed yet. The
    // item's rectangle may have been filled in all the same.
    if (!dialogue || !portee || sVue.active)
        return false;
    (void)partition;
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (rect)
        *rect = r;
    if (EmptyRect(&r))
        return false;
    // Written as a negation so that a NaN also falls back to 1.
    if (!(echelle > 0.0f))
        echelle = 1.0f;
    sVue.resolution = GetResolution();
    const int32_t taille = (*portee)->taillePortee > 0 ? (*portee)->taillePortee : 72;
    // The resolution that gives the staff its line space (resolution x size
    // / 864 pixels).
    int32_t resolution = (int32_t)((float)((r.bottom - r.top) / 9) * echelle * 864.0f / (float)taille);
    // For an item 90 pixels high, the line space wanted is 90 / 9 = 10. With a staff size of 72
    // and a scale of 1 this gives 10 x 864 / 72 = 120 dpi. The limits keep extreme items and sizes
    // within what the 16-bit resolution can hold.
    resolution = resolution < 8 ? 8 : resolution > 2000 ? 2000 : resolution;
    SetResolution((int16_t)resolution);
    // Has to follow SetResolution, as the staff's pixel measures come from the current resolution.
    // They are written into the staff itself, and so must be computed again afterwards.
    CalculeMetriquesEcranPortee(portee);
    const float il = (*portee)->interligneFenetre;
    // The middle line stands at the item's centre, so the bottom line is two line spaces below it.
    const int32_t bas = (r.top + r.bottom) / 2 + (int32_t)(2.0f * il + 0.5f);
    (*portee)->bornes.top = (int16_t)(bas - (*portee)->ligneBaseFenetre);
    sVue.clip = NewRgn();
    GetClip(sVue.clip);
    Rect clip = r;
    InsetRect(&clip, 1, 1);
    ClipRect(&clip);
    sVue.portee = portee;
    sVue.active = true;
    return true;
}

void TermineApercuPortee(PartitionHdl partition)
{
    (void)partition;
    if (!sVue.active)
        return;
    SetClip(sVue.clip);
    DisposeRgn(sVue.clip);
    sVue.clip = nullptr;
    // The resolution comes back before the metrics are recomputed; in the other order the staff
    // would keep its preview measures.
    SetResolution(sVue.resolution);
    // The staff's metrics go back to the resolution it is shown at.
    if (sVue.portee)
        CalculeMetriquesEcranPortee(sVue.portee);
    sVue.portee = nullptr;
    sVue.active = false;
}

// ---------------------------------------------------------------------------
// Rules.

int16_t BorneNumerateur(int32_t n) { return (int16_t)(n < 1 ? 1 : n > kNumerateurMax ? kNumerateurMax : n); }

int16_t BorneDenominateur(int32_t n) { return (int16_t)(n < 1 ? 1 : n > kDenominateurMax ? kDenominateurMax : n); }

Boolean EstDenominateurUsuel(int16_t d)
{
    // 3, 6 and 12 count as usual, although GlypheTemps has no note for them. Values such as 5 or 7
    // make LitSignature ask.
    for (int16_t v : {1, 2, 3, 4, 6, 8, 12, 16, 32, 64})
        if (d == v)
            return true;
    return false;
}

// Each code other than sharp and flat becomes 0, so a natural stored as 0 and one stored as 2
// compare as equal.
static int16_t AccidentSimple(uint8_t code) { return code == 1 || code == 3 ? code : 0; }

Boolean OrthographeToniqueDiscordante(const Tonalite *t)
{
    // A missing key or a tonic out of range is not reported as a mismatch, and the test protects
    // the lookup below. A true mismatch is a B flat tonic while degree 6, B, carries no flat.
    if (!t || t->degreTonique > 6)
        return false;
    return AccidentSimple(t->alterations[t->degreTonique]) != AccidentSimple(t->alterationTonique);
}

// The inverse of kCodesListe: codes 0 to 7 run backwards, so no signs is row 7 and seven sharps
// row 0, while codes 8 to 14 are their own row. A change in the table's order must be made here as
// well.
int16_t EntreeListeTonalite(int16_t code)
{
    if (code >= 0 && code <= 7)
        return (int16_t)(7 - code);
    if (code >= 8 && code <= 14)
        return code;
    return -1;
}

int16_t CodeEntreeListeTonalite(int16_t entree)
{
    return entree >= 0 && entree < kNbTonalites ? kCodesListe[entree] : (int16_t)-1;
}

int16_t FrontiereBandeauTemps(int16_t h, int16_t gauche, int16_t largeur, int16_t decalage, int16_t nbTemps)
{
    if (largeur <= 0)
        return -1;
    // Taking off half a beat makes each boundary own the halves on both sides of it. With the left
    // edge at 0, beats of 20 and no scroll, the first boundary is at 26: 26 - 6 - 10 = 10, and 10
    // / 20 gives 0. A click at 46 gives 30 / 20 = 1.
    const int32_t d = h - gauche - kMargeBandeau + decalage - largeur / 2;
    // The first half of the first beat has no boundary to its left. It is caught here because the
    // division would round a small negative value to 0.
    if (d <= 0)
        return -1;
    const int32_t k = d / largeur;
    // Four beats have three boundaries, 0 to 2, so the far half of the last beat gives -1.
    return k < nbTemps - 1 ? (int16_t)k : (int16_t)-1;
}

Boolean EstMesureCommuneSimple(const SignatureMesure *s)
{
    // The low three grouping bits are the boundaries inside a bar of four beats, and all three
    // must be cut. The numbers shown must also be 4 and 4, with nothing added.
    return s && s->numerateur == 4 && s->denominateur == 4 && s->denominateurAffiche == 4 &&
           s->numerateurAffiche == 4 && s->ajoutNumerateur == 0 && (s->groupement[0] & 7) == 7;
}

void NomTonalite(const Tonalite *t, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    // A null key or a tonic out of range is named C. Accidental codes other than 1 and 3 add no
    // sign, so they read like a natural.
    const char lettre = t && t->degreTonique < 7 ? kLettres[t->degreTonique] : 'C';
    const char *signe = "";
    if (t && t->alterationTonique == 1)
        signe = "#";
    else if (t && t->alterationTonique == 3)
        signe = "b";
    snprintf(texte, taille, "%c%s", lettre, signe);
}

Boolean LitNomTonique(const char *texte, uint8_t *degre, uint8_t *alteration)
{
    if (!texte)
        return false;
    while (*texte == ' ')
        texte++;
    // The cast matters because toupper is undefined for negative characters, which accented
    // letters can be.
    const char *p = strchr("CDEFGAB", toupper((unsigned char)*texte));
    // strchr also finds the terminating zero, so an empty text would pass for a note without the
    // test on *texte. The outputs are written after this point, and so stay untouched on failure.
    if (!*texte || !p)
        return false;
    *degre = (uint8_t)(p - "CDEFGAB");
    *alteration = kAlterationNaturelle;
    // The first letter is taken as the note in either case, so "b" is B and "bb" is B flat.
    // Whatever follows the accidental is ignored.
    if (texte[1] == '#')
        *alteration = 1;
    else if (texte[1] == 'b' || texte[1] == 'B')
        *alteration = 3;
    return true;
}

// ---------------------------------------------------------------------------
// The dialog.

Boolean DialogueCleArmureChiffrage(int16_t placement, PartitionHdl partition, PorteeHdl portee, int16_t mesure,
                                   const char *titre, Tonalite *precedente, Tonalite *tonalite, Cle *cle,
                                   int16_t *menu1053, SignatureMesure *signature, uint32_t *optionsPortee,
                                   uint32_t *optionsToutes, uint8_t *optionChiffrage, int16_t *menu1054,
                                   int16_t *cadre)
{
    (void)menu1053;
    (void)cadre;
    // Besides an empty score, this refuses to open while another of these dialogs is running,
    // since the callbacks share a single state.
    if (!partition || (*partition)->nbPortees <= 0 || sEtat)
        return false;
    if (!portee)
        portee = ChoisitPortee(partition);
    if (!portee)
        return false;

    // Lives on this function's stack, so sEtat must be cleared before the function returns.
    EtatDialogue etat;
    etat.partition = partition;
    etat.portee = portee;
    etat.mesure = mesure < 0 ? (int16_t)0 : mesure;
    etat.precedente = precedente;
    etat.tonalite = tonalite;
    etat.cle = cle;
    etat.signature = signature;
    etat.optionsPortee = optionsPortee;
    etat.optionsToutes = optionsToutes;
    etat.optionChiffrage = optionChiffrage;
    etat.menu1054 = menu1054;
    snprintf(etat.titre, sizeof etat.titre, "%s", titre ? titre : "");
    etat.annulation = menu1054 && (*menu1054 & 0x80) ? 1 : 0;
    etat.pagesCleArmure = IsPorteeAvecTonalite(portee);
    // The state at the bar, read for all three parts. It is what the dialog shows for those the
    // caller gave no record for.
    GetTonalitePortee(portee, etat.mesure, &etat.tonaliteVue);
    GetClePortee(portee, etat.mesure, &etat.cleVue);
    GetSignatureMesure(partition, etat.mesure, &etat.signatureVue);

    // What Cancel puts back.
    Tonalite tonaliteAvant;
    Cle cleAvant;
    SignatureMesure signatureAvant;
    if (tonalite)
        tonaliteAvant = *tonalite;
    if (cle)
        cleAvant = *cle;
    if (signature)
        signatureAvant = *signature;
    const uint32_t portAvant = optionsPortee ? *optionsPortee : 0, toutesAvant = optionsToutes ? *optionsToutes : 0;
    const uint8_t optionAvant = optionChiffrage ? *optionChiffrage : 0;
    // Saved with the caller's records because the key page changes the global preference directly.
    const uint8_t geleeAvant = Prefs.NoteBaseArmatureGelee;

    // A failure here is not fatal: the dialog opens with an empty preview.
    etat.apercu = NouvellePartition(nullptr);
    if (etat.apercu) {
        const TypePortee type = (*portee)->type == kPorteeGregorienne ? kPorteeGregorienne : kPorteeStandard;
        if (!CreePortee(etat.apercu, type, 1, 1)) {
            DisposePartition(etat.apercu);
            etat.apercu = nullptr;
        }
    }
    // The filter and the page callbacks read sEtat, so it is set before the pages are counted
    // below.
    sEtat = &etat;
    // The later tests override the earlier ones: the clef page opens first if it is available,
    // then the key page, then the time page.
    int16_t page = signature ? (int16_t)kPageChiffrage : (int16_t)kPageCle;
    if (tonalite && etat.pagesCleArmure)
        page = kPageArmure;
    if (cle && etat.pagesCleArmure)
        page = kPageCle;
    // Pages are counted among those the filter keeps.
    int16_t courante = 0;
    // Filtered pages have no tab, so the index handed to the dialog skips them. With a key record
    // but no clef record, a clef page ahead of the key page is not counted.
    for (int16_t p = 0; p < page; p++)
        if (FiltrePage(nullptr, p))
            courante++;
    const Boolean ok = OuvreDialogueOnglets(kDialogueCleArmure, kTongCleArmure, placement, &courante, InitPage,
                                            LitPage, ItemPage, nullptr, FiltrePage, nullptr, nullptr, true, nullptr);
    if (etat.listeTonalites)
        DisposeListe(&etat.listeTonalites);
    DisposeListeGammes();
    // Only bit 0x80 is replaced; the other bits of the caller's value are kept.
    if (menu1054)
        *menu1054 = (int16_t)(etat.annulation ? (*menu1054 | 0x80) : (*menu1054 & ~0x80));
    if (etat.apercu)
        DisposePartition(etat.apercu);
    // From here on a new dialog may open, and the drawing routines that test sEtat do nothing.
    sEtat = nullptr;

    if (ok) {
        // OK marks the document as changed whether or not a value differs. The preferences, in
        // contrast, are saved only if the frozen base note really changed.
        SDoc *doc = DocumentPane((*partition)->document);
        if (doc)
            MarqueDocumentModifie(doc, 0);
        if (Prefs.NoteBaseArmatureGelee != geleeAvant)
            SauvePreferences();
    } else {
        if (tonalite)
            *tonalite = tonaliteAvant;
        if (cle)
            *cle = cleAvant;
        if (signature)
            *signature = signatureAvant;
        if (optionsPortee)
            *optionsPortee = portAvant;
        if (optionsToutes)
            *optionsToutes = toutesAvant;
        if (optionChiffrage)
            *optionChiffrage = optionAvant;
        Prefs.NoteBaseArmatureGelee = geleeAvant;
    }
    return ok;
}

Boolean DialogueArmureSignature(int16_t code, PartitionHdl partition, Tonalite *tonalite, int16_t *styleMesure,
                                SignatureMesure *signature, const char *titre, Cle *cle)
{
    (void)code;
    // No staff is passed, so ChoisitPortee picks the one to preview, and bar 0 supplies the state
    // to show. The option words and boxes are null, which hides their items.
    return DialogueCleArmureChiffrage(3, partition, nullptr, 0, titre, nullptr, tonalite, cle, styleMesure,
                                      signature, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void AppliqueArmureSignature(PartitionHdl partition, const Tonalite *tonalite, const SignatureMesure *signature,
                             Boolean garde)
{
    (void)garde;
    if (!partition)
        return;
    if (tonalite) {
        // Used when no staff carries a key. Otherwise the style comes from the first staff that
        // does, as it stands at bar 0, and is applied to the whole score.
        uint32_t style = kStyleCle | kStyleTonalite | kStyleSignature;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            if (IsPorteeAvecTonalite((*partition)->portees[i])) {
                style = GetStyleMesurePortee((*partition)->portees[i], 0);
                break;
            }
        SetTonalitePartition(partition, tonalite, style);
    }
    if (signature) {
        SignatureMesure avant;
        GetSignatureMesure(partition, 0, &avant);
        // An unchanged signature is not set again, which spares the score a needless update.
        if (memcmp(&avant, signature, sizeof avant) != 0) {
            RecSignature r;
            memset(&r, 0, sizeof r);
            r.bloc = *signature;
            SetSignaturePartitionRec(partition, &r);
        }
    }
}
