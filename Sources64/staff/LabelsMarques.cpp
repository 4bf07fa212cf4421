// Named-mark labels. A label item is any text item holding "$!"; the mark
// it shows is the one of the bar its start time lies in. Items are placed
// from the score's settings and the label text measured in the labels'
// style. Main thread only.
#include "LabelsMarques.h"

#include "BreEditionTexte.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreMarquesDocument.h"
#include "Dialogs.h"
#include "BRETEXT.h"
#include "Memory.h"
#include "PortText.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "TextesPortee.h"

#include <stdio.h>
#include <string.h>

namespace {

const int16_t kPoliceLabels = 20, kFaceLabels = 129, kTailleLabels = 24;

// Points straight into the marks' block and takes the count from the block's size. The pointer
// must be fetched again after anything that could move or resize that block. With no score or no
// marks, n is 0 and the result null.
const MarqueNommee *Marques(DocumentModele *doc, int16_t *n)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    *n = 0;
    if (!p || !(*p)->marquesNommees)
        return nullptr;
    *n = (int16_t)(GetHandleSize((*p)->marquesNommees) / (Size)sizeof(MarqueNommee));
    return (const MarqueNommee *)*(*p)->marquesNommees;
}

PorteeHdl PremierePortee(DocumentModele *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    return p && (*p)->nbPortees > 0 ? (*p)->portees[0] : nullptr;
}

// The lower of the stored count and what the block can hold, so a count larger than the block
// never leads past its end.
int32_t NbTextes(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const int32_t n = (int32_t)(GetHandleSize((*portee)->textes) / (Size)sizeof(TextePortee));
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : n;
}

// Makes no range check: i must be below NbTextes. The pointer goes stale once the block is
// resized.
TextePortee *Texte(PorteeHdl portee, int32_t i) { return (TextePortee *)*(*portee)->textes + i; }

// The search for a zero byte within the block comes first, because strstr would run past the end
// of a text that has no terminator.
Boolean EstLabel(const TextePortee *t)
{
    if (!t->texte || !*t->texte)
        return false;
    const Size n = GetHandleSize(t->texte);
    return memchr(*t->texte, 0, (size_t)n) && EstTexteLabel(*t->texte);
}

// Frees the item's own text before the move overwrites its handle, then closes the gap and shrinks
// the block. Removing item 2 of 5 moves two items down; removing the last moves none. Later items
// change index, so callers that delete in a loop go from the end.
void SupprimeTexte(PorteeHdl portee, int32_t i)
{
    const int32_t n = NbTextes(portee);
    DisposeHandleMem(Texte(portee, i)->texte);
    TextePortee *t = Texte(portee, 0);
    memmove(t + i, t + i + 1, (size_t)(n - i - 1) * sizeof *t);
    (*portee)->nbTextes = (int16_t)(n - 1);
    SetHandleSize((*portee)->textes, (Size)(n - 1) * (Size)sizeof(TextePortee));
}

Boolean DansMesure(PartitionHdl partition, const TextePortee *t, int16_t mesure)
{
    // A negative start is rejected before the cast, which would turn it into a huge time.
    return t->debut >= 0 && GetMesureAuTemps(partition, (uint32_t)t->debut) == mesure;
}

// Mode 'A' with a frame gives "$S$!A", without one "$!A".
void TexteLabel(char mode, Boolean encadre, char *texte, size_t taille)
{
    snprintf(texte, taille, "%s$!%c", encadre ? "$S" : "", mode);
}

} // namespace

Boolean EstTexteLabel(const char *texte) { return texte && strstr(texte, "$!") != nullptr; }

void LettresLabel(int32_t n, char *texte, size_t taille)
{
    // Seven letters are enough for a 32-bit number, so 16 bytes cannot run out.
    char inverse[16];
    int k = 0;
    // Base 26 without a zero: after "Z" comes "AA".
    for (int32_t v = n + 1; v > 0 && k < (int)sizeof inverse; v = (v - 1) / 26)
        inverse[k++] = (char)('A' + (v - 1) % 26);
    // The letters were produced last one first and are read back in reverse. For n = 27, v is 28,
    // which gives 'B', then 1, which gives 'A': the text is "AB".
    size_t j = 0;
    while (k > 0 && j + 1 < taille)
        texte[j++] = inverse[--k];
    if (taille > 0)
        texte[j] = 0;
}

Boolean GetTexteMarqueNommee(DocumentModele *doc, char mode, uint32_t temps, char *texte)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || !texte)
        return false;
    const int16_t i = GetMarqueNommee(doc, (int16_t)GetMesureAuTemps(p, temps));
    int16_t n = 0;
    const MarqueNommee *m = Marques(doc, &n);
    if (i < 0 || i >= n || m[i].cachee)
        return false;
    // Hidden marks use up no letter or number. If mark 1 of marks 0 to 2 is hidden, mark 2 has one
    // visible mark before it and is labelled "B" or "2".
    int32_t visibles = 0;
    for (int16_t k = 0; k < i; k++)
        if (!m[k].cachee)
            visibles++;
    // Letters count from 0 and numbers from 1, hence the added 1. A name may fill its field
    // without a terminator, so its length is bounded by the field's size.
    if (mode == kModeLabelLettres)
        LettresLabel(visibles, texte, kTailleTexteLabel);
    else if (mode == kModeLabelNombres)
        snprintf(texte, kTailleTexteLabel, "%d", (int)(visibles + 1));
    else
        snprintf(texte, kTailleTexteLabel, "%.*s", (int)strnlen(m[i].nom, sizeof m[i].nom), m[i].nom);
    return true;
}

// Takes the first label met, staff by staff, as the model. When there is none, the outputs still
// receive the defaults and the result is false. Either output may be null.
Boolean GetModeleLabelMarque(DocumentModele *doc, char *texte, StyleTexte *style)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    for (int16_t s = 0; p && s < (*p)->nbPortees; s++) {
        PorteeHdl portee = (*p)->portees[s];
        for (int32_t i = 0; i < NbTextes(portee); i++) {
            const TextePortee *t = Texte(portee, i);
            if (!EstLabel(t))
                continue;
            if (texte)
                snprintf(texte, kTailleTexteLabel, "%s", (const char *)*t->texte);
            if (style)
                *style = t->style;
            return true;
        }
    }
    if (texte)
        snprintf(texte, kTailleTexteLabel, "$!%c", kModeLabelNom);
    if (style) {
        memset(style, 0, sizeof *style);
        style->police = kPoliceLabels;
        style->face = kFaceLabels;
        style->taille = kTailleLabels;
    }
    return false;
}

// Without a document NbTextes returns 0, so the loop body that reads doc is never entered.
void SupprimeLabelMarqueMesure(DocumentModele *doc, int16_t mesure)
{
    PorteeHdl portee = PremierePortee(doc);
    for (int32_t i = NbTextes(portee) - 1; i >= 0; i--)
        if (EstLabel(Texte(portee, i)) && DansMesure(doc->partitionCourante, Texte(portee, i), mesure))
            SupprimeTexte(portee, i);
}

// Goes through every staff, although CreeLabelsMarques writes on the first alone, so labels found
// on other staves go too.
void SupprimeLabelsMarques(DocumentModele *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    for (int16_t s = 0; p && s < (*p)->nbPortees; s++) {
        PorteeHdl portee = (*p)->portees[s];
        for (int32_t i = NbTextes(portee) - 1; i >= 0; i--)
            if (EstLabel(Texte(portee, i)))
                SupprimeTexte(portee, i);
    }
}

// Handles each mark in one of three ways: a label already in its bar is rewritten, or removed if
// the mark is hidden; a visible mark without a label gets a new item; a hidden one without a label
// is passed over.
void CreeLabelsMarques(DocumentModele *doc, char mode, Boolean encadre, const StyleTexte *style)
{
    PorteeHdl portee = PremierePortee(doc);
    if (!portee || !style)
        return;
    PartitionHdl p = doc->partitionCourante;
    SetEtatSelectionAffiche(doc, 0);
    SetResolutionPartition(p);
    char markup[16];
    TexteLabel(mode, encadre, markup, sizeof markup);
    int16_t nb = 0;
    Marques(doc, &nb);
    for (int16_t k = 0; k < nb; k++) {
        int16_t n = 0;
        // The mark is fetched again on each pass and copied by value, because the text edits below
        // may move memory.
        const MarqueNommee m = Marques(doc, &n)[k];
        int32_t trouve = -1;
        for (int32_t i = 0; i < NbTextes(portee) && trouve < 0; i++)
            if (EstLabel(Texte(portee, i)) && DansMesure(p, Texte(portee, i), m.mesure))
                trouve = i;
        if (trouve >= 0) {
            if (m.cachee) {
                SupprimeTexte(portee, trouve);
            } else {
                // The item is copied out, so the argument does not point into the array being
                // edited. It carries its own style and place, and the style parameter plays no
                // part here.
                TextePortee item = *Texte(portee, trouve);
                EcritTextePortee(portee, (int16_t)trouve, &item, markup);
            }
            continue;
        }
        if (m.cachee)
            continue;
        // The expanded text is what gets measured, since the stored markup is only a few
        // characters long and says nothing about the width on screen.
        char texte[kTailleTexteLabel];
        const uint32_t debut = GetDebutMesure(p, m.mesure);
        if (!GetTexteMarqueNommee(doc, mode, debut, texte))
            continue;
        // The font, size and face must be set before GetFontInfo and FStringWidth, which both
        // measure with the current text settings.
        TextFont(style->police);
        TextSize(style->taille);
        TextFace(style->face);
        TeloFontInfo info;
        GetFontInfo(&info);
        const int32_t largeur = (int32_t)FStringWidth(texte);
        const int32_t hauteur = (int32_t)(info.ascent + info.descent);
        TextePortee item;
        memset(&item, 0, sizeof item);
        item.style = *style;
        item.ligne = 0;
        item.vue = (uint32_t)-2;
        const int32_t xDebut = TempsVersPositionX(p, debut);
        // The right edge is counted from the start of the next bar: with that at 500, an offset of
        // 10 and a width of 60, it is 586. It is stored as a time, like the left edge.
        const int32_t xFin = TempsVersPositionX(p, GetDebutMesure(p, m.mesure + 1)) + (*p)->decalageLabelsH +
                             largeur + 16;
        item.debut = (int32_t)PositionXVersTemps(p, xDebut);
        item.fin = (int32_t)PositionXVersTemps(p, xFin);
        // The bottom edge lies four line spacings above the vertical offset. With offset 0 and
        // spacing 8 it is -32, and a text 12 high puts the top at -48.
        const int32_t bas = (*p)->decalageLabelsV - (int32_t)(4 * (*portee)->espacementLignes);
        item.bas = EchelleTaillePorteeInverse(p, bas);
        item.haut = EchelleTaillePorteeInverse(p, bas - hauteur - 4);
        item.decalageGauche = (int16_t)((*p)->decalageLabelsH - GetOptionsMesure(p, m.mesure));
        EcritTextePortee(portee, -1, &item, markup);
    }
}

void ActualiseLabelsMarques(DocumentModele *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || !(*p)->labelsAutomatiques)
        return;
    // Old labels go first, so that the creation finds none to reuse and gives each one the current
    // style.
    SupprimeLabelsMarques(doc);
    // A local copy, so that no pointer into the score's block is held while labels are being
    // created.
    const StyleTexte style = (*p)->styleLabels;
    CreeLabelsMarques(doc, (char)(*p)->modeLabels, (*p)->labelsEncadres != 0, &style);
}
