// Toolbar slots, layout and header bands of the viewer.
#include "PlugInBoutons.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePlayKit.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Turns the viewer state into the toolbar's slot flags and badges, the button grid and the heights
// of the header bands. PlugInReglesBoutons fills the slots first, then PlugInDispositionBoutons
// counts the present ones and stores button width, buttons per row and row count in the state. The
// height, rectangle and hit-test functions only read those stored results, so they are valid after
// PlugInMajBoutons has run. PlugInAdapteBandes sits on top: it copies the chosen settings into the
// working fields, then shrinks or hides bands until they fit the window.
enum { kHauteurBarreTemps = 16, kLimitePages = 59, kStyleTexte = 0, kStylePetit = 1, kStyleGrand = 2 };

PartitionHdl PartitionEtat(EtatPlugIn *etat) { return etat->document ? etat->document->partitionCourante : nullptr; }

// The document is read and laid out.
Boolean MisEnPage(EtatPlugIn *etat) { return PartitionEtat(etat) != nullptr; }

void Badge(CommandePlugIn &c, const char *format, int32_t n) { snprintf(c.badge, sizeof c.badge, format, n); }

// Divides rounding up: 7 buttons at 3 a row give (7 + 2) / 3 = 3 rows. A divisor of zero or less
// gives 0 instead of a division fault.
int16_t Arrondi(int32_t a, int32_t b) { return b > 0 ? (int16_t)((a + b - 1) / b) : 0; }

// Gives the natural button size of a bar style. Only the shaded icon style has a margin;
// kStylePetit has no case of its own and takes the default 20 by 16.
void Tailles(uint32_t style, uint16_t *largeur, uint16_t *hauteur, uint16_t *marge)
{
    *marge = 0;
    switch (style) {
    case kStyleTexte:
        *largeur = 32, *hauteur = 14;
        break;
    case kStyleGrand:
        *largeur = 40, *hauteur = 32;
        break;
    case kStylesBarreIconesOmbrees:
        *largeur = 27, *hauteur = 22, *marge = 4;
        break;
    default:
        *largeur = 20, *hauteur = 16;
        break;
    }
}

} // namespace

void PlugInDispositionBoutons(EtatPlugIn *etat)
{
    // The count comes from the presente flags, so the slot rules must already reflect the state.
    const int16_t n = PlugInNbBoutonsPresents(etat);
    Tailles(etat->styleBarre, &etat->largeurBouton, &etat->hauteurRangee, &etat->margeBoutons);
    if (n == 0) {
        // With no rows the toolbar height comes down to its margins, while boutonsParRangee stays
        // non-zero for the divisions in PlugInRectBouton.
        etat->nbRangees = 0;
        etat->boutonsParRangee = kNbCommandesPlugIn;
        return;
    }
    // Without a host window there is no width to wrap against, so a row holds every slot and the
    // natural button width is kept.
    if (!etat->fenetreHote) {
        etat->boutonsParRangee = kNbCommandesPlugIn;
        etat->nbRangees = (uint16_t)Arrondi(n, kNbCommandesPlugIn);
        return;
    }
    const int32_t w = PlugInDroiteFenetre(etat) - etat->gauche;
    if (etat->styleBarre == kStylesBarreIconesOmbrees) {
        const int32_t c27 = w / 27;
        etat->largeurBouton = 27;
        if (c27 != 0 && Arrondi(n, c27) >= 2) {
            const int32_t c24 = w / 24;
            const int32_t r24 = Arrondi(n, c24);
            etat->largeurBouton = c27 > r24 ? 24 : 27;
        }
    }
    const int32_t c = w > 0 ? w / etat->largeurBouton : 0;
    if (c == 0) {
        // Not one button fits: one a row, and as many rows as buttons.
        etat->boutonsParRangee = 1;
        etat->nbRangees = (uint16_t)n;
        return;
    }
    // Spreads the buttons evenly and stretches them over the width. With w = 200, 32-pixel buttons
    // and n = 8, c is 6, so 2 rows are needed; they take 4 buttons each, and the width becomes 200
    // / 4 = 50. parRangee never exceeds c, so a button never gets narrower here.
    int32_t rangees = Arrondi(n, c);
    const int32_t parRangee = Arrondi(n, rangees);
    etat->boutonsParRangee = (uint16_t)parRangee;
    etat->largeurBouton = (uint16_t)(w / parRangee);
    etat->nbRangees = (uint16_t)Arrondi(n, parRangee);
}

int16_t PlugInNbBoutonsPresents(EtatPlugIn *etat)
{
    int16_t n = 0;
    for (const CommandePlugIn &c : etat->commandes)
        n = (int16_t)(n + (c.presente ? 1 : 0));
    return n;
}

int16_t PlugInHauteurTitre(EtatPlugIn *etat) { return etat->titreMontre ? (int16_t)etat->hauteurTitre : 0; }

// The margin counts once above and once below the rows: two rows of shaded icons take 2 * 22 + 2 *
// 4 = 52 pixels. A hidden toolbar counts for 0, whatever grid is stored.
int16_t PlugInHauteurBoutons(EtatPlugIn *etat)
{
    return etat->menuMontre ? (int16_t)(etat->hauteurRangee * etat->nbRangees + 2 * etat->margeBoutons) : 0;
}

// The bar has two rows of 16 pixels when ordreJeu is set, so 32 in all. PlugInAdapteBandes works
// out the same height from the setting; the two must stay in step.
int16_t PlugInHauteurBarreTemps(EtatPlugIn *etat)
{
    if (!etat->barreTempsMontree)
        return 0;
    return etat->ordreJeu ? 2 * kHauteurBarreTemps : kHauteurBarreTemps;
}

int16_t PlugInHauteurEntete(EtatPlugIn *etat)
{
    return (int16_t)(PlugInHauteurTitre(etat) + PlugInHauteurBoutons(etat) + PlugInHauteurBarreTemps(etat));
}

// The rectangle is filled even when the toolbar is hidden; it then has no height, and the result
// tells the caller so.
Boolean PlugInRectBoutons(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->right = PlugInDroiteFenetre(etat);
    r->top = (int16_t)(etat->haut + PlugInHauteurTitre(etat));
    r->bottom = (int16_t)(r->top + PlugInHauteurBoutons(etat));
    return etat->menuMontre != 0;
}

// position is the rank among the present slots, not the command number. With 4 buttons a row,
// position 5 falls in column 1 of row 1, both counted from 0.
void PlugInRectBouton(EtatPlugIn *etat, int16_t position, Rect *r)
{
    // Guards the division and remainder below when no layout has been computed yet.
    const int16_t parRangee = etat->boutonsParRangee ? (int16_t)etat->boutonsParRangee : 1;
    const int16_t colonne = (int16_t)(position % parRangee), rangee = (int16_t)(position / parRangee);
    r->left = (int16_t)(colonne * etat->largeurBouton);
    r->top = (int16_t)(PlugInHauteurTitre(etat) + etat->margeBoutons + rangee * etat->hauteurRangee);
    // The small and large styles keep their fixed picture size at the left of a cell that may have
    // been stretched; the other styles fill the whole cell.
    if (etat->styleBarre == kStylePetit) {
        r->right = (int16_t)(r->left + 20), r->bottom = (int16_t)(r->top + 16);
    } else if (etat->styleBarre == kStyleGrand) {
        r->right = (int16_t)(r->left + 40), r->bottom = (int16_t)(r->top + 32);
    } else {
        r->right = (int16_t)((colonne + 1) * etat->largeurBouton);
        r->bottom = (int16_t)(r->top + etat->hauteurRangee);
    }
    // Up to here the coordinates are relative to the viewer's corner; this moves them into the
    // window.
    r->left = (int16_t)(r->left + etat->gauche), r->right = (int16_t)(r->right + etat->gauche);
    r->top = (int16_t)(r->top + etat->haut), r->bottom = (int16_t)(r->bottom + etat->haut);
}

int16_t PlugInTrouveBouton(EtatPlugIn *etat, Point pt, Boolean accepteInactif, uint8_t *etatBouton)
{
    if (etatBouton)
        *etatBouton = 0;
    // With the toolbar hidden the point is not looked at: the viewer that is playing answers Stop,
    // another one answers Play if playback is offered, else -1. The state returned is then 0.
    if (!etat->menuMontre) {
        if (PlugInGetJoue() == etat)
            return kCmdStop;
        return etat->commandeLecture ? kCmdJoue : -1;
    }
    int16_t position = 0;
    for (int16_t i = 0; i < kNbCommandesPlugIn; i++) {
        const CommandePlugIn &c = etat->commandes[i];
        if (!c.presente)
            continue;
        Rect r;
        // The rank advances for each present slot, even one that is inactive or not hit, because
        // inactive buttons still occupy a cell.
        PlugInRectBouton(etat, position++, &r);
        // Right and bottom edges are excluded, so a point on the border of two cells belongs to
        // just one of them.
        if (pt.h >= r.left && pt.h < r.right && pt.v >= r.top && pt.v < r.bottom && (c.active || accepteInactif)) {
            if (etatBouton)
                *etatBouton = c.alternative;
            return i;
        }
    }
    return -1;
}

// Rebuilds every slot from scratch. The order matters: later blocks override flags set by earlier
// ones, as the lyrics view and the tempo ban do, so a rule moved upwards may lose its effect.
void PlugInReglesBoutons(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionEtat(etat);
    const Boolean joue = p && EstPartitionJouee(p);
    const Boolean pret = MisEnPage(etat);
    CommandePlugIn *c = etat->commandes;
    for (int i = 0; i < kNbCommandesPlugIn; i++) {
        c[i].active = c[i].presente = c[i].alternative = 0;
        c[i].badge[0] = 0;
    }
    c[kCmdInfo].active = c[kCmdInfo].presente = etat->boutonInfos;
    if (etat->partitionMontree) {
        c[kCmdZoom].presente = pret && !etat->zoomCache;
        c[kCmdZoom].active = 1;
        if (etat->nbVues > 0 && etat->vuesPermises) {
            c[kCmdVuePrecedente].active = c[kCmdVuePrecedente].presente = 1;
            c[kCmdVueSeule].active = c[kCmdVueSeule].presente = 1;
            c[kCmdVueSuivante].active = c[kCmdVueSuivante].presente = 1;
            c[kCmdVueSeule].alternative = etat->filtreVue;
        }
        c[kCmdPagePrecedente].presente = c[kCmdPageSuivante].presente = 1;
    }
    if (!etat->impressionInterdite) {
        c[kCmdFormatPage].presente = c[kCmdImprime].presente = 1;
        c[kCmdFormatPage].active = c[kCmdImprime].active = pret;
    }
    if (etat->deuxPagesPermises && etat->nbPages > 1) {
        c[kCmdDeuxPages].presente = c[kCmdDeuxPages].active = 1;
        c[kCmdDeuxPages].alternative = pret && etat->deuxPages;
    }
    if (!etat->rotationCachee)
        c[kCmdRotation].active = c[kCmdRotation].presente = 1;
    if (etat->commandeLecture) {
        c[kCmdJoue].presente = 1;
        c[kCmdPause].presente = etat->commandePause;
        c[kCmdStop].presente = etat->commandeStop;
        c[kCmdAvance].presente = etat->commandeAvance;
        c[kCmdVolume].presente = etat->commandeVolume;
        c[kCmdRecul].presente = etat->commandeRecul;
        c[kCmdMixer].presente = !etat->mixerCache;
        // Tempo and metronome become active here but get their presence in the tempo block further
        // down; without playback commands the tempo button can therefore be present yet inactive.
        for (int k : {kCmdJoue, kCmdVolume, kCmdTempo, kCmdMetronome, kCmdGrosNumeros})
            c[k].active = pret;
        c[kCmdMixer].active = pret && !etat->mixerOuvert;
        c[kCmdClavier].active = pret;
        c[kCmdClavier].presente = etat->clavierPermis;
        c[kCmdClavier].alternative = etat->clavierMontre;
        c[kCmdGrosNumeros].presente = !etat->grosNumerosCache;
        c[kCmdGrosNumeros].alternative = etat->grosNumeros;
        if (etat->document) {
            c[kCmdJoue].alternative = joue;
            // Moving, pausing and stopping need a place in the music: either the score is playing
            // or a resume position other than 0 is kept.
            const Boolean position = joue || etat->document->positionReprise != 0;
            for (int k : {kCmdRecul, kCmdAvance, kCmdPause, kCmdStop})
                c[k].active = position;
        }
        // A held pause overrides the rule above, so Pause and Stop stay usable while nothing is
        // playing.
        if (etat->positionPause) {
            c[kCmdPause].alternative = 1;
            c[kCmdPause].active = c[kCmdStop].active = 1;
        }
    }
    c[kCmdLineaire].presente = c[kCmdLineaire].active = 1;
    if (!etat->vueParolesActive) {
        c[kCmdLineaire].alternative = etat->vueLineaire;
        // Page turning is disabled during playback. The badges carry the target pages: on page 3
        // they read 2 and 4.
        c[kCmdPagePrecedente].active = etat->page > 1 && !joue;
        c[kCmdPageSuivante].active = etat->page < etat->nbPages && !joue;
        Badge(c[kCmdPagePrecedente], "%d", etat->page - 1);
        Badge(c[kCmdPageSuivante], "%d", etat->page + 1);
    } else {
        // In the lyrics view the two page buttons step through the staves with lyrics instead, and
        // the commands that only affect the pages are switched off after having been enabled
        // above.
        c[kCmdLineaire].alternative = 0;
        c[kCmdRotation].active = c[kCmdGrosNumeros].active = c[kCmdDeuxPages].active = 0;
        c[kCmdPagePrecedente].active = etat->porteeParolesCourante > 0;
        c[kCmdPageSuivante].active = etat->porteeParolesCourante < etat->nbPorteesParoles - 1;
        if (etat->nbPorteesParoles > 1) {
            // The current index counts from 0 and the badges from 1: at index 1, the second staff,
            // they read 1 and 3.
            Badge(c[kCmdPagePrecedente], "%d", etat->porteeParolesCourante);
            Badge(c[kCmdPageSuivante], "%d", etat->porteeParolesCourante + 2);
        }
    }
    if (!etat->transpositionInterdite) {
        for (int k : {kCmdTransposeBas, kCmdTransposeHaut, kCmdTranspositionJouee}) {
            c[k].active = pret;
            c[k].presente = 1;
        }
        // The written transposition shows on the button of its own direction, so +2 marks only the
        // upward one. A negative number brings its own sign, hence the two formats for the played
        // one.
        const int16_t ecrite = etat->transpositionEcriteAppliquee, jouee = etat->transpositionJoueeAppliquee;
        if (ecrite > 0)
            Badge(c[kCmdTransposeHaut], "+%d", ecrite);
        else if (ecrite < 0)
            Badge(c[kCmdTransposeBas], "%d", ecrite);
        if (jouee != 0)
            Badge(c[kCmdTranspositionJouee], jouee > 0 ? "+%d" : "%d", jouee);
    }
    if (!etat->tempoInterdit) {
        c[kCmdTempo].presente = 1;
        c[kCmdMetronome].presente = etat->afficheMetronome;
        c[kCmdMetronome].alternative = etat->metronome;
    } else {
        c[kCmdMetronome].active = c[kCmdTempo].active = 0;
    }
    if (!etat->sauvegardeInterdite)
        c[kCmdSauve].active = c[kCmdSauve].presente = pret;
    c[kCmdAPropos].active = pret;
    c[kCmdAPropos].presente = etat->infosDocument;
    c[kCmdChant].active = 1;
    c[kCmdChant].presente = !etat->chantCoupe && etat->porteeChantee && pret;
    c[kCmdChant].alternative = !etat->chantInactif && etat->porteeChantee;
    c[kCmdParoles].active = 1;
    c[kCmdParoles].presente = etat->vueParolesPresente;
    c[kCmdParoles].alternative = etat->vueParolesActive;
    if (!etat->boutonCourrierCache) {
        c[kCmdCourrier].active = 1;
        c[kCmdCourrier].presente = etat->adresseCourrier[0] != 0;
    }
    c[kCmdPleinEcran].active = 1;
    c[kCmdPleinEcran].presente = etat->boutonPleinEcran;
}

// While the toolbar is hidden the flags keep their previous values and only the grid is
// recomputed.
void PlugInMajBoutons(EtatPlugIn *etat)
{
    if (etat->menuMontre)
        PlugInReglesBoutons(etat);
    PlugInDispositionBoutons(etat);
}

void PlugInDisposeBoutons(EtatPlugIn *etat)
{
    for (CommandePlugIn &c : etat->commandes)
        memset(&c, 0, sizeof c);
}

// Restarts from the settings at each call, so a band hidden in a small window comes back when the
// window grows. The settings themselves are never changed here.
void PlugInAdapteBandes(EtatPlugIn *etat, int16_t largeur, int16_t hauteur)
{
    PlugInMajBoutons(etat);
    etat->titreMontre = etat->titreReglage;
    etat->barreTempsMontree = etat->barreTempsReglage;
    etat->tailleTitre = etat->tailleTitreReglage;
    etat->hauteurTitre = etat->hauteurTitreReglage;
    etat->styleBarre = etat->styleBarreReglage;
    etat->partitionMontree = etat->partitionReglage && !etat->sansPages;
    etat->menuMontre = etat->menuReglage;
    // At 49 pixels or less, the shaded icons give way to the text style, whose rows are 14 high
    // instead of 22.
    if (etat->styleBarre == kStylesBarreIconesOmbrees && hauteur <= 49) {
        etat->styleBarre = kStyleTexte;
        etat->tailleTitre = 9;
        etat->hauteurTitre = 14;
    }
    // Runs again because the style, the toolbar flag and partitionMontree have just changed, and
    // the height taken off below depends on the resulting rows.
    PlugInMajBoutons(etat);
    int32_t h = hauteur;
    if (etat->menuMontre)
        h -= PlugInHauteurBoutons(etat);
    // The title tries its own height, then 14, then 12, and is hidden if none fits. With 13 pixels
    // left it gets 12 and leaves 1.
    if (etat->titreMontre) {
        if (h >= etat->hauteurTitre) {
            h -= etat->hauteurTitre;
        } else {
            etat->tailleTitre = 10;
            etat->hauteurTitre = 14;
            if (h >= 14) {
                h -= 14;
            } else {
                etat->tailleTitre = 8;
                etat->hauteurTitre = 12;
                if (h >= 12)
                    h -= 12;
                else
                    etat->titreMontre = 0;
            }
        }
    } else if (h < 0) {
        etat->tailleTitre = 8;
        etat->hauteurTitre = 12;
    }
    const int32_t t = !etat->barreTempsReglage ? 0 : (etat->ordreJeu ? 2 * kHauteurBarreTemps : kHauteurBarreTemps);
    // The score needs at least 60 pixels. When it cannot have them even alone, it goes and the
    // time bar may stay; when only the time bar prevents it, the bar goes. With h = 70 and a
    // 16-pixel bar, 54 would remain, so the bar is hidden; with h = 76 both fit.
    if (largeur <= 99 || h < t) {
        etat->barreTempsMontree = 0;
        if (h <= kLimitePages)
            etat->partitionMontree = 0;
    } else if (h <= kLimitePages) {
        etat->partitionMontree = 0;
    } else if (etat->barreTempsReglage && h - t <= kLimitePages) {
        etat->barreTempsMontree = 0;
    }
}
