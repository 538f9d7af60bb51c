// The media detector finds out what a source is, which filters open it and which streams it has.
#pragma once

#include "Qelvo2/engine/graph/StreamInfo.h"

ZAR9_INTERFACE_ID(IPlayerMediaAnalyzer, "{B673ADAF-7CB9-4513-8320-7C108D7937D5}")
struct IPlayerMediaAnalyzer : IUnknown {
    /// The path is that of a file or of a disc's folder. Earlier results go, also when this fails.
    virtual HRESULT STDMETHODCALLTYPE Analyze(const wchar_t* path, DWORD reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStatus(DWORD* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSourceType(GUID* type) = 0;

    // What a source stage needs to open the file again; GUID_NULL where there is no such filter.
    virtual HRESULT STDMETHODCALLTYPE GetSourceFilterClsid(CLSID* clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSplitterClsid(CLSID* clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAuxSplitterClsid(CLSID* clsid) = 0;

    /// Without a buffer, only the length. A name that does not fit is cut, and that is a failure.
    virtual HRESULT STDMETHODCALLTYPE GetSourceKindName(char* buffer, DWORD size, DWORD* length) = 0;

    // S_OK or S_FALSE.
    virtual HRESULT STDMETHODCALLTYPE IsDVD() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMVR() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsAudioCD() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMediaFile() = 0;
};

struct SourceDiscInfo {
    uint8_t reserved[720];
};

/// The streams of a media file. Each Ex method gives the same as the one without.
ZAR9_INTERFACE_ID(IQelvoSourceMediaInfo, "{14A962E2-5DCB-463C-B12C-CFE3412A7A1F}")
struct IQelvoSourceMediaInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDiscInfo(SourceDiscInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioStreamCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoStreamCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioStreamInfoEx(LONG index, SourceAudioStreamInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoStreamInfoEx(LONG index, SourceVideoStreamInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAudioStreamInfo(LONG index, SourceAudioStreamInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVideoStreamInfo(LONG index, SourceVideoStreamInfo* info) = 0;
};

/// Passes each call on to the navigator of a DVD's or audio CD's source filter; E_FAIL for any other source.
/// Durations are in 100 ns.
ZAR9_INTERFACE_ID(IPlayerDVDInfo, "{78ED9D2E-AE1C-4A35-A55E-8E2641F63A54}")
struct IPlayerDVDInfo : IUnknown {
    /// A number or a pointer whose meaning is the navigator's affair.
    using Word = uintptr_t;

    virtual HRESULT STDMETHODCALLTYPE Reserved3(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6(Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTitleCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTitleDuration(LONG title, Word, LONGLONG* duration, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChapterCount(LONG title, LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChapterDuration(LONG title, LONG chapter, Word, LONGLONG* duration) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved16(Word, Word, Word, Word, Word, Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18(Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved19(Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved20(Word, Word, Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21(Word, Word, Word, Word, Word, Word) = 0;
};

HRESULT CreateMediaDetector(ComPtr<IPlayerMediaAnalyzer>& detector);
