// The progress display. The dialog shows once the first bracket has been
// open 60 ticks (checked at each step), redraws at most every 12 ticks and
// reads the user's stop requests at every sixth redraw only, so that a step
// costs a tick comparison in between. The bar control never counts past
// about 32000: a larger maximum is scaled down. Main thread only.
#include "BreProgression.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreEvenements.h"
#include "BreItems.h"
#include "BreOuvreSauve.h"
#include "BreRapports.h"
#include "BreRessources.h"
#include "BreUserPanes.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Events.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "WindowProc.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Shares one progress dialog among nested operations through the single state sEtat. The outermost
// bracket fixes the range and a deadline; steps then arrive through ProgressionAnnulee, which
// opens the dialog once the deadline has passed, hands the value to the bar and gathers stop
// requests. Caption, maximum and value are stored even while no dialog exists, so that a late
// opening can fill in its caption and range from the state. Calls that carry a client id are
// filtered by Concordant, and closing the last bracket takes the dialog down. The same functions
// are handed to the model as a table.
enum {
    kItemArret = 1,
    kItemBarre = 2,
    kItemLegende = 3,
    kDelaiAffichage = 60, // ticks before the dialog shows
    kIntervalleDessin = 12,
    kDessinsParLecture = 6,
    kPlacementDialogue = 1,
    kMaxBarre = 32000,
    kLargeurBalayage = 50
};

struct Etat {
    ContexteDialogue contexte;
    uint32_t proprietaire;
    int16_t imbrication;
    uint32_t instantAffichage; // 0: nothing pending
    uint32_t maximum, valeur;
    float echelle;
    char legende[256];
    uint32_t prochainDessin;
    int16_t compteurDessins;
    Boolean masquee;
    EtatProgression rapport;
};
Etat sEtat = {{}, 0, 0, 0, 0, 0, 1.0f, {0}, 0, 0, false, {0, 0, 0, 0, 0}};

uint32_t TicksSysteme(void) { return TickCount(); }
uint32_t (*sHorloge)(void) = TicksSysteme;

// An owner of 0 lets any id through; once another id is set, even calls with id 0 are refused.
bool Concordant(uint32_t proprietaire) { return sEtat.proprietaire == 0 || proprietaire == sEtat.proprietaire; }

DialogPtr Dialogue(void) { return sEtat.contexte.dialogue; }

// Computes the number of values per bar unit: a maximum of 100000 gives 3.125, so that Barre turns
// 50000 into 16000 and the maximum itself into 32000. It must run after each change of the
// maximum.
void CalculeEchelle(void)
{
    // Divided rather than multiplied by 1 / 32000, which has no exact float:
    // the product would leave a full bar one short of its maximum.
    sEtat.echelle = sEtat.maximum > kMaxBarre ? (float)sEtat.maximum / (float)kMaxBarre : 1.0f;
}

int32_t Barre(uint32_t v) { return (int32_t)((float)v / sEtat.echelle); }

void MontreMaximum(void)
{
    if (DialogPtr d = Dialogue())
        SetMaxProgression(d, kItemBarre, Barre(sEtat.maximum));
}

// The caption cut to its item's width (measured in the dialog's port).
void LegendeAjustee(DialogPtr d)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    SetTexteItemAbrege(d, kItemLegende, sEtat.legende);
    _SetPort(avant);
}

void MontreLegende(void)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    LegendeAjustee(d);
    DrawDialog(d);
    CarboniseValideUpdate();
}

void FermeDialogueProgression(void)
{
    if (Dialogue())
        FermeDialogue(&sEtat.contexte);
}

// The sweep of the indeterminate bar: a blue band fading to white on both
// sides, at a place running to the right edge and back as the value goes
// from 0 to the maximum.
void DessineBalayage(DialogPtr d)
{
    // Without a range there is no position to show, and the division below would be by zero.
    if (sEtat.maximum == 0)
        return;
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, kItemBarre, &r);
    PenNormal();
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
    RGBForeColor(&blanc);
    PaintRect(&r);
    InsetRect(&r, 1, 1);
    RGBForeColor(&noir);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    const uint32_t v = sEtat.valeur;
    // Rises from 0 to the maximum and falls back: with a maximum of 100, the values 25 and 75 both
    // give 50, the middle of the bar, and 50 gives 100, its right edge. The 64-bit products keep
    // large maxima from overflowing.
    const uint64_t f = v <= sEtat.maximum / 2 ? 2ull * v : 2ull * (sEtat.maximum - v);
    const int32_t position = r.left + (int32_t)((uint64_t)(r.right - r.left) * f / sEtat.maximum);
    for (int32_t k = 0; k < kLargeurBalayage; k++) {
        // Grows from 0, pure blue at the centre, to 64224 at the outermost line, which is almost
        // white.
        const uint16_t c = (uint16_t)(k * 65535 / kLargeurBalayage);
        RGBColor teinte = {c, c, 0xFFFF};
        RGBForeColor(&teinte);
        for (int32_t x : {position - k, position + k}) {
            if (x < r.left || x >= r.right || (k == 0 && x != position - k))
                continue;
            _MoveTo((int16_t)x, r.top);
            _LineTo((int16_t)x, (int16_t)(r.bottom - 1));
        }
    }
    RGBForeColor(&noir);
    _SetPort(avant);
}

} // namespace

void SetHorlogeProgression(uint32_t (*horloge)(void)) { sHorloge = horloge ? horloge : TicksSysteme; }

void SetTexteEtProgression(int16_t legende, uint32_t maximum, uint32_t proprietaire)
{
    if (!Concordant(proprietaire))
        return;
    sEtat.proprietaire = proprietaire;
    // Only the outermost bracket sets the deadline and the range. The maximum given by a nested
    // one is dropped; SetProgression is the way to change it.
    if (sEtat.imbrication < 1) {
        sEtat.instantAffichage = sHorloge() + kDelaiAffichage;
        sEtat.maximum = maximum;
        sEtat.valeur = 0;
        CalculeEchelle();
        MontreMaximum();
    }
    sEtat.imbrication++;
    sEtat.rapport.nbOuvertures++;
    if (legende > 0)
        SetTexteProgression(legende, proprietaire);
    // A time of 0 counts as past while the tick count is below 2^31, so the next step redraws
    // without waiting.
    sEtat.prochainDessin = 0;
}

void OuvreProgression(void)
{
    // Leaves before the pending deadline is touched, so that a later step can still show the
    // dialog once the mask is lifted.
    if (sEtat.masquee)
        return;
    // With no bracket open, this makes one without owner or range. The deadline is set here merely
    // to pass the test that follows.
    if (sEtat.imbrication < 1 && sEtat.proprietaire == 0) {
        sEtat.instantAffichage = sHorloge() + kDelaiAffichage;
        sEtat.maximum = sEtat.valeur = 0;
        sEtat.echelle = 1.0f;
        sEtat.imbrication = 1;
        sEtat.rapport.nbOuvertures++;
    }
    if (!sEtat.instantAffichage)
        return;
    // Cleared before the opening is tried, so a dialog that cannot be opened is not tried again at
    // each step.
    sEtat.instantAffichage = 0;
    if (Dialogue())
        return;
    DialogPtr d = OuvreDialogue(kDialogueProgression, kPlacementDialogue, false, false, false, &sEtat.contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, kItemArret);
    CreeBarreProgression(d, kItemBarre);
    // MontreMaximum did nothing while there was no dialog, so the new bar gets its range here.
    SetMaxProgression(d, kItemBarre, Barre(sEtat.maximum));
    LegendeAjustee(d);
    _ShowWindow(d);
    DrawDialog(d);
    TeloSetDeferredShow(d, false);
}

void SetProgression(uint32_t maximum, uint32_t proprietaire)
{
    if (!Concordant(proprietaire))
        return;
    sEtat.maximum = maximum;
    sEtat.valeur = 0;
    CalculeEchelle();
    MontreMaximum();
}

uint32_t GetMaxProgression(void) { return sEtat.maximum; }

void SetTexteProgression(int16_t legende, uint32_t proprietaire)
{
    if (legende <= 0 || !Concordant(proprietaire))
        return;
    sEtat.rapport.legende = legende;
    const char *texte = GetIndChaineUTF(kListeLegendesProgression, legende);
    SetTexteProgressionDirect(texte ? texte : "", proprietaire);
}

void SetTexteProgressionDirect(const char *texte, uint32_t proprietaire)
{
    if (!Concordant(proprietaire))
        return;
    snprintf(sEtat.legende, sizeof sEtat.legende, "%s", texte ? texte : "");
    MontreLegende();
}

void DessineProgression(uint32_t valeur, uint32_t proprietaire)
{
    if (!Concordant(proprietaire) || sEtat.imbrication < 1)
        return;
    // Kept even without a dialog, since GetBarreProgression falls back on it. The clamp also keeps
    // the subtraction in DessineBalayage from wrapping.
    sEtat.valeur = valeur < sEtat.maximum ? valeur : sEtat.maximum;
    DialogPtr d = Dialogue();
    if (!d)
        return;
    if (proprietaire == kProprietaireBalayage)
        DessineBalayage(d);
    else
        SetValeurProgression(d, kItemBarre, Barre(sEtat.valeur));
}

Boolean ClicAnnulerProgression(void)
{
    if (!Dialogue())
        return false;
    EventRecord attente;
    // EventAvail leaves the event in the queue for the modal loop to take. An event that hits no
    // item leaves item at 0 and the next one is looked at; the dialog is tested again in case
    // handling an event closed it.
    while (Dialogue() && EventAvail(mDownMask | keyDownMask, &attente)) {
        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        BoucleDialogueModale(&sEtat.contexte, &item, &souris, &evenement);
        if (item > 0)
            return item == kItemArret;
    }
    return false;
}

Boolean ProgressionAnnulee(uint32_t valeur, uint32_t proprietaire)
{
    if (!Concordant(proprietaire) || GetModeSilencieux())
        return false;
    // The value as given; sEtat.valeur holds the clamped one.
    sEtat.rapport.valeur = valeur;
    Boolean arret = false;
    if (sEtat.imbrication > 0) {
        const uint32_t maintenant = sHorloge();
        // The signed difference survives the wrap of the tick count: a deadline set at 0xFFFFFFF0
        // is 0x2C, and at 0xFFFFFFF8 the difference is -52, not yet due, where a plain comparison
        // would say it had passed.
        if (sEtat.instantAffichage && (int32_t)(maintenant - sEtat.instantAffichage) >= 0)
            OuvreProgression();
        if ((int32_t)(maintenant - sEtat.prochainDessin) >= 0) {
            sEtat.prochainDessin = maintenant + kIntervalleDessin;
            DessineProgression(valeur, proprietaire);
            // Five redraws raise the counter from 0 to 5; the sixth reads the requests and starts
            // again.
            if (sEtat.compteurDessins >= kDessinsParLecture - 1) {
                sEtat.compteurDessins = 0;
                if (Dialogue() && ClicAnnulerProgression())
                    arret = true;
                if (TesteAbandonUtilisateur())
                    arret = true;
            } else {
                sEtat.compteurDessins++;
            }
        }
    }
    // A request made while another application is in front is dropped, not kept for later.
    // Otherwise the answer to the question decides, and a refusal lets the operation go on.
    if (!arret || !EstApplicationDevant())
        return false;
    return AlerteQuestionStr(kChaineArretProgression);
}

void FermeProgression(uint32_t proprietaire)
{
    if (!Concordant(proprietaire))
        return;
    sEtat.proprietaire = 0;
    if (sEtat.imbrication > 0) {
        sEtat.imbrication--;
        sEtat.rapport.nbFermetures++;
    }
    if (sEtat.imbrication < 1) {
        sEtat.imbrication = 0;
        sEtat.instantAffichage = 0;
        FermeDialogueProgression();
    }
}

void ArreteProgression(uint32_t proprietaire)
{
    if (!Concordant(proprietaire))
        return;
    // Closes all open brackets at once and counts one closing for each, so that openings and
    // closings still balance.
    sEtat.rapport.nbFermetures += sEtat.imbrication;
    sEtat.imbrication = 0;
    sEtat.instantAffichage = 0;
    sEtat.proprietaire = 0;
    FermeDialogueProgression();
}

Boolean EstProgressionEnCours(void) { return sEtat.imbrication > 0; }

void SetProgressionMasquee(Boolean masquee) { sEtat.masquee = masquee; }

Boolean EstProgressionMasquee(void) { return sEtat.masquee; }

void SetTexteProgressionDetailStr(int16_t) {}

void SetMaxEtapeDetail(uint32_t) {}

Boolean EtapeDetailAnnulee(uint32_t) { return false; }

EtatProgression GetEtatProgression(void)
{
    // The report's own etendue is not kept up to date, so the maximum is copied in here.
    EtatProgression e = sEtat.rapport;
    e.etendue = sEtat.maximum;
    return e;
}

DialogPtr GetDialogueProgression(void) { return Dialogue(); }

void GetBarreProgression(int32_t *maximum, int32_t *valeur)
{
    // Stays null without a dialog or control; the results then come from Barre, with the scale the
    // control would have been given.
    ControlHandle c = nullptr;
    if (Dialogue())
        GetDialogItemAsControl(Dialogue(), kItemBarre, &c);
    if (maximum)
        *maximum = c ? GetControl32BitMaximum(c) : Barre(sEtat.maximum);
    if (valeur)
        *valeur = c ? GetControl32BitValue(c) : Barre(sEtat.valeur);
}

namespace {
// The model's long work reports through this display.
const PuitsProgression kPuitsDialogue = {SetTexteEtProgression, OuvreProgression, SetTexteProgressionDirect,
                                         ProgressionAnnulee, FermeProgression, EstProgressionEnCours};
// The variable exists for the call in its initializer, which installs the table during static
// initialization; nothing here reads the result.
[[maybe_unused]] const PuitsProgression *const sPuitsAvantDialogue = InstallePuitsProgression(&kPuitsDialogue);
} // namespace
