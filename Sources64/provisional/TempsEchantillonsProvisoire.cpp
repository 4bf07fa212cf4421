// Stand-ins for the audio-track display and the page-layout conversions the
// sample converters call. The rows of the stand-in track display span the
// bar's width on the x axis of the bar table and are stacked by pass.
#include "TempsEchantillonsProvisoire.h"

#include "BandesMesures.h"
#include "ExtendedTEStyles.h"
#include "Flux.h"
#include "FontEquivalence.h"
#include "Memory.h"
#include "Resources.h"
#include "SRESOLUT.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "VuePartition.h"

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE uint32_t GetFrequencePisteNumerique(PorteeHdl portee) { return portee ? (*portee)->frequencePiste : 0; }

PROVISOIRE uint32_t GetLongueurFluxPiste(PorteeHdl portee)
{
    if (!portee)
        return 0;
    const int16_t flux = (*portee)->fluxPiste;
    return flux != 0 ? GetTailleFlux(flux) : (*portee)->longueurPiste;
}

PROVISOIRE Boolean GetRectMesurePiste(SDoc *doc, PorteeHdl portee, int32_t mesure, int32_t passage, LongRect *rect)
{
    (void)doc;
    if (!portee || !rect || mesure < 0 || mesure > INT16_MAX || passage < 0)
        return false;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return false;
    rect->left = DebutMesureX(partition, (int16_t)mesure);
    rect->right = rect->left + LargeurMesure(partition, (int16_t)mesure);
    rect->top = passage * kHauteurRangeePiste;
    rect->bottom = rect->top + kHauteurRangeePiste;
    return true;
}

PROVISOIRE int16_t AjoutePlageObjetRythme(BandeHdl objet, int16_t modele, int16_t ligne, int16_t premiere,
                                          int16_t derniere, int16_t valeur)
{
    return objet ? AjoutePlageBande(objet, modele, ligne, premiere, derniere, valeur) : -1;
}

PROVISOIRE void VerifiePlagesObjetRythme(BandeHdl objet)
{
    if (objet)
        NettoiePlagesBande(objet);
}

// ---------------------------------------------------------------------------
// Styled texts

namespace {
const OSType kTagStyl = TELO_FOURCC('s', 't', 'y', 'l');
enum {
    kDebutStyle = 0x01,
    kFinEntete = 0x02,
    kFinChamp = 0x03,
    kLongueurChampMax = 253,
    kStyleTaille = 0x04,
    kStylePolice = 0x01,
    kStyleFace = 0x02,
    kStyleCouleur = 0x08,
    kStyleEspacement = 0x40,
    kStyleMarque = 0x80,
    kOptionSansEspacement = 64,
    kTailleDefaut = 12
};

// Reads the field at *p: up to 0x03 (skipped) or the end of the data (not
// skipped), at most 253 characters.
void LitChamp(const char *&p, char *champ)
{
    int n = 0;
    while (*p && *p != kFinChamp && n < kLongueurChampMax)
        champ[n++] = *p++;
    champ[n] = 0;
    if (*p == kFinChamp)
        p++;
}

long LitEntier(const char *&p)
{
    char champ[kLongueurChampMax + 1];
    LitChamp(p, champ);
    return strtol(champ, nullptr, 10);
}

float LitReel(const char *&p)
{
    char champ[kLongueurChampMax + 1];
    LitChamp(p, champ);
    return strtof(champ, nullptr);
}

const char *TexteBrut(const char *texte)
{
    if (!texte || (uint8_t)texte[0] != kDebutStyle)
        return texte;
    const char *p = texte + 1;
    while (*p && *p != kFinEntete)
        p++;
    return *p ? p + 1 : p;
}

Boolean Ajoute(Handle h, const void *octets, size_t n)
{
    const Size avant = GetTailleHandle(h);
    PtrAndHandMem(octets, h, (Size)n);
    return GetTailleHandle(h) == avant + (Size)n;
}

Boolean AjouteChamp(Handle h, const char *format, double v)
{
    char champ[64];
    const int n = snprintf(champ, sizeof champ - 1, format, v);
    champ[n] = kFinChamp;
    return Ajoute(h, champ, (size_t)n + 1);
}

Boolean AjouteEntier(Handle h, long v)
{
    char champ[32];
    const int n = snprintf(champ, sizeof champ - 1, "%ld", v);
    champ[n] = kFinChamp;
    return Ajoute(h, champ, (size_t)n + 1);
}
} // namespace

PROVISOIRE Boolean IsTexteStyle(const char *texte) { return texte && (uint8_t)texte[0] == kDebutStyle; }

PROVISOIRE ExtendedStylHandle CvtTextDataToStyleHandle(char *texte)
{
    if (!IsTexteStyle(texte))
        return nullptr;
    const char *p = texte + 1;
    if (*p)
        p++; // the version letter
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    if (!sh)
        return nullptr;
    const long nbStyles = LitEntier(p);
    const long nbRuns = LitEntier(p);
    const long plain = (long)strlen(TexteBrut(texte));
    Boolean bon = nbStyles > 0 && nbStyles <= INT16_MAX && nbRuns >= 1 && nbRuns <= plain + 1;
    Handle tab = bon ? NewHandleMemClear((Size)(nbStyles * (long)sizeof(ExtendedSTElement)), kTagStyl) : nullptr;
    bon = bon && tab;
    if (bon) {
        (*sh)->styleTab = tab;
        (*sh)->nStyles = (int16_t)nbStyles;
        ExtendedSTElement prec = {};
        for (long i = 0; i < nbStyles; i++) {
            ExtendedSTElement e = prec;
            e.useCount = 0;
            const uint8_t drapeaux = (uint8_t)*p;
            if (drapeaux)
                p++;
            if (drapeaux & kStyleTaille) {
                e.size = LitReel(p);
                e.lineHeight = LitReel(p);
                e.ascent = LitReel(p);
            }
            if (drapeaux & kStylePolice) {
                char nom[kLongueurChampMax + 1];
                LitChamp(p, nom);
                int16_t id = 0;
                GetClosestIDFontFromName(nom, &id, nullptr);
                e.font = id;
            }
            if (drapeaux & kStyleFace)
                e.face = (uint8_t)LitEntier(p);
            if (drapeaux & kStyleCouleur) {
                e.color.red = (uint16_t)LitEntier(p);
                e.color.green = (uint16_t)LitEntier(p);
                e.color.blue = (uint16_t)LitEntier(p);
            }
            if (drapeaux & kStyleEspacement)
                e.lineSpacing = LitReel(p);
            prec = e;
            e.lineHeight = (float)EchelleResolution((int32_t)e.lineHeight);
            e.ascent = (float)EchelleResolution((int32_t)e.ascent);
            if (e.size == 0.0f)
                e.size = kTailleDefaut;
            e.size = (float)EchelleResolution((int32_t)e.size);
            ExtendedStyleEntries(sh)[i] = e;
        }
        RetailleHandle((Handle)sh, (Size)(offsetof(ExtendedStylRec, runs) + (size_t)(nbRuns + 1) * sizeof(ExtendedStyleRun)));
        bon = MemError() == noErr;
    }
    if (bon) {
        (*sh)->nRuns = (int32_t)nbRuns;
        for (long r = 0; r <= nbRuns; r++) {
            const long debut = LitEntier(p);
            long style = LitEntier(p);
            if (r < nbRuns && (style < 0 || style >= nbStyles))
                style = 0;
            (*sh)->runs[r].start = (uint32_t)debut;
            (*sh)->runs[r].styleIndex = (int16_t)(r < nbRuns ? style : -1);
            if (r < nbRuns)
                ExtendedStyleEntries(sh)[style].useCount++;
        }
        bon = *p == kFinEntete;
    }
    if (!bon) {
        printf("CvtTextDataToStyleHandle: wrong style structure, deleting styled text\n");
        ExtendedDisposeStylHandle(sh);
        strcpy(texte, strlen(texte) >= 4 ? "<?>" : "?");
        return nullptr;
    }
    // Neighbouring runs of one style become one.
    ExtendedStylRec *s = *sh;
    if (s->nRuns > 1) {
        int32_t garde = 0;
        for (int32_t r = 1; r <= s->nRuns; r++)
            if (r == s->nRuns || s->runs[r].styleIndex != s->runs[garde].styleIndex)
                s->runs[++garde] = s->runs[r];
        s->nRuns = garde;
        ExtendedSTElement *tabE = ExtendedStyleEntries(sh);
        for (int16_t i = 0; i < s->nStyles; i++)
            tabE[i].useCount = 0;
        for (int32_t r = 0; r < s->nRuns; r++)
            tabE[s->runs[r].styleIndex].useCount++;
    }
    s->runs[s->nRuns].start = (uint32_t)(plain + 1);
    return sh;
}

PROVISOIRE Handle CvtStyleHandleToTextData(ExtendedStylHandle sh, ExtendedTextStyle *style)
{
    Handle h = NewHandleMem(0, kTagStyl);
    if (!h || !sh)
        return h;
    const int32_t nbRuns = (*sh)->nRuns;
    if (style && nbRuns < 2) {
        ExtendedTEStyleToTextStyle(&ExtendedStyleEntries(sh)[(*sh)->runs[0].styleIndex], style);
        return h;
    }
    if (style)
        ExtendedTEStyleToTextStyle(&ExtendedStyleEntries(sh)[(*sh)->runs[0].styleIndex], style);
    const char debut[2] = {(char)kDebutStyle, 'A'};
    Boolean ok = Ajoute(h, debut, 2) && AjouteEntier(h, (*sh)->nStyles) && AjouteEntier(h, nbRuns);
    ExtendedSTElement prec = {};
    for (int16_t i = 0; ok && i < (*sh)->nStyles; i++) {
        const ExtendedSTElement e = ExtendedStyleEntries(sh)[i];
        const Size place = GetTailleHandle(h);
        const char marque = 0;
        ok = Ajoute(h, &marque, 1);
        uint8_t drapeaux = 0;
        if (ok && (e.size != prec.size || e.font != prec.font)) {
            ok = AjouteChamp(h, "%.3f", e.size) && AjouteChamp(h, "%.3f", e.lineHeight) &&
                 AjouteChamp(h, "%.3f", e.ascent);
            drapeaux |= kStyleTaille;
            if (ok && e.font != prec.font) {
                Str255 nom;
                GetFontName(e.font, nom);
                char texte[257];
                memcpy(texte, &nom[1], nom[0]);
                texte[nom[0]] = kFinChamp;
                ok = Ajoute(h, texte, (size_t)nom[0] + 1);
                drapeaux |= kStylePolice;
            }
        }
        if (ok && e.face != prec.face) {
            ok = AjouteEntier(h, e.face);
            drapeaux |= kStyleFace;
        }
        if (ok && (e.color.red != prec.color.red || e.color.green != prec.color.green || e.color.blue != prec.color.blue)) {
            ok = AjouteEntier(h, e.color.red) && AjouteEntier(h, e.color.green) && AjouteEntier(h, e.color.blue);
            drapeaux |= kStyleCouleur;
        }
        if (ok && e.lineSpacing != prec.lineSpacing) {
            ok = AjouteChamp(h, "%.3f", e.lineSpacing);
            drapeaux |= kStyleEspacement;
        }
        if (ok)
            (*h)[place] = (char)(drapeaux | kStyleMarque);
        prec = e;
    }
    for (int32_t r = 0; ok && r <= nbRuns; r++)
        ok = AjouteEntier(h, (long)(*sh)->runs[r].start) && AjouteEntier(h, (*sh)->runs[r].styleIndex);
    const char fin = kFinEntete;
    if (!ok || !Ajoute(h, &fin, 1)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// Works on the bytes, so that font names stay as stored whatever fonts this
// system has: the header is copied style by style, the extra spacing field
// and its flag left out under option 64.
PROVISOIRE Handle FiltreStylesTexte(const char *texte, int32_t options, int32_t reserve)
{
    (void)reserve;
    Handle h = NewHandleMem(0, kTagStyl);
    if (!h || !texte)
        return h;
    const size_t total = strlen(texte);
    Boolean ok = true;
    const char *p = texte;
    if (IsTexteStyle(texte) && (options & kOptionSansEspacement)) {
        p = texte + 1;
        if (*p)
            p++;
        char champ[kLongueurChampMax + 1];
        LitChamp(p, champ);
        const long nbStyles = strtol(champ, nullptr, 10);
        LitChamp(p, champ);
        ok = Ajoute(h, texte, (size_t)(p - texte));
        for (long i = 0; ok && i < nbStyles && *p && *p != kFinEntete; i++) {
            const uint8_t drapeaux = (uint8_t)*p;
            const uint8_t garde = (uint8_t)(drapeaux & ~kStyleEspacement);
            ok = Ajoute(h, &garde, 1);
            p++;
            const int nbChamps = ((drapeaux & kStyleTaille) ? 3 : 0) + ((drapeaux & kStylePolice) ? 1 : 0) +
                                 ((drapeaux & kStyleFace) ? 1 : 0) + ((drapeaux & kStyleCouleur) ? 3 : 0);
            const char *debut = p;
            for (int k = 0; k < nbChamps; k++)
                LitChamp(p, champ);
            ok = ok && Ajoute(h, debut, (size_t)(p - debut));
            if (drapeaux & kStyleEspacement)
                LitChamp(p, champ);
        }
    }
    ok = ok && Ajoute(h, p, total - (size_t)(p - texte));
    if (!ok) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}
