/*
 * Makes the predicates, the self-extending pins and the media types from which tests put together
 * fake filters. The pins do their part through `onConnect`, which runs at each connection.
 */
#include "support/FakeFilter.h"

TypePredicate AnyType()
{
    return [](const CMediaType&) { return true; };
}

TypePredicate TypesLike(REFGUID major, REFGUID subtype)
{
    return [pattern = CMediaType(major, subtype)](const CMediaType& type) { return type.Matches(pattern); };
}

void FakeFilter::AddSpareInput(TypePredicate accepts)
{
    // Only a connected last input calls for another. When an earlier input is connected again
    // while a spare is still free, no second spare appears.
    AddInput(accepts).onConnect = [this, accepts] {
        if (inputs.back()->IsConnected())
            AddSpareInput(accepts);
        return S_OK;
    };
}

void FakeFilter::AddPassThrough(TypePredicate accepts)
{
    FakeInputPin& input = AddInput(std::move(accepts));
    FakeOutputPin& output = AddOutput({});
    // Until the input is connected, the output offers nothing.
    input.onConnect = [&input, &output] {
        output.types = {input.Type()};
        return S_OK;
    };
}

CMediaType FakeVideoType(REFGUID subtype, LONG width, LONG height, REFERENCE_TIME frameTime)
{
    VIDEOINFOHEADER2 header{};
    header.AvgTimePerFrame = frameTime;
    header.dwPictAspectRatioX = width;
    header.dwPictAspectRatioY = height;
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 12, CodeOfSubtype(subtype).value_or(BI_RGB)};

    CMediaType type(MEDIATYPE_Video, subtype);
    type.SetFormat(FORMAT_VideoInfo2, header);
    return type;
}

CMediaType FakeAudioType(WORD formatTag, WORD channels, DWORD sampleRate)
{
    // Two bytes per sample: stereo gives 4 bytes a block, and at 44100 Hz 176400 bytes a second.
    const WORD blockAlign = channels * 2;
    CMediaType type(MEDIATYPE_Audio, SubtypeFromCode(formatTag));
    type.SetFormat(FORMAT_WaveFormatEx,
                   WAVEFORMATEX{formatTag, channels, sampleRate, sampleRate * blockAlign, blockAlign, 16, 0});
    return type;
}
