// Waits of the whole-program tests on the thing itself rather than on a
// fixed time: a condition polled until it holds, a file the program (or a
// command it ran) writes until it stops growing. Each wait has a deadline
// far beyond what the program needs on a loaded two-core machine, and
// returns as soon as what it waits for is there.
#pragma once

#include "ProgrammeTestSupport.h"

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace programme {

// Polls `tient` every `pasMs` until it holds or `delaiMs` have gone;
// whether it held.
template <class F> bool AttendQue(F tient, int delaiMs = 30000, int pasMs = 200)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
    for (;;) {
        if (tient())
            return true;
        if (std::chrono::steady_clock::now() > fin) {
            SignalePlafondAttente("AttendQue", delaiMs);
            return false;
        }
        usleep((useconds_t)pasMs * 1000);
    }
}

// The bytes of a file once it holds at least `auMoins` of them and has not
// changed for `stableMs` (a sound device's file once the music has ended
// and the device closed); what it holds after `delaiMs` otherwise.
inline std::string AttendFichierStable(const std::string &chemin, size_t auMoins, int stableMs = 1500,
                                       int delaiMs = 60000)
{
    using horloge = std::chrono::steady_clock;
    const auto fin = horloge::now() + std::chrono::milliseconds(delaiMs);
    auto taille = [&chemin]() -> long long {
        struct stat e;
        return stat(chemin.c_str(), &e) == 0 ? (long long)e.st_size : -1;
    };
    long long lue = taille();
    auto depuis = horloge::now();
    for (;;) {
        usleep(250000);
        const long long maintenant = taille();
        if (maintenant != lue) {
            lue = maintenant;
            depuis = horloge::now();
        } else if (lue >= (long long)auMoins && horloge::now() - depuis >= std::chrono::milliseconds(stableMs)) {
            break;
        }
        if (horloge::now() > fin) {
            SignalePlafondAttente("AttendFichierStable", delaiMs);
            break;
        }
    }
    return LitFichier(chemin);
}

// Whether the file has its first bytes within `delaiMs` (a sound device's
// file: the music has started).
inline bool AttendFichierCommence(const std::string &chemin, int delaiMs = 30000)
{
    return AttendQue(
        [&chemin] {
            struct stat e;
            return stat(chemin.c_str(), &e) == 0 && e.st_size > 0;
        },
        delaiMs, 50);
}

} // namespace programme
