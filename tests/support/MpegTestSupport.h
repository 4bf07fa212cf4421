// Audio fixtures for the MPEG and Ogg decoder tests: sine waves written as
// WAV files, encoded by outside encoders (lame, twolame, oggenc) and decoded
// by outside decoders (mpg123, oggdec), and the comparison of two PCM
// sequences.
#pragma once

#include "SoundCapture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string CheminTemporaire(const std::string &nom)
{
    const char *t = getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/" + nom;
}

inline std::vector<uint8_t> LitOctetsFichier(const std::string &chemin)
{
    std::vector<uint8_t> o;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return o;
    uint8_t tampon[65536];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        o.insert(o.end(), tampon, tampon + n);
    fclose(f);
    return o;
}

inline bool EcritOctetsFichier(const std::string &chemin, const std::vector<uint8_t> &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(o.data(), 1, o.size(), f) == o.size();
    return fclose(f) == 0 && ok;
}

inline std::vector<int16_t> LitPcmFichier(const std::string &chemin)
{
    std::vector<uint8_t> o = LitOctetsFichier(chemin);
    std::vector<int16_t> s(o.size() / 2);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(o[2 * i] | (o[2 * i + 1] << 8));
    return s;
}

// Interleaved samples of one or two tones (`f2` 0: one) at `niveau` dBFS
// each, the right channel the same as the left.
inline std::vector<int16_t> Tons(int hz, int canaux, double secondes, double f1, double f2, double niveau)
{
    const size_t n = (size_t)(hz * secondes);
    const double a = 32767.0 * std::pow(10.0, niveau / 20.0);
    std::vector<int16_t> s(n * (size_t)canaux);
    for (size_t i = 0; i < n; i++) {
        double v = a * std::sin(2 * M_PI * f1 * (double)i / hz);
        if (f2 > 0)
            v += a * std::sin(2 * M_PI * f2 * (double)i / hz);
        long k = std::lround(v);
        if (k > 32767)
            k = 32767;
        if (k < -32768)
            k = -32768;
        for (int c = 0; c < canaux; c++)
            s[i * (size_t)canaux + (size_t)c] = (int16_t)k;
    }
    return s;
}

inline bool EcritWav(const std::string &chemin, const std::vector<int16_t> &s, int canaux, int hz)
{
    std::vector<uint8_t> o;
    auto u32 = [&o](uint32_t v) {
        for (int k = 0; k < 4; k++)
            o.push_back((uint8_t)(v >> (8 * k)));
    };
    auto u16 = [&o](uint32_t v) {
        o.push_back((uint8_t)v);
        o.push_back((uint8_t)(v >> 8));
    };
    const uint32_t octets = (uint32_t)s.size() * 2;
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    u32(36 + octets);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16((uint32_t)canaux);
    u32((uint32_t)hz);
    u32((uint32_t)(hz * canaux * 2));
    u16((uint32_t)canaux * 2);
    u16(16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    u32(octets);
    for (int16_t v : s)
        u16((uint16_t)v);
    return EcritOctetsFichier(chemin, o);
}

// Signal-to-noise ratio in dB of `b` against the reference `a`, over the
// common length.
inline double RapportSignalBruit(const std::vector<int16_t> &a, const std::vector<int16_t> &b)
{
    double signal = 0, bruit = 0;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; i++) {
        signal += (double)a[i] * a[i];
        double d = (double)a[i] - b[i];
        bruit += d * d;
    }
    if (bruit == 0)
        return 200.0;
    return 10.0 * std::log10(signal / bruit);
}
