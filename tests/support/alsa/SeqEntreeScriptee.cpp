// A stand-in for the ALSA sequencer, preloaded into the whole program
// (LD_PRELOAD) on machines without /dev/snd/seq: every call that takes a
// sequencer handle is answered here. Output events are dropped; input
// events come from a text file the test appends to while the program runs,
// named by BREVTEST_SEQ_ENTREE, one event a line: status, note or
// parameter and value, in hexadecimal ("90 3c 64"). Each event is stamped
// with the tick (5 ms) of the input port's queue when it is read; one whose
// line ends with "+N" (decimal) comes exactly N ticks after the event
// before it, held back until the queue gets there, so that a test can play
// at exact times whatever the program's own pace. The one
// device the sequencer lists is client 24, port 0. The poll descriptor is
// a pipe that a watcher thread makes readable while an event is ready, as
// the sequencer's own descriptor is, so that the program's event wait
// wakes for the input.
#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <string>
#include <unistd.h>

namespace {

const int kQueuesMax = 64;
const int kClientClavier = 24;

struct EtatSequenceur {
    std::mutex verrou;
    int prochainPort = 1;
    int prochaineQueue = 0;
    double debutQueue[kQueuesMax] = {};
    int queueEntree = -1;
    long lu = 0; // bytes of the script taken so far
    std::string reste;
    std::deque<snd_seq_event_t> attente;
    std::deque<long> delais; // in step with attente: ticks after the event before, -1 none
    long dernierTick = -1;   // the stamp of the last event handed out
    snd_seq_event_t courant;
    int tube[2] = {-1, -1}; // read end handed out as the poll descriptor
    bool signale = false;   // a byte waits in the pipe
};
EtatSequenceur &Etat()
{
    static EtatSequenceur e;
    return e;
}
// The handle handed out: its address only is used.
char sMarque;
thread_local unsigned sDernierTick;

double Maintenant()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

unsigned TickQueue(EtatSequenceur &e, int q)
{
    if (q < 0 || q >= kQueuesMax || e.debutQueue[q] == 0)
        return 0;
    return (unsigned)((Maintenant() - e.debutQueue[q]) * 200.0);
}

// Reads the lines the test added since the last call.
void LitScript(EtatSequenceur &e)
{
    const char *chemin = getenv("BREVTEST_SEQ_ENTREE");
    if (!chemin)
        return;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return;
    if (fseek(f, e.lu, SEEK_SET) == 0) {
        char tampon[512];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) {
            e.reste.append(tampon, n);
            e.lu += (long)n;
        }
    }
    fclose(f);
    size_t fin;
    while ((fin = e.reste.find('\n')) != std::string::npos) {
        const std::string ligne = e.reste.substr(0, fin);
        e.reste.erase(0, fin + 1);
        unsigned statut = 0, d1 = 0, d2 = 0;
        if (sscanf(ligne.c_str(), "%x %x %x", &statut, &d1, &d2) < 2)
            continue;
        long delai = -1;
        const size_t plus = ligne.find('+');
        if (plus != std::string::npos && sscanf(ligne.c_str() + plus + 1, "%ld", &delai) != 1)
            delai = -1;
        snd_seq_event_t ev;
        memset(&ev, 0, sizeof ev);
        const unsigned char canal = (unsigned char)(statut & 15);
        switch (statut & 0xF0) {
        case 0x90: ev.type = SND_SEQ_EVENT_NOTEON; break;
        case 0x80: ev.type = SND_SEQ_EVENT_NOTEOFF; break;
        case 0xB0: ev.type = SND_SEQ_EVENT_CONTROLLER; break;
        default: continue;
        }
        if (ev.type == SND_SEQ_EVENT_CONTROLLER) {
            ev.data.control.channel = canal;
            ev.data.control.param = d1;
            ev.data.control.value = (int)d2;
        } else {
            ev.data.note.channel = canal;
            ev.data.note.note = (unsigned char)d1;
            ev.data.note.velocity = (unsigned char)d2;
        }
        e.attente.push_back(ev);
        e.delais.push_back(delai);
    }
}

// Whether the next event may be handed out now (the lock held).
bool Pret(EtatSequenceur &e)
{
    if (e.attente.empty())
        return false;
    if (e.delais.front() < 0 || e.dernierTick < 0)
        return true;
    return TickQueue(e, e.queueEntree) >= (unsigned)(e.dernierTick + e.delais.front());
}

// The watcher: every 2 ms, takes what the script gained and signals the
// pipe when an event is ready.
void Surveille()
{
    EtatSequenceur &e = Etat();
    for (;;) {
        {
            std::lock_guard<std::mutex> l(e.verrou);
            LitScript(e);
            if (!e.signale && Pret(e)) {
                const char octet = 1;
                if (write(e.tube[1], &octet, 1) == 1)
                    e.signale = true;
            }
        }
        const timespec pause = {0, 2000000};
        nanosleep(&pause, nullptr);
    }
}

// The pipe empty again once nothing is ready (the lock held).
void Desarme(EtatSequenceur &e)
{
    if (!e.signale || Pret(e))
        return;
    char tampon[16];
    while (read(e.tube[0], tampon, sizeof tampon) > 0) {
    }
    e.signale = false;
}

} // namespace

extern "C" {

int snd_seq_open(snd_seq_t **handle, const char *, int, int)
{
    *handle = (snd_seq_t *)&sMarque;
    return 0;
}
int snd_seq_close(snd_seq_t *) { return 0; }
int snd_seq_set_client_name(snd_seq_t *, const char *) { return 0; }
int snd_seq_nonblock(snd_seq_t *, int) { return 0; }
int snd_seq_set_client_pool_output(snd_seq_t *, size_t) { return 0; }
int snd_seq_set_client_pool_input(snd_seq_t *, size_t) { return 0; }
int snd_seq_set_client_pool_output_room(snd_seq_t *, size_t) { return 0; }
int snd_seq_client_id(snd_seq_t *) { return 128; }

int snd_seq_create_simple_port(snd_seq_t *, const char *, unsigned int, unsigned int)
{
    std::lock_guard<std::mutex> l(Etat().verrou);
    return Etat().prochainPort++;
}
int snd_seq_create_port(snd_seq_t *, snd_seq_port_info_t *info)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    snd_seq_port_info_set_port(info, e.prochainPort++);
    e.queueEntree = snd_seq_port_info_get_timestamp_queue(info);
    return 0;
}
int snd_seq_delete_simple_port(snd_seq_t *, int) { return 0; }

int snd_seq_parse_address(snd_seq_t *, snd_seq_addr_t *addr, const char *texte)
{
    int client = 0, port = 0;
    if (!texte || sscanf(texte, "%d:%d", &client, &port) < 1)
        return -EINVAL;
    addr->client = (unsigned char)client;
    addr->port = (unsigned char)port;
    return 0;
}

int snd_seq_connect_to(snd_seq_t *, int, int, int) { return 0; }
int snd_seq_connect_from(snd_seq_t *, int, int, int) { return 0; }
int snd_seq_disconnect_to(snd_seq_t *, int, int, int) { return 0; }
int snd_seq_disconnect_from(snd_seq_t *, int, int, int) { return 0; }
int snd_seq_get_port_subscription(snd_seq_t *, snd_seq_port_subscribe_t *) { return -ENOENT; }
int snd_seq_subscribe_port(snd_seq_t *, snd_seq_port_subscribe_t *) { return 0; }
int snd_seq_unsubscribe_port(snd_seq_t *, snd_seq_port_subscribe_t *) { return 0; }

int snd_seq_alloc_named_queue(snd_seq_t *, const char *)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.prochaineQueue < kQueuesMax ? e.prochaineQueue++ : -ENOMEM;
}
int snd_seq_alloc_queue(snd_seq_t *seq) { return snd_seq_alloc_named_queue(seq, nullptr); }
int snd_seq_free_queue(snd_seq_t *, int) { return 0; }
int snd_seq_set_queue_tempo(snd_seq_t *, int, snd_seq_queue_tempo_t *) { return 0; }

int snd_seq_control_queue(snd_seq_t *, int q, int type, int, snd_seq_event_t *)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    if (q >= 0 && q < kQueuesMax) {
        if (type == SND_SEQ_EVENT_START)
            e.debutQueue[q] = Maintenant();
        else if (type == SND_SEQ_EVENT_STOP)
            e.debutQueue[q] = 0;
    }
    return 0;
}

int snd_seq_get_queue_status(snd_seq_t *, int q, snd_seq_queue_status_t *)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    sDernierTick = TickQueue(e, q);
    return 0;
}
snd_seq_tick_time_t snd_seq_queue_status_get_tick_time(const snd_seq_queue_status_t *) { return sDernierTick; }

int snd_seq_drop_output(snd_seq_t *) { return 0; }
int snd_seq_drain_output(snd_seq_t *) { return 0; }
int snd_seq_event_output(snd_seq_t *, snd_seq_event_t *) { return 0; }

int snd_seq_poll_descriptors_count(snd_seq_t *, short) { return 1; }
int snd_seq_poll_descriptors(snd_seq_t *, struct pollfd *pfds, unsigned int space, short events)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    if (space < 1)
        return 0;
    if (e.tube[0] < 0 && pipe2(e.tube, O_CLOEXEC | O_NONBLOCK) == 0)
        std::thread(Surveille).detach();
    pfds[0].fd = e.tube[0];
    pfds[0].events = events;
    pfds[0].revents = 0;
    return 1;
}

int snd_seq_event_input(snd_seq_t *, snd_seq_event_t **ev)
{
    EtatSequenceur &e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    if (e.attente.empty())
        LitScript(e);
    if (e.attente.empty()) {
        Desarme(e);
        *ev = nullptr;
        return -EAGAIN;
    }
    const unsigned maintenant = TickQueue(e, e.queueEntree);
    unsigned tick = maintenant;
    if (e.delais.front() >= 0 && e.dernierTick >= 0) {
        tick = (unsigned)(e.dernierTick + e.delais.front());
        if (maintenant < tick) {
            Desarme(e);
            *ev = nullptr;
            return -EAGAIN;
        }
    }
    e.courant = e.attente.front();
    e.attente.pop_front();
    e.delais.pop_front();
    e.courant.time.tick = tick;
    e.dernierTick = tick;
    *ev = &e.courant;
    return 1;
}

// One device is seen: client 24, a keyboard with one port (0) that plays
// and listens.
int snd_seq_query_next_client(snd_seq_t *, snd_seq_client_info_t *info)
{
    if (snd_seq_client_info_get_client(info) >= kClientClavier)
        return -ENOENT;
    snd_seq_client_info_set_client(info, kClientClavier);
    snd_seq_client_info_set_name(info, "Scripted Keyboard");
    return 0;
}
int snd_seq_query_next_port(snd_seq_t *, snd_seq_port_info_t *info)
{
    // The walk starts from port -1, which the record keeps as 255.
    if (snd_seq_port_info_get_client(info) != kClientClavier || snd_seq_port_info_get_port(info) == 0)
        return -ENOENT;
    snd_seq_port_info_set_port(info, 0);
    snd_seq_port_info_set_name(info, "Scripted Keyboard Port");
    snd_seq_port_info_set_capability(info, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                               SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    return 0;
}

} // extern "C"
