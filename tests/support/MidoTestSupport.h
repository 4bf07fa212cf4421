// python3 with mido, which the MIDI tests read files back with.
#pragma once

#include "ChildProcess.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace mido_test {

// The first python3 that has mido (the one on PATH may not carry the
// Debian package's modules); empty when none has.
inline std::string PythonMido()
{
    for (const char *python : {"python3", "/usr/bin/python3"}) {
        int statut = -1;
        RunProgram({python, "-c", "import mido"}, &statut);
        if (statut == 0)
            return python;
    }
    return std::string();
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

inline std::string DecritNotes(const std::vector<NoteJouee> &v)
{
    std::ostringstream o;
    for (const NoteJouee &n : v)
        o << "[" << n.canal << " " << n.hauteur << " " << n.temps << "] ";
    return o.str();
}

} // namespace mido_test
