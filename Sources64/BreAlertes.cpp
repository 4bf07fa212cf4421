// Alerts and internal-error reports. Main thread only. The text of the last
// report is kept for inspection; nothing here allocates from the toolbox.
#include "BreAlertes.h"
#include "BreFiles.h"
#include "Memory.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

static int32_t gNbRapports;
static char gDernierRapport[512];

static void Rapporte(const char *genre, const char *format, va_list ap)
{
    vsnprintf(gDernierRapport, sizeof gDernierRapport, format, ap);
    gNbRapports++;
    fprintf(stderr, "%s: %s\n", genre, gDernierRapport);
}

void Collapse(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Collapse", format, ap);
    va_end(ap);
    DebugLog("Collapse : '%s'", gDernierRapport);
}

void ErreurFichier(const char *nom, int32_t code)
{
    char texte[300];
    snprintf(texte, sizeof texte, "Fichier '%s' : erreur %d", nom ? nom : "", (int)(int16_t)code);
    DebugLog("BigBadError '%s'", texte);
    snprintf(gDernierRapport, sizeof gDernierRapport, "%s", texte);
    gNbRapports++;
    fprintf(stderr, "ErreurFichier: %s\n", texte);
}

void Avertissement(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Avertissement", format, ap);
    va_end(ap);
}

void Message(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Message", format, ap);
    va_end(ap);
}

void Information(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Information", format, ap);
    va_end(ap);
}

void ErreurGrave(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("ErreurGrave", format, ap);
    va_end(ap);
}

void ErreurGraveStr(int16_t n) { ErreurGrave("application string %d", (int)n); }

void InformationStrUneFois(int16_t n) { Information("application string %d", (int)n); }

Boolean EstModeSpecial(void) { return false; }

int16_t VerifieErreurMemoire(void)
{
    OSErr err = MemError();
    if (err != noErr)
        Avertissement("Memory error %d", (int)err);
    return err;
}

// Built-in English texts of the strings the score model uses, until the
// language kit's string lists are read from resources.
struct ChaineApp {
    int16_t numero;
    const char *texte;
};
static const ChaineApp kChainesApp[] = {
    {2, "All staves"},
    {3, "The file \"%s\" cannot be opened."},
    {20, "Chords"},
    {27, "Some notes of the staff \"%s\" do not fall on this grid and will be moved to it. Continue?"},
    {28, "The grid of the staff \"%s\" does not divide the beats of its bars: use the nearest grid that does?"},
    {29, "The grid of some drum staves was changed to fit the new time signature."},
    {59, "Staff %d"},
    {92, "This document is already open. Open a second copy?"},
    {93, "Documents cannot be saved in this format."},
    {94, "The document could not be saved."},
    {193, "The sounds of the staff \"%s\" could not be loaded. Playback cannot start."},
    {194, "The output of the staff \"%s\" could not be opened. Playback cannot start."},
    {211, "The document could not replace the file; it was kept as \"SOS_SAVE.MUS\" in the same folder."},
    {275, "This file could not be imported."},
    {286, "This score has accompaniment definitions or strum rhythms, which this version does not keep. Save it "
          "without them?"},
    {384, "The music font \"SLirenda\" is missing or is not the music font: music symbols will not display. "
          "Reinstall the program to restore it."},
    {403, "Not enough memory to keep this change for Undo. The change is made but cannot be undone."},
    {408, "Audio track %d"},
    {484, "Some fonts used in \"%s\" are not installed: %s"},
    {491, "Some sounds of \"%s\" are missing from the sound base: %s"},
    {495, "The synthesiser ran out of voices while playing. Open the digital output settings to allow more voices?"},
    {544, "Clear History"},
    {561, "Some fonts used in \"%s\" were replaced: %s"},
    {564, "Some texts of \"%s\" use characters that may not display."},
    {565, "Some texts of \"%s\" use fonts that may not display their characters."},
    {566, "Some texts of \"%s\" were converted from an older encoding."},
    {567, "Some texts of \"%s\" could not be converted and may not display."},
    {587, "The views of this document are not kept by this version: the document opens without them."},
    {631, "Score of %s"},
    {721, "of"},
};

// Items of the other numbered string lists: 1002 names the undoable
// actions (by action number), 1008 the Undo and Redo menu prefixes.
struct ChaineListe {
    int16_t liste;
    int16_t numero;
    const char *texte;
};
static const ChaineListe kChainesListes[] = {
    {1002, 1, "Change"},          {1002, 3, "Delete"},         {1002, 19, "Insert"},
    {1002, 21, "Paste"},          {1002, 31, "Cut"},           {1002, 32, "Clear"},
    {1002, 101, "Transpose"},     {1002, 106, "Move"},         {1002, 113, "Key Change"},
    {1002, 120, "Clef Change"},   {1002, 121, "Time Signature"}, {1002, 134, "Staff Settings"},
    {1002, 148, "Page Setup"},    {1002, 151, "Header Texts"}, {1002, 171, "New Staff"},
    {1002, 173, "Delete Staff"},  {1002, 174, "Move Staff"},   {1002, 180, "Instrument"},
    {1002, 188, "Velocity"},      {1002, 203, "Tuplet"},       {1002, 219, "Bar Marks"},
    {1002, 220, "Staff Group"},   {1002, 221, "Page Object"},  {1002, 233, "Views"},
    {1008, 1, "Undo"},            {1008, 2, "Redo"},           {1008, 3, "Can't Undo"},
    {1008, 4, "Can't Redo"},
};

const char *GetChaineApp(int16_t n)
{
    for (const ChaineApp &c : kChainesApp)
        if (c.numero == n)
            return c.texte;
    return "";
}

const char *GetIndChaineUTF(int16_t liste, int16_t n)
{
    if (liste == 1000)
        return GetChaineApp(n);
    if (liste == 1001)
        return GetChaineApp((int16_t)(n + 500));
    for (const ChaineListe &c : kChainesListes)
        if (c.liste == liste && c.numero == n)
            return c.texte;
    return "";
}

// Answers of the questions until the alert dialogs exist: yes unless a
// caller (a batch mode or a test) chose otherwise.
static Boolean sReponseQuestions = true;
static int32_t sNbQuestions;

void SetReponseQuestions(Boolean oui) { sReponseQuestions = oui; }
int32_t GetNbQuestions(void) { return sNbQuestions; }

Boolean QuestionTexte(const char *texte)
{
    sNbQuestions++;
    snprintf(gDernierRapport, sizeof gDernierRapport, "%s", texte ? texte : "");
    fprintf(stderr, "Question: %s\n", gDernierRapport);
    return sReponseQuestions;
}

Boolean QuestionStrFenetre(int16_t n) { return QuestionTexte(GetChaineApp(n)); }

void MessageChaineApp(int16_t n) { Message("%s", GetChaineApp(n)); }

void AvertissementStr(int16_t n) { Avertissement("%s", GetChaineApp(n)); }

int32_t GetNbRapportsErreurs(void) { return gNbRapports; }
const char *GetDernierRapportErreur(void) { return gDernierRapport; }
void RemetAZeroRapportsErreurs(void)
{
    gNbRapports = 0;
    gDernierRapport[0] = 0;
}
