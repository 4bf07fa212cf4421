// A plain HTTP/1.0 GET (see the header).
#include "TransfertReseauProvisoire.h"

#include "Memory.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Null stands for the default behaviour; these pointers start null and go back to it through
// kCrochetDefaut.
ProcProgressionReseau sProgression;
ProcTexteEtatReseau sTexteEtat;
ProcMessageReseau sMessage;
ProcFormateTailleReseau sFormate;
ProcCrochetReseau sCrochet;
int32_t sInstallations;

const OSType kTagHttp = TELO_FOURCC('h', 't', 't', 'p');
// Seconds a connection or a read may wait for the server.
const int kAttenteMs = 15000;

// The two marker values are compared before the cast, so neither can end up stored as a procedure
// to call.
template <typename T> void Installe(T &courant, void *nouveau)
{
    if (nouveau == kCrochetGarde)
        return;
    courant = nouveau == kCrochetDefaut ? nullptr : reinterpret_cast<T>(nouveau);
}

// host[:port] into its two parts.
void SepareHote(const char *hote, std::string *nom, std::string *port)
{
    *nom = hote ? hote : "";
    *port = "80";
    const size_t deux = nom->rfind(':');
    // A port is split off when the host holds exactly one colon: "localhost:8080" gives
    // "localhost" and "8080", while "::1" stays whole and keeps port 80.
    if (deux != std::string::npos && nom->find(':') == deux) {
        *port = nom->substr(deux + 1);
        nom->erase(deux);
    }
}

int Connecte(const std::string &nom, const std::string &port)
{
    addrinfo indices = {};
    indices.ai_family = AF_UNSPEC;
    indices.ai_socktype = SOCK_STREAM;
    addrinfo *liste = nullptr;
    if (getaddrinfo(nom.c_str(), port.c_str(), &indices, &liste) != 0)
        return -1;
    int s = -1;
    // Tries the resolved addresses in turn until one connects; each socket that fails is closed
    // before the next is opened.
    for (addrinfo *a = liste; a && s < 0; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s >= 0 && connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            close(s);
            s = -1;
        }
    }
    freeaddrinfo(liste);
    return s;
}

bool EnvoieTout(int s, const std::string &texte)
{
    size_t fait = 0;
    while (fait < texte.size()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return, where SIGPIPE
        // would end the process. A short send is normal, hence the loop.
        const ssize_t n = send(s, texte.data() + fait, texte.size() - fait, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += (size_t)n;
    }
    return true;
}

// The whole answer (head and body); false when the server closed nothing
// in time or the progress hook stopped the transfer.
bool LitReponse(int s, std::string *reponse)
{
    char bloc[16384];
    size_t entete = std::string::npos;
    for (;;) {
        // The wait starts afresh at each pass, so it bounds a silence of the server and not the
        // length of the whole transfer.
        pollfd p = {s, POLLIN, 0};
        const int r = poll(&p, 1, kAttenteMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        const ssize_t n = recv(s, bloc, sizeof bloc, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // The server closing the connection marks the end of the answer; no length header is read,
        // which is why the request asks for the close.
        if (n == 0)
            return true;
        reponse->append(bloc, (size_t)n);
        // The search runs over all that has been received, because the blank line ending the head
        // can straddle two blocks.
        if (entete == std::string::npos)
            entete = reponse->find("\r\n\r\n");
        // The hook hears of body bytes alone, without the head and its four closing bytes.
        if (sProgression && entete != std::string::npos &&
            sProgression((int32_t)(reponse->size() - (entete + 4))))
            return false;
    }
}

} // namespace

void InstalleCrochetsTransfert(void *progression, void *texteEtat, void *, void *message, void *formate,
                               void *crochet)
{
    Installe(sProgression, progression);
    Installe(sTexteEtat, texteEtat);
    Installe(sMessage, message);
    Installe(sFormate, formate);
    Installe(sCrochet, crochet);
    sInstallations++;
}

ProcProgressionReseau GetCrochetProgressionReseau(void) { return sProgression; }
ProcTexteEtatReseau GetCrochetEtatReseau(void) { return sTexteEtat; }
int32_t GetNbInstallationsCrochets(void) { return sInstallations; }

Handle RequeteReseau(const char *hote, const char *chemin)
{
    if (!hote || !*hote)
        return nullptr;
    std::string nom, port;
    SepareHote(hote, &nom, &port);
    std::string cible = "/";
    for (const char *c = chemin ? chemin : ""; *c; c++) {
        // "/a b" and "a b" both become "/a%20b"; a second leading slash is kept.
        if (*c == '/' && cible.size() == 1 && c == chemin)
            continue; // "http://%s/%s": the path's own leading slash is the one already there
        if (*c == ' ')
            cible += "%20";
        else
            cible += *c;
    }
    const int s = Connecte(nom, port);
    if (s < 0)
        return nullptr;
    std::string reponse;
    // Reading is attempted just when the whole request went out, and the socket is closed in
    // either case.
    const bool lu = EnvoieTout(s, "GET " + cible + " HTTP/1.0\r\nHost: " + nom + "\r\nConnection: close\r\n\r\n") &&
                    LitReponse(s, &reponse);
    close(s);
    const size_t entete = reponse.find("\r\n\r\n");
    if (!lu || entete == std::string::npos)
        return nullptr;
    // "HTTP/1.x 200 ...": anything else is no answer to save.
    int code = 0;
    if (sscanf(reponse.c_str(), "HTTP/%*d.%*d %d", &code) != 1 || code != 200)
        return nullptr;
    const size_t taille = reponse.size() - (entete + 4);
    // An empty body still gives a handle, of size zero, so null keeps its meaning of failure. The
    // caller owns the handle and must dispose of it.
    Handle h = NewHandleMem((Size)taille, kTagHttp);
    if (!h)
        return nullptr;
    if (taille)
        memcpy(*h, reponse.data() + entete + 4, taille);
    return h;
}

int16_t TelechargeVersFichier(const char *hote, const char *chemin, const char *fichier)
{
    Handle h = RequeteReseau(hote, chemin);
    if (!h)
        return -3;
    if (!fichier || !*fichier) {
        DisposeHandle(h);
        return -43;
    }
    // Written beside the file first, so that a failed write leaves the
    // file as it was.
    const std::string temporaire = std::string(fichier) + ".part";
    FILE *f = fopen(temporaire.c_str(), "wb");
    if (!f) {
        DisposeHandle(h);
        return -43;
    }
    const size_t taille = (size_t)GetHandleSize(h);
    bool ok = taille == 0 || fwrite(*h, 1, taille, f) == taille;
    // The call stands before "&& ok" so that it runs even after a failed write; on the next line
    // this is what gets the file closed.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    DisposeHandle(h);
    // The rename puts the finished file in place in one step; if it fails, the partial file is
    // removed.
    if (!ok || rename(temporaire.c_str(), fichier) != 0) {
        remove(temporaire.c_str());
        return -43;
    }
    return 0;
}
