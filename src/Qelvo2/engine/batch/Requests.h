// What a destination stream needs of the source: which stream, and in which uncompressed form. A stream without
// settings and one that is to be copied ask for no form at all.
#pragma once

#include "Qelvo2/engine/graph/StreamRequest.h"

class CQelvoBECmFileFormatSettings;
class CQelvoBEDestStream;

HRESULT AddVideoRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream,
                        const CQelvoBECmFileFormatSettings& format);
HRESULT AddAudioRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream);
/// A subpicture stream with settings gets no request.
void AddSubpictureRequest(StreamRequestList& requests, const CQelvoBEDestStream& stream);
