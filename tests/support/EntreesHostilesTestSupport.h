// Hostile copies of a real file for the tables of the readers: every
// truncation, seeded mutations of the kinds that break readers (bytes
// flipped or set to the extremes of a length, runs cut out or doubled,
// words set to huge, negative or wrapping counts), and a bound on the time
// a whole table may take. Each table gives its reader the copies one by
// one and checks what the reader promises: opened, or refused with one
// message, the person's files left as they were.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

namespace entrees_hostiles {

// The whole of a file, empty when it cannot be read.
inline std::string LitTout(const std::string &chemin)
{
    std::string o;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        char t[4096];
        size_t n;
        while ((n = fread(t, 1, sizeof t, f)) > 0)
            o.append(t, n);
        fclose(f);
    }
    return o;
}

// Writes `o` as the whole file; false when a write or the close fails.
inline bool EcritTout(const std::string &chemin, const std::string &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ecrit = fwrite(o.data(), 1, o.size(), f) == o.size();
    return fclose(f) == 0 && ecrit;
}

// f(copie) for every prefix of `octets`, the empty one first and the whole
// file excluded.
template <class F> void ChaqueTroncature(const std::string &octets, F f)
{
    for (size_t n = 0; n < octets.size(); n++)
        f(octets.substr(0, n));
}

// One mutation of `octets`, drawn from `alea`.
inline std::string Mutation(const std::string &octets, std::mt19937 &alea)
{
    std::string m = octets;
    if (m.empty())
        return std::string(1, (char)(alea() & 0xFF));
    auto position = [&](size_t taille) { return taille ? (size_t)(alea() % taille) : 0; };
    static const uint32_t kMots[] = {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    const int coups = 1 + (int)(alea() % 4);
    for (int c = 0; c < coups && !m.empty(); c++) {
        switch (alea() % 7) {
        case 0: m[position(m.size())] ^= (char)(1u << (alea() % 8)); break;
        case 1: m[position(m.size())] = (char)(alea() & 0xFF); break;
        case 2: {
            static const char kExtremes[] = {0, 1, 0x7F, (char)0x80, (char)0xFF, '-', '9', ' ', '\n'};
            m[position(m.size())] = kExtremes[alea() % sizeof kExtremes];
            break;
        }
        case 3: { // a 32-bit word, big- or little-endian
            if (m.size() < 4)
                break;
            const size_t at = position(m.size() - 3);
            const uint32_t v = kMots[alea() % (sizeof kMots / sizeof kMots[0])];
            const bool grand = alea() & 1;
            for (int k = 0; k < 4; k++)
                m[at + (size_t)k] = (char)(v >> (8 * (grand ? 3 - k : k)));
            break;
        }
        case 4: { // a run cut out
            const size_t at = position(m.size());
            m.erase(at, 1 + position(std::min<size_t>(64, m.size() - at)));
            break;
        }
        case 5: { // a run doubled
            const size_t at = position(m.size());
            const size_t n = 1 + position(std::min<size_t>(64, m.size() - at));
            m.insert(at, m.substr(at, n));
            break;
        }
        default: { // a number of the text made huge or negative
            const size_t at = position(m.size());
            static const char *const kNombres[] = {"-1", "-32768", "32767", "65535", "2147483647", "-2147483648",
                                                   "99999999999", "0"};
            m.insert(at, kNombres[alea() % (sizeof kNombres / sizeof kNombres[0])]);
            break;
        }
        }
    }
    return m;
}

// f(copie) for `nombre` mutations of `octets` drawn from the seed: the
// same copies on every run.
template <class F> void ChaqueMutation(const std::string &octets, uint32_t graine, int nombre, F f)
{
    std::mt19937 alea(graine);
    for (int k = 0; k < nombre; k++)
        f(Mutation(octets, alea));
}

// The time since it was made, in seconds.
struct Chrono {
    std::chrono::steady_clock::time_point debut = std::chrono::steady_clock::now();
    double Secondes() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
};

// The processor time the calling thread has used since it was made, in
// seconds: the work an import did, whatever else the machine runs (a
// wall-clock bound fails on a loaded two-core machine).
struct ChronoCalcul {
    double debut = Maintenant();
    static double Maintenant()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
    }
    double Secondes() const { return Maintenant() - debut; }
};

} // namespace entrees_hostiles
