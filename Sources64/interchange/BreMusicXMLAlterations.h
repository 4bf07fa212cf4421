// MusicXML accidental names to the program's accidental codes: 0 natural,
// 1 sharp, 2 none (also any unknown name), 3 flat, 4 double sharp, 5 double
// flat, 50 and above microtonal signs. Names compare exactly, case included.
#pragma once

#include <stdint.h>

enum {
    kAlterationBecarre = 0,
    kAlterationDiese = 1,
    kAlterationAucune = 2,
    kAlterationBemol = 3,
    kAlterationDoubleDiese = 4,
    kAlterationDoubleBemol = 5
};

int16_t GetCodeAlterationMusicXML(const char *texte);
int16_t GetCodeAlterationMicrotonaleMusicXML(const char *texte);
