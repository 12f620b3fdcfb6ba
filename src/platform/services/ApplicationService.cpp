/*
 * Carries SIGINT and SIGTERM from the signal handler to the application's quit notice. The handler
 * only sets a process-wide flag; PollQuitSignal takes that flag in ordinary code and calls Quit,
 * which invokes the subscribers. Installing keeps the previous handlers in globals, so restoring
 * does nothing unless an install came first.
 */
#include "platform/services/ApplicationService.h"

#include <csignal>

namespace Platform {

namespace {

volatile std::sig_atomic_t g_QuitSignal = 0;

extern "C" void OnQuitSignal(int) {
    g_QuitSignal = 1;
}

#if defined(__unix__)
struct sigaction g_PreviousInt;
struct sigaction g_PreviousTerm;
#else
using Handler = void (*)(int);
Handler g_PreviousInt = SIG_DFL;
Handler g_PreviousTerm = SIG_DFL;
#endif
bool g_Installed = false;

}  // namespace

void ApplicationService::Quit() {
    if (m_IsQuitting) return;
    // Set before Invoke, so a subscriber that calls Quit again returns at the check above.
    m_IsQuitting = true;
    m_Quitting.Invoke();
}

void ApplicationService::PollQuitSignal() {
    if (TakeQuitSignal()) Quit();
}

void InstallQuitSignalHandlers() {
    if (g_Installed) return;
    g_Installed = true;
#if defined(__unix__)
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls: the flag is polled by the frame, nothing needs waking early.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_PreviousInt);
    sigaction(SIGTERM, &action, &g_PreviousTerm);
#else
    g_PreviousInt = std::signal(SIGINT, OnQuitSignal);
    g_PreviousTerm = std::signal(SIGTERM, OnQuitSignal);
#endif
}

void RestoreQuitSignalHandlers() {
    if (!g_Installed) return;
    g_Installed = false;
#if defined(__unix__)
    sigaction(SIGINT, &g_PreviousInt, nullptr);
    sigaction(SIGTERM, &g_PreviousTerm, nullptr);
#else
    // SIG_ERR reports a failed install and is no handler, so the default action takes its place.
    std::signal(SIGINT, g_PreviousInt == SIG_ERR ? SIG_DFL : g_PreviousInt);
    std::signal(SIGTERM, g_PreviousTerm == SIG_ERR ? SIG_DFL : g_PreviousTerm);
#endif
}

bool QuitSignalPending() {
    return g_QuitSignal != 0;
}

bool TakeQuitSignal() {
    if (g_QuitSignal == 0) return false;
    // The flag is no counter: two signals before one poll give a single true.
    g_QuitSignal = 0;
    return true;
}

}  // namespace Platform
