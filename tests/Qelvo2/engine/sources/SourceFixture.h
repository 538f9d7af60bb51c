#pragma once

#include "Qelvo2/engine/sources/DecodersManager.h"
#include "Qelvo2/engine/sources/MediaFileSource.h"
#include "support/FakeSources.h"
#include "support/Results.h"
#include "support/TraceRecorder.h"

#include <gmock/gmock.h>

inline constexpr CLSID kFakeSplitter = "{0E7A11AA-0000-4000-8000-000000000005}"_guid;

/// A root stage whose transforms are fakes that write their settings to `log`, and which finds no decoder but an
/// MPEG-2 one that delivers `decoded`.
class SourceFixture : public testing::Test {
protected:
    SourceFixture();

    static void MakeDecoder(FakeFilter& filter, MediaTypes output);

    /// `stream` is the number that a job document gives.
    void Request(REFGUID majorType, int32_t stream, const std::optional<CMediaType>& target = {},
                 int32_t resizeMode = 0, int32_t enhanceMode = -1);

    /// Opens a file whose self-loading source has one pin for each type, with the stream IDs 0xC0, 0xC1 and so on.
    HRESULT OpenFile(const MediaTypes& streams, Pass pass = Pass::Single);
    void AddStreams(FakeFilter& filter, const MediaTypes& streams);

    /// Lets go of the source and starts again with an empty graph, no requests and an empty log.
    void StartOver();

    struct Output {
        ComPtr<IPin> pin;
        CQVMediaType type;
    };
    std::vector<Output> Outputs(REFGUID kind) const;
    /// The names of the filters between the source and a pin.
    static std::vector<std::string> ChainBefore(ComPtr<IPin> pin);
    /// Which of `pins` feeds each audio output.
    std::vector<int> AudioTracks() const;

    CallLog log;
    TraceRecorder trace;
    FakeClasses classes;
    MediaTypes decoded = {FakeVideoType(MEDIASUBTYPE_YV12)};
    std::vector<FakeStreamPin*> pins;

    CZAR9DSBaseObject root{L"root", nullptr, nullptr, true};
    CZAR9DSBCDecodersManager decoders{L"decoders", &root};
    StreamRequestList requests;
    std::unique_ptr<CQelvoBEBaseSource> source;
};
