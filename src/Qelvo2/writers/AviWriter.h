/*
 * Declares the AVI writer, which adds checks on the video to the base's steps and has nothing to
 * do at the end of a job.
 */
#pragma once

#include "Qelvo2/writers/BaseWriter.h"

/// AVI, with exactly one video stream.
class CQelvoBEAviWriter final : public CQelvoBEBaseWriter {
public:
    explicit CQelvoBEAviWriter(CZAR9DSBaseObject* parent, HRESULT* result = nullptr);

    HRESULT Create(const CPSDOM* settings) override;
    HRESULT Validate() override;
    HRESULT Finish() override { return S_OK; }
    // Takes no lock and touches nothing, so it returns at once even during a Connect.
    HRESULT Abort() override { return S_FALSE; }

private:
    HRESULT ConnectStreams(const IZAR9Connection& connections, Pass pass) override;
};
