// The user's stop as the model asks for it (see BreAbandonUtilisateur.h).
#include "BreAbandonUtilisateur.h"

namespace {
const SourceAbandon *sSource = nullptr;
} // namespace

const SourceAbandon *InstalleSourceAbandon(const SourceAbandon *source)
{
    const SourceAbandon *avant = sSource;
    sSource = source;
    return avant;
}

Boolean DemandeAbandonUtilisateur(void) { return sSource && sSource->teste ? sSource->teste() : false; }

Boolean LitDemandeAbandonUtilisateur(void) { return sSource && sSource->lit ? sSource->lit() : false; }

Boolean TesteAbandonUtilisateur(void) { return DemandeAbandonUtilisateur(); }
