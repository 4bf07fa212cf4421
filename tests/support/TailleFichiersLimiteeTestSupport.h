// A full disk as one process sees it: while the guard lives, no file this
// process writes may grow past the given size (writes beyond it fail with
// EFBIG, and the signal that would end the process is ignored). Tests run as
// root, for whom neither permissions nor a read-only folder stop a write.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace taille_fichiers {

class TailleFichiersLimitee {
public:
    explicit TailleFichiersLimitee(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &avant_);
        ancien_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = avant_;
        limite.rlim_cur = octets;
        actif_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~TailleFichiersLimitee()
    {
        setrlimit(RLIMIT_FSIZE, &avant_);
        signal(SIGXFSZ, ancien_);
    }
    TailleFichiersLimitee(const TailleFichiersLimitee &) = delete;
    TailleFichiersLimitee &operator=(const TailleFichiersLimitee &) = delete;
    // Whether the limit took effect (a test asserts it).
    bool Actif() const { return actif_; }

private:
    struct rlimit avant_;
    void (*ancien_)(int);
    bool actif_ = false;
};

} // namespace taille_fichiers
