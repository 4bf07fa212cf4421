// The part list of a MusicXML document into staves, bar records and staff
// groups. See BreMusicXMLParties.h.
#include "BreMusicXMLParties.h"

#include "BreMusicXMLImages.h"
#include "BreMusicXMLInstruments.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreXMLArbre.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocumentModele.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "Collections.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "ParamVoix.h"
#include "CantolinPresets.h"
#include "Portees.h"
#include "BreRapports.h"
#include "TeloTypes.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TableEvth.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <vector>

namespace {

// What the pass made for one part: how many staff numbers, and how many
// voices on each.
struct FormePartie {
    int32_t nbPortees = 0;
    int32_t nbVoix[kMaxPorteesPartieMusicXML] = {};
    // The staff's place of each voice number used on a staff number (-1
    // unused): voices 1 and 5 of a piano's left hand make two staves, not
    // five.
    int8_t placeVoix[kMaxPorteesPartieMusicXML][kMaxVoixPartieMusicXML + 1];
    // Filling the bytes with 0xFF makes each int8_t read as -1, so a new form reports no voice in
    // use on its staves until LitForme assigns places.
    FormePartie() { memset(placeVoix, -1, sizeof placeVoix); }
};

// A group whose "start" has been met, with the number the document gave it. When the "stop"
// arrives, the entry stays in the list and numero becomes 0, which is how a closed group is told
// from an open one.
struct GroupeOuvert {
    int16_t groupe;
    int32_t numero;
};

// Indexed by the rank of the score-part in the part list. The clamping functions further down read
// it, so it has to stay in place after the staves are made, until LiberePartiesMusicXML.
std::vector<FormePartie> sFormes;
std::vector<GroupeOuvert> sGroupes;
// One flag for the whole import: a single part whose first staff-details says print-object="no"
// sets it, and LiberePartiesMusicXML clears it.
Boolean sPorteeCachee = false;

const FourCharCode kTagMesures = TELO_FOURCC('b', 'n', 'u', 'm');
// Type under which the import stores its own items in a staff's extra data; AjouteItemXML writes
// with it and ClePorteeXML reads with it.
const FourCharCode kTypeXML = TELO_FOURCC('X', 'M', 'L', ' ');

Boolean NomEgal(XMLNode *e, const char *nom) { return e && e->name && strcmp(e->name, nom) == 0; }

// Every child named `nom`, in order.
std::vector<XMLNode *> Enfants(XMLNode *e, const char *nom)
{
    // A null element gives an empty list, which lets callers chain Enfant and Enfants through
    // optional elements without testing each step. The list holds pointers into the tree and owns
    // none of the nodes.
    std::vector<XMLNode *> l;
    if (e)
        for (int32_t i = 0; i < e->nbChildren; i++)
            if (NomEgal(e->children[i], nom))
                l.push_back(e->children[i]);
    return l;
}

// The first child of that name, or null for a null element or when there is none.
XMLNode *Enfant(XMLNode *e, const char *nom)
{
    if (e)
        for (int32_t i = 0; i < e->nbChildren; i++)
            if (NomEgal(e->children[i], nom))
                return e->children[i];
    return nullptr;
}

const char *Texte(XMLNode *e) { return e ? XMLGetText(e) : nullptr; }

// Leaves *v untouched when it returns false. Callers rely on this: they load a default first, call
// without testing the result and then use the variable.
Boolean Entier(XMLNode *e, int32_t *v)
{
    if (!e || !XMLGetText(e))
        return false;
    const int32_t n = XMLGetTextInt(e);
    if (n == kXMLAbsentInt)
        return false;
    *v = n;
    return true;
}

// The part element whose "id" is exactly `id`.
XMLNode *ChercheParte(XMLDocument *arbre, const char *id)
{
    // Only the top-level elements are searched, and the first match wins. The comparison is
    // case-sensitive, so "p1" doesn't find "P1".
    for (int32_t i = 0; i < arbre->nbElements; i++) {
        XMLNode *e = arbre->elements[i];
        if (NomEgal(e, "part")) {
            const char *a = XMLGetAttribute(e, "id");
            if (a && strcmp(a, id) == 0)
                return e;
        }
    }
    return nullptr;
}

// The first element along measure/attributes/<a>/<b> of the part (b null:
// measure/attributes/<a>).
XMLNode *PremierAttribut(XMLNode *partie, const char *a, const char *b)
{
    // The search runs in document order over all the measures. With b given, an <a> that has no
    // <b> is passed over and the search goes on to the next one.
    for (XMLNode *m : Enfants(partie, "measure"))
        for (XMLNode *at : Enfants(m, "attributes"))
            for (XMLNode *x : Enfants(at, a)) {
                if (!b)
                    return x;
                if (XMLNode *y = Enfant(x, b))
                    return y;
            }
    return nullptr;
}

// Semitones above C for a step letter. Only capitals are recognised; anything else gives the
// caller's fallback.
int16_t DemiTonPas(char c, int16_t autre)
{
    switch (c) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return autre;
    }
}

// An ambitus end: 12 x (octave + 1) + the step; false without the element.
Boolean LitHauteurAmbitus(XMLNode *e, int16_t *hauteur)
{
    // C in octave 4 gives 12 x 5 + 0 = 60. A missing step counts as A and a missing octave as 3,
    // so an empty element gives 12 x 4 + 9 = 57.
    if (!e)
        return false;
    const char *pas = Texte(Enfant(e, "step"));
    int32_t octave = 3;
    Entier(Enfant(e, "octave"), &octave);
    // Bounding the octave keeps the result between 0 and 131; an octave outside the range is
    // replaced by 3, not moved to the nearest end.
    if (octave < -1 || octave > 9)
        octave = 3;
    *hauteur = (int16_t)(12 * (octave + 1) + DemiTonPas(pas ? pas[0] : 'A', 9));
    return true;
}

// The staff number (from 0) a note of a part goes to, -1 when out of the
// part's staves.
int32_t PorteeNote(XMLNode *note, int32_t nbPortees)
{
    // A note without a staff number belongs to staff 1. An unreadable or out-of-range number also
    // yields 0, so with nbPortees of at least 1 the result can index a per-staff table directly,
    // as LitForme does.
    int32_t s = 1;
    XMLNode *e = Enfant(note, "staff");
    if (e && !Entier(e, &s))
        return 0;
    if (s < 1 || s > nbPortees)
        return 0;
    return s - 1;
}

// Copies at most max characters and at most taille - 1, whichever is smaller, and ends the text
// with a zero. A null source gives an empty string. The buffer must hold at least one byte.
void CopieTronque(char *dest, size_t taille, const char *source, size_t max)
{
    size_t n = source ? strlen(source) : 0;
    if (n > max)
        n = max;
    if (n >= taille)
        n = taille - 1;
    // The source may be null when n is 0, so memcpy is not called then.
    if (n)
        memcpy(dest, source, n);
    dest[n] = 0;
}

// Tags a staff with one number of its origin, making the collection on first use. If the
// collection can't be made, the staff simply stays untagged, and ClePorteeXML then treats it as
// one the import did not make.
void AjouteItemXML(PorteeHdl p, FourCharCode id, int32_t valeur)
{
    if (!(*p)->donneesExtra)
        (*p)->donneesExtra = NewCollection();
    if ((*p)->donneesExtra)
        AddCollectionItem((*p)->donneesExtra, kTypeXML, (int32_t)id, sizeof valeur, &valeur);
}

// Looks the staff up by handle identity; -1 for a null argument or a staff that is not in the
// score.
int16_t IndexPortee(PartitionHdl partition, PorteeHdl p)
{
    if (!partition || !p)
        return -1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*partition)->portees[i] == p)
            return i;
    return -1;
}

// String tuning of a tablature staff. hauteurs is indexed by the document's line number minus 1
// and is filled by LitAccordage, so test present before reading it. nbCordes is the highest line
// number met.
struct Accordage {
    Boolean present = false;
    int16_t nbCordes = 0;
    int16_t hauteurs[kNbCordesTablature];
};

void LitAccordage(XMLNode *details, Accordage *a)
{
    for (int16_t k = 0; k < kNbCordesTablature; k++)
        a->hauteurs[k] = -1;
    // Set even if no staff-tuning follows; nbCordes then stays 0, which PrepareTablature treats
    // like no tuning at all.
    a->present = true;
    for (XMLNode *t : Enfants(details, "staff-tuning")) {
        const int32_t ligne = XMLGetAttributeInt(t, "line");
        // The line number becomes an array index just below, so anything outside 1 to
        // kNbCordesTablature is dropped.
        if (ligne < 1 || ligne > kNbCordesTablature)
            continue;
        const char *pas = Texte(Enfant(t, "tuning-step"));
        int32_t octave = 3, alteration = 0;
        Entier(Enfant(t, "tuning-octave"), &octave);
        Entier(Enfant(t, "tuning-alter"), &alteration);
        if (octave < -1 || octave > 9)
            octave = 3;
        if (alteration < -12 || alteration > 12)
            alteration = 0;
        // Step E, octave 2, no alteration gives 12 x 3 + 4 = 40. A missing step counts as C here,
        // whereas an ambitus end falls back to A.
        a->hauteurs[ligne - 1] = (int16_t)(12 * (octave + 1) + DemiTonPas(pas ? pas[0] : 0, 0) + alteration);
        if (ligne > a->nbCordes)
            a->nbCordes = (int16_t)ligne;
    }
}

// Does nothing for a staff that has no tablature and is not of the tablature kind. The preferred
// styles are applied first, and the document's tuning, when there is one, is written over them.
void PrepareTablature(PorteeHdl p, const Accordage &a)
{
    TablaturePorteeHdl t = GetTablaturePortee(p);
    if (!t && (*p)->type == kPorteeTablature)
        t = CreeTablaturePortee(p, 0);
    if (!t)
        return;
    (*t)->options = 0;
    AppliqueStylesPrefTablature(p);
    // Without a usable tuning the strings stay as the steps above left them.
    if (!a.present || a.nbCordes == 0)
        return;
    (*t)->famille = 1001;
    (*t)->valide = 0;
    (*t)->nbCordes = a.nbCordes;
    for (int16_t k = 0; k < kNbCordesTablature; k++) {
        CordeTablature &c = (*t)->cordes[k];
        if (k < a.nbCordes) {
            const int16_t h = a.hauteurs[a.nbCordes - 1 - k];
            c.hauteur = (uint16_t)h;
        } else {
            // Strings beyond the count are marked with -1, which reads as 65535 in this unsigned
            // field. A line inside the count that had no tuning arrives here with the same value.
            c.hauteur = (uint16_t)-1;
        }
        c.reglage = 21;
        c.decalage = 0;
    }
    AjusteHauteurMinimalePortee(p);
}

// Line positions run from -5 to 10; entry = position + 5.
void MontreLigne(PorteeHdl p, int16_t position)
{
    // Positions outside the table are ignored, which keeps the index between 0 and 15.
    if (position >= -5 && position <= 10)
        (*p)->lignes[position + 5] = 1;
}

// Rewrites the staff's line table from a count. A count of 0 shows no line and sets both line
// settings to 0; otherwise they hold the first and last position shown.
void PrepareLignes(PorteeHdl p, int32_t lignes)
{
    memset((*p)->lignes, 0, sizeof (*p)->lignes);
    // A single line goes to position 2, the middle of an ordinary five-line staff at positions 0
    // to 4, and not to the bottom as the loop below would put it.
    if (lignes == 1) {
        MontreLigne(p, 2);
        (*p)->reglagesLignes[0] = 2;
        (*p)->reglagesLignes[1] = 2;
        return;
    }
    // Callers bound the count to 11, so the positions stop at 10, the last one MontreLigne
    // accepts.
    for (int16_t k = 0; k < lignes; k++)
        MontreLigne(p, k);
    (*p)->reglagesLignes[0] = 0;
    (*p)->reglagesLignes[1] = (uint16_t)(lignes > 0 ? lignes - 1 : 0);
}

// All that is read of one part before its staves are made. scorePart is its entry in the part list
// and element the part holding its measures; these and the instruments point into the tree, which
// must outlive this record.
struct Partie {
    int32_t index;
    XMLNode *scorePart;
    XMLNode *element;
    int16_t transposition;
    std::vector<XMLNode *> instruments;
    TypePortee genre;
    char nom[kLongueurNomPartieMusicXML + 1];
    Boolean nomLong;     // the name had 200 characters or more
    Boolean afficheNom;
    char abrege[256];
    Boolean ambitus;
    // Meaningful only when ambitus is true.
    int16_t basse, haute;
    int32_t lignes;
    float taille;
    Accordage accordage;
    // Disposed by ExtraitPartiesMusicXML once the staves are made; CreePortees only reads it.
    Handle voix = nullptr;  // the unpacked voice parameters, null without
};

// The score-part's "virtualVoice": Base64 text of packedsize bytes packed
// by "packing" into unpackedsize bytes; null when absent or unreadable.
Handle LitVoixVirtuelle(XMLNode *scorePart)
{
    XMLNode *v = Enfant(scorePart, "virtualVoice");
    const char *texte = Texte(v);
    const int32_t paquet = XMLGetAttributeInt(v, "packedsize");
    const int32_t taille = XMLGetAttributeInt(v, "unpackedsize");
    const char *packing = XMLGetAttribute(v, "packing");
    // Both sizes come from the document and decide how much is decoded and allocated, so they must
    // be positive, and the unpacked one at most kTailleMaxImageMusicXML.
    if (!texte || !packing || paquet <= 0 || paquet == kXMLAbsentInt || taille <= 0 || taille == kXMLAbsentInt ||
        taille > kTailleMaxImageMusicXML)
        return nullptr;
    Ptr octets = DecodeBase64MusicXML(texte, (uint32_t)paquet);
    if (!octets)
        return nullptr;
    // The block is cleared and sized from the declared unpacked length, which is also passed to
    // the unpacker as the size of its output.
    Handle h = NewHandleMemClear((Size)taille, TELO_FOURCC('v', 'x', 'm', 'l'));
    if (h && !DepaqueteImageMusicXML(octets, paquet, *h, taille, packing)) {
        DisposeHandleMem(h);
        h = nullptr;
    }
    // The packed bytes are released whether or not the unpacking worked. The handle returned
    // belongs to the caller.
    DisposePtrMem(octets);
    return h;
}

void AppliqueVoixVirtuelle(PorteeHdl p, Handle voix)
{
    if (!voix)
        return;
    // A staff without voice settings gets a cleared block first, so that the release and the copy
    // below have a structure to work on.
    if (!(*p)->reglagesVoix) {
        (*p)->reglagesVoix = NewHandleMemClear((Size)sizeof(ParamVoix), TELO_FOURCC('v', 'f', 'd', 'f'));
        if (!(*p)->reglagesVoix)
            return;
    }
    ParamVoix lu;
    // The parameters are read into a local copy first, so a failed read leaves the staff's current
    // settings as they were.
    if (LitParamVoixHandle(voix, &lu)) {
        // The fragments the staff already holds must go before the structure is overwritten, or
        // their references would be lost. The assignment then hands lu's fragments to the staff,
        // which is why lu is released only on the failure branch.
        LibereFragmentsParamVoix((ParamVoix *)*(*p)->reglagesVoix);
        *(ParamVoix *)*(*p)->reglagesVoix = lu;
        (*p)->chantee = 1;
    } else
        LibereFragmentsParamVoix(&lu);
}

// Step 8: the part's measures into the bar records.
Boolean LitMesures(Partie *pp, Handle mesures)
{
    // Position of the bar within this part. The records are shared by all the parts: the first
    // part fills them, and later parts add only what is not there yet.
    int32_t m = 0;
    for (XMLNode *mesure : Enfants(pp->element, "measure")) {
        const char *impl = XMLGetAttribute(mesure, "implicit");
        const uint8_t implicite = impl && strcasecmp(impl, "yes") == 0;
        const char *numeroBrut = XMLGetAttribute(mesure, "number");
        char numero[20] = {}; // saved whole with the score: nothing past the number
        // A missing number gives an empty text. numeroBrut is kept so that such a bar can be told
        // apart below: it gets a record only when the list is too short.
        CopieTronque(numero, sizeof numero, numeroBrut, 19);
        int32_t silences = 0;
        for (XMLNode *at : Enfants(mesure, "attributes")) {
            XMLNode *style = Enfant(at, "measure-style");
            int32_t v;
            if (Entier(Enfant(style, "multiple-rest"), &v)) {
                // The first multiple rest found in the bar's attributes gives its length, and the
                // search stops there.
                silences = v;
                SetSeuilPausesMultiplesMusicXML(v);
                break;
            }
        }
        // Recomputed for each bar, because the append below makes the handle grow.
        const int32_t nb = (int32_t)(GetTailleHandle(mesures) / (Size)sizeof(MesureMusicXML));
        Boolean ajoute = false;
        // Beyond the records already held, the bar is added without comparison.
        if (m >= nb) {
            ajoute = true;
        } else if (numeroBrut) {
            const MesureMusicXML &r = ((MesureMusicXML *)*mesures)[m];
            const Boolean meme = strncmp(r.numero, numero, sizeof r.numero) == 0 && r.implicite == implicite;
            // A bar that differs from the record at its position is added only if its number isn't
            // found elsewhere. Suppose the first part has bars 1, 2, 3 and the second 1, X1, 2: X1
            // is appended with indexMesure 1, while 2 is found and adds nothing.
            ajoute = !meme && GetIndexMesureMusicXML(mesures, -1, numero) < 0;
        }
        if (ajoute) {
            MesureMusicXML r;
            memset(&r, 0, sizeof r);
            // Copies as many bytes as the record's field holds, so the local numero must be at
            // least that large; keep the two sizes in step.
            memcpy(r.numero, numero, sizeof r.numero);
            r.implicite = implicite;
            r.indexMesure = m;
            // Clamped to what the 16-bit field can hold: -3 becomes 0 and 70000 becomes 65535.
            r.silencesMultiples = (uint16_t)(silences < 0 ? 0 : silences > 65535 ? 65535 : silences);
            if (!TeloAppendPtrToHandle(&r, mesures, sizeof r))
                return false;
        }
        m++;
    }
    return true;
}

// Steps 9 and 12a: the staff numbers and the voices on each, bounded.
FormePartie LitForme(XMLNode *partie)
{
    // Two passes are needed. The number of staves is the largest one named by any staves element
    // or note, and PorteeNote needs that final number before the voices can be sorted by staff.
    FormePartie f;
    f.nbPortees = 1;
    for (XMLNode *mesure : Enfants(partie, "measure")) {
        for (XMLNode *at : Enfants(mesure, "attributes")) {
            int32_t v;
            // A number above kMaxPorteesPartieMusicXML is ignored, not reduced to the maximum, so
            // the largest acceptable value seen so far stands.
            if (Entier(Enfant(at, "staves"), &v) && v > f.nbPortees && v <= kMaxPorteesPartieMusicXML)
                f.nbPortees = v;
        }
        for (XMLNode *note : Enfants(mesure, "note")) {
            int32_t v;
            if (Entier(Enfant(note, "staff"), &v) && v > f.nbPortees && v <= kMaxPorteesPartieMusicXML)
                f.nbPortees = v;
        }
    }
    // Voice numbers start at 1, so column 0 stays unused.
    bool utilisee[kMaxPorteesPartieMusicXML][kMaxVoixPartieMusicXML + 1] = {};
    for (XMLNode *mesure : Enfants(partie, "measure"))
        for (XMLNode *note : Enfants(mesure, "note")) {
            int32_t v;
            // A note without a usable voice number counts as voice 1, so it still claims a place
            // on its staff.
            if (!Entier(Enfant(note, "voice"), &v) || v < 1 || v > kMaxVoixPartieMusicXML)
                v = 1;
            utilisee[PorteeNote(note, f.nbPortees)][v] = true;
        }
    for (int32_t s = 0; s < kMaxPorteesPartieMusicXML; s++) {
        int32_t n = 0;
        // Places are handed out in order of voice number, not of appearance: voices 5 and 2 on a
        // staff give place 0 to voice 2 and place 1 to voice 5. The last possible place,
        // kMaxVoixPartieMusicXML - 1, must fit in an int8_t.
        for (int32_t v = 1; v <= kMaxVoixPartieMusicXML; v++)
            if (utilisee[s][v])
                f.placeVoix[s][v] = (int8_t)n++;
        // A staff with no notes still counts one voice, so that CreePortees makes a staff for it.
        // Its places all stay at -1.
        f.nbVoix[s] = n > 0 ? n : 1;
    }
    return f;
}

// Reads the part's description into *pp without making any staff. Its one effect outside *pp is
// the hidden-staff flag.
void LitPartie(Partie *pp)
{
    XMLNode *sp = pp->scorePart;
    int32_t v;
    pp->transposition = 0;
    // The first chromatic transposition found anywhere in the part is used; a value outside -127
    // to 127 leaves 0.
    if (XMLNode *c = PremierAttribut(pp->element, "transpose", "chromatic"))
        if (Entier(c, &v) && v >= -127 && v <= 127)
            pp->transposition = (int16_t)v;
    pp->instruments = Enfants(sp, "score-instrument");
    // The first clef with a sign decides the kind for the whole part. When the part has several
    // staves, LitPorteePartie refines this for each of them.
    pp->genre = kPorteeStandard;
    if (const char *signe = Texte(PremierAttribut(pp->element, "clef", "sign"))) {
        if (strcasecmp(signe, "TAB") == 0)
            pp->genre = kPorteeTablature;
        else if (strcasecmp(signe, "Percussion") == 0)
            pp->genre = kPorteeRythme;
    }
    XMLNode *nom = Enfant(sp, "part-name");
    const char *texteNom = Texte(nom);
    CopieTronque(pp->nom, sizeof pp->nom, texteNom, kLongueurNomPartieMusicXML);
    // True when the name was cut by the copy above. NommePortee then adds no voice number to it.
    pp->nomLong = texteNom && strlen(texteNom) > kLongueurNomPartieMusicXML;
    const char *imprime = XMLGetAttribute(nom, "print-object");
    // The name is shown unless the attribute is exactly "no"; a missing attribute shows it.
    pp->afficheNom = !(imprime && strcmp(imprime, "no") == 0);
    const char *abrege = Texte(Enfant(sp, "part-abbreviation"));
    // A missing abbreviation becomes a single space. NommePortee sees it as blank and puts no
    // voice number after it.
    CopieTronque(pp->abrege, sizeof pp->abrege, abrege ? abrege : " ", 255);
    pp->ambitus = false;
    if (XMLNode *amb = Enfant(sp, "ambitus")) {
        // Both ends are needed: with one missing, the range is left off altogether.
        pp->ambitus = LitHauteurAmbitus(Enfant(amb, "lowpitch"), &pp->basse) &&
                      LitHauteurAmbitus(Enfant(amb, "highpitch"), &pp->haute);
    }
    pp->lignes = 5;
    pp->taille = 100.0f;
    pp->accordage = Accordage();
    // Only the first measure is searched for the staff's appearance; a staff-details in a later
    // measure has no effect here.
    XMLNode *premiere = Enfant(pp->element, "measure");
    XMLNode *details = nullptr;
    // Takes the first staff-details whatever staff it is numbered for. For parts with several
    // staves, LitPorteePartie sorts them by number.
    for (XMLNode *at : Enfants(premiere, "attributes"))
        if ((details = Enfant(at, "staff-details")) != nullptr)
            break;
    if (details) {
        const char *p = XMLGetAttribute(details, "print-object");
        if (p && strcmp(p, "no") == 0)
            sPorteeCachee = true;
        // Bounded to 0 to 11 lines, as many as the positions 0 to 10 drawn by PrepareLignes.
        if (Entier(Enfant(details, "staff-lines"), &v))
            pp->lignes = v < 0 ? 0 : v > 11 ? 11 : v;
        const float t = XMLGetTextFloat(Enfant(details, "staff-size"));
        // The text is tested as well as the number, so that an absent element keeps the default of
        // 100.
        if (Texte(Enfant(details, "staff-size")) && t > 0.0f && t < 10000.0f)
            pp->taille = t;
        // The kind must be settled before this point, because only a tablature reads its string
        // tuning.
        if (pp->genre == kPorteeTablature)
            LitAccordage(details, &pp->accordage);
    }
}

// The "number" attribute of a clef or staff-details: the staff it is for
// (from 1), 0 when absent.
int32_t NumeroPorteeAttribut(XMLNode *x)
{
    // 0 stands for "no number", and the two callers' uses differ: a clef without a number is for
    // staff 1, a staff-details without one is for any staff.
    const char *n = XMLGetAttribute(x, "number");
    return n ? XMLGetAttributeInt(x, "number") : 0;
}

// The kind, line count, size (percent) and tuning of staff s (from 0) of a
// part with several staves: its own first clef (a clef without a number is
// for staff 1) and the staff-details of the first measure for it (or for
// every staff); what the part says otherwise. A grand staff may size its
// staves apart (a smaller staff for an ossia or a cue line).
void LitPorteePartie(const Partie &pp, int32_t s, TypePortee *genre, int32_t *lignes, float *taille,
                     Accordage *accordage)
{
    // The caller loads *genre, *lignes, *taille and *accordage with the part's own values; they
    // are replaced here only where the staff has something of its own to say, or where the
    // defaults at the end apply.
    Boolean trouve = false;
    for (XMLNode *m : Enfants(pp.element, "measure")) {
        for (XMLNode *at : Enfants(m, "attributes"))
            for (XMLNode *cle : Enfants(at, "clef")) {
                const int32_t n = NumeroPorteeAttribut(cle);
                if ((n ? n : 1) != s + 1)
                    continue;
                const char *signe = Texte(Enfant(cle, "sign"));
                *genre = signe && strcasecmp(signe, "TAB") == 0           ? kPorteeTablature
                         : signe && strcasecmp(signe, "Percussion") == 0 ? kPorteeRythme
                                                                          : kPorteeStandard;
                trouve = true;
                break;
            }
        // The search ends with the first measure that has a clef for this staff. A staff without
        // any clef of its own keeps the kind passed in.
        if (trouve)
            break;
    }
    XMLNode *premiere = Enfant(pp.element, "measure");
    for (XMLNode *at : Enfants(premiere, "attributes"))
        for (XMLNode *details : Enfants(at, "staff-details")) {
            const int32_t n = NumeroPorteeAttribut(details);
            // The first staff-details that has no number or carries this staff's number is used,
            // and the function returns from there.
            if (n != 0 && n != s + 1)
                continue;
            int32_t v;
            if (Entier(Enfant(details, "staff-lines"), &v))
                *lignes = v < 0 ? 0 : v > 11 ? 11 : v;
            const float t = XMLGetTextFloat(Enfant(details, "staff-size"));
            *taille = Texte(Enfant(details, "staff-size")) && t > 0.0f && t < 10000.0f ? t : 100.0f;
            *accordage = Accordage();
            // Uses the kind found by the clef search above, so the two steps can't be swapped.
            if (*genre == kPorteeTablature)
                LitAccordage(details, accordage);
            // When no staff-details matches, the code after the loop sets five lines, 100 percent
            // and no tuning. The values passed in can't serve, since LitPartie may have taken them
            // from another staff's details.
            return;
        }
    *lignes = 5;
    *taille = 100.0f;
    *accordage = Accordage();
}

// voix counts from 0 and the first voice keeps the plain name: "Piano" gives "Piano", then
// "Piano-2" for voix 1. The abbreviation follows the same rule. modeNom becomes 2 for a name to be
// shown and 0 for a hidden one, the values RetraitsNomsSystemesMusicXML tests later.
void NommePortee(PorteeHdl p, const Partie &pp, const char *nom, Boolean nomLong, int32_t voix)
{
    // Room for the number; names are stored with at most 255 characters.
    char texte[256 + 16];
    // An unnamed part's voices are unnamed too: a number alone is no name.
    if (voix == 0 || nomLong || !nom[0])
        snprintf(texte, sizeof texte, "%s", nom);
    else
        snprintf(texte, sizeof texte, "%s-%d", nom, (int)(voix + 1));
    // The buffer is longer than a stored name so that the suffix can be written without overrun;
    // the cut to 255 characters comes afterwards.
    texte[255] = 0;
    SetNomPortee(p, texte);
    // An abbreviation made only of spaces counts as none, so no lone number appears on the later
    // systems.
    Boolean abrege = false;
    for (const char *c = pp.abrege; *c && !abrege; c++)
        abrege = *c != ' ';
    if (voix == 0 || !abrege)
        snprintf(texte, sizeof texte, "%s", pp.abrege);
    else
        snprintf(texte, sizeof texte, "%s-%d", pp.abrege, (int)(voix + 1));
    texte[255] = 0;
    SetAbregePortee(p, texte);
    (*p)->modeNom = pp.afficheNom ? 2 : 0;
}

// Steps 12 and 13 for one part; false when a staff cannot be made.
Boolean CreePortees(DocumentModele *doc, PartitionHdl partition, Partie *pp, const FormePartie &f)
{
    // The staves made here are later taken to run from this index to the last one, which relies on
    // CreePortee adding at the end of the score.
    const int16_t premiereIndex = (*partition)->nbPortees;
    // Set at the first staff number and kept for the following ones, so that all the staves of the
    // part carry its name.
    char nomRetenu[kLongueurNomPartieMusicXML + 1] = "";
    Boolean nomRetenuLong = false;
    // A part that declares no instrument still needs one staff per voice, so the innermost loop
    // runs at least once.
    const int32_t nbInstruments = pp->instruments.empty() ? 1 : (int32_t)pp->instruments.size();
    for (int32_t s = 0; s < f.nbPortees; s++) {
        // Each staff of a grand staff or of a guitar with its tablature
        // takes the kind of its own clef.
        TypePortee genre = pp->genre;
        int32_t lignes = pp->lignes;
        float taille = pp->taille;
        Accordage accordage = pp->accordage;
        if (f.nbPortees > 1)
            LitPorteePartie(*pp, s, &genre, &lignes, &taille, &accordage);
        // Five lines at 100 percent give 4 x 100 x 0.1 = 40, and at 60 percent 24. A staff of one
        // line or none has no spaces to count and takes the height of a five-line staff, 0.4 x 100
        // = 40.
        const float hauteur = lignes < 2 ? 0.4f * taille : (float)(lignes - 1) * taille * 0.1f;
        SetHauteurPorteeMusicXML(pp->index, s + 1, hauteur);
        if (s == 0 && pp->nom[0]) {
            snprintf(nomRetenu, sizeof nomRetenu, "%s", pp->nom);
            nomRetenuLong = pp->nomLong;
        }
        // The staves made for one staff number form a chain, one for each voice and instrument.
        // Two voices and two instruments give four staves, of which tete is the first and derniere
        // the last.
        PorteeHdl tete = nullptr, derniere = nullptr;
        for (int32_t v = 0; v < f.nbVoix[s]; v++) {
            PorteeHdl pourEtendue = nullptr;
            for (int32_t i = 1; i <= nbInstruments; i++) {
                PorteeHdl p = CreePortee(partition, genre, 1, 0);
                if (!p)
                    return false;
                // A staff the file makes gets its kind's measures at the
                // score's size.
                AppliqueHauteurParDefautPortee(p);
                AppliqueVoixVirtuelle(p, pp->voix);
                PrepareTablature(p, accordage);
                (*p)->taillePortee = 72;
                // These three items record which part, staff and voice this staff was made for.
                // SupprimePorteesInstrumentsMuetsMusicXML compares them to find staves that stand
                // for the same music.
                AjouteItemXML(p, TELO_FOURCC('p', 'a', 'r', 't'), pp->index);
                AjouteItemXML(p, TELO_FOURCC('s', 't', 'a', 'f'), s);
                AjouteItemXML(p, TELO_FOURCC('v', 'o', 'i', 'c'), v);
                // The chain begins with the first staff; a staff that stays alone gets no group
                // role. lienGroupe at 1 means that the next staff belongs with this one.
                if (!tete) {
                    tete = p;
                } else {
                    (*tete)->roleGroupe = kRoleActif;
                    (*tete)->lienGroupe = 1;
                    (*p)->roleGroupe = kRoleActif;
                    (*p)->lienGroupe = 1;
                }
                derniere = p;
                NommePortee(p, *pp, nomRetenu, nomRetenuLong, v);
                int32_t slot;
                if (!pp->instruments.empty()) {
                    // Instruments are numbered from 1 in this loop, hence the - 1.
                    const char *id = XMLGetAttribute(pp->instruments[(size_t)(i - 1)], "id");
                    slot = GetPorteeInstrumentMusicXML(id ? id : "");
                } else {
                    char id[32];
                    // Without a declared instrument the lookup uses an id built from the part's
                    // index, "default 3" for index 3. ExtraitPartiesMusicXML has called
                    // LitInstrumentMusicXML for the part before this point.
                    snprintf(id, sizeof id, "default %d", (int)pp->index);
                    slot = GetPorteeInstrumentMusicXML(id);
                }
                // Records the staff under its part, staff number, voice place and instrument slot.
                // The voice stored is the place on the staff, not the document's voice number, so
                // lookups must go through BorneVoixPartieMusicXML.
                if (!AjoutePorteeVoixMusicXML((uint32_t)pp->index, (uint32_t)s, v, slot, p))
                    return false;
                (*p)->indexInstrument = (int16_t)slot;
                PrepareLignes(p, lignes);
                pourEtendue = p;
            }
            // Of the staves of one voice, the range goes to the last instrument's.
            if (pourEtendue) {
                (*pourEtendue)->etendueActive = pp->ambitus;
                if (pp->ambitus) {
                    (*pourEtendue)->etendueBasse = (uint16_t)pp->basse;
                    (*pourEtendue)->etendueHaute = (uint16_t)pp->haute;
                }
            }
        }
        // The last staff was linked like the others as it was added. Clearing its link ends the
        // chain here, or the next staff in the score would be taken as part of it.
        if (derniere)
            (*derniere)->lienGroupe = 0;
    }
    (void)doc;
    const int16_t derniereIndex = (int16_t)((*partition)->nbPortees - 1);
    // A part with several staff numbers gets a brace over all of its staves. Several voices on a
    // single staff number form a chain but no brace.
    if (f.nbPortees > 1 && derniereIndex > premiereIndex) {
        PorteeHdl premiere = (*partition)->portees[premiereIndex];
        // Read before the loop below sets modeNom to 0 on the part's staves.
        const Boolean affiche = (*premiere)->modeNom != 0;
        const int16_t niveau = GetNiveauLibreGroupe(partition, nullptr, premiereIndex, derniereIndex);
        // The group takes over the part's name, or empty names when the part hides its own.
        const int16_t g = NouveauGroupeNomme(partition, kGroupeAccolade, kLiaisonTraversante, premiereIndex,
                                             derniereIndex, niveau, affiche ? (*premiere)->nom : "",
                                             affiche ? (*premiere)->nom2 : "");
        if (GroupePortees *gp = GetGroupePortees(partition, g)) {
            gp->styleNomLong = (*premiere)->styleNom;
            gp->styleNomCourt = (*premiere)->styleNom2;
        }
        // The name now belongs to the brace; left on, the staves would print it a second time.
        for (int16_t k = premiereIndex; k <= derniereIndex; k++)
            (*(*partition)->portees[k])->modeNom = 0;
    }
    return true;
}

} // namespace

// Returns a new handle of bar records that the caller must dispose. It is null on a cancelled or
// failed import, and empty when the document has no part list. The score's existing staves are
// removed before the document's are made.
Handle ExtraitPartiesMusicXML(XMLDocument *arbre, DocumentModele *doc, Boolean partwise)
{
    (void)partwise;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!arbre || !partition)
        return nullptr;
    // Forgets the previous import first: part indexes start again from 0, and old forms or open
    // groups would be mistaken for this document's.
    LiberePartiesMusicXML();
    SupprimeToutesPortees(partition);
    Handle mesures = NewHandleMem(0, kTagMesures);
    if (!mesures)
        return nullptr;
    XMLNode *liste = nullptr;
    for (int32_t i = 0; i < arbre->nbElements && !liste; i++)
        if (NomEgal(arbre->elements[i], "part-list"))
            liste = arbre->elements[i];
    if (!liste)
        return mesures;
    // Counts the score-part elements, including those whose part is not found, so an index matches
    // the rank in the list. If the second of three has no music, the third still gets index 2.
    int32_t compteur = 0;
    for (int32_t k = 0; k < liste->nbChildren; k++) {
        if (RapportProgressionAnnulee(k, 0)) {
            DisposeHandleMem(mesures);
            return nullptr;
        }
        XMLNode *sp = liste->children[k];
        if (!NomEgal(sp, "score-part"))
            continue;
        const int32_t index = compteur++;
        // Done before the part is looked up, so that a score-part without music also has an entry.
        // Its form keeps 0 staves and the clamping functions answer 0 for it.
        sFormes.resize((size_t)compteur);
        const char *id = XMLGetAttribute(sp, "id");
        XMLNode *element = id ? ChercheParte(arbre, id) : nullptr;
        if (!element)
            continue;
        Partie pp;
        pp.index = index;
        pp.scorePart = sp;
        pp.element = element;
        LitPartie(&pp);
        // The instruments are read before the staves are made, because CreePortees asks for the
        // slot of each one.
        if (pp.instruments.empty()) {
            LitInstrumentMusicXML(doc, nullptr, 0, index);
        } else {
            for (XMLNode *instrument : pp.instruments)
                LitInstrumentMusicXML(doc, instrument, pp.transposition, 0);
        }
        if (!LitMesures(&pp, mesures)) {
            DisposeHandleMem(mesures);
            return nullptr;
        }
        const FormePartie f = LitForme(element);
        sFormes[(size_t)index] = f;
        pp.voix = LitVoixVirtuelle(sp);
        const Boolean cree = CreePortees(doc, partition, &pp, f);
        // Disposed before the result is tested, so that the handle is released on failure too.
        if (pp.voix)
            DisposeHandleMem(pp.voix);
        if (!cree) {
            DisposeHandleMem(mesures);
            return nullptr;
        }
    }
    return mesures;
}

// Brings a staff number counted from 0 into the part's staves; an unknown part or a number out of
// range gives the first staff.
int32_t BornePorteePartieMusicXML(uint32_t partie, int32_t numeroPortee)
{
    if (partie >= sFormes.size())
        return 0;
    const FormePartie &f = sFormes[partie];
    return numeroPortee >= 0 && numeroPortee < f.nbPortees ? numeroPortee : 0;
}

// Turns a voice number counted from 0 into its place on the staff. The table counts voices from 1,
// hence the + 1. On a left hand using voices 1 and 5, voix 4 gives place 1, while voix 2, unused
// there, falls back to place 0.
int32_t BorneVoixPartieMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix)
{
    if (partie >= sFormes.size())
        return 0;
    const int32_t s = BornePorteePartieMusicXML(partie, numeroPortee);
    const int32_t place = voix >= 0 && voix < kMaxVoixPartieMusicXML ? sFormes[partie].placeVoix[s][voix + 1] : -1;
    return place >= 0 ? place : 0;
}

// Tells whether notes really use this voice on this staff, where the two functions above hide the
// difference by falling back to 0. The bounds are tested before the table is read, so any number
// may be passed.
Boolean VoixSurPorteePartieMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix)
{
    return partie < sFormes.size() && numeroPortee >= 0 && numeroPortee < kMaxPorteesPartieMusicXML && voix >= 0 &&
           voix < kMaxVoixPartieMusicXML && sFormes[partie].placeVoix[numeroPortee][voix + 1] >= 0;
}

// For a part of this import the staff and voice are brought to existing ones, so a stray number
// still reaches a staff of that part. For any other index the numbers are passed on as they are.
PorteeHdl GetPorteePartieVoixMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix)
{
    if (partie < sFormes.size()) {
        const int32_t s = BornePorteePartieMusicXML(partie, numeroPortee);
        return GetPorteeVoixMusicXML(partie, (uint32_t)s, BorneVoixPartieMusicXML(partie, s, voix), -1);
    }
    // The staff number is cast to unsigned below, where a negative one would become a huge value.
    if (numeroPortee < 0 || voix < 0)
        return nullptr;
    return GetPorteeVoixMusicXML(partie, (uint32_t)numeroPortee, voix, -1);
}

Boolean GetPorteeCacheeMusicXML(void) { return sPorteeCachee; }

// Called with the index of the part that follows the group mark: a "start" opens the group at that
// part, and a "stop" closes it at the part before.
void TraiteGroupePartiesMusicXML(DocumentModele *doc, XMLNode *groupe, uint32_t partie)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const char *type = XMLGetAttribute(groupe, "type");
    if (!partition || !type)
        return;
    const int32_t numero = XMLGetAttributeInt(groupe, "number");
    if (strcasecmp(type, "start") == 0) {
        XMLNode *symbole = Enfant(groupe, "group-symbol");
        // Without a group-symbol no group is made and nothing is noted as open, so the matching
        // "stop" finds nothing to close.
        if (!symbole)
            return;
        // A symbol that is present but not recognised makes an invisible group, which still
        // carries the names and the barline setting.
        uint32_t genre = kGroupeInvisible;
        if (const char *t = Texte(symbole)) {
            if (strcasecmp(t, "brace") == 0)
                genre = kGroupeAccolade;
            else if (strcasecmp(t, "bracket") == 0)
                genre = kGroupeCrochet;
            else if (strcasecmp(t, "line") == 0)
                genre = kGroupeCrochetSimple;
        }
        uint32_t barres = kLiaisonParPortee;
        if (const char *t = Texte(Enfant(groupe, "group-barline"))) {
            if (strcasecmp(t, "yes") == 0)
                barres = kLiaisonTraversante;
            else if (strcasecmp(t, "mensurstrich") == 0)
                barres = kLiaisonEntrePortees;
        }
        // The group must begin at the head of the chain, not at one of the linked staves after it.
        PorteeHdl tete = GetTetePorteeGroupe(GetPorteeVoixMusicXML(partie, 0, 0, -1));
        const int16_t i = IndexPortee(partition, tete);
        if (i < 0)
            return;
        int16_t niveau;
        const float x = XMLGetAttributeFloat(symbole, "default-x");
        // A value under the threshold means that the attribute is present, and the document then
        // decides the group's distance.
        if (x < kXMLSeuilAbsentFloat) {
            // default-x is negative to the left of the staff, so the sign is turned. With 0.2 mm
            // per tenth, -10 gives 2 mm, or 5.67 points, cut to 5. The bounds keep the conversion
            // to int32_t defined for extreme values.
            const double d = -((double)x * GetMillimetresParDixiemeMusicXML()) * 2.83464567;
            niveau = (int16_t)(int32_t)(d > 2e9 ? 2e9 : d < -2e9 ? -2e9 : d);
        } else {
            // The free level is sought over this staff and the next, or over this one alone when
            // it is the last.
            const int16_t suivante = i + 1 < (*partition)->nbPortees ? (int16_t)(i + 1) : i;
            niveau = GetNiveauLibreGroupe(partition, nullptr, i, suivante);
        }
        // The group covers just its first staff for now; the "stop" sets its last one.
        const int16_t g = NouveauGroupeNomme(partition, genre, barres, i, i, niveau,
                                             Texte(Enfant(groupe, "group-name")),
                                             Texte(Enfant(groupe, "group-abbreviation")));
        if (g >= 0)
            sGroupes.push_back({g, numero});
        return;
    }
    if (strcasecmp(type, "stop") != 0)
        return;
    for (GroupeOuvert &o : sGroupes) {
        // Skips groups with another number and those already closed. Documents reuse numbers, and
        // without the test for 0 a later "stop" could move the end of a finished group.
        if (o.numero != numero || o.numero == 0)
            continue;
        GroupePortees *g = GetGroupePortees(partition, o.groupe);
        if (!g)
            continue;
        // Stands when no earlier part gives an end, so the group then runs to the last staff of
        // the score.
        int16_t derniere = (int16_t)((*partition)->nbPortees - 1);
        if (partie > 0) {
            // The group ends on the highest staff number of the previous part: with two staves,
            // haut is 1.
            const int32_t haut = GetNbNumerosPorteeMusicXML(partie - 1) - 1;
            const int16_t k = IndexPortee(partition, GetPorteeVoixMusicXML(partie - 1, (uint32_t)haut, 0, -1));
            if (k >= 0)
                derniere = k;
        }
        // Keeps the range from turning round when the end found lies above the group's first
        // staff.
        if (derniere < g->premiere)
            derniere = g->premiere;
        g->derniere = derniere;
        // Marks the group as closed; from here on GetNumeroGroupeMusicXML answers 0 for it.
        o.numero = 0;
        // When a bracket closes over parts that have braces of their own, the braces starting
        // inside its range are set 6 beyond it: a bracket at 10 puts them at 16.
        for (int16_t k = 0; k < GetNbGroupes((*partition)->groupesPortees); k++) {
            GroupePortees *b = GetGroupePortees(partition, k);
            const GroupePortees *ferme = GetGroupePortees(partition, o.groupe);
            if (b->symbole == kGroupeAccolade && b->premiere >= ferme->premiere && b->premiere <= ferme->derniere)
                b->decalage = (int16_t)(ferme->decalage + 6);
        }
    }
}

// The document's number of a group still open; 0 for a closed group or one that did not come from
// a part-group.
int32_t GetNumeroGroupeMusicXML(int16_t groupe)
{
    for (const GroupeOuvert &o : sGroupes)
        if (o.groupe == groupe)
            return o.numero;
    return 0;
}

namespace {

// The part, staff number and voice a staff was made for; false for a
// staff the import did not make.
Boolean ClePorteeXML(PorteeHdl p, int32_t cle[3])
{
    // The same three ids that CreePortees writes. All must be present; when the result is false,
    // cle may be partly filled and must not be used.
    const FourCharCode ids[3] = {TELO_FOURCC('p', 'a', 'r', 't'), TELO_FOURCC('s', 't', 'a', 'f'),
                                 TELO_FOURCC('v', 'o', 'i', 'c')};
    if (!p || !(*p)->donneesExtra)
        return false;
    for (int k = 0; k < 3; k++) {
        int32_t taille = (int32_t)sizeof cle[k];
        if (GetCollectionItem((*p)->donneesExtra, kTypeXML, (int32_t)ids[k], &taille, &cle[k]) != 0)
            return false;
    }
    return true;
}

} // namespace

// A part with several instruments has one staff per instrument for each voice, and its notes may
// use only some of them. An empty staff is removed if another one for the same part, staff number
// and voice has music; when all of them are empty, all stay.
void SupprimePorteesInstrumentsMuetsMusicXML(PartitionHdl partition)
{
    if (!partition)
        return;
    // Goes from the last staff to the first, so that a removal doesn't shift the staves still to
    // be looked at.
    for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--) {
        PorteeHdl p = (*partition)->portees[i];
        int32_t cle[3];
        if (!ClePorteeXML(p, cle) || !PorteeEstVide(p))
            continue;
        Boolean autreJoue = false;
        for (int16_t k = 0; k < (*partition)->nbPortees && !autreJoue; k++) {
            int32_t autre[3];
            PorteeHdl q = (*partition)->portees[k];
            autreJoue = k != i && ClePorteeXML(q, autre) && autre[0] == cle[0] && autre[1] == cle[1] &&
                        autre[2] == cle[2] && !PorteeEstVide(q);
        }
        // The staff is removed only if ConfirmeSuppressionPorteeVues accepts it first.
        if (autreJoue && ConfirmeSuppressionPorteeVues(partition, i, false))
            SupprimePortee(partition, i, 0);
    }
}

void LiberePartiesMusicXML(void)
{
    // After this the clamping functions answer 0 for any part, so it must wait until the notes and
    // groups have been placed.
    sFormes.clear();
    sFormes.shrink_to_fit();
    sGroupes.clear();
    sGroupes.shrink_to_fit();
    sPorteeCachee = false;
}

namespace {

// Only the space counts as blank; a null or empty text is blank too.
Boolean NonBlanc(const char *texte)
{
    for (; texte && *texte; texte++)
        if (*texte != ' ')
            return true;
    return false;
}

// The width a name takes at the current resolution in its own style at
// the score's staff size, as the page draws it.
int32_t LargeurNom(PartitionHdl partition, const char *nom, const StyleTexte &style)
{
    // Works on a copy, so the scaled size doesn't alter the style stored in the score.
    StyleTexte s = style;
    s.taille = (int16_t)EchelleTaillePortee(partition, s.taille);
    uint16_t w = 0, h = 0;
    MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), &s, &w, &h, true);
    return w;
}

} // namespace

// Makes room for the names to the left of the systems. It measures the widest name for the first
// system and for the later ones, then raises the left margin events on the head of each staff
// chain where they are too small.
void RetraitsNomsSystemesMusicXML(DocumentModele *doc, Boolean premierSysteme)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures < 1)
        return;
    const int16_t n = (*partition)->nbPortees;
    // The widest name the first system and the systems after it show,
    // with the brackets between it and the system.
    int32_t largeurs[2] = {0, 0};
    // Entry 1 is for the first system, with the full names, and entry 0 for the systems after it,
    // with the short ones.
    for (int premier = 0; premier < 2; premier++) {
        int32_t &largeur = largeurs[premier];
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl p = (*partition)->portees[i];
            // A staff heads its chain when the one before it has no link to the next. Linked
            // staves are passed over, so a chain counts once.
            const Boolean tete = i == 0 || !(*(*partition)->portees[i - 1])->lienGroupe;
            // modeNom 0 shows no name, and 1 shows it on the first system only.
            if (!tete || !IsPorteeAffichee(partition, i) || (*p)->modeNom == 0 ||
                ((*p)->modeNom == 1 && !premier))
                continue;
            const StyleTexte *style = nullptr;
            const char *nom = GetNomPorteeSysteme(p, premier != 0, &style);
            if (!style || !NonBlanc(nom))
                continue;
            largeur = std::max(largeur, LargeurNom(partition, nom, *style) +
                                            EchelleResolution(LargeurGroupesPortees(partition, nullptr, i, i)));
        }
        // Group names compete for the same room, so a brace that took over its part's name is
        // measured here and no longer through its staves.
        for (int16_t k = 0; k < GetNbGroupes((*partition)->groupesPortees); k++) {
            const GroupePortees *g = GetGroupePortees(partition, k);
            const char *nom = g ? (premier ? g->nomLong : g->nomCourt) : nullptr;
            if (!g || !NonBlanc(nom) || g->premiere < 0 || g->premiere >= n)
                continue;
            largeur = std::max(largeur, LargeurNom(partition, nom, premier ? g->styleNomLong : g->styleNomCourt) +
                                            EchelleResolution(LargeurGroupesPortees(partition, nullptr, g->premiere,
                                                                                    g->premiere)));
        }
    }
    // The first system has the page format's first indent besides.
    int32_t premierRetrait = 0;
    if (const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal)) {
        // A scale under 0.1 is treated as 1.0, which avoids dividing by zero or nearly so.
        const double echelle = r->echelle < 0.1f ? 1.0 : (double)r->echelle;
        // The indent is expressed at the score's scale: a value of 100 gives 28 at scale 1.0 and
        // 56 at 0.5.
        premierRetrait = (int32_t)((double)r->retraitPremier * 72.0 / (echelle * 254.0));
    }
    // The page's own indent already provides part of the room and is taken off: a name 60 wide
    // with an indent of 28 needs 60 + 2 - 28 = 34. A result of 0 or less means that the page
    // already leaves enough.
    const int32_t retraitPremier =
        premierSysteme && largeurs[1] > 0 ? EchelleResolutionInverse(largeurs[1]) + 2 - premierRetrait : 0;
    const int32_t retrait = largeurs[0] > 0 ? EchelleResolutionInverse(largeurs[0]) + 2 : 0;
    // Each bar may start a system: each takes at least the indent it
    // needs there, on each chain of staves (the layout reads the first
    // staff shown).
    const int16_t mesures = (*partition)->nbMesures;
    for (int16_t i = 0; i < n; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
            continue;
        // A margin that is already large enough is kept; the event is only ever raised.
        if (retraitPremier > 0 && GetValeurEvth(p, kEvthMargeGauche, 0, 0) < retraitPremier)
            SetValeurEvth(p, kEvthMargeGauche, 0, 0, retraitPremier);
        // Bar 0 was handled just above. Nothing is done here when the later systems show no name.
        for (int16_t b = 1; retrait > 0 && b < mesures;) {
            if (GetValeurEvth(p, kEvthMargeGauche, b, b) >= retrait) {
                b++;
                continue;
            }
            int16_t fin = b;
            // Neighbouring bars that lack room are gathered so that one event covers the run. With
            // 8 bars where only bar 3 has enough margin, the runs are 1 to 2 and 4 to 7.
            while (fin + 1 < mesures && GetValeurEvth(p, kEvthMargeGauche, (int16_t)(fin + 1), (int16_t)(fin + 1)) < retrait)
                fin++;
            SetValeurEvth(p, kEvthMargeGauche, b, fin, retrait);
            b = (int16_t)(fin + 1);
        }
    }
}
