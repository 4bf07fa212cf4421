// A fugue-like score for the growth benchmarks: four voices (soprano, alto,
// tenor, bass) of 30 bars of 4/4 in which the voices enter one after the
// other with a subject of eighths and quarters, a repeated section with
// first and second endings, a double bar, a segno and a final bar line at the end of every copy.
// The piece is written as MusicXML and repeated a number of times, each
// copy starting on a new page, so that a benchmark can lay out or import
// the same music at 4, 16 and 64 times its length.
#pragma once

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreMusicXML.h"
#include "Memory.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

namespace fugue_bench {

enum { kMesuresFugue = 30, kVoix = 4 };

// The notes of the piece as MIDI reads them: key numbers (-1 a rest) and
// durations in eighths, gathered while the MusicXML is written.
struct NotesMidi {
    std::vector<std::pair<int, int>> voix[kVoix];
};
inline NotesMidi *&NotesEnCours()
{
    static NotesMidi *n = nullptr;
    return n;
}
inline int sVoixEnCours = 0;

inline void Note(std::string &out, int voix, int degre, int duree, const char *type)
{
    static const char kPas[] = "CDEFGAB";
    static const int kDemiTons[] = {0, 2, 4, 5, 7, 9, 11};
    static const int kBase[kVoix] = {4 * 7 + 2, 4 * 7 - 2, 3 * 7 + 1, 2 * 7 + 3}; // E5, A4, D4, F3 on the scale
    const int d = kBase[voix] + degre;
    char b[256];
    // The leading note of the dominant gets its sharp now and then.
    const bool diese = d % 7 == 3 && (degre & 4);
    const char *alt = diese ? "<alter>1</alter>" : "";
    if (NotesEnCours())
        NotesEnCours()->voix[voix].push_back({12 * (d / 7 + 1) + kDemiTons[d % 7] + (diese ? 1 : 0) -
                                                  (d % 7 == 6 ? 1 : 0), // the key's B flat
                                              duree});
    snprintf(b, sizeof b,
             "<note><pitch><step>%c</step>%s<octave>%d</octave></pitch><duration>%d</duration>"
             "<voice>1</voice><type>%s</type></note>\n",
             kPas[d % 7], alt, d / 7, duree, type);
    out += b;
}

inline void Silence(std::string &out, int duree, const char *type)
{
    if (NotesEnCours())
        NotesEnCours()->voix[sVoixEnCours].push_back({-1, duree});
    char b[160];
    snprintf(b, sizeof b, "<note><rest/><duration>%d</duration><voice>1</voice><type>%s</type></note>\n", duree,
             type);
    out += b;
}

// One bar of a voice: the subject, its answer or the counter-subject, by
// where the bar stands after the voice's entry; rests before it.
inline void MesureVoix(std::string &out, int voix, int mesure)
{
    const int entree = voix * 3;
    sVoixEnCours = voix;
    if (mesure < entree) {
        Silence(out, 8, "whole");
        return;
    }
    const int k = (mesure - entree) % 6;
    const int h = (mesure * 5 + voix * 3) % 7;
    switch (k) {
    case 0:
    case 3:
        for (int i = 0; i < 8; i++)
            Note(out, voix, h + (i < 4 ? i : 7 - i), 1, "eighth");
        break;
    case 1:
    case 4:
        Note(out, voix, h, 2, "quarter");
        Note(out, voix, h + 2, 2, "quarter");
        for (int i = 0; i < 4; i++)
            Note(out, voix, h + 4 - i, 1, "eighth");
        break;
    case 2:
        Note(out, voix, h, 4, "half");
        Note(out, voix, h - 1, 2, "quarter");
        Note(out, voix, h + 1, 2, "quarter");
        break;
    default:
        Note(out, voix, h, 6, "half");
        Silence(out, 2, "quarter");
        break;
    }
}

// The bar lines and marks of bar m (0-based) of a copy, left then right.
inline void Barres(std::string &out, int m, bool gauche)
{
    if (gauche) {
        if (m == 4)
            out += "<barline location=\"left\"><bar-style>heavy-light</bar-style>"
                   "<repeat direction=\"forward\"/></barline>\n";
        if (m == 13)
            out += "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>\n";
        if (m == 12)
            out += "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>\n";
        if (m == 16)
            out += "<barline location=\"left\"><segno/></barline>\n";
        return;
    }
    if (m == 12)
        out += "<barline location=\"right\"><bar-style>light-heavy</bar-style>"
               "<ending number=\"1\" type=\"stop\"/><repeat direction=\"backward\"/></barline>\n";
    if (m == 13)
        out += "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/></barline>\n";
    if (m == 21)
        out += "<barline location=\"right\"><bar-style>light-light</bar-style></barline>\n";
    if (m == kMesuresFugue - 1)
        out += std::string("<barline location=\"right\"><bar-style>") + "light-heavy" +
               "</bar-style></barline>\n";
}

// The dynamics of bar m (0-based) of a copy, with nuances: a level every
// third bar (p, mf, f in turn) and a crescendo over every sixth bar, as
// the engravers' programs write them.
inline void Nuances(std::string &out, int m)
{
    static const char *kNiveaux[3] = {"p", "mf", "f"};
    if (m % 3 == 0)
        out += std::string("<direction placement=\"below\"><direction-type><dynamics><") + kNiveaux[(m / 3) % 3] +
               "/></dynamics></direction-type></direction>\n";
    if (m % 6 == 1)
        out += "<direction placement=\"below\"><direction-type><wedge type=\"crescendo\"/></direction-type>"
               "</direction>\n";
}

inline void FinNuances(std::string &out, int m)
{
    if (m % 6 == 1)
        out += "<direction placement=\"below\"><direction-type><wedge type=\"stop\"/></direction-type>"
               "</direction>\n";
}

// The MusicXML text of the fugue repeated n times; with nuances, its
// dynamics marks and hairpins (Nuances).
inline std::string MusicXMLFugue(int copies, bool nuances = false)
{
    static const char *kNoms[kVoix] = {"Soprano", "Alto", "Tenor", "Bass"};
    static const char *kCles[kVoix] = {"<sign>G</sign><line>2</line>", "<sign>G</sign><line>2</line>",
                                       "<sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change>",
                                       "<sign>F</sign><line>4</line>"};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    for (int v = 0; v < kVoix; v++)
        out += "<score-part id=\"P" + std::to_string(v + 1) + "\"><part-name>" + kNoms[v] + "</part-name></score-part>\n";
    out += "</part-list>\n";
    for (int v = 0; v < kVoix; v++) {
        out += "<part id=\"P" + std::to_string(v + 1) + "\">\n";
        for (int c = 0; c < copies; c++) {
            for (int m = 0; m < kMesuresFugue; m++) {
                out += "<measure number=\"" + std::to_string(c * kMesuresFugue + m + 1) + "\">\n";
                if (m == 0 && c > 0)
                    out += "<print new-page=\"yes\"/>\n";
                if (m == 0 && c == 0)
                    out += std::string("<attributes><divisions>2</divisions><key><fifths>-1</fifths></key>"
                                       "<time><beats>4</beats><beat-type>4</beat-type></time><clef>") +
                           kCles[v] + "</clef></attributes>\n";
                Barres(out, m, true);
                if (nuances)
                    Nuances(out, m);
                MesureVoix(out, v, m);
                if (nuances)
                    FinNuances(out, m);
                Barres(out, m, false);
                out += "</measure>\n";
            }
        }
        out += "</part>\n";
    }
    out += "</score-partwise>\n";
    return out;
}

// A Standard MIDI File (format 1, 480 ticks a quarter, 96 a minute) of the
// fugue repeated n times: a tempo track, then one track per voice on its
// own channel.
inline std::string MidiFugue(int copies)
{
    NotesMidi notes;
    NotesEnCours() = &notes;
    MusicXMLFugue(copies);
    NotesEnCours() = nullptr;
    auto u32 = [](std::string &o, uint32_t v) {
        for (int k = 3; k >= 0; k--)
            o += (char)((v >> (8 * k)) & 0xFF);
    };
    auto vlq = [](std::string &o, uint32_t v) {
        char b[5];
        int n = 0;
        b[n++] = (char)(v & 0x7F);
        while (v >>= 7)
            b[n++] = (char)(0x80 | (v & 0x7F));
        while (n)
            o += b[--n];
    };
    auto piste = [&](std::string &fichier, const std::string &corps) {
        fichier += "MTrk";
        u32(fichier, (uint32_t)corps.size() + 4);
        fichier += corps;
        fichier += std::string("\x00\xFF\x2F\x00", 4);
    };
    std::string f = "MThd";
    u32(f, 6);
    f += std::string("\x00\x01", 2);
    f += (char)0;
    f += (char)(kVoix + 1);
    f += std::string("\x01\xE0", 2);
    std::string tempo;
    tempo += std::string("\x00\xFF\x58\x04\x04\x02\x18\x08", 8);
    tempo += std::string("\x00\xFF\x51\x03\x09\x89\x68", 7);
    piste(f, tempo);
    for (int v = 0; v < kVoix; v++) {
        std::string corps;
        uint32_t attente = 0;
        for (const auto &n : notes.voix[v]) {
            const uint32_t ticks = (uint32_t)n.second * 240;
            if (n.first < 0) {
                attente += ticks;
                continue;
            }
            vlq(corps, attente);
            corps += (char)(0x90 | v);
            corps += (char)n.first;
            corps += (char)80;
            vlq(corps, ticks);
            corps += (char)(0x80 | v);
            corps += (char)n.first;
            corps += (char)0;
            attente = 0;
        }
        piste(f, corps);
    }
    return f;
}

// A document holding the fugue repeated n times, or null.
inline SDoc *DocumentFugue(int copies)
{
    const std::string xml = MusicXMLFugue(copies);
    Handle h = NewHandleMem((Size)xml.size(), TELO_FOURCC('f', 'u', 'g', 'u'));
    if (!h)
        return nullptr;
    memcpy(*h, xml.data(), xml.size());
    SDoc *doc = AlloueDocument();
    const Boolean ok = ChargeMusicXML(doc, h);
    DisposeHandleMem(h);
    if (!ok || !doc->partitionCourante) {
        LibereDocumentNatif(doc);
        return nullptr;
    }
    return doc;
}

} // namespace fugue_bench
