// A small SoundFont 2 file written from bytes, and mkbase run on it, for
// the tests of the sound base and of the sounds it gives.
#pragma once

#include "ChildProcess.h"
#include "TestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// One sample (a square wave of 10 samples' period at 22050 Hz, looped), a
// flute (program 73) over the whole keyboard and a drum kit (bank 128) on
// keys 35 and 36. Fields that tests damage are parameters.
struct PetitSoundFont {
    uint16_t echantillon = 0; // sampleID of both instrument zones
    uint16_t instrument = 1;  // instrument of the kit's preset zone
    uint16_t genKit = 2;      // first generator of the kit's instrument zone
    uint32_t finEchantillon = 100;
    // Two velocity layers for the flute: velocities 0-63 play the sample
    // rooted at 60, 64-127 a second header on the same data rooted at 72.
    bool velocites = false;

    std::vector<unsigned char> Octets() const
    {
        std::vector<unsigned char> o;
        auto u8 = [&](unsigned v) { o.push_back((unsigned char)v); };
        auto u16 = [&](unsigned v) {
            u8(v & 0xFF);
            u8(v >> 8 & 0xFF);
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        auto nom = [&](const char *n) {
            for (int i = 0; i < 20; i++)
                u8(i < (int)strlen(n) ? n[i] : 0);
        };
        auto debut = [&](const char *id) {
            o.insert(o.end(), id, id + 4);
            u32(0);
            return o.size();
        };
        auto fin = [&](size_t d) {
            uint32_t n = (uint32_t)(o.size() - d);
            for (int i = 0; i < 4; i++)
                o[d - 4 + i] = (unsigned char)(n >> 8 * i);
        };
        size_t riff = debut("RIFF");
        o.insert(o.end(), {'s', 'f', 'b', 'k'});
        size_t sdta = debut("LIST");
        o.insert(o.end(), {'s', 'd', 't', 'a'});
        size_t smpl = debut("smpl");
        for (int i = 0; i < 146; i++)
            u16((unsigned)(int16_t)(i < 100 ? 8000 * ((i / 5) % 2 ? 1 : -1) : 0));
        fin(smpl);
        fin(sdta);
        size_t pdta = debut("LIST");
        o.insert(o.end(), {'p', 'd', 't', 'a'});
        size_t c = debut("phdr");
        nom("Flute");
        u16(73);
        u16(0);
        u16(0);
        u32(0);
        u32(0);
        u32(0);
        nom("Kit");
        u16(0);
        u16(128);
        u16(1);
        u32(0);
        u32(0);
        u32(0);
        nom("EOP");
        u16(0);
        u16(0);
        u16(2);
        u32(0);
        u32(0);
        u32(0);
        fin(c);
        c = debut("pbag");
        u16(0);
        u16(0);
        u16(1);
        u16(0);
        u16(2);
        u16(0);
        fin(c);
        c = debut("pmod");
        for (int i = 0; i < 10; i++)
            u8(0);
        fin(c);
        c = debut("pgen");
        u16(41);
        u16(0);
        u16(41);
        u16(instrument);
        u16(0);
        u16(0);
        fin(c);
        const unsigned zonesFlute = velocites ? 2 : 1, gensFlute = velocites ? 6 : 2;
        c = debut("inst");
        nom("Flute");
        u16(0);
        nom("Kit");
        u16(zonesFlute);
        nom("EOI");
        u16(zonesFlute + 1);
        fin(c);
        c = debut("ibag");
        u16(0);
        u16(0);
        if (velocites) {
            u16(3);
            u16(0);
        }
        u16(velocites ? gensFlute : genKit);
        u16(0);
        u16(gensFlute + 2);
        u16(0);
        fin(c);
        c = debut("imod");
        for (int i = 0; i < 10; i++)
            u8(0);
        fin(c);
        c = debut("igen");
        if (velocites) {
            u16(44);
            u16(0 | 63 << 8);
            u16(54);
            u16(1);
            u16(53);
            u16(0); // soft flute
            u16(44);
            u16(64 | 127 << 8);
            u16(54);
            u16(1);
            u16(53);
            u16(1); // loud flute
        } else {
            u16(54);
            u16(1);
            u16(53);
            u16(echantillon); // looped flute
        }
        u16(43);
        u16(35 | 36 << 8);
        u16(53);
        u16(echantillon); // keys 35-36
        u16(0);
        u16(0);
        fin(c);
        c = debut("shdr");
        nom("Square");
        u32(0);
        u32(finEchantillon);
        u32(10);
        u32(90);
        u32(22050);
        u8(60);
        u8(0);
        u16(0);
        u16(1);
        if (velocites) {
            nom("Loud");
            u32(0);
            u32(finEchantillon);
            u32(10);
            u32(90);
            u32(22050);
            u8(72);
            u8(0);
            u16(0);
            u16(1);
        }
        nom("EOS");
        u32(0);
        u32(0);
        u32(0);
        u32(0);
        u32(0);
        u8(0);
        u8(0);
        u16(0);
        u16(0);
        fin(c);
        fin(pdta);
        fin(riff);
        return o;
    }
};

// Runs mkbase on a soundfont written from bytes (none: the one written
// last, untouched) into a folder of the test's directory; its exit status.
inline int LanceMkbase(const std::vector<unsigned char> &octets, const std::string &sortie = "out/REDedor")
{
    const std::string sf = TestPath("test.sf2");
    if (!octets.empty())
        WriteFileBytes(sf, octets.data(), octets.size());
    ChildProcess p;
    if (!p.Start(std::string(getenv("BREVANO_BINARY_DIR")) + "/tools/mkbase", {"mkbase", sf, TestPath(sortie)},
                 {"ASAN_OPTIONS=detect_leaks=0"}))
        return -2;
    return p.Wait(60000);
}
