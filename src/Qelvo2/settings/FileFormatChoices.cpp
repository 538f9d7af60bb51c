/*
 * Holds the constant tables behind four settings: container, 3GPP variant, resize mode and image
 * enhancement. Each row ties a persisted key to a value and its texts, and each kTable adds a
 * caption to its rows. The Enumeration template hands kTable to the constructor, which makes one
 * entry for each row, and to BuildPropertyMap, which persists the same rows. Choices are kept as
 * row indices and not as values, so the order of the rows is part of the stored format.
 */
#include "Qelvo2/settings/FileFormatChoices.h"

namespace {

// clang-format off
constexpr EnumRow kContainers[] = {
    {"eCONTAINERFORMAT_AVI",        Container::Avi,      {"AVI", 25806},   {"Sets container to AVI", 25807},   kHidden},
    {"eCONTAINERFORMAT_WMV",        Container::Wmv,      {"WMV", 25810},   {"Sets container to WMV", 25811},   kHidden},
    {"eCONTAINERFORMAT_MPEG1",      Container::Mpeg1,    {"MPEG1", 25812}, {"Sets container to MPEG1", 25813}, kHidden},
    {"eCONTAINERFORMAT_MPEG2",      Container::Mpeg2,    {"MPEG2", 25814}, {"Sets container to MPEG2", 25815}, kHidden},
    {"eCONTAINERFORMAT_MP4",        Container::Mp4,      {"MP4", 25816},   {"Sets container to MP4", 25817},   kHidden},
    {"eCONTAINERFORMAT_3GPP",       Container::ThreeGpp, {"3GPP", 25818},  {"Sets container to 3GPP", 25819},  kHidden},
    {"eCONTAINERFORMAT_PSP",        Container::Psp,      {"PSP", 25822},   {"Sets container to PSP", 25823},   kHidden},
    {"eCONTAINERFORMAT_NINTENDO",   Container::Nintendo,
        {"Nintendo", 25824}, {"Sets container to Nintendo", 25825}, kHidden},
    {"eCONTAINERFORMAT_ASF",        Container::Asf,      {"ASF", 25808},   {"Sets container to ASF", 25809},   kHidden},
    {"eCONTAINERFORMAT_FLV",        Container::Flv,
        {"Flash Video", 26158}, {"Sets container to Flash Video", 26159}, kHidden},
    {"eCONTAINERFORMAT_AUDIO_MP3",  Container::Mp3,      {"Mp3", 26274},       {"Mp3", 26275},       kHidden},
    {"eCONTAINERFORMAT_AUDIO_MPA",  Container::Mpa,      {"MPA", 26276},       {"MPA", 26277},       kHidden},
    {"eCONTAINERFORMAT_AUDIO_OGG",  Container::Ogg,      {"OGG", 26278},       {"OGG", 26279},       kHidden},
    {"eCONTAINERFORMAT_AUDIO_WMA",  Container::Wma,      {"WMA", 26280},       {"WMA", 26281},       kHidden},
    {"eCONTAINERFORMAT_AUDIO_WAVE", Container::Wave,     {"Wave", 26282},      {"Wave", 26283},      kHidden},
    {"eCONTAINERFORMAT_AUDIO_MP4",  Container::Mp4Audio, {"Mp4 Audio", 25816}, {"Mp4 Audio", 25817}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_VCD",  Container::Vcd,
        {"VCD Video", 26262}, {"Sets container to VCD Video", 26263}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_SVCD", Container::Svcd,
        {"SVCD Video", 26264}, {"Sets container to SVCD Video", 26265}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_MVCD", Container::Mvcd,
        {"MVCD Video", 26266}, {"Sets container to MVCD Video", 26267}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_DVD",  Container::Dvd,
        {"DVD Video", 26268}, {"Sets container to DVD Video", 26269}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_MPEG2_TS", Container::Ts,
        {"Mpeg2 Video TS", 26270}, {"Sets container to Mpeg2 Video TS", 26270}, kHidden},
    {"eCONTAINERFORMAT_VIDEO_MPEG_TS_HD", Container::HdTs,
        {"Mpeg Video HD TS", 26272}, {"Sets container to Mpeg Video HD TS", 26273}, kHidden},
    {"eCONTAINERFORMAT_AUDIO_FLAC", Container::Flac,     {"FLAC"},             {"FLAC Losless audio"}, kHidden},
};

// Rows 2 and 3 share the value ThreeGpp2, so code that asks for the value cannot tell the KDDI
// choice from plain 3GPP2; only the index does. The Vodafone row has a value of its own although
// its text says 3GPP2, and this decides its file extension in GetExtension.
constexpr EnumRow kThreeGppVariants[] = {
    {"eSPECIFICATION_3GPP",       ThreeGppVariant::ThreeGpp,  {"3GPP", 25794}, {"Container Type 3GPP", 25795}},
    {"eSPECIFICATION_3GPP_DOCO",  ThreeGppVariant::Docomo,
        {"3GPP (DoCoMo/NTT)", 25796}, {"Container Type 3GPP for DoCoMo (NTT)", 25797}},
    {"eSPECIFICATION_3GPP2",      ThreeGppVariant::ThreeGpp2, {"3GPP2", 25798}, {"Container Type 3GPP2", 25799}},
    {"eSPECIFICATION_3GPP2_KDDI", ThreeGppVariant::ThreeGpp2,
        {"3GPP2 (au/KDDI)", 25800}, {"Container Type 3GPP2 for au (KDDI)", 25801}},
    {"eSPECIFICATION_3GPP2_VODA", ThreeGppVariant::Vodafone,
        {"3GPP2 (Vodafone)", 25802}, {"Container Type 3GPP2 for Vodafone", 25803}},
};

// A stored choice of 2 means letterbox. A row inserted above it would make the same document mean
// another mode, so new rows belong at the end.
constexpr EnumRow kResizeModes[] = {
    {"eRESIZEMODE_OFF",       ResizeMode::Off,        {"OFF", 26026},       {"Sets resize mode off", 26027}},
    {"eRESIZEMODE_STRETCH",   ResizeMode::Stretch,    {"Stretch", 26102},   {"Sets resize mode to stretch", 26103}},
    {"eRESIZEMODE_LETTERBOX", ResizeMode::Letterbox,  {"Letterbox", 26104}, {"Sets resize mode to letterbox", 26105}},
    {"eRESIZEMODE_NONLINSTRETCH", ResizeMode::StretchBorders,
        {"Stretch Borders", 26100}, {"Sets resize mode to stretch borders", 26101}},
    {"eRESIZEMODE_CUT",       ResizeMode::Cut,        {"Cut", 26106},       {"Sets resize mode to cut", 26107}},
    {"eRESIZEMODE_PAN_SCAN",  ResizeMode::PanAndScan,
        {"Pan and Scan", 26108}, {"Sets resize mode to Pan and Scan", 26109}},
};

// The rows without texts are hidden but not retired: they have keys, so they are persisted, and
// code or a document can still choose them. Hidden rows also keep their indices. Balanced is the
// third visible row but has index 7, so a user interface that lists only visible rows must map a
// pick back to the row's index.
constexpr EnumRow kImageEnhanceModes[] = {
    {"eIMAGEENHANCEMODE_OFF",      ImageEnhanceMode::Off,      {"Off", 26112},  {"Sets enhance mode to of", 26113}},
    {"eIMAGEENHANCEMODE_FAST",     ImageEnhanceMode::Fast,     {"Fast", 26114}, {"Sets resize mode to fast", 26115}},
    {"eIMAGEENHANCEMODE_BICUBIC",  ImageEnhanceMode::Bicubic,          {}, {}, kHidden},
    {"eIMAGEENHANCEMODE_NN",       ImageEnhanceMode::NearestNeighbour, {}, {}, kHidden},
    {"eIMAGEENHANCEMODE_SPLINE16", ImageEnhanceMode::Spline16,         {}, {}, kHidden},
    {"eIMAGEENHANCEMODE_SPLINE32", ImageEnhanceMode::Spline32,         {}, {}, kHidden},
    {"eIMAGEENHANCEMODE_LANC3",    ImageEnhanceMode::Lanczos3,         {}, {}, kHidden},
    {"eIMAGEENHANCEMODE_BALANCED", ImageEnhanceMode::Balanced,
        {"Balanced", 26116}, {"Sets resize mode to balanced", 26117}},
    {"eIMAGEENHANCEMODE_BEST",     ImageEnhanceMode::Best,     {"Best", 26118}, {"Sets resize mode to best", 26119}},
    {"eIMAGEENHANCEMODE_ODU",      ImageEnhanceMode::Odu,              {}, {}, kHidden},
};
// clang-format on

} // namespace

// No initial index is given, so a new object starts at row 0, which is AVI. The caption and all
// rows start hidden, but that does not stop a choice, since no row is retired. Being constexpr,
// the table is ready before any dynamic initialization and can serve objects that are constructed
// at program start.
constexpr EnumTable CPropContainerFormat::kTable = {
    .caption = {{"Container Format", 25804}, {"Sets the used container format.", 25805}, kHidden},
    .rows = kContainers,
};

// Here only the caption is hidden; the rows take the default of EnumRow and are visible. A new
// object starts with plain 3GPP.
constexpr EnumTable CPropContainer3GPPSpecification::kTable = {
    .caption = {{"3GPP Specification", 25792}, {"3GPP Specification: 3GPP or 3GPP2", 25793}, kHidden},
    .rows = kThreeGppVariants,
};

constexpr EnumTable CPropResizeMode::kTable = {
    .caption = {{"Resize Mode", 26098}, {"Sets the used resize mode.", 26099}, kHidden},
    .rows = kResizeModes,
};

// The only one of the four settings whose caption starts visible. A new object starts with
// enhancement off.
constexpr EnumTable CPropImageEnhanceMode::kTable = {
    .caption = {{"Image Enhance Mode", 26110}, {"Sets the used image enhancer mode.", 26111}},
    .rows = kImageEnhanceModes,
};

// Gives the extension without a dot, as a view of a literal that stays valid for the whole run.
std::string_view CPropContainer3GPPSpecification::GetExtension() const
{
    // The value comes from the constant table and not from the object's rows, so a document that
    // changes a row's value cannot change the extension. Index 3 (KDDI) gives 3g2, index 4
    // (Vodafone) gives 3gp. An index outside the list gives an empty optional, which equals no
    // value, so the result is 3gp.
    return GetBuiltInValue() == ThreeGppVariant::ThreeGpp2 ? "3g2" : "3gp";
}
