// What the two job objects have in common.
#pragma once

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/settings/Profile.h"
#include "platform/DirectShow.h"

#include <zar9/Jobs.h>

/// Lets the converter reach what the job document does not hold.
ZAR9_INTERFACE_ID(IZAR9MediaConverterJobIntern, "{60C0D321-C8BE-48AA-AA3A-12C985BAFFFF}")
struct IZAR9MediaConverterJobIntern : IUnknown {
    /// The implementing object, without a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetJobObject(void** object) = 0;
};

ZAR9_INTERFACE_ID(IZAR9MediaConverterJob2Intern, "{60C0D321-C8BE-48AA-AA3A-12C985BAFF0F}")
struct IZAR9MediaConverterJob2Intern : IZAR9MediaConverterJobIntern {};

/// A range in units of 100 ns. E_INVALIDARG for times that do not fit, or that are given and less than a second apart.
HRESULT MakeSegment(double startSeconds, double stopSeconds, CQelvoBESourceSegment& segment);

enum class StreamKind { Video, Audio, Subpicture };

/// A job entry and the profile that it is built from.
class CJobDescription {
public:
    CJobDescription();

    CQelvoMediaComment GetMediaComment() const;

protected:
    // These two expect the lock to be held.

    /// Clears the entry and gives it one source. `number` is a DVD's title or a CD's track.
    HRESULT StartWithSource(REFGUID kind, const wchar_t* path, LONG number, const CQelvoBESourceSegment& segment);
    /// Video and audio streams get the profile's settings as they are now, so they need a profile.
    HRESULT AddStream(StreamKind kind, CQelvoBEDestStream& stream, bool direct);
    HRESULT GetStreamCount(StreamKind kind, LONG* count) const;
    HRESULT GetStreamId(StreamKind kind, LONG index, LONG* id) const;

    mutable CriticalSection m_lock;
    CQelvoBEJobEntry m_entry;
    std::unique_ptr<CQelvoBEProfile> m_profile;
};

/// The methods that both job interfaces have, and IZAR9MediaConverterJobInfo.
template <class Main, class Intern>
class CJobObjectBase : public CPublicObject<Main, IZAR9MediaConverterJobInfo, Intern>, public CJobDescription {
public:
    STDMETHODIMP Reset() override;
    STDMETHODIMP GetXML(BSTR* xml) override;
    STDMETHODIMP SetMediaComment(BSTR name, BSTR value) override;
    STDMETHODIMP ClearMediaComments() override { return m_entry.GetMediaComment().Clear(); }

    STDMETHODIMP Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
    STDMETHODIMP GetDestinationInfo(BSTR* destination, LONG, LONG, LONG, LONG) override;
    STDMETHODIMP GetDestinationInfo2(BSTR* destination, LONG, LONG, LONG, LONG) override
    {
        return GetDestinationInfo(destination, 0, 0, 0, 0);
    }
    STDMETHODIMP GetVideoStreamCount(LONG* count) override { return GetStreamCount(StreamKind::Video, count); }
    STDMETHODIMP GetAudioStreamCount(LONG* count) override { return GetStreamCount(StreamKind::Audio, count); }
    STDMETHODIMP GetSubpictureStreamCount(LONG* count) override
    {
        return GetStreamCount(StreamKind::Subpicture, count);
    }
    STDMETHODIMP GetVideoStreamID(LONG index, LONG* id, LONG) override
    {
        return GetStreamId(StreamKind::Video, index, id);
    }
    STDMETHODIMP GetAudioStreamID(LONG index, LONG* id, LONG) override
    {
        return GetStreamId(StreamKind::Audio, index, id);
    }
    STDMETHODIMP GetSubpictureStreamID(LONG index, LONG* id, LONG) override
    {
        return GetStreamId(StreamKind::Subpicture, index, id);
    }

    /// Both job classes derive from this one alone, so its address is theirs.
    STDMETHODIMP GetJobObject(void** object) override { return HandOut(object, this); }
};
