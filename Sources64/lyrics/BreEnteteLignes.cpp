// Text-line labels and their hit tests (see BreEnteteLignes.h).
#include "BreEnteteLignes.h"

#include <algorithm>

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreGroupesLies.h"
#include "BreLignesTexte.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "LignesTexte.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TextesPortee.h"

#include "QuickDrawRecords.h"

#include <cstdio>
#include <cstring>

namespace {

// Passed to MetAJourFenetreDocument after a confirmed label edit.
const int16_t kMajFenetreLabel = 15;
// The document's display option that shows the lyrics button at the
// corner of each lyrics label in page view.
const uint8_t kOptionBoutonParoles = 0x20;

// Whether line n of the staff can be hit at all: staff not greyed, line shown and its record
// present. The hit tests rely on this last test, since they use the record's fields without
// checking the pointer again.
Boolean LigneCible(PorteeHdl portee, int16_t n)
{
    if (!portee || (*portee)->grisee == 1 || !IsLigneTexteAffichee(portee, n))
        return false;
    return GetBlocAffichageOptionnel(portee, n) != nullptr;
}

} // namespace

// Walks pages, then systems, then staff entries, and stops at the first spot holding the point.
// The result doubles as the stop flag of every loop, so that a hit still passes through the single
// exit that gives the content scale back. `sortie` is written only on a hit.
int16_t ChercheEnteteLigneTextePage(SDoc *doc, PorteeHdl p, Point point, Rect *sortie)
{
    if (!doc || !doc->partitionCourante || !FenetreEnModePage(doc) || !p || (*p)->grisee == 1)
        return 0;
    // With neither line showing there can be no spot, so the scale is not touched and no page is
    // walked.
    if (!LigneCible(p, 1) && !LigneCible(p, 2))
        return 0;
    PartitionHdl partition = doc->partitionCourante;
    const int16_t index = (*p)->index;
    // From here to QuitteEchelleContenuPage the positions and EchelleResolution work at the pages'
    // content scale. A return in between would leave that scale in force for the rest of the
    // program.
    Handle echelle = PrendEchelleContenuPage(doc);
    int16_t trouvee = 0;
    const int16_t nbPages = GetNbPages(partition);
    for (int16_t i = 0; i < nbPages && !trouvee; i++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, i);
        // Only a shown page whose paper lies under the point can hold a hit, which spares the walk
        // through the other pages' systems.
        if (!page || !page->montree || !_PtInRect(point, &page->papierEcran))
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(page) && !trouvee; k++) {
            const ElementPageMep *systeme = GetElementPage(page, k);
            if (!systeme || systeme->genre != kElementSysteme || !systeme->portees)
                continue;
            // The spot runs from the entry's left to where the system's
            // first notes begin, one row high.
            const int32_t largeur = GetPositionPremiereNote(partition, systeme->premiereMesure) -
                                    GetPositionMesure(partition, systeme->premiereMesure);
            const PorteeSysteme *entrees = (const PorteeSysteme *)*systeme->portees;
            for (int16_t j = 0; j < GetNbEntreesPortee(systeme) && !trouvee; j++) {
                // An entry names its staff by index, so it is matched with the index read from the
                // staff record. Text-only entries carry no label spot.
                const PorteeSysteme &e = entrees[j];
                if (e.portee != index || e.texteSeul)
                    continue;
                // Line 2 first: its spot lies over line 1's when both show.
                for (int16_t n = 2; n >= 1 && !trouvee; n--) {
                    if (!LigneCible(p, n))
                        continue;
                    const DefLigneTexte *d = GetBlocAffichageOptionnel(p, n);
                    Rect r;
                    r.left = e.rectEcran.left;
                    r.top = (int16_t)(e.rectEcran.top + GetDecalageLigneTexte(p, n) + EchelleResolution(2));
                    // A negative distance is taken as zero: the spot is then empty and cannot be
                    // hit, instead of being turned inside out.
                    r.right = (int16_t)(r.left + std::max<int32_t>(0, largeur));
                    r.bottom = (int16_t)(r.top + EchelleResolution(d->hauteurRangee));
                    if (_PtInRect(point, &r)) {
                        trouvee = n;
                        if (sortie)
                            *sortie = r;
                    }
                }
            }
        }
    }
    QuitteEchelleContenuPage(doc, echelle);
    return trouvee;
}

// Walks the linked group from the given staff, at least that staff itself when the group count is
// zero. `*portee` is replaced only on a hit.
Boolean ChercheBoutonParolesPage(SDoc *doc, PorteeHdl *portee, Point point)
{
    if (!doc || !portee || !*portee || !FenetreEnModePage(doc) || !(doc->optionAffichage & kOptionBoutonParoles))
        return false;
    PorteeHdl p = *portee;
    const int16_t n = GetNbPorteesGroupe(p);
    for (int16_t k = 0; p && k < (n > 0 ? n : 1); k++, p = GetPorteeSuivanteGroupe(p)) {
        Rect r;
        if (ChercheEnteteLigneTextePage(doc, p, point, &r) != 1)
            continue;
        const Rect coin = {r.top, r.left, (int16_t)(r.top + 16), (int16_t)(r.left + 12)};
        if (_PtInRect(point, &coin)) {
            *portee = p;
            return true;
        }
    }
    return false;
}

// In page view a staff appears once per system, so the one rectangle stored in the line record is
// not enough and the systems are searched instead.
int16_t ChercheEtiquetteLigneTexte(SDoc *doc, PorteeHdl portee, Point point)
{
    if (!portee || (*portee)->grisee == 1)
        return 0;
    if (doc && FenetreEnModePage(doc))
        return ChercheEnteteLigneTextePage(doc, portee, point, nullptr);
    for (int16_t n = 1; n <= 2; n++) {
        if (!LigneCible(portee, n))
            continue;
        const Rect r = GetBlocAffichageOptionnel(portee, n)->rectEtiquette;
        // A rectangle without width stands for a label that has no place on screen, so it is
        // passed over.
        if (r.right > r.left && _PtInRect(point, &r))
            return n;
    }
    return 0;
}

// Follows the linked group as ChercheBoutonParolesPage does, but accepts either line. The caller's
// staff is left as it was when no label is hit.
Boolean ChercheEnteteLigneTexte(SDoc *doc, PorteeHdl *portee, Point point)
{
    if (!portee || !*portee)
        return false;
    PorteeHdl p = *portee;
    const int16_t n = GetNbPorteesGroupe(p);
    for (int16_t k = 0; p && k < (n > 0 ? n : 1); k++) {
        if (ChercheEtiquetteLigneTexte(doc, p, point)) {
            *portee = p;
            return true;
        }
        p = GetPorteeSuivanteGroupe(p);
    }
    return false;
}

// Works on copies of the name and style, so a cancelled edit leaves the line record alone.
int16_t EditeEnteteLigneTexte(SDoc *doc, PorteeHdl portee, Point point)
{
    const int16_t n = ChercheEtiquetteLigneTexte(doc, portee, point);
    if (!n)
        return 0;
    DefLigneTexte *d = GetBlocAffichageOptionnel(portee, n);
    char texte[256];
    memcpy(texte, d->nom, sizeof texte);
    // The copied bytes may fill the whole buffer, so the last one is forced to zero before the
    // text is used as a C string.
    texte[sizeof texte - 1] = 0;
    StyleTexte style = d->styleA;
    if (EditeTexteDialogue(GetChaineApp(kChaineTitreEtiquetteLigne), texte, &style, nullptr, nullptr,
                           (int32_t)sizeof texte, true, false, false, false, false, nullptr, true, -1, "ffffff")) {
        // A label is plain text in its one style.
        d = GetBlocAffichageOptionnel(portee, n);
        // In text mode the window writes its result back as a styled block in the same buffer. The
        // bare characters have to be taken out of it before they can serve as a name; a null
        // result gives an empty label.
        const char *brut = GetTexteBrut(texte);
        snprintf(d->nom, sizeof d->nom, "%s", brut ? brut : "");
        d->styleA = style;
        // The label is saved with the score: a changed one must not be
        // lost on closing without a question.
        if (doc) {
            // Done only after a confirmed edit, and only when a document was given; the label
            // itself is changed either way.
            MetAJourFenetreDocument(doc, kMajFenetreLabel);
            MarqueDocumentModifie(doc, 0);
        }
    }
    return 1;
}

// The staff is measured in its place in the system.
int32_t DeplacementLigneTexteSysteme(PartitionHdl partition, PorteeHdl p, const ElementPageMep *systeme,
                                     const PorteeSysteme &e, int16_t n)
{
    if (!partition || !p || !systeme)
        return 0;
    const LongRect rect = (*p)->rectPortee;
    const Rect bornes = (*p)->bornes;
    const int16_t ligneBase = (*p)->ligneBaseFenetre;
    SetRectFenetrePortee(p, e.rectEcran.top, e.rectEcran.left, e.rectEcran.bottom, e.rectEcran.right);
    (*p)->ligneBaseFenetre = (int16_t)EchelleResolution(e.ligneBase);
    // finMesure is the bar after the last one. For a system with bars 4 to 7 it is 8, and the
    // measured span runs from the start of bar 4 to one tick before the start of bar 8. An empty
    // span gives a move of 0.
    const uint32_t t0 = GetDebutMesure(partition, systeme->premiereMesure);
    const uint32_t t1 = GetDebutMesure(partition, systeme->finMesure);
    int32_t deplacement = 0;
    if (t1 > t0)
        deplacement = n == 2 ? -HausseLigneAccordsPage(
                                   p, e.rectEcran.left - GetPositionMesure(partition, systeme->premiereMesure), t0,
                                   t1 - 1)
                             : BaisseLigneParolesPage(p, t0, t1 - 1);
    (*p)->rectPortee = rect;
    (*p)->bornes = bornes;
    (*p)->ligneBaseFenetre = ligneBase;
    return deplacement;
}

// Same walk and same single exit as the label search, but over the rows of one given line, across
// the full width of the staff's entry.
Boolean ChercheEntreeLigneTextePage(SDoc *doc, PorteeHdl p, int16_t n, Point point, EntreeLigneTextePage *sortie)
{
    if (!doc || !doc->partitionCourante || !FenetreEnModePage(doc) || !LigneCible(p, n))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    const DefLigneTexte d = *GetBlocAffichageOptionnel(p, n);
    const int16_t index = (*p)->index;
    Handle echelle = PrendEchelleContenuPage(doc);
    // Must come after the content scale is taken, since EchelleResolution depends on it.
    const int32_t decalage = GetDecalageLigneTexte(p, n) + EchelleResolution(2);
    // Line 1 is hit on all its rows, line 2 on its first.
    const int32_t hauteur =
        EchelleResolution((int16_t)((n == 1 ? std::max<uint16_t>(1, d.nbRangees) : 1) * d.hauteurRangee));
    Boolean trouve = false;
    const int16_t nbPages = GetNbPages(partition);
    for (int16_t i = 0; i < nbPages && !trouve; i++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, i);
        if (!page || !page->montree || !_PtInRect(point, &page->papierEcran))
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(page) && !trouve; k++) {
            const ElementPageMep *systeme = GetElementPage(page, k);
            if (!systeme || systeme->genre != kElementSysteme || !systeme->portees)
                continue;
            const PorteeSysteme *entrees = (const PorteeSysteme *)*systeme->portees;
            for (int16_t j = 0; j < GetNbEntreesPortee(systeme) && !trouve; j++) {
                const PorteeSysteme &e = entrees[j];
                if (e.portee != index || e.texteSeul)
                    continue;
                int32_t haut = e.rectEcran.top + decalage;
                // Measuring the move lends the staff another place for a moment and looks through
                // the system's notes, so it is done only when the point is within the entry's
                // width. Otherwise the test below refuses the entry anyway.
                if (point.h >= e.rectEcran.left && point.h < e.rectEcran.right)
                    haut += DeplacementLigneTexteSysteme(partition, p, systeme, e, n);
                if (point.v < haut || point.v >= haut + hauteur || point.h < e.rectEcran.left ||
                    point.h >= e.rectEcran.right)
                    continue;
                trouve = true;
                if (sortie) {
                    sortie->page = i;
                    sortie->systeme = k;
                    sortie->entree = e.rectEcran;
                    sortie->premiereMesure = systeme->premiereMesure;
                    sortie->finMesure = systeme->finMesure;
                    sortie->hautRangees = haut;
                    // Adding x0 to a layout position gives the window position. With the entry at
                    // 100 and its first bar at layout 900, x0 is -800, and layout 950 falls at 150
                    // in the window.
                    sortie->x0 = e.rectEcran.left - GetPositionMesure(partition, systeme->premiereMesure);
                }
            }
        }
    }
    QuitteEchelleContenuPage(doc, echelle);
    return trouve;
}

// Outside page view the rows reach right without limit from the staff's left edge, and each counts
// two units more than its height. In page view the search by system decides.
Boolean PointSurRangeesLigneTexte(SDoc *doc, PorteeHdl p, int16_t n, Point point)
{
    const DefLigneTexte *d = p ? GetBlocAffichageOptionnel(p, n) : nullptr;
    if (!d || !LigneCible(p, n))
        return false;
    if (doc && FenetreEnModePage(doc))
        return ChercheEntreeLigneTextePage(doc, p, n, point, nullptr);
    const Rect b = (*p)->bornes;
    const int32_t haut = b.top + GetDecalageLigneTexte(p, n) + EchelleResolution(2);
    // For 3 rows of height 12 this is three times EchelleResolution(14). Scaling one row and then
    // multiplying keeps the rows equal in height.
    const int32_t bas = haut + (int32_t)std::max<uint16_t>(1, d->nbRangees) *
                                   EchelleResolution((int16_t)(d->hauteurRangee + 2));
    return point.v >= haut && point.v < bas && point.h > b.left;
}

// In page view the first staff in score order with a hit wins; elsewhere two passes settle which
// staff a shared spot belongs to.
PorteeHdl ChercheLigneTexteClic(SDoc *doc, int16_t n, Point point)
{
    if (!doc || !doc->partitionCourante || (n != 1 && n != 2))
        return nullptr;
    PartitionHdl partition = doc->partitionCourante;
    const int16_t nb = (*partition)->nbPortees;
    if (FenetreEnModePage(doc)) {
        for (int16_t i = 0; i < nb; i++) {
            PorteeHdl p = GetPortee(partition, i);
            if (ChercheEntreeLigneTextePage(doc, p, n, point, nullptr))
                return p;
        }
        return nullptr;
    }
    // Rows can hang outside their staff's extent and lie over a neighbour. The first pass takes
    // only staves whose extent holds the point, and the second accepts the others, so the staff
    // under the mouse wins.
    for (int passe = 0; passe < 2; passe++) {
        for (int16_t i = 0; i < nb; i++) {
            PorteeHdl p = GetPortee(partition, i);
            // LigneCible also refuses a null staff, so it has to be tested before the guides are
            // read.
            if (!LigneCible(p, n) || !(*p)->guidesLignesTexte[n - 1])
                continue;
            const Rect b = (*p)->bornes;
            if (passe == 0 && (point.v < b.top || point.v >= b.bottom))
                continue;
            const DefLigneTexte *d = GetBlocAffichageOptionnel(p, n);
            const int32_t haut = b.top + GetDecalageLigneTexte(p, n) + EchelleResolution(2);
            const int32_t bas = haut + (int32_t)d->nbRangees * EchelleResolution((int16_t)(d->hauteurRangee + 2));
            if (point.v >= haut && point.v < bas && point.h > b.left)
                return p;
        }
    }
    return nullptr;
}

void ClicCoinLigneTexte(SDoc *, PorteeHdl, int16_t, Point) {}
