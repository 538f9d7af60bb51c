#pragma once

#include "modules/Samples.h"
#include "support/Files.h"
#include "support/Results.h"

/// The file of "SampleServer" or "SampleFilters".
inline std::string ModuleBytes(const std::wstring& name)
{
    return ReadWholeFile(BinFolder() + L"../tests/modules/" + name + kModuleExtension);
}
