// The transfer progress window's state and its refresh step. Texts come
// from the help strings of the language kit; sizes and durations are
// formatted by the shell's formatters.
#include "BreTransfert.h"

#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreFormat.h"
#include "BreItems.h"
#include "BreChaines.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "Events.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Keeps the state of the current transfer in the static sT and shows it in a dialog.
// MetSousTitreTransfert makes the transfer active and sets the tick after which the window may
// open; MetTexteTransfert and TesteAnnulationTransfert then poll through Rafraichit, which opens
// or refills the window and returns the cancel request. MetAJourTransfert stores the count and
// redraws an open window, but never opens one. While ActiveTransfert holds the state (tenu),
// announcing or starting a transfer keeps the counters, and FinTransfert leaves the window open.
enum { kTailleTexte = 256, kMaxPointsInterrogation = 8 };

struct EtatTransfert {
    ContexteDialogue contexte;
    DialogPtr dialogue;
    char titre[kTailleTexte];
    // False means titre holds no caption, so a window opening now shows an empty one and the next
    // caption is stored without being compared.
    Boolean aTitre;
    char sousTitre[kTailleTexte];
    Boolean actif;
    Boolean tenu;
    uint32_t debut;
    uint32_t faits;
    uint32_t total;
    uint32_t prochainRafraichissement;
    uint32_t dernierAffichage; // tick of the last fill of items 4 to 7
    int16_t pointsInterrogation;
    Boolean annule;
    Boolean sansFenetre; // the window could not be opened: not tried again for this transfer
};

// Static, so it starts zeroed: no transfer active, no window open, nothing held.
EtatTransfert sT;
HorlogeTransfert sHorloge = nullptr;

uint32_t Maintenant() { return sHorloge ? sHorloge() : TickCount(); }

// Item 2 shows one line.
void CopieLigne(char *destination, const char *source)
{
    // The destination must hold kTailleTexte bytes. Longer text is cut, null gives an empty line,
    // and the next step ends the text at its first CR or LF.
    snprintf(destination, kTailleTexte, "%s", source ? source : "");
    destination[strcspn(destination, "\r\n")] = 0;
}

void FormateOctets(uint32_t n, char *texte)
{
    char nombre[kTailleTexteFormate], unite[kTailleTexteFormate];
    FormateValeurUnite(nombre, unite, (float)n);
    snprintf(texte, kTailleTexte, unite[0] ? "%s %s" : "%s%s", nombre, unite);
}

// Items 4 to 7 from the counters.
void RemplitItems()
{
    DialogPtr d = sT.dialogue;
    if (!d)
        return;
    // MetAJourTransfert measures its 30 ticks from this mark, so a fill made by a poll also delays
    // the next one from there.
    sT.dernierAffichage = Maintenant();
    DessineBarreTransfert(d, kItemTransfertBarre);
    char fait[kTailleTexte], total[kTailleTexte], texte[2 * kTailleTexte + 64];
    FormateOctets(sT.faits, fait);
    FormateOctets(sT.total, total);
    snprintf(texte, sizeof texte, GetChaineAide(kAideTransfertOctets), fait, total);
    SetTexteItem(d, kItemTransfertOctets, texte);
    // The finished text also goes into sT.titre, so a caller sending its earlier caption again is
    // seen as a change and rewrites the item.
    if (sT.faits == sT.total) {
        CopieLigne(sT.titre, GetChaineAide(kAideTransfertFini));
        sT.aTitre = true;
        SetTexteItem(d, kItemTransfertTitre, sT.titre);
    }
    // The time left divides by faits, so items 6 and 7 keep their text until something has been
    // transferred.
    if (sT.faits == 0)
        return;
    const uint32_t e = Maintenant() - sT.debut;
    // Seconds left at the average speed so far: 1000 of 3000 bytes in 600 ticks give 2000 * 600 /
    // (1000 * 60) = 20. The arithmetic is signed, so a count above the total gives a negative
    // result and takes the question mark branch.
    const int64_t reste = ((int64_t)sT.total - (int64_t)sT.faits) * (int64_t)e / ((int64_t)sT.faits * 60);
    if (reste >= 1 && reste <= 32767) {
        char duree[kTailleTexteFormate];
        FormateDuree((uint32_t)reste, duree);
        snprintf(texte, sizeof texte, GetChaineAide(kAideTransfertReste), duree);
        SetTexteItem(d, kItemTransfertReste, texte);
    } else {
        // Without a usable estimate the item shows one more question mark at each fill, from one
        // to eight, then none, then one again.
        sT.pointsInterrogation = (int16_t)(sT.pointsInterrogation + 1);
        if (sT.pointsInterrogation > kMaxPointsInterrogation)
            sT.pointsInterrogation = 0;
        char points[kMaxPointsInterrogation + 1];
        memset(points, '?', (size_t)sT.pointsInterrogation);
        points[sT.pointsInterrogation] = 0;
        SetTexteItem(d, kItemTransfertReste, points);
    }
    if (e != 0) {
        // Kilobytes a second: the ticks as a 1024 x 60 fraction.
        const uint32_t k = e * 1024 / 60;
        // For 409600 bytes in 120 ticks, k is 2048 and the value passed is 200.
        snprintf(texte, sizeof texte, GetChaineAide(kAideTransfertVitesse), k ? (double)sT.faits / k : 0.0);
        SetTexteItem(d, kItemTransfertVitesse, texte);
    }
}

void DessineBarreProc(WindowRecord *w, int16_t item) { DessineBarreTransfert((DialogPtr)w, item); }

void OuvreFenetre()
{
    DialogPtr d = OuvreDialogOnFrontWindow(FrontWindow(), kDialogueTransfert, 3, false, false, false, &sT.contexte);
    // sT.dialogue stays null on failure; Rafraichit tests just that to decide that this transfer
    // goes on without a window.
    if (!d)
        return;
    sT.dialogue = d;
    SetDialogCancelItem(d, kItemTransfertAnnuler);
    SetTexteItem(d, kItemTransfertTitre, sT.aTitre ? sT.titre : "");
    SetValeurDialogueCourant(1);
    SetTexteItem(d, kItemTransfertSousTitre, sT.sousTitre);
    // Installed before the window is shown and drawn, so that the first DrawDialog can already
    // draw the bar.
    DefAfficheItem(d, kItemTransfertBarre, DessineBarreProc);
    _ShowWindow(d);
    DrawDialog(d);
    RemplitItems();
}

void FermeFenetre()
{
    // The context is only valid while a dialog is open, so this test also makes a second call
    // harmless.
    if (!sT.dialogue)
        return;
    FermeDialogue(&sT.contexte);
    sT.dialogue = nullptr;
}

// The shared refresh step.
Boolean Rafraichit()
{
    const uint32_t t = Maintenant();
    // The signed difference keeps working when the tick counter wraps: t = 5 against a due tick of
    // 0xFFFFFFFB gives 10, which is past due. Before the due tick, and on it, the poll returns
    // false without looking for a cancel.
    if (!sT.actif || (int32_t)(t - sT.prochainRafraichissement) <= 0)
        return false;
    sT.prochainRafraichissement = t + kTicksEntreRafraichissements;
    if (!sT.dialogue) {
        if (sT.sansFenetre)
            return TesteAbandonUtilisateur();
        // Without a display or the dialog's resource the transfer goes on
        // without a window; the dialog kit has said why, once.
        OuvreFenetre();
        if (!sT.dialogue) {
            sT.sansFenetre = true;
            return TesteAbandonUtilisateur();
        }
    } else {
        RemplitItems();
    }
    // One pass of the dialog's loop for a click or a key waiting, so that
    // the transfer never waits for an event.
    Boolean annule = false;
    EventRecord attente;
    // EventAvail leaves the event in the queue, so the dialog loop below still finds it.
    if (EventAvail(mDownMask | keyDownMask | updateMask, &attente)) {
        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        BoucleDialogueModale(&sT.contexte, &item, &souris, &evenement);
        annule = item == kItemTransfertAnnuler;
    }
    if (!annule)
        annule = TesteAbandonUtilisateur();
    if (sT.dialogue)
        DessineBarreTransfert(sT.dialogue, kItemTransfertBarre);
    return annule;
}

} // namespace

void SetHorlogeTransfert(HorlogeTransfert horloge) { sHorloge = horloge; }
DialogPtr GetDialogueTransfert(void) { return sT.dialogue; }
Boolean EstTransfertActif(void) { return sT.actif; }

void GetCompteursTransfert(uint32_t *debut, uint32_t *faits, uint32_t *total)
{
    if (debut)
        *debut = sT.debut;
    if (faits)
        *faits = sT.faits;
    if (total)
        *total = sT.total;
}

void MetSousTitreTransfert(const char *texte, int16_t delai)
{
    // Set before the poll below, as Rafraichit does nothing for an inactive transfer.
    sT.actif = true;
    if (!sT.tenu) {
        const uint32_t t = Maintenant();
        sT.debut = t;
        sT.faits = 0;
        sT.total = 0;
        if (sT.dialogue)
            DessineBarreTransfert(sT.dialogue, kItemTransfertBarre);
        // Seconds become ticks: a delay of 2 allows the window after t + 120, and a negative delay
        // counts as 0.
        sT.prochainRafraichissement = t + (uint32_t)(delai > 0 ? delai : 0) * 60;
    }
    Rafraichit();
    CopieLigne(sT.sousTitre, texte);
}

void DebutTransfert(uint32_t total)
{
    if (sT.tenu)
        return;
    // The clock restarts here, so speed and time left are measured from the start of the data and
    // not from the announcement.
    sT.debut = Maintenant();
    sT.faits = 0;
    sT.total = total;
    if (sT.dialogue)
        DessineBarreTransfert(sT.dialogue, kItemTransfertBarre);
}

void MetAJourTransfert(uint32_t faits)
{
    // The count is the total done so far, not an increment.
    sT.faits = faits;
    // Drawn at most every 30 ticks: callers may report every few bytes.
    if (sT.dialogue && Maintenant() - sT.dernierAffichage >= kTicksEntreRafraichissements)
        RemplitItems();
}

Boolean MetTexteTransfert(const char *format, ...)
{
    char texte[kTailleTexte];
    va_list a;
    va_start(a, format);
    vsnprintf(texte, sizeof texte, format ? format : "", a);
    va_end(a);
    if (!sT.aTitre || strcmp(texte, sT.titre) != 0) {
        snprintf(sT.titre, sizeof sT.titre, "%s", texte);
        sT.aTitre = true;
        if (sT.dialogue)
            SetTexteItem(sT.dialogue, kItemTransfertTitre, sT.titre);
    }
    return Rafraichit();
}

Boolean TesteAnnulationTransfert(void) { return Rafraichit(); }

void FinTransfert(void)
{
    // A held window belongs to the enclosing operation and is closed by ActiveTransfert(false).
    if (!sT.actif || sT.tenu)
        return;
    sT.aTitre = false;
    sT.titre[0] = 0;
    FermeFenetre();
    sT.actif = false;
    // Lets the next transfer try again to open a window.
    sT.sansFenetre = false;
    sT.pointsInterrogation = 0;
}

void ActiveTransfert(Boolean actif)
{
    sT.tenu = actif;
    // A due tick of 0 drops any delay still running, so the poll below can open the window at
    // once.
    sT.prochainRafraichissement = 0;
    sT.actif = true;
    if (actif) {
        Rafraichit();
    } else {
        sT.aTitre = false;
        sT.titre[0] = 0;
        // Closed directly, whatever single transfers did meanwhile, since their FinTransfert
        // returned early during the hold.
        FermeFenetre();
        sT.actif = false;
        sT.sansFenetre = false;
        sT.pointsInterrogation = 0;
    }
}

void DessineBarreTransfert(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    if (sT.total != 0) {
        _FrameRect(&r);
        InsetRect(&r, 2, 2);
        // Both counts are taken in kilobytes, with a divisor of at least 1 for small totals. For a
        // total of 1048576, 262144 bytes done and an inner width of 200, the bar is 256 * 200 /
        // 1024 = 50 pixels wide.
        const uint32_t k = sT.total / 1024 > 1 ? sT.total / 1024 : 1;
        int32_t droite = r.left + (int32_t)((uint64_t)(sT.faits / 1024) * (uint32_t)(r.right - r.left) / k);
        // More bytes than announced must not paint beyond the frame.
        if (droite > r.right)
            droite = r.right;
        Rect plein = r;
        plein.right = (int16_t)droite;
        const RGBColor bleu = {0, 0, 0xD000};
        RGBForeColor(&bleu);
        PaintRect(&plein);
        const RGBColor noir = {0, 0, 0};
        RGBForeColor(&noir);
        // The part right of the bar is erased each time, so the bar can also shrink when the
        // counters restart.
        Rect reste = r;
        reste.left = (int16_t)droite;
        EraseRect(&reste);
    } else {
        EraseRect(&r);
    }
    _SetPort(avant);
}

void TransfertVide(void) {}
