/*
 * Drives the video and audio encoder chains without a writer around them and compares what reaches
 * each encoder. A test chooses settings in the shared format, and Build hands a copy of them to a
 * new stream and puts the encoder behind a new source pin. Audio settings are applied in that same
 * step, video settings later and once for each pass. The fake encoders note their calls in a
 * common record, which is emptied whenever it is read, and they keep the structures or documents
 * sent to them.
 */
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/FlvEncoderDoc.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/FakeEncoders.h"
#include "Qelvo2/writers/VideoStream.h"
#include "Qelvo2/writers/WriterFixture.h"
#include "support/Files.h"

using namespace component;

namespace {

constexpr wchar_t kVideoEncoder[] = L"ZAR9 Video Encoder";

// The copy goes through XML, so a chain works with settings that have been written and read back.
// It is also cut off from the original: a later change to the format needs a new Build to take
// effect.
std::unique_ptr<CPSDOM> CopyOf(const CPSDOM& settings)
{
    std::unique_ptr<CPSDOM> copy;
    EXPECT_OK(CloneObjectViaXML(copy, &settings));
    return copy;
}

/// Leaves an enumeration with no entry in force, as a document can.
void ChooseNothing(CEnumeration& choice)
{
    // Both must point past the entries, or the default would step in for the user's choice.
    choice.dwUserChoice = choice.dwDefPropIndex = 99;
}

class VideoChain : public WriterFixture {
protected:
    VideoChain()
    {
        Install<FakeMpeg4Encoder>(kMpeg4Encoder);
        Install<FakeAvcEncoder>(kH264Encoder);
        Install<FakeFlvEncoder>(kFlvEncoder);
        Install<FakeMjpegEncoder>(kMjpegEncoder);
        Install<FakeMpegVideoEncoder>(kMpegVideoEncoder);
    }

    /// A new chain for the video settings as they are, with its encoder behind a new source pin.
    HRESULT Build()
    {
        // A stream that refuses the settings in Init gets no encoder, and its error is what Build
        // returns.
        stream = std::make_unique<CQelvoBEBaseVideoStream>(&root);
        RETURN_IF_FAILED(stream->Init(CopyOf(format->m_CmVideo)));
        return stream->CreateEncoder(&OfferVideo(), nullptr);
    }

    HRESULT Apply(Pass pass)
    {
        // Only the first pass makes a name for the statistics. The second has to find the one that
        // the stream kept, so a test must apply the first pass before it.
        if (pass == Pass::First)
            stream->MakeTwoPassLogName(folder.Path());
        // The type may be blank but not null; a null one is refused.
        return stream->ApplySettings(format.get(), pass, &anyType);
    }

    template <class Document, class Fake>
    std::unique_ptr<Document> DocumentFor(Pass pass)
    {
        std::unique_ptr<Document> document;
        EXPECT_OK(Apply(pass));
        // Exactly one call must have been noted, so the settings go over as one document. It is
        // then read back into its class, which makes the comparison independent of how the text is
        // laid out.
        EXPECT_EQ("3()", record.Take());
        EXPECT_OK(ObjectFromXMLText(document, Find<Fake>(kVideoEncoder).document));
        return document;
    }

    // Members are destroyed in reverse order, so the stream goes first and can still delete its
    // statistics while the folder exists.
    TempFolder folder;
    CMediaType anyType;
    std::unique_ptr<CQelvoBEBaseVideoStream> stream;
};

TEST_F(VideoChain, Mpeg4GetsItsRecordByteForByte)
{
    auto& settings = Video<CQelvoBECmVideoSettingZAR9>();
    settings.profile.Choose(Mpeg4Profile::HomeTheater);
    settings.quantizationMode.Choose(QuantizationMode::Mpeg);
    settings.quality.Choose(VideoQuality::RealTime);
    settings.interlaced.Choose(Interlacing::BottomFirst);
    settings.fourcc.Choose(Mpeg4FourCC::Mp4s);
    settings.psychovisualLevel.Choose(PsychovisualLevel::High);
    settings.contentType.Choose(ContentType::Film);
    settings.bBFrames.value = settings.bUseQuant.value = settings.bQuarterpel.value = true;
    settings.iNumBFrames.value = 6;
    settings.iBitrate.value = 900;
    settings.iKFInterval.value = 48;
    // Quality turns into a quantizer of 31 - 0.3 * quality: 50 gives the 16 expected at offset 36.
    settings.dwQuant.value = 50;
    settings.dRCDeviation.value = 0.25;
    ASSERT_OK(Build());
    ASSERT_OK(Apply(Pass::Single));
    ASSERT_OK(Apply(Pass::Second));

    // Each pass makes three calls, so records.at(1) and records.at(4) are the middle ones of the
    // single and the second pass.
    EXPECT_EQ("3(3,0) 3(5,0) 3(3,0) 3(3,0) 3(5,0) 3(3,0)", record.Take());
    const auto& records = Find<FakeMpeg4Encoder>(kVideoEncoder).records;
    const auto bits = [](float value) { return std::bit_cast<int32_t>(value); };
    EXPECT_EQ((Words{{0, 5}}), WordsOf(records.at(0)));
    EXPECT_EQ((Words{{0, 5},
                     {4, 3},
                     {8, 1},
                     {16, 1},
                     {20, 6},
                     {28, 1},
                     {32, 900},
                     {36, bits(16)},
                     {300, 5},
                     {304, 48},
                     {308, 127},
                     {320, 1},
                     {340, 2},
                     {384, 4},
                     {392, bits(0.25)},
                     {396, 3},
                     {400, 1},
                     {404, 1},
                     {412, 1}}),
              WordsOf(records.at(1)));
    // The record of the second pass is far shorter than the first: offset 24 holds the pass, and
    // the bitrate, quantizer and key frame interval are not repeated.
    EXPECT_EQ((Words{{0, 5}, {24, 2}, {400, 1}, {404, 1}}), WordsOf(records.at(4)));
}

TEST_F(VideoChain, Mpeg4MakesDoWithValuesOutOfRange)
{
    auto& settings = Video<CQelvoBECmVideoSettingZAR9>();
    ChooseNothing(settings.quality);
    ChooseNothing(settings.fourcc);
    // The quality is held between 1 and 100 before it is converted: 0 counts as 1 and gives 31 -
    // 0.3 = 30.7, and 0xFFFFFFFF counts as 100 and gives 1. Choices without an entry fall back to
    // 2 for the quality and 1 for the code.
    for (const auto& [quality, quantizer] : {std::pair{0u, 30.7f}, {1, 30.7f}, {100, 1}, {0xFFFFFFFF, 1}}) {
        settings.dwQuant.value = quality;
        ASSERT_OK(Build());
        ASSERT_OK(Apply(Pass::Single));
        const Mpeg4EncoderRecord sent = Find<FakeMpeg4Encoder>(kVideoEncoder).records.at(1);
        EXPECT_FLOAT_EQ(quantizer, sent.quantizer);
        EXPECT_EQ(2, sent.quality);
        EXPECT_EQ(1, sent.fourcc);
    }
}

TEST_F(VideoChain, Mpeg4RefusesAStatisticsNameThatItsRecordWouldCut)
{
    Video<CQelvoBECmVideoSettingZAR9>();
    ASSERT_OK(Build());
    // The name has 214 + 1 characters of folder, 5 of "video", 36 of a GUID and 4 of ".log",
    // together 260. The stream takes it, but the encoder's record has no room for it. Apply asks
    // for a name again, which does not replace this one, so the long name is the one sent.
    ASSERT_OK(stream->MakeTwoPassLogName(std::wstring(214, L'a') + kPathSeparator));
    EXPECT_HR(0x8007007A, Apply(Pass::First));
}

TEST_F(VideoChain, H264GetsItsSettingsAsADocument)
{
    auto& settings = Video<ZAR9x2PropertyAVCProfile>();
    settings.iBitrate.value = 1234;
    settings.eRateControlMode.lValue = 200;
    ASSERT_OK(Build());

    // The mode of the settings counts only in a single pass; the two passes put 300 and 400 in its
    // place. Only they get a statistics name, and it lies in the test's folder.
    for (const auto& [pass, mode] : {std::pair{Pass::Single, 200}, {Pass::First, 300}, {Pass::Second, 400}}) {
        const auto sent = DocumentFor<ZAR9x2PropertyAVCProfile, FakeAvcEncoder>(pass);
        EXPECT_EQ(1234, sent->iBitrate.value);
        EXPECT_EQ(mode, sent->eRateControlMode.lValue);
        EXPECT_EQ(pass != Pass::Single, sent->wsIntermeiateFile.value.starts_with(folder / L"video"));
    }
    // A chain that has been through both passes does not go back to a single one.
    EXPECT_HR(E_INVALIDARG, Apply(Pass::Single));
}

TEST_F(VideoChain, FlvGetsADocumentWithOneStatisticsFileForBothPasses)
{
    Video<CQelvoBECmVideoSettingFLV>().iBitrate.value = 700;
    ASSERT_OK(Build());

    const auto single = DocumentFor<ZAR9x2FLVEncoderDoc, FakeFlvEncoder>(Pass::Single);
    EXPECT_EQ(std::tuple(L"", 5, 50, 0.75, 85, 700, "normal", "onepass_abr"),
              std::tie(single->sTempFileName, single->iMinGOPInterval, single->iMaxGOPInterval,
                       single->dBitrateVariance, single->iQuality, single->iBitrate, single->sMotionEstimationMethod,
                       single->sEncodingMode));

    const auto first = DocumentFor<ZAR9x2FLVEncoderDoc, FakeFlvEncoder>(Pass::First);
    // The name is made once. A later request, even for another folder, answers S_FALSE and leaves
    // it alone, since the second pass must read the file that the first one wrote.
    EXPECT_HR(S_FALSE, stream->MakeTwoPassLogName(L"elsewhere"));
    const auto second = DocumentFor<ZAR9x2FLVEncoderDoc, FakeFlvEncoder>(Pass::Second);
    EXPECT_EQ("twopass_abr_first_pass", first->sEncodingMode);
    EXPECT_EQ("twopass_abr_second_pass", second->sEncodingMode);
    EXPECT_TRUE(first->sTempFileName.ends_with(L".log"));
    EXPECT_EQ(first->sTempFileName, second->sTempFileName);
}

TEST_F(VideoChain, SinglePassEncodersGetTheirCallsInOrder)
{
    // Both refusals must come before anything is sent to the encoder, or their calls would stand
    // in front of the expected ones.
    const auto expect = [&](const std::string& calls) {
        ASSERT_OK(Build());
        EXPECT_HR(E_INVALIDARG, Apply(Pass::First));
        EXPECT_HR(E_INVALIDARG, stream->ApplySettings(format.get(), Pass::Single, nullptr));
        EXPECT_OK(Apply(Pass::Single));
        EXPECT_EQ(calls, record.Take());
    };

    Video<CQelvoBECmVideoSettingMJPEG>().iBitrate.value = 4000;
    expect("5(1) 7(4000)");
    Video<CQelvoBECmVideoSettingMPEG1>().iBitrate.value = 1150;
    expect("3(1) 9(1150) 13(15) 11(3) 23(1)");

    auto& mpeg2 = Video<CQelvoBECmVideoSettingMPEG2>();
    mpeg2.iBitrate.value = 6000;
    using enum VideoBitrateMode;
    // The modes are not numbered in the order of the list: average is 3 and variable is 2. Without
    // a mode in force the encoder is told 1, as for a constant bitrate.
    for (const auto& [mode, sent] : {std::pair{Cbr, 1}, {Abr, 3}, {Vbr, 2}}) {
        ASSERT_OK(mpeg2.eBRCMode.Choose(mode));
        expect(FormatText("3(2) 5(4) 7(8) 9(6000) 13(15) 11(3) 23(%d)", sent));
    }
    ChooseNothing(mpeg2.eBRCMode);
    expect("3(2) 5(4) 7(8) 9(6000) 13(15) 11(3) 23(1)");

    // The first refused call ends the sequence, so the bitrate and all after it are not sent.
    record.refusals = {"7(8)"};
    EXPECT_HR(kRefused, Apply(Pass::Single));
    EXPECT_EQ("3(2) 5(4) 7(8)", record.Take());
}

TEST_F(VideoChain, SettingsWithoutAnEncoderAreRefused)
{
    Video<CQelvoBECmVideoSettingZAR9>();
    Video<ZAR9x2PropertyAVCProfile>();
    Video<CQelvoBECmVideoSettingFLV>();
    Video<CQelvoBECmVideoSettingMJPEG>();
    Video<CQelvoBECmVideoSettingMPEG1>();
    stream = std::make_unique<CQelvoBEBaseVideoStream>(&root);
    for (int32_t index = 0; index < 5; ++index) {
        // The lines above put five kinds of settings in the list, and the loop picks them by
        // index. Init accepts each one, but CreateEncoder was not called, so there is no encoder
        // to apply them to.
        ASSERT_OK(format->m_CmVideo.SetChoice(index));
        ASSERT_OK(stream->Init(CopyOf(format->m_CmVideo)));
        EXPECT_HR(E_POINTER, Apply(Pass::Single)) << index;
    }
}

TEST_F(VideoChain, WindowsMediaLeavesTheEncodingToTheMuxer)
{
    auto& settings = Video<CQelvoBECmVideoSettingWMV>();
    ASSERT_OK(Build());
    ComPtr<IPin> output;
    ASSERT_OK(stream->GetOutputPin(output));
    // The output of this chain is the source's own pin, so a writer links the source straight to
    // its muxer.
    EXPECT_EQ(source->outputs[0], output.Get());
    EXPECT_OK(Apply(Pass::Single));
    EXPECT_HR(E_INVALIDARG, Apply(Pass::First));

    // An external encoder is not supported for these settings, and Build already refuses them.
    settings.bUseExternalEncoder = true;
    EXPECT_HR(E_INVALIDARG, Build());
}

TEST_F(VideoChain, SettingsMayNameAnotherKnownComponent)
{
    stream = std::make_unique<CQelvoBEBaseVideoStream>(&root);
    // SelectEncoder gets the id in a variable and writes its choice back there, so the value
    // returned is the encoder that the stream settled on.
    const auto encoderFor = [&](CVideoEncoderSettings& settings, GUID named) {
        settings.guidEncoder = named;
        EXPECT_OK(stream->Init(CopyOf(format->m_CmVideo)));
        EXPECT_OK(stream->SelectEncoder(named));
        return named;
    };
    // MPEG-4 settings may name another video encoder, here the FLV one. A component that is no
    // video encoder is passed over for the usual one, and AVC settings keep their own encoder
    // whatever they name.
    EXPECT_EQ(kFlvEncoder, encoderFor(Video<CQelvoBECmVideoSettingZAR9>(), kFlvEncoder));
    EXPECT_EQ(kMpeg4Encoder, encoderFor(Video<CQelvoBECmVideoSettingZAR9>(), CLSID_AsyncReader));
    EXPECT_EQ(kH264Encoder, encoderFor(Video<ZAR9x2PropertyAVCProfile>(), kFlvEncoder));

    EXPECT_HR(E_POINTER, stream->Init(std::make_unique<CQelvoBECmVideoSettings>()));
    EXPECT_HR(E_INVALIDARG, stream->Init(std::make_unique<CQelvoBECmAudioSettings>()));
    // A document may hold any class that the process knows; this one enters the registry with the audio settings.
    RegisterClasses<CQelvoBECmAudioSettings>();
    ASSERT_TRUE(format->m_CmVideo.Select<CQelvoBECmAudioSettingsFLAC>());
    EXPECT_HR(E_INVALIDARG, stream->Init(CopyOf(format->m_CmVideo)));
}

TEST_F(VideoChain, NewSettingsReachAnOutputThatIsConnected)
{
    Video<CQelvoBECmVideoSettingMJPEG>();
    ASSERT_OK(Build());
    // The encoder is already there, so the second call changes nothing and the new pin stays
    // unused.
    EXPECT_HR(S_FALSE, stream->CreateEncoder(&OfferVideo(), nullptr));
    const auto sink = Make<FakeFilter>();
    const FakeInputPin& input = sink->AddInput();
    root.GetGraph()->AddFilter(sink.Get(), L"Sink");
    FakeOutputPin& output = *Find<FakeEncoder>(kVideoEncoder).outputs[0];
    ASSERT_OK(root.GetGraph()->ConnectDirect(&output, sink->inputs[0], nullptr));

    // The encoder's type changes after the connection is made, as new settings can cause. Apply
    // has to connect the output again, or the sink would go on with the old type.
    output.types = {FakeVideoType(MEDIASUBTYPE_dvsd)};
    ASSERT_OK(Apply(Pass::Single));
    EXPECT_EQ(MEDIASUBTYPE_dvsd, input.Type().subtype);
}

TEST(StatisticsFile, FallsBackWhenTheFolderNameIsTooLong)
{
    StatisticsFile file;
    // 250 characters leave no room for the file name. S_FALSE tells that a name was made, but in
    // another folder than the one asked for.
    EXPECT_HR(S_FALSE, file.MakeName(std::wstring(250, L'a')));
    const std::wstring start = kOnWindows ? L"c:\\video" : L"/tmp/video";
    ASSERT_TRUE(file.Path().starts_with(start));
    // After "video" come the 36 characters of a GUID without its braces, which are added here
    // because the parser expects them.
    EXPECT_TRUE(zar9::ParseGuid("{" + Narrow(file.Path().substr(start.size(), 36)) + "}"));
    EXPECT_EQ(L".log", file.Path().substr(start.size() + 36));
}

// Build goes through the whole set-up at once, so the calls noted cover both the connection and
// the settings.
class AudioChain : public WriterFixture {
protected:
    AudioChain()
    {
        Install<FakeMpegAudioEncoder>(kMpegAudioEncoder);
        Install<FakeAdpcmEncoder>(kG726Codec);
        Install<FakeAacEncoder>(kAacEncoder);
        Install<FakeVorbisEncoder>(kVorbisEncoder);
    }

    /// A new chain for the audio settings as they are, connected to a new source pin and set up.
    HRESULT Build()
    {
        stream = std::make_unique<CQelvoBEBaseAudioStream>(&root, muxing);
        RETURN_IF_FAILED(stream->Init(CopyOf(format->m_CmAudio)));
        RETURN_IF_FAILED(stream->CreateEncoder(&OfferAudio(), nullptr));
        return stream->ApplySettings(format.get());
    }

    // Each text in refusals turns down one matching call, so two equal ones turn down two. The set
    // replaces what an earlier call left over, and the record is emptied even when Build fails.
    std::string Calls(std::multiset<std::string> refusals = {}, HRESULT result = S_OK)
    {
        record.refusals = std::move(refusals);
        EXPECT_HR(result, Build());
        return record.Take();
    }

    std::unique_ptr<CQelvoBEBaseAudioStream> stream;
    WindowsMediaAudio muxing = WindowsMediaAudio::EncodedByMuxer;
};

TEST_F(AudioChain, Mp3TriesEachVersionUntilItsInputConnects)
{
    Audio<CQelvoBECmAudioSettingsLameEncoder>();
    // The input is tried with version 1, and after a refusal with version 2. The 5(3) that follows
    // the connection belongs to the settings, which set layer and version anew.
    EXPECT_THAT(Calls({"connect"}), testing::StartsWith("5(3) 3(1) connect 3(2) connect 5(3) "));
    EXPECT_HR(S_FALSE, stream->CreateEncoder(&OfferAudio(), nullptr));

    // With all three versions refused there is nothing left to try, and no settings are sent.
    record.refusals = {"connect", "connect", "connect"};
    EXPECT_TRUE(FAILED(Build()));
    EXPECT_EQ("5(3) 3(1) connect 3(2) connect 3(3) connect", record.Take());
}

TEST_F(AudioChain, Mp3GetsTheVersionOfItsSampleRate)
{
    auto& settings = Audio<CQelvoBECmAudioSettingsLameEncoder>();
    using enum AudioBitrateMode;
    // The sample rate decides the version in 3(): 44100 gives 1, 22050 gives 2, and 11025 and 8000
    // give 3. The stereo mode goes with 7(), and the bitrate mode with 21(), where variable and
    // quality modes share the 3.
    const std::tuple<int32_t, StereoMode, AudioBitrateMode, std::string> cases[] = {
        {44100, StereoMode::Stereo, Cbr, "3(1) 9(128) 7(0) 21(1)"},
        {22050, StereoMode::Mono, Abr, "3(2) 9(128) 7(3) 21(2)"},
        {11025, StereoMode::DualChannel, Vbr, "3(3) 9(128) 7(2) 21(3)"},
        {8000, StereoMode::JointStereo, Qbr, "3(3) 9(128) 7(1) 21(3)"},
    };
    for (const auto& [sampleRate, stereo, mode, calls] : cases) {
        settings.vSampletrate.SelectValue(sampleRate);
        settings.eStereoMode.Choose(stereo);
        settings.eBitrateMode.Choose(mode);
        EXPECT_EQ("5(3) 3(1) connect 5(3) " + calls, Calls());
    }

    ChooseNothing(settings.eStereoMode);
    ChooseNothing(settings.eBitrateMode);
    // The rate is still 8000, so version 3 comes first; its refused bitrate is tried again with
    // version 2. Without choices in force, joint stereo and a constant bitrate are sent.
    EXPECT_THAT(Calls({"9(128)"}), testing::EndsWith("3(3) 9(128) 3(2) 9(128) 7(1) 21(1)"));
    // A rate of 96000 belongs to none of the three versions, so the settings are refused.
    settings.vSampletrate.vlValues = {96000};
    Calls({}, E_INVALIDARG);
}

TEST_F(AudioChain, Layer2RetriesARefusedBitrateAsMpeg1)
{
    auto& settings = Audio<CQelvoBECmAudioSettingsMpegLayer2Encoder>();
    settings.vBitrate.SelectValue(224);
    settings.eStereoMode.Choose(StereoMode::Stereo);
    settings.eBitrateMode.Choose(AudioBitrateMode::Cbr);
    // Here the input connects before a version is set. A refused bitrate moves the version from 2
    // to 1 and is sent once more; a second refusal is final and its error is returned.
    EXPECT_EQ("connect 5(2) 3(2) 9(224) 7(0) 21(1)", Calls());
    EXPECT_EQ("connect 5(2) 3(2) 9(224) 3(1) 9(224) 7(0) 21(1)", Calls({"9(224)"}));
    EXPECT_EQ("connect 5(2) 3(2) 9(224) 3(1) 9(224)", Calls({"9(224)", "9(224)"}, kRefused));
    // There is no default for a cleared bitrate here, unlike in the Vorbis chain, which then uses
    // 128000.
    settings.vBitrate.ClearValues();
    Calls({}, E_INVALIDARG);
}

TEST_F(AudioChain, AacAndVorbisFollowTheBitrateMode)
{
    using enum AudioBitrateMode;
    // For AAC, Vbr ignores the quality and sends 100, while Qbr holds it between 1 and 100. For
    // Vorbis, Abr sends half the bitrate, the bitrate and one and a half times it: 48000, 96000
    // and 144000. In the variable modes it gets the same call whatever the quality.
    const std::tuple<AudioBitrateMode, int32_t, std::string, std::string> cases[] = {
        {Cbr, 50, "12(96000)", "3(-1,96000,-1,-1)"}, {Abr, 50, "12(96000) 18(-1)", "3(48000,96000,144000,-1)"},
        {Vbr, 50, "16(100)", "3(-1,-1,-1,1000)"},    {Qbr, 50, "16(50)", "3(-1,-1,-1,1000)"},
        {Qbr, 0, "16(1)", "3(-1,-1,-1,1000)"},       {Qbr, 150, "16(100)", "3(-1,-1,-1,1000)"},
    };
    for (const auto& [mode, quality, aac, vorbis] : cases) {
        const auto callsFor = [&, mode = mode, quality = quality](CQualityAudioSettings& settings) {
            settings.vBitrate.SelectValue(96);
            settings.eBitrateMode.Choose(mode);
            settings.nQuality.value = quality;
            return Calls();
        };
        // Audio<...>() also chooses the settings in the format. It runs before the lambda, so the
        // Build inside finds them in force.
        EXPECT_EQ("connect " + aac, callsFor(Audio<CQelvoBECmAudioSettingsAACEncoder>()));
        EXPECT_EQ("connect " + vorbis, callsFor(Audio<CQelvoBECmAudioSettingsOGGEncoder>()));
    }

    auto& vorbis = Audio<CQelvoBECmAudioSettingsOGGEncoder>();
    vorbis.eBitrateMode.Choose(Cbr);
    vorbis.vBitrate.ClearValues();
    EXPECT_EQ("connect 3(-1,128000,-1,-1)", Calls());
}

TEST_F(AudioChain, TheOtherEncodersLearnNoMoreThanTheirFormat)
{
    // Both ADPCM settings use the same codec, and the number sent to it tells them apart. It has
    // to arrive before the connection.
    Audio<CQelvoBECmAudioSettingsIMAADPCMEncoder>();
    EXPECT_EQ("3(17) connect", Calls());
    Audio<CQelvoBECmAudioSettingsG726Encoder>();
    EXPECT_EQ("3(69) connect", Calls());

    Audio<CQelvoBECmAudioSettingsAMREncoder>();
    Uninstall(kAmrEncoder);
    ComPtr<IPin> output;
    // An encoder that is not installed comes back with the system's own error code, and the chain
    // then has no output to give.
    EXPECT_HR(REGDB_E_CLASSNOTREG, Build());
    EXPECT_HR(E_FAIL, stream->GetOutputPin(output));
    Install<FakeAudioEncoder>(kAmrEncoder);
    EXPECT_EQ("connect", Calls());

    Audio<CQelvoBECmAudioSettingsFLAC>();
    // The note is made when the encoder is created, so "flac connect" shows that FLAC gets no call
    // of its own between its creation and its connection, nor any after.
    Install<FakeAudioEncoder>(kFlacEncoder, [](FakeAudioEncoder& flac) { flac.Note("flac"); });
    EXPECT_EQ("flac connect", Calls());
}

TEST_F(AudioChain, PcmAndWindowsMediaHandOnTheSourcePin)
{
    const auto expectSourcePin = [&] {
        ComPtr<IPin> output;
        ASSERT_OK(Build());
        ASSERT_OK(stream->GetOutputPin(output));
        // Every Build offers a new source pin, so the one to compare with is the last.
        EXPECT_EQ(source->outputs.back(), output.Get());
    };
    Audio<CQelvoBECmAudioSettingsPCMEncoder>();
    expectSourcePin();
    auto& windowsMedia = Audio<CQelvoBECmAudioSettingsWMAEncoder>();
    expectSourcePin();

    ComPtr<IPin> output;
    windowsMedia.bUseExternalEncoder = true;
    EXPECT_HR(E_INVALIDARG, Build());
    // After a refusal the chain must not hand on the source pin, or a muxer would be given PCM as
    // if it were encoded.
    EXPECT_HR(E_POINTER, stream->GetOutputPin(output));

    // A muxer that would be handed PCM in its place.
    windowsMedia.bUseExternalEncoder = false;
    // The chain reads this value when it is built, so the change takes effect with the next Build.
    muxing = WindowsMediaAudio::Refused;
    EXPECT_HR(E_INVALIDARG, Build());
    EXPECT_HR(E_POINTER, stream->GetOutputPin(output));
}

} // namespace
