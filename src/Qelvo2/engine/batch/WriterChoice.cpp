/*
 * Picks the writer for a container from a table and prepares it for a job. MakeWriter constructs
 * it; PrepareWriter then hands over the format, chapters and metadata, offers the job's streams
 * one by one, sets the output file and validates last. A stream that the writer accepts is also
 * passed on for a source request.
 */
#include "Qelvo2/engine/batch/WriterChoice.h"

#include "Qelvo2/engine/batch/Requests.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/writers/AudioWriter.h"
#include "Qelvo2/writers/AviWriter.h"
#include "Qelvo2/writers/FlacWriter.h"
#include "Qelvo2/writers/FlvWriter.h"
#include "Qelvo2/writers/Mp4Writer.h"
#include "Qelvo2/writers/MpegWriter.h"
#include "Qelvo2/writers/WmfWriter.h"
#include "platform/support/Path.h"

namespace {

// Gives the writer classes one signature for the table. A writer is returned even when its
// constructor reports a failure in result.
template <class Writer>
std::unique_ptr<CQelvoBEBaseWriter> New(CZAR9DSBaseObject& parent, HRESULT& result)
{
    return std::make_unique<Writer>(&parent, &result);
}

struct WriterRow {
    std::unique_ptr<CQelvoBEBaseWriter> (*make)(CZAR9DSBaseObject& parent, HRESULT& result);
    std::initializer_list<Container> containers;
};

using enum Container;

// Each container stands in one row only. WriterRow must stay an aggregate: that way the lists'
// backing arrays live as long as the table, whereas a constructor parameter would leave them
// dangling.
const WriterRow kWriters[] = {
    {New<CQelvoBEAviWriter>, {Avi}},
    {New<CQelvoBEWmfWriter>, {Wmv, Nintendo, Asf}},
    {New<CQelvoBEMpegWriter>, {Mpeg1, Mpeg2, Vcd, Svcd, Mvcd, Dvd, Ts, HdTs}},
    {New<CQelvoBEMp4Writer>, {Mp4, ThreeGpp, Psp}},
    {New<CQelvoBEFlvWriter>, {Flv}},
    {New<CQelvoBEAudioWriter>, {Mp3, Mpa, Ogg, Wma, Wave}},
    {New<CQelvoBEAudioWriterFLAC>, {Flac}},
};

/// A stream that the writer does not take gets no request.
HRESULT AddStreams(CQelvoBEBaseWriter& writer, const CQelvoBEJobEntry& job, const CQelvoBECmFileFormatSettings& format,
                   StreamRequestList& requests)
{
    // The index runs until the job returns null. Any answer but S_OK, even a failure, only leaves
    // the stream out.
    for (uint32_t i = 0; const CQelvoBEDestStream* stream = job.GetVideoStream(i); ++i) {
        if (writer.AddDestStream(stream) == S_OK)
            RETURN_IF_FAILED(AddVideoRequest(requests, *stream, format));
    }
    for (uint32_t i = 0; const CQelvoBEDestStream* stream = job.GetAudioStream(i); ++i) {
        if (writer.AddDestStream(stream) == S_OK)
            RETURN_IF_FAILED(AddAudioRequest(requests, *stream));
    }
    // One with settings gets no request, nor an encoder chain: it is no stream of the output.
    for (uint32_t i = 0; const CQelvoBEDestStream* stream = job.GetSubpictureStream(i); ++i) {
        if (!stream->GetStreamSettings() && SUCCEEDED(writer.AddDestStream(stream)))
            AddSubpictureRequest(requests, *stream);
    }
    return S_OK;
}

bool IsSourceOf(const CQelvoBEJobEntry& job, const std::wstring& path)
{
    for (uint32_t i = 0; const CQelvoBEOneFileSource* source = job.GetSource(i); ++i) {
        if (source->GetFileName() && IsSameFile(source->GetFileName(), path))
            return true;
    }
    return false;
}

bool SetOutput(CQelvoBEBaseWriter& writer, const CQelvoBEJobEntry& job)
{
    // The sources are compared with the name that the writer makes of the job's file name, and
    // this comes before SetOutputFile.
    std::wstring written;
    return SUCCEEDED(writer.MakeOutputName(job.GetFileName(), written)) && !IsSourceOf(job, written) &&
           writer.SetOutputFile(job.GetFileName(), 0) == S_OK;
}

} // namespace

HRESULT MakeWriter(Container container, CZAR9DSBaseObject& parent, std::unique_ptr<CQelvoBEBaseWriter>& writer)
{
    // Stays E_NOTIMPL, with writer untouched, when no row matches, so a constructor has to store
    // its success here. Psp, for one, is found in the fourth row and gives a CQelvoBEMp4Writer.
    HRESULT result = E_NOTIMPL;
    for (const WriterRow& row : kWriters) {
        if (std::ranges::count(row.containers, container) > 0)
            writer = row.make(parent, result);
    }
    return result;
}

HRESULT PrepareWriter(CQelvoBEBaseWriter& writer, const CQelvoBEJobEntry& job,
                      const CQelvoBECmFileFormatSettings& format, StreamRequestList& requests)
{
    if (FAILED(writer.Create(&format)) || FAILED(writer.SetChapters(&job)) || FAILED(writer.SetMetadata(&job)))
        return E_INVALIDARG;
    // An error from building a request keeps its own code, and requests may then hold the entries
    // added so far.
    RETURN_IF_FAILED(AddStreams(writer, job, format, requests));
    return SetOutput(writer, job) && writer.Validate() == S_OK ? S_OK : E_INVALIDARG;
}
