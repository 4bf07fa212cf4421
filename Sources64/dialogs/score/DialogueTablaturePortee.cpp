// The tablature settings dialogs of a staff (see DialogueTablaturePortee.h).
#include "DialogueTablaturePortee.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreSignauxDocument.h"
#include "BreTablature.h"
#include "Dialogs.h"
#include "MiseAJourPartition.h"
#include "Portees.h"

#include <cstring>

namespace {

// The three family items must stay consecutive and in the order of kFamilles in
// DialogueTablaturePortee, which is indexed by item - kItemFamilleFrettes.
enum {
    kDialogueFamille = 210,
    kItemFamilleAnnule = 1,
    kItemFamilleFrettes = 2,
    kItemFamilleHarmonica = 3,
    kItemFamilleAccordeon = 4,
};

// Dialog 210: the family of a new record. Answers the item hit; 1 (cancel)
// when the dialog cannot be opened.
int16_t DialogueFamilleTablature(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueFamille, 2, false, false, true, &contexte);
    if (!d)
        return kItemFamilleAnnule;
    SetDialogCancelItem(d, kItemFamilleAnnule);
    int16_t item = kItemAucun;
    do
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
    while (item <= 0);
    FermeDialogue(&contexte);
    return item;
}

} // namespace

// Finds or creates the staff's tablature record, runs the settings dialog of its family, then
// applies the result to the staff that owns the record in the current score. Cancelling the family
// choice returns before anything is created.
Boolean DialogueTablaturePortee(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return false;
    PartitionHdl partition = (*portee)->partition;
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    Boolean existait = false;
    TypePortee typeAvant = (*portee)->type;
    PorteeHdl proprietaire = portee;
    // An existing record may be owned by another staff than the one asked about. The owner then
    // stands in for it, and its type is the one remembered as the type before the dialog.
    if (t) {
        proprietaire = GetPorteeProprietaireTablature(partition, t);
        if (!proprietaire)
            proprietaire = portee;
        existait = true;
        typeAvant = (*proprietaire)->type;
    } else {
        const int16_t item = DialogueFamilleTablature();
        if (item == kItemFamilleAnnule)
            return false;
        // Item 2 picks kFamilles[0], item 4 picks kFamilles[2]. Another item creates nothing, and
        // the lookup below then ends the call.
        if (item >= kItemFamilleFrettes && item <= kItemFamilleAccordeon) {
            static const int16_t kFamilles[3] = {kFamilleFrettes, kFamilleHarmonica, kFamilleAccordeon};
            CreeTablatureFamille(portee, kFamilles[item - kItemFamilleFrettes]);
        }
    }
    t = GetTablaturePortee(proprietaire);
    if (!t)
        return false;
    // The score on display can differ from the staff's own, so the owner is looked up again in the
    // one about to be changed.
    PartitionHdl courante = doc->partitionCourante ? doc->partitionCourante : partition;
    PorteeHdl cible = GetPorteeProprietaireTablature(courante, t);
    ProcTablature dialogue = (*t)->routines[kTabDialogue];
    Boolean reponse = false;
    if (cible && dialogue)
        reponse = ((ProcTabDialogue)dialogue)(doc, cible, existait);
    // The answer can only be true when cible was found, so the test of the answer has to come
    // before cible is dereferenced.
    if (reponse && (*cible)->type == kPorteeTablature)
        AppliqueReglagesTablature(courante, cible, t, typeAvant);
    // Done whatever the answer, because a new record may have been created above even when its
    // settings dialog was refused.
    if (courante)
        MarqueMiseAJourPartition(courante, kMajLayout);
    SignaleVuesEtContenuAMettreAJour(doc);
    return reponse;
}
