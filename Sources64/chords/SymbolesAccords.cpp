// Chord symbols drawn with the music font's flat and sharp.
#include "SymbolesAccords.h"

#include "DrawText.h"
#include "QuickDraw.h"
#include "SPOLMUSI.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "UTFText.h"

#include <algorithm>
#include <string.h>
#include <vector>

namespace {

const uint8_t kBemol = 'b', kDiese = '#';

// The length of a root at `i` (a letter A to G, or a syllable of the
// fixed-do names), 0 when none stands there.
int32_t Racine(const char *mot, int32_t n, int32_t i)
{
    if (i >= n)
        return 0;
    if (mot[i] >= 'A' && mot[i] <= 'G') {
        // A syllable's letters follow a capital: "Do", "Re", "Fa", "Sol"...
        static const char *const syllabes[] = {"Sol", "Do", "Re", "Mi", "Fa", "La", "Si"};
        for (const char *s : syllabes) {
            const int32_t l = (int32_t)strlen(s);
            if (i + l <= n && strncmp(mot + i, s, (size_t)l) == 0)
                return l;
        }
        return 1;
    }
    static const char *const syllabes[] = {"Sol", "Do", "Re", "Mi", "Fa", "La", "Si", "R\xC3\xA9"};
    for (const char *s : syllabes) {
        const int32_t l = (int32_t)strlen(s);
        if (i + l <= n && strncmp(mot + i, s, (size_t)l) == 0)
            return l;
    }
    return 0;
}

Boolean Chiffre(char c) { return c >= '0' && c <= '9'; }

// The length of a quality word of a chord name at `i` ("m7", "maj9",
// "sus4", "Omit5"...), 0 when none starts there.
int32_t Qualite(const char *mot, int32_t n, int32_t i)
{
    static const char *const mots[] = {"Omit", "omit", "maj", "Maj", "min", "Min", "dim", "Dim", "aug", "Aug",
                                       "sus", "Sus", "add", "Add", "alt", "mi", "ma", "no", "m", "M"};
    for (const char *w : mots) {
        const int32_t l = (int32_t)strlen(w);
        if (i + l <= n && strncmp(mot + i, w, (size_t)l) == 0)
            return l;
    }
    return 0;
}

} // namespace

void SignesMotAccord(const char *mot, int32_t n, uint8_t *signes)
{
    memset(signes, 0, (size_t)(n > 0 ? n : 0));
    std::vector<uint8_t> s((size_t)(n > 0 ? n : 0), 0);
    int32_t i = Racine(mot, n, 0);
    if (i == 0)
        return;
    // The root's accidentals, then its quality, degrees and bass: a word
    // that holds anything else is no chord name and keeps its letters.
    for (; i < n && (mot[i] == 'b' || mot[i] == '#'); i++)
        s[(size_t)i] = mot[i] == 'b' ? kBemol : kDiese;
    while (i < n) {
        const char c = mot[i];
        if ((c == 'b' || c == '#') && i + 1 < n && Chiffre(mot[i + 1])) {
            s[(size_t)i++] = c == 'b' ? kBemol : kDiese;
        } else if (c == '/' && Racine(mot, n, i + 1) > 0) {
            for (i += 1 + Racine(mot, n, i + 1); i < n && (mot[i] == 'b' || mot[i] == '#'); i++)
                s[(size_t)i] = mot[i] == 'b' ? kBemol : kDiese;
        } else if (Chiffre(c) || strchr("+-/()^,.", c) || (uint8_t)c >= 0x80) {
            i++;
        } else if (const int32_t l = Qualite(mot, n, i)) {
            i += l;
        } else {
            return;
        }
    }
    memcpy(signes, s.data(), s.size());
}

void DessineTexteAccords(GrafPtr port, const char *texte, int32_t n)
{
    if (!port || !texte || n <= 0)
        return;
    std::vector<uint8_t> signes((size_t)n, 0);
    for (int32_t debut = 0; debut < n;) {
        int32_t fin = debut;
        while (fin < n && texte[fin] != ' ')
            fin++;
        SignesMotAccord(texte + debut, fin - debut, &signes[(size_t)debut]);
        debut = fin + 1;
    }
    const int16_t police = port->txFont;
    const uint8_t face = port->txFace;
    const float taille = port->txSize;
    for (int32_t i = 0; i < n;) {
        int32_t j = i;
        while (j < n && !signes[(size_t)j])
            j++;
        if (j > i)
            UTFDrawText(port, texte, i, j - i, 0);
        if (j >= n)
            break;
        // The sign at the text's size, standing on the baseline as a
        // letter does: the flat's bowl on it, the sharp across the
        // letters' height.
        const uint8_t code = signes[(size_t)j];
        const float monte = code == kBemol ? taille / 8.0f : taille * 0.35f;
        const int16_t taillePolice = GetTaillePoliceMusique();
        // The music font's sizes are four times a text font's.
        SetTaillePoliceMusique((int16_t)(4.0f * taille + 0.5f));
        // A serif letter's ink reaches its advance (an F's arm, a B's
        // bowl): a little of the air goes before the sign, the word as
        // wide as before.
        const float avant = 0.03f * taille;
        const float x0 = port->fPnLocH + avant, y0 = port->fPnLocV;
        FMoveTo(x0, y0 - monte);
        DessineSymboleMusique(code);
        // The sign's ink reaches past its advance: the rest of the air
        // before the next letter.
        FMoveTo(std::max(port->fPnLocH, x0) + 0.12f * taille - avant, y0);
        SetTaillePoliceMusique(taillePolice);
        TextFont(police);
        TextFace(face);
        TextSize(taille);
        i = j + 1;
    }
}
