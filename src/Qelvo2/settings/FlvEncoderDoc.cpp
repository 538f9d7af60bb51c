#include "Qelvo2/settings/FlvEncoderDoc.h"

void ZAR9x2FLVEncoderDoc::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "sTempFileName", &ZAR9x2FLVEncoderDoc::sTempFileName);
    AddPropertyAccessor(map, "iMinGOPInterval", &ZAR9x2FLVEncoderDoc::iMinGOPInterval);
    AddPropertyAccessor(map, "iMaxGOPInterval", &ZAR9x2FLVEncoderDoc::iMaxGOPInterval);
    AddPropertyAccessor(map, "dBitrateVariance", &ZAR9x2FLVEncoderDoc::dBitrateVariance);
    AddPropertyAccessor(map, "iVBVMinBitrate", &ZAR9x2FLVEncoderDoc::iVBVMinBitrate);
    AddPropertyAccessor(map, "iVBVMaxBitrate", &ZAR9x2FLVEncoderDoc::iVBVMaxBitrate);
    AddPropertyAccessor(map, "iQuality", &ZAR9x2FLVEncoderDoc::iQuality);
    AddPropertyAccessor(map, "iBitrate", &ZAR9x2FLVEncoderDoc::iBitrate);
    AddPropertyAccessor(map, "sEncodingMode", &ZAR9x2FLVEncoderDoc::sEncodingMode);
    AddPropertyAccessor(map, "sMotionEstimationMethod", &ZAR9x2FLVEncoderDoc::sMotionEstimationMethod);
}
