// Layout commands: each changes the inputs of the page layout (the page
// scale, the notated system breaks and bar widths, the system gap and the
// staves' vertical room, the systems' left indents) and lays the score out
// again through its deferred update. Main thread only.
#include "SMISEPAG.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDemandes.h"
#include "BreCurseurs.h"
#include "EspaceNotesMesures.h"
#include "BreDocument.h"
#include "BrePrintRecord.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SDESPAGE.h"
#include "BreImportAjustement.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TableEvth.h"
#include "TablesMesures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// kAucunePage stands for "no count found": it lies so far from an ordinary target that the first
// try of a search replaces it, and callers test r < kAucunePage to know that a search took place.
enum {
    kMajMiseEnPageComplete = kMajLayout | kMajTablesVues,
    kChaineNbSystemes = 482,
    kChaineReajustePortees = 483,
    kChaineElargitRetraits = 554,
    kChaineSystemesNonAtteints = 576,
    kActionSystemesParPage = 156,
    kCurseurAttente = 39,
    kAucunePage = 9999,
    kTagNumerosPages = TELO_FOURCC('L', 'O', 'p', 'n')
};

// The count comes from the handle's size, and an absent table gives null with a count of 0. The
// pointer looks straight into the handle's block, so it must be taken again after a layout, as
// MesuresParSysteme does.
EltMesure *TableMesures(PartitionHdl partition, int16_t mode, int32_t *n)
{
    Handle t = (*partition)->tablesMesures[mode];
    *n = t ? (int32_t)(GetTailleHandle(t) / sizeof(EltMesure)) : 0;
    return t ? (EltMesure *)*t : nullptr;
}

// The page bar table: the one the page layout fills.
enum { kTableMesuresPage = 3 };

// Lays the document out again from a stale pages table.
void MetAJourMiseEnPage(SDoc *doc)
{
    // The pages are freed first, then the update bits are marked, then those same bits are
    // executed, and the pages are computed last from the refreshed tables. Take pointers to bars,
    // pages or page elements again after this call.
    PartitionHdl partition = doc->partitionCourante;
    LibereMiseEnPage(partition);
    MarqueMiseAJourPartition(partition, kMajMiseEnPageComplete);
    ExecuteMiseAJourPartition(partition, kMajMiseEnPageComplete);
    CalculeMiseEnPageDocument(doc);
}

// Costs a complete layout per call, since the page count is known only once the pages exist.
// Without a score it returns 0, which the search reads as too few pages.
int16_t NbPagesApresMiseAJour(SDoc *doc)
{
    if (!doc->partitionCourante)
        return 0;
    MetAJourMiseEnPage(doc);
    return GetNbPages(doc->partitionCourante);
}

// Clears optionsBarre[2] on the notated bars of the laid-out range. Nothing here keeps the old
// flags, so the caller cannot get them back from this function.
void EffaceSautsPage(SDoc *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    int32_t n = 0;
    EltMesure *t = TableMesures(partition, 0, &n);
    if (!t || !r)
        return;
    // The range excludes finMiseEnPage and may reach past the table or below 0, so both ends are
    // checked before the write.
    for (int32_t i = r->premiereMiseEnPage; i < r->finMiseEnPage && i < n; i++)
        if (i >= 0)
            t[i].optionsBarre[2] = 0;
}

// Hidden staves keep their heights, so showing one later brings it back as it was before the
// adjustment.
void AjustePorteesAffichees(PartitionHdl partition, int16_t marge, Boolean premier, Boolean second)
{
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (IsPorteeAffichee(partition, i))
            AjusteHauteursPortee((*partition)->portees[i], marge, premier, second);
}

// Pages count from 0 here. A page also holds elements that are not systems, hence the test on
// genre instead of taking the element count.
int16_t NbSystemesPage(PartitionHdl partition, int16_t page)
{
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    int16_t n = 0;
    for (int16_t i = 0; i < GetNbElementsPage(p); i++)
        if (GetElementPage(p, i)->genre == kElementSysteme)
            n++;
    return n;
}

// Systems on page 1, or on page 2 when it holds at least as many.
int16_t SystemesPageReference(PartitionHdl partition)
{
    // Page 1 may lose room to other elements. With 3 systems on page 1 and 4 on page 2 the answer
    // is 4; with 2 on a short second page it stays 3.
    const int16_t n1 = NbSystemesPage(partition, 0);
    if (GetNbPages(partition) >= 2) {
        const int16_t n2 = NbSystemesPage(partition, 1);
        if (n2 >= n1)
            return n2;
    }
    return n1;
}

} // namespace

// Bisects the scale, counting on a larger scale giving at least as many pages. Returns the nearest
// page count reached and writes the chosen scale into the settings, but the pages still show the
// last scale tried, so the caller must lay out once more.
int16_t ChercheEchellePages(SDoc *doc, Boolean reinitialise, ReglagesPartition *reglages, int16_t cible,
                            Boolean effaceSauts)
{
    if (!doc || !reglages)
        return kAucunePage;
    PartitionHdl partition = doc->partitionCourante;
    if (partition && effaceSauts)
        EffaceSautsPage(doc);
    if (partition && reinitialise) {
        AjustePorteesAffichees(partition, 0, false, false);
        MetAJourMiseEnPage(doc);
        SetCurseur(kCurseurAttente);
    }
    // Every try lays the same notes out at another scale: what the notes
    // need is found by the first.
    GardeEspaceNotes garde(partition);
    // The two bounds also limit the result. The first try is their middle, 0.65, and 0 is outside
    // the range, which lets 0.0 mean "not found" in the two best scales below.
    float bas = 0.3f, haut = 1.0f;
    int16_t meilleurNombre = kAucunePage;
    float meilleureEchelle = 0.0f, meilleureExacte = 0.0f;
    for (;;) {
        // For a target of 4: if 0.65 gives 6 pages, haut becomes 0.65 and 0.475 is tried; if that
        // gives 3, bas becomes 0.475 and the next try is 0.5625.
        const float echelle = (bas + haut) * 0.5f;
        reglages->echelle = echelle;
        const int16_t nombre = NbPagesApresMiseAJour(doc);
        // The strict comparison keeps the first of two equally near counts: for a target of 4, a 3
        // met after a 5 does not replace it.
        if (std::abs(nombre - cible) < std::abs(meilleurNombre - cible)) {
            meilleurNombre = nombre;
            meilleureEchelle = echelle;
        }
        if (nombre > cible)
            haut = echelle;
        else if (nombre < cible)
            bas = echelle;
        else if (echelle > meilleureExacte) {
            // An exact hit does not end the search. It becomes the low bound, so the following
            // tries look for the largest scale that still gives the wanted count.
            meilleureExacte = echelle;
            bas = echelle;
        } else
            haut -= 0.0001f;
        // The interval of 0.7 is halved down to 0.0002 in about 12 layouts. The user's abort is
        // read after a try, so even an aborted search has one result to choose from.
        if (TesteAbandonUtilisateur() || std::fabs(haut - bas) <= 0.0002f)
            break;
    }
    // An exact scale wins over the nearest one, whatever was tried last. The middle of the
    // interval serves when neither was recorded.
    reglages->echelle = meilleureExacte != 0.0f ? meilleureExacte
                        : meilleureEchelle != 0.0f ? meilleureEchelle
                                                   : (bas + haut) * 0.5f;
    return meilleurNombre;
}

// Searches up to three times: first with the page breaks kept, then with them cleared if the
// target was missed, and last with the count actually reached as the target, so that this count
// gets its largest scale.
void AjustePartitionNbPages(DocumentModele *document, Boolean reinitialise, ReglagesPartition *reglages, int16_t, int16_t,
                            int16_t, int16_t cible)
{
    SDoc *doc = DocumentPane(document);
    if (!doc || !doc->partitionCourante || !reglages)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // No page object may hold pages while the scale is searched.
    Handle objets = (*partition)->objetsPage;
    const int32_t nbObjets = objets ? (int32_t)(GetTailleHandle(objets) / sizeof(ObjetPage)) : 0;
    Handle numeros = nullptr;
    if (nbObjets > 0) {
        // If this allocation fails, the search still runs, with the objects left on their pages.
        numeros = NewHandleMem((Size)nbObjets * (Size)sizeof(int16_t), kTagNumerosPages);
        if (numeros)
            for (int32_t i = 0; i < nbObjets; i++) {
                ObjetPage *o = (ObjetPage *)*(*partition)->objetsPage + i;
                ((int16_t *)*numeros)[i] = o->numeroPage;
                // The number is saved before it is overwritten with 0; the loop after the searches
                // puts it back by index.
                o->numeroPage = 0;
            }
    }
    int16_t r = ChercheEchellePages(doc, reinitialise, reglages, cible, false);
    if (r != cible && r < kAucunePage)
        r = ChercheEchellePages(doc, reinitialise, reglages, cible, true);
    if (r < kAucunePage && r != cible)
        ChercheEchellePages(doc, reinitialise, reglages, r, true);
    if (numeros) {
        // The layouts in between may have replaced or resized the object table, so its handle and
        // count are read afresh and the restoring stops at the shorter of the two counts.
        objets = (*partition)->objetsPage;
        const int32_t n = objets ? (int32_t)(GetTailleHandle(objets) / sizeof(ObjetPage)) : 0;
        for (int32_t i = 0; i < n && i < nbObjets; i++)
            ((ObjetPage *)*objets)[i].numeroPage = ((int16_t *)*numeros)[i];
        DisposeHandleMem(numeros);
    }
    // The last scale the search tried is not always the one it chose.
    MetAJourMiseEnPage(doc);
}

void MiseEnPageNombrePages(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos, int16_t nbPages)
{
    if (!doc || !doc->partitionCourante || !reglages || nbPages < 1)
        return;
    // The push and the pop must stay paired around the search: there is no return between them,
    // and a null infos skips both.
    Ptr copies = infos ? PushPrintRecordCopies(infos) : nullptr;
    InvalideMiseEnPageDocument(doc);
    AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, nbPages);
    if (infos)
        PopPrintRecordCopies(copies);
}

// Works in two stages. It first sets a system break after each group of n bars and lays out; if
// the systems do not follow the breaks, it then narrows the bars of the groups that are too wide.
// An n below 1 removes the breaks instead.
void MesuresParSysteme(PartitionHdl partition, int16_t n)
{
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc || doc->partitionCourante != partition)
        return;
    MetAJourMiseEnPage(doc);
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (!reglages)
        return;
    int32_t premiere = reglages->premiereMiseEnPage, fin = reglages->finMiseEnPage;
    int32_t nbNotees = 0;
    EltMesure *notees = TableMesures(partition, 0, &nbNotees);
    if (!notees)
        return;
    // An uncounted pickup rides with the first system's bars.
    Boolean levee = false;
    if (premiere == 0 && nbNotees > 0 && notees[0].nonComptee &&
        GetDureeMesure(partition, 0) != GetDureeNominaleMesure(partition, 0)) {
        // Counting from bar 1 leaves the pickup outside the groups. With n = 4 the breaks fall on
        // bars 4 and 8, so the first system holds bars 0 to 4; without a pickup they fall on bars
        // 3 and 7.
        premiere = 1;
        levee = true;
    }
    if (fin > nbNotees)
        fin = nbNotees;
    if (premiere >= fin)
        return;
    if (n < 1) {
        for (int32_t i = premiere; i < fin; i++)
            notees[i].optionsBarre[0] = 0;
        MetAJourMiseEnPage(doc);
        return;
    }
    {
        int32_t nbPage = 0;
        const EltMesure *page = TableMesures(partition, kTableMesuresPage, &nbPage);
        for (int32_t i = premiere; i < fin; i++) {
            // A bar hidden in the page table, or one with optionsBarre[1] set, gets no break but
            // still counts in its group. Without a page table, bars are taken as shown.
            const Boolean montree = !page || i >= nbPage || page[i].horsLayout != kMesureCachee;
            notees[i].optionsBarre[0] =
                (montree && !notees[i].optionsBarre[1]) ? (uint8_t)((i - premiere + 1) % n == 0) : 0;
        }
    }
    MetAJourMiseEnPage(doc);
    // The range is read again because a layout has run since. With fewer than two bars there is no
    // inner break to check.
    const int32_t debut = reglages->premiereMiseEnPage, finDoc = reglages->finMiseEnPage;
    if (finDoc - debut < 2)
        return;
    {
        int32_t nbPage = 0;
        const EltMesure *page = TableMesures(partition, kTableMesuresPage, &nbPage);
        notees = TableMesures(partition, 0, &nbNotees);
        Boolean respecte = page != nullptr;
        // A break flag on bar i must match a system start on bar i + 1, in both directions: an
        // extra system start fails as much as a missing one. The last bar has no follower, so the
        // loop stops at finDoc - 2.
        for (int32_t i = debut; respecte && i <= finDoc - 2; i++)
            if (i + 1 >= nbPage || i >= nbNotees || (page[i + 1].debutSysteme != 0) != (notees[i].optionsBarre[0] != 0))
                respecte = false;
        if (respecte)
            return;
    }
    // Some groups do not fit on a system: narrow their bars.
    EffaceCleEvth(partition, kEvthMargeGauche);
    EffaceCleEvth(partition, kEvthMargeDroite);
    const uint8_t justifie = reglages->justifie;
    // With justification off, the layout below gives the bars' widths before they are stretched to
    // fill a system. The saved value has to be put back before the final layout.
    reglages->justifie = 0;
    MetAJourMiseEnPage(doc);
    PageMiseEnPage *p0 = GetPageMiseEnPage(partition, 0);
    if (p0) {
        const int32_t largeurContenu = p0->contenu.right - p0->contenu.left - 1;
        // A scale below 0.1 is replaced by 1, which keeps the division on the next line away from
        // zero.
        const float echelle = reglages->echelle < 0.1f ? 1.0f : reglages->echelle;
        // The indent grows as the scale shrinks: a retraitPremier of 100 at scale 0.5 gives 7200 /
        // 127, cut to 56 units.
        const int32_t retrait = (int32_t)((double)reglages->retraitPremier * 72.0 / ((double)echelle * 254.0));
        int32_t nbPage = 0;
        EltMesure *page = TableMesures(partition, kTableMesuresPage, &nbPage);
        notees = TableMesures(partition, 0, &nbNotees);
        int32_t a = debut;
        Boolean premierGroupe = true;
        while (page && a < finDoc) {
            // The first group takes one bar more when a pickup rides with it, matching the breaks
            // set above: with n = 4, bars 0 to 4, then 5 to 8.
            int32_t b = a + n + (premierGroupe && levee ? 1 : 0);
            if (b > finDoc)
                b = finDoc;
            const int32_t largeur = largeurContenu - (premierGroupe ? retrait : 0);
            int64_t sommeP = 0, sommeW = 0;
            for (int32_t i = a; i < b && i < nbPage; i++) {
                sommeP += page[i].largeurNotes - 1;
                sommeW += page[i].largeurTotale + 1;
            }
            if (largeur <= sommeW && sommeP != 0) {
                // Just the note areas can shrink, so the rest is first taken off the width. For a
                // width of 500, bars totalling 600 and notes 400, the fixed part is 200 and f =
                // 300 / 400 = 0.75, which turns a spacing of 1000 into 750.
                const double f = (double)(largeur - (sommeW - sommeP)) / (double)sommeP;
                // When the fixed parts alone fill the system, f is zero or negative and the group
                // keeps its spacing.
                if (f > 0)
                    for (int32_t i = a; i < b; i++) {
                        if (i < nbPage)
                            page[i].espacement = (uint16_t)std::floor(page[i].espacement * f);
                        if (i < nbNotees)
                            notees[i].espacement = (uint16_t)std::floor(notees[i].espacement * f);
                    }
            }
            premierGroupe = false;
            a = b;
        }
    }
    reglages->justifie = justifie;
    MetAJourMiseEnPage(doc);
}

// Returns false when the command could not start or the dialogue was cancelled. Once the dialogue
// is accepted it returns true, even if the wanted count is not reached.
Boolean SystemesParPage(PartitionHdl partition)
{
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc || doc->partitionCourante != partition)
        return false;
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (!reglages)
        return false;
    int16_t voulu = SystemesPageReference(partition);
    if (!EditeShortDialogue(GetChaineApp(kChaineNbSystemes), &voulu))
        return false;
    if (voulu < 1)
        return true;
    // The undo must be prepared before the first setting changes, and after the dialogue, so a
    // cancelled command leaves no undo step.
    PrepareUndo(doc, 512, kActionSystemesParPage);
    reglages->ecartSystemes = 0;
    reglages->systemesEntiers = 1;
    MetAJourMiseEnPage(doc);
    // Counted with a system gap of 0, c0 is what the present staff heights allow; asking for more
    // systems than this means touching the staves.
    const int16_t c0 = SystemesPageReference(partition);
    int16_t compte = c0;
    if (voulu > c0) {
        // On a refusal the zero gap stays in force, so the document is still redrawn and marked as
        // modified.
        if (!AlerteQuestion(nullptr, true, GetChaineApp(kChaineReajustePortees))) {
            MarqueModifieEtRedessine(doc);
            MarqueDocumentModifie(doc, 1);
            return true;
        }
        static const struct {
            int16_t marge;
            Boolean premier, second;
        } essais[] = {{8, true, true}, {4, true, true}, {4, true, false}, {0, false, false}};
        int meilleur = -1;
        // The attempts run from a margin of 8 down to 0 and stop at the first that reaches the
        // wanted count. meilleur holds the last attempt that beat c0.
        for (int t = 0; t < 4 && voulu > compte; t++) {
            AjustePorteesAffichees(partition, essais[t].marge, essais[t].premier, essais[t].second);
            MetAJourMiseEnPage(doc);
            compte = SystemesPageReference(partition);
            if (compte > c0)
                meilleur = t;
        }
        // A later attempt may have gained nothing over c0, so the last one that did is applied
        // again before the result is counted.
        if (voulu > compte && meilleur >= 0) {
            AjustePorteesAffichees(partition, essais[meilleur].marge, essais[meilleur].premier,
                                   essais[meilleur].second);
            MetAJourMiseEnPage(doc);
            compte = SystemesPageReference(partition);
        }
    }
    // Widens the gap by one unit per layout until enough systems move off the page. The limit is
    // the 16-bit maximum, and the count may jump past the wanted value, which the message below
    // then reports.
    while (compte > voulu && reglages->ecartSystemes < 32767) {
        reglages->ecartSystemes++;
        MetAJourMiseEnPage(doc);
        compte = SystemesPageReference(partition);
        if (TesteAbandonUtilisateur())
            break;
    }
    if (compte != voulu)
        Information(nullptr, true, GetChaineApp(kChaineSystemesNonAtteints), (int)voulu, (int)compte);
    MarqueModifieEtRedessine(doc);
    MarqueDocumentModifie(doc, 1);
    return true;
}

namespace {

// The left edge of a rectangle turned about its centre.
int32_t GaucheTournee(const Rect &r, int16_t angle)
{
    // The half width of the turned box is |dx cos a| + |dy sin a|. A box from 0 to 100, 20 high,
    // at 30 degrees has 43.3 + 5 = 48.3 around centre 50, so its left edge is 1.7, floored to 1.
    const double a = angle * M_PI / 180.0;
    const double cx = (r.left + r.right) / 2.0;
    const double dx = (r.right - r.left) / 2.0, dy = (r.bottom - r.top) / 2.0;
    const double demi = std::fabs(dx * std::cos(a)) + std::fabs(dy * std::sin(a));
    return (int32_t)std::floor(cx - demi);
}

// Every staff's left indent at bar `source` less d, written over bars
// premiere..derniere. The values are read first: a write reaches the
// staves linked after the one written, and each staff is written last with
// its own value.
void CopieMargeGauche(PartitionHdl partition, int16_t source, int16_t premiere, int16_t derniere, int32_t d)
{
    const int16_t n = (*partition)->nbPortees;
    // At least one element is asked for, so a null result means that memory ran out; in that case
    // no indent is written.
    int32_t *valeurs = (int32_t *)calloc((size_t)(n > 0 ? n : 1), sizeof(int32_t));
    if (!valeurs)
        return;
    // A negative d widens the indent: a value of 10 with d = -6 is written as 16.
    for (int16_t s = 0; s < n; s++)
        valeurs[s] = GetValeurEvth((*partition)->portees[s], kEvthMargeGauche, source, source) - d;
    for (int16_t s = 0; s < n; s++)
        SetValeurEvth((*partition)->portees[s], kEvthMargeGauche, premiere, derniere, valeurs[s]);
    free(valeurs);
}

} // namespace

// Looks for systems whose left edge or staff names pass the paper's left edge and widens their
// indents. With test set it writes no indent and just reports whether there is such a system.
Boolean RepareIndentationsSystemes(SDoc *doc, Boolean test)
{
    if (!doc || !doc->partitionCourante)
        return false;
    PartitionHdl partition = doc->partitionCourante;
    // The scan reads the pages as the layout view shows them at 72 dots per
    // inch and zoom 1, where a window pixel is a layout unit.
    const uint32_t mode = (*partition)->modeAffichage;
    // The view mode, both resolutions and the zoom are changed for the scan and put back after the
    // loop. Leave the loop with break, not return, or the window would keep the scan's values.
    const int16_t resolutionMep = (*partition)->resolutionMiseEnPage;
    const int16_t resolution = GetResolution();
    const float zoom = doc->zoomFenetre;
    (*partition)->modeAffichage = kVueMiseEnPage;
    (*partition)->resolutionMiseEnPage = 72;
    SetResolution(72);
    doc->zoomFenetre = 1.0f;
    Boolean change = false;
    int32_t dernier = -1;
    // Each fix moves one system; a system that never fits must not loop.
    for (int tour = 0; tour < 512; tour++) {
        // Widening an indent can push bars into later systems, so each pass lays out and places
        // the pages again before measuring.
        MetAJourMiseEnPage(doc);
        PlacePagesFenetre(doc, false);
        const int16_t nbPages = GetNbPages(partition);
        if (nbPages <= 0)
            break;
        Boolean recommence = false;
        // k numbers the systems across pages. If systems 2 and 5 stick out, pass one fixes 2, pass
        // two spreads 2's indent and fixes 5, and pass three spreads 5's and finds nothing more.
        int32_t k = 0;
        for (int16_t p = 0; p < nbPages && !recommence; p++) {
            PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
            const int32_t bordPapier = page->papierEcran.left;
            for (int16_t i = 0; i < GetNbElementsPage(page) && !recommence; i++) {
                ElementPageMep *e = GetElementPage(page, i);
                if (e->genre != kElementSysteme)
                    continue;
                if (k > dernier) {
                    int32_t gauche = e->rectEcran.left;
                    for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                        const PorteeSysteme &s = ((PorteeSysteme *)*e->portees)[j];
                        // Empty and greyed names do not count; the others are measured as turned,
                        // since rotation changes how far left they reach.
                        if (!EmptyRect(&s.rectNom) && !s.nomGris) {
                            const int32_t g = GaucheTournee(s.rectNom, s.rotationNom);
                            if (g < gauche)
                                gauche = g;
                        }
                    }
                    const int32_t L = gauche - bordPapier;
                    if (L < 0) {
                        change = true;
                        if (!test) {
                            const int16_t m = e->premiereMesure;
                            // One unit more than the overflow is added: with L = -5, d is -6 and
                            // the indent grows by 6.
                            const int32_t d = EchelleResolutionInverse(L) - 1;
                            // Just the system's first bar is written now. Which bars the system
                            // will hold with its wider indent is known after the next layout, when
                            // the branch below fills in the rest.
                            CopieMargeGauche(partition, m, m, m, d);
                            dernier = k;
                            recommence = true;
                        }
                    }
                } else if (k == dernier) {
                    // The indent found holds for the rest of the system's bars.
                    const int16_t m = e->premiereMesure;
                    // Copies the first bar's indent, with d = 0, up to the last bar of the system,
                    // finMesure being excluded. A one-bar system has nothing to copy.
                    if (e->finMesure - 1 > m)
                        CopieMargeGauche(partition, m, (int16_t)(m + 1), (int16_t)(e->finMesure - 1), 0);
                }
                k++;
            }
        }
        if (!recommence)
            break;
    }
    (*partition)->modeAffichage = mode;
    (*partition)->resolutionMiseEnPage = resolutionMep;
    SetResolution(resolution);
    doc->zoomFenetre = zoom;
    // The tables still hold the scan's layout, so they are rebuilt under the restored view
    // settings.
    MetAJourMiseEnPage(doc);
    if (mode != kVueNormale)
        PlacePagesFenetre(doc, false);
    MarqueModifieEtRedessine(doc);
    return change;
}

void ReorganiseMiseEnPage(SDoc *doc, int16_t verifie, int16_t force)
{
    if (!doc || !doc->partitionCourante)
        return;
    CalculeMiseEnPageDocument(doc);
    if (verifie) {
        // A dry run comes first, so the question is put to the user when there is something to
        // widen and not otherwise.
        if (!RepareIndentationsSystemes(doc, true))
            return;
        if (!AlerteQuestion(nullptr, true, GetChaineApp(kChaineElargitRetraits)))
            return;
    }
    if (force) {
        RepareIndentationsSystemes(doc, false);
        return;
    }
    if (RepareIndentationsSystemes(doc, false))
        MetAJourMiseEnPage(doc);
}
