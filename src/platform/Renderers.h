// The system's video and audio renderers, under their Windows names on both targets.
#pragma once

#include "platform/DirectShow.h"

#ifdef _WIN32

#include <d3d9.h>
#include <vmr9.h>

// The headers of Windows tie no ID to the interfaces of the older mixing renderer.
#define ZAR9_RENDERER_ID(Name, text)                                                                                   \
    template <>                                                                                                        \
    inline const IID& IidOf<Name>()                                                                                    \
    {                                                                                                                  \
        static constexpr IID kId = text##_guid;                                                                        \
        return kId;                                                                                                    \
    }

#else

#include "platform/posix/api/Renderers.h"

#define ZAR9_RENDERER_ID ZAR9_INTERFACE_ID

#endif

ZAR9_RENDERER_ID(IVMRFilterConfig, "{9E5530C5-7034-48B4-BB46-0B8A6EFC8E36}")
ZAR9_RENDERER_ID(IVMRWindowlessControl, "{0EB1088C-4DCD-46F0-878F-39DAE86A51B7}")
ZAR9_RENDERER_ID(IVMRAspectRatioControl, "{EDE80B5C-BAD6-4623-B537-65586C9F8DFD}")
ZAR9_RENDERER_ID(IVMRMixerControl, "{1C1A17B0-BED0-415D-974B-DC6696131599}")
#undef ZAR9_RENDERER_ID

inline constexpr CLSID kEnhancedVideoRenderer = "{FA10746C-9B63-4B6C-BC49-FC300EA5F256}"_guid;
