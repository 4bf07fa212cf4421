// The syllables of the text lines tied to their elements across a change
// of bars, and poured back into the bars afterwards.
#include "BreAncresLignesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "Portees.h"
#include "TempsElements.h"

#include <string.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const OSType kTagAncres = TELO_FOURCC('h', 's', 't', 'x');
// Serves both as "no element" in identifiant and as "no time yet" in nouveauTemps.
const uint32_t kSansElement = 0xFFFFFFFFu;
// Verses run from 0 to 255; a number outside that range is never looked up or written back.
const int16_t kNbCouplets = 256;

// The list stores no count: it follows from the handle's size, and a null list has 0 records.
int32_t NbAncres(Handle liste)
{
    return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(AncreTexteLigne)) : 0;
}

// Valid only until the list grows, so callers fetch it again instead of keeping it across an
// append.
AncreTexteLigne *Ancres(Handle liste) { return (AncreTexteLigne *)*liste; }

// The staff's count is limited to what its block can hold: 10 elements announced in a block with
// room for 8 give 8.
int32_t NbElements(PorteeHdl portee)
{
    if (!(*portee)->elements)
        return 0;
    const Size place = GetTailleHandle((*portee)->elements) / (Size)sizeof(EltPortee);
    return (*portee)->nbElements < place ? (*portee)->nbElements : (int32_t)place;
}

// The element a time is sung on: the one that starts there, else the one
// before it (the first when none comes before), with the distance.
void AncreAuTemps(PorteeHdl portee, uint32_t t, uint32_t *identifiant, int32_t *decalage)
{
    *identifiant = kSansElement;
    *decalage = 0;
    // A staff without elements leaves the anchor at kSansElement, and the syllable will keep its
    // own time.
    const int32_t n = NbElements(portee);
    if (n <= 0)
        return;
    int32_t k = GetElementAuTemps(portee, t);
    if (k < 0)
        k = 0;
    // If the lookup gives the element at 960 for time 600, that one does not start there, so the
    // anchor steps back to the one before. If that starts at 480, the distance is 120.
    if (k >= n || GetTempsElement(portee, k) != t)
        k = k > 0 ? k - 1 : 0;
    if (k >= n)
        k = n - 1;
    *identifiant = ((const EltPortee *)*(*portee)->elements)[k].identifiant;
    *decalage = (int32_t)(t - GetTempsElement(portee, k));
}

// Appending can move the list. On success the record's text belongs to the list; on failure it
// still belongs to the caller.
Boolean Ajoute(Handle liste, const AncreTexteLigne &a)
{
    return TeloAppendPtrToHandle(&a, liste, (Size)sizeof a);
}

// A staff whose syllables could not all be recorded gets a record without
// text: its items are then left as they are rather than rebuilt short.
void Incomplet(Handle liste, PorteeHdl portee, int16_t rang)
{
    // The null text is the mark that RestaureLigneTextePortee looks for before it touches the
    // staff.
    AncreTexteLigne r = {};
    r.portee = portee;
    r.rangPortee = rang;
    r.identifiant = kSansElement;
    r.nouveauTemps = kSansElement;
    Ajoute(liste, r);
}

// Never null: an item without text reads as an empty string. The pointer goes into the text's
// block and is good only until memory moves.
const char *TexteDeItem(PorteeHdl portee, int16_t i)
{
    const TextePortee *t = (const TextePortee *)*(*portee)->textes + i;
    return t->texte && *t->texte ? *t->texte : "";
}

// The verse under which the lookup finds item i of a bar, -1 when none
// (a later item that an earlier one hides).
int16_t CoupletItem(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t i, int16_t couplet)
{
    // The item's own verse is tried first, which saves going through all 256 in the usual case.
    if (couplet >= 0 && couplet < kNbCouplets && ChercheTexteLigneMesure(portee, ligne, mesure, couplet) == i)
        return couplet;
    for (int16_t v = 0; v < kNbCouplets; v++)
        if (ChercheTexteLigneMesure(portee, ligne, mesure, v) == i)
            return v;
    return -1;
}

void PreservePortee(PartitionHdl partition, int16_t rang, int16_t ligne, Handle liste)
{
    PorteeHdl portee = (*partition)->portees[rang];
    if (!portee)
        return;
    const DefLigneTexte *def = GetBlocAffichageOptionnel(portee, ligne);
    if (!def || (*partition)->nbMesures <= 0)
        return;
    const int32_t mode = def->valeur32;
    const int16_t k = def->valeur16;
    const int32_t separation = (int32_t)def->numero;
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    // Items are visited in table order; each one that the lookup answers
    // for its bar and verse is cut into syllables.
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        // Copied by value, since the table may move during the calls below.
        const TextePortee item = ((const TextePortee *)*(*portee)->textes)[i];
        if (item.ligne != (uint32_t)ligne)
            continue;
        const int32_t m = GetMesureAuTemps(partition, (uint32_t)item.debut);
        if (m < 0 || m >= (*partition)->nbMesures)
            continue;
        const int16_t mesure = (int16_t)m;
        const int16_t couplet = CoupletItem(portee, ligne, mesure, i, item.couplet);
        if (couplet < 0)
            continue;
        StyleTexte style = item.style;
        const int32_t longueur = GetLongueurTexteBrut(TexteDeItem(portee, i));
        if (longueur <= 0)
            continue;
        // The two lines place their syllables differently, so each asks its own function for the
        // bar's slots; c is how many were filled.
        const int16_t c = ligne == kLigneTexte2
                              ? GetPositionsSyllabesMesure(slots.data(), portee, mode, k, mesure, false, true, true,
                                                           false)
                              : GetSlotsParolesMesure(slots.data(), portee, mesure, true);
        const uint32_t debutMesure = GetDebutMesure(partition, mesure);
        int32_t fin = 0;
        // One round more than there are slots. With 3 slots, rounds 0 to 2 record a syllable each,
        // and round 3 takes the rest of the text at slot 2's time. With no slot, the single round
        // records the whole text at the bar's start.
        for (int16_t s = 0; s <= c; s++) {
            // The item's text moves when memory is allocated: read it afresh.
            const char *bloc = TexteDeItem(portee, i);
            int32_t de = fin, a = longueur;
            if (s < c) {
                GetSyllabe(separation, bloc, s, &de, &a, nullptr);
                fin = a;
            }
            // A slot without a syllable gives no record.
            if (a <= de)
                continue;
            // The text past the last slot stays with the last slot.
            const uint32_t tempsSlot = c > 0 ? slots[(size_t)(s < c ? s : c - 1)].temps : 0;
            AncreTexteLigne r = {};
            r.portee = portee;
            r.texte = ExtraitTexteData(bloc, de, a, &style);
            if (!r.texte) {
                Incomplet(liste, portee, rang);
                continue;
            }
            r.mesure = mesure;
            r.couplet = couplet;
            r.index = s;
            r.rangPortee = rang;
            r.tempsSlot = tempsSlot;
            // In absolute time: a bar at 1920 and a slot at 480 give 2400, the time the element is
            // looked up with.
            r.temps = debutMesure + tempsSlot;
            r.nouveauTemps = kSansElement;
            r.style = style;
            AncreAuTemps(portee, r.temps, &r.identifiant, &r.decalage);
            // The list did not take the record, so its text is freed here and the staff is marked
            // to be left alone.
            if (!Ajoute(liste, r)) {
                LibereTexteData(r.texte);
                Incomplet(liste, portee, rang);
            }
        }
    }
}

// Appends a syllable to a bar's text: after a space unless the text so far
// ends with a separator of the line. Frees the former text.
char *Joint(char *texte, const char *syllabe, int32_t separation)
{
    // Takes over `texte` and returns the text to go on with; the syllable stays the caller's. With
    // "la" so far, adding "le" gives "la le", but after a final separator no space is put in. When
    // memory runs out, the text built so far comes back without the syllable.
    const int32_t ls = GetLongueurTexteBrut(syllabe);
    if (!texte)
        return InsereTexteDataOuCopie(syllabe, ls, "", 0, 0);
    int32_t lt = GetLongueurTexteBrut(texte);
    if (lt > 0 && !IsSeparateurSyllabeMode(separation, GetTexteBrut(texte)[lt - 1])) {
        char *espace = InsereTexteData(" ", 1, texte, lt, lt);
        if (!espace)
            return texte;
        LibereTexteData(texte);
        texte = espace;
        lt++;
    }
    char *r = InsereTexteDataOuCopie(syllabe, ls, texte, lt, lt);
    if (!r)
        return texte;
    LibereTexteData(texte);
    return r;
}

} // namespace

// A null score gives an empty list, and null is returned only when the handle cannot be made.
Handle PreserveTextesLignePartition(PartitionHdl partition, int16_t ligne)
{
    Handle liste = NewHandleMem(0, kTagAncres);
    if (!liste || !partition)
        return liste;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        PreservePortee(partition, k, ligne, liste);
    AncreTexteLigne *a = Ancres(liste);
    // The staff index comes first so that each staff's records lie together, as the restore
    // expects. The syllable index comes last to part the last slot's syllable from the leftover
    // text, which has the same time.
    std::stable_sort(a, a + NbAncres(liste), [](const AncreTexteLigne &x, const AncreTexteLigne &y) {
        if (x.rangPortee != y.rangPortee)
            return x.rangPortee < y.rangPortee;
        if (x.couplet != y.couplet)
            return x.couplet < y.couplet;
        if (x.temps != y.temps)
            return x.temps < y.temps;
        return x.index < y.index;
    });
    return liste;
}

void RestaureLigneTextePortee(PorteeHdl portee, int16_t ligne, Handle liste)
{
    const int32_t n = NbAncres(liste);
    int32_t premier = 0;
    // Finds the staff's run of records, first to last; it relies on the order set by
    // PreserveTextesLignePartition.
    while (premier < n && Ancres(liste)[premier].portee != portee)
        premier++;
    int32_t dernier = premier;
    while (dernier < n && Ancres(liste)[dernier].portee == portee)
        dernier++;
    if (premier == dernier || !portee)
        return;
    // One record without text is enough to leave the whole staff untouched, before anything is
    // removed.
    for (int32_t r = premier; r < dernier; r++)
        if (!Ancres(liste)[r].texte)
            return;
    const DefLigneTexte *def = GetBlocAffichageOptionnel(portee, ligne);
    PartitionHdl partition = (*portee)->partition;
    if (!def || !partition)
        return;
    const int32_t separation = (int32_t)def->numero;

    // New times from the elements that carried the syllables.
    uint32_t idMax = 0;
    // Syllables without an element keep their old time. The others only give the highest id here,
    // which sets the size of the table below.
    for (int32_t r = premier; r < dernier; r++) {
        AncreTexteLigne &a = Ancres(liste)[r];
        if (a.identifiant == kSansElement)
            a.nouveauTemps = a.temps;
        else
            idMax = std::max(idMax, a.identifiant);
    }
    // Start time by element id, filled in one pass over the staff so that each record needs no
    // search. The values are 64 bits wide so that -1 can mean "not found" beside any 32-bit time.
    std::vector<int64_t> debuts((size_t)idMax + 1, -1);
    const int32_t nbElements = NbElements(portee);
    for (int32_t i = 0; i < nbElements; i++) {
        const uint32_t id = ((const EltPortee *)*(*portee)->elements)[i].identifiant;
        // Id 0 is ignored, and when an id occurs twice the first element keeps it.
        if (id != 0 && id <= idMax && debuts[id] < 0)
            debuts[id] = GetTempsElement(portee, i);
    }
    // A syllable 120 after an element that now starts at 2400 goes to 2520. If its element is
    // gone, its time stays at kSansElement and the syllable is left out below.
    for (int32_t r = premier; r < dernier; r++) {
        AncreTexteLigne &a = Ancres(liste)[r];
        if (a.identifiant != kSansElement && a.identifiant <= idMax && debuts[a.identifiant] >= 0)
            a.nouveauTemps = (uint32_t)(debuts[a.identifiant] + a.decalage);
    }

    // The bars' texts, verse by verse, in the list's order.
    struct TexteMesure {
        char *texte;
        StyleTexte style;
    };
    // Keyed by verse, then bar. A new entry starts with a null text, which Joint takes as the
    // first syllable.
    std::map<std::pair<int16_t, int16_t>, TexteMesure> textes;
    const int16_t nbMesures = (*partition)->nbMesures;
    for (int32_t r = premier; r < dernier; r++) {
        const AncreTexteLigne a = Ancres(liste)[r];
        if (a.nouveauTemps == kSansElement || a.couplet < 0 || a.couplet >= kNbCouplets)
            continue;
        const int32_t m = GetMesureAuTemps(partition, a.nouveauTemps);
        if (m < 0 || m >= nbMesures)
            continue;
        // The bar's text takes the style of the first syllable that reaches it, even when later
        // ones come from other items.
        TexteMesure &t = textes[{a.couplet, (int16_t)m}];
        if (!t.texte)
            t.style = a.style;
        t.texte = Joint(t.texte, a.texte, separation);
    }

    // The old items go only once every new text is built; the syllables come from the list, so
    // removing the items loses nothing recorded.
    SupprimeLigneTextePortee(portee, ligne);
    // The key holds the verse first and the bar second, while the call wants the bar first. Each
    // built text is freed whether or not it was written.
    for (auto &e : textes) {
        if (e.second.texte && GetLongueurTexteBrut(e.second.texte) > 0)
            SetTexteElementPortee(portee, e.first.second, e.first.first, ligne, e.second.texte, &e.second.style);
        LibereTexteData(e.second.texte);
    }
    ActualiseCoupletsTextesPortee(portee);
}

// The list is used up: it is freed even when there is no score, so the caller must not touch it
// afterwards.
void RestaureTextesLignePartition(PartitionHdl partition, int16_t ligne, Handle liste)
{
    if (partition && liste) {
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            RestaureLigneTextePortee((*partition)->portees[k], ligne, liste);
    }
    LibereAncresTextesLigne(liste);
}

void LibereAncresTextesLigne(Handle liste)
{
    if (!liste)
        return;
    // The texts are freed before the handle, which holds the only pointers to them.
    const int32_t n = NbAncres(liste);
    for (int32_t r = 0; r < n; r++)
        LibereTexteData(Ancres(liste)[r].texte);
    DisposeHandleMem(liste);
}

// Searches in table order and returns the first match, unlike the restore, which builds a table
// because it has many ids to find.
int32_t GetTempsElementParId(PorteeHdl portee, uint32_t identifiant)
{
    if (!portee)
        return -1;
    const int32_t n = NbElements(portee);
    for (int32_t i = 0; i < n; i++)
        if (((const EltPortee *)*(*portee)->elements)[i].identifiant == identifiant)
            return (int32_t)GetTempsElement(portee, i);
    return -1;
}

void OperationLigneTexteMesures(PorteeHdl portee, int16_t operation, int16_t premiere, int16_t derniere,
                                int16_t ligne)
{
    // The bars and the row are only checked, not stored: a valid request for bars 2 to 4 shows the
    // lyrics line on the whole staff.
    if (!portee || operation != kOperationAfficheLigneTexte || premiere < 0 || derniere < premiere || ligne < 0)
        return;
    (*portee)->ligneParolesPresente = 1;
}
