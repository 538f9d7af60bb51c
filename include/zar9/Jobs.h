// The two objects with which a host describes a job. Times are in seconds; a stop of 0 or less is the source's end.
#pragma once

#include <zar9/Processing.h>

inline constexpr CLSID CLSID_ZAR9MediaConverterJob = "{1C0AC99E-CD7E-45F6-81C1-7BEEFE9BF8C0}"_guid;
inline constexpr CLSID CLSID_ZAR9MediaConverterJob2 = "{190D0AA2-3608-4406-842C-D3F2B0E670C7}"_guid;

/// Call SetProfile, then one of the SetFiles methods, then add streams and comments, then IZAR9MediaConverter::AddJob.
/// A stream number below 32 is an index, one from 32 to 999 a stream ID, one from 1000 an index plus 1000.
ZAR9_INTERFACE_ID(IZAR9MediaConverterJob, "{1C0AC99E-CD7E-45F6-81C1-7BEEFE9BF8C1}")
struct IZAR9MediaConverterJob : IUnknown {
    /// Starts the job afresh with a media file. A range is at least a second long; a negative stop discards the start.
    virtual HRESULT STDMETHODCALLTYPE SetFiles(BSTR destination, BSTR source, double start, double stop) = 0;
    /// The same with a title, counted from 0, of a DVD folder or IFO file.
    virtual HRESULT STDMETHODCALLTYPE SetFilesDVD(BSTR destination, BSTR source, LONG title, double start,
                                                  double stop) = 0;
    /// The same with a track, counted from 0, of a CD folder or .cda file.
    virtual HRESULT STDMETHODCALLTYPE SetFilesAudioCD(BSTR destination, BSTR source, LONG track, double start,
                                                      double stop) = 0;
    /// Adds a video stream, encoded by the profile or, as a direct stream, copied.
    virtual HRESULT STDMETHODCALLTYPE AddVideoStream(LONG streamId, BOOL directStream) = 0;
    /// Adds an audio stream, encoded by the profile or, as a direct stream, copied.
    virtual HRESULT STDMETHODCALLTYPE AddAudioStream(LONG streamId, BOOL directStream) = 0;
    /// Blends a DVD's subpicture stream, named by its ID, into the picture.
    virtual HRESULT STDMETHODCALLTYPE AddSubpictureStream(LONG streamId, LONG unused) = 0;
    /// Takes a profile from a file or from XML text; on failure the earlier profile stays.
    virtual HRESULT STDMETHODCALLTYPE SetProfile(BSTR pathOrXml) = 0;
    /// Forgets everything, the profile included.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    /// The job document.
    virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xml) = 0;
    /// Sets a tag of the output, such as "title", "artist" or "comment".
    virtual HRESULT STDMETHODCALLTYPE SetMediaComment(BSTR name, BSTR value) = 0;
    /// Removes all tags.
    virtual HRESULT STDMETHODCALLTYPE ClearMediaComments() = 0;
};

enum ZAR9SourceKind : LONG { ZAR9_SOURCE_FILE = 0, ZAR9_SOURCE_DVD = 1, ZAR9_SOURCE_AUDIO_CD = 2 };
enum ZAR9StreamMode : LONG { ZAR9_STREAM_ENCODE = 0, ZAR9_STREAM_DIRECT = 1, ZAR9_STREAM_UNSUPPORTED = 2 };

/// Set the source, the time range, the profile and the destination in this order, add streams, then hand the result of
/// GetXML to IZAR9MediaConverter::AddJobXML.
ZAR9_INTERFACE_ID(IZAR9MediaConverterJob2, "{190D0AA2-3608-4406-842C-D3F2B0E670C6}")
struct IZAR9MediaConverterJob2 : IUnknown {
    /// Starts the job afresh with the whole of a media file. The profile must be set (again) afterwards.
    virtual HRESULT STDMETHODCALLTYPE SetSourceFile(BSTR path) = 0;
    /// The same with a title, counted from 0, of a DVD folder or IFO file.
    virtual HRESULT STDMETHODCALLTYPE SetSourceDVD(BSTR path, LONG title) = 0;
    /// The same with a track, counted from 0, of a CD folder or .cda file.
    virtual HRESULT STDMETHODCALLTYPE SetSourceAudioCD(BSTR path, LONG track) = 0;
    /// The source, its ZAR9SourceKind and, if asked for, its title: -1 for a file, 0 for any CD track.
    virtual HRESULT STDMETHODCALLTYPE GetSource(BSTR* path, LONG* kind, LONG* title) = 0;
    /// Names the output file, which gets the profile's extension.
    virtual HRESULT STDMETHODCALLTYPE SetDestinationFile(BSTR path) = 0;
    /// The output file; E_INVALIDARG when none is named.
    virtual HRESULT STDMETHODCALLTYPE GetDestinationFile(BSTR* path) = 0;
    /// Limits the job to a range of at least a second.
    virtual HRESULT STDMETHODCALLTYPE SetTimeRange(double start, double stop) = 0;
    /// Either pointer may be null. An open end reads as -0.0000001.
    virtual HRESULT STDMETHODCALLTYPE GetTimeRange(double* start, double* stop) = 0;
    /// Adds a video stream by index or ID in a ZAR9StreamMode, with a copy of the processor's filters if one is given.
    virtual HRESULT STDMETHODCALLTYPE AddVideoStream(LONG stream, BOOL byId, LONG mode,
                                                     IZAR9MediaConverterProcessorJob* processor) = 0;
    /// The same for an audio stream.
    virtual HRESULT STDMETHODCALLTYPE AddAudioStream(LONG stream, BOOL byId, LONG mode,
                                                     IZAR9MediaConverterProcessorJob* processor) = 0;
    /// The same for a DVD's subpicture stream, which is blended into the picture.
    virtual HRESULT STDMETHODCALLTYPE AddSubpictureStream(LONG stream, BOOL byId, LONG mode,
                                                          IZAR9MediaConverterProcessorJob* processor) = 0;
    /// Takes a profile from a file or from XML text; on failure the job has no profile.
    virtual HRESULT STDMETHODCALLTYPE SetProfile(BSTR pathOrXml) = 0;
    /// The profile's texts, null where empty; S_FALSE when one of the pointers is null.
    virtual HRESULT STDMETHODCALLTYPE GetProfileInfo(BSTR* name, BSTR* description) = 0;
    /// Forgets everything, the profile included.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    /// The job document.
    virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xml) = 0;
    /// Writes the job document to a file, in UTF-8.
    virtual HRESULT STDMETHODCALLTYPE SaveXML(BSTR path) = 0;
    /// Stores a tag. The job document does not carry it to the converter.
    virtual HRESULT STDMETHODCALLTYPE SetMediaComment(BSTR name, BSTR value) = 0;
    /// Removes all tags.
    virtual HRESULT STDMETHODCALLTYPE ClearMediaComments() = 0;
};

/// Answered by both job objects.
ZAR9_INTERFACE_ID(IZAR9MediaConverterJobInfo, "{1C0AC99E-CD7E-45F6-81C1-7BEEFE9BF8C2}")
struct IZAR9MediaConverterJobInfo : IUnknown {
    /// Does nothing.
    virtual HRESULT STDMETHODCALLTYPE Reserved(LONG, LONG, LONG, LONG) = 0;
    /// The output file, or null when none is named.
    virtual HRESULT STDMETHODCALLTYPE GetDestinationInfo(BSTR* destination, LONG, LONG, LONG, LONG) = 0;
    /// The same as GetDestinationInfo.
    virtual HRESULT STDMETHODCALLTYPE GetDestinationInfo2(BSTR* destination, LONG, LONG, LONG, LONG) = 0;
    /// The number of video streams added.
    virtual HRESULT STDMETHODCALLTYPE GetVideoStreamCount(LONG* count) = 0;
    /// The number of audio streams added.
    virtual HRESULT STDMETHODCALLTYPE GetAudioStreamCount(LONG* count) = 0;
    /// The number of subpicture streams added.
    virtual HRESULT STDMETHODCALLTYPE GetSubpictureStreamCount(LONG* count) = 0;
    /// The number of a video stream's source stream; the second job object stores an index plus 1000.
    virtual HRESULT STDMETHODCALLTYPE GetVideoStreamID(LONG index, LONG* streamId, LONG) = 0;
    /// The same for an audio stream.
    virtual HRESULT STDMETHODCALLTYPE GetAudioStreamID(LONG index, LONG* streamId, LONG) = 0;
    /// The same for a subpicture stream.
    virtual HRESULT STDMETHODCALLTYPE GetSubpictureStreamID(LONG index, LONG* streamId, LONG) = 0;
};
