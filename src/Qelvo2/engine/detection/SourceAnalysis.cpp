#include "Qelvo2/engine/detection/SourceAnalysis.h"

#include "Qelvo2/engine/detection/ChainTrial.h"
#include "Qelvo2/engine/detection/RenderTrial.h"
#include "Qelvo2/engine/detection/StreamRecords.h"
#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/OpeningGroup.h"
#include "Qelvo2/engine/job/SourceProbe.h"

#include <zar9/filters/Classes.h>

#include <algorithm>

namespace {

/// The pins of the first audio major type; where these run out, those of the second go on at the same position.
PinList AudioPinsOf(IBaseFilter* splitter)
{
    PinList pins = PinsOf(splitter, PINDIR_OUTPUT, MEDIATYPE_Audio);
    const PinList vorbis = PinsOf(splitter, PINDIR_OUTPUT, kVorbisMajorType);
    pins.insert(pins.end(), vorbis.begin() + std::min(pins.size(), vorbis.size()), vorbis.end());
    return pins;
}

void AnalyzeMediaFile(const OpenedChain& chain, SourceAnalysis& analysis)
{
    IBaseFilter* const last = chain.dvSplitter ? chain.dvSplitter.Get() : chain.splitter.Get();
    analysis.kindName = "Media file";
    analysis.videoStreams = ReadVideoStreams(last);
    analysis.audioStreams = ReadAudioStreams(AudioPinsOf(last), last);
}

SourceAnalysis AnalyzeByKind(REFGUID kind, const OpenedChain& chain)
{
    SourceAnalysis analysis{.sourceType = kind,
                            .sourceFilterClsid = ClassIdOf(chain.source.Get()),
                            .splitterClsid = ClassIdOf(chain.splitter.Get()),
                            .auxSplitterClsid = ClassIdOf(chain.dvSplitter.Get())};
    if (kind == kSourceKindDVD || kind == kSourceKindDVDVR) {
        analysis.kindName = kind == kSourceKindDVD ? "DVD Source" : "MVR Source";
        analysis.discSource = chain.splitter;
    } else if (kind == kSourceKindAudioCD) {
        analysis.kindName = "Audio-CD Source";
        analysis.discSource = chain.source;
    } else {
        AnalyzeMediaFile(chain, analysis);
    }
    return analysis;
}

/// S_OK when a chain opens the file, else the failure of the last chain tried.
HRESULT AnalyzeWithTable(const ProbedSource& probed, SourceAnalysis& analysis)
{
    static const CContainerFormatTable table;
    HRESULT result = E_FAIL;
    for (const CContainerFormatRecord& record : table) {
        if (!record.HasExtension(probed.extension))
            continue;
        for (const CFilterChain& chain : record.chains) {
            OpenedChain opened;
            result = TestFilterChain(chain, probed.openPath, opened);
            if (SUCCEEDED(result)) {
                analysis = AnalyzeByKind(record.kind, opened);
                return S_OK;
            }
            RETURN_HR_IF(E_ABORT, OpeningScope::IsAborted());
        }
    }
    return result;
}

} // namespace

HRESULT AnalyzeSource(const std::wstring& path, SourceAnalysis& analysis)
{
    ProbedSource probed;
    RETURN_IF_FAILED(ProbeSourcePath(path, probed));
    // The table has no chain for DVD-VR, and its folder must not pass for that of a DVD.
    RETURN_HR_IF(E_INVALIDARG, probed.kind == kSourceKindDVDVR && probed.openPath != path);
    const HRESULT opened = AnalyzeWithTable(probed, analysis);
    RETURN_HR_IF(S_OK, SUCCEEDED(opened));
    RETURN_HR_IF(E_ABORT, opened == E_ABORT);
    // Where the splitter that the table names for the extension is missing, or has no type for a stream (Wine's AVI
    // Splitter for MPEG-4 video), the graph manager may choose a splitter that decodes and alters the pictures, or
    // Wine's, which waits for ever where a GStreamer element is missing. The general splitter of the filter module,
    // which it tries first once in the graph, delivers what the file holds.
    const bool standIn = opened == VFW_E_NO_TYPES || opened == REGDB_E_CLASSNOTREG;
    return AnalyzeWithTestGraph(probed.openPath, analysis, standIn ? CLSID_ZAR9GeneralSplitter : GUID_NULL);
}
