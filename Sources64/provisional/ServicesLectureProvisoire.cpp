// Weak stand-ins for the services of the player whose owners are not
// built: singing and the pitch envelope; see the header. Nothing here allocates on the clock step's path.
#include "ServicesLectureProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRampes.h"
#include "SINSTRUM.h"

#define PROVISOIRE __attribute__((weak))

// The bend steps are not built yet; a microtonal offset becomes a constant
// pitch level of offset x 256 / 100 (1/256 semitone), held for the whole
// note and in force from its first block.
PROVISOIRE void ConstruitRampeHauteur(EtatRampe *r, const JeuAttributs *attributs, int32_t longueurNominale,
                                      int32_t longueur, int32_t blocsParNoire)
{
    (void)longueurNominale;
    (void)longueur;
    (void)blocsParNoire;
    RazEnveloppe(r);
    if (!attributs || attributs->deviation == 0)
        return;
    int32_t niveau = MulDivArrondi(attributs->deviation, 256, 100);
    niveau = niveau < -16383 ? -16383 : niveau > 16383 ? 16383 : niveau;
    r->programme[0] = (uint32_t)niveau; // the level word, sign-extended as the player adds to it
    r->programme[1] = (uint32_t)kRampeTenue << 24;
    r->nombre = 2;
    r->index = 0;
    r->valeur = (int32_t)((uint32_t)niveau << 16);
}
