// Tutorial project files: the chunk reader that fills a ProjetTutoriel
// and the frame writer. Lengths of data chunks come from the file and are
// bounded by the bytes left in the current stream before anything is
// allocated. A packed section ("zipb") is unpacked into a memory stream
// that becomes the current stream while its chunks are read.
#include "BreTutorielFichier.h"

#include "BreCodeAR.h"
#include "BreTutorielLecteur.h"
#include "BreFenetreVideo.h"

#include "BreAlertes.h"
#include "BreStyles.h"

#include "CompatAccessors.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"

#include <string.h>
#include <vector>

// Packs four bytes with the first one highest. LitChunksJusqua uses it for tags and also for
// lengths, which have the same byte order in the file.
#define ZET_TAG(a, b, c, d) ((uint32_t)(a) << 24 | (uint32_t)(b) << 16 | (uint32_t)(c) << 8 | (uint32_t)(d))

static const OSType kTagDonnees = TELO_FOURCC('H', '0', '1', '0');

enum {
    // Packed sections inside packed sections: each level is unpacked
    // whole in memory, so their depth is bounded.
    kProfondeurZipMax = 4,
    kCapaciteNomPolice = 254,
    kVersionMaxTutoriel = 2,
    kCroissancePuits = 65536
};

// The current stream, and where it ends (to bound lengths read from it).
static FILE *sFlux;
static int64_t sFinFlux;
// Zero while the file itself is being read; raised around each packed section.
static int32_t sProfondeurZip;
// While a load runs, frames and a frame's objects gather here and join
// their lists in one growth each, so that many of them load in time
// linear in the file.
static std::vector<FrameTutoriel> *sFramesLues;
// Set while LitFrame runs. When null, LitChunkFrame adds an object directly to the frame.
static std::vector<ObjetTutoriel> *sObjetsLus;

// The memory sink of the writer.
static Handle sPuits;
// Bytes written so far, while sPuitsCapacite is the size the handle was last given.
static int32_t sPuitsUtilise;
static int32_t sPuitsCapacite;
static Boolean sErreurEcriture;

// Seeks to the end and back, leaving the read position as it was. A stream that can't seek
// measures 0 and so counts as finished.
static int64_t MesureFlux(FILE *f)
{
    if (!f)
        return 0;
    const long ici = ftell(f);
    if (ici < 0 || fseek(f, 0, SEEK_END) != 0)
        return 0;
    const long fin = ftell(f);
    fseek(f, ici, SEEK_SET);
    return fin < 0 ? 0 : fin;
}

// Hands back the previous stream without closing it. The recorded end is overwritten, so a caller
// that wants to return to the old stream must save sFinFlux first, as LitSectionPaquetee does.
FILE *FixeFluxTutoriel(FILE *flux)
{
    FILE *avant = sFlux;
    sFlux = flux;
    sFinFlux = MesureFlux(flux);
    return avant;
}

void FermeFluxTutoriel(void)
{
    if (sFlux)
        fclose(sFlux);
    sFlux = nullptr;
    sFinFlux = 0;
}

int64_t PositionFluxTutoriel(void)
{
    if (!sFlux)
        return 0;
    const long p = ftell(sFlux);
    return p < 0 ? 0 : p;
}

// Bytes between the read position and the stream's end.
static int64_t OctetsRestants(void)
{
    if (!sFlux)
        return 0;
    const int64_t reste = sFinFlux - PositionFluxTutoriel();
    return reste > 0 ? reste : 0;
}

// Fills the whole buffer whatever happens: missing bytes become zero. The small readers ignore the
// result and rely on this: with the single byte 0x12 left, ZetLitShort returns 0x1200.
Boolean ZetLitBloc(void *octets, uint32_t n)
{
    if (n == 0)
        return true;
    if (!sFlux) {
        memset(octets, 0, n);
        return false;
    }
    const size_t lus = fread(octets, 1, n, sFlux);
    if (lus < n)
        memset((uint8_t *)octets + lus, 0, n - lus);
    return lus == n;
}

// Also true when no bytes remain but no read has yet failed, a state feof does not report.
Boolean ZetFinFichier(void) { return !sFlux || feof(sFlux) || OctetsRestants() == 0; }

void ZetSkip(int64_t longueur)
{
    if (sPuits)
        Collapse("ZetSkip: error Handle");
    if (longueur < 1 || !sFlux)
        return;
    // A length past the end stops at the end.
    const int64_t reste = OctetsRestants();
    // The limit also guarantees that the offset passed to the last fseek fits a long.
    if (longueur >= reste) {
        fseek(sFlux, 0, SEEK_END);
        fgetc(sFlux); // sets the end-of-file mark
        return;
    }
    fseek(sFlux, (long)longueur, SEEK_CUR);
}

uint8_t ZetLitOctet(void)
{
    uint8_t b = 0;
    ZetLitBloc(&b, 1);
    return b;
}

int16_t ZetLitShort(void)
{
    uint8_t b[2];
    ZetLitBloc(b, 2);
    // The value is assembled byte by byte, high byte first, so it does not depend on the machine's
    // byte order.
    return (int16_t)(b[0] << 8 | b[1]);
}

int32_t ZetLitLong(void)
{
    uint8_t b[4];
    ZetLitBloc(b, 4);
    // The bytes are widened to unsigned before shifting; a first byte of 0x80 or more would
    // overflow a signed int.
    return (int32_t)((uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]);
}

int32_t ZetLitLong2(void) { return ZetLitLong(); }

// The file stores left before top, so the fields are read one at a time instead of copying the
// structure. ZetEcritRect uses the same order.
void ZetLitRect(Rect *r)
{
    r->left = ZetLitShort();
    r->top = ZetLitShort();
    r->right = ZetLitShort();
    r->bottom = ZetLitShort();
}

void ZetLitPoint(Point *p)
{
    p->h = ZetLitShort();
    p->v = ZetLitShort();
}

// A component takes four bytes in the file with its value in the low two, so the high two are
// skipped. EcritChunkCouleur writes that layout, 12 bytes in total.
void ZetLitCouleur(RGBColor *c)
{
    ZetSkip(2);
    c->red = (uint16_t)ZetLitShort();
    ZetSkip(2);
    c->green = (uint16_t)ZetLitShort();
    ZetSkip(2);
    c->blue = (uint16_t)ZetLitShort();
}

// Reads a 16-bit unsigned length and then the text, keeping what fits with its terminator. The
// excess is skipped so that the next read starts in the right place: 40 bytes into a capacity of
// 32 keep 31 and skip 9.
void ZetLitTexte(char *texte, int32_t capacite)
{
    const int32_t n = (uint16_t)ZetLitShort();
    int32_t gardes = n;
    if (n >= capacite)
        gardes = capacite > 0 ? capacite - 1 : 0;
    if (gardes > 0)
        ZetLitBloc(texte, (uint32_t)gardes);
    ZetSkip(n - gardes);
    if (capacite > 0)
        texte[gardes] = 0;
}

// A font is stored as a number and a name. The listed numbers are returned as they are; for others
// the name decides, and the standard font is used if it is empty or not found. The name is read in
// either case, to get past it.
int16_t ZetLitFont(void)
{
    int16_t police = ZetLitShort();
    char nom[kCapaciteNomPolice];
    ZetLitTexte(nom, sizeof nom);
    switch (police) {
    case 0:
    case 1:
    case 3:
    case 13:
    case 14:
    case 20:
        return police;
    default:
        break;
    }
    int16_t trouvee = 0;
    if (nom[0] && CarboniseGetIDFontFromName(nom, &trouvee))
        return trouvee;
    return GetPoliceStandard(0);
}

// Returns a new handle owned by the caller, or null. On a failed allocation the bytes are still
// skipped, so the following chunk is found. A length of 0 gives an empty handle, not null.
Handle ZetLitData(uint32_t longueur)
{
    // The comparison is done in 64 bits, so a length above 2 GB does not turn negative.
    if (longueur > OctetsRestants()) {
        // The stated length runs past the file: nothing is kept.
        ZetSkip(longueur);
        return nullptr;
    }
    Handle h = NewHandleMem(longueur, kTagDonnees);
    if (!h) {
        ZetSkip(longueur);
        return nullptr;
    }
    if (longueur > 0 && !ZetLitBloc(*h, longueur)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// Reads eight-byte headers, a tag and a length, and passes them to `traite`, which must consume
// the chunk's bytes itself. True means the closing tag was met; false means the stream ended first
// or the handler refused to go on.
Boolean LitChunksJusqua(uint32_t fin, ProcChunkTutoriel traite, void *contexte)
{
    for (;;) {
        uint8_t entete[8];
        if (!ZetLitBloc(entete, 8))
            return false;
        const uint32_t tag = ZET_TAG(entete[0], entete[1], entete[2], entete[3]);
        const uint32_t longueur = ZET_TAG(entete[4], entete[5], entete[6], entete[7]);
        // The closing chunk's length is not used, so it must carry no data.
        if (tag == fin)
            return true;
        if (!traite(tag, longueur, contexte))
            return false;
        if (ZetFinFichier())
            return false;
    }
}

Boolean LitEnteteTutoriel(uint32_t tag, uint32_t longueur, void *contexte)
{
    ProjetTutoriel *projet = (ProjetTutoriel *)contexte;
    switch (tag) {
    case ZET_TAG('x', 'i', 'z', 'e'):
        projet->largeur = ZetLitShort();
        break;
    case ZET_TAG('y', 'i', 'z', 'e'):
        projet->hauteur = ZetLitShort();
        break;
    case ZET_TAG('s', 'p', 'i', 'z'):
        projet->spiz = ZetLitShort();
        break;
    case ZET_TAG('n', 'b', 's', 'a'):
        projet->nbsa = ZetLitLong();
        break;
    case ZET_TAG('c', 'r', 'e', 'a'):
        ZetLitTexte(projet->createur, sizeof projet->createur);
        break;
    case ZET_TAG('l', 'a', 'n', 'g'):
        projet->langue = ZetLitShort();
        break;
    case ZET_TAG('v', 'e', 'r', 's'):
        // The refusal travels up: false ends the header loop, LitChunkProjet returns that result,
        // and the outer loop stops too.
        if (ZetLitShort() > kVersionMaxTutoriel) {
            Collapse("This tutorial file is too recent. Please update your plug-in");
            return false;
        }
        break;
    default:
        ZetSkip(longueur);
        break;
    }
    return true;
}

Boolean LitChunkObjet(uint32_t tag, uint32_t longueur, void *contexte)
{
    ObjetTutoriel *objet = (ObjetTutoriel *)contexte;
    switch (tag) {
    case ZET_TAG('o', 'b', 'j', 't'):
        objet->genre = ZetLitShort();
        break;
    case ZET_TAG('o', 'b', 'j', 'r'):
        ZetLitRect(&objet->rect);
        break;
    case ZET_TAG('o', 'b', 'j', 'd'):
        // A repeated data chunk replaces the earlier one, whose handle is released here.
        if (objet->donnees)
            DisposeHandleMem(objet->donnees);
        objet->donnees = ZetLitData(longueur);
        break;
    case ZET_TAG('o', 'b', 'p', 'p'):
        ZetLitPoint(&objet->point1);
        break;
    case ZET_TAG('o', 'b', 'p', 'r'):
        ZetLitPoint(&objet->point2);
        break;
    case ZET_TAG('o', 'f', 'n', 't'):
        objet->police = ZetLitFont();
        break;
    case ZET_TAG('o', 'f', 'a', 'c'):
        objet->style = ZetLitShort();
        break;
    case ZET_TAG('o', 's', 'z', 'e'):
        objet->taille = ZetLitShort();
        break;
    case ZET_TAG('o', 'f', 'r', 'c'):
        ZetLitCouleur(&objet->couleurTexte);
        break;
    case ZET_TAG('o', 'b', 'k', 'c'):
        ZetLitCouleur(&objet->couleurFond);
        break;
    default:
        ZetSkip(longueur);
        break;
    }
    return true;
}

// A data chunk into a handle field, replacing what a repeated chunk held.
static void LitDonneesChamp(Handle *champ, uint32_t longueur)
{
    if (*champ)
        DisposeHandleMem(*champ);
    *champ = ZetLitData(longueur);
}

// Fills one frame. Fixed-size fields are read by their type without checking `longueur`; data
// chunks and unknown tags depend on it.
Boolean LitChunkFrame(uint32_t tag, uint32_t longueur, void *contexte)
{
    FrameTutoriel *frame = (FrameTutoriel *)contexte;
    switch (tag) {
    case ZET_TAG('n', 'b', 'm', 'l'):
        frame->attribut = ZetLitOctet();
        break;
    case ZET_TAG('n', 'b', 'm', 's'):
        // Two chunks set the duration and the later one wins. The writer puts this short form
        // first, so the full 32-bit value that follows replaces it.
        frame->duree = ZetLitShort();
        break;
    case ZET_TAG('n', 'b', 'l', 'o'):
        frame->duree = ZetLitLong();
        break;
    case ZET_TAG('c', 'p', 't', 't'):
        frame->codage = ZetLitShort();
        break;
    case ZET_TAG('f', 'r', 'r', 'f'):
        frame->frameReference = ZetLitShort();
        break;
    case ZET_TAG('r', 'w', 'd', 't'):
        LitDonneesChamp(&frame->image, longueur);
        break;
    case ZET_TAG('r', 'f', 'r', 'c'):
        ZetLitRect(&frame->rectCurseur);
        break;
    case ZET_TAG('r', 'f', 'r', 'd'):
        ZetLitRect(&frame->destCurseur);
        break;
    case ZET_TAG('r', 'f', 'r', 'b'):
        frame->clic = ZetLitOctet();
        break;
    case ZET_TAG('f', 'r', 'c', 'd'):
        LitDonneesChamp(&frame->curseur, longueur);
        break;
    case ZET_TAG('b', 'e', 'g', 'o'): {
        ObjetTutoriel objet;
        InitObjetTutoriel(&objet);
        // The result is not tested: an object cut short by the end of the stream is kept with the
        // fields read so far.
        LitChunksJusqua(ZET_TAG('e', 'n', 'd', 'o'), LitChunkObjet, &objet);
        if (sObjetsLus) {
            // The copy takes over the `donnees` handle, so the local object must not free it.
            sObjetsLus->push_back(objet);
            break;
        }
        const int32_t i = AjouteObjetTutoriel(frame);
        // The structure is copied into the new slot together with its handle. If no slot could be
        // added, that handle has no other owner and is freed.
        if (i >= 0)
            *ObjetTutorielA(frame, i) = objet;
        else if (objet.donnees)
            DisposeHandleMem(objet.donnees);
        break;
    }
    case ZET_TAG('z', 'i', 'p', 'b'):
        // Its chunks are read as members of the frame.
        break;
    default:
        ZetSkip(longueur);
        break;
    }
    return true;
}

// Releases what the frame refers to, not the record itself, which may be a local variable or a
// vector element.
static void LibereRecordFrame(FrameTutoriel *frame)
{
    if (frame->image)
        DisposeHandleMem(frame->image);
    if (frame->curseur)
        DisposeHandleMem(frame->curseur);
    LibereListeObjetsTutoriel(frame->objets);
}

static void LibereObjetsLus(std::vector<ObjetTutoriel> &objets)
{
    for (ObjetTutoriel &o : objets)
        if (o.donnees)
            DisposeHandleMem(o.donnees);
}

// Reads a frame into a local record and then gives it one owner: the vector of the running load,
// or the project. If the frame can't be kept, its handles are freed.
static void LitFrame(ProjetTutoriel *projet)
{
    FrameTutoriel frame;
    memset(&frame, 0, sizeof frame);
    // Applies when the frame has no 'cptt' chunk.
    frame.codage = kCodageRLE;
    std::vector<ObjetTutoriel> objets;
    std::vector<ObjetTutoriel> *avant = sObjetsLus;
    sObjetsLus = &objets;
    LitChunksJusqua(ZET_TAG('e', 'n', 'd', 'f'), LitChunkFrame, &frame);
    // The pointer refers to a local vector, so the previous value must be back before the function
    // returns.
    sObjetsLus = avant;
    // Until the objects have joined the frame's list, their data handles belong to this vector and
    // have to be freed on failure.
    if (!AjouteObjetsTutoriel(&frame, objets.data(), (int32_t)objets.size()))
        LibereObjetsLus(objets);
    // Frames at or past the player's limit are never shown: not kept.
    const size_t deja = (size_t)NombreFramesTutoriel(projet) + (sFramesLues ? sFramesLues->size() : 0);
    // The count includes frames gathered in this load but not yet in the project.
    if (deja >= (size_t)kLimiteFramesTutoriel) {
        LibereRecordFrame(&frame);
        return;
    }
    if (sFramesLues) {
        sFramesLues->push_back(frame);
        return;
    }
    const int32_t i = InsereFrameTutoriel(projet, kLimiteFramesTutoriel);
    if (i >= 0)
        *FrameTutorielA(projet, i) = frame;
    else
        LibereRecordFrame(&frame);
}

// A packed section: its unpacked bytes are a top-level chunk stream closed
// by "zipe", read from memory as the current stream.
static void LitSectionPaquetee(ProjetTutoriel *projet, uint32_t longueur)
{
    // Both tests come before the allocation. A refused section is skipped whole, so the chunks
    // after it are still read.
    if (longueur > OctetsRestants() || sProfondeurZip >= kProfondeurZipMax) {
        ZetSkip(longueur);
        return;
    }
    Ptr paquet = NewPtrMem(longueur ? longueur : 1, TELO_FOURCC('d', 'z', 'i', 'p'));
    if (!paquet) {
        ZetSkip(longueur);
        return;
    }
    const Boolean lu = ZetLitBloc(paquet, longueur);
    Handle depaquete = lu ? DecodeAR(paquet, longueur) : nullptr;
    DisposePtrMem(paquet);
    if (!depaquete)
        return;
    const Size taille = GetTailleHandle(depaquete);
    // The stream reads straight from the handle's memory, so the handle must be neither resized
    // nor freed before fclose. An empty result opens no stream.
    FILE *memoire = taille > 0 ? fmemopen(*depaquete, (size_t)taille, "rb") : nullptr;
    if (memoire) {
        // Saved because FixeFluxTutoriel replaces it with the memory stream's end.
        const int64_t fin = sFinFlux;
        FILE *avant = FixeFluxTutoriel(memoire);
        // LitChunkProjet may meet another packed section in here and come back to this function;
        // the counter stops that at kProfondeurZipMax.
        sProfondeurZip++;
        LitChunksJusqua(ZET_TAG('z', 'i', 'p', 'e'), LitChunkProjet, projet);
        sProfondeurZip--;
        fclose(memoire);
        // Both values are put back by hand, which returns to the outer stream just after the
        // packed bytes without measuring it again.
        sFlux = avant;
        sFinFlux = fin;
    }
    DisposeHandleMem(depaquete);
}

// Handles top-level chunks, from the file or from an unpacked section. Frames and packed sections
// go on to the progress report below; the others return directly.
Boolean LitChunkProjet(uint32_t tag, uint32_t longueur, void *contexte)
{
    ProjetTutoriel *projet = (ProjetTutoriel *)contexte;
    switch (tag) {
    case ZET_TAG('e', 'n', 't', 'd'):
        return LitChunksJusqua(ZET_TAG('e', 'n', 't', 'f'), LitEnteteTutoriel, projet);
    case ZET_TAG('x', 'i', 'z', 'e'):
        projet->largeur = ZetLitShort();
        return true;
    case ZET_TAG('y', 'i', 'z', 'e'):
        projet->hauteur = ZetLitShort();
        return true;
    case ZET_TAG('b', 'e', 'g', 'f'):
        LitFrame(projet);
        break;
    case ZET_TAG('z', 'i', 'p', 'b'):
        LitSectionPaquetee(projet, longueur);
        break;
    default:
        ZetSkip(longueur);
        return true;
    }
    // Inside a packed section the position refers to the memory stream and can't be compared with
    // the file size given to the progress display.
    if (sProfondeurZip == 0 && PositionFluxTutoriel() != 0)
        ProgressionTutoriel(PositionFluxTutoriel());
    return true;
}

// Returns true once the file has been opened, even if its chunks end early; the frames gathered
// until then are kept. If it can't be opened, the project is not reset.
Boolean ChargeProjetTutoriel(ProjetTutoriel *projet, const char *chemin)
{
    FILE *f = chemin ? OuvreFichier(chemin, "rb") : nullptr;
    if (f) {
        DebutProgressionTutoriel("Loading project...", MesureFlux(f));
        RemiseAZeroTutoriel(projet);
        FixeFluxTutoriel(f);
        sProfondeurZip = 0;
        std::vector<FrameTutoriel> frames;
        sFramesLues = &frames;
        LitChunksJusqua(ZET_TAG(' ', 'e', 'n', 'd'), LitChunkProjet, projet);
        // Cleared before the vector goes out of scope, so that a later LitFrame does not write to
        // it.
        sFramesLues = nullptr;
        // If the frames could not join the project, their handles still belong to this vector.
        if (!AjouteFramesTutoriel(projet, frames.data(), (int32_t)frames.size()))
            for (FrameTutoriel &frame : frames)
                LibereRecordFrame(&frame);
        FermeFluxTutoriel();
    }
    projet->limiteFrames = kLimiteFramesTutoriel;
    FinProgressionTutoriel();
    return f != nullptr;
}

// Copies the record but not the data: the handles in `*frame` are the project's own, so the caller
// must not dispose of them.
Boolean ChargeFrameTutoriel(ProjetTutoriel *projet, int32_t index, FrameTutoriel *frame)
{
    if (index < 0 || index >= projet->limiteFrames)
        return false;
    FrameTutoriel *f = FrameTutorielA(projet, index);
    if (!f)
        return false;
    *frame = *f;
    return true;
}

// Writing.

int32_t FixeHandleEcriture(Handle h)
{
    const int32_t avant = sPuitsUtilise;
    sPuits = h;
    sPuitsUtilise = 0;
    sPuitsCapacite = 0;
    return avant;
}

// Reading the flag clears it, so a second call reports only errors made since the first.
Boolean ErreurEcritureTutoriel(void)
{
    const Boolean e = sErreurEcriture;
    sErreurEcriture = false;
    return e;
}

// The sink grows by a step for single bytes and to the exact size for
// blocks, as the written handle's size shows what was written.
static Boolean AgranditPuits(uint32_t n)
{
    if ((int64_t)sPuitsUtilise + n <= sPuitsCapacite)
        return true;
    // After a 10-byte block the capacity is 10; one more byte raises it to 65546, and later writes
    // fit without resizing. The handle can thus be longer than its content, whose exact length is
    // the count FixeHandleEcriture returns.
    int64_t capacite = n == 1 ? (int64_t)sPuitsCapacite + kCroissancePuits : (int64_t)sPuitsUtilise + n;
    if (capacite > INT32_MAX)
        return false;
    RetailleHandle(sPuits, (Size)capacite);
    // The size is read back to find out whether the resize worked.
    if (GetTailleHandle(sPuits) != (Size)capacite)
        return false;
    sPuitsCapacite = (int32_t)capacite;
    return true;
}

// A memory sink takes precedence over the stream. Failures are only recorded, so a caller can
// write a series of chunks and check once with ErreurEcritureTutoriel.
void ZetEcritOctets(const void *octets, uint32_t n)
{
    if (n == 0)
        return;
    if (sPuits) {
        if (!AgranditPuits(n)) {
            sErreurEcriture = true;
            return;
        }
        memcpy(*sPuits + sPuitsUtilise, octets, n);
        sPuitsUtilise += (int32_t)n;
        return;
    }
    if (!sFlux || fwrite(octets, 1, n, sFlux) != n)
        sErreurEcriture = true;
}

void ZetEcritOctet(uint8_t v) { ZetEcritOctets(&v, 1); }

void ZetEcritShort(int16_t v)
{
    const uint8_t b[2] = {(uint8_t)((uint16_t)v >> 8), (uint8_t)v};
    ZetEcritOctets(b, 2);
}

void ZetEcritLong(int32_t v)
{
    const uint32_t u = (uint32_t)v;
    const uint8_t b[4] = {(uint8_t)(u >> 24), (uint8_t)(u >> 16), (uint8_t)(u >> 8), (uint8_t)u};
    ZetEcritOctets(b, 4);
}

void ZetEcritRect(const Rect *r)
{
    ZetEcritShort(r->left);
    ZetEcritShort(r->top);
    ZetEcritShort(r->right);
    ZetEcritShort(r->bottom);
}

// Texts are cut at 65535 bytes, the most a 16-bit prefix can express. EcritChunkTexte uses the
// same function, so the chunk length and the prefix agree.
static uint16_t LongueurTexte(const char *texte)
{
    const size_t n = texte ? strlen(texte) : 0;
    return (uint16_t)(n > 65535 ? 65535 : n);
}

void ZetEcritTexte(const char *texte)
{
    const uint16_t n = LongueurTexte(texte);
    ZetEcritShort((int16_t)n);
    ZetEcritOctets(texte, n);
}

// The length must match the bytes that follow exactly, because the reader skips unknown chunks by
// it.
void EcritEnteteChunk(uint32_t tag, uint32_t longueur)
{
    ZetEcritLong((int32_t)tag);
    ZetEcritLong((int32_t)longueur);
}

void EcritChunkOctet(uint32_t tag, uint8_t v)
{
    EcritEnteteChunk(tag, 1);
    ZetEcritOctet(v);
}

void EcritChunkShort(uint32_t tag, int16_t v)
{
    EcritEnteteChunk(tag, 2);
    ZetEcritShort(v);
}

void EcritChunkLong(uint32_t tag, int32_t v)
{
    EcritEnteteChunk(tag, 4);
    ZetEcritLong(v);
}

void EcritChunkRect(uint32_t tag, const Rect *r)
{
    EcritEnteteChunk(tag, 8);
    ZetEcritRect(r);
}

void EcritChunkPoint(uint32_t tag, Point p)
{
    EcritEnteteChunk(tag, 4);
    ZetEcritShort(p.h);
    ZetEcritShort(p.v);
}

void EcritChunkCouleur(uint32_t tag, const RGBColor *c)
{
    EcritEnteteChunk(tag, 12);
    ZetEcritLong(c->red);
    ZetEcritLong(c->green);
    ZetEcritLong(c->blue);
}

void EcritChunkTexte(uint32_t tag, const char *texte)
{
    // The extra 2 is for the length prefix: "abc" makes a chunk of 5 bytes.
    EcritEnteteChunk(tag, 2u + LongueurTexte(texte));
    ZetEcritTexte(texte);
}

void EcritChunkData(uint32_t tag, const void *octets, uint32_t n)
{
    EcritEnteteChunk(tag, n);
    ZetEcritOctets(octets, n);
}

// A null handle is written as a zero-length chunk, which ZetLitData turns into an empty handle on
// reading.
void EcritChunkHandle(uint32_t tag, Handle h)
{
    if (!h) {
        EcritEnteteChunk(tag, 0);
        return;
    }
    EcritChunkData(tag, *h, (uint32_t)GetTailleHandle(h));
}

void EcritChunkFont(uint32_t tag, int16_t police)
{
    Str255 nomPascal;
    // Set beforehand so that the name counts as empty if GetFontName leaves it untouched.
    nomPascal[0] = 0;
    GetFontName(police, nomPascal);
    char nom[256];
    // A Pascal string starts with its length, at most 255, so the name and a terminator fit in 256
    // bytes.
    memcpy(nom, nomPascal + 1, nomPascal[0]);
    nom[nomPascal[0]] = 0;
    // Two bytes for the number and two for the text prefix: a six-letter name gives 10.
    EcritEnteteChunk(tag, 4u + nomPascal[0]);
    ZetEcritShort(police);
    ZetEcritTexte(nom);
}

// Writes a frame in the form LitFrame reads, to the sink or the stream. The error flag is cleared
// first, so the result covers this frame alone; an index without a frame writes nothing and
// returns false.
Boolean EcritFrameTutoriel(ProjetTutoriel *projet, int32_t index)
{
    const FrameTutoriel *frame = FrameTutorielA(projet, index);
    if (!frame)
        return false;
    sErreurEcriture = false;
    EcritEnteteChunk(ZET_TAG('b', 'e', 'g', 'f'), 0);
    EcritChunkOctet(ZET_TAG('n', 'b', 'm', 'l'), frame->attribut);
    // The short form is capped: a duration of 40000 is written here as 32000 and in full by the
    // next chunk.
    EcritChunkShort(ZET_TAG('n', 'b', 'm', 's'), (int16_t)(frame->duree <= 32000 ? frame->duree : 32000));
    EcritChunkLong(ZET_TAG('n', 'b', 'l', 'o'), frame->duree);
    EcritChunkShort(ZET_TAG('c', 'p', 't', 't'), (int16_t)frame->codage);
    EcritChunkShort(ZET_TAG('f', 'r', 'r', 'f'), frame->frameReference);
    EcritChunkHandle(ZET_TAG('r', 'w', 'd', 't'), frame->image);
    EcritChunkRect(ZET_TAG('r', 'f', 'r', 'c'), &frame->rectCurseur);
    EcritChunkRect(ZET_TAG('r', 'f', 'r', 'd'), &frame->destCurseur);
    EcritChunkOctet(ZET_TAG('r', 'f', 'r', 'b'), frame->clic);
    EcritChunkHandle(ZET_TAG('f', 'r', 'c', 'd'), frame->curseur);
    const int32_t n = NombreObjetsFrame(frame);
    for (int32_t i = 0; i < n; i++) {
        // `objets` is a handle to a contiguous array of objects, addressed here by index.
        const ObjetTutoriel *o = (const ObjetTutoriel *)*frame->objets + i;
        EcritEnteteChunk(ZET_TAG('b', 'e', 'g', 'o'), 0);
        EcritChunkShort(ZET_TAG('o', 'b', 'j', 't'), (int16_t)o->genre);
        EcritChunkRect(ZET_TAG('o', 'b', 'j', 'r'), &o->rect);
        EcritChunkPoint(ZET_TAG('o', 'b', 'p', 'p'), o->point1);
        EcritChunkPoint(ZET_TAG('o', 'b', 'p', 'r'), o->point2);
        // Left out when there is no data, so the field keeps its initial value on reading.
        if (o->donnees)
            EcritChunkHandle(ZET_TAG('o', 'b', 'j', 'd'), o->donnees);
        // Font, style and size are written for bubbles; other objects come back with the values
        // InitObjetTutoriel gives them.
        if (o->genre == kObjetBulle) {
            EcritChunkFont(ZET_TAG('o', 'f', 'n', 't'), o->police);
            EcritChunkShort(ZET_TAG('o', 'f', 'a', 'c'), o->style);
            EcritChunkShort(ZET_TAG('o', 's', 'z', 'e'), o->taille);
        }
        EcritChunkCouleur(ZET_TAG('o', 'f', 'r', 'c'), &o->couleurTexte);
        EcritChunkCouleur(ZET_TAG('o', 'b', 'k', 'c'), &o->couleurFond);
        EcritEnteteChunk(ZET_TAG('e', 'n', 'd', 'o'), 0);
    }
    // Closing chunks have length 0, as the reader goes on directly after their header.
    EcritEnteteChunk(ZET_TAG('e', 'n', 'd', 'f'), 0);
    return !sErreurEcriture;
}
