// The singer's resource files; see the header.
#include "CantolinRessources.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "Icons.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "Portees.h"
#include "Resources.h"
#include "SingleByteText.h"
#include "StringResources.h"

#include <cstdio>
#include <cstring>

namespace {

// Shares the singer's two resource files, one for the voice and one for the interface language,
// among several users through a single count. OuvreRessourcesCantolin opens the pair at the first
// use and FermeRessourcesCantolin closes it at the last, so a successful open needs one matching
// close. The readers of strings, texts, icons and the version do this around their own work: they
// select the file they need, copy the data out and restore the current resource file.
// RouvreRessourcesCantolin replaces the files beneath existing users.
const ResType kTypeVers = TELO_FOURCC('v', 'e', 'r', 's');
const ResType kTypeCicn = TELO_FOURCC('c', 'i', 'c', 'n');
const ResType kTypeTexte = TELO_FOURCC('T', 'E', 'X', 'T');
const int16_t kMarqueImageChargee = 64;
const char kAbsentes[] = "Can't find Cantolin resources, please install it.";
const char kLangueAbsente[] = "Can't find Cantolin language resources, please install it.";

int16_t sFichierChanteur, sFichierLangue;
// Above zero only while both files are open; the reference getters return 0 otherwise.
int16_t sUtilisations;
// Holds the last result of GetChaineCantolin, so a caller must copy the text before asking for
// another string.
char sChaine[kTeloIndStringUTFBytes + 4];

// A resource file of the singer data folder; -1 when it is not there.
int16_t OuvreDansDonnees(const char *nom)
{
    char dossier[kTeloMaxFolderPath + 16], chemin[kTeloMaxFolderPath + 300];
    // An empty name is refused, as the path would be just the folder. A path too long for the
    // buffer is refused as well instead of being opened truncated.
    if (!nom[0] || !GetCheminDossier(kDosDataVoix, dossier, sizeof dossier) ||
        (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, nom) >= sizeof chemin)
        return -1;
    // The Resource Manager keeps three letters of an extension.
    TeloCutResFileExtension(chemin);
    return FichierExiste(chemin) ? OpenResFile(chemin) : -1;
}

void Ferme(int16_t *f)
{
    // Setting the reference to 0 makes a second call harmless, and a failed opening's -1 is reset
    // without a close.
    if (*f > 0)
        CloseResFile(*f);
    *f = 0;
}

void Signale(Boolean silencieux, const char *texte)
{
    if (!silencieux)
        ErreurGrave(nullptr, true, texte);
}

// Steps of a first opening: both files or neither.
void OuvreFichiers(Boolean silencieux)
{
    sFichierChanteur = OuvreDansDonnees("Cantolin.rsr");
    if (sFichierChanteur <= 0)
        sFichierChanteur = OuvreDansDonnees("Cantolin.rsrc");
    if (sFichierChanteur <= 0) {
        sFichierChanteur = 0;
        Signale(silencieux, kAbsentes);
        return;
    }
    // A file that is too old is closed again and reported just like a missing one.
    if (GetVersionFichierRessource(sFichierChanteur) < kVersionMinCantolin) {
        Ferme(&sFichierChanteur);
        Signale(silencieux, kAbsentes);
        return;
    }
    char nom[kTeloIndStringBytes + 8] = "";
    // Without a name for the interface language both attempts below fail, and the case ends as a
    // missing language file.
    if (!GetIndString(nom, GetLangueInterface(), kEntreeLangueCantolin))
        nom[0] = 0;
    char essai[sizeof nom];
    snprintf(essai, sizeof essai, "%s", nom);
    if (essai[0])
        ChangeExtension(essai, "rsr");
    sFichierLangue = OuvreDansDonnees(essai);
    if (sFichierLangue <= 0)
        sFichierLangue = OuvreDansDonnees(nom);
    if (sFichierLangue <= 0) {
        sFichierLangue = 0;
        // The singer file is already open here and must be closed again, otherwise a single file
        // would count as an open pair.
        Ferme(&sFichierChanteur);
        Signale(silencieux, kLangueAbsente);
    }
}

// Colour icon id of the singer file, its bytes in the stored form: pixel
// map, mask and one-bit headers, the two planes, the colour table, the
// 8-bit indexes. Null when missing or not of that size at 8 bits.
struct IconeBrute {
    // These point into the resource's own block, so they are valid only until it is released.
    const uint8_t *masque = nullptr, *table = nullptr, *pixels = nullptr;
    int32_t octetsMasque = 0, octetsPixels = 0, nbCouleurs = 0;
};

// Reads a big-endian 16-bit value byte by byte, whatever the host's order or the alignment: bytes
// 1 and 32 give 288.
uint16_t Mot(const uint8_t *p) { return (uint16_t)((p[0] << 8) | p[1]); }

Boolean LitIcone(Handle h, int16_t largeur, int16_t hauteur, IconeBrute *icone)
{
    const int32_t taille = h && *h ? GetTailleHandle(h) : 0;
    const uint8_t *o = h && *h ? (const uint8_t *)*h : nullptr;
    const int32_t kEntetes = 50 + 14 + 14 + 4;
    if (!o || taille < kEntetes)
        return false;
    // The two high bits of a pixel map's row size are flags, not part of the byte count.
    const int32_t octetsPixels = Mot(o + 4) & 0x3FFF;
    const int16_t haut = (int16_t)(Mot(o + 10) - Mot(o + 6)), large = (int16_t)(Mot(o + 12) - Mot(o + 8));
    const uint16_t profondeur = Mot(o + 32);
    const int32_t octetsMasque = Mot(o + 50 + 4);
    const int32_t octetsImage = Mot(o + 64 + 4);
    // The rows must cover the width: an icon 32 wide needs at least 32 pixel bytes and 4 bytes for
    // a mask or one-bit row.
    if (haut != hauteur || large != largeur || profondeur != 8 || octetsPixels < largeur ||
        octetsMasque * 8 < largeur || octetsImage * 8 < largeur)
        return false;
    int64_t pos = kEntetes;
    icone->masque = o + pos;
    icone->octetsMasque = octetsMasque;
    // Example for 32 by 64 with 4-byte planes: the headers end at 82 and the two planes add 256
    // each, so the colour table starts at 594. With 256 colours the pixels start at 594 + 8 + 2048
    // = 2650.
    pos += (int64_t)octetsMasque * hauteur + (int64_t)octetsImage * hauteur;
    if (pos + 8 > taille)
        return false;
    // The table stores its number of entries minus one.
    const int32_t nb = (int32_t)Mot(o + pos + 6) + 1;
    if (nb > 256 || pos + 8 + 8LL * nb > taille)
        return false;
    icone->table = o + pos + 8;
    icone->nbCouleurs = nb;
    pos += 8 + 8LL * nb;
    if (pos + (int64_t)octetsPixels * hauteur > taille)
        return false;
    icone->pixels = o + pos;
    icone->octetsPixels = octetsPixels;
    return true;
}

} // namespace

Boolean OuvreRessourcesCantolin(Boolean silencieux)
{
    // Opening a resource file makes it the current one, so the caller's file is put back before
    // returning.
    const int16_t courant = CurResFile();
    if (sUtilisations > 0) {
        if (sFichierChanteur > 0)
            sUtilisations++;
    } else {
        OuvreFichiers(silencieux);
        if (sFichierChanteur > 0)
            sUtilisations = 1;
    }
    UseResFile(courant);
    return sUtilisations > 0;
}

void FermeRessourcesCantolin(void)
{
    // A release without a matching open does nothing, so the count cannot go below zero.
    if (sUtilisations <= 0)
        return;
    if (--sUtilisations == 0) {
        const int16_t courant = CurResFile();
        Ferme(&sFichierChanteur);
        Ferme(&sFichierLangue);
        // The file that was current may be one of the two just closed, so it is looked up before
        // being selected again.
        if (courant > 0 && telo_localise_fichier(courant))
            UseResFile(courant);
    }
}

int16_t GetNbUtilisationsCantolin(void) { return sUtilisations; }

int16_t GetRefRessourcesCantolin(void) { return sUtilisations > 0 ? sFichierChanteur : 0; }

int16_t GetRefLangueCantolin(void) { return sUtilisations > 0 ? sFichierLangue : 0; }

const char *GetChaineCantolin(int16_t n)
{
    // Emptied first, so a failure returns an empty string and never null.
    sChaine[0] = 0;
    if (!OuvreRessourcesCantolin(true))
        return sChaine;
    const int16_t courant = CurResFile();
    UseResFile(sFichierLangue);
    char local[kTeloIndStringBytes + 4];
    if (GetIndString(local, kListeChainesCantolin, n)) {
        snprintf(sChaine, sizeof sChaine, "%s", local);
        ConvertitTexteLocalEnUTF(sChaine, sizeof sChaine);
    }
    UseResFile(courant);
    // This may close the files if no one else uses them, which is fine because the text is already
    // in sChaine.
    FermeRessourcesCantolin();
    return sChaine;
}

void RouvreRessourcesCantolin(void)
{
    if (sUtilisations <= 0)
        return;
    // The count is kept aside and given back after reopening, so existing users still release
    // normally. File references they fetched earlier are no longer valid and must be fetched
    // again.
    const int16_t utilisations = sUtilisations;
    const int16_t courant = CurResFile();
    Ferme(&sFichierChanteur);
    Ferme(&sFichierLangue);
    sUtilisations = 0;
    OuvreFichiers(true);
    // Without the new language's file the users work on without singer
    // texts: the count falls to 0 and each one's release does nothing.
    sUtilisations = sFichierChanteur > 0 ? utilisations : 0;
    if (courant > 0 && telo_localise_fichier(courant))
        UseResFile(courant);
    if (EstPaletteOuverte(kPaletteCantolin))
        if (DialogPtr d = GetDialoguePalette(GetPaletteParId(kPaletteCantolin)))
            InvalideItem(d, 4);
}

void GetVersionCantolin(char *tampon, size_t taille)
{
    if (!tampon || taille == 0)
        return;
    tampon[0] = 0;
    if (!OuvreRessourcesCantolin(true)) {
        Collapse("GetVersionCantolin : CT resources not open");
        return;
    }
    const int16_t courant = CurResFile();
    UseResFile(sFichierChanteur);
    Handle h = Get1Resource(kTypeVers, 2);
    const int32_t t = h && *h ? GetTailleHandle(h) : 0;
    // The version text is a length byte at offset 6 followed by its characters, so at least seven
    // bytes are needed.
    if (t > 6) {
        const uint8_t *o = (const uint8_t *)*h;
        size_t n = o[6];
        // The stored length is not relied on: in a resource of 12 bytes, a length of 10 is cut to
        // 5. The next test leaves room for the final null; taille is at least 1 here, so the
        // subtraction cannot wrap.
        if ((int64_t)n > t - 7)
            n = (size_t)(t - 7);
        if (n >= taille)
            n = taille - 1;
        memcpy(tampon, o + 7, n);
        tampon[n] = 0;
    }
    if (h)
        ReleaseResource(h);
    UseResFile(courant);
    FermeRessourcesCantolin();
}

Boolean ChargeIconeIndexeeCantolin(int16_t id, int16_t largeur, int16_t hauteur, uint8_t *palette, uint8_t *pixels)
{
    if (!palette || !pixels || largeur <= 0 || hauteur <= 0 || !OuvreRessourcesCantolin(true))
        return false;
    const int16_t courant = CurResFile();
    UseResFile(sFichierChanteur);
    Handle h = Get1Resource(kTypeCicn, id);
    IconeBrute icone;
    const Boolean ok = LitIcone(h, largeur, hauteur, &icone);
    if (ok) {
        // The caller's palette must hold 1024 bytes, four for each of 256 indexes, and pixels must
        // hold largeur * hauteur bytes.
        memset(palette, 0, 1024);
        for (int32_t y = 0; y < hauteur; y++)
            for (int32_t x = 0; x < largeur; x++) {
                // The mask has one bit per pixel, highest bit first: x = 10 tests bit 0x20 of the
                // row's second byte. Pixels outside the mask become index 0.
                const Boolean visible = (icone.masque[y * icone.octetsMasque + x / 8] & (0x80 >> (x % 8))) != 0;
                const uint8_t i = visible ? icone.pixels[y * icone.octetsPixels + x] : 0;
                pixels[y * largeur + x] = i;
                // The fourth byte marks an entry as filled, so a colour already found is not
                // searched for again. Index 0 gets no colour and stays all zeros.
                if (!i || palette[4 * i + 3])
                    continue;
                // The entry of that value in the icon's table.
                for (int32_t k = 0; k < icone.nbCouleurs; k++) {
                    const uint8_t *e = icone.table + 8 * k;
                    if (Mot(e) != i)
                        continue;
                    // The table's components have 16 bits and only their high bytes are kept:
                    // 0x8000 becomes 0x80.
                    palette[4 * i] = e[2];
                    palette[4 * i + 1] = e[4];
                    palette[4 * i + 2] = e[6];
                    palette[4 * i + 3] = 1;
                    break;
                }
            }
    }
    if (h)
        ReleaseResource(h);
    UseResFile(courant);
    FermeRessourcesCantolin();
    return ok;
}

void ChargeIconeChanteur(PorteeHdl portee)
{
    if (!portee)
        return;
    EnsureParamVoixPortee(portee);
    Handle v = (*portee)->reglagesVoix;
    // Any nonzero valeurIcone means that the settings already have an image, which is then left
    // alone.
    if (!v || !*v || GetTailleHandle(v) < (Size)sizeof(ParamVoix) || ((ParamVoix *)*v)->valeurIcone != 0)
        return;
    // Loading into local arrays leaves the staff's settings unchanged if the icon cannot be read.
    uint8_t palette[kTailleImageIcone], pixels[kTailleMasqueIcone];
    if (!ChargeIconeIndexeeCantolin(kIconeChanteur, 32, 64, palette, pixels))
        return;
    // The pointer is taken from the handle only after the loading, since memory calls in between
    // may move the block.
    ParamVoix *p = (ParamVoix *)*v;
    memcpy(p->imageIcone, palette, sizeof palette);
    memcpy(p->masqueIcone, pixels, sizeof pixels);
    p->valeurIcone = kMarqueImageChargee;
}

Boolean DessineIconeCantolin(int16_t id, const Rect *r)
{
    if (!r || !OuvreRessourcesCantolin(true))
        return false;
    const int16_t courant = CurResFile();
    UseResFile(sFichierChanteur);
    CIconHandle icone = GetCIcon(id);
    // GetCIcon returns its own copy of the icon, so the former file can be selected again before
    // drawing. The copy must then be disposed of here.
    UseResFile(courant);
    if (icone) {
        PlotCIcon(r, icone);
        DisposCIcon(icone);
    }
    FermeRessourcesCantolin();
    return icone != nullptr;
}

Handle GetTexteCantolin(int16_t id)
{
    if (!OuvreRessourcesCantolin(true))
        return nullptr;
    const int16_t courant = CurResFile();
    UseResFile(sFichierLangue);
    Handle h = Get1Resource(kTypeTexte, id);
    Handle texte = nullptr;
    const int32_t t = h && *h ? GetTailleHandle(h) : 0;
    // For 100 characters 301 bytes are requested. The block is cleared, so the copied text already
    // ends with the null that the conversion and strlen need.
    if (t > 0) {
        // Up to three bytes of UTF-8 for each local character.
        texte = NewHandleMemClear((Size)(3 * t + 1), TELO_FOURCC('c', 't', 'T', 'x'));
        if (texte) {
            memcpy(*texte, *h, (size_t)t);
            MacRomanToUTF(*texte);
            // Cuts the block to the text alone, without a final null: its length is the handle's
            // size. The caller owns the handle and must dispose of it; an absent or empty text
            // gives null.
            SetHandleSize(texte, (Size)strlen(*texte));
        }
    }
    if (h)
        ReleaseResource(h);
    UseResFile(courant);
    FermeRessourcesCantolin();
    return texte;
}
