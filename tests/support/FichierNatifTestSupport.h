// Byte-level helpers for tests of the native score format codecs: run a
// writer into a growing handle and get its bytes, or run a reader over given
// bytes with the read version set and the end-of-data flag cleared.
#pragma once

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMain.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Octets;

// Where two files part: empty when they hold the same bytes.
inline std::string Ecart(const Octets &a, const Octets &b)
{
    if (a == b)
        return std::string();
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        k++;
    return "differ from byte " + std::to_string(k) + " (" + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " bytes)";
}

inline Octets EcritOctets(uint16_t version, const std::function<void()> &ecrivain)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    OpenHandleFileWrite(h);
    const uint16_t precedente = SetVersionEcriture(version);
    ecrivain();
    SetVersionEcriture(precedente);
    const int32_t n = CloseHandleFileWrite();
    Octets o((const uint8_t *)*h, (const uint8_t *)*h + n);
    DisposeHandleMem(h);
    return o;
}

// Runs the reader; returns how many bytes were left unread, or -1 when the
// reader ran past the end of the bytes.
inline int32_t LitOctetsAvec(const Octets &o, uint16_t version, const std::function<void()> &lecteur)
{
    Handle h = NewHandleMem((Size)o.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!o.empty())
        memcpy(*h, o.data(), o.size());
    OpenHandleFileRead(h);
    DebutLectureBornee();
    const uint16_t precedente = SetVersionLecture(version);
    lecteur();
    SetVersionLecture(precedente);
    const int32_t reste = DonneesEpuisees() ? -1 : (int32_t)(SonavelFileSize() - GetPos());
    CloseHandleFileRead();
    DisposeHandleMem(h);
    return reste;
}

// Whole files in the test's temporary folder, and a fixed clock for the
// dates a save writes.
constexpr uint32_t kDateFixe = 3900000000u; // a date in 2027, seconds since 1904
inline uint32_t HorlogeFixe() { return kDateFixe; }

// A save also writes the seconds the document has been edited, counted on
// the usage clock (milliseconds): stopped, a document saved, edited, undone
// and saved again gives the same bytes however long the test took (a second
// and more on a busy machine).
inline uint64_t HorlogeUsageFixe() { return 1000; }

// Both clocks of a save fixed, then given back to the system.
inline void FixeHorlogesSauvegarde()
{
    SetHorlogeDocuments(HorlogeFixe);
    SetHorlogeUsage(HorlogeUsageFixe);
}
inline void LibereHorlogesSauvegarde()
{
    SetHorlogeDocuments(nullptr);
    SetHorlogeUsage(nullptr);
}

// A fixture whose saves write the fixed clocks' dates and editing time, so
// that a document saved twice gives the same bytes.
template <class Base = ::testing::Test> class AvecHorlogeFixe : public Base {
  protected:
    void SetUp() override { FixeHorlogesSauvegarde(); }
    void TearDown() override { LibereHorlogesSauvegarde(); }
};

inline std::string Chemin(const char *nom)
{
    const char *tmp = getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + nom;
}

inline Octets LitFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EcritFichier(const std::string &chemin, const Octets &o)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write((const char *)o.data(), (std::streamsize)o.size());
}

// Files of whole-document tests: a path in the test's own TMPDIR, and the
// bytes of a file read or written whole.
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string CheminTemporaire(const char *nom)
{
    const char *tmp = getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + nom;
}

inline Octets OctetsDuFichier(const std::string &chemin)
{
    Octets o;
    FILE *f = fopen(chemin.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;)
        o.push_back((uint8_t)c);
    if (f)
        fclose(f);
    return o;
}

inline bool EcritOctetsDansFichier(const std::string &chemin, const Octets &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(o.data(), 1, o.size(), f) == o.size();
    return fclose(f) == 0 && ok;
}

// Whole-document cases: every saveable version, plain and LZW-coded, named
// after the version for the test list.
struct CasDocument {
    uint16_t version;
    bool lzw;
};

inline std::vector<CasDocument> CasDocuments()
{
    std::vector<CasDocument> cas;
    for (const VersionSauvable &v : kVersionsSauvables)
        for (bool lzw : {false, true})
            cas.push_back({v.version, lzw});
    return cas;
}

inline std::string NomCasDocument(const ::testing::TestParamInfo<CasDocument> &i)
{
    char nom[32];
    snprintf(nom, sizeof nom, "v%04x_%s", i.param.version, i.param.lzw ? "lzw" : "brut");
    return std::string(nom);
}

// Saves a document in the current version without LZW coding, frees it and
// gives the file's bytes.
inline Octets OctetsSauvesPuisLiberes(SDoc *doc, const char *nom)
{
    const std::string chemin = CheminTemporaire(nom);
    EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    LibereDocumentNatif(doc);
    return OctetsDuFichier(chemin);
}

// Opens shortened copies of a file (lengths growing by about 1/64 at each
// step) and expects every one to be refused.
inline void AttendPrefixesRefuses(const Octets &o)
{
    const std::string essai = CheminTemporaire("tronque.zel");
    for (size_t n = 0; n < o.size(); n += 1 + n / 64) {
        EcritFichier(essai, Octets(o.begin(), o.begin() + (long)n));
        SDoc *lu = OuvreDocumentNatifChemin(essai.c_str());
        EXPECT_EQ(lu, nullptr) << n;
        LibereDocumentNatif(lu);
    }
}

// A native file read by the native reader alone (LitDocumentNatifSeul).
#include "DocumentNatifSeulTestSupport.h"
