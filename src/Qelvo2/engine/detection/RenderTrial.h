#pragma once

#include "Qelvo2/engine/detection/SourceAnalysis.h"

/// For files that no known chain opens: lets the graph manager render the file and sees which demultiplexer it chose.
/// That one's class ID is reported as the source type and as the source filter. A failure changes nothing.
/// `offered`, when given, joins the graph first, so that the graph manager tries it before any other.
HRESULT AnalyzeWithTestGraph(const std::wstring& path, SourceAnalysis& analysis, REFCLSID offered = GUID_NULL);
