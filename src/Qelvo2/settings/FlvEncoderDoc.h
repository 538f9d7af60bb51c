#pragma once

#include "Qelvo2/propsys/Persistable.h"

/// What the Flash Video encoder is configured with for one pass, as XML text. It is no part of a profile.
class ZAR9x2FLVEncoderDoc : public Persistable<ZAR9x2FLVEncoderDoc> {
public:
    static constexpr std::string_view kClassName = "ZAR9x2FLVEncoderDoc";
    static void BuildPropertyMap(CPSPropertyMap& map);

    std::wstring sTempFileName;  ///< The statistics file of two passes.
    int32_t iMinGOPInterval = 0; ///< In frames.
    int32_t iMaxGOPInterval = 0;
    double dBitrateVariance = 0.0;
    int32_t iVBVMinBitrate = 0;
    int32_t iVBVMaxBitrate = 0;
    int32_t iQuality = 0;
    int32_t iBitrate = 0; ///< In kbit/s.
    std::string sEncodingMode;
    std::string sMotionEstimationMethod;
};
