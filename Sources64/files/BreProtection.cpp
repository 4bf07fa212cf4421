// Document protection: the password's digest and the per-operation
// checks, which ask the password through the prompt when told to.
#include "BreProtection.h"


namespace {

// Null until InstalleDemandeurMotDePasse runs; until then a locked document is refused without any
// window.
DemandeurMotDePasse sDemandeur;

Boolean Verrouille(DocumentModele *doc, int16_t permission, int16_t demande)
{
    // The null test has to come first, since the later ones read through doc; permission must be
    // one of the kPermission rows.
    if (!doc || !doc->natif.protege || doc->deverrouille || !doc->natif.permissions[permission])
        return false;
    if (!demande)
        return true;
    // Inverted on purpose: the prompt's true means usable, while true here means refused.
    return !DemandeMotDePasseModele(doc);
}

} // namespace

DemandeurMotDePasse InstalleDemandeurMotDePasse(DemandeurMotDePasse demandeur)
{
    const DemandeurMotDePasse avant = sDemandeur;
    sDemandeur = demandeur;
    return avant;
}

Boolean DemandeMotDePasseModele(DocumentModele *doc)
{
    if (!doc)
        return false;
    if (!doc->natif.protege || doc->deverrouille)
        return true;
    // Nothing here sets deverrouille, so a prompt that answers true without setting it is run
    // again at the next guarded operation.
    return sDemandeur ? sDemandeur(doc) : false;
}

uint32_t EmpreinteMotDePasse(const char *motDePasse)
{
    if (!motDePasse || !motDePasse[0])
        return 0;
    // FNV-1a over the upper-cased bytes; 0 is kept for "no password".
    uint32_t h = 2166136261u;
    for (const uint8_t *p = (const uint8_t *)motDePasse; *p; p++) {
        // Folds ASCII letters only: 'b' (98) becomes 98 - 97 + 65 = 66, while accented bytes are
        // hashed unchanged. Another folding would no longer match digests already stored in files.
        const uint8_t c = (uint8_t)(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
        h ^= c;
        h *= 16777619u;
    }
    // A password whose hash comes out as 0 gets 1, so it can't pass for an empty one.
    return h ? h : 1;
}

Boolean DocumentVerrouille(DocumentModele *doc, int16_t demande) { return Verrouille(doc, kPermissionEdition, demande); }
Boolean ImpressionVerrouillee(DocumentModele *doc, int16_t demande) { return Verrouille(doc, kPermissionImpression, demande); }
Boolean SauvegardeVerrouillee(DocumentModele *doc, int16_t demande) { return Verrouille(doc, kPermissionSauvegarde, demande); }
Boolean ExportAudioVerrouille(DocumentModele *doc, int16_t demande) { return Verrouille(doc, kPermissionExportAudio, demande); }
Boolean ExportGraphiqueVerrouille(DocumentModele *doc, int16_t demande)
{
    return Verrouille(doc, kPermissionExportGraphique, demande);
}

Boolean DocumentVerrouilleImpression(DocumentModele *doc) { return ImpressionVerrouillee(doc, 1); }
int32_t TestSauvegardeProtegee(DocumentModele *doc, Boolean demande) { return SauvegardeVerrouillee(doc, demande) ? 1 : 0; }
Boolean DemandeMotDePasseExport(DocumentModele *doc) { return ExportAudioVerrouille(doc, 1); }

Boolean VerifieDocumentImprimable(DocumentModele *doc, int16_t demande)
{
    // Both permissions are tested with demande 0, which opens no window; a document guarding both
    // thus reaches the single prompt below instead of asking twice.
    if (!ImpressionVerrouillee(doc, 0) && !ExportGraphiqueVerrouille(doc, 0))
        return false;
    if (!demande)
        return true;
    return !DemandeMotDePasseModele(doc);
}
