/*
 * Each report raises a counter and overwrites one static text, cut at 127 characters; a pointer
 * obtained earlier therefore shows later reports and resets.
 */
#include "IncoherencesMusicXMLProvisoire.h"

#include <stdio.h>

namespace {
int32_t sNb = 0;
char sDerniere[128] = "";
} // namespace

void SignaleIncoherenceMusicXML(const char *texte)
{
    sNb++;
    snprintf(sDerniere, sizeof sDerniere, "%s", texte ? texte : "");
}

int32_t GetNbIncoherencesMusicXML(void) { return sNb; }
const char *GetDerniereIncoherenceMusicXML(void) { return sDerniere; }

void RemetIncoherencesMusicXML(void)
{
    sNb = 0;
    sDerniere[0] = 0;
}
