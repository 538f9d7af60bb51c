#pragma once

#include "Qelvo2/engine/job/StreamProcessor.h"

/// One stream of a job's output.
class CQelvoBEDestStream : public Persistable<CQelvoBEDestStream, CJobObject> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEDestStream";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// Keeps a copy of the video or audio settings; a failure leaves none.
    HRESULT SetStreamSettings(const CPSDOM* settings);
    /// Null when there are none, as in a subpicture stream.
    CPSDOM* GetStreamSettings() const;

    int32_t lStreamID = -1; ///< The source stream that feeds this one, as StreamSelector::FromInt reads it.
    bool bMixIntoVideoStream = false;
    CZAR9StreamProcessorManager oStreamProcessor;

private:
    CQVBPSObjectContainer ocStreamSettings;
};
