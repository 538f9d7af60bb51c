/*
 * Turns one compile-time table of class IDs, names and creation functions into the factory
 * templates that the module's entry points work with. GetFilterClasses builds them on its first
 * call: MakeTemplates expands over the row numbers, SetupOf asks MapperPinsOf what a row's pins
 * are, and Create gives the row a function of its own. When an object is wanted, Create passes the
 * row's class ID to New, which constructs the filter. The templates and setups hold pointers into
 * the table and into static arrays, so all of these must live as long as the module.
 */
#include "filters/FilterClasses.h"

#include "filters/MapperPins.h"
#include "filters/decoders/AlsoDecodes.h"
#include "filters/decoders/DecoderFilters.h"
#include "filters/encoders/AudioEncoders.h"
#include "filters/encoders/VideoEncoders.h"
#include "filters/muxers/AudioWriters.h"
#include "filters/muxers/VideoMuxers.h"
#include "filters/sources/CdSource.h"
#include "filters/sources/DvSplitter.h"
#include "filters/sources/DvdSource.h"
#include "filters/sources/FileFilters.h"
#include "filters/transforms/AudioTransformation.h"
#include "filters/transforms/Effects.h"
#include "filters/transforms/FrameRateCorrector.h"
#include "filters/transforms/VideoProcessor.h"

#include <zar9/filters/Classes.h>

#include <array>

namespace {

/// Whose class ID it is. One of the system or of another maker is served when asked for, but never registered.
enum class Owner { Ours, Others };

// One class ID and how to make its object. The same C++ class may stand in many rows, as CSplitter
// and CDecoder do, so a row describes an ID rather than a C++ type.
struct FilterClass {
    // Handed to the constructor as well, which lets one C++ class tell under which ID it was asked
    // for. Setups and templates keep its address, so rows must not be temporaries.
    CLSID clsid;
    // Decides whether the factory template carries the name. It has no influence on the pins or
    // the merit.
    Owner owner;
    // For a row of Others it reaches the setup but not the factory template.
    const WCHAR* name;
    /// Returns a new object without references. It may throw.
    CUnknown* (*create)(REFCLSID clsid, IUnknown* outer);
};

/// For a class with the constructor (clsid, outer, arguments...).
template <class Filter, auto... Arguments>
CUnknown* New(REFCLSID clsid, IUnknown* outer)
{
    // The extra arguments are template parameters, so they must be compile-time constants;
    // New<CDecoder, Decodes::Video> thus becomes a plain function whose address fits the table.
    // The object comes back without a reference, and the caller has to take the first one.
    return new Filter(clsid, outer, Arguments...);
}

using enum Owner;

// clang-format off
constexpr FilterClass kClasses[] = {
    // Sources and splitters
    {CLSID_ZAR9GeneralSplitter,  Ours,   L"ZAR9 General Splitter", New<CSplitter>},
    {CLSID_ZAR9MpegSplitter,     Ours,   L"QV MPEG1/2 Demuxer", New<CSplitter>},
    {CLSID_ZAR9FlvSplitter,      Ours,   L"Flash Demuxer", New<CSplitter>},
    {CLSID_ZAR9Mp4Source,        Ours,   L"QV MP4 Source", New<CSplittingSource>},
    {CLSID_ZAR9DvdSource,        Ours,   L"QV DVD(Plus) Source Filter", New<CDvdSource>},
    {CLSID_ZAR9AudioCdSource,    Ours,   L"ZAR9 CD Audio Source", New<CCdSource>},
    {CLSID_WAVEParser,           Others, L"WAVE Parser", New<CSplitter>},
    {CLSID_Mpeg2ProgramSplitter, Others, L"MPEG-2 Splitter", New<CSplitter>},
    {CLSID_MatroskaSplitter,     Others, L"Matroska Splitter", New<CSplitter>},
    {CLSID_OggSplitter,          Others, L"Ogg Splitter", New<CSplitter>},
    {CLSID_RealMediaSplitter,    Others, L"RM Splitter", New<CSplitter>},
    {CLSID_OggSource,            Others, L"Ogg Source", New<CSplittingSource>},
    {CLSID_MovSource,            Others, L"MOV Source", New<CSplittingSource>},
    {CLSID_AlternativeMovSource, Others, L"MOV Source", New<CSplittingSource>},
    {CLSID_FlacSource,           Others, L"FLAC Source", New<CSplittingSource>},
    {"{E436EBB5-524F-11CE-9F53-0020AF0BA770}"_guid, Others, L"File Source", New<CFileSource>},
    {"{1B544C20-FD0B-11CE-8C63-00AA0044B51E}"_guid, Others, L"AVI Splitter", New<CSplitter>},
    {"{4EB31670-9FC6-11CF-AF6E-00AA00B67A42}"_guid, Others, L"DV Splitter", New<CDvSplitter>},
    {"{336475D0-942A-11CE-A870-00AA002FEAB5}"_guid, Others, L"MPEG-1 Splitter", New<CSplitter>},
    {"{187463A0-5BB7-11D3-ACBE-0080C75E246E}"_guid, Others, L"ASF Source", New<CSplittingSource>},

    // Decoders
    {CLSID_ZAR9GeneralDecoder, Ours, L"ZAR9 General Decoder", New<CDecoder, Decodes::Both>},
    {"{1D137034-E075-428F-8A43-C0C73B7F6674}"_guid, Ours,   L"ZAR9 MPEG Subpicture Decoder", New<CSubpictureVideoDecoder>},
    {"{04AD00DC-D809-4AC4-A4BE-A75A2FF31A03}"_guid, Ours,   L"ZAR9 MPEG Video Decoder", New<CDecoder, Decodes::Video>},
    {"{4444BBA8-4D61-492B-B650-EE19B5E69821}"_guid, Ours,   L"ZAR9 Video Decoder", New<CDecoder, Decodes::Video>},
    {"{872BA198-578D-472D-B91A-A2CD7F0168C1}"_guid, Ours,   L"H264 Decoder", New<CDecoder, Decodes::Video>},
    {"{FE3AC0B3-EE36-49E7-9B11-952EF038FC20}"_guid, Ours,   L"H263/FLV Decoder", New<CDecoder, Decodes::Video>},
    {"{FEB50740-7BEF-11CE-9BD9-0000E202599C}"_guid, Others, L"MPEG-1 Decoder", New<CDecoder, Decodes::Video>},
    {"{301056D0-6DFF-11D2-9EEB-006008039E37}"_guid, Others, L"MJPEG Decoder", New<CDecoder, Decodes::Video>},
    {"{82D353DF-90BD-4382-8BC2-3F6192B76E34}"_guid, Others, L"WMV Decoder", New<CDecoder, Decodes::Video>},
    {"{CBA9E78B-49A3-49EA-93D4-6BCBA8C4DE07}"_guid, Others, L"MP43 Decoder", New<CDecoder, Decodes::Video>},
    {"{F371728A-6052-4D47-827C-D039335DFE0A}"_guid, Others, L"MP42 Decoder", New<CDecoder, Decodes::Video>},
    {"{B1B77C00-C3E4-11CF-AF79-00AA00B67A42}"_guid, Others, L"DV Decoder", New<CDvDecoder>},
    {"{238D0F23-5DC9-45A6-9BE2-666160C324DD}"_guid, Others, L"RM Video Decoder", New<CDecoder, Decodes::Video>},
    {"{56AABF11-9BAA-43A4-8B31-793BF1D42BC1}"_guid, Ours,   L"ZAR9 MPEG Audio Decoder", New<CDecoder, Decodes::Audio>},
    {"{A0669B00-1458-4A68-BD50-2C434653B412}"_guid, Ours,   L"QV LPCM DVD Audio decoder", New<CDecoder, Decodes::Audio>},
    {"{FD18B7DF-14CD-4B33-BCC1-A1BD88115521}"_guid, Ours,   L"DTS Audio decoder", New<CDecoder, Decodes::Audio>},
    {"{717CDBC7-BBE3-4580-B742-8E4A60E7C1B9}"_guid, Ours,   L"QV AAC Audio Decoder", New<CAacDecoder>},
    {"{BCEB672C-1F69-4DBF-BCBF-1940A35E8629}"_guid, Ours,   L"QV AMR Decoder", New<CDecoder, Decodes::Audio>},
    {"{A753A1EC-973E-4718-AF8E-A3F554D45C44}"_guid, Others, L"AC3 Decoder", New<CAc3Decoder>},
    {"{941A4793-A705-4312-8DFC-C11CA05F397E}"_guid, Others, L"RM Audio Decoder", New<CDecoder, Decodes::Audio>},
    {"{02391F44-2767-4E6A-A484-9B47B506F3A4}"_guid, Others, L"Vorbis Decoder", New<CDecoder, Decodes::Audio>},
    {"{05A1D945-A794-44EF-B41A-2F851A117155}"_guid, Others, L"Vorbis Decoder", New<CDecoder, Decodes::Audio>},
    {"{3376086C-D6F9-4CE4-8B89-33CD570106B5}"_guid, Others, L"FLAC Decoder", New<CDecoder, Decodes::Audio>},
    {"{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}"_guid, Others, L"WMA Decoder", New<CDecoder, Decodes::Audio>},

    // Transforms
    {"{40639AF9-5E14-4B33-AF60-E895AA26554E}"_guid, Ours,   L"ZAR9 Frame Rate Corrector", New<CFrameRateCorrector>},
    {"{6998F0F6-7903-493A-A18D-7FA1695EECAA}"_guid, Ours,   L"ZAR9 Deinterlacer", New<CDeinterlacer>},
    {"{36CDCBAE-918B-4F8F-B239-E57BD73DC9EC}"_guid, Ours,   L"QV Video Resizer", New<CVideoProcessor>},
    {"{32742DA4-D60B-434F-ABB6-C043425BADDE}"_guid, Ours,   L"ZAR9 Audio Transformation", New<CAudioTransformation>},
    {"{7B0E4659-7969-4177-B36D-39B5D6394CF0}"_guid, Ours,   L"ZAR9 Video Enhancer Processor", New<CVideoEnhancer>},
    {"{F8C1658A-ADB0-4152-9BBE-C8C59FE9D69B}"_guid, Ours,   L"ZAR9 Rotate filter", New<CVideoRotator>},
    {"{F8C1658A-ABC1-4152-9BBE-C8C59FE9D69B}"_guid, Ours,   L"ZAR9 3D filter", New<CVideo3D>},
    {"{A61FB15D-17F9-4CA8-9D39-168E2AD2696D}"_guid, Ours,   L"ZAR9 Stabilisation filter", New<CVideoStabiliser>},

    // Encoders
    {"{4444BBA8-4D61-492B-B650-EE19B5E69811}"_guid, Ours,   L"ZAR9 Video Encoder", New<CMpeg4Encoder>},
    {"{872BA198-578D-472D-B91A-A2CD7F0168C0}"_guid, Ours,   L"H264 Encoder", New<CAvcEncoder>},
    {"{BF496285-29A0-4F8F-81DC-A540A8A5E3CD}"_guid, Ours,   L"FLV Encoder", New<CFlvEncoder>},
    {"{ADE6ED54-8EB4-4157-BC77-18D4C1D26D87}"_guid, Ours,   L"ZAR9 MJPEG Encoder", New<CMjpegEncoder>},
    {"{04AD00DC-D809-4AC4-A4BE-A75A2FF31A00}"_guid, Ours,   L"ZAR9 MPEG1/2 Video Encoder", New<CMpegVideoEncoder>},
    {"{4FD8379E-9817-4DBF-A498-E0BBF11C323A}"_guid, Ours,   L"ZAR9 MPEG Audio Encoder", New<CMpegAudioEncoder>},
    {"{7F78FC39-912A-4875-AA01-AF00A3C47317}"_guid, Ours,   L"QV AAC Audio Encoder", New<CAacEncoder>},
    {"{7CF9EFA6-4E47-42A5-B0A4-F895E78AED73}"_guid, Ours,   L"ZAR9 Vorbis Encoder", New<CVorbisEncoder>},
    {"{BCEB276C-1F69-4DBF-BCBF-1940A35E8629}"_guid, Ours,   L"QV AMR Encoder", New<CAmrEncoder>},
    {"{6B2EBB90-ADAA-432D-90CE-DEEA62E05DAE}"_guid, Ours,   L"QV G726 codec", New<AlsoDecodes<CAdpcmEncoder, AV_CODEC_ID_ADPCM_G726>>},
    {"{77E3A6A3-2A24-43FA-B929-00747E4B560B}"_guid, Others, L"FLAC encoder", New<CFlacEncoder>},

    // Muxers and renderers
    {"{3EB46408-6856-4273-B7FA-84D9B7A2ABCA}"_guid, Ours,   L"ZAR9 AVI WriterMS", New<CAviMuxer>},
    {"{360D0BFE-216F-4907-A1D6-F99D33C6E12D}"_guid, Ours,   L"QV Mp4 Writer", New<CMp4Muxer>},
    {"{ACE5E609-530D-45C3-A71D-A025C1174B7F}"_guid, Ours,   L"ZAR9 MPEG format muxer", New<CMpegMuxer>},
    {"{3EB46408-6856-4273-B7FA-84D9B7A20697}"_guid, Ours,   L"ZAR9 ASF format muxer/writer", New<CAsfMuxer>},
    {"{E0E4E96E-3AC0-443B-BF35-CD7138AA0B10}"_guid, Ours,   L"FLV File format muxer", New<CFlvMuxer>},
    {"{E6228C35-5373-4824-BC22-0D9696E53DFE}"_guid, Ours,   L"QV Audio Writer", New<CAudioWriter>},
    {"{42225D2E-DEAF-4421-9D88-890BB51314CA}"_guid, Ours,   L"QV Test Renderer", New<CTestRenderer>},
};
// clang-format on

template <size_t Index>
CUnknown* Create(IUnknown* outer, HRESULT*)
{
    // The factory's signature has no room for a class ID, so the row number is baked into the
    // function: Create<0> always makes the object of the first row. The HRESULT argument is not
    // written; a constructor that fails reports it by throwing.
    return kClasses[Index].create(kClasses[Index].clsid, outer);
}

// Describes a row to the filter mapper. The row is taken by reference because the result keeps the
// address of its class ID; a copy would leave that pointer dangling after the return.
MCFilterSetup SetupOf(const FilterClass& row)
{
    // Views arrays that are static in MapperPinsOf, so the pointer stored below stays valid after
    // this span is gone. The first call also walks through the codecs of libavcodec.
    const std::span<const AMOVIESETUP_PIN> pins = MapperPinsOf(row.clsid);
    // Having pins is what makes a class registrable. The general decoder has two, so it gets
    // MERIT_UNLIKELY and canBeRegistered true; the FLV splitter has none, so it gets
    // MERIT_DO_NOT_USE, a pin count of 0 and false. A new class that the mapper should find
    // therefore needs pins in MapperPinsOf, not just a row in the table. The size is cast because
    // braces refuse to narrow a 64-bit size_t to UINT.
    return {.clsid = &row.clsid,
            .name = row.name,
            .merit = DWORD(pins.empty() ? MERIT_DO_NOT_USE : MERIT_UNLIKELY),
            .pinCount = UINT(pins.size()),
            .pins = pins.data(),
            .canBeRegistered = !pins.empty()};
}

// Expands the table into one template per row. The indices must be 0, 1, 2 and so on without gaps:
// setups is filled by position in the pack but read by row number, and the two agree only for such
// a sequence.
template <size_t... Indices>
auto MakeTemplates(std::index_sequence<Indices...>)
{
    // Static because the returned templates point into it. As a local it would be gone when the
    // function returns; at namespace scope it would query libavcodec while the DLL is being
    // loaded.
    static const MCFilterSetup setups[] = {SetupOf(kClasses[Indices])...};
    // The pack expansion makes one entry per row, in table order. A null name marks a class that
    // belongs to others: row 6, the WAVE parser, gets a null name here although its setup still
    // holds the text. The class ID is set in either case, so the class can still be looked up by
    // it. Create<Indices> is a different function for each row, whereas setup is an address in the
    // array above.
    return std::array{CFactoryTemplate{.name = kClasses[Indices].owner == Ours ? kClasses[Indices].name : nullptr,
                                       .clsid = &kClasses[Indices].clsid,
                                       .create = Create<Indices>,
                                       .setup = &setups[Indices]}...};
}

} // namespace

// Takes the number of rows from the table itself, so adding or removing a row needs no change
// here.
FactoryTemplates GetFilterClasses()
{
    // Built once, on the first call; the language makes other threads wait until it is done. If
    // building throws, the static stays uninitialised and the next call tries again.
    static const auto templates = MakeTemplates(std::make_index_sequence<std::size(kClasses)>());
    return templates;
}
