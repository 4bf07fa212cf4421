// Document record helpers that the score model calls. Main thread only.
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "TimeManager.h"

#include <cstdio>

void MarqueDocumentModifie(SDoc *doc, int16_t flag)
{
    (void)flag;
    if (doc)
        doc->modifie = 1;
}

void RecalculeAscenseursDocument(SDoc *doc)
{
    (void)doc;
}

void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect)
{
    if (!doc) {
        *rect = LongRect{0, 0, 0, 0};
        return;
    }
    if (FenetreEnModeDeroulant(doc)) {
        // The layout views draw on an unbounded canvas.
        *rect = LongRect{0, 32767, 0, 32767};
        return;
    }
    *rect = doc->rectContenu;
    if (FenetreEnModePage(doc))
        return;
    if (!(flags & kContenuAvecEntete) && doc->partitionCourante)
        rect->left += (*doc->partitionCourante)->largeurEnteteGauche;
    if (!(flags & kContenuAvecRegle))
        rect->left += GetLargeurRegle();
    if (!(flags & kContenuAvecBandeaux))
        rect->top += GetHauteurBandeaux(doc);
}

// Notes are named by letter, accidental and octave (middle C is "C4"),
// rests "-"; other elements are not named.
void DecritObjetSouris(PorteeHdl portee, int32_t i, char *texte, size_t taille)
{
    static const char *const kNoms[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
    if (taille == 0)
        return;
    texte[0] = 0;
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    int8_t hauteur = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
    if (hauteur >= 0)
        snprintf(texte, taille, "%s%d", kNoms[hauteur % 12], hauteur / 12 - 1);
    else if (hauteur == kHauteurSilence)
        snprintf(texte, taille, "-");
}
