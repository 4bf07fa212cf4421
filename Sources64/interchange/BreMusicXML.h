// MusicXML import: the file kinds (plain, zip-compressed .mxl, gzip-
// compressed .xmz), the score entry of an .mxl container, and the driver
// that parses the document and runs the import passes in order, then
// normalises the score for what the file did not say. Main thread only;
// one import at a time.
#pragma once

#include "TeloTypes.h"

// The slur-update switch: on while a MusicXML file is read, given back
// afterwards.
Boolean GetMiseAJourLiaisons(void);
void SetMiseAJourLiaisons(Boolean actif);

struct DocumentModele;

Boolean EstFichierMusicXML(const char *chemin);
Boolean EstFichierMusicXMLCompresse(const char *chemin);
Boolean EstFichierXMZ(const char *chemin);

// The bytes of the score entry of an .mxl container: the first rootfile of
// META-INF/container.xml, else the entry named like the container with the
// extension "xml". Null when there is none.
Handle LitConteneurMusicXML(const char *chemin);
// The inflated bytes of a gzip file, at most the largest document the XML
// reader accepts; null when it is no gzip file, is damaged or too large.
Handle DecompresseXMZMusicXML(const char *chemin);

// Imports the document: from the bytes of the handle (which stays the
// caller's), or with a null handle from the current file. True when the
// import succeeded. A syntax error is reported with the parser's message
// and its line. zoomDocument is the zoom of the window the document shows
// in, which the page texts' sizes are stored at.
Boolean ChargeMusicXML(DocumentModele *doc, Handle donnees, float zoomDocument = 1.0f);
// The open dispatcher's entry for types 26 (plain), 27 (gzip) and 28
// (zip); the current file is the chosen file. 1 on success.
int32_t OuvreFichierMusicXML(DocumentModele *doc, const char *chemin, int16_t type, float zoomDocument = 1.0f);

// The import flags of the last import (page, system and stem settings the
// file gave).
uint32_t GetDrapeauxImportMusicXML(void);
