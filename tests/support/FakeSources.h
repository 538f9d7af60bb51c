// Stand-ins for what reads a source: file readers, splitters and disc sources.
#pragma once

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/components/ComponentTable.h"
#include "platform/filterbase/Seeking.h"
#include "platform/support/Text.h"
#include "support/FakeFilter.h"
#include "support/ScopedClass.h"

#include <zar9/filters/Sources.h>

#include <algorithm>
#include <list>
#include <optional>

using CallLog = std::vector<std::string>;

/// The class behind a component ID.
inline CLSID ClassOf(REFGUID component)
{
    // The result of Find is used unchecked, so the component must be in the table.
    return CComponentIDTable::Find(component)->clsid;
}

/// Any number of ScopedClass. A class may be given again; the last one counts.
class FakeClasses {
public:
    /// Each new Filter(clsid) goes through `setUp`.
    template <class Filter = FakeFilter>
    void Add(REFCLSID clsid, std::type_identity_t<std::function<void(Filter&)>> setUp)
    {
        // The class ID and `setUp` are copied into the factory, which may run long after Add has
        // returned and once for every object asked for. Whatever `setUp` refers to must live as
        // long as the registration, and it must bear being called repeatedly.
        Replace(clsid, [clsid, setUp] {
            auto* const filter = new Filter(clsid);
            setUp(*filter);
            return filter;
        });
    }

    /// As if the class were not installed.
    void Remove(REFCLSID clsid)
    {
        // The class stays registered, but with a factory that makes nothing, and so hides a real
        // one. Restore does the opposite: it drops the entry and lets the real class through.
        Replace(clsid, [] { return nullptr; });
    }

    // Also true after Remove, which leaves an entry of its own.
    bool Replaces(REFCLSID clsid) const
    {
        return std::ranges::any_of(m_entries, [&](const Entry& entry) { return entry.clsid == clsid; });
    }

    /// Gives the class back to whoever really serves it.
    void Restore(REFCLSID clsid)
    {
        // Erasing the entry destroys its ScopedClass, which ends the registration. Without an
        // entry for the class nothing happens.
        m_entries.remove_if([&](const Entry& entry) { return entry.clsid == clsid; });
    }

private:
    // Keeps the class ID beside its registration, so that Replaces and Restore can find the entry
    // by it.
    struct Entry {
        Entry(REFCLSID id, std::function<CUnknown*()> create) : clsid(id), registration(id, std::move(create)) {}
        CLSID clsid;
        ScopedClass registration;
    };

    void Replace(REFCLSID clsid, std::function<CUnknown*()> create)
    {
        // The old entry has to go first. This keeps one entry per class, and in the opposite order
        // Restore would remove the new one as well.
        Restore(clsid);
        m_entries.emplace_back(clsid, std::move(create));
    }

    // A list builds each entry in place and leaves the others where they are when one is removed.
    std::list<Entry> m_entries;
};

/// The output of a splitter.
class FakeStreamPin : public Implements<Seekable<FakeOutputPin>, IZAR9SplitterPinInfo> {
public:
    using Implements::Implements;

    // Without a duration the pin answers as if it did not know the call.
    STDMETHODIMP GetDuration(LONGLONG* out) override { return duration ? Answer(out, *duration) : E_NOTIMPL; }
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD, LONGLONG* stop, DWORD) override
    {
        // Both values are taken as absolute times, whatever the flags say, and neither pointer may
        // be null. With a `seekError` of -5, a seek to 100 and 200 puts the pin at 95 and 195. The
        // caller's values are not updated, so the difference shows only in GetPositions. A failing
        // `seekResult` leaves the earlier positions as they were.
        if (SUCCEEDED(seekResult))
            positions = {*current + seekError, *stop + seekError};
        return seekResult;
    }
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override
    {
        // There is nothing to report before the first successful seek. With `reportsPositions` off
        // the pin still records seeks, and a test can read them from `positions`.
        RETURN_HR_IF(E_NOTIMPL, !positions || !reportsPositions);
        std::tie(*current, *stop) = *positions;
        return S_OK;
    }

    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    // Only the stream ID is filled in; the other members keep what the caller put there.
    STDMETHODIMP GetStreamInfo(ZAR9StreamInfo* info) override { return Answer(&info->streamId, streamId); }
    STDMETHODIMP GetSubpictureInfo(ZAR9SubpictureInfo* info) override { return Answer(&info->streamId, streamId); }

    DWORD streamId = 0;
    std::optional<LONGLONG> duration;

    HRESULT seekResult = S_OK;
    LONGLONG seekError = 0; ///< How far from where it is told the pin goes.
    bool reportsPositions = true;
    std::optional<std::pair<LONGLONG, LONGLONG>> positions;
};

/// The output of a plain file reader, from which nothing can be read.
class FakeReaderPin : public Implements<FakeOutputPin, IAsyncReader> {
public:
    using Implements::Implements;

    // The interface can be found on the pin, but requests and reads fail at once, and so does
    // asking for the length. Only flushing succeeds.
    STDMETHODIMP RequestAllocator(IMemAllocator*, ALLOCATOR_PROPERTIES*, IMemAllocator**) override { return E_FAIL; }
    STDMETHODIMP Request(IMediaSample*, DWORD_PTR) override { return E_FAIL; }
    STDMETHODIMP WaitForNext(DWORD, IMediaSample**, DWORD_PTR*) override { return E_FAIL; }
    STDMETHODIMP SyncReadAligned(IMediaSample*) override { return E_FAIL; }
    STDMETHODIMP SyncRead(LONGLONG, LONG, BYTE*) override { return E_FAIL; }
    STDMETHODIMP Length(LONGLONG*, LONGLONG*) override { return E_FAIL; }
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }
};

// A file source whose Load does what `onLoad` says, which by default is to accept any path. It
// starts without pins: the test adds them beforehand or from within `onLoad`.
class FakeFileSource : public Implements<FakeFilter, IFileSourceFilter> {
public:
    using Implements::Implements;

    // The path becomes a std::wstring, so it must not be null. The media type is ignored.
    STDMETHODIMP Load(LPCOLESTR path, const AM_MEDIA_TYPE*) override { return onLoad(path); }
    STDMETHODIMP GetCurFile(LPOLESTR*, AM_MEDIA_TYPE*) override { return E_NOTIMPL; }

    std::function<HRESULT(const std::wstring& path)> onLoad = [](const std::wstring&) { return S_OK; };
};

/// A disc of three titles. A title lasts as many minutes as its number says, and a chapter as many seconds on top.
class FakeDisc : public Implements<FakeFileSource, IZAR9DVDNavigator, IZAR9DVDTitleControl> {
public:
    using Implements::Implements;

    STDMETHODIMP GetTitleCount(LONG* count) override { return *count = 3, S_OK; }
    // The same count for every title, even for one beyond the three.
    STDMETHODIMP GetChapterCount(LONG, LONG* count) override { return *count = 9, S_OK; }
    STDMETHODIMP GetTitleDuration(LONG title, Word, LONGLONG* duration, Word) override
    {
        // Chapter 0 adds no seconds and so stands for the whole title: title 2 lasts 120 seconds.
        return GetChapterDuration(title, 0, 0, duration);
    }
    // Chapter 3 of title 2 lasts 2 * 60 + 3 = 123 seconds, so a duration tells which title and
    // chapter it was asked for.
    STDMETHODIMP GetChapterDuration(LONG title, LONG chapter, Word, LONGLONG* duration) override
    {
        *duration = (title * 60 + chapter) * kUnitsPerSecond;
        // A success code other than S_OK: callers have to test it with SUCCEEDED.
        return S_FALSE;
    }

    // Selecting only writes to the log, as does Commit. A test reads the order of the calls from
    // there, for example "title 2", "chapter 2.5", "commit". Numbers out of range are not refused.
    STDMETHODIMP SelectTitle(LONG title) override { return Note(FormatText("title %d", int(title))); }
    STDMETHODIMP SelectChapter(LONG title, LONG chapter) override
    {
        return Note(FormatText("chapter %d.%d", int(title), int(chapter)));
    }
    STDMETHODIMP Commit() override { return Note("commit"); }

    // Borrowed, not owned: it must outlive the disc's use of it. While it is null, calls succeed
    // unrecorded.
    CallLog* log = nullptr;

private:
    HRESULT Note(std::string call)
    {
        if (log)
            log->push_back(std::move(call));
        return S_OK;
    }

    // The remaining methods of the two interfaces. Numbers 3, 7, 10, 11 and 12 occur twice and
    // differ only in their parameters, so the parameter list decides which one is overridden.
    STDMETHODIMP Reserved3(Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4(Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5(Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7(Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10(Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11(Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12(Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved13(Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved14(Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved17(Word, Word, Word, Word, Word, Word, Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved18(Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved19(Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved20(Word, Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved21(Word, Word, Word, Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved22(Word, Word, Word, Word, Word, Word) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
};
