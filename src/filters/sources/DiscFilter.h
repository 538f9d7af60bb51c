/*
 * Answers the title and chapter calls of two COM interfaces for a disc filter and leaves the disc
 * itself to four virtual methods. Calls that name a title or chapter go through With, which takes
 * the lock, checks the numbers and turns exceptions into results. Choosing takes two steps:
 * SelectTitle or SelectChapter stores a selection, and Commit, allowed only while stopped, hands
 * it to Present, which replaces the pins.
 */
#pragma once

#include "filters/sources/FileLoader.h"

#include <zar9/filters/Sources.h>

#include <optional>

/// A whole title, or one chapter of it. Both count from 0.
struct DiscSelection {
    // A negative LONG from a caller turns into a huge number here, so the one comparison in With
    // refuses it too: -1 becomes the largest size_t.
    size_t title = 0;
    std::optional<size_t> chapter;
};

/// What the DVD source and the CD source share: their two interfaces, with the checks of titles and chapters.
template <class Base>
class DiscFilter : public Implements<LoadsFile<Base>, IZAR9DVDNavigator, IZAR9DVDTitleControl> {
public:
    using Implements<LoadsFile<Base>, IZAR9DVDNavigator, IZAR9DVDTitleControl>::Implements;
    using Word = IZAR9DVDNavigator::Word;

    STDMETHODIMP GetTitleCount(LONG* count) override
    {
        RETURN_IF_NULL(count);
        // The base is a template parameter, so its members are found only through this->.
        const AutoLock lock(this->Lock());
        *count = LONG(TitleCount());
        return S_OK;
    }

    STDMETHODIMP GetChapterCount(LONG title, LONG* count) override
    {
        RETURN_IF_NULL(count);
        // Without a chapter only the title is checked. Before a disc is loaded there are 0 titles,
        // so even title 0 gives E_INVALIDARG, while GetTitleCount succeeds with 0.
        return With({size_t(title), {}}, [&](const DiscSelection& whole) {
            *count = LONG(ChapterCount(whole.title));
            return S_OK;
        });
    }

    STDMETHODIMP GetTitleDuration(LONG title, Word, LONGLONG* duration, Word) override
    {
        return GetDurationOf({size_t(title), {}}, duration);
    }

    STDMETHODIMP GetChapterDuration(LONG title, LONG chapter, Word, LONGLONG* duration) override
    {
        return GetDurationOf({size_t(title), size_t(chapter)}, duration);
    }

    STDMETHODIMP SelectTitle(LONG title) override { return Select({size_t(title), {}}); }
    STDMETHODIMP SelectChapter(LONG title, LONG chapter) override { return Select({size_t(title), size_t(chapter)}); }

    STDMETHODIMP Commit() override
    {
        const AutoLock lock(this->Lock());
        RETURN_HR_IF(VFW_E_NOT_STOPPED, !this->IsStopped());
        // The stored selection is checked again, since the titles may have changed after it was
        // made. With takes the same lock a second time, so the lock has to be one that its owner
        // may enter again.
        return With(m_selection, [this](const DiscSelection& selection) { return Present(selection); });
    }

    // Some names, such as Reserved7, come both with and without arguments. These are separate
    // virtual methods, and one does not stand in for the other.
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

protected:
    // All four run under the filter's lock, and only with titles and chapters that exist.

    /// 0 until a disc is loaded.
    virtual size_t TitleCount() const = 0;
    virtual size_t ChapterCount(size_t title) const = 0;
    virtual HRESULT Measure(const DiscSelection& selection, LONGLONG& duration) = 0;
    /// Replaces the output pins with those of the selection.
    virtual HRESULT Present(const DiscSelection& selection) = 0;

private:
    // The title is checked before the chapter because ChapterCount may be asked only about a title
    // that exists. The action runs while the lock is still held, so the numbers stay valid until
    // it returns.
    template <class Action>
    HRESULT With(const DiscSelection& selection, Action action)
    try {
        const AutoLock lock(this->Lock());
        RETURN_HR_IF(E_INVALIDARG, selection.title >= TitleCount());
        RETURN_HR_IF(E_INVALIDARG, selection.chapter && *selection.chapter >= ChapterCount(selection.title));
        return action(selection);
    }
    CATCH_RETURN()

    HRESULT GetDurationOf(const DiscSelection& selection, LONGLONG* duration)
    {
        RETURN_IF_NULL(duration);
        return With(selection, [&](const DiscSelection& valid) { return Measure(valid, *duration); });
    }

    HRESULT Select(const DiscSelection& selection)
    {
        // Stores the choice and leaves the pins alone until Commit. A refused choice keeps the
        // earlier one, which at first is the whole of title 0.
        return With(selection, [this](const DiscSelection& valid) {
            m_selection = valid;
            return S_OK;
        });
    }

    DiscSelection m_selection;
};
