// The enumerations of the MPEG-1 and MPEG-2 encoder settings.
#pragma once

#include "Qelvo2/settings/Enumeration.h"

/// The height term is in the upper half of a value and the width term in the lower.
enum class DisplayAspectRatio : int32_t {
    SquarePixel = 1 << 16 | 1,
    Standard = 3 << 16 | 4,
    Wide = 9 << 16 | 16,
    Cinema = 100 << 16 | 221,
};

enum class VideoBitrateMode : int32_t { Cbr = 0, Abr = 1, Vbr = 2, Qvbr = 3 };

class CPropDisplayAspectRatio : public Enumeration<CPropDisplayAspectRatio, DisplayAspectRatio> {
public:
    static constexpr std::string_view kClassName = "CPropDisplayAspectRatio";
    static const EnumTable kTable;

    /// -1 : -1 for square pixels. A choice outside the list gives 0 : 0 and E_INVALIDARG, whatever the default.
    HRESULT GetAspectRatio(int32_t& x, int32_t& y) const;
};

class CPropVideoBitrateControlMode : public Enumeration<CPropVideoBitrateControlMode, VideoBitrateMode> {
public:
    static constexpr std::string_view kClassName = "CPropVideoBitrateControlMode";
    static const EnumTable kTable;
};
