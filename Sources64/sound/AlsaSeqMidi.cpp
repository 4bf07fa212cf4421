// MIDI through the ALSA sequencer; see the header. The watermark and the
// clock counter are plain integers shared by the timer thread and the main
// thread, as the player's own clock fields are. Failures end the step that
// met them and leave "MIDI ERROR in step (text)"; callers see closed ports.
#include "AlsaSeqMidi.h"
#include "ArithmetiqueMesures.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BreEntreeMidiActive.h"
#include "BreDocumentModele.h"
#include "BrePlayKit.h"
#include "BreSortieMidi.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "EventWait.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TimeManager.h"
#include "SystemServices.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const OSType kTagPortSortie = TELO_FOURCC('d', 'i', 'm', 'i');
// This tag marks the input record's memory block, as the one above marks an output's.
static const OSType kTagPortEntree = TELO_FOURCC('i', 'm', 'i', '2');

// The queue runs at one tick per quarter; these tempos make a tick 5 ms, or
// freeze it (15 minutes per tick).
static const uint32_t kMicrosTick5ms = 5000;
// Freezing through the tempo keeps the queue running, so events already scheduled on it stay
// pending instead of being lost.
static const uint32_t kMicrosGele = 900000000;
// Offsets are subtracted from the event time: with -20, an event for time 0 lands on queue tick
// 20, that is 100 ms into a queue running at 5 ms per tick.
static const int32_t kDecalageOuverture = -20;
// The input applies its offset to the stamp instead: an event stamped at tick 120 counts as tick
// 100, or 500 ms.
static const int32_t kDecalageEntree = 20;
// This is what InitDecalagesMidi gives the outputs when SynchroniseHorlogesMidi has left no
// measured offset.
static const int32_t kDecalageDefaut = 10;

// One record serves an output slot or the input. It exists only while its port and queue do, so a
// null pointer to it means closed.
struct PortMidiSeq {
    uint32_t port;
    uint32_t queue;
    int32_t decalage;   // queue tick = system time in 5 ms ticks - decalage
    uint32_t client;    // the device
    uint32_t portDevice;
    // Holds 0xFFFFFFFF when the port could not be created, because 0 is a valid port number.
    uint32_t portSecours; // "Spare", outputs only
    uint16_t tempoFixe;   // 1 while the queue runs at 5 ms per tick
};

// All the state of the single sequencer client. The output slots and the input share the one
// handle, so closing the client ends them together.
struct EtatClientMidi {
    void *seq;
    // Set by the first attempt to open, whether or not it succeeds, so that a system without a
    // sequencer is not tried again at each call.
    uint8_t essaye;
    char erreur[256];
    // Highest queue tick scheduled so far, over all slots. The value kTempsDirectMidi means that
    // events go out at once, unscheduled.
    int32_t filigrane;
    // Number of 5 ms ticks played by the clock task since an output port was last opened. It is
    // the time base of outgoing events while the digital output is closed.
    uint32_t compteurHorloge;
    // System time already turned into ticks. It moves in steps of 5 ms, so the remainder carries
    // over to the next run of the task.
    uint64_t dernierMs;
    uint8_t dernierMsValide;
    // Time of the last recorded event, in the units of the delta that LitEvenementEnregistrement
    // returns.
    int32_t dernierTempsEntree;
    int32_t mesureDecalage; // kTempsDirectMidi: none pending
    PortMidiSeq *sorties[kNbSlotsSortieMidi];
    PortMidiSeq *entree;
    TMTask tache;
    uint8_t tacheInstallee;
};

static EtatClientMidi sMidi = {nullptr, 0, "", 0, 0, 0, 0, 0, kTempsDirectMidi, {}, nullptr, {}, 0};
// Null selects the real ALSA table; see Ops.
static const OperationsSeqMidi *sOps;

// ---- The real operations ----

static snd_seq_t *S(void *seq) { return (snd_seq_t *)seq; }

// Opens the handle in non-blocking mode and leaves *seq null on failure, so callers can test the
// code, the pointer or both.
static int32_t ROuvre(void **seq, const char *nom, Boolean duplex)
{
    snd_seq_t *h = nullptr;
    const int r = snd_seq_open(&h, nom, duplex ? SND_SEQ_OPEN_DUPLEX : SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK);
    *seq = r < 0 ? nullptr : h;
    return r;
}
static void RFerme(void *seq) { snd_seq_close(S(seq)); }
static int32_t RFixeNomClient(void *seq, const char *nom) { return snd_seq_set_client_name(S(seq), nom); }
static int32_t RNonBloquant(void *seq, Boolean actif) { return snd_seq_nonblock(S(seq), actif ? 1 : 0); }
// The three sizes are set in turn and the first failure ends the sequence, its code being
// returned; sizes set before it stay in force.
static int32_t RFixePools(void *seq, int32_t sortie, int32_t entree, int32_t reserve)
{
    int r = snd_seq_set_client_pool_output(S(seq), sortie);
    if (r >= 0)
        r = snd_seq_set_client_pool_input(S(seq), entree);
    if (r >= 0)
        r = snd_seq_set_client_pool_output_room(S(seq), reserve);
    return r;
}
static int32_t RClientId(void *seq) { return snd_seq_client_id(S(seq)); }
static int32_t RCreePort(void *seq, const char *nom, uint32_t capacites, uint32_t type)
{
    return snd_seq_create_simple_port(S(seq), nom, capacites, type);
}
// Creates a port whose incoming events are stamped by the given queue. The stamps are queue ticks,
// which RLitEvenement reads from time.tick, so the queue must be allocated before the port.
static int32_t RCreePortEntree(void *seq, const char *nom, int32_t queue)
{
    snd_seq_port_info_t *info;
    snd_seq_port_info_alloca(&info);
    snd_seq_port_info_set_name(info, nom);
    snd_seq_port_info_set_capability(info, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    snd_seq_port_info_set_type(info, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_seq_port_info_set_midi_channels(info, 16);
    snd_seq_port_info_set_timestamping(info, 1);
    snd_seq_port_info_set_timestamp_queue(info, queue);
    const int r = snd_seq_create_port(S(seq), info);
    return r < 0 ? r : snd_seq_port_info_get_port(info);
}
static int32_t RSupprimePort(void *seq, int32_t port) { return snd_seq_delete_simple_port(S(seq), port); }
// The two results are written only when the address parses; on failure the caller's values are
// untouched.
static int32_t RParseAdresse(void *seq, const char *texte, int32_t *client, int32_t *port)
{
    snd_seq_addr_t a;
    const int r = snd_seq_parse_address(S(seq), &a, texte);
    if (r >= 0) {
        *client = a.client;
        *port = a.port;
    }
    return r;
}
static int32_t RConnecteVers(void *seq, int32_t p, int32_t c, int32_t d) { return snd_seq_connect_to(S(seq), p, c, d); }
static int32_t RDeconnecteVers(void *seq, int32_t p, int32_t c, int32_t d)
{
    return snd_seq_disconnect_to(S(seq), p, c, d);
}
static int32_t RConnecteDepuis(void *seq, int32_t p, int32_t c, int32_t d)
{
    return snd_seq_connect_from(S(seq), p, c, d);
}
static int32_t RDeconnecteDepuis(void *seq, int32_t p, int32_t c, int32_t d)
{
    return snd_seq_disconnect_from(S(seq), p, c, d);
}
// Handles a link between two ports that need not belong to this client. Action 0 asks whether the
// link exists (negative when it does not), 1 creates it and any other value removes it.
static int32_t RAbonnement(void *seq, int32_t cs, int32_t ps, int32_t cd, int32_t pd, int32_t action)
{
    snd_seq_port_subscribe_t *abo;
    snd_seq_port_subscribe_alloca(&abo);
    snd_seq_addr_t source = {(unsigned char)cs, (unsigned char)ps};
    snd_seq_addr_t dest = {(unsigned char)cd, (unsigned char)pd};
    snd_seq_port_subscribe_set_sender(abo, &source);
    snd_seq_port_subscribe_set_dest(abo, &dest);
    snd_seq_port_subscribe_set_queue(abo, 0);
    snd_seq_port_subscribe_set_exclusive(abo, 0);
    snd_seq_port_subscribe_set_time_update(abo, 0);
    snd_seq_port_subscribe_set_time_real(abo, 0);
    if (action == 0)
        return snd_seq_get_port_subscription(S(seq), abo);
    return action == 1 ? snd_seq_subscribe_port(S(seq), abo) : snd_seq_unsubscribe_port(S(seq), abo);
}
static int32_t RAlloueQueue(void *seq, const char *nom)
{
    return nom ? snd_seq_alloc_named_queue(S(seq), nom) : snd_seq_alloc_queue(S(seq));
}
static int32_t RLibereQueue(void *seq, int32_t queue) { return snd_seq_free_queue(S(seq), queue); }
// The tempo is in microseconds per quarter and ppq gives the ticks per quarter. With ppq 1 a
// quarter is one tick, so 5000 makes a tick last 5 ms.
static int32_t RTempoQueue(void *seq, int32_t queue, uint32_t micros, int32_t ppq)
{
    snd_seq_queue_tempo_t *tempo;
    snd_seq_queue_tempo_alloca(&tempo);
    snd_seq_queue_tempo_set_tempo(tempo, micros);
    snd_seq_queue_tempo_set_ppq(tempo, ppq);
    return snd_seq_set_queue_tempo(S(seq), queue, tempo);
}
// Starting or stopping a queue is itself an event placed in the client's output buffer; it reaches
// the sequencer when the buffer is drained.
static int32_t RDemarreQueue(void *seq, int32_t queue) { return snd_seq_start_queue(S(seq), queue, nullptr); }
static int32_t RStoppeQueue(void *seq, int32_t queue) { return snd_seq_stop_queue(S(seq), queue, nullptr); }
// The 64-bit result keeps a large unsigned tick distinct from a negative error code.
static int64_t RTickQueue(void *seq, int32_t queue)
{
    snd_seq_queue_status_t *etat;
    snd_seq_queue_status_alloca(&etat);
    const int r = snd_seq_get_queue_status(S(seq), queue, etat);
    return r < 0 ? r : (int64_t)snd_seq_queue_status_get_tick_time(etat);
}
static int32_t RVideSortie(void *seq) { return snd_seq_drop_output(S(seq)); }
// Builds an ALSA event from the decoded message and puts it in the output buffer; RDraine must
// follow for it to leave. A negative tick means immediate delivery, otherwise the tick is an
// absolute position on the queue.
static int32_t REnvoie(void *seq, const EvtSeqMidi *e, int32_t port, int32_t client, int32_t portDevice,
                       int32_t queue, int64_t tick)
{
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    switch (e->genre) {
    case 0x80: snd_seq_ev_set_noteoff(&ev, e->canal, e->d1, e->d2); break;
    case 0x90: snd_seq_ev_set_noteon(&ev, e->canal, e->d1, e->d2); break;
    case 0xA0: snd_seq_ev_set_keypress(&ev, e->canal, e->d1, e->d2); break;
    case 0xB0: snd_seq_ev_set_controller(&ev, e->canal, e->d1, e->d2); break;
    case 0xC0: snd_seq_ev_set_pgmchange(&ev, e->canal, e->d1); break;
    case 0xD0: snd_seq_ev_set_chanpress(&ev, e->canal, e->d1); break;
    // Pitch bend takes the signed value held in d2, from -8192 to 8191 with 0 at the centre.
    case 0xE0: snd_seq_ev_set_pitchbend(&ev, e->canal, e->d2); break;
    default: break;
    }
    snd_seq_ev_set_source(&ev, port);
    snd_seq_ev_set_dest(&ev, client, portDevice);
    if (tick < 0)
        snd_seq_ev_set_direct(&ev);
    else
        snd_seq_ev_schedule_tick(&ev, queue, 0, (snd_seq_tick_time_t)tick);
    return snd_seq_event_output(S(seq), &ev);
}
static int32_t RDraine(void *seq) { return snd_seq_drain_output(S(seq)); }
// Waits at most 1 ms for input and reads one event. Returns 1 with the event and its queue tick, 0
// when nothing could be read, or a negative code when polling fails.
static int32_t RLitEvenement(void *seq, EvtSeqMidi *e, uint32_t *tick)
{
    const int n = snd_seq_poll_descriptors_count(S(seq), POLLIN);
    // The count must fit the fixed array below.
    if (n <= 0 || n > 16)
        return -EINVAL;
    struct pollfd fds[16];
    snd_seq_poll_descriptors(S(seq), fds, n, POLLIN);
    if (poll(fds, n, 1) < 0)
        return -errno;
    snd_seq_event_t *ev = nullptr;
    // The handle is non-blocking, so an empty queue comes back as an error here; it is reported as
    // no event rather than as a failure.
    if (snd_seq_event_input(S(seq), &ev) < 0 || !ev)
        return 0;
    // The event read belongs to the library, so its fields are copied out before another read can
    // replace them.
    memset(e, 0, sizeof *e);
    *tick = ev->time.tick;
    switch (ev->type) {
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_NOTEOFF:
    case SND_SEQ_EVENT_KEYPRESS:
        e->genre = ev->type == SND_SEQ_EVENT_NOTEON ? 0x90 : ev->type == SND_SEQ_EVENT_NOTEOFF ? 0x80 : 0xA0;
        e->canal = ev->data.note.channel;
        e->d1 = ev->data.note.note;
        e->d2 = ev->data.note.velocity;
        break;
    case SND_SEQ_EVENT_CONTROLLER:
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
    case SND_SEQ_EVENT_PITCHBEND:
        // These four kinds share the control layout: the controller number is in param, while the
        // program, pressure or signed bend is in value and so ends up in d2.
        e->genre = ev->type == SND_SEQ_EVENT_CONTROLLER  ? 0xB0
                   : ev->type == SND_SEQ_EVENT_PGMCHANGE ? 0xC0
                   : ev->type == SND_SEQ_EVENT_CHANPRESS ? 0xD0
                                                         : 0xE0;
        e->canal = ev->data.control.channel;
        e->d1 = (int32_t)ev->data.control.param;
        e->d2 = ev->data.control.value;
        break;
    default:
        // Other kinds keep their first three raw bytes.
        e->genre = 0;
        e->canal = (uint8_t)(ev->data.raw8.d[0] & 15);
        e->d1 = ev->data.raw8.d[1];
        e->d2 = ev->data.raw8.d[2];
        break;
    }
    return 1;
}
// Calls proc for every port of every client. The names passed come from records reused on the next
// step, so a callback that wants to keep them must copy them.
static int32_t RParcourtPorts(void *seq, ProcPortSeqMidi proc, void *contexte)
{
    snd_seq_client_info_t *client;
    snd_seq_port_info_t *port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The query looks for the next number after the one stored, so -1 makes the walk start at
    // client 0; the port walk below restarts the same way for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(S(seq), client) >= 0) {
        const int c = snd_seq_client_info_get_client(client);
        snd_seq_port_info_set_client(port, c);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(S(seq), port) >= 0)
            proc(contexte, c, snd_seq_port_info_get_port(port), snd_seq_port_info_get_capability(port),
                 snd_seq_client_info_get_name(client), snd_seq_port_info_get_name(port));
    }
    return 0;
}
static const char *RTexteErreur(int32_t erreur) { return snd_strerror(erreur); }

// The entries are matched by position, so their order must follow the members of OperationsSeqMidi
// exactly.
static const OperationsSeqMidi kOperationsReelles = {
    ROuvre,         RFerme,          RFixeNomClient,  RNonBloquant,      RFixePools,     RClientId,
    RCreePort,      RCreePortEntree, RSupprimePort,   RParseAdresse,     RConnecteVers,  RDeconnecteVers,
    RConnecteDepuis, RDeconnecteDepuis, RAbonnement,  RAlloueQueue,      RLibereQueue,   RTempoQueue,
    RDemarreQueue,  RStoppeQueue,    RTickQueue,      RVideSortie,       REnvoie,        RDraine,
    RLitEvenement,  RParcourtPorts,  RTexteErreur,
};

const OperationsSeqMidi *GetOperationsSeqMidiReelles(void) { return &kOperationsReelles; }

static const OperationsSeqMidi *Ops(void) { return sOps ? sOps : &kOperationsReelles; }

// The event wait wakes when the input has something (slot 0 of its
// descriptors), so that a key is served at once rather than after the
// main loop's sleep. A test table of operations has no descriptor.
enum { kReveilEntreeMidi = 0 };
static void SuitDescripteurEntree(Boolean ouvert)
{
    // The descriptor stays -1 when the input is closed, when there is no client, or when another
    // table is installed, whose handle must not be passed to ALSA.
    int32_t fd = -1;
    struct pollfd p;
    if (ouvert && sMidi.seq && Ops() == &kOperationsReelles &&
        snd_seq_poll_descriptors(S(sMidi.seq), &p, 1, POLLIN) == 1)
        fd = p.fd;
    TeloSetWakeDescriptor(kReveilEntreeMidi, fd);
}

// ---- Client state ----

static void LibereEtat(void)
{
    // Only the memory of the records is released here. Both callers close the client first, and
    // ALSA drops a client's ports and queues along with it.
    for (PortMidiSeq *&p : sMidi.sorties) {
        DisposePtrMem((Ptr)p);
        p = nullptr;
    }
    DisposePtrMem((Ptr)sMidi.entree);
    sMidi.entree = nullptr;
    SuitDescripteurEntree(false);
}

// Switches to another table, or back to the real one with null, and returns to the state before
// the first open. The clock and the client are shut down through the old table, since the handle
// belongs to the table that opened it; sOps must therefore change last.
void InstalleOperationsSeqMidi(const OperationsSeqMidi *ops)
{
    ArreteHorlogeMidi();
    if (sMidi.seq)
        Ops()->Ferme(sMidi.seq);
    LibereEtat();
    sMidi.seq = nullptr;
    sMidi.essaye = 0;
    sMidi.erreur[0] = 0;
    sMidi.filigrane = 0;
    sMidi.compteurHorloge = 0;
    sMidi.dernierMsValide = 0;
    sMidi.mesureDecalage = kTempsDirectMidi;
    sOps = ops;
}

// Keeps the last error only, each call overwriting the text. A negative code is translated by the
// current table; code 0 leaves the parentheses empty, for steps that fail without an ALSA error.
static void Erreur(const char *etape, int32_t code)
{
    snprintf(sMidi.erreur, sizeof sMidi.erreur, "MIDI ERROR in %s (%s)", etape,
             code < 0 ? Ops()->TexteErreur(code) : "");
    DebugLog("%s", sMidi.erreur);
}

// The pointer leads to the live buffer, so the text changes with the next error.
const char *GetErreurMidi(void) { return sMidi.erreur; }
int32_t GetFiligraneMidi(void) { return sMidi.filigrane; }
uint32_t GetCompteurHorlogeMidi(void) { return sMidi.compteurHorloge; }

static void AtexitFermeClient(void) { FermeClientMidi(); }

void OuvreClientMidi(void)
{
    if (sMidi.essaye)
        return;
    sMidi.essaye = 1;
    // Separate from essaye, which InstalleOperationsSeqMidi clears: the exit handler must be
    // registered once, even if the client is opened again with another table.
    static uint8_t sSortieEnregistree;
    if (!sSortieEnregistree) {
        sSortieEnregistree = 1;
        atexit(AtexitFermeClient);
    }
    const OperationsSeqMidi *o = Ops();
    void *seq = nullptr;
    // Duplex, because the same client carries the outputs and the input.
    int32_t r = o->Ouvre(&seq, "default", true);
    if (r < 0 || !seq) {
        Erreur("open", r);
        return;
    }
    char nom[300];
    snprintf(nom, sizeof nom, "%s MIDI", TeloGetApplicationName());
    o->FixeNomClient(seq, nom);
    if ((r = o->NonBloquant(seq, true)) < 0) {
        Erreur("block_mode", r);
        o->Ferme(seq);
        return;
    }
    // The handle is published only once non-blocking mode is set, so a non-null seq always means a
    // usable client. A refused pool size is reported but does not close it.
    sMidi.seq = seq;
    if ((r = o->FixePools(seq, 300, 300, 300)) < 0)
        Erreur("pool", r);
}

// The clock is stopped while the handle is still valid, because freezing the queues goes through
// it and the task plays through the open ports. Calling it with no client does nothing.
void FermeClientMidi(void)
{
    if (!sMidi.seq)
        return;
    ArreteHorlogeMidi();
    Ops()->Ferme(sMidi.seq);
    sMidi.seq = nullptr;
    LibereEtat();
}

// ---- Messages ----

// The first byte selects the event; false for a status the sequencer
// driver does not carry (the event then stays empty).
static Boolean DecodeMessage(const uint8_t *o, int32_t n, EvtSeqMidi *e)
{
    memset(e, 0, sizeof *e);
    if (n < 1)
        return false;
    const int32_t genre = o[0] & 0xF0;
    // Bytes missing from a short message count as 0.
    const int32_t d1 = n > 1 ? o[1] : 0, d2 = n > 2 ? o[2] : 0;
    e->canal = o[0] & 15;
    switch (genre) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
        e->genre = genre;
        e->d1 = d1;
        e->d2 = d2;
        return true;
    case 0xC0:
    case 0xD0:
        e->genre = genre;
        // The single data byte goes in both fields, so a reader of either one finds the program or
        // the pressure.
        e->d2 = d1;
        e->d1 = d1;
        return true;
    case 0xE0:
        e->genre = genre;
        // The two 7-bit halves arrive low part first and are centred on 0: bytes 0 and 64 give 0 +
        // 8192 - 8192 = 0, and 127 and 127 give 8191.
        e->d2 = d1 + 128 * d2 - 8192;
        return true;
    default:
        e->canal = 0;
        return false;
    }
}

// Sends one event and drains at once, so nothing waits in the client's buffer. The two step names
// let each caller identify its own failures in the error text; a failed output skips the drain.
static void EnvoiePort(const PortMidiSeq *p, const EvtSeqMidi *e, int64_t tick, const char *etape,
                       const char *etapeDrain)
{
    const OperationsSeqMidi *o = Ops();
    int32_t r = o->Envoie(sMidi.seq, e, (int32_t)p->port, (int32_t)p->client, (int32_t)p->portDevice,
                          (int32_t)p->queue, tick);
    if (r < 0) {
        Erreur(etape, r);
        return;
    }
    if ((r = o->Draine(sMidi.seq)) < 0)
        Erreur(etapeDrain, r);
}

// Schedules on a slot at base time t (5 ms ticks), or directly.
static void Planifie(const PortMidiSeq *p, int32_t t, const EvtSeqMidi *e)
{
    int64_t tick = -1;
    if (t == kTempsDirectMidi) {
        // A direct send also switches the watermark to direct, so later events on any slot skip
        // the queues too, until RelanceQueueMidi or InitDecalagesMidi puts it back to 0.
        sMidi.filigrane = kTempsDirectMidi;
    } else {
        // With an offset of 10, time 200 becomes queue tick 190. A negative result means the
        // moment lies before the queue's start: the event then goes out directly and the watermark
        // is left alone.
        const int64_t q = (int64_t)t - p->decalage;
        if (q >= 0) {
            // The watermark only moves forward, which keeps events in the order they were sent:
            // after one at tick 195, an event computed for 190 is scheduled at 195. The upper
            // limit stops a real tick from taking the value that means direct.
            if (sMidi.filigrane != kTempsDirectMidi && q > sMidi.filigrane)
                sMidi.filigrane = q > kTempsDirectMidi - 1 ? kTempsDirectMidi - 1 : (int32_t)q;
            if (sMidi.filigrane != kTempsDirectMidi)
                tick = sMidi.filigrane;
        }
    }
    EnvoiePort(p, e, tick, "send note", "drain start");
}

// The common gate of the slot functions: null for an index out of range, for a missing client or
// for a closed slot, so callers need only this one test.
static PortMidiSeq *SlotOuvert(int32_t slot)
{
    if (slot < 0 || slot >= kNbSlotsSortieMidi || !sMidi.seq)
        return nullptr;
    return sMidi.sorties[slot];
}

// Largest of the first three delays, in 5 ms ticks and never below 0. Delays of 12, 30 and 0 ms
// become 2, 6 and 0, giving 6.
int32_t GetRetardMidiMax(void)
{
    int32_t m = 0;
    for (int i = 0; i < 3; i++)
        if (RetardMidi[i] / 5 > m)
            m = RetardMidi[i] / 5;
    return m;
}

Boolean EstRetardMidiActif(void) { return true; }

void EnvoieEvenementMidiSeq(void *contexte, int32_t slot, int32_t longueur, const uint8_t *octets)
{
    (void)contexte;
    PortMidiSeq *p = SlotOuvert(slot);
    if (!p || !octets)
        return;
    EvtSeqMidi e;
    DecodeMessage(octets, longueur, &e);
    const Boolean numerique = EstSortieNumeriqueOuverte();
    // The time base is the audio block count when the digital output is open, and the clock task's
    // tick count otherwise. The product is done in 64 bits so that multiplying by 480 cannot
    // overflow.
    const int32_t base = numerique ? (int32_t)((uint64_t)GetCompteurBlocs() * 480 / 481) : (int32_t)sMidi.compteurHorloge;
    int32_t avance = numerique ? gConfigNumerique.DeltaTime / 5 : GetRetardMidiMax();
    // Each slot's own delay is taken off the common advance, so that slow devices are served
    // earlier. With a maximum of 6 ticks, a slot delayed by 12 ms gets 6 - 2 = 4 while the slot
    // delayed by 30 ms gets 0. Slots beyond the delay table have no delay of their own.
    avance -= slot < kNbRetardsMidi ? RetardMidi[slot] / 5 : 0;
    avance = (int16_t)avance;
    Planifie(p, base + avance, &e);
}

// Takes up to three message bytes as int arguments. A shorter list must end with a negative value
// or one of 255 or more, otherwise the loop reads arguments that were not passed: 0xC0, 5, -1
// gives a two-byte message.
void EnvoieMessageMidi(int32_t slot, int32_t temps, ...)
{
    uint8_t octets[3] = {};
    int32_t n = 0;
    va_list ap;
    va_start(ap, temps);
    while (n < 3) {
        const int32_t v = va_arg(ap, int32_t);
        if (v < 0 || v >= 255)
            break;
        octets[n++] = (uint8_t)v;
    }
    va_end(ap);
    PortMidiSeq *p = SlotOuvert(slot);
    if (!p || n == 0)
        return;
    EvtSeqMidi e;
    DecodeMessage(octets, n, &e);
    Planifie(p, temps, &e);
}

// Sends a message at once from any port of this client to any device, without an output slot. It
// bypasses Planifie, so the watermark does not change and scheduled playing goes on.
void SendRawMidiData(int32_t portSource, int32_t portDevice, int32_t clientDevice, const uint8_t *octets,
                     int32_t longueur)
{
    if (!sMidi.seq || !octets)
        return;
    EvtSeqMidi e;
    DecodeMessage(octets, longueur, &e);
    // A temporary record carries the addresses to EnvoiePort; its queue and offset are unused
    // because the tick is -1.
    PortMidiSeq p = {(uint32_t)portSource, 0, 0, (uint32_t)clientDevice, (uint32_t)portDevice, 0, 0};
    EnvoiePort(&p, &e, -1, "SendRawMidiData", "SendRawMidiData drain start");
}

void InstalleSortieMidiSeq(void) { FixeSortieOctetsMidi(EnvoieEvenementMidiSeq, nullptr, nullptr); }

// ---- Output slots ----

static void GeleQueueMidi(PortMidiSeq *p)
{
    Ops()->TempoQueue(sMidi.seq, (int32_t)p->queue, kMicrosGele, 1);
    // Clearing the flag makes RelanceQueueMidi set the 5 ms tempo again; the two must change
    // together.
    p->tempoFixe = 0;
}

static const char *AdresseSlot(int32_t slot)
{
    return NomsPeripheriques[slot == kSlotThruMidi ? kPeriphMidiThru : kPeriphMidiOut1 + slot];
}

// Opens the slot on first use, with its port, spare port, queue and connection, then starts the
// queue frozen. On a slot already open, only the offset, tempo and start are redone.
void OuvrePortSortieMidi(int32_t slot)
{
    if (slot < 0 || slot >= kNbSlotsSortieMidi)
        return;
    OuvreClientMidi();
    // The time counters restart before the client is tested, so they are reset even when no
    // sequencer is available.
    SetCompteurBlocs(0);
    sMidi.compteurHorloge = 0;
    sMidi.dernierMs = 0;
    // Makes the clock task take its next run as the new origin instead of catching up on the time
    // since the last playback.
    sMidi.dernierMsValide = 0;
    if (!sMidi.seq)
        return;
    const OperationsSeqMidi *o = Ops();
    void *seq = sMidi.seq;
    if (!sMidi.sorties[slot]) {
        char nom[300];
        snprintf(nom, sizeof nom, "%s OUT %d", TeloGetApplicationName(), (int)slot + 1);
        const int32_t port = o->CreePort(seq, nom, kCapSeqLecture | kCapSeqAbonnementLecture, kTypeSeqMidiGenerique);
        if (port < 0) {
            Erreur("Create Port", port);
            return;
        }
        int32_t client = 0, portDevice = 0;
        // An empty device name is treated as a bad address without asking the parser.
        int32_t r = AdresseSlot(slot)[0] ? o->ParseAdresse(seq, AdresseSlot(slot), &client, &portDevice) : -EINVAL;
        if (r < 0) {
            Erreur("invalid destination address", r);
            o->SupprimePort(seq, port);
            return;
        }
        // The spare port is optional: neither a failure to create it nor one to connect it
        // prevents the slot from opening.
        const int32_t secours = o->CreePort(seq, "Spare", kCapSeqLecture, kTypeSeqMidiGenerique);
        if (secours >= 0)
            o->ConnecteVers(seq, secours, client, portDevice);
        const int32_t queue = o->AlloueQueue(seq, nullptr);
        if (queue < 0) {
            Erreur("alloc queue", queue);
            if (secours >= 0)
                o->SupprimePort(seq, secours);
            o->SupprimePort(seq, port);
            return;
        }
        if ((r = o->ConnecteVers(seq, port, client, portDevice)) < 0) {
            Erreur("subscribe", r);
            // From here on a failure must undo the queue, the spare port and the port, as no
            // record yet exists from which they could be closed.
            o->LibereQueue(seq, queue);
            if (secours >= 0)
                o->SupprimePort(seq, secours);
            o->SupprimePort(seq, port);
            return;
        }
        // The sizes apply to the whole client, so this replaces the 300 set by OuvreClientMidi; a
        // refusal is reported without giving up the slot.
        if ((r = o->FixePools(seq, 100, 100, 100)) < 0)
            Erreur("pool", r);
        PortMidiSeq *p = (PortMidiSeq *)NewPtrMemClear(sizeof(PortMidiSeq), kTagPortSortie);
        if (!p)
            return;
        p->port = (uint32_t)port;
        p->queue = (uint32_t)queue;
        p->client = (uint32_t)client;
        p->portDevice = (uint32_t)portDevice;
        p->portSecours = secours >= 0 ? (uint32_t)secours : 0xFFFFFFFFu;
        // The slot counts as open from here, with its record fully filled in.
        sMidi.sorties[slot] = p;
    }
    PortMidiSeq *p = sMidi.sorties[slot];
    p->decalage = kDecalageOuverture;
    // The queue starts frozen, near tick 0, and begins to move in 5 ms ticks when RelanceQueueMidi
    // is called.
    GeleQueueMidi(p);
    o->DemarreQueue(seq, (int32_t)p->queue);
    // Without this drain the start event would stay in the output buffer.
    o->Draine(seq);
}

static void CoupeCanauxSlot(PortMidiSeq *p)
{
    for (uint8_t c = 0; c < 16; c++) {
        // Controller 127 is the MIDI poly mode message, which also turns off the notes of its
        // channel. It is sent on all 16 channels, directly, and so leaves the watermark on direct.
        const uint8_t octets[3] = {(uint8_t)(0xB0 | c), 127, 0};
        EvtSeqMidi e;
        DecodeMessage(octets, 3, &e);
        Planifie(p, kTempsDirectMidi, &e);
    }
}

// Silences the device first, while it is still connected. When MIDI is to stay open the function
// stops there and the slot remains usable.
void FermePortSortieMidi(int32_t slot)
{
    PortMidiSeq *p = SlotOuvert(slot);
    if (!p)
        return;
    CoupeCanauxSlot(p);
    if (GetMidiAlwaysOpen())
        return;
    const OperationsSeqMidi *o = Ops();
    // The spare port was connected separately, so it is disconnected and deleted separately, if it
    // exists.
    if (p->portSecours != 0xFFFFFFFFu) {
        o->DeconnecteVers(sMidi.seq, (int32_t)p->portSecours, (int32_t)p->client, (int32_t)p->portDevice);
        o->SupprimePort(sMidi.seq, (int32_t)p->portSecours);
    }
    o->DeconnecteVers(sMidi.seq, (int32_t)p->port, (int32_t)p->client, (int32_t)p->portDevice);
    o->SupprimePort(sMidi.seq, (int32_t)p->port);
    o->LibereQueue(sMidi.seq, (int32_t)p->queue);
    DisposePtrMem((Ptr)p);
    sMidi.sorties[slot] = nullptr;
}

// All three queues are asked to stop before the first port is silenced. Those stop events wait in
// the output buffer and leave with the first drain made by the silencing messages.
void FermePortsSortieMidi(void)
{
    for (int32_t s = 0; s < 3; s++)
        if (SlotOuvert(s))
            Ops()->StoppeQueue(sMidi.seq, (int32_t)sMidi.sorties[s]->queue);
    for (int32_t s = 0; s < 3; s++)
        FermePortSortieMidi(s);
}

// Closes the ports even when MIDI is set to stay open, by clearing the setting for the duration of
// the call and then restoring it.
void FermePortsSortieMidiForce(void)
{
    const uint8_t garde = GetMidiAlwaysOpen();
    SetMidiAlwaysOpen(0);
    FermePortsSortieMidi();
    SetMidiAlwaysOpen(garde);
}

Boolean EstPortSortieMidiOuvert(int32_t slot) { return SlotOuvert(slot) != nullptr; }

// ---- Queues and the clock task ----

// Menu Instruments > Reset MIDI Output: what a receiver still sounds or
// holds (stuck notes, the sustain pedal, a bent pitch) is cleared on every
// channel of every open output at once: all sound off, reset all
// controllers, all notes off.
void ReinitialiseSortieMidi(void)
{
    static const uint8_t kControleurs[3] = {120, 121, 123};
    for (int32_t s = 0; s < kNbSlotsSortieMidi; s++) {
        const PortMidiSeq *p = SlotOuvert(s);
        if (!p)
            continue;
        for (uint8_t c = 0; c < 16; c++)
            for (uint8_t controleur : kControleurs) {
                const uint8_t octets[3] = {(uint8_t)(0xB0 | c), controleur, 0};
                EvtSeqMidi e;
                DecodeMessage(octets, 3, &e);
                Planifie(p, kTempsDirectMidi, &e);
            }
    }
}

void CoupeNotesMidi(void)
{
    for (int32_t s = 0; s < 3; s++)
        if (PortMidiSeq *p = SlotOuvert(s))
            CoupeCanauxSlot(p);
    // Set here as well, so that the watermark is direct even when no slot was open to be silenced.
    sMidi.filigrane = kTempsDirectMidi;
}

// Stopping for good also ends the clock task: nothing is left for it to
// drive, and it must not step a score that an exporter starts next.
static void RetireTacheHorloge(void)
{
    // The flag mirrors the task's presence in the timer list, so removal happens once however many
    // callers ask for it.
    if (sMidi.tacheInstallee) {
        RmvTime(&sMidi.tache);
        sMidi.tacheInstallee = 0;
    }
}

// With vide false nothing at all happens, and the clock task keeps running.
void StoppeQueuesMidi(Boolean vide)
{
    if (!vide)
        return;
    // The task goes first, so that it cannot produce new events while the outputs are being
    // emptied.
    RetireTacheHorloge();
    for (int32_t s = 0; s < 3; s++)
        if (PortMidiSeq *p = SlotOuvert(s)) {
            Ops()->StoppeQueue(sMidi.seq, (int32_t)p->queue);
            Ops()->VideSortie(sMidi.seq);
        }
}

// The playing clock while no digital output is open: converts elapsed system time into 5 ms ticks
// and plays the score one tick at a time.
static void TacheHorlogeMidi(TMTaskPtr tache)
{
    // Re-armed before anything else, so the early return below does not end the periodic calls.
    PrimeTime(tache, 5);
    if (EstSortieNumeriqueOuverte() || !gLecteur.partition)
        return;
    const uint64_t maintenant = TeloGetTickCountMs();
    if (!sMidi.dernierMsValide) {
        // The first run only notes its starting time, so the loop below plays no tick.
        sMidi.dernierMs = maintenant;
        sMidi.dernierMsValide = 1;
    }
    // Catches up when the timer runs late: 13 ms after the last mark, two ticks are played and the
    // remaining 3 ms count towards the next run.
    while (maintenant - sMidi.dernierMs >= 5) {
        sMidi.dernierMs += 5;
        AvanceHorlogeLecture();
        EnregistreEchantillonsLecture(TickCount());
        JoueTickPartition();
        // Advanced after the tick is played, so that events sent during the tick are dated with
        // its own number.
        sMidi.compteurHorloge++;
    }
    // Without audio there is no position to measure the input against, so it keeps the fixed
    // offset; SynchroniseHorlogesMidi computes a real one.
    if (sMidi.entree)
        sMidi.entree->decalage = kDecalageEntree;
}

// Sets playback going: the queues return to 5 ms per tick, the clock task is installed if needed
// and timed events are allowed again. ArreteHorlogeMidi is its counterpart.
void RelanceQueueMidi(void)
{
    CompteeRelanceSortie();
    for (int32_t s = 0; s < 3; s++) {
        PortMidiSeq *p = SlotOuvert(s);
        // A queue already at speed is left alone.
        if (p && !p->tempoFixe) {
            Ops()->TempoQueue(sMidi.seq, (int32_t)p->queue, kMicrosTick5ms, 1);
            p->tempoFixe = 1;
        }
    }
    // The task record must not be cleared or inserted twice, as the timer list may still refer to
    // it; priming it again below is done in both cases.
    if (!sMidi.tacheInstallee) {
        memset(&sMidi.tache, 0, sizeof sMidi.tache);
        sMidi.tache.tmAddr = TacheHorlogeMidi;
        InsTime(&sMidi.tache);
        sMidi.tacheInstallee = 1;
    }
    PrimeTime(&sMidi.tache, 5);
    // The first recorded event is then measured from time 0, and a watermark of 0 ends direct
    // sending.
    sMidi.dernierTempsEntree = 0;
    sMidi.filigrane = 0;
}

// Removes the task, then freezes the queues that are at speed. It may be called without a client,
// since SlotOuvert then returns null for the three slots.
void ArreteHorlogeMidi(void)
{
    RetireTacheHorloge();
    for (int32_t s = 0; s < 3; s++) {
        PortMidiSeq *p = SlotOuvert(s);
        if (p && p->tempoFixe)
            GeleQueueMidi(p);
    }
}

// Gives all open outputs the same offset before playing, the measured one if there is one.
// SlotOuvert rejects indexes beyond the table.
void InitDecalagesMidi(void)
{
    const int32_t decalage = sMidi.mesureDecalage != kTempsDirectMidi ? sMidi.mesureDecalage : kDecalageDefaut;
    for (int32_t s = 0; s < 12; s++)
        if (PortMidiSeq *p = SlotOuvert(s))
            p->decalage = decalage;
    // A measurement serves once; clearing it lets SynchroniseHorlogesMidi record a new one.
    sMidi.mesureDecalage = kTempsDirectMidi;
    sMidi.filigrane = 0;
}

// Realigns the ports on the audio output. The position is divided by 5 to count in the same 5 ms
// ticks as the queues.
void SynchroniseHorlogesMidi(void)
{
    if (!sMidi.seq)
        return;
    const int32_t p5 = GetPositionSortiePCM() / 5;
    for (int32_t s = 0; s < 3; s++) {
        PortMidiSeq *p = SlotOuvert(s);
        if (!p)
            continue;
        const int64_t tick = Ops()->TickQueue(sMidi.seq, (int32_t)p->queue);
        // A failed query keeps the previous offset.
        if (tick < 0)
            continue;
        // With the audio at 400 and the queue at 390 the offset is 10, so an event for 420 goes to
        // tick 410: 20 ticks ahead on both clocks.
        p->decalage = (int32_t)(p5 - tick);
        // The first measurement is kept for InitDecalagesMidi, except when the tick is 0, as a
        // queue that has not advanced says nothing about the gap.
        if (tick != 0 && sMidi.mesureDecalage == kTempsDirectMidi)
            sMidi.mesureDecalage = p->decalage;
    }
    // The input is read back as (tick - offset) on the audio position, so
    // its offset runs the other way from the output ports'.
    if (sMidi.entree) {
        const int64_t tick = Ops()->TickQueue(sMidi.seq, (int32_t)sMidi.entree->queue);
        // With the queue at 430 and the audio at 400 the offset is 30, so an event stamped 450 is
        // read back as 420.
        if (tick >= 0)
            sMidi.entree->decalage = (int32_t)(tick - p5);
    }
}

// ---- Port queries ----

struct RechercheSeqMidi {
    // True looks for ports that can be read from (inputs for the program), false for ports that
    // can be written to.
    Boolean sources;
    // Counts from 1; -1 accepts the first suitable port, and 0 matches none, so the search then
    // just counts.
    int16_t index;
    int16_t compte;
    Boolean trouve;
    // May be null; otherwise it must hold kLongueurNomPeripherique bytes, and id 32.
    char *nom;
    char *id;
};

static void VoitPort(void *contexte, int32_t client, int32_t port, uint32_t caps, const char *nomClient,
                     const char *nomPort)
{
    RechercheSeqMidi *r = (RechercheSeqMidi *)contexte;
    // Once a port is found the later ones are no longer counted, so the count returned equals the
    // index asked for.
    if (r->trouve || (caps & kCapSeqSansExport))
        return;
    const uint32_t voulu = r->sources ? (kCapSeqLecture | kCapSeqAbonnementLecture)
                                      : (kCapSeqEcriture | kCapSeqAbonnementEcriture);
    // Both bits are required: being able to read or write a port is not enough if it refuses
    // subscriptions.
    if ((caps & voulu) != voulu)
        return;
    r->compte++;
    if (r->compte == r->index || r->index == -1) {
        r->trouve = true;
        if (r->nom)
            snprintf(r->nom, kLongueurNomPeripherique, "%s:%s", nomClient ? nomClient : "", nomPort ? nomPort : "");
        if (r->id)
            snprintf(r->id, 32, "%d:%d", (int)client, (int)port);
    }
}

// Finds the index-th suitable port and gives its name and its "client:port" address. It returns
// the number of ports counted, so a result below the index means there is no such port; both texts
// are then empty.
int16_t CherchePortSeqMidi(Boolean sources, int16_t index, char *nom, char *id)
{
    if (nom)
        nom[0] = 0;
    if (id)
        id[0] = 0;
    const OperationsSeqMidi *o = Ops();
    void *seq = nullptr;
    // Uses a handle of its own, closed before returning, so devices can be listed without opening
    // or disturbing the playing client.
    if (o->Ouvre(&seq, "hw", false) < 0 || !seq)
        return 0;
    RechercheSeqMidi r = {sources, index, 0, false, nom, id};
    o->ParcourtPorts(seq, VoitPort, &r);
    o->Ferme(seq);
    return r.compte;
}

// ---- Input ----

static Boolean AdresseEntree(int32_t *client, int32_t *port, const char *etape)
{
    // An empty setting is reported like a bad address, without calling the parser.
    const char *texte = NomsPeripheriques[kPeriphMidiIn];
    const int32_t r = texte[0] ? Ops()->ParseAdresse(sMidi.seq, texte, client, port) : -EINVAL;
    if (r < 0)
        Erreur(etape, r);
    return r >= 0;
}

Boolean OuvreEntreeMidi(DriverEntreeMidi *driver)
{
    (void)driver;
    const OperationsSeqMidi *o = Ops();
    // The port and queue are created once; a later call on an open input only restarts the queue
    // and redoes the links below.
    if (!sMidi.entree) {
        OuvreClientMidi();
        if (!sMidi.seq)
            return false;
        int32_t client = 0, portDevice = 0;
        if (!AdresseEntree(&client, &portDevice, "invalid destination address"))
            return false;
        const int32_t queue = o->AlloueQueue(sMidi.seq, "ZelvorMidiInQueue");
        if (queue < 0) {
            Erreur("alloc queue", queue);
            return false;
        }
        // Incoming events are thus stamped in 5 ms ticks, the unit LitEvenementEnregistrement
        // relies on.
        o->TempoQueue(sMidi.seq, queue, kMicrosTick5ms, 1);
        char nom[300];
        snprintf(nom, sizeof nom, "%s IN", TeloGetApplicationName());
        const int32_t port = o->CreePortEntree(sMidi.seq, nom, queue);
        if (port < 0) {
            Erreur("Create Port", port);
            o->LibereQueue(sMidi.seq, queue);
            return false;
        }
        int32_t r = o->ConnecteDepuis(sMidi.seq, port, client, portDevice);
        if (r < 0) {
            Erreur("subscribe", r);
            o->SupprimePort(sMidi.seq, port);
            o->LibereQueue(sMidi.seq, queue);
            return false;
        }
        PortMidiSeq *p = (PortMidiSeq *)NewPtrMemClear(sizeof(PortMidiSeq), kTagPortEntree);
        if (!p)
            return false;
        p->port = (uint32_t)port;
        p->queue = (uint32_t)queue;
        p->client = (uint32_t)client;
        p->portDevice = (uint32_t)portDevice;
        sMidi.entree = p;
    }
    const int32_t r = o->DemarreQueue(sMidi.seq, (int32_t)sMidi.entree->queue);
    if (r < 0) {
        Erreur("starting input queue", r);
        return false;
    }
    // Sends the queue's start event, which is still in the output buffer.
    o->Draine(sMidi.seq);
    // A failed through link leaves its message but does not make the input fail.
    ConnecteThru();
    SuitDescripteurEntree(true);
    return true;
}

Boolean FermeEntreeMidi(DriverEntreeMidi *driver)
{
    (void)driver;
    // Both cases count as success: nothing to close, or an input that is to stay open.
    if (!sMidi.entree || GetMidiAlwaysOpen())
        return true;
    DeconnecteThru();
    PortMidiSeq *p = sMidi.entree;
    Ops()->DeconnecteDepuis(sMidi.seq, (int32_t)p->port, (int32_t)p->client, (int32_t)p->portDevice);
    Ops()->SupprimePort(sMidi.seq, (int32_t)p->port);
    Ops()->LibereQueue(sMidi.seq, (int32_t)p->queue);
    DisposePtrMem((Ptr)p);
    sMidi.entree = nullptr;
    // The main loop must stop watching the descriptor once the input is gone.
    SuitDescripteurEntree(false);
    return true;
}

Boolean EstEntreeMidiOuverte(void) { return sMidi.entree != nullptr; }

// One event from the input port: 1 read, 0 none, -1 a poll error.
static int32_t PrendEvenement(EvtSeqMidi *e, uint32_t *tick)
{
    if (!sMidi.seq || !sMidi.entree)
        return 0;
    const int32_t r = Ops()->LitEvenement(sMidi.seq, e, tick);
    return r < 0 ? -1 : r;
}

Boolean LitEvenementEntreeMidi(DriverEntreeMidi *driver, EvtEntreeMidi *evt)
{
    (void)driver;
    if (!evt)
        return false;
    EvtSeqMidi e;
    uint32_t tick = 0;
    const int32_t r = PrendEvenement(&e, &tick);
    // Only an error clears the kind; with no event, the caller's record is left as it was.
    if (r < 0)
        evt->genre = 0;
    if (r <= 0)
        return false;
    // The event has already been taken from the sequencer, so while the input is inactive events
    // are discarded instead of piling up.
    if (!IsEntreeMidiActive())
        return false;
    evt->recu = 1;
    evt->temps = TeloGetTickCountMs();
    // Without a score there is no playing time, which is marked by -1.
    evt->tempsLecture = gLecteur.partition ? GetTempsLectureEntendu() : -1;
    evt->canal = e.canal & 15;
    evt->d1 = (uint8_t)(e.d1 & 0xFF);
    evt->d2 = (uint8_t)(e.d2 & 0xFF);
    switch (e.genre) {
    // Kind 1 is a note on and 2 a note off. A note on with velocity 0 is a note off by MIDI
    // convention and is converted here.
    case 0x90: evt->genre = e.d2 == 0 ? 2 : 1; break;
    case 0x80: evt->genre = 2; break;
    case 0xC0:
    case 0xD0:
        evt->genre = e.genre;
        evt->d2 = 0;
        break;
    case 0xA0:
    case 0xB0:
    case 0xE0: evt->genre = e.genre; break;
    default: evt->genre = 0; break;
    }
    return true;
}

// Reads one event as raw MIDI bytes, with the time since the previous one. It returns false
// without touching the outputs when nothing was read; events of every kind update the time of the
// last event.
Boolean LitEvenementEnregistrement(DocumentModele *doc, int32_t *longueur, uint8_t *octets, int32_t *delta)
{
    if (!sMidi.entree || !longueur || !octets || !delta)
        return false;
    EvtSeqMidi e;
    uint32_t tick = 0;
    if (PrendEvenement(&e, &tick) <= 0)
        return false;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // At 5 ms per tick, a stamp of 220 with an offset of 20 gives 1000 ms, from which the count-in
    // is removed. Events played during the count-in become negative and are moved to 0.
    int32_t ms = ((int32_t)tick - sMidi.entree->decalage) * 5 - GetDureeDecompte();
    if (ms < 0)
        ms = 0;
    const int32_t t =
        partition ? (int32_t)ConvertitTempsJoueEnNote(partition, MsToTicks(partition, ms, true)) : 0;
    // Scales 40320 units to 192, so 20160 gives 96. The absolute time is rounded and the delta
    // taken afterwards, so rounding errors do not add up over a recording.
    const int32_t t192 = MulDivArrondi(t, 192, 40320);
    *delta = t192 - sMidi.dernierTempsEntree;
    sMidi.dernierTempsEntree = t192;
    const uint8_t c = e.canal & 15;
    *longueur = 3;
    octets[1] = (uint8_t)e.d1;
    octets[2] = (uint8_t)e.d2;
    switch (e.genre) {
    // A note on with velocity 0 is written as a true note off.
    case 0x90: octets[0] = (uint8_t)((e.d2 == 0 ? 0x80 : 0x90) | c); break;
    case 0xC0:
    case 0xD0:
        octets[0] = (uint8_t)(e.genre | c);
        *longueur = 2;
        break;
    case 0x80:
    case 0xA0:
    case 0xB0: octets[0] = (uint8_t)(e.genre | c); break;
    case 0xE0: {
        // Reverses the centring done by DecodeMessage: a bend of 0 becomes 8192, split into the
        // low byte 0 and the high byte 64.
        const int32_t v = e.d2 + 8192;
        octets[0] = (uint8_t)(0xE0 | c);
        octets[1] = (uint8_t)(v & 127);
        octets[2] = (uint8_t)((v >> 7) & 127);
        break;
    }
    default:
        octets[0] = c;
        break;
    }
    return true;
}

// Fills the driver entries for which there is nothing to do, by reporting success.
static Boolean VraiEntree(DriverEntreeMidi *) { return true; }
static int32_t NoteCouranteAlsa(DriverEntreeMidi *, uint16_t *niveau, uint16_t *note)
{
    if (niveau)
        *niveau = 64;
    if (note)
        *note = 70;
    return 100;
}
static Boolean FixeTimerAlsa(DriverEntreeMidi *, uint32_t ms)
{
    TeloSetTimer1000(ms);
    return true;
}
static uint32_t GetTimerAlsa(DriverEntreeMidi *) { return TeloGetTimer1000(); }
static Boolean StoppeTimerAlsa(DriverEntreeMidi *)
{
    TeloStopTimer1000();
    return true;
}
static Boolean DemarreTimerAlsa(DriverEntreeMidi *)
{
    TeloStartTimer1000();
    return true;
}

// Connects this input to the generic driver table. The timer entries forward to the application's
// millisecond timer, and the driver argument is ignored throughout, as the state is in sMidi.
Boolean InstalleDriverEntreeAlsa(DriverEntreeMidi *driver)
{
    if (!driver)
        return false;
    driver->Ouvre = OuvreEntreeMidi;
    driver->Ferme = FermeEntreeMidi;
    driver->LitEvenement = LitEvenementEntreeMidi;
    driver->vide = nullptr;
    driver->Demarre = VraiEntree;
    driver->NoteCourante = NoteCouranteAlsa;
    driver->FixeTimer = FixeTimerAlsa;
    driver->GetTimer = GetTimerAlsa;
    driver->Reserve1 = VraiEntree;
    driver->Reserve2 = VraiEntree;
    driver->StoppeTimer = StoppeTimerAlsa;
    driver->DemarreTimer = DemarreTimerAlsa;
    return true;
}

// ---- Through ----

Boolean EstThruDefini(void) { return NomsPeripheriques[kPeriphMidiThru][0] != 0; }

// Both ends of the through link; false (with the step) when one is bad.
static Boolean AdressesThru(int32_t *cs, int32_t *ps, int32_t *cd, int32_t *pd)
{
    const OperationsSeqMidi *o = Ops();
    int32_t r = o->ParseAdresse(sMidi.seq, NomsPeripheriques[kPeriphMidiIn], cs, ps);
    if (r < 0) {
        Erreur("Parse addr Through input", r);
        return false;
    }
    if ((r = o->ParseAdresse(sMidi.seq, NomsPeripheriques[kPeriphMidiThru], cd, pd)) < 0) {
        Erreur("Parse addr Through output", r);
        return false;
    }
    return true;
}

// Links the input device straight to the through device inside the sequencer, so notes pass
// without being read and resent by the program.
void ConnecteThru(void)
{
    if (!NomsPeripheriques[kPeriphMidiIn][0] || !EstThruDefini())
        return;
    OuvreClientMidi();
    if (!sMidi.seq)
        return;
    int32_t cs, ps, cd, pd;
    if (!AdressesThru(&cs, &ps, &cd, &pd))
        return;
    // A link that already exists is left as it is and merely reported.
    if (Ops()->Abonnement(sMidi.seq, cs, ps, cd, pd, 0) >= 0) {
        Erreur("Through connection aleady set", 0);
        return;
    }
    const int32_t r = Ops()->Abonnement(sMidi.seq, cs, ps, cd, pd, 1);
    if (r < 0)
        Erreur("Impossible to establish Through connection", r);
}

void DeconnecteThru(void)
{
    // No client is opened here: without one there is nothing to undo.
    if (!sMidi.seq || !NomsPeripheriques[kPeriphMidiIn][0] || !EstThruDefini())
        return;
    int32_t cs, ps, cd, pd;
    if (!AdressesThru(&cs, &ps, &cd, &pd))
        return;
    if (Ops()->Abonnement(sMidi.seq, cs, ps, cd, pd, 0) < 0) {
        Erreur("Through connection not found", 0);
        return;
    }
    const int32_t r = Ops()->Abonnement(sMidi.seq, cs, ps, cd, pd, 2);
    if (r < 0)
        Erreur("Through disconnection failed", r);
}

// Selects the instrument's sound on the through device. It uses a temporary port, deleted at the
// end, so no output slot needs to be open.
void EnvoieProgrammeThru(const Instrument *instrument)
{
    if (!instrument || !EstThruDefini())
        return;
    OuvreClientMidi();
    if (!sMidi.seq)
        return;
    const OperationsSeqMidi *o = Ops();
    char nom[300];
    snprintf(nom, sizeof nom, "%s THROUGHOUT", TeloGetApplicationName());
    const int32_t port = o->CreePort(sMidi.seq, nom, kCapSeqLecture | kCapSeqAbonnementLecture, kTypeSeqApplication);
    if (port < 0) {
        Erreur("Create Port", port);
        return;
    }
    int32_t client = 0, portDevice = 0;
    int32_t r = o->ParseAdresse(sMidi.seq, NomsPeripheriques[kPeriphMidiThru], &client, &portDevice);
    int32_t queue = -1;
    // Each step runs only if the previous one succeeded, and r ends up negative if any failed; a
    // queue error is copied into r for that purpose.
    if (r < 0)
        Erreur("invalid destination address", r);
    else if ((queue = o->AlloueQueue(sMidi.seq, nullptr)) < 0)
        Erreur("alloc queue", r = queue);
    else if ((r = o->ConnecteVers(sMidi.seq, port, client, portDevice)) < 0)
        Erreur("subscribe", r);
    if (r >= 0) {
        const uint8_t canal = (uint8_t)(instrument->canalMidi & 15);
        if (instrument->selectionBanque) {
            // Bank 300 is sent as high part 2 and low part 44. Both must come before the program
            // change, since a receiver applies the bank when the program arrives.
            const uint8_t haut[3] = {(uint8_t)(0xB0 | canal), 0, (uint8_t)((instrument->banque / 128) & 127)};
            const uint8_t bas[3] = {(uint8_t)(0xB0 | canal), 32, (uint8_t)(instrument->banque % 128)};
            SendRawMidiData(port, portDevice, client, haut, 3);
            SendRawMidiData(port, portDevice, client, bas, 3);
        }
        const uint8_t programme[2] = {(uint8_t)(0xC0 | canal), (uint8_t)(instrument->programmeMidi & 127)};
        SendRawMidiData(port, portDevice, client, programme, 2);
        o->DeconnecteVers(sMidi.seq, port, client, portDevice);
    }
    // Cleanup is common to success and failure; queue is still negative if none was allocated.
    if (queue >= 0)
        o->LibereQueue(sMidi.seq, queue);
    o->SupprimePort(sMidi.seq, port);
}
