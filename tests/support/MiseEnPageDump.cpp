/*
 * Copies a score's pages and its page bar table out of their handles into plain records, then
 * answers questions about those records and writes them as JSON. LitMiseEnPage does all the
 * reading from the score. The queries and Json look only at the copies, so a dump still describes
 * the layout as it stood when read, even after the score changes.
 */
#include "MiseEnPageDump.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "TablesMesures.h"

#include <sstream>

std::vector<std::pair<int, int>> PageDump::Systemes() const
{
    std::vector<std::pair<int, int>> r;
    for (const ElementDump &e : elements)
        if (e.genre == kElementSysteme)
            r.push_back({e.premiereMesure, e.finMesure});
    return r;
}

int PageDump::NbGenre(uint32_t genre) const
{
    int n = 0;
    for (const ElementDump &e : elements)
        n += e.genre == genre;
    return n;
}

// The pointers lead into this dump's own pages: they hold only while the dump lives and its page
// and element vectors are left unchanged.
std::vector<const ElementDump *> MiseEnPageDump::Systemes() const
{
    std::vector<const ElementDump *> r;
    for (const PageDump &p : pages)
        for (const ElementDump &e : p.elements)
            if (e.genre == kElementSysteme)
                r.push_back(&e);
    return r;
}

MiseEnPageDump LitMiseEnPage(PartitionHdl partition)
{
    MiseEnPageDump d;
    const Handle pages = (*partition)->miseEnPage;
    // The page count comes from the handle's size, a trailing partial record being dropped by the
    // division; a score with no page handle gives no pages.
    const int n = pages ? (int)(GetTailleHandle(pages) / (Size)sizeof(PageMiseEnPage)) : 0;
    for (int p = 0; p < n; p++) {
        PageMiseEnPage *page = (PageMiseEnPage *)*pages + p;
        PageDump pd;
        pd.contenu = page->contenu;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            const ElementPageMep *e = GetElementPage(page, i);
            ElementDump ed;
            ed.genre = e->genre;
            ed.rect = e->rectLayout;
            ed.premiereMesure = e->premiereMesure;
            ed.finMesure = e->finMesure;
            ed.premierSysteme = e->premierSysteme;
            ed.dernierSysteme = e->dernierSysteme;
            ed.premierSurPage = e->premierSurPage;
            for (int16_t k = 0; k < GetNbEntreesPortee(e); k++) {
                const PorteeSysteme *s = (const PorteeSysteme *)*e->portees + k;
                ed.portees.push_back({s->portee, s->hauteur, s->texteSeul, s->teteChaine, s->liee, s->rectLayout});
            }
            pd.elements.push_back(ed);
        }
        d.pages.push_back(pd);
    }
    const Handle table = (*partition)->tablesMesures[3];
    const int m = table ? (int)(GetTailleHandle(table) / (Size)sizeof(EltMesure)) : 0;
    // Both limits count: with room for 8 bars in the table and nbMesures at 5, 5 records are read,
    // and a missing table gives none.
    for (int i = 0; i < m && i < (*partition)->nbMesures; i++) {
        const EltMesure &b = ((const EltMesure *)*table)[i];
        // Filled by position, and the names differ: debutPage takes premierSysteme, etat takes
        // horsLayout and proportionnelle takes largeurNotes. Reordering MesureDump's fields would
        // silently mix them up.
        d.mesures.push_back({b.x, b.largeurTotale, b.debutSysteme, b.premierSysteme, b.horsLayout, b.largeurNotes});
    }
    return d;
}

static void RectJson(std::ostringstream &o, const Rect &r)
{
    o << "[" << r.top << "," << r.left << "," << r.bottom << "," << r.right << "]";
}

// Leaves out teteChaine and liee of the staff entries and proportionnelle of the bars; a test
// needing those reads the records. An empty dump gives {"pages":[],"mesures":[]}.
std::string MiseEnPageDump::Json() const
{
    std::ostringstream o;
    o << "{\"pages\":[";
    for (size_t p = 0; p < pages.size(); p++) {
        const PageDump &pd = pages[p];
        // Written out here because contenu is a LongRect, which RectJson does not take; the order
        // is the same, top, left, bottom, right.
        o << (p ? "," : "") << "{\"contenu\":[" << pd.contenu.top << "," << pd.contenu.left << ","
          << pd.contenu.bottom << "," << pd.contenu.right << "],\"elements\":[";
        for (size_t i = 0; i < pd.elements.size(); i++) {
            const ElementDump &e = pd.elements[i];
            o << (i ? "," : "") << "{\"genre\":" << e.genre << ",\"rect\":";
            RectJson(o, e.rect);
            // Bar range, flags and staff entries are written for systems only; other items end
            // after their rectangle.
            if (e.genre == kElementSysteme) {
                o << ",\"mesures\":[" << e.premiereMesure << "," << e.finMesure << "],\"premierSysteme\":"
                  << e.premierSysteme << ",\"dernierSysteme\":" << e.dernierSysteme
                  << ",\"premierSurPage\":" << e.premierSurPage << ",\"portees\":[";
                for (size_t k = 0; k < e.portees.size(); k++) {
                    const EntreeDump &s = e.portees[k];
                    o << (k ? "," : "") << "{\"portee\":" << s.portee << ",\"hauteur\":" << s.hauteur
                      << ",\"texteSeul\":" << s.texteSeul << ",\"rect\":";
                    RectJson(o, s.rect);
                    o << "}";
                }
                o << "]";
            }
            o << "}";
        }
        o << "]}";
    }
    o << "],\"mesures\":[";
    for (size_t i = 0; i < mesures.size(); i++) {
        const MesureDump &m = mesures[i];
        o << (i ? "," : "") << "{\"x\":" << m.x << ",\"largeur\":" << m.largeur << ",\"debutSysteme\":"
          << m.debutSysteme << ",\"debutPage\":" << m.debutPage << ",\"etat\":" << m.etat << "}";
    }
    o << "]}";
    return o.str();
}
