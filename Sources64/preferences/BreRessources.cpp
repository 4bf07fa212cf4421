// Interface texts and the application's resource files; see the header.
#include "BreRessources.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "BreSecours.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "StringResources.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#include <unistd.h>

int16_t gFichierChainesLangue;

static char sChaine[kTailleChaineApp];
static char sChaineSTRc[kTailleChaineSTRc];
static int16_t sVersionRessources;
static int16_t sBanqueImages;
static Boolean sDossierRsrcDetermine;
static int32_t sDossierRsrcUtilisateur;

static const ResType kTypeRver = TELO_FOURCC('R', 'v', 'e', 'r');
static const ResType kTypeVers = TELO_FOURCC('v', 'e', 'r', 's');
static const ResType kTypeSTRc = TELO_FOURCC('S', 'T', 'R', 'c');
static const ResType kTypeSTRListe = TELO_FOURCC('S', 'T', 'R', '#');
static const int16_t kLangueJaponaise = 5;

// ---------------------------------------------------------------------------
// Code pages

// UTF-8 of `source` into `dest` (taille bytes), never cutting a character.
static void CopieCoupee(char *dest, size_t taille, const char *source, size_t n)
{
    if (n >= taille) {
        n = taille - 1;
        while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
            n--;
    }
    memmove(dest, source, n);
    dest[n] = 0;
}

static void MacRomanEnUTF(char *texte, size_t taille)
{
    char sortie[kTailleChaineApp * 2];
    size_t n = 0;
    for (const uint8_t *p = (const uint8_t *)texte; *p && n + 4 < sizeof sortie; p++) {
        const uint32_t u = *p < 0x80 ? *p : MacRoman2UnicodeTable[*p - 0x80];
        if (u < 0x80)
            sortie[n++] = (char)u;
        else if (u < 0x800) {
            sortie[n++] = (char)(0xC0 | u >> 6);
            sortie[n++] = (char)(0x80 | (u & 0x3F));
        } else {
            sortie[n++] = (char)(0xE0 | u >> 12);
            sortie[n++] = (char)(0x80 | ((u >> 6) & 0x3F));
            sortie[n++] = (char)(0x80 | (u & 0x3F));
        }
    }
    CopieCoupee(texte, taille, sortie, n);
}

static Boolean InterfaceJaponaise(void) { return GetLangueInterface() == kLangueJaponaise; }

void ConvertitTexteLocalEnUTF(char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    if (!InterfaceJaponaise()) {
        MacRomanEnUTF(texte, taille);
        return;
    }
    // The converters' results carry their length, not a terminator.
    int32_t longueur = 0;
    char *utf = ShiftJisTextToUTF(texte, 0, (int32_t)strlen(texte), &longueur);
    if (!utf)
        return;
    CopieCoupee(texte, taille, utf, (size_t)(longueur > 0 ? longueur : 0));
    DisposeEncodedStr(utf);
}

void ConvertitChaineEnUTF(char *texte, size_t taille) { ConvertitTexteLocalEnUTF(texte, taille); }

void ConvertitUTFEnTexteLocal(char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    int32_t longueur = 0;
    char *local = InterfaceJaponaise() ? UTFTextToShiftJis(texte, 0, (int32_t)strlen(texte), &longueur)
                                       : UTFTextToMacRoman(texte, 0, (int32_t)strlen(texte), &longueur);
    if (!local)
        return;
    size_t n = (size_t)(longueur > 0 ? longueur : 0);
    if (n >= taille)
        n = taille - 1;
    memcpy(texte, local, n);
    texte[n] = 0;
    DisposeEncodedStr(local);
}

// ---------------------------------------------------------------------------
// Lookups

const char *GetIndChaine(int16_t liste, int16_t n)
{
    sChaine[0] = 0;
    if (!GetIndString(sChaine, liste, n))
        sChaine[0] = 0;
    return sChaine;
}

static const char *ChaineUTF(int16_t liste, int16_t n)
{
    GetIndChaine(liste, n);
    ConvertitTexteLocalEnUTF(sChaine, sizeof sChaine);
    return sChaine;
}

namespace {

// The English application strings, the same as the English kit's 'STR#'
// 1000 and 1001: the texts of a process that opens no language kit (the
// build tools, batch runs and the tests of single modules).
struct ChaineApp {
    int16_t numero;
    const char *texte;
};
const ChaineApp kChainesApp[] = {
    {2, "All staves"},
    {242, "Music notation, sequencing and playback."},
    // Document models.
    {54, "Title"},
    {390, "Key and Time Signature"},
    {397, "This folder is not your models folder: the model will not be offered for new scores. Save it here anyway?"},
    {480, "Bars per line (0: no forced line breaks):"},
    {553, "Number of bars:"},
    {555, "Last defined model"},
    {577, ""},
    {578, ""},
    {3, "The file \"%s\" cannot be opened."},
    {11, "Tablature..."},
    {19, "Staff Display..."},
    {20, "Tempo"},
    {27, "Some notes of the staff \"%s\" do not fall on this grid and will be moved to it. Continue?"},
    {28, "The grid of the staff \"%s\" does not divide the beats of its bars: use the nearest grid that does?"},
    {29, "The grid of some drum staves was changed to fit the new time signature."},
    {39, "None"},
    {40, "Installing the sound base..."},
    {59, "Staff %d"},
    {62, "Regroup Notes"},
    {92, "This document is already open. Open a second copy?"},
    {93, "Documents cannot be saved in this format."},
    {94, "The document could not be saved."},
    {193, "The sounds of the staff \"%s\" could not be loaded. Playback cannot start."},
    {194, "The output of the staff \"%s\" could not be opened. Playback cannot start."},
    {203, "The MIDI input device could not be opened. Check the hardware settings."},
    {211, "The document could not replace the file; it was kept as \"SOS_SAVE.MUS\" in the same folder."},
    {261, "This document was written by a newer version of the application and cannot be opened."},
    {262, "cm"},
    {263, "in"},
    {264, "A score holds at most %d bars: only %d of the inserted bars were kept."},
    {275, "This file could not be imported."},
    {286, "This score has accompaniment definitions or strum rhythms, which this version does not keep. Save it "
          "without them?"},
    {302, "This staff holds notes. Show it as a standard staff again?"},
    {303, "Show Tablature Numbers"},
    {304, "Tablature Settings..."},
    {305, "Tablature Options..."},
    {328, "Split Staff at Pitch..."},
    {329, "Stems by Pitch..."},
    {378, "Export Tablature as Text..."},
    {381, "Page Header"},
    {382, "Page Footer"},
    {384, "The music font \"SLirenda\" is missing or is not the music font: music symbols will not display. "
          "Reinstall the program to restore it."},
    {385, "Interpretation Rules..."},
    {386, "Build Sounds for Rules"},
    {394, "Replace Staves from Model..."},
    {395, "Apply Dynamics to Velocities"},
    {396, "Convert Velocities to Dynamics"},
    {398, "This sound base holds only part of the instruments: some scores may sound incomplete."},
    {399, "This sound base is a demonstration: a full sound base gives better sounding scores."},
    {403, "Not enough memory to keep this change for Undo. The change is made but cannot be undone."},
    {405, "There is not enough memory to copy this sound."},
    {408, "Audio track %d"},
    {413, "Time taken by the sound stream test (seconds):"},
    {414, "Largest free memory block (KB):"},
    {415, "Sound stream speed score (100 and above is fast):"},
    {417, "Sound streams are fast: long recordings will play and record smoothly."},
    {418, "Sound streams are fast enough for most recordings."},
    {419, "Sound streams are slow: long recordings may stutter. Allow recordings in memory in the preferences."},
    {420, "No sound base could be opened: scores will play without the sampled sounds."},
    {425, "Split Staff by Voice"},
    {428, "Paper Size"},
    {443, "This file is not of the expected kind, or it is damaged."},
    {466, "The range of some curves changed. Should their points follow the new range?"},
    {484, "Some fonts used in \"%s\" are not installed: %s"},
    {490, "An element could not be put back with its new duration; the change was undone."},
    {491, "Some sounds of \"%s\" are missing from the sound base: %s"},
    {495, "The synthesiser ran out of voices while playing. Open the digital output settings to allow more voices?"},
    {544, "Clear History"},
    {561, "Some fonts used in \"%s\" were replaced: %s"},
    {564, "Some texts of \"%s\" use characters that may not display."},
    {565, "Some texts of \"%s\" use fonts that may not display their characters."},
    {566, "Some texts of \"%s\" were converted from an older encoding."},
    {567, "Some texts of \"%s\" could not be converted and may not display."},
    {587, "The views of this document are not kept by this version: the document opens without them."},
    {596, "Insert Field"},
    {630, "Clicked notes could not be played through the system sound. Turn off the prepared note echo and play "
          "them directly?"},
    {631, "Score of %s"},
    {660, "Insert Bars"},
    {661, "Bars are inserted before the bar given. With a new time signature every staff and every mark moves; otherwise only the staves and objects checked do."},
    {721, "of"},
    {749, "This staff is shown in some views of the document. Remove it from those views too?"},
    // Start-up, the event loop and the window list.
    {60, "Untitled"},
    {246, "Untitled"},
    {280, "The folder of this document cannot be found. It is removed from the recent documents."},
    {501, "The settings were reset to their defaults. Also clear what the system keeps for Brevano outside the settings folder?"},
    {637, "Brevano did not close normally last time. Reopen the scores that were open then?"},
    {699, "Brevano did not close normally last time. Send a crash report to help us fix the problem?"},
    // Document windows and opened files.
    {736, "Import the sound bank \"%s\" into the sound base?"},
    {1990, "Install the language resources of \"%s\"? They are added to the installation; a language kit of "
          "the same name is never replaced."},
    {1991, "\"%s\" is not a resource file that can be installed."},
    // The lyrics editing dialog's extra pop-up: its label and its one item.
    {737, "Options"},
    {738, "Lyrics Option"},
    // Drawing kit: colour swatches and the fit-to-pages dialog.
    {257, "None"},
    {576, "The score could not be fitted into %d pages: it takes %d pages."},
    {748, "The layout scale of the score was changed to fit the pages."},
    // Navigation bar, window sizing and the help line of the mouse.
    {452, "This score has no pages yet: it is shown in the normal view."},
    {453, "Interpretation"},
    {551, "Page"},
    {552, "Bar"},
    {593, " (strict bar editing is on)"},
    // Keyboard map and named marks.
    {300, "Keyboard Shortcuts"},
    {580, "Delete every named mark of this score?"},
    // Copy and paste, and the link command.
    {527, "Some of the pasted notes did not fit in their bars and were left out."},
    {645, "Some notes could not be linked: a silence follows them."},
    {646, "Some notes could not be linked: the next note has another pitch."},
    // Instrument use, tuplets: the question before deleting a used slot,
    // the channel redistribution results, the tuplet help texts and the
    // label of the ratio text value in the tuplet dialog.
    {114, "This instrument is used by the score. Delete it anyway?"},
    {439, "The MIDI channel of %d instruments was changed."},
    {440, "No MIDI channel had to be changed."},
    {281, "Drag to move this end of the tuplet bracket."},
    {282, "Drag to move this end of the tuplet bracket. With Alt held, drag to change the length of its hooks."},
    {283, "Drag to move the tuplet number."},
    {284, "Drag to move the tuplet bracket."},
    {700, "Ratio text:"},
    // Lyrics as text, genres and shortened bars.
    {101, "Lyrics"},
    {102, "Chord names"},
    {128, "Edit Lyrics..."},
    {129, "Lyrics Under Each Note"},
    {333, "Lyrics Line"},
    {334, "Delete Lyrics"},
    {335, "Split Syllables Automatically"},
    {337, "Move the Lyrics to a Staff..."},
    {338, "Export Lyrics..."},
    {339, "Import Lyrics..."},
    {340, "Check Syllables"},
    {348, "Choose a text file"},
    {350, "Import lyrics from:"},
    {370, "Export lyrics as:"},
    {471, "No genre"},
    {701, "Copy the Lyrics to a Staff..."},
    // Staff kinds, the staff control menu, the information dialog, bar trimming.
    {18, "Grid..."},
    {125, "Information 1"},
    {126, "Information 2"},
    {127, "Information 3"},
    {226, "Created %d/%d/%d at %02d:%02d:%02d, saved %d times, last modified %d/%d/%d at %02d:%02d:%02d. "
          "Editing time: %d h %02d min %02d s."},
    {473, " (off)"},
    {607, "First bar:"},
    {664, "Trim Bars"},
    {665, "Number of bars:"},
    {708, "Singing Language and Voice..."},
    // Header tools and linked staff groups.
    {391, "Clef Change"},
    {392, "Key Signature Change"},
    {393, "Time Signature Change"},
    {400, "The staves to link do not have the same key, clef and bar settings. Give them all those of the first "
          "staff?"},
    {545, "Add a Staff to the Group"},
    {546, "%s %d"},
    {549, "Delete the Active Staves"},
    {556, "This staff holds music. Delete it all the same?"},
    {574, "Add the chosen staff model to the score?"},
    {626, "Link with the Next Staff"},
    {627, "Dissolve the Group"},
    {628, "Duplicate the Group"},
    {633, "Merge the Group into its First Staff"},
    {719, "This staff is not empty. Delete it anyway?"},
    // Layout commands.
    {482, "Number of systems per page:"},
    {483, "The page cannot hold that many systems with the staves as they are. Reduce the room of the staves to their content?"},
    {554, "Some staff or group names stick out of the paper. Widen the indents of the systems so that they fit?"},
    // Note ranges: the range check of the selected notes.
    {486, "%d notes lie outside the range of their instrument."},
    {487, "Every note lies within the range of its instrument."},
    // Temporary folder, file deletion and old lyrics tags.
    {10, "Delete the file \"%s\"?"},
    {21, "Moving the temporary files..."},
    {22, "Testing the temporary folder..."},
    {351, "Delete a File"},
    {352, "Choose the file to delete:"},
    {407, "The temporary folder could not be written: the disk may be full."},
    {416, "Time taken (seconds):"},
    {657, "The chord names of this staff are made from the music. Edit them by hand from now on?"},
    {658, "The lyrics of this document carry tags of an older version. Remove them?"},
    {258, "own samples"},
    {1257, "sound base"},
    {462, "Create a staff for each imported instrument?"},
    {332, "Chord Line Style"},
    {426, "Clear the Chord Line"},
    {432, "Edit the Chord Line..."},
    {427, "Move the Chord Line to a Staff..."},
    {430, "Save the Chord Line as Text..."},
    {431, "Read the Chord Line from Text..."},
    {429, "Convert the Played Chord Line"},
    // Output assignment of instruments.
    {16, "Choose an output in the list first."},
    {46, "Name of the instrument:"},
    {145, "Another instrument already has this name. Choose another one."},
    {569, "MIDI %d delay"},
    {666, "Delete Bars"},
    {667, "Number of bars to delete and first bar:"},
    {285, "No output format of the sound card can be used."},
    {488, "Remove This Sound Base..."},
    {489, "Remove the files of the current sound base from your sound-base folder?"},
    {492, "Sound Replacements..."},
    {174, "Some instruments of this score play on outputs that are not set up here. Give them the outputs of this system?"},
};

} // namespace

static const char *ChaineAppIntegree(int16_t n)
{
    for (const ChaineApp &c : kChainesApp)
        if (c.numero == n)
            return c.texte;
    return "";
}

// Whether an open resource file holds the list; the handle stays loaded,
// as the lookup that follows uses it.
static Boolean ListePresente(int16_t liste) { return GetResource(kTypeSTRListe, liste) != nullptr; }

const char *GetChaineApp(int16_t n)
{
    if (n <= 0 || n == 500) {
        sChaine[0] = 0;
        return sChaine;
    }
    const int16_t liste = n < 500 ? kListeChainesApp : kListeChainesApp2;
    if (!ListePresente(liste))
        return ChaineAppIntegree(n);
    return ChaineUTF(liste, n < 500 ? n : (int16_t)(n - 500));
}

const char *GetChaineAide(int16_t n) { return ChaineUTF(kListeChainesAide, n); }

const char *GetIndChaineUTF(int16_t liste, int16_t n)
{
    if (liste != kListeChainesApp && liste != kListeChainesApp2 && !ListePresente(liste))
        return ChaineListeIntegree(liste, n);
    return ChaineUTF(liste, n);
}

const char *GetChaineSTRc(int16_t id)
{
    sChaineSTRc[0] = 0;
    if (id == 0)
        return sChaineSTRc;
    Handle h = GetResource(kTypeSTRc, id);
    if (h && *h) {
        const Size n = GetTailleHandle(h);
        const size_t copie = (size_t)(n < (Size)sizeof sChaineSTRc ? n : (Size)sizeof sChaineSTRc - 1);
        memcpy(sChaineSTRc, *h, copie);
        sChaineSTRc[copie] = 0;
    }
    return sChaineSTRc;
}

int16_t GetNbChainesSTR(int16_t liste)
{
    Handle h = GetResource(kTypeSTRListe, liste);
    if (!h)
        return liste == kListeChainesApp || liste == kListeChainesApp2 ? 0 : NbChainesListeIntegree(liste);
    const Size taille = *h ? GetTailleHandle(h) : 0;
    if (taille < 2)
        return 0;
    // Lists may come from files the user installed: one whose strings run
    // past its end, or with a negative count, reads as missing.
    const uint8_t *p = (const uint8_t *)*h;
    const int16_t nb = (int16_t)(p[0] << 8 | p[1]);
    if (nb < 0)
        return 0;
    Size position = 2;
    for (int16_t i = 0; i < nb; i++) {
        if (position >= taille || position + 1 + p[position] > taille)
            return 0;
        position += 1 + p[position];
    }
    return nb;
}

static void Majuscules(char *texte)
{
    for (; *texte; texte++)
        *texte = (char)toupper((unsigned char)*texte);
}

int16_t ChercheChaineSTR(int16_t liste, const char *texte, int16_t flags)
{
    if (!texte)
        return 0;
    char cherche[kTeloIndStringBytes * 4];
    snprintf(cherche, sizeof cherche, "%s", texte);
    if (flags & kChercheSansCasse)
        Majuscules(cherche);
    const int16_t nb = GetNbChainesSTR(liste);
    for (int16_t i = 1; i <= nb; i++) {
        char entree[kTeloIndStringBytes];
        if (!GetIndString(entree, liste, i))
            continue;
        if (flags & kChercheSansCasse)
            Majuscules(entree);
        const bool egal = (flags & kChercheDebut) ? strncmp(cherche, entree, strlen(entree)) == 0
                                                  : strcmp(cherche, entree) == 0;
        if (egal)
            return i;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Versions

int16_t GetChaineRessourceApp(char *texte, Boolean court)
{
    texte[0] = 0;
    const int16_t courant = CurResFile();
    if (gFichierChainesLangue > 0)
        UseResFile(gFichierChainesLangue);
    Handle h = GetResource(kTypeVers, 1);
    int16_t resultat = 1;
    if (h && *h && GetTailleHandle(h) > 7) {
        const uint8_t *p = (const uint8_t *)*h;
        size_t n = p[6];
        if (7 + n > (size_t)GetTailleHandle(h))
            n = (size_t)GetTailleHandle(h) - 7;
        memcpy(texte, p + 7, n);
        texte[n] = 0;
        if (memchr(texte, 0xA7, n))
            resultat = 0;
        if (!court)
            strcat(texte, ",64bits");
    }
    UseResFile(courant);
    return resultat;
}

void GetNomProduit(char *texte) { sprintf(texte, "%s ", GetNomProduitFixe(nullptr)); }

int16_t GetVersionFichierRessource(int16_t fichier)
{
    const int16_t courant = CurResFile();
    UseResFile(fichier);
    Handle h = Get1Resource(kTypeRver, 128);
    const int16_t version = h && *h && GetTailleHandle(h) >= 2
                                ? (int16_t)(((uint8_t)(*h)[0] << 8) | (uint8_t)(*h)[1])
                                : 0;
    UseResFile(courant);
    return version;
}

int16_t GetVersionRessourcesApp(void) { return sVersionRessources; }
int16_t GetRefBanqueImages(void) { return sBanqueImages; }

int32_t ValeurVersion(const char *texte)
{
    int a = 0, b = 0, c = 0;
    char suffixe[64] = "";
    if (!texte)
        return 0;
    sscanf(texte, "%d.%d.%d%63s", &a, &b, &c, suffixe);
    int32_t lettre = 0;
    if (suffixe[0] >= 'a' && suffixe[0] <= 'z' && !(suffixe[1] >= 'a' && suffixe[1] <= 'z'))
        lettre = suffixe[0] - 'a' + 1;
    int n = 0;
    if (suffixe[0])
        sscanf(suffixe, "%*c%d", &n);
    const int32_t v = ((((a * 30 + b) * 30 + c) * 30 + lettre) * 30);
    return n != 0 ? v + n - 29 : v;
}

int16_t CompareVersions(const char *a, const char *b)
{
    const int32_t va = ValeurVersion(a), vb = ValeurVersion(b);
    return va > vb ? 1 : va < vb ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Resources

Boolean RessourceExiste(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (!h)
        return false;
    ReleaseResource(h);
    return true;
}

// ---------------------------------------------------------------------------
// Sound template byte order

static void Echange16(uint8_t *p)
{
    const uint8_t a = p[0];
    p[0] = p[1];
    p[1] = a;
}

static void Echange32(uint8_t *p)
{
    uint8_t a = p[0];
    p[0] = p[3];
    p[3] = a;
    a = p[1];
    p[1] = p[2];
    p[2] = a;
}

Boolean CvtTmplDgigInterne(void *modele, int16_t nbSons)
{
    uint8_t *b = (uint8_t *)modele;
    for (int i = 0; i < 8; i++)
        Echange16(b + 2 * i);
    for (int groupe : {20, 34, 48, 62})
        for (int j = 0; j < 3; j++)
            Echange32(b + groupe + 4 * j);
    Echange16(b + 90);
    Boolean ok = true;
    int32_t nb = nbSons;
    if ((uint16_t)nbSons > kNbCouchesDgig) {
        Collapse("CvtTmplDgigInterne : nbSons out of range");
        ok = false;
        // Only the records the template holds.
        if (nb > kNbCouchesDgig)
            nb = kNbCouchesDgig;
    }
    for (int32_t i = 0; i < nb; i++) {
        uint8_t *c = b + kPremiereCoucheDgig + kTailleCoucheDgig * i;
        for (int j = 0; j < 5; j++)
            Echange16(c + 2 * j);
        Echange32(c + 10);
    }
    return ok;
}

Boolean CvtTmplDgigVersInterne(void *modele)
{
    const uint8_t *b = (const uint8_t *)modele;
    return CvtTmplDgigInterne(modele, (int16_t)(b[90] << 8 | b[91]));
}

Boolean CvtTmplDgigVersExterne(void *modele)
{
    int16_t nb;
    memcpy(&nb, (const uint8_t *)modele + 90, sizeof nb);
    return CvtTmplDgigInterne(modele, nb);
}

void LibereRessource(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (!h) {
        Collapse("Libere ressource : '%c%c%c%c' # %d non trouve", (char)(type >> 24), (char)(type >> 16),
                 (char)(type >> 8), (char)type, id);
        return;
    }
    ReleaseResource(h);
}

void UtiliseFichierLangue(void)
{
    if (gFichierChainesLangue > 0)
        UseResFile(gFichierChainesLangue);
}

// ---------------------------------------------------------------------------
// The resource search

Boolean GetNomDossierRsrcVersion(char *nom)
{
    nom[0] = 0;
    char version[300];
    const char *code = GetSigleProduit();
    if (!code[0] || GetChaineRessourceApp(version, true) != 1 || !version[0] ||
        strlen(code) + strlen(version) >= 256)
        return false;
    strcpy(nom, code);
    strcat(nom, version);
    return true;
}

void FixeDossierRsrcUtilisateur(void)
{
    // The name is determined once; while no such folder was found, it is
    // looked for again, as installing a user's file makes it.
    if (!sDossierRsrcDetermine || !sDossierRsrcUtilisateur) {
        char nom[256];
        if (GetNomDossierRsrcVersion(nom)) {
            sDossierRsrcDetermine = true;
            char reglages[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 300];
            if (GetCheminDossier(kDosReglagesUtilisateur, reglages, sizeof reglages) &&
                (size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s/", reglages, nom) < kTeloMaxFolderPath &&
                DossierExiste(chemin))
                sDossierRsrcUtilisateur = RegisterFolderPath(chemin);
        }
    }
    if (sDossierRsrcDetermine && sDossierRsrcUtilisateur)
        FixeVolPath(kTeloVolume, sDossierRsrcUtilisateur);
    else
        FixeDossierRsrc();
}

// A file of the current folder only: the Resource Manager's own search
// would look in its system folders too.
static int16_t OuvreIci(const char *nom)
{
    char courant[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 300];
    if (!TeloGetCurrentDir(courant, sizeof courant) ||
        (size_t)snprintf(chemin, sizeof chemin, "%s%s%s", courant,
                         courant[0] && courant[strlen(courant) - 1] == '/' ? "" : "/", nom) >= sizeof chemin)
        return -1;
    // The Resource Manager keeps three letters of an extension: that is
    // the name the file must have.
    TeloCutResFileExtension(chemin);
    return FichierExiste(chemin) ? OpenResFile(chemin) : -1;
}

int16_t OuvreFichierRessourceApp(const char *nom)
{
    if (!nom || !nom[0] || strlen(nom) > 250)
        return -1;
    char essai[260];
    PushPath("BreRessources");
    FixeDossierRsrcUtilisateur();
    snprintf(essai, sizeof essai, "%s", nom);
    int16_t ref = OuvreIci(essai);
    if (ref <= 0) {
        ChangeExtension(essai, "rsr");
        ref = OuvreIci(essai);
    }
    if (ref <= 0) {
        FixeDossierRsrc();
        ChangeExtension(essai, "rsrc");
        ref = OuvreIci(essai);
    }
    if (ref <= 0) {
        ChangeExtension(essai, "rsr");
        ref = OuvreIci(essai);
    }
    PopPath("BreRessources");
    return ref;
}

void SignaleFichierRessourceAbsent(const char *nom)
{
    char dossier[kTeloMaxFolderPath + 1] = "";
    TeloGetCurrentDir(dossier, 512);
    Collapse("Can't find resource file '%s/%s'", dossier, nom);
}

int16_t OuvreFichierRessourceAppSignale(const char *nom, Boolean silencieux)
{
    const int16_t ref = OuvreFichierRessourceApp(nom);
    if (ref <= 0 && !silencieux) {
        PushPath("BreRessources");
        FixeDossierRsrc();
        SignaleFichierRessourceAbsent(nom);
        PopPath("BreRessources");
    }
    return ref;
}

void OuvreFichiersRessources(void)
{
    if (OuvreFichierRessourceAppSignale("Tivane.rsrc", false) <= 0)
        exit(1);
    const int16_t son = OuvreFichierRessourceAppSignale("SonVezav.rsrc", false);
    if (son <= 0)
        exit(1);
    sVersionRessources = GetVersionFichierRessource(son);
    OuvreFichierRessourceAppSignale("AllUniversal.rsr", false);
    const int16_t images = OuvreFichierRessourceAppSignale("RadeRedo.rsr", false);
    sBanqueImages = images > 0 ? images : 0;
}

// ---------------------------------------------------------------------------
// Installing resource files

static Boolean CheminDans(int32_t dossier, const char *nom, char *chemin, size_t taille)
{
    const char *d = dossier ? TeloFindPathNameFromID(dossier) : nullptr;
    return d && (size_t)snprintf(chemin, taille, "%s%s%s", d, d[0] && d[strlen(d) - 1] != '/' ? "/" : "", nom) < taille;
}

int16_t CopieFichierRessource(int16_t, int32_t dossierSource, const char *nom, int16_t, int32_t dossierDest)
{
    char source[2 * kTeloMaxFolderPath], dest[2 * kTeloMaxFolderPath], temp[2 * kTeloMaxFolderPath + 8];
    char nomCopie[512];
    snprintf(nomCopie, sizeof nomCopie, "%s", nom ? nom : "");
    int16_t resultat = 1;
    FILE *in = nullptr;
    if (CheminDans(dossierSource, nomCopie, source, sizeof source))
        in = fopen(source, "rb");
    if (!in) {
        const char *point = strrchr(nomCopie, '.');
        if (point && strcasecmp(point, ".rsr") == 0 && strlen(nomCopie) + 4 < sizeof nomCopie) {
            strcat(nomCopie, ".rsf");
            if (CheminDans(dossierSource, nomCopie, source, sizeof source))
                in = fopen(source, "rb");
        }
    }
    if (in) {
        FILE *out = nullptr;
        if (CheminDans(dossierDest, nomCopie, dest, sizeof dest)) {
            snprintf(temp, sizeof temp, "%s.tmpcopy", dest);
            out = fopen(temp, "wb");
        }
        if (!out) {
            Collapse("Copy file : can't open '%s' for writing", nomCopie);
            resultat = 0;
        } else {
            char tampon[65536];
            size_t n;
            while (resultat && (n = fread(tampon, 1, sizeof tampon, in)) > 0)
                if (fwrite(tampon, 1, n, out) != n)
                    resultat = 0;
            if (ferror(in))
                resultat = 0;
            if (fclose(out) != 0)
                resultat = 0;
            if (resultat && rename(temp, dest) != 0)
                resultat = 0;
            if (!resultat) {
                remove(temp);
                Collapse("Write error on : %s ", nomCopie);
            }
        }
        fclose(in);
    }
    printf("CopieFichierRessource : [%s]=%d\n", nomCopie, (int)resultat);
    return resultat;
}

