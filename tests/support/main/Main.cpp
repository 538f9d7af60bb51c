#include "platform/support/Text.h"
#include "support/Files.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
#ifndef _WIN32
    // Under Wine the tests have a registry of their own anyway.
    const TempFolder registry;
    setenv("ZAR9_REGISTRY", Narrow(registry.Path()).c_str(), true);
#endif
    // Being in the multithreaded apartment lends it to every thread that enters none itself.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
