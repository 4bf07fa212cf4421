// The path of a document as a pop-up menu: the file, then each folder of
// its path; the chosen entry opens with the desktop's default application.
// Main thread only.
#pragma once

// Pops the menu up at the mouse and acts on the choice. An empty path
// shows nothing.
void PopupChemin(const char *chemin, const char *nomFichier);
