/*
 * Splits whole DV frames into a video stream, passed on unchanged, and a stream of PCM sound taken
 * out of each frame. Connecting the input creates the output pins from the DVINFO, and
 * disconnecting removes them. OnStart prepares the resampler, whose presence tells Split that the
 * sound is wanted; a flush runs OnStart again so that the sound's clock starts afresh. Units then
 * pass from OnUnit to Split, which serves the audio output before the video output.
 */
#include "filters/sources/DvSplitter.h"

#include "filters/av/MediaTypes.h"
#include "filters/sources/AvInput.h"
#include "filters/sources/DvTypes.h"
#include "platform/filterbase/Seeking.h"

namespace {

/// Frames differ in their number of samples, so the sound runs by its own count while that is this near the pictures.
constexpr int64_t kLargestDrift = kUnitsPerSecond / 40;

// Borrows the packet, which has to outlive this object and the AvInput that reads from it.
class PacketBytes final : public ByteSource {
public:
    explicit PacketBytes(const AVPacket& packet) : m_packet(packet) {}

    int64_t Size() const override { return m_packet.size; }

    HRESULT Read(int64_t position, std::span<BYTE> buffer) override
    {
        // Copies without looking at the size, so position and buffer have to lie within Size().
        std::copy_n(m_packet.data + position, buffer.size(), buffer.begin());
        return S_OK;
    }

private:
    const AVPacket& m_packet;
};

/// The first pair of channels. FFmpeg takes the sound out of DV only in its demuxer, so each frame is read as a file.
HRESULT ExtractSound(const AVPacket& frame, FramePtr& sound)
{
    PacketBytes bytes(frame);
    AvInput input(bytes);
    RETURN_IF_FAILED(input.Open("dv"));
    // Takes the packets as the demuxer cuts them, with no parsing and no filled-in timestamps;
    // SendSound sets the time itself.
    input.Context().flags |= AVFMT_FLAG_NOPARSE | AVFMT_FLAG_NOFILLIN;
    for (PacketPtr packet; SUCCEEDED(input.Read(packet)) && packet;) {
        const AVCodecParameters& stream = *input.Streams()[packet->stream_index]->codecpar;
        if (stream.codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        constexpr int kBytesPerStereoSample = 4;
        const SoundFormat format = {stream.sample_rate, 2, AV_CH_LAYOUT_STEREO, AV_SAMPLE_FMT_S16};
        // MakeSilence serves to allocate the frame, and the samples are then copied over it. A
        // packet of 7,680 bytes holds 1,920 samples of 4 bytes, which is 40 ms at 48 kHz.
        RETURN_IF_FAILED(MakeSilence(format, packet->size / kBytesPerStereoSample, sound));
        std::copy_n(packet->data, sound->nb_samples * kBytesPerStereoSample, sound->data[0]);
        sound->pkt_duration = format.TimeOf(sound->nb_samples);
        return S_OK;
    }
    return VFW_E_INVALID_FILE_FORMAT;
}

} // namespace

class CDvSplitter::COutput final : public SeeksThrough<CUnitOutputPin> {
public:
    COutput(CDvSplitter& splitter, std::wstring name, CMediaType type)
        : SeeksThrough(splitter, std::move(name)), m_offered(std::move(type))
    {}

    MediaTypes OfferedTypes() override { return {m_offered}; }

private:
    // Seeking is passed to whatever feeds the filter, as a splitter has no positions of its own.
    SeekTargetList SeekTargets() override { return SeekTargetsUpstreamOf(Filter()); }

    const CMediaType m_offered;
};

class CDvSplitter::CInput final : public CUnitInputPin {
public:
    explicit CInput(CDvSplitter& splitter) : CUnitInputPin(splitter, L"Input", UnitForm::AsSent), m_splitter(splitter)
    {}

    bool Accepts(const CMediaType& type) override
    {
        return type.majortype == MEDIATYPE_Interleaved && type.FormatAs<DVINFO>(FORMAT_DvInfo);
    }

    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override
    {
        ForEachOutput([&](CUnitOutputPin& output) { output.DeliverNewSegment(start, stop, rate); });
        return CUnitInputPin::NewSegment(start, stop, rate);
    }

private:
    template <class Call>
    void ForEachOutput(Call call)
    {
        for (CUnitOutputPin* output : {m_splitter.m_video, m_splitter.m_audio}) {
            if (output)
                call(*output);
        }
    }

    HRESULT OnConnect() override
    {
        const DVINFO info = *Type().FormatAs<DVINFO>(FORMAT_DvInfo);
        m_splitter.m_video = &AddPin<COutput>(m_splitter, L"Video", DvVideoType(info));
        // DVINFO without a known sample rate gives no type, so there is no audio pin and m_audio
        // stays null.
        if (const std::optional<CMediaType> audio = DvAudioType(info))
            m_splitter.m_audio = &AddPin<COutput>(m_splitter, L"Audio", *audio);
        return CUnitInputPin::OnConnect();
    }

    void OnDisconnect() override
    {
        ForEachOutput([this](CUnitOutputPin& output) { m_splitter.RemovePin(output); });
        // ForEachOutput and OnStart go by these pointers, so they must not outlast the pins.
        m_splitter.m_video = m_splitter.m_audio = nullptr;
        CUnitInputPin::OnDisconnect();
    }

    HRESULT OnUnit(Unit unit) override { return m_splitter.Split(std::move(unit)); }

    void OnFlushing() override
    {
        ForEachOutput([](CUnitOutputPin& output) { output.DeliverBeginFlush(); });
    }

    HRESULT OnFlushed() override
    {
        ForEachOutput([](CUnitOutputPin& output) { output.DeliverEndFlush(); });
        // After a seek the sound must take its time from the next frame, not from where it had got
        // to before.
        return m_splitter.OnStart();
    }

    CDvSplitter& m_splitter;
};

CDvSplitter::CDvSplitter(REFCLSID clsid, IUnknown* outer) : CBaseFilter(clsid, outer), m_input(AddPin<CInput>(*this)) {}

HRESULT CDvSplitter::OnStart()
{
    m_nextSoundTime.reset();
    m_resampler.reset();
    if (m_audio && m_audio->IsConnected())
        m_resampler.emplace(SoundFormat::Of(*ToCodecParameters(m_audio->Type())));
    return S_OK;
}

HRESULT CDvSplitter::Split(Unit unit)
{
    // The sound goes first because the last line moves the unit away. A resampler exists only with
    // a connected audio pin, so m_audio needs no check. At the end the audio output gets an empty
    // unit of its own.
    if (m_resampler)
        RETURN_IF_FAILED(unit.IsEnd() ? m_audio->Send({}) : SendSound(*unit.packet));
    return m_video->Send(std::move(unit));
}

HRESULT CDvSplitter::SendSound(const AVPacket& frame)
{
    FramePtr sound;
    // A frame whose sound can't be read is left silent and its picture still goes out; running out
    // of memory is the one failure that stops the stream.
    if (const HRESULT result = ExtractSound(frame, sound); FAILED(result))
        return result == E_OUTOFMEMORY ? result : S_OK;

    const int64_t frameTime = frame.pts == AV_NOPTS_VALUE ? m_nextSoundTime.value_or(0) : frame.pts;
    // If the sound should go on at 400,000 and the frame says 500,000, the gap of 10 ms is within
    // the 25 ms allowed, so the sound stays at 400,000 and runs on unbroken. A frame at 800,000 is
    // 40 ms off, so the sound jumps there.
    const bool runsOn = m_nextSoundTime && std::abs(*m_nextSoundTime - frameTime) <= kLargestDrift;
    sound->pts = runsOn ? *m_nextSoundTime : frameTime;
    // Counted before the cut below, so the clock moves on even when nothing of this frame is sent.
    m_nextSoundTime = sound->pts + sound->pkt_duration;

    RETURN_IF_FAILED(m_resampler->Convert(sound));
    RETURN_IF_FAILED(CutSound(sound, 0, m_input.Bound()));
    return sound ? m_audio->Send(std::move(sound)) : S_OK;
}
