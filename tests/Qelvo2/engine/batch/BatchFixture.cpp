/*
 * Sets up the fake filters and the fake host around one engine. The engine creates the filters
 * through the class IDs registered by Provide, and they call the test's hooks as they are made or
 * started. Host callbacks and filters write lines with Note, and the test takes them with Await,
 * on another thread; one mutex guards the lines. The hooks are looked up at each call, so a test
 * may exchange them between two jobs.
 */
#include "Qelvo2/engine/batch/BatchFixture.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/components/ComponentTable.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "platform/support/Bstr.h"
#include "platform/support/Owned.h"
#include "platform/support/Path.h"

#include <zar9/filters/Muxers.h>

namespace {

/// Is always a quarter of a minute into its segment.
class FakeMuxer : public Implements<FakeRenderer, IFileSinkFilter2, IZAR9FileSizeLimit> {
public:
    FakeMuxer() { AddSpareInput(); }

    STDMETHODIMP SetFileName(LPCOLESTR path, const AM_MEDIA_TYPE*) override { return Answer(&m_path, path); }
    // The path is a copy in task memory, which the caller has to free.
    STDMETHODIMP GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE*) override { return CopyToTaskMemory(m_path, path); }
    STDMETHODIMP SetMode(DWORD) override { return S_OK; }
    STDMETHODIMP GetMode(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetLimit(LONGLONG) override { return S_OK; }
    STDMETHODIMP GetCurrentPosition(LONGLONG* position) override { return Answer(position, 15 * kSecond); }

private:
    std::wstring m_path;
};

// Changes the settings it is given: they are marked as direct before the stream receives them.
CQelvoBEDestStream CopiedStream(CEncoderSelection& settings)
{
    settings.bDirectStream.value = true;
    CQelvoBEDestStream stream;
    stream.lStreamID = 0;
    stream.SetStreamSettings(&settings);
    return stream;
}

} // namespace

// The engine and the folder are members with initialisers and exist before this body runs. The
// source file must be there before a test queues a job, as AddJob loads it.
BatchFixture::BatchFixture()
{
    RegisterJobClasses();
    WriteWholeFile(sourcePath, "media");
    ProvideFilters();
    Listen();
}

BatchFixture::~BatchFixture()
{
    // The worker goes before anything that its callbacks use.
    if (engine)
        engine->Close();
}

void BatchFixture::Provide(REFGUID id, std::function<CUnknown*()> create)
{
    // A component ID is translated to its class ID; an ID that the table does not know is taken as
    // the class ID itself. The list keeps each registration in place for the life of the fixture.
    const CComponentIDRecord* component = CComponentIDTable::Find(id);
    m_classes.emplace_back(component ? component->clsid : id, std::move(create));
}

void BatchFixture::ProvideFilters()
{
    Provide(CLSID_AsyncReader, [] {
        auto* reader = new FakeFileSource(CLSID_AsyncReader);
        reader->AddOutput({CMediaType(MEDIATYPE_Stream, MEDIASUBTYPE_Avi)});
        // Lets a test provoke a missing source by deleting the file.
        reader->onLoad = [](auto& path) { return FileExists(path) ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND); };
        return reader;
    });
    Provide(CLSID_AviSplitter, [this] {
        auto* splitter = new FakeFilter(CLSID_AviSplitter);
        splitter->AddInput();
        splitter->AddOutput<FakeStreamPin>({FakeVideoType(MEDIASUBTYPE_MJPG)}).duration = 60 * kSecond;
        splitter->AddOutput<FakeStreamPin>({FakeAudioType()}).duration = 60 * kSecond;
        // Called last, so a test can change or remove the pins that were just made. It runs for
        // each splitter, both when a job is queued and when it is converted.
        onSplitter(*splitter);
        return splitter;
    });
    Provide(component::kAviWriter, [this] {
        auto* muxer = new FakeMuxer;
        // The plain pointer is enough, since the muxer itself holds this callback; a counted
        // reference would keep it alive for good.
        muxer->onStart = [this, muxer] {
            TaskMemory<wchar_t> path;
            muxer->GetCurFile(path.Put(), nullptr);
            // Noted before the hook is called, so the line appears even if the conversion then
            // fails to start.
            Note("writing " + Narrow(FileNameOf(path.Get())));
            return onConversion(*muxer);
        };
        onMuxer(*muxer);
        return muxer;
    });
}

void BatchFixture::Listen()
{
    // The callbacks are plain functions, so the fixture travels as their context pointer and must
    // outlive the worker's last call.
    struct Host {
        static BatchFixture& Of(void* context) { return *static_cast<BatchFixture*>(context); }

        static HRESULT WINAPI Start(int32_t, void* context)
        {
            Of(context).Note("start");
            return Of(context).onStart();
        }
        // Progress is not noted, because the number of reports depends on timing and would spoil
        // comparisons of lines.
        static HRESULT WINAPI Progress(BatchProgressInfoW info, void* context) { return Of(context).onProgress(info); }
        static HRESULT WINAPI Error(BatchErrorInfoW info, void* context)
        {
            Of(context).Note(ResultText(info.result) + " " + Narrow(FromUtf16(FieldText(info.message))));
            return Of(context).onError(info);
        }
        static HRESULT WINAPI Finish(HRESULT result, void* context)
        {
            // Noted before the hook runs, so a waiting test may go on while onFinish is still
            // busy. S_OK reads "finish 0" and S_FALSE "finish 1".
            Of(context).Note(FormatText("finish %d", int(result)));
            Of(context).onFinish();
            return S_OK;
        }
    };
    engine->SetStartCallback(Host::Start, this);
    engine->SetProgressCallbackW(Host::Progress, this);
    engine->SetErrorCallbackW(Host::Error, this);
    engine->SetFinishCallback(Host::Finish, this);
}

HRESULT BatchFixture::Complete(FakeFilter& muxer)
{
    muxer.NotifyComplete();
    return S_OK;
}

CQelvoBEJobEntry BatchFixture::MakeJob(const wchar_t* output) const
{
    CQelvoBEOneFileSource source;
    source.SetFileName(sourcePath.c_str());
    source.AddSegment({});

    CQelvoBECmFileFormatSettings format;
    format.eContainerFormat.Choose(Container::Avi);
    format.eResizeMode.Choose(ResizeMode::Off);
    // Two passes would be refused for copied streams, so a test that wants them switches them on
    // itself.
    format.bTwoPassEncoding.value = format.bChangeFrameRate.value = format.m_CmVideo.bAnalysisPass.value = false;
    format.m_CmVideo.Select<CQelvoBECmVideoSettingFLV>();
    format.m_CmAudio.Select<CQelvoBECmAudioSettingsPCMEncoder>();

    CQelvoBEJobEntry job;
    job.SetFileName((folder / output).c_str());
    job.SetFormatSettings(&format);
    job.AddSource(source);
    job.AddVideoStream(CopiedStream(format.m_CmVideo));
    job.AddAudioStream(CopiedStream(format.m_CmAudio));
    return job;
}

// Allows changes even through a const job. The job must hold settings of this class, as the result
// is dereferenced unchecked.
CQelvoBECmFileFormatSettings& BatchFixture::FormatOf(const CQelvoBEJobEntry& job)
{
    return *DomCast<CQelvoBECmFileFormatSettings>(job.GetFormatSettings());
}

Lines BatchFixture::RunBatch()
{
    EXPECT_OK(engine->Start());
    return Await("finish");
}

// Matches beginnings of lines. With "start", "writing a.avi" and "finish 0" noted, waiting for
// "writing" returns the first two and leaves the third for the next call.
Lines BatchFixture::Await(std::string_view text)
{
    std::unique_lock lock(m_mutex);
    const auto find = [&] { return std::ranges::find_if(m_lines, [&](auto& line) { return line.starts_with(text); }); };
    if (!m_noted.wait_for(lock, std::chrono::minutes(1), [&] { return find() != m_lines.end(); })) {
        ADD_FAILURE() << "Never heard: " << text;
        // After a minute the test fails but still gets the lines, so its comparison shows what was
        // heard instead.
        return m_lines;
    }
    // The lock is held again once the wait ends, so both searches find the same line.
    const Lines lines(m_lines.begin(), find() + 1);
    m_lines.erase(m_lines.begin(), find() + 1);
    return lines;
}

void BatchFixture::Note(std::string line)
{
    const std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    m_noted.notify_all();
}
