// The silences an import leaves merged into rests (see
// BreRetouchesPartition.h); the edit command on the selection's staves
// shares the staff's merging.
#include "BreRetouchesPartition.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "FiguresNotes.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TempsElements.h"

#include <algorithm>

// Turns the blanks of a staff into rests in two passes: neighbouring blanks of one bar are joined
// first, then each result becomes a single rest or a run of shorter ones. The score-wide entry
// runs this staff by staff and sets the update marks once at the end. Element pointers are fetched
// again through the handle at each use, because inserting or removing elements may move the block.
static inline EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

static void Rafraichit(PartitionHdl partition)
{
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
}

void FusionneSilencesBrutsPortee(PartitionHdl partition, PorteeHdl p)
{
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        if (Elts(p)[i].hauteur != kHauteurBlanc)
            continue;
        const int16_t mesure = GetMesureElement(p, i);
        // The index stays put while blanks are absorbed, so a run of any length collapses into its
        // first element; the bar test stops the run at a bar line.
        while (i + 1 < (*p)->nbElements && Elts(p)[i + 1].hauteur == kHauteurBlanc &&
               GetMesureElement(p, i + 1) == mesure) {
            Elts(p)[i].duree += Elts(p)[i + 1].duree;
            SupprimeElement(p, i + 1);
        }
    }
    InvalideTempsElements(p, 0);
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        if (Elts(p)[i].hauteur != kHauteurBlanc)
            continue;
        const int32_t duree = (int32_t)Elts(p)[i].duree;
        const int32_t mesure = GetMesureElement(p, i);
        // A blank at least as long as its bar stays one element and is not split.
        if (duree >= GetDureeMesure(partition, (int16_t)mesure)) {
            Elts(p)[i].hauteur = kHauteurSilence;
            continue;
        }
        // The copy must be taken before the removal, which gives this slot to another element.
        EltPortee modele = Elts(p)[i];
        modele.hauteur = kHauteurSilence;
        modele.attributs = kPasDAttribut;
        SupprimeElement(p, i);
        uint32_t reste = (uint32_t)duree;
        int32_t j = i;
        while (reste > 0) {
            // The bounds keep each piece between 1 and what is left, so the loop always advances:
            // with 600 left and 480 returned, 120 remain.
            const uint32_t v = std::min(reste, std::max<uint32_t>(1, DecomposeDuree(reste)));
            if (!InsereElementVide(p, j))
                break;
            Elts(p)[j] = modele;
            Elts(p)[j].duree = v;
            Elts(p)[j].debut = kPasDeDebut;
            reste -= v;
            j++;
        }
        // Resumes after the last piece written; a zero-length blank writes none and simply
        // disappears.
        i = j - 1;
        InvalideTempsElements(p, 0);
    }
    InvalideTempsElements(p, 0);
    MarquePorteeModifiee(p);
}

void FusionneSilencesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        FusionneSilencesBrutsPortee(partition, (*partition)->portees[k]);
    Rafraichit(partition);
}
