#include "Program.h"
#include "Server.h"

namespace {

/// Runs on a thread of its own. The first event stops the batch and lets the converter clean up; a second goes on to
/// the system's handler, which ends the program.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (!RequestStop())
        return FALSE;
    // The system ends the program when the handler of these returns: wait for the main thread to end it first.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(ToUtf8(argv[i]));
    return RunProgram(arguments);
}
