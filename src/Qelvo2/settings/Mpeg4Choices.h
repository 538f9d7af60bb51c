// The enumerations of the MPEG-4 encoder settings. Their values reach the encoder as they are.
#pragma once

#include "Qelvo2/settings/Enumeration.h"

enum class Mpeg4FourCC : int32_t { Zar9 = 0, Dx50 = 1, Xvid = 2, Mp4v = 3, Mp4s = 4 };
enum class Mpeg4Profile : int32_t {
    Unrestricted = 0,
    HandHeld = 1,
    Portable = 2,
    HomeTheater = 3,
    HighDefinition = 4,
    Asl5 = 5
};
enum class VideoQuality : int32_t { Highest = 0, High = 1, Medium = 2, Low = 3, Lowest = 4, RealTime = 5 };
enum class PsychovisualLevel : int32_t { Off = 0, Low = 1, Balanced = 2, High = 3, Ultra = 4 };
enum class ContentType : int32_t { Generic = 0, Film = 1, Cartoon = 2 };
enum class Interlacing : int32_t { Progressive = 0, TopFirst = 1, BottomFirst = 2 };
enum class QuantizationMode : int32_t { H263 = 0, Mpeg = 1 };
enum class ResizeMethod : int32_t { Off = -1, Normal = 0, Soft = 1, Sharp = 2 };

class CPropZAR9EncoderFOURCCs : public Enumeration<CPropZAR9EncoderFOURCCs, Mpeg4FourCC> {
public:
    static constexpr std::string_view kClassName = "CPropZAR9EncoderFOURCCs";
    static const EnumTable kTable;
};

class CPropEncoderProfile : public Enumeration<CPropEncoderProfile, Mpeg4Profile, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CPropEncoderProfile";
    static const EnumTable kTable;
};

class CPropVideoQuality : public Enumeration<CPropVideoQuality, VideoQuality> {
public:
    static constexpr std::string_view kClassName = "CPropVideoQuality";
    static const EnumTable kTable;
};

class CPropPsychovisualLevel : public Enumeration<CPropPsychovisualLevel, PsychovisualLevel> {
public:
    static constexpr std::string_view kClassName = "CPropPsychovisualLevel";
    static const EnumTable kTable;
};

class CPropContentType : public Enumeration<CPropContentType, ContentType> {
public:
    static constexpr std::string_view kClassName = "CPropContentType";
    static const EnumTable kTable;
};

class CPropInterlaced : public Enumeration<CPropInterlaced, Interlacing> {
public:
    static constexpr std::string_view kClassName = "CPropInterlaced";
    static const EnumTable kTable;
};

class CPropQuantizationMode : public Enumeration<CPropQuantizationMode, QuantizationMode> {
public:
    static constexpr std::string_view kClassName = "CPropQuantizationMode";
    static const EnumTable kTable;
};

class CQelvoBECmResizeMethod : public Enumeration<CQelvoBECmResizeMethod, ResizeMethod, CNotifyingEnumeration> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmResizeMethod";
    static const EnumTable kTable;
};
