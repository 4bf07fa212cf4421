// Pages table, layout into systems and pages, bar content and page setup.
#include "PisteNumerique.h"
#include "ParametresMiseEnPage.h"
#include "SMISEPAG.h"
#include "BreOuvreSauve.h"
#include "BreAccesPortee.h"
#include "BrePaletteModePage.h"
#include "BreMenusPopup.h"
#include "BrePrintRecord.h"
#include "BreLongRect.h"
#include "BreParoles.h"
#include "SDESPAGE.h"
#include "DialoguesNoms.h"

#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreOutilDynamiques.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDessinRenvois.h"
#include "BreDocument.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "CompatAccessors.h"
#include "EspaceNotesMesures.h"
#include "Controls.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Portees.h"
#include "Renvois.h"
#include "SDESSIN.h"
#include "SIMPRIMEMarges.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TextState.h"
#include "TextesPortee.h"
#include "TypesPortees.h"
#include "VuesDocument.h"
#include "PortText.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Tags handed to the handle allocator, one for each kind of block built here: page table, page
// items, staff entries, their copies, the page bar table and the bar content arrays. Copies carry
// tags of their own, so a block can be told from the one it was made from.
static const OSType kTagPages = TELO_FOURCC('m', 'a', 'p', 'p');
static const OSType kTagElements = TELO_FOURCC('m', 's', 'y', 's');
static const OSType kTagEntrees = TELO_FOURCC('m', 'p', 'o', 'r');
static const OSType kTagCopieEntrees = TELO_FOURCC('d', 's', 'y', '1');
static const OSType kTagDupPages = TELO_FOURCC('D', 'm', 'p', '1');
static const OSType kTagDupElements = TELO_FOURCC('D', 'm', 'p', '2');
static const OSType kTagDupEntrees = TELO_FOURCC('d', 'M', 'e', 'P');
static const OSType kTagTablePage = TELO_FOURCC('M', 'e', 'p', '1');
static const OSType kTagContenu = TELO_FOURCC('t', 'b', 'l', 's');
static const OSType kTagContenuGlobal = TELO_FOURCC('t', 'b', 'l', 'a');

// Mode 3 is both an index into tablesMesures (the bar table made for pages) and the modeAffichage
// in force while a layout runs. The mask names the pending updates carried out before the page
// table is read, replaced or released here.
enum { kModeMiseEnPage = 3, kMajMiseEnPage = kMajLayout | kMajTablesVues | kMajDebutsMesures };

// The page setup of the last layout: new pages get their content rectangle
// from it.
static PageSetup sSetup = {0, 576, 576, {0, 0, 6528, 4544}};

// ---------------------------------------------------------------------------
// Small helpers

static int32_t Compte(Handle h, Size taille) { return h ? (int32_t)(GetTailleHandle(h) / taille) : 0; }


// A scale under 0.1 counts as 1. A block whose scale was left at zero would otherwise make the
// conversion below divide by zero.
static float EchelleUtile(const ReglagesPartition *r) { return r->echelle < 0.1f ? 1.0f : r->echelle; }

// Tenths of a millimetre at a resolution, divided by the page scale.
static int32_t DixiemesVersUnites(int32_t v, int16_t resolution, float echelle)
{
    // An inch is 254 tenths of a millimetre. With v = 100, a resolution of 576 and a scale of 0.7,
    // the result is 57600 / 177.8, cut to 323 units. Dividing by the scale gives the margin its
    // real size once the page is drawn reduced by that scale.
    return (int32_t)((double)v * resolution / ((double)echelle * 254.0));
}

// Moves a rectangle vertically without changing its sides. The sums are made in 32 bits and go
// through Borne16 before they are stored in the rectangle's 16-bit fields.
static void DecaleRect(Rect *r, int32_t dv)
{
    r->top = Borne16(r->top + dv);
    r->bottom = Borne16(r->bottom + dv);
}

// Gives the page bar table and its entry count, or null and 0 when there is none. The pointer
// looks straight into a handle, so callers fetch it again after a call that may resize or
// reallocate the table, as MesureSysteme does after each RecalculeLayoutMesures whose results it
// goes on to read.
static EltMesure *TablePage(PartitionHdl partition, int32_t *n)
{
    Handle t = (*partition)->tablesMesures[kModeMiseEnPage];
    *n = Compte(t, sizeof(EltMesure));
    return t ? (EltMesure *)*t : nullptr;
}

// The same access for table 0, the noted bars. It holds the breaks asked for (optionsBarre) and
// the unjustified spacing, which the layout reads as its reference while it alters the page table.
static EltMesure *TableNotee(PartitionHdl partition, int32_t *n)
{
    Handle t = (*partition)->tablesMesures[0];
    *n = Compte(t, sizeof(EltMesure));
    return t ? (EltMesure *)*t : nullptr;
}

// ---------------------------------------------------------------------------
// Pages table

int16_t GetNbPages(PartitionHdl partition)
{
    if (!partition)
        return 0;
    // Updates still pending are carried out before the count, since one of them may drop or
    // replace the page table.
    ExecuteMiseAJourPartition(partition, kMajMiseEnPage);
    // A layout made stale by freeing the table is made again first.
    SDoc *doc = DocumentPane((*partition)->document);
    // A missing table is rebuilt here only when the score is the one its document currently shows,
    // because CalculeMiseEnPageDocument lays out the document's current score and no other. For
    // another score the count is simply 0.
    if (!(*partition)->miseEnPage && doc && doc->partitionCourante == partition)
        CalculeMiseEnPageDocument(doc);
    return (int16_t)Compte((*partition)->miseEnPage, sizeof(PageMiseEnPage));
}

// Page indexes start at 0, while the functions taking a "numero" start at 1 and subtract one
// before coming here. A null score or an index out of range gives null. The pointer lies inside
// the table's handle, so it must be fetched again once a page has been appended.
PageMiseEnPage *GetPageMiseEnPage(PartitionHdl partition, int16_t page)
{
    if (!partition || page < 0 || page >= Compte((*partition)->miseEnPage, sizeof(PageMiseEnPage)))
        return nullptr;
    return (PageMiseEnPage *)*(*partition)->miseEnPage + page;
}

// A null page counts as empty, as does a page whose item list was not created yet. Loops written
// over this count therefore need no test of their own on the page.
int16_t GetNbElementsPage(const PageMiseEnPage *page)
{
    return page ? (int16_t)Compte(page->elements, sizeof(ElementPageMep)) : 0;
}

// Null for a null page or an index outside the list. Like the page pointer, the result is good
// only until the list grows.
ElementPageMep *GetElementPage(PageMiseEnPage *page, int16_t i)
{
    if (!page || i < 0 || i >= GetNbElementsPage(page))
        return nullptr;
    return (ElementPageMep *)*page->elements + i;
}

// Counts the staff entries of an item. Headers, footers and titles are added without any, so they
// give 0, and so does a null item.
int16_t GetNbEntreesPortee(const ElementPageMep *element)
{
    return element ? (int16_t)Compte(element->portees, sizeof(PorteeSysteme)) : 0;
}

// The content rectangle that a block's margins leave on page `index` of a
// page setup.
static void ZoneContenu(const ReglagesPartition *reglages, int16_t index, const PageSetup *setup,
                        LongRect *contenu)
{
    // CalculeMargesPage works out the margins for this page index, which matters when margins are
    // mirrored. Only the page rectangle of its result is kept, widened to 32-bit coordinates.
    InfoPage c;
    CalculeMargesPage(reglages, index, setup, &c);
    ExtendedRectToLongRect(&c.page, contenu);
}

// The content rectangle of a page, as the page setup of the last layout
// gives it.
static void ZonePage(ReglagesPartition *reglages, int16_t index, LongRect *contenu)
{
    // Uses the setup remembered by MiseEnPagePartition. Pages are added during a run, so that
    // function stores its setup before it makes the first page.
    ZoneContenu(reglages, index, &sSetup, contenu);
}

// The number of page-sized boxes a plain UTF-8 text fills in a style.
static int16_t CompteBoitesTexte(SDoc *doc, Handle texte, const Rect *boite, const StyleTexte *style)
{
    const Size taille = GetTailleHandle(texte);
    // The text ends at its first zero byte or at the end of the handle, whichever comes first, so
    // a handle without a final zero is read no further than its size. An empty handle gives an
    // empty string.
    const std::string brut(taille > 0 ? *texte : "", taille > 0 ? strnlen(*texte, (size_t)taille) : 0);
    const Rect vide = {0, 0, 0, 0};
    ExtendedTEHandle te = ExtendedTENew(&vide, &vide);
    // Without a text record nothing can be measured, and the text is counted as a single box.
    if (!te)
        return 1;
    ExtendedSetUnicodeMode(te, true);
    ExtendedTESetText(brut.data(), (int32_t)brut.size(), te);
    // Part 9999 is asked for to obtain a count. AjoutePagesParoles reads a negative answer as
    // minus the number of parts and takes any other answer as one part: -3 makes three pages.
    const int16_t compte = DessineTexteEntete(doc, te, 9999, boite, style);
    ExtendedTEDispose(te);
    return compte;
}

// Appends a page without items and returns its index, or -1 when the score is null or memory is
// short. The page keeps a pointer to its settings block, which AjouteEntetesPieds reads later to
// pick the header and footer, so the block must outlive the page table.
int16_t AjoutePageVide(PartitionHdl partition, ReglagesPartition *reglages, LongRect *contenu)
{
    if (!partition)
        return -1;
    // The index of the new page is the count before the append. It is needed first, because
    // mirrored margins depend on the page's rank.
    int16_t index = (int16_t)Compte((*partition)->miseEnPage, sizeof(PageMiseEnPage));
    // With mirrored margins the rectangle passed in is recomputed for this index and handed back
    // through the same argument. Without them the caller's rectangle is used as it stands.
    if (reglages && reglages->miroir)
        ZonePage(reglages, index, contenu);
    PageMiseEnPage page;
    memset(&page, 0, sizeof page);
    page.format = reglages;
    page.contenu = *contenu;
    // yProchain is where the next item starts. It begins at the top of the content and moves down
    // as AjouteCopie adds items.
    page.yProchain = Borne16(contenu->top);
    // -1 means that the page has no system yet. AjouteSystemePage tests it to recognise the page's
    // first system, and PlaceSysteme tests it to decide whether a new page would help.
    page.premierSysteme = -1;
    if (!(*partition)->miseEnPage) {
        Handle h = NewHandleMem(0, kTagPages);
        if (!h)
            return -1;
        (*partition)->miseEnPage = h;
    }
    // Growing the table can move it, so page pointers obtained before this call must not be used
    // after it.
    if (!TeloAppendPtrToHandle(&page, (*partition)->miseEnPage, sizeof page))
        return -1;
    return index;
}

// Looks for a staff among the entries of one item, by the staff's index in the score. A page or
// item out of range leads to a null item, hence to zero entries and a null result.
PorteeSysteme *ChercheEntreePortee(PartitionHdl partition, int16_t page, int16_t element, int16_t portee)
{
    ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, page), element);
    int16_t n = GetNbEntreesPortee(e);
    for (int16_t i = 0; i < n; i++) {
        PorteeSysteme *s = (PorteeSysteme *)*e->portees + i;
        if (s->portee == portee)
            return s;
    }
    return nullptr;
}

// Returns the first item of the given kind on a page. When a page holds several, as it does with
// systems, the later ones have to be reached by index.
ElementPageMep *ChercheElementPage(PartitionHdl partition, int16_t page, uint32_t genre)
{
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    for (int16_t i = 0; i < GetNbElementsPage(p); i++) {
        ElementPageMep *e = GetElementPage(p, i);
        if (e->genre == genre)
            return e;
    }
    return nullptr;
}

Boolean GetRectElementPage(PartitionHdl partition, int16_t numero, uint32_t genre, Rect *rect)
{
    // The rectangle is emptied before anything can fail, so a caller that ignores the result still
    // gets defined coordinates.
    memset(rect, 0, sizeof *rect);
    if (!partition)
        return false;
    // The page number counts from 1 here, hence the subtraction. Number 0 gives index -1, which is
    // refused further down.
    ElementPageMep *e = ChercheElementPage(partition, (int16_t)(numero - 1), genre);
    if (!e)
        return false;
    *rect = e->rectEcran;
    return true;
}
// Only the fields are cleared. The item's staff entries handle is overwritten, not disposed of, so
// whoever owns it must release it or keep it elsewhere beforehand.
void EffaceElementPage(ElementPageMep *element)
{
    if (element)
        memset(element, 0, sizeof *element);
}

// Frees the bar tables of modes 1 to 3 and leaves table 0, the noted bars, from which the page
// table is copied again. The pointers are cleared at once because other code tests them to learn
// whether a table exists.
static void LibereTablesVues(PartitionHdl partition)
{
    for (int mode = 1; mode <= 3; mode++) {
        DisposeHandleMem((*partition)->tablesMesures[mode]);
        (*partition)->tablesMesures[mode] = nullptr;
    }
}

// Frees a page table from the inside out: the staff entries of each item, the item list of each
// page, then the table itself. The inner handles are reachable only through the outer ones, so
// this order cannot be reversed. A null table counts zero pages.
void LibereTablePages(Handle pages)
{
    int32_t n = Compte(pages, sizeof(PageMiseEnPage));
    for (int32_t p = 0; p < n; p++) {
        PageMiseEnPage *page = (PageMiseEnPage *)*pages + p;
        int32_t m = Compte(page->elements, sizeof(ElementPageMep));
        for (int32_t i = 0; i < m; i++)
            DisposeHandleMem(((ElementPageMep *)*page->elements)[i].portees);
        DisposeHandleMem(page->elements);
        page->elements = nullptr;
    }
    DisposeHandleMem(pages);
}

void LibereMiseEnPage(PartitionHdl partition)
{
    if (!partition)
        return;
    ExecuteMiseAJourPartition(partition, kMajMiseEnPage);
    // The score gives up its pointer before the table is freed, so nothing reached during the
    // release can find a table half taken apart. The bar tables of the views go with it, unlike in
    // InvalideMiseEnPageDocument.
    Handle pages = (*partition)->miseEnPage;
    (*partition)->miseEnPage = nullptr;
    LibereTablePages(pages);
    LibereTablesVues(partition);
}

void LibereMiseEnPagePartition(PartitionHdl partition)
{
    if (partition)
        LibereMiseEnPage(partition);
}

// Drops the pages and leaves the bar tables to the pending update marked at the end. The next
// GetNbPages then finds no page table and lays the score out again, which is how ComptePagesVues
// obtains a fresh count for each view.
void InvalideMiseEnPageDocument(DocumentModele *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    Handle pages = (*partition)->miseEnPage;
    (*partition)->miseEnPage = nullptr;
    LibereTablePages(pages);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// Deep copy of a page table over its three levels. The result shares no handle with the source and
// is released with LibereTablePages. Null comes back for a null source or when memory runs out, in
// which case what had been copied is freed.
Handle DupliqueMiseEnPage(Handle pages)
{
    if (!pages)
        return nullptr;
    Handle copie = HandToHandMem(pages, kTagDupPages);
    if (!copie)
        return nullptr;
    int32_t n = Compte(copie, sizeof(PageMiseEnPage));
    // The raw copy still holds the source's item handles. They are cleared on every page before
    // the first allocation that can fail, otherwise releasing the unfinished copy would free the
    // lists of the original.
    for (int32_t p = 0; p < n; p++)
        ((PageMiseEnPage *)*copie)[p].elements = nullptr;
    for (int32_t p = 0; p < n; p++) {
        Handle source = ((PageMiseEnPage *)*pages)[p].elements;
        if (!source)
            continue;
        Handle elements = HandToHandMem(source, kTagDupElements);
        if (!elements) {
            LibereTablePages(copie);
            return nullptr;
        }
        int32_t m = Compte(elements, sizeof(ElementPageMep));
        // The same precaution one level down: the copied items must not point at the source's
        // staff entries when the list is attached to the copy, because a failure in the loop below
        // releases everything the copy can reach.
        for (int32_t i = 0; i < m; i++)
            ((ElementPageMep *)*elements)[i].portees = nullptr;
        ((PageMiseEnPage *)*copie)[p].elements = elements;
        for (int32_t i = 0; i < m; i++) {
            Handle entrees = ((ElementPageMep *)*source)[i].portees;
            if (!entrees)
                continue;
            Handle c = HandToHandMem(entrees, kTagDupEntrees);
            if (!c) {
                LibereTablePages(copie);
                return nullptr;
            }
            ((ElementPageMep *)*elements)[i].portees = c;
        }
    }
    return copie;
}

Boolean GetMesuresSystemePage(SDoc *doc, int16_t page, int16_t systeme, int32_t *premiere, int32_t *fin)
{
    return GetMesuresSystemePage(static_cast<DocumentModele *>(doc), page, systeme, premiere, fin);
}

Boolean GetMesuresSystemePage(DocumentModele *doc, int16_t page, int16_t systeme, int32_t *premiere, int32_t *fin)
{
    // GetNbPages is called for more than its count: it also lays the document out when the pages
    // were invalidated, so the lookup below reads a current table.
    if (!doc || !doc->partitionCourante || GetNbPages(doc->partitionCourante) <= page)
        return false;
    PageMiseEnPage *p = GetPageMiseEnPage(doc->partitionCourante, page);
    int16_t k = 0;
    for (int16_t i = 0; i < GetNbElementsPage(p); i++) {
        const ElementPageMep *e = GetElementPage(p, i);
        if (e->genre != kElementSysteme)
            continue;
        // Only systems are counted, from 0. On a page holding a title, a system, a system and a
        // footer, systeme = 1 designates the third item. The range given back is [premiere, fin),
        // the end bar being excluded.
        if (k++ == systeme) {
            *premiere = e->premiereMesure;
            *fin = e->finMesure;
            return true;
        }
    }
    return false;
}

// Tells whether the page, numbered from 1, carries an item flagged as belonging to the score's
// first system. A first system split over two pages keeps the flag on both parts, since
// PlaceSysteme goes on with the same item, so both pages answer true.
Boolean PageContientPremierSysteme(SDoc *doc, int16_t numero)
{
    if (!doc || !doc->partitionCourante)
        return false;
    PageMiseEnPage *p = GetPageMiseEnPage(doc->partitionCourante, (int16_t)(numero - 1));
    for (int16_t i = 0; i < GetNbElementsPage(p); i++)
        if (GetElementPage(p, i)->premierSysteme)
            return true;
    return false;
}

// The block a page's items call for: the lyrics-pages block for kinds 4,
// 9 and 10, the fourth block for kind 5, whichever comes first; null when
// none does.
static ReglagesPartition *ReglagesElementsPage(SDoc *doc, int16_t numero)
{
    // The items decide, not the page's own format pointer. The loop stops at the first item of one
    // of these kinds, so a page of lyrics gets its block even though its header and footer were
    // added after it.
    PageMiseEnPage *p = GetPageMiseEnPage(doc->partitionCourante, (int16_t)(numero - 1));
    for (int16_t i = 0; i < GetNbElementsPage(p); i++) {
        const uint32_t genre = GetElementPage(p, i)->genre;
        if (genre == kElementParoles || genre == 9 || genre == 10)
            return GetReglagesPartitionDocument(doc, kReglagesParoles);
        if (genre == 5)
            return GetReglagesPartitionDocument(doc, kReglagesQuatrieme);
    }
    return nullptr;
}

// The settings governing a page numbered from 1: the block its items call for, otherwise the main
// block. A document without a current score also gets the main block.
ReglagesPartition *GetReglagesPage(SDoc *doc, int16_t numero)
{
    if (!doc)
        return nullptr;
    ReglagesPartition *r = doc->partitionCourante ? ReglagesElementsPage(doc, numero) : nullptr;
    return r ? r : GetReglagesPartitionDocument(doc, kReglagesPrincipal);
}

ReglagesPartition *GetReglagesPageVues(SDoc *doc, int16_t numero)
{
    if (!doc)
        return nullptr;
    // The number runs through the views one after the other, starting with view -1. If the views
    // hold 3 and 2 pages, number 4 exceeds 3, leaves 1, and is page 1 of view 0. The counts are
    // those stored by ComptePagesVues, which has to run first.
    int32_t reste = numero;
    const int16_t nbVues = GetNbVues(doc);
    for (int16_t v = -1; v < nbVues; v++) {
        const VueDocument *vue = GetVueDocument(doc, v);
        if (!vue)
            break;
        if (reste <= vue->nbPages) {
            // Called page by page during the print job: the state laid out
            // for printing must not be saved over the default record.
            SelectionneVueSansEnregistrer(doc, v);
            return GetReglagesPage(doc, (int16_t)reste);
        }
        reste -= vue->nbPages;
    }
    // A number beyond the last view falls back to the main block, and the view selection is left
    // as it was.
    return GetReglagesPartitionDocument(doc, kReglagesPrincipal);
}

// Lays out the document once per view and stores each page count in its view, then returns to the
// view that was current. GetReglagesPageVues and its running page numbers depend on these counts.
void ComptePagesVues(SDoc *doc)
{
    if (!doc)
        return;
    const int16_t courante = doc->vueCourante;
    const int16_t nbVues = GetNbVues(doc);
    for (int16_t v = -1; v < nbVues; v++) {
        // The first selection saves the state in force, as any change of
        // view does; the others would save one view's state over the
        // default record.
        if (v == -1)
            SelectionneVue(doc, v, false);
        else
            SelectionneVueSansEnregistrer(doc, v);
        uint16_t n = 0;
        if (doc->partitionCourante) {
            // A view brings its own settings and bar table: lay out afresh.
            InvalideMiseEnPageDocument(doc);
            n = (uint16_t)GetNbPages(doc->partitionCourante);
        }
        VueDocument *vue = GetVueDocument(doc, v);
        if (vue)
            vue->nbPages = n;
    }
    // The layout left behind is that of the last view visited. Only the selection is put back
    // here, without saving the state of that last view.
    SelectionneVueSansEnregistrer(doc, courante);
}

// Chooses the block that GetReglagesPageExport falls back on. The flag stays as set until the next
// call, so whoever turns it on must also turn it off.
static Boolean sReglagesImpressionPourExport;

void SetReglagesImpressionPourExport(Boolean oui) { sReglagesImpressionPourExport = oui; }

// Like GetReglagesPage, but a page whose items call for no block of their own gets the export
// block, or the main one while the flag above is set. Lyrics pages and pages with items of kind 5
// keep their blocks either way.
ReglagesPartition *GetReglagesPageExport(SDoc *doc, int16_t numero)
{
    if (!doc)
        return nullptr;
    ReglagesPartition *r = doc->partitionCourante ? ReglagesElementsPage(doc, numero) : nullptr;
    if (r)
        return r;
    return GetReglagesPartitionDocument(doc, sReglagesImpressionPourExport ? kReglagesPrincipal : kReglagesExport);
}

// Scales the bars from their running positions instead of rounding each width alone, so the
// rounding does not build up along a system. With a factor of 0.125 and two bars of 100 units, the
// ends fall at 12 and 25, which gives widths of 12 and 13 and keeps the total of 25.
void EchelleTableMesures(PartitionHdl partition, Handle table, float facteur)
{
    if (!partition || !table)
        return;
    int32_t n = Compte(table, sizeof(EltMesure));
    int32_t nbNotees = 0;
    const EltMesure *notees = TableNotee(partition, &nbNotees);
    if (n > (*partition)->nbMesures)
        n = (*partition)->nbMesures;
    EltMesure *t = (EltMesure *)*table;
    float report = 0.0f;
    int32_t x0 = 0;
    for (int32_t i = 0; i < n; i++) {
        EltMesure &m = t[i];
        const int32_t ancienX = m.x;
        // The position is taken from the start of the current system in unscaled units. The
        // variable report holds the scaled position of that start, so each new system begins on a
        // whole unit.
        const float x = (float)(m.x - x0);
        const float w = (float)m.largeurTotale;
        const int32_t nouveauX = (int32_t)(x * facteur + report);
        float fin = (x + w) * facteur + report;
        // From 2 to the power 23 up, a float has no fractional bits left, so rounding down would
        // change nothing and is passed over.
        if (std::fabs(fin) < 8388608.0f)
            fin = std::floor(fin);
        m.x = nouveauX;
        m.largeurTotale = (int32_t)(fin - (float)nouveauX);
        m.largeurRenvois = (int32_t)((float)m.largeurRenvois * facteur);
        m.largeurEntete = (int32_t)((float)m.largeurEntete * facteur);
        m.largeurAnnonce = (int32_t)((float)m.largeurAnnonce * facteur);
        m.debutNotes = (int32_t)((float)m.debutNotes * facteur);
        m.espaceFinEchelle = (int32_t)((float)m.espaceFinEchelle * facteur);
        // The room for notes is what remains once the scaled start and end spaces are taken away.
        // Deriving it this way keeps the parts adding up to the rounded total, and it is held at 0
        // when the other two use up the whole bar.
        int32_t prop = m.largeurTotale - m.debutNotes - m.espaceFinEchelle;
        m.largeurNotes = prop > 0 ? prop : 0;
        // A system ends at a break the score asks for, or where the layout
        // started the next system: each system is scaled from its own
        // start, so that systems of one width keep one width whatever
        // fraction the running position had reached.
        const Boolean rupture = (notees && i < nbNotees ? notees[i].optionsBarre[0] != 0 : m.optionsBarre[0] != 0) ||
                                (i + 1 < n && t[i + 1].debutSysteme);
        if (rupture) {
            // The next bar starts exactly on the whole unit where this one
            // ends.
            report = (float)(int32_t)fin;
            // The next entry has not been scaled yet, so its x is still in the old units, the same
            // as the positions it will be subtracted from.
            if (i + 1 < n)
                x0 = t[i + 1].x;
        }
        (void)ancienX;
    }
}

// Each side is multiplied alone and cut towards zero, so a scaled width can differ by one unit
// from the old width times the factor.
static void MultiplieLongRect(LongRect *r, float f)
{
    r->top = (int32_t)((float)r->top * f);
    r->left = (int32_t)((float)r->left * f);
    r->bottom = (int32_t)((float)r->bottom * f);
    r->right = (int32_t)((float)r->right * f);
}

// Brings a finished layout from the resolution of the run to the target one, as
// CalculeMiseEnPageDocument does from the setup's resolution to 72. The horizontal ratio serves
// both directions: 72 / 576 gives 0.125 for widths and heights alike. The values are changed in
// place, so a second call would scale them again.
void EchelleMiseEnPage(SDoc *doc, ReglagesPartition *reglages, int16_t resolutionH, int16_t resolutionV,
                       int16_t cibleH, int16_t cibleV)
{
    (void)reglages;
    (void)resolutionV;
    (void)cibleV;
    if (!doc || !doc->partitionCourante || resolutionH == 0)
        return;
    PartitionHdl partition = doc->partitionCourante;
    const float f = (float)cibleH / (float)resolutionH;
    EchelleTableMesures(partition, (*partition)->tablesMesures[kModeMiseEnPage], f);
    // The updates come before the page handle is read, because they may replace the table this
    // loop is about to walk through.
    ExecuteMiseAJourPartition(partition, kMajMiseEnPage);
    Handle pages = (*partition)->miseEnPage;
    int32_t n = Compte(pages, sizeof(PageMiseEnPage));
    for (int32_t p = 0; p < n; p++) {
        PageMiseEnPage *page = (PageMiseEnPage *)*pages + p;
        MultiplieLongRect(&page->papierVue, f);
        MultiplieLongRect(&page->pageVue, f);
        MultiplieLongRect(&page->contenu, f);
        MultiplieRect(&page->papierEcran, f);
        MultiplieRect(&page->pageEcran, f);
        MultiplieRect(&page->contenuEcran, f);
        page->yProchain = (int16_t)((float)page->yProchain * f);
        int32_t m = Compte(page->elements, sizeof(ElementPageMep));
        for (int32_t i = 0; i < m; i++) {
            ElementPageMep *e = (ElementPageMep *)*page->elements + i;
            MultiplieRect(&e->rectLayout, f);
            MultiplieRect(&e->rectEcran, f);
            int32_t k = Compte(e->portees, sizeof(PorteeSysteme));
            for (int32_t j = 0; j < k; j++) {
                PorteeSysteme *s = (PorteeSysteme *)*e->portees + j;
                MultiplieRect(&s->rectLayout, f);
                MultiplieRect(&s->rectEcran, f);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Bar content, multirests and empty staves

// Per layout run: each staff's content array and its placed-in-a-system
// byte, by staff index.
static std::vector<Handle> sContenus;
// A staff's byte becomes 1 in AjouteEntreePortee and is read by EstPorteeVisibleSysteme, which
// shows a staff that no system has held yet when the first system must be complete.
static std::vector<uint8_t> sPlacees;
// Staves that stay shown even when empty. The list holds staff handles, not indexes, and the
// layout run does not clear it: an entry lasts until SetPorteeToujoursMontree takes it out.
static std::vector<PorteeHdl> sToujoursMontrees;

// Null for a null score, an index out of range or a score without a staff array. Callers can
// therefore walk along indexes and test only the result.
static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees || !(*partition)->portees)
        return nullptr;
    return (*partition)->portees[i];
}

// Sizes the two arrays to the number of staves. Content computed earlier survives when the count
// is the same, so a new run empties it first with LibereContenusPortees. The placed bytes are set
// to 0 here only when their size changes; CadreSystemes resets them otherwise.
static void PrepareEtatPortees(PartitionHdl partition)
{
    size_t n = partition && (*partition)->nbPortees > 0 ? (size_t)(*partition)->nbPortees : 0;
    if (sContenus.size() != n) {
        LibereContenusPortees();
        sContenus.assign(n, nullptr);
    }
    if (sPlacees.size() != n)
        sPlacees.assign(n, 0);
}

// Frees the contents and leaves the array with no entries, so the next PrepareEtatPortees
// allocates fresh empty slots. A run calls it at its start, to forget older contents, and at its
// end, to give the memory back.
void LibereContenusPortees(void)
{
    for (Handle &h : sContenus) {
        DisposeHandleMem(h);
        h = nullptr;
    }
    sContenus.clear();
}

void SetPorteeToujoursMontree(PorteeHdl portee, Boolean toujours)
{
    // The search comes first so that a staff is listed once however often it is turned on. One
    // removal is then enough to turn it off.
    for (size_t i = 0; i < sToujoursMontrees.size(); i++)
        if (sToujoursMontrees[i] == portee) {
            if (!toujours)
                sToujoursMontrees.erase(sToujoursMontrees.begin() + (long)i);
            return;
        }
    if (toujours)
        sToujoursMontrees.push_back(portee);
}

static Boolean EstToujoursMontree(PorteeHdl portee)
{
    for (PorteeHdl p : sToujoursMontrees)
        if (p == portee)
            return true;
    return false;
}

static int32_t MesureDuTemps(PartitionHdl partition, int32_t t)
{
    // Times before the start count as 0. Converted to unsigned as they are, they would become very
    // large and land at the far end of the score.
    return GetMesureAuTemps(partition, (uint32_t)(t < 0 ? 0 : t));
}

// True for an empty text and for one made of spaces, tabs and line ends. Such a text prints
// nothing and must not keep an otherwise empty staff visible.
static Boolean TexteVide(const char *t)
{
    for (; *t; t++)
        if (*t != ' ' && *t != '\t' && *t != '\r' && *t != '\n')
            return false;
    return true;
}
// Builds one byte per bar, with a spare one at the end, saying what the staff holds there: notes,
// a special element, an event that shows, or a text starting with a dollar sign. Multirests and
// the hiding of empty staves both read it. The caller owns the handle; null means a missing
// argument or no memory.
Handle CalculeContenuMesuresPortee(PartitionHdl partition, PorteeHdl portee, uint8_t drapeauxMultiples,
                                   uint8_t *avecGenre4, uint8_t *sortie)
{
    if (!partition || !portee)
        return nullptr;
    const int32_t nb = (*partition)->nbMesures > 0 ? (*partition)->nbMesures : 0;
    Handle h = NewHandleMemClear((Size)nb + 1, kTagContenu);
    if (!h)
        return nullptr;
    auto pose = [&](int32_t mesure, uint8_t bits) {
        if (mesure >= 0 && mesure <= nb)
            (*h)[mesure] = (char)((uint8_t)(*h)[mesure] | bits);
    };
    // An audio staff has no elements to go through, so its bars are filled from the first one to
    // the one where the recording ends.
    if ((*portee)->type == kPortePisteAudio) {
        const uint32_t frequence = GetFrequencePisteNumerique(portee);
        const uint32_t longueur = GetLongueurFluxPiste(portee);
        if (longueur > 0 && frequence > 0) {
            // The track's length in time, through the score's tempo changes.
            const double ms = (double)longueur * 1000.0 / frequence;
            const uint32_t ticks = MsToTicks(partition, ms > 2147483647.0 ? 2147483647 : (int32_t)ms, false);
            // One tick is taken off so that a recording ending exactly on a bar line does not fill
            // the bar that begins there. The limits around it keep very long recordings within a
            // signed 32-bit time.
            int32_t fin = MesureDuTemps(partition, (int32_t)(ticks > 0x7FFFFFFFu ? 0x7FFFFFFFu : ticks) - 1);
            for (int32_t m = 0; m <= fin && m < nb; m++)
                (*h)[m] = kContenuNotes;
        }
        return h;
    }
    const int32_t n = (*portee)->nbElements;
    for (int32_t i = 0; i < n; i++) {
        const EltPortee *e = (const EltPortee *)*(*portee)->elements + i;
        const uint8_t hauteur = (uint8_t)e->hauteur;
        // Elements with these two codes in the pitch field are passed over, so a bar holding
        // nothing else remains empty for multirests and for hidden staves.
        if (hauteur == 254 || hauteur == 255)
            continue;
        const uint32_t debut = e->debut == kPasDeDebut ? 0 : e->debut;
        const int32_t premiere = MesureDuTemps(partition, (int32_t)debut);
        // With bit 2 of the multirest setting on, elements coded 253 mark their bar as special
        // instead of filled. GroupeMesuresMultiples can then gather runs of such bars apart from
        // runs of empty ones. Without the bit they count as ordinary notes.
        if ((drapeauxMultiples & 2) && hauteur == 253) {
            pose(premiere, kContenuSpecial);
            continue;
        }
        // The end is tested two ticks early so that a note filling its bar does not spill into the
        // next. If a bar begins at 1920, a note at 1440 lasting 480 is tested at 1918 and stays in
        // the earlier bar.
        int32_t derniere = MesureDuTemps(partition, (int32_t)(debut + e->duree) - 2);
        if (derniere >= nb)
            derniere = nb - 1;
        for (int32_t m = premiere; m <= derniere; m++)
            (*h)[m] = kContenuNotes;
    }
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee *t = (const TextePortee *)*(*portee)->textes + i;
        if (!t->texte || TexteVide(*t->texte))
            continue;
        // Two ticks are added so that a text placed a hair before a bar line belongs to the bar
        // that follows. A text beginning with a dollar sign gets a mark of its own, because alone
        // it shows the staff only as a low strip of text.
        pose(MesureDuTemps(partition, t->debut + 2), (*t->texte)[0] == '$' ? kContenuDollar : kContenuEvenement);
    }
    for (int16_t i = 0; i < (*portee)->nbNuances; i++) {
        const DynamiquePortee *d = (const DynamiquePortee *)*(*portee)->nuances + i;
        // Hidden dynamics print nothing, so they neither keep a staff shown nor break up a
        // multirest.
        if (!d->visible)
            continue;
        pose(MesureDuTemps(partition, d->debut + 2), kContenuEvenement);
    }
    for (int16_t i = 0; i < (*portee)->nbMesuresPortee; i++) {
        const MesurePortee *m = (const MesurePortee *)*(*portee)->mesuresPortee + i;
        // Bar 0 is left out: a header style at the very start is not a change within the music.
        // Bars past the last are left out too.
        if (m->styleEntete == 0 || m->mesure < 1 || m->mesure >= nb)
            continue;
        if ((m->styleEntete & 4) && avecGenre4 && !*avecGenre4)
            continue;
        if (m->styleEntete & 4 && sortie)
            *sortie = 0;
        pose(m->mesure, kContenuEvenement);
    }
    return h;
}

// The staves that take part in the layout: shown in the current view, not chord staves, and with a
// zero dependance. Content, system heights, courtesy room and placement go through this one test,
// so a new exclusion made here applies to each of them.
static Boolean PorteeRetenue(PorteeHdl portee)
{
    return portee && (*portee)->type != kPorteeAccords && (*portee)->dependance == 0 &&
           PorteeVisibleDansVue(nullptr, portee);
}

// Whether a mark is attached to the bar. Such a bar must remain a visible start: it cannot be
// swallowed inside a multirest, and it keeps its system from being dropped as empty.
static Boolean RenvoiA(PartitionHdl partition, int32_t mesure)
{
    return ChercheRenvoiMesure(partition, 0, (int16_t)mesure) >= 0;
}

static Handle ContenuPortee(PartitionHdl partition, int16_t i, uint8_t drapeaux, uint8_t *avecGenre4,
                            uint8_t *sortie)
{
    PrepareEtatPortees(partition);
    if (i < 0 || (size_t)i >= sContenus.size())
        return nullptr;
    // The content is computed on the first request and kept for the rest of the run. The flags
    // passed in count only on that first request; later callers get the same array whatever they
    // pass.
    if (!sContenus[(size_t)i])
        sContenus[(size_t)i] = CalculeContenuMesuresPortee(partition, PorteeIndex(partition, i), drapeaux,
                                                          avecGenre4, sortie);
    return sContenus[(size_t)i];
}

// Merges runs of empty or special bars into multirests, by marking the first bar of a run and
// hiding the others in the page table. It needs the page table in place and its bars already shown
// or hidden by the range, since it overwrites horsLayout for the grouped bars.
void GroupeMesuresMultiples(PartitionHdl partition, const ReglagesPartition *reglages, int16_t premiere,
                            int16_t fin)
{
    if (!partition || !reglages || !reglages->multiMesures || (*partition)->nbPortees < 1)
        return;
    const int32_t nb = (*partition)->nbMesures > 0 ? (*partition)->nbMesures : 0;
    Handle global = NewHandleMemClear((Size)nb + 1, kTagContenuGlobal);
    if (!global)
        return;
    uint8_t partage = 1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        if (!PorteeRetenue(PorteeIndex(partition, i)))
            continue;
        Handle c = ContenuPortee(partition, i, reglages->multiMesures, &partage, &partage);
        if (!c)
            continue;
        // A bar is empty for the whole score only if it is so on each staff kept, so the bytes are
        // combined with OR. One staff with notes is enough to keep the bar out of a multirest.
        for (int32_t m = 0; m <= nb; m++)
            (*global)[m] = (char)((uint8_t)(*global)[m] | (uint8_t)(*c)[m]);
    }
    const uint8_t *contenu = (const uint8_t *)*global;
    // A multirest covers at least two bars, even when the setting holds 0 or 1.
    const int16_t minimum = reglages->minimumMultiMesures > 2 ? reglages->minimumMultiMesures : 2;
    int32_t n = 0;
    EltMesure *t = TablePage(partition, &n);
    if (fin > n)
        fin = (int16_t)n;
    for (int32_t i = premiere; t && i < fin; i++) {
        // The low two bits sort the bars: 0 is empty, 1 is special, and 2 or more cannot be
        // grouped.
        if ((contenu[i] & 3) >= 2)
            continue;
        const uint8_t genre = contenu[i] & 3;
        int32_t j = i;
        // The run grows while the next bar is of the same sort. It stops at a bar carrying a
        // finMesure, before a bar with bit 4 or with a mark, and at the end of the range. An event
        // on the first bar does not prevent a run from starting there.
        while (j + 1 < fin && !t[j].finMesure && !((j != i) && (contenu[j] & 4)) && !(contenu[j + 1] & 4) &&
               (contenu[j + 1] & 3) == genre && !RenvoiA(partition, j + 1))
            j++;
        const int32_t longueur = j - i + 1;
        const Boolean groupe = longueur >= minimum && ((genre == 0 && (reglages->multiMesures & 1)) ||
                                                       (genre == 1 && (reglages->multiMesures & 2)));
        // Each sort of run has its own setting bit. If bars 4 to 7 are empty, the length is 4;
        // with a minimum of 2 and bit 1 on, entry 4 becomes the multirest and entries 5 to 7 are
        // hidden.
        if (groupe) {
            t[i].horsLayout = genre == 0 ? kMesureMultiple : kMesureMultipleSpeciale;
            for (int32_t k = i + 1; k <= j; k++)
                t[k].horsLayout = kMesureCachee;
        }
        // The search resumes after the run, whether or not it was grouped, so a run that is too
        // short is not examined again from its second bar.
        i = j;
    }
    DisposeHandleMem(global);
}

Boolean EstPorteeVisibleSysteme(const ReglagesPartition *reglages, PartitionHdl partition, int16_t tete,
                                int16_t premiere, int16_t fin, Boolean *dollar)
{
    *dollar = false;
    // When empty staves are not hidden, each staff shows and no content has to be computed.
    if (!reglages->cachePorteesVides)
        return true;
    PrepareEtatPortees(partition);
    PorteeHdl portee = PorteeIndex(partition, tete);
    if (!portee)
        return false;
    // With a complete first system asked for, a staff no system has held yet is shown even if
    // empty. The first system thus presents the staves, and hiding begins with the next one.
    if (reglages->premierSystemeComplet && (size_t)tete < sPlacees.size() && !sPlacees[(size_t)tete])
        return true;
    if (EstToujoursMontree(portee))
        return true;
    // Linked staves share one place, so they appear or vanish together. The loop starts at the
    // head of the chain and goes on through each linked staff; content on any of them shows the
    // group.
    for (int16_t i = tete; i < (*partition)->nbPortees; i++) {
        uint8_t sans4 = 0;
        Handle c = ContenuPortee(partition, i, reglages->multiMesures, &sans4, nullptr);
        if (c) {
            const int32_t taille = (int32_t)GetTailleHandle(c);
            for (int32_t m = premiere; m < fin && m < taille; m++) {
                const uint8_t b = (uint8_t)(*c)[m];
                if (b & kContenuDollar)
                    *dollar = true;
                // Anything other than a dollar text shows the staff in full, and the dollar flag
                // is taken back. If dollar texts are all there is, the result is false with the
                // flag set, and the caller gives the staff a strip of height 4.
                if (b & (uint8_t)~kContenuDollar) {
                    *dollar = false;
                    return true;
                }
            }
        }
        PorteeHdl p = PorteeIndex(partition, i);
        if (!p || !(*p)->lienGroupe)
            break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Layout

static int32_t ValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere)
{
    // Sum point for the layout adjustments attached to a range of bars, both ends included. A
    // missing staff adjusts nothing.
    return portee ? GetValeurEvth(portee, code, premiere, derniere) : 0;
}

// Finds the spacing factor that makes bars [premiere, fin) fill the width, leaving the fixed
// starts of the bars alone. With a width of 1000, starts of 200, notes of 600 and end spaces of
// 40, the factor is 800 / 640 = 1.25, and a spacing of 100 becomes 125. The widths themselves
// change only at the next RecalculeLayoutMesures.
void JustifieSysteme(PartitionHdl partition, int16_t premiere, int16_t fin, int32_t largeur)
{
    int32_t n = 0, nbNotees = 0;
    EltMesure *t = TablePage(partition, &n);
    const EltMesure *notees = TableNotee(partition, &nbNotees);
    if (!t || !notees)
        return;
    double a = 0, b = 0, c = 0;
    for (int32_t i = premiere; i < fin && i < n; i++) {
        a += t[i].debutNotes;
        b += t[i].largeurNotes;
        c += t[i].espaceFinEchelle;
    }
    float f = 1.0f;
    // Bars without any room for notes have nothing to stretch, so the factor stays 1. When the
    // fixed parts alone exceed the width the result would be zero or negative; 0.1 then packs the
    // notes tightly and keeps the spacing positive.
    if (b != 0) {
        f = (float)((largeur - a) / (b + c));
        if (f <= 0)
            f = 0.1f;
    }
    for (int32_t i = premiere; i < fin && i < n && i < nbNotees; i++) {
        // The spacing starts from the noted table, not from the page table it is written to.
        // MesureSysteme can justify the same system twice, and the second factor must replace the
        // first one, not multiply it.
        double v = std::floor((double)notees[i].espacement * f);
        t[i].espacement = (uint16_t)(v > 65535 ? 65535 : v < 1 ? 1 : v);
        t[i].facteurNotes = FacteurNotesContenuMesure(partition, &t[i], i);
    }
}

// The last page made is the one being filled. The result is -1 when there is no page yet, which
// GetPageMiseEnPage turns into null.
static int16_t PageCourante(PartitionHdl partition)
{
    return (int16_t)(Compte((*partition)->miseEnPage, sizeof(PageMiseEnPage)) - 1);
}

// Adds a staff at the bottom of an item. With avance the item grows by the staff's height; without
// it the next staff is laid over the same band. For a linked staff followed by an unlinked one,
// both get the band from 100 to 180, and the item's bottom moves to 180 with the second. The
// item's bar range must be set before the call.
void AjouteEntreePortee(ElementPageMep *element, PorteeHdl portee, Boolean avance, Boolean tete, Boolean dollar)
{
    if (!element || !portee)
        return;
    // The adjustments are read over an inclusive range, while finMesure is excluded, hence the
    // minus one.
    const int16_t p0 = element->premiereMesure, p1 = (int16_t)(element->finMesure - 1);
    PorteeSysteme s;
    memset(&s, 0, sizeof s);
    s.liee = avance ? 0 : 1;
    s.teteChaine = tete ? 1 : 0;
    s.portee = (*portee)->index;
    s.dessus = Borne16((*portee)->decalageHaut + ValeurEvth(portee, kEvthEspacement, p0, p1));
    s.valeurP = Borne16((*portee)->metrique2 + ValeurEvth(portee, kEvthEspacement2, p0, p1));
    const int16_t n = GetNbEntreesPortee(element);
    // The head of a chain settles the band from its own measures and adjustments. Staves chained
    // to it copy height, baseline and the other shared values from the entry before, so that they
    // draw on the same lines.
    if (tete || n == 0) {
        s.hauteur = dollar ? 4 : Borne16((int32_t)(*portee)->hauteur + ValeurEvth(portee, kEvthHauteur, p0, p1));
        s.ligneBase = Borne16((*portee)->ligneBase + ValeurEvth(portee, kEvthEspacementB, p0, p1));
        if ((*portee)->tablature)
            s.tablature = Borne16(ValeurEvth(portee, kEvthTablature, p0, p1));
        s.valeurN = Borne16((int32_t)(*portee)->metrique3 + ValeurEvth(portee, kEvthEspacementN, p0, p1));
    } else {
        const PorteeSysteme *avant = (const PorteeSysteme *)*element->portees + (n - 1);
        s.hauteur = avant->hauteur;
        s.ligneBase = avant->ligneBase;
        s.valeurN = avant->valeurN;
        s.tablature = avant->tablature;
        s.liaisons[0] = avant->liaisons[0];
        s.liaisons[1] = avant->liaisons[1];
    }
    s.extra = (*portee)->valeurLayout;
    s.texteSeul = dollar ? 1 : 0;
    const int32_t h = EchelleResolution(s.hauteur);
    s.rectLayout.left = element->rectLayout.left;
    s.rectLayout.right = element->rectLayout.right;
    // The staff hangs from the item's present bottom. Calls must therefore follow the order of the
    // staves from top to bottom.
    s.rectLayout.top = element->rectLayout.bottom;
    s.rectLayout.bottom = Borne16(element->rectLayout.bottom + h);
    if (!element->portees) {
        element->portees = NewHandleMem(0, kTagEntrees);
        if (!element->portees)
            return;
    }
    if (!TeloAppendPtrToHandle(&s, element->portees, sizeof s))
        return;
    if (avance)
        element->rectLayout.bottom = Borne16(element->rectLayout.bottom + h);
    PartitionHdl partition = (*portee)->partition;
    PrepareEtatPortees(partition);
    // Recorded as placed once the entry is really in the item. From then on a staff without
    // content may be hidden in later systems.
    if (s.portee >= 0 && (size_t)s.portee < sPlacees.size())
        sPlacees[(size_t)s.portee] = 1;
}

// Width and height of a title text with its style, in the scratch port.
static void MesureTitre(PartitionHdl partition, const TexteTitre *titre, int32_t *largeur, int32_t *hauteur)
{
    GrafPtr avant = GetPortMesure();
    TextFontTailleFace(partition, titre->style.police, titre->style.taille, titre->style.face);
    TeloFontInfo info;
    GetFontInfo(&info);
    const int32_t ligne = (int32_t)std::ceil(info.ascent + info.descent + info.leading);
    int32_t w = 0, lignes = 0;
    const char *debut = titre->texte;
    for (;;) {
        // A line ends at a carriage return or a line feed, whichever comes first. A text without
        // either counts as one line, and an empty text still has the height of a line.
        const char *fin = strchr(debut, '\r');
        const char *fin2 = strchr(debut, '\n');
        if (!fin || (fin2 && fin2 < fin))
            fin = fin2;
        const int32_t n = fin ? (int32_t)(fin - debut) : (int32_t)strlen(debut);
        const int32_t l = (int32_t)std::ceil(TeloFTextWidth(debut, 0, n, false));
        if (l > w)
            w = l;
        lignes++;
        if (!fin)
            break;
        debut = fin + 1;
    }
    // The font was set in the measuring port. The port in use before is put back so that the
    // caller's drawing is not affected.
    _SetPort(avant);
    *largeur = w;
    *hauteur = lignes * ligne;
}

// Adds a title to the first music page and returns its bottom. PlaceSysteme hands every title the
// same content rectangle, so titles do not push each other down: each stands at the top of the
// content plus its own offset, and the music starts under the lowest.
int32_t AjouteTitrePage(PartitionHdl partition, ReglagesPartition *reglages, const LongRect *contenu,
                        const TexteTitre *titre, uint32_t genre)
{
    int32_t w = 0, t = 0;
    MesureTitre(partition, titre, &w, &t);
    ElementPageMep e;
    memset(&e, 0, sizeof e);
    e.genre = genre;
    int32_t gauche;
    if (titre->justification == 0)
        gauche = contenu->left;
    else if (titre->justification == 255)
        gauche = contenu->right - w;
    else
        gauche = contenu->left + (contenu->right - contenu->left - w) / 2;
    // The offsets come in two pairs of horizontal and vertical values. Export uses entries 2 and
    // 3, other layouts entries 0 and 1, so a title moved for one keeps its place in the other.
    const int16_t paire = reglages->genre == kReglagesExport ? 2 : 0;
    const float echelle = EchelleUtile(reglages);
    const int16_t res = GetResolution();
    const int32_t dx = DixiemesVersUnites(titre->decalages[paire], res, echelle);
    const int32_t dy = DixiemesVersUnites(titre->decalages[paire + 1], res, echelle);
    e.rectLayout.left = Borne16(gauche + dx);
    e.rectLayout.right = Borne16(gauche + w + dx);
    e.rectLayout.top = Borne16(contenu->top + dy);
    e.rectLayout.bottom = Borne16(contenu->top + t + dy);
    e.rotation = titre->rotation;
    // Blank pages occupy the first indexes, so their number is also the index of the first page
    // with music.
    const int16_t page = reglages->pagesBlanches;
    AjouteElementPage(partition, page, &e, 0, false);
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    if (p)
        p->yProchain = e.rectLayout.bottom;
    return e.rectLayout.bottom;
}

int32_t BasTexteTitre(const ReglagesPartition *reglages, const TexteTitre *titre)
{
    int32_t w = 0, t = 0;
    MesureTitre(nullptr, titre, &w, &t);
    const int16_t res = GetResolution();
    // Turns layout units back into tenths of a millimetre, the reverse of DixiemesVersUnites, then
    // adds the vertical offset of the printing pair. The result is measured from the top of the
    // page's content, where titles hang.
    return (int32_t)((double)t * EchelleUtile(reglages) * 254.0 / res) + titre->decalages[1];
}

static int16_t AjouteCopie(PartitionHdl partition, int16_t page, ElementPageMep *element, int32_t ecart,
                           Boolean devant)
{
    // Adds a copy of the item to a page and returns its index there, or -1. The page gets its own
    // duplicate of the staff entries, so the caller keeps its handle and must still dispose of it,
    // which lets PlaceSysteme go on with the same item after splitting a system.
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    if (!p)
        return -1;
    ElementPageMep copie = *element;
    if (element->portees) {
        copie.portees = HandToHandMem(element->portees, kTagCopieEntrees);
        if (!copie.portees)
            return -1;
    }
    if (!p->elements) {
        Handle h = NewHandleMem(0, kTagElements);
        if (!h) {
            DisposeHandleMem(copie.portees);
            return -1;
        }
        // The page is looked up again because the allocation just made may have moved the page
        // table.
        p = GetPageMiseEnPage(partition, page);
        p->elements = h;
    }
    Handle liste = p->elements;
    int16_t index = (int16_t)Compte(liste, sizeof(ElementPageMep));
    if (!TeloAppendPtrToHandle(&copie, liste, sizeof copie)) {
        DisposeHandleMem(copie.portees);
        return -1;
    }
    // An item asked for in front is appended first and then moved to index 0, the others sliding
    // up by one. The indexes callers hold for this page are then off by one.
    if (devant && index > 0) {
        ElementPageMep *t = (ElementPageMep *)*liste;
        memmove(t + 1, t, (size_t)index * sizeof *t);
        t[0] = copie;
        index = 0;
    }
    p = GetPageMiseEnPage(partition, page);
    // The next item starts under this one plus the gap. The value is set, not raised to a maximum,
    // so items added last decide it; PlaceSysteme therefore sets it again after the titles.
    p->yProchain = Borne16(element->rectLayout.bottom + ecart);
    return index;
}

int16_t AjouteElementPage(PartitionHdl partition, int16_t page, ElementPageMep *element, int32_t ecart,
                          Boolean devant)
{
    return AjouteCopie(partition, page, element, ecart, devant);
}

// The system's rectangle and those of its staves are in the same page coordinates, so they have to
// move by the same amount.
static void DecaleSysteme(ElementPageMep *element, int32_t dv)
{
    DecaleRect(&element->rectLayout, dv);
    for (int16_t i = 0; i < GetNbEntreesPortee(element); i++)
        DecaleRect(&((PorteeSysteme *)*element->portees)[i].rectLayout, dv);
}

// Adds a finished system to a page and closes it on the right at the width its bars use. The item
// passed in is changed as well: its edges, first-on-page flag and vertical position may differ
// afterwards. An item without staves is refused with -1.
int16_t AjouteSystemePage(PartitionHdl partition, int16_t page, ElementPageMep *element, int32_t ecart,
                          int32_t largeurUtilisee)
{
    if (GetNbEntreesPortee(element) == 0)
        return -1;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    if (!p)
        return -1;
    const Boolean pageVide = GetNbElementsPage(p) == 0;
    if (p->premierSysteme < 0) {
        // The system is about to be appended, so the number of items present is the index it will
        // have. Titles can come before it, hence a value that is not always 0.
        p->premierSysteme = GetNbElementsPage(p);
        element->premierSurPage = 1;
        const PorteeSysteme *premiere = (const PorteeSysteme *)*element->portees;
        // The first system of a page can carry a vertical adjustment on its top staff. It is kept
        // in the page as well as applied, because EtaleSystemes takes it into account when it
        // shares out the free height.
        const int32_t m = ValeurEvth(PorteeIndex(partition, premiere->portee), kEvthDecalageSysteme,
                                     element->premiereMesure, (int16_t)(element->finMesure - 1));
        if (m != 0) {
            p->decalageHaut = Borne16(m);
            DecaleSysteme(element, EchelleResolution(m));
        }
    }
    element->rectLayout.right = Borne16(element->rectLayout.left + largeurUtilisee);
    if (element->genre == kElementSysteme) {
        for (int16_t i = 0; i < GetNbEntreesPortee(element); i++)
            ((PorteeSysteme *)*element->portees)[i].rectLayout.right = element->rectLayout.right;
        CalculeLiaisonsSysteme(partition, element);
        // Tested before the system was added: the bar is flagged only when nothing, not even a
        // title, stands on the page before it.
        if (pageVide) {
            int32_t n = 0;
            EltMesure *t = TablePage(partition, &n);
            if (t && element->premiereMesure >= 0 && element->premiereMesure < n)
                t[element->premiereMesure].premierSysteme = 1;
        }
    }
    return AjouteCopie(partition, page, element, ecart, false);
}

static int32_t PositionMesure(const EltMesure *t, int32_t n, int32_t i)
{
    // The position of bar n, just past the table, is the end of the last bar. A system ending with
    // the score can thus be measured as a difference of two positions like any other.
    if (i < n)
        return t[i].x;
    return n > 0 ? t[n - 1].x + t[n - 1].largeurTotale : 0;
}

// State of one layout run.
struct Passe {
    SDoc *doc;
    PartitionHdl partition;
    ReglagesPartition *reglages;
    int16_t resolution;
    // The content of page 0. With mirrored margins other pages differ, so code placing something
    // asks ContenuPageCourante instead.
    LongRect contenu;
    // Vertical gap between two systems, in units of the run's resolution.
    int32_t ecart;
};

static LongRect ContenuPageCourante(Passe &ps)
{
    PageMiseEnPage *p = GetPageMiseEnPage(ps.partition, PageCourante(ps.partition));
    // Reads the rectangle stored in the last page, and falls back on that of the run when no page
    // exists.
    return p ? p->contenu : ps.contenu;
}

static int16_t NouvellePage(Passe &ps)
{
    // A copy is passed because AjoutePageVide rewrites its argument when margins are mirrored. The
    // run's own rectangle must stay that of page 0.
    LongRect c = ps.contenu;
    return AjoutePageVide(ps.partition, ps.reglages, &c);
}

static int32_t HauteurPortee(PorteeHdl portee, int16_t s, int16_t e)
{
    // Height of a staff over bars [s, e), adjustments included, at the run's resolution. It uses
    // the same sum as AjouteEntreePortee, so that the test for room and the band really taken
    // agree.
    return EchelleResolution((int32_t)(*portee)->hauteur + ValeurEvth(portee, kEvthHauteur, s, (int16_t)(e - 1)));
}

// Whether a first system over bars [s, e) fits under y on the current page.
static Boolean SystemeTientSous(Passe &ps, int32_t y, int16_t s, int16_t e)
{
    int32_t somme = 0;
    int16_t tete = 0;
    for (int16_t i = 0; i < (*ps.partition)->nbPortees; i++) {
        PorteeHdl portee = PorteeIndex(ps.partition, i);
        const Boolean retenue = PorteeRetenue(portee);
        if (retenue) {
            // Only the head of a chain adds height, since the staves linked to it share its band.
            // A head showing nothing but a dollar text adds the height of its strip.
            Boolean dollar = false;
            if (EstPorteeVisibleSysteme(ps.reglages, ps.partition, tete, s, e, &dollar) && i == tete)
                somme += HauteurPortee(portee, s, e);
            else if (dollar && i == tete)
                somme += EchelleResolution(4);
            // When systems may be split between pages, it is enough that the first staff with some
            // height fits under the titles. The others can go on to the next page.
            if (!ps.reglages->systemesEntiers && somme > 0)
                break;
        }
        if (!portee || !(*portee)->lienGroupe)
            tete = (int16_t)(i + 1);
    }
    return y + somme < ContenuPageCourante(ps).bottom;
}

// Moves a system still being built to a fresh page, with the staves it already has. It is used
// when systems must stay whole. The left edge is set again because the new page can have other
// margins, and the same indent is applied to it.
static void DeplaceSurNouvellePage(Passe &ps, ElementPageMep *item, int32_t retrait)
{
    int16_t page = NouvellePage(ps);
    PageMiseEnPage *p = GetPageMiseEnPage(ps.partition, page);
    if (!p)
        return;
    // The distance from the old top to the start of the new page. It is taken before the sides are
    // changed and applied to the item and its staves together.
    const int32_t dv = p->yProchain - item->rectLayout.top;
    item->rectLayout.left = Borne16(p->contenu.left + retrait);
    item->rectLayout.right = Borne16(p->contenu.right);
    for (int16_t i = 0; i < GetNbEntreesPortee(item); i++) {
        PorteeSysteme *s = (PorteeSysteme *)*item->portees + i;
        s->rectLayout.left = item->rectLayout.left;
        s->rectLayout.right = item->rectLayout.right;
    }
    DecaleSysteme(item, dv);
}

// How far the ink over a system's top staff reaches above the band the
// layout gives it where the staff has chord names: the names, raised over
// high notes as they are drawn, the tempo marks over them and its volta
// brackets, which stand over the names. The
// staves are measured where the system puts them, at the run's
// resolution, as the page drawing places them.
static int32_t DepassementHautSysteme(PartitionHdl partition, const ElementPageMep *item)
{
    const int16_t n = GetNbEntreesPortee(item);
    if (n <= 0)
        return 0;
    const PorteeSysteme *entrees = (const PorteeSysteme *)*item->portees;
    struct Place {
        PorteeHdl portee;
        LongRect rect;
        Rect bornes;
        int16_t ligneBase;
    };
    // The measuring functions called below look at the staves' own rectangles. Those are lent the
    // system's positions for the time of the measure, and this list keeps the real ones.
    std::vector<Place> avant;
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl p = PorteeIndex(partition, entrees[k].portee);
        if (!p)
            continue;
        avant.push_back({p, (*p)->rectPortee, (*p)->bornes, (*p)->ligneBaseFenetre});
        const Rect &r = entrees[k].rectLayout;
        SetRectFenetrePortee(p, r.top, r.left, r.bottom, r.right);
        (*p)->ligneBaseFenetre = (int16_t)EchelleResolution(entrees[k].ligneBase);
    }
    const int32_t bande = entrees[0].rectLayout.top;
    int32_t haut = bande;
    const uint32_t t0 = GetDebutMesure(partition, item->premiereMesure);
    const uint32_t t1 = GetDebutMesure(partition, item->finMesure);
    const int32_t x0 = GetPositionMesure(partition, item->premiereMesure);
    // The staves drawn on the system's first lines: the first one and
    // those chained to it.
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl p = PorteeIndex(partition, entrees[k].portee);
        // Only over a chord line: elsewhere the marks over a staff keep
        // the room they had, over the gap to the system above.
        int32_t h = 0, b = 0;
        // A staff reduced to its text strip is left out, as is a range of no duration. The last
        // tick is t1 - 1 so that what begins with the next system is not counted.
        if (p && !entrees[k].texteSeul && t1 > t0 && ZoneLigneAccordsPage(p, x0, t0, t1 - 1, &h, &b)) {
            haut = std::min(haut, h);
            if (HautDynamiquesPortee(p, x0, (int32_t)t0, (int32_t)t1 - 1, true, &h))
                haut = std::min(haut, h);
            if (HautVoltasPortee(p, t0, t1 - 1, &h))
                haut = std::min(haut, h);
        }
        if (!entrees[k].liee)
            break;
    }
    // Put back in reverse order: if a staff was listed twice, the first saved state, which is the
    // real one, is written last.
    for (auto it = avant.rbegin(); it != avant.rend(); ++it) {
        (*it->portee)->rectPortee = it->rect;
        (*it->portee)->bornes = it->bornes;
        (*it->portee)->ligneBaseFenetre = it->ligneBase;
    }
    // Zero when nothing rises above the band, and at most 4000 units, so that one stray position
    // cannot push the staves out of the 16-bit range.
    return std::max<int32_t>(0, std::min<int32_t>(bande - haut, 4000));
}

// Whether a bar of [s, e) carries a mark. It keeps a system that has no staff to show from being
// dropped together with its mark.
static Boolean RenvoiDans(PartitionHdl partition, int16_t s, int16_t e)
{
    for (int16_t m = s; m < e; m++)
        if (RenvoiA(partition, m))
            return true;
    return false;
}

// Adds a header and a footer item to each page after the blank ones. It runs once the systems and
// lyrics pages exist: the page count is then final, and the yProchain that adding an item
// overwrites is no longer needed.
static void AjouteEntetesPieds(Passe &ps)
{
    const int16_t nb = (int16_t)Compte((*ps.partition)->miseEnPage, sizeof(PageMiseEnPage));
    const Rect &page = sSetup.page;
    for (int16_t p = 0; p < nb; p++) {
        // Each page follows the block it was made with, so lyrics pages show the header and footer
        // of their own settings.
        ReglagesPartition *b = GetPageMiseEnPage(ps.partition, p)->format;
        if (!b)
            b = ps.reglages;
        if (p < b->pagesBlanches)
            continue;
        const float echelle = EchelleUtile(b);
        for (int k = 0; k < 2; k++) {
            const EnteteBasDePage &bloc = k == 0 ? b->entete : b->basDePage;
            // The block is as tall as its tallest text: one line of its
            // style, or as many as a text of several lines has.
            int32_t h = 0;
            GrafPtr avant = GetPortMesure();
            for (int i = 0; i < 3; i++) {
                const StyleTexte &st = bloc.styles[i];
                TextFontTailleFace(ps.partition, st.police, st.taille, st.face);
                TeloFontInfo info;
                GetFontInfo(&info);
                const int32_t lignes = std::max<int32_t>(1, LignesCommandeEntete(bloc.commandes[i]));
                // The first line needs no leading, the following ones do. With an ascent of 30, a
                // descent of 10 and a leading of 5, three lines take 40 + 2 x 45 = 130 units.
                const int32_t hauteur = (int32_t)(info.ascent + info.descent) +
                                        (lignes - 1) * (int32_t)(info.ascent + info.descent + info.leading);
                if (hauteur > h)
                    h = hauteur;
            }
            _SetPort(avant);
            int32_t mg = DixiemesVersUnites(bloc.margeGauche, ps.resolution, echelle);
            int32_t md = DixiemesVersUnites(bloc.margeDroite, ps.resolution, echelle);
            const int32_t mv = DixiemesVersUnites(bloc.margeVerticale, ps.resolution, echelle);
            // Pages with an odd index, that is the second, the fourth and so on, swap the side
            // margins when the block is mirrored.
            if ((p & 1) && b->miroir) {
                const int32_t x = mg;
                mg = md;
                md = x;
            }
            ElementPageMep e;
            memset(&e, 0, sizeof e);
            e.genre = k == 0 ? kElementEntete : kElementBasDePage;
            e.rectLayout.left = Borne16(page.left + mg);
            e.rectLayout.right = Borne16(page.right - md);
            if (k == 0) {
                e.rectLayout.top = Borne16(page.top + mv);
                e.rectLayout.bottom = Borne16(page.top + mv + h);
            } else {
                // The footer is fixed by its bottom edge and grows upwards with its text, whereas
                // a header is fixed by its top.
                e.rectLayout.top = Borne16(page.bottom - mv - h);
                e.rectLayout.bottom = Borne16(page.bottom - mv);
            }
            AjouteElementPage(ps.partition, p, &e, 0, false);
        }
    }
}

// Pages of lyrics after the music: one page per part of each marked staff's
// lyrics text, governed by the lyrics-pages block at the main block's scale.
static void AjoutePagesParoles(Passe &ps)
{
    ReglagesPartition *rp = GetReglagesPartitionDocument(ps.doc, kReglagesParoles);
    if (!rp)
        return;
    // The lyrics block takes the scale of the run, and keeps it afterwards. Its margins are then
    // converted at the scale at which the rest of the score is drawn.
    rp->echelle = ps.reglages->echelle;
    const int16_t nbPortees = GetNbPorteesAvecParoles(ps.doc);
    for (int16_t n = 0; n < nbPortees; n++) {
        PorteeHdl portee = GetPorteeAvecParoles(ps.doc, n);
        if (!portee || !PorteeVisibleDansVue(nullptr, portee))
            continue;
        Handle texte = ConstruitTexteParolesHandle(portee, 1, false);
        if (!texte)
            continue;
        const int32_t nbPages = Compte((*ps.partition)->miseEnPage, sizeof(PageMiseEnPage));
        LongRect c;
        ZoneContenu(rp, (int16_t)(nbPages > 0 ? nbPages - 1 : 0), &sSetup, &c);
        const Rect boite = {Borne16(c.top), Borne16(c.left), Borne16(c.bottom), Borne16(c.right)};
        const StyleTexte style = (*portee)->styleTextes;
        const int16_t compte = CompteBoitesTexte(ps.doc, texte, &boite, &style);
        DisposeHandleMem(texte);
        // At least one page is made for each staff with a lyrics text. Each page holds the whole
        // box, and the partie number, from 1, tells the drawing which portion to show.
        const int16_t parties = compte < 0 ? (int16_t)-compte : 1;
        for (int16_t k = 1; k <= parties; k++) {
            LongRect contenu = c;
            const int16_t page = AjoutePageVide(ps.partition, rp, &contenu);
            PageMiseEnPage *p = GetPageMiseEnPage(ps.partition, page);
            if (!p)
                return;
            ElementPageMep e;
            memset(&e, 0, sizeof e);
            e.genre = kElementParoles;
            e.rectLayout = {Borne16(p->contenu.top), Borne16(p->contenu.left), Borne16(p->contenu.bottom),
                            Borne16(p->contenu.right)};
            e.partie = k;
            // The single staff entry serves to link the page to the staff whose lyrics it prints.
            AjouteEntreePortee(&e, portee, false, true, false);
            AjouteElementPage(ps.partition, page, &e, 0, false);
            // AjouteElementPage has stored its own duplicate of the entries, so the local one is
            // released at each turn.
            DisposeHandleMem(e.portees);
        }
    }
}

static void EtaleSystemes(Passe &ps)
{
    int16_t nb = (int16_t)Compte((*ps.partition)->miseEnPage, sizeof(PageMiseEnPage));
    // The last page is often only partly filled. With this option it is not spread, and its
    // systems stay at the top with the normal gap.
    if (ps.reglages->etalePasDerniere)
        nb--;
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(ps.partition, p);
        int32_t n = 0, haut = 32767, somme = 0;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            const ElementPageMep *e = GetElementPage(page, i);
            if (e->genre != kElementSysteme)
                continue;
            n++;
            if (e->rectLayout.top < haut)
                haut = e->rectLayout.top;
            somme += e->rectLayout.bottom - e->rectLayout.top;
        }
        if (n < 1)
            continue;
        somme -= page->decalageHaut;
        // The free height is shared in n + 1 parts: above the first system, between systems and
        // below the last. With a bottom at 1000, a top at 100, two systems of 400 in total and a
        // gap of 20, d = 480 / 3 = 160.
        const int32_t d = (int32_t)(page->contenu.bottom - haut - somme - (n - 1) * ps.ecart) / (n + 1);
        int32_t k = 0;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            ElementPageMep *e = GetElementPage(page, i);
            if (e->genre != kElementSysteme)
                continue;
            k++;
            // The k-th system moves by k shares, as it receives those opened above it: 160 for the
            // first and 320 for the second in the case above.
            DecaleSysteme(e, k * d);
        }
    }
}

// The document's paper in the units of a page setup: the document gives
// paper and page in the same units, the setup gives the page in its own.
static void PapierDuReglage(SDoc *doc, const PageSetup *setup, Rect *papier)
{
    Rect page;
    GetRectPapierDocument(doc, papier);
    GetRectPageDocument(doc, &page);
    const int32_t l = page.right - page.left, h = page.bottom - page.top;
    // Ratio between the setup's units and those of the document, one for each direction. A page
    // 568 wide that the setup gives as 4544 has a ratio of 8, so a paper edge 14 to the left of
    // the page goes to -112. An empty page leaves the ratio at 1.
    const double fh = l > 0 ? (double)(setup->page.right - setup->page.left) / l : 1.0;
    const double fv = h > 0 ? (double)(setup->page.bottom - setup->page.top) / h : 1.0;
    papier->left = Borne16(setup->page.left + std::lround((papier->left - page.left) * fh));
    papier->right = Borne16(setup->page.left + std::lround((papier->right - page.left) * fh));
    papier->top = Borne16(setup->page.top + std::lround((papier->top - page.top) * fv));
    papier->bottom = Borne16(setup->page.top + std::lround((papier->bottom - page.top) * fv));
}

// What a run changes in the score's scale, and the snapshot of the staff
// geometry that puts it all back. Without a snapshot (memory short) the run
// still goes on: the scale is then put back by hand and the geometry
// computed again from it.
struct EchelleAvant {
    int16_t resolution;
    int16_t taille;
    float zoom;
    uint8_t metriqueImpression; // the music font's print-metrics flag
    Handle geometrie;
};

static void RestaureEchelle(PartitionHdl partition, EchelleAvant *avant)
{
    // The flag is put back in both cases, with or without a snapshot, because the geometry
    // computed below depends on the metrics in force.
    SetDrapeauMetriqueMusique(avant->metriqueImpression);
    if (avant->geometrie) {
        // The staves take back their measures, the header column its width.
        RestaureGeometriePortees(partition, avant->geometrie);
        // The snapshot covers the staves only; the header column is worked out again from them, so
        // this call has to follow the restoration.
        MetAJourLargeurEntetePartition(partition);
        avant->geometrie = nullptr;
        return;
    }
    (*partition)->taillePortee = avant->taille;
    (*partition)->facteurZoom = avant->zoom;
    // Staff size and zoom are put back before this point. The geometry is computed last, from the
    // three values together.
    SetResolution(avant->resolution);
    RecalculeGeometriePortees(partition);
}

namespace {

// A null, empty or spaces-only name takes no room and asks for no indent.
Boolean NomNonBlanc(const char *texte)
{
    for (; texte && *texte; texte++)
        if (*texte != ' ')
            return true;
    return false;
}

// How far a name reaches left of its system's left edge, at the current
// resolution, as the page draws it: its width in its style, by its
// alignment, past the brackets between it and the system, moved by its
// stored offset.
int32_t AvanceeNom(PartitionHdl partition, const char *nom, const StyleTexte &style, int16_t portee,
                   int8_t justification, int16_t decalage)
{
    // Measured in layout units at the style's own size, then brought to
    // the current resolution: the layout's staff size is its resolution.
    const int16_t resolution = GetResolution();
    // The resolution is global, so it is changed only around the measure and put back at once.
    // EchelleResolution below needs the run's value to convert the width.
    SetResolution(72);
    uint16_t w72 = 0, h = 0;
    MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), &style, &w72, &h, true);
    SetResolution(resolution);
    const int32_t w = EchelleResolution(w72);
    const int32_t accolades = EchelleResolution(LargeurGroupesPortees(partition, nullptr, portee, portee));
    // Justification 0 puts the whole name left of its anchor, -1 puts it entirely to the right,
    // and any other value centres it, which leaves half. A width of 60 thus counts for 60, 0 or
    // 30.
    const int32_t avant = justification == 0 ? w : justification == -1 ? 0 : w / 2;
    return accolades + avant - EchelleResolution(decalage);
}

} // namespace

// The indent, at the current resolution, that keeps the staff and group
// names a system shows (the long ones on the first system, the short ones
// after it) inside the page's content, its left margin untouched.
static int32_t RetraitNomsSysteme(PartitionHdl partition, Boolean premierSysteme)
{
    if (!partition)
        return 0;
    int32_t retrait = 0;
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n; i++) {
        PorteeHdl p = (*partition)->portees[i];
        // A staff linked to the one before shares its place and brings no name of its own; staves
        // not shown are passed over too.
        if (!p || (i > 0 && (*partition)->portees[i - 1] && (*(*partition)->portees[i - 1])->lienGroupe) ||
            !IsPorteeAffichee(partition, i))
            continue;
        const int32_t mode = (*p)->modeNom;
        // Mode 2 shows a name on every system and mode 1 on the first one only. Other modes ask
        // for no room.
        if (mode != 2 && !(mode == 1 && premierSysteme))
            continue;
        const StyleTexte *style = nullptr;
        const char *nom = GetNomPorteeSysteme(p, premierSysteme, &style);
        if (!style || !NomNonBlanc(nom))
            continue;
        // GetNomPorteeSysteme may return either name, so the style it hands back tells which one
        // it was, and with it which stored offset applies.
        const Boolean court = style == &(*p)->styleNom2;
        const int16_t decalage = (int16_t)(court ? (*p)->positionsNom2[0] : (*p)->positionsNom[0]);
        retrait = std::max(retrait, AvanceeNom(partition, nom, *style, i, GetAlignementNomPortee(p), decalage));
    }
    for (int16_t k = 0; k < GetNbGroupes((*partition)->groupesPortees); k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        const char *nom = g ? (premierSysteme ? g->nomLong : g->nomCourt) : nullptr;
        if (!g || !NomNonBlanc(nom) || g->premiere < 0 || g->premiere >= n)
            continue;
        // Group names are treated as standing wholly left of the system with no offset. The widest
        // need among staves and groups decides.
        retrait = std::max(retrait, AvanceeNom(partition, nom, premierSysteme ? g->styleNomLong : g->styleNomCourt,
                                               g->premiere, 0, 0));
    }
    // Two points of paper between the name and the margin.
    return retrait > 0 ? retrait + EchelleResolution(2) : 0;
}

// What the layout run settles before its systems: the bar range, the page
// bar table, the staff whose adjustments give the indents, the content
// width, the bar line's start stroke and the room the names need.
struct CadreMiseEnPage {
    // Bar indexes from 0, the end excluded.
    int32_t premiere = 0, fin = 0;
    Handle table = nullptr;
    PorteeHdl premierePortee = nullptr;
    Boolean margesDroites = false;
    int32_t largeurContenu = 0, traitDebut = 0;
    // Later systems and the first one have separate values, because the first shows long names and
    // the others short ones.
    int32_t retraitNoms = 0, retraitNomsPremier = 0;
    Boolean nomsPremierSysteme = false;
};

// One system as measured: its bars [s, e), its width after the indents,
// the width its bars use, whether it was justified and is the last.
struct SystemeMesure {
    // The end e is found by MesureSysteme and becomes the next system's s. It is greater than s
    // after the call, which is what makes the loop in MiseEnPagePartition advance.
    int32_t s = 0, e = 0;
    Boolean premierSysteme = false, dernier = false, justifie = false;
    int32_t w = 0, retrait = 0, utilisee = 0;
    int32_t nNotees = 0; // entries of the noted bar table
};

// The bar range of the settings, the page bar table's bars shown or hidden
// by it, and the multirests grouped.
static void PlageMesuresMiseEnPage(Passe &ps, CadreMiseEnPage &cadre)
{
    PartitionHdl partition = ps.partition;
    ReglagesPartition *reglages = ps.reglages;
    int32_t nbTable = 0;
    EltMesure *t = TablePage(partition, &nbTable);
    // The setting counts bars from 1 and the tables from 0. With the defaults 1 and 9999 and a
    // score of 32 bars, the range becomes [0, 32).
    int32_t premiere = reglages->premiereMesure - 1;
    int32_t fin = reglages->derniereMesure < (*partition)->nbMesures ? reglages->derniereMesure
                                                                     : (*partition)->nbMesures;
    if (fin > nbTable)
        fin = nbTable;
    if (premiere < 0)
        premiere = 0;
    if (fin < 0)
        fin = 0;
    // A range that starts after its end becomes empty instead of negative. The loop over systems
    // then does not run at all.
    if (fin < premiere)
        fin = premiere;
    // The range really used is noted in the settings, apart from the one the user asked for, which
    // may go past the score.
    reglages->premiereMiseEnPage = (int16_t)premiere;
    reglages->finMiseEnPage = (int16_t)fin;
    for (int32_t i = 0; i < nbTable; i++)
        t[i].horsLayout = (i < premiere || i >= fin) ? kMesureCachee : kMesureMontree;

    // 6. Multirests.
    if (reglages->multiMesures)
        GroupeMesuresMultiples(partition, reglages, (int16_t)premiere, (int16_t)fin);
    cadre.premiere = premiere;
    cadre.fin = fin;
}

// The staff whose adjustments give the indents, the content width and the
// names' room; the staves placed so far forgotten when empty staves hide
// from the first system on.
static void CadreSystemes(Passe &ps, CadreMiseEnPage &cadre)
{
    PartitionHdl partition = ps.partition;
    ReglagesPartition *reglages = ps.reglages;
    // Needed only when a first complete system is wanted: staves placed by an earlier run would
    // otherwise pass for already shown and could be missing from the first system.
    if (reglages->cachePorteesVides && reglages->premierSystemeComplet)
        sPlacees.assign(sPlacees.size(), 0);
    PorteeHdl premierePortee = nullptr;
    // The first staff visible in the view gives the margin adjustments for the whole system. If
    // none is visible, staff 0 stands in.
    for (int16_t i = 0; i < (*partition)->nbPortees && !premierePortee; i++)
        if (PorteeVisibleDansVue(nullptr, PorteeIndex(partition, i)))
            premierePortee = PorteeIndex(partition, i);
    if (!premierePortee)
        premierePortee = PorteeIndex(partition, 0);
    cadre.premierePortee = premierePortee;
    const ReglagesPartition *principal = GetReglagesPartitionDocument(ps.doc, kReglagesPrincipal);
    // The main block decides whether right margin adjustments apply, even when another block is
    // being laid out.
    cadre.margesDroites = principal ? principal->justifie != 0 : reglages->justifie != 0;
    cadre.largeurContenu = ps.contenu.right - ps.contenu.left - 1;
    // The stroke setting is in 288ths of the resolution: at 576, a setting of 4 gives 8 units.
    cadre.traitDebut = (int32_t)(*partition)->reglagesGraphiques.ReglagesMesures[1] * ps.resolution / 288;
    cadre.retraitNoms = RetraitNomsSysteme(partition, false);
    cadre.retraitNomsPremier = RetraitNomsSysteme(partition, true);
    cadre.nomsPremierSysteme = ps.doc->typeDocument == kTypeNatif;
}

// Steps a to i of the system from bar sys.s: its breaks, its indents,
// where it ends, its justification and courtesy room, and its bars laid out
// (the last bar laid out in *finPasses).
static void MesureSysteme(Passe &ps, const CadreMiseEnPage &cadre, SystemeMesure &sys, int32_t precedente,
                          int32_t *finPasses)
{
    PartitionHdl partition = ps.partition;
    ReglagesPartition *reglages = ps.reglages;
    Handle table = cadre.table;
    const int32_t s = sys.s, fin = cadre.fin, largeurContenu = cadre.largeurContenu;
    const int32_t traitDebut = cadre.traitDebut, retraitNoms = cadre.retraitNoms;
    const int32_t retraitNomsPremier = cadre.retraitNomsPremier;
    const Boolean premierSysteme = sys.premierSysteme, nomsPremierSysteme = cadre.nomsPremierSysteme;
    const Boolean margesDroites = cadre.margesDroites;
    PorteeHdl premierePortee = cadre.premierePortee;
    int32_t nbTable = 0;
    EltMesure *t = TablePage(partition, &nbTable);
    int32_t n = 0;
    const EltMesure *notees = TableNotee(partition, &n);
    auto rupture = [&](int32_t i) {
        // Option 0 of a bar ends the system and option 2 ends the page, so both stop the system
        // after this bar. PlaceSysteme looks at option 2 again to start the page.
        return i < n && (notees[i].optionsBarre[0] || notees[i].optionsBarre[2]);
    };
    // a.
    t[s].debutSysteme = 1;
    if (premierSysteme)
        t[s].premierSysteme = 1;
    int32_t w = largeurContenu;
    // b.
    if (reglages->entetesParSysteme) {
        // The first bar must be laid out with its clef and key room before bars are counted,
        // otherwise the system would seem to have more space than it has.
        t[s].enteteSysteme = 1;
        RecalculeLayoutMesures(partition, table, s, s + 1, ps.resolution, w);
        // The layout call may have moved the table, so the pointer is taken again.
        t = TablePage(partition, &nbTable);
    }
    // c.
    int32_t retrait = 0;
    if (premierePortee)
        retrait = EchelleResolution(ValeurEvth(premierePortee, kEvthMargeGauche, (int16_t)s, (int16_t)s));
    if (premierSysteme)
        retrait += DixiemesVersUnites(reglages->retraitPremier, ps.resolution, reglages->echelle);
    // However the names came (typed, a bar added later, a file of an
    // older version), a later system leaves its names room inside the
    // margin. The first system's room is its first indent, or more
    // when the long names of a native score need it (an imported
    // score's first indent is the one its import sized for its names).
    if (!premierSysteme)
        retrait = std::max(retrait, retraitNoms);
    else if (nomsPremierSysteme)
        retrait = std::max(retrait, retraitNomsPremier);
    // From here w is the width left for bars: the content less the indent, then less the right
    // margin adjustment where it applies.
    w -= retrait;
    if (premierePortee && margesDroites)
        w -= EchelleResolution(ValeurEvth(premierePortee, kEvthMargeDroite, (int16_t)s, (int16_t)s));
    // d.
    int32_t i = s;
    // Bars are taken while at least one unit remains. With w = 1000 and bars of 400, 350 and 300,
    // the rest goes 600, 250, -50, and the system keeps two bars. A bar that would fill the width
    // exactly goes to the next system.
    int32_t reste = w - t[s].largeurTotale;
    int32_t e;
    for (;;) {
        if (rupture(i)) {
            // The bar with the break belongs to this system if it fits; if not, it starts the next
            // system and the break takes effect there.
            e = reste >= 1 ? i + 1 : i;
            break;
        }
        if (reste < 1) {
            e = i;
            break;
        }
        i++;
        if (i >= fin) {
            e = fin;
            break;
        }
        reste -= t[i].largeurTotale;
    }
    // e.
    while (e > s + 1 && e - 1 < n && notees[e - 1].optionsBarre[1])
        e--;
    // f.
    const Boolean dernier = e >= fin;
    Boolean justifie = false;
    // Even the first bar is too wide. It is taken anyway and squeezed to the width, because a
    // system without bars would stop the layout from advancing.
    if (e <= s) {
        e = s + 1;
        JustifieSysteme(partition, (int16_t)s, (int16_t)e, w);
    } else if (reglages->justifie && (!dernier || reglages->justifieDernier)) {
        JustifieSysteme(partition, (int16_t)s, (int16_t)e, w);
        justifie = true;
    }
    // g.
    if (e < fin) {
        // A change of clef, key or time at the start of the next system is announced at the end of
        // this one. The first staff having such a change at bar e gives the room to reserve.
        int32_t courtoisie = 0;
        for (int16_t k = 0; k < (*partition)->nbPortees && !courtoisie; k++) {
            PorteeHdl portee = PorteeIndex(partition, k);
            if (!PorteeRetenue(portee))
                continue;
            for (int16_t r = 0; r < (*portee)->nbMesuresPortee; r++) {
                const MesurePortee *m = (const MesurePortee *)*(*portee)->mesuresPortee + r;
                if (m->mesure == e && (m->styleEntete || m->styleAnnonce)) {
                    t = TablePage(partition, &nbTable);
                    courtoisie = reglages->largeurCourtoisie ? t[e].largeurEntete : t[e].largeurTonalite;
                    // -1 stands for a change found with no width to reserve. Being non-zero it
                    // ends the search, and being negative it reserves nothing.
                    if (!courtoisie)
                        courtoisie = -1;
                    break;
                }
            }
        }
        t = TablePage(partition, &nbTable);
        if (courtoisie > 0) {
            const int32_t c = t[e].largeurRenvois + courtoisie + 1;
            if (reglages->justifie || w < precedente + courtoisie + 1) {
                // The announcement takes its room out of the bars, so they are justified a second
                // time to the smaller width. The factor is computed afresh from the noted spacing.
                w -= c;
                JustifieSysteme(partition, (int16_t)s, (int16_t)e, w);
            }
            t = TablePage(partition, &nbTable);
            // The room is stored in the bar after the system, whose start it announces. In the
            // other branch it is cleared, so a value copied from the noted table does not stay
            // behind.
            t[e].largeurAnnonce = c;
        } else {
            t[e].largeurAnnonce = 0;
        }
    }
    // h.
    RecalculeLayoutMesures(partition, table, s, std::min(e + 1, nbTable), ps.resolution, largeurContenu);
    *finPasses = e;
    t = TablePage(partition, &nbTable);
    // Measured from the positions just laid out, with the stroke of the opening bar line added. An
    // unjustified system keeps this natural width.
    int32_t utilisee = PositionMesure(t, nbTable, e) - PositionMesure(t, nbTable, s) + traitDebut;
    // i.
    if (justifie || (e <= s + 1 && reglages->justifie && (!dernier || reglages->justifieDernier))) {
        // Spacing is in whole numbers, so the bars rarely add up to the exact width. The
        // difference x is taken from the note room of the last bars, which makes justified systems
        // end on one right edge.
        int32_t x = utilisee - w;
        if (x != 0) {
            for (int32_t k = e - 1; k >= s; k--) {
                if (t[k].horsLayout == kMesureCachee)
                    continue;
                // A shortage goes entirely to the last visible bar. An excess is taken from it as
                // far as its notes allow: with x = 30 and a last bar with 20, that bar falls to 0
                // and the one before gives the other 10.
                if (x < 1 || x <= t[k].largeurNotes) {
                    t[k].largeurNotes -= x;
                    t[k].largeurTotale -= x;
                    break;
                }
                t[k].largeurTotale -= t[k].largeurNotes;
                x -= t[k].largeurNotes;
                t[k].largeurNotes = 0;
            }
            // The bar after the system must follow the corrected end, because the next system
            // measures its positions from there.
            if (e < nbTable)
                t[e].x = t[e - 1].x + t[e - 1].largeurTotale;
        }
        utilisee = w;
    }
    sys.e = e;
    sys.w = w;
    sys.retrait = retrait;
    sys.utilisee = utilisee;
    sys.dernier = dernier;
    sys.justifie = justifie;
    sys.nNotees = n;
}

// Steps j to n of a measured system: the first page and its titles when
// there is none yet, the system's staves placed on the current page (a new
// page when they do not fit), the room over its top staff, and the system
// added. False when no page could be made: the pages made so far are the
// layout.
static Boolean PlaceSysteme(Passe &ps, const SystemeMesure &sys)
{
    SDoc *doc = ps.doc;
    PartitionHdl partition = ps.partition;
    ReglagesPartition *reglages = ps.reglages;
    const int32_t s = sys.s, e = sys.e, retrait = sys.retrait, utilisee = sys.utilisee;
    const Boolean premierSysteme = sys.premierSysteme;
    // j.
    if (!(*partition)->miseEnPage) {
        // Blank pages are created before the first music page, so that page indexes and the title
        // position agree with pagesBlanches.
        for (int16_t b = 0; b < reglages->pagesBlanches; b++)
            NouvellePage(ps);
        int16_t page = NouvellePage(ps);
        if (page < 0)
            return false; // memory short: the pages made so far are the layout
        if (reglages->titres) {
            const TexteTitre *titres = doc->natif.titres;
            int32_t y = GetPageMiseEnPage(partition, page)->contenu.top;
            const LongRect c = GetPageMiseEnPage(partition, page)->contenu;
            Boolean titre = false;
            // The three titles become items of kinds 1 to 3. Empty ones are passed over, and y
            // keeps the lowest bottom.
            for (int k = 0; k < 3; k++) {
                if (!titres[k].texte[0])
                    continue;
                const int32_t bas = AjouteTitrePage(partition, reglages, &c, &titres[k], (uint32_t)(k + 1));
                if (bas > y)
                    y = bas;
                titre = true;
            }
            if (titre) {
                if (y > c.top)
                    y += ps.ecart;
                GetPageMiseEnPage(partition, page)->yProchain = Borne16(y);
                // When the first system does not fit under the titles, they stay alone on their
                // page and the music begins on the next one.
                if (!SystemeTientSous(ps, y, (int16_t)s, (int16_t)e))
                    NouvellePage(ps);
            }
        }
    }
    // k.
    int16_t page = PageCourante(partition);
    if (!GetPageMiseEnPage(partition, page))
        return false;
    LongRect c = ContenuPageCourante(ps);
    ElementPageMep item;
    memset(&item, 0, sizeof item);
    item.genre = kElementSysteme;
    item.premiereMesure = (int16_t)s;
    item.finMesure = (int16_t)e;
    item.rectLayout.left = Borne16(c.left + retrait);
    item.rectLayout.right = Borne16(c.right);
    item.rectLayout.top = GetPageMiseEnPage(partition, page)->yProchain;
    // The item starts with no height, or with a strip of 20 for bar numbers. Staves are then added
    // below, each one lowering the bottom.
    item.rectLayout.bottom = Borne16(item.rectLayout.top + (reglages->bandeNumeros ? EchelleResolution(20) : 0));
    item.premierSysteme = premierSysteme ? 1 : 0;
    item.dernierSysteme = sys.dernier ? 1 : 0;
    // l.
    PorteeHdl premiereRetenue = nullptr;
    int16_t tete = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeIndex(partition, k);
        const Boolean liee = portee && (*portee)->lienGroupe;
        // A block run once, so that a break can skip a staff and still reach the update of the
        // chain's head after it. A plain continue would leave the head on a staff already passed.
        do {
            if (!PorteeRetenue(portee))
                break;
            if (!premiereRetenue)
                premiereRetenue = portee;
            Boolean dollar = false;
            const Boolean visible =
                EstPorteeVisibleSysteme(reglages, partition, tete, (int16_t)s, (int16_t)e, &dollar);
            if (!visible && !dollar)
                break;
            // Room is tested at the head of a chain only, since its linked staves add no height.
            if (k == tete) {
                const int32_t h = dollar && !visible ? EchelleResolution(4) : HauteurPortee(portee, (int16_t)s,
                                                                                          (int16_t)e);
                c = ContenuPageCourante(ps);
                // A staff whose bottom would just touch the content's bottom counts as not
                // fitting, the same strict test as in SystemeTientSous.
                if (!(item.rectLayout.bottom + h < c.bottom)) {
                    page = PageCourante(partition);
                    PageMiseEnPage *pg = GetPageMiseEnPage(partition, page);
                    // A whole system moves only if the page already has another. If it is alone, a
                    // new page would be no taller, so the system is split instead.
                    if (reglages->systemesEntiers && pg->premierSysteme >= 0) {
                        DeplaceSurNouvellePage(ps, &item, retrait);
                        premiereRetenue = nullptr;
                    } else {
                        if (reglages->systemesEntiers && GetNbEntreesPortee(&item) == 0 && premiereRetenue &&
                            (!reglages->supprimeSystemesVides || RenvoiDans(partition, (int16_t)s, (int16_t)e)))
                            AjouteEntreePortee(&item, premiereRetenue, true, true, dollar && !visible);
                        // The part built so far is placed, and the same item goes on empty at the
                        // top of a new page, with the same bars and width. With no staves in it
                        // yet, the call adds nothing.
                        AjouteSystemePage(partition, PageCourante(partition), &item, ps.ecart, utilisee);
                        NouvellePage(ps);
                        DisposeHandleMem(item.portees);
                        item.portees = nullptr;
                        // Cleared because AjouteSystemePage sets it in the caller's item too, and
                        // the rest of the system has its own place on another page.
                        item.premierSurPage = 0;
                        c = ContenuPageCourante(ps);
                        item.rectLayout.left = Borne16(c.left + retrait);
                        item.rectLayout.right = Borne16(c.right);
                        item.rectLayout.top = GetPageMiseEnPage(partition, PageCourante(partition))->yProchain;
                        item.rectLayout.bottom = Borne16(
                            item.rectLayout.top + (reglages->bandeNumeros ? EchelleResolution(20) : 0));
                    }
                }
            }
            AjouteEntreePortee(&item, portee, !liee, k == tete, dollar && !visible);
        } while (false);
        if (!liee)
            tete = (int16_t)(k + 1);
    }
    // m.
    if (GetNbEntreesPortee(&item) == 0 && premiereRetenue) {
        // No staff has anything to show over these bars. The system is dropped if the setting
        // allows it and no mark sits on a bar; otherwise its first staff is shown, so that the
        // bars remain reachable.
        if (reglages->supprimeSystemesVides && !RenvoiDans(partition, (int16_t)s, (int16_t)e)) {
            // dropped
        } else {
            c = ContenuPageCourante(ps);
            PageMiseEnPage *pg = GetPageMiseEnPage(partition, PageCourante(partition));
            if (HauteurPortee(premiereRetenue, (int16_t)s, (int16_t)e) + item.rectLayout.bottom >= c.bottom &&
                pg->premierSysteme >= 0)
                DeplaceSurNouvellePage(ps, &item, retrait);
            AjouteEntreePortee(&item, premiereRetenue, true, true, false);
        }
    }
    // The room over the top staff takes in its raised chord names and
    // the marks over them: the staves move down within the system.
    if (const int32_t d = DepassementHautSysteme(partition, &item)) {
        // The item's top stays where it is: the staves go down and the bottom follows, which opens
        // the room inside the system.
        for (int16_t k = 0; k < GetNbEntreesPortee(&item); k++)
            DecaleRect(&((PorteeSysteme *)*item.portees)[k].rectLayout, d);
        item.rectLayout.bottom = Borne16(item.rectLayout.bottom + d);
        c = ContenuPageCourante(ps);
        PageMiseEnPage *pg = GetPageMiseEnPage(partition, PageCourante(partition));
        if (item.rectLayout.bottom >= c.bottom && pg && pg->premierSysteme >= 0)
            DeplaceSurNouvellePage(ps, &item, retrait);
    }
    // n.
    AjouteSystemePage(partition, PageCourante(partition), &item, ps.ecart, utilisee);
    DisposeHandleMem(item.portees);
    item.portees = nullptr;
    int32_t n = sys.nNotees;
    // The option sits on the last bar of the system just placed, so the page it asks for is made
    // now and the next system finds it ready.
    if (e - 1 < n && TableNotee(partition, &n)[e - 1].optionsBarre[2])
        NouvellePage(ps);
    return true;
}

// Lays the document's current score out into pages, at the setup's resolution. It saves scale and
// geometry, builds a page bar table from the noted one, measures and places the systems, then adds
// lyrics pages, headers, footers and page objects, and puts the scale back. The result is 1 on
// every path, so success shows in the page table itself.
int16_t MiseEnPagePartition(SDoc *doc, ReglagesPartition *reglages, const PageSetup *setup)
{
    if (!doc || !doc->partitionCourante || !reglages || !setup)
        return 1;
    PartitionHdl partition = doc->partitionCourante;
    Passe ps;
    ps.doc = doc;
    ps.partition = partition;
    ps.reglages = reglages;
    ps.resolution = setup->resolutionH > 0 ? setup->resolutionH : 576;

    // 1-2. Remember the setup, save what the run changes.
    sSetup = *setup;
    EchelleAvant avant;
    avant.resolution = GetResolution();
    avant.taille = (*partition)->taillePortee;
    avant.zoom = (*partition)->facteurZoom;
    // Pages are measured with the music font's print metrics.
    avant.metriqueImpression = GetDrapeauMetriqueMusique();
    // A global flag like the resolution, so it was saved just before and RestaureEchelle puts it
    // back.
    SetDrapeauMetriqueMusique(1);
    const uint32_t modeAvant = (*partition)->modeAffichage;
    // Updates are held back from here to the matching release. The run changes scale, display mode
    // and tables, and an update in between would work on those passing values.
    BloqueMiseAJourPartition(partition);
    avant.geometrie = SauveGeometriePortees(partition);
    ExecuteMiseAJourPartition(partition, kMajMiseEnPage);
    // Lengths of the run are at the setup's resolution: the staff size
    // carries it, so the score's resolution (staff size x zoom) is the
    // setup's own and the geometry pass measures the staves at it.
    (*partition)->facteurZoom = 1.0f;
    (*partition)->taillePortee = ps.resolution;
    SetResolution(ps.resolution);
    RecalculeGeometriePortees(partition);
    {
        Handle pages = (*partition)->miseEnPage;
        (*partition)->miseEnPage = nullptr;
        LibereTablePages(pages);
    }
    // Contents of an earlier run could describe bars edited since. They are freed before the
    // arrays are sized again.
    LibereContenusPortees();
    PrepareEtatPortees(partition);

    // 3. Content of page 0 and the system gap.
    if (reglages->echelle < 0.1f)
        reglages->echelle = 1.0f;
    ZoneContenu(reglages, 0, setup, &ps.contenu);
    doc->zoomFenetre = reglages->echelle;
    ps.ecart = DixiemesVersUnites(reglages->ecartSystemes, ps.resolution, EchelleUtile(reglages));

    // 4. The page bar table.
    DisposeHandleMem((*partition)->tablesMesures[kModeMiseEnPage]);
    (*partition)->tablesMesures[kModeMiseEnPage] = nullptr;
    // The page table starts as a copy of the noted one, so widths and breaks can be altered
    // without touching the noted bars.
    Handle table = (*partition)->tablesMesures[0] ? HandToHandMem((*partition)->tablesMesures[0], kTagTablePage)
                                                  : nullptr;
    if (!table) {
        // An early way out still has to restore the scale and release the updates. The former
        // pages are already gone at this point.
        RestaureEchelle(partition, &avant);
        DebloqueMiseAJourPartition(partition);
        return 1;
    }
    (*partition)->tablesMesures[kModeMiseEnPage] = table;
    (*partition)->modeAffichage = kModeMiseEnPage;

    // 5-6. Bar range and multirests.
    CadreMiseEnPage cadre;
    cadre.table = table;
    PlageMesuresMiseEnPage(ps, cadre);
    const int32_t premiere = cadre.premiere, fin = cadre.fin;

    // 7. Clear the breaks the layout sets and lay every bar out.
    int32_t nbTable = 0;
    EltMesure *t = TablePage(partition, &nbTable);
    // The copied entries can hold the system starts that CalculeMiseEnPageDocument wrote into the
    // noted table after the last layout. Left in place, they would mix old breaks with the new
    // ones.
    for (int32_t i = premiere; i < fin; i++) {
        t[i].debutSysteme = 0;
        t[i].premierSysteme = 0;
        t[i].enteteSysteme = 0;
    }
    // The marks of every bar found by bar for all the passes below.
    IndexRenvoisMesures renvoisParMesure(partition);
    // And the staves' layout adjustments by bar, read for every system.
    IndexEvthPartition evthParMesure(partition);
    // And the room the notes of each bar need.
    IndexEspaceNotes espacesParMesure(partition);
    // The width -1 asks for no system width: this pass gives the natural widths from which
    // MesureSysteme counts the bars that fit.
    RecalculeLayoutMesures(partition, table, 0, nbTable, ps.resolution, -1);

    // 8. Staves placed so far, and the staff whose adjustments give the
    // indents.
    CadreSystemes(ps, cadre);

    // 9. Systems, each measured, then placed on the pages.
    // A bar's widths depend on that bar alone, and a system changes only
    // its own bars and the start of the next: each pass below lays out the
    // system's bars and the bar after them, and the bars further on keep
    // the widths of the pass over the whole table above; their positions
    // follow once, after the last system.
    SystemeMesure systeme;
    systeme.s = premiere;
    systeme.premierSysteme = true;
    int32_t precedente = 0;
    int32_t finPasses = -1;
    while (systeme.s < fin) {
        MesureSysteme(ps, cadre, systeme, precedente, &finPasses);
        if (!PlaceSysteme(ps, systeme))
            break;
        // The next system starts at the bar where this one ended. Its measure also uses the width
        // of the previous system, to judge the courtesy room.
        systeme.s = systeme.e;
        systeme.premierSysteme = false;
        precedente = systeme.utilisee;
    }

    // The bars after the last system laid out follow it.
    if (finPasses >= 0) {
        t = TablePage(partition, &nbTable);
        // finPasses itself was positioned by the last pass. The bars after it are chained from
        // there, each at the end of the one before.
        for (int32_t k = finPasses + 1; k < nbTable; k++)
            t[k].x = t[k - 1].x + t[k - 1].largeurTotale;
    }

    // 10. Spread.
    if (reglages->etaleSystemes)
        EtaleSystemes(ps);
    // 11. Lyrics pages.
    if (reglages->pagesParoles)
        AjoutePagesParoles(ps);
    // 12. Headers and footers.
    AjouteEntetesPieds(ps);
    // 13. Page objects, anchored to the paper at the run's resolution.
    {
        Rect papier;
        PapierDuReglage(doc, setup, &papier);
        LongRect contenu = ps.contenu;
        PlaceObjetsPages(doc, reglages, &contenu, &papier);
    }

    // 14. Restore.
    LibereContenusPortees();
    (*partition)->modeAffichage = modeAvant;
    RestaureEchelle(partition, &avant);
    DebloqueMiseAJourPartition(partition);
    return 1;
}

// ---------------------------------------------------------------------------
// Page setup

const FormatPapier FormatsPapier[kNbFormatsPapier] = {
    {{-14, -14, 828, 581}, {0, 0, 816, 568}},     {{-14, -14, 778, 598}, {0, 0, 766, 584}},
    {{-14, -14, 994, 598}, {0, 0, 982, 584}},     {{-14, -12, 715, 504}, {0, 0, 703, 492}},
    {{-14, -15, 581, 405}, {0, 0, 569, 392}},     {{-14, -14, 1049, 746}, {0, 0, 1035, 732}},
    {{-14, -14, 858, 611}, {0, 0, 844, 597}},     {{-14, -14, 1242, 809}, {0, 0, 1228, 795}},
    {{-14, -14, 628, 411}, {0, 0, 614, 397}},     {{-14, -14, 610, 429}, {0, 0, 596, 415}},
    {{-14, -14, 773, 502}, {0, 0, 759, 488}},     {{-14, -14, 736, 556}, {0, 0, 722, 542}},
    {{-14, -14, 794, 628}, {0, 0, 780, 614}},     {{-14, -14, 953, 628}, {0, 0, 939, 614}},
    {{-14, -14, 881, 664}, {0, 0, 867, 650}},
};

void MargesDefaut(int16_t marges[4])
{
    marges[0] = 100;
    marges[1] = 150;
    marges[2] = 100;
    marges[3] = 150;
}

// The third kind of block is laid out at full size, the others reduced to 0.7.
float EchelleDefautReglages(uint32_t genre) { return genre == kReglagesTroisieme ? 1.0f : 0.7f; }

void InitReglagesPartition(ReglagesPartition *r, uint32_t genre)
{
    memset(r, 0, sizeof *r);
    r->genre = genre;
    r->echelle = EchelleDefautReglages(genre);
    r->premiereMesure = 1;
    // A number above any usual bar count stands for "to the end". PlageMesuresMiseEnPage cuts it
    // to the score, so bars added later are included.
    r->derniereMesure = 9999;
    r->retraitPremier = 100;
    // The blocks are copied by value, so later changes to the defaults for new layouts do not
    // reach settings already made.
    r->basDePage = *GetEnteteBasDePageNouveaux(true);
    r->entete = *GetEnteteBasDePageNouveaux(false);
    r->systemesEntiers = 1;
    r->titres = 1;
    r->justifie = 1;
    MargesDefaut(r->marges);
    r->supprimeSystemesVides = 0;
    r->minimumMultiMesures = 2;
    r->entetesParSysteme = 1;
    r->etaleSystemes = 1;
    r->ecartSystemes = 0;
}

// Finds a settings block by kind. The table below gives the order in which the document stores its
// blocks, so the two must be changed together. An unknown kind gives the main block, and the
// result is null only for a null document.
ReglagesPartition *GetReglagesPartitionDocument(DocumentModele *doc, uint32_t genre)
{
    if (!doc)
        return nullptr;
    static const uint32_t kGenres[kNbReglagesPage] = {kReglagesPrincipal, kReglagesExport, kReglagesTroisieme,
                                                      kReglagesQuatrieme, kReglagesParoles};
    int k = 0;
    while (k < kNbReglagesPage && kGenres[k] != genre)
        k++;
    if (k == kNbReglagesPage)
        k = 0;
    // A record cleared but never set up (no bar range at all, which
    // neither the defaults nor a read leave) gets the kind's defaults first.
    ReglagesPartition *bloc = &doc->natif.reglages[k];
    if (bloc->premiereMesure == 0 && bloc->derniereMesure == 0)
        InitReglagesPartition(bloc, kGenres[k]);
    return bloc;
}

// Copies settings between blocks but leaves three fields of the target alone: its kind, which
// tells what the block governs, and the bar range of its last layout, which belongs to that
// layout.
void RemplaceReglagesPartition(ReglagesPartition *bloc, const ReglagesPartition *copie)
{
    if (!bloc || !copie || bloc == copie)
        return;
    const uint32_t genre = bloc->genre;
    const int16_t premiere = bloc->premiereMiseEnPage, fin = bloc->finMiseEnPage;
    *bloc = *copie;
    bloc->genre = genre;
    bloc->premiereMiseEnPage = premiere;
    bloc->finMiseEnPage = fin;
}

void OrienteRect(uint32_t orientation, Rect *r)
{
    if (orientation == 0)
        return;
    const Boolean portrait = (r->right - r->left) < (r->bottom - r->top);
    // Orientation 1 wants a portrait rectangle, other non-zero values a landscape one. Swapping
    // the axes turns {0, 0, 816, 568} (top, left, bottom, right) into {0, 0, 568, 816}. A
    // rectangle already the right way is left alone, so the call can be repeated.
    if (portrait != (orientation == 1)) {
        int16_t x = r->right;
        r->right = r->bottom;
        r->bottom = x;
        x = r->left;
        r->left = r->top;
        r->top = x;
    }
}

static uint32_t OrientationDocument(SDoc *doc)
{
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    return r ? r->orientation : 0;
}

void GetPageSetupDocument(SDoc *doc, PageSetup *setup)
{
    Handle record = PrintRecordMax();
    // The document's own paper wins over the printer, and it also serves when the print record is
    // missing or too short to hold the rectangles.
    if ((doc && doc->natif.papierPerso) || !record || GetTailleHandle(record) < 24) {
        if (!doc)
            return;
        setup->resolutionV = 576;
        setup->resolutionH = 576;
        const Rect &p = doc->natif.rectPage;
        // The document keeps its page in points. At 576 units per inch a point is 8 units, so a
        // page 568 wide becomes 4544.
        setup->page.top = (int16_t)(p.top * 8);
        setup->page.left = (int16_t)(p.left * 8);
        setup->page.bottom = (int16_t)(p.bottom * 8);
        setup->page.right = (int16_t)(p.right * 8);
    } else {
        memcpy(setup, *record + 2, sizeof *setup);
        if (!doc)
            return;
    }
    OrienteRect(OrientationDocument(doc), &setup->page);
}

static void RectDocument(SDoc *doc, Rect *r, Boolean papier)
{
    Handle record = PrintRecord();
    if (doc->natif.papierPerso || !record || GetTailleHandle(record) < 24)
        *r = papier ? doc->natif.rectPapier : doc->natif.rectPage;
    else
        memcpy(r, *record + (papier ? 16 : 8), sizeof *r);
    // The page sits at offset 8 and the paper at offset 16 of the record, 8 bytes each, which
    // explains the minimum of 24 bytes tested above. Both sources go through the orientation of
    // the main block.
    OrienteRect(OrientationDocument(doc), r);
}

void GetRectPageDocument(SDoc *doc, Rect *r) { RectDocument(doc, r, false); }
void GetRectPapierDocument(SDoc *doc, Rect *r) { RectDocument(doc, r, true); }

void SetZoomFenetreDocument(DocumentModele *document, float zoom)
{
    if (SDoc *doc = document ? DocumentPane(document) : nullptr)
        doc->zoomFenetre = zoom;
}

// Lays out at the printer's finest resolution, for accurate widths, then scales the result to 72
// units per inch for the screen. The system starts are copied back to the noted table, and the
// panes showing this score are marked as up to date.
void CalculeMiseEnPageDocument(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    if (!doc || !doc->partitionCourante)
        return;
    const Boolean change = SetPrintRecordMaxResolution();
    PageSetup setup;
    // GetPageSetupDocument can return without filling everything, so the setup starts at zero.
    memset(&setup, 0, sizeof setup);
    GetPageSetupDocument(doc, &setup);
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    GetRectPageEchelle(reglages, &setup, &setup.page);
    MiseEnPagePartition(doc, reglages, &setup);
    EchelleMiseEnPage(doc, reglages, setup.resolutionH, setup.resolutionV, 72, 72);
    PartitionHdl partition = doc->partitionCourante;
    int32_t n = 0, nbPage = 0;
    EltMesure *notees = TableNotee(partition, &n);
    const EltMesure *page = TablePage(partition, &nbPage);
    if (notees && page) {
        // Bar 0 starts the score anyway and is not flagged as a break. The loop then copies the
        // flags for the other bars present in both tables.
        if (n > 0)
            notees[0].debutSysteme = 0;
        for (int32_t i = 1; i < (*partition)->nbMesures && i < n && i < nbPage; i++) {
            notees[i].debutSysteme = page[i].debutSysteme;
            notees[i].premierSysteme = page[i].premierSysteme;
        }
    }
    // The print record was switched to its finest resolution above. It goes back only if that call
    // changed it.
    if (change)
        SetPrintRecordScreenResolution();
    // The walk starts at the master pane so that all panes of the document are seen, whichever one
    // asked for the layout.
    for (SDoc *p = doc->masterPane ? doc->masterPane : doc; p; p = p->paneSuivante)
        if (p->partitionCourante == partition)
            p->miseEnPageValide = 1;
    // The pages changed: the page overview takes its document again.
    EffaceDocumentPalettePage();
}

// Each format takes two menu items, as stored and then turned. Item 3 gives format 1 as it is,
// item 4 the same with its axes exchanged. An item below 1, as when nothing is chosen, returns
// false and leaves the rectangles alone.
Boolean ChoixFormatPapier(int16_t item, Rect *papier, Rect *page)
{
    if (item < 1 || (item - 1) / 2 >= kNbFormatsPapier)
        return false;
    *papier = FormatsPapier[(item - 1) / 2].papier;
    *page = FormatsPapier[(item - 1) / 2].page;
    if (item % 2 == 0) {
        for (Rect *r : {papier, page}) {
            int16_t x = r->top;
            r->top = r->left;
            r->left = x;
            x = r->bottom;
            r->bottom = r->right;
            r->right = x;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Page-setup dialog

enum {
    kItemCalibrer = 3,
    kItemImprimante = 4,
    kItemPerso = 5,
    kItemFormats = 6,
    kItemLargeur = 7,
    kItemHauteur = 8,
    kItemMargeGauche = 9,
    kItemMargeHaut = 10,
    kItemMargeDroite = 11,
    kItemMargeBas = 12,
    kItemUnite = 13,
    kItemEnRegard = 14,
    kItemPremiereDroite = 15,
    kItemPapierPropre = 16,
    kItemMargesPropres = 17,
    kItemCadre = 18,
    kItemAppliquer = 19,
    kMenuFormatsPapier = 1070,
    kTailleMaxPapier = 10001 // tenths of a millimetre
};

static void ActiveItemMiseEnPage(DialogPtr d, int16_t item, Boolean actif)
{
    ControlHandle c = CarboniseGetDialogItemAsControl(d, item);
    if (c)
        HiliteControl(c, actif ? 0 : 255);
}

static void TexteItem(DialogPtr d, int16_t item, const char *texte)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    if (h)
        SetITextUTF(h, texte);
}

// The paper and page rectangles of the current print record, at 72 dpi.
static void RectsImpression(Rect *papier, Rect *page)
{
    // The dimensions are wanted in points, so the record is set to screen resolution before it is
    // read. Without a usable record the working copies keep their values.
    SetPrintRecordScreenResolution();
    Handle record = PrintRecord();
    if (!record || GetTailleHandle(record) < 24)
        return;
    memcpy(page, *record + 8, sizeof *page);
    memcpy(papier, *record + 16, sizeof *papier);
}

struct DialogueMiseEnPage {
    DialogPtr d;
    Rect papier, page; // working copies, points
    Boolean aRafraichir;
    // False when the working rectangles are newer than the length items, as at opening or after a
    // format was chosen. The items must then be filled, not read.
    Boolean affiche;   // the length items show the working copies
};

// The length items read back into the working rectangles, so that what
// was typed survives a refresh.
static void LitLongueurs(DialogueMiseEnPage &m)
{
    auto p = [&](int16_t item) { return DixiemesMmVersPoints(GetLongueurItem(m.d, item)); };
    // The origin is the top left corner of the printable page, so the paper starts at minus the
    // margins. A left margin of 14, a width of 595 and a right margin of 13 points give paper from
    // -14 to 581 and a page from 0 to 568.
    m.papier.left = (int16_t)-p(kItemMargeGauche);
    m.papier.top = (int16_t)-p(kItemMargeHaut);
    m.papier.right = (int16_t)(m.papier.left + p(kItemLargeur));
    m.papier.bottom = (int16_t)(m.papier.top + p(kItemHauteur));
    m.page.top = 0;
    m.page.left = 0;
    m.page.right = (int16_t)(m.papier.right - p(kItemMargeDroite));
    m.page.bottom = (int16_t)(m.papier.bottom - p(kItemMargeBas));
}

static void RafraichitMiseEnPage(DialogueMiseEnPage &m)
{
    DialogPtr d = m.d;
    const Boolean perso = TeloGetValBouton(d, kItemImprimante) == 0;
    if (m.aRafraichir) {
        // What was typed is read before the items are rewritten. It is skipped in printer mode,
        // where the items show the printer's paper, and when the rectangles have just been
        // replaced.
        if (perso && m.affiche)
            LitLongueurs(m);
        for (int16_t i = kItemLargeur; i <= kItemMargeBas; i++)
            ActiveItemMiseEnPage(d, i, perso);
        if (!perso)
            RectsImpression(&m.papier, &m.page);
        SetLongueurItem(d, kItemLargeur, PointsVersDixiemesMm((int16_t)(m.papier.right - m.papier.left)));
        SetLongueurItem(d, kItemHauteur, PointsVersDixiemesMm((int16_t)(m.papier.bottom - m.papier.top)));
        SetLongueurItem(d, kItemMargeGauche, PointsVersDixiemesMm((int16_t)-m.papier.left));
        SetLongueurItem(d, kItemMargeHaut, PointsVersDixiemesMm((int16_t)-m.papier.top));
        SetLongueurItem(d, kItemMargeDroite, PointsVersDixiemesMm((int16_t)(m.papier.right - m.page.right)));
        SetLongueurItem(d, kItemMargeBas, PointsVersDixiemesMm((int16_t)(m.papier.bottom - m.page.bottom)));
        m.affiche = true;
        ActiveItemMiseEnPage(d, kItemPremiereDroite, TeloGetValBouton(d, kItemEnRegard) != 0);
        InvalItem(d, kItemCadre);
        m.aRafraichir = false;
    }
    // These two depend on buttons that change without asking for a refresh, so their state is set
    // at each turn of the loop. Own margins need own paper to be on.
    ActiveItemMiseEnPage(d, kItemPapierPropre, perso);
    ActiveItemMiseEnPage(d, kItemMargesPropres, perso && TeloGetValBouton(d, kItemPapierPropre) != 0);
}

void LitDialogueMiseEnPage(DialogPtr dialogue, SDoc *doc)
{
    if (!dialogue || !doc)
        return;
    DonneesDocumentNatif &n = doc->natif;
    // The choice is stored as one code: 0 for the printer's paper, 3 for a custom setup without
    // own paper, 2 with own paper, 1 with own paper and own margins. DialogueMiseEnPageDocument
    // decodes it the same way.
    if (TeloGetValBouton(dialogue, kItemImprimante))
        n.papierPerso = 0;
    else if (!TeloGetValBouton(dialogue, kItemPapierPropre))
        n.papierPerso = 3;
    else
        n.papierPerso = TeloGetValBouton(dialogue, kItemMargesPropres) ? 1 : 2;
    DialogueMiseEnPage m = {dialogue, n.rectPapier, n.rectPage, false, true};
    // The lengths are read in printer mode as well, so the document then keeps the printer's
    // dimensions shown in the items.
    LitLongueurs(m);
    n.rectPapier = m.papier;
    n.rectPage = m.page;
    n.choixMiseEnPage[kChoixPremierePageDroite] = (uint8_t)(TeloGetValBouton(dialogue, kItemPremiereDroite) != 0);
    n.choixMiseEnPage[kChoixPagesEnRegard] = (uint8_t)(TeloGetValBouton(dialogue, kItemEnRegard) != 0);
}

// Runs the page-setup dialog and returns true for OK. The document changes on OK and on Apply, not
// while items are being edited. OK only stores the values; marking the document modified and
// dropping its pages is done here by Apply alone.
Boolean DialogueMiseEnPageDocument(SDoc *doc, Boolean appliquer)
{
    if (!doc)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogOnFrontWindow(GetFrontNonPaletteWindow(), 1137, 0, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, 2);
    const DonneesDocumentNatif &n = doc->natif;
    TeloSetValBouton(d, kItemPremiereDroite, n.choixMiseEnPage[kChoixPremierePageDroite] ? 1 : 0);
    TeloSetValBouton(d, kItemEnRegard, n.choixMiseEnPage[kChoixPagesEnRegard] ? 1 : 0);
    TeloSetValBouton(d, kItemImprimante, n.papierPerso == 0);
    TeloSetValBouton(d, kItemPerso, n.papierPerso != 0);
    TeloSetValBouton(d, kItemPapierPropre, n.papierPerso == 1 || n.papierPerso == 2);
    TeloSetValBouton(d, kItemMargesPropres, n.papierPerso == 1);
    TexteItem(d, kItemUnite, GetChaineApp(Prefs.IsCm ? 262 : 263));
    TexteItem(d, kItemFormats, GetChaineApp(428));
    if (!appliquer)
        HideDItem(d, kItemAppliquer);
    // Starts with a refresh due and the items not yet filled, so that the first turn writes the
    // document's values into them instead of reading empty fields.
    DialogueMiseEnPage m = {d, n.rectPapier, n.rectPage, true, false};
    Boolean calibre = false;
    int16_t item = 0;
    for (;;) {
        RafraichitMiseEnPage(m);
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == 1) {
            // The limit is just over one metre in tenths of a millimetre: 10000 is accepted, 10001
            // is not. The dialog stays open after the message, with what was typed.
            if (GetLongueurItem(d, kItemLargeur) >= kTailleMaxPapier ||
                GetLongueurItem(d, kItemHauteur) >= kTailleMaxPapier) {
                Avertissement(GetFrontNonPaletteWindow(), true, "%s", "Illegal paper size");
                continue;
            }
            break;
        }
        if (item == 2)
            break;
        switch (item) {
        case kItemCalibrer:
            if (DialogueCalibrationEcran())
                calibre = true;
            break;
        case kItemImprimante:
        case kItemPerso:
            // The two buttons work as a pair: the one clicked goes on and the other off, and the
            // refresh then greys or frees the length items.
            TeloSetValBouton(d, kItemImprimante, item == kItemImprimante);
            TeloSetValBouton(d, kItemPerso, item == kItemPerso);
            m.aRafraichir = true;
            break;
        case kItemFormats: {
            // Choosing a format switches to custom paper. The items still show the printer's
            // lengths, so they must not be read back as if they had been typed.
            if (TeloGetValBouton(d, kItemImprimante))
                m.affiche = false; // the items show the printer's setup
            TeloSetValBouton(d, kItemImprimante, 0);
            TeloSetValBouton(d, kItemPerso, 1);
            Rect papier, page;
            if (ChoixFormatPapier(PopupMenuRessource(kMenuFormatsPapier, -1), &papier, &page)) {
                m.papier = papier;
                m.page = page;
                // The rectangles now come from the format table. Reading the items at the next
                // refresh would overwrite them with the former lengths.
                m.affiche = false;
            }
            m.aRafraichir = true;
            break;
        }
        case kItemEnRegard:
        case kItemPremiereDroite:
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            m.aRafraichir = true;
            break;
        case kItemPapierPropre:
        case kItemMargesPropres:
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            break;
        case kItemAppliquer:
            // Same reading as for OK, with the dialog left open. The redraw and the new layout let
            // the user judge the result, and a later Cancel does not undo it.
            LitDialogueMiseEnPage(d, doc);
            MarqueModifieEtRedessine(doc);
            InvalideMiseEnPageFenetre(doc);
            if (calibre)
                RedessineTousDocuments();
            break;
        default:
            break;
        }
    }
    // The items have to be read before FermeDialogue, which closes the dialog they belong to.
    if (item == 1)
        LitDialogueMiseEnPage(d, doc);
    // A new screen calibration changes the display of every document, so it is applied even when
    // the dialog was cancelled.
    if (calibre)
        RedessineTousDocuments();
    FermeDialogue(&contexte);
    return item == 1;
}
