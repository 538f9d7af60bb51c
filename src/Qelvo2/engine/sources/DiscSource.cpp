/*
 * Opens a disc and selects the title and chapter to be read. Open stores the job in the base class
 * and then hands over to the derived class's OpenDisc, for which AddDiscFilter loads the disc
 * before it makes the selection.
 */
#include "Qelvo2/engine/sources/DiscSource.h"

#include "Qelvo2/engine/job/SourceProbe.h"

#include <zar9/filters/Sources.h>

namespace {

/// For a folder, the file through which detection analysed the disc.
std::wstring FileToLoad(const std::wstring& path)
{
    ProbedSource probed;
    // If probing fails, the given path is tried as it is.
    return SUCCEEDED(ProbeSourcePath(path, probed)) ? probed.openPath : path;
}

HRESULT Select(IZAR9DVDNavigator& navigator, IZAR9DVDTitleControl& control, int32_t title, int32_t chapter)
{
    LONG titles = 0;
    LONG chapters = 0;
    RETURN_IF_FAILED(navigator.GetTitleCount(&titles));
    // Titles count from 0: of 3 titles, number 2 is the last one accepted.
    RETURN_HR_IF(E_INVALIDARG, title >= titles);
    RETURN_IF_FAILED(navigator.GetChapterCount(title, &chapters));
    RETURN_IF_FAILED(control.SelectTitle(title));
    if (chapter >= 0)
        RETURN_IF_FAILED(control.SelectChapter(title, chapter));
    return control.Commit();
}

} // namespace

HRESULT CDiscSource::Open(const std::wstring& path, const StreamRequestList& requests, Pass mode, int32_t title,
                          int32_t chapter)
{
    const AutoLock lock(m_lock);
    // Has to come before the base class's Open, whose Reset puts the mode back to Pass::Single and
    // would hide an earlier first pass.
    RETURN_HR_IF(TraceFailure(E_INVALIDARG), m_mode != Pass::Single);
    RETURN_IF_FAILED(CQelvoBEBaseSource::Open(path, requests, mode, title, chapter));
    RETURN_IF_FAILED(OpenDisc());
    return S_OK;
}

HRESULT CDiscSource::AddDiscFilter(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const char* unsupported)
{
    RETURN_IF_FAILED(AddLoadedFilter(filter, clsid, FileToLoad(m_path)));

    ComPtr<IZAR9DVDNavigator> navigator;
    ComPtr<IZAR9DVDTitleControl> control;
    HRESULT found = filter.As(navigator);
    if (SUCCEEDED(found))
        found = filter.As(control);
    RETURN_HR_IF(TraceFailure(found, "%s", unsupported), FAILED(found));

    RETURN_IF_FAILED_TRACED(Select(*navigator, *control, m_title, m_chapter));
    return S_OK;
}
