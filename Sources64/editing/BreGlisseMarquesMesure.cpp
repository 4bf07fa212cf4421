// The drag of a bar mark (see BreGlisseMarquesMesure.h).
#include "BreGlisseMarquesMesure.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreSignauxDocument.h"
#include "BreSouris.h"
#include "MarquesMesure.h"
#include "MarquesMesureFenetre.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"

#include <cstdio>

namespace {

enum { kGenreArpege = 98, kGenreGraphique = 106, kGenreLigne = 110 };
const int16_t kListeContextuelleMarque = 0;
const int16_t kActionMarque = 0x1F;

// A null staff hands EchelleTaillePortee a null partition. The grab zones below go through this,
// so they follow the size of the staves.
int32_t Echelle(PorteeHdl portee, int32_t v) { return EchelleTaillePortee(portee ? (*portee)->partition : nullptr, v); }

} // namespace

// Runs the whole gesture, from the press at point until the button is released. One undo snapshot
// is taken first, then either the contextual menu acts on the mark or a loop moves or sizes it. k
// is the index of the bar's entry in mesuresPortee, j the mark within it, and partie the piece of
// a line that was caught.
void GlisseMarqueMesure(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t k, int16_t j, LongPoint point,
                        int16_t partie)
{
    MarqueElement *m = GetMarqueMesure(portee, k, j);
    // The entry at k must still belong to the bar the caller meant; otherwise nothing is touched
    // and no undo is prepared.
    if (!m || ((MesurePortee *)*(*portee)->mesuresPortee)[k].mesure != mesure)
        return;
    SetCurseur(24);
    PrepareUndoPortee(portee, kActionMarque);
    // The snapshot may have moved blocks: find the mark again.
    m = GetMarqueMesure(portee, k, j);
    if (!m)
        return;
    // The starting offsets are read as signed bytes, so 0xFE counts as -2. Each move restarts from
    // them with the total displacement, so rounding does not build up during the drag.
    const int32_t a0 = (int8_t)m->octetA, b0 = (int8_t)m->octetB;
    const uint16_t genre = m->genre;
    const int16_t choix = ChoixClicContextuelTexte(kListeContextuelleMarque);
    // A choice of 1 opens the menu only with the right button; with the left one it falls through
    // to the drag, as 0 does.
    if (choix > 1 || (choix == 1 && BoutonDroit())) {
        ChoixMenuMarqueMesure(doc, portee, k, j, choix);
    } else {
        LongRect r;
        int32_t x, y;
        PositionMarqueMesure(portee, mesure, m, &x, &y);
        GetRectMarque(portee, m, x, y, &r, GetAttributsMarquesMesure(portee, k));
        Boolean taille = false;
        LongPoint reference = point;
        if (APoigneeTailleMarqueMesure(genre)) {
            if (genre == kGenreArpege) {
                // An arpeggio is sized from a band along its bottom edge, whatever the horizontal
                // position, while a graphic needs its bottom right corner.
                taille = point.v >= r.bottom - Echelle(portee, 16);
                reference = LongPoint{x, y};
            } else if (genre == kGenreGraphique) {
                taille = point.v >= r.bottom - Echelle(portee, 4) && point.h >= r.right - Echelle(portee, 4);
                reference = LongPoint{r.left, r.top};
            } else if (genre == kGenreLigne) {
                // A line is edited by its points and segments; sizing it by
                // its body is not provided.
                taille = partie >= 4 || partie == 2;
                if (!taille)
                    printf("not done\n");
            } else {
                taille = point.h >= r.right - Echelle(portee, 16);
                reference = LongPoint{r.left + Echelle(portee, 14), r.top};
            }
        }
        ArcMarque arc0;
        GetArcMarque(m, &arc0);
        SetCurseur(genre == kGenreGraphique || genre == kGenreLigne ? 13 : 15);
        LongPoint avant = point;
        do {
            LongPoint souris;
            PositionPorteeSouris(doc, portee, &souris);
            // In a do-while, continue still evaluates the condition, so releasing a motionless
            // mouse ends the loop.
            if (souris.h == avant.h && souris.v == avant.v)
                continue;
            avant = souris;
            m = GetMarqueMesure(portee, k, j);
            AttributsElement *a = GetAttributsMarquesMesure(portee, k);
            if (!m || !a)
                break;
            if (!taille) {
                DeplaceMarqueMesure(m, a0, b0, EchelleResolutionInverse(souris.h - point.h),
                                    EchelleResolutionInverse(souris.v - point.v));
            } else {
                const int32_t dx = EchelleResolutionInverse(souris.h - reference.h);
                const int32_t dy = EchelleResolutionInverse(souris.v - reference.v);
                if (genre == kGenreArpege) {
                    // One step for each 7 units below the mark's position: dy of 30 gives 4, and a
                    // pointer above it gives 0.
                    a->arpegeDernier = (uint16_t)(dy / 7 < 0 ? 0 : dy / 7);
                } else if (genre == kGenreGraphique) {
                    const ObjetGraphique *o = GetGraphiqueId(portee, GetIdGraphiqueMarque(m));
                    // A graphic that cannot be found passes a height of 0.
                    const int32_t h = o ? o->bas - o->haut : 0;
                    SetEchelleGraphiqueMarque(m, EchelleMarqueGlissee(dy, h));
                } else if (genre == kGenreLigne) {
                    ArcMarque arc = arc0;
                    const int32_t ddx = EchelleResolutionInverse(souris.h - point.h);
                    const int32_t ddy = EchelleResolutionInverse(souris.v - point.v);
                    if (partie == 5) {
                        arc.milieuX = (int16_t)(arc0.milieuX + ddx);
                        arc.milieuY = (int16_t)(arc0.milieuY + ddy);
                    } else if (partie == 6) {
                        arc.finX = (int16_t)(arc0.finX + ddx);
                        arc.finY = (int16_t)(arc0.finY + ddy);
                    } else if (partie == 4) {
                        // The middle and end points are relative to the mark, so moving its origin
                        // by ddx takes ddx off both to keep them in place: with ddx 10, a milieuX
                        // of 40 becomes 30.
                        DeplaceMarqueMesure(m, a0, b0, ddx, ddy);
                        arc.milieuX = (int16_t)(arc0.milieuX - ddx);
                        arc.milieuY = (int16_t)(arc0.milieuY - ddy);
                        arc.finX = (int16_t)(arc0.finX - ddx);
                        arc.finY = (int16_t)(arc0.finY - ddy);
                    } else {
                        DeplaceMarqueMesure(m, a0, b0, ddx, ddy);
                    }
                    SetArcMarque(m, &arc);
                } else {
                    // The length is cut to a whole number: dx of 70 gives 10.77, stored as 10, and
                    // a negative one is stored as 0.
                    const float l = (float)dx / 6.5f;
                    a->parametresTrille[0] = (uint16_t)(l < 0 ? 0 : l);
                }
            }
            if (doc)
                SignaleVuesEtContenuAMettreAJour(doc);
        } while (BoutonEncoreEnfonce());
    }
    SignaleDocumentModifie(doc, 0);
    SignaleContenuAMettreAJour(doc, 1);
}
