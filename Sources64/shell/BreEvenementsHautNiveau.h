// Files reaching the application: the four high-level event handlers
// (open, print, quit; open-application does nothing) and the drop procedure
// of score and jukebox windows. What a file becomes is decided by its
// extension. Main thread only.
#pragma once

#include "BreDocument.h"
#include "HighLevelEvents.h"

// Installs the handlers; 1 when done or when there is no event manager.
int16_t InstalleAppleEvents(void);
void TraiteEvenementHautNiveau(EventRecord *evenement);
// Handles the high-level events queued before the first document shows.
void TraiteAppleEventsEnAttente(void);

void OuvreDocumentsAppleEvent(Handle evenement);
OSErr ImprimeDocumentsAppleEvent(Handle evenement);
OSErr TraiteQuitterAppleEvent(Handle evenement);

// Page picture kinds by extension (0: not a picture that can be placed).
uint32_t GenreImageDeposee(const char *nom);
// Inserts a picture file on the page under a window point; 1 when the file
// is an accepted picture (and, unless only testing, was inserted).
int16_t InsereImageDeposee(WindowPtr fenetre, Point point, const FSSpec *fichier, Boolean testSeulement);
// The drop procedure: 0 when the file was taken, -1 when refused.
int32_t DeposeFichierFenetre(WindowRecord *fenetre, Point point, int32_t index, const char *chemin, int32_t test,
                             const char *chemin2);

void InstalleDropDocument(WindowPtr fenetre);
void RetireDropDocument(WindowPtr fenetre);
void InstalleDropJukebox(WindowPtr fenetre);
void RetireDropJukebox(WindowPtr fenetre);

// The quit-request flag: 0 while a save-changes alert is up.
void AutoriseQuitter(uint8_t valeur);
uint8_t GetAutoriseQuitter(void);
