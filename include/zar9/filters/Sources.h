// The sources and splitters: their classes, what their pins tell, and how a title of a disc is chosen.
#pragma once

#include <zar9/Com.h>

// Ours.
inline constexpr CLSID CLSID_ZAR9DvdSource = "{5F3C00B3-28DA-45E9-95F7-844250AE2840}"_guid;
inline constexpr CLSID CLSID_ZAR9AudioCdSource = "{03187F29-C2BB-4D54-9C5C-770626C8627B}"_guid;
inline constexpr CLSID CLSID_ZAR9Mp4Source = "{6A633BD6-10ED-4D82-8D2B-4D206046261C}"_guid;
inline constexpr CLSID CLSID_ZAR9MpegSplitter = "{7CEAB443-32F2-4415-B700-50C443344509}"_guid;
inline constexpr CLSID CLSID_ZAR9FlvSplitter = "{98C8DB7E-8E1B-41F3-BBDE-670E9D7FB8F2}"_guid;

// Those of the system and of other makers that the system's headers do not name.
inline constexpr CLSID CLSID_Mpeg2ProgramSplitter = "{3AE86B20-7BE8-11D1-ABE6-00A0C905F375}"_guid;
inline constexpr CLSID CLSID_MatroskaSplitter = "{149D2E01-C32E-4939-80F6-C07B81015A7A}"_guid;
inline constexpr CLSID CLSID_OggSplitter = "{F07E245F-5A1F-4D1E-8BFF-DC31D84A55AB}"_guid;
inline constexpr CLSID CLSID_OggSource = "{C9361F5A-3282-4944-9899-6D99CDC5370B}"_guid;
inline constexpr CLSID CLSID_MovSource = "{E206E4DE-A7EE-4A62-B3E9-4FBC8FE84C73}"_guid;
inline constexpr CLSID CLSID_AlternativeMovSource = "{E41C6AFE-738D-4A56-957C-C352F41B3275}"_guid;
inline constexpr CLSID CLSID_RealMediaSplitter = "{E21BE468-5C18-43EB-B0CC-DB93A847D769}"_guid;
inline constexpr CLSID CLSID_FlacSource = "{6DDA37BA-0553-499A-AE0D-BEBA67204548}"_guid;

struct ZAR9StreamInfo {
    DWORD size;
    /// In MPEG program streams and on DVDs the ID of the stream or substream: 0xE0 and up for video, 0xC0 for MPEG
    /// audio, 0x80 for AC3, 0x88 for DTS, 0xA0 for LPCM, 0x20 for subpictures. Elsewhere the video and the audio
    /// streams are numbered in file order from 0xE0 and 0xC0.
    DWORD streamId;
    BYTE reserved[180];
};
static_assert(sizeof(ZAR9StreamInfo) == 188);

struct ZAR9SubpictureInfo {
    DWORD size;
    DWORD streamId;
};

/// Offered by the output pins of splitters and of sources that split.
ZAR9_INTERFACE_ID(IZAR9SplitterPinInfo, "{BA386F69-4985-41EF-AF45-E97FA2BF2894}")
struct IZAR9SplitterPinInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStreamInfo(ZAR9StreamInfo* info) = 0;
    /// Fails on a pin that carries anything else.
    virtual HRESULT STDMETHODCALLTYPE GetSubpictureInfo(ZAR9SubpictureInfo* info) = 0;
};

/// Offered by the DVD source and the CD source. Titles and chapters count from 0, and durations are in 100 ns. A CD
/// has one title, whose chapters are its tracks: chapter 0 is track 1.
ZAR9_INTERFACE_ID(IZAR9DVDNavigator, "{5E774A9A-8B36-4A21-8D2A-F02C47B5FB10}")
struct IZAR9DVDNavigator : IUnknown {
    /// A number or a pointer.
    using Word = uintptr_t;

    virtual HRESULT STDMETHODCALLTYPE Reserved3(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7(Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTitleCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTitleDuration(LONG title, Word reserved, LONGLONG* duration, Word unused) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14(Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChapterCount(LONG title, LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChapterDuration(LONG title, LONG chapter, Word reserved,
                                                         LONGLONG* duration) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17(Word, Word, Word, Word, Word, Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18(Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved19(Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved20(Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21(Word, Word, Word, Word, Word, Word) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved22(Word, Word, Word, Word, Word, Word) = 0;
};

/// Chooses what a disc source plays.
ZAR9_INTERFACE_ID(IZAR9DVDTitleControl, "{23275BC4-101D-4F01-992E-111D32D877E5}")
struct IZAR9DVDTitleControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    /// The whole title.
    virtual HRESULT STDMETHODCALLTYPE SelectTitle(LONG title) = 0;
    /// That chapter alone.
    virtual HRESULT STDMETHODCALLTYPE SelectChapter(LONG title, LONG chapter) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
    /// Makes the selection take effect, with times counted from its start. Connections are undone, and pins may be
    /// replaced. Only while stopped.
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
};
