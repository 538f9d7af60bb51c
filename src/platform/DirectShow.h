// The filter graph's types and interfaces, under their Windows names on both targets.
#pragma once

#include "platform/FourCC.h"
#include "platform/filterbase/Unknown.h"

#ifdef _WIN32

#include <strmif.h>

#include <amvideo.h>
#include <control.h>
#include <dmodshow.h>
#include <dmoreg.h>
#include <dvdmedia.h>
#include <errors.h>
#include <evcode.h>
#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>

#else

#include "platform/posix/api/FilterControl.h"
#include "platform/posix/api/Graph.h"
#include "platform/posix/api/GraphResults.h"
#include "platform/posix/api/Mapper.h"
#include "platform/posix/api/MediaGuids.h"

#endif

// Format blocks carry these structures as raw bytes, so a difference in packing or type width must
// stop the build. BITMAPINFOHEADER has three fields of 4 bytes, two of 2 and six more of 4: 12 + 4
// + 24 = 40.
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(DVINFO) == 32);
// Two RECTs, two DWORDs and an 8-byte time take 48 bytes, and the bitmap header makes 88. The
// second version has six more DWORDs ahead of that header: 88 + 24 = 112.
static_assert(sizeof(VIDEOINFOHEADER) == 88 && sizeof(VIDEOINFOHEADER2) == 112);
// Both sizes include a sequence header array of one element. For MPEG-1 that is 88 + 4 + 4 + 1 =
// 97, padded to 104, although the array itself starts at 96.
static_assert(sizeof(MPEG1VIDEOINFO) == 104 && sizeof(MPEG2VIDEOINFO) == 136);
// The 18 holds only with packing; natural alignment would round it up to 20 and shift what
// follows.
static_assert(sizeof(WAVEFORMATEX) == 18 && sizeof(WAVEFORMATEXTENSIBLE) == 40);

// Each pair is an interface and its direct base.
ZAR9_INTERFACE_EXTENDS(IMediaFilter, IPersist)
ZAR9_INTERFACE_EXTENDS(IBaseFilter, IMediaFilter)
ZAR9_INTERFACE_EXTENDS(IFileSinkFilter2, IFileSinkFilter)
ZAR9_INTERFACE_EXTENDS(IGraphBuilder, IFilterGraph)
ZAR9_INTERFACE_EXTENDS(IFilterGraph2, IGraphBuilder)
ZAR9_INTERFACE_EXTENDS(IMediaEventEx, IMediaEvent)

#ifdef _WIN32
// Interfaces that the MinGW headers give no __uuidof; the system's import libraries hold their IDs.
#define ZAR9_SYSTEM_INTERFACE_ID(Name)                                                                                 \
    template <>                                                                                                        \
    inline const IID& IidOf<Name>()                                                                                    \
    {                                                                                                                  \
        return IID_##Name;                                                                                             \
    }
ZAR9_SYSTEM_INTERFACE_ID(IAMOpenProgress)
ZAR9_SYSTEM_INTERFACE_ID(IGraphConfig)
ZAR9_SYSTEM_INTERFACE_ID(IIPDVDec)
ZAR9_SYSTEM_INTERFACE_ID(IMediaEvent)
ZAR9_SYSTEM_INTERFACE_ID(IMediaEventEx)
ZAR9_SYSTEM_INTERFACE_ID(IVideoWindow)
#undef ZAR9_SYSTEM_INTERFACE_ID
#endif

// What the headers of Windows lack.
inline constexpr LONG OATRUE = -1;
inline constexpr LONG OAFALSE = 0;
inline constexpr CLSID CLSID_WAVEParser = "{D51BD5A1-7548-11CF-A520-0080C77EF58A}"_guid;

/// One second as a REFERENCE_TIME.
inline constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;
