// Page geometry of a MusicXML import: module tables filled while reading,
// then applied to the document in one pass.
#include "BreMusicXMLMiseEnPage.h"
#include "BreMusicXMLMesures.h"

#include "ArithmetiqueMesures.h"
#include "BreDocumentModele.h"
#include "BreMusicXMLListes.h"
#include "BreRapports.h"
#include "BreXMLArbre.h"
#include "SDESSIN.h"
#include "BreMusicXMLTitres.h"
#include "Collections.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "EnteteGraveur.h"
#include "Renvois.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TableEvth.h"
#include "TablesMesures.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

const OSType kTagPages = TELO_FOURCC('g', 'p', 'a', 'g');
const OSType kTagSystemes = TELO_FOURCC('p', 's', 'y', 's');
const OSType kTagPortees = TELO_FOURCC('s', 't', 'f', 'p');
const OSType kTagHauteurs = TELO_FOURCC('g', 's', 't', 'h');
const OSType kTagLargeurs = TELO_FOURCC('g', 'b', 'w', 'i');
// 72 points per inch divided by 25.4. Paper sizes use this factor, staff positions the one below.
const float kPointsParMm = 2.83464567f;
const float kUnitesParMm = 4.72440945f; // 1/120 inch
// A tenth is a tenth of the space between two staff lines, so a staff of five lines is 40 tenths
// high and this default gap is one and a half staves.
const float kDistanceDefautDixiemes = 60;
const float kHauteurPorteeDixiemes = 40;

// One entry per staff whose size the file gives. numero counts from 1 within the part, as
// PartiePortee returns it.
struct HauteurPortee {
    int32_t partie, numero;
    float hauteur; // millimetres
};

// State shared by the reading and the applying halves. Pages own a handle of systems, and each
// system owns a handle of staves; LibereTables frees them in that nesting. Lengths are in
// millimetres, already converted with echelle, and an index of -1 means that there is no current
// page or system.
struct Etat {
    float echelle = 0.1f;
    uint32_t drapeaux = 0;
    float distancePortees = 0;
    float zoomDocument = 1.0f;
    int32_t seuilPauses = 0;
    PageMusicXML pageDefaut;
    SystemeMusicXML systemeDefaut;
    Handle pages = nullptr;
    Handle hauteurs = nullptr;
    Handle largeurs = nullptr;
    int32_t pageCourante = -1, systemeCourant = -1;
    StyleTexteMusicXML styleMots, styleParoles;
};
Etat sEtat;

// The first score bar of each of the file's measures, while the page setup
// is applied: a measure split by a change inside it (a clef, a bar line)
// spans several bars, and every measure after it starts later than its
// own index. Empty: measure i is bar i.
std::vector<int32_t> sPremieresBarres;

// The first bar of the file's measure r.
int32_t BarreMesure(int32_t r)
{
    // With first bars 0, 1 and 3, measure 1 covers bars 1 and 2, since FinMesure(1) is 3. Past the
    // table, bars are counted on one by one from the last entry: measure 4 gives 3 + (4 - 2) = 5.
    const int32_t n = (int32_t)sPremieresBarres.size();
    if (n == 0 || r < 0)
        return r;
    return r < n ? sPremieresBarres[(size_t)r] : sPremieresBarres[(size_t)n - 1] + (r - (n - 1));
}
// The bar after the file's measure r (its last bar + 1).
int32_t FinMesure(int32_t r) { return BarreMesure(r + 1); }
ApparenceMusicXML sApparence;

int32_t Nb(Handle h, size_t taille) { return h ? (int32_t)(GetHandleSize(h) / (Size)taille) : 0; }

// The pointer is good until the handle grows, so look it up again after Ajoute on the same table.
template <typename T> T *Tableau(Handle h) { return h ? (T *)*h : nullptr; }

// Appends a record to a handle made on first use; its index, -1 when
// memory runs out.
int32_t Ajoute(Handle *h, const void *enr, size_t taille, OSType tag)
{
    // The record passed in must not lie inside the handle being grown, because growing may move
    // the block before the copy. Callers here pass local variables.
    if (!*h) {
        *h = NewHandleMem(0, tag);
        if (!*h)
            return -1;
    }
    const Size n = GetHandleSize(*h);
    SetHandleSize(*h, n + (Size)taille);
    // The new size is checked as well as the error code, so that a failed growth does not lead to
    // a write past the end of the block.
    if (MemError() != noErr || GetHandleSize(*h) != n + (Size)taille)
        return -1;
    memcpy(*(*h) + n, enr, taille);
    return (int32_t)(n / (Size)taille);
}

// A decimal number in tenths, or absent.
float Dixiemes(XMLNode *parent, const char *nom)
{
    const char *t = XMLGetText(XMLGetChild(parent, nom, 0));
    if (!t)
        return kAbsentMusicXML;
    char *fin = nullptr;
    const double v = strtod(t, &fin);
    // Written as a negated range so that NaN is refused along with huge values. Callers recognise
    // a missing number by testing the result against kAbsentMusicXML.
    if (fin == t || !(v > -1e7 && v < 1e7))
        return kAbsentMusicXML;
    return (float)v;
}

// Uses the scale in force at the moment of the call. Lengths converted earlier do not follow a
// later change of scale, so the file's scaling has to be read before other lengths.
float Mm(float dixiemes) { return dixiemes * sEtat.echelle; }

void LibereTables()
{
    // Works from the inside out: staves, systems, then pages. Freeing the page table first would
    // lose the handles stored in it.
    for (int32_t p = 0; p < Nb(sEtat.pages, sizeof(PageMusicXML)); p++) {
        PageMusicXML *page = &Tableau<PageMusicXML>(sEtat.pages)[p];
        for (int32_t s = 0; s < Nb(page->systemes, sizeof(SystemeMusicXML)); s++) {
            Handle h = Tableau<SystemeMusicXML>(page->systemes)[s].portees;
            if (h)
                DisposeHandleMem(h);
        }
        if (page->systemes)
            DisposeHandleMem(page->systemes);
    }
    for (Handle *h : {&sEtat.pages, &sEtat.hauteurs, &sEtat.largeurs})
        if (*h) {
            DisposeHandleMem(*h);
            *h = nullptr;
        }
    // The indexes go with the tables, or the next import would write to a page that is gone.
    sEtat.pageCourante = sEtat.systemeCourant = -1;
    sPremieresBarres.clear();
}

PageMusicXML *Page(int32_t i)
{
    return i >= 0 && i < Nb(sEtat.pages, sizeof(PageMusicXML)) ? &Tableau<PageMusicXML>(sEtat.pages)[i] : nullptr;
}

// Gives null for an index outside the tables, so callers can ask for the current system when there
// is none.
SystemeMusicXML *Systeme(int32_t p, int32_t s)
{
    PageMusicXML *page = Page(p);
    return page && s >= 0 && s < Nb(page->systemes, sizeof(SystemeMusicXML))
               ? &Tableau<SystemeMusicXML>(page->systemes)[s]
               : nullptr;
}

int32_t AjoutePage(int32_t numero)
{
    // A page begins with the sizes and margins of the defaults, but with its own, still empty,
    // table of systems.
    PageMusicXML p = sEtat.pageDefaut;
    p.numero = numero;
    p.systemes = nullptr;
    return Ajoute(&sEtat.pages, &p, sizeof p, kTagPages);
}

// The current system, page and system made when there is none.
SystemeMusicXML *SystemeCourant()
{
    // A file may give a system or staff layout before its first break. The system is then made at
    // measure 0.
    if (!Systeme(sEtat.pageCourante, sEtat.systemeCourant))
        NouveauSystemeMusicXML(0);
    return Systeme(sEtat.pageCourante, sEtat.systemeCourant);
}

float HauteurPorteeMm(int32_t partie, int32_t numero)
{
    for (int32_t i = 0; i < Nb(sEtat.hauteurs, sizeof(HauteurPortee)); i++) {
        const HauteurPortee &h = Tableau<HauteurPortee>(sEtat.hauteurs)[i];
        if (h.partie == partie && h.numero == numero)
            return h.hauteur;
    }
    // A staff with no size in the file has the standard height of 40 tenths, at the current scale.
    return Mm(kHauteurPorteeDixiemes);
}

Boolean PartiePortee(PorteeHdl portee, int32_t *partie, int32_t *numero)
{
    if (!portee)
        return false;
    // The part and staff numbers stored on the staff itself come first, and the import's own
    // lookup is the second choice. If the part is stored without a valid staff number, the answer
    // is no, without trying the lookup.
    Collection c = (*portee)->donneesExtra;
    const CollectionTag tag = TELO_FOURCC('X', 'M', 'L', ' ');
    int32_t p = 0, n = 0, taille = 4;
    if (c && GetCollectionItem(c, tag, TELO_FOURCC('p', 'a', 'r', 't'), &taille, &p) == 0 && taille == 4) {
        // The size is passed by address and may have been changed by the first call, so it is set
        // again before the second.
        taille = 4;
        if (GetCollectionItem(c, tag, TELO_FOURCC('s', 't', 'a', 'f'), &taille, &n) != 0 || taille != 4)
            return false;
        // The part-list pass writes the staff's number within its part from
        // 0; the size and distance tables count it from 1, as the file does.
        *partie = p;
        *numero = n + 1;
        return true;
    }
    uint32_t up = 0, un = 0;
    if (!GetPartiePorteeMusicXML(portee, &up, &un))
        return false;
    *partie = (int32_t)up;
    *numero = (int32_t)un + 1;
    return true;
}

int16_t Borne16(double v, int32_t bas, int32_t haut)
{
    // The negated test also sends NaN to the low bound. The fraction is cut off, which is why
    // callers that want rounding add 0.5 first.
    if (!(v > bas))
        return (int16_t)bas;
    if (v > haut)
        return (int16_t)haut;
    return (int16_t)v;
}

} // namespace

void InitApparenceMusicXML(void) { memset(&sApparence, 0, sizeof sApparence); }

const ApparenceMusicXML *GetApparenceMusicXML(void) { return &sApparence; }

// Starts an import: frees the tables of the one before, then sets defaults in millimetres. Without
// a document the defaults stay at zero. LitDefautsMusicXML comes afterwards and replaces the scale
// set here.
void InitMiseEnPageMusicXML(DocumentModele *doc, float zoomDocument)
{
    LibereTables();
    sEtat.zoomDocument = zoomDocument;
    sEtat.echelle = 0.1f;
    sEtat.drapeaux = 0;
    memset(&sEtat.pageDefaut, 0, sizeof sEtat.pageDefaut);
    memset(&sEtat.systemeDefaut, 0, sizeof sEtat.systemeDefaut);
    if (sEtat.seuilPauses >= 0)
        sEtat.seuilPauses = 0;
    if (!doc)
        return;
    PageMusicXML &p = sEtat.pageDefaut;
    p.numero = kPageSansNumeroMusicXML;
    // An A4 sheet with margins of 5 mm on all sides, used as far as the file gives nothing else.
    p.largeur = 210;
    p.hauteur = 297;
    p.paires = p.impaires = {5, 5, 5, 5};
    SystemeMusicXML &s = sEtat.systemeDefaut;
    s.marges.gauche = 5;
    s.distance = 10;
    s.distanceHaut = 20;
    // 60 tenths at 0.1 mm make 6 mm here. LitDefautsMusicXML works it out again with the file's
    // scale.
    sEtat.distancePortees = Mm(kDistanceDefautDixiemes);
}

void LitMargesMusicXML(XMLNode *e, MargesMusicXML *m)
{
    if (!e || !m)
        return;
    // The two arrays run in step: entry k of one names the margin that entry k of the other
    // receives. A margin the file leaves out keeps its earlier value.
    const char *noms[4] = {"left-margin", "top-margin", "right-margin", "bottom-margin"};
    float *champs[4] = {&m->gauche, &m->haut, &m->droite, &m->bas};
    for (int k = 0; k < 4; k++) {
        const float v = Dixiemes(e, noms[k]);
        if (v < kAbsentMusicXML)
            *champs[k] = Mm(v);
    }
}

void LitMiseEnPageMusicXML(XMLNode *e, PageMusicXML *page)
{
    if (!e || !page)
        return;
    // A missing or negative size keeps the one already in the page. At 0.15 mm per tenth, a width
    // of 1400 makes 210 mm.
    const float l = Dixiemes(e, "page-width"), h = Dixiemes(e, "page-height");
    if (l < kAbsentMusicXML && l >= 0)
        page->largeur = Mm(l);
    if (h < kAbsentMusicXML && h >= 0)
        page->hauteur = Mm(h);
    for (int32_t i = 0; i < e->nbChildren; i++) {
        XMLNode *m = e->children[i];
        if (strcmp(m->name, "page-margins") != 0)
            continue;
        const char *type = XMLGetAttribute(m, "type");
        if (type && strcmp(type, "odd") == 0)
            LitMargesMusicXML(m, &page->impaires);
        else if (type && strcmp(type, "even") == 0)
            LitMargesMusicXML(m, &page->paires);
        else {
            // Margins with no type, or a type other than odd or even, serve both kinds of page.
            // The whole block is copied across, so odd pages also take the even margins that this
            // element did not mention.
            LitMargesMusicXML(m, &page->paires);
            page->impaires = page->paires;
        }
    }
}

static void LitMiseEnPageSysteme(XMLNode *e, SystemeMusicXML *s)
{
    XMLNode *marges = XMLGetChild(e, "system-margins", 0);
    if (marges) {
        // A system has only side margins of its own. Reading into a copy keeps stray top or bottom
        // values out of the system.
        MargesMusicXML m = s->marges;
        LitMargesMusicXML(marges, &m);
        s->marges.gauche = m.gauche;
        s->marges.droite = m.droite;
    }
    const float d = Dixiemes(e, "system-distance"), h = Dixiemes(e, "top-system-distance");
    if (d < kAbsentMusicXML)
        s->distance = Mm(d);
    if (h < kAbsentMusicXML)
        s->distanceHaut = Mm(h);
}

static void LitApparence(XMLNode *a)
{
    // Ties each line type to its field and limits. An upper limit of 0 means no limits: a stem of
    // 0.5 becomes 1 and one of 12 becomes 8, while a beam of 0.5 stays.
    struct Ligne {
        const char *type;
        float *champ;
        float bas, haut;
    } lignes[] = {{"stem", &sApparence.hampe, 1, 8},
                  {"staff", &sApparence.ligne, 0, 0},
                  {"beam", &sApparence.ligature, 0, 0},
                  {"light barline", &sApparence.barreFine, 1, 8},
                  {"heavy barline", &sApparence.barreEpaisse, 5, 25},
                  {"leger", &sApparence.ligneSupplementaire, 0, 0},
                  {"enclosure", &sApparence.encadre, 0, 0}};
    struct Drapeau {
        const char *type;
        uint8_t *champ;
    } drapeaux[] = {{"zelvor: right to left notation", &sApparence.droiteAGauche},
                    {"zelvor: accidental applies to all octaves", &sApparence.alterationOctaves},
                    {"zelvor: ancient crochet rest", &sApparence.soupirAncien},
                    {"zelvor: ancient natural cancels", &sApparence.becarreAncien}};
    for (int32_t i = 0; i < a->nbChildren; i++) {
        XMLNode *e = a->children[i];
        const char *type = XMLGetAttribute(e, "type");
        if (!type)
            continue;
        const float v = e->text ? strtof(e->text, nullptr) : 0;
        // NaN and absurd widths read as 0. For types with limits this then rises to the lower
        // limit, so a bad stem width ends up as 1.
        const float valeur = v == v && v > -1e6f && v < 1e6f ? v : 0;
        if (strcmp(e->name, "line-width") == 0) {
            for (Ligne &l : lignes)
                if (strcasecmp(type, l.type) == 0)
                    *l.champ = l.haut > 0 ? (valeur < l.bas ? l.bas : valeur > l.haut ? l.haut : valeur) : valeur;
        } else if (strcmp(e->name, "note-size") == 0) {
            if (strcasecmp(type, "grace") == 0)
                sApparence.tailleAppoggiature = valeur;
        } else if (strcmp(e->name, "other-appearance") == 0) {
            // The mere presence of one of these types turns its flag on. The element's text plays
            // no part.
            for (Drapeau &d : drapeaux)
                if (strcasecmp(type, d.type) == 0)
                    *d.champ = 1;
        }
    }
}

void LitDefautsMusicXML(XMLDocument *arbre)
{
    // The scale for files that give none: a staff of 40 tenths is then 6 mm high.
    sEtat.echelle = 0.15f;
    // Called without an element so as to obtain the default font. Lyrics start from the same style
    // as words, and the font elements read below refine the two separately.
    LitFormatTexteMusicXML(nullptr, nullptr, nullptr, nullptr, nullptr, &sEtat.styleMots.police,
                           &sEtat.styleMots.taille, &sEtat.styleMots.face, nullptr, nullptr);
    sEtat.styleParoles = sEtat.styleMots;
    sEtat.distancePortees = Mm(kDistanceDefautDixiemes);
    if (!arbre)
        return;
    uint32_t n = 0;
    XMLNode **defauts = XMLFindInDocument(arbre, "@defaults", &n);
    if (!defauts || n == 0) {
        XMLFreeNodeList(defauts);
        return;
    }
    if (n > 1)
        SignaleIncoherenceMusicXML("Multiple defaults", defauts[1]);
    // Only the list is released; the node belongs to the tree and is still used below.
    XMLNode *d = defauts[0];
    XMLFreeNodeList(defauts);
    // The scale first: every length after it depends on it.
    XMLNode *scaling = XMLGetChild(d, "scaling", 0);
    // The scale is millimetres per tenth: 6 mm for 40 tenths gives 0.15. A ratio of 10 or more is
    // refused as well.
    if (scaling) {
        const float mm = Dixiemes(scaling, "millimeters"), t = Dixiemes(scaling, "tenths");
        // A zero or absurd tenths count keeps the scale in force.
        if (mm < kAbsentMusicXML && t < kAbsentMusicXML && t > 0 && mm > 0 && mm / t < 10)
            sEtat.echelle = mm / t;
    }
    // Worked out again because the scale may have changed since the value set at the top.
    sEtat.distancePortees = Mm(kDistanceDefautDixiemes);
    for (int32_t i = 0; i < d->nbChildren; i++) {
        XMLNode *e = d->children[i];
        if (strcmp(e->name, "page-layout") == 0) {
            LitMiseEnPageMusicXML(e, &sEtat.pageDefaut);
            // Remembers that the file gives its own page. AppliqueMiseEnPageMusicXML reads this
            // flag to decide whether the settings blocks take the 0.6 scale.
            sEtat.drapeaux |= kMiseEnPagePageMusicXML;
        } else if (strcmp(e->name, "system-layout") == 0) {
            LitMiseEnPageSysteme(e, &sEtat.systemeDefaut);
        } else if (strcmp(e->name, "staff-layout") == 0) {
            const float v = Dixiemes(e, "staff-distance");
            sEtat.distancePortees = Mm(v < kAbsentMusicXML ? v : kDistanceDefautDixiemes);
        } else if (strcmp(e->name, "appearance") == 0) {
            LitApparence(e);
        } else if (strcmp(e->name, "word-font") == 0 || strcmp(e->name, "lyric-font") == 0) {
            StyleTexteMusicXML *s = e->name[0] == 'w' ? &sEtat.styleMots : &sEtat.styleParoles;
            // The style so far is copied and given as the default, so attributes missing from the
            // element keep their values while the style itself is being overwritten.
            const StyleTexteMusicXML defaut = *s;
            LitFormatTexteMusicXML(e, &defaut, nullptr, nullptr, nullptr, &s->police, &s->taille, &s->face, nullptr,
                                   nullptr);
        }
    }
}

float GetMillimetresParDixiemeMusicXML(void) { return sEtat.echelle; }
uint32_t GetDrapeauxMiseEnPageMusicXML(void) { return sEtat.drapeaux; }
float GetDistancePorteesDefautMusicXML(void) { return sEtat.distancePortees; }
float GetZoomDocumentMusicXML(void) { return sEtat.zoomDocument; }
const StyleTexteMusicXML *GetStyleMotsMusicXML(void) { return &sEtat.styleMots; }
const StyleTexteMusicXML *GetStyleParolesMusicXML(void) { return &sEtat.styleParoles; }
// The settings blocks are given the same 0.6 in AppliqueMiseEnPageMusicXML, so change the two
// together.
float GetZoomImportMusicXML(void) { return 0.6f; }

void SetHauteurPorteeMusicXML(int32_t partie, int32_t numero, float dixiemes)
{
    // Refuses zero, negative, huge and NaN heights, so the staff keeps its default or earlier
    // size.
    if (!(dixiemes > 0 && dixiemes < 1e5f))
        return;
    for (int32_t i = 0; i < Nb(sEtat.hauteurs, sizeof(HauteurPortee)); i++) {
        HauteurPortee &h = Tableau<HauteurPortee>(sEtat.hauteurs)[i];
        // A staff has one entry, and a later size replaces the earlier one. Sizes therefore hold
        // for the whole score, not from a given measure on.
        if (h.partie == partie && h.numero == numero) {
            h.hauteur = Mm(dixiemes);
            return;
        }
    }
    HauteurPortee h = {partie, numero, Mm(dixiemes)};
    Ajoute(&sEtat.hauteurs, &h, sizeof h, kTagHauteurs);
}

void SetSeuilPausesMultiplesMusicXML(int32_t n)
{
    // Keeps the smallest positive threshold given; 0 means that none has been given yet.
    if (n > 0 && (sEtat.seuilPauses == 0 || n < sEtat.seuilPauses))
        sEtat.seuilPauses = n;
}

int32_t GetSeuilPausesMultiplesMusicXML(void) { return sEtat.seuilPauses; }

void SetLargeurMesureMusicXML(int32_t mesure, float dixiemes)
{
    if (mesure < 0 || mesure > 32767)
        return;
    const float largeur = dixiemes < kAbsentMusicXML && dixiemes > -1e6f ? Mm(dixiemes) : kAbsentMusicXML;
    if (largeur < kAbsentMusicXML)
        sEtat.drapeaux |= kMiseEnPageLargeurMusicXML;
    // The table has no gaps: a width for measure 5 on an empty table adds six entries marked
    // absent, then the last one is filled. When several parts give a width for one measure, the
    // last one read stays.
    while (Nb(sEtat.largeurs, sizeof(float)) <= mesure) {
        const float absente = kAbsentMusicXML;
        if (Ajoute(&sEtat.largeurs, &absente, sizeof absente, kTagLargeurs) < 0)
            return;
    }
    Tableau<float>(sEtat.largeurs)[mesure] = largeur;
}

float GetLargeurMesureMusicXML(int32_t mesure)
{
    return mesure >= 0 && mesure < Nb(sEtat.largeurs, sizeof(float)) ? Tableau<float>(sEtat.largeurs)[mesure]
                                                                        : kAbsentMusicXML;
}

void NouveauSystemeMusicXML(int32_t mesure)
{
    if (Nb(sEtat.pages, sizeof(PageMusicXML)) == 0) {
        sEtat.pageCourante = AjoutePage(kPageSansNumeroMusicXML);
        sEtat.systemeCourant = -1;
        if (sEtat.pageCourante < 0)
            return;
    }
    // Parts of a score often repeat the same breaks. A system that already starts at this measure
    // is made current again instead of being added twice.
    for (int32_t p = 0; p < Nb(sEtat.pages, sizeof(PageMusicXML)); p++)
        for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++)
            if (Systeme(p, s)->premiereMesure == mesure) {
                sEtat.pageCourante = p;
                sEtat.systemeCourant = s;
                return;
            }
    if (sEtat.pageCourante < 0)
        sEtat.pageCourante = 0;
    PageMusicXML *page = Page(sEtat.pageCourante);
    // The system starts from the file's defaults, without staves of its own. A system-layout read
    // afterwards changes this copy and leaves the defaults alone.
    SystemeMusicXML s = sEtat.systemeDefaut;
    s.portees = nullptr;
    // The measures before the first break need a system too. A first break at measure 4 on an
    // empty first page makes systems starting at 0 and at 4.
    if (sEtat.pageCourante == 0 && !page->systemes && mesure > 0) {
        s.premiereMesure = 0;
        Ajoute(&page->systemes, &s, sizeof s, kTagSystemes);
        page = Page(sEtat.pageCourante);
    }
    s.premiereMesure = mesure;
    const int32_t i = Ajoute(&page->systemes, &s, sizeof s, kTagSystemes);
    if (i >= 0)
        sEtat.systemeCourant = i;
}

void NouvellePageMusicXML(int32_t mesure, int32_t numero)
{
    for (int32_t p = 0; p < Nb(sEtat.pages, sizeof(PageMusicXML)); p++)
        for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++)
            if (Systeme(p, s)->premiereMesure == mesure) {
                sEtat.pageCourante = p;
                sEtat.systemeCourant = 0;
                PageMusicXML *page = Page(p);
                if (numero != kPageSansNumeroMusicXML) {
                    if (page->numero != kPageSansNumeroMusicXML && page->numero != numero)
                        printf("Inconsistency in page numbers\n");
                    page->numero = numero;
                }
                return;
            }
    const int32_t i = AjoutePage(numero);
    if (i < 0)
        return;
    sEtat.pageCourante = i;
    // The new page has no system yet, and the call below gives it its first one, at this measure.
    sEtat.systemeCourant = -1;
    NouveauSystemeMusicXML(mesure);
}

void LitMiseEnPagePorteeMusicXML(int32_t mesure, int32_t partie, int32_t numero, XMLNode *e)
{
    (void)mesure;
    const float v = Dixiemes(e, "staff-distance");
    // A layout without a distance takes the gap in force, which LitImpressionMusicXML has set just
    // before from the same print element.
    const float distance = v < kAbsentMusicXML ? Mm(v) : sEtat.distancePortees;
    if (numero < 1)
        numero = 1;
    SystemeMusicXML *s = SystemeCourant();
    if (!s)
        return;
    const int32_t n = Nb(s->portees, sizeof(PorteeMiseEnPageMusicXML));
    for (int32_t i = 0; i < n; i++) {
        PorteeMiseEnPageMusicXML &p = Tableau<PorteeMiseEnPageMusicXML>(s->portees)[i];
        if (p.partie == partie && p.numero == numero) {
            // Parts may describe the same staff twice. The last distance counts, and a line is
            // printed when the two differ.
            if (p.distance < kAbsentMusicXML && p.distance != distance)
                printf("Inconsistency in staff top dist \n");
            p.distance = distance;
            return;
        }
    }
    PorteeMiseEnPageMusicXML p;
    memset(&p, 0, sizeof p);
    // The table has to begin with the top staff, because distances are gaps from the staff above.
    // If the first staff described is another one, an entry for part 0, staff 1 is put before it
    // with no distance.
    if (n == 0 && !(partie == 0 && numero == 1)) {
        p.partie = 0;
        p.numero = 1;
        p.distance = kAbsentMusicXML;
        Ajoute(&s->portees, &p, sizeof p, kTagPortees);
    }
    p.partie = partie;
    p.numero = numero;
    p.distance = distance;
    Ajoute(&s->portees, &p, sizeof p, kTagPortees);
}

void LitImpressionMusicXML(XMLNode *print, int32_t mesure, int32_t partie)
{
    if (!print)
        return;
    const char *np = XMLGetAttribute(print, "new-page");
    // The page break is handled before the system break. With both on one element, the new page
    // already has a system at this measure, so NouveauSystemeMusicXML finds it and adds nothing.
    if (np && strcmp(np, "yes") == 0) {
        const int32_t n = XMLGetAttributeInt(print, "page-number");
        NouvellePageMusicXML(mesure, n == kXMLAbsentInt ? kPageSansNumeroMusicXML : n);
        sEtat.drapeaux |= kMiseEnPageNouvellePageMusicXML;
    }
    const char *ns = XMLGetAttribute(print, "new-system");
    if (ns && strcmp(ns, "yes") == 0) {
        NouveauSystemeMusicXML(mesure);
        sEtat.drapeaux |= kMiseEnPageNouveauSystemeMusicXML;
    }
    const float espacement = XMLGetAttributeFloat(print, "staff-spacing");
    // Set before the children are read, since staff layouts fall back on it. A print without
    // usable spacing puts it back to 60 tenths, which is 9 mm at a scale of 0.15.
    sEtat.distancePortees = Mm(espacement < kXMLSeuilAbsentFloat && espacement > -1e6f ? espacement
                                                                                     : kDistanceDefautDixiemes);
    for (int32_t i = 0; i < print->nbChildren; i++) {
        XMLNode *e = print->children[i];
        if (strcmp(e->name, "page-layout") == 0) {
            if (!Page(sEtat.pageCourante))
                NouveauSystemeMusicXML(0);
            // Changes the current page alone. Pages added later start again from the file's
            // default page.
            if (PageMusicXML *p = Page(sEtat.pageCourante))
                LitMiseEnPageMusicXML(e, p);
            sEtat.drapeaux |= kMiseEnPagePageMusicXML;
        } else if (strcmp(e->name, "system-layout") == 0) {
            if (SystemeMusicXML *s = SystemeCourant())
                LitMiseEnPageSysteme(e, s);
            sEtat.drapeaux |= kMiseEnPageSystemeMusicXML;
        } else if (strcmp(e->name, "staff-layout") == 0) {
            // A staff layout without a number speaks of the part's first staff.
            const int32_t n = XMLGetAttributeInt(e, "number");
            LitMiseEnPagePorteeMusicXML(mesure, partie, n == kXMLAbsentInt ? 1 : n, e);
        }
    }
}

int32_t GetNbPagesMusicXML(void) { return Nb(sEtat.pages, sizeof(PageMusicXML)); }
// Points into the page table, so do not keep it across a call that adds a page or frees the
// tables.
const PageMusicXML *GetPageMusicXML(int32_t i) { return Page(i); }
const SystemeMusicXML *GetSystemeMusicXML(int32_t page, int32_t i) { return Systeme(page, i); }
int32_t GetNbSystemesMusicXML(int32_t page)
{
    const PageMusicXML *p = Page(page);
    return p ? Nb(p->systemes, sizeof(SystemeMusicXML)) : 0;
}

void GetFormatPageMusicXML(int32_t page, float *largeur, float *hauteur, float *gauche, float *haut, float *droite,
                           float *bas)
{
    const PageMusicXML *trouvee = &sEtat.pageDefaut;
    int32_t numero = 0;
    for (int32_t i = 0; i < GetNbPagesMusicXML(); i++) {
        const PageMusicXML *p = Page(i);
        // A page without a number follows the one before it: none, 5, none reads as 1, 5, 6.
        // Remplit counts in the same way, and the two have to agree.
        numero = p->numero != kPageSansNumeroMusicXML ? p->numero : numero + 1;
        if (numero == page) {
            trouvee = p;
            break;
        }
    }
    // Odd or even comes from the number asked for, even when no page has that number and the
    // default page answers. Null outputs are skipped.
    const MargesMusicXML &m = (page & 1) ? trouvee->impaires : trouvee->paires;
    if (largeur)
        *largeur = trouvee->largeur;
    if (hauteur)
        *hauteur = trouvee->hauteur;
    if (gauche)
        *gauche = m.gauche;
    if (haut)
        *haut = m.haut;
    if (droite)
        *droite = m.droite;
    if (bas)
        *bas = m.bas;
}

float GetEchellePorteeMusicXML(PorteeHdl portee)
{
    int32_t partie = 0, numero = 0;
    if (!PartiePortee(portee, &partie, &numero))
        return 1.0f;
    for (int32_t i = 0; i < Nb(sEtat.hauteurs, sizeof(HauteurPortee)); i++) {
        const HauteurPortee &h = Tableau<HauteurPortee>(sEtat.hauteurs)[i];
        // The factor is 1 / 5.08, so a staff of 5.08 mm has scale 1 and one of 6 mm about 1.18.
        // Staves that cannot be matched or have no size given also get 1.
        if (h.partie == partie && h.numero == numero)
            return h.hauteur * 0.19685039375f;
    }
    return 1.0f;
}

// --- Application -------------------------------------------------------------

namespace {

// Page numbers, printable areas, system and staff positions.
void Remplit()
{
    int32_t numero = 0;
    for (int32_t p = 0; p < GetNbPagesMusicXML(); p++) {
        PageMusicXML *page = Page(p);
        // Numbers must be settled before margins are chosen, because odd and even pages may have
        // different ones.
        if (page->numero == kPageSansNumeroMusicXML)
            page->numero = numero + 1;
        numero = page->numero;
        const MargesMusicXML &m = (page->numero & 1) ? page->impaires : page->paires;
        // With a paper offset of 0, a sheet 210 mm wide and margins of 5 mm, the area runs from 5
        // to 205 across.
        page->imprimable = {page->papierGauche + m.gauche, page->papierHaut + m.haut,
                            page->papierGauche + page->largeur - m.droite, page->papierHaut + page->hauteur - m.bas};
        float y = 0;
        for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++) {
            SystemeMusicXML *sys = Systeme(p, s);
            // y goes down the page. The first system hangs from the top of the printable area, and
            // those after it from the bottom of the system above. A distance of 0 is replaced by
            // the staff gap.
            if (s == 0)
                y = page->imprimable.haut + sys->distanceHaut;
            else
                y += sys->distance != 0 ? sys->distance : sEtat.distancePortees;
            sys->haut = y;
            sys->gauche = page->imprimable.gauche + sys->marges.gauche;
            sys->droite = page->imprimable.droite - sys->marges.droite;
            // A system with no staff layout gets one entry for part 0, staff 1, so that it has a
            // height. The system is looked up again after the table has been made.
            if (!sys->portees) {
                PorteeMiseEnPageMusicXML pp;
                memset(&pp, 0, sizeof pp);
                pp.numero = 1;
                pp.distance = kAbsentMusicXML;
                Ajoute(&sys->portees, &pp, sizeof pp, kTagPortees);
                sys = Systeme(p, s);
            }
            float haut = sys->haut;
            const int32_t n = Nb(sys->portees, sizeof(PorteeMiseEnPageMusicXML));
            for (int32_t k = 0; k < n; k++) {
                PorteeMiseEnPageMusicXML &st = Tableau<PorteeMiseEnPageMusicXML>(sys->portees)[k];
                // The first staff sits at the system's top whatever its distance says. With a top
                // of 25 mm, staves of 6 mm and a gap of 9, the staves span 25 to 31 and 40 to 46.
                if (k > 0)
                    haut += st.distance < kAbsentMusicXML ? st.distance : sEtat.distancePortees;
                st.haut = haut;
                st.gauche = sys->gauche;
                st.droite = sys->droite;
                st.bas = haut + HauteurPorteeMm(st.partie, st.numero);
                haut = st.bas;
            }
            sys->bas = haut;
            y = haut;
        }
    }
}

// Systems know only where they start, so each one ends just before the next, across pages too.
// Starts at 0, 4 and 8 give 0 to 3, 4 to 7, and 8 to the last bar of the score.
void FixeDernieresMesures(PartitionHdl partition)
{
    const int32_t derniere = partition ? (*partition)->nbMesures - 1 : 0;
    int32_t pp = -1, ps = -1;
    for (int32_t p = 0; p < GetNbPagesMusicXML(); p++)
        for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++) {
            if (pp >= 0)
                Systeme(pp, ps)->derniereMesure = Systeme(p, s)->premiereMesure - 1;
            pp = p;
            ps = s;
        }
    if (pp >= 0)
        Systeme(pp, ps)->derniereMesure = derniere;
}

// The notated bar table of the score.
EltMesure *Mesures(PartitionHdl partition, int32_t *n)
{
    // The count returned is the size of the table, which callers check besides the score's number
    // of bars. Take the pointer again after a call that may change the table.
    Handle h = (*partition)->tablesMesures[0];
    *n = h ? (*partition)->nbTablesMesures : 0;
    return h ? (EltMesure *)*h : nullptr;
}

void PoseRupture(PartitionHdl partition, int32_t derniere, Boolean page)
{
    int32_t n = 0;
    EltMesure *t = Mesures(partition, &n);
    // The system's last measure may cover several bars, so the break goes on the last of them.
    int32_t b = derniere < 0 ? -1 : FinMesure(derniere) - 1;
    if (!t || b < 0 || b >= n)
        return;
    // The bar and the continuation bars that complete it.
    while (b + 1 < n && t[b].optionsBarre[1] && t[b + 1].nonComptee)
        b++;
    // Entry 0 asks for a new system and entry 2 for a new page. ResserreSystemesMusicXML reads the
    // same two entries to find where the file's systems begin.
    t[b].optionsBarre[page ? 2 : 0] = 1;
    t[b].optionsBarre[1] = 0;
}

// The vertical band of every staff record of a system: boundaries halfway
// between staves; the outer staves reach out by their gap, 5 to 40 mm.
void CalculeBandes(SystemeMusicXML *sys)
{
    const int32_t n = Nb(sys->portees, sizeof(PorteeMiseEnPageMusicXML));
    PorteeMiseEnPageMusicXML *st = Tableau<PorteeMiseEnPageMusicXML>(sys->portees);
    for (int32_t k = 0; k < n; k++) {
        // Staves at 25 to 31 and 40 to 46 meet at (31 + 40) / 2 = 35.5. The outer edges are
        // provisional here and are set below.
        st[k].bandeHaut = k > 0 ? (st[k - 1].bas + st[k].haut) / 2 : st[k].haut;
        st[k].bandeBas = k + 1 < n ? (st[k].bas + st[k + 1].haut) / 2 : st[k].bas;
    }
    if (n == 0)
        return;
    auto Extension = [](float e) { return e < 5 ? 5.0f : e > 40 ? 40.0f : e; };
    // The top staff reaches up as far as it reaches down, within the limits. In the example 35.5 -
    // 31 = 4.5 is raised to 5, so the band starts at 20; the bottom one ends at 51 in the same
    // way. A lone staff uses half the staff gap.
    const float dessus = n > 1 ? st[0].bandeBas - st[0].bas : sEtat.distancePortees / 2;
    st[0].bandeHaut = st[0].haut - Extension(dessus);
    const float dessous = n > 1 ? st[n - 1].haut - st[n - 1].bandeHaut : sEtat.distancePortees / 2;
    st[n - 1].bandeBas = st[n - 1].bas + Extension(dessous);
}

const PorteeMiseEnPageMusicXML *RecordPortee(const SystemeMusicXML *sys, int32_t partie, int32_t numero)
{
    for (int32_t k = 0; k < Nb(sys->portees, sizeof(PorteeMiseEnPageMusicXML)); k++) {
        const PorteeMiseEnPageMusicXML *st = &Tableau<PorteeMiseEnPageMusicXML>(sys->portees)[k];
        if (st->partie == partie && st->numero == numero)
            return st;
    }
    return nullptr;
}

// Height and base line of each staff in each system, as adjustments over
// the system's bars; then the top of every page's first system.
void EspacePortees(PartitionHdl partition)
{
    // Bands for the whole document come first, since the loop over staves below reads them from
    // system after system. HautDePage uses them as well, so it has to run after this.
    for (int32_t p = 0; p < GetNbPagesMusicXML(); p++)
        for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++)
            CalculeBandes(Systeme(p, s));
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl q = (*partition)->portees[k];
        int32_t partie = 0, numero = 0;
        if (!PartiePortee(q, &partie, &numero))
            continue;
        for (int32_t p = 0; p < GetNbPagesMusicXML(); p++)
            for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++) {
                const SystemeMusicXML *sys = Systeme(p, s);
                const PorteeMiseEnPageMusicXML *st = RecordPortee(sys, partie, numero);
                // A system with no entry for this staff, or with an empty range of measures,
                // leaves the staff's own spacing alone.
                if (!st || sys->premiereMesure > 32767 || sys->derniereMesure < sys->premiereMesure)
                    continue;
                const int16_t a = (int16_t)std::min<int32_t>(BarreMesure(sys->premiereMesure), 32767);
                const int16_t b = (int16_t)std::min<int32_t>(FinMesure(sys->derniereMesure) - 1, 32767);
                // The band becomes a whole number of 1/120 inch units: 15.5 mm is 73.2, cut to 73,
                // less 1 makes 72.
                const int32_t hauteur = (int32_t)((st->bandeBas - st->bandeHaut) * kUnitesParMm) - 1;
                // What is written is a difference from the staff's base value, not the height
                // itself. No adjustment is needed where the two already agree.
                const int32_t dh = hauteur - GetBaseEvthPortee(q, kEvthHauteur);
                if (dh != 0)
                    SetValeurEvth(q, kEvthHauteur, a, b, dh);
                // The base line is the bottom of the staff, measured from the top of its band: 31
                // - 20 = 11 mm gives 51 units.
                const int32_t base = (int32_t)((st->bas - st->bandeHaut) * kUnitesParMm);
                const int32_t db = base - GetBaseEvthPortee(q, kEvthEspacementB);
                if (db != 0)
                    SetValeurEvth(q, kEvthEspacementB, a, b, db);
            }
    }
}

// The tallest of the document's title blocks, in millimetres: the page
// layout prints them above the first system of the first page of music.
float HauteurTitresMm(DocumentModele *doc)
{
    float plus = 0;
    const int16_t resolution = GetResolution();
    // At 254 dots per inch one dot is a tenth of a millimetre, hence the factor 0.1 below. The
    // earlier resolution is put back before returning.
    SetResolution(254);
    for (int k = 0; k < 3; k++) {
        const TexteTitre &t = doc->natif.titres[k];
        if (!t.texte[0])
            continue;
        uint16_t hauteur = 0;
        MesureTexteStyleDansPort(t.texte, (int32_t)strlen(t.texte), &t.style, nullptr, &hauteur, true);
        // The tallest block counts, not the sum of the three.
        plus = std::max(plus, hauteur * 0.1f);
    }
    SetResolution(resolution);
    return plus;
}

void HautDePage(DocumentModele *doc, PartitionHdl partition)
{
    const float titres = HauteurTitresMm(doc);
    for (int32_t p = 0; p < GetNbPagesMusicXML(); p++) {
        const SystemeMusicXML *sys = Systeme(p, 0);
        if (!sys || sys->premiereMesure > 32767 || sys->derniereMesure < sys->premiereMesure)
            continue;
        const PageMusicXML *page = Page(p);
        // Measured to the top of the band rather than of the staff, because the band already
        // includes the space above the staff. From 5 to 20 mm is 15 mm.
        float haut = Nb(sys->portees, sizeof(PorteeMiseEnPageMusicXML)) > 0
                         ? Tableau<PorteeMiseEnPageMusicXML>(sys->portees)[0].bandeHaut - page->imprimable.haut
                         : sys->distanceHaut;
        // The first page of music: the title blocks and the gap under them
        // come before the first system, and are part of the file's distance.
        if (p == GetPagesReserveesMusicXML() && titres > 0)
            haut = std::max(0.0f, haut - titres - 7);
        // With titles 5 mm high, 15 mm becomes 15 - 5 - 7 = 3, or 14 units. The distance cannot
        // fall below 0, however tall the titles are.
        const int32_t m = (int32_t)(haut * kUnitesParMm);
        const int16_t a = (int16_t)std::min<int32_t>(BarreMesure(sys->premiereMesure), 32767);
        const int16_t b = (int16_t)std::min<int32_t>(FinMesure(sys->derniereMesure) - 1, 32767);
        // The same offset is given to every staff of the score over the system's bars, including
        // staves the layout tables do not describe.
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            SetValeurEvth((*partition)->portees[k], kEvthDecalageSysteme, a, b, m);
    }
}

} // namespace

void AppliqueMiseEnPageMusicXML(DocumentModele *doc, Handle mesures)
{
    if (!doc || !doc->partitionCourante)
        return;
    // Every system's adjustments are set one after the other.
    const LotEcrituresEvth lot;
    // Built again at each call, as bars may have been split since the last one.
    sPremieresBarres.clear();
    if (mesures) {
        const int32_t n = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
        for (int32_t i = 0; i < n; i++) {
            MesureMusicXML m;
            memcpy(&m, (const char *)*mesures + (size_t)i * sizeof m, sizeof m);
            const int32_t barre = m.indexMesure;
            sPremieresBarres.push_back(barre);
        }
        // Records the measure pass skipped keep the order of the others.
        for (int32_t i = 1; i < n; i++)
            if (sPremieresBarres[(size_t)i] <= sPremieresBarres[(size_t)i - 1])
                sPremieresBarres[(size_t)i] = sPremieresBarres[(size_t)i - 1] + 1;
    }
    PartitionHdl partition = doc->partitionCourante;
    // Updates are held back while the settings change and released near the end. Leave no way out
    // of the function between the two calls.
    BloqueMiseAJourPartition(partition);
    RapportProgressionTexte("MusicXML: Applying page setup.", 0);
    const Boolean avecPages = GetNbPagesMusicXML() > 0;
    if (avecPages) {
        RapportProgressionTexte("MusicXML: FillStruct.", 0);
        // Gives systems their last measures, which breaks, margins and staff spacing below need.
        // Remplit then settles positions on the page.
        FixeDernieresMesures(partition);
        Remplit();
        RapportProgressionTexte("MusicXML: Compute paper size.", 0);
    }
    // Paper: the largest page and the union of the printable areas.
    float largeur, hauteur;
    MargesMusicXML imprimable;
    if (!avecPages) {
        const PageMusicXML &d = sEtat.pageDefaut;
        largeur = d.largeur;
        hauteur = d.hauteur;
        // Without pages the sheet takes the default size, and for each side the smaller of the odd
        // and even margins, so both kinds of page fit.
        imprimable.gauche = fminf(d.paires.gauche, d.impaires.gauche);
        imprimable.haut = fminf(d.paires.haut, d.impaires.haut);
        imprimable.droite = largeur - fminf(d.paires.droite, d.impaires.droite);
        imprimable.bas = hauteur - fminf(d.paires.bas, d.impaires.bas);
    } else {
        largeur = hauteur = 0;
        // Starting from the first page's area, not from zeros, keeps the minimum of the left and
        // top edges from being stuck at 0.
        imprimable = Page(0)->imprimable;
        for (int32_t p = 0; p < GetNbPagesMusicXML(); p++) {
            const PageMusicXML *page = Page(p);
            largeur = fmaxf(largeur, page->largeur);
            hauteur = fmaxf(hauteur, page->hauteur);
            imprimable.gauche = fminf(imprimable.gauche, page->imprimable.gauche);
            imprimable.haut = fminf(imprimable.haut, page->imprimable.haut);
            imprimable.droite = fmaxf(imprimable.droite, page->imprimable.droite);
            imprimable.bas = fmaxf(imprimable.bas, page->imprimable.bas);
        }
    }
    DonneesDocumentNatif &n = doc->natif;
    if (largeur > 0) {
        n.papierPerso = 3;
        // Paper is stored in whole points: 297 by 210 mm becomes 842 by 595. The lower bound of 1
        // keeps the sheet from being empty.
        n.rectPapier = {0, 0, Borne16(hauteur * kPointsParMm + 0.5, 1, 32767),
                        Borne16(largeur * kPointsParMm + 0.5, 1, 32767)};
        // The whole sheet is printable: the file's margins are the
        // document's own, counted once from the paper's edges, which is
        // also where page objects and credits are measured from.
        n.rectPage = n.rectPapier;
        if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal)) {
            // Margins are stored in tenths of a millimetre, so 5 mm is 50. Right and bottom are
            // turned from positions into distances from the paper's edge.
            r->marges[0] = Borne16(imprimable.gauche * 10 + 0.5, 0, 32767);
            r->marges[1] = Borne16(imprimable.haut * 10 + 0.5, 0, 32767);
            r->marges[2] = Borne16((largeur - imprimable.droite) * 10 + 0.5, 0, 32767);
            r->marges[3] = Borne16((hauteur - imprimable.bas) * 10 + 0.5, 0, 32767);
        }
    } else
        n.papierPerso = 0;
    EnteteGraveur &graveur = (*partition)->enteteGraveur;
    if (avecPages)
        RapportProgressionTexte("MusicXML: Set params.", 0);
    // The header is reset first, and the three settings after it must follow, or the reset could
    // undo them.
    InitEnteteGraveur(&graveur);
    graveur.engraveurActif = 1;
    graveur.unitAdapterEchelle = 1;
    graveur.unitParoles = 22;
    SetZoomFenetreDocument(doc, GetZoomImportMusicXML());
    SetFacteurZoomPartition(partition, GetZoomImportMusicXML());
    // The page layout prints at its block's scale: at 0.6 a staff of size
    // 72 is the 5.08 mm staff the staff sizes below are measured against,
    // so that a file that gives its own paper keeps its staves, margins
    // and bar widths at their true size on it.
    if (avecPages && (sEtat.drapeaux & kMiseEnPagePageMusicXML))
        for (const uint32_t genre : {(uint32_t)kReglagesPrincipal, (uint32_t)kReglagesExport})
            if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, genre))
                r->echelle = 0.6f;
    // The staff sizes, bar widths and staff spacing below are worked out
    // unscaled, whatever resolution the caller had in force; it comes
    // back at the end.
    const int16_t resolutionAvant = GetResolution();
    SetResolution(72);
    (*partition)->modeAffichage = 0;

    if (avecPages) {
        // Staff sizes.
        RapportProgressionTexte("MusicXML: Set staff size.", 0);
        // A staff of 5.08 mm gets size 72, and one of 6 mm gets 85. Sizes are kept between 12 and
        // 800.
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl q = (*partition)->portees[k];
            (*q)->taillePortee = (uint16_t)Borne16(GetEchellePorteeMusicXML(q) * 72 + 0.5, 12, 800);
        }
        RapportProgressionTexte("MusicXML: Set breaks.", 0);
        // Breaks: after every system but the last of its page; after the
        // last system of every page but the last page.
        Boolean rupture = false;
        for (int32_t p = 0; p < GetNbPagesMusicXML(); p++) {
            const int32_t ns = GetNbSystemesMusicXML(p);
            for (int32_t s = 0; s < ns; s++) {
                const SystemeMusicXML *sys = Systeme(p, s);
                if (s < ns - 1)
                    PoseRupture(partition, sys->derniereMesure, false);
                else if (p < GetNbPagesMusicXML() - 1)
                    PoseRupture(partition, sys->derniereMesure, true);
                else
                    continue;
                // Remembers that at least one break was requested. Staff spacing is applied only
                // in that case.
                rupture = true;
            }
        }
        // System margins as left and right indents over each system's bars.
        // Following systems with the same margin make one range, so that a
        // staff's table is searched once a run of like systems, not once a
        // system (the table grows with the bars).
        RapportProgressionTexte("MusicXML: Set system margins.", 0);
        struct Marges {
            int16_t a, b;
            int32_t g, d;
            Boolean premier;
        };
        std::vector<Marges> marges;
        for (int32_t p = 0; p < GetNbPagesMusicXML(); p++)
            for (int32_t s = 0; s < GetNbSystemesMusicXML(p); s++) {
                const SystemeMusicXML *sys = Systeme(p, s);
                if (sys->premiereMesure > 32767 || sys->derniereMesure < sys->premiereMesure)
                    continue;
                Marges m;
                // Indents are measured from the printable area common to the pages, which the
                // document's margins already cover, so that only the difference is added.
                m.g = (int32_t)((sys->gauche - imprimable.gauche) * kUnitesParMm);
                m.d = (int32_t)((imprimable.droite - sys->droite) * kUnitesParMm);
                m.a = (int16_t)std::min<int32_t>(BarreMesure(sys->premiereMesure), 32767);
                m.b = (int16_t)std::min<int32_t>(FinMesure(sys->derniereMesure) - 1, 32767);
                m.premier = p == 0 && s == 0;
                // The first system's left indent has a setting of its own, in tenths of a
                // millimetre. The loop below leaves that system out for the left margin, or the
                // indent would be counted twice.
                if (m.premier)
                    if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal))
                        r->retraitPremier = Borne16((sys->gauche - imprimable.gauche) * 10, 0, 32767);
                marges.push_back(m);
            }
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl q = (*partition)->portees[k];
            for (const int32_t code : {(int32_t)kEvthMargeGauche, (int32_t)kEvthMargeDroite}) {
                Boolean ouvert = false;
                int16_t a = 0, b = 0;
                int32_t v = 0;
                for (const Marges &m : marges) {
                    if (code == kEvthMargeGauche && m.premier)
                        continue;
                    const int32_t valeur = code == kEvthMargeGauche ? m.g : m.d;
                    // A run grows only when the value is the same and the bars follow on directly.
                    // Systems over bars 0 to 3 and 4 to 7 with indent 20, then 8 to 11 with 0,
                    // make two writes: 0 to 7 and 8 to 11.
                    if (ouvert && valeur == v && m.a == b + 1 && m.b >= m.a) {
                        b = m.b;
                        continue;
                    }
                    if (ouvert)
                        SetValeurEvth(q, code, a, b, v);
                    ouvert = true;
                    a = m.a;
                    b = m.b;
                    v = valeur;
                }
                // The last run has no system after it to close it, so it is written here.
                if (ouvert)
                    SetValeurEvth(q, code, a, b, v);
            }
        }
        // Bar widths: the spacing setting from the width per tick.
        RapportProgressionTexte("MusicXML: Set bar width.", 0);
        // Bar starts must be current before they are read below, as durations are differences
        // between them.
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        int32_t nb = 0;
        Mesures(partition, &nb);
        nb = std::min<int32_t>(nb, (*partition)->nbMesures);
        const int32_t nbLargeurs = Nb(sEtat.largeurs, sizeof(float));
        // The bar starts, read once: the widths set below do not move them.
        std::vector<uint32_t> debuts((size_t)(nb > 0 ? nb : 0) + 1);
        // One more start than there are bars, so that the last bar's end can be read like the
        // others.
        GetDebutsMesures(partition, 0, (int32_t)debuts.size(), debuts.data());
        for (int32_t r = 0; r < nbLargeurs; r++) {
            const float l = GetLargeurMesureMusicXML(r);
            if (!(l < kAbsentMusicXML))
                continue;
            // The measure's bars: their headers (clef, key, time) are
            // part of the file's width, not of its notes' room.
            const int32_t debut = BarreMesure(r), fin = std::min(FinMesure(r), nb);
            if (debut < 0 || debut >= fin)
                continue;
            // The file's width, in 1/120 inch units, covers the whole measure. The headers of its
            // bars are taken off below to leave the room for notes.
            double w = l * kUnitesParMm;
            {
                int32_t n = 0;
                const EltMesure *t = Mesures(partition, &n);
                for (int32_t b = debut; t && b < fin && b < n; b++)
                    w -= t[b].largeurEntete;
            }
            // Subtracted as doubles because the starts are unsigned and would wrap if they were
            // out of order.
            const double duree = (double)debuts[(size_t)fin] - (double)debuts[(size_t)debut];
            if (duree <= 0)
                continue;
            // A bar of 161280 ticks counts 160 here, so 40 mm of note room, about 189 units, gives
            // 1181. The bars of a split measure share one value, and so split the room by their
            // durations; the value is held between 20 and 8000.
            const double v = 1000.0 * w / (duree / 1008.0);
            for (int32_t b = debut; b < fin; b++)
                SetLargeurMesure(partition, (int16_t)b, v < 20 ? 20 : v > 8000 ? 8000 : (int32_t)v);
        }
        if (rupture) {
            MarqueMiseAJourPartition(partition, kMajLayout);
            RapportProgressionTexte("MusicXML: Set staff spacing.", 0);
            EspacePortees(partition);
        }
        // Comes after the staff spacing because it reads the bands computed there. Without breaks,
        // the bands keep the values they had.
        HautDePage(doc, partition);
    }
    SetResolution(resolutionAvant);
    DebloqueMiseAJourPartition(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    doc->modifie = 1;
    // Set only when the file asked for multiple rests. Otherwise the document's own setting is
    // left alone.
    if (sEtat.seuilPauses > 0)
        if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal)) {
            r->multiMesures |= 1;
            r->minimumMultiMesures = (int16_t)(sEtat.seuilPauses > 32767 ? 32767 : sEtat.seuilPauses);
        }
}

// Lays the document out, looks for systems of the file that did not fit on one line, narrows their
// bars and tries again, for six rounds at most. Needs the breaks set by
// AppliqueMiseEnPageMusicXML, since these tell where the file's systems begin.
void ResserreSystemesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 1)
        return;
    const int16_t nbMesures = (*partition)->nbMesures;
    // The file's systems: from bar 0 and after each system or page break.
    std::vector<uint8_t> debutFichier((size_t)nbMesures + 1, 0);
    {
        int32_t n = 0;
        const EltMesure *t = Mesures(partition, &n);
        debutFichier[0] = 1;
        // A break is stored on the last bar of a system, so the mark goes on the bar after it.
        for (int16_t b = 0; t && b + 1 < nbMesures && b < n; b++)
            if (t[b].optionsBarre[0] || t[b].optionsBarre[2])
                debutFichier[(size_t)b + 1] = 1;
    }
    // Widths given in the file's units may not fit the program's own
    // spacing of the same bars. Only a system the layout broke again is
    // narrowed: its bars by one factor, the share of it that did fit on
    // the line (then by steps), a few rounds at most, so that its bars keep
    // the file's proportions and the systems that fit keep their widths.
    // A system whose bars no longer narrow (their notes at the least room
    // the layout gives them) is left as it stands.
    std::vector<int32_t> largeurAvant((size_t)nbMesures + 1, -1);
    for (int tour = 0; tour < 6; tour++) {
        // The page layout locks the score's updates while it runs: bar
        // starts left pending would be summed from bar 0 at every read.
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        CalculeMiseEnPageDocument(doc);
        int32_t n = 0;
        // Read after the layout, whose results it holds: where lines start and how wide the bars
        // came out.
        const EltMesure *t = Mesures(partition, &n);
        if (!t)
            return;
        Boolean resserre = false;
        int16_t debut = 0;
        for (int16_t b = 1; b < nbMesures && b < n; b++) {
            if (debutFichier[(size_t)b]) {
                debut = b;
                continue;
            }
            // A line that starts where the file has no system start means the layout had to break
            // the file's system here.
            if (!t[b].debutSysteme)
                continue;
            // Bars debut..b-1 fitted; the file's system runs on to its end.
            int16_t fin = b;
            while (fin < nbMesures && !debutFichier[(size_t)fin])
                fin++;
            int32_t largeur = 0;
            for (int16_t k = debut; k < fin && k < n; k++)
                largeur += t[k].largeurTotale;
            const int32_t avant = largeurAvant[(size_t)debut];
            largeurAvant[(size_t)debut] = largeur;
            // The total is compared with the one noted at the last narrowing of this system. If it
            // has not shrunk, further factors would change nothing, so the scan moves on past the
            // system.
            if (avant >= 0 && largeur >= avant) {
                b = (int16_t)(fin - 1);
                continue;
            }
            // The share is counted in bars: if 4 bars out of 6 fitted, the first round multiplies
            // by 0.667. Later rounds take at most 0.92, times 0.98, which gives 0.653 here, so
            // that they still make progress when nearly all bars fit.
            const float part = (float)(b - debut) / (float)(fin - debut);
            float facteur = tour == 0 ? part : std::min(part, 0.92f) * 0.98f;
            // Held between 0.1 and 0.95: a narrowing takes at least 5 percent and cannot crush the
            // bars in one step.
            facteur = std::max(0.1f, std::min(facteur, 0.95f));
            for (int16_t k = debut; k < fin; k++) {
                // The table is fetched again for each bar, in case setting the width of the one
                // before moved it.
                t = Mesures(partition, &n);
                if (!t || k >= n)
                    break;
                SetLargeurMesure(partition, k, (int32_t)((float)t[k].espacement * facteur));
            }
            t = Mesures(partition, &n);
            if (!t)
                return;
            resserre = true;
            // Moves to the last bar of this system, so that it is narrowed once per round and the
            // next bar visited is the start of the following one.
            b = (int16_t)(fin - 1);
        }
        // Nothing was narrowed in this round, so the layout just calculated still holds and the
        // work is done.
        if (!resserre)
            return;
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    }
}

// Turns the line widths read from the file into the score's graphic settings. It multiplies stored
// offsets in place, so run it once per import; a second call would scale them again.
void AppliqueApparenceMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The mean line spacing of the score's staves.
    double somme = 0;
    int32_t n = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        const float e = (*(*partition)->portees[k])->interligneNonEchelle;
        // Staves with no spacing or an absurd one are left out of the mean. If none remain, 7.6 is
        // used, the spacing the stored offsets were made for.
        if (e > 0 && e < 1000) {
            somme += e;
            n++;
        }
    }
    const double s = n > 0 ? somme / n : 7.6;
    // Widths follow the score's line spacing: a width of 1 at 7.6 gives 1 * 7.6 * 0.54 = 4.1,
    // stored as 4.
    auto Epaisseur = [s](float w) { return (int16_t)floor(w * s * 0.54 + 0.5); };
    ReglagesGraphiques &r = (*partition)->reglagesGraphiques;
    // Zero means that the file gave no such width, and the score's own setting stays.
    if (sApparence.hampe > 0)
        r.ReglagesNotes[1] = Epaisseur(sApparence.hampe);
    if (sApparence.barreFine > 0)
        r.ReglagesMesures[1] = Epaisseur(sApparence.barreFine);
    if (sApparence.alterationOctaves)
        r.IsAlterationSurToutOctave = 1;
    if (sApparence.soupirAncien)
        r.AncienSoupir = 1;
    // Offsets the import stored for a line spacing of 7.6 follow the score's.
    const double facteur = s * 0.13157894736842105;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++)
        if (Renvoi *v = GetRenvoi(partition, i))
            v->decalageV = (int16_t)(v->decalageV * facteur);
}

