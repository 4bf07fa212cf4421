// Copy and paste of a selection through typed clipboard flavours. Our own
// flavours ('Selc', 'Note') are written as the current file into a growing
// handle, the count patched at the end; reading trusts nothing stored: the
// 'Note' reader bounds its record count by the bytes present and stops at
// the first record the data cut short, so a block cut anywhere pastes a
// prefix of its records or nothing.
#include "BreScrap.h"
#include "BreDiagramme.h"
#include "BreScrapAudio.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "BreNotesSelection.h"
#include "SDESPAGE.h"
#include "BreLois.h"
#include "BreScrapAudio.h"

#include "AttributsElement.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreCodecElements.h"
#include "BreCodecsListesPortee.h"
#include "BreEditSelection.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreInstrumentNatif.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreOrdreJeu.h"
#include "BreRenvoisEdition.h"
#include "BreSelection.h"
#include "SCleBat.h"
#include "BreSelectionElements.h"
#include "GrilleTemps.h"
#include "Neumes.h"
#include "PositionsElements.h"
#include "ArithmetiqueMesures.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "ClipMesures.h"
#include "CourbesParam.h"
#include "BreChantLecture.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Neumes.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGRAPHIXEdition.h"
#include "SINSTRUM.h"
#include "Scrap.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

// These four codes label memory blocks when they are allocated. The clipboard types are the
// separate kTypeScrap constants, so a tag can change without affecting what gets copied or pasted.
static const OSType kTagEcriture = TELO_FOURCC('S', 'N', 'o', 't');
static const OSType kTagLecture = TELO_FOURCC('T', '1', '7', '6');
static const OSType kTagCibles = TELO_FOURCC('l', 'c', 'p', 't');
static const OSType kTagInstruments = TELO_FOURCC('i', 'n', 's', 't');

enum {
    // The 'Note' header: a 4-byte record count, a 4-byte magic number and a 2-byte format version,
    // 10 bytes in all. OuvreLecteur subtracts it from the block size before bounding the count.
    kTailleEnteteNotes = 10,
    // The smallest record: the fixed fields, an element without optional
    // parts is larger still, and the rule-line flag.
    kTailleMinEnregistrement = 2 + 2 + 2 + 4 + 2 + 2 + 4 + 1,
    kTailleEnteteInstruments = 10,
    kToleranceFin = 3,
    kDureeDefautSilence = 40320,
    // Pasted drum records with a pitch of 0 or more are set to this one. Their sound comes instead
    // from the record's ligne field, through ChangeSonElement.
    kHauteurBatterie = 60
};

// The pointer leads into a relocatable handle. Inserting or removing an element can move the
// block, so call this again after such a change instead of keeping the old pointer.
static inline EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

static Boolean NotesFiltrees() { return (Prefs.ModeCopierColler & kFiltreNotes) != 0; }

// Semitones that the staff's instrument shifts a pitch, measured on note 60, or 0 when the
// preference is off. Copying adds it and pasting subtracts it. If 60 becomes 58 the result is -2:
// a written 62 is copied as 60, and pasted on the same staff it gives 60 + 2 = 62 again.
static int16_t Transposition(PartitionHdl partition, PorteeHdl portee)
{
    if (!Prefs.AppliqueInstrumentTranspositeurCopieColle)
        return 0;
    return (int16_t)(DecaleHauteurInstrument(partition, portee, 60) - 60);
}

// Pitches pushed out of range by transposition stick at the ends: 130 gives 127 and -3 gives 0. A
// clamped pitch does not come back when the opposite shift is applied.
static int8_t Borne127(int32_t h) { return (int8_t)std::min<int32_t>(127, std::max<int32_t>(0, h)); }

// ---------------------------------------------------------------------------
// The 'Note' reader

static struct LecteurNotes {
    // There is one reader for the whole module. Opening a block closes the one before it, so two
    // readings cannot be nested: finish or abandon one pass before starting the next.
    Handle bloc;
    Boolean possede;   // the reader disposes of the handle
    Boolean ouvert;    // the handle is the current read file
    // The number of records to attempt, already reduced to what the block's size allows. It is an
    // upper limit, since a record cut short ends the reading earlier.
    int32_t nombre;
    int32_t index;
    // The format version in force before the block was opened, put back on closing. Without that,
    // later reads elsewhere would decode their data by the clipboard's version.
    uint16_t ancienneVersion;
} gLecteurNotes = {nullptr, false, false, 0, 0, 0};

// Every exit of the reader comes through here, whether at the end of the data or on failure. The
// read file is closed before its handle is disposed of, and the final reset means a second call
// finds nothing left to do.
void FermeScrapNotes(int16_t flag)
{
    (void)flag;
    if (gLecteurNotes.ouvert) {
        CloseHandleFileRead();
        SetVersionLecture(gLecteurNotes.ancienneVersion);
    }
    if (gLecteurNotes.bloc && gLecteurNotes.possede)
        DisposeHandleMem(gLecteurNotes.bloc);
    gLecteurNotes = {nullptr, false, false, 0, 0, 0};
}

// Takes a block as the current one, checks its header and returns the number of records to expect,
// or 0. On 0 the reader is closed again, and an owned block has already been disposed of, so the
// caller has nothing to release.
static int32_t OuvreLecteur(Handle bloc, Boolean possede)
{
    FermeScrapNotes(0);
    if (!bloc)
        return 0;
    // The block and its ownership are recorded before the first check, because the failure paths
    // rely on FermeScrapNotes to dispose of an owned handle.
    gLecteurNotes.bloc = bloc;
    gLecteurNotes.possede = possede;
    if (GetTailleHandle(bloc) < kTailleEnteteNotes || !OpenHandleFileRead(bloc)) {
        FermeScrapNotes(0);
        return 0;
    }
    gLecteurNotes.ouvert = true;
    // Saved along with the open flag, before the block's own version is applied, so that a refusal
    // of the header also restores the right value.
    gLecteurNotes.ancienneVersion = VersionLecture;
    DebutLectureBornee();
    int32_t nombre = LitI32();
    const uint32_t magic = LitU32();
    const uint16_t version = (uint16_t)LitU16();
    // The three header fields are read first and judged together: a header that ran out of data, a
    // foreign magic number, or a count of zero or less is refused.
    if (DonneesEpuisees() || magic != kMagicScrapNotes || nombre <= 0) {
        FermeScrapNotes(0);
        return 0;
    }
    // The block's version takes effect only once the magic number has been accepted, and it then
    // governs the decoding of all its records.
    SetVersionLecture(version);
    // A count from outside: no more records than the bytes left can hold.
    const int64_t reste = (int64_t)GetTailleHandle(bloc) - kTailleEnteteNotes;
    // The smallest record is 2+2+2+4+2+2+4+1 = 19 bytes. A block with 60 bytes after its header
    // can therefore hold at most 3 records, even if its count claims a million.
    nombre = (int32_t)std::min<int64_t>(nombre, reste / kTailleMinEnregistrement);
    if (nombre <= 0) {
        FermeScrapNotes(0);
        return 0;
    }
    gLecteurNotes.nombre = nombre;
    gLecteurNotes.index = 0;
    return nombre;
}

// Fetches the 'Note' flavour into a new handle and gives it to the reader, which disposes of it on
// closing. When the clipboard has no such data, an earlier reading is closed as well, so no stale
// records can be read afterwards.
int32_t OuvreScrapNotes(void)
{
    Handle h = NewHandleMem(0, kTagLecture);
    if (!h)
        return 0;
    int32_t decalage = 0;
    if (GetScrap(h, kTypeScrapNote, &decalage) <= 0) {
        DisposeHandleMem(h);
        FermeScrapNotes(0);
        return 0;
    }
    return OuvreLecteur(h, true);
}

// Reads a lent block: the reader will not dispose of it, so the caller must keep it alive until
// the reading is closed and release it afterwards.
int32_t OuvreBlocNotes(Handle bloc) { return OuvreLecteur(bloc, false); }

// Reads the next record, returning 1, or 0 at the end, when the reader closes itself. The fields
// come in the order EcritEnregistrementNote writes them, and a change to one must be made in both.
// Marks returned through attributs and loi belong to the caller. Passing null for either one has
// its marks released here.
int32_t LitEnregistrementNote(PorteeHdl portee, EnregistrementNote *r, AttributsElement *attributs, Loi *loi)
{
    if (!gLecteurNotes.ouvert || gLecteurNotes.index >= gLecteurNotes.nombre || !r) {
        FermeScrapNotes(0);
        return 0;
    }
    memset(r, 0, sizeof *r);
    r->porteeSource = (int16_t)LitI16();
    r->porteeRelative = (int16_t)LitI16();
    r->batterie = (uint8_t)(LitU16() != 0);
    r->ligne = LitI32();
    r->loi = (int16_t)LitI16();
    r->zero = (int16_t)LitI16();
    r->decalage = LitI32();
    AttributsElement a;
    memset(&a, 0, sizeof a);
    // The element is read without a staff, so its attachment goes into the local structure. It
    // enters a staff's table later, in PoseAttributs.
    ReadElement(nullptr, -1, &r->element, &a);
    // A stored start time means nothing on the target staff. The start is marked unknown, to be
    // worked out from the element's new place.
    r->element.debut = kPasDeDebut;
    r->aLoi = (uint8_t)(LitU8() != 0);
    Loi l;
    Boolean loiLue = false;
    // The rule is read only if the flag itself was not already past the end of the data. loiLue
    // then records that the structure was filled, since otherwise it is uninitialised and must not
    // be released.
    if (r->aLoi && !DonneesEpuisees()) {
        memset(&l, 0, sizeof l);
        ReadLoi(&l);
        loiLue = true;
    }
    // In a record, an attributs value of 0 says that an attachment came with the element. It is
    // not yet a slot number in a staff's table.
    const Boolean aAttributs = r->element.attributs == 0;
    // The objects become the staff's only when the caller keeps the marks
    // that refer to them.
    if (!DonneesEpuisees() && aAttributs)
        LitGraphiquesMarques(attributs ? portee : nullptr, &a);
    // Checking once, after the whole record, is enough because running out of data is remembered
    // across the reads. A negative relative staff is treated the same way: what was read is
    // released and the reading ends.
    if (DonneesEpuisees() || r->porteeRelative < 0) {
        // A record cut short ends the data; nothing of it is kept.
        if (aAttributs)
            LibereMarquesAttributs(&a);
        if (loiLue)
            LibereMarquesAttributs(&l.attributsModele);
        FermeScrapNotes(0);
        return 0;
    }
    if (attributs && aAttributs)
        *attributs = a;
    else if (aAttributs)
        LibereMarquesAttributs(&a);
    if (loiLue) {
        if (loi)
            *loi = l;
        else
            LibereMarquesAttributs(&l.attributsModele);
    }
    // Another value would be an index into the source staff's table, which does not apply here, so
    // it is cleared. The external marker is kept as it is.
    if (!aAttributs && r->element.attributs != kAttributExterne)
        r->element.attributs = kPasDAttribut;
    gLecteurNotes.index++;
    return 1;
}

// A shorter form for callers that need only the element. Its attachment and rule are read, to keep
// the stream in step, and then released. The staff number given back is the relative one of the
// copy, not the index in the source score.
Boolean LitElementPressePapiers(PorteeHdl portee, int16_t *source, EltPortee *element)
{
    EnregistrementNote r;
    if (!LitEnregistrementNote(portee, &r, nullptr, nullptr))
        return false;
    if (source)
        *source = r.porteeRelative;
    if (element)
        *element = r.element;
    return true;
}

// Writes one record to the open file in the order LitEnregistrementNote reads it. A null staff is
// allowed for elements that belong to none, such as the filler rests: staff index 0 is then
// written, with no attachment.
void EcritEnregistrementNote(PorteeHdl portee, const EnregistrementNote *r, const Loi *loi)
{
    // The staff's real index is kept beside its relative number. On pasting, the difference from
    // the target's index shifts the staff numbers stored in slurs and beams.
    WriteShort(portee ? (*portee)->index : 0);
    WriteShort(r->porteeRelative);
    WriteShort(r->batterie);
    WriteLong(r->ligne);
    WriteShort(r->loi);
    WriteShort(0);
    WriteLong(r->decalage);
    if (portee)
        WriteElement(&r->element, (*portee)->attributs, (*portee)->nbAttributs);
    else {
        EltPortee e = r->element;
        // Without a staff there is no table to look an attachment up in, so the written copy must
        // not claim one.
        e.attributs = kPasDAttribut;
        WriteElement(&e, nullptr, 0);
    }
    // The flag and the rule depend on the same test, a rule index of 0 or more and a rule given.
    // If they could disagree, the reader would lose its place in the stream.
    WriteCar(loi && r->loi >= 0 ? 1 : 0);
    if (loi && r->loi >= 0)
        WriteLoi(loi);
    // The drawings that the marks refer to come last, after the rule, which is where the reader
    // expects them.
    if (portee && r->element.attributs != kPasDAttribut)
        EcritGraphiquesMarques(portee, r->element.attributs);
}

// ---------------------------------------------------------------------------
// Copy

static Handle OuvreEcriture()
{
    Handle h = NewHandleMem(0, kTagEcriture);
    if (h && !OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        h = nullptr;
    }
    return h;
}

// Overwrites the first four bytes, highest byte first, so 258 becomes 0, 0, 1, 2. The handle must
// already hold at least four bytes, which the placeholder count guarantees.
static void PatchLong(Handle h, int32_t v)
{
    const uint8_t o[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
    memcpy(*h, o, sizeof o);
}

// Publishes the size of the copied range. A range from 100 to 500 over staves 1 to 3 writes a
// length of 402, two ticks being added, and 3 staves, since both ends of the staff range are
// counted.
static void PutSelc(PartitionHdl partition)
{
    LongRect s;
    GetSelectionPartition(partition, &s);
    Handle h = OuvreEcriture();
    if (!h)
        return;
    WriteLong(s.right - s.left + 2);
    WriteLong(s.bottom - s.top + 1);
    // The error state is taken before the file is closed, and a block with a failed write is
    // dropped rather than published.
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    if (!erreur)
        PutScrapHandle(h, kTypeScrapSelc);
    DisposeHandleMem(h);
}

// Gives the staff's rule of that index, or null when it is out of range, including the -1 that
// means no rule. The pointer leads into a handle, so use it before anything resizes the rule list.
static Loi *LoiPortee(PorteeHdl portee, int16_t k)
{
    if (k < 0 || k >= (*portee)->nbLignesPercussion || !(*portee)->lignesPercussion)
        return nullptr;
    return &((Loi *)*(*portee)->lignesPercussion)[k];
}

// Builds one record from element i without altering the score: the changes below apply to a copy.
// dernier is the last index copied from the staff, and nb counts the records for the header.
static void EcritElementCopie(PartitionHdl partition, PorteeHdl portee, int32_t i, int32_t dernier, int16_t relative,
                              int16_t transposition, int32_t debutSelection, int32_t *nb)
{
    const uint32_t t = GetTempsElement(portee, i);
    EnregistrementNote r;
    memset(&r, 0, sizeof r);
    r.element = Elts(portee)[i];
    r.element.debut = kPasDeDebut;
    r.porteeRelative = relative;
    r.batterie = (*portee)->type == kPorteeBatterie;
    const Boolean batterie = (*portee)->type == kPorteeBatterie;
    // The note's sound travels with it when a rule plays it (always on a
    // drum staff).
    r.ligne = (!ElementJoueInstrumentPortee(portee, &r.element, (int32_t)t) || batterie)
                  ? GetSonElement(portee, &r.element, nullptr, (int32_t)t)
                  : -1;
    // The last copied element loses its tie, since the note it was tied to is not part of the
    // copy.
    if (i == dernier)
        r.element.drapeaux &= (uint8_t)~kDrapeauLie;
    r.loi = GetLoiElement(portee, 0, &r.element, nullptr, (int32_t)t);
    // Only pitched notes that no rule plays are transposed. Under a rule the pitch selects a
    // sound, and rests have negative pitches.
    if (r.loi == -1 && r.element.hauteur >= 0 && transposition != 0)
        r.element.hauteur = Borne127(r.element.hauteur + transposition);
    // Times are stored relative to the left edge of the selection. An element that starts before
    // that edge gets a negative offset, which the unsigned subtraction cast back to signed yields
    // correctly.
    r.decalage = (int32_t)(t - (uint32_t)debutSelection);
    (void)partition;
    EcritEnregistrementNote(portee, &r, LoiPortee(portee, r.loi));
    (*nb)++;
}

// Writes a filler rest that exists on no staff. With a null staff and a rule index of -1, neither
// an attachment nor a rule is written.
static void EcritSilenceCopie(int16_t relative, uint8_t batterie, int32_t duree, int32_t decalage, int32_t *nb)
{
    EnregistrementNote r;
    memset(&r, 0, sizeof r);
    InitElement(&r.element, kHauteurSilence, (uint32_t)duree);
    r.element.debut = kPasDeDebut;
    r.porteeRelative = relative;
    r.batterie = batterie;
    r.ligne = 0;
    r.loi = -1;
    r.decalage = decalage;
    EcritEnregistrementNote(nullptr, &r, nullptr);
    (*nb)++;
}

// Drum and empty staves copy the drum events of the range: the elements
// trimmed to them, a rest filling the gap before the first kept element and
// rests, cut at bar lines, filling the tail.
static void CopieBatterie(PartitionHdl partition, PorteeHdl portee, int32_t premier, int32_t fin, int16_t relative,
                          const LongRect &s, int32_t *nb)
{
    const uint32_t debutEvt = GetTempsEvenementBatterie(portee, (uint32_t)(s.left + 2));
    const uint32_t finEvt = GetTempsEvenementBatterie(portee, (uint32_t)(s.right - 1));
    int32_t dernier = fin - 1;
    // Elements are dropped from the end while they start after the last event, then from the front
    // while they start before the first. If the two indices cross, nothing is kept and the range
    // is filled with rests only.
    while (dernier >= premier && GetTempsElement(portee, dernier) > finEvt)
        dernier--;
    while (premier <= dernier && GetTempsElement(portee, premier) < debutEvt)
        premier++;
    const uint8_t batterie = (*portee)->type == kPorteeBatterie;
    if (premier <= dernier) {
        const uint32_t t0 = GetTempsElement(portee, premier);
        if (t0 > debutEvt)
            EcritSilenceCopie(relative, 1, (int32_t)(t0 - debutEvt), (int32_t)(t0 - (uint32_t)s.left), nb);
        for (int32_t i = premier; i <= dernier; i++)
            EcritElementCopie(partition, portee, i, dernier, relative, 0, s.left, nb);
    }
    // Asking for the start of the element after the last kept one gives that element's end, which
    // also holds when it is the last on the staff. With nothing kept, filling begins at the first
    // event.
    const uint32_t finGardee = premier <= dernier ? GetTempsElement(portee, dernier + 1) : debutEvt;
    const int32_t decalage = (int32_t)(finGardee - (uint32_t)s.left);
    uint32_t t = finGardee;
    while (t < finEvt) {
        const int32_t m = GetMesureAuTemps(partition, t);
        uint32_t barre = m < 0 ? finEvt : GetDebutMesure(partition, m + 1);
        // A bar line at or before t would make the loop run for ever, and one past the end would
        // overfill. Both cases use the end of the range. From 700 to 1500 with a bar line at 1000,
        // the rests last 300 and 500.
        if (barre <= t || barre > finEvt)
            barre = finEvt;
        EcritSilenceCopie(relative, batterie, (int32_t)(barre - t), decalage, nb);
        t = barre;
    }
}

// Replaces the clipboard with one flavour per kind of content, as the copy-and-paste filter
// allows. A plain range writes notes and bar data, while an alternate selection hands its notes to
// CopieNotesSelectionnees. The object flavours follow in both cases.
int32_t CopieSelection(PartitionHdl partition)
{
    if (!partition)
        return 1;
    ZeroScrap();
    // The writing version is changed for all the flavours below and put back at the end. An early
    // return added in between would leave it changed.
    const uint16_t ancienneVersion = SetVersionEcriture(0);
    if (!(*partition)->selectionAlternee) {
        LongRect s;
        GetSelectionPartition(partition, &s);
        PutSelc(partition);
        Handle h = OuvreEcriture();
        int32_t nb = 0;
        if (h) {
            // A placeholder for the count, which is not known until the staves have been gone
            // through. PatchLong fills it in after the file is closed.
            WriteLong(0);
            WriteLong((int32_t)kMagicScrapNotes);
            WriteShort(kVersionFormatCourante);
            int16_t relative = 0;
            for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
                int32_t premier = 0, fin = 0;
                PorteeHdl portee = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
                if (!portee || !PorteeVisibleDansVue(nullptr, portee) || (*portee)->type == kPorteeAccords ||
                    (*portee)->roleGroupe == 1 || !NotesFiltrees())
                    continue;
                // The number is taken before the curve test, so a staff that shows a curve uses
                // one up without writing records. If the middle one of three staves does so, the
                // records are numbered 0 and 2, and the paste skips a staff between them.
                const int16_t r = relative++;
                if ((*portee)->codeCourbeAffichee != 0)
                    continue;
                if ((*portee)->type == kPorteeBatterie || (*portee)->type == kPorteeGraphique) {
                    CopieBatterie(partition, portee, premier, fin, r, s, &nb);
                    continue;
                }
                const int16_t transposition = Transposition(partition, portee);
                for (int32_t i = premier; i < fin; i++)
                    EcritElementCopie(partition, portee, i, fin - 1, r, transposition, s.left, &nb);
            }
            const Boolean erreur = GetFileError();
            CloseHandleFileWrite();
            // The flavour is published only when at least one record was written and no write
            // failed. The count must be patched in before the handle is handed over.
            if (nb > 0 && !erreur) {
                PatchLong(h, nb);
                PutScrapHandle(h, kTypeScrapNote);
            }
            DisposeHandleMem(h);
        }
        if (nb == 0)
            AjusteDebutSelection(partition);
        const uint32_t mode = Prefs.ModeCopierColler;
        if (mode & kFiltreMetriques)
            CopieSignaturesMesures(partition);
        if (mode & kFiltreRuptures)
            CopieRenvoisSelection(partition);
        if (mode & kFiltreArmatures)
            CopieMesuresPortees(partition);
        if (mode & kFiltreFormatMesures)
            CopieFormatMesures(partition);
    } else {
        CopieNotesSelectionnees(partition);
    }
    const uint32_t mode = Prefs.ModeCopierColler;
    if (mode & kFiltreTextes)
        CopieTextesSelectionnes(partition);
    if (mode & kFiltreDiagrammes)
        CopieDiagrammes(partition);
    if (mode & kFiltreGraphiques)
        CopieGraphiquesSelection(partition);
    if (mode & kFiltreNuances)
        CopieDynamiques(partition);
    if (mode & kFiltreEffets)
        CopieFX(partition);
    CopieCourbesSelection(partition);
    CopieScrapPiste(partition);
    SetVersionEcriture(ancienneVersion);
    return 1;
}

// Copies first, since clearing removes what the copy reads. The selection then shrinks to one tick
// at its left edge, which makes it an insertion point.
int32_t CoupeSelection(PartitionHdl partition)
{
    if (!partition)
        return 0;
    CopieSelection(partition);
    AjusteDebutSelection(partition);
    EffaceSelectionEtAligne(partition, 0);
    (*partition)->selection.right = (*partition)->selection.left + 1;
    return 1;
}

// ---------------------------------------------------------------------------
// Paste

// The copied 'Selc' fields; false when absent or short.
static Boolean LitSelc(int32_t *duree, int32_t *nbPortees)
{
    // The two big-endian fields of the 'Selc' flavour. They are moved into this local array so
    // that the handle can be released before they are decoded.
    uint8_t o[8];
    Handle h = NewHandleMem(0, kTagLecture);
    if (!h)
        return false;
    int32_t decalage = 0;
    const Boolean ok = GetScrap(h, kTypeScrapSelc, &decalage) >= 8 && GetTailleHandle(h) >= 8;
    if (ok)
        memcpy(o, *h, 8);
    DisposeHandleMem(h);
    if (!ok)
        return false;
    *duree = (int32_t)((uint32_t)o[0] << 24 | (uint32_t)o[1] << 16 | (uint32_t)o[2] << 8 | o[3]);
    *nbPortees = (int32_t)((uint32_t)o[4] << 24 | (uint32_t)o[5] << 16 | (uint32_t)o[6] << 8 | o[7]);
    return true;
}

// Returns the smallest record offset, which callers use as the zero of their paste times, and puts
// the overall span in *etendue. Records at 10 lasting 20 and at 50 lasting 30 give 10 and a span
// of 70. With the note filter off, or no 'Selc' or records present, both are 0.
int32_t GetEtendueScrapNotes(int32_t *etendue, Handle conteneur)
{
    (void)conteneur; // a dragged block is read through OuvreBlocNotes by its owner
    *etendue = 0;
    int32_t duree = 0, nbPortees = 0;
    if (!NotesFiltrees() || !LitSelc(&duree, &nbPortees))
        return 0;
    // Sums of stored offsets and durations can exceed 32 bits, as both come from the clipboard.
    // They are formed in 64 bits and the span is capped at the end.
    int64_t plusPetit = INT32_MAX, finMax = 0;
    Boolean trouve = false;
    if (OuvreScrapNotes() > 0) {
        EnregistrementNote r;
        while (LitEnregistrementNote(nullptr, &r, nullptr, nullptr)) {
            trouve = true;
            plusPetit = std::min<int64_t>(plusPetit, r.decalage);
            finMax = std::max<int64_t>(finMax, (int64_t)r.decalage + r.element.duree);
        }
    }
    FermeScrapNotes(0);
    if (!trouve) {
        *etendue = (int32_t)finMax;
        return 0;
    }
    *etendue = (int32_t)std::min<int64_t>(INT32_MAX, finMax - plusPetit);
    return (int32_t)plusPetit;
}

// Orders the targets by relative staff. The table holds each number once, so no two entries
// compare equal.
static int ComparePorteeSource(const void *a, const void *b)
{
    return ((const CibleCollage *)a)->porteeRelative - ((const CibleCollage *)b)->porteeRelative;
}

static Boolean PorteeEligible(PorteeHdl p)
{
    return p && (*p)->type != kPorteeAccords && PorteeVisibleDansVue(nullptr, p);
}

// Builds the table that says which staff each copied staff goes to and how much filler it needs. A
// first pass over the records collects one entry per relative staff, then the entries are matched
// to staves of the selection. *longueur may grow. The caller disposes of the handle, and an entry
// that found no staff keeps cible at -1.
Handle AttribuePorteesCollage(PartitionHdl partition, int32_t base, int32_t *longueur)
{
    Handle h = NewHandleMem(0, kTagCibles);
    if (!h || !partition)
        return h;
    int32_t n = 0;
    if (OuvreScrapNotes() > 0) {
        EnregistrementNote r;
        while (LitEnregistrementNote(nullptr, &r, nullptr, nullptr)) {
            int32_t k = 0;
            while (k < n && ((CibleCollage *)*h)[k].porteeRelative != r.porteeRelative)
                k++;
            if (k == n) {
                CibleCollage c = {r.porteeRelative, r.batterie, 0, r.decalage - base, 0, 0, -1, 0};
                if (!TeloAppendPtrToHandle(&c, h, (Size)sizeof c))
                    break;
                n++;
            }
            // Taken afresh for each record, since the append above can move the block and leave an
            // older reference dangling.
            CibleCollage &c = ((CibleCollage *)*h)[k];
            c.finMax = (int32_t)std::max<int64_t>(c.finMax, (int64_t)r.decalage + r.element.duree - base);
            if (r.ligne != -1)
                c.ligne = 1;
        }
    }
    FermeScrapNotes(0);
    if (n == 0)
        return h;
    // With the numbers in ascending order, the difference between two neighbours tells how many
    // target staves to pass over between them.
    qsort(*h, (size_t)n, sizeof(CibleCollage), ComparePorteeSource);
    LongRect s;
    GetSelectionPartition(partition, &s);
    CibleCollage *c = (CibleCollage *)*h;
    const int32_t derniere = std::min<int32_t>(s.bottom, (*partition)->nbPortees - 1);
    int32_t k = std::max<int32_t>(0, s.top);
    auto prochaine = [&](int32_t depuis) {
        while (depuis <= derniere && !PorteeEligible((*partition)->portees[depuis]))
            depuis++;
        return depuis;
    };
    // A first number above 0 means that the leading copied staves wrote no records. As many
    // eligible staves are passed over, so the layout of the copy is kept.
    for (int32_t saut = c[0].porteeRelative; saut > 0 && k <= derniere; saut--)
        k = prochaine(k) + 1;
    for (int32_t e = 0; e < n; e++) {
        k = prochaine(k);
        if (k > derniere)
            break;
        c[e].cible = (int16_t)k;
        // Two neighbouring drum entries share one staff when that staff has percussion rules. The
        // second is marked for merging, which makes CollePorteeScrap insert, and the extra e++
        // keeps it from being given a staff of its own.
        if (e + 1 < n && c[e].batterie && c[e + 1].batterie && (*(*partition)->portees[k])->nbLignesPercussion > 0) {
            c[e + 1].fusion = 1;
            c[e + 1].cible = (int16_t)k;
            e++;
            if (e + 1 >= n)
                break;
        }
        k++;
        // Numbers 1 and 4 leave two staves to skip, since 4 - 1 - 1 = 2. The loop stops early when
        // the selected staves run out.
        if (e + 1 < n)
            for (int32_t saut = c[e + 1].porteeRelative - c[e].porteeRelative - 1; saut > 0 && k <= derniere; saut--)
                k = prochaine(k) + 1;
    }
    // Every target ends shifted by the same time after the clear and paste.
    int32_t G = 0;
    // G is the longest time cleared on one of the targets. A staff that loses less must also
    // receive less, by the difference G - d, or its later notes would move further than those of
    // the other staves.
    for (int32_t e = 0; e < n; e++)
        if (c[e].cible >= 0)
            G = std::max(G, GetLongueurEffacee((*partition)->portees[c[e].cible]));
    for (int32_t e = 0; e < n; e++) {
        if (c[e].cible < 0)
            continue;
        const int32_t d = std::max(0, GetLongueurEffacee((*partition)->portees[c[e].cible]));
        // Raises the common length until no staff needs negative filler. Take ends of 100 and 80,
        // clears of 30 and 10, and a length of 90: the first staff raises it to 100. The fillers
        // are then 0 and 0, and both staves move by 70.
        if (*longueur - c[e].finMax < G - d)
            *longueur = c[e].finMax + G - d;
    }
    for (int32_t e = 0; e < n; e++) {
        const int32_t d =
            c[e].cible >= 0 ? std::max(0, GetLongueurEffacee((*partition)->portees[c[e].cible])) : 0;
        c[e].remplissage = *longueur - c[e].finMax - (G - d);
    }
    return h;
}

// Link numbers of pasted elements: one table per paste maps each copied
// number to a number no link of the score uses, so that both ends of a
// pasted slur meet again and never join an existing one.
static struct {
    // Set while a paste covers several staves, so that CollePorteeScrap keeps the shared table.
    // When it is clear, each call to CollePorteeScrap starts a table of its own.
    Boolean actif;
    uint32_t prochain;
    std::vector<std::pair<uint32_t, uint32_t>> numeros;
} gLiensCollage = {false, 1, {}};

// Finds the largest link number in the slots in use, for slurs and beams alike, and starts
// numbering one above it. A score without links starts at 1, because 0 means no link.
static void DebutLiensCollage(PartitionHdl partition)
{
    gLiensCollage.numeros.clear();
    uint32_t plusGrand = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if (!(*p)->attributs)
            continue;
        const AttributsElement *a = (const AttributsElement *)*(*p)->attributs;
        for (int16_t j = 0; j < (*p)->nbAttributs; j++)
            if (!a[j].libre)
                plusGrand = std::max({plusGrand, a[j].coulee.debut.numero, a[j].coulee.fin.numero, a[j].ligature.debut.numero,
                                      a[j].ligature.fin.numero});
    }
    gLiensCollage.prochain = plusGrand + 1;
}

// Repeats must give the same answer, since the two ends of a slur arrive in different records.
// With 7 the largest number in use, a copied 3 becomes 8, a copied 5 becomes 9, and a second 3
// becomes 8 again.
static uint32_t NumeroLienColle(uint32_t ancien)
{
    if (ancien == 0)
        return 0;
    for (const auto &n : gLiensCollage.numeros)
        if (n.first == ancien)
            return n.second;
    const uint32_t nouveau = gLiensCollage.prochain++;
    gLiensCollage.numeros.push_back({ancien, nouveau});
    return nouveau;
}

// Renumbers both ends of the slur and of the beam, and shifts the staff each end names. The values
// go through memcpy, which works whatever the alignment of the fields.
static void RenumeroteLiensColles(AttributsElement *a, int32_t decalagePortee)
{
    uint32_t *numeros[4] = {&a->coulee.debut.numero, &a->coulee.fin.numero, &a->ligature.debut.numero, &a->ligature.fin.numero};
    uint16_t *portees[4] = {&a->coulee.debut.portee, &a->coulee.fin.portee, &a->ligature.debut.portee,
                            &a->ligature.fin.portee};
    for (int k = 0; k < 4; k++) {
        uint32_t numero = 0;
        memcpy(&numero, numeros[k], sizeof numero);
        if (numero == 0)
            continue;
        numero = NumeroLienColle(numero);
        memcpy(numeros[k], &numero, sizeof numero);
        uint16_t portee = 0;
        memcpy(&portee, portees[k], sizeof portee);
        // A link from staff 2 moved by -3 would name a negative staff, which would wrap to a huge
        // unsigned number, so it stops at 0.
        portee = (uint16_t)std::max<int32_t>(0, (int32_t)portee + decalagePortee);
        memcpy(portees[k], &portee, sizeof portee);
    }
}

// The record's attachment moves into the target staff's table.
static void PoseAttributs(PorteeHdl portee, int32_t i, AttributsElement *a, Boolean aAttributs, int32_t decalage)
{
    if (!aAttributs)
        return;
    // Past the first test, the attachment's marks are released on all paths, including the
    // failures. The caller must not use or release them again.
    if (i < 0 || i >= (*portee)->nbElements) {
        LibereMarquesAttributs(a);
        return;
    }
    RenumeroteLiensColles(a, decalage);
    const int16_t slot = AlloueAttributsElement(portee);
    // When no slot can be had, the element stays in the score without its attachment rather than
    // keeping an index that leads nowhere.
    if (slot < 0) {
        LibereMarquesAttributs(a);
        Elts(portee)[i].attributs = kPasDAttribut;
        return;
    }
    RemplaceAttributsElement(portee, slot, a);
    LibereMarquesAttributs(a);
    Elts(portee)[i].attributs = (uint16_t)slot;
}

// Puts a record at index i, the later elements moving up; false when
// memory runs out.
// The duration a drum note takes when it absorbs `duree` of the rest after
// it: no more than the room left, `maximum`.
static uint32_t ArrondiDureeBatterie(uint32_t duree, uint32_t maximum) { return duree < maximum ? duree : maximum; }

// Opens a gap at i and fills it with a copy of the element. The caller must have removed or
// replaced its attachment index, since the copy is stored as it stands.
static Boolean InsereEnregistrement(PorteeHdl portee, int32_t i, const EltPortee *e)
{
    if (!InsereElementVide(portee, i))
        return false;
    Elts(portee)[i] = *e;
    Elts(portee)[i].debut = kPasDeDebut;
    Elts(portee)[i].drapeaux2 &= (uint8_t)~0x02;
    // Starts follow from the durations before them, so cached times from i onwards no longer hold
    // after an insertion.
    InvalideTempsElements(portee, i);
    return true;
}

// The index of the first element starting at or after t (the count when
// none), the start of that element in *debut.
static int32_t IndexAuTemps(PorteeHdl portee, uint32_t t, uint32_t *debut)
{
    // At index n the time returned is the end of the staff, which is how PreparePointCollage
    // detects a staff that is too short. The members of a chord share a start, so the search stops
    // at the first of them.
    const int32_t n = (*portee)->nbElements;
    int32_t i = 0;
    while (i < n && GetTempsElement(portee, i) < t)
        i++;
    *debut = GetTempsElement(portee, i);
    return i;
}

// Makes room at the paste point: an element straddling it is cut there (a
// note becomes a rest up to it), the cut-off time being returned; a staff
// ending before it is filled with blanks for whole bars and a rest.
static int32_t PreparePointCollage(PartitionHdl partition, PorteeHdl portee, uint32_t t, int32_t *index)
{
    uint32_t u = 0;
    int32_t i = IndexAuTemps(portee, t, &u);
    int32_t coupe = 0;
    // Element i - 1 starts before t and ends at u, after it. From 100 to 500 with t at 300, it
    // becomes a rest of 200, and the 200 cut off is returned. CollePorteeScrap adds that to its
    // length to keep the later elements in place.
    if (i > 0 && u > t && i <= (*portee)->nbElements) {
        const uint32_t d = GetTempsElement(portee, i - 1);
        EltPortee *avant = &Elts(portee)[i - 1];
        if (d < t && !(avant->drapeaux & kDrapeauAccord)) {
            coupe = (int32_t)(u - t);
            if (avant->hauteur < 0) {
                avant->hauteur = kHauteurSilence;
                avant->duree = t - d;
            } else {
                EltPortee silence;
                InitElementPortee(portee, &silence, kHauteurSilence, t - d);
                // A note is replaced whole by a rest instead of being shortened. Removal and
                // insertion use the same index, so i still points just after the rest.
                SupprimeElement(portee, i - 1);
                InsereEnregistrement(portee, i - 1, &silence);
            }
            InvalideTempsElements(portee, i - 1);
        }
    } else if (i >= (*portee)->nbElements && u < t) {
        const int32_t mFin = GetMesureAuTemps(partition, u);
        const int32_t mCible = GetMesureAuTemps(partition, t + 2);
        uint32_t fin = u;
        // For a staff ending at 400, bars at 0, 1000 and 2000 and t at 2300, this adds blanks of
        // 600 and 1000, and the code below a rest of 300. If the staff's end lies in no bar, m
        // starts at 0, the loop is skipped and one rest fills the whole gap.
        for (int32_t m = mFin + 1; m >= 1 && m <= mCible; m++) {
            const uint32_t dm = GetDebutMesure(partition, m);
            if (dm > t)
                break;
            if (dm > fin) {
                EltPortee blanc;
                InitElementPortee(portee, &blanc, kHauteurBlanc, dm - fin);
                InsereEnregistrement(portee, (*portee)->nbElements, &blanc);
                fin = dm;
            }
        }
        if (fin < t) {
            EltPortee silence;
            InitElementPortee(portee, &silence, kHauteurSilence, t - fin);
            InsereEnregistrement(portee, (*portee)->nbElements, &silence);
        }
        InvalideTempsElements(portee, 0);
        i = (*portee)->nbElements;
    }
    *index = i;
    return coupe;
}

// Pastes the records of one relative staff at the left of the selection, base being the offset
// that counts as zero. Returns 1 when they all went in or there were none, and 0 without a staff
// or when memory ran out. Each call reads the clipboard from its start, and proc, if given, is
// told where each record landed.
int32_t CollePorteeScrap(PartitionHdl partition, int16_t indexCible, int16_t porteeRelative, int16_t insere,
                         int32_t base, int32_t longueur, int32_t *debutSortie, int32_t *finSortie,
                         ProcElementColle proc, intptr_t argument)
{
    PorteeHdl portee = GetPortee(partition, indexCible);
    if (!portee)
        return 0;
    // Overwrite mode keeps blank filler to the bar end and drops what has
    // no length left; an empty staff always pastes in insert mode.
    const Boolean ecrase = insere == 0 && (*portee)->type != kPorteeGraphique;
    const int32_t S = std::max<int32_t>(0, (*partition)->selection.left);
    // The outputs are set before the clipboard is opened, so they hold usable values even if there
    // is nothing to read.
    if (debutSortie)
        *debutSortie = S;
    if (finSortie)
        *finSortie = S + longueur;
    const int16_t transposition = Transposition(partition, portee);
    if (!gLiensCollage.actif)
        DebutLiensCollage(partition);
    // An index of -1 means that no record for this staff has been met yet. The score is left
    // untouched until one is.
    int32_t finMax = 0, index = -1, noteBatterie = -1;
    int64_t suite = -1;       // where the next record should start
    Boolean accordOuvert = false, precedentAccord = false;
    Boolean complet = true;
    if (OuvreScrapNotes() <= 0) {
        FermeScrapNotes(0);
        return 1;
    }
    EnregistrementNote r;
    AttributsElement a;
    Loi loi;
    for (;;) {
        // Cleared for each record because the reader fills these only when the record has an
        // attachment or a rule.
        memset(&a, 0, sizeof a);
        memset(&loi, 0, sizeof loi);
        if (!LitEnregistrementNote(portee, &r, &a, &loi))
            break;
        const Boolean aAttributs = r.element.attributs == 0;
        // Records of other staves, and those left after a failed insertion, still have to be read,
        // as the stream can only go forward. Their marks are released, and proc hears of the other
        // staves' records with kTempsNonColle.
        if (r.porteeRelative != porteeRelative || !complet) {
            if (r.aLoi)
                LibereMarquesAttributs(&loi.attributsModele);
            if (aAttributs)
                LibereMarquesAttributs(&a);
            if (proc && r.porteeRelative != porteeRelative)
                proc(portee, &r, kTempsNonColle, argument);
            continue;
        }
        EltPortee e = r.element;
        // A value of 0 taken literally would point at the target staff's own slot 0. PoseAttributs
        // sets the real slot after the insertion.
        e.attributs = kPasDAttribut;
        const int32_t t = std::max<int32_t>(0, r.decalage - base);
        if (r.batterie && e.hauteur >= 0)
            e.hauteur = kHauteurBatterie;
        // The paste point is prepared once, on the first record of this staff. Time cut from a
        // straddling element lengthens the paste, so that the closing rest can give it back.
        if (index < 0)
            longueur += PreparePointCollage(partition, portee, (uint32_t)(S + t), &index);
        const uint32_t dureeLue = e.duree;
        // When the last record ended at 100 and this one starts at 160, a rest of 60 goes in
        // between. Inside an open chord there is no gap to fill, as its members start together.
        if (suite >= 0 && t > suite && !accordOuvert) {
            // Records of another writer may leave a gap: a rest fills it.
            EltPortee silence;
            InitElementPortee(portee, &silence, kHauteurSilence, (uint32_t)(t - suite));
            if (InsereEnregistrement(portee, index, &silence))
                index++;
        }
        accordOuvert = (e.drapeaux & kDrapeauAccord) != 0;
        // The chord flag says that the next element belongs to the same chord. Only the member
        // without it, the last, moves time forward.
        if (!accordOuvert)
            suite = (int64_t)t + dureeLue;
        if (noteBatterie >= 0 && r.batterie && e.hauteur == kHauteurSilence && !(e.drapeaux & kDrapeauAccord)) {
            // A drum note takes the rest after it, up to its bar's end.
            const uint32_t debut = GetTempsElement(portee, noteBatterie);
            EltPortee *note = &Elts(portee)[noteBatterie];
            const int32_t m = GetMesureAuTemps(partition, debut);
            const uint32_t barre = m < 0 ? debut + note->duree : GetDebutMesure(partition, m + 1);
            // The room left in the bar after the note. For a note at 0 lasting 100, a bar end at
            // 400 and a rest of 500, the room is 300: the note grows to 400 and a rest of 200
            // remains to be inserted.
            const uint32_t place = barre > debut + note->duree ? barre - (debut + note->duree) : 0;
            const uint32_t prise = ArrondiDureeBatterie(e.duree, place);
            Elts(portee)[noteBatterie].duree += prise;
            e.duree -= prise;
            InvalideTempsElements(portee, noteBatterie);
            if (e.duree == 0) {
                // The absorbed rest still counts towards the end reached. Otherwise the closing
                // rest would fill the same time again.
                finMax = std::max<int32_t>(finMax, t + (int32_t)prise);
                noteBatterie = -1;
                if (aAttributs)
                    LibereMarquesAttributs(&a);
                continue;
            }
        }
        if (e.hauteur == kHauteurBlanc) {
            if (ecrase) {
                const uint32_t debut = GetTempsElement(portee, index);
                const int32_t m = GetMesureAuTemps(partition, debut);
                const uint32_t barre = m < 0 ? debut : GetDebutMesure(partition, m + 1);
                e.duree = barre > debut ? barre - debut : 0;
            } else {
                e.hauteur = kHauteurSilence;
            }
        }
        if (e.duree == 0 && (ecrase ? !precedentAccord : precedentAccord)) {
            precedentAccord = (e.drapeaux & kDrapeauAccord) != 0;
            if (r.aLoi)
                LibereMarquesAttributs(&loi.attributsModele);
            if (aAttributs)
                LibereMarquesAttributs(&a);
            continue;
        }
        precedentAccord = (e.drapeaux & kDrapeauAccord) != 0;
        Boolean surLigne = false;
        // The stored sound is looked up among the target staff's rules, which may change the
        // element to fit. This runs only for pitched records whose sound came with them, on a
        // staff that has percussion rules.
        if (Prefs.CollerTientCompteDesLois && (*portee)->nbLignesPercussion > 0 && r.ligne != -1 && e.hauteur >= 0) {
            const uint32_t tLigne = (uint32_t)(S + t);
            surLigne = ChangeSonElement(portee, &e, aAttributs ? &a : nullptr, (int32_t)tLigne, r.ligne);
            // A missing rule is created only when the record had one of its own, or when a drum
            // record lands on a rhythm staff. The lookup is then tried a second time, as it is
            // what adapts the element to the new rule.
            if (!surLigne && (r.aLoi || (r.batterie && (*portee)->type == kPorteeRythme))) {
                // The target has no rule for the sound: one is made for it.
                if (AjouteLoiSon(portee, r.ligne, 0) >= 0)
                    surLigne = ChangeSonElement(portee, &e, aAttributs ? &a : nullptr, (int32_t)tLigne, r.ligne);
                if (!surLigne)
                    Collapse("Can't create logical rule");
            }
        }
        if (r.aLoi)
            LibereMarquesAttributs(&loi.attributsModele);
        // Undoes the shift made on copying, using the target's instrument. Notes that a rule
        // plays, or whose sound came with them, are left alone.
        if (!surLigne && e.hauteur >= 0 && r.ligne == -1 && transposition != 0)
            e.hauteur = Borne127(e.hauteur - transposition);
        if (!(e.drapeaux & kDrapeauAccord))
            finMax = std::max<int32_t>(finMax, t + (int32_t)e.duree);
        // A failed insertion does not leave the loop: the remaining records are read and released
        // by the test at the top, and the function returns 0.
        if (!InsereEnregistrement(portee, index, &e)) {
            complet = false;
            if (aAttributs)
                LibereMarquesAttributs(&a);
            continue;
        }
        // Done after the insertion because the element must exist to receive its slot. A copy from
        // staff 2 pasted on staff 5 moves the staff numbers of its links by 3.
        PoseAttributs(portee, index, &a, aAttributs, (int32_t)(*portee)->index - r.porteeSource);
        // Remembers a single drum note, or the last member of a drum chord, as the one that may
        // absorb a following rest. Other elements clear it.
        noteBatterie = r.batterie && e.hauteur >= 0 && !(e.drapeaux & kDrapeauAccord) ? index : -1;
        if (proc)
            proc(portee, &r, GetTempsElement(portee, index), argument);
        index++;
    }
    FermeScrapNotes(0);
    // If the copy ended in the middle of a chord, the flag left on its last element would join it
    // to whatever comes next on the staff.
    if (index >= 0 && index > 0)
        Elts(portee)[index - 1].drapeaux &= (uint8_t)~kDrapeauAccord;
    // Fills up to the requested length: with notes ending at 300 and a length of 480, a rest of
    // 180 follows. ColleSelection depends on this to move all its target staves equally.
    if (index >= 0 && finMax < longueur) {
        EltPortee silence;
        InitElementPortee(portee, &silence, kHauteurSilence, (uint32_t)(longueur - finMax));
        InsereEnregistrement(portee, index, &silence);
    }
    if (finSortie)
        *finSortie = S + std::max(longueur, finMax);
    InvalideTempsElements(portee, 0);
    if (AccrocheAuto())
        RecalculeGroupesElements(portee, 1);
    MarquePorteeModifiee(portee);
    if (!complet && Prefs.EditeMesureStrict)
        AvertissementStrFenetre(527);
    return complet ? 1 : 0;
}

// A callback for CollePorteeScrap that selects what was just pasted. Marking an element also
// raises the flag on its staff and on its score, so that the selection is recognised as one of
// elements.
void MarqueElementColle(PorteeHdl portee, const EnregistrementNote *r, uint32_t t, intptr_t argument)
{
    (void)r;
    (void)argument;
    if (!portee || t == kTempsNonColle)
        return;
    // The members of a pasted chord all start at t: each call takes the
    // first one not yet marked.
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (GetTempsElement(portee, i) == t && !(Elts(portee)[i].drapeaux2 & kMarqueElementSelectionne)) {
            Elts(portee)[i].drapeaux2 |= kMarqueElementSelectionne;
            (*portee)->elementsSelectionnes = 1;
            if ((*portee)->partition)
                (*(*portee)->partition)->selectionAlternee = 1;
            break;
        }
}

// The paste loop shared by the attached objects, with the differences supplied by the functions in
// genre. A successful attache makes the object the staff's. Otherwise it is still ours and goes to
// libere. With nothing to read it returns before ferme and apres.
int32_t ColleObjetsAttaches(PartitionHdl partition, const GenreObjetColle *genre)
{
    // The size is checked because objects are read into a fixed buffer of kTailleMaxObjetColle
    // bytes.
    if (!partition || !genre || genre->taille > kTailleMaxObjetColle)
        return 1;
    const int32_t n = genre->ouvre();
    if (n <= 0)
        return 1;
    int16_t insertion = 0;
    uint32_t t = 0;
    GetPorteeTempsInsertion(partition, &insertion, &t);
    alignas(std::max_align_t) unsigned char objet[kTailleMaxObjetColle];
    for (int32_t k = 0; k < n; k++) {
        int16_t relative = 0;
        memset(objet, 0, sizeof objet);
        if (!genre->lit(&relative, objet))
            break;
        const int16_t cible = GetPorteeVisibleSuivante(partition, insertion, relative);
        PorteeHdl portee = cible >= 0 && cible < (*partition)->nbPortees ? (*partition)->portees[cible] : nullptr;
        const int16_t i = portee ? genre->attache(partition, portee, objet, t) : (int16_t)-1;
        if (i >= 0) {
            genre->redessine(partition, portee, i);
            continue;
        }
        if (genre->libere)
            genre->libere(objet);
        // For kinds that ask for it, reaching the end of the staves stops the paste. Other kinds
        // go on, since a later entry may name a staff that exists.
        if (!portee && genre->arretSansPortee)
            break;
    }
    genre->ferme();
    if (genre->apres)
        genre->apres(partition);
    return 1;
}

// Finds the staff and time from which copied objects are measured. CopieObjetsAttaches passes the
// result to the entry writers, so that objects keep their distances from one another.
void GetPositionCollageObjet(PartitionHdl partition, int16_t *portee, int32_t *position)
{
    *portee = 0;
    *position = 0;
    if (!partition)
        return;
    // A range wider than the insertion point's one tick is the origin;
    // selected objects otherwise.
    LongRect s;
    GetSelectionPartition(partition, &s);
    if (!(*partition)->selectionAlternee && s.right > s.left + 1) {
        *portee = (int16_t)std::max<int32_t>(0, s.top);
        // A range taken from the bar numbers starts 2 ticks before its
        // bar line, where a paste into such a bar starts: the objects are
        // measured from the bar line either way.
        const int32_t m = GetMesureAuTemps(partition, (uint32_t)std::max<int32_t>(0, s.left + 3));
        const int32_t barre = m < 0 ? s.left : (int32_t)GetDebutMesure(partition, m);
        *position = std::max(s.left, barre);
        return;
    }
    LongRect r = {0, 0, 0, 0};
    EtendueTextesSelectionnes(partition, &r);
    GetRectSelectionGraphiques(partition, &r);
    GetRectSelectionDynamiques(partition, &r);
    GetRectSelectionFX(partition, &r);
    RectDiagrammesSelectionnes(partition, &r);
    *portee = (int16_t)r.top;
    *position = r.left;
}

// Staves counted for whole-bar edits: those shown in the view when the view
// mode is not 0, else all; *dedans of them lie inside the range.
void ComptePorteesPlage(PartitionHdl partition, int32_t *total, int32_t *dedans)
{
    LongRect s;
    GetSelectionPartition(partition, &s);
    *total = *dedans = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if ((*partition)->modeAffichage != 0 && !PorteeVisibleDansVue(nullptr, p))
            continue;
        (*total)++;
        if (k >= s.top && k <= s.bottom)
            (*dedans)++;
    }
}

// The bar flavours (breaks, time signatures, per-staff bar records), with
// the furthest bar end they reached in *fin when given, then the object
// flavours, as the copy-and-paste filter lets them through.
static void ColleMesuresEtObjets(PartitionHdl partition, uint32_t mode, int32_t *fin)
{
    // Collects the furthest end among the bar flavours. It can only push *fin forward, so a
    // shorter bar paste does not pull back the end reached by the notes.
    int32_t f = 0;
    if (mode & kFiltreRuptures)
        f = std::max(f, ColleRenvois(partition));
    if (mode & kFiltreMetriques)
        f = std::max(f, ColleSignaturesMesures(partition));
    if (mode & kFiltreArmatures)
        f = std::max(f, ColleMesuresPortees(partition));
    if (fin && (mode & (kFiltreRuptures | kFiltreMetriques | kFiltreArmatures)) && f > *fin)
        *fin = f;
    if (mode & kFiltreFormatMesures)
        ColleFormatMesures(partition);
    if (mode & kFiltreTextes)
        CollerTextes(partition);
    if (mode & kFiltreDiagrammes)
        ColleDiagrammes(partition);
    if (mode & kFiltreGraphiques)
        ColleGraphiques(partition);
    if (mode & kFiltreNuances)
        CollerDynamiques(partition);
    if (mode & kFiltreEffets)
        CollerFX(partition);
}

// Everything a paste brings besides the notes. The curves are pasted whatever the filter says,
// ColleScrapPiste depends on the note filter, and the remaining kinds test their own bits.
static void CollageAutres(PartitionHdl partition, int32_t *fin)
{
    const uint32_t mode = Prefs.ModeCopierColler;
    ColleCourbesSelection(partition);
    if (mode & kFiltreNotes) {
        LongRect plage = {0, 0, 0, 0};
        ColleScrapPiste(partition, &plage);
    }
    ColleMesuresEtObjets(partition, mode, fin);
}

// The bars a paste inserted hold nothing on the staves no copied staff
// went to: blank bars there keep every staff aligned with the bar table.
static void RemplitMesuresInserees(PartitionHdl partition, Handle cibles, int32_t mesure, int32_t nombre)
{
    const int32_t n = cibles ? (int32_t)(GetTailleHandle(cibles) / (Size)sizeof(CibleCollage)) : 0;
    const uint32_t t0 = GetDebutMesure(partition, mesure);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        Boolean cible = false;
        for (int32_t e = 0; e < n && !cible; e++)
            cible = ((CibleCollage *)*cibles)[e].cible == k;
        PorteeHdl p = (*partition)->portees[k];
        if (cible || (*p)->type == kPorteeParoles || (*p)->type == kPortePisteAudio)
            continue;
        int32_t i = 0;
        while (i < (*p)->nbElements && GetTempsElement(p, i) < t0)
            i++;
        if (i >= (*p)->nbElements)
            continue; // nothing after the bars to move
        // Each blank goes one index after the last, so they stand in bar order, and each takes its
        // own bar's length, as the inserted bars may differ.
        for (int32_t m = 0; m < nombre; m++)
            InsereBlanc(p, i + m, GetDureeMesure(partition, (int16_t)(mesure + m)));
        InvalideTempsElements(p, i);
        MarquePorteeModifiee(p);
    }
}

int32_t ColleRenvois(PartitionHdl partition)
{
    if (!partition)
        return 0;
    int16_t indexPortee = 0;
    uint32_t tInsertion = 0;
    GetPorteeTempsInsertion(partition, &indexPortee, &tInsertion);
    return ColleRenvoisInsertion(partition, indexPortee, tInsertion);
}

// Pastes at the selection, inserting whole bars first when most staves are covered. The order
// matters: targets are measured while the selection is still intact, bars are inserted before the
// notes that fill them, and links are rebuilt once all staves are done. The selection ends as an
// insertion point.
int32_t ColleSelection(PartitionHdl partition, int16_t flag)
{
    (void)flag;
    if (!partition)
        return 0;
    int32_t longueur = 0;
    const int32_t base = GetEtendueScrapNotes(&longueur, nullptr);
    Handle cibles = AttribuePorteesCollage(partition, base, &longueur);
    SuspendLecture(partition);
    // One table serves all the staves of this paste, so a slur running from one staff to another
    // keeps a common number.
    DebutLiensCollage(partition);
    gLiensCollage.actif = true;
    SetBorneFinCollage(kBorneCollageAucune);
    const LongRect avant = (*partition)->selection;
    int32_t duree = 0, nbCopiees = 0, mesureInseree = -1, nbInserees = 0;
    if (NotesFiltrees() && LitSelc(&duree, &nbCopiees)) {
        LongRect s;
        GetSelectionPartition(partition, &s);
        int32_t premiere = 0, derniere = 0;
        GetMesuresSpanPartition(partition, &premiere, &derniere, false);
        if (premiere < 0)
            premiere = 0;
        // Bars are inserted before the current one only if the selection starts within 2 ticks of
        // its bar line. With the line at 1000, a left edge of 1002 keeps that bar, while 1100
        // moves to the next.
        if (s.left > (int32_t)GetDebutMesure(partition, premiere) + 2)
            premiere++;
        const int32_t mFin = GetMesureAuTemps(partition, (uint32_t)std::max<int64_t>(0, (int64_t)s.left + duree + 3));
        int32_t total = 0, dedans = 0;
        ComptePorteesPlage(partition, &total, &dedans);
        // Bars are inserted only when more than half of the staves are in the range: 2 of 3
        // qualifies, 2 of 4 does not. Otherwise the paste affects the target staves alone.
        if (2 * dedans > total && mFin > premiere &&
            InsereMesures(partition, (int16_t)premiere, (int16_t)(mFin - premiere), false, nullptr, true, true,
                          (uint16_t)(Prefs.ModeCopierColler & ~kFiltreNotes),
                          (Prefs.ModeCopierColler & kFiltreMetriques) != 0)) {
            mesureInseree = premiere;
            nbInserees = mFin - premiere;
        }
    }
    int32_t finColle = (*partition)->selection.left;
    if (cibles && NotesFiltrees()) {
        const int32_t n = (int32_t)(GetTailleHandle(cibles) / (Size)sizeof(CibleCollage));
        for (int32_t e = 0; e < n; e++) {
            // The entry is copied out rather than referenced, because pasting allocates memory and
            // could move the table.
            const CibleCollage c = ((CibleCollage *)*cibles)[e];
            PorteeHdl p = GetPortee(partition, c.cible);
            if (!p || (*p)->type == kPorteeParoles || (*p)->type == kPortePisteAudio)
                continue;
            InvalideChantPortee(p);
            int32_t d = 0, f = 0;
            // A drum grid lays its records out as hits on its own grid.
            if ((*p)->type == kPorteeBatterie) {
                uint32_t debut = (uint32_t)std::max<int32_t>(0, (*partition)->selection.left), fin = debut;
                if (OuvreScrapNotes())
                    ColleEvenementsBatterie(partition, p, c.porteeRelative, 0, &debut, &fin);
                FermeScrapNotes(0);
                d = (int32_t)debut;
                f = (int32_t)fin;
            } else
                CollePorteeScrap(partition, c.cible, c.porteeRelative, c.fusion, base, c.remplissage + c.finMax, &d,
                                 &f, nullptr, 0);
            finColle = std::max(finColle, f);
            // Keeps the smallest end reached by a target staff, measured from the base offset.
            // kBorneCollageAucune means that no staff has set it yet.
            const int32_t borne = GetBorneFinCollage();
            if (borne == kBorneCollageAucune || f - base < borne)
                SetBorneFinCollage(f - base);
            (*partition)->selection = avant;
        }
        // This waits for the last staff because a link can join two staves, and its second end may
        // only just have arrived.
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumesPartition(partition);
    }
    gLiensCollage.actif = false;
    if (nbInserees > 0)
        RemplitMesuresInserees(partition, cibles, mesureInseree, nbInserees);
    FinChangementPartition(partition, 1);
    CollageAutres(partition, &finColle);
    RecalculeSequenceMesures(partition, true);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ReprendLecture(partition);
    if (cibles)
        DisposeHandleMem(cibles);
    (*partition)->selection = avant;
    // After a paste of notes the insertion point moves to the furthest end reached, so that
    // pasting again continues from there. Without notes it stays at the original left edge.
    const int32_t t = NotesFiltrees() ? finColle : avant.left;
    (*partition)->selection.left = t;
    (*partition)->selection.right = t + 1;
    return 1;
}

// Inserts the clipboard on the selected staves, pushing later elements to the right instead of
// replacing them. Copied staves are dealt out in order, chord staves being passed over without
// using up a number. The insertion point stays where it was.
int32_t ColleDansSelection(PartitionHdl partition)
{
    if (!partition)
        return 0;
    SuspendLecture(partition);
    SetBorneFinCollage(kBorneCollageAucune);
    const LongRect avant = (*partition)->selection;
    if (NotesFiltrees()) {
        DebutLiensCollage(partition);
        gLiensCollage.actif = true;
        int32_t etendue = 0;
        const int32_t base = GetEtendueScrapNotes(&etendue, nullptr);
        LongRect s;
        GetSelectionPartition(partition, &s);
        int16_t relative = 0;
        for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            if ((*p)->type == kPorteeAccords)
                continue;
            int32_t d = 0, f = 0;
            // A length of 0 asks for no padding, so a closing rest appears only when an element
            // straddling the paste point was cut.
            CollePorteeScrap(partition, (int16_t)k, relative++, 1, base, 0, &d, &f, nullptr, 0);
            (*partition)->selection = avant;
        }
        gLiensCollage.actif = false;
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumesPartition(partition);
    }
    // The pasted elements push what follows them: the bar table grows as
    // far as the staves now reach, so that no note lies past the last bar.
    FinChangementPartition(partition, 1);
    const uint32_t mode = Prefs.ModeCopierColler;
    ColleCourbesSelection(partition);
    ColleMesuresEtObjets(partition, mode, nullptr);
    if (mode & kFiltreNotes)
        ColleDansScrapPiste(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ReprendLecture(partition);
    (*partition)->selection = avant;
    (*partition)->selection.right = avant.left + 1;
    return 1;
}

// The greatest end, from the base offset, of the 'Note' records of one
// relative staff; 0 when it has none.
static int32_t FinPorteeScrap(int16_t porteeRelative, int32_t base)
{
    int64_t fin = 0;
    if (OuvreScrapNotes() > 0) {
        EnregistrementNote r;
        while (LitEnregistrementNote(nullptr, &r, nullptr, nullptr))
            if (r.porteeRelative == porteeRelative)
                fin = std::max<int64_t>(fin, (int64_t)r.decalage - base + r.element.duree);
    }
    FermeScrapNotes(0);
    return (int32_t)std::min<int64_t>(fin, INT32_MAX);
}

// Pastes at debut from staff premiere downwards and leaves the new elements selected. A staff's
// relative number is its distance from premiere, so skipped staves still use up theirs. Returns 0
// on bad arguments.
int32_t ColleSurElementsSelection(PartitionHdl partition, int16_t premiere, int32_t debut)
{
    if (!partition || premiere < 0 || debut < 0)
        return 0;
    SuspendLecture(partition);
    SetBorneFinCollage(kBorneCollageAucune);
    (*partition)->selection.left = debut;
    (*partition)->selection.right = debut + 1;
    // Saved after the selection has been moved to debut, so restoring it returns to the new
    // insertion point and not to the caller's old range.
    const LongRect avant = (*partition)->selection;
    int32_t finColle = debut;
    if (NotesFiltrees()) {
        int32_t etendue = 0;
        const int32_t base = GetEtendueScrapNotes(&etendue, nullptr);
        DebutLiensCollage(partition);
        gLiensCollage.actif = true;
        for (int16_t k = premiere; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            if (!PorteeVisibleDansVue(nullptr, p) || !PorteeAccepteSelectionElements(p))
                continue;
            InvalideChantPortee(p);
            // The clear left the bar its length, a blank standing for the
            // selected elements: the copy takes that time back, so that
            // one note pasted over one note leaves the bars as they were.
            const int32_t colle = FinPorteeScrap((int16_t)(k - premiere), base);
            uint32_t u = 0;
            const int32_t i = IndexAuTemps(p, (uint32_t)debut, &u);
            // The time is taken out before the paste and put back by it. If the copy lasts 480 and
            // the blank 960, half of the blank remains after the pasted notes and the bar keeps
            // its length.
            if (colle > 0 && i < (*p)->nbElements)
                RetireTempsApres(p, i, colle, false);
            int32_t d = 0, f = 0;
            const int32_t complet =
                CollePorteeScrap(partition, k, (int16_t)(k - premiere), 1, base, 0, &d, &f, MarqueElementColle, 0);
            finColle = std::max(finColle, f);
            (*partition)->selection = avant;
            // Memory ran out on this staff, so the staves below are not tried. The cleanup after
            // the loop still runs.
            if (!complet)
                break;
        }
        gLiensCollage.actif = false;
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumesPartition(partition);
    }
    FinChangementPartition(partition, 1);
    CollageAutres(partition, &finColle);
    RecalculeSequenceMesures(partition, true);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ReprendLecture(partition);
    // The staff and score flags follow the marks the paste set.
    RecalculeMarquesPartition(partition);
    (*partition)->selection = avant;
    return 1;
}

// ---------------------------------------------------------------------------
// Instruments

static int32_t gNbInstrumentsLus = 0;

// Belongs to the latest call of LitInstrumentsScrap, which resets it to 0 at the start. Read it
// before the next call.
int32_t GetNbInstrumentsScrap(void) { return gNbInstrumentsLus; }

// Returns a block of instruments that the caller must dispose of, or null. Its usable length comes
// from GetNbInstrumentsScrap, since fewer may have been read than were announced.
Ptr LitInstrumentsScrap(void)
{
    gNbInstrumentsLus = 0;
    Handle h = NewHandleMem(0, kTagLecture);
    if (!h)
        return nullptr;
    int32_t decalage = 0;
    if (GetScrap(h, kTypeScrapInst, &decalage) < kTailleEnteteInstruments ||
        GetTailleHandle(h) < kTailleEnteteInstruments || !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    DebutLectureBornee();
    const int32_t nombre = LitI32();
    const uint32_t magic = LitU32();
    const uint16_t ancienne = SetVersionLecture((uint16_t)LitU16());
    Ptr bloc = nullptr;
    // Each instrument takes at least a byte: a count beyond the bytes left,
    // or beyond what a score may hold, is refused before allocating.
    if (!DonneesEpuisees() && magic == kMagicScrapInstruments && nombre > 0 && nombre <= (int32_t)kMaxInstrumentsScrap &&
        NombreTientDansFichier(nombre, 1))
        bloc = NewPtrMemClear((Size)nombre * (Size)sizeof(Instrument), kTagInstruments);
    int32_t lus = 0;
    if (bloc) {
        for (; lus < nombre; lus++) {
            LitInstrument(&((Instrument *)bloc)[lus]);
            // An instrument cut short is not counted. With 5 announced and the data ending inside
            // the fourth, 3 are reported, and the space after them in the block must be ignored.
            if (DonneesEpuisees())
                break;
        }
    }
    SetVersionLecture(ancienne);
    CloseHandleFileRead();
    DisposeHandleMem(h);
    if (bloc && lus == 0) {
        DisposePtrMem(bloc);
        bloc = nullptr;
    }
    gNbInstrumentsLus = bloc ? lus : 0;
    return bloc;
}

// Counted object flavours ----------------------------------------------------

void FermeLectureScrapComptee(LectureScrapComptee *lecture)
{
    // The version is restored only if the file had been opened, as versionAvant is not set before
    // that. The final clearing makes a later read on the same structure return false.
    if (lecture->ouvert) {
        CloseHandleFileRead();
        SetVersionLecture(lecture->versionAvant);
    }
    DisposeHandleMem(lecture->donnees);
    memset(lecture, 0, sizeof *lecture);
}

// Starts a counted flavour and leaves its file open for the entries. A non-null result must be
// passed to FermeEcritureScrapComptee, which closes the file and disposes of the handle.
Handle OuvreEcritureScrapComptee(uint32_t magic, OSType tag)
{
    Handle h = NewHandleMem(0, tag);
    if (!h)
        return nullptr;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    WriteLong(0);
    WriteLong((int32_t)magic);
    // Uses the current writing version, so the caller has to set it beforehand, as CopieSelection
    // does.
    WriteShort(VersionEcriture);
    return h;
}

// Completes the header and publishes the block, but only when there were entries and the length
// reported on closing matches the handle's size. The handle is disposed of in all cases.
void FermeEcritureScrapComptee(Handle h, uint32_t n, ResType type)
{
    const int32_t longueur = CloseHandleFileWrite();
    if (n > 0 && longueur >= 10 && GetTailleHandle(h) == longueur) {
        uint8_t *b = (uint8_t *)*h;
        b[0] = (uint8_t)(n >> 24);
        b[1] = (uint8_t)(n >> 16);
        b[2] = (uint8_t)(n >> 8);
        b[3] = (uint8_t)n;
        PutScrapHandle(h, type);
    }
    DisposeHandleMem(h);
}

// Reads one entry: relative staff, object, then a selection byte. lit decodes the object, and pose
// applies the byte to it. A false result means the reading is over and the structure already
// closed.
Boolean LitEntreeScrapComptee(LectureScrapComptee *lecture, int16_t *porteeRelative, void *objet, size_t taille,
                              Boolean (*lit)(void *objet), void (*pose)(void *objet, uint8_t selectionne))
{
    if (!lecture->ouvert || lecture->lus >= lecture->annonces || !porteeRelative || !objet ||
        taille > kTailleMaxObjetColle) {
        FermeLectureScrapComptee(lecture);
        return false;
    }
    lecture->lus++;
    const int16_t relative = (int16_t)LitI16();
    // The object is built in a local buffer, so the caller's objet and staff number keep their old
    // contents when an entry turns out to be cut short.
    alignas(std::max_align_t) unsigned char lu[kTailleMaxObjetColle];
    memset(lu, 0, taille);
    const Boolean entier = lit(lu);
    const uint8_t selectionne = (uint8_t)LitU8();
    // The count is the block's word only: an entry cut short ends the
    // reading at the last one read whole.
    if (!entier || DonneesEpuisees()) {
        FermeLectureScrapComptee(lecture);
        return false;
    }
    pose(lu, selectionne);
    *porteeRelative = relative;
    memcpy(objet, lu, taille);
    // Closing right after the last entry restores the reading version at once, without needing
    // another call that would return false.
    if (lecture->lus >= lecture->annonces)
        FermeLectureScrapComptee(lecture);
    return true;
}

// Stops at the first chosen object of this kind, and is false when there is none or an argument is
// null.
Boolean ObjetChoisiPartition(PartitionHdl partition, const GenreObjetCopie *genre)
{
    if (!partition || !genre)
        return false;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++)
        for (int16_t i = 0; i < genre->nombre((*partition)->portees[p]); i++)
            if (genre->choisi(partition, p, i))
                return true;
    return false;
}

// The copying side of ColleObjetsAttaches: writes the chosen objects of one kind, staff by staff.
// It does nothing at an insertion point, and with no object chosen the block is dropped
// unpublished.
void CopieObjetsAttaches(PartitionHdl partition, const GenreObjetCopie *genre)
{
    if (!partition || !genre)
        return;
    if (genre->pointInsertion(partition))
        return;
    int16_t origine = 0;
    int32_t tOrigine = 0;
    GetPositionCollageObjet(partition, &origine, &tOrigine);
    Handle h = OuvreEcritureScrapComptee(genre->magic, genre->tag);
    if (!h)
        return;
    uint32_t n = 0;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        for (int16_t i = 0; i < genre->nombre(portee); i++) {
            if (!genre->choisi(partition, p, i))
                continue;
            // Staves are numbered from the origin by visible staves, to match the way the paste
            // steps through them. An object above the origin gets 0 rather than a negative number.
            WriteShort((uint16_t)(p < origine ? 0 : CompteePorteesVisibles(partition, origine, p)));
            genre->ecrit(partition, portee, i, tOrigine);
            n++;
        }
    }
    FermeEcritureScrapComptee(h, n, genre->type);
}

// Opens a counted flavour and returns the announced number of entries, or 0. The structure must
// have been initialised before its first use, because an earlier reading held in it is closed
// first.
int32_t OuvreLectureScrapComptee(LectureScrapComptee *lecture, ResType type, uint32_t magic, OSType tag)
{
    FermeLectureScrapComptee(lecture);
    Handle h = NewHandleMem(0, tag);
    if (!h)
        return 0;
    int32_t decalage = 0;
    if (GetScrap(h, type, &decalage) < 10 || GetTailleHandle(h) < 10) {
        DisposeHandleMem(h);
        return 0;
    }
    // Handed over before the file is opened, so that the failure paths can release it through
    // FermeLectureScrapComptee.
    lecture->donnees = h;
    if (!OpenHandleFileRead(h)) {
        FermeLectureScrapComptee(lecture);
        return 0;
    }
    lecture->ouvert = true;
    lecture->versionAvant = VersionLecture;
    DebutLectureBornee();
    // A count above the signed 32-bit range turns negative here and is refused below. A merely
    // exaggerated one is accepted, as LitEntreeScrapComptee stops where the data ends.
    const int32_t annonces = (int32_t)LitU32();
    const uint32_t lu = LitU32();
    const uint16_t version = (uint16_t)LitU16();
    if (lu != magic || annonces <= 0 || DonneesEpuisees()) {
        FermeLectureScrapComptee(lecture);
        return 0;
    }
    SetVersionLecture(version);
    lecture->annonces = annonces;
    return annonces;
}
