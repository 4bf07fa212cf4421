// Document record helpers that the score model calls. Main thread only.
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "Portees.h"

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
    (void)flags;
    *rect = doc ? doc->rectContenu : LongRect{0, 0, 0, 0};
}

static Boolean gShift;

Boolean GetEtatShift(void) { return gShift; }
void SetEtatShift(Boolean enfoncee) { gShift = enfoncee; }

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
