// Moving or copying a staff's lyrics or chord line onto the staff the role
// chooser picks, with the singing settings (see BreAffecteParoles.h).
#include "BrePaletteCantolin.h"
#include "BreAffecteParoles.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreChoixPortees.h"
#include "BreDocument.h"
#include "BreLignesTexte.h"
#include "BreParolesTexte.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "TextesPortee.h"

#include <string.h>

#include <vector>

namespace {

// The source's items of a line, each with a copy of its text, taken
// before anything on the target changes (the target may be any staff).
struct CopieTexte {
    // Its text handle is set to null; the characters live only in the vector beside it.
    TextePortee item;
    std::vector<char> texte;
};

// Takes the line's items in table order, leaving out those without a text, and leaves the staff
// unchanged.
std::vector<CopieTexte> CopieLigne(PorteeHdl portee, int16_t ligne)
{
    std::vector<CopieTexte> copies;
    const int16_t n = GetNbTextesPortee(portee);
    for (int16_t i = 0; i < n; i++) {
        const TextePortee *t = &((TextePortee *)*(*portee)->textes)[i];
        if (t->ligne != (uint32_t)ligne || !t->texte)
            continue;
        CopieTexte c;
        c.item = *t;
        c.item.texte = nullptr;
        c.item.selectionne = 0;
        const Size taille = GetTailleHandle(t->texte);
        // The whole handle block is copied, not just the part up to a first zero. The zero added
        // after it ends the data even when the block is empty.
        c.texte.assign(*t->texte, *t->texte + taille);
        c.texte.push_back(0);
        copies.push_back(std::move(c));
    }
    return copies;
}

} // namespace

Boolean AffecteChantPortee(PorteeHdl source, int16_t ligne, Boolean gardeSource)
{
    // Only the lyrics and chord lines can be moved; any other line is refused before the chooser
    // is shown.
    if (!source || !(*source)->partition || (ligne != kLigneParoles && ligne != kLigneAccords))
        return false;
    PartitionHdl partition = (*source)->partition;
    PorteeHdl cible = ChoisitPorteeParRole(partition, source, ligne, nullptr, true);
    // Picking the source itself counts as no choice, since the target's line is emptied below.
    if (!cible || cible == source)
        return false;
    const std::vector<CopieTexte> copies = CopieLigne(source, ligne);

    // The target's own items go first, so that the copies replace them rather than mix with them.
    SupprimeLigneTextePortee(cible, ligne);
    if (ligne == kLigneParoles) {
        (*cible)->ligneTexte1.styleB = (*source)->ligneTexte1.styleB;
        SetOptionParoles(cible, 1, GetOptionParoles(source, 1));
        (*cible)->ligneTexte1.drapeau = (*source)->ligneTexte1.drapeau;
        if (!(*cible)->ligneParolesPresente)
            MiseAJourParolesPortee(cible, 0);
    } else {
        CopieReglagesLigneTexte2(source, cible);
        (*cible)->ligneTexte2Presente = 1;
        // On a move, the source stops showing its chord line.
        if (!gardeSource)
            (*source)->ligneTexte2Presente = 0;
    }
    // The target without a voice of its own sings with a copy of the
    // source's.
    if (!(*cible)->reglagesVoix && (*source)->reglagesVoix) {
        // The settings are duplicated so that each staff owns its own handle. If that fails, the
        // target keeps its state and the texts are still copied.
        Handle voix = DupliqueParamVoixPortee(source);
        if (voix) {
            (*cible)->chantee = (*source)->chantee;
            memcpy((*cible)->etatChant, (*source)->etatChant, sizeof (*cible)->etatChant);
            (*cible)->reglagesVoix = voix;
        }
    }
    for (const CopieTexte &c : copies)
        EcritTextePortee(cible, -1, &c.item, c.texte.data());
    // Sorted once, after the last copy is added.
    TrieTextesPortee(cible);

    if (!gardeSource) {
        // The source is emptied only now that the target holds its copies. Whether it still counts
        // as sung is then worked out again from what remains.
        SupprimeLigneTextePortee(source, ligne);
        (*source)->chantee = IsPorteeChantee(source);
        if (ligne == kLigneParoles)
            InvalideChantPortee(source);
        else
            AppliqueAffichageOptionnel(source);
    }
    // Lyrics change what is sung, so the target's singing is invalidated; the chord line only
    // needs its display applied.
    if (ligne == kLigneParoles) {
        ActualiseTexteLigne(cible, kLigneParoles);
        InvalideChantPortee(cible);
        RedessinePaletteCantolin();
    } else {
        AppliqueAffichageOptionnel(cible);
    }
    // Without a document pane the marking and redraw are skipped, but the result is still true.
    if (SDoc *doc = DocumentPane((*partition)->document)) {
        MarqueDocumentModifie(doc, 1);
        MetAJourFenetreDocument(doc, 15);
    }
    return true;
}
