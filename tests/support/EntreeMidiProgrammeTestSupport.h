// The whole program with its MIDI input on the stand-in sequencer's
// scripted keyboard (preloaded into the program: it plays what the test
// appends to a file, at the times the lines give) and the record palette
// opened at a fixed place. Driven with xdotool only.
#pragma once

#include "ConfigMateriel.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace programme {

// Where the record palette is opened (window coordinates: the program's
// screen is its window) and the centres of its MIDI option and record
// button, 32 pixels apart after the 10-pixel grip.
const int kEnregistreX = 700, kEnregistreY = 240, kEnregistreL = 138, kEnregistreH = 32;
const int kOptionMidiX = kEnregistreX + 90, kBoutonEnregistreX = kEnregistreX + 122,
          kBoutonsEnregistreY = kEnregistreY + 16;

// Pixels of the bright red the record button shows while it records,
// around the button's centre.
inline int RougeEnregistrement(const ScreenImage &image)
{
    int n = 0;
    for (int y = kBoutonsEnregistreY - 14; y <= kBoutonsEnregistreY + 14 && y < image.height; y++)
        for (int x = kBoutonEnregistreX - 14; x <= kBoutonEnregistreX + 14 && x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 200 && c[1] < 80 && c[2] < 80;
        }
    return n;
}

class ProgrammeEntreeMidi : public PaletteProgramme {
protected:
    // The MIDI input read from the scripted keyboard, the sound going to
    // the PCM device `sortie`; the program's environment preloads the
    // stand-in sequencer and gives it the script file.
    void BrancheClavierScripte(const std::string &sortie)
    {
        entree_ = home_ + "/entree-midi.txt";
        ASSERT_TRUE(EcritFichier(entree_, ""));
        const std::string seq = bin_ + "/tests/alsa/libseqentreescriptee.so";
        struct stat etat;
        ASSERT_EQ(stat(seq.c_str(), &etat), 0) << seq;
        ASSERT_TRUE(SetNomSortiePCM(sortie.c_str()));
        snprintf(NomsPeripheriquesFichier[kPeriphMidiIn], kLongueurNomPeripherique,
                 "Scripted Keyboard:Scripted Keyboard Port");
        ASSERT_TRUE(SauveConfigMateriel());
        environnement_ = {"ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", "LD_PRELOAD=" + seq,
                          "BREVTEST_SEQ_ENTREE=" + entree_};
    }
    // The program on `fichier` with the record palette opened (and any
    // other palettes given).
    void LanceAvecEnregistre(const std::string &fichier, std::vector<PaletteOuverte> autres = {})
    {
        autres.insert(autres.begin(), {"Enregistre", kEnregistreX, kEnregistreY, kEnregistreL, kEnregistreH});
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalettes(fichier, autres));
    }
    // The MIDI input plays a message: hexadecimal bytes, then optionally
    // "+N", its time in the sequencer's 5 ms ticks after the one before.
    void Joue(const std::string &message)
    {
        FILE *f = fopen(entree_.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%s\n", message.c_str());
        ASSERT_EQ(fclose(f), 0);
    }
    // Ctrl+S, and the file written again (the save replaces it), ten
    // seconds at the most.
    void SauveEtAttend(const std::string &chemin)
    {
        const std::string identite = IdentiteFichier(chemin);
        Xdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && IdentiteFichier(chemin) == identite; essai++)
            usleep(100000);
        Repos(0);
    }

    std::string entree_;
};

} // namespace programme
