#pragma once

#include "Qelvo2/components/AlignedByteBuffer.h"
#include "platform/Win32.h"

#include <utility>

/// Copies a module's "MCDMETAINFO" resource. E_FAIL when there is none, or one too small to be an envelope.
class CMetaInfoResourceReader {
public:
    HRESULT ReadFromModule(HMODULE module);
    HRESULT ReadFromOwnModule();
    /// Loads the module, and so runs its code.
    HRESULT ReadFromFile(const wchar_t* path);

    CAlignedByteBuffer TakeEnvelope() { return std::exchange(m_envelope, {}); }

private:
    CAlignedByteBuffer m_envelope;
};
