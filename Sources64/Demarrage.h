// The application's side of start-up: the settings the toolbox reads
// before anything else, and the application's own start, entered by main
// once this process is known to be the only instance. Main thread.
#pragma once

extern "C" {

// Fills teloSettings: the product's names and the platform switches.
void TeloInitSettings(void);
// The application proper; returns the process's exit status.
int _main(int argc, char **argv);

} // extern "C"
