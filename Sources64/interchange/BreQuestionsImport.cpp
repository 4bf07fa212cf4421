// The questions of the imports and exports (see BreQuestionsImport.h).
#include "BreQuestionsImport.h"

namespace {
// Routes each question that an import or export asks to the chooser installed in this shared
// record, or answers it from the model when the field is null. InstalleChoixImport changes the
// record and the four Demande functions look at it on each call, so a change takes effect from the
// next question.
ChoixImport sChoix = {};
} // namespace

ChoixImport InstalleChoixImport(const ChoixImport *choix)
{
    const ChoixImport avant = sChoix;
    if (!choix) {
        // This clears the four fields at once. A null field inside a record leaves the installed
        // chooser in place, so it cannot be used to remove one.
        sChoix = ChoixImport{};
        return avant;
    }
    if (choix->porteeParRole)
        sChoix.porteeParRole = choix->porteeParRole;
    if (choix->porteeTablature)
        sChoix.porteeTablature = choix->porteeTablature;
    if (choix->porteesParoles)
        sChoix.porteesParoles = choix->porteesParoles;
    if (choix->fichierStyle)
        sChoix.fichierStyle = choix->fichierStyle;
    return avant;
}

PorteeHdl DemandePorteeParRole(PartitionHdl partition, PorteeHdl reference, int16_t ligne, FiltrePortee filtre,
                               Boolean avecUndo)
{
    if (sChoix.porteeParRole)
        return sChoix.porteeParRole(partition, reference, ligne, filtre, avecUndo);
    return MeilleurePorteeParRole(partition, reference, filtre);
}

PorteeHdl DemandePorteeTablature(PartitionHdl partition)
{
    if (sChoix.porteeTablature)
        return sChoix.porteeTablature(partition);
    PorteeHdl derniere = nullptr;
    // The staff found counts only when the number is exactly 1, so none is picked by chance among
    // several.
    return CompteTablaturesFrettees(partition, &derniere) == 1 ? derniere : nullptr;
}

Boolean DemandePorteesParoles(DocumentModele *doc, uint8_t *choisies, int16_t nb)
{
    if (sChoix.porteesParoles)
        return sChoix.porteesParoles(doc, choisies, nb);
    // The marks stay as the caller set them; a null pointer or a count of 0 answers like a cancel.
    return doc && choisies && nb > 0;
}

Boolean DemandeFichierStyle(char *chemin, size_t taille)
{
    if (sChoix.fichierStyle)
        return sChoix.fichierStyle(chemin, taille);
    if (chemin && taille)
        chemin[0] = 0;
    return false;
}
