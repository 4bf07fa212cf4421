#include "BreLayersInstrument.h"

#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreRotatif.h"
#include "BreUserPanes.h"
#include "Dialogs.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "TemplatesSon.h"

#include <cstring>

namespace {

enum {
    kItemOKCouches = 1,
    kItemAnnuleCouches = 2,
    kItemEcouteDouce = 3,
    kItemEcouteDure = 4,
    kItemDebutFondu = 5,
    kItemFinFondu = 6,
    kItemSeparation = 7,
    kItemPremierFiltre = 8, // per filter: low-pass, high-pass, amount, cutoff, resonance
    kItemsParFiltre = 5,
    kNbFiltres = 4,
    kNoteAudition = 48,
    kDureeAudition = 40320, // a quarter note
    kCurseurFleche = 0,
};

// The settings the dialog edits, kept to be put back on Cancel.
struct BlocCouches {
    uint16_t valeursModele[6];
    uint8_t octetModele;
    uint8_t variantesVelocite;
    FiltreVarianteInstrument filtresDoux[2];
    FiltreVarianteInstrument filtresDurs[2];
};

void Garde(const Instrument *i, BlocCouches *b)
{
    memcpy(b->valeursModele, i->modele.valeursModele, sizeof b->valeursModele);
    b->octetModele = i->modele.octetModele;
    b->variantesVelocite = i->variantesVelocite;
    memcpy(b->filtresDoux, i->filtresDoux, sizeof b->filtresDoux);
    memcpy(b->filtresDurs, i->filtresDurs, sizeof b->filtresDurs);
}

void Remet(Instrument *i, const BlocCouches *b)
{
    memcpy(i->modele.valeursModele, b->valeursModele, sizeof b->valeursModele);
    i->modele.octetModele = b->octetModele;
    i->variantesVelocite = b->variantesVelocite;
    memcpy(i->filtresDoux, b->filtresDoux, sizeof b->filtresDoux);
    memcpy(i->filtresDurs, b->filtresDurs, sizeof b->filtresDurs);
}

// Filters 1 and 2 make the soft variant, 3 and 4 the hard one.
FiltreVarianteInstrument *Filtre(Instrument *i, int k) { return k < 2 ? &i->filtresDoux[k] : &i->filtresDurs[k - 2]; }

int16_t Item(int k, int rang) { return (int16_t)(kItemPremierFiltre + k * kItemsParFiltre + rang); }

void DessineEcoute(DialogPtr d, int16_t item, Boolean enfonce)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineBoutonTexte(d, &r, GetIndChaineUTF(kListeCouchesInstrument, item == kItemEcouteDouce ? 1 : 2), enfonce,
                       false, kBoutonNormal);
}

void DessineItemEcoute(DialogPtr d, int16_t item) { DessineEcoute(d, item, false); }

} // namespace

void ForceCoucheAudition(Instrument *instrument, Boolean coucheDouce)
{
    if (!instrument)
        return;
    uint16_t *v = instrument->modele.valeursModele;
    v[kValeurSeparation] = coucheDouce ? 127 : 0;
    v[kValeurDebutFondu] = coucheDouce ? 126 : 0;
    v[kValeurFinFondu] = coucheDouce ? 127 : 1;
    instrument->modele.octetModele = 1;
    instrument->variantesVelocite = 1;
}

void AppliqueDialogueCouches(DialogPtr d, Instrument *instrument)
{
    if (!d || !instrument)
        return;
    uint16_t *v = instrument->modele.valeursModele;
    v[kValeurDebutFondu] = (uint16_t)GetNombreItem(d, kItemDebutFondu);
    v[kValeurFinFondu] = (uint16_t)GetNombreItem(d, kItemFinFondu);
    v[kValeurSeparation] = (uint16_t)GetNombreItem(d, kItemSeparation);
    for (int k = 0; k < kNbFiltres; k++) {
        FiltreVarianteInstrument *f = Filtre(instrument, k);
        f->type = GetValeurItem(d, Item(k, 1)) ? 1 : 0;
        f->mix = (float)GetShortRotatif(d, Item(k, 2));
        f->rapport = (float)GetShortRotatif(d, Item(k, 3)) * 0.1f;
        f->resonance = (float)GetShortRotatif(d, Item(k, 4));
    }
}

Boolean DialogueCouchesInstrument(Instrument *instrument)
{
    if (!instrument)
        return false;
    BlocCouches garde;
    Garde(instrument, &garde);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueCouchesInstrument, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuleCouches);
    SetCurseur(kCurseurFleche);
    for (int k = 0; k < kNbFiltres; k++) {
        const FiltreVarianteInstrument *f = Filtre(instrument, k);
        InstalleRotatifItem(d, Item(k, 2), (int16_t)f->mix);
        InstalleRotatifItem(d, Item(k, 3), (int16_t)(f->rapport * 10.0f));
        InstalleRotatifItem(d, Item(k, 4), (int16_t)f->resonance);
        SetGroupeRadio(d, Item(k, 0), Item(k, 1), f->type ? Item(k, 1) : Item(k, 0));
    }
    DefAfficheItemSurvol(d, kItemEcouteDouce, (ControlUserItemProcPtr)DessineItemEcoute);
    DefAfficheItemSurvol(d, kItemEcouteDure, (ControlUserItemProcPtr)DessineItemEcoute);
    const uint16_t *v = instrument->modele.valeursModele;
    SetNombreItem(d, kItemDebutFondu, (int16_t)v[kValeurDebutFondu]);
    SetNombreItem(d, kItemFinFondu, (int16_t)v[kValeurFinFondu]);
    SetNombreItem(d, kItemSeparation, (int16_t)v[kValeurSeparation]);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOKCouches && item != kItemAnnuleCouches) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemEcouteDouce || item == kItemEcouteDure) {
            DessineEcoute(d, item, true);
            Instrument *copie = (Instrument *)NewPtrMemClear(sizeof(Instrument), TELO_FOURCC('I', 'n', 's', 'A'));
            if (copie && CopieInstrument(instrument, copie, false)) {
                AppliqueDialogueCouches(d, copie);
                ForceCoucheAudition(copie, item == kItemEcouteDouce);
                // Played without following the mouse, and stopped before
                // the copy it sounds goes.
                JoueNoteAudition(copie, kNoteAudition, kDureeAudition, true);
                ArreteAuditionNote(true);
                LibereInstrument(copie);
            }
            if (copie)
                DisposePtrMem((Ptr)copie);
            DessineEcoute(d, item, false);
        } else if (item >= kItemPremierFiltre && item < kItemPremierFiltre + kNbFiltres * kItemsParFiltre) {
            const int k = (item - kItemPremierFiltre) / kItemsParFiltre;
            const int rang = (item - kItemPremierFiltre) % kItemsParFiltre;
            if (rang < 2)
                SetGroupeRadio(d, Item(k, 0), Item(k, 1), item);
        }
    }
    const Boolean ok = item == kItemOKCouches;
    if (ok)
        AppliqueDialogueCouches(d, instrument);
    else
        Remet(instrument, &garde);
    FermeDialogue(&contexte);
    return ok;
}
