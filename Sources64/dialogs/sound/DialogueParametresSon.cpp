// Knobs sit in items 5 to 9, checkboxes in 10 to 14 and pop-ups in 15 to
// 19, in the order of the caller's pairs; the dialog is laid out from the
// number of each. The dialog's values live here until OK copies them out.
#include "DialogueParametresSon.h"

#include "BREPOBJ.h"
#include "BrePotard.h"
#include "BreRapports.h"
#include "BreAudition.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "TeloTypes.h"
#include "BreMenuDurees.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Menus.h"
#include "BreMarquesElement.h"
#include "Dialogs.h"
#include "BrePaletteJoue.h"
#include "QuickDraw.h"
#include "SINSTRUM.h"
#include "Windows.h"
#include "WindowTracking.h"

#include <cstdarg>
#include <cstring>

// Runs a modal dialog that lets the user tune up to fifteen values held in the caller's memory.
// DialogueParametresSon sorts the caller's pairs by code into an EtatParametres, which keeps a
// working copy beside each target; Installe fills the items from the copies and Dispose lays them
// out. Pop-up choices go straight into the copies, while knobs and checkboxes hold their state in
// the dialog until LitValeurs collects it, so LitValeurs must run before any write to the targets.
// A trial writes the copies out, plays, and puts the earlier values back; OK writes them to stay.
enum {
    kDialogueParametres = 1085,
    kListeTitres = 1189, // the dialog's own list: 1003 names the note marks
    kAlertePreselections = 220,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemPreselections = 3,
    kItemEssai = 4,
    kPremierPotard = 5,
    kPremiereCase = 10,
    kPremierMenu = 15,
    kDernierItem = 19,
    kHauteurLigne = 22,
    kPasLigne = 24,
    kMargeBas = 78,
    // The first slider's title stands this far below the dialog's top,
    // clear of the window's frame.
    kMargeHautPotards = 6,
    kNoteEssai = 48,
    kDureeEssai = 322560
};

// The kind indexes controles, nb and kPremiersItems alike, so this order must match the order of
// that table.
enum { kPotard, kCase, kMenu, kNbGenres };

// `valeur` is the working copy of what `cible` points at. For a pop-up it counts from 0, one less
// than the menu item's number.
struct ControleParametre {
    int16_t code;
    int16_t *cible;
    int16_t valeur;
};

// Only the first nb[genre] entries of each row are filled, and an entry's index is also its offset
// from the kind's first item.
struct EtatParametres {
    ControleParametre controles[kNbGenres][kNbControlesParametres];
    int16_t nb[kNbGenres];
};

static const int16_t kPremiersItems[kNbGenres] = {kPremierPotard, kPremiereCase, kPremierMenu};

// The second checkbox, j = 1, is item 10 + 1 = 11.
static int16_t ItemDe(int genre, int16_t j) { return (int16_t)(kPremiersItems[genre] + j); }

// Puts an item's top left corner at (h, v), dragging its control along.
static void PlaceItem(DialogPtr d, int16_t item, int16_t h, int16_t v)
{
    Rect r;
    GetRectItem(d, item, &r);
    // The classic Dialog Manager hides an item by shifting it 16384 pixels to the right. A left
    // edge this large therefore means a hidden item, and moving it to (h, v) would bring it back
    // into view.
    if (r.left >= 16000)
        return;
    DecaleItem(d, item, (int16_t)(h - r.left), (int16_t)(v - r.top));
}

// Stacks the knobs, then the checkboxes, then the pop-ups, and sizes the window to fit. With two
// knobs 40 high, one checkbox and one pop-up, `contenu` is 2 * 40 + 2 * 22 = 124: the checkbox
// goes to 96, the pop-up to 120, Try to 146, OK and Cancel to 174, and the window is 202 high.
static void Dispose(DialogPtr d, const EtatParametres *e)
{
    Rect potard;
    // Item 5 gives the row height for every knob, and is measured before the loop below, which
    // hides it when there are no knobs.
    GetRectItem(d, kPremierPotard, &potard);
    const int16_t h = (int16_t)(potard.bottom - potard.top);
    for (int genre = 0; genre < kNbGenres; genre++)
        for (int16_t j = e->nb[genre]; j < kNbControlesParametres; j++)
            MontreItem(d, ItemDe(genre, j), 0);
    const int16_t k = e->nb[kPotard], c = e->nb[kCase], p = e->nb[kMenu];
    const int16_t contenu = (int16_t)(k * h + (c + p) * kHauteurLigne);
    const int16_t largeur = (int16_t)(d->port.portRect.right - d->port.portRect.left);
    SizeWindow((WindowPtr)d, largeur, (int16_t)(contenu + kMargeBas), true);
    for (int16_t j = 0; j < k; j++) {
        Rect r;
        GetRectItem(d, ItemDe(kPotard, j), &r);
        // A knob keeps its own left edge and moves only vertically, unlike the checkboxes and
        // pop-ups, which are aligned at 16.
        PlaceItem(d, ItemDe(kPotard, j), r.left, (int16_t)(kMargeHautPotards + j * h));
    }
    for (int16_t i = 0; i < c; i++)
        PlaceItem(d, ItemDe(kCase, i), 16, (int16_t)(k * h + kPasLigne * i + 16));
    for (int16_t j = 0; j < p; j++)
        PlaceItem(d, ItemDe(kMenu, j), 16, (int16_t)(k * h + kPasLigne * (c + j) + 16));
    PlaceItem(d, kItemAnnuler, (int16_t)(largeur / 2 - 110), (int16_t)(contenu + 50));
    PlaceItem(d, kItemOK, (int16_t)(largeur / 2 + 20), (int16_t)(contenu + 50));
    PlaceItem(d, kItemEssai, (int16_t)(largeur / 2 - 45), (int16_t)(contenu + 22));
    PlaceItem(d, kItemPreselections, 8, (int16_t)(contenu + 50));
}

static void AfficheMenu(DialogPtr d, int16_t item, const ControleParametre *m)
{
    MenuHandle menu = _GetMenu((int16_t)(m->code - kCodeMenuParametre));
    char texte[256] = "";
    // Values count from 0 and menu items from 1, so value 0 shows the first item. Without a menu
    // the item's text becomes empty.
    if (menu)
        CarboniseGetMenuItemTextUTF(menu, (int16_t)(m->valeur + 1), texte);
    SetTexteItem(d, item, texte);
}

static void Installe(DialogPtr d, EtatParametres *e)
{
    for (int16_t j = 0; j < e->nb[kPotard]; j++) {
        ControleParametre &p = e->controles[kPotard][j];
        SetNombreItem(d, ItemDe(kPotard, j), p.code);
        InstallePotardItem(d, ItemDe(kPotard, j), p.valeur);
    }
    for (int16_t j = 0; j < e->nb[kCase]; j++) {
        ControleParametre &p = e->controles[kCase][j];
        // The label comes from the code: 1003 shows application string 3.
        SetTexteItem(d, ItemDe(kCase, j), GetChaineApp((int16_t)(p.code - kCodeCaseParametre)));
        SetValeurItem(d, ItemDe(kCase, j), p.valeur != 0);
    }
    for (int16_t j = 0; j < e->nb[kMenu]; j++)
        AfficheMenu(d, ItemDe(kMenu, j), &e->controles[kMenu][j]);
}

// The values shown in the dialog; a knob whose control could not be made
// keeps the caller's value.
static void LitValeurs(DialogPtr d, EtatParametres *e)
{
    for (int16_t j = 0; j < e->nb[kPotard]; j++) {
        ControlHandle c = nullptr;
        if (GetDialogItemAsControl(d, ItemDe(kPotard, j), &c) == 0 && c)
            e->controles[kPotard][j].valeur = GetShortPotard(d, ItemDe(kPotard, j));
    }
    for (int16_t j = 0; j < e->nb[kCase]; j++) {
        const int32_t v = GetValeurItem(d, ItemDe(kCase, j));
        // A negative reading leaves the working copy as it was. Anything else becomes 0 or 1,
        // which fits the single byte EcritCible stores.
        if (v >= 0)
            e->controles[kCase][j].valeur = (int16_t)(v != 0);
    }
}

// Checkbox values are the byte at the pointer.
static void EcritCible(const ControleParametre &p, int genre)
{
    // Storing 16 bits here would also overwrite the byte that follows the checkbox's own in the
    // caller's record.
    if (genre == kCase)
        *(uint8_t *)p.cible = (uint8_t)p.valeur;
    else
        *p.cible = p.valeur;
}

// A checkbox's byte comes back whole, from 0 to 255, and not reduced to 0 or 1, so that a trial
// can restore exactly what it found.
static int16_t LitCible(const ControleParametre &p, int genre)
{
    return genre == kCase ? *(const uint8_t *)p.cible : *p.cible;
}

// Answers of alert 220: 2 reload, 3 forget this kind's setting and
// reload, 4 forget every kind's and reload.
static void Preselections(DialogPtr d, EtatParametres *e, int16_t genreMarque, EltPortee *element,
                          AttributsElement *contexte)
{
    const int16_t reponse = RapportAlerte(kAlertePreselections);
    if (reponse == 3)
        OublieReglageMarque(genreMarque);
    else if (reponse == 4)
        OublieReglagesMarques();
    // Answer 2 gets here without forgetting anything. Any answer outside 2 to 4 leaves both the
    // targets and the dialog alone.
    if (reponse < 2 || reponse > 4)
        return;
    RechargeParametresMarque(genreMarque, element, contexte);
    // The knobs and checkboxes take their values from the targets again, because OK would
    // otherwise write the earlier ones over what was reloaded.
    for (int16_t j = 0; j < e->nb[kPotard]; j++) {
        e->controles[kPotard][j].valeur = LitCible(e->controles[kPotard][j], kPotard);
        SetValeurControle(d, ItemDe(kPotard, j), e->controles[kPotard][j].valeur);
    }
    for (int16_t j = 0; j < e->nb[kCase]; j++) {
        e->controles[kCase][j].valeur = LitCible(e->controles[kCase][j], kCase);
        SetValeurItem(d, ItemDe(kCase, j), e->controles[kCase][j].valeur != 0);
    }
}

static void Essaie(DialogPtr d, EtatParametres *e, PartitionHdl partition, Instrument *instrument, PorteeHdl portee,
                   ProcJeuParametres jeu, int16_t genreMarque, EltPortee *element, AttributsElement *contexte)
{
    // Knobs and checkboxes may have moved since the last reading, so they are collected before
    // anything is written out.
    LitValeurs(d, e);
    int16_t gardees[kNbGenres][kNbControlesParametres];
    for (int genre = 0; genre < kNbGenres; genre++)
        for (int16_t j = 0; j < e->nb[genre]; j++) {
            // The target's present value is kept before the working copy replaces it.
            gardees[genre][j] = LitCible(e->controles[genre][j], genre);
            EcritCible(e->controles[genre][j], genre);
        }
    // A score takes precedence over an instrument when the caller gives both. With a score, `jeu`
    // does the playing if there is one; otherwise the staff's selection plays, provided there is a
    // staff.
    if (partition) {
        AppliqueParametresMarque(portee, genreMarque, element);
        if (jeu)
            jeu(partition, portee);
        else if (portee)
            JoueNotesSelection(portee, -1, element, contexte);
    } else if (instrument) {
        JoueNoteAudition(instrument, kNoteEssai, kDureeEssai, true);
        instrument->vibratoPropre = 1;
        instrument->tremoloPropre = 1;
    }
    for (int genre = 0; genre < kNbGenres; genre++)
        for (int16_t j = 0; j < e->nb[genre]; j++) {
            // The kept value is written through a copy of the record, so the user's edits stay in
            // `e` and remain on trial after the target is restored.
            ControleParametre p = e->controles[genre][j];
            p.valeur = gardees[genre][j];
            EcritCible(p, genre);
        }
    // The staff plays the kept values again.
    if (partition)
        AppliqueParametresMarque(portee, genreMarque, element);
}

// Returns true on OK, and false on Cancel or when the dialog cannot open. The pointers passed must
// stay valid until the return, since they are read and written throughout. Try is offered when
// there is a score or an instrument.
Boolean DialogueParametresSon(PartitionHdl partition, Instrument *instrument, PorteeHdl portee,
                              ProcJeuParametres jeu, int16_t genreMarque, EltPortee *element, AttributsElement *contexte,
                              int16_t titre, ...)
{
    EtatParametres e;
    memset(&e, 0, sizeof e);
    va_list ap;
    va_start(ap, titre);
    // The bound stops the reading after fifteen pairs even if no negative code turns up, and
    // skipped pairs count towards it.
    for (int paires = 0; paires < kNbGenres * kNbControlesParametres; paires++) {
        const int code = va_arg(ap, int);
        if (code < 0)
            break;
        int16_t *cible = va_arg(ap, int16_t *);
        // Both limits belong to the kind below them: 1000 is a knob, 1001 and 2000 are checkboxes,
        // 2001 is a pop-up.
        const int genre = code > kCodeMenuParametre ? kMenu : code > kCodeCaseParametre ? kCase : kPotard;
        // A pair with a null pointer, a zero code or a kind already full is dropped. Both its
        // arguments have been consumed by now, so the next pair is still read in step.
        if (!cible || code == 0 || e.nb[genre] >= kNbControlesParametres)
            continue;
        ControleParametre &p = e.controles[genre][e.nb[genre]++];
        p.code = (int16_t)code;
        p.cible = cible;
        p.valeur = LitCible(p, genre);
    }
    va_end(ap);

    ContexteDialogue ctx;
    DialogPtr d = OuvreDialogue(kDialogueParametres, 3, false, false, true, &ctx);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    // `titre` counts from 0 and the list's strings from 1.
    SetTitreDialogue(d, GetIndChaineUTF(kListeTitres, (int16_t)(titre + 1)));
    Installe(d, &e);
    Dispose(d, &e);
    const Boolean essai = partition || instrument;
    MontreItem(d, kItemEssai, essai);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        // The transport state is looked at again before each wait, so Try is enabled only when
        // that state is 0.
        if (essai)
            ActiveItem(d, kItemEssai, GetEtatTransport() == 0 ? 1 : 0);
        BoucleDialogueModale(&ctx, &item, &souris, &evenement);
        if (item >= kPremierMenu && item < kPremierMenu + e.nb[kMenu]) {
            ControleParametre &m = e.controles[kMenu][item - kPremierMenu];
            const int16_t choix = PopupMenuRessource((int16_t)(m.code - kCodeMenuParametre), (int16_t)(m.valeur + 1));
            // A choice of 0 or less leaves the value and the shown text unchanged.
            if (choix > 0) {
                m.valeur = (int16_t)(choix - 1);
                AfficheMenu(d, item, &m);
            }
        } else if (item >= kPremiereCase && item < kPremiereCase + e.nb[kCase]) {
            // Only the control changes here; the working copy follows at the next LitValeurs.
            InverseCaseItem(d, item);
        } else if (item == kItemEssai && essai) {
            Essaie(d, &e, partition, instrument, portee, jeu, genreMarque, element, contexte);
        } else if (item == kItemPreselections) {
            Preselections(d, &e, genreMarque, element, contexte);
        }
    }
    if (item == kItemOK) {
        // The controls have to be read while the dialog still exists, so this comes before
        // FermeDialogue.
        LitValeurs(d, &e);
        for (int genre = 0; genre < kNbGenres; genre++)
            for (int16_t j = 0; j < e.nb[genre]; j++)
                EcritCible(e.controles[genre][j], genre);
    }
    FermeDialogue(&ctx);
    return item == kItemOK;
}
