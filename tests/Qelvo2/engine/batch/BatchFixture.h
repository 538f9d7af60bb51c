#pragma once

#include "Qelvo2/engine/batch/BatchEncoder.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "support/FakeRenderer.h"
#include "support/FakeSources.h"
#include "support/Files.h"
#include "support/Results.h"

#include <gmock/gmock.h>

#include <list>

using Lines = std::vector<std::string>;

inline constexpr int64_t kSecond = kUnitsPerSecond;

/// An engine whose filters are fakes, and its host. Every AVI file is a minute of MJPEG and PCM, and converting it
/// takes no time unless a test says otherwise.
class BatchFixture : public testing::Test {
protected:
    BatchFixture();
    ~BatchFixture() override;

    /// Copies both streams of a source that exists into the named AVI file.
    CQelvoBEJobEntry MakeJob(const wchar_t* output = L"out.avi") const;
    static CQelvoBECmFileFormatSettings& FormatOf(const CQelvoBEJobEntry& job);
    HRESULT Queue(CQelvoBEJobEntry job) { return engine->AddJob(&job); }

    /// Starts the engine and returns what the host has heard by the end of the run, without the progress.
    Lines RunBatch();
    /// Takes the lines up to the next that begins with the text.
    Lines Await(std::string_view text);
    void Note(std::string line);

    /// Makes the filters of a class ID or component ID.
    void Provide(REFGUID id, std::function<CUnknown*()> create);

    TempFolder folder;
    const std::wstring sourcePath = folder / L"source.avi";

    // What the filters do.
    std::function<void(FakeFilter&)> onSplitter = [](FakeFilter&) {};
    std::function<void(FakeFilter&)> onMuxer = [](FakeFilter&) {};
    std::function<HRESULT(FakeFilter&)> onConversion = Complete;
    static HRESULT Complete(FakeFilter& muxer);
    static HRESULT NeverEnd(FakeFilter&) { return S_OK; }

    // What the host does, on the worker.
    std::function<HRESULT()> onStart = [] { return S_OK; };
    std::function<HRESULT(const BatchProgressInfoW&)> onProgress = [](auto&) { return S_OK; };
    std::function<HRESULT(const BatchErrorInfoW&)> onError = [](auto&) { return S_OK; };
    std::function<void()> onFinish = [] {};

    std::unique_ptr<CQelvoBatchEncoder> engine = std::make_unique<CQelvoBatchEncoder>();

private:
    void ProvideFilters();
    void Listen();

    std::list<ScopedClass> m_classes;
    std::mutex m_mutex;
    std::condition_variable m_noted;
    Lines m_lines;
};
