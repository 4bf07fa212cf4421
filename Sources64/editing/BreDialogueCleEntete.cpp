// The header dialog of the clef, key and time tools: the clef, key and time
// dialog on the records the tool gives. Kept apart so that a tool's tests
// can answer the dialog themselves.
#include "BreDialogueCle.h"

#include "EntetesOutils.h"
#include "InsertionMesures.h"

Boolean DialogueEnteteMesure(ParametresEntete *d)
{
    if (!d)
        return false;
    SignatureMesure *signature = d->signature ? &d->signature->bloc : nullptr;
    return DialogueCleArmureChiffrage(3, d->partition, d->portee, d->mesure, d->titre, d->tonalitePrecedente,
                                      d->tonalite, d->cle, nullptr, signature, d->style, d->styleAnnonce, nullptr,
                                      nullptr, nullptr);
}
