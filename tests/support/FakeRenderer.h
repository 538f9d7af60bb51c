#pragma once

#include "platform/filterbase/Seeking.h"
#include "support/FakeFilter.h"

/// Passes seeking upstream. It completes when the test calls NotifyComplete.
class FakeRenderer : public Implements<SeeksThrough<FakeFilter>, IAMFilterMiscFlags> {
public:
    using Implements::Implements;

    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

private:
    SeekTargetList SeekTargets() override { return SeekTargetsUpstreamOf(*this); }
};
