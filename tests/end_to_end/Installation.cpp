// On Windows the conversions run with the filter module registered, as an installation leaves it: where none of the
// system's splitters reads a file, the graph manager's own rendering finds the general splitter through the mapper.
#ifdef _WIN32

#include "platform/support/Module.h"
#include "support/Files.h"
#include "support/Results.h"

namespace {

class InstalledFilterModule : public testing::Environment {
public:
    void SetUp() override { ASSERT_OK(Call("DllRegisterServer")); }
    void TearDown() override { EXPECT_OK(Call("DllUnregisterServer")); }

private:
    HRESULT Call(const char* name) { return CallEntryPoint(m_module, name); }

    HMODULE m_module = LoadLibraryW((BinFolder() + L"ZAR9Filters.dll").c_str());
};

[[maybe_unused]] testing::Environment* const g_installed = testing::AddGlobalTestEnvironment(new InstalledFilterModule);

} // namespace

#endif
