#pragma once

#include "Qelvo2/engine/graph/StreamRequest.h"
#include "Qelvo2/settings/FileFormatChoices.h"
#include "Qelvo2/writers/BaseWriter.h"

/// E_NOTIMPL for a container that has no writer.
HRESULT MakeWriter(Container container, CZAR9DSBaseObject& parent, std::unique_ptr<CQelvoBEBaseWriter>& writer);

/// Gives a new writer the job's settings, streams and output file, and lists what those streams need of the source.
/// Whatever the writer refuses is E_INVALIDARG, and so is an output that would replace a source.
HRESULT PrepareWriter(CQelvoBEBaseWriter& writer, const CQelvoBEJobEntry& job,
                      const CQelvoBECmFileFormatSettings& format, StreamRequestList& requests);
