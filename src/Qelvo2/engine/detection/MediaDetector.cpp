/*
 * Analyzes a source and answers questions about the result through several COM interfaces of one
 * object. Analyze replaces m_analysis and the getters copy parts of it out, with m_lock guarding
 * both sides. The disc calls inherited from CDiscInfoRelay reach the navigator through
 * GetNavigator, which takes it from the disc source in the analysis. Before the first Analyze the
 * getters describe an empty analysis.
 */
#include "Qelvo2/engine/detection/MediaDetector.h"

#include "Qelvo2/engine/detection/DiscInfoRelay.h"
#include "Qelvo2/engine/detection/SourceAnalysis.h"
#include "Qelvo2/engine/job/SourceKinds.h"
#include "platform/support/Lock.h"

namespace {

class CQelvoPlayerMediaDetector : public Implements<CDiscInfoRelay, IPlayerMediaAnalyzer, IQelvoSourceMediaInfo> {
public:
    using Implements::Implements;

    STDMETHODIMP Analyze(const wchar_t* path, DWORD reserved) override;
    // No progress is tracked: the status is zero at all times.
    STDMETHODIMP GetStatus(DWORD* status) override { return Read(DWORD{}, status); }
    STDMETHODIMP GetSourceType(GUID* type) override { return Read(m_analysis.sourceType, type); }
    STDMETHODIMP GetSourceFilterClsid(CLSID* clsid) override { return Read(m_analysis.sourceFilterClsid, clsid); }
    STDMETHODIMP GetSplitterClsid(CLSID* clsid) override { return Read(m_analysis.splitterClsid, clsid); }
    STDMETHODIMP GetAuxSplitterClsid(CLSID* clsid) override { return Read(m_analysis.auxSplitterClsid, clsid); }
    STDMETHODIMP GetSourceKindName(char* buffer, DWORD size, DWORD* length) override;
    STDMETHODIMP IsDVD() override { return IsDisc(kSourceKindDVD); }
    STDMETHODIMP IsMVR() override { return IsDisc(kSourceKindDVDVR); }
    STDMETHODIMP IsAudioCD() override { return IsDisc(kSourceKindAudioCD); }
    STDMETHODIMP IsMediaFile() override;

    STDMETHODIMP GetDiscInfo(SourceDiscInfo* info) override { return Read(SourceDiscInfo{}, info); }
    STDMETHODIMP GetAudioStreamCount(LONG* count) override { return ReadCount(m_analysis.audioStreams, count); }
    STDMETHODIMP GetVideoStreamCount(LONG* count) override { return ReadCount(m_analysis.videoStreams, count); }
    STDMETHODIMP GetAudioStreamInfoEx(LONG index, SourceAudioStreamInfo* info) override
    {
        return GetAudioStreamInfo(index, info);
    }
    STDMETHODIMP GetVideoStreamInfoEx(LONG index, SourceVideoStreamInfo* info) override
    {
        return GetVideoStreamInfo(index, info);
    }
    STDMETHODIMP GetAudioStreamInfo(LONG index, SourceAudioStreamInfo* info) override
    {
        return ReadRecord(m_analysis.audioStreams, index, info);
    }
    STDMETHODIMP GetVideoStreamInfo(LONG index, SourceVideoStreamInfo* info) override
    {
        return ReadRecord(m_analysis.videoStreams, index, info);
    }

private:
    HRESULT GetNavigator(ComPtr<Navigator>& navigator) override;
    HRESULT IsDisc(REFGUID kind);

    // Callers pass a reference to a part of m_analysis without holding the lock; the value is read
    // only by the copy below, under the lock.
    template <class T>
    HRESULT Read(const T& value, T* out)
    {
        RETURN_IF_NULL(out);
        const AutoLock lock(m_lock);
        *out = value;
        return S_OK;
    }

    HRESULT ReadCount(const auto& records, LONG* count)
    {
        // Taken before size() is read. Read then takes the same lock again, so m_lock must be
        // reentrant.
        const AutoLock lock(m_lock);
        return Read(LONG(records.size()), count);
    }

    HRESULT ReadRecord(const auto& records, LONG index, auto* out)
    {
        RETURN_IF_NULL(out);
        const AutoLock lock(m_lock);
        // The cast turns a negative index into a huge one, so one comparison covers both ends.
        // With two streams, 0 and 1 are valid, while 2 and -1 give E_INVALIDARG.
        return size_t(index) < records.size() ? Read(records[index], out) : E_INVALIDARG;
    }

    CriticalSection m_lock;
    SourceAnalysis m_analysis;
};

STDMETHODIMP CQelvoPlayerMediaDetector::Analyze(const wchar_t* path, DWORD)
try {
    // Held for the whole analysis, so getters on other threads wait for it to finish.
    const AutoLock lock(m_lock);
    m_analysis = {};
    RETURN_IF_NULL(path);
    return AnalyzeSource(path, m_analysis);
}
CATCH_RETURN()

STDMETHODIMP CQelvoPlayerMediaDetector::GetSourceKindName(char* buffer, DWORD size, DWORD* length)
{
    const AutoLock lock(m_lock);
    const std::string_view name = m_analysis.kindName;
    RETURN_IF_FAILED(Read(DWORD(name.size()), length));
    RETURN_HR_IF(S_OK, !buffer);
    RETURN_HR_IF(E_INVALIDARG, size == 0);
    // A name of 10 characters with size 4 gives three characters and the terminator, then the
    // failure below; 11 is the least size that fits it.
    buffer[name.copy(buffer, size - 1)] = '\0';
    return name.size() < size ? S_OK : HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
}

STDMETHODIMP CQelvoPlayerMediaDetector::IsMediaFile()
{
    // Without a disc source the answer is S_OK, so it is that before the first Analyze too.
    const AutoLock lock(m_lock);
    return m_analysis.discSource ? S_FALSE : S_OK;
}

HRESULT CQelvoPlayerMediaDetector::IsDisc(REFGUID kind)
{
    const AutoLock lock(m_lock);
    return m_analysis.discSource && m_analysis.sourceType == kind ? S_OK : S_FALSE;
}

HRESULT CQelvoPlayerMediaDetector::GetNavigator(ComPtr<Navigator>& navigator)
{
    // The lock spans the type check and the query, so both see the same analysis. A
    // kSourceKindDVDVR source gets E_FAIL.
    const AutoLock lock(m_lock);
    return IsDVD() == S_OK || IsAudioCD() == S_OK ? m_analysis.discSource.As(navigator) : E_FAIL;
}

} // namespace

HRESULT CreateMediaDetector(ComPtr<IPlayerMediaAnalyzer>& detector)
try {
    // Reset first, so that a failure leaves the caller with null and not an older detector.
    detector.Reset();
    detector = Make<CQelvoPlayerMediaDetector>();
    return S_OK;
}
CATCH_RETURN()
