// Note audition (see the header). The private player state and the element
// list are module-wide; the real-time step may run on the timer thread (the
// PCM filler, inside the player lock) while the main thread starts or stops
// an audition, so both of those take the player lock around what the step
// reads.
#include "BreAudition.h"

#include "AlsaSeqMidi.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreLois.h"
#include "BreMicrotonal.h"
#include "BreDocumentModele.h"
#include "BreNomsNotes.h"
#include "BreDriverSortie.h"
#include "BreExpansion.h"
#include "BreGroupesLies.h"
#include "BreHorloge.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "BreTempo.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "CursorMouse.h"
#include "BreAccords.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "SoundManager.h"
#include "TempsElements.h"
#include "TimeManager.h"
#include "TypesPortees.h"
#include "Accessors.h"
#include "CompatAccessors.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"

#include <cstdio>

#include <atomic>
#include <cstring>

static const OSType kTagEcho = TELO_FOURCC('e', 'c', 'h', 'o');
enum {
    kChaineEchoHorsLigne = 630,
    kTicksAttente = 30,        // half a second of serving after a tracked-less note
    kTicksMin = 20,
    kTicksQueue = 30,
    kDureeCroche = 20160,
    kDureeNoire = 40320,
    kSynthEchantillons = 5,
    kInitCanal = 224,
    kCmdSilence = 3,   // quiet: stop the sound playing
    kCmdVide = 4       // flush: drop the queued commands
};

static LecteurPortee sLecteur;
static EltPortee sElements[kAuditionElementsMax];
static PartitionHdl sPartition;
// The document whose rendered audition the system channel plays (null
// when its owner is not known).
static DocumentModele *sDocumentTampon;
static PorteeHdl sPortee;
static Instrument sInstrument;
static uint8_t sInstrumentValide;
static uint8_t sPan = 64;
static int16_t sValeur;
static SndChannel *sCanal;
static Handle sTampon;
static std::atomic<uint8_t> sEtat;
static uint32_t sLimite, sFin, sDebut;
static uint8_t sPremierPas;
static uint32_t sDernierTick = 0xFFFFFFFFu;
static std::atomic<uint8_t> sFini;

// Temporary attachment slots of the auditioned notes: a note heard in a
// microtonal key carries the degree's offset, and a note heard with an
// attachment under edit carries that one, in a slot of its staff made for
// the audition and freed when it stops. Each slot is remembered with the
// offset put in it, so that a slot the staff has reused meanwhile (an
// undo, a compaction) is left alone. They go at the first idle turn after
// every note has started, or when the audition stops.
struct SlotsAudition {
    PorteeHdl portee = nullptr;
    int16_t nb = 0;
    int16_t slots[kAuditionElementsMax];
    int16_t deviations[kAuditionElementsMax];
};
static SlotsAudition sSlots;

// The live notes (DebuteNoteDirecte): each owns the element its voices
// point to, so its release finds only its own voices. A freed entry is
// reused last-freed-last, so that a voice still ringing its release keeps
// its element the longest.
struct NoteDirecte {
    EltPortee element;
    uint32_t ordre;
    uint8_t sonne;
};
static NoteDirecte sDirectes[kAuditionNotesDirectesMax];
static uint8_t sModeDirect;
static const Instrument *sInstrumentDirect;
static uint32_t sOrdreDirect;
enum { kMsNoteDirecte = 600000 }; // a held note rings ten minutes at most

uint8_t GetEtatAudition(void) { return sEtat.load(); }
uint32_t GetLimiteAudition(void) { return sLimite; }
uint32_t GetFinAudition(void) { return sFin; }
Handle GetTamponAudition(void) { return sTampon; }

int16_t GetNbElementsAudition(void)
{
    int16_t n = 0;
    while (n < kAuditionElementsMax && sElements[n].hauteur >= 0)
        n++;
    return n;
}

uint32_t GetTramesTamponAudition(void)
{
    if (!sTampon || GetTailleHandle(sTampon) < 70)
        return 0;
    // The frame count of the sound header, big-endian.
    const uint8_t *p = (const uint8_t *)*sTampon + 28;
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

static Boolean Echantillonne(OSType sortie) { return sortie == kSortieObsn || sortie == kSortieZels || sortie == kSortieExmo; }

static void VideListe(void)
{
    for (EltPortee &e : sElements)
        e.hauteur = -1;
}

static double TempoAudition(void)
{
    if (!sPartition)
        return 120.0;
    const uint32_t debut = sElements[0].debut == kPasDeDebut ? 0 : sElements[0].debut;
    const double t = GetTempoMoment(sPartition, (int32_t)debut);
    return t < 1 ? 120.0 : t;
}

// Stops every started note of the audition player (slot 2 with the flag).
static void ArreteNotesAudition(uint8_t drapeau)
{
    LecteurPortee *l = &sLecteur;
    for (int16_t k = 0; k < l->nbNotes && k < kNbNotesEnCours; k++) {
        NoteEnCours *n = &l->notes[k];
        if (n->element < 0 || !n->demarree)
            continue;
        if (l->driver.ArreteNote && n->element < kAuditionElementsMax)
            l->driver.ArreteNote(sPortee, l, &sElements[n->element], (int16_t)n->note, drapeau);
        n->demarree = 0;
    }
    VideNotesEnCours(l);
    for (NoteDirecte &d : sDirectes) {
        if (d.sonne && l->driver.ArreteNote)
            l->driver.ArreteNote(sPortee, l, &d.element, -1, drapeau);
        d.sonne = 0;
    }
}

static void SilenceCanal(void)
{
    if (!sCanal)
        return;
    SndCommand c;
    memset(&c, 0, sizeof c);
    c.cmd = kCmdSilence;
    SndDoImmediate(sCanal, &c);
    c.cmd = kCmdVide;
    SndDoImmediate(sCanal, &c);
}

static Boolean SlotReference(PorteeHdl portee, int16_t slot)
{
    const EltPortee *e = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
    for (int32_t i = 0; e && i < (*portee)->nbElements; i++)
        if (e[i].attributs == (uint16_t)slot)
            return true;
    return false;
}

static void LibereSlots(SlotsAudition *s)
{
    for (int16_t k = 0; s->portee && k < s->nb; k++) {
        const AttributsElement *a = GetAttributsSlot(s->portee, s->slots[k]);
        if (a && a->deviation == s->deviations[k] && !SlotReference(s->portee, s->slots[k]))
            LibereAttributsElement(s->portee, s->slots[k]);
    }
    s->portee = nullptr;
    s->nb = 0;
}

void ArreteAudition(uint8_t drapeau)
{
    EntreSectionLecteur();
    ArreteNotesAudition(drapeau);
    VideListe();
    Instrument *ins = sLecteur.instrument;
    // The renderer may be reading the converted samples: they go only
    // while it is kept out.
    if (ins && sLecteur.driver.LibereSortie && ins->sortie != kSortieZels && ins->sortie != kSortieObsn) {
        sLecteur.driver.LibereSortie(sPortee, &sLecteur);
        if (ins->utilisations > 0)
            ins->utilisations--;
    }
    sEtat = kAuditionEtatRepos;
    SortSectionLecteur();
    SuspendSortiesLecture();
    CoupeNotesMidi();
    FermeSortieNumerique(false);
    sPartition = nullptr;
    sPortee = nullptr;
    FermePortsSortieMidi();
    EntreSectionLecteur();
    memset(&sLecteur, 0, sizeof sLecteur);
    VideNotesEnCours(&sLecteur);
    LibereSlots(&sSlots);
    sModeDirect = 0;
    sInstrumentDirect = nullptr;
    SortSectionLecteur();
}

static void StoppeAuditionSonnante(void)
{
    if (sEtat.load() != kAuditionEtatRepos || sLecteur.instrument)
        ArreteAudition(0);
}

void ArreteAuditionNote(Boolean silence)
{
    if (silence) {
        sFini = 0;
        SilenceCanal();
        Button();
        StoppeAuditionSonnante();
    } else
        sLimite = 0;
}

void CoupeAudition(Boolean silence, uint8_t drapeau)
{
    if (silence) {
        sFini = 0;
        SilenceCanal();
        Button();
        if (sEtat.load() != kAuditionEtatRepos || sLecteur.instrument)
            ArreteAudition(drapeau);
    } else
        sLimite = 0;
}

static const PanesDocumentAudition *sPanes;

void InstallePanesDocumentAudition(const PanesDocumentAudition *panes) { sPanes = panes; }

// The first pane of the document's window: the record itself without the
// interface's panes.
static DocumentModele *PremierePane(DocumentModele *doc)
{
    return sPanes && sPanes->premiere && doc ? sPanes->premiere(doc) : doc;
}

static DocumentModele *PaneSuivante(DocumentModele *pane)
{
    return sPanes && sPanes->suivante ? sPanes->suivante(pane) : nullptr;
}

// Whether a score belongs to one of the document's panes.
static Boolean PartitionDuDocument(PartitionHdl partition, DocumentModele *doc)
{
    for (DocumentModele *p = PremierePane(doc); partition && p; p = PaneSuivante(p)) {
        if (p->partitionCourante == partition)
            return true;
        for (int16_t i = 0; p->listePartitions && i < p->nbPartitions; i++)
            if (p->listePartitions[i] == partition)
                return true;
    }
    return false;
}

void ArreteAuditionDocument(DocumentModele *doc)
{
    if (!doc)
        return;
    // An audition of a score of this document (or of no known score) must
    // not outlive it: its player reads the score's staves.
    PartitionHdl partition = sPartition;
    if (!partition && sPortee)
        partition = (*sPortee)->partition;
    const Boolean enCours = sEtat.load() != kAuditionEtatRepos || sLecteur.instrument;
    if (enCours && (!partition || PartitionDuDocument(partition, doc))) {
        sFini = 0;
        ArreteAudition(0);
    }
    // A rendered audition playing through the system channel stops too.
    // The owner is compared, never read: it may be gone already.
    if (sTampon && (!sDocumentTampon || sDocumentTampon == PremierePane(doc))) {
        SilenceCanal();
        sDocumentTampon = nullptr;
    }
}

Boolean EstAuditionEnCours(void) { return sEtat.load() != kAuditionEtatRepos; }
Boolean EstAuditionEnCoursBoucle(void) { return EstAuditionEnCours(); }

void GetParametresAudition(uint8_t *pan, int16_t *valeur)
{
    if (pan)
        *pan = sPan;
    if (valeur)
        *valeur = sValeur;
}

// ---- The instrument cache ----

static Boolean MemesEchantillons(const Instrument *a, const Instrument *b)
{
    for (int t = 0; t < 4; t++)
        for (int z = 0; z < kNbZonesInstrument; z++) {
            Handle x = a->modele.echantillons[t][z], y = b->modele.echantillons[t][z];
            if (!x != !y)
                return false;
            if (!x)
                continue;
            const Size n = GetTailleHandle(x);
            if (n != GetTailleHandle(y) || memcmp(*x, *y, (size_t)n) != 0)
                return false;
        }
    return true;
}

static Boolean MemeSon(const Instrument *a, const Instrument *b)
{
    if (a->sortie != b->sortie || a->numeroSon != b->numeroSon || a->sonBase != b->sonBase || a->batterie != b->batterie ||
        a->canalMidi != b->canalMidi || a->port != b->port || a->decalageVelocite != b->decalageVelocite ||
        a->echelleVelocite != b->echelleVelocite || a->volumeFixe != b->volumeFixe || a->volume != b->volume ||
        a->panFixe != b->panFixe || a->pan != b->pan)
        return false;
    // The layer fields and tables, without the sample handles.
    const TemplateDGIT &ta = a->modele, &tb = b->modele;
    if (memcmp(&ta, &tb, sizeof ta) != 0)
        return false;
    return a->sortie != kSortieObsn || MemesEchantillons(a, b);
}

static void CacheInstrument(const Instrument *instrument)
{
    if (sInstrumentValide && MemeSon(instrument, &sInstrument))
        return;
    EntreSectionLecteur();
    if (sInstrumentValide)
        LibereEchantillonsInstrument(&sInstrument);
    sInstrumentValide = CopieInstrument(instrument, &sInstrument, true) ? 1 : 0;
    sInstrument.utilisations = 0;
    SortSectionLecteur();
}

// ---- Preparing the private player ----

static Boolean PrepareAuditionLecteur(PorteeHdl portee, Boolean relance)
{
    sPan = sInstrument.panFixe ? (uint8_t)sInstrument.pan : 64;
    EntreSectionLecteur();
    const Boolean attache = AttacheInstrumentLecteur(&sInstrument, &sLecteur) != 0;
    SortSectionLecteur();
    if (!attache)
        return false;
    if (portee) {
        (*portee)->facteurNuance = 1.0f;
        StoppeQueuesMidi(true);
        OuvreSortieNumerique((*portee)->partition, nullptr);
    } else
        StoppeQueuesMidi(true);
    EntreSectionLecteur();
    if (sLecteur.driver.OuvreInstrument)
        sLecteur.driver.OuvreInstrument(sPortee, &sLecteur, sElements, GetNbElementsAudition(),
                                        sPortee ? *sPortee : nullptr);
    FixeInstrumentApercu(&sInstrument);
    sLecteur.prochainElement = 0;
    sLecteur.tempsProchainElement = 0;
    const int16_t n = GetNbElementsAudition();
    for (int16_t k = 0; k < n; k++)
        PrepareNotesElement(sPortee, &sLecteur, k, &sElements[k], 0, false);
    int32_t premier = INT32_MAX;
    for (int16_t k = 0; k < sLecteur.nbNotes; k++)
        if (sLecteur.notes[k].element >= 0 && sLecteur.notes[k].debut < premier)
            premier = sLecteur.notes[k].debut;
    for (int16_t k = 0; premier != INT32_MAX && k < sLecteur.nbNotes; k++) {
        sLecteur.notes[k].debut -= premier;
        sLecteur.notes[k].fin -= premier;
    }
    SortSectionLecteur();
    if (relance)
        RelanceSortiesLecture();
    return true;
}

// Starts and stops the entries due at `blocs` 5 ms blocks from the start.
static void AvanceAudition(int32_t blocs)
{
    const double tempo = TempoAudition();
    const int32_t tick = (int32_t)(6e9 / (tempo * kDureeNoire));
    const int32_t horloge = tick > 0 ? MulDivArrondi(blocs, 500000, tick) : 0;
    SetHorlogeLecture(horloge);
    LecteurPortee *l = &sLecteur;
    for (int16_t k = 0; k < l->nbNotes && k < kNbNotesEnCours; k++) {
        NoteEnCours *n = &l->notes[k];
        if (n->element < 0 || n->element >= kAuditionElementsMax)
            continue;
        if (!n->demarree && horloge >= n->debut) {
            const int32_t ms = (int32_t)((int64_t)(n->fin - n->debut) * 60000 / (int64_t)(tempo * kDureeNoire));
            if (l->driver.JoueNote)
                l->driver.JoueNote(sPortee, l, &sElements[n->element], n->note, n->hauteur, n->velocite, n->ornement,
                                   ms);
            n->demarree = 1;
        } else if (n->demarree && horloge >= n->fin) {
            if (l->driver.ArreteNote)
                l->driver.ArreteNote(sPortee, l, &sElements[n->element], (int16_t)n->note, 0);
            n->element = -1;
            n->note = 0xFFFF;
            n->demarree = 0;
        }
    }
    // Freed entries leave the table packed from the first.
    int16_t j = 0;
    for (int16_t k = 0; k < l->nbNotes; k++)
        if (l->notes[k].element >= 0)
            l->notes[j++] = l->notes[k];
    for (int16_t k = j; k < l->nbNotes; k++) {
        l->notes[k].element = -1;
        l->notes[k].note = 0xFFFF;
    }
    l->nbNotes = j;
}

static void TickDrivers(void)
{
    RazCanauxMidiFlush();
    if (sLecteur.driver.TickSortie)
        sLecteur.driver.TickSortie(sPortee, &sLecteur);
}

// ---- Offline echo ----

static void RenduHorsLigne(PartitionHdl partition, PorteeHdl portee, int32_t L)
{
    ConfigNumerique sauve = gConfigNumerique;
    gConfigNumerique.NbBits = 16;
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    gConfigNumerique.Stereo = 1;
    gConfigNumerique.SpeakerMask = 3;
    CompteCanauxMasque(&gConfigNumerique);
    if (partition && (*partition)->document) {
        SetDocumentJoue((*partition)->document);
        MajEffetsMaitre(44100);
    }
    if (!sCanal)
        SndNewChannel(&sCanal, kSynthEchantillons, kInitCanal, nullptr);
    const Boolean horsLigne = GetRenduEnCours();
    SetRenduEnCours(true);
    if (PrepareAuditionLecteur(portee, false)) {
        const int32_t blocs = L * 200 / 60 < kAuditionBlocsMax ? L * 200 / 60 : kAuditionBlocsMax;
        const int32_t canaux = GetNbCanauxSortie(&gConfigNumerique);
        const int32_t frames = 44100 / 200;
        const int32_t octetsBloc = frames * canaux * 2;
        int16_t entete = 0;
        SetupSndHeader(nullptr, (int16_t)canaux, (Fixed)(44100u << 16), 16, 0, 60, 0, &entete);
        const Size total = entete + (Size)(blocs + 1 + kAuditionBlocsQueue) * octetsBloc;
        Handle h = NewHandleMemClear(total, kTagEcho);
        int32_t ecrits = 0;
        if (h) {
            sEtat = kAuditionEtatNotes;
            for (int32_t k = 0; k <= blocs; k++) {
                RenduVoixNumeriquesDocument(partition ? (*partition)->document : nullptr,
                                            (uint8_t *)*h + entete + (size_t)ecrits * octetsBloc, octetsBloc);
                ecrits++;
                TickDrivers();
                AvanceAudition(k);
            }
            sEtat = kAuditionEtatRepos;
            ArreteNotesAudition(0);
            VideListe();
            for (int32_t k = 0; k < kAuditionBlocsQueue; k++) {
                RenduVoixNumeriquesDocument(partition ? (*partition)->document : nullptr,
                                            (uint8_t *)*h + entete + (size_t)ecrits * octetsBloc, octetsBloc);
                ecrits++;
                TickDrivers();
            }
        }
        FermeSortieNumerique(true);
        if (h) {
            SetupSndHeader(h, (int16_t)canaux, (Fixed)(44100u << 16), 16, 0, 60, (uint32_t)(ecrits * octetsBloc),
                           &entete);
            SilenceCanal();
            StoppeAuditionSonnante();
            if (sTampon)
                DisposeHandleMem(sTampon);
            sTampon = h;
            sDocumentTampon = partition ? PremierePane((*partition)->document) : nullptr;
            const OSErr err = sCanal ? SndPlay(sCanal, sTampon, true) : (OSErr)-1;
            if (err != noErr && GetEchoNoteOptimise() && RapportQuestionStrFenetre(kChaineEchoHorsLigne))
                SetEchoNoteOptimise(false);
        }
    }
    SetRenduEnCours(horsLigne);
    gConfigNumerique = sauve;
    CompteCanauxMasque(&gConfigNumerique);
    MajEffetsMaitre(UnpackSampleRate(gConfigNumerique.SampleRate));
    SetDocumentJoue(nullptr);
}

// ---- Starting ----

void DemarreAudition(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, const EltPortee *elements,
                     int32_t debut)
{
    if (!instrument && portee) {
        PartitionHdl p = (*portee)->partition;
        const int16_t i = (*portee)->indexInstrument;
        if (p && i >= 0 && i < (*p)->nbInstruments)
            instrument = &(*p)->instruments[i];
    }
    if (!instrument || !elements)
        return;
    EntreSectionLecteur();
    ArreteNotesAudition(0);
    VideListe();
    SetHorlogeLecture(0);
    gLecteur.debutMesureHorloge = 0;
    gLecteur.debutMesureJoue = debut;
    SortSectionLecteur();
    sFini = 0;
    StoppeAuditionSonnante();
    sPartition = partition;
    sPortee = portee;
    CacheInstrument(instrument);
    if (!sInstrumentValide)
        return;
    int16_t n = 0;
    float m = 32767.0f;
    for (; n < kAuditionElementsMax && elements[n].hauteur >= 0; n++) {
        sElements[n] = elements[n];
        if (elements[n].decalageArpege < m)
            m = elements[n].decalageArpege;
    }
    if (n == 0)
        return;
    int64_t D = 0;
    for (int16_t k = 0; k < n; k++) {
        const int64_t d = (int64_t)sElements[k].duree * (int32_t)sElements[k].longueurJouee / 100 +
                          MulDivArrondi((int32_t)(sElements[k].decalageArpege - m), kDureeNoire, 256);
        if (d > D)
            D = d;
    }
    const double tempo = TempoAudition();
    const double ms = 60000.0 * (double)D / (tempo * kDureeNoire);
    const int32_t ms32 = ms > 1e9 ? 1000000000 : (int32_t)ms;
    int32_t L = ms32 > 0 ? MulDivArrondi(ms32, 60, 1000) : 0;
    if (L > kAuditionTicksMax)
        L = kAuditionTicksMax;
    if (Echantillonne(sInstrument.sortie) && GetEchoNoteOptimise()) {
        RenduHorsLigne(partition, portee, L);
        return;
    }
    SilenceCanal();
    StoppeAuditionSonnante();
    sPartition = partition;
    sPortee = portee;
    if (!PrepareAuditionLecteur(portee, true))
        return;
    EntreSectionLecteur();
    sLimite = (uint32_t)(L > kTicksMin ? L : kTicksMin);
    sFin = sLimite + kTicksQueue;
    if (sInstrument.sortie == kSortieObsn || sInstrument.sortie == kSortieZels)
        sFin += (uint32_t)(gConfigNumerique.DeltaTime * 120 / 1000);
    sPremierPas = 1;
    sEtat = kAuditionEtatNotes;
    SortSectionLecteur();
}

// ---- Live notes ----

static NoteDirecte *ChercheNoteDirecte(int16_t hauteur)
{
    for (NoteDirecte &d : sDirectes)
        if (d.sonne && d.element.hauteur == hauteur)
            return &d;
    return nullptr;
}

// Under the player lock.
static void RelacheDirecte(NoteDirecte *d)
{
    if (d->sonne && sLecteur.driver.ArreteNote)
        sLecteur.driver.ArreteNote(sPortee, &sLecteur, &d->element, -1, 0);
    d->sonne = 0;
    d->ordre = ++sOrdreDirect;
}

// Prepares the private player for live notes of this staff's instrument.
static Boolean PrepareDirect(PartitionHdl partition, PorteeHdl portee, Instrument *instrument)
{
    // The cached copy is compared by its source only: its samples, loaded
    // by the driver, differ from the score's instrument from the first
    // note on (the caller ends the notes when the staff's sound changes).
    if (sModeDirect && sPortee == portee && sInstrumentDirect == instrument && sInstrumentValide)
        return true;
    EntreSectionLecteur();
    ArreteNotesAudition(0);
    VideListe();
    SetHorlogeLecture(0);
    gLecteur.debutMesureHorloge = 0;
    gLecteur.debutMesureJoue = 0;
    SortSectionLecteur();
    sFini = 0;
    SilenceCanal();
    StoppeAuditionSonnante();
    sPartition = partition;
    sPortee = portee;
    CacheInstrument(instrument);
    if (!sInstrumentValide || !PrepareAuditionLecteur(portee, true))
        return false;
    EntreSectionLecteur();
    sModeDirect = 1;
    sInstrumentDirect = instrument;
    sPremierPas = 0;
    sDebut = TickCount();
    sLimite = sFin = UINT32_MAX;
    sEtat = kAuditionEtatNotes;
    SortSectionLecteur();
    return true;
}

Boolean DebuteNoteDirecte(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, int16_t hauteur,
                          int16_t velocite)
{
    if (gLecteur.partition || !portee || !instrument || hauteur < 0 || hauteur > 127)
        return false;
    if (!PrepareDirect(partition, portee, instrument))
        return false;
    EntreSectionLecteur();
    // The same key again (held by the pedal) starts afresh.
    if (NoteDirecte *d = ChercheNoteDirecte(hauteur))
        RelacheDirecte(d);
    NoteDirecte *libre = nullptr, *ancienne = nullptr;
    for (NoteDirecte &d : sDirectes) {
        if (!d.sonne && (!libre || d.ordre < libre->ordre))
            libre = &d;
        if (d.sonne && (!ancienne || d.ordre < ancienne->ordre))
            ancienne = &d;
    }
    if (!libre) {
        // Every entry sounds: the oldest note gives way.
        RelacheDirecte(ancienne);
        libre = ancienne;
    }
    InitElement(&libre->element, (int8_t)hauteur, (uint32_t)kDureeNoire);
    libre->element.velocite = (uint8_t)(velocite > 0 && velocite <= 127 ? velocite : 64);
    libre->element.longueurJouee = 100.0f;
    libre->element.decalageArpege = 0.0f;
    libre->ordre = ++sOrdreDirect;
    libre->sonne = 1;
    if (sLecteur.driver.JoueNote)
        sLecteur.driver.JoueNote(sPortee, &sLecteur, &libre->element, 0, -1, -1, 0, kMsNoteDirecte);
    // A note in the release tail of the last one keeps the player open.
    sFini = 0;
    sLimite = sFin = UINT32_MAX;
    sEtat = kAuditionEtatNotes;
    SortSectionLecteur();
    return true;
}

Boolean RelacheNoteDirecte(int16_t hauteur)
{
    if (!sModeDirect)
        return false;
    EntreSectionLecteur();
    NoteDirecte *d = ChercheNoteDirecte(hauteur);
    if (d)
        RelacheDirecte(d);
    if (d && GetNbNotesDirectes() == 0 && sEtat.load() == kAuditionEtatNotes) {
        // The release tail rings, then the player closes.
        const uint32_t t = TickCount();
        sLimite = t + kTicksQueue;
        sFin = sLimite + kTicksQueue + (uint32_t)(gConfigNumerique.DeltaTime * 120 / 1000);
    }
    SortSectionLecteur();
    return d != nullptr;
}

void ArreteNotesDirectes(void)
{
    if (sModeDirect) {
        sFini = 0;
        ArreteAudition(0);
    }
}

int16_t GetNbNotesDirectes(void)
{
    int16_t n = 0;
    for (const NoteDirecte &d : sDirectes)
        n = (int16_t)(n + (d.sonne ? 1 : 0));
    return n;
}

Boolean EstNoteDirecte(int16_t hauteur) { return ChercheNoteDirecte(hauteur) != nullptr; }

void JoueElementsAudition(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, const EltPortee *elements,
                          int32_t debut)
{
    if (!gLecteur.partition)
        DemarreAudition(partition, portee, instrument, elements, debut);
}

void EcouteNotes(PartitionHdl partition, PorteeHdl portee, int16_t instrument, EltPortee *copie, int16_t option)
{
    (void)option;
    if (!partition || !copie || instrument < 0 || instrument >= (*partition)->nbInstruments ||
        !(*partition)->instruments[instrument].alloue)
        return;
    // The chord of the copy: its members follow one another while the chord
    // flag is set; the audition's list ends at a negative pitch.
    EltPortee notes[kAuditionElementsMax + 1];
    int16_t n = 0;
    while (n < kAuditionElementsMax) {
        notes[n] = copie[n];
        if (!(copie[n++].drapeaux & kDrapeauAccord))
            break;
    }
    InitElement(&notes[n], -1, 0);
    JoueElementsAudition(partition, portee, &(*partition)->instruments[instrument], notes, 0);
}

// ---- Stepping ----

static Boolean ServiParSortie(void)
{
    return (sInstrument.sortie == kSortieObsn || sInstrument.sortie == kSortieZels) && !GetEchoNoteOptimise() &&
           EstSortieNumeriqueOuverte();
}

static void PasAudition(uint32_t maintenant)
{
    if (sEtat.load() == kAuditionEtatNotes) {
        if (sPremierPas) {
            sPremierPas = 0;
            sLimite += maintenant;
            sFin += maintenant;
            sDebut = maintenant;
        }
        if (maintenant >= sLimite) {
            ArreteNotesAudition(1);
            VideListe();
            sEtat = kAuditionEtatQueue;
        } else if (sLecteur.nbNotes > 0)
            AvanceAudition(MulDivArrondi((int32_t)(maintenant - sDebut), 200, 60));
    }
    if (sEtat.load() == kAuditionEtatQueue && !sPremierPas && TickCount() >= sFin)
        sFini = 1;
    const uint32_t t = TickCount();
    if (t != sDernierTick && sLecteur.driver.TickSortie) {
        const int n = (sDernierTick & 1) ? 4 : 3;
        for (int k = 0; k < n; k++)
            TickDrivers();
        sDernierTick = t;
    }
}

void TacheAudition(uint32_t maintenant) { PasAudition(maintenant); }

void TacheAuditionSortie(uint32_t maintenant)
{
    if (sEtat.load() != kAuditionEtatRepos && ServiParSortie())
        PasAudition(maintenant);
}

// True once every note of the audition has started: nothing reads the
// temporary attachments after a note's start.
static Boolean NotesAuditionDemarrees(void)
{
    if (sEtat.load() != kAuditionEtatNotes)
        return true;
    for (int16_t k = 0; k < sLecteur.nbNotes && k < kNbNotesEnCours; k++)
        if (sLecteur.notes[k].element >= 0 && !sLecteur.notes[k].demarree)
            return false;
    return sLecteur.nbNotes > 0;
}

void TacheAuditionIdle(void)
{
    // The temporary attachments go as soon as the notes have started, so
    // that the staff is not left holding them while the audition rings on.
    if (sSlots.nb > 0) {
        EntreSectionLecteur();
        if (NotesAuditionDemarrees())
            LibereSlots(&sSlots);
        SortSectionLecteur();
    }
    if (sEtat.load() == kAuditionEtatRepos && !sFini.load())
        return;
    if (sEtat.load() != kAuditionEtatRepos && !ServiParSortie()) {
        EntreSectionLecteur();
        PasAudition(TickCount());
        SortSectionLecteur();
    }
    if (sFini.load()) {
        sFini = 0;
        ArreteAudition(0);
    }
}

// Serves the audition for `ticks` timer ticks (or until it ends).
static void ServitPendant(uint32_t ticks)
{
    const uint32_t fin = TickCount() + ticks;
    while (TickCount() < fin && EstAuditionEnCours()) {
        TacheAuditionIdle();
        Delay(1, nullptr);
    }
}

// ---- Entry points ----

void CalculeNoteSouris(int16_t hauteurDepart, int16_t vDepart, int16_t hDepart, int16_t v, int16_t h, int16_t *hauteur,
                       int16_t *velocite)
{
    int32_t p = hauteurDepart + (vDepart - v) / 8;
    int32_t vel = 64 + (h - hDepart) / 4;
    *hauteur = (int16_t)(p < 0 ? 0 : (p > 127 ? 127 : p));
    *velocite = (int16_t)(vel < 0 ? 0 : (vel > 127 ? 127 : vel));
}

static void AuditionneNote(Instrument *instrument, int16_t hauteur, int16_t velocite, int32_t duree)
{
    EltPortee e[2];
    InitElement(&e[0], (int8_t)hauteur, (uint32_t)duree);
    e[0].velocite = (uint8_t)velocite;
    InitElement(&e[1], -1, 0);
    DemarreAudition(nullptr, nullptr, instrument, e, 0);
}

// The mouse's tuning of an auditioned note, the interface's (null: none).
static SuiviSourisAudition sSuiviSouris;

void InstalleSuiviSourisAudition(SuiviSourisAudition suivi) { sSuiviSouris = suivi; }

void AuditionneNoteInstrument(Instrument *instrument, int16_t hauteur, int16_t velocite, int32_t duree)
{
    AuditionneNote(instrument, hauteur, velocite, duree);
}

void TermineNoteAudition(void)
{
    SilenceCanal();
    StoppeAuditionSonnante();
}

Boolean JoueNoteAudition(Instrument *instrument, int16_t hauteur, int32_t duree, Boolean sansSuivi)
{
    if (gLecteur.partition || !instrument || hauteur < 0)
        return false;
    AuditionneNote(instrument, hauteur, 64, duree);
    if (sansSuivi) {
        ServitPendant(kTicksAttente);
        return true;
    }
    // Without the interface's drag the note ends as a drag does whose
    // button is up already.
    if (sSuiviSouris)
        sSuiviSouris(instrument, hauteur, duree);
    else
        TermineNoteAudition();
    return true;
}

void JoueNoteInstrument(PartitionHdl partition, int16_t instrument, int16_t hauteur, Boolean sansSuivi)
{
    if (gLecteur.partition || !partition || hauteur < 0 || instrument < 0 || instrument >= (*partition)->nbInstruments)
        return;
    Instrument *ins = &(*partition)->instruments[instrument];
    if (ins->batterie && ins->numeroSon < 20000)
        hauteur = 0;
    JoueNoteAudition(ins, hauteur, kDureeCroche, sansSuivi);
}

// The copy of an element as auditioned: unset velocity, offset and played
// length take their defaults.
static void CorrigeCopie(EltPortee *e)
{
    if (e->velocite == 0xFF)
        e->velocite = 64;
    if (e->decalageArpege == 32767.0f)
        e->decalageArpege = 0.0f;
    if (e->longueurJouee == -1.0f)
        e->longueurJouee = 100.0f;
}

static Boolean PorteeAuditionnable(PorteeHdl portee)
{
    const TypePortee t = (*portee)->type;
    return t != kPorteeParoles && t != kPorteeAccords && t != kPortePisteAudio;
}

// The instrument an element sounds with: its rule's, else its staff's.
static Instrument *InstrumentElement(PorteeHdl portee, const EltPortee *element, uint32_t t)
{
    PartitionHdl p = (*portee)->partition;
    if (!p || !(*p)->instruments)
        return nullptr;
    int16_t i = GetInstrumentElement(portee, element, nullptr, (int32_t)t);
    if (i < 0 || i >= (*p)->nbInstruments)
        i = (*portee)->indexInstrument;
    return i >= 0 && i < (*p)->nbInstruments ? &(*p)->instruments[i] : nullptr;
}

// Gives the notes of an audition list the temporary attachments they are
// heard with (see sSlots), in slots of `portee`, the staff they sound on:
// in a microtonal key each note without an offset of its own takes its
// degree's; note `rangDonne` takes `donne` when one is given; and a note
// collected from another staff (sources[k], null for `portee`) brings its
// own staff's attachment with it. The slots made go into `nouveaux`.
static void AttacheSlotsAudition(PorteeHdl portee, EltPortee *liste, int16_t n, const PorteeHdl *sources,
                                 const AttributsElement *donne, int16_t rangDonne, SlotsAudition *nouveaux)
{
    nouveaux->portee = portee;
    nouveaux->nb = 0;
    if (!portee)
        return;
    EntreSectionLecteur();
    for (int16_t k = 0; k < n && k < kAuditionElementsMax; k++) {
        EltPortee *e = &liste[k];
        if (e->hauteur < 0)
            continue;
        PorteeHdl source = sources && sources[k] ? sources[k] : portee;
        PartitionHdl partition = (*source)->partition;
        const uint32_t t = e->debut == kPasDeDebut ? 0 : e->debut;
        const Boolean donnee = donne && k == rangDonne;
        const Boolean etrangere = source != portee && e->attributs != kPasDAttribut;
        const Boolean microtonal = IsTonaliteMicrotonale(partition, source, t);
        if (!donnee && !etrangere && !microtonal)
            continue;
        AttributsElement a;
        memset(&a, 0, sizeof a);
        // A copy of the staff's record owns its marks; the given one lends
        // them (the new slot takes a copy of its own).
        if (donnee)
            a = *donne;
        else
            CopieAttributsElementVers(source, e->attributs == kPasDAttribut ? (int16_t)-1 : (int16_t)e->attributs,
                                      &a);
        const Boolean decale = AppliqueTonaliteMicrotonaleNote(partition, source, e->hauteur, e->orthographe, t, &a);
        if (donnee || etrangere || decale) {
            const int16_t slot = AlloueAttributsElement(portee);
            if (slot >= 0) {
                RemplaceAttributsElement(portee, slot, &a);
                e->attributs = (uint16_t)slot;
                nouveaux->slots[nouveaux->nb] = slot;
                nouveaux->deviations[nouveaux->nb] = a.deviation;
                nouveaux->nb++;
            } else if (etrangere) {
                e->attributs = kPasDAttribut;
            }
        }
        if (!donnee)
            LibereMarquesAttributs(&a);
    }
    SortSectionLecteur();
}

// Starts the audition of a list given its temporary attachments; they last
// while it sounds (an offline rendering is over when the start returns).
static void DemarreAuditionSlots(PartitionHdl partition, PorteeHdl portee, Instrument *instrument,
                                 const EltPortee *elements, int32_t debut, SlotsAudition *nouveaux)
{
    DemarreAudition(partition, portee, instrument, elements, debut);
    EntreSectionLecteur();
    if (EstAuditionEnCours() && sPortee == nouveaux->portee)
        sSlots = *nouveaux;
    else
        LibereSlots(nouveaux);
    SortSectionLecteur();
}

void JoueNotesSelection(PorteeHdl portee, int32_t index, const EltPortee *element, const void *attributs)
{
    if (gLecteur.partition || !portee || !element || !PorteeAuditionnable(portee))
        return;
    EltPortee e[2];
    e[0] = *element;
    CorrigeCopie(&e[0]);
    if (index >= 0 && index < (*portee)->nbElements)
        e[0].debut = GetTempsElement(portee, index);
    const uint32_t t = e[0].debut == kPasDeDebut ? 0 : e[0].debut;
    // The note sounds as its first rule performs it.
    const int16_t loi = GetLoiElement(portee, 0, element, nullptr, (int32_t)t);
    if (loi >= 0) {
        const Loi l = ((const Loi *)*(*portee)->lignesPercussion)[loi];
        EltPortee joue = e[0];
        AppliqueLoiNote(&l, nullptr, &e[0], &joue);
        e[0] = joue;
        CorrigeCopie(&e[0]);
    }
    InitElement(&e[1], -1, 0);
    SlotsAudition nouveaux;
    AttacheSlotsAudition(portee, e, 1, nullptr, (const AttributsElement *)attributs, 0, &nouveaux);
    DemarreAuditionSlots((*portee)->partition, portee, InstrumentElement(portee, element, t), e,
                         (int32_t)(e[0].debut == kPasDeDebut ? 0 : e[0].debut), &nouveaux);
}

// The first element of the chord holding element i.
static int32_t DebutAccord(const EltPortee *elements, int32_t i)
{
    while (i > 0 && (elements[i - 1].drapeaux & kDrapeauAccord))
        i--;
    return i;
}

void JoueNotesMesure(PorteeHdl portee, int32_t index)
{
    if (gLecteur.partition || !portee || index < 0 || index >= (*portee)->nbElements || !PorteeAuditionnable(portee))
        return;
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    EltPortee liste[kAuditionElementsMax];
    int16_t n = 0;
    const int32_t debut = DebutAccord(elements, index);
    for (int32_t j = debut; j < (*portee)->nbElements && n < kAuditionNotesMax; j++) {
        liste[n] = elements[j];
        CorrigeCopie(&liste[n]);
        n++;
        if (!(elements[j].drapeaux & kDrapeauAccord))
            break;
    }
    const uint32_t t = GetTempsElement(portee, index);
    for (int16_t k = 0; k < n; k++)
        liste[k].debut = t;
    // When the chord's notes sound through different instruments only the
    // clicked one is heard.
    Instrument *ins = InstrumentElement(portee, &elements[index], t);
    for (int32_t j = debut; j < debut + n; j++)
        if (InstrumentElement(portee, &elements[j], t) != ins) {
            liste[0] = elements[index];
            CorrigeCopie(&liste[0]);
            liste[0].debut = t;
            n = 1;
            break;
        }
    InitElement(&liste[n], -1, 0);
    SlotsAudition nouveaux;
    AttacheSlotsAudition(portee, liste, n, nullptr, nullptr, -1, &nouveaux);
    DemarreAuditionSlots((*portee)->partition, portee, ins, liste, (int32_t)t, &nouveaux);
}

void JoueNotesGroupeDocument(DocumentModele *doc, PorteeHdl portee, int32_t position, const EltPortee *note,
                             const void *attributs)
{
    if (gLecteur.partition || !portee || !note)
        return;
    // What the group's standard staves sound at the entry point: the
    // chords starting exactly at the time the position stands for there.
    EltPortee liste[kAuditionElementsMax];
    PorteeHdl sources[kAuditionElementsMax] = {};
    int16_t n = 0;
    int32_t debut = -1;
    for (PorteeHdl p = GetTetePorteeGroupe(portee); p && n < kAuditionNotesMax; p = GetPorteeSuivanteGroupe(p)) {
        if ((*p)->type != kPorteeStandard || (*p)->nbElements <= 0)
            continue;
        const LongPoint point = {position, 0};
        const int32_t t = ConvertitPositionEnTemps(doc, p, &point, nullptr);
        if (t < 0)
            continue;
        const int32_t i = GetElementAuTemps(p, (uint32_t)t);
        if (i < 0 || i >= (*p)->nbElements || GetTempsElement(p, i) != (uint32_t)t)
            continue;
        const EltPortee *elements = (const EltPortee *)*(*p)->elements;
        if (elements[i].hauteur == kHauteurBlanc)
            continue;
        for (int32_t j = DebutAccord(elements, i); j < (*p)->nbElements && n < kAuditionNotesMax; j++) {
            liste[n] = elements[j];
            CorrigeCopie(&liste[n]);
            liste[n].debut = (uint32_t)t;
            sources[n] = p;
            n++;
            if (!(elements[j].drapeaux & kDrapeauAccord))
                break;
        }
        if (debut < 0)
            debut = t;
    }
    if (n == 0) {
        JoueNotesSelection(portee, -1, note, attributs);
        return;
    }
    int16_t rangNote = -1;
    if (n < kAuditionNotesMax) {
        liste[n] = *note;
        CorrigeCopie(&liste[n]);
        liste[n].debut = (uint32_t)debut;
        rangNote = n++;
    }
    InitElement(&liste[n], -1, 0);
    SlotsAudition nouveaux;
    AttacheSlotsAudition(portee, liste, n, sources, (const AttributsElement *)attributs, rangNote, &nouveaux);
    PartitionHdl partition = (*portee)->partition;
    const int16_t k = (*portee)->indexInstrument;
    Instrument *ins = partition && (*partition)->instruments && k >= 0 && k < (*partition)->nbInstruments
                          ? &(*partition)->instruments[k]
                          : nullptr;
    DemarreAuditionSlots(partition, portee, ins, liste, debut, &nouveaux);
}

static void JoueListe(PartitionHdl partition, int16_t instrument, const int16_t *hauteurs)
{
    if (gLecteur.partition || !partition || !hauteurs)
        return;
    Boolean temporaire = false;
    if (instrument < 0) {
        instrument = AlloueInstrument(partition);
        temporaire = instrument >= 0;
        if (!temporaire)
            return;
    }
    if (instrument >= (*partition)->nbInstruments)
        return;
    EltPortee liste[kAuditionElementsMax];
    int16_t n = 0;
    for (; n < kAuditionNotesMax && hauteurs[n] >= 0; n++) {
        InitElement(&liste[n], (int8_t)(hauteurs[n] > 127 ? 127 : hauteurs[n]), kDureeNoire);
        liste[n].decalageArpege = (float)(32 * n);
    }
    InitElement(&liste[n], -1, 0);
    DemarreAudition(partition, nullptr, &(*partition)->instruments[instrument], liste, 0);
    const uint32_t limite = TickCount() + kAuditionTicksMax + 120;
    while (EstAuditionEnCours() && TickCount() < limite) {
        TacheAuditionIdle();
        Button();
        Delay(1, nullptr);
    }
    ArreteAudition(0);
    if (temporaire)
        DeleteInstrument(partition, instrument);
}

void JoueListeNotes(PartitionHdl partition, int16_t instrument, const int16_t *hauteurs)
{
    JoueListe(partition, instrument, hauteurs);
}

void JoueListeNotesGarde(PartitionHdl partition, int16_t instrument, const int16_t *hauteurs)
{
    if (EstAuditionEnCours())
        return;
    JoueListe(partition, instrument, hauteurs);
}

void JoueAccord(PartitionHdl partition, int16_t instrument, const DefAccord *accord)
{
    int16_t hauteurs[kAuditionElementsMax];
    if (!accord)
        return;
    GetNotesAccord(accord, hauteurs, kAuditionElementsMax);
    JoueListeNotes(partition, instrument, hauteurs);
}

void JoueAccordSymbole(PartitionHdl partition, int16_t instrument, const DefAccord *symbole)
{
    int16_t hauteurs[kAuditionElementsMax];
    if (!symbole)
        return;
    GetNotesSymboleAccord(symbole, hauteurs, kAuditionElementsMax);
    JoueListeNotes(partition, instrument, hauteurs);
}

PorteeHdl GetPorteeAudible(PartitionHdl partition)
{
    if (!partition)
        return nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if ((*p)->lectureActive && (*p)->indexInstrument >= 0 && (*p)->indexInstrument < (*partition)->nbInstruments)
            return p;
    }
    return nullptr;
}
