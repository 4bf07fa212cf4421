// The staff kind dialog; see the header.
#include "BrePaletteCantolin.h"
#include "SSELINST.h"
#include "BreTypePortee.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDialogueTablature.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreItems.h"
#include "BreLignesTexte.h"
#include "BrePlayKit.h"
#include "BreDialogueLois.h"
#include "BreLois.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "GrilleTemps.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PorteeNumeriqueInstallation.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "SVUEPAGE.h"
#include "TablaturePortee.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>

namespace {

// Asks which kind of staff the user wants, then builds a new staff or converts the given one. The
// chosen radio and check box 16 go through CalculeChoixTypePortee, which works out a type, a clef
// and a tablature variant without touching the staff. DialogueTypePortee then applies them in that
// order. The staff's type and tablature record are noted before the dialog opens, because the last
// step compares them with the choice to decide whether the record is kept, removed or replaced.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSol = 3,
    kItemFa = 4,
    kItemUt = 5,
    kItemUtTenor = 6,
    kItemBatterie = 7,
    kItemPercussion = 8,
    kItemParoles = 9,
    kItemFrettes = 10,
    kItemGregorien = 11,
    kItemAudio = 12,
    kItemHarmonica = 13,
    kItemAccordeon = 14,
    kItemGraphique = 15,
    kItemTablature = 16,
    kItemSansMesures = 17,
    kChaineNomPortee = 59,
    kInviteNomPortee = 63,
    kQuestionBatterie = 192,
    kQuestionPerteNotes = 266,
    kQuestionAudio = 412,
    kActionNouvellePortee = 32,
    kActionTypePortee = 66,
    kMasqueUndoPortees = 0x200,
    kTailleNom = 256
};

// All bits set except 0x40000, that is 0xFFFBFFFF. Converting an existing staff uses the narrower
// kMasqueUndoPortees.
const uint32_t kMasqueUndoNouvelle = 0xFFFFFFFFu & ~0x40000u;

// The variant of the staff's own record, 1000 without one.
int32_t VariantePropre(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? (TablaturePorteeHdl)(*portee)->tablature : nullptr;
    return t ? (*t)->famille : kMancheAucun;
}

// Finds the radio that matches an existing staff; a new one starts on kItemSol. A tablature staff
// without a record of its own gives 0, so no radio is on. The variant tests run from the highest
// family down, since each one only checks a lower bound.
int16_t RadioOuverture(PorteeHdl portee, int16_t type, int32_t variante)
{
    if (!portee)
        return kItemSol;
    switch (type) {
    case kPorteeBatterie: return kItemBatterie;
    case kPorteeRythme: return kItemPercussion;
    case kPorteeParoles: return kItemParoles;
    case kPorteeGregorienne: return kItemGregorien;
    case kPortePisteAudio: return kItemAudio;
    case kPorteeGraphique: return kItemGraphique;
    case kPorteeTablature:
        if (variante >= kFamilleAccordeon)
            return kItemAccordeon;
        if (variante >= kFamilleHarmonica)
            return kItemHarmonica;
        return variante == kMancheAucun ? 0 : kItemFrettes;
    default: break;
    }
    // The other types are told apart by their clef at bar 0. The structure is zeroed first, so a
    // clef that is not filled in ends on kItemSol.
    Cle cle;
    memset(&cle, 0, sizeof cle);
    GetClePortee(portee, 0, &cle);
    if (cle.genre == 2)
        return kItemFa;
    // reserve[0] separates the two C clefs; DialogueTypePortee stores it from varianteCle, so the
    // choice comes back when the dialog is opened again.
    if (cle.genre == 3)
        return cle.reserve[0] ? kItemUtTenor : kItemUt;
    return kItemSol;
}

Boolean Coche(DialogPtr d, int16_t item) { return GetValeurItem(d, item) != 0; }

// Relies on the radios being numbered without a gap from 3 to 15. Returns 0 when none is on.
int16_t RadioChoisi(DialogPtr d)
{
    for (int16_t item = kItemSol; item <= kItemGraphique; item++)
        if (Coche(d, item))
            return item;
    return 0;
}

// Checkbox 16 counts only for the tablature families, 17 only while 16 is
// on and counts.
void AppliqueRegles(DialogPtr d)
{
    // Items are only disabled, not unchecked, so their setting comes back if the user returns to a
    // tablature family. Code that reads item 17 must therefore also ask whether it is active.
    const int16_t radio = RadioChoisi(d);
    const Boolean famille = radio == kItemFrettes || radio == kItemHarmonica || radio == kItemAccordeon;
    ActiveItem(d, kItemTablature, famille ? 1 : 0);
    ActiveItem(d, kItemSansMesures, famille && Coche(d, kItemTablature) ? 1 : 0);
}

// A percussion staff without rules takes the default kit's, played where
// its instrument plays (the built-in synthesiser without one).
void KitParDefaut(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    const int16_t slot = portee ? (*portee)->indexInstrument : -1;
    OSType sortie = kSortieZels;
    // The tests go from the slot's range to the array, then to the entry, so nothing is read
    // before it is known to exist. An entry that is not allocated or has no output leaves
    // kSortieZels.
    if (partition && slot >= 0 && slot < (*partition)->nbInstruments && (*partition)->instruments &&
        (*partition)->instruments[slot].alloue && (*partition)->instruments[slot].sortie)
        sortie = (*partition)->instruments[slot].sortie;
    CreeKitBatterieDefaut(portee, sortie, 0);
}

Boolean ContientElements(PorteeHdl portee) { return portee && (*portee)->nbElements > 0; }

// The staff's routines again once its own record changed: those of the
// record that applies to it now, or the standard ones.
void InstalleProcsTablature(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    InstalleRoutinesTablature(portee, t ? (*t)->famille : kFamilleFrettes);
}

// kOptionTabSansMesures follows the argument both ways, while kOptionTabEtaitType11 is only added:
// once set, it stays. The other option bits are kept.
void FixeOptions(TablaturePorteeHdl t, Boolean type11, Boolean sansMesures)
{
    if (!t)
        return;
    uint8_t o = (uint8_t)((*t)->options & ~kOptionTabSansMesures);
    if (type11)
        o |= kOptionTabEtaitType11;
    if (sansMesures)
        o |= kOptionTabSansMesures;
    (*t)->options = o;
}

} // namespace

// Depends only on its arguments. Choices outside the tablature families keep varianteAvant, so an
// existing record is not lost when only the clef or type changes. A radio of 0 gives a standard
// staff with clef 1.
ChoixTypePortee CalculeChoixTypePortee(int16_t radio, Boolean tablature, int32_t varianteAvant)
{
    ChoixTypePortee c = {kPorteeStandard, 1, 0, varianteAvant};
    switch (radio) {
    case kItemFa: c.cle = 2; break;
    case kItemUt: c.cle = 3; break;
    case kItemUtTenor:
        c.cle = 3;
        c.varianteCle = 1;
        break;
    case kItemBatterie: c.type = kPorteeBatterie; break;
    case kItemPercussion: c.type = kPorteeRythme; break;
    case kItemParoles: c.type = kPorteeParoles; break;
    case kItemGregorien:
        c.type = kPorteeGregorienne;
        c.cle = 3;
        break;
    case kItemAudio: c.type = kPortePisteAudio; break;
    case kItemGraphique: c.type = kPorteeGraphique; break;
    case kItemFrettes:
    case kItemHarmonica:
    case kItemAccordeon:
        // A family chosen with check box 16 off gives a standard staff that still carries a
        // tablature record of that family.
        c.type = tablature ? kPorteeTablature : kPorteeStandard;
        c.variante = radio == kItemFrettes ? kFamilleFrettes
                     : radio == kItemHarmonica ? kFamilleHarmonica
                                               : kFamilleAccordeon;
        // A fretted record keeps its neck: its variant is the neck's id.
        if (radio == kItemFrettes && varianteAvant >= 0 && varianteAvant < kFamilleHarmonica &&
            varianteAvant != kMancheAucun)
            c.variante = varianteAvant;
        break;
    default: break;
    }
    return c;
}

// Pass a null portee to create a staff. A cancelled dialog returns portee as given, so null for a
// new one. Null also comes back without a current score, when creation fails or is abandoned, and
// when the user refuses the warning about a change of type.
PorteeHdl DialogueTypePortee(SDoc *doc, PorteeHdl portee)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return nullptr;
    // These values describe the staff as it was; creation and InstalleTypePortee may change both
    // its type and its record before they are used.
    const int16_t typeAvant = portee ? (int16_t)(*portee)->type : (int16_t)kPorteeStandard;
    const Boolean avaitRecord = portee && (*portee)->tablature != nullptr;
    const int32_t varianteAvant = VariantePropre(portee);
    TablaturePorteeHdl propre = portee ? (TablaturePorteeHdl)(*portee)->tablature : nullptr;

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueTypePortee, 3, false, false, true, &contexte);
    if (!d)
        return portee;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    if (portee && (*portee)->nom[0])
        SetTitreDialogue(d, (*portee)->nom);
    SetGroupeRadio(d, kItemSol, kItemGraphique, RadioOuverture(portee, typeAvant, varianteAvant));
    SetValeurItem(d, kItemTablature, typeAvant == kPorteeTablature);
    // Item 17 starts on for a new staff; an existing one shows the option of its own record.
    SetValeurItem(d, kItemSansMesures,
                  !portee || (propre && ((*propre)->options & kOptionTabSansMesures) != 0));
    SetValeurItem(d, kItemAccordeon, 0);
    MontreItem(d, kItemAccordeon, 0);
    // Item 15 is hidden but not turned off, so a kPorteeGraphique staff keeps its type when the
    // user presses OK.
    MontreItem(d, kItemGraphique, 0);
    AppliqueRegles(d);
    int16_t item = 0;
    // The rules run again after each event, because a click on a radio or on item 16 can change
    // which boxes are active.
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item >= kItemSol && item <= kItemGraphique)
            SetGroupeRadio(d, kItemSol, kItemGraphique, item);
        else if (item == kItemTablature || item == kItemSansMesures)
            InverseCaseItem(d, item);
        AppliqueRegles(d);
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    // The items must be read before FermeDialogue closes the dialog that holds them.
    const ChoixTypePortee choix = CalculeChoixTypePortee(RadioChoisi(d), Coche(d, kItemTablature), varianteAvant);
    const Boolean sansMesures = Coche(d, kItemSansMesures) && EstItemActif(d, kItemSansMesures);
    FermeDialogue(&contexte);
    if (item != kItemOK)
        return portee;

    Boolean nouvelle = false;
    if (!portee) {
        char nom[kTailleNom + 1];
        // The proposed name takes the next number: with 3 staves it is built with 4. Cancelling
        // the name leaves before the undo is prepared, so the score is untouched.
        snprintf(nom, sizeof nom, GetChaineApp(kChaineNomPortee), (int)(*partition)->nbPortees + 1);
        if (!DemandeTexteStr(kInviteNomPortee, nom, kTailleNom))
            return nullptr;
        // The undo must be prepared before the staff exists, so that it records the score without
        // it.
        PrepareUndo(doc, (int32_t)kMasqueUndoNouvelle, kActionNouvellePortee);
        portee = CreePortee(partition, (TypePortee)choix.type, choix.cle, true);
        if (!portee)
            return nullptr;
        nouvelle = true;
        SetNomPortee(portee, nom);
        if (choix.type == kPorteeRythme) {
            KitParDefaut(portee);
            DialogueLois(doc, portee);
        }
        // Lyrics and audio staves get no instrument. With automatic creation, a failure removes
        // the staff just made, so none is left half set up.
        if (choix.type != kPorteeParoles && choix.type != kPortePisteAudio) {
            if (Prefs.IsCreationAutomatiqueInstrument) {
                if (AttacheInstrumentPortee(portee) < 0) {
                    SupprimePortee(partition, GetIndexPortee(partition, portee), 0);
                    return nullptr;
                }
            } else if (choix.type != kPorteeRythme) {
                const int16_t cree = CreeInstrumentNomme(partition, nom);
                if (cree > 0)
                    (*portee)->indexInstrument = cree;
                DialogueChoixInstrument(doc, portee, 1, 1, nullptr);
            }
        }
        // Made here: no longer the fresh staff the creation left.
        (*portee)->modifiee = 0;
        RelanceSiJouee(partition);
    } else {
        PrepareUndo(doc, kMasqueUndoPortees, kActionTypePortee);
        // Changing only the clef or the tablature options skips this whole block, questions
        // included.
        if (choix.type != typeAvant) {
            // At most one question is asked. Leaving an audio track always asks; the other two
            // cases ask only when the staff holds elements.
            int16_t question = 0;
            if (typeAvant == kPortePisteAudio)
                question = kQuestionAudio;
            else if (choix.type == kPorteeBatterie && ContientElements(portee))
                question = kQuestionBatterie;
            else if ((choix.type == kPorteeParoles || choix.type == kPortePisteAudio) && ContientElements(portee))
                question = kQuestionPerteNotes;
            if (question && !AlerteQuestionStr(question)) {
                MarqueDocumentModifie(doc, 1);
                return nullptr;
            }
            if (choix.type == kPortePisteAudio) {
                // In the output's format; the stream the staff held is ours to release.
                const int16_t ancien = (*portee)->fluxPiste;
                InstallePorteeAudio(portee, gConfigNumerique.SampleRate, gConfigNumerique.NbBits);
                // The old stream is released only after the new installation, and only if the
                // staff no longer uses it.
                if (ancien > 0 && ancien != (*portee)->fluxPiste)
                    DisposeFlux(ancien);
            } else {
                // The staff's stream is released and its number cleared before the new type is
                // installed, so the staff does not keep a released number.
                if ((*portee)->fluxPiste) {
                    DisposeFlux((*portee)->fluxPiste);
                    (*portee)->fluxPiste = 0;
                }
                InstalleTypePortee(portee, (TypePortee)choix.type);
                if (choix.type == kPorteeBatterie) {
                    CalculeCompteurTempsPortee(portee, 4);
                    ReconstruitListeElements(portee, false);
                } else if (choix.type == kPorteeRythme) {
                    KitParDefaut(portee);
                    DialogueLois(doc, portee);
                }
            }
            if ((*portee)->type != kPortePisteAudio) {
                // An instrument index outside the score's list, as a staff that had none may hold,
                // gets an instrument now.
                const int16_t slot = (*portee)->indexInstrument;
                if (slot < 0 || slot >= (*partition)->nbInstruments)
                    AttacheInstrumentPortee(portee);
                if ((*portee)->type == kPorteeParoles)
                    RepositionneTextesLigne(portee, 1, 0);
            }
            MarqueDocumentModifie(doc, 1);
        }
    }

    // What a new staff has: lines 0 to 4 and the clef at bar 0.
    (*portee)->reglagesLignes[0] = 0;
    (*portee)->reglagesLignes[1] = 4;
    // The clef goes in even when the type did not change. InitEnteteEtatPortee runs before
    // reserve[0] is set, so that it cannot overwrite the tenor choice.
    Cle cle;
    InitEnteteEtatPortee(choix.cle, &cle);
    cle.reserve[0] = choix.varianteCle;
    SetTonalitePortee(partition, portee, 0, &cle, 0);

    // Read again, because the pointer taken before the dialog may be out of date after a creation
    // or a change of type.
    propre = (TablaturePorteeHdl)(*portee)->tablature;
    if (choix.variante == kMancheAucun) {
        if (propre) {
            SupprimeTablaturePortee(portee);
            InstalleProcsTablature(portee);
        }
    } else if (avaitRecord && varianteAvant == choix.variante) {
        FixeOptions(propre, typeAvant == kPorteeGraphique, sansMesures);
    } else if (!avaitRecord && propre) {
        // Made with the staff: left as it came.
    } else {
        // Reached when the variant changed or the staff has no record yet. The old record is
        // removed before the new one is created.
        if (propre)
            SupprimeTablaturePortee(portee);
        TablaturePorteeHdl t = CreeTablaturePortee(portee, choix.variante);
        MarqueDocumentModifie(doc, 1);
        // If no record could be made, the staff is kept without one.
        if (t) {
            ReinitialiseTablatureFamille(t, true);
            (*t)->famille = choix.variante;
            InstalleRoutinesTablature(portee, choix.variante);
            FixeOptions(t, (*portee)->type == kPorteeGraphique, sansMesures);
            // A family without a dialog routine counts as confirmed. Cancelling that dialog
            // removes a staff made in this call, while an existing staff stays with its new
            // record.
            ProcTablature reglage = (*t)->routines[kTabDialogue];
            const Boolean confirme = !reglage || ((ProcTabDialogue)reglage)(doc, portee, false);
            if (!confirme && nouvelle) {
                SupprimePortee(partition, GetIndexPortee(partition, portee), 0);
                return nullptr;
            }
        }
    }
    // A staff with bars of its own shows no tablature display block.
    if (!IsPorteeSansMesuresOuVide(portee))
        (*portee)->blocOptionnelMontre = 0;
    // Comes after the type and record are settled. The scroll bars are recalculated only for a new
    // staff.
    AjusteHauteurMinimalePortee(portee);
    if (nouvelle)
        RecalculeAscenseursDocument(doc);
    MarqueDocumentModifie(doc, 1);
    MetAJourFenetreDocument(doc, 15);
    MarqueModifieEtRedessine(doc);
    RedessinePaletteCantolin();
    return portee;
}
