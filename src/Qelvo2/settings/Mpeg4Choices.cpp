#include "Qelvo2/settings/Mpeg4Choices.h"

namespace {

// clang-format off
constexpr EnumRow kFourCCs[] = {
    {"eFOURCC_ZAR9", Mpeg4FourCC::Zar9, {"ZAR9", 26068}, {"FOURCC ZAR9", 26069}},
    {"eFOURCC_DX50", Mpeg4FourCC::Dx50, {"DX50", 26070}, {"FOURCC DX50", 26071}},
    {"eFOURCC_XVID", Mpeg4FourCC::Xvid, {"XVID", 26072}, {"FOURCC XVID", 26073}},
    {"eFOURCC_MP4V", Mpeg4FourCC::Mp4v, {"MP4V", 26074}, {"FOURCC MP4V", 26075}},
    {"eFOURCC_MP4S", Mpeg4FourCC::Mp4s, {"MP4S", 26076}, {"FOURCC MP4S", 26077}},
};

constexpr EnumRow kProfiles[] = {
    {"ePROFILE_UNRESTRICTED", Mpeg4Profile::Unrestricted,   {"Unrestricted", 25980},     {"", 25980}, kHidden},
    {"ePROFILE_HHD",          Mpeg4Profile::HandHeld,       {"Hand-held Device", 25972}, {"", 25973}, kHidden},
    {"ePROFILE_PORTABLE",     Mpeg4Profile::Portable,       {"Portable Device", 25974},  {"", 25975}, kHidden},
    {"ePROFILE_HOMETHEATRE",  Mpeg4Profile::HomeTheater,    {"Home Theater", 25976},     {"", 25977}, kHidden},
    {"ePROFILE_HIGHDEF",      Mpeg4Profile::HighDefinition, {"High Definition", 25978},  {"", 25979}, kHidden},
    {"ePROFILE_ASL5",         Mpeg4Profile::Asl5,           {"ASL5", 25970},             {"", 25971}, kHidden},
};

constexpr EnumRow kQualities[] = {
    {"qQUALITY_HIGHEST",  VideoQuality::Highest,  {"Highest", 25998}, {"", 25999}},
    {"qQUALITY_HIGH",     VideoQuality::High,     {"High", 26000},
        {"Indicates high quality encoding at lower performance.", 26001}},
    {"qQUALITY_MEDIUM",   VideoQuality::Medium,   {"Medium", 26002},
        {"Indicates medium quality and performance.", 26003}},
    {"qQUALITY_LOW",      VideoQuality::Low,      {"Low", 26004},
        {"Indicates low quality/high performance encoding.", 26005}},
    {"qQUALITY_LOWEST",   VideoQuality::Lowest,   {"Lowest", 26006},
        {"Indicates lowest quality / highest performance encoding.", 26007}},
    {"qQUALITY_REALTIME", VideoQuality::RealTime, {"Real time", 26008}, {"", 26009}},
};

constexpr EnumRow kPsychovisualLevels[] = {
    {"ePSYLEVEL_OFF",      PsychovisualLevel::Off,      {"Off", 25984},
        {"For not using psychovisual enhancements at all(fastest).", 25985}},
    {"ePSYLEVEL_LOW",      PsychovisualLevel::Low,      {"Low", 25986},
        {"Indicates employing low complexity algorithms only(fast).", 25987}},
    {"ePSYLEVEL_BALANCED", PsychovisualLevel::Balanced, {"Balanced", 25988},
        {"Indicates a good compromise between quality and speed.", 25989}},
    {"ePSYLEVEL_HIGH",     PsychovisualLevel::High,     {"High", 25990},
        {"Indicates optimizing for high quality(slow).", 25991}},
    {"ePSYLEVEL_ULTRA",    PsychovisualLevel::Ultra,    {"Ultra", 25992},
        {"Indicates aiming at highest possible quality(even slower).", 25993}},
};

constexpr EnumRow kContentTypes[] = {
    {"eCONTENT_GENERIC", ContentType::Generic, {"Generic", 25950},
        {"For not using any specific optimization.", 25951}},
    {"eCONTENT_FILM",    ContentType::Film,    {"Film", 25948},
        {"Indicates that the input source is film material.", 25949}},
    {"eCONTENT_CARTOON", ContentType::Cartoon, {"Carton", 25946},
        {"Indicates a cartoon-like video input.", 25947}, kHidden},
};

constexpr EnumRow kInterlacings[] = {
    {"eINTERLACED_PROGRESSIVE", Interlacing::Progressive, {"Progressive", 26060},
        {"Indicates the input is progressive.", 26061}},
    {"eINTERLACED_TOP",         Interlacing::TopFirst,    {"Top first", 26062},
        {"Indicates the input is interlaced, with top field first.", 26063}},
    {"eINTERLACED_BOTTOM",      Interlacing::BottomFirst, {"Bottom first", 26064},
        {"Indicates the input is interlaced, with bottom field first.", 26065}},
};

constexpr EnumRow kQuantizationModes[] = {
    {"QUANT_H263", QuantizationMode::H263, {"H.263 quantization", 26054}, {"", 26055}},
    {"QUANT_MPEG", QuantizationMode::Mpeg, {"MPEG quantization", 26056},  {"", 26057}},
};

constexpr EnumRow kResizeMethods[] = {
    {"",               ResizeMethod::Off,    {"Off", 26026},    {"No resize", 26027}},
    {"eeResizeNormal", ResizeMethod::Normal, {"Normal", 26028}, {"Normal resize method", 26029}},
    {"eeResizeSoft",   ResizeMethod::Soft,   {"Soft", 26022},   {"Soft resize method", 26023}},
    {"eeResizeSharp",  ResizeMethod::Sharp,  {"Sharp", 26030},  {"Sharp resize method", 26031}},
};
// clang-format on

} // namespace

constexpr EnumTable CPropZAR9EncoderFOURCCs::kTable = {
    .caption = {{"ZAR9 encoders FOURCCs", 26066}, {"", 26067}, kHidden},
    .rows = kFourCCs,
    .initialIndex = 1,
};

constexpr EnumTable CPropEncoderProfile::kTable = {
    .caption = {{"Encoder Profile", 25968}, {"", 25969}, kHidden, kFixed},
    .rows = kProfiles,
    .retiredRows = 1,
};

constexpr EnumTable CPropVideoQuality::kTable = {
    .caption = {{"Quality", 25996}, {"The quality indicates the compression/quality level", 25997}},
    .rows = kQualities,
    .initialIndex = 2,
};

constexpr EnumTable CPropPsychovisualLevel::kTable = {
    .caption = {{"Psychovisual Level", 25982},
                {"The Psychovisual Level indicates the complexity level of the psychovisual enhancement algorithms "
                 "employed by the encoder. The psychovisual enhancements aim at specifically improving the perceived "
                 "quality of a coded video stream.",
                 25983}},
    .rows = kPsychovisualLevels,
    .initialIndex = 1,
};

constexpr EnumTable CPropContentType::kTable = {
    .caption = {{"Content Type", 25944},
                {"The Content Type indicates the content-specific optimizations that are used by the encoder. Content "
                 "specific optimizations aim at improving the picture quality of the coded video for specific content "
                 "types.",
                 25945},
                kHidden},
    .rows = kContentTypes,
    .retiredRows = 1,
};

constexpr EnumTable CPropInterlaced::kTable = {
    .caption = {{"Input interlace", 26058}, {"", 26059}},
    .rows = kInterlacings,
};

constexpr EnumTable CPropQuantizationMode::kTable = {
    .caption = {{"Quantization mode", 26052},
                {"The quant_type field indicates the quantization mode, and shall be set to one of the following "
                 "constants. If the interoperability profile does not support MPEG quantization, the encoder will "
                 "default to H.263 quantization.",
                 26053}},
    .rows = kQuantizationModes,
};

constexpr EnumTable CQelvoBECmResizeMethod::kTable = {
    .caption = {{"Resize Method", 26024}, {"Resize method type", 26025}},
    .rows = kResizeMethods,
    .defaultIndexKey = "m_dwDefaultMethod",
};
