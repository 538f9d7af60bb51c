#pragma once

#include "Qelvo2/engine/graph/MediaType.h"
#include "Qelvo2/engine/graph/StreamSelector.h"
#include "platform/support/Lock.h"

#include <vector>

/// The major type of requests for DVD subpictures.
inline constexpr GUID kSubpictureMajorType = "{228B9887-D6D6-48B6-A195-80AD814C92C2}"_guid;

/// A stream that the writer wants from the source, and the uncompressed form to bring it into.
struct StreamRequest {
    static constexpr int32_t kModeNotGiven = std::numeric_limits<int32_t>::min();

    GUID majorType{};
    StreamSelector selector;
    bool noTargetType = true;            ///< The stream is wanted as it is stored.
    int32_t resizeMode = kModeNotGiven;  ///< A value of the profile's eResizeMode.
    int32_t enhanceMode = kModeNotGiven; ///< A value of the profile's eImageEnhanceMode.
    CQVMediaType targetType;
};

class StreamRequestList {
public:
    /// The target is copied. Null asks for the stream as it is stored.
    void AddRequest(REFGUID majorType, const StreamSelector& selector, const AM_MEDIA_TYPE* target,
                    int32_t resizeMode = StreamRequest::kModeNotGiven,
                    int32_t enhanceMode = StreamRequest::kModeNotGiven);
    void Clear();
    /// The other list must not change meanwhile.
    void Assign(const StreamRequestList& other);

    /// S_OK or S_FALSE.
    HRESULT FindByMajorType(REFGUID majorType) const;
    /// Copies, in the list's order.
    std::vector<StreamRequest> OfMajorType(REFGUID majorType) const;
    uint32_t GetCount() const;
    /// Null past the end; valid until the list changes.
    const StreamRequest* GetAt(uint32_t index) const;

private:
    mutable CriticalSection m_lock;
    std::vector<StreamRequest> m_requests;
};
