#pragma once

#include "Qelvo2/engine/job/DestStream.h"
#include "Qelvo2/engine/job/MediaComment.h"
#include "Qelvo2/engine/job/OneFileSource.h"

/// One conversion. Its XML form is the job document, which holds all of it but the media comment.
/// The Add operations append a copy; the getters give null past the end.
class CQelvoBEJobEntry : public Persistable<CQelvoBEJobEntry, CJobObject> {
public:
    static constexpr std::string_view kClassName = "CQelvoBEJobEntry";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// The output file. Null is E_POINTER and leaves the name empty.
    HRESULT SetFileName(const wchar_t* path) { return SetName(m_sFileName, path); }
    /// Null when the name is empty.
    const wchar_t* GetFileName() const { return NameOrNull(m_sFileName); }

    /// Keeps a copy; a failure leaves none.
    HRESULT SetFormatSettings(const CPSDOM* settings);
    CPSDOM* GetFormatSettings() const;

    HRESULT AddSource(const CQelvoBEOneFileSource& source) { return AddCopyTo(m_vSegments, source); }
    CQelvoBEOneFileSource* GetSource(uint32_t index) const { return ItemAt(m_vSegments, index); }
    uint32_t GetSourceCount() const { return SizeOf(m_vSegments); }

    HRESULT AddVideoStream(const CQelvoBEDestStream& stream) { return AddCopyTo(m_vVideoStreams, stream); }
    CQelvoBEDestStream* GetVideoStream(uint32_t index) const { return ItemAt(m_vVideoStreams, index); }
    uint32_t GetVideoStreamCount() const { return SizeOf(m_vVideoStreams); }

    HRESULT AddAudioStream(const CQelvoBEDestStream& stream) { return AddCopyTo(m_vAudioStreams, stream); }
    CQelvoBEDestStream* GetAudioStream(uint32_t index) const { return ItemAt(m_vAudioStreams, index); }
    uint32_t GetAudioStreamCount() const { return SizeOf(m_vAudioStreams); }

    HRESULT AddSubpictureStream(const CQelvoBEDestStream& stream) { return AddCopyTo(m_vSubpictureStreams, stream); }
    CQelvoBEDestStream* GetSubpictureStream(uint32_t index) const { return ItemAt(m_vSubpictureStreams, index); }
    uint32_t GetSubpictureStreamCount() const { return SizeOf(m_vSubpictureStreams); }

    CQelvoMediaComment& GetMediaComment() { return m_comment; }
    const CQelvoMediaComment& GetMediaComment() const { return m_comment; }
    void CopyMediaComment(const CQelvoMediaComment& source) { m_comment = source; }

    /// That of all sources in units of 100 ns, or kNoDuration.
    int64_t GetDuration() const;

    /// A document can name any class in any place. This tells whether all lists and containers, down to the zones of
    /// the processing filters, hold what belongs there. An empty container passes.
    bool HoldsExpectedClasses() const;

    void Clear();
    /// Writes the job document; E_FAIL unless all of it arrived.
    HRESULT SaveToFile(const wchar_t* path) const;

private:
    std::wstring m_sFileName;
    CQVBPSObjectContainer m_FormatSettings;
    CJobList<CQelvoBEOneFileSource> m_vSegments; ///< Sources, despite the name that documents know them by.
    CJobList<CQelvoBEDestStream> m_vVideoStreams;
    CJobList<CQelvoBEDestStream> m_vAudioStreams;
    CJobList<CQelvoBEDestStream> m_vSubpictureStreams;
    CQelvoMediaComment m_comment;
};

/// Makes every class that a job document can hold creatable by name, the settings included.
/// Any thread may call it, any number of times.
void RegisterJobClasses();
