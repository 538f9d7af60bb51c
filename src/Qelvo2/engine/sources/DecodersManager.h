#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/PinTypes.h"

/// Chooses the decoder for a compressed pin. Used by one thread at a time.
class CZAR9DSBCDecodersManager : public CZAR9DSBaseObject {
public:
    using CZAR9DSBaseObject::CZAR9DSBaseObject;

    /// Tries the known decoders, then what the system has. The decoder comes back outside the graph; `clsid` is its ID
    /// in the table of known ones, else GUID_NULL. S_FALSE when the pin needs none, E_FAIL when none fits.
    HRESULT GetDecoder(ComPtr<IBaseFilter>& decoder, CLSID& clsid, bool& notNeeded, IFilterGraph2* graph, IPin* pin);

    /// YV12 counts as compressed.
    static bool IsCompressed(REFGUID subtype);

    /// S_OK when the decoder takes the type from the pin and then offers something that the engine can work with,
    /// else S_FALSE. Either way the decoder leaves the graph again.
    static HRESULT AddAndConnectDecoder(IPin* pin, IBaseFilter* decoder, const CQVMediaType& type,
                                        IFilterGraph2* graph);

    /// The filter mapper's first choice; S_FALSE when it has none.
    HRESULT FindRegisteredDecoder(ComPtr<IBaseFilter>& decoder, const CQVMediaType& type);
    /// The wrapper of the installed video or audio codecs; S_FALSE when it refuses the pin.
    HRESULT FindCompressionManagerDecoder(ComPtr<IBaseFilter>& decoder, const CQVMediaType& type, IFilterGraph2* graph,
                                          IPin* pin);

private:
    struct Search;

    bool TryKnownDecoders(Search& search, const CQVMediaType& type);
    bool TryOtherDecoders(Search& search, const CQVMediaType& type);
    void Report(const char* progress) const;

    ComPtr<IFilterMapper2> m_mapper;
};
