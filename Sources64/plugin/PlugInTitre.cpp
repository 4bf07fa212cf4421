// The viewer's title band.
#include "PlugInTitre.h"

#include "BreRessources.h"
#include "ColorManager.h"
#include "Folders.h"
#include "Icons.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "PortText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Builds a one-line status text and paints it as a coloured band. PlugInMajTitre goes through
// PlugInDessineEtat, which has PlugInTexteEtat compose the text and choose its colour, then lends
// that colour to the viewer's colour table while PlugInDessineTitre paints. PlugInClignote paces
// the refresh of the playing viewer by the tick count, and its two static variables are shared by
// all viewers. The band's colours depend on whether the viewer is the one playing.
uint8_t sClignote;
uint32_t sProchainClignotement;
const char kSiteFabricant[] = "https://brevano.org/";
// Indexed by the viewer's language, 0 to 7. Several languages share list 501, which is also the
// fallback for an index out of range.
const int16_t kListesLangues[8] = {500, 501, 501, 502, 503, 501, 501, 504};

// The attribute makes the compiler check the arguments from the fourth on against the format, as
// it does for printf.
void Ajoute(char *texte, size_t taille, const char *format, ...) __attribute__((format(printf, 3, 4)));
// Appends at the terminator, so texte must already hold a terminated string. A full buffer is left
// as it is, and a piece that is too long is cut to fit.
void Ajoute(char *texte, size_t taille, const char *format, ...)
{
    size_t n = strlen(texte);
    if (n + 1 >= taille)
        return;
    va_list args;
    va_start(args, format);
    vsnprintf(texte + n, taille - n, format, args);
    va_end(args);
}

RGBColor VersBlanc70(const RGBColor &c)
{
    // Each channel goes 70% of the way to full: 0 becomes 45874, and 65535 stays put.
    auto f = [](uint16_t x) { return (uint16_t)(x + (uint16_t)((65535 - x) * 0.7)); };
    return RGBColor{f(c.red), f(c.green), f(c.blue)};
}

} // namespace

void PlugInCouleursTitre(EtatPlugIn *etat, RGBColor *texte, RGBColor *fond)
{
    const Boolean joue = PlugInGetJoue() == etat;
    *texte = etat->couleurs[joue ? kCouleurTexteTitreLecture : kCouleurTexteTitre];
    *fond = etat->couleurs[joue ? kCouleurFondTitreLecture : kCouleurFondTitre];
}

const char *PlugInGetChaine(int16_t n)
{
    const int16_t langue = GetEtatPlugIn()->langue;
    const int16_t liste = langue >= 0 && langue < 8 ? kListesLangues[langue] : 501;
    // This local object lives until the return, so it spans the string lookup.
    RessourcesPlugIn ressources;
    return GetIndChaineUTF(liste, n);
}

// The states are tested in order and the first that fits wins: download error, document not in the
// cache, title known, file not found. When none fits, the text stays empty in the band's usual
// colour.
void PlugInTexteEtat(EtatPlugIn *etat, char *texte, size_t taille, RGBColor *couleur)
{
    RGBColor fond;
    PlugInCouleursTitre(etat, couleur, &fond);
    // Emptied first because Ajoute appends, and because some paths below write nothing. taille
    // must be at least 1.
    texte[0] = 0;
    if (etat->erreurTelechargement) {
        *couleur = RGBColor{0xF000, 0, 0};
        if (etat->detailErreur)
            snprintf(texte, taille, "Download error on '%s'.", etat->nomFichier);
        else
            snprintf(texte, taille, "Download error.");
        return;
    }
    if (!etat->enCache) {
        *couleur = RGBColor{0, 0xA000, 0};
        return;
    }
    if (etat->titre[0]) {
        Ajoute(texte, taille, "%s |", etat->titre);
        if (etat->vueParolesActive) {
            Ajoute(texte, taille, " %s:%s (%d/%d) |", PlugInGetChaine(3),
                   etat->nomPorteeParoles[0] ? etat->nomPorteeParoles : "<Anonyme>", etat->porteeParolesCourante + 1,
                   etat->nbPorteesParoles);
        }
        if (etat->nomVue[0])
            Ajoute(texte, taille, " %s |", etat->nomVue);
        if (etat->afficheTemps && etat->document) {
            // Adding 500 rounds to the nearest second: 61500 gives 62, shown as 01:02.
            const int32_t t = (PlugInTempsJoue(etat) + 500) / 1000;
            // The sum is tested before the division as well, since -100 / 1000 truncates to 0 and
            // would pass as a valid time. Minutes wrap at 60, so an hour shows as 00:00.
            if (PlugInTempsJoue(etat) + 500 >= 0 && t >= 0)
                Ajoute(texte, taille, " %02ld:%02ld |", (long)((t / 60) % 60), (long)(t % 60));
        }
        if (etat->afficheDuree) {
            // The duration is truncated to whole seconds, not rounded as the played time is.
            const long s = (long)(etat->dureeJouee / 1000);
            Ajoute(texte, taille, " (%02ld:%02ld) |", (s / 60) % 60, s % 60);
        }
        if (etat->partitionMontree && !etat->vueParolesActive && !etat->vueLineaire)
            Ajoute(texte, taille, " page %d/%d |", etat->page, etat->nbPages);
        if (etat->afficheTaille)
            Ajoute(texte, taille, " [%ldKb] |", (long)(etat->tailleDocument / 1024));
        return;
    }
    if (etat->nomFichier[0]) {
        *couleur = RGBColor{0xF000, 0, 0};
        snprintf(texte, taille, "<%s not found>", etat->nomFichier);
    }
}

void PlugInDessineTitre(EtatPlugIn *etat, const char *source)
{
    char texte[kTailleTexteEtatPlugIn];
    // Works on a copy because the next loop edits it. A null source becomes an empty text, and a
    // longer one is cut to the buffer.
    snprintf(texte, sizeof texte, "%s", source ? source : "");
    // Control characters become spaces. Bytes of multi-byte UTF-8 characters are 128 or more and
    // pass unchanged.
    for (char *p = texte; *p; p++)
        if ((unsigned char)*p >= 1 && (unsigned char)*p <= 31)
            *p = ' ';
    Rect r;
    r.left = etat->gauche;
    r.top = etat->haut;
    r.right = PlugInDroiteFenetre(etat);
    r.bottom = (int16_t)(etat->haut + etat->hauteurTitre);
    RGBColor couleurTexte, fond;
    PlugInCouleursTitre(etat, &couleurTexte, &fond);
    // Only the foreground colour is put back at the end; PlugInDessineEtat sets the background to
    // white afterwards.
    RGBColor avant;
    GetForeColor(&avant);
    if (etat->styleBarre != kStylesBarreIconesOmbrees) {
        RGBBackColor(&fond);
        EraseRect(&r);
    } else {
        PlugInDessineFondBarre(etat, &r, &fond, &fond);
        // The fields run top, left, bottom, right. The icon's square is 32 pixels a side, and its
        // last 8 columns fall beyond the band's right edge.
        Rect rl = {(int16_t)(r.top + 1), (int16_t)(r.right - 24), (int16_t)(r.top + 33), (int16_t)(r.right + 8)};
        PlugInDessineIcone(kIconeLogoPlugIn, &rl);
    }
    TextFont(3);
    TextFace(1);
    TextSize(etat->tailleTitre);
    TeloFontInfo info;
    GetFontInfo(&info);
    // Centres the text between ascent and descent: for a band from 0 to 20 with ascent 10 and
    // descent 2, the baseline is 10 + 4 = 14.
    const int16_t y = (int16_t)((r.top + r.bottom) / 2 + (int16_t)((info.ascent - info.descent) / 2));
    // A pale copy goes down first, one pixel right and below, and the real text covers it; the
    // other order would put the highlight on top.
    RGBColor clair = VersBlanc70(fond);
    RGBForeColor(&clair);
    _MoveTo((int16_t)(r.left + 5), (int16_t)(y + 1));
    TeloUTFDrawString(texte);
    RGBForeColor(&couleurTexte);
    _MoveTo((int16_t)(r.left + 4), y);
    TeloUTFDrawString(texte);
    // The pen still stands where the title ended, so this test must come before any other move.
    // The version is left out when the title reaches within 80 pixels of the right edge.
    if (etat->styleBarre == kStylesBarreIconesOmbrees && qd.thePort && qd.thePort->pnLoc.h < r.right - 80) {
        char version[300];
        // The reduced size keeps room for the suffix added next.
        GetVersionLogiciel(version, sizeof version - 8);
        strncat(version, "-64b", sizeof version - strlen(version) - 1);
        TextFace(0);
        TextSize(9);
        RGBColor gris = {0xA000, 0xA000, 0xA000};
        RGBForeColor(&gris);
        // Measured after the face and size are set, since the width places the text to end 28
        // pixels from the edge, just left of the logo.
        const int16_t w = (int16_t)TeloUTFStringWidth(version);
        _MoveTo((int16_t)(r.right - 28 - w), (int16_t)(r.bottom - 6));
        TeloUTFDrawString(version);
    }
    TextFace(0);
    RGBForeColor(&avant);
}

void PlugInDessineEtat(EtatPlugIn *etat)
{
    char texte[kTailleTexteEtatPlugIn];
    RGBColor couleur;
    PlugInTexteEtat(etat, texte, sizeof texte, &couleur);
    if (etat->menuMontre) {
        // The text takes its colour from the assembly (errors in red).
        RGBColor garde = etat->couleurs[PlugInGetJoue() == etat ? kCouleurTexteTitreLecture : kCouleurTexteTitre];
        // This is the slot PlugInCouleursTitre will read. The playing viewer must not change
        // before the restore, or the saved colour would go back into the other slot.
        etat->couleurs[PlugInGetJoue() == etat ? kCouleurTexteTitreLecture : kCouleurTexteTitre] = couleur;
        PlugInDessineTitre(etat, texte);
        etat->couleurs[PlugInGetJoue() == etat ? kCouleurTexteTitreLecture : kCouleurTexteTitre] = garde;
    }
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
}

void PlugInMajTitre(EtatPlugIn *etat)
{
    if (etat->titreMontre)
        PlugInDessineEtat(etat);
}

void PlugInClignote(EtatPlugIn *etat)
{
    if (PlugInGetJoue() != etat)
        return;
    // TickCount runs at about 60 a second, so the blink changes about once a second at most,
    // however often this is called.
    const uint32_t maintenant = TickCount();
    if (maintenant < sProchainClignotement)
        return;
    sProchainClignotement = maintenant + 60;
    sClignote = !sClignote;
    if (etat->styleBarre == 0) {
        // Switches the play button between alternatives 1 and 2.
        etat->commandes[kCmdJoue].alternative = (uint8_t)(sClignote + 1);
        PlugInRedessineBouton(etat, etat->commandes[kCmdJoue].position, kCmdJoue);
    }
    if (etat->afficheTemps)
        PlugInMajTitre(etat);
}

Boolean PlugInDansTitre(EtatPlugIn *etat, Point pt)
{
    return pt.h >= etat->gauche && pt.h < PlugInDroiteFenetre(etat) && pt.v >= etat->haut &&
           pt.v < etat->haut + etat->hauteurTitre;
}

Boolean PlugInCliqueLogo(EtatPlugIn *etat, Point pt)
{
    if (etat->styleBarre != kStylesBarreIconesOmbrees)
        return false;
    const int16_t droite = PlugInDroiteFenetre(etat);
    // For a right edge at 800, the clickable area is 776 to 795 across and 1 to 17 down.
    if (pt.h < droite - 24 || pt.h >= droite - 4 || pt.v < 1 || pt.v >= 18)
        return false;
    TeloOpenDocument(kSiteFabricant);
    return true;
}

void PlugInAfficheVersion(EtatPlugIn *etat)
{
    char version[256], texte[600];
    GetVersionLogiciel(version, sizeof version);
    // The date and time are those of this source's own compilation, not of the whole program's.
    snprintf(texte, sizeof texte, "Software version %s, Sound base %s,compiled %s %s", version, "<Not inited>",
             __DATE__, __TIME__);
    PlugInHoteStatut(etat->instanceHote, texte);
}

void PlugInAfficheStatut(EtatPlugIn *etat, const char *texte) { PlugInHoteStatut(etat->instanceHote, texte); }
