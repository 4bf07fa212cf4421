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
    {20, "Chords"},
    {59, "Staff %d"},
    {193, "The sounds of the staff \"%s\" could not be loaded. Playback cannot start."},
    {194, "The output of the staff \"%s\" could not be opened. Playback cannot start."},
    {408, "Audio track %d"},
    {495, "The synthesiser ran out of voices while playing. Open the digital output settings to allow more voices?"},
};

const char *GetChaineApp(int16_t n)
{
    for (const ChaineApp &c : kChainesApp)
        if (c.numero == n)
            return c.texte;
    return "";
}

int32_t GetNbRapportsErreurs(void) { return gNbRapports; }
const char *GetDernierRapportErreur(void) { return gDernierRapport; }
void RemetAZeroRapportsErreurs(void)
{
    gNbRapports = 0;
    gDernierRapport[0] = 0;
}
