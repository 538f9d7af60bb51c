// What the preview asks of renderers. No class of this layer is one: there are no windows and no sound devices.
#pragma once

#include "platform/Win32.h"
#include "platform/posix/api/MediaFormats.h"
#include "platform/posix/api/Reserved.h"

inline constexpr CLSID CLSID_DSoundRender = "{79376820-07D0-11CF-A24D-0020AFD79767}"_guid;
inline constexpr CLSID CLSID_AudioRender = "{E30629D1-27E5-11CE-875D-00608CB78066}"_guid;
inline constexpr CLSID CLSID_VideoRenderer = "{70E102B0-5556-11CE-97C0-00AA0055595A}"_guid;
inline constexpr CLSID CLSID_VideoMixingRenderer = "{B87BEB7B-8D29-423F-AE4D-6582C10175AC}"_guid;
inline constexpr CLSID CLSID_VideoMixingRenderer9 = "{51B4ABF3-748F-4E3B-A276-C828330E926A}"_guid;
inline constexpr CLSID CLSID_Colour = "{1643E180-90F5-11CE-97D5-00AA0055595A}"_guid;

using COLORREF = DWORD;

// The two mixing renderers have interfaces that are alike as far as they are called, under different IDs.

struct MixingRendererConfig : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    ZAR9_RESERVED(7)
    virtual HRESULT SetRenderingMode(DWORD mode) = 0;
};

struct MixingRendererWindowless : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    virtual HRESULT SetVideoPosition(RECT* source, RECT* destination) = 0;
    ZAR9_RESERVED(7)
    ZAR9_RESERVED(8)
    ZAR9_RESERVED(9)
    virtual HRESULT SetVideoClippingWindow(HWND window) = 0;
    ZAR9_RESERVED(11)
    ZAR9_RESERVED(12)
    ZAR9_RESERVED(13)
    virtual HRESULT SetBorderColor(COLORREF colour) = 0;
};

struct MixingRendererAspect : IUnknown {
    ZAR9_RESERVED(3)
    virtual HRESULT SetAspectRatioMode(DWORD mode) = 0;
};

struct MixingRendererMixer : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    ZAR9_RESERVED(7)
    ZAR9_RESERVED(8)
    ZAR9_RESERVED(9)
    ZAR9_RESERVED(10)
    virtual HRESULT SetMixingPrefs(DWORD preferences) = 0;
    virtual HRESULT GetMixingPrefs(DWORD* preferences) = 0;
};

struct IVMRFilterConfig : MixingRendererConfig {};
struct IVMRWindowlessControl : MixingRendererWindowless {};
struct IVMRAspectRatioControl : MixingRendererAspect {};
struct IVMRMixerControl : MixingRendererMixer {};

ZAR9_INTERFACE_ID(IVMRFilterConfig9, "{5A804648-4F66-4867-9C43-4F5C822CF1B8}")
struct IVMRFilterConfig9 : MixingRendererConfig {};

ZAR9_INTERFACE_ID(IVMRWindowlessControl9, "{8F537D09-F85E-4414-B23B-502E54C79927}")
struct IVMRWindowlessControl9 : MixingRendererWindowless {};

ZAR9_INTERFACE_ID(IVMRAspectRatioControl9, "{00D96C29-BBDE-4EFC-9901-BB5036392146}")
struct IVMRAspectRatioControl9 : MixingRendererAspect {};

ZAR9_INTERFACE_ID(IVMRMixerControl9, "{1A777EAA-47C8-4930-B2C9-8FEE1C1B0F3B}")
struct IVMRMixerControl9 : MixingRendererMixer {};
