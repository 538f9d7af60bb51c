#pragma once

#include "Qelvo2/writers/WriterStage.h"
#include "platform/Renderers.h"

struct VideoRendererOptions {
    /// The first that can be created is used.
    std::vector<CLSID> candidates = {CLSID_VideoMixingRenderer9, CLSID_VideoMixingRenderer, CLSID_VideoRenderer};
    /// Whether the renderer draws into the owner, and not into a child window of its own.
    bool windowless = false;
    HWND owner = nullptr;
    LONG windowStyle = 0;
    /// For a child window, `right` and `bottom` are its width and height.
    RECT position{};
};

/// The picture of a preview: one of the system's video renderers, behind a converter where it needs one.
class CQelvoBaseVideoRenderer : public CWriterStage {
public:
    explicit CQelvoBaseVideoRenderer(CZAR9DSBaseObject* parent, VideoRendererOptions options = {});

    /// Makes the renderer if it is missing, sets it up and puts it into the graph.
    HRESULT Reinit();
    HRESULT ConnectInput(IPin* source);

    // Each replaces the filter that stood between the pins before.
    HRESULT InsertColorSpaceConverter(IPin* output, IPin* rendererInput);
    HRESULT InsertVideoProcessor(IPin* output, IPin* rendererInput);

    /// Has a mixing renderer keep the picture's shape.
    HRESULT SetAspectRatioMode();
    /// Places the picture in the owner. S_FALSE when a child window has no owner.
    HRESULT ReSet();
    /// Gives the renderer's window a caption that no other has; S_FALSE when there is no such window.
    HRESULT MakeUniqueId();
    std::wstring GetCaption() const;

protected:
    virtual IVideoWindow* GetVideoWindow() const;

private:
    HRESULT CreateRenderer();
    HRESULT MakeWindowless();
    template <class Mixing>
    HRESULT MakeWindowless();
    template <class Mixing>
    HRESULT PlacePicture();
    HRESULT PlaceWindow(IVideoWindow& window);
    HRESULT ConnectWithBestType(IPin* source, IPin* rendererInput);
    HRESULT InsertFilter(REFGUID id, const wchar_t* name, IPin* output, IPin* rendererInput);

    const VideoRendererOptions m_options;
    ComPtr<IBaseFilter> m_renderer;
    CLSID m_rendererClass{};
    ComPtr<IBaseFilter> m_intermediate;
    std::wstring m_caption;
};
