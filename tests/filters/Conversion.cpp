/*
 * Builds and runs graphs that convert a clip, with each filter described by a Recipe: a class to
 * create and a function that configures the filter. The recipe functions only store settings;
 * nothing reaches a filter until Conversion applies the recipe. The constructor adds the splitter
 * and configures the muxer, Encode builds one stream's branch as far as the encoder, and Connect
 * joins the branches to the muxer. RunFirstPass serves encoding in two passes, where one encoder
 * has to stay in the graph for both. The last two functions make a test clip and measure the
 * packets of a result.
 */
#include "filters/Conversion.h"

#include "platform/support/Bstr.h"

#include <zar9/filters/Classes.h>

#include <iterator>
#include <sstream>

namespace recipe {
namespace {

template <class Interface>
Recipe Configured(REFCLSID clsid, std::function<void(Interface&)> configure)
{
    // The interface is looked up when the recipe is applied, not when it is made. Everything is
    // captured by value, so a recipe can outlive the arguments it was made from.
    return {clsid, [=](const Filter& filter) { configure(*filter.TryAs<Interface>()); }};
}

} // namespace

// Encode compares these three identifiers before it adds an encoder, so it creates no filter for
// them. They only have to differ from one another and from the real classes.
const Recipe kCopied = {"{00000001-0000-0000-0000-000000000000}"_guid};
const Recipe kDecoded = {"{00000002-0000-0000-0000-000000000000}"_guid};
const Recipe kLeftOut = {"{00000003-0000-0000-0000-000000000000}"_guid};
const Recipe kAmr = {"{BCEB276C-1F69-4DBF-BCBF-1940A35E8629}"_guid};
const Recipe kFlac = {"{77E3A6A3-2A24-43FA-B929-00747E4B560B}"_guid};
const Recipe kFlvMuxer = {"{E0E4E96E-3AC0-443B-BF35-CD7138AA0B10}"_guid};
const Recipe kTestRenderer = {"{42225D2E-DEAF-4421-9D88-890BB51314CA}"_guid};

Mpeg4EncoderRecord Mpeg4Record(LONG kilobits, LONG bFrames)
{
    // Both B-frame fields follow from one number: 2 gives true and 2, 0 gives false and 0.
    return {.version = kMpeg4RecordVersion,
            .useBFrames = bFrames > 0,
            .maxBFrames = bFrames,
            .bitrate = kilobits,
            .quality = 2,
            .keyFrameInterval = 300,
            .fourcc = 1,
            .rateDeviation = 0.5F};
}

Recipe Mpeg4(Mpeg4EncoderRecord record)
{
    return Configured<IZAR9VideoEncoderConfig>("{4444BBA8-4D61-492B-B650-EE19B5E69811}"_guid, [=](auto& config) {
        Mpeg4EncoderRecord blank{kMpeg4RecordVersion};
        // The captured record is const inside the lambda, and the last call reads into this one. A
        // fresh copy also means that each use of the recipe writes the same values.
        Mpeg4EncoderRecord filled = record;
        EXPECT_OK(config.Configure(Mpeg4Command::Read, &blank, nullptr));
        EXPECT_OK(config.Configure(Mpeg4Command::Write, &filled, nullptr));
        EXPECT_OK(config.Configure(Mpeg4Command::Read, &filled, nullptr));
    });
}

Recipe Mpeg4(LONG kilobits, LONG bFrames)
{
    return Mpeg4(Mpeg4Record(kilobits, bFrames));
}

std::string Member(const std::string& name, const std::string& value)
{
    // The attribute's name depends on the first letter of the element: iBitrate with 1000 gives
    // <iBitrate value="1000"/>, while a name that starts with e gets lValue. The value goes in
    // without XML escaping.
    return "<" + name + (name[0] == 'e' ? " lValue" : " value") + "=\"" + value + "\"/>";
}

Recipe Avc(LONG kilobits, const std::string& members)
{
    const std::string document = "<ZAR9x2PropertyAVCProfile>" + Member("iBitrate", std::to_string(kilobits)) +
                                 Member("bLossless", "true") + members + "</ZAR9x2PropertyAVCProfile>";
    return Configured<IZAR9AVCEncoderConfig>("{872BA198-578D-472D-B91A-A2CD7F0168C0}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetSettings(Bstr(Widen(document, CP_ACP)).Get()));
    });
}

Recipe Flv(LONG kilobits, const std::string& mode, const std::wstring& statistics, int maxKeyFrameInterval,
           double variance)
{
    // The document is complete before the lambda captures it. With the defaults it begins with a
    // dBitrateVariance of 0.75, an iBitrate of 2000 and an iMaxGOPInterval of 50. The path is
    // narrowed because %s takes char strings here.
    const std::string document =
        FormatText(R"(<ZAR9x2FLVEncoderDoc dBitrateVariance="%g" iBitrate="%d" iMaxGOPInterval="%d" )"
                   R"(sEncodingMode="%s" sTempFileName="%s"/>)",
                   variance, int(kilobits), maxKeyFrameInterval, mode.c_str(), Narrow(statistics).c_str());
    return Configured<IZAR9FLVEncoderConfig>("{BF496285-29A0-4F8F-81DC-A540A8A5E3CD}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetSettings(Widen(document).c_str()));
    });
}

Recipe Mjpeg(LONG kilobits)
{
    return Configured<IZAR9MJPEGEncoderConfig>("{ADE6ED54-8EB4-4157-BC77-18D4C1D26D87}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetRateMode(MjpegRateMode::Bitrate));
        EXPECT_OK(config.SetBitrate(kilobits));
    });
}

Recipe Mpeg(int version, LONG kilobits, MpegVideoRateMode mode, LONG keyFrameInterval, LONG referenceDistance)
{
    return Configured<IZAR9MpegVideoEncoderConfig>("{04AD00DC-D809-4AC4-A4BE-A75A2FF31A00}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetVersion(MpegVideoVersion(version)));
        EXPECT_OK(config.SetBitrate(kilobits));
        EXPECT_OK(config.SetKeyFrameInterval(keyFrameInterval));
        EXPECT_OK(config.SetReferenceDistance(referenceDistance));
        EXPECT_OK(config.SetRateMode(mode));
    });
}

Recipe MpegAudio(int layer, LONG kilobits, MpegAudioRateMode mode, MpegAudioChannelMode channels)
{
    return Configured<IZAR9MpegAudioEncoderConfig>("{4FD8379E-9817-4DBF-A498-E0BBF11C323A}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetLayer(MpegAudioLayer(layer)));
        EXPECT_OK(config.SetVersion(MpegAudioVersion::Mpeg2));
        EXPECT_OK(config.SetBitrate(kilobits));
        EXPECT_OK(config.SetChannelMode(channels));
        EXPECT_OK(config.SetRateMode(mode));
    });
}

Recipe Aac(LONG kilobits)
{
    // This encoder is given bits per second, so 128 becomes 128000; the MPEG and MJPEG encoders
    // above take the kilobits as they are.
    return Configured<IZAR9AACEncoderConfig>("{7F78FC39-912A-4875-AA01-AF00A3C47317}"_guid,
                                             [=](auto& config) { EXPECT_OK(config.SetBitrate(kilobits * 1000)); });
}

Recipe AacQuality(LONG quality)
{
    // Only the class is taken from Aac. Its configure function is dropped, so no bitrate is set
    // beside the quality.
    return {Aac().clsid,
            [=](const Filter& filter) { EXPECT_OK(filter.TryAs<IZAR9AACEncoderConfig>()->SetQuality(quality)); }};
}

Recipe Vorbis(LONG minimum, LONG nominal, LONG maximum, LONG quality)
{
    return Configured<IZAR9OGGEncoderConfig>("{7CF9EFA6-4E47-42A5-B0A4-F895E78AED73}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetRate(minimum, nominal, maximum, quality));
    });
}

Recipe Adpcm(AdpcmFormat format)
{
    return Configured<IZAR9AudioEncoderConfig>("{6B2EBB90-ADAA-432D-90CE-DEEA62E05DAE}"_guid,
                                               [=](auto& config) { EXPECT_OK(config.SetOutputFormat(format)); });
}

Recipe Avi(int64_t limit)
{
    return Configured<IZAR9FileSizeLimit>("{3EB46408-6856-4273-B7FA-84D9B7A2ABCA}"_guid,
                                          [=](auto& config) { EXPECT_OK(config.SetLimit(limit)); });
}

Recipe Mp4(Mp4Mode mode, int64_t limit)
{
    return Configured<IZAR9Mp4MuxerConfig>("{360D0BFE-216F-4907-A1D6-F99D33C6E12D}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetMode(mode));
        EXPECT_OK(config.SetSizeLimit(limit));
    });
}

Recipe MpegMuxer(MpegMuxerMode mode, int64_t limit)
{
    return Configured<IZAR9MpegMuxerConfig>("{ACE5E609-530D-45C3-A71D-A025C1174B7F}"_guid, [=](auto& config) {
        EXPECT_OK(config.SetOptions(0));
        EXPECT_OK(config.SetMode(mode));
        // Unlike the MP4 muxer, this one gets the limit in units of 1024, rounded down: 10'000'000
        // becomes 9765, and anything below 1024 becomes 0.
        EXPECT_OK(config.SetSizeLimit(LONG(limit / 1024)));
    });
}

Recipe Asf(int64_t limit)
{
    // Avi's function asks the filter for IZAR9FileSizeLimit and nothing else, so it serves this
    // class too.
    return {"{3EB46408-6856-4273-B7FA-84D9B7A20697}"_guid, Avi(limit).configure};
}

Recipe Wmv(LONG kilobits, int64_t limit)
{
    return {
        Asf().clsid, [=](const Filter& filter) {
            Asf(limit).configure(filter);
            const auto profile = filter.TryAs<IZAR9AsfWriterProfile>();
            ULONG count = 0;
            // Clearing first makes the count below exact: the two streams added here and no
            // others.
            EXPECT_OK(profile->ClearStreams());
            EXPECT_OK(profile->AddVideoStream(
                {.size = sizeof(AsfVideoRecord), .encode = 1, .bitrate = kilobits * 1000, .keyFrameInterval = 300}));
            EXPECT_OK(profile->AddAudioStream(
                {.size = sizeof(AsfAudioRecord), .encode = 1, .format = {0x162, 2, 44100, 16'000}}));
            EXPECT_OK(profile->GetStreamCount(&count));
            EXPECT_EQ(2U, count);
        }};
}

Recipe AudioWriter(REFGUID format)
{
    // Capturing the reference by value copies the GUID itself, so the caller's need not live on.
    return Configured<IZAR9AudioWriterConfig>("{E6228C35-5373-4824-BC22-0D9696E53DFE}"_guid,
                                              [=](auto& config) { EXPECT_OK(config.SetOutputFormat(format)); });
}

} // namespace recipe

// The graph is declared before splitter and muxer, so it already exists when these initialisers
// use it. Keep that order in the class.
Conversion::Conversion(const std::wstring& clip, const Recipe& muxerRecipe, const std::wstring& path)
    : splitter(graph.AddSplitter(clip)), muxer(graph.AddSink(muxerRecipe.clsid, path))
{
    muxerRecipe.configure(muxer);
}

Pin Conversion::Encode(REFGUID kind, const Recipe& encoder)
{
    // This test comes first so that the splitter is not asked for a stream that the clip may lack.
    if (encoder.clsid == recipe::kLeftOut.clsid)
        return nullptr;
    const Pin stored = OutputOf(splitter, kind);
    if (encoder.clsid == recipe::kCopied.clsid)
        return stored;

    // PCM goes to the encoder without a decoder between them. For such a stream kDecoded therefore
    // gives the same pin as kCopied.
    const bool isPcm = TypesOf(*stored).front().subtype == MEDIASUBTYPE_PCM;
    const Pin decoded = isPcm ? stored : graph.Append(stored, CLSID_ZAR9GeneralDecoder);
    if (encoder.clsid == recipe::kDecoded.clsid)
        return decoded;
    const Filter filter = graph.Add(encoder.clsid);
    const Pin encoded = graph.Append(decoded, filter);
    // The encoder's input is connected by now and its output is not, so the settings are in place
    // before the muxer sees the pin.
    encoder.configure(filter);
    return encoded;
}

HRESULT Conversion::Connect(const Recipe& video, const Recipe& audio)
{
    // The braced list is evaluated in full before the loop starts, so both branches are built
    // before either is connected to the muxer. Left-out streams give null pins and are skipped;
    // leaving out both returns S_OK with nothing connected.
    for (const Pin& pin : {Encode(MEDIATYPE_Video, video), Encode(MEDIATYPE_Audio, audio)}) {
        if (pin)
            RETURN_IF_FAILED(graph.Connect(pin, muxer));
    }
    return S_OK;
}

void Conversion::RunFirstPass(const Recipe& first, const Recipe& second)
{
    // The muxer member keeps its reference, so the same configured object can go back in below.
    ASSERT_OK(graph.As<IFilterGraph>()->RemoveFilter(muxer.Get()));
    const Pin encoded = Encode(MEDIATYPE_Video, first);
    const Filter renderer = graph.Add(recipe::kTestRenderer.clsid);
    graph.Append(encoded, renderer);
    ASSERT_OK(graph.Run());

    // Removing the renderer also disconnects the encoder's output, which frees the pin for the
    // muxer.
    ASSERT_OK(graph.As<IFilterGraph>()->RemoveFilter(renderer.Get()));
    // The encoder of the first pass is configured again in place, and second.clsid is ignored, so
    // both recipes must be for the same class. The second run is left to the caller.
    second.configure(FilterOf(*encoded));
    graph.Append(encoded, graph.Add(muxer));
}

HRESULT Convert(const std::wstring& clip, const Recipe& video, const Recipe& audio, const Recipe& muxer,
                const std::wstring& path)
{
    Conversion conversion(clip, muxer, path);
    RETURN_IF_FAILED(conversion.Connect(video, audio));
    return conversion.graph.Run();
}

std::wstring MakeBusyClip(const std::wstring& path, int seconds)
{
    // The two noise sources have different seeds, so the merged stereo channels are not alike.
    Ffmpeg(FormatText(
               "-f lavfi -i testsrc2=320x240:25,noise=alls=14:allf=t -f lavfi -i anoisesrc=r=44100:a=0.3:c=pink:seed=1 "
               "-f lavfi -i anoisesrc=r=44100:a=0.3:c=pink:seed=2 -filter_complex amerge -t %d "
               "-c:v mpeg4 -q:v 2 -c:a pcm_s16le ",
               seconds) +
           Quoted(path));
    return path;
}

std::vector<int> PacketSizes(const std::wstring& path, const std::string& kind)
{
    std::istringstream lines(RunCommand("ffprobe -v error -show_entries packet=size -of default=nw=1:nk=1 "
                                        "-select_streams " +
                                        kind + ":0 " + Quoted(path))
                                 .output);
    // Reading stops at the first text that is not a number, so empty output gives an empty vector.
    return {std::istream_iterator<int>(lines), {}};
}
