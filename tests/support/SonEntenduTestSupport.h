// What a whole-program test hears on the sound device's file: the mono
// signal of 16-bit little-endian stereo frames, the pitch of a window of it
// and the pitches heard in order.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace programme {

inline std::vector<double> SignalStereo16(const std::string &octets)
{
    std::vector<double> s;
    s.reserve(octets.size() / 4);
    for (size_t k = 0; k + 4 <= octets.size(); k += 4) {
        const int16_t g = (int16_t)((uint8_t)octets[k] | (uint8_t)octets[k + 1] << 8);
        const int16_t d = (int16_t)((uint8_t)octets[k + 2] | (uint8_t)octets[k + 3] << 8);
        s.push_back((g + d) / 65536.0);
    }
    return s;
}

// The pitch heard in a window of the signal at 44100 Hz: the lowest
// spectral peak between `bas` and `haut` Hz that reaches 40 % of the
// strongest (a note's harmonics above its fundamental are left out that
// way); 0 in silence.
inline double HauteurFenetre(const std::vector<double> &s, size_t debut, size_t n, double bas = 200,
                             double haut = 600)
{
    std::vector<double> w(n);
    double energie = 0;
    for (size_t i = 0; i < n; i++) {
        w[i] = s[debut + i] * (0.5 - 0.5 * cos(2 * M_PI * (double)i / (double)(n - 1)));
        energie += w[i] * w[i];
    }
    if (energie / (double)n < 1e-7)
        return 0;
    std::vector<double> f, m;
    for (double hz = bas; hz <= haut; hz += 0.5) {
        // Goertzel over the window at this frequency.
        const double c = 2 * cos(2 * M_PI * hz / 44100.0);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < n; i++) {
            const double s0 = w[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        f.push_back(hz);
        m.push_back(s1 * s1 + s2 * s2 - c * s1 * s2);
    }
    double max = 0;
    for (double v : m)
        max = std::max(max, v);
    for (size_t i = 1; i + 1 < m.size(); i++)
        if (m[i] >= 0.4 * max && m[i] >= m[i - 1] && m[i] >= m[i + 1])
            return f[i];
    return 0;
}

// The pitches heard so far on a recording that grows while the program
// plays, read again after each wait: each window's pitch, runs of one pitch
// counted once, looked for between `bas` and `haut` Hz in windows `pas`
// samples apart, with only the windows the last reading had not reached
// analysed (a wait of a few seconds otherwise analyses the first second
// of sound again after every one). A signal shorter than the last one is
// a new recording, read from its start.
class EcouteHauteurs {
  public:
    explicit EcouteHauteurs(double bas = 200, double haut = 600, size_t pas = 2048) : bas_(bas), haut_(haut), pas_(pas)
    {
    }

    const std::vector<double> &Entendues(const std::vector<double> &s)
    {
        if (s.size() < lus_) {
            suivant_ = 0;
            v_.clear();
        }
        lus_ = s.size();
        const size_t n = 8192;
        for (; suivant_ + n <= s.size(); suivant_ += pas_) {
            const double h = HauteurFenetre(s, suivant_, n, bas_, haut_);
            if (h > 0 && (v_.empty() || std::fabs(h - v_.back()) > v_.back() * 0.02))
                v_.push_back(h);
        }
        return v_;
    }

  private:
    double bas_, haut_;
    size_t pas_;
    size_t suivant_ = 0, lus_ = 0;
    std::vector<double> v_;
};

// The pitches heard, in order: each window's pitch, runs of one pitch
// counted once; looked for between `bas` and `haut` Hz, in windows `pas`
// samples apart (a long recording is read faster with a longer step).
inline std::vector<double> HauteursEntendues(const std::vector<double> &s, double bas = 200, double haut = 600,
                                             size_t pas = 2048)
{
    EcouteHauteurs e(bas, haut, pas);
    return e.Entendues(s);
}

// Whether `attendues` occur in `entendues` in order, each within 1 %.
inline bool EntenduesDansLOrdre(const std::vector<double> &entendues, const std::vector<double> &attendues)
{
    size_t k = 0;
    for (double h : entendues)
        if (k < attendues.size() && std::fabs(h - attendues[k]) <= attendues[k] * 0.01)
            k++;
    return k == attendues.size();
}

// The sample bytes of a RIFF WAVE file: its "data" chunk, whatever chunks
// come before it; empty without one.
inline std::string DonneesWav(const std::string &wav)
{
    size_t at = 12;
    while (wav.compare(0, 4, "RIFF") == 0 && at + 8 <= wav.size()) {
        const uint32_t taille = (uint32_t)(uint8_t)wav[at + 4] | (uint32_t)(uint8_t)wav[at + 5] << 8 |
                                (uint32_t)(uint8_t)wav[at + 6] << 16 | (uint32_t)(uint8_t)wav[at + 7] << 24;
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, taille);
        at += 8 + (size_t)taille + (taille & 1);
    }
    return "";
}

inline std::string ListeHauteurs(const std::vector<double> &v)
{
    std::string t;
    for (double h : v)
        t += std::to_string((int)lround(h)) + " ";
    return t;
}

// The level of n samples of the signal from `debut` on, in dBFS (-200 in
// silence).
inline double Dbfs(const std::vector<double> &s, size_t debut, size_t n)
{
    double carre = 0;
    for (size_t i = debut; i < debut + n && i < s.size(); i++)
        carre += s[i] * s[i];
    const double rms = std::sqrt(carre / (double)n);
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

}  // namespace programme
