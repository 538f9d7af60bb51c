#pragma once

#include "Qelvo2/engine/graph/StreamInfo.h"
#include "platform/support/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

/// All that the detector knows of a source.
struct SourceAnalysis {
    GUID sourceType{};
    std::string_view kindName;

    // What it takes to open the source again.
    CLSID sourceFilterClsid{};
    CLSID splitterClsid{};
    CLSID auxSplitterClsid{};

    /// For a disc, the filter that has it loaded, outside any graph.
    ComPtr<IBaseFilter> discSource;

    std::vector<SourceVideoStreamInfo> videoStreams;
    std::vector<SourceAudioStreamInfo> audioStreams;
};

/// Tries the chains that the table has for the extension, then leaves it to the graph manager.
/// A failure leaves the analysis as it was.
HRESULT AnalyzeSource(const std::wstring& path, SourceAnalysis& analysis);
