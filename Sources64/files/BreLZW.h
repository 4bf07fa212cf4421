// LZW coding of the current file's stdio stream: codes of 9 to 12 bits,
// packed most significant bit first, no clear or end code, the dictionary
// restarting silently after 3840 codes. One compressor and one decoder state
// in the process, driven by the current file (BreFiles); main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// Starts a compressed stretch. False when the tables cannot be allocated:
// every byte then fails and the file's error flag is set.
Boolean DebutCompressionLZW(void);
// Adds one byte; returns true when an output byte could not be written.
Boolean CompresseCarLZW(int byte, FILE *stream);
// Emits the pending code and the last partial byte and frees the tables;
// returns true when a byte of the stretch could not be written. Does
// nothing (false) when no compressor is running.
Boolean FinCompressionLZW(FILE *stream);

// Starts decoding at the stream's position (reads one byte at once). False
// when the tables cannot be allocated: the stretch then reads as empty.
Boolean DebutDecompressionLZW(FILE *stream);
// The next decoded byte 0..255, or -1 when the stretch is exhausted.
int DecompresseCarLZW(FILE *stream);
void FinDecompressionLZW(FILE *stream);
Boolean FinDonneesLZW(void);
