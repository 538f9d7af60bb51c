// The enumerations of the file-format settings.
#pragma once

#include "Qelvo2/settings/Enumeration.h"

enum class Container : int32_t {
    Avi = 0,
    Wmv = 1,
    Mpeg1 = 2,
    Mpeg2 = 3,
    Mp4 = 4,
    ThreeGpp = 5,
    Psp = 7,
    Nintendo = 8,
    Asf = 9,
    Flv = 10,
    Vcd = 11,
    Svcd = 12,
    Mvcd = 13,
    Dvd = 14,
    Ts = 15,
    HdTs = 16,
    Mp3 = 100,
    Mpa = 101,
    Ogg = 102,
    Wma = 103,
    Wave = 104,
    Mp4Audio = 105,
    Flac = 106,
};

/// The values are modes of the MP4 muxer.
enum class ThreeGppVariant : int32_t { ThreeGpp = 2, ThreeGpp2 = 4, Vodafone = 5, Docomo = 6 };

enum class ResizeMode : int32_t { Off = -1, Stretch = 0, Letterbox = 1, StretchBorders = 2, Cut = 3, PanAndScan = 4 };

enum class ImageEnhanceMode : int32_t {
    Off = -1,
    Fast = 1,
    Bicubic = 2,
    NearestNeighbour = 3,
    Spline16 = 4,
    Spline32 = 5,
    Lanczos3 = 6,
    Balanced = 7,
    Best = 8,
    Odu = 9,
};

/// Every row starts hidden: whoever offers a container shows its row.
class CPropContainerFormat : public Enumeration<CPropContainerFormat, Container, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CPropContainerFormat";
    static const EnumTable kTable;
};

class CPropContainer3GPPSpecification
    : public Enumeration<CPropContainer3GPPSpecification, ThreeGppVariant, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CPropContainer3GPPSpecification";
    static const EnumTable kTable;

    /// The file extension that goes with the chosen row, without a dot.
    std::string_view GetExtension() const;
};

class CPropResizeMode : public Enumeration<CPropResizeMode, ResizeMode, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CPropResizeMode";
    static const EnumTable kTable;
};

class CPropImageEnhanceMode : public Enumeration<CPropImageEnhanceMode, ImageEnhanceMode, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CPropImageEnhanceMode";
    static const EnumTable kTable;
};
