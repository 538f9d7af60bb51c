/*
 * Forwards IPlayerDVDInfo calls to the navigator of the current source. Each method hands its
 * arguments and a navigator method to Relay, which asks the derived class for the navigator
 * through GetNavigator and then makes the call. Nothing is cached here, so a change of source
 * takes effect at the next call.
 */
#pragma once

#include "Qelvo2/engine/detection/MediaDetector.h"

#include <zar9/filters/Sources.h>

/// The detector's IPlayerDVDInfo.
class CDiscInfoRelay : public Implements<CUnknown, IPlayerDVDInfo> {
public:
    using Implements::Implements;

    STDMETHODIMP Reserved3(Word a, Word b, Word c) override { return Relay(&Navigator::Reserved3, a, b, c); }
    STDMETHODIMP Reserved4(Word a, Word b, Word c) override { return Relay(&Navigator::Reserved4, a, b, c); }
    STDMETHODIMP Reserved5(Word a, Word b) override { return Relay(&Navigator::Reserved5, a, b); }
    // From here on the navigator's Reserved numbers are one higher than this interface's:
    // Reserved6 goes to Reserved7, Reserved21 to Reserved22. Navigator::Reserved6 is not reached,
    // and equal numbers do not mean equal methods.
    STDMETHODIMP Reserved6(Word a) override { return Relay(&Navigator::Reserved7, a); }
    STDMETHODIMP GetTitleCount(LONG* count) override { return Relay(&Navigator::GetTitleCount, count); }
    STDMETHODIMP GetTitleDuration(LONG title, Word a, LONGLONG* duration, Word b) override
    {
        return Relay(&Navigator::GetTitleDuration, title, a, duration, b);
    }
    STDMETHODIMP Reserved9(Word a, Word b) override { return Relay(&Navigator::Reserved10, a, b); }
    STDMETHODIMP Reserved10(Word a, Word b) override { return Relay(&Navigator::Reserved11, a, b); }
    STDMETHODIMP Reserved11(Word a, Word b, Word c) override { return Relay(&Navigator::Reserved12, a, b, c); }
    STDMETHODIMP Reserved12(Word a, Word b) override { return Relay(&Navigator::Reserved13, a, b); }
    STDMETHODIMP Reserved13(Word a, Word b, Word c) override { return Relay(&Navigator::Reserved14, a, b, c); }
    STDMETHODIMP GetChapterCount(LONG title, LONG* count) override
    {
        return Relay(&Navigator::GetChapterCount, title, count);
    }
    STDMETHODIMP GetChapterDuration(LONG title, LONG chapter, Word a, LONGLONG* duration) override
    {
        return Relay(&Navigator::GetChapterDuration, title, chapter, a, duration);
    }
    STDMETHODIMP Reserved16(Word a, Word b, Word c, Word d, Word e, Word f, Word g, Word h, Word i) override
    {
        return Relay(&Navigator::Reserved17, a, b, c, d, e, f, g, h, i);
    }
    STDMETHODIMP Reserved17(Word a, Word b) override { return Relay(&Navigator::Reserved18, a, b); }
    STDMETHODIMP Reserved18(Word a) override { return Relay(&Navigator::Reserved19, a); }
    STDMETHODIMP Reserved19(Word a, Word b, Word c, Word d) override
    {
        return Relay(&Navigator::Reserved20, a, b, c, d);
    }
    STDMETHODIMP Reserved20(Word a, Word b, Word c, Word d, Word e, Word f) override
    {
        return Relay(&Navigator::Reserved21, a, b, c, d, e, f);
    }
    STDMETHODIMP Reserved21(Word a, Word b, Word c, Word d, Word e, Word f) override
    {
        return Relay(&Navigator::Reserved22, a, b, c, d, e, f);
    }

protected:
    using Navigator = IZAR9DVDNavigator;

    // Must set navigator whenever it succeeds, as Relay dereferences it; a failure goes back to
    // the caller as the method's own result.
    virtual HRESULT GetNavigator(ComPtr<Navigator>& navigator) = 0;

private:
    // When there is no navigator, the caller's output arguments are left as they were.
    HRESULT Relay(auto method, auto... arguments)
    {
        // Held for the whole call, so the navigator stays alive even if the source is replaced
        // meanwhile.
        ComPtr<Navigator> navigator;
        RETURN_IF_FAILED(GetNavigator(navigator));
        RETURN_IF_FAILED((*navigator.*method)(arguments...));
        // Other success codes, such as S_FALSE, become S_OK.
        return S_OK;
    }
};
