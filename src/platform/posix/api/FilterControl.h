// What a filter or pin may offer besides streaming: files, seeking and options.
#pragma once

#include "platform/posix/api/MediaFormats.h"

ZAR9_INTERFACE_ID(IFileSourceFilter, "{56A868A6-0AD4-11CE-B03A-0020AF0BA770}")
struct IFileSourceFilter : IUnknown {
    virtual HRESULT Load(LPCOLESTR path, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE* type) = 0;
};

ZAR9_INTERFACE_ID(IAMOpenProgress, "{8E1C39A1-DE53-11CF-AA63-0080C744528D}")
struct IAMOpenProgress : IUnknown {
    virtual HRESULT QueryProgress(LONGLONG* total, LONGLONG* current) = 0;
    virtual HRESULT AbortOperation() = 0;
};

ZAR9_INTERFACE_ID(IFileSinkFilter, "{A2104830-7C70-11CF-8BCE-00AA00A3F1A6}")
struct IFileSinkFilter : IUnknown {
    virtual HRESULT SetFileName(LPCOLESTR path, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE* type) = 0;
};

enum AM_FILESINK_FLAGS { AM_FILE_OVERWRITE = 1 };

ZAR9_INTERFACE_ID(IFileSinkFilter2, "{00855B90-CE1B-11D0-BD4F-00A0C911CE86}")
struct IFileSinkFilter2 : IFileSinkFilter {
    virtual HRESULT SetMode(DWORD flags) = 0;
    virtual HRESULT GetMode(DWORD* flags) = 0;
};

enum AM_SEEKING_SEEKING_FLAGS {
    AM_SEEKING_NoPositioning = 0,
    AM_SEEKING_AbsolutePositioning = 1,
    AM_SEEKING_RelativePositioning = 2,
    AM_SEEKING_IncrementalPositioning = 3,
    AM_SEEKING_PositioningBitsMask = 3,
    AM_SEEKING_SeekToKeyFrame = 4,
    AM_SEEKING_ReturnTime = 8,
    AM_SEEKING_NoFlush = 0x20,
};

enum AM_SEEKING_SEEKING_CAPABILITIES {
    AM_SEEKING_CanSeekAbsolute = 0x01,
    AM_SEEKING_CanSeekForwards = 0x02,
    AM_SEEKING_CanSeekBackwards = 0x04,
    AM_SEEKING_CanGetCurrentPos = 0x08,
    AM_SEEKING_CanGetStopPos = 0x10,
    AM_SEEKING_CanGetDuration = 0x20,
};

ZAR9_INTERFACE_ID(IMediaSeeking, "{36B73880-C2C8-11CF-8B46-00805F6CEF60}")
struct IMediaSeeking : IUnknown {
    virtual HRESULT GetCapabilities(DWORD* capabilities) = 0;
    virtual HRESULT CheckCapabilities(DWORD* capabilities) = 0;
    virtual HRESULT IsFormatSupported(const GUID* format) = 0;
    virtual HRESULT QueryPreferredFormat(GUID* format) = 0;
    virtual HRESULT GetTimeFormat(GUID* format) = 0;
    virtual HRESULT IsUsingTimeFormat(const GUID* format) = 0;
    virtual HRESULT SetTimeFormat(const GUID* format) = 0;
    virtual HRESULT GetDuration(LONGLONG* duration) = 0;
    virtual HRESULT GetStopPosition(LONGLONG* stop) = 0;
    virtual HRESULT GetCurrentPosition(LONGLONG* current) = 0;
    virtual HRESULT ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                      const GUID* sourceFormat) = 0;
    virtual HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) = 0;
    virtual HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) = 0;
    virtual HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) = 0;
    virtual HRESULT SetRate(double rate) = 0;
    virtual HRESULT GetRate(double* rate) = 0;
    virtual HRESULT GetPreroll(LONGLONG* preroll) = 0;
};

enum { AM_FILTER_MISC_FLAGS_IS_RENDERER = 1, AM_FILTER_MISC_FLAGS_IS_SOURCE = 2 };

ZAR9_INTERFACE_ID(IAMFilterMiscFlags, "{2DD74950-A890-11D1-ABE8-00A0C905F375}")
struct IAMFilterMiscFlags : IUnknown {
    virtual ULONG GetMiscFlags() = 0;
};

ZAR9_INTERFACE_ID(IDMOWrapperFilter, "{52D6F586-9F0F-4824-8FC8-E32CA04930C2}")
struct IDMOWrapperFilter : IUnknown {
    virtual HRESULT Init(REFCLSID dmo, REFCLSID category) = 0;
};

enum { DVRESOLUTION_FULL = 1000 };

ZAR9_INTERFACE_ID(IIPDVDec, "{B8E8BD60-0BFE-11D0-AF91-00AA00B67A42}")
struct IIPDVDec : IUnknown {
    virtual HRESULT get_IPDisplay(int* resolution) = 0;
    virtual HRESULT put_IPDisplay(int resolution) = 0;
};
