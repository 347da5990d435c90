/*
 * Keeps a fixed table of up to 16 temporary file paths that a signal handler can unlink without
 * allocating. A slot is claimed with a compare-exchange on taken, filled, and then published
 * through registered, which is all the handler reads; releasing clears registered before it frees
 * the slot. The handler unlinks every registered path, restores the default action and raises the
 * signal again so the process ends by it.
 */
#include "rdf/io/temporary_files.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace RdfCpp {
namespace {

// Fixed storage: a signal handler may only read memory that no allocation moves.
constexpr int places = 16;
constexpr std::size_t longestPath = 4096;
// Paths are stored NUL-terminated, so the longest accepted is 4095 bytes.
char paths[places][longestPath];
std::atomic<bool> taken[places];
std::atomic<bool> registered[places];

void removeAndEnd(int signalNumber) {
    for (int i = 0; i < places; ++i)
        if (registered[i].load()) unlink(paths[i]);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

int registerTemporaryFile(const std::string& path) {
    // The length must leave room for the terminating NUL.
    if (path.size() >= longestPath) return -1;
    for (int i = 0; i < places; ++i) {
        bool expected = false;
        if (!taken[i].compare_exchange_strong(expected, true)) continue;
        // The path is copied before registered is set, so the handler never reads a half-copied
        // path.
        std::memcpy(paths[i], path.c_str(), path.size() + 1);
        registered[i].store(true);
        return i;
    }
    return -1;
}

void releaseTemporaryFile(int ticket) {
    if (ticket < 0 || ticket >= places) return;
    // registered is cleared first, so a signal that arrives meanwhile skips the slot before it can
    // be reused.
    registered[ticket].store(false);
    taken[ticket].store(false);
}

int makeTemporaryFile(char* pattern, int& ticket) {
    sigset_t interrupting, previous;
    sigemptyset(&interrupting);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupting, signalNumber);
    // With the three signals blocked, a signal that arrives during mkstemp waits until the file is
    // registered and is delivered once the previous mask is restored.
    pthread_sigmask(SIG_BLOCK, &interrupting, &previous);
    const int fd = mkstemp(pattern);
    ticket = fd < 0 ? -1 : registerTemporaryFile(pattern);
    // errno is kept across restoring the mask so the caller's message reflects mkstemp or the
    // registration.
    const int savedErrno = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = savedErrno;
    return fd;
}

void removeTemporaryFilesOnSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous;
        // A signal the caller's shell ignores (nohup) stays ignored.
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace RdfCpp
