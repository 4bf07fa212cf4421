// The XML element tree: Expat's events build element records, a private
// processing instruction ("Zelvor") grafts a fragment where it stands, and
// paths select elements. The parse state is process-wide and lives for one
// XMLParseTree; a fragment parse nests inside it and shares it.
#include "BreXMLArbre.h"

#include "BreRapports.h"
#include "EncodedStrings.h"
#include "HtmlText.h"
#include "Memory.h"
#include "MemoryRegions.h"
#include "TextConversion.h"

#include <expat.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

const OSType kTagElement = TELO_FOURCC('x', 'm', 'l', 'e');
const OSType kTagCroissance = TELO_FOURCC('x', 'm', 'l', 'p');
const OSType kTagListe = TELO_FOURCC('x', 'm', 'l', 'q');
const OSType kTagDocument = TELO_FOURCC('x', 'm', 'l', 't');
const OSType kTagFichier = TELO_FOURCC(' ', 'x', 'm', 'l');
const OSType kTagFragment = TELO_FOURCC('a', 'l', 'd', 't');

const int32_t kPas = 4096;
// Past this size a growable block grows by half of itself: stepping by
// 4096 bytes would copy a large element list over and over.
const int32_t kSeuilCroissanceProportionnelle = 64 * 1024;
const char kCibleInstruction[] = "Zelvor";
const char kPrologueFragment[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<!DOCTYPE score-partwise PUBLIC \"\" \"\">\r\n";
static_assert(sizeof kPrologueFragment - 1 == 80, "the fragment prologue is 80 characters");

// Capacity in bytes of a growable block holding `octets` bytes.
int64_t CapaciteCroissance(int64_t octets)
{
    if (octets <= 0)
        return 0;
    int64_t cap = (octets + kPas - 1) / kPas * kPas;
    if (cap > kSeuilCroissanceProportionnelle) {
        // Sizes double-ish: the capacity is the first step of the series
        // 64K x 1.5^k that holds the bytes.
        int64_t c = kSeuilCroissanceProportionnelle;
        while (c < octets)
            c += c / 2 / kPas * kPas;
        cap = c;
    }
    return cap;
}

// Blocks of one step given back while parsing, kept for the next growable
// block: a text or child block is opened and released for most elements,
// and handing them back to the allocator each time fragments the heap.
const int kReserveMax = 64;
Ptr sReserve[kReserveMax];
int sNbReserve;
Boolean sEnAnalyse; // the reserve is used during a parse only

Ptr PrendBloc(int64_t taille)
{
    if (taille == kPas && sNbReserve > 0)
        return sReserve[--sNbReserve];
    return taille <= INT32_MAX ? NewPtrMem((Size)taille, kTagCroissance) : nullptr;
}

// Releases a growable block that holds `utilises` bytes.
void RendBloc(void *bloc, int64_t utilises)
{
    if (!bloc)
        return;
    if (sEnAnalyse && CapaciteCroissance(utilises) == kPas && sNbReserve < kReserveMax)
        sReserve[sNbReserve++] = (Ptr)bloc;
    else
        DisposePtrMem((Ptr)bloc);
}

void VideReserve()
{
    while (sNbReserve > 0)
        DisposePtrMem(sReserve[--sNbReserve]);
}

// Makes room for `octets` bytes in a growable block that holds `utilises`;
// false (and the message) when the larger block cannot be had.
Boolean AgranditBloc(void **bloc, int64_t utilises, int64_t octets)
{
    const int64_t actuelle = CapaciteCroissance(utilises);
    if (octets <= actuelle && *bloc)
        return true;
    const int64_t nouvelle = CapaciteCroissance(octets);
    Ptr p = PrendBloc(nouvelle);
    if (!p) {
        printf("GrowPtr error :curGSize=%d newGSize=%d\n", (int)actuelle, (int)octets);
        return false;
    }
    if (*bloc) {
        memcpy(p, *bloc, (size_t)utilises);
        RendBloc(*bloc, utilises);
    }
    *bloc = p;
    return true;
}

Boolean AjoutePointeur(void ***tableau, int32_t *n, void *p)
{
    if (!AgranditBloc((void **)tableau, (int64_t)*n * 8, ((int64_t)*n + 1) * 8))
        return false;
    (*tableau)[(*n)++] = p;
    return true;
}

// A block of exactly n pointers copied from a growable one, which is freed.
void **AjustePointeurs(void **tableau, int32_t n, OSType tag)
{
    if (!tableau)
        return nullptr;
    void **exact = n > 0 ? (void **)NewPtrMem((Size)n * 8, tag) : nullptr;
    if (exact)
        memcpy(exact, tableau, (size_t)n * 8);
    RendBloc(tableau, (int64_t)n * 8);
    return exact;
}

// The document's records, names, attributes, final texts, child arrays and
// element list live in blocks of at least 1 MB that the document chains
// and frees whole: a tree of a few hundred thousand elements would
// otherwise cost several allocations each.
const size_t kTailleBlocArene = 1024 * 1024;

// A large document's tree takes some five times its bytes (a 6 MB score,
// 30 MB), and the first write into each fresh 4 KB page costs a fault that
// on a virtual machine outweighs the whole parse. Its blocks are therefore
// regions mapped from the system on 2 MB boundaries and marked for huge
// pages: where the system grants them, a fault brings in 2 MB at once;
// elsewhere they behave as ordinary blocks. Nothing is written into a
// region before it is used, so the part left over costs address space
// only. Where huge pages are not granted, the region is made ready 1 MB
// ahead of the allocations, in one call for 256 pages rather than one
// fault for each.
const size_t kTailleGrandePage = 2 * 1024 * 1024;
const size_t kTailleRegion = 8 * 1024 * 1024;
const size_t kPasPreparation = 1024 * 1024;
const int64_t kSeuilGrandDocument = 1024 * 1024; // bytes of input from which the tree is mapped

struct BlocArene {
    BlocArene *suivant;
    size_t utilise;
    size_t taille;
    size_t mappe; // bytes mapped from the system; 0 for a tagged block
    size_t pret;  // bytes of a mapped region made ready from its start
};

// A new block of at least `n` usable bytes: a mapped region while a large
// document is parsed, a tagged block otherwise or when no region is had.
BlocArene *NouveauBloc(size_t n, Boolean grand)
{
    if (n > (size_t)INT32_MAX - sizeof(BlocArene))
        return nullptr;
    BlocArene *b = nullptr;
    size_t taille = n + sizeof(BlocArene);
    if (grand) {
        taille = taille > kTailleRegion ? (taille + kTailleGrandePage - 1) & ~(kTailleGrandePage - 1) : kTailleRegion;
        b = (BlocArene *)TeloMapRegion(taille, kTailleGrandePage, true);
        if (b) {
            b->mappe = taille;
            b->pret = 0;
        }
    }
    if (!b) {
        taille = n + sizeof(BlocArene) > kTailleBlocArene ? n + sizeof(BlocArene) : kTailleBlocArene;
        b = (BlocArene *)NewPtrMem((Size)taille, kTagElement);
        if (!b)
            return nullptr;
        b->mappe = 0;
    }
    b->suivant = nullptr;
    b->utilise = sizeof(BlocArene);
    b->taille = taille;
    return b;
}

// Makes a mapped region ready up to the next step past its used bytes.
void PrepareRegion(BlocArene *b)
{
    if (!b->mappe || b->utilise <= b->pret)
        return;
    size_t jusqua = (b->utilise + kPasPreparation - 1) / kPasPreparation * kPasPreparation;
    if (jusqua > b->mappe)
        jusqua = b->mappe;
    TeloPrefaultRegion(b, b->pret, jusqua - b->pret); // a refusal leaves the faults
    b->pret = jusqua;
}

// Set for the parse of a large document.
Boolean sGrandDocument;

void *Alloue(XMLDocument *doc, size_t n)
{
    n = (n + 7) & ~(size_t)7;
    BlocArene *b = (BlocArene *)doc->arene;
    if (!b || b->taille - b->utilise < n) {
        BlocArene *nouveau = NouveauBloc(n, sGrandDocument);
        if (!nouveau)
            return nullptr;
        if (b && n > kTailleBlocArene / 4) {
            // A block of its own, chained behind the current one, which
            // goes on serving the small requests.
            nouveau->utilise += n;
            PrepareRegion(nouveau);
            nouveau->suivant = b->suivant;
            b->suivant = nouveau;
            return nouveau + 1;
        }
        nouveau->suivant = b;
        doc->arene = nouveau;
        b = nouveau;
    }
    void *p = (char *)b + b->utilise;
    b->utilise += n;
    PrepareRegion(b);
    return p;
}

void *AlloueZero(XMLDocument *doc, size_t n)
{
    void *p = Alloue(doc, n);
    if (p)
        memset(p, 0, n);
    return p;
}

char *CopieChaine(XMLDocument *doc, const char *s)
{
    const size_t n = strlen(s);
    char *c = (char *)Alloue(doc, n + 1);
    if (c)
        memcpy(c, s, n + 1);
    return c;
}

void LibereArene(XMLDocument *doc)
{
    BlocArene *b = (BlocArene *)doc->arene;
    while (b) {
        BlocArene *suivant = b->suivant;
        if (b->mappe)
            TeloUnmapRegion(b, b->mappe);
        else
            DisposePtrMem((Ptr)b);
        b = suivant;
    }
    doc->arene = nullptr;
}

XMLDocument *DocumentDeNoeud(XMLNode *e)
{
    while (e && e->name)
        e = e->parent;
    return (XMLDocument *)e;
}

// A copy of n pointers of a growable block in the document's arena; the
// growable block goes back.
XMLNode **AjusteEnfants(XMLDocument *doc, XMLNode **tableau, int32_t n)
{
    if (!tableau)
        return nullptr;
    XMLNode **exact = n > 0 ? (XMLNode **)Alloue(doc, (size_t)n * 8) : nullptr;
    if (exact)
        memcpy(exact, tableau, (size_t)n * 8);
    RendBloc(tableau, (int64_t)n * 8);
    return exact;
}

// Pairs set after parsing: the array ends with a null name.
int32_t NbAttributsAjoutes(const XMLNode *e)
{
    int32_t n = 0;
    if (e->addedAttributes)
        while (e->addedAttributes[2 * n])
            n++;
    return n;
}

Boolean EstBlanc(const char *s, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if ((uint8_t)s[i] < 0x01 || (uint8_t)s[i] > 0x20)
            return false;
    return true;
}

// --- Parse state ---------------------------------------------------------

// Strings kept once per parse: names (MusicXML uses a few hundred), and
// attribute values and final texts of up to kCourt bytes.
const int kNbNoms = 8192;
const int kEssaisPartage = 32; // probes before a string is copied on its own
const size_t kCourt = 15;

struct EtatAnalyse {
    XMLNode **pile;
    int32_t nbPile;
    uint8_t sauteBlancs;
    XML_Parser analyseurCourant;
    Boolean tropProfond;
    Boolean tropDElements;
    int64_t capaciteElements; // entries the element list has room for
    char **noms;              // kNbNoms slots of an open-addressed table
    int32_t nbNoms;           // slots taken
};
EtatAnalyse sEtat;

// One copy of each element and attribute name per document, and of each
// short value and text: a large document repeats a few names hundreds of
// thousands of times, and short values ("1", "up", "eighth") nearly as
// often. The strings are never written once parsed. A document of many
// different values (positions, say) fills the table: from three quarters
// full on, values and texts are copied without a look.
const char *NomPartage(XMLDocument *doc, const char *nom, Boolean valeur = false)
{
    if (!sEtat.noms || (valeur && sEtat.nbNoms >= kNbNoms / 4 * 3))
        return CopieChaine(doc, nom);
    uint32_t h = 2166136261u;
    for (const char *p = nom; *p; p++)
        h = (h ^ (uint8_t)*p) * 16777619u;
    for (int essai = 0; essai < kEssaisPartage; essai++) {
        char **case_ = &sEtat.noms[(h + (uint32_t)essai) & (kNbNoms - 1)];
        if (!*case_) {
            *case_ = CopieChaine(doc, nom);
            sEtat.nbNoms++;
            return *case_;
        }
        if (strcmp(*case_, nom) == 0)
            return *case_;
    }
    return CopieChaine(doc, nom);
}

// Appends to the element list, which the parse sized from the input; the
// list lives in the arena (a larger one leaves the old one there).
Boolean AjouteElement(XMLDocument *doc, XMLNode *e)
{
    if (doc->nbElements >= sEtat.capaciteElements) {
        const int64_t capacite = sEtat.capaciteElements < 512 ? 512 : sEtat.capaciteElements * 3 / 2;
        XMLNode **liste = capacite * 8 <= INT32_MAX ? (XMLNode **)Alloue(doc, (size_t)capacite * 8) : nullptr;
        if (!liste) {
            printf("GrowPtr error :curGSize=%d newGSize=%d\n", (int)(sEtat.capaciteElements * 8),
                   (int)((doc->nbElements + 1) * 8));
            return false;
        }
        if (doc->elements)
            memcpy(liste, doc->elements, (size_t)doc->nbElements * 8);
        doc->elements = liste;
        sEtat.capaciteElements = capacite;
    }
    doc->elements[doc->nbElements++] = e;
    return true;
}

XMLDocument *DocumentDe(void *donnees) { return (XMLDocument *)donnees; }

XMLNode *Sommet() { return sEtat.nbPile > 0 ? sEtat.pile[sEtat.nbPile - 1] : nullptr; }

void XMLCALL Debut(void *donnees, const XML_Char *nom, const XML_Char **attributs)
{
    XMLDocument *doc = DocumentDe(donnees);
    XMLNode *parent = Sommet();
    if (!parent || sEtat.tropProfond)
        return;
    if (sEtat.nbPile > kXMLProfondeurMax || doc->nbElements >= kXMLElementsMax) {
        sEtat.tropDElements = doc->nbElements >= kXMLElementsMax;
        sEtat.tropProfond = true;
        XML_StopParser(sEtat.analyseurCourant, XML_FALSE);
        return;
    }
    XMLNode *e = (XMLNode *)AlloueZero(doc, sizeof(XMLNode));
    if (!e)
        return;
    e->ordinal = doc->nbElements;
    if (!AjouteElement(doc, e))
        return;
    e->name = (char *)NomPartage(doc, nom);
    int32_t n = 0;
    while (attributs[2 * n])
        n++;
    if (n > 0) {
        e->attributes = (char **)AlloueZero(doc, (size_t)n * 2 * 8);
        if (e->attributes) {
            e->nbAttributes = n;
            for (int32_t i = 0; i < n; i++) {
                e->attributes[2 * i] = (char *)NomPartage(doc, attributs[2 * i]);
                const char *valeur = attributs[2 * i + 1];
                e->attributes[2 * i + 1] = strnlen(valeur, kCourt + 1) <= kCourt ? (char *)NomPartage(doc, valeur, true)
                                                                                  : CopieChaine(doc, valeur);
            }
        }
    }
    e->parent = parent;
    AjoutePointeur((void ***)&parent->children, &parent->nbChildren, e);
    if (sEtat.sauteBlancs && parent->text && EstBlanc(parent->text, parent->textLength)) {
        RendBloc(parent->text, (int64_t)parent->textLength + 1);
        parent->text = nullptr;
        parent->textLength = 0;
    }
    AjoutePointeur((void ***)&sEtat.pile, &sEtat.nbPile, e);
}

void XMLCALL Texte(void *, const XML_Char *s, int len)
{
    XMLNode *e = Sommet();
    if (!e || len <= 0 || sEtat.tropProfond)
        return;
    if (sEtat.sauteBlancs && e->nbChildren > 0 && EstBlanc(s, len))
        return;
    const int64_t utilises = e->text ? (int64_t)e->textLength + 1 : 0;
    if (!AgranditBloc((void **)&e->text, utilises, (int64_t)e->textLength + len + 1))
        return;
    memcpy(e->text + e->textLength, s, (size_t)len);
    e->textLength += len;
    e->text[e->textLength] = 0;
}

// The final text of an element: HTML references left in it become
// characters, then LF, CR LF and LF CR runs are written as CR.
void FinitTexte(XMLDocument *doc, XMLNode *e)
{
    if (!e->text)
        return;
    const char *source = e->text;
    int32_t n = e->textLength;
    char *converti = nullptr;
    Boolean simple = true;
    for (int32_t i = 0; i < n && simple; i++) {
        const uint8_t c = (uint8_t)source[i];
        simple = c < 0x7F && c != '&' && c != '<';
    }
    if (!simple) {
        SetHTMLDefault8BitEncoding(kTeloCharsetUTF8);
        int32_t longueur = 0;
        converti = (char *)ChangeTextEncoding(source, 0, n, kTeloCharsetHTML | kTeloLineEndKeep,
                                              kTeloCharsetUTF8 | kTeloLineEndKeep, &longueur);
        if (converti) {
            source = converti;
            n = longueur;
        }
    }
    // A short text is written aside, then shared.
    char court[kCourt + 1];
    char *final = n <= 0 ? nullptr : (size_t)n <= kCourt ? court : (char *)Alloue(doc, (size_t)n + 1);
    int32_t w = 0;
    if (final) {
        char precedent = 0;
        for (int32_t i = 0; i < n; i++) {
            const char c = source[i];
            if (c == '\n') {
                if (precedent != '\r')
                    final[w++] = '\r';
            } else if (c == '\r') {
                if (precedent != '\n')
                    final[w++] = '\r';
            } else {
                final[w++] = c;
            }
            precedent = c;
        }
        final[w] = 0;
        if (final == court)
            final = (char *)NomPartage(doc, court, true);
    }
    if (converti)
        DisposeEncodedStr(converti);
    RendBloc(e->text, (int64_t)e->textLength + 1);
    e->text = final && w > 0 ? final : nullptr;
    e->textLength = e->text ? w : 0;
}

void FermeElement(XMLDocument *doc, XMLNode *e)
{
    FinitTexte(doc, e);
    e->children = AjusteEnfants(doc, e->children, e->nbChildren);
    if (!e->children)
        e->nbChildren = 0;
}

void XMLCALL Fin(void *donnees, const XML_Char *nom)
{
    // The bottom of the stack is the document record, never closed here.
    if (sEtat.nbPile <= 1 || sEtat.tropProfond)
        return;
    XMLNode *e = sEtat.pile[--sEtat.nbPile];
    if (e->name && strcmp(e->name, nom) != 0) {
        // Names are shared: the marked one is a copy of its own.
        char *copie = CopieChaine(DocumentDe(donnees), e->name);
        if (copie) {
            copie[0] = '*';
            e->name = copie;
        }
    }
    FermeElement(DocumentDe(donnees), e);
}

void AnalyseFragment(void *donnees, const XML_Char *texte)
{
    const size_t n = strlen(texte);
    const size_t total = sizeof kPrologueFragment - 1 + n;
    if (total > (size_t)kXMLTailleMax)
        return;
    char *fragment = (char *)NewPtrMem((Size)total, kTagFragment);
    if (!fragment)
        return;
    memcpy(fragment, kPrologueFragment, sizeof kPrologueFragment - 1);
    memcpy(fragment + sizeof kPrologueFragment - 1, texte, n);
    XML_Parser exterieur = sEtat.analyseurCourant;
    XML_Parser p = XML_ParserCreate(nullptr);
    if (p) {
        XML_SetUserData(p, donnees);
        XML_SetElementHandler(p, Debut, Fin);
        XML_SetCharacterDataHandler(p, Texte);
        sEtat.analyseurCourant = p;
        if (XML_Parse(p, fragment, (int)total, XML_TRUE) == XML_STATUS_ERROR && !sEtat.tropProfond)
            RapportIncoherence("%s at line %d in private tag", XML_ErrorString(XML_GetErrorCode(p)),
                     (int)XML_GetCurrentLineNumber(p));
        sEtat.analyseurCourant = exterieur;
        XML_ParserFree(p);
    }
    DisposePtrMem((Ptr)fragment);
    if (sEtat.tropProfond)
        XML_StopParser(exterieur, XML_FALSE);
}

void XMLCALL Instruction(void *donnees, const XML_Char *cible, const XML_Char *texte)
{
    if (strcmp(cible, kCibleInstruction) == 0 && !sEtat.tropProfond)
        AnalyseFragment(donnees, texte);
}

// Growable blocks of elements still open when a parse stops.
void LibereOuverts()
{
    for (int32_t i = 0; i < sEtat.nbPile; i++) {
        XMLNode *e = sEtat.pile[i];
        RendBloc(e->text, e->text ? (int64_t)e->textLength + 1 : 0);
        e->text = nullptr;
        RendBloc(e->children, (int64_t)e->nbChildren * 8);
        e->children = nullptr;
        e->nbChildren = 0;
    }
}

void EcritErreur(char *texte, const char *format, ...) __attribute__((format(printf, 2, 3)));
void EcritErreur(char *texte, const char *format, ...)
{
    if (!texte)
        return;
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, kXMLTailleTexteErreur, format, ap);
    va_end(ap);
}

// --- Paths ---------------------------------------------------------------

int32_t FinEtape(const char *chemin, int32_t debut, int32_t longueur)
{
    int32_t e = debut;
    while (e < longueur && chemin[e] != '/')
        e++;
    return e;
}

// The text qualifier's test, before any "!".
Boolean TexteCorrespond(const char *texte, const char *motif, int32_t n)
{
    const size_t lt = strlen(texte);
    const Boolean finEtoile = n > 0 && motif[n - 1] == '*';
    const Boolean debutEtoile = n > 1 && motif[0] == '*';
    if (debutEtoile && finEtoile) {
        const int32_t m = n - 2;
        if (m == 0)
            return true;
        for (size_t i = 0; i + (size_t)m <= lt; i++)
            if (memcmp(texte + i, motif + 1, (size_t)m) == 0)
                return true;
        return false;
    }
    if (finEtoile)
        return lt >= (size_t)(n - 1) && memcmp(texte, motif, (size_t)(n - 1)) == 0;
    if (debutEtoile)
        return lt >= (size_t)(n - 1) && memcmp(texte + lt - (n - 1), motif + 1, (size_t)(n - 1)) == 0;
    return lt == (size_t)n && memcmp(texte, motif, (size_t)n) == 0;
}

Boolean PaireCorrespond(char **paires, int32_t nb, const char *nom, int32_t ln, const char *valeur, int32_t lv)
{
    for (int32_t i = 0; i < nb; i++) {
        const char *a = paires[2 * i];
        const char *v = paires[2 * i + 1];
        if (!a || strlen(a) != (size_t)ln || memcmp(a, nom, (size_t)ln) != 0)
            continue;
        if (!valeur)
            return true;
        if (v && strlen(v) == (size_t)lv && memcmp(v, valeur, (size_t)lv) == 0)
            return true;
    }
    return false;
}

Boolean EtapeCorrespond(const XMLNode *e, const char *chemin, int32_t debut, int32_t fin)
{
    if (!e->name)
        return false;
    int32_t p = debut;
    Boolean negation = false;
    if (p < fin && chemin[p] == '!') {
        negation = true;
        p++;
    }
    const int32_t debutNom = p;
    while (p < fin && chemin[p] != '<' && chemin[p] != '[')
        p++;
    const int32_t ln = p - debutNom;
    if (ln == 0)
        return false;
    const Boolean memeNom = strlen(e->name) == (size_t)ln && memcmp(e->name, chemin + debutNom, (size_t)ln) == 0;
    if (memeNom == negation)
        return false;
    while (p < fin) {
        if (chemin[p] == '<') {
            int32_t q = p + 1;
            Boolean non = false;
            if (q < fin && chemin[q] == '!') {
                non = true;
                q++;
            }
            const int32_t debutAttr = q;
            while (q < fin && chemin[q] != '=' && chemin[q] != '>')
                q++;
            const int32_t la = q - debutAttr;
            const char *valeur = nullptr;
            int32_t lv = 0;
            if (q < fin && chemin[q] == '=') {
                valeur = chemin + q + 1;
                q++;
                while (q < fin && chemin[q] != '>')
                    q++;
                lv = (int32_t)(chemin + q - valeur);
            }
            const Boolean a = PaireCorrespond(e->attributes, e->nbAttributes, chemin + debutAttr, la, valeur, lv) ||
                              PaireCorrespond(e->addedAttributes, NbAttributsAjoutes(e), chemin + debutAttr, la,
                                              valeur, lv);
            if (a == non)
                return false;
            p = q < fin ? q + 1 : q;
        } else if (chemin[p] == '[') {
            int32_t q = p + 1;
            Boolean non = false;
            if (q < fin && chemin[q] == '!') {
                non = true;
                q++;
            }
            const int32_t debutMotif = q;
            while (q < fin && chemin[q] != ']')
                q++;
            const Boolean t = e->text && TexteCorrespond(e->text, chemin + debutMotif, q - debutMotif);
            if (t == non)
                return false;
            p = q < fin ? q + 1 : q;
        } else {
            p++;
        }
    }
    return true;
}

Boolean DescendantsCorrespondent(const XMLNode *e, const char *chemin, int32_t debut, int32_t longueur);

// The steps after the one that ends at `fin` against the element's
// children: after a "!" every child must match them, else one is enough.
Boolean EnfantsCorrespondent(const XMLNode *e, const char *chemin, int32_t fin, int32_t longueur)
{
    if (fin >= longueur)
        return true;
    const int32_t suite = fin + 1;
    if (suite < longueur && chemin[suite] == '!') {
        for (int32_t i = 0; i < e->nbChildren; i++)
            if (!DescendantsCorrespondent(e->children[i], chemin, suite, longueur))
                return false;
        return true;
    }
    for (int32_t i = 0; i < e->nbChildren; i++)
        if (DescendantsCorrespondent(e->children[i], chemin, suite, longueur))
            return true;
    return false;
}

// The element against the steps from `debut` on: the first is its own,
// the next ones apply to its descendants.
Boolean DescendantsCorrespondent(const XMLNode *e, const char *chemin, int32_t debut, int32_t longueur)
{
    const int32_t fin = FinEtape(chemin, debut, longueur);
    if (!EtapeCorrespond(e, chemin, debut, fin))
        return false;
    return EnfantsCorrespondent(e, chemin, fin, longueur);
}

Boolean Correspond(const XMLNode *e, const char *chemin, int32_t debut, int32_t longueur)
{
    if (!e || !chemin || debut < 0 || debut > longueur)
        return false;
    const int32_t fin = FinEtape(chemin, debut, longueur);
    if (!EtapeCorrespond(e, chemin, debut, fin))
        return false;
    if (debut > 0) {
        // Ancestor steps: what precedes the "@", read from the right.
        int32_t droite = debut - 1; // the "@"
        if (droite > 0 && chemin[droite - 1] == '/')
            droite--;
        int32_t gauche = 0;
        if (gauche < droite && chemin[0] == '/')
            gauche = 1;
        const XMLNode *a = e->parent;
        while (droite > gauche) {
            int32_t d = droite;
            while (d > gauche && chemin[d - 1] != '/')
                d--;
            if (!a || !a->name || !EtapeCorrespond(a, chemin, d, droite))
                return false;
            a = a->parent;
            droite = d > gauche ? d - 1 : gauche;
        }
    }
    return EnfantsCorrespondent(e, chemin, fin, longueur);
}

void BornesChemin(const char *chemin, int32_t *debut, int32_t *longueur)
{
    const size_t n = strlen(chemin);
    *longueur = n > INT32_MAX ? INT32_MAX : (int32_t)n;
    const char *arobase = strchr(chemin, '@');
    *debut = arobase ? (int32_t)(arobase - chemin) + 1 : 0;
}

// A growable result list turned into the caller's exact array.
struct Resultats {
    XMLNode **tableau = nullptr;
    int32_t n = 0;
};

XMLNode **Termine(Resultats &r, uint32_t *count)
{
    XMLNode **exact = (XMLNode **)AjustePointeurs((void **)r.tableau, r.n, kTagListe);
    if (count)
        *count = exact ? (uint32_t)r.n : 0;
    return exact;
}

void Topmost(XMLNode *racine, const char *chemin, int32_t debut, int32_t longueur, Resultats &r)
{
    // An explicit stack: documents may nest deeper than the call stack.
    XMLNode **pile = nullptr;
    int32_t nb = 0;
    if (!AjoutePointeur((void ***)&pile, &nb, racine))
        return;
    while (nb > 0) {
        XMLNode *e = pile[--nb];
        if (e->name && Correspond(e, chemin, debut, longueur)) {
            AjoutePointeur((void ***)&r.tableau, &r.n, e);
            continue;
        }
        for (int32_t i = e->nbChildren - 1; i >= 0; i--)
            if (e->children[i] && !AjoutePointeur((void ***)&pile, &nb, e->children[i]))
                break;
    }
    if (pile)
        DisposePtrMem((Ptr)pile);
}

char *ChercheAttribut(char **paires, int32_t nb, const char *nom, char ***valeur)
{
    for (int32_t i = 0; i < nb; i++)
        if (paires[2 * i] && strcmp(paires[2 * i], nom) == 0) {
            *valeur = &paires[2 * i + 1];
            return paires[2 * i + 1];
        }
    return nullptr;
}

} // namespace

// --- Parsing -----------------------------------------------------------------

XMLDocument *XMLParseTree(Handle data, FILE *file, char *errorText, int32_t skipBlankText)
{
    if (errorText)
        errorText[0] = 0;
    if (!data && !file)
        return nullptr;
    const char *octets = nullptr;
    Ptr tampon = nullptr;
    int64_t taille = 0;
    if (data) {
        taille = GetTailleHandle(data);
        octets = *data;
    } else {
        if (fseek(file, 0, SEEK_END) != 0 || (taille = ftell(file)) < 0) {
            EcritErreur(errorText, "unreadable file at line 0");
            return nullptr;
        }
    }
    if (taille > kXMLTailleMax) {
        EcritErreur(errorText, "document larger than %d bytes at line 0", (int)kXMLTailleMax);
        return nullptr;
    }
    if (!data) {
        tampon = NewPtrMem((Size)(taille > 0 ? taille : 1), kTagFichier);
        if (!tampon)
            return nullptr;
        rewind(file);
        if (fread(tampon, 1, (size_t)taille, file) != (size_t)taille) {
            DisposePtrMem(tampon);
            EcritErreur(errorText, "unreadable file at line 0");
            return nullptr;
        }
        octets = tampon;
    }
    XMLDocument *doc = (XMLDocument *)NewPtrMemClear((Size)sizeof(XMLDocument), kTagDocument);
    XML_Parser p = doc ? XML_ParserCreate(nullptr) : nullptr;
    if (!p) {
        if (doc)
            DisposePtrMem((Ptr)doc);
        if (tampon)
            DisposePtrMem(tampon);
        return nullptr;
    }
    sEtat = EtatAnalyse();
    sEnAnalyse = true;
    sGrandDocument = taille >= kSeuilGrandDocument;
    // Every element of the document starts with a "<" that no "/", "!" or
    // "?" follows (a private instruction's own elements included): the
    // list takes that room at once. Elements an entity brings in grow it.
    int64_t chevrons = 0;
    const char *finOctets = octets + taille;
    for (const char *c = octets; c && (c = (const char *)memchr(c, '<', (size_t)(finOctets - c))); c++)
        if (c + 1 == finOctets || (c[1] != '/' && c[1] != '!' && c[1] != '?'))
            chevrons++;
    if (chevrons > 0) {
        const int64_t capacite = chevrons < 512 ? (int64_t)512 : chevrons > (int64_t)kXMLElementsMax ? (int64_t)kXMLElementsMax : chevrons;
        doc->elements = (XMLNode **)Alloue(doc, (size_t)capacite * 8);
        sEtat.capaciteElements = doc->elements ? capacite : 0;
    }
    sEtat.noms = (char **)NewPtrMemClear((Size)kNbNoms * 8, kTagCroissance);
    sEtat.sauteBlancs = skipBlankText ? 1 : 0;
    sEtat.analyseurCourant = p;
    AjoutePointeur((void ***)&sEtat.pile, &sEtat.nbPile, doc);
    XML_SetUserData(p, doc);
    XML_SetElementHandler(p, Debut, Fin);
    XML_SetCharacterDataHandler(p, Texte);
    XML_SetProcessingInstructionHandler(p, Instruction);
    const Boolean ok = XML_Parse(p, octets, (int)taille, XML_TRUE) != XML_STATUS_ERROR && !sEtat.tropProfond;
    if (!ok) {
        if (sEtat.tropDElements)
            EcritErreur(errorText, "more than %d elements at line %ld", (int)kXMLElementsMax,
                        (long)XML_GetCurrentLineNumber(p));
        else if (sEtat.tropProfond)
            EcritErreur(errorText, "elements nested deeper than %d levels at line %ld", (int)kXMLProfondeurMax,
                        (long)XML_GetCurrentLineNumber(p));
        else
            EcritErreur(errorText, "%s at line %ld", XML_ErrorString(XML_GetErrorCode(p)),
                        (long)XML_GetCurrentLineNumber(p));
    } else {
        // Elements a broken fragment left open end with the document.
        while (sEtat.nbPile > 1)
            FermeElement(doc, sEtat.pile[--sEtat.nbPile]);
        sEtat.nbPile = 0;
        doc->children = AjusteEnfants(doc, doc->children, doc->nbChildren);
        if (!doc->children)
            doc->nbChildren = 0;
    }
    LibereOuverts();
    XML_ParserFree(p);
    if (sEtat.pile)
        DisposePtrMem((Ptr)sEtat.pile);
    if (sEtat.noms)
        DisposePtrMem((Ptr)sEtat.noms);
    sEtat = EtatAnalyse();
    sEnAnalyse = false;
    sGrandDocument = false;
    VideReserve();
    if (tampon)
        DisposePtrMem(tampon);
    if (!ok) {
        XMLFreeTree(doc);
        return nullptr;
    }
    if (doc->nbElements == 0)
        doc->elements = nullptr;
    return doc;
}

void XMLFreeTree(XMLDocument *doc)
{
    if (!doc)
        return;
    LibereArene(doc);
    DisposePtrMem((Ptr)doc);
}

// --- Queries ---------------------------------------------------------------

XMLNode *XMLGetNodeByIndex(XMLDocument *doc, int32_t index)
{
    if (!doc || index < 0 || index >= doc->nbElements)
        return nullptr;
    return doc->elements[index];
}

Boolean XMLNodeMatchesPath(XMLNode *node, const char *path, int32_t start, int32_t length)
{
    return Correspond(node, path, start, length);
}

XMLNode **XMLFindInDocument(XMLDocument *doc, const char *path, uint32_t *count)
{
    if (count)
        *count = 0;
    if (!doc || !path)
        return nullptr;
    int32_t debut, longueur;
    BornesChemin(path, &debut, &longueur);
    Resultats r;
    for (int32_t i = 0; i < doc->nbElements; i++)
        if (Correspond(doc->elements[i], path, debut, longueur))
            AjoutePointeur((void ***)&r.tableau, &r.n, doc->elements[i]);
    return Termine(r, count);
}

XMLNode **XMLFindNodes(XMLNode *node, const char *path, uint32_t *count)
{
    if (count)
        *count = 0;
    if (!node || !path)
        return nullptr;
    int32_t debut, longueur;
    BornesChemin(path, &debut, &longueur);
    Resultats r;
    Topmost(node, path, debut, longueur, r);
    return Termine(r, count);
}

XMLNode **XMLFindInNodes(XMLNode **nodes, uint32_t n, const char *path, uint32_t *count)
{
    if (count)
        *count = 0;
    if (!nodes || !path)
        return nullptr;
    int32_t debut, longueur;
    BornesChemin(path, &debut, &longueur);
    Resultats r;
    for (uint32_t i = 0; i < n; i++)
        if (nodes[i])
            Topmost(nodes[i], path, debut, longueur, r);
    return Termine(r, count);
}

XMLNode **XMLFilterNodes(XMLNode **nodes, uint32_t n, const char *path, uint32_t *count)
{
    if (count)
        *count = 0;
    if (!nodes || !path)
        return nullptr;
    int32_t debut, longueur;
    BornesChemin(path, &debut, &longueur);
    Resultats r;
    for (uint32_t i = 0; i < n; i++)
        if (nodes[i] && Correspond(nodes[i], path, debut, longueur))
            AjoutePointeur((void ***)&r.tableau, &r.n, nodes[i]);
    return Termine(r, count);
}

XMLNode **XMLFilterNodesByAttribute(XMLNode **nodes, uint32_t n, const char *name, const char *value,
                                    uint32_t *count)
{
    if (count)
        *count = 0;
    if (!nodes || !name || !value)
        return nullptr;
    Resultats r;
    for (uint32_t i = 0; i < n; i++) {
        XMLNode *e = nodes[i];
        if (!e)
            continue;
        char **adresse = nullptr;
        const char *v = ChercheAttribut(e->attributes, e->nbAttributes, name, &adresse);
        if (adresse && v && strcmp(v, value) == 0)
            AjoutePointeur((void ***)&r.tableau, &r.n, e);
    }
    return Termine(r, count);
}

XMLNode **XMLFilterNodesByAttributeInt(XMLNode **nodes, uint32_t n, const char *name, int32_t value,
                                       uint32_t *count)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)value);
    return XMLFilterNodesByAttribute(nodes, n, name, texte, count);
}

void XMLFreeNodeList(XMLNode **nodes)
{
    if (nodes)
        DisposePtrMem((Ptr)nodes);
}

XMLNode *XMLGetChild(XMLNode *node, const char *path, int32_t index)
{
    if (!node || !path || node->nbChildren == 0 || index < 0)
        return nullptr;
    int32_t debut, longueur;
    BornesChemin(path, &debut, &longueur);
    for (int32_t i = 0; i < node->nbChildren; i++)
        if (Correspond(node->children[i], path, debut, longueur) && index-- == 0)
            return node->children[i];
    return nullptr;
}

const char *XMLGetAttribute(XMLNode *node, const char *name)
{
    if (!node || !name)
        return nullptr;
    char **adresse = nullptr;
    const char *v = ChercheAttribut(node->attributes, node->nbAttributes, name, &adresse);
    if (adresse)
        return v;
    v = ChercheAttribut(node->addedAttributes, NbAttributsAjoutes(node), name, &adresse);
    return adresse ? v : nullptr;
}

int32_t XMLGetAttributeInt(XMLNode *node, const char *name)
{
    const char *v = XMLGetAttribute(node, name);
    int valeur;
    if (!v || !((v[0] >= '0' && v[0] <= '9') || v[0] == '+' || v[0] == '-') || sscanf(v, "%d", &valeur) != 1)
        return kXMLAbsentInt;
    return valeur;
}

float XMLGetAttributeFloat(XMLNode *node, const char *name)
{
    const char *v = XMLGetAttribute(node, name);
    float valeur;
    if (!v || sscanf(v, "%f", &valeur) != 1)
        return kXMLAbsentFloat;
    return valeur;
}

const char *XMLGetText(XMLNode *node) { return node ? node->text : nullptr; }

int32_t XMLGetTextInt(XMLNode *node)
{
    int valeur;
    if (!node || !node->text || sscanf(node->text, "%d", &valeur) != 1)
        return kXMLAbsentInt;
    return valeur;
}

float XMLGetTextFloat(XMLNode *node)
{
    float valeur;
    if (!node || !node->text || sscanf(node->text, "%f", &valeur) != 1)
        return kXMLAbsentFloat;
    return valeur;
}

const char *XMLSetAttribute(XMLNode *node, const char *name, const char *value)
{
    XMLDocument *doc = DocumentDeNoeud(node);
    if (!node || !node->name || !name || !value || !doc)
        return nullptr;
    // Replaced values stay in the arena until the tree is freed.
    char **adresse = nullptr;
    ChercheAttribut(node->attributes, node->nbAttributes, name, &adresse);
    if (!adresse)
        ChercheAttribut(node->addedAttributes, NbAttributsAjoutes(node), name, &adresse);
    if (adresse) {
        char *copie = CopieChaine(doc, value);
        if (copie)
            *adresse = copie;
        return copie;
    }
    char *nom = CopieChaine(doc, name);
    char *copie = CopieChaine(doc, value);
    const int32_t n = NbAttributsAjoutes(node);
    char **paires = (char **)Alloue(doc, (size_t)(n + 2) * 2 * 8);
    if (!nom || !copie || !paires)
        return nullptr;
    if (node->addedAttributes)
        memcpy(paires, node->addedAttributes, (size_t)n * 2 * 8);
    paires[2 * n] = nom;
    paires[2 * n + 1] = copie;
    paires[2 * n + 2] = nullptr;
    paires[2 * n + 3] = nullptr;
    node->addedAttributes = paires;
    return copie;
}

const char *XMLSetAttributeInt(XMLNode *node, const char *name, int32_t value)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)value);
    return XMLSetAttribute(node, name, texte);
}
