#include "app/session_end.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace zormia {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop: [0] read, [1] write.
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal the loop has yet to see: one is enough.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The three signals as a set.
sigset_t sessionSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : kSignals) sigaddset(&set, number);
    return set;
}

void setDefaultAction() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals) sigaction(number, &action, nullptr);
}

}  // namespace

void SessionEnd::holdSignals() {
    const sigset_t set = sessionSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void SessionEnd::releaseSignals() {
    setDefaultAction();
    const sigset_t set = sessionSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

SessionEnd::SessionEnd(std::function<void()> end, std::function<void()> keep)
    : end_(std::move(end)), keep_(std::move(keep)) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::signalled);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // The program's own system calls (a save's writes) go on when a signal
        // comes in the middle of them.
        action.sa_flags = SA_RESTART;
        for (int number : kSignals) sigaction(number, &action, nullptr);
    }
    const sigset_t set = sessionSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
#if QT_CONFIG(sessionmanager)
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { keep_(); });
        connect(qGuiApp, &QGuiApplication::saveStateRequest, this, [this] { keep_(); });
    }
#endif
}

SessionEnd::~SessionEnd() {
    if (!notifier_) return;
    setDefaultAction();
    delete notifier_;
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::signalled() {
    unsigned char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (ended_) return;
    ended_ = true;
    end_();
}

}  // namespace zormia
