/*
 * The slur-update switch is one static flag, initially off; saving and restoring settings do
 * nothing.
 */
#include "LiaisonsReglagesProvisoire.h"


static Boolean sMiseAJour = false;

Boolean GetMiseAJourLiaisons(void) { return sMiseAJour; }
void SetMiseAJourLiaisons(Boolean actif) { sMiseAJour = actif; }
void SauveReglagesLiaisons(void) {}
void RestaureReglagesLiaisons(void) {}

