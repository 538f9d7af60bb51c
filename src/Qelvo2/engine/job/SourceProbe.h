#pragma once

#include "Qelvo2/engine/job/SourceKinds.h"

#include <string>

/// What a source's path tells before anything reads it.
struct ProbedSource {
    std::wstring openPath;  ///< The path itself or, for the folder of a disc, the file that stands for the disc.
    std::wstring extension; ///< Of openPath, in lower case and without the dot.
    GUID kind{};            ///< A kind of disc, or GUID_NULL.
};

/// S_FALSE for a file without an extension. E_FAIL for a folder that holds no disc and for an IFO file of no disc.
HRESULT ProbeSourcePath(const std::wstring& path, ProbedSource& probed);
