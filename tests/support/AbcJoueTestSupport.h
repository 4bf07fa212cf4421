// What the ABC import and export tests share: files in the test's TMPDIR,
// programs run with their output read, a staff's notes in play order, and
// the notes abc2midi plays of a tune, read back with python3-mido.
#pragma once

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreOrdreJeu.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace abc_joue_test {

inline std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

inline std::string Ecrit(const std::string &nom, const std::string &texte)
{
    const std::string chemin = Dossier() + "/" + nom;
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
}

// Runs a program; its exit status, its standard output in *sortie.
inline int Lance(const std::vector<std::string> &args, std::string *sortie)
{
    int tube[2];
    if (pipe(tube) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], 1);
        dup2(tube[1], 2);
        close(tube[0]);
        close(tube[1]);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(tube[1]);
    char tampon[4096];
    ssize_t n;
    while ((n = read(tube[0], tampon, sizeof tampon)) > 0)
        if (sortie)
            sortie->append(tampon, (size_t)n);
    close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// A played note: pitch, onset and length in ticks at 40320 a quarter.
struct Note {
    int hauteur;
    int64_t debut, duree;
    bool operator==(const Note &o) const { return hauteur == o.hauteur && debut == o.debut && duree == o.duree; }
};

inline std::string Decrit(const std::vector<Note> &v)
{
    std::ostringstream o;
    for (const Note &n : v)
        o << n.hauteur << "@" << n.debut << "/" << n.duree << " ";
    return o.str();
}

inline void Trie(std::vector<Note> &v)
{
    std::sort(v.begin(), v.end(), [](const Note &a, const Note &b) {
        return a.debut != b.debut ? a.debut < b.debut : a.hauteur < b.hauteur;
    });
}

// The notes of a staff in play order (repeats and endings followed), a
// tied note merged into the one it continues.
inline std::vector<Note> NotesJouees(PartitionHdl partition, int16_t s = 0)
{
    std::vector<Note> v;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    RecalculeSequenceMesures(partition, true);
    PorteeHdl portee = (*partition)->portees[s];
    int64_t joue = 0;
    std::vector<std::pair<int, size_t>> tenues; // pitch, note continued
    for (int32_t position = 0;; position++) {
        const int32_t b = GetMesureSequence(partition, position);
        if (b < 0 || b >= (*partition)->nbMesures)
            break;
        const uint32_t debut = GetDebutMesure(partition, b), fin = GetDebutMesure(partition, b + 1);
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
            const uint32_t t = GetTempsElement(portee, i);
            if (t < debut || t >= fin || e.hauteur < 0)
                continue;
            const int64_t on = joue + (t - debut);
            bool suite = false;
            for (auto it = tenues.begin(); it != tenues.end(); ++it)
                if (it->first == e.hauteur && v[it->second].debut + v[it->second].duree == on) {
                    v[it->second].duree += e.duree;
                    const size_t k = it->second;
                    tenues.erase(it);
                    if (IsLiaisonTenue(portee, i))
                        tenues.push_back({e.hauteur, k});
                    suite = true;
                    break;
                }
            if (suite)
                continue;
            v.push_back({e.hauteur, on, e.duree});
            if (IsLiaisonTenue(portee, i))
                tenues.push_back({e.hauteur, v.size() - 1});
        }
        joue += GetDureeMesure(partition, (int16_t)b);
    }
    Trie(v);
    return v;
}

// A note of a MIDI file as python3-mido reads it, track by track: pitch,
// onset and length in the file's ticks, and the file's ticks a quarter.
struct NoteTenueMido {
    int hauteur;
    int64_t debut, duree, tpb;
};

// The notes of a MIDI file, from each note on to the note off (or note on
// of no velocity) that ends it; false, with what python3 said in *texte,
// when it could not read the file.
inline bool NotesTenuesMido(const std::string &mid, std::vector<NoteTenueMido> *notes, std::string *texte)
{
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "for tr in f.tracks:\n"
                         "    t = 0; on = {}\n"
                         "    for m in tr:\n"
                         "        t += m.time\n"
                         "        if m.type == 'note_on' and m.velocity > 0: on[m.note] = t\n"
                         "        elif m.type in ('note_off', 'note_on') and m.note in on:\n"
                         "            print(m.note, on[m.note], t - on.pop(m.note), f.ticks_per_beat)\n";
    texte->clear();
    if (Lance({"/usr/bin/python3", "-c", script, mid}, texte) != 0)
        return false;
    std::istringstream in(*texte);
    NoteTenueMido n;
    while (in >> n.hauteur >> n.debut >> n.duree >> n.tpb)
        notes->push_back(n);
    return true;
}

// What abc2midi plays of tune X of a file, read by python3-mido at the
// file's own resolution and given at 40320 a quarter; false when either
// program is missing (*absent) or fails.
inline bool NotesAbc2midi(const std::string &abc, int x, std::vector<Note> *notes, bool *absent)
{
    *absent = Lance({"sh", "-c", "command -v abc2midi"}, nullptr) != 0 ||
              Lance({"/usr/bin/python3", "-c", "import mido"}, nullptr) != 0;
    if (*absent)
        return false;
    const std::string mid = Dossier() + "/abc2midi-" + std::to_string(x) + ".mid";
    unlink(mid.c_str());
    std::string journal;
    Lance({"abc2midi", abc, std::to_string(x), "-o", mid}, &journal);
    std::vector<NoteTenueMido> lues;
    std::string texte;
    if (!NotesTenuesMido(mid, &lues, &texte)) {
        ADD_FAILURE() << journal << texte;
        return false;
    }
    for (const NoteTenueMido &n : lues) {
        // abc2midi sounds each note from one tick after its onset to one
        // tick before its end: both are put back on the written times.
        const int64_t pas = 40320 / n.tpb;
        const int64_t debut = (n.debut + 2) / 4 * 4, fin = (n.debut + n.duree + 2) / 4 * 4;
        notes->push_back({n.hauteur, debut * pas, (fin - debut) * pas});
    }
    Trie(*notes);
    return true;
}

} // namespace abc_joue_test
