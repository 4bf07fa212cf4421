// python3 with mido, which the MIDI tests read files back with.
#pragma once

#include "ChildProcess.h"

#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mido_test {

// The first python3 that has mido, Debian's own first (the one on PATH may
// not carry the Debian package's modules, and may be a version manager's
// wrapper that costs more to start than the script it runs); empty when
// none has. Asked once a process: a test reads many files back.
inline std::string PythonMido()
{
    static const std::string trouve = [] {
        for (const char *python : {"/usr/bin/python3", "python3"}) {
            int statut = -1;
            RunProgram({python, "-c", "import mido"}, &statut);
            if (statut == 0)
                return std::string(python);
        }
        return std::string();
    }();
    return trouve;
}

// Runs a script with mido and the arguments given: its output, false when
// it failed or there is no mido.
inline bool Python(const std::string &script, const std::vector<std::string> &args, std::string *sortie)
{
    const std::string python = PythonMido();
    if (python.empty())
        return false;
    std::vector<std::string> v = {python, "-c", script};
    v.insert(v.end(), args.begin(), args.end());
    int statut = -1;
    *sortie = RunProgram(v, &statut, 30000);
    return statut == 0;
}

// A note on of a MIDI file: its channel, pitch and onset in quarters.
struct NoteJouee {
    int canal, hauteur;
    double temps;
};

// Prints every note on of a file, track by track: its channel, pitch and
// onset in quarters, a line each.
constexpr const char *kLitNotesJouees = "import sys, mido\n"
                                        "f = mido.MidiFile(sys.argv[1])\n"
                                        "for t in f.tracks:\n"
                                        "    n = 0\n"
                                        "    for m in t:\n"
                                        "        n += m.time\n"
                                        "        if m.type == 'note_on' and m.velocity > 0:\n"
                                        "            print(m.channel, m.note, n / f.ticks_per_beat)\n";

// The notes kLitNotesJouees printed, in its order.
inline std::vector<NoteJouee> AnalyseNotesJouees(const std::string &texte)
{
    std::vector<NoteJouee> r;
    std::istringstream in(texte);
    NoteJouee n;
    while (in >> n.canal >> n.hauteur >> n.temps)
        r.push_back(n);
    return r;
}

// The notes by onset, then pitch (the tracks' order left out).
inline std::vector<NoteJouee> TrieNotesJouees(std::vector<NoteJouee> v)
{
    std::sort(v.begin(), v.end(), [](const NoteJouee &a, const NoteJouee &b) {
        return a.temps != b.temps ? a.temps < b.temps : a.hauteur < b.hauteur;
    });
    return v;
}

// Every note on of the file, track by track; empty when mido cannot read it.
inline std::vector<NoteJouee> NotesJouees(const std::string &chemin)
{
    std::string texte;
    if (!Python(kLitNotesJouees, {chemin}, &texte))
        return {};
    return AnalyseNotesJouees(texte);
}

// A note on as the demos tests compare them: onset in 48ths of a
// quarter, pitch.
typedef std::pair<long, int> NoteEn48;

// The note ons of a MIDI file track by track, each track sorted, the
// tracks without notes left out; and the file's first tempo in quarters a
// minute (0 without).
struct PistesJouees {
    std::vector<std::vector<NoteEn48>> pistes;
    double tempo = 0;
};

// Prints a "T" line a track, an "N onset pitch" line (onset in 48ths of a
// quarter) a note on, and last "S tempo".
constexpr const char *kLitPistesJouees =
    "import sys, mido\n"
    "f = mido.MidiFile(sys.argv[1])\n"
    "tempo = 0\n"
    "for t in f.tracks:\n"
    "    n = 0; print('T')\n"
    "    for m in t:\n"
    "        n += m.time\n"
    "        if m.type == 'note_on' and m.velocity > 0: print('N', round(n * 48 / f.ticks_per_beat), m.note)\n"
    "        if m.type == 'set_tempo' and not tempo: tempo = mido.tempo2bpm(m.tempo)\n"
    "print('S', tempo)\n";

// Adds the file's tracks that play to s->pistes and sets its tempo; false
// when mido cannot read it.
inline bool LitPistesJouees(const std::string &chemin, PistesJouees *s)
{
    std::string sortie;
    if (!Python(kLitPistesJouees, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    std::string genre;
    std::vector<std::vector<NoteEn48>> pistes;
    while (in >> genre) {
        if (genre == "T") {
            pistes.emplace_back();
        } else if (genre == "N" && !pistes.empty()) {
            NoteEn48 n;
            in >> n.first >> n.second;
            pistes.back().push_back(n);
        } else if (genre == "S") {
            in >> s->tempo;
        }
    }
    for (auto &p : pistes)
        if (!p.empty()) {
            std::sort(p.begin(), p.end());
            s->pistes.push_back(p);
        }
    return true;
}

// A note from its note on to the note off (or note on of no velocity) of
// its channel and pitch that ends it: its track, pitch, and both ticks;
// `fin` is -1 for a note the file never ends.
struct NoteTenue {
    int piste;
    int hauteur;
    long debut, fin;
};

// What kLitNotesTenues reads of a file: its ticks a quarter, its notes in
// the order they end, track by track (the notes never ended last in their
// track), and its lyric events (tick, the text's Latin-1 bytes in hex,
// "-" for an empty text).
struct NotesTenues {
    int division = 0;
    std::vector<NoteTenue> notes;
    std::vector<std::pair<long, std::string>> paroles;
};

// Pairs each note on with the next note off of its channel and pitch.
constexpr const char *kLitNotesTenues =
    "import sys, mido\n"
    "f = mido.MidiFile(sys.argv[1])\n"
    "print('D', f.ticks_per_beat)\n"
    "for i, t in enumerate(f.tracks):\n"
    "    n = 0; ouvertes = {}\n"
    "    for m in t:\n"
    "        n += m.time\n"
    "        if m.type == 'note_on' and m.velocity > 0:\n"
    "            ouvertes.setdefault((m.channel, m.note), []).append(n)\n"
    "        elif m.type in ('note_on', 'note_off'):\n"
    "            l = ouvertes.get((m.channel, m.note))\n"
    "            if l: print('N', i, m.note, l.pop(0), n)\n"
    "        elif m.type == 'lyrics': print('L', n, m.text.encode('latin1').hex() or '-')\n"
    "    for (c, h), l in ouvertes.items():\n"
    "        for d in l: print('N', i, h, d, -1)\n";

// Adds the file's notes and lyric events to *f; false when mido cannot
// read it or it gives no ticks a quarter.
inline bool LitNotesTenues(const std::string &chemin, NotesTenues *f)
{
    std::string sortie;
    if (!Python(kLitNotesTenues, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    std::string genre;
    while (in >> genre) {
        if (genre == "D") {
            in >> f->division;
        } else if (genre == "N") {
            NoteTenue n;
            in >> n.piste >> n.hauteur >> n.debut >> n.fin;
            f->notes.push_back(n);
        } else if (genre == "L") {
            long tick;
            std::string hex;
            in >> tick >> hex;
            f->paroles.push_back({tick, hex});
        }
    }
    return f->division > 0;
}

// The bytes a lyric's hex text stands for ("-" gives the empty text).
inline std::string TexteDeHex(const std::string &hex)
{
    std::string s;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        s += (char)strtol(hex.substr(i, 2).c_str(), nullptr, 16);
    return s;
}

inline std::string DecritNotes(const std::vector<NoteJouee> &v)
{
    std::ostringstream o;
    for (const NoteJouee &n : v)
        o << "[" << n.canal << " " << n.hauteur << " " << n.temps << "] ";
    return o.str();
}

} // namespace mido_test
