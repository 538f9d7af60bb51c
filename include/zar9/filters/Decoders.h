// How the decoders are configured.
#pragma once

#include <zar9/Com.h>

/// Offered by the AAC decoder.
ZAR9_INTERFACE_ID(IZAR9AacDecoderSettings, "{8E595C66-D3B3-4549-9119-E51CBAA35940}")
struct IZAR9AacDecoderSettings : IUnknown {
    // Holds a place in the vtable. The number is the slot counted from 0, and IUnknown takes slots
    // 0 to 2, so SetStereoDownmix lands in slot 4. Removing or moving a placeholder would shift
    // the methods after it and break callers built against the old layout. Having a body, it needs
    // no override in an implementing class.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    /// Whether more than two channels are mixed down.
    virtual HRESULT STDMETHODCALLTYPE SetStereoDownmix(LONG enable) = 0;
};

/// Offered by the AC3 decoder. Gains are in decibels.
ZAR9_INTERFACE_ID(IZAR9Ac3DecoderSettings, "{E4539501-C609-46EA-AD2A-0E9700245683}")
struct IZAR9Ac3DecoderSettings : IUnknown {
    // Slots 3 to 13 are placeholders, which puts GetGain in slot 14.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetGain(double* master, double* current) = 0;
    // Takes only the master gain; the current gain that GetGain also reports has no setter here.
    virtual HRESULT STDMETHODCALLTYPE SetGain(double master) = 0;
    // Slots 16 to 20 keep SetAutoGain in slot 21.
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetAutoGain(LONG enable) = 0;
    // Keeps SetNormalize in slot 23.
    virtual HRESULT STDMETHODCALLTYPE Reserved22() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetNormalize(LONG enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved24() { return E_NOTIMPL; }
    // Slot 25, the last one. It only reads: this interface has no method that sets these three
    // values.
    virtual HRESULT STDMETHODCALLTYPE GetDynamicRange(LONG* compress, double* power, double* level) = 0;
};
