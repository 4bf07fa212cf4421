// Chord printing: the chords of a neck as pages of diagrams.
#include "BreImpressionAccords.h"

#include "BreAccordsGuitare.h"
#include "BreChoixListes.h"
#include "BreImpression.h"
#include "BreManches.h"
#include "BreStylesPref.h"
#include "DessinDiagrammes.h"
#include "DiagrammesPiano.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesPartitionDialogue.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "Shapes.h"
#include "SRESOLUT.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

enum { kPoliceTitre = 20, kStyleNomsAccords = 14 };

int32_t sDerniereManche = 0;
ReglagesPartition sReglagesAccords;

struct Impression {
    Handle liste;
    int32_t manche;
};

DoigteDiagramme Doigte(const AccordGuitare &a)
{
    DoigteDiagramme d;
    memcpy(d.stringMarks, a.stringMarks, sizeof d.stringMarks);
    d.position = a.position;
    d.fingerCount = a.fingerCount;
    memcpy(d.fingers, a.fingers, sizeof d.fingers);
    return d;
}

void Titre(int32_t manche, char *titre, size_t taille)
{
    if (manche == kManchePiano) {
        snprintf(titre, taille, "Piano");
        return;
    }
    titre[0] = 0;
    const int16_t index = ChercheManche(manche);
    if (index >= 0)
        GetNomManche(index, titre, taille);
}

int16_t DessinePageImpressionAccords(SDoc *, ReglagesPartition *, void *donnees, int16_t page, int16_t, int16_t nbPages,
                                     PageSetup *infos)
{
    const Impression *imp = (const Impression *)donnees;
    if (!imp || !infos)
        return -1;
    char titre[kTailleNomManche + 8];
    Titre(imp->manche, titre, sizeof titre);
    return DessinePageAccordsGuitare(titre, imp->liste, imp->manche, page, page == 9999 ? 0 : nbPages,
                                     &infos->page);
}

ReglagesPartition *ReglagesPage(SDoc *doc, int16_t) { return GetReglagesImpressionAccords(doc); }

} // namespace

int16_t ColonnesPageAccords(int16_t largeur, int16_t u, int16_t *marge)
{
    if (u < 1)
        u = 1;
    int16_t c = (int16_t)((largeur - u) / (8 * u));
    if (c < 1)
        c = 1;
    if (marge)
        *marge = (int16_t)((largeur - 8 * u * c) / 2);
    return c;
}

int16_t DessinePageAccordsGuitare(const char *titre, Handle liste, int32_t manche, int16_t page, int16_t nbPages,
                                  const Rect *rect)
{
    if (!liste || !rect)
        return -1;
    const Boolean piano = manche == kManchePiano;
    const int16_t u = (int16_t)EchelleResolution(kUniteImpressionAccords);
    const int16_t largeurCase = (int16_t)(7 * u);
    const int16_t hauteurCase = piano ? (int16_t)EchelleResolution(30) : largeurCase;
    const int16_t largeur = (int16_t)(rect->right - rect->left);
    const int16_t hauteur = (int16_t)(rect->bottom - rect->top);
    int16_t marge = 0;
    const int16_t colonnes = ColonnesPageAccords(largeur, u, &marge);
    const int32_t total = GetNbAccordsGuitare(liste);
    const Boolean dessine = page != 9999;

    if (dessine && titre && titre[0]) {
        TextFont(kPoliceTitre);
        TextFace(0);
        TextSize((float)EchelleResolution(24));
        char texte[160];
        snprintf(texte, sizeof texte, "%s", titre);
        int16_t l = StringWidth(texte);
        char suite[32] = "";
        if (nbPages >= 2) {
            snprintf(suite, sizeof suite, " (%d/%d)", page, nbPages);
            TextSize((float)EchelleResolution(20));
            l = (int16_t)(l + StringWidth(suite));
            TextSize((float)EchelleResolution(24));
        }
        _MoveTo((int16_t)(rect->left + (largeur - l) / 2), (int16_t)(rect->top + EchelleResolution(24)));
        DrawString(texte);
        if (suite[0]) {
            TextSize((float)EchelleResolution(20));
            DrawString(suite);
        }
    }
    const int32_t lignesPleines = total / colonnes;
    int16_t haut = (int16_t)EchelleResolution(28);
    if (nbPages == 1 && lignesPleines * (u + hauteurCase) < hauteur - hauteurCase)
        haut = (int16_t)EchelleResolution(200);
    if (dessine)
        SetPoliceTailleStyle(GetFontStylePref(kStyleNomsAccords), 0, (float)EchelleResolution(kUniteImpressionAccords - 2));

    int16_t pageCourante = 1;
    int16_t colonne = 0;
    int16_t v = (int16_t)(rect->top + haut);
    Boolean suivantes = false;
    for (int32_t i = 0; i < total; i++) {
        const AccordGuitare *a = GetAccordGuitare(liste, i);
        if (!a || a->def.Nom != manche)
            continue;
        if (colonne == colonnes) {
            colonne = 0;
            v = (int16_t)(v + hauteurCase + u);
        }
        if (v + hauteurCase + u >= rect->bottom) {
            pageCourante++;
            v = (int16_t)(rect->top + EchelleResolution(28));
            colonne = 0;
        }
        if (pageCourante > page && dessine) {
            suivantes = true;
            break;
        }
        if (pageCourante == page && dessine) {
            Rect r;
            r.left = (int16_t)(rect->left + marge + colonne * 8 * u);
            r.right = (int16_t)(r.left + largeurCase);
            r.top = v;
            r.bottom = (int16_t)(v + hauteurCase);
            if (piano) {
                DessineDiagrammePiano(&a->def, &r, true, false, nullptr, 0, nullptr);
            } else {
                const DoigteDiagramme d = Doigte(*a);
                DessineDiagrammeGuitare(&a->def, &d, 0, &r, true, nullptr, nullptr, nullptr, 2);
            }
        }
        colonne++;
    }
    if (suivantes)
        return (int16_t)(page + 1);
    return (int16_t)-pageCourante;
}

ReglagesPartition *GetReglagesImpressionAccords(SDoc *) { return &sReglagesAccords; }

void ImprimeAccordsGuitare(Handle liste, int32_t manche)
{
    if (manche < 0) {
        manche = DialogueChoixManche(sDerniereManche);
        if (manche < 0)
            return;
    }
    sDerniereManche = manche;
    Impression imp;
    imp.manche = manche;
    imp.liste = manche == kManchePiano ? GetTableDiagrammesPiano() : liste ? liste : *GetDictionnaireAccords();
    if (sReglagesAccords.echelle < 0.1f) {
        sReglagesAccords.echelle = 1.0f;
        for (int16_t &m : sReglagesAccords.marges)
            m = 100; // ten millimetres
    }
    if (!Prefs.ModeAppercu && !DialogueReglagesPartition(nullptr, &sReglagesAccords, 5, 0))
        return;
    DoPrint(nullptr, &imp, DessinePageImpressionAccords, ReglagesPage, nullptr, nullptr, nullptr, 1);
}

void ImprimeListeAccords(int16_t, int16_t manche)
{
    ChargeDictionnaireAccordsSiAbsent();
    ImprimeAccordsGuitare(nullptr, manche);
}
