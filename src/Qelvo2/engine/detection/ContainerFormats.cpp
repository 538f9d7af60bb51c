/*
 * Holds a fixed table that maps file extensions to the filter chains to try. MakeRecords builds it
 * for each CContainerFormatTable, and the record and chain lookups return references into it,
 * which last no longer than the table. An index outside a list gives a shared empty item rather
 * than an error.
 */
#include "Qelvo2/engine/detection/ContainerFormats.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/job/SourceKinds.h"
#include "platform/DirectShow.h"

#include <zar9/filters/Sources.h>

#include <algorithm>

namespace {

constexpr GUID kSourceKindOgg = "{D2855FA9-61A7-4DB0-B979-71F297C17A04}"_guid;
constexpr GUID kSourceKindFlv = "{1E31FCB0-80E6-4850-9F51-785FCFC2CC0A}"_guid;

// GUID_NULL as the source makes TestFilterChain let the filter load the file itself.
CFilterChain SelfLoading(REFGUID source)
{
    return {GUID_NULL, {source}};
}

CFilterChain BehindFileReader(REFGUID splitter)
{
    return {CLSID_AsyncReader, {splitter}};
}

// The extension vob stands in two records: a search in table order meets the MPEG one first, and
// only the later one has kSourceKindDVD. The extensions are views of string literals; a view added
// here must refer to text that outlives the table.
std::vector<CContainerFormatRecord> MakeRecords()
{
    return {
        {{L"avi", L"divx"}, GUID_NULL, {{CLSID_AsyncReader, {CLSID_AviSplitter, CLSID_DVSplitter}}}},
        {{L"wav", L"au", L"aiff", L"aifc"}, GUID_NULL, {BehindFileReader(CLSID_WAVEParser)}},
        {{L"mpeg", L"mpgx", L"mpg", L"mpe", L"mpm",  L"vob",  L"m1s", L"m2s", L"ts",  L"mod",
          L"tod",  L"vro",  L"dvr", L"pvr", L"mts",  L"m2ts", L"tp0", L"trp", L"ts4", L"mpgv",
          L"mpv",  L"m1v",  L"m2v", L"dat", L"mpga", L"mpa",  L"m1a", L"m2a", L"mp2", L"mp3"},
         GUID_NULL,
         {BehindFileReader(component::kMpegSplitter), BehindFileReader(CLSID_Mpeg2ProgramSplitter),
          BehindFileReader(CLSID_MPEG1Splitter)}},
        {{L"mp4", L"m4v", L"m4a", L"m4b", L"3gp", L"3gpp", L"3g2", L"m4p", L"m4r"},
         GUID_NULL,
         {SelfLoading(component::kMp4Source)}},
        {{L"mkv", L"mka", L"mks"}, GUID_NULL, {BehindFileReader(CLSID_MatroskaSplitter)}},
        {{L"cda"}, kSourceKindAudioCD, {{component::kAudioCdSource, {CLSID_WAVEParser}}}},
        {{L"ogg", L"ogm"},
         kSourceKindOgg,
         {BehindFileReader(CLSID_OggSplitter), {CLSID_OggSource, {component::kVorbisDecoder}}}},
        {{L"asf", L"wmv", L"wma"}, GUID_NULL, {SelfLoading(CLSID_WMAsfReader)}},
        {{L"qt", L"mov", L"hdmov"},
         GUID_NULL,
         {SelfLoading(component::kMp4Source), SelfLoading(CLSID_MovSource), SelfLoading(CLSID_AlternativeMovSource)}},
        {{L"rm", L"rv", L"rmvb", L"ra"}, GUID_NULL, {BehindFileReader(CLSID_RealMediaSplitter)}},
        {{L"ifo", L"vob"}, kSourceKindDVD, {SelfLoading(component::kDvdSource)}},
        {{L"flac"}, GUID_NULL, {SelfLoading(component::kFlacSource)}},
        {{L"flv"}, kSourceKindFlv, {BehindFileReader(component::kFlvSplitter)}},
    };
}

// The empty item is static, so the reference stays valid after the call. With the table's 13
// records, 0 to 12 give a record, while -1 and 13 give the empty one.
template <class Item>
const Item& ItemOrEmpty(const std::vector<Item>& items, int32_t index)
{
    static const Item empty;
    return index >= 0 && index < std::ssize(items) ? items[index] : empty;
}

} // namespace

std::wstring_view CContainerFormatRecord::GetExtension(int32_t index) const
{
    const std::wstring_view extension = ItemOrEmpty(extensions, index);
    return extension.empty() ? L"ERROR" : extension;
}

const CFilterChain& CContainerFormatRecord::GetFilterChain(int32_t index) const
{
    return ItemOrEmpty(chains, index);
}

bool CContainerFormatRecord::HasExtension(std::wstring_view extension) const
{
    // The comparison is exact: neither AVI nor .avi matches avi, so the caller has to pass lower
    // case without the dot.
    return std::ranges::find(extensions, extension) != extensions.end();
}

CContainerFormatTable::CContainerFormatTable() : m_records(MakeRecords()) {}

const CContainerFormatRecord& CContainerFormatTable::GetRecord(int32_t index) const
{
    return ItemOrEmpty(m_records, index);
}
