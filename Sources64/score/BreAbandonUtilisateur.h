// Whether the user asked to stop long model work (a conversion, an import,
// a generation) that runs without taking events: the model asks, the
// interface answers from the keyboard (Escape, or command with the comma
// key), polled at most once a second. With no source installed nothing
// ever stops. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SourceAbandon {
    Boolean (*teste)(void); // true when the user asks to stop now; the ask is kept
    Boolean (*lit)(void);   // the ask kept since the last reading, cleared
};
// Installs source (null: none); the one it replaces.
const SourceAbandon *InstalleSourceAbandon(const SourceAbandon *source);
// True when the user asks to stop; the ask stays until
// LitDemandeAbandonUtilisateur.
Boolean DemandeAbandonUtilisateur(void);
// Whether the user asked to stop since the last reading; the ask cleared.
Boolean LitDemandeAbandonUtilisateur(void);
// The poll of long loops, model's and interface's alike: the source's
// answer, as DemandeAbandonUtilisateur.
Boolean TesteAbandonUtilisateur(void);
