/*
 * Turns the decoder's output pin into one that offers the requested subtype. Convert tries the
 * pin's types in order of preference, and BuildVideoChain clears the filters of the attempt
 * before, then adds those that this type needs. A ChainEnd travels through the steps, and each
 * filter that is connected moves its pin to that filter's output. The caller's end changes only
 * when an attempt has succeeded.
 */
#include "Qelvo2/engine/sources/VideoStream.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/sources/DecoderOptions.h"
#include "Qelvo2/engine/sources/Resizing.h"

#include <zar9/filters/Transforms.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRateTolerance = 0.001;
constexpr double kDefaultRate = 30;

/// A picture's bytes as DirectShow lays out each subtype: planes without padding, RGB rows in whole 32-bit words.
int64_t DocumentedImageBytes(REFGUID subtype, int64_t width, int64_t height)
{
    // The two colour planes have half the width and height, rounded up: 5x3 takes 15 + 2 * 3 * 2 =
    // 27 bytes.
    if (subtype == MEDIASUBTYPE_YV12)
        return width * height + 2 * ((width + 1) / 2) * ((height + 1) / 2);
    if (subtype == MEDIASUBTYPE_YUY2)
        return 2 * width * height;
    const int64_t bitsPerPixel = subtype == MEDIASUBTYPE_RGB32 ? 32 : 24;
    // A row is rounded up to whole words before it is multiplied by the height: five RGB24 pixels
    // are 120 bits, which make four words or 16 bytes. Subtypes not named above are counted with
    // 24 bits.
    return (width * bitsPerPixel + 31) / 32 * 4 * height;
}

/// Pictures whose size says that the sender pads its rows otherwise would be read askew. Wine's decoding splitter does
/// so for widths that are not a multiple of four.
void DropOtherLayouts(MediaTypeList& types)
{
    std::erase_if(types, [](const CQVMediaType& type) {
        const BITMAPINFOHEADER* bitmap = type.GetBitmapInfoHeader();
        // A size of 0 says nothing about the layout, so the type stays. A YV12 picture of 6x4
        // should have 24 + 2 * 3 * 2 = 36 bytes; with rows padded to 8 and 4 it would announce 48
        // and be dropped.
        return !bitmap || (bitmap->biSizeImage != 0 &&
                           bitmap->biSizeImage != DocumentedImageBytes(type.subtype, bitmap->biWidth,
                                                                       std::abs(int64_t{bitmap->biHeight})));
    });
}

/// The pin's usable types, the best first: one of the wanted subtype, then all in the order of our preference.
MediaTypeList CandidateTypes(IPin* pin, REFGUID wantedSubtype)
{
    const GuidList majorTypes = {MEDIATYPE_Video};
    const GuidList subtypes = {MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24};
    const GuidList formatTypes = {FORMAT_VideoInfo2, FORMAT_VideoInfo};
    MediaTypeList types;
    EnumPinMediaTypes(types, pin, &majorTypes, &subtypes, &formatTypes);
    DropOtherLayouts(types);

    // Sorts by place in the list above, and being stable keeps the pin's own order among types of
    // the same subtype.
    std::ranges::stable_sort(types, {}, [&](const CQVMediaType& type) {
        return std::ranges::find(subtypes, type.subtype) - subtypes.begin();
    });
    // Moves just the first type of the wanted subtype to the front and shifts those before it by
    // one: YV12, YUY2, RGB32 with RGB32 wanted becomes RGB32, YV12, YUY2.
    if (const auto wanted = std::ranges::find(types, wantedSubtype, &CQVMediaType::subtype); wanted != types.end())
        std::rotate(types.begin(), wanted, wanted + 1);
    return types;
}

} // namespace

CZAR9BESourceVideoStream::CZAR9BESourceVideoStream(CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders)
    : CZAR9BE1SourceBaseStream(L"CZAR9BESourceVideoStream", parent, decoders)
{}

HRESULT CZAR9BESourceVideoStream::ConnectDecoder(IPin* pin, IBaseFilter* decoder, REFCLSID clsid)
{
    RETURN_IF_FAILED(ConnectToFilter(pin, decoder, GetFilterGraph()));
    return ConfigureDvDecoder(decoder, clsid);
}

HRESULT CZAR9BESourceVideoStream::Convert(ChainEnd& end, const StreamRequest& request)
{
    for (const CQVMediaType& type : CandidateTypes(end.pin.Get(), request.targetType.subtype)) {
        // Works on a copy, so a failed attempt does not move the pin from which the next one
        // starts.
        if (ChainEnd attempt{end.pin, type}; SUCCEEDED(BuildVideoChain(attempt, request))) {
            end = attempt;
            return S_OK;
        }
    }
    return TraceFailure(E_INVALIDARG);
}

HRESULT CZAR9BESourceVideoStream::BuildVideoChain(ChainEnd& end, const StreamRequest& request)
{
    // The decoder's pin may still be connected to a filter of the attempt before; taking that
    // filter out of the graph frees the pin.
    RemoveFilters();
    const CQVMediaType& target = request.targetType;
    // Must come before PictureGeometry, which reads the bitmap header without checking for null.
    RETURN_HR_IF(TraceFailure(E_POINTER), !end.type.GetBitmapInfoHeader() || !target.GetBitmapInfoHeader());
    const PictureGeometry source(end.type);

    RETURN_IF_FAILED_TRACED(CorrectFrameRate(end, target.GetFrameRate()));
    if (end.type.GetInterlaceFlags() != 0)
        RETURN_IF_FAILED_TRACED(Deinterlace(end));
    // The processor also converts between subtypes, so it may be needed for a picture that keeps
    // its size and shape.
    if (NeedsResizing(source, request) || end.type.subtype != target.subtype)
        RETURN_IF_FAILED_TRACED(Process(end, source, request));

    const GuidList subtypes = {target.subtype};
    MediaTypeList offered;
    // The final type is taken from what the last pin really offers, be it the decoder's or that of
    // an added filter. If none of the target subtype is left, the attempt fails and Convert goes
    // on to the next type.
    RETURN_IF_FAILED_TRACED(EnumPinMediaTypes(offered, end.pin.Get(), nullptr, &subtypes));
    DropOtherLayouts(offered);
    RETURN_HR_IF(TraceFailure(E_FAIL), offered.empty());
    end.type = offered.front();
    return S_OK;
}

HRESULT CZAR9BESourceVideoStream::CorrectFrameRate(ChainEnd& end, double wantedRate)
{
    const double sourceRate = end.type.GetFrameRate();
    // Without a wanted rate the source's own is kept, so no corrector is added: 0 wanted and 25 in
    // the source compare as equal. If the source gives none either, the corrector is set to 30.
    if (wantedRate < kRateTolerance)
        wantedRate = sourceRate < kRateTolerance ? kDefaultRate : sourceRate;
    // S_FALSE is a success code, so the chain goes on from the unchanged end.
    RETURN_HR_IF(S_FALSE, std::abs(wantedRate - sourceRate) <= kRateTolerance);

    const auto graph = GetGraph();
    ComPtr<IZAR9FrameRateCorrector> settings;
    ComPtr<IPin> input;
    RETURN_IF_FAILED(
        graph->AddFilterByClsid(m_corrector, component::kFrameRateCorrector, L"ZAR9 Frame Rate Corrector"));
    RETURN_IF_FAILED(m_corrector.As(settings));
    RETURN_IF_FAILED(settings->SetFrameRate(wantedRate));
    RETURN_IF_FAILED(GetInputPin(m_corrector.Get(), 0, input));
    // Connects with exactly the type under trial.
    RETURN_IF_FAILED(graph->ConnectDirect(end.pin.Get(), input.Get(), &end.type));
    return GetOutputPin(m_corrector.Get(), 0, end.pin);
}

HRESULT CZAR9BESourceVideoStream::Deinterlace(ChainEnd& end)
{
    RETURN_IF_FAILED(GetGraph()->AddFilterByClsid(m_deinterlacer, component::kDeinterlacer, L"ZAR9 Deinterlacer"));
    return Extend(end, m_deinterlacer.Get());
}

HRESULT CZAR9BESourceVideoStream::Process(ChainEnd& end, const PictureGeometry& source, const StreamRequest& request)
{
    RETURN_IF_FAILED(GetGraph()->AddFilterByClsid(m_processor, component::kVideoResizer, L"ZAR9 Video processor"));
    RETURN_IF_FAILED(Extend(end, m_processor.Get()));
    // The settings have to be in place before BuildVideoChain lists the types of the processor's
    // output.
    return ConfigureVideoProcessor(m_processor.Get(), source, request);
}

HRESULT CZAR9BESourceVideoStream::Extend(ChainEnd& end, IBaseFilter* filter)
{
    RETURN_IF_FAILED(ConnectToFilter(end.pin.Get(), filter, GetFilterGraph(), nullptr, &end.type));
    return GetOutputPin(filter, 0, end.pin);
}

void CZAR9BESourceVideoStream::RemoveFilters()
{
    for (ComPtr<IBaseFilter>* filter : {&m_deinterlacer, &m_corrector, &m_processor}) {
        GetGraph()->RemoveFilter(filter->Get());
        filter->Reset();
    }
}
