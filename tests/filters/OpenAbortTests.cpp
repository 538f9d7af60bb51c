// What opening a file reads, and a stop of the job that opens it, which reaches the splitter through IAMOpenProgress.
#include "filters/Played.h"
#include "support/FakeFilter.h"

#include <zar9/filters/Classes.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int64_t kMegabyte = 1 << 20;

/// Serves a file's bytes as a file source does, and counts those that it is asked for.
class CountingReaderPin final : public Implements<CBasePin, IAsyncReader> {
public:
    CountingReaderPin(CBaseFilter& filter, std::wstring name, MediaTypes offered)
        : Implements(filter, PINDIR_OUTPUT, std::move(name)), m_offered(std::move(offered))
    {}

    MediaTypes OfferedTypes() override { return m_offered; }

    // The asynchronous calls all fail, so a reader has to come through SyncRead, where the bytes
    // are counted.
    STDMETHODIMP RequestAllocator(IMemAllocator*, ALLOCATOR_PROPERTIES*, IMemAllocator**) override { return E_FAIL; }
    STDMETHODIMP Request(IMediaSample*, DWORD_PTR) override { return E_FAIL; }
    STDMETHODIMP WaitForNext(DWORD, IMediaSample**, DWORD_PTR*) override { return E_FAIL; }
    STDMETHODIMP SyncReadAligned(IMediaSample*) override { return E_FAIL; }
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }

    STDMETHODIMP SyncRead(LONGLONG position, LONG length, BYTE* buffer) override
    {
        // Counts the bytes requested, not those served, and does so before onRead, so the callback
        // sees a total that includes the current request.
        read += length;
        onRead();
        // Serves what is left when a request runs past the end: of 100 bytes, a request for 20 at
        // position 90 gets 10 and S_FALSE.
        const auto served = std::clamp<LONGLONG>(std::ssize(bytes) - position, 0, length);
        std::copy_n(bytes.data() + position, served, buffer);
        return served == length ? S_OK : S_FALSE;
    }
    STDMETHODIMP Length(LONGLONG* total, LONGLONG* available) override
    {
        *total = *available = std::ssize(bytes);
        return S_OK;
    }

    std::string bytes;
    int64_t read = 0;
    // Runs inside SyncRead, and thus in the middle of an open. The default does nothing, so
    // SyncRead need not test for an empty function.
    std::function<void()> onRead = [] {};

private:
    const MediaTypes m_offered;
};

// A graph with a splitter and a counting source that are not yet connected. The members depend on
// their order: the graph must exist before the splitter is added to it, and the splitter before
// its interface is asked for.
struct OpenedByReader {
    explicit OpenedByReader(const std::string& bytes)
    {
        auto filter = Make<FakeFilter>();
        // The stream is offered without a subtype, so its type gives the splitter no hint of the
        // format.
        reader = &CBaseFilter::AddPin<CountingReaderPin>(*filter, L"Output",
                                                         MediaTypes{CMediaType(MEDIATYPE_Stream, MEDIASUBTYPE_None)});
        // Set before Open, since the splitter reads during the connection.
        reader->bytes = bytes;
        graph.Add(Filter(filter.Get()));
    }

    // Connecting the pins is what opens the file, so the result of the open is that of the
    // connection.
    HRESULT Open() { return graph.Connect(Pin(reader), splitter); }

    TestGraph graph;
    // Not owned: the pin lives as long as its filter, which the graph keeps.
    CountingReaderPin* reader = nullptr;
    const Filter splitter = graph.Add(CLSID_ZAR9GeneralSplitter);
    const ComPtr<IAMOpenProgress> opening = splitter.TryAs<IAMOpenProgress>();
};

// Raw H.264 states no length, so the open reads every packet for it.
TEST(OpenAbort, AnOpenGivesUpSoonAfterTheAbortAndLaterOnesAtOnce)
{
    const TempFolder folder;
    // Noise coded without loss makes two seconds large enough that stopping after one megabyte
    // differs clearly from reading everything.
    const std::string bytes = ReadWholeFile(
        MakeClip(folder / L"clip.h264", "-f h264 -vf noise=alls=20:allf=t -c:v libx264 -preset ultrafast -qp 0",
                 {.seconds = 2, .size = "640x480", .sampleRate = 0}));
    ASSERT_GT(bytes.size(), 8 * kMegabyte);

    OpenedByReader whole(bytes);
    ASSERT_OK(whole.Open());
    // May exceed the file's size, because parts that are read twice count twice.
    EXPECT_GE(whole.reader->read, std::ssize(bytes)) << "The open that the abort cuts short reads the whole file";

    OpenedByReader aborted(bytes);
    ASSERT_TRUE(aborted.opening);
    int64_t readBeforeAbort = 0;
    aborted.reader->onRead = [&] {
        // readBeforeAbort is also the flag that keeps the abort to a single call: it is 0 until
        // the first request that takes the total past one megabyte.
        if (!readBeforeAbort && aborted.reader->read > kMegabyte) {
            readBeforeAbort = aborted.reader->read;
            EXPECT_OK(aborted.opening->AbortOperation());
        }
    };
    EXPECT_HR(VFW_E_WRONG_STATE, aborted.Open());
    EXPECT_GT(readBeforeAbort, 0);
    // The open may finish what it is about, but may ask for no more than another megabyte of the
    // more than eight.
    EXPECT_LE(aborted.reader->read - readBeforeAbort, kMegabyte);
    EXPECT_TRUE(PinsOf(*aborted.splitter, PINDIR_OUTPUT).empty());

    const int64_t readBeforeReopening = aborted.reader->read;
    // The abort stays in force: a second try fails with the same code and without a single read.
    EXPECT_HR(VFW_E_WRONG_STATE, aborted.Open());
    EXPECT_EQ(readBeforeReopening, aborted.reader->read);
}

// Once the file is open, a stop of the graph ends the reading, and the splitter plays as before.
TEST(OpenAbort, AnAbortAfterTheOpenLeavesThePlaying)
{
    const TempFolder folder;
    const std::wstring path = MakeClip(folder / L"clip.mkv", "-c:v mpeg4 -c:a mp3");
    TestGraph graph;
    const Filter splitter = graph.AddSplitter(path);
    const auto opening = splitter.TryAs<IAMOpenProgress>();
    ASSERT_TRUE(opening);
    ASSERT_OK(opening->AbortOperation());
    const ComPtr<PlainRenderer> video = RenderDecoded(graph, OutputOf(splitter, MEDIATYPE_Video));
    ASSERT_TRUE(video);
    ASSERT_OK(graph.Run());
    // All pictures of the two-second clip, so the early abort has cost nothing.
    EXPECT_EQ(video->samples.size(), 50u);
}

// A chain's length is the sum of its files' own, which a look at each file's ends finds without reading the chain.
TEST(OpenCost, AChainIsMeasuredByTheEndsOfItsFiles)
{
    const TempFolder folder;
    struct Part {
        int seconds;
        int sampleRate;
        int channels;
    };
    std::string chain;
    std::vector<double> lengths;
    // Length, rate and channels change from part to part, so a splitter that applied the first
    // file's rate to the whole chain would get a wrong sum.
    for (const Part part : {Part{100, 44100, 2}, Part{80, 32000, 1}, Part{90, 48000, 2}}) {
        // Each part overwrites the one before; its bytes and its length are taken before the next
        // is made.
        const std::wstring path = folder / L"part.ogg";
        Ffmpeg(FormatText("-f lavfi -i anoisesrc=d=%d:r=%d:a=0.5:seed=1 -ac %d -c:a libvorbis -q:a 10 %s", part.seconds,
                          part.sampleRate, part.channels, Quoted(path).c_str()));
        chain += ReadWholeFile(path);
        lengths.push_back(Probe(path).audio.at(0).Number("duration"));
    }
    ASSERT_GT(chain.size(), 10 * kMegabyte);

    OpenedByReader opened(chain);
    ASSERT_OK(opened.Open());
    // Less than a fifth of the chain may be requested, counting repeated reads, which rules out a
    // pass through the whole of it.
    EXPECT_LT(opened.reader->read, std::ssize(chain) / 5);
    // The parts last about 270 s together, and the sum must agree to a tenth of a millisecond.
    EXPECT_NEAR(DurationOf(OutputOf(opened.splitter, MEDIATYPE_Audio)),
                std::accumulate(lengths.begin(), lengths.end(), 0.0), 1e-4);
}

} // namespace
