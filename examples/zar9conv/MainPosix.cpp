#include "Program.h"

#include <csignal>

namespace {

/// The first signal stops the batch and lets the converter clean up; a second ends the program as the signal would.
void OnStopSignal(int number)
{
    if (RequestStop())
        return;
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void CatchStopSignals()
{
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        // A signal ignored from the start stays so, as nohup and background jobs of a shell want.
        if (sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CatchStopSignals();
    return RunProgram({argv + 1, argv + argc});
}
