// The velocity dialog (see DialogueVelocite.h).
#include "DialogueVelocite.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "Velocite.h"

namespace {

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemFixe = 4,
    kItemPourcentage = 6,
    kItemDebutRampe = 8,
    kItemFinRampe = 9,
    kItemDecalage = 11
};

} // namespace

// Fills the dialog from gReglagesVelocite, lets the user pick one of four rules, and writes the
// values back only on OK. Cancel leaves both the settings and the selection as they were.
Boolean DialogueVelocite(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueVelocite, 3, true, false, true, &contexte);
    if (!d)
        return false;
    // A reference, not a copy: the fields show the values of the last confirmed use, and nothing
    // is written through it.
    const ReglagesVelocite &r = gReglagesVelocite;
    SetNombreItem(d, kItemFixe, r.fixe);
    SetNombreItem(d, kItemPourcentage, r.pourcentage);
    SetNombreItem(d, kItemDebutRampe, r.debutRampe);
    SetNombreItem(d, kItemFinRampe, r.finRampe);
    SetNombreItem(d, kItemDecalage, r.decalage);
    // These constants serve both as item numbers of the radio buttons and as the rule handed to
    // AppliqueVelociteSelection, so the two numberings must stay equal.
    static const int16_t kRadios[] = {kRegleVelociteFixe, kRegleVelocitePourcentage, kRegleVelociteRampe,
                                      kRegleVelociteDecalage};
    int16_t regle = kRegleVelociteFixe;
    // Keeps regle and the four buttons in step: one button is on, and it is the one regle names.
    auto choisit = [&](int16_t radio) {
        regle = radio;
        for (int16_t b : kRadios)
            SetValeurItem(d, b, b == radio ? 1 : 0);
    };
    // The dialog opens on the fixed rule; only the five values carry over from one use to the
    // next, not the rule.
    choisit(kRegleVelociteFixe);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        switch (item) {
        case kRegleVelociteFixe:
        case kRegleVelocitePourcentage:
        case kRegleVelociteRampe:
        case kRegleVelociteDecalage:
            choisit(item);
            break;
        // A hit in a value field also selects the rule that uses it, so a typed value is not left
        // under another rule. Both ends of the ramp select the same rule.
        case kItemFixe:
            choisit(kRegleVelociteFixe);
            break;
        case kItemPourcentage:
            choisit(kRegleVelocitePourcentage);
            break;
        case kItemDebutRampe:
        case kItemFinRampe:
            choisit(kRegleVelociteRampe);
            break;
        case kItemDecalage:
            choisit(kRegleVelociteDecalage);
            break;
        default:
            break;
        }
    }
    // All five values are kept, including those of the rules not chosen. They must be read before
    // FermeDialogue, while the items still exist.
    if (item == kItemOK) {
        gReglagesVelocite.fixe = GetNombreItem(d, kItemFixe);
        gReglagesVelocite.pourcentage = GetNombreItem(d, kItemPourcentage);
        gReglagesVelocite.debutRampe = GetNombreItem(d, kItemDebutRampe);
        gReglagesVelocite.finRampe = GetNombreItem(d, kItemFinRampe);
        gReglagesVelocite.decalage = GetNombreItem(d, kItemDecalage);
    }
    FermeDialogue(&contexte);
    // Only the rule is passed, so the values have to be in gReglagesVelocite by now.
    if (item == kItemOK)
        AppliqueVelociteSelection(doc, regle);
    return item == kItemOK;
}
