#pragma once
// The temporary files a run is writing, so that an interrupted run (SIGINT, SIGTERM, SIGHUP) removes them
// before it ends: the hidden half-written file of a large conversion would otherwise stay beside its target.
#include <string>

namespace RdfCpp {

// Returns a ticket for releaseTemporaryFile; -1 when every place is taken (the file is then not removed on a
// signal, but written as usual).
int registerTemporaryFile(const std::string& path);
void releaseTemporaryFile(int ticket);

// mkstemp(pattern) and registerTemporaryFile in one step that no signal splits, so an interrupted run cannot
// leave a file it had not yet registered. Returns mkstemp's descriptor; ticket as registerTemporaryFile's.
int makeTemporaryFile(char* pattern, int& ticket);

// From now on SIGINT, SIGTERM and SIGHUP remove the registered files, then end the process by the same
// signal, so the exit status says the run was interrupted.
void removeTemporaryFilesOnSignals();

}  // namespace RdfCpp
