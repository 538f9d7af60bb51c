/*
 * Translates a settings document for H.264 into the setup of FFmpeg's libx264 encoder. SetSettings
 * parses and keeps the document, and Setup reads it anew on each call. Most settings become one
 * colon-separated text for x264-params, which Parameters builds from tables; rate control, the tag
 * and the key frame interval go into the setup on their own. A first pass also leaves side files
 * next to its statistics, which the filter remembers and deletes when it is destroyed.
 */
#include "filters/encoders/VideoEncoders.h"
#include "platform/support/Text.h"

#include <algorithm>
#include <cstdint>

extern "C" {
#include <x264.h>
}

namespace {

// Pairs a name in the settings document with the x264 option that takes its value.
struct OptionRow {
    const char* member;
    const char* option;
};

// A number that is 0 leaves the option as the codec has it.
constexpr OptionRow kIntegers[] = {
    {"iMinKeyFrameInterval", "min-keyint"},
    {"iVBVBufferSize", "vbv-bufsize"},
    {"iVBVMaxBitrate", "vbv-maxrate"},
    {"iMERange", "merange"},
    {"iMESceneChangeSensitivity", "scenecut"},
    {"eMESubPelRefinement", "subme"},
    {"iBFrameBias", "b-bias"},
    {"iMinimumQuantizer", "qpmin"},
    {"iMaximumQuantizer", "qpmax"},
    {"iMaximumQuantizerDelta", "qpstep"},
    {"dChromaQPOffset", "chroma-qp-offset"},
    {"eAVCTrellis", "trellis"},
    {"iAVCNbOfRefFrames", "ref"},
    {"eAVCLevel", "level"},
};

// Only values above 0 are passed on, so a negative one counts as not given, unlike among the
// integers.
constexpr OptionRow kFractions[] = {
    {"dVBVInitialBuffer", "vbv-init"},        {"dBitrateVariance", "ratetol"},
    {"dQuantizerCompression", "qcomp"},       {"dTempComplexityBlur", "cplxblur"},
    {"dTempQuanBlurAfterCC", "qblur"},        {"dFactorBetweenIandPQuants", "ipratio"},
    {"dFactorBetweenPandBQuants", "pbratio"},
};

// A flag missing from the document leaves the codec's default; one that is there is passed on as 0
// or 1.
constexpr OptionRow kFlags[] = {
    {"bMEChroma", "chroma-me"},
    {"bMixedRef", "mixed-refs"},
    {"bAdaptiveDCT", "8x8dct"},
    {"bWeightedBPrediction", "weightb"},
    {"bNoFastPSkip", "no-fast-pskip"},
    {"bNoDctDecimate", "no-dct-decimate"},
    {"bUseCabac", "cabac"},
};

constexpr OptionRow kPartitions[] = {
    {"bI4x4MV", "i4x4"}, {"bI8x8MV", "i8x8"}, {"bP16x16MV", "p8x8"}, {"bP8x8MV", "p4x4"}, {"bB16x16MV", "b8x8"},
};

// `options` may hold several, joined by colons, and is added when the member equals `value`. A
// value without a row adds nothing.
struct ChoiceRow {
    const char* member;
    int value;
    const char* options;
};

// These come last, so that a profile takes away the tools that it lacks.
constexpr ChoiceRow kChoices[] = {
    {"eMEType", 1, "me=hex"},
    {"eMEType", 2, "me=umh"},
    {"eMEType", 3, "me=esa"},
    {"eBFramePredictionMode", 1, "direct=spatial"},
    {"eBFramePredictionMode", 2, "direct=temporal"},
    {"eBFramePredictionMode", 3, "direct=auto"},
    {"eQuantizationMatrixMode", 1, "cqm=jvt"},
    {"eAVCProfile", 66, "8x8dct=0:cqm=flat:cabac=0:bframes=0:weightp=0"},
    {"eAVCProfile", 77, "8x8dct=0:cqm=flat"},
};

/// The instructions that x264 finds on the processor, less AVX-512. Its AVX-512 code for the macroblock tree takes
/// eight macroblocks at a time and runs on past the end of a row whose width is no multiple of eight, adding what lies
/// there, unset memory among it, to the costs of the reference pictures. The stream would then hang on what earlier
/// work in the process left in memory, and differ from job to job of one batch.
std::string InstructionSets()
{
    static const uint32_t sets = [] {
        x264_param_t defaults;
        x264_param_default(&defaults);
        return defaults.cpu & ~uint32_t(X264_CPU_AVX512);
    }();
    // x264 takes a number here as the bit mask itself.
    return FormatText("asm=%u", sets);
}

/// The codec's own options, as one text.
class Parameters {
public:
    // The order counts, since the later of two equal options wins: with eAVCProfile 66, the
    // cabac=1 of a set bUseCabac is overruled by the row's cabac=0.
    explicit Parameters(const SettingsDocument& settings) : m_settings(settings)
    {
        AddNumbers();
        AddFlags();
        AddPartitions();
        AddTools();
        for (const ChoiceRow& row : kChoices) {
            if (settings.Integer(row.member) == row.value)
                Add(row.options);
        }
        Add(InstructionSets());
    }

    const std::string& Text() const { return m_text; }

private:
    void Add(const std::string& options) { m_text += (m_text.empty() ? "" : ":") + options; }
    // A missing flag is not equal to false, so a tool counts as on until the document turns it
    // off.
    bool IsOff(const char* member) const { return m_settings.Flag(member) == false; }

    // Negative numbers pass, as offsets need them: -2 for dChromaQPOffset gives
    // chroma-qp-offset=-2.
    void AddInteger(const char* member, const char* option)
    {
        if (const int value = m_settings.Integer(member))
            Add(FormatText("%s=%d", option, value));
    }

    void AddNumbers()
    {
        for (const OptionRow& row : kIntegers)
            AddInteger(row.member, row.option);
        for (const OptionRow& row : kFractions) {
            if (const double value = m_settings.Number(row.member); value > 0)
                Add(FormatText("%s=%g", row.option, value));
        }
    }

    void AddFlags()
    {
        for (const OptionRow& row : kFlags) {
            if (const std::optional<bool> flag = m_settings.Flag(row.member))
                Add(FormatText("%s=%d", row.option, int(*flag)));
        }
    }

    void AddPartitions()
    {
        // Starting from none makes the list exact, whatever the codec's default. With all left on
        // it ends as none,i4x4,i8x8,p8x8,p4x4,b8x8.
        std::string partitions = "partitions=none";
        for (const OptionRow& row : kPartitions) {
            if (!IsOff(row.member))
                partitions += std::string(",") + row.option;
        }
        Add(partitions);
    }

    /// Those with a switch and values.
    void AddTools()
    {
        if (!IsOff("bNoiseReduction"))
            AddInteger("iNoiseReduction", "nr");
        // Off needs an explicit 0, because AddInteger leaves a count of 0 out and the codec would
        // then use its own number.
        if (IsOff("bUseBFrames"))
            Add("bframes=0");
        else
            AddInteger("iNumberOfBFrames", "bframes");
        if (IsOff("bBFramePyramid"))
            Add("b-pyramid=none");
        Add(IsOff("bEnableDeblocking") ? "no-deblock=1"
                                       : FormatText("deblock=%d,%d", m_settings.Integer("iDeblockingStrength"),
                                                    m_settings.Integer("iDeblockingThreshold")));
    }

    // Not a copy, so the document must outlive this object.
    const SettingsDocument& m_settings;
    std::string m_text;
};

std::wstring StatisticsFileOf(const SettingsDocument& settings)
{
    return Widen(settings.Text("wsIntermeiateFile"));
}

// libx264 writes and reads the statistics file itself and so needs the path as an option too.
void UsePass(EncoderSetup& setup, EncoderPass pass, const SettingsDocument& settings)
{
    setup.pass = pass;
    setup.statisticsFile = StatisticsFileOf(settings);
    setup.options.Set("stats", Narrow(setup.statisticsFile));
}

void ChooseRateControl(EncoderSetup& setup, const SettingsDocument& settings)
{
    // At 0, x264's qp is lossless. So bLossless takes effect only while iQPConstant is 0; a
    // quantizer of 20 gives qp=20 either way.
    const int quantizer = settings.Integer("iQPConstant");
    const int secondPassBitrate = settings.Integer("iSecondPassBitrate");
    const int64_t bitrate = std::max(settings.Integer("iBitrate"), 0) * kBitsPerKilobit;

    switch (AvcRateControl(settings.Integer("eRateControlMode"))) {
    case AvcRateControl::ConstantQuantizer:
        // A new profile has every flag set, so bLossless alone does not overrule a bitrate or a quantizer.
        if (quantizer > 0 || settings.Flag("bLossless") == true)
            setup.options.Set("qp", quantizer);
        break;
    case AvcRateControl::ConstantQuality:
        if (const int quality = settings.Integer("iRFConstant"); quality > 0)
            setup.options.Set("crf", quality);
        break;
    case AvcRateControl::FirstPass:
        UsePass(setup, EncoderPass::First, settings);
        setup.bitrate = bitrate;
        break;
    case AvcRateControl::SecondPass:
        UsePass(setup, EncoderPass::Second, settings);
        // Without a bitrate of its own the second pass takes the common one: an iBitrate of 2000
        // gives 2,000,000 bit/s.
        setup.bitrate = secondPassBitrate > 0 ? secondPassBitrate * kBitsPerKilobit : bitrate;
        break;
    default: setup.bitrate = bitrate;
    }
}

} // namespace

// The statistics file is not among these, as a second pass has to read it. Deleting a path that
// was never created just fails.
CAvcEncoder::~CAvcEncoder()
{
    for (const std::wstring& path : m_sideFiles)
        DeleteFileW(path.c_str());
}

STDMETHODIMP CAvcEncoder::SetSettings(BSTR document)
try {
    RETURN_IF_NULL(document);
    // Setup reads the document under the same lock, so it cannot meet one that is half replaced.
    const AutoLock lock(Lock());
    RETURN_IF_FAILED(m_settings.Read(Narrow(document, CP_THREAD_ACP), "ZAR9x2PropertyAVCProfile"));

    const std::wstring statistics = StatisticsFileOf(m_settings);
    if (AvcRateControl(m_settings.Integer("eRateControlMode")) == AvcRateControl::FirstPass && !statistics.empty()) {
        // Paths from earlier calls stay in the list, so their files are deleted too.
        for (const wchar_t* suffix : {L".temp", L".mbtree", L".mbtree.temp"})
            m_sideFiles.push_back(statistics + suffix);
    }
    return S_OK;
}
// No exception may leave a COM method, so a failed allocation becomes an HRESULT.
CATCH_RETURN()

EncoderSetup CAvcEncoder::Setup(const RawStream&) const
{
    EncoderSetup setup{.codec = "libx264", .evenSize = true};
    // A text of any other length leaves the tag at 0. The masks keep a char above 0x7F from
    // spreading its sign over the other bytes.
    if (const std::string tag = m_settings.Text("sFourCC"); tag.size() == sizeof setup.tag)
        setup.tag = MKTAG(tag[0] & 0xFF, tag[1] & 0xFF, tag[2] & 0xFF, tag[3] & 0xFF);
    setup.keyFrameInterval = m_settings.Integer("iMaxKeyFrameInterval");
    setup.options.Set("x264-params", Parameters(m_settings).Text());
    ChooseRateControl(setup, m_settings);
    return setup;
}
