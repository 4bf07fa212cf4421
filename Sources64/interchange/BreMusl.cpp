// The score summary record and note symbols; see the header. The record
// is built in memory, each chunk's length patched once its content is in,
// and written to the current file in one block.
#include "BreMusl.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BreSignauxDocument.h"
#include "BreTextData.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "OffscreenWorlds.h"
#include "Paths.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "BreApercuGris.h"
#include "BreVantrelResultats.h"
#include "SINSTRUM.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const OSType kTagSymboles = TELO_FOURCC('T', '2', '1', '1');

// The first two values seed the gathering of a chord. Pitch codes start at 1, so -2 loses to the
// first note's code when the highest is kept. Since the length is kept as a minimum, a group whose
// notes all last longer than 500000 ticks comes out as 500000.
enum {
    kHauteurGroupeVide = -2,
    kDureeGroupeVide = 500000,
    kQualiteMax = 1000,
    kPanCentre = 64
};

// Document types with a base quality of their own.
enum { kTypeNatifMusl = 1, kTypeMidiMusl = 5, kTypeMusicXMLMusl = 26 };

// A growing byte buffer in which numbers are stored high byte first, whatever the machine's own
// order.
struct Record {
    std::vector<uint8_t> o;

    void Tag(const char *t) { o.insert(o.end(), t, t + 4); }
    void U16(uint32_t v)
    {
        o.push_back((uint8_t)(v >> 8));
        o.push_back((uint8_t)v);
    }
    void U32(uint32_t v)
    {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    // The length in front counts bytes, not characters, and no terminating zero follows the text.
    void Texte(const std::string &t)
    {
        U32((uint32_t)t.size());
        o.insert(o.end(), t.begin(), t.end());
    }
    // Raw bytes without a length of their own: the chunk around them, or a count written before
    // them, has to give their extent.
    void Octets(const void *p, size_t n) { o.insert(o.end(), (const uint8_t *)p, (const uint8_t *)p + n); }
    // A chunk: its tag and a length patched by Fin with what follows it.
    size_t Debut(const char *tag)
    {
        Tag(tag);
        U32(0);
        // The place of the first content byte, kept as an offset because a pointer would go stale
        // when the vector grows.
        return o.size();
    }
    void Fin(size_t debut)
    {
        // The length leaves out the tag and the length field itself. A chunk holding one U16 gets
        // n = 2, stored as the bytes 0, 0, 0, 2 in the four places before its content.
        const uint32_t n = (uint32_t)(o.size() - debut);
        for (int k = 0; k < 4; k++)
            o[debut - 4 + (size_t)k] = (uint8_t)(n >> (24 - 8 * k));
    }
};

// Gives null for any index outside the staff, which the loops below use as their end test and the
// tie functions' -1 relies on. The pointer goes straight into the handle's block, so it must not
// be kept across a change of the element list.
const EltPortee *Element(PorteeHdl portee, int32_t i)
{
    return portee && (*portee)->elements && i >= 0 && i < (*portee)->nbElements
               ? &((const EltPortee *)*(*portee)->elements)[i]
               : nullptr;
}

// The element a held tie runs from into element i, -1 when none.
int32_t DebutTenueVers(PorteeHdl portee, int32_t i)
{
    PorteeHdl autre = nullptr;
    const uint32_t numero = GetNumeroLienFin(portee, i, &autre, kLienArc);
    if (!numero || (autre && autre != portee))
        return -1;
    // Looks up the link's start by number, then looks forward again from that number: only when
    // this leads back to i is k accepted. The round trip rejects a number whose end resolves to
    // another element.
    const int32_t k = ChercheDebutLien(portee, numero, portee, kLienArc);
    return k >= 0 && k != i && IsLiaisonTenue(portee, k) && ChercheFinLien(portee, numero, portee, kLienArc) == i ? k
                                                                                                               : -1;
}

// The end of the held tie that element i starts, -1 when none.
int32_t FinTenue(PorteeHdl portee, int32_t i)
{
    if (!IsLiaisonTenue(portee, i))
        return -1;
    PorteeHdl autre = nullptr;
    const uint32_t numero = GetNumeroLienDebut(portee, i, &autre, kLienArc);
    const int32_t j = numero ? ChercheFinLien(portee, numero, portee, kLienArc) : -1;
    // Only an end later in the list counts, so following ties from note to note moves forward and
    // cannot circle.
    return j > i ? j : -1;
}

// An element's own length as the symbols count it: none for a tied note's
// continuation (its start's symbol holds it) and for the staff's blanks.
int32_t DureeComptee(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Element(portee, i);
    if (!e || e->hauteur == kHauteurBlanc || DebutTenueVers(portee, i) >= 0)
        return 0;
    return (int32_t)e->duree;
}

// The plain text is taken to lie inside the block, so the bound is what remains after its start:
// text beginning at byte 40 of a 256-byte field is read over 216 bytes at most, even with no
// terminating zero.
std::string TexteBrut(const char *bloc, size_t taille)
{
    const char *t = bloc ? GetTexteBrut(bloc) : nullptr;
    return t ? std::string(t, strnlen(t, taille - (size_t)(t - bloc))) : std::string();
}

std::string TexteHandle(Handle h)
{
    return h ? std::string((const char *)*h, (size_t)GetHandleSize(h)) : std::string();
}

} // namespace

// Whole units only, the remainder dropped: anything shorter than kTicksCodeDuree gives 0, and long
// notes stop at kDureeSymboleMax so the code fits its byte.
uint8_t CodeDureeSymbole(int32_t duree)
{
    const int32_t c = duree <= 0 ? 0 : duree / kTicksCodeDuree;
    return (uint8_t)(c > kDureeSymboleMax ? kDureeSymboleMax : c);
}

// Pitch 60 becomes 62, while zero and negative pitches share code 1. Code 0 is thus left to the
// bar mark, whose two bytes are both 0.
int16_t CodeHauteurSymbole(int16_t hauteur) { return hauteur <= 0 ? 1 : (int16_t)(hauteur + 2); }

Boolean AjouteOctetHandle(Handle h, uint8_t octet) { return h && TeloAppendPtrToHandle(&octet, h, 1); }

// Adds to what *duree already holds, so a caller wanting one note's length sets it to 0 first. The
// pitch is optional and is only ever raised, which lets successive calls over a chord leave its
// highest code. A note of 480 tied to one of 240 adds 720.
Boolean AjouteDureeLiee(PorteeHdl portee, int32_t index, int16_t *hauteur, int32_t *duree)
{
    const EltPortee *e = Element(portee, index);
    if (!e || !duree)
        return false;
    // Summed in 64 bits so that a long chain saturates at the 32-bit maximum instead of wrapping.
    int64_t total = (int64_t)*duree + e->duree;
    if (hauteur)
        *hauteur = std::max(*hauteur, CodeHauteurSymbole(e->hauteur));
    // Along the chain; each step goes to a later note, and the count
    // bounds a damaged chain.
    int32_t k = index;
    for (int32_t pas = 0; pas < (*portee)->nbElements; pas++) {
        const int32_t j = FinTenue(portee, k);
        const EltPortee *suite = Element(portee, j);
        if (!suite)
            break;
        total += suite->duree;
        k = j;
    }
    *duree = (int32_t)std::min<int64_t>(total, 0x7FFFFFFF);
    return *duree > 0;
}

// Reads one chord: elements carrying kDrapeauAccord continue it and the first one without the flag
// closes it. Pitches 60 and 64 lasting 480 and 240 give code 66 and length 240.
Boolean LitGroupeNotesRecherche(PorteeHdl portee, int32_t *index, int16_t *hauteur, int32_t *duree)
{
    if (!portee || !index || !hauteur || !duree || !Element(portee, *index))
        return false;
    int16_t h = kHauteurGroupeVide;
    int32_t plusCourte = kDureeGroupeVide;
    for (int32_t i = *index; Element(portee, i); i++) {
        int32_t d = 0;
        // On failure the index rests on the element that has no counted length, not after it, and
        // the pitch and length outputs are untouched. A caller that goes on must step past that
        // element itself.
        if (DureeComptee(portee, i) <= 0 || !AjouteDureeLiee(portee, i, &h, &d)) {
            *index = i;
            return false;
        }
        plusCourte = std::min(plusCourte, d);
        if (!(Element(portee, i)->drapeaux & kDrapeauAccord)) {
            *index = i + 1;
            *hauteur = h;
            *duree = plusCourte;
            return true;
        }
    }
    // A group the staff ends inside.
    *index = (*portee)->nbElements;
    return false;
}

// Writes two bytes per symbol, a pitch code and a length code, and returns how many symbols there
// are, bar marks included. Null arguments give 0 and a failed append gives -1, with the symbols
// written so far left in the handle.
int32_t EcritSymbolesPortee(PorteeHdl portee, Handle sortie)
{
    if (!portee || !sortie)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    int32_t nb = 0, derniereMesure = 0;
    int32_t i = 0;
    while (Element(portee, i)) {
        // A bar mark before a group of a later bar, however many bars on.
        const int32_t mesure = partition ? GetMesureAuTemps(partition, GetTempsElement(portee, i)) : 0;
        // The mark is written before the group is known to give a symbol, so a later bar holding
        // only a blank still gets one. Nothing marks bar 0, and a staff without a score has no
        // marks.
        if (mesure > derniereMesure) {
            if (!AjouteOctetHandle(sortie, 0) || !AjouteOctetHandle(sortie, 0))
                return -1;
            nb++;
            derniereMesure = mesure;
        }
        int16_t h = kHauteurGroupeVide;
        int32_t plusCourte = kDureeGroupeVide;
        Boolean ecrit = false;
        // The loop's own increment still runs after ecrit is set, which leaves i just past the
        // chord's last note.
        for (; Element(portee, i) && !ecrit; i++) {
            int32_t d = 0;
            // An element without length gives no symbol, and the group
            // being gathered starts again after it.
            if (DureeComptee(portee, i) <= 0 || !AjouteDureeLiee(portee, i, &h, &d)) {
                // The break skips the loop's increment, so the step is made here; without it the
                // outer loop would meet the same element for ever.
                i++;
                break;
            }
            plusCourte = std::min(plusCourte, d);
            if (!(Element(portee, i)->drapeaux & kDrapeauAccord)) {
                if (!AjouteOctetHandle(sortie, (uint8_t)h) || !AjouteOctetHandle(sortie, CodeDureeSymbole(plusCourte)))
                    return -1;
                nb++;
                ecrit = true;
            }
        }
        // A group still open at the end gives no symbol.
    }
    return nb;
}

void TailleVignetteMusl(int32_t hauteur, int32_t largeur, int16_t *h, int16_t *l)
{
    *h = *l = 0;
    if (hauteur <= 0 || largeur <= 0)
        return;
    // The longer side takes the full kCoteVignetteMusl and the other follows in proportion,
    // rounded down. A very thin picture can round to 0, and the caller then writes no thumbnail.
    if (hauteur >= largeur) {
        *h = kCoteVignetteMusl;
        *l = (int16_t)((int64_t)largeur * kCoteVignetteMusl / hauteur);
    } else {
        *l = kCoteVignetteMusl;
        *h = (int16_t)((int64_t)hauteur * kCoteVignetteMusl / largeur);
    }
}

// Without a current score there is nothing to summarise and the result is true. False means a
// staff's symbols could not be built or the file write failed. The port returned by the image
// callback belongs to this function, which disposes of it on either way out.
Boolean EcritResumeMusl(DocumentModele *doc, const char *chemin, int16_t type, int16_t indexMorceau,
                        ProcImageMusl image, void *contexte)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return true;
    Record r;
    r.Tag("musl");
    r.U32(kVersionMusl);
    r.U16((uint16_t)type);
    size_t c = r.Debut("Fnam");
    r.Texte(chemin ? chemin : "");
    r.Fin(c);
    c = r.Debut("IAbc");
    r.U16((uint16_t)indexMorceau);
    r.Fin(c);
    std::string titres[3];
    for (int k = 0; k < 3; k++)
        titres[k] = TexteBrut(doc->natif.titres[k].texte, sizeof doc->natif.titres[k].texte);
    c = r.Debut("Finf");
    for (const std::string &t : titres)
        r.Texte(t);
    r.Fin(c);
    // The text objects of the pages, in list order, each with a space.
    std::string objets;
    const int32_t nbObjets = GetNbObjetsPage(partition);
    for (int32_t k = 0; k < nbObjets; k++) {
        const ObjetPage &o = ((const ObjetPage *)*(*partition)->objetsPage)[k];
        if (o.genre != kObjetPageTexte || !o.donnees)
            continue;
        objets += TexteBrut((const char *)*o.donnees, (size_t)GetHandleSize(o.donnees)) + " ";
    }
    c = r.Debut("Fobj");
    r.Texte(objets);
    r.Fin(c);
    const int32_t secondes = TicksToMs(partition, (uint32_t)std::max(0, GetDernierTempsSequence(partition)), true) / 1000;
    c = r.Debut("Dure");
    r.U16((uint16_t)secondes);
    r.Fin(c);

    GrafPort *vignette = nullptr;
    if (image) {
        int16_t sortie = 0;
        vignette = image(contexte, &sortie);
    }
    if (vignette) {
        Rect bornes;
        GetPortBounds(vignette, &bornes);
        int16_t h = 0, l = 0;
        TailleVignetteMusl(bornes.bottom - bornes.top, bornes.right - bornes.left, &h, &l);
        // The grey thumbnail: its height and width, then its bit stream.
        Handle code = h > 0 && l > 0 ? EncodeApercuGris(vignette, h, l) : nullptr;
        if (code) {
            c = r.Debut("Pict");
            r.Octets(*code, (size_t)GetHandleSize(code));
            r.Fin(c);
            DisposeHandleMem(code);
        }
    }

    // The staff blocks, then their count before them.
    Record blocs;
    int16_t nbBlocs = 0;
    // The score's rank starts from its source. A MusicXML score of 4 staves and 100 bars has 150 +
    // 80 + 200 = 430 before the extras each staff adds below.
    int32_t qualite = type == kTypeNatifMusl ? 200 : type == kTypeMusicXMLMusl ? 150 : type == kTypeMidiMusl ? 100 : 0;
    qualite += 20 * (*partition)->nbPortees + 2 * (*partition)->nbMesures;
    Boolean ok = true;
    for (int16_t s = 0; s < (*partition)->nbPortees && ok; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        const Instrument *ins = (*partition)->instruments && slot >= 0 && slot < (*partition)->nbInstruments
                                    ? &(*partition)->instruments[slot]
                                    : nullptr;
        const Handle paroles = (*p)->ligneParolesPresente ? ConstruitTexteParolesHandle(p, 1, true) : nullptr;
        const Handle ligne2 = (*p)->ligneTexte2Presente ? ConstruitTexteParolesHandle(p, 2, true) : nullptr;
        // Copied into strings so both handles can be freed at once, before the skip below leaves
        // this pass of the loop.
        const std::string texteParoles = TexteHandle(paroles), texteLigne2 = TexteHandle(ligne2);
        if (paroles)
            DisposeHandleMem(paroles);
        if (ligne2)
            DisposeHandleMem(ligne2);
        // These extras come before the skip, so a staff that gets no block still raises the
        // quality.
        qualite += (*p)->ligneParolesPresente ? 10 : 0;
        qualite += (*p)->ligneTexte2Presente ? 5 : 0;
        qualite += ins && ins->panFixe && ins->pan != kPanCentre ? 10 : 0;
        const int16_t genre = (int16_t)(*p)->type;
        // Skipped staves leave gaps in the numbering, which is why each block carries its staff's
        // index: if only staves 0 and 2 have blocks, the count is 2 and the indexes are 0 and 2.
        if ((*p)->nbElements <= 0 || genre == 2 || genre == 4 || genre == 8)
            continue;
        SignalePortAChoisir(doc);
        Handle symboles = NewHandleMem(0, kTagSymboles);
        // A failed allocation takes the same -1 as a failed append, so one test covers both. A
        // count of 0 is no failure and still makes a block.
        const int32_t nb = symboles ? EcritSymbolesPortee(p, symboles) : -1;
        ok = nb >= 0;
        if (ok) {
            c = blocs.Debut("Sind");
            blocs.U16((uint16_t)s);
            blocs.Fin(c);
            c = blocs.Debut("Stan");
            blocs.Texte(std::string((*p)->nom, strnlen((*p)->nom, sizeof (*p)->nom)));
            blocs.Fin(c);
            c = blocs.Debut("Sins");
            blocs.U32((uint32_t)(ins ? ins->numeroSon : 0));
            blocs.Fin(c);
            c = blocs.Debut("Symb");
            blocs.U32((uint32_t)nb);
            blocs.Octets(*symboles, (size_t)GetHandleSize(symboles));
            blocs.Fin(c);
            c = blocs.Debut("Slan");
            blocs.U16((uint16_t)(*p)->langueChanteur);
            blocs.Fin(c);
            // The lyrics chunk follows the staff's flag and may hold an empty text, whereas the
            // second line's chunk appears only when it has text.
            if ((*p)->ligneParolesPresente) {
                c = blocs.Debut("Slyr");
                blocs.Texte(texteParoles);
                blocs.Fin(c);
            }
            if (!texteLigne2.empty()) {
                c = blocs.Debut("Schr");
                blocs.Texte(texteLigne2);
                blocs.Fin(c);
            }
            // An empty chunk, length 0, closes the block; the chunks before it are partly
            // optional, so their number does not tell where it ends.
            blocs.Fin(blocs.Debut("Send"));
            nbBlocs++;
        }
        if (symboles)
            DisposeHandleMem(symboles);
    }
    // Nothing has gone to the file yet, so giving up here leaves no partial record.
    if (!ok) {
        if (vignette)
            DisposeGWorld(vignette);
        return false;
    }
    c = r.Debut("Stav");
    r.U16((uint16_t)nbBlocs);
    r.Octets(blocs.o.data(), blocs.o.size());
    r.Fin(c);
    qualite = std::max(0, std::min<int32_t>(kQualiteMax, qualite));
    c = r.Debut("Qual");
    r.U16((uint16_t)qualite);
    r.Fin(c);
    r.Tag("musl");

    // The converted score joins the online browser's list (its texts are
    // copied there).
    std::string adresse = chemin ? chemin : "", nom = adresse.substr(adresse.find_last_of('/') + 1);
    std::string titre = titres[0];
    ResultatVantrel resultat;
    memset(&resultat, 0, sizeof resultat);
    resultat.id = 0;
    // These pointers lead into local strings, which have to stay alive and unchanged until the
    // result has been added to the list.
    resultat.fileAddress = (Ptr)&adresse[0];
    resultat.fileName = (Ptr)&nom[0];
    resultat.title = (Ptr)&titre[0];
    resultat.tuneIndex = -1;
    resultat.relevance = (int16_t)qualite;
    resultat.fileKind = type;
    // Held at 32767 seconds to fit the signed 16-bit field.
    resultat.duration = (int16_t)std::min<int32_t>(secondes, INT16_MAX);
    resultat.rating1000 = -1;
    resultat.rating10 = -1;
    resultat.size = chemin ? (int32_t)TeloGetFileSize(chemin) : 0;
    resultat.date = (int32_t)time(nullptr);
    resultat.marker = kMarqueurResultatConverti;
    AjouteResultatConverti(&resultat);
    if (vignette)
        DisposeGWorld(vignette);
    return WriteBlock(r.o.data(), (int32_t)r.o.size()) && !GetFileError();
}
