#pragma once

#include "Qelvo2/engine/detection/ContainerFormats.h"
#include "Qelvo2/engine/graph/GraphManager.h"

/// The filters of a chain, in a graph of their own.
struct OpenedChain {
    CQelvoGraph graph{L"TestGraph"};
    ComPtr<IBaseFilter> source; ///< Null when the splitter loads the file itself.
    ComPtr<IBaseFilter> splitter;
    ComPtr<IBaseFilter> dvSplitter; ///< Only for DV in an AVI file.
};

/// Succeeds when the chain opens the file and then has streams to offer. `opened` must be new.
HRESULT TestFilterChain(const CFilterChain& chain, const std::wstring& path, OpenedChain& opened);
