// The track edit state and the writing of the dialog's result.
#include "BreEtatEditionPiste.h"

#include "BreAffichagePisteNumerique.h"
#include "BreDocument.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "BreImportPisteNumerique.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreDriverSortie.h"
#include "Flux.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <string.h>

// Holds the single state of the track edit dialog and writes its result into the score.
// EcritResultatEdition picks the stream or streams according to modeCanaux, creates the staves
// that the caller did not supply, and copies through Copie, which adds the window and marker
// limits from the state. The state must therefore be filled in before the call, with at least the
// left stream. Afterwards the score is refreshed and the document marked as modified.
static EtatEditionPiste sEtat;

EtatEditionPiste *GetEtatEditionPiste(void) { return &sEtat; }

// Frees the mono and karaoke streams only; the left and right ones are untouched. Zero means no
// stream, so clearing both fields makes a second call harmless.
void LibereFluxDerives(void)
{
    if (sEtat.fluxMono)
        DisposeFlux(sEtat.fluxMono);
    if (sEtat.fluxKaraoke)
        DisposeFlux(sEtat.fluxKaraoke);
    sEtat.fluxMono = sEtat.fluxKaraoke = 0;
}

static PorteeHdl NouvellePiste(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return nullptr;
    PorteeHdl p = NouvellePortee(doc->partitionCourante, kPortePisteAudio);
    if (p) {
        // Relies on the format in the state, which EcritResultatEdition fills in before any staff
        // is created.
        ChangeFormatPisteNumerique(p, (uint32_t)sEtat.frequence, sEtat.bits);
        AppliqueHauteurParDefautPortee(p);
    }
    return p;
}

static Boolean Copie(SDoc *doc, PorteeHdl portee, int16_t flux, int32_t decalage, int16_t mode, Boolean arret)
{
    return CopieFluxDansPisteNumerique(doc, portee, flux, decalage, mode, arret, sEtat.debutFenetre, sEtat.finFenetre,
                                       sEtat.limiteMarqueur);
}

Boolean EcritResultatEdition(SDoc *doc, PorteeHdl destination, PorteeHdl droite, int32_t decalage, int16_t mode,
                             Boolean arretMarqueur)
{
    if (!sEtat.fluxGauche)
        return false;
    if (decalage < 0)
        decalage = 0;
    // A frequency of 0 means no format was chosen, so rate and width both come from the left
    // stream.
    if (sEtat.frequence == 0) {
        sEtat.frequence = (int32_t)UnpackSampleRate(GetSampleRateFlux(sEtat.fluxGauche));
        sEtat.bits = GetNbBitsFlux(sEtat.fluxGauche);
    }
    if (!destination) {
        destination = NouvellePiste(doc);
        if (!destination)
            return false;
        // The caller's mode applies to an existing staff; a staff just created is written with
        // mode 0. When a stereo pair is split, its left staff gets 0 in niveaux[0] and a newly
        // created right one gets 127.
        mode = 0;
        if (sEtat.modeCanaux == 1 && sEtat.fluxDroit)
            (*destination)->niveaux[0] = 0;
    }
    Boolean ok;
    // The karaoke stream goes to one staff with niveaux[0] at 64, set only after the copy
    // succeeds. If mode 2 has no karaoke stream, the choice falls through to the cases below.
    if (sEtat.modeCanaux == 2 && sEtat.fluxKaraoke) {
        ok = Copie(doc, destination, sEtat.fluxKaraoke, decalage, mode, arretMarqueur);
        if (ok)
            (*destination)->niveaux[0] = 64;
    } else if (sEtat.modeCanaux == 0 || !sEtat.fluxDroit) {
        // Prefers the derived mono stream and otherwise takes the left one, which also serves when
        // there is no right stream.
        ok = Copie(doc, destination, sEtat.fluxMono ? sEtat.fluxMono : sEtat.fluxGauche, decalage, mode, arretMarqueur);
    } else {
        ok = Copie(doc, destination, sEtat.fluxGauche, decalage, mode, arretMarqueur);
        if (ok) {
            // The right staff is created only once the left copy has succeeded. A failure here
            // returns false with the left part already written.
            if (!droite) {
                droite = NouvellePiste(doc);
                if (droite)
                    (*droite)->niveaux[0] = 127;
            }
            ok = droite && Copie(doc, droite, sEtat.fluxDroit, decalage, mode, arretMarqueur);
        }
    }
    // Runs even when a copy failed, since a staff may have been added or partly written by then.
    if (doc && doc->partitionCourante) {
        FinChangementPartition(doc->partitionCourante, true);
        RafraichitPiste(doc);
        doc->modifie = 1;
    }
    return ok;
}
