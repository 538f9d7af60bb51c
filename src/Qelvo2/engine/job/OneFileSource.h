#pragma once

#include "Qelvo2/engine/job/SourceKinds.h"
#include "Qelvo2/engine/job/SourceSegment.h"

/// One input of a job: a media file, a DVD or an audio CD.
class CQelvoBEOneFileSource : public Persistable<CQelvoBEOneFileSource, CJobObject> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEOneFileSource";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// Null is E_POINTER and leaves the name empty.
    HRESULT SetFileName(const wchar_t* path) { return SetName(sFileName, path); }
    /// Null when the name is empty.
    const wchar_t* GetFileName() const { return NameOrNull(sFileName); }

    void SetFileType(REFGUID kind);
    GUID GetFileType() const;
    bool IsDVDSource() const { return GetFileType() == kSourceKindDVD; }
    bool IsDVDVRSource() const { return GetFileType() == kSourceKindDVDVR; }
    bool IsAudioCDSource() const { return GetFileType() == kSourceKindAudioCD; }
    bool IsMediaFileSource() const { return !IsDVDSource() && !IsDVDVRSource() && !IsAudioCDSource(); }

    int32_t GetTitle() const;
    int32_t GetChapter() const;

    void SetFileSourceClsid(REFCLSID clsid) { m_guidFileSource = clsid; }
    void SetSourceSplitterClsid(REFCLSID clsid) { m_guidSourceSplitter = clsid; }
    void SetSourceSplitter2Clsid(REFCLSID clsid) { m_guidSourceSplitter2 = clsid; }

    /// Appends a copy.
    HRESULT AddSegment(const CQelvoBESourceSegment& segment) { return AddCopyTo(vInpSegments, segment); }
    /// Null past the end.
    CQelvoBESourceSegment* GetSegment(uint32_t index) const { return ItemAt(vInpSegments, index); }
    uint32_t GetSegmentCount() const { return SizeOf(vInpSegments); }
    /// That of all segments, or kNoDuration.
    int64_t GetDuration() const;

    bool HoldsExpectedClasses() const;

    int32_t lTitle = -1;   ///< Of a DVD.
    int32_t lChapter = -1; ///< Of a DVD, or the track of an audio CD.

    // The filters that media detection chose.
    CLSID m_guidFileSource{};
    CLSID m_guidSourceSplitter{};
    CLSID m_guidSourceSplitter2{};

private:
    std::wstring sFileName;
    GUID guidFileType{};
    CJobList<CQelvoBESourceSegment> vInpSegments;
};
